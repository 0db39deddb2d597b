#include "shell/TabelaEmLote.h"

#include <QHeaderView>

namespace zuna::tabelaEmLote {

void formatar(TabelaCyber* tabela, const QStringList& cabecalhos, int, int alturaDaLinha)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    if (alturaDaLinha > 0)
        tabela->verticalHeader()->setDefaultSectionSize(alturaDaLinha);
}

void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int)
{
    // The table shares the view out among the columns from every row: a
    // long text (a name the appliance sent) never pushes the actions out of
    // view, and a column the user widened keeps its width.
    tabela->preencherEmLote(std::move(linhas));
}

} // namespace zuna::tabelaEmLote
