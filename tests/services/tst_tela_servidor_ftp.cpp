// The FTP screen's frame and settings tab against the simulated appliance:
// entering clears the notice line, the notice about transfers in progress
// (and never over a failure), APLICAR, REESCREVER, the form filled from a
// read, the checks in order, the folder and root confirmations, untouched
// keys sent back as read, no save before a valid read, and a read-only session.
#include "ApoioServicos.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaFtpContas.h"
#include "services/TelaServidorFtp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QJsonArray>
#include <QSignalBlocker>
#include <QTest>

using zuna::AbaFtpConfiguracao;
using zuna::Rotulo;
using zuna::TelaServidorFtp;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace telaFtp {

const QString kFerramenta = QStringLiteral("ServidorFTP");

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorFTP' ") + QString::fromUtf8(resto);
}

void clicar(QAbstractButton* b)
{
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    zuna::teste::servicos::esperar();
}

QJsonObject sessao(int pid)
{
    return {{"pid", pid}, {"user", "ana"}, {"host", "10.0.0.5"}, {"status", "RETR"}, {"idle", "1s"}, {"file", ""}};
}

} // namespace telaFtp

class TesteTelaServidorFtp : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaServidorFtp* tela = nullptr;

    AbaFtpConfiguracao* aba() const { return tela->abaConfiguracao; }
    void entrar()
    {
        tela->aoEntrar();
        zuna::teste::servicos::esperar();
    }
    void recarregar()
    {
        tela->recarregar();
        zuna::teste::servicos::esperar();
    }
    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(telaFtp::kFerramenta)->alterarEstado(mudar);
    }
    void mudarConfig(const QJsonObject& mais)
    {
        semear([&](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            e.insert(QStringLiteral("config"), c);
        });
    }
    QJsonObject guardada() const { return eq.estado(telaFtp::kFerramenta).value(QLatin1String("config")).toObject(); }
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!x.endsWith(QLatin1String("'status'")) && !x.endsWith(QLatin1String("-ler'"))
                && !x.endsWith(QLatin1String("-listar'")))
                l << x;
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(telaFtp::kFerramenta)->redefinirEstado();
        // The server up, as the transfers notice needs.
        eq.ferramenta(telaFtp::kFerramenta)->alterarEstado([](QJsonObject& e) {
            QJsonObject servico = e.value(QLatin1String("servico")).toObject();
            servico.insert(QStringLiteral("rodando"), true);
            servico.insert(QStringLiteral("segundos_no_ar"), 5400);
            e.insert(QStringLiteral("servico"), servico);
        });
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaServidorFtp;
        tela->resize(1280, 720);
        tela->show();
        {
            // On the settings tab, with nothing read yet.
            const QSignalBlocker semRecarga(tela->abas);
            tela->abas->mostrar(QStringLiteral("config"));
        }
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        zuna::teste::servicos::esperar();
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // Entering empties the notice line before anything is read.
    void entradaLimpaALinha()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("sessoes"), QJsonArray()); });
        tela->mostrarMensagem(QStringLiteral("antiga"), Rotulo::Perigo);
        entrar();
        QVERIFY(tela->rotuloMensagem->isHidden());
        QVERIFY(eq.linhas().contains(telaFtp::linha("'config-ler'")));
        QCOMPARE(eq.linhas().value(0), telaFtp::linha("'status'"));
        QVERIFY(tela->rotuloDicaDeFirewall->isVisible());
        QCOMPARE(
            tela->rotuloDicaDeFirewall->texto(),
            QStringLiteral("Libere no firewall as portas 49152 a 50000 (TCP), além da porta 21. Sem isso o cliente "
                           "conecta, entra, lista a pasta e trava ao baixar."));
    }

    // A server whose tool writes its state's flags as words or numbers is
    // shown serving, never "PARADO"; a word that says neither is no state.
    void estadoEmPalavras_data()
    {
        QTest::addColumn<QByteArray>("verdadeiro");
        QTest::addColumn<QByteArray>("falso");
        QTest::addColumn<QString>("selo");
        QTest::newRow("sim e não") << QByteArray("sim") << QByteArray("não") << QStringLiteral("NO AR");
        QTest::newRow("true e false em texto") << QByteArray("true") << QByteArray("false") << QStringLiteral("NO AR");
        QTest::newRow("1 e 0") << QByteArray("1") << QByteArray("0") << QStringLiteral("NO AR");
        QTest::newRow("palavra que não diz") << QByteArray("talvez") << QByteArray("talvez") << QStringLiteral("—");
    }
    void estadoEmPalavras()
    {
        QFETCH(QByteArray, verdadeiro);
        QFETCH(QByteArray, falso);
        eq.definirFalha(telaFtp::kFerramenta, QStringLiteral("status"),
                        zuna::sim::Falha::booleanosComo(verdadeiro, falso));
        entrar();
        auto* painel = tela->findChild<zuna::PainelDeServico*>();
        QVERIFY(painel);
        QTEST(painel->findChild<zuna::Selo*>(QStringLiteral("selo"))->texto(), "selo");
    }

    // A reload of the accounts that fails keeps the accounts shown, but
    // never as the current list: the notice line says the reload failed and
    // the count says its rows are the last read's, until a read succeeds.
    void contasDaLeituraAnteriorDitas()
    {
        entrar();
        const int contas = tela->abaContas->tabelaContas->rowCount();
        QVERIFY(contas > 0);
        QVERIFY(!tela->rotuloResumo->texto().contains(QStringLiteral("última leitura")));
        eq.definirFalha(telaFtp::kFerramenta, QStringLiteral("usuarios-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem acesso às contas.")));
        recarregar();
        QCOMPARE(tela->abaContas->tabelaContas->rowCount(), contas);
        QVERIFY2(tela->rotuloMensagem->isVisible(), "a recarga que falhou não foi dita");
        QVERIFY2(tela->rotuloMensagem->texto().contains(QStringLiteral("Sem acesso às contas."))
                     && tela->rotuloMensagem->texto().contains(QStringLiteral("última leitura")),
                 qPrintable(tela->rotuloMensagem->texto()));
        QVERIFY2(tela->rotuloResumo->texto().startsWith(QStringLiteral("%1 conta(s)").arg(contas))
                     && tela->rotuloResumo->texto().contains(QStringLiteral("última leitura")),
                 qPrintable(tela->rotuloResumo->texto()));
        eq.limparFalhas();
        recarregar();
        QTRY_VERIFY2(!tela->rotuloResumo->texto().contains(QStringLiteral("última leitura")),
                     qPrintable(tela->rotuloResumo->texto()));
    }

    // The notice about transfers: only for a running server that reports some.
    void avisoDeTransferencias_data()
    {
        QTest::addColumn<int>("sessoes");
        QTest::addColumn<bool>("semChave");
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("três") << 3 << false << true << "3 conexão(ões) agora — parar o serviço derruba todas.";
        QTest::newRow("nenhuma") << 0 << false << true << "";
        QTest::newRow("sem a chave") << 3 << true << true << "";
        QTest::newRow("parado") << 3 << false << false << "";
    }
    void avisoDeTransferencias()
    {
        QFETCH(int, sessoes);
        QFETCH(bool, semChave);
        QFETCH(bool, rodando);
        semear([&](QJsonObject& e) {
            QJsonArray l;
            for (int i = 0; i < sessoes; ++i)
                l.append(telaFtp::sessao(100 + i));
            e.insert(QStringLiteral("sessoes"), l);
            e.insert(QStringLiteral("sem_connected_users"), semChave);
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            s.insert(QStringLiteral("rodando"), rodando);
            e.insert(QStringLiteral("servico"), s);
        });
        entrar();
        // The count has the informational line; the notice line stays free.
        zuna::LinhaDeAviso* info = tela->linhaDeInformacao();
        QTEST(info->isHidden() ? QString() : info->texto(), "aviso");
        QVERIFY(tela->rotuloMensagem->isHidden());
    }

    // The count never replaces a change's outcome, nor a failure.
    void avisoNuncaSobreFalha()
    {
        entrar();
        const QString aviso = QStringLiteral("2 conexão(ões) agora — parar o serviço derruba todas.");
        QCOMPARE(tela->linhaDeInformacao()->texto(), aviso);
        eq.definirFalha(telaFtp::kFerramenta, QStringLiteral("parar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não parou.")));
        emit tela->painelDeServico->pediuParar();
        zuna::teste::servicos::esperar();
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Não parou."));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        recarregar();
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Não parou."));
        QCOMPARE(tela->linhaDeInformacao()->texto(), aviso);
        // A good change: its message stays after the reload.
        eq.limparFalhas();
        eq.limparComandos();
        telaFtp::clicar(tela->botaoAplicar);
        QCOMPARE(mudancas(), QStringList{telaFtp::linha("'aplicar'")});
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração aplicada."));
        QCOMPARE(tela->linhaDeInformacao()->texto(), aviso);
        QVERIFY(!tela->linhaDeInformacao()->isHidden());
    }

    void aplicarSemSessoes()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("sessoes"), QJsonArray()); });
        entrar();
        telaFtp::clicar(tela->botaoAplicar);
        QCOMPARE(mudancas(), QStringList{telaFtp::linha("'aplicar'")});
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração aplicada."));
        QVERIFY(tela->botaoAplicar->isEnabled());
        QCOMPARE(eq.estado(telaFtp::kFerramenta).value(QLatin1String("ativo")).toObject(), guardada());
    }

    void reescrever()
    {
        entrar();
        tela->mostrarMensagem(QStringLiteral("antes"), Rotulo::Ok);
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        telaFtp::clicar(aba()->botaoReescrever);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Reescrever a configuração do zero?"));
        QVERIFY(mudancas().isEmpty());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("antes"));
        usuario.confirmar();
        telaFtp::clicar(aba()->botaoReescrever);
        QCOMPARE(mudancas(), QStringList{telaFtp::linha("'setup'")});
        QCOMPARE(eq.estado(telaFtp::kFerramenta).value(QLatin1String("reescritas")).toInt(), 1);
    }

    // The form from a read; a later read without a passive range empties both fields.
    void formularioPreenchido()
    {
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        entrar();
        QCOMPARE(aba()->campoNome->text(), QStringLiteral("Arquivos do escritório"));
        QCOMPARE(aba()->campoPorta->text(), QStringLiteral("21"));
        QCOMPARE(aba()->campoPassivaInicio->text(), QStringLiteral("49152"));
        QCOMPARE(aba()->campoPassivaFim->text(), QStringLiteral("50000"));
        QCOMPARE(aba()->campoParado->text(), QStringLiteral("600"));
        QCOMPARE(aba()->campoRaiz->text(), QStringLiteral("~"));
        QVERIFY(aba()->caixaSobrescrever->isChecked());
        QVERIFY(aba()->botaoSalvar->isEnabled());
        mudarConfig({{"passive_ports_min", 0}, {"passive_ports_max", 0}});
        recarregar();
        QVERIFY(aba()->campoPassivaInicio->text().isEmpty());
        QVERIFY(aba()->campoPassivaFim->text().isEmpty());
        QVERIFY(tela->rotuloDicaDeFirewall->texto().startsWith(QStringLiteral("Sem faixa de portas declarada")));
        // Saved as it stands, the range stays undeclared.
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(guardada().value(QLatin1String("passive_ports_min")).toInt(), 0);
        QCOMPARE(guardada().value(QLatin1String("passive_ports_max")).toInt(), 0);
    }

    void ordemDasConferencias_data()
    {
        QTest::addColumn<QStringList>("campos"); // "campo=valor", applied in order
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("porta") << QStringList{"porta=0", "conexoes=0"} << "A porta vai de 1 a 65535.";
        QTest::newRow("conexões") << QStringList{"conexoes=0", "processos=0"}
                                  << "Máximo de conexões: use um número de 1 a 10000.";
        QTest::newRow("processos") << QStringList{"processos=10001", "inicio="}
                                   << "Máximo de processos: use um número de 1 a 10000.";
        QTest::newRow("faixa") << QStringList{"inicio=", "umask=9"}
                               << "Informe as duas pontas da faixa, ou deixe as duas vazias.";
        QTest::newRow("umask") << QStringList{"umask=9", "parado=-1"}
                               << "A máscara tem 3 ou 4 dígitos (por exemplo 022).";
        QTest::newRow("tempo") << QStringList{"parado=86401", "raiz=x"}
                               << "O tempo vai de 0 (sem limite) a 86400 segundos.";
        QTest::newRow("raiz") << QStringList{"raiz=~x", "nome=a\nb"}
                              << "O caminho precisa começar com / (ou ser ~, a casa de cada conta).";
        QTest::newRow("nome em duas linhas")
            << QStringList{"nome=a\nServerIdent on"}
            << "Nome que aparece ao conectar: sem quebra de linha nem caractere de controle.";
        QTest::newRow("endereço em duas linhas")
            << QStringList{"endereco=1.2.3.4\rx"}
            << "Endereço visto de fora: sem quebra de linha nem caractere de controle.";
    }
    void ordemDasConferencias()
    {
        QFETCH(QStringList, campos);
        entrar();
        eq.limparComandos();
        const QMap<QString, zuna::CampoCyber*> porNome{
            {"porta", aba()->campoPorta},         {"conexoes", aba()->campoConexoes},
            {"processos", aba()->campoProcessos}, {"inicio", aba()->campoPassivaInicio},
            {"umask", aba()->campoUmask},         {"parado", aba()->campoParado},
            {"raiz", aba()->campoRaiz},           {"nome", aba()->campoNome},
            {"endereco", aba()->campoEndereco}};
        for (const QString& c : campos) {
            const qsizetype igual = c.indexOf(QLatin1Char('='));
            porNome.value(c.left(igual))->setText(c.mid(igual + 1));
        }
        UsuarioDeDialogos usuario;
        telaFtp::clicar(aba()->botaoSalvar);
        QTEST(tela->rotuloMensagem->texto(), "mensagem");
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(mudancas().isEmpty());
    }

    // The folder and root confirmations, the folder first; none for a stored path.
    void confirmacoes()
    {
        entrar();
        UsuarioDeDialogos usuario;
        aba()->campoRaiz->setText(QStringLiteral(" / "));
        aba()->caixaRoot->setChecked(true);
        // The folder refused: nothing sent, the root one never asked.
        usuario.cancelar();
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Soltar as contas pelo disco inteiro?"));
        QVERIFY(mudancas().isEmpty());
        // Both accepted, in order.
        usuario.esquecer();
        usuario.confirmar();
        usuario.confirmar();
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Deixar o root entrar pelo FTP?"));
        QCOMPARE(mudancas().size(), 1);
        QCOMPARE(guardada().value(QLatin1String("default_root")).toString(), QStringLiteral("/"));
        QVERIFY(guardada().value(QLatin1String("root_login")).toBool());
        // Stored as a path now: another path asks nothing.
        usuario.esquecer();
        aba()->campoRaiz->setText(QStringLiteral("/var/ftp"));
        telaFtp::clicar(aba()->botaoSalvar);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(guardada().value(QLatin1String("default_root")).toString(), QStringLiteral("/var/ftp"));
    }

    // Whenever the folder typed names the whole disk and the stored one did
    // not, however either is spelled, the whole-disk question comes first.
    void pastaQueViraODiscoInteiro_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("pergunta"); // "" for none
        const QString disco = QStringLiteral("Soltar as contas pelo disco inteiro?");
        QTest::newRow("subindo de /var/ftp") << "/var/ftp"
                                             << "/var/ftp/../.." << disco;
        QTest::newRow("de /var/ftp para /") << "/var/ftp"
                                            << "/" << disco;
        QTest::newRow("barras repetidas") << "/srv/ftp"
                                          << "//./" << disco;
        QTest::newRow("de casa para a raiz por volta") << "~"
                                                       << "/srv/.." << disco;
        QTest::newRow("já era a raiz") << "/"
                                       << "/./"
                                       << "";
        QTest::newRow("outra pasta") << "/var/ftp"
                                     << "/srv/ftp/../ftp2"
                                     << "";
        // Above each account's home: the other homes, and further up the disk.
        const QString fora = QStringLiteral("Soltar as contas para fora da casa delas?");
        QTest::newRow("de /var/ftp para ~/..") << "/var/ftp"
                                               << "~/.." << fora;
        QTest::newRow("de /var/ftp para ~/../..") << "/var/ftp"
                                                  << "~/../.." << fora;
        QTest::newRow("de casa para ~/a/../..") << "~"
                                                << "~/a/../.." << fora;
        QTest::newRow("de ~/.. para ~/../..") << "~/.."
                                              << "~/../.." << fora;
        QTest::newRow("dentro da casa") << "/var/ftp"
                                        << "~/pub/../www"
                                        << "";
    }
    void pastaQueViraODiscoInteiro()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, digitada);
        QFETCH(QString, pergunta);
        mudarConfig({{"default_root", guardada}});
        entrar();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        aba()->campoRaiz->setText(digitada);
        telaFtp::clicar(aba()->botaoSalvar);
        if (pergunta.isEmpty()) {
            QVERIFY(usuario.vistos().isEmpty());
            QCOMPARE(mudancas().size(), 1);
            QCOMPARE(this->guardada().value(QLatin1String("default_root")).toString(), digitada);
        } else {
            QCOMPARE(usuario.vistos().size(), 1);
            QCOMPARE(usuario.vistos().at(0).titulo, pergunta);
            QVERIFY(mudancas().isEmpty());
            QCOMPARE(this->guardada().value(QLatin1String("default_root")).toString(), guardada);
        }
    }

    void pastaComumPergunta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        aba()->campoRaiz->setText(QStringLiteral("/var/ftp/pub"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Apontar todas as contas para /var/ftp/pub?"));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("Toda conta de FTP passa a enxergar /var/ftp/pub em vez da "
                                    "pasta dela — inclusive os arquivos que as outras contas "
                                    "puserem lá."));
            QVERIFY(d.confirmar());
        });
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(mudancas().size(), 1);
    }

    // A stored value outside the form's rules blocks nothing while its field
    // is left alone, and goes back as read; edited, it is judged.
    void foraDasRegrasSoQuandoEditado()
    {
        mudarConfig({{"max_clients", 20000}, {"umask", "0022x"}});
        entrar();
        QCOMPARE(aba()->campoConexoes->text(), QStringLiteral("20000"));
        eq.limparComandos();
        aba()->campoNome->setText(QStringLiteral("Outro nome"));
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração salva."));
        QCOMPARE(mudancas().size(), 1);
        QCOMPARE(guardada().value(QLatin1String("max_clients")), QJsonValue(20000));
        QCOMPARE(guardada().value(QLatin1String("umask")), QJsonValue(QStringLiteral("0022x")));
        QCOMPARE(guardada().value(QLatin1String("server_name")), QJsonValue(QStringLiteral("Outro nome")));

        eq.limparComandos();
        aba()->campoConexoes->setText(QStringLiteral("20001"));
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Máximo de conexões: use um número de 1 a 10000."));
        QVERIFY(mudancas().isEmpty());
    }

    // Keys without a field, and the rest untouched, go back as read.
    void chavesIntocadas()
    {
        mudarConfig({{"timeout_no_transfer", 1234}, {"timeout_stalled", 4321}, {"umask", " 027"}});
        entrar();
        const QJsonObject antes = guardada();
        aba()->campoNome->setText(QStringLiteral("  Novo nome "));
        telaFtp::clicar(aba()->botaoSalvar);
        QJsonObject esperado = antes;
        // Only the edited field changes: the untouched mask keeps its blank.
        esperado.insert(QStringLiteral("server_name"), QStringLiteral("Novo nome"));
        QCOMPARE(guardada(), esperado);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração salva."));
    }

    void semLeituraValidaNaoSalva()
    {
        telaFtp::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(),
                 QStringLiteral("A configuração ainda não foi lida; espere a leitura e tente de novo."));
        semear([](QJsonObject& e) { e.insert(QStringLiteral("config"), QJsonObject()); });
        entrar();
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        telaFtp::clicar(aba()->botaoSalvar);
        QVERIFY(mudancas().isEmpty());
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        entrar();
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        QVERIFY(!tela->botaoAplicar->isEnabled());
        QVERIFY(!aba()->botaoReescrever->isEnabled());
        QCOMPARE(aba()->botaoReescrever->toolTip(), QStringLiteral("REESCREVER: sua sessão é somente leitura."));
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(aba()->botaoSalvar), static_cast<QAbstractButton*>(aba()->botaoReescrever),
              static_cast<QAbstractButton*>(tela->botaoAplicar)}) {
            tela->mostrarMensagem(QString(), Rotulo::Ok);
            telaFtp::clicar(b);
            QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        }
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(mudancas().isEmpty());
    }

    void capturas_data() { zuna::teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        mudarConfig({{"server_name", "Servidor <b>de arquivos</b> & backups do escritório central com nome comprido"}});
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ftp-config"))));
    }
};

ZUNA_TESTE_MAIN(tst_tela_servidor_ftp, TesteTelaServidorFtp)
#include "tst_tela_servidor_ftp.moc"
