#include "simulador/ferramentas/firewall/ConjuntoDeRegras.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <cmath>

namespace zuna::sim {
namespace {

// A whole JSON number within 32 bits, else `padrao`.
int inteiro(const QJsonValue& v, int padrao = 0)
{
    if (!v.isDouble())
        return padrao;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        return padrao;
    return static_cast<int>(d);
}

QString texto(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString() : QString();
}

// Remembers the argument a verb received, for tests.
void guardarRecebido(QJsonObject& estado, const QString& verbo, const QJsonObject& argumento)
{
    QJsonObject recebidos = estado.value(QLatin1String("recebidos")).toObject();
    recebidos.insert(verbo, argumento);
    estado.insert(QStringLiteral("recebidos"), recebidos);
}

void marcarNaoAplicada(QJsonObject& estado)
{
    estado.insert(QStringLiteral("config_aplicada"), false);
}

int posicaoDoId(const QJsonArray& regras, int id)
{
    for (int i = 0; i < regras.size(); ++i)
        if (inteiro(regras.at(i).toObject().value(QLatin1String("id"))) == id)
            return i;
    return -1;
}

Resposta argumentoRuim()
{
    return falha(QStringLiteral("Argumento inválido: mande um objeto JSON."), QStringLiteral("argumento"));
}

Resposta regraNaoExiste(int id)
{
    return falha(QStringLiteral("A regra %1 não existe.").arg(id), QStringLiteral("nao_encontrado"));
}

} // namespace

FerramentaDeRegras::FerramentaDeRegras(QString caminho, const char* sementeJson, Opcoes o)
    : Ferramenta(std::move(caminho), sementeJson), opcoes(std::move(o))
{
    verboDeLeitura(QStringLiteral("listar"), [this](const Pedido&, QJsonObject& e) { return listar(e); });
    verboDeLeitura(QStringLiteral("contadores"), [this](const Pedido&, QJsonObject& e) { return contadores(e); });
    verboDeLeitura(QStringLiteral("preview"), [this](const Pedido& p, QJsonObject& e) { return preview(p, e); });
    verboDeAlteracao(QStringLiteral("salvar"), [this](const Pedido& p, QJsonObject& e) { return salvar(p, e); });
    verboDeAlteracao(QStringLiteral("remover"), [this](const Pedido& p, QJsonObject& e) { return remover(p, e); });
    verboDeAlteracao(QStringLiteral("alternar"), [this](const Pedido& p, QJsonObject& e) { return alternar(p, e); });
    verboDeAlteracao(QStringLiteral("reordenar"),
                     [this](const Pedido& p, QJsonObject& e) { return reordenar(p, e); });
    verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject& e) {
        e.insert(QStringLiteral("config_aplicada"), true);
        int ligadas = 0;
        for (const QJsonValue& v : e.value(QLatin1String("regras")).toArray())
            if (v.toObject().value(QLatin1String("enabled")).toBool())
                ++ligadas;
        return ok({{QStringLiteral("mensagem"), QStringLiteral("Configuração aplicada: %1 regra(s) em vigor.").arg(ligadas)}});
    });
    verboDeAlteracao(QStringLiteral("zerar-contadores"), [](const Pedido&, QJsonObject& e) {
        e.insert(QStringLiteral("contadores"), QJsonObject());
        return ok();   // without "mensagem": the client has its own text
    });
    if (opcoes.temExternas)
        verboDeAlteracao(QStringLiteral("externa-remover"),
                         [this](const Pedido& p, QJsonObject& e) { return removerExterna(p, e); });
}

Resposta FerramentaDeRegras::listar(const QJsonObject& estado) const
{
    QJsonArray saida;
    const QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    int numero = opcoes.primeiroNumero;
    for (int i = 0; i < regras.size(); ++i) {
        QJsonObject r = regras.at(i).toObject();
        const int bloco = std::max(1, inteiro(r.value(QLatin1String("_bloco")), 1));
        // Keys the engine keeps for itself do not go out.
        for (const QString& k : r.keys())
            if (k.startsWith(QLatin1Char('_')))
                r.remove(k);
        r.insert(QStringLiteral("order"), i + 1);
        r.insert(QStringLiteral("rule_id"), numero);
        if (bloco > 1)
            r.insert(QStringLiteral("rule_id_fim"), numero + bloco - 1);
        numero += std::max(opcoes.passo, bloco);
        saida.append(r);
    }
    QJsonObject dados{{QStringLiteral("regras"), saida}};
    if (estado.contains(QLatin1String("config_aplicada")))
        dados.insert(QStringLiteral("config_aplicada"), estado.value(QLatin1String("config_aplicada")));
    if (opcoes.temExternas)
        dados.insert(QStringLiteral("externas"), estado.value(QLatin1String("externas")).toArray());
    return ok(dados);
}

Resposta FerramentaDeRegras::contadores(QJsonObject& estado) const
{
    // Each read adds its weight to every enabled rule, so counters grow
    // between reads; a rule of weight 0 stays at 0.
    QJsonObject mapa = estado.value(QLatin1String("contadores")).toObject();
    QJsonArray lista;
    for (const QJsonValue& v : estado.value(QLatin1String("regras")).toArray()) {
        const QJsonObject r = v.toObject();
        const int id = inteiro(r.value(QLatin1String("id")));
        const QString chave = QString::number(id);
        QJsonObject c = mapa.value(chave).toObject();
        double pacotes = c.value(QLatin1String("packets")).toDouble();
        double bytes = c.value(QLatin1String("bytes")).toDouble();
        const int peso = inteiro(r.value(QLatin1String("_peso")));
        if (peso > 0 && r.value(QLatin1String("enabled")).toBool()) {
            pacotes += peso;
            bytes += peso * 740.0;
        }
        c.insert(QStringLiteral("packets"), pacotes);
        c.insert(QStringLiteral("bytes"), bytes);
        mapa.insert(chave, c);
        lista.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("packets"), pacotes},
                                 {QStringLiteral("bytes"), bytes}});
    }
    estado.insert(QStringLiteral("contadores"), mapa);
    return ok({{QStringLiteral("contadores"), lista}});
}

QString FerramentaDeRegras::conferir(const QJsonObject& regra) const
{
    if (texto(regra, "name").trimmed().isEmpty())
        return QStringLiteral("Informe um nome para a regra.");
    if (texto(regra, "chain").isEmpty())
        return QStringLiteral("Informe a cadeia da regra.");
    if (texto(regra, "action").isEmpty())
        return QStringLiteral("Informe a ação da regra.");
    return {};
}

QStringList FerramentaDeRegras::comandosDe(const QJsonObject& r, int numero) const
{
    const auto ou = [](const QString& t, const char* padrao) {
        return t.trimmed().isEmpty() ? QString::fromLatin1(padrao) : t.trimmed();
    };
    QString linha = QStringLiteral("%1 %2 %3 %4 from %5 to %6")
                        .arg(opcoes.prefixoDoComando, QString::number(numero), texto(r, "action"),
                             ou(texto(r, "protocol"), "ip"), ou(texto(r, "src_address"), "any"),
                             ou(texto(r, "dst_address"), "any"));
    const QString porta = texto(r, "dst_port").trimmed();
    if (!porta.isEmpty() && porta != QLatin1String("any"))
        linha += QLatin1Char(' ') + porta;
    QStringList linhas{linha};
    if (r.value(QLatin1String("log")).toBool())
        linhas << QStringLiteral("%1 %2 log").arg(opcoes.prefixoDoComando, QString::number(numero));
    return linhas;
}

Resposta FerramentaDeRegras::preview(const Pedido& p, QJsonObject& estado) const
{
    if (!p.argumentoValido())
        return argumentoRuim();
    const QJsonObject r = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("preview"), r);
    const QString erro = conferir(r);
    if (!erro.isEmpty())
        return falha(erro, QStringLiteral("validacao"));
    const bool ligada = r.value(QLatin1String("enabled")).toBool();
    const QString descricao = QStringLiteral("Regra \"%1\" (%2, %3): %4")
                                  .arg(texto(r, "name").trimmed(), texto(r, "chain"), texto(r, "action"),
                                       ligada ? QStringLiteral("vale assim que for aplicada.")
                                              : QStringLiteral("desligada, não gera regra no equipamento."));
    QJsonArray comandos;
    if (ligada)
        for (const QString& c : comandosDe(r, opcoes.primeiroNumero))
            comandos.append(c);
    return ok({{QStringLiteral("descricao"), descricao},
               {QStringLiteral("gera_regra"), ligada},
               {QStringLiteral("comandos"), comandos}});
}

Resposta FerramentaDeRegras::salvar(const Pedido& p, QJsonObject& estado) const
{
    if (!p.argumentoValido())
        return argumentoRuim();
    const QJsonObject arg = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("salvar"), arg);
    const QString erro = conferir(arg);
    if (!erro.isEmpty())
        return falha(erro, QStringLiteral("validacao"));
    QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    const int id = inteiro(arg.value(QLatin1String("id")), -1);
    if (id < 0)
        return argumentoRuim();

    QJsonObject regra;
    int pos = -1;
    if (id > 0) {
        pos = posicaoDoId(regras, id);
        if (pos < 0)
            return regraNaoExiste(id);
        regra = regras.at(pos).toObject();   // keeps no_kernel and the engine's keys
    }
    for (const QString& k : opcoes.chaves)
        if (arg.contains(k))
            regra.insert(k, arg.value(k));
    if (id == 0) {
        int proximo = inteiro(estado.value(QLatin1String("proximo_id")), 0);
        for (const QJsonValue& v : regras)
            proximo = std::max(proximo, inteiro(v.toObject().value(QLatin1String("id"))) + 1);
        regra.insert(QStringLiteral("id"), proximo);
        regra.insert(QStringLiteral("_peso"), 3);
        estado.insert(QStringLiteral("proximo_id"), proximo + 1);
        regras.append(regra);
    } else {
        regras[pos] = regra;
    }
    estado.insert(QStringLiteral("regras"), regras);
    marcarNaoAplicada(estado);
    if (id == 0)
        return ok({{QStringLiteral("mensagem"), QStringLiteral("Regra criada; aplique para valer.")}});
    return ok();   // an update answers without "mensagem"
}

Resposta FerramentaDeRegras::remover(const Pedido& p, QJsonObject& estado) const
{
    const QJsonObject arg = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("remover"), arg);
    const int id = inteiro(arg.value(QLatin1String("id")), -1);
    if (id < 1)
        return argumentoRuim();
    QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    const int pos = posicaoDoId(regras, id);
    if (pos < 0)
        return regraNaoExiste(id);
    regras.removeAt(pos);
    estado.insert(QStringLiteral("regras"), regras);
    marcarNaoAplicada(estado);
    return ok({{QStringLiteral("mensagem"), QStringLiteral("Regra %1 removida.").arg(id)}});
}

Resposta FerramentaDeRegras::alternar(const Pedido& p, QJsonObject& estado) const
{
    const QJsonObject arg = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("alternar"), arg);
    const int id = inteiro(arg.value(QLatin1String("id")), -1);
    const QJsonValue ligar = arg.value(QLatin1String("enabled"));
    if (id < 1 || !ligar.isBool())
        return argumentoRuim();
    QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    const int pos = posicaoDoId(regras, id);
    if (pos < 0)
        return regraNaoExiste(id);
    QJsonObject r = regras.at(pos).toObject();
    r.insert(QStringLiteral("enabled"), ligar.toBool());
    regras[pos] = r;
    estado.insert(QStringLiteral("regras"), regras);
    marcarNaoAplicada(estado);
    return ok();   // without "mensagem"
}

Resposta FerramentaDeRegras::reordenar(const Pedido& p, QJsonObject& estado) const
{
    const QJsonObject arg = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("reordenar"), arg);
    const QJsonValue ordem = arg.value(QLatin1String("ordem"));
    if (!ordem.isArray())
        return argumentoRuim();
    const QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    const QJsonArray ids = ordem.toArray();
    const auto recusa = [] {
        return falha(QStringLiteral("A nova ordem precisa citar cada regra uma vez."), QStringLiteral("argumento"));
    };
    if (ids.size() != regras.size())
        return recusa();
    QJsonArray nova;
    QSet<int> vistos;
    for (const QJsonValue& v : ids) {
        const int id = inteiro(v, -1);
        const int pos = posicaoDoId(regras, id);
        if (pos < 0 || vistos.contains(id))
            return recusa();
        vistos.insert(id);
        nova.append(regras.at(pos));
    }
    estado.insert(QStringLiteral("regras"), nova);
    marcarNaoAplicada(estado);
    return ok({{QStringLiteral("mensagem"), QStringLiteral("Nova ordem gravada.")}});
}

Resposta FerramentaDeRegras::removerExterna(const Pedido& p, QJsonObject& estado) const
{
    const QJsonObject arg = p.argumentoJson();
    guardarRecebido(estado, QStringLiteral("externa-remover"), arg);
    const int num = inteiro(arg.value(QLatin1String("num")), -1);
    if (num < 1)
        return argumentoRuim();
    QJsonArray externas = estado.value(QLatin1String("externas")).toArray();
    for (int i = 0; i < externas.size(); ++i) {
        const QJsonObject x = externas.at(i).toObject();
        if (inteiro(x.value(QLatin1String("num"))) != num)
            continue;
        if (inteiro(x.value(QLatin1String("set"))) == 31)
            return falha(QStringLiteral("A regra %1 é do próprio sistema (conjunto 31) e não pode ser removida.").arg(num),
                         QStringLiteral("protegida"));
        externas.removeAt(i);
        estado.insert(QStringLiteral("externas"), externas);
        return ok({{QStringLiteral("mensagem"), QStringLiteral("Regra externa %1 removida.").arg(num)}});
    }
    return falha(QStringLiteral("Não há regra externa de número %1.").arg(num), QStringLiteral("nao_encontrado"));
}

} // namespace zuna::sim
