#include "monitoring/Logs.h"

#include "core/Comando.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QJsonValue>

#include <memory>

namespace zuna::dominio::logs {

namespace {

QString linhaDoComando(const QString& verbo, const QString& argumento = {})
{
    return comando::montar(QLatin1String(kFerramenta), verbo, argumento);
}

void executar(const QObject* contexto, const QString& verbo, const QString& argumento,
              Sessao::Continuacao continuacao)
{
    Sessao::instancia()->executar(linhaDoComando(verbo, argumento), contexto, std::move(continuacao));
}

using AoLerNovidadesDeUm = std::function<void(bool ok, const Novidades& novidades, const QString& erro)>;

void pedirNovidades(const QObject* contexto, const QString& log, int cursor, AoLerNovidadesDeUm aoLer)
{
    const QJsonObject arg{{QStringLiteral("log"), log}, {QStringLiteral("cursor"), cursor}};
    executar(contexto, QStringLiteral("incremental"), textoJson(arg), [aoLer = std::move(aoLer)](Envelope e) {
        if (!e.ok) {
            aoLer(false, {}, e.erro);
            return;
        }
        aoLer(true, Novidades::doJson(e.dados), {});
    });
}

void pedirLinhas(const QObject* contexto, const QString& verbo, const QString& argumento, const char* chave,
                 AoLerEntradas aoLer)
{
    const QString nomeDaChave = QString::fromLatin1(chave);
    executar(contexto, verbo, argumento, [aoLer = std::move(aoLer), nomeDaChave](Envelope e) {
        if (!e.ok) {
            aoLer(false, {}, e.erro);
            return;
        }
        const QJsonValue lista = e.dados.value(nomeDaChave);
        if (!lista.isArray()) {
            aoLer(false, {}, QStringLiteral("O equipamento respondeu, mas sem as linhas."));
            return;
        }
        QList<Entrada> entradas;
        for (const QJsonValue& v : lista.toArray()) {
            Entrada en = lerEntrada(v.toObject());
            if (!en.quando.isEmpty() || !en.mensagem.isEmpty())
                entradas.append(std::move(en));
        }
        aoLer(true, entradas, {});
    });
}

// One search of one log (or of "todos").
void buscarEm(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
              AoLerEntradas aoLer)
{
    const QJsonObject arg{{QStringLiteral("palavra"), palavra}, {QStringLiteral("log"), log}};
    executar(contexto, QStringLiteral("buscar"), textoJson(arg),
             [aoLer = std::move(aoLer), arquivos](Envelope e) {
                 if (!e.ok) {
                     aoLer(false, {}, e.erro);
                     return;
                 }
                 if (!e.dados.value(QStringLiteral("resultados")).isArray()) {
                     aoLer(false, {}, QStringLiteral("O equipamento respondeu, mas sem os resultados."));
                     return;
                 }
                 aoLer(true, resultadosDaBusca(e.dados, arquivos), {});
             });
}

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoAlterar)
{
    executar(contexto, verbo, argumento, [aoAlterar = std::move(aoAlterar)](Envelope e) {
        if (!e.ok) {
            aoAlterar(false, {}, e.erro);
            return;
        }
        const QJsonValue m = e.dados.value(QStringLiteral("mensagem"));
        aoAlterar(true, m.isString() ? m.toString() : QStringLiteral("Pronto."), {});
    });
}

} // namespace

// ---- requests -------------------------------------------------------------------

void pedirArquivos(const QObject* contexto, AoLerArquivos aoLer)
{
    executar(contexto, QStringLiteral("listar"), {}, [aoLer = std::move(aoLer)](Envelope e) {
        if (!e.ok) {
            aoLer(false, {}, e.erro);
            return;
        }
        const QJsonValue lista = e.dados.value(QStringLiteral("logs"));
        if (!lista.isArray()) {
            aoLer(false, {}, QStringLiteral("O equipamento respondeu, mas sem a lista de registros."));
            return;
        }
        QList<Arquivo> arquivos;
        for (const QJsonValue& v : lista.toArray()) {
            Arquivo a = lerArquivo(v.toObject());
            if (!a.nome.isEmpty())
                arquivos.append(std::move(a));
        }
        aoLer(true, arquivos, {});
    });
}

void pedirEntradas(const QObject* contexto, const QString& log, int linhas, AoLerEntradas aoLer)
{
    const QJsonObject arg{{QStringLiteral("log"), log}, {QStringLiteral("linhas"), linhas}};
    pedirLinhas(contexto, QStringLiteral("ler"), textoJson(arg), "entries", std::move(aoLer));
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

void buscar(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
            AoLerEntradas aoLer)
{
    if (!ehFonteSistema(log)) {
        buscarEm(contexto, palavra, log.isEmpty() ? QStringLiteral("todos") : log, arquivos, std::move(aoLer));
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
                 [juncao, umLog, logs, log, aoLer](bool ok, const QList<Entrada>& entradas, const QString& erro) {
                     if (ok)
                         juncao->achadas.insert(umLog, entradas);
                     else
                         juncao->erros.insert(umLog, erro.isEmpty() ? QStringLiteral("sem resposta do equipamento")
                                                                    : erro);
                     if (--juncao->faltam != 0)
                         return;
                     QList<Entrada> todas;
                     QStringList falhas;
                     for (const QString& l : logs) {
                         if (juncao->achadas.contains(l)) {
                             for (Entrada e : juncao->achadas.value(l)) {
                                 if (e.fonte.isEmpty())
                                     e.fonte = l;
                                 todas.append(std::move(e));
                             }
                         } else if (!ehLogOpcional(log, l)) {
                             falhas.append(QStringLiteral("%1: %2").arg(l, juncao->erros.value(l)));
                         }
                     }
                     if (!falhas.isEmpty())
                         aoLer(false, {}, falhas.join(QStringLiteral("; ")));
                     else
                         aoLer(true, todas, {});
                 });
    }
}

void pedirCopias(const QObject* contexto, AoLerCopias aoLer)
{
    executar(contexto, QStringLiteral("salvos-listar"), {}, [aoLer = std::move(aoLer)](Envelope e) {
        if (!e.ok) {
            aoLer(false, {}, e.erro);
            return;
        }
        const QJsonValue lista = e.dados.value(QStringLiteral("salvos"));
        if (!lista.isArray()) {
            aoLer(false, {}, QStringLiteral("O equipamento respondeu, mas sem a lista de cópias."));
            return;
        }
        QList<Copia> copias;
        for (const QJsonValue& v : lista.toArray()) {
            Copia c = lerCopia(v.toObject());
            if (!c.arquivo.isEmpty())
                copias.append(std::move(c));
        }
        aoLer(true, copias, {});
    });
}

void pedirConteudoDaCopia(const QObject* contexto, const QString& arquivo, AoLerEntradas aoLer)
{
    const QJsonObject arg{{QStringLiteral("arquivo"), arquivo}};
    pedirLinhas(contexto, QStringLiteral("salvos-ler"), textoJson(arg), "entries", std::move(aoLer));
}

void salvarCopia(const QObject* contexto, const QString& nome, AoAlterar aoAlterar)
{
    const QJsonObject arg{{QStringLiteral("nome"), nome.trimmed()}};
    despachar(contexto, QStringLiteral("salvar"), textoJson(arg), std::move(aoAlterar));
}

void apagarCopia(const QObject* contexto, const QString& arquivo, AoAlterar aoAlterar)
{
    const QJsonObject arg{{QStringLiteral("arquivo"), arquivo}};
    despachar(contexto, QStringLiteral("salvos-apagar"), textoJson(arg), std::move(aoAlterar));
}

void pedirConfiguracao(const QObject* contexto, AoLerConfiguracao aoLer)
{
    executar(contexto, QStringLiteral("config-ler"), {}, [aoLer = std::move(aoLer)](Envelope e) {
        if (!e.ok) {
            aoLer(false, {}, e.erro);
            return;
        }
        const Configuracao c = Configuracao::doJson(e.dados);
        if (!c.valida) {
            aoLer(false, c, QStringLiteral("O equipamento respondeu, mas sem a configuração."));
            return;
        }
        aoLer(true, c, {});
    });
}

void salvarConfiguracao(const QObject* contexto, int maxMb, AoAlterar aoAlterar)
{
    const QJsonObject arg{{QStringLiteral("max_mb"), maxMb}};
    despachar(contexto, QStringLiteral("config-salvar"), textoJson(arg), std::move(aoAlterar));
}

void limpar(const QObject* contexto, const QString& log, AoAlterar aoAlterar)
{
    const QJsonObject arg{{QStringLiteral("log"), log}};
    despachar(contexto, QStringLiteral("limpar"), textoJson(arg), std::move(aoAlterar));
}

} // namespace zuna::dominio::logs
