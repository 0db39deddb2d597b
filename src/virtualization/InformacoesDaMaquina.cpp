// The reads that inform: one machine's description, the appliance's capacity
// and the usage of the machines and of the appliance.
#include "virtualization/Virtualizacao.h"

#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::virtualizacao {

namespace {

namespace lti = zuna::dominio::leitura;

void pedirTextoDoObjeto(const QObject* contexto, const QString& verbo, const QString& argumento, AoLer<QString> aoLer)
{
    pedirLeitura<QString>(
        detalhe::linha(verbo, argumento), contexto,
        [](const QJsonObject& dados, QString& texto) {
            texto = textoDoObjeto(dados);
            return true;
        },
        std::move(aoLer));
}

} // namespace

QString textoDoObjeto(const QJsonObject& o)
{
    QString saida;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QJsonValue v = it.value();
        if (v.isString())
            saida += QStringLiteral("%1: %2\n").arg(it.key(), v.toString());
        else if (v.isDouble())
            saida += QStringLiteral("%1: %2\n").arg(it.key(), QString::number(lti::inteiroLongo(v)));
        else if (v.isBool())
            saida +=
                QStringLiteral("%1: %2\n").arg(it.key(), v.toBool() ? QStringLiteral("sim") : QStringLiteral("não"));
        else if (v.isObject())
            saida += QStringLiteral("%1:\n%2").arg(it.key(), textoDoObjeto(v.toObject()));
    }
    return saida;
}

void pedirInformacoesDaMaquina(const QObject* contexto, const QString& nome, AoLer<QString> aoLer)
{
    pedirTextoDoObjeto(contexto, QStringLiteral("vm-info"), lti::jsonCompacto(montarObjetoDaMaquina(nome)),
                       std::move(aoLer));
}

void pedirCapacidadeDoEquipamento(const QObject* contexto, AoLer<QString> aoLer)
{
    // Without a machine's name the appliance answers about itself.
    pedirTextoDoObjeto(contexto, QStringLiteral("vm-hardware-ler"), QStringLiteral("{}"), std::move(aoLer));
}

UsoDaMaquina lerUsoDaMaquina(const QJsonObject& o)
{
    UsoDaMaquina u;
    u.nome = lti::texto(o, "name");
    u.ligada = lti::texto(o, "state") == QLatin1String("running");
    u.usoDeProcessador = lti::decimal(o, "cpu_pct", 0.0);
    u.memoriaMb = lti::inteiro(o, "mem_mb", 0);
    u.segundosNoAr = lti::inteiroLongo(o, "uptime_s");
    return u;
}

UsoDoHospedeiro lerUsoDoHospedeiro(const QJsonObject& dados)
{
    UsoDoHospedeiro h;
    const QJsonValue v = lti::valor(dados, "host");
    if (!v.isObject())
        return h;
    const QJsonObject o = v.toObject();
    h.valido = true;
    h.carga1m = lti::decimal(o, "load_1m", 0.0);
    h.memoriaLivreMb = lti::inteiro(o, "mem_livre_mb", 0);
    h.memoriaMb = lti::inteiro(o, "mem_mb", 0);
    return h;
}

void pedirUso(const QObject* contexto, AoLerUso aoLer)
{
    struct Uso {
        QList<UsoDaMaquina> maquinas;
        UsoDoHospedeiro hospedeiro;
    };
    pedirLeituraEmSegundoPlano<Uso>(
        detalhe::linha(QStringLiteral("vm-stats")), contexto,
        [](const QJsonObject& dados, Uso& uso) {
            for (const QJsonValue& v : lti::lista(dados, "vms")) {
                UsoDaMaquina u = lerUsoDaMaquina(v.toObject());
                if (!u.nome.isEmpty())
                    uso.maquinas.append(std::move(u));
            }
            uso.hospedeiro = lerUsoDoHospedeiro(dados);
            return true;
        },
        [aoLer = std::move(aoLer)](bool ok, const Uso& uso, const QString& erro) {
            if (aoLer)
                aoLer(ok, uso.maquinas, uso.hospedeiro, erro);
        });
}

} // namespace zuna::dominio::virtualizacao
