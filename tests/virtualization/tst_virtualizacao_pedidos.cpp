// The virtual machine module against the simulated appliance, through the
// real session: the exact command lines, what each reply gives the caller,
// a machine's whole life seen in the next list, the appliance's refusals and
// a read-only login.
#include "ApoioVirtualizacao.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "virtualization/Virtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace vz = zuna::dominio::virtualizacao;

namespace {

const QString kVirtualizacaoSim = QStringLiteral("Virtualizacao");

QString linhaVz(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/Virtualizacao' ") + resto;
}

struct ResultadoVz {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
    QString codigo;
};

using ChamadaVz = zuna::teste::ChamadaDeVirtualizacao;

} // namespace

class TesteVirtualizacaoPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarEstado(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(kVirtualizacaoSim)->alterarEstado(mudar);
    }

    void fixarResposta(const QString& verbo, const QJsonObject& dados)
    {
        mudarEstado([&](QJsonObject& e) {
            QJsonObject r = e.value(QLatin1String("respostas")).toObject();
            r.insert(verbo, dados);
            e.insert(QStringLiteral("respostas"), r);
        });
    }

    ResultadoVz alterar(const ChamadaVz& chamada)
    {
        ResultadoVz r;
        chamada(this, [&r](const zuna::dominio::ResultadoDeAlteracao& x) {
            r = {true, x.ok, x.mensagem, x.erro, x.codigo};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    std::tuple<bool, vz::Quadro, QString> quadro()
    {
        bool chegou = false;
        std::tuple<bool, vz::Quadro, QString> saida;
        vz::pedirQuadro(this, [&](bool ok, const vz::Quadro& q, const QString& erro) {
            chegou = true;
            saida = {ok, q, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    // "nome:estado[:auto]" of every listed machine.
    QStringList maquinasListadas()
    {
        auto [ok, q, erro] = quadro();
        if (!ok)
            return {QStringLiteral("erro: ") + erro};
        QStringList saida;
        for (const vz::Maquina& m : q.maquinas)
            saida << m.nome + QLatin1Char(':')
                    + (vz::estaLigada(m) ? QStringLiteral("ligada") : QStringLiteral("parada"))
                    + (m.arranqueAutomatico ? QStringLiteral(":auto") : QString());
        return saida;
    }

    std::tuple<bool, QStringList, int, QString> ordemDeArranque()
    {
        bool chegou = false;
        std::tuple<bool, QStringList, int, QString> saida;
        vz::pedirOrdemDeArranque(this,
                                 [&](bool ok, const QList<vz::ItemDeArranque>& itens, int atraso, const QString& erro) {
                                     chegou = true;
                                     QStringList nomes;
                                     for (const vz::ItemDeArranque& i : itens)
                                         nomes << i.nome + (i.existe ? QString() : QStringLiteral("(não existe)"));
                                     saida = {ok, nomes, atraso, erro};
                                 });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    std::tuple<bool, QString, QString> texto(
        const std::function<void(const QObject*, zuna::dominio::AoLer<QString>)>& pedir)
    {
        bool chegou = false;
        std::tuple<bool, QString, QString> saida;
        pedir(this, [&](bool ok, const QString& t, const QString& erro) {
            chegou = true;
            saida = {ok, t, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    std::tuple<bool, QList<vz::UsoDaMaquina>, vz::UsoDoHospedeiro, QString> uso()
    {
        bool chegou = false;
        std::tuple<bool, QList<vz::UsoDaMaquina>, vz::UsoDoHospedeiro, QString> saida;
        vz::pedirUso(this,
                     [&](bool ok, const QList<vz::UsoDaMaquina>& l, const vz::UsoDoHospedeiro& h, const QString& erro) {
                         chegou = true;
                         saida = {ok, l, h, erro};
                     });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().maquina().definirMovimento(false);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.ferramenta(kVirtualizacaoSim)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    // Every change: its exact line, the fixed success text when the reply
    // has no "mensagem", the reply's own text (an empty one too), and the
    // appliance's error on a failure.
    void mudancas_data()
    {
        QTest::addColumn<ChamadaVz>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("sucesso");

        QTest::newRow("ação com nome e op como vieram")
            << ChamadaVz([](auto c, auto cb) { vz::executarAcao(c, "web01", "parar", cb); }) << "vm-acao"
            << linhaVz(R"('vm-acao' '{"nome":"web01","op":"parar"}')") << "Pronto.";
        vz::NovaMaquina completa;
        completa.nome = QStringLiteral("  nova  ");
        completa.rede = QStringLiteral(" public ");
        completa.imagem = QStringLiteral(" debian-12.8.0-amd64-netinst.iso ");
        QTest::newRow("criar com rede e imagem")
            << ChamadaVz([completa](auto c, auto cb) { vz::criarMaquina(c, completa, cb); }) << "vm-criar"
            << linhaVz(R"('vm-criar' '{"cpu":2,"disk_gb":20,"iso":"debian-12.8.0-amd64-netinst.iso","memory_mb":2048,)"
                       R"("nome":"nova","switch":"public","template":"linux","vnc":true}')")
            << "Máquina criada.";
        vz::NovaMaquina simples;
        simples.nome = QStringLiteral("nova");
        simples.modelo = QStringLiteral("windows");
        simples.processadores = 4;
        simples.memoriaMb = 4096;
        simples.discoGb = 60;
        simples.rede = QStringLiteral("   ");
        simples.vnc = false;
        QTest::newRow("criar sem rede nem imagem")
            << ChamadaVz([simples](auto c, auto cb) { vz::criarMaquina(c, simples, cb); }) << "vm-criar"
            << linhaVz(R"('vm-criar' '{"cpu":4,"disk_gb":60,"memory_mb":4096,"nome":"nova","template":"windows",)"
                       R"("vnc":false}')")
            << "Máquina criada.";
        QTest::newRow("instalar") << ChamadaVz([](auto c, auto cb) {
            vz::instalarMaquina(c, " banco ", " Win10_22H2.iso ", cb);
        }) << "vm-instalar" << linhaVz(R"('vm-instalar' '{"iso":"Win10_22H2.iso","nome":"banco"}')")
                                  << "Instalação iniciada.";
        QTest::newRow("remover sem preservar")
            << ChamadaVz([](auto c, auto cb) { vz::removerMaquina(c, "banco ", false, cb); }) << "vm-remover"
            << linhaVz(R"('vm-remover' '{"nome":"banco","preservar_disco":false}')") << "Máquina removida.";
        QTest::newRow("remover preservando")
            << ChamadaVz([](auto c, auto cb) { vz::removerMaquina(c, "banco", true, cb); }) << "vm-remover"
            << linhaVz(R"('vm-remover' '{"nome":"banco","preservar_disco":true}')")
            << "Máquina removida; discos preservados.";
        QTest::newRow("clonar") << ChamadaVz([](auto c, auto cb) { vz::clonarMaquina(c, " banco", " banco2 ", cb); })
                                << "vm-clonar" << linhaVz(R"('vm-clonar' '{"nome":"banco","novo_nome":"banco2"}')")
                                << "Máquina clonada.";
        QTest::newRow("renomear") << ChamadaVz([](auto c, auto cb) { vz::renomearMaquina(c, "banco", "dados\t", cb); })
                                  << "vm-renomear" << linhaVz(R"('vm-renomear' '{"nome":"banco","novo_nome":"dados"}')")
                                  << "Máquina renomeada.";
        QTest::newRow("gravar ordem") << ChamadaVz([](auto c, auto cb) {
            vz::gravarOrdemDeArranque(c, {" web01 ", "banco  "}, 0, cb);
        }) << "boot-salvar" << linhaVz(R"('boot-salvar' '{"atraso_s":0,"ordem":["web01","banco"]}')")
                                      << "Ordem de arranque gravada.";
        QTest::newRow("gravar ordem vazia")
            << ChamadaVz([](auto c, auto cb) { vz::gravarOrdemDeArranque(c, {}, 30, cb); }) << "boot-salvar"
            << linhaVz(R"('boot-salvar' '{"atraso_s":30,"ordem":[]}')") << "Ordem de arranque gravada.";
        QTest::newRow("liga no boot") << ChamadaVz([](auto c, auto cb) {
            vz::definirArranqueAutomatico(c, " banco ", true, cb);
        }) << "boot-salvar" << linhaVz(R"('boot-salvar' '{"autostart":true,"nome":"banco"}')")
                                      << "A máquina passa a ligar no boot.";
        QTest::newRow("não liga no boot")
            << ChamadaVz([](auto c, auto cb) { vz::definirArranqueAutomatico(c, "web01", false, cb); }) << "boot-salvar"
            << linhaVz(R"('boot-salvar' '{"autostart":false,"nome":"web01"}')") << "A máquina não liga mais no boot.";
    }
    void mudancas()
    {
        QFETCH(ChamadaVz, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, linha);
        QFETCH(QString, sucesso);

        fixarResposta(verbo, {});
        ResultadoVz r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{linha});
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, sucesso);
        QCOMPARE(r.erro, QString());

        const auto deNovo = [&](const QJsonObject& dados) {
            init();
            fixarResposta(verbo, dados);
            return alterar(chamada);
        };
        r = deNovo({{QStringLiteral("mensagem"), QStringLiteral("Feito pelo equipamento.")}});
        QCOMPARE(r.mensagem, QStringLiteral("Feito pelo equipamento."));
        r = deNovo({{QStringLiteral("mensagem"), QString()}});
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QString());
        r = deNovo({{QStringLiteral("mensagem"), 5}});
        QCOMPARE(r.mensagem, sucesso);

        init();
        eq.definirFalha(kVirtualizacaoSim, verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Equipamento ocupado.")));
        r = alterar(chamada);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(r.erro, QStringLiteral("Equipamento ocupado."));
        QCOMPARE(r.codigo, QStringLiteral("ocupado"));
    }

    // While a long job runs, what waits behind it is told the job in the
    // user's words; any other change by its tool and verb.
    void trabalhoNasPalavrasDoUsuario_data()
    {
        QTest::addColumn<ChamadaVz>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("restaurar retrato")
            << ChamadaVz([](auto c, auto cb) { vz::restaurarRetrato(c, " banco ", "antes-da-atualizacao", cb); })
            << "vm-snapshot-restaurar"
            << "restauração do retrato de banco";
        QTest::newRow("tirar retrato") << ChamadaVz([](auto c, auto cb) {
            vz::criarRetrato(c, "banco", "novo", QString(), cb);
        }) << "vm-snapshot-criar"
                                       << "criação de um retrato de banco";
        QTest::newRow("clonar") << ChamadaVz([](auto c, auto cb) { vz::clonarMaquina(c, "web01", "web02", cb); })
                                << "vm-clonar"
                                << "clonagem de web01";
        QTest::newRow("importar disco") << ChamadaVz([](auto c, auto cb) {
            vz::importarDisco(c, "banco", "/mnt/dados/velho.vmdk", QString(), cb);
        }) << "disco-converter-anexar"
                                        << "importação de um disco para banco";
        QTest::newRow("instalar imagem") << ChamadaVz([](auto c, auto cb) {
            vz::instalarImagem(c, " /mnt/usb/debian-12.8.0-amd64-netinst.iso ", cb);
        }) << "iso-instalar"
                                         << "instalação da imagem debian-12.8.0-amd64-netinst.iso";
        QTest::newRow("renomear, que não demora")
            << ChamadaVz([](auto c, auto cb) { vz::renomearMaquina(c, "banco", "dados", cb); }) << "vm-renomear"
            << "Virtualizacao vm-renomear";
    }
    void trabalhoNasPalavrasDoUsuario()
    {
        QFETCH(ChamadaVz, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, descricao);
        QVERIFY(zuna::teste::esperarSemPedidos()); // nothing of another row runs still
        eq.definirFalha(kVirtualizacaoSim, verbo, zuna::sim::Falha::atraso(200));
        bool chegou = false;
        chamada(this, [&chegou](const zuna::dominio::ResultadoDeAlteracao&) { chegou = true; });
        QCOMPARE(zuna::Sessao::instancia()->emCurso().descricao, descricao);
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        // A read asked after it is described by its own tool and verb again.
        vz::pedirQuadro(this, [](bool, const vz::Quadro&, const QString&) {});
        QCOMPARE(zuna::Sessao::instancia()->emCurso().descricao, QStringLiteral("Virtualizacao vm-listar"));
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // The reads' lines: no third word where there is no argument, the
    // literal '{}' for the appliance's capacity, the trimmed name for a
    // machine's description.
    void leituras()
    {
        const QStringList maquinas = maquinasListadas();
        QCOMPARE(maquinas, (QStringList{"web01:ligada:auto", "banco:parada", "win10:parada"}));

        auto [okUso, usos, hospedeiro, erroUso] = uso();
        QVERIFY2(okUso, qPrintable(erroUso));
        QCOMPARE(usos.size(), 1);
        QCOMPARE(usos.first().nome, QStringLiteral("web01"));
        QVERIFY(usos.first().ligada);
        QCOMPARE(usos.first().memoriaMb, 1536);
        QCOMPARE(usos.first().segundosNoAr, qint64(273784));
        QVERIFY(hospedeiro.valido);
        QVERIFY(hospedeiro.memoriaMb > 0);

        auto [okOrdem, ordem, atraso, erroOrdem] = ordemDeArranque();
        QVERIFY2(okOrdem, qPrintable(erroOrdem));
        QCOMPARE(ordem, (QStringList{"web01", "antiga(não existe)"}));
        QCOMPARE(atraso, 10);

        auto [okInfo, info, erroInfo] =
            texto([](auto c, auto cb) { vz::pedirInformacoesDaMaquina(c, QStringLiteral("  web01 "), cb); });
        QVERIFY2(okInfo, qPrintable(erroInfo));
        QVERIFY2(info.contains(QStringLiteral("\nnome: web01\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("tela_remota:\nendereco: 0.0.0.0:5900\nligada: sim\n")),
                 qPrintable(info));

        auto [okCap, capacidade, erroCap] = texto([](auto c, auto cb) { vz::pedirCapacidadeDoEquipamento(c, cb); });
        QVERIFY2(okCap, qPrintable(erroCap));
        QVERIFY2(capacidade.contains(QStringLiteral("processadores: 8\n")), qPrintable(capacidade));
        QVERIFY2(capacidade.contains(QStringLiteral("maquinas_ligadas: 1\n")), qPrintable(capacidade));

        QCOMPARE(eq.linhas(),
                 (QStringList{
                     linhaVz("'vm-listar'"),
                     linhaVz("'vm-stats'"),
                     linhaVz("'boot-listar'"),
                     linhaVz(R"('vm-info' '{"nome":"web01"}')"),
                     linhaVz("'vm-hardware-ler' '{}'"),
                 }));
    }

    // The list read's failures: a reply without "install" (the machines are
    // not taken) and the appliance's error; the other reads' failures give
    // their empty values.
    void falhasDeLeitura()
    {
        fixarResposta(QStringLiteral("vm-listar"),
                      {{QStringLiteral("vms"), QJsonArray{QJsonObject{{QStringLiteral("name"), "a"}}}}});
        auto [ok, q, erro] = quadro();
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Não consegui ler as máquinas virtuais."));
        QVERIFY(q.maquinas.isEmpty());
        QCOMPARE(q.prontidao, int(vz::Desconhecida));

        fixarResposta(QStringLiteral("vm-listar"), {{QStringLiteral("install"), QStringLiteral("not_activated")}});
        std::tie(ok, q, erro) = quadro();
        QVERIFY(ok);
        QCOMPARE(q.prontidao, int(vz::Desativada));

        const auto falhar = [&](const char* verbo) {
            eq.definirFalha(kVirtualizacaoSim, QString::fromLatin1(verbo),
                            zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Falhou %1.").arg(verbo)));
        };
        falhar("vm-listar");
        std::tie(ok, q, erro) = quadro();
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Falhou vm-listar."));
        QVERIFY(!q.valido);

        falhar("vm-stats");
        auto [okUso, usos, hospedeiro, erroUso] = uso();
        QVERIFY(!okUso);
        QCOMPARE(erroUso, QStringLiteral("Falhou vm-stats."));
        QVERIFY(usos.isEmpty());
        QVERIFY(!hospedeiro.valido);

        falhar("boot-listar");
        auto [okOrdem, ordem, atraso, erroOrdem] = ordemDeArranque();
        QVERIFY(!okOrdem);
        QCOMPARE(erroOrdem, QStringLiteral("Falhou boot-listar."));
        QCOMPARE(ordem, QStringList{});
        QCOMPARE(atraso, 5);

        auto [okInfo, info, erroInfo] =
            texto([](auto c, auto cb) { vz::pedirInformacoesDaMaquina(c, QStringLiteral("sumida"), cb); });
        QVERIFY(!okInfo);
        QCOMPARE(info, QString());
        QCOMPARE(erroInfo, QStringLiteral("Não existe máquina virtual \"sumida\"."));

        // A successful reply with nothing in it is an empty success.
        fixarResposta(QStringLiteral("vm-stats"), {});
        eq.limparFalhas();
        std::tie(okUso, usos, hospedeiro, erroUso) = uso();
        QVERIFY(okUso);
        QVERIFY(usos.isEmpty());
        QVERIFY(!hospedeiro.valido);
    }

    // The network and image lists: nameless networks left out, card names
    // kept as read (a plain text gives an empty name), only texts as images.
    void redesEImagens()
    {
        fixarResposta(QStringLiteral("switch-listar"),
                      {{QStringLiteral("switches"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), "lan"}, {QStringLiteral("nat"), true}},
                                   QJsonObject{{QStringLiteral("type"), "x"}}, 5}},
                       {QStringLiteral("host_nics"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), "em0"}}, "em1", QJsonObject()}}});
        fixarResposta(QStringLiteral("iso-listar"),
                      {{QStringLiteral("isos"), QJsonArray{"a.iso", 7, QJsonValue(), "b.img"}}});
        bool chegou = false;
        vz::pedirRedes(
            this, [&](bool ok, const QList<vz::RedeVirtual>& redes, const QList<QString>& placas, const QString& erro) {
                chegou = true;
                QVERIFY2(ok, qPrintable(erro));
                QCOMPARE(redes.size(), 1);
                QCOMPARE(redes.first().nome, QStringLiteral("lan"));
                QVERIFY(redes.first().nat);
                QCOMPARE(placas, (QList<QString>{"em0", "", ""}));
            });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        chegou = false;
        vz::pedirIsos(this, [&](bool ok, const QList<QString>& isos, const QString&) {
            chegou = true;
            QVERIFY(ok);
            QCOMPARE(isos, (QList<QString>{"a.iso", "b.img"}));
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), (QStringList{linhaVz("'switch-listar'"), linhaVz("'iso-listar'")}));

        eq.definirFalha(kVirtualizacaoSim, QString(),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não.")));
        chegou = false;
        vz::pedirRedes(
            this, [&](bool ok, const QList<vz::RedeVirtual>& redes, const QList<QString>& placas, const QString& erro) {
                chegou = true;
                QVERIFY(!ok);
                QVERIFY(redes.isEmpty() && placas.isEmpty());
                QCOMPARE(erro, QStringLiteral("Não."));
            });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }

    // A machine's life: each step shows in the next list, the boot order
    // and the usage.
    void cicloDeVida()
    {
        vz::NovaMaquina nova;
        nova.nome = QStringLiteral("nova");
        nova.rede = QStringLiteral("interna");
        ResultadoVz r = alterar([&](auto c, auto cb) { vz::criarMaquina(c, nova, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(maquinasListadas(), (QStringList{"web01:ligada:auto", "banco:parada", "win10:parada", "nova:parada"}));

        r = alterar([](auto c, auto cb) { vz::executarAcao(c, "nova", "iniciar", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Máquina \"nova\" ligada."));
        QVERIFY(maquinasListadas().contains(QStringLiteral("nova:ligada")));
        auto [okUso, usos, hospedeiro, erroUso] = uso();
        QVERIFY(okUso);
        QCOMPARE(usos.size(), 2);
        QCOMPARE(usos.at(1).nome, QStringLiteral("nova"));
        QCOMPARE(usos.at(1).memoriaMb, 1024);

        // Running: the appliance refuses to clone, rename, install or remove it.
        r = alterar([](auto c, auto cb) { vz::clonarMaquina(c, "nova", "copia", cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("A máquina \"nova\" está ligada; desligue-a antes."));
        r = alterar([](auto c, auto cb) { vz::removerMaquina(c, "nova", false, cb); });
        QVERIFY(!r.ok);

        r = alterar([](auto c, auto cb) { vz::executarAcao(c, "nova", "desligar", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(maquinasListadas().contains(QStringLiteral("nova:parada")));

        r = alterar([](auto c, auto cb) { vz::clonarMaquina(c, "nova", "copia", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { vz::renomearMaquina(c, "copia", "copia2", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { vz::definirArranqueAutomatico(c, "copia2", true, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(
            maquinasListadas(),
            (QStringList{"web01:ligada:auto", "banco:parada", "win10:parada", "nova:parada", "copia2:parada:auto"}));
        auto [okOrdem, ordem, atraso, erroOrdem] = ordemDeArranque();
        QCOMPARE(ordem, (QStringList{"web01", "antiga(não existe)", "copia2"}));

        // A rename carries the machine's place in the boot order.
        r = alterar([](auto c, auto cb) { vz::renomearMaquina(c, "copia2", "copia3", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        std::tie(okOrdem, ordem, atraso, erroOrdem) = ordemDeArranque();
        QCOMPARE(ordem, (QStringList{"web01", "antiga(não existe)", "copia3"}));

        r = alterar([](auto c, auto cb) { vz::removerMaquina(c, "copia3", false, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { vz::gravarOrdemDeArranque(c, {"nova", "web01"}, 20, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(maquinasListadas(),
                 (QStringList{"web01:ligada:auto", "banco:parada", "win10:parada", "nova:parada:auto"}));
        std::tie(okOrdem, ordem, atraso, erroOrdem) = ordemDeArranque();
        QCOMPARE(ordem, (QStringList{"nova", "web01"}));
        QCOMPARE(atraso, 20);

        // Installing boots the machine from the image.
        r = alterar([](auto c, auto cb) { vz::instalarMaquina(c, "nova", "debian-12.8.0-amd64-netinst.iso", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(maquinasListadas().contains(QStringLiteral("nova:ligada:auto")));
    }

    // What the appliance refuses arrives as the callback's error.
    void recusas_data()
    {
        QTest::addColumn<ChamadaVz>("chamada");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome tomado em outra caixa")
            << ChamadaVz([](auto c, auto cb) {
                   vz::NovaMaquina n;
                   n.nome = QStringLiteral("WEB01");
                   vz::criarMaquina(c, n, cb);
               })
            << linhaVz(
                   R"('vm-criar' '{"cpu":2,"disk_gb":20,"memory_mb":2048,"nome":"WEB01","template":"linux","vnc":true}')")
            << "Já existe uma máquina chamada \"WEB01\".";
        QTest::newRow("ação sem aparar o nome")
            << ChamadaVz([](auto c, auto cb) { vz::executarAcao(c, " web01", "parar", cb); })
            << linhaVz(R"('vm-acao' '{"nome":" web01","op":"parar"}')") << "Não existe máquina virtual \" web01\".";
        QTest::newRow("op desconhecida") << ChamadaVz([](auto c, auto cb) {
            vz::executarAcao(c, "web01", "Parar", cb);
        }) << linhaVz(R"('vm-acao' '{"nome":"web01","op":"Parar"}')")
                                         << "Operação desconhecida: \"Parar\".";
        QTest::newRow("ligar a ligada") << ChamadaVz([](auto c, auto cb) {
            vz::executarAcao(c, "web01", "iniciar", cb);
        }) << linhaVz(R"('vm-acao' '{"nome":"web01","op":"iniciar"}')")
                                        << "A máquina \"web01\" já está ligada.";
        QTest::newRow("aspas no nome") << ChamadaVz([](auto c, auto cb) {
            vz::executarAcao(c, "it's", "desligar", cb);
        }) << linhaVz(R"('vm-acao' '{"nome":"it'\''s","op":"desligar"}')")
                                       << "Não existe máquina virtual \"it's\".";
        QTest::newRow("imagem que não existe")
            << ChamadaVz([](auto c, auto cb) { vz::instalarMaquina(c, "banco", "nada.iso", cb); })
            << linhaVz(R"('vm-instalar' '{"iso":"nada.iso","nome":"banco"}')") << "Não existe a imagem \"nada.iso\".";
        QTest::newRow("ordem com máquina que não existe") << ChamadaVz([](auto c, auto cb) {
            vz::gravarOrdemDeArranque(c, {"web01", "antiga"}, 5, cb);
        }) << linhaVz(R"('boot-salvar' '{"atraso_s":5,"ordem":["web01","antiga"]}')")
                                                          << "Não existe máquina virtual \"antiga\".";
        QTest::newRow("renomear para nome tomado")
            << ChamadaVz([](auto c, auto cb) { vz::renomearMaquina(c, "banco", "Win10", cb); })
            << linhaVz(R"('vm-renomear' '{"nome":"banco","novo_nome":"Win10"}')")
            << "Já existe uma máquina chamada \"Win10\".";
    }
    void recusas()
    {
        QFETCH(ChamadaVz, chamada);
        QFETCH(QString, linha);
        QFETCH(QString, erro);
        const QJsonObject antes = eq.estado(kVirtualizacaoSim);
        const ResultadoVz r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{linha});
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(eq.estado(kVirtualizacaoSim), antes);
    }

    // A read-only login reads, and every change is refused by the appliance.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        const QJsonObject antes = eq.estado(kVirtualizacaoSim);
        QCOMPARE(maquinasListadas().size(), 3);
        const QList<ChamadaVz> mudancas{
            [](auto c, auto cb) { vz::executarAcao(c, "web01", "desligar", cb); },
            [](auto c, auto cb) {
                vz::NovaMaquina n;
                n.nome = QStringLiteral("nova");
                vz::criarMaquina(c, n, cb);
            },
            [](auto c, auto cb) { vz::removerMaquina(c, "banco", false, cb); },
            [](auto c, auto cb) { vz::clonarMaquina(c, "banco", "b2", cb); },
            [](auto c, auto cb) { vz::renomearMaquina(c, "banco", "b2", cb); },
            [](auto c, auto cb) { vz::instalarMaquina(c, "banco", "Win10_22H2.iso", cb); },
            [](auto c, auto cb) { vz::gravarOrdemDeArranque(c, {}, 5, cb); },
            [](auto c, auto cb) { vz::definirArranqueAutomatico(c, "banco", true, cb); },
        };
        for (const auto& m : mudancas) {
            const ResultadoVz r = alterar(m);
            QVERIFY(!r.ok);
            QCOMPARE(r.codigo, QStringLiteral("somente_leitura"));
        }
        QCOMPARE(eq.estado(kVirtualizacaoSim), antes);
        QCOMPARE(eq.comandos().size(), 1 + mudancas.size());
        for (const auto& c : eq.comandos())
            QCOMPARE(c.usuario, QStringLiteral("leitor"));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_virtualizacao_pedidos, TesteVirtualizacaoPedidos)
#include "tst_virtualizacao_pedidos.moc"
