// The filter tab's actions against the simulated appliance: apply with and
// without rules that cut the administrator's access, switching, moving
// (also two quick moves), removing, external rules, counters and zeroing, a
// read-only session, and dialogs that outlive a re-render of the table.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/TelaFirewall.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
namespace fil = zuna::dominio::filtros;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

Q_DECLARE_METATYPE(fil::Regra)

class TesteAcoesDosFiltros : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    AbaFiltros* aba() const { return tela->abaDeFiltros(); }
    QString endereco() const { return eq.endereco(); }
    int porta() const { return eq.porta(); }

    QStringList mudancas() const
    {
        QStringList s;
        for (const QString& l : eq.linhas())
            if (l.startsWith(kLinhaFiltros) && !l.startsWith(kLinhaFiltros + "'listar'")
                && !l.startsWith(kLinhaFiltros + "'contadores'") && !l.startsWith(kLinhaFiltros + "'preview'"))
                s << l;
        return s;
    }
    int leituras() const
    {
        return int(eq.linhas().count(kLinhaFiltros + "'listar'"));
    }

    void entrar(const QList<fil::Regra>& regras = {})
    {
        if (!regras.isEmpty())
            eq.definirEstado(kFiltros, estadoDeFiltros(regras));
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(leituras() >= 1 && idsNaTela() == idsNoEquipamento(), 10000);
        // A reload still on its way from an earlier change lands before the log is cleared.
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
    }

    QList<int> idsNaTela() const { return idsDe(aba()->quadro().regras); }

    QList<int> idsNoEquipamento() const { return teste::firewall::idsNoEquipamento(eq, kFiltros); }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kFiltros}, tela, QSize(1200, 700));
    }
    void cleanup() { tela.reset(); }

    // ---- apply ----

    void aplicarSemRegrasQueTrancam()
    {
        UsuarioDeDialogos usuario;
        entrar({regra(1, "a"), regra(2, "b", "deny", false)});
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Aplicar as regras no equipamento?"));
            QCOMPARE(d.textos(), QStringList{QStringLiteral("As regras ligadas passam a valer agora.")});
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->atencao());
            QVERIFY(d.confirmar());
        });
        aba()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000); // read right before the question, and after
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + "'aplicar'"});
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Configuração aplicada: 1 regra(s) em vigor."),
                                  10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Ok);
    }

    void aplicarComDuasRegrasQueTrancam()
    {
        UsuarioDeDialogos usuario;
        entrar({regraQueTranca(1, "um", endereco(), porta()), regraQueTranca(2, "dois", "any", porta()),
                regra(3, "livre")});
        const QString palavra = Sessao::instancia()->equipamento();
        usuario.responder([palavra](DialogoAberto& d) {
            QCOMPARE(d.textos().size(), 4);
            QVERIFY(d.textos().at(1).startsWith(QStringLiteral("2 regra(s) podem bloquear a sua própria conexão.")));
            QVERIFY(d.textos().at(2).startsWith(QStringLiteral("Antes de aplicar, confirme")));
            QCOMPARE(d.textos().at(3), QStringLiteral("Digite %1 para confirmar:").arg(palavra));
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->perigo());
            d.digitarConfirmacao(QStringLiteral("10.0.0.1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite %1 para confirmar.").arg(palavra));
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
        aba()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + "'aplicar'"});
    }

    void aplicarCanceladoNaoMandaNada()
    {
        UsuarioDeDialogos usuario;
        entrar();
        tela->mensagem()->mostrar(QStringLiteral("antes"), Rotulo::Ok);
        usuario.cancelar();
        aba()->aplicarNoEquipamento();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), QStringList{kLinhaFiltros + "'listar'"}); // only the reading before the question
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("antes"));
    }

    // ---- switching ----

    void alternar()
    {
        UsuarioDeDialogos usuario;
        fil::Regra tranca = regraQueTranca(1, "tranca", endereco(), porta());
        fil::Regra trancaDesligada = tranca;
        trancaDesligada.id = 2;
        trancaDesligada.enabled = false;
        fil::Regra comum = regra(3, "comum", "allow", false);
        entrar({tranca, trancaDesligada, comum});

        // Off: never asks.
        aba()->alternarRegra(aba()->quadro().regras.at(0));
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('alternar' '{"enabled":false,"id":1}')"});
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Regra desligada."));

        // On, locking: asks once; cancelling sends nothing.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Ligar a regra tranca?"));
            QCOMPARE(corDoBotao(d.dialogo(), "Ligar mesmo assim"), Tema::instancia()->perigo());
            d.cancelar();
        });
        aba()->alternarRegra(trancaDesligada);
        QCOMPARE(usuario.vistos().size(), 1);
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
        // Confirming sends it.
        usuario.confirmar();
        aba()->alternarRegra(trancaDesligada);
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('alternar' '{"enabled":true,"id":2}')"});

        // Any other rule goes at once.
        eq.limparComandos();
        aba()->alternarRegra(comum);
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('alternar' '{"enabled":true,"id":3}')"});
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // Two rules listed under one id: switching, editing or removing either
    // would act on whichever the appliance finds by that id, so their row
    // actions are refused with the reason, nothing is sent, and the table
    // says the repeated id; the other rules act as ever.
    void idRepetidoRecusado()
    {
        entrar({regra(3, "Libera_loopback"), regra(3, "Log_tentativas_telnet"), regra(5, "comum")});
        TabelaCyber* t = aba()->tabela();
        const int telnet = zuna::teste::linhaNaTabela(t, QStringLiteral("Log_tentativas_telnet"), 1);
        QVERIFY(telnet >= 0);
        const std::optional<AcaoDaLinha> parar = t->acao(telnet, QStringLiteral("parar"));
        QVERIFY(parar && !parar->habilitada);
        QVERIFY2(parar->dica.contains(QStringLiteral("mesmo id (3)")), qPrintable(parar->dica));
        QVERIFY(!t->acionar(telnet, QStringLiteral("parar")));
        QVERIFY(!zuna::teste::acionarPeloMenu(t, telnet, QStringLiteral("editar")));
        QVERIFY(!t->acionar(telnet, QStringLiteral("remover")));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(mudancas(), QStringList());
        QVERIFY(t->accessibleDescription().contains(QStringLiteral("Mais de uma linha com o mesmo id (3)")));

        const int comum = zuna::teste::linhaNaTabela(t, QStringLiteral("comum"), 1);
        QVERIFY(t->acionar(comum, QStringLiteral("parar")));
        QTRY_COMPARE_WITH_TIMEOUT(mudancas(), QStringList{kLinhaFiltros + R"('alternar' '{"enabled":false,"id":5}')"},
                                  10000);
    }

    // ---- moving ----

    void moverNasPontas()
    {
        entrar({regra(1, "a"), regra(2, "b"), regra(3, "c")});
        const auto& r = aba()->quadro().regras;
        aba()->moverRegra(r.at(0), -1);
        aba()->moverRegra(r.at(2), +1);
        fil::Regra fora = regra(99, "fora");
        aba()->moverRegra(fora, +1);
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
    }

    // The move buttons at the ends are disabled for a reason other than the
    // session: their tooltip keeps the action, never the read-only notice, and
    // every row button names its rule for assistive technology.
    void botoesDasPontasNomeadosPelaRegra()
    {
        entrar({regra(1, "Libera_loopback"), regra(2, "Bloqueia_telnet")});
        const auto subir = botao(aba()->tabela(), 0, "subir");
        const auto descer = botao(aba()->tabela(), 1, "descer");
        QVERIFY(subir && descer);
        QVERIFY(!subir->isEnabled() && !descer->isEnabled());
        QCOMPARE(subir->toolTip(), QStringLiteral("Subir esta regra na ordem"));
        QCOMPARE(descer->toolTip(), QStringLiteral("Descer esta regra na ordem"));
        // The row's menu names each action with its rule, the disabled ones too.
        QVERIFY(
            teste::entradasDoMenu(aba()->tabela(), 0).contains(QStringLiteral("Editar esta regra (Libera_loopback)")));
        QVERIFY(teste::entradasDoMenu(aba()->tabela(), 1)
                    .contains(QStringLiteral("Descer esta regra na ordem (Bloqueia_telnet)")));
    }

    void moverMandaAOrdemInteira()
    {
        entrar({regra(1, "a"), regra(2, "b"), regra(3, "c")});
        aba()->moverRegra(aba()->quadro().regras.at(1), -1);
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('reordenar' '{"ordem":[2,1,3]}')"});
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(),
                                  QStringLiteral("Nova ordem gravada. Clique em APLICAR para a nova ordem valer."), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(aba()->quadro().regras.first().id, 2, 10000);
        QVERIFY(!aba()->avisoPendente()->isHidden());
        QVERIFY(aba()->ordemPendente().isEmpty());
    }

    // Two quick moves of different rules, while reads are slow: both stay.
    void doisMovimentosRapidos()
    {
        entrar({regra(1, "a"), regra(2, "b"), regra(3, "c"), regra(4, "d")});
        eq.definirFalha(kFiltros, "listar", sim::Falha::atraso(400));
        const QList<fil::Regra> r = aba()->quadro().regras;
        aba()->moverRegra(r.at(0), +1);   // 2 1 3 4
        aba()->moverRegra(r.at(3), -1);   // 2 1 4 3
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 2, 10000);
        QCOMPARE(mudancas().at(1), kLinhaFiltros + R"('reordenar' '{"ordem":[2,1,4,3]}')");
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(aba()->ordemPendente().size(), 0, 10000);
        QCOMPARE(idsNoEquipamento(), (QList<int>{2, 1, 4, 3}));
        // A third move after everything settled builds on the appliance's order.
        eq.limparFalhas();
        aba()->moverRegra(aba()->quadro().regras.at(0), +1);
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 3, 10000);
        QCOMPARE(mudancas().at(2), kLinhaFiltros + R"('reordenar' '{"ordem":[1,2,4,3]}')");
    }

    void moverComFalha()
    {
        entrar({regra(1, "a"), regra(2, "b")});
        eq.definirFalha(kFiltros, "reordenar", sim::Falha::okFalso("ocupado", "Tabela em uso."));
        aba()->moverRegra(aba()->quadro().regras.at(0), +1);
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Tabela em uso."));
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Perigo);
        QTRY_VERIFY_WITH_TIMEOUT(aba()->ordemPendente().isEmpty(), 10000);
    }

    // ---- removing ----

    void avisoAoRemover_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<bool>("ligada");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("vazia") << "" << true << true;
        QTest::newRow("any") << "any" << true << true;
        QTest::newRow("22") << "22" << true << true;
        QTest::newRow("20-25") << "20-25" << true << true;
        QTest::newRow("22,80") << "22,80" << true << true;
        QTest::newRow("2222") << "2222" << true << false;
        QTest::newRow("22 desligada") << "22" << false << false;
    }
    void avisoAoRemover()
    {
        QFETCH(QString, porta);
        QFETCH(bool, ligada);
        QFETCH(bool, avisa);
        UsuarioDeDialogos usuario;
        fil::Regra r = regra(5, "libera ssh", "allow", ligada);
        r.dst_port = porta;
        usuario.cancelar();
        aba()->confirmarRemocao(r);
        QCOMPARE(usuario.vistos().size(), 1);
        const auto& v = usuario.vistos().first();
        QCOMPARE(v.titulo, QStringLiteral("Remover a regra libera ssh?"));
        QCOMPARE(v.textos.size(), avisa ? 2 : 1);
        if (avisa)
            QVERIFY(v.textos.at(1).startsWith(QStringLiteral("Esta regra libera a porta de administração")));
        QTest::qWait(50);
        QVERIFY(eq.linhas().isEmpty());
    }

    void remover()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.confirmar();
        aba()->confirmarRemocao(aba()->quadro().regras.at(2));
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('remover' '{"id":3}')"});
        QTRY_COMPARE_WITH_TIMEOUT(aba()->quadro().regras.size(), 7, 10000);
    }

    void removerExterna()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover regra externa"));
            QComboBox* s = d.seletor(QStringLiteral("Regra"));
            QVERIFY(s);
            QCOMPARE(s->count(), 2);
            QCOMPARE(s->itemText(0), QStringLiteral("#100  00100 allow ip from any to any via lo0"));
            QCOMPARE(s->currentData().toString(), QStringLiteral("100"));
            d.escolher(QStringLiteral("Regra"), QStringLiteral("65535"));
            QVERIFY(d.confirmar());
        });
        aba()->pedirRemocaoDeExterna();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('externa-remover' '{"num":65535}')"});
        QCOMPARE(tela->mensagem()->texto(),
                 QStringLiteral("A regra 65535 é do próprio sistema (conjunto 31) e não pode ser removida."));
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Perigo);

        eq.limparComandos();
        usuario.confirmar();   // the first one, preselected
        aba()->pedirRemocaoDeExterna();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaFiltros + R"('externa-remover' '{"num":100}')"});
        QTRY_COMPARE_WITH_TIMEOUT(aba()->quadro().externas.size(), 1, 10000);
    }

    // ---- counters ----

    void contadores()
    {
        UsuarioDeDialogos usuario;
        fil::Regra semNome = regra(2, "   ");
        entrar({regra(1, "<b>Web</b>"), semNome, regra(3, "desligada", "deny", false)});
        // The tool counts what it holds; a counter of a rule the screen does not know comes too.
        QJsonObject estado = eq.estado(kFiltros);
        QJsonArray regras = estado.value("regras").toArray();
        QJsonObject r1 = regras.at(0).toObject();
        r1.insert("_peso", 10);
        regras[0] = r1;
        QJsonObject extra = objetoArmazenado(regra(9, "não está na tela"));
        regras.append(extra);
        estado.insert("regras", regras);
        eq.definirEstado(kFiltros, estado);

        usuario.confirmar();
        aba()->mostrarContadores();
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Lendo os contadores…"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        const QString relatorio = usuario.vistos().first().textoDaAjuda;
        QCOMPARE(usuario.vistos().first().titulo, QStringLiteral("Contadores das regras"));
        QVERIFY2(relatorio.contains(QStringLiteral("<b>Web</b>")), qPrintable(relatorio));
        QVERIFY(relatorio.contains(QStringLiteral("#2")));
        QVERIFY(relatorio.contains(QStringLiteral("#9")));
        // Rule 2 (on, 0 packets) and rule 9 (not in the table) count; rule 3 is off.
        QVERIFY(relatorio.contains(QStringLiteral("2 regra(s) ligadas não pegaram nenhum pacote.")));
        QVERIFY(tela->mensagem()->isHidden());
        QVERIFY(!aba()->tabela()->isColumnHidden(7));
        QCOMPARE(aba()->tabela()->texto(0, 7), QStringLiteral("7.2 K"));
        QVERIFY(aba()->tabela()->larguraDoKit(4)); // the kit plans it beside the traffic column

        // Zeroing that fails keeps the column; no reload either way.
        eq.limparComandos();
        eq.definirFalha(kFiltros, "zerar-contadores", sim::Falha::okFalso("x", "Não deu para zerar."));
        usuario.confirmar();
        aba()->zerarOsContadores();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Não deu para zerar."), 10000);
        QVERIFY(!aba()->tabela()->isColumnHidden(7));
        eq.limparFalhas();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Zerar a contagem de pacotes?"));
            QVERIFY(d.confirmar());
        });
        aba()->zerarOsContadores();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Contadores zerados."), 10000);
        QVERIFY(aba()->tabela()->isColumnHidden(7));
        QTest::qWait(100);
        QCOMPARE(leituras(), 0);
        QCOMPARE(mudancas(), (QStringList{kLinhaFiltros + "'zerar-contadores'", kLinhaFiltros + "'zerar-contadores'"}));
    }

    void contadoresSemTabela()
    {
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        aba()->guardarContadores({{4, 0, 0}, {5, 0, 0}, {6, 3, 10}});
        const QString relatorio = usuario.vistos().first().textoDaAjuda;
        QVERIFY(relatorio.contains(QStringLiteral("#4")));
        QVERIFY(relatorio.contains(QStringLiteral("2 regra(s) ligadas não pegaram nenhum pacote.")));
    }

    // Two rules alike for thousands of letters read apart in the counters
    // window: each name is cut where it differs.
    void contadoresComNomesParecidos()
    {
        const QString comum = QStringLiteral("regra-").repeated(500);
        entrar({regra(1, comum + QStringLiteral("fimA")), regra(2, comum + QStringLiteral("fimB"))});
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        aba()->guardarContadores({{1, 5, 10}, {2, 0, 0}});
        QCOMPARE(usuario.vistos().size(), 1);
        const QString relatorio = usuario.vistos().first().textoDaAjuda;
        QVERIFY2(relatorio.contains(QStringLiteral("fimA")) && relatorio.contains(QStringLiteral("fimB")),
                 qPrintable(relatorio.left(300)));
        QVERIFY(relatorio.size() < 2 * comum.size());
    }

    void contadoresQueFalham()
    {
        entrar();
        eq.definirFalha(kFiltros, "contadores", sim::Falha::okFalso("x", "Sem contadores agora."));
        aba()->mostrarContadores();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Sem contadores agora."), 10000);
        QVERIFY(aba()->tabela()->isColumnHidden(7));
    }

    // ---- read-only ----

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        entrar();
        aba()->zerarOsContadores();
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        tela->mensagem()->limpar();
        aba()->pedirRemocaoDeExterna();
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(usuario.vistos().size(), 0);
        usuario.confirmar();
        aba()->mostrarContadores();
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QCOMPARE(usuario.vistos().first().titulo, QStringLiteral("Contadores das regras"));
        QVERIFY(mudancas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // ---- a dialog that outlives the rows ----

    void dialogoSobreviveAoRedesenho()
    {
        UsuarioDeDialogos usuario;
        entrar({regra(1, "a"), regra(2, "b"), regraQueTranca(3, "c", endereco(), porta())});
        // Remove from the row's own button; the table is redrawn (the button goes) while the dialog is open.
        usuario.responder([this](DialogoAberto& d) {
            aba()->preencherFiltros(fil::Quadro{true, 1, {regra(7, "x"), regra(8, "y")}, {}});
            QCoreApplication::processEvents();
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(aba()->tabela(), 1, "remover").click());
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 1, 10000);
        QCOMPARE(mudancas().first(), kLinhaFiltros + R"('remover' '{"id":2}')");

        // Switch on a locking rule while a reload redraws the table underneath.
        fil::Regra desligada = regraQueTranca(5, "d", endereco(), porta());
        desligada.enabled = false;
        entrar({regra(1, "a"), desligada});
        usuario.responder([this](DialogoAberto& d) {
            tela->recarregar();
            QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
            QVERIFY(zuna::teste::esperarSemPedidos()); // the reload has redrawn the table
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(aba()->tabela(), 1, "ligar").click());
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 1, 10000);
        QCOMPARE(mudancas().first(), kLinhaFiltros + R"('alternar' '{"enabled":true,"id":5}')");
    }

    // Pictures of the apply dialog with the typed confirmation and of the counters report.
    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        entrar({regraQueTranca(1, "um", endereco(), porta()), regraQueTranca(2, "dois", "any", porta()),
                regra(3, "<i>livre</i>")});
        usuario.responder([&captura](DialogoAberto& d) {
            d.digitarConfirmacao(QStringLiteral("errado"));
            d.confirmar();
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-aplicar"))));
            d.cancelar();
        });
        aba()->aplicarNoEquipamento();
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([&captura](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-contadores"))));
            d.confirmar();
        });
        aba()->guardarContadores({{1, 1500, 1200000}, {2, 0, 0}, {3, 12, 4096}, {44, 0, 0}});
    }
};

ZUNA_TESTE_MAIN(tst_acoes_filtros, TesteAcoesDosFiltros)
#include "tst_acoes_filtros.moc"
