#include "storage/AbaSnapshotsZfs.h"

namespace zuna {

AbaSnapshotsZfs::AbaSnapshotsZfs(QWidget* pai) : PaginaDeAba(pai)
{
}

} // namespace zuna
