#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/main_statement/Avaliacao2019e2020.h"
#include "statements/main_statement/Educacao2021.h"
#include "statements/pattern/ModeloLinhas.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QString>
#include <array>
#include <map>
#include <memory>

class QObject;

// The module's main statement (Art. 212 of the Federal Constitution /
// Art. 256 of the State Constitution): how much of the entity's tax revenue
// went to education in a quarter or any period. Up to 2018 three listings
// (tied revenue by account, education expense by program and economic
// category for the chosen stage, deductions and the transfer to the
// social-security fund) and the totals of the summary, printed by Relatorio
// or, for an entity of the state of Amazonas, by Relatorioam. From 2019 the
// statement is a line table of the report-line model (ModeloLinhas): for
// 2019 and 2020 the 103 lines of Linhas2019e2020, evaluated by
// Avaliacao2019e2020 and printed by relatorioApos2018; from 2021 the table
// of the era evaluated by Educacao2021 and printed by relatorio2021
// (Relatorio2021).
class TdmEducacaoKORV : public TdmDemonstrativo
{
public:
    // The window's controls: the period date edits, the stage radio group
    // ("Empenhado", "Liquidado", "Pago"), the payables radio group
    // ("Processados ", "Não Processados ", "Todos") and the check box of
    // the expense summarised by program.
    struct TTela
    {
        QObject *evDataIni = nullptr;
        QObject *evDataFim = nullptr;
        QObject *rzRadioGroup = nullptr;
        QObject *rzProcessado = nullptr;
        QObject *chResumoDesp = nullptr;
    };
    TTela tela;

    TdmEducacaoKORV();
    ~TdmEducacaoKORV() override;

    // Closes and reopens the entity record and reads Ano from MEXER.
    void iniciaForm() override;
    void botaoImprimir() override;

    // The texts the main window writes before showing the window, by name
    // ("tit", "tit2", "caption25", "ppTITULO1", "pptit2", "ppLabel60"),
    // each starting from its layout's own text; and RESUMO_PI (the TCE-PI
    // summary region).
    void escreveTexto(const QString &nome, const QString &texto);
    QString texto(const QString &nome) const;
    bool RESUMO_PI = false;
    // What the user reads the report by (preview caption, file name, PDF
    // title): the window's title, the article of the row that opened it
    // ("tit") and the period.
    QString nomeExibido() const;

    // The amount columns up to 2018: index 0 "Saldo Anterior", 1 "Período",
    // 2 "Total". R revenue of the fully tied cards, D expense total, A
    // expense less R, T revenue base of the share, X percentage applied.
    using Colunas = std::array<Currency, 3>;
    Colunas R{}, D{}, A{}, T{}, X{};
    // The Amazonas layout's applied percentages (expense over T).
    Colunas XAM{};
    Currency vlr_saldo_vinc, vlr_rp, vlr_saldo_ant, total, perc;
    int indexTipoDespesa = 1;
    int indexProcessado = 2;
    QString CAMPO_ANT, CAMPO_MES, CAMPO_ATU, FILTRO_AMAZONAS, FILTRO_PROCESSADO;

    // The listings up to 2018.
    ClientDataSet cdsRECEITA, cdsAM, cdsDESPESA;
    // The line table from 2019 (the report-line model's rows), and the
    // queries of its lines from 2021.
    ClientDataSet cdsDados;
    ClientDataSet cdsRec;

    // The last run of 2019 or 2020: its line table, the Amazonas totals and
    // the TCE-PI summary (the payables already capped by the previous
    // balance, as the report prints them).
    ModeloLinhas::Tabela linhas2019e2020;
    Avaliacao2019e2020::TotaisAM totaisAM;
    Avaliacao2019e2020::ResumoPI resumoPI;

    // The report of the last run (for the tests).
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The minimum share of tax revenue in percent (PARAMORC.INDICE_ENSINO):
    // 25 when the column is empty or the table has no row.
    void lePercentualMinimo();
    // A percentage line of the second generation of the line model.
    static void calculaPercentualLinha(ModeloLinhas::Tabela &t, const QString &destino, const QString &numerador,
                                       const QString &denominador);
    // The title of the statement from 2023: "DEMONSTRATIVO TRIMESTRAL DA
    // EDUCAÇÃO (" + stage part + payables part + ")"; the title of 2021 and
    // 2022 is the plain "DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO".
    static QString tituloRelatorio2021(int ano, int indexTipoDespesa, int indexProcessado);

    // The summary arithmetic of the layouts up to 2018, done before the
    // report is laid out: D from the expense listing, A, X, the payables
    // capped by the previous balance, total and perc; XAM for Amazonas.
    void calculaResumo();

    // The queries of the exercises up to 2018 (the benchmark replays them
    // directly). The revenue listing reads the revenue procedure once: the
    // cards of the share (GERAL and GRUPO 1) and the fully tied ones (5),
    // each card its own row.
    QString sqlReceita() const;
    // The listing as the layouts read it, from those rows: the cards of the
    // share, "SUB-TOTAL", "APLICAÇÕES OBRIGATÓRIAS - 25%" (the sums × 25 /
    // 100, cut to the cent as the database divides) and, but for Amazonas,
    // the fully tied cards and "APLICAÇÕES OBRIGATÓRIAS - 100%". Sets T
    // (the share's base) and R (the fully tied revenue) from the same rows.
    void montaListagemReceita(ClientDataSet &linhas, ClientDataSet &listagem, bool amazonas);
    // The same listing as one query per row kind (the shape the single
    // reading replaces; the tests compare both).
    QString sqlReceitaPorTipo(bool amazonas) const;
    // The expense listing; porParte: each family part a query of its own
    // (the shape the single reading of the expense procedure replaces).
    QString sqlDespesa(bool porParte = false) const;
    QString sqlSaldos() const;
    QString sqlRestos() const;

private:
    void geraAte2018() override;
    void gera2019e2020() override;
    void calculaResumoPI();
    // From 2021: the line table of the era (2021; 2022; from 2023).
    void gera2021() override { executaModeloLinhas(Educacao2021::Era::Em2021); }
    void geraApos2021() override { executaModeloLinhas(Educacao2021::eraDoAno(Ano)); }
    void executaModeloLinhas(Educacao2021::Era era);
    void montaRelatorio2021(Educacao2021::Era era, const std::vector<int> &falhas);
    bool periodoValido();
    bool amazonas() const;
    void montaRelatorio(bool am);
    void montaReceita(Relatorio &r, bool am);
    std::unique_ptr<Relatorio> montaDespesa(bool am);
    void montaResumo(Banda &banda, bool am, double y);
    void montaResumoPI(Banda &banda, double y);
    void assinaturasEntidade(Banda &banda, const QString &sufixoRegiao, const std::array<QString, 3> &numeros, double y);

    std::map<QString, QString> m_textos;
    std::unique_ptr<Relatorio> m_relatorio;
    std::unique_ptr<PipelineDataSet> m_ppReceita, m_ppDespesa, m_ppDados;
};
