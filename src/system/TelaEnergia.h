#pragma once

#include "shell/Tela.h"
#include "system/Energia.h"

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;

// "reiniciar" and "desligar": one class built twice, once per action. It
// reads whether an order is pending, explains what happens, asks for
// confirmation (power-off: the appliance's address typed) and sends the order.
// The button stays disabled from the confirmation on, so one screen never has
// two orders in flight; after a successful order it stays so until the next entry.
class TelaEnergia : public Tela {
    Q_OBJECT
public:
    TelaEnergia(dominio::energia::Acao acao, QWidget* pai);

    void aoEntrar() override;

private:
    friend class TesteTelaEnergia;

    void montar();
    void confirmar();
    static QString textoDeOrdemEmCurso();

    const dominio::energia::Acao acao;
    Rotulo* linhaDoEquipamento = nullptr;
    LinhaDeAviso* situacao = nullptr;
    BotaoCyber* botaoAcao = nullptr;
    // Sent and not yet answered (the reply, its failure or the silence limit).
    bool ordemEmCurso = false;
    // How long the order may stay silent before it counts as sent and its reply lost; tests shorten it.
    int limiteDeSilencioMs = kSilencioPadraoMs;
};

} // namespace zuna
