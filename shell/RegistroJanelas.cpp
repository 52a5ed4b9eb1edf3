#include "shell/RegistroJanelas.h"

#include <QDialog>
#include <QHash>

namespace {

QHash<QString, FabricaJanela> &registro()
{
    static QHash<QString, FabricaJanela> r;
    return r;
}

} // namespace

void registraJanela(const QString &classe, FabricaJanela fabrica)
{
    registro().insert(classe, std::move(fabrica));
}

void removeJanela(const QString &classe)
{
    registro().remove(classe);
}

const FabricaJanela *fabricaJanela(const QString &classe)
{
    const auto it = registro().constFind(classe);
    return it == registro().constEnd() || !it->cria ? nullptr : &*it;
}

void escritaPadrao(QDialog &janela, const QString &alvo, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Bool) {
        janela.setProperty(alvo.toLatin1().constData(), valor);
        return;
    }
    const QList<QObject *> filhos = janela.findChildren<QObject *>();
    for (QObject *filho : filhos) {
        if (filho->objectName().compare(alvo, Qt::CaseInsensitive) == 0) {
            filho->setProperty("text", valor);
            return;
        }
    }
}

void registraJanelasConstruidas()
{
    // Each statement window adds its line here when it is built, e.g.
    //   registraJanela(QStringLiteral("TFrmTriEducaPeriodo"), {[] { return new TFrmTriEducaPeriodo(); }, {}});
}
