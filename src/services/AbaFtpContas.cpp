#include "services/AbaFtpContas.h"

#include "services/PecasDeServico.h"
#include "shell/LeituraDaTabela.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace ftp = dominio::ftp;

AbaFtpContas::AbaFtpContas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    topo->addStretch(1);
    botaoCriarConta = new BotaoCyber(QStringLiteral("CRIAR_CONTA"), BotaoCyber::Primaria, this);
    botaoCriarConta->definirCompacto(true);
    topo->addWidget(botaoCriarConta);
    coluna->addLayout(topo);

    tabelaContas = new TabelaCyber(this);
    tabelaEmLote::formatar(tabelaContas,
                           {QString(), QStringLiteral("CONTA"), QStringLiteral("PASTA PESSOAL"),
                            QStringLiteral("ORIGEM"), QStringLiteral("AÇÕES")},
                           ColPasta);
    tabelaContas->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaContas->definirTipoDaColuna(ColPasta, TipoDeColuna::Caminho);
    tabelaContas->definirTipoDaColuna(ColOrigem, TipoDeColuna::Endereco);
    tabelaContas->definirMensagemVazia(QStringLiteral("Nenhuma conta."));
    tabelaContas->definirColunaDoNome(ColConta);
    // The screen reads the accounts again each time it is shown: a long
    // list goes whole while it is left, and a new account waits for the
    // next read.
    tabelaEmLote::soltarAoSair(tabelaContas, this, geracaoDasLinhas, lidas, [this] { listaLida = false; });
    coluna->addWidget(tabelaContas, 1);
    // A row's actions wait while an order on its account runs.
    connect(this, &PaginaDeAba::ordensMudaram, tabelaContas->viewport(),
            [this] { tabelaContas->viewport()->update(); });

    coluna->addWidget(servicos::rotuloFixo(QStringLiteral("Estas são contas do equipamento. Criar uma aqui cria uma "
                                                          "conta de sistema — ela não entra no painel, só no FTP."),
                                           11, Rotulo::Fraco, this));

    connect(botaoCriarConta, &QAbstractButton::clicked, this, [this] { abrirConta(); });
}

bool AbaFtpContas::gerenciavel(const ftp::Conta& conta)
{
    return conta.is_zuna_ftp && !conta.protegido;
}

QString AbaFtpContas::motivoDaRecusa(const ftp::Conta& conta)
{
    if (gerenciavel(conta))
        return QString();
    if (conta.protegido && !conta.motivo.isEmpty())
        return conta.motivo;
    return QStringLiteral("Esta conta já existia no equipamento e não foi criada aqui.");
}

namespace {

QList<LinhaDaTabela> montarContasFtp(const QList<ftp::Conta>& contas)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(contas.size());
    for (const ftp::Conta& c : contas) {
        LinhaDaTabela l;
        l.textos = {QString(), c.username, servicos::ouTraco(c.home),
                    c.protegido         ? QStringLiteral("do SISTEMA")
                        : c.is_zuna_ftp ? QStringLiteral("criada aqui")
                                        : QStringLiteral("do equipamento"),
                    QString()};
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaFtpContas::aplicarContas(const QList<ftp::Conta>& contas)
{
    lidas = contas;
    listaLida = true;
    servicos::permitirAlteracao(botaoCriarConta, Tela::podeAlterar(), QStringLiteral("CRIAR_CONTA"));
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this, [contas] { return montarContasFtp(contas); },
        [this, geracao, contas](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarContas(contas, linhas);
        });
}

void AbaFtpContas::mostrarContas(const QList<ftp::Conta>& contas, QList<LinhaDaTabela>& linhas)
{
    const bool pode = Tela::podeAlterar();
    tabelaContas->definirChaveDaLinha([contas](int linha) { return contas.value(linha).username; });
    tabelaContas->definirSelos(ColSelo, [contas](int linha) -> QList<SeloDaCelula> {
        const bool ssh = contas.value(linha).acessoSsh;
        return {SeloDaCelula{ssh ? QStringLiteral("FTP+SSH") : QStringLiteral("SÓ FTP"), ssh ? Selo::Atencao : Selo::Ok,
                             QString()}};
    });
    // Each account's order key and refusal, made once for this fill.
    struct DaConta {
        QString chave;
        QString recusa;
    };
    const DerivadoPorLinha<DaConta> derivados(contas.size(), [contas](int linha) {
        const ftp::Conta& c = contas.at(linha);
        return DaConta{chaveDaConta(c), textoComPontas(motivoDaRecusa(c), kLetrasMostradas)};
    });
    tabelaContas->definirAcoes(ColAcoes, [this, contas, derivados, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const ftp::Conta c = contas.at(linha);
        const QString& recusa = derivados(linha).recusa;
        const bool andamento = ordemEmAndamento(derivados(linha).chave);
        // The SSH switch: withdraw ("parar") or grant ("ligar").
        QList<AcaoDaLinha> acoes{
            AcaoDaLinha::icone(c.acessoSsh ? QStringLiteral("parar") : QStringLiteral("ligar"),
                               QStringLiteral("o acesso SSH desta conta"), pode, [this, c] { confirmarAcessoSsh(c); }),
            AcaoDaLinha::icone(QStringLiteral("senha"), QStringLiteral("a senha desta conta"), pode,
                               [this, c] { trocarSenhaDaConta(c); }),
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta conta"), pode,
                               [this, c] { confirmarRemocaoDaConta(c); }),
        };
        for (AcaoDaLinha& a : acoes)
            a = !recusa.isEmpty() ? servicos::recusada(a, recusa) : servicos::emAndamento(a, andamento);
        return acoes;
    });
    tabelaEmLote::preencher(tabelaContas, std::move(linhas), ColPasta);
}

QString AbaFtpContas::chaveDaConta(const ftp::Conta& conta)
{
    return QStringLiteral("conta-ftp:") + conta.username;
}

bool AbaFtpContas::recusarConta(const ftp::Conta& conta)
{
    // One order per account: a second click while one runs does nothing.
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chaveDaConta(conta)))
        return true;
    const QString recusa = motivoDaRecusa(conta);
    if (recusa.isEmpty())
        return false;
    mostrarAviso(recusa, Rotulo::Perigo);
    return true;
}

void AbaFtpContas::abrirConta(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura() || ordemEmAndamento(QStringLiteral("criar-conta")))
        return;
    if (!listaLida && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(
                         tabelaContas, QStringLiteral("a lista de contas"),
                         QStringLiteral("A lista de contas ainda não foi lida; espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Nova conta de FTP"), this);
    d.acrescentarTexto(QStringLiteral("A conta é criada <b>no equipamento</b> e serve para entrar pelo FTP. Ela não "
                                      "entra no painel."),
                       Rotulo::Texto);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Conta"), QStringLiteral("usuario"), false);
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.acrescentarTexto(QStringLiteral("O FTP <b>não protege a senha</b> enquanto ela atravessa a rede. Não use aqui a "
                                      "mesma senha de outras contas."),
                       Rotulo::Atencao);
    // Opened again after a refusal: the name typed (the password is typed again), and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("username"), nome}, {QStringLiteral("password"), senha}},
                                 recusada);
    d.definirConferencia([&] {
        QString erro = ftp::validarNomeDaConta(nome->text());
        if (erro.isEmpty())
            erro = ftp::validarSenha(senha->text());
        if (erro.isEmpty() && senha->text() != repetida->text())
            erro = QStringLiteral("As duas senhas não são iguais.");
        // The accounts as known when the user confirms: a list read while
        // the editor was open counts; one not read again since the editor
        // reopened after a refusal leaves the check to the appliance.
        if (erro.isEmpty() && listaLida) {
            const QString aparado = nome->text().trimmed();
            for (const ftp::Conta& c : std::as_const(lidas))
                if (c.username == aparado)
                    return QStringLiteral("Já existe uma conta chamada \"%1\".").arg(aparado);
        }
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("criar-conta"), botaoCriarConta))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirConta({digitada, r}); };
    // A creation whose answer never came is looked for in the accounts:
    // sent again, it would be refused as a name already taken.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<ftp::Conta>>(
        ftp::pedirContas,
        [usuario = nome->valor()](const QList<ftp::Conta>& lista) { return ftp::contaNaLista(lista, usuario); });
    const QString chave = QStringLiteral("criar-conta");
    enviarDoEditor(
        recusada, conferir,
        [this, usuario = nome->valor(), senhaDigitada = senha->valor(), reabrir, chave, conferir] {
            ftp::adicionarConta(this, usuario, senhaDigitada, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaFtpContas::trocarSenhaDaConta(ftp::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(conta.username), this);
    CampoCyber* senha =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.acrescentarTexto(QStringLiteral("Quem estiver conectado agora continua até desconectar."), Rotulo::Fraco);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("password"), senha}}, recusada);
    d.definirConferencia([&] {
        const QString erro = ftp::validarSenha(senha->text());
        if (!erro.isEmpty())
            return erro;
        if (senha->text() != repetida->text())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDaConta(conta)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    ftp::trocarSenha(this, conta.username, senha->valor(),
                     concluirEditor(
                         [this, conta, digitada](const dominio::ResultadoDeAlteracao& r) {
                             trocarSenhaDaConta(conta, {digitada, r});
                         },
                         {}, chaveDaConta(conta)));
}

void AbaFtpContas::confirmarAcessoSsh(ftp::Conta conta)
{
    if (recusarConta(conta))
        return;
    // Withdrawing needs no question; granting always asks.
    if (conta.acessoSsh) {
        if (comecarOrdem(chaveDaConta(conta)))
            ftp::alternarAcessoSsh(this, conta.username, false, concluirOrdem(chaveDaConta(conta)));
        return;
    }
    Dialogo d(QStringLiteral("Dar acesso SSH a %1?").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("A conta <b>%1</b> passa a <b>entrar no equipamento por SSH</b>, com a mesma "
                                      "senha que usa no FTP.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("De lá ela enxerga a configuração do Zuna. Faça isto apenas para quem administra "
                                      "o equipamento."),
                       Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Dar acesso SSH"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDaConta(conta)))
        return;
    ftp::alternarAcessoSsh(this, conta.username, true, concluirOrdem(chaveDaConta(conta)));
}

void AbaFtpContas::confirmarRemocaoDaConta(ftp::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Remover a conta %1?").arg(conta.username), this);
    d.acrescentarTexto(
        QStringLiteral("A conta <b>%1</b> deixa de existir no equipamento.").arg(escaparHtml(conta.username)),
        Rotulo::Perigo);
    d.acrescentarTexto(
        QStringLiteral("A <b>pasta pessoal e todos os arquivos dela são apagados</b> junto com a conta."),
        Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Se a pessoa estiver conectada neste momento, a sessão dela é encerrada."),
                       Rotulo::Fraco);
    d.exigirDigitar(conta.username);
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDaConta(conta)))
        return;
    ftp::removerConta(this, conta.username, concluirOrdem(chaveDaConta(conta)));
}

} // namespace zuna
