#include "shell/Servico.h"

#include "core/Comando.h"
#include "core/Envelope.h"
#include "core/Sessao.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <utility>

namespace zuna::dominio::servico {

namespace {

QString jsonCompacto(const QJsonObject& objeto)
{
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

// A JSON number truncated toward zero; anything else (text included) is 0.
qint64 segundosDe(const QJsonValue& valor)
{
    if (!valor.isDouble())
        return 0;
    const double numero = std::trunc(valor.toDouble());
    if (!std::isfinite(numero))
        return 0;
    // Outside the 64-bit range the cast would be undefined; clamp instead.
    if (numero >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (numero <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(numero);
}

void despachar(const QObject* contexto, const QString& programa, const QString& verbo, const QString& argumento,
               AoAlterar aoResponder, const QString& textoDeSucesso)
{
    const QString linha = comando::montar(programa, verbo, argumento);
    Sessao::instancia()->executar(linha, contexto,
        [aoResponder = std::move(aoResponder), textoDeSucesso](Envelope resposta) {
            if (!aoResponder)
                return;
            if (resposta.ok)
                aoResponder(true, resposta.texto(QStringLiteral("mensagem"), textoDeSucesso), QString());
            else
                aoResponder(false, QString(), resposta.erro);
        });
}

void mudarEstado(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto,
                 const QString& verbo, const QString& acao, const QString& textoDeSucesso)
{
    if (dialeto == Servico) {
        despachar(contexto, programa, QStringLiteral("servico"),
                  jsonCompacto(QJsonObject{{QStringLiteral("acao"), acao}}), std::move(aoResponder), textoDeSucesso);
    } else {
        despachar(contexto, programa, verbo, QString(), std::move(aoResponder), textoDeSucesso);
    }
}

} // namespace

Estado Estado::doJson(const QJsonObject& o)
{
    Estado e;
    if (!o.contains(QLatin1String("running")))
        return e;
    e.rodando = o.value(QLatin1String("running")).toBool(false);
    const QLatin1String chaveDoBoot = o.contains(QLatin1String("boot_enabled")) ? QLatin1String("boot_enabled")
                                                                                 : QLatin1String("boot");
    e.sobeNoBoot = o.value(chaveDoBoot).toBool(false);
    e.instalado = o.value(QLatin1String("pkg_installed")).toBool(true);
    const QJsonValue versao = o.value(QLatin1String("version"));
    e.versao = versao.isString() ? versao.toString() : QString();
    const QLatin1String chaveDoTempo = o.contains(QLatin1String("uptime_seconds")) ? QLatin1String("uptime_seconds")
                                                                                   : QLatin1String("uptime");
    e.segundosNoAr = segundosDe(o.value(chaveDoTempo));
    e.dados = o;
    e.valido = true;
    return e;
}

QString Estado::tempoNoAr() const
{
    const qint64 s = segundosNoAr;
    if (s <= 0)
        return QString();
    if (s >= 86400)
        return QStringLiteral("%1 dia(s) e %2 h").arg(s / 86400).arg((s % 86400) / 3600);
    if (s % 86400 < 3600)
        return QStringLiteral("%1 min").arg((s % 3600) / 60);
    return QStringLiteral("%1 h e %2 min").arg((s % 86400) / 3600).arg((s % 3600) / 60);
}

void pedirEstado(const QObject* contexto, const QString& programa, AoLerEstado aoResponder)
{
    Sessao::instancia()->executar(comando::montar(programa, QStringLiteral("status")), contexto,
        [aoResponder = std::move(aoResponder)](Envelope resposta) {
            if (!aoResponder)
                return;
            if (!resposta.ok) {
                aoResponder(false, Estado(), resposta.erro);
                return;
            }
            const Estado estado = Estado::doJson(resposta.dados);
            if (estado.valido)
                aoResponder(true, estado, QString());
            else
                aoResponder(false, estado, QStringLiteral("Não consegui ler o estado do serviço."));
        });
}

void iniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("iniciar"),
                QStringLiteral("start"), QStringLiteral("Serviço iniciado."));
}

void parar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("parar"),
                QStringLiteral("stop"), QStringLiteral("Serviço parado."));
}

void reiniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("reiniciar"),
                QStringLiteral("restart"), QStringLiteral("Serviço reiniciado."));
}

void definirBoot(const QObject* contexto, const QString& programa, bool sobe, AoAlterar aoResponder)
{
    despachar(contexto, programa, QStringLiteral("boot"),
              jsonCompacto(QJsonObject{{QStringLiteral("enabled"), sobe}}), std::move(aoResponder),
              sobe ? QStringLiteral("Passa a subir no boot.") : QStringLiteral("Não sobe mais no boot."));
}

} // namespace zuna::dominio::servico
