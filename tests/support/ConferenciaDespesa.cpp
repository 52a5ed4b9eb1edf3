/*
 * Compares expense lines worked out by hand with the line table, the report's text dump and the
 * workbook's cells. porComponente turns the dump into the map that confereSecao reads. A failed
 * QCOMPARE or QVERIFY2 leaves only the helper it stands in, so the calling test goes on unless it
 * checks for the failure itself.
 */
#include "tests/support/ConferenciaDespesa.h"

#include "framework/data/ClientDataSet.h"

#include <QLocale>
#include <QTest>

namespace ConferenciaDespesa {

qint64 centavos(double v)
{
    // Rounds instead of cutting off: 0.29 * 100 is slightly below 29 as a double and would be cut
    // to 28.
    return qRound64(v * 100);
}

void confere(ClientDataSet &q, const QList<LinhaEsperada> &esperadas)
{
    // Checked first, so that the index into esperadas stays in range in the loop.
    QCOMPARE(q.recordCount(), esperadas.size());
    int i = 0;
    for (q.first(); !q.eof(); q.next(), ++i) {
        const LinhaEsperada &e = esperadas[i];
        const QByteArray onde = QByteArray("linha ") + QByteArray::number(i + 1) + ' ' + e.cfpro + ' ' + e.catec;
        QCOMPARE(q.asString(QStringLiteral("TIPO")), QString::fromUtf8(e.tipo));
        QCOMPARE(q.asString(QStringLiteral("FIL")), QStringLiteral("V"));
        QCOMPARE(q.asString(QStringLiteral("CFPRO")), QLatin1String(e.cfpro));
        QCOMPARE(q.asString(QStringLiteral("CATEC")), QLatin1String(e.catec));
        QCOMPARE(q.asString(QStringLiteral("FICHA")), QLatin1String(e.fichas));
        // The order must match campos below, as both are read with the same index.
        const double v[] = {e.t1, e.t2, e.t3, e.t4, e.acumulado, e.liquidado, e.pago};
        const char *const campos[] = {"T1", "T2", "T3", "T4", "ACUMULADO", "LIQUIDADO", "ACUMULADOPAGO"};
        for (int c = 0; c < 7; ++c)
            QVERIFY2(centavos(q.asFloat(QLatin1String(campos[c]))) == centavos(v[c]),
                     onde + ' ' + campos[c] + ": " + QByteArray::number(q.asFloat(QLatin1String(campos[c])), 'f', 2));
    }
}

void mesmasLinhas(ClientDataSet &a, ClientDataSet &b)
{
    QCOMPARE(b.fieldCount(), a.fieldCount());
    QCOMPARE(b.recordCount(), a.recordCount());
    int i = 0;
    // Only the end of a is tested; b keeps step because the counts were found equal above.
    for (a.first(), b.first(); !a.eof(); a.next(), b.next(), ++i)
        for (int c = 0; c < a.fieldCount(); ++c)
            QVERIFY2(a.value(c) == b.value(c), QByteArray("linha ") + QByteArray::number(i + 1) + ", campo " + QByteArray::number(c));
}

QList<LinhaEsperada> zeradas(QList<LinhaEsperada> linhas)
{
    for (LinhaEsperada &l : linhas)
        l.t1 = l.t2 = l.t3 = l.t4 = l.acumulado = l.liquidado = l.pago = 0;
    return linhas;
}

QMap<QString, QStringList> porComponente(const QString &dump)
{
    QMap<QString, QStringList> r;
    for (const QString &l : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList partes = l.split(QLatin1Char('|'));
        // Text that itself contains "|" is joined again: "1|d|X|a|b" gives "a|b" under X. Lines
        // with fewer than four parts are skipped.
        if (partes.size() >= 4)
            r[partes[2]] << partes.mid(3).join(QLatin1Char('|'));
    }
    return r;
}

void confereSecao(const QMap<QString, QStringList> &dump, const QString &sufixo, const QList<LinhaEsperada> &linhas,
                  int trimestre, const QList<double> &blocos, const QList<double> &total, const QStringList &titulos)
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    auto texto = [&](double v) { return ptBR.toString(v, 'f', 2); };
    // A component missing from the dump gives an empty list, which passes only where no text is
    // expected.
    auto de = [&](const char *nome) { return dump.value(QLatin1String(nome) + sufixo); };
    QStringList trim, acum, liq, pago, fichas;
    for (const LinhaEsperada &l : linhas) {
        const double t[] = {l.t1, l.t2, l.t3, l.t4};
        // trimestre must be 1 to 4; 2 picks t[1], the second quarter.
        trim << texto(t[trimestre - 1]);
        acum << texto(l.acumulado);
        liq << texto(l.liquidado);
        pago << texto(l.pago);
        fichas << QLatin1String(l.fichas);
    }
    QCOMPARE(de("ppFICHA"), fichas);
    QCOMPARE(de("PPTRI1"), trim);
    QCOMPARE(de("ppACUMULADO"), acum);
    QCOMPARE(de("ppLIQUIDADO"), liq);
    QCOMPARE(de("ppACUMULADOPAGO"), pago);
    const char *const grupo[] = {"T1", "T2", "T3", "T4"};
    const char *const geral[] = {"TT1", "TT2", "TT3", "TT4"};
    for (int c = 0; c < 4; ++c) {
        QStringList esperado;
        // blocos is flat, four amounts a block: with 8 values, column c = 1 takes indexes 1 and 5.
        for (int b = 0; b < blocos.size() / 4; ++b)
            esperado << texto(blocos[4 * b + c]);
        QCOMPARE(de(grupo[c]), esperado);
        QCOMPARE(de(geral[c]), QStringList{texto(total[c])});
    }
    QCOMPARE(de("ppLabel15"), titulos);
}

void confereCelulas(QHash<QString, QVariant> celulas, const QHash<QString, QVariant> &esperado)
{
    // Rounds the copy received by value, so the caller's cells stay as they are. Only the written
    // cells are rounded: 0.1 + 0.2 becomes 30 / 100 and equals an expected 0.3.
    for (auto it = celulas.begin(); it != celulas.end(); ++it)
        if (it.value().typeId() == QMetaType::Double)
            it.value() = double(centavos(it.value().toDouble())) / 100;
    // Equal sizes and every expected key matched below together rule out extra cells.
    QCOMPARE(celulas.size(), esperado.size());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(celulas.value(it.key()) == it.value(), qPrintable(it.key()));
}

} // namespace ConferenciaDespesa
