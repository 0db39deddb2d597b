#include "core/Sessao.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/OrigemDosPedidos.h"
#include "core/Pedidos.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace zuna {

namespace {

// A worker thread that did not end in time is left running to the process's
// end on purpose. Its thread and worker (with the SSH session it may still be
// closing) stay reachable from here, so they are kept, not lost.
void deixarParaOFim(QThread* fio, QObject* trabalhador)
{
    // Never destroyed, so still there when leak checkers look at exit.
    static std::mutex trava;
    static auto* deixados = new QList<QObject*>;
    std::lock_guard<std::mutex> guarda(trava);
    deixados->append(fio);
    if (trabalhador)
        deixados->append(trabalhador);
}

const QString kEncerrada = QStringLiteral("A conexão com o equipamento foi encerrada.");

int portaValida(int porta)
{
    return (porta >= 1 && porta <= 65535) ? porta : 22;
}

// A text of its own for the worker: the caller's text is never shared with
// the worker thread. Shared text is counted inside Qt, where race checkers
// cannot see; a worker that finishes quickly could otherwise leave the last
// reference (and the free) to the caller, unordered with the worker's reads.
// The copy is handed over and dropped here while `passagem` is held.
QString propria(const QString& s)
{
    return s.isNull() ? QString() : QString(s.constData(), s.size());
}

QByteArray propria(const QByteArray& b)
{
    return b.isNull() ? QByteArray() : QByteArray(b.constData(), b.size());
}

ChaveDoEquipamento propria(const ChaveDoEquipamento& c)
{
    ChaveDoEquipamento r = c;
    r.equipamento = propria(c.equipamento);
    r.tipo = propria(c.tipo);
    r.impressao = propria(c.impressao);
    r.tipoGuardado = propria(c.tipoGuardado);
    r.impressaoGuardada = propria(c.impressaoGuardada);
    r.chave = propria(c.chave);
    return r;
}

} // namespace

namespace {
Sessao* sessaoCriada = nullptr;
} // namespace

Sessao* Sessao::instancia()
{
    static Sessao sessao;
    sessaoCriada = &sessao;
    return &sessao;
}

Sessao* Sessao::seCriada()
{
    return sessaoCriada;
}

void Sessao::desistirDasLeiturasDe(const QObject* dono)
{
    if (!trabalhador || !dono)
        return;
    QList<quint64> bilhetes;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
        if (it->alteracao || !pendentes.contains(it.key()))
            continue; // a change, a stream or a login
        bool dentro = false;
        for (const QObject* o = it->contexto.data(); o && !dentro; o = o->parent())
            dentro = o == dono;
        if (dentro) {
            bilhetes.append(it.key());
            lembrarDesistencia(it.key(), it->contexto, false);
        }
    }
    if (!bilhetes.isEmpty())
        trabalhador->desistirDe(bilhetes);
}

Sessao::Sessao()
    : QObject(nullptr)
{
    Envelope::registrarTipo();
    qRegisterMetaType<ChaveDoEquipamento>("zuna::ChaveDoEquipamento");
    TransporteSsh::definirRelogio(&Sessao::relogioMs);

    fio = new QThread;
    fio->setObjectName(QStringLiteral("zuna-trabalhador"));
    trabalhador = new Trabalhador;
    trabalhador->moveToThread(fio);

    connect(fio, &QThread::finished, trabalhador, &QObject::deleteLater);
    // Last thing on the worker's thread: its timer stops there.
    connect(
        fio, &QThread::finished, trabalhador,
        [t = trabalhador, m = &fimDoFio] {
            t->pararVigia();
            TransporteSsh::liberarEstadoDoFio();
            std::lock_guard<std::mutex> trava(*m);
        },
        Qt::DirectConnection);
    connect(trabalhador, &Trabalhador::conexaoPronta, this, &Sessao::aoConexaoPronta);
    connect(trabalhador, &Trabalhador::respostaPronta, this, &Sessao::aoRespostaPronta);
    connect(trabalhador, &Trabalhador::linhasDisponiveis, this, &Sessao::aoLinhasDisponiveis);
    connect(trabalhador, &Trabalhador::fluxoTerminou, this, &Sessao::aoFluxoTerminou);
    connect(trabalhador, &Trabalhador::chaveNaoConfirmada, this, &Sessao::aoChaveNaoConfirmada);
    connect(trabalhador, &Trabalhador::conexaoPerdida, this, &Sessao::aoConexaoPerdida);
    connect(trabalhador, &Trabalhador::conexaoRefeita, this, &Sessao::aoConexaoRefeita);

    relogioDoFluxo = new QTimer(this);
    relogioDoFluxo->setSingleShot(true);
    connect(relogioDoFluxo, &QTimer::timeout, this, &Sessao::entregarLinhas);

    fio->start(QThread::InheritPriority);
}

Sessao::~Sessao()
{
    sessaoCriada = nullptr;
    if (!fio)
        return;
    trabalhador->interromper();
    {
        // Closes the connection and stops the worker's timers on its own thread.
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        QMetaObject::invokeMethod(trabalhador, "desconectar", Qt::QueuedConnection);
    }
    const QPointer<Trabalhador> restante = trabalhador;
    fio->quit();
    // A thread that is still running is never deleted: that would abort.
    if (fio->wait(500)) {
        { std::lock_guard<std::mutex> trava(fimDoFio); }
        delete fio;
        // At process exit no event loop is left to run the worker's deferred
        // delete; its thread has ended, so it can go now.
        delete restante.data();
    } else {
        deixarParaOFim(fio, restante.data());
    }
    fio = nullptr;
    trabalhador = nullptr;
}

bool Sessao::event(QEvent* evento)
{
    // Before anything of the event is read: it was written by the poster.
    if (trabalhador)
        trabalhador->atravessar();
    return QObject::event(evento);
}

bool Sessao::podeAlterar() const
{
    return nivelAtual == QLatin1String("total");
}

void Sessao::definirParada(int valor)
{
    if (trabalhador)
        trabalhador->parar.store(valor, std::memory_order_relaxed);
}

void Sessao::conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha)
{
    if (!trabalhador)
        return;
    equipamentoAtual = equipamento;
    portaAtual = portaValida(porta);
    novaSessao();
    ++conexoesPedidas;
    {
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        QString e = propria(equipamento), u = propria(usuario), p = propria(senha);
        QMetaObject::invokeMethod(trabalhador, "conectar", Qt::QueuedConnection, Q_ARG(QString, e),
                                  Q_ARG(int, porta), Q_ARG(QString, u), Q_ARG(QString, p));
        e = u = p = QString();
    }
}

void Sessao::confiarNaChave(const ChaveDoEquipamento& chave, const QString& usuario, const QString& senha)
{
    if (!trabalhador)
        return;
    equipamentoAtual = chave.equipamento;
    portaAtual = portaValida(chave.porta);
    novaSessao();
    ++conexoesPedidas;
    {
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        ChaveDoEquipamento c = propria(chave);
        QString u = propria(usuario), p = propria(senha);
        QMetaObject::invokeMethod(trabalhador, "confiarEConectar", Qt::QueuedConnection,
                                  Q_ARG(zuna::ChaveDoEquipamento, c), Q_ARG(QString, u), Q_ARG(QString, p));
        c = ChaveDoEquipamento();
        u = p = QString();
    }
}

void Sessao::novaSessao()
{
    ++numeroDaSessao;
    desfechos.clear();
    semRespostaNaQueda = {};
    semRespostaAoSair = {};
    confirmadas.clear();
    confirmadasAlem = 0;
    confirmadaAlemMs = 0;
    perdaMs = 0;
}

bool Sessao::respostaDeConexaoAtual() const
{
    // The answers come in the order of the logins; the one being answered
    // now is number conexoesRespondidas + 1.
    const quint64 esta = conexoesRespondidas + 1;
    return esta == conexoesPedidas && esta > conexoesDescartadas;
}

void Sessao::aoChaveNaoConfirmada(const ChaveDoEquipamento& chave)
{
    if (trabalhador)
        trabalhador->atravessar();
    if (respostaDeConexaoAtual())
        emit chaveNaoConfirmada(chave);
}

void Sessao::aoConexaoPronta(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                             const QString& nivel)
{
    if (trabalhador)
        trabalhador->atravessar();
    const bool atual = respostaDeConexaoAtual();
    ++conexoesRespondidas;
    if (!atual)
        return; // cancelled, or overtaken by a later login or a logout
    estaConectado = ok;
    usuarioAtual = usuario;
    permissaoAtual = permissao;
    nivelAtual = nivel;
    emit conexaoConcluida(ok, mensagem);
}

QString Sessao::textoDaAlteracaoSemResposta(const QString& oQue, const QString& onde)
{
    const QString qual = onde.isEmpty() ? QStringLiteral("A alteração «%1»").arg(oQue)
                                        : QStringLiteral("A alteração «%1», pedida na tela %2,").arg(oQue, onde);
    return QStringLiteral("%1 chegou ao equipamento, mas a resposta dele não veio antes de a conexão cair: ela pode "
                          "ter sido feita. Confira depois de entrar de novo.")
        .arg(qual);
}

QStringList Sessao::desfechosAntesDaQueda(std::function<QString(const QObject*)> ondeFoiPedida) const
{
    // The changes of the last moments before the loss (or before now).
    const qint64 ate = perdaMs > 0 ? perdaMs : relogioMs();
    const auto recente = [ate](qint64 quando) { return ate - quando <= kJanelaDaQuedaMs; };
    QStringList textos;
    int alem = 0;
    for (const Confirmada& c : confirmadas)
        if (recente(c.quandoMs))
            textos.append(c.texto);
    if (confirmadasAlem > 0 && recente(confirmadaAlemMs))
        alem = confirmadasAlem;
    QStringList r;
    if (textos.size() == 1 && alem == 0) {
        dominio::ResultadoDeAlteracao uma;
        uma.ok = true;
        uma.mensagem = textos.first();
        r.append(dominio::textoDoDesfecho(uma));
    } else if (!textos.isEmpty()) {
        QStringList itens = textos.mid(0, dominio::kItensNoTexto);
        const qsizetype total = textos.size() + alem;
        if (total > itens.size())
            itens.append(QStringLiteral("+%1").arg(total - itens.size()));
        for (qsizetype i = 0; i + 1 < itens.size(); ++i) {
            // One sentence: an item's full stop gives way to the next one.
            QString& texto = itens[i];
            if (texto.endsWith(QLatin1Char('.')) && !texto.endsWith(QLatin1String("..")))
                texto.chop(1);
        }
        r.append(QStringLiteral("Antes de a conexão cair, o equipamento confirmou: %1")
                     .arg(itens.join(QStringLiteral("; "))));
    }
    r.append(desfechos);
    if (!semRespostaNaQueda.oQue.isEmpty())
        r.append(textoDaAlteracaoSemResposta(
            semRespostaNaQueda.oQue,
            ondeFoiPedida && semRespostaNaQueda.contexto ? ondeFoiPedida(semRespostaNaQueda.contexto) : QString()));
    return r;
}

void Sessao::anotarAlteracao(quint64 bilhete, const Envelope& envelope)
{
    const auto naFila = fila.constFind(bilhete);
    // A change of an earlier session says nothing of this one.
    if (naFila == fila.cend() || !naFila->alteracao || naFila->sessao != numeroDaSessao)
        return;
    const dominio::ResultadoDeAlteracao r = dominio::lerAlteracao(envelope, naFila->textoDeSucesso);
    const QString mensagem = r.mensagem.trimmed();
    // Named by what it changed, in the caller's words, else by what the
    // appliance said of it.
    const QString texto = naFila->mudanca.isEmpty() ? nomeDaMudanca(mensagem) : naFila->mudanca;
    if (r.ok && !texto.isEmpty()) {
        const qint64 agora = relogioMs();
        confirmadas.removeIf([agora](const Confirmada& c) { return agora - c.quandoMs > kJanelaDaQuedaMs; });
        if (confirmadaAlemMs > 0 && agora - confirmadaAlemMs > kJanelaDaQuedaMs)
            confirmadasAlem = 0;
        if (confirmadas.size() < kMaisConfirmadas) {
            confirmadas.append(Confirmada{bilhete, texto, agora});
        } else {
            ++confirmadasAlem;
            confirmadaAlemMs = agora;
        }
    } else if (envelope.conexaoPerdidaLogoApos) {
        // A refusal, or a change that says nothing of itself: the last
        // answer before the loss is still the appliance's word.
        desfechos.append(dominio::textoDoDesfecho(r));
    }
}

void Sessao::abandonarConexao()
{
    pararEntrega();
    definirParada(1);
    conexoesDescartadas = conexoesPedidas;
    const quint64 abandono = trabalhador->abandonar();
    std::lock_guard<std::mutex> trava(trabalhador->passagem);
    QMetaObject::invokeMethod(trabalhador, "retomar", Qt::QueuedConnection, Q_ARG(quint64, abandono));
}

void Sessao::cancelarConexao()
{
    if (!trabalhador)
        return;
    abandonarConexao();
    ++numeroDaSessao;
    estaConectado = false;
    usuarioAtual.clear();
    permissaoAtual.clear();
    nivelAtual.clear();
}

void Sessao::aoConexaoPerdida(const QString& mensagem, quint64 semResposta, qint64 silencioMs)
{
    if (!trabalhador)
        return;
    trabalhador->atravessar();
    if (!estaConectado)
        return;
    // The link went when its last byte came, not when the silence since was
    // found too long: the changes before a loss are counted from then.
    perdaMs = relogioMs() - std::max<qint64>(0, silencioMs);
    if (const auto naFila = fila.constFind(semResposta);
        semResposta != 0 && naFila != fila.cend() && naFila->alteracao && naFila->sessao == numeroDaSessao)
        semRespostaNaQueda = {naFila->mudanca.isEmpty() ? naFila->descricao : naFila->mudanca, naFila->contexto};
    estaConectado = false;
    usuarioAtual.clear();
    permissaoAtual.clear();
    nivelAtual.clear();
    // Its list of what was confirmed stays for the notice (above); whatever
    // its requests still answer belongs to the session that ended.
    ++numeroDaSessao;
    emit conexaoPerdida(mensagem);
}

void Sessao::aoConexaoRefeita()
{
    if (!trabalhador)
        return;
    trabalhador->atravessar();
    if (estaConectado)
        emit conexaoRefeita(TransporteSsh::mensagemDeReligacao());
}

void Sessao::desconectar()
{
    if (!trabalhador)
        return;
    // A change the appliance is running as the user leaves may be made
    // without its answer ever coming: it is kept for the next login.
    // The worker's word on what runs comes first: the answers of the reads
    // queued before the change may not have been heard here yet. Else the
    // oldest request not answered here: a change whose answer is on its
    // way is as unknown once the session ends.
    if (estaConectado) {
        const auto alteracaoDestaSessao = [this](quint64 bilhete) {
            const auto naFila = fila.constFind(bilhete);
            return bilhete != 0 && naFila != fila.cend() && naFila->alteracao && naFila->sessao == numeroDaSessao
                ? naFila
                : fila.cend();
        };
        auto naFila = alteracaoDestaSessao(trabalhador->bilheteEmExecucao());
        if (naFila == fila.cend())
            naFila = alteracaoDestaSessao(emCurso().bilhete);
        if (naFila != fila.cend())
            semRespostaAoSair = {naFila->mudanca.isEmpty() ? naFila->descricao : naFila->mudanca, naFila->contexto};
    }
    abandonarConexao();
    ++numeroDaSessao;
    estaConectado = false;
    usuarioAtual.clear();
    permissaoAtual.clear();
    nivelAtual.clear();
    emit desconectou();
}

void Sessao::executar(const QString& comando, const QObject* contexto, Continuacao aoResponder,
                      int limiteDeSilencioMs, int limiteTotalMs)
{
    enviar(comando, QString(), false, contexto, std::move(aoResponder), limiteDeSilencioMs, limiteTotalMs, nullptr);
}

void Sessao::executarComEntrada(const QString& comando, const QString& entrada, const QObject* contexto,
                                Continuacao aoResponder, int limiteDeSilencioMs, int limiteTotalMs)
{
    enviar(comando, entrada, true, contexto, std::move(aoResponder), limiteDeSilencioMs, limiteTotalMs, nullptr);
}

void Sessao::executarAlteracao(const QString& comando, const QObject* contexto, Continuacao aoResponder,
                               const QString& textoDeSucesso, int limiteDeSilencioMs, int limiteTotalMs)
{
    enviar(comando, QString(), false, contexto, std::move(aoResponder), silencioDaAlteracao(limiteDeSilencioMs),
           limiteTotalMs, &textoDeSucesso);
}

void Sessao::executarAlteracaoComEntrada(const QString& comando, const QString& entrada, const QObject* contexto,
                                         Continuacao aoResponder, const QString& textoDeSucesso, int limiteDeSilencioMs,
                                         int limiteTotalMs)
{
    enviar(comando, entrada, true, contexto, std::move(aoResponder), silencioDaAlteracao(limiteDeSilencioMs),
           limiteTotalMs, &textoDeSucesso);
}

void Sessao::enviar(const QString& comando, const QString& entrada, bool comEntrada, const QObject* contexto,
                    Continuacao aoResponder, int limiteDeSilencioMs, int limiteTotalMs, const QString* textoDeAlteracao)
{
    if (observadorDePedidos)
        observadorDePedidos(comando, textoDeAlteracao != nullptr);
    if (!trabalhador) {
        if (aoResponder)
            aoResponder(Envelope::comErro(kEncerrada, QStringLiteral("sem_sessao")));
        return;
    }
    // A read's answer is handled under the mark of whoever asked it.
    if (!textoDeAlteracao && aoResponder && OrigemDosPedidos::atual())
        aoResponder = [origem = QPointer<const QObject>(OrigemDosPedidos::atual()),
                       continuar = std::move(aoResponder)](Envelope e) {
            const OrigemDosPedidos marca(origem.data());
            continuar(std::move(e));
        };
    // A line longer in characters than the transport carries in bytes never
    // goes out: it is refused here, with the transport's words and as
    // late as any answer, before a value of megabytes in it is described
    // for the queue, copied to the worker and quoted again there.
    if (!comando::podeCaber(comando.size())) {
        QTimer::singleShot(0, this,
                           [contexto = QPointer<const QObject>(contexto), responder = std::move(aoResponder),
                            erro = comando::motivoDaLinhaGrande(comando::kMaiorLinhaDeComando, true)] {
                               if (contexto && responder)
                                   responder(Envelope::comErro(erro, QStringLiteral("transporte")));
                           });
        return;
    }
    const quint64 bilhete = contador++;
    // Its answer is handled in its turn: its own, or that of the answer
    // that asked it.
    if (aoResponder)
        aoResponder = [vez = VezDoPedido::atual() ? VezDoPedido::atual() : bilhete,
                       continuar = std::move(aoResponder)](Envelope e) {
            const VezDoPedido marca(vez);
            continuar(std::move(e));
        };
    pendentes.insert(bilhete, Pendente{QPointer<const QObject>(contexto), std::move(aoResponder)});
    anotarNaFila(bilhete, comando, contexto, textoDeAlteracao);
    {
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        QString c = propria(comando), e = propria(entrada);
        QMetaObject::invokeMethod(trabalhador, "executar", Qt::QueuedConnection, Q_ARG(QString, c),
                                  Q_ARG(QString, e), Q_ARG(bool, comEntrada), Q_ARG(quint64, bilhete),
                                  Q_ARG(int, limiteDeSilencioMs), Q_ARG(int, limiteTotalMs));
        c = e = QString();
    }
}

void Sessao::aoRespostaPronta(quint64 bilhete, const Envelope& envelope)
{
    if (trabalhador)
        trabalhador->atravessar();
    // Before the screen hears of it (its handler may open a dialog, in which
    // the loss arrives): a change's answer is kept for a loss notice.
    if (fila.value(bilhete).alteracao)
        anotarAlteracao(bilhete, envelope);
    retirarDaFila(bilhete);
    auto it = pendentes.find(bilhete);
    if (it == pendentes.end())
        return;
    Pendente p = std::move(it.value());
    pendentes.erase(it);
    if (p.contexto && p.aoResponder)
        p.aoResponder(envelope);
}

void Sessao::executarEmFluxo(const QString& comando, const QObject* contexto, AoLinha aoLinha,
                             AoTerminar aoTerminar, Fluxo modo)
{
    if (!trabalhador) {
        if (aoTerminar)
            aoTerminar(false, kEncerrada);
        return;
    }
    if (acompanhando) {
        if (aoTerminar)
            aoTerminar(false, QStringLiteral("Já existe um acompanhamento ao vivo em andamento. "
                                             "Pare o outro antes de começar este."));
        return;
    }
    definirParada(0);
    const quint64 bilhete = contador++;
    fluxo = FluxoAtivo();
    fluxo.bilhete = bilhete;
    fluxo.contexto = contexto;
    fluxo.aoLinha = std::move(aoLinha);
    fluxo.aoTerminar = std::move(aoTerminar);
    fluxo.inteiro = modo == Fluxo::Inteiro;
    acompanhando = true;
    anotarNaFila(bilhete, comando, contexto);
    ultimaEntrega.invalidate();
    {
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        QString c = propria(comando);
        QMetaObject::invokeMethod(trabalhador, "acompanhar", Qt::QueuedConnection, Q_ARG(QString, c),
                                  Q_ARG(quint64, bilhete), Q_ARG(bool, fluxo.inteiro));
        c = QString();
    }
    // The stream lives no longer than its context: its destruction stops it
    // at once, even while the stream is silent. Without a context nobody
    // would ever see a line, so it stops right away.
    if (contexto) {
        vigiaDoContexto = connect(contexto, &QObject::destroyed, this, [this, bilhete] {
            if (fluxo.bilhete == bilhete) {
                pararEntrega();
                definirParada(1);
            }
        });
    } else {
        pararEntrega();
        definirParada(1);
    }
}

void Sessao::aoLinhasDisponiveis(quint64 bilhete)
{
    // After encerrar nothing from the worker is passed on any more.
    if (!trabalhador || bilhete != fluxo.bilhete)
        return;
    trabalhador->atravessar();
    if (fluxo.parado) {
        recolherLinhas(); // taken and dropped, so that the worker says so again
        return;
    }
    if (relogioDoFluxo->isActive())
        return; // the next batch is already due
    const qint64 desde = ultimaEntrega.isValid() ? ultimaEntrega.elapsed() : kIntervaloDoFluxoMs;
    if (desde >= kIntervaloDoFluxoMs)
        entregarLinhas();
    else
        relogioDoFluxo->start(int(kIntervaloDoFluxoMs - desde));
}

void Sessao::recolherLinhas()
{
    if (!trabalhador || !fluxo.bilhete)
        return;
    // A whole stream takes no more while as many lines as the worker may
    // hold are still to be shown: the worker's reading waits meanwhile.
    if (fluxo.inteiro && !fluxo.parado && fluxo.contexto
        && fluxo.aEntregar.size() - fluxo.proxima >= Trabalhador::kMaisLinhasEsperando)
        return;
    const QStringList novas = trabalhador->retirarLinhas(fluxo.bilhete, &fluxo.descartadas);
    if (fluxo.parado || !fluxo.contexto) {
        fluxo.aEntregar.clear();
        fluxo.proxima = 0;
        return;
    }
    if (novas.isEmpty())
        return;
    if (fluxo.proxima > 0) {
        fluxo.aEntregar.remove(0, fluxo.proxima);
        fluxo.proxima = 0;
    }
    fluxo.aEntregar.append(novas);
    const qsizetype sobra = fluxo.aEntregar.size() - Trabalhador::kMaisLinhasEsperando;
    if (sobra > 0 && !fluxo.inteiro) {
        fluxo.aEntregar.remove(0, sobra);
        fluxo.descartadas += sobra;
    }
}

void Sessao::entregarLinhas()
{
    if (!fluxo.bilhete)
        return;
    relogioDoFluxo->stop();
    recolherLinhas();
    ultimaEntrega.start();
    // The line callback may stop the stream, start a nested event loop or
    // end the context: the slot is checked again after every line.
    const quint64 bilhete = fluxo.bilhete;
    QElapsedTimer fatia;
    fatia.start();
    qsizetype letras = 0;
    while (fluxo.bilhete == bilhete && !fluxo.parado && fluxo.proxima < fluxo.aEntregar.size()) {
        if (!fluxo.contexto) {
            pararEntrega();
            definirParada(1);
            break;
        }
        if (fatia.elapsed() >= kFatiaDoFluxoMs || letras >= kLetrasPorFatia)
            break;
        const QString linha = fluxo.aEntregar.at(fluxo.proxima++);
        letras += linha.size();
        if (fluxo.aoLinha)
            fluxo.aoLinha(linha);
    }
    if (fluxo.bilhete != bilhete)
        return;
    if (fluxo.proxima >= fluxo.aEntregar.size()) {
        fluxo.aEntregar.clear();
        fluxo.proxima = 0;
        // A whole stream's worker may be waiting with lines it was not asked
        // for while the screen caught up (it says nothing more until then).
        if (fluxo.inteiro && !fluxo.parado)
            recolherLinhas();
    }
    if (!fluxo.aEntregar.isEmpty()) {
        if (!relogioDoFluxo->isActive())
            relogioDoFluxo->start(kIntervaloDoFluxoMs);
        return;
    }
    if (fluxo.terminou)
        concluirFluxo();
}

void Sessao::pararEntrega()
{
    if (!fluxo.parado)
        lembrarDesistencia(fluxo.bilhete, fluxo.contexto, true);
    fluxo.parado = true;
    fluxo.aEntregar.clear();
    fluxo.proxima = 0;
    if (relogioDoFluxo)
        relogioDoFluxo->stop();
    // The end still comes; when it came already, it is answered now.
    if (fluxo.terminou)
        QMetaObject::invokeMethod(this, [this, b = fluxo.bilhete] {
            if (fluxo.bilhete == b && fluxo.terminou)
                concluirFluxo();
        }, Qt::QueuedConnection);
}

void Sessao::aoFluxoTerminou(quint64 bilhete, bool ok, const QString& erro)
{
    if (!trabalhador || bilhete != fluxo.bilhete)
        return;
    trabalhador->atravessar();
    retirarDaFila(bilhete);
    fluxo.terminou = true;
    fluxo.ok = ok;
    fluxo.erro = erro;
    // Every line the worker still holds is taken now: the next stream
    // starts from an empty queue.
    recolherLinhas();
    if (fluxo.parado || fluxo.aEntregar.isEmpty())
        concluirFluxo();
    else if (!relogioDoFluxo->isActive())
        entregarLinhas();
}

void Sessao::concluirFluxo()
{
    if (!fluxo.bilhete)
        return;
    const QPointer<const QObject> contexto = fluxo.contexto;
    const AoTerminar aoTerminar = std::move(fluxo.aoTerminar);
    const bool ok = fluxo.ok;
    const QString erro = fluxo.erro;
    const qint64 descartadas = fluxo.descartadas;
    disconnect(vigiaDoContexto);
    relogioDoFluxo->stop();
    fluxo = FluxoAtivo();
    fluxo.descartadas = descartadas;
    acompanhando = false;
    definirParada(0);
    if (contexto && aoTerminar)
        aoTerminar(ok, erro);
}

void Sessao::pararFluxo()
{
    if (!trabalhador)
        return;
    if (acompanhando)
        pararEntrega();
    definirParada(1);
}

void Sessao::encerrar()
{
    if (!fio)
        return;
    definirParada(1);
    // Unblock a command or stream in progress first, so that the worker gets
    // back to its event loop and the thread can end.
    trabalhador->interromper();
    {
        std::lock_guard<std::mutex> trava(trabalhador->passagem);
        QMetaObject::invokeMethod(trabalhador, "desconectar", Qt::QueuedConnection);
    }
    const QPointer<Trabalhador> restante = trabalhador;
    fio->quit();
    if (fio->wait(3000)) {
        { std::lock_guard<std::mutex> trava(fimDoFio); }
        delete fio;
        // Normally gone already through finished -> deleteLater; after the
        // application's event loop has ended that delete may never run.
        delete restante.data();
    } else {
        // The thread is left to the process's end: deleting or terminating a
        // running QThread would abort or corrupt the process.
        deixarParaOFim(fio, restante.data());
    }
    fio = nullptr;
    trabalhador = nullptr;
    estaConectado = false;
    pendentes.clear();
}

} // namespace zuna
