#pragma once

#include "assistant/ZunaIa.h"
#include "shell/Tela.h"

namespace zuna {

class Abas;
class AbaAjustesZunaIa;
class AbaConversaZunaIa;

// "ia": the chat assistant that runs on the appliance. Two tabs: CONVERSA
// (asking, the streamed answer, the proposals to confirm or cancel) and
// AJUSTES (the provider account, model, balance, manual and allowed
// accounts; administrators only). On entry the settings are read, then, for
// an administrator, the accounts, balance, manual and models. Leaving stops a
// running chat (the session's one live-stream slot) and empties the password.
class TelaZunaIa : public Tela {
    Q_OBJECT
public:
    explicit TelaZunaIa(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;
    // The settings read and, for an administrator, the loads that follow it.
    void recarregar() override;

    // Both tabs follow the settings read or saved.
    void aplicarConfiguracao(const dominio::zunaia::Configuracao& c);
    void aplicarNivel();

    void perguntar();
    void parar();
    void limparConversa();
    void decidirAcao(bool confirmar);
    void salvarAjustes();

    AbaConversaZunaIa* abaConversa() const { return conversa; }
    AbaAjustesZunaIa* abaAjustes() const { return ajustes; }

private:
    void montar();

    Abas* abas = nullptr;
    AbaConversaZunaIa* conversa = nullptr;
    AbaAjustesZunaIa* ajustes = nullptr;
};

} // namespace zuna
