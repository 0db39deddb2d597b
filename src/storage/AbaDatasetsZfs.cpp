#include "storage/AbaDatasetsZfs.h"

namespace zuna {

AbaDatasetsZfs::AbaDatasetsZfs(QWidget* pai) : PaginaDeAba(pai)
{
}

} // namespace zuna
