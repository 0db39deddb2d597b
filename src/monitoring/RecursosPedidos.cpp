#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

// The requests of the resources module; the readers of their replies are in
// Recursos.cpp and Processos.cpp.
namespace zuna::dominio::recursos {

namespace {

const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Recursos");

// "Recursos <verbo> [argumento]": the record comes from its `doJson`, and is
// complete when that says it is valid. A reply that can hold thousands of
// elements (`longa`) is read off the GUI thread.
template <typename T>
void pedirLeitura(const QObject* contexto, const QString& verbo, const QString& argumento,
                  T (*lerRegistro)(const QJsonObject&), AoReceber<T> aoReceber, const QString& mensagemSemDados,
                  bool longa = false)
{
    const auto pedir = longa ? &dominio::pedirLeituraEmSegundoPlano<T> : &dominio::pedirLeitura<T>;
    pedir(
        comando::montar(kFerramenta, verbo, argumento), contexto,
        [lerRegistro](const QJsonObject& dados, T& registro) {
            registro = lerRegistro(dados);
            return registro.valido;
        },
        std::move(aoReceber), mensagemSemDados, kSilencioPadraoMs);
}

QString textoDaOrdem(Ordem ordem)
{
    switch (ordem) {
    case Ordem::PorMemoria: return QStringLiteral("mem");
    case Ordem::PorPid: return QStringLiteral("pid");
    case Ordem::PorCpu: break;
    }
    return QStringLiteral("cpu");
}

} // namespace

void pedirResumo(const QObject* contexto, AoReceber<Resumo> aoReceber)
{
    // The summary carries every interface's traffic, every few seconds.
    pedirLeitura<Resumo>(contexto, QStringLiteral("resumo"), QString(), &Resumo::doJson, std::move(aoReceber),
                         QStringLiteral("O equipamento respondeu, mas sem os dados de uso."), true);
}

void pedirDetalhes(const QObject* contexto, AoReceber<Detalhes> aoReceber)
{
    pedirLeitura<Detalhes>(contexto, QStringLiteral("detalhes"), QString(), &Detalhes::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os dados de hardware."));
}

void pedirMemoria(const QObject* contexto, AoReceber<Memoria> aoReceber)
{
    // "top_mem" can list thousands of processes: read off the GUI thread.
    pedirLeitura<Memoria>(contexto, QStringLiteral("memoria"), QString(), &Memoria::doJson, std::move(aoReceber),
                          QStringLiteral("O equipamento respondeu, mas sem os dados de memória."), true);
}

void pedirDiscosIo(const QObject* contexto, AoReceber<DiscosIo> aoReceber)
{
    // Thousands of disks and mounts.
    pedirLeitura<DiscosIo>(contexto, QStringLiteral("discos-io"), QString(), &DiscosIo::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os dados dos discos."), true);
}

void pedirSensores(const QObject* contexto, AoReceber<Sensores> aoReceber)
{
    pedirLeitura<Sensores>(contexto, QStringLiteral("sensores"), QString(), &Sensores::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os sensores."));
}

void pedirRede(const QObject* contexto, AoReceber<leitura::ListaLida<InterfaceRede>> aoReceber)
{
    // Without the array the list handed over stays empty.
    // Thousands of interfaces take long to read: that runs off the GUI thread.
    dominio::pedirLeituraEmSegundoPlano<leitura::ListaLida<InterfaceRede>>(
        comando::montar(kFerramenta, QStringLiteral("rede")), contexto,
        [](const QJsonObject& dados, leitura::ListaLida<InterfaceRede>& interfaces) {
            return InterfaceRede::listaDoJson(dados, &interfaces);
        },
        std::move(aoReceber), QStringLiteral("O equipamento respondeu, mas sem as interfaces."));
}

void pedirProcessos(const QObject* contexto, Ordem ordem, int limite, AoReceber<ListaProcessos> aoReceber)
{
    const QJsonObject argumento{{QStringLiteral("limite"), limite}, {QStringLiteral("ordenar"), textoDaOrdem(ordem)}};
    pedirLeitura<ListaProcessos>(contexto, QStringLiteral("processos"), leitura::jsonCompacto(argumento),
                                 &ListaProcessos::doJson, std::move(aoReceber),
                                 QStringLiteral("O equipamento respondeu, mas sem a lista de processos."), true);
}

void pedirProcesso(const QObject* contexto, int pid, AoReceber<ProcessoDetalhe> aoReceber)
{
    const QJsonObject argumento{{QStringLiteral("pid"), pid}};
    pedirLeitura<ProcessoDetalhe>(contexto, QStringLiteral("processo-detalhe"), leitura::jsonCompacto(argumento),
                                  &ProcessoDetalhe::doJson, std::move(aoReceber),
                                  QStringLiteral("Não consegui ler os dados deste processo."));
}

void matarProcesso(const QObject* contexto, int pid, Sinal sinal, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Sinal %1 enviado ao processo %2").arg(textoDoSinal(sinal), QString::number(pid)));
    const QJsonObject argumento{{QStringLiteral("pid"), pid}, {QStringLiteral("sinal"), textoDoSinal(sinal)}};
    pedirAlteracao(comando::montar(kFerramenta, QStringLiteral("processo-matar"), leitura::jsonCompacto(argumento)),
                   contexto, std::move(aoConcluir), QStringLiteral("Sinal enviado."));
}

} // namespace zuna::dominio::recursos
