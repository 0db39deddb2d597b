// The pieces every tab of the ZFS panel is built from: the size text, the
// table's column sizing, the row button and the typed destroy confirmation.

#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "storage/PecasZfs.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

class TestePecasZfs : public QObject {
    Q_OBJECT

private slots:
    void formatarTamanho_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("negativo") << qint64(-1) << "—";
        QTest::newRow("um byte") << qint64(1) << "1 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("quase 1 MB") << qint64(1048575) << "1.0 MB";
        QTest::newRow("1 MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("4 TB de disco") << qint64(4000787030016) << "3.6 TB";
        QTest::newRow("1 PB") << (qint64(1) << 50) << "1.0 PB";
        QTest::newRow("além do PB fica em PB") << (qint64(1) << 62) << "4096.0 PB";
    }
    void formatarTamanho()
    {
        QFETCH(qint64, bytes);
        QTEST(pecaszfs::formatarTamanho(bytes), "texto");
    }

    void criarTabela()
    {
        QWidget pai;
        TabelaCyber* t = pecaszfs::criarTabela(&pai, {"A", "B", "C"});
        QCOMPARE(t->parent(), &pai);
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("C"));
        QCOMPARE(t->verticalHeader()->defaultSectionSize(), 34);
    }

    void acaoDeTexto()
    {
        int acionada = 0;
        const AcaoDaLinha livre =
            pecaszfs::acaoDeTexto(QStringLiteral("Verificar"), BotaoCyber::Neutra, true, [&acionada] { ++acionada; });
        QVERIFY(livre.habilitada);
        QCOMPARE(livre.forma, AcaoDaLinha::Forma::Texto);
        QCOMPARE(livre.texto, QStringLiteral("Verificar"));
        QCOMPARE(livre.dica, QString());
        livre.acionar(false);
        QCOMPARE(acionada, 1);
        const AcaoDaLinha comDica = pecaszfs::acaoDeTexto(QStringLiteral("Verificar"), BotaoCyber::Neutra, true, {},
                                                          QStringLiteral("Procura corrupção"));
        QCOMPARE(comDica.dica, QStringLiteral("Procura corrupção"));
        // Without a session that may change things, a disabled one names
        // the action and why, instead of its own tooltip.
        QVERIFY(!Tela::podeAlterar());
        const AcaoDaLinha presa = pecaszfs::acaoDeTexto(QStringLiteral("Destruir"), BotaoCyber::Perigo, false, {},
                                                        QStringLiteral("Apaga o pool"));
        QVERIFY(!presa.habilitada);
        QCOMPARE(presa.dica, QStringLiteral("Destruir: sua sessão é somente leitura."));
        AcaoDaLinha outra = comDica;
        pecaszfs::desabilitarAcao(outra, QStringLiteral("Verificar"), QStringLiteral("o pool está exportado."));
        QVERIFY(!outra.habilitada);
        QCOMPARE(outra.dica, QStringLiteral("Verificar: o pool está exportado."));
    }

    // Cancelled, a wrong word, then the right one typed loosely.
    void confirmarDestruicao()
    {
        UsuarioDeDialogos usuario;
        QWidget pai;
        usuario.cancelar();
        QVERIFY(!pecaszfs::confirmarDestruicao(&pai, QStringLiteral("Destruir?"), QStringLiteral("<b>x</b>"),
                                               QStringLiteral("tank"), QStringLiteral("Destruir o pool")));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destruir?"));
            QCOMPARE(d.textos(), (QStringList{"x", "Isto não tem desfazer.", "Digite tank para confirmar:"}));
            // The confirm names the act.
            QCOMPARE(d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"))->text(),
                     QStringLiteral("Destruir o pool"));
            d.digitarConfirmacao(QStringLiteral("tan"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite tank para confirmar."));
            d.apertarEsc();
        });
        QVERIFY(!pecaszfs::confirmarDestruicao(&pai, QStringLiteral("Destruir?"), QStringLiteral("<b>x</b>"),
                                               QStringLiteral("tank"), QStringLiteral("Destruir o pool")));
        usuario.digitarEConfirmar(QStringLiteral(" TANK "));
        QVERIFY(pecaszfs::confirmarDestruicao(&pai, QStringLiteral("Destruir?"), QStringLiteral("<b>x</b>"),
                                              QStringLiteral("tank"), QStringLiteral("Destruir o pool")));
        QCOMPARE(usuario.vistos().size(), 3);
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_pecas_zfs, zuna::TestePecasZfs)
#include "tst_pecas_zfs.moc"
