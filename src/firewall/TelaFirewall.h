#pragma once

#include "shell/Tela.h"

#include <QString>
#include <QStringList>

namespace zuna {

class Abas;
class AbaFiltros;
class AbaNat;
class AbaMangle;
class AbaListas;
class LinhaDeAviso;

// "firewall" ("FireWall"): the appliance's filter, NAT, mangle and
// address-list tables, one tab each ("filtros", "nat", "mangle", "listas").
// The screen assembles the tabs and hands them what they take from it: the
// appliance's card names for the rule editors, and to the list tab the rule
// tables the filter and NAT tabs show. Its frame gives them the one notice
// line, the read-only refusal and the reload after a change. Every entry
// clears the notice line, asks the cards and reloads the visible tab; every
// tab change reloads the new tab.
class TelaFirewall : public Tela {
    Q_OBJECT
public:
    explicit TelaFirewall(QWidget* pai = nullptr);

    void aoEntrar() override;
    void ativarModoVitrine() override;

    // Reloads the visible tab (asking the cards first while none are known).
    void recarregar() override;
    void pedirAsPlacas();

    // The frame's notice line.
    LinhaDeAviso* mensagem() const { return linhaDeAviso(); }
    const QStringList& placas() const { return nomesDasPlacas; }
    // The zero-counters question of the rule tabs; false in a read-only
    // session (with the message).
    bool confirmarZerarContadores();

    Abas* abasDaTela() const { return abas; }
    AbaFiltros* abaDeFiltros() const { return abaFiltros; }
    AbaNat* abaDeNat() const { return abaNat; }
    AbaMangle* abaDeMangle() const { return abaMangle; }
    AbaListas* abaDeListas() const { return abaListas; }

private:
    void montar();

    Abas* abas = nullptr;
    QStringList nomesDasPlacas;
    bool modoVitrine = false;

    AbaFiltros* abaFiltros = nullptr;
    AbaNat* abaNat = nullptr;
    AbaMangle* abaMangle = nullptr;
    AbaListas* abaListas = nullptr;
};

} // namespace zuna
