#include "system/Atualizacoes.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QPointer>

namespace zuna::dominio::atualizacoes {

namespace {

const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Atualizador");

QString comando(const QString& verbo)
{
    return comando::montar(kFerramenta, verbo);
}

bool emAndamento(const QString& estado)
{
    return estado == QLatin1String("executando") || estado == QLatin1String("reiniciando");
}

} // namespace

Versao lerVersao(const QJsonObject& o)
{
    Versao v;
    v.codigo = leitura::inteiro(o, "codigo");
    v.versao = leitura::texto(o, "vercao");
    v.descricao = leitura::texto(o, "descricao");
    return v;
}

Disponibilidade lerDisponibilidade(const QJsonObject& dados)
{
    Disponibilidade d;
    if (!leitura::contem(dados, "atual"))
        return d;
    // A flag that says neither yes nor no leaves the availability unknown,
    // never "nothing to update".
    for (const char* flag :
         {"tem_atualizacao", "liberado", "liberado_zuna", "liberado_pacotes", "zuna_pendente"}) {
        if (leitura::booleanoIlegivel(dados, flag))
            return d;
    }
    d.valido = true;
    d.atual = lerVersao(leitura::objeto(dados, "atual"));
    d.ultima = lerVersao(leitura::objeto(dados, "ultima"));
    d.temAtualizacao = leitura::booleano(dados, "tem_atualizacao");
    d.liberado = leitura::booleano(dados, "liberado", true);
    d.nivel = leitura::texto(dados, "nivel");
    d.observacao = leitura::texto(dados, "observacao");
    d.liberadoZuna = leitura::booleano(dados, "liberado_zuna");
    d.liberadoPacotes = leitura::booleano(dados, "liberado_pacotes");
    d.zunaPendente = leitura::booleano(dados, "zuna_pendente");
    d.pacotesPendentes = inteiroTolerante(leitura::valor(dados, "pacotes_pendentes")).value_or(-1);
    d.novidades = leitura::texto(dados, "novidades");
    return d;
}

Trabalho lerTrabalho(const QJsonObject& dados)
{
    Trabalho t;
    if (!leitura::contem(dados, "estado") || leitura::booleanoIlegivel(dados, "reiniciando"))
        return t;
    t.valido = true;
    t.estado = leitura::texto(dados, "estado");
    if (t.estado.isEmpty())
        t.estado = QStringLiteral("parado");
    t.fase = leitura::texto(dados, "fase");
    t.log = leitura::texto(dados, "log");
    t.reiniciando = leitura::booleano(dados, "reiniciando");
    return t;
}

QStringList descreverPendencias(const Disponibilidade& d)
{
    QStringList itens;
    if (d.liberadoZuna && d.zunaPendente)
        itens << QStringLiteral("o Zuna (versão %1)").arg(d.ultima.versao);
    if (d.liberadoPacotes) {
        if (d.pacotesPendentes > 0)
            itens << QStringLiteral("%1 programa(s) do equipamento").arg(d.pacotesPendentes);
        else if (d.pacotesPendentes < 0)
            itens << QStringLiteral("os programas do equipamento");
    }
    return itens;
}

QString linhaDeReserva()
{
    return QStringLiteral("nohup %1 < /dev/null > /dev/null 2>&1 & echo '{\"ok\":true,\"dados\":{\"iniciado\":true}}'")
        .arg(comando(QStringLiteral("atualizar-liberado")));
}

void verificar(const QObject* contexto, AoLer<Disponibilidade> aoTerminar)
{
    pedirLeitura<Disponibilidade>(
        comando(QStringLiteral("verificar")), contexto,
        [](const QJsonObject& dados, Disponibilidade& d) {
            d = lerDisponibilidade(dados);
            return d.valido;
        },
        std::move(aoTerminar), QStringLiteral("Não consegui saber a versão do equipamento."));
}

void pedirNovidades(const QObject* contexto, AoLer<QString> aoTerminar)
{
    pedirLeitura<QString>(
        comando(QStringLiteral("novidades")), contexto,
        [](const QJsonObject& dados, QString& texto) {
            texto = leitura::texto(dados, "novidades");
            return true;
        },
        std::move(aoTerminar));
}

void pedirEstado(const QObject* contexto, AoLer<Trabalho> aoTerminar)
{
    // The job's log can hold megabytes: read off the GUI thread.
    pedirLeituraEmSegundoPlano<Trabalho>(
        comando(QStringLiteral("status")), contexto,
        [](const QJsonObject& dados, Trabalho& t) {
            t = lerTrabalho(dados);
            return t.valido;
        },
        std::move(aoTerminar), QStringLiteral("Não consegui ler o andamento."));
}

void iniciarAtualizacao(const QObject* contexto, AoAlterar aoTerminar)
{
    // Each step is sent from the previous answer, which arrives only while the context lives.
    pedirEstado(contexto, [contexto, aoTerminar](bool ok, const Trabalho& t, const QString&) {
        if (ok && emAndamento(t.estado)) {
            aoTerminar(false, QString(), kEmAndamento);
            return;
        }
        const Sessao::Mudanca oQue(QStringLiteral("Atualização do sistema iniciada"));
        pedirAlteracao(comando(QStringLiteral("atualizar-iniciar")), contexto,
                       [contexto, aoTerminar](const ResultadoDeAlteracao& r) {
                           if (r.ok) {
                               aoTerminar(true, kIniciada, QString());
                               return;
                           }
                           if (r.codigo != QLatin1String("verbo_desconhecido")) {
                               aoTerminar(false, QString(), r.erro);
                               return;
                           }
                           const Sessao::Mudanca reservaDaMudanca(QStringLiteral("Atualização do sistema iniciada"));
                           pedirAlteracao(linhaDeReserva(), contexto,
                                          [aoTerminar](const ResultadoDeAlteracao& reserva) {
                                              if (reserva.ok)
                                                  aoTerminar(true, kIniciada, QString());
                                              else
                                                  aoTerminar(false, QString(), reserva.erro);
                                          });
                       });
    });
}

void limpar(const QObject* contexto, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Registro das atualizações limpo"));
    pedirAlteracao(comando(QStringLiteral("limpar")), contexto, std::move(aoTerminar),
                   QStringLiteral("Registro limpo."));
}

} // namespace zuna::dominio::atualizacoes
