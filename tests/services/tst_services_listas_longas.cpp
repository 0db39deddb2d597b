// The long lists of the file, FTP and web servers let go when their screen
// (or, for the connections, their tab) is left, and come back whole: while
// left the table holds no rows and a change that needs the list opens
// nothing and sends nothing; on return every row is back, the selected row
// with them, and a row's action acts on its own record.
#include "ApoioServicos.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "services/AbaArquivosCompartilhamentos.h"
#include "services/AbaArquivosContas.h"
#include "services/AbaFtpContas.h"
#include "services/AbaFtpSessoes.h"
#include "services/AbaWebSites.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using zuna::TabelaCyber;
using zuna::Tela;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace listasLongas {

constexpr int kQuantos = TabelaCyber::kListaLonga;

QString numerado(const char* prefixo, int i)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i, 5, 10, QLatin1Char('0'));
}

void semearArquivos(EquipamentoSimulado& eq)
{
    QJsonObject estado = eq.estado(QStringLiteral("ServidorArquivos"));
    QJsonArray shares;
    QJsonArray contas;
    for (int i = 0; i < kQuantos; ++i) {
        contas.append(QJsonObject{{QStringLiteral("username"), numerado("usuario", i)},
                                  {QStringLiteral("full_name"), QStringLiteral("Pessoa %1").arg(i)},
                                  {QStringLiteral("enabled"), true},
                                  {QStringLiteral("is_zuna_smb"), true},
                                  {QStringLiteral("senha"), QStringLiteral("x")}});
        shares.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                  {QStringLiteral("name"), numerado("pasta", i)},
                                  {QStringLiteral("path"), QStringLiteral("/HD_01/pasta-%1").arg(i)},
                                  {QStringLiteral("valid_users"), QString()},
                                  {QStringLiteral("browseable"), true},
                                  {QStringLiteral("read_only"), true},
                                  {QStringLiteral("guest_ok"), false}});
    }
    estado.insert(QStringLiteral("shares"), shares);
    estado.insert(QStringLiteral("usuarios"), contas);
    estado.insert(QStringLiteral("proximo_id"), kQuantos + 1);
    eq.definirEstado(QStringLiteral("ServidorArquivos"), estado);
}

void semearFtp(EquipamentoSimulado& eq)
{
    QJsonObject estado = eq.estado(QStringLiteral("ServidorFTP"));
    QJsonArray contas;
    QJsonArray sessoes;
    for (int i = 0; i < kQuantos; ++i) {
        const QString conta = numerado("ftp", i);
        contas.append(QJsonObject{{QStringLiteral("username"), conta},
                                  {QStringLiteral("home"), QStringLiteral("/home/%1").arg(conta)},
                                  {QStringLiteral("shell"), QStringLiteral("/usr/sbin/nologin")},
                                  {QStringLiteral("is_zuna_ftp"), true},
                                  {QStringLiteral("protegido"), false},
                                  {QStringLiteral("senha"), QStringLiteral("x")}});
        sessoes.append(QJsonObject{{QStringLiteral("pid"), 10000 + i},
                                   {QStringLiteral("user"), conta},
                                   {QStringLiteral("host"), QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                                   {QStringLiteral("status"), QStringLiteral("IDLE")},
                                   {QStringLiteral("idle"), QStringLiteral("5s")},
                                   {QStringLiteral("file"), QString()}});
    }
    estado.insert(QStringLiteral("usuarios"), contas);
    estado.insert(QStringLiteral("sessoes"), sessoes);
    QJsonObject servico = estado.value(QLatin1String("servico")).toObject();
    servico.insert(QStringLiteral("rodando"), true);
    estado.insert(QStringLiteral("servico"), servico);
    eq.definirEstado(QStringLiteral("ServidorFTP"), estado);
}

void semearWeb(EquipamentoSimulado& eq)
{
    QJsonObject estado = eq.estado(QStringLiteral("ServidorWeb"));
    QJsonObject config = estado.value(QLatin1String("config")).toObject();
    QJsonArray sites;
    for (int i = 0; i < kQuantos; ++i)
        sites.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                 {QStringLiteral("server_name"), QStringLiteral("site%1.exemplo.com.br").arg(i)},
                                 {QStringLiteral("server_alias"), QString()},
                                 {QStringLiteral("document_root"), QStringLiteral("/usr/local/www/site%1").arg(i)},
                                 {QStringLiteral("port"), 80},
                                 {QStringLiteral("php_enabled"), false},
                                 {QStringLiteral("allow_override"), QStringLiteral("None")},
                                 {QStringLiteral("enabled"), true},
                                 {QStringLiteral("comment"), QString()}});
    config.insert(QStringLiteral("vhosts"), sites);
    estado.insert(QStringLiteral("config"), config);
    estado.insert(QStringLiteral("proximo_id"), kQuantos + 1);
    eq.definirEstado(QStringLiteral("ServidorWeb"), estado);
}

// One long list of a screen: how to seed it, the screen and tab that show
// it, its table, a record in it (its text in `coluna`), and the change that
// needs the list (none for the connections).
struct Caso {
    std::function<void(EquipamentoSimulado&)> semear;
    std::function<Tela*()> criar;
    QString aba;
    QString outraAba; // set: the list goes when its tab is left too
    std::function<TabelaCyber*(Tela*)> tabela;
    QString registro;
    int coluna = 0;
    std::function<void(Tela*)> mudar;
};

Caso caso(const QString& nome)
{
    using namespace zuna;
    if (nome == QLatin1String("compartilhamentos"))
        return {semearArquivos,
                [] { return new TelaServidorArquivos; },
                QStringLiteral("pastas"),
                {},
                [](Tela* t) { return static_cast<TelaServidorArquivos*>(t)->abaCompartilhamentos->tabelaPastas; },
                numerado("pasta", 1234),
                AbaArquivosCompartilhamentos::ColNome,
                [](Tela* t) {
                    static_cast<TelaServidorArquivos*>(t)->abaCompartilhamentos->abrirCompartilhamento({}, true);
                }};
    if (nome == QLatin1String("contas de arquivos"))
        return {semearArquivos,
                [] { return new TelaServidorArquivos; },
                QStringLiteral("contas"),
                {},
                [](Tela* t) { return static_cast<TelaServidorArquivos*>(t)->abaContas->tabelaContas; },
                numerado("usuario", 1234),
                AbaArquivosContas::ColConta,
                [](Tela* t) { static_cast<TelaServidorArquivos*>(t)->abaContas->abrirConta(); }};
    if (nome == QLatin1String("contas de FTP"))
        return {semearFtp,
                [] { return new TelaServidorFtp; },
                QStringLiteral("contas"),
                {},
                [](Tela* t) { return static_cast<TelaServidorFtp*>(t)->abaContas->tabelaContas; },
                numerado("ftp", 1234),
                AbaFtpContas::ColConta,
                [](Tela* t) { static_cast<TelaServidorFtp*>(t)->abaContas->abrirConta(); }};
    if (nome == QLatin1String("conexões de FTP"))
        return {semearFtp,
                [] { return new TelaServidorFtp; },
                QStringLiteral("sessoes"),
                QStringLiteral("contas"),
                [](Tela* t) { return static_cast<TelaServidorFtp*>(t)->abaSessoes->tabelaSessoes; },
                numerado("ftp", 1234),
                AbaFtpSessoes::ColConta,
                {}};
    return {semearWeb,
            [] { return new TelaServidorWeb; },
            QStringLiteral("sites"),
            {},
            [](Tela* t) { return static_cast<TelaServidorWeb*>(t)->abaSites->tabelaSites; },
            QStringLiteral("site1234.exemplo.com.br"),
            AbaWebSites::ColSite,
            [](Tela* t) { static_cast<TelaServidorWeb*>(t)->abaSites->abrirSite({}, true); }};
}

} // namespace listasLongas

class TesteServicosListasLongas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    static void esperar() { zuna::teste::servicos::esperar(); }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void soltaAoSairEVoltaInteira_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char* nome :
             {"compartilhamentos", "contas de arquivos", "contas de FTP", "conexões de FTP", "sites"})
            QTest::newRow(nome) << QString::fromUtf8(nome);
    }
    void soltaAoSairEVoltaInteira()
    {
        QFETCH(QString, nome);
        const listasLongas::Caso c = listasLongas::caso(nome);
        c.semear(eq);
        std::unique_ptr<Tela> tela(c.criar());
        tela->resize(1200, 800);
        tela->show();
        auto* abas = tela->findChild<zuna::Abas*>();
        QVERIFY(abas);
        abas->mostrar(c.aba);
        tela->entrar();
        esperar();
        TabelaCyber* tabela = c.tabela(tela.get());
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasLongas::kQuantos, 20000);
        const int escolhida = zuna::teste::linhaNaTabela(tabela, c.registro, c.coluna);
        QVERIFY(escolhida >= 0);
        tabela->selecionarLinha(escolhida);

        // Left: the rows go, and what needs the list waits for it.
        const auto deixar = [&] {
            if (c.outraAba.isEmpty())
                tela->sair();
            else
                abas->mostrar(c.outraAba);
            esperar();
        };
        deixar();
        QCOMPARE(tabela->rowCount(), 0);
        if (c.mudar) {
            eq.limparComandos();
            UsuarioDeDialogos usuario;
            c.mudar(tela.get());
            esperar();
            QCOMPARE(usuario.vistos().size(), 0);
            QCOMPARE(eq.linhas(), QStringList{});
        }

        // Back: every row, the one selected, and actions on their own records.
        if (c.outraAba.isEmpty())
            tela->entrar();
        else
            abas->mostrar(c.aba);
        esperar();
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasLongas::kQuantos, 20000);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);
        QCOMPARE(tabela->texto(escolhida, c.coluna), c.registro);
        UsuarioDeDialogos usuario;
        QString titulo;
        usuario.responder([&](DialogoAberto& d) {
            titulo = d.titulo();
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(tabela, escolhida, QStringLiteral("remover")));
        esperar();
        QVERIFY2(titulo.contains(c.registro), qPrintable(titulo));

        // The change that waited opens once the list is back.
        if (c.mudar) {
            usuario.responder([](DialogoAberto& d) { d.cancelar(); });
            c.mudar(tela.get());
            esperar();
            QCOMPARE(usuario.vistos().size(), 2);
        }
        tela->sair();
    }

    // A new FTP account refused while the user was away, its long list let
    // go meanwhile: on return the editor opens again at once, before the
    // list is read again. A name that already exists is refused by the
    // editor itself once the list is known again (read while the editor is
    // open); while the list is still unknown the editor sends, and the
    // appliance's own check answers.
    void contaReabertaConfereONomeQuandoAListaVolta_data()
    {
        QTest::addColumn<bool>("listaVolta");
        QTest::newRow("lista lida com o editor aberto") << true;
        QTest::newRow("lista ainda não lida") << false;
    }
    void contaReabertaConfereONomeQuandoAListaVolta()
    {
        using namespace zuna;
        QFETCH(bool, listaVolta);
        const QString ferramenta = QStringLiteral("ServidorFTP");
        eq.limparFalhas();
        listasLongas::semearFtp(eq);
        std::unique_ptr<TelaServidorFtp> tela(new TelaServidorFtp);
        tela->resize(1200, 800);
        tela->show();
        tela->entrar();
        esperar();
        TabelaCyber* tabela = tela->abaContas->tabelaContas;
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasLongas::kQuantos, 20000);

        sim::Falha recusa = sim::Falha::okFalso(QStringLiteral("username"), QStringLiteral("Conta recusada."));
        recusa.reter = true;
        eq.definirFalha(ferramenta, QStringLiteral("usuario-adicionar"), recusa);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Conta"), QStringLiteral("nova"));
            d.preencher(QStringLiteral("Senha"), QStringLiteral("s3nh@"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("s3nh@"));
            QVERIFY(d.confirmar());
        });
        tela->abaContas->abrirConta();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        tela->sair();
        QCOMPARE(tabela->rowCount(), 0);
        QSignalSpy longe(tela.get(), &Tela::desfechoLonge);
        eq.equipamento().liberarRetidas();
        QTRY_COMPARE_WITH_TIMEOUT(longe.size(), 1, 30000);
        eq.limparFalhas();
        // The accounts' read on return waits until the test lets it go (the
        // one the save's check makes later is answered).
        sim::Falha leituraRetida = sim::Falha::retida();
        leituraRetida.vezes = 1;
        eq.definirFalha(ferramenta, QStringLiteral("usuarios-listar"), leituraRetida);
        eq.limparComandos();

        const QString existente = listasLongas::numerado("ftp", 1234);
        QString digitado;
        QString erro;
        usuario.responder([&](DialogoAberto& d) {
            digitado = d.campo(QStringLiteral("Conta"))->text();
            d.preencher(QStringLiteral("Conta"), existente);
            d.preencher(QStringLiteral("Senha"), QStringLiteral("s3nh@"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("s3nh@"));
            if (listaVolta) {
                QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
                eq.equipamento().liberarRetidas();
                QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasLongas::kQuantos, 20000);
                QVERIFY(!d.confirmar());
                erro = d.erro();
                d.cancelar();
            } else {
                QVERIFY(d.confirmar());
            }
        });
        // The appliance's refusal of the name opens the editor once more.
        usuario.responder([&](DialogoAberto& d) {
            erro = d.textos().join(QLatin1Char('\n'));
            d.cancelar();
        });
        tela->entrar();
        QTRY_VERIFY_WITH_TIMEOUT(usuario.vistos().size() >= 2, 30000);
        QCOMPARE(digitado, QStringLiteral("nova"));
        if (listaVolta) {
            QCOMPARE(erro, QStringLiteral("Já existe uma conta chamada \"%1\".").arg(existente));
            QCOMPARE(eq.linhas().filter(QStringLiteral("'usuario-adicionar'")), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 3, 30000);
            QCOMPARE(eq.linhas().filter(QStringLiteral("'usuario-adicionar'")).size(), 1);
            QVERIFY2(erro.contains(QStringLiteral("A conta %1 já existe.").arg(existente)), qPrintable(erro));
            eq.equipamento().liberarRetidas();
        }
        eq.limparFalhas();
        esperar();
        tela->sair();
    }
};

ZUNA_TESTE_MAIN(tst_services_listas_longas, TesteServicosListasLongas)
#include "tst_services_listas_longas.moc"
