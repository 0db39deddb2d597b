// The PPPoE and L2TP client sub-tabs: the appliance's own dial-out links.
#include "ppp/TelaPpp.h"

#include "core/Pedidos.h"
#include "ppp/Checagens.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

const QString kAlvoDoCliente = QStringLiteral("esta conexão");
constexpr int kLarguraDoNomeQuebrado = 340;

// A client table: columns, every one sized to its contents but `esticada`.
TabelaCyber* clientesNovaTabela(const QStringList& titulos, int esticada, const QString& vazia)
{
    auto* t = new TabelaCyber;
    t->setColumnCount(int(titulos.size()));
    t->setHorizontalHeaderLabels(titulos);
    QHeaderView* cabecalho = t->horizontalHeader();
    for (int c = 0; c < titulos.size(); ++c)
        cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(esticada, QHeaderView::Stretch);
    t->verticalHeader()->setDefaultSectionSize(34);
    t->definirMensagemVazia(vazia);
    return t;
}

// The "NOVA CONEXÃO" button follows the session's level.
void clientesAjustarBotaoNovo(BotaoCyber* botao, bool podeAlterar)
{
    botao->setEnabled(podeAlterar);
    botao->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);
}

// The first non-empty message of the checks, in order.
QString clientesPrimeiroErro(std::initializer_list<QString> mensagens)
{
    for (const QString& m : mensagens)
        if (!m.isEmpty())
            return m;
    return {};
}

// The line over a client table: the screen's sentence at the left, the
// compact "NOVA CONEXÃO" button (named `nomeDoBotao`) at the right.
BotaoCyber* clientesLinhaDoTopo(QVBoxLayout* coluna, Rotulo* texto, const QString& nomeDoBotao)
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(texto);
    linha->addStretch(1);
    auto* botao = new BotaoCyber(QStringLiteral("NOVA CONEXÃO"), BotaoCyber::Primaria);
    botao->setObjectName(nomeDoBotao);
    botao->definirCompacto(true);
    linha->addWidget(botao);
    coluna->addLayout(linha);
    return botao;
}

} // namespace

// ---- PPPoE

QWidget* TelaPpp::montarAbaClientesPppoe()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(6);

    botaoNovaPppoe = clientesLinhaDoTopo(
        coluna,
        rotuloDaTela(
            QStringLiteral("O equipamento disca para o provedor. Normalmente é por aqui que a internet entra."), 11,
            Rotulo::Fraco),
        QStringLiteral("botaoNovaPppoe"));
    connect(botaoNovaPppoe, &BotaoCyber::clicked, this, [this] { abrirPppoe(ppp::ClientePppoe{}, true); });

    tabelaPppoe = clientesNovaTabela(
        {QStringLiteral("NOME"), QStringLiteral("PLACA"), QStringLiteral("USUÁRIO"), QStringLiteral("SITUAÇÃO"),
         QStringLiteral("PLACA ATIVA"), QStringLiteral("AÇÕES")},
        2,
        QStringLiteral("Nenhuma conexão PPPoE.\n\nÉ assim que o equipamento se conecta a um provedor que exige "
                       "usuário e senha."));
    tabelaPppoe->setObjectName(QStringLiteral("tabelaPppoe"));
    coluna->addWidget(tabelaPppoe, 1);
    return pagina;
}

void TelaPpp::aplicarClientesPppoe(const QList<ppp::ClientePppoe>& clientes)
{
    const bool pode = podeAlterar();
    clientesAjustarBotaoNovo(botaoNovaPppoe, pode);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(clientes.size());
    for (const ppp::ClientePppoe& c : clientes) {
        LinhaDaTabela l;
        QString estado;
        switch (ppp::situacao(c)) {
        case 2:
            estado = QStringLiteral("CONECTADO");
            l.definirTom(3, Rotulo::Ok);
            break;
        case 1:
            estado = QStringLiteral("DISCANDO");
            l.definirTom(3, Rotulo::Atencao);
            break;
        default:
            estado = QStringLiteral("PARADO");
            l.definirTom(3, Rotulo::Fraco);
            break;
        }
        l.textos = {c.rotaPadrao ? QString() : c.nome,
                    c.placa,
                    c.usuario,
                    estado,
                    c.interfaceAtiva.isEmpty() ? QStringLiteral("—") : c.interfaceAtiva,
                    QString()};
        linhas.append(l);
    }
    tabelaPppoe->clearContents();
    tabelaPppoe->setRowCount(0);
    tabelaPppoe->preencherEmLote(linhas, int(linhas.size()));

    for (int i = 0; i < clientes.size(); ++i) {
        const ppp::ClientePppoe& c = clientes.at(i);
        if (ppp::situacao(c) == 1)
            tabelaPppoe->item(i, 3)->setToolTip(QStringLiteral("O serviço está no ar, mas o link ainda não conectou."));
        if (c.rotaPadrao) {
            Rotulo* nome = rotuloDaTela(c.nome, 12, Rotulo::Texto);
            // A name long enough to wrap wraps inside the column instead of
            // widening it past the actions.
            if (c.nome.size() > 48)
                nome->setMaximumWidth(kLarguraDoNomeQuebrado);
            auto* selo = new Selo(QStringLiteral("LINK PRINCIPAL"), Selo::Atencao);
            selo->setToolTip(QStringLiteral("É esta conexão que traz a internet."));
            tabelaPppoe->setCellWidget(i, 0, celulaDeWidgets({nome, selo}));
            if (c.nome.size() > 48)
                tabelaPppoe->setRowHeight(i,
                                          std::max(tabelaPppoe->verticalHeader()->defaultSectionSize(),
                                                   nome->heightForWidth(kLarguraDoNomeQuebrado) + 8));
        }
        BotaoDeAcao* alternar =
            acaoDeLinha(ppp::rodando(c) ? QStringLiteral("parar") : QStringLiteral("ligar"), kAlvoDoCliente, pode);
        BotaoDeAcao* editar = acaoDeLinha(QStringLiteral("editar"), kAlvoDoCliente, pode);
        BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), kAlvoDoCliente, pode);
        connect(alternar, &BotaoDeAcao::clicked, this, [this, c] { alternarPppoe(c); });
        connect(editar, &BotaoDeAcao::clicked, this, [this, c] { abrirPppoe(c, false); });
        connect(remover, &BotaoDeAcao::clicked, this, [this, c] { confirmarRemoverPppoe(c); });
        tabelaPppoe->setCellWidget(i, 5, celulaDeWidgets({alternar, editar, remover}));
    }
}

void TelaPpp::abrirPppoe(const ppp::ClientePppoe& cliente, bool novo)
{
    if (recusarSomenteLeitura())
        return;

    QList<std::pair<QString, QString>> opcoes;
    for (const dominio::interfaces::Placa& p : std::as_const(placas)) {
        if (p.tipo == QLatin1String("loopback"))
            continue;
        opcoes.append({p.nome, p.ipCidr.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr)});
    }
    if (opcoes.isEmpty()) {
        mostrarStatus(QStringLiteral("Ainda não li as placas do equipamento. Tente de novo."), Rotulo::Perigo);
        return;
    }
    // A stored card the list does not offer (gone, or a loopback card) stays
    // selected, so an untouched save does not move the link to another card.
    QString placaAtual = cliente.placa.isEmpty() ? opcoes.first().first : cliente.placa;
    const bool conhecida =
        std::any_of(opcoes.cbegin(), opcoes.cend(), [&](const auto& o) { return o.first == placaAtual; });
    if (!conhecida)
        opcoes.append({placaAtual, QStringLiteral("%1  (não existe mais)").arg(placaAtual)});

    Dialogo d(novo ? QStringLiteral("Nova conexão PPPoE") : QStringLiteral("Conexão %1").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("Usuário e senha são os que o provedor forneceu. A placa é aquela em que o "
                                      "cabo do provedor está ligado."),
                       Rotulo::Texto);
    CampoCyber* campoNome = d.acrescentarCampo(QStringLiteral("nome (ex: link da fibra)"), false);
    campoNome->setText(cliente.nome);
    QComboBox* seletorPlaca = d.acrescentarSeletor(QStringLiteral("Placa"), opcoes, placaAtual);
    CampoCyber* campoUsuario = d.acrescentarCampo(QStringLiteral("usuário do provedor"), false);
    campoUsuario->setText(cliente.usuario);
    CampoCyber* campoSenha = d.acrescentarCampo(QStringLiteral("senha do provedor"), true);
    campoSenha->setText(cliente.senha);
    CampoCyber* campoMtu = d.acrescentarCampo(QStringLiteral("MTU (vazio = 1492)"), false);
    if (!novo && cliente.mtu > 0)
        campoMtu->setText(QString::number(cliente.mtu));
    QCheckBox* caixaDns = d.acrescentarCaixa(QStringLiteral("Aceitar os servidores de DNS do provedor"),
                                             novo || cliente.usarDnsDoProvedor);
    QCheckBox* caixaRota = d.acrescentarCaixa(
        QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"), novo || cliente.rotaPadrao);
    QCheckBox* caixaReconectar =
        d.acrescentarCaixa(QStringLiteral("Reconectar sozinho se cair"), novo || cliente.reconectar);
    d.definirConferencia([=] {
        return clientesPrimeiroErro(
            {ppp::validarNomeDaConexao(campoNome->text()), ppp::validarUsuarioDoProvedor(campoUsuario->text()),
             ppp::validarSenhaDoProvedor(campoSenha->text()), ppp::validarMtu(campoMtu->text())});
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    ppp::ClientePppoe salvo = cliente;
    if (novo)
        salvo.id = 0;
    salvo.nome = campoNome->text().trimmed();
    salvo.placa = seletorPlaca->currentData().toString();
    salvo.usuario = campoUsuario->text().trimmed();
    salvo.senha = campoSenha->text();
    const QString mtu = campoMtu->text().trimmed();
    salvo.mtu = mtu.isEmpty() ? 1492 : mtu.toInt(nullptr, 10);
    salvo.mru = salvo.mtu;
    salvo.usarDnsDoProvedor = caixaDns->isChecked();
    salvo.rotaPadrao = caixaRota->isChecked();
    salvo.reconectar = caixaReconectar->isChecked();

    if (!novo && salvo.rotaPadrao) {
        Dialogo aviso(QStringLiteral("Esta é a conexão de internet"), this);
        aviso.acrescentarTexto(
            QStringLiteral("Salvar reconecta o link. A internet do lugar <b>cai por alguns segundos</b>."),
            Rotulo::Texto);
        aviso.acrescentarTexto(QStringLiteral("Se você administra o equipamento de fora, o seu acesso passa por aqui "
                                              "— e só volta quando a conexão subir de novo."),
                               Rotulo::Atencao);
        aviso.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }

    ppp::salvarClientePppoe(this, salvo, aoConcluirAlteracao());
}

void TelaPpp::alternarPppoe(const ppp::ClientePppoe& cliente)
{
    if (recusarSomenteLeitura())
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
            d.exigirDigitar(cliente.nome);
        }
        d.definirBotoes(QStringLiteral("Desativar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    ppp::ativarClientePppoe(this, cliente.id, !ativo, aoConcluirAlteracao());
}

void TelaPpp::confirmarRemoverPppoe(const ppp::ClientePppoe& cliente)
{
    if (recusarSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a conexão %1?").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("A configuração do provedor (usuário, senha e opções) é apagada."),
                       Rotulo::Texto);
    if (cliente.rotaPadrao) {
        d.acrescentarTexto(QStringLiteral("<b>É o link de internet.</b> Sem ele o lugar fica sem internet, e "
                                          "recriar exige os dados do provedor de novo."),
                           Rotulo::Perigo);
        d.exigirDigitar(cliente.nome);
    }
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerClientePppoe(this, cliente.id, aoConcluirAlteracao());
}

// ---- L2TP

QWidget* TelaPpp::montarAbaClientesL2tp()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(6);

    botaoNovaL2tp = clientesLinhaDoTopo(
        coluna, rotuloDaTela(QStringLiteral("O equipamento entra numa VPN como cliente."), 11, Rotulo::Fraco),
        QStringLiteral("botaoNovaL2tp"));
    connect(botaoNovaL2tp, &BotaoCyber::clicked, this, [this] { abrirL2tp(ppp::ClienteL2tp{}, true); });

    tabelaL2tp = clientesNovaTabela(
        {QStringLiteral("NOME"), QStringLiteral("SERVIDOR"), QStringLiteral("USUÁRIO"), QStringLiteral("IPSEC"),
         QStringLiteral("SITUAÇÃO"), QStringLiteral("AÇÕES")},
        1,
        QStringLiteral("Nenhuma conexão L2TP.\n\nServe para ligar este equipamento a uma rede distante pela "
                       "internet, com o tráfego protegido."));
    tabelaL2tp->setObjectName(QStringLiteral("tabelaL2tp"));
    coluna->addWidget(tabelaL2tp, 1);
    return pagina;
}

void TelaPpp::aplicarClientesL2tp(const QList<ppp::ClienteL2tp>& clientes)
{
    const bool pode = podeAlterar();
    clientesAjustarBotaoNovo(botaoNovaL2tp, pode);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(clientes.size());
    for (const ppp::ClienteL2tp& c : clientes) {
        LinhaDaTabela l;
        const bool conectada = ppp::conectado(c);
        l.textos = {c.nome,
                    c.servidor,
                    c.usuario,
                    c.segredoIpsec.isEmpty() ? QStringLiteral("NÃO") : QStringLiteral("sim"),
                    conectada ? QStringLiteral("conectada") : QStringLiteral("parada"),
                    QString()};
        if (c.segredoIpsec.isEmpty())
            l.definirTom(3, Rotulo::Atencao);
        l.definirTom(4, conectada ? Rotulo::Ok : Rotulo::Fraco);
        linhas.append(l);
    }
    tabelaL2tp->clearContents();
    tabelaL2tp->setRowCount(0);
    tabelaL2tp->preencherEmLote(linhas, int(linhas.size()));

    for (int i = 0; i < clientes.size(); ++i) {
        const ppp::ClienteL2tp& c = clientes.at(i);
        BotaoDeAcao* alternar =
            acaoDeLinha(ppp::conectado(c) ? QStringLiteral("parar") : QStringLiteral("ligar"), kAlvoDoCliente, pode);
        BotaoDeAcao* editar = acaoDeLinha(QStringLiteral("editar"), kAlvoDoCliente, pode);
        BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), kAlvoDoCliente, pode);
        connect(alternar, &BotaoDeAcao::clicked, this, [this, c] { alternarL2tp(c); });
        connect(editar, &BotaoDeAcao::clicked, this, [this, c] { abrirL2tp(c, false); });
        connect(remover, &BotaoDeAcao::clicked, this, [this, c] { confirmarRemoverL2tp(c); });
        tabelaL2tp->setCellWidget(i, 5, celulaDeWidgets({alternar, editar, remover}));
    }
}

void TelaPpp::abrirL2tp(const ppp::ClienteL2tp& cliente, bool novo)
{
    if (recusarSomenteLeitura())
        return;
    Dialogo d(novo ? QStringLiteral("Nova conexão L2TP") : QStringLiteral("Conexão %1").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("O equipamento entra na VPN como cliente. Os dados são os que o administrador "
                                      "da outra ponta forneceu."),
                       Rotulo::Texto);
    CampoCyber* campoNome = d.acrescentarCampo(QStringLiteral("nome (ex: VPN do escritório)"), false);
    campoNome->setText(cliente.nome);
    CampoCyber* campoServidor = d.acrescentarCampo(QStringLiteral("endereço ou nome do servidor"), false);
    campoServidor->setText(cliente.servidor);
    CampoCyber* campoUsuario = d.acrescentarCampo(QStringLiteral("usuário"), false);
    campoUsuario->setText(cliente.usuario);
    CampoCyber* campoSenha = d.acrescentarCampo(QStringLiteral("senha"), true);
    campoSenha->setText(cliente.senha);
    CampoCyber* campoSegredo =
        d.acrescentarCampo(QStringLiteral("segredo IPsec (deixe em branco se não houver)"), true);
    campoSegredo->setText(cliente.segredoIpsec);
    QCheckBox* caixaRota = d.acrescentarCaixa(QStringLiteral("Mandar todo o tráfego pelo túnel (rota padrão pela VPN)"),
                                              novo || cliente.rotaPadrao);
    d.definirConferencia([=] {
        return clientesPrimeiroErro(
            {ppp::validarNomeDaConexao(campoNome->text()), ppp::validarEnderecoDoServidor(campoServidor->text()),
             ppp::validarUsuarioDoProvedor(campoUsuario->text()), ppp::validarSenhaDoProvedor(campoSenha->text())});
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    ppp::ClienteL2tp salvo = cliente;
    if (novo)
        salvo.id = 0;
    salvo.nome = campoNome->text().trimmed();
    salvo.servidor = campoServidor->text().trimmed();
    salvo.usuario = campoUsuario->text().trimmed();
    salvo.senha = campoSenha->text();
    salvo.segredoIpsec = campoSegredo->text();
    salvo.rotaPadrao = caixaRota->isChecked();

    if (salvo.segredoIpsec.isEmpty()) {
        Dialogo aviso(QStringLiteral("VPN sem proteção IPsec"), this);
        aviso.acrescentarTexto(QStringLiteral("Sem o segredo IPsec, o túnel vai <b>sem criptografia</b>: usuário, "
                                              "senha e tudo que passar por ele atravessam a internet em claro."),
                               Rotulo::Texto);
        aviso.acrescentarTexto(QStringLiteral("Só siga se o outro lado tiver pedido isso explicitamente."),
                               Rotulo::Perigo);
        aviso.definirBotoes(QStringLiteral("Criar assim mesmo"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }

    ppp::salvarClienteL2tp(this, salvo, aoConcluirAlteracao());
}

void TelaPpp::alternarL2tp(const ppp::ClienteL2tp& cliente)
{
    if (recusarSomenteLeitura())
        return;
    ppp::ativarClienteL2tp(this, cliente.id, !ppp::conectado(cliente), aoConcluirAlteracao());
}

void TelaPpp::confirmarRemoverL2tp(const ppp::ClienteL2tp& cliente)
{
    if (recusarSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a conexão %1?").arg(cliente.nome), this);
    d.acrescentarTexto(
        QStringLiteral("A ligação com <b>%1</b> é apagada, com usuário e senha.").arg(escaparHtml(cliente.servidor)),
        Rotulo::Texto);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerClienteL2tp(this, cliente.id, aoConcluirAlteracao());
}

} // namespace zuna
