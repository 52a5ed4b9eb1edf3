-- CADCLI without ORDCRE, a column start-up reads but never adds.
ALTER TABLE CADCLI DROP ORDCRE;
