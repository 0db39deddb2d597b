// The L2TP server page: its strip, status row, configuration and stuck tunnels.
#include "ppp/TelaPpp.h"

#include "shell/Abas.h"

#include <QVBoxLayout>

namespace zuna {

using dominio::ppp::Familia;

QWidget* TelaPpp::montarServidorL2tp()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    abasServidorL2tp = new Abas;
    abasServidorL2tp->setObjectName(QStringLiteral("abasServidorL2tp"));
    acrescentarAba(abasServidorL2tp, QStringLiteral("lsrv-config"), QStringLiteral("Configuração"), new QWidget);
    acrescentarAba(abasServidorL2tp, QStringLiteral("lsrv-profiles"), QStringLiteral("Perfis"),
                   montarAbaPerfis(Familia::L2tp));
    acrescentarAba(abasServidorL2tp, QStringLiteral("lsrv-secrets"), QStringLiteral("Usuários"),
                   montarAbaUsuarios(Familia::L2tp));
    acrescentarAba(abasServidorL2tp, QStringLiteral("lsrv-pools"), QStringLiteral("Pool IP"),
                   montarAbaPools(Familia::L2tp));
    acrescentarAba(abasServidorL2tp, QStringLiteral("lsrv-active"), QStringLiteral("Conexões"),
                   montarAbaSessoes(Familia::L2tp));
    coluna->addWidget(abasServidorL2tp, 1);
    connect(abasServidorL2tp, &Abas::mudou, this, [this](const QString&) { recarregar(); });
    return pagina;
}

} // namespace zuna
