// The PPP screen's frame and its two client sub-tabs against the simulated
// appliance: what an entry reads, which tab key each strip combination gives,
// the status line, the PPPoE and L2TP tables, editors, toggles and removals
// through the dialog seam, a read-only login, and pictures in three themes.
#include "ApoioPpp.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "ppp/Checagens.h"
#include "ppp/PecasPpp.h"
#include "ppp/TelaPpp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

using zuna::teste::ppp::compacto;

namespace {

const QString kPpp = QStringLiteral("ppp");
const QString kInterface = QStringLiteral("interface");
const QString kLerPlacas = QStringLiteral("'/opt/zuna/bin/interface' 'listar'");

QString linhaPpp(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' ") + resto;
}

const QString kLerPppoe = linhaPpp(QStringLiteral("'pppoe-cliente' 'listar'"));
const QString kLerL2tp = linhaPpp(QStringLiteral("'l2tp-cliente' 'listar'"));

QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(QByteArray(texto)).object();
}

QStringList coluna(const zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

// The actions of a row, in order: toggle, edit, remove.
QList<zuna::AcaoDaLinha> botoesDaLinha(const zuna::TabelaCyber* t, int linha)
{
    return t->acoes(linha, 5);
}

// A cell's own tooltip (none: empty; the table shows a cut text whole besides).
QString dicaDaCelula(const zuna::TabelaCyber* t, int linha, int c)
{
    return t->model()->index(linha, c).data(Qt::AccessibleDescriptionRole).toString();
}

QColor corDoTom(int tom)
{
    auto* tema = zuna::Tema::instancia();
    switch (tom) {
    case zuna::Rotulo::Ok: return tema->ok();
    case zuna::Rotulo::Atencao: return tema->atencao();
    case zuna::Rotulo::Fraco: return tema->textoFraco();
    default: return {};
    }
}

// The lines that change something (everything but the reads).
QStringList mudancas(const QStringList& linhas)
{
    QStringList saida;
    for (const QString& l : linhas)
        if (!l.endsWith(QLatin1String("'listar'")))
            saida << l;
    return saida;
}

} // namespace

namespace zuna {

namespace ppp = dominio::ppp;

class TesteTelaPpp : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaPpp> tela;

    void abrir(const QString& chave = QStringLiteral("pppoe-client"))
    {
        tela = teste::ppp::abrirTelaPpp(chave);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // Replaces one client group's list in the simulated tool.
    void definirClientes(const QString& grupo, const QJsonArray& clientes)
    {
        eq.ferramenta(kPpp)->alterarEstado([&](QJsonObject& e) {
            QJsonObject g = e.value(grupo).toObject();
            g.insert(QStringLiteral("clientes"), clientes);
            e.insert(grupo, g);
        });
    }

    // Changes one stored client of a group.
    void mudarCliente(const QString& grupo, int id, const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonArray lista = clientesNoEstado(grupo);
        for (int i = 0; i < lista.size(); ++i) {
            QJsonObject c = lista.at(i).toObject();
            if (c.value(QLatin1String("id")).toInt() == id) {
                mudar(c);
                lista.replace(i, c);
            }
        }
        definirClientes(grupo, lista);
    }

    QJsonArray clientesNoEstado(const QString& grupo) const
    {
        return eq.estado(kPpp).value(grupo).toObject().value(QLatin1String("clientes")).toArray();
    }

    QJsonObject clienteNoEstado(const QString& grupo, int id) const
    {
        for (const QJsonValue& v : clientesNoEstado(grupo))
            if (v.toObject().value(QLatin1String("id")).toInt() == id)
                return v.toObject();
        return {};
    }

    // The table row showing the connection `id` (the tables keep the list's order).
    int linhaDoId(const QString& grupo, int id) const
    {
        const QJsonArray lista = clientesNoEstado(grupo);
        for (int i = 0; i < lista.size(); ++i)
            if (lista.at(i).toObject().value(QLatin1String("id")).toInt() == id)
                return i;
        return -1;
    }

    void clicar(TabelaCyber* tabela, int linha, int botao)
    {
        const auto botoes = botoesDaLinha(tabela, linha);
        QCOMPARE(botoes.size(), 3);
        QVERIFY(zuna::teste::acionarNaTabela(tabela, linha, botoes.at(botao).chave));
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    QString textoDoStatus() const { return tela->status->texto(); }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.ferramenta(kPpp)->redefinirEstado();
        eq.ferramenta(kInterface)->redefinirEstado();
        // provedor-a made the internet link (the seed keeps the default route
        // on em1): the badge and the warnings below are about it.
        eq.ferramenta(kPpp)->alterarEstado([](QJsonObject& e) {
            QJsonObject g = e.value(QLatin1String("pppoe-cliente")).toObject();
            QJsonArray clientes = g.value(QLatin1String("clientes")).toArray();
            QJsonObject a = clientes.at(0).toObject();
            a.insert(QStringLiteral("add_default_route"), true);
            clientes.replace(0, a);
            g.insert(QStringLiteral("clientes"), clientes);
            e.insert(QStringLiteral("pppoe-cliente"), g);
        });
        eq.limparFalhas();
        eq.limparComandos();
    }

    void cleanup()
    {
        tela.reset();
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // ---- the frame

    void construcaoEPrimeiraEntrada()
    {
        tela = teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"), false);
        QCOMPARE(tela->abas->abaAtual(), QStringLiteral("pppoe"));
        QCOMPARE(tela->abasPppoe->abaAtual(), QStringLiteral("pppoe-client"));
        QCOMPARE(tela->abasL2tp->abaAtual(), QStringLiteral("l2tp-client"));
        QCOMPARE(tela->abasServidorPppoe->abaAtual(), QStringLiteral("psrv-servers"));
        QCOMPARE(tela->abasServidorL2tp->abaAtual(), QStringLiteral("lsrv-config"));
        QVERIFY(tela->status->isHidden());
        QVERIFY(tela->placas().isEmpty());
        QCOMPARE(tela->idDaTela(), QStringLiteral("ppp"));
        QCOMPARE(tela->tituloDaTela(), QStringLiteral("PPP"));
        QCOMPARE(eq.linhas(), QStringList{}); // building sends nothing

        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kLerPlacas, kLerPppoe}));
        QCOMPARE(tela->tabelaPppoe->rowCount(), 4);
        QVERIFY(!tela->placas().isEmpty());
    }

    // Connections the list holds without an id the client can act on are
    // said under the table (an id written as text is read); a list none of
    // whose connections could be read is a failed read, never "Nenhuma
    // conexão PPPoE".
    void conexoesIlegiveisDitas()
    {
        QJsonArray clientes = clientesNoEstado(QStringLiteral("pppoe-cliente"));
        const int lidas = int(clientes.size()) + 1;
        clientes.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("90")},
                                    {QStringLiteral("name"), QStringLiteral("id-em-texto")}});
        clientes.append(
            QJsonObject{{QStringLiteral("id"), QJsonValue()}, {QStringLiteral("name"), QStringLiteral("x")}});
        clientes.append(7);
        definirClientes(QStringLiteral("pppoe-cliente"), clientes);
        abrir();
        QTRY_COMPARE_WITH_TIMEOUT(tela->tabelaPppoe->rowCount(), lidas, 10000);
        QCOMPARE(tela->tabelaPppoe->texto(lidas - 1, AbaPppClientesPppoe::ColNome), QStringLiteral("id-em-texto"));
        QCOMPARE(tela->tabelaPppoe->resumo()->texto(), QStringLiteral("2 conexões PPPoE não puderam ser lidas."));

        definirClientes(QStringLiteral("pppoe-cliente"),
                        QJsonArray{QJsonObject{{QStringLiteral("id"), QJsonValue()}}, QStringLiteral("x")});
        abrir();
        QCOMPARE(tela->tabelaPppoe->rowCount(), 0);
        QCOMPARE(tela->tabelaPppoe->mensagemMostrada(), QStringLiteral("Não consegui ler as conexões PPPoE."));
    }

    // Thousands of cards the editor offers are let go while the screen is
    // left and read again on the next entry; a few are kept.
    void muitasPlacasSoltasAoSair()
    {
        abrir();
        const qsizetype poucas = tela->placas().size();
        QVERIFY(poucas > 0);
        tela->aoSair();
        QCOMPARE(tela->placas().size(), poucas);

        eq.ferramenta(kInterface)->alterarEstado([](QJsonObject& e) {
            QJsonArray placas = e.value(QLatin1String("placas")).toArray();
            const QJsonObject modelo = placas.first().toObject();
            for (int i = 0; i < TabelaCyber::kListaLonga; ++i) {
                QJsonObject p = modelo;
                p.insert(QStringLiteral("nome"), QStringLiteral("vlan%1").arg(i));
                p.insert(QStringLiteral("tipo"), QStringLiteral("vlan"));
                placas.append(p);
            }
            e.insert(QStringLiteral("placas"), placas);
        });
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tela->placas().size(), poucas + TabelaCyber::kListaLonga);
        QCOMPARE(tela->placas().last().nome, QStringLiteral("vlan%1").arg(TabelaCyber::kListaLonga - 1));
        tela->aoSair();
        QVERIFY(tela->placas().isEmpty());
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tela->placas().size(), poucas + TabelaCyber::kListaLonga);
    }

    void chaveDaAbaVisivel_data()
    {
        QTest::addColumn<QStringList>("ids"); // shown on every strip that has them, in order
        QTest::addColumn<QString>("chave");
        QTest::newRow("cliente pppoe") << QStringList{"pppoe", "pppoe-client", "l2tp-server"} << "pppoe-client";
        QTest::newRow("servidor pppoe, primeira") << QStringList{"pppoe", "pppoe-server"} << "psrv-servers";
        QTest::newRow("servidor pppoe, conexões") << QStringList{"pppoe-server", "psrv-active"} << "psrv-active";
        QTest::newRow("servidor pppoe, perfis") << QStringList{"pppoe-server", "psrv-profiles"} << "psrv-profiles";
        QTest::newRow("servidor pppoe com a faixa l2tp no servidor")
            << QStringList{"pppoe-server", "psrv-secrets", "l2tp-server", "lsrv-pools"} << "psrv-secrets";
        QTest::newRow("cliente l2tp") << QStringList{"l2tp", "pppoe-server"} << "l2tp-client";
        QTest::newRow("servidor l2tp, primeira") << QStringList{"l2tp", "l2tp-server"} << "lsrv-config";
        QTest::newRow("servidor l2tp, faixas") << QStringList{"l2tp", "l2tp-server", "lsrv-pools"} << "lsrv-pools";
        QTest::newRow("servidor l2tp, conexões")
            << QStringList{"l2tp", "l2tp-server", "lsrv-active", "psrv-pools"} << "lsrv-active";
        QTest::newRow("volta ao cliente l2tp")
            << QStringList{"l2tp", "l2tp-server", "lsrv-secrets", "l2tp-client"} << "l2tp-client";
    }
    void chaveDaAbaVisivel()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, chave);
        tela = teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"), false);
        for (const QString& id : ids)
            for (Abas* a :
                 {tela->abas, tela->abasPppoe, tela->abasL2tp, tela->abasServidorPppoe, tela->abasServidorL2tp}) {
                const QSignalBlocker bloqueio(a);
                a->mostrar(id);
            }
        QCOMPARE(tela->chaveVisivel(), chave);
    }

    // One entry on each tab key sends its row of reads, in order, and nothing else.
    void leiturasDeCadaAba_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QStringList>("linhas");
        const auto grupo = [](const char* g, const char* resto) {
            return linhaPpp(QStringLiteral("'%1' %2").arg(QLatin1String(g), QLatin1String(resto)));
        };
        QTest::newRow("pppoe-client") << "pppoe-client" << QStringList{kLerPlacas, kLerPppoe};
        QTest::newRow("l2tp-client") << "l2tp-client" << QStringList{kLerL2tp};
        QTest::newRow("lsrv-config") << "lsrv-config"
                                     << QStringList{grupo("l2tp-servidor", "'status'"),
                                                    grupo("l2tp-servidor", "'profiles-ler'"),
                                                    grupo("l2tp-servidor", "'config-ler'")};
        QTest::newRow("psrv-servers") << "psrv-servers"
                                      << QStringList{grupo("pppoe-servidor", "'profiles-ler'"),
                                                     grupo("pppoe-servidor", "'config-ler'")};
        for (const auto& [chave, g] : {std::pair{"psrv", "pppoe-servidor"}, std::pair{"lsrv", "l2tp-servidor"}}) {
            const QString c = QLatin1String(chave);
            QTest::newRow(qPrintable(c + QStringLiteral("-profiles")))
                << c + QStringLiteral("-profiles") << QStringList{grupo(g, "'pools-ler'"), grupo(g, "'profiles-ler'")};
            QTest::newRow(qPrintable(c + QStringLiteral("-secrets")))
                << c + QStringLiteral("-secrets") << QStringList{grupo(g, "'profiles-ler'"), grupo(g, "'secrets-ler'")};
            QTest::newRow(qPrintable(c + QStringLiteral("-pools")))
                << c + QStringLiteral("-pools") << QStringList{grupo(g, "'pools-ler'")};
        }
        // The sessions of the first server's card only.
        QTest::newRow("psrv-active") << "psrv-active"
                                     << QStringList{grupo("pppoe-servidor", "'config-ler'"),
                                                    grupo("pppoe-servidor", "'ativos' 'em1'")};
        QTest::newRow("lsrv-active") << "lsrv-active" << QStringList{grupo("l2tp-servidor", "'ativos'")};
    }
    void leiturasDeCadaAba()
    {
        QFETCH(QString, chave);
        QFETCH(QStringList, linhas);
        abrir(chave);
        QCOMPARE(tela->chaveVisivel(), chave);
        QCOMPARE(eq.linhas(), linhas);
        QVERIFY2(tela->status->isHidden(), qPrintable(textoDoStatus()));
    }

    // No PPPoE server: no session read at all.
    void conexoesSemServidorNaoLeemSessoes()
    {
        eq.ferramenta(kPpp)->alterarEstado([](QJsonObject& e) {
            QJsonObject g = e.value(QLatin1String("pppoe-servidor")).toObject();
            g.insert(QStringLiteral("servers"), QJsonArray{});
            e.insert(QStringLiteral("pppoe-servidor"), g);
        });
        abrir(QStringLiteral("psrv-active"));
        QCOMPARE(eq.linhas(), QStringList{linhaPpp(QStringLiteral("'pppoe-servidor' 'config-ler'"))});
    }

    // A strip change reloads only what the new tab shows.
    void trocarDeAbaRecarregaSoOVisivel()
    {
        abrir();
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("l2tp"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kLerL2tp});
        QCOMPARE(tela->tabelaL2tp->rowCount(), 2);

        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("pppoe"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kLerPlacas, kLerPppoe}));
    }

    // A failed read leaves the rows and writes the status line in the danger
    // tone; a later good read keeps the message; the next entry clears it.
    void erroFicaAteAProximaEntrada()
    {
        abrir();
        QCOMPARE(tela->tabelaPppoe->rowCount(), 4);
        eq.definirFalha(kPpp, QStringLiteral("pppoe-cliente"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O serviço PPP não respondeu.")));
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(textoDoStatus(), QStringLiteral("O serviço PPP não respondeu."));
        QVERIFY(tela->status->isVisible());
        QCOMPARE(tela->status->corAtual(), Tema::instancia()->perigo());
        QCOMPARE(tela->tabelaPppoe->rowCount(), 4);

        eq.limparFalhas();
        definirClientes(QStringLiteral("pppoe-cliente"), QJsonArray{});
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tela->tabelaPppoe->rowCount(), 0);                                // the good read went through...
        QCOMPARE(textoDoStatus(), QStringLiteral("O serviço PPP não respondeu.")); // ...and left the error

        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->status->isHidden());
        QVERIFY(textoDoStatus().isEmpty());
    }

    // The card read fails silently: the clients show, only the editor refuses.
    // Only loopback cards count as no card at all.
    void editorSemPlacas_data()
    {
        QTest::addColumn<bool>("leituraFalha");
        QTest::addColumn<QString>("dito");
        // A failed read will not come by waiting.
        QTest::newRow("leitura das placas falhou")
            << true
            << "Não foi possível ler as placas do equipamento; nada foi enviado. Saia desta tela e volte a ela para "
               "ler de novo.";
        QTest::newRow("só a placa de loopback") << false << "Ainda não li as placas do equipamento. Tente de novo.";
    }
    void editorSemPlacas()
    {
        QFETCH(bool, leituraFalha);
        QFETCH(QString, dito);
        if (leituraFalha) {
            eq.definirFalha(kInterface, QStringLiteral("listar"), sim::Falha::okFalso(QStringLiteral("x"), "Falhou."));
        } else {
            eq.ferramenta(kInterface)->alterarEstado([](QJsonObject& e) {
                QJsonArray so;
                for (const QJsonValue& v : e.value(QLatin1String("placas")).toArray())
                    if (v.toObject().value(QLatin1String("tipo")).toString() == QLatin1String("loopback"))
                        so.append(v);
                QCOMPARE(so.size(), 1);
                e.insert(QStringLiteral("placas"), so);
            });
        }
        UsuarioDeDialogos usuario;
        abrir();
        QCOMPARE(tela->tabelaPppoe->rowCount(), 4);
        QVERIFY(tela->status->isHidden());

        tela->botaoNovaPppoe->click();
        QCOMPARE(textoDoStatus(), dito);
        clicar(tela->tabelaPppoe, 1, 1); // editing is refused too
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});
    }

    // The strips inside the pages reload only while the screen is shown:
    // after it is left no strip change sends anything, and entering again
    // reloads just what is visible.
    void faixasInternasSoRecarregamComATelaMostrada()
    {
        abrir(QStringLiteral("psrv-servers"));
        eq.limparComandos();
        tela->abasServidorPppoe->mostrar(QStringLiteral("psrv-pools"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaPpp(QStringLiteral("'pppoe-servidor' 'pools-ler'"))});

        tela->sair();
        eq.limparComandos();
        tela->abasServidorPppoe->mostrar(QStringLiteral("psrv-secrets"));
        tela->abasPppoe->mostrar(QStringLiteral("pppoe-client"));
        tela->abasServidorL2tp->mostrar(QStringLiteral("lsrv-pools"));
        tela->abas->mostrar(QStringLiteral("l2tp"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});

        tela->entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kLerL2tp});
    }

    // A change answered after the screen was left says so on the notice line
    // and reloads nothing.
    void respostaDepoisDeSairNaoRecarrega()
    {
        abrir(QStringLiteral("l2tp-client"));
        eq.limparComandos();
        ppp::ClienteL2tp parada;
        parada.id = 2;
        parada.status = QStringLiteral("stopped");
        tela->alternarL2tp(parada);
        tela->sair();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaPpp(QStringLiteral("'l2tp-cliente' 'ativar' '2'"))});
        QVERIFY(!textoDoStatus().isEmpty());
        QCOMPARE(tela->status->corAtual(), Tema::instancia()->ok());
    }

    // A family's list read for one sub-tab fills every sub-tab that shows it,
    // and only that family's.
    void listaLidaChegaAsAbasIrmas_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("irma");   // the sub-tab that did not read
        QTest::addColumn<QString>("tabela"); // its table
        QTest::addColumn<QString>("grupo");  // where the simulated tool keeps the list
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("outra"); // the same sub-tab of the other family: stays empty
        QTest::newRow("servidores leem os perfis") << "psrv-servers"
                                                   << "psrv-profiles"
                                                   << "tabelaPerfis"
                                                   << "pppoe-servidor"
                                                   << "profiles"
                                                   << "lsrv-profiles";
        QTest::newRow("usuários leem os perfis") << "psrv-secrets"
                                                 << "psrv-profiles"
                                                 << "tabelaPerfis"
                                                 << "pppoe-servidor"
                                                 << "profiles"
                                                 << "lsrv-profiles";
        QTest::newRow("perfis leem as faixas") << "lsrv-profiles"
                                               << "lsrv-pools"
                                               << "tabelaPools"
                                               << "l2tp-servidor"
                                               << "pools"
                                               << "psrv-pools";
        QTest::newRow("configuração l2tp lê os perfis") << "lsrv-config"
                                                        << "lsrv-profiles"
                                                        << "tabelaPerfis"
                                                        << "l2tp-servidor"
                                                        << "profiles"
                                                        << "psrv-profiles";
        QTest::newRow("conexões leem os servidores") << "psrv-active"
                                                     << "psrv-servers"
                                                     << "tabelaServidores"
                                                     << "pppoe-servidor"
                                                     << "servers"
                                                     << "";
    }
    void listaLidaChegaAsAbasIrmas()
    {
        QFETCH(QString, chave);
        QFETCH(QString, irma);
        QFETCH(QString, tabela);
        QFETCH(QString, grupo);
        QFETCH(QString, lista);
        QFETCH(QString, outra);
        abrir(chave);
        const qsizetype guardados = eq.estado(kPpp).value(grupo).toObject().value(lista).toArray().size();
        QVERIFY(guardados > 0);
        auto* t = teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), irma, tabela);
        QVERIFY(t);
        QCOMPARE(t->rowCount(), guardados);
        if (!outra.isEmpty())
            QCOMPARE(teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), outra, tabela)->rowCount(), 0);
    }

    // ---- PPPoE table

    void tabelaPppoeMontada()
    {
        abrir();
        TabelaCyber* t = tela->tabelaPppoe;
        QCOMPARE(t->columnCount(), 6);
        QStringList titulos;
        for (int c = 0; c < 6; ++c)
            titulos << t->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"NOME", "PLACA", "USUÁRIO", "SITUAÇÃO", "PLACA ATIVA", "AÇÕES"}));
        QCOMPARE(t->tipoDaColuna(2), zuna::TipoDeColuna::Nome);
        QCOMPARE(t->tipoDaColuna(0), zuna::TipoDeColuna::Nome);
        QCOMPARE(t->verticalHeader()->defaultSectionSize(), 34);
        // The actions column is as wide as its actions.
        const QRect remover = t->retanguloDaAcao(0, QStringLiteral("remover"));
        QVERIFY(!remover.isEmpty());
        QVERIFY(remover.right() <= t->columnViewportPosition(5) + t->columnWidth(5));

        // The default-route connection: its name with the badge beside it.
        QCOMPARE(coluna(t, 0), (QStringList{"provedor-a", "provedor-b", "reserva", "antigo"}));
        const QList<SeloDaCelula> selos = t->selos(0, 0);
        QCOMPARE(selos.size(), 1);
        QCOMPARE(selos.at(0).texto, QStringLiteral("LINK PRINCIPAL"));
        QCOMPARE(selos.at(0).dica, QStringLiteral("É esta conexão que traz a internet."));
        QCOMPARE(selos.at(0).tom, Selo::Atencao);
        QVERIFY(t->selos(1, 0).isEmpty());
        QCOMPARE(coluna(t, 1), (QStringList{"em0", "em1", "em2", "em3"}));
        QCOMPARE(coluna(t, 4), (QStringList{"pppoe0", "—", "pppoe2", "pppoe3"}));

        definirClientes(QStringLiteral("pppoe-cliente"), QJsonArray{});
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(),
                 QStringLiteral("Nenhuma conexão PPPoE.\n\nÉ assim que o equipamento se conecta "
                                "a um provedor que exige usuário e senha."));
    }

    void estadoDaConexaoPppoe_data()
    {
        QTest::addColumn<QString>("cliente"); // the fields of the link state, as the tool lists them
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<int>("tom");
        QTest::addColumn<bool>("dica");
        QTest::addColumn<QString>("icone");
        QTest::addColumn<QString>("ativa");
        QTest::newRow("conectado") << R"("status": "running", "active_iface": "pppoe0", "conectado": true)"
                                   << "CONECTADO" << int(Rotulo::Ok) << false << "parar"
                                   << "pppoe0";
        QTest::newRow("discando") << R"("status": "running", "active_iface": "", "conectado": false)"
                                  << "DISCANDO" << int(Rotulo::Atencao) << true << "parar"
                                  << "—";
        QTest::newRow("parado") << R"("status": "stopped", "active_iface": "", "conectado": false)"
                                << "PARADO" << int(Rotulo::Fraco) << false << "ligar"
                                << "—";
        QTest::newRow("parado com placa ativa") << R"("status": "stopped", "active_iface": "pppoe7")"
                                                << "PARADO" << int(Rotulo::Fraco) << false << "ligar"
                                                << "pppoe7";
        QTest::newRow("sem a chave conectado") << R"("status": "running", "active_iface": "pppoe3")"
                                               << "CONECTADO" << int(Rotulo::Ok) << false << "parar"
                                               << "pppoe3";
        // Not exactly "running": the toggle switches it on, although it reads as connected.
        QTest::newRow("outra situação com placa") << R"("status": "starting", "active_iface": "pppoe3")"
                                                  << "CONECTADO" << int(Rotulo::Ok) << false << "ligar"
                                                  << "pppoe3";
    }
    void estadoDaConexaoPppoe()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, palavra);
        QFETCH(int, tom);
        QFETCH(bool, dica);
        QFETCH(QString, icone);
        QFETCH(QString, ativa);
        const QByteArray texto = QStringLiteral(R"({"id": 9, "name": "x", "interface": "em1", "username": "u",
            "add_default_route": false, %1})")
                                     .arg(cliente)
                                     .toUtf8();
        definirClientes(QStringLiteral("pppoe-cliente"), QJsonArray{json(texto.constData())});
        UsuarioDeDialogos usuario;
        abrir();
        TabelaCyber* t = tela->tabelaPppoe;
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->texto(0, 3), palavra);
        QCOMPARE(t->corDaCelula(0, 3), corDoTom(tom));
        QCOMPARE(dicaDaCelula(t, 0, 3),
                 dica ? QStringLiteral("O serviço está no ar, mas o link ainda não conectou.") : QString());
        QCOMPARE(t->texto(0, 4), ativa);
        const auto botoes = botoesDaLinha(t, 0);
        QCOMPARE(botoes.at(0).chave, icone);
        QCOMPARE(botoes.at(1).chave, QStringLiteral("editar"));
        QCOMPARE(botoes.at(2).chave, QStringLiteral("remover"));
        QVERIFY(botoes.at(0).habilitada);

        // The colour follows the theme.
        const Tema::Variante antes = Tema::instancia()->varianteAtual();
        Tema::instancia()->definirVariante(antes == Tema::Claro ? Tema::Neon : Tema::Claro);
        QCOMPARE(t->corDaCelula(0, 3), corDoTom(tom));
        Tema::instancia()->definirVariante(antes);

        // A stopped one ("ligar") switches on at once; a running one asks first.
        usuario.confirmar();
        clicar(t, 0, 0);
        QCOMPARE(usuario.vistos().size(), icone == QLatin1String("parar") ? 1 : 0);
        QCOMPARE(
            mudancas(eq.linhas()),
            QStringList{linhaPpp(icone == QLatin1String("parar") ? QStringLiteral("'pppoe-cliente' 'desativar' '9'")
                                                                 : QStringLiteral("'pppoe-cliente' 'ativar' '9'"))});
    }

    // ---- PPPoE editor

    void editorConfereNaOrdem_data()
    {
        QTest::addColumn<QStringList>("campos"); // name, user, password, MTU
        QTest::addColumn<QString>("erro");
        QTest::newRow("tudo errado") << QStringList{"", "", "", "abc"} << ppp::validarNomeDaConexao("");
        QTest::newRow("usuário") << QStringList{"casa", "", "", "abc"} << ppp::validarUsuarioDoProvedor("");
        QTest::newRow("senha") << QStringList{"casa", "u@provedor", "", "abc"} << ppp::validarSenhaDoProvedor("");
        QTest::newRow("mtu") << QStringList{"casa", "u@provedor", "s3nha", "abc"} << ppp::validarMtu("abc");
    }
    void editorConfereNaOrdem()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, erro);
        QVERIFY(!erro.isEmpty());
        UsuarioDeDialogos usuario;
        abrir();
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conexão PPPoE"));
            d.preencher(QStringLiteral("nome (ex: link da fibra)"), campos.at(0));
            d.preencher(QStringLiteral("usuário do provedor"), campos.at(1));
            d.preencher(QStringLiteral("senha do provedor"), campos.at(2));
            d.preencher(QStringLiteral("MTU (vazio = 1492)"), campos.at(3));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->botaoNovaPppoe->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});
        QVERIFY(tela->status->isHidden());
    }

    // The card choices: no loopback card, "name  (address)" or the bare name.
    void escolhasDePlaca()
    {
        UsuarioDeDialogos usuario;
        abrir();
        QStringList valores, textos;
        usuario.responder([&](DialogoAberto& d) {
            QComboBox* s = d.seletor(QStringLiteral("Placa"));
            for (int i = 0; i < s->count(); ++i)
                valores << s->itemData(i).toString(), textos << s->itemText(i);
            // A new one starts on the first card that does not carry this session's link (em0).
            QCOMPARE(s->currentData().toString(), QStringLiteral("em1"));
            QCOMPARE(d.campo(QStringLiteral("MTU (vazio = 1492)"))->text(), QString());
            QVERIFY(d.caixa(QStringLiteral("Aceitar os servidores de DNS do provedor"))->isChecked());
            QVERIFY(d.caixa(QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"))->isChecked());
            QVERIFY(d.caixa(QStringLiteral("Reconectar sozinho se cair"))->isChecked());
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("Usuário e senha são os que o provedor forneceu. A placa é "
                                    "aquela em que o cabo do provedor está ligado."));
            d.cancelar();
        });
        tela->botaoNovaPppoe->click();
        QVERIFY(!valores.contains(QStringLiteral("lo0")));
        QCOMPARE(valores.mid(0, 4), (QStringList{"em0", "em1", "em2", "em3"}));
        QCOMPARE(textos.mid(0, 4),
                 (QStringList{"em0  (127.0.0.1/8)", "em1  (192.168.10.1/24)", "em2", "em3  (172.16.0.1/24)"}));
    }

    // Cards the chooser cannot offer are said under it; with every card
    // read, nothing is.
    void placasIlegiveisDitasNoEditor()
    {
        const QString dito = QStringLiteral("2 placas não puderam ser lidas.");
        eq.ferramenta(kInterface)->alterarEstado([](QJsonObject& e) {
            QJsonArray placas = e.value(QLatin1String("placas")).toArray();
            placas.append(7);
            placas.append(QJsonObject{{QStringLiteral("nome"), QJsonValue()},
                                      {QStringLiteral("tipo"), QStringLiteral("ethernet")}});
            e.insert(QStringLiteral("placas"), placas);
        });
        UsuarioDeDialogos usuario;
        abrir();
        QStringList textos;
        int opcoes = 0;
        usuario.responder([&](DialogoAberto& d) {
            textos = d.textos();
            opcoes = d.seletor(QStringLiteral("Placa"))->count();
            d.cancelar();
        });
        tela->botaoNovaPppoe->click();
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY2(textos.contains(dito), qPrintable(textos.join(QLatin1Char('|'))));
        QVERIFY(opcoes >= 4);

        eq.ferramenta(kInterface)->redefinirEstado();
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        usuario.responder([&](DialogoAberto& d) {
            textos = d.textos();
            d.cancelar();
        });
        tela->botaoNovaPppoe->click();
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(!textos.contains(dito));
    }

    void mtuVazioSalva1492_data()
    {
        QTest::addColumn<QString>("mtu");
        QTest::addColumn<int>("salvo");
        QTest::newRow("vazio") << "" << 1492;
        QTest::newRow("só espaços") << "   " << 1492;
        QTest::newRow("1400") << "1400" << 1400;
    }
    void mtuVazioSalva1492()
    {
        QFETCH(QString, mtu);
        QFETCH(int, salvo);
        UsuarioDeDialogos usuario;
        abrir();
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: link da fibra)"), QStringLiteral("  link novo "));
            d.escolher(QStringLiteral("Placa"), QStringLiteral("em2"));
            d.preencher(QStringLiteral("usuário do provedor"), QStringLiteral(" novo@provedor "));
            d.preencher(QStringLiteral("senha do provedor"), QStringLiteral(" s3nh@ nova "));
            d.preencher(QStringLiteral("MTU (vazio = 1492)"), mtu);
            d.marcar(QStringLiteral("Reconectar sozinho se cair"), false);
            QVERIFY(d.confirmar());
        });
        tela->botaoNovaPppoe->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1); // a new connection is not asked about the internet link
        QCOMPARE(mudancas(eq.linhas()), QStringList{linhaPpp(QStringLiteral("'pppoe-cliente' 'salvar' -"))});
        QCOMPARE(textoDoStatus(), QStringLiteral("Conexão salva."));
        QCOMPARE(tela->status->corAtual(), Tema::instancia()->ok());
        QCOMPARE(tela->tabelaPppoe->rowCount(), 5); // reloaded

        QJsonObject c = clientesNoEstado(QStringLiteral("pppoe-cliente")).last().toObject();
        QCOMPARE(c.value(QLatin1String("name")).toString(), QStringLiteral("link novo"));
        QCOMPARE(c.value(QLatin1String("interface")).toString(), QStringLiteral("em2"));
        QCOMPARE(c.value(QLatin1String("username")).toString(), QStringLiteral("novo@provedor"));
        QCOMPARE(c.value(QLatin1String("password")).toString(), QStringLiteral(" s3nh@ nova "));
        QCOMPARE(c.value(QLatin1String("mtu")).toInt(), salvo);
        QCOMPARE(c.value(QLatin1String("mru")).toInt(), salvo);
        QVERIFY(c.value(QLatin1String("add_default_route")).toBool());
        QVERIFY(!c.value(QLatin1String("auto_reconnect")).toBool());
    }

    // Confirming a stored connection untouched sends nothing and says so, the
    // editor showing the MTU, and the card even when the card list does not
    // offer it; the stored record stays as it was.
    void edicaoIntocadaNaoMudaNada_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("placa conhecida") << "em1"
                                         << "em1  (192.168.10.1/24)";
        QTest::newRow("placa que sumiu") << "em9"
                                         << "em9  (não existe mais)";
        QTest::newRow("placa de loopback") << "lo0"
                                           << "lo0  (não existe mais)";
    }
    void edicaoIntocadaNaoMudaNada()
    {
        QFETCH(QString, placa);
        QFETCH(QString, mostrada);
        const QString grupo = QStringLiteral("pppoe-cliente");
        mudarCliente(grupo, 2, [&](QJsonObject& c) { c.insert(QStringLiteral("interface"), placa); });
        const QByteArray antes = compacto(clienteNoEstado(grupo, 2));
        QVERIFY(antes.contains("\"service_name\":\"fibra\""));

        UsuarioDeDialogos usuario;
        abrir();
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Conexão provedor-b"));
            QCOMPARE(d.seletor(QStringLiteral("Placa"))->currentText(), mostrada);
            QCOMPARE(d.seletor(QStringLiteral("Placa"))->currentData().toString(), placa);
            QCOMPARE(d.campo(QStringLiteral("MTU (vazio = 1492)"))->text(), QStringLiteral("1480"));
            QVERIFY(!d.caixa(QStringLiteral("Aceitar os servidores de DNS do provedor"))->isChecked());
            QVERIFY(d.confirmar());
        });
        clicar(tela->tabelaPppoe, linhaDoId(grupo, 2), 1);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});
        QCOMPARE(tela->linhaDeAviso()->texto(), zuna::dominio::kNadaMudou);
        QCOMPARE(compacto(clienteNoEstado(grupo, 2)), antes);
    }

    // "Esta é a conexão de internet" only for an existing connection saved
    // with the default-route box ticked.
    void avisoDoLinkDeInternet_data()
    {
        QTest::addColumn<int>("id"); // 0: a new connection
        QTest::addColumn<bool>("rota");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("link principal continua") << 1 << true << true;
        QTest::newRow("passa a ser o link principal") << 2 << true << true;
        QTest::newRow("deixa de ser o link principal") << 1 << false << false;
        QTest::newRow("segue sem ser") << 2 << false << false;
        QTest::newRow("nova com a caixa marcada") << 0 << true << false;
    }
    void avisoDoLinkDeInternet()
    {
        QFETCH(int, id);
        QFETCH(bool, rota);
        QFETCH(bool, pergunta);
        const QString grupo = QStringLiteral("pppoe-cliente");
        UsuarioDeDialogos usuario;
        abrir();
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: link da fibra)"), QStringLiteral("nova"));
            if (id == 0) {
                d.preencher(QStringLiteral("usuário do provedor"), QStringLiteral("u@p"));
                d.preencher(QStringLiteral("senha do provedor"), QStringLiteral("s3nha"));
            }
            d.marcar(QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"), rota);
            QVERIFY(d.confirmar());
        });
        if (pergunta)
            usuario.responder([](DialogoAberto& d) {
                QCOMPARE(d.textos(),
                         (QStringList{"Salvar reconecta o link. A internet do lugar cai por alguns segundos.",
                                      "Se você administra o equipamento de fora, o seu acesso passa por aqui — e só "
                                      "volta quando a conexão subir de novo."}));
                QVERIFY(d.confirmar());
            });
        if (id == 0)
            tela->botaoNovaPppoe->click();
        else
            clicar(tela->tabelaPppoe, linhaDoId(grupo, id), 1);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), pergunta ? 2 : 1);
        if (pergunta)
            QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta é a conexão de internet"));
        QCOMPARE(mudancas(eq.linhas()), QStringList{linhaPpp(QStringLiteral("'pppoe-cliente' 'salvar' -"))});
    }

    void avisoDoLinkCanceladoNaoEnvia()
    {
        UsuarioDeDialogos usuario;
        abrir();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: link da fibra)"), QStringLiteral("renomeada"));
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        clicar(tela->tabelaPppoe, 0, 1); // provedor-a, the default route
        QCOMPARE(usuario.vistos().size(), 2);
        QVERIFY(!usuario.vistos().at(1).aceito);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});
        QVERIFY(tela->status->isHidden());
    }

    // ---- PPPoE toggle and removal

    void confirmacoesPppoe_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("botao");       // 0 toggle, 2 remove
        QTest::addColumn<QString>("digitar"); // the typed word the dialog demands; empty: none
        QTest::addColumn<QString>("texto");   // the dialog's first text
        QTest::addColumn<QString>("linha");
        QTest::newRow("desativar o link principal") << 1 << 0 << "provedor-a"
                                                    << "A conexão com o provedor cai."
                                                    << "'pppoe-cliente' 'desativar' '1'";
        QTest::newRow("remover o link principal") << 1 << 2 << "provedor-a"
                                                  << "A configuração do provedor (usuário, senha e opções) é apagada."
                                                  << "'pppoe-cliente' 'remover' '1'";
        QTest::newRow("desativar a que ainda disca") << 2 << 0 << ""
                                                     << "O link ainda não subiu: o Zuna para de tentar discar."
                                                     << "'pppoe-cliente' 'desativar' '2'";
        QTest::newRow("desativar outra") << 4 << 0 << ""
                                         << "A conexão com o provedor cai."
                                         << "'pppoe-cliente' 'desativar' '4'";
        QTest::newRow("remover outra") << 4 << 2 << ""
                                       << "A configuração do provedor (usuário, senha e opções) é apagada."
                                       << "'pppoe-cliente' 'remover' '4'";
    }
    void confirmacoesPppoe()
    {
        QFETCH(int, id);
        QFETCH(int, botao);
        QFETCH(QString, digitar);
        QFETCH(QString, texto);
        QFETCH(QString, linha);
        UsuarioDeDialogos usuario;
        abrir();
        const QString nome =
            clienteNoEstado(QStringLiteral("pppoe-cliente"), id).value(QLatin1String("name")).toString();
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(),
                     botao == 0 ? QStringLiteral("Desativar a conexão %1?").arg(nome)
                                : QStringLiteral("Remover a conexão %1?").arg(nome));
            QCOMPARE(d.textos().value(0), texto);
            if (!digitar.isEmpty()) {
                QVERIFY(d.textos().value(1).startsWith(QStringLiteral("É o link de internet.")));
                if (botao == 0)
                    QVERIFY(
                        d.textos().value(2).startsWith(QStringLiteral("Se o seu acesso ao equipamento vem de fora")));
                QVERIFY(!d.confirmar()); // not without the name
                d.digitarConfirmacao(QStringLiteral("  ") + digitar.toUpper() + QStringLiteral(" "));
            } else {
                QCOMPARE(d.textos().size(), 1);
            }
            QVERIFY(d.confirmar());
        });
        clicar(tela->tabelaPppoe, linhaDoId(QStringLiteral("pppoe-cliente"), id), botao);
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{linhaPpp(linha)});
        QCOMPARE(tela->status->corAtual(), Tema::instancia()->ok());
        QVERIFY(!textoDoStatus().isEmpty());
    }

    // The appliance's refusal goes to the status line, then the list is read again.
    void recusaDoEquipamento()
    {
        UsuarioDeDialogos usuario;
        abrir();
        eq.definirFalha(kPpp, QStringLiteral("pppoe-cliente"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O pppd está ocupado.")));
        eq.limparComandos();
        clicar(tela->tabelaPppoe, linhaDoId(QStringLiteral("pppoe-cliente"), 3), 0); // "reserva": no dialog
        QCOMPARE(textoDoStatus(), QStringLiteral("O pppd está ocupado."));
        QCOMPARE(tela->status->corAtual(), Tema::instancia()->perigo());
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaPpp(QStringLiteral("'pppoe-cliente' 'ativar' '3'")), kLerPlacas, kLerPppoe}));
    }

    // ---- L2TP

    void tabelaL2tp_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("icone");
        QTest::addColumn<QString>("linha");
        QTest::newRow("conectada") << R"("status": "running", "active_iface": "ppp0")"
                                   << "conectada"
                                   << "parar"
                                   << "'l2tp-cliente' 'desativar' '7'";
        QTest::newRow("parada com placa ativa") << R"("status": "stopped", "active_iface": "ppp0")"
                                                << "parada"
                                                << "ligar"
                                                << "'l2tp-cliente' 'ativar' '7'";
        QTest::newRow("rodando sem placa") << R"("status": "running", "active_iface": "")"
                                           << "parada"
                                           << "ligar"
                                           << "'l2tp-cliente' 'ativar' '7'";
        QTest::newRow("outra situação com placa") << R"("status": "starting", "active_iface": "ppp3")"
                                                  << "conectada"
                                                  << "parar"
                                                  << "'l2tp-cliente' 'desativar' '7'";
    }
    void tabelaL2tp()
    {
        QFETCH(QString, estado);
        QFETCH(QString, situacao);
        QFETCH(QString, icone);
        QFETCH(QString, linha);
        const QByteArray texto = QStringLiteral(R"({"id": 7, "name": "vpn", "server": "vpn.example", "username": "u",
            "ipsec_secret": "", %1})")
                                     .arg(estado)
                                     .toUtf8();
        definirClientes(
            QStringLiteral("l2tp-cliente"),
            QJsonArray{json(texto.constData()), json(R"({"id": 8, "name": "com", "server": "s", "username": "u",
                                            "ipsec_secret": "x", "status": "stopped", "active_iface": ""})")});
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("l2tp-client"));
        QCOMPARE(eq.linhas(), QStringList{kLerL2tp});
        TabelaCyber* t = tela->tabelaL2tp;
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->tipoDaColuna(1), zuna::TipoDeColuna::Endereco);
        QCOMPARE(t->tipoDaColuna(3), zuna::TipoDeColuna::Texto);
        QCOMPARE(coluna(t, 3), (QStringList{"NÃO", "sim"}));
        QVERIFY(t->sizeHintForIndex(t->model()->index(0, 3)).width() <= t->columnWidth(3)); // sized to its text
        QCOMPARE(t->corDaCelula(0, 3), Tema::instancia()->atencao());
        QVERIFY(!t->corDaCelula(1, 3).isValid()); // default colour
        QCOMPARE(t->texto(0, 4), situacao);
        QCOMPARE(t->corDaCelula(0, 4),
                 situacao == QLatin1String("conectada") ? Tema::instancia()->ok() : Tema::instancia()->textoFraco());
        QCOMPARE(botoesDaLinha(t, 0).at(0).chave, icone);

        clicar(t, 0, 0); // no dialog either way
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{linhaPpp(linha)});
    }

    // With the IPsec secret empty every save asks first, new or edited.
    void semIpsecSemprePergunta_data()
    {
        QTest::addColumn<int>("id");          // 0: new
        QTest::addColumn<QString>("segredo"); // typed; "=" keeps what the field holds
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("nova sem segredo") << 0 << "" << true;
        QTest::newRow("nova com segredo") << 0 << "abc" << false;
        QTest::newRow("editada, segredo apagado") << 1 << "" << true;
        QTest::newRow("editada, já sem segredo") << 2 << "=" << true;
        QTest::newRow("editada com segredo") << 1 << "=" << false;
    }
    void semIpsecSemprePergunta()
    {
        QFETCH(int, id);
        QFETCH(QString, segredo);
        QFETCH(bool, pergunta);
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("l2tp-client"));
        for (const bool confirma : {false, true}) {
            eq.limparComandos();
            usuario.esquecer();
            usuario.responder([&](DialogoAberto& d) {
                d.preencher(QStringLiteral("nome (ex: VPN do escritório)"), QStringLiteral("vpn"));
                if (id == 0) {
                    d.preencher(QStringLiteral("endereço ou nome do servidor"), QStringLiteral("vpn.example.com"));
                    d.preencher(QStringLiteral("usuário"), QStringLiteral("zuna"));
                    d.preencher(QStringLiteral("senha"), QStringLiteral("s3nha"));
                }
                if (segredo != QLatin1String("="))
                    d.preencher(QStringLiteral("segredo IPsec (deixe em branco se não houver)"), segredo);
                QVERIFY(d.confirmar());
            });
            if (pergunta)
                usuario.responder([&](DialogoAberto& d) {
                    QCOMPARE(d.titulo(), QStringLiteral("VPN sem proteção IPsec"));
                    QCOMPARE(d.textos().value(1),
                             QStringLiteral("Só siga se o outro lado tiver pedido isso explicitamente."));
                    if (confirma)
                        QVERIFY(d.confirmar());
                    else
                        d.cancelar();
                });
            if (id == 0)
                tela->botaoNovaL2tp->click();
            else
                clicar(tela->tabelaL2tp, linhaDoId(QStringLiteral("l2tp-cliente"), id), 1);
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(usuario.pendentes(), 0);
            QCOMPARE(usuario.vistos().size(), pergunta ? 2 : 1);
            const bool enviou = confirma || !pergunta;
            QCOMPARE(mudancas(eq.linhas()),
                     enviou ? QStringList{linhaPpp(QStringLiteral("'l2tp-cliente' 'salvar' -"))} : QStringList{});
            if (!enviou)
                QVERIFY(tela->status->isHidden());
            if (!pergunta)
                break;
        }
    }

    // Name, server and user trimmed; password and secret as typed.
    void salvarL2tpNovo()
    {
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("l2tp-client"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conexão L2TP"));
            QVERIFY(d.caixa(QStringLiteral("Mandar todo o tráfego pelo túnel (rota padrão pela VPN)"))->isChecked());
            d.preencher(QStringLiteral("nome (ex: VPN do escritório)"), QStringLiteral("  VPN casa "));
            d.preencher(QStringLiteral("endereço ou nome do servidor"), QStringLiteral(" vpn.example.com "));
            d.preencher(QStringLiteral("usuário"), QStringLiteral(" zuna "));
            d.preencher(QStringLiteral("senha"), QStringLiteral(" s e "));
            d.preencher(QStringLiteral("segredo IPsec (deixe em branco se não houver)"),
                        QStringLiteral("  seg redo  "));
            d.marcar(QStringLiteral("Mandar todo o tráfego pelo túnel (rota padrão pela VPN)"), false);
            QVERIFY(d.confirmar());
        });
        tela->botaoNovaL2tp->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QJsonObject c = clientesNoEstado(QStringLiteral("l2tp-cliente")).last().toObject();
        QCOMPARE(c.value(QLatin1String("name")).toString(), QStringLiteral("VPN casa"));
        QCOMPARE(c.value(QLatin1String("server")).toString(), QStringLiteral("vpn.example.com"));
        QCOMPARE(c.value(QLatin1String("username")).toString(), QStringLiteral("zuna"));
        QCOMPARE(c.value(QLatin1String("password")).toString(), QStringLiteral(" s e "));
        QCOMPARE(c.value(QLatin1String("ipsec_secret")).toString(), QStringLiteral("  seg redo  "));
        QVERIFY(!c.value(QLatin1String("route_default")).toBool());
        QCOMPARE(tela->tabelaL2tp->rowCount(), 3);
    }

    void editorL2tpConfereNaOrdem_data()
    {
        QTest::addColumn<QStringList>("campos"); // name, server, user, password
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome") << QStringList{"", "", "", ""} << ppp::validarNomeDaConexao("");
        QTest::newRow("servidor") << QStringList{"vpn", "", "", ""} << ppp::validarEnderecoDoServidor("");
        QTest::newRow("usuário") << QStringList{"vpn", "vpn.example.com", "", ""} << ppp::validarUsuarioDoProvedor("");
        QTest::newRow("senha") << QStringList{"vpn", "vpn.example.com", "zuna", ""} << ppp::validarSenhaDoProvedor("");
    }
    void editorL2tpConfereNaOrdem()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, erro);
        QVERIFY(!erro.isEmpty());
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("l2tp-client"));
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: VPN do escritório)"), campos.at(0));
            d.preencher(QStringLiteral("endereço ou nome do servidor"), campos.at(1));
            d.preencher(QStringLiteral("usuário"), campos.at(2));
            d.preencher(QStringLiteral("senha"), campos.at(3));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->botaoNovaL2tp->click();
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});
    }

    void remocaoL2tpEscapaOServidor()
    {
        mudarCliente(QStringLiteral("l2tp-cliente"), 2,
                     [](QJsonObject& c) { c.insert(QStringLiteral("server"), QStringLiteral("<i>x</i>&y")); });
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("l2tp-client"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a conexão fornecedor?"));
            QCOMPARE(d.textos(), QStringList{"A ligação com <i>x</i>&y é apagada, com usuário e senha."});
            QVERIFY(d.textosCrus().value(0).contains(QStringLiteral("<b>&lt;i&gt;x&lt;/i&gt;&amp;y</b>")));
            QVERIFY(d.confirmar());
        });
        clicar(tela->tabelaL2tp, linhaDoId(QStringLiteral("l2tp-cliente"), 2), 2);
        QCOMPARE(mudancas(eq.linhas()), QStringList{linhaPpp(QStringLiteral("'l2tp-cliente' 'remover' '2'"))});
        QCOMPARE(tela->tabelaL2tp->rowCount(), 1);
    }

    // Lists that come one after the other: whatever the order their rows are
    // built in (a long list's on a pool thread), the table ends on the last
    // list given, and its rows act on that list's connections.
    void ultimaListaVence_data()
    {
        QTest::addColumn<int>("primeira");
        QTest::addColumn<int>("segunda");
        const int longa = int(tabelaEmLote::kLinhasNaHora) + 20;
        QTest::newRow("longa e depois curta") << longa << 2;
        QTest::newRow("curta e depois longa") << 2 << longa;
        QTest::newRow("duas longas") << longa + 5 << longa;
    }
    void ultimaListaVence()
    {
        QFETCH(int, primeira);
        QFETCH(int, segunda);
        abrir();
        const auto lista = [](int n, const QString& prefixo) {
            QList<ppp::ClientePppoe> clientes(n);
            for (int i = 0; i < n; ++i) {
                clientes[i].id = 1000 + i;
                clientes[i].nome = QStringLiteral("%1-%2").arg(prefixo).arg(i);
                clientes[i].status = QStringLiteral("stopped");
            }
            return clientes;
        };
        tela->aplicarClientesPppoe(lista(primeira, QStringLiteral("velha")));
        tela->aplicarClientesPppoe(lista(segunda, QStringLiteral("nova")));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
        QCoreApplication::processEvents();
        TabelaCyber* t = tela->tabelaPppoe;
        QCOMPARE(t->rowCount(), segunda);
        QCOMPARE(t->texto(segunda - 1, 0), QStringLiteral("nova-%1").arg(segunda - 1));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicar(t, segunda - 1, 2);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Remover a conexão nova-%1?").arg(segunda - 1));
    }

    // ---- read-only

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        abrir();
        QCOMPARE(tela->tabelaPppoe->rowCount(), 4);
        const QString recusa = dominio::kSomenteLeitura;
        QVERIFY(!tela->botaoNovaPppoe->isEnabled());
        QCOMPARE(tela->botaoNovaPppoe->toolTip(), recusa);
        for (const AcaoDaLinha& b : botoesDaLinha(tela->tabelaPppoe, 0)) {
            QVERIFY(!b.habilitada);
            QCOMPARE(b.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(b.texto));
        }
        tela->abas->mostrar(QStringLiteral("l2tp"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(!tela->botaoNovaL2tp->isEnabled());
        QCOMPARE(tela->botaoNovaL2tp->toolTip(), recusa);
        for (const AcaoDaLinha& b : botoesDaLinha(tela->tabelaL2tp, 0))
            QVERIFY(!b.habilitada);

        // Every handler refuses by itself, before any dialog.
        ppp::ClientePppoe pppoe;
        pppoe.id = 1;
        pppoe.nome = QStringLiteral("provedor-a");
        pppoe.status = QStringLiteral("running");
        ppp::ClienteL2tp l2tp;
        l2tp.id = 1;
        const QList<std::function<void()>> acoes{
            [&] { tela->abrirPppoe(pppoe, true); },   [&] { tela->abrirPppoe(pppoe, false); },
            [&] { tela->alternarPppoe(pppoe); },      [&] { tela->confirmarRemoverPppoe(pppoe); },
            [&] { tela->abrirL2tp(l2tp, true); },     [&] { tela->alternarL2tp(l2tp); },
            [&] { tela->confirmarRemoverL2tp(l2tp); }};
        for (const auto& acao : acoes) {
            tela->mostrarStatus(QString(), Rotulo::Ok);
            acao();
            QCOMPARE(textoDoStatus(), recusa);
            QCOMPARE(tela->status->corAtual(), Tema::instancia()->perigo());
        }
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mudancas(eq.linhas()), QStringList{});

        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // ---- pictures

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarCliente(QStringLiteral("pppoe-cliente"), 1, [](QJsonObject& c) {
            c.insert(QStringLiteral("name"), QStringLiteral("<b>fibra</b> do provedor principal com nome comprido"));
            c.insert(QStringLiteral("username"),
                     QStringLiteral("cliente.com.um.usuario.bem.comprido@provedor.exemplo"));
        });
        mudarCliente(QStringLiteral("l2tp-cliente"), 2, [](QJsonObject& c) {
            c.insert(QStringLiteral("server"), QStringLiteral("<i>vpn</i>&amp;.fornecedor.exemplo.com.br"));
        });
        UsuarioDeDialogos usuario;
        abrir();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ppp-cliente-pppoe"))));

        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("ppp-editor-pppoe"))));
            d.cancelar();
        });
        clicar(tela->tabelaPppoe, 0, 1);

        tela->abas->mostrar(QStringLiteral("l2tp"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ppp-cliente-l2tp"))));
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("ppp-editor-l2tp"))));
            d.cancelar();
        });
        clicar(tela->tabelaL2tp, 1, 1);
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("ppp-remover-l2tp"))));
            d.cancelar();
        });
        clicar(tela->tabelaL2tp, 1, 2);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_ppp, zuna::TesteTelaPpp)
#include "tst_tela_ppp.moc"
