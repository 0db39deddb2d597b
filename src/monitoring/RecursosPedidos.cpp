#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"
#include "monitoring/RecursosLeitura.h"

// The requests of the resources module; the readers of their replies are in
// Recursos.cpp and Processos.cpp.
namespace zuna::dominio::recursos {

using namespace leitura;

namespace {

QString textoDaOrdem(Ordem ordem)
{
    switch (ordem) {
    case Ordem::PorMemoria:
        return QStringLiteral("mem");
    case Ordem::PorPid:
        return QStringLiteral("pid");
    case Ordem::PorCpu:
        break;
    }
    return QStringLiteral("cpu");
}

} // namespace

void pedirResumo(const QObject* contexto, AoReceber<Resumo> aoReceber)
{
    pedirLeitura<Resumo>(contexto, QStringLiteral("resumo"), QString(), &Resumo::doJson, std::move(aoReceber),
                         QStringLiteral("O equipamento respondeu, mas sem os dados de uso."));
}

void pedirDetalhes(const QObject* contexto, AoReceber<Detalhes> aoReceber)
{
    pedirLeitura<Detalhes>(contexto, QStringLiteral("detalhes"), QString(), &Detalhes::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os dados de hardware."));
}

void pedirMemoria(const QObject* contexto, AoReceber<Memoria> aoReceber)
{
    pedirLeitura<Memoria>(contexto, QStringLiteral("memoria"), QString(), &Memoria::doJson, std::move(aoReceber),
                          QStringLiteral("O equipamento respondeu, mas sem os dados de memória."));
}

void pedirDiscosIo(const QObject* contexto, AoReceber<DiscosIo> aoReceber)
{
    pedirLeitura<DiscosIo>(contexto, QStringLiteral("discos-io"), QString(), &DiscosIo::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os dados dos discos."));
}

void pedirSensores(const QObject* contexto, AoReceber<Sensores> aoReceber)
{
    pedirLeitura<Sensores>(contexto, QStringLiteral("sensores"), QString(), &Sensores::doJson, std::move(aoReceber),
                           QStringLiteral("O equipamento respondeu, mas sem os sensores."));
}

void pedirRede(const QObject* contexto, AoReceber<QList<InterfaceRede>> aoReceber)
{
    const QString linha = comando::montar(kFerramenta, QStringLiteral("rede"));
    Sessao::instancia()->executar(linha, contexto, [aoReceber = std::move(aoReceber)](const Envelope& e) {
        if (!aoReceber)
            return;
        if (!e.ok) {
            aoReceber(false, {}, e.erro);
            return;
        }
        QList<InterfaceRede> interfaces;
        if (InterfaceRede::listaDoJson(e.dados, &interfaces))
            aoReceber(true, interfaces, QString());
        else
            aoReceber(false, {}, QStringLiteral("O equipamento respondeu, mas sem as interfaces."));
    });
}

void pedirProcessos(const QObject* contexto, Ordem ordem, int limite, AoReceber<ListaProcessos> aoReceber)
{
    const QJsonObject argumento{{QStringLiteral("limite"), limite}, {QStringLiteral("ordenar"), textoDaOrdem(ordem)}};
    pedirLeitura<ListaProcessos>(contexto, QStringLiteral("processos"), paraJsonCompacto(argumento),
                                 &ListaProcessos::doJson, std::move(aoReceber),
                                 QStringLiteral("O equipamento respondeu, mas sem a lista de processos."));
}

void pedirProcesso(const QObject* contexto, int pid, AoReceber<ProcessoDetalhe> aoReceber)
{
    const QJsonObject argumento{{QStringLiteral("pid"), pid}};
    pedirLeitura<ProcessoDetalhe>(contexto, QStringLiteral("processo-detalhe"), paraJsonCompacto(argumento),
                                  &ProcessoDetalhe::doJson, std::move(aoReceber),
                                  QStringLiteral("Não consegui ler os dados deste processo."));
}

void matarProcesso(const QObject* contexto, int pid, Sinal sinal, AoConcluir aoConcluir)
{
    const QJsonObject argumento{{QStringLiteral("pid"), pid}, {QStringLiteral("sinal"), textoDoSinal(sinal)}};
    const QString linha = comando::montar(kFerramenta, QStringLiteral("processo-matar"), paraJsonCompacto(argumento));
    Sessao::instancia()->executar(linha, contexto, [aoConcluir = std::move(aoConcluir)](const Envelope& e) {
        if (!aoConcluir)
            return;
        if (!e.ok) {
            aoConcluir(false, QString(), e.erro);
            return;
        }
        const QJsonValue mensagem = e.dados.value(QLatin1StringView("mensagem"));
        aoConcluir(true, mensagem.isString() ? mensagem.toString() : QStringLiteral("Sinal enviado."), QString());
    });
}

} // namespace zuna::dominio::recursos
