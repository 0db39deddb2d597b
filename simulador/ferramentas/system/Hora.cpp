// "/opt/zuna/bin/Hora": the appliance's clock, time zone and NTP service.
//
// The clock and its zone are the machine's (Maquina::relogio), the one the
// dashboard shows: setting the time or the zone here moves both. Switches in the state: "sem_ntpdate" (no
// synchronisation tool: tem_ntpdate false and every synchronisation fails),
// "formato_estranho" (datetime written "dd/MM/yyyy HH:mm:ss"), "hora_fixa"
// (a "yyyy-MM-dd HH:mm:ss" text answered as the time, for tests), and
// "servidores_ruins" (servers whose synchronisation fails). The uptime is the
// machine's (Maquina), so this screen and the dashboard agree; an "uptime" text
// in the state is answered instead, for tests.

#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "zonas": ["America/Sao_Paulo", "America/Manaus", "America/Noronha", "America/Belem", "America/Fortaleza",
            "America/Recife", "America/Cuiaba", "America/Porto_Velho", "America/Rio_Branco", "Europe/Lisbon", "UTC"],
  "ntp_rodando": true,
  "ntp_no_boot": false,
  "servidor_padrao": "a.ntp.br",
  "servidores_ruins": ["falha.exemplo"]
})json";

// As `uptime` words it: "15 dias, 1:00", "1 dia, 0:05", "3:20".
QString tempoNoAr(qint64 segundos)
{
    const qint64 dias = segundos / 86400;
    const qint64 horas = segundos % 86400 / 3600;
    const qint64 minutos = segundos % 3600 / 60;
    const QString relogio = QStringLiteral("%1:%2").arg(horas).arg(minutos, 2, 10, QLatin1Char('0'));
    if (dias == 0)
        return relogio;
    return QStringLiteral("%1 %2, %3")
        .arg(dias)
        .arg(dias == 1 ? QStringLiteral("dia") : QStringLiteral("dias"), relogio);
}

class Hora : public Ferramenta {
public:
    Hora() : Ferramenta(QStringLiteral("/opt/zuna/bin/Hora"), kSemente)
    {
        verboDeLeitura(QStringLiteral("estado"), [](const Pedido& p, QJsonObject& estado) {
            const QDateTime agora = Maquina::de(p).relogio();
            QString dataHora = agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QString curta = agora.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            const QString fixa = estado.value(QLatin1String("hora_fixa")).toString();
            if (!fixa.isEmpty()) {
                dataHora = fixa;
                curta = fixa.left(16);
            }
            const QString br = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (estado.value(QLatin1String("formato_estranho")).toBool())
                dataHora = br;
            const bool temNtpdate = !estado.value(QLatin1String("sem_ntpdate")).toBool();
            return ok(
                {{QStringLiteral("datetime"), dataHora},
                 {QStringLiteral("datetime_curto"), curta},
                 {QStringLiteral("datetime_br"), br},
                 {QStringLiteral("timezone"), agora.timeZoneAbbreviation()},
                 {QStringLiteral("timezone_nome"), Maquina::de(p).fuso()},
                 {QStringLiteral("uptime"),
                  estado.value(QLatin1String("uptime")).isString() ? estado.value(QLatin1String("uptime")).toString()
                                                                   : tempoNoAr(Maquina::de(p).segundosNoAr())},
                 {QStringLiteral("epoch"), double(agora.toSecsSinceEpoch())},
                 {QStringLiteral("ntp_rodando"), estado.value(QLatin1String("ntp_rodando")).toBool()},
                 {QStringLiteral("ntp_no_boot"), estado.value(QLatin1String("ntp_no_boot")).toBool()},
                 {QStringLiteral("tem_ntpdate"), temNtpdate}});
        });
        verboDeLeitura(QStringLiteral("timezone-listar"), [](const Pedido& p, QJsonObject& estado) {
            return ok({{QStringLiteral("zonas"), estado.value(QLatin1String("zonas"))},
                       {QStringLiteral("atual"), Maquina::de(p).fuso()}});
        });
        verboDeAlteracao(QStringLiteral("definir-hora"), [](const Pedido& p, QJsonObject& estado) {
            const QDateTime alvo = QDateTime::fromString(p.argumento(0).simplified(), QStringLiteral("yyyy-M-d H:m"));
            if (!alvo.isValid())
                return falha(QStringLiteral("Data e hora inválidas: %1").arg(p.argumento(0)),
                             QStringLiteral("argumento"));
            Maquina::de(p).acertarRelogio(alvo);
            estado.remove(QStringLiteral("hora_fixa"));
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Relógio acertado para %1.").arg(p.argumento(0))}});
        });
        verboDeAlteracao(QStringLiteral("timezone-definir"), [](const Pedido& p, QJsonObject& estado) {
            const QString zona = p.argumento(0);
            if (!estado.value(QLatin1String("zonas")).toArray().contains(zona))
                return falha(QStringLiteral("Fuso desconhecido: %1").arg(zona), QStringLiteral("fuso_desconhecido"));
            Maquina::de(p).definirFuso(zona);
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Fuso alterado para %1.").arg(zona)}});
        });
        verboDeAlteracao(QStringLiteral("ntp-servico"), [](const Pedido& p, QJsonObject& estado) {
            const QString acao = p.argumento(0);
            if (acao == QLatin1String("iniciar") || acao == QLatin1String("reiniciar"))
                estado.insert(QStringLiteral("ntp_rodando"), true);
            else if (acao == QLatin1String("parar"))
                estado.insert(QStringLiteral("ntp_rodando"), false);
            else
                return falha(QStringLiteral("Ação desconhecida: %1").arg(acao), QStringLiteral("argumento"));
            return ok({{QStringLiteral("mensagem"),
                        acao == QLatin1String("parar") ? QStringLiteral("Serviço NTP parado.")
                                                       : QStringLiteral("Serviço NTP ligado.")}});
        });
        verboDeAlteracao(QStringLiteral("ntp-boot"), [](const Pedido& p, QJsonObject& estado) {
            const QString valor = p.argumento(0);
            if (valor != QLatin1String("on") && valor != QLatin1String("off"))
                return falha(QStringLiteral("Use on ou off."), QStringLiteral("argumento"));
            estado.insert(QStringLiteral("ntp_no_boot"), valor == QLatin1String("on"));
            return ok({{QStringLiteral("mensagem"),
                        valor == QLatin1String("on") ? QStringLiteral("O NTP liga no boot.")
                                                     : QStringLiteral("O NTP não liga no boot.")}});
        });
        verboDeAlteracao(QStringLiteral("ntp-sincronizar"), [](const Pedido& p, QJsonObject& estado) {
            const QString servidor =
                p.argumentos.isEmpty() ? estado.value(QLatin1String("servidor_padrao")).toString() : p.argumento(0);
            if (estado.value(QLatin1String("sem_ntpdate")).toBool())
                return ok({{QStringLiteral("sucesso"), false},
                           {QStringLiteral("saida"), QStringLiteral("ntpdate: comando não encontrado")},
                           {QStringLiteral("servidor"), servidor}});
            if (estado.value(QLatin1String("servidores_ruins")).toArray().contains(servidor))
                return ok({{QStringLiteral("sucesso"), false},
                           {QStringLiteral("saida"), QStringLiteral("no server suitable for synchronization found")},
                           {QStringLiteral("servidor"), servidor}});
            return ok(
                {{QStringLiteral("sucesso"), true},
                 {QStringLiteral("saida"), QStringLiteral("adjust time server %1 offset -0.0021 sec").arg(servidor)},
                 {QStringLiteral("servidor"), servidor}});
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Hora)
} // namespace zuna::sim
