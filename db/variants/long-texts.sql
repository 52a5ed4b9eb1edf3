-- Every name and description the reports print at the full width its column
-- declares, in wide capitals with accents: the names an accountant's
-- database holds (official revenue and element names run that long). Each
-- text keeps its own name first (so that a selection by name, a group by
-- name and the order by name stay as in the demo) and is filled up to the
-- column's width with "MÁXIMO WÃÇÊ " repeated. Applied on top of the demo
-- exercise; the figures do not change.

-- the entity and its officers
UPDATE CADCLI SET
  CLNT1 = RPAD(TRIM(CLNT1) || ' ', 80, 'MÁXIMO WÃÇÊ '),
  CLNT2 = RPAD(TRIM(CLNT2) || ' ', 70, 'MÁXIMO WÃÇÊ '),
  CLNT3 = RPAD(TRIM(CLNT3) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  CID = RPAD(TRIM(CID) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  ENDERE = RPAD(TRIM(ENDERE) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  PRE = RPAD(TRIM(PRE) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  PREN = RPAD(TRIM(PREN) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  CON = RPAD(TRIM(CON) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  CONN = RPAD(TRIM(CONN) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  TES = RPAD(TRIM(TES) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  TESN = RPAD(TRIM(TESN) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  DFI = RPAD(TRIM(DFI) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  DFIN = RPAD(TRIM(DFIN) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  SEC = RPAD(TRIM(SEC) || ' ', 30, 'MÁXIMO WÃÇÊ '),
  SECN = RPAD(TRIM(SECN) || ' ', 30, 'MÁXIMO WÃÇÊ ');

-- the report signers of this module, all four shown, a CNPJ in full
UPDATE PARAMRELATORIO SET
  NOME1 = RPAD(TRIM(NOME1) || ' ', 80, 'MÁXIMO WÃÇÊ '), CARGO1 = RPAD(TRIM(CARGO1) || ' ', 80, 'MÁXIMO WÃÇÊ '),
  NOME2 = RPAD(TRIM(NOME2) || ' ', 80, 'MÁXIMO WÃÇÊ '), CARGO2 = RPAD(TRIM(CARGO2) || ' ', 80, 'MÁXIMO WÃÇÊ '),
  NOME3 = RPAD(TRIM(NOME3) || ' ', 80, 'MÁXIMO WÃÇÊ '), CARGO3 = RPAD(TRIM(CARGO3) || ' ', 80, 'MÁXIMO WÃÇÊ '),
  NOME4 = RPAD(TRIM(NOME4) || ' ', 80, 'MÁXIMO WÃÇÊ '), CARGO4 = RPAD(TRIM(CARGO4) || ' ', 80, 'MÁXIMO WÃÇÊ '),
  CPF1 = '88.888.888/0008-88', CPF2 = '88.888.888/0008-88', CPF13 = '88.888.888/0008-88', CPF4 = '88.888.888/0008-88',
  ASSINA1 = 'S', ASSINA2 = 'S', ASSINA3 = 'S', ASSINA4 = 'S'
WHERE ID = 2;

-- the expense side's names
UPDATE TABCATEC SET NOME = RPAD(TRIM(NOME) || ' ', 100, 'MÁXIMO WÃÇÊ ');
UPDATE TABACAO SET NOME = RPAD(TRIM(NOME) || ' ', 200, 'MÁXIMO WÃÇÊ ');
UPDATE TABELEMENTO SET NOME = RPAD(TRIM(NOME) || ' ', 100, 'MÁXIMO WÃÇÊ ');
UPDATE TABFUNCAO SET NOME = RPAD(TRIM(NOME) || ' ', 100, 'MÁXIMO WÃÇÊ ');
UPDATE TABSUBFUNCAO SET NOME = RPAD(TRIM(NOME) || ' ', 100, 'MÁXIMO WÃÇÊ ');
UPDATE TABPROGRAMA SET NOME = RPAD(TRIM(NOME) || ' ', 120, 'MÁXIMO WÃÇÊ ');
UPDATE FONGRUPO SET FONGRUPODESC = RPAD(TRIM(FONGRUPODESC) || ' ', 70, 'MÁXIMO WÃÇÊ ');

-- the revenue chart
UPDATE RECTAB SET NOMRE = RPAD(TRIM(NOMRE) || ' ', 100, 'MÁXIMO WÃÇÊ ');

-- banks, accounts and the chart of accounts
UPDATE BANCOS SET NOME = RPAD(TRIM(NOME) || ' ', 60, 'MÁXIMO WÃÇÊ ');
UPDATE CONPLA SET NOME = RPAD(TRIM(NOME) || ' ', 100, 'MÁXIMO WÃÇÊ ');
UPDATE DESCON SET RECUR = RPAD(TRIM(RECUR) || ' ', 16, 'MÁXIMO WÃÇÊ ');
UPDATE ORDCAI SET NOME = RPAD(TRIM(NOME) || ' ', 50, 'MÁXIMO WÃÇÊ ') WHERE NOME IS NOT NULL;
