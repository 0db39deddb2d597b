#pragma once

#include "assistant/ZunaIa.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"

#include <QStringList>

class QComboBox;

namespace zuna {

class BotaoCyber;
class ListaDeLiberados;
class ModeloDeLiberados;
class CampoCyber;
class Rotulo;

// The assistant screen's tab "ajustes": the provider account (user and
// password), the model, the balance, the manual and which appliance accounts
// may use the assistant. Only administrators see the form; everyone else
// sees a notice. Messages go to the tab's own status line. The password field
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
    // BUSCAR MODELOS: its waiting text and its answer on the status line.
    void carregarModelos();
    // The same after the settings read on entry: never over a warning shown.
    void carregarModelosAoEntrar();
    void testarConexao();
    void salvarAjustes();
    void limparSenha();
    // A settings read failed: GRAVAR waits for a good one, and the accounts
    // list (read after the settings) says why it is empty.
    void esquecerLeitura(const QString& erro);

    // The tab's status line: outcomes and warnings of this tab.
    void mostrarSituacao(const QString& texto, Rotulo::Cor cor);
    void limparSituacao();

    bool contasForamLidas() const { return contasLidas; }

    Rotulo* avisoSoAdministrador = nullptr;
    QWidget* formulario = nullptr;
    Rotulo* linhaDeSituacao = nullptr;
    CampoCyber* campoUsuario = nullptr;
    CampoCyber* campoSenha = nullptr;
    BotaoCyber* botaoTestar = nullptr;
    QComboBox* caixaModelo = nullptr;
    BotaoCyber* botaoBuscarModelos = nullptr;
    Rotulo* linhaDeSaldo = nullptr;
    Rotulo* linhaDoConhecimento = nullptr;
    BotaoCyber* botaoAtualizarConhecimento = nullptr;
    ListaDeLiberados* listaDeLiberados = nullptr;
    ModeloDeLiberados* modeloDeLiberados = nullptr;
    BotaoCyber* botaoGravar = nullptr;

signals:
    // A save succeeded and the appliance returned the settings it keeps now.
    void configuracaoGravada(const dominio::zunaia::Configuracao& c);

private:
    void montar();
    void aplicarTema();
    void carregarModelosAo(bool entrada);
    // A warning (tone perigo) is on the status line now.
    bool temAlerta() const;
    // What the loads of the entry say: a warning already shown is never
    // covered; a failure joins it on a line of its own.
    void mostrarSituacaoDaEntrada(const QString& texto, Rotulo::Cor cor);
    // What GRAVAR sends as the allowed accounts.
    QStringList liberadosMarcados() const;
    // Puts `modelo` as the chooser's choice; one it does not list is added
    // as `seFaltar` (none when that is empty, and then nothing is chosen).
    // Signals held: a fill is no user's choice.
    void escolherModelo(const QString& modelo, const QString& seFaltar);

    // The model a refused save held, kept over the reads that follow (the
    // settings' and the models' lists) until a save goes through; the user's
    // own choice meanwhile is the one kept. Empty: none.
    QString modeloMantido;

    dominio::zunaia::Configuracao configuracao;
    bool contasLidas = false;
    Rotulo::Cor corDaSituacao = Rotulo::Perigo;
};

} // namespace zuna
