#include "monitoring/PecasDeRecursos.h"

#include "shell/TabelaDeWidgets.h"

#include <QFrame>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna::pecasRecursos {

QString textoDeLinhasDeixadas(int deixadas, int mostradas)
{
    if (deixadas <= 0)
        return QString();
    return QStringLiteral("Mostrando as primeiras %1 linhas; %2 ficaram de fora.")
        .arg(QString::number(mostradas), QString::number(deixadas));
}

Rotulo* titulo(const QString& texto, Rotulo::Cor cor)
{
    auto* r = new Rotulo(QStringLiteral("> ") + texto, 13, cor);
    r->definirNegrito(true);
    r->definirBrilho(true);
    return r;
}

QScrollArea* rolagem(QWidget* pai)
{
    auto* area = new QScrollArea(pai);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->setWidget(new QWidget);
    return area;
}

void esvaziar(QBoxLayout* caixa)
{
    while (QLayoutItem* item = caixa->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

TabelaDeWidgets* novaTabela(const char* nome, const QStringList& colunas, const QString& vazia)
{
    auto* t = new TabelaDeWidgets;
    t->setObjectName(QLatin1String(nome));
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    t->definirMensagemVazia(vazia);
    return t;
}

} // namespace zuna::pecasRecursos
