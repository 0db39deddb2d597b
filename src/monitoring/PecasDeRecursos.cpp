#include "monitoring/PecasDeRecursos.h"

#include "shell/AreaDeRolagem.h"
#include "shell/TabelaCyber.h"

#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna::pecasRecursos {

Rotulo* titulo(const QString& texto, Rotulo::Cor cor)
{
    auto* r = new Rotulo(QStringLiteral("> ") + texto, 13, cor);
    r->definirNegrito(true);
    r->definirBrilho(true);
    return r;
}

QScrollArea* rolagem(QWidget* pai)
{
    QScrollArea* area = areaDeRolagem::criar(pai);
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

TabelaCyber* novaTabela(const char* nome, const QStringList& colunas, const QString& vazia)
{
    auto* t = new TabelaCyber;
    t->setObjectName(QLatin1String(nome));
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    t->definirMensagemVazia(vazia);
    return t;
}

} // namespace zuna::pecasRecursos
