#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/data/Currency.h"
#include "framework/reports/Relatorio.h"
#include "statements/decendial/ConsultasDecendiais.h"
#include "statements/decendial/Decendios.h"
#include "statements/pattern/ModeloLinhas.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QString>
#include <array>
#include <map>
#include <memory>

class QObject;

// The decendial transfers statement ("REPASSES FINANCEIROS - ARTIGO 69, 5º,
// LEI 9.394/96 (L.D.B.)", "QUADRO 03"): for each ten-day period of the
// quarter's months, or of one month, the revenue of taxes and
// constitutional transfers collected, the transfer to education it obliges,
// what was deposited into the education accounts in the matching deadline
// window, and the difference. Up to 2018 the older statement over the whole
// year (Q, saved as QUADRO3.XML); from 2019 the report-line model with the
// decêndio table.
class TdmQuadro3 : public TdmDemonstrativo
{
public:
    // The window's lists: the quarter list (combomes) and the month list
    // (cBoxMes).
    struct TTela
    {
        QObject *comboMes = nullptr;
        QObject *cBoxMes = nullptr;
    };
    TTela tela;

    TdmQuadro3();
    ~TdmQuadro3() override;

    // The period of quarter index (0 to 3): dataDe, dataAte ("DD.MM.YYYY"),
    // the months' names and the windows of the quarter's decêndios.
    void alteraPeriodo(int index);
    void botaoImprimir() override;

    QString MES1, MES2, MES3;
    // The revenue and deposit windows of the quarter's three months.
    std::array<Decendios::JanelasMes, 3> janelas{};
    double PERC = 25.0, PERC5 = 5.0;
    // The deposits of month m (0 to 2) and window d (0 to 2):
    // MES<m+1>_DEPOSITADO<d+1>.
    std::array<std::array<Currency, 3>, 3> depositado{};
    // 0 quarter, 1 month; the month 1 to 12 (0: none); the final summary.
    int rGrpTrimestreMensal = 0;
    int MesSelec = 0;
    bool ResumoFinal = false;
    Currency vReceitaTotal, vReceita15, vDeposito;
    // The note printed when the next exercise's database could not be read
    // for December's third window (empty otherwise).
    QString avisoBaseSeguinte;

    // The tables of the last run from 2019: the line table and the decêndio
    // table, as the report reads them (ID order).
    ModeloLinhas::Tabela linhas;
    ModeloLinhas::TabelaDecendios decendios;
    ClientDataSet cdsDados, cdsDecendio;

    // Up to 2018: the four rows' shares (0.25 for 25 %; "0" when a share
    // has no allocation), and the whole year's rows (12 months x 3
    // decêndios x 4 rows), kept after the print (filtered to the quarter).
    std::array<double, 4> perce{};
    ClientDataSet Q;
    // Builds the shares and Q: porDecendio, one query per decêndio (the
    // shape the single reading of the year's postings and deposits
    // replaces; a test compares both).
    void montaQ(bool porDecendio = false);
    // Where the year's rows are saved: the exercise's data folder (path
    // code "D") + "QUADRO3.XML".
    static QString arquivoQuadro3();
    // Saves Q (the whole year) there under the file's lock: the file is
    // replaced whole, or left as it was when the save fails (which throws
    // ErroArquivoCompartilhado, naming the file and the cause).
    void salvaQuadro3();

    // The report of the last run (for the tests).
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The steps of the run from 2019, for the tests: the nine deposits, and
    // the whole evaluation (deposits, tables, revenue, sums and totals).
    void calculaDepositos();
    void executaModeloLinhas();
    // One queried line's revenue as its own query (the shape the single
    // reading of the postings replaces; a test compares both): the quarter's
    // net revenue and each decêndio's (month m, decêndio d) net collection.
    struct ReceitaLinha
    {
        double total = 0;
        std::array<std::array<double, 3>, 3> decendio{};
    };
    ReceitaLinha receitaPorLinha(const QString &codigo);
    // Every queried line's revenue in one reading of the postings.
    std::map<QString, ReceitaLinha> receitaDasLinhas();

private:
    void geraAte2018() override;
    void gera2019e2020() override { geraApos2018(); }
    void gera2021() override { geraApos2018(); }
    void geraApos2021() override { geraApos2018(); }
    void geraApos2018();
    bool rs() const;
    bool plano2022() const;
    ModeloLinhas::ValoresLinha calculaLinhaSQL(const QString &tipo, const ModeloLinhas::LinhaModelo &linha);
    void preencheDecendios();
    void montaRelatorioApos2018();
    void montaRelatorioAte2018(int trimestre, const QString &titulo, const QString &nomedata);
    QString textoTrimestre() const;

    std::map<QString, ReceitaLinha> m_receitas;
    std::unique_ptr<Relatorio> m_relatorio;
    std::unique_ptr<PipelineDataSet> m_ppDados, m_ppDecendio;
};
