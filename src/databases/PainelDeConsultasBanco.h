#pragma once

#include "databases/Bancos.h"
#include "databases/PainelDoBanco.h"
#include "shell/TabelaCyber.h"

#include <QList>

namespace zuna {

class Rotulo;

// What one engine's server is running right now, one row per process, with
// the queries running for 30 s or more marked and an interrupt action per
// row. Shown by the Servidor tab's PROCESSOS button inside a dialog; filled
// by every reload of the page.
class PainelDeConsultasBanco : public PainelDoBanco {
    Q_OBJECT
    friend class TesteTelaBancosPaineis;
    friend class TesteBancosListasLongas;

public:
    enum Coluna { ColId, ColConta, ColOrigem, ColBase, ColHa, ColFazendo, ColAcoes, NumColunas };
    static constexpr int kSegundosDeConsultaLonga = 30;

    explicit PainelDeConsultasBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);
    // The list's table, for the read that fills it.
    TabelaCyber* tabela() const { return tabelaDeConsultas; }

    // The running queries of the last reload.
    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void preencherConsultas(const QList<dominio::bancos::Processo>& processos, qsizetype ilegiveis = 0);
    const QList<dominio::bancos::Processo>& consultas() const { return processos; }
    void confirmarMatarProcesso(const dominio::bancos::Processo& processo);

    // A query that runs for 30 s or more.
    static bool ehConsultaLonga(const dominio::bancos::Processo& processo);
    // What the "O QUE ESTÁ FAZENDO" cell says.
    static QString textoDoQueFaz(const dominio::bancos::Processo& processo);

private:
    void preencherTabela(const QList<dominio::bancos::Processo>& lista, bool pode, QList<LinhaDaTabela> linhas);

    const dominio::bancos::Motor motor;
    QList<dominio::bancos::Processo> processos;
    Rotulo* resumoDeConsultas = nullptr;
    int consultasLongasMostradas = 0; // what the summary counts beside the queries shown
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
    TabelaCyber* tabelaDeConsultas = nullptr;
    quint64 preenchimentos = 0; // the fill whose rows the list waits for
};

} // namespace zuna
