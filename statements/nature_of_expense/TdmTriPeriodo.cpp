/*
 * Produces the statement of education expense by inciso of Art. 70 of Lei 9.394, one row per
 * inciso with an earlier balance, the period's columns and their total. botaoImprimir checks the
 * period and the classification of the allocations, then the generator of the era fills a table in
 * memory: Query_inci up to 2018, cdsInci afterwards. montaRelatorio lays out the report over that
 * table, and its print handlers read the rows and column sums only while printing. The table must
 * therefore be complete before the layout is built and stay open afterwards. From 2019 the amounts
 * come from one of two queries with the same columns, chosen by plano().
 */
#include "statements/nature_of_expense/TdmTriPeriodo.h"

#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/data/Currency.h"
#include "framework/data/Formatos.h"
#include "statements/pattern/LayoutEducacao.h"

using namespace RegrasEducacao;

namespace {

// The IS NULL half is needed because NOT LIKE on a null BALCO is neither true nor false in SQL,
// and the row would be dropped. The outer parentheses keep the OR from spreading over the
// conditions joined to it by AND.
const QString semBalco3211 = QStringLiteral("(%1.BALCO NOT LIKE '3211%' OR %1.BALCO IS NULL)");

// The infant and fundamental groups of the allocations (CFPRO and level).
QString grupoInfantil(const QString &d)
{
    return qualquerMascara(d + QStringLiteral(".CFPRO"), {QStringLiteral("12.365%"), QStringLiteral("12.367%"),
                                                          QStringLiteral("12.368%"), QStringLiteral("12.122%")});
}

QString grupoFundamental(const QString &d)
{
    // Programs 12.367, 12.368 and 12.122 are also in the infant group, so here they count only
    // with TIPO_KORV 'EF'. 12.361 and 12.366 belong to this group whatever their type.
    return QStringLiteral("(%1 OR (%2 AND %3.TIPO_KORV = 'EF'))")
        .arg(qualquerMascara(d + QStringLiteral(".CFPRO"), {QStringLiteral("12.361%"), QStringLiteral("12.366%")}),
             qualquerMascara(d + QStringLiteral(".CFPRO"),
                             {QStringLiteral("12.367%"), QStringLiteral("12.368%"), QStringLiteral("12.122%")}),
             d);
}

// FUNDEB money of the era, and the second resource group ("Rec. Próprios").
QString dinheiroFundeb(Era era, const QString &d)
{
    const QString fontes = qualquerMascara(d + QStringLiteral(".FONTE_STN"), fontesFundeb(era));
    // In this era the two money groups use the same source masks and are told apart by COMPFR_STN
    // alone: '1070' here, '0' in segundoGrupo. Changing one test without the other could count an
    // allocation twice or lose it.
    if (era == Era::Apos2021)
        return QStringLiteral("(%1 AND %2.COMPFR_STN = '1070')").arg(fontes, d);
    return fontes;
}

QString segundoGrupo(Era era, const QString &d)
{
    if (era == Era::Apos2021)
        return QStringLiteral("(%1 AND %2.COMPFR_STN = '0')")
            .arg(qualquerMascara(d + QStringLiteral(".FONTE_STN"), fontesFundeb(era)), d);
    return condicaoRecursosProprios2019(d);
}

// The order is a contract: index 0 is the expense before the period and 1 to 6 are the period's
// columns. The selections in geraApos2018, the result columns of both queries and the fields of
// cdsInci follow the same positions.
const QStringList colunasApos2018 = {QStringLiteral("ANTERIOR"),         QStringLiteral("FUNDEB_CRECHE"),
                                     QStringLiteral("FUNDEB_PREESCOLA"), QStringLiteral("FUNDEB_EF"),
                                     QStringLiteral("PROPRIOS_CRECHE"),  QStringLiteral("PROPRIOS_PREESCOLA"),
                                     QStringLiteral("PROPRIOS_EF")};

} // namespace

TdmTriPeriodo::TdmTriPeriodo() = default;
TdmTriPeriodo::~TdmTriPeriodo() = default;

// The settled stage is checked first for any quarter, so going back from the fourth quarter to an
// earlier one restores it. Index 3, the fourth quarter, then moves the choice to the committed
// stage.
void TdmTriPeriodo::trimestreEscolhido(int index)
{
    gerenciaRadio(QStringLiteral("SET_CHECKED"), tela.checkLiq, true);
    if (index == 3)
        gerenciaRadio(QStringLiteral("SET_CHECKED"), tela.checkEmp, true);
}

// Up to 2018 the text is two hand-padded lines joined by a carriage return; later it is one
// sentence left to wrap. The match is exact and case-sensitive: "II" finds the second entry, while
// "ii" or "IX" gives an empty text.
QString TdmTriPeriodo::textoInciso(const QString &inci, bool apos2018)
{
    struct Texto { const char *inci, *l1, *l2, *apos; };
    static const Texto textos[] = {
        {"I", "I   - Remuneração   e   aperfeiçoamento   do    pessoal  e", "demais profissionais da educação..........................",
         "I - Remuneração e aperfeiçoamento do pessoal docente e demais profissionais da educação"},
        {"II", "II  - Aquisição, manutenção, construção e conserv de insta", "lações e equipamentos necessarios ao ensino...............",
         "II - Aquisição, manutenção, construção e conservação de instalações e equipamentos necessários ao ensino"},
        {"III", "III - Uso e manutenção de bens  e  serviços  vinculados ao", "ensino....................................................",
         "III - Uso e manutenção de bens  e  serviços  vinculados ao ensino"},
        {"IV", "IV  - Levant. estatístico,  estudos  e  pesquisas  visando", "precipuamente ao aprimor da qualid e à expansão do ensino.",
         "IV - Levantamentos estatísticos, estudos e pesquisas visando precipuamente ao aprimoramento da qualidade e à expansão do ensino"},
        {"V", "V   - Realização de atividades-meio necessárias ao funcio-", "namento dos sistemas de ensino............................",
         "V - Realização de atividades-meio necessárias ao funcionamento dos sistemas de ensino"},
        {"VI", "VI  - Concessão de bolsas de estudo  a  alunos  de escolas", "públicas e privadas.......................................",
         "VI - Concessão de bolsas de estudo a alunos de escolas públicas e privadas"},
        {"VII", "VII - Amortização e custeio de operações de crédito desti-", "nadas a atender ao disposto nos incisos deste artigo......",
         "VII - Amortização e custeio de operações de crédito destinadas a atender ao disposto nos incisos deste artigo"},
        {"VIII", "VIII- Aquisição de material didático-escolar e  manutenção", "de programas de transporte escolar........................",
         "VIII - Aquisição de material didático-escolar e manutenção de programas de transporte escolar"},
    };
    for (const Texto &t : textos)
        if (inci == QLatin1String(t.inci))
            return apos2018 ? QString::fromUtf8(t.apos)
                            : QString::fromUtf8(t.l1) + QLatin1Char('\r') + QString::fromUtf8(t.l2);
    return {};
}

// There are just two outcomes: whenever the committed radio is not checked, the stage is the
// settled one.
Estagio TdmTriPeriodo::estagio() const
{
    return gerenciaRadio(QStringLiteral("IS_CHECKED"), tela.checkEmp) ? Estagio::Empenhada : Estagio::Liquidada;
}

// Nothing is generated unless the period can be read and at least one allocation carries an
// inciso, since the report's rows are the incisos themselves.
void TdmTriPeriodo::botaoImprimir()
{
    if (!lePeriodo(tela.edtDe, tela.edtAte, TipoMensagem::Aviso))
        return;
    // This query object belongs to dm and is lent to leClausulaReserva later, so it is closed and
    // its parameters are cleared before the new text is opened. The check has no date condition:
    // one classified allocation anywhere in desdis is enough to pass.
    dm->qrAtualiza.Close();
    dm->qrAtualiza.SQL = QStringLiteral("select ficha from desdis where inci is not null and inci<>''");
    dm->qrAtualiza.Params.clear();
    dm->qrAtualiza.Open();
    if (dm->qrAtualiza.dados().isEmpty()) {
        mensagem(QStringLiteral("As fichas da Despesa não estão classificadas com o inciso - Art. 70, Lei 9.394! "
                                "Entre alterando as fichas da despesa e informe o inciso das fichas do ensino!"),
                 TipoMensagem::Aviso);
        return;
    }
    geraPorEra();
}

// Runs one query for the earlier expense and one per period column, then joins them in memory by
// inciso over a master list.
void TdmTriPeriodo::geraAte2018()
{
    QString clausula = leClausulaReserva(dm->qrAtualiza, Apelidos::Nenhum);
    const Estagio e = estagio();
    // The reserve clause restricts only the committed stage. An empty clause still leaves valid
    // SQL, because the text around it brings its own AND.
    if (e == Estagio::Liquidada)
        clausula.clear();
    // Two forms of the same stage, one built for the days before the period and one for the days
    // within it; each query must use the tables and the date column of its own form.
    const FormaEstagio antes = formaEstagio(e, Apelidos::Nenhum, diasAntes());
    const FormaEstagio f = formaEstagio(e, Apelidos::Nenhum, diasPeriodo());
    const QString balco = semBalco3211.arg(QStringLiteral("DESDIS"));
    // The date column is put into periodo first, and the other texts go in through a single arg
    // call. That call replaces all markers in one pass, so a percent sign inside an inserted text,
    // such as the '3211%' mask, is not taken for a marker.
    auto soma = [&](ClientDataSet &ds, const QString &resultado, const FormaEstagio &forma, const QString &periodo,
                    const QString &familia) {
        abreConsulta(ds, QStringLiteral("SELECT DESDIS.INCI, SUM(%1) AS %2 FROM %3 WHERE %4 AND %5 %6 AND %7 GROUP BY DESDIS.INCI")
                             .arg(forma.valor, resultado, forma.tabelas, periodo.arg(forma.data), familia, clausula, balco));
    };
    // The earlier balance is a single column over the four types that the three period queries
    // split: FO and FM, EI, EF. A type added to one of those must be added here too, or the
    // balance stops matching them.
    soma(Query_anterior, QStringLiteral("ANTERIOR"), antes, QStringLiteral("%1 < :DE"),
         QStringLiteral("(DESDIS.TIPO IN ('FO','FM','EI','EF'))"));
    const QString noPeriodo = QStringLiteral("%1 BETWEEN :DE AND :ATE");
    soma(QueryFundef, QStringLiteral("FUNDEF"), f, noPeriodo, QStringLiteral("DESDIS.TIPO IN ('FO','FM')"));
    soma(Query841, QStringLiteral("ED841"), f, noPeriodo, QStringLiteral("DESDIS.TIPO IN ('EI')"));
    soma(Query842, QStringLiteral("ED842"), f, noPeriodo, QStringLiteral("DESDIS.TIPO IN ('EF')"));

    // The master decides which incisos get a row: those with an expense in DESPES dated up to the
    // period's end, whatever the type or the stage. An inciso whose expense falls outside the four
    // types is still listed, with empty columns and a total of 0.
    ClientDataSet mestre;
    abreConsulta(mestre, QStringLiteral("SELECT DISTINCT DESDIS.INCI FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                                        "WHERE DESPES.DATAE <= :ATE AND %1 AND DESDIS.INCI<>'' AND DESDIS.INCI IS NOT NULL")
                             .arg(balco));
    // The master with its lookups: a column without a row for the inciso
    // stays empty and counts 0 in the total.
    Query_inci.close();
    Query_inci.clearFields();
    // Four characters hold the longest inciso that textoInciso knows, "VIII".
    Query_inci.addField(QStringLiteral("inci"), FieldType::String, 4);
    for (const char *c : {"Anterior", "FUNDEF", "ED841", "ED842", "total"})
        Query_inci.addField(QLatin1String(c), FieldType::Currency);
    Query_inci.createDataSet();
    auto busca = [](ClientDataSet &ds, const DbValue &inci, const QString &campo) -> DbValue {
        if (!ds.locate(QStringLiteral("INCI"), {inci}))
            return {};
        return ds.value(campo);
    };
    for (mestre.first(); !mestre.eof(); mestre.next()) {
        const DbValue inci = mestre.value(0);
        const DbValue ant = busca(Query_anterior, inci, QStringLiteral("ANTERIOR"));
        const DbValue fun = busca(QueryFundef, inci, QStringLiteral("FUNDEF"));
        const DbValue e1 = busca(Query841, inci, QStringLiteral("ED841"));
        const DbValue e2 = busca(Query842, inci, QStringLiteral("ED842"));
        // The earlier balance stays out of the total. With 100 before the period and 50, 20 and 30
        // in its columns, the total is 100, not 200.
        const Decimal total = fun.toDecimal() + e1.toDecimal() + e2.toDecimal();
        Query_inci.appendRecord({inci, ant, fun, e1, e2, total});
    }
    Query_inci.first();
    // The report is built only now because it wraps the finished Query_inci. The lookup queries
    // can be closed after printing, since their amounts were copied into that table.
    montaRelatorio(false, textoEstagio(e));
    imprimir(*m_relatorio);
    fecha();
}

// Builds one selection per column, sums them by inciso through either form of the query and copies
// the result into cdsInci with the total added.
void TdmTriPeriodo::geraApos2018(Era era)
{
    // From 2021 the tables are read under aliases. The same value has to reach the reserve clause,
    // both stage forms and desdis(), or the conditions would name a table the query does not have.
    const Apelidos apelidos = era == Era::Apos2021 ? Apelidos::BeA : Apelidos::Nenhum;
    QString clausula = leClausulaReserva(dm->qrAtualiza, apelidos);
    const Estagio e = estagio();
    if (e == Estagio::Liquidada)
        clausula.clear();
    const FormaEstagio antes = formaEstagio(e, apelidos, diasAntes());
    const FormaEstagio f = formaEstagio(e, apelidos, diasPeriodo());
    const QString d = desdis(apelidos);
    const QString infantil = grupoInfantil(d), fundamental = grupoFundamental(d);
    const QString fundeb = dinheiroFundeb(era, d), segundo = segundoGrupo(era, d);
    const QString creche = QStringLiteral("%1.TIPO_KORV = 'CR'").arg(d);
    const QString preEscola = QStringLiteral("%1.TIPO_KORV = 'PE'").arg(d);
    const QString crOuPe = QStringLiteral("%1.TIPO_KORV IN ('CR', 'PE')").arg(d);
    const QString noPeriodo = QStringLiteral("%1 BETWEEN :DE AND :ATE").arg(f.data);
    // One condition per entry of colunasApos2018, in the same order. The first is the union of the
    // other six, so the earlier balance covers exactly the allocations that the period columns can
    // show. Within one money group an allocation falls in one column at most: 12.367 with type
    // 'PE' goes to pre-school and with 'EF' to fundamental, while 12.365 with 'EF' goes to none. A
    // changed column condition needs the same change in the first entry.
    const QStringList selecoes = {
        QStringLiteral("((%1 AND %2 AND %3) OR (%1 AND %4) OR (%5 AND %2 AND %3) OR (%5 AND %4))")
            .arg(fundeb, infantil, crOuPe, fundamental, segundo),
        QStringLiteral("(%1 AND %2 AND %3)").arg(fundeb, infantil, creche),
        QStringLiteral("(%1 AND %2 AND %3)").arg(fundeb, infantil, preEscola),
        QStringLiteral("(%1 AND %2)").arg(fundeb, fundamental),
        QStringLiteral("(%1 AND %2 AND %3)").arg(segundo, infantil, creche),
        QStringLiteral("(%1 AND %2 AND %3)").arg(segundo, infantil, preEscola),
        QStringLiteral("(%1 AND %2)").arg(segundo, fundamental),
    };
    const QString balco = QStringLiteral("(%1.BALCO IS NULL OR %1.BALCO NOT LIKE '3211%')").arg(d);
    QString sql;
    // Both forms return the inciso followed by the seven amounts, which are read below by
    // position. Only the single pass sorts by inciso itself.
    if (plano() == Plano::ComoEscrito) {
        QStringList ramos;
        for (int i = 0; i < colunasApos2018.size(); ++i) {
            // Each branch carries its sum in its own position and a typed zero in the other six,
            // so the branches of the union have the same shape. For i = 2 the amounts are 0, 0,
            // the sum, 0, 0, 0, 0.
            QStringList colunas;
            for (int j = 0; j < colunasApos2018.size(); ++j)
                colunas << (i == j ? QStringLiteral("SUM(%1)").arg(f.valor) : QStringLiteral("CAST(0 AS NUMERIC(18,2))"))
                               + QStringLiteral(" AS ") + colunasApos2018[j];
            // The earlier expense and the period columns: their own date ranges.
            ramos << QStringLiteral("SELECT %1.INCI, %2 FROM %3 WHERE %4 AND %5 %6 AND %7 GROUP BY %1.INCI")
                         .arg(d, colunas.join(QStringLiteral(", ")), i == 0 ? antes.tabelas : f.tabelas,
                              i == 0 ? QStringLiteral("%1 < :DE").arg(antes.data) : noPeriodo, selecoes[i], clausula, balco);
        }
        QStringList somas;
        for (const QString &c : colunasApos2018)
            somas << QStringLiteral("SUM(%1) AS %1").arg(c);
        // UNION drops identical rows, but two branches keep their sums in different positions, so
        // their rows for an inciso can be equal only when both sums are 0, and no amount is lost.
        // NULLIF turns an empty inciso into null, so one test removes both kinds of unclassified
        // row.
        sql = QStringLiteral("WITH RECURSIVE TAB AS (%1) SELECT INCI, %2 FROM TAB "
                             "WHERE NULLIF(INCI, '') IS NOT NULL GROUP BY INCI")
                  .arg(ramos.join(QStringLiteral(" UNION ")), somas.join(QStringLiteral(", ")));
    } else {
        // The conditions are appended right after a closed parenthesis, so the text has to start
        // with AND. It does even when the reserve clause is empty, because the AND before balco is
        // always added.
        sql = somaNumaPassada(e, apelidos, selecoes, clausula + QStringLiteral(" AND ") + balco);
    }
    ClientDataSet consulta;
    abreConsulta(consulta, sql);

    cdsInci.close();
    cdsInci.clearFields();
    cdsInci.addField(QStringLiteral("inci"), FieldType::String, 4);
    for (const char *c : {"anterior", "fundeb_Creche", "fundeb_PreEscola", "fundeb_EF", "proprios_Creche",
                          "proprios_PreEscola", "proprios_EF", "total"})
        cdsInci.addField(QLatin1String(c), FieldType::Currency);
    cdsInci.createDataSet();
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        // The record is appended by position: the inciso, the seven amounts and then the total,
        // matching the order of the fields created above. Index 0 is copied but not added, so the
        // total covers the period alone. An empty amount is copied as empty and adds 0.
        std::vector<DbValue> linha{consulta.value(0)};
        Decimal total;
        for (int j = 0; j < colunasApos2018.size(); ++j) {
            const DbValue v = consulta.value(j + 1);
            linha.push_back(v);
            if (j > 0)
                total += v.toDecimal();
        }
        linha.push_back(total);
        cdsInci.appendRecord(linha);
    }
    cdsInci.first();
    montaRelatorio(true, textoEstagio(e));
    imprimir(*m_relatorio);
    fecha();
}

QString TdmTriPeriodo::somaNumaPassada(Estagio e, Apelidos apelidos, const QStringList &selecoes, const QString &condicoes) const
{
    // The stage's rows up to the period's end are read once, from the
    // allocations any column selects (the selections name the allocation
    // only), and summed per allocation before and within the period; the
    // columns are then the allocations' sums that each selection keeps,
    // by inciso. The written form is a union of one select per column
    // (the earlier expense and each period column), each grouped by
    // inciso, summed again by inciso: where a column's rows are all
    // without amount its sum is empty, and the other columns' zeros make
    // it 0 unless no other column has a row for the inciso. So are these.
    const QString d = desdis(apelidos);
    // A single form has to serve both ranges here, so it is given the days before the period
    // together with those within it, unlike the written form, which uses two.
    const FormaEstagio f = formaEstagio(e, apelidos, diasAntes() + diasPeriodo());
    const QString periodo = QStringLiteral("%1 BETWEEN :DE AND :ATE").arg(f.data);
    const QString antes = QStringLiteral("%1 < :DE").arg(f.data);
    // The count and the sum answer different questions: COUNT takes each row in the range even
    // when its amount is null, while SUM skips nulls and stays null if it finds no amount. Two
    // rows with null amounts give a count of 2 and a null sum, and the columns built later depend
    // on that difference.
    const QString porFicha =
        QStringLiteral("SELECT %1.FICHA, COUNT(CASE WHEN %2 THEN 1 END) AS N_ANTES, SUM(CASE WHEN %2 THEN %3 END) AS S_ANTES, "
                       "COUNT(CASE WHEN %4 THEN 1 END) AS N_PERIODO, SUM(CASE WHEN %4 THEN %3 END) AS S_PERIODO "
                       "FROM %5 WHERE (%2 OR %4) AND (%6) %7 GROUP BY %1.FICHA")
            .arg(d, antes, f.valor, periodo, f.tabelas, selecoes.join(QStringLiteral(" OR ")), condicoes);
    // The counts and sums of each column by inciso.
    QStringList porInciso;
    QStringList contagens;
    // Column 0 reads the figures before the period and the other six those within it. The count
    // falls back to 0 so that the counts can be added together, but the sum may stay null, which
    // the next step needs to see.
    for (int i = 0; i < colunasApos2018.size(); ++i) {
        const QString n = i == 0 ? QStringLiteral("N_ANTES") : QStringLiteral("N_PERIODO");
        const QString v = i == 0 ? QStringLiteral("S_ANTES") : QStringLiteral("S_PERIODO");
        porInciso << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN T.%2 END), 0) AS N%3, SUM(CASE WHEN %1 THEN T.%4 END) AS S%3")
                         .arg(selecoes[i], n, QString::number(i), v);
        contagens << QStringLiteral("N%1").arg(i);
    }
    QStringList colunas;
    for (int i = 0; i < colunasApos2018.size(); ++i) {
        QStringList outras;
        for (int j = 0; j < colunasApos2018.size(); ++j)
            if (j != i)
                outras << contagens[j];
        // Three cases for a column: a sum is used as it is; a column that has rows but no amount
        // is null if no other column has rows, and 0 if one has; a column without rows is 0. With
        // S2 null and N2 = 3, the result is null when the other counts add up to 0, and 0 as soon
        // as N5 is 1.
        colunas << QStringLiteral("CASE WHEN S%1 IS NOT NULL THEN S%1 WHEN N%1 > 0 AND %2 = 0 THEN CAST(NULL AS NUMERIC(18,2)) "
                                  "ELSE CAST(0 AS NUMERIC(18,2)) END AS %3")
                       .arg(QString::number(i), outras.join(QLatin1Char('+')), colunasApos2018[i]);
    }
    // The alias must be the one desdis() returns, because the selections already carry it.
    const QString tabela = apelidos == Apelidos::BeA ? QStringLiteral("DESDIS A") : QStringLiteral("DESDIS");
    // T holds just the allocation number and its figures, so DESDIS is joined again to give the
    // inciso and the columns that the selections test. The selections are thus applied twice:
    // joined by OR to limit the rows read, then one by one to share the sums among the columns.
    return QStringLiteral("WITH T AS (%1), U AS (SELECT %2.INCI, %3 FROM T INNER JOIN %4 ON %2.FICHA = T.FICHA "
                          "WHERE NULLIF(%2.INCI, '') IS NOT NULL GROUP BY %2.INCI) "
                          "SELECT INCI, %5 FROM U WHERE %6 > 0 ORDER BY INCI")
        .arg(porFicha, d, porInciso.join(QStringLiteral(", ")), tabela, colunas.join(QStringLiteral(", ")),
             contagens.join(QLatin1Char('+')));
}

// Closes only the four lookup queries of the layout up to 2018. Query_inci and cdsInci stay open
// because the pipeline and the report kept by the module still refer to them.
void TdmTriPeriodo::fecha()
{
    for (ClientDataSet *ds : {&Query_anterior, &QueryFundef, &Query841, &Query842})
        ds->close();
}

// Expects the era's table to be filled already. Both layouts share this code; the suffix "_apos"
// and the paired names keep their components apart.
void TdmTriPeriodo::montaRelatorio(bool apos2018, const QString &textoEstagio)
{
    ClientDataSet &linhas = apos2018 ? cdsInci : Query_inci;
    m_pipeline = std::make_unique<PipelineDataSet>(linhas);
    m_relatorio = std::make_unique<Relatorio>(apos2018 ? QStringLiteral("relatorioApos2018") : QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = QStringLiteral("Demonstrativo da Educação de ") + dataDe + QStringLiteral(" a ") + dataAte;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    // The report gets a plain pointer and the module keeps ownership, so m_pipeline must live for
    // as long as the report can be printed.
    r.pipeline = m_pipeline.get();
    const QString s = apos2018 ? QStringLiteral("_apos") : QString();

    const QString titulo = QStringLiteral("DEMONSTRATIVO DA EDUCAÇÃO\rEXERCICIO DE ") + campoCliente(QStringLiteral("MEXER"))
                           + QStringLiteral(" - De ") + dataDe + QStringLiteral(" até ") + dataAte;
    // Each entry gives the field, the column title, the heading of its group, the number format
    // and whether the column gets a share in the summary. The heading is written only on the first
    // column of its group. The earlier balance and the total have the flag off because the shares
    // concern the period columns.
    std::vector<LayoutEducacao::Coluna> colunas;
    const QString parenteses = QStringLiteral("#,0.00;(#,0.00)"), menos = QStringLiteral("#,0.00;-#,0.00");
    if (!apos2018) {
        colunas = {{QStringLiteral("Anterior"), QStringLiteral("Anterior"), QString(), parenteses, false},
                   {QStringLiteral("FUNDEF"), QStringLiteral("Ensi Fundam"), QStringLiteral("Rec FUNDEF"), parenteses, true},
                   {QStringLiteral("ED841"), QStringLiteral("Ensi Infant"), QStringLiteral("Recursos Proprios"), menos, true},
                   {QStringLiteral("ED842"), QStringLiteral("Ensi Fundam"), QString(), parenteses, true},
                   {QStringLiteral("total"), QStringLiteral("TOTAL"), QString(), parenteses, false}};
    } else {
        colunas = {{QStringLiteral("anterior"), QStringLiteral("Anterior"), QString(), parenteses, false},
                   {QStringLiteral("fundeb_Creche"), QStringLiteral("Creche"), QStringLiteral("Rec. FUNDEB"), parenteses, true},
                   {QStringLiteral("fundeb_PreEscola"), QStringLiteral("Pré-Escola"), QString(), parenteses, true},
                   {QStringLiteral("fundeb_EF"), QStringLiteral("Ens. Fund."), QString(), parenteses, true},
                   {QStringLiteral("proprios_Creche"), QStringLiteral("Creche"), QStringLiteral("Rec. Próprios"), menos, true},
                   {QStringLiteral("proprios_PreEscola"), QStringLiteral("Pré-Escola"), QString(), menos, true},
                   {QStringLiteral("proprios_EF"), QStringLiteral("Ens. Fund."), QString(), parenteses, true},
                   {QStringLiteral("total"), QStringLiteral("TOTAL"), QString(), parenteses, false}};
    }
    // The inciso texts to the left of the amount columns. Up to 2018 each
    // is two fixed lines, the column as wide as the longer line.
    const double larguraTexto = apos2018 ? 60 : 76;
    // The amount columns split equally what the text leaves of the 203 wide band. Up to 2018 that
    // is (203 - 78) / 5 = 25 each; afterwards (203 - 62) / 8 = 17.625.
    const double x0 = larguraTexto + 2, largura = (203 - x0) / static_cast<double>(colunas.size());
    Banda &cab = r.cabecalho;
    cab.altura = 48;
    adicionaEntidade(cab, s);
    auto &t = cab.adiciona<Rotulo>(apos2018 ? QStringLiteral("ppTitulo") : QStringLiteral("TITULO"), QRectF(0, 17, 203, 9), titulo);
    t.alinhamento = Alinhamento::Centro;
    t.fonte.negrito = true;
    t.quebraLinha = true;
    if (!apos2018) {
        cab.adiciona<Rotulo>(QStringLiteral("ppLabel1"), QRectF(0, 28, larguraTexto, 4), QStringLiteral("Objetivos Basicos"));
        cab.adiciona<Rotulo>(QStringLiteral("ppLabel2"), QRectF(0, 32, larguraTexto, 4), QStringLiteral("Lei 9.394,  Artigo 70, inciso:"));
        cab.adiciona<Rotulo>(QStringLiteral("ppLabel3"), QRectF(0, 36, larguraTexto, 4), QStringLiteral("Art. 70 LDB"));
    } else {
        cab.adiciona<Rotulo>(QStringLiteral("ppLabel3_apos"), QRectF(0, 36, larguraTexto, 4), QStringLiteral("Art. 70 LDB"));
    }
    auto &tipo = cab.adiciona<Rotulo>(apos2018 ? QStringLiteral("pptipo2") : QStringLiteral("pptipo"), QRectF(x0, 28, 203 - x0, 4), textoEstagio);
    tipo.alinhamento = Alinhamento::Centro;
    tipo.fonte.negrito = true;

    LayoutEducacao::adicionaColunas(r, colunas, x0, largura, 33, m_pipeline.get(), s);

    auto &memo = r.detalhe.adiciona<Memo>(apos2018 ? QStringLiteral("ppMemo1") : QStringLiteral("textoinci"), QRectF(0, 0, larguraTexto, 7), QString());
    memo.fonte.tamanho = 7;
    // The text is looked up when the memo prints, because the inciso comes from the row the
    // pipeline is on at that moment.
    memo.aoImprimir = [this, apos2018](Componente &c) {
        const QString texto = textoInciso(m_pipeline->valor(QStringLiteral("inci")).toString(), apos2018);
        if (!texto.isEmpty())
            static_cast<Memo &>(c).texto = texto;
    };

    // Summary: the column sums, the shares of the period columns over the
    // sum of total, the city-and-date line and the signers.
    Banda &sum = r.sumario;
    sum.altura = 70;
    sum.adiciona<Rotulo>(QStringLiteral("ppLabelTotal") + s, QRectF(0, 1, larguraTexto, 4), QStringLiteral("Total da despesa"));
    sum.adiciona<Rotulo>(QStringLiteral("ppLabelPerc") + s, QRectF(0, 6, larguraTexto, 4), QStringLiteral("Percentuais"));
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const auto &c = colunas[i];
        // The same x0 and width as the columns above, so each share stands under its own column.
        const QRectF caixa(x0 + largura * static_cast<double>(i), 6, largura, 4);
        if (c.campo == QLatin1String("total")) {
            auto &cem = sum.adiciona<Rotulo>(QStringLiteral("perc_total") + s, caixa, QStringLiteral("100,00"));
            cem.alinhamento = Alinhamento::Direita;
        } else if (c.percentual) {
            // The fundamental column of the older layout has a component name of its own; the
            // other shares are named after their field.
            const QString nome = (!apos2018 && c.campo == QLatin1String("FUNDEF")) ? QStringLiteral("fundefporcento")
                                                                                   : QStringLiteral("perc_") + c.campo;
            auto &p = sum.adiciona<Rotulo>(nome, caixa, QStringLiteral("0,00"));
            p.alinhamento = Alinhamento::Direita;
            // The field name is captured by value because colunas is gone by the time the report
            // prints. linhas may be captured by reference since it refers to a member table.
            p.aoImprimir = [this, campo = c.campo, &linhas](Componente &comp) {
                const Decimal somaTotal = linhas.sum(QStringLiteral("total")).toDecimal();
                // With a total of 0 the label keeps its "0,00" and the division is never reached.
                if (somaTotal == Decimal())
                    return;
                const Currency parte = Currency::fromDecimal(linhas.sum(campo).toDecimal());
                const Currency todo = Currency::fromDecimal(somaTotal);
                // A column of 250 in a total of 1000 gives 25 percent. Each share is rounded on
                // its own, so three equal columns show 33.33 each and add up to 99.99 beside the
                // fixed 100,00 of the total.
                const Currency perc = Currency::fromDouble(parte.toDouble() / todo.toDouble() * 100.0);
                static_cast<Rotulo &>(comp).texto = Formatos::FormatFloat(QStringLiteral("0.00"), perc);
            };
        }
    }
    adicionaRodape(r, sum, apos2018 ? QStringLiteral("ppNomeData") : QStringLiteral("nomedata"), 14, s);
}
