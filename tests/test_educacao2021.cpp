/*
 * Checks the statement's calculation in layers, from the SQL text of single lines up to whole
 * exercises on a Firebird database. The early tests need no connection: they compare rendered
 * conditions, code lists, value rules, sums and report texts with literals. The later ones open an
 * exercise through abre, wrap its connection in a Consulta and pass that to calculaLinhas2021 with
 * a fresh table from montaLinhas, a code set, a stage and a reading form. Era runs through nearly
 * everything, since it selects the table, the codes and the report limits, and those must belong
 * together. Because the calculation reaches the data only through the Consulta function, tests can
 * also count the queries or make them fail.
 */
#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbStatement.h"
#include "statements/main_statement/Codigos2021.h"
#include "statements/main_statement/Codigos2022.h"
#include "statements/main_statement/Codigos2023.h"
#include "statements/main_statement/CondicoesCodigos.h"
#include "statements/main_statement/ConsultaCombinada.h"
#include "statements/main_statement/Educacao2021.h"
#include "statements/main_statement/Relatorio2021.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ModeloLinhas;
using Educacao2021::Era;

// Makes Era usable as a QTest column and in QFETCH. It has to stand outside any namespace and
// before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Educacao2021::Era)

// The main statement from 2021 without its window: the condition renderer
// on a sample of each era's lines against the SQL written out by hand, the
// code tables against the queried lines of their table, the value rules,
// the sums and the FUNDEB result, the report's styling; then the
// evaluation on the known-answer exercises (testdata/main-statement-2021,
// -2022, -2022-rs, -2023): every figure worked out by hand in the fixture scripts, and the
// one-pass reading compared with the per-line queries line by line.
class TestEducacao2021 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // rs matters for 2022, where it selects the revenue codes of 2021 in place of those of 2022;
    // the expense codes don't change.
    static Educacao2021::Codigos codigos(Era era, bool rs = false) { return {era, rs}; }

    // The period bound as the statement binds it.
    static Educacao2021::Consulta consulta(FbConnection &c, const QDate &de, const QDate &ate)
    {
        // The connection is captured by reference and the dates by value, so the Tdm that owns the
        // connection must outlive the returned function.
        return [&c, de, ate](const QString &sql) {
            FbParams p;
            p[QStringLiteral("DE")] = de;
            p[QStringLiteral("ATE")] = ate;
            return c.select(sql, p).rows;
        };
    }

    // Rounds to two decimals with a point whatever the locale, which lets the expected figures be
    // plain strings: 45.4545... is compared as 45.45.
    static QString centavos(double v) { return QString::number(v, 'f', 2); }

    // The known-answer exercise of that folder (copied once), opened by the
    // module's connection.
    std::unique_ptr<Tdm> abre(const QString &exercicio)
    {
        const QString pasta = m_dir.path() + QLatin1Char('/') + exercicio;
        // Rows of the same exercise share one copied folder; only the first call copies it, and
        // later calls open what is there.
        if (!QFileInfo::exists(pasta))
            TestDatabase::copyExercise(exercicio, pasta);
        // The variable has to name the folder before Tdm is constructed, so the new connection
        // belongs to this exercise and not to the previous one.
        qputenv("KORV_INI_DIR", pasta.toUtf8());
        return std::make_unique<Tdm>();
    }

    // Apos2022 covers 2023 and later; its exercise has data for 2023, so that year stands for the
    // era.
    static int anoDaEra(Era era) { return era == Era::Em2021 ? 2021 : era == Era::Em2022 ? 2022 : 2023; }

private slots:
    // A failure in initTestCase makes Qt Test skip the remaining tests, which could not copy their
    // exercises without the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs after the last test. The tests hold their Tdm in a local unique_ptr, so the connections
    // are already closed when the client is shut down.
    void cleanupTestCase() { FbClient::shutdown(); }

    // ----------------------------------------------------------- renderer

    void condicaoReceita_data()
    {
        // In these conditions A is the card of the revenue, Y the card an entry is deducted from
        // and Z the deduction's own card. The expected texts are written out in full because
        // blanks, brackets and the order of masks are compared too.
        QTest::addColumn<Era>("era");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("deducao");
        // Ordinary deductions are the codes starting with 9 except the retentions, 95 and 97,
        // which ret below selects. No code can satisfy both, so a deduction isn't counted as
        // ordinary and as retention at once.
        const QString ord = QStringLiteral("(Z.CODRE LIKE '9%' AND Z.CODRE NOT LIKE '95%' AND Z.CODRE NOT LIKE '97%')");
        // As above, but also without the codes starting with 999; which of the two a line uses is
        // set per line, not only per era, as 1.3 and 1.4 of 2021 show.
        const QString ord999 = QStringLiteral(
            "(Z.CODRE LIKE '9%' AND Z.CODRE NOT LIKE '95%' AND Z.CODRE NOT LIKE '97%' AND Z.CODRE NOT LIKE '999%')");
        const QString ret = QStringLiteral("(Z.CODRE LIKE '95%' OR Z.CODRE LIKE '97%')");
        // the agreements of 2022 (line 27; 2023: 28) on the card of alias %1
        const QString convenios = QStringLiteral(
            "(%1.CODRE LIKE '1717.51%' OR %1.CODRE LIKE '1724.51%' OR %1.CODRE LIKE '1732.51%' OR %1.CODRE LIKE '2414.51%' "
            "OR %1.CODRE LIKE '2422.51%' OR %1.CODRE LIKE '2432.51%' OR %1.CODRE LIKE '1321%') "
            "AND SUBSTRING(%1.FONTE_STN FROM 3 FOR 3) IN ('570', '571', '572')");
        // A single mask is written without brackets. The deduction side repeats the line's mask on
        // Y, so a deduction counts for the line of the card it reduces, whatever its own code
        // under 9 is.
        QTest::newRow("2021 1.1 uma máscara, deduções ordinárias no cartão deduzido")
            << Era::Em2021 << "1.1" << "A.CODRE LIKE '1118.01.1%'" << ord + " AND Y.CODRE LIKE '1118.01.1%'";
        // AND binds tighter than OR in SQL. Without the brackets the second mask would stand alone
        // and escape the conditions joined before it.
        QTest::newRow("2021 1.3 duas máscaras entre parênteses")
            << Era::Em2021 << "1.3" << "(A.CODRE LIKE '1118.02.3%' OR A.CODRE LIKE '1118.02.4%')"
            << ord + " AND (Y.CODRE LIKE '1118.02.3%' OR Y.CODRE LIKE '1118.02.4%')";
        QTest::newRow("2021 1.4 sem as deduções 999")
            << Era::Em2021 << "1.4" << "A.CODRE LIKE '1113.03.%'" << ord999 + " AND Y.CODRE LIKE '1113.03.%'";
        // The mask has no wildcard, so it matches only a code that is literally -1. The line keeps
        // its place in the table and its queries stay valid SQL.
        QTest::newRow("2021 2.7 -1 não seleciona nada")
            << Era::Em2021 << "2.7" << "A.CODRE LIKE '-1'" << ord999 + " AND Y.CODRE LIKE '-1'";
        // The revenue side selects nothing, so the figure of 4.1 comes from the retentions alone;
        // valorReceita returns the deductions themselves when there is no gross amount.
        QTest::newRow("2021 4.1 retenção pelo código do cartão deduzido")
            << Era::Em2021 << "4.1" << "A.CODRE LIKE '-1'" << ret + " AND Y.CODRE LIKE '1718.01.2.1%'";
        // The codes form one group and the sources another, joined by AND: a card needs a fitting
        // code and a fitting source. The source is tested on Y as well, not on the deduction's own
        // card Z.
        QTest::newRow("2021 5.1.2 código e fontes valem juntos")
            << Era::Em2021 << "5.1.2"
            << "A.CODRE LIKE '1321%' AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.113%' OR A.FONTE_STN LIKE '1.116%' "
               "OR A.FONTE_STN LIKE '1.151%')"
            << ord + " AND Y.CODRE LIKE '1321%' AND (Y.FONTE_STN LIKE '1.112%' OR Y.FONTE_STN LIKE '1.113%' "
                     "OR Y.FONTE_STN LIKE '1.116%' OR Y.FONTE_STN LIKE '1.151%')";
        // The exception is bracketed with the first mask and must stay there. Placed after the
        // whole OR group it would also apply to the other masks, and placed without its own
        // brackets it would be harder to tell apart from them.
        QTest::newRow("2021 26.5 exceção só na primeira máscara")
            << Era::Em2021 << "26.5"
            << "((A.CODRE LIKE '1718.05.%' AND A.CODRE NOT LIKE '1718.05.1.1%') OR A.CODRE LIKE '1718.05.2.1%' "
               "OR A.CODRE LIKE '1718.05.3.1%' OR A.CODRE LIKE '1718.05.4.1%' OR A.CODRE LIKE '2418.05.%' "
               "OR A.CODRE LIKE '1321%') AND A.FONTE_STN LIKE '1.124%'"
            << ord + " AND ((Y.CODRE LIKE '1718.05.%' AND Y.CODRE NOT LIKE '1718.05.1.1%') OR Y.CODRE LIKE '1718.05.2.1%' "
                     "OR Y.CODRE LIKE '1718.05.3.1%' OR Y.CODRE LIKE '1718.05.4.1%' OR Y.CODRE LIKE '2418.05.%' "
                     "OR Y.CODRE LIKE '1321%') AND Y.FONTE_STN LIKE '1.124%'";
        // The underscore matches exactly one character, so the source counts with any digit before
        // the point. The deduction has no condition on Z here, so entries count whatever their own
        // code.
        QTest::newRow("2021 28 royalties pela fonte d.140, só a fonte do deduzido")
            << Era::Em2021 << "28" << "A.FONTE_STN LIKE '_.140%'" << "Y.FONTE_STN LIKE '_.140%'";
        QTest::newRow("2021 30 só a fonte do deduzido")
            << Era::Em2021 << "30" << "(A.FONTE_STN LIKE '1.190%' OR A.FONTE_STN LIKE '1.150%')"
            << "(Y.FONTE_STN LIKE '1.190%' OR Y.FONTE_STN LIKE '1.150%')";
        // The two sides aren't copies of each other in this line: the revenue source ends in %,
        // the deduction's doesn't. A source with more characters after 541 therefore counts as
        // revenue but its deductions aren't selected.
        QTest::newRow("2022 5.2.1 condição própria do deduzido, fonte sem %")
            << Era::Em2022 << "5.2.1" << "A.CODRE LIKE '1715.51%' AND A.FONTE_STN LIKE '_.541%'"
            << ord999 + " AND Y.CODRE LIKE '1715.51%' AND Y.FONTE_STN LIKE '_.541'";
        QTest::newRow("2022 5.3.1 máscara sem % como escrita")
            << Era::Em2022 << "5.3.1" << "A.CODRE LIKE '1715.50%' AND A.FONTE_STN LIKE '_.542'"
            << ord999 + " AND Y.CODRE LIKE '1715.50%' AND Y.FONTE_STN LIKE '_.542'";
        // The four exceptions narrow only the 1714 mask; 2412 and 1321 stay outside the inner
        // brackets and are taken whole.
        QTest::newRow("2022 26.5 quatro exceções na primeira máscara")
            << Era::Em2022 << "26.5"
            << "((A.CODRE LIKE '1714%' AND A.CODRE NOT LIKE '1714.50%' AND A.CODRE NOT LIKE '1714.51%' "
               "AND A.CODRE NOT LIKE '1714.52%' AND A.CODRE NOT LIKE '1714.53%') OR A.CODRE LIKE '2412%' "
               "OR A.CODRE LIKE '1321%') AND A.FONTE_STN LIKE '_.569'"
            << ord999 + " AND ((Y.CODRE LIKE '1714%' AND Y.CODRE NOT LIKE '1714.50%' AND Y.CODRE NOT LIKE '1714.51%' "
                        "AND Y.CODRE NOT LIKE '1714.52%' AND Y.CODRE NOT LIKE '1714.53%') OR Y.CODRE LIKE '2412%' "
                        "OR Y.CODRE LIKE '1321%') AND Y.FONTE_STN LIKE '_.569'";
        // Counting from 1, the three characters from position 3 of 1.570 are 570, so the leading
        // digit doesn't matter. arg replaces each %1 in the template; the other percent signs are
        // followed by a quote, not a digit, and stay as wildcards.
        QTest::newRow("2022 27 caracteres 3 a 5 da fonte")
            << Era::Em2022 << "27"
            << convenios.arg(QLatin1Char('A'))
            << ord999 + " AND " + convenios.arg(QLatin1Char('Y'));
        QTest::newRow("2022 4.5 retenção do IPVA")
            << Era::Em2022 << "4.5" << "A.CODRE LIKE '-1'" << ret + " AND Y.CODRE LIKE '1721.51%'";
        // Here code and source are alternatives: either is enough. The one OR group is bracketed,
        // and on the deduction side it is joined to the 9-code condition as a whole.
        QTest::newRow("2023 31 código ou fonte numa só condição")
            << Era::Apos2022 << "31" << "(A.CODRE LIKE '1729.52%' OR A.FONTE_STN LIKE '_.576' OR A.FONTE_STN LIKE '_.599')"
            << ord999 + " AND (Y.CODRE LIKE '1729.52%' OR Y.FONTE_STN LIKE '_.576' OR Y.FONTE_STN LIKE '_.599')";
        // Inserted lines shift the numbering from 2022 to 2023, so the same conditions are looked
        // up under 28 instead of 27.
        QTest::newRow("2023 28 as condições de 2022 27")
            << Era::Apos2022 << "28"
            << convenios.arg(QLatin1Char('A'))
            << ord999 + " AND " + convenios.arg(QLatin1Char('Y'));
        // The masks of the yields are narrower than the plain 1321% used for 2021 and 2022: five
        // codes, one of them, 1329.99, outside 1321 altogether.
        QTest::newRow("2023 5.2.2 rendimentos de 2023 no deduzido")
            << Era::Apos2022 << "5.2.2"
            << "(A.CODRE LIKE '1321.01%' OR A.CODRE LIKE '1321.02%' OR A.CODRE LIKE '1321.03%' OR A.CODRE LIKE '1321.05%' "
               "OR A.CODRE LIKE '1329.99%') AND A.FONTE_STN LIKE '_.541%'"
            << ord999 + " AND (Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' "
                        "OR Y.CODRE LIKE '1321.05%' OR Y.CODRE LIKE '1329.99%') AND Y.FONTE_STN LIKE '_.541'";
        QTest::newRow("2023 5.3.1 como 2022") << Era::Apos2022 << "5.3.1" << "A.CODRE LIKE '1715.50%' AND A.FONTE_STN LIKE '_.542'"
                                              << ord999 + " AND Y.CODRE LIKE '1715.50%' AND Y.FONTE_STN LIKE '_.542'";
    }

    void condicaoReceita()
    {
        QFETCH(Era, era);
        QFETCH(QString, codigo);
        QFETCH(QString, receita);
        QFETCH(QString, deducao);
        // receita returns null for a code the era doesn't have, hence the check before the entry
        // is used. The Codigos object is a temporary, so the entry must live in the code tables
        // and not inside that object.
        const CondicoesCodigos::CodigoReceita *c = codigos(era).receita(codigo);
        QVERIFY(c);
        QCOMPARE(CondicoesCodigos::condicaoReceita(*c, QStringLiteral("A")), receita);
        // condicaoDeducao takes no alias, as its text is always about the fixed pair Y and Z;
        // condicaoReceita can be rendered for any card alias.
        QCOMPARE(CondicoesCodigos::condicaoDeducao(*c), deducao);
    }

    void condicaoDespesa_data()
    {
        QTest::addColumn<Era>("era");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("despesa");
        // These four subfunctions recur in the lines for the CR level, which add the TIPO_KORV
        // condition, because 12.367, 12.368 and 12.122 also appear under the EF level.
        const QString infantil = QStringLiteral(
            "(A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')");
        const QString fundeb6 = QStringLiteral("(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.366%' "
                                               "OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%')");
        // Sources with and without a wildcard are mixed in one list: 1.112% takes any ending,
        // while 1.116.0060 matches that full source only.
        QTest::newRow("2021 7.1.1 nível e fontes sem % exatas")
            << Era::Em2021 << "7.1.1"
            << infantil + " AND A.TIPO_KORV = 'CR' AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE '1.114%' "
                          "OR A.FONTE_STN LIKE '1.116.0060' OR A.FONTE_STN LIKE '1.117.0060')";
        // 12.361 and 12.366 count at any level. The subfunctions shared between levels, 12.367,
        // 12.368 and 12.122, count only with EF, so the level test is bracketed with them and not
        // applied to the first two.
        QTest::newRow("2021 7.2 subfunções com o nível EF")
            << Era::Em2021 << "7.2"
            << "(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%' OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' "
               "OR A.CFPRO LIKE '12.122%') AND A.TIPO_KORV = 'EF')) AND (A.FONTE_STN LIKE '1.112%' OR A.FONTE_STN LIKE "
               "'1.114%' OR A.FONTE_STN LIKE '1.116.0060' OR A.FONTE_STN LIKE '1.117.0060' OR A.FONTE_STN LIKE '1.118%' "
               "OR A.FONTE_STN LIKE '1.129.0060')";
        QTest::newRow("2021 15 despesa de capital por CATEC_STN")
            << Era::Em2021 << "15"
            << fundeb6 + " AND (A.FONTE_STN LIKE '1.118%' OR A.FONTE_STN LIKE '1.119%' OR A.FONTE_STN LIKE '1.129%') "
                         "AND A.CATEC_STN LIKE '4%'";
        // Source 111 counts unconditionally, 001 only with TIPO_MSC ED. A null TIPO_MSC is read as
        // N and so leaves the 001 expense out.
        QTest::newRow("2021 19.1 fonte 001 só com TIPO_MSC ED")
            << Era::Em2021 << "19.1"
            << infantil + " AND A.TIPO_KORV = 'CR' AND (A.FONTE_STN LIKE '_.111%' OR (A.FONTE_STN LIKE '_.001%' "
                          "AND COALESCE(A.TIPO_MSC, 'N') = 'ED'))";
        // No source condition is rendered at all, not even an empty pair of brackets, when a line
        // accepts any source.
        QTest::newRow("2021 34 qualquer fonte")
            << Era::Em2021 << "34"
            << "(A.CFPRO LIKE '12.362%' OR ((A.CFPRO LIKE '12.122%' OR A.CFPRO LIKE '12.306%') AND A.TIPO_KORV = 'EM'))";
        QTest::newRow("2022 7.1.1 fontes do FUNDEB com COMPFR_STN 1070")
            << Era::Em2022 << "7.1.1"
            << infantil + " AND A.TIPO_KORV = 'CR' AND ((A.FONTE_STN LIKE '_.540' OR A.FONTE_STN LIKE '_.541' "
                          "OR A.FONTE_STN LIKE '_.542') AND A.COMPFR_STN = '1070')";
        QTest::newRow("2022 8.2 o resto do FUNDEB, COMPFR_STN 0")
            << Era::Em2022 << "8.2"
            << "(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%' OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' "
               "OR A.CFPRO LIKE '12.122%') AND A.TIPO_KORV = 'EF')) AND ((A.FONTE_STN LIKE '_.540' OR A.FONTE_STN LIKE "
               "'_.541' OR A.FONTE_STN LIKE '_.542') AND A.COMPFR_STN = '0')";
        // One level is rendered as an equality, several as an IN list.
        QTest::newRow("2022 14 dois níveis") << Era::Em2022 << "14"
                                             << fundeb6 + " AND A.TIPO_KORV IN ('CR', 'PE') AND A.FONTE_STN LIKE '_.542'";
        QTest::newRow("2022 15 despesa de capital por CATEGORIA")
            << Era::Em2022 << "15" << fundeb6 + " AND A.FONTE_STN LIKE '_.542' AND A.CATEGORIA = '4'";
        QTest::newRow("2022 19.1 recursos próprios 1001")
            << Era::Em2022 << "19.1" << infantil + " AND A.TIPO_KORV = 'CR' AND (A.FONTE_STN LIKE '_.500' AND A.COMPFR_STN = '1001')";
        // A null COMPFR_STN becomes the text -1 and doesn't equal 0, so such expense isn't
        // selected through source 500. The replacement has to be quoted because the column is
        // compared as text.
        QTest::newRow("2022 32.1 COALESCE do COMPFR_STN como texto")
            << Era::Em2022 << "32.1"
            << "(A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%' "
               "OR A.CFPRO LIKE '12.306%') AND A.TIPO_KORV = 'CR' AND (A.FONTE_STN LIKE '_.550' OR A.FONTE_STN LIKE "
               "'_.551' OR A.FONTE_STN LIKE '_.552' OR A.FONTE_STN LIKE '_.553' OR A.FONTE_STN LIKE '_.569' OR "
               "A.FONTE_STN LIKE '_.570' OR A.FONTE_STN LIKE '_.571' OR A.FONTE_STN LIKE '_.572' OR A.FONTE_STN LIKE "
               "'_.574' OR A.FONTE_STN LIKE '_.573' OR A.FONTE_STN LIKE '_.599' OR (A.FONTE_STN LIKE '_.500' AND "
               "COALESCE(A.COMPFR_STN, '-1') = '0'))";
        QTest::newRow("2023 14 o VAAR") << Era::Apos2022 << "14" << fundeb6 + " AND A.FONTE_STN LIKE '_.543'";
        QTest::newRow("2023 15 como 2022 14")
            << Era::Apos2022 << "15" << fundeb6 + " AND A.TIPO_KORV IN ('CR', 'PE') AND A.FONTE_STN LIKE '_.542'";
        QTest::newRow("2023 21 como 2022 20")
            << Era::Apos2022 << "21"
            << "(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%' OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' "
               "OR A.CFPRO LIKE '12.122%') AND A.TIPO_KORV = 'EF')) AND (A.FONTE_STN LIKE '_.500' AND A.COMPFR_STN = '1001')";
    }

    void condicaoDespesa()
    {
        QFETCH(Era, era);
        QFETCH(QString, codigo);
        QFETCH(QString, despesa);
        // The same lookup rule as for revenue: null means that the era has no such expense line,
        // and the entry must outlive the temporary Codigos.
        const CondicoesCodigos::CodigoDespesa *c = codigos(era).despesa(codigo);
        QVERIFY(c);
        QCOMPARE(CondicoesCodigos::condicaoDespesa(*c), despesa);
    }

    // The whole text of one line's queries.
    void sqlLinha()
    {
        const CondicoesCodigos::CodigoReceita *r = Codigos2021::receita(QStringLiteral("1.2"));
        // One query returns both sides of a line: R rows with the revenue of the period and D rows
        // with the deductions, already negated, read from RECEIT through FICHADEDUZ. The line's
        // condition appears twice, once for A and once for Y, and both parts use the bounds :DE
        // and :ATE.
        QCOMPARE(Educacao2021::sqlReceita(*r),
                 QStringLiteral("WITH RECURSIVE RECEITA AS (SELECT 'R' TP, A.FICHA, A.CODRE, SUM(RN.MES) VALOR "
                                "FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS A ON A.FICHA = RN.FICHA "
                                "WHERE A.CODRE IS NOT NULL AND A.CODRE LIKE '1118.01.4.%' GROUP BY A.FICHA, A.CODRE "
                                "UNION ALL SELECT 'D' TP, Y.FICHA, Z.CODRE, SUM(R.VAREC) * -1 FROM RECEIT R "
                                "INNER JOIN RECDIS Y ON Y.FICHA = R.FICHADEDUZ INNER JOIN RECDIS Z ON Z.FICHA = R.FICHA "
                                "WHERE Y.CODRE IS NOT NULL AND R.DTLAN BETWEEN :DE AND :ATE AND (Z.CODRE LIKE '9%' AND "
                                "Z.CODRE NOT LIKE '95%' AND Z.CODRE NOT LIKE '97%') AND Y.CODRE LIKE '1118.01.4.%' "
                                "GROUP BY Y.FICHA, Z.CODRE) SELECT TP, FICHA, COALESCE(sum(VALOR),0) as VALOR FROM RECEITA "
                                "GROUP BY 1,2"));
        const CondicoesCodigos::CodigoDespesa *d = codigos(Era::Em2022).despesa(QStringLiteral("13"));
        // The stage only changes the month column that is summed: 0 reads EMPMES, 1 LIQMES and 2
        // PAGOMES. The filter is the same for the three, and a null month counts as 0.
        QCOMPARE(Educacao2021::sqlDespesa(*d, Educacao2021::campoMes(2)),
                 QStringLiteral("SELECT A.FICHA, SUM(COALESCE(DN.PAGOMES, 0)) VALOR FROM DESPESA_NIVEL(:DE, :ATE) DN "
                                "INNER JOIN DESDIS A ON A.FICHA = DN.FICHA WHERE A.FICHA IS NOT NULL AND (A.CFPRO LIKE "
                                "'12.361%' OR A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.366%' OR A.CFPRO LIKE '12.367%' "
                                "OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%') AND A.FONTE_STN LIKE '_.542' "
                                "GROUP BY A.FICHA"));
        QCOMPARE(Educacao2021::campoMes(0), QStringLiteral("SUM(COALESCE(DN.EMPMES, 0))"));
        QCOMPARE(Educacao2021::campoMes(1), QStringLiteral("SUM(COALESCE(DN.LIQMES, 0))"));
        // the expense of lines 13 (ID 56) and 34 (ID 97) in one reading
        const std::vector<ConsultaCombinada::Linha> linhas{
            {56, QStringLiteral(" AND ") + CondicoesCodigos::condicaoDespesa(*d)},
            {97, QStringLiteral(" AND ") + CondicoesCodigos::condicaoDespesa(*codigos(Era::Em2022).despesa(QStringLiteral("34")))}};
        // In the one-pass form each line becomes a column named L plus its table ID, so 56 gives
        // L56, and the row is scanned once for all of them. A line's condition starts with AND and
        // follows 1 = 1, which explains the two blanks. An expense may satisfy several lines and
        // then counts in each.
        QCOMPARE(ConsultaCombinada::sqlCombinada(Educacao2021::formaDespesa(1), linhas),
                 QStringLiteral("SELECT COALESCE(SUM(CASE WHEN 1 = 1  AND (A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.365%' OR "
                                "A.CFPRO LIKE '12.366%' OR A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE "
                                "'12.122%') AND A.FONTE_STN LIKE '_.542' THEN DN.LIQMES ELSE 0 END), 0) AS L56, "
                                "COALESCE(SUM(CASE WHEN 1 = 1  AND (A.CFPRO LIKE '12.362%' OR ((A.CFPRO LIKE '12.122%' OR "
                                "A.CFPRO LIKE '12.306%') AND A.TIPO_KORV = 'EM')) THEN DN.LIQMES ELSE 0 END), 0) AS L97 "
                                "FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS A ON A.FICHA = DN.FICHA "
                                "WHERE A.FICHA IS NOT NULL"));
    }

    // ------------------------------------------------------- code tables

    void codigosCobremAsLinhas_data()
    {
        // The counts leave out 6.1 and 6.2, which are results and have no query.
        QTest::addColumn<Era>("era");
        QTest::addColumn<bool>("rs");
        QTest::addColumn<int>("receitas");
        QTest::addColumn<int>("despesas");
        QTest::newRow("2021: 32 de receita e 21 de despesa") << Era::Em2021 << false << 32 << 21;
        QTest::newRow("2022") << Era::Em2022 << false << 32 << 21;
        // Tests the mixed case: the table of 2022 filled with the revenue codes of 2021, which
        // works only while both eras have the same revenue line codes.
        QTest::newRow("2022 RS: receita de 2021") << Era::Em2022 << true << 32 << 21;
        QTest::newRow("a partir de 2023: 38 de receita e 22 de despesa") << Era::Apos2022 << false << 38 << 22;
    }

    // Every queried line of the era's table has one entry, but 6.1 and 6.2
    // (the FUNDEB result), and the era's lists name only such lines.
    void codigosCobremAsLinhas()
    {
        QFETCH(Era, era);
        QFETCH(bool, rs);
        QFETCH(int, receitas);
        QFETCH(int, despesas);
        const Educacao2021::Codigos c = codigos(era, rs);
        Tabela t = Educacao2021::montaLinhas(era);
        int nr = 0, nd = 0;
        for (const LinhaModelo &l : t.linhas) {
            // 6.1 and 6.2 are classed as revenue lines by the table but are calculated from other
            // lines, so they are the one exception in this loop.
            const bool resultado = l.codigo == QLatin1String("6.1") || l.codigo == QLatin1String("6.2");
            if (Educacao2021::linhaReceita(era, l)) {
                // The two conditions must differ: an ordinary revenue line needs an entry, 6.1 and
                // 6.2 must have none.
                QVERIFY2((c.receita(l.codigo) != nullptr) != resultado, qPrintable(l.codigo));
                // A line found in both lists would get revenue and expense into the same figure,
                // so the other list has to return null here and in the expense branch.
                QVERIFY2(!c.despesa(l.codigo), qPrintable(l.codigo));
                nr += resultado ? 0 : 1;
            } else if (Educacao2021::linhaDespesa(era, l)) {
                QVERIFY2(c.despesa(l.codigo), qPrintable(l.codigo));
                QVERIFY2(!c.receita(l.codigo), qPrintable(l.codigo));
                ++nd;
            } else {
                // Titles, sums and indicators get their figures elsewhere; a code for one of them
                // would be overwritten or added to by the sums.
                QVERIFY2(!c.receita(l.codigo) && !c.despesa(l.codigo), qPrintable(l.codigo));
            }
        }
        QCOMPARE(nr, receitas);
        QCOMPARE(nd, despesas);
        const auto contaReceitas = era == Era::Apos2022 ? Codigos2023::receitas().size()
                                   : era == Era::Em2022 && !rs ? Codigos2022::receitas().size()
                                                               : Codigos2021::receitas().size();
        // The loop starts from the table and so can't see a list entry without a line. With the
        // found lines already counted, an equal list size rules out such an extra entry and a
        // duplicate code as well. The choice of list follows the rule for RS.
        QCOMPARE(int(contaReceitas), receitas);
    }

    // ------------------------------------------------------- value rules

    void percentualReceita_data()
    {
        QTest::addColumn<Era>("era");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("esperado"); // -1: null
        // 25 % of 850 is 212.5. tipo is the number of the line's main group, 1 here, and is passed
        // along with the full code.
        QTest::newRow("1.1 obrigação de 25 %") << Era::Em2021 << "1.1" << 1 << 212.5;
        QTest::newRow("2.7 25 %") << Era::Em2021 << "2.7" << 2 << 212.5;
        // Only 5 % of 850, 42.5, remains to be applied, since the other 20 % is already withheld
        // for the FUNDEB. 2.7 in the row above has the same tipo and still takes the full 25 %, so
        // the rule needs the code and not just the group.
        QTest::newRow("2.2 5 %, os 20 % já vão ao FUNDEB") << Era::Em2021 << "2.2" << 2 << 42.5;
        QTest::newRow("2.1.1 5 %") << Era::Em2022 << "2.1.1" << 2 << 42.5;
        QTest::newRow("4.1 sem obrigação") << Era::Em2021 << "4.1" << 4 << -1.0;
        QTest::newRow("5.1.1 sem obrigação") << Era::Em2021 << "5.1.1" << 5 << -1.0;
        // Additional revenue is counted in full: the percentage column repeats 850.
        QTest::newRow("26.1 receita adicional, o próprio valor") << Era::Em2021 << "26.1" << 26 << 850.0;
        QTest::newRow("27.1 de 2023, o próprio valor") << Era::Apos2022 << "27.1" << 27 << 850.0;
        // The additional revenue is group 26 up to 2022 and group 27 from 2023 on, so the same
        // tipo has to give a value in one era and null in the other.
        QTest::newRow("tipo 26 de 2023 não é adicional") << Era::Apos2022 << "26" << 26 << -1.0;
    }

    // Gross 1.000 and deductions 150: VALOR 850 and its PERCENTUAL.
    void percentualReceita()
    {
        QFETCH(Era, era);
        QFETCH(QString, codigo);
        QFETCH(int, tipo);
        QFETCH(double, esperado);
        const double valor = Educacao2021::valorReceita(1000, 150);
        QCOMPARE(valor, 850.0);
        const std::optional<double> p = Educacao2021::percentualReceita(era, codigo, tipo, valor);
        // The -1 is only a mark in the data for a null result. It works because the expected
        // amounts here are never negative, and null must stay distinct from 0, as the report
        // prints them differently.
        QCOMPARE(p.has_value(), esperado >= 0);
        if (p)
            QCOMPARE(*p, esperado);
    }

    // No gross: the deductions themselves (the retentions of 4.1 to 4.5).
    void valorSemReceita() { QCOMPARE(Educacao2021::valorReceita(0, 4000), 4000.0); }

    void resultadoFundeb_data()
    {
        QTest::addColumn<Era>("era");
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("destinadas");
        QTest::addColumn<double>("acrescimo");
        QTest::addColumn<double>("decrescimo");
        QTest::addColumn<QString>("limite"); // the line of the expense for the limit
        // 15000 - 11280 = 3720 is positive and goes to 6.1, leaving 6.2 at 0. The limit line is
        // then 5000 - 3720 = 1280.
        QTest::newRow("2021 acréscimo") << Era::Em2021 << 15000.0 << 11280.0 << 3720.0 << 0.0 << "24";
        // 700 - 1000 = -300 goes to 6.2 with its sign. Subtracting a negative result raises the
        // limit expense to 5000 + 300 = 5300.
        QTest::newRow("2021 decréscimo de 300") << Era::Em2021 << 700.0 << 1000.0 << 0.0 << -300.0 << "24";
        QTest::newRow("2023 decréscimo de 300") << Era::Apos2022 << 700.0 << 1000.0 << 0.0 << -300.0 << "25";
        // With equal amounts neither line gets a difference, and both must be 0 rather than null
        // or left over.
        QTest::newRow("2021 nulo") << Era::Em2021 << 1000.0 << 1000.0 << 0.0 << 0.0 << "24";
    }

    // d = 5.1.1 − 4 into 6.1 or 6.2, line 6 carries d, line 23 (2023: 24)
    // repeats it and the limit line subtracts it from the MDE expense 22
    // (2023: 23) of 5.000.
    void resultadoFundeb()
    {
        QFETCH(Era, era);
        QFETCH(double, principal);
        QFETCH(double, destinadas);
        QFETCH(double, acrescimo);
        QFETCH(double, decrescimo);
        QFETCH(QString, limite);
        Tabela t = Educacao2021::montaLinhas(era);
        t.linha(QStringLiteral("5.1.1"))->valor = principal;
        t.linha(QStringLiteral("4.1"))->valor = destinadas;
        t.linha(QStringLiteral("11"))->valor = 5000;
        Educacao2021::somaLinhas2021(t, era);
        QCOMPARE(t.valor(QStringLiteral("6.1")), acrescimo);
        QCOMPARE(t.valor(QStringLiteral("6.2")), decrescimo);
        // The two result lines have no percentage, which is different from a percentage of 0.
        QVERIFY(!t.linha(QStringLiteral("6.1"))->percentual);
        QVERIFY(!t.linha(QStringLiteral("6.2"))->percentual);
        QCOMPARE(t.valor(QStringLiteral("6")), acrescimo + decrescimo);
        QCOMPARE(t.valor(limite), 5000 - (acrescimo + decrescimo));
    }

    // The sums, the indicators and the limit of 2021 and of 2023 on hand
    // figures: 1.1 1.000 (250), 2.2 2.000 (100), 5.1.1 4.000, 5.3.1 400,
    // 4.1 1.000; 10 2.000, 14 100, 15 60; MDE 19.1 (2023: 20.1) 500, 20
    // (2023: 21) 300.
    void somaLinhas_data()
    {
        QTest::addColumn<Era>("era");
        QTest::addColumn<QStringList>("esperados"); // code=VALOR
        // 3 = 3.000; 5.3 = 400; 5 = 4.400; 6 = 3.000; 16 = 2.000 / 4.400
        // = 45,4545...; 17 = 100 / 400 = 25; 18 = 60 / 400 = 15; 21 =
        // 800; 22 = 2.000 (11) + 800; 24 = 2.800 − 3.000 = −200; 25 =
        // −200 / 3.000 = −6,666...
        QTest::newRow("2021") << Era::Em2021
                              << QStringList{"1=1000.00", "2=2000.00", "3=3000.00", "5=4400.00", "6=3000.00", "16=45.45",
                                             "17=25.00", "18=15.00", "21=800.00", "22=2800.00", "23=3000.00",
                                             "24=-200.00", "25=-6.67"};
        // the same numbered one up from the indicators on
        QTest::newRow("2023") << Era::Apos2022
                              << QStringList{"3=3000.00", "5=4400.00", "6=3000.00", "17=45.45", "18=25.00", "19=15.00",
                                             "22=800.00", "23=2800.00", "24=3000.00", "25=-200.00", "26=-6.67"};
    }

    void somaLinhas()
    {
        QFETCH(Era, era);
        QFETCH(QStringList, esperados);
        const bool de2023 = era == Era::Apos2022;
        Tabela t = Educacao2021::montaLinhas(era);
        // linha returns a pointer that is used without a check, so a code passed here must exist
        // in the table of that era; this is why the numbers that shift are chosen below.
        auto poe = [&t](const char *c, double v) { t.linha(QString::fromLatin1(c))->valor = v; };
        poe("1.1", 1000);
        poe("2.2", 2000);
        poe("5.1.1", 4000);
        poe("5.3.1", 400);
        poe("4.1", 1000);
        poe("10", 2000);
        poe("11", 2000);
        // From here on the 2023 table numbers the lines one higher. Giving a figure to the 2021
        // number in a 2023 table would fill a different line and not fail by itself.
        poe(de2023 ? "15" : "14", 100);
        poe(de2023 ? "16" : "15", 60);
        poe(de2023 ? "20.1" : "19.1", 500);
        poe(de2023 ? "21" : "20", 300);
        // The same function sums both eras and needs the era to know the numbering. It expects the
        // queried lines to be filled beforehand, since it only derives totals and indicators from
        // them.
        Educacao2021::somaLinhas2021(t, era);
        for (const QString &e : esperados) {
            const QString codigo = e.section(QLatin1Char('='), 0, 0);
            // The code is part of the compared text, so a failure shows which line is wrong.
            // Rounding to cents covers the endless fractions, for example -6.666... as -6.67.
            QCOMPARE(codigo + QLatin1Char('=') + centavos(t.valor(codigo)), e);
        }
    }

    // A zero denominator writes 0 into the indicator.
    void indicadorSemDenominador()
    {
        Tabela t = Educacao2021::montaLinhas(Era::Em2021);
        t.linha(QStringLiteral("10"))->valor = 100;
        t.linha(QStringLiteral("16"))->valor = 99;
        Educacao2021::somaLinhas2021(t, Era::Em2021);
        QCOMPARE(t.valor(QStringLiteral("16")), 0.0);
        QCOMPARE(t.valor(QStringLiteral("25")), 0.0);
    }

    // ------------------------------------------------------------ report

    void estilo_data()
    {
        QTest::addColumn<Era>("era");
        QTest::addColumn<int>("id");
        // bar, bold, amount, percentage
        QTest::addColumn<QString>("estilo");
        // The four places stand for bar, bold, amount and percentage, with a dash for what is off.
        // This is row ID 0, not line code 1.
        QTest::newRow("primeiro título: negrito, barra, valores") << Era::Em2021 << 0 << "BNVP";
        QTest::newRow("2021 receita consultada: texto simples") << Era::Em2021 << 2 << "--VP";
        QTest::newRow("2021 linha 3 de soma mostra o percentual") << Era::Em2021 << 16 << "BNVP";
        QTest::newRow("2021 espaçador: sem barra, sem valores") << Era::Em2021 << 17 << "-N--";
        // A title with a bar but no figures, unlike ID 0 and ID 79, whose amount columns carry
        // column headings.
        QTest::newRow("2021 título do FUNDEB sem valores") << Era::Em2021 << 18 << "BN--";
        QTest::newRow("2021 linha 4 sem percentual") << Era::Em2021 << 19 << "BNV-";
        QTest::newRow("2021 6.1 sem percentual") << Era::Em2021 << 36 << "--V-";
        QTest::newRow("2021 título das receitas adicionais com valores") << Era::Em2021 << 79 << "BNVP";
        QTest::newRow("2021 26.1 com percentual") << Era::Em2021 << 81 << "--VP";
        // The last row with a percentage. The visible percentages end at ID 90 in 2021 and at ID
        // 98 from 2023 on, and the rows after that show the amount alone.
        QTest::newRow("2021 31 último percentual") << Era::Em2021 << 90 << "BNVP";
        QTest::newRow("2021 32.1 depois do limite") << Era::Em2021 << 94 << "--V-";
        // The same ID is a title in 2021 and a spacer here, so a table must be styled with the
        // limits of its own era.
        QTest::newRow("2023 ID 79 é espaçador") << Era::Apos2022 << 79 << "-N--";
        QTest::newRow("2023 título das receitas adicionais") << Era::Apos2022 << 87 << "BNVP";
        QTest::newRow("2023 32 último percentual") << Era::Apos2022 << 98 << "BNVP";
        QTest::newRow("2023 33.1 depois do limite") << Era::Apos2022 << 102 << "--V-";
    }

    // The styling of a row of the era's table.
    void estilo()
    {
        QFETCH(Era, era);
        QFETCH(int, id);
        QFETCH(QString, estilo);
        Tabela t = Educacao2021::montaLinhas(era);
        const LinhaModelo *l = t.linhaPorId(id);
        QVERIFY(l);
        // The style depends on the row's own fields and the era's limits, not on its figures, so
        // an unfilled table from montaLinhas is enough for the test.
        const Relatorio2021::Estilo e = Relatorio2021::estilo(l->filtro, l->id, l->descricao, Relatorio2021::limites(era));
        const QString lido = QString(e.barra ? 'B' : '-') + (e.negrito ? 'N' : '-') + (e.valorVisivel ? 'V' : '-')
                             + (e.percentualVisivel ? 'P' : '-');
        QCOMPARE(lido, estilo);
    }

    // The texts of the two titles in fixed pt-BR; every other row its amount.
    void textos()
    {
        const Relatorio2021::Limites l2021 = Relatorio2021::limites(Era::Em2021);
        const Relatorio2021::Limites l2023 = Relatorio2021::limites(Era::Apos2022);
        QCOMPARE(Relatorio2021::textoValor(0, 0, l2021), QStringLiteral("Valor Arrecadado"));
        QCOMPARE(Relatorio2021::textoValor(79, 0, l2021), QStringLiteral("Valor Arrecadado"));
        // ID 79 is a title only with the limits of 2021; with those of 2023 it is treated as an
        // ordinary row and the 0 is printed as an amount.
        QCOMPARE(Relatorio2021::textoValor(79, 0, l2023), QStringLiteral("0,00"));
        QCOMPARE(Relatorio2021::textoValor(87, 0, l2023), QStringLiteral("Valor Arrecadado"));
        // Point for thousands, comma for decimals, and rounding to cents: 1234567.891 ends in ,89.
        QCOMPARE(Relatorio2021::textoValor(2, 1234567.891, l2021), QStringLiteral("1.234.567,89"));
        QCOMPARE(Relatorio2021::textoValor(2, -300, l2021), QStringLiteral("-300,00"));
        // In the first title the rate comes from the third argument and the row's own percentage,
        // 5.0, is ignored.
        QCOMPARE(Relatorio2021::textoPercentual(0, 5.0, Currency::fromInt(25), l2021), QStringLiteral("Obrig.(25,00%)"));
        QCOMPARE(Relatorio2021::textoPercentual(0, 5.0, Currency::fromDouble(30.5), l2021), QStringLiteral("Obrig.(30,50%)"));
        // The second title prints a fixed 100%, even though 25 is passed, because additional
        // revenue is counted in full.
        QCOMPARE(Relatorio2021::textoPercentual(87, 5.0, Currency::fromInt(25), l2023), QStringLiteral("Obrig.(100%)"));
        QCOMPARE(Relatorio2021::textoPercentual(2, 2412.5, Currency::fromInt(25), l2021), QStringLiteral("2.412,50"));
        // A null percentage prints nothing, whereas 0 would print as an amount.
        QCOMPARE(Relatorio2021::textoPercentual(36, std::nullopt, Currency::fromInt(25), l2021), QString());
    }

    // --------------------------------------------- known-answer exercises

    void conhecidos_data()
    {
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<Era>("era");
        QTest::addColumn<bool>("rs");
        QTest::addColumn<int>("estagio");
        // The text after the bar is the percentage. An empty one means null, which must not be
        // mixed up with 0.00, the value that sum lines have.
        QTest::addColumn<QStringList>("esperados"); // code=VALOR|PERCENTUAL ("" null)
        // figures worked out in db/variants/main-statement-2021.sql
        const QStringList receita2021{
            "1.1=9650.00|2412.50", "1.2=2000.00|500.00", "1.3=3000.00|750.00", "1.4=1000.00|250.00",
            "1=15650.00|3912.50", "2.1.1=20000.00|1000.00", "2.1.2=1000.00|250.00", "2.1=21000.00|1250.00",
            "2.2=30000.00|1500.00", "2.3=0.00|0.00", "2.4=400.00|20.00", "2.5=6000.00|300.00", "2.6=0.00|0.00",
            "2.7=0.00|0.00", "2=57400.00|3070.00", "3=73050.00|6982.50", "4.1=4000.00|", "4.2=6000.00|",
            "4.3=0.00|", "4.4=80.00|", "4.5=1200.00|", "4=11280.00|0.00", "5.1.1=15000.00|", "5.1.2=100.00|",
            "5.2.1=1200.00|", "5.3.1=900.00|", "5=17200.00|0.00", "6.1=3720.00|", "6.2=0.00|", "6=3720.00|0.00",
            "26.1=2950.00|2950.00", "26.5=700.00|700.00", "26=3650.00|3650.00", "28=800.00|800.00",
            "30=250.00|250.00", "31=4700.00|4700.00"};
        QTest::newRow("2021 liquidado")
            << "main-statement-2021" << Era::Em2021 << false << 1
            << receita2021 + QStringList{"7.1.1=4000.00|", "7.1.2=2000.00|", "7.2=3300.00|", "7=9300.00|0.00",
                                         "8.2=1500.00|", "9=10800.00|0.00", "10=9600.00|", "11=9300.00|", "12=0.00|",
                                         "13=2500.00|", "14=0.00|", "15=2500.00|", "16=55.81|0.00", "17=0.00|0.00",
                                         "18=277.78|0.00", "19.1=1000.00|", "20=9000.00|", "21=10000.00|0.00",
                                         "22=19300.00|0.00", "23=3720.00|0.00", "24=15580.00|0.00", "25=21.33|0.00",
                                         "32.1=600.00|", "33=400.00|", "34=300.00|", "37=1300.00|0.00"};
        // Stage 0 changes the expense only, so the revenue lines aren't repeated. The denominators
        // stay the same: 16 is now 10600 / 17200 = 61.63 % and 25 is 17580 / 73050 = 24.07 %.
        QTest::newRow("2021 empenhado")
            << "main-statement-2021" << Era::Em2021 << false << 0
            << QStringList{"10=10600.00|", "11=10300.00|", "20=10000.00|", "22=21300.00|0.00", "24=17580.00|0.00",
                           "16=61.63|0.00", "25=24.07|0.00"};
        // Stage 2 reads the paid amounts, the lowest of the three stages in this exercise: 7100 /
        // 17200 = 41.28 % and 12280 / 73050 = 16.81 %.
        QTest::newRow("2021 pago")
            << "main-statement-2021" << Era::Em2021 << false << 2
            << QStringList{"10=7100.00|", "11=7000.00|", "20=8000.00|", "22=16000.00|0.00", "24=12280.00|0.00",
                           "16=41.28|0.00", "25=16.81|0.00"};
    }

    // 2022: the 2022 codes; an entity of RS keeps the 2021 revenue codes
    // (the 2021 figures) with the 2022 expense codes
    // (db/variants/main-statement-2022.sql); from 2023 the 2023 table and
    // codes (db/variants/main-statement-2023.sql).
    void conhecidosDepois2021_data()
    {
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<Era>("era");
        QTest::addColumn<bool>("rs");
        QTest::addColumn<int>("estagio");
        QTest::addColumn<QStringList>("esperados");
        // Shared by both 2022 rows, since the expense codes and the expense data are the same with
        // and without RS; only the figures that depend on revenue are listed separately.
        const QStringList despesa{"7.1.1=2500.00|", "7.1.2=0.00|", "7.2=2000.00|", "7=4500.00|0.00", "8.1.1=1000.00|",
                                  "8=1000.00|0.00", "9=5500.00|0.00", "10=4500.00|", "11=3500.00|", "12=0.00|",
                                  "13=2700.00|", "14=700.00|", "15=2000.00|", "19.1=0.00|", "20=3500.00|",
                                  "22=7000.00|0.00", "32.1=250.00|", "33=350.00|", "34=300.00|", "37=900.00|0.00"};
        // 17 = 700 / 600 = 116.67 % and 18 = 2000 / 600 = 333.33 % exceed 100, as expense is
        // compared with the smaller revenue of 5.3 and isn't capped.
        QTest::newRow("2022")
            << "main-statement-2022" << Era::Em2022 << false << 1
            << despesa + QStringList{"1.1=7800.00|1950.00", "1.4=1000.00|250.00", "1=8800.00|2200.00",
                                     "2.1.1=10000.00|500.00", "2.2=20000.00|1000.00", "2=30000.00|1500.00",
                                     "3=38800.00|3700.00", "4.1=2000.00|", "4.2=4000.00|", "4=6000.00|0.00",
                                     "5.1.1=9000.00|", "5.2.1=1400.00|", "5.3.1=600.00|", "5=11000.00|0.00",
                                     "6.1=3000.00|", "6=3000.00|0.00", "26.1=2000.00|2000.00", "26.5=400.00|400.00",
                                     "26=2400.00|2400.00", "27=700.00|700.00", "28=150.00|150.00", "30=340.00|340.00",
                                     "31=3590.00|3590.00", "16=40.91|0.00", "17=116.67|0.00", "18=333.33|0.00",
                                     "23=3000.00|0.00", "24=4000.00|0.00", "25=10.31|0.00"};
        // With the same expense, the larger revenue lowers the indicators: 16 = 4500 / 17200 =
        // 26.16 %, 17 = 700 / 900 = 77.78 %, 25 = 3280 / 73050 = 4.49 %.
        QTest::newRow("2022 RS")
            << "main-statement-2022-rs" << Era::Em2022 << true << 1
            << despesa + QStringList{"1.1=9650.00|2412.50", "3=73050.00|6982.50", "4=11280.00|0.00", "5=17200.00|0.00",
                                     "6=3720.00|0.00", "26.1=2950.00|2950.00", "28=800.00|800.00", "30=250.00|250.00",
                                     "31=4700.00|4700.00", "16=26.16|0.00", "17=77.78|0.00", "18=222.22|0.00",
                                     "24=3280.00|0.00", "25=4.49|0.00"};
        // 5 now has four groups: 9170 + 1400 + 630 + 710 = 11910. The result in 6.1 still uses
        // 5.1.1 alone, 9000 - 6000 = 3000, not the whole of 5.1. 18 = 700 / 630 = 111.11 %.
        QTest::newRow("a partir de 2023")
            << "main-statement-2023" << Era::Apos2022 << false << 1
            << QStringList{"1.1=7800.00|1950.00", "3=38800.00|3700.00", "4=6000.00|0.00", "5.1.1=9000.00|",
                           "5.1.2=120.00|", "5.1.3=50.00|", "5.1=9170.00|0.00", "5.2.1=1400.00|", "5.2=1400.00|0.00",
                           "5.3.1=600.00|", "5.3.2=0.00|", "5.3.3=30.00|", "5.3=630.00|0.00", "5.4.1=700.00|",
                           "5.4.2=10.00|", "5.4.3=0.00|", "5.4=710.00|0.00", "5=11910.00|0.00", "6.1=3000.00|",
                           "6=3000.00|0.00", "27.1=2000.00|2000.00", "27.5=400.00|400.00", "27=2400.00|2400.00",
                           "28=700.00|700.00", "29=150.00|150.00", "30=0.00|0.00", "31=190.00|190.00",
                           "32=3440.00|3440.00", "7.1.1=2500.00|", "7=4500.00|0.00", "9=5500.00|0.00", "10=4500.00|",
                           "11=3500.00|", "13=2700.00|", "14=800.00|", "15=700.00|", "16=2000.00|", "17=37.78|0.00",
                           "18=111.11|0.00", "19=317.46|0.00", "20=0.00|0.00", "21=3500.00|", "22=3500.00|0.00",
                           "23=7000.00|0.00", "24=3000.00|0.00", "25=4000.00|0.00", "26=10.31|0.00", "33.1=250.00|",
                           "34=350.00|", "35=300.00|", "38=900.00|0.00"};
    }

    // QFETCH reads from the data row of the running test, so conhecidos works with these rows as
    // long as both _data methods use the same column names and types.
    void conhecidosDepois2021() { conhecidos(); }

    // The figures of each line, read in one pass and line by line.
    void conhecidos()
    {
        QFETCH(QString, exercicio);
        QFETCH(Era, era);
        QFETCH(bool, rs);
        QFETCH(int, estagio);
        QFETCH(QStringList, esperados);
        // Held for the whole test: the function made from t->Conexao two lines below keeps a
        // reference to that connection.
        const std::unique_ptr<Tdm> t = abre(exercicio);
        const int ano = anoDaEra(era);
        // The second quarter, both days included. Entries outside it must not reach the figures.
        const auto c = consulta(t->Conexao, QDate(ano, 4, 1), QDate(ano, 6, 30));
        for (const Educacao2021::Forma forma : {Educacao2021::Forma::Combinada, Educacao2021::Forma::PorLinha}) {
            // Each form starts from a new table; otherwise figures left by the first form could
            // hide a line that the second doesn't fill.
            Tabela tabela = Educacao2021::montaLinhas(era);
            // The returned list names the lines that couldn't be read. It must be empty, because a
            // failing line would otherwise only show up as a missing amount.
            QCOMPARE(Educacao2021::calculaLinhas2021(tabela, codigos(era, rs), estagio, c, forma), QStringList());
            for (const QString &e : esperados) {
                const QString codigo = e.section(QLatin1Char('='), 0, 0);
                const LinhaModelo *l = tabela.linha(codigo);
                QVERIFY2(l, qPrintable(codigo));
                // Code, amount and percentage are compared as one text, so the failure message
                // carries the line. A null percentage gives the empty text after the bar.
                QCOMPARE(codigo + QLatin1Char('=') + centavos(l->valor) + QLatin1Char('|')
                             + (l->percentual ? centavos(*l->percentual) : QString()),
                         e);
            }
        }
    }

    // The one-pass reading gives every line what its own query gives, on
    // the known-answer data of every era and stage.
    void combinadaIgualPorLinha_data()
    {
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<Era>("era");
        QTest::addColumn<bool>("rs");
        QTest::newRow("2021") << "main-statement-2021" << Era::Em2021 << false;
        QTest::newRow("2022") << "main-statement-2022" << Era::Em2022 << false;
        QTest::newRow("2022 RS") << "main-statement-2022-rs" << Era::Em2022 << true;
        QTest::newRow("a partir de 2023") << "main-statement-2023" << Era::Apos2022 << false;
    }

    void combinadaIgualPorLinha()
    {
        QFETCH(QString, exercicio);
        QFETCH(Era, era);
        QFETCH(bool, rs);
        const std::unique_ptr<Tdm> t = abre(exercicio);
        const int ano = anoDaEra(era);
        int consultas = 0;
        const auto base = consulta(t->Conexao, QDate(ano, 4, 1), QDate(ano, 6, 30));
        // Wraps the real query function and counts the calls, which is how the test tells that the
        // one-pass form was really used and didn't fall back to single lines.
        const Educacao2021::Consulta contada = [&](const QString &sql) {
            ++consultas;
            return base(sql);
        };
        for (int estagio = 0; estagio < 3; ++estagio) {
            Tabela combinada = Educacao2021::montaLinhas(era), porLinha = Educacao2021::montaLinhas(era);
            consultas = 0;
            // No form is given, so this call also shows that the one-pass reading is the default.
            QCOMPARE(Educacao2021::calculaLinhas2021(combinada, codigos(era, rs), estagio, contada), QStringList());
            // gross revenue, deductions, expense
            QCOMPARE(consultas, 3);
            QCOMPARE(Educacao2021::calculaLinhas2021(porLinha, codigos(era, rs), estagio, contada,
                                                     Educacao2021::Forma::PorLinha),
                     QStringList());
            // The counter isn't reset between the two calls and still includes the 3 queries of
            // the first. The tables have 53 queried lines, and 60 from 2023 on, so line-by-line
            // reading goes past 50.
            QVERIFY(consultas > 50);
            for (std::size_t i = 0; i < combinada.linhas.size(); ++i) {
                const LinhaModelo &a = combinada.linhas[i], &b = porLinha.linhas[i];
                // Amounts are compared exactly, without a tolerance, so both forms have to arrive
                // at the same double. Comparing the optionals also treats null and 0 as different.
                QVERIFY2(a.valor == b.valor && a.percentual == b.percentual,
                         qPrintable(a.codigo + QStringLiteral(": ") + QString::number(a.valor) + QStringLiteral(" / ")
                                    + QString::number(b.valor)));
            }
        }
    }

    // A failing reading: the lines are read one by one and every line that
    // fails is named once; the others keep their figures.
    void falhaNomeiaAsLinhas()
    {
        Tabela t = Educacao2021::montaLinhas(Era::Em2021);
        // Stands in for the database and decides by pieces of the SQL text, so the test needs no
        // exercise but depends on how the conditions are rendered.
        const Educacao2021::Consulta falha = [](const QString &sql) -> Educacao2021::Linhas {
            if (sql.contains(QLatin1String("1118.01.4.%")) || sql.contains(QLatin1String("SUM(CASE")))
                throw std::runtime_error("falhou");
            if (sql.contains(QLatin1String("A.TIPO_KORV = 'EM'")))
                throw std::runtime_error("falhou");
            // line 1.1: revenue 1.000, deduction entries -150
            if (sql.contains(QLatin1String("1118.01.1%")))
                return {{DbValue(Decimal(sql.contains(QLatin1String("R.VAREC")) ? -15000 : 100000, 2))}};
            // No rows is a valid answer and counts as 0, not as a failure, so the other lines
            // aren't named.
            return {};
        };
        std::vector<int> ids;
        // The messages and the IDs come in the same order, revenue before expense. One-pass
        // reading is requested explicitly, and its own failure isn't reported, only the lines that
        // fail again on their own.
        QCOMPARE(Educacao2021::calculaLinhas2021(t, codigos(Era::Em2021), 1, falha, Educacao2021::Forma::Combinada, &ids),
                 (QStringList{QStringLiteral("Erro codigo: 1.2 tipo: R"), QStringLiteral("Erro codigo: 34 tipo: D")}));
        // the rows of 1.2 and 34, which the report prints without figures
        QCOMPARE(ids, (std::vector<int>{3, 97}));
        QCOMPARE(t.valor(QStringLiteral("1.1")), 850.0);
        QCOMPARE(t.valor(QStringLiteral("1")), 850.0);
        // 6.1 and 6.2 have no query: never named
    }
};

// Generates a main that creates the application object and runs the slots; the moc include after
// it is needed because the class is declared in this source file.
QTEST_MAIN(TestEducacao2021)
#include "test_educacao2021.moc"
