#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

class FbConnection;

// The entity of the exercise database (CADCLI), the suite's module
// parameters (CONFIG_KORV) and the database structure version (VERSAO).
// Created once, right after connecting: it sets the database session
// context, adds the CADCLI/TABEMPRESA columns an older database lacks and
// caches the entity row.
class TCadCli
{
public:
    // The program passes db -1: no multi-database filter.
    TCadCli(FbConnection &conexao, int db);

    void refreshConnection(int db);
    // EXECUTE PROCEDURE SET_CONTEXTO('_DB', '<db>'); every error ignored.
    void setContextoDB();
    // The multi-database condition; empty while DB is negative.
    QString FiltraDB(const QString &alias, const QString &palavra) const;
    // CONFIG_KORV's VALOR (trimmed) for the key, or empty.
    QString RETORNA_PARAMETRO(const QString &modulo, const QString &parametro);
    void FECHA_CDS_PARAMETRO() { m_parametros.reset(); }
    // One CADCLI column as text; throws for a column CADCLI does not have.
    QString GetCampo(const QString &campo);
    // Writes one CADCLI column (the name is the program's, never user text,
    // and must be a plain column name; the value goes as a bound parameter;
    // an empty value writes NULL). Throws FbError when the write fails.
    void SetCampo(const QString &campo, const QString &valor);

    const QString &Exercicio() const { return m_exercicio; }
    const QString &Estado() const { return m_estado; }
    const QString &CNPJ() const { return m_cnpj; }
    QString Empresa();
    QString EmpresaTipo();
    bool SEMXML() const { return m_semXml; }
    bool CARREGAXML() const { return m_carregaXml; }
    const QString &CLNT1() const { return m_clnt1; }
    int CICLO_PPA() const { return m_cicloPpa; }
    bool CONTROLE_RESERVA() const { return m_controleReserva; }
    const QString &CIDADE() const { return m_cidade; }
    const QString &ENDERECO() const { return m_endereco; }
    QString CHAVE();
    bool PCASP() const { return m_pcasp; }
    const QString &Cidade_IBGE() const { return m_cidadeIbge; }
    bool EstruturaDB();
    int DB();
    bool Implantado();
    // The lock dates, read once while not blank; a failed read throws
    // FbError (it never looks like "not locked"). The setters write the
    // column and keep what they wrote; a failed write throws.
    QString TRAVA() { return colunaGuardada(QStringLiteral("TRAVA"), m_trava); }
    void setTRAVA(const QString &valor) { gravaGuardada(QStringLiteral("TRAVA"), valor, m_trava); }
    QString TRAVADIARIO() { return colunaGuardada(QStringLiteral("TRAVADIARIO"), m_travaDiario); }
    void setTRAVADIARIO(const QString &valor) { gravaGuardada(QStringLiteral("TRAVADIARIO"), valor, m_travaDiario); }
    int NROSCRIPT() const { return m_nroScript; }
    bool GeraOrdemCreditoAutomatico() const { return m_ordcre; }

    // The columns added at start-up that the database still lacks after the
    // attempt (each is tried on its own; a failure does not stop the rest).
    const QStringList &colunasNaoAdicionadas() const { return m_naoAdicionadas; }

private:
    void CarregaCliente();
    QString consultaTexto(const QString &sql);
    // The column of the entity row as text ("" when there is no row); every
    // failure raised.
    QString leColuna(const QString &coluna);
    QString colunaGuardada(const QString &coluna, QString &guardada);
    void gravaGuardada(const QString &coluna, const QString &valor, QString &guardada);

    FbConnection &m_conexao;
    int m_db;
    int m_nroScript = -1;
    bool m_estruturaDb = false;
    bool m_atualizado = false;
    QString m_exercicio, m_estado, m_cnpj, m_clnt1, m_cidade, m_endereco, m_cidadeIbge;
    bool m_semXml = false, m_controleReserva = false, m_pcasp = false, m_carregaXml = false, m_ordcre = false;
    int m_cicloPpa = 0;
    QString m_trava, m_travaDiario;
    QStringList m_naoAdicionadas;
    std::optional<std::map<std::pair<QString, QString>, QString>> m_parametros;
};
