#include "storage/AbaReplicacaoZfs.h"

namespace zuna {

AbaReplicacaoZfs::AbaReplicacaoZfs(QWidget* pai) : PaginaDeAba(pai)
{
}

} // namespace zuna
