#pragma once

// The engine model behind the three simulated database tools
// (ServidorMariaDB, ServidorPostgre, ServidorFirebird). Each is a service
// tool (ServicoSimulado.h) whose state also holds the server itself:
//
//   "acesso":    {"senha_do_servidor": "...",   the administrator's password on the server
//                 "senha_guardada": "...",      the one the appliance's tools log in with
//                 "so_pelo_socket": false}      the administrator enters only through the
//                                               system socket (then only an empty stored
//                                               password gets in: "motivo_codigo" "unix_socket")
//   "config":    {"host": "127.0.0.1", "port": 3306, "admin_user": "root", "ssl": false,
//                 "db_path": "..." (Firebird)}    how the tools reach the server; the password
//                                               is "acesso"."senha_guardada"
//   "variaveis": {"max_connections": "151", ...} the server's own variables, as the server
//                                               reports them (text, numbers, "ON", 1...)
//   "ultimo_config_salvar": {...}               the last "config-salvar" document as it came
//   "porta":     3306
//   "consultas": 18234                          queries since start ("questions")
//   "bases":     [{"nome": "loja", "tamanho": "12.4 MB" or a number, "tabelas": [
//                    {"nome": "clientes", "motor": "InnoDB", "tamanho": "1.5 MB",
//                     "linhas": 1200,                  the server's row estimate (may be absent)
//                     "livre": "0 B", "colacao": "utf8mb4_general_ci", "criada": "2025-03-02 10:14",
//                     "colunas": [{"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": false,
//                                  "padrao": null, "extra": "auto_increment"}],
//                     "registros": [[1, "Ana", ...]]}], the rows, cells in "colunas" order
//                  "visoes":   [{"nome", "corpo" (the SELECT), "criada"}],
//                  "rotinas":  [{"nome", "tipo": "FUNCTION"/"PROCEDURE", "retorno", "corpo", "criada"}],
//                  "gatilhos": [{"nome", "tabela", "momento": "BEFORE", "evento": "INSERT", "corpo"}]}]
//   "limite_de_linhas_sql": 1000                  rows a SELECT of "sql-executar" answers at most
//   "processos": [{"id", "user", "host", "db", "command", "state", "info", "time"}]
//   "contas":    [{"user": "root", "host": "localhost", "senha": "...", "role": false,
//                  "sistema": false, "grants": [{"base": "*", "privilegios": "ALL PRIVILEGES"}]}]
//   "arquivos":  {"/var/backups/zuna/loja-1.sql.gz": {"base": "loja", "tabelas": [...]}}
//                                               the copies the tool wrote on the appliance
//
//   "respostas": {"processo-matar": {...}}      optional: the data a successful change of that
//                                               verb answers instead of its own (tests of
//                                               the client's reading of change replies)
//
// "status" adds, while the server runs: "port", "conectado" (and "motivo",
// "motivo_codigo" when the stored login does not get in) and, when it does,
// the connection count ("threads" on MariaDB, "connections" on every engine),
// "questions" and "db_count". Verbs that need the server answer "parado"
// while it is stopped and the login's reason while the login fails.

#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QJsonArray>

namespace zuna::sim {

class FerramentaDeBanco : public FerramentaDeServico {
public:
    enum class Motor { MariaDB, PostgreSQL, Firebird };

    FerramentaDeBanco(Motor motor, QString caminho, const char* sementeJson, Opcoes opcoes);

    Motor motor() const { return qual; }
    QString nome() const;

    // Whether the stored login gets in; `motivo`/`codigo` say why not.
    static bool loginEntra(const QJsonObject& estado, QString* motivo = nullptr, QString* codigo = nullptr);
    // Empty when the server runs and the login gets in; else the refusal.
    bool servidorAcessivel(const QJsonObject& estado, Resposta* recusa) const;
    // ok with `dados`, or with the data "respostas" holds for `verbo`.
    static Resposta sucesso(const QJsonObject& estado, const QString& verbo, const QJsonObject& dados = {});

    // The refusal for a base the server does not have.
    static Resposta baseDesconhecida(const QString& nome);
    // The index of the element of `lista` whose "nome" is `nome`, or -1.
    static qsizetype indiceDoNome(const QJsonArray& lista, const QString& nome,
                                  Qt::CaseSensitivity caixa = Qt::CaseSensitive);

private:
    void registrarServidor();
    void registrarManutencao();
    void registrarConfiguracao();
    void registrarBases();
    void registrarContas();
    void registrarObjetos();
    void registrarSql();

    Motor qual;
};

} // namespace zuna::sim
