#include "firewall/AbaDoFirewall.h"

#include "core/Sessao.h"
#include "shell/Tela.h"

namespace zuna {

AbaDoFirewall::AbaDoFirewall(QWidget* pai) : PaginaDeAba(pai)
{
}

void AbaDoFirewall::recarregarATela()
{
    if (Tela* t = tela())
        t->recarregar();
    else
        recarregar();
}

QWidget* AbaDoFirewall::donoDosDialogos()
{
    if (Tela* t = tela())
        return t;
    return this;
}

QString AbaDoFirewall::enderecoDaSessao()
{
    return Sessao::instancia()->equipamento();
}

int AbaDoFirewall::portaDaSessao()
{
    return Sessao::instancia()->porta();
}

} // namespace zuna
