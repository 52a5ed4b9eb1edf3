#pragma once

#include "framework/firebird/FbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The decendial statement of the exercises up to 2018: four revenue rows
// per decêndio of every month of the year, each with the revenue
// collected, the transfer its share obliges and the deposits of its
// transfer band in the decêndio's deposit window. The rows, the windows,
// the bands and the SQL; plain functions, no connection opened here.
namespace QuadroAte2018 {

// One of the four rows: ORDEM, the label before the share, the codes of
// its share and of its revenue (RECDIS.CODRE masks), in the chart from 2018
// (plano2018) or the older one.
struct Linha
{
    int ordem;
    QString rotulo;
    QStringList codigosParte;
    QStringList codigosReceita;
};
const Linha &linha(int n, bool plano2018); // n 1 to 4

// The label as printed: the row's text + the share × 100 ("#,0.00") + "%)".
QString rotulo(int n, double parte);

// The transfer band of the deposits of row n (TRANSFERENCIA.PERCE): 1 above
// 20 and below 100, 2 above 10 and below 20, 3 above 0 up to 10; row 4 has
// none. A PERCE of exactly 20, or of 100 or more, is in no band.
QString faixa(int n);
bool naFaixa(int n, double perce);
// The band of a percentage (1 to 3), none when it falls in none.
std::optional<int> faixaDe(double perce);

// The windows of the decêndio that ends on day dia (10, 20, 30) of month
// mes of ano: the revenue from the 1st, 11th or 21st to the 10th, 20th or
// the last day; the deposits after the 10th (January: after the 1st) up to
// the 20th, after the 20th up to the last day, after the last day up to the
// 10th of the next month (December: none, deposito empty).
struct Janela
{
    QDate receitaIni, receitaFim;
    QDate depositoIni, depositoFim; // depositoIni after depositoFim: empty
};
Janela janela(int ano, int mes, int dia);
// The decêndio (month, day 10/20/30) whose deposit window holds the date,
// for the year ano; none when no window does.
std::optional<std::pair<int, int>> decendioDoDeposito(int ano, const QDate &data);

// The share of row n read from its allocations, bound :DE and :ATE (the year).
QString sqlParte(int n, bool plano2018);
// The four rows of one decêndio in one query (the statement's per-decêndio
// shape), bound :RI/:RF (revenue window) and :DI/:DF (deposit window);
// columns ORDEM, ARRECADADO (exact), DEPOSITADO.
QString sqlDecendio(bool plano2018);
// The whole year in one reading each: the revenue of the education
// allocations by code and date (bound :DE, :ATE) and the deposits by date
// and transfer percentage (bound :DE, :ATE).
QString sqlReceitaAno();
QString sqlDepositosAno(bool plano2018);

} // namespace QuadroAte2018
