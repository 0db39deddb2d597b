// APLICAR on the filter, NAT and mangle tabs counts the rules that reach the
// administrator's own connection: it waits for a good reading of the table
// (button off and the handler refusing, before the first one and after one
// that failed), reads the table again right before its question, and sends
// one application at a time.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

class TesteAplicarDepoisDeLer : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    static QString ferramentaDe(const QString& aba)
    {
        return aba == QLatin1String("filtros") ? kFiltros : aba == QLatin1String("nat") ? kNat : kMangle;
    }
    static QString linhaDe(const QString& aba)
    {
        return aba == QLatin1String("filtros") ? kLinhaFiltros : aba == QLatin1String("nat") ? kLinhaNat : kLinhaMangle;
    }
    AbaDeRegras* abaDeRegras(const QString& aba) const
    {
        if (aba == QLatin1String("filtros"))
            return tela->abaDeFiltros();
        if (aba == QLatin1String("nat"))
            return tela->abaDeNat();
        return tela->abaDeMangle();
    }
    void aplicarNa(const QString& aba)
    {
        if (aba == QLatin1String("filtros"))
            tela->abaDeFiltros()->aplicarNoEquipamento();
        else if (aba == QLatin1String("nat"))
            tela->abaDeNat()->aplicarNoEquipamento();
        else
            tela->abaDeMangle()->aplicarNoEquipamento();
    }
    // The tool's state with one rule that reaches the session's address and
    // port (`comTranca`), or one that does not.
    QJsonObject estadoCom(const QString& aba, bool comTranca) const
    {
        const QString endereco = eq.endereco();
        const int porta = eq.porta();
        if (aba == QLatin1String("filtros")) {
            dominio::filtros::Regra r =
                comTranca ? regraQueTranca(1, "tranca", endereco, porta) : regra(1, "libera", "allow");
            return estadoDeFiltros({r});
        }
        if (aba == QLatin1String("nat")) {
            dominio::nat::Regra r = regraNat(1, comTranca ? "desvia" : "mascara", comTranca ? "dstnat" : "srcnat",
                                             comTranca ? "redirect" : "masquerade");
            if (comTranca) {
                r.dst_address = endereco;
                r.dst_port = QString::number(porta);
            }
            return estadoDeNat({r});
        }
        dominio::mangle::Regra r =
            regraMangle(1, comTranca ? "rota" : "marca", comTranca ? "mark-routing" : "mark-packet");
        r.src_address = comTranca ? QStringLiteral("127.0.0.0/8") : QStringLiteral("any");
        r.dst_address = QStringLiteral("any");
        if (comTranca)
            r.routing_table = QStringLiteral("2");
        else
            r.mark_value = QStringLiteral("10");
        return estadoDeMangle({r});
    }
    QStringList verbosEnviados(const QString& aba) const
    {
        QStringList s;
        const QString inicio = linhaDe(aba);
        for (const QString& l : eq.linhas())
            if (l.startsWith(inicio))
                s << l.mid(inicio.size());
        return s;
    }
    // The question APLICAR asks over a rule that reaches the session, answered with the address.
    static void responderComTranca(UsuarioDeDialogos& usuario, QStringList* textos)
    {
        const QString palavra = Sessao::instancia()->equipamento();
        usuario.responder([palavra, textos](DialogoAberto& d) {
            *textos = d.textos();
            QVERIFY(!d.confirmar()); // the address must be typed
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init() { recomecar(eq, {kFiltros, kNat, kMangle}, tela, QSize(1280, 720)); }
    void cleanup() { tela.reset(); }

    void recusadoSemUmaBoaLeitura_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<bool>("boaAntes"); // a good reading came before the failed one
        for (const char* aba : {"filtros", "nat", "mangle"}) {
            QTest::addRow("%s: a primeira leitura falha", aba) << aba << false;
            QTest::addRow("%s: a leitura falha depois de uma boa", aba) << aba << true;
        }
    }
    void recusadoSemUmaBoaLeitura()
    {
        QFETCH(QString, aba);
        QFETCH(bool, boaAntes);
        eq.definirEstado(ferramentaDe(aba), estadoCom(aba, true));
        AbaDeRegras* pagina = abaDeRegras(aba);
        QVERIFY(!pagina->botaoAplicar()->isEnabled()); // nothing read yet
        if (boaAntes) {
            mostrarOuRecarregar(*tela, aba);
            QVERIFY(teste::esperarSemPedidos());
            QVERIFY(pagina->botaoAplicar()->isEnabled());
        }
        eq.definirFalha(ferramentaDe(aba), "listar", sim::Falha::okFalso("ocupado", "Tabela ocupada."));
        mostrarOuRecarregar(*tela, aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!pagina->botaoAplicar()->isEnabled());
        QCOMPARE(pagina->botaoAplicar()->toolTip(), AbaDeRegras::kRegrasNaoLidas);

        eq.limparComandos();
        UsuarioDeDialogos usuario; // no answer queued: a dialog would be cancelled and recorded
        aplicarNa(aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->mensagem()->texto(), AbaDeRegras::kRegrasNaoLidas);
        QVERIFY(verbosEnviados(aba).isEmpty());

        // A good reading lets it through, with the lock-out question.
        eq.limparFalhas();
        mostrarOuRecarregar(*tela, aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(pagina->botaoAplicar()->isEnabled());
        eq.limparComandos();
        QStringList textos;
        responderComTranca(usuario, &textos);
        aplicarNa(aba);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(textos.size(), aba == QLatin1String("filtros") ? 4 : 3); // text, danger[, attention], the address
        QCOMPARE(verbosEnviados(aba), (QStringList{"'listar'", "'aplicar'", "'listar'"}));
    }

    // A rule that reaches the session, stored after the tab was read, is in
    // the question: the table is read again right before it.
    void leituraFrescaAntesDaPergunta_data()
    {
        QTest::addColumn<QString>("aba");
        for (const char* aba : {"filtros", "nat", "mangle"})
            QTest::newRow(aba) << QString::fromLatin1(aba);
    }
    void leituraFrescaAntesDaPergunta()
    {
        QFETCH(QString, aba);
        eq.definirEstado(ferramentaDe(aba), estadoCom(aba, false));
        mostrarOuRecarregar(*tela, aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(abaDeRegras(aba)->avisoDeAcesso()->isHidden());

        eq.definirEstado(ferramentaDe(aba), estadoCom(aba, true));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        QStringList textos;
        responderComTranca(usuario, &textos);
        aplicarNa(aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(textos.size() >= 3);
        QVERIFY(textos.at(1).startsWith(QStringLiteral("1 regra(s)")));
        QCOMPARE(verbosEnviados(aba), (QStringList{"'listar'", "'aplicar'", "'listar'"}));
        QVERIFY(!abaDeRegras(aba)->avisoDeAcesso()->isHidden());
    }

    // While an application is on its way the button is off and a second click sends nothing.
    void umaAplicacaoPorVez()
    {
        eq.definirEstado(kFiltros, estadoCom("filtros", false));
        mostrarOuRecarregar(*tela, "filtros");
        QVERIFY(teste::esperarSemPedidos());
        eq.definirFalha(kFiltros, "aplicar", sim::Falha::retida());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->abaDeFiltros()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        QVERIFY(verbosEnviados("filtros").contains("'aplicar'"));
        QVERIFY(!tela->abaDeFiltros()->botaoAplicar()->isEnabled());
        tela->abaDeFiltros()->aplicarNoEquipamento();
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(verbosEnviados("filtros").count("'aplicar'"), 1);
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(tela->abaDeFiltros()->botaoAplicar()->isEnabled());
    }

    // The order starts at the click: a second click while the table is read
    // again (before the question) reads nothing and sends nothing, and the
    // order ends whichever way the first one ends.
    void segundoCliqueDuranteALeitura_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<int>("aplicacoes");
        QTest::newRow("pergunta respondida") << "respondida" << 1 << 1;
        QTest::newRow("pergunta recusada") << "recusada" << 1 << 0;
        QTest::newRow("leitura falha") << "falha" << 0 << 0;
    }
    void segundoCliqueDuranteALeitura()
    {
        QFETCH(QString, fim);
        QFETCH(int, perguntas);
        QFETCH(int, aplicacoes);
        AbaFiltros* aba = tela->abaDeFiltros();
        eq.definirEstado(kFiltros, estadoCom("filtros", false));
        mostrarOuRecarregar(*tela, "filtros");
        QVERIFY(teste::esperarSemPedidos());
        if (fim == QLatin1String("falha"))
            eq.definirFalha(kFiltros, "listar", sim::Falha::okFalso("ocupado", "Tabela ocupada."));
        else
            eq.definirFalha(kFiltros, "listar", sim::Falha::atraso(400));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        if (fim == QLatin1String("respondida"))
            usuario.confirmar();
        else
            usuario.cancelar();

        aba->aplicarNoEquipamento();
        QVERIFY(!aba->botaoAplicar()->isEnabled());
        aba->aplicarNoEquipamento(); // the read is on its way
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(verbosEnviados("filtros").count("'listar'"), 1 + aplicacoes); // a change reads the table again
        QCOMPARE(verbosEnviados("filtros").count("'aplicar'"), aplicacoes);
        QCOMPARE(usuario.vistos().size(), perguntas);

        // The order ended: with a good table the button is back and a new click asks again.
        eq.limparFalhas();
        mostrarOuRecarregar(*tela, "filtros");
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(aba->botaoAplicar()->isEnabled());
        usuario.cancelar();
        aba->aplicarNoEquipamento();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), perguntas + 1);
    }
};

ZUNA_TESTE_MAIN(tst_aplicar_depois_de_ler, TesteAplicarDepoisDeLer)
#include "tst_aplicar_depois_de_ler.moc"
