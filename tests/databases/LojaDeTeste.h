#pragma once

// What the tests of the explorer's dialogs share: every engine running with
// one base "loja" as the test describes it, the screen entered on one engine
// with that base chosen and its structure read, and the wait for requests
// and for the replies read off the GUI thread.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "databases/TelaBancos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThreadPool>

namespace zuna::teste {

inline const char* const kFerramentasDaLoja[] = {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"};

// A reply read off the GUI thread can start the next request: a few rounds
// until nothing is left.
inline bool esperarRespostasDaLoja()
{
    for (int volta = 0; volta < 4; ++volta) {
        if (!esperarSemPedidos())
            return false;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    return esperarSemPedidos();
}

// Every engine runs, with a login that gets in and `loja` (named "loja") as
// its only base.
inline void ligarMotoresComLoja(EquipamentoSimulado& eq, QJsonObject loja)
{
    loja.insert(QStringLiteral("nome"), QStringLiteral("loja"));
    loja.insert(QStringLiteral("tamanho"), QStringLiteral("1 MB"));
    for (const char* f : kFerramentasDaLoja) {
        QJsonObject e = eq.estado(QLatin1String(f));
        QJsonObject s = e.value(QLatin1String("servico")).toObject();
        s.insert(QStringLiteral("instalado"), true);
        s.insert(QStringLiteral("rodando"), true);
        e.insert(QStringLiteral("servico"), s);
        e.insert(QStringLiteral("acesso"),
                 QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("x")},
                             {QStringLiteral("senha_guardada"), QStringLiteral("x")}});
        e.insert(QStringLiteral("bases"), QJsonArray{loja});
        eq.definirEstado(QLatin1String(f), e);
    }
}

// The line the tool of engine `motor` receives: its path, then `resto`.
inline QString linhaDaLoja(int motor, const QString& resto)
{
    return QStringLiteral("'%1' %2").arg(
        dominio::bancos::caminhoDaFerramenta(static_cast<dominio::bancos::Motor>(motor)), resto);
}

// Enters the screen, reads page `motor`, chooses "loja" in its explorer and
// reads its structure. False when something did not answer or the base is
// not there.
inline bool entrarNaLoja(TelaBancos& tela, int motor)
{
    tela.entrar();
    if (!esperarRespostasDaLoja())
        return false;
    if (motor != tela.paginaMostrada()) {
        tela.recarregarPagina(motor);
        if (!esperarRespostasDaLoja())
            return false;
    }
    QComboBox* seletor = tela.paginasDoBanco()[motor].seletorDeBase;
    seletor->setCurrentIndex(seletor->findData(QStringLiteral("loja")));
    if (tela.baseEscolhida(motor) != QLatin1String("loja"))
        return false;
    tela.carregarEstrutura(motor);
    return esperarRespostasDaLoja() && tela.estruturaDaPagina(motor).base == QLatin1String("loja");
}

} // namespace zuna::teste
