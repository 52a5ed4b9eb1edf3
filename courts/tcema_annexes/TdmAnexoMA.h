#pragma once

#include "framework/reports/Relatorio.h"
#include "statements/pattern/TdmDemonstrativo.h"

#include <QDate>
#include <QString>
#include <memory>

class QObject;

// The data module of a TCE-MA annex: it reads the period back from the
// window's edits, checks it, shows the wait window while the annex is
// computed, lays out the report's common header (entity, logo, title, annex
// and basis labels, the period label tit) and footer (the city and date
// line nomedata and the signers) and opens the preview. Each annex adds its
// computation and its own part of the report.
class TdmAnexoMA : public TdmDemonstrativo
{
public:
    // The window's controls and the stage flags copied before each print.
    struct TTela
    {
        QObject *data1 = nullptr;
        QObject *data2 = nullptr;
        bool chEmpChecked = false;
        bool chLiqChecked = true;
        bool chPagChecked = false;
    };
    TTela tela;

    TdmAnexoMA();
    ~TdmAnexoMA() override;

    // The print: the period checks, the annex, the preview.
    void botaoImprimir() final;

    // The report as last built (the tests).
    Relatorio *relatorioAtual() const { return m_relatorio.get(); }

    // The city and date line: city + ", " + the end date's day (two
    // digits) + " de " + the month's full name + " de " + the exercise.
    static QString textoNomeData(const QString &cidade, const QDate &fim, int exercicio);

protected:
    // What tells the annexes' frames apart.
    struct Moldura
    {
        QString msgInicio, msgFim; // the empty-date messages
        bool verificaOrdem = false; // "Data final menor que data inicial! Verifique"
        bool janelaEspera = true;
        QString titulo;             // TITULO
        QString anexo, base1, base2; // "ANEXO 01", the basis labels
        bool exercicioNoPeriodo = false; // tit ends with " - EXERCÍCIO DE - " + MEXER
        bool rodape = true;          // nomedata and the signers
        // what the user reads the report by (its window's titles), the
        // period following
        QString nomeExibido;
    };
    virtual Moldura moldura() const = 0;
    // The frame of the annexes under the Instrução Normativa nº 014/2007
    // (I, II, III): their empty-date messages and basis labels.
    static Moldura molduraInstrucao014(const QString &anexo, const QString &titulo);

    // A label of the annex's report.
    static Rotulo &rotulo(Banda &banda, const QString &nome, QRectF caixa, const QString &texto,
                          Alinhamento alinhamento = Alinhamento::Esquerda, bool negrito = false);
    // The headings "No mês" and "Até o mês" of the two amount columns.
    static void titulosMes(Banda &banda, double y);
    static constexpr double xMes = 133, xAcumulado = 170, larguraValor = 33;
    // The annex's computation and its report (m_relatorio), between the
    // checks and the preview.
    virtual void geraAnexo() = 0;
    // After the preview (closing datasets).
    virtual void aposImprimir() {}

    // A new report with the common header in its page header band; the
    // annex's part starts at the returned y of that band.
    double novoRelatorio(const QString &nome);
    // The footer (nomedata and the signers) at y of the band.
    void adicionaRodapeAnexo(Banda &banda, double y);

    QDate inicio() const { return m_inicio; }
    QDate fim() const { return m_fim; }
    // The edits' texts as typed.
    QString textoInicio() const { return m_textoInicio; }
    QString textoFim() const { return m_textoFim; }

    std::unique_ptr<Relatorio> m_relatorio;

private:
    void geraAte2018() override {}
    void gera2019e2020() override {}
    void gera2021() override {}
    void geraApos2021() override {}

    QDate m_inicio, m_fim;
    QString m_textoInicio, m_textoFim;
};
