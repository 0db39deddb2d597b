#pragma once

#include "shell/MolduraDeDialogo.h"
#include "shell/TextoSeguro.h"

#include <QPlainTextEdit>
#include <QString>

#include <functional>

class QMenu;
class QVBoxLayout;

namespace zuna {
class Rotulo;
}

namespace zuna {

// A box that shows an output of the appliance whole, as plain text: each
// line cleaned as the kit shows a line (textoEmLinhasLimitadas), put in a
// slice at a time so a long output never holds the window. Only where a
// bound must hold does it leave anything out: the rest of a line past
// kLetrasPorLinha (marked on the line), and whatever comes past
// kLetrasNoRelatorio characters or kLinhasNoRelatorio lines. What it keeps
// for copying and saving is the output as read, whole (a copy writes its
// controls out).
class CaixaDeSaida : public QPlainTextEdit {
    Q_OBJECT
public:
    // Past these the box shows no more: tens of megabytes of text, or more
    // lines than anyone reads, stay out of the window's memory.
    static constexpr qsizetype kLetrasNoRelatorio = 16 * 1024 * 1024;
    static constexpr qsizetype kLinhasNoRelatorio = 100000;

    explicit CaixaDeSaida(QWidget* pai = nullptr);

    // Shows `saida` from its start; a slice still pending of the one before
    // is dropped.
    void definirSaida(const QString& saida);
    // The output as read, whole.
    const QString& saida() const { return inteira; }
    // True once every slice is in.
    bool completa() const { return proximo >= inteira.size(); }
    // Characters of the output the box does not show (so far).
    qsizetype letrasDeFora() const { return deFora; }
    // The whole output on the clipboard, as comoCopiada makes it.
    void copiarTudo() const;
    // `saida` as a copy carries it: line feeds and tabs as they are, every
    // run between them as a cell's copy writes it (textoParaCopiar). Pasted
    // into a terminal, its escape codes, carriage returns and direction
    // controls would run or turn lines around.
    static QString comoCopiada(const QString& saida);
    // What Ctrl+C and the menu's Copy put on the clipboard: with nothing
    // selected, or all of it, the whole output (copiarTudo); else the
    // selection as shown.
    void copiar();
    // The box's right-click menu at `ponto`, Qt's own with its Copy made
    // copiar; the caller owns it.
    QMenu* criarMenu(const QPoint& ponto);

signals:
    // A slice went in: completa() and letrasDeFora() may have changed.
    void avancou();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // The box's menu copies as the keys do (copiar).
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void continuar(quint64 vez);

    QString inteira;
    qsizetype proximo = 0;
    qsizetype deFora = 0;
    qsizetype linhasPostas = 0;
    qsizetype letrasPostas = 0;
    quint64 geracao = 0;
    TextoEmLinhasLimitadas linhas;
};

// What goes under a box that shows an output: once the box knows it left
// something out, a line that says how much, and SALVAR TUDO…, which writes
// the output as read to a file (`arquivo`: the name it suggests). Hidden
// while the box shows it all.
class AvisoDaSaida : public QWidget {
    Q_OBJECT
public:
    AvisoDaSaida(CaixaDeSaida* caixa, const QString& arquivo, QWidget* pai = nullptr);

    // The same notice and saving over a notice line and a button placed
    // elsewhere (a report puts SALVAR TUDO… beside COPIAR).
    static void acompanhar(CaixaDeSaida* caixa, Rotulo* aviso, QWidget* salvar, const QString& arquivo);
};

// A report: a window whose title and paragraphs are the client's own words
// and whose outputs of the appliance show whole, each in a CaixaDeSaida
// under its heading with a COPIAR button. An output the box could not show
// whole says how much was left out and offers SALVAR TUDO…, which writes
// the output as read to a file.
//
//   Relatorio r(QStringLiteral("Teste da configuração"), this);
//   r.acrescentarTexto(QStringLiteral("<b>Configuração válida.</b>"));
//   r.acrescentarSaida(QStringLiteral("Resposta do serviço"), saida);
//   r.exec();
class Relatorio : public MolduraDeDialogo {
    Q_OBJECT
public:
    Relatorio(const QString& titulo, QWidget* pai);

    // A paragraph of the client's words (rich text: values go through escaparHtml).
    void acrescentarTexto(const QString& html);
    // An output under `rotulo` (the client's words); `arquivo` is the name
    // SALVAR TUDO… suggests.
    CaixaDeSaida* acrescentarSaida(const QString& rotulo, const QString& saida, const QString& arquivo = QString());

    int exec() override; // honours the dialog test seam (Dialogo::definirGanchoDeTeste)

    // One output under the heading `rotulo`, after the paragraph `html` when given.
    static void mostrar(QWidget* pai, const QString& titulo, const QString& rotulo, const QString& saida,
                        const QString& html = QString());

    // What a file chooser of SALVAR TUDO… answers in tests: the path to write,
    // or empty to cancel. Without it a file dialog asks.
    static void definirEscolhaDeArquivo(std::function<QString(const QString& sugestao)> escolher);

private:
    QWidget* conteudo = nullptr;
    QVBoxLayout* corpo = nullptr;
};

} // namespace zuna
