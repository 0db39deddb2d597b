#pragma once

// Helpers of the network tests: waiting for a domain function's callback, and
// a stand-in tool that answers fixed JSON (for reply shapes the simulated
// network model never produces).

#include "simulador/Ferramenta.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace zuna::teste::rede {

struct Alteracao {
    bool ok = false;
    QString mensagem;
    QString erro;
    bool chegou = false;
};

// Calls `chamar` with a change callback and runs the event loop until it is called.
inline Alteracao esperarAlteracao(
    const std::function<void(std::function<void(bool, const QString&, const QString&)>)>& chamar)
{
    Alteracao r;
    chamar([&r](bool ok, const QString& m, const QString& e) { r = {ok, m, e, true}; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

template <typename T>
struct Leitura {
    bool ok = false;
    T registro{};
    QString erro;
    bool chegou = false;
};

// The same for a read callback (ok, record, error).
template <typename T>
Leitura<T> esperarLeitura(const std::function<void(std::function<void(bool, const T&, const QString&)>)>& chamar)
{
    Leitura<T> r;
    chamar([&r](bool ok, const T& registro, const QString& e) { r = {ok, registro, e, true}; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

// A tool at `caminho` whose verbs answer the object kept under the verb's name
// in its state ({"listar": {"ok": true, "dados": {...}}}), whole.
class FerramentaFixa : public sim::Ferramenta {
public:
    FerramentaFixa(const QString& caminho, const QStringList& verbos) : Ferramenta(caminho, nullptr)
    {
        for (const QString& v : verbos) {
            verboDeLeitura(v, [v](const sim::Pedido&, QJsonObject& estado) {
                return sim::objeto(estado.value(v).toObject());
            });
        }
    }
};

} // namespace zuna::teste::rede
