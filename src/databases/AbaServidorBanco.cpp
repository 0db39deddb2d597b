#include "databases/AbaServidorBanco.h"

#include "core/Leitura.h"
#include "databases/CartaoDoServidorBanco.h"
#include "databases/PainelEmDialogo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;
namespace leitura = dominio::leitura;

namespace {

const QString kSemValorServidor = QStringLiteral("—");

BotaoCyber* botaoCompactoDoServidor(const QString& texto, BotaoCyber::Variante variante, const QString& dica,
                                    QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

} // namespace

AbaServidorBanco::AbaServidorBanco(bancos::Motor motor, Rotulo* resumo, QWidget* painelDeContas,
                                   QWidget* painelDeConsultas, QWidget* pai)
    : PaginaDeAba(pai),
      motor(motor),
      nome(bancos::nomeDoServidor(motor)),
      resumo(resumo),
      painelDeContas(painelDeContas),
      painelDeConsultas(painelDeConsultas)
{
    montar();
}

void AbaServidorBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* rolagem = new QScrollArea(this);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* conteudo = new QWidget(rolagem);
    auto* pilha = new QVBoxLayout(conteudo);
    pilha->setContentsMargins(0, 8, 0, 0);
    pilha->setSpacing(6);

    pilha->addWidget(montarCaixaDeAcesso(conteudo));
    pilha->addWidget(montarCartoes(conteudo));
    pilha->addSpacing(4);
    pilha->addWidget(montarCabecalhoDeAjustes(conteudo));
    pilha->addStretch(1);
    rolagem->setWidget(conteudo);
    coluna->addWidget(rolagem, 1);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    botaoSalvar = botaoCompactoDoServidor(QStringLiteral("SALVAR E TESTAR"), BotaoCyber::Primaria, QString(), this);
    connect(botaoSalvar, &QAbstractButton::clicked, this, [this] { salvarAjustes(); });
    botoes->addWidget(botaoSalvar);
    if (bancos::permiteRedefinirAdministrador(motor)) {
        auto* trocar = botaoCompactoDoServidor(QStringLiteral("TROCAR SENHA DO ADMINISTRADOR"), BotaoCyber::Perigo,
                                               QStringLiteral("Para o banco, troca a senha e sobe de novo"), this);
        connect(trocar, &QAbstractButton::clicked, this, &AbaServidorBanco::abrirResetDeAdministrador);
        botoes->addWidget(trocar);
    }
    botoes->addStretch(1);
    coluna->addLayout(botoes);
}

QWidget* AbaServidorBanco::montarCaixaDeAcesso(QWidget* pai)
{
    caixaDeAcesso = new QWidget(pai);
    auto* coluna = new QVBoxLayout(caixaDeAcesso);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    rotuloDeAcesso = new Rotulo(QString(), 12, Rotulo::Perigo, caixaDeAcesso);
    rotuloDeAcesso->definirNegrito(true);
    rotuloDeAcesso->definirQuebraDeLinha(true);
    coluna->addWidget(rotuloDeAcesso);

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(8);
    botaoDeAcesso = botaoCompactoDoServidor(QStringLiteral("CORRIGIR A SENHA AQUI"), BotaoCyber::Primaria, QString(),
                                            caixaDeAcesso);
    connect(botaoDeAcesso, &QAbstractButton::clicked, this, &AbaServidorBanco::clicarAcesso);
    linha->addWidget(botaoDeAcesso);
    if (bancos::permiteRedefinirAdministrador(motor)) {
        auto* redefinir = botaoCompactoDoServidor(
            QStringLiteral("REDEFINIR SENHA DO ROOT"), BotaoCyber::Perigo,
            QStringLiteral("Para o banco, troca a senha e sobe de novo — para quando a senha foi perdida"),
            caixaDeAcesso);
        connect(redefinir, &QAbstractButton::clicked, this, &AbaServidorBanco::abrirResetDeAdministrador);
        linha->addWidget(redefinir);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);
    caixaDeAcesso->hide();
    return caixaDeAcesso;
}

QWidget* AbaServidorBanco::montarCartoes(QWidget* pai)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(8);
    Rotulo** valores[] = {&valorVersao, &valorNoAr, &valorConexoes, &valorConsultas};
    const char* legendas[] = {"VERSÃO", "NO AR HÁ", "CONEXÕES", "CONSULTAS"};
    for (int i = 0; i < 4; ++i) {
        auto* cartao = new CartaoDoServidorBanco(QString::fromUtf8(legendas[i]), linha);
        *valores[i] = cartao->valor();
        caixa->addWidget(cartao, 1);
    }
    return linha;
}

QWidget* AbaServidorBanco::montarCabecalhoDeAjustes(QWidget* pai)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(8);
    auto* titulo = new Rotulo(QStringLiteral("> AJUSTES DO SERVIDOR"), 12, Rotulo::Ciano, linha);
    titulo->definirNegrito(true);
    caixa->addWidget(titulo, 1);
    botaoUsuarios = botaoCompactoDoServidor(QStringLiteral("USUÁRIOS"), BotaoCyber::Neutra,
                                            QStringLiteral("As contas que entram neste banco e o que cada uma pode "
                                                           "fazer"),
                                            linha);
    connect(botaoUsuarios, &QAbstractButton::clicked, this, [this] {
        abrirPainelEmDialogo(painelDeContas, QStringLiteral("Usuários do %1").arg(nome), tela() ? tela() : window());
    });
    caixa->addWidget(botaoUsuarios);
    botaoProcessos = botaoCompactoDoServidor(QStringLiteral("PROCESSOS"), BotaoCyber::Neutra,
                                             QStringLiteral("As consultas que estão rodando agora"), linha);
    connect(botaoProcessos, &QAbstractButton::clicked, this, [this] {
        abrirPainelEmDialogo(painelDeConsultas, QStringLiteral("Consultas em execução no %1").arg(nome),
                             tela() ? tela() : window());
    });
    caixa->addWidget(botaoProcessos);
    return linha;
}

QString AbaServidorBanco::textoNoAr(qint64 s)
{
    if (s < 1)
        return QString();
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s / 60) % 60);
    return QStringLiteral("%1 d %2 h").arg(s / 86400).arg((s / 3600) % 24);
}

int AbaServidorBanco::contagemDeConexoes(const QJsonObject& dados)
{
    if (dados.contains(QLatin1String("threads")))
        return leitura::inteiro(dados, "threads", 0);
    return leitura::inteiro(dados, "connections", -1);
}

QString AbaServidorBanco::textoDeConsultas(const QJsonObject& dados)
{
    bool tem = false;
    const qint64 n = leitura::inteiroLongo(dados, "questions", &tem);
    return tem ? QString::number(n) : QString();
}

QString AbaServidorBanco::resumoComAcesso(const QJsonObject& dados, int conexoes)
{
    QStringList partes;
    const int bases = leitura::inteiro(dados, "db_count", -1);
    if (bases >= 0)
        partes << QStringLiteral("%1 banco(s)").arg(bases);
    const int porta = leitura::inteiro(dados, "port", 0);
    if (porta > 0)
        partes << QStringLiteral("porta %1").arg(porta);
    if (conexoes >= 0)
        partes << QStringLiteral("%1 conexão(ões)").arg(conexoes);
    return partes.join(QStringLiteral("   ·   "));
}

void AbaServidorBanco::definirValor(Rotulo* valor, const QString& texto)
{
    const QString mostrado = texto.isEmpty() ? kSemValorServidor : texto;
    valor->definirTexto(mostrado);
    definirDicaSimples(valor, texto);
}

void AbaServidorBanco::definirTextoDoResumo(const QString& texto)
{
    resumo->definirTexto(texto);
    definirDicaSimples(resumo, texto);
}

void AbaServidorBanco::mostrarEstadoDoServidor(const dominio::servico::Estado& estado)
{
    if (!(estado.valido && estado.instalado && estado.rodando)) {
        definirTextoDoResumo(QString());
        for (Rotulo* v : {valorVersao, valorNoAr, valorConexoes, valorConsultas})
            definirValor(v, QString());
        caixaDeAcesso->hide();
        return;
    }
    const QJsonObject& dados = estado.dados;
    const int conexoes = contagemDeConexoes(dados);
    definirValor(valorVersao, estado.versao);
    definirValor(valorNoAr, textoNoAr(estado.segundosNoAr));
    definirValor(valorConexoes, conexoes < 0 ? QString() : QString::number(conexoes));
    definirValor(valorConsultas, textoDeConsultas(dados));

    // Only an explicit answer other than true means the panel cannot log in.
    const bool semAcesso =
        dados.contains(QLatin1String("conectado")) && dados.value(QLatin1String("conectado")) != QJsonValue(true);
    if (!semAcesso) {
        caixaDeAcesso->hide();
        definirTextoDoResumo(resumoComAcesso(dados, conexoes));
        return;
    }
    QString motivo = leitura::texto(dados, "motivo");
    if (motivo.isEmpty())
        motivo = QStringLiteral("o Zuna não consegue entrar neste servidor.");
    definirTextoDoResumo(QStringLiteral("SEM ACESSO — o Zuna não está entrando neste servidor (veja a aba Servidor)"));
    motivoDeAcesso = leitura::texto(dados, "motivo_codigo");
    rotuloDeAcesso->definirTexto(QStringLiteral("SEM ACESSO — %1").arg(motivo));
    if (motivoDeAcesso == QLatin1String("unix_socket")) {
        botaoDeAcesso->setText(QStringLiteral("ENTRAR PELO SISTEMA (SEM SENHA)"));
        botaoDeAcesso->setToolTip(QStringLiteral("Limpa o campo de senha e testa: o Zuna passa a entrar pelo socket, "
                                                 "como o root do sistema"));
    } else {
        botaoDeAcesso->setText(QStringLiteral("CORRIGIR A SENHA AQUI"));
        botaoDeAcesso->setToolTip(QStringLiteral("Leva o cursor para o campo de senha de administração, logo abaixo"));
    }
    caixaDeAcesso->show();
}

void AbaServidorBanco::clicarAcesso()
{
    if (motivoDeAcesso == QLatin1String("unix_socket")) {
        if (campoSenha)
            campoSenha->clear();
        salvarAjustes(true);
        return;
    }
    if (campoSenha) {
        campoSenha->setFocus(Qt::OtherFocusReason);
        campoSenha->selectAll();
    }
}

void AbaServidorBanco::salvarAjustes(bool pelaSocket)
{
    Q_UNUSED(pelaSocket);
    if (recusarSeSomenteLeitura())
        return;
    mostrarAviso(QStringLiteral("Os ajustes deste banco ainda não foram lidos — nada foi gravado."), Rotulo::Perigo);
}

void AbaServidorBanco::abrirResetDeAdministrador()
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Trocar a senha do administrador do %1").arg(nome), tela() ? tela() : window());
    d.acrescentarTexto(QStringLiteral("Isto <b>para o banco</b>, troca a senha e sobe de novo. Serve para quando a "
                                      "senha do administrador se perdeu."),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Todo programa conectado <b>cai</b> enquanto isso, e o painel só volta a ver o "
                                      "banco depois que você atualizar a senha aqui nos Ajustes."),
                       Rotulo::Perigo);
    CampoCyber* nova =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha do administrador"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.exigirDigitar(nome);
    d.definirConferencia([nova, repetida] {
        const QString erro = bancos::validarSenha(nova->text());
        if (!erro.isEmpty())
            return erro;
        if (nova->text() != repetida->text())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Parar o banco e trocar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const QString senha = nova->text();
    bancos::redefinirSenhaDoAdministrador(this, motor, senha, concluirAlteracao());
}

} // namespace zuna
