#include "tools/AoVivo.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace zuna::dominio::ferramentas {

namespace le = leitura;

namespace {

QString numeroAoVivo(double valor, int casas)
{
    return QString::number(valor, 'f', casas);
}

QString inteiroAoVivo(const QJsonObject& o, const char* chave)
{
    return QString::number(le::inteiro(o, chave));
}

bool ehNumero(const QJsonObject& o, const char* chave)
{
    return le::valor(o, chave).isDouble();
}

} // namespace

QString linhaDeTransmitir(Qual qual, const QJsonObject& parametros)
{
    return comando::montar(caminhoDaFerramenta(qual), QStringLiteral("transmitir"), le::jsonCompacto(parametros));
}

void transmitir(const QObject* contexto, Qual qual, const QJsonObject& parametros, AoEvento aoEvento,
                AoFimDaTransmissao aoFim)
{
    if (!temModoAoVivo(qual)) {
        if (aoFim)
            aoFim(false, QString(), QStringLiteral("O %1 não tem modo ao vivo.").arg(nomeDaFerramenta(qual)));
        return;
    }
    Sessao::instancia()->executarEmFluxo(
        linhaDeTransmitir(qual, parametros), contexto,
        [aoEvento = std::move(aoEvento)](const QString& linha) {
            const EventoAoVivo evento = lerEvento(linha);
            if (evento.valido && aoEvento)
                aoEvento(evento);
        },
        [aoFim = std::move(aoFim)](bool ok, const QString& erro) {
            if (aoFim)
                aoFim(ok, QStringLiteral("Transmissão encerrada."), erro);
        });
}

void pararTransmissao(const QObject* contexto, Qual qual)
{
    Sessao::instancia()->pararFluxo();
    parar(contexto, qual, {});
}

EventoAoVivo lerEvento(const QString& linha)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.front() != QLatin1Char('{'))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    if (!doc.isObject() || doc.object().isEmpty())
        return {};
    EventoAoVivo e;
    e.tipo = le::texto(doc.object(), "tipo");
    if (e.tipo.isEmpty())
        return {};
    e.valido = true;
    e.dados = doc.object();
    return e;
}

QString textoDoEvento(const EventoAoVivo& evento)
{
    const QJsonObject& d = evento.dados;
    const QString& tipo = evento.tipo;
    if (tipo == QLatin1String("inicio")) {
        if (leitura::contem(d, "continuo")) {
            if (le::inteiro(d, "continuo") != 0)
                return QStringLiteral("Enviando pacotes para %1 sem parar — use PARAR quando quiser encerrar.")
                    .arg(le::texto(d, "alvo"));
            return QStringLiteral("Enviando %1 pacote(s) para %2.")
                .arg(inteiroAoVivo(d, "count"), le::texto(d, "alvo"));
        }
        return QStringLiteral("Traçando o caminho até %1 (até %2 saltos).")
            .arg(le::texto(d, "alvo"), inteiroAoVivo(d, "max_ttl"));
    }
    if (tipo == QLatin1String("resposta")) {
        if (lerBooleano(d, "dup"))
            return QStringLiteral("pacote %1: resposta repetida").arg(inteiroAoVivo(d, "seq"));
        const QString tempo = ehNumero(d, "tempo")
            ? QStringLiteral("%1 ms").arg(numeroAoVivo(le::decimal(d, "tempo"), 3))
            : QStringLiteral("sem tempo medido");
        QString texto =
            QStringLiteral("pacote %1: %2 bytes em %3").arg(inteiroAoVivo(d, "seq"), inteiroAoVivo(d, "bytes"), tempo);
        if (leitura::contem(d, "ttl"))
            texto += QStringLiteral("  (ttl %1)").arg(inteiroAoVivo(d, "ttl"));
        return texto;
    }
    if (tipo == QLatin1String("timeout"))
        return QStringLiteral("pacote %1: não voltou").arg(inteiroAoVivo(d, "seq"));
    if (tipo == QLatin1String("resumo")) {
        QString texto =
            QStringLiteral("Resumo: %1 enviados, %2 recebidos, %3% de perda")
                .arg(numeroAoVivo(le::inteiro(d, "enviados"), 1), numeroAoVivo(le::inteiro(d, "recebidos"), 1),
                     numeroAoVivo(le::decimal(d, "perda"), 1));
        if (ehNumero(d, "avg") && le::decimal(d, "avg") > 0)
            texto += QStringLiteral("; tempo mínimo %1 ms, médio %2 ms, máximo %3 ms")
                         .arg(numeroAoVivo(le::decimal(d, "min"), 3), numeroAoVivo(le::decimal(d, "avg"), 3),
                              numeroAoVivo(le::decimal(d, "max"), 3));
        return texto;
    }
    if (tipo == QLatin1String("hop")) {
        const int num = le::inteiro(d, "num");
        if (num == 0)
            return le::texto(d, "texto");
        QString host = le::texto(d, "host");
        if (host.isEmpty())
            host = QStringLiteral("sem resposta");
        const QJsonArray tempos = le::lista(d, "tempos");
        if (tempos.isEmpty())
            return QStringLiteral("%1. %2").arg(QString::number(num), host);
        QStringList partes;
        for (const QJsonValue& v : tempos)
            partes.append(v.isString() ? v.toString() : QString());
        return QStringLiteral("%1. %2   %3").arg(QString::number(num), host, partes.join(QStringLiteral("  ")));
    }
    if (tipo == QLatin1String("fim"))
        return QStringLiteral("Caminho traçado.");
    if (tipo == QLatin1String("aviso") || tipo == QLatin1String("erro"))
        return le::texto(d, "mensagem");
    return QString();
}

void acumularEvento(EstatisticasAoVivo& e, const EventoAoVivo& evento)
{
    if (evento.tipo == QLatin1String("timeout")) {
        ++e.enviados;
        ++e.perdidos;
        return;
    }
    if (evento.tipo != QLatin1String("resposta") || lerBooleano(evento.dados, "dup"))
        return;
    ++e.enviados;
    ++e.responderam;
    if (!ehNumero(evento.dados, "tempo"))
        return;
    const double t = le::decimal(evento.dados, "tempo");
    e.ultimo = t;
    e.soma += t;
    ++e.medidas;
    if (e.melhor < 0 || t < e.melhor)
        e.melhor = t;
    if (e.pior < 0 || t > e.pior)
        e.pior = t;
}

QString resumirEstatisticas(const EstatisticasAoVivo& e)
{
    if (e.enviados == 0)
        return QString();
    QString texto = QStringLiteral("%1 enviados · %2 responderam · %3% de perda")
                        .arg(QString::number(e.enviados), QString::number(e.responderam),
                             numeroAoVivo(double(e.perdidos) * 100.0 / double(e.enviados), 1));
    if (e.medidas > 0)
        texto += QStringLiteral("   ·   agora %1 ms · melhor %2 · média %3 · pior %4")
                     .arg(numeroAoVivo(e.ultimo, 1), numeroAoVivo(e.melhor, 1), numeroAoVivo(e.soma / e.medidas, 1),
                          numeroAoVivo(e.pior, 1));
    return texto;
}

} // namespace zuna::dominio::ferramentas
