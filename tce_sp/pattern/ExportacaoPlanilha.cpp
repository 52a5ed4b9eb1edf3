/*
 * Exports the figures of one table into its sheet of an existing workbook. A static list ties each
 * table to its sheet, clearing macro, quarter columns and cell blocks. An export begins with
 * inicia, which asks the user, finds and opens the file and empties the old cells by macro or,
 * failing that, block by block. The row writers then fill the cells and hold back rows that find
 * no place. conclui comes last and tells the user about those.
 */
#include "tce_sp/pattern/ExportacaoPlanilha.h"

#include "framework/data/ClientDataSet.h"
#include "framework/data/Formatos.h"
#include "framework/workbook/PlanilhaExcel.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Both lists are indexed by quarter from 0, so index 2 means column F here and column G in
// trimestreEH.
const QStringList trimestreDG{QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
const QStringList trimestreEH{QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};

QList<BlocoCelulas> blocos(std::initializer_list<BlocoCelulas> b)
{
    return QList<BlocoCelulas>(b);
}

// The blocks of Quadro 02-C (and its TCE-PE variant): fixed rows, then the
// block's remainder row, which also gets B and C.
QList<BlocoCelulas> blocosFundeb()
{
    QList<BlocoCelulas> b;
    const int faixas[][2] = {{10, 13}, {16, 24}, {27, 30}, {33, 41}, {44, 47}, {50, 58}};
    for (const auto &f : faixas) {
        b.append({QStringLiteral("*HI"), f[0], f[1]});
        b.append({QStringLiteral("BC"), f[1], f[1]});
    }
    return b;
}

QString valor(double v)
{
    // The part after the semicolon formats negative values, with the minus sign in front of the
    // same grouping and two decimals.
    return Formatos::FormatFloat(QStringLiteral("#,0.00;-#,0.00"), v);
}

} // namespace

const QList<PlanilhaQuadro> &planilhasQuadros()
{
    // Built at the first call and kept until the program ends, so references to its entries stay
    // valid. An entry without a macro (01-A, 01-B, 04) has no cell blocks either, and inicia then
    // empties nothing. An entry without quarter columns must not use the asterisk in its blocks,
    // since it would yield no range.
    static const QList<PlanilhaQuadro> tabela{
        {QuadroTCESP::Q01A, QStringLiteral("01-A"), QStringLiteral("RECEITAS"), {}, trimestreEH, {}},
        {QuadroTCESP::Q01B, QStringLiteral("01-B"), QStringLiteral("ADICIONAIS"), {}, trimestreEH, {}},
        {QuadroTCESP::Q02A, QStringLiteral("02-A"), QStringLiteral("ADMERFUND"), QStringLiteral("LimparColQuadro2A"),
         trimestreDG,
         blocos({{QStringLiteral("*HI"), 11, 25},
                 {QStringLiteral("BC"), 20, 25},
                 {QStringLiteral("*HI"), 28, 52},
                 {QStringLiteral("BC"), 37, 52}})},
        {QuadroTCESP::Q02B, QStringLiteral("02-B"), QStringLiteral("INJAESP"), QStringLiteral("LimparColQuadro2B"),
         trimestreDG,
         blocos({{QStringLiteral("*HI"), 11, 26},
                 {QStringLiteral("BC"), 21, 26},
                 {QStringLiteral("*HI"), 29, 41},
                 {QStringLiteral("BC"), 38, 41},
                 {QStringLiteral("*HI"), 44, 56},
                 {QStringLiteral("BC"), 53, 56}})},
        {QuadroTCESP::Q02C, QStringLiteral("02-C"), QStringLiteral("FUNDEB"), QStringLiteral("LimparColQuadro2C"),
         trimestreDG, blocosFundeb()},
        {QuadroTCESP::Q02CPE, QStringLiteral("02-C TCE-PE"), QStringLiteral("FUNDEB"),
         QStringLiteral("LimparColQuadro2CPE"), trimestreDG, blocosFundeb()},
        {QuadroTCESP::Q02D, QStringLiteral("02-D"), QStringLiteral("GLOSAS"), QStringLiteral("LimparColQuadro2D"),
         trimestreDG,
         blocos({{QStringLiteral("*HI"), 11, 12},
                 {QStringLiteral("*HI"), 15, 17},
                 {QStringLiteral("*HI"), 20, 22},
                 {QStringLiteral("*HI"), 25, 27},
                 {QStringLiteral("*HI"), 30, 32},
                 {QStringLiteral("*HI"), 40, 42},
                 {QStringLiteral("*HI"), 49, 51}})},
        {QuadroTCESP::Q04, QStringLiteral("04"), QStringLiteral("SALDOS"), {}, {}, {}},
        {QuadroTCESP::Q05, QStringLiteral("05"), QStringLiteral("CONTAS"),
         QStringLiteral("LimparQuadroContasVinculadas"), {},
         blocos({{QStringLiteral("CEIJ"), 10, 17},
                 {QStringLiteral("CEIJ"), 24, 31},
                 {QStringLiteral("CEIJ"), 38, 52},
                 {QStringLiteral("CEIJ"), 59, 62}})},
        // both layouts: from 2008 rows 10 to 28, up to 2007 rows 38 to 52
        {QuadroTCESP::Q08, QStringLiteral("08"), QStringLiteral("FUNDEF"), QStringLiteral("LimparColFundefFunde"),
         trimestreDG,
         blocos({{QStringLiteral("*HI"), 10, 14},
                 {QStringLiteral("BC"), 14, 14},
                 {QStringLiteral("*HI"), 17, 28},
                 {QStringLiteral("BC"), 25, 28},
                 {QStringLiteral("*HI"), 38, 41},
                 {QStringLiteral("*HI"), 44, 52},
                 {QStringLiteral("BC"), 52, 52}})},
    };
    return tabela;
}

const PlanilhaQuadro &planilhaQuadro(QuadroTCESP quadro)
{
    for (const PlanilhaQuadro &q : planilhasQuadros())
        if (q.quadro == quadro)
            return q;
    // A value with no entry in the list yields the first one, 01-A, so a new table needs its entry
    // before it is exported.
    return planilhasQuadros().front();
}

// An index out of range, or a table without quarter columns, gives an empty text.
// intervalosDoQuadro and escreveNaoZero both take that as no column and skip it.
QString colunaTrimestre(const PlanilhaQuadro &quadro, int indice)
{
    return indice >= 0 && indice < quadro.colunasTrimestre.size() ? quadro.colunasTrimestre[indice] : QString();
}

// Each letter of a block becomes a range of its own. For 02-A with index 1, the block "*HI" from
// 11 to 25 gives E11:E25, H11:H25 and I11:I25; a block of a single row, such as "BC" at 14 in
// table 08, gives the plain cells B14 and C14.
QStringList intervalosDoQuadro(const PlanilhaQuadro &quadro, int indice)
{
    QStringList r;
    const QString trimestre = colunaTrimestre(quadro, indice);
    for (const BlocoCelulas &b : quadro.celulas) {
        for (const QChar c : b.colunas) {
            const QString coluna = c == QLatin1Char('*') ? trimestre : QString(c);
            if (coluna.isEmpty())
                continue;
            r.append(b.primeira == b.ultima ? celula(coluna, b.primeira)
                                            : celula(coluna, b.primeira) + QLatin1Char(':') + celula(coluna, b.ultima));
        }
    }
    return r;
}

// Adds up the rows that pass the filter. The code and name come from the first of them, while the
// amounts cover all, or just that first row with soPrimeira. Without a matching row the result
// stays as constructed. The data set's cursor is moved, and a filter it had before is replaced and
// not put back.
ValoresLinha leLinhas(ClientDataSet &linhas, const QString &filtro, const QString &campoQuantia, bool soPrimeira)
{
    ValoresLinha v;
    linhas.setFilter(filtro);
    linhas.setFiltered(true);
    struct Limpa
    {
        // The destructor takes the filter off on every way out, an exception included, so the next
        // reader of the data set sees all its rows again.
        ClientDataSet &l;
        ~Limpa()
        {
            l.setFiltered(false);
            l.setFilter({});
        }
    } limpa{linhas};
    bool primeira = true;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        if (primeira) {
            v.codigo = linhas.asString(QStringLiteral("CATEC"));
            // NOCAT is optional: a data set without that field leaves the name unset, whereas the
            // other fields are read without a test.
            if (linhas.fieldIndex(QStringLiteral("NOCAT")) >= 0)
                v.nome = linhas.asString(QStringLiteral("NOCAT"));
        }
        v.quantia += linhas.asFloat(campoQuantia);
        v.liquidado += linhas.asFloat(QStringLiteral("LIQUIDADO"));
        v.pago += linhas.asFloat(QStringLiteral("ACUMULADOPAGO"));
        primeira = false;
        if (soPrimeira)
            break;
    }
    return v;
}

const QString ExportacaoPlanilha::pergunta =
    QStringLiteral("Deseja Exportar os Dados para a Planilha do Ensino do TCE 2007 ?") + QLatin1Char('\r') +
    QLatin1Char('\r') + QStringLiteral("Obs: Antes de Exportar Verifique se a Planilha esta Fechada");
const QString ExportacaoPlanilha::caminhoInexistente = QStringLiteral("O Caminho da Planilha informado não existe !");

ExportacaoPlanilha::ExportacaoPlanilha(Planilha &planilha, const PlanilhaQuadro &quadro, int indiceTrimestre,
                                       DialogosExportacao dialogos)
    : m_planilha(planilha), m_quadro(quadro), m_indice(indiceTrimestre),
      m_coluna(colunaTrimestre(quadro, indiceTrimestre)), m_dialogos(std::move(dialogos))
{
    // Only the file search gets a default. The other callbacks may stay empty, and each is tested
    // before it is called.
    if (!m_dialogos.procuraPlanilha)
        m_dialogos.procuraPlanilha = [] { return PlanilhaExcel::procuraPlanilha(); };
}

bool ExportacaoPlanilha::inicia()
{
    return inicia(PlanilhaExcel::caminhoPlanilha());
}

// Every false return comes before abre, so false means the workbook was not opened. After true it
// is open on the table's sheet, and the row writers can be used.
bool ExportacaoPlanilha::inicia(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    // A missing question callback counts as a refusal, unlike a missing erro or aviso, which only
    // drops the message.
    if (!m_dialogos.pergunta || !m_dialogos.pergunta(pergunta, QStringLiteral("Atenção")))
        return false;
    QString arquivo = caminho;
    const auto semArquivo = [this](const QString &a) {
        if (m_dialogos.erro)
            m_dialogos.erro(caminhoInexistente + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(a),
                            QStringLiteral("Atenção"));
    };
    if (!QFileInfo(arquivo).isFile()) {
        semArquivo(arquivo);
        // The user gets one more chance to point to the workbook. Giving up ends the export
        // without another message, while a second path that is not a file is reported and ends it
        // too.
        arquivo = m_dialogos.procuraPlanilha ? m_dialogos.procuraPlanilha() : QString();
        if (arquivo.isEmpty())
            return false;
        if (!QFileInfo(arquivo).isFile()) {
            semArquivo(arquivo);
            return false;
        }
    }
    if (m_dialogos.andamento)
        m_dialogos.andamento(QStringLiteral("Abrindo a planilha no LibreOffice..."));
    m_planilha.abre(arquivo);
    m_planilha.selecionaFolha(m_quadro.folha);
    m_planilha.mostra();
    if (m_quadro.macro.isEmpty())
        return true;
    // Old figures have to go before any row is written, because escreveNaoZero skips zeros and a
    // cell left full would keep its former amount. For the same reason the blocks in the list must
    // cover every cell the export fills, as they replace the macro whenever it doesn't run.
    const ResultadoMacro r = m_planilha.executaMacro(m_quadro.macro);
    if (r == ResultadoMacro::Executada)
        return true;
    // only this table's cells are emptied, and the user is told
    for (const QString &intervalo : intervalosDoQuadro(m_quadro, m_indice))
        m_planilha.limpa(m_quadro.folha, intervalo);
    // The cells are already emptied here, so without a callback for notices the export just goes
    // on.
    if (!m_dialogos.aviso)
        return true;
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (r == ResultadoMacro::Inexistente) {
        // This form of arg fills all the markers in one pass, so a percent sign with a digit in
        // the file name is not taken for a marker. This notice returns before the set below and so
        // comes at every export.
        m_dialogos.aviso(QStringLiteral("A planilha \"%1\" não tem a macro \"%2\".\r\nForam limpas apenas as células "
                                        "que o Quadro %3 preenche na folha \"%4\".")
                             .arg(nome, m_quadro.macro, m_quadro.nome, m_quadro.folha),
                         QStringLiteral("Atenção"));
        return true;
    }
    // the office decides on the workbook's macros when it loads the file:
    // the same answer at every export of the run, told once
    static QSet<QString> avisadas;
    // The canonical path resolves links and relative parts, so one workbook reached by two
    // different paths is still announced once. The set is static and therefore shared by all
    // exports.
    const QString chave = QFileInfo(arquivo).canonicalFilePath();
    if (avisadas.contains(chave))
        return true;
    avisadas.insert(chave);
    m_dialogos.aviso(QStringLiteral("O LibreOffice não executa as macros da planilha \"%1\", pois a pasta dela não está "
                                    "entre os seus locais confiáveis. Em vez da macro \"%2\", o programa limpou ele "
                                    "mesmo as células que o Quadro %3 preenche na folha \"%4\": a exportação tem o "
                                    "mesmo resultado.\r\n\r\n%5\r\n\r\nEste aviso não se repete para esta planilha "
                                    "enquanto o programa estiver aberto.")
                         .arg(nome, m_quadro.macro, m_quadro.nome, m_quadro.folha,
                              PlanilhaExcel::instrucaoConfianca(arquivo)),
                     QStringLiteral("Atenção"));
    return true;
}

void ExportacaoPlanilha::escreveNumero(const QString &coluna, int linha, double valor)
{
    m_planilha.escreveNumero(m_quadro.folha, celula(coluna, linha), valor);
}

void ExportacaoPlanilha::escreveTexto(const QString &coluna, int linha, const QString &texto)
{
    m_planilha.escreveTexto(m_quadro.folha, celula(coluna, linha), texto);
}

// A zero leaves the cell as the clearing left it, blank and not 0,00. The test for an empty column
// keeps a table without quarter columns from addressing a cell with no letter.
void ExportacaoPlanilha::escreveNaoZero(const QString &coluna, int linha, double valor)
{
    if (valor != 0 && !coluna.isEmpty())
        escreveNumero(coluna, linha, valor);
}

void ExportacaoPlanilha::incluiLinha(int linha, const ValoresLinha &valores)
{
    incluiLinha(linha, m_coluna, valores);
}

void ExportacaoPlanilha::incluiLinha(int linha, const QString &coluna1, const ValoresLinha &valores)
{
    escreveNaoZero(coluna1, linha, valores.quantia);
    escreveNaoZero(QStringLiteral("H"), linha, valores.liquidado);
    escreveNaoZero(QStringLiteral("I"), linha, valores.pago);
}

// Returns the row used, or 0 when nothing was written. Zero covers two cases: all amounts are
// zero, which leaves no trace, or the range is full, and then the values are kept for the notice
// in conclui.
int ExportacaoPlanilha::incluiLinhaLivre(int primeira, int ultima, const ValoresLinha &valores)
{
    if (!valores.algumNaoZero())
        return 0;
    const int linha = linhaLivre(primeira, ultima, valores.codigo);
    if (linha == 0) {
        descarta(valores);
        return 0;
    }
    escreveTexto(QStringLiteral("B"), linha, valores.codigo);
    escreveTexto(QStringLiteral("C"), linha, valores.nome);
    incluiLinha(linha, valores);
    return linha;
}

// Column B of the sheet itself shows which rows are taken, so rows written earlier in the export
// count. With "11" in B20 and B21 empty, code "13" gets row 21 and code "11" gets row 20 again,
// where its amounts replace the old ones and are not added. The search stops at the first fit, so
// an empty row wins over a matching one further down.
int ExportacaoPlanilha::linhaLivre(int primeira, int ultima, const QString &codigo)
{
    const QString procurado = codigo.trimmed();
    for (int linha = primeira; linha <= ultima; ++linha) {
        const QString b = m_planilha.leTexto(m_quadro.folha, celula(QStringLiteral("B"), linha)).trimmed();
        if (b.isEmpty() || b == procurado)
            return linha;
    }
    return 0;
}

// Writes the sum of the elements without a row of their own. The code and name held in soma are
// not used: column C gets rotulo instead. When quantia is zero the row is left untouched.
void ExportacaoPlanilha::incluiResto(int linha, const ValoresLinha &soma, const QString &rotulo)
{
    if (soma.quantia == 0)
        return;
    escreveTexto(QStringLiteral("B"), linha, QString());
    escreveTexto(QStringLiteral("C"), linha, rotulo);
    incluiLinha(linha, soma);
}

void ExportacaoPlanilha::descarta(const ValoresLinha &valores)
{
    // All-zero values are not kept, so they can't cause a notice by themselves.
    if (valores.algumNaoZero())
        m_descartados.append(valores);
}

QString ExportacaoPlanilha::textoDescartados() const
{
    QString t = QStringLiteral("Os elementos abaixo não têm linha na folha \"%1\" da planilha e não foram "
                               "exportados; informe-os na planilha à mão:\r\n")
                    .arg(m_quadro.folha);
    // Codes and names are trimmed for the list only; m_descartados keeps them as they were read.
    for (const ValoresLinha &v : m_descartados)
        t += QStringLiteral("\r\n%1 %2 - empenhado %3; liquidado %4; pago %5")
                 .arg(v.codigo.trimmed(), v.nome.trimmed(), valor(v.quantia), valor(v.liquidado), valor(v.pago));
    return t;
}

// To be called after the last row. The list is emptied even when there is no callback to show it,
// so a second call does not repeat the same elements.
void ExportacaoPlanilha::conclui()
{
    if (!m_descartados.isEmpty() && m_dialogos.aviso)
        m_dialogos.aviso(textoDescartados(), QStringLiteral("Atenção"));
    m_descartados.clear();
}

// m_somas takes its size from the member m_colunas, as the parameter has been moved from by then,
// so the class must declare m_colunas before m_somas. Nothing reaches the sheet until the first
// call of soma.
LinhaExcedente::LinhaExcedente(int linha, QList<QPair<QString, QString>> rotulos, QStringList colunas)
    : m_linha(linha), m_rotulos(std::move(rotulos)), m_colunas(std::move(colunas)), m_somas(m_colunas.size(), 0.0)
{
}

// Gathers several elements in one row by rewriting running totals: 100 and then 50 for the same
// column write 100 first and 150 next. The totals live in this object, so one instance has to
// serve the row for the whole export; a new one would start from zero and overwrite them.
void LinhaExcedente::soma(ExportacaoPlanilha &exportacao, const QList<double> &valores)
{
    // The labels are written at the first call only, even if all its values are zero; a row that
    // gets no call keeps its texts.
    if (!m_rotulada) {
        for (const auto &[coluna, texto] : m_rotulos)
            exportacao.escreveTexto(coluna, m_linha, texto);
        m_rotulada = true;
    }
    // Values pair with columns by position, and the shorter list sets the end, so surplus values
    // are dropped and surplus columns stay as they are.
    for (int i = 0; i < m_colunas.size() && i < valores.size(); ++i) {
        m_somas[i] += valores[i];
        // Adding zero doesn't change the total, so the cell already holds the right figure, or
        // stays blank if nothing has been added yet.
        if (valores[i] != 0)
            exportacao.escreveNumero(m_colunas[i], m_linha, m_somas[i]);
    }
}
