#pragma once

// Pieces the PPP screen's pages share: its descriptive labels, its strips,
// the client tables and the pools, profiles and dial-in users sub-tabs.

#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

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

// The widest a text column of these tables grows from its contents: a long
// name is cut (whole in its tooltip) and the actions stay in view at 1280 px.
inline constexpr int kLarguraMaximaDaColuna = 180;

// The columns: every one sized at each fill but `estica`, up to
// kLarguraMaximaDaColuna; rows 34 px.
void formatarTabelaDeObjetos(TabelaCyber* tabela, const QStringList& titulos, int estica, const QString& vazia);

// Fills the table and sizes its columns (but `esticada`) to their header and
// the first rows, each up to the table's cap (action columns to their
// actions): measuring every row of a long list would stall the screen.
// Call it after definirSelos/definirAcoes.
void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada);

// Lists up to this size get their rows built right away; longer ones on a
// pool thread.
inline constexpr qsizetype kLinhasNaHora = 1000;

// Builds the rows of `registros` with `montar` (a plain function of the
// records alone) and hands records and rows to `mostrar` on the GUI thread,
// while `contexto` lives. A long list is built on a pool thread; `geracao`
// counts the fills of one table, so that only the newest list is shown.
template <typename T>
void montarLinhas(QObject* contexto, int& geracao, const QList<T>& registros,
                  std::function<QList<LinhaDaTabela>(const QList<T>&)> montar,
                  std::function<void(const QList<T>&, QList<LinhaDaTabela>&)> mostrar)
{
    const int esta = ++geracao;
    if (registros.size() <= kLinhasNaHora) {
        QList<LinhaDaTabela> linhas = montar(registros);
        mostrar(registros, linhas);
        return;
    }
    QThreadPool::globalInstance()->start([guarda = QPointer<QObject>(contexto), atual = &geracao, esta, registros,
                                          montar = std::move(montar), mostrar = std::move(mostrar)]() mutable {
        auto linhas = std::make_shared<QList<LinhaDaTabela>>(montar(registros));
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guarda = std::move(guarda), atual, esta, registros = std::move(registros), linhas,
             mostrar = std::move(mostrar)]() mutable {
                // `atual` lives in `contexto`: read only while it does.
                if (guarda && *atual == esta)
                    mostrar(registros, *linhas);
            },
            Qt::QueuedConnection);
    });
}

// Lets the records a table showed go on a pool thread: freeing 100 000
// records is a stall of its own. Call it after the table's functions that
// captured them were replaced.
template <typename T> void soltarEmSegundoPlano(QList<T>&& velhos)
{
    if (velhos.isEmpty())
        return;
    QThreadPool::globalInstance()->start([velhos = std::move(velhos)]() mutable { velhos = {}; });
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

} // namespace pecasPpp
} // namespace zuna
