#pragma once

#include "databases/Bancos.h"

#include <QList>
#include <QString>

class QJsonObject;
class QObject;

// Tables and columns of a base, and the views, procedures and triggers
// written by the user: the type catalogues, the column record as the tool
// lists it, and the changes. Changes send the names as given unless a
// comment says trimmed; object bodies always travel unchanged.
namespace zuna::dominio::bancos {

// --- Tables and columns -------------------------------------------------------

// The column types an engine offers, in the order a choice box shows them.
OpcoesDeTexto tiposDeColuna(Motor motor);
// The storage engines a MariaDB table can use.
OpcoesDeTexto motoresDeTabela();
// Empty when the type (trimmed) has the base name of a catalogue type of the
// engine, whatever stands in its parentheses; else the message.
QString validarTipoDeColuna(Motor motor, const QString& tipo);

// One column of a table as "colunas-listar" gives it: each member only when
// the key holds a JSON string.
struct ColunaDaTabela {
    QString nome;   // "name"
    QString tipo;   // "type", as the engine reports it
    QString nulo;   // "nullable", read through aceitaNulo
    QString chave;  // "key", read through ehChave
    QString padrao; // "default"
    QString extra;  // "extra" ("auto_increment"...)
};

// "PRI", "PK" or anything holding "PRIMARY", any letter case and blanks.
bool ehChave(const ColunaDaTabela& coluna);
// False only for "N", "F", "0", "NO" and "FALSE" (any case, trimmed).
bool aceitaNulo(const ColunaDaTabela& coluna);

// A column as the screen asks for it.
struct DefinicaoDeColuna {
    QString nome;   // sent trimmed
    QString tipo;   // sent trimmed
    QString padrao; // empty: no default; sent trimmed
    bool autoIncremento = false;
    bool naoNulo = false;
    bool chavePrimaria = false;
};

// "colunas": entries without a name (or that are no object) are left out
// and counted in `ilegiveis`; reply order is kept. The read fails when
// columns came and none could be read.
leitura::ListaLida<ColunaDaTabela> lerColunas(const QJsonObject& dados);

void pedirColunas(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                  AoLer<leitura::ListaLida<ColunaDaTabela>> aoLer);
// Whether `colunas`, read after an add or a change of a column whose answer
// never came, hold `definicao`: its name, a type the engine writes from the
// one sent (any letter case, with what it adds: "INT" lists as "int(11)")
// and its NOT NULL; a column renamed from `antiga` no longer there.
bool colunaComoDefinida(const QList<ColunaDaTabela>& colunas, const DefinicaoDeColuna& definicao,
                        const QString& antiga = QString());
// An empty `motorDaTabela` (and any engine but MariaDB) sends no "engine".
void criarTabela(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                 const QString& motorDaTabela, const QList<DefinicaoDeColuna>& colunas, AoAlterar aoAlterar);
void renomearTabela(const QObject* contexto, Motor motor, const QString& base, const QString& nomeAtual,
                    const QString& nomeNovo, const QString& motorDaTabela, AoAlterar aoAlterar);
void removerTabela(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                   AoAlterar aoAlterar);
void adicionarColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                     const DefinicaoDeColuna& coluna, AoAlterar aoAlterar);
void editarColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                  const QString& nomeAtual, const DefinicaoDeColuna& coluna, AoAlterar aoAlterar);
void removerColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                   const QString& coluna, AoAlterar aoAlterar);

// --- Views, procedures and triggers -----------------------------------------

// When a trigger fires: BEFORE, AFTER.
OpcoesDeTexto momentosDeGatilho();
// On which change: INSERT, UPDATE, DELETE.
OpcoesDeTexto eventosDeGatilho();

// `sql` is the view's SELECT only; the tool writes the rest of the statement.
void criarVisao(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& sql,
                AoAlterar aoAlterar);
void criarProcedimento(const QObject* contexto, Motor motor, const QString& base, const QString& nome,
                       const QString& sql, AoAlterar aoAlterar);
void criarGatilho(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& tabela,
                  const QString& momento, const QString& evento, const QString& sql, AoAlterar aoAlterar);
// Any object but a table; `tipo` is "view", "function", "procedure" or
// "trigger".
void removerObjeto(const QObject* contexto, Motor motor, const QString& base, const QString& tipo, const QString& nome,
                   AoAlterar aoAlterar);

} // namespace zuna::dominio::bancos
