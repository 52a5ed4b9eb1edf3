/*
 * Builds the fixed tables behind the shell's menus: the main menu, the pop-up menus, the court
 * buttons and the dispatch rows. A button either names a pop-up menu or carries an action id of
 * its own; a menu entry carries an action id, and linhaDespacho turns such an id into the row with
 * the form's names and the values to write. The tables are joined only by these strings, so an id
 * or menu name changed in one table has to be changed in the others too. Each table is a
 * function-local static, filled on the first call and handed out by const reference.
 */
#include "shell/MenuPrincipal.h"

namespace {

using namespace textosDespacho;

// No length is passed, so fromUtf16 reads up to the terminating zero; the argument has to be a
// terminated string such as a u"" literal.
QString s(const char16_t *t) { return QString::fromUtf16(t); }

// Makes a leaf entry. ItemMenu is filled by position, here and in the two helpers below, so a
// change in the order of its members has to be followed in all three.
ItemMenu item(const char16_t *caption, const QString &acao, bool visivel = true, const char16_t *hint = u"")
{
    return ItemMenu{s(caption), acao, s(hint), visivel, {}, {}};
}

// A separator is known by its caption "-" and has no action; quadrosMenuPrincipal compares against
// this same caption to leave separators out.
ItemMenu separador() { return ItemMenu{QStringLiteral("-"), {}, {}, true, {}, {}}; }

// A submenu has children and no action. The visivel given here belongs to the submenu entry alone;
// the children keep their own flags, as under "old" in MENU1, where hidden submenus hold entries
// marked visible.
ItemMenu submenu(const char16_t *caption, QList<ItemMenu> itens, bool visivel = true)
{
    return ItemMenu{s(caption), {}, {}, visivel, {}, std::move(itens)};
}

// Takes the entry by value and returns it with nome filled in, so it can be wrapped around item()
// inside an initializer list.
ItemMenu nomeado(ItemMenu i, const char16_t *nome)
{
    i.nome = s(nome);
    return i;
}

// Captions kept as constants because they are long or used in several menus. An "&" in a caption
// marks the following letter as the keyboard mnemonic in Qt menus.
const char16_t *const anexoI_MA = u"ANEXO I -  Demonstrativo da Receita";
const char16_t *const anexoII_MA = u"ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE";
const char16_t *const anexoIII_MA =
    u"ANEXO III - Fundo de Manut. Des. da Educação Básica e de Valorização Prof. Magistério-FUNDEB";
const char16_t *const anexoIV_MA = u"ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre";
const char16_t *const anexoV_MA = u"ANEXO V - Outras Informações do Semestre";
const char16_t *const anexoVI_MA = u"ANEXO VI - Dados Complementares";
// Despite the suffix, this caption also stands in the TCE-MT menu and in MENU4, so a change to it
// shows there as well.
const char16_t *const anexoII_PI = u"ANEXO II - Demonstrativo Trimestral / Manut. e Desenv. do Ensino";
// One caption for several actions: E5 under TCE-MT and M4 under TCE-PI and TCE-RN in the main
// menu, M3 in MENU4, M4 in MENU5 and MENU6, I4 in the PCASP submenu. The action id, not the text,
// decides what is opened.
const char16_t *const art212 = u"&Demonstrativo Artigo 212 Constituição Federal";
// Used with P5 in the TCE-SP list and with P10 for TCE-PE.
const char16_t *const quadro2C = u"Quadro 02 - C - Despesas com Recursos do FUNDEB";
const char16_t *const limpar = u"&Limpar Planilha e arquivos Temporários";

// Returns a new list on each call, so MENU3 can append its own separator and ANEXO VII without the
// main menu's TCE-MA gaining them.
QList<ItemMenu> anexosMA()
{
    return {item(anexoI_MA, QStringLiteral("A1")),  item(anexoII_MA, QStringLiteral("A2")),
            item(anexoIII_MA, QStringLiteral("A3")), item(anexoIV_MA, QStringLiteral("A4")),
            item(anexoV_MA, QStringLiteral("A5")),  item(anexoVI_MA, QStringLiteral("A6"))};
}

// The TCE-SP pop-up MENU2.
QList<ItemMenu> quadrosTCESP()
{
    // The first two entries must stay the clearing entry and its separator, since
    // quadrosMenuPrincipal copies them by position; an entry put before them would shift that cut.
    return {item(limpar, QStringLiteral("W3")), separador(),
            item(u"Quadro 01 - A - Receitas de Manutenção de Desenvolvimento do Ensino e FUNDEB", QStringLiteral("P1")),
            item(u"Quadro 01 - B - Recursos Adicionais", QStringLiteral("P2")), separador(),
            item(u"Quadro 02 - A - Despesas 12.122 / 12.361", QStringLiteral("P3")),
            item(u"Quadro 02 - B - Despesas 12.365 / 12.366 / 12.367", QStringLiteral("P4")),
            item(quadro2C, QStringLiteral("P5")),
            item(u"Quadro 02 - D - Despesas com Recursos Adicionais", QStringLiteral("P6")), separador(),
            item(u"Quadro 03 - Repasses Financeiros", QStringLiteral("S6")),
            item(u"Quadro 04 - Saldos Financeiros das Contas", QStringLiteral("P7")),
            item(u"Quadro 05 - Relação de Contas Bancárias", QStringLiteral("P8")),
            item(u"Quadro 06 - Análise Financeira das Contas [ ! ]", QStringLiteral("W1")),
            item(u"Quadro 07 - Resumo Consolidado [ ! ]", QStringLiteral("W2")),
            item(u"Quadro 08 - Fundeb / Fundef Desp. Saldo Anterior", QStringLiteral("P9"))};
}

// The main menu's "TCE-SP": the clearing entry and a separator, then the
// Quadro entries of MENU2 in its order, without its other separators and
// without Quadro 03.
QList<ItemMenu> quadrosMenuPrincipal()
{
    // Derived from the pop-up list so that a caption or action changed there changes in both
    // menus. Of the 16 entries, 2 are copied as they are, and of the other 14 two separators and
    // S6 drop out, which leaves 13.
    const QList<ItemMenu> todos = quadrosTCESP();
    QList<ItemMenu> r = todos.mid(0, 2);
    // Quadro 03 is recognised by its action S6, not by its caption, so giving it another id would
    // let it back into this menu.
    for (const ItemMenu &i : todos.mid(2))
        if (i.caption != QStringLiteral("-") && i.acao != QStringLiteral("S6"))
            r << i;
    return r;
}

} // namespace

// The list is built once and lives until the program ends, so references and pointers into it stay
// valid. Callers cannot change it; a state that varies at run time has to be kept elsewhere.
const QList<Menu> &menuPrincipal()
{
    // MenuTCESP is the one menu here whose flag is false, matching the TCE-SP button in
    // botoesTribunal. MenuKORV repeats entries of MENU1 but with its own flags: M2, S3 and S5 are
    // visible here and hidden there, so the two lists are edited separately.
    static const QList<Menu> menus{
        {QStringLiteral("MenuKORV"), QStringLiteral("Modelos KORV     "), true,
         {item(u"Natureza da Despesa", QStringLiteral("S1")), item(u"Valorização do Magistério", QStringLiteral("S2")),
          item(u"Artigo 212 Const. Federal", QStringLiteral("M1")),
          item(u"Artigo 256 Const. Estadual", QStringLiteral("M2")),
          item(u"Receitas Vinculadas", QStringLiteral("S3")), item(u"Repasses Decendiais", QStringLiteral("S4")),
          item(u"Listagem das Transferências Vinc.", QStringLiteral("S5"))}},
        {QStringLiteral("MenuTCESP"), QStringLiteral("TCE-SP     "), false, quadrosMenuPrincipal()},
        {QStringLiteral("MenuTCEMA"), QStringLiteral("&TCE-MA     "), true, anexosMA()},
        {QStringLiteral("MenuTCEMT"), QStringLiteral("TCE-MT     "), true,
         {item(u"ANEXO I - Demonstrativo Financeiro Mensal / FUNDEF", QStringLiteral("I1")),
          item(anexoII_PI, QStringLiteral("I2")), item(art212, QStringLiteral("E5"))}},
        {QStringLiteral("MenuTCEPI"), QStringLiteral("TCE-PI     "), true,
         {item(u"ANEXO I - Demonstrativo Financeiro Mensal / FUNDEF", QStringLiteral("I1")),
          item(anexoII_PI, QStringLiteral("I2")), item(art212, QStringLiteral("M4"))}},
        {QStringLiteral("MenuTCERN"), QStringLiteral("TCE-RN     "), true, {item(art212, QStringLiteral("M4"))}},
        {QStringLiteral("MenuTCEPE"), QStringLiteral("TCE-PE"), true, {item(quadro2C, QStringLiteral("P10"))}},
        {QStringLiteral("MenuTCEAM"), QStringLiteral("TCE-AM"), true,
         {item(u"Demonstrativo da Educação (Recursos Próprios)", QStringLiteral("X1"))}},
        {QStringLiteral("MenuParametros"), QStringLiteral("Parametros     "), true,
         {item(u"Empenhos de Reserva", acoes::paramedu), separador(),
          nomeado(item(u"Destaque na impressão(Habilitado)", acoes::destaque), u"Destaquenaimpresso1"), separador(),
          item(u"Assinatura nos Relatórios", acoes::assinatura)}},
        {QStringLiteral("MenuItem9"), QStringLiteral("&Sair      "), true, {}},
        {QStringLiteral("MenuAjuda"), QStringLiteral("?"), true,
         {nomeado(item(u"Sobre...", acoes::sobre), u"Sobre1"),
          nomeado(item(u"Instruções dos quadros...", acoes::instrucoes), u"Instruesdosquadros1")}},
    };
    return menus;
}

// The names MENU1 to MENU7 are the keys that botoesTribunal refers to; these menus have no caption
// because they are opened from a button.
const QList<Menu> &menusSuspensos()
{
    // E1 to E4 are offered only under the hidden "old" submenu of MENU1, yet they keep their
    // dispatch rows.
    static const QList<Menu> menus{
        {QStringLiteral("MENU1"), {}, true,
         {item(u"Natureza da Despesa", QStringLiteral("S1")), item(u"Valorização do Magistério", QStringLiteral("S2")),
          item(u"Artigo 212 Const. Federal", QStringLiteral("M1")),
          item(u"Artigo 256 Const. Estadual", QStringLiteral("M2"), false),
          item(u"Receitas Vinculadas", QStringLiteral("S3"), false),
          item(u"Repasses Decendiais", QStringLiteral("S4"), true,
               u"Demonstrativo de quanto deve ser repassado para as contas da educação no decendio."),
          item(u"Listagem das Transferências Vinc.", QStringLiteral("S5"), false,
               u"Lista as transferências feitas para as contas da educação para conferir com o repasse"),
          submenu(u"old",
                  {submenu(u"Artigo 212 Const. Federal",
                           {item(u"Trimestral", QStringLiteral("E1")), item(u"Periodo", QStringLiteral("E3"))}, false),
                   submenu(u"Artigo 256 Const. Estadual",
                           {item(u"Trimestral", QStringLiteral("E2")), item(u"Periodo", QStringLiteral("E4"))}, false)},
                  false)}},
        {QStringLiteral("MENU2"), {}, true, quadrosTCESP()},
        {QStringLiteral("MENU3"), {}, true,
         anexosMA() + QList<ItemMenu>{separador(),
                                      item(u"ANEXO VII - Demonstrativo Aplicação do Ensino - Art. 212 - CF",
                                           QStringLiteral("A7"))}},
        {QStringLiteral("MENU4"), {}, true,
         {item(u"ANEXO I - Demonstrativo Financeiro Mensal / FUNDEB", QStringLiteral("I1")),
          item(anexoII_PI, QStringLiteral("I2")), item(art212, QStringLiteral("M3"))}},
        {QStringLiteral("MENU5"), {}, true,
         {item(u"ANEXO I - Demonstrativo Financeiro Mensal / FUNDEB", QStringLiteral("I1")),
          item(anexoII_PI, QStringLiteral("I2")), item(art212, QStringLiteral("M4")), separador(),
          submenu(u"Anexos PCASP (a partir de 2014)",
                  {item(u"Valorização do Magistério", QStringLiteral("I3")), separador(),
                   item(art212, QStringLiteral("I4"))})}},
        {QStringLiteral("MENU6"), {}, true, {item(art212, QStringLiteral("M4"))}},
        {QStringLiteral("MENU7"), {}, true, {item(quadro2C, QStringLiteral("P10"))}},
    };
    return menus;
}

// Each row fills exactly one of its third and fourth values: the name of a pop-up menu, or an
// action id to run directly.
const QList<BotaoTribunal> &botoesTribunal()
{
    // TCE-MT has two buttons: Image2 opens MENU4, while Image8 goes straight to M5, an action that
    // no menu here offers.
    static const QList<BotaoTribunal> botoes{
        {QStringLiteral("SpeedButton1"), QStringLiteral("Modelos KORV"), QStringLiteral("MENU1"), {}, true},
        {QStringLiteral("Image1"), QStringLiteral("TCE-MA"), QStringLiteral("MENU3"), {}, true},
        {QStringLiteral("Image2"), QStringLiteral("TCE-MT"), QStringLiteral("MENU4"), {}, true},
        {QStringLiteral("Image3"), QStringLiteral("TCE-PI"), QStringLiteral("MENU5"), {}, true},
        {QStringLiteral("Image5"), QStringLiteral("TCE-RN"), QStringLiteral("MENU6"), {}, true},
        {QStringLiteral("Image7"), QStringLiteral("TCE-PE"), QStringLiteral("MENU7"), {}, true},
        {QStringLiteral("Image8"), QStringLiteral("TCE-MT"), {}, QStringLiteral("M5"), true},
        {QStringLiteral("BtnTCEAM"), QStringLiteral("TCE-AM"), {}, QStringLiteral("X1"), true},
        {QStringLiteral("Image4"), QStringLiteral("TCE-SP"), QStringLiteral("MENU2"), {}, false},
    };
    return botoes;
}

// Maps an action id to the name a form is looked up by, its class name and the values to write
// into it. Several ids may share a form and differ only in those values.
const QList<LinhaDespacho> &linhasDespacho()
{
    // Two helpers so that a value reaches Escrita either as text or as a real bool. Target names
    // go through fromLatin1, which takes each byte as one character, so they have to stay within
    // Latin-1.
    const auto t = [](const char *alvo, const QString &valor) { return Escrita{QString::fromLatin1(alvo), valor}; };
    const auto f = [](const char *alvo, bool valor) { return Escrita{QString::fromLatin1(alvo), valor}; };
    // Rows without a fourth argument get an empty list, meaning nothing is written into the form.
    const auto l = [](const char *id, const char *procura, const char *classe, QList<Escrita> escritas = {}) {
        return LinhaDespacho{QString::fromLatin1(id), QString::fromLatin1(procura), QString::fromLatin1(classe),
                             std::move(escritas)};
    };
    // Shared by the E rows: e212 serves E1, E3 and E5, e256 serves E2 and E4.
    const QList<Escrita> e212{t("tit", A212), t("tit2", A212), t("caption25", C212)};
    const QList<Escrita> e256{t("tit", A256), t("tit2", A256), t("caption25", C256)};
    // In E1 to E4 the form follows the period and the writes follow the article: E3 is "Periodo"
    // for article 212, so it takes Frmeducacao256 with e212. M1 to M5 share frmEducacaoKORV; M3
    // and M4 differ only in RESUMO_PI, false against true. S4 and S6 have the same class but are
    // looked up by different names.
    static const QList<LinhaDespacho> linhas{
        l("S1", "FrmTriEducaPeriodo", "TFrmTriEducaPeriodo"),
        l("S2", "FrmFUNDEFperiodo", "TFrmFUNDEFperiodo"),
        l("S3", "FrmeducacaoPeriodo", "TFrmEducacaoPeriodo"),
        l("S4", "FRMQUADRO3", "TFRMQUADRO3"),
        l("S5", "FRMTRANS", "TFRMTRANS"),
        l("S6", "TFRMQUADRO3", "TFRMQUADRO3"),
        l("M1", "frmEducacaoKORV", "TfrmEducacaoKORV",
          {t("tit", A212), t("tit2", A212), t("ppTITULO1", A212), t("pptit2", A212), t("ppLabel60", A212),
           t("caption25", C212), f("RESUMO_PI", false)}),
        l("M2", "frmEducacaoKORV", "TfrmEducacaoKORV",
          {t("tit", A256), t("tit2", A256), t("pptit2", A256), t("caption25", C256)}),
        l("M3", "frmEducacaoKORV", "TfrmEducacaoKORV",
          {t("tit", A212), t("tit2", A212), t("pptit2", A212), t("ppLabel60", A212), t("caption25", C212),
           f("RESUMO_PI", false)}),
        l("M4", "frmEducacaoKORV", "TfrmEducacaoKORV",
          {t("tit", A212), t("tit2", A212), t("pptit2", A212), t("ppLabel60", A212), t("caption25", C212),
           f("RESUMO_PI", true)}),
        l("M5", "frmEducacaoKORV", "TfrmEducacaoKORV",
          {t("tit", A212), t("tit2", A212), t("pptit2", A212), t("ppLabel60", A212), f("RESUMO_PI", true)}),
        l("E1", "Frmeducacao", "TFrmEducacao", e212),
        l("E2", "Frmeducacao", "TFrmEducacao", e256),
        l("E3", "Frmeducacao256", "TFrmEducacao256", e212),
        l("E4", "Frmeducacao256", "TFrmEducacao256", e256),
        l("E5", "Frmeducacao_PI", "TFrmEducacao_PI", e212),
        l("P1", "Frmquadro1", "TFRMQUADRO1"),
        l("P2", "FRMQUADRO1_B", "TFRMQUADRO1_B"),
        l("P3", "Frmquadro2", "TFRMQUADRO2"),
        l("P4", "FRMQUADRO2_B", "TFRMQUADRO2_B"),
        l("P5", "FRMQUADRO2_C", "TFRMQUADRO2_C"),
        l("P6", "FRMQUADRO2_D", "TFRMQUADRO2_D"),
        l("P7", "FRMQUADRO4", "TFRMQUADRO4"),
        l("P8", "FRMQUADRO5", "TFRMQUADRO5"),
        l("P9", "FRMQUADRO8", "TFRMQUADRO8"),
        l("P10", "FRMQUADRO2_CPE", "TFRMQUADRO2_CPE"),
        l("A1", "FrmMaAnexo1", "TFrmMaAnexo1"),
        l("A2", "FrmMaAnexo2", "TFrmMaAnexo2"),
        l("A3", "FrmMaAnexo3", "TFrmMaAnexo3"),
        l("A4", "frmMAQUADROIV", "TfrmMAQUADROIV"),
        l("A5", "frmMAQUADROV", "TfrmMAQUADROV"),
        l("A6", "", ""),
        l("A7", "FrmMaAnexo7", "TFrmMaAnexo7"),
        l("I1", "FrmPIAnexo1", "TFrmPIAnexo1"),
        l("I2", "FrmPIAnexo2", "TFrmPIAnexo2"),
        l("I3", "FrmFundebPI", "TFrmFundebPI"),
        l("I4", "frmEducacaoPI", "TfrmEducacaoPI", {t("tit", A212), t("tit2", A212), f("RESUMO_PI", true)}),
        l("X1", "frmEducacaoAM", "TfrmEducacaoAM"),
        l("W1", "", ""),
        l("W2", "", ""),
        l("W3", "", ""),
    };
    return linhas;
}

// Finds the row by a linear scan with an exact, case-sensitive comparison; the first match wins,
// so ids should stay unique. The returned pointer belongs to the static table: it stays valid and
// must not be deleted.
const LinhaDespacho *linhaDespacho(const QString &id)
{
    // The loop variable has to be a reference, because its address is returned; with a copy the
    // pointer would dangle as soon as the function ended.
    for (const LinhaDespacho &l : linhasDespacho())
        if (l.id == id)
            return &l;
    // An id without a row gives null, so the caller has to test the result before using it.
    return nullptr;
}
