/*
 * Builds the one-tab definition of the ANEXO V window and passes it to the base window, which is
 * given everything it needs at construction. The items come from two parallel arrays, letters and
 * names, joined by index in definicao(). That method is static, as it is called before the object
 * itself is constructed.
 */
#include "courts/tcema_entry/TfrmMAQUADROV.h"

DefinicaoQuadroMA TfrmMAQUADROV::definicao()
{
    // the item letters skip "k"
    static const char letras[] = "abcdefghijlmnop";
    // The position of a name fixes its letter: index 10, "Ensino médio integrado à educação
    // profissional", gets "l".
    static const char *const nomes[] = {"Creches",
                                        "Pré-escola",
                                        "Séries iniciais do ensino fundamental urbano",
                                        "Séries iniciais do ensino fundamental rural",
                                        "Séries finais do ensino fundamental urbano",
                                        "Séries do ensino fundamental rural",
                                        "Ensino fundamental em tempo integral",
                                        "Ensino médio urbano",
                                        "Ensino médio rural",
                                        "Ensino médio em tempo integral",
                                        "Ensino médio integrado à educação profissional",
                                        "Educação especial",
                                        "Educação indígina e quilombola",
                                        "Educ. de jovens e adultos com avaliação no processo",
                                        "Educ.de jovens e adultos integrados à educação profissional de nível Médio"};
    DefinicaoQuadroMA::Aba aba{QString(), QStringLiteral("Remuneração dos Proficionais do Magistério da Educação Básica"),
                               QStringLiteral("DBGrid1"), QStringLiteral("01"),
                               {QStringLiteral("ITEM"), QStringLiteral("NOME"), QStringLiteral("QTDE"), QStringLiteral("VALOR"),
                                QStringLiteral("VALORANO")},
                               {}};
    // The bound is written by hand and must follow both arrays: 15 letters, "a" to "p" without
    // "k", and 15 names. A new name needs a new letter and a higher bound.
    for (int i = 0; i < 15; ++i)
        aba.itens.emplace_back(QString(QLatin1Char(letras[i])), QString::fromUtf8(nomes[i]));
    DefinicaoQuadroMA d;
    d.caption = QStringLiteral("ANEXO V");
    d.arquivo = QStringLiteral("OBRELOMA2007QUADROV.XML");
    d.anexoIV = false;
    // The tab goes in by copy, so its items must be complete before this line.
    d.abas = {aba};
    return d;
}

TfrmMAQUADROV::TfrmMAQUADROV(QWidget *parent) : JanelaQuadroMA(definicao(), parent)
{
    setObjectName(QStringLiteral("frmMAQUADROV"));
}

QDialog *criaTfrmMAQUADROV(QWidget *parent) { return new TfrmMAQUADROV(parent); }
