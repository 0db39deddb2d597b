#include "shell/AreaDeRolagem.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna::areaDeRolagem {

QScrollArea* criar(QWidget* pai)
{
    auto* area = new QScrollArea(pai);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // setWidget makes the content fill its background: it is seen through.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return area;
}

Pagina pagina(QWidget* pai, const QMargins& margens, int espaco)
{
    QScrollArea* area = criar(pai);
    auto* conteudo = new QWidget(area);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(margens);
    coluna->setSpacing(espaco);
    area->setWidget(conteudo);
    return Pagina{area, conteudo, coluna};
}

} // namespace zuna::areaDeRolagem
