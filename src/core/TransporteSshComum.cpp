// The pieces the SSH transport's files share (see TransporteSshComum.h).
#include "core/TransporteSshComum.h"

#include <libssh2.h>

#include <algorithm>

namespace zuna::ssh {

QString encerrada() { return QStringLiteral("A conexão com o equipamento foi encerrada."); }

bool falhaDaConexao(int rc)
{
    switch (rc) {
    case LIBSSH2_ERROR_CHANNEL_OUTOFORDER:
    case LIBSSH2_ERROR_CHANNEL_FAILURE:
    case LIBSSH2_ERROR_CHANNEL_REQUEST_DENIED:
    case LIBSSH2_ERROR_CHANNEL_UNKNOWN:
    case LIBSSH2_ERROR_CHANNEL_WINDOW_EXCEEDED:
    case LIBSSH2_ERROR_CHANNEL_PACKET_EXCEEDED:
    case LIBSSH2_ERROR_CHANNEL_CLOSED:
    case LIBSSH2_ERROR_CHANNEL_EOF_SENT:
    case LIBSSH2_ERROR_CHANNEL_WINDOW_FULL:
    case LIBSSH2_ERROR_EAGAIN:
    // libssh2 gave up its own wait for an answer: its fixed limit ran out, or
    // (older releases, as -1) a packet of another kind came first. Not yet,
    // rather than gone: the keep-alives decide whether the link still lives.
    case LIBSSH2_ERROR_TIMEOUT:
    case LIBSSH2_ERROR_SOCKET_NONE:
        return false;
    default:
        return rc < 0;
    }
}

QString segundos(qint64 ms)
{
    return QString::number((ms + 999) / 1000);
}

} // namespace zuna::ssh
