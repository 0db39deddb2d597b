#pragma once

#include "assistant/ZunaIa.h"
#include "shell/PaginaDeAba.h"

#include <QStringList>

class QComboBox;
class QListWidget;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;

// The assistant screen's tab "ajustes": the provider account (user and
// password), the model, the balance, the manual and which appliance accounts
// may use the assistant. Only administrators see the form; everyone else
// sees a notice. Messages go to the screen's notice line. The password field
// starts empty (a blank password keeps the stored one for the same account)
// and is emptied whenever the screen is left.
class AbaAjustesZunaIa : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaAjustesZunaIa(QWidget* pai = nullptr);

    // Copies the settings into the form: user, empty password with the right
    // placeholder, the model (added when the combo does not know it yet),
    // the check marks of the allowed accounts.
    void aplicarConfiguracao(const dominio::zunaia::Configuracao& c);
    // The form for administrators, the notice for everyone else.
    void aplicarNivel();

    void carregarContas();
    void preencherContas(const QStringList& contas);
    void carregarSaldo();
    void carregarManual();
    void atualizarConhecimento();
    void carregarModelos();
    void testarConexao();
    void salvarAjustes();
    void limparSenha();

    bool contasForamLidas() const { return contasLidas; }

    Rotulo* avisoSoAdministrador = nullptr;
    QWidget* formulario = nullptr;
    CampoCyber* campoUsuario = nullptr;
    CampoCyber* campoSenha = nullptr;
    BotaoCyber* botaoTestar = nullptr;
    QComboBox* caixaModelo = nullptr;
    BotaoCyber* botaoBuscarModelos = nullptr;
    Rotulo* linhaDeSaldo = nullptr;
    Rotulo* linhaDoConhecimento = nullptr;
    BotaoCyber* botaoAtualizarConhecimento = nullptr;
    QListWidget* listaDeLiberados = nullptr;
    BotaoCyber* botaoGravar = nullptr;

signals:
    // A save succeeded and the appliance returned the settings it keeps now.
    void configuracaoGravada(const dominio::zunaia::Configuracao& c);

private:
    void montar();
    void aplicarTema();

    dominio::zunaia::Configuracao configuracao;
    bool contasLidas = false;
};

} // namespace zuna
