/*
 * Reads the bank movements of education transfers into Query1 and lays out a report that totals
 * them by month and decêndio. abre fills the dataset and computes the two grouping values of each
 * row; relatorio then builds the bands over that same dataset through a pipeline. The pipeline and
 * the callbacks set here read their data while the report prints, so the order is abre, relatorio,
 * print, and only then fecha. The object owns the report and its pipelines and must outlive any
 * printing.
 */
#include "statements/transfer_listing/ListagemTransferencias.h"

#include "framework/connection/BaseDados.h"
#include "framework/reports/ConvencoesRelatorio.h"
#include "framework/data/Currency.h"
#include "framework/firebird/FbStatement.h"
#include "framework/data/Formatos.h"
#include "statements/pattern/TdmDemonstrativo.h"

ListagemTransferencias::ListagemTransferencias() = default;
ListagemTransferencias::~ListagemTransferencias() = default;

std::pair<int, int> ListagemTransferencias::decendio(const QDate &data)
{
    // 5 February gives {1, 3}, 15 March {3, 1} and 31 December {12, 2}. The last return cannot
    // give month 0, because the tests above it have already taken every day of January.
    const int m = data.month(), d = data.day();
    if (m == 1 && d <= 20)
        return {m, 1};
    if (d > 10 && d <= 20)
        return {m, 1};
    if (d > 20)
        return {m, 2};
    return {m - 1, 3};
}

void ListagemTransferencias::abre(FbConnection &conexao, const QDate &de, const QDate &ate)
{
    // The inner joins drop a movement that has no transfer or whose account has no DESCON row of
    // type ED, and repeat one that matches several rows. The bounds are inclusive and apply to the
    // transfer's DTLAN, whereas sorting and grouping use the movement's DTLAN, so a printed date
    // can lie outside the period when the two differ.
    QStringList condicoes = {QStringLiteral("DESCON.TIPO='ED'"), QStringLiteral("TRANSFERENCIA.TIPO IN ('ED','FO')")};
    FbParams params;
    if (de.isValid()) {
        condicoes << QStringLiteral("TRANSFERENCIA.DTLAN >= :DATA1");
        params[QStringLiteral("DATA1")] = de;
    }
    if (ate.isValid()) {
        condicoes << QStringLiteral("TRANSFERENCIA.DTLAN <= :DATA2");
        params[QStringLiteral("DATA2")] = ate;
    }
    const QString sql = QStringLiteral("SELECT ORDCAI.REG, ORDCAI.ORDCRE, ORDCAI.NTRANSF, ORDCAI.CONTA, ORDCAI.DTLAN, ORDCAI.CHEQN, "
                                       "ORDCAI.CONCILIADO, ORDCAI.DTCONCILIA, ORDCAI.NOME, ORDCAI.CHEQORD, ORDCAI.DEBIT, ORDCAI.CREDI, "
                                       "TRANSFERENCIA.TIPO,TRANSFERENCIA.PERCE FROM ORDCAI INNER JOIN TRANSFERENCIA ON "
                                       "TRANSFERENCIA.NTRANSF=ORDCAI.NTRANSF INNER JOIN DESCON ON DESCON.CONTA=ORDCAI.CONTA WHERE ")
                            + condicoes.join(QStringLiteral(" AND "));
    TdmDemonstrativo::observaConsulta(sql, params);
    // The select runs before Query1 is touched, so if it throws, the rows of the previous opening
    // are still there.
    const FbResult r = conexao.select(sql, params);
    Query1.close();
    // The fields are declared again on each opening, so those of an earlier call have to go first.
    Query1.clearFields();
    Query1.addField(QStringLiteral("REG"), FieldType::Integer);
    Query1.addField(QStringLiteral("ORDCRE"), FieldType::Integer);
    Query1.addField(QStringLiteral("NTRANSF"), FieldType::Integer);
    Query1.addField(QStringLiteral("CONTA"), FieldType::String, 12);
    Query1.addField(QStringLiteral("DTLAN"), FieldType::DateTime);
    Query1.addField(QStringLiteral("CHEQN"), FieldType::String, 30);
    Query1.addField(QStringLiteral("CONCILIADO"), FieldType::String, 1);
    Query1.addField(QStringLiteral("DTCONCILIA"), FieldType::DateTime);
    Query1.addField(QStringLiteral("NOME"), FieldType::String, 50);
    Query1.addField(QStringLiteral("CHEQORD"), FieldType::Integer);
    Query1.addField(QStringLiteral("DEBIT"), FieldType::Float);
    Query1.addField(QStringLiteral("CREDI"), FieldType::Float);
    // MES and DECENDIO are not in the select. They stand before TIPO and PERCE here, so from this
    // point the field positions no longer match the query's columns.
    Query1.addField(QStringLiteral("MES"), FieldType::Integer);
    Query1.addField(QStringLiteral("DECENDIO"), FieldType::Integer);
    Query1.addField(QStringLiteral("TIPO"), FieldType::String, 2);
    Query1.addField(QStringLiteral("PERCE"), FieldType::Float);
    Query1.createDataSet();
    for (const auto &linha : r.rows) {
        // The values must follow the order of the addField calls: the first 12 columns as read,
        // the two computed values, then columns 12 and 13 (TIPO and PERCE). Column 4 is the
        // movement's DTLAN. A column added to the select shifts these indexes.
        std::vector<DbValue> v(linha.begin(), linha.begin() + 12);
        const auto [mes, dec] = decendio(linha[4].toDateTime().date());
        v.push_back(mes);
        v.push_back(dec);
        v.push_back(linha[12]);
        v.push_back(linha[13]);
        Query1.appendRecord(v);
    }
    // The groups break when MES or DECENDIO changes, so equal values must lie together, and date
    // order ensures this: 25 January, 5 February and 15 February give {1, 2}, {1, 3} and {2, 1}.
    Query1.setIndexFieldNames(QStringLiteral("DTLAN;NTRANSF"));
    Query1.first();
}

// Each call builds a new report and replaces the previous one, so a reference from an earlier call
// is no longer valid.
Relatorio &ListagemTransferencias::relatorio(const QString &titulo)
{
    m_pipeline = std::make_unique<PipelineDataSet>(Query1);
    m_relatorio = std::make_unique<Relatorio>(QStringLiteral("Relatorio"));
    Relatorio &r = *m_relatorio;
    r.nomeExibido = titulo;
    configuraPreview(r, Relatorio::Papel::Carta, false);
    r.pipeline = m_pipeline.get();
    r.semDados = Relatorio::SemDados::PaginaEmBranco;
    const QString moeda = QStringLiteral("#,0.00;-#,0.00");

    Banda &cab = r.cabecalho;
    cab.altura = 40;
    // Without the data module the client's details and the logo are left out, and the rest of the
    // report is still built.
    if (dm) {
        m_ppCliente = std::make_unique<PipelineDataSet>(dm->cdsCliente);
        m_ppLogo = std::make_unique<PipelineDataSet>(dm->cdsLogo);
        auto texto = [&](const QString &nome, const QString &campo, double y, bool negrito) {
            quebraECresce(cab.adiciona<TextoBD>(nome, QRectF(25, y, 145, 4.5), m_ppCliente.get(), campo)).fonte.negrito = negrito;
        };
        texto(QStringLiteral("ppDBText1"), QStringLiteral("CLNT1"), 0, true);
        texto(QStringLiteral("ppDBText2"), QStringLiteral("ENDERE"), 5, false);
        texto(QStringLiteral("ppDBText3"), QStringLiteral("CGC"), 9.5, false);
        cab.adiciona<TextoBD>(QStringLiteral("ppDBText4"), QRectF(170, 0, 30, 4.5), m_ppCliente.get(), QStringLiteral("MEXER")).alinhamento =
            Alinhamento::Direita;
        auto &logo = cab.adiciona<Imagem>(QStringLiteral("ppDBImage1"), QRectF(0, 0, 20, 15));
        logo.pipeline = m_ppLogo.get();
        logo.campo = QStringLiteral("LOGO");
    }
    auto &t = cab.adiciona<Rotulo>(QStringLiteral("ppTitulo"), QRectF(0, 17, 203, 4.5),
                                   QStringLiteral("DEMONSTRATIVO DAS TRANSFERENCIAS REFERENTE AOS REPASSES DECENDIAIS"));
    t.alinhamento = Alinhamento::Centro;
    t.fonte.negrito = true;
    cab.adiciona<Rotulo>(QStringLiteral("titulo"), QRectF(0, 22, 203, 4.5), titulo).alinhamento = Alinhamento::Centro;

    // The amount columns (and their headings) are right-aligned.
    struct Col { const char *titulo, *campo; double x, largura; bool numero; };
    // Each column starts where the one before it ends, so a changed width moves all those to its
    // right. The footers repeat the positions 137, 159 and 181 as literals and must be changed
    // along with them. PERCE is not flagged as a number and gets neither mask nor right alignment.
    static const Col cols[] = {{"TRANS", "NTRANSF", 0, 12, false},  {"DATA", "DTLAN", 12, 18, false},
                               {"ESPECIFICAÇÃO", "NOME", 30, 55, false}, {"CONTA", "CONTA", 85, 18, false},
                               {"TIPO", "TIPO", 103, 8, false},      {"PERC", "PERCE", 111, 10, false},
                               {"DECENDIO", "DECENDIO", 121, 16, false}, {"Debito", "DEBIT", 137, 22, true},
                               {"Crédito", "CREDI", 159, 22, true}};
    r.detalhe.altura = 4.5;
    for (const Col &c : cols) {
        auto &h = cab.adiciona<Rotulo>(QStringLiteral("cab") + QLatin1String(c.campo), QRectF(c.x, 33, c.largura, 4),
                                       QString::fromUtf8(c.titulo));
        h.fonte.negrito = true;
        auto &d = r.detalhe.adiciona<TextoBD>(QLatin1String(c.campo), QRectF(c.x, 0, c.largura, 4), m_pipeline.get(), QLatin1String(c.campo));
        if (c.numero) {
            d.formato = moeda;
            d.alinhamento = h.alinhamento = Alinhamento::Direita;
        } else if (QLatin1String(c.campo) == QLatin1String("DTLAN")) {
            d.formato = QStringLiteral("dd/mm/yyyy");
        } else if (QLatin1String(c.campo) == QLatin1String("NOME")) {
            quebraECresce(d); // the movement's description
        }
    }
    // The balance has a heading but no detail column; only the footers print it.
    auto &cabSaldo = cab.adiciona<Rotulo>(QStringLiteral("cabSaldo"), QRectF(181, 33, 22, 4), QStringLiteral("Saldo Transf"));
    cabSaldo.fonte.negrito = true;
    cabSaldo.alinhamento = Alinhamento::Direita;

    // A footer: its label, the debit and credit sums over its rows and the
    // balance credit - debit as currency, mask "#,#.00", bold.
    auto rodape = [&](Banda &b, const QString &sufixo, CalculoBD::Escopo escopo, Grupo *grupo,
                      std::function<QString()> texto) {
        b.altura = 6;
        auto &l = b.adiciona<Rotulo>(QStringLiteral("ppLabelTexto") + sufixo, QRectF(30, 1, 100, 4), QString());
        l.fonte.negrito = true;
        // The text is asked for at print time, since the month and decêndio are not known while
        // the layout is being built.
        l.aoImprimir = [texto](Componente &c) { static_cast<Rotulo &>(c).texto = texto(); };
        CalculoBD *somas[2];
        int i = 0;
        for (const char *campo : {"DEBIT", "CREDI"}) {
            auto &s = b.adiciona<CalculoBD>(QLatin1String("soma") + QLatin1String(campo) + sufixo,
                                            QRectF(i == 0 ? 137 : 159, 1, 22, 4), m_pipeline.get(), QLatin1String(campo));
            s.escopo = escopo;
            s.grupo = grupo;
            s.formato = moeda;
            s.alinhamento = Alinhamento::Direita;
            somas[i++] = &s;
        }
        auto &saldo = b.adiciona<Rotulo>(QStringLiteral("saldo") + sufixo, QRectF(181, 1, 22, 4), QString());
        saldo.alinhamento = Alinhamento::Direita;
        saldo.fonte.negrito = true;
        // The balance is worked out when the footer prints, from the two sums of the same band, so
        // it covers the same rows as they do. A credit of 1500.00 and a debit of 1200.50 leave
        // 299.50.
        saldo.aoImprimir = [debito = somas[0], credito = somas[1]](Componente &c) {
            const Currency s = Currency::fromDouble(credito->valor().toDouble() - debito->valor().toDouble());
            static_cast<Rotulo &>(c).texto = Formatos::FormatFloat(QStringLiteral("#,#.00"), s);
        };
    };
    // The month group is added first and encloses the decêndio group. The numbers 1 to 3 come back
    // in other months, so a decêndio total has meaning only within its month. A movement of 5
    // February is totalled in decêndio 3 of month 1 and therefore in month 1's total, not in
    // February's.
    Grupo &mes = r.adicionaGrupo(QStringLiteral("GrupoMes"), {QStringLiteral("MES")});
    Grupo &dec = r.adicionaGrupo(QStringLiteral("GrupoDecendio"), {QStringLiteral("DECENDIO")});
    // The footers show the month and decêndio of the group being closed,
    // which the report reads before moving on.
    auto atual = [this](const char *campo) { return QString::number(m_pipeline->valor(QLatin1String(campo)).toInt()); };
    rodape(dec.rodape, QStringLiteral("Dec"), CalculoBD::Escopo::Grupo, &dec, [atual] {
        return QStringLiteral("TOTAL DO ") + atual("DECENDIO") + QStringLiteral("º DECENDIO NO MÊS ") + atual("MES");
    });
    rodape(mes.rodape, QStringLiteral("Mes"), CalculoBD::Escopo::Grupo, &mes,
           [atual] { return QStringLiteral("TOTAL NO MÊS ") + atual("MES"); });
    // The closing line sums the whole report, so it has no group and its label needs no row
    // values.
    rodape(r.sumario, QStringLiteral("Total"), CalculoBD::Escopo::Relatorio, nullptr, [] { return QStringLiteral("T o t a l "); });
    // The callback is stored in the report it refers to, which lives on the heap, so the reference
    // stays good as long as the callback does. dm is tested again because this runs later, at
    // printing.
    r.antesImprimir = [&r] {
        if (dm)
            mostraLogo(r, {QStringLiteral("ppDBImage1")}, dm->cdsLogo);
    };
    return r;
}
