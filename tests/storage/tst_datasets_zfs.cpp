// The datasets and snapshots tabs of the ZFS panel against the simulated
// appliance: the adjustment's properties and their chain, dataset creation,
// snapshots taken, rolled back and destroyed, and a read-only run.

#include "AcoesDaCelula.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaDatasetsZfs.h"
#include "storage/AbaSnapshotsZfs.h"
#include "storage/PainelZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString linhaDatasetsZfs(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

QString linhaDePropriedade(const QString& dataset, const QString& mudanca)
{
    const QString propriedade = mudanca.section(QLatin1Char('='), 0, 0);
    const QString valor = mudanca.section(QLatin1Char('='), 1);
    return linhaDatasetsZfs(QStringLiteral(R"('dataset-set' '{"name":"%1","property":"%2","value":"%3"}')")
                                .arg(dataset, propriedade, valor));
}

const QString kDatasetListar = linhaDatasetsZfs(QStringLiteral("'dataset-listar'"));
const QString kSnapshotListar = linhaDatasetsZfs(QStringLiteral("'snapshot-listar'"));
const QStringList kLeituraDeDatasets{kDatasetListar, linhaDatasetsZfs(QStringLiteral("'pool-listar'"))};
const QStringList kLeituraDeSnapshots{kSnapshotListar, kDatasetListar};

// The session's requests and the lists read on the pool threads: datasets
// and snapshots become records there and come back in a queued call.
bool esperarTudo()
{
    for (int volta = 0; volta < 3; ++volta) {
        if (!zuna::teste::esperarSemPedidos())
            return false;
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::processEvents();
    }
    return zuna::teste::esperarSemPedidos();
}

// A field left as it was.
const QString kIntocado = QStringLiteral("=");

} // namespace

namespace zuna {

class TesteDatasetsZfs : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    PainelZfs* painel() const { return tela->painelZfs; }
    AbaDatasetsZfs* datasets() const { return painel()->abaDatasets; }
    AbaSnapshotsZfs* snapshots() const { return painel()->abaSnapshots; }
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

    // The screen on its "zfs" tab, the panel on `aba`; the log starts empty.
    void mostrar(const QString& aba)
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        painel()->abas->mostrar(aba);
        QVERIFY(esperarTudo());
        eq.limparComandos();
    }

    static int linhaCom(TabelaCyber* t, int coluna, const QString& texto)
    {
        return teste::linhaComTexto(t, coluna, texto);
    }

    static QList<teste::AcaoDaCelula> botoes(TabelaCyber* t, int linha, int coluna)
    {
        return teste::acoesDaCelula(t, linha, coluna);
    }

    teste::AcaoDaCelula botaoDoDataset(const QString& nome, int indice)
    {
        const auto b =
            botoes(datasets()->tabelaDeDatasets, linhaCom(datasets()->tabelaDeDatasets, AbaDatasetsZfs::ColNome, nome),
                   AbaDatasetsZfs::ColAcoes);
        return b.value(indice);
    }

    teste::AcaoDaCelula botaoDoSnapshot(const QString& nome, int indice)
    {
        const auto b = botoes(snapshots()->tabelaDeSnapshots,
                              linhaCom(snapshots()->tabelaDeSnapshots, AbaSnapshotsZfs::ColSnapshot, nome),
                              AbaSnapshotsZfs::ColAcoes);
        return b.value(indice);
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
        QVERIFY(esperarTudo());
    }

    void leiturasDasDuasAbas()
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(esperarTudo());
        eq.limparComandos();
        painel()->abas->mostrar(QStringLiteral("datasets"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas(), kLeituraDeDatasets);
        QCOMPARE(datasets()->tabelaDeDatasets->rowCount(), 5);
        const int l = linhaCom(datasets()->tabelaDeDatasets, AbaDatasetsZfs::ColNome, QStringLiteral("dados/backup"));
        QCOMPARE(datasets()->tabelaDeDatasets->texto(l, AbaDatasetsZfs::ColUsado), QStringLiteral("800.0 GB"));
        QCOMPARE(datasets()->tabelaDeDatasets->texto(l, AbaDatasetsZfs::ColMontadoEm), QStringLiteral("/dados/backup"));
        QCOMPARE(datasets()->listaDePools.size(), 3);
        eq.limparComandos();
        painel()->abas->mostrar(QStringLiteral("snapshots"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas(), kLeituraDeSnapshots);
        QCOMPARE(snapshots()->tabelaDeSnapshots->rowCount(), 2);
        QCOMPARE(snapshots()->listaDeDatasets.size(), 5);
    }

    // ---- "Ajustar" ----

    // Dialog inputs against the properties sent, in their order.
    void ajusteEnviaSoOQueMudou_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("compressao"); // the entry's value; "" is "(atual)"
        QTest::addColumn<QString>("cota");
        QTest::addColumn<QString>("bloco");
        QTest::addColumn<QString>("atime");
        QTest::addColumn<QString>("somenteLeitura");
        QTest::addColumn<QString>("dedup");
        QTest::addColumn<QString>("montagem");
        QTest::addColumn<QStringList>("enviadas");
        const QString b = QStringLiteral("dados/backup"); // zstd, 1T, /dados/backup
        const QString r = QStringLiteral("zroot/ROOT");   // compression reported empty
        QTest::newRow("nada mexido") << b << "" << kIntocado << ""
                                     << ""
                                     << ""
                                     << "" << kIntocado << QStringList{};
        QTest::newRow("cota apagada") << b << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "" << kIntocado << QStringList{};
        QTest::newRow("cota igual com espaços") << b << ""
                                                << " 1T "
                                                << ""
                                                << ""
                                                << ""
                                                << "" << kIntocado << QStringList{};
        QTest::newRow("tamanho de bloco sempre") << b << "" << kIntocado << " 128K "
                                                 << ""
                                                 << ""
                                                 << "" << kIntocado << QStringList{"recordsize=128K"};
        QTest::newRow("três estados") << b << "" << kIntocado << ""
                                      << "on"
                                      << "on"
                                      << "off" << kIntocado << QStringList{"atime=on", "readonly=on", "dedup=off"};
        QTest::newRow("(atual) de compressão vazia não manda off") << r << "" << kIntocado << ""
                                                                   << ""
                                                                   << ""
                                                                   << "" << kIntocado << QStringList{};
        QTest::newRow("off escolhido em compressão vazia") << r << "off" << kIntocado << ""
                                                           << ""
                                                           << ""
                                                           << "" << kIntocado << QStringList{"compression=off"};
        QTest::newRow("a mesma compressão mais abaixo") << b << "zstd" << kIntocado << ""
                                                        << ""
                                                        << ""
                                                        << "" << kIntocado << QStringList{};
        QTest::newRow("outra compressão") << b << "lz4" << kIntocado << ""
                                          << ""
                                          << ""
                                          << "" << kIntocado << QStringList{"compression=lz4"};
        QTest::newRow("tudo, montagem por último")
            << b << "gzip-9"
            << "2T"
            << "1M"
            << "off"
            << "off"
            << "on"
            << "/mnt/copias" << QStringList{"compression=gzip-9", "quota=2T", "recordsize=1M",         "atime=off",
                                            "readonly=off",       "dedup=on", "mountpoint=/mnt/copias"};
        QTest::newRow("montagem apagada") << b << "" << kIntocado << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "" << QStringList{};
    }
    void ajusteEnviaSoOQueMudou()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, compressao);
        QFETCH(QString, cota);
        QFETCH(QString, bloco);
        QFETCH(QString, atime);
        QFETCH(QString, somenteLeitura);
        QFETCH(QString, dedup);
        QFETCH(QString, montagem);
        QFETCH(QStringList, enviadas);
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Ajustar %1").arg(dataset));
            QComboBox* escolha = d.seletor(QStringLiteral("Compressão"));
            QCOMPARE(escolha->count(), 7);
            QCOMPARE(escolha->currentIndex(), 0);
            if (!compressao.isEmpty())
                d.escolher(QStringLiteral("Compressão"), compressao);
            if (cota != kIntocado)
                d.preencher(QStringLiteral("Cota"), cota);
            d.preencher(QStringLiteral("Tamanho de bloco"), bloco);
            d.escolher(QStringLiteral("Gravar último acesso"), atime);
            d.escolher(QStringLiteral("Somente leitura"), somenteLeitura);
            d.escolher(QStringLiteral("Deduplicação"), dedup);
            if (montagem != kIntocado)
                d.preencher(QStringLiteral("Montado em"), montagem);
            QVERIFY(d.confirmar());
        });
        botaoDoDataset(dataset, 1)->click();
        QVERIFY(esperarTudo());
        if (enviadas.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            QCOMPARE(aviso()->texto(), QStringLiteral("Nada foi alterado."));
            QCOMPARE(aviso()->cor(), Rotulo::Ok);
            return;
        }
        QStringList esperadas;
        QStringList nomes;
        for (const QString& m : enviadas) {
            esperadas << linhaDePropriedade(dataset, m);
            nomes << m.section(QLatin1Char('='), 0, 0);
        }
        QCOMPARE(eq.linhas(), esperadas + kLeituraDeDatasets);
        QCOMPARE(aviso()->texto(), QStringLiteral("Ajustado: %1.").arg(nomes.join(QStringLiteral(", "))));
        QCOMPARE(aviso()->cor(), Rotulo::Ok);
    }

    void ajusteMostraOQueFoiLido()
    {
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.seletor(QStringLiteral("Compressão"))->itemText(0), QStringLiteral("off  (atual)"));
            QCOMPARE(d.seletor(QStringLiteral("Compressão"))->itemText(1), QStringLiteral("desligada"));
            QCOMPARE(d.campo(QStringLiteral("Cota"))->text(), QStringLiteral("none"));
            QCOMPARE(d.campo(QStringLiteral("Montado em"))->text(), QStringLiteral("none"));
            QCOMPARE(d.seletor(QStringLiteral("Deduplicação"))->currentText(), QStringLiteral("(não mexer)"));
            QCOMPARE(d.textos().first(),
                     QStringLiteral("Em uso agora: 6.0 GB. Só o que for mudado aqui é enviado ao equipamento."));
            d.cancelar();
        });
        botaoDoDataset(QStringLiteral("zroot/ROOT"), 1)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(aviso()->isHidden());
    }

    // One property at a time; the first refusal stops the rest.
    void cadeiaDoAjuste_data()
    {
        QTest::addColumn<QString>("recusada");
        QTest::addColumn<QStringList>("enviadas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("ok");
        QTest::newRow("todas aceitas") << "" << QStringList{"compression=lz4", "quota=2T", "mountpoint=/mnt/b"}
                                       << "Ajustado: compression, quota, mountpoint." << true;
        QTest::newRow("a segunda recusada")
            << "quota" << QStringList{"compression=lz4", "quota=2T"}
            << "Falhou em quota: O equipamento não deixou mudar quota agora. — o que já foi aplicado (compression) "
               "continua valendo."
            << false;
        QTest::newRow("a primeira recusada")
            << "compression" << QStringList{"compression=lz4"}
            << "Falhou em compression: O equipamento não deixou mudar compression agora." << false;
    }
    void cadeiaDoAjuste()
    {
        QFETCH(QString, recusada);
        QFETCH(QStringList, enviadas);
        QFETCH(bool, ok);
        mudarModelo([&](QJsonObject& m) { m.insert(QStringLiteral("dataset_set_recusa"), recusada); });
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Compressão"), QStringLiteral("lz4"));
            d.preencher(QStringLiteral("Cota"), QStringLiteral("2T"));
            d.preencher(QStringLiteral("Montado em"), QStringLiteral("/mnt/b"));
            QVERIFY(d.confirmar());
        });
        // Refused, the editor opens again on what was typed, the reason
        // beside the property refused; nothing is read over it.
        QString cotaDeNovo, montagemDeNovo, compressaoDeNovo, aoLadoDaRecusada;
        if (!ok)
            usuario.responder([&](DialogoAberto& d) {
                cotaDeNovo = d.campo(QStringLiteral("Cota"))->text();
                montagemDeNovo = d.campo(QStringLiteral("Montado em"))->text();
                compressaoDeNovo = d.seletor(QStringLiteral("Compressão"))->currentData().toString();
                aoLadoDaRecusada = recusada == QLatin1String("quota")
                    ? avisoNoCampo::texto(d.campo(QStringLiteral("Cota")))
                    : avisoNoCampo::texto(d.seletor(QStringLiteral("Compressão")));
                d.cancelar();
            });
        botaoDoDataset(QStringLiteral("dados/backup"), 1)->click();
        QVERIFY(esperarTudo());
        QStringList esperadas;
        for (const QString& m : enviadas)
            esperadas << linhaDePropriedade(QStringLiteral("dados/backup"), m);
        if (ok) {
            QCOMPARE(eq.linhas(), esperadas + kLeituraDeDatasets);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
            QCOMPARE(eq.linhas(), esperadas);
            QCOMPARE(cotaDeNovo, QStringLiteral("2T"));
            QCOMPARE(montagemDeNovo, QStringLiteral("/mnt/b"));
            QCOMPARE(compressaoDeNovo, QStringLiteral("lz4"));
            QCOMPARE(aoLadoDaRecusada, aviso()->texto());
        }
        QTEST(aviso()->texto(), "mensagem");
        QCOMPARE(aviso()->cor(), ok ? Rotulo::Ok : Rotulo::Perigo);
    }

    // ---- Dataset creation ----

    void conferenciaDoDataset_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cota");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  "
                               << ""
                               << "Informe o nome do dataset.";
        QTest::newRow("sem barra") << "dados"
                                   << ""
                                   << "O nome precisa começar pelo pool, no formato pool/nome.";
        QTest::newRow("só começa com barra") << "/x"
                                             << ""
                                             << "";
        QTest::newRow("quebra de linha na cota") << "dados/x"
                                                 << "10G\nrm"
                                                 << "Use uma linha só, sem caracteres de controle.";
        QTest::newRow("certo") << "dados/x"
                               << ""
                               << "";
    }
    void conferenciaDoDataset()
    {
        QFETCH(QString, nome);
        QFETCH(QString, cota);
        QFETCH(QString, erro);
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.campo(QStringLiteral("nome completo (ex: zroot/dados)")));
            d.preencher(QStringLiteral("nome completo (ex: zroot/dados)"), nome);
            d.preencher(QStringLiteral("limite de espaço (ex: 10G — vazio = sem limite)"), cota);
            QCOMPARE(d.confirmar(), erro.isEmpty());
            QCOMPARE(d.erro(), erro);
            if (!d.aceito())
                d.cancelar();
        });
        datasets()->abrirCriarDataset();
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().isEmpty(), !erro.isEmpty());
    }

    void criarDatasetEnviaAparado()
    {
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.seletor(QStringLiteral("Compressão"))->currentData().toString(), QStringLiteral("lz4"));
            d.preencher(QStringLiteral("nome completo (ex: zroot/dados)"), QStringLiteral("  dados/fotos  "));
            d.escolher(QStringLiteral("Compressão"), QStringLiteral("zstd"));
            d.preencher(QStringLiteral("limite de espaço (ex: 10G — vazio = sem limite)"), QStringLiteral("   "));
            QVERIFY(d.confirmar());
        });
        datasets()->abrirCriarDataset();
        QVERIFY(esperarTudo());
        // The datasets read right before the creation, the creation, the reload.
        QCOMPARE(eq.linhas(),
                 (QStringList{kDatasetListar, linhaDatasetsZfs(QStringLiteral(
                                                  R"('dataset-criar' '{"compression":"zstd","name":"dados/fotos"}')"))}
                  + kLeituraDeDatasets));
        QCOMPARE(aviso()->texto(), QStringLiteral("Dataset criado."));
        QVERIFY(linhaCom(datasets()->tabelaDeDatasets, AbaDatasetsZfs::ColNome, QStringLiteral("dados/fotos")) >= 0);
    }

    void criarDatasetSemPoolRecusa()
    {
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("pools"), QJsonArray()); });
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        datasets()->abrirCriarDataset();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(aviso()->texto(), QStringLiteral("Crie um pool antes: datasets moram dentro de um pool."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
    }

    void destruirDatasetPedeONomeCompleto()
    {
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destruir o dataset dados/backup?"));
            d.digitarConfirmacao(QStringLiteral("backup"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("DADOS/BACKUP"));
            QVERIFY(d.confirmar());
        });
        botaoDoDataset(QStringLiteral("dados/backup"), 2)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().first(),
                 linhaDatasetsZfs(QStringLiteral(R"('dataset-destruir' '{"name":"dados/backup"}')")));
        QCOMPARE(aviso()->texto(), QStringLiteral("Dataset destruído."));
    }

    // ---- Snapshots ----

    void snapshotDaLinha_data()
    {
        QTest::addColumn<bool>("recursivo");
        QTest::newRow("com o que está dentro") << true;
        QTest::newRow("só ele") << false;
    }
    void snapshotDaLinha()
    {
        QFETCH(bool, recursivo);
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Criar snapshot de dados"));
            d.preencher(QStringLiteral("nome do snapshot"), QStringLiteral(" semanal "));
            d.marcar(QStringLiteral("Incluir tudo que está dentro dele"), recursivo);
            QVERIFY(d.confirmar());
        });
        botaoDoDataset(QStringLiteral("dados"), 0)->click();
        QVERIFY(esperarTudo());
        // The snapshots read right before the creation, the creation, the reload.
        QCOMPARE(eq.linhas().first(), kSnapshotListar);
        QCOMPARE(eq.linhas().at(1),
                 linhaDatasetsZfs(
                     QStringLiteral(R"('snapshot-criar' '{"dataset":"dados","recursivo":%1,"snapname":"semanal"}')")
                         .arg(recursivo ? QStringLiteral("true") : QStringLiteral("false"))));
        QCOMPARE(eq.linhas().mid(2), kLeituraDeDatasets);
        QCOMPARE(aviso()->texto(), QStringLiteral("Snapshot criado."));
    }

    // The row's snapshot dialog asks for a name, as the snapshots tab does.
    void snapshotDaLinhaSemNomeRecusa()
    {
        mostrar(QStringLiteral("datasets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Dê um nome ao snapshot."));
            d.preencher(QStringLiteral("Snapshot"), QStringLiteral("  "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Dê um nome ao snapshot."));
            d.cancelar();
        });
        botaoDoDataset(QStringLiteral("dados"), 0)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // A roll-back destroys the dataset's newer snapshots: the confirmation
    // names them, the first eight and then how many more.
    void voltarNomeiaOsMaisNovos_data()
    {
        QTest::addColumn<int>("maisNovos");
        QTest::addColumn<QString>("lista");
        QTest::newRow("nenhum") << 0 << "";
        QTest::newRow("dois") << 2 << "t/d@s1, t/d@s2";
        QTest::newRow("onze") << 11 << "t/d@s1, t/d@s2, t/d@s3, t/d@s4, t/d@s5, t/d@s6, t/d@s7, t/d@s8 +3";
    }
    void voltarNomeiaOsMaisNovos()
    {
        QFETCH(int, maisNovos);
        QFETCH(QString, lista);
        mostrar(QStringLiteral("snapshots"));
        QList<dominio::zfs::Snapshot> lidos;
        const auto snapshot = [](const QString& dataset, const QString& nome) {
            dominio::zfs::Snapshot s;
            s.dataset = dataset;
            s.nome = dataset + QLatin1Char('@') + nome;
            return s;
        };
        lidos << snapshot(QStringLiteral("t/d"), QStringLiteral("s0"))
              << snapshot(QStringLiteral("t/e"), QStringLiteral("x"));
        for (int i = 1; i <= maisNovos; ++i)
            lidos << snapshot(QStringLiteral("t/d"), QStringLiteral("s%1").arg(i))
                  << snapshot(QStringLiteral("t/e"), QStringLiteral("y%1").arg(i));
        snapshots()->aplicarSnapshots(lidos);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) { d.cancelar(); });
        botaoDoSnapshot(QStringLiteral("t/d@s0"), 0)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.vistos().size(), 1);
        const QString texto = usuario.vistos()[0].textos.value(0);
        if (lista.isEmpty()) {
            QVERIFY2(!texto.contains(QLatin1String("mais novos")), qPrintable(texto));
        } else {
            QVERIFY2(texto.contains(QStringLiteral("Os snapshots mais novos de t/d são destruídos junto (%1): %2.")
                                        .arg(QString::number(maisNovos), lista)),
                     qPrintable(texto));
            QVERIFY(!texto.contains(QLatin1String("t/e@")));
        }
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void criarSnapshot_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("recursivo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("só espaços") << "   " << true << "Dê um nome ao snapshot.";
        QTest::newRow("recursivo") << " antes-da-troca " << true << "";
        QTest::newRow("sem os de dentro") << "antes-da-troca" << false << "";
    }
    void criarSnapshot()
    {
        QFETCH(QString, nome);
        QFETCH(bool, recursivo);
        QFETCH(QString, erro);
        mostrar(QStringLiteral("snapshots"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QComboBox* escolha = d.seletor(QStringLiteral("Dataset"));
            QStringList opcoes;
            for (int i = 0; i < escolha->count(); ++i)
                opcoes << escolha->itemData(i).toString();
            QCOMPARE(opcoes, (QStringList{"zroot", "zroot/ROOT", "zroot/ROOT/default", "dados", "dados/backup"}));
            QCOMPARE(escolha->currentIndex(), 0);
            d.escolher(QStringLiteral("Dataset"), QStringLiteral("dados/backup"));
            d.preencher(QStringLiteral("nome do snapshot"), nome);
            d.marcar(QStringLiteral("Incluir tudo que está dentro dele"), recursivo);
            QCOMPARE(d.confirmar(), erro.isEmpty());
            QCOMPARE(d.erro(), erro);
            if (!d.aceito())
                d.cancelar();
        });
        snapshots()->abrirCriarSnapshot();
        QVERIFY(esperarTudo());
        if (!erro.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            return;
        }
        // The snapshots read right before the creation, the creation, the reload.
        QCOMPARE(eq.linhas(),
                 (QStringList{kSnapshotListar,
                              linhaDatasetsZfs(
                                  QStringLiteral(R"('snapshot-criar' '{"dataset":"dados/backup","recursivo":%1,)"
                                                 R"("snapname":"antes-da-troca"}')")
                                      .arg(recursivo ? QStringLiteral("true") : QStringLiteral("false")))}
                  + kLeituraDeSnapshots));
        QVERIFY(linhaCom(snapshots()->tabelaDeSnapshots, AbaSnapshotsZfs::ColSnapshot,
                         QStringLiteral("dados/backup@antes-da-troca"))
                >= 0);
    }

    void semDatasetNaoHaSnapshot()
    {
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("datasets"), QJsonArray()); });
        mostrar(QStringLiteral("snapshots"));
        UsuarioDeDialogos usuario;
        snapshots()->abrirCriarSnapshot();
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(aviso()->texto(), QStringLiteral("Não há dataset neste equipamento para fotografar."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
    }

    // Rolling back asks for the dataset; destroying, for the snapshot.
    void voltarEDestruirPedemPalavrasDiferentes()
    {
        mostrar(QStringLiteral("snapshots"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Voltar dados/backup para este snapshot?"));
            d.digitarConfirmacao(QStringLiteral("dados/backup@2026-12-08"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("dados/backup"));
            QVERIFY(d.confirmar());
        });
        botaoDoSnapshot(QStringLiteral("dados/backup@2026-12-08"), 0)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(
            eq.linhas(),
            QStringList{linhaDatasetsZfs(QStringLiteral(R"('snapshot-rollback' '{"name":"dados/backup@2026-12-08"}')"))}
                + kLeituraDeSnapshots);
        QCOMPARE(aviso()->texto(), QStringLiteral("Dataset voltou ao estado do snapshot."));

        // An older snapshot: the appliance refuses, and says why.
        eq.limparComandos();
        usuario.digitarEConfirmar(QStringLiteral("dados/backup"));
        botaoDoSnapshot(QStringLiteral("dados/backup@2026-12-01"), 0)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(aviso()->texto(),
                 QStringLiteral("dados/backup@2026-12-01 não é o snapshot mais recente de "
                                "dados/backup: destrua antes 2026-12-08."));
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.linhas().mid(1), kLeituraDeSnapshots);

        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destruir o snapshot dados/backup@2026-12-08?"));
            d.digitarConfirmacao(QStringLiteral("dados/backup"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("dados/backup@2026-12-08"));
            QVERIFY(d.confirmar());
        });
        botaoDoSnapshot(QStringLiteral("dados/backup@2026-12-08"), 1)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().first(),
                 linhaDatasetsZfs(QStringLiteral(R"('snapshot-destruir' '{"name":"dados/backup@2026-12-08"}')")));
        QCOMPARE(snapshots()->tabelaDeSnapshots->rowCount(), 1);
    }

    // Names go escaped into the dialogs' rich text; the word stays raw.
    void nomesEscapadosNosDialogos()
    {
        mostrar(QStringLiteral("snapshots"));
        dominio::zfs::Snapshot s;
        s.nome = QStringLiteral("a&b/<i>x</i>@1");
        s.dataset = QStringLiteral("a&b/<i>x</i>");
        snapshots()->aplicarSnapshots({s});
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textosCrus().first().startsWith(
                QStringLiteral("O dataset <b>a&amp;b/&lt;i&gt;x&lt;/i&gt;</b> volta ao estado de <b>a&amp;b/")));
            d.cancelar();
        });
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(
                d.textosCrus().first().startsWith(QStringLiteral("O snapshot <b>a&amp;b/&lt;i&gt;x&lt;/i&gt;@1</b>")));
            d.digitarConfirmacao(QStringLiteral("a&b/<i>x</i>@1"));
            QVERIFY(d.confirmar());
        });
        botaoDoSnapshot(s.nome, 0)->click();
        botaoDoSnapshot(s.nome, 1)->click();
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().first(),
                 linhaDatasetsZfs(QStringLiteral(R"('snapshot-destruir' '{"name":"a&b/<i>x</i>@1"}')")));
    }

    // ---- Read-only ----

    void somenteLeitura()
    {
        entrarComo(QStringLiteral("leitor"));
        mostrar(QStringLiteral("datasets"));
        const auto linha = botoes(datasets()->tabelaDeDatasets, 0, AbaDatasetsZfs::ColAcoes);
        QCOMPARE(linha.size(), 3);
        for (const teste::AcaoDaCelula& b : linha)
            QVERIFY(!b->isEnabled());
        QCOMPARE(linha[0]->toolTip(), QStringLiteral("Snapshot: sua sessão é somente leitura."));
        QCOMPARE(linha[1]->toolTip(), QStringLiteral("Ajustar: sua sessão é somente leitura."));
        QCOMPARE(linha[2]->toolTip(), QStringLiteral("Destruir: sua sessão é somente leitura."));
        UsuarioDeDialogos usuario;
        datasets()->abrirCriarDataset();
        QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);
        tela->limparAviso();
        datasets()->ajustar(datasets()->listaDeDatasets.first());
        QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);

        mostrar(QStringLiteral("snapshots"));
        for (const teste::AcaoDaCelula& b : botoes(snapshots()->tabelaDeSnapshots, 0, AbaSnapshotsZfs::ColAcoes))
            QVERIFY(!b->isEnabled());
        tela->limparAviso();
        snapshots()->abrirCriarSnapshot();
        QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(usuario.vistos().size(), 0);
    }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarModelo([](QJsonObject& m) {
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            QJsonObject d = ds.at(4).toObject();
            d.insert(QStringLiteral("mountpoint"),
                     QStringLiteral("/dados/backup/<b>um caminho</b> & muito comprido "
                                    "que o equipamento mandou para ver o corte"));
            ds.replace(4, d);
            m.insert(QStringLiteral("datasets"), ds);
        });
        tela->show();
        mostrar(QStringLiteral("datasets"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-datasets"))));
        UsuarioDeDialogos usuario;
        bool salvo = false;
        usuario.responder([&](DialogoAberto& d) {
            d.dialogo()->adjustSize();
            salvo = d.dialogo()->grab().save(captura.arquivo(QStringLiteral("zfs-ajustar")));
            d.cancelar();
        });
        botaoDoDataset(QStringLiteral("dados/backup"), 1)->click();
        QVERIFY(salvo);
        mostrar(QStringLiteral("snapshots"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-snapshots"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_datasets_zfs, zuna::TesteDatasetsZfs)
#include "tst_datasets_zfs.moc"
