#include "app/ModoNormal.h"

#include <QApplication>

namespace zuna {

int executarModoNormal(QApplication& app)
{
    Q_UNUSED(app);
    return 0;
}

} // namespace zuna
