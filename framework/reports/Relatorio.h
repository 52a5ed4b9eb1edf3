#pragma once

#include "framework/firebird/DbValue.h"
#include "framework/reports/RelatorioPaginas.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ClientDataSet;
class Relatorio;
class Banda;
class Grupo;

// Banded reports declared in code: a Relatorio has a paper, an orientation,
// margins, a main data pipeline, bands (title, page header, detail, page
// footer, summary and the header and footer of each group) holding
// components placed in millimetres inside their band. Components are found
// by name (componente("nome1")) and their visibility, texts and values are
// changed by the report's handlers before or while it prints. gera() lays
// the report out into a DocumentoRelatorio that the devices print.

// ---------------------------------------------------------------- pipelines

// Rows a report or a data component reads. The report moves its own main
// pipeline; any other pipeline is read at its current row.
class Pipeline
{
public:
    virtual ~Pipeline() = default;
    virtual void primeiro() = 0;
    virtual void proximo() = 0;
    virtual bool fim() const = 0;
    virtual int quantidade() const = 0;
    // 1-based position of the current row; 0 when there is none.
    virtual int posicao() const = 0;
    virtual void irPara(int posicao) = 0;
    // NULL when the field does not exist or there is no current row.
    virtual DbValue valor(const QString &campo) const = 0;
};

// Over a client dataset (which it neither owns nor opens).
class PipelineDataSet : public Pipeline
{
public:
    explicit PipelineDataSet(ClientDataSet &ds) : m_ds(&ds) {}
    void setDataSet(ClientDataSet &ds) { m_ds = &ds; }
    ClientDataSet &dataSet() const { return *m_ds; }
    void primeiro() override;
    void proximo() override;
    bool fim() const override;
    int quantidade() const override;
    int posicao() const override;
    void irPara(int posicao) override;
    DbValue valor(const QString &campo) const override;

private:
    ClientDataSet *m_ds;
};

// One record of values by field name (case-insensitive); no record while empty.
class PipelineRegistro : public Pipeline
{
public:
    void define(const QString &campo, const DbValue &valor);
    void limpa() { m_valores.clear(); }
    void primeiro() override { m_pos = m_valores.empty() ? 0 : 1; }
    void proximo() override { m_pos = 2; }
    bool fim() const override { return m_pos != 1; }
    int quantidade() const override { return m_valores.empty() ? 0 : 1; }
    int posicao() const override { return m_pos == 1 ? 1 : 0; }
    void irPara(int posicao) override { m_pos = posicao; }
    DbValue valor(const QString &campo) const override;

private:
    std::map<QString, DbValue> m_valores;
    int m_pos = 1;
};

// --------------------------------------------------------------- components

class Componente
{
public:
    enum class Tipo { Rotulo, TextoBD, Variavel, CalculoBD, VariavelSistema, Memo, Linha, Forma, Imagem, Regiao, SubRelatorio, Desenhado, GraficoBarras };

    Componente(Tipo tipo_, QString nome_, QRectF ret_) : ret(ret_), m_tipo(tipo_), m_nome(std::move(nome_)) {}
    virtual ~Componente() = default;
    Componente(const Componente &) = delete;
    Componente &operator=(const Componente &) = delete;

    Tipo tipo() const { return m_tipo; }
    const QString &nome() const { return m_nome; }
    // The class the component stands for ("TppShape" ...): a component of a
    // derived kind answers its own class name.
    virtual QString classe() const;

    QRectF ret; // mm inside its band (or region)
    bool visivel = true;
    FonteRelatorio fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QColor cor = Qt::black;
    QColor corFundo = Qt::white;
    bool transparente = true;
    // The layout places this component over others of its band on purpose
    // (a text over a picture, a stamp): the layout check lets it overlap.
    bool podeSobrepor = false;
    // OnPrint: called each time the component is about to print, after its
    // value is known (a DB calculation's current total, a variable's value).
    // It runs only while the component is visible: a component shown or
    // hidden row by row is set in its band's BeforePrint.
    std::function<void(Componente &)> aoImprimir;
    // Shift relative to: the component moves down by as much as that
    // component (of the same band, declared before it) grew or moved down
    // as it printed, and the band grows with it; none: it keeps its place.
    const Componente *desceCom = nullptr;

private:
    Tipo m_tipo;
    QString m_nome;
};

// What the text components share: the text as printed and an OnGetText hook.
class ComponenteTexto : public Componente
{
public:
    using Componente::Componente;
    // OnGetText: may change the text about to print.
    std::function<void(QString &)> aoObterTexto;
    bool quebraLinha = false;
    // The display mask of numbers (Formatos::FormatFloat) and dates
    // (Formatos::FormatDateTime); empty: the value's plain pt-BR text.
    QString formato;
};

class Rotulo : public ComponenteTexto
{
public:
    Rotulo(QString nome_, QRectF ret_, QString texto_)
        : ComponenteTexto(Tipo::Rotulo, std::move(nome_), ret_), texto(std::move(texto_)) {}
    QString classe() const override { return QStringLiteral("TppLabel"); }
    QString texto;
};

class TextoBD : public ComponenteTexto
{
public:
    TextoBD(QString nome_, QRectF ret_, Pipeline *pipeline_, QString campo_)
        : ComponenteTexto(Tipo::TextoBD, std::move(nome_), ret_), pipeline(pipeline_), campo(std::move(campo_)) {}
    QString classe() const override { return QStringLiteral("TppDBText"); }
    Pipeline *pipeline;
    QString campo;
};

// A value set by code (setValor) or by its calc handler.
class Variavel : public ComponenteTexto
{
public:
    Variavel(QString nome_, QRectF ret_) : ComponenteTexto(Tipo::Variavel, std::move(nome_), ret_) {}
    QString classe() const override { return QStringLiteral("TppVariable"); }
    DbValue valor;
    void setValor(const DbValue &v) { valor = v; }
    // OnCalc: runs before each printing of the variable and gives its value.
    std::function<void(DbValue &)> aoCalcular;
};

// Sum or count of a pipeline field. Reset by a group (its total over the
// group's rows; in the group's header it is computed ahead of the rows), by
// the page (the rows printed on the page so far), or by the report (the
// rows so far; in the title, all of them).
class CalculoBD : public ComponenteTexto
{
public:
    enum class Funcao { Soma, Contagem };
    enum class Escopo { Grupo, Pagina, Relatorio };
    CalculoBD(QString nome_, QRectF ret_, Pipeline *pipeline_, QString campo_, Funcao funcao_ = Funcao::Soma)
        : ComponenteTexto(Tipo::CalculoBD, std::move(nome_), ret_), pipeline(pipeline_), campo(std::move(campo_)), funcao(funcao_) {}
    QString classe() const override { return QStringLiteral("TppDBCalc"); }
    Pipeline *pipeline;
    QString campo;
    Funcao funcao;
    Escopo escopo = Escopo::Relatorio;
    Grupo *grupo = nullptr; // Escopo::Grupo
    // The value last printed (what an OnPrint handler reads).
    DbValue valor() const { return m_valor; }

private:
    friend class MotorRelatorio;
    DbValue m_valor;
};

// A data text that wraps at words within its width (a stretching DB memo):
// while the field's text fits on one line it prints as any data text; a
// longer one keeps its first line where that one line would be and its box
// grows downwards to hold the other lines, the band growing with it (the
// room the band had below the box is kept). The components placed under it
// follow it with desceCom.
class MemoBD : public TextoBD
{
public:
    MemoBD(QString nome_, QRectF ret_, Pipeline *pipeline_, QString campo_)
        : TextoBD(std::move(nome_), ret_, pipeline_, std::move(campo_)) { quebraLinha = true; }
    QString classe() const override { return QStringLiteral("TppDBMemo"); }
};

// Page number, page count or "Página N de M".
class VariavelSistema : public ComponenteTexto
{
public:
    enum class Qual { NumeroPagina, TotalPaginas, PaginaDeTotal };
    VariavelSistema(QString nome_, QRectF ret_, Qual qual_)
        : ComponenteTexto(Tipo::VariavelSistema, std::move(nome_), ret_), qual(qual_) {}
    QString classe() const override { return QStringLiteral("TppSystemVariable"); }
    Qual qual;
};

// A text of several lines that wraps in its width; with estica its box grows
// downwards to hold every line as the text is set (TextoRelatorio), and the
// band grows with it.
class Memo : public ComponenteTexto
{
public:
    Memo(QString nome_, QRectF ret_, QString texto_)
        : ComponenteTexto(Tipo::Memo, std::move(nome_), ret_), texto(std::move(texto_)) { quebraLinha = true; }
    QString classe() const override { return QStringLiteral("TppMemo"); }
    QString texto;
    bool estica = true;
};

class Linha : public Componente
{
public:
    Linha(QString nome_, QRectF ret_, bool vertical_ = false)
        : Componente(Tipo::Linha, std::move(nome_), ret_), vertical(vertical_) {}
    QString classe() const override { return QStringLiteral("TppLine"); }
    bool vertical;
    double espessura = 0.26;
};

// A filled rectangle: the highlight bars behind rows and titles.
class Forma : public Componente
{
public:
    Forma(QString nome_, QRectF ret_, QColor pincel_) : Componente(Tipo::Forma, std::move(nome_), ret_) { corFundo = pincel_; transparente = false; }
    QString classe() const override { return QStringLiteral("TppShape"); }
    bool semBorda = false;
};

// A picture: the bytes of a BMP, JPEG or PNG, or a pipeline's BLOB field.
class Imagem : public Componente
{
public:
    Imagem(QString nome_, QRectF ret_) : Componente(Tipo::Imagem, std::move(nome_), ret_) {}
    QString classe() const override { return QStringLiteral("TppDBImage"); }
    QByteArray dados;
    Pipeline *pipeline = nullptr;
    QString campo;
};

// A box that groups components (positions inside the region); hiding it
// hides them all; it grows with a growing memo inside.
class Regiao : public Componente
{
public:
    Regiao(QString nome_, QRectF ret_) : Componente(Tipo::Regiao, std::move(nome_), ret_) {}
    QString classe() const override { return QStringLiteral("TppRegion"); }
    template <class T, class... A> T &adiciona(A &&...args)
    {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T &r = *c;
        componentes.push_back(std::move(c));
        return r;
    }
    std::vector<std::unique_ptr<Componente>> componentes;
    bool borda = false;
};

// A child report placed in a band. Filho: it prints inline where the band
// is, flowing over pages, with its own title, groups, detail and summary
// (and its page header and footer on the pages it spans); the components of
// the band below it move down after it. Secao: it starts a new page and
// prints its own pages with its own page header and footer, continuing the
// page numbering; the parent goes on on a new page.
//
// Side by side: sub-reports of one band whose boxes share a stretch of
// height print next to each other, each moved right by its box's left
// edge, each from the same top and paginating on its own (its groups,
// title, summary and page header on every page it reaches); the pages
// keep the headers and footers of the reports above, once each; the band
// goes on below the side that ends last. A side's own page footer does
// not print, and a side prints as Filho.
class SubRelatorio : public Componente
{
public:
    enum class Modo { Filho, Secao };
    SubRelatorio(QString nome_, QRectF ret_, std::unique_ptr<Relatorio> filho_, Modo modo_ = Modo::Filho);
    ~SubRelatorio() override;
    QString classe() const override { return QStringLiteral("TppSubReport"); }
    Relatorio &relatorio() const { return *m_filho; }
    Modo modo;

private:
    std::unique_ptr<Relatorio> m_filho;
};

// Drawn by code into its box. (The bar charts of the statements are
// GraficoBarras, which the layer lays out itself.)
class Desenhado : public Componente
{
public:
    Desenhado(QString nome_, QRectF ret_, std::function<void(QPainter &, const QRectF &)> desenho_)
        : Componente(Tipo::Desenhado, std::move(nome_), ret_), desenho(std::move(desenho_)) {}
    QString classe() const override { return QStringLiteral("TppCustomComponent"); }
    std::function<void(QPainter &, const QRectF &)> desenho;
};

// -------------------------------------------------------------------- bands

class Banda
{
public:
    enum class Tipo { Titulo, CabecalhoPagina, Detalhe, RodapePagina, Sumario, CabecalhoGrupo, RodapeGrupo };
    Banda(Tipo tipo_, QString nome_) : nome(std::move(nome_)), m_tipo(tipo_) {}
    Banda(const Banda &) = delete;
    Banda &operator=(const Banda &) = delete;

    Tipo tipo() const { return m_tipo; }
    template <class T, class... A> T &adiciona(A &&...args)
    {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T &r = *c;
        componentes.push_back(std::move(c));
        return r;
    }

    QString nome;
    double altura = 0;     // mm
    bool visivel = true;
    // BeforePrint: runs each time the band is about to print.
    std::function<void(Banda &)> antesImprimir;
    std::vector<std::unique_ptr<Componente>> componentes;

private:
    Tipo m_tipo;
};

// A group breaks when the text of any of its fields changes from one row to
// the next; groups nest from the first declared (outer) to the last (inner).
class Grupo
{
public:
    Grupo(QString nome_, QStringList campos_);
    Grupo(const Grupo &) = delete;
    Grupo &operator=(const Grupo &) = delete;
    QString nome;
    QStringList campos;
    Banda cabecalho;
    Banda rodape;
    bool novaPagina = false; // each group after the first starts a new page
    // Kept together: a group that does not fit in what is left of the page
    // but fits on a page of its own starts a new page. Its height is the
    // bands of its rows as they would print (each band's BeforePrint run on
    // its row first, the lines of its growing data texts counted); a band
    // that grows otherwise (a memo, a sub-report) counts its declared
    // height.
    bool manterJunto = false;
};

// The BeforePrint of a band that prints only when the pipeline's field
// holds a text other than empty or "_" (the mark of a line's missing level:
// the line shows its amount in the group header above).
std::function<void(Banda &)> imprimeSePreenchido(Pipeline *pipeline, const QString &campo);

// ------------------------------------------------------------------- report

class Relatorio
{
public:
    enum class Papel { A4, Carta, Personalizado };
    enum class SemDados { ImprimeBandas, PaginaEmBranco, Nada };

    explicit Relatorio(QString nome_ = QString());
    ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    QString nome;
    // What the user reads the report by: the preview's caption, the default
    // name of an exported file, the PDF's title (the name when empty).
    QString nomeExibido;
    Papel papel = Papel::A4;
    QSizeF tamanhoPersonalizado{210, 297}; // mm, portrait, for Personalizado
    bool paisagem = false;
    double margemEsquerda = 6.35, margemDireita = 6.35, margemSuperior = 6.35, margemInferior = 6.35;
    Pipeline *pipeline = nullptr; // none: the detail band prints once
    bool duasPassagens = false;
    // With a main pipeline that has no rows. ImprimeBandas: title, headers,
    // footers and summary print, no detail. PaginaEmBranco: one page that
    // holds only the message (band "SemDados", component "MensagemSemDados")
    // when there is one (the engine's own text unless the report gives
    // another). Nada: no page.
    SemDados semDados = SemDados::ImprimeBandas;
    QString mensagemSemDados = QStringLiteral("Nenhum registro encontrado.");
    ConfiguracaoPreview preview;
    // BeforePrint of the whole report: runs once per pass, before anything prints.
    std::function<void()> antesImprimir;

    Banda titulo{Banda::Tipo::Titulo, QStringLiteral("Titulo")};
    Banda cabecalho{Banda::Tipo::CabecalhoPagina, QStringLiteral("Cabecalho")};
    Banda detalhe{Banda::Tipo::Detalhe, QStringLiteral("Detalhe")};
    Banda rodape{Banda::Tipo::RodapePagina, QStringLiteral("Rodape")};
    Banda sumario{Banda::Tipo::Sumario, QStringLiteral("Sumario")};

    // Groups, outer first. The bands are named after the group unless renamed.
    Grupo &adicionaGrupo(const QString &nome, const QStringList &campos);
    const std::vector<std::unique_ptr<Grupo>> &grupos() const { return m_grupos; }

    // Paper size in mm as printed (landscape swapped).
    QSizeF tamanhoPagina() const;
    QString nomePapel() const;

    // Every band in print-order terms: title, header, groups' headers,
    // detail, groups' footers, footer, summary.
    std::vector<Banda *> bandas();
    // Every component, in regions and sub-reports too, in declaration order.
    std::vector<Componente *> componentes();
    // By name (case-sensitive, as declared), nullptr when absent.
    Componente *componente(const QString &nome);
    template <class T> T *comp(const QString &nomeComp) { return dynamic_cast<T *>(componente(nomeComp)); }
    Banda *banda(const QString &nome);
    // Shows or hides a component by name; false when there is none.
    bool setVisivel(const QString &nome, bool visivel);

    // Lays the report out (running every handler; twice with duasPassagens).
    DocumentoRelatorio gera();

private:
    std::vector<std::unique_ptr<Grupo>> m_grupos;
};

// The text of a value as a report prints it: a number or date through the
// mask when one is given, otherwise the plain pt-BR text ("1234,5",
// "31/03/2024"); NULL prints empty.
QString TextoValor(const DbValue &valor, const QString &mascara);
