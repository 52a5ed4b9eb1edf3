/*
 * Produces the quarterly education statement from the form's choices through to the preview.
 * botaoImprimir reads the period, clears the totals of the previous run and hands over to
 * geraPorEra. The statement is made in one of three ways: geraAte2018 lists revenue and expense
 * from queries, while gera2019e2020 and executaModeloLinhas calculate a table of numbered lines
 * and copy it to cdsDados. The steps communicate through members, so the order is fixed: field
 * names and filters before the SQL that embeds them, then the queries, then the totals, then the
 * layout, which copies the totals. Datasets, pipelines and report are members because printing
 * still reads them.
 */
#include "statements/main_statement/TdmEducacaoKORV.h"

#include "framework/connection/BaseDados.h"
#include "framework/firebird/FbStatement.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/main_statement/Linhas2019e2020.h"
#include "statements/main_statement/Relatorio2021.h"
#include "statements/main_statement/RelatorioApos2018.h"
#include "statements/pattern/BaseAuxiliar.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QObject>
#include <algorithm>

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
const QString tituloExercicio = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO - EXERCICIO DE ");
const QString textoPeriodoInvalido = QStringLiteral("Entre Trimestre de Referencia ou Período!!!");

// The revenue cards of the statement's families, and the two kinds of them.
const QString familiasReceita = QStringLiteral("RD.TIPO IN ('FM','FO','EI','EF','ED','FU')");
// The NULL test is needed because NULL <> 100 is unknown in SQL, and a card without a percentage
// would drop out. EXTRA='N' is asked of this kind alone; the cards at 100 are taken whatever their
// EXTRA.
const QString receitaParcial = QStringLiteral("((RD.PERCE<>100) OR (RD.PERCE IS NULL) ) AND (RD.EXTRA='N')");
const QString receitaIntegral = QStringLiteral("(RD.PERCE=100)");
// The spaces at both ends matter, since the text is glued between a column list and a WHERE. :DE
// and :ATE remain parameters of the finished query.
const QString deReceita = QStringLiteral(" FROM RECEITA_NIVEL(:DE, :ATE) RN INNER JOIN RECDIS RD ON RD.FICHA = RN.FICHA ");

// The amount columns of the layouts: x of each, width.
constexpr double xColuna[3] = {131, 153, 175};
constexpr double largura = 22;
// The order here fixes the meaning of the indexes in Colunas and xColuna: 0 is the balance before
// the period, 1 the period, 2 the total. Changing it in one place would put amounts under the
// wrong heading.
const char *const camposValor[3] = {"ANTERIOR", "MES", "ATUAL"};

// A NULL counts as zero, so an aggregate over no rows can go straight into the sums.
Currency moeda(const DbValue &v)
{
    return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal());
}

// A template because it serves different element types that share these two fields, such as
// CalculoBD and TextoBD. It returns the element so the call can wrap adiciona.
template <class T> T &valorDireita(T &c)
{
    c.alinhamento = Alinhamento::Direita;
    c.formato = mascaraValor;
    return c;
}

// Three amounts at the columns' places: DB sums of the pipeline's fields
// (over the group, or the whole report) named prefixo + 1..3.
void somas(Banda &banda, const QString &prefixo, Pipeline *pipeline, double y, Grupo *grupo, bool negrito)
{
    for (int i = 0; i < 3; ++i) {
        auto &c = banda.adiciona<CalculoBD>(prefixo + QString::number(i + 1), QRectF(xColuna[i], y, largura, 4), pipeline,
                                            QLatin1String(camposValor[i]));
        valorDireita(c);
        c.fonte.negrito = negrito;
        if (grupo) {
            c.escopo = CalculoBD::Escopo::Grupo;
            c.grupo = grupo;
        }
    }
}

// A centred title line across the page.
void tituloCentrado(Banda &banda, const QString &nome, const QString &texto, double y, bool negrito)
{
    auto &l = banda.adiciona<Rotulo>(nome, QRectF(0, y, 197, 4.5), texto);
    l.alinhamento = Alinhamento::Centro;
    l.fonte.negrito = negrito;
}

// The amount headings "Saldo Anterior", "Período", "Total".
void titulosValores(Banda &banda, double y, const QString &sufixo, const QString &nomePeriodo)
{
    const QString textos[3] = {QStringLiteral("Saldo Anterior"), QStringLiteral("Período"), QStringLiteral("Total")};
    for (int i = 0; i < 3; ++i) {
        // Only the middle heading can take a name of its own: the ordinary revenue layout passes
        // ppRECMES, while the Amazonas one passes none and gets ppTitValor2_am. The suffix keeps
        // the names of the revenue and expense headings apart.
        auto &l = banda.adiciona<Rotulo>(i == 1 && !nomePeriodo.isEmpty() ? nomePeriodo
                                                                          : QStringLiteral("ppTitValor%1").arg(i + 1) + sufixo,
                                         QRectF(xColuna[i], y, largura, 4), textos[i]);
        l.alinhamento = Alinhamento::Direita;
        l.fonte.negrito = true;
    }
}

} // namespace

TdmEducacaoKORV::TdmEducacaoKORV()
{
    // These keys are the whole set of texts that can be replaced: escreveTexto changes an entry
    // but adds none. The layouts ask for them by the same names, so renaming a key here means
    // renaming it there.
    m_textos = {
        {QStringLiteral("tit"), QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989")},
        {QStringLiteral("tit2"), QStringLiteral("ARTIGO 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988")},
        {QStringLiteral("caption25"), QStringLiteral("25% Conforme Art 212 da Constituição.")},
        {QStringLiteral("ppTITULO1"), tituloExercicio},
        {QStringLiteral("pptit2"), QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989")},
        {QStringLiteral("ppLabel60"), QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989")},
        {QStringLiteral("ppLabel59"), QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO")},
    };
}

TdmEducacaoKORV::~TdmEducacaoKORV() = default;

// Looks the name up without regard to case and replaces the first match; an unknown name changes
// nothing. The layouts read the texts while they are being built, so a change has to come before
// that.
void TdmEducacaoKORV::escreveTexto(const QString &nome, const QString &texto)
{
    for (auto &[chave, valor] : m_textos)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
            valor = texto;
            return;
        }
}

QString TdmEducacaoKORV::texto(const QString &nome) const
{
    for (const auto &[chave, valor] : m_textos)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    // An unknown name gives a null string, which prints as an empty label.
    return {};
}

QString TdmEducacaoKORV::nomeExibido() const
{
    const bool estadual = texto(QStringLiteral("tit")).startsWith(QLatin1String("Artigo 256"));
    return QStringLiteral("Demonstrativo da Educação - ")
           + (estadual ? QStringLiteral("Artigo 256 da Constituição Estadual") : QStringLiteral("Artigo 212 da Constituição Federal"))
           + QStringLiteral(" de ") + dataDe + QStringLiteral(" a ") + dataAte;
}

void TdmEducacaoKORV::iniciaForm()
{
    // Without the data module neither the records nor the base class's set-up is touched. With it,
    // the records are loaded first, so they are there when the base form starts.
    if (!dm)
        return;
    dm->carregaRegistros();
    TdmDemonstrativo::iniciaForm();
}

// The conversions are run only for the exception they throw; their results are dropped. Each date
// is checked by itself. Only ErroConversaoData turns into the message and false; another exception
// passes through to the caller.
bool TdmEducacaoKORV::periodoValido()
{
    try {
        RegrasEducacao::converteData(dataDe);
        RegrasEducacao::converteData(dataAte);
        return true;
    } catch (const ErroConversaoData &) {
        mensagem(textoPeriodoInvalido, TipoMensagem::Informacao);
        return false;
    }
}

void TdmEducacaoKORV::botaoImprimir()
{
    // The dates go into members because the queries, the period lines and the report's name read
    // them later. They are read before the check, so periodoValido tests exactly what will be
    // used.
    dataDe = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.evDataIni);
    dataAte = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.evDataFim);
    // The window refuses an empty or impossible date; this keeps a period
    // that is no date from ever reaching a query.
    if (!periodoValido())
        return;
    // The object can print several times, so the figures of the last run are cleared before a new
    // one starts. perc is among them, and its meaning depends on the path taken: the applied
    // percentage up to 2018, the required minimum afterwards.
    R = D = A = T = X = XAM = Colunas{};
    vlr_saldo_vinc = vlr_rp = vlr_saldo_ant = total = perc = Currency();
    indexTipoDespesa = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.rzRadioGroup);
    // The client record decides the state and so the layout, which is why it must be open before
    // generation begins.
    if (dm && !dm->cdsCliente.isActive())
        dm->carregaRegistros();
    geraPorEra();
}

// The answer picks the revenue dataset, the expense filter and the layout together. geraAte2018
// therefore asks once and passes the result on as am.
bool TdmEducacaoKORV::amazonas() const
{
    return campoCliente(QStringLiteral("EST")) == QLatin1String("AM");
}

// Reads both kinds of revenue in one go and marks them in GERAL and GRUPO, 5 for cards at 100 and
// 1 for the rest; a NULL percentage makes the IIF condition unknown and falls to 1. The sort is by
// GERAL, GRUPO, N7 and FICHA. The result holds no total rows: montaListagemReceita adds those.
QString TdmEducacaoKORV::sqlReceita() const
{
    return QStringLiteral(
               "SELECT 1 AS FIXO, IIF(RD.PERCE=100, 5, 1) AS GERAL, IIF(RD.PERCE=100, 5, 1) AS GRUPO, RD.FICHA, "
               "CAST(SUBSTRING(RN.N4 FROM 1 FOR 13) AS VARCHAR(13)) AS N4, CAST(UPPER(RN.NOME4) AS VARCHAR(100)) AS NOME4, "
               "CAST(SUBSTRING(RN.N7 FROM 1 FOR 13) AS VARCHAR(13)) AS N7, CAST(RN.NOME7 AS VARCHAR(100)) AS NOME7, "
               "COALESCE(RN.ANTERIOR, 0) AS ANTERIOR, COALESCE(RN.MES, 0) AS MES, COALESCE(RN.ATUAL, 0) AS ATUAL")
           + deReceita + QStringLiteral("WHERE ") + familiasReceita + QStringLiteral(" AND (") + receitaIntegral
           + QStringLiteral(" OR (") + receitaParcial + QStringLiteral(")) ORDER BY 2, 3, 7, 4");
}

// Turns the plain revenue rows into the printed listing with its total rows, and leaves the sums
// behind in T and R for calculaResumo. The order of the listing is the order of printing: partial
// rows, sub-total, 25 %, then the rows at 100 and their total.
void TdmEducacaoKORV::montaListagemReceita(ClientDataSet &linhas, ClientDataSet &listagem, bool am)
{
    // The dataset is rebuilt from nothing, fields included, so a second print doesn't add to the
    // rows of the first. Its fields are copied from the query in the same order, on which the
    // total rows below rely.
    listagem.close();
    listagem.clearFields();
    for (const FieldDef &f : linhas.fields())
        listagem.addField(f.name, f.type, f.size, f.decimals);
    listagem.createDataSet();
    const int colunas = linhas.fieldCount();
    Colunas somaParcial{}, somaIntegral{};
    std::vector<std::vector<DbValue>> integrais;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        std::vector<DbValue> linha;
        for (int i = 0; i < colunas; ++i)
            linha.push_back(linhas.value(i));
        const bool integral = linhas.value(QStringLiteral("GERAL")).toInt() == 5;
        Colunas &soma = integral ? somaIntegral : somaParcial;
        for (std::size_t i = 0; i < 3; ++i)
            soma[i] += moeda(linhas.value(QLatin1String(camposValor[i])));
        // The rows at 100 wait in integrais so that the sub-total and the 25 % row can go in
        // before them. For the Amazonas they are added to somaIntegral but not listed.
        if (integral)
            integrais.push_back(std::move(linha));
        else
            listagem.appendRecord(linha);
    }
    // A total row: its kind, the texts in N4/NOME4/N7/NOME7 and the amounts
    // (in cents) through the rule of the row.
    auto linhaTotal = [&](int geral, int grupo, const QString &texto, const Colunas &soma, std::int64_t vezes, std::int64_t por) {
        // The values are given by position, so they follow the columns of sqlReceita: FIXO, GERAL,
        // GRUPO, FICHA, N4, NOME4, N7, NOME7, then the three amounts. The text goes into both name
        // columns, since the group heading prints NOME4.
        std::vector<DbValue> linha{DbValue(1), DbValue(geral), DbValue(grupo), DbValue(0), DbValue(QStringLiteral("0")),
                                   DbValue(texto), DbValue(QStringLiteral("0")), DbValue(texto)};
        // The multiplication comes first so that only the last division cuts. For 10,99 the cents
        // are 1099, times 25 is 27475, divided by 100 is 274, so 2,74 prints; dividing first would
        // give 10 times 25, or 2,50.
        for (const Currency &c : soma)
            linha.emplace_back(Decimal(c.units() / 100 * vezes / por, 2)); // the database's exact division cuts
        listagem.appendRecord(linha);
    };
    // GRUPO 2, 3 and 6 mark total rows. montaReceita hides their detail line by these numbers, so
    // the two places must agree.
    linhaTotal(1, 2, QStringLiteral("SUB-TOTAL"), somaParcial, 1, 1);
    linhaTotal(1, 3, QStringLiteral("APLICAÇÕES OBRIGATÓRIAS - 25%"), somaParcial, 25, 100);
    if (!am) {
        for (const auto &linha : integrais)
            listagem.appendRecord(linha);
        linhaTotal(5, 6, QStringLiteral("APLICAÇÕES OBRIGATÓRIAS - 100%"), somaIntegral, 1, 1);
    }
    listagem.first();
    // T becomes the base of the percentages and R the amount taken off the expense, so this has to
    // run before calculaResumo. Both are set for the Amazonas as well.
    T = somaParcial;
    R = somaIntegral;
}

// Gives the same listing as sqlReceita with montaListagemReceita, but with the total rows made in
// SQL. Each kind is one SELECT for the rows and one or two for the sums, joined into a single
// result.
QString TdmEducacaoKORV::sqlReceitaPorTipo(bool am) const
{
    const QString linha = QStringLiteral(
        "SELECT %1 AS FIXO, %2 AS GERAL, %3 AS GRUPO, RD.FICHA, CAST(SUBSTRING(RN.N4 FROM 1 FOR 13) AS VARCHAR(13)) AS N4, "
        "CAST(UPPER(RN.NOME4) AS VARCHAR(100)) AS NOME4, CAST(SUBSTRING(RN.N7 FROM 1 FOR 13) AS VARCHAR(13)) AS N7, "
        "CAST(RN.NOME7 AS VARCHAR(100)) AS NOME7, COALESCE(RN.ANTERIOR, 0) AS ANTERIOR, COALESCE(RN.MES, 0) AS MES, "
        "COALESCE(RN.ATUAL, 0) AS ATUAL");
    // %4 stands twice, so one argument fills both name columns, and %5 stands after each sum for
    // an optional factor. The chained arg calls fill %1 to %3 in turn, and the last call fills %4
    // and %5 together.
    const QString soma = QStringLiteral(
        "SELECT %1, %2, %3, 0, '0', '%4', '0', '%4', COALESCE(SUM(RN.ANTERIOR), 0)%5, COALESCE(SUM(RN.MES), 0)%5, "
        "COALESCE(SUM(RN.ATUAL), 0)%5");
    const QString parcial = deReceita + QStringLiteral("WHERE ") + familiasReceita + QStringLiteral(" AND ") + receitaParcial;
    const QString integral = deReceita + QStringLiteral("WHERE ") + familiasReceita + QStringLiteral(" AND ") + receitaIntegral;
    // Every revenue row is its own (the card goes along), so two cards of
    // the same accounts and amounts stay two rows, as the sub-total counts
    // them.
    QStringList partes{
        linha.arg(1).arg(1).arg(1) + parcial,
        soma.arg(1).arg(1).arg(2).arg(QStringLiteral("SUB-TOTAL"), QString()) + parcial,
        soma.arg(1).arg(1).arg(3).arg(QStringLiteral("APLICAÇÕES OBRIGATÓRIAS - 25%"), QStringLiteral(" * 25 / 100")) + parcial,
    };
    if (!am) {
        partes << linha.arg(1).arg(5).arg(5) + integral
               << soma.arg(1).arg(5).arg(6).arg(QStringLiteral("APLICAÇÕES OBRIGATÓRIAS - 100%"), QString()) + integral;
    }
    // UNION ALL keeps rows that are alike, where UNION would merge them. The sort on FIXO, GERAL
    // and GRUPO then places the totals: group 1 rows, 2 for the sub-total, 3 for the 25 %, then 5
    // and 6.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3, 7, 4");
}

// Builds the expense listing from SELECTs with the same thirteen columns: the teaching expense as
// ORDEM 1 and 2, the revenue deductions as 3 and the transfer as 4. The layout tells the parts
// apart by ORDEM. CAMPO_ANT, CAMPO_MES, CAMPO_ATU and FILTRO_AMAZONAS are embedded in the text, so
// they must be set first.
QString TdmEducacaoKORV::sqlDespesa(bool porParte) const
{
    // The three variants end in a comma and fill the CFPRO column of their own part, as
    // VARCHAR(30) each time so that the union sees one type.
    const QString campoCfpro = QStringLiteral("    CAST(SUBSTRING(DD.CFPRO FROM 1 FOR 30) AS VARCHAR(30)) AS \"CFPRO\", ");
    const QString campoCfpro1 = QStringLiteral("    CAST(COALESCE(RN.N4, '') AS VARCHAR(30)), ");
    const QString campoCfpro2 = QStringLiteral("    CAST('' AS VARCHAR(30)), ");
    // The allocations' names are looked up: an allocation without a row in
    // TABACAO or TABCATEC is listed (names empty) and counted.
    const QString ensino = QStringLiteral(
        "SELECT %1 AS ORDEM, CAST(%2 AS VARCHAR(25)) AS GRUPO, CAST(DD.TIPO AS VARCHAR(2)) AS TIPO, "
        "CAST(%3 AS VARCHAR(60)) AS DESCTIPO, CAST(DD.FUNCAO AS VARCHAR(2)) AS FUNCAO, "
        "CAST(DD.SUBFUNCAO AS VARCHAR(3)) AS SUBFUNCAO, %4"
        "CAST(SUBSTRING(DN.CATEC FROM 1 FOR 12) AS VARCHAR(12)) AS CATEC, "
        "CAST(SUBSTRING(TA.NOME FROM 1 FOR 120) AS VARCHAR(120)) AS NOPRAT, "
        "CAST(SUBSTRING(TC.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOCAT, "
        "COALESCE(SUM(%5), 0) AS ANTERIOR, COALESCE(SUM(%6), 0) AS MES, COALESCE(SUM(%7), 0) AS ATUAL "
        "FROM DESPESA_NIVEL(:DE, :ATE) DN INNER JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
        "LEFT JOIN TABACAO TA ON TA.PROJATIV = DD.PROJATIV AND TA.ACAO = DD.ACAO "
        "LEFT JOIN TABCATEC TC ON TC.CATEC = DN.CATEC "
        "WHERE %8%9 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    // The first arg call fills %1 to %8 in one pass and the second puts the state's filter at %9,
    // straight after the type condition. That is why the filter must be either a blank or text
    // starting with AND.
    auto parte = [&](const QString &ordem, const QString &grupo, const QString &descTipo, const QString &tipos) {
        return ensino.arg(ordem, grupo, descTipo, campoCfpro, CAMPO_ANT, CAMPO_MES, CAMPO_ATU, tipos).arg(FILTRO_AMAZONAS);
    };
    // %1 leaves room for one more WHEN. The reading of both families fills it with the EI case,
    // since otherwise EI rows would fall into the ELSE and be named FO; the fundamental part alone
    // passes an empty text.
    const QString descTipo = QStringLiteral("CASE DD.TIPO WHEN 'EF' THEN 'EF - ENSINO FUNDAMENTAL' WHEN 'FM' THEN 'FM - FUNDEB MAGISTERIO' "
                                            "%1ELSE 'FO - FUNDEB OUTROS' END");
    const QString fundamental = parte(QStringLiteral("1"), QStringLiteral("'ENSINO FUNDAMENTAL'"), descTipo.arg(QString()),
                                      QStringLiteral(" DD.TIPO IN ('EF','FM','FO')  "));
    const QString infantil = parte(QStringLiteral("2"), QStringLiteral("'ENSINO INFANTIL'"), QStringLiteral("'EI - ENSINO INFANTIL'"),
                                   QStringLiteral(" DD.TIPO IN ('EI') "));
    // Both families in one reading of the expense procedure.
    const QString ensinos =
        parte(QStringLiteral("IIF(DD.TIPO = 'EI', 2, 1)"),
              QStringLiteral("IIF(DD.TIPO = 'EI', CAST('ENSINO INFANTIL' AS VARCHAR(25)), CAST('ENSINO FUNDAMENTAL' AS VARCHAR(25)))"),
              descTipo.arg(QStringLiteral("WHEN 'EI' THEN 'EI - ENSINO INFANTIL' ")), QStringLiteral(" DD.TIPO IN ('EF','FM','FO','EI')  "));
    const QString vazio = QStringLiteral("CAST('' AS VARCHAR(%1))");
    // Deductions come from the revenue procedure, with account and names put in the columns of
    // category, program and category name. The sums are turned round by -1, so 50,00 of revenue
    // enters as -50,00 and adding up the column later needs no special case.
    const QString deducoes =
        QStringLiteral("SELECT 3, CAST('DEDUÇÕES' AS VARCHAR(25)), %1, %2, %3, %4, %5"
                       "CAST(SUBSTRING(RN.N7 FROM 1 FOR 12) AS VARCHAR(12)), CAST(SUBSTRING(RN.NOME4 FROM 1 FOR 120) AS VARCHAR(120)), "
                       "CAST(SUBSTRING(RN.NOME7 FROM 1 FOR 60) AS VARCHAR(60)), COALESCE(SUM(RN.ANTERIOR), 0) * -1, "
                       "COALESCE(SUM(RN.MES), 0) * -1, COALESCE(SUM(RN.ATUAL), 0) * -1")
            .arg(vazio.arg(2), vazio.arg(60), vazio.arg(2), vazio.arg(3), campoCfpro1)
        + deReceita + QStringLiteral("WHERE (RD.CODRE like '97%') or(RD.CODRE like '95%') GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    // One row whose only amount is in the ATUAL column; the other two are typed zeros. The SELECT
    // reads FROM CADCLI just to have a row to stand on, and the plain UNION merges the copies if
    // that table holds several.
    const QString transferencia =
        QStringLiteral("SELECT 4, CAST('TRANSFERENCIA' AS VARCHAR(25)), %1, %2, %3, %4, %5%6, %7, "
                       "CAST('Transf ao Fundo de Seguridade' AS VARCHAR(60)), CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), "
                       "COALESCE((SELECT SUM(T.VALOR) FROM TRANSFERENCIA T WHERE T.DTLAN BETWEEN :DE AND :ATE "
                       "AND T.TIPO IN ('FM','ED','FO','FU') AND T.CONTADESTINO IN (SELECT C.CONTA FROM DESCON C WHERE C.TIPO = 'PR')), 0) "
                       "FROM CADCLI")
            .arg(vazio.arg(2), vazio.arg(60), vazio.arg(2), vazio.arg(3), campoCfpro2, vazio.arg(12), vazio.arg(120));
    // Both forms give the same rows: with porParte the two families are read separately, otherwise
    // ORDEM and GRUPO are worked out per row in one reading. The parts can't merge in the UNION,
    // since ORDEM differs between them.
    const QStringList partes = porParte ? QStringList{fundamental, infantil, deducoes, transferencia}
                                        : QStringList{ensinos, deducoes, transferencia};
    // Sorts by ORDEM, TIPO, CFPRO and CATEC. The report's groups break when a value changes, so
    // rows of one group have to arrive together.
    return partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 3, 7, 8");
}

QString TdmEducacaoKORV::sqlSaldos() const
{
    // The tied accounts' balance at the end and at the start date in one
    // reading; each side counts 0 without movements.
    const QString saldo = QStringLiteral("COALESCE(SUM(IIF(B.DTLAN <= %1, B.CREDI, 0)), 0) - COALESCE(SUM(IIF(B.DTLAN <= %1, B.DEBIT, 0)), 0)");
    // There is no date in the WHERE: both balances come from the same rows, and each IIF leaves
    // out what lies after its date. A movement on the start date itself counts in SALDO_ANT,
    // because the comparison is <=.
    return QStringLiteral("SELECT %1 AS SALDO, %2 AS SALDO_ANT FROM ORDCAI B INNER JOIN DESCON ON DESCON.CONTA=B.CONTA "
                          "WHERE DESCON.TIPO IN ('CE','DD','TE','FU','QE')")
        .arg(saldo.arg(QStringLiteral(":ATE")), saldo.arg(QStringLiteral(":DE")));
}

// Appends FILTRO_PROCESSADO unchanged, so it needs the form written by geraAte2018: a leading
// blank and AND, and the table name DESDIS, which is joined here.
QString TdmEducacaoKORV::sqlRestos() const
{
    return QStringLiteral("SELECT COALESCE(SUM(A.VAPAG), 0) AS VAPAG FROM CALCULA_SITUACAO(:ATE) A "
                          "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP INNER JOIN DESDIS ON DESPES.FICHA=DESDIS.FICHA "
                          "WHERE DESDIS.BALCO LIKE '3211%' AND DESPES.CFPRO_ANT LIKE '12%'")
           + FILTRO_PROCESSADO;
}

// Runs the listing kind of statement: filters and field names first, then revenue, expense,
// balances and payables, then calculaResumo and the layout. The revenue must be read before the
// summary, which divides by T and subtracts R.
void TdmEducacaoKORV::geraAte2018()
{
    indexProcessado = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.rzProcessado);
    // Index 0 keeps the processed payables, 1 the others; another index leaves the filter empty
    // and takes both.
    FILTRO_PROCESSADO = indexProcessado == 0   ? QStringLiteral(" AND DESDIS.RPROC = 'S' ")
                        : indexProcessado == 1 ? QStringLiteral(" AND DESDIS.RPROC = 'N' ")
                                               : QString();
    static const char *const estagios[3][3] = {{"DN.EMPANTERIOR", "DN.EMPMES", "DN.EMPATUAL"},
                                               {"DN.LIQANTERIOR", "DN.LIQMES", "DN.LIQATUAL"},
                                               {"DN.PAGOANTERIOR", "DN.PAGOMES", "DN.PAGOATUAL"}};
    // The row picks the stage and the column the time span. With no button chosen the index may be
    // -1; the clamp turns it into 0, the EMP fields, and keeps the access inside the table.
    const int e = std::clamp(indexTipoDespesa, 0, 2);
    CAMPO_ANT = QLatin1String(estagios[e][0]);
    CAMPO_MES = QLatin1String(estagios[e][1]);
    CAMPO_ATU = QLatin1String(estagios[e][2]);
    const bool am = amazonas();
    FILTRO_AMAZONAS = am ? QStringLiteral(" AND DD.FONCODIGO = '10'") : QStringLiteral(" ");

    ClientDataSet aux;
    abreConsulta(aux, sqlReceita());
    // aux is used again for the next queries, so its rows must be in the listing by now. The
    // choice between cdsAM and cdsRECEITA is made once more in montaRelatorio and has to match.
    montaListagemReceita(aux, am ? cdsAM : cdsRECEITA, am);
    abreConsulta(cdsDESPESA, sqlDespesa());
    abreConsulta(aux, sqlSaldos());
    // The query is an aggregate without GROUP BY and so yields exactly one row, which is why no
    // test for an empty result stands here.
    vlr_saldo_vinc = moeda(aux.value(QStringLiteral("SALDO")));
    vlr_saldo_ant = moeda(aux.value(QStringLiteral("SALDO_ANT")));
    abreConsulta(aux, sqlRestos());
    vlr_rp = moeda(aux.value(QStringLiteral("VAPAG")));

    // Comes after the last query and before the layout: the summary caps vlr_rp by vlr_saldo_ant,
    // and montaRelatorio copies the results into the printed elements.
    calculaResumo();
    montaRelatorio(am);
    imprimir(*m_relatorio);
}

// ------------------------------------------------------------- 2019 and 2020

void TdmEducacaoKORV::gera2019e2020()
{
    if (dm)
        dm->carregaRegistros();
    const bool am = amazonas();
    CAMPO_MES = QStringLiteral("SUM(COALESCE(") + Avaliacao2019e2020::campoEstagio(indexTipoDespesa) + QStringLiteral(", 0))");
    indexProcessado = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.rzProcessado);
    FILTRO_PROCESSADO = Avaliacao2019e2020::filtroProcessado(indexProcessado);
    // Must precede montaLinhas and calculaLinhas, which both take perc; botaoImprimir has set it
    // to zero by now.
    lePercentualMinimo();
    linhas2019e2020 = Linhas2019e2020::montaLinhas(perc);
    totaisAM = {};
    resumoPI = {};

    ClientDataSet consulta;
    // Gives back the first row of the query, or an empty vector when there is none. The dataset is
    // shared by the calls, so the values are copied out before the next query replaces them.
    const ConsultaCombinada::Executa executa = [this, &consulta](const QString &sql) {
        abreConsulta(consulta, sql);
        std::vector<DbValue> linha;
        consulta.first();
        if (!consulta.eof())
            for (int i = 0; i < consulta.fieldCount(); ++i)
                linha.push_back(consulta.value(i));
        return linha;
    };
    const auto consultadas = Avaliacao2019e2020::consultaCombinada(indexTipoDespesa, executa);
    const QStringList erros = Avaliacao2019e2020::calculaLinhas(linhas2019e2020, consultadas, perc);
    // Errors are gathered into one warning, and the report is still built and printed after it.
    if (!erros.isEmpty())
        mensagem(erros.join(QLatin1Char('\n')), TipoMensagem::Aviso);
    // Reads the finished lines, so it can't move above calculaLinhas. Without the Amazonas
    // totaisAM stays at the zeros set earlier.
    if (am)
        totaisAM = Avaliacao2019e2020::totalizaAM(linhas2019e2020);
    if (RESUMO_PI)
        calculaResumoPI();

    ModeloLinhas::preencheDataSet(linhas2019e2020, cdsDados);
    // The pipeline is a member because the report keeps its address and reads the rows while
    // printing, after this method's locals would be gone.
    m_ppDados = std::make_unique<PipelineDataSet>(cdsDados);
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("relatorioApos2018"));
    m_relatorio->nomeExibido = nomeExibido();
    RelatorioApos2018::Dados dados;
    dados.segundoTitulo = texto(QStringLiteral("pptit2"));
    dados.periodo = QStringLiteral("PERÍODO DE ") + dataDe + QStringLiteral(" A ") + dataAte;
    dados.perc = perc;
    dados.regiaoAM = am;
    dados.regiaoPI = RESUMO_PI;
    dados.am = totaisAM;
    dados.pi = resumoPI;
    Relatorio &r = *m_relatorio;
    RelatorioApos2018::monta(r, dados, *m_ppDados, assinaturas().ppDBPARAM, [this](Banda &b) {
        // the entity's texts end before "Obrelo Exercício:" and the exercise
        adicionaEntidade(b, QString(), 113);
        b.adiciona<Rotulo>(QStringLiteral("ppLabelExercicio"), QRectF(140, 0, 30, 4.5), QStringLiteral("Obrelo Exercício:"));
    });
    // Runs when printing starts, so the signers and the logo are looked up at that moment. The
    // suffix must be the one RelatorioApos2018::monta gave the signature elements.
    r.antesImprimir = [this, &r] {
        mostraAssinaturas(r, assinaturas(), QStringLiteral("_apos"));
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
    };
    imprimir(r);
}

// Completes the summary in three sources: the lines already calculated, this database, and the
// database of the previous exercise. The last of them supplies the cap for the payables, so the
// cap is applied at the end.
void TdmEducacaoKORV::calculaResumoPI()
{
    Avaliacao2019e2020::resumoDasLinhas(linhas2019e2020, resumoPI);
    ClientDataSet consulta;
    // Takes the first column of the first row, and zero when the query has no row or the value is
    // NULL.
    auto le = [&](const QString &sql) {
        abreConsulta(consulta, sql);
        consulta.first();
        return consulta.eof() ? Currency() : moeda(consulta.value(0));
    };
    resumoPI.saldoRecVincPI = le(Avaliacao2019e2020::sqlSaldoRecVinc(true));
    resumoPI.restosPI = le(Avaliacao2019e2020::sqlRestos(indexProcessado));
    // The previous exercise's balance: 0 when its database cannot be read,
    // and the user is told so.
    const QString anterior = QString::number(Ano - 1);
    // The name is built from the year before: for Ano 2020 the file is KORV2019.FDB.
    BaseAuxiliar base = conectaBaseAuxiliar(QStringLiteral("KORV") + anterior + QStringLiteral(".FDB"), QStringLiteral("BA"));
    bool lido = false;
    if (base.disponivel()) {
        // A query that throws must not stop the statement: the balance keeps its zero and lido
        // stays false, which brings the warning below. An empty result counts as read, so it gives
        // zero without a warning.
        try {
            const FbResult r = base.consulta(Avaliacao2019e2020::sqlSaldoRecVinc(false));
            if (!r.rows.empty())
                resumoPI.saldoExercAntRecVincPI = moeda(r.rows[0][0]);
            lido = true;
        } catch (const std::exception &) {
        }
        // Stands outside the try, so the connection is closed whether the query worked or threw.
        base.fecha();
    }
    if (!lido)
        mensagem(BaseAuxiliar::textoAviso(anterior, base.caminho()), TipoMensagem::Aviso);
    // the report prints the payables capped by that balance, and keeps them so
    resumoPI.restosPI = resumoPI.restosLimitados();
}

// Works out the figures under the two listings from D, R and T. With T = 1000, D = 300 and R = 40,
// A is 260, X is 26 and XAM is 30. XAM leaves R out, because the Amazonas summary prints the whole
// expense against the base.
void TdmEducacaoKORV::calculaResumo()
{
    const Currency cem = Currency::fromInt(100);
    for (std::size_t i = 0; i < 3; ++i) {
        // The sum runs over the whole listing, so the deductions, stored as negatives, are already
        // off, and the transfer is in the third column.
        D[i] = moeda(cdsDESPESA.sum(QLatin1String(camposValor[i])));
        A[i] = D[i] - R[i];
        // A period without revenue would divide by zero; the percentage is then 0.
        X[i] = T[i] == Currency() ? Currency() : A[i] * cem / T[i];
        XAM[i] = T[i] == Currency() ? Currency() : D[i] * cem / T[i];
    }
    // The payables count only up to the earlier balance, so this has to precede the total. With 50
    // against a balance of 30 they become 30 and cancel the balance taken off in the next line;
    // with 20 they leave -10.
    if (vlr_rp > vlr_saldo_ant)
        vlr_rp = vlr_saldo_ant;
    // Index 2 is the total column. With D = 300, tied balances 20, payables 30, earlier balance 30
    // and R = 40, the total is 280; against T = 1000 that makes perc 28.
    total = D[2] + vlr_saldo_vinc + vlr_rp - vlr_saldo_ant - R[2];
    perc = T[2] == Currency() ? Currency() : total / T[2] * cem;
}

void TdmEducacaoKORV::lePercentualMinimo()
{
    // COALESCE covers a row whose index is empty, but it can't help when the table has no row at
    // all, so that case is handled after the query.
    const FbResult r = Conexao()->select(QStringLiteral("SELECT COALESCE(INDICE_ENSINO, 25) TOT FROM PARAMORC"));
    // no budget row: the constitutional 25 %, as for an empty index
    perc = r.rows.empty() ? Currency::fromInt(25) : moeda(r.rows[0][0]);
}

// Fixes the generation argument to Segunda, so a caller gives just the three lines.
void TdmEducacaoKORV::calculaPercentualLinha(ModeloLinhas::Tabela &t, const QString &destino, const QString &numerador,
                                             const QString &denominador)
{
    ModeloLinhas::calculaPercentual(t, destino, numerador, denominador, ModeloLinhas::Geracao::Segunda);
}

// Before 2023 the title is plain. From then on it names both choices: 2023 with indexes 1 and 0
// gives the title plus " (Despesa Liquidada + RP Processados)". The clamps keep an unset index of
// -1 inside the tables, and fromUtf8 is needed for the accents in the char literals.
QString TdmEducacaoKORV::tituloRelatorio2021(int ano, int indexTipoDespesa, int indexProcessado)
{
    const QString titulo = QStringLiteral("DEMONSTRATIVO TRIMESTRAL DA EDUCAÇÃO");
    if (ano < 2023)
        return titulo;
    static const char *const estagios[] = {"Despesa Empenhada", "Despesa Liquidada", "Despesa Paga"};
    static const char *const restos[] = {" + RP Processados", " + RP Não Processados", " + RP Total"};
    return titulo + QStringLiteral(" (") + QString::fromUtf8(estagios[std::clamp(indexTipoDespesa, 0, 2)])
           + QString::fromUtf8(restos[std::clamp(indexProcessado, 0, 2)]) + QLatin1Char(')');
}

// ------------------------------------------------------------------ layouts

void TdmEducacaoKORV::montaRelatorio(bool am)
{
    m_ppReceita = std::make_unique<PipelineDataSet>(am ? cdsAM : cdsRECEITA);
    m_ppDespesa = std::make_unique<PipelineDataSet>(cdsDESPESA);
    m_relatorio = std::make_unique<Relatorio>(am ? QStringLiteral("Relatorioam") : QStringLiteral("Relatorio"));
    m_relatorio->nomeExibido = nomeExibido();
    Relatorio &r = *m_relatorio;
    configuraPreview(r, Relatorio::Papel::A4, false);
    // The group sums stand in the headings, ahead of the rows they add, and the page header shows
    // the page count; such values are known only once the rows have been gone through.
    r.duasPassagens = true;
    r.pipeline = m_ppReceita.get();
    montaReceita(r, am);

    r.sumario.adiciona<SubRelatorio>(am ? QStringLiteral("ppSubReport1") : QStringLiteral("ppSubReport2"), QRectF(0, 0, 197, 5),
                                     montaDespesa(am));
    // The ordinary report needs room below the sub-report for the signers. The Amazonas one signs
    // inside its revenue and expense parts, so a narrow band is enough.
    r.sumario.altura = am ? 8 : 60;
    const QString sufixo = am ? QStringLiteral("_am") : QStringLiteral("_rec");
    if (!am) {
        adicionaAssinaturas(r.sumario, QStringLiteral("ppRegAss1"), QPointF(5, 10), assinaturas().ppDBPARAM);
        r.antesImprimir = [this, &r, sufixo] {
            mostraAssinaturas(r, assinaturas());
            if (dm)
                mostraLogo(r, {QStringLiteral("ppDBImage1") + sufixo}, dm->cdsLogo);
        };
    } else {
        // Shows the logo only: the Amazonas signatures are plain labels filled in during the
        // layout by assinaturasEntidade.
        r.antesImprimir = [&r, sufixo] {
            if (dm)
                mostraLogo(r, {QStringLiteral("ppDBImage1") + sufixo}, dm->cdsLogo);
        };
    }
}

// Lays out the revenue listing on nested groups, outermost first: FIXO, GERAL, GRUPO, N4. The
// amounts of an account stand in its N4 heading and the details below it. The suffix s keeps
// element names apart between the two layouts and from the expense part.
void TdmEducacaoKORV::montaReceita(Relatorio &r, bool am)
{
    const QString s = am ? QStringLiteral("_am") : QStringLiteral("_rec");
    Pipeline *p = m_ppReceita.get();
    Banda &cab = r.cabecalho;
    cab.altura = 44;
    // the entity's texts end before "Obrelo Exercício:" and the page number
    adicionaEntidade(cab, s, 113);
    cab.adiciona<Rotulo>(QStringLiteral("ppLabelExercicio") + s, QRectF(140, 0, 30, 4.5), QStringLiteral("Obrelo Exercício:"));
    auto titulo = [&cab](const QString &nome, const QString &texto, double y, bool negrito) {
        tituloCentrado(cab, nome, texto, y, negrito);
    };
    const QString textoTitulo = tituloExercicio + QString::number(Ano);
    const QString periodo = QStringLiteral("PERÍODO DE ") + dataDe + QStringLiteral(" A ") + dataAte;
    titulo(am ? QStringLiteral("ppTITULO1") : QStringLiteral("ppTITULO"), textoTitulo, 17, true);
    // The ordinary report prints the replaceable text "tit"; the Amazonas one has its article
    // fixed, so escreveTexto has no effect on it.
    titulo(am ? QStringLiteral("ppLabelArt256") : QStringLiteral("tit"),
           am ? QStringLiteral("ARTIGO 256 - CONSTITUIÇÃO ESTADUAL DE 05/10/1989") : texto(QStringLiteral("tit")), 22, true);
    titulo(am ? QStringLiteral("ppPERIODO1") : QStringLiteral("ppPERIODO"), periodo, 27, false);
    auto &pagina = cab.adiciona<VariavelSistema>(QStringLiteral("ppPagina") + s, QRectF(160, 10, 37, 4),
                                                 VariavelSistema::Qual::PaginaDeTotal);
    pagina.alinhamento = Alinhamento::Direita;
    auto &codigo = cab.adiciona<Rotulo>(QStringLiteral("ppTitCodigo") + s, QRectF(0, 36, 28, 4), QStringLiteral("Cód. Receita"));
    codigo.fonte.negrito = true;
    auto &espec = cab.adiciona<Rotulo>(QStringLiteral("ppTitEspec") + s, QRectF(28, 36, 100, 4), QStringLiteral("Especificação"));
    espec.fonte.negrito = true;
    titulosValores(cab, 36, s, am ? QString() : QStringLiteral("ppRECMES"));
    cab.adiciona<Linha>(QStringLiteral("ppLinhaCab") + s, QRectF(0, 41, 197, 0.3));

    // FIXO is 1 in each listed row, total rows included, so this group never breaks and its footer
    // prints once, after the whole revenue. That is what puts the date line there.
    Grupo &fixo = r.adicionaGrupo(QStringLiteral("FIXO"), {QStringLiteral("FIXO")});
    Grupo &geral = r.adicionaGrupo(QStringLiteral("GERAL"), {QStringLiteral("GERAL")});
    Grupo &grupo = r.adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    Grupo &n4 = r.adicionaGrupo(QStringLiteral("N4"), {QStringLiteral("N4")});
    geral.rodape.altura = 2;
    geral.rodape.adiciona<Linha>(QStringLiteral("ppLinhaGeral") + s, QRectF(xColuna[0], 0.5, 197 - xColuna[0], 0.3));
    grupo.cabecalho.altura = 1.5;
    grupo.cabecalho.adiciona<Linha>(QStringLiteral("ppLinhaGrupo") + s, QRectF(0, 0.5, 197, 0.3));
    n4.cabecalho.altura = 5;
    auto &nome4 = quebraECresce(n4.cabecalho.adiciona<TextoBD>(QStringLiteral("ppNOME4") + s, QRectF(0, 0.5, 128, 4), p, QStringLiteral("NOME4")));
    nome4.fonte.negrito = true;
    // mid(1) drops the underscore of the suffix, as the prefix already ends in one: "_rec" gives
    // ppSomaN4_rec_1 to ppSomaN4_rec_3.
    somas(n4.cabecalho, QStringLiteral("ppSomaN4_") + s.mid(1) + QLatin1Char('_'), p, 0.5, &n4, true);

    r.detalhe.altura = 4.5;
    r.detalhe.adiciona<TextoBD>(QStringLiteral("ppN7") + s, QRectF(2, 0, 26, 4), p, QStringLiteral("N7"));
    quebraECresce(r.detalhe.adiciona<TextoBD>(QStringLiteral("ppNOME7") + s, QRectF(28, 0, 100, 4), p, QStringLiteral("NOME7")));
    for (int i = 0; i < 3; ++i)
        valorDireita(r.detalhe.adiciona<TextoBD>(QStringLiteral("pp%1").arg(QLatin1String(camposValor[i])) + s,
                                                            QRectF(xColuna[i], 0, largura, 4), p, QLatin1String(camposValor[i])));
    // The sub-total and obligation rows show only as their group heading.
    r.detalhe.antesImprimir = [p, am](Banda &b) {
        // A total row is a group of its own, so its N4 heading already shows its text and amounts
        // and the detail would print them twice. The Amazonas listing has no GRUPO 6, so the test
        // for it is left to the other layout.
        const qint64 g = p->valor(QStringLiteral("GRUPO")).toInt();
        b.visivel = !(g == 2 || g == 3 || (!am && g == 6));
    };

    // The place-and-date line closes the revenue part; the Amazonas layout
    // adds the entity's signatures there.
    fixo.rodape.altura = am ? 32 : 10;
    auto &data = fixo.rodape.adiciona<Rotulo>(am ? QStringLiteral("nomedata1") : QStringLiteral("nomedata"),
                                              QRectF(0, 3, 197, 4), linhaCidadeData());
    data.alinhamento = Alinhamento::Direita;
    // The signatures start at 12 and are 18 high, which fits in the 32 mm the footer has for this
    // layout.
    if (am)
        assinaturasEntidade(fixo.rodape, QStringLiteral("ppRegAssEntidade1"),
                            {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}, 12);
}

// Builds the expense part as a report of its own with its own header, pipeline and groups, and
// passes it by unique_ptr to the sub-report element. Its groups are GRUPO, TIPO and CFPRO, and the
// headings hide themselves for the parts that don't use them. The summary closes it.
std::unique_ptr<Relatorio> TdmEducacaoKORV::montaDespesa(bool am)
{
    auto filho = std::make_unique<Relatorio>(am ? QStringLiteral("ppSubReport1") : QStringLiteral("ppSubReport2"));
    Relatorio &r = *filho;
    Pipeline *p = m_ppDespesa.get();
    r.pipeline = p;
    const QString s = am ? QStringLiteral("_amdesp") : QString();
    Banda &cab = r.cabecalho;
    cab.altura = 44;
    adicionaEntidade(cab, s);
    auto titulo = [&cab](const QString &nome, const QString &texto, double y, bool negrito) {
        tituloCentrado(cab, nome, texto, y, negrito);
    };
    titulo(am ? QStringLiteral("ppTITULO3") : QStringLiteral("ppTITULO2"), tituloExercicio + QString::number(Ano), 17, true);
    titulo(am ? QStringLiteral("ppLabelArt212") : QStringLiteral("tit2"),
           am ? QStringLiteral("ARTIGO 212 - CONSTITUIÇÃO FEDERAL DE 05/10/1988") : texto(QStringLiteral("tit2")), 22, true);
    titulo(am ? QStringLiteral("ppPERIODO3") : QStringLiteral("ppPERIODO2"),
           QStringLiteral("PERÍODO DE ") + dataDe + QStringLiteral(" A ") + dataAte, 27, false);
    // Names the stage whose fields geraAte2018 chose, with the same order and the same clamp, so
    // the heading and the amounts can't differ.
    static const char *const estagios[] = {"EMPENHADO", "LIQUIDADO", "PAGO"};
    auto &coluna = cab.adiciona<Rotulo>(am ? QStringLiteral("ppCOLUNAAM") : QStringLiteral("ppCOLUNA"),
                                        QRectF(xColuna[0], 32, 197 - xColuna[0], 4),
                                        QLatin1String(estagios[std::clamp(indexTipoDespesa, 0, 2)]));
    coluna.alinhamento = Alinhamento::Centro;
    coluna.fonte.negrito = true;
    struct Titulo { double x, largura; const char *texto; };
    // The last of these headings ends at 130, just before the first amount column at 131. The byte
    // texts go through fromUtf8 because of their accents.
    const Titulo titulos[] = {{0, 30, "Funç. Progra"}, {30, 78, "Especificação"}, {110, 9, "Vinc"}, {119, 11, "CEco"}};
    int n = 0;
    for (const Titulo &t : titulos) {
        auto &l = cab.adiciona<Rotulo>(QStringLiteral("ppTitDesp%1").arg(++n) + s, QRectF(t.x, 37, t.largura, 4), QString::fromUtf8(t.texto));
        l.fonte.negrito = true;
    }
    // With an empty suffix "_desp" is used in its place, so the value headings still get a name
    // that tells them from the revenue ones.
    titulosValores(cab, 37, s.isEmpty() ? QStringLiteral("_desp") : s, QString());
    cab.adiciona<Linha>(QStringLiteral("ppLinhaCabDesp") + s, QRectF(0, 42, 197, 0.3));

    const bool resumida = gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.chResumoDesp);
    // Read when a band prints, not now. 1 and 2 are the teaching expense, 3 the deductions and 4
    // the transfer, as sqlDespesa numbers them.
    auto ordem = [p] { return p->valor(QStringLiteral("ORDEM")).toInt(); };

    Grupo &grupo = r.adicionaGrupo(QStringLiteral("GRUPO"), {QStringLiteral("GRUPO")});
    grupo.cabecalho.nome = am ? QStringLiteral("ppGroupHeaderBand3") : QStringLiteral("ppGroupHeaderBandGRUPO");
    grupo.cabecalho.altura = 5;
    auto &nomeGrupo = grupo.cabecalho.adiciona<TextoBD>(QStringLiteral("ppGRUPO") + s, QRectF(0, 0.5, 120, 4), p, QStringLiteral("GRUPO"));
    nomeGrupo.fonte.negrito = true;
    // The deductions and the transfer print without this heading; the TIPO heading below drops out
    // for them as well, because their TIPO is empty.
    grupo.cabecalho.antesImprimir = [ordem](Banda &b) { b.visivel = ordem() != 3 && ordem() != 4; };

    Grupo &tipo = r.adicionaGrupo(QStringLiteral("TIPO"), {QStringLiteral("TIPO")});
    tipo.cabecalho.nome = am ? QStringLiteral("ppGroupHeaderBand5") : QStringLiteral("ppGroupHeaderBandDESPTIPO");
    tipo.cabecalho.altura = 5;
    auto &descTipo = tipo.cabecalho.adiciona<TextoBD>(QStringLiteral("ppDESCTIPO") + s, QRectF(4, 0.5, 120, 4), p, QStringLiteral("DESCTIPO"));
    descTipo.fonte.negrito = true;
    somas(tipo.cabecalho, QStringLiteral("ppSomaTipo") + s + QLatin1Char('_'), p, 0.5, &tipo, true);
    tipo.cabecalho.antesImprimir = [p](Banda &b) { b.visivel = !p->valor(QStringLiteral("TIPO")).toString().isEmpty(); };

    Grupo &cfpro = r.adicionaGrupo(QStringLiteral("CFPRO"), {QStringLiteral("CFPRO")});
    cfpro.cabecalho.nome = am ? QStringLiteral("ppGroupHeaderBand6") : QStringLiteral("ppGroupHeaderBandCFPRO");
    cfpro.cabecalho.altura = 5;
    auto &barra = cfpro.cabecalho.adiciona<Forma>(am ? QStringLiteral("ppShapeAmDesp") : QStringLiteral("ppShapeDESPESA"),
                                                  QRectF(0, 0, 197, 5), QColor(225, 225, 225));
    barra.semBorda = true;
    // The grey bar sets the program line off from the details under it. In the summarised form the
    // programs follow one another and the bar is left out.
    barra.visivel = !resumida;
    cfpro.cabecalho.adiciona<TextoBD>(QStringLiteral("ppCFPRO") + s, QRectF(0, 0.5, 30, 4), p, QStringLiteral("CFPRO"));
    quebraECresce(cfpro.cabecalho.adiciona<TextoBD>(QStringLiteral("ppNOPRAT") + s, QRectF(30, 0.5, 100, 4), p, QStringLiteral("NOPRAT")));
    somas(cfpro.cabecalho, QStringLiteral("ppSomaCfpro") + s + QLatin1Char('_'), p, 0.5, &cfpro, false);
    // The transfer has an empty CFPRO and one row, so its detail line alone is printed; the
    // deductions keep this heading.
    cfpro.cabecalho.antesImprimir = [ordem](Banda &b) { b.visivel = ordem() != 4; };

    r.detalhe.nome = am ? QStringLiteral("ppDetailBandAmDesp") : QStringLiteral("ppDetailBandDESPESA");
    r.detalhe.altura = 4.5;
    if (!am)
        r.detalhe.adiciona<TextoBD>(QStringLiteral("ppTIPO"), QRectF(110, 0, 9, 4), p, QStringLiteral("TIPO"));
    r.detalhe.adiciona<TextoBD>(QStringLiteral("ppCATEC") + s, QRectF(4, 0, 22, 4), p, QStringLiteral("CATEC"));
    quebraECresce(r.detalhe.adiciona<TextoBD>(QStringLiteral("ppNOCAT") + s, QRectF(30, 0, 80, 4), p, QStringLiteral("NOCAT")));
    for (int i = 0; i < 3; ++i)
        valorDireita(r.detalhe.adiciona<TextoBD>(QStringLiteral("ppDesp%1").arg(QLatin1String(camposValor[i])) + s,
                                                            QRectF(xColuna[i], 0, largura, 4), p, QLatin1String(camposValor[i])));
    // Summarised by program: the detail only for the deductions and the
    // transfer.
    r.detalhe.visivel = !resumida;
    // In the summarised form this decides row by row: ORDEM 1 and 2 stay hidden, 3 and 4 appear.
    // Otherwise the band isn't touched and keeps the visibility set above.
    r.detalhe.antesImprimir = [ordem, resumida](Banda &b) {
        if (resumida)
            b.visivel = ordem() == 3 || ordem() == 4;
    };

    montaResumo(r.sumario, am, 0);
    return filho;
}

// Lays the totals under the expense listing. The Amazonas form has the total, the percentage, the
// date and the signatures and returns early; the other has the summary lines and then the TCE-PI
// block. The amounts are copied now, so calculaResumo must have run.
void TdmEducacaoKORV::montaResumo(Banda &banda, bool am, double y)
{
    Pipeline *p = m_ppDespesa.get();
    auto &regiao = banda.adiciona<Regiao>(am ? QStringLiteral("ppRegionAM") : QStringLiteral("ppRegion6"), QRectF(0, y, 197, am ? 14 : 36));
    auto rotulo = [&regiao](const QString &nome, const QString &texto, double ry, bool negrito) {
        auto &l = regiao.adiciona<Rotulo>(nome, QRectF(0, ry, 130, 4), texto);
        l.fonte.negrito = negrito;
    };
    // These sums have no group set, so they run over the whole expense pipeline and agree with D,
    // which adds the same rows.
    auto calculos = [&regiao, p](const std::array<QString, 3> &nomes, double ry) {
        for (int i = 0; i < 3; ++i) {
            auto &c = regiao.adiciona<CalculoBD>(nomes[static_cast<std::size_t>(i)], QRectF(xColuna[i], ry, largura, 4), p,
                                                 QLatin1String(camposValor[i]));
            c.formato = mascaraValor;
            c.alinhamento = Alinhamento::Direita;
            c.fonte.negrito = true;
        }
    };
    // Unlike calculos, this writes fixed figures: a later change to the members wouldn't reach the
    // report.
    auto valores = [&regiao](const std::array<QString, 3> &nomes, const Colunas &v, double ry, const QString &formato) {
        for (int i = 0; i < 3; ++i) {
            auto &var = regiao.adiciona<Variavel>(nomes[static_cast<std::size_t>(i)], QRectF(xColuna[i], ry, largura, 4));
            var.valor = v[static_cast<std::size_t>(i)].toDecimal();
            var.formato = formato;
            var.alinhamento = Alinhamento::Direita;
        }
    };
    rotulo(am ? QStringLiteral("ppLabelTotalAM") : QStringLiteral("ppLabelTotal"), QStringLiteral("TOTAL DA DESPESA"), 1, true);
    if (am) {
        calculos({QStringLiteral("ppDBCalc13"), QStringLiteral("ppDBCalc14"), QStringLiteral("ppDBCalc16")}, 1);
        rotulo(QStringLiteral("ppLabelPercAM"), QStringLiteral("PERCENTUAL APLICADO"), 6, true);
        valores({QStringLiteral("X11"), QStringLiteral("X22"), QStringLiteral("X33")}, XAM, 6, QStringLiteral("#,0.0000;-#,0.0000"));
        // The date stands 16 below y and the signatures start at 26; being 18 high they end at 44,
        // inside the 52 mm.
        banda.altura = 52;
        auto &data = banda.adiciona<Rotulo>(QStringLiteral("nomedata3"), QRectF(0, y + 16, 197, 4), linhaCidadeData());
        data.alinhamento = Alinhamento::Direita;
        assinaturasEntidade(banda, QStringLiteral("ppRegAssEntidade3"), {QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")},
                            y + 26);
        return;
    }
    calculos({QStringLiteral("ppDBCalc10"), QStringLiteral("ppDBCalc11"), QStringLiteral("ppDBCalc12")}, 1);
    rotulo(QStringLiteral("ppLabelResumo"), QStringLiteral("Resumo:"), 7, true);
    rotulo(QStringLiteral("ppLabelAplicacao"), QStringLiteral("Aplicação a maior ou a menor:"), 12, false);
    rotulo(QStringLiteral("ppLabelRecursos"), QStringLiteral("Recursos de Auxilios, Subvenc e Contrib."), 17, false);
    // R is shown with its sign turned, since it is taken off the expense: 40,00 prints as -40,00.
    // The next amounts line, A, is the total with this added.
    const Colunas menosR{-R[0], -R[1], -R[2]};
    valores({QStringLiteral("recursosant"), QStringLiteral("recursostri"), QStringLiteral("recursostotal")}, menosR, 17, mascaraValor);
    rotulo(QStringLiteral("caption25"), texto(QStringLiteral("caption25")), 22, false);
    valores({QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}, A, 22, mascaraValor);
    rotulo(QStringLiteral("ppLabelPercentual"), QStringLiteral("Percentual Aplicado"), 27, false);
    valores({QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")}, X, 27, mascaraValor);
    // Set before montaResumoPI, which enlarges the band when its block shows: from y = 38 it goes
    // to 82. The other way round, this line would cut the block's room.
    banda.altura = 38;
    montaResumoPI(banda, y + 38);
}

// Prints how total is reached, with one amount column and the percentage to its left. The lines
// from 12 to 32 carry the terms of calculaResumo in its order, and the line at 37 carries the
// result.
void TdmEducacaoKORV::montaResumoPI(Banda &banda, double y)
{
    // The region is added even when it isn't wanted, hidden and empty, and the band then keeps the
    // height given by montaResumo.
    auto &pi = banda.adiciona<Regiao>(QStringLiteral("ppRegionPI"), QRectF(0, y, 197, 42));
    pi.visivel = RESUMO_PI;
    pi.borda = true;
    if (!RESUMO_PI)
        return;
    banda.altura = y + 44;
    Pipeline *p = m_ppDespesa.get();
    const double xv = xColuna[2];
    // the texts end before the percentage printed left of the amounts
    auto linha = [&pi, xv](const QString &nome, const QString &texto, double ry, bool negrito) {
        // With xv at 175 the width is 148, so a text starting at 2 ends at 150, and the percentage
        // begins at 151.
        auto &l = pi.adiciona<Rotulo>(nome, QRectF(2, ry, xv - 24 - 3, 4), texto);
        l.fonte.negrito = negrito;
    };
    auto valor = [&pi, xv](const QString &nome, const Currency &v, double ry, const QString &formato) {
        auto &var = pi.adiciona<Variavel>(nome, QRectF(xv, ry, largura, 4));
        var.valor = v.toDecimal();
        var.formato = formato;
        var.alinhamento = Alinhamento::Direita;
    };
    linha(QStringLiteral("ppLabelPI1"), QStringLiteral("RECEITAS DE IMPOSTOS  E TRANSFERÊNCIAS"), 1, true);
    pi.adiciona<Rotulo>(QStringLiteral("ppLabelPI100"), QRectF(xv - 12, 1, 10, 4), QStringLiteral("100%"));
    valor(QStringLiteral("ppVariable10"), T[2], 1, mascaraValor);
    linha(QStringLiteral("ppLabelPI2"), QStringLiteral("DESPESAS COM MANUT. E DESENVOLVIMENTO DO ENSINO"), 7, true);
    linha(QStringLiteral("ppLabelPI3"), QStringLiteral("Despesas na função \"Educação\" + Deduções"), 12, false);
    // Summed by the report from ATUAL over the whole pipeline, which gives the same figure as
    // D[2], the first term of total.
    auto &despesa = pi.adiciona<CalculoBD>(QStringLiteral("ppDBCalc15"), QRectF(xv, 12, largura, 4), p, QStringLiteral("ATUAL"));
    despesa.formato = mascaraValor;
    despesa.alinhamento = Alinhamento::Direita;
    linha(QStringLiteral("ppLabelPI4"), QStringLiteral("( + )   Saldos dos Recursos Vinculados"), 17, false);
    valor(QStringLiteral("ppRES01"), vlr_saldo_vinc, 17, mascaraValor);
    linha(QStringLiteral("ppLabelPI5"), QStringLiteral("( + )   Restos a Pagar Pagos Exerc.Anter. - Suficiencia Financeira"), 22, false);
    // Already capped by calculaResumo, so the printed terms add up to the printed result.
    valor(QStringLiteral("ppRES02"), vlr_rp, 22, mascaraValor);
    linha(QStringLiteral("ppLabelPI6"), QStringLiteral("( - )    SALDO DO EXERC.ANTERIOR - Recursos Vinculados"), 27, false);
    valor(QStringLiteral("ppRES03"), vlr_saldo_ant, 27, mascaraValor);
    linha(QStringLiteral("ppLabelPI7"), QStringLiteral("( - )    Total dos Recursos Vinculados à Educação"), 32, false);
    valor(QStringLiteral("ppRES04"), R[2], 32, mascaraValor);
    linha(QStringLiteral("ppLabelPI8"), QStringLiteral("( = )    GASTOS COM A MANUT. E DESENVOLV. DO ENSINO"), 37, true);
    valor(QStringLiteral("ppRES05"), total, 37, mascaraValor);
    // In this path perc is the share actually applied, total over T[2], not the minimum that the
    // later statements keep in the same member.
    auto &pc = pi.adiciona<Variavel>(QStringLiteral("ppRES06"), QRectF(xv - 24, 37, largura, 4));
    pc.valor = perc.toDecimal();
    pc.formato = QStringLiteral("0.00 %");
    pc.alinhamento = Alinhamento::Direita;
}

// Places three blocks side by side, 62 wide and 66 apart, so the last ends at 194 of the 197 mm.
// The numbers go into the element names (linha10, nome10, cargo10), and callers pass different
// ones for the revenue and the expense, so the names don't clash.
void TdmEducacaoKORV::assinaturasEntidade(Banda &banda, const QString &nomeRegiao, const std::array<QString, 3> &numeros, double y)
{
    auto &regiao = banda.adiciona<Regiao>(nomeRegiao, QRectF(0, y, 197, 18));
    // In each pair the first field holds the post and the second the name of the person.
    const std::array<std::pair<QString, QString>, 3> campos{std::pair{QStringLiteral("PRE"), QStringLiteral("PREN")},
                                                            std::pair{QStringLiteral("CON"), QStringLiteral("CONN")},
                                                            std::pair{QStringLiteral("TES"), QStringLiteral("TESN")}};
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = 66.0 * static_cast<double>(i);
        const QString nome = campoCliente(campos[i].second);
        auto &linha = regiao.adiciona<Rotulo>(QStringLiteral("linha") + numeros[i], QRectF(x, 0, 62, 4),
                                              QStringLiteral("______________________________"));
        linha.alinhamento = Alinhamento::Centro;
        // No line is drawn to sign on when the client record has no name for that post.
        linha.visivel = !nome.isEmpty();
        // a name or post longer than the block wraps, what is below moves down
        auto &n = quebraECresce(regiao.adiciona<Rotulo>(QStringLiteral("nome") + numeros[i], QRectF(x, 5, 62, 4), nome));
        n.alinhamento = Alinhamento::Centro;
        auto &c = quebraECresce(regiao.adiciona<Rotulo>(QStringLiteral("cargo") + numeros[i], QRectF(x, 10, 62, 4),
                                                        campoCliente(campos[i].first)));
        c.alinhamento = Alinhamento::Centro;
    }
}

// ------------------------------------------------------------ from 2021

void TdmEducacaoKORV::executaModeloLinhas(Educacao2021::Era era)
{
    if (dm)
        dm->carregaRegistros();
    CAMPO_MES = Educacao2021::campoMes(indexTipoDespesa);
    indexProcessado = gerenciaRadioGroup(QStringLiteral("PEGA_INDEX"), tela.rzProcessado);
    // no query of these eras reads the payables kind: only the title names it
    FILTRO_PROCESSADO = indexProcessado == 0   ? QStringLiteral(" AND A.RPROC = 'S' ")
                        : indexProcessado == 1 ? QStringLiteral(" AND A.RPROC = 'N' ")
                                               : QString();
    // Stored under ppLabel59 because montaRelatorio2021 fetches the title by that name; it
    // overwrites a text written there before and so has to come before the layout.
    escreveTexto(QStringLiteral("ppLabel59"), tituloRelatorio2021(Ano, indexTipoDespesa, indexProcessado));
    lePercentualMinimo();

    ModeloLinhas::Tabela t = Educacao2021::montaLinhas(era);
    // the layout's own query per line is kept for the benchmark to compare
    const Educacao2021::Forma forma = RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito
                                          ? Educacao2021::Forma::PorLinha
                                          : Educacao2021::Forma::Combinada;
    // The codes depend on the era and on whether the client's state is RS, so the client record
    // must have been loaded.
    const Educacao2021::Codigos codigos{era, campoCliente(QStringLiteral("EST")) == QLatin1String("RS")};
    std::vector<int> falhas;
    // The callback returns the whole result, row by row, where the one in gera2019e2020 returns
    // just the first row. cdsRec is opened anew for each query, so the values are copied out
    // before it returns.
    const QStringList erros = Educacao2021::calculaLinhas2021(t, codigos, indexTipoDespesa, [this](const QString &sql) {
        abreConsulta(cdsRec, sql);
        Educacao2021::Linhas linhas;
        for (cdsRec.first(); !cdsRec.eof(); cdsRec.next()) {
            std::vector<DbValue> linha;
            for (int i = 0; i < cdsRec.fieldCount(); ++i)
                linha.push_back(cdsRec.value(i));
            linhas.push_back(std::move(linha));
        }
        return linhas;
    }, forma, &falhas);
    if (!erros.isEmpty())
        mensagem(erros.join(QLatin1Char('\n')), TipoMensagem::Aviso);
    // Copies the calculated lines into the dataset that the report's pipeline reads; lines changed
    // after this would not print.
    ModeloLinhas::preencheDataSet(t, cdsDados);
    montaRelatorio2021(era, falhas);
    imprimir(*m_relatorio);
}

// Binds the filled dataset to a new report and adds what Relatorio2021::monta leaves to its
// caller: the entity block, the signers and the logo. falhas is copied by the layout, so the
// caller's vector may end before printing.
void TdmEducacaoKORV::montaRelatorio2021(Educacao2021::Era era, const std::vector<int> &falhas)
{
    m_ppDados = std::make_unique<PipelineDataSet>(cdsDados);
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("relatorio2021"));
    m_relatorio->nomeExibido = nomeExibido();
    Relatorio &r = *m_relatorio;
    Relatorio2021::monta(r, m_ppDados.get(),
                         {texto(QStringLiteral("ppLabel59")), texto(QStringLiteral("ppLabel60")),
                          Educacao2021::linhaPeriodo(dataDe, dataAte)},
                         perc, Relatorio2021::limites(era), falhas);
    // One suffix for the entity block, the signers and the logo; the print callback finds those
    // elements by it, so the calls must share it.
    const QString sufixo = QStringLiteral("_2021");
    adicionaEntidade(r.cabecalho, sufixo, 140);
    adicionaAssinaturas(r.sumario, QStringLiteral("ppRegion14"), QPointF(5, 12), assinaturas().ppDBPARAM, sufixo);
    // Captures r by reference, which holds because r is the report owned by m_relatorio and the
    // callback is stored in that same report.
    r.antesImprimir = [this, &r, sufixo] {
        mostraAssinaturas(r, assinaturas(), sufixo);
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1") + sufixo}, dm->cdsLogo);
    };
}
