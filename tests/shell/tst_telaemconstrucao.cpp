#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TelaEmConstrucao.h"
#include "shell/Tema.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

class TesteTelaEmConstrucao : public QObject {
    Q_OBJECT
private slots:
    void tituloDoPainel_data();
    void tituloDoPainel();
    void textoDaFase_data();
    void textoDaFase();
    void painelOcupaATela();
};

void TesteTelaEmConstrucao::tituloDoPainel_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("duas palavras com seção") << "Servidor DHCP" << "REDE" << "REDE/SERVIDOR_DHCP";
    QTest::newRow("sem seção") << "Controle de Banda" << "" << "CONTROLE_DE_BANDA";
    QTest::newRow("acentos") << "Atualizações" << "SISTEMA" << "SISTEMA/ATUALIZAÇÕES";
    QTest::newRow("seção como veio") << "Ping" << "Ferramentas x" << "Ferramentas x/PING";
}

void TesteTelaEmConstrucao::tituloDoPainel()
{
    QFETCH(QString, titulo);
    QFETCH(QString, secao);
    QFETCH(QString, esperado);

    QCOMPARE(TelaEmConstrucao::tituloDoPainel(titulo, secao), esperado);
    TelaEmConstrucao tela(QStringLiteral("x"), titulo, secao, 3, nullptr);
    auto* painel = tela.findChild<PainelCyber*>();
    QVERIFY(painel);
    QCOMPARE(painel->titulo(), esperado);
    QCOMPARE(tela.idDaTela(), QStringLiteral("x"));
    QCOMPARE(tela.tituloDaTela(), titulo);
}

void TesteTelaEmConstrucao::textoDaFase_data()
{
    QTest::addColumn<int>("fase");
    QTest::addColumn<QString>("texto");

    const QString longo = QStringLiteral(
        "Ela entra na fase %1 do plano de construção. Até lá, use o painel web ou o Zuna Terminal para este "
        "assunto — os dois chamam exatamente os mesmos programas do equipamento.");
    const QString curto = QStringLiteral("Use o painel web ou o Zuna Terminal para este assunto.");
    QTest::newRow("fase 7") << 7 << longo.arg(7);
    QTest::newRow("fase 11") << 11 << longo.arg(11);
    QTest::newRow("fase 0") << 0 << curto;
    QTest::newRow("fase negativa") << -2 << curto;
}

void TesteTelaEmConstrucao::textoDaFase()
{
    QFETCH(int, fase);
    QFETCH(QString, texto);

    TelaEmConstrucao tela(QStringLiteral("hora"), QStringLiteral("Hora"), QStringLiteral("SISTEMA"), fase, nullptr);
    auto* aviso = tela.findChild<Rotulo*>(QStringLiteral("aviso"));
    auto* explicacao = tela.findChild<Rotulo*>(QStringLiteral("explicacao"));
    QVERIFY(aviso && explicacao);
    QCOMPARE(aviso->texto(), QStringLiteral("Esta tela ainda não foi construída neste programa."));
    QCOMPARE(aviso->corAtual(), Tema::instancia()->atencao());
    QCOMPARE(explicacao->texto(), texto);
}

void TesteTelaEmConstrucao::painelOcupaATela()
{
    TelaEmConstrucao tela(QStringLiteral("hora"), QStringLiteral("Hora"), QStringLiteral("SISTEMA"), 7, nullptr);
    tela.resize(700, 400);
    tela.show();
    auto* painel = tela.findChild<PainelCyber*>();
    QTRY_COMPARE(painel->geometry(), QRect(0, 0, 700, 400));
    auto* explicacao = tela.findChild<Rotulo*>(QStringLiteral("explicacao"));
    QVERIFY(painel->areaConteudo().contains(explicacao->parentWidget()->geometry()));
}

ZUNA_TESTE_MAIN(tst_telaemconstrucao, TesteTelaEmConstrucao)
#include "tst_telaemconstrucao.moc"
