#include "tools/TelaFerramenta.h"

#include "shell/Foco.h"
#include "tools/Motivo.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace fe = dominio::ferramentas;

namespace {

// What changes from one tool to the next.
struct PerfilDaFerramenta {
    QString descricao;
    QString dicaDoDestino;
    QString rotuloDoSegundo; // empty: no second field
    QString dicaDoSegundo;
    QString textoDaCaixa; // empty: no live mode
};

PerfilDaFerramenta perfilDe(fe::Qual qual)
{
    const QString destino = QStringLiteral("endereço ou nome (ex: 192.168.1.1)");
    switch (qual) {
    case fe::Ping:
        return {QStringLiteral("Pergunta a um endereço se ele responde, e em quanto tempo."), destino,
                QStringLiteral("pacotes"), QStringLiteral("4"),
                QStringLiteral("Sem parar — fica pingando até você clicar em PARAR")};
    case fe::Traceroute:
        return {QStringLiteral("Mostra por quais equipamentos o tráfego passa até chegar ao destino."),
                destino,
                {},
                {},
                QStringLiteral("Mostrar cada salto assim que ele for descoberto")};
    case fe::Whois:
        return {QStringLiteral("Consulta quem registrou um domínio e até quando ele vale."),
                QStringLiteral("domínio (ex: exemplo.com.br)"),
                {},
                {},
                {}};
    case fe::ScannerPortas:
    case fe::IPScan: break;
    }
    return {QStringLiteral("Descobre quais portas estão abertas num endereço."),
            destino,
            QStringLiteral("portas"),
            QStringLiteral("1-1024"),
            {}};
}

Rotulo* rotuloDaFerramenta(const QString& texto, int tamanho, Rotulo::Cor cor, bool negrito, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(texto.size() > 48);
    return r;
}

Rotulo* linhaOcultaDaFerramenta(int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = rotuloDaFerramenta(QString(), tamanho, cor, true, pai);
    r->definirQuebraDeLinha(true);
    r->setVisible(false);
    return r;
}

void mostrarLinhaDaFerramenta(Rotulo* linha, const QString& texto)
{
    linha->definirTexto(texto);
    linha->setVisible(!texto.isEmpty());
}

// A base-10 int, 0 when the text is not one.
int numeroDoCampo(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    return ok ? n : 0;
}

// The screen's orders: a one-shot run, a live run (until its end).
const QString kOrdemExecutar = QStringLiteral("executar");
const QString kOrdemTransmitir = QStringLiteral("transmitir");

// A long live ping must not grow the box without bound.
constexpr int kLinhasDaSaida = 20000;
// How often the box takes the lines of a live run that arrived meanwhile.
constexpr int kIntervaloDaSaidaMs = 40;
// Lines of a live run the box takes per turn of the event loop.
constexpr int kLinhasPorDescarga = 250;

// Why PARAR is off. Only a live run can be stopped: a one-shot run holds the
// session's one queue, so a stop request would reach the appliance after it ended.
QString motivoDoPararDesligado(fe::Qual qual, bool ocupado)
{
    if (ocupado)
        return QStringLiteral("Esta execução não pode ser interrompida: o pedido de parar só chegaria ao "
                              "equipamento depois que ela terminasse.");
    if (fe::temModoAoVivo(qual))
        return QStringLiteral("PARAR encerra uma transmissão ao vivo; uma execução de uma vez não pode ser "
                              "interrompida.");
    return QStringLiteral("O %1 roda de uma vez e não pode ser interrompido: o pedido de parar só chegaria ao "
                          "equipamento depois que ele terminasse.")
        .arg(fe::nomeDaFerramenta(qual));
}

} // namespace

TelaFerramenta::TelaFerramenta(fe::Qual qual, const QString& id, QWidget* pai)
    : Tela(id, fe::nomeDaFerramenta(qual), pai), qual(qual)
{
    montar();
}

void TelaFerramenta::montar()
{
    const PerfilDaFerramenta perfil = perfilDe(qual);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel =
        new PainelCyber(fe::nomeDaFerramenta(qual).toUpper().replace(QLatin1Char(' '), QLatin1Char('_')), this);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(rotuloDaFerramenta(perfil.descricao, 11, Rotulo::Fraco, false, conteudo));

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    campoDestino = new CampoCyber(perfil.dicaDoDestino, conteudo);
    // Named by what it asks for, not by the panel around it.
    campoDestino->setAccessibleName(qual == fe::Whois ? QStringLiteral("Domínio") : QStringLiteral("Destino"));
    linha->addWidget(campoDestino, 1);
    if (!perfil.rotuloDoSegundo.isEmpty()) {
        rotuloSegundo = rotuloDaFerramenta(perfil.rotuloDoSegundo, 11, Rotulo::Fraco, false, conteudo);
        campoSegundo = new CampoCyber(perfil.dicaDoSegundo, conteudo);
        campoSegundo->setMaximumWidth(140);
        linha->addWidget(rotuloSegundo);
        linha->addWidget(campoSegundo);
    }
    botaoExecutar = new BotaoCyber(QStringLiteral("EXECUTAR"), BotaoCyber::Primaria, conteudo);
    botaoParar = new BotaoCyber(QStringLiteral("PARAR"), BotaoCyber::Atencao, conteudo);
    linha->addWidget(botaoExecutar);
    linha->addWidget(botaoParar);
    coluna->addLayout(linha);
    connect(botaoExecutar, &BotaoCyber::clicked, this, &TelaFerramenta::rodar);
    connect(botaoParar, &BotaoCyber::clicked, this, &TelaFerramenta::pararTudo);
    connect(campoDestino, &CampoCyber::returnPressed, this, [this] {
        if (botaoExecutar->isEnabled())
            rodar();
    });

    if (!perfil.textoDaCaixa.isEmpty()) {
        caixaAoVivo = new QCheckBox(perfil.textoDaCaixa, conteudo);
        caixaAoVivo->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
        connect(Tema::instancia(), &Tema::mudou, caixaAoVivo,
                [c = caixaAoVivo] { c->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao()); });
        // Set before the handler is connected: nothing runs at construction.
        caixaAoVivo->setChecked(qual == fe::Traceroute);
        connect(caixaAoVivo, &QCheckBox::toggled, this, &TelaFerramenta::aoMarcarAoVivo);
        coluna->addWidget(caixaAoVivo);
    }

    linhaDica = linhaOcultaDaFerramenta(12, Rotulo::Atencao, conteudo);
    coluna->addWidget(linhaDica);
    coluna->addWidget(linhaDeAviso());
    coluna->addWidget(linhaDeInformacao());
    linhaFaltaFerramenta = linhaOcultaDaFerramenta(12, Rotulo::Atencao, conteudo);
    coluna->addWidget(linhaFaltaFerramenta);
    if (qual == fe::Ping) {
        linhaEstatisticas = linhaOcultaDaFerramenta(12, Rotulo::Ciano, conteudo);
        coluna->addWidget(linhaEstatisticas);
    }

    caixaSaida = new CaixaDeSaida(conteudo);
    // Long lines wrap here: a tool's lines are read in place, not scrolled to.
    caixaSaida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caixaSaida->setPlaceholderText(QStringLiteral("O resultado aparece aqui."));
    caixaSaida->setAccessibleName(QStringLiteral("Resultado"));
    estilizarSaida();
    connect(Tema::instancia(), &Tema::mudou, caixaSaida, [this] { estilizarSaida(); });
    coluna->addWidget(caixaSaida, 1);
    // What the box leaves out of a long answer is said under it, with SALVAR TUDO….
    coluna->addWidget(new AvisoDaSaida(caixaSaida, QStringLiteral("resultado.txt"), conteudo));

    painel->definirConteudo(conteudo);
    raiz->addWidget(painel, 1);
    definirParar(false);
}

void TelaFerramenta::definirParar(bool ligado)
{
    foco::definirDisponivel(botaoParar, ligado);
    botaoParar->setToolTip(ligado ? QStringLiteral("Encerra a transmissão ao vivo.")
                                  : motivoDoPararDesligado(qual, ocupado));
}

void TelaFerramenta::estilizarSaida()
{
    const Tema* t = Tema::instancia();
    caixaSaida->setFont(t->fonteMono(12, false));
    caixaSaida->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                       "padding: 8px; }")
            .arg(t->fundo().lighter(140).name(), t->texto().name(), t->ciano().darker(300).name()));
}

bool TelaFerramenta::podeExecutar() const
{
    return motivoParaNaoExecutar().isEmpty();
}

QString TelaFerramenta::motivoParaNaoExecutar() const
{
    if (!podeAlterar())
        return ferramentas::kMotivoSomenteLeitura;
    if (faltaFerramenta)
        return QStringLiteral("o programa desta ferramenta não está instalado no equipamento (veja o aviso).");
    if (aoVivo)
        return QStringLiteral("a transmissão ao vivo está rodando; use PARAR antes.");
    if (ocupado)
        return QStringLiteral("espere a execução em andamento terminar.");
    return {};
}

void TelaFerramenta::aplicarExecutar()
{
    ferramentas::habilitarComMotivo(botaoExecutar, botaoExecutar->text(), motivoParaNaoExecutar());
}

void TelaFerramenta::aoEntrar()
{
    mostrarSituacao(QString(), false);
    aplicarExecutar();
    if (!disponibilidadePerguntada)
        conferirSeExiste();
}

void TelaFerramenta::aoSair()
{
    if (aoVivo)
        pararTudo();
}

void TelaFerramenta::conferirSeExiste()
{
    disponibilidadePerguntada = true;
    fe::verificar(this, qual, [this](bool ok, const fe::Disponibilidade& d, const QString&) {
        if (!ok) {
            disponibilidadePerguntada = false;
            return;
        }
        faltaFerramenta = !d.disponivel;
        mostrarLinhaDaFerramenta(linhaFaltaFerramenta, faltaFerramenta ? fe::explicarIndisponibilidade(d) : QString());
        aplicarExecutar();
    });
}

QJsonObject TelaFerramenta::montarParametros() const
{
    QJsonObject p{{QStringLiteral("target"), campoDestino->valor().trimmed()}};
    const QString segundo = campoSegundo ? campoSegundo->valor().trimmed() : QString();
    if (qual == fe::Ping && !segundo.isEmpty())
        p.insert(QStringLiteral("count"), numeroDoCampo(segundo));
    if (qual == fe::ScannerPortas && !segundo.isEmpty())
        p.insert(QStringLiteral("ports"), segundo);
    return p;
}

void TelaFerramenta::mostrarSituacao(const QString& texto, bool erro)
{
    mostrarAviso(texto, erro ? Rotulo::Perigo : Rotulo::Ok);
}

void TelaFerramenta::rodar()
{
    if (ocupado)
        return;
    if (recusarSeSomenteLeitura())
        return;
    if (caixaAoVivo && caixaAoVivo->isChecked()) {
        transmitir();
        return;
    }
    const QString destino = campoDestino->valor();
    QString erro = qual == fe::Whois ? fe::validarDominio(destino) : fe::validarDestino(destino);
    const QString segundo = campoSegundo ? campoSegundo->valor().trimmed() : QString();
    if (erro.isEmpty() && qual == fe::Ping && !segundo.isEmpty())
        erro = fe::validarPacotes(numeroDoCampo(segundo));
    if (erro.isEmpty() && qual == fe::ScannerPortas)
        erro = fe::validarPortas(segundo);
    if (!erro.isEmpty()) {
        mostrarSituacao(erro, true);
        return;
    }
    const QJsonObject parametros = montarParametros();
    const int segundos = fe::estimarSegundos(qual, parametros);
    const QString duracao = fe::descreverDuracao(segundos);

    auto confirmar = [this](const QString& titulo, const QString& texto, const QString& alerta, const QString& botao) {
        Dialogo d(titulo, this);
        d.acrescentarTexto(texto, Rotulo::Texto);
        d.acrescentarTexto(alerta, Rotulo::Atencao);
        d.definirBotoes(botao, BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        return d.exec() == QDialog::Accepted;
    };
    if (qual == fe::ScannerPortas && fe::estaForaDaRede(destino)
        && !confirmar(QStringLiteral("Este destino está fora da sua rede"),
                      QStringLiteral("Varrer um endereço que não é seu é tratado como ataque por muita rede — e "
                                     "costuma disparar alarme do outro lado."),
                      QStringLiteral("Só siga se o destino for seu ou se você tiver autorização."),
                      QStringLiteral("Continuar")))
        return;
    if (segundos > 30
        && !confirmar(QStringLiteral("Isto vai demorar"),
                      QStringLiteral("O %1 leva <b>%2</b> com o que você pediu.")
                          .arg(escaparHtml(fe::nomeDaFerramenta(qual)), escaparHtml(duracao)),
                      QStringLiteral("Enquanto ele roda, o programa não responde a mais nada — não é travamento, é "
                                     "a vez dele na fila."),
                      QStringLiteral("Executar")))
        return;
    // The dialogs ran an event loop: the session may have changed meanwhile.
    if (ocupado || recusarSeSomenteLeitura() || !comecarOrdem(kOrdemExecutar, botaoExecutar))
        return;

    ocupado = true;
    mostrarSituacao(QString(), false);
    limparSaida(0);
    limparInformacao();
    aplicarExecutar();
    definirParar(false);
    mostrarLinhaDaFerramenta(linhaDica, QStringLiteral("Executando… deve levar %1.").arg(duracao));
    fe::executar(this, qual, parametros, [this](bool ok, const fe::Resultado& r, const QString& erro) {
        ocupado = false;
        terminarOrdem(kOrdemExecutar);
        voltarAoRepouso();
        if (ok)
            mostrarResultado(r);
        else
            mostrarSituacao(erro, true);
    });
}

void TelaFerramenta::transmitir()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString erro = fe::validarDestino(campoDestino->valor());
    if (!erro.isEmpty()) {
        mostrarSituacao(erro, true);
        return;
    }
    if (!comecarOrdem(kOrdemTransmitir, botaoExecutar))
        return;
    QJsonObject parametros = montarParametros();
    if (qual == fe::Ping)
        parametros.insert(QStringLiteral("count"), 0);

    mostrarSituacao(QString(), false);
    limparSaida(kLinhasDaSaida);
    limparInformacao();
    contarDescartadas = true;
    aoVivo = true;
    ocupado = true;
    aplicarExecutar();
    definirParar(true);
    mostrarLinhaDaFerramenta(linhaDica,
                             qual == fe::Ping ? QStringLiteral("Transmitindo sem parar. Enquanto isto roda, o programa "
                                                               "não atende outras telas — use PARAR quando terminar.")
                                              : QStringLiteral("Acompanhando ao vivo… cada salto aparece assim que for "
                                                               "descoberto."));
    fe::transmitir(
        this, qual, parametros, [this](const fe::EventoAoVivo& e) { mostrarEvento(e); },
        [this](bool ok, const QString& mensagem, const QString& erroDoFim) {
            aoVivo = false;
            ocupado = false;
            terminarOrdem(kOrdemTransmitir);
            voltarAoRepouso();
            if (ok && !mensagem.isEmpty())
                acrescentarNaSaida(mensagem);
            else
                mostrarSituacao(erroDoFim, true);
            descarregarSaida(true);
        });
}

void TelaFerramenta::voltarAoRepouso()
{
    linhaDica->setVisible(false);
    aplicarExecutar();
    definirParar(false);
}

void TelaFerramenta::pararTudo()
{
    // Only a live run can be stopped (see motivoDoPararDesligado).
    if (!aoVivo)
        return;
    fe::pararTransmissao(this, qual);
    mostrarLinhaDaFerramenta(linhaDica, QStringLiteral("Encerrando a transmissão…"));
    foco::definirDisponivel(botaoParar, false);
    botaoParar->setToolTip(QStringLiteral("A transmissão já está sendo encerrada."));
}

void TelaFerramenta::limparSaida(int maximoDeLinhas)
{
    contarDescartadas = false;
    linhasPendentes.clear();
    caixaSaida->definirSaida(QString()); // a one-shot text still going in stops
    caixaSaida->setMaximumBlockCount(maximoDeLinhas);
    // The statistics belong to the run that counted them: every run, live or
    // one-shot, starts without the last one's.
    estatisticas = {};
    if (linhaEstatisticas)
        mostrarLinhaDaFerramenta(linhaEstatisticas, QString());
}

void TelaFerramenta::acrescentarNaSaida(const QString& linha)
{
    // Cleaned and bounded as it comes: the box shapes a whole line at each
    // repaint.
    linhasPendentes.append(textoEmLinhasLimitadas(linha));
    agendarDescarga();
}

void TelaFerramenta::agendarDescarga()
{
    if (descargaAgendada)
        return;
    // A fast live run sends thousands of lines a second: the box and the
    // statistics follow them a few times a second, in one go each.
    descargaAgendada = true;
    QTimer::singleShot(kIntervaloDaSaidaMs, this, [this] {
        descargaAgendada = false;
        descarregarSaida();
    });
}

void TelaFerramenta::descarregarSaida(bool tudo)
{
    if (!linhasPendentes.isEmpty()) {
        // A few hundred lines per turn of the event loop; the rest on the next turn.
        const qsizetype n = tudo ? linhasPendentes.size()
                                 : std::min<qsizetype>(kLinhasPorDescarga, linhasPendentes.size());
        caixaSaida->appendPlainText(QStringList(linhasPendentes.mid(0, n)).join(QLatin1Char('\n')));
        linhasPendentes.remove(0, n);
        if (!linhasPendentes.isEmpty() && !descargaAgendada) {
            descargaAgendada = true;
            QTimer::singleShot(0, this, [this] {
                descargaAgendada = false;
                descarregarSaida();
            });
        }
    }
    mostrarEstatisticas();
    mostrarDescartadas();
}

void TelaFerramenta::mostrarDescartadas()
{
    // Lines that came faster than any screen can show were skipped by the
    // session (it keeps the newest): a live counter, on the informational line.
    const qint64 puladas = contarDescartadas ? Sessao::instancia()->linhasDescartadas() : 0;
    if (puladas <= 0)
        return;
    mostrarInformacao(QStringLiteral("%1 linha(s) chegaram mais depressa do que a tela consegue mostrar e foram "
                                     "puladas%2.")
                          .arg(dominio::formatarInteiro(puladas),
                               qual == fe::Ping ? QStringLiteral(" (a estatística conta só as mostradas)") : QString()),
                      Rotulo::Atencao);
}

void TelaFerramenta::mostrarEstatisticas()
{
    if (qual != fe::Ping || !linhaEstatisticas)
        return;
    const bool perdaAlta = estatisticas.enviados >= 4 && estatisticas.perdidos * 10 > estatisticas.enviados;
    linhaEstatisticas->definirCor(perdaAlta ? Rotulo::Perigo : Rotulo::Ciano);
    mostrarLinhaDaFerramenta(linhaEstatisticas, fe::resumirEstatisticas(estatisticas));
}

void TelaFerramenta::mostrarEvento(const fe::EventoAoVivo& evento)
{
    const QString texto = fe::textoDoEvento(evento);
    if (qual == fe::Ping)
        fe::acumularEvento(estatisticas, evento);
    if (!texto.isEmpty())
        acrescentarNaSaida(texto);
    else if (qual == fe::Ping)
        agendarDescarga(); // the statistics changed all the same
}

void TelaFerramenta::mostrarResultado(const fe::Resultado& resultado)
{
    mostrarTextoEmFatias(!resultado.saida.trimmed().isEmpty() ? resultado.saida
                         : qual == fe::ScannerPortas ? QStringLiteral("A varredura terminou e não encontrou nada.")
                                                     : QStringLiteral("A ferramenta terminou sem devolver texto."));
}

void TelaFerramenta::mostrarTextoEmFatias(const QString& saida)
{
    // The kit's box: each line as a box shows it (one of megabytes, a whois
    // answer in one line, is cut and says so), a text of tens of thousands
    // of lines (a scan with every port open) put in a slice at a time so the
    // window keeps answering; copied, the text as it came.
    linhasPendentes.clear();
    caixaSaida->definirSaida(saida);
}

void TelaFerramenta::aoMarcarAoVivo(bool marcada)
{
    if (qual == fe::Ping && campoSegundo) {
        foco::definirDisponivel(campoSegundo, !marcada);
        rotuloSegundo->definirTexto(marcada ? QStringLiteral("(sem limite)") : QStringLiteral("pacotes"));
    }
    botaoExecutar->setText(marcada && qual == fe::Ping ? QStringLiteral("TRANSMITIR") : QStringLiteral("EXECUTAR"));
    aplicarExecutar();
}

} // namespace zuna
