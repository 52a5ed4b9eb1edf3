#pragma once

#include "framework/firebird/FbConnection.h"
#include "framework/connection/Funcoes.h"
#include "framework/reports/Relatorio.h"
#include "framework/reports/TdmAssRelatorio.h"
#include "statements/pattern/TdmBase.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QObject;

// The shape of every statement data module. The window hands the module
// its controls as plain object references (each module's `tela`), and the
// module reads or changes them only through the string commands below; it
// keeps the period as the edits show it (dataDe, dataAte, "DD/MM/YYYY")
// and the exercise year (Ano).
class TdmDemonstrativo : public TdmBase
{
public:
    // The controls of a period window: the period edits and the stage
    // radios "Empenhada" and "Liquidada".
    struct TTelaPeriodo
    {
        QObject *edtDe = nullptr;
        QObject *edtAte = nullptr;
        QObject *checkEmp = nullptr;
        QObject *checkLiq = nullptr;
    };

    TdmDemonstrativo();
    ~TdmDemonstrativo() override;

    QString dataDe, dataAte;
    int Ano = 0;

    // Opens the entity record when closed and reads Ano from MEXER.
    virtual void iniciaForm();
    // Quarter 0-3 to its first and last day of Ano; any other index
    // changes nothing. Calls trimestreEscolhido afterwards.
    void alteraPeriodo(int index);
    // The statement: reads and checks the period, builds the data, prints.
    virtual void botaoImprimir() = 0;
    // Lays the report out and hands it to the output (the preview).
    void imprimir(Relatorio &relatorio) { imprimeRelatorio(relatorio); }
    // The same for a report that lives in a window.
    static void imprimeRelatorio(Relatorio &relatorio);

    // String commands (exact texts; any other does nothing).
    // "PEGA_TEXTO": the edit's text with the mask's literals, unfilled
    // positions as blanks ("  /  /    " when untouched); "FOCO": focus.
    static QString gerenciaEdits(const QString &tipo, QObject *edit);
    // "IS_CHECKED": the checked state; "SET_CHECKED": sets it to checked.
    static bool gerenciaRadio(const QString &tipo, QObject *radio, bool checked = false);
    // "PEGA_TEXTO", "FOCO" as for edits; "DROPDOWN": opens or closes the list.
    static QString gerenciaCombo(const QString &tipo, QObject *combo, bool abre = false);
    // "PEGA_INDEX": the index of the checked button of a radio group (a
    // QButtonGroup, or a widget holding radio buttons); -1 when none; any
    // other command 0.
    static int gerenciaRadioGroup(const QString &tipo, QObject *grupo);

    // Where printed reports go: by default the preview window (modal).
    // The tests and the end-to-end driver write files instead.
    using Saida = std::function<void(const DocumentoRelatorio &)>;
    static void defineSaida(Saida saida);
    // How the statements' messages are shown: by default MensagemDlg with
    // an OK button. (texto, tipo), or (texto, tipo, the box's caption).
    using Aviso = std::function<void(const QString &, TipoMensagem)>;
    using AvisoComTitulo = std::function<void(const QString &, TipoMensagem, const QString &)>;
    static void defineAviso(Aviso aviso);
    static void defineAvisoComTitulo(AvisoComTitulo aviso);
    // The box's caption is the kind's (tituloMensagem) unless the statement
    // names its own.
    static void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo = QString());
    // Told of every statement query with its parameters before it runs
    // (the benchmark replays them on their own); none by default.
    using ObservadorConsultas = std::function<void(const QString &, const FbParams &)>;
    static void defineObservadorConsultas(ObservadorConsultas observador);
    static void observaConsulta(const QString &sql, const FbParams &params);
    // A query with positional markers ("?", outside quoted texts): the
    // observer gets it with the markers named :P1, :P2... in their order.
    static void observaConsultaPosicional(const QString &sql, const std::vector<DbValue> &params);

    // The signers of the reports.
    TdmAssRelatorio &assinaturas() { return *m_assinaturas; }

protected:
    // Runs the routine of Ano's rule era under the loading window: its gauge
    // moves one step per query (abreConsulta) and the window is painted
    // between the steps; the window goes before the report is shown, and on
    // every exit path.
    void geraPorEra();
    virtual void geraAte2018() = 0;
    virtual void gera2019e2020() = 0;
    virtual void gera2021() = 0;
    virtual void geraApos2021() = 0;

    // After a quarter pick (the stage radios of the reference copy).
    virtual void trimestreEscolhido(int) {}
    // Reads the two edits into dataDe/dataAte; on an empty one shows the
    // message of that kind, gives it the focus and returns false.
    bool lePeriodo(QObject *edtDe, QObject *edtAte, TipoMensagem tipo);
    QDate de() const;
    QDate ate() const;
    // The length in days of the period, and of the exercise before it: the
    // date ranges that a query of the period, or of the earlier expense,
    // reads (RegrasEducacao::formaEstagio).
    int diasPeriodo() const { return int(de().daysTo(ate())) + 1; }
    int diasAntes() const { return int(QDate(Ano, 1, 1).daysTo(de())); }
    // Runs the query into the dataset with the period bound as dates: the
    // markers :DE and :DATA1 take the start, :ATE and :DATA2 the end (each
    // only where the text has it).
    void abreConsulta(ClientDataSet &ds, const QString &sql);

    // Report pieces every statement shares: the entity block and logo in
    // the band, the city-and-date line of the end date and the signature
    // region.
    void adicionaEntidade(Banda &banda, const QString &sufixo = QString(), double largura = 145);
    QString linhaCidadeData() const;
    // The footer of a statement in the band at y: the city-and-date label
    // (named nomeData), the signature region under it; and the report's
    // BeforePrint that shows the signers and the logo.
    void adicionaRodape(Relatorio &r, Banda &banda, const QString &nomeData, double y, const QString &sufixo);
    // The entity record's text field (entity record opened when closed).
    QString campoCliente(const QString &campo) const;

    PipelineDataSet &ppCliente() { return *m_ppCliente; }
    PipelineDataSet &ppLogo() { return *m_ppLogo; }

private:
    // Steps of the statement's loading-window gauge: done, and expected
    // (the count of this statement's last run; 0 while none is running).
    int m_etapa = 0;
    int m_etapas = 0;

    std::unique_ptr<TdmAssRelatorio> m_assinaturas;
    std::unique_ptr<PipelineDataSet> m_ppCliente;
    std::unique_ptr<PipelineDataSet> m_ppLogo;
};
