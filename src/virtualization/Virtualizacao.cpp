#include "virtualization/Virtualizacao.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/Transporte.h"

#include <QJsonArray>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

namespace zuna::dominio::virtualizacao {

namespace lt = zuna::dominio::leitura;

namespace detalhe {

QString linha(const QString& verbo, const QString& argumento)
{
    return comando::montar(kFerramenta, verbo, argumento);
}

std::optional<int> inteiroTolerante(const QJsonValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && d >= double(INT_MIN) && d <= double(INT_MAX))
            return int(d);
        return std::nullopt;
    }
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok, 10);
        if (ok)
            return n;
    }
    return std::nullopt;
}

} // namespace detalhe

namespace {
std::atomic<int> msPorSegundo{1000};
}

int limiteDeSilencioMs(int silencioMs)
{
    return int(std::min<qint64>(qint64(std::max(silencioMs, 0)) * msPorSegundo.load() / 1000, INT_MAX));
}

int limiteTotalMs(int silencioMs)
{
    const qint64 ordinario = qint64(kLimiteTotalPadraoMs) * msPorSegundo.load() / 1000;
    return int(std::max<qint64>(ordinario, limiteDeSilencioMs(silencioMs)));
}

void definirMilissegundosPorSegundo(int ms)
{
    msPorSegundo.store(std::max(ms, 1));
}

QString descreverTrabalho(const QString& verbo, const QJsonObject& argumento)
{
    // The jobs that run for minutes, each with what it is done to: the
    // machine's name, or the image file's name.
    struct Trabalho {
        const char* verbo;
        const char* palavras;
        const char* chave;
    };
    static constexpr Trabalho kTrabalhos[] = {
        {"vm-snapshot-restaurar", "restauração do retrato de %1", "nome"},
        {"vm-snapshot-criar", "criação de um retrato de %1", "nome"},
        {"vm-clonar", "clonagem de %1", "nome"},
        {"disco-converter-anexar", "importação de um disco para %1", "nome"},
        {"iso-instalar", "instalação da imagem %1", "path"},
    };
    for (const Trabalho& t : kTrabalhos) {
        if (verbo != QLatin1String(t.verbo))
            continue;
        const QString alvo = argumento.value(QLatin1String(t.chave)).toString();
        return QString::fromUtf8(t.palavras).arg(alvo.section(QLatin1Char('/'), -1));
    }
    return {};
}

void despacharJson(const QObject* contexto, const QString& verbo, const QJsonObject& argumento, AoAlterar aoTerminar,
                   const QString& textoDeSucesso, int silencioMs)
{
    std::optional<Sessao::Descricao> trabalho;
    if (const QString palavras = descreverTrabalho(verbo, argumento); !palavras.isEmpty())
        trabalho.emplace(palavras);
    dominio::pedirAlteracao(detalhe::linha(verbo, lt::jsonCompacto(argumento)), contexto, std::move(aoTerminar),
                            textoDeSucesso, limiteDeSilencioMs(silencioMs), limiteTotalMs(silencioMs));
}

QJsonObject montarObjetoDaMaquina(const QString& nome)
{
    return QJsonObject{{QStringLiteral("nome"), nome.trimmed()}};
}

Maquina lerMaquina(const QJsonObject& o)
{
    Maquina m;
    m.nome = lt::texto(o, "name");
    m.armazenamento = lt::texto(o, "datastore");
    m.carregador = lt::texto(o, "loader");
    m.memoria = lt::texto(o, "memory");
    m.estado = lt::texto(o, "state");
    m.vnc = lt::texto(o, "vnc");
    const QJsonValue vnc = leitura::valor(o, "vnc");
    m.vncIlegivel = !vnc.isUndefined() && !vnc.isNull() && !vnc.isString();
    m.processadores = detalhe::inteiroTolerante(leitura::valor(o, "cpu")).value_or(0);
    m.pid = lt::inteiro(o, "pid", 0);
    m.arranqueAutomatico = lt::booleano(o, "autostart", false);
    return m;
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    if (!leitura::contem(dados, "install"))
        return q;
    const QString install = lt::texto(dados, "install");
    if (install == QLatin1String("ok"))
        q.prontidao = Pronta;
    else if (install == QLatin1String("not_installed"))
        q.prontidao = NaoInstalada;
    else if (install == QLatin1String("not_activated"))
        q.prontidao = Desativada;
    else if (install == QLatin1String("not_initialized"))
        q.prontidao = NaoPreparada;
    else
        q.prontidao = Desconhecida;
    // A machine is acted on by its name: one without it (or no object, or
    // with a flag that reads as no word) is counted, and machines none of
    // which could be read are a failed read, never "no machine".
    const QJsonArray vms = lt::lista(dados, "vms");
    q.maquinas.reserve(vms.size());
    lt::ContagemDaLista contagem;
    for (const QJsonValue& v : vms) {
        Maquina m = lerMaquina(v.toObject());
        const bool legivel = v.isObject() && !m.nome.isEmpty() && !lt::booleanoIlegivel(v.toObject(), "autostart");
        contagem.contar(legivel);
        if (legivel)
            q.maquinas.append(std::move(m));
    }
    q.ilegiveis = contagem.ilegiveis;
    q.valido = !contagem.nenhumLegivel();
    return q;
}

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer)
{
    // Thousands of machines take long to read: the reading runs off the GUI thread.
    pedirLeituraEmSegundoPlano<Quadro>(
        detalhe::linha(QStringLiteral("vm-listar")), contexto,
        [](const QJsonObject& dados, Quadro& q) {
            q = lerQuadro(dados);
            return q.valido;
        },
        std::move(aoLer), QStringLiteral("Não consegui ler as máquinas virtuais."));
}

bool estaLigada(const Maquina& m)
{
    return m.estado.compare(QLatin1String("running"), Qt::CaseInsensitive) == 0 || m.pid > 0;
}

int contarLigadas(const Quadro& q)
{
    int n = 0;
    for (const Maquina& m : q.maquinas)
        if (estaLigada(m))
            ++n;
    return n;
}

QString textoDaProntidao(const Quadro& q)
{
    switch (q.prontidao) {
    case Pronta: return {};
    case NaoInstalada: return QStringLiteral("O programa de virtualização não está instalado neste equipamento.");
    case Desativada:
        return QStringLiteral("A virtualização está DESLIGADA neste equipamento (é o padrão de fábrica). Nada de "
                              "máquinas virtuais funciona até ligá-la — use o botão de ligar a virtualização.");
    case NaoPreparada:
        return QStringLiteral("O programa de virtualização está instalado mas ainda não foi preparado — falta "
                              "escolher onde as máquinas ficam guardadas.");
    default: return QStringLiteral("Não consegui saber se a virtualização está pronta.");
    }
}

void executarAcao(const QObject* contexto, const QString& nome, const QString& op, AoAlterar aoTerminar)
{
    // The name and the op go exactly as given: the appliance decides.
    const QString feito = op == QLatin1String("iniciar") ? QStringLiteral("Máquina %1 ligada").arg(nome)
        : op == QLatin1String("reiniciar")               ? QStringLiteral("Máquina %1 reiniciada").arg(nome)
        : op == QLatin1String("parar")    ? QStringLiteral("Máquina %1 desligada pelo sistema dela").arg(nome)
        : op == QLatin1String("desligar") ? QStringLiteral("Energia da máquina %1 cortada").arg(nome)
                                          : QStringLiteral("Ação %1 feita na máquina %2").arg(op, nome);
    const Sessao::Mudanca oQue(feito);
    const QJsonObject argumento{{QStringLiteral("nome"), nome}, {QStringLiteral("op"), op}};
    despacharJson(contexto, QStringLiteral("vm-acao"), argumento, std::move(aoTerminar), QStringLiteral("Pronto."));
}

QString descreverAcao(const QString& op)
{
    if (op == QLatin1String("iniciar"))
        return QStringLiteral("liga a máquina");
    if (op == QLatin1String("reiniciar"))
        return QStringLiteral("desliga e liga de novo");
    if (op == QLatin1String("parar"))
        return QStringLiteral("pede à máquina que se desligue — ela fecha os programas e grava o que estava aberto");
    if (op == QLatin1String("desligar"))
        return QStringLiteral(
            "CORTA A ENERGIA na hora — como puxar o cabo da tomada: o que não tinha sido gravado se perde");
    return {};
}

bool ehCorteDeEnergia(const QString& op)
{
    return op == QLatin1String("desligar");
}

} // namespace zuna::dominio::virtualizacao
