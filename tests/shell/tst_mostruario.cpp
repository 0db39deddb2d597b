#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FundoCyber.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TelaMostruario.h"
#include "shell/Tema.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

class TstMostruario : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void geometria()
    {
        TelaMostruario tela;
        QCOMPARE(tela.minimumSize(), QSize(1100, 620));
        tela.resize(1200, 680);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));

        auto* fundo = tela.findChild<FundoCyber*>();
        auto* painel = tela.findChild<PainelCyber*>();
        QVERIFY(fundo && painel);
        QCOMPARE(painel->titulo(), QStringLiteral("USUARIOS_DO_EQUIPAMENTO"));
        QCOMPARE(fundo->geometry(), QRect(0, 0, 1200, 680));
        QCOMPARE(painel->geometry(), QRect(24, 24, 1152, 632));
        auto* conteudo = painel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(conteudo);
        QCOMPARE(conteudo->geometry(), painel->areaConteudo());

        tela.resize(1500, 900);
        QTRY_COMPARE(painel->geometry(), QRect(24, 24, 1452, 852));
        QCOMPARE(conteudo->geometry(), painel->areaConteudo());

        tela.resize(800, 400);
        QTRY_COMPARE(tela.size(), QSize(1100, 620));
    }

    void conteudoDeAmostra()
    {
        TelaMostruario tela;
        const auto botoes = tela.findChildren<BotaoCyber*>();
        QCOMPARE(botoes.size(), 4);
        const QList<std::pair<QString, BotaoCyber::Variante>> esperados = {
            {"NOVA CONTA", BotaoCyber::Primaria},
            {"Atualizar", BotaoCyber::Neutra},
            {"Bloquear", BotaoCyber::Atencao},
            {"Remover", BotaoCyber::Perigo}};
        for (int i = 0; i < esperados.size(); ++i) {
            QCOMPARE(botoes[i]->text(), esperados[i].first);
            BotaoCyber referencia(QString(), esperados[i].second);
            QCOMPARE(botoes[i]->corDaVariante(), referencia.corDaVariante());
        }

        const auto selos = tela.findChildren<Selo*>();
        const QStringList textos = {"ATIVA", "BLOQUEADA", "SEM SENHA", "DO SISTEMA", "VOCÊ"};
        const QList<QColor> cores = {Tema::instancia()->ok(), Tema::instancia()->perigo(),
                                     Tema::instancia()->atencao(), Tema::instancia()->atencao(),
                                     Tema::instancia()->ciano()};
        QCOMPARE(selos.size(), textos.size());
        for (int i = 0; i < selos.size(); ++i) {
            QCOMPARE(selos[i]->texto(), textos[i]);
            QCOMPARE(selos[i]->cor(), cores[i]);
        }

        auto* campo = tela.findChild<CampoCyber*>();
        QVERIFY(campo);
        QCOMPARE(campo->placeholderText(), QStringLiteral("procurar conta..."));

        auto* descricao = tela.findChild<Rotulo*>();
        QVERIFY(descricao);
        QVERIFY(descricao->hasHeightForWidth());
        QCOMPARE(descricao->corAtual(), Tema::instancia()->textoFraco());

        auto* tabela = tela.findChild<TabelaCyber*>();
        QVERIFY(tabela);
        QCOMPARE(tabela->columnCount(), 6);
        QCOMPARE(tabela->rowCount(), 3);
        QVERIFY(tabela->mensagemMostrada().isEmpty());
        const QStringList cabecalhos = {"USUÁRIO", "NOME", "SITUAÇÃO", "PAINEL", "ARQUIVOS", "ONDE ENTRA"};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(tabela->model()->headerData(c, Qt::Horizontal).toString(), cabecalhos[c]);
        QCOMPARE(tabela->texto(0, 0), QStringLiteral("root"));
        QCOMPARE(tabela->texto(0, 5), QStringLiteral("todos (é o dono)"));
        QCOMPARE(tabela->texto(1, 0), tabela->texto(1, 1));
        QCOMPARE(tabela->texto(2, 2), QStringLiteral("BLOQUEADA"));
        QCOMPARE(tabela->texto(2, 4), QStringLiteral("liberado"));
        QCOMPARE(tabela->corDaCelula(0, 2), Tema::instancia()->ok());
        QCOMPARE(tabela->corDaCelula(1, 2), Tema::instancia()->ok());
        QCOMPARE(tabela->corDaCelula(2, 2), Tema::instancia()->perigo());
    }

    void mesmaPaginaEmCadaTema_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void mesmaPaginaEmCadaTema()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        TelaMostruario tela;
        tela.resize(1200, 680);
        const QImage imagem = tela.grab().toImage();
        QCOMPARE(imagem.pixelColor(5, 5).name(), Tema::instancia()->fundo().name());
        QCOMPARE(tela.findChild<TabelaCyber*>()->corDaCelula(2, 2), Tema::instancia()->perigo());
    }
};

ZUNA_TESTE_MAIN(tst_mostruario, TstMostruario)
#include "tst_mostruario.moc"
