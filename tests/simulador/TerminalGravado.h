#pragma once

// A terminal for running the simulated appliance's shell directly: it keeps
// what the command printed, its exit status and whether it dropped the
// connection, and never waits.
#include "simulador/Equipamento.h"

#include <QByteArray>

namespace zuna::teste {

class TerminalGravado : public sim::Terminal {
public:
    bool escrever(const QByteArray& d) override
    {
        saida += d;
        return true;
    }
    bool escreverErro(const QByteArray& d) override
    {
        erro += d;
        return true;
    }
    bool esperar(int) override { return true; }
    bool aberto() const override { return true; }
    void definirStatus(int s) override { status = s; }
    void derrubarConexao() override { caiu = true; }

    QByteArray saida, erro;
    int status = -1;
    bool caiu = false;
};

} // namespace zuna::teste
