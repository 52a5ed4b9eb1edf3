/*
 * Computes and prints the decendial statement of the transfers: the revenue collected, the amount
 * it obliges to transfer and the deposits made. botaoImprimir checks the choice on the screen,
 * fixes the quarter's dates and windows through alteraPeriodo and calls geraPorEra. geraApos2018
 * fills the line and decêndio tables through the line model, which calls back calculaLinhaSQL, and
 * prints them; geraAte2018 builds the whole year in Q, saves it and prints one quarter of it by a
 * filter. Both leave their report in m_relatorio, fed by pipelines that are members too. The
 * period must be set before either of them runs.
 */
#include "statements/decendial/TdmQuadro3.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Configuracao.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/decendial/EstiloDecendial.h"
#include "statements/decendial/LinhasDecendiais.h"
#include "statements/decendial/QuadroAte2018.h"
#include "statements/pattern/BaseAuxiliar.h"
#include "statements/pattern/RegrasEducacao.h"

#include <algorithm>

using namespace ConsultasDecendiais;

namespace {

const QString mascaraValor = QStringLiteral("#,0.00;-#,0.00");
const QString tituloQuadro = QStringLiteral("REPASSES FINANCEIROS - ARTIGO 69, 5º, LEI 9.394/96 (L.D.B.)");

// A null amount counts as zero. Double columns enter through fromDouble and the others through
// their decimal form, so an exact amount isn't turned into a binary double on the way.
Currency moeda(const DbValue &v)
{
    if (v.isNull())
        return {};
    if (v.type() == DbValue::Type::Double)
        return Currency::fromDouble(v.toDouble());
    return Currency::fromDecimal(v.toDecimal());
}

// The queried lines of the line table, in code order.
QStringList codigosConsultados()
{
    QStringList c;
    // receitaDasLinhas computes just these codes; a code outside the list that is still asked for
    // falls back to receitaPorLinha in calculaLinhaSQL.
    for (const LinhasDecendiais::LinhaReceita &l : LinhasDecendiais::linhasReceita())
        if (l.filtro == ModeloLinhas::SQL)
            c << QString::fromUtf8(l.codigo);
    return c;
}

// What a line collects and what reduces it, over the quarter and each
// decêndio, as exact sums.
struct Somas
{
    // Sums stay in Currency while postings are added, so many small amounts gather no binary
    // error; liquida converts to double only at the end.
    Currency total;
    std::array<std::array<Currency, 3>, 3> decendio{};

    // The amounts of a row: TOTAL at coluna, then D11 ... D33.
    void soma(const std::vector<DbValue> &linha, std::size_t coluna)
    {
        total += moeda(linha[coluna]);
        // The nine decêndios follow the total month by month. With coluna 1, the third decêndio of
        // the second month (m 1, d 2) is read at 1 + 1 + 3 + 2 = 7.
        for (std::size_t m = 0; m < 3; ++m)
            for (std::size_t d = 0; d < 3; ++d)
                decendio[m][d] += moeda(linha[coluna + 1 + 3 * m + d]);
    }

    void soma(const Somas &outra)
    {
        total += outra.total;
        for (std::size_t m = 0; m < 3; ++m)
            for (std::size_t d = 0; d < 3; ++d)
                decendio[m][d] += outra.decendio[m][d];
    }

    // A day's amount of the quarter: the total and each decêndio whose
    // collection window holds the day.
    using Dias = std::array<std::array<std::pair<QDate, QDate>, 3>, 3>;
    void somaDia(const QDate &dia, const Currency &valor, const Dias &janelas)
    {
        // The total takes the amount whether or not a window holds the day, so the caller must
        // pass only days of the period. Both ends of a window count as inside.
        total += valor;
        for (std::size_t m = 0; m < 3; ++m)
            for (std::size_t d = 0; d < 3; ++d)
                if (dia >= janelas[m][d].first && dia <= janelas[m][d].second)
                    decendio[m][d] += valor;
    }
};

// The net rule: without revenue of its own the line takes the deductions
// themselves; otherwise the revenue less the deductions. Each decêndio is
// rounded to the cent.
TdmQuadro3::ReceitaLinha liquida(const Somas &r, const Somas &d)
{
    // The rule is applied to the total and to each decêndio on its own, so the test for missing
    // revenue can turn out differently for them. Revenue of 1000.00 with deductions of 150.00
    // gives 850.00.
    auto regra = [](const Currency &rec, const Currency &ded) { return rec == Currency() ? ded : rec - ded; };
    TdmQuadro3::ReceitaLinha l;
    l.total = regra(r.total, d.total).toDouble();
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t i = 0; i < 3; ++i)
            l.decendio[m][i] = Arredonda(regra(r.decendio[m][i], d.decendio[m][i]).toDouble(), 2);
    return l;
}

} // namespace

TdmQuadro3::TdmQuadro3() = default;
TdmQuadro3::~TdmQuadro3() = default;

// Sets everything that depends on the quarter in one place: the limit dates as text, the three
// month names and the nine windows. They must change together, because the queries take dates from
// both dataDe/dataAte and janelas. An index outside 0 to 3 leaves the previous period as it was.
// Index 1 in 2020 gives 01.04.2020 to 30.06.2020.
void TdmQuadro3::alteraPeriodo(int index)
{
    if (index < 0 || index > 3)
        return;
    const QString y = QString::number(Ano);
    static const char *const inicio[] = {"01.01.", "01.04.", "01.07.", "01.10."};
    static const char *const fim[] = {"31.03.", "30.06.", "30.09.", "31.12."};
    dataDe = QLatin1String(inicio[index]) + y;
    dataAte = QLatin1String(fim[index]) + y;
    // The index counts from 0, but the Decendios functions number the quarters from 1.
    const std::array<QString, 3> nomes = Decendios::nomesMeses(index + 1);
    MES1 = nomes[0];
    MES2 = nomes[1];
    MES3 = nomes[2];
    janelas = Decendios::montaDecendios(index + 1, Ano);
}

// Validates the choice of the current mode before any query. A missing choice shows a message,
// opens the list concerned, gives it the focus and ends without printing.
void TdmQuadro3::botaoImprimir()
{
    if (rGrpTrimestreMensal == LinhasDecendiais::Trimestral) {
        // The first character of the list's text is the quarter's number: a text starting with 3
        // gives index 2. A text that starts with no digit gives index -1, which alteraPeriodo
        // ignores.
        const QString texto = gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.comboMes).trimmed();
        if (texto.isEmpty()) {
            mensagem(QStringLiteral("Especifique o Trimestre!"), TipoMensagem::Informacao);
            gerenciaCombo(QStringLiteral("DROPDOWN"), tela.comboMes, true);
            gerenciaCombo(QStringLiteral("FOCO"), tela.comboMes);
            return;
        }
        // the period of the quarter shown, whatever was picked before
        alteraPeriodo(texto.left(1).toInt() - 1);
    } else {
        if (MesSelec < 1 || MesSelec > 12) {
            mensagem(QStringLiteral("Especifique o Mês!"), TipoMensagem::Informacao);
            gerenciaCombo(QStringLiteral("DROPDOWN"), tela.cBoxMes, true);
            gerenciaCombo(QStringLiteral("FOCO"), tela.cBoxMes);
            return;
        }
        // The month still loads its whole quarter: August gives (8 - 1) / 3 = 2, the third
        // quarter, and the month's own block is chosen later through blocoDoMes.
        alteraPeriodo((MesSelec - 1) / 3);
    }
    // The client record has to be open before the report is generated, since the state that
    // selects the SQL and the masks, and the names in the titles, are read from it.
    if (dm && !dm->cdsCliente.isActive())
        dm->carregaRegistros();
    geraPorEra();
}

// Selects the variant of the deposit queries, both for the year's own database and for the next
// one.
bool TdmQuadro3::rs() const
{
    return campoCliente(QStringLiteral("EST")) == QLatin1String("RS");
}

// The year and the client's state together decide which set of code masks mascaraLinha returns.
// Both ways of reading the revenue ask here, so they work with the same masks.
bool TdmQuadro3::plano2022() const
{
    return usaPlano2022(Ano, campoCliente(QStringLiteral("EST")));
}

// Fills depositado, indexed by month of the quarter and decêndio, from one row of nine sums. Only
// the last window of the fourth quarter needs a second database. janelas and MES3 must already
// belong to the quarter wanted. Running it again starts from zeros and clears the earlier warning.
void TdmQuadro3::calculaDepositos()
{
    depositado = {};
    avisoBaseSeguinte.clear();
    const bool estadoRs = rs();
    const QString sql = sqlDepositos(estadoRs, Ano);
    const FbParams params = parametrosDepositos(janelas);
    observaConsulta(sql, params);
    const FbResult r = Conexao()->select(sql, params);
    // The columns run month by month: month index 1 and decêndio index 2 come from column 3 * 1 +
    // 2 = 5. Without a row the zeros set above stay.
    if (!r.rows.empty())
        for (std::size_t m = 0; m < 3; ++m)
            for (std::size_t d = 0; d < 3; ++d)
                depositado[m][d] = moeda(r.rows[0][3 * m + d]);
    // The third month's name serves as the test for the fourth quarter; for the other quarters all
    // nine windows are already complete.
    if (MES3 != QLatin1String("DEZEMBRO"))
        return;
    // December's third window lies in January, in the next exercise's database
    depositado[2][2] = Currency();
    const int seguinte = Ano + 1;
    BaseAuxiliar base = conectaBaseAuxiliar(QStringLiteral("KORV%1.FDB").arg(seguinte), QStringLiteral("BS"));
    // Without the next year's database the statement is still produced: the deposit of that window
    // stays zero, and the text kept here is printed under the table by montaRelatorioApos2018.
    if (!base.disponivel()) {
        avisoBaseSeguinte = BaseAuxiliar::textoAviso(QString::number(seguinte), base.caminho());
        return;
    }
    const QString sqlSeguinte = sqlDepositoSeguinte(estadoRs, seguinte);
    // The same ten days are bound in two forms: DE and ATE name the first and last day, 1 and 10
    // January, while ANTES is the day after the last, 11 January.
    const FbParams janela{{QStringLiteral("DE"), QDate(seguinte, 1, 1)},
                          {QStringLiteral("ATE"), QDate(seguinte, 1, 10)},
                          {QStringLiteral("DESDE"), QDate(seguinte, 1, 1)},
                          {QStringLiteral("ANTES"), QDate(seguinte, 1, 11)}};
    observaConsulta(sqlSeguinte, janela);
    const FbResult s = base.consulta(sqlSeguinte, janela);
    // The result may have several rows, so they are added up; no row leaves the zero set above.
    for (const auto &linha : s.rows)
        depositado[2][2] += moeda(linha[0]);
    base.fecha();
}

// Reads one line with its own query, which returns revenue and deductions as separate rows already
// summed by decêndio. calculaLinhaSQL uses it for a code that isn't in m_receitas.
TdmQuadro3::ReceitaLinha TdmQuadro3::receitaPorLinha(const QString &codigo)
{
    const QString sql = sqlReceitaLinha(mascaraLinha(codigo, plano2022()));
    const FbParams params = parametrosReceita(dataDe, dataAte, janelas);
    observaConsulta(sql, params);
    const FbResult r = Conexao()->select(sql, params);
    Somas rec, ded;
    // Column 0 tells the kind of row: R goes to the revenue, anything else to the deductions. The
    // amounts start at column 1 with the total.
    for (const auto &linha : r.rows)
        (linha[0].toString() == QLatin1String("R") ? rec : ded).soma(linha, 1);
    return liquida(rec, ded);
}

// Gets the same result as receitaPorLinha for all queried lines from two queries: the postings of
// the period and the links between deductions and allocations. The postings are first summed by
// allocation, then each line's mask picks the allocations that belong to it. An allocation can
// serve several lines, because each line goes through the whole list.
std::map<QString, TdmQuadro3::ReceitaLinha> TdmQuadro3::receitaDasLinhas()
{
    const FbParams params{{QStringLiteral("DE"), data(dataDe)}, {QStringLiteral("ATE"), data(dataAte)}};
    const QString sql = sqlReceitaAlocacoes();
    observaConsulta(sql, params);
    const FbResult postagens = Conexao()->select(sql, params);
    observaConsulta(sqlVinculosDeducao(), {});
    const FbResult vinculos = Conexao()->select(sqlVinculosDeducao(), FbParams{});
    // each allocation's quarter and decêndios added up from its days, as
    // each line's own query sums them (a deduction's amount to subtract)
    struct Alocacao
    {
        QString codre;
        DbValue db;
        bool deducao = false;
        Somas somas;
    };
    // The window limits are turned into dates once here, instead of for every posting.
    Somas::Dias dias;
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t d = 0; d < 3; ++d)
            dias[m][d] = {data(janelas[m].decendio[d].dtIni), data(janelas[m].decendio[d].dtFim)};
    std::vector<Alocacao> alocacoes;
    for (const auto &linha : postagens.rows) {
        const QString codre = linha[0].toString();
        // Consecutive postings with the same code and db share one entry. Were the rows to come in
        // another order, an allocation would merely be split into several entries; the line sums
        // would not change, since each entry is matched by the same code and db.
        if (alocacoes.empty() || alocacoes.back().codre != codre || !(alocacoes.back().db == linha[1]))
            alocacoes.push_back({codre, linha[1], codigoDeducao(codre), {}});
        Alocacao &a = alocacoes.back();
        // The sign of a deduction is turned here, before summing, so that liquida can subtract it
        // like the sums of receitaPorLinha.
        const Currency valor = a.deducao ? Currency() - moeda(linha[3]) : moeda(linha[3]);
        a.somas.somaDia(linha[2].toDate(), valor, dias);
    }
    const bool p2022 = plano2022();
    std::map<QString, ReceitaLinha> receitas;
    for (const QString &codigo : codigosConsultados()) {
        const Mascara m = mascaraLinha(codigo, p2022);
        // a deduction code reduces the line when one of its links names an
        // allocation of the line's codes; its postings count once
        auto reduz = [&](const QString &codre, const DbValue &db) {
            // One matching link is enough, and any_of stops at it. Adding once per link instead
            // would count the same deduction again for every further allocation it is linked to.
            return std::any_of(vinculos.rows.begin(), vinculos.rows.end(), [&](const std::vector<DbValue> &v) {
                return v[0].toString() == codre && v[1] == db && atende(m, v[2].toString());
            });
        };
        Somas rec, ded;
        for (const Alocacao &a : alocacoes) {
            // Revenue is matched by its own code. A deduction is matched only through the codes it
            // is linked to, so its own code plays no part in the mask test.
            if (!a.deducao) {
                if (atende(m, a.codre))
                    rec.soma(a.somas);
            } else if (reduz(a.codre, a.db)) {
                ded.soma(a.somas);
            }
        }
        // Every queried code gets an entry, even with no postings at all, so a line without
        // movement finds its zeros here and triggers no query of its own.
        receitas[codigo] = liquida(rec, ded);
    }
    return receitas;
}

// Called back by the line model for one line. Besides returning the line's total and percentage
// amount, it writes the nine decêndios into the decêndio table and adds them to the header rows of
// their months. It must therefore run just once per line after decendios is reset, or the headers
// would count the line twice.
ModeloLinhas::ValoresLinha TdmQuadro3::calculaLinhaSQL(const QString &tipo, const ModeloLinhas::LinhaModelo &linha)
{
    // Other types keep the values already in the line and leave the decêndio table alone.
    if (tipo != QLatin1String("R"))
        return {linha.valor, linha.percentual};
    // The map is empty when the plain plan is in force, and then each line runs its own query.
    const auto it = m_receitas.find(linha.codigo);
    const ReceitaLinha r = it != m_receitas.end() ? it->second : receitaPorLinha(linha.codigo);
    const double parte = percentualCheio(linha.codigo) ? PERC : PERC5;
    for (int m = 0; m < 3; ++m)
        for (int d = 0; d < 3; ++d) {
            const double net = r.decendio[m][d];
            // Rounded to the cent for each line and decêndio, so a header is the sum of the
            // rounded amounts printed under it. A net of 1234.50 at 25 gives 308.63, and at 5
            // gives 61.73.
            const double trans = Arredonda(net / 100.0 * parte, 2);
            // Blocks 1 to 3 are the months and blocks 4 to 12 the decêndios: the second decêndio
            // of the third month (m 2, d 1) is 3 + 6 + 1 + 1 = 11. A code without a row in that
            // block is skipped, but still counts in the header.
            if (ModeloLinhas::LinhaDecendio *l = decendios.linha(3 + 3 * m + d + 1, linha.codigo)) {
                l->totalArrec = net;
                l->transfObrig = trans;
            }
            const QString cabecalho = QStringLiteral("%1º").arg(d + 1);
            for (ModeloLinhas::LinhaDecendio &h : decendios.linhas)
                if (h.tipo == m + 1 && h.codigo == cabecalho) {
                    // Revenue and obligation accumulate line by line. The deposit is known only
                    // for the decêndio as a whole, so it is assigned; adding it here would repeat
                    // it once per line.
                    h.totalArrec += net;
                    h.transfObrig += trans;
                    h.deposito = depositado[m][d].toDouble();
                }
        }
    return {r.total, r.total / 100.0 * PERC};
}

// Runs the whole calculation from a clean state: deposits first, then the empty tables, the
// revenue and finally the line model. The order matters, since calculaLinhaSQL copies from
// depositado and m_receitas and writes into the rows that montaLinhas has created.
void TdmQuadro3::executaModeloLinhas()
{
    PERC = 25.0;
    PERC5 = 5.0;
    // The headers accumulate, so a second print from the same window would add to the first one's
    // amounts if these weren't emptied.
    linhas = {};
    decendios = {};
    calculaDepositos();
    LinhasDecendiais::montaLinhas(linhas, decendios, Ano, rGrpTrimestreMensal, MesSelec, {MES1, MES2, MES3});
    // one reading for every line; each line's own query is kept for the
    // benchmark to compare (the plain form)
    if (RegrasEducacao::plano() == RegrasEducacao::Plano::ComoEscrito)
        m_receitas.clear();
    else
        m_receitas = receitaDasLinhas();
    // The model asks back for each line's amounts, for showing its warnings and for the closing
    // step over the decêndio table.
    ModeloLinhas::calculaLinhas(
        linhas, &decendios, [this](const QString &t, const ModeloLinhas::LinhaModelo &l) { return calculaLinhaSQL(t, l); },
        [](const QString &texto) { mensagem(texto, TipoMensagem::Aviso); },
        [this] { ModeloLinhas::caudaDecendial(linhas, decendios); });
    // The totals live in decendios and are copied only after the model has run, for the summary
    // box.
    vReceitaTotal = decendios.vReceitaTotal;
    vReceita15 = decendios.vReceita15;
}

// Calculates, fills the two datasets, builds the report and prints it, in that order: the layout
// copies the summary amounts and the warning text as it is built, so they must be final by then.
void TdmQuadro3::geraApos2018()
{
    vReceitaTotal = vReceita15 = vDeposito = Currency();
    executaModeloLinhas();
    vDeposito = Currency();
    // The summary's deposits cover what the mode shows: all nine windows for a quarter, the three
    // windows of one block for a month. Block 3 reads depositado[2]; block 0 leaves the total at
    // zero.
    if (rGrpTrimestreMensal == LinhasDecendiais::Trimestral) {
        for (const auto &mes : depositado)
            for (const Currency &c : mes)
                vDeposito += c;
    } else if (const int bloco = LinhasDecendiais::blocoDoMes(MesSelec); bloco != 0) {
        for (const Currency &c : depositado[static_cast<std::size_t>(bloco - 1)])
            vDeposito += c;
    }
    ModeloLinhas::preencheDataSet(linhas, cdsDados);
    preencheDecendios();
    montaRelatorioApos2018();
    imprimir(*m_relatorio);
}

// Copies the decêndio rows into the dataset that the child report reads. The fields are defined
// anew each time, so the method can run for every print.
void TdmQuadro3::preencheDecendios()
{
    cdsDecendio.close();
    cdsDecendio.clearFields();
    cdsDecendio.addField(QStringLiteral("TIPO"), FieldType::Integer);
    cdsDecendio.addField(QStringLiteral("ID"), FieldType::Integer);
    cdsDecendio.addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    cdsDecendio.addField(QStringLiteral("DESCRICAO"), FieldType::String, 255);
    for (const char *campo : {"TOTAL_ARREC", "TRANSF_OBRIG", "DEPOSITO", "DIFERENCA"})
        cdsDecendio.addField(QLatin1String(campo), FieldType::Float);
    cdsDecendio.addField(QStringLiteral("FILTRO"), FieldType::String, 10);
    cdsDecendio.createDataSet();
    // The rows are sorted by id on a copy, which leaves decendios as the model built it. The sort
    // is stable, so rows with equal ids keep the order in which they were added.
    std::vector<ModeloLinhas::LinhaDecendio> ordem = decendios.linhas;
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    // The values are matched to the fields by position and must follow the order of the addField
    // calls above.
    for (const ModeloLinhas::LinhaDecendio &l : ordem)
        cdsDecendio.appendRecord({DbValue(l.tipo), DbValue(l.id), DbValue(l.codigo), DbValue(l.descricao), DbValue(l.totalArrec),
                                  DbValue(l.transfObrig), DbValue(l.deposito), DbValue(l.diferenca), DbValue(l.filtro)});
    cdsDecendio.first();
}

// Takes the number from the list's text, so a text starting with 2 prints as 2º TRIMESTRE.
QString TdmQuadro3::textoTrimestre() const
{
    return gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.comboMes).trimmed().left(1) + QStringLiteral("º TRIMESTRE");
}

// ------------------------------------------------------------------ layouts

namespace {

// The description and four value columns share the width: 140 + 4 * 31 = 264, within the 266 of
// the page.
constexpr double larguraPagina = 266;
constexpr double larguraDescricao = 140;
constexpr double larguraValor = 31;

// The banda owns the label; the returned reference lets the caller go on setting its font or its
// text callback.
Rotulo &rotulo(Banda &banda, const QString &nome, const QRectF &ret, const QString &texto, Alinhamento a = Alinhamento::Esquerda,
               bool negrito = false)
{
    auto &l = banda.adiciona<Rotulo>(nome, ret, texto);
    l.alinhamento = a;
    l.fonte.negrito = negrito;
    return l;
}

} // namespace

// Lays out the page as an outer report with header and summary, and a child report inside the
// summary that prints one decêndio row per detail line. Styles are decided while printing, row by
// row, through EstiloDecendial. The amounts of the summary box are fixed as text here, so the
// method has to run after the calculation.
void TdmQuadro3::montaRelatorioApos2018()
{
    // The report and its callbacks keep plain pointers to the pipelines, so these are members and
    // outlive this method.
    m_ppDados = std::make_unique<PipelineDataSet>(cdsDados);
    m_ppDecendio = std::make_unique<PipelineDataSet>(cdsDecendio);
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("relatorioApos2018"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = QStringLiteral("Repasses Decendiais");
    configuraPreview(r, Relatorio::Papel::Carta, true, ConfiguracaoPreview::Estado::Padrao);
    r.pipeline = m_ppDados.get();
    r.semDados = Relatorio::SemDados::PaginaEmBranco;

    Banda &cab = r.cabecalho;
    adicionaEntidade(cab, QStringLiteral("_apos"), 110);
    rotulo(cab, QStringLiteral("ppLabelExercicio"), QRectF(140, 0, 28, 4.5), QStringLiteral("Obrelo Exercício:"), Alinhamento::Direita);
    rotulo(cab, QStringLiteral("ppLabel18"), QRectF(0, 16, larguraPagina, 5), tituloQuadro, Alinhamento::Centro, true).fonte.tamanho = 10;
    cab.adiciona<Linha>(QStringLiteral("ppLine1"), QRectF(0, 22, larguraPagina, 0));
    rotulo(cab, QStringLiteral("ppLabel11"), QRectF(0, 23, 100, 4.5), QStringLiteral("RECEITAS  E TRANSFERENCIAS DE IMPOSTOS"),
           Alinhamento::Esquerda, true);
    rotulo(cab, QStringLiteral("ppLabel12"), QRectF(110, 23, 46, 4.5), textoTrimestre(), Alinhamento::Centro, true);
    rotulo(cab, QStringLiteral("ppLabel19"), QRectF(larguraPagina - 40, 23, 40, 4.5), QStringLiteral("QUADRO 03"), Alinhamento::Direita,
           true);
    cab.altura = 29;
    // The outer detail prints nothing; the table comes from the child report, which has its own
    // pipeline over cdsDecendio.
    r.detalhe.visivel = false;
    r.detalhe.altura = 0;

    // the decêndio table, line by line
    auto filho = std::make_unique<Relatorio>(QStringLiteral("ppChildReport1"));
    Relatorio &c = *filho;
    configuraPreview(c, Relatorio::Papel::Carta, true, ConfiguracaoPreview::Estado::Padrao);
    c.pipeline = m_ppDecendio.get();
    Banda &det = c.detalhe;
    det.nome = QStringLiteral("ppDetailBand3");
    det.altura = 4.5;
    auto &forma = det.adiciona<Forma>(QStringLiteral("ppShape7"), QRectF(0, 0, larguraPagina, 4.5),
                                      EstiloDecendial::corBgr(EstiloDecendial::VerdeDinheiro));
    forma.semBorda = true;
    auto &desc = det.adiciona<TextoBD>(QStringLiteral("ppDBText9"), QRectF(1, 0.25, larguraDescricao - 2, 4), m_ppDecendio.get(),
                                       QStringLiteral("DESCRICAO"));
    desc.fonte.tamanho = 7;
    // Runs for each row while printing, and reads FILTRO and CODIGO from the same current record
    // to shape the description.
    desc.aoObterTexto = [this](QString &t) {
        t = EstiloDecendial::descricao(t, m_ppDecendio->valor(QStringLiteral("FILTRO")).toString(),
                                       m_ppDecendio->valor(QStringLiteral("CODIGO")).toString());
    };
    static const char *const campos[] = {"TOTAL_ARREC", "TRANSF_OBRIG", "DEPOSITO", "DIFERENCA"};
    std::array<TextoBD *, 4> valores{};
    std::array<Memo *, 4> cabecalhos{};
    // Each column holds a value and a heading at the same place; the callback below shows at most
    // one of the two. The columns start at 140, 171, 202 and 233.
    for (std::size_t i = 0; i < 4; ++i) {
        const double x = larguraDescricao + larguraValor * double(i);
        auto &v = det.adiciona<TextoBD>(QStringLiteral("ppDBText%1").arg(10 + i), QRectF(x, 0.25, larguraValor - 1, 4),
                                        m_ppDecendio.get(), QLatin1String(campos[i]));
        v.formato = mascaraValor;
        v.alinhamento = Alinhamento::Direita;
        valores[i] = &v;
        // the month title line prints the column headings, which wrap
        auto &h = det.adiciona<Memo>(QStringLiteral("ppCabecalho%1").arg(10 + i), QRectF(x, 0.25, larguraValor - 1, 4),
                                     EstiloDecendial::cabecalhosValores()[i]);
        h.alinhamento = Alinhamento::Direita;
        h.fonte.negrito = true;
        h.fonte.tamanho = 7;
        cabecalhos[i] = &h;
    }
    // Runs before every row. The band owns the shape and the text, so references to them stay
    // good, but the two pointer arrays are locals of this method and must be captured by copy.
    det.antesImprimir = [this, &forma, &desc, valores, cabecalhos](Banda &) {
        const EstiloDecendial::Estilo e = EstiloDecendial::estilo(
            int(m_ppDecendio->valor(QStringLiteral("TIPO")).toInt()), m_ppDecendio->valor(QStringLiteral("FILTRO")).toString(),
            m_ppDecendio->valor(QStringLiteral("DESCRICAO")).toString());
        forma.visivel = e.forma;
        forma.corFundo = e.pincel;
        // A row with headings gets a taller background, since the heading texts wrap.
        forma.ret.setHeight(e.cabecalhos ? 10.5 : 4.5);
        desc.visivel = e.visivel[0];
        desc.fonte.negrito = e.negrito;
        for (std::size_t i = 0; i < 4; ++i) {
            // Entry 0 of visivel is for the description, so column i reads entry i + 1.
            valores[i]->visivel = e.visivel[i + 1] && !e.cabecalhos;
            valores[i]->fonte.negrito = e.negrito;
            valores[i]->fonte.tamanho = e.tamanhoValores;
            cabecalhos[i]->visivel = e.visivel[i + 1] && e.cabecalhos;
        }
    };
    c.rodape.adiciona<Linha>(QStringLiteral("ppLine9"), QRectF(0, 0.5, larguraPagina, 0));
    c.rodape.altura = 2;

    // the final summary
    Banda &resumo = c.sumario;
    resumo.nome = QStringLiteral("ppSummaryBand3");
    auto &regiao = resumo.adiciona<Regiao>(QStringLiteral("ppRegion6"), QRectF(130, 3, 136, 30));
    regiao.adiciona<Forma>(QStringLiteral("ppShape8"), QRectF(0, 0, 136, 30), QColor(Qt::white));
    auto &titulo = regiao.adiciona<Rotulo>(QStringLiteral("ppLabel46"), QRectF(2, 1, 132, 4.5), QStringLiteral("RESUMO"));
    titulo.alinhamento = Alinhamento::Centro;
    titulo.fonte.negrito = true;
    const QString legendas[] = {QStringLiteral("Arrecadação Total"), QStringLiteral("Valor Total para Transferência"),
                                QStringLiteral("Valor Total Transferido - Mov. Financeira"),
                                QStringLiteral("Valor Total a Trasferir")};
    const QString nomes[] = {QStringLiteral("ppReceitaTotal"), QStringLiteral("ppReceita15"), QStringLiteral("ppDeposito"),
                             QStringLiteral("ppSaldo")};
    // The last amount is what remains to be transferred: obligation less deposits. An obligation
    // of 500.00 with 450.00 deposited gives 50.00. The DIFERENCA of the layout up to 2018 has the
    // opposite sign, deposits less obligation.
    const Currency montantes[] = {vReceitaTotal, vReceita15, vDeposito, vReceita15 - vDeposito};
    for (int i = 0; i < 4; ++i) {
        const double y = 7 + 5.5 * i;
        auto &l = regiao.adiciona<Rotulo>(QStringLiteral("ppLabelResumo%1").arg(i + 1), QRectF(2, y, 80, 4.5), legendas[i]);
        l.fonte.negrito = true;
        auto &v = regiao.adiciona<Rotulo>(nomes[i], QRectF(84, y, 50, 4.5),
                                          Formatos::FormatFloat(QStringLiteral("#,0.00"), montantes[i]));
        v.alinhamento = Alinhamento::Direita;
        v.fonte.negrito = true;
    }
    // The box is always built and then hidden when the summary isn't wanted; the band's height
    // goes to 0 with it so that no blank space is left.
    regiao.visivel = ResumoFinal;
    resumo.altura = ResumoFinal ? 36 : 0;

    Banda &sum = r.sumario;
    sum.nome = QStringLiteral("ppSummaryBand2");
    // The child passes to the summary band here, so its bands have to be complete before this
    // point.
    sum.adiciona<SubRelatorio>(QStringLiteral("ppSubReport1"), QRectF(0, 0, larguraPagina, 5), std::move(filho));
    auto &aviso = sum.adiciona<Memo>(QStringLiteral("ppAvisoBaseSeguinte"), QRectF(0, 6, larguraPagina, 4.5), avisoBaseSeguinte);
    aviso.fonte.negrito = true;
    // told where December's third window prints
    aviso.visivel = !avisoBaseSeguinte.isEmpty()
                    && (rGrpTrimestreMensal == LinhasDecendiais::Trimestral || LinhasDecendiais::blocoDoMes(MesSelec) == 3);
    adicionaAssinaturas(sum, QStringLiteral("ppRegion12"), QPointF(30, 14), assinaturas().ppDBPARAM, QStringLiteral("_apos"));
    sum.altura = 50;
    // from the second page the page header shows only the entity and the title
    sum.antesImprimir = [&r](Banda &) {
        for (const char *n : {"ppLabel11", "ppLabel19", "ppLabel12"})
            r.setVisivel(QLatin1String(n), false);
    };
    const bool mensal = rGrpTrimestreMensal != LinhasDecendiais::Trimestral;
    // Runs before the report prints and sets the three labels again, because the summary band
    // hides them during printing; without this, printing the same report again would start with
    // them hidden. In month mode they stay hidden from the first page.
    r.antesImprimir = [this, &r, mensal] {
        mostraAssinaturas(r, assinaturas(), QStringLiteral("_apos"));
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1_apos")}, dm->cdsLogo);
        for (const char *n : {"ppLabel11", "ppLabel19", "ppLabel12"})
            r.setVisivel(QLatin1String(n), !mensal);
    };
}

// ------------------------------------------------------------ up to 2018

QString TdmQuadro3::arquivoQuadro3()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("QUADRO3.XML");
}

void TdmQuadro3::salvaQuadro3()
{
    // through the packet writer: under the file's lock, a temporary file
    // renamed over the old one
    Q.saveToFile(arquivoQuadro3());
}

// Rebuilds Q with the whole year: 12 months, 3 decêndios and 4 rows, 144 records in all. The
// amounts are gathered first, either with one query per decêndio or with two queries for the year,
// into the same two arrays; the records are then written from them in a single way.
void TdmQuadro3::montaQ(bool porDecendio)
{
    // The chart of accounts is found from the database, not from the year, and selects the SQL,
    // the row labels and the code masks alike.
    const bool plano2018 = LayoutApos2018(*Conexao());
    const FbParams ano{{QStringLiteral("DE"), QDate(Ano, 1, 1)}, {QStringLiteral("ATE"), QDate(Ano, 12, 31)}};
    auto consulta = [this](const QString &sql, const FbParams &p) {
        observaConsulta(sql, p);
        return Conexao()->select(sql, p);
    };
    std::array<Currency, 4> partes{};
    for (int n = 1; n <= 4; ++n) {
        const FbResult r = consulta(QuadroAte2018::sqlParte(n, plano2018), ano);
        // The share is a fraction, 0.25 for 25 per cent, and zero when the query returns no row.
        // perce keeps it as a double for the printed label, while the obligation uses the
        // Currency.
        partes[std::size_t(n - 1)] = r.rows.empty() ? Currency() : moeda(r.rows[0][0]);
        perce[std::size_t(n - 1)] = partes[std::size_t(n - 1)].toDouble();
    }

    // The previous print left a filter and an index on Q; both are removed before the fields are
    // defined again.
    Q.close();
    Q.setFiltered(false);
    Q.setFilter(QString());
    Q.setIndexFieldNames(QString());
    Q.clearFields();
    Q.addField(QStringLiteral("TIPO"), FieldType::String, 80);
    Q.addField(QStringLiteral("ORDEM"), FieldType::Integer);
    Q.addField(QStringLiteral("MES"), FieldType::Integer);
    Q.addField(QStringLiteral("NOCAT"), FieldType::String, 60);
    Q.addField(QStringLiteral("DIA"), FieldType::Integer);
    for (const char *campo : {"ARRECADADO", "OBRIGATORIO", "DEPOSITADO", "DIFERENCA"})
        Q.addField(QLatin1String(campo), FieldType::Float);
    Q.createDataSet();

    // collected and deposited by month (0-11), decêndio (0-2) and row (0-3)
    using Quadro = std::array<std::array<std::array<Currency, 4>, 3>, 12>;
    Quadro arrecadado{}, depositos{};
    const int dias[] = {10, 20, 30};
    // This way runs 36 queries, one for each decêndio, with the windows bound as dates. The other
    // way sorts the year's postings and deposits into the same windows in code, so a change to a
    // window or band must reach both.
    if (porDecendio) {
        for (int mes = 1; mes <= 12; ++mes)
            for (std::size_t d = 0; d < 3; ++d) {
                const QuadroAte2018::Janela j = QuadroAte2018::janela(Ano, mes, dias[d]);
                const FbResult r = consulta(QuadroAte2018::sqlDecendio(plano2018),
                                            {{QStringLiteral("RI"), j.receitaIni},
                                             {QStringLiteral("RF"), j.receitaFim},
                                             {QStringLiteral("DI"), j.depositoIni},
                                             {QStringLiteral("DF"), j.depositoFim}});
                for (const auto &linha : r.rows) {
                    // ORDEM selects the array position, so the query has to return 1 to 4 there.
                    const auto n = std::size_t(linha[0].toInt() - 1);
                    arrecadado[std::size_t(mes - 1)][d][n] = moeda(linha[1]);
                    depositos[std::size_t(mes - 1)][d][n] = moeda(linha[2]);
                }
            }
    } else {
        for (const auto &linha : consulta(QuadroAte2018::sqlReceitaAno(), ano).rows) {
            const QString codre = linha[0].toString();
            const QDate dia = linha[1].toDate();
            // Day 10 still belongs to the first decêndio and day 20 to the second; day 31 falls in
            // the third.
            const std::size_t d = dia.day() <= 10 ? 0 : dia.day() <= 20 ? 1 : 2;
            for (int n = 1; n <= 4; ++n) {
                const QStringList &mascaras = QuadroAte2018::linha(n, plano2018).codigosReceita;
                // A posting counts once in a row however many of its masks match, but it counts in
                // each of the four rows that has a matching mask.
                if (std::any_of(mascaras.begin(), mascaras.end(), [&](const QString &m) { return atende({m, QString()}, codre); }))
                    arrecadado[std::size_t(dia.month() - 1)][d][std::size_t(n - 1)] += moeda(linha[2]);
            }
        }
        // A deposit is placed by its date and its percentage. One of 25 made on 5 March falls
        // after the last day of February, so it goes to February's third decêndio, in row 1.
        for (const auto &linha : consulta(QuadroAte2018::sqlDepositosAno(plano2018), ano).rows) {
            const auto decendio = QuadroAte2018::decendioDoDeposito(Ano, linha[0].toDate());
            const auto faixa = QuadroAte2018::faixaDe(linha[1].toDouble());
            // Deposits outside every window, outside every band or without a percentage are left
            // out of the statement.
            if (!decendio || !faixa || linha[1].isNull())
                continue;
            const std::size_t d = decendio->second == 10 ? 0 : decendio->second == 20 ? 1 : 2;
            depositos[std::size_t(decendio->first - 1)][d][std::size_t(*faixa - 1)] += moeda(linha[2]);
        }
    }
    // Decêndios without movement get their four records too, with zeros, so every month and period
    // appears in the report.
    for (int mes = 1; mes <= 12; ++mes)
        for (std::size_t d = 0; d < 3; ++d)
            for (std::size_t n = 0; n < 4; ++n) {
                const Currency arrec = arrecadado[std::size_t(mes - 1)][d][n];
                const Currency obrig = arrec * partes[n];
                // Row 4 has no transfer band, so its deposit is zero whatever the query returned
                // for it.
                const Currency dep = n == 3 ? Currency() : depositos[std::size_t(mes - 1)][d][n];
                // The values follow the order of the addField calls, with NOCAT left null. Revenue
                // of 1000.00 at a share of 0.25 obliges 250.00; with 200.00 deposited the
                // difference is -50.00, a negative figure meaning too little was transferred.
                Q.appendRecord({DbValue(QuadroAte2018::rotulo(int(n) + 1, perce[n])),
                                DbValue(QuadroAte2018::linha(int(n) + 1, plano2018).ordem), DbValue(mes), DbValue(),
                                DbValue(dias[d]), DbValue(arrec.toDouble()), DbValue(obrig.toDouble()), DbValue(dep.toDouble()),
                                DbValue((dep - obrig).toDouble())});
            }
    Q.first();
}

// Builds the year, saves it, and only then narrows Q to the quarter and prints it.
// montaRelatorioAte2018 relies on the filter and the sort order set here.
void TdmQuadro3::geraAte2018()
{
    const QString textoTrim = gerenciaCombo(QStringLiteral("PEGA_TEXTO"), tela.comboMes).trimmed();
    int q = textoTrim.left(1).toInt();
    // Without a usable number in the list, the quarter comes from the start date of the period:
    // its month is 1, 4, 7 or 10, and 10 / 3 + 1 gives 4.
    if (q < 1 || q > 4)
        q = ConsultasDecendiais::data(dataDe).month() / 3 + 1;
    montaQ();
    const QString exercicio = campoCliente(QStringLiteral("MEXER"));
    const QString titulo = QStringLiteral("REPASSES FINANCEIROS - ARTIGO 69, 5º, LEI 9.394/96 - EXERC.- ") + exercicio;
    const QString nomedata =
        campoCliente(QStringLiteral("CID")) + QStringLiteral(", ") + ExtensoFimTrimestre(QString::number(q), exercicio);
    // Saved before the filter is set, while Q still shows all months of the year.
    salvaQuadro3();
    // Quarter 2 gives months 3 * 2 - 2 = 4 to 3 * 2 = 6.
    Q.setFilter(QStringLiteral(" mes>=%1 and mes<=%2").arg(3 * q - 2).arg(3 * q));
    Q.setFiltered(true);
    // The groups of the report break when MES or DIA changes, so the records must come in this
    // order; otherwise a month or period would be split into several groups.
    Q.setIndexFieldNames(QStringLiteral("MES;DIA;ORDEM"));
    Q.first();
    montaRelatorioAte2018(q, titulo, nomedata);
    imprimir(*m_relatorio);
}

namespace {

const char *const nomesMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                  "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// A month outside 1 to 12 gives an empty text instead of reading beyond the table.
QString nomeMes(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomesMeses[mes - 1]) : QString();
}

} // namespace

// Lays out the report over the filtered Q, grouped by month and within it by decêndio, with totals
// at the foot of both groups and at the end. Texts that depend on the record are callbacks
// evaluated while printing; they capture the pipeline pointer by copy, since the local variable is
// gone by then.
void TdmQuadro3::montaRelatorioAte2018(int trimestre, const QString &titulo, const QString &nomedata)
{
    m_ppDados = std::make_unique<PipelineDataSet>(Q);
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = QStringLiteral("Repasses Decendiais");
    configuraPreview(r, Relatorio::Papel::A4, false);
    r.pipeline = m_ppDados.get();
    Pipeline *p = m_ppDados.get();
    constexpr double largura = 197, xObrig = 100, xDep = 133, xDif = 166, lv = 30;

    Banda &cab = r.cabecalho;
    // the entity block's own names: ppDBText1 is the row's label
    adicionaEntidade(cab, QStringLiteral("_cab"), 110);
    rotulo(cab, QStringLiteral("ppLabelExercicio"), QRectF(140, 0, 28, 4.5), QStringLiteral("Obrelo Exercício:"), Alinhamento::Direita);
    rotulo(cab, QStringLiteral("TITULO"), QRectF(0, 16, largura, 5), titulo, Alinhamento::Centro, true);
    cab.adiciona<Linha>(QStringLiteral("ppLine1"), QRectF(0, 22, largura, 0));
    rotulo(cab, QStringLiteral("ppLabel3"), QRectF(0, 23, 80, 4.5), QStringLiteral("RECEITAS  E TRANSFERENCIAS DE IMPOSTOS"),
           Alinhamento::Esquerda, true);
    rotulo(cab, QStringLiteral("ppLabel1"), QRectF(85, 23, 40, 4.5), QStringLiteral("%1º TRIMESTRE").arg(trimestre),
           Alinhamento::Centro, true);
    rotulo(cab, QStringLiteral("ppLabel2"), QRectF(largura - 40, 23, 40, 4.5), QStringLiteral("QUADRO 03"), Alinhamento::Direita, true);
    cab.altura = 29;

    auto valor = [](Banda &, auto &c) -> auto & {
        c.formato = mascaraValor;
        c.alinhamento = Alinhamento::Direita;
        return c;
    };
    // Adds the three totals under their columns. With a group the sum is limited to that group;
    // with a null group the scope is left at its default, which the summary uses for the quarter's
    // total.
    auto somas = [&](Banda &b, const QStringList &nomes, double y, Grupo *g, bool negrito) {
        const char *const campos[] = {"OBRIGATORIO", "DEPOSITADO", "DIFERENCA"};
        const double xs[] = {xObrig, xDep, xDif};
        for (int i = 0; i < 3; ++i) {
            auto &c = valor(b, b.adiciona<CalculoBD>(nomes[i], QRectF(xs[i], y, lv, 4.5), p, QLatin1String(campos[i])));
            c.fonte.negrito = negrito;
            if (g) {
                c.escopo = CalculoBD::Escopo::Grupo;
                c.grupo = g;
            }
        }
    };

    // The month group is added before the day group, matching the sort order MES;DIA, so the
    // periods lie inside their month.
    Grupo &mes = r.adicionaGrupo(QStringLiteral("ppGroup2"), {QStringLiteral("MES")});
    mes.cabecalho.nome = QStringLiteral("ppGroupHeaderBand2");
    mes.rodape.nome = QStringLiteral("ppGroupFooterBand2");
    Grupo &dia = r.adicionaGrupo(QStringLiteral("ppGroup1"), {QStringLiteral("DIA")});
    dia.cabecalho.nome = QStringLiteral("ppGroupHeaderBand1");
    dia.rodape.nome = QStringLiteral("ppGroupFooterBand1");

    Banda &hm = mes.cabecalho;
    hm.altura = 11;
    hm.adiciona<Forma>(QStringLiteral("ppShape1"), QRectF(0, 0.5, largura, 5), EstiloDecendial::corBgr(EstiloDecendial::VerdeDinheiro));
    auto &nome = rotulo(hm, QStringLiteral("ppLabel13"), QRectF(60, 1, 77, 4.5), QString(), Alinhamento::Centro, true);
    nome.aoObterTexto = [p](QString &t) { t = nomeMes(int(p->valor(QStringLiteral("MES")).toInt())); };
    auto &posicao = rotulo(hm, QStringLiteral("ppLabel6"), QRectF(2, 1, 50, 4.5), QString(), Alinhamento::Esquerda, true);
    // The position within the quarter follows from the month: April gives (4 - 1) % 3 + 1 = 1,
    // December 11 % 3 + 1 = 3.
    posicao.aoObterTexto = [p](QString &t) {
        t = QStringLiteral("%1º MES DO TRIMESTRE").arg((p->valor(QStringLiteral("MES")).toInt() - 1) % 3 + 1);
    };
    rotulo(hm, QStringLiteral("ppLabel4"), QRectF(xObrig, 6, lv, 4.5), QStringLiteral("Transf. Obrigatórias"), Alinhamento::Direita, true);
    rotulo(hm, QStringLiteral("ppLabel5"), QRectF(xDep, 6, lv, 4.5), QStringLiteral("Depósito em conta*"), Alinhamento::Direita, true);
    rotulo(hm, QStringLiteral("ppLabel7"), QRectF(xDif, 6, lv, 4.5), QStringLiteral("DIFERENÇA"), Alinhamento::Direita, true);
    hm.adiciona<Linha>(QStringLiteral("ppLine2"), QRectF(0, 10.8, largura, 0));

    Banda &hd = dia.cabecalho;
    hd.altura = 6;
    hd.adiciona<Forma>(QStringLiteral("ppShape4"), QRectF(0, 0.5, largura, 5), EstiloDecendial::corBgr(EstiloDecendial::AzulCeu));
    rotulo(hd, QStringLiteral("ppLabel9"), QRectF(2, 1, 28, 4.5), QStringLiteral("PERÍODO (DIAS)"), Alinhamento::Esquerda, true);
    // DIA is 10, 20 or 30, the nominal end of the decêndio. The texts of this band are derived
    // from it: 20 prints as 11 A 20.
    auto diaDe = [p] { return int(p->valor(QStringLiteral("DIA")).toInt()); };
    rotulo(hd, QStringLiteral("ppLabel14"), QRectF(31, 1, 20, 4.5), QString(), Alinhamento::Esquerda, true).aoObterTexto =
        [diaDe](QString &t) { t = QStringLiteral("%1 A %2").arg(diaDe() - 9).arg(diaDe()); };
    // The first digit of DIA is the number of the decêndio: 10 gives 1, 20 gives 2 and 30 gives 3.
    rotulo(hd, QStringLiteral("ppLabel24"), QRectF(55, 1, 45, 4.5), QString(), Alinhamento::Esquerda, true).aoObterTexto =
        [diaDe](QString &t) {
            const QString digito = QString::number(diaDe()).left(1);
            t = diaDe() > 29 ? QStringLiteral("mes sub ") + digito + QStringLiteral("º decêndio") : digito + QStringLiteral("º decêndio");
        };
    // The due day is ten days after the decêndio ends: 10 gives the 20th and 20 the 30th. The
    // third one falls due on the 10th of the following month, so its text is fixed.
    rotulo(hd, QStringLiteral("ppLabel15"), QRectF(xDep, 1, 60, 4.5), QString(), Alinhamento::Direita, true).aoObterTexto =
        [diaDe](QString &t) {
            t = diaDe() > 29 ? QStringLiteral("Vinc. até 10º dia") : QStringLiteral("Vinc. até %1º dia").arg(diaDe() + 10);
        };

    Banda &det = r.detalhe;
    det.nome = QStringLiteral("ppDetailBand1");
    det.altura = 4.5;
    det.adiciona<TextoBD>(QStringLiteral("ppDBText1"), QRectF(2, 0, 96, 4.5), p, QStringLiteral("TIPO"));
    valor(det, det.adiciona<TextoBD>(QStringLiteral("PPTRI1"), QRectF(xObrig, 0, lv, 4.5), p, QStringLiteral("OBRIGATORIO")));
    valor(det, det.adiciona<TextoBD>(QStringLiteral("ppDBText8"), QRectF(xDep, 0, lv, 4.5), p, QStringLiteral("DEPOSITADO")));
    valor(det, det.adiciona<TextoBD>(QStringLiteral("ppDBText6"), QRectF(xDif, 0, lv, 4.5), p, QStringLiteral("DIFERENCA")));

    Banda &fd = dia.rodape;
    fd.altura = 6;
    fd.adiciona<Forma>(QStringLiteral("ppShape2"), QRectF(0, 0.5, largura, 5), EstiloDecendial::corBgr(EstiloDecendial::CinzaClaro));
    fd.adiciona<Linha>(QStringLiteral("ppLine3"), QRectF(0, 0.3, largura, 0));
    rotulo(fd, QStringLiteral("ppLabel10"), QRectF(2, 1, 30, 4.5), QStringLiteral("TOTAL"), Alinhamento::Esquerda, true);
    somas(fd, {QStringLiteral("ppDBCalc1"), QStringLiteral("ppDBCalc4"), QStringLiteral("ppDBCalc7")}, 1, &dia, false);

    Banda &fm = mes.rodape;
    fm.altura = 7;
    fm.adiciona<Forma>(QStringLiteral("ppShape3"), QRectF(0, 0.5, largura, 5.5), QColor(192, 192, 192));
    fm.adiciona<Linha>(QStringLiteral("ppLine4"), QRectF(0, 0.3, largura, 0));
    rotulo(fm, QStringLiteral("ppLabel25"), QRectF(2, 1, 95, 4.5), QString(), Alinhamento::Esquerda, true).aoObterTexto = [p](QString &t) {
        t = QStringLiteral("TOTAL DO MES DE ") + nomeMes(int(p->valor(QStringLiteral("MES")).toInt()));
    };
    somas(fm, {QStringLiteral("T1"), QStringLiteral("ppDBCalc2"), QStringLiteral("ppDBCalc3")}, 1, &mes, true);

    Banda &sum = r.sumario;
    sum.nome = QStringLiteral("ppSummaryBand1");
    sum.adiciona<Linha>(QStringLiteral("ppLine5"), QRectF(0, 0.5, largura, 0));
    sum.adiciona<Forma>(QStringLiteral("ppShape5"), QRectF(0, 1, largura, 5.5), QColor(192, 192, 192));
    rotulo(sum, QStringLiteral("ppTotalTrimestre"), QRectF(2, 1.5, 95, 4.5), QStringLiteral("TOTAL DO %1º TRIMESTRE").arg(trimestre),
           Alinhamento::Esquerda, true);
    somas(sum, {QStringLiteral("ppDBCalc8"), QStringLiteral("ppDBCalc6"), QStringLiteral("ppDBCalc5")}, 1.5, nullptr, true);
    sum.adiciona<Linha>(QStringLiteral("ppLine6"), QRectF(0, 7, largura, 0));
    rotulo(sum, QStringLiteral("ppLabel8"), QRectF(0, 8, largura, 4.5),
           QStringLiteral("Depósito em conta*=transferências entre contas com o tipo ED e percentual informado."));
    rotulo(sum, QStringLiteral("nomedata"), QRectF(0, 14, largura, 4.5), nomedata, Alinhamento::Centro);
    adicionaAssinaturas(sum, QStringLiteral("ppRegAss1"), QPointF(5, 22), assinaturas().ppDBPARAM);
    sum.altura = 50;
    // Signatures and logo are set when the report prints, not when it is laid out; without the dm
    // module the logo step is skipped.
    r.antesImprimir = [this, &r] {
        mostraAssinaturas(r, assinaturas());
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1_cab")}, dm->cdsLogo);
    };
}
