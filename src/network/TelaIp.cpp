#include "network/TelaIp.h"

#include "core/Formatos.h"

#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "network/Ip.h"
#include "shell/BotaoCyber.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace interfaces = dominio::interfaces;
namespace ip = dominio::ip;
namespace configuracoes = dominio::configuracoes;

namespace {

// The screen's size-11 labels wrap only when their text is long at creation.
Rotulo* rotulo11(const QString& texto, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, 11, cor, pai);
    r->definirQuebraDeLinha(texto.size() > 48);
    return r;
}

} // namespace

TelaIp::TelaIp(QWidget* pai) : Tela(QStringLiteral("ip-config"), QStringLiteral("IP"), pai)
{
    montar();
}

void TelaIp::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("CONFIGURAÇÃO_DE_IP"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    coluna->addWidget(rotulo11(QStringLiteral("Selecione uma interface para configurar o endereçamento IPv4."),
                               Rotulo::Fraco, conteudo));

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    linha->addWidget(rotulo11(QStringLiteral("Placa"), Rotulo::Fraco, conteudo));
    seletorDePlaca = new QComboBox(conteudo);
    seletorDePlaca->setObjectName(QStringLiteral("seletorDePlaca"));
    seletorDePlaca->setFont(Tema::instancia()->fonteMono(12, false));
    seletorDePlaca->setStyleSheet(Tema::instancia()->estiloSeletor());
    connect(Tema::instancia(), &Tema::mudou, seletorDePlaca,
            [s = seletorDePlaca] { s->setStyleSheet(Tema::instancia()->estiloSeletor()); });
    seletorDePlaca->setMinimumWidth(200);
    // Its width comes from a fixed length, not from measuring every card's
    // text: thousands of cards (or one long name) neither stall nor widen the
    // screen; the open list shows each whole.
    seletorDePlaca->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletorDePlaca->setMinimumContentsLength(28);
    linha->addWidget(seletorDePlaca);
    seloConexao = new Selo(QStringLiteral("SUA CONEXÃO"), Selo::Ciano, conteudo);
    seloConexao->setObjectName(QStringLiteral("seloConexao"));
    seloConexao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    seloConexao->hide();
    linha->addWidget(seloConexao);
    seloDhcp = new Selo(QStringLiteral("DHCP"), Selo::Atencao, conteudo);
    seloDhcp->setObjectName(QStringLiteral("seloDhcp"));
    seloDhcp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    seloDhcp->hide();
    linha->addWidget(seloDhcp);
    linha->addStretch(1);
    botaoAcrescentar = new BotaoCyber(QStringLiteral("Acrescentar endereço"), BotaoCyber::Primaria, conteudo);
    botaoAcrescentar->setObjectName(QStringLiteral("botaoAcrescentar"));
    botaoAcrescentar->definirCompacto(true);
    linha->addWidget(botaoAcrescentar);
    coluna->addLayout(linha);

    mensagem = linhaDeAviso();
    mensagem->setObjectName(QStringLiteral("aviso"));
    coluna->addWidget(mensagem);

    avisoDesligada = rotulo11(QString(), Rotulo::Atencao, conteudo);
    avisoDesligada->setObjectName(QStringLiteral("avisoDesligada"));
    avisoDesligada->definirQuebraDeLinha(true); // holds appliance text: it wraps, never widens the window
    avisoDesligada->hide();
    coluna->addWidget(avisoDesligada);

    avisoResgate = rotulo11(QString(), Rotulo::Fraco, conteudo);
    avisoResgate->setObjectName(QStringLiteral("avisoResgate"));
    avisoResgate->definirQuebraDeLinha(true);
    coluna->addWidget(avisoResgate);

    tabela = new TabelaCyber(conteudo);
    tabela->setObjectName(QStringLiteral("tabelaEnderecos"));
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels(
        {QStringLiteral("ENDEREÇO"), QStringLiteral("MÁSCARA"), QStringLiteral("PAPEL"), QStringLiteral("AÇÕES")});
    tabela->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColMascara, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColPapel, TipoDeColuna::Comentario);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Esta placa está sem endereço."));
    tabela->definirColunaDoNome(ColEndereco);
    // Read again on each entry: a long list of addresses is let go while the
    // screen is left, with the record behind it (no change acts on a card
    // until its addresses are read again).
    tabela->soltarAoSair(TabelaCyber::kListaLonga);
    connect(tabela, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas;
        ++solturas;
        tabela->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(atual, {}));
    });
    coluna->addWidget(tabela, 1);

    auto* trocar = new PainelCyber(conteudo);
    auto* dentro = new QWidget;
    auto* colunaTrocar = new QVBoxLayout(dentro);
    colunaTrocar->setContentsMargins(0, 0, 0, 0);
    colunaTrocar->setSpacing(6);
    auto* tituloTrocar = new Rotulo(QStringLiteral("> TROCAR O ENDEREÇAMENTO DA PLACA"), 13, Rotulo::Perigo, dentro);
    tituloTrocar->definirNegrito(true);
    tituloTrocar->definirBrilho(true);
    colunaTrocar->addWidget(tituloTrocar);
    colunaTrocar->addWidget(rotulo11(QStringLiteral("As duas ações abaixo substituem o que a placa tem hoje. "
                                                    "Se for a placa da sua conexão, você perde o acesso."),
                                     Rotulo::Atencao, dentro));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botaoDefinir = new BotaoCyber(QStringLiteral("Definir endereço único"), BotaoCyber::Perigo, dentro);
    botaoDefinir->setObjectName(QStringLiteral("botaoDefinir"));
    botaoDefinir->setToolTip(QStringLiteral("Substitui TODOS os endereços da placa por um só"));
    botoes->addWidget(botaoDefinir);
    botaoDhcp = new BotaoCyber(QStringLiteral("Pedir por DHCP"), BotaoCyber::Atencao, dentro);
    botaoDhcp->setObjectName(QStringLiteral("botaoDhcp"));
    botaoDhcp->setToolTip(QStringLiteral("O endereço passa a ser decidido pelo servidor da rede"));
    botoes->addWidget(botaoDhcp);
    colunaTrocar->addLayout(botoes);
    trocar->definirConteudo(dentro);
    coluna->addWidget(trocar);

    painel->definirConteudo(conteudo);

    connect(seletorDePlaca, &QComboBox::currentIndexChanged, this,
            [this] { escolherPlaca(seletorDePlaca->currentData().toString()); });
    connect(botaoAcrescentar, &QAbstractButton::clicked, this, [this] { abrirAcrescentar(); });
    connect(botaoDefinir, &QAbstractButton::clicked, this, [this] { abrirDefinir(); });
    connect(botaoDhcp, &QAbstractButton::clicked, this, [this] { abrirDhcp(); });
}

void TelaIp::aoEntrar()
{
    limparAviso();
    const bool podeAlterar = Tela::podeAlterar();
    foco::definirDisponivel(botaoAcrescentar, podeAlterar);
    foco::definirDisponivel(botaoDefinir, podeAlterar);
    foco::definirDisponivel(botaoDhcp, podeAlterar);
    if (!modoVitrine)
        recarregar();
}

void TelaIp::aoSair()
{
    Tela::aoSair();
    // Thousands of cards are read again on return: the chooser and the list
    // behind it let go of them meanwhile, and the card chosen is chosen again.
    if (placas.size() < TabelaCyber::kListaLonga)
        return;
    ++geracaoDasPlacas;
    ++solturas;
    if (seletorDePlaca->count() > 0)
        placaAntesDeSoltar = seletorDePlaca->currentData().toString();
    {
        const QSignalBlocker bloqueio(seletorDePlaca);
        seletorDePlaca->clear();
    }
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(placas, {}));
    devolverMemoriaQuandoOcioso();
}

void TelaIp::ativarModoVitrine()
{
    modoVitrine = true;
    for (PainelCyber* p : findChildren<PainelCyber*>())
        p->definirAnimado(false);
}

void TelaIp::recarregar()
{
    if (modoVitrine)
        return;
    configuracoes::pedirResgate(this, [this](bool ok, const configuracoes::Resgate& r, const QString&) {
        if (!ok)
            return; // the previous line and record stay
        const bool mudou = r.ip != resgate.ip || r.ligado != resgate.ligado || r.interface != resgate.interface;
        resgate = r;
        // The rows' roles and the removal they offer follow the rescue address.
        if (mudou && !atual.interface.isEmpty())
            mostrarEnderecos(atual);
        if (r.ligado) {
            avisoResgate->definirTexto(
                QStringLiteral("Rede de segurança: %1 em %2 continua alcançável se algo der errado.")
                    .arg(r.ip, r.interface));
            avisoResgate->definirCor(Rotulo::Ok);
        } else {
            avisoResgate->definirTexto(QStringLiteral("SEM rede de segurança: o endereço de emergência está "
                                                      "desligado (ligue em Configurações)."));
            avisoResgate->definirCor(Rotulo::Atencao);
        }
    });
    interfaces::pedirPlacas(
        this, [this, solta = solturas](bool ok, const QList<interfaces::Placa>& lista, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            if (ok) {
                preencherPlacas(lista);
            } else {
                if (!erro.isEmpty())
                    mostrarAviso(erro, Rotulo::Perigo);
                tabela->marcarFalhaDeLeitura(erro);
            }
        });
}

namespace {

// The chooser's entries: every card but the loopback, with its address.
QList<ItemDeEscolha> itensDoSeletor(const QList<interfaces::Placa>& lista)
{
    QList<ItemDeEscolha> itens;
    itens.reserve(lista.size());
    for (const interfaces::Placa& p : lista) {
        if (p.tipo == QLatin1String("loopback"))
            continue;
        const QString texto = p.ipCidr.isEmpty() ? QStringLiteral("%1  (sem endereço)").arg(p.nome)
                                                 : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr);
        itens.append({texto, p.nome});
    }
    return itens;
}

} // namespace

void TelaIp::preencherPlacas(const QList<interfaces::Placa>& lista)
{
    placas = lista;
    // Thousands of cards: the chooser's entries are built off the GUI thread.
    const int geracao = ++geracaoDasPlacas;
    tabelaEmLote::montarLinhas<QList<ItemDeEscolha>>(
        this, lista.size(), [lista] { return itensDoSeletor(lista); },
        [this, geracao](QList<ItemDeEscolha>& itens) {
            if (geracao == geracaoDasPlacas)
                mostrarPlacas(std::exchange(itens, {}));
        });
}

void TelaIp::mostrarPlacas(QList<ItemDeEscolha> itens)
{
    const QString escolhida =
        seletorDePlaca->count() > 0 ? seletorDePlaca->currentData().toString() : placaAntesDeSoltar;
    preencherEscolha(seletorDePlaca, std::move(itens), escolhida);
    escolherPlaca(seletorDePlaca->currentData().toString());
}

void TelaIp::escolherPlaca(const QString& placa)
{
    if (placa.isEmpty() || modoVitrine)
        return;
    ip::pedirEnderecos(
        this, placa, [this, placa, solta = solturas](bool ok, const ip::Enderecos& registro, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            if (seletorDePlaca->currentData().toString() != placa)
                return; // another card was chosen meanwhile: its reply will show
            if (!ok) {
                if (!erro.isEmpty())
                    mostrarAviso(erro, Rotulo::Perigo);
                tabela->marcarFalhaDeLeitura(erro);
                return;
            }
            if (!registro.interface.isEmpty() && registro.interface != placa) {
                mostrarAviso(QStringLiteral("O equipamento respondeu sobre a placa %1, e a escolhida é %2 — "
                                            "nada foi mostrado.")
                                 .arg(registro.interface, placa),
                             Rotulo::Perigo);
                return;
            }
            ip::Enderecos mostrado = registro;
            if (mostrado.interface.isEmpty())
                mostrado.interface = placa; // every later change names the card that was asked for
            mostrarEnderecos(mostrado);
            // Beside the table: the addresses the card holds that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(registro.ilegiveis, QStringLiteral("endereço"),
                                                        QStringLiteral("endereços"), false),
                              Rotulo::Atencao);
        });
}

bool TelaIp::ehPlacaDaConexao(const ip::Enderecos& registro) const
{
    return ip::temEnderecoDaConexao(registro, Sessao::instancia()->equipamento());
}

QString TelaIp::papelDoEndereco(const ip::Endereco& endereco, const QString& enderecoDeResgate)
{
    if (endereco.ip.startsWith(QLatin1String("169.254."))
        || (!enderecoDeResgate.isEmpty() && ip::mesmoEndereco(enderecoDeResgate, endereco.ip)))
        return QStringLiteral("endereço de emergência");
    if (endereco.primario)
        return QStringLiteral("principal da placa");
    return QStringLiteral("endereço extra");
}

QString TelaIp::resgateDaPlacaMostrada() const
{
    if (!resgate.valido || !resgate.ligado || resgate.ip.isEmpty())
        return {};
    if (!resgate.interface.isEmpty() && !atual.interface.isEmpty() && resgate.interface != atual.interface)
        return {};
    return resgate.ip;
}

void TelaIp::mostrarEnderecos(const ip::Enderecos& registro)
{
    atual = registro;
    const bool daConexao = ehPlacaDaConexao(atual);
    seloConexao->setVisible(daConexao);
    seloDhcp->setVisible(atual.dhcp);

    bool desligada = false;
    for (const interfaces::Placa& p : std::as_const(placas))
        if (p.nome == atual.interface && !p.ativa)
            desligada = true;
    avisoDesligada->definirTexto(QStringLiteral("A placa %1 está DESLIGADA: o que for configurado aqui só passa a "
                                                "valer quando ela for ligada (em Rede > Interfaces).")
                                     .arg(atual.interface));
    avisoDesligada->setVisible(desligada);

    const QString doResgate = resgateDaPlacaMostrada();
    const QList<ip::Endereco> enderecos = atual.enderecos;
    // Thousands of addresses: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, enderecos.size(),
        [enderecos, doResgate] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(enderecos.size());
            for (const ip::Endereco& e : enderecos) {
                LinhaDaTabela l;
                l.textos = {QStringLiteral("%1/%2").arg(e.ip, QString::number(e.cidr)), e.mascara,
                            papelDoEndereco(e, doResgate), QString()};
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, enderecos, doResgate, daConexao](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarLinhas(enderecos, doResgate, daConexao, linhas);
        });
}

void TelaIp::mostrarLinhas(const QList<ip::Endereco>& enderecos, const QString& doResgate, bool daConexao,
                           QList<LinhaDaTabela>& linhas)
{
    const QString equipamento = Sessao::instancia()->equipamento();
    const bool podeAlterar = Tela::podeAlterar();
    tabela->definirChaveDaLinha([enderecos](int linha) { return enderecos.value(linha).ip; });
    // The address this session reaches the appliance through.
    // Whether each address is the session's own or the rescue address,
    // checked once for this fill.
    struct DoEndereco {
        bool daSessao = false;
        bool ehResgate = false;
    };
    const DerivadoPorLinha<DoEndereco> derivados(
        enderecos.size(), [enderecos, daConexao, equipamento, doResgate](int linha) {
            const QString& ip = enderecos.at(linha).ip;
            return DoEndereco{daConexao && ip::mesmoEndereco(equipamento, ip),
                              !doResgate.isEmpty() && ip::mesmoEndereco(doResgate, ip)};
        });
    tabela->definirSelos(ColPapel, [derivados](int linha) -> QList<SeloDaCelula> {
        if (derivados(linha).daSessao)
            return {SeloDaCelula{QStringLiteral("SEU ACESSO"), Selo::Ciano, QString()}};
        return {};
    });
    tabela->definirAcoes(ColAcoes, [this, enderecos, derivados, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= enderecos.size())
            return {};
        const ip::Endereco endereco = enderecos.at(linha);
        AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("este endereço"), podeAlterar,
                                                [this, endereco] { abrirEditar(endereco); });
        editar.principal = true;
        // The settings' rescue address is switched off there; the tool refuses to remove it here.
        const bool ehResgate = derivados(linha).ehResgate;
        AcaoDaLinha remover =
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("este endereço"), podeAlterar && !ehResgate,
                               [this, endereco] { confirmarRemover(endereco); });
        if (ehResgate)
            remover.dica = DialogosDeIp::kResgateNaoSeRemove;
        return {editar, remover};
    });
    tabela->preencherEmLote(std::move(linhas));
}

void TelaIp::abrirAcrescentar()
{
    dialogos.abrirAcrescentar(botaoAcrescentar);
}

void TelaIp::abrirDefinir()
{
    dialogos.abrirDefinir(botaoDefinir);
}

void TelaIp::abrirDhcp()
{
    dialogos.abrirDhcp(botaoDhcp);
}

} // namespace zuna
