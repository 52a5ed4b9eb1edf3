#pragma once

#include "courts/tcepi/TdmAnexoPI.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <vector>

class QObject;

// The TCE-PI "ANEXO 02", "DEMONSTRATIVO FINANCEIRO TRIMESTRAL / MANUTENÇÃO
// E DESENVOLVIMENTO DO ENSINO": the MDE money that came in and went out
// from 1 January up to the period's end (one "Total" each line), the
// opening balance of the education cash and bank accounts at the period's
// start and the closing balance at its end; both sides' totals evened by
// "Recurso não Vinculado" or "Saldo de receitas vinculadas à Aplicar".
//
// Its expense sums count every commitment: it reads no reserve option.
// The codes are those of the revenue chart up to 2018 or of 2018; there
// are none for the chart of 2022: from 2022 the report says so.
class TdmPIAnexo2 : public TdmAnexoPI
{
public:
    struct TTela
    {
        QObject *Data1 = nullptr;
        QObject *Data2 = nullptr;
    };
    TTela tela;

    // How a line's amount is read.
    enum class Soma {
        Receita,       // SUM(VAREC) up to the end, under the condition
        Receita30,     // the same x 0.3
        Apagar,        // what is left to pay at the end (function 12, budget)
        Abertura,      // the accounts' balance before the start
        Empenhado,     // SUM(VADEM) up to the end, under the condition
        PagoPelaFicha, // payments up to the end, by the payment's allocation
        PagoPeloEmpenho, // payments up to the end, by the commitment's allocation
        Fechamento     // the accounts' balance up to the end
    };
    struct Linha
    {
        QString grupo, sub1, sub2, sub3, sub4;
        Soma soma;
        QString condicao; // or the accounts' condition
        // The part of the condition on the card, the allocation or the
        // account (DESCON) alone, by which the lines read together start
        // from them; empty when the whole condition is on them.
        QString fichas = {};
    };
    // The receipt lines after I1 (I2 to I16) and the payment lines (P1 to
    // P17) of a code chart.
    static std::vector<Linha> receitas(bool layoutApos2018);
    static std::vector<Linha> despesas();
    // A line's query: :D2 the end, :D1 the bound of the opening balance.
    static QString sql(const Linha &linha);
    // The lines' amounts read together, each kind of sum once (the
    // revenue by card, the commitments by allocation and element, the
    // payment shares from their allocations, the accounts' movements from
    // the accounts), as the query's columns V0, V1... in the lines' order;
    // parametros holds each line's own parameters (the same names for
    // every line are bound once). Lines of the kind Apagar are not read
    // here. movimentosPelaData: the accounts' movements up to the end are
    // found through the dates' index as well as the account's.
    static QString sqlJuntas(const std::vector<Linha> &linhas, Soma tipo, bool movimentosPelaData = false);
    // Whether the accounts' movements up to the end fim are worth finding
    // through the dates' index (an end early in the year).
    static bool movimentosPelaData(const QDate &fim);

    // The summary: R receipts, D payments.
    struct Resumo
    {
        bool naoVinculado = false; // "Recurso não Vinculado" shows (receipts side)
        Currency valorNaoVinculado;
        bool saldoAplicar = false; // "Saldo de receitas vinculadas à Aplicar" shows (payments side)
        Currency valorSaldoAplicar;
        Currency totalReceita, totalDespesa;
    };
    static Resumo resumo(const Currency &r, const Currency &d);

    // How the commitments' sums are read in the form the statement runs:
    // the lines' allocations' commitments through bound lists of
    // fichasPorLista allocations (the engine reads the commitments' pages
    // in the order the file stores them), a range of commitment keys of
    // about empenhosPorFaixa of them at a time, or each allocation's walked
    // through the allocations' index; emLista chooses (unset: by the file's
    // order of the commitments).
    struct Leitura
    {
        int fichasPorLista = 500;
        std::int64_t empenhosPorFaixa = 50000;
        std::optional<bool> emLista;
    };
    Leitura leitura;

    TdmPIAnexo2();
    ~TdmPIAnexo2() override;

    void botaoImprimir() override;
    // The lines into qrRec and qrDes. With RegrasEducacao::Plano::PelasFichas
    // (what the statement runs) each kind of sum is read once for all its
    // lines (sqlJuntas); ComoEscrito runs each line's own query (sql), as
    // the rules write them. Both give the same rows.
    void calculaLinhas();

private:
    void gera() override;
    // The parameters of a query: those of extra it has, and the period's.
    FbParams parametros(const QString &sql, const FbParams &extra);
    Currency valor(const QString &sql, const FbParams &extra = {});
    // The lines' amounts, in the plan's form.
    std::vector<Currency> valores(const std::vector<Linha> &linhas, const FbParams &extra);
    // The amounts of the lines of the kind Empenhado through the lists of
    // their allocations, into v; false (v untouched) where the walk by
    // allocation reads them (leitura).
    bool empenhadoPorListas(const std::vector<Linha> &linhas, std::vector<Currency> &v);
};
