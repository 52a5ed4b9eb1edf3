-- No reserve-commitment option row.
DELETE FROM PARAMEDU;
