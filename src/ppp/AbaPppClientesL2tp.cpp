#include "ppp/AbaPppClientesL2tp.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "ppp/Checagens.h"
#include "ppp/PecasPpp.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <algorithm>

#include <utility>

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
    tabelaL2tp->definirTipoDaColuna(ColServidor, TipoDeColuna::Endereco);
    tabelaL2tp->definirTipoDaColuna(ColUsuario, TipoDeColuna::Nome);
    tabelaL2tp->definirColunaDoNome(ColNome);
    tabelaEmLote::soltarAoSair(tabelaL2tp, this, geracaoDasLinhas, mostrados, {}, TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaL2tp, 1);
    resumoClientesL2tp = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    resumoClientesL2tp->setObjectName(QStringLiteral("resumoClientesL2tp"));
    resumoClientesL2tp->definirQuebraDeLinha(true);
    coluna->addWidget(resumoClientesL2tp);
    tabelaL2tp->definirResumo(resumoClientesL2tp, [this](int) {
        return dominio::textoDeIlegiveis(ilegiveisMostrados, QStringLiteral("conexão L2TP"),
                                         QStringLiteral("conexões L2TP"), true);
    });
}

void AbaPppClientesL2tp::aoEntrar()
{
    recarregar();
}

void AbaPppClientesL2tp::recarregar()
{
    const int leitura = ++ultimaLeitura;
    ppp::pedirClientesL2tp(
        this,
        leituraDaTabela::dizerFalha(
            tabelaL2tp,
            [this, leitura](bool ok, const dominio::leitura::ListaLida<ppp::ClienteL2tp>& lista, const QString& erro) {
                if (leitura != ultimaLeitura)
                    return; // read on a pool thread: an older list that came after a newer one
                if (ok)
                    aplicarClientes(lista, lista.ilegiveis);
                else
                    mostrarAviso(erro, Rotulo::Perigo);
            }));
}

namespace {

QList<LinhaDaTabela> linhasDosClientesL2tp(const QList<ppp::ClienteL2tp>& clientes)
{
    using A = AbaPppClientesL2tp;
    QList<LinhaDaTabela> linhas;
    linhas.reserve(clientes.size());
    for (const ppp::ClienteL2tp& c : clientes) {
        LinhaDaTabela l;
        const bool conectada = ppp::conectado(c);
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.textos[A::ColNome] = c.nome;
        l.textos[A::ColServidor] = c.servidor;
        l.textos[A::ColUsuario] = c.usuario;
        l.textos[A::ColIpsec] = c.segredoIpsec.isEmpty() ? QStringLiteral("NÃO") : QStringLiteral("sim");
        l.textos[A::ColSituacao] = conectada ? QStringLiteral("conectada") : QStringLiteral("parada");
        if (c.segredoIpsec.isEmpty())
            l.definirTom(A::ColIpsec, Rotulo::Atencao);
        l.definirTom(A::ColSituacao, conectada ? Rotulo::Ok : Rotulo::Fraco);
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppClientesL2tp::aplicarClientes(const QList<ppp::ClienteL2tp>& clientes, qsizetype ilegiveis)
{
    pecasPpp::ajustarBotaoNovo(botaoNovaL2tp, Tela::podeAlterar());
    pecasPpp::montarLinhas<ppp::ClienteL2tp>(
        this, geracaoDasLinhas, clientes, &linhasDosClientesL2tp,
        [this, ilegiveis](const QList<ppp::ClienteL2tp>& lidos, QList<LinhaDaTabela>& linhas) {
            ilegiveisMostrados = ilegiveis;
            mostrar(lidos, linhas);
        });
}

void AbaPppClientesL2tp::mostrar(const QList<ppp::ClienteL2tp>& clientes, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::ClienteL2tp> antigos = std::exchange(mostrados, clientes);
    const bool pode = Tela::podeAlterar();
    tabelaL2tp->definirIdDaLinha([clientes](int linha) { return QString::number(clientes.value(linha).id); });
    // Each row acts on the connection as read at this fill.
    tabelaL2tp->definirAcoes(ColAcoes, [this, clientes, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= clientes.size())
            return {};
        const ppp::ClienteL2tp c = clientes.at(linha);
        QList<AcaoDaLinha> acoes{
            AcaoDaLinha::icone(ppp::conectado(c) ? QStringLiteral("parar") : QStringLiteral("ligar"),
                               kAlvoDoClienteL2tp, pode, [this, c] { alternar(c); }),
            AcaoDaLinha::icone(QStringLiteral("editar"), kAlvoDoClienteL2tp, pode, [this, c] { abrir(c, false); }),
            AcaoDaLinha::icone(QStringLiteral("remover"), kAlvoDoClienteL2tp, pode, [this, c] { confirmarRemover(c); }),
        };
        acoes[1].principal = true;
        return acoes;
    });
    tabelaEmLote::preencher(tabelaL2tp, std::move(linhas), ColServidor);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppClientesL2tp::abrir(const ppp::ClienteL2tp& cliente, bool novo)
{
    editar(cliente, novo, cliente, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppClientesL2tp::editar(const ppp::ClienteL2tp& cliente, bool novo, const ppp::ClienteL2tp& mostrado,
                                const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(novo ? QStringLiteral("Nova conexão L2TP") : QStringLiteral("Conexão %1").arg(cliente.nome), this);
    d.acrescentarTexto(QStringLiteral("O equipamento entra na VPN como cliente. Os dados são os que o administrador "
                                      "da outra ponta forneceu."),
                       Rotulo::Texto);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason.
    CampoCyber* campoNome = d.acrescentarCampo(QStringLiteral("nome (ex: VPN do escritório)"), false);
    campoNome->definirValor(mostrado.nome);
    CampoCyber* campoServidor = d.acrescentarCampo(QStringLiteral("endereço ou nome do servidor"), false);
    campoServidor->definirValor(mostrado.servidor);
    CampoCyber* campoUsuario = d.acrescentarCampo(QStringLiteral("usuário"), false);
    campoUsuario->definirValor(mostrado.usuario);
    CampoCyber* campoSenha = d.acrescentarCampo(QStringLiteral("senha"), true);
    campoSenha->definirValor(mostrado.senha);
    CampoCyber* campoSegredo =
        d.acrescentarCampo(QStringLiteral("segredo IPsec (deixe em branco se não houver)"), true);
    campoSegredo->definirValor(mostrado.segredoIpsec);
    QCheckBox* caixaRota = d.acrescentarCaixa(QStringLiteral("Mandar todo o tráfego pelo túnel (rota padrão pela VPN)"),
                                              (novo && recusa.ok) || mostrado.rotaPadrao);
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("name"), campoNome},
                                 {QStringLiteral("server"), campoServidor},
                                 {QStringLiteral("username"), campoUsuario},
                                 {QStringLiteral("password"), campoSenha},
                                 {QStringLiteral("ipsec_secret"), campoSegredo},
                                 {QStringLiteral("route_default"), caixaRota}},
                                recusa);
    d.definirConferencia([=] {
        return pecasPpp::primeiroErro(
            {ppp::validarNomeDaConexao(campoNome->valor()), ppp::validarEnderecoDoServidor(campoServidor->valor()),
             ppp::validarUsuarioDoProvedor(campoUsuario->valor()), ppp::validarSenhaDoProvedor(campoSenha->valor())});
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    ppp::ClienteL2tp salvo = cliente;
    if (novo)
        salvo.id = 0;
    salvo.nome = campoNome->valor().trimmed();
    salvo.servidor = campoServidor->valor().trimmed();
    salvo.usuario = campoUsuario->valor().trimmed();
    salvo.senha = campoSenha->valor();
    salvo.segredoIpsec = campoSegredo->valor();
    salvo.rotaPadrao = caixaRota->isChecked();
    if (!novo && ppp::semMudanca(salvo)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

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

    const auto reabrir = [this, cliente, novo, salvo](const dominio::ResultadoDeAlteracao& x) {
        editar(cliente, novo, salvo, x);
    };
    // A save whose answer never came is looked for in the connections as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<ppp::ClienteL2tp>>(
        ppp::pedirClientesL2tp,
        [salvo](const QList<ppp::ClienteL2tp>& lista) { return ppp::salvoNaLista(lista, salvo); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, salvo, reabrir, conferir] {
            ppp::salvarClienteL2tp(this, salvo, concluirEditor(reabrir, {}, {}, conferir));
        },
        reabrir);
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
