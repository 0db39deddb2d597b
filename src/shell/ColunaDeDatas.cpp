#include "shell/ColunaDeDatas.h"

#include "core/Datas.h"

namespace zuna::tabelaEmLote {

void datasNumaForma(QList<LinhaDaTabela>& linhas, int coluna)
{
    QStringList datas;
    datas.reserve(linhas.size());
    for (const LinhaDaTabela& l : std::as_const(linhas))
        datas << l.textos.value(coluna);
    datas = dominio::datasComoOCliente(datas);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (coluna < linhas.at(i).textos.size())
            linhas[i].textos[coluna] = datas.at(i);
}

} // namespace zuna::tabelaEmLote
