#include "shell/TabelaCyber.h"

#include "shell/Tema.h"

#include <QHeaderView>
#include <QPainter>

namespace zuna {

TabelaCyber::TabelaCyber(QWidget* pai) : QTableWidget(pai)
{
    setShowGrid(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->setVisible(false);
    QHeaderView* cabecalho = horizontalHeader();
    cabecalho->setHighlightSections(false);
    cabecalho->setSectionResizeMode(QHeaderView::Stretch);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cabecalho->setMinimumSectionSize(70);
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] {
        if (columnCount() >= 1)
            horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    });
    verticalHeader()->setDefaultSectionSize(28);
    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, &TabelaCyber::aplicarEstilo);
}

QString TabelaCyber::folhaDaTabela()
{
    const Tema* t = Tema::instancia();
    const bool claro = t->varianteAtual() == Tema::Claro;
    const QColor alternada = claro ? QColor(245, 247, 250) : t->fundo().lighter(180);
    const QColor cabecalho = claro ? QColor(233, 237, 243) : t->fundo().lighter(260);
    const QColor ciano = t->ciano();
    return QStringLiteral(
               "QTableWidget { background: transparent; color: %1; border: none;"
               "               alternate-background-color: %2;"
               "               gridline-color: transparent; }"
               "QTableWidget::item { padding: 4px 6px; border: none; }"
               "QTableWidget::item:selected { background: rgba(%3,%4,%5,60); color: %1; }"
               "QHeaderView { background: transparent; }"
               "QHeaderView::section { background: %6; color: %7;"
               "                       border: none; border-bottom: 1px solid %8;"
               "                       padding: 6px 6px 6px 8px; font-weight: bold;"
               "                       text-align: left; }")
        .arg(t->texto().name(), alternada.name())
        .arg(ciano.red())
        .arg(ciano.green())
        .arg(ciano.blue())
        .arg(cabecalho.name(), t->texto().name(), ciano.darker(300).name());
}

void TabelaCyber::aplicarEstilo()
{
    const QFont fonte = Tema::instancia()->fonteMono(12, false);
    setFont(fonte);
    horizontalHeader()->setFont(fonte);
    setStyleSheet(folhaDaTabela());
}

void TabelaCyber::definirMensagemVazia(const QString& texto)
{
    mensagem = texto;
    viewport()->update();
}

int TabelaCyber::acrescentarLinha(const QList<QString>& textos)
{
    const int linha = rowCount();
    insertRow(linha);
    const int n = qMin(int(textos.size()), columnCount());
    for (int c = 0; c < n; ++c)
        setItem(linha, c, new QTableWidgetItem(textos.at(c)));
    return linha;
}

void TabelaCyber::definirCorDaCelula(int linha, int coluna, const QColor& cor)
{
    if (QTableWidgetItem* celula = item(linha, coluna))
        celula->setForeground(QBrush(cor));
}

void TabelaCyber::paintEvent(QPaintEvent* evento)
{
    QTableWidget::paintEvent(evento);
    if (rowCount() > 0 || mensagem.isEmpty())
        return;
    const Tema* t = Tema::instancia();
    QPainter p(viewport());
    p.setFont(t->fonteMono(12, false));
    p.setPen(t->textoFraco());
    p.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               mensagem);
}

} // namespace zuna
