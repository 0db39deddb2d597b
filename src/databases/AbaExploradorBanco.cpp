#include "databases/AbaExploradorBanco.h"

#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDoExploradorBanco.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

AbaExploradorBanco::AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai) : PaginaDeAba(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The bases at the top left, beside the explorer's controls, and the
    // explorer's list under both across the whole width. Beside the open
    // sidebar of a 1280x720 window, half the width each was too little for
    // the base names and the objects' details, and one above the other left
    // each list under two rows.
    explorador = new PainelDoExploradorBanco(motor, this);
    // Shorter than both lists' six rows (a 1280x720 window under the
    // engine's service line and tabs), the tab scrolls as a whole instead of
    // making the window taller or the lists a few rows each.
    rolagem = new QScrollArea(this);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Sized by hand: a resizable widget would be laid out at its preferred
    // height (its notes wrap), taller than the tab, and always scroll.
    rolagem->setWidget(explorador);
    painelDeBases = new PainelDeBasesBanco(motor, explorador);
    explorador->acomodarAoLado(painelDeBases);
    rolagem->viewport()->installEventFilter(this);
    explorador->installEventFilter(this);
    coluna->addWidget(rolagem, 1);
    connect(explorador, &PainelDoExploradorBanco::pediuCriarBase, painelDeBases,
            [painel = painelDeBases] { painel->abrirBase(); });
}

bool AbaExploradorBanco::eventFilter(QObject* alvo, QEvent* evento)
{
    // The panels fill the tab, and never get less than their minimum.
    if ((alvo == rolagem->viewport() && evento->type() == QEvent::Resize)
        || (alvo == explorador && evento->type() == QEvent::LayoutRequest))
        explorador->resize(rolagem->viewport()->size().expandedTo(explorador->minimumSizeHint()));
    return PaginaDeAba::eventFilter(alvo, evento);
}

} // namespace zuna
