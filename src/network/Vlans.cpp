#include "network/Vlans.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "network/Despachar.h"

#include <QHostAddress>
#include <QJsonArray>

#include <algorithm>

namespace zuna::dominio::interfaces {

namespace le = zuna::dominio::leitura;

namespace {

bool verdadeiroSeAusente(const QJsonObject& o, const char* chave)
{
    return !leitura::contem(o, chave) || leitura::booleano(o, chave, false);
}

} // namespace

Vlan lerVlan(const QJsonObject& o)
{
    Vlan v;
    v.nome = le::texto(o, "nome");
    v.status = le::texto(o, "status");
    v.mac = le::texto(o, "mac");
    v.ip = le::texto(o, "ip");
    v.parent = le::texto(o, "parent");
    v.vlanId = le::inteiro(o, "vlan_id");
    v.mtu = le::inteiro(o, "mtu");
    v.existe = verdadeiroSeAusente(o, "existe");
    v.persistida = verdadeiroSeAusente(o, "persistida");
    return v;
}

Vxlan lerVxlan(const QJsonObject& o)
{
    Vxlan v;
    v.nome = le::texto(o, "nome");
    v.status = le::texto(o, "status");
    v.mac = le::texto(o, "mac");
    v.ip = le::texto(o, "ip");
    v.mode = le::texto(o, "mode");
    v.local = le::texto(o, "local");
    v.remote = le::texto(o, "remote");
    v.parent = le::texto(o, "parent");
    v.vni = le::inteiro(o, "vni");
    v.mtu = le::inteiro(o, "mtu");
    v.localPort = le::inteiro(o, "local_port");
    v.remotePort = le::inteiro(o, "remote_port");
    return v;
}

bool lerVlans(const QJsonObject& dados, le::ListaLida<Vlan>& lista)
{
    return le::lerLista(
        dados, "vlans", lerVlan, [](const Vlan& v) { return !v.nome.isEmpty(); }, lista);
}

bool lerVxlans(const QJsonObject& dados, le::ListaLida<Vxlan>& lista)
{
    return le::lerLista(
        dados, "vxlans", lerVxlan, [](const Vxlan& v) { return !v.nome.isEmpty(); }, lista);
}

void pedirVlans(const QObject* contexto, AoLer<leitura::ListaLida<Vlan>> aoReceber)
{
    // Thousands of VLANs take long to read: that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<le::ListaLida<Vlan>>(
        comando::montar(kFerramentaInterface, QStringLiteral("vlan-listar")), contexto, &lerVlans,
        [aoReceber = std::move(aoReceber)](bool ok, const le::ListaLida<Vlan>& lista, const QString& erro) {
            aoReceber(ok, ok ? lista : le::ListaLida<Vlan>(), erro);
        },
        QStringLiteral("Não consegui ler as VLANs."));
}

void pedirVxlans(const QObject* contexto, AoLer<leitura::ListaLida<Vxlan>> aoReceber)
{
    pedirLeituraEmSegundoPlano<le::ListaLida<Vxlan>>(
        comando::montar(kFerramentaInterface, QStringLiteral("vxlan-listar")), contexto, &lerVxlans,
        [aoReceber = std::move(aoReceber)](bool ok, const le::ListaLida<Vxlan>& lista, const QString& erro) {
            aoReceber(ok, ok ? lista : le::ListaLida<Vxlan>(), erro);
        },
        QStringLiteral("Não consegui ler as VXLANs."));
}

void criarVlan(const QObject* contexto, int vlanId, const QString& parent, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("VLAN %1 criada em %2").arg(QString::number(vlanId), parent));
    despachar(contexto, QStringLiteral("vlan-criar"), {QString::number(vlanId), parent}, std::move(aoConcluir),
              QStringLiteral("VLAN criada."));
}

void removerVlan(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("VLAN %1 removida").arg(nome));
    despachar(contexto, QStringLiteral("vlan-remover"), {nome}, std::move(aoConcluir),
              QStringLiteral("VLAN removida."));
}

QStringList palavrasDaVxlan(int vni, const QString& local, const QString& remoto, bool grupo, const QString& parent,
                            int portaLocal, int portaRemota, int mtu, int ttl)
{
    QStringList p{
        QStringLiteral("vni=%1").arg(vni), QStringLiteral("local=%1").arg(local.trimmed()),
        QStringLiteral("%1=%2").arg(grupo ? QStringLiteral("group") : QStringLiteral("remote"), remoto.trimmed())};
    if (!parent.trimmed().isEmpty())
        p << QStringLiteral("parent=%1").arg(parent.trimmed());
    if (portaLocal > 0)
        p << QStringLiteral("lport=%1").arg(portaLocal);
    if (portaRemota > 0)
        p << QStringLiteral("rport=%1").arg(portaRemota);
    if (mtu > 0)
        p << QStringLiteral("mtu=%1").arg(mtu);
    if (ttl > 0)
        p << QStringLiteral("ttl=%1").arg(ttl);
    return p;
}

void criarVxlan(const QObject* contexto, int vni, const QString& local, const QString& remoto, bool grupo,
                const QString& parent, int portaLocal, int portaRemota, int mtu, int ttl, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Túnel VXLAN %1 criado").arg(QString::number(vni)));
    despachar(contexto, QStringLiteral("vxlan-criar"),
              palavrasDaVxlan(vni, local, remoto, grupo, parent, portaLocal, portaRemota, mtu, ttl),
              std::move(aoConcluir), QStringLiteral("Túnel criado."));
}

void removerVxlan(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Túnel VXLAN %1 removido").arg(nome));
    despachar(contexto, QStringLiteral("vxlan-remover"), {nome}, std::move(aoConcluir),
              QStringLiteral("Túnel VXLAN removido."));
}

QString validarMtuDoTunel(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const int mtu = t.toInt(&ok, 10);
    if (!soDigitos(t) || !ok)
        return QStringLiteral("O MTU é um número inteiro.");
    if (mtu < 576 || mtu > 9000)
        return QStringLiteral(
            "No túnel o MTU vai de 576 a 9000 (o comum é 1450, porque o cabeçalho do túnel come parte do quadro).");
    return QString();
}

QString validarVlanId(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o número da VLAN.");
    bool ok = false;
    const int id = t.toInt(&ok, 10);
    if (!soDigitos(t) || !ok || id < 1 || id > 4094)
        return QStringLiteral("O número da VLAN vai de 1 a 4094.");
    return QString();
}

QString validarVni(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o VNI do túnel.");
    bool ok = false;
    qint64 vni = t.toLongLong(&ok, 10);
    if (!ok)
        vni = 0;
    if (!soDigitos(t) || vni < 1 || vni > 16777214)
        return QStringLiteral("O VNI vai de 1 a 16777214.");
    return QString();
}

QString validarPortaDoTunel(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const int porta = t.toInt(&ok, 10);
    if (!ok || porta < 1 || porta > 65535)
        return QStringLiteral("A porta vai de 1 a 65535 (ou vazia para usar a padrão, 4789).");
    return QString();
}

QString validarEnderecoDoTunel(const QString& valor, const QString& qual)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço %1 do túnel.").arg(qual);
    const QString recusa = QStringLiteral("O endereço %1 precisa ser um IP válido.").arg(qual);
    QHostAddress endereco;
    if (t.contains(QLatin1Char('%')) || !endereco.setAddress(t))
        return recusa;
    if (endereco.protocol() == QAbstractSocket::IPv6Protocol)
        return QString();
    const QStringList partes = t.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return recusa;
    for (const QString& p : partes) {
        if (p.isEmpty())
            return recusa;
    }
    return QString();
}

bool vlanNaLista(const QList<Vlan>& vlans, int vlanId, const QString& parent)
{
    return std::any_of(vlans.cbegin(), vlans.cend(),
                       [&](const Vlan& v) { return v.vlanId == vlanId && v.parent == parent; });
}

bool vxlanNaLista(const QList<Vxlan>& tuneis, int vni, const QString& local, const QString& remoto)
{
    return std::any_of(tuneis.cbegin(), tuneis.cend(), [&](const Vxlan& v) {
        return v.vni == vni && v.local.trimmed() == local.trimmed() && v.remote.trimmed() == remoto.trimmed();
    });
}

bool renomeadaNaLista(const QList<Vxlan>& tuneis, const QString& antigo, const QString& novo)
{
    bool achada = false;
    for (const Vxlan& v : tuneis) {
        if (v.nome == antigo)
            return false;
        achada = achada || v.nome == novo;
    }
    return achada;
}

} // namespace zuna::dominio::interfaces
