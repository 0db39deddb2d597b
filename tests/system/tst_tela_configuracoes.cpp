// The settings screen against the simulated appliance: the rescue address on
// and off with the card choice, the web panel, who enters the panel, the
// buttons before the first reading, and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"
#include "simulador/ferramentas/system/Configuracoes.h"
#include "system/TelaConfiguracoes.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarServicoPainel();
std::unique_ptr<Ferramenta> criarAutenticacaoDoPainel();
} // namespace zuna::sim

namespace zuna {

class TesteTelaConfiguracoes : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaConfiguracoes* tela = nullptr;

    QString aviso() const { return tela->situacao->isVisibleTo(tela) ? tela->situacao->texto() : QString(); }
    int contar(const QString& prefixo) const
    {
        int n = 0;
        for (const QString& l : eq.linhas())
            n += l.startsWith(prefixo) ? 1 : 0;
        return n;
    }
    void mudar(const QString& ferramenta, const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = eq.estado(ferramenta);
        f(s);
        eq.definirEstado(ferramenta, s);
    }
    // Enters and waits for the four readings.
    void entrar()
    {
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 4, 10000);
        QVERIFY(teste::esperarSemPedidos());
    }
    void esperarRecarga(const QString& linha)
    {
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linha), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().last() == QLatin1String("'/opt/zuna/bin/Autenticacao' 'listar'"), 10000);
        QVERIFY(teste::esperarSemPedidos());
    }
    // What a row shows in ENTRA NO PAINEL (its badges) or in AÇÕES (its
    // buttons as "[texto]", the owner's note as it reads).
    QStringList textos(const QString& usuario, int coluna) const
    {
        const int linha = teste::linhaNaTabela(tela->tabelaAcesso, usuario);
        QStringList l;
        if (linha < 0)
            return l;
        for (const SeloDaCelula& s : tela->tabelaAcesso->selos(linha, coluna))
            l << s.texto;
        for (const AcaoDaLinha& a : tela->tabelaAcesso->acoes(linha, coluna))
            l << (a.habilitada || a.chave != QLatin1String("dono") ? QStringLiteral("[%1]").arg(a.texto) : a.texto);
        return l;
    }
    // Clicks the row's button where it is painted.
    bool clicarNaLinha(const QString& usuario) const
    {
        const int linha = teste::linhaNaTabela(tela->tabelaAcesso, usuario);
        const QList<AcaoDaLinha> acoes = tela->tabelaAcesso->acoes(linha);
        return !acoes.isEmpty() && teste::acionarNaTabela(tela->tabelaAcesso, linha, acoes.first().chave);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("operador")); // maria is blocked in the accounts table: no login
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        sim::acrescentarResgate(eq.equipamento());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.definirEstado(QStringLiteral("interface"), sim::rede::estadoInicial());
        eq.equipamento().registrar(sim::criarServicoPainel());
        eq.equipamento().registrar(sim::criarAutenticacaoDoPainel());
        eq.equipamento().ferramenta(QStringLiteral("Usuarios"))->redefinirEstado(); // the panel list is that table
        eq.limparFalhas();
        tela = new TelaConfiguracoes(nullptr);
        tela->resize(1100, 700);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void botoesSoDepoisDaPrimeiraLeitura()
    {
        eq.definirFalha(QStringLiteral("ip"), QStringLiteral("resgate"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("ip fora do ar")));
        eq.definirFalha(QStringLiteral("ServicoPainel"), QStringLiteral("status"), sim::Falha::atraso(400));
        eq.limparComandos();
        tela->aoEntrar();
        QVERIFY(!tela->botaoResgate->isEnabled());
        QVERIFY(!tela->botaoPainelWeb->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(aviso(), QStringLiteral("ip fora do ar"), 10000);
        QVERIFY(!tela->botaoResgate->isEnabled()); // after a failed first read too
        QTRY_VERIFY_WITH_TIMEOUT(tela->botaoPainelWeb->isEnabled(), 10000);
        // The accounts' read goes out on its own and may reach the appliance
        // after the panel's answer is handled.
        QTRY_COMPARE_WITH_TIMEOUT(
            eq.linhas(),
            (QStringList{"'/opt/zuna/bin/ip' 'interfaces'", "'/opt/zuna/bin/ip' 'resgate'",
                         "'/opt/zuna/bin/ServicoPainel' 'status'", "'/opt/zuna/bin/Autenticacao' 'listar'"}),
            10000);
    }

    void resgateLigaEDesliga()
    {
        entrar();
        QCOMPARE(tela->seloResgate->texto(), QStringLiteral("DESLIGADO"));
        QCOMPARE(tela->textoResgate->texto(), QStringLiteral("Quando ligado, o endereço padrão é 169.254.77.1."));
        QCOMPARE(tela->botaoResgate->text(), QStringLiteral("Ligar"));
        QVERIFY(tela->escolhaDePlaca->isVisibleTo(tela));
        QCOMPARE(tela->escolhaDePlaca->itemText(1), QStringLiteral("em0  (127.0.0.1)"));
        const int em2 = tela->escolhaDePlaca->findData(QStringLiteral("em2"));
        QCOMPARE(tela->escolhaDePlaca->itemText(em2), QStringLiteral("em2")); // no address: the bare name
        tela->escolhaDePlaca->setCurrentIndex(em2);
        tela->botaoResgate->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/ip' 'resgate' 'em2'"));
        QCOMPARE(aviso(), QStringLiteral("Endereço de emergência ligado em em2."));
        QCOMPARE(tela->seloResgate->texto(), QStringLiteral("LIGADO"));
        QCOMPARE(tela->textoResgate->texto(), QStringLiteral("169.254.77.1 em em2 (máscara 255.255.0.0)"));
        QCOMPARE(tela->botaoResgate->text(), QStringLiteral("Desligar"));
        QVERIFY(!tela->escolhaDePlaca->isVisibleTo(tela));
        QCOMPARE(tela->escolhaDePlaca->currentData().toString(), QStringLiteral("em2")); // kept across the reload

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Desligar o endereço de emergência?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("O equipamento perde o endereço 169.254.77.1."));
            QVERIFY(d.confirmar());
        });
        tela->botaoResgate->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/ip' 'resgate' 'desligar'"));
        QCOMPARE(tela->seloResgate->texto(), QStringLiteral("DESLIGADO"));
    }

    void escolhaCaiParaAPrimeira()
    {
        entrar();
        tela->escolhaDePlaca->setCurrentIndex(tela->escolhaDePlaca->findData(QStringLiteral("em2")));
        mudar(QStringLiteral("interface"), [](QJsonObject& m) {
            QJsonArray placas;
            for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray())
                if (v.toObject().value(QLatin1String("nome")).toString() != QLatin1String("em2"))
                    placas.append(v);
            m.insert(QStringLiteral("placas"), placas);
        });
        entrar();
        QCOMPARE(tela->escolhaDePlaca->currentIndex(), 0);
    }

    // Thousands of cards in the chooser are let go while the screen is left
    // (the rescue cannot be turned on meanwhile) and come back on entry with
    // the card chosen before; a short list stays as it is.
    void muitasPlacasSoltasAoSair()
    {
        entrar();
        const int poucas = tela->escolhaDePlaca->count();
        tela->escolhaDePlaca->setCurrentIndex(tela->escolhaDePlaca->findData(QStringLiteral("em2")));
        tela->aoSair();
        QCOMPARE(tela->escolhaDePlaca->count(), poucas);

        mudar(QStringLiteral("interface"), [](QJsonObject& m) {
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            const QJsonObject modelo = placas.first().toObject();
            for (int i = 0; i < 2100; ++i) {
                QJsonObject p = modelo;
                p.insert(QStringLiteral("nome"), QStringLiteral("vlan%1").arg(i));
                placas.append(p);
            }
            m.insert(QStringLiteral("placas"), placas);
        });
        entrar();
        QCOMPARE(tela->escolhaDePlaca->count(), poucas + 2100);
        tela->escolhaDePlaca->setCurrentIndex(tela->escolhaDePlaca->findData(QStringLiteral("vlan2099")));
        tela->aoSair();
        QCOMPARE(tela->escolhaDePlaca->count(), 0);
        entrar();
        QCOMPARE(tela->escolhaDePlaca->count(), poucas + 2100);
        QCOMPARE(tela->escolhaDePlaca->currentData().toString(), QStringLiteral("vlan2099"));
    }

    void ligarSemPlaca()
    {
        mudar(QStringLiteral("interface"), [](QJsonObject& m) { m.insert(QStringLiteral("placas"), QJsonArray()); });
        entrar();
        QCOMPARE(tela->escolhaDePlaca->count(), 0);
        eq.limparComandos();
        tela->botaoResgate->click();
        QCOMPARE(aviso(), QStringLiteral("Escolha em qual placa de rede o endereço de emergência deve ficar."));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 4, 10000); // only the reload
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/ip' 'resgate' '")), 0);
        QCOMPARE(aviso(), QStringLiteral("Escolha em qual placa de rede o endereço de emergência deve ficar."));
    }

    void painelWeb()
    {
        mudar(QStringLiteral("ServicoPainel"), [](QJsonObject& s) {
            s.insert(QStringLiteral("aviso_desativar"), QStringLiteral("<b>3</b> pessoas estão no painel agora."));
        });
        entrar();
        QCOMPARE(tela->seloPainelWeb->texto(), QStringLiteral("NO AR"));
        QCOMPARE(tela->textoPainelWeb->texto(), QStringLiteral("Atendendo na porta 8443."));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Desligar o painel web?"));
            QCOMPARE(d.textosCrus().value(0), QStringLiteral("&lt;b&gt;3&lt;/b&gt; pessoas estão no painel agora."));
            QVERIFY(d.confirmar());
        });
        tela->botaoPainelWeb->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/ServicoPainel' 'desativar'"));
        QCOMPARE(tela->seloPainelWeb->texto(), QStringLiteral("DESLIGADO"));
        QCOMPARE(tela->textoPainelWeb->texto(), QStringLiteral("Ligado no boot: não."));
        QCOMPARE(tela->botaoPainelWeb->text(), QStringLiteral("Ligar"));
        tela->botaoPainelWeb->click(); // on without a dialog
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/ServicoPainel' 'ativar'"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(tela->seloPainelWeb->texto(), QStringLiteral("NO AR"));
    }

    void painelNaoInstalado()
    {
        mudar(QStringLiteral("ServicoPainel"), [](QJsonObject& s) { s.insert(QStringLiteral("nao_instalado"), true); });
        entrar();
        QCOMPARE(tela->seloPainelWeb->texto(), QStringLiteral("NÃO INSTALADO"));
        QCOMPARE(tela->textoPainelWeb->texto(), QStringLiteral("Este equipamento não tem o painel web."));
        QVERIFY(!tela->botaoPainelWeb->isEnabled());
    }

    void quemEntraNoPainel()
    {
        entrar();
        QCOMPARE(tela->textoGrupo->texto(), QStringLiteral("Grupo do painel: zuna-painel"));
        QCOMPARE(textos(QStringLiteral("admin"), 2), (QStringList{"SEMPRE", "VOCÊ"}));
        QCOMPARE(textos(QStringLiteral("admin"), 3), QStringList{"é o dono"});
        QCOMPARE(textos(QStringLiteral("maria"), 2), QStringList{"SIM"});
        QCOMPARE(textos(QStringLiteral("maria"), 3), QStringList{"[Tirar]"});
        QCOMPARE(textos(QStringLiteral("ana"), 2), QStringList{"NÃO"});
        QVERIFY(clicarNaLinha(QStringLiteral("maria")));   // another account: at once
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Autenticacao' 'revogar' '{"usuario":"maria"}')"));
        QCOMPARE(textos(QStringLiteral("maria"), 3), QStringList{"[Liberar]"});
        QVERIFY(clicarNaLinha(QStringLiteral("ana")));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Autenticacao' 'permitir' '{"usuario":"ana"}')"));

        mudar(QStringLiteral("Autenticacao"), [](QJsonObject& s) { s.insert(QStringLiteral("sem_grupo"), true); });
        entrar();
        QCOMPARE(tela->textoGrupo->texto(), QStringLiteral("O grupo zuna-painel ainda não existe no equipamento."));
    }

    // Every account has its row, past any size the table used to stop at;
    // the last row's button acts on its own account.
    void muitasContasNoPainel()
    {
        // The panel's list is the accounts tool's table.
        mudar(QStringLiteral("Usuarios"), [](QJsonObject& s) {
            QJsonArray lista = s.value(QStringLiteral("usuarios")).toArray();
            for (int i = 0; i < 501; ++i)
                lista.append(QJsonObject{{QStringLiteral("usuario"), QStringLiteral("extra%1").arg(i)},
                                         {QStringLiteral("nome"), QStringLiteral("Extra %1").arg(i)},
                                         {QStringLiteral("uid"), 5000 + i},
                                         {QStringLiteral("painel"), false}});
            s.insert(QStringLiteral("usuarios"), lista);
        });
        entrar();
        int total = 0;
        for (const QJsonValue& v : eq.estado(QStringLiteral("Usuarios")).value(QStringLiteral("usuarios")).toArray())
            total += v.toObject().value(QStringLiteral("protegida")).toBool() ? 0 : 1;
        QCOMPARE(tela->tabelaAcesso->rowCount(), total);
        QCOMPARE(textos(QStringLiteral("extra500"), 3), QStringList{"[Liberar]"});
        QVERIFY(clicarNaLinha(QStringLiteral("extra500")));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Autenticacao' 'permitir' '{"usuario":"extra500"}')"));
        QCOMPARE(textos(QStringLiteral("extra500"), 2), QStringList{"SIM"});
    }

    // The row's button acts at once for another account: Enter and a double
    // click on the row send nothing.
    void linhaAtivadaNaoMudaOAcesso()
    {
        entrar();
        const int linha = teste::linhaNaTabela(tela->tabelaAcesso, QStringLiteral("maria"));
        QVERIFY(linha >= 0);
        tela->tabelaAcesso->setFocus();
        tela->tabelaAcesso->selecionarLinha(linha);
        eq.limparComandos();
        QTest::keyClick(tela->tabelaAcesso, Qt::Key_Return);
        const QRect celula = tela->tabelaAcesso->visualRect(tela->tabelaAcesso->model()->index(linha, 0));
        QTest::mouseDClick(tela->tabelaAcesso->viewport(), Qt::LeftButton, {}, celula.center());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(textos(QStringLiteral("maria"), 2), QStringList{"SIM"});
    }

    void tirarOProprioAcesso()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("operador")));
        entrar();
        QCOMPARE(textos(QStringLiteral("operador"), 2), (QStringList{"SIM", "VOCÊ"}));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        QVERIFY(clicarNaLinha(QStringLiteral("operador")));
        QCOMPARE(usuario.vistos().value(0).titulo, QStringLiteral("Tirar o SEU acesso ao painel?"));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
        usuario.digitarEConfirmar(QStringLiteral(" remover "));
        QVERIFY(clicarNaLinha(QStringLiteral("operador")));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Autenticacao' 'revogar' '{"usuario":"operador"}')"));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(!tela->botaoResgate->isEnabled());
        QVERIFY(!tela->botaoPainelWeb->isEnabled());
        QCOMPARE(tela->seloPainelWeb->texto(), QStringLiteral("NO AR"));
        const std::optional<AcaoDaLinha> tirar =
            tela->tabelaAcesso->acao(teste::linhaNaTabela(tela->tabelaAcesso, QStringLiteral("maria")),
                                     QStringLiteral("Tirar"));
        QVERIFY(tirar);
        QVERIFY(!tirar->habilitada);
        QCOMPARE(tirar->dica, QStringLiteral("Tirar: sua sessão é somente leitura."));
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        tela->alternarResgate();
        tela->alternarPainelWeb();
        tela->alterarAcesso(QStringLiteral("maria"), true);
        QCOMPARE(aviso(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        tela->situacao->mostrar(QStringLiteral("Conta <b>maria</b> removida do painel."), Rotulo::Ok);
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("configuracoes"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_configuracoes, zuna::TesteTelaConfiguracoes)
#include "tst_tela_configuracoes.moc"
