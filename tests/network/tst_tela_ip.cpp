// The IP address screen against the simulated appliance: the card selector,
// the connection card and address, the switched-off warning, the rescue line,
// replies that arrive late or about another card, and a read-only session.
#include "ApoioDaTelaIp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaIp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::TabelaCyber;
using zuna::TelaIp;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::rede::definirEnderecos;
using zuna::teste::rede::endereco;
using zuna::teste::rede::kListar;
using zuna::teste::rede::kResgate;
using zuna::teste::rede::linhaEnderecos;
using zuna::teste::rede::mudarModelo;

class TesteTelaIp : public zuna::teste::rede::BaseDaTelaIp {
    Q_OBJECT
    zuna::Selo* selo(const char* nome) const { return tela->findChild<zuna::Selo*>(QLatin1String(nome)); }
    QString placaEscolhida() const { return seletor()->currentData().toString(); }
    QStringList textosDoSeletor() const { return zuna::teste::rede::opcoesDe(seletor()); }
    int linhaDe(const QString& enderecoComPrefixo) const
    {
        return zuna::teste::rede::linhaComTexto(tabela(), 0, enderecoComPrefixo);
    }
    QStringList selosDaLinha(int r) const
    {
        QStringList t;
        for (const zuna::SeloDaCelula& s : tabela()->selos(r, 2))
            t << s.texto;
        return t;
    }
    int pedidosDe(const QString& linha) const { return eq.linhas().count(linha); }

    void escolher(const QString& placa)
    {
        const int i = seletor()->findData(placa);
        QVERIFY(i >= 0);
        seletor()->setCurrentIndex(i);
    }
    void esperarTabelaDe(const QString& placa, int linhas)
    {
        QTRY_VERIFY_WITH_TIMEOUT(pedidosDe(linhaEnderecos(placa)) >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), linhas, 10000);
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init() { abrirTela(); }
    void cleanup() { fecharTela(); }

    void papel_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("primario");
        QTest::addColumn<QString>("papel");
        QTest::newRow("emergencia marcada principal") << "169.254.1.2" << true << QStringLiteral("endereço de emergência");
        QTest::newRow("emergencia extra") << "169.254.77.1" << false << QStringLiteral("endereço de emergência");
        QTest::newRow("principal") << "192.168.10.1" << true << QStringLiteral("principal da placa");
        QTest::newRow("extra") << "192.168.10.2" << false << QStringLiteral("endereço extra");
        QTest::newRow("prefixo parecido") << "169.2541.0.1" << false << QStringLiteral("endereço extra");
    }
    void papel()
    {
        QFETCH(QString, ip);
        QFETCH(bool, primario);
        QFETCH(QString, papel);
        zuna::dominio::ip::Endereco e;
        e.ip = ip;
        e.primario = primario;
        QCOMPARE(TelaIp::papelDoEndereco(e), papel);
    }

    // The first visit: both reads at once, the selector without the loopback card, em0 shown.
    void entradaEPedidos()
    {
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().mid(0, 2), (QStringList{kResgate, kListar}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 1, 10000);
        QCOMPARE(eq.linhas().value(2), linhaEnderecos(QStringLiteral("em0")));
        QVERIFY(!textosDoSeletor().join(QLatin1Char('|')).contains(QLatin1String("lo0")));
        QVERIFY(textosDoSeletor().contains(QStringLiteral("em2  (sem endereço)")));
        QVERIFY(textosDoSeletor().contains(QStringLiteral("em0  (127.0.0.1/8)")) ||
                textosDoSeletor().first().startsWith(QLatin1String("em0  (127.0.0.1/")));
        QCOMPARE(tabela()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("PAPEL"));
        QCOMPARE(tabela()->tipoDaColuna(2), zuna::TipoDeColuna::Comentario);
        QCOMPARE(tabela()->tipoDaColuna(0), zuna::TipoDeColuna::Endereco);
        QCOMPARE(tabela()->mensagemVazia(), QStringLiteral("Esta placa está sem endereço."));
    }

    // The connection card and address, however the card holds the session's address.
    void conexao_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QJsonArray>("enderecos");
        QTest::addColumn<QString>("linhaDoAcesso");
        QTest::newRow("como escrito") << "em0" << QJsonArray{endereco("127.0.0.1", "255.0.0.0", true)}
                                      << "127.0.0.1/8";
        QTest::newRow("com zeros a esquerda")
            << "em0" << QJsonArray{endereco("127.000.000.001", "255.0.0.0", true)} << "127.000.000.001/8";
        QTest::newRow("endereco secundario")
            << "em1"
            << QJsonArray{endereco("192.168.10.1", "255.255.255.0", true), endereco("127.0.0.1", "255.0.0.0", false)}
            << "127.0.0.1/8";
    }
    void conexao()
    {
        QFETCH(QString, placa);
        QFETCH(QJsonArray, enderecos);
        QFETCH(QString, linhaDoAcesso);
        mudarModelo(eq, [&](QJsonObject& m) {
            if (placa != QLatin1String("em0"))
                definirEnderecos(m, QStringLiteral("em0"), {});
            definirEnderecos(m, placa, enderecos);
        });
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        escolher(placa);
        esperarTabelaDe(placa, enderecos.size());
        QTRY_VERIFY_WITH_TIMEOUT(selo("seloConexao")->isVisible(), 10000);
        for (int r = 0; r < tabela()->rowCount(); ++r)
            QCOMPARE(selosDaLinha(r), tabela()->texto(r, 0) == linhaDoAcesso ? QStringList{"SEU ACESSO"}
                                                                                     : QStringList{});
        // Another card: no badge, no row badge.
        escolher(QStringLiteral("em3"));
        esperarTabelaDe(QStringLiteral("em3"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!selo("seloConexao")->isVisible(), 10000);
        QVERIFY(selosDaLinha(0).isEmpty());
    }

    void tabelaDaPlaca()
    {
        mudarModelo(eq, [&](QJsonObject& m) {
            definirEnderecos(m, QStringLiteral("em1"),
                             {endereco("192.168.10.1", "255.255.255.0", true),
                              endereco("169.254.1.2", "255.255.0.0", false), endereco("10.1.1.1", "255.255.255.252", false)});
        });
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        escolher(QStringLiteral("em1"));
        esperarTabelaDe(QStringLiteral("em1"), 3);
        QCOMPARE(tabela()->texto(0, 0), QStringLiteral("192.168.10.1/24"));
        QCOMPARE(tabela()->texto(0, 1), QStringLiteral("255.255.255.0"));
        QCOMPARE(tabela()->texto(0, 2), QStringLiteral("principal da placa"));
        QCOMPARE(tabela()->texto(1, 2), QStringLiteral("endereço de emergência"));
        QCOMPARE(tabela()->texto(2, 0), QStringLiteral("10.1.1.1/30"));
        QCOMPARE(tabela()->texto(2, 2), QStringLiteral("endereço extra"));
        const auto botoes = tabela()->acoes(0);
        QCOMPARE(botoes.size(), 2);
        QCOMPARE(botoes.at(0).chave, QStringLiteral("editar"));
        QCOMPARE(botoes.at(1).chave, QStringLiteral("remover"));
        QVERIFY(botoes.at(0).habilitada && botoes.at(1).habilitada);
        QCOMPARE(tabela()->rowHeight(0), 34);
    }

    void seletorMantemAEscolha()
    {
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        escolher(QStringLiteral("em3"));
        esperarTabelaDe(QStringLiteral("em3"), 1);
        eq.limparComandos();
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em3"))), 1, 10000);
        QCOMPARE(placaEscolhida(), QStringLiteral("em3"));
        QCOMPARE(pedidosDe(linhaEnderecos(QStringLiteral("em0"))), 0);

        // em3 is gone: the first card of the list is chosen and asked for.
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray placas;
            for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray())
                if (v.toObject().value(QLatin1String("nome")).toString() != QLatin1String("em3"))
                    placas.append(v);
            m.insert(QStringLiteral("placas"), placas);
        });
        eq.limparComandos();
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em0"))), 1, 10000);
        QCOMPARE(placaEscolhida(), seletor()->itemData(0).toString());
        QCOMPARE(placaEscolhida(), QStringLiteral("em0"));
        QCOMPARE(seletor()->findData(QStringLiteral("em3")), -1);
    }

    void soLoopbackNaoPedeEnderecos()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            m.insert(QStringLiteral("placas"), QJsonArray{zuna::sim::rede::placa(m, QStringLiteral("lo0"))});
        });
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(kListar), 1, 10000);
        // A later read is answered after the list, so the list has been handled when it arrives.
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(kListar), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(kResgate), 2, 10000);
        QTest::qWait(200);
        QCOMPARE(seletor()->count(), 0);
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("'enderecos'")), qPrintable(l));
        QCOMPARE(tabela()->rowCount(), 0);
    }

    // A late reply for the card chosen before is dropped without a word.
    void respostaAtrasadaEDescartada()
    {
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        esperarTabelaDe(QStringLiteral("em0"), 1);
        zuna::sim::Falha atraso = zuna::sim::Falha::atraso(1500);
        atraso.vezes = 1;
        eq.definirFalha(QStringLiteral("ip"), QStringLiteral("enderecos"), atraso);
        escolher(QStringLiteral("em1"));   // answered late
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em1"))), 1, 10000);
        escolher(QStringLiteral("em2"));   // no address
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 0, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // em1's late reply has come and gone
        QCOMPARE(tabela()->rowCount(), 0);
        QCOMPARE(placaEscolhida(), QStringLiteral("em2"));
        QCOMPARE(aviso()->texto(), QString());
    }

    void respostaSobreOutraPlaca_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("linhas");
        QTest::newRow("outra placa")
            << "em9" << QStringLiteral("O equipamento respondeu sobre a placa em9, e a escolhida é em1 — nada foi mostrado.")
            << 1;
        QTest::newRow("interface vazia") << "" << QString() << 2;
    }
    void respostaSobreOutraPlaca()
    {
        QFETCH(QString, interface);
        QFETCH(QString, mensagem);
        QFETCH(int, linhas);
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        esperarTabelaDe(QStringLiteral("em0"), 1);
        const QJsonObject dados{{QStringLiteral("interface"), interface},
                                {QStringLiteral("dhcp"), true},
                                {QStringLiteral("enderecos"),
                                 QJsonArray{QJsonObject{{"ip", "10.9.9.1"}, {"mascara", "255.255.255.0"}, {"cidr", 24}, {"primario", true}},
                                            QJsonObject{{"ip", "10.9.9.2"}, {"mascara", "255.255.255.0"}, {"cidr", 24}, {"primario", false}}}}};
        zuna::sim::Falha resposta = zuna::sim::Falha::lixo();
        resposta.texto = QJsonDocument(QJsonObject{{"ok", true}, {"dados", dados}}).toJson(QJsonDocument::Compact) + '\n';
        eq.definirFalha(QStringLiteral("ip"), QStringLiteral("enderecos"), resposta);
        escolher(QStringLiteral("em1"));
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em1"))), 1, 10000);
        if (mensagem.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), linhas, 10000);
            QCOMPARE(tabela()->texto(1, 0), QStringLiteral("10.9.9.2/24"));
            QVERIFY(selo("seloDhcp")->isVisible());
            QCOMPARE(aviso()->texto(), QString());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(aviso()->texto(), mensagem, 10000);
            QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
            QCOMPARE(tabela()->rowCount(), linhas);
            QCOMPARE(tabela()->texto(0, 0), QStringLiteral("127.0.0.1/8"));
            QVERIFY(!selo("seloDhcp")->isVisible());
        }
    }

    void avisoDeDesligada()
    {
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        escolher(QStringLiteral("em3"));
        QTRY_VERIFY_WITH_TIMEOUT(rotulo("avisoDesligada")->isVisible(), 10000);
        QCOMPARE(rotulo("avisoDesligada")->texto(),
                 QStringLiteral("A placa em3 está DESLIGADA: o que for configurado aqui só passa a valer quando "
                                "ela for ligada (em Rede > Interfaces)."));
        escolher(QStringLiteral("em1"));
        QTRY_VERIFY_WITH_TIMEOUT(!rotulo("avisoDesligada")->isVisible(), 10000);
    }

    void linhaDoResgate()
    {
        mudarModelo(eq, [&](QJsonObject& m) {
            QJsonObject em1 = zuna::sim::rede::placa(m, QStringLiteral("em1"));
            QJsonArray e = em1.value(QLatin1String("enderecos")).toArray();
            e.append(endereco("169.254.77.1", "255.255.0.0", false, true));
            definirEnderecos(m, QStringLiteral("em1"), e);
        });
        tela->aoEntrar();
        const QString ligado = QStringLiteral("Rede de segurança: 169.254.77.1 em em1 continua alcançável se algo der errado.");
        QTRY_COMPARE_WITH_TIMEOUT(rotulo("avisoResgate")->texto(), ligado, 10000);
        // The first load's address read is answered before the log is cleared,
        // so the count below is the reload's alone.
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->rowCount() > 0, 10000);

        // A failed read keeps the line.
        eq.definirFalha(QStringLiteral("ip"), QStringLiteral("resgate"),
                        zuna::sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Falhou a leitura.")));
        eq.limparComandos();
        tela->recarregar();
        QTRY_VERIFY_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em0"))) == 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // the failed read answered
        QCOMPARE(rotulo("avisoResgate")->texto(), ligado);
        QCOMPARE(aviso()->texto(), QString());

        // Switched off.
        eq.limparFalhas();
        mudarModelo(eq, [&](QJsonObject& m) {
            QJsonObject em1 = zuna::sim::rede::placa(m, QStringLiteral("em1"));
            QJsonArray e;
            for (const QJsonValue& v : em1.value(QLatin1String("enderecos")).toArray())
                if (!v.toObject().value(QLatin1String("resgate")).toBool())
                    e.append(v);
            definirEnderecos(m, QStringLiteral("em1"), e);
        });
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(rotulo("avisoResgate")->texto(),
                                  QStringLiteral("SEM rede de segurança: o endereço de emergência está desligado "
                                                 "(ligue em Configurações)."),
                                  10000);
    }

    // A rescue address whose tool writes "ligado" as a word or a number is
    // on, never "SEM rede de segurança".
    void resgateEmPalavras_data()
    {
        QTest::addColumn<QByteArray>("verdadeiro");
        QTest::addColumn<QByteArray>("falso");
        QTest::newRow("sim e não") << QByteArray("sim") << QByteArray("não");
        QTest::newRow("true e false em texto") << QByteArray("true") << QByteArray("false");
        QTest::newRow("1 e 0") << QByteArray("1") << QByteArray("0");
    }
    void resgateEmPalavras()
    {
        QFETCH(QByteArray, verdadeiro);
        QFETCH(QByteArray, falso);
        mudarModelo(eq, [&](QJsonObject& m) {
            QJsonObject em1 = zuna::sim::rede::placa(m, QStringLiteral("em1"));
            QJsonArray e = em1.value(QLatin1String("enderecos")).toArray();
            e.append(endereco("169.254.77.1", "255.255.0.0", false, true));
            definirEnderecos(m, QStringLiteral("em1"), e);
        });
        eq.definirFalha(QStringLiteral("ip"), QString(), zuna::sim::Falha::booleanosComo(verdadeiro, falso));
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(
            rotulo("avisoResgate")->texto(),
            QStringLiteral("Rede de segurança: 169.254.77.1 em em1 continua alcançável se algo der errado."), 10000);
    }

    void falhasDeLeitura_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::newRow("lista de placas") << "interface" << "listar";
        QTest::newRow("enderecos da placa") << "ip" << "enderecos";
    }
    void falhasDeLeitura()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        esperarTabelaDe(QStringLiteral("em0"), 1);
        const int placasAntes = seletor()->count();
        eq.definirFalha(ferramenta, verbo, zuna::sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Deu <b>errado</b>.")));
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(aviso()->texto(), QStringLiteral("Deu <b>errado</b>."), 10000);
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
        QCOMPARE(seletor()->count(), placasAntes);
        QCOMPARE(tabela()->rowCount(), 1);
        QCOMPARE(tabela()->texto(0, 0), QStringLiteral("127.0.0.1/8"));
        // The next visit clears the line.
        eq.limparFalhas();
        eq.limparComandos();
        tela->aoEntrar();
        QCOMPARE(aviso()->texto(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(pedidosDe(linhaEnderecos(QStringLiteral("em0"))), 1, 10000);
    }

    void vitrineNaoPedeNada()
    {
        tela->ativarModoVitrine();
        eq.limparComandos();
        tela->aoEntrar();
        tela->recarregar();
        tela->escolherPlaca(QStringLiteral("em1"));
        QTest::qWait(300);
        QCOMPARE(eq.linhas(), QStringList{});
        for (auto* p : tela->findChildren<zuna::PainelCyber*>())
            QVERIFY(!p->animado());
    }

    // Pictures for a person to look at (ZUNA_FOTOS=<folder>): the badges, a long
    // markup-looking rescue card name and both rescue lines, in the three themes.
    void fotografar()
    {
        const QString pasta = qEnvironmentVariable("ZUNA_FOTOS");
        if (pasta.isEmpty())
            QSKIP("ZUNA_FOTOS não definido");
        mudarModelo(eq, [&](QJsonObject& m) {
            definirEnderecos(m, QStringLiteral("em0"),
                             {endereco("127.0.0.1", "255.0.0.0", true), endereco("169.254.77.1", "255.255.0.0", false, true),
                              endereco("10.20.30.40", "255.255.255.0", false)});
            QJsonObject em0 = zuna::sim::rede::placa(m, QStringLiteral("em0"));
            em0.insert(QStringLiteral("dhcp"), true);
            zuna::sim::rede::gravarPlaca(m, em0);
        });
        const QStringList temas{QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")};
        for (int passo = 0; passo < 2; ++passo) {
            if (passo == 1)
                mudarModelo(eq, [&](QJsonObject& m) {
                    definirEnderecos(m, QStringLiteral("em0"), {endereco("127.0.0.1", "255.0.0.0", true)});
                });
            tela->aoEntrar();
            QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
            if (passo == 1)
                escolher(QStringLiteral("em3"));
            QTRY_VERIFY_WITH_TIMEOUT(!rotulo("avisoResgate")->texto().isEmpty() && tabela()->rowCount() > 0, 10000);
            QTest::qWait(400);
            for (const QString& t : temas) {
                zuna::Tema::instancia()->definirVariante(zuna::Tema::varianteDoNome(t));
                QTest::qWait(100);
                tela->grab().save(QStringLiteral("%1/ip-%2-%3.png").arg(pasta, QString::number(passo), t));
            }
        }
        zuna::Tema::instancia()->definirVariante(zuna::Tema::Neon);
    }

    // Last: the session becomes read-only.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        QVERIFY(zuna::Sessao::instancia()->somenteLeitura());
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 1, 10000);
        QCOMPARE(eq.linhas().mid(0, 3), (QStringList{kResgate, kListar, linhaEnderecos(QStringLiteral("em0"))}));
        for (const char* nome : {"botaoAcrescentar", "botaoDefinir", "botaoDhcp"})
            QVERIFY2(!tela->findChild<zuna::BotaoCyber*>(QLatin1String(nome))->isEnabled(), nome);
        const auto botoes = tabela()->acoes(0);
        QCOMPARE(botoes.size(), 2);
        for (const zuna::AcaoDaLinha& b : botoes)
            QVERIFY(!b.habilitada);
        QVERIFY(selo("seloConexao")->isVisible());
        QCOMPARE(selosDaLinha(0), QStringList{"SEU ACESSO"});
    }
};

ZUNA_TESTE_MAIN(tst_tela_ip, TesteTelaIp)
#include "tst_tela_ip.moc"
