#include "dhcp_dns/AbaGeralDhcp.h"

#include "dhcp_dns/PecasDhcp.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

AbaGeralDhcp::AbaGeralDhcp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = pecasDhcp::colunaDaPagina(this);
    caixaEntregar = pecasDhcp::criarCaixaDeMarcar(this, QStringLiteral("Entregar endereços"), false);
    caixaAutoritativo = pecasDhcp::criarCaixaDeMarcar(this, QStringLiteral("Ser o dono da rede (authoritative)"), true);
    coluna->addWidget(caixaEntregar);
    coluna->addWidget(caixaAutoritativo);
    auto* nota = new Rotulo(QStringLiteral("Como dono da rede, o equipamento manda a máquina largar na hora um "
                                           "endereço que não vale mais, em vez de ela insistir por minutos."),
                            11, Rotulo::Fraco, this);
    nota->definirQuebraDeLinha(true);
    coluna->addWidget(nota);
    campoAluguelPadrao = pecasDhcp::criarLinhaDeCampo(
        this, coluna, QStringLiteral("Tempo de aluguel padrão (segundos)"), QStringLiteral("86400"));
    campoAluguelMaximo = pecasDhcp::criarLinhaDeCampo(
        this, coluna, QStringLiteral("Tempo de aluguel máximo (segundos)"), QStringLiteral("172800"));
    campoRegistro = pecasDhcp::criarLinhaDeCampo(this, coluna, QStringLiteral("Destino do registro (syslog)"),
                                                 QStringLiteral("local7"));
    auto* linha = new QHBoxLayout;
    botaoSalvarOpcoes = new BotaoCyber(QStringLiteral("SALVAR_OPÇÕES"), BotaoCyber::Primaria, this);
    botaoSalvarOpcoes->definirCompacto(true);
    linha->addWidget(botaoSalvarOpcoes);
    linha->addWidget(new Rotulo(QStringLiteral("Depois de salvar, clique em APLICAR."), 11, Rotulo::Fraco, this));
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    connect(botaoSalvarOpcoes, &QAbstractButton::clicked, this, &AbaGeralDhcp::pediuSalvar);
}

AbaGeralDhcp::Formulario AbaGeralDhcp::formulario() const
{
    Formulario f;
    f.entregar = caixaEntregar->isChecked();
    f.autoritativo = caixaAutoritativo->isChecked();
    f.aluguelPadrao = campoAluguelPadrao->text();
    f.aluguelMaximo = campoAluguelMaximo->text();
    f.registro = campoRegistro->text();
    return f;
}

void AbaGeralDhcp::mostrar(const dominio::dhcp::OpcoesGerais& o, bool podeAlterar)
{
    caixaEntregar->setChecked(o.enabled);
    caixaAutoritativo->setChecked(o.authoritative);
    campoAluguelPadrao->setText(QString::number(o.default_lease_time));
    campoAluguelMaximo->setText(QString::number(o.max_lease_time));
    campoRegistro->setText(o.log_facility);
    for (QWidget* w : QList<QWidget*>{caixaEntregar, caixaAutoritativo, campoAluguelPadrao, campoAluguelMaximo,
                                      campoRegistro, botaoSalvarOpcoes})
        foco::definirDisponivel(w, podeAlterar);
}

CamposDoFormulario AbaGeralDhcp::campos() const
{
    return {{QStringLiteral("enabled"), caixaEntregar},
            {QStringLiteral("authoritative"), caixaAutoritativo},
            {QStringLiteral("default_lease_time"), campoAluguelPadrao},
            {QStringLiteral("max_lease_time"), campoAluguelMaximo},
            {QStringLiteral("log_facility"), campoRegistro}};
}

void AbaGeralDhcp::permitirSalvar(bool pode)
{
    foco::definirDisponivel(botaoSalvarOpcoes, pode);
}

} // namespace zuna
