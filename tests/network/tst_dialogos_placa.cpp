// The details and configuration dialogs of the cards tab against the
// simulated appliance: what each dialog shows, the apply run in its fixed
// order (the rename last), its stop at the first failure, and the rename
// confirmation.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaInterfaces.h"
#include "shell/LinhaDeAviso.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using zuna::TelaInterfaces;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::opcoesDe;
namespace ifs = zuna::dominio::interfaces;

namespace {

const QString kP = QStringLiteral("'/opt/zuna/bin/interface' ");

} // namespace

class TesteDialogosDePlaca : public zuna::teste::rede::BaseDeTela<TelaInterfaces> {
    Q_OBJECT

    zuna::LinhaDeAviso* situacao() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("situacao")); }
    ifs::Placa placa(const QString& nome) const
    {
        for (const ifs::Placa& p : tela->placasMostradas()) {
            if (p.nome == nome)
                return p;
        }
        return {};
    }
    void mudarPlaca(const QString& nome, const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject m = eq.estado(QStringLiteral("interface"));
        QJsonObject p = zuna::sim::rede::placa(m, nome);
        mudar(p);
        zuna::sim::rede::gravarPlaca(m, p);
        eq.definirEstado(QStringLiteral("interface"), m);
    }
    QStringList mudancas() const
    {
        QStringList r;
        for (const QString& l : eq.linhas()) {
            if (!l.contains(QLatin1String("'listar'")) && !l.contains(QLatin1String("'config'"))
                && !l.contains(QLatin1String("-listar'")))
                r << l;
        }
        return r;
    }
    // Opens the configuration of `nome` and lets `resposta` answer its dialog.
    void configurar(const QString& nome, UsuarioDeDialogos& usuario)
    {
        eq.limparComandos();
        tela->abrirConfiguracao(placa(nome));
        QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        tela = new TelaInterfaces;
        tela->show();
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->placasMostradas().isEmpty(), 10000);
    }
    void cleanup() { fecharTela(); }

    void nadaAlterado()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Configurar em1"));
            QCOMPARE(d.campo(QStringLiteral("Descrição"))->text(), QStringLiteral("Link da operadora"));
            QCOMPARE(d.campo(QStringLiteral("MTU"))->text(), QStringLiteral("9000"));
            QCOMPARE(d.campo(QStringLiteral("Endereço físico"))->text(), QStringLiteral("00:1b:21:3a:4f:11"));
            const QComboBox* velocidade = d.seletor(QStringLiteral("Velocidade"));
            QVERIFY(velocidade);
            QCOMPARE(velocidade->currentText(), QStringLiteral("(não mexer)"));
            QCOMPARE(opcoesDe(velocidade),
                     (QStringList{"(não mexer)", "autoselect  (deixar a placa negociar)", "1000baseT", "100baseTX",
                                  "10baseT/UTP"}));
            QVERIFY(!d.seletor(QStringLiteral("Interface pai")));
            QVERIFY(!d.campo(QStringLiteral("VLAN ID")));
            QVERIFY(d.campo(QStringLiteral("deixe vazio para não renomear"))->text().isEmpty());
            QCOMPARE(d.textos().size(), 1); // only the rename note: this is not the own card
            QVERIFY(d.confirmar());
        });
        configurar(QStringLiteral("em1"), usuario);
        QCOMPARE(situacao()->texto(), QStringLiteral("Nada foi alterado."));
        QTest::qWait(200);
        QCOMPARE(mudancas(), QStringList());
    }

    void tresPassosEmOrdem()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Descrição"), QStringLiteral(" Fibra "));
            d.preencher(QStringLiteral("MTU"), QStringLiteral("1500"));
            d.preencher(QStringLiteral("deixe vazio para não renomear"), QStringLiteral(" wan0 "));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Renomear em1 para wan0?"));
            QVERIFY(!d.textos().contains(QStringLiteral("E esta é a placa da sua conexão.")));
            d.digitarConfirmacao(QStringLiteral("EM1"));
            QVERIFY(d.confirmar());
        });
        configurar(QStringLiteral("em1"), usuario);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Aplicado: descrição, MTU, nome da placa."),
                                  10000);
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Ok);
        QCOMPARE(
            mudancas(),
            (QStringList{kP + "'descricao' 'em1' 'Fibra'", kP + "'mtu' 'em1' '1500'", kP + "'renomear' 'em1' 'wan0'"}));
        QTRY_VERIFY_WITH_TIMEOUT(!placa(QStringLiteral("wan0")).nome.isEmpty(), 10000);
    }

    void renomeacaoCanceladaNaoEnviaNada()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("Fibra"));
            d.preencher(QStringLiteral("deixe vazio para não renomear"), QStringLiteral("wan0"));
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        configurar(QStringLiteral("em1"), usuario);
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(300);
        QCOMPARE(mudancas(), QStringList());
        QVERIFY(situacao()->texto().isEmpty());
    }

    void falhaNoMeio_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("enviadas");
        QTest::newRow("segundo passo") << "mtu"
                                       << "Falhou ao mudar MTU: Recusado. — o que já tinha sido aplicado (descrição) "
                                          "continua aplicado."
                                       << 2;
        QTest::newRow("primeiro passo") << "descricao"
                                        << "Falhou ao mudar descrição: Recusado." << 1;
    }
    void falhaNoMeio()
    {
        QFETCH(QString, verbo);
        QFETCH(QString, texto);
        QFETCH(int, enviadas);
        eq.definirFalha(QStringLiteral("interface"), verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Recusado.")));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("Fibra"));
            d.preencher(QStringLiteral("MTU"), QStringLiteral("1500"));
            d.marcar(QStringLiteral("Modo promíscuo (recebe o que não é para ela)"), true);
            QVERIFY(d.confirmar());
        });
        // The dialog opens again on what was typed, with the reason.
        QString descricaoDeNovo, mtuDeNovo;
        bool promiscuoDeNovo = false;
        QStringList textosDeNovo;
        usuario.responder([&](DialogoAberto& d) {
            descricaoDeNovo = d.campo(QStringLiteral("Descrição"))->text();
            mtuDeNovo = d.campo(QStringLiteral("MTU"))->text();
            promiscuoDeNovo = d.caixa(QStringLiteral("Modo promíscuo (recebe o que não é para ela)"))->isChecked();
            textosDeNovo = d.textos();
            d.cancelar();
        });
        configurar(QStringLiteral("em1"), usuario);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), texto, 10000);
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        QCOMPARE(descricaoDeNovo, QStringLiteral("Fibra"));
        QCOMPARE(mtuDeNovo, QStringLiteral("1500"));
        QVERIFY(promiscuoDeNovo);
        QVERIFY2(textosDeNovo.contains(texto), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        QCOMPARE(mudancas().size(), enviadas);
        QVERIFY(!mudancas().join(QLatin1Char('\n')).contains(QLatin1String("promiscuo")));
    }

    void validacao()
    {
        mudarPlaca(QStringLiteral("em2"), [](QJsonObject& p) {
            p.insert(QLatin1String("mac"), QStringLiteral("01:00:5E:00:00:01")); // a form validarMac refuses
            p.remove(QLatin1String("mtu"));
        });
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("MTU"))->text(), QStringLiteral("0"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O MTU precisa ficar entre 68 e 16384 (o comum é 1500)."));
            d.preencher(QStringLiteral("MTU"), QString());
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe o MTU."));
            d.preencher(QStringLiteral("MTU"), QStringLiteral("1500"));
            d.preencher(QStringLiteral("deixe vazio para não renomear"), QStringLiteral("em-2"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Nome de placa inválido."));
            d.preencher(QStringLiteral("deixe vazio para não renomear"), QString());
            d.escolher(QStringLiteral("Velocidade"), QStringLiteral("autoselect"));
            QVERIFY(d.confirmar()); // the unchanged group address is not checked
        });
        configurar(QStringLiteral("em2"), usuario);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Aplicado: MTU, velocidade."), 10000);
        QCOMPARE(mudancas(), (QStringList{kP + "'mtu' 'em2' '1500'", kP + "'media' 'em2' 'autoselect'"}));
    }

    void placaDaConexao()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(),
                     QStringLiteral("Você está conectado ao equipamento POR ESTA PLACA (em0). Mexer nos ajustes dela "
                                    "pode derrubar a sua conexão na hora — e, se derrubar, a tela não vai conseguir "
                                    "nem dizer que deu errado: a resposta simplesmente não volta."));
            d.preencher(QStringLiteral("deixe vazio para não renomear"), QStringLiteral("lan0"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().contains(QStringLiteral("E esta é a placa da sua conexão.")));
            d.cancelar();
        });
        configurar(QStringLiteral("em0"), usuario);
        QCOMPARE(usuario.vistos().size(), 2);
    }

    void vlanComPaiForaDaLista()
    {
        mudarPlaca(QStringLiteral("vlan40"), [](QJsonObject& p) { p.insert(QLatin1String("parent"), "lagg0"); });
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.seletor(QStringLiteral("Velocidade")));
            QCOMPARE(d.campo(QStringLiteral("VLAN ID"))->text(), QStringLiteral("40"));
            const QComboBox* pai = d.seletor(QStringLiteral("Interface pai"));
            QCOMPARE(opcoesDe(pai), (QStringList{"em0", "em1", "em2", "em3", "lagg0  (atual)"}));
            QCOMPARE(pai->currentData().toString(), QStringLiteral("lagg0"));
            QVERIFY(d.confirmar());
        });
        configurar(QStringLiteral("vlan40"), usuario);
        QCOMPARE(situacao()->texto(), QStringLiteral("Nada foi alterado."));

        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Interface pai"), QStringLiteral("em2"));
            d.preencher(QStringLiteral("VLAN ID"), QStringLiteral("41"));
            QVERIFY(d.confirmar());
        });
        usuario.esquecer();
        configurar(QStringLiteral("vlan40"), usuario);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Aplicado: VLAN."), 10000);
        QCOMPARE(mudancas(), QStringList{kP + "'vlan-reconfig' 'vlan40' '41' 'em2'"});
    }

    void detalhes()
    {
        mudarPlaca(QStringLiteral("em1"), [](QJsonObject& p) { p.insert(QLatin1String("status"), "<b>x</b> & y"); });
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->abrirDetalhes(placa(QStringLiteral("em1")));
        QCOMPARE(situacao()->texto(), QStringLiteral("Lendo a placa em1…"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Placa em1"));
        const QString texto = usuario.vistos().at(0).textoDaAjuda;
        QVERIFY2(texto.contains(QLatin1String("<b>x</b> & y")), qPrintable(texto));
        QVERIFY(texto.contains(QLatin1String("I350 Gigabit Network Connection")));
        QVERIFY(texto.contains(QLatin1String("5368709120")));
        QVERIFY(situacao()->texto().isEmpty());
        QCOMPARE(eq.linhas(), QStringList{kP + "'detalhes' 'em1'"});
    }

    void telaDestruidaNoMeio()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("descricao"), zuna::sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("Fibra"));
            d.preencher(QStringLiteral("MTU"), QStringLiteral("1500"));
            QVERIFY(d.confirmar());
        });
        configurar(QStringLiteral("em1"), usuario);
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        delete tela;
        tela = nullptr;
        eq.limparFalhas();   // the first change answers after the screen is gone
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(mudancas(), QStringList{kP + "'descricao' 'em1' 'Fibra'"});
        tela = new TelaInterfaces; // for cleanup
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->abrirConfiguracao(placa(QStringLiteral("em1")));
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
        tela->abrirDetalhes(placa(QStringLiteral("em1")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QCOMPARE(eq.linhas(), QStringList{kP + "'detalhes' 'em1'"});
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_dialogos_placa, TesteDialogosDePlaca)
#include "tst_dialogos_placa.moc"
