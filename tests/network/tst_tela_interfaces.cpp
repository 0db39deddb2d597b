// The interfaces screen against the simulated appliance: the cards table as
// the user sees it, switching a card on and off behind its confirmations, and
// what each tab asks for.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/AbaPlacas.h"
#include "network/TelaInterfaces.h"
#include "shell/Abas.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::TabelaCyber;
using zuna::TelaInterfaces;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::kListar;
using zuna::teste::rede::mudarModelo;

class TesteTelaInterfaces : public zuna::teste::rede::BaseDeTela<TelaInterfaces> {
    Q_OBJECT

    TabelaCyber* tabela() const { return tela->findChild<TabelaCyber*>(QStringLiteral("tabelaPlacas")); }
    zuna::LinhaDeAviso* situacao() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("situacao")); }
    zuna::Abas* abas() const { return tela->findChild<zuna::Abas*>(); }

    int linhaDe(const QString& nome) const
    {
        for (int r = 0; r < tabela()->rowCount(); ++r) {
            if (tabela()->texto(r, 1).section(QLatin1Char(' '), 0, 0) == nome)
                return r;
        }
        return -1;
    }
    QString celula(const QString& placa, int coluna) const
    {
        const int r = linhaDe(placa);
        return r < 0 ? QStringLiteral("<sem linha>") : tabela()->texto(r, coluna);
    }
    // The card's on/off switch as the row paints it.
    std::optional<zuna::AcaoDaLinha> chave(const QString& placa) const
    {
        const int r = linhaDe(placa);
        return r < 0 ? std::nullopt : tabela()->acao(r, QStringLiteral("caixa"));
    }
    // A click on the card's switch.
    void clicarChave(const QString& placa)
    {
        QVERIFY(zuna::teste::acionarNaTabela(tabela(), linhaDe(placa), QStringLiteral("caixa")));
    }
    QList<zuna::AcaoDaLinha> botoes(const QString& placa) const { return tabela()->acoes(linhaDe(placa), 8); }
    void carregar()
    {
        eq.limparComandos();
        tabela()->limparLendo();
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->rowCount() > 0, 10000);
    }
    bool ativa(const QString& placa) const
    {
        return zuna::sim::rede::placa(eq.estado(QStringLiteral("interface")), placa)
            .value(QLatin1String("ativa"))
            .toBool();
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        tela = new TelaInterfaces;
        tela->resize(1200, 700);
        tela->show();
        carregar();
    }
    void cleanup() { fecharTela(); }

    void colunas_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sua conexao") << "em0" << 1 << QStringLiteral("em0  ← sua conexão");
        QTest::newRow("nome simples") << "em1" << 1 << "em1";
        QTest::newRow("tipo") << "em1" << 2 << "ethernet";
        QTest::newRow("mtu") << "em1" << 3 << "9000";
        QTest::newRow("mac") << "em1" << 4 << "00:1b:21:3a:4f:11";
        QTest::newRow("mac vazio") << "lo0" << 4 << QStringLiteral("—");
        QTest::newRow("varios enderecos") << "em1" << 5 << "192.168.10.1/24 (+2)";
        QTest::newRow("um endereco") << "em3" << 5 << "172.16.0.1/24";
        QTest::newRow("sem endereco") << "em2" << 5 << QStringLiteral("sem endereço");
        QTest::newRow("tx") << "em1" << 6 << "1.0 GB";
        QTest::newRow("rx") << "em1" << 7 << "5.0 GB";
        QTest::newRow("rx zero") << "em2" << 7 << "0 B";
    }
    void colunas()
    {
        QFETCH(QString, placa);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QCOMPARE(celula(placa, coluna), texto);
    }

    void coresEDicas()
    {
        const zuna::Tema* t = zuna::Tema::instancia();
        const int em0 = linhaDe(QStringLiteral("em0"));
        QCOMPARE(tabela()->corDaCelula(em0, 1), t->ciano());
        const auto dica = [this](int linha) { return tabela()->model()->index(linha, 1).data(Qt::ToolTipRole).toString(); };
        QCOMPARE(dica(em0), QStringLiteral("É por esta placa que você está falando com o equipamento agora."));
        // Another card's name says nothing more than itself.
        QCOMPARE(dica(linhaDe(QStringLiteral("em1"))), QStringLiteral("em1"));
        QCOMPARE(tabela()->corDaCelula(linhaDe(QStringLiteral("em3")), 2), t->textoFraco());
        QVERIFY(tabela()->corDaCelula(linhaDe(QStringLiteral("em1")), 2) != t->textoFraco());
    }

    void mtuZeroELoopback()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonObject em2 = zuna::sim::rede::placa(m, QStringLiteral("em2"));
            em2.insert(QLatin1String("mtu"), 0);
            em2.insert(QLatin1String("mac"), QString());
            zuna::sim::rede::gravarPlaca(m, em2);
        });
        carregar();
        QCOMPARE(celula(QStringLiteral("em2"), 3), QStringLiteral("—"));
        QCOMPARE(celula(QStringLiteral("em2"), 4), QStringLiteral("—"));
        // The loopback card: no switch, only the details button.
        QVERIFY(!chave(QStringLiteral("lo0")));
        const QList<zuna::AcaoDaLinha> lo = botoes(QStringLiteral("lo0"));
        QCOMPARE(lo.size(), 1);
        QCOMPARE(lo.at(0).dica, QStringLiteral("Ver os detalhes desta placa"));
        const QList<zuna::AcaoDaLinha> em1 = botoes(QStringLiteral("em1"));
        QCOMPARE(em1.size(), 2);
        QCOMPARE(em1.at(1).dica,
                 QStringLiteral("Configurar: nome, descrição, MTU, endereço físico, velocidade e modo promíscuo"));
        QCOMPARE(chave(QStringLiteral("em1"))->dica, QStringLiteral("Desligar esta placa"));
        QCOMPARE(chave(QStringLiteral("em3"))->dica, QStringLiteral("Ligar esta placa"));
        QVERIFY(chave(QStringLiteral("em1"))->marcada);
        QVERIFY(!chave(QStringLiteral("em3"))->marcada);
    }

    void listaVazia()
    {
        mudarModelo(eq, [](QJsonObject& m) { m.insert(QLatin1String("placas"), QJsonArray()); });
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 0, 10000);
        QCOMPARE(tabela()->mensagemVazia(), QStringLiteral("Nenhuma placa de rede."));
    }

    void desligar_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("exigeNome");
        QTest::newRow("a placa da conexao exige o nome") << "em0" << true;
        QTest::newRow("outra placa nao") << "em1" << false;
    }
    void desligar()
    {
        QFETCH(QString, placa);
        QFETCH(bool, exigeNome);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Desligar a placa %1?").arg(placa));
            QCOMPARE(d.textos().value(0), QStringLiteral("A placa %1 para de funcionar. Tudo que passa por ela — "
                                                         "endereços, rotas, serviços — sai do ar.")
                                              .arg(placa));
            if (exigeNome) {
                QVERIFY(d.textos().contains(QStringLiteral("Digite %1 para confirmar:").arg(placa)));
                QVERIFY(!d.confirmar());
                d.digitarConfirmacao(placa.toUpper());
            } else {
                QCOMPARE(d.textos().size(), 1);
            }
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarChave(placa);
        QVERIFY(chave(placa)->marcada);   // put back at once: the appliance has not answered
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() >= 2, 10000);
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{QStringLiteral("'/opt/zuna/bin/interface' 'desativar' '%1'").arg(placa), kListar}));
        QTRY_VERIFY_WITH_TIMEOUT(chave(placa) && !chave(placa)->marcada, 10000);
        QCOMPARE(situacao()->texto(), QStringLiteral("Placa %1 desativada.").arg(placa));
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Ok);
        QVERIFY(!ativa(placa));
    }

    void ligarNuncaExigeONome()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonObject em0 = zuna::sim::rede::placa(m, QStringLiteral("em0"));
            em0.insert(QLatin1String("ativa"), false);
            zuna::sim::rede::gravarPlaca(m, em0);
        });
        carregar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Ligar a placa em0?"));
            QCOMPARE(d.textos(), QStringList{QStringLiteral("A placa em0 volta a funcionar.")});
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarChave(QStringLiteral("em0"));
        QVERIFY(!chave(QStringLiteral("em0"))->marcada);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/interface' 'ativar' 'em0'")),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(chave(QStringLiteral("em0")) && chave(QStringLiteral("em0"))->marcada, 10000);
    }

    void nomeComMarcacao()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonObject em3 = zuna::sim::rede::placa(m, QStringLiteral("em3"));
            em3.insert(QLatin1String("nome"), QStringLiteral("<i>x</i>"));
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            placas.append(em3);
            m.insert(QLatin1String("placas"), placas);
        });
        carregar();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicarChave(QStringLiteral("<i>x</i>"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QCOMPARE(usuario.vistos().at(0).textos.value(0), QStringLiteral("A placa <i>x</i> volta a funcionar."));
    }

    void cancelarNaoEnvia()
    {
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        clicarChave(QStringLiteral("em1"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(chave(QStringLiteral("em1"))->marcada);
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(ativa(QStringLiteral("em1")));
    }

    void recusaMostraEAtualiza()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("desativar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("A placa está ocupada.")));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        clicarChave(QStringLiteral("em1"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QCOMPARE(eq.linhas().at(1), kListar);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("A placa está ocupada."), 10000);
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
        QVERIFY(situacao()->isVisibleTo(tela));
        QVERIFY(chave(QStringLiteral("em1"))->marcada);
    }

    void leituraQueFalhaMantemATabela()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Falhou a leitura.")));
        const int linhas = tabela()->rowCount();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Falhou a leitura."), 10000);
        QCOMPARE(tabela()->rowCount(), linhas);
        // The next entry clears the line.
        eq.limparFalhas();
        tela->aoEntrar();
        QVERIFY(situacao()->texto().isEmpty());
        QVERIFY(!situacao()->isVisibleTo(tela));
    }

    void trocaDeAbaRecarrega()
    {
        eq.limparComandos();
        abas()->mostrar(QStringLiteral("vxlans"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(),
                                  (QStringList{kListar, QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-listar'")}),
                                  10000);
        eq.limparComandos();
        abas()->mostrar(QStringLiteral("placas"));
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000);
        QTest::qWait(200);
        QCOMPARE(eq.linhas(), QStringList{kListar});
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        carregar();
        QVERIFY(!chave(QStringLiteral("em1"))->habilitada);
        QVERIFY(!botoes(QStringLiteral("em1")).at(1).habilitada);
        QVERIFY(botoes(QStringLiteral("em1")).at(0).habilitada);
        // Even if the switch were clicked, the screen refuses before any dialog.
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        zuna::dominio::interfaces::Placa em1;
        em1.nome = QStringLiteral("em1");
        em1.ativa = true;
        emit tela->findChild<zuna::AbaPlacas*>()->pediuAlternar(em1);
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
        QTest::qWait(200);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_tela_interfaces, TesteTelaInterfaces)
#include "tst_tela_interfaces.moc"
