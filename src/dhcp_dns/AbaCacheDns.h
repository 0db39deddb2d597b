#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DNS screen's tab "cache": what the server holds in its cache, and
// LIMPAR CACHE, which asks the screen. The cache can be long: its rows are
// built on a pool thread and the table takes them in one batch.
class AbaCacheDns : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColDominio, ColTtl, ColTipo, ColResultado, NumColunas };

    explicit AbaCacheDns(QWidget* pai = nullptr);

    // The table and the count line; LIMPAR CACHE acts only when `podeAlterar`.
    void mostrar(const QList<dominio::dns::EntradaDeCache>& entradas, bool podeAlterar);

    // The entries the list held that could not be read, said in the count
    // line from the next fill on.
    void definirIlegiveis(qsizetype quantas) { ilegiveisMostradas = quantas; }

    // "—", "%1 s", "%1 min" or "%1 h" for a cache entry's time left.
    static QString textoDoTtl(qint64 segundos);

    Rotulo* contagem() const { return rotuloDoCache; }
    BotaoCyber* botaoLimpar() const { return botaoLimparCache; }
    TabelaCyber* tabela() const { return tabelaDoCache; }

signals:
    void pediuLimpar();

private:
    Rotulo* rotuloDoCache = nullptr;
    BotaoCyber* botaoLimparCache = nullptr;
    TabelaCyber* tabelaDoCache = nullptr;
    int geracao = 0;                  // of the newest fill asked for
    qsizetype ilegiveisMostradas = 0; // elements of the list read that no row shows
};

} // namespace zuna
