#pragma once

#include "ppp/ServidorL2tp.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;
class QComboBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class ListasDaFamiliaPpp;
class Rotulo;
class Selo;

// The L2TP server page's sub-tab "Configuração" ("lsrv-config"): the status
// row (badge, sentence, start/stop and the daemons line) over the form of the
// server's one configuration, with SALVAR (which only stores it) and APLICAR
// AGORA (which makes the service use it). The default profile is chosen
// among the L2TP family's profiles (ListasDaFamiliaPpp).
class AbaPppServidorL2tp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppServidorL2tp(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    void aoEntrar() override;
    // Forgets a secret typed and not saved.
    void aoSair() override;
    // The server's state, the L2TP profiles, then the configuration.
    void recarregar() override;

    // Fills the status row.
    void mostrarEstado(const dominio::ppp::EstadoDoServidorL2tp& estado);
    void alternarServidor();
    // Stores the configuration and fills the form (never the secret field).
    void mostrarConfig(const dominio::ppp::ServidorL2tp& config);
    // The record the form describes, on top of the configuration read.
    dominio::ppp::ServidorL2tp lerConfig() const;
    void salvarConfig();
    void aplicarConfig();
    // Empties the IPsec secret field.
    void esquecerSegredoDigitado();

    // The state last shown and the configuration last read (record defaults before).
    const dominio::ppp::EstadoDoServidorL2tp& estadoDoServidor() const { return estadoLido; }
    const dominio::ppp::ServidorL2tp& configuracaoLida() const { return configLida; }

    Selo* seloL2tp = nullptr;
    Rotulo* resumoL2tp = nullptr;
    BotaoCyber* botaoServidorL2tp = nullptr;
    Rotulo* linhaDosServicosL2tp = nullptr;
    BotaoCyber* botaoSalvarL2tp = nullptr;
    BotaoCyber* botaoAplicarL2tp = nullptr;
    QWidget* formL2tp = nullptr;
    QCheckBox* caixaLigadoL2tp = nullptr;
    QCheckBox* caixaBootL2tp = nullptr;
    CampoCyber* campoEnderecoL2tp = nullptr;
    CampoCyber* campoPortaL2tp = nullptr;
    QComboBox* seletorPerfilL2tp = nullptr;
    CampoCyber* campoMaximoL2tp = nullptr;
    CampoCyber* campoMtuL2tp = nullptr;
    CampoCyber* campoMruL2tp = nullptr;
    CampoCyber* campoDnsPrimarioL2tp = nullptr;
    CampoCyber* campoDnsSecundarioL2tp = nullptr;
    QCheckBox* caixaPapL2tp = nullptr;
    QCheckBox* caixaChapL2tp = nullptr;
    QCheckBox* caixaMschapL2tp = nullptr;
    QCheckBox* caixaMschapV2L2tp = nullptr;
    QCheckBox* caixaIpsecL2tp = nullptr;
    CampoCyber* campoSegredoL2tp = nullptr;
    CampoCyber* campoKeepaliveL2tp = nullptr;
    QCheckBox* caixaProxyArpL2tp = nullptr;
    QCheckBox* caixaMssL2tp = nullptr;
    QCheckBox* caixaBitDeTamanhoL2tp = nullptr;
    QCheckBox* caixaAvpsL2tp = nullptr;

private:
    // The default profile's choices: "(nenhum)", the family's profiles and,
    // when no profile holds it, `escolhido` marked as gone; `escolhido` selected.
    void preencherPerfis(const QString& escolhido);
    // The form's controls by the key of the setting each one edits.
    CamposDoFormulario camposDoFormulario() const;
    // Re-applies the form's style sheets and fonts after a theme change.
    void aplicarTemaDoForm();

    ListasDaFamiliaPpp* const listas;
    dominio::ppp::EstadoDoServidorL2tp estadoLido;
    dominio::ppp::ServidorL2tp configLida;
    bool configFoiLida = false; // SALVAR only after a successful read
};

} // namespace zuna
