#include "dhcp_dns/TelaDhcp.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEmUsoDhcp.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace dhcp = dominio::dhcp;

namespace {

// The status object of the DHCP tool: the service state plus the leases
// handed out and whether saved changes wait for an apply.
struct EstadoDoDhcp {
    dominio::servico::Estado estado;
    int ativos = 0;
    bool pendente = false;
};

Rotulo* criarRotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

} // namespace

TelaDhcp::TelaDhcp(QWidget* pai) : Tela(QStringLiteral("dhcp"), QStringLiteral("DHCP Server"), pai)
{
    montar();
}

bool TelaDhcp::podeAlterar()
{
    return Sessao::instancia()->podeAlterar();
}

void TelaDhcp::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("DHCP_SERVER"), this);
    raiz->addWidget(moldura, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    painel = new PainelDeServico(QStringLiteral("DHCP"), QStringLiteral("a entrega de endereços"), conteudo);
    painel->definirAjuda(ajuda::tituloDhcp(), ajuda::corpoDhcp());
    painel->definirTemBoot(false);
    coluna->addWidget(painel);

    coluna->addWidget(criarRotulo(QStringLiteral("Parar o DHCP não derruba ninguém agora: quem já tem endereço continua."),
                                  11, Rotulo::Atencao, conteudo));
    coluna->addWidget(criarRotulo(QStringLiteral("O problema aparece horas depois, quando cada máquina tenta renovar e "
                                                 "não encontra ninguém."),
                                  11, Rotulo::Atencao, conteudo));

    auto* linhaDeEstado = new QHBoxLayout;
    linhaDeEstado->setSpacing(6);
    situacao = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    situacao->definirQuebraDeLinha(true);
    botaoTestar = new BotaoCyber(QStringLiteral("TESTAR"), BotaoCyber::Neutra, conteudo);
    botaoTestar->definirCompacto(true);
    botaoTestar->setToolTip(QStringLiteral("Confere a configuração sem mexer no serviço"));
    botaoAplicar = new BotaoCyber(QStringLiteral("APLICAR"), BotaoCyber::Primaria, conteudo);
    botaoAplicar->definirCompacto(true);
    botaoAplicar->setToolTip(QStringLiteral("Grava a configuração e reinicia a entrega de endereços"));
    linhaDeEstado->addWidget(situacao, 1);
    linhaDeEstado->addWidget(botaoTestar);
    linhaDeEstado->addWidget(botaoAplicar);
    coluna->addLayout(linhaDeEstado);

    mensagem = new LinhaDeAviso(conteudo);
    coluna->addWidget(mensagem);

    avisoPendente = criarRotulo(QStringLiteral("Há mudanças gravadas que ainda NÃO estão valendo. Clique em APLICAR "
                                               "para o serviço passar a usá-las."),
                                12, Rotulo::Atencao, conteudo);
    avisoPendente->definirNegrito(true);
    avisoPendente->hide();
    coluna->addWidget(avisoPendente);

    avisoSemFaixa = new Rotulo(QString(), 12, Rotulo::Perigo, conteudo);
    avisoSemFaixa->definirNegrito(true);
    avisoSemFaixa->definirQuebraDeLinha(true);
    avisoSemFaixa->hide();
    coluna->addWidget(avisoSemFaixa);

    abas = new Abas(conteudo);
    abaFaixas = new AbaFaixasDhcp;
    abaReservas = new AbaReservasDhcp;
    abaEmUso = new AbaEmUsoDhcp;
    abaGeral = new AbaGeralDhcp;
    abas->acrescentar(QStringLiteral("faixas"), QStringLiteral("Faixas"), abaFaixas);
    abas->acrescentar(QStringLiteral("reservas"), QStringLiteral("Reservas fixas"), abaReservas);
    abas->acrescentar(QStringLiteral("emuso"), QStringLiteral("Em uso"), abaEmUso);
    abas->acrescentar(QStringLiteral("geral"), QStringLiteral("Opções gerais"), abaGeral);
    abaMostrada = abas->abaAtual();
    coluna->addWidget(abas, 1);

    moldura->definirConteudo(conteudo);

    connect(painel, &PainelDeServico::pediuIniciar, this, [this] {
        if (recusarSeSomenteLeitura())
            return;
        dominio::servico::iniciar(this, dhcp::kFerramenta, [this](bool ok, const QString& m, const QString& e) {
            aoAlterarServico(ok, m, e);
        }, dominio::servico::Servico);
    });
    connect(painel, &PainelDeServico::pediuParar, this, [this] {
        if (recusarSeSomenteLeitura())
            return;
        dominio::servico::parar(this, dhcp::kFerramenta, [this](bool ok, const QString& m, const QString& e) {
            aoAlterarServico(ok, m, e);
        }, dominio::servico::Servico);
    });
    connect(painel, &PainelDeServico::pediuReiniciar, this, [this] {
        if (recusarSeSomenteLeitura())
            return;
        dominio::servico::reiniciar(this, dhcp::kFerramenta, [this](bool ok, const QString& m, const QString& e) {
            aoAlterarServico(ok, m, e);
        }, dominio::servico::Servico);
    });
    connect(abas, &Abas::mudou, this, &TelaDhcp::mudarDeAba);
    connect(abaEmUso->botaoAtualizar, &QAbstractButton::clicked, this, &TelaDhcp::recarregar);

    connect(botaoTestar, &QAbstractButton::clicked, this, &TelaDhcp::pedirTestar);
    connect(botaoAplicar, &QAbstractButton::clicked, this, &TelaDhcp::pedirAplicar);
    connect(abaGeral->botaoSalvarOpcoes, &QAbstractButton::clicked, this, &TelaDhcp::salvarGeral);
    connect(abaFaixas->botaoAdicionarFaixa, &QAbstractButton::clicked, this,
            [this] { abrirFaixa(dhcp::Faixa{}, true); });
    connect(abaReservas->botaoAdicionarReserva, &QAbstractButton::clicked, this,
            [this] { abrirReserva(dhcp::Reserva{}, true); });

    abaFaixas->aoAlternar = [this](const dhcp::Faixa& f) { alternarFaixa(f); };
    abaFaixas->aoEditar = [this](const dhcp::Faixa& f) { abrirFaixa(f, false); };
    abaFaixas->aoRemover = [this](const dhcp::Faixa& f) { confirmarRemocaoDaFaixa(f); };
    abaReservas->aoAlternar = [this](const dhcp::Reserva& r) { alternarReserva(r); };
    abaReservas->aoEditar = [this](const dhcp::Reserva& r) { abrirReserva(r, false); };
    abaReservas->aoRemover = [this](const dhcp::Reserva& r) { confirmarRemocaoDaReserva(r); };
}

PaginaDeAba* TelaDhcp::paginaDaAba(const QString& id) const
{
    if (id == QLatin1String("faixas"))
        return abaFaixas;
    if (id == QLatin1String("reservas"))
        return abaReservas;
    if (id == QLatin1String("emuso"))
        return abaEmUso;
    if (id == QLatin1String("geral"))
        return abaGeral;
    return nullptr;
}

void TelaDhcp::mudarDeAba(const QString& id)
{
    if (PaginaDeAba* antes = paginaDaAba(abaMostrada))
        antes->aoSair();
    abaMostrada = id;
    if (PaginaDeAba* agora = paginaDaAba(id))
        agora->aoEntrar();
    // Only the leases are read on demand; the other tabs show the last reload.
    if (id == QLatin1String("emuso"))
        recarregar();
}

void TelaDhcp::aoEntrar()
{
    mensagem->limpar();
    const bool pode = podeAlterar();
    abaFaixas->botaoAdicionarFaixa->setEnabled(pode);
    abaReservas->botaoAdicionarReserva->setEnabled(pode);
    // An apply or a test still waiting for its reply keeps its button off.
    botaoAplicar->setEnabled(pode && !aplicando);
    botaoTestar->setEnabled(!testando);
    abaGeral->botaoSalvarOpcoes->setEnabled(pode && configLida);
    if (PaginaDeAba* pagina = paginaDaAba(abaMostrada))
        pagina->aoEntrar();
    recarregar();
}

void TelaDhcp::aoSair()
{
    if (PaginaDeAba* pagina = paginaDaAba(abaMostrada))
        pagina->aoSair();
}

void TelaDhcp::recarregar()
{
    painel->definirPodeAlterar(podeAlterar());

    dominio::pedirLeitura<EstadoDoDhcp>(
        comando::montar(dhcp::kFerramenta, QStringLiteral("status")), this,
        [](const QJsonObject& dados, EstadoDoDhcp& e) {
            e.estado = dominio::servico::Estado::doJson(dados);
            e.ativos = dominio::leitura::inteiro(dados, "active_leases", 0);
            e.pendente = dominio::leitura::booleano(dados, "pendente", false);
            return true;
        },
        [this](bool ok, const EstadoDoDhcp& e, const QString& erro) {
            if (ok)
                aplicarEstado(e.estado, e.ativos, e.pendente);
            else
                mostrarMensagem(erro, false);
        });

    dhcp::pedirConfig(this, [this](bool ok, const dhcp::Config& c, const QString& erro) {
        if (ok)
            aplicarConfig(c);
        else
            mostrarMensagem(erro, false);
    });
    dhcp::pedirReservas(this, [this](bool ok, const QList<dhcp::Reserva>& lista, const QString& erro) {
        if (ok)
            aplicarReservas(lista);
        else
            mostrarMensagem(erro, false);
    });
    if (abas->abaAtual() == QLatin1String("emuso")) {
        dhcp::pedirAlugueis(this, [this](bool ok, const QList<dhcp::Aluguel>& lista,
                                         const dhcp::ResumoDeAlugueis& resumo, const QString& erro) {
            if (ok)
                aplicarAlugueis(lista, resumo);
            else
                mostrarMensagem(erro, false);
        });
    }
}

void TelaDhcp::mostrarMensagem(const QString& texto, bool sucesso)
{
    mensagem->mostrar(texto, sucesso ? Rotulo::Ok : Rotulo::Perigo);
}

bool TelaDhcp::recusarSeSomenteLeitura()
{
    if (podeAlterar())
        return false;
    mostrarMensagem(dominio::kSomenteLeitura, false);
    return true;
}

void TelaDhcp::aoAlterar(bool ok, const QString& texto, const QString& erro)
{
    if (ok)
        avisoPendente->show();
    mostrarMensagem(ok ? texto : erro, ok);
    recarregar();
}

void TelaDhcp::aoAlterarServico(bool ok, const QString& texto, const QString& erro)
{
    mostrarMensagem(ok ? texto : erro, ok);
    recarregar();
}

void TelaDhcp::alternarFaixa(const dhcp::Faixa& faixa)
{
    if (recusarSeSomenteLeitura())
        return;
    dhcp::alternarFaixa(this, faixa.interface, !faixa.enabled,
                        [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::alternarReserva(const dhcp::Reserva& reserva)
{
    if (recusarSeSomenteLeitura())
        return;
    dhcp::alternarReserva(this, reserva.id, !reserva.enabled,
                          [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::aplicarEstado(const dominio::servico::Estado& estado, int ativos, bool pendente)
{
    painel->aplicar(estado);
    QString texto;
    if (estado.valido && estado.instalado && estado.rodando)
        texto = ativos < 1 ? QStringLiteral("Nenhuma máquina pegou endereço ainda.")
                           : QStringLiteral("%1 máquina(s) estão com endereço entregue por aqui.").arg(ativos);
    if (pendente) {
        const QString frase = QStringLiteral("Há mudanças guardadas que ainda NÃO valem no equipamento — use Aplicar.");
        texto = texto.isEmpty() ? frase : texto + QStringLiteral("  •  ") + frase;
    }
    situacao->definirTexto(texto);
}

void TelaDhcp::aplicarConfig(const dhcp::Config& c)
{
    config = c;
    configLida = true;
    const bool pode = podeAlterar();
    abaFaixas->preencher(config.subnets, pode);
    bool algumaLigada = false;
    for (const dhcp::Faixa& f : config.subnets)
        algumaLigada = algumaLigada || f.enabled;
    if (config.global.enabled && !algumaLigada) {
        avisoSemFaixa->definirTexto(QStringLiteral("O DHCP está marcado como ativo, mas não há nenhuma faixa ligada — "
                                                   "ele não tem endereço nenhum para entregar."));
        avisoSemFaixa->show();
    } else {
        avisoSemFaixa->hide();
    }
    abaGeral->mostrar(config.global, pode);
    abaGeral->botaoSalvarOpcoes->setEnabled(pode);
}

void TelaDhcp::aplicarReservas(const QList<dhcp::Reserva>& reservas)
{
    reservasLidas = reservas;
    abaReservas->preencher(reservasLidas, config.subnets, podeAlterar());
}

void TelaDhcp::aplicarAlugueis(const QList<dhcp::Aluguel>& alugueis, const dhcp::ResumoDeAlugueis& resumo)
{
    abaEmUso->preencher(alugueis, resumo);
}

} // namespace zuna
