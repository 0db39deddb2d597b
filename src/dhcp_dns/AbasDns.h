#pragma once

#include "shell/PaginaDeAba.h"

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;
class Selo;
class TabelaCyber;

// The four pages of the DNS screen. They hold their widgets only; the screen
// (TelaDns) fills them from its reads and runs their buttons.

// "resolver": the servers the appliance itself asks, and its domain.
class AbaResolverDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaResolverDns(QWidget* pai = nullptr);
    CampoCyber* campoServidores = nullptr;
    CampoCyber* campoDominio = nullptr;
    Rotulo* rotuloDaBusca = nullptr;
    BotaoCyber* botaoSalvarResolver = nullptr;
};

// "servidor": the appliance's own caching DNS server.
class AbaServidorDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaServidorDns(QWidget* pai = nullptr);
    Selo* seloDoServidor = nullptr;
    QCheckBox* caixaLigado = nullptr;
    QCheckBox* caixaAtenderRede = nullptr;
    CampoCyber* campoTtlMaximo = nullptr;
    CampoCyber* campoProcessos = nullptr;
    CampoCyber* campoMemoria = nullptr;
    BotaoCyber* botaoSalvarServidor = nullptr;
};

// "estaticos": the local records.
class AbaEstaticosDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaEstaticosDns(QWidget* pai = nullptr);
    BotaoCyber* botaoNovoRegistro = nullptr;
    TabelaCyber* tabelaDeRegistros = nullptr;
};

// "cache": what the server holds in its cache.
class AbaCacheDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaCacheDns(QWidget* pai = nullptr);
    Rotulo* rotuloDoCache = nullptr;
    BotaoCyber* botaoLimparCache = nullptr;
    TabelaCyber* tabelaDoCache = nullptr;
};

} // namespace zuna
