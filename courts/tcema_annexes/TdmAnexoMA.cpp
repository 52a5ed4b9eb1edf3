/*
 * Runs the print that the annexes share and lays out the common parts of their reports.
 * botaoImprimir reads and checks the two dates, stores the period, calls the annex's geraAnexo and
 * then fills the labels that depend on the period before the preview. Within geraAnexo the annex
 * must call novoRelatorio, which creates m_relatorio and reads the stored period, and only then
 * adicionaRodapeAnexo, which works on that report. The texts and options that differ between
 * annexes come from moldura, read afresh on each use.
 */
#include "courts/tcema_annexes/TdmAnexoMA.h"

#include "framework/connection/BaseDados.h"
#include "framework/connection/Funcoes.h"
#include "framework/data/Formatos.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "statements/pattern/RegrasEducacao.h"

namespace {

// The wait window "Aguarde...": shown while the annex is computed, closed
// before the preview and on every way out (a failed query included).
class JanelaEspera
{
public:
    // Remembers whether the window was really opened, so that closing never undoes a window this
    // object did not show.
    explicit JanelaEspera(bool mostra) : m_aberta(mostra && dm)
    {
        if (m_aberta)
            dm->ShowCarregando(true, QStringLiteral("Aguarde..."));
    }
    ~JanelaEspera() { fecha(); }
    // A copy would close the same window a second time.
    JanelaEspera(const JanelaEspera &) = delete;
    JanelaEspera &operator=(const JanelaEspera &) = delete;
    // May be called more than once: the first call clears m_aberta, so the destructor's later call
    // does nothing.
    void fecha()
    {
        if (m_aberta && dm)
            dm->ShowCarregando(false);
        m_aberta = false;
    }

private:
    bool m_aberta;
};

} // namespace

TdmAnexoMA::TdmAnexoMA() { iniciaForm(); }

TdmAnexoMA::~TdmAnexoMA() = default;

// The year printed is the exercise, not the year of the end date: an end date of 31 December 2020
// with exercise 2021 ends in "de 2021".
QString TdmAnexoMA::textoNomeData(const QString &cidade, const QDate &fim, int exercicio)
{
    // The inner quotes keep "de" as literal text, since d is itself a format letter.
    return cidade + QStringLiteral(", ") + Formatos::FormatDateTime(QStringLiteral("dd \"de\" mmmm"), fim)
           + QStringLiteral(" de ") + QString::number(exercicio);
}

void TdmAnexoMA::botaoImprimir()
{
    const Moldura m = moldura();
    const QString textoDe = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.data1);
    const QString textoAte = gerenciaEdits(QStringLiteral("PEGA_TEXTO"), tela.data2);
    // The texts are tested before they are converted. Each failed check warns, moves the focus and
    // returns before anything is stored, so the previous period stays in place.
    if (DataVazia(textoDe)) {
        mensagem(m.msgInicio, TipoMensagem::Aviso);
        gerenciaEdits(QStringLiteral("FOCO"), tela.data1);
        return;
    }
    if (DataVazia(textoAte)) {
        mensagem(m.msgFim, TipoMensagem::Aviso);
        gerenciaEdits(QStringLiteral("FOCO"), tela.data2);
        return;
    }
    const QDate de = RegrasEducacao::converteData(textoDe);
    const QDate ate = RegrasEducacao::converteData(textoAte);
    // Checked only for annexes whose frame asks for it. Equal dates pass, so a period of one day
    // is accepted.
    if (m.verificaOrdem && de > ate) {
        mensagem(QStringLiteral("Data final menor que data inicial! Verifique"), TipoMensagem::Aviso);
        gerenciaEdits(QStringLiteral("FOCO"), tela.data1);
        return;
    }
    // Stored before geraAnexo, because the annex reads the period through inicio() and fim(), and
    // novoRelatorio puts it in the report's displayed name.
    m_inicio = de;
    m_fim = ate;
    m_textoInicio = textoDe;
    m_textoFim = textoAte;
    dataDe = textoDe;
    dataAte = textoAte;
    JanelaEspera espera(m.janelaEspera);
    // Has to leave a report in m_relatorio: the lines below dereference it without a test.
    geraAnexo();
    QString tit = QStringLiteral("PERIODO DE ") + textoDe + QStringLiteral(" ATE ") + textoAte;
    if (m.exercicioNoPeriodo)
        tit += QStringLiteral(" - EXERCÍCIO DE - ") + campoCliente(QStringLiteral("MEXER"));
    if (auto *t = m_relatorio->comp<Rotulo>(QStringLiteral("tit")))
        t->texto = tit;
    // This label is there only if the annex added the common footer; otherwise the step is
    // skipped.
    if (auto *n = m_relatorio->comp<Rotulo>(QStringLiteral("nomedata")))
        n->texto = textoNomeData(campoCliente(QStringLiteral("CID")), ate, Ano);
    espera.fecha();
    imprimir(*m_relatorio);
    aposImprimir();
}

double TdmAnexoMA::novoRelatorio(const QString &nome)
{
    const Moldura m = moldura();
    // Destroys the report of the previous print, so a pointer taken earlier from relatorioAtual()
    // is no longer valid.
    m_relatorio = std::make_unique<Relatorio>(nome);
    Relatorio &r = *m_relatorio;
    r.nomeExibido = m.nomeExibido + QStringLiteral(" de ") + m_inicio.toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(" a ") + m_fim.toString(QStringLiteral("dd/MM/yyyy"));
    configuraPreview(r, Relatorio::Papel::Carta, false);
    Banda &cab = r.cabecalho;
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the settings applied to its result below would not reach the component in the band.
    auto texto = [&](const QString &n, const QString &campo, QRectF caixa, bool negrito) -> TextoBD & {
        auto &t = cab.adiciona<TextoBD>(n, caixa, &ppCliente(), campo);
        t.fonte.negrito = negrito;
        t.fonte.tamanho = negrito ? 10 : 8;
        return t;
    };
    quebraECresce(texto(QStringLiteral("ppDBText1"), QStringLiteral("CLNT1"), QRectF(25, 0, 118, 4.5), true));
    texto(QStringLiteral("ppDBText2"), QStringLiteral("ENDERE"), QRectF(25, 5, 145, 4.5), false);
    texto(QStringLiteral("ppDBText3"), QStringLiteral("CGC"), QRectF(25, 9.5, 145, 4.5), false);
    auto &ex = cab.adiciona<Rotulo>(QStringLiteral("ppLabelExercicio"), QRectF(145, 0, 36, 4.5), QStringLiteral("Obrelo Exercício:"));
    ex.alinhamento = Alinhamento::Direita;
    ex.fonte.tamanho = 8;
    auto &mexer = texto(QStringLiteral("ppDBText4"), QStringLiteral("MEXER"), QRectF(183, 0, 20, 4.5), false);
    mexer.alinhamento = Alinhamento::Direita;
    auto &logo = cab.adiciona<Imagem>(QStringLiteral("ppDBImage1"), QRectF(0, 0, 20, 15));
    logo.pipeline = &ppLogo();
    logo.campo = QStringLiteral("LOGO");

    auto &titulo = cab.adiciona<Rotulo>(QStringLiteral("TITULO"), QRectF(0, 16, 203, 5), m.titulo);
    titulo.alinhamento = Alinhamento::Centro;
    titulo.fonte.negrito = true;
    titulo.fonte.tamanho = 10;
    auto &anexo = cab.adiciona<Rotulo>(QStringLiteral("ppLabelAnexo"), QRectF(0, 22, 30, 4), m.anexo);
    anexo.fonte.negrito = true;
    auto &b1 = cab.adiciona<Rotulo>(QStringLiteral("ppLabelBase"), QRectF(32, 22, 139, 4), m.base1);
    b1.alinhamento = Alinhamento::Centro;
    auto &b2 = cab.adiciona<Rotulo>(QStringLiteral("ppLabelBase2"), QRectF(173, 22, 30, 4), m.base2);
    b2.alinhamento = Alinhamento::Direita;
    // Left empty here; botaoImprimir finds it by this name and writes the period into it.
    auto &tit = cab.adiciona<Rotulo>(QStringLiteral("tit"), QRectF(0, 27, 203, 4), QString());
    tit.alinhamento = Alinhamento::Centro;
    tit.fonte.negrito = true;
    // The last label ends at 31. An annex that adds its own headings from the returned y must
    // raise this height itself, as TdmMAanexo1::montaRelatorio does.
    cab.altura = 32;
    // r refers to the report object, not to a local, so the handler stays valid after this method
    // returns for as long as the report that holds it.
    r.antesImprimir = [this, &r] {
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
    };
    return 32;
}

void TdmAnexoMA::adicionaRodapeAnexo(Banda &banda, double y)
{
    Relatorio &r = *m_relatorio;
    adicionaRodape(r, banda, QStringLiteral("nomedata"), y, QString());
    // the logo beside the signers
    r.antesImprimir = [this, &r] {
        // This handler takes the place of the one novoRelatorio set, which is why it fills the
        // logo again; without that, reports with this footer would lose it.
        mostraAssinaturas(r, assinaturas());
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
    };
}

// Leaves the other options at their defaults, so the date order is not checked and the wait window
// is shown. The caller still has to set nomeExibido.
TdmAnexoMA::Moldura TdmAnexoMA::molduraInstrucao014(const QString &anexo, const QString &titulo)
{
    Moldura m;
    m.msgInicio = QStringLiteral("Especifique a data inicial");
    m.msgFim = QStringLiteral("Especifique a data final");
    m.titulo = titulo;
    m.anexo = anexo;
    m.base1 = QStringLiteral("Instrução Normativa nº 014/2007-TCE/MA");
    m.base2 = QStringLiteral("MDE - FUNDEB");
    return m;
}

// Returns the label held by the band, so the caller can go on changing it, for example its font
// size.
Rotulo &TdmAnexoMA::rotulo(Banda &banda, const QString &nome, QRectF caixa, const QString &texto, Alinhamento alinhamento,
                           bool negrito)
{
    auto &l = banda.adiciona<Rotulo>(nome, caixa, texto);
    l.alinhamento = alinhamento;
    l.fonte.negrito = negrito;
    return l;
}

// The columns run from 133 to 166 and from 170 to 203, where the header's right edge also is;
// right alignment puts the headings over the amounts.
void TdmAnexoMA::titulosMes(Banda &banda, double y)
{
    rotulo(banda, QStringLiteral("ppLabelNoMes"), QRectF(xMes, y, larguraValor, 4), QStringLiteral("No mês"), Alinhamento::Direita, true);
    rotulo(banda, QStringLiteral("ppLabelAteMes"), QRectF(xAcumulado, y, larguraValor, 4), QStringLiteral("Até o mês"),
           Alinhamento::Direita, true);
}
