#pragma once

#include "framework/connection/TraducaoErro.h"
#include "framework/firebird/DbValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TFDQuery;

// The rules every education statement shares: the rule era of the exercise
// year, the codes that mark education money, the expenditure stages and
// their SQL shapes, the reserve-commitment clause and the conversion of the
// period texts. The statements assemble their SQL from these pieces only.
// A period text that is not a date: a conversion error for the handler.
class ErroConversaoData : public ConversionError
{
public:
    explicit ErroConversaoData(const QString &mensagem) : ConversionError(mensagem) {}
};

namespace RegrasEducacao {

// The rule eras. Exact integer tests, no bounds: every year up to 2018 is
// the first era, every year from 2022 the last.
enum class Era { Ate2018, De2019a2020, Em2021, Apos2021 };
Era eraDoAno(int ano);

// The expenditure stages of the period windows.
enum class Estagio { Empenhada, Liquidada, Paga };
// "EMPENHADA", "LIQUIDADA", "PAGA".
QString textoEstagio(Estagio estagio);

// How the stage's tables are named in a query: the commitment table DESPES
// and the allocation table DESDIS either by name or by the aliases B and A.
enum class Apelidos { Nenhum, BeA };

// One stage's SQL shape: the amount, the date column and the FROM part
// (commitments joined to their allocation; liquidations and payment shares
// joined to the commitment first).
struct FormaEstagio
{
    QString valor;  // "DESPES.VADEM", "VIEWLIQ.VADEM", "R.VALOR"
    QString data;   // "DESPES.DATAE", "VIEWLIQ.DATAE", "R.DTLAN"
    QString tabelas; // FROM part, without "FROM"
};
// categoria: adds the left join of TABCATEC on the commitment's CATEC.
FormaEstagio formaEstagio(Estagio estagio, Apelidos apelidos, bool categoria = false);

// The names a query uses for DESPES and DESDIS ("DESPES"/"DESDIS" or "B"/"A").
QString despes(Apelidos apelidos);
QString desdis(Apelidos apelidos);

// The reserve-commitment clause from the module option PARAMEDU.RD, read
// once through the shared scratch query: empty when RD is exactly "T"
// (reserve commitments count); otherwise a condition to append to a WHERE
// part that leaves out the reserve commitments and every row whose PKEMPA
// points to one. A commitment whose kind (TPEM) is NULL is not a reserve
// commitment and stays.
QString leClausulaReserva(TFDQuery &qrAtualiza, Apelidos apelidos);
QString clausulaReserva(const DbValue &rd, Apelidos apelidos);

// "(COL LIKE 'a' OR COL LIKE 'b')" for a list of masks.
QString qualquerMascara(const QString &coluna, const QStringList &mascaras);

// The resource-source families (FONTE_STN masks).
// FUNDEB money of the nature-of-expense statement by era (up to 2021 with a
// trailing '%'; from 2022 '_.540', '_.541', '_.542' exactly).
QStringList fontesFundeb(Era era);
// Own resources of the mandatory share up to 2021: '_.111%' or '_.001%'
// with TIPO_MSC 'ED', as a condition on the given allocation table.
QString condicaoRecursosProprios2019(const QString &tabelaDesdis);
// The FUNDEB detail sources of the receipts (2019 to 2021).
QStringList fontesReceitaFundeb(Era era);

// The period text of a window ("DD/MM/YYYY") as a date. Throws
// ErroConversaoData with the platform's message ("'texto' is not a valid
// date") when it is not one.
QDate converteData(const QString &texto);

} // namespace RegrasEducacao
