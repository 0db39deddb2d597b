#include "apoio_gui/AcoesNaTabela.h"

#include "shell/TabelaCyber.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

namespace zuna::teste {

int linhaNaTabela(const TabelaCyber* tabela, const QString& texto, int coluna)
{
    if (!tabela)
        return -1;
    for (int l = 0; l < tabela->rowCount(); ++l)
        if (tabela->texto(l, coluna) == texto)
            return l;
    return -1;
}

bool acionarNaTabela(TabelaCyber* tabela, int linha, const QString& chave)
{
    if (!tabela || linha < 0 || linha >= tabela->rowCount() || !tabela->acao(linha, chave))
        return false;
    tabela->scrollTo(tabela->model()->index(linha, 0));
    const QRect lugar = tabela->retanguloDaAcao(linha, chave);
    if (lugar.isEmpty())
        return false;
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, Qt::NoModifier, lugar.center());
    return true;
}

bool acionarNaTabela(TabelaCyber* tabela, const QString& textoDaLinha, const QString& chave)
{
    return acionarNaTabela(tabela, linhaNaTabela(tabela, textoDaLinha), chave);
}

bool acionarPeloMenu(TabelaCyber* tabela, int linha, const QString& chave)
{
    if (!tabela || linha < 0 || linha >= tabela->rowCount())
        return false;
    // The menu lists the row's actions in the order of acoes(linha).
    const QList<AcaoDaLinha> acoes = tabela->acoes(linha);
    int indice = -1;
    for (int i = 0; i < acoes.size() && indice < 0; ++i)
        if (acoes.at(i).chave == chave)
            indice = i;
    if (indice < 0)
        return false;
    std::unique_ptr<QMenu> menu(tabela->menuDaLinha(linha));
    const QList<QAction*> entradas = menu->actions();
    if (indice >= entradas.size() || !entradas.at(indice)->isEnabled())
        return false;
    entradas.at(indice)->trigger();
    return true;
}

QStringList textosDaColuna(const TabelaCyber* tabela, int coluna)
{
    QStringList saida;
    if (tabela)
        for (int l = 0; l < tabela->rowCount(); ++l)
            saida << tabela->texto(l, coluna);
    return saida;
}

QStringList textosDaLinha(const TabelaCyber* tabela, int linha)
{
    QStringList saida;
    if (tabela)
        for (int c = 0; c < tabela->columnCount(); ++c)
            saida << tabela->texto(linha, c);
    return saida;
}

QStringList entradasDoMenu(TabelaCyber* tabela, int linha)
{
    QStringList saida;
    if (!tabela)
        return saida;
    std::unique_ptr<QMenu> menu(tabela->menuDaLinha(linha));
    for (const QAction* a : menu->actions())
        saida << QString(a->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    return saida;
}

} // namespace zuna::teste
