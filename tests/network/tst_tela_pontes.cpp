// The bridges screen against the simulated appliance: both tables with the
// connection badges, the choices offered to a bridge, the typed confirmations
// around the connection card, the name checks, the reloads of a tab change and
// a read-only session.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaPontes.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QComboBox>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::TabelaCyber;
using zuna::TelaPontes;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::mudarModelo;

namespace {

const QString kPlacas = QStringLiteral("'/opt/zuna/bin/interface' 'listar'");
const QString kPontes = QStringLiteral("'/opt/zuna/bin/ponte' 'listar'");

QJsonObject ponte(const QString& nome, const QStringList& membros, int mtu = 1500, const QString& mac = "02:00:00:00:00:01",
                  const QString& status = "active")
{
    QJsonArray m;
    for (const QString& n : membros)
        m.append(QJsonObject{{"nome", n}, {"flags", "LEARNING,DISCOVER"}});
    return QJsonObject{{"nome", nome}, {"tipo", "bridge"}, {"ativa", true}, {"status", status}, {"mac", mac},
                       {"mtu", mtu}, {"enderecos", QJsonArray{}}, {"membros", m}};
}

} // namespace

class TesteTelaPontes : public zuna::teste::rede::BaseDeTela<TelaPontes> {
    Q_OBJECT

    TabelaCyber* tabela(const char* nome) const { return tela->findChild<TabelaCyber*>(QLatin1String(nome)); }
    zuna::LinhaDeAviso* aviso() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("aviso")); }

    static void acrescentarPlaca(QJsonObject& m, const QJsonObject& p)
    {
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        placas.append(p);
        m.insert(QStringLiteral("placas"), placas);
    }
    static void definirEnderecos(QJsonObject& m, const QString& placa, const QJsonArray& e)
    {
        QJsonObject p = zuna::sim::rede::placa(m, placa);
        p.insert(QStringLiteral("enderecos"), e);
        zuna::sim::rede::gravarPlaca(m, p);
    }
    // br0 holds em0 (the session's card) and em1; br1 holds em2; br2 is empty, MTU 0, no MAC or status.
    void semente()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            acrescentarPlaca(m, ponte("br0", {"em0", "em1"}));
            acrescentarPlaca(m, ponte("br1", {"em2"}));
            acrescentarPlaca(m, ponte("br2", {}, 0, "", ""));
        });
    }
    void carregar()
    {
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().count(kPontes) >= 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }
    int linha(const char* t, int coluna, const QString& texto, int outra = -1, const QString& outroTexto = {}) const
    {
        TabelaCyber* tb = tabela(t);
        for (int r = 0; r < tb->rowCount(); ++r) {
            if (tb->texto(r, coluna) == texto && (outra < 0 || tb->texto(r, outra) == outroTexto))
                return r;
        }
        return -1;
    }
    QStringList selos(const char* t, int r, int c) const
    {
        QStringList s;
        for (const zuna::SeloDaCelula& selo : tabela(t)->selos(r, c))
            s << selo.texto;
        return s;
    }
    void clicarPor(const QString& nomeDaPonte)
    {
        const int r = linha("tabelaPontes", 0, nomeDaPonte);
        QVERIFY(r >= 0);
        QVERIFY(zuna::teste::acionarNaTabela(tabela("tabelaPontes"), r, QStringLiteral("Pôr placa")));
    }
    void clicarRemover(const QString& nomeDaPonte)
    {
        const int r = linha("tabelaPontes", 0, nomeDaPonte);
        QVERIFY(r >= 0);
        QVERIFY(zuna::teste::acionarNaTabela(tabela("tabelaPontes"), r, QStringLiteral("remover")));
    }
    void clicarTirar(const QString& placa, const QString& nomeDaPonte)
    {
        const int r = linha("tabelaPortas", 0, placa, 1, nomeDaPonte);
        QVERIFY(r >= 0);
        // The PORTAS tab is not the one on show: its row's action runs as its click would.
        QVERIFY(tabela("tabelaPortas")->acionar(r, QStringLiteral("Tirar")));
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        // The seed's guests' bridge taken out: these cases build their own.
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray placas;
            for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray())
                if (v.toObject().value(QLatin1String("tipo")).toString() != QLatin1String("bridge"))
                    placas.append(v);
            m.insert(QStringLiteral("placas"), placas);
        });
        eq.limparFalhas();
        tela = new TelaPontes;
        tela->resize(1100, 600);
        tela->show();
    }
    void cleanup() { fecharTela(); }

    void semPontes()
    {
        carregar();
        QCOMPARE(eq.linhas(), (QStringList{kPlacas, kPontes}));
        QCOMPARE(tabela("tabelaPontes")->rowCount(), 0);
        QCOMPARE(tabela("tabelaPontes")->mensagemVazia(),
                 QStringLiteral("Nenhuma ponte neste equipamento.\n\nUma ponte junta placas num switch interno — é o que "
                                "as máquinas virtuais usam."));
        QCOMPARE(tabela("tabelaPortas")->mensagemVazia(), QStringLiteral("Nenhuma placa dentro de ponte."));
    }

    void tabelasEConexaoNumMembro()
    {
        semente();
        carregar();
        TabelaCyber* tp = tabela("tabelaPontes");
        QTRY_COMPARE_WITH_TIMEOUT(tp->rowCount(), 3, 10000);
        const int br0 = linha("tabelaPontes", 0, "br0");
        const int br2 = linha("tabelaPontes", 0, "br2");
        QCOMPARE(tp->texto(br0, 0), QStringLiteral("br0")); // the name, then the badge
        QCOMPARE(selos("tabelaPontes", br0, 0), QStringList{"ACESSO"});
        QCOMPARE(tp->model()->index(br0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Placas dentro: em0, em1"));
        QCOMPARE(tp->texto(br2, 1), QStringLiteral("—"));
        QCOMPARE(tp->texto(br2, 2), QStringLiteral("—"));
        QCOMPARE(tp->texto(br2, 3), QStringLiteral("—"));
        QCOMPARE(tp->model()->index(br2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Nenhuma placa nesta ponte."));
        QVERIFY(selos("tabelaPontes", linha("tabelaPontes", 0, "br1"), 0).isEmpty());
        TabelaCyber* tq = tabela("tabelaPortas");
        QCOMPARE(tq->rowCount(), 3);
        const int em0 = linha("tabelaPortas", 0, "em0");
        QCOMPARE(selos("tabelaPortas", em0, 0), QStringList{"SUA CONEXÃO"});
        QCOMPARE(tq->texto(em0, 1), QStringLiteral("br0"));
        QCOMPARE(tq->texto(em0, 2), QStringLiteral("LEARNING,DISCOVER"));
        QVERIFY(selos("tabelaPortas", linha("tabelaPortas", 0, "em1"), 0).isEmpty());

        // Removing br0 asks for its name; taking em0 out asks for em0.
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a ponte br0?"));
            QVERIFY(d.textos().join('|').contains(QStringLiteral("(em0, em1)")));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("br0"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarRemover(QStringLiteral("br0"));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'remover' 'br0'")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tp->rowCount(), 2, 10000);
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Ok);
    }

    void tirarPlaca_data()
    {
        QTest::addColumn<bool>("enderecoNaPonte");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("texto");
        QTest::newRow("a placa da conexao") << false << "em0" << QStringLiteral("É a placa da sua conexão.");
        QTest::newRow("outra placa da ponte comum") << false << "em1" << QString();
        QTest::newRow("membro da ponte da conexao") << true << "em1" << QStringLiteral("O seu acesso chega pela ponte br0");
    }
    void tirarPlaca()
    {
        QFETCH(bool, enderecoNaPonte);
        QFETCH(QString, placa);
        QFETCH(QString, texto);
        semente();
        if (enderecoNaPonte)
            mudarModelo(eq, [](QJsonObject& m) {
                definirEnderecos(m, "em0", {});
                definirEnderecos(m, "br0", {QJsonObject{{"ip", "127.0.0.1"}, {"mascara", "255.0.0.0"}, {"primario", true}}});
            });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPortas")->rowCount(), 3, 10000);
        if (enderecoNaPonte) {
            QCOMPARE(selos("tabelaPontes", linha("tabelaPontes", 0, "br0"), 0), QStringList{"ACESSO"});
            QVERIFY(selos("tabelaPortas", linha("tabelaPortas", 0, "em0"), 0).isEmpty());
        }
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Tirar %1 da ponte br0?").arg(placa));
            const QString todos = d.textos().join('|');
            if (texto.isEmpty()) {
                QVERIFY(d.confirmar());
                return;
            }
            QVERIFY2(todos.contains(texto), qPrintable(todos));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(placa);
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarTirar(placa, QStringLiteral("br0"));
        QTRY_VERIFY_WITH_TIMEOUT(
            eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'membro-remover' 'br0' '%1'").arg(placa)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPortas")->rowCount(), 2, 10000);
    }

    void porPlaca()
    {
        semente();
        mudarModelo(eq, [](QJsonObject& m) { definirEnderecos(m, "em0", {}); });   // nobody's connection card
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 3, 10000);
        UsuarioDeDialogos usuario;
        QStringList oferecidas;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Pôr placa na ponte br0"));
            QComboBox* s = d.seletor(QStringLiteral("Placa"));
            for (int i = 0; i < s->count(); ++i)
                oferecidas << s->itemData(i).toString();
            d.escolher(QStringLiteral("Placa"), QStringLiteral("em2"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarPor(QStringLiteral("br0"));
        // No loopback, no member of br0, not br0 itself; em2 (in br1) and the other bridges are offered.
        QVERIFY(!oferecidas.contains("lo0") && !oferecidas.contains("em0") && !oferecidas.contains("em1") &&
                !oferecidas.contains("br0"));
        QVERIFY(oferecidas.contains("em2") && oferecidas.contains("em3") && oferecidas.contains("br1"));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'membro-adicionar' 'br0' 'em2'")),
                                 10000);
    }

    void porPlacaDaConexaoPedeDoisDialogos()
    {
        mudarModelo(eq, [](QJsonObject& m) { acrescentarPlaca(m, ponte("br0", {})); });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 1, 10000);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Placa"), QStringLiteral("em0"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta é a placa da sua conexão"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("em0"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarPor(QStringLiteral("br0"));
        QCOMPARE(usuario.vistos().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'membro-adicionar' 'br0' 'em0'")),
                                 10000);
    }

    void semPlacaLivre()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            m.insert("placas", QJsonArray{zuna::sim::rede::placa(m, "lo0"), zuna::sim::rede::placa(m, "em1")});
            acrescentarPlaca(m, ponte("br0", {"em1"}));
        });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 1, 10000);
        UsuarioDeDialogos usuario;
        clicarPor(QStringLiteral("br0"));
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(aviso()->texto(), QStringLiteral("Não há placa livre para pôr nesta ponte."));
    }

    void criar_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        QTest::newRow("repetido apos aparar") << "  br1 " << QStringLiteral("Já existe uma ponte chamada br1.");
        QTest::newRow("16 caracteres") << "abcdefghijklmnop"
                                       << QStringLiteral("O nome da placa pode ter no máximo 15 caracteres.");
        QTest::newRow("espaco no meio") << "br 9" << QStringLiteral("Use só letras, números, hífen, ponto ou sublinhado.");
        QTest::newRow("valido") << " br9 " << QString();
    }
    void criar()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        semente();
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 3, 10000);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: ponte0)"), nome);
            if (erro.isEmpty()) {
                QVERIFY(d.confirmar());
            } else {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), erro);
                d.cancelar();
            }
        });
        eq.limparComandos();
        tela->findChild<zuna::BotaoCyber*>(QStringLiteral("botaoCriar"))->click();
        if (erro.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'criar' 'br9'")), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 4, 10000);
        } else {
            QTest::qWait(100);
            QCOMPARE(eq.linhas(), QStringList{});
        }
    }

    void trocaDeAbaRecarrega()
    {
        carregar();
        eq.limparComandos();
        auto* abas = tela->findChild<zuna::Abas*>();
        abas->mostrar(QStringLiteral("portas"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().count(kPontes), 1, 10000);
        abas->mostrar(QStringLiteral("pontes"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().count(kPontes), 2, 10000);
        QCOMPARE(eq.linhas().count(kPlacas), 2);
    }

    void listaDePlacasFalhaUsaAAnterior()
    {
        semente();
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 3, 10000);
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("listar"), zuna::sim::Falha::okFalso("erro", "Sem placas."));
        mudarModelo(eq, [](QJsonObject& m) { acrescentarPlaca(m, ponte("br3", {})); });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 4, 10000);
        QCOMPARE(selos("tabelaPontes", linha("tabelaPontes", 0, "br0"), 0), QStringList{"ACESSO"});
        QCOMPARE(aviso()->texto(), QString());
    }

    // The tables are rebuilt (the row's button deleted) while its dialog is open.
    void recargaComDialogoAberto()
    {
        semente();
        mudarModelo(eq, [](QJsonObject& m) { definirEnderecos(m, "em0", {}); });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPortas")->rowCount(), 3, 10000);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            const int antes = eq.linhas().count(kPontes);
            mudarModelo(eq, [](QJsonObject& m) { acrescentarPlaca(m, ponte("br5", {})); });
            tela->recarregar();
            QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().count(kPontes), antes + 1, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 4, 10000);
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarTirar(QStringLiteral("em1"), QStringLiteral("br0"));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'membro-remover' 'br0' 'em1'")),
                                 10000);
        usuario.responder([&](DialogoAberto& d) {
            tela->recarregar();
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().count(kPontes) >= 3, 10000);
            QVERIFY(zuna::teste::esperarSemPedidos()); // the reload has redrawn the table
            QVERIFY(d.confirmar());
        });
        clicarRemover(QStringLiteral("br1"));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/ponte' 'remover' 'br1'")), 10000);
    }

    // Pictures for a person to look at (ZUNA_FOTOS=<folder>): both tabs in the three themes.
    void fotografar()
    {
        const QString pasta = qEnvironmentVariable("ZUNA_FOTOS");
        if (pasta.isEmpty())
            QSKIP("ZUNA_FOTOS não definido");
        semente();
        mudarModelo(eq, [](QJsonObject& m) {
            acrescentarPlaca(m, ponte("<b>ponte-com-nome</b>", {"em3"}, 9000, "02:aa:bb:cc:dd:ee", "no carrier"));
        });
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 4, 10000);
        auto* abas = tela->findChild<zuna::Abas*>();
        for (const QString& aba : {QStringLiteral("pontes"), QStringLiteral("portas")}) {
            abas->mostrar(aba);
            QTest::qWait(400);
            for (const QString& t : {QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")}) {
                zuna::Tema::instancia()->definirVariante(zuna::Tema::varianteDoNome(t));
                QTest::qWait(100);
                tela->grab().save(QStringLiteral("%1/pontes-%2-%3.png").arg(pasta, aba, t));
            }
        }
        zuna::Tema::instancia()->definirVariante(zuna::Tema::Neon);
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        semente();
        carregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela("tabelaPontes")->rowCount(), 3, 10000);
        QVERIFY(!tela->findChild<zuna::BotaoCyber*>(QStringLiteral("botaoCriar"))->isEnabled());
        const auto tirar = tabela("tabelaPortas")->acao(0, QStringLiteral("Tirar"));
        QVERIFY(tirar);
        QVERIFY(!tirar->habilitada);
        QCOMPARE(tirar->dica, QStringLiteral("Tirar: sua sessão é somente leitura."));
        QVERIFY(!zuna::teste::acionarPeloMenu(tabela("tabelaPortas"), 0, QStringLiteral("Tirar")));
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        tela->abrirCriar();
        tela->confirmarRemoverMembro(QStringLiteral("br0"), QStringLiteral("em1"));
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(aviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QTest::qWait(100);
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_tela_pontes, TesteTelaPontes)
#include "tst_tela_pontes.moc"
