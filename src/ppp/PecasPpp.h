#pragma once

// Pieces the PPP screen's pages share: its descriptive labels, its strips,
// the client tables and the pools, profiles and dial-in users sub-tabs.

#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QComboBox;
class QObject;
class QVBoxLayout;
class QWidget;

namespace zuna {

class Abas;
class BotaoCyber;
class CampoCyber;
class Dialogo;

namespace pecasPpp {

// A descriptive label of the screen: word wrap on when longer than 48 characters.
Rotulo* rotulo(const QString& texto, int tamanho, Rotulo::Cor cor);

// Adds a tab and names its page after the tab id, so tests find a sub-tab's
// widgets by id.
void acrescentarAba(Abas* abas, const QString& id, const QString& titulo, QWidget* pagina);

// An add button follows the session's level: off, with the read-only hint, when it may not change things.
void ajustarBotaoNovo(BotaoCyber* botao, bool podeAlterar);

// The first non-empty message of the checks, in order.
QString primeiroErro(std::initializer_list<QString> mensagens);

// ---- client connections

// A client table: every column sized at each fill but `esticada`; rows 34 px.
TabelaCyber* novaTabelaDeClientes(const QStringList& titulos, int esticada, const QString& vazia);

// The line over a client table: the sentence at the left, the compact
// "NOVA CONEXÃO" button (named `nomeDoBotao`) at the right.
BotaoCyber* linhaDoTopoDeClientes(QVBoxLayout* coluna, Rotulo* texto, const QString& nomeDoBotao);

// ---- pools, profiles and dial-in users

// "—", the text of an empty optional cell.
QString traco();
// Whether the text has anything but blanks.
bool conta(const QString& texto);
// The text, or "—" when it has nothing but blanks.
QString ouTraco(const QString& texto);

// A sub-tab page: vertical, 8 px from the strip, 8 px between parts.
QVBoxLayout* colunaDeObjetos(QWidget* pagina);

// The columns' titles, `estica` a comment (unless the tab said what it is:
// it takes what the others leave); rows 34 px.
void formatarTabelaDeObjetos(TabelaCyber* tabela, const QStringList& titulos, int estica, const QString& vazia);

// Builds the rows of `registros` with `montar` (a plain function of the
// records alone) and hands records and rows to `mostrar` on the GUI thread,
// while `contexto` lives: at once for a short list, on a pool thread for a
// long one. `geracao` (a member of `contexto`) counts the fills of one table,
// so that only the newest list is shown. `outros`: the records of another
// list that `montar` goes through too (the pools a profile's check looks
// up): a few rows beside thousands of those are built off the GUI thread.
template <typename T>
void montarLinhas(QObject* contexto, int& geracao, const QList<T>& registros,
                  std::function<QList<LinhaDaTabela>(const QList<T>&)> montar,
                  std::function<void(const QList<T>&, QList<LinhaDaTabela>&)> mostrar, qsizetype outros = 0)
{
    const int esta = ++geracao;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        contexto, registros.size() + outros, [registros, montar = std::move(montar)] { return montar(registros); },
        [atual = &geracao, esta, registros, mostrar = std::move(mostrar)](QList<LinhaDaTabela>& linhas) {
            if (*atual == esta)
                mostrar(registros, linhas);
        });
}

// The texts of a row of `colunas` columns, all empty.
inline QStringList textosVazios(int colunas)
{
    return QStringList(colunas);
}

// The line over a sub-tab's table: the count at the left, the add button
// (compact) at the right; both named for the tests.
void topoDaAba(QVBoxLayout* coluna, QWidget* pagina, Rotulo*& contagem, const QString& nomeDaContagem,
               BotaoCyber*& botao, const QString& textoDoBotao, const QString& nomeDoBotao);

// A row action that runs queued: the click is over (and the row may be
// refilled) before a dialog opens, and only while `contexto` lives.
std::function<void()> depois(QObject* contexto, std::function<void()> acao);

// A row's actions: edit and remove `alvo`, each run queued (depois).
QList<AcaoDaLinha> acoesDeEditarERemover(QObject* contexto, const QString& alvo, bool alterar,
                                         std::function<void()> editar, std::function<void()> remover);

// A labelled text field of an editor, holding `texto`.
CampoCyber* campoDoEditor(Dialogo& d, const QString& rotulo, const QString& dica, const QString& texto);

// The choice in an editor that names another object: the option whose value
// is `atual` exactly, else the first one equal to it ignoring case and blanks
// (the appliance resolves names that way). Returns the value to select.
QString nomeEscolhido(const QList<std::pair<QString, QString>>& opcoes, const QString& atual);

// Appends "<nome>  (não existe mais)" for a stored name that no option holds.
void acrescentarNomeQueSumiu(QList<std::pair<QString, QString>>& opcoes, const QString& atual);

// The value to save from a choice: the stored name unchanged when the user
// left the choice where it opened, else the chosen option's value.
QString nomeDoSeletor(const QComboBox* seletor, int indiceInicial, const QString& armazenado);

// An editor opened again after a refusal: the choice the user had made
// (`escolhido`, a value nomeDoSeletor gave), while the index the choice
// opened at (the stored one) stays what nomeDoSeletor compares with. A value
// no option holds leaves the choice where it is.
void mostrarEscolha(QComboBox* seletor, const QString& escolhido);

} // namespace pecasPpp
} // namespace zuna
