#include "shell/Servico.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitura.h"

#include <utility>

namespace zuna::dominio::servico {

namespace {

namespace le = zuna::dominio::leitura;

void despachar(const QObject* contexto, const QString& programa, const QString& verbo, const QString& argumento,
               AoAlterar aoResponder, const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montar(programa, verbo, argumento), contexto, std::move(aoResponder), textoDeSucesso);
}

// The tool a service panel drives, as a loss notice names it ("ServidorFtp").
QString nomeDoServico(const QString& programa)
{
    return programa.section(QLatin1Char('/'), -1);
}

void mudarEstado(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto,
                 const QString& verbo, const QString& acao, const QString& textoDeSucesso, const QString& oQue)
{
    const Sessao::Mudanca mudanca(oQue.arg(nomeDoServico(programa)));
    if (dialeto == Servico) {
        despachar(contexto, programa, QStringLiteral("servico"),
                  le::jsonCompacto(QJsonObject{{QStringLiteral("acao"), acao}}), std::move(aoResponder), textoDeSucesso);
    } else {
        despachar(contexto, programa, verbo, QString(), std::move(aoResponder), textoDeSucesso);
    }
}

} // namespace

Estado Estado::doJson(const QJsonObject& o)
{
    Estado e;
    // A state that says neither running nor stopped is no state: never "parado".
    if (!le::contem(o, "running") || le::booleanoIlegivel(o, "running"))
        return e;
    e.rodando = le::booleano(o, "running");
    e.sobeNoBoot = le::booleano(o, le::contem(o, "boot_enabled") ? "boot_enabled" : "boot");
    e.instalado = le::booleano(o, "pkg_installed", true);
    e.versao = le::texto(o, "version");
    e.segundosNoAr = le::inteiroLongo(o, le::contem(o, "uptime_seconds") ? "uptime_seconds" : "uptime");
    e.dados = o;
    e.valido = true;
    return e;
}

QString Estado::tempoNoAr() const
{
    return formatarDuracao(segundosNoAr, EstiloDeDuracao::DiasEHoras, 1);
}

void pedirEstado(const QObject* contexto, const QString& programa, AoLerEstado aoResponder)
{
    pedirLeitura<Estado>(
        comando::montar(programa, QStringLiteral("status")), contexto,
        [](const QJsonObject& dados, Estado& estado) {
            estado = Estado::doJson(dados);
            return estado.valido;
        },
        std::move(aoResponder), QStringLiteral("Não consegui ler o estado do serviço."));
}

void iniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("iniciar"), QStringLiteral("start"),
                QStringLiteral("Serviço iniciado."), QStringLiteral("Serviço %1 iniciado"));
}

void parar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("parar"), QStringLiteral("stop"),
                QStringLiteral("Serviço parado."), QStringLiteral("Serviço %1 parado"));
}

void reiniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto)
{
    mudarEstado(contexto, programa, std::move(aoResponder), dialeto, QStringLiteral("reiniciar"),
                QStringLiteral("restart"), QStringLiteral("Serviço reiniciado."),
                QStringLiteral("Serviço %1 reiniciado"));
}

void definirBoot(const QObject* contexto, const QString& programa, bool sobe, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(
        (sobe ? QStringLiteral("Serviço %1 passa a subir no boot") : QStringLiteral("Serviço %1 não sobe mais no boot"))
            .arg(nomeDoServico(programa)));
    despachar(contexto, programa, QStringLiteral("boot"),
              le::jsonCompacto(QJsonObject{{QStringLiteral("enabled"), sobe}}), std::move(aoResponder),
              sobe ? QStringLiteral("Passa a subir no boot.") : QStringLiteral("Não sobe mais no boot."));
}

} // namespace zuna::dominio::servico
