#include "storage/AbaAutoSnapZfs.h"

namespace zuna {

AbaAutoSnapZfs::AbaAutoSnapZfs(QWidget* pai) : PaginaDeAba(pai)
{
}

} // namespace zuna
