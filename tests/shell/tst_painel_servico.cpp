#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "shell/BotaoCyber.h"
#include "shell/Ajuda.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include <QDialog>
#include <QJsonDocument>
#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using zuna::dominio::servico::Estado;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace {

Estado estadoDe(const char* json)
{
    if (!*json)
        return Estado();
    return Estado::doJson(QJsonDocument::fromJson(json).object());
}

// The panel's parts, found by their object names.
struct Partes {
    explicit Partes(PainelDeServico& p)
        : selo(p.findChild<Selo*>(QStringLiteral("selo"))),
          estado(p.findChild<Rotulo*>(QStringLiteral("linhaDeEstado"))),
          aviso(p.findChild<Rotulo*>(QStringLiteral("linhaDeAviso"))),
          iniciarParar(p.findChild<BotaoCyber*>(QStringLiteral("botaoIniciarParar"))),
          reiniciar(p.findChild<BotaoCyber*>(QStringLiteral("botaoReiniciar"))),
          boot(p.findChild<BotaoCyber*>(QStringLiteral("botaoBoot"))),
          ajuda(p.findChild<BotaoCyber*>(QStringLiteral("botaoAjuda")))
    {
    }
    Selo* selo;
    Rotulo* estado;
    Rotulo* aviso;
    BotaoCyber* iniciarParar;
    BotaoCyber* reiniciar;
    BotaoCyber* boot;
    BotaoCyber* ajuda;
};

QColor corDoTom(Selo::Tom tom)
{
    return Selo(QStringLiteral("x"), tom).cor();
}

QColor corDaVariante(BotaoCyber::Variante v)
{
    return BotaoCyber(QStringLiteral("x"), v).corDaVariante();
}

QColor corDoRotulo(Rotulo::Cor c)
{
    return Rotulo(QStringLiteral("x"), 12, c).corAtual();
}

const QString kNome = QStringLiteral("Servidor FTP");
const QString kServe = QStringLiteral("as transferências de arquivo");

} // namespace

class TestePainelDeServico : public QObject {
    Q_OBJECT

private slots:
    void estados_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("podeAlterar");
        QTest::addColumn<bool>("temBoot");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<int>("tom");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("iniciarParar");
        QTest::addColumn<int>("variante");     // -1: not checked
        QTest::addColumn<bool>("iniciarAtivo");
        QTest::addColumn<bool>("reiniciarAtivo");
        QTest::addColumn<QString>("boot");
        QTest::addColumn<bool>("bootAtivo");
        QTest::addColumn<QString>("aviso");    // empty: hidden
        QTest::addColumn<int>("corDoAviso");

        const QString consultando = QStringLiteral("Consultando o Servidor FTP…");
        const QString naoInstalado = QStringLiteral("O programa do Servidor FTP não está instalado neste equipamento.");
        const QString avisoNaoInstalado =
            QStringLiteral("Sem o programa instalado não há o que ligar. A instalação é feita fora desta tela.");
        const QString avisoSemBoot = QStringLiteral("Está no ar AGORA, mas não sobe no boot: no próximo reinício do "
                                                    "equipamento ele volta desligado.");
        const QString avisoCaiu = QStringLiteral("Está marcado para subir no boot, mas NÃO está no ar agora — "
                                                 "provavelmente caiu ou foi parado à mão.");
        const QString atendendo = QStringLiteral("O Servidor FTP está atendendo.");
        const QString parado = QStringLiteral("O Servidor FTP está parado.");
        const QString sim = QStringLiteral("SUBIR NO BOOT");
        const QString nao = QStringLiteral("NÃO SUBIR NO BOOT");

        QTest::newRow("consultando") << QByteArray("") << true << true << QStringLiteral("—") << int(Selo::Fraco)
                                     << consultando << QStringLiteral("INICIAR") << -1 << false << false << sim
                                     << false << QString() << 0;
        QTest::newRow("consultando so leitura") << QByteArray("") << false << true << QStringLiteral("—")
                                                << int(Selo::Fraco) << consultando << QStringLiteral("INICIAR") << -1
                                                << false << false << sim << false << QString() << 0;
        QTest::newRow("nao instalado") << QByteArray(R"({"running":true,"pkg_installed":false,"boot_enabled":true})")
                                       << true << true << QStringLiteral("NÃO INSTALADO") << int(Selo::Fraco)
                                       << naoInstalado << QStringLiteral("INICIAR") << -1 << false << false << sim
                                       << false << avisoNaoInstalado << int(Rotulo::Fraco);
        QTest::newRow("no ar completo")
            << QByteArray(R"({"running":true,"boot_enabled":true,"version":"1.3.8","uptime_seconds":3700})") << true
            << true << QStringLiteral("NO AR") << int(Selo::Ok)
            << atendendo + QStringLiteral("   1.3.8   no ar há 1 h e 1 min") << QStringLiteral("PARAR")
            << int(BotaoCyber::Perigo) << true << true << nao << true << QString() << 0;
        QTest::newRow("no ar so leitura")
            << QByteArray(R"({"running":true,"boot_enabled":true,"version":"1.3.8","uptime_seconds":3700})") << false
            << true << QStringLiteral("NO AR") << int(Selo::Ok)
            << atendendo + QStringLiteral("   1.3.8   no ar há 1 h e 1 min") << QStringLiteral("PARAR")
            << int(BotaoCyber::Perigo) << false << false << nao << false << QString() << 0;
        QTest::newRow("no ar sem versao nem tempo") << QByteArray(R"({"running":true,"boot":true})") << true << true
                                                    << QStringLiteral("NO AR") << int(Selo::Ok) << atendendo
                                                    << QStringLiteral("PARAR") << int(BotaoCyber::Perigo) << true
                                                    << true << nao << true << QString() << 0;
        QTest::newRow("no ar sem boot") << QByteArray(R"({"running":true,"boot":false,"uptime":90000})") << true
                                        << true << QStringLiteral("NO AR") << int(Selo::Ok)
                                        << atendendo + QStringLiteral("   no ar há 1 dia(s) e 1 h")
                                        << QStringLiteral("PARAR") << int(BotaoCyber::Perigo) << true << true << sim
                                        << true << avisoSemBoot << int(Rotulo::Atencao);
        // Without a boot switch on screen the warning still follows the state.
        QTest::newRow("no ar sem boot e sem chave de boot")
            << QByteArray(R"({"running":true,"boot":false})") << true << false << QStringLiteral("NO AR")
            << int(Selo::Ok) << atendendo << QStringLiteral("PARAR") << int(BotaoCyber::Perigo) << true << true << sim
            << false << avisoSemBoot << int(Rotulo::Atencao);
        QTest::newRow("parado com boot nao mostra tempo")
            << QByteArray(R"({"running":false,"boot_enabled":true,"version":"1.3.8","uptime_seconds":500})") << true
            << true << QStringLiteral("PARADO") << int(Selo::Fraco) << parado + QStringLiteral("   1.3.8")
            << QStringLiteral("INICIAR") << int(BotaoCyber::Primaria) << true << false << nao << true << avisoCaiu
            << int(Rotulo::Perigo);
        QTest::newRow("parado com boot sem chave de boot")
            << QByteArray(R"({"running":false,"boot":true})") << true << false << QStringLiteral("PARADO")
            << int(Selo::Fraco) << parado << QStringLiteral("INICIAR") << int(BotaoCyber::Primaria) << true << false
            << nao << false << avisoCaiu << int(Rotulo::Perigo);
        // Flags written as words or numbers say the same.
        QTest::newRow("no ar em palavras")
            << QByteArray(R"({"running":"sim","boot_enabled":"TRUE","version":"1.3.8","uptime_seconds":3700})")
            << true << true << QStringLiteral("NO AR") << int(Selo::Ok)
            << atendendo + QStringLiteral("   1.3.8   no ar há 1 h e 1 min") << QStringLiteral("PARAR")
            << int(BotaoCyber::Perigo) << true << true << nao << true << QString() << 0;
        QTest::newRow("parado em números") << QByteArray(R"({"running":0,"boot":1})") << true << false
                                           << QStringLiteral("PARADO") << int(Selo::Fraco) << parado
                                           << QStringLiteral("INICIAR") << int(BotaoCyber::Primaria) << true << false
                                           << nao << false << avisoCaiu << int(Rotulo::Perigo);
        QTest::newRow("nao instalado em palavras")
            << QByteArray(R"({"running":"yes","pkg_installed":"não","boot_enabled":"on"})") << true << true
            << QStringLiteral("NÃO INSTALADO") << int(Selo::Fraco) << naoInstalado << QStringLiteral("INICIAR") << -1
            << false << false << sim << false << avisoNaoInstalado << int(Rotulo::Fraco);
        // A word that says neither is no state: never "parado".
        QTest::newRow("palavra que nao diz") << QByteArray(R"({"running":"talvez"})") << true << true
                                             << QStringLiteral("—") << int(Selo::Fraco) << consultando
                                             << QStringLiteral("INICIAR") << -1 << false << false << sim << false
                                             << QString() << 0;
        QTest::newRow("parado sem boot") << QByteArray(R"({"running":false})") << true << true
                                         << QStringLiteral("PARADO") << int(Selo::Fraco) << parado
                                         << QStringLiteral("INICIAR") << int(BotaoCyber::Primaria) << true << false
                                         << sim << true << QString() << 0;
    }

    void estados()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, podeAlterar);
        QFETCH(bool, temBoot);
        QFETCH(QString, selo);
        QFETCH(int, tom);
        QFETCH(QString, linha);
        QFETCH(QString, iniciarParar);
        QFETCH(int, variante);
        QFETCH(bool, iniciarAtivo);
        QFETCH(bool, reiniciarAtivo);
        QFETCH(QString, boot);
        QFETCH(bool, bootAtivo);
        QFETCH(QString, aviso);
        QFETCH(int, corDoAviso);

        PainelDeServico painel(kNome, kServe);
        // A panel that showed another state first must redraw everything.
        painel.aplicar(estadoDe(R"({"running":true,"boot":false,"version":"9"})"));
        painel.definirTemBoot(temBoot);
        painel.definirPodeAlterar(podeAlterar);
        painel.aplicar(estadoDe(json.constData()));
        Partes p(painel);

        QCOMPARE(p.selo->texto(), selo);
        QCOMPARE(p.selo->cor(), corDoTom(static_cast<Selo::Tom>(tom)));
        QCOMPARE(p.estado->texto(), linha);
        QCOMPARE(p.iniciarParar->text(), iniciarParar);
        if (variante >= 0)
            QCOMPARE(p.iniciarParar->corDaVariante(), corDaVariante(static_cast<BotaoCyber::Variante>(variante)));
        QCOMPARE(p.iniciarParar->isEnabled(), iniciarAtivo);
        QCOMPARE(p.reiniciar->isEnabled(), reiniciarAtivo);
        QCOMPARE(p.boot->text(), boot);
        QCOMPARE(p.boot->isEnabled(), bootAtivo);
        QCOMPARE(p.boot->isHidden(), !temBoot);
        QCOMPARE(p.aviso->isHidden(), aviso.isEmpty());
        if (!aviso.isEmpty()) {
            QCOMPARE(p.aviso->texto(), aviso);
            QCOMPARE(p.aviso->corAtual(), corDoRotulo(static_cast<Rotulo::Cor>(corDoAviso)));
        }
        QVERIFY(p.ajuda->isHidden());
        QVERIFY(p.ajuda->isEnabled());
    }

    void nasceConsultandoEPodeAlterarRedesenha()
    {
        PainelDeServico painel(kNome, kServe);
        Partes p(painel);
        QCOMPARE(p.selo->texto(), QStringLiteral("—"));
        QCOMPARE(p.estado->texto(), QStringLiteral("Consultando o Servidor FTP…"));
        QVERIFY(!p.iniciarParar->isEnabled());
        QVERIFY(!p.boot->isEnabled());
        QVERIFY(!p.reiniciar->isEnabled());

        painel.aplicar(estadoDe(R"({"running":true})"));
        QVERIFY(p.iniciarParar->isEnabled());
        painel.definirPodeAlterar(false);   // follows at once, texts kept
        QVERIFY(!p.iniciarParar->isEnabled());
        QVERIFY(!p.reiniciar->isEnabled());
        QVERIFY(!p.boot->isEnabled());
        QCOMPARE(p.iniciarParar->text(), QStringLiteral("PARAR"));
        painel.definirPodeAlterar(true);
        QVERIFY(p.iniciarParar->isEnabled());
    }

    void cliquesSemConfirmacao()
    {
        UsuarioDeDialogos usuario;
        PainelDeServico painel(kNome, kServe);
        Partes p(painel);
        QSignalSpy iniciar(&painel, &PainelDeServico::pediuIniciar);
        QSignalSpy boot(&painel, &PainelDeServico::pediuBoot);

        painel.aplicar(estadoDe(R"({"running":false,"boot_enabled":false})"));
        p.iniciarParar->click();
        QCOMPARE(iniciar.count(), 1);
        p.boot->click();
        QCOMPARE(boot.count(), 1);
        QCOMPARE(boot.at(0).at(0).toBool(), true);

        painel.aplicar(estadoDe(R"({"running":false,"boot_enabled":true})"));
        p.boot->click();
        QCOMPARE(boot.count(), 2);
        QCOMPARE(boot.at(1).at(0).toBool(), false);
        QVERIFY(usuario.vistos().isEmpty());
    }

    void pararPedeConfirmacao_data()
    {
        QTest::addColumn<bool>("sobeNoBoot");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("com boot aceito") << true << true;
        QTest::newRow("com boot cancelado") << true << false;
        QTest::newRow("sem boot aceito") << false << true;
    }

    void pararPedeConfirmacao()
    {
        QFETCH(bool, sobeNoBoot);
        QFETCH(bool, aceita);
        UsuarioDeDialogos usuario;
        PainelDeServico painel(kNome, kServe);
        QSignalSpy parar(&painel, &PainelDeServico::pediuParar);
        QSignalSpy iniciar(&painel, &PainelDeServico::pediuIniciar);
        painel.aplicar(sobeNoBoot ? estadoDe(R"({"running":true,"boot_enabled":true})")
                                  : estadoDe(R"({"running":true,"boot_enabled":false})"));
        QStringList esperados{QStringLiteral("O equipamento deixa de atender as transferências de arquivo."),
                              QStringLiteral("Quem estiver usando cai na hora.")};
        if (sobeNoBoot)
            esperados << QStringLiteral("Ele está marcado para subir no boot: vai voltar sozinho no próximo "
                                        "reinício do equipamento.");
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.titulo(), QStringLiteral("Parar o Servidor FTP?"));
            QCOMPARE(a.textos(), esperados);
            auto* confirmar = a.dialogo()->findChild<BotaoCyber*>(QStringLiteral("botaoConfirmar"));
            QCOMPARE(confirmar->text(), QStringLiteral("Parar"));
            QCOMPARE(confirmar->corDaVariante(), corDaVariante(BotaoCyber::Perigo));
            if (aceita)
                QVERIFY(a.confirmar());
            else
                a.cancelar();
        });
        Partes(painel).iniciarParar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(parar.count(), aceita ? 1 : 0);
        QCOMPARE(iniciar.count(), 0);
    }

    void reiniciarPedeConfirmacao_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("aceito") << true;
        QTest::newRow("cancelado") << false;
    }

    void reiniciarPedeConfirmacao()
    {
        QFETCH(bool, aceita);
        UsuarioDeDialogos usuario;
        // What it serves is put into a rich-text paragraph: markup in it must show as written.
        PainelDeServico painel(QStringLiteral("Servidor Web"), QStringLiteral("os sites <hospedados> & cia"));
        QSignalSpy reiniciar(&painel, &PainelDeServico::pediuReiniciar);
        painel.aplicar(estadoDe(R"({"running":true,"boot_enabled":true})"));
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.titulo(), QStringLiteral("Reiniciar o Servidor Web?"));
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Quem estiver usando os sites <hospedados> & cia cai "
                                                            "agora e precisa conectar de novo.")});
            QVERIFY(a.textosCrus().at(0).contains(QLatin1String("<b>cai agora</b>")));
            auto* confirmar = a.dialogo()->findChild<BotaoCyber*>(QStringLiteral("botaoConfirmar"));
            QCOMPARE(confirmar->text(), QStringLiteral("Reiniciar"));
            QCOMPARE(confirmar->corDaVariante(), corDaVariante(BotaoCyber::Atencao));
            if (aceita)
                QVERIFY(a.confirmar());
            else
                a.cancelar();
        });
        Partes(painel).reiniciar->click();
        QCOMPARE(reiniciar.count(), aceita ? 1 : 0);
    }

    void nadaSaiSemPoderOuSemEstado()
    {
        UsuarioDeDialogos usuario;
        PainelDeServico painel(kNome, kServe);
        Partes p(painel);
        QSignalSpy iniciar(&painel, &PainelDeServico::pediuIniciar);
        QSignalSpy parar(&painel, &PainelDeServico::pediuParar);
        QSignalSpy reiniciar(&painel, &PainelDeServico::pediuReiniciar);
        QSignalSpy boot(&painel, &PainelDeServico::pediuBoot);
        auto clicarTudo = [&] {
            for (BotaoCyber* b : {p.iniciarParar, p.reiniciar, p.boot}) {
                b->setEnabled(true);   // even a button forced on must not act
                b->click();
            }
        };
        clicarTudo();   // consulting
        painel.aplicar(estadoDe(R"({"running":false,"pkg_installed":false})"));
        clicarTudo();   // not installed
        painel.aplicar(estadoDe(R"({"running":true})"));
        painel.definirPodeAlterar(false);
        clicarTudo();   // read-only
        QCOMPARE(iniciar.count() + parar.count() + reiniciar.count() + boot.count(), 0);
        QVERIFY(usuario.vistos().isEmpty());
    }

    void ajuda()
    {
        UsuarioDeDialogos usuario;
        PainelDeServico painel(kNome, kServe);
        Partes p(painel);
        painel.definirAjuda(QStringLiteral("AJUDA — SERVIDOR FTP"), QString());
        QVERIFY(p.ajuda->isHidden());
        painel.definirAjuda(QStringLiteral("AJUDA — SERVIDOR FTP"), QStringLiteral("<p>Porta <b>21</b>.</p>"));
        QVERIFY(!p.ajuda->isHidden());
        painel.definirPodeAlterar(false);
        QVERIFY(p.ajuda->isEnabled());   // help stays usable read-only
        usuario.responder([](DialogoAberto& a) {
            QCOMPARE(a.titulo(), QStringLiteral("AJUDA — SERVIDOR FTP"));
            QCOMPARE(a.textoDaAjuda(), QStringLiteral("Porta 21."));
            QVERIFY(a.confirmar());
        });
        p.ajuda->click();
        QCOMPARE(usuario.vistos().size(), 1);
    }
    // A page of the catalogue is made at the click, in the theme of that
    // moment: its headings never keep the colours of the theme the screen
    // was built in.
    void ajudaNasCoresDoTemaDoClique_data()
    {
        QTest::addColumn<int>("construida");
        QTest::addColumn<int>("clicada");
        QTest::newRow("neon, depois claro") << int(Tema::Neon) << int(Tema::Claro);
        QTest::newRow("claro, depois neon") << int(Tema::Claro) << int(Tema::Neon);
        QTest::newRow("neon, depois escuro") << int(Tema::Neon) << int(Tema::Escuro);
    }
    void ajudaNasCoresDoTemaDoClique()
    {
        QFETCH(int, construida);
        QFETCH(int, clicada);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(construida));
        const QString cianoAntes = t->ciano().name();
        UsuarioDeDialogos usuario;
        PainelDeServico painel(kNome, kServe);
        Partes p(painel);
        painel.definirAjuda(ajuda::tituloDhcp(), &ajuda::corpoDhcp);
        QVERIFY(!p.ajuda->isHidden());
        t->definirVariante(Tema::Variante(clicada));
        const QString cianoDepois = t->ciano().name();
        QVERIFY(cianoAntes != cianoDepois);
        QString html;
        usuario.responder([&](DialogoAberto& a) {
            html = a.htmlDaAjuda();
            QVERIFY(a.confirmar());
        });
        p.ajuda->click();
        t->definirVariante(Tema::Neon);
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY2(html.contains(cianoDepois, Qt::CaseInsensitive), qPrintable(html.left(400)));
        QVERIFY2(!html.contains(cianoAntes, Qt::CaseInsensitive), qPrintable(html.left(400)));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        QWidget fundo;
        fundo.setAutoFillBackground(true);
        QPalette paleta = fundo.palette();
        paleta.setColor(QPalette::Window, Tema::instancia()->painel());
        fundo.setPalette(paleta);
        auto* caixa = new QVBoxLayout(&fundo);
        caixa->setSpacing(18);
        const char* estados[] = {
            "",
            R"({"running":false,"pkg_installed":false})",
            R"({"running":true,"boot_enabled":false,"version":"ProFTPD 1.3.8","uptime_seconds":93784})",
            R"({"running":false,"boot_enabled":true,"version":"ProFTPD 1.3.8"})",
        };
        for (const char* json : estados) {
            auto* painel = new PainelDeServico(kNome, kServe, &fundo);
            painel->definirAjuda(QStringLiteral("AJUDA"), QStringLiteral("<p>x</p>"));
            painel->aplicar(estadoDe(json));
            caixa->addWidget(painel);
        }
        fundo.resize(900, 260);
        fundo.show();
        QVERIFY(fundo.grab().save(captura.arquivo(QStringLiteral("painel"))));
    }
};

ZUNA_TESTE_MAIN(tst_painel_servico, TestePainelDeServico)
#include "tst_painel_servico.moc"
