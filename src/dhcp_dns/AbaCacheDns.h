#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaDeWidgets;

// The DNS screen's tab "cache": what the server holds in its cache, and
// LIMPAR CACHE, which asks the screen. The cache can be long: the table
// fills in one batch and keeps at most kLimite rows, and the count line says
// how many were left out.
class AbaCacheDns : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColDominio, ColTtl, ColTipo, ColResultado, NumColunas };

    explicit AbaCacheDns(QWidget* pai = nullptr);

    // The table and the count line; LIMPAR CACHE acts only when `podeAlterar`.
    void mostrar(const QList<dominio::dns::EntradaDeCache>& entradas, bool podeAlterar);

    // "—", "%1 s", "%1 min" or "%1 h" for a cache entry's time left.
    static QString textoDoTtl(qint64 segundos);

    static constexpr int kLimite = 500;

    Rotulo* contagem() const { return rotuloDoCache; }
    BotaoCyber* botaoLimpar() const { return botaoLimparCache; }
    TabelaDeWidgets* tabela() const { return tabelaDoCache; }

signals:
    void pediuLimpar();

private:
    Rotulo* rotuloDoCache = nullptr;
    BotaoCyber* botaoLimparCache = nullptr;
    TabelaDeWidgets* tabelaDoCache = nullptr;
};

} // namespace zuna
