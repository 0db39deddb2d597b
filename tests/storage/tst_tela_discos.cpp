// The disks screen against the simulated appliance: what it asks and in which
// order, what the disks tab shows for each record, the completion of every
// change with the appliance's confirmation requests, and a read-only run.

#include "AcoesDaCelula.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaDiscos.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QHeaderView>
#include <QJsonArray>
#include <QLayout>
#include <QScrollBar>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace dd = zuna::dominio::discos;

namespace {

QString linhaTelaDiscos(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/discos' ") + resto;
}

const QString kMontagens = linhaTelaDiscos(QStringLiteral("'montagens'"));
const QString kListar = linhaTelaDiscos(QStringLiteral("'listar'"));

QString linhaDeInfo(const QString& disco)
{
    return linhaTelaDiscos(QStringLiteral(R"('info' '{"disk":"%1"}')").arg(disco));
}

// The texts a box shows: a label's text, or a row's labels joined by "=".
QStringList textosDe(QLayout* caixa)
{
    QStringList saida;
    for (int i = 0; i < caixa->count(); ++i) {
        QWidget* w = caixa->itemAt(i)->widget();
        if (!w)
            continue;
        if (auto* r = qobject_cast<zuna::Rotulo*>(w)) {
            saida << r->texto();
            continue;
        }
        QStringList partes;
        for (auto* r : w->findChildren<zuna::Rotulo*>(Qt::FindDirectChildrenOnly))
            partes << r->texto();
        saida << partes.join(QLatin1Char('='));
    }
    return saida;
}

QStringList coluna(const zuna::TabelaCyber* t, int c)
{
    QStringList saida;
    for (int l = 0; l < t->rowCount(); ++l)
        saida << t->texto(l, c);
    return saida;
}

// "TEXTO/tom" of the badges in a cell.
QStringList selosDe(const zuna::TabelaCyber* t, int l, int c)
{
    QStringList saida;
    if (l < t->rowCount())
        for (const zuna::SeloDaCelula& s : t->selos(l, c))
            saida << QStringLiteral("%1/%2").arg(s.texto).arg(int(s.tom));
    return saida;
}

QString seloDe(const zuna::TabelaCyber* t, int l, int c)
{
    return zuna::teste::selosDaCelula(t, l, c).value(0);
}

QList<zuna::teste::AcaoDaCelula> botoesDe(zuna::TabelaCyber* t, int l, int c)
{
    return zuna::teste::acoesDaCelula(t, l, c);
}

// "Texto|ligado|dica" of each row action.
QStringList descreverBotoes(zuna::TabelaCyber* t, int l, int c)
{
    QStringList saida;
    for (const auto& b : botoesDe(t, l, c))
        saida << QStringLiteral("%1|%2|%3")
                     .arg(b.text(), b.isEnabled() ? QStringLiteral("sim") : QStringLiteral("não"), b.toolTip());
    return saida;
}

// Whether every part a cut keeps of `inteiro` reads: whole words (bounded by
// the text's ends or by what is no letter nor digit), or the table's floor
// of letters.
bool parteQueSeLeDiscos(const QString& mostrado, const QString& inteiro)
{
    if (mostrado == inteiro)
        return true;
    const auto borda = [&inteiro](qsizetype i) {
        return i <= 0 || i >= inteiro.size() || !inteiro.at(i - 1).isLetterOrNumber()
            || !inteiro.at(i).isLetterOrNumber();
    };
    const QStringList partes = mostrado.split(QChar(0x2026));
    for (qsizetype k = 0; k < partes.size(); ++k) {
        const QString& parte = partes.at(k);
        if (parte.isEmpty())
            continue;
        const qsizetype de = k == 0  ? (inteiro.startsWith(parte) ? 0 : -1)
            : k == partes.size() - 1 ? (inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1)
                                     : inteiro.indexOf(parte);
        if (de < 0)
            return false;
        if (parte.size() < 2
            || (parte.size() < zuna::TabelaCyber::kLetrasLegiveis && !(borda(de) && borda(de + parte.size()))))
            return false;
    }
    return true;
}

} // namespace

namespace zuna {

class TesteTelaDiscos : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    AbaDiscos* aba() const { return tela->abaDiscos; }

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
    }

    void escolher(const QString& disco)
    {
        const int l = int(coluna(aba()->tabelaDiscos, 0).indexOf(disco));
        QVERIFY2(l >= 0, qPrintable(disco));
        aba()->tabelaDiscos->selecionarLinha(l);
        QVERIFY(teste::esperarSemPedidos());
    }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    void entrarComo(const QString& usuario)
    {
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        entrarComo(QStringLiteral("admin"));
        eq.definirEstado(QStringLiteral("discos"), sim::armazenamento::estadoInicial());
        eq.limparFalhas();
        tela = new TelaDiscos(nullptr);
        tela->resize(1280, 760);
        eq.limparComandos();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void montagensDepoisDiscos()
    {
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);
        QCOMPARE(tela->abas->abaAtual(), QStringLiteral("discos"));
        entrar();
        QCOMPARE(eq.linhas(), (QStringList{kMontagens, kListar}));
        QVERIFY(tela->linhaDeAviso()->isHidden());
        QCOMPARE(coluna(aba()->tabelaDiscos, 0), (QStringList{"ada0", "ada1", "ada2", "ada3", "da0", "cd0", "ada4"}));
        QCOMPARE(coluna(aba()->tabelaDiscos, 2).first(), QStringLiteral("465.8 GB"));
        QCOMPARE(coluna(aba()->tabelaDiscos, 3), (QStringList{"—", "—", "3.6 TB", "931.5 GB", "—", "—", "123.6 GB"}));
        QStringList selos;
        for (int l = 0; l < aba()->tabelaDiscos->rowCount(); ++l)
            selos << seloDe(aba()->tabelaDiscos, l, 4);
        QCOMPARE(selos, (QStringList{"SISTEMA", "EM USO", "NOVO", "NOVO", "EM USO", "ÓPTICO", "LIVRE"}));
        // The model whole (it may be cut), the appliance's summary under it.
        QCOMPARE(teste::dicaDaCelula(aba()->tabelaDiscos, 0, 1),
                 QStringLiteral("Samsung SSD 870 EVO 500GB\nDisco do sistema: carrega o boot e o pool zroot."));
        QVERIFY(aba()->botaoCriar->isEnabled());
        QVERIFY(aba()->botaoLimpar->isEnabled());

        // Choosing a disk reads its detail; a reload reads it again after the list.
        escolher(QStringLiteral("ada4"));
        QCOMPARE(eq.linhas().last(), linhaDeInfo(QStringLiteral("ada4")));
        eq.limparComandos();
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kMontagens, kListar, linhaDeInfo(QStringLiteral("ada4"))}));
        QCOMPARE(aba()->tabelaDiscos->linhaSelecionada(), 6);
    }

    // In the content area beside the open sidebar of a 1280×720 window, the
    // disk list keeps MODELO wide enough for a model's first 16 letters.
    void modeloLegivelAoLadoDoMenu()
    {
        tela->resize(1000, 600);
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela));
        entrar();
        TabelaCyber* t = aba()->tabelaDiscos;
        const QString modelo = t->texto(0, AbaDiscos::ColModelo);
        QCOMPARE(modelo, QStringLiteral("Samsung SSD 870 EVO 500GB"));
        const int legivel = QFontMetrics(t->font()).horizontalAdvance(modelo.left(16)) + 2 * 6;
        QTRY_VERIFY2(t->horizontalHeader()->sectionSize(AbaDiscos::ColModelo) >= legivel,
                     qPrintable(QStringLiteral("MODELO com %1 px, pede %2")
                                    .arg(t->horizontalHeader()->sectionSize(AbaDiscos::ColModelo))
                                    .arg(legivel)));
    }

    void montagensQueFalhamNaoAparecem()
    {
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("montagens"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Montagens indisponíveis.")));
        entrar();
        QCOMPARE(eq.linhas(), (QStringList{kMontagens, kListar}));
        QVERIFY(tela->linhaDeAviso()->isHidden());
        QCOMPARE(aba()->tabelaDiscos->rowCount(), 7);

        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Lista indisponível.")));
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!tela->linhaDeAviso()->isHidden());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Lista indisponível."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(aba()->tabelaDiscos->rowCount(), 7);
    }

    // A mount without a device and a disk without a name are said on the
    // information line; mounts none of which could be read are said too,
    // while a failed mounts read stays silent.
    void montagensEDiscosIlegiveisDitos()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray mounts = m.value(QLatin1String("mounts")).toArray();
            mounts.append(QJsonObject{{QStringLiteral("mountpoint"), QStringLiteral("/sem-dispositivo")}});
            m.insert(QStringLiteral("mounts"), mounts);
        });
        entrar();
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("1 montagem não pôde ser lida."));

        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("mounts"), QJsonArray{QJsonObject{{QStringLiteral("device"), QJsonValue()}}, 7});
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            discos.append(QJsonObject{{QStringLiteral("name"), QString()}});
            m.insert(QStringLiteral("discos"), discos);
        });
        entrar();
        QCOMPARE(tela->linhaDeInformacao()->texto(),
                 QStringLiteral("1 disco não pôde ser lido. 2 montagens não puderam ser lidas."));
        QCOMPARE(aba()->tabelaDiscos->rowCount(), 7);
        QVERIFY(tela->linhaDeAviso()->isHidden());
    }

    void seloPorPrecedencia_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("sistema");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<bool>("emUso");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<int>("tom");
        QTest::newRow("óptico vence tudo") << "optico" << true << "" << true << "ÓPTICO" << int(Selo::Fraco);
        QTest::newRow("sistema sem tabela") << "hdd" << true << "" << true << "SISTEMA" << int(Selo::Perigo);
        QTest::newRow("novo em uso") << "hdd" << false << "" << true << "NOVO" << int(Selo::Ciano);
        QTest::newRow("em uso") << "hdd" << false << "GPT" << true << "EM USO" << int(Selo::Atencao);
        QTest::newRow("livre") << "" << false << "MBR" << false << "LIVRE" << int(Selo::Ok);
        QTest::newRow("óptico em outra grafia") << "OPTICO" << false << "GPT" << false << "LIVRE" << int(Selo::Ok);
    }
    void seloPorPrecedencia()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, sistema);
        QFETCH(QString, esquema);
        QFETCH(bool, emUso);
        QFETCH(int, tom);
        dd::Disco d;
        d.nome = QStringLiteral("x");
        d.tipo = tipo;
        d.sistema = sistema;
        d.esquema = esquema;
        d.emUso = emUso;
        aba()->mostrarDiscos({d});
        QTEST(seloDe(aba()->tabelaDiscos, 0, 4), "selo");
        const auto selos = aba()->tabelaDiscos->selos(0, 4);
        QCOMPARE(int(selos.value(0).tom), tom);
        QCOMPARE(aba()->tabelaDiscos->texto(0, 3), QStringLiteral("—"));
    }

    void detalheDoDisco()
    {
        entrar();
        escolher(QStringLiteral("ada4"));
        QCOMPARE(aba()->tituloDoDisco->texto(), QStringLiteral("> DISCO ADA4"));
        QCOMPARE(
            textosDe(aba()->caixaNotas),
            (QStringList{"Disco de dados com espaço livre em três pedaços.",
                         "Espaço livre: maior bloco 53.6 GB (3 pedaços separados, 123.6 GB no total — uma partição "
                         "usa um)"}));
        QCOMPARE(textosDe(aba()->caixaHardware),
                 (QStringList{"Modelo=Kingston A400 240GB", "Serial=50026B7782A1B2C3", "Capacidade Total=240 GB",
                              "SSD TRIM=sim"}));
        QCOMPARE(coluna(aba()->tabelaParticoes, 1), (QStringList{"ada4p1", "ada4p2"}));
        QCOMPARE(coluna(aba()->tabelaParticoes, 4), (QStringList{"UFS", "não formatada"}));
        QCOMPARE(coluna(aba()->tabelaParticoes, 5), (QStringList{"—", "—"}));
        QVERIFY(aba()->botaoPreparar->isHidden());
        QVERIFY(aba()->botaoCriar->isEnabled());
        QVERIFY(aba()->botaoLimpar->isEnabled());

        // The system disk: warnings, protected tone, no free-space line, buttons locked.
        escolher(QStringLiteral("ada0"));
        QCOMPARE(textosDe(aba()->caixaNotas),
                 (QStringList{"Disco do sistema: carrega o boot e o pool zroot.",
                              "• Qualquer mudança aqui pode deixar a máquina sem boot."}));
        QCOMPARE(qobject_cast<Rotulo*>(aba()->caixaNotas->itemAt(0)->widget())->corAtual(),
                 Rotulo(QString(), 12, Rotulo::Atencao).corAtual());
        QCOMPARE(textosDe(aba()->caixaHardware).mid(0, 3),
                 (QStringList{"Modelo=Samsung SSD 870 EVO 500GB", "Serial=S4XBNF0R123456", "Capacidade Total=500 GB"}));
        QCOMPARE(textosDe(aba()->caixaHardware).at(3), QStringLiteral("Tamanho do Bloco=512"));
        QVERIFY(!aba()->botaoCriar->isEnabled());
        QVERIFY(!aba()->botaoLimpar->isEnabled());
        QCOMPARE(aba()->botaoLimpar->toolTip(), QStringLiteral("Limpar o disco: este disco carrega o sistema."));
        QCOMPARE(aba()->botaoCriar->toolTip(), QStringLiteral("Criar partição: este disco carrega o sistema."));

        // A new disk offers the table; the optical reader says it has no media.
        escolher(QStringLiteral("ada2"));
        QVERIFY(!aba()->botaoPreparar->isHidden());
        QVERIFY(aba()->botaoPreparar->isEnabled());
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 0);
        escolher(QStringLiteral("cd0"));
        QCOMPARE(textosDe(aba()->caixaHardware),
                 (QStringList{"Este dispositivo não tem mídia dentro, ou não informa dados de hardware.",
                              "Num leitor de CD/DVD isso é o normal com a bandeja vazia."}));
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 0);
        QCOMPARE(aba()->tabelaParticoes->mensagemVazia(),
                 QStringLiteral("Escolha um disco para ver as partições dele."));
        QCOMPARE(aba()->botaoCriar->toolTip(),
                 QStringLiteral("Criar partição: as operações de disco não se aplicam a um leitor óptico."));
        QVERIFY(aba()->botaoPreparar->isHidden());
    }

    void linhaDeEspacoLivre_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("maior");
        QTest::addColumn<int>("livres");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("um pedaço") << "GPT"
                                   << "50G" << 1 << "Espaço livre: maior bloco 50G";
        QTest::newRow("dois pedaços") << "GPT"
                                      << "50G" << 2
                                      << "Espaço livre: maior bloco 50G (2 pedaços separados, 70G no total — uma "
                                         "partição usa um)";
        QTest::newRow("sem tabela") << ""
                                    << "50G" << 3 << "";
        QTest::newRow("sem maior bloco") << "MBR"
                                         << "" << 3 << "";
    }
    void linhaDeEspacoLivre()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, maior);
        QFETCH(int, livres);
        QFETCH(QString, esperado);
        dd::Info info;
        info.valido = true;
        info.esquema = esquema;
        info.livreMaior = maior;
        info.livreTotal = QStringLiteral("70G");
        info.livres = livres;
        aba()->mostrarResumoDoDisco(info);
        QCOMPARE(textosDe(aba()->caixaNotas), esperado.isEmpty() ? QStringList{} : QStringList{esperado});
    }

    void linhasDeParticao_data()
    {
        QTest::addColumn<bool>("leitura");
        QTest::addColumn<QString>("montadoEm");
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("sistema");
        QTest::addColumn<bool>("podeFormatar");
        QTest::addColumn<QString>("celulaMontada");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<QStringList>("botoes");
        const QString ro = QStringLiteral(": sua sessão é somente leitura.");
        const QString sis = QStringLiteral("Partição do sistema: formatar ou apagar deixaria a máquina sem boot.");
        QTest::newRow("montada só pelo /dev")
            << false << ""
            << "" << false << true << "—"
            << "MONTADA" << QStringList{"Desmontar|sim|", "Formatar|sim|", "Remover|sim|"};
        QTest::newRow("montada com fatia")
            << false << "/mnt/x"
            << "x1a" << false << true << "/mnt/x"
            << "MONTADA"
            << QStringList{"Desmontar|sim|", "Formatar|sim|Montada em /mnt/x — desmonte antes.",
                           "Remover|sim|Montada em /mnt/x — desmonte antes."};
        QTest::newRow("sistema montada") << false << "/"
                                         << "" << true << true << "/"
                                         << "SISTEMA"
                                         << QStringList{"Desmontar|sim|", "Formatar|sim|" + sis, "Remover|sim|" + sis};
        QTest::newRow("não formata, sem aviso")
            << false << ""
            << "" << false << false << "—"
            << "MONTADA" << QStringList{"Desmontar|sim|", "Formatar|não|", "Remover|sim|"};
        QTest::newRow("leitura") << true << ""
                                 << "" << false << true << "—"
                                 << "MONTADA"
                                 << QStringList{"Desmontar|não|Desmontar" + ro, "Formatar|não|Formatar" + ro,
                                                "Remover|não|Remover" + ro};
        QTest::newRow("leitura, sistema")
            << true << "/"
            << "" << true << true << "/"
            << "SISTEMA" << QStringList{"Desmontar|não|Desmontar" + ro, "Formatar|não|" + sis, "Remover|não|" + sis};
    }
    void linhasDeParticao()
    {
        QFETCH(bool, leitura);
        QFETCH(QString, montadoEm);
        QFETCH(QString, via);
        QFETCH(bool, sistema);
        QFETCH(bool, podeFormatar);
        entrarComo(leitura ? QStringLiteral("leitor") : QStringLiteral("admin"));
        dd::MontagemDisco m;
        m.dispositivo = QStringLiteral("/dev/da9s1");
        aba()->montagens = {m};
        dd::Particao p;
        p.indice = 1;
        p.rotulo = QStringLiteral("da9s1");
        p.montadoEm = montadoEm;
        p.via = via;
        p.sistema = sistema;
        p.podeFormatar = podeFormatar;
        dd::Particao livre;
        livre.indice = 2;
        livre.rotulo = QStringLiteral("da9s2");
        dd::Info info;
        info.valido = true;
        info.hardware = {{QStringLiteral("Modelo"), QStringLiteral("X")}};
        info.particoes = {p, livre};
        aba()->mostrarInfo(info);
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 2);
        QTEST(aba()->tabelaParticoes->texto(0, 5), "celulaMontada");
        // The mount point is the value; the slice it is mounted through is
        // in its tooltip.
        QCOMPARE(aba()
                     ->tabelaParticoes->dicaDoTexto(0, AbaDiscos::ColMontadaEm)
                     .contains(QStringLiteral("pela fatia %1").arg(via)),
                 !via.isEmpty());
        QTEST(seloDe(aba()->tabelaParticoes, 0, AbaDiscos::ColMontadaEm), "selo");
        QTEST(descreverBotoes(aba()->tabelaParticoes, 0, 6), "botoes");
        QCOMPARE(selosDe(aba()->tabelaParticoes, 1, AbaDiscos::ColMontadaEm), QStringList{});
        QCOMPARE(botoesDe(aba()->tabelaParticoes, 1, 6).first()->text(), QStringLiteral("Montar"));
        // The badge that says why Formatar and Remover are off sits right
        // after the buttons, in view whenever they are.
        const QHeaderView* cabecalho = aba()->tabelaParticoes->horizontalHeader();
        QCOMPARE(cabecalho->visualIndex(AbaDiscos::ColMontadaEm), cabecalho->visualIndex(AbaDiscos::ColAcoes) + 1);
    }

    // Beside the open sidebar of a 1280×720 and of a 1366×768 window, a disk
    // whose partitions carry long labels and mount points that share their
    // start: every column of the partitions lies inside the table's view, and
    // the device and the mount point (beside its badge) keep a part that
    // reads, whole or the floor's letters.
    void particoesCabemAoLadoDoMenu_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("1280x720") << QSize(1000, 600);
        QTest::newRow("1366x768") << QSize(1086, 648);
    }
    void particoesCabemAoLadoDoMenu()
    {
        QFETCH(QSize, tamanho);
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            for (qsizetype i = 0; i < discos.size(); ++i) {
                QJsonObject d = discos.at(i).toObject();
                if (d.value(QLatin1String("name")).toString() != QLatin1String("ada4"))
                    continue;
                QJsonArray particoes;
                const QStringList folhas{QStringLiteral("contas-a-pagar-2024"), QStringLiteral("contas-a-receber-2024"),
                                         QStringLiteral("contas-a-pagar-2025"),
                                         QStringLiteral("notas-fiscais-de-entrada-2025")};
                for (int k = 0; k < folhas.size(); ++k)
                    particoes.append(
                        QJsonObject{{"index", k + 1},
                                    {"type", "freebsd-ufs"},
                                    {"size", "900G"},
                                    {"bytes", 966367641600.0},
                                    {"label", QStringLiteral("gpt/fin-") + folhas.at(k)},
                                    {"fs", k == 3 ? QString() : QStringLiteral("ufs")},
                                    {"montado_em", QStringLiteral("/mnt/departamentos/financeiro/") + folhas.at(k)}});
                d.insert(QStringLiteral("particoes"), particoes);
                discos.replace(i, d);
            }
            m.insert(QStringLiteral("discos"), discos);
        });
        tela->resize(tamanho);
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela));
        entrar();
        escolher(QStringLiteral("ada4"));
        TabelaCyber* t = aba()->tabelaParticoes;
        QCOMPARE(t->rowCount(), 4);
        const QHeaderView* cabecalho = t->horizontalHeader();
        const auto soma = [t, cabecalho] {
            int total = 0;
            for (int c = 0; c < t->columnCount(); ++c)
                if (!t->isColumnHidden(c))
                    total += cabecalho->sectionSize(c);
            return total;
        };
        QTRY_VERIFY2(
            soma() <= t->viewport()->width(),
            qPrintable(
                QStringLiteral("as colunas somam %1 px numa vista de %2 px").arg(soma()).arg(t->viewport()->width())));
        QCOMPARE(t->horizontalScrollBar()->maximum(), 0);
        for (const int c : {int(AbaDiscos::ColDispositivo), int(AbaDiscos::ColMontadaEm)})
            for (int l = 0; l < t->rowCount(); ++l)
                QVERIFY2(parteQueSeLeDiscos(t->textoNaCelula(l, c), t->texto(l, c)),
                         qPrintable(QStringLiteral("\"%1\" mostra \"%2\" em %3 px")
                                        .arg(t->texto(l, c), t->textoNaCelula(l, c))
                                        .arg(cabecalho->sectionSize(c))));
    }

    // Another disk chosen: the previous one's detail goes at once.
    void outroDiscoLimpaODetalhe()
    {
        entrar();
        escolher(QStringLiteral("ada4"));
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 2);
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("info"), sim::Falha::atraso(600));
        const int l = int(coluna(aba()->tabelaDiscos, 0).indexOf(QStringLiteral("ada2")));
        aba()->tabelaDiscos->selecionarLinha(l);
        QCOMPARE(aba()->tituloDoDisco->texto(), QStringLiteral("> DISCO ADA2"));
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 0);
        QCOMPARE(textosDe(aba()->caixaNotas), QStringList{});
        QCOMPARE(textosDe(aba()->caixaHardware), QStringList{});
        QVERIFY(aba()->botaoPreparar->isHidden());
        QVERIFY(!aba()->info.valido);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!aba()->botaoPreparar->isHidden());

        // A failed detail leaves the cleared column and says why.
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("info"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem detalhe.")));
        escolher(QStringLiteral("ada4"));
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 0);
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sem detalhe."));
        // The partitions come with the detail: their table says the failure, not "Lendo…".
        QCOMPARE(aba()->tabelaParticoes->mensagemMostrada(), QStringLiteral("Sem detalhe."));
    }

    // Partitioning or wiping a disk waits for its detail: until it is read,
    // or when its read failed, nothing says the disk carries the system.
    void acoesDoDiscoEsperamOSeuDetalhe_data()
    {
        QTest::addColumn<QString>("disco");
        QTest::addColumn<bool>("detalheFalha");
        QTest::addColumn<bool>("criarDepois");
        QTest::addColumn<bool>("limparDepois");
        QTest::newRow("disco livre") << "ada4" << false << true << true;
        QTest::newRow("disco do sistema") << "ada0" << false << false << false;
        QTest::newRow("detalhe falhou") << "ada4" << true << false << false;
    }
    void acoesDoDiscoEsperamOSeuDetalhe()
    {
        QFETCH(QString, disco);
        QFETCH(bool, detalheFalha);
        QFETCH(bool, criarDepois);
        QFETCH(bool, limparDepois);
        entrar();
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("info"),
                        detalheFalha ? sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem detalhe."))
                                     : sim::Falha::atraso(300));
        aba()->escolherDisco(disco);
        for (BotaoCyber* b : {aba()->botaoCriar, aba()->botaoLimpar}) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            QVERIFY2(b->toolTip().contains(QStringLiteral("sendo lido")), qPrintable(b->toolTip()));
        }
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba()->botaoCriar->isEnabled(), criarDepois);
        QCOMPARE(aba()->botaoLimpar->isEnabled(), limparDepois);
        if (detalheFalha)
            QVERIFY2(aba()->botaoLimpar->toolTip().contains(QStringLiteral("falhou")),
                     qPrintable(aba()->botaoLimpar->toolTip()));
    }

    // A detail that arrives for a disk no longer chosen is dropped.
    void detalheAtrasadoDeOutroDisco()
    {
        entrar();
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("info"), sim::Falha::atraso(400));
        aba()->escolherDisco(QStringLiteral("ada4"));
        aba()->escolherDisco(QStringLiteral("ada1"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(coluna(aba()->tabelaParticoes, 1), QStringList{"ada1p1"});
        QCOMPARE(aba()->tituloDoDisco->texto(), QStringLiteral("> DISCO ADA1"));
    }

    // Each row button acts on the row it was built for.
    void botaoDaLinhaGuardaSuaParticao()
    {
        entrar();
        escolher(QStringLiteral("da0"));
        auto botoes = botoesDe(aba()->tabelaParticoes, 1, 6);
        QCOMPARE(botoes.first()->text(), QStringLiteral("Desmontar"));
        eq.limparComandos();
        botoes.first()->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaTelaDiscos(QStringLiteral(R"('desmontar' '{"partition":"da0s2"}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Partição da0s2 desmontada."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QCOMPARE(eq.linhas().mid(1), (QStringList{kMontagens, kListar, linhaDeInfo(QStringLiteral("da0"))}));
        QCOMPARE(botoesDe(aba()->tabelaParticoes, 1, 6).first()->text(), QStringLiteral("Montar"));
    }

    void aoConcluir_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("comReenvio");
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("recarrega");
        QTest::newRow("sucesso") << true << "" << false << false << "Pronto." << true;
        QTest::newRow("precisa_confirmar com reenvio") << false << "precisa_confirmar" << true << true << "" << false;
        QTest::newRow("dados_no_disco_cru com reenvio") << false << "dados_no_disco_cru" << true << true << "" << false;
        QTest::newRow("precisa_confirmar sem reenvio")
            << false << "precisa_confirmar" << false << false << "Recusado pelo equipamento." << true;
        QTest::newRow("dados_no_disco_cru sem reenvio")
            << false << "dados_no_disco_cru" << false << false << "Recusado pelo equipamento." << true;
        QTest::newRow("outra grafia") << false << "Precisa_Confirmar" << true << false << "Recusado pelo equipamento."
                                      << true;
        QTest::newRow("outra falha") << false << "transporte" << true << false << "Recusado pelo equipamento." << true;
    }
    void aoConcluir()
    {
        QFETCH(bool, ok);
        QFETCH(QString, codigo);
        QFETCH(bool, comReenvio);
        QFETCH(bool, dialogo);
        QFETCH(QString, status);
        QFETCH(bool, recarrega);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.digitarConfirmacao(QStringLiteral("ADA2"));
            QVERIFY(d.confirmar());
        });
        int reenvios = 0;
        AbaDiscos::Reenvio reenvio;
        if (comReenvio)
            reenvio = {QStringLiteral("ada2"), [&reenvios] { ++reenvios; }};
        const QString erro = ok ? QString() : QStringLiteral("Recusado pelo equipamento.");
        aba()->aoConcluir({ok, ok ? QStringLiteral("Pronto.") : QString(), erro, codigo}, reenvio);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), dialogo ? 1 : 0);
        QCOMPARE(reenvios, dialogo ? 1 : 0);
        if (dialogo) {
            QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Confirmar em ada2"));
            QCOMPARE(usuario.vistos()[0].textos.mid(0, 2),
                     (QStringList{"Recusado pelo equipamento.", "Isto apaga dados e não tem desfazer."}));
        }
        QCOMPARE(tela->linhaDeAviso()->texto(), status);
        QCOMPARE(tela->linhaDeAviso()->isHidden(), status.isEmpty());
        if (!status.isEmpty())
            QCOMPARE(tela->linhaDeAviso()->cor(), ok ? Rotulo::Ok : Rotulo::Perigo);
        QCOMPARE(eq.linhas(), (recarrega ? QStringList{kMontagens, kListar} : QStringList{}));
    }

    void confirmacaoCanceladaNaoMudaNada()
    {
        entrar();
        tela->mostrarAviso(QStringLiteral("antes"), Rotulo::Ciano);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        bool enviado = false;
        aba()->aoConcluir({false, QString(), QStringLiteral("<b>x</b> confirme"), QStringLiteral("precisa_confirmar")},
                          {QStringLiteral("ada2"), [&enviado] { enviado = true; }});
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].textos.first(), QStringLiteral("<b>x</b> confirme"));
        QVERIFY(!enviado);
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("antes"));
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void trocarDeAbaRecarregaASua()
    {
        entrar();
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{QStringLiteral("'/opt/zuna/bin/zfs' 'pool-listar'"),
                              QStringLiteral("'/opt/zuna/bin/zfs' 'scrub-status'")}));
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("smart"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaTelaDiscos(QStringLiteral("'smart-listar'"))});
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("discos"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kMontagens, kListar}));
    }

    void somenteLeitura()
    {
        entrarComo(QStringLiteral("leitor"));
        eq.limparComandos();
        entrar();
        QCOMPARE(eq.linhas(), (QStringList{kMontagens, kListar}));
        QCOMPARE(aba()->tabelaDiscos->rowCount(), 7);
        QVERIFY(!aba()->botaoCriar->isEnabled());
        QVERIFY(!aba()->botaoLimpar->isEnabled());
        escolher(QStringLiteral("ada2"));
        QVERIFY(!aba()->botaoPreparar->isHidden());
        QVERIFY(!aba()->botaoPreparar->isEnabled());
        QVERIFY(!aba()->botaoCriar->isEnabled());
        QCOMPARE(eq.linhas().last(), linhaDeInfo(QStringLiteral("ada2")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            QJsonObject d = discos.at(4).toObject();
            d.insert(QStringLiteral("model"), QStringLiteral("<b>Pen</b> drive com um nome de modelo bem comprido %1"));
            d.insert(QStringLiteral("resumo"),
                     QStringLiteral("Resumo com <i>marcação</i> & um texto longo que precisa "
                                    "quebrar a linha sem alargar a janela nem cortar nada."));
            QJsonObject hardware = d.value(QLatin1String("hardware")).toObject();
            hardware.insert(
                QStringLiteral("Um rótulo de hardware bem comprido que o equipamento mandou"),
                QStringLiteral("<i>valor</i> também comprido, que precisa ser cortado com reticências no fim"));
            d.insert(QStringLiteral("hardware"), hardware);
            discos.replace(4, d);
            m.insert(QStringLiteral("discos"), discos);
        });
        tela->show();
        entrar();
        escolher(QStringLiteral("da0"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("discos"))));
        escolher(QStringLiteral("ada4"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("discos-ada4"))));
        // The content area beside the open sidebar of a 1280×720 window.
        tela->resize(1000, 600);
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("discos-ada4-1280x720"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_discos, zuna::TesteTelaDiscos)
#include "tst_tela_discos.moc"
