// The three database tools of the simulated appliance and their seeds: a
// MariaDB that runs with a shop and a finance base (tables with columns and
// rows, a view, routines of both kinds, triggers) and a few live queries, a
// PostgreSQL that is not installed, and a Firebird marked to start at boot
// but stopped (the service panel's warning cases).
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

namespace zuna::sim {

namespace {

using OpcoesDeBanco = FerramentaDeServico::Opcoes;

constexpr const char* kSementeMariaDb = R"json({
  "servico": {"rodando": true, "instalado": true, "sobe_no_boot": true,
              "versao": "10.11.6-MariaDB", "segundos_no_ar": 190000},
  "acesso": {"senha_do_servidor": "r00t-Zuna", "senha_guardada": "r00t-Zuna", "so_pelo_socket": false},
  "config": {"host": "127.0.0.1", "port": 3306, "admin_user": "root", "ssl": true},
  "variaveis": {"bind_address": "192.168.0.10", "max_connections": "151", "max_allowed_packet": "16",
                "innodb_buffer_pool_size": "1G", "key_buffer_size": 8, "tmp_table_size": "16",
                "table_open_cache": "2000", "thread_cache_size": "8", "sort_buffer_size": "256",
                "query_cache_type": "OFF", "query_cache_size": "0", "general_log": 0,
                "slow_query_log": "ON", "long_query_time": "10.000000",
                "character_set_server": "utf8mb4", "innodb_log_file_size": "96M"},
  "porta": 3306,
  "consultas": 1843977,
  "bases": [
    {"nome": "loja", "tamanho": "48.2 MB", "tabelas": [
      {"nome": "clientes", "motor": "InnoDB", "tamanho": "1.5 MB", "linhas": 12840, "livre": "0 B",
       "colacao": "utf8mb4_general_ci", "criada": "2024-02-11 09:30",
       "colunas": [
         {"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": false, "padrao": null, "extra": "auto_increment"},
         {"nome": "nome", "tipo": "varchar(120)", "chave": "", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "email", "tipo": "varchar(160)", "chave": "UNI", "nulo": true, "padrao": null, "extra": ""},
         {"nome": "cidade", "tipo": "varchar(80)", "chave": "", "nulo": true, "padrao": "Curitiba", "extra": ""},
         {"nome": "ativo", "tipo": "tinyint(1)", "chave": "", "nulo": false, "padrao": 1, "extra": ""}],
       "registros": [
         [1, "Ana Souza", "ana@exemplo.com.br", "Curitiba", 1],
         [2, "Bruno Lima", "bruno@exemplo.com.br", "Londrina", 1],
         [3, "Carla Dias", null, "Curitiba", 0],
         [4, "Diego Alves", "diego@exemplo.com.br", "Maringá", 1],
         [5, "Elisa Rocha", "elisa@exemplo.com.br", null, 1]]},
      {"nome": "pedidos", "motor": "InnoDB", "tamanho": "38.0 MB", "linhas": 412377, "livre": "4 MB",
       "colacao": "utf8mb4_general_ci", "criada": "2024-02-11 09:31",
       "colunas": [
         {"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": false, "padrao": null, "extra": "auto_increment"},
         {"nome": "cliente_id", "tipo": "int(11)", "chave": "MUL", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "total", "tipo": "decimal(10,2)", "chave": "", "nulo": false, "padrao": 0, "extra": ""},
         {"nome": "criado_em", "tipo": "datetime", "chave": "", "nulo": false, "padrao": null, "extra": ""}],
       "registros": [
         [1, 1, 149.9, "2026-01-03 10:12:00"],
         [2, 2, 89.5, "2026-01-04 16:40:00"],
         [3, 1, 1200, "2026-02-10 08:05:00"],
         [4, 4, 15.75, "2026-03-22 19:30:00"]]},
      {"nome": "produtos", "motor": "InnoDB", "tamanho": "2.1 MB", "linhas": 8812, "livre": "0 B",
       "colacao": "utf8mb4_general_ci",
       "colunas": [
         {"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": false, "padrao": null, "extra": "auto_increment"},
         {"nome": "nome", "tipo": "varchar(120)", "chave": "", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "preco", "tipo": "decimal(10,2)", "chave": "", "nulo": false, "padrao": 0, "extra": ""}],
       "registros": [[1, "Caneta azul", 2.5], [2, "Caderno 96 folhas", 18.9], [3, "Mochila", 149.9]]},
      {"nome": "estoque", "motor": "InnoDB", "tamanho": "6.6 MB", "linhas": 8812, "livre": "1.0 MB",
       "colunas": [
         {"nome": "produto_id", "tipo": "int(11)", "chave": "PRI", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "quantidade", "tipo": "int(11)", "chave": "", "nulo": false, "padrao": 0, "extra": ""}],
       "registros": [[1, 340], [2, 58], [3, 0]]}],
     "visoes": [
       {"nome": "clientes_ativos", "criada": "2024-05-02 14:00",
        "corpo": "SELECT id, nome, email FROM clientes WHERE ativo = 1"}],
     "rotinas": [
       {"nome": "total_do_cliente", "tipo": "FUNCTION", "retorno": "decimal(12,2)", "criada": "2024-06-18 11:20",
        "corpo": "CREATE FUNCTION total_do_cliente(c INT) RETURNS DECIMAL(12,2)\nRETURN (SELECT SUM(total) FROM pedidos WHERE cliente_id = c)"},
       {"nome": "fechar_mes", "tipo": "PROCEDURE",
        "corpo": "CREATE PROCEDURE fechar_mes()\nBEGIN\n  DELETE FROM pedidos WHERE total = 0;\nEND"}],
     "gatilhos": [
       {"nome": "baixa_estoque", "tabela": "pedidos", "momento": "AFTER", "evento": "INSERT",
        "corpo": "CREATE TRIGGER baixa_estoque AFTER INSERT ON pedidos FOR EACH ROW\nUPDATE estoque SET quantidade = quantidade - 1 WHERE produto_id = NEW.id"},
       {"nome": "confere_email", "tabela": "clientes", "momento": "BEFORE", "evento": "UPDATE",
        "corpo": "CREATE TRIGGER confere_email BEFORE UPDATE ON clientes FOR EACH ROW\nSET NEW.email = LOWER(NEW.email)"}]},
    {"nome": "financeiro", "tamanho": 9437184, "tabelas": [
      {"nome": "lancamentos", "motor": "InnoDB", "tamanho": "8.5 MB", "linhas": 95310, "livre": "0",
       "colunas": [
         {"nome": "id", "tipo": "bigint(20)", "chave": "PRI", "nulo": false, "padrao": null, "extra": "auto_increment"},
         {"nome": "valor", "tipo": "decimal(14,2)", "chave": "", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "historico", "tipo": "text", "chave": "", "nulo": true, "padrao": null, "extra": ""}],
       "registros": [[1, -350.0, "Aluguel de janeiro"], [2, 12000.0, "Venda do lote 12"]]},
      {"nome": "contas", "motor": "InnoDB", "tamanho": "16.0 KB", "linhas": 42,
       "colunas": [
         {"nome": "codigo", "tipo": "varchar(20)", "chave": "PRI", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "descricao", "tipo": "varchar(120)", "chave": "", "nulo": true, "padrao": null, "extra": ""}],
       "registros": [["1.1.01", "Caixa"], ["2.1.03", "Fornecedores"]]},
      {"nome": "log_antigo", "motor": "MyISAM", "tamanho": "512.0 KB", "livre": "120.0 KB",
       "colunas": [
         {"nome": "quando", "tipo": "datetime", "chave": "", "nulo": true, "padrao": null, "extra": ""},
         {"nome": "texto", "tipo": "text", "chave": "", "nulo": true, "padrao": null, "extra": ""}],
       "registros": []}]},
    {"nome": "mysql", "tamanho": "2.6 MB", "tabelas": [
      {"nome": "user", "motor": "Aria", "tamanho": "16.0 KB", "linhas": 6}]},
    {"nome": "information_schema", "tamanho": "0 B", "tabelas": []},
    {"nome": "performance_schema", "tamanho": "0 B", "tabelas": []},
    {"nome": "sys", "tamanho": "16.0 KB", "tabelas": [],
     "falha_nas_tabelas": "Não consegui abrir sys.sys_config: a tabela está marcada como corrompida."}
  ],
  "contas": [
    {"user": "root", "host": "localhost", "senha": "r00t-Zuna",
     "grants": [{"base": "*", "privilegios": "ALL PRIVILEGES"}]},
    {"user": "mariadb.sys", "host": "localhost", "sistema": true, "grants": []},
    {"user": "app_loja", "host": "%", "senha": "l0ja",
     "grants": [{"base": "loja", "privilegios": "SELECT, INSERT, UPDATE, DELETE"}]},
    {"user": "relatorios", "host": "192.168.%", "senha": "rel",
     "grants": [{"base": "financeiro", "privilegios": "SELECT"}]},
    {"user": "backup", "host": "", "senha": "bkp", "grants": [{"base": "*", "privilegios": "SELECT, LOCK TABLES"}]}
  ],
  "processos": [
    {"id": 12, "user": "app_loja", "host": "10.0.0.21:51544", "db": "loja", "command": "Query",
     "state": "Sending data", "time": 47,
     "info": "SELECT c.nome, SUM(p.total) AS gasto FROM pedidos p JOIN clientes c ON c.id = p.cliente_id WHERE p.criado_em >= '2026-01-01' GROUP BY c.nome ORDER BY gasto DESC"},
    {"id": 15, "user": "app_loja", "host": "10.0.0.21:51560", "db": "loja", "command": "Query",
     "state": "Updating", "time": 2,
     "info": "UPDATE estoque SET quantidade = quantidade - 1 WHERE produto_id = 8812"},
    {"id": 21, "user": "relatorios", "host": "10.0.0.35:40112", "db": "financeiro", "command": "Sleep",
     "state": "", "time": 310, "info": null},
    {"id": 27, "user": "root", "host": "localhost", "db": null, "command": "Query",
     "state": "starting", "time": 0, "info": "SHOW FULL PROCESSLIST"}
  ]
})json";

constexpr const char* kSementePostgre = R"json({
  "servico": {"rodando": false, "instalado": false, "sobe_no_boot": false, "versao": "", "segundos_no_ar": 0},
  "acesso": {"senha_do_servidor": "", "senha_guardada": "", "so_pelo_socket": true},
  "config": {"host": "localhost", "port": 5432, "admin_user": "postgres", "ssl": false},
  "variaveis": {"listen_addresses": "localhost,10.0.0.5", "max_connections": "100", "shared_buffers": "128",
                "work_mem": "4", "maintenance_work_mem": "64", "effective_cache_size": "4GB", "wal_buffers": "4",
                "log_statement": "ddl", "log_min_duration_statement": "-1", "timezone": "America/Sao_Paulo"},
  "porta": 5432,
  "consultas": 52011,
  "bases": [
    {"nome": "postgres", "tamanho": "7.5 MB", "tabelas": []},
    {"nome": "template0", "tamanho": "7.3 MB", "tabelas": []},
    {"nome": "template1", "tamanho": "7.5 MB", "tabelas": []},
    {"nome": "erp", "tamanho": "112.0 MB", "tabelas": [
      {"nome": "notas_fiscais", "motor": "heap", "tamanho": "96.0 MB", "linhas": 230118, "colacao": "pt_BR.UTF-8",
       "colunas": [
         {"nome": "numero", "tipo": "integer", "chave": "PRI", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "fornecedor", "tipo": "integer", "chave": "", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "valor", "tipo": "numeric(14,2)", "chave": "", "nulo": false, "padrao": "0", "extra": ""}],
       "registros": [[1001, 1, 5400.0], [1002, 2, 310.25]]},
      {"nome": "fornecedores", "motor": "heap", "tamanho": "256.0 KB", "linhas": 914,
       "colunas": [
         {"nome": "id", "tipo": "integer", "chave": "PRI", "nulo": false, "padrao": "nextval('fornecedores_id_seq')", "extra": ""},
         {"nome": "razao_social", "tipo": "text", "chave": "", "nulo": false, "padrao": null, "extra": ""}],
       "registros": [[1, "Papelaria Central Ltda"], [2, "Transportes Rápidos S.A."]]}],
     "visoes": [{"nome": "notas_do_mes", "corpo": "SELECT * FROM notas_fiscais WHERE valor > 0"}],
     "rotinas": [
       {"nome": "soma_notas", "tipo": "function", "retorno": "numeric",
        "corpo": "CREATE FUNCTION soma_notas() RETURNS numeric AS $$ SELECT SUM(valor) FROM notas_fiscais $$ LANGUAGE sql"}],
     "gatilhos": []}
  ],
  "contas": [
    {"user": "postgres", "host": "", "senha": "", "grants": [{"base": "*", "privilegios": "ALL PRIVILEGES"}]},
    {"user": "pg_monitor", "host": "", "role": true, "sistema": true, "grants": []},
    {"user": "leitura_erp", "host": "", "role": true, "grants": [{"base": "erp", "privilegios": "SELECT"}]},
    {"user": "erp", "host": "10.0.0.40", "senha": "erp", "grants": [{"base": "erp", "privilegios": "ALL PRIVILEGES"}]}
  ],
  "processos": [
    {"id": 4102, "user": "erp", "host": "10.0.0.40", "db": "erp", "command": "active",
     "state": "active", "time": 95, "info": "VACUUM ANALYZE notas_fiscais"},
    {"id": 4117, "user": "erp", "host": "10.0.0.40", "db": "erp", "command": "idle",
     "state": "idle", "time": 12, "info": ""}
  ]
})json";

constexpr const char* kSementeFirebird = R"json({
  "servico": {"rodando": false, "instalado": true, "sobe_no_boot": true,
              "versao": "Firebird 3.0.11", "segundos_no_ar": 0},
  "acesso": {"senha_do_servidor": "masterkey", "senha_guardada": "masterkey", "so_pelo_socket": false},
  "config": {"host": "127.0.0.1", "port": 3050, "admin_user": "SYSDBA", "ssl": false,
             "db_path": "/var/lib/firebird/data"},
  "variaveis": {"ServerMode": "Super", "MaxConnections": 256, "DefaultDbCachePages": "2048",
                "TempBlockSize": "1048576", "WireCrypt": "Enabled", "AuthServer": "Srp256, Legacy_Auth",
                "RemoteServicePort": "3050", "RemoteAuxPort": "0"},
  "porta": 3050,
  "consultas": 0,
  "bases": [
    {"nome": "security3.fdb", "tamanho": "1.3 MB", "tabelas": []},
    {"nome": "ESTOQUE.FDB", "tamanho": "64.0 MB", "tabelas": [
      {"nome": "PRODUTOS", "motor": "", "tamanho": "", "linhas": 5230,
       "colunas": [
         {"nome": "ID", "tipo": "INTEGER", "chave": "PRI", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "DESCRICAO", "tipo": "VARCHAR(100)", "chave": "", "nulo": true, "padrao": null, "extra": ""}],
       "registros": [[1, "PARAFUSO 6MM"], [2, "PORCA 6MM"]]},
      {"nome": "MOVIMENTOS", "motor": "", "tamanho": "", "linhas": 801223,
       "colunas": [
         {"nome": "ID", "tipo": "BIGINT", "chave": "PRI", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "PRODUTO_ID", "tipo": "INTEGER", "chave": "", "nulo": false, "padrao": null, "extra": ""},
         {"nome": "QTD", "tipo": "INTEGER", "chave": "", "nulo": false, "padrao": "0", "extra": ""}],
       "registros": [[1, 1, 500], [2, 2, -20]]}],
     "rotinas": [
       {"nome": "BAIXAR_ESTOQUE", "tipo": "PROCEDURE",
        "corpo": "CREATE PROCEDURE BAIXAR_ESTOQUE (P INTEGER, Q INTEGER)\nAS\nBEGIN\n  INSERT INTO MOVIMENTOS (PRODUTO_ID, QTD) VALUES (:P, -:Q);\nEND"}],
     "gatilhos": [
       {"nome": "MOVIMENTOS_BI", "tabela": "MOVIMENTOS", "momento": "BEFORE", "evento": "INSERT",
        "corpo": "CREATE TRIGGER MOVIMENTOS_BI FOR MOVIMENTOS BEFORE INSERT\nAS\nBEGIN\n  NEW.ID = GEN_ID(GEN_MOVIMENTOS, 1);\nEND"}]}
  ],
  "contas": [
    {"user": "SYSDBA", "host": "", "senha": "masterkey", "grants": [{"base": "*", "privilegios": "ALL"}]},
    {"user": "ESTOQUE_APP", "host": "%", "senha": "est", "grants": [{"base": "ESTOQUE.FDB", "privilegios": "SELECT, INSERT, UPDATE, DELETE"}]}
  ],
  "processos": [
    {"id": 88, "user": "SYSDBA", "host": "10.0.0.50", "db": "ESTOQUE.FDB", "command": "Query",
     "state": "active", "time": 5, "info": "SELECT COUNT(*) FROM MOVIMENTOS"}
  ]
})json";

class ServidorMariaDB : public FerramentaDeBanco {
public:
    ServidorMariaDB()
        : FerramentaDeBanco(Motor::MariaDB, QStringLiteral("/opt/zuna/bin/ServidorMariaDB"), kSementeMariaDb,
                            OpcoesDeBanco{})
    {
    }
};

class ServidorPostgre : public FerramentaDeBanco {
public:
    ServidorPostgre()
        : FerramentaDeBanco(Motor::PostgreSQL, QStringLiteral("/opt/zuna/bin/ServidorPostgre"), kSementePostgre,
                            OpcoesDeBanco{})
    {
    }
};

// This tool spells its status keys "boot" and "uptime".
class ServidorFirebird : public FerramentaDeBanco {
public:
    ServidorFirebird()
        : FerramentaDeBanco(Motor::Firebird, QStringLiteral("/opt/zuna/bin/ServidorFirebird"), kSementeFirebird,
                            OpcoesDeBanco{false, true, true})
    {
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorMariaDB)
ZUNA_FABRICA_DE_FERRAMENTA(ServidorPostgre)
ZUNA_FABRICA_DE_FERRAMENTA(ServidorFirebird)

} // namespace zuna::sim
