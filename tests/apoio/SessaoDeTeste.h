#pragma once

// Logging the process-wide session (zuna::Sessao) into the simulated appliance
// from a test: the way every test that talks to the appliance through the
// session gets connected.
//
//   #include "apoio/SessaoDeTeste.h"
//
//   class TesteMinhaTela : public QObject {
//       Q_OBJECT
//       zuna::teste::ChavesDeTeste chavesDoTeste;   // a known-hosts file of this test's own
//       zuna::teste::EquipamentoSimulado eq;
//   private slots:
//       void initTestCase() { QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste)); }
//       void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
//
//       void somenteLeitura()
//       {
//           QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));   // a new login
//           ...
//       }
//   };
//
// entrarNaSessao ends the current login (if any), logs in with the account's
// password as the appliance keeps it (EquipamentoSimulado::acrescentarConta),
// trusts the appliance's host key when the session asks (first use: the key is
// written to the known-hosts file in use) and waits, running the event loop,
// for the login's answer. True once the session is connected as `usuario`; on
// a refusal or after 10 s without an answer it gives false, with the session's
// messages in a warning. GUI thread only, like the session itself.
//
// ChavesDeTeste points zuna::chaves at a known-hosts file in a temporary folder
// while it lives (and back at the default afterwards), so a test never reads
// or writes the user's own file. Keep it alive as long as the session may
// connect: a member of the test object, or a local of main().

#include "apoio/EquipamentoSimulado.h"
#include "core/Sessao.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace zuna::teste {

class ChavesDeTeste {
public:
    ChavesDeTeste();
    ~ChavesDeTeste();

    ChavesDeTeste(const ChavesDeTeste&) = delete;
    ChavesDeTeste& operator=(const ChavesDeTeste&) = delete;

    bool valida() const { return pasta.isValid(); }
    QString arquivo() const; // the known-hosts file in use

private:
    QTemporaryDir pasta;
};

// Logs in as `usuario`, an account of `eq`, and watches the changes sent
// (vigiarAlteracoes).
bool entrarNaSessao(EquipamentoSimulado& eq, const QString& usuario);

// From here on, a command the session sends to `eq` by a tool verb that
// changes the appliance, but not as a change (Sessao::executarAlteracao, as
// dominio::pedirAlteracao and its kin do), fails the running test: a loss
// right behind such a change could not name what the appliance confirmed.
void vigiarAlteracoes(EquipamentoSimulado& eq);
// The same, and `aoEnviar(comando)` runs for each change the session sends
// (marked as one), on the GUI thread, before it leaves for the appliance: a
// test may set the appliance's answer to it (EquipamentoSimulado::definirFalha).
void vigiarAlteracoes(EquipamentoSimulado& eq, std::function<void(const QString& comando)> aoEnviar);

// The start of every test against the simulated appliance through the
// session: the accounts "admin" (level total) and "leitor" (leitura), the
// appliance started, and the session logged in as "admin". False, with the
// reason in a warning, when any step failed (the known-hosts folder of
// `chaves` included).
//   void initTestCase() { QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste)); }
bool iniciarComAdministrador(EquipamentoSimulado& eq, const ChavesDeTeste& chaves);
// The same against any appliance on 127.0.0.1 (another process, say).
bool entrarNaSessao(const QString& endereco, int porta, const QString& usuario, const QString& senha);

// Runs the event loop until no request of the session waits for its answer,
// no long reply is still being read on a pool thread, and none followed on the
// next turns of the loop (an answer may open a dialog or start a reload that
// sends another request). False when nothing moved for `ms` milliseconds (the
// same request ran all that time, with no other one asked or answered), or
// when the queue was still not empty after five times `ms` in all. A queue
// that goes on moving is waited out as long as a busy machine needs: the
// limit is for one request, not for a screen's whole series of reads. The
// default is what one request of a screen of thousands of rows needs under
// the sanitizers on a machine running more tests than cores; a passing test
// never waits it out.
//   QVERIFY(zuna::teste::esperarSemPedidos());
bool esperarSemPedidos(int ms = 60000);

} // namespace zuna::teste
