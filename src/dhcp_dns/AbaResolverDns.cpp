#include "dhcp_dns/AbaResolverDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

AbaResolverDns::AbaResolverDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = pecasDns::colunaDaPagina(this, 8);
    c->addWidget(
        pecasDns::nota(QStringLiteral("Os servidores que ESTE equipamento consulta para resolver nomes."), this));
    campoServidores = new CampoCyber(QStringLiteral("ex: 1.1.1.1, 8.8.8.8"));
    c->addWidget(
        pecasDns::campoComRotulo(QStringLiteral("Servidores consultados (separados por vírgula)"), campoServidores));
    campoDominio = new CampoCyber(QStringLiteral("ex: ") + dominio::dns::kDominioDeExemplo);
    c->addWidget(pecasDns::campoComRotulo(QStringLiteral("Domínio local (opcional)"), campoDominio));
    rotuloDaBusca = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    rotuloDaBusca->definirQuebraDeLinha(true);
    rotuloDaBusca->hide();
    c->addWidget(rotuloDaBusca);
    auto* linha = new QHBoxLayout;
    botaoSalvarResolver = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, this);
    linha->addWidget(botaoSalvarResolver);
    linha->addStretch(1);
    c->addLayout(linha);
    c->addWidget(pecasDns::nota(QStringLiteral("Sem um DNS que funcione, o equipamento não resolve nomes: atualização "
                                               "de pacotes, hora por NTP e certificados param."),
                                this));
    c->addStretch(1);
    connect(botaoSalvarResolver, &QAbstractButton::clicked, this, &AbaResolverDns::pediuSalvar);
}

void AbaResolverDns::mostrar(const dominio::dns::Resolver& r, bool podeAlterar)
{
    campoServidores->setText(r.nameservers.join(QStringLiteral(", ")));
    campoDominio->setText(r.domain);
    // A painted plain-text label: the search domain goes in as it is.
    if (!r.search.isEmpty() && r.domain.isEmpty()) {
        rotuloDaBusca->definirTexto(
            QStringLiteral("Este equipamento busca hoje em \"%1\". Salvar com o domínio em branco apaga essa busca.")
                .arg(r.search));
        rotuloDaBusca->show();
    } else {
        rotuloDaBusca->definirTexto(QString());
        rotuloDaBusca->hide();
    }
    foco::definirDisponivel(campoServidores, podeAlterar);
    foco::definirDisponivel(campoDominio, podeAlterar);
    foco::definirDisponivel(botaoSalvarResolver, podeAlterar);
    botaoSalvarResolver->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);
}

QString AbaResolverDns::servidoresDigitados() const
{
    return campoServidores->text();
}

QString AbaResolverDns::dominioDigitado() const
{
    return campoDominio->text();
}

} // namespace zuna
