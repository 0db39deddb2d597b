#include "system/Hora.h"

#include "core/Comando.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::hora {

namespace {

const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Hora");
const QString kFormato = QStringLiteral("Use o formato AAAA-MM-DD HH:MM (por exemplo 2026-08-10 14:30).");

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoAlterar)
{
    pedirAlteracao(comando::montar(kFerramenta, verbo, argumento), contexto, std::move(aoAlterar),
                   QStringLiteral("Pronto."));
}

bool soDigitosAscii(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Digits only; a value beyond 32 bits counts as out of every range.
qint64 numero(const QString& digitos)
{
    bool ok = false;
    const int n = digitos.toInt(&ok, 10);
    return ok ? n : -1;
}

} // namespace

Estado lerEstado(const QJsonObject& dados)
{
    Estado e;
    if (dados.isEmpty())
        return e;
    const QString dataHora = leitura::texto(dados, "datetime");
    // A flag that says neither yes nor no leaves the clock's state unknown.
    if (dataHora.isEmpty() || leitura::algumBooleanoIlegivel(dados, {"ntp_rodando", "ntp_no_boot", "tem_ntpdate"}))
        return e;
    e.dataHora = dataHora;
    e.dataHoraCurta = leitura::texto(dados, "datetime_curto");
    e.dataHoraBr = leitura::texto(dados, "datetime_br");
    e.fuso = leitura::texto(dados, "timezone");
    e.nomeDoFuso = leitura::texto(dados, "timezone_nome");
    e.tempoNoAr = leitura::texto(dados, "uptime");
    e.epoca = leitura::inteiroLongo(dados, "epoch");
    e.ntpRodando = leitura::booleano(dados, "ntp_rodando");
    e.ntpNoBoot = leitura::booleano(dados, "ntp_no_boot");
    e.temNtpdate = leitura::booleano(dados, "tem_ntpdate");
    e.valido = true;
    return e;
}

Fusos lerFusos(const QJsonObject& dados)
{
    Fusos f;
    const QJsonValue zonas = leitura::valor(dados, "zonas");
    if (!zonas.isArray())
        return f;
    f.valido = true;
    f.atual = leitura::texto(dados, "atual");
    f.zonas = leitura::textos(dados, "zonas");
    return f;
}

QString validarDataHora(const QString& texto)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return QStringLiteral("Informe a data e a hora.");
    const QStringList partes = limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.size() != 2)
        return kFormato;
    const QStringList data = partes[0].split(QLatin1Char('-'));
    const QStringList hora = partes[1].split(QLatin1Char(':'));
    if (data.size() != 3 || hora.size() != 2)
        return kFormato;
    for (const QString& p : data)
        if (!soDigitosAscii(p))
            return QStringLiteral("A data só pode ter números e hífens.");
    for (const QString& p : hora)
        if (!soDigitosAscii(p))
            return QStringLiteral("A hora só pode ter números e dois-pontos.");
    if (data[0].size() != 4)
        return QStringLiteral("O ano precisa ter quatro dígitos.");
    const qint64 mes = numero(data[1]);
    const qint64 dia = numero(data[2]);
    const qint64 h = numero(hora[0]);
    const qint64 m = numero(hora[1]);
    if (mes < 1 || mes > 12)
        return QStringLiteral("Mês fora de 1 a 12.");
    if (dia < 1 || dia > 31)
        return QStringLiteral("Dia fora de 1 a 31.");
    if (h < 0 || h > 23)
        return QStringLiteral("Hora fora de 0 a 23.");
    if (m < 0 || m > 59)
        return QStringLiteral("Minuto fora de 0 a 59.");
    return {};
}

Sincronizacao lerSincronizacao(const QJsonObject& dados)
{
    const bool sucesso = leitura::booleano(dados, "sucesso");
    const QString saida = leitura::texto(dados, "saida");
    const QString servidor = leitura::texto(dados, "servidor");
    if (sucesso)
        return {true, QStringLiteral("Relógio sincronizado com %1.").arg(servidor), QString()};
    return {false, QString(),
            saida.isEmpty() ? QStringLiteral("Não consegui sincronizar com %1.").arg(servidor) : saida};
}

void pedirEstado(const QObject* contexto, AoLer<Estado> aoLer)
{
    pedirLeitura<Estado>(
        comando::montar(kFerramenta, QStringLiteral("estado")), contexto,
        [](const QJsonObject& dados, Estado& e) {
            e = lerEstado(dados);
            return e.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const Estado& e, const QString& erro) {
            if (aoLer)
                aoLer(ok, ok ? e : Estado{}, erro);
        },
        QStringLiteral("O equipamento respondeu, mas sem a hora."));
}

void pedirFusos(const QObject* contexto, AoLer<Fusos> aoLer)
{
    pedirLeitura<Fusos>(
        comando::montar(kFerramenta, QStringLiteral("timezone-listar")), contexto,
        [](const QJsonObject& dados, Fusos& f) {
            f = lerFusos(dados);
            return f.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const Fusos& f, const QString& erro) {
            if (aoLer)
                aoLer(ok, ok ? f : Fusos{}, erro);
        },
        QStringLiteral("O equipamento respondeu, mas sem a lista de fusos."));
}

void definirHora(const QObject* contexto, const QString& texto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Hora do equipamento definida para %1").arg(texto.trimmed()));
    despachar(contexto, QStringLiteral("definir-hora"), texto.trimmed(), std::move(aoAlterar));
}

void definirFuso(const QObject* contexto, const QString& zona, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Fuso horário definido como %1").arg(zona));
    despachar(contexto, QStringLiteral("timezone-definir"), zona, std::move(aoAlterar));
}

void ntpServico(const QObject* contexto, int acao, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((acao == 1       ? QStringLiteral("Serviço NTP parado")
                                    : acao == 2 ? QStringLiteral("Serviço NTP reiniciado")
                                                : QStringLiteral("Serviço NTP iniciado")));
    const QString palavra = acao == 1 ? QStringLiteral("parar")
        : acao == 2                   ? QStringLiteral("reiniciar")
                                      : QStringLiteral("iniciar");
    despachar(contexto, QStringLiteral("ntp-servico"), palavra, std::move(aoAlterar));
}

void ntpBoot(const QObject* contexto, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("NTP passa a subir no boot") : QStringLiteral("NTP não sobe mais no boot")));
    despachar(contexto, QStringLiteral("ntp-boot"), ligar ? QStringLiteral("on") : QStringLiteral("off"),
              std::move(aoAlterar));
}

void ntpSincronizar(const QObject* contexto, const QString& servidor, AoAlterar aoAlterar)
{
    // Without a server named, the appliance asks the ones it is set to use.
    const Sessao::Mudanca oQue(servidor.trimmed().isEmpty()
                                   ? QStringLiteral("Hora sincronizada")
                                   : QStringLiteral("Hora sincronizada com %1").arg(servidor.trimmed()));
    // The tool answers ok:true with its own verdict on the synchronisation.
    pedirAlteracaoComDados<Sincronizacao>(
        comando::montar(kFerramenta, QStringLiteral("ntp-sincronizar"), servidor.trimmed()), contexto,
        [](const QJsonObject& dados, Sincronizacao& s) {
            s = lerSincronizacao(dados);
            return true;
        },
        [aoAlterar = std::move(aoAlterar)](bool ok, const Sincronizacao& s, const QString& erro) {
            if (ok)
                aoAlterar(s.ok, s.mensagem, s.erro);
            else
                aoAlterar(false, QString(), erro);
        });
}

} // namespace zuna::dominio::hora
