#include "apoio/SessaoDeTeste.h"

#include "core/ChavesConhecidas.h"
#include "core/MudancaPedida.h"
#include "core/Sessao.h"
#include "core/TransporteSsh.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <tuple>

namespace zuna::teste {

namespace {

// Per step (the login, then the login again with the trusted key): the
// session ends a login that does not complete within its own connection
// deadline and says so, so the wait only has to outlast that deadline. A
// shorter bound of the test's own failed logins on a loaded machine that the
// client would have completed.
int esperaPorEtapaMs()
{
    return TransporteSsh::ajustes().prazoDeConexaoMs + 30000;
}
constexpr int kConfiancasNoMaximo = 3;

} // namespace

ChavesDeTeste::ChavesDeTeste()
{
    chaves::definirArquivo(arquivo());
}

ChavesDeTeste::~ChavesDeTeste()
{
    chaves::definirArquivo(QString());
}

QString ChavesDeTeste::arquivo() const
{
    return pasta.filePath(QStringLiteral("known_hosts"));
}

// A change sent by a verb that changes the appliance must also say what it
// changes (a Sessao::Mudanca around it, as every change function of the
// domain modules has): a loss right behind it could not name what the
// appliance confirmed in the words of what changed.
void vigiarAlteracoes(EquipamentoSimulado& eq)
{
    vigiarAlteracoes(eq, {});
}

void vigiarAlteracoes(EquipamentoSimulado& eq, std::function<void(const QString& comando)> aoEnviar)
{
    Sessao::instancia()->observarPedidos(
        [alvo = QPointer<EquipamentoSimulado>(&eq), aoEnviar](const QString& comando, bool alteracao) {
            if (alteracao && aoEnviar)
                aoEnviar(comando);
            if (!alvo || !alvo->equipamento().alteraOQueGuarda(comando))
                return;
            QByteArray texto;
            if (!alteracao)
                texto = "alteração enviada sem a marca de alteração (Sessao::executarAlteracao, "
                        "dominio::pedirAlteracao): ";
            else if (zuna::mudancaPedidaAgora().isEmpty())
                texto = "alteração enviada sem dizer o que muda (Sessao::Mudanca na função que a pede): ";
            else
                return;
            texto += comando.toUtf8();
            qWarning("%s", texto.constData());
            QTest::qFail(texto.constData(), __FILE__, __LINE__);
        });
}

bool entrarNaSessao(EquipamentoSimulado& eq, const QString& usuario)
{
    vigiarAlteracoes(eq);
    return entrarNaSessao(eq.endereco(), eq.porta(), usuario, eq.senhaDe(usuario));
}

bool iniciarComAdministrador(EquipamentoSimulado& eq, const ChavesDeTeste& chaves)
{
    if (!chaves.valida()) {
        qWarning("iniciarComAdministrador: sem pasta temporária para as chaves conhecidas");
        return false;
    }
    eq.acrescentarConta(QStringLiteral("admin"));
    eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
    if (!eq.iniciar()) {
        qWarning("iniciarComAdministrador: o equipamento simulado não subiu: %s", qPrintable(eq.erro()));
        return false;
    }
    return entrarNaSessao(eq, QStringLiteral("admin"));
}

bool entrarNaSessao(const QString& endereco, int porta, const QString& usuario, const QString& senha)
{
    Sessao* s = Sessao::instancia();
    if (s->conectado())
        s->desconectar();

    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);

    bool ok = false;
    bool terminou = false;
    int confiancas = 0;
    bool retornoDaConfianca = false; // a login with the trusted key follows the current refusal
    QStringList recusas;

    QObject guarda; // ends both connections on return
    QObject::connect(s, &Sessao::chaveNaoConfirmada, &guarda, [&](const ChaveDoEquipamento& chave) {
        if (++confiancas > kConfiancasNoMaximo)
            return;
        retornoDaConfianca = true;
        s->confiarNaChave(chave, usuario, senha);
        limite.start(esperaPorEtapaMs());
    });
    QObject::connect(s, &Sessao::conexaoConcluida, &guarda, [&](bool sucesso, const QString& mensagem) {
        if (sucesso) {
            ok = true;
            terminou = true;
            laco.quit();
            return;
        }
        recusas << mensagem;
        // An unknown key gives a first refusal before the login with the trusted key.
        if (retornoDaConfianca) {
            retornoDaConfianca = false;
            return;
        }
        terminou = true;
        laco.quit();
    });

    s->conectar(endereco, porta, usuario, senha);
    limite.start(esperaPorEtapaMs());
    if (!terminou)
        laco.exec();

    if (!ok) {
        qWarning("login de %s não concluído: %s", qPrintable(usuario),
                 recusas.isEmpty() ? "sem resposta" : qPrintable(recusas.join(QLatin1String(" | "))));
        return false;
    }
    return s->conectado() && s->usuario() == usuario;
}

bool esperarSemPedidos(int ms)
{
    const Sessao* sessao = Sessao::instancia();
    QThreadPool* pool = QThreadPool::globalInstance();
    const auto quieto = [sessao, pool] { return sessao->pedidosPendentes() == 0 && pool->activeThreadCount() == 0; };
    // What moves while the session works through its queue: the request that
    // runs, how many wait, the replies being read. The limit is for one
    // stretch without any of it moving (a request that never ends), not for
    // the whole queue: a screen whose reads take long on a busy machine is
    // slow, not stuck.
    const auto marca = [sessao, pool] {
        return std::tuple(sessao->emCurso().bilhete, sessao->pedidosPendentes(), pool->activeThreadCount());
    };
    // A screen whose timer keeps sending reads that never leave the queue
    // empty moves all the time: five times the limit in all ends that wait.
    auto ultima = marca();
    QElapsedTimer semMudar;
    QElapsedTimer emTudo;
    semMudar.start();
    emTudo.start();
    const auto esperar = [&] {
        while (!QTest::qWaitFor(quieto, 50)) {
            const auto agora = marca();
            if (agora != ultima) {
                ultima = agora;
                semMudar.restart();
            } else if (semMudar.hasExpired(ms)) {
                return false;
            }
            if (emTudo.hasExpired(5 * qint64(ms)))
                return false;
        }
        return true;
    };
    // An answer handled goes on in queued calls (a zero timer, a queued
    // slot), each posting the next one, before it sends what follows from
    // it (a question, a change): each call of sendPostedEvents delivers only
    // what was posted before it. Quiet is a run of turns of the loop in
    // which nothing was asked: as many turns as such a chain has links, not
    // a time, so a slow machine waits the same turns longer.
    constexpr int kVoltasQuietas = 10;
    int quietas = 0;
    do {
        // A long reply is read on a pool thread and its record posted back:
        // that too counts as an answer not yet handled. The wait keeps the
        // event loop running (a blocking wait would be a stall of the GUI
        // thread, and the benchmark measures those).
        if (!esperar())
            return false;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quietas = quieto() ? quietas + 1 : 0;
    } while (quietas < kVoltasQuietas);
    return true;
}

} // namespace zuna::teste
