#include "monitoring/TelaRecursos.h"

#include "core/Formatos.h"
#include "monitoring/PecasDeRecursos.h"
#include "shell/Abas.h"
#include "shell/BarraProgresso.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/PainelCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;
using dominio::formatarBytes;
using dominio::formatarDuracao;

namespace {

constexpr int kIntervaloDoResumo = 2500;

QString duasCasas(double v)
{
    return dominio::formatarDecimal(v, 2);
}

QString textoDeUso(qint64 usado, qint64 total, int pct)
{
    return QStringLiteral("%1 de %2  (%3%)").arg(formatarBytes(usado), formatarBytes(total), QString::number(pct));
}

} // namespace

TelaRecursos::TelaRecursos(QWidget* pai) : Tela(QStringLiteral("recursos"), QStringLiteral("Recursos"), pai)
{
    montar();
}

void TelaRecursos::montar()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* painel = new PainelCyber(QStringLiteral("RECURSOS"), this);
    layout->addWidget(painel, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);

    auto* linhaSubtitulo = new QHBoxLayout;
    subtitulo = new Rotulo(QString(), 11, Rotulo::Fraco);
    subtitulo->setObjectName(QStringLiteral("subtitulo"));
    subtitulo->definirCorte(true); // a long host name is cut, and whole in the tooltip
    linhaSubtitulo->addWidget(subtitulo, 1);
    coluna->addLayout(linhaSubtitulo);

    aviso = linhaDeAviso();
    aviso->setObjectName(QStringLiteral("aviso"));
    coluna->addWidget(aviso);

    coluna->addWidget(montarCartoes());

    abas = new Abas;
    abas->setObjectName(QStringLiteral("abas"));
    abaProcessos = new AbaProcessos;
    abaRede = new AbaRedeRecursos;
    abaDiscos = new AbaDiscosIo;
    abaSensores = new AbaSensores;
    abaSistema = new AbaSistemaRecursos;
    abas->acrescentar(QStringLiteral("proc"), QStringLiteral("Processos"), abaProcessos);
    abas->acrescentar(QStringLiteral("rede"), QStringLiteral("Rede"), abaRede);
    abas->acrescentar(QStringLiteral("discos"), QStringLiteral("Discos I/O"), abaDiscos);
    abas->acrescentar(QStringLiteral("sensores"), QStringLiteral("Sensores"), abaSensores);
    abas->acrescentar(QStringLiteral("sistema"), QStringLiteral("Sistema"), abaSistema);
    paginas = {{QStringLiteral("proc"), abaProcessos},
               {QStringLiteral("rede"), abaRede},
               {QStringLiteral("discos"), abaDiscos},
               {QStringLiteral("sensores"), abaSensores},
               {QStringLiteral("sistema"), abaSistema}};
    coluna->addWidget(abas, 1);
    connect(abas, &Abas::mudou, this, [this] { trocarDeAba(); });

    painel->definirConteudo(conteudo);
}

QWidget* TelaRecursos::montarCartoes()
{
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("faixaDeResumo"));
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(12);

    // Processor
    {
        auto* painel = new PainelCyber;
        auto* c = new QWidget;
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        v->addWidget(pecasRecursos::titulo(QStringLiteral("PROCESSADOR"), Rotulo::Ciano));
        auto* topo = new QHBoxLayout;
        rotuloCpu = new Rotulo(QStringLiteral("--%"), 30, Rotulo::Ciano);
        rotuloCpu->setObjectName(QStringLiteral("rotuloCpu"));
        rotuloCpu->definirNegrito(true);
        rotuloCpu->definirBrilho(true);
        topo->addWidget(rotuloCpu);
        topo->addSpacing(12);
        auto* linhas = new QVBoxLayout;
        linhas->setSpacing(2);
        linhas->addWidget(criarLinha(QStringLiteral("Núcleos"), &rotuloNucleos, Rotulo::Texto));
        linhas->addWidget(criarLinha(QStringLiteral("Carga 1m"), &rotuloCarga1, Rotulo::Texto));
        linhas->addWidget(criarLinha(QStringLiteral("Carga 5m"), &rotuloCarga5, Rotulo::Texto));
        linhas->addWidget(criarLinha(QStringLiteral("Carga 15m"), &rotuloCarga15, Rotulo::Texto));
        topo->addLayout(linhas, 1);
        v->addLayout(topo);
        v->addWidget(new Rotulo(QStringLiteral("CONSUMO POR NÚCLEO"), 10, Rotulo::Fraco));
        caixaDeNucleos = new QVBoxLayout;
        caixaDeNucleos->setSpacing(3);
        v->addLayout(caixaDeNucleos);
        v->addStretch();
        painel->definirConteudo(c);
        linha->addWidget(painel, 2);
    }

    // Memory and swap
    {
        auto* painel = new PainelCyber;
        auto* c = new QWidget;
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        v->addWidget(pecasRecursos::titulo(QStringLiteral("MEMÓRIA"), Rotulo::Magenta));
        barraMemoria = new BarraProgresso(BarraProgresso::Magenta);
        barraMemoria->setObjectName(QStringLiteral("barraMemoria"));
        v->addWidget(barraMemoria);
        textoMemoria = new Rotulo(QStringLiteral("--"), 11, Rotulo::Texto);
        textoMemoria->setObjectName(QStringLiteral("textoMemoria"));
        v->addWidget(textoMemoria);
        auto* linhaBotao = new QHBoxLayout;
        auto* detalhar = new BotaoCyber(QStringLiteral("DETALHAR"), BotaoCyber::Neutra);
        detalhar->setObjectName(QStringLiteral("botaoDetalhar"));
        detalhar->definirCompacto(true);
        detalhar->setToolTip(QStringLiteral("A repartição da memória e quem mais consome"));
        connect(detalhar, &BotaoCyber::clicked, this, [this, detalhar] { mostrarMemoria(detalhar); });
        linhaBotao->addWidget(detalhar);
        linhaBotao->addStretch();
        v->addLayout(linhaBotao);
        v->addSpacing(6);
        v->addWidget(pecasRecursos::titulo(QStringLiteral("SWAP"), Rotulo::Roxo));
        barraSwap = new BarraProgresso(BarraProgresso::Quente);
        barraSwap->setObjectName(QStringLiteral("barraSwap"));
        v->addWidget(barraSwap);
        textoSwap = new Rotulo(QStringLiteral("--"), 11, Rotulo::Texto);
        textoSwap->setObjectName(QStringLiteral("textoSwap"));
        v->addWidget(textoSwap);
        v->addStretch();
        painel->definirConteudo(c);
        linha->addWidget(painel, 1);
    }

    // Machine
    {
        auto* painel = new PainelCyber;
        auto* c = new QWidget;
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(pecasRecursos::titulo(QStringLiteral("MÁQUINA"), Rotulo::Roxo));
        v->addWidget(criarLinha(QStringLiteral("Ligada há"), &rotuloLigada, Rotulo::Texto));
        v->addWidget(criarLinha(QStringLiteral("Processos"), &rotuloProcessos, Rotulo::Ciano));
        v->addSpacing(4);
        v->addWidget(new Rotulo(QStringLiteral("REDE (total)"), 10, Rotulo::Fraco));
        v->addWidget(criarLinha(QStringLiteral("RX"), &rotuloRx, Rotulo::Ciano));
        v->addWidget(criarLinha(QStringLiteral("TX"), &rotuloTx, Rotulo::Magenta));
        rotuloRedeIlegivel = new Rotulo(QString(), 10, Rotulo::Atencao);
        rotuloRedeIlegivel->definirQuebraDeLinha(true);
        rotuloRedeIlegivel->hide();
        v->addWidget(rotuloRedeIlegivel);
        v->addSpacing(4);
        v->addWidget(new Rotulo(QStringLiteral("DISCO"), 10, Rotulo::Fraco));
        v->addWidget(criarLinha(QStringLiteral("Leitura"), &rotuloLeitura, Rotulo::Ciano));
        v->addWidget(criarLinha(QStringLiteral("Escrita"), &rotuloEscrita, Rotulo::Magenta));
        v->addStretch();
        painel->definirConteudo(c);
        linha->addWidget(painel, 1);
    }

    rotuloNucleos->setObjectName(QStringLiteral("rotuloNucleos"));
    rotuloCarga1->setObjectName(QStringLiteral("rotuloCarga1"));
    rotuloCarga5->setObjectName(QStringLiteral("rotuloCarga5"));
    rotuloCarga15->setObjectName(QStringLiteral("rotuloCarga15"));
    rotuloLigada->setObjectName(QStringLiteral("rotuloLigada"));
    rotuloProcessos->setObjectName(QStringLiteral("rotuloProcessos"));
    rotuloRx->setObjectName(QStringLiteral("rotuloRx"));
    rotuloTx->setObjectName(QStringLiteral("rotuloTx"));
    rotuloRedeIlegivel->setObjectName(QStringLiteral("rotuloRedeIlegivel"));
    rotuloLeitura->setObjectName(QStringLiteral("rotuloLeitura"));
    rotuloEscrita->setObjectName(QStringLiteral("rotuloEscrita"));
    return faixa;
}

void TelaRecursos::aoEntrar()
{
    deixada = false;
    limparAviso();
    pedirResumoAgora();
    if (temporizador == 0)
        temporizador = startTimer(kIntervaloDoResumo, Qt::CoarseTimer);
    if (!detalhesPedidos) {
        detalhesPedidos = true;
        rec::pedirDetalhes(this, [this](bool ok, const rec::Detalhes& d, const QString& erro) {
            if (ok) {
                aplicarDetalhes(d);
            } else {
                detalhesPedidos = false;
                mostrarAviso(erro, Rotulo::Perigo);
            }
        });
    }
    trocarDeAba();
}

void TelaRecursos::aoSair()
{
    deixada = true;
    if (paginaMostrada) {
        paginaMostrada->aoSair();
        paginaMostrada = nullptr;
    }
    if (temporizador != 0) {
        killTimer(temporizador);
        temporizador = 0;
    }
}

void TelaRecursos::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() == temporizador)
        pedirResumoAgora();
}

void TelaRecursos::pedirResumoAgora()
{
    // One summary at a time: behind a slow appliance the ticks would
    // otherwise pile up requests that delay every other screen.
    if (resumoPendente)
        return;
    resumoPendente = true;
    // A summary clears the warning that was shown when it was asked for; one
    // that came meanwhile (the hardware read failed while the summary was
    // being read) stays until the next one.
    const QString avisoAntes = aviso->isHidden() ? QString() : aviso->texto();
    rec::pedirResumo(this, [this, avisoAntes](bool ok, const rec::Resumo& r, const QString& erro) {
        resumoPendente = false;
        if (ok) {
            // Through the frame: a change's outcome on the line stays.
            if (aviso->isHidden() || aviso->texto() == avisoAntes)
                limparAvisoDeLeitura();
            aplicarResumo(r);
        } else {
            mostrarErroDeLeitura(erro);
        }
    });
}

void TelaRecursos::trocarDeAba()
{
    PaginaDeAba* nova = paginas.value(abas->abaAtual());
    if (paginaMostrada && paginaMostrada != nova) {
        paginaMostrada->aoSair();
        soltarListasDe(paginaMostrada, true);
    }
    paginaMostrada = nova;
    if (nova) {
        retomarListasDe(nova);
        nova->aoEntrar();
    }
}

void TelaRecursos::aplicarDetalhes(const rec::Detalhes& d)
{
    subtitulo->definirTexto(QStringLiteral("%1  ·  %2  ·  %3").arg(d.hostname, d.sistemaOperacional, d.arquitetura));
    definirDicaSimples(subtitulo, subtitulo->texto());
    abaSistema->aplicarDetalhes(d);
}

void TelaRecursos::aplicarResumo(const Resumo& r)
{
    rotuloCpu->definirTexto(QStringLiteral("%1%").arg(r.cpuPct));
    rotuloNucleos->definirTexto(QString::number(r.nucleos));
    Rotulo* cargas[] = {rotuloCarga1, rotuloCarga5, rotuloCarga15};
    for (int i = 0; i < 3; ++i)
        cargas[i]->definirTexto(i < r.cargaMedia.size() ? duasCasas(r.cargaMedia.at(i)) : QStringLiteral("--"));

    if (barrasDeNucleo.size() != r.cpuPorNucleo.size()) {
        for (BarraProgresso* b : std::as_const(barrasDeNucleo))
            b->deleteLater();
        barrasDeNucleo.clear();
        pecasRecursos::esvaziar(caixaDeNucleos);
        for (qsizetype i = 0; i < r.cpuPorNucleo.size(); ++i) {
            auto* linha = new QWidget;
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(6);
            h->addWidget(new Rotulo(QString::number(i), 10, Rotulo::Fraco));
            auto* barra = new BarraProgresso(BarraProgresso::PorLimiar);
            barra->definirAltura(6);
            h->addWidget(barra, 1);
            barrasDeNucleo.append(barra);
            caixaDeNucleos->addWidget(linha);
        }
    }
    for (qsizetype i = 0; i < barrasDeNucleo.size() && i < r.cpuPorNucleo.size(); ++i)
        barrasDeNucleo.at(i)->definirValor(r.cpuPorNucleo.at(i));

    barraMemoria->definirValor(r.memPct);
    textoMemoria->definirTexto(textoDeUso(r.memUsada, r.memTotal, r.memPct));
    barraSwap->definirValor(r.swap.pct);
    textoSwap->definirTexto(textoDeUso(r.swap.usada, r.swap.total, r.swap.pct));
    rotuloLigada->definirTexto(
        formatarDuracao(r.segundosNoAr, dominio::EstiloDeDuracao::Relogio, 1, QStringLiteral("--")));
    rotuloProcessos->definirTexto(QString::number(r.processos));
    rotuloRx->definirTexto(formatarTaxa(r.totalRxKbs()));
    rotuloTx->definirTexto(formatarTaxa(r.totalTxKbs()));
    // The cards the reply holds that the totals cannot count.
    const QString redeIlegivel =
        dominio::textoDeIlegiveis(r.redeIlegiveis, QStringLiteral("interface"), QStringLiteral("interfaces"), true);
    rotuloRedeIlegivel->definirTexto(redeIlegivel);
    rotuloRedeIlegivel->setVisible(!redeIlegivel.isEmpty());
    rotuloLeitura->definirTexto(formatarTaxa(r.ioLeituraKbs));
    rotuloEscrita->definirTexto(formatarTaxa(r.ioEscritaKbs));
}

QString TelaRecursos::formatarTaxa(double kbs)
{
    return dominio::formatarTaxa(kbs);
}

void TelaRecursos::mostrarMemoria(QWidget* botao)
{
    // One memory view at a time, however often the button is pressed before
    // the reply arrives: the read is an order from the click until its
    // window opens (or never does), and the button says it runs.
    const QString chave = QStringLiteral("memoria");
    if (!comecarOrdem(chave, botao))
        return;
    rec::pedirMemoria(this, [this, chave](bool ok, const rec::Memoria& m, const QString& erro) {
        if (deixada) {
            // The user left the screen before the reply: nothing opens over another one.
            terminarOrdem(chave);
            return;
        }
        if (!ok) {
            terminarOrdem(chave);
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        const auto linha = [](const QString& rotulo, const QString& valor) {
            return QStringLiteral("<tr><td>%1</td><td align=right><b>%2</b></td></tr>")
                .arg(escaparHtml(rotulo), escaparHtml(valor));
        };
        QString html = QStringLiteral("<table width=100%>");
        html += linha(QStringLiteral("Instalada"), formatarBytes(m.total));
        html += linha(QStringLiteral("Em uso"),
                      QStringLiteral("%1  (%2%)").arg(formatarBytes(m.usada), QString::number(m.pct)));
        html += linha(QStringLiteral("Ativa — em uso de verdade"), formatarBytes(m.ativa));
        html += linha(QStringLiteral("Presa pelo sistema (wired)"), formatarBytes(m.wired));
        html += linha(QStringLiteral("Inativa — pode ser reaproveitada"), formatarBytes(m.inativa));
        html += linha(QStringLiteral("Cache — pode ser reaproveitada"), formatarBytes(m.cache));
        html += linha(QStringLiteral("Livre"), formatarBytes(m.livre));
        html += QStringLiteral("</table>");
        html += QStringLiteral(
            "<p>A <b>inativa</b> e o <b>cache</b> contam como usadas em quase todo medidor, mas o sistema as "
            "devolve na hora em que alguém precisar. Só olhar a porcentagem faz parecer que falta memória quando "
            "não falta.</p>");
        if (m.swap.total < 1) {
            html += QStringLiteral(
                "<p><b>Swap:</b> não há. Se a memória acabar, o sistema mata processo em vez de ficar lento.</p>");
        } else {
            html += QStringLiteral("<p><b>Swap:</b> %1 de %2 em uso.")
                        .arg(escaparHtml(formatarBytes(m.swap.usada)), escaparHtml(formatarBytes(m.swap.total)));
            if (m.swap.usada > 0)
                html += QStringLiteral(
                    " ⚠️ Com swap em uso, a memória acabou de verdade e o equipamento está trocando disco por "
                    "memória — é isso que deixa tudo lento.");
            html += QStringLiteral("</p>");
        }
        if (!m.topMem.isEmpty()) {
            // The first ones, as the appliance ordered them; a list of
            // thousands is counted, never laid out.
            html += QStringLiteral("<p><b>Quem mais consome</b></p><table width=100%>");
            const qsizetype mostrados = std::min<qsizetype>(m.topMem.size(), kProcessosNaMemoria);
            for (qsizetype i = 0; i < mostrados; ++i) {
                const rec::ProcessoDeMemoria& p = m.topMem.at(i);
                html += QStringLiteral(
                            "<tr><td>%1 <font color=gray>(pid %2)</font></td><td align=right><b>%3</b>  %4%</td></tr>")
                            .arg(escaparHtml(p.comando), QString::number(p.pid), escaparHtml(formatarBytes(p.rssBytes)),
                                 dominio::formatarDecimal(p.memPct, 1));
            }
            html += QStringLiteral("</table>");
            if (m.topMem.size() > mostrados)
                html += QStringLiteral("<p>+%1 processo(s) da lista do equipamento não aparecem aqui: a aba "
                                       "Processos mostra todos.</p>")
                            .arg(escaparHtml(dominio::formatarInteiro(m.topMem.size() - mostrados)));
        }

        // Not over another screen; after another reply's dialog.
        abrirDialogoDaOrdem(
            chave, [this, html] {
                // The dialog lives on the heap: if the screen goes away while
                // it is open (the session ends), the dialog goes with it and
                // nothing here is touched afterwards.
                QPointer<TelaRecursos> viva(this);
                QPointer<DialogoAjuda> dialogo = new DialogoAjuda(QStringLiteral("Memória do equipamento"), html, this);
                dialogo->exec();
                if (!viva)
                    return;
                delete dialogo.data();
            });
    });
}

QWidget* TelaRecursos::criarLinha(const QString& chave, Rotulo** lugar, Rotulo::Cor cor)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new Rotulo(chave, 11, Rotulo::Fraco));
    h->addStretch();
    auto* valor = new Rotulo(QStringLiteral("--"), 11, cor);
    h->addWidget(valor);
    *lugar = valor;
    return linha;
}

} // namespace zuna
