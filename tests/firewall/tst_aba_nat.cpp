// The NAT module's requests and the NAT tab against the simulated appliance:
// exact lines, rendering (blocks, "!", PARA QUEM, TRADUZ PARA, muted rules,
// the ACESSO badge and banner), apply, removal, counters, moves, the switch,
// a read-only session, and pictures.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Comando.h"
#include "core/Sessao.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QJsonDocument>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
namespace nat = zuna::dominio::nat;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

class TesteAbaNat : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    AbaNat* aba() const { return tela->abaDeNat(); }
    TabelaCyber* tabela() const { return aba()->tabela(); }
    QStringList mudancas() const { return mudancasEm(eq.linhas(), kLinhaNat); }
    int leituras() const { return int(eq.linhas().count(kLinhaNat + "'listar'")); }
    QList<int> idsNaTela() const { return idsDe(aba()->quadro().regras); }
    QList<int> idsNoEquipamento() const { return teste::firewall::idsNoEquipamento(eq, kNat); }
    // A locking NAT rule for this session.
    nat::Regra desvia(int id, const QString& nome) const
    {
        nat::Regra r = regraNat(id, nome, "dstnat", "redirect");
        r.dst_address = eq.endereco();
        r.dst_port = QString::number(eq.porta());
        return r;
    }

    void entrar(const QList<nat::Regra>& regras = {})
    {
        if (!regras.isEmpty())
            eq.definirEstado(kNat, estadoDeNat(regras));
        eq.limparComandos();
        mostrarOuRecarregar(*tela, QStringLiteral("nat"));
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
    void init() { recomecar(eq, {kNat}, tela, QSize(1200, 700)); }
    void cleanup() { tela.reset(); }

    // ---- requests ----

    void linhasExatas()
    {
        QObject ctx;
        int respostas = 0;
        const auto cb = [&](bool, const QString&, const QString&) { ++respostas; };
        nat::Regra r = regraNat(0, "nova 'x'");
        nat::salvar(&ctx, r, cb);
        nat::zerarContadores(&ctx, cb);
        nat::alternar(&ctx, 2, false, cb);
        nat::aplicar(&ctx, cb);
        bool previsto = false;
        nat::prever(&ctx, r, [&](bool ok, const nat::Previsao& p, const QString&) {
            QVERIFY(ok);
            QVERIFY(p.gera_regra);
            previsto = true;
        });
        QTRY_COMPARE_WITH_TIMEOUT(respostas, 4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(previsto, 10000);
        const QString json = QString::fromUtf8(QJsonDocument(nat::objetoDaRegra(r)).toJson(QJsonDocument::Compact));
        QCOMPARE(eq.linhas(),
                 (QStringList{kLinhaNat + "'salvar' " + comando::citarArgumento(json), kLinhaNat + "'zerar-contadores'",
                              kLinhaNat + R"('alternar' '{"enabled":false,"id":2}')", kLinhaNat + "'aplicar'",
                              kLinhaNat + "'preview' " + comando::citarArgumento(json)}));
        for (const char* verbo : {"salvar", "preview"}) {
            const QJsonObject recebido = eq.estado(kNat).value("recebidos").toObject().value(verbo).toObject();
            QCOMPARE(recebido.size(), 20);
            QCOMPARE(recebido.value("name").toString(), QStringLiteral("nova 'x'"));
        }
    }

    void mensagensDeSucesso()
    {
        QObject ctx;
        QStringList mensagens;
        const auto cb = [&](bool ok, const QString& m, const QString& e) { mensagens << (ok ? m : e); };
        nat::salvar(&ctx, nat::lerRegra(eq.estado(kNat).value("regras").toArray().at(1).toObject()), cb);
        nat::alternar(&ctx, 1, true, cb);
        nat::zerarContadores(&ctx, cb);
        QTRY_COMPARE_WITH_TIMEOUT(mensagens.size(), 3, 10000);
        QCOMPARE(mensagens, (QStringList{"Regra de NAT salva.", "Regra ligada.", "Contadores zerados."}));
    }

    // ---- rendering ----

    void renderizacao()
    {
        nat::Regra bloco = regraNat(1, "Bloco");
        bloco.order = 2;
        bloco.rule_id = 30100;
        bloco.rule_id_fim = 30102;
        bloco.no_kernel = true;
        bloco.dst_port = "any";
        bloco.dst_address = "200.1.1.1";
        nat::Regra traduz = regraNat(2, "Só porta", "srcnat", "src-nat");
        traduz.to_port = "8080";
        traduz.dst_port = "443";
        nat::Regra desligada = regraNat(3, "Desligada", "srcnat", "masquerade", false);
        desligada.to_address = "10.0.0.1";
        nat::Quadro q{true, 0, {bloco, traduz, desligada, desvia(4, "Desvia")}};
        aba()->aplicarNat(q);
        QCOMPARE(tabela()->texto(0, 0), QStringLiteral("2  30100/30102!"));
        // The mark explains itself: in the cell's tooltip, which is also what
        // assistive technology reads as the cell's description.
        const QModelIndex posicao = tabela()->model()->index(0, 0);
        QVERIFY(posicao.data(Qt::ToolTipRole).toString().contains(QStringLiteral("ainda não está valendo")));
        // It says what the appliance says, the rule out of the kernel, and
        // promises nothing of APLICAR: the appliance may keep a rule out.
        QVERIFY(posicao.data(Qt::ToolTipRole).toString().contains(QStringLiteral("fora do kernel")));
        QVERIFY(!posicao.data(Qt::ToolTipRole).toString().contains(QStringLiteral("APLICAR")));
        QVERIFY(posicao.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("“!”")));
        QVERIFY(!tabela()->model()->index(1, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("“!”")));
        QCOMPARE(tabela()->texto(0, 2), QStringLiteral("entrada"));
        QCOMPARE(tabela()->texto(1, 2), QStringLiteral("saída"));
        QCOMPARE(tabela()->texto(0, 5), QStringLiteral("200.1.1.1"));
        QCOMPARE(tabela()->texto(0, 6), QStringLiteral("—"));
        QCOMPARE(tabela()->texto(1, 5), QStringLiteral("qualquer:443"));
        QCOMPARE(tabela()->texto(1, 6), QStringLiteral("—:8080"));
        QCOMPARE(tabela()->texto(2, 6), QStringLiteral("10.0.0.1"));
        QCOMPARE(tabela()->texto(0, 4), QStringLiteral("qualquer"));
        QCOMPARE(dica(tabela(), 1, 3), nat::textoDaAcao("src-nat"));
        QCOMPARE(tabela()->corDaCelula(2, 0), Tema::instancia()->textoFraco());
        QCOMPARE(tabela()->corDaCelula(2, 7), Tema::instancia()->textoFraco());
        QVERIFY(!aba()->avisoPendente()->isHidden());
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("4 regra(s), 3 ligada(s)."));
        QCOMPARE(aba()->avisoDeAcesso()->texto(),
                 QStringLiteral("1 regra(s) DESVIAM a porta pela qual você administra este equipamento. Ao aplicar, a "
                                "sua conexão pode ir parar em outra máquina."));
        QCOMPARE(tabela()->texto(3, 1), aba()->quadro().regras.at(3).name); // the name, then the badge
        QCOMPARE(selos(tabela(), 3, 1), QStringList{QStringLiteral("ACESSO")});
        QVERIFY(selos(tabela(), 0, 1).isEmpty());
        QCOMPARE(botoesDaLinha(tabela(), 0).size(), 5);
        QVERIFY(!botao(tabela(), 0, "subir")->isEnabled());
        QVERIFY(!botao(tabela(), 3, "descer")->isEnabled());
        QVERIFY(botao(tabela(), 2, "ligar"));

        // The same rule off: no access badge, not counted, and its row says it is off; an empty table.
        nat::Regra fora = desvia(4, "Desvia");
        fora.enabled = false;
        aba()->aplicarNat(nat::Quadro{true, 1, {fora}});
        QVERIFY(aba()->avisoDeAcesso()->isHidden());
        QCOMPARE(selos(tabela(), 0, 1), QStringList{QStringLiteral("DESLIGADA")});
        QVERIFY(aba()->avisoPendente()->isHidden());
        aba()->aplicarNat(nat::Quadro{true, -1, {}});
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("0 regra(s), 0 ligada(s)."));
        QCOMPARE(tabela()->rowCount(), 0);
    }

    // ---- actions ----

    void aplicar()
    {
        UsuarioDeDialogos usuario;
        entrar({regraNat(1, "a", "srcnat", "masquerade"), desvia(2, "b")});
        const QString palavra = Sessao::instancia()->equipamento();
        usuario.responder([palavra](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Aplicar as regras de NAT?"));
            QVERIFY(d.textos().at(1).startsWith(QStringLiteral("1 regra(s) desviam a porta da sua administração.")));
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->perigo());
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
        aba()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000); // read right before the question, and after
        QCOMPARE(mudancas(), QStringList{kLinhaNat + "'aplicar'"});

        entrar({regraNat(1, "a", "srcnat", "masquerade")});
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().size(), 1);
            QCOMPARE(corDoBotao(d.dialogo(), "Aplicar"), Tema::instancia()->atencao());
            QVERIFY(d.confirmar());
        });
        aba()->aplicarNoEquipamento();
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(tela->mensagem()->texto().startsWith(QStringLiteral("Configuração aplicada")), 10000);
    }

    void remocaoEMascaramento_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("masquerade") << "masquerade" << true;
        QTest::newRow("Masquerade") << "Masquerade" << false;
        QTest::newRow("src-nat") << "src-nat" << false;
    }
    void remocaoEMascaramento()
    {
        QFETCH(QString, acao);
        QFETCH(bool, avisa);
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        aba()->confirmarRemocaoNat(regraNat(1, "Internet", "srcnat", acao));
        QCOMPARE(usuario.vistos().first().titulo, QStringLiteral("Remover a regra Internet?"));
        QCOMPARE(usuario.vistos().first().textos.size(), avisa ? 2 : 1);
        QTest::qWait(50);
        QVERIFY(mudancas().isEmpty());
    }

    void remover()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.confirmar();
        aba()->confirmarRemocaoNat(aba()->quadro().regras.at(1));
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 1, 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaNat + R"('remover' '{"id":2}')"});
    }

    void contadoresEZerar()
    {
        UsuarioDeDialogos usuario;
        entrar();
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        QCOMPARE(usuario.vistos().size(), 0); // no report for NAT
        QVERIFY(tabela()->larguraDoKit(5)); // the kit plans it beside the traffic column
        QCOMPARE(tabela()->texto(0, 7), QStringLiteral("65 K"));
        eq.limparComandos();
        usuario.confirmar();
        aba()->zerarOsContadores();
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->isColumnHidden(7), 10000);
        QCOMPARE(mudancas(), QStringList{kLinhaNat + "'zerar-contadores'"});
        QCOMPARE(leituras(), 0);
        // An empty list leaves the column hidden.
        aba()->guardarContadoresNat({});
        QVERIFY(tabela()->isColumnHidden(7));
    }

    void moverEAlternar()
    {
        entrar({regraNat(1, "a"), regraNat(2, "b"), regraNat(3, "c", "dstnat", "dst-nat", false)});
        eq.definirFalha(kNat, "listar", sim::Falha::atraso(300));
        aba()->moverRegraNat(aba()->quadro().regras.at(0), +1);
        aba()->moverRegraNat(aba()->quadro().regras.at(2), -1);
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 2, 10000);
        QCOMPARE(mudancas(),
                 (QStringList{kLinhaNat + R"('reordenar' '{"ordem":[2,1,3]}')",
                              kLinhaNat + R"('reordenar' '{"ordem":[2,3,1]}')"}));
        QTRY_COMPARE_WITH_TIMEOUT(idsNaTela(), (QList<int>{2, 3, 1}), 10000);
        eq.limparFalhas();
        eq.limparComandos();
        // The switch sends at once, also for a rule that diverts.
        aba()->alternarRegraNat(aba()->quadro().regras.at(1));
        QTRY_COMPARE_WITH_TIMEOUT(mudancas().size(), 1, 10000);
        QCOMPARE(mudancas().first(), kLinhaNat + R"('alternar' '{"enabled":true,"id":3}')");
    }

    // The link drops as the editor (opened from the row) saves, or as the
    // read before applying goes out: no crash, the screen says so in
    // Portuguese, and the appliance keeps its rules.
    void quedaComDialogo_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::newRow("salvar do editor") << QStringLiteral("salvar");
        QTest::newRow("leitura antes de aplicar") << QStringLiteral("listar");
    }
    void quedaComDialogo()
    {
        QFETCH(QString, verbo);
        UsuarioDeDialogos usuario;
        entrar();
        const QJsonObject antes = eq.estado(kNat);
        eq.definirFalha(kNat, verbo, sim::Falha::queda());
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudado"));
            d.confirmar();
        });
        if (verbo == QLatin1String("salvar"))
            aba()->abrirRegraNat(aba()->quadro().regras.at(0), false);
        else
            aba()->aplicarNoEquipamento();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->mensagem()->texto().isEmpty());
        QVERIFY2(tela->mensagem()->texto().contains(QStringLiteral("conexão"), Qt::CaseInsensitive),
                 qPrintable(tela->mensagem()->texto()));
        QVERIFY(mudancas().isEmpty() || verbo == QLatin1String("salvar"));
        eq.limparFalhas();
        QCOMPARE(eq.estado(kNat).value("regras"), antes.value("regras"));
        QCOMPARE(eq.estado(kNat).value("config_aplicada"), antes.value("config_aplicada"));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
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
        for (int l = 0; l < tabela()->rowCount(); ++l)
            for (const auto& b : botoesDaLinha(tabela(), l))
                QVERIFY(!b.isEnabled());
        aba()->alternarRegraNat(aba()->quadro().regras.at(0));
        aba()->moverRegraNat(aba()->quadro().regras.at(0), 1);
        aba()->aplicarNoEquipamento();
        aba()->confirmarRemocaoNat(aba()->quadro().regras.at(0));
        aba()->zerarOsContadores();
        aba()->abrirRegraNat(aba()->quadro().regras.at(0), false);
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
        QJsonObject e = eq.estado(kNat);
        QJsonArray regras = e.value("regras").toArray();
        regras.append(nat::objetoDaRegra(desvia(9, "Desvia <b>o SSH</b> da sessão")));
        e.insert("regras", regras);
        e.insert("config_aplicada", false);
        eq.definirEstado(kNat, e);
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 6, 10000);
        aba()->mostrarContadores();
        QTRY_VERIFY_WITH_TIMEOUT(!tabela()->isColumnHidden(7), 10000);
        tela->show();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-nat"))));
    }
};

ZUNA_TESTE_MAIN(tst_aba_nat, TesteAbaNat)
#include "tst_aba_nat.moc"
