// A machine's hardware, disks, optical drives and the image store against
// the simulated appliance: the edit that must carry the whole configuration
// back, the drive and image requests' exact lines and replies, the two-step
// removal of an image in use.
#include "ApoioVirtualizacao.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "virtualization/Virtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace vz = zuna::dominio::virtualizacao;

namespace {

const QString kFerramentaHw = QStringLiteral("Virtualizacao");

QString linhaHw(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

QString semSequenciaHw()
{
    return QStringLiteral("A configuração desta máquina tem discos ou placas de rede fora de sequência. Nada foi "
                          "alterado — editar assim apagaria os que vêm depois da falha.");
}

QString semConfiguracaoHw(const QString& motivo)
{
    return QStringLiteral("Não consegui ler a configuração desta máquina (%1). Nada foi alterado — editar sem ela "
                          "apagaria os discos e as placas de rede.")
        .arg(motivo);
}

struct ResultadoHw {
    bool chegou = false;
    zuna::dominio::ResultadoDeAlteracao r;
};

using ChamadaHw = zuna::teste::ChamadaDeVirtualizacao;

} // namespace

class TesteVirtualizacaoHardware : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void fixarResposta(const QString& verbo, const QJsonObject& dados)
    {
        eq.ferramenta(kFerramentaHw)->alterarEstado([&](QJsonObject& e) {
            QJsonObject r = e.value(QLatin1String("respostas")).toObject();
            r.insert(verbo, dados);
            e.insert(QStringLiteral("respostas"), r);
        });
    }

    zuna::dominio::ResultadoDeAlteracao alterar(const ChamadaHw& chamada)
    {
        ResultadoHw r;
        chamada(this, [&r](const zuna::dominio::ResultadoDeAlteracao& x) {
            r.chegou = true;
            r.r = x;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r.r;
    }

    QJsonObject configuracao(const QString& maquina)
    {
        bool chegou = false;
        QJsonObject config;
        zuna::Sessao::instancia()->executar(
            linhaHw(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"%1"})").arg(maquina)), this,
            [&](zuna::Envelope e) {
                chegou = true;
                config = e.dados.value(QLatin1String("config")).toObject();
            });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return config;
    }

    std::tuple<bool, QList<vz::DiscoDaMaquina>, QList<QString>, QString> discos(const QString& maquina,
                                                                                int* ignorados = nullptr)
    {
        bool chegou = false;
        std::tuple<bool, QList<vz::DiscoDaMaquina>, QList<QString>, QString> saida;
        vz::pedirDiscos(this, maquina,
                        [&](bool ok, const QList<vz::DiscoDaMaquina>& d, const QList<QString>& isos, int fora,
                            const QString& erro) {
                            chegou = true;
                            saida = {ok, d, isos, erro};
                            if (ignorados)
                                *ignorados = fora;
                        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    // "index:name" of every drive of the machine.
    QStringList drives(const QString& maquina)
    {
        QStringList saida;
        const auto lidos = discos(maquina);
        for (const vz::DiscoDaMaquina& d : std::get<1>(lidos)) {
            const QString nome = d.ehLeitor ? QStringLiteral("[%1]").arg(d.imagem) : d.nome;
            saida << QStringLiteral("%1:%2").arg(QString::number(d.indice), nome);
        }
        return saida;
    }

    QList<QString> imagens()
    {
        bool chegou = false;
        QList<QString> saida;
        vz::pedirIsos(this, [&](bool, const QList<QString>& isos, const QString&) {
            chegou = true;
            saida = isos;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(kFerramentaHw)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    // The edit from the configuration read: what "vm-editar" receives, or
    // the refusal (and then no "vm-editar" at all). A configuration that names
    // no disk (no card) is checked against the machine's own list first;
    // options of a disk that the appliance would drop are named and confirmed
    // before anything is sent.
    void edicao_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<int>("discosListados"); // -1: the disk list is not read
        QTest::addColumn<int>("placasListadas"); // -1: the card list is not read
        QTest::addColumn<QStringList>("perdas");
        QTest::addColumn<bool>("aceitar");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<QString>("erro");
        const QByteArray inicio = R"({"cpu":4,)";
        QTest::newRow("discos e placas em sequência")
            << QByteArray(R"({"config":{"loader":"grub","graphics_res":"1024x768","cpu":"2",
                             "disk0_name":"disk0.img","disk0_type":"virtio-blk","disk0_opts":"bootindex=1",
                             "disk1_name":"disk1.img","disk1_type":"ahci-hd",
                             "network0_type":"virtio-net","network0_switch":"lan","network0_mac":"58:9c:fc:00:00:02",
                             "network1_type":"e1000","network1_switch":"public","network1_mac":"auto"}})")
            << -1 << -1 << QStringList() << true
            << inicio
                + R"("disks":[{"bootindex":1,"is_cdrom":false,"is_new":false,"name":"disk0.img","size_gb":0,)"
                  R"("type":"virtio-blk"},{"is_cdrom":false,"is_new":false,"name":"disk1.img","size_gb":0,)"
                  R"("type":"ahci-hd"}],"graphics_res":"1024x768","loader":"grub","memory_mb":4096,"nets":[)"
                  R"({"mac":"58:9c:fc:00:00:02","switch":"lan","type":"virtio-net"},{"mac":"auto","switch":"public",)"
                  R"("type":"e1000"}],"nome":"banco","vnc":true})"
            << QString();
        const QByteArray comOpcoes = R"({"config":{"disk0_name":"a.img","disk0_opts":"sectorsize=512, BootIndex = 3",
                             "disk1_name":"b","disk1_type":"ahci-cd","disk1_opts":"bootindex=99999999999",
                             "disk2_name":"../.iso/x.iso","disk2_type":"virtio-blk","disk2_opts":"boot=1",
                             "disk3_name":7,"disk3_type":5,"disk3_opts":12}})";
        const QStringList perdidas{"a.img: sectorsize=512", "../.iso/x.iso: boot=1",
                                   "disco 3: (opções num formato que não entendi)"};
        QTest::newRow("tipo ausente, leitores, posições de arranque; perdas aceitas")
            << comOpcoes << -1 << 0 << perdidas << true
            << inicio
                + R"("disks":[{"bootindex":3,"is_cdrom":false,"is_new":false,"name":"a.img","size_gb":0,)"
                  R"("type":"virtio-blk"},{"bootindex":0,"is_cdrom":true,"is_new":false,"name":"b","size_gb":0,)"
                  R"("type":"ahci-cd"},{"is_cdrom":true,"is_new":false,"name":"../.iso/x.iso","size_gb":0,)"
                  R"("type":"virtio-blk"},{"is_cdrom":false,"is_new":false,"name":"","size_gb":0,)"
                  R"("type":"virtio-blk"}],"memory_mb":4096,"nets":[],"nome":"banco","vnc":true})"
            << QString();
        QTest::newRow("perdas recusadas")
            << comOpcoes << -1 << 0 << perdidas << false << QByteArray() << QStringLiteral("Nada foi alterado.");
        QTest::newRow("placa sem rede e sem endereço; loader vazio")
            << QByteArray(R"({"config":{"loader":"","graphics_res":5,"network0_type":"e1000e"}})") << 0 << -1
            << QStringList() << true
            << inicio
                + R"("disks":[],"memory_mb":4096,"nets":[{"mac":"auto","switch":"public","type":"e1000e"}],)"
                  R"("nome":"banco","vnc":true})"
            << QString();
        QTest::newRow("sem discos nem placas, também nas listas")
            << QByteArray(R"({"config":{"loader":"uefi"}})") << 0 << 0 << QStringList() << true
            << inicio + R"("disks":[],"loader":"uefi","memory_mb":4096,"nets":[],"nome":"banco","vnc":true})"
            << QString();
        QTest::newRow("configuração sem discos, lista com dois")
            << QByteArray(R"({"config":{"loader":"uefi","network0_type":"e1000"}})") << 2 << -1 << QStringList() << true
            << QByteArray()
            << QStringLiteral("A configuração lida não cita disco nenhum, mas a máquina tem 2. Nada foi alterado — "
                              "editar assim apagaria os discos.");
        QTest::newRow("configuração sem placas, lista com uma")
            << QByteArray(R"({"config":{"disk0_name":"a"}})") << -1 << 1 << QStringList() << true << QByteArray()
            << QStringLiteral("A configuração lida não cita placa de rede nenhuma, mas a máquina tem 1. Nada foi "
                              "alterado — editar assim apagaria as placas.");
        QTest::newRow("disco fora de sequência")
            << QByteArray(R"({"config":{"disk0_name":"a","disk2_name":"c","network0_type":"e1000"}})") << -1 << -1
            << QStringList() << true << QByteArray() << semSequenciaHw();
        QTest::newRow("placa fora de sequência")
            << QByteArray(R"({"config":{"disk0_name":"a","network0_type":"e1000","network2_type":"e1000"}})") << -1
            << -1 << QStringList() << true << QByteArray() << semSequenciaHw();
        QTest::newRow("só o disco 1") << QByteArray(R"({"config":{"disk1_name":"b"}})") << -1 << -1 << QStringList()
                                      << true << QByteArray() << semSequenciaHw();
        QTest::newRow("disco 31 depois da falha")
            << QByteArray(R"({"config":{"disk0_name":"a","disk31_name":"z"}})") << -1 << -1 << QStringList() << true
            << QByteArray() << semSequenciaHw();
        QTest::newRow("configuração vazia")
            << QByteArray(R"({"config":{}})") << -1 << -1 << QStringList() << true << QByteArray()
            << semConfiguracaoHw(QStringLiteral("a resposta veio sem a configuração"));
        QTest::newRow("sem configuração")
            << QByteArray(R"({"outra":1})") << -1 << -1 << QStringList() << true << QByteArray()
            << semConfiguracaoHw(QStringLiteral("a resposta veio sem a configuração"));
        QTest::newRow("configuração em lista")
            << QByteArray(R"({"config":["disk0_name"]})") << -1 << -1 << QStringList() << true << QByteArray()
            << semConfiguracaoHw(QStringLiteral("a resposta veio sem a configuração"));
    }
    void edicao()
    {
        QFETCH(QByteArray, dados);
        QFETCH(int, discosListados);
        QFETCH(int, placasListadas);
        QFETCH(QStringList, perdas);
        QFETCH(bool, aceitar);
        QFETCH(QByteArray, enviado);
        QFETCH(QString, erro);
        const auto lista = [](int n) {
            QJsonArray a;
            for (int i = 0; i < n; ++i)
                a.append(QJsonObject{{QStringLiteral("index"), i}});
            return a;
        };
        fixarResposta(QStringLiteral("vm-hardware-ler"), QJsonDocument::fromJson(dados).object());
        fixarResposta(QStringLiteral("disco-listar"), {{QStringLiteral("disks"), lista(discosListados)}});
        fixarResposta(QStringLiteral("rede-listar"), {{QStringLiteral("nics"), lista(placasListadas)}});
        fixarResposta(QStringLiteral("vm-editar"), {});
        QStringList perguntadas;
        int perguntas = 0;
        const auto r = alterar([&](auto c, auto cb) {
            vz::editarMaquina(
                c, QStringLiteral(" banco "), vz::EdicaoDeMaquina{4, 4096, true},
                [&](const QStringList& p) {
                    ++perguntas;
                    perguntadas = p;
                    return aceitar;
                },
                cb);
        });
        const QString nome = QStringLiteral(R"({"nome":"banco"})");
        QStringList linhas{linhaHw(QStringLiteral("vm-hardware-ler"), nome)};
        if (discosListados >= 0)
            linhas << linhaHw(QStringLiteral("disco-listar"), nome);
        if (placasListadas >= 0)
            linhas << linhaHw(QStringLiteral("rede-listar"), nome);
        if (!enviado.isEmpty())
            linhas << linhaHw(QStringLiteral("vm-editar"), QString::fromUtf8(enviado));
        QCOMPARE(eq.linhas(), linhas);
        QCOMPARE(perguntas, perdas.isEmpty() ? 0 : 1);
        QCOMPARE(perguntadas, perdas);
        QCOMPARE(r.ok, erro.isEmpty());
        QCOMPARE(r.erro, erro);
        QCOMPARE(r.codigo, aceitar || perdas.isEmpty() ? QString() : vz::kEdicaoDesistida);
        QCOMPARE(r.mensagem, erro.isEmpty() ? QStringLiteral("Máquina alterada.") : QString());
    }

    // Without a way to confirm (the form with every value given), a loss of
    // disk options is refused and named; nothing is written.
    void edicaoSemConfirmacaoRecusaPerdas()
    {
        fixarResposta(QStringLiteral("vm-hardware-ler"),
                      QJsonDocument::fromJson(R"({"config":{"disk0_name":"a.img","disk0_opts":"nocache,BootIndex = 2",
                                                 "network0_type":"e1000"}})")
                          .object());
        const auto r =
            alterar([](auto c, auto cb) { vz::editarMaquina(c, QStringLiteral("banco"), 2, 2048, false, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro,
                 QStringLiteral("Ao alterar a máquina, o equipamento descartaria opções dos discos dela "
                                "(a.img: nocache). Nada foi alterado."));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaHw(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})"))});
    }

    // A value the form left alone is kept as the configuration holds it
    // (numbers and yes/no words written as text understood); when the
    // configuration does not say, nothing is sent.
    void edicaoComValoresDaConfiguracao_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("comProcessadores");
        QTest::addColumn<bool>("comMemoria");
        QTest::addColumn<bool>("comTela");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<QString>("erro");
        const QByteArray resto = R"(,"disk0_name":"a","network0_type":"e1000"})";
        const QByteArray fim =
            R"("disks":[{"is_cdrom":false,"is_new":false,"name":"a","size_gb":0,"type":"virtio-blk"}],)";
        const QByteArray placa = R"("nets":[{"mac":"auto","switch":"public","type":"e1000"}],"nome":"banco",)";
        QTest::newRow("tudo da configuração")
            << QByteArray(R"({"cpu":" 6 ","memory":"8G","graphics":"YES")") + resto << false << false << false
            << QByteArray(R"({"cpu":6,)") + fim + R"("memory_mb":8192,)" + placa + R"("vnc":true})" << QString();
        QTest::newRow("números JSON, tela desligada")
            << QByteArray(R"({"cpu":3,"memory":1536,"graphics":"no")") + resto << false << false << false
            << QByteArray(R"({"cpu":3,)") + fim + R"("memory_mb":1536,)" + placa + R"("vnc":false})" << QString();
        QTest::newRow("só a memória da configuração")
            << QByteArray(R"({"memory":"512M")") + resto << true << false << true
            << QByteArray(R"({"cpu":2,)") + fim + R"("memory_mb":512,)" + placa + R"("vnc":true})" << QString();
        QTest::newRow("processadores ilegíveis")
            << QByteArray(R"({"cpu":"2.5","memory":"1G","graphics":"yes")") + resto << false << true << true
            << QByteArray()
            << QStringLiteral("Não consegui saber quantos processadores esta máquina tem. Nada foi alterado — informe "
                              "o valor no formulário.");
        QTest::newRow("memória ausente") << QByteArray(R"({"graphics":"yes")") + resto << true << false << true
                                         << QByteArray()
                                         << QStringLiteral(
                                                "Não consegui saber quanta memória esta máquina tem. Nada foi "
                                                "alterado — informe o valor no formulário.");
        QTest::newRow("tela com palavra desconhecida")
            << QByteArray(R"({"graphics":"talvez")") + resto << true << true << false << QByteArray()
            << QStringLiteral("Não consegui saber se a tela remota desta máquina está ligada. Nada foi alterado — "
                              "informe o valor no formulário.");
    }
    void edicaoComValoresDaConfiguracao()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, comProcessadores);
        QFETCH(bool, comMemoria);
        QFETCH(bool, comTela);
        QFETCH(QByteArray, enviado);
        QFETCH(QString, erro);
        fixarResposta(QStringLiteral("vm-hardware-ler"),
                      {{QStringLiteral("config"), QJsonDocument::fromJson(config).object()}});
        fixarResposta(QStringLiteral("vm-editar"), {});
        vz::EdicaoDeMaquina edicao;
        if (comProcessadores)
            edicao.processadores = 2;
        if (comMemoria)
            edicao.memoriaMb = 2048;
        if (comTela)
            edicao.vnc = true;
        const auto r = alterar([&](auto c, auto cb) { vz::editarMaquina(c, "banco", edicao, nullptr, cb); });
        QStringList linhas{linhaHw(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})"))};
        if (!enviado.isEmpty())
            linhas << linhaHw(QStringLiteral("vm-editar"), QString::fromUtf8(enviado));
        QCOMPARE(eq.linhas(), linhas);
        QCOMPARE(r.erro, erro);
        QCOMPARE(r.ok, erro.isEmpty());
    }

    // A failed read: the appliance's text in the message, nothing written.
    void edicaoSemLeitura()
    {
        eq.definirFalha(kFerramentaHw, QStringLiteral("vm-hardware-ler"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Máquina trancada.")));
        const auto r =
            alterar([](auto c, auto cb) { vz::editarMaquina(c, QStringLiteral("banco"), 2, 2048, false, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, semConfiguracaoHw(QStringLiteral("Máquina trancada.")));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaHw(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})"))});
    }

    // Through the real tool: after the edit the configuration is the same
    // but for the edited values.
    void edicaoPreservaTudo()
    {
        const QJsonObject antes = configuracao(QStringLiteral("banco"));
        QVERIFY(antes.contains(QLatin1String("disk2_name")));
        QVERIFY(antes.contains(QLatin1String("network1_mac")));
        auto r = alterar([](auto c, auto cb) { vz::editarMaquina(c, QStringLiteral("banco"), 6, 8192, false, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QJsonObject esperado = antes;
        esperado.insert(QStringLiteral("cpu"), QStringLiteral("6"));
        esperado.insert(QStringLiteral("memory"), QStringLiteral("8G"));
        QCOMPARE(configuracao(QStringLiteral("banco")), esperado);

        // The remote screen switched on, loader and resolution kept.
        const QJsonObject win = configuracao(QStringLiteral("win10"));
        r = alterar([](auto c, auto cb) { vz::editarMaquina(c, QStringLiteral("win10"), 4, 8192, true, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(configuracao(QStringLiteral("win10")), win);

        // A running machine is refused by the appliance.
        r = alterar([](auto c, auto cb) { vz::editarMaquina(c, QStringLiteral("web01"), 2, 2048, true, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("A máquina \"web01\" está ligada; desligue-a antes."));
    }

    // The drive and image requests: exact lines, the fixed success texts,
    // the reply's own message.
    void mudancas_data()
    {
        QTest::addColumn<ChamadaHw>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("sucesso");
        QTest::newRow("acrescentar disco")
            << ChamadaHw([](auto c, auto cb) { vz::adicionarDisco(c, " banco ", "nvme", 10, cb); }) << "disco-adicionar"
            << R"({"gb":10,"nome":"banco","tipo":"nvme"})"
            << "Disco acrescentado.";
        QTest::newRow("trocar tipo") << ChamadaHw([](auto c, auto cb) { vz::editarDisco(c, "banco", 1, "nvme", cb); })
                                     << "disco-editar"
                                     << R"({"idx":1,"nome":"banco","tipo":"nvme"})"
                                     << "Disco alterado.";
        QTest::newRow("aumentar") << ChamadaHw([](auto c, auto cb) { vz::expandirDisco(c, "banco", 0, 50, cb); })
                                  << "disco-expandir"
                                  << R"({"gb":50,"idx":0,"nome":"banco"})"
                                  << "Disco aumentado.";
        QTest::newRow("remover com o nome visto")
            << ChamadaHw([](auto c, auto cb) { vz::removerDisco(c, "banco", 1, "  disk1.img ", cb); })
            << "disco-remover"
            << R"({"idx":1,"nome":"banco","nome_esperado":"disk1.img"})"
            << "Disco removido.";
        QTest::newRow("remover sem o nome visto")
            << ChamadaHw([](auto c, auto cb) { vz::removerDisco(c, "banco", 1, "   ", cb); }) << "disco-remover"
            << R"({"idx":1,"nome":"banco"})"
            << "Disco removido.";
        QTest::newRow("montar imagem") << ChamadaHw([](auto c, auto cb) {
            vz::montarImagem(c, "banco", " Win10_22H2.iso ", cb);
        }) << "disco-cdrom-montar"
                                       << R"({"iso":"Win10_22H2.iso","nome":"banco"})"
                                       << "Imagem montada.";
        QTest::newRow("trocar imagem") << ChamadaHw([](auto c, auto cb) {
            vz::trocarImagem(c, "banco", 2, " Win10_22H2.iso", cb);
        }) << "disco-cdrom-trocar"
                                       << R"({"idx":2,"iso":"Win10_22H2.iso","nome":"banco"})"
                                       << "Imagem trocada.";
        QTest::newRow("ejetar") << ChamadaHw([](auto c, auto cb) { vz::ejetarImagem(c, "banco ", 2, cb); })
                                << "disco-cdrom-ejetar"
                                << R"({"idx":2,"nome":"banco"})"
                                << "Imagem ejetada.";
        QTest::newRow("guardar imagem") << ChamadaHw([](auto c, auto cb) {
            vz::instalarImagem(c, " /tmp/debian-13.1.0-amd64-netinst.iso ", cb);
        }) << "iso-instalar"
                                        << R"({"path":"/tmp/debian-13.1.0-amd64-netinst.iso"})"
                                        << "Imagem instalada.";
        QTest::newRow("remover imagem") << ChamadaHw([](auto c, auto cb) {
            vz::removerImagem(c, " FreeBSD-14.2-RELEASE-amd64-disc1.iso ", false, cb);
        }) << "iso-remover"
                                        << R"({"nome":"FreeBSD-14.2-RELEASE-amd64-disc1.iso"})"
                                        << "Imagem removida.";
        QTest::newRow("remover imagem à força")
            << ChamadaHw([](auto c, auto cb) { vz::removerImagem(c, "Win10_22H2.iso", true, cb); }) << "iso-remover"
            << R"({"forcar":true,"nome":"Win10_22H2.iso"})"
            << "Imagem removida.";
        QTest::newRow("importar disco sem tipo") << ChamadaHw([](auto c, auto cb) {
            vz::importarDisco(c, " banco ", " /tmp/servidor-antigo.qcow2 ", "", cb);
        }) << "disco-converter-anexar"
                                                 << R"({"nome":"banco","path":"/tmp/servidor-antigo.qcow2"})"
                                                 << "Disco importado e anexado.";
        QTest::newRow("importar disco nvme") << ChamadaHw([](auto c, auto cb) {
            vz::importarDisco(c, "banco", "/tmp/servidor-antigo.qcow2", "nvme", cb);
        }) << "disco-converter-anexar"
                                             << R"({"nome":"banco","path":"/tmp/servidor-antigo.qcow2","tipo":"nvme"})"
                                             << "Disco importado e anexado.";
    }
    void mudancas()
    {
        QFETCH(ChamadaHw, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, argumento);
        QFETCH(QString, sucesso);
        fixarResposta(verbo, {});
        auto r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{linhaHw(verbo, argumento)});
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, sucesso);

        init();
        fixarResposta(verbo, {{QStringLiteral("mensagem"), QStringLiteral("Do equipamento.")}});
        QCOMPARE(alterar(chamada).mensagem, QStringLiteral("Do equipamento."));

        init();
        eq.definirFalha(kFerramentaHw, verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não deu.")));
        r = alterar(chamada);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Não deu."));
        QCOMPARE(r.mensagem, QString());
    }

    // What the appliance refuses, with the line as sent (untrimmed type,
    // an empty image name still sent).
    void recusas_data()
    {
        QTest::addColumn<ChamadaHw>("chamada");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("erro");
        QTest::newRow("tipo com espaços vai como está")
            << ChamadaHw(
                   [](auto c, auto cb) { vz::importarDisco(c, "banco", "/tmp/servidor-antigo.qcow2", " nvme ", cb); })
            << linhaHw("disco-converter-anexar",
                       R"({"nome":"banco","path":"/tmp/servidor-antigo.qcow2","tipo":" nvme "})")
            << "Tipo de disco desconhecido: \" nvme \".";
        QTest::newRow("imagem vazia") << ChamadaHw([](auto c, auto cb) { vz::montarImagem(c, "banco", "  ", cb); })
                                      << linhaHw("disco-cdrom-montar", R"({"iso":"","nome":"banco"})")
                                      << "Não existe a imagem \"\".";
        QTest::newRow("disco que mudou de nome")
            << ChamadaHw([](auto c, auto cb) { vz::removerDisco(c, "banco", 1, "disk0.img", cb); })
            << linhaHw("disco-remover", R"({"idx":1,"nome":"banco","nome_esperado":"disk0.img"})")
            << "O disco na posição 1 agora é \"disk1.img\", não \"disk0.img\". Nada foi removido.";
        QTest::newRow("diminuir") << ChamadaHw([](auto c, auto cb) { vz::expandirDisco(c, "banco", 0, 10, cb); })
                                  << linhaHw("disco-expandir", R"({"gb":10,"idx":0,"nome":"banco"})")
                                  << "Um disco só aumenta: dê um tamanho maior que 40 GB (até 2000 GB).";
        QTest::newRow("ejetar um disco") << ChamadaHw([](auto c, auto cb) { vz::ejetarImagem(c, "banco", 0, cb); })
                                         << linhaHw("disco-cdrom-ejetar", R"({"idx":0,"nome":"banco"})")
                                         << "Não há leitor óptico na posição 0.";
        QTest::newRow("disco em máquina ligada")
            << ChamadaHw([](auto c, auto cb) { vz::adicionarDisco(c, "web01", "nvme", 5, cb); })
            << linhaHw("disco-adicionar", R"({"gb":5,"nome":"web01","tipo":"nvme"})")
            << "A máquina \"web01\" está ligada; desligue-a antes.";
        QTest::newRow("importar de fora de /tmp/")
            << ChamadaHw([](auto c, auto cb) {
                   vz::importarDisco(c, "banco", "/root/imagens/OpenBSD 7.6 install.img", "", cb);
               })
            << linhaHw("disco-converter-anexar", R"({"nome":"banco","path":"/root/imagens/OpenBSD 7.6 install.img"})")
            << "O disco a importar tem de estar em /tmp/: /root/imagens/OpenBSD 7.6 install.img";
        QTest::newRow("importar saindo de /tmp/")
            << ChamadaHw([](auto c, auto cb) {
                   vz::importarDisco(c, "banco", "/tmp/../root/imagens/OpenBSD 7.6 install.img", "", cb);
               })
            << linhaHw("disco-converter-anexar",
                       R"({"nome":"banco","path":"/tmp/../root/imagens/OpenBSD 7.6 install.img"})")
            << "O disco a importar tem de estar em /tmp/: /tmp/../root/imagens/OpenBSD 7.6 install.img";
        QTest::newRow("importar para máquina ligada")
            << ChamadaHw([](auto c, auto cb) { vz::importarDisco(c, "web01", "/tmp/servidor-antigo.qcow2", "", cb); })
            << linhaHw("disco-converter-anexar", R"({"nome":"web01","path":"/tmp/servidor-antigo.qcow2"})")
            << "A máquina \"web01\" está ligada; desligue-a antes.";
        QTest::newRow("arquivo que não existe")
            << ChamadaHw([](auto c, auto cb) { vz::instalarImagem(c, "/tmp/nada.iso", cb); })
            << linhaHw("iso-instalar", R"({"path":"/tmp/nada.iso"})")
            << "Arquivo não encontrado no equipamento: /tmp/nada.iso";
    }
    void recusas()
    {
        QFETCH(ChamadaHw, chamada);
        QFETCH(QString, linha);
        QFETCH(QString, erro);
        const QJsonObject antes = eq.estado(kFerramentaHw);
        const auto r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{linha});
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QCOMPARE(eq.estado(kFerramentaHw), antes);
    }

    // The drives and images as read, and each change seen in the next read.
    void discosEImagens()
    {
        QCOMPARE(drives(QStringLiteral(" banco ")),
                 (QStringList{"0:disk0.img", "1:disk1.img", "2:[debian-12.8.0-amd64-netinst.iso]"}));
        QCOMPARE(eq.linhas().first(), linhaHw(QStringLiteral("disco-listar"), QStringLiteral(R"({"nome":"banco"})")));
        auto [ok, lista, isos, erro] = discos(QStringLiteral("banco"));
        QVERIFY(ok);
        QVERIFY(vz::ehDiscoDeArranque(lista.at(0), lista));
        QVERIFY(!vz::ehDiscoDeArranque(lista.at(2), lista));
        QCOMPARE(lista.at(0).tamanhoGb, 40);
        QCOMPARE(lista.at(0).tamanho, QStringLiteral("40G"));
        QCOMPARE(isos.size(), 3);

        QVERIFY(alterar([](auto c, auto cb) { vz::adicionarDisco(c, "banco", "nvme", 10, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { vz::ejetarImagem(c, "banco", 2, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { vz::removerDisco(c, "banco", 1, "disk1.img", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { vz::montarImagem(c, "banco", "Win10_22H2.iso", cb); }).ok);
        QVERIFY(
            alterar([](auto c, auto cb) { vz::importarDisco(c, "banco", "/tmp/servidor-antigo.qcow2", "", cb); }).ok);
        QCOMPARE(drives(QStringLiteral("banco")),
                 (QStringList{"0:disk0.img", "1:[]", "2:disk2.img", "3:[Win10_22H2.iso]", "4:disk1.img"}));
        QCOMPARE(std::get<1>(discos(QStringLiteral("banco"))).at(4).tamanhoGb, 40);

        // Odd shapes: non-strings skipped among the images; a drive that is
        // not an object, or has no whole index, is left out and counted (it
        // would otherwise stand for drive 0); an index written as text is understood.
        fixarResposta(
            QStringLiteral("disco-listar"),
            {{QStringLiteral("isos"), QJsonArray{"a.iso", 7, QJsonValue(), "", "b.iso"}},
             {QStringLiteral("disks"),
              QJsonArray{5, QJsonObject{{QStringLiteral("index"), 1}}, QJsonObject{{QStringLiteral("name"), "x"}},
                         QJsonObject{{QStringLiteral("index"), "3"}}, QJsonObject{{QStringLiteral("index"), -1}}}}});
        int ignorados = 0;
        std::tie(ok, lista, isos, erro) = discos(QStringLiteral("banco"), &ignorados);
        QVERIFY(ok);
        QCOMPARE(isos, (QList<QString>{"a.iso", "", "b.iso"}));
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista.at(0).indice, 1);
        QCOMPARE(lista.at(1).indice, 3);
        QCOMPARE(ignorados, 3);
        fixarResposta(QStringLiteral("disco-listar"), {});
        std::tie(ok, lista, isos, erro) = discos(QStringLiteral("banco"));
        QVERIFY(ok);
        QVERIFY(lista.isEmpty() && isos.isEmpty());

        eq.definirFalha(kFerramentaHw, QStringLiteral("disco-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem discos.")));
        std::tie(ok, lista, isos, erro) = discos(QStringLiteral("banco"));
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Sem discos."));
        QVERIFY(lista.isEmpty() && isos.isEmpty());
    }

    // The long jobs on a clock shrunk a hundredfold: the session's ordinary
    // overall limit is then 1.8 s and the job lasts 2 s on the appliance,
    // silent all along. Each still ends in success; an ordinary change that
    // takes as long is given up.
    void trabalhosLongosPassamDoLimite_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<ChamadaHw>("chamada");
        QTest::addColumn<bool>("termina");
        QTest::newRow("clonar") << "vm-clonar"
                                << ChamadaHw([](auto c, auto cb) { vz::clonarMaquina(c, "banco", "banco2", cb); })
                                << true;
        QTest::newRow("tirar retrato") << "vm-snapshot-criar"
                                       << ChamadaHw([](auto c, auto cb) { vz::criarRetrato(c, "banco", "r1", "", cb); })
                                       << true;
        QTest::newRow("restaurar retrato")
            << "vm-snapshot-restaurar"
            << ChamadaHw([](auto c, auto cb) { vz::restaurarRetrato(c, "banco", "antes-da-atualizacao", cb); }) << true;
        QTest::newRow("guardar imagem") << "iso-instalar" << ChamadaHw([](auto c, auto cb) {
            vz::instalarImagem(c, "/root/imagens/OpenBSD 7.6 install.img", cb);
        }) << true;
        QTest::newRow("importar disco") << "disco-converter-anexar" << ChamadaHw([](auto c, auto cb) {
            vz::importarDisco(c, "banco", "/tmp/servidor-antigo.qcow2", "", cb);
        }) << true;
        QTest::newRow("renomear: limite comum")
            << "vm-renomear" << ChamadaHw([](auto c, auto cb) { vz::renomearMaquina(c, "banco", "banco3", cb); })
            << false;
    }
    void trabalhosLongosPassamDoLimite()
    {
        QFETCH(QString, verbo);
        QFETCH(ChamadaHw, chamada);
        QFETCH(bool, termina);
        vz::definirMilissegundosPorSegundo(10);
        const auto voltar = qScopeGuard([] { vz::definirMilissegundosPorSegundo(1000); });
        QCOMPARE(vz::limiteTotalMs(zuna::kSilencioPadraoMs), zuna::kLimiteTotalPadraoMs / 100);
        const int duracao = zuna::kLimiteTotalPadraoMs / 100 + 200;
        eq.definirFalha(kFerramentaHw, verbo, zuna::sim::Falha::atraso(duracao));
        QElapsedTimer relogio;
        relogio.start();
        ResultadoHw r;
        chamada(this, [&r](const zuna::dominio::ResultadoDeAlteracao& x) {
            r.chegou = true;
            r.r = x;
        });
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, duracao + 30000);
        QCOMPARE(r.r.ok, termina);
        if (termina)
            QVERIFY2(relogio.elapsed() >= duracao, qPrintable(QString::number(relogio.elapsed())));
        else
            QVERIFY(!r.r.erro.isEmpty());
    }

    // The limits at their real size: a job's overall limit is never shorter
    // than the silence it may keep; an ordinary change keeps the session's.
    void limitesDosTrabalhos()
    {
        QCOMPARE(vz::limiteDeSilencioMs(vz::kSilencioDeRetratoMs), vz::kSilencioDeRetratoMs);
        QCOMPARE(vz::limiteTotalMs(vz::kSilencioDeRetratoMs), vz::kSilencioDeRetratoMs);
        QCOMPARE(vz::limiteTotalMs(vz::kSilencioDaClonagemMs), vz::kSilencioDaClonagemMs);
        QCOMPARE(vz::limiteTotalMs(zuna::kSilencioPadraoMs), zuna::kLimiteTotalPadraoMs);
        QVERIFY(vz::limiteTotalMs(vz::kSilencioDaCopiaDeImagemMs) > zuna::kLimiteTotalPadraoMs);
    }

    // An image in an optical drive: the first removal is refused with
    // "iso_em_uso", the forced one removes it and the drive keeps pointing at it.
    void remocaoDeImagemEmDoisPassos()
    {
        const QString debian = QStringLiteral("debian-12.8.0-amd64-netinst.iso");
        auto r = alterar([&](auto c, auto cb) { vz::removerImagem(c, debian, false, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.codigo, QStringLiteral("iso_em_uso"));
        QCOMPARE(r.erro, QStringLiteral("A imagem \"%1\" está no leitor de: banco.").arg(debian));
        QVERIFY(imagens().contains(debian));

        r = alterar([&](auto c, auto cb) { vz::removerImagem(c, debian, true, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.codigo, QString());
        QVERIFY(!imagens().contains(debian));
        QCOMPARE(drives(QStringLiteral("banco")).last(), QStringLiteral("2:[%1]").arg(debian));

        // An image nobody uses goes at the first request; a stored file becomes an image.
        QVERIFY(alterar([](auto c, auto cb) {
                    vz::removerImagem(c, "FreeBSD-14.2-RELEASE-amd64-disc1.iso", false, cb);
                }).ok);
        QVERIFY(
            alterar([](auto c, auto cb) { vz::instalarImagem(c, "/root/imagens/OpenBSD 7.6 install.img", cb); }).ok);
        QCOMPARE(imagens(), (QList<QString>{"Win10_22H2.iso", "OpenBSD 7.6 install.img"}));

        // The code arrives also when the appliance gives no text.
        eq.definirFalha(kFerramentaHw, QStringLiteral("iso-remover"),
                        zuna::sim::Falha::okFalso(QStringLiteral("iso_em_uso")));
        r = alterar([](auto c, auto cb) { vz::removerImagem(c, "Win10_22H2.iso", false, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.codigo, QStringLiteral("iso_em_uso"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_virtualizacao_hardware, TesteVirtualizacaoHardware)
#include "tst_virtualizacao_hardware.moc"
