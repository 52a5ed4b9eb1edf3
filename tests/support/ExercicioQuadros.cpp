/*
 * Rewrites the exercise's settings over one Tdm connection with bound values; neither UPDATE has a
 * WHERE clause, so every row changes.
 */
#include "tests/support/ExercicioQuadros.h"

#include "framework/connection/BaseDados.h"

void ajustaExercicioQuadros(int ano, const QString &est, const QString &rd)
{
    Tdm t;
    t.Conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = ?, EST = ?, ESTADO = ?"),
                      std::vector<DbValue>{QString::number(ano), est, est});
    t.Conexao.execute(QStringLiteral("UPDATE PARAMEDU SET RD = ?"), std::vector<DbValue>{rd});
}
