#include "framework/firebird/FbClient.h"
#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"
#include "statements/main_statement/ConsultaCombinada.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(ConsultaCombinada::Linha)

// The lines of one query shape read in one pass: the text of the combined
// query, each line's sum against its own query, and a line whose selection
// cannot run (the combined query fails, the lines run one by one, the
// failed one is named and the others keep their figures).
class TestConsultaCombinada : public QObject
{
    Q_OBJECT

    std::unique_ptr<FbConnection> m_db;
    int m_consultas = 0;

    // Postings up to the end of June count; the one of December does not.
    ConsultaCombinada::Forma forma() const
    {
        return {QStringLiteral("FROM MOV M WHERE M.DT <= :ATE"), QStringLiteral("M.V")};
    }

    ConsultaCombinada::Executa executa()
    {
        return [this](const QString &sql) {
            ++m_consultas;
            const FbResult r = m_db->select(sql, FbParams{{QStringLiteral("ATE"), QDate(2019, 6, 30)}});
            return r.rows.empty() ? std::vector<DbValue>{} : r.rows.front();
        };
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<FbConnection>(TestDatabase::scratch(QString(), QStringLiteral("consultacombinada")));
        m_db->create();
        m_db->execute(QStringLiteral("CREATE TABLE MOV (CODIGO VARCHAR(10), V NUMERIC(18,2), DT DATE)"));
        const char *linhas[] = {
            "INSERT INTO MOV VALUES ('1.1', 100.00, '2019-01-10')", "INSERT INTO MOV VALUES ('1.1', 50.25, '2019-06-30')",
            "INSERT INTO MOV VALUES ('1.2', 10.00, '2019-03-01')",  "INSERT INTO MOV VALUES ('1.1', 1000.00, '2019-12-31')",
            "INSERT INTO MOV VALUES ('2', NULL, '2019-02-01')",     "INSERT INTO MOV VALUES ('2', 7.50, '2019-02-02')",
            "INSERT INTO MOV VALUES ('3', -20.00, '2019-04-04')",
        };
        for (const char *l : linhas)
            m_db->execute(QString::fromLatin1(l));
    }

    void cleanupTestCase()
    {
        m_db.reset();
        FbClient::shutdown();
    }

    void textoDaConsultaCombinada()
    {
        const std::vector<ConsultaCombinada::Linha> linhas{{3, QStringLiteral(" AND M.CODIGO = '1' ")},
                                                           {97, QStringLiteral(" AND M.CODIGO = '2'")}};
        QCOMPARE(ConsultaCombinada::sqlCombinada(forma(), linhas),
                 QStringLiteral("SELECT COALESCE(SUM(CASE WHEN 1 = 1  AND M.CODIGO = '1'  THEN M.V ELSE 0 END), 0) AS L3, "
                                "COALESCE(SUM(CASE WHEN 1 = 1  AND M.CODIGO = '2' THEN M.V ELSE 0 END), 0) AS L97 "
                                "FROM MOV M WHERE M.DT <= :ATE"));
        QCOMPARE(ConsultaCombinada::sqlLinha(forma(), linhas[1]),
                 QStringLiteral("SELECT COALESCE(SUM(M.V), 0) AS VALOR FROM MOV M WHERE M.DT <= :ATE  AND M.CODIGO = '2'"));
    }

    void somaDeCadaLinha_data()
    {
        QTest::addColumn<ConsultaCombinada::Linha>("linha");
        QTest::addColumn<QString>("esperado");
        // 100.00 + 50.25 + 10.00 (the 1000.00 of December is after :ATE)
        QTest::newRow("prefixo soma as linhas do período") << ConsultaCombinada::Linha{1, QStringLiteral(" AND M.CODIGO LIKE '1.%'")}
                                                           << QStringLiteral("160.25");
        // NULL + 7.50: the NULL counts nothing
        QTest::newRow("valor nulo não conta") << ConsultaCombinada::Linha{2, QStringLiteral(" AND M.CODIGO = '2'")}
                                              << QStringLiteral("7.50");
        QTest::newRow("nenhuma linha dá zero") << ConsultaCombinada::Linha{3, QStringLiteral(" AND M.CODIGO = '9'")}
                                               << QStringLiteral("0.00");
        QTest::newRow("valor negativo") << ConsultaCombinada::Linha{4, QStringLiteral(" AND M.CODIGO = '3' ")}
                                        << QStringLiteral("-20.00");
        QTest::newRow("OR entre parênteses não vaza") << ConsultaCombinada::Linha{5, QStringLiteral(" AND (M.CODIGO = '3' OR M.CODIGO = '1.2')")}
                                                      << QStringLiteral("-10.00");
    }

    // Each line alone and inside the combined query of all the table's
    // lines give the hand-computed sum.
    void somaDeCadaLinha()
    {
        QFETCH(ConsultaCombinada::Linha, linha);
        QFETCH(QString, esperado);
        const Decimal alvo = *Decimal::parse(esperado);
        const auto porLinha = ConsultaCombinada::calculaPorLinha(forma(), {linha}, executa());
        QVERIFY(porLinha.falhas.empty());
        QCOMPARE(porLinha.valores.at(linha.id), alvo);

        std::vector<ConsultaCombinada::Linha> todas{{1, QStringLiteral(" AND M.CODIGO LIKE '1.%'")},
                                                    {2, QStringLiteral(" AND M.CODIGO = '2'")},
                                                    {3, QStringLiteral(" AND M.CODIGO = '9'")},
                                                    {4, QStringLiteral(" AND M.CODIGO = '3' ")}};
        todas.push_back({linha.id + 100, linha.selecao});
        m_consultas = 0;
        const auto combinada = ConsultaCombinada::calcula(forma(), todas, executa());
        QCOMPARE(m_consultas, 1);
        QVERIFY(!combinada.porLinha);
        QVERIFY(combinada.falhas.empty());
        QCOMPARE(combinada.valores.at(linha.id + 100), alvo);
    }

    // A selection naming a column the shape does not have: the combined
    // query fails, every line then runs on its own; the failed line is
    // named and the others keep their sums.
    void linhaQueFalhaENomeadaEAsOutrasSeguem()
    {
        const std::vector<ConsultaCombinada::Linha> linhas{{10, QStringLiteral(" AND M.CODIGO LIKE '1.%'")},
                                                           {11, QStringLiteral(" AND M.NAO_EXISTE = 1")},
                                                           {12, QStringLiteral(" AND M.CODIGO = '3'")}};
        m_consultas = 0;
        const auto r = ConsultaCombinada::calcula(forma(), linhas, executa());
        QCOMPARE(m_consultas, 4);
        QVERIFY(r.porLinha);
        QCOMPARE(r.falhas, std::vector<int>{11});
        QCOMPARE(r.valores.size(), std::size_t(2));
        QCOMPARE(r.valores.at(10), *Decimal::parse(QStringLiteral("160.25")));
        QCOMPARE(r.valores.at(12), *Decimal::parse(QStringLiteral("-20.00")));
    }

    void semLinhasNaoConsulta()
    {
        m_consultas = 0;
        const auto r = ConsultaCombinada::calcula(forma(), {}, executa());
        QCOMPARE(m_consultas, 0);
        QVERIFY(r.valores.empty());
    }
};

QTEST_GUILESS_MAIN(TestConsultaCombinada)
#include "test_consultacombinada.moc"
