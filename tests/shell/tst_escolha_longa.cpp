#include "shell/EscolhaLonga.h"

#include "principal/RegistroDeTestes.h"
#include <QSignalSpy>
#include <QTest>

using zuna::ItemDeEscolha;
Q_DECLARE_METATYPE(QList<ItemDeEscolha>)

namespace {

QList<ItemDeEscolha> placas(int quantas)
{
    QList<ItemDeEscolha> itens;
    for (int i = 0; i < quantas; ++i)
        itens.append({QStringLiteral("eth%1  (10.0.%1.1/24)").arg(i), QStringLiteral("eth%1").arg(i)});
    return itens;
}

} // namespace

class TstEscolhaLonga : public QObject {
    Q_OBJECT
private slots:
    // The entry chosen before is chosen again, found by its value (or by its
    // text when it has none); otherwise the first; nothing when empty. The
    // chooser's signals stay quiet: the screens act on a choice the user made.
    void preencherEscolhe_data()
    {
        QTest::addColumn<QList<ItemDeEscolha>>("itens");
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("dado");
        QTest::newRow("pelo valor") << placas(5) << "eth3" << 3 << "eth3";
        QTest::newRow("o texto não é o valor") << placas(5) << "eth3  (10.0.3.1/24)" << 0 << "eth0";
        QTest::newRow("sumiu: a primeira") << placas(5) << "eth9" << 0 << "eth0";
        QTest::newRow("sem valor: pelo texto") << QList<ItemDeEscolha>{{"br0", {}}, {"br1", {}}} << "br1" << 1 << "br1";
        QTest::newRow("vazia") << QList<ItemDeEscolha>{} << "eth0" << -1 << QString();
    }
    void preencherEscolhe()
    {
        QFETCH(QList<ItemDeEscolha>, itens);
        QFETCH(QString, escolhida);
        QFETCH(int, indice);
        QFETCH(QString, dado);
        QComboBox escolha;
        zuna::preencherEscolha(&escolha, placas(2), QStringLiteral("eth1"));
        QSignalSpy mudou(&escolha, &QComboBox::currentIndexChanged);
        const qsizetype quantos = itens.size();
        QCOMPARE(zuna::preencherEscolha(&escolha, itens, escolhida), indice);
        QCOMPARE(escolha.count(), quantos);
        QCOMPARE(escolha.currentIndex(), indice);
        QCOMPARE(escolha.currentData().toString(), dado);
        QCOMPARE(mudou.count(), 0);
    }

    // What the rest of a screen asks of a QComboBox holds over the light
    // model: texts, values, searches, an entry added by hand, the user's
    // choice signalled.
    void comboBoxComum()
    {
        QComboBox escolha;
        zuna::preencherEscolha(&escolha, placas(3), QString());
        QCOMPARE(escolha.itemText(2), QStringLiteral("eth2  (10.0.2.1/24)"));
        QCOMPARE(escolha.itemData(2).toString(), QStringLiteral("eth2"));
        QCOMPARE(escolha.findData(QStringLiteral("eth1")), 1);
        QCOMPARE(escolha.findText(QStringLiteral("eth1  (10.0.1.1/24)")), 1);
        escolha.addItem(QStringLiteral("lo"), QStringLiteral("lo"));
        QCOMPARE(escolha.count(), 4);
        QCOMPARE(escolha.itemData(3).toString(), QStringLiteral("lo"));
        QSignalSpy mudou(&escolha, &QComboBox::currentIndexChanged);
        escolha.setCurrentIndex(2);
        QCOMPARE(mudou.count(), 1);
        escolha.removeItem(0);
        QCOMPARE(escolha.count(), 3);
        QCOMPARE(escolha.currentData().toString(), QStringLiteral("eth2"));
    }

    // A long list is let go with its choice remembered, and the refill
    // chooses it again; a short one stays as it is.
    void soltarERetomar()
    {
        QComboBox escolha;
        const int longa = zuna::TabelaCyber::kListaLonga;
        zuna::preencherEscolha(&escolha, placas(longa), QStringLiteral("eth7"));
        QSignalSpy mudou(&escolha, &QComboBox::currentIndexChanged);
        const QString lembrada = zuna::soltarEscolhaLonga(&escolha);
        QCOMPARE(lembrada, QStringLiteral("eth7"));
        QCOMPARE(escolha.count(), 0);
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(zuna::preencherEscolha(&escolha, placas(longa), lembrada), 7);

        zuna::preencherEscolha(&escolha, placas(3), QStringLiteral("eth2"));
        QCOMPARE(zuna::soltarEscolhaLonga(&escolha), QString());
        QCOMPARE(escolha.count(), 3);
        QCOMPARE(escolha.currentIndex(), 2);
    }
};

ZUNA_TESTE_MAIN(tst_escolha_longa, TstEscolhaLonga)
#include "tst_escolha_longa.moc"
