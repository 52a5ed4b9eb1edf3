#include "courts/tcema_annexes/TdmMAanexo1.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/DataPacket.h"
#include "framework/data/Formatos.h"
#include "framework/firebird/FbStatement.h"
#include "statements/pattern/RegrasEducacao.h"

using namespace MascarasAnexoI;

namespace {

// Two sections, the second for negative amounts; the rows, the group totals and the summary share
// it so that they look alike.
const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");

// The FUNDEB deduction postings.
const QString condicaoDeducoes = QStringLiteral(" AND (RECDIS.CODRE LIKE '97%' OR RECDIS.CODRE LIKE '95%')");
// Both ends are included. leColunasPorLinha looks for :DE in this text to decide whether to bind
// the start date.
const QString noPeriodo = QStringLiteral("RECEIT.DTLAN >= :DE AND RECEIT.DTLAN <= :ATE");
// Has no start date, so the accumulated column takes in all postings up to the end date.
const QString ateFim = QStringLiteral("RECEIT.DTLAN <= :ATE");

// SUM over no rows is NULL in SQL; here that becomes zero.
Decimal decimal(const DbValue &v) { return v.isNull() ? Decimal() : v.toDecimal(); }

Decimal emDuasCasas(const Decimal &d) { return d.rescaled(2); }

} // namespace

TdmMAanexo1::TdmMAanexo1() = default;
TdmMAanexo1::~TdmMAanexo1() = default;

TdmAnexoMA::Moldura TdmMAanexo1::moldura() const
{
    Moldura m = molduraInstrucao014(QStringLiteral("ANEXO 01"), QStringLiteral("DEMONSTRATIVO DA RECEITA"));
    m.nomeExibido = QStringLiteral("ANEXO I - Demonstrativo da Receita");
    return m;
}

// The name is fixed, so each print writes to the same file.
QString TdmMAanexo1::arquivoXml() { return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("TCEMAANEXOI2007.XML"); }

// Works on one column at a time and is called for the period and for the accumulated totals.
// Example: A+B = 1000, deductions = -200, C = 300, D = 50 and E = 10 give f = 200, g = 250, a
// positive C-F of 100, h = 50 + 10 + 250 + 100 = 410 and i = 10 + 410 + 100 = 520.
TdmMAanexo1::Resumo TdmMAanexo1::resumo(const Coluna &c)
{
    Resumo r;
    // The sign is turned because the deduction postings sum to a negative amount, while F is shown
    // as a positive contribution.
    r.f = emDuasCasas(-c.deducoes);
    Decimal ab;
    for (int i = 0; i < 13; ++i)
        ab += c.linhas[static_cast<std::size_t>(i)];
    // 25 % exactly: the cents times 25, in units of 10^-4
    r.g = emDuasCasas(Decimal(ab.rescaled(2).units() * 25, 4));
    const Decimal cfundeb = c.linhas[13] + c.linhas[14] + c.linhas[15];
    const Decimal cMenosF = cfundeb - r.f;
    // When the contribution is larger than what came back, the difference counts as zero and does
    // not lower H and I.
    const Decimal positivo = cMenosF > Decimal() ? cMenosF : Decimal();
    r.h = emDuasCasas(c.linhas[16] + c.linhas[17] + c.linhas[18] + r.g + positivo);
    r.i = emDuasCasas(c.linhas[18] + r.h + positivo);
    return r;
}

TdmMAanexo1::Colunas TdmMAanexo1::leColunas(Era era, const QDate &de, const QDate &ate)
{
    // Each card's postings summed first (the period's and those up to the
    // end), for the cards some line counts; the lines' conditions, all on
    // the card, are applied to the cards' totals.
    const Tabela &t = tabela(era);
    // somas collects the output columns and cartoes the conditions that decide which cards are
    // read at all.
    QStringList somas, cartoes;
    auto soma = [&](const QString &coluna, const QString &cond, const QString &nome) {
        // "1 = 1" stands first because the conditions begin with " AND ". The CASE expressions are
        // independent, so a card that meets the conditions of two lines counts in both; when no
        // card matches, COALESCE turns the NULL into 0.
        somas << QStringLiteral("COALESCE(SUM(CASE WHEN 1 = 1%1 THEN T.%2 END), 0) AS %3").arg(cond, coluna, nome);
    };
    auto linha = [&](const QString &cond, const QString &sufixo) {
        soma(QStringLiteral("MES"), cond, QStringLiteral("M") + sufixo);
        soma(QStringLiteral("ATE"), cond, QStringLiteral("A") + sufixo);
        cartoes << QStringLiteral("(1 = 1%1)").arg(cond);
    };
    // A line without a condition gets no columns, so the reading loop below must skip the same
    // lines or it would ask for fields the query does not return.
    for (int i = 0; i < numeroLinhas; ++i) {
        const QString cond = condicao(t[static_cast<std::size_t>(i)]);
        if (!cond.isEmpty())
            linha(cond, QString::number(i + 1));
    }
    // The deductions are no numbered line; the letter gives the columns MF and AF, apart from the
    // numbered ones.
    linha(condicaoDeducoes, QStringLiteral("F"));
    // each card's sums through its index (no sort of the postings)
    const QString postagens = QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT WHERE RECEIT.FICHA = RECDIS.FICHA AND %1");
    // The inner query gives a card number and its two sums; RECDIS is joined again because the
    // lines' conditions name its columns. This needs FICHA to be unique in RECDIS, or sums would
    // be repeated. The "+ 0" keeps Firebird from using an index on DTLAN, leaving the FICHA match
    // to drive the lookup; it does not change the result. The multi-argument arg replaces its
    // markers in one pass, so the % signs in the masks are not taken for markers.
    const QString sql =
        QStringLiteral("SELECT %1 FROM (SELECT RECDIS.FICHA, (%3) AS MES, (%4) AS ATE FROM RECDIS WHERE %2) T "
                       "INNER JOIN RECDIS ON RECDIS.FICHA = T.FICHA")
            .arg(somas.join(QStringLiteral(", ")), cartoes.join(QStringLiteral(" OR ")),
                 postagens.arg(QStringLiteral("RECEIT.DTLAN + 0 >= :DE AND RECEIT.DTLAN + 0 <= :ATE")),
                 postagens.arg(QStringLiteral("RECEIT.DTLAN + 0 <= :ATE")));
    const FbParams params{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}};
    observaConsulta(sql, params);
    ClientDataSet r;
    r.loadFromQuery(*Conexao(), sql, params);
    Colunas c;
    for (int i = 0; i < numeroLinhas; ++i) {
        if (condicao(t[static_cast<std::size_t>(i)]).isEmpty())
            continue;
        c.mes.linhas[static_cast<std::size_t>(i)] = decimal(r.value(QStringLiteral("M%1").arg(i + 1)));
        c.acumulado.linhas[static_cast<std::size_t>(i)] = decimal(r.value(QStringLiteral("A%1").arg(i + 1)));
    }
    c.mes.deducoes = decimal(r.value(QStringLiteral("MF")));
    c.acumulado.deducoes = decimal(r.value(QStringLiteral("AF")));
    return c;
}

// Runs 38 queries: two for each of the 18 lines with a filter and two for the deductions.
TdmMAanexo1::Colunas TdmMAanexo1::leColunasPorLinha(Era era, const QDate &de, const QDate &ate)
{
    // The join is a LEFT JOIN, but the condition tests RECDIS columns in the WHERE, so a posting
    // without a card fails it and is not counted.
    auto soma = [&](const QString &quando, const QString &cond) {
        const QString sql = QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT LEFT JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                           "WHERE %1%2").arg(quando, cond);
        FbParams params{{QStringLiteral("ATE"), ate}};
        // The start date is bound only when the text names it, so the parameters match those in
        // the query.
        if (quando.contains(QLatin1String(":DE")))
            params[QStringLiteral("DE")] = de;
        observaConsulta(sql, params);
        const FbResult r = Conexao()->select(sql, params);
        return r.rows.empty() ? Decimal() : decimal(r.rows[0][0]);
    };
    const Tabela &t = tabela(era);
    Colunas c;
    for (int i = 0; i < numeroLinhas; ++i) {
        const QString cond = condicao(t[static_cast<std::size_t>(i)]);
        if (cond.isEmpty())
            continue;
        c.mes.linhas[static_cast<std::size_t>(i)] = soma(noPeriodo, cond);
        c.acumulado.linhas[static_cast<std::size_t>(i)] = soma(ateFim, cond);
    }
    c.mes.deducoes = soma(noPeriodo, condicaoDeducoes);
    c.acumulado.deducoes = soma(ateFim, condicaoDeducoes);
    return c;
}

void TdmMAanexo1::geraAnexo()
{
    const Era era = eraDe(Ano, LayoutApos2018(*Conexao()));
    const Colunas c = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito ? leColunasPorLinha(era, inicio(), fim())
                                                                                    : leColunas(era, inicio(), fim());

    // The dataset is used again on the next print; its old fields must go before they are added
    // anew.
    Q.close();
    Q.clearFields();
    // Despite its name this holds the line number as two digits, "01" to "19"; the group's text
    // goes into COD.
    Q.addField(QStringLiteral("GRUPO"), FieldType::String, 2);
    Q.addField(QStringLiteral("COD"), FieldType::String, 255);
    Q.addField(QStringLiteral("NOME"), FieldType::String, 255);
    Q.addField(QStringLiteral("VALOR"), FieldType::Float);
    Q.addField(QStringLiteral("ACUMULADO"), FieldType::Float);
    Q.createDataSet();
    for (int i = 0; i < numeroLinhas; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The values must follow the order of the addField calls above.
        Q.appendRecord({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), grupo(i + 1), nome(i + 1),
                        c.mes.linhas[k].toDouble(), c.acumulado.linhas[k].toDouble()});
    }
    // Appending leaves the cursor at the end, so it goes back to the first row before the data is
    // used.
    Q.first();
    const Resumo mes = resumo(c.mes), acumulado = resumo(c.acumulado);
    DataPacket::saveToFile(Q, arquivoXml());
    montaRelatorio(mes, acumulado);
}

void TdmMAanexo1::montaRelatorio(const Resumo &mes, const Resumo &acumulado)
{
    double y = novoRelatorio(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    // Replaced only after novoRelatorio has destroyed the previous report, so no report is left
    // pointing to a freed pipeline.
    m_pipeline = std::make_unique<PipelineDataSet>(Q);
    r.pipeline = m_pipeline.get();

    Banda &cab = r.cabecalho;
    rotulo(cab, QStringLiteral("ppLabelReceitaEfetiva"), QRectF(xMes, y, 203 - xMes, 4), QStringLiteral("RECEITA EFETIVA (R$ 1,00)"),
           Alinhamento::Centro, true);
    rotulo(cab, QStringLiteral("ppLabelEspecificacao"), QRectF(0, y + 5, 120, 4), QStringLiteral("ESPECIFICAÇÃO DA RECEITA"),
           Alinhamento::Esquerda, true);
    titulosMes(cab, y + 5);
    // Raises the height from 32 to 42 to make room for the two rows of headings added at 32 and
    // 37.
    cab.altura = y + 10;

    // A new group starts when the COD text changes, which gives the groups A to E their own
    // heading and total.
    Grupo &g = r.adicionaGrupo(QStringLiteral("GrupoCOD"), {QStringLiteral("COD")});
    g.cabecalho.altura = 5;
    auto &cod = g.cabecalho.adiciona<TextoBD>(QStringLiteral("COD"), QRectF(0, 0.5, 203, 4), m_pipeline.get(), QStringLiteral("COD"));
    cod.fonte.negrito = true;

    r.detalhe.altura = 4.5;
    auto &nome = quebraECresce(r.detalhe.adiciona<TextoBD>(QStringLiteral("NOME"), QRectF(3, 0, 129, 4), m_pipeline.get(), QStringLiteral("NOME")));
    nome.fonte.tamanho = 7;
    // Builds each amount column and its total in the same pass, with the same x and width, so the
    // total stands under its column.
    for (const auto &[campo, x] : {std::pair{QStringLiteral("VALOR"), xMes}, std::pair{QStringLiteral("ACUMULADO"), xAcumulado}}) {
        auto &v = r.detalhe.adiciona<TextoBD>(campo, QRectF(x, 0, larguraValor, 4), m_pipeline.get(), campo);
        v.formato = mascaraValor;
        v.alinhamento = Alinhamento::Direita;
        v.fonte.tamanho = 7;
        auto &s = g.rodape.adiciona<CalculoBD>(QStringLiteral("TOTAL_") + campo, QRectF(x, 0.5, larguraValor, 4), m_pipeline.get(), campo);
        // Restricts the sum to the rows of the current group.
        s.escopo = CalculoBD::Escopo::Grupo;
        s.grupo = &g;
        s.formato = mascaraValor;
        s.alinhamento = Alinhamento::Direita;
        s.fonte.negrito = true;
    }
    g.rodape.altura = 6;
    rotulo(g.rodape, QStringLiteral("ppLabelTotal"), QRectF(3, 0.5, 40, 4), QStringLiteral("TOTAL"), Alinhamento::Esquerda, true);

    Banda &sum = r.sumario;
    rotulo(sum, QStringLiteral("ppLabelEspecValores"), QRectF(0, 2, 120, 4), QStringLiteral("ESPECIFICAÇÃO DOS VALORES"),
           Alinhamento::Esquerda, true);
    struct LinhaResumo
    {
        const char *rotulo, *segunda;
        // A pointer to the member, so the same entry picks the figure from both mes and acumulado.
        Decimal Resumo::*campo;
    };
    const LinhaResumo linhas[] = {
        {"F) Contribuições ao FUNDEB (*)", nullptr, &Resumo::f},
        {"G) Aplicação mínima de 25% de impostos e transferências na Manutenção e ",
         "Desenvolvimento do Ensino (art. 212 da CF) = 25% de A+B", &Resumo::g},
        {"H) Recursos totais vinculados à MDE = D+E+G+resultado positivo de (C-F)", nullptr, &Resumo::h},
        {"I) Recursos totais vinculados à Educação Básica = E+H+resultado positivo de (C-F)", nullptr, &Resumo::i},
    };
    double ys = 7;
    int n = 1;
    for (const LinhaResumo &l : linhas) {
        auto &t = rotulo(sum, QStringLiteral("ppLabelResumo%1").arg(n), QRectF(0, ys, 130, 4), QString::fromUtf8(l.rotulo));
        t.fonte.tamanho = 7;
        if (l.segunda) {
            auto &t2 = rotulo(sum, QStringLiteral("ppLabelResumo%1b").arg(n), QRectF(0, ys + 4, 130, 4), QString::fromUtf8(l.segunda));
            t2.fonte.tamanho = 7;
        }
        rotulo(sum, QStringLiteral("ppLinha%1").arg(n), QRectF(xMes, ys, larguraValor, 4), Formatos::FormatFloat(mascaraValor, mes.*(l.campo)),
               Alinhamento::Direita);
        rotulo(sum, QStringLiteral("ppLinha%1B").arg(n), QRectF(xAcumulado, ys, larguraValor, 4),
               Formatos::FormatFloat(mascaraValor, acumulado.*(l.campo)), Alinhamento::Direita);
        // A text in two parts takes 9 instead of 5: the entries start at 7, 12, 21 and 26, and ys
        // ends at 31.
        ys += l.segunda ? 9 : 5;
        ++n;
    }
    const char *const notas[] = {
        "(*)  O valor da contribuição ao FUNDEB obedecerá aos seguintes índices:",
        "2007 - 6,66%, itens B1 a B4 e 16,66%, itens B5 a B8",
        "2008 - 13,33%, itens B1 a B4 e 18,33%, itens B5 e B8",
        "2009 - 20%, nos itens B1 a B8",
    };
    ys += 2;
    n = 1;
    for (const char *nota : notas) {
        auto &t = rotulo(sum, QStringLiteral("ppLabelNota%1").arg(n++), QRectF(0, ys, 150, 4), QString::fromUtf8(nota));
        t.fonte.tamanho = 7;
        ys += 4;
    }
    // The notes end at 49, so the footer starts at 52 and the band's height of 109 leaves 57 for
    // the date line and the signers. Here nomedata is created, which botaoImprimir fills
    // afterwards.
    adicionaRodapeAnexo(sum, ys + 3);
    sum.altura = ys + 60;
}
