#include "Intermediario.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Relogio = std::chrono::steady_clock;

bool enviarTudo(int s, const char* dados, qsizetype n)
{
    while (n > 0) {
        const ssize_t r = ::send(s, dados, size_t(n), MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        dados += r;
        n -= r;
    }
    return true;
}

} // namespace

Intermediario::Intermediario(quint16 portaDoServidor) : portaDestino(portaDoServidor)
{
    escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t t = sizeof a;
    if (escuta < 0 || ::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta, 4) != 0
        || ::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &t) != 0)
        return;
    portaLocal = ntohs(a.sin_port);
    fio = std::thread([this] { rodar(); });
}

Intermediario::~Intermediario()
{
    parando = true;
    if (fio.joinable())
        fio.join();
    if (escuta >= 0)
        ::close(escuta);
}

void Intermediario::gotejar(int bytes, int intervaloMs)
{
    std::lock_guard<std::mutex> t(trava);
    pedaco = bytes;
    intervalo = intervaloMs;
}

void Intermediario::fecharAtrasDe(qint64 bytes)
{
    std::lock_guard<std::mutex> t(trava);
    fecharApos = bytes;
    fechado = false;
}

void Intermediario::rodar()
{
    while (!parando) {
        pollfd p{escuta, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int cliente = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0)
            continue;
        ++aceitas;
        if (recusando)
            ::close(cliente);
        else
            atendentes.emplace_back([this, cliente] { atender(cliente); });
    }
    for (std::thread& a : atendentes)
        a.join();
}

void Intermediario::atender(int cliente)
{
    const int servidor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(portaDestino);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (servidor < 0 || ::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (servidor >= 0)
            ::close(servidor);
        ::close(cliente);
        return;
    }
    char bloco[65536];
    QByteArray pendente; // the server's bytes not passed yet
    Relogio::time_point ultimoPedaco{};
    bool servidorAcabou = false, fecharAgora = false;
    while (!parando) {
        pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, short(servidorAcabou ? 0 : POLLIN), 0}};
        ::poll(p, 2, 10);
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(cliente, bloco, sizeof bloco, 0);
            if (n <= 0 || !enviarTudo(servidor, bloco, n))
                break;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(servidor, bloco, sizeof bloco, 0);
            if (n <= 0)
                servidorAcabou = true;
            else
                pendente.append(bloco, n);
        }
        int pedacoAgora, intervaloAgora;
        qint64 limite;
        {
            std::lock_guard<std::mutex> t(trava);
            pedacoAgora = pedaco;
            intervaloAgora = intervalo;
            limite = fecharApos;
            if (limite >= 0 && pendente.size() < limite)
                fecharApos -= pendente.size();
            else if (limite >= 0)
                fecharApos = -1;
        }
        if (limite >= 0 && pendente.size() >= limite) {
            // What the server sends right behind (the rest of a packet in
            // flight) goes along, then the close.
            for (pollfd q{servidor, POLLIN, 0}; ::poll(&q, 1, 20) > 0;) {
                const ssize_t n = ::recv(servidor, bloco, sizeof bloco, 0);
                if (n <= 0)
                    break;
                pendente.append(bloco, n);
            }
            fecharAgora = true;
        }
        qsizetype vai = 0;
        if (fecharAgora || limite >= 0 || pedacoAgora <= 0) {
            vai = pendente.size();
        } else if (!pendente.isEmpty() && Relogio::now() - ultimoPedaco >= std::chrono::milliseconds(intervaloAgora)) {
            vai = std::min<qsizetype>(pedacoAgora, pendente.size());
            ultimoPedaco = Relogio::now();
        }
        if (vai > 0) {
            if (!enviarTudo(cliente, pendente.constData(), vai))
                break;
            entregue += vai;
            pendente.remove(0, vai);
        }
        if (fecharAgora) {
            fechado = true;
            break;
        }
        if (servidorAcabou && pendente.isEmpty())
            break;
    }
    ::close(servidor);
    ::shutdown(cliente, SHUT_WR);
    // The client's last bytes are taken and dropped until it hangs up, so
    // that it finds an orderly close rather than a reset.
    for (;;) {
        pollfd p{cliente, POLLIN, 0};
        if (parando || ::poll(&p, 1, 50) < 0)
            break;
        if (p.revents && ::recv(cliente, bloco, sizeof bloco, 0) <= 0)
            break;
    }
    ::close(cliente);
}
