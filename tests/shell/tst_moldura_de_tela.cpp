// The screen frame and the page contract, against the simulated appliance:
// the read-only refusal, the completion of a change (message, then the reload
// of the page shown only) and what happens once the screen was left.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"

#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PaginaDeAba.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>
#include <QVBoxLayout>

using namespace zuna;
namespace servico = zuna::dominio::servico;

namespace {

const QString kWebDaMoldura = QStringLiteral("/opt/zuna/bin/ServidorWeb");

// A page that counts what the frame calls and sends a change through it.
class PaginaContada : public PaginaDeAba {
public:
    int entradas = 0;
    int saidas = 0;
    int recargas = 0;
    QList<dominio::ResultadoDeAlteracao> resultados;

    void aoEntrar() override { ++entradas; }
    void aoSair() override { ++saidas; }
    void recarregar() override { ++recargas; }

    // The way a page's change handler is written.
    void ligarServico()
    {
        if (recusarSeSomenteLeitura())
            return;
        servico::iniciar(this, kWebDaMoldura,
                         concluirAlteracao([this](const dominio::ResultadoDeAlteracao& r) { resultados.append(r); }),
                         servico::Verbos);
    }
};

class TelaDeAbasContadas : public Tela {
public:
    Abas* abas = nullptr;
    PaginaContada* primeira = nullptr;
    PaginaContada* segunda = nullptr;

    TelaDeAbasContadas() : Tela(QStringLiteral("moldura"), QStringLiteral("Moldura"), nullptr)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(linhaDeAviso());
        abas = new Abas(this);
        primeira = new PaginaContada;
        segunda = new PaginaContada;
        abas->acrescentar(QStringLiteral("a"), QStringLiteral("A"), primeira);
        abas->acrescentar(QStringLiteral("b"), QStringLiteral("B"), segunda);
        coluna->addWidget(abas);
        usarAbas(abas);
    }
};

} // namespace

class TesteMolduraDeTela : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    teste::EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }

    void init()
    {
        eq.limparFalhas();
        eq.limparComandos();
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    // Entering passes to the page shown; a change of tab leaves one page and
    // enters the other; a change of tab while the screen is left enters none.
    void abasSeguemATela()
    {
        TelaDeAbasContadas tela;
        tela.entrar();
        QCOMPARE(tela.primeira->entradas, 1);
        QCOMPARE(tela.segunda->entradas, 0);
        tela.abas->mostrar(QStringLiteral("b"));
        QCOMPARE(tela.primeira->saidas, 1);
        QCOMPARE(tela.segunda->entradas, 1);
        tela.sair();
        QCOMPARE(tela.segunda->saidas, 1);
        tela.abas->mostrar(QStringLiteral("a"));
        QCOMPARE(tela.primeira->entradas, 1);
        tela.entrar();
        QCOMPARE(tela.primeira->entradas, 2);
    }

    // A read-only session: the message on the frame's line, nothing sent.
    void recusaNaoEnviaNada()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        TelaDeAbasContadas tela;
        tela.entrar();
        eq.limparComandos();
        tela.primeira->ligarServico();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela.linhaDeAviso()->texto(), dominio::kSomenteLeitura);
        QCOMPARE(tela.linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(tela.primeira->resultados.isEmpty());
        QCOMPARE(tela.primeira->recargas, 0);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // Success and failure: the message or the error (with the reply's code
    // for the page) on the line, then the page shown reloads, the other not.
    void conclusaoMostraERecarregaAPaginaMostrada_data()
    {
        QTest::addColumn<bool>("falhar");
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sucesso") << false << int(Rotulo::Ok) << QString();
        QTest::newRow("falha") << true << int(Rotulo::Perigo) << QStringLiteral("ocupado");
    }
    void conclusaoMostraERecarregaAPaginaMostrada()
    {
        QFETCH(bool, falhar);
        QFETCH(int, cor);
        QFETCH(QString, codigo);
        if (falhar)
            eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"),
                            sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço <b>ocupado</b>")));
        TelaDeAbasContadas tela;
        tela.entrar();
        tela.abas->mostrar(QStringLiteral("b"));
        // The first page sends the change; the second is the one shown.
        tela.primeira->ligarServico();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela.primeira->resultados.size(), 1);
        const dominio::ResultadoDeAlteracao r = tela.primeira->resultados.first();
        QCOMPARE(r.ok, !falhar);
        QCOMPARE(r.codigo, codigo);
        QCOMPARE(tela.linhaDeAviso()->cor(), Rotulo::Cor(cor));
        QVERIFY(!tela.linhaDeAviso()->texto().isEmpty());
        QCOMPARE(tela.linhaDeAviso()->texto(), falhar ? r.erro : r.mensagem);
        QCOMPARE(tela.segunda->recargas, 1);
        QCOMPARE(tela.primeira->recargas, 0);
    }

    // The screen was left before the answer came: the line still says how
    // it went, but nothing is read again.
    void recargaDepoisDeSairNaoFazNada()
    {
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::atraso(300));
        TelaDeAbasContadas tela;
        tela.entrar();
        tela.primeira->ligarServico();
        tela.sair();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela.primeira->resultados.size(), 1);
        QCOMPARE(tela.primeira->recargas, 0);
        QCOMPARE(tela.segunda->recargas, 0);
    }

    // Leaving the screen gives up the reads it still waits for (a page's
    // too): the one running stops long before its command would have
    // answered, and it answers "desistida". Not while one of the screen's
    // orders is in flight: a change may go on through reads of its own.
    void sairDesisteDasLeituras_data()
    {
        QTest::addColumn<bool>("comOrdem");
        QTest::newRow("sem ordem") << false;
        QTest::newRow("com ordem em andamento") << true;
    }
    void sairDesisteDasLeituras()
    {
        QFETCH(bool, comOrdem);
        // Without the give-up the read would answer after 600 s, far past the wait below.
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("status"),
                        sim::Falha::atraso(comOrdem ? 1000 : 600000));
        TelaDeAbasContadas tela;
        tela.entrar();
        if (comOrdem)
            QVERIFY(tela.comecarOrdem(QStringLiteral("mudanca")));
        bool respondeu = false;
        bool ok = false;
        QString erro;
        servico::pedirEstado(tela.primeira, kWebDaMoldura, [&](bool o, const servico::Estado&, const QString& e) {
            respondeu = true;
            ok = o;
            erro = e;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 30000);
        tela.sair();
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 120000);
        if (comOrdem) {
            QVERIFY2(ok, qPrintable(erro));
        } else {
            QVERIFY(!ok);
            QCOMPARE(erro, TransporteSsh::mensagemDeDesistencia());
        }
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(Sessao::instancia()->conectado());
    }

    // The session went on over a new connection: the screen shown says so
    // on its line; an order's outcome there keeps the line, and a screen
    // that was left says nothing.
    void conexaoRefeitaDitaPelaTelaMostrada()
    {
        const QString texto = TransporteSsh::mensagemDeReligacao();
        TelaDeAbasContadas tela;
        tela.show();
        tela.entrar();
        TelaDeAbasContadas deixada;
        deixada.show();
        deixada.entrar();
        deixada.sair();
        emit Sessao::instancia()->conexaoRefeita(texto);
        QCOMPARE(tela.linhaDeAviso()->texto(), texto);
        QVERIFY(deixada.linhaDeAviso()->texto().isEmpty());

        tela.primeira->ligarServico();
        QVERIFY(teste::esperarSemPedidos());
        const QString desfecho = tela.linhaDeAviso()->texto();
        QVERIFY(desfecho != texto);
        emit Sessao::instancia()->conexaoRefeita(texto);
        QCOMPARE(tela.linhaDeAviso()->texto(), desfecho);
    }

    // The screen is gone before the answer: nothing is called.
    void telaDestruidaAntesDaResposta()
    {
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::atraso(300));
        auto* tela = new TelaDeAbasContadas;
        tela->entrar();
        tela->primeira->ligarServico();
        delete tela;
        QVERIFY(teste::esperarSemPedidos());
    }
};

ZUNA_TESTE_MAIN(tst_moldura_de_tela, TesteMolduraDeTela)
#include "tst_moldura_de_tela.moc"
