-- OBRELO suite database: the tables, views, procedures and generators the
-- education module reads or writes in an exercise file KORV<year>.FDB.
-- Firebird 3, dialect 3, default character set WIN1252. Run through
-- db/build-exercise, which creates the database and then feeds this file.
--
-- Conventions kept throughout:
--  * codes matched with LIKE are VARCHAR (a mask without '%' must match the
--    exact length, CHAR padding would break that);
--  * money is NUMERIC(18,2); shares (PERCE, DEDUZ) DOUBLE PRECISION;
--  * dates are DATE, except ORDCAI.DTLAN / DTCONCILIA and CADCLI.DTMOE, which
--    are TIMESTAMP and only ever hold midnight;
--  * the DB (entity) column is NOT NULL and always 1;
--  * the columns the program adds itself at start-up (CADCLI.CONTROLE_RESERVA,
--    SEMXML, CICLO_PPA, PCASP, CIDADE_IBGE, CARREGA_XML, EMPRESA and
--    TABEMPRESA.TIPO) are left out on purpose, so start-up adds them.

SET SQL DIALECT 3;

------------------------------------------------------------------------
-- Entity and module parameters
------------------------------------------------------------------------

-- The entity: exactly one row per exercise file.
CREATE TABLE CADCLI (
  CGC        VARCHAR(18) NOT NULL PRIMARY KEY,
  CLNT1      VARCHAR(80),
  CLNT2      VARCHAR(70),
  CLNT3      VARCHAR(30),
  CID        VARCHAR(30),
  ENDERE     VARCHAR(30),
  MEXER      VARCHAR(4),
  EST        VARCHAR(2),
  ESTADO     VARCHAR(15),
  PRE VARCHAR(30), PREN VARCHAR(30), CON VARCHAR(30), CONN VARCHAR(30),
  TES VARCHAR(30), TESN VARCHAR(30),
  DFI VARCHAR(30), DFIN VARCHAR(30), ODE VARCHAR(30), ODEN VARCHAR(30),
  ALM VARCHAR(30), ALMN VARCHAR(30), SEC VARCHAR(30), SECN VARCHAR(30),
  PES VARCHAR(30), PESN VARCHAR(30), LAN VARCHAR(30), LANN VARCHAR(30),
  AUTORIZN VARCHAR(30), AUTORIZC VARCHAR(30), CONTABN VARCHAR(30),
  CONTABC VARCHAR(30), EMPPADRAO VARCHAR(30), SUBPADRAO VARCHAR(30),
  CHAVE      VARCHAR(30),
  CADAUT VARCHAR(1), EMPREQ VARCHAR(1), TIMB VARCHAR(1), CORZER VARCHAR(1),
  PRINTEMP VARCHAR(1), RECMAT VARCHAR(1), FORNEC VARCHAR(1), PROC VARCHAR(1),
  ALTANTER VARCHAR(1), ALMOXARIFE VARCHAR(1),
  SEN0 CHAR(1), ALMOLIC CHAR(1), ALMOEMP CHAR(1), SEN2 CHAR(1), RESTO CHAR(1),
  TIPIMP     VARCHAR(2),
  SEN        VARCHAR(3),
  VALIDO     VARCHAR(10),
  ORCAMENTO  VARCHAR(10),
  RODAPE     VARCHAR(160),
  VIEM SMALLINT, TAFO SMALLINT, MFIO SMALLINT, NOVVEL SMALLINT,
  MVM        DOUBLE PRECISION,
  DEPEDU     DOUBLE PRECISION,
  DTMOE      TIMESTAMP,
  ORDCRE     VARCHAR(1),          -- read at start-up but never added by it
  TRAVA      VARCHAR(30),
  TRAVADIARIO VARCHAR(30),
  DB         INTEGER
);

CREATE TABLE TABEMPRESA (
  EMPRESA INTEGER NOT NULL PRIMARY KEY
);

-- Entity logo: zero or one row, no key; the first row is used.
CREATE TABLE LOGO (
  LOGO   BLOB SUB_TYPE 0,
  MOSTRA CHAR(1)
);

-- Budget parameters. Every column nullable: the program inserts only
-- EXECUCAO and DIA when the table is empty.
CREATE TABLE PARAMORC (
  EXECUCAO      VARCHAR(1),
  DIA           VARCHAR(2),
  INDICE_ENSINO NUMERIC(5,2)
);

-- Reserve-commitment option; no key, the first row is used.
CREATE TABLE PARAMEDU (
  RD VARCHAR(1)
);

-- Report signers, one row per suite module (this module is ID 2).
-- The third signer's document column is CPF13 (there is no CPF3).
CREATE TABLE PARAMRELATORIO (
  ID         INTEGER NOT NULL PRIMARY KEY,
  ASSINAR577 VARCHAR(1),
  NOME1 VARCHAR(80), CARGO1 VARCHAR(80), ASSINA1 VARCHAR(1), CPF1  VARCHAR(18),
  NOME2 VARCHAR(80), CARGO2 VARCHAR(80), ASSINA2 VARCHAR(1), CPF2  VARCHAR(18),
  NOME3 VARCHAR(80), CARGO3 VARCHAR(80), ASSINA3 VARCHAR(1), CPF13 VARCHAR(18),
  NOME4 VARCHAR(80), CARGO4 VARCHAR(80), ASSINA4 VARCHAR(1), CPF4  VARCHAR(18)
);

-- Database structure version (NROSCRIPT >= 15344 means the newer structure).
CREATE TABLE VERSAO (
  NROSCRIPT INTEGER
);

-- Framework tables no path of the education module reaches; kept for the
-- framework's own unit tests.
CREATE TABLE CONFIG_KORV (
  MODULO    VARCHAR(60),
  PARAMETRO VARCHAR(60),
  VALOR     VARCHAR(255),
  DB        INTEGER
);
CREATE TABLE TABDB (
  DB INTEGER
);
CREATE TABLE LOG_DB (
  PK_LOG_DB  INTEGER,
  DB         INTEGER,
  USUARIO    VARCHAR(255),
  CPF        VARCHAR(18),
  ACAO       VARCHAR(20),
  TABELA     VARCHAR(63),
  LOG        BLOB SUB_TYPE TEXT,
  SQL        BLOB SUB_TYPE TEXT,
  CAMINHOARQ VARCHAR(255),
  NOMEARQ    VARCHAR(100),
  VERSAOARQ  VARCHAR(20)
);
CREATE TABLE SENHA (
  NOME  VARCHAR(80),
  LOGIN VARCHAR(30),
  CPF   VARCHAR(18),
  DB    INTEGER
);

------------------------------------------------------------------------
-- Expense side
------------------------------------------------------------------------

-- Expense allocations ("fichas"). CATEC begins with
-- CATEGORIA.GRUPO.MODALIDADE.ELEMENTO. PKEMPA, VAPAG and DTPAG are
-- deliberately absent (the statements use them unqualified).
CREATE TABLE DESDIS (
  FICHA      INTEGER NOT NULL PRIMARY KEY,
  INCI       VARCHAR(4),
  TIPO       VARCHAR(2),
  CFPRO      VARCHAR(30),
  TIPO_KORV  VARCHAR(2),
  TIPO_MSC   VARCHAR(2),
  FONTE_STN  VARCHAR(10),
  COMPFR_STN VARCHAR(4),
  EXTRA      VARCHAR(1),
  BALCO      VARCHAR(20),
  PROJATIV   VARCHAR(10),
  ACAO       VARCHAR(10),
  RPROC      VARCHAR(1),
  FUNCAO     VARCHAR(2),
  SUBFUNCAO  VARCHAR(3),
  PROGRAMA   VARCHAR(4),
  FONCODIGO  VARCHAR(3),
  CATEC      VARCHAR(20),
  CATEC_STN  VARCHAR(20),
  CATEGORIA  VARCHAR(1),
  GRUPO      VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  FONGRUPO   VARCHAR(3),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(4),
  CONSTRAINT CK_DESDIS_FICHA CHECK (FICHA < 32768)
);

-- Commitments and their annulments (negative VADEM, PKEMPA = the annulled
-- PKEMP). TPEM 'RD' marks a reserve commitment.
CREATE TABLE DESPES (
  PKEMP      INTEGER NOT NULL PRIMARY KEY,
  PKEMPA     INTEGER,
  FICHA      INTEGER NOT NULL,
  TPEM       VARCHAR(2),
  NEMPG      INTEGER,
  DATAE      DATE,
  VADEM      NUMERIC(18,2),
  CATEC      VARCHAR(20),
  ELEMENTO   VARCHAR(2),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(4),
  TIPO       VARCHAR(2),
  CFPRO_ANT  VARCHAR(30)
);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);

-- Payment shares per bank account; also the source of VIEWVAPAG.
CREATE TABLE RATEIO_PAGAMENTO (
  ID     INTEGER NOT NULL PRIMARY KEY,
  PKEMP  INTEGER NOT NULL,
  CONTA  VARCHAR(12),
  VALOR  NUMERIC(18,2),
  DTLAN  DATE
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);

-- Name tables: every code used by the data has its row.
CREATE TABLE TABCATEC (
  CATEC VARCHAR(20) NOT NULL PRIMARY KEY,
  NOME  VARCHAR(100)
);
CREATE TABLE TABACAO (
  PROJATIV VARCHAR(10) NOT NULL,
  ACAO     VARCHAR(10) NOT NULL,
  NOME     VARCHAR(200),
  CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO)
);
CREATE TABLE TABELEMENTO (
  ELEMENTO VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME     VARCHAR(100)
);
CREATE TABLE TABFUNCAO (
  FUNCAO VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME   VARCHAR(100)
);
CREATE TABLE TABSUBFUNCAO (
  SUBFUNCAO VARCHAR(3) NOT NULL PRIMARY KEY,
  NOME      VARCHAR(100)
);
CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(4) NOT NULL PRIMARY KEY,
  NOME     VARCHAR(120)
);
CREATE TABLE FONGRUPO (
  FONGRUPO     VARCHAR(3) NOT NULL PRIMARY KEY,
  FONGRUPODESC VARCHAR(70)
);

------------------------------------------------------------------------
-- Revenue side
------------------------------------------------------------------------

-- Revenue allocations. PK_RECDIS is a surrogate that differs from FICHA.
-- Deduction cards have a CODRE beginning with '9'. No VAREC/DTLAN here.
CREATE TABLE RECDIS (
  PK_RECDIS  INTEGER NOT NULL PRIMARY KEY,
  FICHA      INTEGER NOT NULL UNIQUE,
  DB         INTEGER NOT NULL,
  CODRE      VARCHAR(25),
  TIPO       VARCHAR(2),
  PERCE      DOUBLE PRECISION,
  DEDUZ      DOUBLE PRECISION,
  EXTRA      VARCHAR(1),
  FONTE_STN  VARCHAR(10),
  COMPFR_STN VARCHAR(4),
  TOTOR      NUMERIC(18,2),
  FONGRUPO   VARCHAR(3),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(4),
  FONCODIGO  VARCHAR(3),
  CONSTRAINT CK_RECDIS_FICHA CHECK (FICHA < 32768)
);

-- Revenue postings. FK_FICHA is the card's PK_RECDIS; a deduction posting is
-- negative, sits on a '9...' card and names the reduced card in FICHADEDUZ.
CREATE TABLE RECEIT (
  PK_RECEIT  INTEGER NOT NULL PRIMARY KEY,
  FICHA      INTEGER NOT NULL,
  FK_FICHA   INTEGER NOT NULL,
  FICHADEDUZ INTEGER,
  VAREC      NUMERIC(18,2),
  DTLAN      DATE,
  CONTA      VARCHAR(12)
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);

-- Revenue chart (names); no VAREC, DTLAN or TOTOR here.
CREATE TABLE RECTAB (
  CODRE VARCHAR(25) NOT NULL PRIMARY KEY,
  NOMRE VARCHAR(100),
  NIVEL SMALLINT
);

-- Budgeted deductions: FICHA = the reduced card, CODRE_REF = the deduction
-- card's code, CODRE = the reduced card's code.
CREATE TABLE RECORC_DEDUCOES (
  ID        INTEGER NOT NULL PRIMARY KEY,
  FICHA     INTEGER NOT NULL,
  DB        INTEGER NOT NULL,
  CODRE_REF VARCHAR(25),
  CODRE     VARCHAR(25),
  VALOR     NUMERIC(18,2)
);

------------------------------------------------------------------------
-- Bank side
------------------------------------------------------------------------

-- Bank and cash accounts. No SALDO, FICHA, DTLAN or VAREC here.
CREATE TABLE DESCON (
  CONTA        VARCHAR(12) NOT NULL PRIMARY KEY,
  DB           INTEGER NOT NULL,
  TIPO         VARCHAR(2),
  RECUR        VARCHAR(16),
  SALDOINICIAL NUMERIC(18,2),
  BANCO        VARCHAR(10),
  BALCO        VARCHAR(20)
);

-- Account details, one per source of resources.
CREATE TABLE DESCON_DETALHE (
  PK_DESCON_DETALHE INTEGER NOT NULL PRIMARY KEY,
  DB         INTEGER NOT NULL,
  CONTA      VARCHAR(12) NOT NULL,
  CONTAD     VARCHAR(10) NOT NULL,
  FONTE_STN  VARCHAR(10),
  COMPFR_STN VARCHAR(4),
  TIPO_MSC   VARCHAR(2),
  CONSTRAINT UQ_DESCON_DETALHE UNIQUE (DB, CONTA, CONTAD)
);

-- Cash-book and bank movements. No TIPO or PERCE here (the transfer listing
-- reads them from TRANSFERENCIA next to ORDCAI.*).
CREATE TABLE ORDCAI (
  PK_ORDCAI         INTEGER NOT NULL PRIMARY KEY,
  REG               INTEGER NOT NULL,
  ORDCRE            INTEGER,
  NTRANSF           INTEGER,
  CONTA             VARCHAR(12) NOT NULL,
  DTLAN             TIMESTAMP NOT NULL,
  CHEQN             VARCHAR(30),
  CONCILIADO        VARCHAR(1),
  DTCONCILIA        TIMESTAMP,
  NOME              VARCHAR(50),
  CHEQORD           INTEGER,
  DEBIT             NUMERIC(18,2) DEFAULT 0 NOT NULL,
  CREDI             NUMERIC(18,2) DEFAULT 0 NOT NULL,
  CONTAD            VARCHAR(10),
  DB                INTEGER NOT NULL,
  FK_DESCON_DETALHE INTEGER,
  FK_TRANSFERENCIA  INTEGER
);
CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA);
CREATE INDEX IX_ORDCAI_DTLAN ON ORDCAI (DTLAN);
CREATE INDEX IX_ORDCAI_NTRANSF ON ORDCAI (NTRANSF);

-- Transfers between accounts.
CREATE TABLE TRANSFERENCIA (
  PK_TRANSFERENCIA INTEGER NOT NULL PRIMARY KEY,
  NTRANSF          INTEGER NOT NULL UNIQUE,
  DB               INTEGER NOT NULL,
  DTLAN            DATE,
  TIPO             VARCHAR(2),
  PERCE            DOUBLE PRECISION,
  VALOR            NUMERIC(18,2),
  CONTAORIGEM      VARCHAR(12),
  CONTADESTINO     VARCHAR(12),
  CONTADORIGEM     VARCHAR(10),
  CONTADDESTINO    VARCHAR(10)
);

-- Only left-joined by the bank reconciliation; neither has a SALDO column.
CREATE TABLE BANCOS (
  BANCO VARCHAR(10) NOT NULL PRIMARY KEY,
  NOME  VARCHAR(60)
);
CREATE TABLE CONPLA (
  BALCO VARCHAR(20) NOT NULL PRIMARY KEY,
  NOME  VARCHAR(100)
);

------------------------------------------------------------------------
-- Helper tables behind the views and procedures
------------------------------------------------------------------------

-- Liquidations; CATEC NULL means the commitment's own element.
CREATE TABLE FX_LIQUIDACAO (
  ID     INTEGER NOT NULL PRIMARY KEY,
  PKEMP  INTEGER NOT NULL,
  VALOR  NUMERIC(18,2),
  DATA   DATE,
  CATEC  VARCHAR(20)
);
CREATE INDEX IX_FX_LIQUIDACAO_PKEMP ON FX_LIQUIDACAO (PKEMP);
CREATE INDEX IX_FX_LIQUIDACAO_DATA ON FX_LIQUIDACAO (DATA);

-- What ADDLOG was asked to record.
CREATE TABLE FX_ADDLOG (
  TEXTOLOG BLOB SUB_TYPE TEXT,
  ACAO     VARCHAR(20),
  TABELA   VARCHAR(63),
  DB       INTEGER
);

------------------------------------------------------------------------
-- Generators
------------------------------------------------------------------------

-- Read by GEN_PK tests: GEN_PK('GEN_TESTE', 1) gives 1 on a fresh file.
CREATE SEQUENCE GEN_TESTE;

-- LOG_DB keys: a row written with PK_LOG_DB NULL or -1 gets the next value.
CREATE SEQUENCE GEN_LOG_DB;

COMMIT;

SET TERM ^ ;
CREATE TRIGGER TBI_LOG_DB FOR LOG_DB ACTIVE BEFORE INSERT POSITION 0
AS BEGIN
  IF (NEW.PK_LOG_DB IS NULL OR NEW.PK_LOG_DB = -1) THEN
    NEW.PK_LOG_DB = NEXT VALUE FOR GEN_LOG_DB;
END^
SET TERM ; ^

------------------------------------------------------------------------
-- Views
------------------------------------------------------------------------

-- The liquidations of each commitment.
CREATE VIEW VIEWLIQ (PKEMP, VADEM, DATAE) AS
  SELECT PKEMP, VALOR, DATA FROM FX_LIQUIDACAO;

-- The payments: one row per payment share, with the allocation and tie code
-- of the commitment. Has no BALCO column on purpose.
CREATE VIEW VIEWVAPAG (FICHA, PKEMP, VAPAG, DTPAG, VINGRUPO, VINCODIGO) AS
  SELECT D.FICHA, R.PKEMP, R.VALOR, R.DTLAN, D.VINGRUPO, D.VINCODIGO
    FROM RATEIO_PAGAMENTO R JOIN DESPES D ON D.PKEMP = R.PKEMP;

COMMIT;

------------------------------------------------------------------------
-- Stored procedures. Every date input is a DATE: callers pass
-- 'dd.mm.yyyy', 'mm/dd/yyyy', 'd.m.yyyy', bound DATE parameters or an
-- expression such as '31.12.'||(SELECT MEXER FROM CADCLI); Firebird
-- converts each of them.
------------------------------------------------------------------------

SET TERM ^ ;

-- Revenue per card. Rule: exactly one row per RECDIS card (cards without
-- postings included, deduction cards as rows of their own), because callers
-- sum per FICHA. N4 = the first 7 characters of CODRE, N5 = the first 9,
-- N7 = the whole code; each NOMEn is the RECTAB name of that code, or the
-- code itself when the chart lacks it.
-- ANTERIOR = postings before DTINI, MES = postings in [DTINI, DTFIM],
-- ATUAL = postings up to DTFIM (so ATUAL = ANTERIOR + MES).
CREATE PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, N4 VARCHAR(25), NOME4 VARCHAR(100),
         N5 VARCHAR(25), NOME5 VARCHAR(100), N7 VARCHAR(25), NOME7 VARCHAR(100),
         ANTERIOR NUMERIC(18,2), MES NUMERIC(18,2), ATUAL NUMERIC(18,2))
AS BEGIN
  FOR SELECT R.FICHA, SUBSTRING(R.CODRE FROM 1 FOR 7), SUBSTRING(R.CODRE FROM 1 FOR 9), R.CODRE,
             COALESCE(SUM(IIF(E.DTLAN < :DTINI, E.VAREC, 0)), 0),
             COALESCE(SUM(IIF(E.DTLAN BETWEEN :DTINI AND :DTFIM, E.VAREC, 0)), 0),
             COALESCE(SUM(IIF(E.DTLAN <= :DTFIM, E.VAREC, 0)), 0)
        FROM RECDIS R LEFT JOIN RECEIT E ON E.FICHA = R.FICHA
       GROUP BY R.FICHA, R.CODRE
        INTO :FICHA, :N4, :N5, :N7, :ANTERIOR, :MES, :ATUAL
  DO BEGIN
    NOME4 = COALESCE((SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4), :N4);
    NOME5 = COALESCE((SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5), :N5);
    NOME7 = COALESCE((SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7), :N7);
    SUSPEND;
  END
END^

-- Expense per allocation, element and tie group. Rule: one row per
-- (FICHA, commitment CATEC, commitment VINGRUPO) that has any commitment;
-- committed = every DESPES row (reserve commitments and annulments
-- included, annulments negative), liquidated = VIEWLIQ, paid = VIEWVAPAG,
-- both attributed to the commitment's FICHA/CATEC/VINGRUPO.
-- xxxANTERIOR = before DTINI, xxxMES = in [DTINI, DTFIM], xxxATUAL = up to DTFIM.
CREATE PROCEDURE DESPESA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, CATEC VARCHAR(20), VINGRUPO VARCHAR(3),
         EMPANTERIOR NUMERIC(18,2), EMPMES NUMERIC(18,2), EMPATUAL NUMERIC(18,2),
         LIQANTERIOR NUMERIC(18,2), LIQMES NUMERIC(18,2), LIQATUAL NUMERIC(18,2),
         PAGOANTERIOR NUMERIC(18,2), PAGOMES NUMERIC(18,2), PAGOATUAL NUMERIC(18,2))
AS BEGIN
  FOR SELECT M.FICHA, M.CATEC, M.VINGRUPO,
        SUM(IIF(M.K = 'E' AND M.DT < :DTINI, M.V, 0)),
        SUM(IIF(M.K = 'E' AND M.DT BETWEEN :DTINI AND :DTFIM, M.V, 0)),
        SUM(IIF(M.K = 'E' AND M.DT <= :DTFIM, M.V, 0)),
        SUM(IIF(M.K = 'L' AND M.DT < :DTINI, M.V, 0)),
        SUM(IIF(M.K = 'L' AND M.DT BETWEEN :DTINI AND :DTFIM, M.V, 0)),
        SUM(IIF(M.K = 'L' AND M.DT <= :DTFIM, M.V, 0)),
        SUM(IIF(M.K = 'P' AND M.DT < :DTINI, M.V, 0)),
        SUM(IIF(M.K = 'P' AND M.DT BETWEEN :DTINI AND :DTFIM, M.V, 0)),
        SUM(IIF(M.K = 'P' AND M.DT <= :DTFIM, M.V, 0))
      FROM (SELECT 'E' K, D.FICHA, D.CATEC, D.VINGRUPO, D.DATAE DT, D.VADEM V FROM DESPES D
            UNION ALL
            SELECT 'L', D.FICHA, D.CATEC, D.VINGRUPO, L.DATAE, L.VADEM
              FROM VIEWLIQ L JOIN DESPES D ON D.PKEMP = L.PKEMP
            UNION ALL
            SELECT 'P', D.FICHA, D.CATEC, D.VINGRUPO, P.DTPAG, P.VAPAG
              FROM VIEWVAPAG P JOIN DESPES D ON D.PKEMP = P.PKEMP) M
     GROUP BY M.FICHA, M.CATEC, M.VINGRUPO
      INTO :FICHA, :CATEC, :VINGRUPO, :EMPANTERIOR, :EMPMES, :EMPATUAL,
           :LIQANTERIOR, :LIQMES, :LIQATUAL, :PAGOANTERIOR, :PAGOMES, :PAGOATUAL
  DO SUSPEND;
END^

-- Paid so far. Rule: one row per DESPES row dated up to DATA (annulments
-- included, they carry no payments), VAPAG = what VIEWVAPAG paid on that
-- commitment up to DATA (0 when nothing).
CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (PKEMP INTEGER, VAPAG NUMERIC(18,2))
AS BEGIN
  FOR SELECT D.PKEMP,
             COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P
                        WHERE P.PKEMP = D.PKEMP AND P.DTPAG + 0 <= :DATA), 0)
        FROM DESPES D WHERE D.DATAE <= :DATA
        INTO :PKEMP, :VAPAG
  DO SUSPEND;
END^

-- Commitments still to pay at DATA. Rule: one row per original commitment
-- (PKEMPA NULL) dated up to DATA whose net committed amount (its annulments
-- up to DATA netted in) differs from what was paid up to DATA.
-- VAPAG = paid up to DATA, APAGAR = net committed - paid,
-- NPROCESSADO = net committed - liquidated up to DATA (not yet liquidated).
-- The '+ 0' on the dates inside the per-commitment look-ups keeps the
-- optimizer on the PKEMP/PKEMPA indexes; with the date indexes it would
-- scan a whole date range for every commitment.
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (FICHA INTEGER, PKEMP INTEGER, VAPAG NUMERIC(18,2),
         APAGAR NUMERIC(18,2), NPROCESSADO NUMERIC(18,2))
AS
  DECLARE EMP NUMERIC(18,2);
  DECLARE LIQ NUMERIC(18,2);
BEGIN
  FOR SELECT D.FICHA, D.PKEMP,
             D.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A
                                  WHERE A.PKEMPA = D.PKEMP AND A.DATAE + 0 <= :DATA), 0),
             COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P
                        WHERE P.PKEMP = D.PKEMP AND P.DTPAG + 0 <= :DATA), 0),
             COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L
                        WHERE L.PKEMP = D.PKEMP AND L.DATAE + 0 <= :DATA), 0)
        FROM DESPES D WHERE D.PKEMPA IS NULL AND D.DATAE <= :DATA
        INTO :FICHA, :PKEMP, :EMP, :VAPAG, :LIQ
  DO BEGIN
    APAGAR = EMP - VAPAG;
    NPROCESSADO = EMP - LIQ;
    IF (APAGAR <> 0) THEN SUSPEND;
  END
END^

-- Liquidations in a window. Rule: one row per FX_LIQUIDACAO row dated in
-- [DATA_INI, DATA_FIM]; FICHA, VINGRUPO and VINCODIGO come from the
-- commitment, CATEC from the liquidation when it names one, else from the
-- commitment. No TPEM or PKEMPA column (callers join DESPES for those).
CREATE PROCEDURE LIQUIDADA (DATA_INI DATE, DATA_FIM DATE)
RETURNS (PKEMP INTEGER, FICHA INTEGER, CATEC VARCHAR(20), DATAE DATE,
         VADEM NUMERIC(18,2), VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(4))
AS BEGIN
  FOR SELECT L.PKEMP, D.FICHA, COALESCE(L.CATEC, D.CATEC), L.DATA, L.VALOR,
             D.VINGRUPO, D.VINCODIGO
        FROM FX_LIQUIDACAO L JOIN DESPES D ON D.PKEMP = L.PKEMP
       WHERE L.DATA BETWEEN :DATA_INI AND :DATA_FIM
        INTO :PKEMP, :FICHA, :CATEC, :DATAE, :VADEM, :VINGRUPO, :VINCODIGO
  DO SUSPEND;
END^

-- Bank balance at DATA. Rule: per account, GRUPO 0 = movements reconciled
-- (CONCILIADO 'S') with DTCONCILIA up to DATA; GRUPO 1 = movements not
-- reconciled with DTLAN up to DATA. SALDO = credits - debits of the group.
-- The opening balance (DESCON.SALDOINICIAL) is not part of it.
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (CONTA VARCHAR(12), SALDO NUMERIC(18,2), GRUPO INTEGER)
AS BEGIN
  FOR SELECT O.CONTA, IIF(O.CONCILIADO = 'S', 0, 1), SUM(O.CREDI - O.DEBIT)
        FROM ORDCAI O
       WHERE (O.CONCILIADO = 'S' AND CAST(O.DTCONCILIA AS DATE) <= :DATA)
          OR (O.CONCILIADO IS DISTINCT FROM 'S' AND CAST(O.DTLAN AS DATE) <= :DATA)
       GROUP BY O.CONTA, IIF(O.CONCILIADO = 'S', 0, 1)
        INTO :CONTA, :GRUPO, :SALDO
  DO SUSPEND;
END^

-- Next value of the generator named by the (upper-cased) text; an unknown
-- name raises the engine's error, which the caller turns into -1.
CREATE PROCEDURE GEN_PK (NOME VARCHAR(63), INCREMENTO INTEGER)
RETURNS (ID BIGINT)
AS BEGIN
  EXECUTE STATEMENT 'SELECT GEN_ID(' || UPPER(TRIM(:NOME)) || ', ' || :INCREMENTO || ') FROM RDB$DATABASE'
    INTO :ID;
  SUSPEND;
END^

-- Sets a variable of the session context (namespace USER_SESSION).
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
  DECLARE R INTEGER;
BEGIN
  R = RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR);
END^

-- Records an audit text; this database keeps it in FX_ADDLOG.
CREATE PROCEDURE ADDLOG (TEXTOLOG BLOB SUB_TYPE TEXT, ACAO VARCHAR(20),
                         TABELA VARCHAR(63), DB INTEGER)
AS BEGIN
  INSERT INTO FX_ADDLOG (TEXTOLOG, ACAO, TABELA, DB)
  VALUES (:TEXTOLOG, :ACAO, :TABELA, :DB);
END^

SET TERM ; ^
COMMIT;
