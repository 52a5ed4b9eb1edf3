/*
 * Compares the line tables of two eras with literals, then checks the 2021 table against the two
 * lists of Codigos2021. Data rows name an era as text, tabela() turns it into a fresh table, and
 * so the slots do not depend on each other. Some slots pin single lines or entries field by field;
 * the two coverage slots go both ways, from queried line to entry and from entry back to line.
 * Apart from the 0 of titles, a code stands on one line only in these tables, which lets the code
 * serve as the key for revenue and expense alike.
 */
#include "statements/main_statement/Codigos2021.h"
#include "statements/main_statement/Linhas2021.h"
#include "statements/main_statement/Linhas2023.h"

#include <QSet>
#include <QTest>

using namespace ModeloLinhas;

// The main statement's line tables from 2021 as data, without a database:
// the size and order of each table, its kinds, a sample of lines compared
// byte for byte (typos and blanks included), the lines 2023 keeps from
// 2021, and the revenue and expense codes of 2021 against the table's queried
// lines. Every figure is counted by hand from the published layouts.
class TestLinhas2021 : public QObject
{
    Q_OBJECT

    static Tabela tabela(const QString &era)
    {
        // Only the text 2021 picks the first table and any other text gives the 2023 one, so the
        // era column has to be spelled exactly.
        return era == QLatin1String("2021") ? Linhas2021::montaLinhas() : Linhas2023::montaLinhas();
    }

private slots:
    // The kinds add up to the size of each table: 18 + 28 + 55 = 101 and 18 + 29 + 62 = 109. The
    // eight lines that 2023 has more are one sum and seven queried lines.
    void estrutura_data()
    {
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("titulos");
        QTest::addColumn<int>("somas");
        QTest::addColumn<int>("consultas");
        QTest::newRow("2021 e 2022: 101 linhas, ID 0 a 100") << "2021" << 101 << 18 << 28 << 55;
        QTest::newRow("a partir de 2023: 109 linhas, ID 0 a 108") << "2023" << 109 << 18 << 29 << 62;
    }

    // IDs from 0 without gaps in the order added, the kinds counted, titles
    // and spacers (and only they) with code "0" and TIPO 0, no other code
    // twice, every amount 0.
    void estrutura()
    {
        QFETCH(QString, era);
        QFETCH(int, total);
        QFETCH(int, titulos);
        QFETCH(int, somas);
        QFETCH(int, consultas);
        const Tabela t = tabela(era);
        // Checked before the loop, which indexes up to total; a shorter table leaves the slot here
        // and is not read past its end.
        QCOMPARE(int(t.linhas.size()), total);
        int nda = 0, soma = 0, sql = 0;
        QSet<QString> codigos;
        for (int i = 0; i < total; ++i) {
            const LinhaModelo &l = t.linhas[i];
            QCOMPARE(l.id, i);
            QCOMPARE(l.valor, 0.0);
            QCOMPARE(l.percentual, std::optional<double>(0.0));
            // Titles and spacers go no further than this block, so their shared code 0 never
            // reaches the check for repeated codes.
            if (l.filtro == NDA) {
                ++nda;
                QCOMPARE(l.codigo, QStringLiteral("0"));
                QCOMPARE(l.tipo, 0);
                continue;
            }
            // These eras have no conditional lines: the FUNDEB increase and decrease, conditional
            // in the 2019 table as 12.1 and 12.2, are queried here as 6.1 and 6.2. Any third kind
            // fails with its name and is not just left out of the counts.
            if (l.filtro == SOMA)
                ++soma;
            else if (l.filtro == SQL)
                ++sql;
            else
                QFAIL(qPrintable(QStringLiteral("tipo de linha inesperado: ") + l.filtro));
            QVERIFY2(l.codigo != QLatin1String("0"), qPrintable(QString::number(l.id)));
            // The lookup has to come before the insertion, or each code would find itself.
            QVERIFY2(!codigos.contains(l.codigo), qPrintable(l.codigo));
            codigos.insert(l.codigo);
            QVERIFY(l.tipo > 0);
        }
        QCOMPARE(nda, titulos);
        QCOMPARE(soma, somas);
        QCOMPARE(sql, consultas);
    }

    // The sample leans on details that are easy to lose in an edit: leading and trailing blanks,
    // accents, spelling, and the codes quoted inside formulas. The text is compared as it stands
    // in the table, so a change to a sampled description needs the same change here.
    void linha_data()
    {
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("2021 primeiro título") << "2021" << 0 << 0 << "0" << NDA
            << "RECEITAS RESULTANTE DE IMPOSTOS (Caput do art. 212 da Constituição)";
        QTest::newRow("2021 três brancos antes do segundo nível e o erro de grafia")
            << "2021" << 2 << 1 << "1.1" << SQL
            << "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU";
        QTest::newRow("2021 seis brancos antes do terceiro nível") << "2021" << 9 << 2 << "2.1.2" << SQL
            << "      2.1.2 - Parcela referente à CF, art. 159, I alínea d e e";
        QTest::newRow("2021 espaçador vazio") << "2021" << 17 << 0 << "0" << NDA << "";
        QTest::newRow("2021 aplicação no singular em 5.3.2") << "2021" << 34 << 5 << "5.3.2" << SQL
            << "      5.3.2 - Rendimentos de Aplicação Financeira";
        // 6.1 ends in a blank and 6.2, in the next row, does not; the comparison sees the
        // difference although a printed line would not show it.
        QTest::newRow("2021 branco final em 6.1") << "2021" << 36 << 6 << "6.1" << SQL
            << "   6.1 - ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB ";
        QTest::newRow("2021 sem branco final em 6.2") << "2021" << 37 << 6 << "6.2" << SQL
            << "   6.2 - DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB";
        QTest::newRow("2021 Tota e Complementaçãoda em 14") << "2021" << 57 << 14 << "14" << SQL
            << "14. Tota das Despesas custeadas com FUNDEB - Complementaçãoda União - VAAT aplicadas na Educação Infantil";
        // The character after the 3 is the degree sign, which looks like the masculine ordinal but
        // is a different character to QCOMPARE.
        QTest::newRow("2021 sinal de grau nos indicadores") << "2021" << 60 << 0 << "0" << NDA
            << "INDICADORES - Art. 212-A, inciso XI e § 3° - Constituição Federal";
        QTest::newRow("2021 MANUTENÇÂO com circunflexo") << "2021" << 65 << 0 << "0" << NDA
            << "DESPESAS COM MANUTENÇÂO E DESENVOLVIMENTO DO ENSINO - MDE - CUSTEADAS COM RECEITA DE IMPOSTOS (EXCETO FUNDEB)";
        QTest::newRow("2021 19.2 sem hífen") << "2021" << 68 << 19 << "19.2" << SQL << "   19.2 Pré-escola";
        QTest::newRow("2021 branco final em 23") << "2021" << 75 << 23 << "23" << SOMA
            << "23. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB ";
        QTest::newRow("2021 última linha") << "2021" << 100 << 37 << "37" << SOMA
            << "37. TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (32 + 33 + 34 + 35 + 36)";

        // ID 28 is the last line both eras share and 29 the first that differs, the border that
        // linhasMantidasEm2023 tests as a whole.
        QTest::newRow("2023 última linha de 2021 mantida") << "2023" << 28 << 5 << "5.1.2" << SQL
            << "      5.1.2 - Rendimentos de Aplicações Financeiras";
        QTest::newRow("2023 primeira linha nova") << "2023" << 29 << 5 << "5.1.3" << SQL
            << "      5.1.3 - Ressarcimento de Recursos do FUNDEB";
        QTest::newRow("2023 bloco VAAR") << "2023" << 38 << 5 << "5.4" << SOMA
            << "   5.4 - FUNDEB - Complementação da União - VAAR";
        QTest::newRow("2023 branco final em 6.1") << "2023" << 43 << 6 << "6.1" << SQL
            << "   6.1 - ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB ";
        // The VAAR expense takes code 14 in 2023 and pushes later codes up by one: the VAAT line
        // for early education goes from 14 to 15, the net FUNDEB results from 23 to 24 and the
        // last total from 37 to 38. A code from this part of one era therefore names another line
        // in the other.
        QTest::newRow("2023 despesa VAAR em 14") << "2023" << 64 << 14 << "14" << SQL
            << "14. Total das Despesas custeadas com FUNDEB - Complementação da União - VAAR";
        QTest::newRow("2023 Total corrigido e Complementaçãoda em 15") << "2023" << 65 << 15 << "15" << SQL
            << "15. Total das Despesas custeadas com FUNDEB - Complementaçãoda União - VAAT aplicadas na Educação Infantil";
        QTest::newRow("2023 indicador de capital com código 19") << "2023" << 71 << 19 << "19" << SOMA
            << "19. Mínimo de 15% da Complementação da União ao FUNDEB (VAAT) em Despesa de Capital";
        QTest::newRow("2023 primeira linha de MDE com código 20") << "2023" << 74 << 20 << "20" << SOMA
            << "20. EDUCAÇÃO INFANTIL";
        QTest::newRow("2023 branco final em 24") << "2023" << 83 << 24 << "24" << SOMA
            << "24. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB ";
        // The formula quotes other lines by their code, here 25 and 3, so a shift in codes has to
        // reach the descriptions as well as the codigo field.
        QTest::newRow("2023 números renumerados na descrição") << "2023" << 85 << 26 << "26" << SOMA
            << "26. PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((25)/(3)x100) - LIMITE CONSTITUCIONAL 25%";
        QTest::newRow("2023 espaçador vazio") << "2023" << 99 << 0 << "0" << NDA << "";
        QTest::newRow("2023 última linha") << "2023" << 108 << 38 << "38" << SOMA
            << "38. TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (33 + 34 + 35 + 36 + 37)";
    }

    // The line of that ID, every field exact.
    void linha()
    {
        QFETCH(QString, era);
        QFETCH(int, id);
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, filtro);
        QFETCH(QString, descricao);
        Tabela t = tabela(era);
        const LinhaModelo *l = t.linhaPorId(id);
        // Ends the slot on a null pointer, before its fields are read.
        QVERIFY(l);
        QCOMPARE(l->tipo, tipo);
        QCOMPARE(l->codigo, codigo);
        QCOMPARE(l->filtro, filtro);
        QCOMPARE(l->descricao, descricao);
    }

    // 2023 keeps the lines of 2021 up to "5.1.2" (ID 28) field for field;
    // from ID 29 they differ.
    void linhasMantidasEm2023()
    {
        const Tabela t2021 = Linhas2021::montaLinhas();
        const Tabela t2023 = Linhas2023::montaLinhas();
        // Position can stand for ID here because estrutura proves them equal. The range takes in
        // 29 lines, 0 to 28. Amounts are not compared, as estrutura already holds them at 0 in
        // both eras.
        for (int i = 0; i <= 28; ++i) {
            const LinhaModelo &a = t2021.linhas[i], &b = t2023.linhas[i];
            QCOMPARE(b.id, a.id);
            QCOMPARE(b.tipo, a.tipo);
            QCOMPARE(b.codigo, a.codigo);
            QCOMPARE(b.filtro, a.filtro);
            QCOMPARE(b.descricao, a.descricao);
        }
        // The tables part at this index: 2021 goes on with 5.2 while 2023 first puts in 5.1.3. An
        // ID above 28 must therefore not be carried from one era to the other without a look at
        // the table.
        QCOMPARE(t2021.linhas[29].codigo, QStringLiteral("5.2"));
        QCOMPARE(t2023.linhas[29].codigo, QStringLiteral("5.1.3"));
    }
    // Each mask ends with a semicolon, the last one included, so 1118.02.3%;1118.02.4%; is two
    // masks. In these rows a codreDeduzido appears exactly where the kind is Retencao, and the
    // kind SoFonte goes with sources and no revenue masks.
    void codigoReceita_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("codre");
        QTest::addColumn<QString>("exceto");
        QTest::addColumn<QString>("fontes");
        // The enumerator travels as int, a type Qt's metatype system already knows, so Deducao
        // needs no registration to be used in a column.
        QTest::addColumn<int>("deducao");
        QTest::addColumn<QString>("codreDeduzido");
        QTest::newRow("imposto com deduções ordinárias") << "1.1" << "1118.01.1%;" << "" << "" << int(Codigos2021::Deducao::Ordinaria) << "";
        QTest::newRow("duas máscaras") << "1.3" << "1118.02.3%;1118.02.4%;" << "" << ""
                                       << int(Codigos2021::Deducao::Ordinaria) << "";
        QTest::newRow("IRRF sem as deduções 999") << "1.4" << "1113.03.%;" << "" << ""
                                                  << int(Codigos2021::Deducao::Ordinaria999) << "";
        QTest::newRow("compensações: -1 não seleciona nada") << "2.7" << "-1;" << "" << ""
                                                             << int(Codigos2021::Deducao::Ordinaria999) << "";
        QTest::newRow("retenção do FUNDEB sobre o FPM") << "4.1" << "-1;" << "" << ""
                                                        << int(Codigos2021::Deducao::Retencao) << "1718.01.2.1%;";
        QTest::newRow("retenção do FUNDEB sobre o IPVA") << "4.5" << "-1;" << "" << ""
                                                         << int(Codigos2021::Deducao::Retencao) << "1728.01.2.1%;";
        QTest::newRow("rendimentos com as fontes do FUNDEB") << "5.1.2" << "1321%;" << "" << "1.112%;1.113%;1.116%;1.151%;"
                                                             << int(Codigos2021::Deducao::Ordinaria) << "";
        // The first mask, 1718.05.%, is wide enough to take in 1718.05.1.1, which is why that
        // branch is listed again as the exception.
        QTest::newRow("outras do FNDE sem o salário-educação na primeira máscara")
            << "26.5" << "1718.05.%;1718.05.2.1%;1718.05.3.1%;1718.05.4.1%;2418.05.%;1321%;" << "1718.05.1.1%;"
            << "1.124%;" << int(Codigos2021::Deducao::Ordinaria) << "";
        QTest::newRow("royalties pela fonte d.140") << "28" << "" << "" << "_.140%;" << int(Codigos2021::Deducao::SoFonte) << "";
        QTest::newRow("outras receitas só pela fonte") << "30" << "" << "" << "1.190%;1.150%;"
                                                       << int(Codigos2021::Deducao::SoFonte) << "";
    }

    // The entry of a line, every field exact.
    void codigoReceita()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, codre);
        QFETCH(QString, exceto);
        QFETCH(QString, fontes);
        QFETCH(int, deducao);
        QFETCH(QString, codreDeduzido);
        const Codigos2021::CodigoReceita *c = Codigos2021::receita(codigo);
        QVERIFY(c);
        // The entries hold UTF-8 bytes, hence the conversion before each comparison. QString
        // treats null and empty as equal, so a row that expects an empty text does not tell a null
        // field from an empty one.
        QCOMPARE(QString::fromUtf8(c->codre), codre);
        QCOMPARE(QString::fromUtf8(c->codreExceto), exceto);
        QCOMPARE(QString::fromUtf8(c->fontes), fontes);
        // The cast mirrors the one in the data rows, where the kind is stored as int.
        QCOMPARE(int(c->deducao), deducao);
        QCOMPARE(QString::fromUtf8(c->codreDeduzido), codreDeduzido);
    }

    // Every revenue line the 2021 table queries (TIPO up to 6 or 26 to 30)
    // has one entry, but 6.1 and 6.2 (the FUNDEB result): 32 entries, each
    // naming a revenue line of the table.
    void codigosReceitaCobremAsLinhas()
    {
        Tabela t = Linhas2021::montaLinhas();
        int consultadas = 0;
        for (const LinhaModelo &l : t.linhas) {
            // Revenue lines stand in two ranges, up to 6 and again from 26 to 30, with expense
            // lines between and after them, so a single upper limit would not do.
            if (l.filtro != SQL || !(l.tipo <= 6 || (l.tipo >= 26 && l.tipo <= 30)))
                continue;
            const bool resultado = l.codigo == QLatin1String("6.1") || l.codigo == QLatin1String("6.2");
            // Comparing two booleans with != works as an exclusive or. For 1.1 an entry is found
            // and resultado is false, which passes; for 6.1 nothing is found and resultado is
            // true, which passes too. An entry for 6.1, or none for 1.1, makes both sides equal
            // and fails.
            QVERIFY2((Codigos2021::receita(l.codigo) != nullptr) != resultado, qPrintable(l.codigo));
            if (!resultado)
                ++consultadas;
        }
        QCOMPARE(consultadas, 32);
        QCOMPARE(int(Codigos2021::receitas().size()), 32);
        // The way back from list to table: an entry whose code is on no line, or on a line that is
        // not queried, fails with its code as the message.
        for (const Codigos2021::CodigoReceita &c : Codigos2021::receitas()) {
            const LinhaModelo *l = t.linha(QString::fromUtf8(c.codigo));
            QVERIFY2(l && l->filtro == SQL, c.codigo);
        }
        QVERIFY(!Codigos2021::receita(QStringLiteral("6.1")));
        // 7.1.1 does have an entry among the expenses, so a null here shows that the revenue
        // lookup keeps to its own list.
        QVERIFY(!Codigos2021::receita(QStringLiteral("7.1.1")));
    }
    void codigoDespesa_data()
    {
        QTest::addColumn<QString>("codigo");
        // One list carries the eight fields, so a value has meaning only by its position; the
        // order must stay that of lidos in codigoDespesa.
        QTest::addColumn<QStringList>("campos");
        // functions, functions with their level, that level, the line's
        // level, sources, sources with their TIPO_MSC, that TIPO_MSC, category
        QTest::newRow("creche com o FUNDEB de 70%")
            << "7.1.1"
            << QStringList{"12.365%;12.367%;12.368%;12.122%;", "", "", "CR", "1.112%;1.114%;1.116.0060;1.117.0060;", "", "", ""};
        // The level EF stands in the third field and so binds just the second group, 12.367,
        // 12.368 and 12.122, while 12.361 and 12.366 count without it. In the row of 7.1.1 the
        // level CR is in the fourth field, that of the whole line.
        QTest::newRow("ensino fundamental: subfunções só com o nível EF")
            << "7.2"
            << QStringList{"12.361%;12.366%;", "12.367%;12.368%;12.122%;", "EF", "",
                           "1.112%;1.114%;1.116.0060;1.117.0060;1.118%;1.129.0060;", "", "", ""};
        QTest::newRow("FUNDEB impostos com a subfunção 12.168 como escrita")
            << "11"
            << QStringList{"12.361%;12.365%;12.366%;12.367%;12.168%;12.122%;", "", "", "", "1.112%;1.113%;1.116%;", "", "", ""};
        // The last field, the category, is filled in this row alone.
        QTest::newRow("VAAT em despesa de capital")
            << "15"
            << QStringList{"12.361%;12.365%;12.366%;12.367%;12.368%;12.122%;", "", "", "", "1.118%;1.119%;1.129%;", "", "", "4%"};
        // Source _.001% is divided by TIPO_MSC: 19.1 takes it with ED, and 32.2 in the next row
        // takes it with N.
        QTest::newRow("MDE: fonte 001 só com TIPO_MSC ED")
            << "19.1" << QStringList{"12.365%;12.367%;12.368%;12.122%;", "", "", "CR", "_.111%;", "_.001%;", "ED", ""};
        QTest::newRow("receitas adicionais: fonte 001 só com TIPO_MSC N")
            << "32.2"
            << QStringList{"12.365%;12.367%;12.368%;12.122%;12.306%;", "", "", "PE",
                           "_.120%;_.121%;_.122%;_.123%;_.124%;_.125%;_.130%;_.140%;_.150%;_.190%;", "_.001%;", "N", ""};
        QTest::newRow("ensino médio de qualquer fonte")
            << "34" << QStringList{"12.362%;", "12.122%;12.306%;", "EM", "", "", "", "", ""};
    }

    // The entry of a line, every field exact.
    void codigoDespesa()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, campos);
        const Codigos2021::CodigoDespesa *c = Codigos2021::despesa(codigo);
        QVERIFY(c);
        // Gathers the fields in the order of the data rows. Comparing the lists whole lets Qt
        // report the index of the first field that differs.
        const QStringList lidos{QString::fromUtf8(c->funcoes), QString::fromUtf8(c->funcoesNivel),
                                QString::fromUtf8(c->nivelFuncoes), QString::fromUtf8(c->nivel),
                                QString::fromUtf8(c->fontes), QString::fromUtf8(c->fontesMsc),
                                QString::fromUtf8(c->tipoMsc), QString::fromUtf8(c->categoria)};
        QCOMPARE(lidos, campos);
    }

    // Every expense line the 2021 table queries (TIPO 7 and up but 26 to
    // 30) has one entry: 21 entries, each naming an expense line.
    void codigosDespesaCobremAsLinhas()
    {
        Tabela t = Linhas2021::montaLinhas();
        int consultadas = 0;
        for (const LinhaModelo &l : t.linhas) {
            // The exact complement of the condition in codigosReceitaCobremAsLinhas, so each
            // queried line is visited by one of the two tests and none by both.
            if (l.filtro != SQL || l.tipo < 7 || (l.tipo >= 26 && l.tipo <= 30))
                continue;
            // Unlike the revenue side, no line is excused here: each one visited needs an entry.
            QVERIFY2(Codigos2021::despesa(l.codigo), qPrintable(l.codigo));
            ++consultadas;
        }
        QCOMPARE(consultadas, 21);
        QCOMPARE(int(Codigos2021::despesas().size()), 21);
        for (const Codigos2021::CodigoDespesa &c : Codigos2021::despesas()) {
            const LinhaModelo *l = t.linha(QString::fromUtf8(c.codigo));
            // The range of tipo is tested on the way back too; without it an entry that named a
            // queried revenue line would pass.
            QVERIFY2(l && l->filtro == SQL && l->tipo >= 7 && !(l->tipo >= 26 && l->tipo <= 30), c.codigo);
        }
        // 1.1 is a revenue line with an entry of its own in the other list, so the expense lookup
        // must not find it.
        QVERIFY(!Codigos2021::despesa(QStringLiteral("1.1")));
    }
};

// Builds a main() without a GUI; the moc include after it is needed as the Q_OBJECT class lives in
// this source.
QTEST_GUILESS_MAIN(TestLinhas2021)
#include "test_linhas2021.moc"
