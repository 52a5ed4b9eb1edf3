/*
 * Gives the rest of the program small helpers: reads of settings tables that decide which layout
 * or budget rule applies, text and date checks, decimal rounding, and the choice of what a help
 * request shows. LayoutApos2018 builds on ExercicioCadcli, so the exceptions of the latter reach
 * its callers too. Nothing read from the database is cached, so a change in the tables shows at
 * the next call. ExecucaoPorElemento is the one routine here that may also write.
 */
#include "framework/connection/Funcoes.h"

#include "framework/firebird/FbConnection.h"
#include "framework/firebird/FbStatement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

QString VersaoExe()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(OBRELO_VERSAO_MAJOR)
        .arg(OBRELO_VERSAO_MINOR)
        .arg(OBRELO_VERSAO_PATCH)
        .arg(OBRELO_VERSAO_TWEAK);
}

int ExercicioCadcli(FbConnection &conexao)
{
    const FbResult r = conexao.select(QStringLiteral("SELECT MEXER FROM CADCLI"));
    if (r.rows.empty())
        throw std::runtime_error("A tabela CADCLI não tem registro");
    const QString mexer = r.value(0, QStringLiteral("MEXER")).toString();
    bool ok = false;
    const int ano = mexer.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(mexer).toStdString());
    return ano;
}

bool LayoutApos2018(FbConnection &conexao)
{
    const int ano = ExercicioCadcli(conexao);
    if (ano < 2018)
        return false;
    // ExercicioCadcli has already thrown if CADCLI is empty, so row 0 is read without another
    // check. For "TO", 2018 gives false and 2019 gives true.
    const FbResult r = conexao.select(QStringLiteral("SELECT ESTADO FROM CADCLI"));
    if (r.value(0, QStringLiteral("ESTADO")).toString() == u"TO")
        return ano != 2018;
    return true;
}

bool ExecucaoPorElemento(FbConnection &conexao)
{
    const FbResult param = conexao.select(QStringLiteral("SELECT EXECUCAO FROM PARAMORC"));
    if (!param.rows.empty())
        return param.value(0, QStringLiteral("EXECUCAO")).toString() != u"M";
    // COUNT skips null elements, and a row whose EXTRA is null fails the NOT test as well, so
    // neither counts. An aggregate without GROUP BY yields one row even for an empty table.
    const FbResult n =
        conexao.select(QStringLiteral("SELECT COUNT(ELEMENTO) AS ELEMENTO FROM DESDIS WHERE NOT EXTRA='S'"));
    const QString execucao = n.value(0, QStringLiteral("ELEMENTO")).toInt() != 0 ? QStringLiteral("E")
                                                                                  : QStringLiteral("M");
    // Once this row is stored, later calls return from the branch above and no longer look at
    // DESDIS.
    conexao.execute(QStringLiteral("INSERT INTO PARAMORC (EXECUCAO, DIA) VALUES (?, ?)"),
                    std::vector<DbValue>{execucao, QStringLiteral("30")});
    return execucao != u"M";
}

QString VirgulaParaPonto(const QString &texto)
{
    return QString(texto).replace(u',', u'.');
}

QString SoNumeros(const QString &texto)
{
    QString r;
    // The explicit range keeps ASCII digits only, while QChar::isDigit would also accept digits of
    // other scripts. "12.345-6" gives "123456".
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

double Arredonda(double valor, int casas)
{
    // Infinities and NaN must leave here, because their printed form has no exponent for the
    // parsing below to find.
    if (!std::isfinite(valor) || valor == 0.0)
        return std::isfinite(valor) ? 0.0 : valor;
    // A negative casas counts as 0, so there is no rounding to tens or hundreds.
    casas = std::clamp(casas, 0, 18);
    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde+XX"
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.17e", std::fabs(valor));
    const char *e = std::strchr(texto, 'e');
    const int expoente = std::atoi(e + 1);
    char digitos[19];
    digitos[0] = texto[0];
    // Skips the decimal point at texto[1], so digitos holds the 18 digits without a gap.
    std::memcpy(digitos + 1, texto + 2, 17);
    digitos[18] = '\0';
    // digits kept: those before the point and `casas` after it
    const int mantidos = expoente + 1 + casas;
    double r;
    // Every printed digit is kept, so there is none left to round on. Below this limit n has at
    // most 17 digits plus a carry and fits a long long.
    if (mantidos >= 18) {
        r = std::strtod(texto, nullptr);
    } else if (mantidos < 0) {
        r = 0.0;
    } else {
        long long n = 0;
        for (int i = 0; i < mantidos; ++i)
            n = n * 10 + (digitos[i] - '0');
        // For 2.675 with 2 decimals, mantidos is 3, n is 267 and the next digit is 4, so n stays
        // and "267e-2" is read back as 2.67.
        if (digitos[mantidos] >= '5')
            ++n;
        char lido[48];
        std::snprintf(lido, sizeof lido, "%llde-%d", n, casas);
        r = std::strtod(lido, nullptr);
    }
    // Without this, a negative value that rounds to nothing, such as -0.004 with 2 decimals, would
    // come back as -0.
    if (r == 0.0)
        return 0.0;
    return valor < 0 ? -r : r;
}

int UltimoDiaMes(int mes, int ano)
{
    // Out-of-range arguments only make an invalid QDate, so building it before the check does no
    // harm. Year 0 does not exist in QDate and throws too.
    const QDate primeiro(ano, mes, 1);
    if (mes < 1 || mes > 12 || !primeiro.isValid())
        throw std::invalid_argument(QStringLiteral("Mês inválido: %1/%2").arg(mes).arg(ano).toStdString());
    return primeiro.daysInMonth();
}

bool DataVazia(const QString &texto)
{
    // "/  /" is what remains of the blank date mask once the text is trimmed.
    static const QStringList vazias = {
        QString(),           QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
        QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"), QStringLiteral("30121899"),
        QStringLiteral("12301899"),   QStringLiteral("/  /"),
    };
    return vazias.contains(texto.trimmed());
}

// Both values are evaluated by the caller before condicao is tested, unlike with the ?: operator.
QVariant SeVariant(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

QString tituloMensagem(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso: return QStringLiteral("Aviso");
    case TipoMensagem::Erro: return QStringLiteral("Erro");
    case TipoMensagem::Informacao: return QStringLiteral("Informação");
    case TipoMensagem::Confirmacao: return QStringLiteral("Confirmação");
    case TipoMensagem::Personalizada: break;
    }
    return QCoreApplication::applicationName();
}

Ajuda resolveAjuda(int exercicio, const QString &topico, const QString &pastaPrograma)
{
    Ajuda a;
    if (exercicio >= 2019)
        return a;
    const QString pasta = QDir(pastaPrograma).filePath(QStringLiteral("KORV_HELP_OBRELO"));
    QString pagina = topico;
    if (pagina.startsWith(u"::"))
        pagina.remove(0, 2);
    // cleanPath resolves ".." and doubled slashes in the text, which the prefix test below depends
    // on. The "/" in that test keeps a sibling folder whose name merely starts the same from
    // matching.
    const QString arquivo = QDir::cleanPath(pasta + u'/' + pagina);
    // a topic never leads out of the help folder
    const bool dentro = arquivo.startsWith(QDir::cleanPath(pasta) + u'/');
    if (dentro && QFileInfo(arquivo).isFile()) {
        a.acao = Ajuda::Acao::AbrirTopico;
        a.arquivo = arquivo;
        return a;
    }
    a.acao = Ajuda::Acao::ArquivoAusente;
    a.titulo = QStringLiteral("Arquivo de Ajuda");
    a.texto = QStringLiteral("O Arquivo de Ajuda Módulo Obrelo (KORV_HELP_OBRELO.chm), \r\n"
                             "Não foi Encontrado, uma Atualização do Item \"Arquivo de Ajuda Módulo Obrelo\".");
    return a;
}
