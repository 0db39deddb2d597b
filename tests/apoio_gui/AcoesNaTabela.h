#pragma once

// Finding and running a TabelaCyber row's actions the way a user does, for
// screen tests: through a real mouse click on the action painted in its row
// (so the table's own hit test, enabled state and captured record are what
// is exercised), or through the row's context menu.
//
//   const int linha = zuna::teste::linhaNaTabela(tela->tabelaDeContas, "joana");
//   QVERIFY(zuna::teste::acionarNaTabela(tela->tabelaDeContas, linha, "remover"));
//   QVERIFY(zuna::teste::acionarPeloMenu(tela->tabelaDeContas, linha, "remover"));

#include "shell/TabelaCyber.h"

#include <QString>
#include <QStringList>

namespace zuna::teste {

// The first row whose text in `coluna` is `texto` (compared whole), or -1.
int linhaNaTabela(const TabelaCyber* tabela, const QString& texto, int coluna = 0);

// Scrolls to `linha` and clicks (press and release of the left button) the
// action `chave` (its icon key or its own word) where it is painted. False
// when the row has no such action, it is not in view (the table is not
// shown) or the table is null; a disabled action is clicked all the same
// (and does nothing), so tests can check a refusal.
bool acionarNaTabela(TabelaCyber* tabela, int linha, const QString& chave);
// The same for the first row whose first-column text is `textoDaLinha`.
bool acionarNaTabela(TabelaCyber* tabela, const QString& textoDaLinha, const QString& chave);

// Triggers the entry of the row's context menu that stands for the action
// `chave`, as choosing it would. False when there is no such entry or it is
// disabled.
bool acionarPeloMenu(TabelaCyber* tabela, int linha, const QString& chave);

// The texts of a column, top to bottom; of a row, left to right.
QStringList textosDaColuna(const TabelaCyber* tabela, int coluna);
QStringList textosDaLinha(const TabelaCyber* tabela, int linha);

// The names of the row's context-menu entries, enabled or not, as shown
// ("Remover (joana)").
QStringList entradasDoMenu(TabelaCyber* tabela, int linha);

// A row action as screen tests handle it: its state, and a click on it where
// it is painted (the table's window shown first). One the row does not have
// is false, disabled, and its click does nothing.
struct AcaoNaTabela {
    TabelaCyber* tabela = nullptr;
    int linha = -1;
    AcaoDaLinha acao;
    bool existe = false;
    explicit operator bool() const { return existe; }
    const AcaoNaTabela* operator->() const { return this; }
    bool isEnabled() const { return existe && acao.habilitada; }
    QString icone() const { return acao.chave; }
    QString toolTip() const { return acao.dica; }
    bool click() const
    {
        if (!existe)
            return false;
        if (!tabela->isVisible())
            tabela->window()->show();
        return acionarNaTabela(tabela, linha, acao.chave);
    }
};

} // namespace zuna::teste
