// What guards the PPP screen's changes against the simulated appliance: a new
// PPPoE server waits for a good read of the servers (and asks about a card
// that has one from the list read right then), free texts with control
// characters are refused with the field's label, the MRU follows only an MTU
// the user typed, a confirmation word is never empty, and lists that reach a
// table, a dialog or a notice stay bounded.
#include "ApoioPpp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "ppp/AbaPppClientesPppoe.h"
#include "ppp/PecasPpp.h"
#include "ppp/Ppp.h"
#include "ppp/TelaPpp.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using zuna::TabelaCyber;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString linhaDeProtecao(const char* grupo, const char* verbo)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' '%1' '%2'").arg(QLatin1String(grupo), QLatin1String(verbo));
}

// The commands of the log that change something (reads left out).
QStringList alteracoesDeProtecao(const QStringList& linhas)
{
    QStringList l;
    for (const QString& x : linhas)
        if (x.contains(QLatin1String("salvar")) || x.contains(QLatin1String("remover")))
            l << x;
    return l;
}

// A click as the user gives it; a disabled button's handler is reached too,
// as another way in (a shortcut, a queued click) would.
void clicarNaProtecao(QAbstractButton* b)
{
    QVERIFY(b);
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    QVERIFY(zuna::teste::esperarSemPedidos());
}

// The same for a row's action `chave`: clicked where it is painted; a
// disabled one's handler is run all the same.
void clicarNaProtecao(TabelaCyber* t, int linha, const char* chave)
{
    QVERIFY(t);
    const std::optional<zuna::AcaoDaLinha> acao = t->acao(linha, QLatin1String(chave));
    QVERIFY(acao);
    if (acao->habilitada)
        QVERIFY(zuna::teste::acionarNaTabela(t, linha, QLatin1String(chave)));
    else
        acao->acionar(false);
    QCoreApplication::processEvents();
    QVERIFY(zuna::teste::esperarSemPedidos());
}

QString textoDoStatusDeProtecao(QWidget* tela)
{
    zuna::Rotulo* r = zuna::teste::ppp::linhaDeStatus(tela);
    return r ? r->texto() : QString();
}

} // namespace

class TesteTelaPppProtecoes : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarGrupo(const QString& grupo, const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject e = eq.estado(QStringLiteral("ppp"));
        QJsonObject g = e.value(grupo).toObject();
        mudar(g);
        e.insert(grupo, g);
        eq.definirEstado(QStringLiteral("ppp"), e);
    }
    void recusarVerbo(const QString& grupoEVerbo, bool recusar)
    {
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado([&](QJsonObject& e) {
            QJsonObject r = e.value(QLatin1String("recusas")).toObject();
            if (recusar)
                r.insert(grupoEVerbo, QStringLiteral("serviço ocupado"));
            else
                r.remove(grupoEVerbo);
            e.insert(QStringLiteral("recusas"), r);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void init() { zuna::teste::ppp::recomecar(eq); }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // ---- a new PPPoE server and the server list it depends on

    void novoServidorEsperaUmaBoaLeitura_data()
    {
        QTest::addColumn<bool>("primeiraLeituraBoa");
        QTest::addColumn<bool>("segundaLeituraBoa");
        QTest::addColumn<bool>("enviaSalvar");
        QTest::newRow("nunca lida") << false << false << false;
        QTest::newRow("lida e depois falhou") << true << false << false;
        QTest::newRow("falhou e depois lida") << false << true << true;
    }
    void novoServidorEsperaUmaBoaLeitura()
    {
        QFETCH(bool, primeiraLeituraBoa);
        QFETCH(bool, segundaLeituraBoa);
        QFETCH(bool, enviaSalvar);

        recusarVerbo(QStringLiteral("pppoe-servidor config-ler"), !primeiraLeituraBoa);
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-servers"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        recusarVerbo(QStringLiteral("pppoe-servidor config-ler"), !segundaLeituraBoa);
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();

        auto* botao = zuna::teste::ppp::widgetDaAba<zuna::BotaoCyber>(tela.get(), QStringLiteral("psrv-servers"),
                                                                      QStringLiteral("botaoNovoServidor"));
        QVERIFY(botao);
        QCOMPARE(botao->isEnabled(), enviaSalvar);

        // The new server goes on em1, which has a server: the question comes
        // from the list read right before it.
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("em1"));
            QVERIFY(d.confirmar());
        });
        usuario.confirmar(); // "Esta placa já tem um servidor"
        clicarNaProtecao(botao);

        if (!enviaSalvar) {
            QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList());
            QVERIFY(usuario.vistos().isEmpty());
            QVERIFY2(textoDoStatusDeProtecao(tela.get()).contains(QLatin1String("ler os servidores")),
                     qPrintable(textoDoStatusDeProtecao(tela.get())));
            return;
        }
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta placa já tem um servidor"));
        const QStringList linhas = eq.linhas();
        const qsizetype leitura = linhas.indexOf(linhaDeProtecao("pppoe-servidor", "config-ler"));
        qsizetype salvar = -1;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).contains(QLatin1String("'config-salvar'")))
                salvar = i;
        QVERIFY2(leitura >= 0 && salvar > leitura, qPrintable(linhas.join(QLatin1Char('\n'))));
    }

    // The list read right before the question is the one asked about: a
    // server that appeared on em2 since the tab was read is not replaced
    // silently.
    void substituicaoPerguntadaComAListaDeAgora()
    {
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-servers"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        mudarGrupo(QStringLiteral("pppoe-servidor"), [](QJsonObject& g) {
            QJsonArray s = g.value(QLatin1String("servers")).toArray();
            QJsonObject novo = s.at(0).toObject();
            novo.insert(QStringLiteral("interface"), QStringLiteral("em2"));
            novo.insert(QStringLiteral("service_name"), QStringLiteral("outro"));
            s.append(novo);
            g.insert(QStringLiteral("servers"), s);
        });
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("em2"));
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        clicarNaProtecao(zuna::teste::ppp::widgetDaAba<zuna::BotaoCyber>(tela.get(), QStringLiteral("psrv-servers"),
                                                                         QStringLiteral("botaoNovoServidor")));
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta placa já tem um servidor"));
        QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList());
    }

    // ---- free texts the appliance writes into its files

    void textoComCaractereDeControleRecusado_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("campo");  // the row label or placeholder
        QTest::addColumn<QString>("rotulo"); // the label the message names
        const QString tab = QStringLiteral("a\tb");
        const QString quebra = QStringLiteral("lab\nhost intruso {");
        QTest::addColumn<QString>("texto");
        QTest::newRow("perfil: limite de subida") << "psrv-profiles"
                                                  << "Limite de subida"
                                                  << "Limite de subida" << tab;
        QTest::newRow("perfil: limite de descida") << "psrv-profiles"
                                                   << "Limite de descida"
                                                   << "Limite de descida" << quebra;
        QTest::newRow("perfil: comentário") << "psrv-profiles"
                                            << "Comentário"
                                            << "Comentário" << quebra;
        QTest::newRow("usuário: identificador") << "psrv-secrets"
                                                << "Identificador"
                                                << "Identificador" << tab;
        QTest::newRow("usuário: comentário") << "psrv-secrets"
                                             << "Comentário"
                                             << "Comentário" << quebra;
        QTest::newRow("faixa: comentário") << "psrv-pools"
                                           << "Comentário"
                                           << "Comentário" << quebra;
        QTest::newRow("servidor: serviço") << "psrv-servers"
                                           << "Nome do serviço"
                                           << "Nome do serviço" << quebra;
        QTest::newRow("servidor: concentrador") << "psrv-servers"
                                                << "Nome do concentrador"
                                                << "Nome do concentrador" << tab;
        QTest::newRow("conexão PPPoE: nome") << "pppoe-client"
                                             << "nome (ex: link da fibra)"
                                             << "Nome da conexão" << QStringLiteral("fi\rbra");
        QTest::newRow("conexão PPPoE: usuário") << "pppoe-client"
                                                << "usuário do provedor"
                                                << "Usuário do provedor" << QStringLiteral("a\u0085b");
        QTest::newRow("conexão L2TP: nome") << "l2tp-client"
                                            << "nome (ex: VPN do escritório)"
                                            << "Nome da conexão" << quebra;
    }
    void textoComCaractereDeControleRecusado()
    {
        QFETCH(QString, aba);
        QFETCH(QString, campo);
        QFETCH(QString, rotulo);
        QFETCH(QString, texto);
        auto tela = zuna::teste::ppp::abrirTelaPpp(aba);
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();

        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(campo, texto);
            QVERIFY(!d.confirmar());
            erro = d.erro();
            d.cancelar();
        });
        auto* tabela = zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), aba);
        clicarNaProtecao(tabela, 0, "editar");
        QCOMPARE(erro, QStringLiteral("%1: sem quebra de linha nem caractere de controle.").arg(rotulo));
        QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList());
    }

    void enderecoDoServidorL2tpComQuebraRecusado()
    {
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("lsrv-config"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        auto* campo = zuna::teste::ppp::widgetDaAba<QLineEdit>(tela.get(), QStringLiteral("lsrv-config"),
                                                               QStringLiteral("campoEnderecoL2tp"));
        QVERIFY(campo);
        campo->setText(QStringLiteral("0.0.0.0\nlisten 1.2.3.4"));
        clicarNaProtecao(zuna::teste::ppp::widgetDaAba<zuna::BotaoCyber>(tela.get(), QStringLiteral("lsrv-config"),
                                                                         QStringLiteral("botaoSalvarL2tp")));
        QCOMPARE(textoDoStatusDeProtecao(tela.get()),
                 QStringLiteral("Endereço de escuta: sem quebra de linha nem caractere de controle."));
        QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList());
    }

    // ---- the PPPoE client's MTU and MRU

    // A new connection starts on a card this session does not come through;
    // the dialog says so while the chosen card carries the session's link
    // (em0 holds the address the session reached) and the connection would
    // take the default route.
    void placaDaConexaoAvisada_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("rotaPadrao");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("como abre") << QString() << true << false;
        QTest::newRow("placa da conexão, caminho padrão") << "em0" << true << true;
        QTest::newRow("placa da conexão, sem caminho padrão") << "em0" << false << false;
        QTest::newRow("outra placa, caminho padrão") << "em2" << true << false;
    }
    void placaDaConexaoAvisada()
    {
        QFETCH(QString, placa);
        QFETCH(bool, rotaPadrao);
        QFETCH(bool, aviso);
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.seletor(QStringLiteral("Placa"))->currentData().toString(), QStringLiteral("em1"));
            if (!placa.isEmpty())
                d.escolher(QStringLiteral("Placa"), placa);
            d.marcar(QStringLiteral("Usar esta conexão como caminho padrão (o link de internet)"), rotaPadrao);
            auto* r = d.dialogo()->findChild<zuna::Rotulo*>(QStringLiteral("avisoDaPlacaDaConexao"));
            QVERIFY(r);
            QCOMPARE(r->isVisible(), aviso);
            d.cancelar();
        });
        auto* aba = tela->findChild<zuna::AbaPppClientesPppoe*>();
        QVERIFY(aba);
        aba->botaoNovaPppoe->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
    }

    void mruSegueSoOMtuDigitado_data()
    {
        QTest::addColumn<QString>("mtuDigitado"); // null: untouched
        QTest::addColumn<QJsonValue>("mtu");
        QTest::addColumn<QJsonValue>("mru");
        // The MTU untouched (the name edited), the MTU kept as text goes as the number it is.
        QTest::newRow("MTU sem mexer") << QString() << QJsonValue(1480) << QJsonValue(1400);
        QTest::newRow("MTU novo") << QStringLiteral("1450") << QJsonValue(1450) << QJsonValue(1450);
        QTest::newRow("MTU vazio") << QStringLiteral("") << QJsonValue(1492) << QJsonValue(1492);
    }
    void mruSegueSoOMtuDigitado()
    {
        QFETCH(QString, mtuDigitado);
        QFETCH(QJsonValue, mtu);
        QFETCH(QJsonValue, mru);
        mudarGrupo(QStringLiteral("pppoe-cliente"), [](QJsonObject& g) {
            g.insert(QStringLiteral("clientes"),
                     QJsonArray{zuna::teste::ppp::objetoDe(
                         R"({"id":7,"name":"fibra","interface":"em1","username":"u","password":"p","service_name":"",
                         "mtu":"1480","mru":1400,"use_peer_dns":true,"add_default_route":false,
                         "auto_reconnect":true,"status":"stopped","active_iface":""})")});
        });
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("MTU (vazio = 1492)"))->text(), QStringLiteral("1480"));
            d.preencher(QStringLiteral("nome (ex: link da fibra)"), QStringLiteral("fibra-2"));
            if (!mtuDigitado.isNull())
                d.preencher(QStringLiteral("MTU (vazio = 1492)"), mtuDigitado);
            QVERIFY(d.confirmar());
        });
        clicarNaProtecao(zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("pppoe-client")), 0,
                         "editar");
        const QJsonObject salvo = eq.estado(QStringLiteral("ppp"))
                                      .value(QLatin1String("pppoe-cliente"))
                                      .toObject()
                                      .value(QLatin1String("clientes"))
                                      .toArray()
                                      .at(0)
                                      .toObject();
        QCOMPARE(salvo.value(QLatin1String("mtu")), mtu);
        QCOMPARE(salvo.value(QLatin1String("mru")), mru);
    }

    // ---- confirmation words

    void palavraDeConfirmacaoNuncaVazia_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("com nome") << "fibra"
                                  << "em1"
                                  << "fibra";
        QTest::newRow("sem nome: a placa") << "   "
                                           << "em1"
                                           << "em1";
        QTest::newRow("sem nome nem placa") << ""
                                            << ""
                                            << "conexao-7";
    }
    void palavraDeConfirmacaoNuncaVazia()
    {
        QFETCH(QString, nome);
        QFETCH(QString, placa);
        QFETCH(QString, palavra);
        mudarGrupo(QStringLiteral("pppoe-cliente"), [&](QJsonObject& g) {
            QJsonObject c = zuna::teste::ppp::objetoDe(
                R"({"id":7,"username":"u","password":"p","service_name":"","mtu":1492,"mru":1492,
                "use_peer_dns":true,"add_default_route":true,"auto_reconnect":true,"status":"stopped",
                "active_iface":""})");
            c.insert(QStringLiteral("name"), nome);
            c.insert(QStringLiteral("interface"), placa);
            g.insert(QStringLiteral("clientes"), QJsonArray{c});
        });
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.digitarConfirmacao(QString());
            QVERIFY(!d.confirmar());
            d.cancelar();
        });
        usuario.digitarEConfirmar(palavra);
        auto* tabela = zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("pppoe-client"));
        clicarNaProtecao(tabela, 0, "remover");
        QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList());
        clicarNaProtecao(tabela, 0, "remover");
        QVERIFY(usuario.vistos().at(1).aceito);
        QCOMPARE(alteracoesDeProtecao(eq.linhas()), QStringList{linhaDeProtecao("pppoe-cliente", "remover") + " '7'"});
    }

    // A profile stored without a name, in use: the removal asks for "perfil-<id>".
    void perfilSemNomePedePalavraQueONomeia()
    {
        mudarGrupo(QStringLiteral("pppoe-servidor"), [](QJsonObject& g) {
            g.insert(QStringLiteral("profiles"), QJsonArray{QJsonObject{{"id", 41}, {"name", ""}}});
            g.insert(QStringLiteral("secrets"),
                     QJsonArray{QJsonObject{{"id", 51}, {"username", "ana"}, {"profile", ""}, {"disabled", false}}});
        });
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-profiles"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("perfil-41"));
        clicarNaProtecao(zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("psrv-profiles")), 0,
                         "remover");
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
        QCOMPARE(alteracoesDeProtecao(eq.linhas()),
                 QStringList{linhaDeProtecao("pppoe-servidor", "profile-remover") + " '41'"});
    }

    // ---- lists that reach a table, a dialog or a notice

    void tabelaDeConexoesInteira()
    {
        // Past the size whose rows are built on a pool thread, with long
        // names: enough for a lost row, a row out of reach or any growth of
        // a row or of the screen to show.
        const int quantos = int(zuna::tabelaEmLote::kLinhasNaHora) + 20;
        QJsonArray clientes;
        for (int i = 1; i <= quantos; ++i)
            clientes.append(QJsonObject{{"id", i},
                                        {"name", QStringLiteral("cliente-%1-").arg(i) + QString(200, QLatin1Char('x'))},
                                        {"interface", "em1"},
                                        {"username", QStringLiteral("u%1").arg(i)},
                                        {"password", "p"},
                                        {"mtu", 1492},
                                        {"mru", 1492},
                                        {"add_default_route", i == 1},
                                        {"status", "running"},
                                        {"active_iface", ""}});
        mudarGrupo(QStringLiteral("pppoe-cliente"),
                   [&](QJsonObject& g) { g.insert(QStringLiteral("clientes"), clientes); });
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        auto* tabela = zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("pppoe-client"));
        QVERIFY(tabela);
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), quantos, 30000);
        // The last row is reached and acts on its own connection.
        const int ultima = quantos - 1;
        QVERIFY(tabela->texto(ultima, 0).startsWith(QStringLiteral("cliente-%1-").arg(quantos)));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicarNaProtecao(tabela, ultima, "remover");
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY2(usuario.vistos().at(0).titulo.startsWith(QStringLiteral("Remover a conexão cliente-%1-").arg(quantos)),
                 qPrintable(usuario.vistos().at(0).titulo));
        // The default route's long name is cut, whole in its tooltip, and does not grow the row.
        QVERIFY(tabela->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QLatin1String("cliente-1-xxxx")));
        QCOMPARE(tabela->selos(0, 0).size(), 1);
        QCOMPARE(tabela->rowHeight(0), tabela->rowHeight(1));
        QVERIFY(tela->minimumSizeHint().width() <= 1280);
    }

    void listasEmTextosLimitadas()
    {
        QStringList nomes;
        for (int i = 0; i < 300; ++i)
            nomes << QStringLiteral("usuario%1").arg(i);
        const QString resumo = zuna::dominio::ppp::resumirNomes(nomes);
        QVERIFY(resumo.startsWith(QLatin1String("usuario0, usuario1, ")));
        QVERIFY(resumo.endsWith(QLatin1String("usuario9 +290")));
        QCOMPARE(zuna::dominio::ppp::resumirNomes(nomes.mid(0, 3)), QStringLiteral("usuario0, usuario1, usuario2"));

        // The profile-removal dialog with 300 users of the profile.
        QJsonArray usuarios;
        for (int i = 0; i < 300; ++i)
            usuarios.append(QJsonObject{{"id", 100 + i},
                                        {"username", QStringLiteral("usuario%1").arg(i)},
                                        {"profile", "residencial"},
                                        {"disabled", false}});
        mudarGrupo(QStringLiteral("pppoe-servidor"),
                   [&](QJsonObject& g) { g.insert(QStringLiteral("secrets"), usuarios); });
        auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-profiles"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        int altura = 0;
        usuario.responder([&](DialogoAberto& d) {
            altura = d.dialogo()->sizeHint().height();
            d.cancelar();
        });
        clicarNaProtecao(zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("psrv-profiles")), 0,
                         "remover");
        QCOMPARE(usuario.vistos().size(), 1);
        const QString texto = usuario.vistos().at(0).textos.join(QLatin1Char('\n'));
        QVERIFY2(texto.contains(QStringLiteral("300 usuário(s)")) && texto.contains(QLatin1String("+290")),
                 qPrintable(texto));
        QVERIFY2(altura < 700, qPrintable(QString::number(altura)));

        // The stuck-tunnel notice with 150 tunnels.
        QJsonArray orfaos;
        for (int i = 0; i < 150; ++i)
            orfaos.append(QStringLiteral("203.0.113.%1").arg(i));
        mudarGrupo(QStringLiteral("l2tp-servidor"), [&](QJsonObject& g) {
            g.insert(QStringLiteral("diagnostico"),
                     QJsonObject{{"orfaos", orfaos}, {"orfaos_erro", false}, {"ipsec_sem_resposta", orfaos}});
        });
        auto telaL2tp = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("lsrv-active"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        auto* aviso = zuna::teste::ppp::widgetDaAba<zuna::Rotulo>(telaL2tp.get(), QStringLiteral("lsrv-active"),
                                                                  QStringLiteral("avisoTuneisPresos"));
        QVERIFY(aviso);
        QVERIFY2(aviso->texto().contains(QLatin1String("+140")), qPrintable(aviso->texto()));
        QVERIFY(aviso->isVisible());
        QVERIFY2(telaL2tp->minimumSizeHint().height() < 720, qPrintable(QString::number(telaL2tp->minimumSizeHint().height())));
    }
};

#include "principal/RegistroDeTestes.h"
#include "tst_tela_ppp_protecoes.moc"
ZUNA_TESTE_MAIN(tst_tela_ppp_protecoes, TesteTelaPppProtecoes)
