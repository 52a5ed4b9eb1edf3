#pragma once

#include "tce_sp/quadros/JanelaDespesa.h"

#include <QDate>
#include <memory>

class TEvDateEdit;
class TdmAssRelatorio;

// Quadro 02-C for TCE-PE: the table of Quadro 02-C for a quarter or for a
// period typed in the box "Por Período" (evDataIni "até" evDataFim),
// printed with the report signers, saved as QUADRO2_CPE.XML and exported
// to the sheet FUNDEB (by quarter only).
//
// Quarter mode (a quarter chosen): T1 to T4 and the paid amount as in
// Quadro 02-C; ACUMULADO and LIQUIDADO over the period the edits hold
// (choosing a quarter fills them with its first and last day; an edit left
// empty is filled again from the quarter before the run). Period mode (no
// quarter): both dates are needed; T1, ACUMULADO, LIQUIDADO and the paid
// amount cover the period, T2 to T4 are 0, and the export is not offered.
class TFRMQUADRO2_CPE : public JanelaDespesa
{
    Q_OBJECT

public:
    explicit TFRMQUADRO2_CPE(QWidget *parent = nullptr);
    ~TFRMQUADRO2_CPE() override;

    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;

    // The exercise year (when the window shows) and the period of the last
    // run as the heading prints it ("'01.04.2024'").
    QString AnoExercicio;
    QString PeriodoIni;
    QString PeriodoFim;

    static const QString mensagemTrimestreOuPeriodo; // "Especifique o Trimestre! ou o Período"
    static const QString mensagemDatas;              // "Data final menor que data inicial! Verifique"
    static const QString mensagemExportacao;         // the export needs a quarter

protected:
    bool confere() override;
    void calcula() override;
    RelatorioDespesa::Opcoes opcoesRelatorio() override;
    bool podeExportar() override;
    void showEvent(QShowEvent *event) override;

private:
    void combomesChange();
    // The first and last day of a quarter of AnoExercicio.
    QDate inicioTrimestre(int q) const;
    QDate fimTrimestre(int q) const;

    std::unique_ptr<TdmAssRelatorio> m_assinaturas;
};

QDialog *criaTFRMQUADRO2_CPE(QWidget *parent);
