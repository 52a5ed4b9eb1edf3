-- The main statement's known-answer exercise (main-statement-2018.sql) for
-- an entity of state AM; the treasurer's name left empty, so that block of
-- the entity's signatures prints its post without the signature line.
UPDATE CADCLI SET EST = 'AM', TESN = NULL;
