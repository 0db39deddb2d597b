#include "ppp/AbaPppClientesPppoe.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "ppp/Checagens.h"
#include "ppp/PecasPpp.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

const QString kAlvoDoClientePppoe = QStringLiteral("esta conexão");
// The word a confirmation asks for: the connection's name, else its card,
// else "conexao-<id>", so the word is never empty.
QString palavraDaConexaoPppoe(const ppp::ClientePppoe& c)
{
    if (!c.nome.trimmed().isEmpty())
        return c.nome.trimmed();
    if (!c.placa.trimmed().isEmpty())
        return c.placa.trimmed();
    return QStringLiteral("conexao-%1").arg(c.id);
}

} // namespace

AbaPppClientesPppoe::AbaPppClientesPppoe(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(6);

    botaoNovaPppoe = pecasPpp::linhaDoTopoDeClientes(
        coluna,
        pecasPpp::rotulo(
            QStringLiteral("O equipamento disca para o provedor. Normalmente é por aqui que a internet entra."), 11,
            Rotulo::Fraco),
        QStringLiteral("botaoNovaPppoe"));
    connect(botaoNovaPppoe, &BotaoCyber::clicked, this, [this] { abrir(ppp::ClientePppoe{}, true); });

    QStringList titulos(NumColunas);
    titulos[ColNome] = QStringLiteral("NOME");
    titulos[ColPlaca] = QStringLiteral("PLACA");
    titulos[ColUsuario] = QStringLiteral("USUÁRIO");
    titulos[ColSituacao] = QStringLiteral("SITUAÇÃO");
    titulos[ColPlacaAtiva] = QStringLiteral("PLACA ATIVA");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaPppoe = pecasPpp::novaTabelaDeClientes(
        titulos, ColUsuario,
        QStringLiteral("Nenhuma conexão PPPoE.\n\nÉ assim que o equipamento se conecta a um provedor que exige "
                       "usuário e senha."));
    tabelaPppoe->setObjectName(QStringLiteral("tabelaPppoe"));
    tabelaPppoe->definirTipoDaColuna(ColUsuario, TipoDeColuna::Nome);
    tabelaPppoe->definirColunaDoNome(ColNome);
    tabelaEmLote::soltarAoSair(tabelaPppoe, this, geracaoDasLinhas, mostrados, {}, TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaPppoe, 1);
    resumoClientesPppoe = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    resumoClientesPppoe->setObjectName(QStringLiteral("resumoClientesPppoe"));
    resumoClientesPppoe->definirQuebraDeLinha(true);
    coluna->addWidget(resumoClientesPppoe);
    tabelaPppoe->definirResumo(resumoClientesPppoe, [this](int) {
        return dominio::textoDeIlegiveis(ilegiveisMostrados, QStringLiteral("conexão PPPoE"),
                                         QStringLiteral("conexões PPPoE"), true);
    });
}

void AbaPppClientesPppoe::aoEntrar()
{
    recarregar();
}

void AbaPppClientesPppoe::aoSair()
{
    // Thousands of cards are read again on the next entry.
    if (placasLidas.size() >= TabelaCyber::kListaLonga)
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(placasLidas, {}));
}

void AbaPppClientesPppoe::recarregar()
{
    leituraDasPlacasFalhou = false;
    dominio::interfaces::pedirPlacas(
        this, [this](bool ok, const dominio::leitura::ListaLida<dominio::interfaces::Placa>& lidas, const QString&) {
            leituraDasPlacasFalhou = !ok;
            if (!ok)
                return;
            placasIlegiveis = lidas.ilegiveis;
            // The editor's choices need the name and the address only:
            // thousands of cards are kept light (a whole card record is
            // ten times the size: 35 MiB for 60 000 cards).
            QList<PlacaDoEditor> leves;
            leves.reserve(lidas.size());
            const QString equipamento = Sessao::instancia()->equipamento();
            for (const dominio::interfaces::Placa& p : lidas) {
                if (p.tipo != QLatin1String("loopback"))
                    leves.append({p.nome, p.ipCidr, dominio::interfaces::ehPlacaDaConexao(p, equipamento)});
            }
            tabelaEmLote::soltarEmSegundoPlano(std::exchange(placasLidas, std::move(leves)));
        });
    const int leitura = ++ultimaLeitura;
    ppp::pedirClientesPppoe(
        this,
        leituraDaTabela::dizerFalha(
            tabelaPppoe,
            [this, leitura](bool ok, const dominio::leitura::ListaLida<ppp::ClientePppoe>& lista, const QString& erro) {
                if (leitura != ultimaLeitura)
                    return; // read on a pool thread: an older list that came after a newer one
                if (ok)
                    aplicarClientes(lista, lista.ilegiveis);
                else
                    mostrarAviso(erro, Rotulo::Perigo);
            }));
}

namespace {

QList<LinhaDaTabela> linhasDosClientesPppoe(const QList<ppp::ClientePppoe>& clientes)
{
    using A = AbaPppClientesPppoe;
    QList<LinhaDaTabela> linhas;
    linhas.reserve(clientes.size());
    for (const ppp::ClientePppoe& c : clientes) {
        LinhaDaTabela l;
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.dicas = pecasPpp::textosVazios(A::NumColunas);
        switch (ppp::situacao(c)) {
        case 2:
            l.textos[A::ColSituacao] = QStringLiteral("CONECTADO");
            l.definirTom(A::ColSituacao, Rotulo::Ok);
            break;
        case 1:
            l.textos[A::ColSituacao] = QStringLiteral("DISCANDO");
            l.dicas[A::ColSituacao] = QStringLiteral("O serviço está no ar, mas o link ainda não conectou.");
            l.definirTom(A::ColSituacao, Rotulo::Atencao);
            break;
        default:
            l.textos[A::ColSituacao] = QStringLiteral("PARADO");
            l.definirTom(A::ColSituacao, Rotulo::Fraco);
            break;
        }
        // Whole: the table cuts it to the room its badge leaves, where it
        // tells the rows apart.
        l.textos[A::ColNome] = c.nome;
        l.textos[A::ColPlaca] = c.placa;
        l.textos[A::ColUsuario] = c.usuario;
        l.textos[A::ColPlacaAtiva] = c.interfaceAtiva.isEmpty() ? pecasPpp::traco() : c.interfaceAtiva;
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppClientesPppoe::aplicarClientes(const QList<ppp::ClientePppoe>& clientes, qsizetype ilegiveis)
{
    pecasPpp::ajustarBotaoNovo(botaoNovaPppoe, Tela::podeAlterar());
    pecasPpp::montarLinhas<ppp::ClientePppoe>(
        this, geracaoDasLinhas, clientes, &linhasDosClientesPppoe,
        [this, ilegiveis](const QList<ppp::ClientePppoe>& lidos, QList<LinhaDaTabela>& linhas) {
            ilegiveisMostrados = ilegiveis;
            mostrar(lidos, linhas);
        });
}

void AbaPppClientesPppoe::mostrar(const QList<ppp::ClientePppoe>& clientes, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::ClientePppoe> antigos = std::exchange(mostrados, clientes);
    const bool pode = Tela::podeAlterar();
    tabelaPppoe->definirIdDaLinha([clientes](int linha) { return QString::number(clientes.value(linha).id); });
    tabelaPppoe->definirSelos(ColNome, [clientes](int linha) -> QList<SeloDaCelula> {
        if (!clientes.value(linha).rotaPadrao)
            return {};
        return {SeloDaCelula{QStringLiteral("LINK PRINCIPAL"), Selo::Atencao,
                             QStringLiteral("É esta conexão que traz a internet.")}};
    });
    // Each row acts on the connection as read at this fill.
    tabelaPppoe->definirAcoes(ColAcoes, [this, clientes, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= clientes.size())
            return {};
        const ppp::ClientePppoe c = clientes.at(linha);
        QList<AcaoDaLinha> acoes{
            AcaoDaLinha::icone(ppp::rodando(c) ? QStringLiteral("parar") : QStringLiteral("ligar"), kAlvoDoClientePppoe,
                               pode, [this, c] { alternar(c); }),
            AcaoDaLinha::icone(QStringLiteral("editar"), kAlvoDoClientePppoe, pode, [this, c] { abrir(c, false); }),
            AcaoDaLinha::icone(QStringLiteral("remover"), kAlvoDoClientePppoe, pode,
                               [this, c] { confirmarRemover(c); }),
        };
        acoes[1].principal = true;
        return acoes;
    });
    tabelaEmLote::preencher(tabelaPppoe, std::move(linhas), ColUsuario);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppClientesPppoe::abrir(const ppp::ClientePppoe& cliente, bool novo)
{
    editar(cliente, novo, cliente, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppClientesPppoe::editar(const ppp::ClientePppoe& cliente, bool novo, const ppp::ClientePppoe& mostrado,
                                 const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;

    QList<std::pair<QString, QString>> opcoes;
    QSet<QString> daConexao;
    QString primeiraLivre; // the first card that does not carry this session's link
    for (const PlacaDoEditor& p : std::as_const(placasLidas)) {
        opcoes.append({p.nome, p.ipCidr.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr)});
        if (p.daConexao)
            daConexao.insert(p.nome);
        else if (primeiraLivre.isEmpty())
            primeiraLivre = p.nome;
    }
    if (opcoes.isEmpty()) {
        mostrarAviso(
            leituraDaTabela::semALeitura(leituraDasPlacasFalhou, QStringLiteral("as placas do equipamento"),
                                         QStringLiteral("Ainda não li as placas do equipamento. Tente de novo.")),
            Rotulo::Perigo);
        return;
    }
    // A stored card the list does not offer (gone, or a loopback card) stays
    // selected, so an untouched save does not move the link to another card.
    // A new connection starts on a card this session does not come through.
    QString placaAtual = cliente.placa;
    if (placaAtual.isEmpty())
        placaAtual = !primeiraLivre.isEmpty() ? primeiraLivre : opcoes.first().first;
    const bool conhecida =
        std::any_of(opcoes.cbegin(), opcoes.cend(), [&](const auto& o) { return o.first == placaAtual; });
    if (!conhecida)
        opcoes.append({placaAtual, QStringLiteral("%1  (não existe mais)").arg(placaAtual)});

    Dialogo d(novo ? QStringLiteral("Nova conexão PPPoE") : QStringLiteral("Conexão %1").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("Usuário e senha são os que o provedor forneceu. A placa é aquela em que o "
                                      "cabo do provedor está ligado."),
                       Rotulo::Texto);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason.
    const bool recusado = !recusa.ok;
    const bool padrao = novo && !recusado;
    CampoCyber* campoNome = d.acrescentarCampo(QStringLiteral("nome (ex: link da fibra)"), false);
    campoNome->definirValor(mostrado.nome);
    QComboBox* seletorPlaca = d.acrescentarSeletor(QStringLiteral("Placa"), opcoes, placaAtual);
    if (recusado)
        pecasPpp::mostrarEscolha(seletorPlaca, mostrado.placa);
    // The cards of the list the chooser cannot offer are said under it.
    if (placasIlegiveis > 0)
        d.acrescentarTexto(
            dominio::textoDeIlegiveis(placasIlegiveis, QStringLiteral("placa"), QStringLiteral("placas"), true),
            Rotulo::Atencao);
    CampoCyber* campoUsuario = d.acrescentarCampo(QStringLiteral("usuário do provedor"), false);
    campoUsuario->definirValor(mostrado.usuario);
    CampoCyber* campoSenha = d.acrescentarCampo(QStringLiteral("senha do provedor"), true);
    campoSenha->definirValor(mostrado.senha);
    CampoCyber* campoMtu = d.acrescentarCampo(QStringLiteral("MTU (vazio = 1492)"), false);
    // The MTU as read: the one an untouched field goes back as.
    const QString mtuInicial = !novo && cliente.mtu > 0 ? QString::number(cliente.mtu) : QString();
    // An empty field was sent as the default: it opens again empty.
    const int mtuPadrao = ppp::ClientePppoe{}.mtu;
    campoMtu->definirValor(!recusado || mostrado.mtu == cliente.mtu ? mtuInicial
                               : mostrado.mtu == mtuPadrao        ? QString()
                                                                  : QString::number(mostrado.mtu));
    QCheckBox* caixaDns = d.acrescentarCaixa(QStringLiteral("Aceitar os servidores de DNS do provedor"),
                                             padrao || mostrado.usarDnsDoProvedor);
    QCheckBox* caixaRota = d.acrescentarCaixa(
        QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"), padrao || mostrado.rotaPadrao);
    QCheckBox* caixaReconectar =
        d.acrescentarCaixa(QStringLiteral("Reconectar sozinho se cair"), padrao || mostrado.reconectar);
    // Said while the chosen card carries this session's link and the
    // connection would take the default route: the way back may go.
    auto* avisoDaConexao =
        new Rotulo(QStringLiteral("A placa escolhida leva a conexão por onde você administra o equipamento. Com "
                                  "esta conexão como caminho padrão, o seu acesso pode cair."),
                   12, Rotulo::Atencao);
    avisoDaConexao->setObjectName(QStringLiteral("avisoDaPlacaDaConexao"));
    avisoDaConexao->definirNegrito(true);
    avisoDaConexao->definirQuebraDeLinha(true);
    d.acrescentarWidget(avisoDaConexao);
    const auto conferirPlaca = [avisoDaConexao, seletorPlaca, caixaRota, daConexao] {
        avisoDaConexao->setVisible(caixaRota->isChecked()
                                   && daConexao.contains(seletorPlaca->currentData().toString()));
    };
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("name"), campoNome},
                                 {QStringLiteral("interface"), seletorPlaca},
                                 {QStringLiteral("username"), campoUsuario},
                                 {QStringLiteral("password"), campoSenha},
                                 {QStringLiteral("mtu"), campoMtu},
                                 {QStringLiteral("use_peer_dns"), caixaDns},
                                 {QStringLiteral("add_default_route"), caixaRota},
                                 {QStringLiteral("auto_reconnect"), caixaReconectar}},
                                recusa);
    conferirPlaca();
    connect(seletorPlaca, &QComboBox::currentIndexChanged, avisoDaConexao, conferirPlaca);
    connect(caixaRota, &QCheckBox::toggled, avisoDaConexao, conferirPlaca);
    d.definirConferencia([=] {
        return pecasPpp::primeiroErro(
            {ppp::validarNomeDaConexao(campoNome->valor()), ppp::validarUsuarioDoProvedor(campoUsuario->valor()),
             ppp::validarSenhaDoProvedor(campoSenha->valor()), ppp::validarMtu(campoMtu->valor())});
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    ppp::ClientePppoe salvo = cliente;
    if (novo)
        salvo.id = 0;
    salvo.nome = campoNome->valor().trimmed();
    salvo.placa = seletorPlaca->currentData().toString();
    salvo.usuario = campoUsuario->valor().trimmed();
    salvo.senha = campoSenha->valor();
    // The MRU follows the MTU the user types; left alone, both go back as read.
    if (novo || campoMtu->valor() != mtuInicial) {
        const QString mtu = campoMtu->valor().trimmed();
        salvo.mtu = mtu.isEmpty() ? 1492 : mtu.toInt(nullptr, 10);
        salvo.mru = salvo.mtu;
    }
    salvo.usarDnsDoProvedor = caixaDns->isChecked();
    salvo.rotaPadrao = caixaRota->isChecked();
    salvo.reconectar = caixaReconectar->isChecked();
    if (!novo && ppp::semMudanca(salvo)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    if (!novo && salvo.rotaPadrao) {
        Dialogo aviso(QStringLiteral("Esta é a conexão de internet"), this);
        aviso.acrescentarTexto(
            QStringLiteral("Salvar reconecta o link. A internet do lugar <b>cai por alguns segundos</b>."),
            Rotulo::Texto);
        aviso.acrescentarTexto(QStringLiteral("Se você administra o equipamento de fora, o seu acesso passa por aqui "
                                              "— e só volta quando a conexão subir de novo."),
                               Rotulo::Atencao);
        aviso.definirBotoes(QStringLiteral("Salvar e reconectar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }

    const auto reabrir = [this, cliente, novo, salvo](const dominio::ResultadoDeAlteracao& x) {
        editar(cliente, novo, salvo, x);
    };
    // A save whose answer never came is looked for in the connections as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<ppp::ClientePppoe>>(
        ppp::pedirClientesPppoe,
        [salvo](const QList<ppp::ClientePppoe>& lista) { return ppp::salvoNaLista(lista, salvo); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, salvo, reabrir, conferir] {
            ppp::salvarClientePppoe(this, salvo, concluirEditor(reabrir, {}, {}, conferir));
        },
        reabrir);
}

void AbaPppClientesPppoe::alternar(const ppp::ClientePppoe& cliente)
{
    if (recusarSeSomenteLeitura())
        return;
    const bool ativo = ppp::rodando(cliente);
    if (ativo) {
        Dialogo d(QStringLiteral("Desativar a conexão %1?").arg(cliente.nome), this);
        d.acrescentarTexto(ppp::situacao(cliente) == 1
                               ? QStringLiteral("O link ainda não subiu: o Zuna para de tentar discar.")
                               : QStringLiteral("A conexão com o provedor cai."),
                           Rotulo::Texto);
        if (cliente.rotaPadrao) {
            d.acrescentarTexto(QStringLiteral("<b>É o link de internet.</b> Todo mundo aqui fica sem internet até "
                                              "você reativar."),
                               Rotulo::Perigo);
            d.acrescentarTexto(QStringLiteral("Se o seu acesso ao equipamento vem de fora, ele passa por esta "
                                              "conexão — e você perde o caminho de volta."),
                               Rotulo::Perigo);
            d.exigirDigitar(palavraDaConexaoPppoe(cliente));
        }
        d.definirBotoes(QStringLiteral("Desativar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    ppp::ativarClientePppoe(this, cliente.id, !ativo, concluirAlteracao());
}

void AbaPppClientesPppoe::confirmarRemover(const ppp::ClientePppoe& cliente)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a conexão %1?").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("A configuração do provedor (usuário, senha e opções) é apagada."),
                       Rotulo::Texto);
    if (cliente.rotaPadrao) {
        d.acrescentarTexto(QStringLiteral("<b>É o link de internet.</b> Sem ele o lugar fica sem internet, e "
                                          "recriar exige os dados do provedor de novo."),
                           Rotulo::Perigo);
        d.exigirDigitar(palavraDaConexaoPppoe(cliente));
    }
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerClientePppoe(this, cliente.id, concluirAlteracao());
}

} // namespace zuna
