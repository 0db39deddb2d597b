// The memory guard: how much free memory the heaps keep between large
// replies, and its return to the system once they stop coming.
#include "core/GuardaDeMemoria.h"

#include "core/TransporteSsh.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuna {

namespace {

// A large reply passes through three blocks of its size or more: the bytes
// read, the parsed document and, when the caller reads it, the decoded text
// (twice the bytes). By default the C library maps each such block afresh and
// unmaps it when freed, so every large reply first faults in every page of
// each block again; on a virtual machine those faults cost ten times the
// copying itself. Blocks of up to 128 MiB are therefore taken from the heap.
//
// How much free memory the top of each heap keeps follows the replies. At
// rest, up to 32 MiB stays with the process and the rest goes back to the
// system at once. While replies of 6 MiB and more keep coming, it keeps up to
// six times the largest of them (at most 128 MiB): a 16 MiB reply whose text
// is read frees 64 MiB or more at once (the text alone is 32 MiB, and the
// C library puts a worker's large blocks in the main heap when the worker's
// own heap is full), and memory given back was faulted in again by the next
// such reply, two thirds of its time on a virtual machine. The bound falls
// back, and what it kept goes back, once no large reply has come for a while,
// or as soon as the program lets go of a long list (a screen was left): a
// screen that reads large lists every few seconds keeps its memory, a tour of
// many screens does not pile it up.
//
// The threads share four heaps. By default each worker thread gets a heap of
// its own, and the free memory at its top (up to that bound) goes back only
// when a large block is freed there, which a worker that turned a list into
// records may never do again: eight such heaps held hundreds of MiB of
// nothing after a tour of the largest lists. One heap for every thread is
// worse the other way: its lock goes to whichever thread takes it most often,
// and while a worker turned 100 000 rules into records the GUI thread waited
// 50 to 100 ms for memory.
constexpr size_t kGuardaEmRepouso = 32 * 1024 * 1024;
constexpr size_t kGuardaMaxima = 128 * 1024 * 1024;
constexpr size_t kGuardaPorResposta = 6;

std::mutex& travaDaGuarda()
{
    static std::mutex trava;
    return trava;
}
size_t guardaAtual = kGuardaEmRepouso; // under travaDaGuarda

} // namespace

void memoria::guardarMemoriaDeRespostas()
{
#if defined(__GLIBC__)
    static std::once_flag feito;
    std::call_once(feito, [] {
        mallopt(M_MMAP_THRESHOLD, int(kGuardaMaxima));
        mallopt(M_TRIM_THRESHOLD, int(kGuardaEmRepouso));
        mallopt(M_ARENA_MAX, 4);
    });
#endif
}

namespace {

// Sets how much free memory the top of each heap keeps; with `soSubindo`, a
// larger bound already set stays.
void guardarAte(size_t bytes, bool soSubindo = false)
{
    std::lock_guard<std::mutex> trava(travaDaGuarda());
    if (bytes == guardaAtual || (soSubindo && bytes < guardaAtual))
        return;
    guardaAtual = bytes;
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, int(bytes));
#endif
}

// What the heaps keep free goes back to the system once no large reply has
// come for a while. The trim runs on a pool thread: it takes tens of
// milliseconds and holds each heap's lock only while it walks that heap (the
// GUI thread waits a few milliseconds at most).
// Replies in quick succession keep the heap, and their speed.
constexpr qint64 kOciosoMs = 10000;
std::atomic<qint64> ultimaRespostaGrande{0};
std::atomic<bool> devolucaoMarcada{false};
// Set when the freed memory went back: the connection lets go of its read
// buffers (up to 32 MiB kept from the last large reply) before its next
// command, and their memory goes back in turn.
std::atomic<bool> reservasOciosas{false};

void marcarDevolucao(qint64 ms);

void devolver()
{
#if defined(__GLIBC__)
    // On a thread of its own that ends with the trim: a pool thread is
    // joined at exit by Qt's own means, which race checkers cannot see.
    try {
        std::thread([] { malloc_trim(0); }).detach();
    } catch (const std::system_error&) {
        // No thread now: the memory goes back with the next trim.
    }
#endif
}

void devolverSeOcioso()
{
    const qint64 agora = TransporteSsh::agoraMs();
    const qint64 passou = agora - ultimaRespostaGrande.load();
    if (passou < kOciosoMs) {
        // Not while large replies keep coming (a screen that reads thousands
        // of elements every few seconds): the walk holds each heap's lock in
        // turn, the GUI thread's among them, for as long as that heap is big.
        marcarDevolucao(kOciosoMs - passou);
        return;
    }
    devolucaoMarcada = false;
    reservasOciosas = true;
    guardarAte(kGuardaEmRepouso);
    devolver();
}

// The check runs on the application's thread (any thread may call this).
void marcarDevolucao(qint64 ms)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        devolucaoMarcada = false;
        return;
    }
    QMetaObject::invokeMethod(
        app, [app, ms] { QTimer::singleShot(std::chrono::milliseconds(ms), app, &devolverSeOcioso); },
        Qt::QueuedConnection);
}

} // namespace

bool memoria::tomarReservasOciosas()
{
    return reservasOciosas.exchange(false);
}

void memoria::lembrarRespostaGrande(qsizetype bytes)
{
    if (bytes < memoria::kRespostaGrande)
        return;
    ultimaRespostaGrande = TransporteSsh::agoraMs();
    // The heaps keep what its blocks will free for the next one.
    guardarAte(std::min(kGuardaMaxima, kGuardaPorResposta * size_t(bytes)), true);
    if (!devolucaoMarcada.exchange(true))
        marcarDevolucao(kOciosoMs);
}

void devolverMemoriaQuandoOcioso()
{
    // What the list frees from now on goes back as it is freed, as at rest.
    guardarAte(kGuardaEmRepouso);
    // A short wait lets the worker threads finish freeing the list first.
    constexpr qint64 kDepoisDeSoltarMs = 1500;
    if (!devolucaoMarcada.exchange(true))
        marcarDevolucao(kDepoisDeSoltarMs);
}

std::size_t memoriaLivreGuardada()
{
    std::lock_guard<std::mutex> trava(travaDaGuarda());
    return guardaAtual;
}

} // namespace zuna
