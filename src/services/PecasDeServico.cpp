#include "services/PecasDeServico.h"

#include "shell/Acessibilidade.h"

#include <QHeaderView>
#include <QStringList>

namespace zuna::servicos {

Rotulo* rotuloFixo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

namespace {

// Every column but `esticada` keeps the width it is given.
void fixarColunas(TabelaCyber* tabela, int esticada)
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c)
        cabecalho->setSectionResizeMode(c, c == esticada ? QHeaderView::Stretch : QHeaderView::Interactive);
}

// The rows a column's width is taken from.
constexpr int kLinhasMedidas = 40;

} // namespace

void formatarTabela(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    fixarColunas(tabela, esticada);
}

void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada)
{
    // The first rows that are not notes (a note's text spans the table and
    // says nothing of a column).
    QList<int> medidas;
    for (int l = 0; l < linhas.size() && medidas.size() < kLinhasMedidas; ++l)
        if (!linhas.at(l).nota)
            medidas.append(l);
    fixarColunas(tabela, esticada);
    tabela->preencherEmLote(std::move(linhas));
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c) {
        if (c == esticada)
            continue;
        bool deAcoes = false;
        // The header's title with the header's own margins.
        int largura = cabecalho->fontMetrics().horizontalAdvance(
                          tabela->model()->headerData(c, Qt::Horizontal).toString())
            + 28;
        for (const int l : medidas) {
            deAcoes = deAcoes || !tabela->acoes(l, c).isEmpty();
            largura = qMax(largura, tabela->sizeHintForIndex(tabela->model()->index(l, c)).width());
        }
        cabecalho->resizeSection(c, deAcoes ? largura : qMin(largura, TabelaCyber::kLarguraMaximaPadrao));
    }
}

AcaoDaLinha emAndamento(AcaoDaLinha acao, bool andamento)
{
    if (!andamento)
        return acao;
    acao.habilitada = false;
    acao.dica = QStringLiteral("%1: já em andamento; espere a resposta do equipamento.").arg(acao.texto);
    return acao;
}

AcaoDaLinha recusada(AcaoDaLinha acao, const QString& motivo)
{
    acao.habilitada = false;
    acao.dica = QStringLiteral("%1: %2").arg(acao.texto, motivo);
    return acao;
}

QString ouTraco(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("—") : texto;
}

void permitirAlteracao(QWidget* botao, bool pode, const QString& acao, const QString& dica)
{
    if (pode) {
        botao->setEnabled(true);
        botao->setToolTip(dica);
    } else {
        desabilitarComMotivo(botao, acao, QStringLiteral("sua sessão é somente leitura."));
    }
}

QString textoSemMudanca()
{
    return QStringLiteral("Nada mudou; nada foi enviado ao equipamento.");
}

} // namespace zuna::servicos
