// A report shows an output of the appliance whole, line by line as the kit
// shows a line; copying copies the output as read, its controls written out; where a bound holds, it
// says how much was left out and saves the whole to a file.
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "core/Formatos.h"
#include "shell/BotaoCyber.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>

#include <functional>
#include <memory>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace {

// A DHCP configuration of `reservas` reservations, as a service writes it.
QString configuracaoComReservas(int reservas)
{
    QString conf = QStringLiteral("authoritative;\nsubnet 10.30.0.0 netmask 255.255.255.0 {\n"
                                  "  range 10.30.0.50 10.30.0.200;\n}\n");
    for (int i = 0; i < reservas; ++i)
        conf += QStringLiteral("host estacao-%1 { mac 00:11:22:33:%2:%3; fixed-address 10.30.1.%4; }\n")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i / 256, 2, 16, QLatin1Char('0'))
                    .arg(i % 256, 2, 16, QLatin1Char('0'))
                    .arg(i % 250 + 1);
    return conf;
}

// A pool's health with `discos` disks, the faulted one and the errors last.
QString saudeComDiscos(int discos)
{
    QString s = QStringLiteral("  pool: tanque\n state: DEGRADED\nconfig:\n\n\tNAME        STATE     READ WRITE CKSUM\n"
                               "\ttanque      DEGRADED     0     0     0\n\t  raidz2-0  DEGRADED     0     0     0\n");
    for (int i = 0; i < discos - 1; ++i)
        s += QStringLiteral("\t    da%1    ONLINE       0     0     0\n").arg(i);
    s += QStringLiteral("\t    da%1    FAULTED     12     0     0  too many errors\n").arg(discos - 1);
    s += QStringLiteral("\nerrors: No known data errors\n");
    return s;
}

Rotulo* avisoDe(const Relatorio& r)
{
    return r.findChild<Rotulo*>(QStringLiteral("avisoDaSaida"));
}

} // namespace

class TesteRelatorio : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Relatorio::definirEscolhaDeArquivo({}); }

    // Ordinary outputs show whole; outputs past a bound say how much of them
    // is left out. Either way COPIAR, and Ctrl+C with nothing or all
    // selected, copy the output as read.
    void saidaInteiraECopiada_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("inteira");     // the box shows what textoEmLinhasLimitadas makes of it
        QTest::addColumn<qsizetype>("deFora"); // characters left out; -1: some, however many
        QTest::addColumn<QString>("copia");    // what a copy carries; none: the output as read
        const QString conf = configuracaoComReservas(150);
        QVERIFY(conf.size() >= 10000 && conf.size() <= 50000);
        QTest::newRow("configuração de 150 reservas") << conf << true << qsizetype(0) << QString();
        const QString saude = saudeComDiscos(900);
        QVERIFY(saude.size() >= 10000 && saude.size() <= 50000);
        QTest::newRow("saúde de 900 discos, falha no fim") << saude << true << qsizetype(0) << QString();
        QTest::newRow("controles e direita para a esquerda")
            << QStringLiteral("nome \u202Eabc\u200B\n\u05D0 95.0\t3.0%\r\n").repeated(1000) << true << qsizetype(0)
            << QStringLiteral("nome ⟨U+202E⟩abc\u200B\n\u05D0 95.0\t3.0%⟨U+000D⟩\n").repeated(1000);
        const int n = kLetrasPorLinha;
        QTest::newRow("uma linha longa demais")
            << QStringLiteral("antes\n") + QString(n + 3000, QLatin1Char('x')) + QStringLiteral("\ndepois") << true
            << qsizetype(3000) << QString();
        QTest::newRow("10 MB numa linha") << QString(10 * 1024 * 1024, QLatin1Char('h')) << true
                                          << qsizetype(10 * 1024 * 1024 - n) << QString();
        const qsizetype linhas = CaixaDeSaida::kLinhasNoRelatorio + 10;
        // The line feed that would start one more line and the ten lines after it.
        QTest::newRow("mais linhas do que mostra")
            << QStringLiteral("l\n").repeated(linhas) << false << qsizetype(21) << QString();
    }
    void saidaInteiraECopiada()
    {
        QFETCH(QString, saida);
        QFETCH(bool, inteira);
        QFETCH(qsizetype, deFora);
        QFETCH(QString, copia);
        if (copia.isNull())
            copia = saida;
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), saida);
        QTRY_VERIFY_WITH_TIMEOUT(caixa->completa(), 120000);
        if (inteira)
            QCOMPARE(caixa->toPlainText(), textoEmLinhasLimitadas(saida));
        else
            QCOMPARE(caixa->document()->blockCount(), CaixaDeSaida::kLinhasNoRelatorio);
        QCOMPARE(caixa->letrasDeFora(), deFora);
        Rotulo* aviso = avisoDe(r);
        QVERIFY(aviso);
        auto* salvar = r.findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
        QVERIFY(salvar);
        QCOMPARE(aviso->isHidden(), deFora == 0);
        QCOMPARE(salvar->isHidden(), deFora == 0);
        if (deFora > 0)
            QVERIFY2(aviso->texto().contains(dominio::formatarInteiro(deFora)), qPrintable(aviso->texto()));

        // Whole, its controls written out (copiaEscreveOsControles).
        QClipboard* area = QGuiApplication::clipboard();
        area->clear();
        r.findChild<BotaoCyber*>(QStringLiteral("botaoCopiar"))->click();
        QVERIFY(area->text() == copia);
        area->clear();
        QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(area->text() == copia);
        area->clear();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(area->text() == copia);
    }

    // Pasted into a terminal, a copied output runs nothing and turns nothing
    // around: every way of copying it whole (COPIAR, Ctrl+C, Ctrl+A Ctrl+C,
    // the menu's Copy) writes out its escape codes, carriage returns, bells
    // and direction controls as a cell's copy does; lines and tabs stay.
    void copiaEscreveOsControles_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("copia");
        QTest::newRow("linhas e tabulações ficam")
            << QStringLiteral("domain:\tzuna.com.br\nstatus:\tactive\n")
            << QStringLiteral("domain:\tzuna.com.br\nstatus:\tactive\n");
        QTest::newRow("sequência de escape que apaga a linha")
            << QStringLiteral("registrar: \x1b[2K\rnada aqui\nfim")
            << QStringLiteral("registrar: ⟨U+001B⟩[2K⟨U+000D⟩nada aqui\nfim");
        QTest::newRow("campainha e retorno de carro")
            << QStringLiteral("a\x07" "b\r\nc") << QStringLiteral("a⟨U+0007⟩b⟨U+000D⟩\nc");
        QTest::newRow("texto que se inverte")
            << QStringLiteral("owner: \u202Emoc.anuz\u202C\n") << QStringLiteral("owner: ⟨U+202E⟩moc.anuz⟨U+202C⟩\n");
        QTest::newRow("C1 e separador de linha")
            << QStringLiteral("x\u009By\u2028z") << QStringLiteral("x⟨U+009B⟩y⟨U+2028⟩z");
    }
    void copiaEscreveOsControles()
    {
        QFETCH(QString, saida);
        QFETCH(QString, copia);
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), saida);
        QTRY_VERIFY(caixa->completa());
        QCOMPARE(caixa->saida(), saida); // what is saved stays as read
        QClipboard* area = QGuiApplication::clipboard();
        const auto copiado = [area](const std::function<void()>& copiar) {
            area->clear();
            copiar();
            return area->text();
        };
        QCOMPARE(copiado([&] { r.findChild<BotaoCyber*>(QStringLiteral("botaoCopiar"))->click(); }), copia);
        QCOMPARE(copiado([&] { QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier); }), copia);
        QCOMPARE(copiado([&] {
                     QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
                 }),
                 copia);
        QCOMPARE(copiado([&] {
                     const std::unique_ptr<QMenu> menu(caixa->criarMenu(QPoint(1, 1)));
                     for (QAction* a : menu->actions())
                         if (a->objectName() == QLatin1String("edit-copy"))
                             a->trigger();
                 }),
                 copia);
    }

    // Part of the box selected: the part, as shown.
    void parteSelecionadaCopiaAParte()
    {
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), QStringLiteral("primeira\nsegunda\n"));
        QTRY_VERIFY(caixa->completa());
        QTextCursor c = caixa->textCursor();
        c.setPosition(0);
        c.setPosition(8, QTextCursor::KeepAnchor);
        caixa->setTextCursor(c);
        QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("primeira"));
    }

    // The right-click menu's Copy is the keys' copy: with nothing or all
    // selected ("Select All"), the output as read; with a part, the part.
    void menuCopiaComoAsTeclas()
    {
        const QString saida = QStringLiteral("a\t\u202Eb\n") + QString(kLetrasPorLinha + 10, QLatin1Char('x'));
        CaixaDeSaida caixa;
        caixa.definirSaida(saida);
        QTRY_VERIFY(caixa.completa());
        QVERIFY(caixa.toPlainText() != saida); // the box shows it cut and cleaned
        const auto peloMenu = [&caixa](const char* qual) {
            const std::unique_ptr<QMenu> menu(caixa.criarMenu(QPoint(1, 1)));
            for (QAction* a : menu->actions()) {
                if (a->objectName() == QLatin1String(qual)) {
                    QVERIFY(a->isEnabled());
                    a->trigger();
                    return;
                }
            }
            QFAIL(qual);
        };
        QClipboard* area = QGuiApplication::clipboard();
        const auto copiarDosDoisJeitos = [&](const QString& esperado) {
            area->clear();
            peloMenu("edit-copy");
            QVERIFY2(area->text() == esperado, qPrintable(area->text().left(40)));
            area->clear();
            QTest::keyClick(&caixa, Qt::Key_C, Qt::ControlModifier);
            QVERIFY(area->text() == esperado);
        };
        const QString copia = QStringLiteral("a\t⟨U+202E⟩b\n") + QString(kLetrasPorLinha + 10, QLatin1Char('x'));
        copiarDosDoisJeitos(copia);
        peloMenu("select-all");
        QVERIFY(caixa.textCursor().hasSelection());
        copiarDosDoisJeitos(copia);
        QTextCursor c = caixa.textCursor();
        c.setPosition(0);
        c.setPosition(1, QTextCursor::KeepAnchor);
        caixa.setTextCursor(c);
        copiarDosDoisJeitos(QStringLiteral("a"));
    }

    // Under a box of a screen: said and saved once the box leaves something
    // out; hidden again for an output it shows whole.
    void avisoDebaixoDaCaixa()
    {
        QWidget janela;
        auto* caixa = new CaixaDeSaida(&janela);
        auto* aviso = new AvisoDaSaida(caixa, QStringLiteral("resultado.txt"), &janela);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
        Relatorio::definirEscolhaDeArquivo([&](const QString& sugestao) {
            [&] { QCOMPARE(sugestao, QStringLiteral("resultado.txt")); }();
            return caminho;
        });
        const QString longa = QStringLiteral("l\n").repeated(CaixaDeSaida::kLinhasNoRelatorio + 5);
        caixa->definirSaida(longa);
        QTRY_VERIFY_WITH_TIMEOUT(caixa->completa(), 120000);
        QVERIFY(!aviso->isHidden());
        auto* texto = aviso->findChild<Rotulo*>(QStringLiteral("avisoDaSaida"));
        QVERIFY(texto);
        QVERIFY2(texto->texto().contains(QStringLiteral("não aparecem aqui")), qPrintable(texto->texto()));
        auto* salvar = aviso->findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
        QVERIFY(salvar && !salvar->isHidden());
        salvar->click();
        QTRY_VERIFY(QFile::exists(caminho));
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arquivo.readAll()), longa);

        caixa->definirSaida(QStringLiteral("curta"));
        QTRY_VERIFY(caixa->completa());
        QVERIFY(aviso->isHidden());
    }

    // A second output given before the first is all in takes the box: no
    // slice of the first lands after it.
    void outraSaidaTomaACaixa()
    {
        CaixaDeSaida caixa;
        caixa.definirSaida(QStringLiteral("velha\n").repeated(5000));
        const QString nova = saudeComDiscos(300);
        caixa.definirSaida(nova);
        QTRY_VERIFY(caixa.completa());
        QCoreApplication::processEvents(); // a slice of the old one, had one been left queued
        QCOMPARE(caixa.toPlainText(), textoEmLinhasLimitadas(nova));
        QCOMPARE(caixa.saida(), nova);
    }

    // SALVAR TUDO… writes the output as read, whole; a cancelled choice
    // writes nothing.
    void salvarTudo_data()
    {
        QTest::addColumn<bool>("escolhe");
        QTest::newRow("escolhe um arquivo") << true;
        QTest::newRow("cancela") << false;
    }
    void salvarTudo()
    {
        QFETCH(bool, escolhe);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString caminho = pasta.filePath(QStringLiteral("saida.txt"));
        QString sugerida;
        Relatorio::definirEscolhaDeArquivo([&](const QString& sugestao) {
            sugerida = sugestao;
            return escolhe ? caminho : QString();
        });
        const QString saida = QStringLiteral("começo \u202E\n") + QString(3 * kLetrasPorLinha, QChar(0x05D0))
                              + QStringLiteral("\nfim");
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), saida, QStringLiteral("dhcpd.conf"));
        QTRY_VERIFY(caixa->completa());
        auto* salvar = r.findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
        QVERIFY(!salvar->isHidden());
        salvar->click();
        QCOMPARE(sugerida, QStringLiteral("dhcpd.conf"));
        if (!escolhe) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            QVERIFY(!QFile::exists(caminho));
            return;
        }
        Rotulo* aviso = avisoDe(r);
        QTRY_VERIFY_WITH_TIMEOUT(aviso->texto().contains(QStringLiteral("gravada")), 30000);
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), saida.toUtf8());
    }

    // Through the dialog seam, a report reads as its paragraph, its heading
    // and its output.
    void mostrarPeloDialogo()
    {
        UsuarioDeDialogos usuario;
        const QString saida = saudeComDiscos(400);
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.titulo(), QStringLiteral("Saúde de tanque"));
            QCOMPARE(a.textoDaAjuda(), QStringLiteral("Lido agora.\nEstado do conjunto\n") + saida);
            QVERIFY(a.confirmar());
        });
        Relatorio::mostrar(nullptr, QStringLiteral("Saúde de tanque"), QStringLiteral("Estado do conjunto"), saida,
                           QStringLiteral("Lido agora."));
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder: a report
    // with a line longer than a box shows, and its notice.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& a) {
            QVERIFY(QTest::qWaitFor([&] { return a.dialogo()->findChild<CaixaDeSaida*>()->completa(); }));
            QVERIFY(a.dialogo()->grab().save(captura.arquivo(QStringLiteral("relatorio"))));
        });
        Relatorio r(QStringLiteral("Teste da configuração"), nullptr);
        r.acrescentarTexto(QStringLiteral("<b>Configuração inválida — nada foi alterado no serviço.</b>"));
        r.acrescentarSaida(QStringLiteral("Resposta do serviço"),
                           QStringLiteral("/etc/dhcpd.conf line 12: expecting semicolon.\n") + QString(3000, QLatin1Char('x')));
        r.acrescentarSaida(QStringLiteral("Configuração que seria escrita"), configuracaoComReservas(150));
        r.exec();
    }
};

ZUNA_TESTE_MAIN(tst_relatorio, TesteRelatorio)

#include "tst_relatorio.moc"
