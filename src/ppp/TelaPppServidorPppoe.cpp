// The PPPoE server page: its strip and the "Servidores" sub-tab.
#include "ppp/TelaPpp.h"

#include "shell/Abas.h"

#include <QVBoxLayout>

namespace zuna {

using dominio::ppp::Familia;

QWidget* TelaPpp::montarServidorPppoe()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    abasServidorPppoe = new Abas;
    abasServidorPppoe->setObjectName(QStringLiteral("abasServidorPppoe"));
    acrescentarAba(abasServidorPppoe, QStringLiteral("psrv-servers"), QStringLiteral("Servidores"), new QWidget);
    acrescentarAba(abasServidorPppoe, QStringLiteral("psrv-profiles"), QStringLiteral("Perfis"),
                   montarAbaPerfis(Familia::Pppoe));
    acrescentarAba(abasServidorPppoe, QStringLiteral("psrv-secrets"), QStringLiteral("Usuários"),
                   montarAbaUsuarios(Familia::Pppoe));
    acrescentarAba(abasServidorPppoe, QStringLiteral("psrv-pools"), QStringLiteral("Pool IP"),
                   montarAbaPools(Familia::Pppoe));
    acrescentarAba(abasServidorPppoe, QStringLiteral("psrv-active"), QStringLiteral("Conexões"),
                   montarAbaSessoes(Familia::Pppoe));
    coluna->addWidget(abasServidorPppoe, 1);
    connect(abasServidorPppoe, &Abas::mudou, this, [this](const QString&) { recarregar(); });
    return pagina;
}

} // namespace zuna
