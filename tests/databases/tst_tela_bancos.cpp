// The database screen's frame and its Servidor tab against the simulated
// appliance: which engine loads when, the service panels, the stat cards,
// the access box, the administrator reset, the panel dialogs, a read-only
// login, and pictures in the three themes.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaConsoleSqlBanco.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/AbaManutencaoBanco.h"
#include "databases/AbaServidorBanco.h"
#include "databases/CartaoDoServidorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

const char* const kFerramentasTelaBancos[] = {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"};

QString linhaTelaBancos(const char* ferramenta, const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/%1' %2").arg(QLatin1String(ferramenta), QLatin1String(resto));
}

QJsonObject objetoTelaBancos(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// What a reload of one engine's page reads, in order.
// A page's reload; with `base` chosen in its explorer, the base's structure too.
QStringList leiturasTelaBancos(const char* ferramenta, const char* base = nullptr)
{
    const bool firebird = QLatin1String(ferramenta) == QLatin1String("ServidorFirebird");
    QStringList linhas{linhaTelaBancos(ferramenta, "'bancos-listar'"), linhaTelaBancos(ferramenta, "'usuarios-listar'"),
                       linhaTelaBancos(ferramenta, "'config-ler'"),
                       linhaTelaBancos(ferramenta, firebird ? "'server-ler'" : "'servidor-ler'"),
                       linhaTelaBancos(ferramenta, "'processos-listar'")};
    if (base)
        linhas << linhaTelaBancos(
            ferramenta,
            QStringLiteral("'objetos-listar' '{\"db\":\"%1\"}'").arg(QLatin1String(base)).toUtf8().constData());
    linhas << linhaTelaBancos(ferramenta, "'status'");
    return linhas;
}

// The reads of an engine's first visit: the page's, then, once the bases
// came, the structure of the base the fill chose.
QStringList primeiraVisitaTelaBancos(const char* ferramenta, const char* base)
{
    return leiturasTelaBancos(ferramenta) << linhaTelaBancos(
               ferramenta,
               QStringLiteral("'objetos-listar' '{\"db\":\"%1\"}'").arg(QLatin1String(base)).toUtf8().constData());
}

zuna::BotaoCyber* botaoTelaBancos(QWidget* dentro, const QString& texto)
{
    for (auto* b : dentro->findChildren<zuna::BotaoCyber*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

} // namespace

namespace zuna {

class TesteTelaBancos : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    const TelaBancos::PaginaDoBanco& pagina(int i) const { return tela->paginas[i]; }
    AbaServidorBanco* servidor(int i) const { return tela->paginas[i].abaServidor; }

    void mudar(const QString& ferramenta, const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(ferramenta);
        mudanca(e);
        eq.definirEstado(ferramenta, e);
    }

    void mudarServico(const QString& ferramenta, const QJsonObject& campos)
    {
        mudar(ferramenta, [&](QJsonObject& e) {
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            for (auto it = campos.begin(); it != campos.end(); ++it)
                s.insert(it.key(), it.value());
            e.insert(QStringLiteral("servico"), s);
        });
    }

    void definirAcesso(const QString& ferramenta, const QJsonObject& acesso)
    {
        mudar(ferramenta, [&](QJsonObject& e) { e.insert(QStringLiteral("acesso"), acesso); });
    }

    // PostgreSQL installed and Firebird started, both reachable.
    void ligarTodos()
    {
        for (const char* f : {"ServidorPostgre", "ServidorFirebird"}) {
            mudarServico(QLatin1String(f),
                         {{QStringLiteral("instalado"), true},
                          {QStringLiteral("rodando"), true},
                          {QStringLiteral("versao"), QStringLiteral("16.2")},
                          {QStringLiteral("segundos_no_ar"), 4000}});
            definirAcesso(QLatin1String(f),
                          {{QStringLiteral("senha_do_servidor"), QStringLiteral("x")},
                           {QStringLiteral("senha_guardada"), QStringLiteral("x")}});
        }
    }

    void entrar()
    {
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
    }

    void mostrarMotor(const char* chave)
    {
        tela->abasDeMotor->mostrar(QLatin1String(chave));
        QVERIFY(teste::esperarSemPedidos());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void init()
    {
        for (const char* f : kFerramentasTelaBancos)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaBancos;
        tela->resize(1280, 720);
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void primeiraVisitaCarregaSoMariaDb()
    {
        tela->mostrarStatus(QStringLiteral("de antes"), Rotulo::Perigo);
        entrar();
        QCOMPARE(tela->paginaMostrada(), 0);
        QVERIFY(tela->linhaDeAviso()->isHidden());
        QCOMPARE(eq.linhas(), primeiraVisitaTelaBancos("ServidorMariaDB", "loja"));
        QCOMPARE(servidor(0)->valorVersao->texto(), QStringLiteral("10.11.6-MariaDB"));
        // The running queries are read off the GUI thread: they may come last.
        QTRY_COMPARE(pagina(0).pagina->painelDeConsultas->consultas().size(), 4);
        // The other engines were never read.
        QCOMPARE(servidor(2)->valorVersao->texto(), QStringLiteral("—"));

        // Choosing an engine reloads that engine only.
        eq.limparComandos();
        mostrarMotor("firebird");
        QCOMPARE(eq.linhas(), leiturasTelaBancos("ServidorFirebird"));
    }

    void trocaRapidaEnchePaginaCerta()
    {
        ligarTodos();
        tela->entrar();
        // Before MariaDB answers, the user goes on to Firebird.
        tela->abasDeMotor->mostrar(QStringLiteral("firebird"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(servidor(0)->valorVersao->texto(), QStringLiteral("10.11.6-MariaDB"));
        QCOMPARE(servidor(2)->valorVersao->texto(), QStringLiteral("16.2"));
        QTRY_COMPARE(pagina(0).pagina->painelDeConsultas->consultas().size(), 4);
        QTRY_COMPARE(pagina(2).pagina->painelDeConsultas->consultas().size(), 1);
        QCOMPARE(pagina(2).pagina->painelDeConsultas->consultas().first().id, 88);
        QCOMPARE(servidor(1)->valorVersao->texto(), QStringLiteral("—"));
    }

    void acoesDoServico_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("cor");
        QTest::newRow("iniciar o firebird")
            << "firebird"
            << "iniciar" << linhaTelaBancos("ServidorFirebird", "'iniciar'") << "Serviço iniciado." << int(Rotulo::Ok);
        QTest::newRow("parar o mariadb") << "mariadb"
                                         << "parar" << linhaTelaBancos("ServidorMariaDB", "'parar'")
                                         << "Serviço parado." << int(Rotulo::Ok);
        QTest::newRow("reiniciar o mariadb") << "mariadb"
                                             << "reiniciar" << linhaTelaBancos("ServidorMariaDB", "'reiniciar'")
                                             << "Serviço reiniciado." << int(Rotulo::Ok);
        QTest::newRow("boot do firebird")
            << "firebird"
            << "boot" << linhaTelaBancos("ServidorFirebird", R"('boot' '{"enabled":false}')")
            << "Não sobe mais no boot." << int(Rotulo::Ok);
        QTest::newRow("postgre nao instalado")
            << "postgre"
            << "iniciar" << linhaTelaBancos("ServidorPostgre", "'iniciar'")
            << "O programa deste serviço não está instalado no equipamento." << int(Rotulo::Perigo);
    }

    void acoesDoServico()
    {
        QFETCH(QString, chave);
        QFETCH(QString, acao);
        entrar();
        mostrarMotor(chave.toLatin1().constData());
        const int i = tela->paginaMostrada();
        eq.limparComandos();
        PainelDeServico* painel = pagina(i).painel;
        if (acao == QLatin1String("iniciar"))
            emit painel->pediuIniciar();
        else if (acao == QLatin1String("parar"))
            emit painel->pediuParar();
        else if (acao == QLatin1String("reiniciar"))
            emit painel->pediuReiniciar();
        else
            emit painel->pediuBoot(false);
        QVERIFY(teste::esperarSemPedidos());
        QStringList linhas = eq.linhas();
        QVERIFY(linhas.size() >= 2);
        QTEST(linhas.first(), "linha");
        // Then the engine shown is read again, state last (a server that
        // just came up lists its bases, and the chosen one is read after).
        linhas.removeIf([](const QString& l) { return l.contains(QLatin1String("'objetos-listar'")); });
        QCOMPARE(linhas.last(), QStringLiteral("'%1' 'status'").arg(pagina(i).ferramenta));
        QTEST(tela->linhaDeAviso()->texto(), "mensagem");
        QTEST(int(tela->linhaDeAviso()->cor()), "cor");
    }

    void textosDosCartoes_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("1") << qint64(1) << "1 s";
        QTest::newRow("59") << qint64(59) << "59 s";
        QTest::newRow("60") << qint64(60) << "1 min";
        QTest::newRow("3599") << qint64(3599) << "59 min";
        QTest::newRow("3600") << qint64(3600) << "1 h 0 min";
        QTest::newRow("86399") << qint64(86399) << "23 h 59 min";
        QTest::newRow("86400") << qint64(86400) << "1 d 0 h";
        QTest::newRow("190000") << qint64(190000) << "2 d 4 h";
        QTest::newRow("negativo") << qint64(-5) << "";
    }

    void textosDosCartoes()
    {
        QFETCH(qint64, segundos);
        QTEST(AbaServidorBanco::textoNoAr(segundos), "texto");
    }

    // The status reply of a running server as the cards, the summary and
    // the access box show it.
    void estadoDoServidor_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("cartoes"); // versão, no ar, conexões, consultas
        QTest::addColumn<QString>("resumo");
        QTest::addColumn<QString>("acesso"); // the access line; empty: the box is hidden
        QTest::addColumn<QString>("botao");
        const QString base =
            QStringLiteral(R"("running":true,"pkg_installed":true,"version":"10.11","uptime_seconds":60)");
        const QString semAcesso =
            QStringLiteral("SEM ACESSO — o Zuna não está entrando neste servidor (veja a aba Servidor)");
        QTest::newRow("completo")
            << QStringLiteral(
                   R"({%1,"threads":4,"connections":900,"questions":1843977.8,"db_count":6,"port":3306,"conectado":true})")
                   .arg(base)
            << QStringList{"10.11", "1 min", "4", "1843977"}
            << QStringLiteral("6 banco(s)   ·   porta 3306   ·   4 conexão(ões)") << ""
            << "";
        QTest::newRow("threads zero antes de connections")
            << QStringLiteral(R"({%1,"threads":0,"connections":7})").arg(base)
            << QStringList{"10.11", "1 min", "0", "—"} << QStringLiteral("0 conexão(ões)") << ""
            << "";
        QTest::newRow("so connections") << QStringLiteral(R"({%1,"connections":7,"port":0})").arg(base)
                                        << QStringList{"10.11", "1 min", "7", "—"} << "7 conexão(ões)"
                                        << ""
                                        << "";
        QTest::newRow("sem nada alem do servico")
            << QStringLiteral(R"({"running":true,"pkg_installed":true})") << QStringList{"—", "—", "—", "—"} << ""
            << ""
            << "";
        QTest::newRow("sem conectado conta como acesso") << QStringLiteral(R"({%1,"db_count":0})").arg(base)
                                                         << QStringList{"10.11", "1 min", "—", "—"} << "0 banco(s)"
                                                         << ""
                                                         << "";
        QTest::newRow("senha errada")
            << QStringLiteral(R"({%1,"threads":2,"conectado":false,"motivo":"Acesso negado.","motivo_codigo":"senha"})")
                   .arg(base)
            << QStringList{"10.11", "1 min", "2", "—"} << semAcesso << "SEM ACESSO — Acesso negado."
            << "CORRIGIR A SENHA AQUI";
        QTest::newRow("so pelo socket, sem motivo")
            << QStringLiteral(R"({%1,"conectado":false,"motivo_codigo":"unix_socket"})").arg(base)
            << QStringList{"10.11", "1 min", "—", "—"} << semAcesso
            << "SEM ACESSO — o Zuna não consegue entrar neste servidor."
            << "ENTRAR PELO SISTEMA (SEM SENHA)";
        QTest::newRow("conectado que nao diz sim conta como sem acesso")
            << QStringLiteral(R"({%1,"conectado":"talvez"})").arg(base) << QStringList{"10.11", "1 min", "—", "—"}
            << semAcesso << "SEM ACESSO — o Zuna não consegue entrar neste servidor."
            << "CORRIGIR A SENHA AQUI";
        // The flag as a tool may write it.
        QTest::newRow("conectado 1 conta como acesso") << QStringLiteral(R"({%1,"conectado":1,"db_count":0})").arg(base)
                                                       << QStringList{"10.11", "1 min", "—", "—"} << "0 banco(s)"
                                                       << ""
                                                       << "";
        QTest::newRow("conectado em texto conta como acesso")
            << QStringLiteral(R"({%1,"conectado":"TRUE","db_count":0})").arg(base)
            << QStringList{"10.11", "1 min", "—", "—"} << "0 banco(s)"
            << ""
            << "";
        QTest::newRow("parado limpa tudo") << QStringLiteral(
            R"({"running":false,"pkg_installed":true,"version":"10.11","threads":3,"conectado":false})")
                                           << QStringList{"—", "—", "—", "—"} << ""
                                           << ""
                                           << "";
        QTest::newRow("nao instalado limpa tudo")
            << QStringLiteral(R"({"running":true,"pkg_installed":false,"conectado":false})")
            << QStringList{"—", "—", "—", "—"} << ""
            << ""
            << "";
    }

    void estadoDoServidor()
    {
        QFETCH(QString, status);
        QFETCH(QString, acesso);
        AbaServidorBanco* aba = servidor(0);
        // The box shown by an earlier reply must not survive this one.
        tela->mostrarEstadoDoServidor(QStringLiteral("mariadb"),
                                      dominio::servico::Estado::doJson(objetoTelaBancos(
                                          QStringLiteral(R"({"running":true,"conectado":false,"motivo":"antes"})"))));
        QVERIFY(!aba->caixaDeAcesso->isHidden());

        tela->mostrarEstadoDoServidor(QStringLiteral("mariadb"),
                                      dominio::servico::Estado::doJson(objetoTelaBancos(status)));
        const QStringList cartoes{aba->valorVersao->texto(), aba->valorNoAr->texto(), aba->valorConexoes->texto(),
                                  aba->valorConsultas->texto()};
        QTEST(cartoes, "cartoes");
        QTEST(pagina(0).resumo->texto(), "resumo");
        QCOMPARE(aba->caixaDeAcesso->isHidden(), acesso.isEmpty());
        if (!acesso.isEmpty()) {
            QCOMPARE(aba->rotuloDeAcesso->texto(), acesso);
            QTEST(aba->botaoDeAcesso->text(), "botao");
            QVERIFY(!aba->botaoDeAcesso->toolTip().isEmpty());
        }
        // Another page's key leaves this page alone.
        tela->mostrarEstadoDoServidor(QStringLiteral("firebird"),
                                      dominio::servico::Estado::doJson(
                                          objetoTelaBancos(QStringLiteral(R"({"running":true,"conectado":false})"))));
        QCOMPARE(aba->caixaDeAcesso->isHidden(), acesso.isEmpty());
    }

    void acessoPeloSimulador_data()
    {
        QTest::addColumn<QJsonObject>("acesso");
        QTest::addColumn<bool>("mostrada");
        QTest::addColumn<QString>("botao");
        QTest::newRow("entra") << QJsonObject{{"senha_do_servidor", "a"}, {"senha_guardada", "a"}} << false << "";
        QTest::newRow("senha guardada errada")
            << QJsonObject{{"senha_do_servidor", "a"}, {"senha_guardada", "b"}} << true << "CORRIGIR A SENHA AQUI";
        QTest::newRow("so pelo socket") << QJsonObject{{"senha_do_servidor", "a"},
                                                       {"senha_guardada", "a"},
                                                       {"so_pelo_socket", true}}
                                        << true << "ENTRAR PELO SISTEMA (SEM SENHA)";
    }

    void acessoPeloSimulador()
    {
        QFETCH(QJsonObject, acesso);
        QFETCH(bool, mostrada);
        definirAcesso(QStringLiteral("ServidorMariaDB"), acesso);
        entrar();
        AbaServidorBanco* aba = servidor(0);
        QCOMPARE(!aba->caixaDeAcesso->isHidden(), mostrada);
        if (mostrada)
            QTEST(aba->botaoDeAcesso->text(), "botao");
        else
            QCOMPARE(pagina(0).resumo->texto(), QStringLiteral("6 banco(s)   ·   porta 3306   ·   4 conexão(ões)"));
    }

    // The summary's count of bases comes from the state read, but speaks of
    // the bases list: while that list fails to read, the count is left out
    // (the rest of the line stays), and it comes back with the list.
    void contagemDeBasesSoComAListaLida_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("ferramenta");
        const char* const chaves[] = {"mariadb", "postgre", "firebird"};
        for (int i = 0; i < 3; ++i)
            QTest::newRow(chaves[i]) << i << QString::fromLatin1(chaves[i])
                                     << QString::fromLatin1(kFerramentasTelaBancos[i]);
    }

    void contagemDeBasesSoComAListaLida()
    {
        QFETCH(int, indice);
        QFETCH(QString, chave);
        QFETCH(QString, ferramenta);
        ligarTodos();
        entrar();
        mostrarMotor(qPrintable(chave));
        PaginaDoMotorDeBanco* p = pagina(indice).pagina;
        const QString lido = pagina(indice).resumo->texto();
        const QString separador = QStringLiteral("   ·   ");
        QVERIFY2(lido.section(separador, 0, 0).endsWith(QStringLiteral(" banco(s)")), qPrintable(lido));
        const QString semBases = lido.section(separador, 1);
        QVERIFY2(!semBases.isEmpty(), qPrintable(lido));

        eq.definirFalha(ferramenta, QStringLiteral("bancos-listar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Lista indisponível.")));
        p->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(pagina(indice).resumo->texto(), semBases);

        eq.limparFalhas();
        p->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(pagina(indice).resumo->texto(), lido);
    }

    void resetDoAdministrador()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha do administrador do MariaDB"));
            // The engine's name first, then the password checks, in order.
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("n0va"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("n0va"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite MariaDB para confirmar."));
            d.digitarConfirmacao(QStringLiteral("  mariadb "));
            d.preencher(QStringLiteral("Nova senha"), QString());
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe a senha."));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("n0va\t"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("A senha tem um caractere de controle que não serve."));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("N0va"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral(" n0va"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral(" n0va"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        BotaoCyber* trocar = botaoTelaBancos(servidor(0), QStringLiteral("TROCAR SENHA DO ADMINISTRADOR"));
        QVERIFY(trocar);
        trocar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(),
                 QStringList{linhaTelaBancos("ServidorMariaDB", "'reset-root' -")}
                     + leiturasTelaBancos("ServidorMariaDB", "loja"));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Senha do administrador trocada."));
        QCOMPARE(eq.estado(QStringLiteral("ServidorMariaDB"))
                     .value(QLatin1String("acesso"))
                     .toObject()
                     .value(QLatin1String("senha_do_servidor"))
                     .toString(),
                 QStringLiteral(" n0va"));
        // The panel's stored login is the old one now: the box says so.
        QVERIFY(!servidor(0)->caixaDeAcesso->isHidden());

        // Cancelled: nothing is sent.
        eq.limparComandos();
        usuario.cancelar();
        tela->abrirResetDeAdministrador(0);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(eq.linhas().isEmpty());
    }

    void resetPorMotor()
    {
        ligarTodos();
        entrar();
        mostrarMotor("firebird");
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha do administrador do Firebird"));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("chave"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("chave"));
            d.digitarConfirmacao(QStringLiteral("FIREBIRD"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        // The access box's own button opens the same dialog.
        BotaoCyber* redefinir = botaoTelaBancos(servidor(2), QStringLiteral("REDEFINIR SENHA DO ROOT"));
        QVERIFY(redefinir);
        redefinir->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().value(0), linhaTelaBancos("ServidorFirebird", "'reset-sysdba' -"));
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("chave")));

        // PostgreSQL offers no reset at all.
        for (const char* texto : {"TROCAR SENHA DO ADMINISTRADOR", "REDEFINIR SENHA DO ROOT"})
            QVERIFY(!botaoTelaBancos(servidor(1), QString::fromUtf8(texto)));
        QVERIFY(botaoTelaBancos(servidor(0), QStringLiteral("REDEFINIR SENHA DO ROOT")));
    }

    void painelEmDialogoDuasVezes_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("usuarios") << "USUÁRIOS"
                                  << "Usuários do MariaDB";
        QTest::newRow("processos") << "PROCESSOS"
                                   << "Consultas em execução no MariaDB";
    }

    void painelEmDialogoDuasVezes()
    {
        QFETCH(QString, botao);
        QFETCH(QString, titulo);
        entrar();
        QWidget* painel = botao == QStringLiteral("USUÁRIOS") ? static_cast<QWidget*>(pagina(0).painelDeContas)
                                                              : static_cast<QWidget*>(pagina(0).painelDeConsultas);
        QWidget* dono = painel->parentWidget();
        UsuarioDeDialogos usuario;
        for (int vez = 0; vez < 2; ++vez)
            usuario.responder([painel, titulo](DialogoAberto& d) {
                QCOMPARE(d.titulo(), titulo);
                QCOMPARE(painel->window(), static_cast<QWidget*>(d.dialogo()));
                QVERIFY(painel->isVisible());
                auto* cancelar = d.dialogo()->findChild<QWidget*>(QStringLiteral("botaoCancelar"));
                QVERIFY(cancelar);
                QVERIFY2(cancelar->isHidden(), qPrintable(cancelar->metaObject()->className()));
                QVERIFY(d.confirmar());
            });
        BotaoCyber* b = botaoTelaBancos(servidor(0), botao);
        QVERIFY(b);
        b->click();
        QCOMPARE(painel->parentWidget(), dono);
        QVERIFY(painel->isHidden());
        b->click();
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(painel->parentWidget(), dono);
        QVERIFY(painel->isHidden());
        // Nothing is sent by showing a panel.
        eq.limparComandos();
        TelaBancos::abrirPainelEmDialogo(nullptr, titulo, tela);
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // The accounts dialog stays open while it creates an account: the
    // appliance's answer shows inside it, where the user is looking, and the
    // list in it is read again; a refusal opens the editor again over it.
    void desfechoNoDialogoDoPainel_data()
    {
        QTest::addColumn<bool>("recusar");
        QTest::newRow("conta criada") << false;
        QTest::newRow("conta recusada") << true;
    }

    void desfechoNoDialogoDoPainel()
    {
        QFETCH(bool, recusar);
        entrar();
        if (recusar)
            eq.definirFalha(
                QStringLiteral("ServidorMariaDB"), QStringLiteral("usuario-criar"),
                zuna::sim::Falha::okFalso(QStringLiteral("duplicado"), QStringLiteral("A conta já existe.")));
        UsuarioDeDialogos usuario;
        QString noDialogo, contaDeNovo;
        Rotulo::Cor tom = Rotulo::Ciano;
        bool linhaVisivel = false;
        usuario.responder([&](DialogoAberto& d) {
            auto* linha = d.dialogo()->findChild<LinhaDeAviso*>(QStringLiteral("avisoDoPainel"));
            QVERIFY(linha);
            QVERIFY(linha->isHidden());
            usuario.responder([](DialogoAberto& nova) {
                nova.preencher(QStringLiteral("Conta"), QStringLiteral("relatorios"));
                nova.preencher(QStringLiteral("Senha"), QStringLiteral("s3nha-boa"));
                nova.preencher(QStringLiteral("Repita a senha"), QStringLiteral("s3nha-boa"));
                QVERIFY(nova.confirmar());
            });
            // Refused, the editor opens again over the accounts dialog, on
            // what was typed.
            if (recusar)
                usuario.responder([&](DialogoAberto& deNovo) {
                    contaDeNovo = deNovo.campo(QStringLiteral("Conta"))->text();
                    deNovo.cancelar();
                });
            qobject_cast<PainelDeContasBanco*>(pagina(0).painelDeContas)->abrirConta();
            QVERIFY(teste::esperarSemPedidos());
            QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
            noDialogo = linha->texto();
            tom = linha->cor();
            linhaVisivel = linha->isVisible();
            QVERIFY(d.confirmar());
        });
        BotaoCyber* b = botaoTelaBancos(servidor(0), QStringLiteral("USUÁRIOS"));
        QVERIFY(b);
        b->click();
        eq.limparFalhas();
        QCOMPARE(usuario.vistos().size(), recusar ? 3 : 2);
        if (recusar) {
            QCOMPARE(contaDeNovo, QStringLiteral("relatorios"));
            QVERIFY2(usuario.vistos().at(1).textos.contains(QStringLiteral("A conta já existe.")),
                     qPrintable(usuario.vistos().at(1).textos.join(QLatin1Char('\n'))));
        }
        QVERIFY(linhaVisivel);
        QVERIFY(!noDialogo.isEmpty());
        QCOMPARE(tom, recusar ? Rotulo::Perigo : Rotulo::Ok);
        if (recusar)
            QCOMPARE(noDialogo, QStringLiteral("A conta já existe."));
        // The screen's line behind the dialog says the same.
        QCOMPARE(tela->linhaDeAviso()->texto(), noDialogo);
    }

    void cartoesSeguemOTema()
    {
        auto* cartao = servidor(0)->findChild<CartaoDoServidorBanco*>();
        QVERIFY(cartao);
        Tema* tema = Tema::instancia();
        const Tema::Variante antes = tema->varianteAtual();
        for (Tema::Variante v : {Tema::Claro, Tema::Neon, Tema::Escuro}) {
            tema->definirVariante(v);
            QVERIFY(cartao->styleSheet().contains(Tema::qss(tema->bordaGlow())));
        }
        tema->definirVariante(antes);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        mudarServico(QStringLiteral("ServidorFirebird"), {{QStringLiteral("rodando"), false}});
        eq.limparComandos();
        entrar();
        mostrarMotor("firebird");
        // Reads work.
        QCOMPARE(eq.linhas(),
                 primeiraVisitaTelaBancos("ServidorMariaDB", "loja") + leiturasTelaBancos("ServidorFirebird"));
        PainelDeServico* painel = pagina(2).painel;
        for (const char* texto : {"INICIAR", "REINICIAR"}) {
            BotaoCyber* b = botaoTelaBancos(painel, QLatin1String(texto));
            QVERIFY2(b, texto);
            QVERIFY(!b->isEnabled());
        }
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        emit painel->pediuIniciar();
        emit painel->pediuBoot(false);
        tela->abrirResetDeAdministrador(2);
        tela->abrirResetDeAdministrador(0);
        tela->salvarAjustes(2);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // In a 1280x720 main window with the sidebar open the screen gets about
    // 994x600 (the sidebar 250 px, the content margins 36, the top and
    // bottom strips 84): on every engine page, whatever tab is shown, the
    // screen fits there and its lists keep several rows in view. The
    // explorer's two lists share the tab's height with the engine's panel
    // and their own controls: three rows each, and the width to read a
    // base's name and an object's detail (their first 16 letters at least).
    void cabeNaJanelaPequena()
    {
        ligarTodos();
        tela->resize(994, 600);
        tela->show();
        entrar();
        const QSize minimo = tela->minimumSizeHint().expandedTo(tela->minimumSize());
        QVERIFY2(minimo.width() <= 994 && minimo.height() <= 600,
                 qPrintable(QStringLiteral("%1x%2").arg(minimo.width()).arg(minimo.height())));
        const auto linhasVisiveis = [](TabelaCyber* t) {
            return t->viewport()->height() / t->verticalHeader()->defaultSectionSize();
        };
        for (int i = 0; i < 3; ++i) {
            mostrarMotor(QStringList{"mariadb", "postgre", "firebird"}.at(i).toLatin1().constData());
            PaginaDoMotorDeBanco* p = pagina(i).pagina;
            p->abas->mostrar(QStringLiteral("explorador"));
            QTRY_VERIFY(p->abaExplorador->isVisible());
            QTRY_VERIFY2(linhasVisiveis(p->abaExplorador->painelDeBases->tabelaDeBases) >= 3,
                         pagina(i).chave.toLatin1());
            QTRY_VERIFY2(linhasVisiveis(p->abaExplorador->explorador->tabelaDeEstrutura) >= 3,
                         pagina(i).chave.toLatin1());
            // Empty when every text of the column shows whole or its first 16 letters.
            const auto espremida = [](TabelaCyber* t, int coluna) {
                const QFontMetrics medida(t->font());
                const int largura = t->horizontalHeader()->sectionSize(coluna);
                for (int l = 0; l < t->rowCount(); ++l) {
                    const QString texto = t->texto(l, coluna);
                    const int pede = medida.horizontalAdvance(texto.left(16)) + 2 * 6;
                    if (largura < pede)
                        return QStringLiteral(": \"%1\" pede %2 px, tem %3").arg(texto).arg(pede).arg(largura);
                }
                return QString();
            };
            TabelaCyber* bases = p->abaExplorador->painelDeBases->tabelaDeBases;
            TabelaCyber* estrutura = p->abaExplorador->explorador->tabelaDeEstrutura;
            QTRY_VERIFY(bases->rowCount() > 0);
            QTRY_VERIFY2(espremida(bases, PainelDeBasesBanco::ColBase).isEmpty(),
                         qPrintable(pagina(i).chave + espremida(bases, PainelDeBasesBanco::ColBase)));
            QTRY_VERIFY(estrutura->rowCount() > 0);
            QTRY_VERIFY2(espremida(estrutura, PainelDoExploradorBanco::ColDetalhe).isEmpty(),
                         qPrintable(pagina(i).chave + espremida(estrutura, PainelDoExploradorBanco::ColDetalhe)));
            p->abas->mostrar(QStringLiteral("sql"));
            QTRY_VERIFY2(linhasVisiveis(p->abaSql->tabelaDoSql) >= 4, pagina(i).chave.toLatin1());
            const QSize daPagina = tela->minimumSizeHint();
            QVERIFY2(daPagina.height() <= 600, qPrintable(pagina(i).chave));
        }
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        ligarTodos();
        // Hostile and long appliance texts.
        mudarServico(
            QStringLiteral("ServidorMariaDB"),
            {{QStringLiteral("versao"),
              QStringLiteral("10.11.6-MariaDB-1:10.11.6+maria~deb12-log <b>build</b> muito comprida de verdade")}});
        definirAcesso(QStringLiteral("ServidorFirebird"),
                      {{QStringLiteral("senha_do_servidor"), QStringLiteral("a")},
                       {QStringLiteral("senha_guardada"), QStringLiteral("b")}});
        definirAcesso(
            QStringLiteral("ServidorPostgre"),
            {{QStringLiteral("so_pelo_socket"), true}, {QStringLiteral("senha_guardada"), QStringLiteral("b")}});
        tela->show();
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-mariadb"))));
        mostrarMotor("postgre");
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-postgre"))));
        mostrarMotor("firebird");
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-firebird"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos, zuna::TesteTelaBancos)
#include "tst_tela_bancos.moc"
