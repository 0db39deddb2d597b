#include "dhcp_dns/AbaServidorDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

AbaServidorDns::AbaServidorDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = pecasDns::colunaDaPagina(this, 8);
    auto* topo = new QHBoxLayout;
    seloDoServidor = new Selo(QStringLiteral("—"), Selo::Fraco, this);
    seloDoServidor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topo->addWidget(seloDoServidor);
    topo->addStretch(1);
    c->addLayout(topo);
    c->addWidget(
        pecasDns::nota(QStringLiteral("O equipamento respondendo consultas de DNS para quem estiver na rede."), this));
    caixaLigado = pecasDns::caixaDeMarcar(QStringLiteral("Servidor de DNS ligado"), this);
    caixaAtenderRede = pecasDns::caixaDeMarcar(QStringLiteral("Atender também outros equipamentos da rede"), this);
    c->addWidget(caixaLigado);
    c->addWidget(caixaAtenderRede);
    c->addWidget(pecasDns::nota(QStringLiteral("Sem esta opção, o servidor atende só o próprio equipamento."), this));
    auto* campos = new QHBoxLayout;
    campos->setSpacing(8);
    campoTtlMaximo = new CampoCyber(QStringLiteral("segundos"));
    campoProcessos = new CampoCyber(QStringLiteral("quantidade"));
    campoMemoria = new CampoCyber(QStringLiteral("MB"));
    campos->addWidget(pecasDns::campoComRotulo(QStringLiteral("Tempo máximo de cache (segundos)"), campoTtlMaximo));
    campos->addWidget(pecasDns::campoComRotulo(QStringLiteral("Processos"), campoProcessos));
    campos->addWidget(pecasDns::campoComRotulo(QStringLiteral("Memória do cache (MB)"), campoMemoria));
    c->addLayout(campos);
    auto* linha = new QHBoxLayout;
    botaoSalvarServidor = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, this);
    linha->addWidget(botaoSalvarServidor);
    linha->addStretch(1);
    c->addLayout(linha);
    c->addStretch(1);
    connect(botaoSalvarServidor, &QAbstractButton::clicked, this, &AbaServidorDns::pediuSalvar);
}

void AbaServidorDns::mostrar(const dominio::dns::Servidor& s, bool podeAlterar)
{
    seloDoServidor->definirTexto(s.running ? QStringLiteral("NO AR") : QStringLiteral("PARADO"));
    seloDoServidor->definirTom(s.running ? Selo::Ok : Selo::Fraco);
    caixaLigado->setChecked(s.enabled);
    caixaAtenderRede->setChecked(s.allow_remote);
    campoTtlMaximo->setText(QString::number(s.max_ttl));
    campoProcessos->setText(QString::number(s.num_threads));
    campoMemoria->setText(QString::number(s.cache_size));
    for (QWidget* w : QList<QWidget*>{caixaLigado, caixaAtenderRede, campoTtlMaximo, campoProcessos, campoMemoria,
                                      botaoSalvarServidor})
        foco::definirDisponivel(w, podeAlterar);
    botaoSalvarServidor->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);
}

AbaServidorDns::Formulario AbaServidorDns::formulario() const
{
    Formulario f;
    f.ligado = caixaLigado->isChecked();
    f.atenderRede = caixaAtenderRede->isChecked();
    f.ttlMaximo = campoTtlMaximo->text();
    f.processos = campoProcessos->text();
    f.memoria = campoMemoria->text();
    return f;
}

} // namespace zuna
