-- Lower-case 't' is not 'T'.
UPDATE PARAMEDU SET RD = 't';
