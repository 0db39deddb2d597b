// The Servidor tab's connection and server-variables form against the
// simulated appliance: the fill from a server's own spellings, saves that
// send back untouched values as read, the network-exposure questions, the
// socket login, the password field, and a read-only login.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaServidorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

const char* const kFerramentasAjustes[] = {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"};

QString linhaDeAjustes(const char* ferramenta, const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/%1' %2").arg(QLatin1String(ferramenta), resto);
}

QString compactoDeAjustes(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

namespace zuna {

class TesteTelaBancosAjustes : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    AbaServidorBanco* aba(int i) const { return tela->paginas[i].abaServidor; }

    const CampoDeVariavel* variavel(int i, const char* chave) const
    {
        for (const CampoDeVariavel& c : aba(i)->camposDeVariavel)
            if (c.variavel.chave == QLatin1String(chave))
                return &c;
        return nullptr;
    }

    void mudar(const QString& ferramenta, const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(ferramenta);
        mudanca(e);
        eq.definirEstado(ferramenta, e);
    }

    void definirVariavel(const char* ferramenta, const char* chave, const QJsonValue& valor)
    {
        mudar(QLatin1String(ferramenta), [&](QJsonObject& e) {
            QJsonObject v = e.value(QLatin1String("variaveis")).toObject();
            v.insert(QLatin1String(chave), valor);
            e.insert(QStringLiteral("variaveis"), v);
        });
    }

    void ligarTodos()
    {
        for (const char* f : {"ServidorPostgre", "ServidorFirebird"}) {
            mudar(QLatin1String(f), [](QJsonObject& e) {
                QJsonObject s = e.value(QLatin1String("servico")).toObject();
                s.insert(QStringLiteral("instalado"), true);
                s.insert(QStringLiteral("rodando"), true);
                s.insert(QStringLiteral("versao"), QStringLiteral("16.2"));
                e.insert(QStringLiteral("servico"), s);
                e.insert(QStringLiteral("acesso"),
                         QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("x")},
                                     {QStringLiteral("senha_guardada"), QStringLiteral("x")}});
            });
        }
    }

    QJsonObject ultimoDocumento(const char* ferramenta) const
    {
        return eq.estado(QLatin1String(ferramenta)).value(QLatin1String("ultimo_config_salvar")).toObject();
    }

    void entrarNo(const char* chave)
    {
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        if (QLatin1String(chave) != QLatin1String("mariadb")) {
            tela->abasDeMotor->mostrar(QLatin1String(chave));
            QVERIFY(teste::esperarSemPedidos());
        }
        eq.limparComandos();
    }

    void salvar(int i)
    {
        BotaoCyber* b = aba(i)->botaoSalvar;
        b->click();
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
        for (const char* f : kFerramentasAjustes)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        ligarTodos();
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

    // Each engine's connection form shows its own port and administrator
    // as examples, never another engine's.
    void exemplosDeCadaMotor_data()
    {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("conta");
        QTest::newRow("mariadb") << "mariadb" << 0 << "3306"
                                 << "root";
        QTest::newRow("postgresql") << "postgre" << 1 << "5432"
                                    << "postgres";
        QTest::newRow("firebird") << "firebird" << 2 << "3050"
                                  << "sysdba";
    }
    void exemplosDeCadaMotor()
    {
        QFETCH(QString, motor);
        QFETCH(int, pagina);
        QFETCH(QString, porta);
        QFETCH(QString, conta);
        entrarNo(motor.toLatin1().constData());
        QCOMPARE(aba(pagina)->campoPorta->placeholderText(), porta);
        QCOMPARE(aba(pagina)->campoConta->placeholderText(), conta);
    }

    void preencheComOQueOServidorEscreve()
    {
        entrarNo("mariadb");
        AbaServidorBanco* a = aba(0);
        QCOMPARE(a->campoEndereco->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(a->campoPorta->text(), QStringLiteral("3306"));
        QCOMPARE(a->campoConta->text(), QStringLiteral("root"));
        // The tool answers the stored password; the form never shows it.
        QVERIFY(a->campoSenha->text().isEmpty());
        QVERIFY(!a->campoPasta);
        QVERIFY(a->conexao.senhaAdmin.isEmpty());

        QComboBox* bind = variavel(0, "bind_address")->caixaDeOpcoes;
        QCOMPARE(bind->currentText(), QStringLiteral("192.168.0.10  (o atual)"));
        QCOMPARE(bind->currentData().toString(), QStringLiteral("192.168.0.10"));
        QCOMPARE(bind->count(), 3);
        QCOMPARE(variavel(0, "innodb_buffer_pool_size")->campo->text(), QStringLiteral("1G"));
        QCOMPARE(variavel(0, "key_buffer_size")->campo->text(), QStringLiteral("8"));
        QCOMPARE(variavel(0, "max_connections")->campo->text(), QStringLiteral("151"));
        QCOMPARE(variavel(0, "long_query_time")->campo->text(), QStringLiteral("10.000000"));
        QVERIFY(!variavel(0, "general_log")->caixaDeMarcar->isChecked());
        QVERIFY(variavel(0, "slow_query_log")->caixaDeMarcar->isChecked());
        QCOMPARE(variavel(0, "query_cache_type")->caixaDeOpcoes->currentData().toString(), QStringLiteral("OFF"));

        // A reload puts the stored values back and keeps one extra item.
        a->campoEndereco->setText(QStringLiteral("digitado"));
        bind->setCurrentIndex(2);
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(a->campoEndereco->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(bind->count(), 3);
        QCOMPARE(bind->currentData().toString(), QStringLiteral("192.168.0.10"));
        // A value the options know needs no extra item.
        definirVariavel("ServidorMariaDB", "bind_address", QStringLiteral("127.0.0.1"));
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(bind->count(), 2);
        QCOMPARE(bind->currentData().toString(), QStringLiteral("127.0.0.1"));

        tela->abasDeMotor->mostrar(QStringLiteral("postgre"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(variavel(1, "listen_addresses")->caixaDeOpcoes->currentText(),
                 QStringLiteral("localhost,10.0.0.5  (o atual)"));
        QCOMPARE(variavel(1, "effective_cache_size")->campo->text(), QStringLiteral("4GB"));
        QCOMPARE(variavel(1, "log_statement")->caixaDeOpcoes->currentData().toString(), QStringLiteral("ddl"));

        tela->abasDeMotor->mostrar(QStringLiteral("firebird"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba(2)->campoPasta->text(), QStringLiteral("/var/lib/firebird/data"));
        QCOMPARE(variavel(2, "MaxConnections")->campo->text(), QStringLiteral("256"));
        QCOMPARE(variavel(2, "AuthServer")->campo->text(), QStringLiteral("Srp256, Legacy_Auth"));
    }

    // The form shows labels, the server's configuration keys: each field
    // names its key in its tooltip, and the MariaDB help page says each
    // label with its key beside it, so the two are tied where the user sees them.
    void cadaCampoDizASuaChave()
    {
        entrarNo("mariadb");
        QTextDocument documento;
        documento.setHtml(ajuda::corpoMariaDb());
        const QString pagina = documento.toPlainText().simplified();
        QStringList semChave;
        for (const CampoDeVariavel& c : aba(0)->camposDeVariavel) {
            const QWidget* campo = c.caixaDeOpcoes ? static_cast<const QWidget*>(c.caixaDeOpcoes)
                : c.caixaDeMarcar                  ? static_cast<const QWidget*>(c.caixaDeMarcar)
                                                   : static_cast<const QWidget*>(c.campo);
            QVERIFY(campo);
            if (!campo->toolTip().contains(c.variavel.chave))
                semChave << QStringLiteral("dica de %1").arg(c.variavel.rotulo);
            if (!pagina.contains(QStringLiteral("%1 (%2)").arg(c.variavel.rotulo, c.variavel.chave)))
                semChave << QStringLiteral("ajuda de %1").arg(c.variavel.rotulo);
        }
        QVERIFY2(semChave.isEmpty(), qPrintable(semChave.join(QStringLiteral(", "))));
    }

    // The server prints its variables as text ("151", "OFF", 0): a save
    // writes every value the form understood as the JSON number or boolean
    // it is, and only what the form cannot hold ("1G", "10.000000") and the
    // keys without a field go back exactly as read.
    void salvarEscreveOsEntendidosNoTipoCerto()
    {
        entrarNo("mariadb");
        variavel(0, "max_connections")->campo->setText(QStringLiteral(" 200 "));
        UsuarioDeDialogos usuario;
        salvar(0);
        // An open bind_address left as it was asks nothing.
        QVERIFY(usuario.vistos().isEmpty());
        const QJsonObject esperado = QJsonDocument::fromJson(R"({
            "bind_address": "192.168.0.10", "max_connections": 200, "max_allowed_packet": 16,
            "innodb_buffer_pool_size": "1G", "key_buffer_size": 8, "tmp_table_size": 16,
            "table_open_cache": 2000, "thread_cache_size": 8, "sort_buffer_size": 256,
            "query_cache_type": "OFF", "query_cache_size": 0, "general_log": false,
            "slow_query_log": true, "long_query_time": "10.000000",
            "character_set_server": "utf8mb4", "innodb_log_file_size": "96M"})")
                                         .object();
        // The connection form was left as read: only the variables go.
        const QStringList linhas = eq.linhas();
        QCOMPARE(linhas.value(0),
                 linhaDeAjustes("ServidorMariaDB",
                                QStringLiteral("'servidor-salvar' '%1'").arg(compactoDeAjustes(esperado))));
        QVERIFY(!linhas.contains(linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-salvar' -"))));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Variáveis salvas. Reinicie o banco para valerem."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        // Then the page is read again.
        QVERIFY(linhas.contains(linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-ler'"))));
    }

    void faixaSoDoQueFoiMexido()
    {
        entrarNo("mariadb");
        variavel(0, "max_connections")->campo->setText(QStringLiteral("abc"));
        salvar(0);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Máximo de conexões: use um número de 1 a 100000."));
        // "1G" left as read is not range-checked; typed, it is.
        variavel(0, "max_connections")->campo->setText(QStringLiteral("151"));
        variavel(0, "innodb_buffer_pool_size")->campo->setText(QStringLiteral("2G"));
        salvar(0);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Memória para dados (MB): use um número de 1 a 1048576."));
        aba(0)->campoPorta->setText(QStringLiteral("0"));
        salvar(0);
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("A porta vai de 1 a 65535."));
        aba(0)->campoPorta->setText(QStringLiteral("3306"));
        aba(0)->campoEndereco->setText(QStringLiteral("a:b"));
        salvar(0);
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("O endereço só aceita letras, números, ponto, traço e _."));
        QVERIFY(eq.linhas().isEmpty());
    }

    void perguntasDeExposicao_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("titulo"); // empty: nothing is asked
        QTest::addColumn<QString>("texto");
        const QString abrir = QStringLiteral("Abrir o banco para a rede?");
        const QString talvez = QStringLiteral("Este valor pode abrir o banco para a rede");
        QTest::newRow("mariadb para 0.0.0.0") << int(bancos::MariaDB) << "127.0.0.1"
                                              << "0.0.0.0" << abrir << "outras máquinas";
        QTest::newRow("mariadb mesmo valor aberto") << int(bancos::MariaDB) << "0.0.0.0"
                                                    << "0.0.0.0"
                                                    << ""
                                                    << "";
        QTest::newRow("mariadb endereco da rede mantido") << int(bancos::MariaDB) << "192.168.0.10"
                                                          << "192.168.0.10"
                                                          << ""
                                                          << "";
        QTest::newRow("mariadb esvaziado") << int(bancos::MariaDB) << "127.0.0.1"
                                           << "" << talvez << "no MariaDB";
        QTest::newRow("mariadb de vazio para local") << int(bancos::MariaDB) << ""
                                                     << "127.0.0.1"
                                                     << ""
                                                     << "";
        QTest::newRow("mariadb de vazio para aberto") << int(bancos::MariaDB) << ""
                                                      << "0.0.0.0" << abrir << "";
        QTest::newRow("postgre esvaziado") << int(bancos::PostgreSQL) << "localhost"
                                           << ""
                                           << ""
                                           << "";
        QTest::newRow("postgre para estrela") << int(bancos::PostgreSQL) << "localhost"
                                              << "*" << abrir << "";
        QTest::newRow("postgre de rede para estrela") << int(bancos::PostgreSQL) << "localhost,10.0.0.5"
                                                      << "*"
                                                      << ""
                                                      << "";
        QTest::newRow("firebird nunca") << int(bancos::Firebird) << "127.0.0.1"
                                        << "0.0.0.0"
                                        << ""
                                        << "";
    }

    void perguntasDeExposicao()
    {
        QFETCH(int, motor);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        const auto p = AbaServidorBanco::perguntaDeExposicao(static_cast<bancos::Motor>(motor), antes, depois);
        QCOMPARE(p.perguntar, !titulo.isEmpty());
        QCOMPARE(p.titulo, titulo);
        QVERIFY(p.texto.contains(texto));
    }

    void exposicaoNaTela_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("aceitar");
        QTest::newRow("mariadb recusado") << "mariadb" << false;
        QTest::newRow("mariadb aceito") << "mariadb" << true;
        QTest::newRow("postgre recusado") << "postgre" << false;
    }

    void exposicaoNaTela()
    {
        QFETCH(QString, chave);
        QFETCH(bool, aceitar);
        const bool maria = chave == QLatin1String("mariadb");
        if (maria)
            definirVariavel("ServidorMariaDB", "bind_address", QStringLiteral("127.0.0.1"));
        else
            definirVariavel("ServidorPostgre", "listen_addresses", QStringLiteral("localhost"));
        entrarNo(chave.toLatin1().constData());
        const int i = maria ? 0 : 1;
        QComboBox* caixa = variavel(i, maria ? "bind_address" : "listen_addresses")->caixaDeOpcoes;
        caixa->setCurrentIndex(caixa->findData(maria ? QStringLiteral("0.0.0.0") : QStringLiteral("*")));
        UsuarioDeDialogos usuario;
        usuario.responder([aceitar](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Abrir o banco para a rede?"));
            QCOMPARE(d.textos().value(1),
                     QStringLiteral("Só faça isso se algum programa de fora precisar — e feche a "
                                    "porta no firewall para o resto."));
            if (aceitar)
                QVERIFY(d.confirmar());
            else
                d.cancelar();
        });
        salvar(i);
        QCOMPARE(usuario.vistos().size(), 1);
        if (!aceitar) {
            QVERIFY(eq.linhas().isEmpty());
            return;
        }
        QCOMPARE(eq.estado(QStringLiteral("ServidorMariaDB"))
                     .value(QLatin1String("variaveis"))
                     .toObject()
                     .value(QLatin1String("bind_address"))
                     .toString(),
                 QStringLiteral("0.0.0.0"));
        // Saving the same open value again asks nothing.
        usuario.esquecer();
        salvar(i);
        QVERIFY(usuario.vistos().isEmpty());
    }

    void falhaNaConexaoNaoMandaVariaveis()
    {
        entrarNo("mariadb");
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("config-salvar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Não gravou.")));
        aba(0)->campoSenha->setText(QStringLiteral("fica"));
        salvar(0);
        const QStringList linhas = eq.linhas();
        QCOMPARE(linhas.value(0), linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-salvar' -")));
        for (const QString& l : linhas)
            QVERIFY2(!l.contains(QLatin1String("servidor-salvar")), qPrintable(l));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Não gravou."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        // A failed save keeps what the user typed, through the reload.
        QCOMPARE(aba(0)->campoSenha->text(), QStringLiteral("fica"));
        QVERIFY(linhas.contains(linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-ler'"))));
        QCOMPARE(aba(0)->campoEndereco->text(), QStringLiteral("127.0.0.1"));
    }

    // The connection saved, the variables refused: what the user typed stays
    // in the form and the line says what was saved and what was not; the
    // next save sends the typed values again.
    void variaveisRecusadasMantemODigitado()
    {
        entrarNo("mariadb");
        const QString recusa = QStringLiteral("A variável \"max_connections\" não pode passar de 250.");
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("servidor-salvar"),
                        sim::Falha::okFalso(QStringLiteral("validacao"), recusa));
        aba(0)->campoConta->setText(QStringLiteral("zuna"));
        variavel(0, "max_connections")->campo->setText(QStringLiteral("300"));
        variavel(0, "general_log")->caixaDeMarcar->setChecked(true);
        salvar(0);
        const QStringList linhas = eq.linhas();
        QCOMPARE(linhas.value(0), linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-salvar' -")));
        QVERIFY(linhas.value(1).startsWith(linhaDeAjustes("ServidorMariaDB", QStringLiteral("'servidor-salvar'"))));
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("A conexão foi salva, mas as variáveis não: %1 — o que você digitou continua no "
                                "formulário.")
                     .arg(recusa));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        // The page was read again, and the form kept the typing.
        QVERIFY(linhas.contains(linhaDeAjustes("ServidorMariaDB", QStringLiteral("'servidor-ler'"))));
        QCOMPARE(aba(0)->campoConta->text(), QStringLiteral("zuna"));
        QCOMPARE(variavel(0, "max_connections")->campo->text(), QStringLiteral("300"));
        QVERIFY(variavel(0, "general_log")->caixaDeMarcar->isChecked());

        eq.limparFalhas();
        eq.limparComandos();
        salvar(0);
        const QJsonObject gravadas =
            eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("variaveis")).toObject();
        QCOMPARE(gravadas.value(QLatin1String("max_connections")), QJsonValue(300));
        QCOMPARE(gravadas.value(QLatin1String("general_log")), QJsonValue(true));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Variáveis salvas. Reinicie o banco para valerem."));
        // A successful save lets the next reload show what is stored.
        QCOMPARE(variavel(0, "max_connections")->campo->text(), QStringLiteral("300"));
        aba(0)->campoConta->setText(QStringLiteral("outra"));
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba(0)->campoConta->text(), QStringLiteral("zuna"));
    }

    // The connection as the tool may write it: a port as text shows as the
    // number and goes as one; "ssl" "1" stays on; a port the form cannot
    // hold is shown as written and, untouched, neither checked nor changed.
    void conexaoLidaComOutrosTipos_data()
    {
        QTest::addColumn<QJsonValue>("porta");
        QTest::addColumn<QJsonValue>("ssl");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("documento");
        QTest::newRow("porta em texto, ssl 1")
            << QJsonValue(QStringLiteral("3306")) << QJsonValue(QStringLiteral("1")) << "3306"
            << R"({"admin_pass":"n0va","admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})";
        QTest::newRow("ssl yes")
            << QJsonValue(3306) << QJsonValue(QStringLiteral("yes")) << "3306"
            << R"({"admin_pass":"n0va","admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})";
        QTest::newRow("porta ilegivel volta como lida")
            << QJsonValue(QStringLiteral("mysql")) << QJsonValue(false) << "mysql"
            << R"({"admin_pass":"n0va","admin_user":"root","host":"127.0.0.1","port":"mysql","ssl":false})";
    }
    void conexaoLidaComOutrosTipos()
    {
        QFETCH(QJsonValue, porta);
        QFETCH(QJsonValue, ssl);
        mudar(QStringLiteral("ServidorMariaDB"), [&](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            c.insert(QStringLiteral("port"), porta);
            c.insert(QStringLiteral("ssl"), ssl);
            e.insert(QStringLiteral("config"), c);
        });
        entrarNo("mariadb");
        QTEST(aba(0)->campoPorta->text(), "mostrada");
        // Only the password typed: the rest goes back as read.
        aba(0)->campoSenha->setText(QStringLiteral("n0va"));
        salvar(0);
        QVERIFY(eq.linhas().value(0) == linhaDeAjustes("ServidorMariaDB", QStringLiteral("'config-salvar' -")));
        QTEST(compactoDeAjustes(ultimoDocumento("ServidorMariaDB")), "documento");
        QVERIFY(tela->linhaDeAviso()->texto() != QStringLiteral("A porta vai de 1 a 65535."));
    }

    void semLeituraNadaEGravado()
    {
        const QString recusa = QStringLiteral("Os ajustes deste banco ainda não foram lidos — nada foi gravado.");
        // Before any read.
        tela->salvarAjustes(0);
        QCOMPARE(tela->linhaDeAviso()->texto(), recusa);
        QVERIFY(eq.linhas().isEmpty());
        // The connection read, the variables not.
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("servidor-ler"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Falhou.")));
        entrarNo("mariadb");
        QCOMPARE(aba(0)->campoEndereco->text(), QStringLiteral("127.0.0.1"));
        // The switches left empty: the line says why.
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Falhou."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        salvar(0);
        QCOMPARE(tela->linhaDeAviso()->texto(), recusa);
        QVERIFY(eq.linhas().isEmpty());
        // An empty reply is not a read either.
        eq.limparFalhas();
        mudar(QStringLiteral("ServidorMariaDB"),
              [](QJsonObject& e) { e.insert(QStringLiteral("variaveis"), QJsonObject()); });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        salvar(0);
        QCOMPARE(tela->linhaDeAviso()->texto(), recusa);
        QVERIFY(eq.linhas().isEmpty());
    }

    // In the socket state an untouched SALVAR E TESTAR only tests: no save
    // goes, so the login stays as it was. The socket button saves the
    // connection without a password, and the tool then enters through the
    // socket.
    void entrarPeloSocket_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("chave");
        QTest::newRow("mariadb") << 0 << "ServidorMariaDB"
                                 << "mariadb";
        QTest::newRow("postgre") << 1 << "ServidorPostgre"
                                 << "postgre";
    }

    void entrarPeloSocket()
    {
        QFETCH(int, pagina);
        QFETCH(QString, ferramenta);
        QFETCH(QString, chave);
        mudar(ferramenta, [](QJsonObject& e) {
            e.insert(QStringLiteral("acesso"),
                     QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("a")},
                                 {QStringLiteral("senha_guardada"), QStringLiteral("a")},
                                 {QStringLiteral("so_pelo_socket"), true}});
        });
        entrarNo(qPrintable(chave));
        AbaServidorBanco* a = aba(pagina);
        QVERIFY(!a->caixaDeAcesso->isHidden());
        QCOMPARE(a->botaoDeAcesso->text(), QStringLiteral("ENTRAR PELO SISTEMA (SEM SENHA)"));
        const auto guardada = [&] {
            return eq.estado(ferramenta)
                .value(QLatin1String("acesso"))
                .toObject()
                .value(QLatin1String("senha_guardada"))
                .toString();
        };

        salvar(pagina);
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("salvar")), qPrintable(l));
        QVERIFY(eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/%1' 'status'").arg(ferramenta)));
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Nada mudou; nada foi gravado. O acesso ao banco foi testado de novo."));
        QCOMPARE(guardada(), QStringLiteral("a"));
        QVERIFY(!a->caixaDeAcesso->isHidden());

        eq.limparComandos();
        a->campoSenha->setText(QStringLiteral("digitada"));
        a->botaoDeAcesso->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().value(0), QStringLiteral("'/opt/zuna/bin/%1' 'config-salvar' -").arg(ferramenta));
        QVERIFY(!ultimoDocumento(qPrintable(ferramenta)).contains(QLatin1String("admin_pass")));
        QVERIFY(a->campoSenha->text().isEmpty());
        QCOMPARE(guardada(), QString());
        // The tools now enter through the socket: the box goes.
        QVERIFY(a->caixaDeAcesso->isHidden());
    }

    void corrigirASenhaLevaAoCampo()
    {
        mudar(QStringLiteral("ServidorMariaDB"), [](QJsonObject& e) {
            e.insert(QStringLiteral("acesso"),
                     QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("certa")},
                                 {QStringLiteral("senha_guardada"), QStringLiteral("velha")}});
        });
        tela->show();
        entrarNo("mariadb");
        AbaServidorBanco* a = aba(0);
        QCOMPARE(a->botaoDeAcesso->text(), QStringLiteral("CORRIGIR A SENHA AQUI"));
        a->botaoDeAcesso->click();
        QVERIFY(eq.linhas().isEmpty());
        QTRY_VERIFY(a->campoSenha->hasFocus());
        a->campoSenha->setText(QStringLiteral("certa"));
        salvar(0);
        QCOMPARE(ultimoDocumento("ServidorMariaDB").value(QLatin1String("admin_pass")).toString(),
                 QStringLiteral("certa"));
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("certa")));
        QVERIFY(a->campoSenha->text().isEmpty());
        QVERIFY(a->caixaDeAcesso->isHidden());
        // Leaving the screen clears a password typed and not saved.
        a->campoSenha->setText(QStringLiteral("esquecida"));
        tela->sair();
        QVERIFY(a->campoSenha->text().isEmpty());
    }

    void firebirdSalvaPastaEServer()
    {
        entrarNo("firebird");
        aba(2)->campoPasta->setText(QStringLiteral(" /dados/fb "));
        variavel(2, "MaxConnections")->campo->setText(QStringLiteral("300"));
        UsuarioDeDialogos usuario;
        salvar(2);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas().value(0), linhaDeAjustes("ServidorFirebird", QStringLiteral("'config-salvar' -")));
        QCOMPARE(
            eq.linhas().value(1),
            linhaDeAjustes(
                "ServidorFirebird",
                QStringLiteral(
                    R"('server-salvar' '{"AuthServer":"Srp256, Legacy_Auth","DefaultDbCachePages":2048,"MaxConnections":300,"RemoteAuxPort":"0","RemoteServicePort":3050,"ServerMode":"Super","TempBlockSize":1048576,"WireCrypt":"Enabled"}')")));
        QCOMPARE(ultimoDocumento("ServidorFirebird").value(QLatin1String("db_path")).toString(),
                 QStringLiteral("/dados/fb"));
        // A refused folder sends nothing.
        eq.limparComandos();
        aba(2)->campoPasta->setText(QStringLiteral("/x;y"));
        salvar(2);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("A pasta dos bancos não pode conter ; & | ` ou $."));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrarNo("mariadb");
        variavel(0, "max_connections")->campo->setText(QStringLiteral("200"));
        salvar(0);
        aba(0)->botaoDeAcesso->click();
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        definirVariavel("ServidorMariaDB", "bind_address",
                        QStringLiteral("192.168.0.10,10.20.30.40,172.16.0.1,fe80::1%eth0 <b>muito</b> longo demais"));
        tela->show();
        const char* chaves[] = {"mariadb", "postgre", "firebird"};
        for (int i = 0; i < 3; ++i) {
            entrarNo(chaves[i]);
            QVERIFY(
                tela->grab().save(captura.arquivo(QStringLiteral("bancos-ajustes-%1").arg(QLatin1String(chaves[i])))));
            // The whole scrolled content of the tab.
            auto* rolagem = aba(i)->findChild<QScrollArea*>();
            QVERIFY(rolagem && rolagem->widget());
            QVERIFY(rolagem->widget()->grab().save(
                captura.arquivo(QStringLiteral("bancos-ajustes-inteiro-%1").arg(QLatin1String(chaves[i])))));
        }
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_ajustes, zuna::TesteTelaBancosAjustes)
#include "tst_tela_bancos_ajustes.moc"
