/*
 * Compares the line table built by montaLinhas, and the selections that feed its queried lines,
 * with literals. Most checks are Qt data-driven pairs: the slot ending in _data fills rows, and
 * the slot of the same name runs once per row and fetches the columns by name. A test that needs
 * the table builds a fresh one, so no state passes from one test to the next. Revenue selections
 * are looked up by code and expense selections by ID, because three codes stand on two lines each;
 * cada_linha_consultada_tem_sua_condicao walks the table to tie both lists to it.
 */
#include "statements/main_statement/Condicoes2019e2020.h"
#include "statements/main_statement/Linhas2019e2020.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <stdexcept>

using namespace ModeloLinhas;

// The line table of the main statement for 2019 and 2020 and the
// selections of its queried lines, as data: count and order, exact texts
// with their blanks, kinds, the codes that stand on two lines, and the
// deduction condition of the IPTU charges line.
class TestLinhas2019 : public QObject
{
    Q_OBJECT

    static Tabela tabela() { return Linhas2019e2020::montaLinhas(Currency::fromInt(25)); }

    // Returns a reference into the table passed in, so that table must outlive the result: callers
    // hold it in a local and never pass tabela() directly. The search goes by ID since a code can
    // be ambiguous; 91 and 94 both have code 25.
    static const LinhaModelo &porId(const Tabela &t, int id)
    {
        for (const LinhaModelo &l : t.linhas)
            if (l.id == id)
                return l;
        // A reference has no null to hand back, so an unknown ID has to leave by an exception.
        throw std::logic_error("no line of that ID");
    }

private slots:
    // Fixes the rule that the ID of a line is its position in the vector, so t.linhas[i] and
    // porId(t, i) reach the same line.
    void cento_e_tres_linhas_em_ordem_de_id()
    {
        const Tabela t = tabela();
        // The size comes first because a failed QCOMPARE leaves the slot, which keeps the loop
        // below from indexing past the end of a shorter table.
        QCOMPARE(int(t.linhas.size()), 103);
        for (int i = 0; i < 103; ++i)
            QCOMPARE(t.linhas[i].id, i);
        for (const LinhaModelo &l : t.linhas) {
            QCOMPARE(l.valor, 0.0);
            // The expected value is an optional that holds 0. An empty optional is not equal to
            // it, so a line built without a percentage fails here.
            QCOMPARE(l.percentual, std::optional<double>(0.0));
        }
    }

    // The four rows cover the whole table: 16 + 2 + 55 + 30 = 103. A line moved from one kind to
    // another therefore breaks two rows, and a new line breaks the row of its kind as well as the
    // size test.
    void quantidade_por_tipo_de_linha_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("quantidade");
        // Counted on the published layout: 16 titles and spacers, 2
        // conditional lines (12.1, 12.2), 55 queried lines, the rest sums.
        QTest::newRow("titulos e espacos") << NDA << 16;
        QTest::newRow("condicionais") << CONDICAO << 2;
        QTest::newRow("consultadas") << SQL << 55;
        QTest::newRow("somas") << SOMA << 30;
    }

    void quantidade_por_tipo_de_linha()
    {
        QFETCH(QString, filtro);
        QFETCH(int, quantidade);
        const Tabela t = tabela();
        const auto n = std::count_if(t.linhas.begin(), t.linhas.end(),
                                     [&](const LinhaModelo &l) { return l.filtro == filtro; });
        // The cast gives QCOMPARE the same type on both sides; count_if returns the iterator's
        // difference type, which need not be int.
        QCOMPARE(int(n), quantidade);
    }

    // Leading blanks carry the level and are part of the text: none before a first level line,
    // three before 1.1, six before 1.1.2. Accents, hyphens and double blanks count too, so any
    // edit to a sampled description has to be made here as well.
    void descricao_exata_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("descricao");
        // Qt converts a plain literal streamed into a QString column as UTF-8, so the accented
        // texts match only while the source is saved in that encoding.
        QTest::newRow("titulo sem recuo") << 0
                                          << "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)";
        QTest::newRow("segundo nivel com tres brancos")
            << 2 << "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU";
        QTest::newRow("terceiro nivel com seis brancos")
            << 4 << "      1.1.2 - Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU";
        QTest::newRow("espaco sem descricao") << 24 << "";
        QTest::newRow("sem hifen depois do codigo") << 76 << "   17.2 Pré-escola";
        QTest::newRow("dois brancos antes do parentese")
            << 87 << "23. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO  (17+18+19+20+21+22)";
        QTest::newRow("minimo de 60 por cento do FUNDEB")
            << 68 << "   16.1 - Mínimo de 60% do FUNDEB na Remuneração do Magistério ((13)/(11)x100%)";
        // The 25 after LIMITE comes from the argument that tabela() passes to montaLinhas;
        // percentual_minimo_na_descricao varies it.
        QTest::newRow("percentual com o minimo de 25")
            << 94
            << "25. PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((27)/(3)x100) - LIMITE 25%";
        QTest::newRow("ultima linha") << 102 << "31. TOTAL GERAL DAS DESPESAS COM MDE (23+30)";
    }

    void descricao_exata()
    {
        QFETCH(int, id);
        QFETCH(QString, descricao);
        const Tabela t = tabela();
        QCOMPARE(porId(t, id).descricao, descricao);
    }

    // The minimum is given in units of one ten-thousandth: 250000 / 10000 = 25, 255000 / 10000 =
    // 25,5 and 301250 / 10000 = 30,125. The text takes a comma as decimal mark and drops trailing
    // zeros, so neither 25,0000 nor 30,1250 may appear.
    void percentual_minimo_na_descricao_data()
    {
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("fim");
        QTest::newRow("inteiro sem decimais") << qint64(250000) << " - LIMITE 25%";
        QTest::newRow("decimal com virgula") << qint64(255000) << " - LIMITE 25,5%";
        QTest::newRow("so as casas significativas") << qint64(301250) << " - LIMITE 30,125%";
    }

    void percentual_minimo_na_descricao()
    {
        QFETCH(qint64, unidades);
        QFETCH(QString, fim);
        // fromUnits takes the already scaled integer, while fromInt in tabela() takes whole
        // percents; the fractions in these rows need the scaled form.
        const Tabela t = Linhas2019e2020::montaLinhas(Currency::fromUnits(unidades));
        // The end of the text is enough here, since descricao_exata pins the whole line for a
        // minimum of 25. On failure the full description is printed.
        QVERIFY2(porId(t, 94).descricao.endsWith(fim), qPrintable(porId(t, 94).descricao));
    }

    // In these rows tipo is the number before the first dot of codigo: 1.1.1 gives 1, 12.2 gives
    // 12. For 25, 26 and 27 both lines of a pair share tipo and codigo, and one is queried while
    // the other is a sum, so it takes filtro or the ID to tell them apart.
    void tipo_codigo_e_filtro_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("titulo") << 0 << 0 << "0" << NDA;
        QTest::newRow("receita de terceiro nivel") << 3 << 1 << "1.1.1" << SQL;
        QTest::newRow("grupo de receitas") << 12 << 2 << "2" << SOMA;
        QTest::newRow("acrescimo do FUNDEB") << 56 << 12 << "12.1" << CONDICAO;
        QTest::newRow("decrescimo do FUNDEB") << 57 << 12 << "12.2" << CONDICAO;
        QTest::newRow("primeira despesa") << 61 << 13 << "13.1" << SQL;
        QTest::newRow("25 consultada") << 91 << 25 << "25" << SQL;
        QTest::newRow("26 soma") << 92 << 26 << "26" << SOMA;
        QTest::newRow("27 soma") << 93 << 27 << "27" << SOMA;
        QTest::newRow("25 percentual") << 94 << 25 << "25" << SOMA;
        QTest::newRow("26 consultada") << 97 << 26 << "26" << SQL;
        QTest::newRow("27 consultada") << 98 << 27 << "27" << SQL;
        QTest::newRow("total geral") << 102 << 31 << "31" << SOMA;
    }

    void tipo_codigo_e_filtro()
    {
        QFETCH(int, id);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, filtro);
        const Tabela t = tabela();
        const LinhaModelo &l = porId(t, id);
        QCOMPARE(l.tipo, tipo);
        QCOMPARE(l.codigo, codigo);
        QCOMPARE(l.filtro, filtro);
    }

    // 25, 26 and 27 stand on two lines each, every other code but the
    // titles' "0" on one; the constants name the right lines.
    void codigos_repetidos()
    {
        const Tabela t = tabela();
        // IDs are appended in table order, so each list comes out ascending and can be compared
        // with a literal. The titles are left out because they share the code 0.
        QMap<QString, QList<int>> ids;
        for (const LinhaModelo &l : t.linhas)
            if (l.codigo != QLatin1String("0"))
                ids[l.codigo].append(l.id);
        // Keeping just the codes with two or more lines makes the comparison work both ways: a
        // fourth repeated code fails as surely as a missing pair.
        QMap<QString, QList<int>> repetidos;
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            if (it.value().size() > 1)
                repetidos.insert(it.key(), it.value());
        const QMap<QString, QList<int>> esperados{
            {QStringLiteral("25"), {91, 94}}, {QStringLiteral("26"), {92, 97}}, {QStringLiteral("27"), {93, 98}}};
        QCOMPARE(repetidos, esperados);
        // A constant pointing at the wrong line of a pair would still find the right code, so the
        // IDs themselves are compared: 91 is the queried 25 and 94 the percentage with the same
        // code.
        QCOMPARE(Linhas2019e2020::idDespesaComplementacao, 91);
        QCOMPARE(Linhas2019e2020::idTotalDeducoes, 92);
        QCOMPARE(Linhas2019e2020::idTotalDespesasLimite, 93);
        QCOMPARE(Linhas2019e2020::idPercentualMDE, 94);
        QCOMPARE(Linhas2019e2020::idDespesaAplicacao, 97);
        QCOMPARE(Linhas2019e2020::idDespesaSalarioEducacao, 98);
    }

    // Every queried line has its selection, of its kind, under its own ID
    // and code, and no selection names a line that is not queried.
    void cada_linha_consultada_tem_sua_condicao()
    {
        const Tabela t = tabela();
        QSet<int> receitas, despesas;
        for (const LinhaModelo &l : t.linhas) {
            if (l.filtro != SQL)
                continue;
            // TIPO 12 is the border between revenue and expense. Each entry is found by one key
            // and checked by the other: revenue by code and then its ID, expense by ID and then
            // its code, as a code such as 25 would not single out an expense line.
            if (l.tipo <= 12) {
                const Condicoes2019e2020::CondicaoReceita *c = Condicoes2019e2020::receita(l.codigo);
                QVERIFY2(c, qPrintable(l.codigo));
                QCOMPARE(c->id, l.id);
                receitas.insert(l.id);
            } else {
                const Condicoes2019e2020::CondicaoDespesa *c = Condicoes2019e2020::despesa(l.id);
                QVERIFY2(c, qPrintable(l.codigo));
                QCOMPARE(c->codigo, l.codigo);
                despesas.insert(l.id);
            }
        }
        // 36 + 19 = 55, the number of queried lines. The sets count the lines that found an entry,
        // and the two list sizes must equal them, so a spare selection that no line uses shows up
        // as a larger list.
        QCOMPARE(receitas.size(), 36);
        QCOMPARE(despesas.size(), 19);
        QCOMPARE(int(Condicoes2019e2020::receitas().size()), 36);
        QCOMPARE(int(Condicoes2019e2020::despesas().size()), 19);
        QVERIFY(!Condicoes2019e2020::despesa(94));
    }

    void condicao_exata_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("deducao");
        QTest::addColumn<bool>("integral");
        // Of the codes that begin with 9, this clause leaves out those beginning with 999, 95 and
        // 97: 9112 passes, 9512 does not. Row 10.3 below goes without it and asks for 95 and 97
        // instead.
        const QString geral = QStringLiteral(" AND Z.CODRE_REF LIKE '9%' AND Z.CODRE_REF NOT LIKE '999%' AND "
                                             "Z.CODRE_REF NOT LIKE '95%' AND Z.CODRE_REF NOT LIKE '97%' ");
        // The pair of masks keeps 1118.01.1.2 and drops 1118.01.1.1. The deduction repeats the
        // revenue condition with alias Y in place of A. The blank at its end is missing in this
        // row and present in the others, and it counts in the comparison.
        QTest::newRow("multas do IPTU deduzidas pelo cartao deduzido")
            << "1.1.2" << " AND A.CODRE LIKE '1118.01.1.%' AND A.CODRE NOT LIKE '1118.01.1.1%' "
            << geral + " AND Y.CODRE LIKE '1118.01.1.%' AND Y.CODRE NOT LIKE '1118.01.1.1%'" << false;
        QTest::newRow("deducao geral com a condicao da receita no cartao deduzido")
            << "4" << " AND A.CODRE LIKE '1321%' AND A.FONTE_STN LIKE '1.150%' "
            << geral + " AND Y.CODRE LIKE '1321%' AND Y.FONTE_STN LIKE '1.150%' " << true;
        QTest::newRow("retencao do FUNDEB sem a clausula geral")
            << "10.3" << " AND A.CODRE LIKE '-1' "
            << " AND (Z.CODRE_REF LIKE '95%' OR Z.CODRE_REF LIKE '97%') and (Y.CODRE LIKE '1718.06.1.1%') " << false;
        QTest::newRow("receita de impostos na parte do minimo")
            << "2.2" << " AND A.CODRE LIKE '1728.01.1.1%' " << geral + " AND Y.CODRE LIKE '1728.01.1.1%' " << false;
    }

    void condicao_exata()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, receita);
        QFETCH(QString, deducao);
        QFETCH(bool, integral);
        const Condicoes2019e2020::CondicaoReceita *c = Condicoes2019e2020::receita(codigo);
        // Ends the slot when the code has no selection, before the pointer is read below.
        QVERIFY(c);
        QCOMPARE(c->receita, receita);
        QCOMPARE(c->deducao, deducao);
        QCOMPARE(c->vinculadaIntegral, integral);
    }

    // RECORC_DEDUCOES has CODRE_REF and no CODRE: no deduction condition
    // tests Z.CODRE, and none keeps the revenue card's alias.
    void deducoes_so_nas_colunas_que_existem()
    {
        // The lookahead lets Z.CODRE_REF pass: there CODRE is followed by _REF and the match is
        // refused, while a condition such as Z.CODRE LIKE would be caught.
        static const QRegularExpression zCodre(QStringLiteral("\\bZ\\.CODRE(?!_REF)"));
        // The word boundary asks for A as a whole alias, so a longer alias that merely ends in A
        // does not match.
        static const QRegularExpression aliasA(QStringLiteral("\\bA\\."));
        for (const Condicoes2019e2020::CondicaoReceita &c : Condicoes2019e2020::receitas()) {
            QVERIFY2(!zCodre.match(c.deducao).hasMatch(), qPrintable(c.codigo));
            QVERIFY2(!aliasA.match(c.deducao).hasMatch(), qPrintable(c.codigo));
        }
    }

    // The whole value is the share for 4, 5.1 to 5.6, 6.1, 6.2, 7 and 8 only.
    void vinculadas_integralmente()
    {
        QStringList codigos;
        for (const Condicoes2019e2020::CondicaoReceita &c : Condicoes2019e2020::receitas())
            if (c.vinculadaIntegral)
                codigos.append(c.codigo);
        // The list is compared in order, so it also pins the order of these entries in receitas().
        // The outer parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(codigos, (QStringList{"4", "5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "6.1", "6.2", "7", "8"}));
    }

    void despesa_pelo_id()
    {
        // 91, 97 and 98 are the queried lines among the pairs that share codes 25, 26 and 27, so
        // these rows show that the ID picks the right condition.
        QCOMPARE(Condicoes2019e2020::despesa(91)->despesa,
                 QStringLiteral(" (A.FONTE_STN LIKE '1.114%' OR A.FONTE_STN LIKE '1.115%' OR A.FONTE_STN LIKE '1.117%') "));
        QCOMPARE(Condicoes2019e2020::despesa(97)->despesa, QStringLiteral(" A.FONTE_STN LIKE '1.150%' "));
        QCOMPARE(Condicoes2019e2020::despesa(98)->despesa, QStringLiteral(" A.FONTE_STN LIKE '1.120%' "));
        // In LIKE the underscore stands for one character, so _.001% takes both 1.001 and 2.001.
        // COALESCE makes a null TIPO_MSC count as N.
        QCOMPARE(Condicoes2019e2020::despesa(83)->despesa,
                 QStringLiteral(" A.CFPRO LIKE '12.362%' and a.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC, 'N') = 'N' "));
    }
};

// Supplies main() with a QCoreApplication and no GUI. The moc file is included after it because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestLinhas2019)
#include "test_linhas2019.moc"
