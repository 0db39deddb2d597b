#include "shell/AvisoDeEspera.h"

#include "core/Sessao.h"
#include "shell/Tela.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace zuna {

namespace {

constexpr int kLimiarPadraoMs = 5000;
// How often a notice on view updates its "há N".
constexpr int kAtualizacaoMs = 1000;
int limiarAtualMs = kLimiarPadraoMs;

Tela* telaDoContexto(const QObject* contexto)
{
    for (const QObject* o = contexto; o; o = o->parent())
        if (auto* tela = qobject_cast<const Tela*>(o))
            return const_cast<Tela*>(tela);
    return nullptr;
}

// What runs, in the user's words: the caller's, else the job of the screen
// that asked it, else that screen's name; never the tool and its verb.
QString palavrasDoQueRoda(const Sessao::EmCurso& curso)
{
    if (curso.porPalavras)
        return curso.descricao;
    const Tela* tela = telaDoContexto(curso.contexto);
    if (!tela)
        return {};
    const QString trabalho = tela->trabalhoEmPalavras();
    return trabalho.isEmpty() ? QStringLiteral("um pedido da tela %1").arg(tela->tituloDaTela()) : trabalho;
}

} // namespace

void AvisoDeEspera::instalar()
{
    // Owned by the application, so it goes before the session's end at exit.
    static QPointer<AvisoDeEspera> unico;
    if (unico || !QCoreApplication::instance())
        return;
    unico = new AvisoDeEspera;
    unico->setParent(QCoreApplication::instance());
}

void AvisoDeEspera::definirLimiarMs(int ms)
{
    limiarAtualMs = ms > 0 ? ms : kLimiarPadraoMs;
}

int AvisoDeEspera::limiarMs()
{
    return limiarAtualMs;
}

QString AvisoDeEspera::texto(const QString& oQue, qint64 haMs)
{
    const qint64 segundos = std::max<qint64>(haMs, 0) / 1000;
    const QString ha = segundos < 60 ? QStringLiteral("%1 s").arg(segundos)
                                     : QStringLiteral("%1 min").arg(segundos / 60);
    return QStringLiteral("Esperando o equipamento terminar: %1 (há %2)")
        .arg(oQue.isEmpty() ? QStringLiteral("outro pedido") : oQue, ha);
}

AvisoDeEspera::AvisoDeEspera()
{
    relogio.setSingleShot(true);
    connect(&relogio, &QTimer::timeout, this, &AvisoDeEspera::avaliar);
    // Queued: the session is in the middle of taking a request in or out.
    connect(Sessao::instancia(), &Sessao::filaMudou, this, [this] { agendar(0); }, Qt::QueuedConnection);
}

void AvisoDeEspera::agendar(int ms)
{
    if (!relogio.isActive() || relogio.remainingTime() > ms)
        relogio.start(ms);
}

void AvisoDeEspera::avaliar()
{
    Sessao* sessao = Sessao::instancia();
    const QList<Sessao::EmEspera> esperas = sessao->emEspera();
    const qint64 agora = Sessao::relogioMs();
    QList<Tela*> esperando;
    qint64 proxima = -1;
    for (const Sessao::EmEspera& e : esperas) {
        if (!e.contexto)
            continue;
        const qint64 esperou = agora - e.desdeMs;
        if (esperou < limiarAtualMs) {
            const qint64 falta = limiarAtualMs - esperou;
            proxima = proxima < 0 ? falta : std::min(proxima, falta);
            continue;
        }
        Tela* tela = telaDoContexto(e.contexto);
        if (tela && !esperando.contains(tela))
            esperando.append(tela);
    }

    QString aviso;
    if (!esperando.isEmpty()) {
        const Sessao::EmCurso curso = sessao->emCurso();
        aviso = texto(palavrasDoQueRoda(curso), agora - curso.desdeMs);
    }
    for (const QPointer<Tela>& t : std::as_const(avisadas))
        if (t && !esperando.contains(t.data()))
            t->definirAvisoDeEspera(QString());
    avisadas.clear();
    for (Tela* t : std::as_const(esperando)) {
        t->definirAvisoDeEspera(aviso);
        avisadas.append(t);
    }

    if (!esperando.isEmpty())
        proxima = proxima < 0 ? kAtualizacaoMs : std::min<qint64>(proxima, kAtualizacaoMs);
    if (proxima >= 0)
        agendar(int(std::max<qint64>(proxima, 1)));
}

} // namespace zuna
