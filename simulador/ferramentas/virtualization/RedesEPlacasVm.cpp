// The simulated tool's virtual networks and the machines' network cards.
#include "simulador/Maquina.h"
#include "simulador/ferramentas/virtualization/ModeloDeVirtualizacao.h"

#include <QRegularExpression>
#include <QSet>

namespace zuna::sim::vm {

namespace {

const QLatin1String kRedesVm("switches");

bool tipoDePlacaVm(const QString& tipo)
{
    return tipo == QLatin1String("virtio-net") || tipo == QLatin1String("e1000") || tipo == QLatin1String("e1000e");
}

bool macValidaVm(const QString& mac)
{
    const QStringList partes = mac.split(QLatin1Char(':'));
    if (partes.size() != 6)
        return false;
    for (const QString& p : partes) {
        bool ok = false;
        if (p.size() != 2 || (p.toInt(&ok, 16), !ok))
            return false;
    }
    return true;
}

// Every MAC of every machine's cards, in lower case.
QSet<QString> macsEmUsoVm(const QJsonObject& estado)
{
    QSet<QString> saida;
    for (const QJsonValue& m : estado.value(kMaquinasVm).toArray())
        for (const QJsonValue& p : m.toObject().value(QLatin1String("placas")).toArray())
            saida.insert(textoVm(p.toObject(), "mac").toLower());
    return saida;
}

// Applies "switch", "mac" and "tipo" of `arg` to `placa`; a refusal when one
// of them cannot be taken. A new card without "mac" gets a drawn one.
std::optional<Resposta> aplicarPlacaVm(const QJsonObject& arg, QJsonObject& estado, QJsonObject& placa, bool nova)
{
    const QString rede = textoVm(arg, "switch");
    if (rede.isEmpty())
        return falha(QStringLiteral("Escolha a rede da placa."), QStringLiteral("validacao"));
    if (!temTextoNaListaVm(estado.value(kRedesVm).toArray(), rede, "name"))
        return falha(QStringLiteral("Não existe rede virtual \"%1\".").arg(rede), QStringLiteral("nao_encontrada"));
    const QString tipo = arg.contains(QLatin1String("tipo")) ? textoVm(arg, "tipo")
        : nova                                               ? QStringLiteral("virtio-net")
                                                             : textoVm(placa, "type");
    if (!tipoDePlacaVm(tipo))
        return falha(QStringLiteral("Modelo de placa desconhecido: \"%1\".").arg(tipo), QStringLiteral("validacao"));
    QString mac = textoVm(placa, "mac");
    if (arg.contains(QLatin1String("mac"))) {
        mac = textoVm(arg, "mac");
        if (!macValidaVm(mac))
            return falha(QStringLiteral("Endereço físico inválido: \"%1\".").arg(mac), QStringLiteral("validacao"));
        if (mac.compare(textoVm(placa, "mac"), Qt::CaseInsensitive) != 0 && macsEmUsoVm(estado).contains(mac.toLower()))
            return falha(QStringLiteral("Outra placa já usa o endereço %1.").arg(mac), QStringLiteral("existe"));
    } else if (nova) {
        mac = macNovaVm(estado);
    }
    placa = QJsonObject{{QStringLiteral("type"), tipo}, {QStringLiteral("switch"), rede}, {QStringLiteral("mac"), mac}};
    return std::nullopt;
}

} // namespace

Resposta listarRedesVm(const Pedido& p, QJsonObject& estado)
{
    QJsonArray placas;
    for (const QJsonValue& v : Maquina::de(p).interfaces())
        placas.append(QJsonObject{{QStringLiteral("name"), textoVm(v.toObject(), "iface")}});
    return ok({{QStringLiteral("switches"), estado.value(kRedesVm).toArray()}, {QStringLiteral("host_nics"), placas}});
}

Resposta criarRedeVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    const QString nome = textoVm(arg, "nome");
    static const QRegularExpression aceito(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (!aceito.match(nome).hasMatch())
        return falha(QStringLiteral("Nome de rede inválido."), QStringLiteral("validacao"));
    QJsonArray redes = estado.value(kRedesVm).toArray();
    if (temTextoNaListaVm(redes, nome, "name"))
        return falha(QStringLiteral("Já existe a rede \"%1\".").arg(nome), QStringLiteral("existe"));
    const QString placa = textoVm(arg, "iface");
    if (arg.contains(QLatin1String("iface"))) {
        bool existe = false;
        for (const QJsonValue& v : Maquina::de(p).interfaces())
            existe = existe || textoVm(v.toObject(), "iface") == placa;
        if (!existe)
            return falha(QStringLiteral("O equipamento não tem a placa \"%1\".").arg(placa),
                         QStringLiteral("nao_encontrada"));
    }
    const bool nat = arg.value(QLatin1String("nat")).toBool();
    redes.append(QJsonObject{
        {QStringLiteral("name"), nome},
        {QStringLiteral("type"), QStringLiteral("standard")},
        {QStringLiteral("iface"), placa},
        {QStringLiteral("ports"), placa},
        {QStringLiteral("subnet"), nat ? QStringLiteral("10.%1.0.0/24").arg(200 + redes.size()) : QString()},
        {QStringLiteral("nat"), nat}});
    estado.insert(kRedesVm, redes);
    return ok();
}

Resposta removerRedeVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    const QString nome = textoVm(arg, "nome");
    QJsonArray redes = estado.value(kRedesVm).toArray();
    int i = -1;
    for (int k = 0; k < redes.size(); ++k)
        if (textoVm(redes.at(k).toObject(), "name") == nome)
            i = k;
    if (i < 0)
        return falha(QStringLiteral("Não existe rede virtual \"%1\".").arg(nome), QStringLiteral("nao_encontrada"));
    QStringList usando;
    for (const QJsonValue& m : estado.value(kMaquinasVm).toArray())
        for (const QJsonValue& placa : m.toObject().value(QLatin1String("placas")).toArray())
            if (textoVm(placa.toObject(), "switch") == nome && !usando.contains(textoVm(m.toObject(), "name")))
                usando << textoVm(m.toObject(), "name");
    if (!usando.isEmpty() && arg.value(QLatin1String("forcar")) != QJsonValue(true))
        return falha(QStringLiteral("A rede \"%1\" está em uso por: %2.").arg(nome, usando.join(QStringLiteral(", "))),
                     QStringLiteral("em_uso"));
    redes.removeAt(i);
    estado.insert(kRedesVm, redes);
    return ok();
}

Resposta listarPlacasVm(const Pedido& p, QJsonObject& estado)
{
    const QString nome = textoVm(p.argumentoJson(), "nome");
    const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
    const int i = acharMaquinaVm(maquinas, nome);
    if (i < 0)
        return semMaquinaVm(nome);
    const QJsonArray redes = estado.value(kRedesVm).toArray();
    QJsonArray nics;
    const QJsonArray placas = maquinas.at(i).toObject().value(QLatin1String("placas")).toArray();
    for (int k = 0; k < placas.size(); ++k) {
        const QJsonObject placa = placas.at(k).toObject();
        nics.append(
            QJsonObject{{QStringLiteral("index"), k},
                        {QStringLiteral("type"), textoVm(placa, "type")},
                        {QStringLiteral("switch"), textoVm(placa, "switch")},
                        {QStringLiteral("mac"), textoVm(placa, "mac")},
                        {QStringLiteral("rede_existe"), temTextoNaListaVm(redes, textoVm(placa, "switch"), "name")}});
    }
    return ok({{QStringLiteral("nics"), nics}, {QStringLiteral("switches"), redes}});
}

Resposta adicionarPlacaVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject& e) -> std::optional<Resposta> {
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        if (placas.size() >= 32)
            return falha(QStringLiteral("A máquina já tem 32 placas."), QStringLiteral("validacao"));
        QJsonObject placa;
        if (auto recusa = aplicarPlacaVm(arg, e, placa, true))
            return recusa;
        placas.append(placa);
        m.insert(QStringLiteral("placas"), placas);
        return std::nullopt;
    });
}

Resposta editarPlacaVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject& e) -> std::optional<Resposta> {
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        const int idx = arg.value(QLatin1String("idx")).toInt(-1);
        if (idx < 0 || idx >= placas.size())
            return falha(QStringLiteral("Não há placa na posição %1.").arg(idx), QStringLiteral("nao_encontrado"));
        QJsonObject placa = placas.at(idx).toObject();
        if (auto recusa = aplicarPlacaVm(arg, e, placa, false))
            return recusa;
        placas[idx] = placa;
        m.insert(QStringLiteral("placas"), placas);
        return std::nullopt;
    });
}

Resposta removerPlacaVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        const int idx = arg.value(QLatin1String("idx")).toInt(-1);
        if (idx < 0 || idx >= placas.size())
            return falha(QStringLiteral("Não há placa na posição %1.").arg(idx), QStringLiteral("nao_encontrado"));
        const QString mac = textoVm(placas.at(idx).toObject(), "mac");
        if (arg.contains(QLatin1String("mac_esperado"))
            && textoVm(arg, "mac_esperado").compare(mac, Qt::CaseInsensitive) != 0)
            return falha(QStringLiteral("A placa na posição %1 agora tem o endereço %2, não %3. Nada foi removido.")
                             .arg(QString::number(idx), mac, textoVm(arg, "mac_esperado")),
                         QStringLiteral("mac_esperado"));
        placas.removeAt(idx);
        m.insert(QStringLiteral("placas"), placas);
        return std::nullopt;
    });
}

} // namespace zuna::sim::vm
