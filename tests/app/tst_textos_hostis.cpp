// The screens whose tables share a 1280×720 main window with the open
// sidebar (users, the firewall's NAT and mangle tabs, the database
// explorer), against an appliance whose names are hostile: 200 characters
// without a space, markup, right-to-left text, control characters, and
// 10 000 accounts. On each, once its reads are answered: the window stays
// inside 1280×720, every badge in view is whole in its cell and every row
// action in view lies inside the table's view. With ZUNA_CAPTURAS set, each
// stop is written in the three themes (texts show as they came, never taken
// for markup: look at them).
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "app/TemaInicial.h"
#include "core/Sessao.h"
#include "principal/RegistroDeTestes.h"
#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

constexpr QSize kTelaHostil(1280, 720);

// The names an appliance may send, each unlike what a person types.
QStringList nomesHostis()
{
    return {QStringLiteral("abcdefghij").repeated(20), // 200 characters, no space
            QStringLiteral("<b>x</b>"),
            QStringLiteral("&amp;"),
            QStringLiteral("<img src=x>"),
            QStringLiteral("\u202Eadmin"), // a right-to-left override
            QStringLiteral("مستخدم_عربي"),
            QStringLiteral("tab\tlinha\nfim\r\x01")};
}

// The account list: the hostile names as logins and display names, then
// plain accounts up to 10 000.
QJsonObject usuariosHostis()
{
    QJsonArray contas;
    const QStringList nomes = nomesHostis();
    for (int i = 0; i < nomes.size(); ++i)
        contas.append(QJsonObject{{QStringLiteral("usuario"), nomes.at(i)},
                                  {QStringLiteral("nome"), nomes.at((i + 1) % nomes.size())},
                                  {QStringLiteral("painel"), i % 2 == 0},
                                  {QStringLiteral("bloqueado"), i % 3 == 0},
                                  {QStringLiteral("acesso"), QJsonObject{{QStringLiteral("web"), nomes.at(i)}}}});
    contas.append(QJsonObject{{QStringLiteral("usuario"), QStringLiteral("admin")}, {QStringLiteral("painel"), true}});
    for (int i = int(contas.size()); i < 10000; ++i)
        contas.append(QJsonObject{{QStringLiteral("usuario"), QStringLiteral("u%1").arg(i, 5, 10, QLatin1Char('0'))},
                                  {QStringLiteral("painel"), true}});
    return {{QStringLiteral("usuarios"), contas}};
}

// A rule set's rules renamed to the hostile names (and commented with them).
QJsonObject regrasHostis(QJsonObject estado)
{
    QJsonArray regras = estado.value(QLatin1String("regras")).toArray();
    const QJsonObject modelo = regras.first().toObject();
    const QStringList nomes = nomesHostis();
    for (int i = 0; i < nomes.size(); ++i) {
        QJsonObject r = modelo;
        r.insert(QStringLiteral("id"), 900 + i);
        r.insert(QStringLiteral("name"), nomes.at(i));
        r.insert(QStringLiteral("comment"), nomes.at((i + 3) % nomes.size()));
        r.insert(QStringLiteral("enabled"), i % 2 == 0);
        regras.prepend(r);
    }
    estado.insert(QStringLiteral("regras"), regras);
    return estado;
}

// MariaDB's bases and the objects of the first one, named with the hostile names.
QJsonObject basesHostis(QJsonObject estado)
{
    QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
    QJsonObject modelo = bases.first().toObject();
    const QStringList nomes = nomesHostis();
    QJsonArray tabelas;
    QJsonArray visoes;
    for (const QString& n : nomes) {
        tabelas.append(QJsonObject{{QStringLiteral("nome"), n},
                                   {QStringLiteral("motor"), n},
                                   {QStringLiteral("colacao"), n},
                                   {QStringLiteral("tamanho"), n},
                                   {QStringLiteral("linhas"), 12}});
        visoes.append(QJsonObject{{QStringLiteral("nome"), n}});
    }
    for (int i = nomes.size() - 1; i >= 0; --i) {
        QJsonObject b = modelo;
        b.insert(QStringLiteral("nome"), nomes.at(i));
        b.insert(QStringLiteral("tamanho"), nomes.at((i + 1) % nomes.size()));
        b.insert(QStringLiteral("tabelas"), tabelas);
        b.insert(QStringLiteral("visoes"), visoes);
        bases.prepend(b);
    }
    estado.insert(QStringLiteral("bases"), bases);
    return estado;
}

// The disks' models renamed to the hostile names.
QJsonObject discosHostis(QJsonObject estado)
{
    QJsonArray discos = estado.value(QLatin1String("discos")).toArray();
    const QStringList nomes = nomesHostis();
    for (int i = 0; i < discos.size(); ++i) {
        QJsonObject d = discos.at(i).toObject();
        d.insert(QStringLiteral("model"), nomes.at(i % nomes.size()));
        discos.replace(i, d);
    }
    estado.insert(QStringLiteral("discos"), discos);
    return estado;
}

} // namespace

class TesteTextosHostis : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<QStackedWidget> janela;
    PaginasDoModoNormal paginas;

    // Shows the screen and the tabs of `caminho` ("sgdb/mariadb/explorador").
    bool mostrar(const QString& caminho)
    {
        const QStringList partes = caminho.split(QLatin1Char('/'));
        emit paginas.principal->barraLateral()->escolheu(partes.first());
        QPointer<Tela> tela = paginas.principal->telaEmCache(partes.first());
        if (!tela || !teste::esperarSemPedidos(60000))
            return false;
        for (int i = 1; i < partes.size(); ++i) {
            bool achou = false;
            for (Abas* abas : tela->findChildren<Abas*>()) {
                if (!abas->isVisible())
                    continue;
                for (int k = 0; k < abas->quantidade() && !achou; ++k)
                    if (abas->idDa(k) == partes.at(i)) {
                        abas->mostrar(partes.at(i));
                        achou = true;
                    }
                if (achou)
                    break;
            }
            if (!achou || !teste::esperarSemPedidos(60000))
                return false;
            teste::assentarJanela();
        }
        teste::assentarJanela();
        return true;
    }

    // What is wrong on the screen shown, one line each.
    QStringList medir()
    {
        QStringList falhas;
        const QSize tamanho = janela->size();
        const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
        if (tamanho.width() > kTelaHostil.width() || tamanho.height() > kTelaHostil.height()
            || minimo.width() > kTelaHostil.width() || minimo.height() > kTelaHostil.height())
            falhas << QStringLiteral("janela %1×%2, pede %3×%4")
                          .arg(tamanho.width())
                          .arg(tamanho.height())
                          .arg(minimo.width())
                          .arg(minimo.height());
        for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>()) {
            if (!t->isVisible() || t->visibleRegion().isEmpty())
                continue;
            t->horizontalScrollBar()->setValue(0);
            teste::assentarJanela();
            const QRect vista = t->viewport()->rect();
            for (const int l : teste::linhasEmVista(t)) {
                for (int c = 0; c < t->columnCount(); ++c) {
                    if (t->isColumnHidden(c))
                        continue;
                    const QString onde =
                        QStringLiteral("%1 linha %2 coluna %3").arg(teste::nomeDaTabela(t)).arg(l).arg(c);
                    for (const AcaoDaLinha& a : t->acoes(l, c)) {
                        const QRect r = t->retanguloDaAcao(l, a.chave);
                        if (r.isEmpty() || !vista.contains(r))
                            falhas << QStringLiteral("%1: ação \"%2\" fora da vista").arg(onde, a.texto);
                    }
                    const QRect celula = t->visualRect(t->model()->index(l, c)).intersected(vista);
                    for (const QRect& selo : t->retangulosDosSelos(l, c))
                        if (!celula.contains(selo))
                            falhas << QStringLiteral("%1: selo cortado").arg(onde);
                }
            }
        }
        return falhas;
    }

private slots:
    void initTestCase()
    {
        eq = std::make_unique<EquipamentoSimulado>();
        eq->acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
        eq->definirEstado(QStringLiteral("Usuarios"), usuariosHostis());
        for (const char* f : {"/opt/zuna/bin/firewall_nat", "/opt/zuna/bin/firewall_mangle"})
            eq->definirEstado(QLatin1String(f), regrasHostis(eq->estado(QLatin1String(f))));
        eq->definirEstado(QStringLiteral("ServidorMariaDB"),
                          basesHostis(eq->estado(QStringLiteral("ServidorMariaDB"))));
        eq->definirEstado(QStringLiteral("discos"), discosHostis(eq->estado(QStringLiteral("discos"))));

        janela = std::make_unique<QStackedWidget>();
        paginas = montarModoNormal(*janela);
        janela->show();
        teste::UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // trust the simulator's key when asked
        QVERIFY(teste::entrarPelaConexao(paginas, *eq));
        janela->resize(kTelaHostil);
        paginas.principal->barraLateral()->definirRecolhida(false);
        QVERIFY(teste::esperarSemPedidos());
    }

    void cleanupTestCase()
    {
        if (paginas.principal)
            paginas.principal->limparSessao();
        Sessao::instancia()->desconectar();
        janela.reset();
    }

    void telaComTextosHostis_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("linhasAoMenos"); // rows the screen's main table must hold
        QTest::addColumn<bool>("comDialogo");   // Enter on a row opens a dialog
        QTest::newRow("usuários") << QStringLiteral("usuarios") << 10000 << true;
        QTest::newRow("NAT") << QStringLiteral("firewall/nat") << 7 << true;
        QTest::newRow("mangle") << QStringLiteral("firewall/mangle") << 7 << true;
        QTest::newRow("explorador") << QStringLiteral("sgdb/mariadb/explorador") << 7 << true;
        QTest::newRow("discos") << QStringLiteral("discos/discos") << 5 << false;
    }
    void telaComTextosHostis()
    {
        QFETCH(QString, caminho);
        QFETCH(int, linhasAoMenos);
        QFETCH(bool, comDialogo);
        QVERIFY(mostrar(caminho));
        // The longest list shown (the explorer's: the structure).
        const auto maiorLista = [this] {
            TabelaCyber* maior = nullptr;
            for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>())
                if (t->isVisible() && (!maior || t->rowCount() > maior->rowCount()))
                    maior = t;
            return maior;
        };
        QTRY_VERIFY_WITH_TIMEOUT(maiorLista() && maiorLista()->rowCount() >= linhasAoMenos, 60000);
        TabelaCyber* principal = maiorLista();
        QString nome = caminho;
        nome.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (!teste::Captura::pasta().isEmpty()) {
            for (const int variante : {int(Tema::Neon), int(Tema::Escuro), int(Tema::Claro)}) {
                const teste::Captura captura(variante);
                teste::assentarJanela();
                QVERIFY(janela->grab().save(captura.arquivo(QStringLiteral("hostil-") + nome)));
            }
            teste::assentarJanela();
            // The rows' menus, each entry on one line within the screen.
            const teste::Captura captura(int(Tema::Neon));
            for (int l = 0; l < nomesHostis().size(); ++l) {
                std::unique_ptr<QMenu> menu(principal->menuDaLinha(l));
                menu->popup(janela->mapToGlobal(QPoint(300, 200)));
                teste::assentarJanela();
                QVERIFY(menu->grab().save(captura.arquivo(QStringLiteral("hostil-menu-%1-%2").arg(nome).arg(l))));
            }
        }
        QStringList falhas = medir();

        // The row's main action (Enter) on the 200-character name: its
        // dialog, title and all, fits the screen too.
        int longa = -1;
        for (int l = 0; l < principal->rowCount() && longa < 0; ++l)
            for (int c = 0; c < principal->columnCount() && longa < 0; ++c)
                if (principal->texto(l, c) == nomesHostis().constFirst())
                    longa = l;
        QVERIFY(longa >= 0);
        teste::UsuarioDeDialogos usuario;
        usuario.responder([&](teste::DialogoAberto& d) {
            const QSize tamanho = d.dialogo()->size();
            if (tamanho.width() > kTelaHostil.width() || tamanho.height() > kTelaHostil.height())
                falhas << QStringLiteral("diálogo \"%1\" mede %2×%3")
                              .arg(d.titulo())
                              .arg(tamanho.width())
                              .arg(tamanho.height());
            if (!teste::Captura::pasta().isEmpty()) {
                const teste::Captura captura(int(Tema::Neon));
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("hostil-dialogo-") + nome)));
            }
            d.cancelar();
        });
        principal->setFocus();
        principal->selecionarLinha(longa);
        QTest::keyClick(principal, Qt::Key_Return);
        QVERIFY(teste::esperarSemPedidos(60000));
        QTRY_COMPARE(usuario.vistos().size(), comDialogo ? 1 : 0);
        for (const QString& f : falhas)
            qWarning().noquote() << f;
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.value(0)));
    }
};

static int executar_tst_textos_hostis(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    isolada.usarTelaDe(kTelaHostil);
    QApplication app(argc, argv);
    prepararTema(app, QStringLiteral("neon"));
    TesteTextosHostis teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_textos_hostis, executar_tst_textos_hostis)

#include "tst_textos_hostis.moc"
