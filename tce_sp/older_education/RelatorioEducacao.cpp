/*
 * Turns an already computed ModeloEducacao into a printable report. The constructor first adds the
 * model's lines into group sums, then builds every band, with the revenue part as the main report
 * and the expense part nested in its summary. The model's totals are copied into the components
 * during that build, so the model must be calculated before this object is constructed. Line
 * tables and group sums are instead read through pipelines while printing, so those pipelines and
 * the sum table must live as long as the report. The variant decides which sums, page numbers and
 * summary lines appear.
 */
#include "tce_sp/older_education/RelatorioEducacao.h"

#include "framework/reports/ConvencoesRelatorio.h"

namespace {

// The section after the semicolon keeps the minus sign on negative amounts, which the deduction
// lines need because the model stores them negated.
const QString moeda = QStringLiteral("#,0.00;-#,0.00");
// The starts lie one larguraValor apart, so the three columns touch and the last ends at 172 + 31
// = 203, the width used by the full-width lines. Change these numbers together with larguraValor.
const double colunaValor[3] = {110, 141, 172};
const double larguraValor = 31;

// A null amount counts as zero, so a line with an empty column can still be added to its group.
Currency moedaDe(const DbValue &v) { return v.isNull() ? Currency() : Currency::fromDecimal(v.toDecimal()); }

// A value of the model in one of the three amount columns.
Variavel &valor(Banda &b, const QString &nome, int coluna, double y, const Currency &v, bool negrito = false)
{
    // The band owns the new component and the caller gets a reference to it, which somasGrupo uses
    // to replace the fixed value with a calculation at print time. Without that, the amount is
    // frozen here, while the layout is built.
    auto &c = b.adiciona<Variavel>(nome, QRectF(colunaValor[coluna], y, larguraValor, 4));
    c.valor = v.toDecimal();
    c.formato = moeda;
    c.alinhamento = Alinhamento::Direita;
    c.fonte.tamanho = 8;
    c.fonte.negrito = negrito;
    return c;
}

// A line of three model values with its label.
void linhaTrio(Banda &b, double y, const QString &nomeTexto, const QString &texto, const QStringList &nomes, const Trio &t,
               bool negrito = false)
{
    // The label is 108 wide, which leaves a gap of 2 before the first amount column at 110.
    auto &l = b.adiciona<Rotulo>(nomeTexto, QRectF(0, y, 108, 4), texto);
    l.fonte.tamanho = 8;
    l.fonte.negrito = negrito;
    // nomes must hold at least three names, in the order of the Trio's cells: before, period,
    // accumulated.
    for (int k = 0; k < 3; ++k)
        valor(b, nomes[k], k, y, t[static_cast<std::size_t>(k)], negrito);
}

// The headings of the amount columns: "Saldo Anterior", the period's
// heading (named nomeMeses) and "TOTAL".
void cabecalhosValor(Banda &b, double y, const QString &nomeMeses, const QString &prefixo, const QString &meses)
{
    const QString textos[] = {QStringLiteral("Saldo Anterior"), meses, QStringLiteral("TOTAL")};
    for (int k = 0; k < 3; ++k) {
        // Only the middle heading has a name of its own; the others get the prefix and their
        // index. With the prefix "ppColuna" the names are ppColuna0, meses and ppColuna2. The
        // expense header passes another prefix and name, so the two sets stay distinct.
        auto &h = b.adiciona<Rotulo>(k == 1 ? nomeMeses : prefixo + QString::number(k), QRectF(colunaValor[k], y, larguraValor, 4),
                                     textos[k]);
        h.alinhamento = Alinhamento::Direita;
        h.fonte.negrito = true;
    }
}

// The three amount fields of a line table in the detail band.
void camposValor(Banda &b, Pipeline *p, const QStringList &nomes)
{
    static const char *const campos[] = {"ANTERIOR", "PERIODO", "TOTAL"};
    for (int k = 0; k < 3; ++k) {
        // The order of campos must match the headings and the cells of a Trio, since the column
        // index k is all that ties them together.
        auto &t = b.adiciona<TextoBD>(nomes[k], QRectF(colunaValor[k], 0, larguraValor, 4), p, QLatin1String(campos[k]));
        t.formato = moeda;
        t.alinhamento = Alinhamento::Direita;
        t.fonte.tamanho = 7;
    }
}

// The sums of a group, read from the group table by the current text of
// the pipeline's key fields.
void somasGrupo(Banda &b, Pipeline *p, const QHash<QString, Trio> &grupos, const QStringList &campos, const QStringList &nomes,
                const QString &prefixo)
{
    for (int k = 0; k < 3; ++k) {
        auto &v = valor(b, nomes[k], k, 0, Currency(), true);
        // The calculation keeps the pipeline pointer and a reference to grupos, while the field
        // list and prefix are copied. The group table must therefore outlive the printing; a local
        // table passed here would dangle.
        v.aoCalcular = [p, &grupos, campos, prefixo, k](DbValue &resultado) {
            QString chave = prefixo;
            // The key is rebuilt exactly as the constructor wrote it: prefix, then \x01 and the
            // text of each field in turn. The program/activity sum thus looks up "P", ENSINO and
            // CFPRO, and changing the order or separator on one side only would make the lookup
            // miss.
            for (const QString &c : campos)
                chave += QLatin1Char('\x01') + p->valor(c).toString();
            // value() does not insert, so a key that is not in the table gives a default Trio
            // instead of a new entry or an error.
            resultado = grupos.value(chave)[static_cast<std::size_t>(k)].toDecimal();
        };
    }
}

// Adds the current row of ds to one group; the first row with a new key creates the entry. Two
// rows of one group with PERIODO 100.00 and 50.00 leave 150.00 in t[1]. The cursor is not moved
// here; the caller walks the table.
void soma(QHash<QString, Trio> &grupos, const QString &chave, const ClientDataSet &ds)
{
    Trio &t = grupos[chave];
    t[0] += moedaDe(ds.value(QStringLiteral("ANTERIOR")));
    t[1] += moedaDe(ds.value(QStringLiteral("PERIODO")));
    t[2] += moedaDe(ds.value(QStringLiteral("TOTAL")));
}

// The revenue group titles by the first four digits of the code.
QString tituloGrupo(const QString &cod)
{
    static const char *const titulos[][2] = {{"1112", "RECEITA TRIBUTARIA"},
                                             {"1721", "TRANSFERENCIAS DA UNIÃO"},
                                             {"1722", "TRANSFERENCIAS DO ESTADO"},
                                             {"1911", "MULTAS E JUROS DE MORA DE IMPOSTOS"},
                                             {"1931", "RECEITA DA DIVIDA ATIVA TRIBUTARIA"}};
    // The whole string is compared, so COD must already be the bare four digits: "1721" finds its
    // title, while a longer code starting with 1721 gets none. The empty result is what tells the
    // group header to hide its title.
    for (const auto &t : titulos)
        if (cod == QLatin1String(t[0]))
            return QString::fromUtf8(t[1]);
    return {};
}

} // namespace

// The order of the steps matters: the client and logo pipelines must exist before the headers take
// their pointers, and the group sums are complete before any band that looks them up is built. The
// client and logo datasets may both be null.
RelatorioEducacao::RelatorioEducacao(ModeloEducacao &modelo, VarianteEducacao variante, const TextosEducacao &textos,
                                     ClientDataSet *cliente, ClientDataSet *logo)
    : m_modelo(modelo), m_variante(variante), m_textos(textos), m_cliente(cliente), m_logo(logo)
{
    if (m_cliente)
        m_ppCliente = std::make_unique<PipelineDataSet>(*m_cliente);
    if (m_logo)
        m_ppLogo = std::make_unique<PipelineDataSet>(*m_logo);
    for (int i = 0; i < 3; ++i) {
        // The signatories are published as fields NOME0 to NOME2 and CARGO0 to CARGO2, so the
        // signature blocks can print them through wrapping memo components. Both blocks, after the
        // revenue and after the expense, read these same fields.
        m_ppAssinantes.define(QStringLiteral("NOME%1").arg(i), m_textos.nome[i]);
        m_ppAssinantes.define(QStringLiteral("CARGO%1").arg(i), m_textos.cargo[i]);
    }
    // The group sums, from the model's lines.
    for (ClientDataSet *ds : {&m_modelo.receitas, &m_modelo.despesas}) {
        const bool receita = ds == &m_modelo.receitas;
        for (ds->first(); !ds->eof(); ds->next()) {
            if (receita) {
                // The letter at the start of each key keeps the three kinds of sums apart in one
                // table: R for revenue codes, E for levels of education, P for
                // programs/activities.
                soma(m_grupos, QStringLiteral("R\x01") + ds->value(QStringLiteral("COD")).toString(), *ds);
            } else {
                const QString ensino = QStringLiteral("E\x01") + ds->value(QStringLiteral("ENSINO")).toString();
                // Each expense row is added twice. A row with ENSINO A and CFPRO B goes into the
                // sum of A and into the sum of A with B; ENSINO belongs in the second key because
                // the same CFPRO under another level must keep its own total.
                soma(m_grupos, ensino, *ds);
                soma(m_grupos, QStringLiteral("P\x01") + ds->value(QStringLiteral("ENSINO")).toString() + QLatin1Char('\x01')
                                   + ds->value(QStringLiteral("CFPRO")).toString(),
                     *ds);
            }
        }
        // The loop leaves the table at its end, so it is rewound for the pipeline that will read
        // it during printing.
        ds->first();
    }
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    // The non-TCE-MT headers print the page together with the total, which is known only once all
    // pages are laid out, hence the second pass. The TCE-MT form prints at most a plain page
    // number and needs one pass.
    r.duasPassagens = m_variante != VarianteEducacao::TceMt;
    parteReceita();
    r.antesImprimir = [this, &r] {
        // The images are found by component name, one in each of the two headers built by
        // cabecalho. Renaming either image there means changing this list too.
        if (m_logo)
            mostraLogo(r, {QStringLiteral("ppDBImage1"), QStringLiteral("ppDBImage2")}, *m_logo);
    };
}

RelatorioEducacao::~RelatorioEducacao() = default;

// Creates a pipeline that this object owns and returns a plain pointer to it. The pointer stays
// valid when m_pipelines grows, because only the unique_ptrs move. The const_cast relies on ds
// being a table of the non-const model; do not pass a dataset that is really const.
Pipeline *RelatorioEducacao::pipe(const ClientDataSet &ds)
{
    m_pipelines.push_back(std::make_unique<PipelineDataSet>(const_cast<ClientDataSet &>(ds)));
    return m_pipelines.back().get();
}

// Fills the header shared by both parts. An empty sufixo means the revenue header and "2" the
// expense header, which keeps component names distinct. pagina chooses no page number (0), the
// number alone (1) or the number with the total (2). The returned component is the lowest text
// line, under which the caller hangs its column headings.
const Componente *RelatorioEducacao::cabecalho(Banda &cab, const QString &sufixo, const QString &titulo, const QString &tit,
                                               int pagina)
{
    cab.altura = 40;
    // the entity's lines wrap in their width, each under the one above
    const Componente *acima = nullptr;
    if (m_ppCliente) {
        auto texto = [&](const QString &nome, const QString &campo, double y, bool negrito) {
            auto &t = cab.adiciona<MemoBD>(nome + sufixo, QRectF(25, y, 128, 4.5), m_ppCliente.get(), campo);
            t.fonte.negrito = negrito;
            t.fonte.tamanho = negrito ? 10 : 8;
            // Each line is tied to the one before, so a long name that wraps pushes the address,
            // the CGC, the title and the subtitle down in turn. The link must be set before acima
            // moves on, or the line would be tied to itself.
            t.desceCom = acima;
            acima = &t;
        };
        texto(QStringLiteral("ppDBText1"), QStringLiteral("CLNT1"), 0, true);
        texto(QStringLiteral("ppDBText2"), QStringLiteral("ENDERE"), 5, false);
        texto(QStringLiteral("ppDBText3"), QStringLiteral("CGC"), 9.5, false);
        // The || is evaluated before the ?:, so the second wording appears only in the expense
        // header of the quarterly and period forms.
        const QString exercicio = m_variante == VarianteEducacao::TceMt || sufixo.isEmpty()
                                      ? QStringLiteral("Obrelo Exercício:")
                                      : QStringLiteral("Balanço Exercício:");
        auto &l = cab.adiciona<Rotulo>(QStringLiteral("ppExercicio") + sufixo, QRectF(155, 0, 33, 4.5), exercicio);
        l.fonte.tamanho = 8;
        l.alinhamento = Alinhamento::Direita;
        auto &ex = cab.adiciona<TextoBD>(QStringLiteral("ppDBText4") + sufixo, QRectF(188, 0, 15, 4.5), m_ppCliente.get(),
                                         QStringLiteral("MEXER"));
        ex.fonte.tamanho = 8;
        ex.alinhamento = Alinhamento::Direita;
    }
    auto &logo = cab.adiciona<Imagem>(sufixo.isEmpty() ? QStringLiteral("ppDBImage1") : QStringLiteral("ppDBImage2"),
                                      QRectF(0, 0, 20, 15));
    logo.pipeline = m_ppLogo.get();
    logo.campo = QStringLiteral("LOGO");
    auto &t = cab.adiciona<Rotulo>(sufixo.isEmpty() ? QStringLiteral("TITULO") : QStringLiteral("titulo2"),
                                   QRectF(0, 17, 203, 4.5), titulo);
    t.alinhamento = Alinhamento::Centro;
    t.fonte.negrito = true;
    // Without a client dataset acima is still null, and the title simply keeps its fixed position
    // at 17.
    t.desceCom = acima;
    auto &a = cab.adiciona<Rotulo>(sufixo.isEmpty() ? QStringLiteral("tit") : QStringLiteral("tit2"), QRectF(0, 22, 203, 4.5), tit);
    a.alinhamento = Alinhamento::Centro;
    a.fonte.tamanho = 8;
    a.desceCom = &t;
    if (pagina > 0) {
        auto &pg = cab.adiciona<VariavelSistema>(QStringLiteral("ppPagina") + sufixo, QRectF(160, 10, 43, 4),
                                                 pagina == 2 ? VariavelSistema::Qual::PaginaDeTotal
                                                             : VariavelSistema::Qual::NumeroPagina);
        pg.alinhamento = Alinhamento::Direita;
        pg.fonte.tamanho = 8;
    }
    return &a;
}

// Ties every component from index desde onwards to the same component above. They are not chained
// to each other, so headings on one row move down together. The caller must take the component
// count before adding its headings and pass it as desde.
void RelatorioEducacao::segue(Banda &banda, std::size_t desde, const Componente *acima)
{
    for (std::size_t i = desde; i < banda.componentes.size(); ++i)
        banda.componentes[i]->desceCom = acima;
}

// Draws the date line and three signature blocks. primeiro only numbers the component names: 1
// gives nome1 to nome3 and 4 gives nome4 to nome6, while the fields read are NOME0 to NOME2 in
// both cases.
void RelatorioEducacao::assinaturas(Banda &b, double y, int primeiro, const QString &nomeData)
{
    auto &d = b.adiciona<Rotulo>(nomeData, QRectF(0, y, 203, 4), m_textos.nomedata);
    d.alinhamento = Alinhamento::Direita;
    d.fonte.tamanho = 8;
    for (int i = 0; i < 3; ++i) {
        // The blocks start at 3, 70.5 and 138 and are 62 wide, so the last ends at 200, inside the
        // width of 203.
        const double x = 3 + 67.5 * i;
        const QString n = QString::number(primeiro + i);
        auto linha = [&](const QString &nome, double yy, const QString &texto) {
            auto &l = b.adiciona<Rotulo>(nome, QRectF(x, yy, 62, 4), texto);
            l.alinhamento = Alinhamento::Centro;
            l.fonte.tamanho = 8;
        };
        linha(QStringLiteral("traco") + n, y + 15, QStringLiteral("___________________"));
        // the name and the post wrap in the block, the post under the name
        auto texto = [&](const QString &nome, double yy, const QString &campo, const Componente *acima) -> Componente & {
            auto &t = b.adiciona<MemoBD>(nome, QRectF(x, yy, 62, 4), &m_ppAssinantes, campo);
            t.alinhamento = Alinhamento::Centro;
            t.fonte.tamanho = 8;
            t.desceCom = acima;
            return t;
        };
        const QString k = QString::number(i);
        const Componente &nome = texto(QStringLiteral("nome") + n, y + 19.5, QStringLiteral("NOME") + k, nullptr);
        // The post hangs from the name, so a name that wraps to a second line does not print over
        // it.
        texto(QStringLiteral("cargo") + n, y + 24, QStringLiteral("CARGO") + k, &nome);
    }
}

// Builds the main report: the two revenue subreports in the detail band, then the signatures and
// the whole expense part in the summary. It needs m_grupos filled and m_relatorio created, as the
// constructor does before calling it.
void RelatorioEducacao::parteReceita()
{
    Relatorio &r = *m_relatorio;
    const bool tceMt = m_variante == VarianteEducacao::TceMt;
    const Componente *artigo = cabecalho(r.cabecalho, QString(), m_textos.titulo, m_textos.tit, tceMt ? 1 : 2);
    const std::size_t colunas = r.cabecalho.componentes.size();
    const double yCol = 34;
    auto &cr = r.cabecalho.adiciona<Rotulo>(QStringLiteral("ppCodReceita"), QRectF(0, yCol, 22, 4), QStringLiteral("Cod Receita"));
    cr.fonte.negrito = true;
    r.cabecalho.adiciona<Rotulo>(QStringLiteral("ppEspecificacao"), QRectF(24, yCol, 80, 4), QStringLiteral("Especificação"))
        .fonte.negrito = true;
    cabecalhosValor(r.cabecalho, yCol, QStringLiteral("meses"), QStringLiteral("ppColuna"), m_textos.meses);
    segue(r.cabecalho, colunas, artigo);

    // Subreport 1: the revenues subject to the share, grouped by code.
    auto sub1 = std::make_unique<Relatorio>(QStringLiteral("SubReceita"));
    Pipeline *p1 = pipe(m_modelo.receitas);
    sub1->pipeline = p1;
    // A header prints whenever COD changes, so rows of one COD must be adjacent. The sums cover
    // the whole table, and a COD split into two runs would print its full total twice.
    Grupo &g = sub1->adicionaGrupo(QStringLiteral("GrupoCod"), {QStringLiteral("COD")});
    g.manterJunto = true;
    g.cabecalho.altura = 5;
    auto &titulo = g.cabecalho.adiciona<Rotulo>(QStringLiteral("tituloreceita"), QRectF(0, 0, 108, 4), QString());
    titulo.fonte.negrito = !tceMt;
    titulo.fonte.tamanho = 8;
    if (!tceMt)
        somasGrupo(g.cabecalho, p1, m_grupos, {QStringLiteral("COD")},
                   {QStringLiteral("grupoReceitaAnt"), QStringLiteral("grupoReceita"), QStringLiteral("grupoReceitaTotal")},
                   QStringLiteral("R"));
    // The title of the group's code, shown only for the titled codes; the
    // period form shows the group's sums exactly when the title shows. Set
    // before each group header prints, whatever the group before showed.
    std::vector<Componente *> somasTituladas;
    // The list is gathered after somasGrupo has added its components and leaves out the title. It
    // stays empty for the quarterly form, whose sums therefore show even for a code without a
    // title. In the period form a COD of 1722 shows title and sums, and an untitled code shows
    // neither.
    if (m_variante == VarianteEducacao::Periodo)
        for (auto &c : g.cabecalho.componentes)
            if (c.get() != &titulo)
                somasTituladas.push_back(c.get());
    g.cabecalho.antesImprimir = [p1, t = &titulo, somasTituladas](Banda &) {
        t->texto = tituloGrupo(p1->valor(QStringLiteral("COD")).toString());
        t->visivel = !t->texto.isEmpty();
        for (Componente *c : somasTituladas)
            c->visivel = t->visivel;
    };
    sub1->detalhe.altura = 4.5;
    // codes and names wrap in their columns, the line growing with them
    auto texto = [](Banda &b, const QString &nome, Pipeline *p, const QString &campo, double x, double largura) {
        b.adiciona<MemoBD>(nome, QRectF(x, 0, largura, 4), p, campo).fonte.tamanho = 7;
    };
    texto(sub1->detalhe, QStringLiteral("codre"), p1, QStringLiteral("CODRE"), 0, 23);
    texto(sub1->detalhe, QStringLiteral("nomre"), p1, QStringLiteral("NOMRE"), 24, 85);
    camposValor(sub1->detalhe, p1, {QStringLiteral("receitaAnt"), QStringLiteral("receita"), QStringLiteral("total")});
    sub1->sumario.altura = 11;
    linhaTrio(sub1->sumario, 1, QStringLiteral("ppSubTotal"), QStringLiteral("Sub-Total"),
              {QStringLiteral("totalReceita"), QStringLiteral("totalreceitatri"), QStringLiteral("tot")}, m_modelo.receitaBase, true);
    // The label comes from the model because it names the share, which depends on the revenue
    // cards and is not fixed in the layout.
    linhaTrio(sub1->sumario, 6, QStringLiteral("pp25"), m_modelo.rotuloObrigatorio,
              {QStringLiteral("obrigatorioAnt"), QStringLiteral("obrigatorio"), QStringLiteral("obrigatorioTot")},
              m_modelo.obrigatorio, true);

    // Subreport 2: the revenues counted in full.
    auto sub2 = std::make_unique<Relatorio>(QStringLiteral("SubOutras"));
    Pipeline *p2 = pipe(m_modelo.outras);
    sub2->pipeline = p2;
    sub2->titulo.altura = 6;
    sub2->titulo.adiciona<Rotulo>(QStringLiteral("ppOutras"), QRectF(0, 1, 108, 4), QStringLiteral("OUTRAS RECEITAS (100%)"))
        .fonte.negrito = true;
    sub2->detalhe.altura = 4.5;
    texto(sub2->detalhe, QStringLiteral("codre100"), p2, QStringLiteral("CODRE"), 0, 23);
    texto(sub2->detalhe, QStringLiteral("nomre100"), p2, QStringLiteral("NOMRE"), 24, 85);
    camposValor(sub2->detalhe, p2, {QStringLiteral("ant"), QStringLiteral("trimestre"), QStringLiteral("total100")});
    sub2->sumario.altura = 11;
    linhaTrio(sub2->sumario, 1, QStringLiteral("ppSubTotal2"), QStringLiteral("Sub Total"),
              {QStringLiteral("outrasAnt"), QStringLiteral("totaloutrastri"), QStringLiteral("tot2")}, m_modelo.outrasReceitas, true);
    // This line has an empty label on purpose of layout only: its three amounts print alone below
    // the subtotal.
    linhaTrio(sub2->sumario, 6, QStringLiteral("ppMinimo"), QString(),
              {QStringLiteral("totalobrigatorioant"), QStringLiteral("totalgeraltri"), QStringLiteral("totalgeral")},
              m_modelo.minimoAplicar, true);

    r.detalhe.altura = 12;
    r.detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport1"), QRectF(0, 0, 203, 5), std::move(sub1));
    r.detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport2"), QRectF(0, 6, 203, 5), std::move(sub2));

    // The signatures start at 3 and their last line ends at 3 + 24 + 4 = 31, which leaves the
    // expense section its place at 35 within the height of 40.
    r.sumario.altura = 40;
    assinaturas(r.sumario, 3, 1, QStringLiteral("nomedata"));
    r.sumario.adiciona<SubRelatorio>(QStringLiteral("ppSubReport3"), QRectF(0, 35, 203, 5), parteDespesa(),
                                     SubRelatorio::Modo::Secao);
}

// Builds the expense part as a report with its own header, detail and signatures, and hands
// ownership to the caller, which places it in the main summary. The pipelines it uses stay owned
// by this object.
std::unique_ptr<Relatorio> RelatorioEducacao::parteDespesa()
{
    const bool tceMt = m_variante == VarianteEducacao::TceMt;
    auto sec = std::make_unique<Relatorio>(QStringLiteral("SecaoDespesa"));
    const Componente *artigo = cabecalho(sec->cabecalho, QStringLiteral("2"), m_textos.titulo, m_textos.tit2, tceMt ? 0 : 2);
    const std::size_t colunas = sec->cabecalho.componentes.size();
    // Raises the height of 40 set by cabecalho, because this header has one more row: PPTIPO at 34
    // and the column headings at 39, ending at 43.
    sec->cabecalho.altura = 45;
    struct Col { const char *nome, *texto; double x, largura; };
    // The x positions are repeated by the detail texts of subreport 4 (0, 29, 38 and 57); move a
    // heading and its field together.
    static const Col cols[] = {{"ppFuncProgra", "Func Progra", 0, 28}, {"ppVinc", "Vinc", 29, 8},
                               {"ppCEco", "CEco", 38, 18},             {"ppEspecificacao2", "Especificação", 57, 50}};
    for (const Col &c : cols)
        sec->cabecalho.adiciona<Rotulo>(QLatin1String(c.nome), QRectF(c.x, 39, c.largura, 4), QString::fromUtf8(c.texto))
            .fonte.negrito = true;
    // The width of 93 is three amount columns of 31, so the text is centred over all of them.
    auto &tipo = sec->cabecalho.adiciona<Rotulo>(QStringLiteral("PPTIPO"), QRectF(110, 34, 93, 4), m_textos.pptipo);
    tipo.alinhamento = Alinhamento::Centro;
    tipo.fonte.negrito = true;
    cabecalhosValor(sec->cabecalho, 39, QStringLiteral("meses2"), QStringLiteral("ppColunaDesp"), m_textos.meses);
    segue(sec->cabecalho, colunas, artigo);

    // Subreport 4: the expense lines by level of education and program/activity.
    auto sub4 = std::make_unique<Relatorio>(QStringLiteral("SubDespesa"));
    Pipeline *p4 = pipe(m_modelo.despesas);
    sub4->pipeline = p4;
    // The outer group is ENSINO and the inner one CFPRO, matching the order of the despesas table.
    // Another sort order there would break the groups apart and repeat their headers.
    Grupo &ensino = sub4->adicionaGrupo(QStringLiteral("GrupoEnsino"), {QStringLiteral("ENSINO")});
    ensino.manterJunto = true;
    ensino.cabecalho.altura = 5;
    auto &en = ensino.cabecalho.adiciona<TextoBD>(QStringLiteral("ENSINO"), QRectF(0, 0, 100, 4), p4, QStringLiteral("ENSINO"));
    en.fonte.negrito = !tceMt;
    en.fonte.tamanho = 8;
    Grupo &cfpro = sub4->adicionaGrupo(QStringLiteral("GrupoCfpro"), {QStringLiteral("CFPRO")});
    cfpro.cabecalho.altura = 5;
    // the program/activity header: its code and name wrap in their columns;
    // but for TCE-MT they lie on a shaded box as tall as they are, with the
    // group's sums
    Regiao *caixa = nullptr;
    if (!tceMt) {
        somasGrupo(ensino.cabecalho, p4, m_grupos, {QStringLiteral("ENSINO")},
                   {QStringLiteral("ensinoAnt"), QStringLiteral("ensinoMes"), QStringLiteral("ensinoTotal")}, QStringLiteral("E"));
        caixa = &cfpro.cabecalho.adiciona<Regiao>(QStringLiteral("ppRegiaoCfpro"), QRectF(0, 0, 203, 4.5));
        caixa->corFundo = QColor(235, 235, 235);
        caixa->transparente = false;
    }
    auto textoCfpro = [&](const QString &nome, const QRectF &ret) {
        // The field read is the component's name in upper case, so "cfpro" reads CFPRO. Renaming
        // one of these components also changes the field it looks for.
        TextoBD &t = caixa ? caixa->adiciona<MemoBD>(nome, ret, p4, nome.toUpper())
                           : cfpro.cabecalho.adiciona<MemoBD>(nome, ret, p4, nome.toUpper());
        t.fonte.tamanho = 7;
    };
    textoCfpro(QStringLiteral("cfpro"), QRectF(0, 0, 28, 4));
    textoCfpro(QStringLiteral("NOPRAT"), QRectF(29, 0, 78, 4));
    if (caixa) {
        // somasGrupo can only fill a Banda, so the sums are built in a temporary one and then
        // moved into the box. Their calculations hold the pipeline and m_grupos, not the band, so
        // they outlive it. The box starts at 0, 0, so the columns keep their positions.
        Banda somas(Banda::Tipo::CabecalhoGrupo, QString());
        somasGrupo(somas, p4, m_grupos, {QStringLiteral("ENSINO"), QStringLiteral("CFPRO")},
                   {QStringLiteral("cfproAnt"), QStringLiteral("cfproMes"), QStringLiteral("cfproTotal")}, QStringLiteral("P"));
        for (auto &c : somas.componentes)
            caixa->componentes.push_back(std::move(c));
    }
    sub4->detalhe.altura = 4.5;
    // The summarised form hides the single expense lines and leaves the group headers with their
    // sums. TCE-MT ignores that option, since its headers carry no sums and the lines are the only
    // amounts in this table.
    sub4->detalhe.visivel = tceMt || !m_textos.resumida;
    auto texto = [&](const QString &nome, const QString &campo, double x, double largura) {
        sub4->detalhe.adiciona<MemoBD>(nome, QRectF(x, 0, largura, 4), p4, campo).fonte.tamanho = 7;
    };
    texto(QStringLiteral("TIPO"), QStringLiteral("TIPO"), 29, 8);
    texto(QStringLiteral("catec"), QStringLiteral("CATEC"), 38, 18);
    texto(QStringLiteral("NOCAT"), QStringLiteral("NOCAT"), 57, 52);
    camposValor(sub4->detalhe, p4, {QStringLiteral("anterior"), QStringLiteral("mes"), QStringLiteral("totalDespesaLinha")});

    // Subreport 6: the deductions.
    auto sub6 = std::make_unique<Relatorio>(QStringLiteral("SubDeducoes"));
    Pipeline *p6 = pipe(m_modelo.deducoes);
    sub6->pipeline = p6;
    sub6->detalhe.altura = 4.5;
    sub6->detalhe.adiciona<MemoBD>(QStringLiteral("codreDeducao"), QRectF(0, 0, 28, 4), p6, QStringLiteral("CODRE")).fonte.tamanho = 7;
    sub6->detalhe.adiciona<MemoBD>(QStringLiteral("nomreDeducao"), QRectF(29, 0, 80, 4), p6, QStringLiteral("NOMRE")).fonte.tamanho = 7;
    camposValor(sub6->detalhe, p6,
                {QStringLiteral("anteriorDeducao"), QStringLiteral("trimestreDeducao"), QStringLiteral("totalDeducao")});

    // Subreport 5: the transfer to the social-security fund, the expense
    // total and the summary.
    auto sub5 = std::make_unique<Relatorio>(QStringLiteral("SubTransferencia"));
    // This subreport gets no pipeline: all its figures are totals copied from the model at this
    // point.
    const ModeloEducacao &m = m_modelo;
    sub5->detalhe.altura = 5;
    linhaTrio(sub5->detalhe, 0.5, QStringLiteral("ppTransf"), QStringLiteral("Transf ao Fundo de Seguridade"),
              {QStringLiteral("transfanterior"), QStringLiteral("transmes"), QStringLiteral("totalTransf")}, m.transferencia);
    Banda &s = sub5->sumario;
    // y runs down the summary as lines are added. The percentage row ends up at 28, or at 43 with
    // the three extra TCE-MT lines, and the band's height follows as 34 or 49. A line inserted
    // with its own step needs no other position changed.
    double y = 1;
    linhaTrio(s, y, QStringLiteral("ppTotalDespesa"), QStringLiteral("Total da Despesa"),
              {QStringLiteral("TotalAnterior1"), QStringLiteral("totalmes1"), QStringLiteral("total1")}, m.despesaTotal, true);
    y += 7;
    s.adiciona<Rotulo>(QStringLiteral("ppResumo"), QRectF(0, y, 100, 4), QStringLiteral("Resumo:")).fonte.negrito = true;
    y += 5;
    s.adiciona<Rotulo>(QStringLiteral("ppAplicacao"), QRectF(0, y, 100, 4), QStringLiteral("Aplicação a maior ou a menor:"))
        .fonte.tamanho = 8;
    y += 5;
    linhaTrio(s, y, QStringLiteral("ppRecursos"), QStringLiteral("Recursos de Auxilios, Subvenc e Contrib."),
              {QStringLiteral("recursosant"), QStringLiteral("recursostri"), QStringLiteral("recursostotal")}, m.recursos);
    // The model leaves these three totals at zero for the other forms, so their lines are printed
    // for TCE-MT only.
    if (tceMt) {
        y += 5;
        linhaTrio(s, y, QStringLiteral("ppConvenios"), QStringLiteral("(+) Saldos Convênios do Ensino"),
                  {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}, m.saldosConvenios);
        y += 5;
        linhaTrio(s, y, QStringLiteral("ppExercAnterior"), QStringLiteral("(-) Saldos Exerc. Anterior Conv. do Ensino"),
                  {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}, m.saldosExercAnterior);
        y += 5;
        linhaTrio(s, y, QStringLiteral("ppRestos"), QStringLiteral("(+) Restos a Pagar com suficiência financeira"),
                  {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}, m.restosPagar);
    }
    y += 5;
    linhaTrio(s, y, QStringLiteral("caption25"), m_textos.caption25,
              {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}, m.aplicacao, true);
    y += 5;
    s.adiciona<Rotulo>(QStringLiteral("ppPercentual"), QRectF(0, y, 108, 4), QStringLiteral("Percentual Aplicado")).fonte.negrito = true;
    for (int k = 0; k < 3; ++k) {
        auto &x = s.adiciona<Variavel>(QStringLiteral("x%1").arg(k + 1), QRectF(colunaValor[k], y, larguraValor, 4));
        // The percentages are doubles, not Currency, so valor cannot be used here. The number
        // prints as the model holds it, to two decimals and without scaling.
        x.valor = m.percentual[static_cast<std::size_t>(k)];
        x.formato = moeda;
        x.alinhamento = Alinhamento::Direita;
        x.fonte.tamanho = 8;
        x.fonte.negrito = true;
    }
    s.altura = y + 6;

    sec->detalhe.altura = 18;
    // The print order differs from the numbering: expense lines, then deductions, then the
    // transfer with the totals and the summary, so that the total comes after everything listed
    // above it.
    sec->detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport4"), QRectF(0, 0, 203, 5), std::move(sub4));
    sec->detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport6"), QRectF(0, 6, 203, 5), std::move(sub6));
    sec->detalhe.adiciona<SubRelatorio>(QStringLiteral("ppSubReport5"), QRectF(0, 12, 203, 5), std::move(sub5));
    sec->sumario.altura = 35;
    // Numbering from 4 keeps these component names apart from the 1 to 3 of the revenue part; the
    // people printed are the same.
    assinaturas(sec->sumario, 3, 4, QStringLiteral("nomedata2"));
    return sec;
}
