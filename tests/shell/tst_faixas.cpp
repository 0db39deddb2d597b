#include "shell/BotaoCyber.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

class TesteFaixas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void selos_data();
    void selos();
    void identidadeLimpa();
    void topoComNomesHostis();
    void rodapeSessao_data();
    void rodapeSessao();
    void rodapeCaminho_data();
    void rodapeCaminho();
    void botaoTemaSegueOTema();
    void sinaisDosBotoes();
    void versao();
    void pintura_data();
    void pintura();
    void rodapeMostraCadaMudanca();
};

void TesteFaixas::init()
{
    Tema::instancia()->definirVariante(Tema::Neon);
}

void TesteFaixas::selos_data()
{
    QTest::addColumn<QString>("permissao");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<bool>("mostraPermissao");
    QTest::addColumn<bool>("mostraLeitura");

    QTest::newRow("administrador") << "ADMINISTRADOR" << false << true << false;
    QTest::newRow("leitura sem texto") << "" << true << false << true;
    QTest::newRow("texto já diz LEITURA") << "SOMENTE LEITURA" << true << true << false;
    QTest::newRow("texto diz leitura minúsculo") << "acesso de leitura" << true << true << false;
    QTest::newRow("outro texto e leitura") << "OPERADOR" << true << true << true;
    QTest::newRow("LEITURA sem nível leitura") << "LEITURA" << false << true << false;
    QTest::newRow("nada") << "" << false << false << false;
}

void TesteFaixas::selos()
{
    QFETCH(QString, permissao);
    QFETCH(bool, somenteLeitura);
    QFETCH(bool, mostraPermissao);
    QFETCH(bool, mostraLeitura);

    FaixaTopo topo(nullptr);
    topo.show();
    topo.definirSessao({QStringLiteral("10.0.0.1"), QStringLiteral("ana"), permissao, somenteLeitura});
    auto* seloPermissao = topo.findChild<Selo*>(QStringLiteral("seloPermissao"));
    auto* seloLeitura = topo.findChild<Selo*>(QStringLiteral("seloLeitura"));
    QVERIFY(seloPermissao && seloLeitura);
    QCOMPARE(seloPermissao->isVisible(), mostraPermissao);
    QCOMPARE(seloPermissao->texto(), permissao);
    QCOMPARE(seloLeitura->isVisible(), mostraLeitura);
    QCOMPARE(seloLeitura->texto(), QStringLiteral("SÓ LEITURA"));
    QCOMPARE(topo.findChild<Rotulo*>(QStringLiteral("rotuloUsuario"))->texto(), QStringLiteral("ana"));
}

void TesteFaixas::identidadeLimpa()
{
    FaixaTopo topo(nullptr);
    topo.show();
    auto* seloPermissao = topo.findChild<Selo*>(QStringLiteral("seloPermissao"));
    auto* seloLeitura = topo.findChild<Selo*>(QStringLiteral("seloLeitura"));
    QVERIFY(!seloPermissao->isVisible() && !seloLeitura->isVisible()); // before any login

    topo.definirSessao({QStringLiteral("h"), QStringLiteral("ana"), QStringLiteral("OPERADOR"), true});
    QVERIFY(seloPermissao->isVisible() && seloLeitura->isVisible());
    topo.definirSessao({});
    QVERIFY(!seloPermissao->isVisible());
    QVERIFY(!seloLeitura->isVisible());
    QVERIFY(topo.findChild<Rotulo*>(QStringLiteral("rotuloUsuario"))->texto().isEmpty());
}

// The login reply's names in the top strip: no direction control turns them
// (or what follows) around, no line feed splits them.
void TesteFaixas::topoComNomesHostis()
{
    FaixaTopo topo(nullptr);
    topo.show();
    topo.definirSessao({QStringLiteral("h"), QStringLiteral("\u202Eaccadmin"), QStringLiteral("OPER\nADOR\u202E"),
                        false});
    QCOMPARE(topo.findChild<Rotulo*>(QStringLiteral("rotuloUsuario"))->texto(), QStringLiteral("accadmin"));
    QCOMPARE(topo.findChild<Selo*>(QStringLiteral("seloPermissao"))->texto(), QStringLiteral("OPER ADOR"));
}

void TesteFaixas::rodapeSessao_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("equipamento");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("usuário e endereço") << "root" << "192.168.0.1" << "root@192.168.0.1";
    QTest::newRow("sem usuário") << "" << "192.168.0.1" << "192.168.0.1";
    QTest::newRow("vazia") << "" << "" << "";
    // Names the login reply sent: none turns the line around.
    QTest::newRow("direção forçada no usuário") << "\u202Eaccadmin" << "127.0.0.1" << "accadmin@127.0.0.1";
    QTest::newRow("usuário árabe") << "مستخدم" << "127.0.0.1" << "\u2068مستخدم\u2069@127.0.0.1";
    QTest::newRow("quebra de linha no usuário") << "ana\nlinha" << "10.0.0.1" << "ana linha@10.0.0.1";
}

void TesteFaixas::rodapeSessao()
{
    QFETCH(QString, usuario);
    QFETCH(QString, equipamento);
    QFETCH(QString, esperado);

    FaixaRodape rodape(nullptr);
    QCOMPARE(rodape.height(), 26);
    rodape.definirSessao({equipamento, usuario, QStringLiteral("X"), false});
    QCOMPARE(rodape.sessaoMostrada(), esperado);
}

void TesteFaixas::rodapeCaminho_data()
{
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("sem seção") << "" << "PAINEL" << "PAINEL";
    QTest::newRow("com seção") << "REDE" << "IP" << "REDE / IP";
}

void TesteFaixas::rodapeCaminho()
{
    QFETCH(QString, secao);
    QFETCH(QString, titulo);
    QFETCH(QString, esperado);

    FaixaRodape rodape(nullptr);
    QVERIFY(rodape.caminhoMostrado().isEmpty());
    rodape.definirCaminho(secao, titulo);
    QCOMPARE(rodape.caminhoMostrado(), esperado);
    rodape.definirSessao({}); // clearing the identity keeps the breadcrumb
    QCOMPARE(rodape.caminhoMostrado(), esperado);
}

void TesteFaixas::botaoTemaSegueOTema()
{
    FaixaTopo topo(nullptr);
    auto* botao = topo.findChild<BotaoCyber*>(QStringLiteral("botaoTema"));
    QVERIFY(botao);
    QCOMPARE(botao->text(), QStringLiteral("TEMA: NEON"));
    QCOMPARE(botao->toolTip(), QStringLiteral("Troca entre neon, escuro e claro"));
    Tema::instancia()->definirVariante(Tema::Claro);
    topo.atualizarBotaoTema();
    QCOMPARE(botao->text(), QStringLiteral("TEMA: CLARO"));
}

void TesteFaixas::sinaisDosBotoes()
{
    FaixaTopo topo(nullptr);
    topo.resize(1000, 58);
    topo.show();
    QSignalSpy recolher(&topo, &FaixaTopo::pediuRecolher);
    QSignalSpy tema(&topo, &FaixaTopo::pediuTrocarTema);
    QSignalSpy sair(&topo, &FaixaTopo::pediuSair);

    auto* menu = topo.findChild<QAbstractButton*>(QStringLiteral("botaoMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->size(), QSize(34, 34));
    QCOMPARE(menu->toolTip(), QStringLiteral("Recolher/mostrar o menu"));
    QTest::mouseClick(menu, Qt::LeftButton);
    QTest::mouseClick(topo.findChild<BotaoCyber*>(QStringLiteral("botaoTema")), Qt::LeftButton);
    auto* botaoSair = topo.findChild<BotaoCyber*>(QStringLiteral("botaoSair"));
    QCOMPARE(botaoSair->text(), QStringLiteral("SAIR"));
    QTest::mouseClick(botaoSair, Qt::LeftButton);

    QCOMPARE(recolher.size(), 1);
    QCOMPARE(tema.size(), 1);
    QCOMPARE(sair.size(), 1);
    QCOMPARE(Tema::instancia()->varianteAtual(), Tema::Neon); // the strip itself changes nothing
}

void TesteFaixas::versao()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    FaixaTopo topo(nullptr);
    auto* versao = topo.findChild<Rotulo*>(QStringLiteral("versao"));
    QVERIFY(versao);
    QVERIFY(versao->texto().startsWith(QStringLiteral("v1.0.0 · ")));
    QCOMPARE(versao->texto().size(), QStringLiteral("v1.0.0 · ").size() + 11);
    QVERIFY(versao->toolTip().startsWith(QStringLiteral("Compilado em ")));

    QCoreApplication::setApplicationVersion(QString());
    FaixaTopo semVersao(nullptr);
    QVERIFY(!semVersao.findChild<Rotulo*>(QStringLiteral("versao")));
}

void TesteFaixas::pintura_data()
{
    QTest::addColumn<int>("variante");
    QTest::addColumn<int>("alfaDoTopo");
    QTest::addColumn<int>("alfaDaLinhaDoRodape");

    QTest::newRow("neon") << int(Tema::Neon) << 204 << 51;
    QTest::newRow("escuro") << int(Tema::Escuro) << 255 << 30;
    QTest::newRow("claro") << int(Tema::Claro) << 255 << 30;
}

void TesteFaixas::pintura()
{
    QFETCH(int, variante);
    QFETCH(int, alfaDoTopo);
    QFETCH(int, alfaDaLinhaDoRodape);

    Tema* tema = Tema::instancia();
    tema->definirVariante(static_cast<Tema::Variante>(variante));

    FaixaTopo topo(nullptr);
    topo.resize(600, 58);
    QImage imagem(topo.size(), QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    topo.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(imagem.pixel(300, 20)), alfaDoTopo);
    QCOMPARE(QColor(imagem.pixel(300, 57)).rgb(), tema->magenta().rgb()); // magenta bottom line

    FaixaRodape rodape(nullptr);
    rodape.resize(600, 26);
    QImage baixo(rodape.size(), QImage::Format_ARGB32);
    baixo.fill(Qt::transparent);
    rodape.render(&baixo, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(baixo.pixel(300, 0)), alfaDaLinhaDoRodape);
    QCOMPARE(qAlpha(baixo.pixel(300, 13)), 0); // no background fill
}

// The footer repaints from a picture of itself: every change after it was
// drawn shows, and it then looks exactly as a footer set that way from the start.
void TesteFaixas::rodapeMostraCadaMudanca()
{
    const auto imagemDe = [](FaixaRodape& r) {
        QImage imagem(r.size(), QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        r.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
        return imagem;
    };
    FaixaRodape rodape(nullptr);
    rodape.resize(600, 26);
    rodape.definirCaminho(QStringLiteral("REDE"), QStringLiteral("IP"));
    rodape.definirSessao({QStringLiteral("10.0.0.1"), QStringLiteral("admin"), QStringLiteral("total"), false});
    const QImage antes = imagemDe(rodape);

    rodape.definirCaminho(QString(), QStringLiteral("PAINEL"));
    FaixaRodape novo(nullptr);
    novo.resize(600, 26);
    novo.definirCaminho(QString(), QStringLiteral("PAINEL"));
    novo.definirSessao({QStringLiteral("10.0.0.1"), QStringLiteral("admin"), QStringLiteral("total"), false});
    QVERIFY(imagemDe(rodape) != antes);
    QCOMPARE(imagemDe(rodape), imagemDe(novo));

    rodape.definirSessao({QStringLiteral("10.0.0.2"), QStringLiteral("leitor"), QStringLiteral("leitura"), false});
    novo.definirSessao({QStringLiteral("10.0.0.2"), QStringLiteral("leitor"), QStringLiteral("leitura"), false});
    QCOMPARE(imagemDe(rodape), imagemDe(novo));

    const QImage escuro = imagemDe(rodape);
    Tema::instancia()->definirVariante(Tema::Claro);
    QVERIFY(imagemDe(rodape) != escuro);
    QCOMPARE(imagemDe(rodape), imagemDe(novo));

    rodape.resize(400, 26);
    novo.resize(400, 26);
    QCOMPARE(imagemDe(rodape), imagemDe(novo));
}

ZUNA_TESTE_MAIN(tst_faixas, TesteFaixas)
#include "tst_faixas.moc"
