#pragma once
// Helpers shared by the tests of the file, FTP and web servers.
//
//   const auto r = zuna::teste::servicos::alterar([](const QObject* c, auto cb) { ftp::aplicar(c, cb); });
//   QVERIFY2(r.ok, qPrintable(r.erro));
//   zuna::teste::servicos::esperar();   // requests answered, pool-parsed replies handled

#include "apoio/SessaoDeTeste.h"
#include "core/Pedidos.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace zuna::teste::servicos {

// One change of a module, with the context and the callback to answer.
using Chamada = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;

struct Resultado {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// Runs one change and waits for its callback.
inline Resultado alterar(const Chamada& chamada)
{
    Resultado r;
    QObject contexto;
    chamada(&contexto, [&r](bool ok, const QString& m, const QString& e) {
        r.chegou = true;
        r.ok = ok;
        r.mensagem = m;
        r.erro = e;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

// Every request answered and every reply parsed on the pool handed back and handled.
inline void esperar()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(zuna::teste::esperarSemPedidos());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QVERIFY(zuna::teste::esperarSemPedidos());
}

// A JSON object written in a test; a fixture that does not parse stops the run.
inline QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

// The screen of one server's tool ("ServidorArquivos", "ServidorFTP",
// "ServidorWeb"), shown at 1280x720 and entered (its reads asked, not
// waited for).
inline std::unique_ptr<zuna::TelaDeServico> abrirTelaDoServidor(const QString& ferramenta)
{
    std::unique_ptr<zuna::TelaDeServico> tela;
    if (ferramenta == QLatin1String("ServidorArquivos"))
        tela.reset(new zuna::TelaServidorArquivos(nullptr));
    else if (ferramenta == QLatin1String("ServidorFTP"))
        tela.reset(new zuna::TelaServidorFtp(nullptr));
    else
        tela.reset(new zuna::TelaServidorWeb(nullptr));
    tela->resize(1280, 720);
    tela->show();
    tela->aoEntrar();
    return tela;
}

} // namespace zuna::teste::servicos

Q_DECLARE_METATYPE(zuna::teste::servicos::Chamada)
