#include "firewall/TelaFirewall.h"

#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "network/Interfaces.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"

#include <QVBoxLayout>

namespace zuna {

TelaFirewall::TelaFirewall(QWidget* pai) : Tela(QStringLiteral("firewall"), QStringLiteral("FireWall"), pai)
{
    montar();
}

void TelaFirewall::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("FIREWALL"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(linhaDeAviso());

    abas = new Abas(conteudo);
    abaFiltros = new AbaFiltros;
    abaNat = new AbaNat;
    abaMangle = new AbaMangle;
    abaListas = new AbaListas;
    abas->acrescentar(QStringLiteral("filtros"), QStringLiteral("Filtros"), abaFiltros);
    abas->acrescentar(QStringLiteral("nat"), QStringLiteral("NAT"), abaNat);
    abas->acrescentar(QStringLiteral("mangle"), QStringLiteral("Mangle"), abaMangle);
    abas->acrescentar(QStringLiteral("listas"), QStringLiteral("Listas"), abaListas);
    coluna->addWidget(abas, 1);
    usarAbas(abas);
    painel->definirConteudo(conteudo);

    connect(abas, &Abas::mudou, this, [this] { recarregar(); });
    // The list tab counts the rules citing each list with the tables the
    // filter, NAT and mangle tabs show while it has not read them itself.
    connect(abaFiltros, &AbaFiltros::quadroMostrado, abaListas, &AbaListas::definirFiltrosMostrados);
    connect(abaNat, &AbaNat::quadroMostrado, abaListas, &AbaListas::definirNatMostrado);
    connect(abaMangle, &AbaMangle::quadroMostrado, abaListas, &AbaListas::definirMangleMostrado);
}

void TelaFirewall::aoEntrar()
{
    limparAviso();
    Tela::aoEntrar();
    if (modoVitrine)
        return;
    // Each entry reads the cards once, and the tab shown.
    pedirAsPlacas();
    Tela::recarregar();
}

void TelaFirewall::ativarModoVitrine()
{
    modoVitrine = true;
    for (PainelCyber* p : findChildren<PainelCyber*>())
        p->definirAnimado(false);
}

void TelaFirewall::pedirAsPlacas()
{
    dominio::interfaces::pedirPlacas(
        this, [this](bool ok, const QList<dominio::interfaces::Placa>& lista, const QString&) {
            if (!ok)
                return;
            nomesDasPlacas.clear();
            for (const dominio::interfaces::Placa& p : lista)
                nomesDasPlacas.append(p.nome);
            for (AbaDeRegras* aba : {static_cast<AbaDeRegras*>(abaFiltros), static_cast<AbaDeRegras*>(abaNat),
                                     static_cast<AbaDeRegras*>(abaMangle)})
                aba->definirPlacas(nomesDasPlacas);
        });
}

void TelaFirewall::recarregar()
{
    if (modoVitrine)
        return;
    if (nomesDasPlacas.isEmpty())
        pedirAsPlacas();
    Tela::recarregar();
}

bool TelaFirewall::confirmarZerarContadores()
{
    return !recusarSeSomenteLeitura() && perguntarZerarContadores(this);
}

} // namespace zuna
