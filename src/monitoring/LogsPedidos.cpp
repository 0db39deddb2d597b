#include "monitoring/Logs.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonArray>
#include <QJsonValue>

#include <limits>
#include <memory>

namespace zuna::dominio::logs {

namespace {

namespace le = zuna::dominio::leitura;

QString linhaDoComando(const QString& verbo, const QString& argumento = {})
{
    return comando::montar(QLatin1String(kFerramenta), verbo, argumento);
}

void pedirNovidades(const QObject* contexto, const QString& log, int cursor, AoLer<Novidades> aoLer)
{
    const QJsonObject arg{{QStringLiteral("log"), log}, {QStringLiteral("cursor"), cursor}};
    // A first read of a long log can bring thousands of lines: read off the GUI thread.
    pedirLeituraEmSegundoPlano<Novidades>(
        linhaDoComando(QStringLiteral("incremental"), textoJson(arg)), contexto,
        [](const QJsonObject& dados, Novidades& n) {
            n = Novidades::doJson(dados);
            return true;
        },
        std::move(aoLer));
}

void pedirLinhas(const QObject* contexto, const QString& verbo, const QString& argumento, qsizetype limite,
                 AoLerLinhas aoLer)
{
    // A saved copy can hold a hundred thousand lines: read off the GUI thread.
    pedirLeituraEmSegundoPlano<Linhas>(
        linhaDoComando(verbo, argumento), contexto,
        [limite](const QJsonObject& dados, Linhas& linhas) {
            const QJsonValue lista = le::valorDeLista(dados, "entries");
            if (!lista.isArray())
                return false;
            linhas = lerLinhas(lista.toArray(), limite);
            return true;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem as linhas."));
}

// Every line as a record.
AoLerLinhas todasAsLinhas(AoLerEntradas aoLer)
{
    return [aoLer = std::move(aoLer)](bool ok, const Linhas& linhas, const QString& erro) {
        if (aoLer)
            aoLer(ok, linhas.entradas, erro);
    };
}

constexpr qsizetype kSemLimite = std::numeric_limits<qsizetype>::max();

// One search of one log (or of "todos").
void buscarEm(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
              AoLerEntradas aoLer)
{
    const QJsonObject arg{{QStringLiteral("palavra"), palavra}, {QStringLiteral("log"), log}};
    pedirLeitura<QList<Entrada>>(
        linhaDoComando(QStringLiteral("buscar"), textoJson(arg)), contexto,
        [arquivos](const QJsonObject& dados, QList<Entrada>& entradas) {
            if (!le::ehLista(dados, "resultados"))
                return false;
            entradas = resultadosDaBusca(dados, arquivos);
            return true;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem os resultados."));
}

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoAlterar)
{
    pedirAlteracao(linhaDoComando(verbo, argumento), contexto, std::move(aoAlterar), QStringLiteral("Pronto."));
}

} // namespace

// ---- requests -------------------------------------------------------------------

void pedirArquivos(const QObject* contexto, AoLerArquivos aoLer)
{
    pedirLeitura<le::ListaLida<Arquivo>>(linhaDoComando(QStringLiteral("listar")), contexto, &lerArquivos,
                                         std::move(aoLer),
                                         QStringLiteral("O equipamento respondeu, mas sem a lista de registros."));
}

void pedirEntradas(const QObject* contexto, const QString& log, int linhas, AoLerEntradas aoLer)
{
    const QJsonObject arg{{QStringLiteral("log"), log}, {QStringLiteral("linhas"), linhas}};
    pedirLinhas(contexto, QStringLiteral("ler"), textoJson(arg), kSemLimite, todasAsLinhas(std::move(aoLer)));
}

void pedirNovidadesDaFonte(const QObject* contexto, const QString& fonte, const QMap<QString, int>& cursores,
                           AoLerNovidades aoLer)
{
    const QStringList logs = logsDaFonte(fonte);
    if (logs.isEmpty()) {
        NovidadesDaFonte vazia;
        vazia.cursores = cursores;
        vazia.erro = QStringLiteral("Escolha um registro.");
        aoLer(vazia);
        return;
    }

    struct Juncao {
        QList<RespostaDeLog> respostas;
        int faltam = 0;
    };
    auto juncao = std::make_shared<Juncao>();
    juncao->faltam = int(logs.size());

    for (const QString& log : logs) {
        pedirNovidades(contexto, log, cursores.value(log, 0),
                       [juncao, log, fonte, cursores, aoLer](bool ok, const Novidades& n, const QString& erro) {
                           juncao->respostas.append({log, ok, ok ? n : Novidades{}, ok ? QString() : erro});
                           if (--juncao->faltam == 0)
                               aoLer(juntarNovidadesDaFonte(fonte, cursores, juncao->respostas));
                       });
    }
}

void buscarNaFonte(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
                   AoBuscarNaFonte aoBuscar)
{
    if (!ehFonteSistema(log)) {
        buscarEm(contexto, palavra, log.isEmpty() ? QStringLiteral("todos") : log, arquivos,
                 [aoBuscar = std::move(aoBuscar)](bool ok, const QList<Entrada>& entradas, const QString& erro) {
                     aoBuscar(BuscaNaFonte{ok ? entradas : QList<Entrada>{}, ok ? QString() : erro, ok});
                 });
        return;
    }

    // The system source is searched where it reads from, so the result
    // holds only what the chosen source shows.
    struct Juncao {
        QMap<QString, QList<Entrada>> achadas;
        QMap<QString, QString> erros;
        int faltam = 0;
    };
    const QStringList logs = logsDaFonte(log);
    auto juncao = std::make_shared<Juncao>();
    juncao->faltam = int(logs.size());
    for (const QString& umLog : logs) {
        buscarEm(contexto, palavra, umLog, arquivos,
                 [juncao, umLog, logs, log, aoBuscar](bool ok, const QList<Entrada>& entradas, const QString& erro) {
                     if (ok)
                         juncao->achadas.insert(umLog, entradas);
                     else
                         juncao->erros.insert(umLog,
                                              erro.isEmpty() ? QStringLiteral("sem resposta do equipamento") : erro);
                     if (--juncao->faltam != 0)
                         return;
                     BuscaNaFonte busca;
                     QStringList falhas;
                     for (const QString& l : logs) {
                         if (juncao->achadas.contains(l)) {
                             busca.algumRespondeu = true;
                             for (Entrada e : juncao->achadas.value(l)) {
                                 if (e.fonte.isEmpty())
                                     e.fonte = l;
                                 busca.entradas.append(std::move(e));
                             }
                         } else if (!ehLogOpcional(log, l)) {
                             falhas.append(QStringLiteral("%1: %2").arg(l, juncao->erros.value(l)));
                         }
                     }
                     busca.erro = falhas.join(QStringLiteral("; "));
                     aoBuscar(busca);
                 });
    }
}

void buscar(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
            AoLerEntradas aoLer)
{
    // A failing security or messages log fails the whole search here.
    buscarNaFonte(contexto, palavra, log, arquivos, [aoLer = std::move(aoLer)](const BuscaNaFonte& b) {
        if (!aoLer)
            return;
        if (b.erro.isEmpty())
            aoLer(true, b.entradas, {});
        else
            aoLer(false, {}, b.erro);
    });
}

void pedirCopias(const QObject* contexto, AoLerCopias aoLer)
{
    // A long list (thousands of copies) is read off the GUI thread.
    pedirLeituraEmSegundoPlano<le::ListaLida<Copia>>(
        linhaDoComando(QStringLiteral("salvos-listar")), contexto, &lerCopias, std::move(aoLer),
        QStringLiteral("O equipamento respondeu, mas sem a lista de cópias."));
}

void pedirConteudoDaCopia(const QObject* contexto, const QString& arquivo, AoLerEntradas aoLer)
{
    pedirLinhasDaCopia(contexto, arquivo, kSemLimite, todasAsLinhas(std::move(aoLer)));
}

void pedirLinhasDaCopia(const QObject* contexto, const QString& arquivo, qsizetype limite, AoLerLinhas aoLer)
{
    const QJsonObject arg{{QStringLiteral("arquivo"), arquivo}};
    pedirLinhas(contexto, QStringLiteral("salvos-ler"), textoJson(arg), limite, std::move(aoLer));
}

void salvarCopia(const QObject* contexto, const QString& nome, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Cópia %1 dos registros salva").arg(nome.trimmed()));
    const QJsonObject arg{{QStringLiteral("nome"), nome.trimmed()}};
    despachar(contexto, QStringLiteral("salvar"), textoJson(arg), std::move(aoAlterar));
}

void apagarCopia(const QObject* contexto, const QString& arquivo, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Cópia %1 dos registros apagada").arg(arquivo));
    const QJsonObject arg{{QStringLiteral("arquivo"), arquivo}};
    despachar(contexto, QStringLiteral("salvos-apagar"), textoJson(arg), std::move(aoAlterar));
}

void pedirConfiguracao(const QObject* contexto, AoLerConfiguracao aoLer)
{
    pedirLeitura<Configuracao>(
        linhaDoComando(QStringLiteral("config-ler")), contexto,
        [](const QJsonObject& dados, Configuracao& c) {
            c = Configuracao::doJson(dados);
            return c.valida;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem a configuração."));
}

void salvarConfiguracao(const QObject* contexto, int maxMb, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Limite dos registros gravado: %1 MB").arg(QString::number(maxMb)));
    const QJsonObject arg{{QStringLiteral("max_mb"), maxMb}};
    despachar(contexto, QStringLiteral("config-salvar"), textoJson(arg), std::move(aoAlterar));
}

void limpar(const QObject* contexto, const QString& log, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Registro %1 limpo").arg(log));
    const QJsonObject arg{{QStringLiteral("log"), log}};
    despachar(contexto, QStringLiteral("limpar"), textoJson(arg), std::move(aoAlterar));
}

void limparGuardandoCopia(const QObject* contexto, const QString& log, const QString& nomeDaCopia,
                          AoLimparComCopia aoTerminar)
{
    salvarCopia(
        contexto, nomeDaCopia, [contexto, log, aoTerminar](bool ok, const QString& mensagem, const QString& erro) {
            if (!ok) {
                LimpezaComCopia r;
                r.resultado = LimpezaComCopia::CopiaFalhou;
                r.erro = QStringLiteral("A cópia falhou (%1). O registro NÃO foi limpo.")
                             .arg(erro.isEmpty() ? mensagem : erro);
                if (aoTerminar)
                    aoTerminar(r);
                return;
            }
            const QString mensagemDaCopia = mensagem;
            limpar(contexto, log, [aoTerminar, mensagemDaCopia](bool limpou, const QString& msg, const QString& falha) {
                LimpezaComCopia r;
                if (limpou) {
                    r.resultado = LimpezaComCopia::Limpo;
                    r.mensagem = msg;
                } else {
                    const QString onde =
                        mensagemDaCopia.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(mensagemDaCopia);
                    r.resultado = LimpezaComCopia::LimpezaFalhou;
                    r.erro = QStringLiteral("A cópia foi criada, mas o registro NÃO foi limpo: %1. A cópia ficou "
                                            "guardada no equipamento%2.")
                                 .arg(falha.isEmpty() ? msg : falha, onde);
                }
                if (aoTerminar)
                    aoTerminar(r);
            });
        });
}

QString nomeDaCopiaAntesDeLimpar(const QString& log, const QDateTime& quando)
{
    return QStringLiteral("antes-de-limpar-%1-%2").arg(log, quando.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

} // namespace zuna::dominio::logs
