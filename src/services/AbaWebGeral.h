#pragma once

#include "core/Preservacao.h"
#include "services/ServidorWeb.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;
class QComboBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;

// The web server's "Opções gerais" tab: whether the sites are served at
// all, the administrator's e-mail, the server name, the time limit, the
// version told to visitors, connection reuse and signed error pages. A save
// asks first before every site goes off the air; a version value the form
// does not offer stays, marked, and goes back as it was. SALVAR_OPÇÕES waits
// for a configuration read.
class AbaWebGeral : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaWebGeral(QWidget* pai = nullptr);

    void aplicarConfig(const dominio::servidorweb::Config& config);
    // Whether the last read of the settings failed (not one under way):
    // what a save refused for want of them says.
    void definirLeituraFalhou(bool falhou) { leituraFalhou = falhou; }
    void salvarGeral();
    // Enables the controls and SALVAR_OPÇÕES as the session and the read allow.
    void atualizarPermissao();

    QCheckBox* caixaServir = nullptr;
    CampoCyber* campoEmail = nullptr;
    CampoCyber* campoNome = nullptr;
    CampoCyber* campoTempo = nullptr;
    QComboBox* seletorVersao = nullptr;
    QCheckBox* caixaReusar = nullptr;
    QCheckBox* caixaAssinar = nullptr;
    BotaoCyber* botaoSalvarOpcoes = nullptr;

signals:
    void mudancaGravada();

private:
    dominio::servidorweb::Config configLida;
    // What the last fill put in each text field: only an edited field is
    // judged by the form's rules.
    dominio::CamposPreenchidos preenchidos;
    qsizetype sitesNaLista = 0;
    bool lida = false;
    bool leituraFalhou = false;
};

} // namespace zuna
