#include "shell/TabelaDeWidgets.h"

#include "shell/Tema.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>

namespace zuna {

namespace {

QColor corDoTomDaTabelaDeWidgets(int tom)
{
    const Tema* t = Tema::instancia();
    switch (tom) {
    case Rotulo::Ciano:
        return t->ciano();
    case Rotulo::Magenta:
        return t->magenta();
    case Rotulo::Roxo:
        return t->roxo();
    case Rotulo::Texto:
        return t->texto();
    case Rotulo::Fraco:
        return t->textoFraco();
    case Rotulo::Ok:
        return t->ok();
    case Rotulo::Atencao:
        return t->atencao();
    case Rotulo::Perigo:
        return t->perigo();
    }
    return QColor();
}

// Draws a cell holding a kit tone in that tone's colour of the current theme,
// so a theme change recolours every row at the next paint, at no cost per row.
class DelegadoDeTonsDaTabelaDeWidgets : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QVariant tom = indice.data(TabelaDeWidgets::kPapelDoTom);
        if (tom.isValid())
            opcao->palette.setBrush(QPalette::Text, corDoTomDaTabelaDeWidgets(tom.toInt()));
    }
};

} // namespace

TabelaDeWidgets::TabelaDeWidgets(QWidget* pai) : QTableWidget(pai)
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
    // Columns sized to their contents measure the rows on screen only: a
    // table of thousands of rows would otherwise spend tens of milliseconds of
    // GUI time on every fill measuring rows nobody sees.
    cabecalho->setResizeContentsPrecision(0);
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] {
        if (columnCount() >= 1)
            horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    });
    verticalHeader()->setDefaultSectionSize(28);
    setItemDelegate(new DelegadoDeTonsDaTabelaDeWidgets(this));
    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, &TabelaDeWidgets::aplicarEstilo);
}

QString TabelaDeWidgets::folhaDaTabela()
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

void TabelaDeWidgets::aplicarEstilo()
{
    const QFont fonte = Tema::instancia()->fonteMono(12, false);
    setFont(fonte);
    horizontalHeader()->setFont(fonte);
    setStyleSheet(folhaDaTabela());
}

void TabelaDeWidgets::definirMensagemVazia(const QString& texto)
{
    mensagem = texto;
    viewport()->update();
}

int TabelaDeWidgets::acrescentarLinha(const QList<QString>& textos)
{
    const int linha = rowCount();
    insertRow(linha);
    const int n = qMin(int(textos.size()), columnCount());
    for (int c = 0; c < n; ++c)
        setItem(linha, c, new QTableWidgetItem(textos.at(c)));
    return linha;
}

void TabelaDeWidgets::definirCorDaCelula(int linha, int coluna, const QColor& cor)
{
    if (QTableWidgetItem* celula = item(linha, coluna))
        celula->setForeground(QBrush(cor));
}

void TabelaDeWidgets::colocarLinhas(const QList<LinhaDaTabelaDeWidgets>& linhas, qsizetype primeira, qsizetype quantas,
                                int linhaInicial)
{
    const int colunas = columnCount();
    for (qsizetype i = 0; i < quantas; ++i) {
        const LinhaDaTabelaDeWidgets& l = linhas.at(primeira + i);
        const int linha = linhaInicial + int(i);
        for (int c = 0; c < colunas; ++c) {
            auto* celula = new QTableWidgetItem(c < l.textos.size() ? l.textos.at(c) : QString());
            if (c < l.tons.size() && l.tons.at(c)) {
                // Painted in the tone of whatever theme is current; the
                // foreground brush holds this theme's colour for readers.
                celula->setData(kPapelDoTom, int(*l.tons.at(c)));
                celula->setForeground(QBrush(corDoTomDaTabelaDeWidgets(int(*l.tons.at(c)))));
            } else if (c < l.cores.size() && l.cores.at(c).isValid())
                celula->setForeground(QBrush(l.cores.at(c)));
            if (c == 0 && l.dado.isValid())
                celula->setData(Qt::UserRole, l.dado);
            setItem(linha, c, celula);
        }
    }
}

int TabelaDeWidgets::preencherEmLote(const QList<LinhaDaTabelaDeWidgets>& linhas, int limite, Manter manter)
{
    pararWidgets();
    const qsizetype total = linhas.size();
    const qsizetype mantidas = qBound(qsizetype(0), qsizetype(limite), total);
    const qsizetype primeira = manter == Manter::Ultimas ? total - mantidas : 0;

    const bool ordenava = isSortingEnabled();
    setSortingEnabled(false);
    setUpdatesEnabled(false);
    {
        const QSignalBlocker bloqueio(this);
        // Removing every row first: refilling rows that stay in place costs
        // far more (each new item there re-measures its column).
        setRowCount(0);
        setRowCount(int(mantidas));
        colocarLinhas(linhas, primeira, mantidas, 0);
    }
    setSortingEnabled(ordenava);
    setUpdatesEnabled(true);
    viewport()->update();
    return int(total - mantidas);
}

int TabelaDeWidgets::acrescentarEmLote(const QList<LinhaDaTabelaDeWidgets>& linhas, int limite)
{
    pararWidgets();
    limite = qMax(0, limite);
    const qsizetype novas = linhas.size();
    const qsizetype antigas = rowCount();
    const qsizetype novasMantidas = qMin<qsizetype>(novas, limite);
    const qsizetype antigasMantidas = qMin<qsizetype>(antigas, limite - novasMantidas);
    const qsizetype descartadas = (antigas - antigasMantidas) + (novas - novasMantidas);
    if (novas == 0 && descartadas == 0)
        return 0;

    const bool ordenava = isSortingEnabled();
    setSortingEnabled(false);
    setUpdatesEnabled(false);
    {
        const QSignalBlocker bloqueio(this);
        if (antigas > antigasMantidas)
            model()->removeRows(0, int(antigas - antigasMantidas));
        setRowCount(int(antigasMantidas + novasMantidas));
        colocarLinhas(linhas, novas - novasMantidas, novasMantidas, int(antigasMantidas));
    }
    setSortingEnabled(ordenava);
    setUpdatesEnabled(true);
    viewport()->update();
    return int(descartadas);
}

QColor TabelaDeWidgets::corDaCelula(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    if (!celula)
        return QColor();
    const QVariant tom = celula->data(kPapelDoTom);
    if (tom.isValid())
        return corDoTomDaTabelaDeWidgets(tom.toInt());
    const QVariant frente = celula->data(Qt::ForegroundRole);
    return frente.isValid() ? frente.value<QBrush>().color() : QColor();
}

void TabelaDeWidgets::paintEvent(QPaintEvent* evento)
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

namespace zuna {

namespace {
// A later slice stops once it has taken this long (the window's budget is 50 ms).
constexpr qint64 kFatiaDosWidgetsMs = 12;
} // namespace

void TabelaDeWidgets::pararWidgets()
{
    ++geracaoDosWidgets;
    montarLinha = nullptr;
    aoTerminarWidgets = nullptr;
}

void TabelaDeWidgets::montarWidgetsDasLinhas(std::function<void(int)> montar, std::function<void()> aoTerminar)
{
    pararWidgets();
    montarLinha = std::move(montar);
    aoTerminarWidgets = std::move(aoTerminar);
    proximaLinhaDeWidget = 0;
    montarProximasLinhas(geracaoDosWidgets, true);
}

void TabelaDeWidgets::montarProximasLinhas(quint64 geracao, bool primeira)
{
    if (geracao != geracaoDosWidgets || !montarLinha)
        return;
    // A copy: a row's callback may start another fill and replace the member.
    const std::function<void(int)> montar = montarLinha;
    // (No setUpdatesEnabled here: toggling it walks every widget the table
    // already holds, which grows with each slice.)
    QElapsedTimer relogio;
    relogio.start();
    int feitas = 0;
    while (proximaLinhaDeWidget < rowCount()
           && ((primeira && feitas < kLinhasDeUmaVez) || feitas == 0 || relogio.elapsed() < kFatiaDosWidgetsMs)) {
        montar(proximaLinhaDeWidget++);
        ++feitas;
        if (geracao != geracaoDosWidgets)
            break;
    }
    if (geracao != geracaoDosWidgets)
        return;
    if (proximaLinhaDeWidget < rowCount()) {
        QTimer::singleShot(0, this, [this, geracao] { montarProximasLinhas(geracao, false); });
        return;
    }
    const std::function<void()> terminar = std::move(aoTerminarWidgets);
    montarLinha = nullptr;
    aoTerminarWidgets = nullptr;
    if (terminar)
        terminar();
}

} // namespace zuna
