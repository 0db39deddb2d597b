// The appliance's DHCP server tool: the shared service model (status and the
// "servico {acao}" dialect, no start-at-boot switch) plus the DHCP verbs.
//
//   status            -> the service keys + "active_leases" (leases handed out) and "pendente"
//   config-ler        -> {"global":{...}, "subnets":[...]}
//   reserva-listar    -> {"reservas":[...]}
//   leases-ativos     -> {"leases":[...], "reservas_fixas":n, "pools":[...]}
//   subnet-salvar     {"subnet":{...}}           subnet-remover {"interface"}
//   subnet-alternar   {"interface","enabled"}    reserva-salvar {"lease":{...}}
//   reserva-remover   {"id"}                     reserva-alternar {"id","enabled"}
//   config-salvar-global {enabled, authoritative, default_lease_time, max_lease_time, log_facility}
//                     (key by key over the stored options; the times as numbers or as text)
//   aplicar           -> {"running", "mensagem"}; clears "pendente"
//   testar            -> {"valido", "output", "conf"}; changes nothing
//
// One range per card. Saving a range whose "id" is 0 on a card that already
// has one replaces that range (it keeps the old range's id); saving under a
// known id changes that range, and when its card changed to a card that has
// another range, that other range is dropped (the range moves there). Card
// names compare without regard to letter case. Every change sets "pendente".
//
// Pools: one per range that is on, with "capacidade" the addresses from
// range_start to range_end, "usados" the leases inside that span and
// "livres" the difference.
//
// Scenario switches in the state (a test sets them with definirEstado):
//   "aplicar_derruba": true   -> "aplicar" writes the configuration, but the
//                                server stays down ("running" false);
//   "config_invalida": true   -> "testar" answers "valido" false with the
//                                checker's complaint, and "aplicar" fails;
//   "respostas_fixas": {"verbo": {...}} -> that verb answers ok with exactly
//                                this data and changes nothing (odd shapes:
//                                a missing key, a value of another JSON type).
// Delays and failures per verb come from the scenario's fault switches.
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QJsonArray>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace zuna::sim {

namespace {

const QLatin1String kGlobal("global");
const QLatin1String kSubnets("subnets");
const QLatin1String kReservas("reservas");
const QLatin1String kLeases("leases");
const QLatin1String kPendente("pendente");
const QLatin1String kServico("servico");

constexpr const char* kSemente = R"({
  "servico": {"rodando": true, "instalado": true, "sobe_no_boot": true,
              "versao": "isc-dhcpd 4.4.3", "segundos_no_ar": 93784},
  "global": {"enabled": true, "authoritative": true, "default_lease_time": 86400,
             "max_lease_time": 172800, "log_facility": "local7"},
  "subnets": [
    {"id": 1, "interface": "em1", "network": "192.168.10.0", "netmask": "255.255.255.0",
     "range_start": "192.168.10.100", "range_end": "192.168.10.200", "gateway": "192.168.10.1",
     "dns_primary": "192.168.10.1", "dns_secondary": "8.8.8.8", "domain_name": "escritorio.lan",
     "ntp_server": "192.168.10.1", "lease_time": 0, "enabled": true, "comment": "Rede do escritório"},
    {"id": 2, "interface": "bridge0", "network": "10.30.0.0", "netmask": "255.255.255.0",
     "range_start": "10.30.0.50", "range_end": "10.30.0.60", "gateway": "10.30.0.1",
     "dns_primary": "10.30.0.1", "dns_secondary": "", "domain_name": "", "ntp_server": "",
     "lease_time": 3600, "enabled": false, "comment": "Convidados"}
  ],
  "reservas": [
    {"id": 1, "hostname": "impressora", "mac": "AA:BB:CC:00:11:22", "ip": "192.168.10.20",
     "interface": "em1", "enabled": true, "comment": "Impressora do 2º andar"},
    {"id": 2, "hostname": "nas", "mac": "00:1B:21:3C:4D:5E", "ip": "192.168.10.30",
     "interface": "", "enabled": true, "comment": ""},
    {"id": 3, "hostname": "antigo", "mac": "00:1B:21:AA:BB:CC", "ip": "172.16.5.9",
     "interface": "", "enabled": false, "comment": "Máquina da rede velha"}
  ],
  "leases": [
    {"ip": "192.168.10.101", "mac": "3C:52:82:10:20:30", "hostname": "notebook-ana",
     "starts": "2026/12/13 08:02:11", "ends": "2026/12/14 08:02:11", "state": "active"},
    {"ip": "192.168.10.102", "mac": "3C:52:82:10:20:31", "hostname": "",
     "starts": "2026/12/13 09:15:40", "ends": "2026/12/14 09:15:40", "state": "active"},
    {"ip": "192.168.10.150", "mac": "F0:18:98:AA:00:01", "hostname": "celular",
     "starts": "2026/12/13 10:40:00", "ends": "2026/12/14 10:40:00", "state": "active"}
  ],
  "pendente": false
})";

// A dotted IPv4 address as a number (first octet high); 0 when it is none.
quint32 numeroDe(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('.'));
    if (partes.size() != 4)
        return 0;
    quint32 n = 0;
    for (const QString& parte : partes) {
        bool ok = false;
        const uint octeto = parte.toUInt(&ok);
        if (!ok || parte.isEmpty() || parte.size() > 3 || octeto > 255)
            return 0;
        n = (n << 8) | octeto;
    }
    return n;
}

bool mesmaPlaca(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int proximoId(const QJsonArray& lista)
{
    int maior = 0;
    for (const QJsonValue& v : lista)
        maior = qMax(maior, v.toObject().value(QLatin1String("id")).toInt());
    return maior + 1;
}

Resposta mudou(QJsonObject& estado, const QString& mensagem)
{
    estado.insert(kPendente, true);
    return ok({{QStringLiteral("mensagem"), mensagem}});
}

Resposta invalido(const QString& erro)
{
    return falha(erro, QStringLiteral("validacao"));
}

Resposta naoEncontrado(const QString& erro)
{
    return falha(erro, QStringLiteral("nao_encontrado"));
}

QJsonArray pools(const QJsonObject& estado)
{
    // The leases' addresses once, in order: each range counts its own with
    // two searches (a thousand ranges over 100 000 leases stay instant).
    std::vector<quint32> enderecos;
    for (const QJsonValue& l : estado.value(kLeases).toArray())
        enderecos.push_back(numeroDe(l.toObject().value(QLatin1String("ip")).toString()));
    std::sort(enderecos.begin(), enderecos.end());
    QJsonArray saida;
    for (const QJsonValue& v : estado.value(kSubnets).toArray()) {
        const QJsonObject f = v.toObject();
        if (!f.value(QLatin1String("enabled")).toBool(true))
            continue;
        const quint32 inicio = numeroDe(f.value(QLatin1String("range_start")).toString());
        const quint32 fim = numeroDe(f.value(QLatin1String("range_end")).toString());
        const int capacidade = (inicio && fim && fim >= inicio) ? int(qMin<quint32>(fim - inicio + 1, 1u << 24)) : 0;
        int usados = 0;
        if (capacidade > 0)
            usados = int(std::upper_bound(enderecos.cbegin(), enderecos.cend(), fim)
                         - std::lower_bound(enderecos.cbegin(), enderecos.cend(), inicio));
        saida.append(QJsonObject{{QStringLiteral("interface"), f.value(QLatin1String("interface"))},
                                 {QStringLiteral("network"), f.value(QLatin1String("network"))},
                                 {QStringLiteral("capacidade"), capacidade},
                                 {QStringLiteral("usados"), usados},
                                 {QStringLiteral("livres"), qMax(0, capacidade - usados)}});
    }
    return saida;
}

// The server's configuration file, as the tool writes it.
QString arquivoDeConfiguracao(const QJsonObject& estado)
{
    const QJsonObject g = estado.value(kGlobal).toObject();
    QStringList linhas;
    linhas << QStringLiteral("# Gerado pelo Zuna — não edite à mão");
    linhas << QStringLiteral("default-lease-time %1;").arg(g.value(QLatin1String("default_lease_time")).toInt(86400));
    linhas << QStringLiteral("max-lease-time %1;").arg(g.value(QLatin1String("max_lease_time")).toInt(172800));
    if (g.value(QLatin1String("authoritative")).toBool(true))
        linhas << QStringLiteral("authoritative;");
    linhas << QStringLiteral("log-facility %1;").arg(g.value(QLatin1String("log_facility")).toString());
    for (const QJsonValue& v : estado.value(kSubnets).toArray()) {
        const QJsonObject f = v.toObject();
        if (!f.value(QLatin1String("enabled")).toBool(true))
            continue;
        linhas << QString();
        linhas << QStringLiteral("# %1 <%2>")
                      .arg(f.value(QLatin1String("interface")).toString(),
                           f.value(QLatin1String("comment")).toString());
        linhas << QStringLiteral("subnet %1 netmask %2 {")
                      .arg(f.value(QLatin1String("network")).toString(), f.value(QLatin1String("netmask")).toString());
        linhas << QStringLiteral("  range %1 %2;")
                      .arg(f.value(QLatin1String("range_start")).toString(),
                           f.value(QLatin1String("range_end")).toString());
        linhas << QStringLiteral("  option routers %1;").arg(f.value(QLatin1String("gateway")).toString());
        linhas << QStringLiteral("}");
    }
    for (const QJsonValue& v : estado.value(kReservas).toArray()) {
        const QJsonObject r = v.toObject();
        if (!r.value(QLatin1String("enabled")).toBool(true))
            continue;
        linhas << QStringLiteral("host %1 { hardware ethernet %2; fixed-address %3; }")
                      .arg(r.value(QLatin1String("hostname")).toString(), r.value(QLatin1String("mac")).toString(),
                           r.value(QLatin1String("ip")).toString());
    }
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString saidaDoVerificador(bool valida)
{
    QStringList linhas{
        QStringLiteral("Internet Systems Consortium DHCP Server 4.4.3"),
        QStringLiteral("Copyright 2004-2022 Internet Systems Consortium."),
        QStringLiteral("All rights reserved."),
        QStringLiteral("For info, please visit https://www.isc.org/software/dhcp/ <dhcp> & <kea>"),
        QStringLiteral("Config file: /usr/local/etc/dhcpd.conf"),
    };
    if (valida) {
        linhas << QStringLiteral("Database file: /var/db/dhcpd.leases");
    } else {
        linhas << QStringLiteral("/usr/local/etc/dhcpd.conf line 12: expecting a parameter or declaration.");
        linhas << QStringLiteral("  range <10.30.0.60> & 10.30.0.50;");
        linhas << QStringLiteral("Configuration file errors encountered -- exiting");
    }
    return linhas.join(QLatin1Char('\n'));
}

class DhcpServer : public FerramentaDeServico {
public:
    DhcpServer() : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/DHCP_Server"), kSemente, Opcoes{true, false, true})
    {
        verboComRespostaFixa(QStringLiteral("status"), false, [this](const Pedido&, QJsonObject& estado) {
            QJsonObject s = status(estado);
            s.insert(QStringLiteral("active_leases"), estado.value(kLeases).toArray().size());
            s.insert(QStringLiteral("pendente"), estado.value(kPendente).toBool(false));
            return ok(s);
        });
        verboComRespostaFixa(QStringLiteral("config-ler"), false, [](const Pedido&, QJsonObject& estado) {
            return ok({{kGlobal, estado.value(kGlobal).toObject()}, {kSubnets, estado.value(kSubnets).toArray()}});
        });
        verboComRespostaFixa(QStringLiteral("reserva-listar"), false, [](const Pedido&, QJsonObject& estado) {
            return ok({{kReservas, estado.value(kReservas).toArray()}});
        });
        verboComRespostaFixa(QStringLiteral("leases-ativos"), false, [](const Pedido&, QJsonObject& estado) {
            return ok({{kLeases, estado.value(kLeases).toArray()},
                       {QStringLiteral("reservas_fixas"), estado.value(kReservas).toArray().size()},
                       {QStringLiteral("pools"), pools(estado)}});
        });

        verboComRespostaFixa(QStringLiteral("subnet-salvar"), true, [](const Pedido& p, QJsonObject& estado) {
            return salvarFaixa(p.argumentoJson().value(QLatin1String("subnet")).toObject(), estado);
        });
        verboComRespostaFixa(QStringLiteral("subnet-remover"), true, [](const Pedido& p, QJsonObject& estado) {
            const QString placa = p.argumentoJson().value(QLatin1String("interface")).toString();
            QJsonArray faixas = estado.value(kSubnets).toArray();
            for (int i = 0; i < faixas.size(); ++i) {
                if (mesmaPlaca(faixas[i].toObject().value(QLatin1String("interface")).toString(), placa)) {
                    faixas.removeAt(i);
                    estado.insert(kSubnets, faixas);
                    return mudou(estado, QStringLiteral("Faixa da placa %1 removida.").arg(placa));
                }
            }
            return naoEncontrado(QStringLiteral("A placa %1 não tem faixa.").arg(placa));
        });
        verboComRespostaFixa(QStringLiteral("subnet-alternar"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString placa = arg.value(QLatin1String("interface")).toString();
            if (!arg.value(QLatin1String("enabled")).isBool())
                return invalido(QStringLiteral("Informe \"enabled\" como true ou false."));
            const bool ligar = arg.value(QLatin1String("enabled")).toBool();
            QJsonArray faixas = estado.value(kSubnets).toArray();
            for (int i = 0; i < faixas.size(); ++i) {
                QJsonObject f = faixas[i].toObject();
                if (mesmaPlaca(f.value(QLatin1String("interface")).toString(), placa)) {
                    f.insert(QStringLiteral("enabled"), ligar);
                    faixas[i] = f;
                    estado.insert(kSubnets, faixas);
                    return mudou(estado,
                                 ligar ? QStringLiteral("Faixa da placa %1 ligada.").arg(placa)
                                       : QStringLiteral("Faixa da placa %1 desligada.").arg(placa));
                }
            }
            return naoEncontrado(QStringLiteral("A placa %1 não tem faixa.").arg(placa));
        });

        verboComRespostaFixa(QStringLiteral("reserva-salvar"), true, [](const Pedido& p, QJsonObject& estado) {
            return salvarReserva(p.argumentoJson().value(QLatin1String("lease")).toObject(), estado);
        });
        verboComRespostaFixa(QStringLiteral("reserva-remover"), true, [](const Pedido& p, QJsonObject& estado) {
            const int id = p.argumentoJson().value(QLatin1String("id")).toInt(0);
            QJsonArray lista = estado.value(kReservas).toArray();
            for (int i = 0; i < lista.size(); ++i) {
                if (lista[i].toObject().value(QLatin1String("id")).toInt() == id) {
                    lista.removeAt(i);
                    estado.insert(kReservas, lista);
                    return mudou(estado, QStringLiteral("Reserva removida."));
                }
            }
            return naoEncontrado(QStringLiteral("Não existe reserva com o número %1.").arg(id));
        });
        verboComRespostaFixa(QStringLiteral("reserva-alternar"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const int id = arg.value(QLatin1String("id")).toInt(0);
            if (!arg.value(QLatin1String("enabled")).isBool())
                return invalido(QStringLiteral("Informe \"enabled\" como true ou false."));
            QJsonArray lista = estado.value(kReservas).toArray();
            for (int i = 0; i < lista.size(); ++i) {
                QJsonObject r = lista[i].toObject();
                if (r.value(QLatin1String("id")).toInt() == id) {
                    r.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")).toBool());
                    lista[i] = r;
                    estado.insert(kReservas, lista);
                    // No "mensagem": the client's own text ("Reserva ligada." / "Reserva desligada.") shows.
                    estado.insert(kPendente, true);
                    return ok();
                }
            }
            return naoEncontrado(QStringLiteral("Não existe reserva com o número %1.").arg(id));
        });

        verboComRespostaFixa(QStringLiteral("config-salvar-global"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            // The times as a number or as its digits in text (the file holds them as written).
            const auto tempo = [&arg](const char* chave) {
                bool ok = false;
                const int n = arg.value(QLatin1String(chave)).toVariant().toString().toInt(&ok);
                return ok ? n : -1;
            };
            const int padrao = tempo("default_lease_time");
            const int maximo = tempo("max_lease_time");
            if (padrao < 30 || maximo < 30)
                return invalido(QStringLiteral("Tempo de aluguel inválido."));
            if (padrao > maximo)
                return invalido(QStringLiteral("O tempo padrão não pode passar do máximo."));
            // The options sent replace the stored ones key by key; other keys stay.
            QJsonObject g = estado.value(kGlobal).toObject();
            for (auto it = arg.begin(); it != arg.end(); ++it)
                g.insert(it.key(), it.value());
            estado.insert(kGlobal, g);
            estado.insert(kPendente, true);
            return ok();
        });

        verboComRespostaFixa(QStringLiteral("aplicar"), true, [](const Pedido&, QJsonObject& estado) {
            if (estado.value(QLatin1String("config_invalida")).toBool(false))
                return falha(QStringLiteral("A configuração tem erros; o dhcpd recusou. Use TESTAR para ver."),
                             QStringLiteral("config_invalida"));
            QJsonObject m = estado.value(kServico).toObject();
            const bool liga = estado.value(kGlobal).toObject().value(QLatin1String("enabled")).toBool(false)
                && !estado.value(QLatin1String("aplicar_derruba")).toBool(false);
            m.insert(QStringLiteral("rodando"), liga);
            m.insert(QStringLiteral("segundos_no_ar"), 0);
            estado.insert(kServico, m);
            estado.insert(kPendente, false);
            return ok({{QStringLiteral("running"), liga},
                       {QStringLiteral("mensagem"),
                        liga ? QStringLiteral("Configuração aplicada; dhcpd reiniciado.")
                             : QStringLiteral("Configuração gravada.")}});
        });
        // A read: it only runs the checker, so read-only sessions may test.
        verboComRespostaFixa(QStringLiteral("testar"), false, [](const Pedido&, QJsonObject& estado) {
            const bool valida = !estado.value(QLatin1String("config_invalida")).toBool(false);
            return ok({{QStringLiteral("valido"), valida},
                       {QStringLiteral("output"), saidaDoVerificador(valida)},
                       {QStringLiteral("conf"), arquivoDeConfiguracao(estado)}});
        });
    }

private:
    static Resposta salvarFaixa(QJsonObject faixa, QJsonObject& estado)
    {
        const QString placa = faixa.value(QLatin1String("interface")).toString();
        if (placa.trimmed().isEmpty())
            return invalido(QStringLiteral("Escolha a placa de rede."));
        if (!numeroDe(faixa.value(QLatin1String("network")).toString()))
            return invalido(QStringLiteral("Rede inválida."));
        QJsonArray faixas = estado.value(kSubnets).toArray();
        const int id = faixa.value(QLatin1String("id")).toInt(0);
        int alvo = -1; // the range this save changes
        if (id != 0) {
            for (int i = 0; i < faixas.size(); ++i)
                if (faixas[i].toObject().value(QLatin1String("id")).toInt() == id)
                    alvo = i;
            if (alvo < 0)
                return naoEncontrado(QStringLiteral("Não existe faixa com o número %1.").arg(id));
        }
        // Another range on the card is replaced (without an id) or dropped (the range moves there).
        for (int i = 0; i < faixas.size(); ++i) {
            if (i == alvo || !mesmaPlaca(faixas[i].toObject().value(QLatin1String("interface")).toString(), placa))
                continue;
            if (alvo < 0) {
                alvo = i;
                faixa.insert(QStringLiteral("id"), faixas[i].toObject().value(QLatin1String("id")).toInt());
            } else {
                faixas.removeAt(i);
                if (i < alvo)
                    --alvo;
                --i;
            }
        }
        if (alvo < 0) {
            faixa.insert(QStringLiteral("id"), proximoId(faixas));
            faixas.append(faixa);
        } else {
            faixas[alvo] = faixa;
        }
        estado.insert(kSubnets, faixas);
        return mudou(estado, QStringLiteral("Faixa da placa %1 salva.").arg(placa));
    }

    static Resposta salvarReserva(QJsonObject reserva, QJsonObject& estado)
    {
        const QString mac = reserva.value(QLatin1String("mac")).toString();
        const QString ip = reserva.value(QLatin1String("ip")).toString();
        if (reserva.value(QLatin1String("hostname")).toString().isEmpty())
            return invalido(QStringLiteral("Informe o nome da máquina."));
        if (mac.size() != 17)
            return invalido(QStringLiteral("Endereço físico inválido."));
        if (!numeroDe(ip))
            return invalido(QStringLiteral("Endereço inválido."));
        QJsonArray lista = estado.value(kReservas).toArray();
        const int id = reserva.value(QLatin1String("id")).toInt(0);
        int alvo = -1;
        for (int i = 0; i < lista.size(); ++i) {
            const QJsonObject r = lista[i].toObject();
            if (id != 0 && r.value(QLatin1String("id")).toInt() == id) {
                alvo = i;
                continue;
            }
            if (r.value(QLatin1String("mac")).toString().compare(mac, Qt::CaseInsensitive) == 0)
                return falha(QStringLiteral("Já existe uma reserva para o endereço físico %1.").arg(mac),
                             QStringLiteral("duplicado"));
            if (r.value(QLatin1String("ip")).toString() == ip)
                return falha(QStringLiteral("Já existe uma reserva para o endereço %1.").arg(ip),
                             QStringLiteral("duplicado"));
        }
        if (id != 0 && alvo < 0)
            return naoEncontrado(QStringLiteral("Não existe reserva com o número %1.").arg(id));
        if (alvo < 0) {
            reserva.insert(QStringLiteral("id"), proximoId(lista));
            lista.append(reserva);
        } else {
            lista[alvo] = reserva;
        }
        estado.insert(kReservas, lista);
        return mudou(estado,
                     QStringLiteral("Reserva de %1 salva.").arg(reserva.value(QLatin1String("hostname")).toString()));
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(DhcpServer)

} // namespace zuna::sim
