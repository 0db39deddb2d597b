#include "assistant/AbaConversaZunaIa.h"

#include "assistant/AparenciaZunaIa.h"
#include "core/Comando.h"
#include "core/Formatos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace ia = dominio::zunaia;
using ia::EventoDaConversa;
using ia::Fala;

namespace {

const QString kPensando = QStringLiteral("Pensando…");
// The tab's orders: a chat (until its stream ends) and a decision on a proposal.
const QString kOrdemConversar = QStringLiteral("conversa:perguntar");
const QString kOrdemDecidir = QStringLiteral("conversa:decidir");
constexpr int kIntervaloDaVistaMs = 40;

bool contemAlgum(const QString& texto, std::initializer_list<const char*> trechos)
{
    for (const char* t : trechos)
        if (texto.contains(QLatin1String(t)))
            return true;
    return false;
}

} // namespace

AbaConversaZunaIa::AbaConversaZunaIa(QWidget* pai) : PaginaDeAba(pai)
{
    montar();
    connect(Tema::instancia(), &Tema::mudou, this, &AbaConversaZunaIa::aplicarTema);
}

void AbaConversaZunaIa::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* descricao = zunaia::rotulo(QStringLiteral("O assistente do Zuna. Ele consulta o próprio equipamento para "
                                                    "responder e, para o administrador, também propõe mudanças — que "
                                                    "só acontecem depois do CONFIRMAR."),
                                     11, Rotulo::Fraco, this);
    zunaia::quebrarLinhas(descricao);
    coluna->addWidget(descricao);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(8);
    seloModelo = new Selo(QStringLiteral("—"), Selo::Fraco, this);
    seloModelo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    seloModelo->setMaximumWidth(360); // a model id from the provider never widens the screen
    linhaDeStatus = zunaia::rotulo(QString(), 11, Rotulo::Fraco, this);
    zunaia::quebrarLinhas(linhaDeStatus);
    linhaDeTokens = zunaia::rotulo(QStringLiteral("0 tokens"), 11, Rotulo::Fraco, this);
    botaoLimpar = new BotaoCyber(QStringLiteral("LIMPAR"), BotaoCyber::Neutra, this);
    botaoLimpar->definirCompacto(true);
    cabecalho->addWidget(seloModelo);
    cabecalho->addWidget(linhaDeStatus, 1);
    cabecalho->addWidget(linhaDeTokens);
    cabecalho->addWidget(botaoLimpar);
    coluna->addLayout(cabecalho);

    linhaDeErro = zunaia::rotulo(QString(), 12, Rotulo::Perigo, this, true);
    zunaia::quebrarLinhas(linhaDeErro);
    linhaDeErro->hide();
    coluna->addWidget(linhaDeErro);

    vistaDaConversa = new QPlainTextEdit(this);
    vistaDaConversa->setReadOnly(true);
    vistaDaConversa->setAccessibleName(QStringLiteral("Conversa"));
    vistaDaConversa->setPlaceholderText(QStringLiteral(
        "Pergunte algo — por exemplo: \"o que está pegando no equipamento?\", \"como está o uso de disco?\", "
        "\"há erro nos registros de hoje?\""));
    coluna->addWidget(vistaDaConversa, 1);

    cartaoAcao = new QFrame(this);
    cartaoAcao->setObjectName(QStringLiteral("cartaoAcao"));
    auto* cartao = new QVBoxLayout(cartaoAcao);
    cartao->setContentsMargins(12, 10, 12, 10);
    cartao->setSpacing(6);
    cartao->addWidget(
        zunaia::rotulo(QStringLiteral("A IA QUER FAZER UMA MUDANÇA"), 12, Rotulo::Atencao, cartaoAcao, true));
    rotuloMotivo = zunaia::rotulo(QString(), 12, Rotulo::Texto, cartaoAcao);
    zunaia::quebrarLinhas(rotuloMotivo);
    rotuloDetalhe = zunaia::rotulo(QString(), 10, Rotulo::Fraco, cartaoAcao);
    zunaia::quebrarLinhas(rotuloDetalhe);
    rotuloNota = zunaia::rotulo(QString(), 12, Rotulo::Ok, cartaoAcao, true);
    zunaia::quebrarLinhas(rotuloNota);
    rotuloNota->hide();
    cartao->addWidget(rotuloMotivo);
    cartao->addWidget(rotuloDetalhe);
    cartao->addWidget(rotuloNota);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    botaoConfirmar = new BotaoCyber(QStringLiteral("CONFIRMAR"), BotaoCyber::Ok, cartaoAcao);
    botaoCancelar = new BotaoCyber(QStringLiteral("CANCELAR"), BotaoCyber::Neutra, cartaoAcao);
    botoes->addWidget(botaoConfirmar);
    botoes->addWidget(botaoCancelar);
    botoes->addStretch(1);
    cartao->addLayout(botoes);
    cartaoAcao->hide();
    coluna->addWidget(cartaoAcao);

    auto* pergunta = new QHBoxLayout;
    pergunta->setSpacing(8);
    campoPergunta = new CampoCyber(QStringLiteral("escreva sua pergunta"), this);
    campoPergunta->setAccessibleName(QStringLiteral("Pergunta"));
    botaoPerguntar = new BotaoCyber(QStringLiteral("PERGUNTAR"), BotaoCyber::Primaria, this);
    botaoParar = new BotaoCyber(QStringLiteral("PARAR"), BotaoCyber::Atencao, this);
    foco::definirDisponivel(botaoParar, false);
    pergunta->addWidget(campoPergunta, 1);
    pergunta->addWidget(botaoPerguntar);
    pergunta->addWidget(botaoParar);
    coluna->addLayout(pergunta);

    aplicarTema();

    connect(botaoLimpar, &BotaoCyber::clicked, this, &AbaConversaZunaIa::limparConversa);
    connect(botaoConfirmar, &BotaoCyber::clicked, this, [this] { decidirAcao(true); });
    connect(botaoCancelar, &BotaoCyber::clicked, this, [this] { decidirAcao(false); });
    connect(campoPergunta, &CampoCyber::returnPressed, this, &AbaConversaZunaIa::perguntar);
    connect(botaoPerguntar, &BotaoCyber::clicked, this, &AbaConversaZunaIa::perguntar);
    connect(botaoParar, &BotaoCyber::clicked, this, &AbaConversaZunaIa::parar);
}

void AbaConversaZunaIa::aplicarTema()
{
    const Tema* t = Tema::instancia();
    zunaia::estilizarCaixa(vistaDaConversa);
    cartaoAcao->setStyleSheet(QStringLiteral("#cartaoAcao { border: 1px solid %1; border-left: 5px solid %1; "
                                             "background: %2; }")
                                  .arg(zunaia::corEmQss(t->atencao()), zunaia::corEmQss(t->fundo().lighter(150))));
}

bool AbaConversaZunaIa::configuracaoCompleta() const
{
    return configuracao.valido && !configuracao.usuario.isEmpty() && configuracao.senhaConfigurada
        && !configuracao.modelo.isEmpty();
}

bool AbaConversaZunaIa::podeConfirmar() const
{
    // A command the card cannot show whole is never approved unread.
    return ia::podeAdministrar() && Tela::podeAlterar() && !acaoComandoMostrado.isEmpty();
}

void AbaConversaZunaIa::aplicarConfiguracao(const ia::Configuracao& c)
{
    configuracao = c;
    definirDicaSimples(seloModelo, c.modelo);
    if (!c.modelo.isEmpty()) {
        // A provider's model id can be any length: the badge shows its start.
        const QString texto = c.modelo.toUpper();
        seloModelo->definirTexto(texto.size() > 40 ? texto.left(39) + QStringLiteral("…") : texto);
        seloModelo->definirTom(Selo::Ciano);
    } else {
        seloModelo->definirTexto(QStringLiteral("SEM MODELO"));
        seloModelo->definirTom(Selo::Fraco);
    }
    limparErro();
    aplicarNivel();
}

void AbaConversaZunaIa::mostrarErro(const QString& texto)
{
    linhaDeErro->definirTexto(texto);
    linhaDeErro->setVisible(!texto.isEmpty());
}

void AbaConversaZunaIa::limparErro()
{
    mostrarErro(QString());
}

void AbaConversaZunaIa::aplicarNivel()
{
    const bool pode = ia::podeConversar(configuracao);
    const bool pergunta = pode && configuracaoCompleta() && !conversando && !acaoPendente();
    foco::definirDisponivel(campoPergunta, pergunta);
    foco::definirDisponivel(botaoPerguntar, pergunta);
    if (!configuracao.valido)
        return;
    if (!pode)
        mostrarErro(QStringLiteral("Seu usuário não está liberado para usar o Zuna IA. Peça ao administrador."));
    else if (!configuracaoCompleta())
        mostrarErro(ia::podeAdministrar()
                        ? QStringLiteral("O Zuna IA ainda não está configurado: informe a conta e o modelo na aba "
                                         "AJUSTES.")
                        : QStringLiteral("O Zuna IA ainda não foi configurado pelo administrador."));
}

void AbaConversaZunaIa::perguntar()
{
    if (conversando || acaoPendente())
        return;
    const QString pergunta = campoPergunta->text().trimmed();
    if (pergunta.isEmpty())
        return;
    if (!ia::podeConversar(configuracao) || !configuracaoCompleta()) {
        aplicarNivel();
        return;
    }
    falas.append(Fala{QStringLiteral("user"), pergunta, false});
    campoPergunta->clear();
    cartaoAcao->hide();
    enviarConversa();
}

void AbaConversaZunaIa::enviarConversa()
{
    if (!comecarOrdem(kOrdemConversar, botaoPerguntar))
        return;
    respostaParcial.clear();
    parcialMostrada.limpar();
    mostrarConversa();
    limparErro();
    respondeu = false;
    paradaPedida = false;

    // The history travels as one command-line word: the newest turns that
    // fit the core's limit go, at most 20. A newest turn too long by itself
    // still goes, and the core's refusal reaches the notice line. The turns
    // are taken from the newest back, so each try writes out at most the
    // limit plus the turn tried, however long the history.
    const qsizetype maisAntiga = std::max<qsizetype>(0, falas.size() - kMaximoDeFalas);
    qsizetype inicio = falas.size() - 1;
    while (inicio > maisAntiga && comando::cabeNumaLinha(ia::linhaDaConversa(falas.mid(inicio - 1))))
        --inicio;
    const QList<Fala> envio = falas.mid(inicio);

    conversando = true;
    botaoParar->setEnabled(true);
    aplicarNivel();
    linhaDeStatus->definirTexto(
        envio.size() == falas.size()
            ? QStringLiteral("Pensando… enquanto isto acontece, o programa não atende outras telas.")
            : QStringLiteral("Pensando… (a conversa ficou longa: vão as últimas %1 falas)").arg(envio.size()));

    ia::conversar(
        this, envio, [this](const EventoDaConversa& e) { aoEvento(e); },
        [this](bool ok, const QString&, const QString& erro) { aoTerminar(ok, erro); });
}

void AbaConversaZunaIa::aoEvento(const EventoDaConversa& e)
{
    switch (e.tipo) {
    case EventoDaConversa::pensando:
        linhaDeStatus->definirTexto(e.texto.isEmpty() ? kPensando : e.texto + QStringLiteral("…"));
        break;
    case EventoDaConversa::mensagem:
        respondeu = respondeu || !e.texto.isEmpty();
        respostaParcial += e.texto;
        parcialMostrada.acrescentar(e.texto);
        agendarConversa();
        break;
    case EventoDaConversa::fim:
        if (!respostaParcial.isEmpty()) {
            falas.append(Fala{QStringLiteral("assistant"), respostaParcial, false});
            if (falasMostradas.size() == falas.size() - 1)
                falasMostradas << parcialMostrada.texto();
            respostaParcial.clear();
            parcialMostrada.limpar();
        }
        mostrarConversa();
        break;
    case EventoDaConversa::erro:
        respondeu = true;
        mostrarErro(e.texto);
        break;
    case EventoDaConversa::acao:
        respondeu = true;
        acaoId = e.id;
        acaoComando = e.comando;
        acaoComandoMostrado = comandoNoCartao(e.comando);
        acaoMotivo = e.motivo;
        break;
    case EventoDaConversa::uso:
        totalDeTokens += e.tokens;
        linhaDeTokens->definirTexto(QStringLiteral("%1 tokens").arg(dominio::formatarInteiro(totalDeTokens)));
        break;
    case EventoDaConversa::nenhum: break;
    }
}

void AbaConversaZunaIa::aoTerminar(bool ok, const QString& erro)
{
    conversando = false;
    terminarOrdem(kOrdemConversar);
    foco::definirDisponivel(botaoParar, false);
    if (!respostaParcial.isEmpty()) {
        falas.append(
            Fala{QStringLiteral("assistant"), respostaParcial + QStringLiteral("\n[resposta interrompida]"), false});
        if (falasMostradas.size() == falas.size() - 1)
            falasMostradas << parcialMostrada.texto() + QStringLiteral("\n[resposta interrompida]");
        respostaParcial.clear();
        parcialMostrada.limpar();
    }
    if (acaoPendente()) {
        falas.append(Fala{QStringLiteral("assistant"),
                          QStringLiteral("Propus uma mudança e aguardo a confirmação do administrador: ") + acaoMotivo,
                          false});
        mostrarAcao();
    }
    mostrarConversa();
    if (!ok)
        mostrarErro(erro);
    // A stream that ended without a word (the tool died, leaving at most a
    // message on its standard error) must not leave the question hanging.
    if ((ok || erro.isEmpty()) && !respondeu && !paradaPedida)
        mostrarErro(QStringLiteral("O Zuna IA não respondeu a esta pergunta. Tente de novo; se continuar, veja os "
                                   "registros do equipamento."));
    linhaDeStatus->definirTexto(QString());
    aplicarNivel();
}

namespace {

// The view's text from each turn as shown (`mostradas`, same order as
// `falas`) and the answer arriving, shown.
QString juntarConversa(const QList<Fala>& falas, const QStringList& mostradas, const QString& parcial)
{
    QStringList linhas;
    for (qsizetype i = 0; i < falas.size(); ++i) {
        const Fala& f = falas.at(i);
        if (f.resultadoDeAcao) {
            if (f.texto.contains(QLatin1String("CONFIRMOU")))
                linhas << QStringLiteral("— mudança confirmada pelo administrador —");
            else if (f.texto.contains(QLatin1String("CANCELOU")))
                linhas << QStringLiteral("— mudança cancelada pelo administrador —");
            else
                linhas << QStringLiteral("— ação processada —");
        } else {
            linhas << (f.papel == QLatin1String("user") ? QStringLiteral("Você:") : QStringLiteral("Zuna IA:"))
                   << mostradas.at(i);
        }
        linhas << QString();
    }
    if (!parcial.isEmpty())
        linhas << QStringLiteral("Zuna IA:") << parcial;
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

QString AbaConversaZunaIa::textoDaConversa(const QList<Fala>& falas, const QString& respostaParcial)
{
    QStringList mostradas;
    for (const Fala& f : falas)
        mostradas << textoEmLinhasLimitadas(f.texto);
    return juntarConversa(falas, mostradas, textoEmLinhasLimitadas(respostaParcial));
}

QString AbaConversaZunaIa::comandoNoCartao(const QString& comando)
{
    const QString visivel = textoComControlesVisiveis(comando);
    return visivel.size() > kLetrasMostradas - 40 ? QString() : visivel;
}

void AbaConversaZunaIa::mostrarConversa()
{
    // Each turn is cleaned and cut into bounded lines once, when it first
    // shows; the answer arriving was, piece by piece.
    if (falasMostradas.size() > falas.size())
        falasMostradas.clear();
    for (qsizetype i = falasMostradas.size(); i < falas.size(); ++i)
        falasMostradas << textoEmLinhasLimitadas(falas.at(i).texto);
    // The text is built whole each time; when it only grew (an answer
    // arriving), the view gets just the new end instead of a full relayout.
    const QString texto = juntarConversa(falas, falasMostradas, parcialMostrada.texto());
    if (!textoNaVista.isEmpty() && texto.size() > textoNaVista.size() && texto.startsWith(textoNaVista)) {
        QTextCursor fim(vistaDaConversa->document());
        fim.movePosition(QTextCursor::End);
        fim.insertText(texto.mid(textoNaVista.size()));
    } else if (texto != textoNaVista) {
        vistaDaConversa->setPlainText(texto);
    }
    textoNaVista = texto;
    QScrollBar* barra = vistaDaConversa->verticalScrollBar();
    barra->setValue(barra->maximum());
}

void AbaConversaZunaIa::agendarConversa()
{
    if (vistaAgendada)
        return;
    vistaAgendada = true;
    QTimer::singleShot(kIntervaloDaVistaMs, this, [this] {
        vistaAgendada = false;
        mostrarConversa();
    });
}

void AbaConversaZunaIa::mostrarNota(const QString& texto, int cor)
{
    rotuloNota->definirTexto(texto);
    rotuloNota->definirCor(static_cast<Rotulo::Cor>(cor));
    rotuloNota->setVisible(!texto.isEmpty());
}

void AbaConversaZunaIa::mostrarAcao()
{
    rotuloMotivo->definirTexto(acaoMotivo.isEmpty() ? QStringLiteral("Mudança no equipamento.") : acaoMotivo);
    // The command exactly as it will run, what hides in it written out.
    rotuloDetalhe->definirTexto(
        acaoComandoMostrado.isEmpty()
            ? QStringLiteral("detalhe técnico: o comando proposto tem %1 caracteres, longo demais para ser lido aqui.")
                  .arg(dominio::formatarInteiro(acaoComando.size()))
            : QStringLiteral("detalhe técnico: ") + acaoComandoMostrado);
    rotuloNota->hide();
    botaoConfirmar->show();
    botaoCancelar->show();
    foco::definirDisponivel(botaoConfirmar, podeConfirmar());
    botaoCancelar->setEnabled(true);
    if (acaoComandoMostrado.isEmpty())
        mostrarNota(QStringLiteral("O comando proposto é longo demais para ser conferido: só é possível cancelar."),
                    Rotulo::Atencao);
    else if (!botaoConfirmar->isEnabled())
        mostrarNota(QStringLiteral("Sua sessão é somente leitura: só é possível cancelar."), Rotulo::Atencao);
    cartaoAcao->show();
    aplicarNivel();
}

void AbaConversaZunaIa::esquecerAcao()
{
    acaoId.clear();
    acaoComando.clear();
    acaoComandoMostrado.clear();
    acaoMotivo.clear();
}

void AbaConversaZunaIa::decidirAcao(bool confirmar)
{
    if (!acaoPendente() || conversando || decidindo)
        return;
    if (confirmar && (!ia::podeAdministrar() || acaoComandoMostrado.isEmpty() || recusarSeSomenteLeitura()))
        return;
    // Off before the order holds the button: what the order gives back at its end.
    foco::definirDisponivel(botaoLimpar, false);
    foco::definirDisponivel(botaoConfirmar, false);
    foco::definirDisponivel(botaoCancelar, false);
    if (!comecarOrdem(kOrdemDecidir, confirmar ? botaoConfirmar : botaoCancelar))
        return;
    decidindo = true;
    mostrarNota(confirmar ? QStringLiteral("Executando…") : QStringLiteral("Cancelando…"), Rotulo::Fraco);
    ia::resolverAcao(this, acaoId, confirmar,
                     [this, confirmar](bool ok, const ia::ResultadoDaAcao& r, const QString& erro) {
                         aoDecidir(confirmar, ok, r, erro);
                     });
}

void AbaConversaZunaIa::aoDecidir(bool confirmar, bool ok, const ia::ResultadoDaAcao& r, const QString& erro)
{
    decidindo = false;
    terminarOrdem(kOrdemDecidir);
    botaoLimpar->setEnabled(true);
    if (ok) {
        QString nota = QStringLiteral("Mudança cancelada. Nada foi alterado.");
        Rotulo::Cor cor = Rotulo::Ok;
        if (confirmar && r.sucesso) {
            nota = QStringLiteral("Mudança confirmada e executada.");
        } else if (confirmar) {
            nota = QStringLiteral("Confirmada, mas o Zuna recusou ou falhou.");
            cor = Rotulo::Atencao;
        }
        mostrarNota(nota, cor);
        botaoConfirmar->hide();
        botaoCancelar->hide();
        esquecerAcao();
        falas.append(Fala{QStringLiteral("user"), r.mensagemParaIa.isEmpty() ? nota : r.mensagemParaIa, true});
        enviarConversa();
        return;
    }
    mostrarNota(erro, Rotulo::Perigo);
    if (contemAlgum(erro, {"nao existe mais", "expirou", "outra sessao", "ilegivel"})) {
        botaoConfirmar->hide();
        botaoCancelar->hide();
        esquecerAcao();
        aplicarNivel();
    } else {
        foco::definirDisponivel(botaoConfirmar, podeConfirmar());
        botaoCancelar->setEnabled(true);
    }
}

void AbaConversaZunaIa::parar()
{
    if (!conversando)
        return;
    paradaPedida = true;
    ia::pararConversa();
    linhaDeStatus->definirTexto(QStringLiteral("Encerrando…"));
    foco::definirDisponivel(botaoParar, false);
}

void AbaConversaZunaIa::pararAoSair()
{
    if (!conversando)
        return;
    paradaPedida = true;
    ia::pararConversa();
}

void AbaConversaZunaIa::limparConversa()
{
    if (conversando || decidindo)
        return;
    if (acaoPendente() && ia::podeAdministrar())
        ia::resolverAcao(this, acaoId, false, {});
    falas.clear();
    falasMostradas.clear();
    respostaParcial.clear();
    parcialMostrada.limpar();
    esquecerAcao();
    cartaoAcao->hide();
    totalDeTokens = 0;
    linhaDeTokens->definirTexto(QStringLiteral("0 tokens"));
    mostrarConversa();
    aplicarNivel();
}

} // namespace zuna
