#include "shell/Compasso.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <cstring>

namespace zuna {

namespace {

QList<QPointer<Compasso>>& todos()
{
    static QList<QPointer<Compasso>> lista;
    return lista;
}

} // namespace

Compasso::Compasso(const char* tipo, int intervaloMs, QObject* pai)
    : QObject(pai), tipo(tipo), intervalo(intervaloMs)
{
}

Compasso* Compasso::de(const char* tipo, int intervaloMs)
{
    QList<QPointer<Compasso>>& lista = todos();
    lista.removeAll(nullptr);
    for (const QPointer<Compasso>& c : lista)
        if (c->intervalo == intervaloMs && std::strcmp(c->tipo, tipo) == 0)
            return c;
    // Owned by the application, so it goes before the event dispatcher does.
    auto* novo = new Compasso(tipo, intervaloMs, QCoreApplication::instance());
    lista.append(novo);
    return novo;
}

void Compasso::entrar(const QObject* membro, std::function<void()> passo)
{
    for (Membro& m : membros) {
        if (m.objeto == membro) {
            m.passo = std::move(passo);
            return;
        }
    }
    membros.append(Membro{membro, std::move(passo)});
    if (!timer.isActive())
        timer.start(intervalo, Qt::CoarseTimer, this);
}

void Compasso::sair(const QObject* membro)
{
    for (qsizetype i = 0; i < membros.size(); ++i) {
        if (membros.at(i).objeto == membro) {
            membros.removeAt(i);
            break;
        }
    }
    if (membros.isEmpty())
        timer.stop();
}

bool Compasso::participa(const QObject* membro) const
{
    for (const Membro& m : membros)
        if (m.objeto == membro)
            return true;
    return false;
}

void Compasso::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() != timer.timerId()) {
        QObject::timerEvent(evento);
        return;
    }
    // A step may make its own member (or another) leave: walk a copy and skip
    // those that are gone meanwhile.
    const QList<Membro> agora = membros;
    for (const Membro& m : agora)
        if (participa(m.objeto))
            m.passo();
}

} // namespace zuna
