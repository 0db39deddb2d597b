#pragma once

#include "shell/Tela.h"

namespace zuna {

class BotaoCyber;
class CampoCyber;
class LinhaDeAviso;
class Rotulo;

// "senha": the logged-in administrator changes the password of the account
// the session entered with. The new password is asked twice and travels only
// in the standard-input document; both fields are emptied when the screen is
// left and after a successful change.
class TelaSenha : public Tela {
    Q_OBJECT
public:
    explicit TelaSenha(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

private:
    friend class TesteTelaSenha;

    void montar();
    void trocar();

    Rotulo* linhaDaConta = nullptr;
    LinhaDeAviso* situacao = nullptr;
    CampoCyber* campoSenha = nullptr;
    CampoCyber* campoRepetir = nullptr;
    BotaoCyber* botaoTrocar = nullptr;
};

} // namespace zuna
