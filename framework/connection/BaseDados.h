#pragma once

#include "framework/data/ClientDataSet.h"
#include "framework/firebird/FbConnection.h"
#include "framework/connection/TCadCli.h"
#include "framework/connection/TFDQuery.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// The exercise's database cannot be reached: the program shows the fatal
// message ("Base de Dados do sistema não encontrada !!! ...") and ends.
class BaseNaoEncontrada : public std::runtime_error
{
public:
    explicit BaseNaoEncontrada(const QString &arquivo);
    const QString &arquivo() const { return m_arquivo; }

private:
    QString m_arquivo;
};

// The connection data module: the one connection to the exercise's
// database, the entity, logo and budget-parameter records every statement
// reads, and the shared scratch query. Lives for the whole run (global `dm`).
class Tdm
{
public:
    // Connects (through ConexaoBeforeConnect), then creates CadCli, which
    // sets the session context, adds missing entity columns and caches the
    // entity row; then loads the entity, logo and budget-parameter records.
    // Throws BaseNaoEncontrada when the database file is not there.
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Reads KORV.INI (exercise, client library, database folder, account)
    // and sets the connection's parameters; throws BaseNaoEncontrada when
    // the exercise's database does not open.
    void ConexaoBeforeConnect();
    // Closes and reopens the connection (after a lost connection), the
    // scratch query's transaction rolled back first. False when the
    // database is gone; throws FbError when other work still open on the
    // connection had to be rolled back.
    bool reconecta();

    // The loading window: shown with its title, or removed. Never raises.
    // The three integers are accepted and not used.
    void ShowCarregando(bool visible, const QString &titulo = {}, int sizeLabel1 = 0, int total = 0, int parte = 0);
    // The same, for code that runs before or without the data module.
    static void mostraCarregando(bool visible, const QString &titulo);
    // How the loading window is shown; set by the program's windows.
    using JanelaCarregando = std::function<void(bool visible, const QString &titulo)>;
    static void defineJanelaCarregando(JanelaCarregando janela);

    QString getKORV_Login() const;
    QString getKORV_Empresa() const;
    QString getKORV_Usuario() const;
    QString getKORV_Codigo() const;

    // Reloads the entity, logo and budget-parameter records.
    void carregaRegistros();

    FbConnection Conexao;
    ClientDataSet cdsCliente;
    ClientDataSet cdsLogo;
    ClientDataSet CDSPARAMORC;
    // The shared scratch query of the statements (SQL text set, opened or
    // executed, closed again by each user).
    TFDQuery qrAtualiza{Conexao};
    std::unique_ptr<TCadCli> CadCli;
    // The exercise year read from KORV.INI ("ano") at the last connect.
    QString ano;
};

// The module's one data module, null until created.
extern Tdm *dm;

// Login texts of the unit; only KORV_Login is ever assigned (by the main
// window, with what the session hand-off holds: empty).
extern QString KORV_Login;
extern QString KORV_Empresa;
extern QString KORV_Usuario;
extern QString KORV_Codigo;
// The print-highlight option (main window sets it, the reports read it).
extern bool DestaqueImpressao;
