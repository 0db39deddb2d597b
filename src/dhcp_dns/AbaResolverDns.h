#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;

// The DNS screen's tab "resolver": the servers the appliance itself asks,
// and its domain. The tab shows what the screen hands it and hands back what
// was typed; "Salvar" asks the screen, which checks, confirms and sends.
class AbaResolverDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaResolverDns(QWidget* pai = nullptr);

    // The servers joined by ", ", the domain, the note on a search domain
    // that saving with no domain would remove; the fields and "Salvar"
    // enabled exactly when the session may change things.
    void mostrar(const dominio::dns::Resolver& resolver, bool podeAlterar);

    QString servidoresDigitados() const;
    QString dominioDigitado() const;

    CampoCyber* campoDosServidores() const { return campoServidores; }
    CampoCyber* campoDoDominio() const { return campoDominio; }
    Rotulo* notaDaBusca() const { return rotuloDaBusca; }
    BotaoCyber* botaoDeSalvar() const { return botaoSalvarResolver; }

signals:
    void pediuSalvar();

private:
    CampoCyber* campoServidores = nullptr;
    CampoCyber* campoDominio = nullptr;
    Rotulo* rotuloDaBusca = nullptr;
    BotaoCyber* botaoSalvarResolver = nullptr;
};

} // namespace zuna
