// The routes screen against the simulated appliance (connected to 127.0.0.1,
// which "default" and 127.0.0.0/8 of the seed cover): counts, colours, the
// ACESSO badge, the add and edit dialog with the access warning, the typed
// removal, REAPLICAR and LIMPAR_INATIVAS.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaRotas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

using zuna::TabelaCyber;
using zuna::TelaRotas;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::opcoesDe;

namespace {

const QString kListarTelaRotas = QStringLiteral("'/opt/zuna/bin/rotas' 'listar'");
const QString kInterfaces = QStringLiteral("'/opt/zuna/bin/rotas' 'interfaces'");

} // namespace

class TesteTelaRotas : public zuna::teste::rede::BaseDeTela<TelaRotas> {
    Q_OBJECT

    TabelaCyber* tabela() const { return tela->findChild<TabelaCyber*>(QStringLiteral("tabela")); }
    zuna::LinhaDeAviso* situacao() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("situacao")); }
    zuna::BotaoCyber* botao(const char* nome) const { return tela->findChild<zuna::BotaoCyber*>(QLatin1String(nome)); }
    int linhaDe(const QString& destino, int fib = 0) const
    {
        for (int r = 0; r < tabela()->rowCount(); ++r) {
            if (tabela()->texto(r, 0) == destino && tabela()->texto(r, 6).toInt() == fib)
                return r;
        }
        return -1;
    }
    // The badges by the destination and the row's actions.
    QStringList selos(const QString& destino, int fib = 0) const
    {
        QStringList textos;
        for (const zuna::SeloDaCelula& s : tabela()->selos(linhaDe(destino, fib), 0))
            textos << s.texto;
        return textos;
    }
    QList<zuna::AcaoDaLinha> acoes(const QString& destino, int fib = 0) const
    {
        return tabela()->acoes(linhaDe(destino, fib));
    }
    zuna::dominio::rotas::Rota rota(const QString& destino, int fib = 0)
    {
        zuna::dominio::rotas::Rota r;
        r.destino = destino;
        r.fib = fib;
        for (const QJsonValue& v : eq.estado(QStringLiteral("interface")).value(QLatin1String("rotas")).toArray()) {
            const QJsonObject o = v.toObject();
            if (o.value(QLatin1String("destino")).toString() == destino
                && o.value(QLatin1String("fib")).toInt() == fib) {
                r.gateway = o.value(QLatin1String("gateway")).toString();
                r.netif = o.value(QLatin1String("netif")).toString();
                r.mtu = o.value(QLatin1String("mtu")).toInt();
                r.tipo = o.value(QLatin1String("tipo")).toString();
                r.ativa = o.value(QLatin1String("ativa")).toBool();
            }
        }
        return r;
    }
    void carregar()
    {
        eq.limparComandos();
        tabela()->limparLendo();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kListarTelaRotas, kInterfaces}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->rowCount() > 0, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // every read answered before the log is cleared
        eq.limparComandos();
    }
    void comFibs(int n)
    {
        QJsonObject m = eq.estado(QStringLiteral("interface"));
        m.insert(QLatin1String("fib_count"), n);
        eq.definirEstado(QStringLiteral("interface"), m);
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        tela = new TelaRotas;
        tela->resize(1200, 700);
        tela->show();
        carregar();
    }
    void cleanup() { fecharTela(); }

    // A list that could not be read: the notice line gives the appliance's
    // error and the table says it failed instead of reading forever; the
    // next read that works fills it.
    void leituraQueFalha()
    {
        delete tela;
        eq.definirFalha(QStringLiteral("rotas"), QStringLiteral("listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem rotas agora.")));
        tela = new TelaRotas;
        tela->resize(1200, 700);
        tela->show();
        QCOMPARE(tabela()->mensagemMostrada(), QStringLiteral("Lendo…"));
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Sem rotas agora."), 10000);
        QCOMPARE(tabela()->rowCount(), 0);
        QVERIFY(!tabela()->mensagemMostrada().isEmpty());
        QVERIFY(tabela()->mensagemMostrada() != QStringLiteral("Lendo…"));
        eq.limparFalhas();
        tela->recarregar();
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->rowCount() > 0, 10000);
        QVERIFY(tabela()->mensagemMostrada().isEmpty());
    }

    // Hundreds of routes: every one is a row and the last one's actions act on
    // it; the count line counts them all without widening the screen, the
    // notice line is left to the changes, and the routing-table field of the
    // editor is typed when the appliance reports thousands of tables.
    void muitasRotas()
    {
        const QSize padrao = tela->minimumSizeHint();
        eq.ferramenta(QStringLiteral("interface"))->alterarEstado([](QJsonObject& m) {
            QJsonArray rotas = m.value(QStringLiteral("rotas")).toArray();
            for (int i = 0; i < 300; ++i)
                rotas.append(
                    QJsonObject{{QStringLiteral("destino"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                                {QStringLiteral("gateway"), QStringLiteral("192.168.10.253")},
                                {QStringLiteral("netif"), QStringLiteral("em1")},
                                {QStringLiteral("flags"), QStringLiteral("UGS")},
                                {QStringLiteral("tipo"), QStringLiteral("estatica")},
                                {QStringLiteral("fib"), 0},
                                {QStringLiteral("sistema"), false},
                                {QStringLiteral("persistente"), true},
                                {QStringLiteral("ativa"), true}});
            m.insert(QStringLiteral("rotas"), rotas);
            m.insert(QStringLiteral("fib_count"), 65536);
        });
        carregar();
        QVERIFY(!QTest::currentTestFailed());
        // The reload after a change keeps that change's message on the notice line.
        tela->mostrarAviso(QStringLiteral("Rota alterada."), zuna::Rotulo::Ok);
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tabela()->rowCount(), 307);
        QCOMPARE(tela->findChild<zuna::Rotulo*>(QStringLiteral("resumo"))->texto(),
                 QStringLiteral("303 ativas / 2 inativas / 2 do sistema"));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Rota alterada."));
        QVERIFY(tela->minimumSizeHint().width() <= padrao.width() + 4);

        {
            // The last row's editor is about the last route.
            const int ultima = linhaDe(QStringLiteral("10.1.43.0/24"));
            QVERIFY(ultima >= 0);
            zuna::teste::UsuarioDeDialogos usuario;
            usuario.responder([](zuna::teste::DialogoAberto& d) {
                QCOMPARE(d.titulo(), QStringLiteral("Rota para 10.1.43.0/24"));
                d.cancelar();
            });
            QVERIFY(zuna::teste::acionarNaTabela(tabela(), ultima, QStringLiteral("editar")));
            QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        }
        zuna::teste::UsuarioDeDialogos usuario;
        usuario.responder([](zuna::teste::DialogoAberto& d) {
            QVERIFY(!d.seletor(QStringLiteral("Tabela de rotas")));
            QLineEdit* tabelaDigitada = d.campo(QStringLiteral("tabela de rotas (0 a 65535; 0 = a principal)"));
            QVERIFY(tabelaDigitada);
            QCOMPARE(tabelaDigitada->text(), QStringLiteral("0"));
            d.preencher(QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral("10.99.0.0/16"));
            tabelaDigitada->setText(QStringLiteral("65536"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("A tabela de rotas vai de 0 a 65535."));
            d.cancelar();
        });
        tela->abrirRota(zuna::dominio::rotas::Rota{}, true);
        QCOMPARE(usuario.pendentes(), 0);
    }

    void tabelaEContagens()
    {
        QCOMPARE(tela->findChild<zuna::Rotulo*>(QStringLiteral("resumo"))->texto(),
                 QStringLiteral("3 ativas / 2 inativas / 2 do sistema"));
        QVERIFY(botao("botaoLimpar")->isVisibleTo(tela));
        const QColor atencao = zuna::Tema::instancia()->atencao();
        QCOMPARE(tabela()->corDaCelula(linhaDe(QStringLiteral("172.20.0.0/16")), 0), atencao);
        QVERIFY(tabela()->corDaCelula(linhaDe(QStringLiteral("default")), 0) != atencao);
        const int padrao = linhaDe(QStringLiteral("default"));
        QCOMPARE(tabela()->texto(padrao, 5), QStringLiteral("—"));
        QCOMPARE(tabela()->texto(linhaDe(QStringLiteral("127.0.0.0/8")), 1), QStringLiteral("—"));
        QCOMPARE(tabela()->texto(linhaDe(QStringLiteral("10.50.0.0/16"), 1), 5), QStringLiteral("1400"));
        // Badges and buttons.
        QCOMPARE(selos(QStringLiteral("default")), QStringList{QStringLiteral("ACESSO")});
        QCOMPARE(selos(QStringLiteral("127.0.0.0/8")), QStringList{QStringLiteral("ACESSO")});
        QVERIFY(selos(QStringLiteral("10.50.0.0/16"), 1).isEmpty());
        QCOMPARE(acoes(QStringLiteral("10.50.0.0/16"), 1).size(), 2);
        QCOMPARE(selos(QStringLiteral("127.0.0.1")), QStringList{QStringLiteral("do sistema")});
        QVERIFY(acoes(QStringLiteral("127.0.0.1")).isEmpty());
        // An inactive route says so in words too: its badge, the badge's
        // tooltip and what the cell reads aloud, not only its colour.
        const int inativa = linhaDe(QStringLiteral("172.20.0.0/16"));
        const QList<zuna::SeloDaCelula> dela = tabela()->selos(inativa, 0);
        QCOMPARE(dela.size(), 1);
        QCOMPARE(dela.first().texto, QStringLiteral("INATIVA"));
        QVERIFY(dela.first().dica.contains(QStringLiteral("não vale no sistema")));
        const QString falado = tabela()->model()->index(inativa, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(falado.contains(QStringLiteral("172.20.0.0/16"))
                     && falado.contains(QStringLiteral("inativa"), Qt::CaseInsensitive),
                 qPrintable(falado));
        const QString ativa = tabela()->model()->index(padrao, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(!ativa.contains(QStringLiteral("inativa"), Qt::CaseInsensitive), qPrintable(ativa));
    }

    void adicionarComAviso()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Adicionar rota"));
            QVERIFY(d.campo(QStringLiteral("destino (default ou 10.0.0.0/8)"))->isEnabled());
            QCOMPARE(opcoesDe(d.seletor(QStringLiteral("Tabela de rotas"))),
                     (QStringList{"0  (a tabela principal)", "1"}));
            d.preencher(QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral("127.5.0.0/16"));
            d.preencher(QStringLiteral("MTU (opcional)"), QStringLiteral("575"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O MTU precisa ficar entre 576 e 9000."));
            d.preencher(QStringLiteral("MTU (opcional)"), QStringLiteral("abc"));
            QVERIFY(!d.confirmar());
            d.preencher(QStringLiteral("MTU (opcional)"), QString());
            d.escolher(QStringLiteral("Placa"), QStringLiteral("em0"));
            QVERIFY(d.confirmar());
        });
        botao("botaoAdicionar")->click();
        // The routes read right before the add (what an add whose answer
        // never came is checked against), then the add.
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() >= 2, 10000);
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{kListarTelaRotas,
                              QStringLiteral(R"('/opt/zuna/bin/rotas' 'adicionar' )"
                                             R"('{"destino":"127.5.0.0/16","fib":0,"interface":"em0"}')")}));
        QCOMPARE(usuario.vistos().size(), 1); // 127.5.0.0/16 does not carry 127.0.0.1: no warning
    }

    void defaultEmOutraCaixa()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral(" Default "));
            d.escolher(QStringLiteral("Tabela de rotas"), QStringLiteral("1"));
            d.preencher(QStringLiteral("gateway (vazio = direto pela placa)"), QStringLiteral(" 192.168.10.1 "));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta rota sustenta o seu acesso"));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("Você está mexendo na rota padrão — a que leva a tudo que não é da rede local."));
            QVERIFY(d.confirmar());
        });
        botao("botaoAdicionar")->click();
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() >= 2, 10000);
        QCOMPARE(eq.linhas().at(1),
                 QStringLiteral(
                     R"('/opt/zuna/bin/rotas' 'adicionar' '{"destino":"default","fib":1,"gateway":"192.168.10.1"}')"));
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(QStringLiteral("default"), 1) >= 0, 10000);
    }

    void editarComAvisoCancelado()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Rota para 127.0.0.0/8"));
            QVERIFY(!d.campo(QStringLiteral("destino (default ou 10.0.0.0/8)"))->isEnabled());
            d.preencher(QStringLiteral("MTU (opcional)"), QStringLiteral("1500"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textosCrus().value(0),
                     QStringLiteral("O endereço com que você está conectado (<b>127.0.0.1</b>) "
                                    "cai dentro do destino desta rota."));
            d.cancelar();
        });
        tela->abrirRota(rota(QStringLiteral("127.0.0.0/8")), false);
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
    }

    void tabelasEPlacas()
    {
        // One table: no choice, the route's own fib kept. The appliance
        // refuses a table it no longer has: the editor opens again, still
        // with no choice, and with its reason; nothing is read in between.
        comFibs(1);
        carregar();
        UsuarioDeDialogos usuario;
        for (int i = 0; i < 2; ++i)
            usuario.responder([i](DialogoAberto& d) {
                QVERIFY(!d.seletor(QStringLiteral("Tabela de rotas")));
                if (i == 0) {
                    d.preencher(QStringLiteral("MTU (opcional)"), QStringLiteral("1500"));
                    QVERIFY(d.confirmar());
                }
                else
                    d.cancelar();
            });
        tela->abrirRota(rota(QStringLiteral("10.50.0.0/16"), 1), false);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        // The routes read before the save, the save; nothing after it.
        QCOMPARE(eq.linhas().size(), 2);
        QCOMPARE(eq.linhas().first(), kListarTelaRotas);
        QVERIFY(eq.linhas().at(1).contains(QLatin1String(R"("fib":1)")));
        QCOMPARE(usuario.vistos().at(1).titulo, usuario.vistos().at(0).titulo);
        QVERIFY2(usuario.vistos().at(1).textos.contains(QStringLiteral("A tabela 1 não existe (há 1).")),
                 qPrintable(usuario.vistos().at(1).textos.join(QLatin1Char('\n'))));

        // Four tables (0 to 3); a route in table 7 keeps it; a vanished card stays chosen.
        comFibs(4);
        carregar();
        zuna::dominio::rotas::Rota r = rota(QStringLiteral("10.60.0.0/16"), 2);
        r.fib = 7;
        usuario.esquecer();
        usuario.responder([](DialogoAberto& d) {
            const QComboBox* t = d.seletor(QStringLiteral("Tabela de rotas"));
            QCOMPARE(opcoesDe(t), (QStringList{"0  (a tabela principal)", "1", "2", "3", "7  (atual)"}));
            QCOMPARE(t->currentData().toString(), QStringLiteral("7"));
            const QComboBox* p = d.seletor(QStringLiteral("Placa"));
            QCOMPARE(p->currentText(), QStringLiteral("em7  (não existe mais)"));
            d.cancelar();
        });
        tela->abrirRota(r, false);
        QCOMPARE(usuario.vistos().size(), 1);
    }

    void removerDefaultExigeAPalavra()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a rota para default?"));
            QCOMPARE(d.textosCrus().value(0),
                     QStringLiteral("A rota para <b>default</b> via <b>192.168.10.254</b> será removida."));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("  DEFAULT "));
            QVERIFY(d.confirmar());
        });
        tela->confirmarRemocao(rota(QStringLiteral("default")));
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000);
        QCOMPARE(eq.linhas().first(),
                 QStringLiteral(R"('/opt/zuna/bin/rotas' 'remover' '{"destino":"default","fib":0}')"));
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(QStringLiteral("default")), -1, 10000);
        QCOMPARE(situacao()->texto(), QStringLiteral("Rota para default removida."));
    }

    void removerSemAcessoNaoPedePalavra()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().size(), 1);
            QVERIFY(d.confirmar());
        });
        tela->confirmarRemocao(rota(QStringLiteral("10.50.0.0/16"), 1));
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000);
        QCOMPARE(eq.linhas().first(),
                 QStringLiteral(R"('/opt/zuna/bin/rotas' 'remover' '{"destino":"10.50.0.0/16","fib":1}')"));
    }

    void reaplicarELimpar()
    {
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.confirmar();
        botao("botaoReaplicar")->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            eq.linhas(), (QStringList{"'/opt/zuna/bin/rotas' 'reaplicar'", kListarTelaRotas, kInterfaces}), 10000);
        eq.limparComandos();
        botao("botaoLimpar")->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            eq.linhas(), (QStringList{"'/opt/zuna/bin/rotas' 'limpar-inativas'", kListarTelaRotas, kInterfaces}),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(!botao("botaoLimpar")->isVisibleTo(tela), 10000);
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        carregar();
        QVERIFY(!botao("botaoAdicionar")->isEnabled());
        QVERIFY(!botao("botaoLimpar")->isEnabled());
        QVERIFY(!botao("botaoReaplicar")->isEnabled());
        QCOMPARE(botao("botaoReaplicar")->toolTip(), QStringLiteral("REAPLICAR: sua sessão é somente leitura."));
        QCOMPARE(acoes(QStringLiteral("default")).size(), 2);
        for (const zuna::AcaoDaLinha& a : acoes(QStringLiteral("default")))
            QVERIFY(!a.habilitada);
        UsuarioDeDialogos usuario;
        // Even when reached, the handler refuses before any dialog or request.
        tela->pedirReaplicar();
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        tela->confirmarLimpeza();
        tela->abrirRota(rota(QStringLiteral("default")), false);
        tela->confirmarRemocao(rota(QStringLiteral("default")));
        QTest::qWait(200);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // The screen at the content size of a 1280×720 window, with a long route list
    // and a hostile card name, in the three themes (ZUNA_CAPTURAS=<pasta>).
    void capturas_data() { zuna::teste::Captura::temas(); }
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        eq.ferramenta(QStringLiteral("interface"))->alterarEstado([](QJsonObject& m) {
            QJsonArray rotas = m.value(QStringLiteral("rotas")).toArray();
            for (int i = 0; i < 400; ++i)
                rotas.append(
                    QJsonObject{{QStringLiteral("destino"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                                {QStringLiteral("gateway"), QStringLiteral("192.168.10.253")},
                                {QStringLiteral("netif"), QStringLiteral("em1<b>longa-demais-para-a-coluna</b>")},
                                {QStringLiteral("flags"), QStringLiteral("UGS")},
                                {QStringLiteral("tipo"), QStringLiteral("estatica")},
                                {QStringLiteral("fib"), 0},
                                {QStringLiteral("ativa"), i % 3 != 0}});
            m.insert(QStringLiteral("rotas"), rotas);
        });
        tela->resize(1000, 600);
        carregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("rotas-1280x720"))));
    }
};

ZUNA_TESTE_MAIN(tst_tela_rotas, TesteTelaRotas)
#include "tst_tela_rotas.moc"
