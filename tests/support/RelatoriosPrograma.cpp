/*
 * Holds tables of report runs and turns a row into a command line. Each row says how to open a
 * report's window, which controls to set there and how to answer a question, beside a label and
 * the heading text for that run. The small helpers build the opening arguments, the two list
 * functions return tables built once, and argumentosDriver joins one row with the caller's
 * configuration folder and output paths. The rows are only data: nothing here starts a process or
 * compares a result.
 */
#include "tests/support/RelatoriosPrograma.h"

namespace {

// The path names the menu levels from the top down, separated by "/", for example
// "MENU1/old/Artigo 212 Const. Federal/Trimestral".
QStringList menu(const QString &caminho) { return {QStringLiteral("--menu"), caminho}; }
// Opens a window from a button. With an entry, the button comes first and the entry follows as a
// menu path in the pop-up; without one the button alone opens the window, as the rows for Image8
// and BtnTCEAM need.
QStringList botao(const QString &objeto, const QString &entrada = QString())
{
    QStringList a{QStringLiteral("--button"), objeto};
    // Leaving the pair out matters: a bare --menu with an empty path would be passed on as a
    // request of its own.
    if (!entrada.isEmpty())
        a << QStringLiteral("--menu") << entrada;
    return a;
}
// Opens a window by its component name, for windows that the menus do not offer. The TCE-SP rows
// use it, except Quadro 03, which goes through a menu path.
QStringList janela(const QString &componente) { return {QStringLiteral("--window"), componente}; }

// The four quarter choices, shared by both tables and appended to a control name, as in
// "cmbTrimestre=" + q1. They are namespace-scope objects, while the tables are built at the first
// call of their functions, so that first call belongs after static initialisation: a static object
// in another source file that asked for a table could otherwise read these strings before they are
// constructed.
const QString q1 = QStringLiteral("1 - Janeiro - Fevereiro - Março");
const QString q2 = QStringLiteral("2 - Abril - Maio - Junho");
// The two spaces before "Agosto" are part of the text handed over, unlike in the other quarters;
// tidying them changes the choice that is asked for.
const QString q3 = QStringLiteral("3 - Julho -  Agosto - Setembro");
const QString q4 = QStringLiteral("4 - Outubro - Novembro - Dezembro");

} // namespace

// Rows cover a report through its different entrances, since the same report may be reached from
// the main menu, from a pop-up or by window name, and those entrances can lead to different
// controls. The table is a function-local static, so it is built once, at the first call, and the
// returned reference stays valid for the rest of the run. Callers share that one list and cannot
// change it through the reference.
const QList<RelatorioPrograma> &relatoriosPrograma()
{
    // The captions below are assigned afresh at each call, but only the first call's values reach
    // the table, because a static initialiser runs once. They are pieces of menu paths, so
    // accents, spacing and abbreviations are part of what is looked up and are not free to be
    // reworded.
    const QString natureza = QStringLiteral("Natureza da Despesa");
    // Used under "Modelos KORV" and again below the PCASP level, with different controls: the
    // first rows set cmbTrimestre and checkEmp, checkLiq or checkPaga, the PCASP rows cbMesRef or
    // dates and RzRadioGroup.
    const QString valorizacao = QStringLiteral("Valorização do Magistério");
    // Serves both as a final entry under "Modelos KORV" and as a middle level under "MENU1/old/",
    // where "/Trimestral" or "/Periodo" follows it. The older windows take combomes or Data1 and
    // Data2 instead of cbMesRef or evDataIni and evDataFim.
    const QString art212 = QStringLiteral("Artigo 212 Const. Federal");
    const QString art256 = QStringLiteral("Artigo 256 Const. Estadual");
    const QString vinculadas = QStringLiteral("Receitas Vinculadas");
    // The heading for these rows is plain "Repasses Decendiais", without a period, so it cannot
    // tell a quarterly run from a monthly one; the TCE-SP row for Quadro 03 has the same heading.
    const QString decendiais = QStringLiteral("Repasses Decendiais");
    const QString listagem = QStringLiteral("Listagem das Transferências Vinc.");
    const QString anexoIMA = QStringLiteral("ANEXO I -  Demonstrativo da Receita");
    const QString anexoIIMA = QStringLiteral("ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE");
    const QString anexoIIIMA =
        QStringLiteral("ANEXO III - Fundo de Manut. Des. da Educação Básica e de Valorização Prof. Magistério-FUNDEB");
    // Annexes IV and V are chosen by semester instead of by dates, and their rows type values into
    // grids as well. Those rows also carry the answer "Yes", which the other TCE-MA rows leave
    // empty.
    const QString anexoIVMA = QStringLiteral("ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre");
    const QString anexoVMA = QStringLiteral("ANEXO V - Outras Informações do Semestre");
    // Appears only in rows that go through the button Image1, once each for chemp, chliq and
    // chpag, with a longer period each time: up to March, June and December.
    const QString anexoVIIMA = QStringLiteral("ANEXO VII - Demonstrativo Aplicação do Ensino - Art. 212 - CF");
    // The doubled backslash in the source leaves one backslash before the slash in the string.
    // That sets a slash inside a caption apart from the bare slashes that separate menu levels, so
    // the path "TCE-MT/" plus this text has two levels, not three. The menu rows use this FUNDEF
    // caption and the pop-up rows the FUNDEB one below, yet all of them have a FUNDEB heading.
    const QString anexoIPIFundef = QStringLiteral("ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEF");
    const QString anexoIPIFundeb = QStringLiteral("ANEXO I - Demonstrativo Financeiro Mensal \\/ FUNDEB");
    const QString anexoIIPI = QStringLiteral("ANEXO II - Demonstrativo Trimestral \\/ Manut. e Desenv. do Ensino");
    // One caption, several windows: in the TCE-MT menu it leads to combomes with rgEmpenhada or
    // rgLiquidada, elsewhere to cbMesRef or a pair of dates with RzRadioGroup, and below the PCASP
    // level to a report with its own heading. A new row has to take its control names from a row
    // with the same entrance, not just the same caption.
    const QString demonstrativo212 = QStringLiteral("Demonstrativo Artigo 212 Constituição Federal");
    // Ends with the level separator, so adding a caption gives a complete two-level path such as
    // "Anexos PCASP (a partir de 2014)/Valorização do Magistério".
    const QString pcasp = QStringLiteral("Anexos PCASP (a partir de 2014)/");
    // For the TCE-PE rows. The TCE-SP row with the same heading opens FRMQUADRO2_C by name and
    // does not use this caption.
    const QString quadro2C = QStringLiteral("Quadro 02 - C - Despesas com Recursos do FUNDEB");
    // Needed by the two TCE-AM menu rows only; the button row opens its window directly and so has
    // no entry.
    const QString am = QStringLiteral("Demonstrativo da Educação (Recursos Próprios)");
    // a long typed name in the semester tables: the text field's 255 characters
    QString digitado = QStringLiteral("Transporte escolar terceirizado da zona rural");
    // Starts at 45 characters and adds 12 a time: 18 rounds give 45 + 216 = 261, the first length
    // that is not below 255. The accented letters and wide capitals make the text demanding for
    // both encoding and column width.
    while (digitado.size() < 255)
        digitado += QStringLiteral(" MÁXIMO WÃÇÊ");
    // Cutting 261 down to 255 ends the text in " MÁXIM", so trimmed() finds nothing to remove and
    // the length stays 255. With another starting text the cut could fall just after a space, and
    // the result would then be shorter than the limit.
    digitado = digitado.left(255).trimmed();

    // Each row gives the label, the heading, the opening arguments, the "control=value" settings
    // and the answer, empty when none is given. Settings keep their order: Mensal comes before the
    // month, and the PageControl1 page before the DBGrid2 cells. Grid settings name a cell before
    // the colon and its content after it, so in "DBGrid3=1,4:1.000,10" the content is 1.000,10. A
    // heading's dates must agree with the settings: q2 goes with 01/04/2024 a 30/06/2024. Quarters
    // carry no year, so 2024 has to come from outside the row.
    static const QList<RelatorioPrograma> relatorios{
        // the main menu's "Modelos KORV"
        {"Modelos KORV/Natureza da Despesa, 2º trimestre, liquidada", "Demonstrativo da Educação de 01/04/2024 a 30/06/2024",
         menu("Modelos KORV/" + natureza), {"cmbTrimestre=" + q2, "checkliq=true"}, {}},
        {"Modelos KORV/Natureza da Despesa, período, empenhada", "Demonstrativo da Educação de 15/01/2024 a 20/11/2024",
         menu("Modelos KORV/" + natureza), {"edtDe=15/01/2024", "edtAte=20/11/2024", "checkemp=true"}, {}},
        {"Modelos KORV/Valorização do Magistério, 1º trimestre, empenhada", "Despesas Realizadas com Recursos do FUNDEB de 01/01/2024 a 31/03/2024",
         menu("Modelos KORV/" + valorizacao), {"cmbTrimestre=" + q1, "checkEmp=true"}, {}},
        {"Modelos KORV/Valorização do Magistério, 3º trimestre, liquidada", "Despesas Realizadas com Recursos do FUNDEB de 01/07/2024 a 30/09/2024",
         menu("Modelos KORV/" + valorizacao), {"cmbTrimestre=" + q3, "checkLiq=true"}, {}},
        {"Modelos KORV/Valorização do Magistério, período, paga", "Despesas Realizadas com Recursos do FUNDEB de 01/03/2024 a 31/12/2024",
         menu("Modelos KORV/" + valorizacao), {"edtDe=01/03/2024", "edtAte=31/12/2024", "checkPaga=true"}, {}},
        {"Modelos KORV/Artigo 212, 1º trimestre, empenhado, processados", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/01/2024 a 31/03/2024",
         menu("Modelos KORV/" + art212), {"cbMesRef=" + q1, "RzRadioGroup=Empenhado", "rzProcessado=Processados"}, {}},
        {"Modelos KORV/Artigo 212, 4º trimestre, liquidado, não processados", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/10/2024 a 31/12/2024",
         menu("Modelos KORV/" + art212), {"cbMesRef=" + q4, "RzRadioGroup=Liquidado", "rzProcessado=Não Processados"}, {}},
        {"Modelos KORV/Artigo 212, período, pago, todos", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/01/2024 a 31/12/2024",
         menu("Modelos KORV/" + art212),
         {"evDataIni=01/01/2024", "evDataFim=31/12/2024", "RzRadioGroup=Pago", "rzProcessado=Todos"}, {}},
        {"Modelos KORV/Artigo 256, 2º trimestre, liquidado", "Demonstrativo da Educação - Artigo 256 da Constituição Estadual de 01/04/2024 a 30/06/2024",
         menu("Modelos KORV/" + art256), {"cbMesRef=" + q2, "RzRadioGroup=Liquidado"}, {}},
        {"Modelos KORV/Receitas Vinculadas, trimestre, liquidada", "Aplicação na Educação de 01/04/2024 a 30/06/2024",
         menu("Modelos KORV/" + vinculadas), {"Data1=01/04/2024", "Data2=30/06/2024", "checkliq=true"}, {}},
        {"Modelos KORV/Receitas Vinculadas, mensal, empenhada", "Aplicação na Educação de 01/05/2024 a 31/05/2024",
         menu("Modelos KORV/" + vinculadas), {"rGrpTrimestreMensal=Mensal", "cBoxMes=5 - Maio", "checkemp=true"}, {}},
        {"Modelos KORV/Repasses Decendiais, trimestre, com resumo", "Repasses Decendiais",
         menu("Modelos KORV/" + decendiais), {"combomes=" + q1, "CheckBox1=true"}, {}},
        {"Modelos KORV/Repasses Decendiais, mensal", "Repasses Decendiais",
         menu("Modelos KORV/" + decendiais), {"rGrpTrimestreMensal=Mensal", "cBoxMes=12 - Dezembro"}, {}},
        {"Modelos KORV/Listagem das Transferências, período", "TRANSFERENCIAS EFETUADAS NO PERIODO DE 01/01/2024 ATÉ 31/03/2024",
         menu("Modelos KORV/" + listagem), {"Data1=01/01/2024", "Data2=31/03/2024"}, {}},

        // the pop-up of the court button "Modelos KORV" and the older
        // statements of its hidden "old" (its other hidden entries are
        // disabled too: the main menu's rows above)
        {"Modelos KORV (botão)/Natureza da Despesa, 4º trimestre, liquidada", "Demonstrativo da Educação de 01/10/2024 a 31/12/2024",
         botao("SpeedButton1", natureza), {"cmbTrimestre=" + q4, "checkliq=true"}, {}},
        {"Modelos KORV (botão)/Valorização do Magistério, 2º trimestre, paga", "Despesas Realizadas com Recursos do FUNDEB de 01/04/2024 a 30/06/2024",
         botao("SpeedButton1", valorizacao), {"cmbTrimestre=" + q2, "checkPaga=true"}, {}},
        {"Modelos KORV (botão)/Artigo 212, 3º trimestre, liquidado", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/07/2024 a 30/09/2024",
         botao("SpeedButton1", art212), {"cbMesRef=" + q3, "RzRadioGroup=Liquidado"}, {}},
        {"Modelos KORV (botão)/Repasses Decendiais, 4º trimestre", "Repasses Decendiais",
         botao("SpeedButton1", decendiais), {"combomes=" + q4}, {}},
        {"MENU1/old/Artigo 212/Trimestral, 2º trimestre, liquidada", "Demonstrativo Trimestral da Educação de 01/04/2024 a 30/06/2024",
         menu("MENU1/old/" + art212 + "/Trimestral"), {"combomes=" + q2, "checkliq=true"}, {}},
        {"MENU1/old/Artigo 212/Trimestral, 3º trimestre, empenhada, resumida", "Demonstrativo Trimestral da Educação de 01/07/2024 a 30/09/2024",
         menu("MENU1/old/" + art212 + "/Trimestral"), {"combomes=" + q3, "checkemp=true", "CheckBox1=true"}, {}},
        {"MENU1/old/Artigo 256/Trimestral, 4º trimestre, liquidada", "Demonstrativo Trimestral da Educação de 01/10/2024 a 31/12/2024",
         menu("MENU1/old/" + art256 + "/Trimestral"), {"combomes=" + q4, "checkliq=true"}, {}},
        {"MENU1/old/Artigo 212/Periodo, liquidada", "Demonstrativo da Educação de 01/01/2024 a 30/06/2024",
         menu("MENU1/old/" + art212 + "/Periodo"), {"Data1=01/01/2024", "Data2=30/06/2024", "checkliq=true"}, {}},
        {"MENU1/old/Artigo 256/Periodo, empenhada", "Demonstrativo da Educação de 01/05/2024 a 31/12/2024",
         menu("MENU1/old/" + art256 + "/Periodo"), {"Data1=01/05/2024", "Data2=31/12/2024", "checkemp=true"}, {}},

        // TCE-MA: the menu, the court button's pop-up
        {"TCE-MA/Anexo I", "ANEXO I - Demonstrativo da Receita de 01/01/2024 a 30/06/2024", menu("TCE-MA/" + anexoIMA), {"Data1=01/01/2024", "Data2=30/06/2024"}, {}},
        {"TCE-MA/Anexo II", "ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE de 01/01/2024 a 30/06/2024", menu("TCE-MA/" + anexoIIMA), {"Data1=01/01/2024", "Data2=30/06/2024"}, {}},
        {"TCE-MA/Anexo III", "ANEXO III - Demonstrativo da Aplicação dos Recursos do FUNDEB de 01/07/2024 a 31/12/2024", menu("TCE-MA/" + anexoIIIMA), {"Data1=01/07/2024", "Data2=31/12/2024"}, {}},
        {"TCE-MA/Anexo IV, 1º semestre, digitado", "ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre - 1º Semestre de 2024", menu("TCE-MA/" + anexoIVMA),
         {"cboReferencia=01º Semestre", "DBGrid3=1,4:1.000,10", "DBGrid3=1,5:2.000,20",
          "PageControl1=Outras Despesas Manut. Desenv. Ed. Básica", "DBGrid2=15,2:" + digitado, "DBGrid2=15,4:250,25",
          "DBGrid2=15,5:500,50"},
         QStringLiteral("Yes")},
        {"TCE-MA/Anexo V, 2º semestre, digitado", "ANEXO V - Outras Informações do Semestre - 2º Semestre de 2024", menu("TCE-MA/" + anexoVMA),
         {"cboReferencia=02º Semestre", "DBGrid1=1,2:" + digitado, "DBGrid1=1,3:12", "DBGrid1=1,4:300", "DBGrid1=1,5:600"},
         QStringLiteral("Yes")},
        {"TCE-MA (botão)/Anexo I", "ANEXO I - Demonstrativo da Receita de 01/07/2024 a 31/12/2024", botao("Image1", anexoIMA), {"Data1=01/07/2024", "Data2=31/12/2024"}, {}},
        {"TCE-MA (botão)/Anexo II", "ANEXO II - Manutenção e Desenvolvimento do Ensino-MDE de 01/07/2024 a 31/12/2024", botao("Image1", anexoIIMA), {"Data1=01/07/2024", "Data2=31/12/2024"}, {}},
        {"TCE-MA (botão)/Anexo III", "ANEXO III - Demonstrativo da Aplicação dos Recursos do FUNDEB de 01/01/2024 a 30/06/2024", botao("Image1", anexoIIIMA), {"Data1=01/01/2024", "Data2=30/06/2024"}, {}},
        {"TCE-MA (botão)/Anexo IV, 2º semestre", "ANEXO IV - Demonstrativo dos Resultados Financeiros do Semestre - 2º Semestre de 2024", botao("Image1", anexoIVMA),
         {"cboReferencia=02º Semestre", "DBGrid3=2,4:500,05", "DBGrid3=2,5:1.000,10"}, QStringLiteral("Yes")},
        {"TCE-MA (botão)/Anexo V, 1º semestre", "ANEXO V - Outras Informações do Semestre - 1º Semestre de 2024", botao("Image1", anexoVMA),
         {"cboReferencia=01º Semestre", "DBGrid1=1,4:300", "DBGrid1=1,5:600"}, QStringLiteral("Yes")},
        {"TCE-MA (botão)/Anexo VII, empenhada", "ANEXO VII - Demonstrativo de Aplicação do Ensino de 01/01/2024 a 31/03/2024", botao("Image1", anexoVIIMA),
         {"evDataIni=01/01/2024", "evDataFim=31/03/2024", "chemp=true"}, {}},
        {"TCE-MA (botão)/Anexo VII, liquidada", "ANEXO VII - Demonstrativo de Aplicação do Ensino de 01/01/2024 a 30/06/2024", botao("Image1", anexoVIIMA),
         {"evDataIni=01/01/2024", "evDataFim=30/06/2024", "chliq=true"}, {}},
        {"TCE-MA (botão)/Anexo VII, paga", "ANEXO VII - Demonstrativo de Aplicação do Ensino de 01/01/2024 a 31/12/2024", botao("Image1", anexoVIIMA),
         {"evDataIni=01/01/2024", "evDataFim=31/12/2024", "chpag=true"}, {}},

        // TCE-MT: the menu (the TCE-PI annexes and the older TCE-MT
        // statement), the pop-up and the button that opens the main statement
        {"TCE-MT/Anexo I, junho, inscrições", "DEMONSTRATIVO FINANCEIRO / FUNDEB - MES : 06 - Junho", menu("TCE-MT/" + anexoIPIFundef), {"mes=06 - Junho", "checkInscricao=true"}, {}},
        {"TCE-MT/Anexo II", "DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - Periodo de 01/04/2024 até 30/06/2024", menu("TCE-MT/" + anexoIIPI), {"Data1=01/04/2024", "Data2=30/06/2024"}, {}},
        {"TCE-MT/Demonstrativo Artigo 212, 1º trimestre, empenhada", "Demonstrativo Trimestral da Educação de 01/01/2024 a 31/03/2024",
         menu("TCE-MT/" + demonstrativo212), {"combomes=" + q1, "rgEmpenhada=true"}, {}},
        {"TCE-MT/Demonstrativo Artigo 212, 4º trimestre, liquidada", "Demonstrativo Trimestral da Educação de 01/10/2024 a 31/12/2024",
         menu("TCE-MT/" + demonstrativo212), {"combomes=" + q4, "rgLiquidada=true"}, {}},
        {"TCE-MT (botão)/Anexo I, março, saldos", "DEMONSTRATIVO FINANCEIRO / FUNDEB - MES : 03 - Março", botao("Image2", anexoIPIFundeb), {"mes=03 - Março", "RadioButton2=true"}, {}},
        {"TCE-MT (botão)/Anexo II", "DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - Periodo de 01/01/2024 até 31/03/2024", botao("Image2", anexoIIPI), {"Data1=01/01/2024", "Data2=31/03/2024"}, {}},
        {"TCE-MT (botão)/Demonstrativo Artigo 212, 2º trimestre, pago", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/04/2024 a 30/06/2024",
         botao("Image2", demonstrativo212), {"cbMesRef=" + q2, "RzRadioGroup=Pago"}, {}},
        {"TCE-MT (botão direto)/Artigo 212, 3º trimestre, empenhado", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/07/2024 a 30/09/2024",
         botao("Image8"), {"cbMesRef=" + q3, "RzRadioGroup=Empenhado"}, {}},

        // TCE-PI: the menu and the pop-up with its public-sector chart annexes
        {"TCE-PI/Anexo I, dezembro, saldos", "DEMONSTRATIVO FINANCEIRO / FUNDEB - MES : 12 - Dezembro", menu("TCE-PI/" + anexoIPIFundef), {"mes=12 - Dezembro", "RadioButton2=true"}, {}},
        {"TCE-PI/Anexo II", "DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - Periodo de 01/07/2024 até 30/09/2024", menu("TCE-PI/" + anexoIIPI), {"Data1=01/07/2024", "Data2=30/09/2024"}, {}},
        {"TCE-PI/Demonstrativo Artigo 212, 4º trimestre, liquidado", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/10/2024 a 31/12/2024",
         menu("TCE-PI/" + demonstrativo212), {"cbMesRef=" + q4, "RzRadioGroup=Liquidado"}, {}},
        {"TCE-PI (botão)/Anexo I, setembro, inscrições", "DEMONSTRATIVO FINANCEIRO / FUNDEB - MES : 09 - Setembro", botao("Image3", anexoIPIFundeb), {"mes=09 - Setembro", "checkInscricao=true"}, {}},
        {"TCE-PI (botão)/Anexo II", "DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - Periodo de 01/10/2024 até 31/12/2024", botao("Image3", anexoIIPI), {"Data1=01/10/2024", "Data2=31/12/2024"}, {}},
        {"TCE-PI (botão)/Demonstrativo Artigo 212, período, empenhado", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/01/2024 a 31/12/2024",
         botao("Image3", demonstrativo212), {"evDataIni=01/01/2024", "evDataFim=31/12/2024", "RzRadioGroup=Empenhado"}, {}},
        {"TCE-PI (botão)/PCASP/Valorização do Magistério, 1º trimestre, empenhado", "Despesas Realizadas com Recursos do FUNDEB de 01/01/2024 a 31/03/2024",
         botao("Image3", pcasp + valorizacao), {"cbMesRef=" + q1, "RzRadioGroup=Empenhado"}, {}},
        {"TCE-PI (botão)/PCASP/Valorização do Magistério, 2º trimestre, liquidado", "Despesas Realizadas com Recursos do FUNDEB de 01/04/2024 a 30/06/2024",
         botao("Image3", pcasp + valorizacao), {"cbMesRef=" + q2, "RzRadioGroup=Liquidado"}, {}},
        {"TCE-PI (botão)/PCASP/Valorização do Magistério, período, pago", "Despesas Realizadas com Recursos do FUNDEB de 01/01/2024 a 31/12/2024",
         botao("Image3", pcasp + valorizacao), {"Data1=01/01/2024", "Data2=31/12/2024", "RzRadioGroup=Pago"}, {}},
        {"TCE-PI (botão)/PCASP/Demonstrativo Artigo 212, 3º trimestre, liquidado, resumida", "Demonstrativo Artigo 212 Constituição Federal (PCASP) de 01/07/2024 a 30/09/2024",
         botao("Image3", pcasp + demonstrativo212), {"cbMesRef=" + q3, "RzRadioGroup=Liquidado", "ChResumoDesp=true"}, {}},
        {"TCE-PI (botão)/PCASP/Demonstrativo Artigo 212, período, empenhado", "Demonstrativo Artigo 212 Constituição Federal (PCASP) de 01/01/2024 a 30/09/2024",
         botao("Image3", pcasp + demonstrativo212),
         {"evDataIni=01/01/2024", "evDataFim=30/09/2024", "RzRadioGroup=Empenhado", "ChResumoDesp=false"}, {}},
        {"TCE-PI (botão)/PCASP/Demonstrativo Artigo 212, 4º trimestre, pago", "Demonstrativo Artigo 212 Constituição Federal (PCASP) de 01/10/2024 a 31/12/2024",
         botao("Image3", pcasp + demonstrativo212), {"cbMesRef=" + q4, "RzRadioGroup=Pago"}, {}},

        // TCE-RN, TCE-PE, TCE-AM
        {"TCE-RN/Demonstrativo Artigo 212, período, liquidado", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/03/2024 a 31/05/2024",
         menu("TCE-RN/" + demonstrativo212), {"evDataIni=01/03/2024", "evDataFim=31/05/2024", "RzRadioGroup=Liquidado"}, {}},
        {"TCE-RN (botão)/Demonstrativo Artigo 212, 1º trimestre, pago", "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/01/2024 a 31/03/2024",
         botao("Image5", demonstrativo212), {"cbMesRef=" + q1, "RzRadioGroup=Pago"}, {}},
        {"TCE-PE/Quadro 02-C, 2º trimestre", "QUADRO 02 - C - Despesas com Recursos do FUNDEB", menu("TCE-PE/" + quadro2C), {"combomes=" + q2}, QStringLiteral("No")},
        {"TCE-PE (botão)/Quadro 02-C, período", "QUADRO 02 - C - Despesas com Recursos do FUNDEB", botao("Image7", quadro2C),
         {"evDataIni=15/02/2024", "evDataFim=10/11/2024"}, QStringLiteral("No")},
        {"TCE-AM/Demonstrativo da Educação, empenhado", "Demonstrativo da Educação (Recursos Próprios) de 01/01/2024 a 31/12/2024", menu("TCE-AM/" + am),
         {"evDataIni=01/01/2024", "evDataFim=31/12/2024", "rbEmpenhado=true"}, {}},
        {"TCE-AM/Demonstrativo da Educação, liquidado", "Demonstrativo da Educação (Recursos Próprios) de 01/01/2024 a 30/06/2024", menu("TCE-AM/" + am),
         {"evDataIni=01/01/2024", "evDataFim=30/06/2024", "rbLiquidado=true"}, {}},
        {"TCE-AM (botão)/Demonstrativo da Educação, pago", "Demonstrativo da Educação (Recursos Próprios) de 01/04/2024 a 31/12/2024", botao("BtnTCEAM"),
         {"evDataIni=01/04/2024", "evDataFim=31/12/2024", "rbPago=true"}, {}},

        // the TCE-SP tables, hidden from the menus: by their window's name,
        // Quadro 03 through the hidden pop-up
        {"TCE-SP/Quadro 01-A, 1º trimestre", "QUADRO 01 - A - Receitas MDE e FUNDEB", janela("Frmquadro1"), {"combomes=" + q1}, QStringLiteral("No")},
        {"TCE-SP/Quadro 01-B, 2º trimestre", "QUADRO 01 - B - Recursos Adicionais", janela("FRMQUADRO1_B"), {"combomes=" + q2}, QStringLiteral("No")},
        {"TCE-SP/Quadro 02-A, 3º trimestre", "QUADRO 02 - A - Despesas 12.122 / 12.361", janela("Frmquadro2"), {"combomes=" + q3}, QStringLiteral("No")},
        {"TCE-SP/Quadro 02-B, 4º trimestre", "QUADRO 02 - B - Despesas 12.365 / 12.366 / 12.367", janela("FRMQUADRO2_B"), {"combomes=" + q4}, QStringLiteral("No")},
        {"TCE-SP/Quadro 02-C, 1º trimestre", "QUADRO 02 - C - Despesas com Recursos do FUNDEB", janela("FRMQUADRO2_C"), {"combomes=" + q1}, QStringLiteral("No")},
        {"TCE-SP/Quadro 02-D, 2º trimestre", "QUADRO 02 - D - Despesas com Recursos Adicionais", janela("FRMQUADRO2_D"), {"combomes=" + q2}, QStringLiteral("No")},
        {"TCE-SP/Quadro 03, 3º trimestre", "Repasses Decendiais", menu("MENU2/Quadro 03 - Repasses Financeiros"), {"combomes=" + q3}, QStringLiteral("No")},
        {"TCE-SP/Quadro 04, 4º trimestre", "QUADRO 04 - Saldos Financeiros das Contas", janela("FRMQUADRO4"), {"combomes=" + q4}, QStringLiteral("No")},
        {"TCE-SP/Quadro 05, 1º trimestre", "QUADRO 05 - Relação de Contas Bancárias", janela("FRMQUADRO5"), {"combomes=" + q1}, QStringLiteral("No")},
        {"TCE-SP/Quadro 08, 2º trimestre", "QUADRO 08 - Fundeb/ Fundef Desp. Saldo Anterior", janela("FRMQUADRO8"), {"combomes=" + q2}, QStringLiteral("No")},
    };
    return relatorios;
}

// A second, smaller table with 2018 in its dated headings, for runs against a configuration set to
// that year: the quarter rows do not name a year in their settings. It repeats "Modelos KORV"
// windows from the table above, but the Artigo 212 and 256 rows also set ChResumoDesp, which the
// 2024 rows for those two entries leave alone.
const QList<RelatorioPrograma> &relatoriosAte2018()
{
    // Built once at the first call and shared afterwards, like the larger table. The captions are
    // written out in full here because the other function's constants are local to it, so a
    // changed menu caption has to be changed in both places.
    static const QList<RelatorioPrograma> relatorios{
        {"Modelos KORV/Valorização do Magistério, 1º trimestre, paga",
         "Despesas Realizadas com Recursos do FUNDEB de 01/01/2018 a 31/03/2018", menu("Modelos KORV/Valorização do Magistério"),
         {"cmbTrimestre=" + q1, "checkPaga=true"}, {}},
        {"Modelos KORV/Artigo 212, 2º trimestre, liquidado, por projeto e atividade",
         "Demonstrativo da Educação - Artigo 212 da Constituição Federal de 01/04/2018 a 30/06/2018",
         menu("Modelos KORV/Artigo 212 Const. Federal"), {"cbMesRef=" + q2, "RzRadioGroup=Liquidado", "ChResumoDesp=false"}, {}},
        {"Modelos KORV/Artigo 256, período, empenhado, resumida",
         "Demonstrativo da Educação - Artigo 256 da Constituição Estadual de 01/01/2018 a 31/12/2018",
         menu("Modelos KORV/Artigo 256 Const. Estadual"),
         {"evDataIni=01/01/2018", "evDataFim=31/12/2018", "RzRadioGroup=Empenhado", "ChResumoDesp=true"}, {}},
        {"Modelos KORV/Repasses Decendiais, 3º trimestre", "Repasses Decendiais", menu("Modelos KORV/Repasses Decendiais"),
         {"combomes=" + q3, "CheckBox1=true"}, {}},
    };
    return relatorios;
}

// Turns a row into arguments in a fixed order: configuration, opening, settings, click, answer,
// outputs. The TCE-PE menu row, for example, becomes --config pasta, --menu with its path, --set
// "combomes=2 - Abril - Maio - Junho", --click BtnImprimir, --answer No, --pdf pdf, --text texto.
// The label and heading are not passed on; they remain for the caller.
QStringList argumentosDriver(const RelatorioPrograma &r, const QString &pasta, const QString &pdf, const QString &texto)
{
    QStringList a = QStringList{QStringLiteral("--config"), pasta} + r.abertura;
    // A setting stays one list element behind its own --set, so the spaces, commas and colons in
    // it need no quoting here.
    for (const QString &v : r.valores)
        a << QStringLiteral("--set") << v;
    // The button name is fixed, so a row fits this function only if its window prints through a
    // control called BtnImprimir.
    a << QStringLiteral("--click") << QStringLiteral("BtnImprimir");
    // Rows without an answer leave out the option as well as its value; otherwise an empty string
    // would be passed as the reply.
    if (!r.resposta.isEmpty())
        a << QStringLiteral("--answer") << r.resposta;
    // Both outputs are requested in the same run, so the caller supplies two separate paths, and
    // runs that go side by side need paths of their own.
    a << QStringLiteral("--pdf") << pdf << QStringLiteral("--text") << texto;
    return a;
}
