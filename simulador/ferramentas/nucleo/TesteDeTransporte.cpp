// /opt/zuna/bin/TesteDeTransporte: a tool that exists only on the simulated
// appliance, for the transport's edge cases. Every verb takes an optional
// JSON object as its argument word (or on standard input with "-").
//
//   aviso-antes                      a warning line, then the JSON answer
//   duas-linhas                      two JSON answers, one per line ("linha" 1 and 2)
//   duas-linhas-ultima-quebrada      a JSON answer, then a broken JSON line
//   json-formatado                   the answer pretty-printed over several lines
//   lista                            a top-level JSON array
//   so-erro                          the JSON answer on standard error only
//   erro-intercalado {"bytes":N}     an answer of about N bytes (20000) on standard output,
//                                    cut in 3000-byte pieces with a standard-error line
//                                    before and after each piece
//   grande {"bytes":N}               a JSON answer of N bytes (5 MiB)
//   status {"status":N}              a valid answer with exit status N (3)
//   silencio {"ms":N}                nothing for N ms (1000), then the answer
//   eco-entrada                      answers {"entrada": standard input as text,
//                                    "argumentos": the words after the verb}
//   ecoar {"saida","erro","status"}  prints exactly those texts
//   passos {"passos":[{"saida":..}|{"erro":..}|{"esperar":ms}|{"cair":true}], "status":N}
//                                    prints piece by piece, waiting where told; "cair" drops
//                                    the whole connection there
// Live streams:
//   fluxo {"linhas":N,"intervalo":ms,"fim":"crlf","vazias":true,"ultimaSemQuebra":true}
//                                    "linha 1", "linha 2", ... every `intervalo` ms (5 lines,
//                                    100 ms); -1 lines = until the channel is closed;
//                                    CR LF endings, an empty line after each, the last
//                                    line without its line feed
//   crlf                             exactly "a\r\n\r\nb\n"
//   linha-longa {"bytes":N}          N bytes (1048576) without any line feed, then ends
//   sem-fim {"intervalo":ms}         a line every `intervalo` ms (100) until the channel closes
//   gotejar {"intervalo":ms}         one byte of standard output every `intervalo` ms (1000), never
//                                    a whole answer, until the channel closes
//   enxurrada                        "linha 1", "linha 2", ... as fast as the channel takes
//                                    them, until it closes
//   jorro {"erro":true}              output without end (on standard error too when "erro"), in
//                                    64 KiB pieces, until the channel closes
#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

#include <QJsonDocument>

#include <algorithm>

namespace zuna::sim {
namespace {

int inteiro(const QJsonObject& o, const char* chave, int padrao)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isDouble() ? v.toInt(padrao) : padrao;
}

qint64 inteiroLongo(const QJsonObject& o, const char* chave, qint64 padrao)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isDouble() ? static_cast<qint64>(v.toDouble()) : padrao;
}

QByteArray compacto(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray respostaOk(const QString& caso, const QJsonObject& extra = {})
{
    QJsonObject dados = extra;
    dados.insert(QStringLiteral("caso"), caso);
    return compacto({{QStringLiteral("ok"), true}, {QStringLiteral("dados"), dados}}) + '\n';
}

// The answer of `caso` whose "texto" holds `n` copies of `letra`, `n` chosen
// so the whole answer is about `bytes` long. Written around the answer with an
// empty text rather than through the JSON writer: megabytes through it take
// tens of seconds under a race checker on a busy machine, and meanwhile this
// connection's thread answers nothing, not even the client's keep-alives
// (which an appliance's SSH server answers while its tool works), so the
// client would rightly take the link for lost.
QByteArray respostaComTextoLongo(const QString& caso, qint64 bytes, char letra)
{
    QByteArray saida = respostaOk(caso, {{QStringLiteral("texto"), QString()}});
    const QByteArray vazio = QByteArrayLiteral("\"texto\":\"\"");
    const qsizetype onde = saida.indexOf(vazio);
    Q_ASSERT(onde >= 0);
    const qsizetype n = qsizetype(std::max<qint64>(bytes - saida.size(), 0));
    saida.insert(onde + vazio.size() - 1, QByteArray(n, letra));
    return saida;
}

// Writes `dados` in pieces so a big block does not sit whole in memory twice.
bool escreverEmPedacos(Canal& c, const QByteArray& dados, qsizetype pedaco = 65536)
{
    for (qsizetype i = 0; i < dados.size(); i += pedaco)
        if (!c.escrever(dados.mid(i, pedaco)))
            return false;
    return true;
}

class TesteDeTransporte : public Ferramenta {
public:
    TesteDeTransporte() : Ferramenta(QStringLiteral("/opt/zuna/bin/TesteDeTransporte"), nullptr)
    {
        leitura("aviso-antes", [](const Pedido&) {
            return bruta("aviso: configuracao antiga encontrada, usando padroes\n" + respostaOk("aviso-antes"));
        });
        leitura("duas-linhas", [](const Pedido&) {
            return bruta(respostaOk("duas-linhas", {{"linha", 1}}) + respostaOk("duas-linhas", {{"linha", 2}}));
        });
        leitura("duas-linhas-ultima-quebrada", [](const Pedido&) {
            return bruta(respostaOk("duas-linhas-ultima-quebrada", {{"linha", 1}})
                         + "{\"ok\":true,\"dados\":{\"linha\":2\n");
        });
        leitura("json-formatado", [](const Pedido&) {
            const QJsonObject o{{"ok", true},
                                {"dados", QJsonObject{{"caso", "json-formatado"},
                                                      {"interno", QJsonObject{{"a", 1}}},
                                                      {"lista", QJsonArray{1, 2, 3}}}}};
            return bruta(QJsonDocument(o).toJson(QJsonDocument::Indented));
        });
        leitura("lista", [](const Pedido&) { return bruta("[{\"ok\":true,\"dados\":{}}]\n"); });
        leitura("so-erro", [](const Pedido&) { return bruta({}, respostaOk("so-erro")); });
        leitura("grande", [](const Pedido& p) {
            const qint64 bytes = inteiroLongo(p.argumentoJson(), "bytes", 5 * 1024 * 1024);
            return bruta(respostaComTextoLongo(QStringLiteral("grande"), bytes, 'z'));
        });
        leitura("status", [](const Pedido& p) {
            const int status = inteiro(p.argumentoJson(), "status", 3);
            return bruta(respostaOk("status", {{"status", status}}), {}, status);
        });
        leitura("eco-entrada", [](const Pedido& p) {
            return bruta(respostaOk("eco-entrada", {{"entrada", QString::fromUtf8(p.entrada)},
                                                    {"comEntrada", p.comEntrada},
                                                    {"argumentos", QJsonArray::fromStringList(p.argumentos)}}));
        });
        leitura("ecoar", [](const Pedido& p) {
            const QJsonObject a = p.argumentoJson();
            return bruta(a.value(QLatin1String("saida")).toString().toUtf8(),
                         a.value(QLatin1String("erro")).toString().toUtf8(), inteiro(a, "status", 0));
        });

        fluxo("silencio", [](const Pedido& p, Canal& c) {
            if (c.esperar(inteiro(p.argumentoJson(), "ms", 1000)))
                c.escrever(respostaOk("silencio"));
        });
        fluxo("erro-intercalado", [](const Pedido& p, Canal& c) {
            const int bytes = inteiro(p.argumentoJson(), "bytes", 20000);
            const QByteArray tudo = respostaComTextoLongo(QStringLiteral("erro-intercalado"), bytes, 'i');
            int n = 0;
            for (qsizetype i = 0; i < tudo.size(); i += 3000) {
                if (!c.escreverErro("aviso " + QByteArray::number(++n) + "\n") || !c.escrever(tudo.mid(i, 3000)))
                    return;
            }
            c.escreverErro("aviso " + QByteArray::number(++n) + "\n");
        });
        fluxo("passos", [](const Pedido& p, Canal& c) {
            const QJsonObject a = p.argumentoJson();
            for (const QJsonValue& v : a.value(QLatin1String("passos")).toArray()) {
                const QJsonObject passo = v.toObject();
                bool seguiu = true;
                if (passo.contains(QLatin1String("saida")))
                    seguiu = c.escrever(passo.value(QLatin1String("saida")).toString().toUtf8());
                else if (passo.contains(QLatin1String("erro")))
                    seguiu = c.escreverErro(passo.value(QLatin1String("erro")).toString().toUtf8());
                else if (passo.contains(QLatin1String("esperar")))
                    seguiu = c.esperar(inteiro(passo, "esperar", 0));
                else if (passo.contains(QLatin1String("cair"))) {
                    if (auto* t = dynamic_cast<Terminal*>(&c))
                        t->derrubarConexao();
                    return;
                }
                if (!seguiu)
                    return;
            }
            c.definirStatus(inteiro(a, "status", 0));
        });
        fluxo("fluxo", [](const Pedido& p, Canal& c) {
            const QJsonObject a = p.argumentoJson();
            const int linhas = inteiro(a, "linhas", 5);
            const int intervalo = inteiro(a, "intervalo", 100);
            const QByteArray fim = a.value(QLatin1String("fim")).toString() == QLatin1String("crlf") ? "\r\n" : "\n";
            const bool vazias = a.value(QLatin1String("vazias")).toBool();
            const bool ultimaSemQuebra = a.value(QLatin1String("ultimaSemQuebra")).toBool();
            // Letters after each line's number (long lines).
            const QByteArray enchimento(std::max(0, inteiro(a, "enchimento", 0)), 'e');
            for (int i = 1; linhas < 0 || i <= linhas; ++i) {
                const bool ultima = linhas >= 0 && i == linhas;
                QByteArray linha = "linha " + QByteArray::number(i);
                if (!enchimento.isEmpty())
                    linha += ' ' + enchimento;
                if (!(ultima && ultimaSemQuebra))
                    linha += fim;
                if (vazias && !ultima)
                    linha += fim;
                if (!c.escrever(linha) || (!ultima && !c.esperar(intervalo)))
                    return;
            }
        });
        fluxo("crlf", [](const Pedido&, Canal& c) { c.escrever("a\r\n\r\nb\n"); });
        fluxo("linha-longa", [](const Pedido& p, Canal& c) {
            const qint64 bytes = inteiroLongo(p.argumentoJson(), "bytes", 1024 * 1024);
            escreverEmPedacos(c, QByteArray(static_cast<qsizetype>(std::max<qint64>(bytes, 0)), 'l'));
        });
        fluxo("sem-fim", [](const Pedido& p, Canal& c) {
            const int intervalo = inteiro(p.argumentoJson(), "intervalo", 100);
            for (int i = 1; c.escrever("sem fim " + QByteArray::number(i) + '\n') && c.esperar(intervalo); ++i) {
            }
        });
        fluxo("gotejar", [](const Pedido& p, Canal& c) {
            const int intervalo = inteiro(p.argumentoJson(), "intervalo", 1000);
            while (c.escrever(".") && c.esperar(intervalo)) {
            }
        });
        // Numbered lines as fast as the channel takes them, until it closes.
        fluxo("enxurrada", [](const Pedido&, Canal& c) {
            qint64 n = 0;
            for (;;) {
                QByteArray bloco;
                bloco.reserve(64 * 1024);
                for (int i = 0; i < 2000; ++i)
                    bloco += "linha " + QByteArray::number(++n) + '\n';
                if (!c.escrever(bloco))
                    return;
            }
        });
        fluxo("jorro", [](const Pedido& p, Canal& c) {
            const bool erro = p.argumentoJson().value(QLatin1String("erro")).toBool();
            const QByteArray pedaco(65536, 'j');
            while (c.escrever(pedaco) && (!erro || c.escreverErro(pedaco))) {
            }
        });
    }

private:
    void leitura(const char* nome, std::function<Resposta(const Pedido&)> f)
    {
        verboDeLeitura(QLatin1String(nome), [f](const Pedido& p, QJsonObject&) { return f(p); });
    }
    void fluxo(const char* nome, ManipuladorDeFluxo f) { verboEmFluxo(QLatin1String(nome), std::move(f)); }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(TesteDeTransporte)
} // namespace zuna::sim
