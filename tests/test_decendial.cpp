/*
 * Checks the date windows from Decendios and the line tables from LinhasDecendiais against figures
 * written into the test rows. Qt Test runs each function named with a _data suffix first, then its
 * partner once per row, where QFETCH reads the columns back. The table tests build fresh tables
 * through montaTabelaReceita or montaLinhas and compare IDs, codes, kinds and captions. The
 * month's total line is checked by writing amounts into the three header lines before calling
 * totalizaDecendios. No state is shared between tests apart from constant month names.
 */
#include "statements/decendial/Decendios.h"
#include "statements/decendial/LinhasDecendiais.h"

#include <QDate>
#include <QTest>
#include <stdexcept>

using namespace Decendios;
using namespace LinhasDecendiais;
using namespace ModeloLinhas;

// The decendial statement's windows and line tables, without a database:
// the ten-day windows of every month of a leap and a common year, and the
// IDs of the decêndio table in both modes, with and without the "4º" line.
// Every expected figure is worked out by hand from the calendar and the
// table's layout.
class TestDecendial : public QObject
{
    Q_OBJECT

    static QDate dia(const QString &texto) { return QDate::fromString(texto, QStringLiteral("dd.MM.yyyy")); }
    // Both ends of a window count, so 10.01 lies in 01.01 to 10.01 and not in 11.01 to 20.01. The
    // bounds are text and are parsed to dates first, because comparing dd.MM.yyyy strings would
    // order them by day rather than by year.
    static bool contem(const Janela &j, const QDate &d) { return dia(j.dtIni) <= d && d <= dia(j.dtFim); }

    // The same three names serve all the table tests, whatever month or year a row selects. A
    // title therefore shows the block's position in the quarter: a December row lands on block 3
    // and still expects JUNHO.
    static const std::array<QString, 3> &mesesAbrJun()
    {
        static const std::array<QString, 3> meses = {QStringLiteral("ABRIL"), QStringLiteral("MAIO"),
                                                     QStringLiteral("JUNHO")};
        return meses;
    }

private slots:
    // Each row gives only what varies from month to month: the last day and the third deposit
    // window. The windows of days 1 to 10 and 11 to 20 are the same in all months, so the test
    // body builds them itself.
    void montaDecendios_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("mm");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("deposito3Ini");
        QTest::addColumn<QString>("deposito3Fim");

        // Plain C strings are enough here because newRow takes its name as const char *, and the
        // other text fields hold only digits and points, which fromLatin1 converts unchanged.
        struct Caso { const char *nome; int ano; int mes; const char *mm; const char *ultimo; const char *d3i; const char *d3f; };
        // The third deposit window falls on days 1 to 10 of the following month. December is the
        // exception: its row expects 21.12 to 31.12 again, equal to its second deposit window, so
        // no date leaves the exercise's own year.
        const Caso casos[] = {
            {"2023 janeiro: decêndio 3 e depósito 2 até o dia 31", 2023, 1, "01", "31", "01.02.2023", "10.02.2023"},
            {"2023 fevereiro comum: decêndio 3 e depósito 2 até o dia 28", 2023, 2, "02", "28", "01.03.2023", "10.03.2023"},
            {"2023 março: depósito 3 no início de abril", 2023, 3, "03", "31", "01.04.2023", "10.04.2023"},
            {"2023 abril: mês de 30 dias", 2023, 4, "04", "30", "01.05.2023", "10.05.2023"},
            {"2023 maio: depósito do dia 31 na janela 2", 2023, 5, "05", "31", "01.06.2023", "10.06.2023"},
            {"2023 junho: depósito 3 no início de julho", 2023, 6, "06", "30", "01.07.2023", "10.07.2023"},
            {"2023 julho: depósito do dia 31 na janela 2", 2023, 7, "07", "31", "01.08.2023", "10.08.2023"},
            {"2023 agosto: depósito do dia 31 na janela 2", 2023, 8, "08", "31", "01.09.2023", "10.09.2023"},
            {"2023 setembro: depósito 3 no início de outubro", 2023, 9, "09", "30", "01.10.2023", "10.10.2023"},
            {"2023 outubro: depósito do dia 31 na janela 2", 2023, 10, "10", "31", "01.11.2023", "10.11.2023"},
            {"2023 novembro: mês de 30 dias", 2023, 11, "11", "30", "01.12.2023", "10.12.2023"},
            {"2023 dezembro: depósito 3 repete a janela 2 (lido do exercício seguinte)", 2023, 12, "12", "31", "21.12.2023", "31.12.2023"},
            {"2024 janeiro: decêndio 3 e depósito 2 até o dia 31", 2024, 1, "01", "31", "01.02.2024", "10.02.2024"},
            {"2024 fevereiro bissexto: decêndio 3 e depósito 2 até o dia 29", 2024, 2, "02", "29", "01.03.2024", "10.03.2024"},
            {"2024 março: depósito 3 no início de abril", 2024, 3, "03", "31", "01.04.2024", "10.04.2024"},
            {"2024 abril: mês de 30 dias", 2024, 4, "04", "30", "01.05.2024", "10.05.2024"},
            {"2024 maio: depósito do dia 31 na janela 2", 2024, 5, "05", "31", "01.06.2024", "10.06.2024"},
            {"2024 junho: depósito 3 no início de julho", 2024, 6, "06", "30", "01.07.2024", "10.07.2024"},
            {"2024 julho: depósito do dia 31 na janela 2", 2024, 7, "07", "31", "01.08.2024", "10.08.2024"},
            {"2024 agosto: depósito do dia 31 na janela 2", 2024, 8, "08", "31", "01.09.2024", "10.09.2024"},
            {"2024 setembro: depósito 3 no início de outubro", 2024, 9, "09", "30", "01.10.2024", "10.10.2024"},
            {"2024 outubro: depósito do dia 31 na janela 2", 2024, 10, "10", "31", "01.11.2024", "10.11.2024"},
            {"2024 novembro: mês de 30 dias", 2024, 11, "11", "30", "01.12.2024", "10.12.2024"},
            {"2024 dezembro: depósito 3 repete a janela 2 (lido do exercício seguinte)", 2024, 12, "12", "31", "21.12.2024", "31.12.2024"},
        };
        for (const Caso &c : casos)
            QTest::newRow(c.nome) << c.ano << c.mes << QString::fromLatin1(c.mm) << QString::fromLatin1(c.ultimo)
                                  << QString::fromLatin1(c.d3i) << QString::fromLatin1(c.d3f);
    }

    void montaDecendios()
    {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(QString, mm);
        QFETCH(QString, ultimo);
        QFETCH(QString, deposito3Ini);
        QFETCH(QString, deposito3Fim);

        // montaDecendios works by quarter, so the month is split into a quarter and a place in it.
        // May gives (5 - 1) / 3 + 1 = 2 and index (5 - 1) % 3 = 1, the second month of the second
        // quarter.
        const int trimestre = (mes - 1) / 3 + 1;
        const JanelasMes m = Decendios::montaDecendios(trimestre, ano)[(mes - 1) % 3];
        // For May 2023 this is ".05.2023", so prefixing "01" gives "01.05.2023". The month comes
        // from the two-digit text column because the windows carry a leading zero that
        // QString::number(mes) would not produce.
        const QString sufixo = QLatin1Char('.') + mm + QLatin1Char('.') + QString::number(ano);
        QCOMPARE(m.mes, mes);
        // The extra parentheses around Janela{...} are needed: the preprocessor does not treat
        // braces as grouping, so the comma inside them would otherwise split the macro argument in
        // two.
        QCOMPARE(m.decendio[0], (Janela{"01" + sufixo, "10" + sufixo}));
        QCOMPARE(m.decendio[1], (Janela{"11" + sufixo, "20" + sufixo}));
        QCOMPARE(m.decendio[2], (Janela{"21" + sufixo, ultimo + sufixo}));
        // Deposits run one window behind revenue: the first deposit window equals the second
        // revenue window, and the second deposit window equals the third revenue window, up to the
        // month's last day.
        QCOMPARE(m.deposito[0], (Janela{"11" + sufixo, "20" + sufixo}));
        QCOMPARE(m.deposito[1], (Janela{"21" + sufixo, ultimo + sufixo}));
        QCOMPARE(m.deposito[2], (Janela{deposito3Ini, deposito3Fim}));
    }

    // Each day of the year lies in exactly one revenue window; each day from
    // 11.01 to 31.12 in exactly one deposit window (the 31st included;
    // December's third window is read from the next exercise instead, and
    // 01.01 to 10.01 belongs to the previous exercise's December).
    void cadaDiaEmUmaJanela_data()
    {
        QTest::addColumn<int>("ano");
        QTest::newRow("ano comum") << 2023;
        QTest::newRow("ano bissexto") << 2024;
    }

    void cadaDiaEmUmaJanela()
    {
        QFETCH(int, ano);
        std::vector<Janela> receita, deposito;
        // Four quarters of three months with three windows each give 36 revenue windows. The
        // deposit list has one fewer, 35, because December's third window is left out.
        for (int q = 1; q <= 4; ++q)
            for (const JanelasMes &m : Decendios::montaDecendios(q, ano))
                for (int d = 0; d < 3; ++d) {
                    receita.push_back(m.decendio[d]);
                    // December's third deposit window repeats its second. If it were added, 21.12
                    // to 31.12 would be counted twice and the exactly-once check would fail on
                    // those days.
                    if (!(m.mes == 12 && d == 2))
                        deposito.push_back(m.deposito[d]);
                }
        QCOMPARE(receita.size(), size_t(36));
        QCOMPARE(deposito.size(), size_t(35));
        // Stepping by addDays until the year changes visits 365 days in 2023 and 366 in 2024, so
        // 29.02 is covered without a special case. A gap between windows shows as a count of 0 and
        // an overlap as 2, and the failure message names the day.
        for (QDate d(ano, 1, 1); d.year() == ano; d = d.addDays(1)) {
            const auto emReceita = std::count_if(receita.begin(), receita.end(), [&](const Janela &j) { return contem(j, d); });
            QVERIFY2(emReceita == 1, qPrintable(d.toString(Qt::ISODate)));
            if (d >= QDate(ano, 1, 11)) {
                const auto emDeposito =
                    std::count_if(deposito.begin(), deposito.end(), [&](const Janela &j) { return contem(j, d); });
                QVERIFY2(emDeposito == 1, qPrintable(d.toString(Qt::ISODate)));
            }
        }
    }

    void trimestreInvalido_data()
    {
        QTest::addColumn<int>("trimestre");
        // 0 and 5 are the values just outside the valid range 1 to 4, and both functions must
        // reject them with the same exception type.
        QTest::newRow("trimestre 0 não existe") << 0;
        QTest::newRow("trimestre 5 não existe") << 5;
    }

    void trimestreInvalido()
    {
        QFETCH(int, trimestre);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Decendios::montaDecendios(trimestre, 2024));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Decendios::nomesMeses(trimestre));
    }

    void nomesMeses_data()
    {
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("1º trimestre") << 1 << QStringList{"JANEIRO", "FEVEREIRO", "MARÇO"};
        QTest::newRow("2º trimestre") << 2 << QStringList{"ABRIL", "MAIO", "JUNHO"};
        QTest::newRow("3º trimestre") << 3 << QStringList{"JULHO", "AGOSTO", "SETEMBRO"};
        QTest::newRow("4º trimestre") << 4 << QStringList{"OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    }

    void nomesMeses()
    {
        QFETCH(int, trimestre);
        QFETCH(QStringList, nomes);
        const std::array<QString, 3> n = Decendios::nomesMeses(trimestre);
        // The array is copied into a QStringList so that it can be compared with the row's column
        // in one step, order included.
        QCOMPARE((QStringList{n[0], n[1], n[2]}), nomes);
    }

    // The revenue table: its lines in ID order, each kind and indentation.
    void tabelaReceita_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        // brancos is the number of leading spaces in the caption. The rows expect 0 for groups, 3
        // for their accounts and 6 for subaccounts.
        QTest::addColumn<int>("brancos");
        QTest::addColumn<QString>("filtro");
        // filtro tells how a line gets its value: NDA for the title, SOMA for a line added up from
        // others, SQL for a line that is queried. The rows sample each kind in each group,
        // including accounts queried directly because they have no subaccounts.
        QTest::newRow("título sem consulta") << 0 << 0 << "0" << 0 << NDA;
        QTest::newRow("grupo de impostos é soma") << 1 << 1 << "1" << 0 << SOMA;
        QTest::newRow("IPTU é soma de suas subcontas, recuo 3") << 2 << 1 << "1.1" << 3 << SOMA;
        QTest::newRow("subconta consultada, recuo 6") << 3 << 1 << "1.1.1" << 6 << SQL;
        QTest::newRow("IRRF consultado direto, sem subcontas") << 11 << 1 << "1.4" << 3 << SQL;
        QTest::newRow("transferências é soma") << 12 << 2 << "2" << 0 << SOMA;
        QTest::newRow("FPM é soma de três parcelas") << 13 << 2 << "2.1" << 3 << SOMA;
        QTest::newRow("parcela do FPM consultada") << 16 << 2 << "2.1.3" << 6 << SQL;
        QTest::newRow("ICMS consultado direto") << 17 << 2 << "2.2" << 3 << SQL;
        QTest::newRow("IOF-Ouro consultado direto") << 22 << 2 << "2.7" << 3 << SQL;
        QTest::newRow("total geral é soma") << 23 << 3 << "3" << 0 << SOMA;
    }

    void tabelaReceita()
    {
        QFETCH(int, id);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(int, brancos);
        QFETCH(QString, filtro);

        Tabela t;
        montaTabelaReceita(t);
        QCOMPARE(t.linhas.size(), size_t(24));
        // IDs must equal positions, without gaps. The lookup by ID just below relies on this, and
        // so does any reading of a row's id as an index.
        for (size_t i = 0; i < t.linhas.size(); ++i)
            QCOMPARE(t.linhas[i].id, int(i));
        const LinhaModelo &l = t.linhas[size_t(id)];
        QCOMPARE(l.tipo, tipo);
        QCOMPARE(l.codigo, codigo);
        QCOMPARE(l.filtro, filtro);
        // trimmed() strips both ends, so the difference is the indentation only when the caption
        // has no trailing spaces. A stray space at the end would raise the count and fail the row.
        QCOMPARE(l.descricao.size() - l.descricao.trimmed().size(), qsizetype(brancos));
        // Captions begin with their own code after the indentation, as in "1.1 - ...". The title
        // has code "0" but begins with RECEITAS, hence the choice.
        QVERIFY(l.descricao.trimmed().startsWith(codigo == "0" ? "RECEITAS" : codigo));
        QCOMPARE(l.valor, 0.0);
        // percentual is optional, so the comparison requires a value that is present and zero. An
        // empty optional would not be equal.
        QCOMPARE(l.percentual, std::optional<double>(0.0));
    }

    void tabelaReceitaLinhasConsultadas()
    {
        Tabela t;
        montaTabelaReceita(t);
        QStringList consultadas;
        for (const LinhaModelo &l : t.linhas)
            if (l.filtro == SQL)
                consultadas << l.codigo;
        QCOMPARE(consultadas, (QStringList{"1.1.1", "1.1.2", "1.2.1", "1.2.2", "1.3.1", "1.3.2", "1.4", "2.1.1", "2.1.2",
                                           "2.1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7"}));
        // Two captions are compared in full, with indentation, accents and punctuation, since the
        // table test above checks only how a caption begins.
        QCOMPARE(t.linha("1.1")->descricao,
                 QStringLiteral("   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU"));
        QCOMPARE(t.linha("2.3")->descricao, QStringLiteral("   2.3 - ICMS-Desoneração - L.C. nº87/1996"));
    }

    void comTotalDecendio_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("comTotal");
        // The rows stand on both sides of the change: 2020 is the last year without the line and
        // 2021 the first with it.
        QTest::newRow("2019 sem linha 4º") << 2019 << false;
        QTest::newRow("2020 sem linha 4º") << 2020 << false;
        QTest::newRow("2021 com linha 4º") << 2021 << true;
        QTest::newRow("2022 com linha 4º") << 2022 << true;
    }

    void comTotalDecendio()
    {
        QFETCH(int, ano);
        QFETCH(bool, comTotal);
        QCOMPARE(LinhasDecendiais::comTotalDecendio(ano), comTotal);
    }

    // The decêndio table's IDs: titles, headers, the "4º" line and spacers.
    void tabelaDecendios_data()
    {
        // In total, -1 means that no "4º" line is expected; in ultimoId it means an empty table.
        // Neither can clash with a real ID, since those start at 0.
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mesSelec");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QList<int>>("titulos");
        QTest::addColumn<QList<int>>("cabecalhos");
        QTest::addColumn<QList<int>>("tiposReceita");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("espacadores");
        QTest::addColumn<int>("ultimoId");

        // Blocks start 77 IDs apart. Within a block starting at b, the title is b and the headers
        // are b + 1, b + 26 and b + 51. Each header at h is followed by 23 revenue lines from h +
        // 2 to h + 24, so h + 1 stays unused. Block 2 thus has headers 78, 103 and 128, and its
        // last revenue line is 152.
        const QList<int> titulosTri{0, 77, 154};
        const QList<int> cabecalhosTri{1, 26, 51, 78, 103, 128, 155, 180, 205};
        const QList<int> tiposTri{4, 5, 6, 7, 8, 9, 10, 11, 12};
        // Each block has 1 title and 3 × 24 header and revenue lines, 73 in all. Spacers after
        // blocks 1 and 2 bring the sum to 3 × 73 + 2 = 221. The IDs span 230 values because 9 of
        // them, one after each header, are skipped.
        QTest::newRow("trimestre: três blocos, 221 linhas de 0 a 229, sem 4º até 2020")
            << 2020 << Trimestral << 0 << 221 << titulosTri << cabecalhosTri << tiposTri << -1 << QList<int>{76, 153} << 229;
        // The month 5 given here must have no effect: in quarter mode all three blocks are built,
        // and the "4º" line stays out even though the year would allow it.
        QTest::newRow("trimestre: sem 4º também a partir de 2021")
            << 2021 << Trimestral << 5 << 221 << titulosTri << cabecalhosTri << tiposTri << -1 << QList<int>{76, 153} << 229;
        QTest::newRow("mês até 2020: maio dá só o bloco 2, IDs 77 a 153")
            << 2020 << Mensal << 5 << 74 << QList<int>{77} << QList<int>{78, 103, 128} << QList<int>{7, 8, 9} << -1
            << QList<int>{153} << 153;
        // The "4º" line takes ID 153, which is the spacer's ID up to 2020, and the spacer moves to
        // 154. That number is also block 3's title ID in quarter mode, but here only one block is
        // built, so no ID repeats.
        QTest::newRow("mês a partir de 2021: maio com 4º em 153 e espaçador em 154")
            << 2021 << Mensal << 5 << 75 << QList<int>{77} << QList<int>{78, 103, 128} << QList<int>{7, 8, 9} << 153
            << QList<int>{154} << 154;
        QTest::newRow("mês a partir de 2021: janeiro com 4º em 76 e espaçador em 77")
            << 2021 << Mensal << 1 << 75 << QList<int>{0} << QList<int>{1, 26, 51} << QList<int>{4, 5, 6} << 76
            << QList<int>{77} << 77;
        // A month keeps the IDs of its place in the quarter: (12 - 1) % 3 = 2 selects block 3,
        // starting at 154. Its "4º" line is 154 + 76 = 230, and the last block has no spacer, so
        // the count is 73 + 1 = 74.
        QTest::newRow("mês a partir de 2021: dezembro é o bloco 3, 4º em 230, sem espaçador")
            << 2022 << Mensal << 12 << 74 << QList<int>{154} << QList<int>{155, 180, 205} << QList<int>{10, 11, 12} << 230
            << QList<int>{} << 230;
        QTest::newRow("mês até 2020: março é o bloco 3, sem espaçador")
            << 2019 << Mensal << 3 << 73 << QList<int>{154} << QList<int>{155, 180, 205} << QList<int>{10, 11, 12} << -1
            << QList<int>{} << 229;
        QTest::newRow("mês até 2020: outubro é o bloco 1")
            << 2019 << Mensal << 10 << 74 << QList<int>{0} << QList<int>{1, 26, 51} << QList<int>{4, 5, 6} << -1
            << QList<int>{76} << 76;
        // With no month chosen, or with a mode that is neither quarter nor month, the decêndio
        // table stays empty. The revenue table is still filled with its 24 lines, which the test
        // body checks for every row.
        QTest::newRow("mês sem mês escolhido: nenhuma linha de decêndio")
            << 2021 << Mensal << 0 << 0 << QList<int>{} << QList<int>{} << QList<int>{} << -1 << QList<int>{} << -1;
        QTest::newRow("modo desconhecido: nenhuma linha de decêndio")
            << 2021 << 2 << 5 << 0 << QList<int>{} << QList<int>{} << QList<int>{} << -1 << QList<int>{} << -1;
    }

    void tabelaDecendios()
    {
        QFETCH(int, ano);
        QFETCH(int, modo);
        QFETCH(int, mesSelec);
        QFETCH(int, quantidade);
        QFETCH(QList<int>, titulos);
        QFETCH(QList<int>, cabecalhos);
        QFETCH(QList<int>, tiposReceita);
        QFETCH(int, total);
        QFETCH(QList<int>, espacadores);
        QFETCH(int, ultimoId);

        Tabela t;
        TabelaDecendios d;
        montaLinhas(t, d, ano, modo, mesSelec, mesesAbrJun());
        QCOMPARE(t.linhas.size(), size_t(24));
        QCOMPARE(int(d.linhas.size()), quantidade);
        // back() on an empty vector is undefined behaviour, so the empty table is mapped to -1
        // before the last line is read.
        QCOMPARE(d.linhas.empty() ? -1 : d.linhas.back().id, ultimoId);

        QList<int> achadosTitulos, achadosCabecalhos, achadosTipos, achadosEspacadores;
        int achadoTotal = -1;
        for (size_t i = 0; i < d.linhas.size(); ++i) {
            const LinhaDecendio &l = d.linhas[i];
            // IDs only have to rise from line to line. Gaps are allowed because the layout skips
            // numbers, and a repeated ID would fail.
            if (i > 0)
                QVERIFY(l.id > d.linhas[i - 1].id);
            QCOMPARE(l.totalArrec + l.transfObrig + l.deposito + l.diferenca, 0.0);
            // The order of these branches matters. Titles and spacers share kind 0 and code "0",
            // so the filter must pick out titles first. "4º" also ends in "º", so it must be
            // tested before the general header branch or it would be taken for a header.
            if (l.filtro == TITULO) {
                achadosTitulos << l.id;
                QCOMPARE(l.tipo, 0);
                QCOMPARE(l.codigo, QStringLiteral("0"));
                // Integer division by the block length gives the month's place: 0 / 77 = 0, 77 /
                // 77 = 1 and 154 / 77 = 2.
                QCOMPARE(l.descricao, mesesAbrJun()[size_t(l.id / 77)]);
            } else if (l.tipo == 0) {
                achadosEspacadores << l.id;
                QCOMPARE(l.codigo, QStringLiteral("0"));
                QCOMPARE(l.filtro, NDA);
                QVERIFY(l.descricao.isEmpty());
            } else if (l.codigo == QStringLiteral("4º")) {
                achadoTotal = l.id;
                // The kind is the block number counted from 1. ID 76 gives 1, 153 gives 2 and 230
                // gives 230 / 77 + 1 = 3, so the line still divides into its own block.
                QCOMPARE(l.tipo, l.id / 77 + 1);
                QCOMPARE(l.descricao, QStringLiteral("4º Decêndio Total (Dias 0 a 30)"));
                QVERIFY(l.filtro.isEmpty());
            } else if (l.codigo.endsWith(QStringLiteral("º"))) {
                achadosCabecalhos << l.id;
                QVERIFY(l.filtro.isEmpty());
                // The 23 revenue lines follow, IDs from header + 2, with the
                // revenue table's codes, captions and kinds.
                QVERIFY(i + 23 < d.linhas.size());
                // The kind is read from the first line after the header, then required of all 23.
                // Collected over the table, the kinds run on from 4, three per block, so block 2
                // has 7, 8 and 9.
                const int tipo = d.linhas[i + 1].tipo;
                achadosTipos << tipo;
                for (int k = 1; k <= 23; ++k) {
                    const LinhaDecendio &r = d.linhas[i + size_t(k)];
                    // Index 0 of linhasReceita() is the table's title, which the decêndio blocks
                    // do not repeat, so k starts at 1 and ends at the total, 23.
                    const LinhaReceita &esperada = linhasReceita()[size_t(k)];
                    // For header 78, k = 1 gives 80 and k = 23 gives 102, just below the next
                    // header at 103.
                    QCOMPARE(r.id, l.id + 1 + k);
                    QCOMPARE(r.tipo, tipo);
                    QCOMPARE(r.codigo, QString::fromUtf8(esperada.codigo));
                    QCOMPARE(r.descricao, QString::fromUtf8(esperada.descricao));
                    QCOMPARE(r.filtro, esperada.filtro);
                }
            }
        }
        // Comparing whole lists checks number and order together, so an extra header or a missing
        // spacer fails even when each line found was correct in itself.
        QCOMPARE(achadosTitulos, titulos);
        QCOMPARE(achadosCabecalhos, cabecalhos);
        QCOMPARE(achadosTipos, tiposReceita);
        QCOMPARE(achadoTotal, total);
        QCOMPARE(achadosEspacadores, espacadores);
    }

    void legendasDosCabecalhos()
    {
        Tabela t;
        TabelaDecendios d;
        // June has 30 days and is the third month of its quarter, so its lines are looked up under
        // 3 and the last caption must end at day 30.
        montaLinhas(t, d, 2021, Mensal, 6, mesesAbrJun());
        QCOMPARE(d.linha(3, QStringLiteral("1º"))->descricao, QStringLiteral("1º Decêndio (Dias 1 a 10)"));
        QCOMPARE(d.linha(3, QStringLiteral("2º"))->descricao, QStringLiteral("2º Decêndio (Dias 11 a 20)"));
        QCOMPARE(d.linha(3, QStringLiteral("3º"))->descricao, QStringLiteral("3º Decêndio (Dias 21 a 30)"));
    }

    // The "4º" line of the month mode takes the three headers' sums.
    void totalDoMesSomaOsTresDecendios()
    {
        Tabela t;
        TabelaDecendios d;
        montaLinhas(t, d, 2021, Mensal, 5, mesesAbrJun());
        // The amounts are binary fractions, so their sums and quarters are exact: 1000 + 250.5 +
        // 80.25 = 1330.75, and a quarter of that is 332.6875. The three differ from each other, so
        // a header left out or counted twice changes the total.
        const double arrec[3] = {1000.0, 250.5, 80.25};
        const double depositos[3] = {200.0, 60.0, 0.0};
        for (int dec = 0; dec < 3; ++dec) {
            // linha returns a pointer into the table, so the writes below change the line that
            // totalizaDecendios will read. May is the second month of its quarter, hence the 2.
            LinhaDecendio *h = d.linha(2, QStringLiteral("%1º").arg(dec + 1));
            QVERIFY(h);
            h->totalArrec = arrec[dec];
            h->transfObrig = arrec[dec] / 4;
            h->deposito = depositos[dec];
        }
        // This call has to come after the headers are filled: montaLinhas leaves every amount at
        // zero, the "4º" line's included.
        totalizaDecendios(d);
        const LinhaDecendio *total = d.linha(2, QStringLiteral("4º"));
        QVERIFY(total);
        QCOMPARE(total->totalArrec, 1330.75);
        QCOMPARE(total->transfObrig, 332.6875);
        QCOMPARE(total->deposito, 260.0);
    }
};

// The tests need no window, so a main without GUI support is enough. The moc include below is
// needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDecendial)
#include "test_decendial.moc"
