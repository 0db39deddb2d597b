// The three database tools of the simulated appliance and their seeds: a
// MariaDB that runs with a shop and a finance base and a few live queries, a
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
       "colunas": [
         {"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": "NO", "padrao": null, "extra": "auto_increment"},
         {"nome": "nome", "tipo": "varchar(120)", "chave": "", "nulo": "NO", "padrao": null, "extra": ""},
         {"nome": "email", "tipo": "varchar(255)", "chave": "UNI", "nulo": "YES", "padrao": "NULL", "extra": ""},
         {"nome": "cidade", "tipo": "varchar(80)", "chave": "MUL", "nulo": "YES", "padrao": "NULL", "extra": ""},
         {"nome": "ativo", "tipo": "tinyint(1)", "chave": "", "nulo": "N", "padrao": "1", "extra": ""},
         {"nome": "obs", "tipo": "mediumtext", "chave": "", "nulo": "YES", "padrao": "NULL", "extra": ""},
         {"nome": "criado_em", "tipo": "timestamp", "chave": "", "nulo": "false", "padrao": "current_timestamp()",
          "extra": "on update current_timestamp()"}],
       "registros": [
         [1, "Ana Souza", "ana@exemplo.com.br", "Curitiba", 1, null, "2025-03-02 10:14:00"],
         [2, "Bruno Lima", null, "Londrina", 1, "Prefere contato por telefone.", "2025-03-05 16:40:12"],
         [3, "Carla Dias", "carla@exemplo.com.br", "Curitiba", 0, null, "2025-04-11 08:02:55"]]},
      {"nome": "pedidos", "motor": "InnoDB", "tamanho": "38.0 MB", "linhas": 412377, "livre": "4 MB",
       "colunas": [
         {"nome": "id", "tipo": "bigint(20)", "chave": "PRIMARY KEY", "nulo": "NO", "padrao": null,
          "extra": "auto_increment"},
         {"nome": "cliente_id", "tipo": "int(11)", "chave": "MUL", "nulo": "NO", "padrao": null, "extra": ""},
         {"nome": "total", "tipo": "decimal(10,2)", "chave": "", "nulo": "NO", "padrao": "0.00", "extra": ""},
         {"nome": "fechado", "tipo": "tinyint(1)", "chave": "", "nulo": "YES", "padrao": "null", "extra": ""}]},
      {"nome": "produtos", "motor": "InnoDB", "tamanho": "2.1 MB", "linhas": 8812, "livre": "0 B",
       "colunas": [
         {"nome": "codigo", "tipo": "varchar(20)", "chave": "PK", "nulo": "NO", "padrao": null, "extra": ""},
         {"nome": "descricao", "tipo": "text", "chave": "", "nulo": "YES", "padrao": "NULL", "extra": ""},
         {"nome": "preco", "tipo": "decimal(10,2)", "chave": "", "nulo": "N", "padrao": "0.00", "extra": ""}]},
      {"nome": "estoque", "motor": "InnoDB", "tamanho": "6.6 MB", "linhas": 8812, "livre": "1.0 MB"}]},
    {"nome": "financeiro", "tamanho": 9437184, "tabelas": [
      {"nome": "lancamentos", "motor": "InnoDB", "tamanho": "8.5 MB", "linhas": 95310, "livre": "0"},
      {"nome": "contas", "motor": "InnoDB", "tamanho": "16.0 KB", "linhas": 42},
      {"nome": "log_antigo", "motor": "MyISAM", "tamanho": "512.0 KB", "linhas": 7310, "livre": "120.0 KB"}]},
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

constexpr const char* kSementePostgre = R"({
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
      {"nome": "notas_fiscais", "motor": "heap", "tamanho": "96.0 MB", "linhas": 230118},
      {"nome": "fornecedores", "motor": "heap", "tamanho": "256.0 KB", "linhas": 914}]}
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
})";

constexpr const char* kSementeFirebird = R"({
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
      {"nome": "PRODUTOS", "motor": "", "tamanho": "", "linhas": 5230},
      {"nome": "MOVIMENTOS", "motor": "", "tamanho": "", "linhas": 801223}]}
  ],
  "contas": [
    {"user": "SYSDBA", "host": "", "senha": "masterkey", "grants": [{"base": "*", "privilegios": "ALL"}]},
    {"user": "ESTOQUE_APP", "host": "%", "senha": "est", "grants": [{"base": "ESTOQUE.FDB", "privilegios": "SELECT, INSERT, UPDATE, DELETE"}]}
  ],
  "processos": [
    {"id": 88, "user": "SYSDBA", "host": "10.0.0.50", "db": "ESTOQUE.FDB", "command": "Query",
     "state": "active", "time": 5, "info": "SELECT COUNT(*) FROM MOVIMENTOS"}
  ]
})";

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
