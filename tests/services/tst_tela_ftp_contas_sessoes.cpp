// The FTP screen's "Contas" and "Quem está conectado" tabs against the
// simulated appliance: the kinds of account (what each shows and allows, in a
// full and in a read-only session), creation, password, SSH and removal; the
// sessions, the drop dialog, the sessions read only on their tab; and the two
// log views.
#include "ApoioServicos.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaFtpContas.h"
#include "services/AbaFtpSessoes.h"
#include "services/TelaServidorFtp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QJsonArray>
#include <QTest>

using zuna::AbaFtpContas;
using zuna::AbaFtpSessoes;
using zuna::BotaoDeAcao;
using zuna::Rotulo;
using zuna::AcaoDaLinha;
using zuna::TabelaCyber;
using zuna::TelaServidorFtp;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace ftpAbas {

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

QList<AcaoDaLinha> acoes(TabelaCyber* t, int r, int coluna)
{
    return t->acoes(r, coluna);
}

int linhaDe(TabelaCyber* t, int coluna, const QString& texto)
{
    return zuna::teste::linhaNaTabela(t, texto, coluna);
}

// Clicks the row's action at `indice` where it is painted (the table's tab
// must be the one shown) and waits for what follows.
void acionar(TabelaCyber* t, int r, int coluna, int indice)
{
    const QList<AcaoDaLinha> a = acoes(t, r, coluna);
    QVERIFY(indice < a.size());
    QVERIFY(zuna::teste::acionarNaTabela(t, r, a.at(indice).chave));
    QCoreApplication::processEvents();
    zuna::teste::servicos::esperar();
}

} // namespace ftpAbas

class TesteTelaFtpContasSessoes : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaServidorFtp* tela = nullptr;

    TabelaCyber* contas() const { return tela->abaContas->tabelaContas; }
    TabelaCyber* sessoes() const { return tela->abaSessoes->tabelaSessoes; }
    void entrar()
    {
        tela->aoEntrar();
        zuna::teste::servicos::esperar();
    }
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!x.endsWith(QLatin1String("'status'")) && !x.endsWith(QLatin1String("-ler'"))
                && !x.endsWith(QLatin1String("-listar'")) && !x.contains(QLatin1String("'logs'")))
                l << x;
        return l;
    }
    QJsonObject conta(const QString& nome) const
    {
        for (const QJsonValue& v : eq.estado(ftpAbas::kFerramenta).value(QLatin1String("usuarios")).toArray())
            if (v.toObject().value(QLatin1String("username")).toString() == nome)
                return v.toObject();
        return {};
    }
    void clicarNaConta(const QString& nome, int botao)
    {
        const int r = ftpAbas::linhaDe(contas(), AbaFtpContas::ColConta, nome);
        QVERIFY2(r >= 0, qPrintable(nome));
        ftpAbas::acionar(contas(), r, AbaFtpContas::ColAcoes, botao);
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
        eq.ferramenta(ftpAbas::kFerramenta)->redefinirEstado();
        // The server up, as the transfers notice needs.
        eq.ferramenta(ftpAbas::kFerramenta)->alterarEstado([](QJsonObject& e) {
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
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        zuna::teste::servicos::esperar();
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // Each kind of account: badge, ORIGEM, which buttons work and their tooltip.
    void tiposDeConta_data()
    {
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("habilitados");
        QTest::addColumn<QString>("dica");
        const QString jaExistia = QStringLiteral("Esta conta já existia no equipamento e não foi criada aqui.");
        const QString leitura = QStringLiteral("sua sessão é somente leitura.");
        for (const bool ro : {false, true}) {
            const char* s = ro ? " (leitura)" : "";
            QTest::addRow("protegida com motivo%s", s)
                << ro << "root"
                << "FTP+SSH"
                << "do SISTEMA"
                << "/root" << false << "A conta root administra o equipamento e não é mexida pelo FTP.";
            QTest::addRow("protegida sem motivo%s", s) << ro << "www"
                                                       << "SÓ FTP"
                                                       << "do SISTEMA"
                                                       << "/nonexistent" << false << jaExistia;
            QTest::addRow("do equipamento%s", s) << ro << "suporte"
                                                 << "FTP+SSH"
                                                 << "do equipamento"
                                                 << "/home/suporte" << false << jaExistia;
            QTest::addRow("criada aqui, só FTP%s", s) << ro << "ana"
                                                      << "SÓ FTP"
                                                      << "criada aqui"
                                                      << "/home/ana" << !ro << (ro ? leitura : QString());
            QTest::addRow("criada aqui, com SSH%s", s) << ro << "backup"
                                                       << "FTP+SSH"
                                                       << "criada aqui"
                                                       << "/home/backup" << !ro << (ro ? leitura : QString());
            QTest::addRow("sem pasta pessoal%s", s) << ro << "visitante"
                                                    << "SÓ FTP"
                                                    << "criada aqui"
                                                    << "—" << !ro << (ro ? leitura : QString());
        }
    }
    void tiposDeConta()
    {
        QFETCH(bool, somenteLeitura);
        QFETCH(QString, nome);
        QFETCH(bool, habilitados);
        QFETCH(QString, dica);
        if (somenteLeitura)
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        entrar();
        const int r = ftpAbas::linhaDe(contas(), AbaFtpContas::ColConta, nome);
        QVERIFY(r >= 0);
        QTEST(contas()->selos(r, AbaFtpContas::ColSelo).value(0).texto, "selo");
        QTEST(contas()->texto(r, AbaFtpContas::ColOrigem), "origem");
        QTEST(contas()->texto(r, AbaFtpContas::ColPasta), "pasta");
        const QList<AcaoDaLinha> b = ftpAbas::acoes(contas(), r, AbaFtpContas::ColAcoes);
        QCOMPARE(b.size(), 3);
        // A disabled action says which and why.
        for (const AcaoDaLinha& a : b) {
            QCOMPARE(a.habilitada, habilitados);
            if (!dica.isEmpty())
                QCOMPARE(a.dica, QStringLiteral("%1: %2").arg(a.texto, dica));
        }
        QCOMPARE(tela->rotuloResumo->texto(), QStringLiteral("6 conta(s), 3 criada(s) aqui."));
        QCOMPARE(tela->abaContas->botaoCriarConta->isEnabled(), !somenteLeitura);
        // Even reached, a click changes nothing it must not.
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        for (const AcaoDaLinha& a : b)
            if (!habilitados)
                QVERIFY(zuna::teste::acionarNaTabela(contas(), r, a.chave));
        zuna::teste::servicos::esperar();
        QVERIFY(mudancas().isEmpty());
    }

    void semContas()
    {
        eq.ferramenta(ftpAbas::kFerramenta)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("usuarios"), QJsonArray());
        });
        entrar();
        QCOMPARE(contas()->rowCount(), 0);
        QCOMPARE(contas()->mensagemVazia(), QStringLiteral("Nenhuma conta."));
        QCOMPARE(tela->rotuloResumo->texto(), QStringLiteral("0 conta(s), 0 criada(s) aqui."));
    }

    // A new account waits for the list it is checked against: while the
    // list is read, the user is asked to wait; once its read failed, no
    // wait brings it, and the refusal says so and how to read it again.
    void criacaoSemALista_data()
    {
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<QString>("dito");
        QTest::newRow("lendo") << false
                               << "A lista de contas ainda não foi lida; espere a leitura e tente de novo.";
        QTest::newRow("leitura falhou")
            << true
            << "Não foi possível ler a lista de contas; nada foi enviado. Saia desta tela e volte a ela para ler de "
               "novo.";
    }
    void criacaoSemALista()
    {
        QFETCH(bool, falhou);
        QFETCH(QString, dito);
        eq.definirFalha(ftpAbas::kFerramenta, QStringLiteral("usuarios-listar"),
                        falhou ? zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem acesso às contas."))
                               : zuna::sim::Falha::retida());
        if (falhou) {
            entrar();
        } else {
            tela->aoEntrar();
            QTRY_VERIFY(eq.retidas() > 0);
        }
        QVERIFY(contas()->rowCount() == 0);
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        emit tela->abaContas->botaoCriarConta->clicked(false);
        QCOMPARE(tela->rotuloMensagem->texto(), dito);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(mudancas(), QStringList{});
        eq.limparFalhas();
        zuna::teste::servicos::esperar();
    }

    void criacao()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conta de FTP"));
            d.preencher(QStringLiteral("Conta"), QStringLiteral("a.b"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome da conta só aceita letras, números, _ e -. Encontrei \".\"."));
            d.preencher(QStringLiteral("Conta"), QStringLiteral("  ana "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe a senha."));
            d.preencher(QStringLiteral("Senha"), QStringLiteral(" s3nh@ "));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral(" s3nh@"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral(" s3nh@ "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe uma conta chamada \"ana\"."));
            d.preencher(QStringLiteral("Conta"), QStringLiteral(" carla "));
            QVERIFY(d.confirmar());
        });
        ftpAbas::clicar(tela->abaContas->botaoCriarConta);
        QCOMPARE(mudancas(), QStringList{ftpAbas::linha("'usuario-adicionar' -")});
        QCOMPARE(conta(QStringLiteral("carla")).value(QLatin1String("senha")).toString(), QStringLiteral(" s3nh@ "));
        QCOMPARE(tela->rotuloResumo->texto(), QStringLiteral("7 conta(s), 4 criada(s) aqui."));
        // A name that differs only in case is not the screen's to refuse.
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Conta"), QStringLiteral("Ana"));
            d.preencher(QStringLiteral("Senha"), QStringLiteral("x"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("x"));
            QVERIFY(d.confirmar());
        });
        ftpAbas::clicar(tela->abaContas->botaoCriarConta);
        QVERIFY(!conta(QStringLiteral("Ana")).isEmpty());
    }

    // Password, SSH withdrawn at once or granted after asking, removal typed.
    void mudancasDeConta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha de ana"));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("nova"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("Nova"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("nova"));
            QVERIFY(d.confirmar());
        });
        clicarNaConta(QStringLiteral("ana"), 1);
        QCOMPARE(conta(QStringLiteral("ana")).value(QLatin1String("senha")).toString(), QStringLiteral("nova"));

        // Withdrawn at once.
        clicarNaConta(QStringLiteral("backup"), 0);
        QCOMPARE(usuario.vistos().size(), 1);
        // Granting asks; cancelled sends nothing.
        usuario.cancelar();
        clicarNaConta(QStringLiteral("ana"), 0);
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Dar acesso SSH a ana?"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(
                d.textos().value(0),
                QStringLiteral("A conta ana passa a entrar no equipamento por SSH, com a mesma senha que usa no FTP."));
            QVERIFY(d.confirmar());
        });
        clicarNaConta(QStringLiteral("ana"), 0);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a conta visitante?"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("VISITANTE"));
            QVERIFY(d.confirmar());
        });
        clicarNaConta(QStringLiteral("visitante"), 2);
        QCOMPARE(mudancas(),
                 (QStringList{ftpAbas::linha("'usuario-senha' -"),
                              ftpAbas::linha(R"('usuario-alternar' '{"enabled":false,"username":"backup"}')"),
                              ftpAbas::linha(R"('usuario-alternar' '{"enabled":true,"username":"ana"}')"),
                              ftpAbas::linha(R"('usuario-remover' '{"username":"visitante"}')")}));
        for (const QString& l : eq.linhas())
            QVERIFY(!l.contains(QLatin1String("nova")));
        QCOMPARE(conta(QStringLiteral("ana")).value(QLatin1String("shell")).toString(), QStringLiteral("/bin/sh"));
        QCOMPARE(conta(QStringLiteral("backup")).value(QLatin1String("shell")).toString(),
                 QStringLiteral("/usr/sbin/nologin"));
        QVERIFY(conta(QStringLiteral("visitante")).isEmpty());
    }

    // The sessions are read only while their tab is the current one; every
    // change of tab reloads the whole screen.
    void sessoesSoNaAba()
    {
        entrar();
        QVERIFY(!eq.linhas().contains(ftpAbas::linha("'sessoes-listar'")));
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        QCOMPARE(eq.linhas(),
                 (QStringList{ftpAbas::linha("'status'"), ftpAbas::linha("'usuarios-listar'"),
                              ftpAbas::linha("'config-ler'"), ftpAbas::linha("'sessoes-listar'")}));
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("config"));
        zuna::teste::servicos::esperar();
        QCOMPARE(eq.linhas().size(), 3);
        QVERIFY(!eq.linhas().contains(ftpAbas::linha("'sessoes-listar'")));
    }

    void tabelaEDerrubada()
    {
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        eq.limparComandos();
        TabelaCyber* t = sessoes();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->texto(0, AbaFtpSessoes::ColArquivo),
                 QStringLiteral("/home/ana/relatorio anual <final> & revisado.pdf"));
        QCOMPARE(t->texto(1, AbaFtpSessoes::ColArquivo), QStringLiteral("—"));
        QCOMPARE(tela->abaSessoes->rotuloSessoes->texto(), QStringLiteral("2 conexão(ões) agora."));
        QCOMPARE(ftpAbas::acoes(t, 0, AbaFtpSessoes::ColAcoes).value(0).dica,
                 QStringLiteral("Derrubar esta conexão agora"));

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Derrubar a conexão de backup?"));
            QCOMPARE(d.textos(), QStringList{QStringLiteral("A conexão de backup (192.168.1.10) cai agora.")});
            d.cancelar();
        });
        ftpAbas::acionar(t, 1, AbaFtpSessoes::ColAcoes, 0);
        QVERIFY(mudancas().isEmpty());
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().value(1),
                     QStringLiteral("Há uma transferência em andamento (/home/ana/relatorio anual "
                                    "<final> & revisado.pdf): o arquivo do outro lado fica pela "
                                    "metade."));
            QVERIFY(d.textosCrus().value(1).contains(QLatin1String("&lt;final&gt; &amp;")));
            QVERIFY(d.confirmar());
        });
        ftpAbas::acionar(t, 0, AbaFtpSessoes::ColAcoes, 0);
        QCOMPARE(mudancas(), QStringList{ftpAbas::linha(R"('sessao-derrubar' '{"pid":4711}')")});
        QCOMPARE(sessoes()->rowCount(), 1);
        QCOMPARE(tela->abaSessoes->rotuloSessoes->texto(), QStringLiteral("1 conexão(ões) agora."));
    }

    void registros()
    {
        entrar();
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->abaSessoes->mostrarRegistros(QStringLiteral("access"));
        zuna::teste::servicos::esperar();
        usuario.confirmar();
        tela->abaSessoes->mostrarRegistros(QStringLiteral("transfer"));
        zuna::teste::servicos::esperar();
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Quem entrou pelo FTP"));
        QVERIFY(usuario.vistos().at(0).textoDaAjuda.contains(QLatin1String("\"USER <script>\" 530 - & falhou")));
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Arquivos baixados e enviados"));
        QVERIFY(usuario.vistos().at(1).textoDaAjuda.contains(QLatin1String("/home/ana/a&b <teste>.txt")));
        QVERIFY(tela->rotuloMensagem->isHidden());
        QCOMPARE(eq.linhas().mid(eq.linhas().size() - 2),
                 (QStringList{ftpAbas::linha(R"('logs' '{"linhas":200,"tipo":"access"}')"),
                              ftpAbas::linha(R"('logs' '{"linhas":200,"tipo":"transfer"}')")}));

        // An empty log.
        eq.ferramenta(ftpAbas::kFerramenta)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("logs"), QJsonObject());
        });
        usuario.esquecer();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textoDaAjuda().trimmed(), QStringLiteral("Nenhum registro ainda."));
            QVERIFY(d.confirmar());
        });
        tela->abaSessoes->mostrarRegistros(QStringLiteral("access"));
        zuna::teste::servicos::esperar();
        QCOMPARE(usuario.vistos().size(), 1);

        // A failed read: only the error, no dialog.
        eq.definirFalha(ftpAbas::kFerramenta, QStringLiteral("logs"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Registro ilegível.")));
        tela->abaSessoes->mostrarRegistros(QStringLiteral("transfer"));
        zuna::teste::servicos::esperar();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Registro ilegível."));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());

        // A reading answered after the user went to another tab opens nothing.
        eq.limparFalhas();
        usuario.esquecer();
        tela->abaSessoes->mostrarRegistros(QStringLiteral("access"));
        tela->abas->mostrar(QStringLiteral("contas"));
        zuna::teste::servicos::esperar();
        QVERIFY(usuario.vistos().isEmpty());
    }

    // Read-only: the logs still open; a drop asks nothing and sends nothing.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        const AcaoDaLinha derrubar = ftpAbas::acoes(sessoes(), 0, AbaFtpSessoes::ColAcoes).value(0);
        QVERIFY(!derrubar.habilitada);
        QCOMPARE(derrubar.dica, QStringLiteral("Derrubar: sua sessão é somente leitura."));
        QVERIFY(zuna::teste::acionarNaTabela(sessoes(), 0, derrubar.chave));
        ftpAbas::clicar(tela->abaContas->botaoCriarConta);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        usuario.confirmar();
        tela->abaSessoes->mostrarRegistros(QStringLiteral("access"));
        zuna::teste::servicos::esperar();
        QCOMPARE(usuario.vistos().size(), 1);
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
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ftp-contas"))));
        tela->abas->mostrar(QStringLiteral("sessoes"));
        zuna::teste::servicos::esperar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ftp-sessoes"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("ftp-registro"))));
            QVERIFY(d.confirmar());
        });
        tela->abaSessoes->mostrarRegistros(QStringLiteral("access"));
        zuna::teste::servicos::esperar();
    }
};

ZUNA_TESTE_MAIN(tst_tela_ftp_contas_sessoes, TesteTelaFtpContasSessoes)
#include "tst_tela_ftp_contas_sessoes.moc"
