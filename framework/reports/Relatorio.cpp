/*
 * Turns a report model (bands, groups, components, sub-reports) and its data into a document of
 * pages filled with positioned items. Relatorio::gera runs a MotorRelatorio, which walks the rows
 * of a Pipeline and prints bands one after another. A band's components become items in band
 * coordinates through prepara, and coloca then shifts them onto the current page. The engine's
 * members hold the open page, the print position, the stack of reports whose page headers and
 * footers apply, and the running sums. Code that looks ahead moves the pipeline's one shared
 * cursor, so it must put it back where printing stood.
 */
#include "framework/reports/Relatorio.h"

#include "framework/data/ClientDataSet.h"
#include "framework/data/Formatos.h"
#include "framework/reports/GraficoBarras.h"
#include "framework/reports/TextoRelatorio.h"

#include <QImage>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- pipelines

void PipelineDataSet::primeiro()
{
    if (m_ds->isActive())
        m_ds->first();
}

void PipelineDataSet::proximo()
{
    if (m_ds->isActive())
        m_ds->next();
}

bool PipelineDataSet::fim() const
{
    // A closed dataset counts as being at its end, so loops that run until fim() make no turn on
    // it and the report is taken as empty.
    return !m_ds->isActive() || m_ds->eof();
}

int PipelineDataSet::quantidade() const
{
    return m_ds->isActive() ? m_ds->recordCount() : 0;
}

int PipelineDataSet::posicao() const
{
    return m_ds->isActive() ? m_ds->recNo() : 0;
}

void PipelineDataSet::irPara(int posicao)
{
    if (m_ds->isActive())
        m_ds->setRecNo(posicao);
}

DbValue PipelineDataSet::valor(const QString &campo) const
{
    // A field the dataset doesn't have gives a null value, which prints as empty text.
    if (!m_ds->isActive() || m_ds->fieldIndex(campo) < 0)
        return {};
    return m_ds->value(campo);
}

void PipelineRegistro::define(const QString &campo, const DbValue &valor)
{
    // Keys are stored in upper case and looked up the same way, so field names match in any case;
    // defining a field again replaces its value.
    m_valores[campo.toUpper()] = valor;
}

DbValue PipelineRegistro::valor(const QString &campo) const
{
    // There is a single record, at position 1: before or after it the fields read as null, even
    // those that were defined.
    if (m_pos != 1)
        return {};
    const auto it = m_valores.find(campo.toUpper());
    return it == m_valores.end() ? DbValue() : it->second;
}

// ------------------------------------------------------------ model pieces

QString Componente::classe() const
{
    return QStringLiteral("TppComponent");
}

// Takes ownership of the child report, which lives as long as this component.
SubRelatorio::SubRelatorio(QString nome_, QRectF ret_, std::unique_ptr<Relatorio> filho_, Modo modo_)
    : Componente(Tipo::SubRelatorio, std::move(nome_), ret_), modo(modo_), m_filho(std::move(filho_))
{
}

// Deleting m_filho needs Relatorio as a complete type, which it is here.
SubRelatorio::~SubRelatorio() = default;

// The band names are built from the member nome, since nome_ has been moved from by then; nome
// must therefore stay declared ahead of both bands. A group named "X" gets the bands
// "CabecalhoGrupoX" and "RodapeGrupoX".
Grupo::Grupo(QString nome_, QStringList campos_)
    : nome(std::move(nome_)), campos(std::move(campos_)),
      cabecalho(Banda::Tipo::CabecalhoGrupo, QStringLiteral("CabecalhoGrupo") + nome),
      rodape(Banda::Tipo::RodapeGrupo, QStringLiteral("RodapeGrupo") + nome)
{
}

Relatorio::Relatorio(QString nome_) : nome(std::move(nome_)) {}
Relatorio::~Relatorio() = default;

Grupo &Relatorio::adicionaGrupo(const QString &nomeGrupo, const QStringList &campos)
{
    // The order of calls is the nesting order, outermost group first. Groups sit behind pointers,
    // so the returned reference stays valid when later groups make the vector grow.
    m_grupos.push_back(std::make_unique<Grupo>(nomeGrupo, campos));
    return *m_grupos.back();
}

QSizeF Relatorio::tamanhoPagina() const
{
    QSizeF s;
    switch (papel) {
    case Papel::A4: s = QSizeF(210, 297); break;
    case Papel::Carta: s = QSizeF(215.9, 279.4); break;
    case Papel::Personalizado: s = tamanhoPersonalizado; break;
    }
    // Landscape swaps the sides of a custom size as well: A4 goes from 210 x 297 to 297 x 210, and
    // a custom size has to be given upright.
    return paisagem ? s.transposed() : s;
}

QString Relatorio::nomePapel() const
{
    switch (papel) {
    case Papel::A4: return QStringLiteral("A4");
    case Papel::Carta: return QStringLiteral("Carta");
    case Papel::Personalizado: break;
    }
    return QStringLiteral("Custom");
}

std::vector<Banda *> Relatorio::bandas()
{
    // Group footers go in reverse, so that groups close from the inside out. With groups A and B
    // the order is header A, header B, detail, footer B, footer A. Searches by name follow this
    // order too.
    std::vector<Banda *> out{&titulo, &cabecalho};
    for (auto &g : m_grupos)
        out.push_back(&g->cabecalho);
    out.push_back(&detalhe);
    for (auto it = m_grupos.rbegin(); it != m_grupos.rend(); ++it)
        out.push_back(&(*it)->rodape);
    out.push_back(&rodape);
    out.push_back(&sumario);
    return out;
}

namespace {

void coleta(const std::vector<std::unique_ptr<Componente>> &lista, std::vector<Componente *> &out)
{
    for (const auto &c : lista) {
        // A container comes before what it contains, and a sub-report brings in the components of
        // its whole tree.
        out.push_back(c.get());
        if (c->tipo() == Componente::Tipo::Regiao)
            coleta(static_cast<Regiao &>(*c).componentes, out);
        else if (c->tipo() == Componente::Tipo::SubRelatorio) {
            const auto filhos = static_cast<SubRelatorio &>(*c).relatorio().componentes();
            out.insert(out.end(), filhos.begin(), filhos.end());
        }
    }
}

} // namespace

std::vector<Componente *> Relatorio::componentes()
{
    std::vector<Componente *> out;
    for (Banda *b : bandas())
        coleta(b->componentes, out);
    return out;
}

Componente *Relatorio::componente(const QString &nomeComp)
{
    // With duplicate names the first in band order wins, and that may be one inside a sub-report.
    for (Componente *c : componentes())
        if (c->nome() == nomeComp)
            return c;
    return nullptr;
}

Banda *Relatorio::banda(const QString &nomeBanda)
{
    for (Banda *b : bandas())
        if (b->nome == nomeBanda)
            return b;
    // The report's own bands are tried first, so a band of the same name in a sub-report is
    // reached only by asking that sub-report.
    for (Componente *c : componentes())
        if (c->tipo() == Componente::Tipo::SubRelatorio)
            if (Banda *b = static_cast<SubRelatorio *>(c)->relatorio().banda(nomeBanda))
                return b;
    return nullptr;
}

bool Relatorio::setVisivel(const QString &nomeComp, bool v)
{
    Componente *c = componente(nomeComp);
    if (!c)
        return false;
    c->visivel = v;
    return true;
}

std::function<void(Banda &)> imprimeSePreenchido(Pipeline *pipeline, const QString &campo)
{
    // The pipeline is held by pointer and must outlive the band. The field is read anew at each
    // print, so a band hidden on one row shows again on the next one that has text; a lone "_"
    // counts as empty.
    return [pipeline, campo](Banda &b) {
        const QString t = pipeline->valor(campo).toString().trimmed();
        b.visivel = !t.isEmpty() && t != QLatin1String("_");
    };
}

// ------------------------------------------------------------------ values

QString TextoValor(const DbValue &valor, const QString &mascara)
{
    switch (valor.type()) {
    case DbValue::Type::Null:
    case DbValue::Type::Bytes:
        return {};
    case DbValue::Type::Integer:
    case DbValue::Type::Decimal: {
        const Decimal d = valor.toDecimal();
        if (!mascara.isEmpty())
            return Formatos::FormatFloat(mascara, d);
        // Without a mask, trailing zeros go only when there is a decimal point: "12.500" becomes
        // "12,5", "3.00" becomes "3", and "100" stays whole.
        QString t = d.toString();
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case DbValue::Type::Double:
        return Formatos::FormatFloat(mascara.isEmpty() ? QStringLiteral("0.###############") : mascara, valor.toDouble());
    case DbValue::Type::Date:
        return Formatos::FormatDateTime(mascara.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mascara, valor.toDate());
    case DbValue::Type::Timestamp:
        return Formatos::FormatDateTime(mascara.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mascara,
                                        valor.toDateTime());
    case DbValue::Type::Time:
        // Times have one fixed format; mascara is not applied to them, nor to booleans and text.
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case DbValue::Type::Boolean:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DbValue::Type::Text:
        return valor.toString();
    }
    return {};
}

// ------------------------------------------------------------------ engine

namespace {

bool numerico(const DbValue &v)
{
    return v.type() == DbValue::Type::Integer || v.type() == DbValue::Type::Decimal || v.type() == DbValue::Type::Double;
}

// A running sum or count: exact while every value is exact.
struct Acumulador
{
    // Exact and floating values are summed apart and joined only in valor(), so doubles don't
    // spoil the exact part as rows come in.
    Decimal exato;
    double aproximado = 0;
    bool temDouble = false;
    bool temValor = false;
    int contagem = 0;

    void soma(const DbValue &v)
    {
        if (v.isNull())
            return;
        // The count takes in every non-null value, text and dates included, while the sum takes
        // only numbers. Four rows holding 10, null, "a" and 5 give a count of 3 and a sum of 15.
        ++contagem;
        if (!numerico(v))
            return;
        temValor = true;
        if (v.type() == DbValue::Type::Double) {
            temDouble = true;
            aproximado += v.toDouble();
        } else {
            exato += v.toDecimal();
        }
    }
    DbValue valor(CalculoBD::Funcao f) const
    {
        if (f == CalculoBD::Funcao::Contagem)
            return DbValue(contagem);
        // A single Double among the values makes the whole result a Double.
        if (temDouble)
            return DbValue(aproximado + exato.toDouble());
        return DbValue(exato);
    }
};

// A growing data text laid out in its item: one line prints as any text
// (centred in its box); more lines keep the first where the one line would
// be and the box grows downwards to hold them. Returns how far the box's
// bottom moved down.
double estiraTexto(ItemDesenho &it)
{
    const TextoRelatorio::Disposicao d = TextoRelatorio::dispoe(it);
    if (d.linhas <= 1) {
        // With wrapping off, a text that fits on one line is placed like any ordinary text.
        it.quebraLinha = false;
        return 0;
    }
    const double fundo = it.ret.bottom();
    const double linha = d.extensao.height() / d.linhas;
    // setTop keeps the bottom edge, so the box shrinks here before it grows. A box from 10 to 16
    // with three lines of 4 mm gets its top at 11 and a height of 12; its bottom goes to 23 and
    // the result is 7.
    it.ret.setTop(it.ret.top() + std::max(0.0, (it.ret.height() - linha) / 2));
    it.ret.setHeight(std::max(it.ret.height(), d.extensao.height()));
    return std::max(0.0, it.ret.bottom() - fundo);
}

} // namespace

// Holds the state of a single run. executa() moves the document out at the end, so an engine is
// good for one call.
class MotorRelatorio
{
public:
    explicit MotorRelatorio(Relatorio &raiz) : m_raiz(raiz) {}
    DocumentoRelatorio executa();

private:
    // The outcome of prepara for a set of components, still in band coordinates: nothing is on a
    // page until coloca takes it, so a caller can measure first and change page in between.
    struct Preparado
    {
        std::vector<ItemDesenho> itens;
        // Positions in itens of the texts that wait for page numbers, to be rebased whenever the
        // items move to another list.
        std::vector<std::pair<std::size_t, VariavelSistema::Qual>> adiados;
        // The lowest edge asked for by what grew or moved, and 0 when nothing did; callers combine
        // it with the band's own height.
        double altura = 0;
        // how far each component that grew or moved went down
        std::map<const Componente *, double> desce;
    };
    // Refers to the item by index, because the page and item vectors keep growing and would
    // invalidate pointers.
    struct Adiado
    {
        std::size_t pagina;
        std::size_t item;
        VariavelSistema::Qual qual;
    };

    void executaRelatorio(Relatorio &r, bool raiz);
    void executaSecao(Relatorio &r);
    void executaLados(std::vector<SubRelatorio *> subs);
    void imprimeBanda(Banda &b, Relatorio &r);
    // fundo: the bottom (band coordinates) of what holds the components: the
    // band, or the region they are in
    void prepara(const std::vector<Componente *> &comps, QPointF origem, Banda &b, Relatorio &r, Preparado &p,
                 double fundo = -1);
    void coloca(Preparado &p, double x, double y);
    void novaPagina();
    void finalizaPagina();
    void garantePagina();
    double limite() const;
    double reservaRodapes() const;
    QString textoDe(ComponenteTexto &c, Banda &b, Relatorio &r, DbValue &valorNumerico);
    DbValue valorCalculo(CalculoBD &c, Banda &b, Relatorio &r);
    QString chave(Relatorio &r, int nivel) const;
    double alturaGrupo(Relatorio &r, int nivel);
    std::vector<CalculoBD *> calculosDe(Relatorio &r);
    void zeraCalculos(const std::vector<CalculoBD *> &calcs, CalculoBD::Escopo escopo, const Grupo *grupo);

    Relatorio &m_raiz;
    DocumentoRelatorio m_doc;
    std::vector<Relatorio *> m_pilha; // reports whose page header and footer print
    bool m_paginaAberta = false;
    // Where the next band starts, in mm from the top of the page.
    double m_y = 0;
    double m_topoConteudo = 0; // where the page's content begins, below its headers
    // Filled in by executa once the number of pages is known.
    std::vector<Adiado> m_adiados;
    std::map<CalculoBD *, Acumulador> m_acum;
    // Calculations found per report, kept for the run because a sub-report may be executed once
    // per parent row.
    std::map<Relatorio *, std::vector<CalculoBD *>> m_calculos;
    Grupo *m_grupoAtual = nullptr; // the group whose header is printing
    int m_impressoes = 0;          // bands printed so far (ItemDesenho::impressao)
    // The page being printed (sub-reports side by side go back to the pages
    // an earlier side opened), where each page's content begins below the
    // headers of the reports above the sides, and whether its footers went.
    std::size_t m_paginaAtual = 0;
    std::vector<double> m_topoPagina;
    std::vector<bool> m_finalizada;
    // Printing one of sub-reports side by side: the reports of m_pilha from
    // m_baseLado on are the side's (their page headers print on each page
    // the side reaches, their page footers do not print); m_xLado moves
    // the side's bands to its column.
    bool m_lado = false;
    std::size_t m_baseLado = 0;
    double m_xLado = 0;
};

DocumentoRelatorio Relatorio::gera()
{
    const int passagens = duasPassagens ? 2 : 1;
    DocumentoRelatorio doc;
    // Both passes do the full work, callbacks included, each with a fresh engine, and only the
    // last document is returned. What callbacks gather in the first pass is at hand in the second.
    for (int i = 0; i < passagens; ++i)
        doc = MotorRelatorio(*this).executa();
    return doc;
}

DocumentoRelatorio MotorRelatorio::executa()
{
    // These fields are copied before antesImprimir runs, so a change that callback makes to them
    // doesn't reach the document.
    m_doc.nome = m_raiz.nome;
    m_doc.nomeExibido = m_raiz.nomeExibido;
    m_doc.tamanhoPagina = m_raiz.tamanhoPagina();
    m_doc.paisagem = m_raiz.paisagem;
    m_doc.nomePapel = m_raiz.nomePapel();
    m_doc.preview = m_raiz.preview;
    m_doc.mensagemSemDados = m_raiz.mensagemSemDados;
    if (m_raiz.antesImprimir)
        m_raiz.antesImprimir();
    executaRelatorio(m_raiz, true);
    // The last page is still open after the summary band; closing it prints its footers.
    if (m_paginaAberta)
        finalizaPagina();
    // Only now is the total known, so the waiting texts get their numbers here. On the second page
    // of five, PaginaDeTotal gives "Página 2 de 5".
    const int total = static_cast<int>(m_doc.paginas.size());
    for (const Adiado &a : m_adiados) {
        ItemDesenho &it = m_doc.paginas[a.pagina].itens[a.item];
        const int n = m_doc.paginas[a.pagina].numero;
        switch (a.qual) {
        case VariavelSistema::Qual::NumeroPagina: it.texto = QString::number(n); break;
        case VariavelSistema::Qual::TotalPaginas: it.texto = QString::number(total); break;
        case VariavelSistema::Qual::PaginaDeTotal:
            it.texto = QStringLiteral("Página %1 de %2").arg(n).arg(total);
            break;
        }
    }
    // m_doc is a member, so without std::move the return would copy every page.
    return std::move(m_doc);
}

std::vector<CalculoBD *> MotorRelatorio::calculosDe(Relatorio &r)
{
    auto it = m_calculos.find(&r);
    if (it != m_calculos.end())
        return it->second;
    std::vector<CalculoBD *> out;
    std::vector<Componente *> todos;
    for (Banda *b : r.bandas())
        for (const auto &c : b->componentes) {
            // A sub-report's calculations belong to its own run, which resets and feeds them
            // against its own pipeline.
            if (c->tipo() == Componente::Tipo::SubRelatorio)
                continue;
            todos.push_back(c.get());
            if (c->tipo() == Componente::Tipo::Regiao)
                coleta(static_cast<Regiao &>(*c).componentes, todos);
        }
    for (Componente *c : todos)
        if (c->tipo() == Componente::Tipo::CalculoBD)
            out.push_back(static_cast<CalculoBD *>(c));
    // The list is built once per run, so components must not be added or removed while the report
    // prints.
    m_calculos[&r] = out;
    return out;
}

void MotorRelatorio::zeraCalculos(const std::vector<CalculoBD *> &calcs, CalculoBD::Escopo escopo, const Grupo *grupo)
{
    // For the group scope, only calculations tied to this very group are cleared; those of outer
    // groups go on adding up.
    for (CalculoBD *c : calcs)
        if (c->escopo == escopo && (escopo != CalculoBD::Escopo::Grupo || c->grupo == grupo))
            m_acum[c] = Acumulador();
}

QString MotorRelatorio::chave(Relatorio &r, int nivel) const
{
    QString k;
    // The key takes in the outer groups' fields as well, so a change further out also breaks the
    // inner groups, even when their own fields stay the same.
    for (int i = 0; i <= nivel; ++i)
        for (const QString &campo : r.grupos()[static_cast<std::size_t>(i)]->campos) {
            const DbValue v = r.pipeline->valor(campo);
            // The mark for null keeps it apart from an empty text, and the closing mark keeps
            // neighbouring fields apart: "ab" and "c" don't give the same key as "a" and "bc".
            k += (v.isNull() ? QStringLiteral("\x01") : TextoValor(v, QString())) + QLatin1Char('\x02');
        }
    return k;
}

double MotorRelatorio::alturaGrupo(Relatorio &r, int nivel)
{
    // the bands of the group's rows from the current one, as they would
    // print: the headers of every group that opens, the detail, the
    // footers of every group that closes (the group's own included)
    Pipeline *p = r.pipeline;
    const auto &grupos = r.grupos();
    const int n = static_cast<int>(grupos.size());
    auto altura = [](Banda &b) {
        // The callback runs here for measuring and again when the band prints, so it has to stand
        // being called more than once for the same row.
        if (b.antesImprimir)
            b.antesImprimir(b);
        if (!b.visivel)
            return 0.0;
        // the lines of the band's growing data texts on this row
        double h = b.altura;
        for (const auto &c : b.componentes) {
            const auto *m = dynamic_cast<const MemoBD *>(c.get());
            if (!m || !m->visivel)
                continue;
            ItemDesenho it;
            it.ret = m->ret;
            it.fonte = m->fonte;
            it.quebraLinha = true;
            it.texto = TextoValor(m->pipeline ? m->pipeline->valor(m->campo) : DbValue(), m->formato);
            // The space the band leaves below the text is kept. In a band of 6 mm with a text from
            // 1 to 5, a text that grows down to 13 needs 13 + 1 = 14 mm.
            if (estiraTexto(it) > 0)
                h = std::max(h, it.ret.bottom() + std::max(0.0, b.altura - m->ret.bottom()));
        }
        return h;
    };
    const int pos = p->posicao();
    const QString k = chave(r, nivel);
    double h = 0;
    // The first level whose header opens on the row being measured: on the first row, the group
    // itself and those inside it.
    int abrir = nivel;
    for (int atual = pos;; ++atual) {
        p->irPara(atual);
        for (int i = abrir; i < n; ++i)
            h += altura(grupos[static_cast<std::size_t>(i)]->cabecalho);
        h += altura(r.detalhe);
        std::vector<QString> atuais;
        // The keys of this row are taken before the cursor moves on, to be compared with those of
        // the next one.
        for (int i = 0; i < n; ++i)
            atuais.push_back(chave(r, i));
        p->proximo();
        // nivel means that the measured group ends here, n that no group closes. With three groups
        // measured from level 0, a change at level 1 adds footers 2 and 1 now and headers 1 and 2
        // on the next row.
        int quebra = nivel;
        if (!p->fim() && chave(r, nivel) == k) {
            quebra = n;
            for (int i = nivel + 1; i < n; ++i)
                if (chave(r, i) != atuais[static_cast<std::size_t>(i)]) {
                    quebra = i;
                    break;
                }
        }
        // the footers close on the row they end with
        p->irPara(atual);
        for (int i = n - 1; i >= quebra; --i)
            h += altura(grupos[static_cast<std::size_t>(i)]->rodape);
        if (quebra == nivel)
            break;
        abrir = quebra;
    }
    // Back to the row the group starts on, since the caller prints from there.
    p->irPara(pos);
    return h;
}

void MotorRelatorio::executaRelatorio(Relatorio &r, bool raiz)
{
    const auto calcs = calculosDe(r);
    // A sub-report runs again each time its parent's band prints, so its report-wide sums must
    // start over.
    zeraCalculos(calcs, CalculoBD::Escopo::Relatorio, nullptr);
    // The root's callback has already been called by executa.
    if (!raiz && r.antesImprimir)
        r.antesImprimir();
    Pipeline *p = r.pipeline;
    if (p)
        p->primeiro();
    // A report without a pipeline is not empty: it prints its detail band once.
    const bool vazio = p && p->fim();
    if (raiz) {
        m_doc.semDados = vazio;
        // Leaves a document with no pages, flagged as having no data.
        if (vazio && r.semDados == Relatorio::SemDados::Nada)
            return;
        if (vazio && r.semDados == Relatorio::SemDados::PaginaEmBranco) {
            // This page bypasses the bands: it carries no headers or footers, just the centred
            // message when there is one.
            m_doc.paginas.push_back(PaginaRelatorio{1, {}});
            if (!r.mensagemSemDados.isEmpty()) {
                ItemDesenho it;
                it.banda = QStringLiteral("SemDados");
                it.nome = QStringLiteral("MensagemSemDados");
                it.impressao = ++m_impressoes;
                it.texto = r.mensagemSemDados;
                it.fonte.tamanho = 10;
                it.alinhamento = Alinhamento::Centro;
                it.ret = QRectF(r.margemEsquerda, r.margemSuperior,
                                r.tamanhoPagina().width() - r.margemEsquerda - r.margemDireita, 6);
                m_doc.paginas.back().itens.push_back(it);
            }
            return;
        }
        // The root goes on the stack before the first page opens, because novaPagina prints the
        // headers of the reports found there.
        m_pilha.push_back(&r);
        // With no page open, as at the start of a section, nothing prints here: the child is
        // already on the stack, and its header comes out when its first band opens a page.
        garantePagina();
    } else if (m_paginaAberta) {
        // a child's page header prints where it begins, then on each new page
        imprimeBanda(r.cabecalho, r);
    }
    imprimeBanda(r.titulo, r);
    const auto &grupos = r.grupos();
    const int n = static_cast<int>(grupos.size());
    if (!p) {
        imprimeBanda(r.detalhe, r);
    } else if (!vazio) {
        // The first row opens every group.
        int abrir = 0;
        bool primeiraLinha = true;
        while (!p->fim()) {
            for (int i = abrir; i < n; ++i) {
                Grupo &g = *grupos[static_cast<std::size_t>(i)];
                // Cleared before the header prints and before the row is added, so the new group's
                // sums start with its own first row.
                zeraCalculos(calcs, CalculoBD::Escopo::Grupo, &g);
                // The first row is left out, otherwise a report would start with a page holding
                // nothing but its headers.
                if (g.novaPagina && !primeiraLinha && m_paginaAberta) {
                    finalizaPagina();
                    garantePagina();
                }
                if (g.manterJunto && m_paginaAberta && m_y > m_topoConteudo + 0.001) {
                    const double h = alturaGrupo(r, i);
                    // The move is made only when the group would fit on a fresh page. With a limit
                    // of 277, content from 30 and m_y at 250, a group of 60 mm moves (310 is too
                    // far, 90 fits), while one of 260 mm stays and splits.
                    if (m_y + h > limite() && m_topoConteudo + h <= limite())
                        novaPagina();
                }
                // Lets a calculation in the header that names no group of its own take this one.
                m_grupoAtual = &g;
                imprimeBanda(g.cabecalho, r);
                m_grupoAtual = nullptr;
            }
            primeiraLinha = false;
            // Added before the detail prints, so a running total shown in the detail includes its
            // own row.
            for (CalculoBD *c : calcs)
                if (c->pipeline == p && c->escopo != CalculoBD::Escopo::Pagina)
                    m_acum[c].soma(p->valor(c->campo));
            imprimeBanda(r.detalhe, r);
            // the page's sums count the row on the page it printed on
            for (CalculoBD *c : calcs)
                if (c->pipeline == p && c->escopo == CalculoBD::Escopo::Pagina)
                    m_acum[c].soma(p->valor(c->campo));
            // Stays 0 when no row follows, which closes all groups.
            int quebra = 0;
            if (n > 0) {
                std::vector<QString> atuais;
                for (int i = 0; i < n; ++i)
                    atuais.push_back(chave(r, i));
                const int pos = p->posicao();
                p->proximo();
                if (!p->fim()) {
                    quebra = n;
                    for (int i = 0; i < n; ++i)
                        if (chave(r, i) != atuais[static_cast<std::size_t>(i)]) {
                            quebra = i;
                            break;
                        }
                }
                // Looking at the next row moved the cursor. The footers must read the fields of
                // the group's last row, so it goes back first and moves on for real after they
                // print.
                p->irPara(pos);
            }
            for (int i = n - 1; i >= quebra; --i)
                imprimeBanda(grupos[static_cast<std::size_t>(i)]->rodape, r);
            p->proximo();
            // The levels that closed open again on the next row. When only the second of two
            // groups changes, quebra is 1: its footer prints, then its header, and the first group
            // stays open.
            abrir = quebra;
        }
    }
    // Also prints when there were no rows; by now the pipeline has been read to its end.
    imprimeBanda(r.sumario, r);
}

void MotorRelatorio::executaSecao(Relatorio &r)
{
    // Must come before the stack is swapped, since the footers of this page are those of the
    // reports still on it.
    if (m_paginaAberta)
        finalizaPagina();
    auto pilha = std::move(m_pilha);
    // With only the section on the stack, the parents' page headers and footers stay off its
    // pages.
    m_pilha = {&r};
    const auto calcs = calculosDe(r);
    zeraCalculos(calcs, CalculoBD::Escopo::Relatorio, nullptr);
    // a section prints as a report of its own, on its own pages
    executaRelatorio(r, false);
    // Closed while the section is still on the stack, so its own footers print. No page is left
    // open, and the parent's next band starts a new one.
    if (m_paginaAberta)
        finalizaPagina();
    m_pilha = std::move(pilha);
}

double MotorRelatorio::reservaRodapes() const
{
    double h = 0;
    // Side by side, only the reports above the sides print page footers, so only those take up
    // room.
    const std::size_t n = m_lado ? m_baseLado : m_pilha.size();
    for (std::size_t i = 0; i < n; ++i)
        if (m_pilha[i]->rodape.visivel)
            h += m_pilha[i]->rodape.altura;
    return h;
}

double MotorRelatorio::limite() const
{
    // The last usable height for content. On a page of 297 mm with a bottom margin of 10 and
    // footers of 8 and 5, it is 297 - 10 - 13 = 274.
    return m_raiz.tamanhoPagina().height() - m_raiz.margemInferior - reservaRodapes();
}

void MotorRelatorio::garantePagina()
{
    if (!m_paginaAberta)
        novaPagina();
}

void MotorRelatorio::novaPagina()
{
    if (m_paginaAberta)
        finalizaPagina();
    // The reports below this index share one set of headers per page; the rest belong to the side
    // being printed.
    const std::size_t pais = m_lado ? m_baseLado : m_pilha.size();
    if (m_lado && m_paginaAtual + 1 < m_doc.paginas.size()) {
        // a side before this one opened the page: its headers are there
        ++m_paginaAtual;
        m_paginaAberta = true;
        m_y = m_topoPagina[m_paginaAtual];
    } else {
        m_doc.paginas.push_back(PaginaRelatorio{static_cast<int>(m_doc.paginas.size()) + 1, {}});
        m_paginaAtual = m_doc.paginas.size() - 1;
        // Both vectors keep one entry per page, and a new page starts as not finished.
        m_topoPagina.resize(m_doc.paginas.size());
        m_finalizada.resize(m_doc.paginas.size());
        // Set ahead of the headers: imprimeBanda places items only on an open page, and would
        // otherwise ask for yet another one from here.
        m_paginaAberta = true;
        m_y = m_raiz.margemSuperior;
        // Page sums restart only when a page is really created, not when a side goes on to one
        // that an earlier side opened.
        for (auto &[c, a] : m_acum)
            if (c->escopo == CalculoBD::Escopo::Pagina)
                a = Acumulador();
        const double x = m_xLado;
        // The parents' headers belong at the page margin, not in the side's column, so the offset
        // is put aside while they print.
        m_xLado = 0;
        for (std::size_t i = 0; i < pais; ++i)
            imprimeBanda(m_pilha[i]->cabecalho, *m_pilha[i]);
        m_xLado = x;
        // Sides that reach this page later start at this height, below the shared headers.
        m_topoPagina[m_paginaAtual] = m_y;
    }
    // The side's own headers print in its column, on each page it goes on to.
    for (std::size_t i = pais; i < m_pilha.size(); ++i)
        imprimeBanda(m_pilha[i]->cabecalho, *m_pilha[i]);
    // Lets later checks tell a page that holds only headers from one with content, so that a tall
    // band doesn't push itself from page to page.
    m_topoConteudo = m_y;
}

void MotorRelatorio::finalizaPagina()
{
    m_paginaAberta = false; // footers never start a page
    // the footers of a page go once, by the first side that leaves it
    if (m_finalizada[m_paginaAtual])
        return;
    m_finalizada[m_paginaAtual] = true;
    const double x = m_xLado;
    m_xLado = 0;
    // BeforePrint of each footer first: it may hide the band
    std::vector<std::pair<Relatorio *, Preparado>> rodapes;
    double total = 0;
    const std::size_t pais = m_lado ? m_baseLado : m_pilha.size();
    // Goes from the innermost report to the root, so the root's footer ends up lowest on the page.
    for (std::size_t i = pais; i-- > 0;) {
        Relatorio *r = m_pilha[i];
        Banda &b = r->rodape;
        if (b.antesImprimir)
            b.antesImprimir(b);
        if (!b.visivel)
            continue;
        ++m_impressoes;
        Preparado p;
        std::vector<Componente *> comps;
        for (const auto &c : b.componentes)
            comps.push_back(c.get());
        prepara(comps, QPointF(), b, *r, p);
        p.altura = std::max(p.altura, b.altura);
        total += p.altura;
        rodapes.emplace_back(r, std::move(p));
    }
    // Footers of 8 and 5 mm on a page of 297 with a margin of 10 start at 274 and 282. coloca is
    // called directly, so m_y doesn't change.
    double y = m_raiz.tamanhoPagina().height() - m_raiz.margemInferior - total;
    for (auto &[r, p] : rodapes) {
        coloca(p, m_raiz.margemEsquerda, y);
        y += p.altura;
    }
    m_xLado = x;
}

void MotorRelatorio::imprimeBanda(Banda &b, Relatorio &r)
{
    // Runs before the visibility test, because the callback may show or hide the band.
    if (b.antesImprimir)
        b.antesImprimir(b);
    if (!b.visivel)
        return;
    ++m_impressoes;
    // Page headers and footers print while a page is being opened or closed, so they must not ask
    // for a page themselves.
    const bool pagina = b.tipo() == Banda::Tipo::CabecalhoPagina || b.tipo() == Banda::Tipo::RodapePagina;
    if (!pagina)
        garantePagina();

    // the band is cut at each visible sub-report: what lies above a
    // sub-report prints first, what lies below it moves down after it.
    // Sub-reports whose boxes share a stretch of height are one block,
    // printed side by side.
    std::vector<SubRelatorio *> todos;
    // A hidden sub-report doesn't cut the band and takes no space of its own.
    for (const auto &c : b.componentes)
        if (c->visivel && c->tipo() == Componente::Tipo::SubRelatorio)
            todos.push_back(static_cast<SubRelatorio *>(c.get()));
    std::stable_sort(todos.begin(), todos.end(), [](auto *a, auto *z) { return a->ret.top() < z->ret.top(); });
    struct Bloco
    {
        std::vector<SubRelatorio *> subs;
        double topo = 0, fundo = 0;
    };
    std::vector<Bloco> subs;
    for (SubRelatorio *sr : todos) {
        // Boxes that merely touch are separate blocks: 10 to 20 and 15 to 30 join into 10 to 30,
        // but one starting at 20 exactly follows the first.
        if (!subs.empty() && sr->ret.top() < subs.back().fundo) {
            subs.back().subs.push_back(sr);
            subs.back().fundo = std::max(subs.back().fundo, sr->ret.bottom());
        } else {
            subs.push_back(Bloco{{sr}, sr->ret.top(), sr->ret.bottom()});
        }
    }

    double corteAnterior = 0; // band coordinate where this segment starts
    double base = m_y;        // page y of band coordinate 0 for this segment
    // One turn more than there are blocks: the last prints what lies below the final sub-report,
    // or the whole band when there is none.
    for (std::size_t s = 0; s <= subs.size(); ++s) {
        const double corte = s < subs.size() ? subs[s].fundo : 1e9;
        std::vector<Componente *> comps;
        for (const auto &c : b.componentes) {
            if (c->tipo() == Componente::Tipo::SubRelatorio)
                continue;
            // Only the top edge decides the segment. A component that starts beside a sub-report,
            // above the block's bottom, prints with what lies above the block.
            const double topo = c->ret.top();
            const bool noSegmento = s == 0 ? topo < corte : (topo >= corteAnterior && topo < corte);
            if (noSegmento)
                comps.push_back(c.get());
        }
        Preparado p;
        prepara(comps, QPointF(), b, r, p);
        double fundo = s < subs.size() ? subs[s].topo : b.altura;
        fundo = std::max(fundo, p.altura);
        if (s > 0 && s == subs.size())
            fundo = std::max(fundo, corteAnterior);
        const double alturaSegmento = fundo - (s == 0 ? 0 : corteAnterior);
        // A segment that doesn't fit moves whole to a new page, unless it already stands at the
        // top of the content, where a new page would gain nothing.
        if (!pagina && m_paginaAberta && base + (s == 0 ? 0 : corteAnterior) + alturaSegmento > limite()
            && base + (s == 0 ? 0 : corteAnterior) > m_topoConteudo + 0.001) {
            novaPagina();
            // Shifts the origin so that the start of the segment lands on the new position. With
            // corteAnterior at 30 and m_y at 25, base is -5 and a component at 32 prints at 27.
            base = m_y - (s == 0 ? 0 : corteAnterior);
        }
        if (!m_paginaAberta && !p.itens.empty()) { // after a section: the parent goes on on a new page
            garantePagina();
            base = m_y - (s == 0 ? 0 : corteAnterior);
        }
        if (m_paginaAberta)
            coloca(p, m_raiz.margemEsquerda + m_xLado, base);
        if (s == subs.size()) {
            m_y = base + fundo;
            break;
        }
        const Bloco &bloco = subs[s];
        m_y = base + bloco.topo;
        // modo counts only for a sub-report alone in its block; those side by side share pages
        // whatever their mode.
        if (bloco.subs.size() > 1) {
            executaLados(bloco.subs);
        } else if (SubRelatorio &sub = *bloco.subs.front(); sub.modo == SubRelatorio::Modo::Secao) {
            executaSecao(sub.relatorio());
        } else {
            // While the child is on the stack, pages opened during its run carry its header and
            // footer too.
            m_pilha.push_back(&sub.relatorio());
            executaRelatorio(sub.relatorio(), false);
            m_pilha.pop_back();
        }
        // What lies below the block follows the place where the sub-report ended. If a block from
        // 10 to 20 ends at page height 180, base is 160 and a component at 22 prints at 182.
        base = m_y - bloco.fundo;
        corteAnterior = bloco.fundo;
    }
}

void MotorRelatorio::executaLados(std::vector<SubRelatorio *> subs)
{
    // The starting page and height are saved below, so the page has to be open by then.
    garantePagina();
    std::stable_sort(subs.begin(), subs.end(), [](auto *a, auto *z) { return a->ret.left() < z->ret.left(); });
    // The outer values are kept because a side may itself hold sub-reports side by side.
    const bool lado = m_lado;
    const std::size_t baseLado = m_baseLado;
    const double xLado = m_xLado;
    const std::size_t paginaInicio = m_paginaAtual;
    const double yInicio = m_y, topoInicio = m_topoConteudo;
    std::size_t paginaFim = paginaInicio;
    double yFim = yInicio, topoFim = topoInicio;
    m_lado = true;
    // Taken before a side is pushed, so this index separates the reports above from the side's
    // own.
    m_baseLado = m_pilha.size();
    // each side from the same top, on its own pages; the band goes on
    // below the side that ends last
    for (SubRelatorio *sub : subs) {
        // Each side starts over from the same page and height, although the one before it may have
        // gone on to later pages.
        m_paginaAtual = paginaInicio;
        m_paginaAberta = true;
        m_y = yInicio;
        m_topoConteudo = topoInicio;
        // Added to the outer offset, so nested sides stay inside their parent's column.
        m_xLado = xLado + sub->ret.left();
        m_pilha.push_back(&sub->relatorio());
        executaRelatorio(sub->relatorio(), false);
        m_pilha.pop_back();
        // The page counts before the height: a side ending on page 3 at 50 mm beats one ending on
        // page 2 at 200.
        if (m_paginaAtual > paginaFim || (m_paginaAtual == paginaFim && m_y > yFim)) {
            paginaFim = m_paginaAtual;
            yFim = m_y;
            topoFim = m_topoConteudo;
        }
    }
    m_lado = lado;
    m_baseLado = baseLado;
    m_xLado = xLado;
    m_paginaAtual = paginaFim;
    // A page whose footers have printed can take nothing more, so the next band opens another.
    m_paginaAberta = !m_finalizada[paginaFim];
    m_y = yFim;
    m_topoConteudo = topoFim;
}

DbValue MotorRelatorio::valorCalculo(CalculoBD &c, Banda &b, Relatorio &r)
{
    Pipeline *p = c.pipeline;
    // A group's sum in its header, or the report's in its title, is wanted before its rows have
    // been added, so it is worked out by reading ahead. In other bands the running sum is used as
    // it stands.
    const bool adiante = p && p == r.pipeline && !p->fim()
                         && ((b.tipo() == Banda::Tipo::CabecalhoGrupo && c.escopo == CalculoBD::Escopo::Grupo)
                             || (b.tipo() == Banda::Tipo::Titulo && c.escopo == CalculoBD::Escopo::Relatorio));
    if (!adiante)
        return m_acum[&c].valor(c.funcao);
    // computed ahead of the rows: the group's (or the report's) rows from here
    Acumulador a;
    const int pos = p->posicao();
    // Stays -1 for the title, where the sum runs to the end of the pipeline rather than to a
    // change of key.
    int nivel = -1;
    if (b.tipo() == Banda::Tipo::CabecalhoGrupo) {
        const auto &gs = r.grupos();
        for (std::size_t i = 0; i < gs.size(); ++i)
            if (gs[i].get() == (c.grupo ? c.grupo : m_grupoAtual))
                nivel = static_cast<int>(i);
    }
    const QString k = nivel >= 0 ? chave(r, nivel) : QString();
    for (; !p->fim(); p->proximo()) {
        if (nivel >= 0 && chave(r, nivel) != k)
            break;
        // With rows of 10 and 20 in this group and 5 in the next, the header shows 30.
        a.soma(p->valor(c.campo));
    }
    // The rows still have to print, so the cursor returns to where it was.
    p->irPara(pos);
    return a.valor(c.funcao);
}

QString MotorRelatorio::textoDe(ComponenteTexto &c, Banda &b, Relatorio &r, DbValue &valorNumerico)
{
    DbValue valor;
    QString texto;
    bool porValor = true;
    switch (c.tipo()) {
    case Componente::Tipo::Rotulo:
        // The callback runs before the text is read, so it can set the text for this print.
        if (c.aoImprimir)
            c.aoImprimir(c);
        texto = static_cast<Rotulo &>(c).texto;
        porValor = false;
        break;
    case Componente::Tipo::Memo:
        if (c.aoImprimir)
            c.aoImprimir(c);
        texto = static_cast<Memo &>(c).texto;
        porValor = false;
        break;
    case Componente::Tipo::TextoBD: {
        auto &t = static_cast<TextoBD &>(c);
        // The field is read before aoImprimir, so the callback can still change the format but not
        // the value.
        valor = t.pipeline ? t.pipeline->valor(t.campo) : DbValue();
        if (c.aoImprimir)
            c.aoImprimir(c);
        break;
    }
    case Componente::Tipo::Variavel: {
        auto &v = static_cast<Variavel &>(c);
        // The value stays in the component between prints; without this callback, the one last set
        // prints again.
        if (v.aoCalcular)
            v.aoCalcular(v.valor);
        if (c.aoImprimir)
            c.aoImprimir(c);
        valor = v.valor;
        break;
    }
    case Componente::Tipo::CalculoBD: {
        auto &k = static_cast<CalculoBD &>(c);
        // Stored in the component before aoImprimir and read back after it, so the callback finds
        // the value of this print.
        k.m_valor = valorCalculo(k, b, r);
        if (c.aoImprimir)
            c.aoImprimir(c);
        valor = k.m_valor;
        break;
    }
    default:
        porValor = false;
        break;
    }
    if (porValor)
        texto = TextoValor(valor, c.formato);
    const QString antes = texto;
    if (c.aoObterTexto)
        c.aoObterTexto(texto);
    // The number goes with the text only while the text still shows it. If the callback turns
    // "0,00" into "-", the item counts as plain text.
    valorNumerico = (porValor && numerico(valor) && texto == antes) ? valor : DbValue();
    return texto;
}

void MotorRelatorio::prepara(const std::vector<Componente *> &comps, QPointF origem, Banda &b, Relatorio &r, Preparado &p,
                             double fundo)
{
    // A negative value stands for the default, the bottom of the band.
    if (fundo < 0)
        fundo = b.altura;
    p.altura = std::max(p.altura, 0.0);
    for (Componente *c : comps) {
        if (!c->visivel || c->tipo() == Componente::Tipo::SubRelatorio)
            continue;
        // shifted with the component above it, and the band with it
        double desce = 0;
        // The component it follows must come earlier in the list: one not yet handled, or that
        // neither grew nor moved, gives no shift.
        if (c->desceCom) {
            const auto d = p.desce.find(c->desceCom);
            desce = d == p.desce.end() ? 0.0 : d->second;
        }
        // The space below the component, which is kept when it moves. With a bottom of 18 in a
        // band of 20, a shift of 5 asks for 23 + 2 = 25 mm.
        const double folga = std::max(0.0, fundo - (c->ret.bottom() + origem.y()));
        ItemDesenho it;
        it.banda = b.nome;
        it.nome = c->nome();
        it.impressao = m_impressoes;
        it.podeSobrepor = c->podeSobrepor;
        it.ret = c->ret.translated(origem).translated(0, desce);
        if (desce > 0) {
            // Recorded for this component too, so that a chain of components moves down together.
            p.desce[c] = desce;
            p.altura = std::max(p.altura, it.ret.bottom() + folga);
        }
        it.fonte = c->fonte;
        it.alinhamento = c->alinhamento;
        it.cor = c->cor;
        it.corFundo = c->corFundo;
        it.transparente = c->transparente;
        switch (c->tipo()) {
        case Componente::Tipo::Rotulo:
        case Componente::Tipo::TextoBD:
        case Componente::Tipo::Variavel:
        case Componente::Tipo::CalculoBD:
        case Componente::Tipo::Memo: {
            auto &t = static_cast<ComponenteTexto &>(*c);
            it.tipo = ItemDesenho::Tipo::Texto;
            it.texto = textoDe(t, b, r, it.valor);
            // The mask is of use only next to a number, so plain texts go without it.
            if (!it.valor.isNull())
                it.mascara = t.formato;
            it.quebraLinha = t.quebraLinha;
            if (c->tipo() == Componente::Tipo::Memo && static_cast<Memo &>(*c).estica) {
                const double h = TextoRelatorio::alturaNecessaria(it);
                if (h > it.ret.height()) {
                    // Followers must clear both the shift this memo received and its own growth.
                    p.desce[c] = desce + h - it.ret.height();
                    it.ret.setHeight(h);
                }
                p.altura = std::max(p.altura, it.ret.bottom());
            } else if (dynamic_cast<MemoBD *>(c)) {
                if (const double cresce = estiraTexto(it); cresce > 0) {
                    p.desce[c] = desce + cresce;
                    p.altura = std::max(p.altura, it.ret.bottom() + folga);
                }
            }
            p.itens.push_back(std::move(it));
            break;
        }
        case Componente::Tipo::VariavelSistema: {
            if (c->aoImprimir)
                c->aoImprimir(*c);
            it.tipo = ItemDesenho::Tipo::Texto;
            // Taken before the item is added, so it is that item's own index. The text stays empty
            // until executa fills it in.
            p.adiados.emplace_back(p.itens.size(), static_cast<VariavelSistema &>(*c).qual);
            p.itens.push_back(std::move(it));
            break;
        }
        case Componente::Tipo::Linha: {
            if (c->aoImprimir)
                c->aoImprimir(*c);
            auto &l = static_cast<Linha &>(*c);
            it.tipo = ItemDesenho::Tipo::Linha;
            it.vertical = l.vertical;
            it.espessura = l.espessura;
            p.itens.push_back(std::move(it));
            break;
        }
        case Componente::Tipo::Forma: {
            if (c->aoImprimir)
                c->aoImprimir(*c);
            it.tipo = ItemDesenho::Tipo::Forma;
            it.semBorda = static_cast<Forma &>(*c).semBorda;
            p.itens.push_back(std::move(it));
            break;
        }
        case Componente::Tipo::Imagem: {
            if (c->aoImprimir)
                c->aoImprimir(*c);
            auto &im = static_cast<Imagem &>(*c);
            const QByteArray bytes = im.pipeline ? im.pipeline->valor(im.campo).toBytes() : im.dados;
            it.tipo = ItemDesenho::Tipo::Imagem;
            // Empty or unreadable image data adds no item at all.
            if (!bytes.isEmpty() && it.imagem.loadFromData(bytes))
                p.itens.push_back(std::move(it));
            break;
        }
        case Componente::Tipo::Desenhado:
            if (c->aoImprimir)
                c->aoImprimir(*c);
            it.tipo = ItemDesenho::Tipo::Desenhado;
            it.desenho = static_cast<Desenhado &>(*c).desenho;
            p.itens.push_back(std::move(it));
            break;
        case Componente::Tipo::GraficoBarras:
            if (c->aoImprimir)
                c->aoImprimir(*c);
            for (ItemDesenho &g : static_cast<GraficoBarras &>(*c).dispoe()) {
                // The chart gives items already placed at its own box, so they lack only the
                // band's name, the print number and the container's origin.
                g.banda = b.nome;
                g.impressao = m_impressoes;
                g.ret.translate(origem);
                if (g.tipo == ItemDesenho::Tipo::Texto)
                    g.podeSobrepor = c->podeSobrepor;
                p.itens.push_back(std::move(g));
            }
            break;
        case Componente::Tipo::Regiao: {
            if (c->aoImprimir)
                c->aoImprimir(*c);
            auto &rg = static_cast<Regiao &>(*c);
            // The background is added before the children so that they draw over it, and its
            // height is corrected by this index once they are measured.
            const std::size_t fundoIdx = p.itens.size();
            it.tipo = ItemDesenho::Tipo::Forma;
            it.semBorda = !rg.borda;
            const bool desenhaFundo = rg.borda || !rg.transparente;
            if (desenhaFundo)
                p.itens.push_back(it);
            Preparado dentro;
            // The shifts are lent to the children and handed back afterwards, so components can
            // follow others across the region's border in both directions.
            dentro.desce = std::move(p.desce);
            std::vector<Componente *> filhos;
            for (const auto &f : rg.componentes)
                filhos.push_back(f.get());
            prepara(filhos, it.ret.topLeft(), b, r, dentro, it.ret.bottom());
            p.desce = std::move(dentro.desce);
            // A region from 10 to 30 whose children reach 37 grows by 7.
            const double cresce = std::max(0.0, dentro.altura - it.ret.bottom());
            if (desenhaFundo)
                p.itens[fundoIdx].ret.setHeight(it.ret.height() + cresce);
            // The children's indices count from their own list; they must be rebased before the
            // items are appended, while p.itens.size() is still the offset.
            for (auto &[i, q] : dentro.adiados)
                p.adiados.emplace_back(p.itens.size() + i, q);
            for (auto &d : dentro.itens)
                p.itens.push_back(std::move(d));
            p.altura = std::max(p.altura, cresce > 0 ? it.ret.bottom() + cresce : 0.0);
            if (cresce > 0)
                p.desce[c] = desce + cresce;
            break;
        }
        case Componente::Tipo::SubRelatorio:
            break;
        }
    }
}

void MotorRelatorio::coloca(Preparado &p, double x, double y)
{
    auto &pagina = m_doc.paginas[m_paginaAtual];
    // Runs before the items are appended, since the page's present item count is what turns a band
    // index into a page index.
    for (auto &[i, q] : p.adiados)
        m_adiados.push_back({m_paginaAtual, pagina.itens.size() + i, q});
    for (auto &it : p.itens) {
        it.ret.translate(x, y);
        pagina.itens.push_back(std::move(it));
    }
    // The items have been moved from, so the lists are emptied and a second call would add
    // nothing.
    p.itens.clear();
    p.adiados.clear();
}
