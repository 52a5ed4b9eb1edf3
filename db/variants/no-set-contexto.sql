-- A database without SET_CONTEXTO (start-up must carry on).
DROP PROCEDURE SET_CONTEXTO;
