// The ZFS panel on the disks screen against the simulated appliance: what
// each tab reads and in which order, the notice line's rules, the pools tab
// with its changes and dialogs, pool creation, and a read-only run.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "AcoesDaCelula.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaPoolsZfs.h"
#include "storage/PainelZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QDialog>
#include <QJsonArray>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace zfs = zuna::dominio::zfs;

namespace {

QString linhaPainelZfs(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

const QString kPoolListar = linhaPainelZfs(QStringLiteral("'pool-listar'"));
const QString kScrubStatus = linhaPainelZfs(QStringLiteral("'scrub-status'"));
const QStringList kLeituraDePools{kPoolListar, kScrubStatus};

// "perigo", "atencao" or "" for a cell's text colour.
QString tomDaCelulaZfs(const zuna::TabelaCyber* t, int l, int c)
{
    const QColor cor = t->corDaCelula(l, c);
    if (!cor.isValid())
        return QString();
    for (const char* papel : {"perigo", "atencao"})
        if (cor == zuna::teste::corDoPapel(QLatin1String(papel)))
            return QLatin1String(papel);
    return QStringLiteral("outra");
}

QList<zuna::teste::AcaoDaCelula> botoesDaLinhaZfs(zuna::TabelaCyber* t, int l)
{
    return zuna::teste::acoesDaCelula(t, l, zuna::AbaPoolsZfs::ColAcoes);
}

QJsonObject discoLivreZfs(const QString& nome, double bytes)
{
    return {{QStringLiteral("name"), nome},
            {QStringLiteral("model"), QStringLiteral("Disco de teste")},
            {QStringLiteral("size"), bytes},
            {QStringLiteral("bytes"), bytes},
            {QStringLiteral("tipo"), QStringLiteral("hdd")},
            {QStringLiteral("esquema"), QString()},
            {QStringLiteral("livres"), QJsonArray()},
            {QStringLiteral("particoes"), QJsonArray()}};
}

} // namespace

namespace zuna {

class TestePainelZfs : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    PainelZfs* painel() const { return tela->painelZfs; }
    AbaPoolsZfs* pools() const { return painel()->abaPools; }
    TabelaCyber* tabela() const { return pools()->tabelaDePools; }
    LinhaDeAviso* aviso() const { return tela->linhaDeAviso(); }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    void entrarComo(const QString& usuario)
    {
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
    }

    // The screen shown with its "zfs" tab: the panel reads its current tab.
    void mostrarZfs()
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(teste::esperarSemPedidos());
    }

    int linhaDoPool(const QString& nome) const
    {
        return teste::linhaComTexto(tabela(), AbaPoolsZfs::ColNome, nome);
    }

    teste::AcaoDaCelula botaoDoPool(const QString& nome, int indice)
    {
        return teste::acaoDaCelula(tabela(), linhaDoPool(nome), AbaPoolsZfs::ColAcoes, indice);
    }

    // Three more free disks, so every layout can be tried.
    void maisDiscosLivres()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            discos.append(discoLivreZfs(QStringLiteral("ada5"), 1000204886016.0));
            discos.append(discoLivreZfs(QStringLiteral("ada6"), 2048.0));
            discos.append(discoLivreZfs(QStringLiteral("ada7"), 1536.0));
            m.insert(QStringLiteral("discos"), discos);
        });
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
        tela->resize(1280, 720);
        eq.limparComandos();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // ---- The frame ----

    void construcaoNaoLeNada()
    {
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(painel()->abas->abaAtual(), QStringLiteral("pools"));
        QVERIFY(aviso()->isHidden());
        QCOMPARE(tabela()->rowCount(), 0);
        QVERIFY(tabela()->mensagemVazia().startsWith(QStringLiteral("Nenhum pool neste equipamento.\n\n")));
        QCOMPARE(pools()->botaoVerificacaoMensal->text(), QStringLiteral("VERIFICAÇÃO MENSAL: --"));
    }

    // Each tab's reads, in the order the appliance received them.
    void leiturasDeCadaAba_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("pools") << "pools" << kLeituraDePools;
        QTest::newRow("datasets") << "datasets"
                                  << QStringList{linhaPainelZfs(QStringLiteral("'dataset-listar'")), kPoolListar};
        QTest::newRow("snapshots") << "snapshots"
                                   << QStringList{linhaPainelZfs(QStringLiteral("'snapshot-listar'")),
                                                  linhaPainelZfs(QStringLiteral("'dataset-listar'"))};
        QTest::newRow("autosnap") << "autosnap" << QStringList{linhaPainelZfs(QStringLiteral("'autosnap-listar'"))};
        QTest::newRow("repl") << "repl" << QStringList{linhaPainelZfs(QStringLiteral("'repl-listar'"))};
        QTest::newRow("be") << "be" << QStringList{linhaPainelZfs(QStringLiteral("'be-listar'"))};
    }
    void leiturasDeCadaAba()
    {
        QFETCH(QString, aba);
        QFETCH(QStringList, linhas);
        mostrarZfs();
        painel()->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        // The screen's reload (after a change, say) reads the panel's tab.
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), linhas);
        eq.limparComandos();
        // Leaving the screen's tab and coming back reads it again.
        tela->abas->mostrar(QStringLiteral("smart"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        mostrarZfs();
        QCOMPARE(eq.linhas(), linhas);
    }

    // An element a tab's list holds and cannot show is said on the screen's
    // information line, never dropped without a word.
    void ilegiveisDitosEmCadaAba_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("chave"); // of the storage model
        QTest::addColumn<QJsonValue>("elemento");
        QTest::addColumn<QString>("dito");
        QTest::newRow("pools") << "pools"
                               << "pools" << QJsonValue(QJsonObject{{QStringLiteral("name"), QString()}})
                               << "1 pool não pôde ser lido.";
        QTest::newRow("autosnap") << "autosnap"
                                  << "politicas" << QJsonValue(QJsonObject{{QStringLiteral("dataset"), QJsonValue()}})
                                  << "1 política não pôde ser lida.";
        QTest::newRow("repl") << "repl"
                              << "destinos" << QJsonValue(QJsonObject{{QStringLiteral("id"), 9}})
                              << "1 destino não pôde ser lido.";
        QTest::newRow("be") << "be"
                            << "bes" << QJsonValue(QJsonArray{QStringLiteral("default")})
                            << "1 ambiente de boot não pôde ser lido.";
    }
    void ilegiveisDitosEmCadaAba()
    {
        QFETCH(QString, aba);
        QFETCH(QString, chave);
        QFETCH(QJsonValue, elemento);
        QFETCH(QString, dito);
        mudarModelo([&](QJsonObject& m) {
            QJsonArray lista = m.value(chave).toArray();
            lista.append(elemento);
            m.insert(chave, lista);
        });
        mostrarZfs();
        painel()->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaDeInformacao()->texto(), dito);
        QVERIFY(aviso()->isHidden());
    }

    // Pools none of which could be read: a failed read over the rows read
    // before, never "no pool".
    void poolsNenhumLegivel()
    {
        mostrarZfs();
        QCOMPARE(tabela()->rowCount(), 3);
        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("pools"), QJsonArray{QJsonObject{{QStringLiteral("name"), QString()}}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("O equipamento respondeu, mas sem a lista de pools."));
        QCOMPARE(tabela()->rowCount(), 3);
    }

    void poolsEntraNaPrimeiraVez()
    {
        mostrarZfs();
        QCOMPARE(eq.linhas(), kLeituraDePools);
        QCOMPARE(tabela()->rowCount(), 3);
        QCOMPARE(pools()->botaoVerificacaoMensal->text(), QStringLiteral("VERIFICAÇÃO MENSAL: LIGADA"));
        QVERIFY(aviso()->isHidden());
    }

    void segundaLeituraComFalhaEIgnorada()
    {
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("scrub-status"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Agenda ilegível.")));
        mostrarZfs();
        QCOMPARE(eq.linhas(), kLeituraDePools);
        QCOMPARE(tabela()->rowCount(), 3);
        QVERIFY(aviso()->isHidden());
        QCOMPARE(pools()->botaoVerificacaoMensal->text(), QStringLiteral("VERIFICAÇÃO MENSAL: --"));
        QVERIFY(!pools()->verificacaoMensalLigada);
    }

    void erroDaLeituraFicaDepoisDeUmaBoa()
    {
        mostrarZfs();
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("pool-listar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("zpool não respondeu.")));
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("pools"), QJsonArray()); });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("zpool não respondeu."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        QCOMPARE(tabela()->rowCount(), 3); // the rows read before stay
        eq.limparFalhas();
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tabela()->rowCount(), 0);
        QCOMPARE(aviso()->texto(), QStringLiteral("zpool não respondeu."));
        QVERIFY(!aviso()->isHidden());
    }

    void alteracaoQueFalhaTambemRecarrega()
    {
        mostrarZfs();
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("pool-exportar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O pool está ocupado.")));
        eq.limparComandos();
        botaoDoPool(QStringLiteral("dados"), 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaPainelZfs(QStringLiteral(R"('pool-exportar' '{"name":"dados"}')")), kPoolListar,
                              kScrubStatus}));
        QCOMPARE(aviso()->texto(), QStringLiteral("O pool está ocupado."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
    }

    // ---- The pools table ----

    void linhasDaTabela_data()
    {
        QTest::addColumn<QString>("saude");
        QTest::addColumn<QString>("scrub");
        QTest::addColumn<int>("uso");
        QTest::addColumn<qint64>("tamanho");
        QTest::addColumn<QString>("textoDaSaude");
        QTest::addColumn<QString>("tomDaSaude");
        QTest::addColumn<QString>("tomDoUso");
        QTest::addColumn<QString>("textoDoTamanho");
        QTest::newRow("ONLINE, 79%") << "ONLINE"
                                     << "" << 79 << qint64(1536) << "ONLINE"
                                     << ""
                                     << ""
                                     << "1.5 KB";
        QTest::newRow("ONLINE, 80%") << "ONLINE"
                                     << "sem erros" << 80 << qint64(1048576) << "ONLINE · sem erros"
                                     << ""
                                     << "atencao"
                                     << "1.0 MB";
        QTest::newRow("em minúsculas") << "online"
                                       << "" << 10 << qint64(0) << "online"
                                       << "perigo"
                                       << ""
                                       << "0 B";
        QTest::newRow("sem saúde") << ""
                                   << "" << 0 << qint64(-5) << ""
                                   << "perigo"
                                   << ""
                                   << "—";
        QTest::newRow("degradado e cheio") << "DEGRADED"
                                           << "reparou 12K" << 95 << qint64(1023) << "DEGRADED · reparou 12K"
                                           << "perigo"
                                           << "atencao"
                                           << "1023 B";
    }
    void linhasDaTabela()
    {
        QFETCH(QString, saude);
        QFETCH(QString, scrub);
        QFETCH(int, uso);
        QFETCH(qint64, tamanho);
        zfs::Pool p;
        p.nome = QStringLiteral("tank");
        p.saude = saude;
        p.scrub = scrub;
        p.capacidade = uso;
        p.tamanho = tamanho;
        pools()->aplicarPools({p});
        QCOMPARE(tabela()->rowCount(), 1);
        QTEST(tabela()->texto(0, AbaPoolsZfs::ColSaude), "textoDaSaude");
        QTEST(tomDaCelulaZfs(tabela(), 0, AbaPoolsZfs::ColSaude), "tomDaSaude");
        QTEST(tomDaCelulaZfs(tabela(), 0, AbaPoolsZfs::ColUso), "tomDoUso");
        QTEST(tabela()->texto(0, AbaPoolsZfs::ColTamanho), "textoDoTamanho");
        QCOMPARE(tabela()->texto(0, AbaPoolsZfs::ColUso), QStringLiteral("%1%").arg(uso));
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void listaVaziaMostraOTextoDeTabelaVazia()
    {
        mostrarZfs();
        pools()->aplicarPools({});
        QCOMPARE(tabela()->rowCount(), 0);
    }

    // ---- The monthly scrub ----

    void verificacaoMensal_data()
    {
        QTest::addColumn<int>("estado"); // -1: never read, -2: read, then a read failed, 0 off, 1 on
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("papel");
        QTest::addColumn<QString>("enviado");
        // Unread, the schedule has no other way to be turned: nothing is sent.
        QTest::newRow("nunca lida") << -1 << "VERIFICAÇÃO MENSAL: --"
                                    << "fraco"
                                    << "";
        QTest::newRow("lida, depois falhou") << -2 << "VERIFICAÇÃO MENSAL: --"
                                             << "fraco"
                                             << "";
        QTest::newRow("ligada") << 1 << "VERIFICAÇÃO MENSAL: LIGADA"
                                << "ok"
                                << "false";
        QTest::newRow("desligada") << 0 << "VERIFICAÇÃO MENSAL: DESLIGADA"
                                   << "fraco"
                                   << "true";
    }
    void verificacaoMensal()
    {
        QFETCH(int, estado);
        QFETCH(QString, enviado);
        if (estado == -1)
            eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("scrub-status"), sim::Falha::lixo());
        else if (estado >= 0)
            mudarModelo([estado](QJsonObject& m) { m.insert(QStringLiteral("scrub_agendado"), estado == 1); });
        mostrarZfs();
        if (estado == -2) {
            QCOMPARE(pools()->botaoVerificacaoMensal->text(), QStringLiteral("VERIFICAÇÃO MENSAL: LIGADA"));
            eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("scrub-status"), sim::Falha::lixo());
            pools()->recarregar();
            QVERIFY(teste::esperarSemPedidos());
        }
        QTEST(pools()->botaoVerificacaoMensal->text(), "texto");
        QFETCH(QString, papel);
        QCOMPARE(pools()->botaoVerificacaoMensal->corDaVariante(), teste::corDoPapel(papel));
        eq.limparComandos();
        if (enviado.isEmpty()) {
            QVERIFY(!pools()->botaoVerificacaoMensal->isEnabled());
            QCOMPARE(pools()->botaoVerificacaoMensal->toolTip(),
                     QStringLiteral("VERIFICAÇÃO MENSAL: o agendamento não foi lido do equipamento."));
            pools()->alternarVerificacaoMensal(); // the handler refuses too
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(eq.linhas(), QStringList{});
            // Its read failed: none comes by waiting.
            QCOMPARE(aviso()->texto(),
                     QStringLiteral("Não foi possível ler o agendamento da verificação mensal; nada "
                                    "foi enviado. Saia desta tela e volte a ela para ler de novo."));
            return;
        }
        QVERIFY(pools()->botaoVerificacaoMensal->isEnabled());
        pools()->botaoVerificacaoMensal->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(),
                 linhaPainelZfs(QStringLiteral(R"('scrub-agendar' '{"enabled":%1}')").arg(enviado)));
        QCOMPARE(eq.linhas().mid(1), kLeituraDePools);
        QCOMPARE(aviso()->texto(),
                 enviado == QLatin1String("true") ? QStringLiteral("Verificação mensal agendada.")
                                                  : QStringLiteral("Agendamento removido."));
        QCOMPARE(aviso()->cor(), Rotulo::Ok);
    }

    // ---- Dialogs ----

    // Every dialog cancelled: nothing sent, nothing shown.
    void dialogosCanceladosNaoEnviamNada_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("verificar agora") << "verificarAgora"
                                         << "Verificar todos os conjuntos de discos agora?";
        QTest::newRow("verificar um") << "verificar"
                                      << "Verificar o conjunto dados agora?";
        QTest::newRow("importar") << "importar"
                                  << "Importar pool";
        QTest::newRow("destruir") << "destruir"
                                  << "Destruir o pool dados?";
    }
    void dialogosCanceladosNaoEnviamNada()
    {
        QFETCH(QString, acao);
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        if (acao == QLatin1String("verificarAgora"))
            pools()->botaoVerificarAgora->click();
        else if (acao == QLatin1String("verificar"))
            botaoDoPool(QStringLiteral("dados"), 1)->click();
        else if (acao == QLatin1String("importar"))
            pools()->importarPool();
        else
            botaoDoPool(QStringLiteral("dados"), 3)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QTEST(usuario.vistos()[0].titulo, "titulo");
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(aviso()->isHidden());
    }

    void verificarAgoraEImportarEnviam()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().size(), 3);
            QVERIFY(d.confirmar());
        });
        pools()->verificarAgora();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaPainelZfs(QStringLiteral("'scrub-executar'")));
        QCOMPARE(aviso()->texto(), QStringLiteral("Verificação iniciada. Ela roda em segundo plano e leva horas."));

        // Export, then import by the name typed (trimmed).
        QVERIFY(botaoDoPool(QStringLiteral("dados"), 2));
        botaoDoPool(QStringLiteral("dados"), 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(linhaDoPool(QStringLiteral("dados")), -1);
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome do pool"), QStringLiteral("  dados "));
            QVERIFY(d.confirmar());
        });
        pools()->importarPool();
        QVERIFY(teste::esperarSemPedidos());
        // The pools read right before the import (what an import whose
        // answer never came is checked against), the import, the reload.
        QCOMPARE(eq.linhas(),
                 (QStringList{kPoolListar, linhaPainelZfs(QStringLiteral(R"('pool-importar' '{"name":"dados"}')")),
                              kPoolListar, kScrubStatus}));
        QCOMPARE(aviso()->texto(), QStringLiteral("Pool importado."));
        QVERIFY(linhaDoPool(QStringLiteral("dados")) >= 0);
    }

    // Importing asks for a name: an empty one is refused in the dialog.
    void importarSemNomeRecusa()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Pool"), QStringLiteral("   "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe o nome do pool."));
            d.preencher(QStringLiteral("Pool"), QStringLiteral("dados\nzroot"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Use uma linha só, sem caracteres de controle."));
            d.cancelar();
        });
        pools()->importarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void exportarSaiNaHora()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        botaoDoPool(QStringLiteral("dados"), 2)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaPainelZfs(QStringLiteral(R"('pool-exportar' '{"name":"dados"}')")), kPoolListar,
                              kScrubStatus}));
        QCOMPARE(aviso()->texto(), QStringLiteral("Pool exportado."));
        QCOMPARE(aviso()->cor(), Rotulo::Ok);
    }

    // The report of a degraded pool holds "<" and "&": shown as they are.
    void saudeDoConjuntoEscapada()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        const auto saude = botaoDoPool(QStringLiteral("arquivo"), 0);
        QVERIFY(saude);
        QCOMPARE(saude->toolTip(), QStringLiteral("Ver a saúde dos discos deste conjunto"));
        saude->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaPainelZfs(QStringLiteral(R"('pool-status' '{"pool":"arquivo"}')"))});
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Saúde de arquivo"));
        const QString texto = usuario.vistos()[0].textoDaAjuda;
        QVERIFY2(texto.contains(QStringLiteral("'zpool replace arquivo <disco-velho> <disco-novo>' & rode")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("da2       UNAVAIL")));
        QVERIFY(aviso()->isHidden());

        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("pool-status"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Pool sumiu.")));
        pools()->mostrarSaudeDoConjunto(QStringLiteral("arquivo"));
        QCOMPARE(aviso()->texto(), QStringLiteral("Lendo a saúde de arquivo…"));
        QCOMPARE(aviso()->cor(), Rotulo::Ok);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Pool sumiu."));
        QCOMPARE(usuario.vistos().size(), 1);
    }

    // The health of a pool of many disks shows whole, to its last line, and
    // copies whole.
    void saudeDoConjuntoInteira()
    {
        mostrarZfs();
        const QString saida = teste::saidaComum();
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("pool-status"), sim::Falha::hostil(saida.toUtf8()));
        UsuarioDeDialogos usuario;
        usuario.responder([&saida](DialogoAberto& d) {
            d.conferirSaidaInteira(saida);
            QVERIFY(d.confirmar());
        });
        pools()->mostrarSaudeDoConjunto(QStringLiteral("arquivo"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparFalhas();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    // The pool's name goes escaped into the dialog and raw into the word and
    // the command.
    void destruirPedeONome()
    {
        const QString nome = QStringLiteral("a<b>&c");
        mostrarZfs();
        pools()->aplicarPools({[&] {
            zfs::Pool p;
            p.nome = nome;
            p.saude = QStringLiteral("ONLINE");
            return p;
        }()});
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destruir o pool a<b>&c?"));
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("O pool <b>a&lt;b&gt;&amp;c</b> e <b>todos os datasets, "
                                    "snapshots e dados dentro dele</b> serão apagados."));
            QCOMPARE(d.textos().mid(1, 2), (QStringList{"Isto não tem desfazer.", "Digite a<b>&c para confirmar:"}));
            d.digitarConfirmacao(QStringLiteral("abc"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("  A<B>&C "));
            QVERIFY(d.confirmar());
        });
        botaoDoPool(nome, 3)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaPainelZfs(QStringLiteral(R"('pool-destruir' '{"name":"a<b>&c"}')")));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo); // the appliance has no such pool
        QCOMPARE(eq.linhas().mid(1), kLeituraDePools);
    }

    void destruirDeVerdade()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("dados"));
        botaoDoPool(QStringLiteral("dados"), 3)->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaPainelZfs(QStringLiteral(R"('pool-destruir' '{"name":"dados"}')")));
        QCOMPARE(aviso()->texto(), QStringLiteral("Pool dados destruído."));
        QCOMPARE(linhaDoPool(QStringLiteral("dados")), -1);
        QCOMPARE(tabela()->rowCount(), 2);
    }

    // ---- Pool creation ----

    void criarSemDiscoLivre()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            for (int i = 0; i < discos.size(); ++i) {
                QJsonObject d = discos.at(i).toObject();
                d.insert(QStringLiteral("em_uso"), true);
                discos.replace(i, d);
            }
            m.insert(QStringLiteral("discos"), discos);
        });
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{linhaPainelZfs(QStringLiteral("'pool-discos'"))});
        QCOMPARE(aviso()->texto(), QStringLiteral("Não há disco livre neste equipamento para montar um pool."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
    }

    void criarComLeituraQueFalha()
    {
        eq.definirFalha(QStringLiteral("zfs"), QStringLiteral("pool-discos"), sim::Falha::vazia());
        mostrarZfs();
        UsuarioDeDialogos usuario;
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        QVERIFY(!aviso()->texto().isEmpty());
    }

    // The checks in their order; the first that fails is shown.
    void conferenciaDaCriacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arranjo");
        QTest::addColumn<int>("marcados");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome em branco") << "   "
                                        << "stripe" << 1 << "Dê um nome ao pool.";
        QTest::newRow("nome vazio, nenhum disco") << ""
                                                  << "mirror" << 0 << "Dê um nome ao pool.";
        QTest::newRow("nenhum disco") << "tank"
                                      << "stripe" << 0 << "Escolha ao menos um disco.";
        QTest::newRow("mirror com 1") << "tank"
                                      << "mirror" << 1
                                      << "Este arranjo precisa de pelo menos 2 discos (você escolheu 1).";
        QTest::newRow("raidz1 com 2") << "tank"
                                      << "raidz1" << 2
                                      << "Este arranjo precisa de pelo menos 3 discos (você escolheu 2).";
        QTest::newRow("raidz2 com 3") << "tank"
                                      << "raidz2" << 3
                                      << "Este arranjo precisa de pelo menos 4 discos (você escolheu 3).";
        QTest::newRow("raidz3 com 4") << "tank"
                                      << "raidz3" << 4
                                      << "Este arranjo precisa de pelo menos 5 discos (você escolheu 4).";
        QTest::newRow("raidz3 com 5") << "tank"
                                      << "raidz3" << 5 << "";
        QTest::newRow("stripe com 1") << "tank"
                                      << "stripe" << 1 << "";
    }
    void conferenciaDaCriacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, arranjo);
        QFETCH(int, marcados);
        QFETCH(QString, erro);
        maisDiscosLivres();
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        QStringList caixas;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Criar pool"));
            d.preencher(QStringLiteral("nome do pool (ex: tank)"), nome);
            d.escolher(QStringLiteral("Arranjo"), arranjo);
            caixas = {QStringLiteral("ada2  (3.6 TB)"), QStringLiteral("ada3  (931.5 GB)"),
                      QStringLiteral("ada5  (931.5 GB)"), QStringLiteral("ada6  (2.0 KB)"),
                      QStringLiteral("ada7  (1.5 KB)")};
            for (int i = 0; i < marcados; ++i)
                d.marcar(caixas.at(i), true);
            QCOMPARE(d.confirmar(), erro.isEmpty());
            QCOMPARE(d.erro(), erro);
            if (!d.aceito())
                d.cancelar();
        });
        usuario.cancelar(); // the typed confirmation, when the form was accepted
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaPainelZfs(QStringLiteral("'pool-discos'"))});
        QVERIFY(aviso()->isHidden());
    }

    // A trimmed name everywhere; the disks in the order of their boxes.
    void criarPoolEnviaNaOrdem()
    {
        maisDiscosLivres();
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(),
                     QStringLiteral("Um pool junta discos num espaço só. Escolha o arranjo "
                                    "conforme quanta falha de disco ele deve aguentar."));
            d.preencher(QStringLiteral("nome do pool (ex: tank)"), QStringLiteral("  tank  "));
            d.escolher(QStringLiteral("Arranjo"), QStringLiteral("raidz1"));
            d.marcar(QStringLiteral("ada7  (1.5 KB)"), true);
            d.marcar(QStringLiteral("ada3  (931.5 GB)"), true);
            d.marcar(QStringLiteral("ada5  (931.5 GB)"), true);
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Criar o pool tank?"));
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("Os discos <b>ada3, ada5, ada7</b> serão apagados e "
                                    "passarão a formar o pool <b>tank</b> (raidz1)."));
            d.digitarConfirmacao(QStringLiteral("  tank  "));
            QVERIFY(d.confirmar());
        });
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(
            eq.linhas().mid(0, 3),
            (QStringList{linhaPainelZfs(QStringLiteral("'pool-discos'")), kPoolListar,
                         linhaPainelZfs(QStringLiteral(
                             R"('pool-criar' '{"disks":["ada3","ada5","ada7"],"name":"tank","type":"raidz1"}')"))}));
        QCOMPARE(eq.linhas().mid(3), kLeituraDePools);
        QCOMPARE(aviso()->texto(), QStringLiteral("Pool tank criado."));
        QVERIFY(linhaDoPool(QStringLiteral("tank")) >= 0);
    }

    // Many disks ticked: the confirmation names the first eight and how
    // many more; the command carries them all.
    void criarPoolComMuitosDiscosLimitaALista()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            for (int i = 10; i < 21; ++i)
                discos.append(discoLivreZfs(QStringLiteral("da%1").arg(i), 1099511627776.0));
            m.insert(QStringLiteral("discos"), discos);
        });
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("grande"));
            for (int i = 10; i < 21; ++i)
                d.marcar(QStringLiteral("da%1  (1.0 TB)").arg(i), true);
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("Os discos <b>da10, da11, da12, da13, da14, da15, da16, da17 +3</b> serão "
                                    "apagados e passarão a formar o pool <b>grande</b> (stripe)."));
            d.digitarConfirmacao(QStringLiteral("grande"));
            QVERIFY(d.confirmar());
        });
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY2(eq.linhas().value(2).contains(QLatin1String(
                     R"("disks":["da10","da11","da12","da13","da14","da15","da16","da17","da18","da19","da20"])")),
                 qPrintable(eq.linhas().value(2)));
    }

    void confirmacaoDaCriacaoCancelada()
    {
        mostrarZfs();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome do pool (ex: tank)"), QStringLiteral("tank"));
            d.marcar(QStringLiteral("ada2  (3.6 TB)"), true);
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(eq.linhas(), QStringList{linhaPainelZfs(QStringLiteral("'pool-discos'"))});
        QVERIFY(aviso()->isHidden());
    }

    // ---- Read-only ----

    void somenteLeitura()
    {
        entrarComo(QStringLiteral("leitor"));
        eq.limparComandos();
        mostrarZfs();
        QCOMPARE(eq.linhas(), kLeituraDePools);
        const int l = linhaDoPool(QStringLiteral("dados"));
        const auto botoes = botoesDaLinhaZfs(tabela(), l);
        QCOMPARE(botoes.size(), 4);
        QVERIFY(botoes[0]->isEnabled());
        for (int i : {1, 2, 3})
            QVERIFY(!botoes[i]->isEnabled());
        // Disabled, each names its action and why.
        QCOMPARE(botoes[1]->toolTip(), QStringLiteral("Verificar: sua sessão é somente leitura."));
        QCOMPARE(botoes[2]->toolTip(), QStringLiteral("Exportar: sua sessão é somente leitura."));
        QCOMPARE(botoes[3]->toolTip(), QStringLiteral("Destruir: sua sessão é somente leitura."));

        // The header buttons are unavailable the same way, each naming its action.
        for (auto [botao, acao] :
             {std::pair{pools()->botaoVerificarAgora, "VERIFICAR AGORA"},
              std::pair{pools()->botaoVerificacaoMensal, "VERIFICAÇÃO MENSAL"},
              std::pair{pools()->botaoImportar, "IMPORTAR POOL"}, std::pair{pools()->botaoCriarPool, "CRIAR POOL"}}) {
            QVERIFY2(!botao->isEnabled(), acao);
            QCOMPARE(botao->toolTip(),
                     QStringLiteral("%1: sua sessão é somente leitura.").arg(QString::fromUtf8(acao)));
        }
        // Their handlers refuse by themselves on the notice line.
        UsuarioDeDialogos usuario;
        const QList<std::function<void()>> cliques{
            [this] { pools()->verificarAgora(); }, [this] { pools()->alternarVerificacaoMensal(); },
            [this] { pools()->importarPool(); }, [this] { pools()->abrirCriarPool(); },
            [this] { pools()->destruirPool(QStringLiteral("dados")); }};
        for (const auto& clicar : cliques) {
            eq.limparComandos();
            tela->limparAviso();
            clicar();
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(eq.linhas(), QStringList{});
            QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);
            QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        }
        QVERIFY(!pools()->botaoVerificarAgora->isEnabled());
        QCOMPARE(usuario.vistos().size(), 0);

        // The health report works.
        botoes[0]->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaPainelZfs(QStringLiteral(R"('pool-status' '{"pool":"dados"}')"))});
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Saúde de dados"));
    }

    // Every other tab's header buttons as well: unavailable to a read-only
    // session, each naming its action.
    void cabecalhoDeCadaAbaSomenteLeitura_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QStringList>("acoes");
        QTest::newRow("datasets") << "datasets" << QStringList{QStringLiteral("CRIAR DATASET")};
        QTest::newRow("snapshots") << "snapshots" << QStringList{QStringLiteral("CRIAR SNAPSHOT")};
        QTest::newRow("autosnap") << "autosnap"
                                  << QStringList{QStringLiteral("APLICAR_CRON"), QStringLiteral("EXECUTAR_AGORA"),
                                                 QStringLiteral("NOVA_POLICY")};
        QTest::newRow("repl") << "repl" << QStringList{QStringLiteral("NOVO_DESTINO")};
        QTest::newRow("be") << "be" << QStringList{QStringLiteral("Novo ambiente de boot")};
    }
    void cabecalhoDeCadaAbaSomenteLeitura()
    {
        QFETCH(QString, aba);
        QFETCH(QStringList, acoes);
        entrarComo(QStringLiteral("leitor"));
        mostrarZfs();
        painel()->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        QStringList dicas;
        const auto botoes = painel()->abas->paginaAtual()->findChildren<BotaoCyber*>();
        for (const BotaoCyber* b : botoes) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            dicas << b->toolTip();
        }
        QStringList esperadas;
        for (const QString& acao : std::as_const(acoes))
            esperadas << QStringLiteral("%1: sua sessão é somente leitura.").arg(acao);
        QCOMPARE(dicas, esperadas);
    }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        maisDiscosLivres();
        mudarModelo([](QJsonObject& m) {
            QJsonArray lista = m.value(QLatin1String("pools")).toArray();
            QJsonObject p = lista.at(2).toObject();
            p.insert(QStringLiteral("name"), QStringLiteral("arquivo_<b>morto</b>_com_um_nome_bem_comprido_demais"));
            p.insert(QStringLiteral("scrub"),
                     QStringLiteral("verificação em 10/12/2026 reparou 12K com 3 erros em "
                                    "blocos de metadados & dados <i>antigos</i>"));
            lista.replace(2, p);
            m.insert(QStringLiteral("pools"), lista);
        });
        tela->show();
        mostrarZfs();
        tela->mostrarAviso(QStringLiteral("Verificação iniciada. Ela roda em segundo plano e leva horas — texto longo "
                                          "do equipamento que precisa quebrar a linha sem alargar a janela."),
                           Rotulo::Ok);
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-pools"))));

        UsuarioDeDialogos usuario;
        bool salvo = false;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome do pool (ex: tank)"), QStringLiteral("tank"));
            d.escolher(QStringLiteral("Arranjo"), QStringLiteral("mirror"));
            d.marcar(QStringLiteral("ada2  (3.6 TB)"), true);
            d.confirmar();
            d.dialogo()->adjustSize();
            salvo = d.dialogo()->grab().save(captura.arquivo(QStringLiteral("zfs-criar-pool")));
            d.cancelar();
        });
        pools()->abrirCriarPool();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(salvo);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_painel_zfs, zuna::TestePainelZfs)
#include "tst_painel_zfs.moc"
