#include "links/TelaWatchDog.h"

#include "core/Formatos.h"
#include "links/EditorDeMonitor.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace zuna {

namespace wd = dominio::watchdog;

namespace {

SeloDaCelula seloDeEstado(const wd::Monitor& m)
{
    if (!m.enabled)
        return {QStringLiteral("DESLIGADO"), Selo::Fraco, QString()};
    if (m.status.compare(QLatin1String("down"), Qt::CaseInsensitive) == 0 || m.fails > 0)
        return {QStringLiteral("FALHANDO"), Selo::Perigo, QString()};
    if (m.status.compare(QLatin1String("up"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("OK"), Selo::Ok, QString()};
    return {QStringLiteral("SEM TESTE"), Selo::Fraco, QString()};
}

// The danger badge of a switched-on monitor that restarts the network or the appliance.
std::optional<SeloDaCelula> seloDePerigo(const wd::Monitor& m)
{
    if (!m.enabled || !wd::acaoDestrutiva(m.action))
        return std::nullopt;
    static const QRegularExpression etiquetas(QStringLiteral("<[^>]*>"));
    return SeloDaCelula{m.action == QLatin1String("reboot") ? QStringLiteral("REINICIA A MÁQUINA")
                                                            : QStringLiteral("REINICIA A REDE"),
                        Selo::Perigo, wd::avisoDaAcao(m.action).remove(etiquetas)};
}

QString rotuloDaAcao(const QString& acao)
{
    for (const auto& [valor, rotulo] : wd::acoes())
        if (valor == acao)
            return rotulo;
    return acao;
}

} // namespace

TelaWatchDog::TelaWatchDog(QWidget* pai) : Tela(QStringLiteral("watchdog"), QStringLiteral("WatchDog"), pai)
{
    montar();
}

void TelaWatchDog::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("WATCHDOG"), this);
    raiz->addWidget(moldura, 1);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* descricao = new Rotulo(QStringLiteral("O WatchDog testa alvos de tempo em tempo e, quando um para de "
                                                "responder, AGE sozinho — inclusive reiniciando a rede ou o "
                                                "equipamento."),
                                 11, Rotulo::Fraco, conteudo);
    descricao->definirQuebraDeLinha(true);
    coluna->addWidget(descricao);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    seloDoServico = new Selo(QStringLiteral("—"), Selo::Fraco, conteudo);
    seloDoServico->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frase = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA"), BotaoCyber::Neutra, conteudo);
    ajuda->definirCompacto(true);
    botaoNovo = new BotaoCyber(QStringLiteral("NOVO MONITOR"), BotaoCyber::Primaria, conteudo);
    botaoNovo->definirCompacto(true);
    linha->addWidget(seloDoServico);
    linha->addWidget(frase, 1);
    linha->addWidget(ajuda);
    linha->addWidget(botaoNovo);
    coluna->addLayout(linha);

    situacao = linhaDeAviso();
    coluna->addWidget(situacao);
    resumo = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    resumo->definirQuebraDeLinha(true); // counts grow with the list: the line wraps, never widens the screen
    coluna->addWidget(resumo);

    tabela = new TabelaCyber(conteudo);
    tabela->definirColunaDoNome(ColNome);
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QString(), QStringLiteral("NOME"), QStringLiteral("O QUE É TESTADO"),
                                       QStringLiteral("QUANDO AGE"), QStringLiteral("O QUE FAZ"),
                                       QStringLiteral("AÇÕES")});
    tabela->definirTipoDaColuna(ColEstado, TipoDeColuna::Selos);
    tabela->definirTipoDaColuna(ColAlvo, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColAcao, TipoDeColuna::Comentario);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Nenhum monitor.\n\nUm monitor testa um alvo de tempo em tempo e age "
                                                "quando ele para de responder — use NOVO MONITOR."));
    coluna->addWidget(tabela, 1);
    // The count speaks of the rows shown: none while none are.
    tabela->definirResumo(resumo, [this](int) { return resumoMostrado; });
    moldura->definirConteudo(conteudo);
    // The monitors are read whenever the screen is shown: a long list goes
    // while it is left, with the monitors the rows act on.
    tabela->soltarAoSair(TabelaCyber::kListaLonga);
    connect(tabela, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas; // a build still running shows nothing
        ++ultimaLeitura;    // nor does a list asked before leaving
        tabela->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDasLinhas, {}));
    });

    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloWatchdog(), ajuda::corpoWatchdog()); });
    connect(botaoNovo, &QAbstractButton::clicked, this, [this] { abrirMonitor(wd::Monitor{}, true); });
}

void TelaWatchDog::aoEntrar()
{
    limparAviso();
    recarregar();
}

void TelaWatchDog::recarregar()
{
    const int leitura = ++ultimaLeitura;
    wd::pedirQuadro(
        this, leituraDaTabela::dizerFalha(tabela, [this, leitura](bool ok, const wd::Quadro& q, const QString& erro) {
            if (leitura != ultimaLeitura)
                return; // read on a pool thread: an older list that came after a newer one
            if (ok)
                aplicarQuadro(q);
            else
                mostrarAviso(erro, Rotulo::Perigo);
        }));
}

void TelaWatchDog::aplicarQuadro(const wd::Quadro& q)
{
    const bool pode = podeAlterar();
    foco::definirDisponivel(botaoNovo, pode);
    botaoNovo->setToolTip(pode ? QString() : dominio::kSomenteLeitura);

    int ligados = 0;
    for (const wd::Monitor& m : q.monitores)
        ligados += m.enabled ? 1 : 0;
    if (q.daemon_running) {
        seloDoServico->definirTexto(QStringLiteral("VIGIANDO"));
        seloDoServico->definirTom(Selo::Ok);
        frase->definirTexto(QStringLiteral("O WatchDog está de pé."));
        frase->definirCor(Rotulo::Texto);
    } else {
        seloDoServico->definirTexto(QStringLiteral("PARADO"));
        seloDoServico->definirTom(ligados > 0 ? Selo::Atencao : Selo::Fraco);
        if (ligados > 0) {
            frase->definirTexto(QStringLiteral("O WatchDog está PARADO — os %1 monitor(es) ligado(s) abaixo NÃO estão "
                                               "vigiando nada.")
                                    .arg(ligados));
            frase->definirCor(Rotulo::Perigo);
        } else {
            frase->definirTexto(QStringLiteral("O WatchDog está parado (nenhum monitor ligado)."));
            frase->definirCor(Rotulo::Fraco);
        }
    }
    frase->definirQuebraDeLinha(true);

    int perigosos = 0;
    for (const wd::Monitor& m : q.monitores)
        perigosos += m.enabled && wd::acaoDestrutiva(m.action) ? 1 : 0;
    QString texto = QStringLiteral("%1 monitor(es), %2 ligado(s).")
                        .arg(QString::number(q.monitores.size()), QString::number(ligados));
    if (perigosos > 0)
        texto += QStringLiteral("  ⚠️ %1 deles pode(m) reiniciar a rede ou o equipamento.").arg(perigosos);
    // Beside the count: the monitors the list held that no row shows.
    if (const QString ilegiveis =
            dominio::textoDeIlegiveis(q.ilegiveis, QStringLiteral("monitor"), QStringLiteral("monitores"), false);
        !ilegiveis.isEmpty())
        texto += QStringLiteral("  ⚠ ") + ilegiveis;

    // Each row acts on the monitor it showed: the list is copied now, so a
    // later read cannot change what a row acts on.
    const QList<wd::Monitor> monitores = q.monitores;
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, monitores.size(), [monitores] { return montarLinhas(monitores); },
        [this, monitores, geracao, pode, texto, perigosos, ilegiveis = q.ilegiveis](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            resumoMostrado = texto;
            resumo->definirCor(perigosos > 0 || ilegiveis > 0 ? Rotulo::Atencao : Rotulo::Texto);
            mostrarLinhas(monitores, linhas, pode);
        });
}

QList<LinhaDaTabela> TelaWatchDog::montarLinhas(const QList<wd::Monitor>& monitores)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(monitores.size());
    for (const wd::Monitor& m : monitores) {
        LinhaDaTabela l;
        QString alvo = m.target;
        if (m.port > 0 && m.protocol != QLatin1String("icmp"))
            alvo += QStringLiteral(":%1").arg(m.port);
        if (!m.protocol.isEmpty())
            alvo += QStringLiteral("  por %1").arg(m.protocol);
        const qint64 minutos = qint64(m.check_interval) * qint64(m.num_tests);
        // A switched-on destructive monitor shows its danger badge in place of the action's text.
        const bool destrutivo = m.enabled && wd::acaoDestrutiva(m.action);
        l.textos = {QString(),
                    m.name,
                    alvo,
                    QStringLiteral("%1 sem resposta").arg(wd::formatarMinutos(minutos)),
                    destrutivo ? QString() : rotuloDaAcao(m.action),
                    QString()};
        QString quando = QStringLiteral("Testa a cada %1 min; age depois de %2 falha(s) seguida(s).")
                             .arg(QString::number(m.check_interval), QString::number(m.num_tests));
        if (m.triggers >= 1)
            quando += QStringLiteral("\nJá disparou %1 vez(es)%2.")
                          .arg(QString::number(m.triggers),
                               m.last_trigger.isEmpty() ? QString()
                                                        : QStringLiteral(" — a última em %1").arg(m.last_trigger));
        l.dicas = QStringList(NumColunas);
        l.dicas[ColQuando] = quando;
        l.dado = m.id;
        linhas.append(std::move(l));
    }
    return linhas;
}

void TelaWatchDog::mostrarLinhas(const QList<wd::Monitor>& monitores, QList<LinhaDaTabela>& linhas, bool pode)
{
    tabela->definirIdDaLinha([monitores](int linha) { return monitores.value(linha).id; });
    tabela->definirSelos(ColEstado, [monitores](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= monitores.size())
            return {};
        return {seloDeEstado(monitores.at(linha))};
    });
    tabela->definirSelos(ColAcao, [monitores](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= monitores.size())
            return {};
        if (const std::optional<SeloDaCelula> perigo = seloDePerigo(monitores.at(linha)))
            return {*perigo};
        return {};
    });
    tabela->definirAcoes(ColAcoes, [tela = QPointer<TelaWatchDog>(this), monitores, pode](int linha) {
        if (!tela || linha < 0 || linha >= monitores.size())
            return QList<AcaoDaLinha>();
        return tela->acoesDaLinha(monitores.at(linha), pode);
    });
    std::shared_ptr<const void> velha =
        std::exchange(listaDasLinhas, std::make_shared<const std::decay_t<decltype(monitores)>>(monitores));
    tabela->preencherEmLote(std::move(linhas));
    tabelaEmLote::soltarEmSegundoPlano(std::move(velha));
}

QList<AcaoDaLinha> TelaWatchDog::acoesDaLinha(const wd::Monitor& m, bool pode)
{
    // Queued: a dialog opened from a click runs after the click is over.
    const auto depois = [this](std::function<void(TelaWatchDog*)> fazer) {
        return depoisDoClique(this, std::move(fazer));
    };
    // Testing changes nothing: a read-only session has it too.
    AcaoDaLinha testar = AcaoDaLinha::icone(QStringLiteral("testar"), QStringLiteral("o alvo agora, sem gravar nada"),
                                            true, depois([m](TelaWatchDog* t) { t->testarAgora(m); }));
    AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("este monitor"), pode,
                                            depois([m](TelaWatchDog* t) { t->abrirMonitor(m, false); }));
    editar.principal = true;
    return {testar,
            AcaoDaLinha::icone(m.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"),
                               QStringLiteral("este monitor"), pode, depois([m](TelaWatchDog* t) { t->alternar(m); })),
            editar,
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("este monitor"), pode,
                               depois([m](TelaWatchDog* t) { t->confirmarRemocao(m); }))};
}

void TelaWatchDog::alternar(const wd::Monitor& m)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!m.enabled && wd::acaoDestrutiva(m.action)) {
        QPointer<QObject> vivo(this);
        QPointer<Dialogo> d = new Dialogo(QStringLiteral("Ligar o monitor %1?").arg(m.name), this);
        d->acrescentarTexto(wd::avisoDaAcao(m.action), Rotulo::Perigo);
        d->acrescentarTexto(
            QStringLiteral("Ele vai agir depois de <b>%1</b> sem resposta de <b>%2</b>.")
                .arg(wd::formatarMinutos(qint64(m.check_interval) * qint64(m.num_tests)), escaparHtml(m.target)),
            Rotulo::Atencao);
        d->definirBotoes(QStringLiteral("Ligar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        const int r = d->exec();
        if (!vivo)
            return;
        const bool aceito = d && r == QDialog::Accepted;
        delete d.data();
        if (!aceito)
            return;
    }
    wd::ativar(this, m.id, !m.enabled, concluirAlteracao());
}

void TelaWatchDog::confirmarRemocao(const wd::Monitor& m)
{
    if (recusarSeSomenteLeitura())
        return;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover o monitor %1?").arg(m.name), this);
    d->acrescentarTexto(
        QStringLiteral("O monitor sai da lista e <b>%1</b> deixa de ser vigiado.").arg(escaparHtml(m.target)),
        Rotulo::Texto);
    d->acrescentarTexto(QStringLiteral("Nada mais é afetado: o histórico dele se perde e o alvo continua funcionando "
                                       "como sempre."),
                        Rotulo::Fraco);
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    const int r = d->exec();
    if (!vivo)
        return;
    const bool aceito = d && r == QDialog::Accepted;
    delete d.data();
    if (!aceito)
        return;
    wd::remover(this, m.id, concluirAlteracao());
}

void TelaWatchDog::abrirMonitor(const wd::Monitor& monitor, bool novo, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo::Digitacao digitada;
    const std::optional<wd::Monitor> salvar = editarMonitorDoWatchDog(this, monitor, novo, recusada, &digitada);
    if (!salvar)
        return; // cancelled, or the screen is gone
    if (!novo && wd::semMudanca(*salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, monitor, novo, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirMonitor(monitor, novo, {digitada, r});
    };
    // A save whose answer never came is looked for in the monitors as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<wd::Quadro>(
        wd::pedirQuadro, [s = *salvar](const wd::Quadro& q) { return wd::salvoNaLista(q.monitores, s); });
    // A new monitor is one order in flight: a second click on NOVO MONITOR
    // while it is saved would create it twice.
    const QString chave = novo ? QStringLiteral("novo") : QString();
    if (novo && !comecarOrdem(chave, botaoNovo))
        return;
    enviarDoEditor(
        recusada, conferir,
        [this, s = *salvar, reabrir, chave, conferir] {
            wd::salvar(this, s, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void TelaWatchDog::testarAgora(const wd::Monitor& m)
{
    mostrarAviso(QStringLiteral("Testando %1…").arg(m.target), Rotulo::Ok);
    wd::testar(this, m.target, m.protocol, m.port,
               [this, m](bool ok, bool online, const QString& descricao, const QString& erro) {
                   if (!ok) {
                       mostrarAviso(erro, Rotulo::Perigo);
                       return;
                   }
                   if (online) {
                       mostrarAviso(QStringLiteral("%1 respondeu agora.").arg(descricao), Rotulo::Ok);
                       return;
                   }
                   QString texto = QStringLiteral("%1 NÃO respondeu.").arg(descricao);
                   if (m.enabled && wd::acaoDestrutiva(m.action))
                       texto += QStringLiteral(" Se continuar assim por %1, este monitor vai %2.")
                                    .arg(wd::formatarMinutos(qint64(m.check_interval) * qint64(m.num_tests)),
                                         m.action == QLatin1String("reboot") ? QStringLiteral("REINICIAR O EQUIPAMENTO")
                                                                             : QStringLiteral("reiniciar a rede"));
                   mostrarAviso(texto, Rotulo::Perigo);
               });
}

} // namespace zuna
