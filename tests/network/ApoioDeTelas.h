#pragma once

// The base of a network screen's test class: the simulated appliance with an
// admin session for the whole run, and the screen under test. Its slots call
// these; what a test's init does differs from screen to screen.

#include "ApoioDeRede.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"

#include <QObject>
#include <QTest>

namespace zuna::teste::rede {

template <typename Tela>
class BaseDeTela : public QObject {
protected:
    ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    Tela* tela = nullptr;

    // initTestCase
    void iniciarEquipamento()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(iniciarComoAdmin(eq));
    }
    // cleanupTestCase
    void encerrarSessao() { Sessao::instancia()->encerrar(); }
    // cleanup
    void fecharTela()
    {
        delete tela;
        tela = nullptr;
    }
};

} // namespace zuna::teste::rede
