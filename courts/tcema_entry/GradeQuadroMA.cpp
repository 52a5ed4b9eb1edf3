/*
 * Shows one (reference, group) pair of an ArquivoQuadroMA as an editable five-column grid. The
 * model holds no rows: it asks the store on each call, and mostra() chooses the pair. An edit goes
 * from the delegate's editor to setData(), which checks the text and changes the store in memory;
 * writing the file is left to the store's salva(). confirmaEdicao() pushes through a text still
 * being typed.
 */
#include "courts/tcema_entry/GradeQuadroMA.h"

#include "courts/tcema_entry/ArquivoQuadroMA.h"
#include "framework/data/DataField.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Windows colour values (0x00BBGGRR).
QColor corWindows(unsigned valor)
{
    // Red is the lowest byte: 10280695 (0x9CDEF7) gives red 247, green 222, blue 156.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

// In the order of columns 2 to 4; setData() indexes it with the column minus 2.
const char *const camposNumero[] = {"QTDE", "VALOR", "VALORANO"};

} // namespace

std::optional<double> numeroDigitado(const QString &texto)
{
    // Dots are accepted only as complete thousands groups: "1.234,56" gives 1234.56 and "1.234"
    // gives 1234, while "1.23" matches neither pattern and is refused.
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression simples(QStringLiteral("^-?\\d+(,\\d+)?$|^-?,\\d+$"));
    const QString t = texto.trimmed();
    // An emptied cell becomes 0, not null.
    if (t.isEmpty())
        return 0.0;
    if (!agrupado.match(t).hasMatch() && !simples.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

ModeloQuadroMA::ModeloQuadroMA(QStringList titulos, QObject *parent) : QAbstractTableModel(parent), m_titulos(std::move(titulos)) {}

void ModeloQuadroMA::mostra(ArquivoQuadroMA *arquivo, const QString &referencia, const QString &grupo)
{
    // The reset makes the view drop its old rows and also triggers the column widths again. The
    // store is only pointed to, so it must outlive its display; null shows an empty grid.
    beginResetModel();
    m_arquivo = arquivo;
    m_referencia = referencia;
    m_grupo = grupo;
    endResetModel();
}

int ModeloQuadroMA::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return pai.isValid() || !m_arquivo ? 0 : static_cast<int>(m_arquivo->linhas(m_referencia, m_grupo).size());
}

int ModeloQuadroMA::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 5;
}

QVariant ModeloQuadroMA::data(const QModelIndex &indice, int papel) const
{
    if (!m_arquivo || !indice.isValid())
        return {};
    // Rows alternate between two backgrounds, the first row taking the first colour.
    if (papel == Qt::BackgroundRole)
        return corWindows((indice.row() + 1) % 2 == 1 ? 15134703u : 15726583u);
    if (papel == Qt::ForegroundRole)
        return QColor(Qt::black);
    if (papel == Qt::TextAlignmentRole)
        return indice.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    // The editor gets the same formatted text as the display, not the raw number.
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    const std::vector<LinhaQuadroMA> linhas = m_arquivo->linhas(m_referencia, m_grupo);
    // The store can have fewer rows than the view last counted, so the row is checked against the
    // rows just read.
    if (indice.row() >= static_cast<int>(linhas.size()))
        return {};
    const LinhaQuadroMA &l = linhas[static_cast<std::size_t>(indice.row())];
    static const FieldDef numero{QString(), FieldType::Float, 0, 0};
    switch (indice.column()) {
    case 0: return l.item;
    case 1: return l.nome;
    case 2: return numero.displayText(l.qtde);
    case 3: return numero.displayText(l.valor);
    default: return numero.displayText(l.valorAno);
    }
}

QVariant ModeloQuadroMA::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos[secao];
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloQuadroMA::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // ITEM in column 0 cannot be edited, and neither can any cell of a store that failed to load.
    if (indice.isValid() && indice.column() > 0 && m_arquivo && !m_arquivo->somenteLeitura())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloQuadroMA::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    // Checks the flags again because setData() can be called without an editor; past this point
    // the column is at least 1.
    if (papel != Qt::EditRole || !m_arquivo || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const QString texto = valor.toString();
    if (indice.column() == 1) {
        // a name the file could not keep is refused where it is typed
        if (const QString problema = ArquivoQuadroMA::problemaNome(texto); !problema.isEmpty()) {
            if (recusado)
                recusado(problema);
            return false;
        }
        // Cut to the 255 characters the file's NOME field holds. The name was checked above, since
        // defineNome() would throw on a control character.
        m_arquivo->defineNome(m_referencia, m_grupo, indice.row(), texto.left(255));
    } else {
        // A text that is not a number leaves the store unchanged and is reported through recusado,
        // if one is set.
        const std::optional<double> n = numeroDigitado(texto);
        if (!n) {
            if (recusado)
                recusado(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
            return false;
        }
        m_arquivo->defineNumero(m_referencia, m_grupo, indice.row(), QLatin1String(camposNumero[indice.column() - 2]), *n);
    }
    emit dataChanged(indice, indice);
    return true;
}

QWidget *DelegadoQuadroMA::createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QWidget *e = QStyledItemDelegate::createEditor(pai, opcao, indice);
    // Only the name column is limited; number cells accept any text here and are checked in
    // setData().
    if (auto *linha = qobject_cast<QLineEdit *>(e); linha && indice.column() == 1) {
        linha->setMaxLength(255);
        // no control character (a tab or a line break pasted in)
        static const QRegularExpression semControle(QStringLiteral("[^\\x{0}-\\x{1F}\\x{7F}-\\x{9F}]*"));
        linha->setValidator(new QRegularExpressionValidator(semControle, linha));
    }
    // Remembered so that confirmaEdicao() can reach the open editor.
    m_editor = e;
    return e;
}

GradeQuadroMA::GradeQuadroMA(ModeloQuadroMA *modelo, QWidget *parent)
    : QTableView(parent), m_modelo(modelo), m_delegado(new DelegadoQuadroMA(this))
{
    // Must come before the connection to modelReset below: slots run in the order they were
    // connected, so the widths are set after the view has handled the reset itself.
    setModel(modelo);
    setItemDelegate(m_delegado);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // ITEM is narrower than a header section usually gets
    horizontalHeader()->setMinimumSectionSize(10);
    auto larguras = [this] {
        int coluna = 0;
        for (const int largura : {15, 258, 56, 88, 88})
            setColumnWidth(coluna++, largura);
    };
    larguras();
    // Each mostra() resets the model, so the widths return to these values, also after the user
    // dragged a column.
    connect(modelo, &QAbstractItemModel::modelReset, this, larguras);
    QPalette p = palette();
    p.setColor(QPalette::Highlight, corWindows(10280695u));
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

void GradeQuadroMA::confirmaEdicao()
{
    QWidget *e = m_delegado->editor();
    // The remembered editor counts only while the view is editing; otherwise there is nothing to
    // confirm.
    if (!e || state() != QAbstractItemView::EditingState)
        return;
    // Commits before closing, as closing alone would drop the typed text. A caller about to save
    // needs this first, because salva() writes only what has reached the store. NoHint keeps the
    // view from opening a neighbouring cell.
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
}
