#pragma once

#include "shell/Identificacao.h"
#include "shell/Navegacao.h"

#include <QHash>
#include <QString>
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
// by menu id, keeping each one until the session ends.
class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrincipal(QWidget* pai = nullptr, FabricaDeTelas fabrica = {});

    // Opens the screen of a catalogue id; any other id does nothing.
    void mostrar(const QString& id);
    void definirIdentificacao(const Identificacao& identificacao);
    // Leaves the shown screen, deletes every screen and clears the strips.
    void limparSessao();

    const QString& idAtual() const { return atual; }
    Tela* telaEmCache(const QString& id) const { return telas.value(id); }
    int quantidadeDeTelas() const { return int(telas.size()); }
    BarraLateral* barraLateral() const { return barra; }
    FaixaTopo* faixaTopo() const { return topo; }
    FaixaRodape* faixaRodape() const { return rodape; }

signals:
    void pediuSair();

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montar();
    Tela* obterTela(const QString& id);
    void trocarTema();

    FundoCyber* fundo = nullptr;
    BarraLateral* barra = nullptr;
    FaixaTopo* topo = nullptr;
    FaixaRodape* rodape = nullptr;
    QStackedWidget* pilha = nullptr;
    QHash<QString, Tela*> telas;
    QList<QString> ordemDasTelas; // creation order, for a predictable clean-up
    QString atual;
    FabricaDeTelas fabrica;
};

} // namespace zuna
