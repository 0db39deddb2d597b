#include "simulador/ferramentas/ppp/ApoioPpp.h"

#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QSet>

#include <QJsonDocument>

namespace zuna::sim::ppp {

const QString kProximo = QStringLiteral("proximo");

Resposta argumentoRuim(const QString& texto)
{
    return falha(texto, QStringLiteral("argumento"));
}

Resposta naoEncontrado(int id)
{
    return falha(QStringLiteral("Registro %1 não encontrado.").arg(id), QStringLiteral("nao_encontrado"));
}

Resposta mensagem(const QJsonObject& estado, const QString& texto)
{
    if (estado.value(QLatin1String("sem_mensagem")).toBool())
        return ok();
    return ok({{QStringLiteral("mensagem"), texto}});
}

bool lerId(const Pedido& p, int* id)
{
    const QString palavra = p.argumento(1);
    bool ok = false;
    *id = palavra.toInt(&ok, 10);
    return ok && !palavra.isEmpty() && palavra.at(0).isDigit();
}

bool lerObjeto(const Pedido& p, QJsonObject* objeto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(p.comEntrada ? p.entrada : p.argumento(1).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *objeto = doc.object();
    return true;
}

int indiceDoId(const QJsonArray& lista, int id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).toObject().value(QLatin1String("id")).toInteger(-1) == id)
            return i;
    return -1;
}

Resposta salvarNaLista(QJsonObject& grupo, const QString& chave, QJsonObject novo,
                       const std::function<void(QJsonObject& novo, const QJsonObject* antigo)>& manter)
{
    QJsonArray lista = grupo.value(chave).toArray();
    const QJsonValue valorDoId = novo.value(QLatin1String("id"));
    if (!valorDoId.isDouble())
        return argumentoRuim(QStringLiteral("Falta o id."));
    const int id = valorDoId.toInt(-1);
    if (id == 0) {
        const int proximo = qMax(1, grupo.value(kProximo).toInt(1));
        novo.insert(QStringLiteral("id"), proximo);
        grupo.insert(kProximo, proximo + 1);
        manter(novo, nullptr);
        lista.append(novo);
    } else {
        const int i = indiceDoId(lista, id);
        if (i < 0)
            return naoEncontrado(id);
        const QJsonObject antigo = lista.at(i).toObject();
        manter(novo, &antigo);
        lista.replace(i, novo);
    }
    grupo.insert(chave, lista);
    return ok();
}

Resposta removerDaLista(const Pedido& p, QJsonObject& grupo, const QString& chave)
{
    int id = 0;
    if (!lerId(p, &id))
        return argumentoRuim(QStringLiteral("Id inválido."));
    QJsonArray lista = grupo.value(chave).toArray();
    const int i = indiceDoId(lista, id);
    if (i < 0)
        return naoEncontrado(id);
    lista.removeAt(i);
    grupo.insert(chave, lista);
    return ok();
}

bool placaExiste(const Pedido& p, const QString& nome)
{
    bool existe = false;
    const QString procurada = nome.trimmed();
    rede::comModelo(p, [&](QJsonObject& modelo) {
        for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
            const QJsonObject placa = v.toObject();
            existe = existe
                || (placa.value(QLatin1String("existe")).toBool(true)
                    && placa.value(QLatin1String("nome")).toString().compare(procurada, Qt::CaseInsensitive) == 0);
        }
        return ok();
    });
    return existe;
}

namespace {

const QString kTipoPpp = QStringLiteral("ppp");

void acrescentarLink(QSet<QString>& links, const QJsonValue& v, const char* chave)
{
    const QString nome = v.toObject().value(QLatin1String(chave)).toString().trimmed();
    if (!nome.isEmpty())
        links.insert(nome);
}

} // namespace

void sincronizarPlacas(const Pedido& p, const QJsonObject& estado)
{
    QSet<QString> links;
    for (const char* grupo : {"pppoe-cliente", "l2tp-cliente"})
        for (const QJsonValue& c :
             estado.value(QLatin1String(grupo)).toObject().value(QLatin1String("clientes")).toArray())
            acrescentarLink(links, c, "active_iface");
    const QJsonObject porPlaca =
        estado.value(QLatin1String("pppoe-servidor")).toObject().value(QLatin1String("sessions")).toObject();
    for (const QJsonValue& sessoes : porPlaca)
        for (const QJsonValue& s : sessoes.toArray())
            acrescentarLink(links, s, "interface");
    for (const QJsonValue& s :
         estado.value(QLatin1String("l2tp-servidor")).toObject().value(QLatin1String("sessions")).toArray())
        acrescentarLink(links, s, "interface");

    rede::comModelo(p, [&](QJsonObject& modelo) {
        QJsonArray placas;
        QSet<QString> presentes;
        for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
            const QJsonObject placa = v.toObject();
            const QString nome = placa.value(QLatin1String("nome")).toString();
            if (placa.value(QLatin1String("tipo")).toString() == kTipoPpp && !links.contains(nome))
                continue;
            presentes.insert(nome);
            placas.append(placa);
        }
        QStringList novos(links.begin(), links.end());
        novos.sort();
        for (const QString& nome : novos) {
            if (presentes.contains(nome))
                continue;
            placas.append(QJsonObject{{QStringLiteral("nome"), nome},
                                      {QStringLiteral("tipo"), kTipoPpp},
                                      {QStringLiteral("status"), QStringLiteral("active")},
                                      {QStringLiteral("mac"), QString()},
                                      {QStringLiteral("mtu"), 1492},
                                      {QStringLiteral("descricao"), QString()},
                                      {QStringLiteral("ativa"), true},
                                      {QStringLiteral("flags"), QStringLiteral("UP,POINTOPOINT,RUNNING,MULTICAST")},
                                      {QStringLiteral("parent"), QString()},
                                      {QStringLiteral("vlan_id"), 0},
                                      {QStringLiteral("rx_bytes"), 0},
                                      {QStringLiteral("tx_bytes"), 0},
                                      {QStringLiteral("rx_packets"), 0},
                                      {QStringLiteral("tx_packets"), 0},
                                      {QStringLiteral("enderecos"), QJsonArray()}});
        }
        modelo.insert(QStringLiteral("placas"), placas);
        return ok();
    });
}

QJsonObject objetoDoTexto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace zuna::sim::ppp
