#pragma once

// Pieces the PPP screen's pages share: its descriptive labels, its strips,
// the client tables and the pools, profiles and dial-in users sub-tabs.

#include "shell/Rotulo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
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
class TabelaDeWidgets;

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

// A client table: every column sized to its contents but `esticada`; rows 34 px.
TabelaDeWidgets* novaTabelaDeClientes(const QStringList& titulos, int esticada, const QString& vazia);

// The line over a client table: the sentence at the left, the compact
// "NOVA CONEXÃO" button (named `nomeDoBotao`) at the right.
BotaoCyber* linhaDoTopoDeClientes(QVBoxLayout* coluna, Rotulo* texto, const QString& nomeDoBotao);

// ---- pools, profiles and dial-in users

// Rows a table of these shows at most; the count line says how many were left out.
inline constexpr int kLimiteDeObjetos = 500;

// "—", the text of an empty optional cell.
QString traco();
// Whether the text has anything but blanks.
bool conta(const QString& texto);
// The text, or "—" when it has nothing but blanks.
QString ouTraco(const QString& texto);

// A sub-tab page: vertical, 8 px from the strip, 8 px between parts.
QVBoxLayout* colunaDeObjetos(QWidget* pagina);

// The columns: every one sized to its contents but `estica`; rows 34 px.
void formatarTabelaDeObjetos(TabelaDeWidgets* tabela, const QStringList& titulos, int estica, const QString& vazia);

// The line over a sub-tab's table: the count at the left, the add button
// (compact) at the right; both named for the tests.
void topoDaAba(QVBoxLayout* coluna, QWidget* pagina, Rotulo*& contagem, const QString& nomeDaContagem,
               BotaoCyber*& botao, const QString& textoDoBotao, const QString& nomeDoBotao);

// "<texto> A tabela mostra <limite> (+<deFora>)." when rows were left out.
QString linhaDeContagem(const QString& texto, int deFora, int limite);

// A row's actions cell: edit and remove `alvo`. Queued: the click is over
// (and the row may be rebuilt) before a dialog opens.
QWidget* acoesDeEditarERemover(QObject* contexto, const QString& alvo, bool alterar, std::function<void()> editar,
                               std::function<void()> remover);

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
