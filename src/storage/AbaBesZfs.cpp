#include "storage/AbaBesZfs.h"

namespace zuna {

AbaBesZfs::AbaBesZfs(QWidget* pai) : PaginaDeAba(pai)
{
}

} // namespace zuna
