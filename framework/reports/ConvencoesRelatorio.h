#pragma once

#include "framework/reports/Relatorio.h"

#include <QDate>
#include <QString>
#include <vector>

class ClientDataSet;
class TdmAssRelatorio;

// The conventions every statement's report follows: signature blocks,
// logo, preview set-up, print highlight and the date lines.

// The four signature blocks: signer n's texts nome<n>, cpf<n>, cargo<n> and
// line linha<n> (each name followed by sufixo, e.g. "_apos") show exactly
// when the signer's ASSINA<n> reads "S"; otherwise all four hide. Opens the
// signers' dataset when it is closed; with no signers' row every block
// hides. Components the report lacks are skipped.
void mostraAssinaturas(Relatorio &relatorio, TdmAssRelatorio &assinaturas, const QString &sufixo = QString());

// Adds to the band the signature region (named nomeRegiao, at posicao)
// with the four blocks: for signer n a line linha<n> over the name nome<n>
// (NOME<n>), the CPF cpf<n> (CPF1, CPF2, CPF13, CPF4) and the post cargo<n>
// (CARGO<n>), read from the signers' pipeline; every name followed by
// sufixo. Three blocks side by side, the fourth centred under the second.
Regiao &adicionaAssinaturas(Banda &banda, const QString &nomeRegiao, QPointF posicao, Pipeline &ppDBPARAM,
                            const QString &sufixo = QString());

// The logo images named show exactly when the logo record's MOSTRA reads
// "S" (a closed or empty logo dataset hides them).
void mostraLogo(Relatorio &relatorio, const QStringList &imagens, const ClientDataSet &cdsLogo);

// Paper, orientation, the 6.35 mm margins and the preview window: maximised
// at 100 % zoom, or the engine's default window and zoom.
void configuraPreview(Relatorio &relatorio, Relatorio::Papel papel, bool paisagem,
                      ConfiguracaoPreview::Estado estado = ConfiguracaoPreview::Estado::Maximizado);

// The window colour a hidden highlight shape is painted with.
inline const QColor corJanela = QColor(Qt::white);

// With the print-highlight option off: every component among those that
// the window owns directly whose class is exactly TppShape (not a derived
// kind) is hidden and painted with the window colour. With it on nothing
// changes. A window whose report lives in its data module owns none of the
// report's components and passes only its own.
void EscondeDestaque(const std::vector<Componente *> &componentesDoDono, bool destaqueImpressao);

// The quarter-end line from the first character of a quarter list's text:
// "1" "31 de Março de ", "2" "30 de Junho de ", "3" "30 de Setembro de ",
// "4" "31 de Dezembro de ", followed by the exercise; anything else gives "".
QString ExtensoFimTrimestre(const QString &textoTrimestre, const QString &exercicio);

// The city-and-date line: city + ", " + the date in words
// ("Cidade, 31 de março de 2024").
QString LinhaCidadeData(const QString &cidade, const QDate &data);
