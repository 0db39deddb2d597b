#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QObject;

// The three database servers of the appliance (MariaDB, PostgreSQL and
// Firebird), one tool each, answering the same verbs with the same keys
// except where the engine value decides otherwise. Every request runs one
// command line of the engine's tool through the session; the module keeps no
// state. A read that succeeds without the key it lists gives an empty list;
// a change answers with the reply's "mensagem" (a JSON string, even an empty
// one) or the operation's fixed text.
namespace zuna::dominio::bancos {

enum Motor : int { MariaDB = 0, PostgreSQL = 1, Firebird = 2 };

// Any value other than PostgreSQL and Firebird counts as MariaDB.
QString caminhoDaFerramenta(Motor motor);
QString nomeDoServidor(Motor motor);
// The engine's own administrator account ("root", "postgres", "sysdba") and
// the port it listens on when nothing says otherwise.
QString contaDeAdministrador(Motor motor);
int portaPadrao(Motor motor);
// Every engine but PostgreSQL offers the administrator password reset.
bool permiteRedefinirAdministrador(Motor motor);

// Requests that stop and start the server, copy or restore whole bases or
// run maintenance over big tables may stay silent far longer than the
// session's default before they answer: they wait this long instead.
inline constexpr int kSilencioLongoMs = 30 * 60 * 1000;

using OpcoesDeTexto = QList<std::pair<QString, QString>>; // (value sent, label shown)

// --- Bases, accounts and permissions ----------------------------------------

// One base (database) of the server.
struct Base {
    QString nome;
    QString tamanho; // a number from the tool is written as printf's %g
    int tabelas = 0;

    static Base doJson(const QJsonObject& objeto);
};

// One account (or role) of the server: identified by user and host.
struct Conta {
    QString usuario;
    QString host;
    bool papel = false;   // a role of the server, not an account that logs in
    bool sistema = false; // an internal account the server needs

    static Conta doJson(const QJsonObject& objeto);
};

// Each gives "" when acceptable, else the message.
QString validarNomeDaBase(const QString& nome);
QString validarNomeDaConta(const QString& nome);
// Empty when acceptable; the password is taken as typed (blanks count).
QString validarSenha(const QString& senha);
// A name that differs from a listed base's only in letter case is taken.
QString validarBaseNova(const QList<Base>& bases, const QString& nome);
// The same user and host (exactly) as a listed account.
QString validarContaNova(const QList<Conta>& contas, const Conta& nova);

bool ehBaseDoSistema(Motor motor, const QString& nome);
bool ehContaDeAdministrador(Motor motor, const QString& nome);
OpcoesDeTexto privilegiosPredefinidos();

// The lists of a reply: an element that is no object, or has no name (a
// base), no user (an account), or says no grant (a grant is a text, or an
// object with "texto" or a privilege), is left out and counted in the list's
// `ilegiveis`. A read whose elements none could be read fails, never an
// empty list.
leitura::ListaLida<Base> lerBases(const QJsonObject& dados);
leitura::ListaLida<Conta> lerContas(const QJsonObject& dados);
leitura::ListaLida<QString> lerPermissoes(const QJsonObject& dados);

void pedirBases(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Base>> aoLer);
void pedirContas(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Conta>> aoLer);
void pedirPermissoes(const QObject* contexto, Motor motor, const Conta& conta,
                     AoLer<leitura::ListaLida<QString>> aoLer);
void criarBase(const QObject* contexto, Motor motor, const QString& nome, AoAlterar aoAlterar);
void removerBase(const QObject* contexto, Motor motor, const QString& nome, AoAlterar aoAlterar);
// The password goes on standard input.
void criarConta(const QObject* contexto, Motor motor, const Conta& conta, const QString& senha, AoAlterar aoAlterar);
// Whether `bases`, read after a create whose answer never came, hold one
// named `nome`.
bool baseNaLista(const QList<Base>& bases, const QString& nome);
// Whether `contas` hold the account of `conta`'s user and host.
bool contaNaLista(const QList<Conta>& contas, const Conta& conta);
void removerConta(const QObject* contexto, Motor motor, const Conta& conta, AoAlterar aoAlterar);
// The password goes on standard input.
void trocarSenha(const QObject* contexto, Motor motor, const Conta& conta, const QString& senha, AoAlterar aoAlterar);
void concederPermissao(const QObject* contexto, Motor motor, const Conta& conta, const QString& base,
                       const QString& privilegios, AoAlterar aoAlterar);
void revogarPermissao(const QObject* contexto, Motor motor, const Conta& conta, const QString& base,
                      AoAlterar aoAlterar);

// --- Copies and restores -----------------------------------------------------

OpcoesDeTexto formatosDeExportacao();

// "tabelas" then "tables": strings, or objects with "name"; duplicates stay.
// An element without a name (empty, or neither a string nor an object) is
// left out and counted in `ilegiveis`; tables none readable are a failed read.
leitura::ListaLida<QString> lerTabelasParaExportar(const QJsonObject& dados);

// Where the tool left a copy, and its message.
struct ResultadoDeCopia {
    QString caminho;  // "arquivo", else "path", else "caminho"
    QString mensagem; // "mensagem" when a JSON string, else "Cópia gerada."

    static ResultadoDeCopia doJson(const QJsonObject& dados);
};
using AoCopiar = std::function<void(bool ok, const QString& caminho, const QString& mensagem, const QString& erro)>;

void pedirTabelasParaExportar(const QObject* contexto, Motor motor, const QString& base,
                              AoLer<leitura::ListaLida<QString>> aoLer);
// The whole base ("all_tables" true), in `formato`; waits kSilencioLongoMs.
void exportar(const QObject* contexto, Motor motor, const QString& base, const QString& formato, AoCopiar aoCopiar,
              int limiteDeSilencioMs = kSilencioLongoMs);
// Replaces what the base holds with the file's content; waits kSilencioLongoMs.
void importar(const QObject* contexto, Motor motor, const QString& base, const QString& caminho, bool gz,
              AoAlterar aoAlterar, int limiteDeSilencioMs = kSilencioLongoMs);

// --- Connection settings and server variables -------------------------------

// How the appliance's own tools log in to the server ("config-ler").
struct Conexao {
    bool valido = false; // the reply's data held at least one key
    QString host;
    int porta = 0; // a whole number, written as a number or as text; else 0
    QString usuarioAdmin;
    // Never read back from the appliance: filled only from the form for a
    // save, and sent only when not empty.
    QString senhaAdmin;
    bool ssl = false;       // carried from the read to the save (true, "1", "on", "yes"...)
    QString pastaDosBancos; // Firebird only
    // The read's data, the stored password left out: a value the record
    // cannot hold (a port "abc", "ssl" "talvez") goes back from here as it was
    // read unless its field was edited.
    QJsonObject lido;

    static Conexao doJson(const QJsonObject& dados);
};

// The server's own variables as the tool reads them (strings, numbers, bools).
struct Variaveis {
    bool valido = false;
    QJsonObject valores;

    static Variaveis doJson(const QJsonObject& dados);
};

enum TipoDeVariavel : int { Numero = 0, LigaDesliga = 1, Escolha = 2, Texto = 3 };

// One editable variable of an engine's catalogue.
struct VariavelDoServidor {
    QString chave;
    QString rotulo;
    TipoDeVariavel tipo = Numero;
    QString dica;
    OpcoesDeTexto opcoes;
    int minimo = 0;
    int maximo = 0;
    QString padrao;
};

QList<VariavelDoServidor> catalogoDeVariaveis(Motor motor);
// The variable that decides who reaches the server; empty for Firebird.
QString chaveDeAcesso(Motor motor);
// Who reaches the server with that variable's value: 0 only this
// appliance, 1 other machines too, 2 cannot tell.
int alcanceDoBanco(Motor motor, const QString& valor);
bool ehEnderecoLocal(const QString& texto);

QString valorEmTexto(const Variaveis& variaveis, const QString& chave);
int valorInteiro(const Variaveis& variaveis, const QString& chave, int padrao);
bool valorLigado(const Variaveis& variaveis, const QString& chave);
// The variables of the engine's reply, `valido` false when a switch of its
// catalogue holds a value that reads as no flag word.
Variaveis lerVariaveis(const QJsonObject& dados, Motor motor);

QString validarEnderecoDoBanco(const QString& texto);
QString validarPorta(const QString& texto);
QString validarFaixa(const QString& texto, const QString& rotulo, int minimo, int maximo);
QString validarPastaDoFirebird(const QString& texto);
// Whether a path has a ".." part, which would lead out of the folder it names.
bool temSubidaDePasta(const QString& caminho);

void pedirConexao(const QObject* contexto, Motor motor, AoLer<Conexao> aoLer);
// The document goes on standard input (it may hold the password).
void salvarConexao(const QObject* contexto, Motor motor, const Conexao& conexao, AoAlterar aoAlterar);
void pedirVariaveis(const QObject* contexto, Motor motor, AoLer<Variaveis> aoLer);
// Sends every member of `valores` as it is.
void salvarVariaveis(const QObject* contexto, Motor motor, const Variaveis& variaveis, AoAlterar aoAlterar);
// The "config-salvar" document (exposed for its tests): values the read gave
// in another type go in the contract's ("3306" as 3306, "1" as true); those
// the record could not hold go back as read; a port the read did not give and
// the form left at 0 is not sent.
QJsonObject documentoDeConexao(Motor motor, const Conexao& conexao);

// --- Maintenance, running queries and administrator reset ----------------------

// check, analyze, optimize, repair, with their labels.
OpcoesDeTexto operacoesDeManutencao();

// One table of a base as the maintenance read lists it.
struct Tabela {
    QString nome;
    QString motorDeArmazenamento;
    QString tamanho;   // only a JSON string; a number gives ""
    qint64 linhas = 0; // "rows_count" truncated toward zero
    QString espacoLivre;

    static Tabela doJson(const QJsonObject& objeto);
};

// One connection of the server and the query it runs.
struct Processo {
    int id = 0;
    QString usuario;
    QString host;
    QString base;
    QString comando;
    QString estado;
    QString info;
    int tempo = 0; // seconds

    static Processo doJson(const QJsonObject& objeto);
};

// "tabelas": an element that is no object or has no name is left out and
// counted in `ilegiveis`; tables none readable are a failed read.
leitura::ListaLida<Tabela> lerTabelasDeManutencao(const QJsonObject& dados);
// "processos": every object, one without an id too (shown, not acted on); an
// id written as text ("7") is read; an element that is no object is left out
// and counted in `ilegiveis`.
leitura::ListaLida<Processo> lerProcessos(const QJsonObject& dados);

void pedirTabelasParaManutencao(const QObject* contexto, Motor motor, const QString& base,
                                AoLer<leitura::ListaLida<Tabela>> aoLer);
// An empty list of tables stands for every table of the base.
void executarManutencao(const QObject* contexto, Motor motor, const QString& base, const QString& operacao,
                        const QStringList& tabelas, AoAlterar aoAlterar);
void pedirProcessos(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Processo>> aoLer);
void encerrarProcesso(const QObject* contexto, Motor motor, int id, AoAlterar aoAlterar);
// The password travels on standard input; the server is stopped and started.
void redefinirSenhaDoAdministrador(const QObject* contexto, Motor motor, const QString& senha, AoAlterar aoAlterar);

// --- Objects of a base -------------------------------------------------------

// What an engine lets the screen offer for tables and columns.
struct CapacidadesDeMotor {
    bool renomeiaTabela = false;
    bool escolheMotorDaTabela = false;
    bool temAutoIncremento = false;
    bool marcaChave = false;
    bool marcaObrigatoria = false;
    bool temValorPadrao = false;
};

CapacidadesDeMotor capacidadesDeMotor(Motor motor);

enum class TipoDeObjeto : int { Tabela = 0, Visao = 1, Rotina = 2, Gatilho = 3 };

// One object inside a base: a table, view, routine or trigger.
struct ObjetoDoBanco {
    TipoDeObjeto tipo = TipoDeObjeto::Tabela;
    QString nome;
    QString motorDaTabela; // tables
    QString tamanho;       // tables, a ready text
    QString colacao;       // tables
    QString criadoEm;      // any kind, a ready text
    qint64 linhas = -1;    // tables; -1 when the tool gives no count
    QString tipoDaRotina;  // routines: "FUNCTION" (any case) or a procedure
    QString retorno;       // functions
    QString evento;        // triggers
    QString tabela;        // triggers
    QString momento;       // triggers
    QString corpo;
};

// The objects of one base: tables, then views, routines and triggers.
struct Estrutura {
    bool valido = false; // the reply's data held at least one key
    QList<ObjetoDoBanco> objetos;
    qsizetype ilegiveis = 0; // elements of its lists left out: no object, or no name

    // Objects came and none could be read: a failed read, never an empty base.
    bool nenhumLegivel() const { return ilegiveis > 0 && objetos.isEmpty(); }
    // The base this structure was asked for (set by pedirEstrutura): a list
    // drawn from it acts on this base only.
    QString base;
};

// "tabela", "visão", "rotina", "gatilho".
QString nomeDoTipo(const ObjetoDoBanco& objeto);
// The kind word the tool takes: "table", "view", "function", "procedure", "trigger".
QString palavraDoTipo(const ObjetoDoBanco& objeto);
// The object's details on one line, parts joined with "  ·  ".
QString descreverObjeto(const ObjetoDoBanco& objeto);
// "" when the name (trimmed) may name a new table, column, view, routine or trigger.
QString validarNomeDeObjeto(const QString& nome);

leitura::ListaLida<ObjetoDoBanco> lerObjetos(const QJsonObject& dados, const char* chave, TipoDeObjeto tipo);
Estrutura lerEstrutura(const QJsonObject& dados);

// The structure comes back tagged with `base`.
void pedirEstrutura(const QObject* contexto, Motor motor, const QString& base, AoLer<Estrutura> aoLer);
// Whether `estrutura`, read after a rename whose answer never came, holds
// the table `nova` and no longer `antiga`.
bool tabelaRenomeada(const Estrutura& estrutura, const QString& antiga, const QString& nova);
// Whether `estrutura`, read after a create whose answer never came, holds an
// object of `tipo` named `nome`.
bool objetoNaEstrutura(const Estrutura& estrutura, TipoDeObjeto tipo, const QString& nome);
// `tipo` is palavraDoTipo of the object; an empty text when the tool sends none.
void pedirDefinicao(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& tipo,
                    AoLer<QString> aoLer);

// --- Data grid and SQL execution ------------------------------------------------

// Rows as display texts, as the tool answered them.
struct Grade {
    bool valido = false; // the reply's data held at least one key
    QStringList colunas;
    QList<QStringList> linhas;
    qint64 total = 0;      // rows the tool counts ("total")
    bool limitado = false; // the tool cut the rows ("limited")
    qsizetype alemDoPedido = 0; // rows sent past the limit asked for (pedirGrade), left out
};

// The outcome of one SQL command.
struct ResultadoDeSql {
    bool valido = false;
    bool ehConsulta = false; // "type" exactly "query"
    Grade grade;             // only for a query
    qint64 afetadas = 0;
    QString mensagem;
};

// "" when the SQL text (trimmed) may be sent, else the message. The text
// travels on the command line inside the JSON argument: what counts is its
// size there, once escaped and quoted for sending (an apostrophe takes 13
// bytes, an accented letter 2), which must leave room for the rest of the
// line within what one request carries (comando::kMaiorLinhaDeComando).
QString validarSql(const QString& sql);
// Whether running `sql` (trimmed) must be confirmed first: anything but a
// read (first word SELECT, SHOW, EXPLAIN, DESCRIBE), and also a read that
// holds a second statement, INTO, or begins with EXPLAIN ANALYZE.
bool sqlPedeConfirmacao(const QString& sql);

Grade lerGrade(const QJsonObject& dados);
ResultadoDeSql lerResultadoDeSql(const QJsonObject& dados);

// The grid is read on a pool thread; rows sent past `limite` are left out
// there and counted in `alemDoPedido`.
void pedirGrade(const QObject* contexto, Motor motor, const QString& base, const QString& tabela, int limite,
                int deslocamento, AoLer<Grade> aoLer);
// `sql` is sent unchanged; a query's rows are read on a pool thread.
void executarSql(const QObject* contexto, Motor motor, const QString& base, const QString& sql,
                 AoLer<ResultadoDeSql> aoLer);

} // namespace zuna::dominio::bancos
