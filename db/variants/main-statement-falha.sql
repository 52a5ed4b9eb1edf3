-- The main statement's allocations without the column CATEGORIA, which only
-- the 2022 expense line 15 (capital expense of the VAAT) reads: that line's
-- query fails and every other line is read (applied on top of
-- main-statement-2021.sql and main-statement-2022.sql).
ALTER TABLE DESDIS DROP CATEGORIA;
