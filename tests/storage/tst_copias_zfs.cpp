// The automatic snapshot policies and replication targets of the ZFS panel
// against the simulated appliance: the policy dialog and its checks, the
// targets table, the target dialog and its checks, the password that never
// reaches a command line, and a read-only run.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "AcoesDaCelula.h"
#include "shell/TextoSeguro.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/AbaReplicacaoZfs.h"
#include "storage/PainelZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString linhaCopiasZfs(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

const QString kAutosnapListar = linhaCopiasZfs(QStringLiteral("'autosnap-listar'"));
const QString kReplListar = linhaCopiasZfs(QStringLiteral("'repl-listar'"));
const QString kReplSalvar = linhaCopiasZfs(QStringLiteral("'repl-salvar' -"));
const QString kSenhaDaFilial = QStringLiteral("s3gr3d0-f1l1al");

// The placeholders of the policy dialog's five counts, in order.
const QStringList kContagens{"a cada 15 minutos — quantos manter", "por hora — quantos manter",
                             "por dia — quantos manter", "por semana — quantos manter", "por mês — quantos manter"};

} // namespace

namespace zuna {

class TesteCopiasZfs : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    PainelZfs* painel() const { return tela->painelZfs; }
    AbaAutoSnapZfs* politicas() const { return painel()->abaAutoSnap; }
    AbaReplicacaoZfs* replicacao() const { return painel()->abaReplicacao; }
    TabelaCyber* tabelaDePoliticas() const { return politicas()->tabelaDePoliticas; }
    TabelaCyber* tabelaDeDestinos() const { return replicacao()->tabelaDeDestinos; }
    LinhaDeAviso* aviso() const { return tela->linhaDeAviso(); }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }
    QJsonObject destinoGuardado(int i) const
    {
        return eq.estado(QStringLiteral("discos")).value(QLatin1String("destinos")).toArray().at(i).toObject();
    }

    void entrarComo(const QString& usuario)
    {
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
    }

    void mostrar(const QString& aba)
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        painel()->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    static QList<teste::AcaoDaCelula> botoesDaLinha(TabelaCyber* t, int linha, int coluna)
    {
        return teste::acoesDaCelula(t, linha, coluna);
    }

    teste::AcaoDaCelula botaoDaPolitica(int linha, int indice)
    {
        return botoesDaLinha(tabelaDePoliticas(), linha, AbaAutoSnapZfs::ColAcoes).value(indice);
    }
    teste::AcaoDaCelula botaoDoDestino(int linha, int indice)
    {
        return botoesDaLinha(tabelaDeDestinos(), linha, AbaReplicacaoZfs::ColAcoes).value(indice);
    }

    // A new target's fields, all valid.
    static void preencherDestino(DialogoAberto& d)
    {
        d.preencher(QStringLiteral("nome deste destino"), QStringLiteral(" nuvem "));
        d.preencher(QStringLiteral("dataset daqui (ex: tank/dados)"), QStringLiteral("dados/backup"));
        d.preencher(QStringLiteral("endereço do servidor de destino"), QStringLiteral("198.51.100.7"));
        d.preencher(QStringLiteral("usuário no destino"), QStringLiteral("replica"));
        d.preencher(QStringLiteral("dataset no destino"), QStringLiteral("copias/zuna"));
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
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        entrarComo(QStringLiteral("admin"));
        eq.definirEstado(QStringLiteral("discos"), sim::armazenamento::estadoInicial());
        eq.limparFalhas();
        tela = new TelaDiscos(nullptr);
        tela->resize(1280, 720);
        eq.limparComandos();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // ---- Policies ----

    void politicasLidas()
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        painel()->abas->mostrar(QStringLiteral("autosnap"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kAutosnapListar});
        QCOMPARE(tabelaDePoliticas()->rowCount(), 1);
        QStringList celulas;
        for (int c = AbaAutoSnapZfs::ColFrequente; c <= AbaAutoSnapZfs::ColMes; ++c)
            celulas << tabelaDePoliticas()->texto(0, c);
        QCOMPARE(celulas, (QStringList{"4", "24", "7", "4", "12"}));
        QCOMPARE(politicas()->datasetsDasPoliticas.size(), 5);
    }

    // A new policy from the list of names: its defaults as they are sent.
    void novaPoliticaPelaEscolha()
    {
        mostrar(QStringLiteral("autosnap"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova política de snapshot"));
            QComboBox* escolha = d.seletor(QStringLiteral("Dataset"));
            QVERIFY(escolha);
            QCOMPARE(escolha->currentData().toString(), QStringLiteral("zroot"));
            QCOMPARE(escolha->count(), 5);
            for (const QString& dica : kContagens)
                QCOMPARE(d.campo(dica)->text(), QStringLiteral("0"));
            QCOMPARE(d.campo(QStringLiteral("observação (opcional)"))->text(), QString());
            QVERIFY(d.confirmar());
        });
        politicas()->abrirPolitica(dominio::zfs::Politica{}, true);
        QVERIFY(teste::esperarSemPedidos());
        // The policies read right before the save, the save, the reload.
        QCOMPARE(
            eq.linhas(),
            (QStringList{
                kAutosnapListar,
                linhaCopiasZfs(QStringLiteral(
                    R"('autosnap-salvar' '{"comment":"","dataset":"zroot","enabled":true,"keep_daily":0,"keep_frequent":0,"keep_hourly":0,"keep_monthly":0,"keep_weekly":0,"recursive":false}')")),
                kAutosnapListar}));
        QCOMPARE(aviso()->texto(), QStringLiteral("Política salva."));
        QCOMPARE(tabelaDePoliticas()->rowCount(), 2);
    }

    // Without names from the appliance: a free field, checked and trimmed.
    void novaPoliticaPeloCampo()
    {
        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("respostas_zfs"),
                     QJsonObject{{QStringLiteral("autosnap-listar"),
                                  QJsonObject{{QStringLiteral("policies"),
                                               QJsonArray{QJsonObject{
                                                   {QStringLiteral("dataset"), QStringLiteral("dados/backup")}}}}}}});
        });
        mostrar(QStringLiteral("autosnap"));
        QVERIFY(politicas()->datasetsDasPoliticas.isEmpty());
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.seletor(QStringLiteral("Dataset")));
            d.preencher(QStringLiteral("dataset"), QStringLiteral("   "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe o dataset."));
            d.preencher(QStringLiteral("dataset"), QStringLiteral(" dados/backup "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Este dataset já tem uma política — use Editar na linha dele."));
            d.preencher(QStringLiteral("dataset"), QStringLiteral(" dados "));
            d.preencher(kContagens[2], QStringLiteral("7"));
            QVERIFY(d.confirmar());
        });
        politicas()->abrirPolitica(dominio::zfs::Politica{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), kAutosnapListar);
        QVERIFY(eq.linhas().value(1).contains(QStringLiteral(R"("dataset":"dados","enabled":true,"keep_daily":7,)")));
    }

    // A listed dataset is never replaced by a new policy.
    void politicaExistenteNaoESubstituida()
    {
        mostrar(QStringLiteral("autosnap"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Dataset"), QStringLiteral("dados/backup"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Este dataset já tem uma política — use Editar na linha dele."));
            d.cancelar();
        });
        politicas()->abrirPolitica(dominio::zfs::Politica{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void contagens_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("enviado"); // -1: refused
        QTest::newRow("negativo") << "-1" << -1;
        QTest::newRow("letras") << "12a" << -1;
        QTest::newRow("ponto decimal") << "1.5" << -1;
        QTest::newRow("vazio") << "" << -1;
        QTest::newRow("além de 32 bits") << "2147483648" << -1;
        QTest::newRow("espaços em volta") << "  36 " << 36;
        QTest::newRow("zero") << "0" << 0;
    }
    void contagens()
    {
        QFETCH(QString, texto);
        QFETCH(int, enviado);
        mostrar(QStringLiteral("autosnap"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(kContagens[1], texto);
            QCOMPARE(d.confirmar(), enviado >= 0);
            if (enviado < 0) {
                QCOMPARE(d.erro(), QStringLiteral("Os períodos precisam ser números (0 = não guardar)."));
                d.cancelar();
            }
        });
        botaoDaPolitica(0, 0)->click();
        QVERIFY(teste::esperarSemPedidos());
        if (enviado < 0) {
            QCOMPARE(eq.linhas(), QStringList{});
            return;
        }
        QVERIFY2(eq.linhas().value(1).contains(QStringLiteral(R"("keep_hourly":%1,)").arg(enviado)),
                 qPrintable(eq.linhas().value(1)));
    }

    // Editing: the dataset only in the title, sent unchanged; the note trimmed.
    void editarPolitica()
    {
        mostrar(QStringLiteral("autosnap"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Política de dados/backup"));
            QVERIFY(!d.seletor(QStringLiteral("Dataset")));
            QVERIFY(!d.campo(QStringLiteral("dataset")));
            QCOMPARE(d.campo(kContagens[4])->text(), QStringLiteral("12"));
            d.preencher(QStringLiteral("observação (opcional)"), QStringLiteral("  só as cópias  "));
            d.marcar(QStringLiteral("Inclui os datasets filhos"), true);
            QVERIFY(d.confirmar());
        });
        botaoDaPolitica(0, 0)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(
            eq.linhas().value(1),
            linhaCopiasZfs(QStringLiteral(
                R"('autosnap-salvar' '{"comment":"só as cópias","dataset":"dados/backup","enabled":true,"keep_daily":7,"keep_frequent":4,"keep_hourly":24,"keep_monthly":12,"keep_weekly":4,"recursive":true}')")));
    }

    void removerPoliticaEscapada()
    {
        mostrar(QStringLiteral("autosnap"));
        dominio::zfs::Politica p;
        p.dataset = QStringLiteral("a<b>&c");
        politicas()->aplicarPoliticas({p}, {});
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a política de a<b>&c?"));
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("O equipamento <b>para de tirar snapshots sozinho</b> de a&lt;b&gt;&amp;c."));
            QVERIFY(d.confirmar());
        });
        botaoDaPolitica(0, 1)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaCopiasZfs(QStringLiteral(R"('autosnap-remover' '{"dataset":"a<b>&c"}')")),
                              kAutosnapListar}));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo); // the appliance has no such policy
    }

    void botoesDoAgendamento()
    {
        mostrar(QStringLiteral("autosnap"));
        politicas()->aplicarCron();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Agendamento aplicado."));
        politicas()->executarAgora();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Execução disparada."));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaCopiasZfs(QStringLiteral("'autosnap-aplicar'")), kAutosnapListar,
                              linhaCopiasZfs(QStringLiteral("'autosnap-executar'")), kAutosnapListar}));
    }

    // ---- Replication targets ----

    void linhasDeDestino_data()
    {
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("textoDaExecucao");
        QTest::addColumn<QString>("textoDaSituacao");
        QTest::addColumn<bool>("perigo");
        QTest::newRow("nunca rodou") << ""
                                     << ""
                                     << ""
                                     << "nunca"
                                     << "—" << false;
        QTest::newRow("ok") << "12/12/2026 02:00"
                            << "ok"
                            << "12 GB enviados."
                            << "12/12/2026 02:00"
                            << "ok" << false;
        QTest::newRow("erro") << "ontem"
                              << "erro"
                              << "<b>Sem</b> rota & fim"
                              << "ontem"
                              << "erro" << true;
        QTest::newRow("error") << "ontem"
                               << "error: timeout"
                               << ""
                               << "ontem"
                               << "error: timeout" << true;
        QTest::newRow("falha") << "ontem"
                               << "falha"
                               << ""
                               << "ontem"
                               << "falha" << true;
        QTest::newRow("Erro com maiúscula") << "ontem"
                                            << "Erro"
                                            << ""
                                            << "ontem"
                                            << "Erro" << false;
        QTest::newRow("falhou") << "ontem"
                                << "falhou"
                                << ""
                                << "ontem"
                                << "falhou" << false;
    }
    void linhasDeDestino()
    {
        QFETCH(QString, execucao);
        QFETCH(QString, situacao);
        QFETCH(QString, mensagem);
        QFETCH(bool, perigo);
        dominio::zfs::Destino d;
        d.id = 3;
        d.nome = QStringLiteral("filial");
        d.usuarioRemoto = QStringLiteral("replica");
        d.servidorRemoto = QStringLiteral("203.0.113.20");
        d.datasetDeDestino = QStringLiteral("copia/matriz");
        d.ultimaExecucao = execucao;
        d.ultimaSituacao = situacao;
        d.ultimaMensagem = mensagem;
        replicacao()->aplicarDestinos({d});
        TabelaCyber* t = tabelaDeDestinos();
        QCOMPARE(t->texto(0, AbaReplicacaoZfs::ColDestino), QStringLiteral("replica@203.0.113.20:copia/matriz"));
        QTEST(t->texto(0, AbaReplicacaoZfs::ColUltimaExecucao), "textoDaExecucao");
        const int coluna = AbaReplicacaoZfs::ColSituacao;
        QTEST(t->texto(0, coluna), "textoDaSituacao");
        QCOMPARE(t->corDaCelula(0, coluna).isValid() && t->corDaCelula(0, coluna) == teste::corDoPapel(QStringLiteral("perigo")),
                 perigo);
        // The appliance's message is the cell's tooltip (the table shows it as plain text).
        QCOMPARE(teste::dicaDaCelula(t, 0, coluna), mensagem.isEmpty() ? t->texto(0, coluna) : mensagem);
    }

    // The checks in their order; the first that fails is shown.
    void conferenciaDoDestino_data()
    {
        QTest::addColumn<QStringList>("campos"); // placeholder=text, in the order typed
        QTest::addColumn<QString>("erro");
        const QString porta = QStringLiteral("porta (padrão 22)=");
        const QString senha = QStringLiteral("senha no destino=x");
        QTest::newRow("tudo em branco") << QStringList{"nome deste destino=", "dataset daqui (ex: tank/dados)=",
                                                       "endereço do servidor de destino=", "usuário no destino=",
                                                       "dataset no destino="}
                                        << "Dê um nome ao destino.";
        QTest::newRow("porta 0") << QStringList{porta + "0", senha} << "A porta precisa ser um número entre 1 e 65535.";
        QTest::newRow("porta 65536") << QStringList{porta + "65536", senha}
                                     << "A porta precisa ser um número entre 1 e 65535.";
        QTest::newRow("porta com letras")
            << QStringList{porta + "22a", senha} << "A porta precisa ser um número entre 1 e 65535.";
        QTest::newRow("porta antes da senha")
            << QStringList{porta + "-5"} << "A porta precisa ser um número entre 1 e 65535.";
        QTest::newRow("sem senha") << QStringList{porta + "65535"} << "Informe a senha do destino.";
        QTest::newRow("porta 65535") << QStringList{porta + " 65535 ", senha} << "";
    }
    void conferenciaDoDestino()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, erro);
        mostrar(QStringLiteral("repl"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("porta (padrão 22)"))->text(), QStringLiteral("22"));
            QCOMPARE(d.campo(QStringLiteral("senha no destino"))->echoMode(), QLineEdit::Password);
            preencherDestino(d);
            for (const QString& c : campos)
                d.preencher(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
            QCOMPARE(d.confirmar(), erro.isEmpty());
            QCOMPARE(d.erro(), erro);
            if (!d.aceito())
                d.cancelar();
        });
        replicacao()->abrirDestino(dominio::zfs::Destino{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().isEmpty(), !erro.isEmpty());
    }

    // Only the tool, the verb and "-" on the line; the password, spaces and
    // all, reaches the appliance through standard input.
    void senhaSoPelaEntrada()
    {
        const QString senha = QStringLiteral("  s3nh@ com espaço ");
        mostrar(QStringLiteral("repl"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo destino de replicação"));
            preencherDestino(d);
            d.preencher(QStringLiteral("senha no destino"), senha);
            QVERIFY(d.confirmar());
        });
        replicacao()->abrirDestino(dominio::zfs::Destino{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kReplListar, kReplSalvar, kReplListar}));
        for (const auto& c : eq.comandos()) {
            QVERIFY(!c.linha.contains(QStringLiteral("s3nh@")));
            QVERIFY(!c.bruto.contains(QStringLiteral("s3nh@")));
        }
        QCOMPARE(aviso()->texto(), QStringLiteral("Destino salvo."));
        const QJsonObject salvo = destinoGuardado(1);
        QCOMPARE(salvo.value(QLatin1String("remote_pass")).toString(), senha);
        QCOMPARE(salvo.value(QLatin1String("name")).toString(), QStringLiteral("nuvem"));
        QCOMPARE(salvo.value(QLatin1String("id")).toInt(), 2);
        QCOMPARE(tabelaDeDestinos()->rowCount(), 2);
    }

    // Editing with the password left empty keeps the stored one; a target
    // read without a port shows 22 and, once another field is changed, saves
    // 22. Left untouched, it sends nothing.
    void editarSemSenhaMantemAGuardada()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray ds = m.value(QLatin1String("destinos")).toArray();
            QJsonObject d = ds.at(0).toObject();
            d.remove(QStringLiteral("remote_port"));
            ds.replace(0, d);
            m.insert(QStringLiteral("destinos"), ds);
        });
        mostrar(QStringLiteral("repl"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destino filial"));
            QCOMPARE(d.campo(QStringLiteral("porta (padrão 22)"))->text(), QStringLiteral("22"));
            QCOMPARE(d.campo(QStringLiteral("senha no destino (vazio = manter a atual)"))->text(), QString());
            QVERIFY(d.confirmar());
        });
        botaoDoDestino(0, 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(aviso()->texto(), QStringLiteral("Nada foi alterado."));
        QVERIFY(!destinoGuardado(0).contains(QLatin1String("remote_port")));

        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("filial sul"));
            QVERIFY(d.confirmar());
        });
        botaoDoDestino(0, 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kReplListar, kReplSalvar, kReplListar}));
        const QJsonObject salvo = destinoGuardado(0);
        QCOMPARE(salvo.value(QLatin1String("name")).toString(), QStringLiteral("filial sul"));
        QCOMPARE(salvo.value(QLatin1String("remote_pass")).toString(), kSenhaDaFilial);
        QCOMPARE(salvo.value(QLatin1String("remote_port")).toInt(), 22);
        QCOMPARE(salvo.value(QLatin1String("id")).toInt(), 1);
    }

    // Values stored as text are read for what they say ("2222", "yes", "7")
    // and, once the user changes another field, go back in the type the tool
    // takes; a value no field can hold goes back as it was stored.
    void valoresEmTextoVoltamNoTipoDaFerramenta()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray ds = m.value(QLatin1String("destinos")).toArray();
            QJsonObject d = ds.at(0).toObject();
            d.insert(QStringLiteral("remote_port"), QStringLiteral("2222"));
            d.insert(QStringLiteral("enabled"), QStringLiteral("yes"));
            d.insert(QStringLiteral("recursive"), QStringLiteral("talvez"));
            ds.replace(0, d);
            m.insert(QStringLiteral("destinos"), ds);
            QJsonArray ps = m.value(QLatin1String("politicas")).toArray();
            QJsonObject p = ps.at(0).toObject();
            p.insert(QStringLiteral("keep_daily"), QStringLiteral("7"));
            p.insert(QStringLiteral("enabled"), QStringLiteral("on"));
            ps.replace(0, p);
            m.insert(QStringLiteral("politicas"), ps);
        });
        mostrar(QStringLiteral("repl"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Porta"))->text(), QStringLiteral("2222"));
            QVERIFY(d.caixa(QStringLiteral("Destino ativo"))->isChecked());
            d.preencher(QStringLiteral("Usuário"), QStringLiteral("replica2"));
            QVERIFY(d.confirmar());
        });
        botaoDoDestino(0, 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Destino salvo."));
        const QJsonObject salvo = destinoGuardado(0);
        QCOMPARE(salvo.value(QLatin1String("remote_user")).toString(), QStringLiteral("replica2"));
        QCOMPARE(salvo.value(QLatin1String("remote_port")), QJsonValue(2222));
        QCOMPARE(salvo.value(QLatin1String("enabled")), QJsonValue(true));
        QCOMPARE(salvo.value(QLatin1String("recursive")), QJsonValue(QStringLiteral("talvez")));

        mostrar(QStringLiteral("autosnap"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Por dia"))->text(), QStringLiteral("7"));
            QVERIFY(d.caixa(QStringLiteral("Política ativa"))->isChecked());
            d.preencher(QStringLiteral("Observação"), QStringLiteral("diárias"));
            QVERIFY(d.confirmar());
        });
        botaoDaPolitica(0, 0)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Política salva."));
        QVERIFY2(eq.linhas().value(1).contains(QLatin1String(R"("enabled":true,"keep_daily":7,)")),
                 qPrintable(eq.linhas().value(1)));
    }

    // A second click while the first order is unanswered sends nothing: the
    // schedule's run and a target's replication go once.
    void umaOrdemDeCadaVez()
    {
        mostrar(QStringLiteral("autosnap"));
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("autosnap-executar"), sim::Falha::atraso(1500));
        politicas()->botaoExecutarAgora->click();
        QVERIFY(!politicas()->botaoExecutarAgora->isEnabled());
        politicas()->executarAgora();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linhaCopiasZfs(QStringLiteral("'autosnap-executar'"))), 1);
        QVERIFY(politicas()->botaoExecutarAgora->isEnabled());
        QCOMPARE(aviso()->texto(), QStringLiteral("Execução disparada."));

        mostrar(QStringLiteral("repl"));
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("repl-executar"), sim::Falha::atraso(1500));
        botaoDoDestino(0, 1)->click();
        replicacao()->replicar(1);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linhaCopiasZfs(QStringLiteral(R"('repl-executar' '{"id":1}')"))), 1);
        QCOMPARE(eq.estado(QStringLiteral("discos")).value(QLatin1String("replicacoes")).toArray().size(), 1);
        // Once answered, the next click goes.
        eq.limparComandos();
        replicacao()->replicar(1);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linhaCopiasZfs(QStringLiteral(R"('repl-executar' '{"id":1}')"))), 1);
    }

    void testarReplicarRemover()
    {
        mostrar(QStringLiteral("repl"));
        botaoDoDestino(0, 0)->click();
        QCOMPARE(aviso()->texto(), QStringLiteral("Testando o destino…"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Destino alcançado."));

        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("repl_inalcancavel"), QJsonArray{1}); });
        botaoDoDestino(0, 0)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Não consegui alcançar 203.0.113.20 na porta 2222."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);

        eq.limparComandos();
        UsuarioDeDialogos usuario;
        botaoDoDestino(0, 1)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaCopiasZfs(QStringLiteral(R"('repl-executar' '{"id":1}')")), kReplListar}));
        QCOMPARE(tabelaDeDestinos()->texto(0, AbaReplicacaoZfs::ColSituacao), QStringLiteral("em andamento"));

        eq.limparComandos();
        usuario.cancelar();
        botaoDoDestino(0, 3)->click();
        QCOMPARE(eq.linhas(), QStringList{});
        usuario.confirmar();
        botaoDoDestino(0, 3)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos()[1].titulo, QStringLiteral("Remover este destino de replicação?"));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaCopiasZfs(QStringLiteral(R"('repl-remover' '{"id":1}')")), kReplListar}));
        QCOMPARE(tabelaDeDestinos()->rowCount(), 0);
    }

    // ---- Read-only ----

    void somenteLeitura()
    {
        entrarComo(QStringLiteral("leitor"));
        mostrar(QStringLiteral("autosnap"));
        for (const teste::AcaoDaCelula& b : botoesDaLinha(tabelaDePoliticas(), 0, AbaAutoSnapZfs::ColAcoes)) {
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("%1: sua sessão é somente leitura.").arg(b->text()));
        }
        UsuarioDeDialogos usuario;
        const QList<std::function<void()>> recusas{
            [this] { politicas()->aplicarCron(); }, [this] { politicas()->executarAgora(); },
            [this] { politicas()->abrirPolitica(dominio::zfs::Politica{}, true); },
            [this] { replicacao()->abrirDestino(dominio::zfs::Destino{}, true); }};
        for (const auto& recusar : recusas) {
            tela->limparAviso();
            recusar();
            QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);
            QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        }
        mostrar(QStringLiteral("repl"));
        const auto botoes = botoesDaLinha(tabelaDeDestinos(), 0, AbaReplicacaoZfs::ColAcoes);
        QCOMPARE(botoes.size(), 4);
        for (const teste::AcaoDaCelula& b : botoes)
            QVERIFY(!b->isEnabled());
        for (const teste::AcaoDaCelula& b : botoes)
            QCOMPARE(b->toolTip(), QStringLiteral("%1: sua sessão é somente leitura.").arg(b->text()));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(usuario.vistos().size(), 0);
    }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarModelo([](QJsonObject& m) {
            QJsonArray ds = m.value(QLatin1String("destinos")).toArray();
            ds.append(QJsonObject{{QStringLiteral("id"), 2},
                                  {QStringLiteral("name"), QStringLiteral("<b>nuvem</b> de um provedor de nome longo")},
                                  {QStringLiteral("source_dataset"), QStringLiteral("dados")},
                                  {QStringLiteral("target_dataset"), QStringLiteral("copias/zuna/matriz")},
                                  {QStringLiteral("remote_user"), QStringLiteral("replica")},
                                  {QStringLiteral("remote_host"), QStringLiteral("backup.exemplo.net")},
                                  {QStringLiteral("remote_port"), 22},
                                  {QStringLiteral("last_run"), QStringLiteral("13/12/2026 02:00")},
                                  {QStringLiteral("last_status"), QStringLiteral("erro")},
                                  {QStringLiteral("last_message"), QStringLiteral("Sem rota para o servidor.")}});
            m.insert(QStringLiteral("destinos"), ds);
        });
        tela->show();
        mostrar(QStringLiteral("autosnap"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-autosnap"))));
        UsuarioDeDialogos usuario;
        bool salvo = false;
        usuario.responder([&](DialogoAberto& d) {
            d.dialogo()->adjustSize();
            salvo = d.dialogo()->grab().save(captura.arquivo(QStringLiteral("zfs-politica")));
            d.cancelar();
        });
        politicas()->abrirPolitica(dominio::zfs::Politica{}, true);
        QVERIFY(salvo);

        mostrar(QStringLiteral("repl"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-replicacao"))));
        salvo = false;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("usuário no destino"), QString());
            QVERIFY(!d.confirmar());
            d.dialogo()->adjustSize();
            salvo = d.dialogo()->grab().save(captura.arquivo(QStringLiteral("zfs-destino")));
            d.cancelar();
        });
        botaoDoDestino(0, 2)->click();
        QVERIFY(salvo);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_copias_zfs, zuna::TesteCopiasZfs)
#include "tst_copias_zfs.moc"
