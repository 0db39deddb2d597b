#include "monitoring/TelaPainel.h"

#include "core/Formatos.h"
#include "core/Leitores.h"
#include "shell/BarraProgresso.h"
#include "shell/Grafico.h"
#include "shell/PainelCyber.h"
#include "shell/TextoSeguro.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QScrollArea>
#include <QSet>
#include <QStringList>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace zuna {

using dominio::DiscoInfo;
using dominio::formatarDuracao;
using dominio::formatarTaxa;
using dominio::InterfaceInfo;
using dominio::Resumo;
using dominio::ServicoInfo;

namespace {

constexpr int kIntervaloResumoMs = 3000;
constexpr int kIntervaloUptimeMs = 1000;
// A summary unanswered this long: the appliance's state is no longer known.
constexpr int kSemRespostaMs = 2 * kIntervaloResumoMs;
const auto kNotaDoKernel = QStringLiteral("Versão do funcionamento do Zuna instalado neste equipamento");

Rotulo* novoRotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai = nullptr, bool negrito = false)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (negrito)
        r->definirNegrito(true);
    return r;
}

Rotulo* tituloDeSecao(const QString& titulo, Rotulo::Cor cor)
{
    auto* r = new Rotulo(QStringLiteral("> ") + titulo, 13, cor, nullptr);
    r->definirNegrito(true);
    r->definirBrilho(true);
    return r;
}

PainelCyber* painelDeLista(QWidget* pai, const QString& titulo, Rotulo::Cor cor, QVBoxLayout*& lista)
{
    auto* painel = new PainelCyber(pai);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(novoRotulo(titulo, 11, cor, nullptr, true));
    lista = new QVBoxLayout;
    lista->setSpacing(2);
    coluna->addLayout(lista);
    coluna->addStretch();
    painel->definirConteudo(conteudo);
    return painel;
}

// A card: a panel whose content is a column of labels ending in a stretch.
PainelCyber* cartao(QWidget* pai, int espacamento, const QList<QWidget*>& itens)
{
    auto* painel = new PainelCyber(pai);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(espacamento);
    for (QWidget* w : itens)
        coluna->addWidget(w);
    coluna->addStretch();
    painel->definirConteudo(conteudo);
    return painel;
}

QString umaCasa(double v)
{
    return dominio::formatarDecimal(v, 1);
}

Rotulo::Cor corDoNivel(int v)
{
    if (v < 60)
        return Rotulo::Ciano;
    if (v < 85)
        return Rotulo::Atencao;
    return Rotulo::Perigo;
}

// The rebuilt parts are keyed by their names. Each name carries its length so
// that names holding the separator cannot make two different sets look alike.
QString chaveDe(const QStringList& nomes)
{
    QString chave;
    for (const QString& n : nomes)
        chave += QString::number(n.size()) + QLatin1Char(':') + n + QLatin1Char('|');
    return chave;
}

// Takes every item out of the layout; widgets are hidden, detached and
// deleted on the next turn of the event loop.
void esvaziar(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* filho = item->layout()) {
            esvaziar(filho);
        }
        delete item;
    }
}

// A one-line label that shows outside text: cut with an ellipsis at its
// width, the whole text in a plain tooltip.
Rotulo* rotuloCortado(Rotulo* r)
{
    r->definirCorte(true);
    definirDicaSimples(r, r->texto());
    return r;
}

// A new text for such a label; its tooltip is the whole text, then `nota` on
// a line of its own when given.
void mostrarCortado(Rotulo* r, const QString& texto, const QString& nota = QString())
{
    if (texto == r->texto())
        return;
    r->definirTexto(texto);
    definirDicaSimples(r, nota.isEmpty() ? texto : texto + QLatin1Char('\n') + nota);
}

Rotulo* rotuloDeResto(int resto)
{
    return novoRotulo(QStringLiteral("+%1").arg(resto), 11, Rotulo::Fraco);
}

// Keeps at most `maximo` entries of `lista`; returns how many were left out.
template <typename T> int cortar(QList<T>& lista, int maximo)
{
    const int resto = qMax(0, int(lista.size()) - maximo);
    if (resto > 0)
        lista.resize(maximo);
    return resto;
}

void preencherTop(QVBoxLayout* lista, QList<Rotulo*>& rotulos, Rotulo*& mais, QList<Resumo::Processo> processos,
                  Rotulo::Cor cor)
{
    const int resto = cortar(processos, TelaPainel::kMaxTop);
    while (rotulos.size() < processos.size()) {
        auto* r = rotuloCortado(new Rotulo(QString(), 11, Rotulo::Texto, nullptr));
        r->definirCor(cor); // a list's lines keep its one colour
        lista->addWidget(r);
        rotulos.append(r);
    }
    for (qsizetype i = 0; i < rotulos.size(); ++i) {
        Rotulo* r = rotulos.at(i);
        if (i >= processos.size()) {
            r->hide();
            continue;
        }
        const Resumo::Processo& p = processos.at(i);
        // The name set apart: right-to-left letters in it never carry the
        // client's own figure along ("א 95.0" before "3.0%").
        mostrarCortado(r, QStringLiteral("%1  %2%").arg(textoIsolado(p.comando), umaCasa(p.pct)));
        r->show();
    }
    if (resto > 0 && !mais) {
        mais = rotuloDeResto(resto);
        lista->addWidget(mais);
    }
    if (mais) {
        lista->removeWidget(mais); // always the last line
        lista->addWidget(mais);
        mais->definirTexto(QStringLiteral("+%1").arg(resto));
        mais->setVisible(resto > 0);
    }
}

} // namespace

TelaPainel::TelaPainel(QWidget* pai) : Tela(QStringLiteral("painel"), QStringLiteral("Painel"), pai)
{
    montar();
}

void TelaPainel::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* rolagem = new QScrollArea(this);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    raiz->addWidget(rolagem);

    auto* corpo = new QWidget;
    auto* coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(0, 0, 6, 0);
    coluna->setSpacing(14);

    rotuloErro = linhaDeAviso();
    rotuloErro->setObjectName(QStringLiteral("aviso"));
    coluna->addWidget(rotuloErro);

    auto* cartoes = new QHBoxLayout;
    cartoes->setSpacing(14);
    cartoes->addWidget(montarNoAlvo(), 1);
    cartoes->addWidget(montarSistemaOperacional(), 1);
    cartoes->addWidget(montarUplink(), 1);
    coluna->addLayout(cartoes);

    auto duasColunas = [&](const QString& titulo1, Rotulo::Cor cor1, QWidget* w1, const QString& titulo2,
                           Rotulo::Cor cor2, QWidget* w2) {
        auto* linha = new QHBoxLayout;
        linha->setSpacing(14);
        auto* esquerda = new QVBoxLayout;
        esquerda->setSpacing(8);
        esquerda->addWidget(tituloDeSecao(titulo1, cor1));
        esquerda->addWidget(w1, 1);
        auto* direita = new QVBoxLayout;
        direita->setSpacing(8);
        direita->addWidget(tituloDeSecao(titulo2, cor2));
        direita->addWidget(w2, 1);
        linha->addLayout(esquerda, 2);
        linha->addLayout(direita, 1);
        coluna->addLayout(linha);
    };
    duasColunas(QStringLiteral("MÉTRICAS_DE_RECURSOS"), Rotulo::Roxo, montarRecursos(),
                QStringLiteral("STORAGE_MATRIX"), Rotulo::Ciano, montarArmazenamento());
    duasColunas(QStringLiteral("TOP_PROCESSOS"), Rotulo::Ciano, montarProcessos(), QStringLiteral("SERVIÇOS_DO_ZUNA"),
                Rotulo::Roxo, montarServicos());

    auto* cabecalhoRede = new QHBoxLayout;
    cabecalhoRede->addWidget(tituloDeSecao(QStringLiteral("LINKS_COMUNICAÇÃO (TELEMETRIA_INTERFACE)"), Rotulo::Ciano));
    cabecalhoRede->addStretch();
    cabecalhoRede->addWidget(novoRotulo(QStringLiteral("TOTAL"), 11, Rotulo::Fraco));
    rotuloRxTotal = novoRotulo(QStringLiteral("RX 0 KB/s"), 11, Rotulo::Ciano, nullptr, true);
    rotuloTxTotal = novoRotulo(QStringLiteral("TX 0 KB/s"), 11, Rotulo::Magenta, nullptr, true);
    cabecalhoRede->addWidget(rotuloRxTotal);
    cabecalhoRede->addWidget(rotuloTxTotal);
    coluna->addLayout(cabecalhoRede);

    coluna->addWidget(montarRede());
    coluna->addStretch();

    // The backdrop shows through. No style sheet for it: a styled background
    // is looked up and painted on every repaint beneath the dashboard.
    rolagem->setWidget(corpo);
    corpo->setAutoFillBackground(false); // setWidget turns it on
}

QWidget* TelaPainel::montarNoAlvo()
{
    rotuloHost = rotuloCortado(novoRotulo(QStringLiteral("--"), 19, Rotulo::Ciano, nullptr, true));
    rotuloHost->definirBrilho(true);
    rotuloModelo = rotuloCortado(novoRotulo(QString(), 11, Rotulo::Fraco));
    rotuloUptime = novoRotulo(QStringLiteral("UPTIME: --"), 11, Rotulo::Ok);
    rotuloDataHora = rotuloCortado(novoRotulo(QStringLiteral("--"), 11, Rotulo::Fraco));
    rotuloGateway = rotuloCortado(novoRotulo(QStringLiteral("GW --"), 11, Rotulo::Fraco));
    rotuloKernel = rotuloCortado(novoRotulo(QString(), 11, Rotulo::Ok));
    mostrarCortado(rotuloKernel, QStringLiteral("KERNEL --"), kNotaDoKernel);
    return cartao(this, 3,
                  {novoRotulo(QStringLiteral("[ NÓ_ALVO ]"), 11, Rotulo::Fraco), rotuloHost, rotuloModelo, rotuloUptime,
                   rotuloDataHora, rotuloGateway, rotuloKernel});
}

QWidget* TelaPainel::montarSistemaOperacional()
{
    rotuloSistema = rotuloCortado(novoRotulo(QStringLiteral("--"), 16, Rotulo::Magenta, nullptr, true));
    rotuloSistema->definirBrilho(true);
    rotuloArquitetura = rotuloCortado(novoRotulo(QString(), 11, Rotulo::Fraco));
    return cartao(
        this, 4,
        {novoRotulo(QStringLiteral("[ SISTEMA_OPERACIONAL ]"), 11, Rotulo::Fraco), rotuloSistema, rotuloArquitetura});
}

QWidget* TelaPainel::montarUplink()
{
    rotuloLink = novoRotulo(QStringLiteral("● ---"), 16, Rotulo::Ciano, nullptr, true);
    rotuloLink->definirBrilho(true);
    rotuloLatencia = novoRotulo(QStringLiteral("GW --ms · NET --ms"), 11, Rotulo::Fraco);
    rotuloConexoes = novoRotulo(QStringLiteral("CONEXÕES: --"), 11, Rotulo::Fraco);
    rotuloConexoes->definirCorte(true);
    return cartao(this, 4,
                  {novoRotulo(QStringLiteral("[ UPLINK_DE_REDE ]"), 11, Rotulo::Fraco), rotuloLink, rotuloLatencia,
                   rotuloConexoes});
}

QWidget* TelaPainel::montarRecursos()
{
    auto* painel = new PainelCyber(this);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* linhaCpu = new QHBoxLayout;
    linhaCpu->setSpacing(12);
    rotuloCpu = novoRotulo(QStringLiteral("CPU TOTAL: --%"), 12, Rotulo::Ciano, nullptr, true);
    rotuloCarga = novoRotulo(QStringLiteral("Load: --"), 11, Rotulo::Fraco);
    rotuloSensores = novoRotulo(QString(), 11, Rotulo::Fraco);
    rotuloProcessos = novoRotulo(QStringLiteral("-- processos"), 11, Rotulo::Fraco);
    linhaCpu->addWidget(rotuloCpu);
    linhaCpu->addWidget(rotuloCarga);
    linhaCpu->addWidget(rotuloSensores);
    linhaCpu->addStretch();
    linhaCpu->addWidget(rotuloProcessos);
    coluna->addLayout(linhaCpu);

    barraCpu = new BarraProgresso(BarraProgresso::Padrao, nullptr);
    coluna->addWidget(barraCpu);

    coluna->addWidget(novoRotulo(QStringLiteral("CONSUMO POR NÚCLEO"), 11, Rotulo::Fraco));
    auto* caixaNucleos = new QWidget;
    gradeNucleos = new QGridLayout(caixaNucleos);
    gradeNucleos->setContentsMargins(0, 0, 0, 0);
    gradeNucleos->setSpacing(6);
    coluna->addWidget(caixaNucleos);

    auto* linhaMem = new QHBoxLayout;
    linhaMem->addWidget(novoRotulo(QStringLiteral("MEMÓRIA RAM"), 12, Rotulo::Roxo, nullptr, true));
    linhaMem->addStretch();
    rotuloMemPct = novoRotulo(QStringLiteral("--%"), 12, Rotulo::Roxo, nullptr, true);
    rotuloMemDetalhe = novoRotulo(QString(), 11, Rotulo::Fraco);
    linhaMem->addWidget(rotuloMemPct);
    linhaMem->addWidget(rotuloMemDetalhe);
    coluna->addLayout(linhaMem);
    barraMem = new BarraProgresso(BarraProgresso::Magenta, nullptr);
    barraMem->definirAltura(7);
    coluna->addWidget(barraMem);

    auto* linhaSwap = new QHBoxLayout;
    linhaSwap->addWidget(novoRotulo(QStringLiteral("SWAP"), 12, Rotulo::Atencao, nullptr, true));
    linhaSwap->addStretch();
    rotuloSwapPct = novoRotulo(QStringLiteral("--%"), 12, Rotulo::Atencao, nullptr, true);
    rotuloSwapDetalhe = novoRotulo(QString(), 11, Rotulo::Fraco);
    linhaSwap->addWidget(rotuloSwapPct);
    linhaSwap->addWidget(rotuloSwapDetalhe);
    coluna->addLayout(linhaSwap);
    barraSwap = new BarraProgresso(BarraProgresso::Quente, nullptr);
    barraSwap->definirAltura(7);
    coluna->addWidget(barraSwap);

    coluna->addStretch();
    painel->definirConteudo(conteudo);
    return painel;
}

QWidget* TelaPainel::montarArmazenamento()
{
    auto* painel = new PainelCyber(this);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);

    auto* taxas = new QHBoxLayout;
    auto* leitura = new QVBoxLayout;
    leitura->setSpacing(1);
    rotuloLeitura = novoRotulo(QStringLiteral("-- KB/s"), 13, Rotulo::Ciano, nullptr, true);
    leitura->addWidget(rotuloLeitura);
    leitura->addWidget(novoRotulo(QStringLiteral("LEITURA_DISCO"), 10, Rotulo::Fraco));
    auto* escrita = new QVBoxLayout;
    escrita->setSpacing(1);
    rotuloEscrita = novoRotulo(QStringLiteral("-- KB/s"), 13, Rotulo::Magenta, nullptr, true);
    rotuloEscrita->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
    auto* legendaEscrita = novoRotulo(QStringLiteral("ESCRITA_DISCO"), 10, Rotulo::Fraco);
    legendaEscrita->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
    escrita->addWidget(rotuloEscrita);
    escrita->addWidget(legendaEscrita);
    taxas->addLayout(leitura);
    taxas->addStretch();
    taxas->addLayout(escrita);
    coluna->addLayout(taxas);

    auto* caixaDiscos = new QWidget;
    listaDiscos = new QVBoxLayout(caixaDiscos);
    listaDiscos->setContentsMargins(0, 0, 0, 0);
    listaDiscos->setSpacing(8);
    coluna->addWidget(caixaDiscos);
    coluna->addStretch();

    painel->definirConteudo(conteudo);
    return painel;
}

QWidget* TelaPainel::montarProcessos()
{
    auto* caixa = new QWidget(this);
    auto* linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(14);
    linha->addWidget(painelDeLista(caixa, QStringLiteral("POR CPU"), Rotulo::Ciano, listaTopCpu), 1);
    linha->addWidget(painelDeLista(caixa, QStringLiteral("POR MEMÓRIA"), Rotulo::Magenta, listaTopMem), 1);
    return caixa;
}

QWidget* TelaPainel::montarServicos()
{
    auto* painel = new PainelCyber(this);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    auto* caixa = new QWidget;
    gradeServicos = new QGridLayout(caixa);
    gradeServicos->setContentsMargins(0, 0, 0, 0);
    gradeServicos->setSpacing(6);
    coluna->addWidget(caixa);
    coluna->addStretch();
    painel->definirConteudo(conteudo);
    return painel;
}

QWidget* TelaPainel::montarRede()
{
    auto* caixa = new QWidget(this);
    gradeInterfaces = new QGridLayout(caixa);
    gradeInterfaces->setContentsMargins(0, 0, 0, 0);
    gradeInterfaces->setSpacing(14);
    return caixa;
}

// ---------------------------------------------------------------------------
// Requests and timers

// Of thousands of volumes and cards the dashboard shows the first few (a
// repeated card name keeps its first entry) and counts the rest: the rest
// goes on the reading thread, before the summary reaches the screen. A
// trimmed summary passes through unchanged.
void TelaPainel::soOQueSeMostra(Resumo& r)
{
    r.discosAlem += cortar(r.discos, kMaxDiscos);
    QList<InterfaceInfo> mostradas;
    QSet<QString> nomes;
    for (InterfaceInfo& s : r.interfaces) {
        if (nomes.contains(s.iface))
            continue;
        if (nomes.size() >= kMaxInterfaces) {
            ++r.interfacesAlem;
            continue;
        }
        nomes.insert(s.iface);
        mostradas.append(std::move(s));
    }
    r.interfaces = std::move(mostradas);
}

void TelaPainel::aoEntrar()
{
    pedir();
    if (temporizadorResumo == 0)
        temporizadorResumo = startTimer(kIntervaloResumoMs, Qt::CoarseTimer);
    if (temporizadorUptime == 0)
        temporizadorUptime = startTimer(kIntervaloUptimeMs);
}

void TelaPainel::aoSair()
{
    if (temporizadorResumo != 0) {
        killTimer(temporizadorResumo);
        temporizadorResumo = 0;
    }
    if (temporizadorUptime != 0) {
        killTimer(temporizadorUptime);
        temporizadorUptime = 0;
    }
}

void TelaPainel::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() == temporizadorResumo && temporizadorResumo != 0)
        pedir();
    else if (evento->timerId() == temporizadorUptime && temporizadorUptime != 0)
        atualizarUptime();
    else
        Tela::timerEvent(evento);
}

void TelaPainel::pedir()
{
    if (pendente)
        return; // the previous summary has not been answered yet
    pendente = true;
    desdeOPedido.start();
    dominio::pedirResumo(
        this,
        [this](bool ok, const Resumo& r, const QString& erro) {
            pendente = false;
            if (ok)
                aplicar(r);
            else
                mostrarErro(erro);
        },
        &soOQueSeMostra);
}

void TelaPainel::mostrarErro(const QString& erro)
{
    // The reply's text says what went wrong (nothing came, an answer too
    // large, the session closed); the line only says what was not read.
    rotuloErro->mostrar(QStringLiteral("Não foi possível ler o resumo do equipamento: %1").arg(erro), Rotulo::Perigo);
    marcarSemResposta(true);
}

void TelaPainel::marcarSemResposta(bool falhou)
{
    // The last summary's link state and uptime are no longer known: neither
    // "ONLINE" nor a ticking clock stays on screen.
    const QString link = falhou ? QStringLiteral("● SEM RESPOSTA") : QStringLiteral("● AGUARDANDO");
    if (rotuloLink->texto() != link) {
        rotuloLink->definirTexto(link);
        rotuloLink->definirCor(Rotulo::Atencao);
    }
    if (!semResposta) {
        semResposta = true;
        segundosNoAr = 0;
        relogio.invalidate();
        rotuloUptime->definirTexto(QStringLiteral("UPTIME: --"));
    }
}

// ---------------------------------------------------------------------------
// Showing a summary

void TelaPainel::aplicar(const Resumo& lido)
{
    if (!lido.valido)
        return;
    // A summary that did not come through the screen's own read (trimmed
    // there) is trimmed here; a trimmed one passes unchanged.
    Resumo r = lido;
    soOQueSeMostra(r);

    rotuloErro->limpar();
    semResposta = false;

    const QString tracos = QStringLiteral("--");
    mostrarCortado(rotuloHost, r.hostname.isEmpty() ? tracos : r.hostname);
    mostrarCortado(rotuloModelo, r.modelo);
    mostrarCortado(rotuloDataHora, r.dataHora);
    mostrarCortado(rotuloGateway, QStringLiteral("GW %1").arg(r.gateway.isEmpty() ? tracos : textoIsolado(r.gateway)));
    mostrarCortado(rotuloKernel, QStringLiteral("KERNEL %1").arg(r.kernel.isEmpty() ? tracos : textoIsolado(r.kernel)),
                   kNotaDoKernel);

    mostrarCortado(rotuloSistema, r.sistemaOperacional.isEmpty() ? tracos : r.sistemaOperacional);
    mostrarCortado(rotuloArquitetura, r.arquitetura);

    // A summary without an uptime stops the local clock: an old value must not
    // keep ticking as if it were live.
    segundosNoAr = r.segundosNoAr;
    if (segundosNoAr < 1) {
        segundosNoAr = 0;
        relogio.invalidate();
        rotuloUptime->definirTexto(QStringLiteral("UPTIME: --"));
    } else {
        relogio.start();
        atualizarUptime();
    }

    // Labels repaint only when what they show changes: a colour is set again
    // only together with a new text.
    // A link state that could not be read is said so, never shown as online or offline.
    const QString link = r.internetIlegivel ? QStringLiteral("● NÃO LIDO")
        : r.internet                        ? QStringLiteral("● ONLINE")
                                            : QStringLiteral("● OFFLINE");
    if (rotuloLink->texto() != link) {
        rotuloLink->definirTexto(link);
        rotuloLink->definirCor(r.internetIlegivel ? Rotulo::Atencao : r.internet ? Rotulo::Ciano : Rotulo::Perigo);
    }

    auto latencia = [&](bool tem, double ms) { return tem ? QStringLiteral("%1ms").arg(umaCasa(ms)) : tracos; };
    rotuloLatencia->definirTexto(
        QStringLiteral("GW %1 · NET %2")
            .arg(latencia(r.temLatenciaGw, r.latenciaGwMs), latencia(r.temLatenciaInternet, r.latenciaInternetMs)));
    rotuloConexoes->definirTexto(QStringLiteral("CONEXÕES: %1 (%2 estab · %3 esc · %4 udp)")
                                     .arg(QString::number(r.conexoesTotal), QString::number(r.tcpEstabelecidas),
                                          QString::number(r.tcpEscutando), QString::number(r.udp)));

    rotuloCpu->definirTexto(QStringLiteral("CPU TOTAL: %1%").arg(r.cpuPct));
    barraCpu->definirValor(r.cpuPct);

    if (!r.cargaMedia.isEmpty()) {
        QStringList partes;
        for (double c : r.cargaMedia)
            partes << dominio::formatarDecimal(c, 2);
        rotuloCarga->definirTexto(QStringLiteral("Load: ") + partes.join(QStringLiteral(" / ")));
    }

    QStringList sensores;
    if (r.temTemperatura)
        sensores << QStringLiteral("%1°C").arg(dominio::formatarDecimal(std::round(r.temperaturaC) + 0.0, 0));
    if (r.temFrequencia)
        sensores << QStringLiteral("%1 MHz").arg(r.frequenciaMhz);
    rotuloSensores->definirTexto(sensores.join(QStringLiteral("  ")));

    rotuloProcessos->definirTexto(QStringLiteral("%1 processos").arg(r.processosTotal));

    QList<int> porNucleo = r.cpuPorNucleo;
    const int restoDosNucleos = cortar(porNucleo, kMaxNucleos);
    refazerNucleos(static_cast<int>(porNucleo.size()), restoDosNucleos);
    for (qsizetype i = 0; i < nucleos.size() && i < r.cpuPorNucleo.size(); ++i) {
        const int v = r.cpuPorNucleo.at(i);
        nucleos[i].barra->definirValor(v);
        const QString texto = QStringLiteral("%1%").arg(v);
        if (nucleos[i].valor->texto() != texto) {
            nucleos[i].valor->definirTexto(texto);
            nucleos[i].valor->definirCor(corDoNivel(v));
        }
    }

    rotuloMemPct->definirTexto(QStringLiteral("%1%").arg(r.memPct));
    barraMem->definirValor(r.memPct);
    rotuloMemDetalhe->definirTexto(
        QStringLiteral("(%1 / %2)").arg(dominio::formatarBytes(r.memUsada), dominio::formatarBytes(r.memTotal)));

    rotuloSwapPct->definirTexto(QStringLiteral("%1%").arg(r.swapPct));
    barraSwap->definirValor(r.swapPct);
    rotuloSwapDetalhe->definirTexto(
        r.swapTotal < 1 ? QString()
                        : QStringLiteral("(%1 / %2)")
                              .arg(dominio::formatarBytes(r.swapUsada), dominio::formatarBytes(r.swapTotal)));

    rotuloLeitura->definirTexto(formatarTaxa(r.ioLeituraKbs));
    rotuloEscrita->definirTexto(formatarTaxa(r.ioEscritaKbs));

    refazerDiscos(r.discos, r.discosAlem);
    for (qsizetype i = 0; i < discos.size() && i < r.discos.size(); ++i) {
        const DiscoInfo& d = r.discos.at(i);
        const LinhaDeDisco& linha = discos.at(i);
        linha.montagem->definirTexto(d.montagem);
        definirDicaSimples(linha.montagem, d.fs);
        const QString volumes = d.volumes >= 2 ? QStringLiteral("  [%1 vol]").arg(d.volumes) : QString();
        linha.detalhe->definirTexto(QStringLiteral("%1%  %2/%3%4")
                                        .arg(QString::number(d.pct), dominio::formatarBytes(d.usadoBytes),
                                             dominio::formatarBytes(d.totalBytes), volumes));
        linha.barra->definirValor(d.pct);
    }

    preencherTop(listaTopCpu, rotulosTopCpu, maisTopCpu, r.topCpu, Rotulo::Ciano);
    preencherTop(listaTopMem, rotulosTopMem, maisTopMem, r.topMem, Rotulo::Magenta);

    QList<ServicoInfo> listaDeServicos = r.servicos;
    const int restoDosServicos = cortar(listaDeServicos, kMaxServicos);
    refazerServicos(listaDeServicos, restoDosServicos);

    // Panels are keyed by the interface's name (distinct once trimmed).
    refazerInterfaces(r.interfaces, r.interfacesAlem);
    for (const InterfaceInfo& s : r.interfaces) {
        const auto it = interfaces.constFind(s.iface);
        if (it == interfaces.constEnd())
            continue;
        mostrarCortado(it->ip, s.ip.isEmpty() ? QStringLiteral("Sem IP") : s.ip);
        it->rx->definirTexto(QStringLiteral("RX: %1").arg(formatarTaxa(s.rxKbs)));
        it->tx->definirTexto(QStringLiteral("TX: %1").arg(formatarTaxa(s.txKbs)));
        it->grafico->acrescentarPonto(s.rxKbs, s.txKbs);
    }

    rotuloRxTotal->definirTexto(QStringLiteral("RX %1").arg(formatarTaxa(r.redeRxKbs)));
    rotuloTxTotal->definirTexto(QStringLiteral("TX %1").arg(formatarTaxa(r.redeTxKbs)));
}

void TelaPainel::atualizarUptime()
{
    if (pendente && desdeOPedido.isValid() && desdeOPedido.elapsed() >= kSemRespostaMs)
        marcarSemResposta(false);
    if (segundosNoAr < 1)
        return;
    const qint64 decorridos = relogio.isValid() ? relogio.elapsed() / 1000 : 0;
    const qint64 s = segundosNoAr > std::numeric_limits<qint64>::max() - decorridos ? std::numeric_limits<qint64>::max()
                                                                                    : segundosNoAr + decorridos;
    rotuloUptime->definirTexto(
        QStringLiteral("UPTIME: %1")
            .arg(formatarDuracao(s, dominio::EstiloDeDuracao::Relogio, 1, QStringLiteral("--"))));
}

void TelaPainel::refazerNucleos(int n, int resto)
{
    if (nucleos.size() == n && restoDeNucleos == resto)
        return;
    restoDeNucleos = resto;
    esvaziar(gradeNucleos);
    nucleos.clear();
    const int colunas = n < 5 ? n : 8;
    for (int i = 0; i < n; ++i) {
        auto* celula = new QWidget;
        auto* coluna = new QVBoxLayout(celula);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(3);
        CelulaDeNucleo c;
        c.nome = novoRotulo(QStringLiteral("CPU %1").arg(i), 10, Rotulo::Fraco);
        c.nome->definirAlinhamento(Qt::AlignCenter);
        c.barra = new BarraProgresso(BarraProgresso::PorLimiar, nullptr);
        c.barra->definirAltura(7);
        c.valor = novoRotulo(QStringLiteral("0%"), 11, Rotulo::Ciano, nullptr, true);
        c.valor->definirAlinhamento(Qt::AlignCenter);
        coluna->addWidget(c.nome);
        coluna->addWidget(c.barra);
        coluna->addWidget(c.valor);
        gradeNucleos->addWidget(celula, i / colunas, i % colunas);
        nucleos.append(c);
    }
    if (resto > 0)
        gradeNucleos->addWidget(rotuloDeResto(resto), n / colunas, n % colunas);
}

void TelaPainel::refazerDiscos(const QList<DiscoInfo>& lista, int resto)
{
    QStringList nomes;
    for (const DiscoInfo& d : lista)
        nomes << d.montagem;
    nomes << QStringLiteral("+%1").arg(resto);
    const QString chave = chaveDe(nomes);
    if (chave == chaveDiscos && discos.size() == lista.size())
        return;
    chaveDiscos = chave;
    esvaziar(listaDiscos);
    discos.clear();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        auto* linha = new QWidget;
        auto* coluna = new QVBoxLayout(linha);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(3);
        auto* topo = new QHBoxLayout;
        LinhaDeDisco d;
        d.montagem = novoRotulo(QString(), 11, Rotulo::Texto);
        d.montagem->definirCorte(true);
        d.detalhe = novoRotulo(QString(), 11, Rotulo::Fraco);
        d.detalhe->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
        topo->addWidget(d.montagem, 1);
        topo->addWidget(d.detalhe);
        coluna->addLayout(topo);
        d.barra = new BarraProgresso(BarraProgresso::Padrao, nullptr);
        d.barra->definirAltura(6);
        coluna->addWidget(d.barra);
        listaDiscos->addWidget(linha);
        discos.append(d);
    }
    if (resto > 0)
        listaDiscos->addWidget(rotuloDeResto(resto));
}

void TelaPainel::refazerServicos(const QList<ServicoInfo>& lista, int resto)
{
    QStringList nomes;
    for (const ServicoInfo& s : lista)
        nomes << s.nome;
    nomes << QStringLiteral("+%1").arg(resto);
    const QString chave = chaveDe(nomes);
    if (chave != chaveServicos || servicos.size() != lista.size()) {
        chaveServicos = chave;
        esvaziar(gradeServicos);
        servicos.clear();
        for (qsizetype i = 0; i < lista.size(); ++i) {
            auto* linha = new QWidget;
            auto* fila = new QHBoxLayout(linha);
            fila->setContentsMargins(0, 0, 0, 0);
            fila->setSpacing(6);
            LinhaDeServico s;
            s.ponto = novoRotulo(QStringLiteral("●"), 12, Rotulo::Fraco, nullptr, true);
            s.nome = rotuloCortado(novoRotulo(lista.at(i).rotulo, 11, Rotulo::Fraco));
            fila->addWidget(s.ponto);
            fila->addWidget(s.nome, 1);
            gradeServicos->addWidget(linha, static_cast<int>(i / 2), static_cast<int>(i % 2));
            servicos.append(s);
        }
        if (resto > 0) {
            const qsizetype n = lista.size();
            gradeServicos->addWidget(rotuloDeResto(resto), static_cast<int>(n / 2), static_cast<int>(n % 2));
        }
    }
    for (qsizetype i = 0; i < servicos.size() && i < lista.size(); ++i) {
        const ServicoInfo& e = lista.at(i);
        LinhaDeServico& s = servicos[i];
        // A state that could not be read is said beside the name, never shown as running or stopped.
        mostrarCortado(s.nome, e.ativoIlegivel ? QStringLiteral("%1 (estado não lido)").arg(e.rotulo) : e.rotulo);
        const int estado = e.ativoIlegivel ? 2 : int(e.ativo);
        if (s.estado != estado) { // the colours follow the state only when it changes
            s.estado = estado;
            s.ponto->definirCor(e.ativoIlegivel ? Rotulo::Atencao : e.ativo ? Rotulo::Ok : Rotulo::Fraco);
            s.nome->definirCor(e.ativoIlegivel || e.ativo ? Rotulo::Texto : Rotulo::Fraco);
        }
    }
}

void TelaPainel::refazerInterfaces(const QList<InterfaceInfo>& lista, int resto)
{
    // One panel per card of the trimmed list (distinct names, at most
    // kMaxInterfaces of them).
    QStringList nomes;
    for (const InterfaceInfo& s : lista)
        nomes << s.iface;
    nomes << QStringLiteral("+%1").arg(resto);
    const QString chave = chaveDe(nomes);
    if (chave == chaveInterfaces)
        return;
    chaveInterfaces = chave;
    esvaziar(gradeInterfaces);
    interfaces.clear();
    int posicao = 0;
    for (const InterfaceInfo& s : lista) {
        auto* painel = new PainelCyber(nullptr);
        auto* conteudo = new QWidget;
        auto* coluna = new QVBoxLayout(conteudo);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(6);

        PainelDeInterface p;
        auto* topo = new QHBoxLayout;
        // Cut labels take no room of their own: the name gets a third of the
        // line at its left end, the address the rest at its right end.
        topo->addWidget(rotuloCortado(novoRotulo(s.iface, 12, Rotulo::Ciano, nullptr, true)), 1);
        topo->addStretch();
        p.ip = rotuloCortado(novoRotulo(QString(), 11, Rotulo::Fraco));
        p.ip->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
        topo->addWidget(p.ip, 2);
        coluna->addLayout(topo);

        p.grafico = new Grafico(nullptr);
        coluna->addWidget(p.grafico);

        auto* base = new QHBoxLayout;
        p.rx = novoRotulo(QStringLiteral("RX: 0 KB/s"), 11, Rotulo::Ciano);
        p.tx = novoRotulo(QStringLiteral("TX: 0 KB/s"), 11, Rotulo::Magenta);
        p.tx->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
        base->addWidget(p.rx);
        base->addStretch();
        base->addWidget(p.tx);
        coluna->addLayout(base);

        painel->definirConteudo(conteudo);
        gradeInterfaces->addWidget(painel, posicao / 3, posicao % 3);
        ++posicao;
        interfaces.insert(s.iface, p);
    }
    if (resto > 0)
        gradeInterfaces->addWidget(rotuloDeResto(resto), posicao / 3, posicao % 3);
}

} // namespace zuna
