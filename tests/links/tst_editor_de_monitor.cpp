// The watchdog's monitor editor over values its choices do not offer: an
// untouched save gives back what was read, and every row label is whole.
#include "apoio_gui/UsuarioDeDialogos.h"
#include "links/EditorDeMonitor.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;
namespace wd = zuna::dominio::watchdog;

class TesteEditorDeMonitor : public QObject {
    Q_OBJECT
private slots:
    void valoresLidosVoltamIguais_data()
    {
        QTest::addColumn<QString>("protocolo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("mostradoProtocolo");
        QTest::addColumn<QString>("mostradoAcao");
        QTest::newRow("desconhecidos") << "udp"
                                       << "shutdown"
                                       << "udp (atual)"
                                       << "shutdown (atual)";
        QTest::newRow("conhecidos") << "tcp"
                                    << "reboot"
                                    << "tcp — a porta tem de aceitar conexão"
                                    << "REINICIAR O EQUIPAMENTO — derruba tudo, inclusive as VMs";
        QTest::newRow("um de cada") << "https"
                                    << "poweroff"
                                    << "https — a página segura tem de responder"
                                    << "poweroff (atual)";
    }
    void valoresLidosVoltamIguais()
    {
        QFETCH(QString, protocolo);
        QFETCH(QString, acao);
        QFETCH(QString, mostradoProtocolo);
        QFETCH(QString, mostradoAcao);
        wd::Monitor m;
        m.id = QStringLiteral("7");
        m.name = QStringLiteral("dns");
        m.target = QStringLiteral("10.0.0.53");
        m.protocol = protocolo;
        m.action = acao;
        m.port = 5353;
        m.check_interval = 2;
        m.num_tests = 4;
        m.enabled = false;
        QWidget pai;   // the editor answers only while its screen lives
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.seletor(QStringLiteral("Como testar"))->currentText(), mostradoProtocolo);
            QCOMPARE(d.seletor(QStringLiteral("O que fazer quando cair"))->currentText(), mostradoAcao);
            // Labels that are longer than the usual column are whole on screen.
            const QFontMetrics medida(Tema::instancia()->fonteMono(12, false));
            for (Rotulo* r : d.dialogo()->findChildren<Rotulo*>()) {
                if (!r->parentWidget()->property("zunaLinhaDoDialogo").toBool())
                    continue;
                if (r->hasHeightForWidth())
                    QVERIFY2(r->height() >= r->heightForWidth(r->width()), qPrintable(r->texto()));
                else
                    QVERIFY2(medida.horizontalAdvance(r->texto()) <= r->width(), qPrintable(r->texto()));
            }
            QVERIFY(d.confirmar());
        });
        const std::optional<wd::Monitor> salvo = editarMonitorDoWatchDog(&pai, m, false);
        QVERIFY(salvo);
        QCOMPARE(salvo->protocol, protocolo);
        QCOMPARE(salvo->action, acao);
        QCOMPARE(salvo->port, 5353);
        QCOMPARE(salvo->check_interval, 2);
        QCOMPARE(salvo->num_tests, 4);
        QCOMPARE(salvo->enabled, false);
        QCOMPARE(salvo->id, QStringLiteral("7"));
    }

    // The user's own pick replaces the kept value.
    void escolhaDoUsuarioVale()
    {
        wd::Monitor m;
        m.name = QStringLiteral("web");
        m.target = QStringLiteral("10.0.0.80");
        m.protocol = QStringLiteral("udp");
        m.action = QStringLiteral("shutdown");
        m.port = 80;
        QWidget pai;
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Como testar"), QStringLiteral("http"));
            d.escolher(QStringLiteral("O que fazer quando cair"), QStringLiteral("log"));
            QVERIFY(d.confirmar());
        });
        const std::optional<wd::Monitor> salvo = editarMonitorDoWatchDog(&pai, m, false);
        QVERIFY(salvo);
        QCOMPARE(salvo->protocol, QStringLiteral("http"));
        QCOMPARE(salvo->action, QStringLiteral("log"));
    }
};

ZUNA_TESTE_MAIN(tst_editor_de_monitor, TesteEditorDeMonitor)
#include "tst_editor_de_monitor.moc"
