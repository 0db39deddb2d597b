#pragma once

#include "monitoring/Processos.h"
#include "shell/PaginaDeAba.h"

#include <QString>

class QVBoxLayout;

namespace zuna {

class BotaoCyber;
class TabelaCyber;

// The "Processos" tab of the resources screen: the process list in the
// chosen order, the chosen process in detail, and ending it with TERM or KILL.
// Notices go to the screen's notice line.
class AbaProcessos : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaProcessos(QWidget* pai = nullptr);

    // Reads the list again (entering the tab reads it too).
    void aoEntrar() override;
    void pedirLista();

    // How many processes the list asks the appliance for (the tool applies
    // the order and this limit); every process it sends is a row.
    static constexpr int kLimiteDaLista = 200;

private:
    friend class TesteTelaRecursos;

    void escolherOrdem(dominio::recursos::Ordem nova);
    void aplicarProcessos(const dominio::recursos::ListaProcessos& lista);
    void aoMudarSelecao();
    void mostrarDetalheDoProcesso(int pid);
    void acrescentarLinhaDeDetalhe(const QString& chave, const QString& valor);
    void confirmarMorte(dominio::recursos::Sinal sinal);
    void habilitarBotoesDoProcesso(bool habilitar);
    void mostrarPainelVazio();

    TabelaCyber* tabelaProcessos = nullptr;
    QVBoxLayout* caixaDetalhe = nullptr;
    BotaoCyber* botaoEncerrar = nullptr;
    BotaoCyber* botaoForcar = nullptr;
    dominio::recursos::Ordem ordem = dominio::recursos::Ordem::PorCpu;
    int pidEscolhido = 0;
    // The newest list request; the list is read off the GUI thread, so an
    // older reply can arrive after a newer one and is then dropped.
    int geracaoDaLista = 0;
    QString nomeEscolhido;
    // The process whose details the panel shows (and `nomeEscolhido` names).
    int pidDoDetalhe = 0;
    // A signal was sent and its reply has not arrived.
    bool sinalPendente = false;
};

} // namespace zuna
