#pragma once

#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QString>
#include <QStringList>

namespace zuna {

class Abas;
class AbaDoFirewall;
class AbaFiltros;
class AbaNat;
class AbaMangle;
class AbaListas;
class LinhaDeAviso;

// "firewall" ("FireWall"): the appliance's filter, NAT, mangle and
// address-list tables, one tab each ("filtros", "nat", "mangle", "listas").
// The frame owns what the tabs share: the one message line, the appliance's
// card names for the rule editors, the reload of the visible tab and the
// read-only refusal. Every entry clears the message line, asks the cards and
// reloads the visible tab; every tab change reloads the new tab.
class TelaFirewall : public Tela {
    Q_OBJECT
public:
    explicit TelaFirewall(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;
    void ativarModoVitrine() override;

    // Reloads the visible tab (asking the cards first while none are known).
    void recarregar();
    void pedirAsPlacas();

    // What the tabs use.
    LinhaDeAviso* mensagem() const { return linhaDeMensagem; }
    const QStringList& placas() const { return nomesDasPlacas; }
    bool emModoVitrine() const { return modoVitrine; }
    // True (with the read-only message shown) when the session may not change anything.
    bool recusarSomenteLeitura();
    // A change's outcome on the message line: the message in tone 5 or the error in tone 7.
    void mostrarResultado(bool ok, const QString& mensagem, const QString& erro);
    void mostrarErro(const QString& erro);
    // The zero-counters question; false in a read-only session (with the message).
    bool confirmarZerarContadores();

    // The session's appliance address and SSH port, as the lockout checks take them.
    static QString enderecoDaSessao();
    static int portaDaSessao();
    static bool podeAlterar();

    Abas* abasDaTela() const { return abas; }
    AbaFiltros* abaDeFiltros() const { return abaFiltros; }
    AbaNat* abaDeNat() const { return abaNat; }
    AbaMangle* abaDeMangle() const { return abaMangle; }
    AbaListas* abaDeListas() const { return abaListas; }

private:
    void montar();
    void aoMudarDeAba(const QString& id);
    AbaDoFirewall* abaAtual() const;

    Abas* abas = nullptr;
    LinhaDeAviso* linhaDeMensagem = nullptr;
    QStringList nomesDasPlacas;
    bool modoVitrine = false;

    AbaFiltros* abaFiltros = nullptr;
    AbaNat* abaNat = nullptr;
    AbaMangle* abaMangle = nullptr;
    AbaListas* abaListas = nullptr;
    AbaDoFirewall* abaMostrada = nullptr;
};

} // namespace zuna
