#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/reports/Relatorio.h"
#include "statements/pattern/RegrasEducacao.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <memory>

class QObject;

// The statement by nature of expense ("DEMONSTRATIVO DA EDUCAÇÃO"): per
// inciso of Art. 70 of Law 9.394, the education expense of the period by
// resource and level of education, the expense before the period, totals
// and shares. Up to 2018 the columns come from DESDIS.TIPO (report
// Relatorio), from 2019 from the sources, CFPRO and TIPO_KORV (report
// relatorioApos2018).
class TdmTriPeriodo : public TdmDemonstrativo
{
public:
    using TTela = TTelaPeriodo;
    TTela tela;

    TdmTriPeriodo();
    ~TdmTriPeriodo() override;

    void botaoImprimir() override;

    // Up to 2018: the amount queries and the master of incisos.
    ClientDataSet Query_anterior, QueryFundef, Query841, Query842, Query_inci;
    // From 2019: the one query of the seven columns.
    ClientDataSet cdsInci;

    // The era's report as last built (for the tests).
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The inciso texts: up to 2018 two lines joined by a carriage return;
    // from 2019 one line. Empty for a code outside I to VIII.
    static QString textoInciso(const QString &inci, bool apos2018);

protected:
    void trimestreEscolhido(int index) override;

private:
    void geraAte2018() override;
    void gera2019e2020() override { geraApos2018(RegrasEducacao::Era::De2019a2020); }
    void gera2021() override { geraApos2018(RegrasEducacao::Era::Em2021); }
    void geraApos2021() override { geraApos2018(RegrasEducacao::Era::Apos2021); }
    void geraApos2018(RegrasEducacao::Era era);
    // The columns of geraApos2018 (the earlier expense, then the period's
    // by selection) read in one pass of the stage; condicoes is appended to
    // the stage's WHERE part.
    QString somaNumaPassada(RegrasEducacao::Estagio e, RegrasEducacao::Apelidos apelidos, const QStringList &selecoes,
                            const QString &condicoes) const;
    RegrasEducacao::Estagio estagio() const;
    void montaRelatorio(bool apos2018, const QString &estagio);
    void fecha();

    std::unique_ptr<Relatorio> m_relatorio;
    std::unique_ptr<PipelineDataSet> m_pipeline;
};
