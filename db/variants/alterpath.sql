-- The start-up ALTER path: CADCLI without EST (and, as in the base schema,
-- without CONTROLE_RESERVA, SEMXML, CICLO_PPA, PCASP, CIDADE_IBGE,
-- CARREGA_XML and EMPRESA); TABEMPRESA without TIPO. CGC, MEXER, CLNT1 and
-- CID stay, so every statement still finds the year and the names.
ALTER TABLE CADCLI DROP EST;
