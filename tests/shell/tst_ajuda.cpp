#include "shell/Ajuda.h"
#include "shell/Tema.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

namespace {

using Funcao = QString (*)();

struct Topico {
    const char* nome;
    Funcao titulo;
    Funcao corpo;
    const char* tituloEsperado;
    QStringList placeholders;
};

QList<Topico> catalogo()
{
    using namespace zuna::ajuda;
    return {
        {"zfs", tituloZfs, corpoZfs, "AJUDA — ZFS NO ZUNA", {"CIANO", "OK", "ATENCAO", "MAGENTA"}},
        {"smart", tituloSmart, corpoSmart, "AJUDA — S.M.A.R.T.", {"ATENCAO", "CIANO"}},
        {"dns", tituloDns, corpoDns, "AJUDA — DNS NO ZUNA", {"CIANO"}},
        {"filtros", tituloFwFiltros, corpoFwFiltros, "AJUDA — FIREWALL: FILTROS", {"CIANO", "MAGENTA", "OK", "ATENCAO"}},
        {"nat", tituloFwNat, corpoFwNat, "AJUDA — FIREWALL: NAT", {"MAGENTA", "OK", "ATENCAO", "CIANO"}},
        {"mangle", tituloFwMangle, corpoFwMangle, "AJUDA — FIREWALL: MANGLE", {"MAGENTA", "OK", "ATENCAO", "CIANO"}},
        {"dhcp", tituloDhcp, corpoDhcp, "AJUDA — DHCP SERVER", {"CIANO"}},
        {"arquivos", tituloArquivos, corpoArquivos, "AJUDA — SERVIDOR DE ARQUIVOS", {"CIANO", "ATENCAO"}},
        {"ftp", tituloFtp, corpoFtp, "AJUDA — SERVIDOR FTP", {"CIANO"}},
        {"web", tituloWeb, corpoWeb, "AJUDA — SERVIDOR WEB", {"CIANO"}},
        {"mariadb", tituloMariaDb, corpoMariaDb, "AJUDA — MARIADB", {"CIANO", "ATENCAO"}},
        {"postgre", tituloPostgre, corpoPostgre, "AJUDA — POSTGRESQL", {"MAGENTA", "ATENCAO"}},
        {"firebird", tituloFirebird, corpoFirebird, "AJUDA — FIREBIRD", {"OK", "PERIGO", "ATENCAO"}},
        {"vm", tituloVm, corpoVm, "AJUDA — VIRTUALIZAÇÃO", {"CIANO", "ATENCAO"}},
        {"watchdog", tituloWatchdog, corpoWatchdog, "AJUDA — WATCHDOG", {}},
        {"ppp", tituloPppServidor, corpoPppServidor, "AJUDA — PPP: SERVIDOR", {"CIANO", "ATENCAO"}},
        {"l2tp", tituloL2tpServidor, corpoL2tpServidor, "AJUDA — L2TP: SERVIDOR", {"MAGENTA", "CIANO", "ATENCAO", "OK"}},
        {"banda", tituloBanda, corpoBanda, "AJUDA — CONTROLE DE BANDA", {"CIANO"}},
    };
}

QString corDe(const QString& placeholder)
{
    const Tema* t = Tema::instancia();
    if (placeholder == QLatin1String("CIANO")) return t->ciano().name();
    if (placeholder == QLatin1String("MAGENTA")) return t->magenta().name();
    if (placeholder == QLatin1String("OK")) return t->ok().name();
    if (placeholder == QLatin1String("ATENCAO")) return t->atencao().name();
    return t->perigo().name();
}

} // namespace

class TesteAjuda : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void aplicarCoresPorTema_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }

    void aplicarCoresPorTema()
    {
        QFETCH(int, variante);
        Tema* t = Tema::instancia();
        t->definirVariante(static_cast<Tema::Variante>(variante));
        const QString saida = ajuda::aplicarCores(
            "%CIANO% %MAGENTA% %OK% %ATENCAO% %PERIGO% %CIANO% %ciano% %Ok% %NADA% ação");
        const QString esperado = QStringLiteral("%1 %2 %3 %4 %5 %1 %ciano% %Ok% %NADA% ação")
                                     .arg(t->ciano().name(), t->magenta().name(), t->ok().name(),
                                          t->atencao().name(), t->perigo().name());
        QCOMPARE(saida, esperado);
        QVERIFY(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(t->ciano().name()).hasMatch());
    }

    void aplicarCoresCasosDeBorda()
    {
        QCOMPARE(ajuda::aplicarCores(nullptr), QString());
        QCOMPARE(ajuda::aplicarCores(""), QString());
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(ajuda::aplicarCores("<span style=\"color:%CIANO%\">x</span>"),
                 QStringLiteral("<span style=\"color:#007c91\">x</span>"));
        // A placeholder cut by another is not a placeholder.
        QCOMPARE(ajuda::aplicarCores("%CIA%OK%NO%"), QStringLiteral("%CIA%1NO%").arg(Tema::instancia()->ok().name()));
    }

    void topicos_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("variante");
        const QList<Topico> lista = catalogo();
        for (int i = 0; i < lista.size(); ++i) {
            for (int v : {int(Tema::Neon), int(Tema::Claro)})
                QTest::addRow("%s-%d", lista[i].nome, v) << i << v;
        }
    }

    void topicos()
    {
        QFETCH(int, indice);
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(static_cast<Tema::Variante>(variante));
        const Topico topico = catalogo().at(indice);
        QCOMPARE(topico.titulo(), QString::fromUtf8(topico.tituloEsperado));

        const QString corpo = topico.corpo();
        QVERIFY(corpo.size() > 300);
        // Every placeholder filled, none left behind.
        QVERIFY2(!QRegularExpression(QStringLiteral("%[A-Z]+%")).match(corpo).hasMatch(), topico.nome);
        for (const QString& p : topico.placeholders)
            QVERIFY2(corpo.contains(QStringLiteral("color:") + corDe(p)), qPrintable(topico.nome + (" " + p)));
        if (topico.placeholders.isEmpty())
            QVERIFY(!corpo.contains(QLatin1String("color:")));
        // Only the simple markup the viewer is meant to get: no links, no images, no tables.
        QSet<QString> marcas;
        const QRegularExpression marca(QStringLiteral("<\\s*/?\\s*([A-Za-z][A-Za-z0-9]*)"));
        for (auto it = marca.globalMatch(corpo); it.hasNext();)
            marcas.insert(it.next().captured(1).toLower());
        const QSet<QString> permitidas{"p", "b", "i", "h3", "span", "ul", "li"};
        QVERIFY2(permitidas.contains(marcas), qPrintable(QStringList(marcas.values()).join(',')));
        // The text came through UTF-8 intact.
        QVERIFY(!corpo.contains(QChar::ReplacementCharacter));
    }

    void textosDoFirewallContinuam()
    {
        const QString filtros = ajuda::corpoFwFiltros();
        const QString nat = ajuda::corpoFwNat();
        const QString mangle = ajuda::corpoFwMangle();
        const qsizetype linhaNat = filtros.indexOf(QLatin1String("AJUDA - FIREWALL NAT"));
        const qsizetype linhaMangle = filtros.indexOf(QLatin1String("AJUDA - FIREWALL MANGLE"));
        QVERIFY(linhaNat > 0);
        QVERIFY(linhaMangle > linhaNat);
        QVERIFY(filtros.contains(nat));
        QVERIFY(nat.contains(mangle));
        QVERIFY(nat.indexOf(QLatin1String("AJUDA - FIREWALL MANGLE")) > 0);
        QVERIFY(!nat.contains(QLatin1String("AJUDA - FIREWALL NAT")));
        QVERIFY(!mangle.contains(QLatin1String("AJUDA - FIREWALL")));
    }

    void coresSaoDoMomentoDaChamada()
    {
        Tema::instancia()->definirVariante(Tema::Neon);
        const QString neon = ajuda::corpoDhcp();
        Tema::instancia()->definirVariante(Tema::Claro);
        const QString claro = ajuda::corpoDhcp();
        QVERIFY(neon.contains(QLatin1String("#00ffff")));
        QVERIFY(claro.contains(QLatin1String("#007c91")));
        QVERIFY(!claro.contains(QLatin1String("#00ffff")));
    }

    void chaveDeExemploNaoEhUsavel()
    {
        // The IPsec advice shows the form of a key, never one that could be copied.
        const QString l2tp = ajuda::corpoL2tpServidor();
        QVERIFY(l2tp.contains(QLatin1String("XXXXXXXX-XXXXXXXX-XXXXXXXX")));
        QVERIFY(l2tp.contains(QStringLiteral("Gere a sua própria chave")));
        QVERIFY(l2tp.contains(QLatin1String("16 caracteres")));
    }
};

ZUNA_TESTE_MAIN(tst_ajuda, TesteAjuda)
#include "tst_ajuda.moc"
