#include "databases/AbaExploradorBanco.h"

#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDoExploradorBanco.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace zuna {

AbaExploradorBanco::AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai) : PaginaDeAba(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The bases beside what is inside the chosen one, half the width each;
    // the user may move the line between them. Side by side, both lists keep
    // several rows in a 1280x720 window, and each keeps its name and its
    // actions in view there (the bases' four actions and their badge column
    // need half the width).
    auto* divisao = new QSplitter(Qt::Horizontal, this);
    divisao->setChildrenCollapsible(false);
    divisao->setHandleWidth(10);
    divisao->setStyleSheet(QStringLiteral("QSplitter::handle { background: transparent; }"));
    painelDeBases = new PainelDeBasesBanco(motor, divisao);
    explorador = new PainelDoExploradorBanco(motor, divisao);
    divisao->addWidget(painelDeBases);
    divisao->addWidget(explorador);
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);
    divisao->setSizes({1000, 1000});
    coluna->addWidget(divisao, 1);
    connect(explorador, &PainelDoExploradorBanco::pediuCriarBase, painelDeBases, &PainelDeBasesBanco::abrirBase);
}

} // namespace zuna
