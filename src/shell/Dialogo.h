#pragma once

#include "shell/MolduraDeDialogo.h"
#include "shell/Rotulo.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace zuna {

class Abas;
class BotaoCyber;
class CampoCyber;

// The one modal dialog for forms and confirmations. Build it on the stack,
// append content with the acrescentar* builders (optionally split into tabs
// with abrirAba), set a check and a typed word, call definirBotoes last and
// run exec(). Paragraph texts are rich text: escape any outside value put into
// them with escaparHtml (shell/TextoSeguro.h). The error line is plain text.
//
// Where it opens is the dialog's own rule, not its caller's. A form (a
// dialog with a field to type in) opens on its first field. A question
// (nothing to type but the word it may ask for: texts, boxes, choices) opens
// on Cancelar, so no Enter pressed out of habit sends what it asks about;
// a word it asks to type comes first, as Enter there confirms nothing until
// it is typed. A report (no cancel text: one button) opens on that button.
// Tab goes through the content in the order it is shown, then cancel and
// confirm, and round again; Ctrl+Tab and Ctrl+PgUp/PgDn change its tab from
// anywhere in it; Escape cancels; Enter in a one-line field confirms, through
// the same checks as the button (a typed word that is missing confirms
// nothing).
//
//   Dialogo d(QStringLiteral("Remover a cópia?"), this);
//   d.acrescentarTexto(QStringLiteral("Remove <b>%1</b>.").arg(escaparHtml(nome)), Rotulo::Texto);
//   d.exigirDigitar(QStringLiteral("REMOVER"));
//   d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
//   if (d.exec() != QDialog::Accepted) return;
class Dialogo : public MolduraDeDialogo {
    Q_OBJECT
public:
    Dialogo(const QString& titulo, QWidget* pai);

    void acrescentarTexto(const QString& texto, Rotulo::Cor cor);
    CampoCyber* acrescentarCampo(const QString& dica, bool senha);
    CampoCyber* acrescentarCampoRotulado(const QString& rotulo, const QString& dica, bool senha);
    void acrescentarWidget(QWidget* w);
    QCheckBox* acrescentarCaixa(const QString& texto, bool marcada);
    // A box of several lines holds `texto` in bounded lines
    // (textoEmLinhasLimitadas: a box shapes a whole line at each key and
    // caret blink). When that cut a line, the box says so under it and
    // textoDeVariasLinhas gives back `texto` as it came until the user edits
    // the box.
    QPlainTextEdit* acrescentarCampoDeVariasLinhas(const QString& rotulo, const QString& texto, int alturaMinima);
    // The same for a text of many lines kept apart (a list's entries): only
    // what the box shows is built, so a line of megabytes costs the search
    // for its end, and the stored lines are joined only if an untouched box
    // is read.
    QPlainTextEdit* acrescentarCampoDeVariasLinhas(const QString& rotulo, const QStringList& linhas,
                                                   int alturaMinima);
    // Whether a box of acrescentarCampoDeVariasLinhas holds other than what
    // it was given (typing given back after a refusal counts as edited).
    static bool variasLinhasEditadas(const QPlainTextEdit* editor);
    // What a box of acrescentarCampoDeVariasLinhas stands for: the stored
    // text while untouched, else what it holds.
    static QString textoDeVariasLinhas(const QPlainTextEdit* editor);
    // Options are (value, shown text). A non-empty `atual` that no option
    // offers (a value written by another tool, a newer appliance) is kept: it
    // is added last as "<value> (atual)" and selected, so an untouched save
    // sends it back as read. An empty `atual` selects the first option.
    QComboBox* acrescentarSeletor(const QString& rotulo, const QList<std::pair<QString, QString>>& opcoes,
                                  const QString& atual);
    void abrirAba(const QString& id, const QString& titulo);
    void acrescentarSecao(const QString& titulo);
    // A paragraph in view whichever tab shows (a refusal's reason): above
    // the tabs, or, in a dialog without tabs, as acrescentarTexto.
    void acrescentarTextoEmVista(const QString& texto, Rotulo::Cor cor);
    // Shows the tab that holds `campo` (nothing in a dialog without tabs).
    void mostrarAbaDe(const QWidget* campo);

    // The label of the row a field was built in (acrescentarCampoRotulado, acrescentarSeletor).
    static void definirRotuloDe(QWidget* campo, const QString& texto);
    // Shows or hides the whole row a field was built in; a field outside such
    // a row is shown or hidden alone.
    static void mostrarLinhaDe(QWidget* campo, bool visivel);

    // The user must type `palavra` as the dialog shows it (bounded, cleaned of
    // controls and of characters that show nothing; trimmed, any letter case)
    // before confirming. The caller acts on its own record, never on this word.
    // A confirmation never accepts an empty word: a blank `palavra` (an object
    // the appliance lists without a name) falls back to `seVazia` (a word that
    // still names it, such as the disk and index), then to "CONFIRMAR".
    void exigirDigitar(const QString& palavra, const QString& seVazia = QString());
    // The word exigirDigitar settled on (empty when none is asked).
    QString palavraDeConfirmacao() const { return palavraExigida; }
    // Run on confirmation: empty text accepts, anything else is shown and keeps the dialog open.
    void definirConferencia(std::function<QString()> conferir);
    // Last, after all content: button texts, the confirm variant (BotaoCyber::Variante;
    // an unknown value gets Primaria) and the sizes. An empty cancel text hides
    // the cancel button.
    void definirBotoes(const QString& confirmar, int variante, const QString& cancelar);
    // Whether the dialog is a question: it has nothing to type in but the
    // word exigirDigitar asks for (and so opens on Cancelar, when it has one).
    bool ehPergunta() const;
    // For a dialog whose confirm changes the appliance while the dialog
    // also shows what was read (a list with its editor): in a read-only
    // session the confirm is unavailable, naming itself and why, and Enter in
    // a field refuses with the same words. Called after definirBotoes.
    void confirmarAltera();

    // For a dialog whose confirm creates something costly (a snapshot of a
    // machine's disks) or drops data: Enter in its fields confirms nothing
    // (it says at once what the confirm would refuse); only the confirm
    // button does, focused and pressed, or clicked. It opens on its first
    // field as a form does, so neither an Enter pressed at once nor one meant
    // for the dialog before it (the same dialog opened again after its own
    // create) sends anything.
    void confirmarSoPeloBotao();

    int exec() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the user put in the dialog's fields (texts, boxes, choices,
    // numbers; never a password), in the order the fields were built. An
    // editor that a refusal opens again is built as before, from the same
    // record, and is given back the typing with devolverDigitacao: each
    // value goes to the field built in the same place, when it is of the
    // same kind.
    using Digitacao = QList<std::pair<QString, QVariant>>;
    Digitacao digitacao() const;
    void devolverDigitacao(const Digitacao& digitacao);
    // Whether the user's typing is in the dialog: a field (a password too)
    // holds other than it did when exec() began, or the dialog was given
    // back typing (devolverDigitacao). What a dialog closed from outside
    // (a lost link) would lose.
    bool temDigitacao() const;

    // Test seam. While a hook is set, exec() of Dialogo and DialogoAjuda does
    // not wait for a human: it shows the built dialog, hands it to the hook
    // (which fills it and answers it through its own buttons and fields) and
    // returns the result; a dialog the hook left open counts as cancelled.
    // Tests use it through tests/apoio_gui/UsuarioDeDialogos.h.
    using GanchoDeTeste = std::function<void(QDialog*)>;
    static void definirGanchoDeTeste(GanchoDeTeste gancho);
    static int executarModal(QDialog* dialogo); // QDialog::exec() or the hook

    // The kit's dialogs open now (from the start of their exec() until it
    // returns), the newest last: what a reply's dialog must not open over.
    static QList<QDialog*> dialogosAbertos();
    // `aoFechar` runs, on `contexto`'s thread and only while it lives, once
    // exec() of `dialogo` has returned (the code after exec() has gone on),
    // or soon when `dialogo` is not on view.
    static void quandoFechar(QDialog* dialogo, QObject* contexto, std::function<void()> aoFechar);

private slots:
    void aoConfirmar();
    void aoEnterNoCampo();

protected:
    void showEvent(QShowEvent* evento) override;
    // A row shown or hidden after the dialog opened lays the dialog out again.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QPlainTextEdit* criarCampoDeVariasLinhas(const QString& rotulo, const QString& mostrado, const QVariant& guardado,
                                             int alturaMinima);
    // Recomputes the minimum height from the content and grows to it; content
    // taller than the screen scrolls inside the dialog instead.
    void ajustarAltura();
    // Widens the label column to the longest label (within a bound); a label
    // longer than that wraps and its row grows to hold every line.
    void ajustarRotulos();
    void mostrarErro(const QString& texto, bool jaLimpo = false);
    // The confirm's checks; false (the refusal shown) when one fails.
    bool conferir();
    // The buttons last in the Tab chain, and the first field focused.
    void ordenarFoco();
    QLabel* criarTexto(const QString& texto, Rotulo::Cor cor, Qt::TextFormat formato);
    QWidget* criarLinha(const QString& rotulo, QWidget* campo);

    int larguraDoRotulo = 150;
    QVBoxLayout* conteudoAtual = nullptr;
    QVBoxLayout* corpo = nullptr;
    QScrollArea* rolagem = nullptr;
    QWidget* conteudo = nullptr;
    bool ajusteMarcado = false;
    bool focoInicialDado = false;
    bool alteraOEquipamento = false;
    bool soPeloBotao = false; // confirmarSoPeloBotao
    Abas* abas = nullptr;
    QList<QWidget*> paginas;
    QLabel* rotuloDeErro = nullptr;
    BotaoCyber* botaoConfirmar = nullptr;
    BotaoCyber* botaoCancelar = nullptr;
    CampoCyber* campoDeDigitacao = nullptr;
    QString palavraExigida;
    std::function<QString()> conferencia;
    // The fields as exec() found them (temDigitacao).
    QList<QVariant> camposAoAbrir;
    bool abertoPorExec = false;
    bool digitacaoDevolvida = false;
};

} // namespace zuna
