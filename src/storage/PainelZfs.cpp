#include "storage/PainelZfs.h"

#include "shell/Rotulo.h"

#include <QVBoxLayout>

namespace zuna {

PainelZfs::PainelZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    auto* aviso = new Rotulo(QStringLiteral("Os pools, datasets e snapshots ZFS aparecem aqui em breve."), 12,
                             Rotulo::Fraco, this);
    aviso->definirQuebraDeLinha(true);
    caixa->addWidget(aviso);
    caixa->addStretch(1);
}

void PainelZfs::recarregar()
{
}

} // namespace zuna
