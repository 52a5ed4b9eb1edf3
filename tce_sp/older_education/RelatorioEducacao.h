#pragma once

#include "framework/reports/Relatorio.h"
#include "tce_sp/older_education/ModeloEducacao.h"

#include <QHash>
#include <memory>
#include <vector>

class ClientDataSet;

// The texts a print of the older education statement sets.
struct TextosEducacao
{
    QString titulo;      // TITULO and titulo2
    QString tit, tit2;   // the article lines of the two parts
    QString caption25;   // the summary's share line (TCE-MT: the opener's)
    QString meses;       // the period column's heading
    QString nomedata;    // city and date line
    QString pptipo;      // "EMPENHADA" / "LIQUIDADA"
    // PRE, PREN, CON, CONN, TES, TESN of the entity: post and name of the
    // three signers.
    QString cargo[3], nome[3];
    bool resumida = false; // the expense listing without its element lines
};

// The report of the older education statement: the revenue part (revenues
// subject to the share by group, the mandatory amount, the revenues counted
// in full, the signers) and, on a new page, the expense part (expenses by
// level of education and program/activity, the deductions, the transfer to
// the social-security fund, the expense total and the summary, the
// signers). It only reads the statement model.
class RelatorioEducacao
{
public:
    RelatorioEducacao(ModeloEducacao &modelo, VarianteEducacao variante, const TextosEducacao &textos,
                      ClientDataSet *cliente, ClientDataSet *logo);
    ~RelatorioEducacao();

    Relatorio &relatorio() { return *m_relatorio; }

private:
    // pagina: 0 no page number, 1 the number, 2 the number with the count.
    // Returns the article line, under which the column headings go.
    const Componente *cabecalho(Banda &banda, const QString &sufixo, const QString &titulo, const QString &tit, int pagina);
    // The components of the band from desde on move down with acima.
    static void segue(Banda &banda, std::size_t desde, const Componente *acima);
    void assinaturas(Banda &banda, double y, int primeiro, const QString &nomeData);
    void parteReceita();
    std::unique_ptr<Relatorio> parteDespesa();
    Pipeline *pipe(const ClientDataSet &ds);

    ModeloEducacao &m_modelo;
    VarianteEducacao m_variante;
    TextosEducacao m_textos;
    ClientDataSet *m_cliente;
    ClientDataSet *m_logo;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
    std::unique_ptr<PipelineDataSet> m_ppCliente, m_ppLogo;
    // The signers' names and posts (NOME0..2, CARGO0..2).
    PipelineRegistro m_ppAssinantes;
    std::unique_ptr<Relatorio> m_relatorio;
    // Group sums, by group text.
    QHash<QString, Trio> m_grupos;
};
