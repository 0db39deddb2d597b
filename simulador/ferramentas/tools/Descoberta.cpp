// "/opt/zuna/bin/descoberta": other Zuna appliances on the same wire.
//   procurar <placa> <segundos>   waits the seconds (scaled by "msPorSegundo"),
//                                 then lists "equipamentos" (with and without
//                                 addresses; one without a MAC)
//   configurar <placa> <mac> <ip> <cidr> <usuario>, the target's password as
//                                 one line on standard input: answers only for
//                                 a found appliance and its right password;
//                                 "semMensagem"/"semIp" list the MACs whose
//                                 answer leaves those keys out. The address is
//                                 added to the appliance's "ips".
//   verificar                     the self-test: "capturaDisponivel" and
//                                 "criptoOk" switch its two results.
// Nothing leaves the machine: the appliances are the state's.

#include "simulador/Ferramenta.h"

#include <QJsonArray>

namespace zuna::sim {
namespace {

constexpr const char* kSementeDescoberta = R"json({
  "capturaDisponivel": true, "criptoOk": true, "mensagemDoAutoteste": "", "msPorSegundo": 100,
  "equipamentos": [
    {"mac": "00:1A:2B:3C:4D:5E", "nome": "zuna-filial", "kernel": "Linux 6.1.0-18-zuna", "ips": "192.168.1.2/24"},
    {"mac": "00:1a:2b:00:00:07", "nome": "zuna-estoque", "kernel": "Linux 6.1.0-18-zuna", "ips": ""},
    {"mac": "02:42:ac:11:00:09", "nome": "", "kernel": "", "ips": "169.254.10.9/16"},
    {"mac": "", "nome": "sem-mac", "kernel": "Linux 5.10", "ips": "10.0.0.9/8"}
  ],
  "senhas": {"00:1a:2b:3c:4d:5e": "filial-2024", "00:1a:2b:00:00:07": " estoque 7 ", "02:42:ac:11:00:09": "zuna"},
  "semMensagem": [],
  "semIp": []
})json";

class Descoberta : public Ferramenta {
public:
    Descoberta() : Ferramenta(QStringLiteral("/opt/zuna/bin/descoberta"), kSementeDescoberta)
    {
        verboDeLeitura(QStringLiteral("verificar"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("bpf"), e.value(QLatin1String("capturaDisponivel")).toBool(true)},
                       {QStringLiteral("cripto"), e.value(QLatin1String("criptoOk")).toBool(true)},
                       {QStringLiteral("ethertype"), QStringLiteral("0x88b5")},
                       {QStringLiteral("mensagem"), e.value(QLatin1String("mensagemDoAutoteste")).toString()}});
        });
        verboEmFluxo(
            QStringLiteral("procurar"),
            [this](const Pedido& p, Canal& canal) {
                const QJsonObject e = estado();
                const QString placa = p.argumento(0);
                bool ok = false;
                const int segundos = p.argumento(1).toInt(&ok);
                Resposta r;
                if (placa.isEmpty() || !ok || segundos < 1 || segundos > 15) {
                    r = falha(QStringLiteral("Uso: procurar <placa> <segundos de 1 a 15>"), QStringLiteral("uso"));
                } else if (!e.value(QLatin1String("capturaDisponivel")).toBool(true)) {
                    r = falha(QStringLiteral("Sem acesso à captura de rede."), QStringLiteral("sem_bpf"));
                } else {
                    const int ms = segundos * e.value(QLatin1String("msPorSegundo")).toInt();
                    for (int feito = 0; feito < ms; feito += 50)
                        if (!canal.esperar(std::min(50, ms - feito)))
                            return;
                    r = sim::ok({{QStringLiteral("interface"), placa},
                                 {QStringLiteral("equipamentos"), estado().value(QLatin1String("equipamentos"))}});
                }
                if (!r.saida.isEmpty())
                    canal.escrever(r.saida);
                canal.definirStatus(r.status);
            },
            true);
        verboDeAlteracaoComEntrada(QStringLiteral("configurar"), [](const Pedido& p, QJsonObject& e) {
            if (!e.value(QLatin1String("criptoOk")).toBool(true)
                || !e.value(QLatin1String("capturaDisponivel")).toBool(true))
                return falha(QStringLiteral("O autoteste falhou; o resgate está desligado."),
                             QStringLiteral("autoteste"));
            if (p.argumentos.size() != 5)
                return falha(QStringLiteral("Uso: configurar <placa> <mac> <ip> <cidr> <usuario>"),
                             QStringLiteral("uso"));
            const QString mac = p.argumento(1);
            const QString ip = p.argumento(2);
            const QString cidr = p.argumento(3);
            QByteArray senha = p.entrada;
            if (!senha.endsWith('\n'))
                return falha(QStringLiteral("A senha não chegou."), QStringLiteral("sem_senha"));
            senha.chop(1);
            QJsonArray achados = e.value(QLatin1String("equipamentos")).toArray();
            qsizetype indice = -1;
            for (qsizetype i = 0; i < achados.size(); ++i)
                if (achados[i].toObject().value(QLatin1String("mac")).toString().toLower() == mac)
                    indice = i;
            if (indice < 0 || mac.isEmpty())
                return falha(QStringLiteral("Nenhum equipamento com o endereço físico %1 respondeu.").arg(mac),
                             QStringLiteral("desconhecido"));
            const QJsonObject senhas = e.value(QLatin1String("senhas")).toObject();
            if (senhas.value(mac).toString().toUtf8() != senha)
                return falha(QStringLiteral("O equipamento recusou a senha."), QStringLiteral("senha"));
            QJsonObject alvo = achados[indice].toObject();
            const QString ips = alvo.value(QLatin1String("ips")).toString();
            const QString novo = QStringLiteral("%1/%2").arg(ip, cidr);
            alvo.insert(QStringLiteral("ips"), ips.isEmpty() ? novo : ips + QStringLiteral(" ") + novo);
            achados[indice] = alvo;
            e.insert(QStringLiteral("equipamentos"), achados);
            QJsonObject dados{{QStringLiteral("mac"), mac}, {QStringLiteral("cidr"), cidr}};
            if (!e.value(QLatin1String("semIp")).toArray().contains(mac))
                dados.insert(QStringLiteral("ip"), ip);
            if (!e.value(QLatin1String("semMensagem")).toArray().contains(mac))
                dados.insert(QStringLiteral("mensagem"),
                             QStringLiteral("%1 respondeu: %2 configurado")
                                 .arg(alvo.value(QLatin1String("nome")).toString(), novo));
            return ok(dados);
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Descoberta)
} // namespace zuna::sim
