#include "shell/FilaDePassos.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace zuna::filaDePassos {

namespace {

class Fila : public QObject {
public:
    explicit Fila(QObject* pai) : QObject(pai)
    {
        vez.setSingleShot(true);
        vez.setInterval(0);
        connect(&vez, &QTimer::timeout, this, &Fila::rodar);
    }

    void agendar(QObject* dono, int tipo, std::function<void(const QDeadlineTimer&)> passo)
    {
        for (Entrada& e : entradas)
            if (e.dono == dono && e.tipo == tipo) {
                e.passo = std::move(passo);
                return;
            }
        entradas.append({QPointer<QObject>(dono), tipo, std::move(passo)});
        if (!rodando && !vez.isActive())
            vez.start();
    }

private:
    struct Entrada {
        QPointer<QObject> dono;
        int tipo = 0;
        std::function<void(const QDeadlineTimer&)> passo;
    };

    // One slice: the steps in turn, each asking again goes behind the
    // others, until the slice is spent; what is left waits for the next
    // turn of the loop.
    void rodar()
    {
        const QDeadlineTimer prazo(kFatiaMs, Qt::PreciseTimer);
        rodando = true;
        while (!entradas.isEmpty() && !prazo.hasExpired()) {
            Entrada e = entradas.takeFirst();
            if (e.dono)
                e.passo(prazo);
        }
        rodando = false;
        entradas.removeIf([](const Entrada& e) { return e.dono.isNull(); });
        if (!entradas.isEmpty())
            vez.start();
    }

    QList<Entrada> entradas;
    QTimer vez;
    bool rodando = false;
};

Fila* fila()
{
    static QPointer<Fila> unica;
    if (!unica)
        unica = new Fila(QCoreApplication::instance());
    return unica;
}

} // namespace

void agendar(QObject* dono, int tipo, std::function<void(const QDeadlineTimer& prazo)> passo)
{
    if (dono)
        fila()->agendar(dono, tipo, std::move(passo));
}

} // namespace zuna::filaDePassos
