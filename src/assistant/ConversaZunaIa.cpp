#include "assistant/ConversaZunaIa.h"

#include "assistant/ZunaIa.h"
#include "core/Comando.h"
#include "core/Envelope.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace zuna::dominio::zunaia {

namespace le = leitura;

namespace {

constexpr int kTamanhoDoId = 16;

// Counts sent near the 64-bit limits must not wrap around.
qint64 somaSaturada(qint64 a, qint64 b)
{
    qint64 soma = 0;
    if (__builtin_add_overflow(a, b, &soma))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return soma;
}

} // namespace

QJsonObject pedidoDeConversa(const QList<Fala>& falas)
{
    QJsonArray mensagens;
    for (const Fala& f : falas) {
        if (f.texto.isEmpty())
            continue;
        mensagens.append(QJsonObject{
            {QStringLiteral("role"), f.resultadoDeAcao ? QStringLiteral("user") : f.papel},
            {QStringLiteral("content"), f.texto},
        });
    }
    QJsonObject pedido = pedidoComSessao();
    pedido.insert(QStringLiteral("messages"), mensagens);
    return pedido;
}

QString linhaDaConversa(const QList<Fala>& falas)
{
    return comando::montar(kFerramenta, QStringLiteral("chat"), textoCompacto(pedidoDeConversa(falas)));
}

void conversar(const QObject* contexto, const QList<Fala>& falas, AoEventoDaConversa aoEvento,
               AoTerminarConversa aoTerminar)
{
    Sessao::instancia()->executarEmFluxo(
        linhaDaConversa(falas), contexto,
        [aoEvento = std::move(aoEvento)](const QString& linha) {
            if (!aoEvento)
                return;
            const EventoDaConversa e = lerEvento(linha);
            if (e.tipo != EventoDaConversa::nenhum)
                aoEvento(e);
        },
        [aoTerminar = std::move(aoTerminar)](bool ok, const QString& erro) {
            if (aoTerminar)
                aoTerminar(ok, QString(), erro);
        },
        // Every piece of the answer is shown, however fast they come.
        Sessao::Fluxo::Inteiro);
}

void pararConversa()
{
    Sessao::instancia()->pararFluxo();
}

void resolverAcao(const QObject* contexto, const QString& id, bool confirmar, AoResolverAcao callback)
{
    QJsonObject pedido = pedidoComSessao();
    pedido.insert(QStringLiteral("id"), id);
    const QString verbo = confirmar ? QStringLiteral("acao-confirmar") : QStringLiteral("acao-cancelar");
    const Sessao::Mudanca oQue(confirmar ? QStringLiteral("Ação proposta pelo Zuna IA confirmada")
                                         : QStringLiteral("Ação proposta pelo Zuna IA cancelada"));
    Sessao::instancia()->executarAlteracao(comando::montar(kFerramenta, verbo, textoCompacto(pedido)), contexto,
                                           [callback = std::move(callback)](Envelope e) {
                                               if (!callback)
                                                   return;
                                               if (!e.ok)
                                                   callback(false, ResultadoDaAcao{}, e.erro);
                                               else
                                                   callback(true, lerResultadoDaAcao(e.dados), QString());
                                           });
}

EventoDaConversa lerEvento(const QString& linha)
{
    EventoDaConversa e;
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('{')))
        return e;
    const QJsonDocument doc = QJsonDocument::fromJson(t.toUtf8());
    const QJsonObject o = doc.isObject() ? doc.object() : QJsonObject();
    if (o.isEmpty())
        return e;

    if (o.contains(QLatin1String("error"))) {
        e.tipo = EventoDaConversa::erro;
        e.texto = le::texto(o, "error");
    } else if (o.contains(QLatin1String("acao_pendente"))) {
        const QJsonObject a = le::objeto(o, "acao_pendente");
        e.id = le::texto(a, "id");
        e.comando = le::texto(a, "comando");
        e.motivo = le::texto(a, "motivo");
        if (e.id.size() == kTamanhoDoId)
            e.tipo = EventoDaConversa::acao;
    } else if (o.contains(QLatin1String("uso"))) {
        const QJsonObject u = le::objeto(o, "uso");
        e.tokens = somaSaturada(le::inteiroLongo(u, "prompt_tokens"), le::inteiroLongo(u, "completion_tokens"));
        e.tipo = EventoDaConversa::uso;
    } else if (lerBooleano(o, "thinking")) {
        e.tipo = EventoDaConversa::pensando;
        e.texto = le::texto(o, "label");
    } else if (lerBooleano(o, "done")) {
        e.tipo = EventoDaConversa::fim;
    } else if (o.contains(QLatin1String("message"))) {
        e.tipo = EventoDaConversa::mensagem;
        e.texto = le::texto(le::objeto(o, "message"), "content");
    }
    return e;
}

ResultadoDaAcao lerResultadoDaAcao(const QJsonObject& dados)
{
    ResultadoDaAcao r;
    r.executado = lerBooleano(dados, "executado");
    r.sucesso = lerBooleano(dados, "sucesso");
    r.mensagemParaIa = le::texto(dados, "mensagem_para_ia");
    return r;
}

} // namespace zuna::dominio::zunaia
