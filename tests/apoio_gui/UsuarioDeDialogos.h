#pragma once

// A scripted user for the system's modal dialogs (zuna::Dialogo and
// zuna::DialogoAjuda). While a UsuarioDeDialogos exists, every exec() of those
// dialogs returns at once: the dialog is built and shown as usual, then handed
// to the next queued answer, which fills it and answers it through its own
// fields and buttons (so checks, typed words and Enter behave as for a human).
// A dialog with no queued answer, or one the answer left open, is cancelled.
// Nothing sleeps; everything runs inside the call that opened the dialog.
//
//   zuna::teste::UsuarioDeDialogos usuario;
//
//   // Fill a form and confirm it:
//   usuario.responder([](zuna::teste::DialogoAberto& d) {
//       QCOMPARE(d.titulo(), QStringLiteral("Nova conta"));
//       d.preencher(QStringLiteral("Usuário"), QStringLiteral("maria"));    // by row label...
//       d.preencher(QStringLiteral("mínimo 8 caracteres"), QStringLiteral("s3nh@F0rte"));  // ...or placeholder
//       d.marcar(QStringLiteral("Conta ativa"), true);
//       d.escolher(QStringLiteral("Nível"), QStringLiteral("leitura"));    // by the option's value
//       d.mostrarAba(QStringLiteral("avancado"));
//       QVERIFY(d.confirmar());                  // true when the dialog accepted
//   });
//
//   // A typed confirmation; a wrong word keeps the dialog open with a message:
//   usuario.responder([](zuna::teste::DialogoAberto& d) {
//       d.digitarConfirmacao(QStringLiteral("remove"));
//       QVERIFY(!d.confirmar());
//       QCOMPARE(d.erro(), QStringLiteral("Digite REMOVER para confirmar."));
//       d.cancelar();
//   });
//
//   // Shortcuts for the common answers:
//   usuario.confirmar();                         // accept as built
//   usuario.cancelar();                          // "Cancelar"
//   usuario.digitarEConfirmar(QStringLiteral("REMOVER"));
//
//   tela.clicarEmRemover();                      // opens the dialogs; answered in order
//   QCOMPARE(usuario.vistos().size(), 1);        // what was shown, for assertions afterwards
//   QCOMPARE(usuario.vistos()[0].textos[0], QStringLiteral("..."));
//   QVERIFY(usuario.vistos()[0].aceito);
//   QCOMPARE(usuario.pendentes(), 0);            // every queued answer was used
//
// A helper that cannot find what it was asked for (a field, a box, an option)
// fails the running test with a message that names it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;

namespace zuna::teste {

// The dialog being answered, as the scripted user sees and drives it.
class DialogoAberto {
public:
    explicit DialogoAberto(QDialog* dialogo);

    QDialog* dialogo() const { return alvo; }
    QString titulo() const;
    // The paragraph texts (acrescentarTexto, the typed-word prompt) in order, as
    // plain text; textosCrus() gives them as written (rich text).
    QStringList textos() const;
    QStringList textosCrus() const;
    // The error line while it is shown; empty otherwise.
    QString erro() const;
    // DialogoAjuda: what its viewer shows, as plain text and as HTML; a
    // Relatorio: its paragraphs, headings and outputs as shown, in order.
    QString textoDaAjuda() const;
    QString htmlDaAjuda() const;

    // A report: checks that one of its outputs holds `texto` and that every
    // output shows whole (nothing left out, each line as the kit shows it)
    // and copies whole through its COPIAR; fails the running test otherwise.
    void conferirSaidaInteira(const QString& texto) const;

    // Finders: by the row's label or by the field's placeholder; null when absent.
    QLineEdit* campo(const QString& rotuloOuDica) const;
    QComboBox* seletor(const QString& rotulo) const;
    QCheckBox* caixa(const QString& texto) const;
    // The multi-line editors in the order they were added.
    QList<QPlainTextEdit*> areasDeTexto() const;

    // Actions, as a user would do them (signals fire as for typing and clicking).
    void preencher(const QString& rotuloOuDica, const QString& texto);
    void escolher(const QString& rotulo, const QString& valor);
    void marcar(const QString& texto, bool marcada);
    void digitarConfirmacao(const QString& palavra);
    void mostrarAba(const QString& id);
    bool confirmar();                                   // "Confirmar" (or "ENTENDI"); true when accepted
    bool confirmarComEnter(const QString& rotuloOuDica); // Enter in a field; true when accepted
    void cancelar();                                    // "Cancelar"
    void apertarEsc();
    bool aceito() const;

private:
    QDialog* alvo;
};

// An ordinary output of an appliance's tool, about 20 000 characters: lines
// of a configuration, the last one without its line feed.
QString saidaComum();

// What one dialog showed and how it ended.
struct DialogoVisto {
    QString titulo;
    QStringList textos;     // plain text of the paragraphs, when it opened
    QString textoDaAjuda;   // DialogoAjuda and Relatorio only
    QString erro;           // the error line when it closed
    bool aceito = false;
    bool respondido = false; // false: no answer was queued, so it was cancelled
};

class UsuarioDeDialogos {
public:
    using Resposta = std::function<void(DialogoAberto&)>;

    UsuarioDeDialogos();    // installs itself; one at a time
    ~UsuarioDeDialogos();   // removes itself: dialogs wait for a human again

    UsuarioDeDialogos(const UsuarioDeDialogos&) = delete;
    UsuarioDeDialogos& operator=(const UsuarioDeDialogos&) = delete;

    void responder(Resposta resposta);   // the next dialog to open gets it
    void confirmar();
    void cancelar();
    void digitarEConfirmar(const QString& palavra);

    // Every dialog answered, in the order they closed (one opened from inside an
    // answer comes before the dialog whose answer opened it).
    const QList<DialogoVisto>& vistos() const { return historico; }
    int pendentes() const { return int(fila.size()); }
    void esquecer() { historico.clear(); }

private:
    void atender(QDialog* dialogo);

    QList<Resposta> fila;
    QList<DialogoVisto> historico;
};

} // namespace zuna::teste
