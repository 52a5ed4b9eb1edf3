// The education statements on the large exercise: each statement's data
// module (queries, line tables and report layout, no window and no preview)
// against its own queries run directly, each the median of several runs,
// and their ratio.
//
//   bench_statements DIR [RUNS]
//
// DIR is the exercise folder with its KORV.INI (the large exercise of
// bench/run). The period is the whole of 2024. The main statement runs its
// routine of the exercises up to 2018 on it (the year's data read as 2018's).

#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "statements/main_statement/TdmEducacaoKORV.h"
#include "statements/transfer_listing/ListagemTransferencias.h"
#include "statements/fundeb_expenditure/TdmFundefPeriodo.h"
#include "statements/nature_of_expense/TdmTriPeriodo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double mediana(int vezes, const std::function<void()> &trabalho)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        const auto inicio = Clock::now();
        trabalho();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - inicio).count());
    }
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_statements DIR [RUNS]\n");
        return 2;
    }
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    qputenv("KORV_INI_DIR", QByteArray(argv[1]));
    int status = 0;
    {
        Tdm tdm;
        dm = &tdm;
        QWidget janela;
        auto *de = new QLineEdit(&janela), *ate = new QLineEdit(&janela);
        for (QLineEdit *e : {de, ate})
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        de->setText(QStringLiteral("01/01/2024"));
        ate->setText(QStringLiteral("31/12/2024"));
        auto *grupo = new QButtonGroup(&janela);
        QRadioButton *emp = new QRadioButton(&janela), *liq = new QRadioButton(&janela), *paga = new QRadioButton(&janela);
        for (QRadioButton *r : {emp, liq, paga})
            grupo->addButton(r);
        TdmDemonstrativo::defineSaida([](const DocumentoRelatorio &) {});
        TdmDemonstrativo::defineAviso([&status](const QString &t, TipoMensagem) {
            std::fprintf(stderr, "mensagem: %s\n", qPrintable(t));
            status = 1;
        });

        struct Caso
        {
            const char *nome;
            QRadioButton *estagio;
            std::function<void()> roda;
        };
        TdmTriPeriodo natureza;
        natureza.tela = {de, ate, emp, liq};
        natureza.iniciaForm();
        TdmFundefPeriodo fundeb;
        fundeb.tela = {{de, ate, emp, liq}, paga};
        fundeb.iniciaForm();
        ListagemTransferencias listagem;
        // The main statement's radio groups (stage, payables) and check box.
        QWidget estagiosPrincipal(&janela), restosPrincipal(&janela);
        std::vector<QRadioButton *> estagio;
        for (int i = 0; i < 3; ++i) {
            estagio.push_back(new QRadioButton(&estagiosPrincipal));
            new QRadioButton(&restosPrincipal);
        }
        restosPrincipal.findChildren<QRadioButton *>().at(2)->setChecked(true);
        QCheckBox resumida(&janela);
        resumida.setChecked(true);
        TdmEducacaoKORV principal;
        principal.tela = {de, ate, &estagiosPrincipal, &restosPrincipal, &resumida};
        principal.iniciaForm();
        principal.Ano = 2018;
        const std::vector<Caso> casos = {
            {"natureza da despesa, empenhada", emp, [&] { natureza.botaoImprimir(); }},
            {"natureza da despesa, liquidada", liq, [&] { natureza.botaoImprimir(); }},
            {"FUNDEB, empenhada", emp, [&] { fundeb.botaoImprimir(); }},
            {"FUNDEB, liquidada", liq, [&] { fundeb.botaoImprimir(); }},
            {"FUNDEB, paga", paga, [&] { fundeb.botaoImprimir(); }},
            {"principal até 2018, empenhado", estagio[0], [&] { principal.botaoImprimir(); }},
            {"principal até 2018, liquidado", estagio[1], [&] { principal.botaoImprimir(); }},
            {"principal até 2018, pago", estagio[2], [&] { principal.botaoImprimir(); }},
            {"transferências vinculadas", emp, [&] {
                 listagem.abre(tdm.Conexao, QDate(2024, 1, 1), QDate(2024, 12, 31));
                 listagem.relatorio(QStringLiteral("período")).gera();
             }},
        };
        std::printf("%-34s %12s %12s %8s\n", "statement (median ms)", "module", "raw SQL", "ratio");
        for (const Caso &c : casos) {
            c.estagio->setChecked(true);
            std::vector<std::pair<QString, FbParams>> consultas;
            TdmDemonstrativo::defineObservadorConsultas(
                [&consultas](const QString &sql, const FbParams &p) { consultas.emplace_back(sql, p); });
            c.roda();
            TdmDemonstrativo::defineObservadorConsultas({});
            const double modulo = mediana(vezes, c.roda);
            const double sql = mediana(vezes, [&] {
                for (const auto &[texto, params] : consultas)
                    tdm.Conexao.select(texto, params);
            });
            std::printf("%-34s %12.1f %12.1f %8.2f\n", c.nome, modulo, sql, sql > 0 ? modulo / sql : 0.0);
        }
        dm = nullptr;
    }
    FbClient::shutdown();
    return status;
}
