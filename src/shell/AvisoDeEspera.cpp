#include "shell/AvisoDeEspera.h"

#include "core/Formatos.h"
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

} // namespace

QString AvisoDeEspera::oQueRoda(const Sessao::EmCurso& curso)
{
    if (curso.restoBilhete) {
        QString oQue = curso.restoDeFluxo ? QStringLiteral("os dados do acompanhamento parado")
                                          : QStringLiteral("o resto da leitura deixada");
        if (const Tela* de = telaDoContexto(curso.restoContexto))
            oQue = QStringLiteral("%1 na tela %2").arg(oQue, de->tituloDaTela());
        if (curso.restoBytes > 0)
            oQue = QStringLiteral("%1, faltam até %2").arg(oQue, dominio::formatarBytes(curso.restoBytes));
        return oQue;
    }
    if (curso.porPalavras)
        return curso.descricao;
    const Tela* tela = telaDoContexto(curso.contexto);
    if (!tela)
        return {};
    const QString trabalho = tela->trabalhoEmPalavras();
    return trabalho.isEmpty() ? QStringLiteral("um pedido da tela %1").arg(tela->tituloDaTela()) : trabalho;
}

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

    // What runs may itself wait for the rest of a request given up: its
    // screen is told so too.
    const Sessao::EmCurso curso = sessao->emCurso();
    if (curso.restoBilhete && agora - curso.desdeMs >= limiarAtualMs) {
        Tela* tela = telaDoContexto(curso.contexto);
        if (tela && !esperando.contains(tela))
            esperando.append(tela);
    }
    QString aviso;
    if (!esperando.isEmpty())
        aviso = texto(oQueRoda(curso), agora - curso.desdeMs);
    for (const QPointer<Tela>& t : std::as_const(avisadas))
        if (t && !esperando.contains(t.data()))
            t->definirAvisoDeEspera(QString());
    avisadas.clear();
    for (Tela* t : std::as_const(esperando)) {
        t->definirAvisoDeEspera(aviso);
        avisadas.append(t);
    }

    if (!esperando.isEmpty() || curso.bilhete)
        proxima = proxima < 0 ? kAtualizacaoMs : std::min<qint64>(proxima, kAtualizacaoMs);
    if (proxima >= 0)
        agendar(int(std::max<qint64>(proxima, 1)));
}

} // namespace zuna
