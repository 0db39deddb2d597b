#pragma once

#include "shell/Identificacao.h"
#include "shell/Navegacao.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace zuna {

class BarraLateral;
class FaixaRodape;
class FaixaTopo;
class FundoCyber;
class Tela;

// Builds the screen of one catalogue entry, with `pai` as its parent. The
// application passes the function that knows every screen class; without one
// every entry gets the placeholder screen.
using FabricaDeTelas = std::function<Tela*(const EntradaDoMenu& entrada, QWidget* pai)>;

// The window of a logged-in session: sidebar on the left; top strip, content
// and bottom strip on the right; the animated background behind. Opens screens
// by menu id, keeping each one until the session ends. F6 and Shift+F6 move
// the focus between the window's regions (menu, top strip, screen), as in
// other desktop programs; a region is entered where F6 last left it, the
// first time at its first control in reading order.
class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrincipal(QWidget* pai = nullptr, FabricaDeTelas fabrica = {});

    // Opens the screen of a catalogue id; any other id does nothing.
    void mostrar(const QString& id);
    void definirIdentificacao(const Identificacao& identificacao);
    // Closes (rejects) every dialog and popup opened from the window, then
    // leaves the shown screen, takes every screen out of view and clears the
    // strips.
    // The screens are deleted once every event loop nested since they were
    // made has returned: a dialog's exec() (and the handler around it) may be
    // on the stack right now, when the session ends from inside it.
    void limparSessao();
    // Screens taken out by limparSessao and not deleted yet.
    int telasPorSoltar() const;

    const QString& idAtual() const { return atual; }
    Tela* telaEmCache(const QString& id) const { return telas.value(id); }
    int quantidadeDeTelas() const { return int(telas.size()); }
    BarraLateral* barraLateral() const { return barra; }
    FaixaTopo* faixaTopo() const { return topo; }
    FaixaRodape* faixaRodape() const { return rodape; }

    // Moves the focus to the next region (or the one before), F6 and Shift+F6.
    void focarProximaRegiao(bool paraTras = false);

    // What leaving the session now would leave behind, in the user's words:
    // the long jobs still running on the screens and every other change
    // still waiting for its answer, and the screens where typed text was
    // never saved. Both empty: leaving loses nothing.
    QStringList trabalhosEmAndamento() const;
    QStringList telasComTextoDigitado() const;
    // What a session ended from outside (a lost link) takes with it of the
    // user's typing, in the user's words: each dialog open now that holds
    // typing, by its title and screen ("“Nova conta” (Usuários)"), and
    // each screen with typed text never saved outside its dialogs.
    QStringList digitacaoAPerder() const;
    // The screen of the session that a request's context is on (its menu
    // id; empty: none).
    QString telaDoPedido(const QObject* contexto) const;

signals:
    // The user chose to leave the session ("SAIR"): at once when nothing
    // runs and nothing typed would be lost; else after a question that
    // names them, opening on Cancelar, was confirmed.
    void pediuSair();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montar();
    void perguntarAntesDeSair();
    Tela* obterTela(const QString& id);
    void trocarTema();
    void fecharDialogos();
    void soltarTelas();
    QList<QWidget*> regioes() const;
    void focarRegiao(QWidget* regiao);
    static bool lidoAntes(const QRect& a, const QRect& b);

    FundoCyber* fundo = nullptr;
    BarraLateral* barra = nullptr;
    FaixaTopo* topo = nullptr;
    FaixaRodape* rodape = nullptr;
    QStackedWidget* pilha = nullptr;
    // Where the focus last was inside each region.
    QHash<QWidget*, QPointer<QWidget>> ultimoFoco;
    QHash<QString, Tela*> telas;
    QList<QString> ordemDasTelas; // creation order, for a predictable clean-up
    QString atual;
    FabricaDeTelas fabrica;
    // Screens waiting for the nested event loops to return, and the lowest
    // event loop level any screen was made at.
    QList<QPointer<Tela>> aSoltar;
    int nivelDasTelas = -1;
    bool soltaMarcada = false;
    // The jobs still running when the last session ended, by screen, and
    // whose session that was.
    struct TrabalhoDeixado {
        QString id;
        QString titulo;
        QStringList nomes;
        // What is said instead of the jobs' names (a change whose answer
        // never came), if anything.
        QString texto;
    };
    QList<TrabalhoDeixado> deixados;
    Identificacao donoDosDeixados;
};

} // namespace zuna
