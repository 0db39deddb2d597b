// The mangle requests and the mangle tab against the simulated appliance:
// key sets as the tool received them, VALOR and CASA MARCA, the routing badge
// and warning, apply, removal with the bandwidth-mark warning, counters,
// zeroing, moves, the switch, a read-only session, and pictures.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaMangle.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include <QDialog>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using namespace zuna::teste::firewall;
namespace mangle = zuna::dominio::mangle;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

class TesteAbaMangle : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    AbaMangle* aba() const { return tela->abaDeMangle(); }
    TabelaCyber* tabela() const { return aba()->tabela(); }
    QStringList mudancas() const { return mudancasEm(eq.linhas(), kLinhaMangle); }
    int leituras() const { return int(eq.linhas().count(kLinhaMangle + "'listar'")); }
    QList<int> idsNaTela() const { return idsDe(aba()->quadro().regras); }
    QList<int> idsNoEquipamento() const { return teste::firewall::idsNoEquipamento(eq, kMangle); }
    mangle::Regra roteia(int id, const QString& nome) const
    {
        mangle::Regra r = regraMangle(id, nome, "mark-routing");
        r.src_address = "127.0.0.0/8";
        r.routing_table = "2";
        return r;
    }
    void entrar(const QList<mangle::Regra>& regras = {})
    {
        if (!regras.isEmpty())
            eq.definirEstado(kMangle, estadoDeMangle(regras));
        eq.limparComandos();
        mostrarOuRecarregar(*tela, QStringLiteral("mangle"));
        QTRY_VERIFY_WITH_TIMEOUT(leituras() >= 1 && idsNaTela() == idsNoEquipamento(), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // every read answered before the log is cleared
        eq.limparComandos();
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kMangle}, tela, QSize(1200, 700));
    }
    void cleanup() { tela.reset(); }

    void chavesRecebidas()
    {
        QObject ctx;
        int n = 0;
        mangle::Regra r = regraMangle(0, "ttl", "change-ttl");
        r.mark_value = "5";
        mangle::definirValorDaAcao(r, "change-ttl", "64");
        mangle::salvar(&ctx, r, [&](bool ok, const QString&, const QString&) { n += ok; });
        mangle::prever(&ctx, r, [&](bool ok, const mangle::Previsao&, const QString&) { n += ok; });
        QTRY_COMPARE_WITH_TIMEOUT(n, 2, 10000);
        const QJsonObject recebidos = eq.estado(kMangle).value("recebidos").toObject();
        const QJsonObject salvo = recebidos.value("salvar").toObject();
        QCOMPARE(salvo.size(), 26);
        QCOMPARE(salvo.value("ttl_value").toString(), QStringLiteral("64"));
        QCOMPARE(salvo.value("mark_value").toString(), QStringLiteral("5"));
        QVERIFY(salvo.value("days_mask").isDouble());
        const QJsonObject previa = recebidos.value("preview").toObject();
        QCOMPARE(previa.size(), 11);
        QVERIFY(!previa.contains("ttl_value"));
        QCOMPARE(eq.linhas().size(), 2);
    }

    void renderizacao()
    {
        mangle::Regra ttl = regraMangle(1, "TTL", "change-ttl");
        ttl.ttl_value = "64";
        ttl.packet_mark = "10";
        ttl.connection_mark = "46";
        mangle::Regra passa = regraMangle(2, "Passa", "passthrough");
        passa.connection_mark = "46";
        passa.chain = "forward";
        mangle::Regra marca = regraMangle(3, "Marca", "mark-packet", false);
        marca.packet_mark = "10";
        marca.mark_value = "100";
        marca.src_address = "10.0.0.0/8";
        mangle::Quadro q{true, 0, {ttl, passa, marca, roteia(4, "Rota")}};
        aba()->aplicarMangle(q);
        QCOMPARE(coluna(tabela(), 5), (QStringList{"64", "—", "100", "2"}));
        QCOMPARE(coluna(tabela(), 6), (QStringList{"10 / dscp 46", "dscp 46", "10", "—"}));
        QCOMPARE(coluna(tabela(), 4), (QStringList{"qualquer", "qualquer", "10.0.0.0/8", "127.0.0.0/8"}));
        QCOMPARE(tabela()->texto(1, 2), QStringLiteral("forward"));
        QCOMPARE(dica(tabela(), 0, 3), mangle::textoDaAcao("change-ttl"));
        QCOMPARE(tabela()->corDaCelula(2, 5), Tema::instancia()->textoFraco());
        QVERIFY(!aba()->avisoPendente()->isHidden());
        QCOMPARE(aba()->avisoDeAcesso()->texto(),
                 QStringLiteral("1 regra(s) mandam a sua conexão para outra tabela de rotas. Isso tira o caminho de "
                                "volta tão bem quanto um bloqueio, e nada aqui diz \"bloquear\"."));
        QCOMPARE(selos(tabela(), 3, 1).value(0), QStringLiteral("ACESSO"));
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("4 regra(s), 3 ligada(s)."));
        QVERIFY(aba()->botaoNovaRegra()->toolTip().isEmpty());
        aba()->aplicarMangle(mangle::Quadro{true, 1, {}});
        QVERIFY(aba()->avisoDeAcesso()->isHidden());
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("0 regra(s), 0 ligada(s)."));
    }

    void aplicar()
    {
        UsuarioDeDialogos usuario;
        entrar({regraMangle(1, "a"), roteia(2, "rota")});
        const QString palavra = Sessao::instancia()->equipamento();
        usuario.responder([palavra](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Aplicar as regras de mangle?"));
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->perigo());
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
        aba()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000); // read right before the question, and after
        QCOMPARE(mudancas(), QStringList{kLinhaMangle + "'aplicar'"});
        mangle::Regra desligada = roteia(2, "rota");
        desligada.enabled = false;
        entrar({regraMangle(1, "a"), desligada});
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().size(), 1);
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->atencao());
            d.cancelar();
        });
        aba()->aplicarNoEquipamento();
        // Switching the flagged rule on asks nothing.
        aba()->alternarRegraMangle(desligada);
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 1, 10000);
        QCOMPARE(mudancas().first(), kLinhaMangle + R"('alternar' '{"enabled":true,"id":2}')");
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!aba()->avisoDeAcesso()->isHidden(), 10000);
    }

    void remocao_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("mark-packet") << "mark-packet" << true;
        QTest::newRow("mark-routing") << "mark-routing" << true;
        QTest::newRow("change-dscp") << "change-dscp" << false;
        QTest::newRow("Mark-packet") << "Mark-packet" << false;
    }
    void remocao()
    {
        QFETCH(QString, acao);
        QFETCH(bool, avisa);
        UsuarioDeDialogos usuario;
        mangle::Regra r = regraMangle(1, "<i>nome</i>", acao);
        r.mark_value = "<100>";
        usuario.cancelar();
        aba()->confirmarRemocaoMangle(r);
        const auto& v = usuario.vistos().first();
        QCOMPARE(v.titulo, QStringLiteral("Remover a regra <i>nome</i>?"));
        QCOMPARE(v.textos.size(), avisa ? 2 : 1);
        if (avisa)
            QVERIFY2(v.textos.at(1).contains(QStringLiteral("usa a marca <100>,")), qPrintable(v.textos.at(1)));
        QTest::qWait(50);
        QVERIFY(mudancas().isEmpty());
    }

    void removerMoverContadores()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.confirmar();
        aba()->confirmarRemocaoMangle(aba()->quadro().regras.at(2));
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaMangle + R"('remover' '{"id":3}')"});
        entrar();
        eq.definirFalha(kMangle, "listar", sim::Falha::atraso(300));
        aba()->moverRegraMangle(aba()->quadro().regras.at(0), +1);
        aba()->moverRegraMangle(aba()->quadro().regras.at(3), -1);
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 2, 10000);
        QCOMPARE(mudancas().at(1), kLinhaMangle + R"('reordenar' '{"ordem":[2,1,5,4]}')");
        QTRY_COMPARE_WITH_TIMEOUT(idsNaTela(), (QList<int>{2, 1, 5, 4}), 10000);
        eq.limparFalhas();
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        QVERIFY(tabela()->larguraDoKit(4)); // the kit plans it beside the traffic column
        QCOMPARE(usuario.vistos().size(), 1);   // no report
        aba()->guardarContadoresMangle({});
        QVERIFY(tabela()->isColumnHidden(7));
        QVERIFY(!aba()->mapaDeContadores().has_value());
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        eq.limparComandos();
        usuario.confirmar();
        aba()->zerarOsContadores();
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->isColumnHidden(7), 10000);
        QCOMPARE(leituras(), 0);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        entrar();
        QVERIFY(!aba()->botaoNovaRegra()->isEnabled());
        QVERIFY(!aba()->botaoAplicar()->isEnabled());
        QVERIFY(!aba()->botaoZerar()->isEnabled());
        QCOMPARE(aba()->botaoZerar()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(aba()->botaoAplicar()->toolTip().isEmpty());
        for (int l = 0; l < tabela()->rowCount(); ++l)
            for (const auto& b : botoesDaLinha(tabela(), l))
                QVERIFY(!b.isEnabled());
        aba()->alternarRegraMangle(aba()->quadro().regras.at(0));
        aba()->moverRegraMangle(aba()->quadro().regras.at(0), 1);
        aba()->aplicarNoEquipamento();
        aba()->confirmarRemocaoMangle(aba()->quadro().regras.at(0));
        aba()->zerarOsContadores();
        aba()->abrirRegraMangle(aba()->quadro().regras.at(0), false);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        QVERIFY(mudancas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        tela->show();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-mangle"))));
    }
};

ZUNA_TESTE_MAIN(tst_aba_mangle, TesteAbaMangle)
#include "tst_aba_mangle.moc"
