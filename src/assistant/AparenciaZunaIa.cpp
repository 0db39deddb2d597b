#include "assistant/AparenciaZunaIa.h"

#include "shell/Tema.h"

#include <QWidget>

namespace zuna::zunaia {

Rotulo* rotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai, bool negrito)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (negrito)
        r->definirNegrito(true);
    if (texto.size() > 48)
        quebrarLinhas(r);
    return r;
}

void quebrarLinhas(Rotulo* r)
{
    r->definirQuebraDeLinha(true);
    // A wrapped label would otherwise ask, as its minimum, for the height
    // of its text at a narrow width, and make the screen taller than the
    // window; the layout still gives it the height its real width needs.
    r->setMinimumHeight(r->heightForWidth(QWIDGETSIZE_MAX / 2));
}

QString corEmQss(const QColor& cor)
{
    return cor.name(QColor::HexRgb);
}

void estilizarCaixa(QWidget* caixa, const QString& extra)
{
    const Tema* t = Tema::instancia();
    caixa->setFont(t->fonteMono(12, false));
    caixa->setStyleSheet(
        QStringLiteral("QPlainTextEdit, QListView { background: %1; color: %2; border: 1px solid %3; padding: 8px; }")
            .arg(corEmQss(t->fundo().lighter(140)), corEmQss(t->texto()), corEmQss(t->ciano().darker(300)))
        + extra);
}

} // namespace zuna::zunaia
