#pragma once

// What the IP address screen's tests share: the simulated appliance with an
// admin session, a fresh screen for every test, and the screen's widgets found
// by their object names.

#include "ApoioDeTelas.h"
#include "network/TelaIp.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QComboBox>
#include <QTest>

namespace zuna::teste::rede {

// The base of a test class of the IP address screen; its slots call these.
class BaseDaTelaIp : public BaseDeTela<TelaIp> {
protected:

    TabelaCyber* tabela() const { return tela->findChild<TabelaCyber*>(QStringLiteral("tabelaEnderecos")); }
    QComboBox* seletor() const { return tela->findChild<QComboBox*>(QStringLiteral("seletorDePlaca")); }
    LinhaDeAviso* aviso() const { return tela->findChild<LinhaDeAviso*>(QStringLiteral("aviso")); }
    Rotulo* rotulo(const char* nome) const { return tela->findChild<Rotulo*>(QLatin1String(nome)); }
    BotaoCyber* botao(const char* nome) const { return tela->findChild<BotaoCyber*>(QLatin1String(nome)); }

    // initTestCase: the session reaches the appliance at 127.0.0.1, the
    // address the seeded model keeps on em0.
    void iniciarEquipamento()
    {
        BaseDeTela::iniciarEquipamento();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Sessao::instancia()->equipamento(), QStringLiteral("127.0.0.1"));
    }
    // init: the seeded model, no failures, an empty log and a new screen on show.
    void abrirTela()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaIp;
        tela->resize(1100, 650);
        tela->show();
    }
};

} // namespace zuna::teste::rede
