-- No budget parameter row (the program inserts one).
DELETE FROM PARAMORC;
