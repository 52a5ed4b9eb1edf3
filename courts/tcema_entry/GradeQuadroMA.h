#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>

class ArquivoQuadroMA;

// A number typed in pt-BR: "1.234,56", "1234,56", "-0,5"; blanks around it
// are ignored and an empty text is 0. Anything else is no number.
std::optional<double> numeroDigitado(const QString &texto);

// The rows of one (reference, group) of the store, with the columns ITEM,
// NOME, QTDE, VALOR and VALORANO; ITEM is read-only. A changed cell goes
// straight to the store; a name with a control character, which the file
// cannot keep, is refused. Rows have the grid colours: black text on
// 15134703 for odd record numbers and 15726583 for the others.
class ModeloQuadroMA : public QAbstractTableModel
{
    Q_OBJECT

public:
    ModeloQuadroMA(QStringList titulos, QObject *parent);

    // Shows the pair (no store: nothing).
    void mostra(ArquivoQuadroMA *arquivo, const QString &referencia, const QString &grupo);
    // Told why a typed text was refused (not a number, a control character
    // in a name).
    std::function<void(const QString &mensagem)> recusado;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override;

private:
    QStringList m_titulos;
    ArquivoQuadroMA *m_arquivo = nullptr;
    QString m_referencia, m_grupo;
};

// The editor of a grid, kept so that a pending edit can be committed.
class DelegadoQuadroMA : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    QWidget *editor() const { return m_editor; }

private:
    mutable QPointer<QWidget> m_editor;
};

// A grid of a semester table: column widths 15, 258, 56, 88, 88; the
// selected or focused cell on 10280695.
class GradeQuadroMA : public QTableView
{
    Q_OBJECT

public:
    GradeQuadroMA(ModeloQuadroMA *modelo, QWidget *parent);
    ModeloQuadroMA *modelo() const { return m_modelo; }
    // A cell being edited is committed to the store and its editor closed.
    void confirmaEdicao();

private:
    ModeloQuadroMA *m_modelo;
    DelegadoQuadroMA *m_delegado;
};
