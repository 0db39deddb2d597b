#include "simulador/ferramentas/network/FerramentaIp.h"

#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>
#include <QStringList>

namespace zuna::sim {

namespace {

bool ehIpv4(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (const QString& p : partes) {
        bool ok = false;
        if (p.isEmpty() || p.size() > 3 || p.toUInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}

Resposta semArgumentos()
{
    return falha(QStringLiteral("Faltam argumentos."), QStringLiteral("argumento"));
}

// Checks the address and mask words; an empty text when they are usable.
Resposta conferir(const QString& ip, const QString& mascara, bool* ok)
{
    *ok = false;
    if (!ehIpv4(ip))
        return falha(QStringLiteral("%1 não é um endereço IPv4.").arg(ip), QStringLiteral("endereco"));
    if (mascara.isEmpty())
        return falha(QStringLiteral("Informe a máscara."), QStringLiteral("mascara"));
    if (rede::prefixoDaMascara(mascara) < 0)
        return falha(QStringLiteral("A máscara %1 não pode ser usada.").arg(mascara), QStringLiteral("mascara"));
    *ok = true;
    return {};
}

// The address as four plain numbers ("010.0.0.1" is 10.0.0.1); the text itself when it is no address.
QString canonico(const QString& texto)
{
    if (!ehIpv4(texto))
        return texto;
    QStringList numeros;
    for (const QString& p : texto.split(QLatin1Char('.')))
        numeros << QString::number(p.toUInt());
    return numeros.join(QLatin1Char('.'));
}

// The card holding `ip` (in any spelling), or empty.
QString placaComEndereco(const QJsonObject& modelo, const QString& ip)
{
    const QString procurado = canonico(ip);
    for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
        for (const QJsonValue& e : v.toObject().value(QLatin1String("enderecos")).toArray()) {
            if (canonico(e.toObject().value(QLatin1String("ip")).toString()) == procurado)
                return v.toObject().value(QLatin1String("nome")).toString();
        }
    }
    return QString();
}

QJsonObject endereco(const QString& ip, const QString& mascara, bool primario)
{
    return {{QStringLiteral("ip"), ip}, {QStringLiteral("mascara"), mascara}, {QStringLiteral("primario"), primario}};
}

// Makes sure exactly one address is primary (the first when none is).
QJsonArray comPrimario(QJsonArray enderecos)
{
    bool tem = false;
    for (const QJsonValue& v : enderecos)
        tem = tem || v.toObject().value(QLatin1String("primario")).toBool();
    if (!tem && !enderecos.isEmpty()) {
        QJsonObject primeiro = enderecos.first().toObject();
        primeiro.insert(QLatin1String("primario"), true);
        enderecos.replace(0, primeiro);
    }
    return enderecos;
}

using Mudanca = std::function<Resposta(QJsonObject& placa, QJsonObject& modelo)>;

// Runs `mudar` on the named card of the model and writes the card back when
// the answer is ok.
Resposta naPlaca(const Pedido& p, const Mudanca& mudar)
{
    return rede::comModelo(p, [&](QJsonObject& modelo) {
        const QString nome = p.argumento(0);
        QJsonObject placa = rede::placa(modelo, nome);
        if (placa.isEmpty())
            return rede::placaDesconhecida(nome);
        Resposta r = mudar(placa, modelo);
        if (r.status == 0)
            rede::gravarPlaca(modelo, placa);
        return r;
    });
}

QJsonArray enderecosDe(const QJsonObject& placa)
{
    return placa.value(QLatin1String("enderecos")).toArray();
}

int indiceDoEndereco(const QJsonArray& enderecos, const QString& ip)
{
    for (int i = 0; i < enderecos.size(); ++i) {
        if (enderecos.at(i).toObject().value(QLatin1String("ip")).toString() == ip)
            return i;
    }
    return -1;
}

Resposta mensagem(const QString& texto)
{
    return ok({{QStringLiteral("mensagem"), texto}});
}

// The address is already on a card (`dono`).
Resposta enderecoEmOutraPlaca(const QString& ip, const QString& dono)
{
    return falha(QStringLiteral("O endereço %1 já está na placa %2.").arg(ip, dono), QStringLiteral("existe"));
}

// The new address and mask of a request (second and third words): usable, and
// on no card but `podeEstarEm` (empty: on no card at all).
Resposta conferirNovo(const QJsonObject& modelo, const Pedido& p, const QString& podeEstarEm, bool* ok)
{
    Resposta r = conferir(p.argumento(1), p.argumento(2), ok);
    if (!*ok)
        return r;
    const QString dono = placaComEndereco(modelo, p.argumento(1));
    if (!dono.isEmpty() && dono != podeEstarEm) {
        *ok = false;
        return enderecoEmOutraPlaca(p.argumento(1), dono);
    }
    return {};
}

// The address a request names (second word) is not on its card (first word).
Resposta enderecoAusente(const Pedido& p)
{
    return falha(QStringLiteral("O endereço %1 não está na placa %2.").arg(p.argumento(1), p.argumento(0)),
                 QStringLiteral("nao_encontrada"));
}

} // namespace

FerramentaIp::FerramentaIp() : Ferramenta(QStringLiteral("/opt/zuna/bin/ip"), nullptr)
{
    verboDeLeitura(QStringLiteral("enderecos"), [](const Pedido& p, QJsonObject&) {
        return rede::comModelo(p, [&](QJsonObject& modelo) {
            const QJsonObject placa = rede::placa(modelo, p.argumento(0));
            if (placa.isEmpty())
                return rede::placaDesconhecida(p.argumento(0));
            QJsonArray lista;
            for (const QJsonValue& v : enderecosDe(placa)) {
                const QJsonObject e = v.toObject();
                lista.append(QJsonObject{
                    {QStringLiteral("ip"), e.value(QLatin1String("ip"))},
                    {QStringLiteral("mascara"), e.value(QLatin1String("mascara"))},
                    {QStringLiteral("cidr"), rede::prefixoDaMascara(e.value(QLatin1String("mascara")).toString())},
                    {QStringLiteral("primario"), e.value(QLatin1String("primario")).toBool()}});
            }
            const QJsonObject opcoes = placa.value(QLatin1String("dhcp_opcoes")).toObject();
            const auto opcao = [&](const char* chave, int padrao) {
                return opcoes.contains(QLatin1String(chave)) ? (opcoes.value(QLatin1String(chave)).toBool() ? 1 : 0)
                                                             : padrao;
            };
            return ok({{QStringLiteral("interface"), placa.value(QLatin1String("nome"))},
                       {QStringLiteral("dhcp"), placa.value(QLatin1String("dhcp")).toBool()},
                       {QStringLiteral("dhcp_opcoes"), QJsonObject{{QStringLiteral("dns"), opcao("dns", 1)},
                                                                   {QStringLiteral("rota"), opcao("rota", 1)},
                                                                   {QStringLiteral("manter"), opcao("manter", 0)}}},
                       {QStringLiteral("enderecos"), lista}});
        });
    });

    verboDeAlteracao(QStringLiteral("adicionar"), [](const Pedido& p, QJsonObject&) {
        if (p.argumentos.size() < 3)
            return semArgumentos();
        return naPlaca(p, [&](QJsonObject& placa, QJsonObject& modelo) {
            bool usavel = false;
            Resposta r = conferirNovo(modelo, p, QString(), &usavel);
            if (!usavel)
                return r;
            QJsonArray lista = enderecosDe(placa);
            lista.append(endereco(p.argumento(1), p.argumento(2), false));
            placa.insert(QLatin1String("enderecos"), comPrimario(lista));
            return mensagem(QStringLiteral("Endereço %1 acrescentado em %2.").arg(p.argumento(1), p.argumento(0)));
        });
    });

    verboDeAlteracao(QStringLiteral("editar"), [](const Pedido& p, QJsonObject&) {
        if (p.argumentos.size() < 4)
            return semArgumentos();
        return naPlaca(p, [&](QJsonObject& placa, QJsonObject& modelo) {
            QJsonArray lista = enderecosDe(placa);
            const int i = indiceDoEndereco(lista, p.argumento(1));
            if (i < 0)
                return enderecoAusente(p);
            bool usavel = false;
            Resposta r = conferir(p.argumento(2), p.argumento(3), &usavel);
            if (!usavel)
                return r;
            const QString dono = placaComEndereco(modelo, p.argumento(2));
            if (!dono.isEmpty() && canonico(p.argumento(2)) != canonico(p.argumento(1)))
                return enderecoEmOutraPlaca(p.argumento(2), dono);
            QJsonObject e = lista.at(i).toObject();
            e.insert(QLatin1String("ip"), p.argumento(2));
            e.insert(QLatin1String("mascara"), p.argumento(3));
            lista.replace(i, e);
            placa.insert(QLatin1String("enderecos"), lista);
            return mensagem(QStringLiteral("Endereço %1 alterado para %2.").arg(p.argumento(1), p.argumento(2)));
        });
    });

    verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject&) {
        if (p.argumentos.size() < 2)
            return semArgumentos();
        return naPlaca(p, [&](QJsonObject& placa, QJsonObject&) {
            QJsonArray lista = enderecosDe(placa);
            const int i = indiceDoEndereco(lista, p.argumento(1));
            if (i < 0)
                return enderecoAusente(p);
            lista.removeAt(i);
            placa.insert(QLatin1String("enderecos"), comPrimario(lista));
            return mensagem(QStringLiteral("Endereço %1 removido de %2.").arg(p.argumento(1), p.argumento(0)));
        });
    });

    verboDeAlteracao(QStringLiteral("definir"), [](const Pedido& p, QJsonObject&) {
        if (p.argumentos.size() < 3)
            return semArgumentos();
        return naPlaca(p, [&](QJsonObject& placa, QJsonObject& modelo) {
            bool usavel = false;
            Resposta r = conferirNovo(modelo, p, p.argumento(0), &usavel);
            if (!usavel)
                return r;
            placa.insert(QLatin1String("enderecos"), QJsonArray{endereco(p.argumento(1), p.argumento(2), true)});
            placa.insert(QLatin1String("dhcp"), false);
            return mensagem(QStringLiteral("A placa %1 ficou só com %2.").arg(p.argumento(0), p.argumento(1)));
        });
    });

    verboDeAlteracao(QStringLiteral("dhcp"), [](const Pedido& p, QJsonObject&) {
        if (p.argumentos.size() < 4)
            return semArgumentos();
        return naPlaca(p, [&](QJsonObject& placa, QJsonObject& modelo) {
            const bool manter = p.argumento(3) == QLatin1String("1");
            QJsonObject servidor = modelo.value(QLatin1String("servidor_dhcp")).toObject();
            const int proximo = servidor.value(QLatin1String("proximo")).toInt(10);
            const QString ip = servidor.value(QLatin1String("rede")).toString(QStringLiteral("10.99.0."))
                               + QString::number(proximo);
            servidor.insert(QLatin1String("proximo"), proximo + 1);
            modelo.insert(QLatin1String("servidor_dhcp"), servidor);
            QJsonArray lista = manter ? enderecosDe(placa) : QJsonArray();
            QJsonObject novo = endereco(ip, QStringLiteral("255.255.255.0"), false);
            novo.insert(QLatin1String("dhcp"), true);
            lista.append(novo);
            placa.insert(QLatin1String("enderecos"), comPrimario(lista));
            placa.insert(QLatin1String("dhcp"), true);
            placa.insert(QLatin1String("dhcp_opcoes"),
                         QJsonObject{{QStringLiteral("dns"), p.argumento(1) == QLatin1String("1")},
                                     {QStringLiteral("rota"), p.argumento(2) == QLatin1String("1")},
                                     {QStringLiteral("manter"), manter}});
            return mensagem(QStringLiteral("A placa %1 recebeu %2 do servidor DHCP.").arg(p.argumento(0), ip));
        });
    });
}

void FerramentaIp::acrescentarVerbo(const QString& nome, bool altera, Manipulador m)
{
    if (altera)
        verboDeAlteracao(nome, std::move(m));
    else
        verboDeLeitura(nome, std::move(m));
}

ZUNA_FABRICA_DE_FERRAMENTA(FerramentaIp)

} // namespace zuna::sim
