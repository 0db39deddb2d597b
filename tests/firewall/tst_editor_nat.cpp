// The NAT rule editor: opening values, the chain change, the field update by
// protocol and action, the validation order, reading the form back, the
// preview against the simulated appliance, the diversion warning and the save.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaNat.h"
#include "firewall/EditorDeNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using namespace zuna::teste::firewall;
namespace nat = zuna::dominio::nat;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

bool linhaVisivel(QWidget* campo)
{
    return !campo->isHidden() && !(campo->parentWidget() && campo->parentWidget()->isHidden());
}

void escolher(QComboBox* c, const QString& valor)
{
    c->setCurrentIndex(c->findData(valor));
}

// The label of the row a field sits in.
QString rotuloDaLinha(QWidget* campo)
{
    for (QObject* o : campo->parentWidget()->children())
        if (auto* l = qobject_cast<QLabel*>(o))
            return l->text();
    for (QObject* o : campo->parentWidget()->children())
        if (auto* r = qobject_cast<Rotulo*>(o))
            return r->texto();
    return {};
}

nat::Regra completa()
{
    nat::Regra r = regraNat(7, "Completa", "dstnat", "dst-nat");
    r.order = 4;
    r.rule_id = 30300;
    r.rule_id_fim = 30302;
    r.no_kernel = true;
    r.src_address = "list:clientes";
    r.dst_address = "200.1.1.1";
    r.dst_port = "8080";
    r.to_address = "10.0.0.50";
    r.to_port = "80";
    r.out_interface = "em7";
    r.comment = "c";
    r.log = true;
    r.enabled = false;
    r.log_prefix = "P";
    r.tcp_state = "setup";
    r.time_start = "08:00";
    r.time_end = "09:00";
    r.days_mask = 96;
    r.only_fragments = true;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(nat::Regra)

class TesteEditorDeNat : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    int previas() const { return int(linhasDoVerbo(eq, kLinhaNat, QStringLiteral("preview")).size()); }
    QStringList salvos() const { return linhasDoVerbo(eq, kLinhaNat, QStringLiteral("salvar")); }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq, false);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kNat}, tela);
    }
    void cleanup() { tela.reset(); }

    void regraNova()
    {
        EditorDeNat e(tela.get(), tela->placas(), nat::Regra{}, true);
        const auto& f = e.form();
        QCOMPARE(f.cadeia->currentData().toString(), QStringLiteral("srcnat"));
        QCOMPARE(f.acao->currentData().toString(), QStringLiteral("masquerade"));
        QCOMPARE(f.protocolo->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.interface->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.estadoTcp->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.origem->text(), QStringLiteral("any"));
        QCOMPARE(f.destino->text(), QStringLiteral("any"));
        QVERIFY(f.habilitada->isChecked());
        QVERIFY(!f.registrar->isChecked());
        QVERIFY(!linhaVisivel(f.enderecoTraduzido));
        QVERIFY(!linhaVisivel(f.portaTraduzida));
        QVERIFY(!linhaVisivel(f.portaDestino));
        QCOMPARE(e.lerFormularioNat().id, 0);
        // One preview about 400 ms after opening.
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        QTest::qWait(600);
        QCOMPARE(previas(), 1);
    }

    void regraEditada()
    {
        nat::Regra r = completa();
        r.chain.clear();
        r.src_address.clear();
        r.action = "masquerade";
        EditorDeNat e(tela.get(), tela->placas(), r, false);
        QCOMPARE(e.form().cadeia->currentData().toString(), QStringLiteral("srcnat"));
        QCOMPARE(e.form().origem->text(), QString());
        // An unknown stored action is kept and refused until the user chooses.
        r = completa();
        r.action = "teleport";
        EditorDeNat e2(tela.get(), tela->placas(), r, false);
        QCOMPARE(e2.form().acao->currentText(), QStringLiteral("teleport (atual)"));
        QVERIFY(e2.validar().startsWith(QStringLiteral("A ação \"teleport\" não existe em entrada (dstnat).")));
        escolher(e2.form().acao, "redirect");
        QCOMPARE(e2.validar(), QString());
    }

    void lerDevolveAs20Chaves()
    {
        const nat::Regra r = completa();
        EditorDeNat e(tela.get(), tela->placas(), r, false);
        QCOMPARE(nat::objetoDaRegra(e.lerFormularioNat()), nat::objetoDaRegra(r));
        const nat::Regra lida = e.lerFormularioNat();
        QCOMPARE(lida.rule_id_fim, 30302);
        QCOMPARE(lida.out_interface, QStringLiteral("em7"));   // "(indisponível)" kept
        nat::Regra estranha = r;
        estranha.protocol = "icmp";      // a port with another protocol
        estranha.tcp_state = "related";
        estranha.chain = "prerouting";
        EditorDeNat e2(tela.get(), tela->placas(), estranha, false);
        QCOMPARE(nat::objetoDaRegra(e2.lerFormularioNat()), nat::objetoDaRegra(estranha));
        QVERIFY(linhaVisivel(e2.form().portaDestino));
    }

    void trocaDeCadeia_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("depois");
        QTest::newRow("netmap") << "netmap" << "netmap";
        QTest::newRow("accept") << "accept" << "accept";
        QTest::newRow("log") << "log" << "log";
        QTest::newRow("passthrough") << "passthrough" << "passthrough";
        QTest::newRow("masquerade") << "masquerade" << "dst-nat";
        QTest::newRow("src-nat") << "src-nat" << "dst-nat";
    }
    void trocaDeCadeia()
    {
        QFETCH(QString, acao);
        QFETCH(QString, depois);
        EditorDeNat e(tela.get(), tela->placas(), nat::Regra{}, true);
        const auto& f = e.form();
        escolher(f.acao, acao);
        escolher(f.cadeia, "dstnat");
        QCOMPARE(f.acao->currentData().toString(), depois);
        QCOMPARE(rotuloDaLinha(f.interface), QStringLiteral("Interface de entrada"));
        QVERIFY(f.interface->toolTip().startsWith(QStringLiteral("A placa por onde o pacote CHEGA")));
        if (depois == QLatin1String("dst-nat")) {
            escolher(f.cadeia, "srcnat");
            QCOMPARE(f.acao->currentData().toString(), QStringLiteral("masquerade"));
            QCOMPARE(rotuloDaLinha(f.interface), QStringLiteral("Interface de saída"));
        }
    }

    void camposPorProtocoloEAcao_data()
    {
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<QString>("protocolo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("porta");
        QTest::addColumn<bool>("endereco");
        QTest::addColumn<bool>("portaTraduzida");
        QTest::addColumn<QString>("dicaEndereco");
        QTest::addColumn<QString>("dicaPorta");
        QTest::newRow("tcp dst-nat") << "dstnat" << "tcp" << "dst-nat" << true << true << true
                                     << "IP interno do servidor, ex: 10.0.0.50" << "porta interna, ex: 22";
        QTest::newRow("udp redirect") << "dstnat" << "udp" << "redirect" << true << false << true
                                      << "IP interno do servidor, ex: 10.0.0.50"   // left by dst-nat, the chain's first
                                      << "porta no próprio equipamento, ex: 3128";
        QTest::newRow("icmp dst-nat") << "dstnat" << "icmp" << "dst-nat" << false << true << false
                                      << "IP interno do servidor, ex: 10.0.0.50" << "porta interna, ex: 22";
        QTest::newRow("any netmap") << "srcnat" << "any" << "netmap" << false << true << false
                                    << "rede de destino, ex: 10.0.0.0/24" << "ex: 22";
        QTest::newRow("tcp src-nat") << "srcnat" << "tcp" << "src-nat" << true << true << false
                                     << "IP público fixo de saída, ex: 200.100.50.10" << "ex: 22";
        QTest::newRow("tcp masquerade") << "srcnat" << "tcp" << "masquerade" << true << false << false
                                        << "ex: 10.0.0.50" << "ex: 22";
    }
    void camposPorProtocoloEAcao()
    {
        QFETCH(QString, cadeia);
        QFETCH(QString, protocolo);
        QFETCH(QString, acao);
        QFETCH(bool, porta);
        QFETCH(bool, endereco);
        QFETCH(bool, portaTraduzida);
        QFETCH(QString, dicaEndereco);
        QFETCH(QString, dicaPorta);
        EditorDeNat e(tela.get(), tela->placas(), nat::Regra{}, true);
        const auto& f = e.form();
        escolher(f.cadeia, cadeia);
        escolher(f.protocolo, protocolo);
        escolher(f.acao, acao);
        QCOMPARE(linhaVisivel(f.portaDestino), porta);
        QCOMPARE(linhaVisivel(f.enderecoTraduzido), endereco);
        QCOMPARE(linhaVisivel(f.portaTraduzida), portaTraduzida);
        QCOMPARE(f.enderecoTraduzido->placeholderText(), dicaEndereco);
        QCOMPARE(f.portaTraduzida->placeholderText(), dicaPorta);
        QCOMPARE(f.textoDaAcao->texto(), nat::textoDaAcao(acao));
    }

    void portaSoSomeQuandoOUsuarioTroca()
    {
        nat::Regra r = completa();   // tcp, port 8080
        EditorDeNat e(tela.get(), tela->placas(), r, false);
        escolher(e.form().acao, "netmap");
        QCOMPARE(e.form().portaDestino->text(), QStringLiteral("8080"));
        escolher(e.form().protocolo, "icmp");
        QCOMPARE(e.form().portaDestino->text(), QString());
        QVERIFY(!linhaVisivel(e.form().portaDestino));
        QVERIFY(!linhaVisivel(e.form().portaTraduzida));
    }

    void ordemDaValidacao()
    {
        nat::Regra r = regraNat(3, "ok", "dstnat", "dst-nat");
        r.src_address = "any";
        r.dst_address = "any";
        r.to_address = "10.0.0.5";
        EditorDeNat e(tela.get(), tela->placas(), r, false);
        const auto& f = e.form();
        QCOMPARE(e.validar(), QString());
        f.portaTraduzida->setText("99999");
        QCOMPARE(e.validar(), QStringLiteral("A porta de tradução vai de 1 a 65535."));
        f.horaFim->setText("18:00");
        QVERIFY(e.validar().startsWith(QStringLiteral("Agendamento pela metade")));
        f.portaDestino->setText("1-2-3");
        QCOMPARE(e.validar(), QStringLiteral("Faixa de porta de destino inválida."));
        f.destino->setText("x");
        QVERIFY(e.validar().startsWith(QStringLiteral("Endereço de destino inválido.")));
        f.origem->setText("list:");
        QCOMPARE(e.validar(), QStringLiteral("Informe o nome da lista depois de \"list:\"."));
        escolher(f.cadeia, "srcnat");
        escolher(f.acao, "accept");
        f.nome->setText(" ");
        QCOMPARE(e.validar(), QStringLiteral("Informe um nome para a regra."));
    }

    void desvioPedeConfirmacao()
    {
        UsuarioDeDialogos usuario;
        nat::Regra r = regraNat(5, "ssh", "dstnat", "redirect");
        r.dst_address = eq.endereco();
        r.dst_port = QString::number(eq.porta());
        confirmarComMudanca(usuario);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta regra desvia a sua conexão"));
            QVERIFY(d.textos().first().contains(QStringLiteral("127.0.0.1")));
            d.cancelar();
        });
        tela->abaDeNat()->abrirRegraNat(r, false);
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(100);
        QVERIFY(salvos().isEmpty());
        confirmarComMudanca(usuario);
        usuario.confirmar();
        tela->abaDeNat()->abrirRegraNat(r, false);
        QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Regra de NAT salva."), 10000);
    }

    void respostaDepoisDeFechar()
    {
        eq.definirFalha(kNat, "preview", sim::Falha::atraso(400));
        {
            EditorDeNat e(tela.get(), tela->placas(), nat::Regra{}, true);
            QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        }
        eq.limparFalhas();
        bool lido = false;
        nat::pedirQuadro(tela.get(), [&](bool, const nat::Quadro&, const QString&) { lido = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lido, 10000);
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            for (const char* aba : {"general", "avancado", "action"}) {
                d.mostrarAba(QString::fromLatin1(aba));
                if (QLatin1String(aba) == QLatin1String("action"))
                    QTRY_VERIFY_WITH_TIMEOUT(previas() >= 1, 10000);
                QTest::qWait(300);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-editor-nat-%1").arg(aba))));
            }
            d.cancelar();
        });
        nat::Regra r = completa();
        r.protocol = "tcp";
        r.enabled = true;
        tela->abaDeNat()->abrirRegraNat(r, false);
    }
};

ZUNA_TESTE_MAIN(tst_editor_nat, TesteEditorDeNat)
#include "tst_editor_nat.moc"
