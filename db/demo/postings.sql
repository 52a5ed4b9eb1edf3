-- Postings of one demo exercise, generated inside Firebird so that the same
-- parameters always give the same rows. Every value comes from integer
-- arithmetic on a Lehmer generator (x := 48271 * x mod 2^31-1) seeded with
-- @SEED@; nothing depends on RAND(), the clock or the machine.
-- Parameters, replaced by db/build-exercise:
--   @ANO@   exercise year            @DIAS@  days of the year covered
--   @NREC@  revenue postings wanted  @NEMP@  commitments wanted
--   @SEED@  generator seed
-- Key ranges of ORDCAI: revenue credits use the RECEIT key, payment debits
-- 10,000,000 + RATEIO_PAGAMENTO.ID, transfers 30,000,000 + 2*transfer (+1).

SET TERM ^ ;

-- Revenue. Each card gets a share of @NREC@ postings proportional to its
-- budget (TOTOR), each posting 50%..150% of the card's mean amount (the
-- budget spread over the postings, pro rata when fewer days are covered;
-- the second posting of each pair is as far above the mean as the first is
-- below it, so a card's postings total its budget);
-- posting i of n falls on a day the generator picks in the i-th n-th of the
-- covered days, so that every quarter holds about its share of the year
-- (FPM 1% extras in July and December). A card with a budgeted deduction (RECORC_DEDUCOES) gets a
-- negative posting on the deduction card with every posting: 20% for the
-- '95'/'97' FUNDEB retentions, 1% for '999', 0.5% otherwise. Every
-- non-deduction posting is credited to the card's bank account (ORDCAI row
-- with ORDCRE = the posting's key) less its FUNDEB retention, which never
-- reaches the bank (refunds are paid later and leave the credit whole); 90%
-- of those credits are reconciled 0-3 days on.
EXECUTE BLOCK AS
  DECLARE x BIGINT = @SEED@;
  DECLARE d0 DATE;
  DECLARE ndias INTEGER = @DIAS@;
  DECLARE ntot INTEGER = @NREC@;
  DECLARE tottotor NUMERIC(18,2);
  DECLARE f INTEGER; DECLARE pk INTEGER; DECLARE totor NUMERIC(18,2);
  DECLARE codre VARCHAR(25); DECLARE fonte VARCHAR(10); DECLARE compfr VARCHAR(4);
  DECLARE extra VARCHAR(1);
  DECLARE n INTEGER; DECLARE i INTEGER; DECLARE base BIGINT; DECLARE c BIGINT;
  DECLARE dt DATE; DECLARE conta VARCHAR(12); DECLARE contad VARCHAR(10); DECLARE fkdd INTEGER;
  DECLARE zf INTEGER; DECLARE zpk INTEGER; DECLARE zcod VARCHAR(25); DECLARE zbp INTEGER; DECLARE retem SMALLINT;
  DECLARE cd BIGINT; DECLARE u INTEGER;
  DECLARE id INTEGER = 0;
  DECLARE conc VARCHAR(1); DECLARE dtc DATE;
BEGIN
  d0 = CAST('@ANO@-01-01' AS DATE);
  SELECT SUM(TOTOR) FROM RECDIS WHERE CODRE NOT LIKE '9%' AND TOTOR > 0 INTO :tottotor;
  FOR SELECT FICHA, PK_RECDIS, TOTOR, CODRE, FONTE_STN, COMPFR_STN, EXTRA
        FROM RECDIS WHERE CODRE NOT LIKE '9%' ORDER BY FICHA
        INTO :f, :pk, :totor, :codre, :fonte, :compfr, :extra
  DO BEGIN
    n = CAST(ntot * totor / tottotor AS INTEGER);
    IF (n < 2) THEN n = 2;
    base = CAST(totor * 100 AS BIGINT) * MINVALUE(ndias, 365) / 365 / n;
    IF (base = 0) THEN base = 250000;
    conta = CASE
      WHEN extra = 'S' THEN '101'
      WHEN fonte STARTING WITH '1.54' THEN '103'
      WHEN fonte = '1.550' THEN '104'
      WHEN fonte = '1.552' THEN '105'
      WHEN fonte = '1.553' THEN '106'
      WHEN fonte = '1.570' THEN '111'
      WHEN fonte IN ('1.569', '1.571', '1.572', '1.573', '1.574', '1.576') THEN '112'
      ELSE '101' END;
    contad = CASE
      WHEN fonte = '1.599' THEN '02'
      WHEN fonte = '1.541' THEN '03'
      WHEN fonte = '1.542' THEN '04'
      WHEN fonte = '1.543' THEN '05'
      WHEN fonte = '1.570' THEN '02'
      WHEN fonte = '1.571' THEN '02'
      WHEN fonte = '1.572' THEN '03'
      WHEN fonte = '1.573' THEN '04'
      WHEN fonte = '1.574' THEN '05'
      WHEN fonte = '1.576' THEN '06'
      ELSE '01' END;
    fkdd = NULL;
    SELECT PK_DESCON_DETALHE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :conta AND CONTAD = :contad INTO :fkdd;
    zf = NULL; zcod = NULL;
    SELECT Z.FICHA, Z.PK_RECDIS, Z.CODRE FROM RECORC_DEDUCOES R JOIN RECDIS Z ON Z.CODRE = R.CODRE_REF
     WHERE R.FICHA = :f INTO :zf, :zpk, :zcod;
    zbp = CASE WHEN zcod STARTING WITH '95' OR zcod STARTING WITH '97' THEN 2000
               WHEN zcod STARTING WITH '999' THEN 100 ELSE 50 END;
    retem = IIF(zcod STARTING WITH '95' OR zcod STARTING WITH '97', 1, 0);
    i = 0;
    WHILE (i < n) DO BEGIN
      x = MOD(x * 48271, 2147483647);
      IF (ndias >= 365 AND codre STARTING WITH '1711.51.2') THEN
        dt = DATEADD(MOD(x, 31) DAY TO DATEADD(11 MONTH TO d0));
      ELSE IF (ndias >= 365 AND codre STARTING WITH '1711.51.3') THEN
        dt = DATEADD(MOD(x, 31) DAY TO DATEADD(6 MONTH TO d0));
      ELSE
        dt = DATEADD((i * ndias + MOD(x, ndias)) / n DAY TO d0);
      x = MOD(x * 48271, 2147483647);
      u = IIF(MOD(i, 2) = 0, MOD(x, 101), 100 - u);   -- each pair of postings averages the mean
      c = base * (50 + u) / 100;
      IF (c < 1) THEN c = 1;
      cd = IIF(zf IS NULL, 0, c * zbp / 10000);
      id = id + 1;
      INSERT INTO RECEIT (PK_RECEIT, FICHA, FK_FICHA, FICHADEDUZ, VAREC, DTLAN, CONTA)
      VALUES (:id, :f, :pk, NULL, :c * 0.01, :dt, :conta);
      x = MOD(x * 48271, 2147483647);
      IF (MOD(x, 10) = 0) THEN BEGIN conc = 'N'; dtc = NULL; END
      ELSE BEGIN conc = 'S'; dtc = DATEADD(MOD(x / 10, 4) DAY TO dt); END
      INSERT INTO ORDCAI (PK_ORDCAI, REG, ORDCRE, NTRANSF, CONTA, DTLAN, CHEQN, CONCILIADO, DTCONCILIA,
                          NOME, CHEQORD, DEBIT, CREDI, CONTAD, DB, FK_DESCON_DETALHE, FK_TRANSFERENCIA)
      VALUES (:id, :id, :id, NULL, :conta, CAST(:dt AS TIMESTAMP), NULL, :conc, CAST(:dtc AS TIMESTAMP),
              'RECEITA ' || SUBSTRING(:codre FROM 1 FOR 30), NULL, 0, (:c - :cd * :retem) * 0.01, :contad, 1, :fkdd, NULL);
      IF (zf IS NOT NULL) THEN BEGIN
        id = id + 1;
        INSERT INTO RECEIT (PK_RECEIT, FICHA, FK_FICHA, FICHADEDUZ, VAREC, DTLAN, CONTA)
        VALUES (:id, :zf, :zpk, :f, -:cd * 0.01, :dt, NULL);
      END
      i = i + 1;
    END
  END
END^
COMMIT^

-- Expense. Each allocation commits in a year the amount in whole reais that
-- the table below gives it (pro rata when fewer days are covered): the
-- education of a municipality of about 48,000 inhabitants (FUNDEB pay about
-- 78 % of the fund's receipts, the fund spent in full, own resources in
-- education a little above the 25 % minimum) and the rest of the city hall
-- that its own revenue pays. Each allocation gets a share of @NEMP@
-- commitments by a count weight of its element, spread over the covered days
-- and paired around the mean as the revenue postings are, so the totals do
-- not depend on @NEMP@. Per
-- commitment, by the generator: kind TPEM ('RD' reserve 3%, 'GL' 17%, 'ES'
-- 10%, 'OR' the rest); 1% numbered from 50000 on; 6% partly or wholly
-- annulled (a negative row pointing back by PKEMPA, same TPEM) within 30
-- days. Personnel (element group 3.1) is a steady payroll: each commitment
-- 80%..120% of the allocation's mean amount, annulled by 10%..30% at most,
-- liquidated in full 0-4 days after the commitment and 98% of it paid 0-9
-- days later. Anything else: 30%..170% of the mean, annulled by 10%..100%;
-- 3% never liquidated, 5% liquidated by half, the rest in full (a third of
-- those in two parts) 0-39 days after the commitment, 95% of liquidations
-- paid 0-24 days later. A fifth of payments is split between two accounts. A date
-- past the covered days is not posted (the amount stays to liquidate or to
-- pay). Allocation 3 takes its odd commitments on element 3.3.90.39 instead
-- of its own 3.3.90.30. Every payment share is debited on its account in
-- ORDCAI.
EXECUTE BLOCK AS
  DECLARE x BIGINT;
  DECLARE d0 DATE; DECLARE dend DATE;
  DECLARE ndias INTEGER = @DIAS@;
  DECLARE ntot INTEGER = @NEMP@;
  DECLARE wtot INTEGER; DECLARE valor BIGINT;
  DECLARE f INTEGER; DECLARE tipo VARCHAR(2); DECLARE fonte VARCHAR(10); DECLARE balco VARCHAR(20);
  DECLARE catec VARCHAR(20); DECLARE elem VARCHAR(2); DECLARE vg VARCHAR(3); DECLARE vc VARCHAR(4);
  DECLARE w INTEGER; DECLARE n INTEGER; DECLARE i INTEGER; DECLARE base BIGINT;
  DECLARE c BIGINT; DECLARE net BIGINT; DECLARE a BIGINT; DECLARE lq BIGINT; DECLARE pg BIGINT;
  DECLARE dt DATE; DECLARE dl DATE; DECLARE dp DATE;
  DECLARE e INTEGER = 0; DECLARE orig INTEGER; DECLARE nempg INTEGER; DECLARE tpem VARCHAR(2);
  DECLARE ecatec VARCHAR(20); DECLARE eelem VARCHAR(2); DECLARE cfant VARCHAR(30);
  DECLARE lid INTEGER = 0; DECLARE rid INTEGER = 0; DECLARE k INTEGER; DECLARE nl INTEGER;
  DECLARE conta VARCHAR(12); DECLARE contad VARCHAR(10); DECLARE fkdd INTEGER;
  DECLARE conta2 VARCHAR(12); DECLARE fkdd2 INTEGER;
  DECLARE part BIGINT; DECLARE f5 VARCHAR(5);
  DECLARE pessoal SMALLINT; DECLARE pago SMALLINT; DECLARE u INTEGER; DECLARE faixa INTEGER;
BEGIN
  x = @SEED@ + 7919;
  d0 = CAST('@ANO@-01-01' AS DATE);
  dend = DATEADD(ndias - 1 DAY TO d0);
  SELECT SUM(CASE ELEMENTO WHEN '11' THEN 12 WHEN '13' THEN 5 WHEN '04' THEN 3 WHEN '30' THEN 4
                           WHEN '39' THEN 5 WHEN '01' THEN 2 WHEN '03' THEN 2 ELSE 1 END)
    FROM DESDIS INTO :wtot;
  FOR SELECT FICHA, TIPO, FONTE_STN, BALCO, CATEC, ELEMENTO, VINGRUPO, VINCODIGO
        FROM DESDIS ORDER BY FICHA
        INTO :f, :tipo, :fonte, :balco, :catec, :elem, :vg, :vc
  DO BEGIN
    w = CASE elem WHEN '11' THEN 12 WHEN '13' THEN 5 WHEN '04' THEN 3 WHEN '30' THEN 4
                  WHEN '39' THEN 5 WHEN '01' THEN 2 WHEN '03' THEN 2 ELSE 1 END;
    n = ntot * w / wtot;
    IF (n < 3) THEN n = 3;
    valor = CASE f
      -- education paid with own resources (1.500 + 1001): the 25 % share
      WHEN  1 THEN  1900000  WHEN  2 THEN  3500000  WHEN  3 THEN   550000  WHEN  4 THEN  1000000
      WHEN  5 THEN  1100000  WHEN  6 THEN   250000  WHEN  9 THEN    80000  WHEN 10 THEN   200000
      WHEN 14 THEN    50000  WHEN 37 THEN   800000  WHEN 38 THEN   300000  WHEN 39 THEN   100000
      WHEN 41 THEN    50000  WHEN 43 THEN    60000  WHEN 44 THEN   150000  WHEN 45 THEN   100000
      WHEN 47 THEN    20000
      -- other levels and actions of own resources, counted in no minimum
      WHEN 11 THEN   120000  WHEN 12 THEN    50000  WHEN 13 THEN    30000  WHEN 17 THEN    80000
      WHEN 50 THEN   100000
      -- FUNDEB: pay of the education professionals (1070) and the rest (0)
      WHEN 18 THEN 11600000  WHEN 19 THEN  2900000  WHEN 20 THEN  4600000  WHEN 21 THEN  1500000
      WHEN 26 THEN    60000  WHEN 40 THEN   350000  WHEN 42 THEN   150000
      WHEN 22 THEN  1900000  WHEN 23 THEN   500000  WHEN 36 THEN   250000  WHEN 46 THEN   400000
      -- the Union's complement: VAAF (1.541), VAAT (1.542), VAAR (1.543)
      WHEN 24 THEN   700000  WHEN 52 THEN   100000  WHEN 25 THEN  1350000  WHEN 53 THEN   150000
      WHEN 27 THEN   500000
      -- tied money: salary-education, PDDE, PNAE, PNATE, agreements, credit
      WHEN  7 THEN  1500000  WHEN  8 THEN   550000  WHEN 15 THEN   850000  WHEN 16 THEN   240000
      WHEN 28 THEN  2000000  WHEN 29 THEN   400000  WHEN 30 THEN   750000  WHEN 31 THEN   380000
      WHEN 32 THEN   450000  WHEN 33 THEN  1300000  WHEN 34 THEN   450000  WHEN 35 THEN    50000
      WHEN 54 THEN    30000  WHEN 55 THEN    50000  WHEN 56 THEN    20000  WHEN 57 THEN    40000
      WHEN 58 THEN    30000  WHEN 59 THEN   200000  WHEN 60 THEN    50000  WHEN 61 THEN    40000
      WHEN 62 THEN    10000
      -- outside education: administration, social security, health, urban services
      WHEN 48 THEN  6000000  WHEN 49 THEN  1000000  WHEN 51 THEN  1200000  WHEN 63 THEN 15000000
      WHEN 64 THEN 17000000  WHEN 65 THEN 11000000  WHEN 66 THEN  9000000
      ELSE 10000 END;
    base = valor * 100 * MINVALUE(ndias, 365) / 365 / n;
    pessoal = IIF(catec STARTING WITH '3.1', 1, 0);
    faixa = IIF(pessoal = 1, 40, 140);   -- 80%..120% or 30%..170% of the mean
    f5 = SUBSTRING(fonte FROM 1 FOR 5);   -- 'd.ddd' and 'd.ddd.dddd' sources alike
    conta = CASE
      WHEN fonte STARTING WITH '1.54' OR tipo IN ('FM', 'FO', 'FU') THEN '103'
      WHEN f5 = '1.550' THEN '104'
      WHEN f5 = '1.551' THEN '107'
      WHEN f5 = '1.552' THEN '105'
      WHEN f5 = '1.553' THEN '106'
      WHEN f5 = '1.570' THEN '111'
      WHEN f5 IN ('1.569', '1.571', '1.572', '1.573', '1.574', '1.576') THEN '112'
      WHEN f5 = '1.800' THEN '108'
      WHEN f5 IN ('1.500', '1.001') AND tipo = 'EI' THEN '110'
      WHEN f5 IN ('1.500', '1.001') AND tipo IN ('ED', 'EF') THEN '102'
      ELSE '101' END;
    contad = NULL;
    SELECT FIRST 1 CONTAD FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :conta AND FONTE_STN = :fonte
     ORDER BY CONTAD INTO :contad;
    IF (contad IS NULL) THEN contad = '01';
    fkdd = NULL;
    SELECT PK_DESCON_DETALHE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :conta AND CONTAD = :contad INTO :fkdd;
    conta2 = IIF(conta = '103', '109', '101');
    SELECT PK_DESCON_DETALHE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :conta2 AND CONTAD = '01' INTO :fkdd2;
    i = 0;
    WHILE (i < n) DO BEGIN
      x = MOD(x * 48271, 2147483647);
      dt = DATEADD((i * ndias + MOD(x, ndias)) / n DAY TO d0);
      x = MOD(x * 48271, 2147483647);
      u = IIF(MOD(i, 2) = 0, MOD(x, faixa + 1), faixa - u);   -- each pair averages the mean
      c = base * (100 - faixa / 2 + u) / 100;
      IF (c < 100) THEN c = 100;
      x = MOD(x * 48271, 2147483647);
      k = MOD(x, 100);
      tpem = CASE WHEN k < 3 THEN 'RD' WHEN k < 20 THEN 'GL' WHEN k < 30 THEN 'ES' ELSE 'OR' END;
      e = e + 1; orig = e;
      nempg = IIF(MOD(x / 100, 100) = 0, 50000 + e, e);
      ecatec = catec; eelem = elem;
      IF (f = 3 AND MOD(i, 2) = 1) THEN BEGIN ecatec = '3.3.90.39'; eelem = '39'; END
      cfant = NULL;
      IF (balco STARTING WITH '3211') THEN
        cfant = CASE MOD(x / 10000, 3) WHEN 0 THEN '12.361.0012.2.010'
                                       WHEN 1 THEN '12.365.0013.2.020' ELSE '12.362.0014.2.040' END;
      INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, ELEMENTO,
                          VINGRUPO, VINCODIGO, TIPO, CFPRO_ANT)
      VALUES (:orig, NULL, :f, :tpem, :nempg, :dt, :c * 0.01, :ecatec, :eelem, :vg, :vc, :tipo, :cfant);
      net = c;
      -- annulment
      x = MOD(x * 48271, 2147483647);
      IF (MOD(x, 100) < 6) THEN BEGIN
        a = c * (10 + MOD(x / 100, IIF(pessoal = 1, 21, 91))) / 100;
        dl = DATEADD(MOD(x / 10000, 30) DAY TO dt);
        IF (dl <= dend) THEN BEGIN
          e = e + 1;
          INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC, ELEMENTO,
                              VINGRUPO, VINCODIGO, TIPO, CFPRO_ANT)
          VALUES (:e, :orig, :f, :tpem, :nempg, :dl, -:a * 0.01, :ecatec, :eelem, :vg, :vc, :tipo, :cfant);
          net = c - a;
        END
      END
      -- liquidation(s) and payment(s)
      x = MOD(x * 48271, 2147483647);
      k = IIF(pessoal = 1, 99, MOD(x, 100));
      IF (net > 0 AND k >= 3) THEN BEGIN
        lq = IIF(k < 8, net / 2, net);
        nl = IIF(k >= 8 AND pessoal = 0 AND MOD(x / 100, 3) = 0, 2, 1);
        dl = DATEADD(MOD(x / 1000, IIF(pessoal = 1, 5, 40)) DAY TO dt);
        WHILE (nl > 0 AND dl <= dend) DO BEGIN
          part = IIF(nl = 2, lq / 2, lq);
          lq = lq - part;
          lid = lid + 1;
          INSERT INTO FX_LIQUIDACAO (ID, PKEMP, VALOR, DATA, CATEC) VALUES (:lid, :orig, :part * 0.01, :dl, NULL);
          x = MOD(x * 48271, 2147483647);
          dp = DATEADD(MOD(x, IIF(pessoal = 1, 10, 25)) DAY TO dl);
          pago = IIF(MOD(x / 100, IIF(pessoal = 1, 50, 20)) <> 0, 1, 0);
          IF (pago = 1 AND dp <= dend) THEN BEGIN
            IF (MOD(x / 1000, 5) = 0) THEN BEGIN
              pg = part / 2;
              rid = rid + 1;
              INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (:rid, :orig, :conta2, :pg * 0.01, :dp);
              INSERT INTO ORDCAI (PK_ORDCAI, REG, ORDCRE, NTRANSF, CONTA, DTLAN, CHEQN, CONCILIADO, DTCONCILIA,
                                  NOME, CHEQORD, DEBIT, CREDI, CONTAD, DB, FK_DESCON_DETALHE, FK_TRANSFERENCIA)
              VALUES (10000000 + :rid, 10000000 + :rid, NULL, NULL, :conta2, CAST(:dp AS TIMESTAMP), 'CH' || :rid,
                      'S', CAST(DATEADD(1 DAY TO :dp) AS TIMESTAMP), 'PAGAMENTO EMPENHO ' || :nempg, :rid,
                      :pg * 0.01, 0, '01', 1, :fkdd2, NULL);
              pg = part - pg;
            END ELSE pg = part;
            rid = rid + 1;
            INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, VALOR, DTLAN) VALUES (:rid, :orig, :conta, :pg * 0.01, :dp);
            INSERT INTO ORDCAI (PK_ORDCAI, REG, ORDCRE, NTRANSF, CONTA, DTLAN, CHEQN, CONCILIADO, DTCONCILIA,
                                NOME, CHEQORD, DEBIT, CREDI, CONTAD, DB, FK_DESCON_DETALHE, FK_TRANSFERENCIA)
            VALUES (10000000 + :rid, 10000000 + :rid, NULL, NULL, :conta, CAST(:dp AS TIMESTAMP), 'CH' || :rid,
                    IIF(MOD(:x / 10000, 10) = 0, 'N', 'S'),
                    IIF(MOD(:x / 10000, 10) = 0, NULL, CAST(DATEADD(MOD(:x / 100000, 5) DAY TO :dp) AS TIMESTAMP)),
                    'PAGAMENTO EMPENHO ' || :nempg, :rid, :pg * 0.01, 0, :contad, 1, :fkdd, NULL);
          END
          nl = nl - 1;
          x = MOD(x * 48271, 2147483647);
          dl = DATEADD(1 + MOD(x, 20) DAY TO dl);
        END
      END
      i = i + 1;
    END
  END
END^
COMMIT^

-- Transfers, on the 10th, the 20th and the last day of every month (the
-- 31st where the month has one, a day outside every deposit window):
--   101/01 -> 102/01 'ED' 25%  : 28% (the 25% minimum and a margin) of the 25%-cards'
--                                revenue of the ten days less the FUNDEB retentions on it
--   101/01 -> 110/01 'EI' 15%  : 25,000.00 .. 55,000.00
--   101/01 -> 111/01 'EF'  5%  : 2,000.00 .. 8,000.00
--   103/01 -> 108/01 'FM' 10%  : social security, last day of the month, 40,000.00 .. 60,000.00
--   102/01 -> 108/01 'FO' 12%  : social security, last day of the month, 30,000.00 .. 50,000.00
--   101/02 -> 102/01 'FU' 30%  : from the '1.599' detail, on the 10th
--   103/01 -> 109/01 'FU' 100% : FUNDEB to the FUNDEF-residue account (which pays a part of the
--                                FUNDEB payments), on the 10th, 220,000.00 .. 260,000.00
--   104/01 -> 107/01 'ED' 100% : salary-education money to the school fund, on the 10th
-- Each transfer is a debit on the origin and a credit on the destination
-- in ORDCAI, both carrying NTRANSF and FK_TRANSFERENCIA.
EXECUTE BLOCK AS
  DECLARE x BIGINT;
  DECLARE d0 DATE; DECLARE dend DATE; DECLARE ndias INTEGER = @DIAS@;
  DECLARE m INTEGER = 0; DECLARE j INTEGER; DECLARE dt DATE; DECLARE dini DATE;
  DECLARE t INTEGER = 0; DECLARE kind INTEGER;
  DECLARE co VARCHAR(12); DECLARE cdo VARCHAR(10); DECLARE cd VARCHAR(12); DECLARE cdd VARCHAR(10);
  DECLARE tipo VARCHAR(2); DECLARE perce DOUBLE PRECISION; DECLARE v NUMERIC(18,2);
  DECLARE fko INTEGER; DECLARE fkd INTEGER; DECLARE conc VARCHAR(1);
BEGIN
  x = @SEED@ + 104729;
  d0 = CAST('@ANO@-01-01' AS DATE);
  dend = DATEADD(ndias - 1 DAY TO d0);
  WHILE (m < 12) DO BEGIN
    j = 1;
    WHILE (j <= 3) DO BEGIN
      IF (j = 3) THEN dt = DATEADD(-1 DAY TO DATEADD(m + 1 MONTH TO d0));
      ELSE dt = DATEADD(10 * j - 1 DAY TO DATEADD(m MONTH TO d0));
      dini = IIF(j = 1, DATEADD(m MONTH TO d0), DATEADD(10 * (j - 1) DAY TO DATEADD(m MONTH TO d0)));
      IF (dt <= dend) THEN BEGIN
        kind = 1;
        WHILE (kind <= 8) DO BEGIN
          x = MOD(x * 48271, 2147483647);
          v = NULL;
          IF (kind = 1) THEN BEGIN
            co = '101'; cdo = '01'; cd = '102'; cdd = '01'; tipo = 'ED'; perce = 25;
            SELECT CAST(SUM(IIF(E.FICHADEDUZ IS NULL, E.VAREC * 0.28, E.VAREC)) AS NUMERIC(18,2))
              FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA
             WHERE R.PERCE = 25 AND E.DTLAN BETWEEN :dini AND :dt
               AND (E.FICHADEDUZ IS NULL OR R.CODRE STARTING WITH '95' OR R.CODRE STARTING WITH '97') INTO :v;
          END
          ELSE IF (kind = 2) THEN BEGIN
            co = '101'; cdo = '01'; cd = '110'; cdd = '01'; tipo = 'EI'; perce = 15;
            v = (2500000 + MOD(x, 3000001)) * 0.01;
          END
          ELSE IF (kind = 3) THEN BEGIN
            co = '101'; cdo = '01'; cd = '111'; cdd = '01'; tipo = 'EF'; perce = 5;
            v = (200000 + MOD(x, 600001)) * 0.01;
          END
          ELSE IF (kind = 4 AND j = 3) THEN BEGIN
            co = '103'; cdo = '01'; cd = '108'; cdd = '01'; tipo = 'FM'; perce = 10;
            v = (4000000 + MOD(x, 2000001)) * 0.01;
          END
          ELSE IF (kind = 5 AND j = 3) THEN BEGIN
            co = '102'; cdo = '01'; cd = '108'; cdd = '01'; tipo = 'FO'; perce = 12;
            v = (3000000 + MOD(x, 2000001)) * 0.01;
          END
          ELSE IF (kind = 6 AND j = 1) THEN BEGIN
            co = '101'; cdo = '02'; cd = '102'; cdd = '01'; tipo = 'FU'; perce = 30;
            v = (500000 + MOD(x, 500001)) * 0.01;
          END
          ELSE IF (kind = 7 AND j = 1) THEN BEGIN
            co = '103'; cdo = '01'; cd = '109'; cdd = '01'; tipo = 'FU'; perce = 100;
            v = (22000000 + MOD(x, 4000001)) * 0.01;
          END
          ELSE IF (kind = 8 AND j = 1) THEN BEGIN
            co = '104'; cdo = '01'; cd = '107'; cdd = '01'; tipo = 'ED'; perce = 100;
            v = (4000000 + MOD(x, 2000001)) * 0.01;
          END
          IF (v IS NOT NULL AND v > 0) THEN BEGIN
            t = t + 1;
            SELECT PK_DESCON_DETALHE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :co AND CONTAD = :cdo INTO :fko;
            SELECT PK_DESCON_DETALHE FROM DESCON_DETALHE WHERE DB = 1 AND CONTA = :cd AND CONTAD = :cdd INTO :fkd;
            INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DB, DTLAN, TIPO, PERCE, VALOR,
                                       CONTAORIGEM, CONTADESTINO, CONTADORIGEM, CONTADDESTINO)
            VALUES (:t, 700 + :t, 1, :dt, :tipo, :perce, :v, :co, :cd, :cdo, :cdd);
            conc = IIF(MOD(x / 10, 8) = 0, 'N', 'S');
            INSERT INTO ORDCAI (PK_ORDCAI, REG, ORDCRE, NTRANSF, CONTA, DTLAN, CHEQN, CONCILIADO, DTCONCILIA,
                                NOME, CHEQORD, DEBIT, CREDI, CONTAD, DB, FK_DESCON_DETALHE, FK_TRANSFERENCIA)
            VALUES (30000000 + 2 * :t, 30000000 + 2 * :t, NULL, 700 + :t, :co, CAST(:dt AS TIMESTAMP), NULL,
                    :conc, IIF(:conc = 'S', CAST(:dt AS TIMESTAMP), NULL), 'TRANSFERENCIA ' || (700 + :t), NULL,
                    :v, 0, :cdo, 1, :fko, :t);
            INSERT INTO ORDCAI (PK_ORDCAI, REG, ORDCRE, NTRANSF, CONTA, DTLAN, CHEQN, CONCILIADO, DTCONCILIA,
                                NOME, CHEQORD, DEBIT, CREDI, CONTAD, DB, FK_DESCON_DETALHE, FK_TRANSFERENCIA)
            VALUES (30000001 + 2 * :t, 30000001 + 2 * :t, NULL, 700 + :t, :cd, CAST(:dt AS TIMESTAMP), NULL,
                    :conc, IIF(:conc = 'S', CAST(:dt AS TIMESTAMP), NULL), 'TRANSFERENCIA ' || (700 + :t), NULL,
                    0, :v, :cdd, 1, :fkd, :t);
          END
          kind = kind + 1;
        END
      END
      j = j + 1;
    END
    m = m + 1;
  END
END^
COMMIT^

SET TERM ; ^
