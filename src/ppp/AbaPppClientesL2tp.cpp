#include "ppp/AbaPppClientesL2tp.h"

#include "core/Pedidos.h"
#include "ppp/Checagens.h"
#include "ppp/PecasPpp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Dialogo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <algorithm>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

const QString kAlvoDoClienteL2tp = QStringLiteral("esta conexão");

} // namespace

AbaPppClientesL2tp::AbaPppClientesL2tp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(6);

    botaoNovaL2tp = pecasPpp::linhaDoTopoDeClientes(
        coluna, pecasPpp::rotulo(QStringLiteral("O equipamento entra numa VPN como cliente."), 11, Rotulo::Fraco),
        QStringLiteral("botaoNovaL2tp"));
    connect(botaoNovaL2tp, &BotaoCyber::clicked, this, [this] { abrir(ppp::ClienteL2tp{}, true); });

    QStringList titulos(NumColunas);
    titulos[ColNome] = QStringLiteral("NOME");
    titulos[ColServidor] = QStringLiteral("SERVIDOR");
    titulos[ColUsuario] = QStringLiteral("USUÁRIO");
    titulos[ColIpsec] = QStringLiteral("IPSEC");
    titulos[ColSituacao] = QStringLiteral("SITUAÇÃO");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaL2tp = pecasPpp::novaTabelaDeClientes(
        titulos, ColServidor,
        QStringLiteral("Nenhuma conexão L2TP.\n\nServe para ligar este equipamento a uma rede distante pela "
                       "internet, com o tráfego protegido."));
    tabelaL2tp->setObjectName(QStringLiteral("tabelaL2tp"));
    tabelaL2tp->setTextElideMode(Qt::ElideRight);
    coluna->addWidget(tabelaL2tp, 1);
    notaDoLimiteL2tp = pecasPpp::rotulo(QString(), 11, Rotulo::Atencao);
    notaDoLimiteL2tp->setObjectName(QStringLiteral("notaDoLimiteL2tp"));
    notaDoLimiteL2tp->definirQuebraDeLinha(true);
    notaDoLimiteL2tp->hide();
    coluna->addWidget(notaDoLimiteL2tp);
}

void AbaPppClientesL2tp::aoEntrar()
{
    recarregar();
}

void AbaPppClientesL2tp::recarregar()
{
    const int leitura = ++ultimaLeitura;
    ppp::pedirClientesL2tp(this, [this, leitura](bool ok, const QList<ppp::ClienteL2tp>& lista, const QString& erro) {
        if (leitura != ultimaLeitura)
            return; // read on a pool thread: an older list that came after a newer one
        if (ok)
            aplicarClientes(lista);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void AbaPppClientesL2tp::aplicarClientes(const QList<ppp::ClienteL2tp>& clientes)
{
    const bool pode = Tela::podeAlterar();
    pecasPpp::ajustarBotaoNovo(botaoNovaL2tp, pode);

    QList<LinhaDaTabelaDeWidgets> linhas;
    const qsizetype mostradas = std::min<qsizetype>(clientes.size(), pecasPpp::kLimiteDeObjetos);
    linhas.reserve(mostradas);
    for (qsizetype i = 0; i < mostradas; ++i) {
        const ppp::ClienteL2tp& c = clientes.at(i);
        LinhaDaTabelaDeWidgets l;
        const bool conectada = ppp::conectado(c);
        l.textos = QStringList(NumColunas);
        l.textos[ColNome] = c.nome;
        l.textos[ColServidor] = c.servidor;
        l.textos[ColUsuario] = c.usuario;
        l.textos[ColIpsec] = c.segredoIpsec.isEmpty() ? QStringLiteral("NÃO") : QStringLiteral("sim");
        l.textos[ColSituacao] = conectada ? QStringLiteral("conectada") : QStringLiteral("parada");
        if (c.segredoIpsec.isEmpty())
            l.definirTom(ColIpsec, Rotulo::Atencao);
        l.definirTom(ColSituacao, conectada ? Rotulo::Ok : Rotulo::Fraco);
        linhas.append(l);
    }
    tabelaL2tp->clearContents();
    tabelaL2tp->setRowCount(0);
    tabelaL2tp->preencherEmLote(linhas, pecasPpp::kLimiteDeObjetos);
    const int deFora = int(clientes.size() - mostradas);
    notaDoLimiteL2tp->definirTexto(
        deFora > 0 ? pecasPpp::linhaDeContagem(QStringLiteral("%1 conexão(ões).").arg(clientes.size()), deFora,
                                               pecasPpp::kLimiteDeObjetos)
                   : QString());
    notaDoLimiteL2tp->setVisible(deFora > 0);

    for (int i = 0; i < tabelaL2tp->rowCount(); ++i) {
        const ppp::ClienteL2tp& c = clientes.at(i);
        for (int col : {ColNome, ColServidor, ColUsuario})
            if (QTableWidgetItem* item = tabelaL2tp->item(i, col); item && !item->text().isEmpty())
                item->setToolTip(dicaEmTextoSimples(item->text()));
        BotaoDeAcao* botaoAlternar = acaoDeLinha(ppp::conectado(c) ? QStringLiteral("parar") : QStringLiteral("ligar"),
                                                 kAlvoDoClienteL2tp, pode);
        BotaoDeAcao* botaoEditar = acaoDeLinha(QStringLiteral("editar"), kAlvoDoClienteL2tp, pode);
        BotaoDeAcao* botaoRemover = acaoDeLinha(QStringLiteral("remover"), kAlvoDoClienteL2tp, pode);
        connect(botaoAlternar, &BotaoDeAcao::clicked, this, [this, c] { alternar(c); });
        connect(botaoEditar, &BotaoDeAcao::clicked, this, [this, c] { abrir(c, false); });
        connect(botaoRemover, &BotaoDeAcao::clicked, this, [this, c] { confirmarRemover(c); });
        tabelaL2tp->setCellWidget(i, ColAcoes, celulaDeAcoes({botaoAlternar, botaoEditar, botaoRemover}));
    }
}

void AbaPppClientesL2tp::abrir(const ppp::ClienteL2tp& cliente, bool novo)
{
    if (recusarSeSomenteLeitura())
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
        return pecasPpp::primeiroErro(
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

    ppp::salvarClienteL2tp(this, salvo, concluirAlteracao());
}

void AbaPppClientesL2tp::alternar(const ppp::ClienteL2tp& cliente)
{
    if (recusarSeSomenteLeitura())
        return;
    ppp::ativarClienteL2tp(this, cliente.id, !ppp::conectado(cliente), concluirAlteracao());
}

void AbaPppClientesL2tp::confirmarRemover(const ppp::ClienteL2tp& cliente)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a conexão %1?").arg(cliente.nome), this);
    d.acrescentarTexto(
        QStringLiteral("A ligação com <b>%1</b> é apagada, com usuário e senha.").arg(escaparHtml(cliente.servidor)),
        Rotulo::Texto);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerClienteL2tp(this, cliente.id, concluirAlteracao());
}

} // namespace zuna
