-- A database without GEN_PK (asking for a key must give -1).
DROP PROCEDURE GEN_PK;
