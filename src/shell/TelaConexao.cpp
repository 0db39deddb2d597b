#include "shell/TelaConexao.h"

#include "core/Sessao.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EnderecoDoEquipamento.h"
#include "shell/Foco.h"
#include "shell/FundoCyber.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace {

const char* const chaveEquipamento = "conexao/equipamento";
const char* const chaveUsuario = "conexao/usuario";
const char* const chavePorta = "conexao/porta";

// The panel's width, and its height with a short status line.
constexpr int larguraDoPainel = 420;
constexpr int alturaMinimaDoPainel = 340;
constexpr int folgaEmVolta = 60; // room around the panel inside the screen
// The status line is narrow: a changed key's notice, both fingerprints in
// it, or a host name of 253 characters takes 7 of its lines, and reads
// whole; a longer refusal from the appliance stops here.
constexpr int kLinhasDoAviso = 10;

// The eye of the password reveal, drawn in the given colour.
QIcon iconeDoOlho(const QColor& cor)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath olho;
    olho.moveTo(3, 16);
    olho.quadTo(16, 3, 29, 16);
    olho.quadTo(16, 29, 3, 16);
    p.setPen(QPen(cor, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(olho);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    p.end();
    return QIcon(pixmap);
}

} // namespace

TelaConexao::TelaConexao(QWidget* pai)
    : QWidget(pai)
{
    setMinimumWidth(560);
    fundo = new FundoCyber(this);
    montar();

    Sessao* sessao = Sessao::instancia();
    connect(sessao, &Sessao::conexaoConcluida, this, &TelaConexao::aoConcluir);
    connect(sessao, &Sessao::chaveNaoConfirmada, this, &TelaConexao::aoChaveNaoConfirmada);
    connect(Tema::instancia(), &Tema::mudou, this, &TelaConexao::aplicarCores);
}

void TelaConexao::montar()
{
    const QFont fonte = Tema::instancia()->fonteMono(11, false);

    painel = new PainelCyber(QStringLiteral("ACESSO_AO_EQUIPAMENTO"), this);
    conteudo = new QWidget(painel);
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* intro = new QLabel(
        QStringLiteral("Entre com o usuário do equipamento. Funciona mesmo com o painel web desligado."), conteudo);
    intro->setObjectName(QStringLiteral("textoFraco"));
    intro->setWordWrap(true);
    intro->setFont(fonte);
    layout->addWidget(intro);

    auto* formulario = new QFormLayout();
    formulario->setSpacing(8);
    formulario->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    QSettings config;
    campoEquipamento = new CampoCyber(QStringLiteral("192.168.1.1"), conteudo);
    campoEquipamento->setText(config.value(QLatin1String(chaveEquipamento)).toString());
    campoUsuario = new CampoCyber(QStringLiteral("root"), conteudo);
    campoUsuario->setText(config.value(QLatin1String(chaveUsuario), QStringLiteral("root")).toString());
    campoSenha = new CampoCyber(QStringLiteral("senha do equipamento"), conteudo);
    campoSenha->setEchoMode(QLineEdit::Password);
    campoPorta = new CampoCyber(QStringLiteral("22"), conteudo);
    campoPorta->setText(config.value(QLatin1String(chavePorta), QStringLiteral("22")).toString());

    campoEquipamento->setObjectName(QStringLiteral("campoEquipamento"));
    campoUsuario->setObjectName(QStringLiteral("campoUsuario"));
    campoSenha->setObjectName(QStringLiteral("campoSenha"));
    campoPorta->setObjectName(QStringLiteral("campoPorta"));

    const QList<std::pair<QString, CampoCyber*>> linhas{
        {QStringLiteral("Equipamento"), campoEquipamento},
        {QStringLiteral("Usuário"), campoUsuario},
        {QStringLiteral("Senha"), campoSenha},
        {QStringLiteral("Porta"), campoPorta},
    };
    for (const auto& [texto, campo] : linhas) {
        auto* rotulo = new QLabel(texto, conteudo);
        rotulo->setObjectName(QStringLiteral("textoFraco"));
        rotulo->setFont(fonte);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rotulo->setMinimumHeight(campo->sizeHint().height());
        rotulo->setBuddy(campo);
        formulario->addRow(rotulo, campo);
    }
    layout->addLayout(formulario);

    // The password shows only while the eye is held down.
    acaoVerSenha = campoSenha->addAction(iconeDoOlho(Tema::instancia()->textoFraco()), QLineEdit::TrailingPosition);
    acaoVerSenha->setText(QStringLiteral("👁"));
    acaoVerSenha->setToolTip(QStringLiteral("Segure para ver a senha"));
    for (QObject* objeto : acaoVerSenha->associatedObjects()) {
        if (auto* botao = qobject_cast<QAbstractButton*>(objeto)) {
            botao->setObjectName(QStringLiteral("botaoVerSenha"));
            connect(botao, &QAbstractButton::pressed, campoSenha,
                    [this] { campoSenha->setEchoMode(QLineEdit::Normal); });
            connect(botao, &QAbstractButton::released, campoSenha,
                    [this] { campoSenha->setEchoMode(QLineEdit::Password); });
        }
    }

    // Host names, key fingerprints and IPv6 addresses are words longer than
    // a line of the status: the kit's wrapped label breaks inside such a
    // word and shows (and names to assistive technology) the text as
    // written, so a fingerprint read or copied from it compares.
    aviso = new Rotulo(QString(), 11, Rotulo::Ok, conteudo);
    aviso->setObjectName(QStringLiteral("aviso"));
    aviso->definirQuebraDeLinha(true);
    aviso->definirLinhasMaximas(kLinhasDoAviso);
    aviso->setMinimumHeight(34);
    // Why a login failed, or that the link was lost, is said as it shows.
    acessibilidade::definirComoAlerta(aviso);
    layout->addWidget(aviso);

    auto* botoes = new QHBoxLayout();
    botoes->setSpacing(8);
    botaoEntrar = new BotaoCyber(QStringLiteral("ENTRAR"), conteudo);
    botaoEntrar->setObjectName(QStringLiteral("botaoEntrar"));
    botoes->addWidget(botaoEntrar, 1);
    botaoCancelar = new BotaoCyber(QStringLiteral("CANCELAR"), BotaoCyber::Neutra, conteudo);
    botaoCancelar->setObjectName(QStringLiteral("botaoCancelar"));
    botaoCancelar->setVisible(false);
    botoes->addWidget(botaoCancelar);
    layout->addLayout(botoes);
    layout->addStretch(1);

    connect(botaoEntrar, &BotaoCyber::clicked, this, &TelaConexao::tentarConectar);
    connect(botaoCancelar, &BotaoCyber::clicked, this, &TelaConexao::cancelar);
    for (CampoCyber* campo : {campoEquipamento, campoUsuario, campoSenha, campoPorta})
        connect(campo, &QLineEdit::returnPressed, this, &TelaConexao::tentarConectar);

    aplicarCores();
    posicionarPainel();
}

void TelaConexao::aplicarCores()
{
    const Tema* tema = Tema::instancia();
    const QString fraco = QStringLiteral("color:%1;").arg(tema->textoFraco().name());
    for (QLabel* rotulo : conteudo->findChildren<QLabel*>(QStringLiteral("textoFraco")))
        rotulo->setStyleSheet(fraco);
    if (acaoVerSenha)
        acaoVerSenha->setIcon(iconeDoOlho(tema->textoFraco()));
}

void TelaConexao::mostrarAviso(const QString& texto, bool erro)
{
    mostrarAvisoNoTom(texto, erro ? Rotulo::Perigo : Rotulo::Ok);
}

void TelaConexao::mostrarAvisoNoTom(const QString& texto, Rotulo::Cor tom)
{
    textoAviso = texto;
    aviso->definirCor(tom);
    aviso->definirTexto(texto);
    posicionarPainel();
    // Each notice is an answer to what the user did (or the news of a lost
    // link): said each time, the same refusal twice too.
    if (!texto.trimmed().isEmpty() && aviso->isVisible())
        acessibilidade::anunciar(aviso);
}

QString TelaConexao::textoDoAviso() const
{
    return textoAviso;
}

void TelaConexao::resizeEvent(QResizeEvent* evento)
{
    if (evento)
        QWidget::resizeEvent(evento);
    posicionarPainel();
}

// The panel keeps its width and grows downwards with the status line, so a
// long message (a changed host key names both fingerprints) is read whole
// under the fields instead of being cut or drawn over them.
void TelaConexao::posicionarPainel()
{
    fundo->setGeometry(rect());
    const int moldura = painel->height() - painel->areaConteudo().height();
    const int larguraUtil = larguraDoPainel - (painel->width() - painel->areaConteudo().width());
    QLayout* caixa = conteudo->layout();
    caixa->activate();
    int precisa = caixa->minimumSize().height();
    if (caixa->hasHeightForWidth())
        precisa = std::max(precisa, caixa->heightForWidth(larguraUtil));
    const int altura = std::max(alturaMinimaDoPainel, moldura + precisa);

    const int alturaDaTela = std::max(460, altura + folgaEmVolta);
    if (minimumHeight() != alturaDaTela)
        setMinimumHeight(alturaDaTela); // may resize and come back here

    painel->setGeometry((width() - larguraDoPainel) / 2, std::max(0, (height() - altura) / 2), larguraDoPainel,
                        altura);
    conteudo->setGeometry(painel->areaConteudo());
}

void TelaConexao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The window coming back from minimised is no new visit: what the screen
    // said (a lost connection, above all) stays.
    if (evento && evento->spontaneous())
        return;
    mostrarAviso(QString(), false);
    campoSenha->clear();
    campoSenha->setEchoMode(QLineEdit::Password);
    campoSenha->setFocus();
}

void TelaConexao::tentarConectar()
{
    // One login at a time: a second ENTRAR or Enter while one is under way does nothing.
    if (conectando)
        return;

    const EnderecoLimpo limpo = limparEndereco(campoEquipamento->text());
    if (limpo.mudou)
        campoEquipamento->setText(limpo.endereco);

    const QString usuario = campoUsuario->text().trimmed();
    const QString senha = campoSenha->text();
    const int porta = portaDoCampo(campoPorta->text());

    if (limpo.endereco.isEmpty()) {
        mostrarAviso(QStringLiteral("Diga o endereço do equipamento."), true);
        return;
    }
    if (!limpo.erro.isEmpty()) {
        mostrarAviso(limpo.erro, true);
        return;
    }
    if (usuario.isEmpty()) {
        mostrarAviso(QStringLiteral("Diga o usuário."), true);
        return;
    }
    if (senha.isEmpty()) {
        mostrarAviso(QStringLiteral("Diga a senha."), true);
        return;
    }

    enderecoDaTentativa = limpo.endereco;
    usuarioDaTentativa = usuario;
    senhaDaTentativa = senha;
    portaDaTentativa = campoPorta->text().trimmed();
    chavePendente = ChaveDoEquipamento();
    entrarEmEspera(limpo.nota);
    Sessao::instancia()->conectar(limpo.endereco, porta, usuario, senha);
}

void TelaConexao::entrarEmEspera(const QString& nota)
{
    conectando = true;
    foco::definirDisponivel(botaoEntrar, false);
    botaoEntrar->setText(QStringLiteral("CONECTANDO..."));
    botaoCancelar->setVisible(true);
    const QString falando = QStringLiteral("Falando com o equipamento...");
    mostrarAviso(nota.isEmpty() ? falando : nota + QLatin1Char(' ') + falando, false);
}

void TelaConexao::sairDaEspera()
{
    conectando = false;
    botaoEntrar->setEnabled(true);
    botaoEntrar->setText(QStringLiteral("ENTRAR"));
    botaoCancelar->setVisible(false);
}

void TelaConexao::cancelar()
{
    if (!conectando)
        return;
    Sessao::instancia()->cancelarConexao();
    sairDaEspera();
    chavePendente = ChaveDoEquipamento();
    esquecerTentativa();
    mostrarAviso(QStringLiteral("Conexão cancelada. Nada foi guardado."), false);
}

void TelaConexao::aoChaveNaoConfirmada(const ChaveDoEquipamento& chave)
{
    if (conectando)
        chavePendente = chave;
}

void TelaConexao::aoConcluir(bool ok, const QString& mensagem)
{
    if (!conectando)
        return; // not an answer to a login of this screen
    sairDaEspera();
    // A first contact is a question to the user, not a fault: nothing is
    // wrong until a key the client knew changes.
    const bool primeiroContato =
        !ok && chavePendente.valida() && chavePendente.situacao == ChaveDoEquipamento::Situacao::Desconhecida;
    mostrarAvisoNoTom(mensagem, ok ? Rotulo::Ok : primeiroContato ? Rotulo::Texto : Rotulo::Perigo);

    if (ok) {
        QSettings config;
        config.setValue(QLatin1String(chaveEquipamento), enderecoDaTentativa);
        config.setValue(QLatin1String(chaveUsuario), usuarioDaTentativa);
        config.setValue(QLatin1String(chavePorta), portaDaTentativa);
        esquecerTentativa();
        campoSenha->clear();
        emit conectou();
        return;
    }

    if (chavePendente.valida() && chavePendente.situacao != ChaveDoEquipamento::Situacao::Confiavel) {
        // Ask outside of the session's signal, so the dialog's own event loop
        // does not run inside it.
        const ChaveDoEquipamento chave = chavePendente;
        chavePendente = ChaveDoEquipamento();
        QTimer::singleShot(0, this, [this, chave] { perguntarSobreAChave(chave); });
        return;
    }
    esquecerTentativa();
}

void TelaConexao::perguntarSobreAChave(const ChaveDoEquipamento& chave)
{
    const bool mudou = chave.situacao == ChaveDoEquipamento::Situacao::Mudou;
    const QString onde = chave.porta == 22
        ? chave.equipamento
        : QStringLiteral("%1 (porta %2)").arg(chave.equipamento, QString::number(chave.porta));
    const QString equipamento = escaparHtml(onde);
    const QString recebida =
        QStringLiteral("<b>%1</b><br>%2").arg(escaparHtml(chave.tipo), escaparHtml(chave.impressao));

    int resposta = QDialog::Rejected;
    if (!mudou) {
        // A key of a type not kept yet, beside a kept key of another type:
        // new, not changed (the appliance gained or dropped a key type).
        const bool outroTipo = !chave.tipoGuardado.isEmpty();
        Dialogo d(QStringLiteral("Confiar neste equipamento?"), this);
        if (outroTipo) {
            d.acrescentarTexto(
                QStringLiteral("<b>%1</b> apresentou uma chave do tipo <b>%2</b>, que este computador ainda não "
                               "conhece: para este endereço ele guardou uma chave de outro tipo (<b>%3</b>). Isso "
                               "acontece quando o equipamento passa a usar outro tipo de chave. Antes de mandar a "
                               "senha, confira se a impressão digital da chave abaixo é mesmo a do equipamento.")
                    .arg(equipamento, escaparHtml(chave.tipo), escaparHtml(chave.tipoGuardado)),
                Rotulo::Texto);
        } else {
            d.acrescentarTexto(
                QStringLiteral("É a primeira vez que este computador fala com <b>%1</b>. Antes de mandar a senha, "
                               "confira se a impressão digital da chave abaixo é mesmo a do equipamento.")
                    .arg(equipamento),
                Rotulo::Texto);
        }
        d.acrescentarTexto(QStringLiteral("Chave recebida:<br>%1").arg(recebida), Rotulo::Ciano);
        d.acrescentarTexto(outroTipo ? QStringLiteral("Se confiar, a chave fica guardada neste computador ao lado da "
                                                      "que já estava, e as próximas conexões com este endereço não "
                                                      "perguntam de novo.")
                                     : QStringLiteral("Se confiar, a chave fica guardada neste computador e as "
                                                      "próximas conexões com este endereço não perguntam de novo."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Confiar e entrar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        resposta = d.exec();
    } else {
        const QString guardada = QStringLiteral("<b>%1</b><br>%2")
                                     .arg(escaparHtml(chave.tipoGuardado), escaparHtml(chave.impressaoGuardada));
        Dialogo d(QStringLiteral("A chave do equipamento mudou"), this);
        d.acrescentarTexto(
            QStringLiteral("A chave que <b>%1</b> apresentou agora é diferente da que este computador guardou. "
                           "Pode ser que o equipamento tenha sido reinstalado — ou pode ser outro aparelho se "
                           "passando por ele para capturar a senha.")
                .arg(equipamento),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Chave guardada:<br>%1").arg(guardada), Rotulo::Fraco);
        d.acrescentarTexto(QStringLiteral("Chave recebida:<br>%1").arg(recebida), Rotulo::Atencao);
        d.acrescentarTexto(QStringLiteral("A senha não foi enviada. Só substitua a chave guardada se tiver certeza "
                                          "de que o equipamento trocou de chave."),
                           Rotulo::Texto);
        d.exigirDigitar(chave.equipamento);
        d.definirBotoes(QStringLiteral("Substituir a chave"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        resposta = d.exec();
    }

    if (resposta != QDialog::Accepted || conectando) {
        esquecerTentativa();
        return;
    }
    entrarEmEspera(QString());
    Sessao::instancia()->confiarNaChave(chave, usuarioDaTentativa, senhaDaTentativa);
}

void TelaConexao::esquecerTentativa()
{
    senhaDaTentativa.clear();
}

} // namespace zuna
