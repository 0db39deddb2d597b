// The session (tickets, pending requests, the stream slot, the host-key
// confirmation) through the worker thread, against a real OpenSSH server.
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <memory>

using zuna::ChaveDoEquipamento;
using zuna::Envelope;
using zuna::Sessao;

namespace {
const QString kRespostaOk = QStringLiteral("echo '{\"ok\":true,\"dados\":{\"n\":%1}}'");
}

class TesteSessaoSshd : public QObject {
    Q_OBJECT

    ServidorSshd servidor{QStringLiteral("zuna_sessao")};
    QTemporaryDir pastaDeChaves;
    Sessao* s = nullptr;

    // Connects and waits for the answer; returns its success flag.
    bool entrar(const QString& senha = {}, QString* mensagem = nullptr)
    {
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(),
                    senha.isNull() ? servidor.senha() : senha);
        if (!concluida.wait(15000))
            return false;
        if (mensagem)
            *mensagem = concluida.at(0).at(1).toString();
        return concluida.at(0).at(0).toBool();
    }

    // For the tests that need a logged-in session, whatever ran before.
    void garantirConexao()
    {
        if (s->conectado())
            return;
        QSignalSpy chave(s, &Sessao::chaveNaoConfirmada);
        if (entrar())
            return;
        QVERIFY(!chave.isEmpty());
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->confiarNaChave(chave.at(0).at(0).value<ChaveDoEquipamento>(), servidor.usuario(), servidor.senha());
        QVERIFY(concluida.wait(15000));
        QVERIFY(s->conectado());
    }

private slots:
    void initTestCase()
    {
        ZUNA_EXIGIR_SSHD(servidor);
        QVERIFY(pastaDeChaves.isValid());
        zuna::chaves::definirArquivo(pastaDeChaves.path() + QStringLiteral("/known_hosts"));
        s = Sessao::instancia();
    }

    void pedidoSemConexaoLevaOPrimeiroBilhete()
    {
        QCOMPARE(s->proximoBilhete(), quint64(1));
        QObject ctx;
        std::unique_ptr<Envelope> recebido;
        s->executar(kRespostaOk.arg(1), &ctx, [&](Envelope e) { recebido = std::make_unique<Envelope>(e); });
        QCOMPARE(s->proximoBilhete(), quint64(2));
        QTRY_VERIFY_WITH_TIMEOUT(recebido != nullptr, 5000);
        QVERIFY(!recebido->ok);
        QCOMPARE(recebido->erro, QStringLiteral("Sem conexão com o equipamento."));
        QCOMPARE(recebido->codigo, QStringLiteral("transporte"));
        QCOMPARE(s->pedidosPendentes(), 0);
    }

    void chaveDesconhecidaEsperaAConfirmacao()
    {
        QSignalSpy chave(s, &Sessao::chaveNaoConfirmada);
        QString mensagem;
        QVERIFY(!entrar({}, &mensagem));
        QCOMPARE(chave.size(), 1);
        const auto c = chave.at(0).at(0).value<ChaveDoEquipamento>();
        QCOMPARE(c.situacao, ChaveDoEquipamento::Situacao::Desconhecida);
        QCOMPARE(c.impressao, ServidorSshd::impressaoDoArquivo(servidor.chavePublica()));
        QVERIFY(mensagem.contains(c.impressao));
        QVERIFY(!s->conectado());
        QCOMPARE(s->usuario(), QString());

        // The user trusts it: stored, and the login runs again. This machine
        // has no login tool, so the account gets full access.
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->confiarNaChave(c, servidor.usuario(), servidor.senha());
        QVERIFY(concluida.wait(15000));
        QCOMPARE(concluida.at(0).at(0).toBool(), true);
        QCOMPARE(concluida.at(0).at(1).toString(),
                 QStringLiteral("Conectado. (Equipamento anterior ao controle de permissão por programa — acesso total.)"));
        QVERIFY(s->conectado());
        QCOMPARE(s->usuario(), servidor.usuario());
        QCOMPARE(s->permissao(), QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(s->nivel(), QStringLiteral("total"));
        QCOMPARE(s->porta(), servidor.porta());
        QVERIFY(s->podeAlterar());
        QVERIFY(!s->somenteLeitura());
        QCOMPARE(chave.size(), 1);
    }

    void senhaErradaLimpaAIdentidade()
    {
        QString mensagem;
        QVERIFY(!entrar(QStringLiteral("errada"), &mensagem));
        QCOMPARE(mensagem, QStringLiteral("Usuário ou senha do equipamento não conferem."));
        QVERIFY(!s->conectado());
        QCOMPARE(s->nivel(), QString());
        QVERIFY(entrar());
    }

    void respostasEmOrdemEContextos()
    {
        garantirConexao();
        QObject vivo;
        auto morto = std::make_unique<QObject>();
        QList<int> ordem;
        bool chamouMorto = false, chamouNulo = false;
        for (int i = 1; i <= 5; ++i)
            s->executar(kRespostaOk.arg(i), &vivo, [&ordem](Envelope e) { ordem << e.inteiro(QStringLiteral("n")); });
        s->executar(QStringLiteral("sleep 0.2; ") + kRespostaOk.arg(9), morto.get(),
                    [&](Envelope) { chamouMorto = true; });
        s->executar(kRespostaOk.arg(10), nullptr, [&](Envelope) { chamouNulo = true; });
        s->executar(kRespostaOk.arg(6), &vivo, [&ordem](Envelope e) { ordem << e.inteiro(QStringLiteral("n")); });
        QCOMPARE(s->pedidosPendentes(), 8);
        morto.reset();
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 6, 10000);
        QCOMPARE(ordem, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(s->pedidosPendentes(), 0);
        QVERIFY(!chamouMorto);
        QVERIFY(!chamouNulo);
    }

    void entradaESilencioPorPedido()
    {
        garantirConexao();
        QObject ctx;
        std::unique_ptr<Envelope> e;
        s->executarComEntrada(QStringLiteral("cat"), QStringLiteral("{\"ok\":true,\"dados\":{\"s\":\"a'b\\\"c\"}}"), &ctx,
                              [&](Envelope r) { e = std::make_unique<Envelope>(r); });
        QTRY_VERIFY_WITH_TIMEOUT(e != nullptr, 20000);
        QCOMPARE(e->texto(QStringLiteral("s")), QStringLiteral("a'b\"c"));

        e.reset();
        QElapsedTimer relogio;
        relogio.start();
        // The command outlasts the silence limit by a minute: only a wait
        // for its end could take that long.
        s->executar(
            QStringLiteral("sleep 60"), &ctx, [&](Envelope r) { e = std::make_unique<Envelope>(r); }, 300);
        QTRY_VERIFY_WITH_TIMEOUT(e != nullptr, 60000);
        QVERIFY2(relogio.elapsed() < 60000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(e->codigo, QStringLiteral("transporte"));
        QCOMPARE(e->erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
    }

    void fluxoBilhetesESegundoRecusado()
    {
        garantirConexao();
        QObject ctx;
        const quint64 antes = s->proximoBilhete();
        QStringList linhas;
        int fins = 0;
        bool okFinal = false;
        s->executarEmFluxo(QStringLiteral("seq 1 3; sleep 0.3"), &ctx, [&](const QString& l) { linhas << l; },
                           [&](bool ok, const QString&) {
                               ++fins;
                               okFinal = ok;
                           });
        QCOMPARE(s->proximoBilhete(), antes + 1);

        bool recusado = false;
        QString erroRecusa;
        s->executarEmFluxo(QStringLiteral("seq 1 3"), &ctx, {}, [&](bool ok, const QString& erro) {
            recusado = !ok;
            erroRecusa = erro;
        });
        QVERIFY(recusado); // at once, before returning
        QCOMPARE(erroRecusa,
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de começar este."));
        QCOMPARE(s->proximoBilhete(), antes + 1);

        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 5000);
        QVERIFY(okFinal);
        QCOMPARE(linhas, (QStringList{"1", "2", "3"}));
    }

    void pararFluxo()
    {
        garantirConexao();
        QObject ctx;
        int linhas = 0;
        int fins = 0;
        bool ok = false;
        QString erro = QStringLiteral("x");
        s->executarEmFluxo(QStringLiteral("while :; do echo l; sleep 0.02; done"), &ctx,
                           [&](const QString&) { ++linhas; }, [&](bool o, const QString& e) {
                               ++fins;
                               ok = o;
                               erro = e;
                           });
        QTRY_VERIFY_WITH_TIMEOUT(linhas >= 3, 15000);
        s->pararFluxo();
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 10000); // the stream itself never ends
        QVERIFY(ok);
        QCOMPARE(erro, QString());

        // The slot is free again and a request goes through at once.
        std::unique_ptr<Envelope> e;
        s->executar(kRespostaOk.arg(1), &ctx, [&](Envelope r) { e = std::make_unique<Envelope>(r); });
        QTRY_VERIFY_WITH_TIMEOUT(e != nullptr, 30000);
        QVERIFY(e->ok);
    }

    void contextoDoFluxoSomeEOFluxoPara()
    {
        garantirConexao();
        auto ctx = std::make_unique<QObject>();
        int linhas = 0;
        bool terminou = false;
        s->executarEmFluxo(QStringLiteral("while :; do echo l; sleep 0.02; done"), ctx.get(),
                           [&](const QString&) { ++linhas; }, [&](bool, const QString&) { terminou = true; });
        QTRY_VERIFY_WITH_TIMEOUT(linhas >= 2, 5000);
        ctx.reset();
        // The next line finds no context and stops the stream; a new one can start.
        QObject outro;
        bool novoTerminou = false;
        bool recusado = true;
        QElapsedTimer relogio;
        relogio.start();
        while (recusado && relogio.elapsed() < 30000) {
            QTest::qWait(20);
            recusado = false;
            s->executarEmFluxo(QStringLiteral("echo novo"), &outro, {}, [&](bool ok, const QString& erro) {
                if (!ok && erro.startsWith(QStringLiteral("Já existe")))
                    recusado = true;
                else
                    novoTerminou = true;
            });
        }
        QVERIFY(!recusado);
        QTRY_VERIFY_WITH_TIMEOUT(novoTerminou, 20000);
        QVERIFY(!terminou);
    }

    void desconectarDuranteFluxo()
    {
        garantirConexao();
        QObject ctx;
        int fins = 0;
        bool ok = false;
        int linhas = 0;
        s->executarEmFluxo(QStringLiteral("while :; do echo l; sleep 0.02; done"), &ctx,
                           [&](const QString&) { ++linhas; }, [&](bool o, const QString&) {
                               ++fins;
                               ok = o;
                           });
        QTRY_VERIFY_WITH_TIMEOUT(linhas >= 2, 5000);
        QSignalSpy saiu(s, &Sessao::desconectou);
        s->desconectar();
        QCOMPARE(saiu.size(), 1); // at once
        QVERIFY(!s->conectado());
        QCOMPARE(s->usuario(), QString());
        QCOMPARE(s->equipamento(), QStringLiteral("127.0.0.1"));
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 30000);
        QVERIFY(ok);

        std::unique_ptr<Envelope> e;
        s->executar(kRespostaOk.arg(1), &ctx, [&](Envelope r) { e = std::make_unique<Envelope>(r); });
        QTRY_VERIFY_WITH_TIMEOUT(e != nullptr, 30000);
        QCOMPARE(e->erro, QStringLiteral("Sem conexão com o equipamento."));
    }

    void portaForaDaFaixaViraVinteEDois()
    {
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->conectar(QStringLiteral("nao-existe.invalid"), 0, QStringLiteral("a"), QStringLiteral("b"));
        QCOMPARE(s->porta(), 22);
        QVERIFY(concluida.wait(15000));
        QCOMPARE(concluida.at(0).at(1).toString(), QStringLiteral("Não encontrei o equipamento \"nao-existe.invalid\" na rede."));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_sessao_sshd, TesteSessaoSshd)
#include "tst_sessao_sshd.moc"
