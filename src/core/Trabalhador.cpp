#include "core/Trabalhador.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace zuna {

namespace {

const QString kSondagem = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
const QString kLogin = QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null");
// Asked only when the login tool did not answer the probe as runnable: is it
// missing (an appliance from before it), or there but closed to this account?
const QString kSondagemDeExistencia =
    QStringLiteral("test -e /opt/zuna/bin/Autenticacao && echo __EXISTE__ || echo __AUSENTE__");
constexpr int kVigiaMs = 1000;

QString semComandos()
{
    return QStringLiteral("Esta conta entra no equipamento, mas não pode executar comandos nele — "
                          "o Zuna não consegue ser gerenciado por ela.");
}

// Whether deSaidaCrua found a JSON object in the text (rather than reporting
// an empty or unreadable output).
bool temResposta(const Envelope& e)
{
    if (e.ok)
        return true;
    if (e.codigo == QLatin1String("vazio") && e.erro == QStringLiteral("O equipamento não respondeu nada."))
        return false;
    if (e.codigo == QLatin1String("parse") && e.erro.startsWith(QStringLiteral("Resposta inválida do equipamento: ")))
        return false;
    return true;
}

} // namespace

Trabalhador::Trabalhador(QObject* pai)
    : QObject(pai)
{
}

Envelope Trabalhador::envelopeDe(const Resultado& resultado)
{
    Envelope e;
    if (resultado.executou) {
        e = Envelope::deSaidaCrua(resultado.saidaPadrao);
        if (!temResposta(e))
            e = Envelope::deSaidaCrua(resultado.saida);
    } else if (!Envelope::respostaInteira(resultado.saidaPadrao.toUtf8(), &e)) {
        e = Envelope::comErro(resultado.erro, QStringLiteral("transporte"));
    }
    e.comandoIniciado = resultado.iniciou;
    return e;
}

Envelope Trabalhador::envelopeDe(const ResultadoBruto& resultado)
{
    Envelope e;
    if (resultado.executou) {
        e = Envelope::deSaidaEmBytes(resultado.saidaPadrao);
        // Without standard error the combined output is standard output itself.
        if (!temResposta(e) && !resultado.saidaErro.isEmpty())
            e = Envelope::deSaidaEmBytes(resultado.saida());
    } else if (!Envelope::respostaInteira(resultado.saidaPadrao, &e)) {
        e = Envelope::comErro(resultado.erro, QStringLiteral("transporte"));
    }
    e.comandoIniciado = resultado.iniciou;
    return e;
}

QString Trabalhador::nivelDaResposta(const QJsonObject& dados)
{
    const auto v = dados.constFind(QLatin1String("nivel"));
    if (v == dados.constEnd())
        return QStringLiteral("total");
    return v->isString() ? v->toString() : QString();
}

void Trabalhador::avisarConexao(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                                const QString& nivel)
{
    if (ok) {
        if (!vigia) {
            vigia = new QTimer(this);
            vigia->setInterval(kVigiaMs);
            connect(vigia, &QTimer::timeout, this, &Trabalhador::vigiar);
        }
        vigia->start();
    }
    std::lock_guard<std::mutex> trava(passagem);
    emit conexaoPronta(ok, mensagem, usuario, permissao, nivel);
}

void Trabalhador::avisarPerda(quint64 semResposta)
{
    if (perdaAvisada || !transporte.conexaoPerdida())
        return;
    perdaAvisada = true;
    if (vigia)
        vigia->stop();
    std::lock_guard<std::mutex> trava(passagem);
    emit conexaoPerdida(TransporteSsh::mensagemDePerda(), semResposta, transporte.msDesdeOUltimoByte());
}

void Trabalhador::avisarReligacao()
{
    if (!transporte.tomarReligacao())
        return;
    std::lock_guard<std::mutex> trava(passagem);
    emit conexaoRefeita();
}

bool Trabalhador::event(QEvent* evento)
{
    // Qt reads a queued call's arguments before the slot runs; crossing the
    // hand-over lock here (the poster held it while posting) lets race
    // checkers see that hand-over too.
    // (Even the event's type is written by the poster: crossed first.)
    atravessar();
    return QObject::event(evento);
}

void Trabalhador::pararVigia()
{
    if (vigia)
        vigia->stop();
}

void Trabalhador::vigiar()
{
    if (!transporte.vigiarOcioso())
        avisarPerda();
}

void Trabalhador::conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha)
{
    atravessar();
    if (vigia)
        vigia->stop();
    perdaAvisada = false;
    transporte.marcarPedido(0); // the login's own commands are nobody's request
    auto recusar = [this](const QString& mensagem) {
        // Nothing stays open for an account that cannot be used.
        transporte.desconectar();
        avisarConexao(false, mensagem, QString(), QString(), QString());
    };

    // One deadline for the whole login: connection, key exchange, password
    // and the login tool.
    const int prazoMs = TransporteSsh::ajustes().prazoDeConexaoMs;
    const QDeadlineTimer prazo(prazoMs);
    const QString foraDoPrazo =
        QStringLiteral("O equipamento não completou a conexão em %1 s. Confira o endereço e a porta e tente de novo.")
            .arg(QString::number((prazoMs + 999) / 1000));
    auto restante = [&prazo] { return int(std::max<qint64>(prazo.remainingTime(), 1)); };
    auto silencio = [&restante] { return std::min(kSilencioPadraoMs, restante()); };
    // A step that did not complete for a reason of the connection itself.
    auto falhaDeTransporte = [&](const Resultado& r) {
        if (prazo.hasExpired())
            return foraDoPrazo;
        return r.expirou || transporte.conexaoPerdida() || !transporte.conectado() ? r.erro : QString();
    };

    QString mensagem;
    if (!transporte.conectarAte(equipamento, porta, usuario, senha, &mensagem, prazo)) {
        const ChaveDoEquipamento chave = transporte.chaveApresentada();
        if (chave.valida() && chave.situacao != ChaveDoEquipamento::Situacao::Confiavel) {
            std::lock_guard<std::mutex> trava(passagem);
            emit chaveNaoConfirmada(chave);
        }
        avisarConexao(false, mensagem, QString(), QString(), QString());
        return;
    }

    const Resultado sondagem = transporte.executar(kSondagem, silencio(), restante());
    const bool tem = sondagem.saida.contains(QLatin1String("__TEM__"));
    const bool naoTem = sondagem.saida.contains(QLatin1String("__NAO_TEM__"));
    if (!sondagem.executou || (!tem && !naoTem)) {
        const QString motivo = sondagem.executou ? QString() : falhaDeTransporte(sondagem);
        // What the appliance printed instead (a maintenance notice, the
        // account's shell refusing) says why: the user reads it too.
        const QString fala = sondagem.executou ? TransporteSsh::falaDoEquipamento(sondagem.saida) : QString();
        recusar(!motivo.isEmpty()    ? motivo
                    : fala.isEmpty() ? semComandos()
                                     : QStringLiteral("%1 O equipamento disse: “%2”").arg(semComandos(), fala));
        return;
    }
    if (!tem) {
        // Full access only when the login tool is really absent. A tool that
        // is there but not runnable by this account must not open the door.
        const Resultado existe = transporte.executar(kSondagemDeExistencia, silencio(), restante());
        const bool ha = existe.saida.contains(QLatin1String("__EXISTE__"));
        const bool falta = existe.saida.contains(QLatin1String("__AUSENTE__"));
        if (!existe.executou || !falta || ha) {
            const QString motivo = existe.executou ? QString() : falhaDeTransporte(existe);
            recusar(!motivo.isEmpty() ? motivo
                    : ha ? QStringLiteral("O programa de login do Zuna está no equipamento, mas esta conta não "
                                          "pode executá-lo. Peça ao administrador do equipamento para liberar o "
                                          "acesso desta conta.")
                         : semComandos());
            return;
        }
        avisarConexao(true,
                      QStringLiteral("Conectado. (Equipamento anterior ao controle de permissão por "
                                     "programa — acesso total.)"),
                      usuario, QStringLiteral("ADMINISTRADOR"), QStringLiteral("total"));
        return;
    }

    QJsonObject pedido;
    pedido.insert(QStringLiteral("cliente"), QStringLiteral("box"));
    pedido.insert(QStringLiteral("senha"), senha);
    pedido.insert(QStringLiteral("usuario"), usuario);
    const QString documento = QString::fromUtf8(QJsonDocument(pedido).toJson(QJsonDocument::Compact));
    const Resultado login = transporte.executarComEntrada(kLogin, documento, silencio(), restante());
    if (!login.executou) {
        const QString motivo = falhaDeTransporte(login);
        recusar(motivo.isEmpty() ? login.erro : motivo);
        return;
    }
    const Envelope e = envelopeDe(login);
    if (!e.ok) {
        recusar(e.erro);
        return;
    }
    avisarConexao(true, QStringLiteral("Conectado."), e.texto(QStringLiteral("usuario"), usuario),
                  e.texto(QStringLiteral("permissao"), QStringLiteral("ADMINISTRADOR")), nivelDaResposta(e.dados));
}

void Trabalhador::confiarEConectar(const ChaveDoEquipamento& chave, const QString& usuario, const QString& senha)
{
    atravessar();
    QString mensagem;
    if (!chaves::gravar(chave, &mensagem)) {
        transporte.desconectar();
        avisarConexao(false, mensagem, QString(), QString(), QString());
        return;
    }
    conectar(chave.equipamento, chave.porta, usuario, senha);
}

void Trabalhador::desistirDe(const QList<quint64>& bilhetes)
{
    std::lock_guard<std::mutex> trava(travaDasDesistencias);
    for (quint64 b : bilhetes) {
        if (!desistencias.contains(b))
            desistencias.append(b);
    }
}

bool Trabalhador::desistido(quint64 bilhete)
{
    std::lock_guard<std::mutex> trava(travaDasDesistencias);
    return desistencias.contains(bilhete);
}

bool Trabalhador::retirarDesistencia(quint64 bilhete)
{
    std::lock_guard<std::mutex> trava(travaDasDesistencias);
    return desistencias.removeOne(bilhete);
}

void Trabalhador::executar(const QString& comando, const QString& entrada, bool comEntrada, quint64 bilhete,
                           int limiteDeSilencioMs, int limiteTotalMs)
{
    atravessar();
    transporte.marcarPedido(bilhete);
    emExecucao.store(bilhete);
    const ResultadoBruto r = transporte.executarBruto(comando, comEntrada ? &entrada : nullptr, limiteDeSilencioMs,
                                                      limiteTotalMs, [this, bilhete] { return desistido(bilhete); });
    emExecucao.store(0);
    Envelope e = envelopeDe(r);
    if (retirarDesistencia(bilhete) && !r.executou && r.erro == TransporteSsh::mensagemDeDesistencia()) {
        e = Envelope::comErro(r.erro, QStringLiteral("desistida"));
        e.comandoIniciado = r.iniciou;
    }
    // An answer that had arrived whole before the connection went is the
    // appliance's word on what it did: it goes out first, marked, and the
    // loss right after it. Without such an answer the loss is known first.
    Envelope inteira;
    const bool perdeuAgora = !perdaAvisada && transporte.conexaoPerdida();
    if (perdeuAgora && (r.executou || Envelope::respostaInteira(r.saidaPadrao, &inteira))) {
        e.conexaoPerdidaLogoApos = true;
        {
            std::lock_guard<std::mutex> trava(passagem);
            emit respostaPronta(bilhete, e);
        }
        avisarPerda();
        return;
    }
    avisarPerda(r.iniciou ? bilhete : 0);
    {
        std::lock_guard<std::mutex> trava(passagem);
        emit respostaPronta(bilhete, e);
    }
    avisarReligacao();
}

void Trabalhador::guardarLinha(quint64 bilhete, const QString& linha)
{
    const auto cheia = [this] {
        return qsizetype(fila.linhas.size()) > kMaisLinhasEsperando || fila.bytes > kMaisBytesEsperando;
    };
    std::unique_lock<std::mutex> trava(travaDaFila);
    if (fila.bilhete != bilhete) {
        fila = FilaDoFluxo();
        fila.bilhete = bilhete;
    }
    fila.linhas.push_back(linha);
    fila.bytes += linha.size() * qsizetype(sizeof(QChar));
    while (!fila.inteiro && fila.linhas.size() > 1 && cheia()) {
        fila.bytes -= fila.linhas.front().size() * qsizetype(sizeof(QChar));
        fila.linhas.pop_front();
        ++fila.descartadas;
    }
    // A whole stream keeps every line: with the queue full, the reading
    // waits for the GUI thread to take them (the appliance's output waits in
    // the connection meanwhile), or for the stream to be stopped.
    for (;;) {
        if (!fila.avisada) {
            fila.avisada = true;
            trava.unlock();
            {
                std::lock_guard<std::mutex> passe(passagem);
                emit linhasDisponiveis(bilhete);
            }
            trava.lock();
        }
        if (!fila.inteiro || fila.bilhete != bilhete || !cheia() || parar.load(std::memory_order_relaxed) != 0)
            return;
        filaAndou.wait_for(trava, std::chrono::milliseconds(50));
    }
}

QStringList Trabalhador::retirarLinhas(quint64 bilhete, qint64* descartadas)
{
    std::deque<QString> tiradas;
    {
        std::lock_guard<std::mutex> trava(travaDaFila);
        if (fila.bilhete != bilhete)
            return {};
        tiradas.swap(fila.linhas);
        fila.bytes = 0;
        if (descartadas)
            *descartadas += fila.descartadas;
        fila.descartadas = 0;
        fila.avisada = false;
    }
    filaAndou.notify_all();
    QStringList linhas;
    linhas.reserve(qsizetype(tiradas.size()));
    for (QString& l : tiradas)
        linhas.append(std::move(l));
    return linhas;
}

void Trabalhador::acompanhar(const QString& comando, quint64 bilhete, bool inteiro)
{
    atravessar();
    {
        std::lock_guard<std::mutex> trava(travaDaFila);
        fila = FilaDoFluxo();
        fila.bilhete = bilhete;
        fila.inteiro = inteiro;
    }
    transporte.marcarPedido(bilhete);
    const Resultado r = transporte.executarEmFluxo(
        comando,
        [this, bilhete](const QString& linha) {
            guardarLinha(bilhete, linha);
            avisarReligacao();
        },
        [this] { return parar.load(std::memory_order_relaxed) != 0; });
    avisarPerda();
    {
        std::lock_guard<std::mutex> trava(passagem);
        emit fluxoTerminou(bilhete, r.executou, r.erro);
    }
    avisarReligacao();
}

void Trabalhador::pedirParada()
{
    parar.store(1, std::memory_order_relaxed);
}

void Trabalhador::liberarParada()
{
    parar.store(0, std::memory_order_relaxed);
}

void Trabalhador::desconectar()
{
    atravessar();
    if (vigia)
        vigia->stop();
    transporte.desconectar();
}

void Trabalhador::retomar(quint64 abandono)
{
    atravessar();
    if (vigia)
        vigia->stop();
    transporte.retomar(abandono);
}

} // namespace zuna
