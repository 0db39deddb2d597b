#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>

namespace zuna::dominio::bancos {

OpcoesDeTexto operacoesDeManutencao()
{
    return {
        {QStringLiteral("check"), QStringLiteral("Conferir — procura defeito, não muda nada")},
        {QStringLiteral("analyze"),
         QStringLiteral("Analisar — refaz as estatísticas para as consultas ficarem melhores")},
        {QStringLiteral("optimize"),
         QStringLiteral("Compactar — recupera o espaço desperdiçado (a tabela fica travada)")},
        {QStringLiteral("repair"), QStringLiteral("Reparar — tenta consertar tabela com defeito")},
    };
}

Tabela Tabela::doJson(const QJsonObject& o)
{
    Tabela t;
    t.nome = leitura::texto(o, "name");
    t.motorDeArmazenamento = leitura::texto(o, "engine");
    t.tamanho = leitura::texto(o, "size");
    t.linhas = leitura::inteiroLongo(o, "rows_count");
    t.espacoLivre = leitura::texto(o, "data_free");
    return t;
}

Processo Processo::doJson(const QJsonObject& o)
{
    Processo p;
    p.id = inteiroTolerante(leitura::valor(o, "id")).value_or(0); // "7" is 7
    p.usuario = leitura::texto(o, "user");
    p.host = leitura::texto(o, "host");
    p.base = leitura::texto(o, "db");
    p.comando = leitura::texto(o, "command");
    p.estado = leitura::texto(o, "state");
    p.info = leitura::texto(o, "info");
    p.tempo = leitura::inteiro(o, "time");
    return p;
}

leitura::ListaLida<Tabela> lerTabelasDeManutencao(const QJsonObject& dados)
{
    leitura::ListaLida<Tabela> saida;
    leitura::lerLista(
        dados, "tabelas", &Tabela::doJson, [](const Tabela& t) { return !t.nome.isEmpty(); }, saida);
    return saida;
}

leitura::ListaLida<Processo> lerProcessos(const QJsonObject& dados)
{
    leitura::ListaLida<Processo> saida;
    leitura::lerListaOpcional(
            dados, "processos", &Processo::doJson, [](const Processo&) { return true; }, saida);
    return saida;
}

void pedirTabelasParaManutencao(const QObject* contexto, Motor motor, const QString& base,
                                AoLer<leitura::ListaLida<Tabela>> aoLer)
{
    if (recusarSeNaoCabe(base.size(), contexto, aoLer))
        return;
    const QJsonObject argumento{{QStringLiteral("db"), base.trimmed()}};
    detalhe::consultar<leitura::ListaLida<Tabela>>(contexto, motor, QStringLiteral("manutencao-tabelas"),
                                                   detalhe::textoJson(argumento), &lerTabelasDeManutencao,
                                                   std::move(aoLer), true);
}

void executarManutencao(const QObject* contexto, Motor motor, const QString& base, const QString& operacao,
                        const QStringList& tabelas, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Manutenção %1 das tabelas de %2 feita").arg(operacao, base.trimmed()));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base.trimmed()},
        {QStringLiteral("action"), operacao},
        {QStringLiteral("tables"), QJsonArray::fromStringList(tabelas)},
    };
    // Optimizing or repairing a big table keeps the tool silent for long.
    detalhe::despachar(contexto, motor, QStringLiteral("manutencao-op"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Manutenção concluída."), kSilencioLongoMs);
}

void pedirProcessos(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Processo>> aoLer)
{
    detalhe::consultar<leitura::ListaLida<Processo>>(contexto, motor, QStringLiteral("processos-listar"), QString(),
                                                     &lerProcessos, std::move(aoLer), true);
}

void encerrarProcesso(const QObject* contexto, Motor motor, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Consulta nº %1 do %2 interrompida").arg(QString::number(id), nomeDoServidor(motor)));
    detalhe::despachar(contexto, motor, QStringLiteral("processo-matar"), QJsonObject{{QStringLiteral("id"), id}},
                       std::move(aoAlterar), QStringLiteral("Consulta interrompida."));
}

void redefinirSenhaDoAdministrador(const QObject* contexto, Motor motor, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Senha do administrador do %1 trocada").arg(nomeDoServidor(motor)));
    const QString verbo = motor == Firebird ? QStringLiteral("reset-sysdba") : QStringLiteral("reset-root");
    const QString entrada = detalhe::textoJson(QJsonObject{{QStringLiteral("password"), senha}});
    // The tool stops the server, changes the password and starts it again.
    detalhe::despacharComSenha(contexto, comando::montarComEntrada(caminhoDaFerramenta(motor), verbo), entrada,
                               std::move(aoAlterar), QStringLiteral("Senha do administrador trocada."),
                               kSilencioLongoMs);
}

} // namespace zuna::dominio::bancos
