#pragma once

#include <QString>
#include <QVariant>

class FbConnection;

// The free routines the statements share. No state of their own; the ones
// that read the database take the connection they read through. The dialogs
// (MensagemDlg, MensagemOK) and the help call (ChamaHelp) are in FuncoesUi.

// The program's version as four numbers joined by "." (the build's version).
QString VersaoExe();

// The exercise year of the entity record (CADCLI MEXER) as a number; throws
// std::invalid_argument when MEXER is not one, std::runtime_error when
// CADCLI has no row.
int ExercicioCadcli(FbConnection &conexao);

// Whether the revenue-code chart in force from 2018 applies: from 2018 on,
// except in 2018 for the entity whose ESTADO is exactly "TO".
bool LayoutApos2018(FbConnection &conexao);

// Whether the statements take the element of expense from the budget
// allocations (DESDIS) rather than from the commitments: true unless
// PARAMORC EXECUCAO is "M". When PARAMORC has no row, one is written first,
// EXECUCAO "E" when DESDIS has elements outside the extra-budget ones, else
// "M", and DIA "30".
bool ExecucaoPorElemento(FbConnection &conexao);

// Every "," replaced by ".".
QString VirgulaParaPonto(const QString &texto);
// Only the characters "0" to "9", in order.
QString SoNumeros(const QString &texto);

// The value with `casas` decimals: its decimal expansion at 18 significant
// digits, rounded half away from zero at the last kept decimal (0.125 gives
// 0.13; 2.675, stored just below, gives 2.67). A result of zero is +0.
double Arredonda(double valor, int casas);

// The last day of month mes (1 to 12) of year ano; throws
// std::invalid_argument for another month.
int UltimoDiaMes(int mes, int ano);

// Whether a date text holds no date: empty, the empty mask, or the zero date
// 30/12/1899 in any of the forms the date edits and SQL texts produce.
bool DataVazia(const QString &texto);

// A copy of seVerdadeiro when condicao, else of seFalso.
QVariant SeVariant(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);

// The kinds and buttons of the standard message dialog.
enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao, Personalizada };
enum BotaoMensagem : unsigned {
    BotaoSim = 1, BotaoNao = 2, BotaoOK = 4, BotaoCancelar = 8, BotaoAbortar = 16,
    BotaoRepetir = 32, BotaoIgnorar = 64, BotaoTodos = 128, BotaoAjuda = 256,
};
// The dialog's caption for a kind (the application's name for Personalizada).
QString tituloMensagem(TipoMensagem tipo);

// What the help call does for an exercise and a topic ("::/page.htm").
// Before 2019 the help is the HTML folder KORV_HELP_OBRELO in the program's
// folder (the compiled help unpacked): its topic page opens in the desktop's
// browser, or the missing-file box is shown. From 2019 on the help-download
// window is shown and the topic is not used.
struct Ajuda
{
    enum class Acao { AbrirTopico, ArquivoAusente, JanelaDownload };
    Acao acao = Acao::JanelaDownload;
    QString arquivo; // AbrirTopico: the page to open
    QString titulo;  // ArquivoAusente: the box
    QString texto;
};
Ajuda resolveAjuda(int exercicio, const QString &topico, const QString &pastaPrograma);
