#pragma once

// The storage screens' tests reach a row's painted actions the way they once
// reached its buttons: by their place in the row's actions cell, then
// click(), isEnabled(), toolTip(), text(). A click runs the action through
// the table (TabelaCyber::acionar), as a click on it does: a disabled action
// does nothing.
//
//   const auto acoes = zuna::teste::acoesDaCelula(tabela, linha, Aba::ColAcoes);
//   QVERIFY(!acoes[2]->isEnabled());
//   zuna::teste::acaoDaCelula(tabela, linha, Aba::ColAcoes, 0)->click();

#include "shell/TabelaCyber.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuna::teste {

struct AcaoDaCelula {
    TabelaCyber* tabela = nullptr;
    int linha = -1;
    AcaoDaLinha acao;

    explicit operator bool() const { return tabela != nullptr; }
    const AcaoDaCelula* operator->() const { return this; }
    bool click() const { return tabela && tabela->acionar(linha, acao.chave); }
    bool isEnabled() const { return acao.habilitada; }
    QString toolTip() const { return acao.dica; }
    QString text() const { return acao.texto; }
    bool icone() const { return acao.forma == AcaoDaLinha::Forma::Icone; }
};

inline QList<AcaoDaCelula> acoesDaCelula(TabelaCyber* tabela, int linha, int coluna)
{
    QList<AcaoDaCelula> saida;
    if (!tabela || linha < 0 || linha >= tabela->rowCount())
        return saida;
    for (const AcaoDaLinha& a : tabela->acoes(linha, coluna))
        saida.append({tabela, linha, a});
    return saida;
}

inline AcaoDaCelula acaoDaCelula(TabelaCyber* tabela, int linha, int coluna, int indice)
{
    return acoesDaCelula(tabela, linha, coluna).value(indice);
}

// The badges' texts of a cell.
inline QStringList selosDaCelula(const TabelaCyber* tabela, int linha, int coluna)
{
    QStringList saida;
    if (tabela && linha >= 0 && linha < tabela->rowCount())
        for (const SeloDaCelula& s : tabela->selos(linha, coluna))
            saida << s.texto;
    return saida;
}

// A cell's tooltip, as the table gives it.
inline QString dicaDaCelula(const TabelaCyber* tabela, int linha, int coluna)
{
    const QAbstractItemModel* m = tabela ? tabela->model() : nullptr;
    return m ? m->data(m->index(linha, coluna), Qt::ToolTipRole).toString() : QString();
}

// The first row whose text in `coluna` is `texto`, or -1.
inline int linhaComTexto(const TabelaCyber* tabela, int coluna, const QString& texto)
{
    for (int l = 0; tabela && l < tabela->rowCount(); ++l)
        if (tabela->texto(l, coluna) == texto)
            return l;
    return -1;
}

} // namespace zuna::teste
