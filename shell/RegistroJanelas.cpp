/*
 * Maps window class names to factories, so that a statement can be opened knowing only the class
 * text of its dispatch row. The map is filled once by registraJanelasConstruidas and read through
 * fabricaJanela, whose result makes the dialog with cria. Texts and flags then go in through the
 * factory's own escreve, or through escritaPadrao where that is empty. All functions share one map
 * without a lock, so registering and looking up belong to the same thread.
 */
#include "shell/RegistroJanelas.h"

#include "statements/main_statement/TfrmEducacaoKORV.h"
#include "statements/decendial/TFRMQUADRO3.h"
#include "courts/tceam_summary/TfrmEducacaoAM.h"
#include "courts/tcema_entry/TfrmMAQUADROIV.h"
#include "courts/tcepi/TFrmFundebPI.h"
#include "courts/tcepi/TFrmPIAnexo1.h"
#include "courts/tcepi/TFrmPIAnexo2.h"
#include "courts/tcepi/TfrmEducacaoPI.h"
#include "courts/tcema_entry/TfrmMAQUADROV.h"
#include "courts/tcema_annexes/TFrmMaAnexo1.h"
#include "courts/tcema_annexes/TFrmMaAnexo2.h"
#include "courts/tcema_annexes/TFrmMaAnexo3.h"
#include "courts/tcema_annexes/TFrmMaAnexo7.h"
#include "tce_sp/quadros_receitas/JanelaQuadro1.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO2_D.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO4.h"
#include "tce_sp/quadros_receitas/TFRMQUADRO5.h"
#include "statements/transfer_listing/TFRMTRANS.h"
#include "statements/fundeb_expenditure/TFrmFUNDEFperiodo.h"
#include "statements/nature_of_expense/TFrmTriEducaPeriodo.h"
#include "statements/revenue_tied/TFrmEducacaoPeriodo.h"
#include "tce_sp/older_education/TFrmEducacao.h"
#include "tce_sp/older_education/TFrmEducacao256.h"
#include "tce_sp/older_education/TFrmEducacao_PI.h"
#include "tce_sp/quadros/TFRMQUADRO2.h"
#include "tce_sp/quadros/TFRMQUADRO2_B.h"
#include "tce_sp/quadros/TFRMQUADRO2_C.h"
#include "tce_sp/quadros/TFRMQUADRO2_CPE.h"
#include "tce_sp/quadros/TFRMQUADRO8.h"

#include <QDialog>
#include <QHash>

namespace {

QHash<QString, FabricaJanela> &registro()
{
    // A local static is built on the first call, so a registration made during static
    // initialisation would still find the map ready.
    static QHash<QString, FabricaJanela> r;
    return r;
}

} // namespace

void registraJanela(const QString &classe, FabricaJanela fabrica)
{
    // insert replaces the factory of a class already present: the later registration wins and a
    // class has one entry.
    registro().insert(classe, std::move(fabrica));
}

void removeJanela(const QString &classe)
{
    registro().remove(classe);
}

const FabricaJanela *fabricaJanela(const QString &classe)
{
    // The lookup is exact, letter case included. Null covers both an unknown class and an entry
    // whose cria is empty, so a non-null result can be used to create the window at once. The
    // pointer leads into the map: use it before the next registraJanela or removeJanela, which may
    // move or free the entry.
    const auto it = registro().constFind(classe);
    return it == registro().constEnd() || !it->cria ? nullptr : &*it;
}

void escritaPadrao(QDialog &janela, const QString &alvo, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Bool) {
        // setProperty creates a dynamic property when the window declares none of that name, so a
        // misspelt flag name is stored without any error.
        janela.setProperty(alvo.toLatin1().constData(), valor);
        return;
    }
    // The search goes through children at every depth. The first one whose name matches takes the
    // value, and with no match the window stays unchanged.
    const QList<QObject *> filhos = janela.findChildren<QObject *>();
    for (QObject *filho : filhos) {
        if (filho->objectName().compare(alvo, Qt::CaseInsensitive) == 0) {
            filho->setProperty("text", valor);
            return;
        }
    }
}

namespace {

// A window created by its statement's factory, named as the main window
// looks it up.
FabricaJanela fabrica(QDialog *(*cria)(QWidget *), const char *componente)
{
    // The lambda keeps only the address of componente, so the text must outlive the factory, as
    // the string literals passed below do. The dialog gets no parent that would delete it. The
    // empty second member selects escritaPadrao.
    return {[cria, componente] {
                QDialog *janela = cria(nullptr);
                janela->setObjectName(QString::fromLatin1(componente));
                return janela;
            },
            {}};
}

} // namespace

void registraJanelasConstruidas()
{
    // Each statement window adds its line here when it is built.
    registraJanela(QStringLiteral("TFrmTriEducaPeriodo"), fabrica(&criaTFrmTriEducaPeriodo, "FrmTriEducaPeriodo"));
    registraJanela(QStringLiteral("TFrmFUNDEFperiodo"), fabrica(&criaTFrmFUNDEFperiodo, "FrmFUNDEFperiodo"));
    registraJanela(QStringLiteral("TFRMTRANS"), fabrica(&criaTFRMTRANS, "FRMTRANS"));
    // The component name cannot be derived by dropping the T from the class: TFrmEducacaoPeriodo
    // goes with FrmeducacaoPeriodo, in another letter case. Keep the spelling that the dispatch
    // row uses.
    registraJanela(QStringLiteral("TFrmEducacaoPeriodo"), fabrica(&criaTFrmEducacaoPeriodo, "FrmeducacaoPeriodo"));
    registraJanela(QStringLiteral("TFRMQUADRO3"), fabrica(&criaTFRMQUADRO3, "FRMQUADRO3"));
    // The main statement: the titles and RESUMO_PI go into its data module.
    FabricaJanela principal = fabrica(&criaTfrmEducacaoKORV, "frmEducacaoKORV");
    // Replaces the empty escreve left by fabrica, so escritaPadrao is not used for this window. If
    // the dialog is of another type, the cast gives null and the value is dropped.
    principal.escreve = [](QDialog &janela, const QString &alvo, const QVariant &valor) {
        if (auto *j = qobject_cast<TfrmEducacaoKORV *>(&janela))
            j->escreve(alvo, valor);
    };
    registraJanela(QStringLiteral("TfrmEducacaoKORV"), std::move(principal));
    registraJanela(QStringLiteral("TfrmEducacaoAM"), fabrica(&criaTfrmEducacaoAM, "frmEducacaoAM"));
    registraJanela(QStringLiteral("TFrmPIAnexo1"), fabrica(&criaTFrmPIAnexo1, "FrmPIAnexo1"));
    registraJanela(QStringLiteral("TFrmPIAnexo2"), fabrica(&criaTFrmPIAnexo2, "FrmPIAnexo2"));
    registraJanela(QStringLiteral("TFrmFundebPI"), fabrica(&criaTFrmFundebPI, "FrmFundebPI"));
    // The TCE-PI Art. 212 statement: the titles and RESUMO_PI go into the window.
    FabricaJanela educacaoPI = fabrica(&criaTfrmEducacaoPI, "frmEducacaoPI");
    educacaoPI.escreve = [](QDialog &janela, const QString &alvo, const QVariant &valor) {
        if (auto *j = qobject_cast<TfrmEducacaoPI *>(&janela))
            j->escreve(alvo, valor);
    };
    // escreve has to be set before this call: the map holds its own factory, and a later change to
    // educacaoPI would not reach it.
    registraJanela(QStringLiteral("TfrmEducacaoPI"), std::move(educacaoPI));
    registraJanela(QStringLiteral("TFrmEducacao"), fabrica(&criaTFrmEducacao, "Frmeducacao"));
    registraJanela(QStringLiteral("TFrmEducacao256"), fabrica(&criaTFrmEducacao256, "Frmeducacao256"));
    registraJanela(QStringLiteral("TFrmEducacao_PI"), fabrica(&criaTFrmEducacao_PI, "Frmeducacao_PI"));
    registraJanela(QStringLiteral("TFRMQUADRO1"), fabrica(&criaTFRMQUADRO1, "Frmquadro1"));
    registraJanela(QStringLiteral("TFRMQUADRO1_B"), fabrica(&criaTFRMQUADRO1_B, "FRMQUADRO1_B"));
    registraJanela(QStringLiteral("TFRMQUADRO2_D"), fabrica(&criaTFRMQUADRO2_D, "FRMQUADRO2_D"));
    registraJanela(QStringLiteral("TFRMQUADRO4"), fabrica(&criaTFRMQUADRO4, "FRMQUADRO4"));
    registraJanela(QStringLiteral("TFRMQUADRO5"), fabrica(&criaTFRMQUADRO5, "FRMQUADRO5"));
    registraJanela(QStringLiteral("TfrmMAQUADROIV"), fabrica(&criaTfrmMAQUADROIV, "frmMAQUADROIV"));
    registraJanela(QStringLiteral("TfrmMAQUADROV"), fabrica(&criaTfrmMAQUADROV, "frmMAQUADROV"));
    registraJanela(QStringLiteral("TFrmMaAnexo1"), fabrica(&criaTFrmMaAnexo1, "FrmMaAnexo1"));
    registraJanela(QStringLiteral("TFrmMaAnexo2"), fabrica(&criaTFrmMaAnexo2, "FrmMaAnexo2"));
    registraJanela(QStringLiteral("TFrmMaAnexo3"), fabrica(&criaTFrmMaAnexo3, "FrmMaAnexo3"));
    registraJanela(QStringLiteral("TFrmMaAnexo7"), fabrica(&criaTFrmMaAnexo7, "FrmMaAnexo7"));
    registraJanela(QStringLiteral("TFRMQUADRO2"), fabrica(&criaTFRMQUADRO2, "Frmquadro2"));
    registraJanela(QStringLiteral("TFRMQUADRO2_B"), fabrica(&criaTFRMQUADRO2_B, "FRMQUADRO2_B"));
    registraJanela(QStringLiteral("TFRMQUADRO2_C"), fabrica(&criaTFRMQUADRO2_C, "FRMQUADRO2_C"));
    registraJanela(QStringLiteral("TFRMQUADRO2_CPE"), fabrica(&criaTFRMQUADRO2_CPE, "FRMQUADRO2_CPE"));
    registraJanela(QStringLiteral("TFRMQUADRO8"), fabrica(&criaTFRMQUADRO8, "FRMQUADRO8"));
}
