/*
 * Carries a statement from its window's controls to the printed page. lePeriodo turns the edits
 * into dataDe and dataAte, geraPorEra picks the derived module's routine for Ano and keeps the
 * loading window around it, abreConsulta binds the period and runs a query, and imprimeRelatorio
 * hands the laid-out report to the preview or to a replacement output. The output, the message
 * display and the query observer are process-wide functions shared by all statement modules, and
 * an empty one means the default behaviour. Ano has to be set, normally by iniciaForm, before
 * alteraPeriodo or geraPorEra is called.
 */
#include "statements/pattern/TdmDemonstrativo.h"

#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/report_windows/RelatorioPreview.h"
#include "framework/windows/FuncoesUi.h"
#include "framework/windows/UAguardeVista.h"
#include "statements/pattern/RegrasEducacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>

namespace {

// The static is built on the first call, so a setter may run at any point of the program's start.
// An empty function selects the preview window; the two accessors below work the same way.
TdmDemonstrativo::Saida &saidaAtual()
{
    static TdmDemonstrativo::Saida s;
    return s;
}

TdmDemonstrativo::AvisoComTitulo &avisoAtual()
{
    static TdmDemonstrativo::AvisoComTitulo a;
    return a;
}

TdmDemonstrativo::ObservadorConsultas &observadorAtual()
{
    static TdmDemonstrativo::ObservadorConsultas o;
    return o;
}

// Stands in for both the entity and the logo dataset when there is no connection module. It is
// static because the modules receive a reference to it and it must outlive them.
ClientDataSet &clienteVazio()
{
    static ClientDataSet vazio;
    return vazio;
}

} // namespace

TdmDemonstrativo::TdmDemonstrativo()
{
    // Without dm the signers are never created, so assinaturas(), which dereferences
    // m_assinaturas, may be called only when dm existed at construction. The two pipelines exist
    // in either case.
    if (dm) {
        m_assinaturas = std::make_unique<TdmAssRelatorio>(dm->Conexao);
        m_ppCliente = std::make_unique<PipelineDataSet>(dm->cdsCliente);
        m_ppLogo = std::make_unique<PipelineDataSet>(dm->cdsLogo);
    } else {
        m_ppCliente = std::make_unique<PipelineDataSet>(clienteVazio());
        m_ppLogo = std::make_unique<PipelineDataSet>(clienteVazio());
    }
}

TdmDemonstrativo::~TdmDemonstrativo() = default;

void TdmDemonstrativo::iniciaForm()
{
    if (!dm)
        return;
    if (!dm->cdsCliente.isActive())
        dm->carregaRegistros();
    dm->cdsCliente.first();
    Ano = static_cast<int>(dm->cdsCliente.value(QStringLiteral("MEXER")).toInt());
}

void TdmDemonstrativo::alteraPeriodo(int index)
{
    static const char *const inicio[] = {"01/01/", "01/04/", "01/07/", "01/10/"};
    static const char *const fim[] = {"31/03/", "30/06/", "30/09/", "31/12/"};
    // The hook runs before the range check and before the dates change, so an override is called
    // for an index outside 0 to 3 too, and it still sees the previous dataDe and dataAte.
    trimestreEscolhido(index);
    if (index < 0 || index > 3)
        return;
    // Index 1 with Ano 2020 gives 01/04/2020 to 30/06/2020. No quarter ends in February, so the
    // fixed last days also hold in leap years.
    const QString ano = QString::number(Ano);
    dataDe = QLatin1String(inicio[index]) + ano;
    dataAte = QLatin1String(fim[index]) + ano;
}

void TdmDemonstrativo::imprimeRelatorio(Relatorio &relatorio)
{
    const DocumentoRelatorio doc = relatorio.gera();
    // no wait window stands over the preview
    escondeJanelasEspera();
    // A replacement output takes the finished document and the preview is skipped. Otherwise
    // exec() blocks until the user closes the preview, so the caller's datasets and report stay
    // alive meanwhile.
    if (saidaAtual()) {
        saidaAtual()(doc);
        return;
    }
    RelatorioPreview preview(doc, QApplication::activeWindow());
    preview.exec();
}

void TdmDemonstrativo::defineSaida(Saida saida) { saidaAtual() = std::move(saida); }
void TdmDemonstrativo::defineAviso(Aviso aviso)
{
    // The two-argument form is wrapped so that only one kind of function is stored; the caption is
    // dropped. The emptiness test comes first because a lambda around an empty function would
    // count as set and throw when called.
    if (aviso)
        avisoAtual() = [aviso = std::move(aviso)](const QString &texto, TipoMensagem tipo, const QString &) { aviso(texto, tipo); };
    else
        avisoAtual() = {};
}

void TdmDemonstrativo::defineAvisoComTitulo(AvisoComTitulo aviso) { avisoAtual() = std::move(aviso); }
void TdmDemonstrativo::defineObservadorConsultas(ObservadorConsultas o) { observadorAtual() = std::move(o); }

void TdmDemonstrativo::observaConsulta(const QString &sql, const FbParams &params)
{
    if (observadorAtual())
        observadorAtual()(sql, params);
}

// Rewrites the text one character at a time, so that "A = ? AND B = '?'" reaches the observer as
// "A = :P1 AND B = '?'", with P1 bound to the first value. Without an observer none of this work
// is done.
void TdmDemonstrativo::observaConsultaPosicional(const QString &sql, const std::vector<DbValue> &params)
{
    if (!observadorAtual())
        return;
    QString nomeada;
    FbParams nomes;
    bool aspas = false;
    std::size_t n = 0;
    for (const QChar ch : sql) {
        // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
        // literal after it.
        if (ch == u'\'')
            aspas = !aspas;
        if (ch != u'?' || aspas) {
            nomeada += ch;
            continue;
        }
        const QString nome = QStringLiteral("P%1").arg(++n);
        nomeada += QLatin1Char(':') + nome;
        // A marker beyond the end of params still gets its name but no value.
        if (n <= params.size())
            nomes[nome] = params[n - 1];
    }
    observadorAtual()(nomeada, nomes);
}

void TdmDemonstrativo::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    // a message never hides under a wait window
    escondeJanelasEspera();
    const QString caption = titulo.isEmpty() ? tituloMensagem(tipo) : titulo;
    if (avisoAtual())
        avisoAtual()(texto, tipo, caption);
    else
        MensagemDlg(texto, tipo, BotaoOK, QApplication::activeWindow(), caption);
}

QString TdmDemonstrativo::gerenciaEdits(const QString &tipo, QObject *edit)
{
    auto *e = qobject_cast<QLineEdit *>(edit);
    if (!e)
        return {};
    if (tipo == QLatin1String("PEGA_TEXTO")) {
        // With a mask, text() leaves the unfilled positions out, which would shift the characters
        // after them. The displayed text keeps each position: "01/__/2020" becomes "01/  /2020".
        if (e->inputMask().isEmpty())
            return e->text();
        // The displayed text shows unfilled positions with the blank
        // character ('_'); the mask's digits never are one.
        return e->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    if (tipo == QLatin1String("FOCO"))
        e->setFocus();
    return {};
}

bool TdmDemonstrativo::gerenciaRadio(const QString &tipo, QObject *radio, bool checked)
{
    auto *b = qobject_cast<QAbstractButton *>(radio);
    if (!b)
        return false;
    if (tipo == QLatin1String("IS_CHECKED"))
        return b->isChecked();
    if (tipo == QLatin1String("SET_CHECKED"))
        b->setChecked(checked);
    // Only "IS_CHECKED" gives a meaningful result; "SET_CHECKED" returns false whatever state it
    // has set.
    return false;
}

QString TdmDemonstrativo::gerenciaCombo(const QString &tipo, QObject *combo, bool abre)
{
    auto *c = qobject_cast<QComboBox *>(combo);
    if (!c)
        return {};
    if (tipo == QLatin1String("PEGA_TEXTO"))
        return c->currentText();
    if (tipo == QLatin1String("FOCO"))
        c->setFocus();
    else if (tipo == QLatin1String("DROPDOWN")) {
        if (abre)
            c->showPopup();
        else
            c->hidePopup();
    }
    return {};
}

// The result 0 has two meanings: the first button is checked, or the command was unknown or the
// group null. Only -1 says that a group was searched and had no checked button.
int TdmDemonstrativo::gerenciaRadioGroup(const QString &tipo, QObject *grupo)
{
    if (tipo != QLatin1String("PEGA_INDEX") || !grupo)
        return 0;
    QList<QAbstractButton *> botoes;
    if (auto *g = qobject_cast<QButtonGroup *>(grupo))
        botoes = g->buttons();
    else
        for (QRadioButton *r : grupo->findChildren<QRadioButton *>())
            botoes << r;
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return i;
    return -1;
}

// Both texts are stored before the checks, so dataDe and dataAte change even when the result is
// false. Only emptiness is tested here; the conversion to a date happens later, in de() and ate().
bool TdmDemonstrativo::lePeriodo(QObject *edtDe, QObject *edtAte, TipoMensagem tipo)
{
    dataDe = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), edtDe);
    dataAte = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), edtAte);
    if (DataVazia(dataDe)) {
        mensagem(QStringLiteral("Especifique a Data Inicial!"), tipo);
        gerenciaEdits(QStringLiteral("FOCO"), edtDe);
        return false;
    }
    if (DataVazia(dataAte)) {
        mensagem(QStringLiteral("Especifique a Data Final!"), tipo);
        gerenciaEdits(QStringLiteral("FOCO"), edtAte);
        return false;
    }
    return true;
}

QDate TdmDemonstrativo::de() const { return RegrasEducacao::converteData(dataDe); }
QDate TdmDemonstrativo::ate() const { return RegrasEducacao::converteData(dataAte); }

void TdmDemonstrativo::abreConsulta(ClientDataSet &ds, const QString &sql)
{
    FbParams params;
    for (const char *nome : {"DE", "ATE", "DATA1", "DATA2"}) {
        const QString n = QLatin1String(nome);
        // The word boundary keeps a marker from matching the start of a longer one, as :DATA1
        // would in :DATA10. Only the markers found are bound, so the parameters fit the text.
        if (sql.contains(QRegularExpression(QLatin1Char(':') + n + QStringLiteral("\\b"))))
            params[n] = (n == QLatin1String("DE") || n == QLatin1String("DATA1")) ? de() : ate();
    }
    observaConsulta(sql, params);
    ds.close();
    ds.loadFromQuery(*Conexao(), sql, params);
    // m_etapas is above zero only while geraPorEra runs, so a query opened outside it moves no
    // gauge. The shown step is capped: with 8 expected, a ninth query still shows 8 of 8, while
    // m_etapa goes on to 9 for the next run's estimate.
    if (m_etapas > 0) {
        ++m_etapa;
        Tdm::progressoCarregando(std::min(m_etapa, m_etapas), m_etapas);
    }
}

QString TdmDemonstrativo::campoCliente(const QString &campo) const
{
    if (!dm)
        return {};
    if (!dm->cdsCliente.isActive())
        dm->carregaRegistros();
    // This moves the shared entity dataset to its first record, a side effect for other users of
    // dm->cdsCliente.
    dm->cdsCliente.first();
    return dm->cdsCliente.value(campo).toString();
}

QString TdmDemonstrativo::linhaCidadeData() const
{
    return LinhaCidadeData(campoCliente(QStringLiteral("CID")), ate());
}

// The suffix keeps the element names distinct when a report carries the block more than once. The
// logo's name built here must match the one later given to mostraLogo.
void TdmDemonstrativo::adicionaEntidade(Banda &banda, const QString &sufixo, double largura)
{
    auto texto = [&](const QString &nome, const QString &campo, double y, bool negrito) {
        auto &t = quebraECresce(banda.adiciona<TextoBD>(nome + sufixo, QRectF(25, y, largura, 4.5), m_ppCliente.get(), campo));
        t.fonte.negrito = negrito;
        t.fonte.tamanho = negrito ? 10 : 8;
    };
    texto(QStringLiteral("ppDBText1"), QStringLiteral("CLNT1"), 0, true);
    texto(QStringLiteral("ppDBText2"), QStringLiteral("ENDERE"), 5, false);
    texto(QStringLiteral("ppDBText3"), QStringLiteral("CGC"), 9.5, false);
    auto &ex = banda.adiciona<TextoBD>(QStringLiteral("ppDBText4") + sufixo, QRectF(170, 0, 30, 4.5), m_ppCliente.get(),
                                       QStringLiteral("MEXER"));
    ex.alinhamento = Alinhamento::Direita;
    auto &logo = banda.adiciona<Imagem>(QStringLiteral("ppDBImage1") + sufixo, QRectF(0, 0, 20, 15));
    logo.pipeline = m_ppLogo.get();
    logo.campo = QStringLiteral("LOGO");
}

void TdmDemonstrativo::adicionaRodape(Relatorio &r, Banda &banda, const QString &nomeData, double y, const QString &sufixo)
{
    auto &data = banda.adiciona<Rotulo>(nomeData, QRectF(0, y, 203, 4), linhaCidadeData());
    data.alinhamento = Alinhamento::Direita;
    adicionaAssinaturas(banda, QStringLiteral("ppRegion1") + sufixo, QPointF(5, y + 10), assinaturas().ppDBPARAM, sufixo);
    // The callback keeps this module and the report by reference, so both must still exist, at the
    // same address, when the report is printed.
    r.antesImprimir = [this, &r, sufixo] {
        mostraAssinaturas(r, assinaturas(), sufixo);
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1") + sufixo}, dm->cdsLogo);
    };
}

void TdmDemonstrativo::geraPorEra()
{
    // The steps of this statement's last run give the gauge its end; the
    // first run assumes a few (the gauge then stops short of the end).
    static std::map<std::string, int> etapasDaUltimaVez;
    // Keyed by the dynamic type, so each derived statement remembers its own count. References
    // into a std::map survive later insertions, which lets Janela hold this one.
    int &ultima = etapasDaUltimaVez[typeid(*this).name()];
    // Closes the loading window however the routine ends.
    struct Janela
    {
        TdmDemonstrativo &m;
        int &ultima;
        Janela(TdmDemonstrativo &m_, int &ultima_) : m(m_), ultima(ultima_)
        {
            m.m_etapa = 0;
            // A statement that made 5 queries last time gets a gauge of 5 steps; one with no
            // remembered count gets 8.
            m.m_etapas = ultima > 0 ? ultima : 8;
            Tdm::mostraCarregando(true, QStringLiteral("Aguarde... calculando"));
            Tdm::progressoCarregando(0, m.m_etapas);
        }
        ~Janela()
        {
            // Being a destructor, this also runs when the routine throws. A run that ended before
            // its first query leaves the remembered count as it was.
            if (m.m_etapa > 0)
                ultima = m.m_etapa;
            m.m_etapas = 0;
            Tdm::mostraCarregando(false, QString());
        }
    } janela(*this, ultima);
    switch (RegrasEducacao::eraDoAno(Ano)) {
    case RegrasEducacao::Era::Ate2018: geraAte2018(); break;
    case RegrasEducacao::Era::De2019a2020: gera2019e2020(); break;
    case RegrasEducacao::Era::Em2021: gera2021(); break;
    case RegrasEducacao::Era::Apos2021: geraApos2021(); break;
    }
}
