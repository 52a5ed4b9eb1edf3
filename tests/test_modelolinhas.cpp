/*
 * Checks the line model's operations as Qt Test slots. Where a slot has a partner ending in _data,
 * that partner supplies the rows and the slot runs once per row; each run builds its own table in
 * memory, applies an operation and compares the lines it touched. Single operations are tested
 * first, then calculaLinhas runs the whole sequence, with queries answered by a lambda that stands
 * in for the database. No table outlives its slot, so the slots do not depend on each other's
 * order.
 */
#include "framework/data/ClientDataSet.h"
#include "statements/pattern/ModeloLinhas.h"

#include <QTest>
#include <stdexcept>

using namespace ModeloLinhas;

Q_DECLARE_METATYPE(std::optional<double>)

// The report-line model on small tables, without a database: each
// operation, both generations, codes that repeat, the evaluation sequence
// and the decendial tail. Every figure is worked out by hand.
class TestModeloLinhas : public QObject
{
    Q_OBJECT

    // A small table: codes with VALOR and PERCENTUAL; "2" twice.
    static Tabela tabelaBase()
    {
        // The arguments are TIPO, ID, code, description, VALOR, PERCENTUAL and filter. D starts at
        // 99 in both amounts, so an operation that adds to the old target instead of replacing it,
        // or leaves it alone, gives a visibly wrong figure.
        Tabela t;
        t.incluiLinha(0, 0, QStringLiteral("0"), QStringLiteral("TITULO"), 0, 0.0, NDA);
        t.incluiLinha(1, 1, QStringLiteral("1"), QStringLiteral("um"), 100, 25.0, SQL);
        t.incluiLinha(1, 2, QStringLiteral("2"), QStringLiteral("dois"), 5, 1.0, SQL);
        t.incluiLinha(1, 3, QStringLiteral("2"), QStringLiteral("dois de novo"), 7, 2.0, SQL);
        t.incluiLinha(1, 4, QStringLiteral("11.1"), QStringLiteral("onze um"), 300, 30.0, SQL);
        t.incluiLinha(1, 5, QStringLiteral("10"), QStringLiteral("dez"), 120, 12.0, SQL);
        t.incluiLinha(1, 6, QStringLiteral("1-A"), QStringLiteral("com hífen"), 9, 0.5, SQL);
        t.incluiLinha(1, 7, QStringLiteral("N"), QStringLiteral("percentual nulo"), 4, std::nullopt, SQL);
        t.incluiLinha(1, 8, QStringLiteral("D"), QStringLiteral("destino"), 99, 99.0, SOMA);
        return t;
    }

private slots:
    void termos_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("cada termo fecha com ponto e vírgula") << "1;2;" << QStringList{"1", "2"};
        // A term is produced only when its semicolon is reached, so an unterminated tail is
        // dropped without an error. The somaCodigos row with "1;10" depends on the same rule.
        QTest::newRow("o que segue o último ponto e vírgula se perde") << "1;2" << QStringList{"1"};
        QTest::newRow("lista vazia") << "" << QStringList{};
        QTest::newRow("o sinal fica no termo") << "11.1;-10;" << QStringList{"11.1", "-10"};
    }

    void termos()
    {
        QFETCH(QString, lista);
        QFETCH(QStringList, esperados);
        QCOMPARE(ModeloLinhas::termos(lista), esperados);
    }

    // Every row writes to D and reads operands from tabelaBase. The expected pair is worked out
    // for VALOR and PERCENTUAL separately, since the sum runs over both.
    void somaCodigos_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("percentual");
        // 300 - 120 = 180 for the amount and 30 - 12 = 18 for the percentage. The sign applies to
        // both fields.
        QTest::newRow("termo com menos subtrai") << "D" << "11.1;-10;" << 180.0 << 18.0;
        QTest::newRow("sem o ponto e vírgula final só o primeiro") << "D" << "1;10" << 100.0 << 25.0;
        QTest::newRow("termo repetido conta duas vezes") << "D" << "1;1;" << 200.0 << 50.0;
        // Both lines coded 2 are added, 5 + 7 = 12 and 1 + 2 = 3. An operand thus differs from a
        // target, where a repeated code means only the first line in ID order.
        QTest::newRow("código repetido: todas as linhas entram") << "D" << "2;" << 12.0 << 3.0;
        QTest::newRow("operando ausente conta 0") << "D" << "1;99;" << 100.0 << 25.0;
        // Only the leading minus is an operator: the rest, 1-A, is looked up whole, giving 100 - 9
        // = 91 and 25 - 0.5 = 24.5. Splitting at each minus would look for the wrong codes.
        QTest::newRow("o segundo menos pertence ao código") << "D" << "1;-1-A;" << 91.0 << 24.5;
        // Line N has an amount of 4 and a null percentage. The amount still counts, 4 + 100 = 104,
        // while the percentage stays at 0 + 25 and does not become null.
        QTest::newRow("percentual nulo soma 0") << "D" << "N;1;" << 104.0 << 25.0;
        // The target is overwritten even when there is nothing to add, so its 99 becomes 0 in both
        // fields.
        QTest::newRow("lista vazia zera o destino") << "D" << "" << 0.0 << 0.0;
    }

    // The table is rebuilt for each row, because the operation changes it in place. Calling
    // value() on the percentage also requires it to be set: a null would throw instead of passing
    // as 0.
    void somaCodigos()
    {
        QFETCH(QString, destino);
        QFETCH(QString, lista);
        QFETCH(double, valor);
        QFETCH(double, percentual);
        Tabela t = tabelaBase();
        ModeloLinhas::somaCodigos(t, destino, lista);
        QCOMPARE(t.linha(destino)->valor, valor);
        QCOMPARE(t.linha(destino)->percentual.value(), percentual);
    }

    // Code 77 is not in the table. The sum must neither add a line for it nor write the result of
    // "1;" somewhere else.
    void somaCodigosDestinoAusente()
    {
        Tabela t = tabelaBase();
        // This is a copy, not a reference, so it keeps the amounts from before the call.
        const std::vector<LinhaModelo> antes = t.linhas;
        ModeloLinhas::somaCodigos(t, QStringLiteral("77"), QStringLiteral("1;"));
        // QCOMPARE leaves the slot when it fails, so comparing the sizes first keeps the index in
        // the loop below within both vectors.
        QCOMPARE(t.linhas.size(), antes.size());
        for (std::size_t i = 0; i < antes.size(); ++i)
            QCOMPARE(t.linhas[i].valor, antes[i].valor);
    }

    // Where codes repeat, a locate takes the first line in ID order, and the
    // other is reached by its ID.
    void codigosRepetidosPorId()
    {
        // ID 9 goes in before ID 5 on purpose: insertion order and ID order then disagree, and a
        // lookup that followed insertion order would return the wrong line.
        Tabela t;
        t.incluiLinha(1, 9, QStringLiteral("2.1"), QStringLiteral("segunda"), 0, 0.0, SOMA);
        t.incluiLinha(1, 5, QStringLiteral("2.1"), QStringLiteral("primeira"), 0, 0.0, SOMA);
        t.incluiLinha(1, 1, QStringLiteral("1"), QStringLiteral("um"), 40, 10.0, SQL);
        QCOMPARE(t.linha(QStringLiteral("2.1"))->id, 5);
        ModeloLinhas::somaCodigosEmId(t, 9, QStringLiteral("1;1;"));
        QCOMPARE(t.linhaPorId(9)->valor, 80.0);
        QCOMPARE(t.linhaPorId(9)->percentual.value(), 20.0);
        QCOMPARE(t.linhaPorId(5)->valor, 0.0);
        // The same target code now resolves to ID 5, which gets 40. ID 9 must keep the 80 written
        // above, so a target code writes one line and not all that share it.
        ModeloLinhas::somaCodigos(t, QStringLiteral("2.1"), QStringLiteral("1;"));
        QCOMPARE(t.linhaPorId(5)->valor, 40.0);
        QCOMPARE(t.linhaPorId(9)->valor, 80.0);
        QCOMPARE(t.valor(QStringLiteral("2.1")), 40.0);
        // Reading an amount by an absent code yields 0, whereas linha() yields a null pointer that
        // has to be tested before use.
        QCOMPARE(t.valor(QStringLiteral("ausente")), 0.0);
        // the exact code: nothing trimmed, case counts
        QVERIFY(!t.linha(QStringLiteral("2.1 ")));
        QVERIFY(!t.linha(QStringLiteral(" 1")));
        const std::vector<LinhaModelo> ordem = t.porId();
        QCOMPARE(ordem[0].id, 1);
        QCOMPARE(ordem[1].id, 5);
        QCOMPARE(ordem[2].id, 9);
    }

    // Destino "5", lista "5;": line 5 := the queried lines beginning with
    // "5" (5.1 + 5.2 + 50.1 = 130), then the sum lines beginning with "5":
    // itself (130) + 5.3 (7) = 137. Percentages likewise: 1 + 2 + 10 = 13,
    // + 0.5 = 13.5.
    void somaGrupo_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("percentual");
        QTest::newRow("prefixo simples: 5 leva 50.1") << "5" << "5;" << "5" << 137.0 << 13.5;
        // This row separates the two steps. The first takes queried lines by the prefix of the
        // term, 8, and finds none; the second takes sum lines by the prefix of the target, 5, and
        // adds 5 (still 0) and 5.3: 0 + 7 = 7.
        QTest::newRow("termo sem linha: só as somas") << "5" << "8;" << "5" << 7.0 << 0.5;
        QTest::newRow("linha do termo recebe os consultados") << "6" << "5;" << "5" << 130.0 << 13.0;
        QTest::newRow("destino sem linha não muda nada") << "6" << "5;" << "5.3" << 7.0 << 0.5;
    }

    void somaGrupo()
    {
        QFETCH(QString, destino);
        QFETCH(QString, lista);
        QFETCH(QString, linha);
        QFETCH(double, valor);
        QFETCH(double, percentual);
        Tabela t;
        t.incluiLinha(5, 1, QStringLiteral("5"), {}, 0, 0.0, SOMA);
        t.incluiLinha(5, 2, QStringLiteral("5.1"), {}, 10, 1.0, SQL);
        t.incluiLinha(5, 3, QStringLiteral("5.2"), {}, 20, 2.0, SQL);
        t.incluiLinha(5, 4, QStringLiteral("5.3"), {}, 7, 0.5, SOMA);
        t.incluiLinha(5, 5, QStringLiteral("50.1"), {}, 100, 10.0, SQL);
        // A line outside the prefix 5, with an amount large enough to stand out if it slipped into
        // a sum.
        t.incluiLinha(6, 6, QStringLiteral("60"), {}, 1000, 100.0, SQL);
        ModeloLinhas::somaGrupo(t, destino, lista);
        QCOMPARE(t.linha(linha)->valor, valor);
        QCOMPARE(t.linha(linha)->percentual.value(), percentual);
    }

    // The two copies run on the same table in this order: D first takes 300 and 30, so the second
    // copy, from an absent source, has real figures to replace with zeros. A missing source clears
    // the target rather than leaving it unchanged.
    void copiaLinha()
    {
        Tabela t = tabelaBase();
        ModeloLinhas::copiaLinha(t, QStringLiteral("D"), QStringLiteral("11.1"));
        QCOMPARE(t.linha(QStringLiteral("D"))->valor, 300.0);
        QCOMPARE(t.linha(QStringLiteral("D"))->percentual.value(), 30.0);
        ModeloLinhas::copiaLinha(t, QStringLiteral("D"), QStringLiteral("ausente"));
        QCOMPARE(t.linha(QStringLiteral("D"))->valor, 0.0);
        QCOMPARE(t.linha(QStringLiteral("D"))->percentual.value(), 0.0);
    }

    // Only one of the two lines is written in each case. The other keeps the 3 it started with,
    // which is why 3 appears among the expected figures.
    void separaResultadoFundeb_data()
    {
        QTest::addColumn<double>("resultado");
        QTest::addColumn<double>("aumento");
        QTest::addColumn<double>("reducao");
        QTest::newRow("positivo vai para 12.1") << 50.0 << 50.0 << 3.0;
        QTest::newRow("zero vai para 12.2") << 0.0 << 3.0 << 0.0;
        QTest::newRow("negativo vai para 12.2 com o sinal") << -5.0 << 3.0 << -5.0;
    }

    void separaResultadoFundeb()
    {
        QFETCH(double, resultado);
        QFETCH(double, aumento);
        QFETCH(double, reducao);
        Tabela t;
        t.incluiLinha(12, 1, QStringLiteral("12"), {}, resultado, resultado / 10, SOMA);
        t.incluiLinha(12, 2, QStringLiteral("12.1"), {}, 3, 0.0, CONDICAO);
        t.incluiLinha(12, 3, QStringLiteral("12.2"), {}, 3, 0.0, CONDICAO);
        ModeloLinhas::separaResultadoFundeb(t);
        QCOMPARE(t.valor(QStringLiteral("12.1")), aumento);
        QCOMPARE(t.valor(QStringLiteral("12.2")), reducao);
    }

    // The percentage lines: 100 × numerator ÷ denominator into the target
    // (which held 9). First generation: a missing operand counts 0, a zero
    // denominator keeps the target. Second: a missing operand writes
    // nothing, a zero operand writes 0, 15 significant digits.
    void calculaPercentual_data()
    {
        QTest::addColumn<int>("geracao");
        QTest::addColumn<QString>("numerador");
        QTest::addColumn<QString>("denominador");
        QTest::addColumn<double>("esperado");
        // The generation travels through the table as an int and is cast back to Geracao at the
        // call.
        const int p = int(Geracao::Primeira), s = int(Geracao::Segunda);
        QTest::newRow("1ª: 50 sobre 200") << p << "N50" << "D200" << 25.0;
        QTest::newRow("1ª: denominador zero mantém o alvo") << p << "N50" << "D0" << 9.0;
        QTest::newRow("1ª: denominador ausente mantém o alvo") << p << "N50" << "ausente" << 9.0;
        QTest::newRow("1ª: numerador ausente conta 0") << p << "ausente" << "D200" << 0.0;
        // Evaluated left to right, as (100 × 1) ÷ 3. The comparison is exact, so dividing first
        // could change the last bit and fail the row.
        QTest::newRow("1ª: um terço sem arredondar") << p << "N1" << "D3" << 100.0 * 1.0 / 3.0;
        QTest::newRow("2ª: 50 sobre 200") << s << "N50" << "D200" << 25.0;
        QTest::newRow("2ª: denominador zero escreve 0") << s << "N50" << "D0" << 0.0;
        QTest::newRow("2ª: numerador zero escreve 0") << s << "N0" << "D200" << 0.0;
        QTest::newRow("2ª: numerador ausente não escreve") << s << "ausente" << "D200" << 9.0;
        QTest::newRow("2ª: denominador ausente não escreve") << s << "N50" << "ausente" << 9.0;
        // The literal has exactly fifteen significant digits, so it is a different double from the
        // unrounded third expected of the first generation.
        QTest::newRow("2ª: quinze algarismos") << s << "N1" << "D3" << 33.3333333333333;
    }

    void calculaPercentual()
    {
        QFETCH(int, geracao);
        QFETCH(QString, numerador);
        QFETCH(QString, denominador);
        QFETCH(double, esperado);
        Tabela t;
        t.incluiLinha(1, 1, QStringLiteral("N50"), {}, 50, 0.0, SQL);
        t.incluiLinha(1, 2, QStringLiteral("N0"), {}, 0, 0.0, SQL);
        t.incluiLinha(1, 3, QStringLiteral("N1"), {}, 1, 0.0, SQL);
        t.incluiLinha(1, 4, QStringLiteral("D200"), {}, 200, 0.0, SQL);
        t.incluiLinha(1, 5, QStringLiteral("D0"), {}, 0, 0.0, SQL);
        t.incluiLinha(1, 6, QStringLiteral("D3"), {}, 3, 0.0, SQL);
        // The quotient goes into VALOR, replacing the 9. The line's PERCENTUAL of 4 must survive
        // every row.
        t.incluiLinha(1, 7, QStringLiteral("P"), {}, 9, 4.0, SOMA);
        ModeloLinhas::calculaPercentual(t, QStringLiteral("P"), numerador, denominador, Geracao(geracao));
        // exactly, to the last bit
        QCOMPARE(QString::number(t.valor(QStringLiteral("P")), 'g', 17), QString::number(esperado, 'g', 17));
        QCOMPARE(t.linha(QStringLiteral("P"))->percentual.value(), 4.0);
        // a missing target: nothing happens
        ModeloLinhas::calculaPercentual(t, QStringLiteral("ausente"), numerador, denominador, Geracao(geracao));
        // The seven lines inserted above are still all there is: an absent target is not created.
        QCOMPARE(t.linhas.size(), std::size_t(7));
    }

    // The "4º" line: the sums of the first "1º", "2º" and "3º" lines.
    void totalizaDecendios_data()
    {
        QTest::addColumn<bool>("comTotal");
        QTest::addColumn<bool>("comSegundo");
        QTest::addColumn<double>("arrec");
        QTest::addColumn<double>("obrig");
        QTest::addColumn<double>("deposito");
        // 10 + 20 + 30 = 60, 2.5 + 5 + 7.5 = 15 and 1 + 2 + 3 = 6. Without the second header the
        // next row loses 20, 5 and 2.
        QTest::newRow("três cabeçalhos") << true << true << 60.0 << 15.0 << 6.0;
        QTest::newRow("cabeçalho ausente não soma") << true << false << 40.0 << 10.0 << 4.0;
        QTest::newRow("sem linha 4º nada muda") << false << true << 0.0 << 0.0 << 0.0;
    }

    void totalizaDecendios()
    {
        QFETCH(bool, comTotal);
        QFETCH(bool, comSegundo);
        QFETCH(double, arrec);
        QFETCH(double, obrig);
        QFETCH(double, deposito);
        TabelaDecendios d;
        d.incluiLinha(0, 0, QStringLiteral("0"), QStringLiteral("JANEIRO"), TITULO);
        // incluiLinha takes no amounts for this table, so they are set on the last element just
        // after the insertion. This relies on new lines being appended at the end.
        auto cabecalho = [&d](int id, const QString &codigo, double a, double o, double dep) {
            d.incluiLinha(1, id, codigo, {}, {});
            d.linhas.back().totalArrec = a;
            d.linhas.back().transfObrig = o;
            d.linhas.back().deposito = dep;
        };
        cabecalho(1, QStringLiteral("1º"), 10, 2.5, 1);
        if (comSegundo)
            cabecalho(2, QStringLiteral("2º"), 20, 5, 2);
        cabecalho(3, QStringLiteral("3º"), 30, 7.5, 3);
        // A repeated code must not be added: counting this line would raise each sum by 1000.
        cabecalho(4, QStringLiteral("3º"), 1000, 1000, 1000); // not the first "3º"
        if (comTotal)
            cabecalho(5, QStringLiteral("4º"), 0, 0, 0);
        ModeloLinhas::totalizaDecendios(d);
        LinhaDecendio *total = d.linha(1, QStringLiteral("4º"));
        // The pointer is null exactly when the row asked for no total line. The return below then
        // ends the slot before the pointer is used, so the zeros expected in that row are never
        // compared.
        QCOMPARE(total != nullptr, comTotal);
        if (!total)
            return;
        QCOMPARE(total->totalArrec, arrec);
        QCOMPARE(total->transfObrig, obrig);
        QCOMPARE(total->deposito, deposito);
    }

    // somaCodigos on both tables: each ten-day group (TIPO 4-12) sums its own
    // lines; line "3" also sets the summary totals: vReceitaTotal = line 3 of
    // the line table (140 + 20 = 160), vReceita15 = the obligations of the
    // groups that have a "3" line (35 + 5 = 40).
    void somaCodigosDecendios()
    {
        Tabela t;
        t.incluiLinha(1, 1, QStringLiteral("1"), {}, 120, 30.0, SOMA);
        t.incluiLinha(2, 2, QStringLiteral("2"), {}, 40, 10.0, SOMA);
        t.incluiLinha(3, 3, QStringLiteral("3"), {}, 0, 0.0, SOMA);
        TabelaDecendios d;
        // The current size serves as the ID, so IDs follow insertion order. Only the two amounts
        // that the sum handles are filled in.
        auto linha = [&d](int tipo, const QString &codigo, double a, double o) {
            d.incluiLinha(tipo, int(d.linhas.size()), codigo, {}, SQL);
            d.linhas.back().totalArrec = a;
            d.linhas.back().transfObrig = o;
        };
        linha(4, QStringLiteral("1"), 100, 25);
        linha(4, QStringLiteral("2"), 40, 10);
        linha(4, QStringLiteral("3"), 0, 0);
        linha(5, QStringLiteral("1"), 20, 5);
        linha(5, QStringLiteral("3"), 0, 0);
        // With its 999 this group would spoil both summary totals if they took in groups that have
        // no target line.
        linha(6, QStringLiteral("1"), 999, 999); // no "3" line in group 6
        // One call updates both tables: the list is applied once to t and once inside each group
        // of d.
        ModeloLinhas::somaCodigos(t, QStringLiteral("3"), QStringLiteral("1;2;"), &d);
        QCOMPARE(t.valor(QStringLiteral("3")), 160.0);
        QCOMPARE(d.linha(4, QStringLiteral("3"))->totalArrec, 140.0);
        QCOMPARE(d.linha(4, QStringLiteral("3"))->transfObrig, 35.0);
        QCOMPARE(d.linha(5, QStringLiteral("3"))->totalArrec, 20.0);
        QCOMPARE(d.linha(5, QStringLiteral("3"))->transfObrig, 5.0);
        QCOMPARE(d.vReceitaTotal, Currency::fromInt(160));
        QCOMPARE(d.vReceita15, Currency::fromInt(40));
        // The deposit is not part of the sum and stays at 0.
        QCOMPARE(d.linha(4, QStringLiteral("3"))->deposito, 0.0);
    }

    // The first generation's whole sequence on a small main-statement table
    // (hand figures in the comments).
    void calculaLinhasSequencia()
    {
        QStringList chamadas;
        const Tabela t = executaSequencia(chamadas, {}, nullptr);
        // queries in code order, revenue (TIPO <= 12) first
        QCOMPARE(chamadas, (QStringList{"R 1.1.1", "R 1.1.2", "R 1.4", "R 10.1", "R 11.1", "R 2.2", "D 13.1",
                                         "D 14.1", "D 17.1.1"}));
        QCOMPARE(t.valor(QStringLiteral("1.1")), 140.0);  // 100 + 40
        QCOMPARE(t.valor(QStringLiteral("1")), 200.0);    // 140 + 60
        QCOMPARE(t.valor(QStringLiteral("2")), 200.0);    // 2.2
        QCOMPARE(t.valor(QStringLiteral("3")), 400.0);    // 1 + 2
        QCOMPARE(t.linha(QStringLiteral("3"))->percentual.value(), 100.0); // 25 + 10 + 15 + 50
        QCOMPARE(t.valor(QStringLiteral("10")), 120.0);
        QCOMPARE(t.valor(QStringLiteral("11")), 300.0);
        // 300 - 120 = 180 is positive, so it is also moved to 12.1, and 12.2 keeps its 0.
        QCOMPARE(t.valor(QStringLiteral("12")), 180.0);   // 11.1 - 10
        QCOMPARE(t.valor(QStringLiteral("12.1")), 180.0);
        QCOMPARE(t.valor(QStringLiteral("12.2")), 0.0);
        QCOMPARE(t.valor(QStringLiteral("15")), 120.0);   // 90 + 30
        QCOMPARE(t.valor(QStringLiteral("16.1")), 30.0);  // 100 × 90 / 300
        QCOMPARE(t.valor(QStringLiteral("16.2")), 10.0);  // 100 × 30 / 300
        QCOMPARE(t.valor(QStringLiteral("16")), 40.0);
        QCOMPARE(t.valor(QStringLiteral("17")), 500.0);
        QCOMPARE(t.valor(QStringLiteral("24")), 180.0);   // copy of 12
        QCOMPARE(t.valor(QStringLiteral("26")), 180.0);   // 24 + 25 (still 0)
        QCOMPARE(t.valor(QStringLiteral("27")), 320.0);   // 17 + 18 - 26
        QCOMPARE(t.valor(QStringLiteral("25")), 80.0);    // 100 × 320 / 400
    }

    // Failing queries: the lines keep their amounts, the run goes on, and
    // the failures are told once, every one of them.
    void calculaLinhasErros()
    {
        QStringList chamadas, avisos;
        const Tabela t = executaSequencia(chamadas, {QStringLiteral("1.1.2"), QStringLiteral("14.1")}, &avisos);
        // The list has a single element: both failures arrive in one call, joined by a line break
        // and in the order the queries ran.
        QCOMPARE(avisos, QStringList{QStringLiteral("Erro codigo: 1.1.2 tipo: R\nErro codigo: 14.1 tipo: D")});
        QCOMPARE(t.valor(QStringLiteral("1.1.2")), 0.0);
        // The failed 1.1.2 still holds its initial 0, so 1.1 is 100 + 0. In the same way 15 is 90
        // + 0 further down.
        QCOMPARE(t.valor(QStringLiteral("1.1")), 100.0);
        QCOMPARE(t.valor(QStringLiteral("15")), 90.0);
        // The lambda records a call before it throws, so nine entries mean that no query was
        // skipped after a failure.
        QCOMPARE(chamadas.size(), 9);
        QStringList semAviso;
        executaSequencia(chamadas, {}, &semAviso);
        // An empty list shows that the callback was not called at all; a call with an empty text
        // would have left one element.
        QCOMPARE(semAviso, QStringList());
    }

    // The decendial table holds only lines 1 to 3: the whole sequence runs,
    // the tail sums the ten-day groups and each header's difference.
    void calculaLinhasDecendial()
    {
        Tabela t;
        t.incluiLinha(0, 0, QStringLiteral("0"), QStringLiteral("RECEITAS"), 0, 0.0, NDA);
        t.incluiLinha(1, 1, QStringLiteral("1"), {}, 0, 0.0, SOMA);
        t.incluiLinha(1, 2, QStringLiteral("1.1"), {}, 0, 0.0, SOMA);
        t.incluiLinha(1, 3, QStringLiteral("1.1.1"), {}, 0, 0.0, SQL);
        t.incluiLinha(2, 4, QStringLiteral("2"), {}, 0, 0.0, SOMA);
        t.incluiLinha(2, 5, QStringLiteral("2.2"), {}, 0, 0.0, SQL);
        t.incluiLinha(3, 6, QStringLiteral("3"), {}, 0, 0.0, SOMA);
        TabelaDecendios d;
        d.incluiLinha(1, 0, QStringLiteral("1º"), {}, {});
        d.linhas.back().transfObrig = 30;
        d.linhas.back().deposito = 12.5;
        for (const char *c : {"1.1.1", "1.1", "1", "2.2", "2", "3"})
            d.incluiLinha(4, int(d.linhas.size()), QString::fromLatin1(c), {}, SQL);
        d.linha(4, QStringLiteral("1.1.1"))->totalArrec = 80;
        d.linha(4, QStringLiteral("1.1.1"))->transfObrig = 20;
        d.linha(4, QStringLiteral("2.2"))->totalArrec = 40;
        d.linha(4, QStringLiteral("2.2"))->transfObrig = 10;
        const ConsultaLinha consulta = [](const QString &, const LinhaModelo &l) {
            return l.codigo == QLatin1String("1.1.1") ? ValoresLinha{200, 50.0} : ValoresLinha{60, 15.0};
        };
        // The tail is passed as a callback that captures t and d by reference, so it works on the
        // same tables as the sequence and not on copies. The empty braces leave the error notice
        // unset.
        ModeloLinhas::calculaLinhas(t, &d, consulta, {}, [&] { caudaDecendial(t, d); });
        QCOMPARE(t.valor(QStringLiteral("3")), 260.0);
        // 80 + 40 = 120 received and 20 + 10 = 30 owed. With a single group, its 30 is also the
        // whole of vReceita15.
        QCOMPARE(d.linha(4, QStringLiteral("3"))->totalArrec, 120.0);
        QCOMPARE(d.linha(4, QStringLiteral("3"))->transfObrig, 30.0);
        QCOMPARE(d.vReceitaTotal, Currency::fromInt(260));
        QCOMPARE(d.vReceita15, Currency::fromInt(30));
        // The difference is the obligation less the deposit: 30 - 12.5 = 17.5.
        QCOMPARE(d.linha(1, QStringLiteral("1º"))->diferenca, 17.5);
    }

    // The table as the report reads it: ID order, PERCENTUAL null kept.
    void preencheDataSet()
    {
        // The line with ID 2 is inserted first, so the data set can only start with code 1 if the
        // lines are sorted on the way.
        Tabela t;
        t.incluiLinha(2, 2, QStringLiteral("2"), QStringLiteral("  segunda"), 1.5, std::nullopt, SQL);
        t.incluiLinha(1, 1, QStringLiteral("1"), QStringLiteral("primeira"), 3, 0.75, SOMA);
        ClientDataSet ds;
        ModeloLinhas::preencheDataSet(t, ds);
        QCOMPARE(ds.fieldCount(), 7);
        QCOMPARE(ds.recordCount(), 2);
        ds.first();
        QCOMPARE(ds.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("1"));
        QCOMPARE(ds.value(QStringLiteral("PERCENTUAL")).toDouble(), 0.75);
        ds.next();
        // The two leading spaces of the description must reach the data set untrimmed.
        QCOMPARE(ds.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("  segunda"));
        // An unset percentage has to arrive as a null field, which the report can tell from a
        // calculated 0.
        QVERIFY(ds.value(QStringLiteral("PERCENTUAL")).isNull());
        QCOMPARE(ds.value(QStringLiteral("FILTRO")).toString(), SQL);
    }

private:
    // The small main-statement table of calculaLinhasSequencia, its queries
    // answering from a table; the codes in falhas throw.
    static Tabela executaSequencia(QStringList &chamadas, const QStringList &falhas, QStringList *avisos)
    {
        Tabela t;
        int id = 0;
        // Every line starts with zero amounts, so each figure in the result comes from a query or
        // a calculation. IDs follow the order of the calls below.
        auto l = [&](int tipo, const char *codigo, const QString &filtro) {
            t.incluiLinha(tipo, id++, QString::fromLatin1(codigo), {}, 0, 0.0, filtro);
        };
        l(0, "0", NDA);
        l(1, "1", SOMA);
        l(1, "1.1", SOMA);
        l(1, "1.1.1", SQL);
        l(1, "1.1.2", SQL);
        l(1, "1.4", SQL);
        l(2, "2", SOMA);
        l(2, "2.2", SQL);
        l(3, "3", SOMA);
        l(10, "10", SOMA);
        l(10, "10.1", SQL);
        l(11, "11", SOMA);
        l(11, "11.1", SQL);
        l(12, "12", SOMA);
        l(12, "12.1", CONDICAO);
        l(12, "12.2", CONDICAO);
        l(13, "13", SOMA);
        l(13, "13.1", SQL);
        l(14, "14", SOMA);
        l(14, "14.1", SQL);
        l(15, "15", SOMA);
        l(16, "16", SOMA);
        l(16, "16.1", SOMA);
        l(16, "16.2", SOMA);
        l(17, "17", SOMA);
        l(17, "17.1", SOMA);
        l(17, "17.1.1", SQL);
        l(24, "24", SOMA);
        l(25, "25", SOMA);
        l(26, "26", SOMA);
        l(27, "27", SOMA);
        // One answer for each line marked SQL above. The lookup uses at(), which throws for an
        // unknown code, so a new SQL line in the table needs an entry here too.
        const std::map<QString, ValoresLinha> respostas{
            {"1.1.1", {100, 25.0}}, {"1.1.2", {40, 10.0}}, {"1.4", {60, 15.0}}, {"2.2", {200, 50.0}},
            {"10.1", {120, 0.0}},   {"11.1", {300, 0.0}},  {"13.1", {90, 0.0}}, {"14.1", {30, 0.0}},
            {"17.1.1", {500, 0.0}}};
        // The caller may pass the same list to several runs, as calculaLinhasErros does; clearing
        // it keeps the calls of one run only.
        chamadas.clear();
        const ConsultaLinha consulta = [&](const QString &tipo, const LinhaModelo &linha) {
            chamadas << tipo + QLatin1Char(' ') + linha.codigo;
            if (falhas.contains(linha.codigo))
                throw std::runtime_error("falha");
            return respostas.at(linha.codigo);
        };
        // Stays an empty function when the caller passes no list. Otherwise each notice is
        // appended to the caller's list, which must outlive the run.
        AvisoErros aviso;
        if (avisos)
            aviso = [avisos](const QString &texto) { *avisos << texto; };
        ModeloLinhas::calculaLinhas(t, nullptr, consulta, aviso);
        return t;
    }
};

// Supplies a main() without a graphical application, so the tests run with no display. The include
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestModeloLinhas)
#include "test_modelolinhas.moc"
