#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Selo;

// The DNS screen's tab "servidor": the appliance's own caching DNS server.
// The tab shows what the screen hands it and hands back what the form holds;
// "Salvar" asks the screen, which checks, confirms and sends.
class AbaServidorDns : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaServidorDns(QWidget* pai = nullptr);

    // The badge, the two boxes and the three numbers; the controls enabled
    // exactly when the session may change things.
    void mostrar(const dominio::dns::Servidor& servidor, bool podeAlterar);

    // What the form holds, the numbers as typed.
    struct Formulario {
        bool ligado = false;
        bool atenderRede = false;
        QString ttlMaximo;
        QString processos;
        QString memoria;
    };
    Formulario formulario() const;

    Selo* seloDeEstado() const { return seloDoServidor; }
    QCheckBox* caixaDeLigado() const { return caixaLigado; }
    QCheckBox* caixaDeAtenderRede() const { return caixaAtenderRede; }
    CampoCyber* campoDoTtlMaximo() const { return campoTtlMaximo; }
    CampoCyber* campoDosProcessos() const { return campoProcessos; }
    CampoCyber* campoDaMemoria() const { return campoMemoria; }
    BotaoCyber* botaoDeSalvar() const { return botaoSalvarServidor; }

signals:
    void pediuSalvar();

private:
    Selo* seloDoServidor = nullptr;
    QCheckBox* caixaLigado = nullptr;
    QCheckBox* caixaAtenderRede = nullptr;
    CampoCyber* campoTtlMaximo = nullptr;
    CampoCyber* campoProcessos = nullptr;
    CampoCyber* campoMemoria = nullptr;
    BotaoCyber* botaoSalvarServidor = nullptr;
};

} // namespace zuna
