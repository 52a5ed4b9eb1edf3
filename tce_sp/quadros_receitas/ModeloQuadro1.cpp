#include "tce_sp/quadros_receitas/ModeloQuadro1.h"

#include "tce_sp/pattern/ExportacaoPlanilha.h"
#include "tce_sp/quadros_receitas/SomaQuadro.h"

#include <cmath>

using LinhasQuadro1::Conjunto;

namespace {

// The income and credit sets read the entries of the fichas of share 100
// that meet the condition.
const QString receitFicha100 = QStringLiteral(
    "SELECT SUM(VAREC) AS %1 FROM RECEIT WHERE (%2) AND FICHA IN (SELECT FICHA FROM RECDIS WHERE PERCE=100 AND ");
const QString noTrimestre = QStringLiteral("DTLAN>=:D1 AND DTLAN<=:D2");
const QString ateFim = QStringLiteral("DTLAN<=:D2");

} // namespace

ModeloQuadro1::Consultas ModeloQuadro1::consultas(const LinhasQuadro1::Linha &l)
{
    Consultas c;
    if (l.filtro.trimmed().isEmpty())
        return c;
    switch (l.conjunto) {
    case Conjunto::Ed:
    case Conjunto::EdSemPerce: {
        const QString perce = l.conjunto == Conjunto::Ed ? QStringLiteral("(PERCE<>100 OR PERCE IS NULL) AND ") : QString();
        const QString base = QStringLiteral("SELECT SUM(VAREC) AS %1 FROM RECEIT WHERE (%2) AND FICHA IN "
                                            "(SELECT FICHA FROM RECDIS WHERE TIPO='ED' AND ") + perce;
        c.valor = base.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE (RECDIS.TIPO='ED' AND ") + l.filtro;
        break;
    }
    case Conjunto::Deducoes: {
        // the deduction postings name the reduced card in FICHADEDUZ
        const QString base = QStringLiteral("SELECT SUM(VAREC) AS %1 FROM RECEIT INNER JOIN RECDIS A ON A.FICHA=RECEIT.FICHADEDUZ "
                                            "WHERE (%2) AND A.CODRE LIKE :MASCARA");
        c.valor = base.arg(QStringLiteral("VALOR"), noTrimestre);
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), ateFim);
        c.orcada = QStringLiteral("SELECT SUM(R.VALOR) AS ORCADA FROM RECORC_DEDUCOES R WHERE R.CODRE LIKE :MASCARA");
        c.paramsOrcada[QStringLiteral("MASCARA")] = l.filtro;
        break;
    }
    case Conjunto::Fundeb:
    case Conjunto::Credito:
        c.valor = receitFicha100.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = receitFicha100.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE (") + l.filtro;
        break;
    case Conjunto::Rendimentos:
        c.valor = receitFicha100.arg(QStringLiteral("VALOR"), noTrimestre) + l.filtro;
        c.acumulada = receitFicha100.arg(QStringLiteral("ACUMULADA"), ateFim) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS WHERE FICHA IN "
                                  "(SELECT FICHA FROM RECDIS WHERE PERCE=100 AND ") + l.filtro;
        break;
    case Conjunto::Qse: {
        const QString base = QStringLiteral("SELECT SUM(RECEIT.VAREC) AS %1 FROM RECEIT INNER JOIN RECDIS ON RECEIT.FICHA=RECDIS.FICHA "
                                            "INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE %2 AND RECDIS.PERCE=100 AND ");
        c.valor = base.arg(QStringLiteral("VALOR"), QStringLiteral("RECEIT.DTLAN>=:D1 AND RECEIT.DTLAN<=:D2")) + l.filtro;
        c.acumulada = base.arg(QStringLiteral("ACUMULADA"), QStringLiteral("RECEIT.DTLAN<=:D2")) + l.filtro;
        c.orcada = QStringLiteral("SELECT SUM(TOTOR) AS ORCADA FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE ")
                   + l.filtro;
        break;
    }
    }
    return c;
}

void ModeloQuadro1::calcula(FbConnection &conexao, int ano, int q, bool layoutApos2018)
{
    qrAnalitico.close();
    qrAnalitico.clearFields();
    for (const char *t : {"GRUPO", "SUBGRUPO", "SUBGRUPO2"})
        qrAnalitico.addField(QLatin1String(t), FieldType::String, 60);
    qrAnalitico.addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    qrAnalitico.addField(QStringLiteral("NOME"), FieldType::String, 255);
    for (const char *t : {"ORCADA", "VALORTRIMESTRE", "ACUMULADO"})
        qrAnalitico.addField(QLatin1String(t), FieldType::Float);
    qrAnalitico.addField(QStringLiteral("LINHA"), FieldType::Integer);
    qrAnalitico.createDataSet();

    const QDate d1 = SomaQuadro::inicioTrimestre(ano, q), d2 = SomaQuadro::fimTrimestre(ano, q);
    const QList<LinhasQuadro1::Linha> linhas =
        m_variante == Variante::Q01A ? LinhasQuadro1::quadro1A(layoutApos2018) : LinhasQuadro1::quadro1B(layoutApos2018);
    for (const LinhasQuadro1::Linha &l : linhas) {
        const Consultas c = consultas(l);
        Decimal valor, orcada, acumulada;
        if (!c.valor.isEmpty()) {
            FbParams periodo{{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
            FbParams fim{{QStringLiteral("D2"), d2}};
            if (l.conjunto == Conjunto::Deducoes) {
                periodo[QStringLiteral("MASCARA")] = l.filtro;
                fim[QStringLiteral("MASCARA")] = l.filtro;
            }
            acumulada = SomaQuadro::soma(conexao, c.acumulada, fim);
            orcada = SomaQuadro::soma(conexao, c.orcada, c.paramsOrcada);
            valor = SomaQuadro::soma(conexao, c.valor, periodo);
        }
        qrAnalitico.appendRecord({l.grupo, l.subgrupo, QString(), QString(), l.nome, orcada.toDouble(), valor.toDouble(),
                                  acumulada.toDouble(), l.linha});
    }
    qrAnalitico.first();
}

double ModeloQuadro1::valorExportado(Variante variante, double acumulado)
{
    return variante == Variante::Q01A ? std::fabs(acumulado) : acumulado;
}

void ModeloQuadro1::exporta(ExportacaoPlanilha &exportacao)
{
    for (qrAnalitico.first(); !qrAnalitico.eof(); qrAnalitico.next()) {
        const int linha = static_cast<int>(qrAnalitico.asInteger(QStringLiteral("LINHA")));
        if (linha != 0)
            exportacao.escreveNumero(exportacao.coluna(), linha,
                                     valorExportado(m_variante, qrAnalitico.asFloat(QStringLiteral("ACUMULADO"))));
    }
    qrAnalitico.first();
}
