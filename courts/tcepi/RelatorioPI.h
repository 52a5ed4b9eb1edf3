#pragma once

#include "framework/data/Currency.h"
#include "framework/firebird/FbConnection.h"
#include "framework/reports/Relatorio.h"
#include "statements/pattern/ListaFichas.h"

#include <QDate>
#include <functional>

class ClientDataSet;
class TdmDemonstrativo;

// What the TCE-PI statements' reports and checks share: the amount
// columns (previous balance, period, total at 105, 135 and 165 mm), the
// mark column, the entity's signers and the period checks.
namespace RelatorioPI {

extern const QString moeda; // "#,0.00;-#,0.00"

Rotulo &rotulo(Banda &b, const QString &nome, QRectF ret, const QString &texto, bool negrito = false,
               Alinhamento alinhamento = Alinhamento::Esquerda);
Rotulo &rotulo(Regiao &r, const QString &nome, QRectF ret, const QString &texto, bool negrito = false,
               Alinhamento alinhamento = Alinhamento::Esquerda);
TextoBD &campo(Banda &b, const QString &nome, QRectF ret, Pipeline *p, const QString &c, bool negrito = false);
// A bold amount set by code, right-aligned at x (28 mm wide).
Variavel &variavel(Banda &b, const QString &nome, double x, double y, const Currency &v);
Variavel &variavel(Regiao &r, const QString &nome, double x, double y, const Currency &v);
// The sums of ANTERIOR, MES and ATUAL over the group's rows (the report's
// without a group), named nome + "Anterior", "Mes", "Total".
void somas(Banda &b, const QString &nome, double y, Pipeline *p, Grupo *grupo, bool negrito);
// The row's ANTERIOR, MES and ATUAL, named nome + the field.
void valoresLinha(Banda &b, const QString &nome, Pipeline *p);
// The row's mark ("*" or empty) at x, from the rule on the current row.
Variavel &marca(Banda &b, const QString &nome, double x, Pipeline *p, std::function<bool()> regra);
// The entity's three signers (PRE/PREN, CON/CONN, TES/TESN) as posts
// cargo<n> over names nome<n>, n from primeiro, under lines at y.
void assinaturasEntidade(Banda &b, Pipeline *cliente, int primeiro, double y);

// The period's start after its end: the message, the focus on the start
// edit, false.
bool periodoEmOrdem(const QDate &de, const QDate &ate, QObject *edtDe);
// Runs the query into the dataset with the parameters given (told to the
// statements' query observer first).
void abreConsulta(FbConnection &conexao, ClientDataSet &ds, const QString &sql, const FbParams &params);
// The keys as bound markers :<prefixo>1, :<prefixo>2... for an IN list
// (the values put into params); empty when there are none or more than
// maxLista (the engine's IN list stops at 1,500 values).
constexpr int maxLista = ListaFichas::maximo;
QString lista(const QList<qint64> &chaves, const QString &prefixo, FbParams &params);

} // namespace RelatorioPI
