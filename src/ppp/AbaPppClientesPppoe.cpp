#include "ppp/AbaPppClientesPppoe.h"

#include "core/Pedidos.h"
#include "ppp/Checagens.h"
#include "ppp/PecasPpp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Dialogo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

const QString kAlvoDoClientePppoe = QStringLiteral("esta conexão");
// The name column's width: a longer name is cut with an ellipsis and shown
// whole in its tooltip.
constexpr int kLarguraDoNomePppoe = 240;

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
    tabelaPppoe->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Interactive);
    tabelaPppoe->horizontalHeader()->resizeSection(ColNome, kLarguraDoNomePppoe);
    tabelaPppoe->setTextElideMode(Qt::ElideRight);
    coluna->addWidget(tabelaPppoe, 1);
    notaDoLimitePppoe = pecasPpp::rotulo(QString(), 11, Rotulo::Atencao);
    notaDoLimitePppoe->setObjectName(QStringLiteral("notaDoLimitePppoe"));
    notaDoLimitePppoe->definirQuebraDeLinha(true);
    notaDoLimitePppoe->hide();
    coluna->addWidget(notaDoLimitePppoe);
}

void AbaPppClientesPppoe::aoEntrar()
{
    recarregar();
}

void AbaPppClientesPppoe::recarregar()
{
    dominio::interfaces::pedirPlacas(this,
                                     [this](bool ok, const QList<dominio::interfaces::Placa>& lidas, const QString&) {
                                         if (ok)
                                             placasLidas = lidas;
                                     });
    const int leitura = ++ultimaLeitura;
    ppp::pedirClientesPppoe(this, [this, leitura](bool ok, const QList<ppp::ClientePppoe>& lista, const QString& erro) {
        if (leitura != ultimaLeitura)
            return; // read on a pool thread: an older list that came after a newer one
        if (ok)
            aplicarClientes(lista);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void AbaPppClientesPppoe::aplicarClientes(const QList<ppp::ClientePppoe>& clientes)
{
    const bool pode = Tela::podeAlterar();
    pecasPpp::ajustarBotaoNovo(botaoNovaPppoe, pode);

    // Rows only for what the table shows: a list can hold thousands.
    QList<LinhaDaTabelaDeWidgets> linhas;
    const qsizetype mostradas = std::min<qsizetype>(clientes.size(), pecasPpp::kLimiteDeObjetos);
    linhas.reserve(mostradas);
    for (qsizetype i = 0; i < mostradas; ++i) {
        const ppp::ClientePppoe& c = clientes.at(i);
        LinhaDaTabelaDeWidgets l;
        QString estado;
        switch (ppp::situacao(c)) {
        case 2:
            estado = QStringLiteral("CONECTADO");
            l.definirTom(ColSituacao, Rotulo::Ok);
            break;
        case 1:
            estado = QStringLiteral("DISCANDO");
            l.definirTom(ColSituacao, Rotulo::Atencao);
            break;
        default:
            estado = QStringLiteral("PARADO");
            l.definirTom(ColSituacao, Rotulo::Fraco);
            break;
        }
        l.textos = QStringList(NumColunas);
        // The default route's name goes into a label beside its badge.
        l.textos[ColNome] = c.rotaPadrao ? QString() : c.nome;
        l.textos[ColPlaca] = c.placa;
        l.textos[ColUsuario] = c.usuario;
        l.textos[ColSituacao] = estado;
        l.textos[ColPlacaAtiva] = c.interfaceAtiva.isEmpty() ? QStringLiteral("—") : c.interfaceAtiva;
        linhas.append(l);
    }
    tabelaPppoe->clearContents();
    tabelaPppoe->setRowCount(0);
    tabelaPppoe->preencherEmLote(linhas, pecasPpp::kLimiteDeObjetos);
    const int deFora = int(clientes.size() - mostradas);
    notaDoLimitePppoe->definirTexto(
        deFora > 0 ? pecasPpp::linhaDeContagem(QStringLiteral("%1 conexão(ões).").arg(clientes.size()), deFora,
                                               pecasPpp::kLimiteDeObjetos)
                   : QString());
    notaDoLimitePppoe->setVisible(deFora > 0);

    // Three buttons and a cell widget a row: built a slice at a time, each
    // row acting on the connection as read now.
    const QList<ppp::ClientePppoe> exibidos = clientes.mid(0, tabelaPppoe->rowCount());
    tabelaPppoe->montarWidgetsDasLinhas([this, exibidos, pode](int i) {
        if (i >= exibidos.size())
            return;
        const ppp::ClientePppoe& c = exibidos.at(i);
        if (ppp::situacao(c) == 1)
            tabelaPppoe->item(i, ColSituacao)
                ->setToolTip(QStringLiteral("O serviço está no ar, mas o link ainda não conectou."));
        // Appliance texts: cut with an ellipsis, whole in a plain tooltip.
        for (int col : {ColNome, ColPlaca, ColUsuario, ColPlacaAtiva})
            if (QTableWidgetItem* item = tabelaPppoe->item(i, col); item && !item->text().isEmpty())
                item->setToolTip(dicaEmTextoSimples(item->text()));
        if (c.rotaPadrao) {
            Rotulo* nome = pecasPpp::rotulo(c.nome, 12, Rotulo::Texto);
            nome->definirQuebraDeLinha(false);
            nome->definirCorte(true);
            nome->setMinimumWidth(0);
            nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            nome->setToolTip(dicaEmTextoSimples(c.nome));
            auto* selo = new Selo(QStringLiteral("LINK PRINCIPAL"), Selo::Atencao);
            selo->setToolTip(QStringLiteral("É esta conexão que traz a internet."));
            tabelaPppoe->setCellWidget(i, ColNome, celulaDeAcoes({nome, selo}));
        }
        BotaoDeAcao* botaoAlternar =
            acaoDeLinha(ppp::rodando(c) ? QStringLiteral("parar") : QStringLiteral("ligar"), kAlvoDoClientePppoe, pode);
        BotaoDeAcao* botaoEditar = acaoDeLinha(QStringLiteral("editar"), kAlvoDoClientePppoe, pode);
        BotaoDeAcao* botaoRemover = acaoDeLinha(QStringLiteral("remover"), kAlvoDoClientePppoe, pode);
        connect(botaoAlternar, &BotaoDeAcao::clicked, this, [this, c] { alternar(c); });
        connect(botaoEditar, &BotaoDeAcao::clicked, this, [this, c] { abrir(c, false); });
        connect(botaoRemover, &BotaoDeAcao::clicked, this, [this, c] { confirmarRemover(c); });
        tabelaPppoe->setCellWidget(i, ColAcoes, celulaDeAcoes({botaoAlternar, botaoEditar, botaoRemover}));
    });
}

void AbaPppClientesPppoe::abrir(const ppp::ClientePppoe& cliente, bool novo)
{
    if (recusarSeSomenteLeitura())
        return;

    QList<std::pair<QString, QString>> opcoes;
    for (const dominio::interfaces::Placa& p : std::as_const(placasLidas)) {
        if (p.tipo == QLatin1String("loopback"))
            continue;
        opcoes.append({p.nome, p.ipCidr.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr)});
    }
    if (opcoes.isEmpty()) {
        mostrarAviso(QStringLiteral("Ainda não li as placas do equipamento. Tente de novo."), Rotulo::Perigo);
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
    const QString mtuInicial = campoMtu->text();
    QCheckBox* caixaDns = d.acrescentarCaixa(QStringLiteral("Aceitar os servidores de DNS do provedor"),
                                             novo || cliente.usarDnsDoProvedor);
    QCheckBox* caixaRota = d.acrescentarCaixa(
        QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"), novo || cliente.rotaPadrao);
    QCheckBox* caixaReconectar =
        d.acrescentarCaixa(QStringLiteral("Reconectar sozinho se cair"), novo || cliente.reconectar);
    d.definirConferencia([=] {
        return pecasPpp::primeiroErro(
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
    // The MRU follows the MTU the user types; left alone, both go back as read.
    if (novo || campoMtu->text() != mtuInicial) {
        const QString mtu = campoMtu->text().trimmed();
        salvo.mtu = mtu.isEmpty() ? 1492 : mtu.toInt(nullptr, 10);
        salvo.mru = salvo.mtu;
    }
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

    ppp::salvarClientePppoe(this, salvo, concluirAlteracao());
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
