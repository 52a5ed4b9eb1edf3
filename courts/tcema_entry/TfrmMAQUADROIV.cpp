/*
 * Describes the three tabs of the ANEXO IV window as data and hands that definition to the base
 * window through its constructor. Each tab carries its title, heading, grid name, group code, five
 * column names and items, and itens() gives the items their letters. definicao() is static because
 * it runs as the argument of the base constructor, before this object's own part exists.
 */
#include "courts/tcema_entry/TfrmMAQUADROIV.h"

namespace {

// Pairs each text with the letter at the same position, so the order of the list decides the
// letters: the eleventh text of the first tab, "Encargos sociais", gets "l" because "k" is
// skipped. A text inserted in the middle shifts the letters of all that follow it. A list may hold
// at most 15 texts, the length of letras; the third tab uses all 15, from "a" to "p".
std::vector<std::pair<QString, QString>> itens(std::initializer_list<const char *> textos)
{
    // the item letters skip "k"
    static const char letras[] = "abcdefghijlmnop";
    std::vector<std::pair<QString, QString>> r;
    int i = 0;
    // The counter i moves once per text and is not checked against letras, so the limit of 15
    // rests on the lists below.
    for (const char *t : textos)
        r.emplace_back(QString(QLatin1Char(letras[i++])), QString::fromUtf8(t));
    return r;
}

} // namespace

DefinicaoQuadroMA TfrmMAQUADROIV::definicao()
{
    DefinicaoQuadroMA d;
    d.caption = QStringLiteral("ANEXO IV");
    d.arquivo = QStringLiteral("OBRELOMA2007QUADROIV.XML");
    d.anexoIV = true;
    d.abas = {
        {QStringLiteral("    Prof. Magist. Ed. Básica    "),
         QStringLiteral("Remuneração dos Proficionais do Magistério da Educação Básica"), QStringLiteral("DBGrid3"), QStringLiteral("01"),
         {QStringLiteral("ITEM"), QStringLiteral("ESPECIFICAÇÃO"), QStringLiteral("QTDE"), QStringLiteral("NO SEMESTRE"), QStringLiteral("NO ANO")},
         itens({"Docentes habilitados nível superior (art.62 da LDB)", "Docentes habilitados nível médio (art.62 da LDB)",
                "Docentes leigos (até 12/2007 - § 4º, art. 87 da LDB)", "Diretores de escola", "Administradores escolares",
                "Técnicos de planejamento escolar", "Inspetores de ensino", "Supervisores educacionais",
                "Orientadores educacionais", "Substitutos eventuais", "Encargos sociais (parcela do empregador)"})},
        {QStringLiteral("    Média Prof. Magist. Ed. Básica    "),
         QStringLiteral("Remuneração Média dos Profissionais do Magistério da Educação básica"), QStringLiteral("DBGrid1"),
         QStringLiteral("02"),
         {QStringLiteral("ITEM"), QStringLiteral("ESPECIFICAÇÃO"), QStringLiteral("QTDE"), QStringLiteral("VALOR"), QStringLiteral("VALORANO")},
         itens({"De nível superior", "De nível médio", "Leigos"})},
        {QStringLiteral("    Outras Despesas Manut. Desenv. Ed. Básica   "),
         QStringLiteral("Outras despesas com Manutenção e desenvolvimento da Educação básica"), QStringLiteral("DBGrid2"),
         QStringLiteral("03"),
         {QStringLiteral("ITEM"), QStringLiteral("NOME"), QStringLiteral("QTDE"), QStringLiteral("VALOR"), QStringLiteral("VALORANO")},
         itens({"Escolas construídas/concluídas", "Escolas ampliadas", "Escolas reformadas",
                "Unidades de equipamentos adquiridos (relacionar à parte)", "Profissionais do ensino fundamental capacitados",
                "Pessoal técnico/administrativo do ensino fundamental(pagos)", "Veículos de uso escolar adquiridos",
                "Veículos de uso escolar (mantidos e/ou alugados)", "Serviço de conservação e limpeza",
                "Serviço de segurança/ vigilância", "Despesas com energia, água e telefone",
                "Estudos ou pesquisas realizadas (relacionar à parte)", "Módulos de material didático/escolar/adquirido/distribuído",
                "Aquisição de material de consumo", "Outras (especificar)"})},
    };
    return d;
}

TfrmMAQUADROIV::TfrmMAQUADROIV(QWidget *parent) : JanelaQuadroMA(definicao(), parent)
{
    setObjectName(QStringLiteral("frmMAQUADROIV"));
}

QDialog *criaTfrmMAQUADROIV(QWidget *parent) { return new TfrmMAQUADROIV(parent); }
