/*
 * Holds the interfaces' out-of-line destructors and the helpers that treat a list of name=value
 * lines as an ordered map.
 */
#include "analytics/GA.Interfaces.h"

ICommand::~ICommand() = default;
IInvoker::~IInvoker() = default;
IGoogleAppInfo::~IGoogleAppInfo() = default;
IGoogleEvent::~IGoogleEvent() = default;
IGoogleException::~IGoogleException() = default;
IGoogleScreenView::~IGoogleScreenView() = default;
IGoogleAnalyticsFactory::~IGoogleAnalyticsFactory() = default;
IGoogleAnalytics::~IGoogleAnalytics() = default;

QString nomeDaLinha(const QString &linha)
{
    const qsizetype i = linha.indexOf(u'=');
    return i < 0 ? linha : linha.left(i);
}

// Later equals signs stay in the value: "a=b=c" gives "b=c".
QString valorDaLinha(const QString &linha)
{
    const qsizetype i = linha.indexOf(u'=');
    return i < 0 ? QString() : linha.mid(i + 1);
}

// Names match regardless of case. A replaced line keeps its position but takes the new spelling:
// setting EN to 2 over "en=1" leaves "EN=2".
void defineValor(QStringList &linhas, const QString &nome, const QString &valor)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (nomeDaLinha(linhas.at(i)).compare(nome, Qt::CaseInsensitive) == 0) {
            if (valor.isEmpty())
                linhas.removeAt(i);
            else
                linhas[i] = nome + u'=' + valor;
            return;
        }
    }
    if (!valor.isEmpty())
        linhas.append(nome + u'=' + valor);
}
