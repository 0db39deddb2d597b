// Virtual networks, a machine's network cards and its snapshots against the
// simulated appliance: exact lines, the reads' odd shapes, the two-step
// removal of a network in use, and each change seen in the next read.
#include "ApoioVirtualizacao.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "virtualization/Virtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace vz = zuna::dominio::virtualizacao;

namespace {

const QString kFerramentaRedes = QStringLiteral("Virtualizacao");

QString linhaRedes(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

using ChamadaRedes = zuna::teste::ChamadaDeVirtualizacao;

} // namespace

class TesteVirtualizacaoRedes : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void fixarResposta(const QString& verbo, const QJsonObject& dados)
    {
        eq.ferramenta(kFerramentaRedes)->alterarEstado([&](QJsonObject& e) {
            QJsonObject r = e.value(QLatin1String("respostas")).toObject();
            r.insert(verbo, dados);
            e.insert(QStringLiteral("respostas"), r);
        });
    }

    zuna::dominio::ResultadoDeAlteracao alterar(const ChamadaRedes& chamada)
    {
        bool chegou = false;
        zuna::dominio::ResultadoDeAlteracao saida;
        chamada(this, [&](const zuna::dominio::ResultadoDeAlteracao& r) {
            chegou = true;
            saida = r;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    // "index:switch:mac[!]" of each card ("!" when its network is gone),
    // then "| " and the networks' names.
    QString placas(const QString& maquina)
    {
        bool chegou = false;
        QString saida;
        vz::pedirPlacasDaMaquina(
            this, maquina,
            [&](bool ok, const QList<vz::PlacaDaMaquina>& p, const QList<vz::RedeVirtual>& redes, int ignoradas,
                const QString& erro) {
                chegou = true;
                if (!ok) {
                    saida = QStringLiteral("erro: ") + erro;
                    return;
                }
                QStringList partes;
                for (const vz::PlacaDaMaquina& placa : p)
                    partes << QStringLiteral("%1:%2:%3:%4%5")
                                  .arg(QString::number(placa.indice), placa.rede, placa.tipo, placa.mac,
                                       placa.redeExiste ? QString() : QStringLiteral("!"));
                QStringList nomes;
                for (const vz::RedeVirtual& r : redes)
                    nomes << r.nome + (r.portas.isEmpty() ? QString() : QStringLiteral("(portas!)"));
                if (ignoradas > 0)
                    partes << QStringLiteral("(%1 ignorada)").arg(ignoradas);
                saida = partes.join(QLatin1Char(' ')) + QStringLiteral(" | ") + nomes.join(QLatin1Char(' '));
            });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    QStringList redes()
    {
        bool chegou = false;
        QStringList saida;
        vz::pedirRedes(this, [&](bool, const QList<vz::RedeVirtual>& r, const QList<QString>&, const QString&) {
            chegou = true;
            for (const vz::RedeVirtual& rede : r)
                saida << rede.nome;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    // "nome(descricao)" of each snapshot.
    QStringList retratos(const QString& maquina)
    {
        bool chegou = false;
        QStringList saida;
        vz::pedirRetratos(this, maquina, [&](bool ok, const QList<vz::Retrato>& r, const QString& erro) {
            chegou = true;
            if (!ok)
                saida << QStringLiteral("erro: ") + erro;
            for (const vz::Retrato& retrato : r)
                saida << QStringLiteral("%1(%2)").arg(retrato.nome, retrato.descricao);
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    QJsonObject maquinaNoSimulador(const QString& nome)
    {
        for (const QJsonValue& v : eq.estado(kFerramentaRedes).value(QLatin1String("maquinas")).toArray())
            if (v.toObject().value(QLatin1String("name")).toString() == nome)
                return v.toObject();
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().maquina().definirMovimento(false);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(kFerramentaRedes)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    // Every change of this area: the exact line and the fixed success text.
    void mudancas_data()
    {
        QTest::addColumn<ChamadaRedes>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("sucesso");
        QTest::newRow("criar rede com placa")
            << ChamadaRedes([](auto c, auto cb) { vz::criarRede(c, " lab ", " em0 ", false, cb); }) << "switch-criar"
            << R"({"iface":"em0","nat":false,"nome":"lab"})"
            << "Rede criada.";
        QTest::newRow("criar rede sem placa")
            << ChamadaRedes([](auto c, auto cb) { vz::criarRede(c, "lab", "   ", true, cb); }) << "switch-criar"
            << R"({"nat":true,"nome":"lab"})"
            << "Rede criada.";
        QTest::newRow("remover rede") << ChamadaRedes([](auto c, auto cb) {
            vz::removerRede(c, " laboratorio ", false, cb);
        }) << "switch-remover"
                                      << R"({"nome":"laboratorio"})"
                                      << "Rede removida.";
        QTest::newRow("remover rede à força")
            << ChamadaRedes([](auto c, auto cb) { vz::removerRede(c, "interna", true, cb); }) << "switch-remover"
            << R"({"forcar":true,"nome":"interna"})"
            << "Rede removida.";
        QTest::newRow("acrescentar placa só com a rede")
            << ChamadaRedes([](auto c, auto cb) { vz::adicionarPlaca(c, " banco ", " public ", "  ", "", cb); })
            << "rede-adicionar"
            << R"({"nome":"banco","switch":"public"})"
            << "Placa acrescentada.";
        QTest::newRow("acrescentar placa completa")
            << ChamadaRedes([](auto c, auto cb) {
                   vz::adicionarPlaca(c, "banco", "interna", " 58:9C:FC:AA:BB:CC ", " e1000e ", cb);
               })
            << "rede-adicionar"
            << R"({"mac":"58:9C:FC:AA:BB:CC","nome":"banco","switch":"interna","tipo":"e1000e"})"
            << "Placa acrescentada.";
        QTest::newRow("alterar placa sem endereço")
            << ChamadaRedes([](auto c, auto cb) { vz::editarPlaca(c, "banco", 1, "interna", "", " e1000 ", cb); })
            << "rede-editar"
            << R"({"idx":1,"nome":"banco","switch":"interna","tipo":"e1000"})"
            << "Placa alterada.";
        QTest::newRow("remover placa vista com endereço")
            << ChamadaRedes([](auto c, auto cb) { vz::removerPlaca(c, "banco", 1, " 58:9c:fc:00:00:04 ", cb); })
            << "rede-remover"
            << R"({"idx":1,"mac_esperado":"58:9c:fc:00:00:04","nome":"banco"})"
            << "Placa removida.";
        QTest::newRow("remover placa auto")
            << ChamadaRedes([](auto c, auto cb) { vz::removerPlaca(c, "banco", 0, " AUTO ", cb); }) << "rede-remover"
            << R"({"idx":0,"nome":"banco"})"
            << "Placa removida.";
        QTest::newRow("remover placa sem endereço visto")
            << ChamadaRedes([](auto c, auto cb) { vz::removerPlaca(c, "banco", 0, "", cb); }) << "rede-remover"
            << R"({"idx":0,"nome":"banco"})"
            << "Placa removida.";
        QTest::newRow("tirar retrato sem nome")
            << ChamadaRedes([](auto c, auto cb) { vz::criarRetrato(c, " banco ", "", "   ", cb); })
            << "vm-snapshot-criar"
            << R"({"nome":"banco"})"
            << "Retrato criado.";
        QTest::newRow("tirar retrato com nome")
            << ChamadaRedes([](auto c, auto cb) { vz::criarRetrato(c, "banco", " s1 ", " antes ", cb); })
            << "vm-snapshot-criar"
            << R"({"descricao":"antes","nome":"banco","snap":"s1"})"
            << "Retrato criado.";
        QTest::newRow("restaurar") << ChamadaRedes([](auto c, auto cb) {
            vz::restaurarRetrato(c, "banco", " antes-da-atualizacao ", cb);
        }) << "vm-snapshot-restaurar"
                                   << R"({"confirmar":true,"nome":"banco","snap":"antes-da-atualizacao"})"
                                   << "Máquina restaurada ao retrato.";
        QTest::newRow("remover retrato") << ChamadaRedes([](auto c, auto cb) {
            vz::removerRetrato(c, "banco", "antes-da-atualizacao", cb);
        }) << "vm-snapshot-remover"
                                         << R"({"nome":"banco","snap":"antes-da-atualizacao"})"
                                         << "Retrato removido.";
    }
    void mudancas()
    {
        QFETCH(ChamadaRedes, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, argumento);
        QFETCH(QString, sucesso);
        fixarResposta(verbo, {});
        auto r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{linhaRedes(verbo, argumento)});
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, sucesso);

        init();
        eq.definirFalha(kFerramentaRedes, verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não.")));
        r = alterar(chamada);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Não."));
        QCOMPARE(r.mensagem, QString());
    }

    // The reads' odd shapes: a card that is not an object is left out and
    // counted (never read as card 0); an index written as text is understood.
    void leituras()
    {
        fixarResposta(QStringLiteral("rede-listar"),
                      QJsonDocument::fromJson(R"({"nics":[{"index":0,"type":"virtio-net","switch":"lan","mac":"auto"},
                                                 7,{"index":"2","rede_existe":false}],
                                                 "switches":[{"name":"lan","iface":"em0","nat":false,"ports":"em0"},
                                                 {"iface":"em1"}]})")
                          .object());
        QCOMPARE(placas(QStringLiteral(" banco ")), QStringLiteral("0:lan:virtio-net:auto 2:::! (1 ignorada) | lan"));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaRedes(QStringLiteral("rede-listar"), QStringLiteral(R"({"nome":"banco"})"))});
        fixarResposta(QStringLiteral("rede-listar"), {});
        QCOMPARE(placas(QStringLiteral("banco")), QStringLiteral(" | "));

        fixarResposta(QStringLiteral("vm-snapshot-listar"),
                      QJsonDocument::fromJson(R"({"snapshots":[{"snap":"a","descricao":"x"},{"snap":42},"b",{"snap":""},
                                                 {"snap":"c"}]})")
                          .object());
        QCOMPARE(retratos(QStringLiteral("banco")), (QStringList{"a(x)", "c()"}));
        fixarResposta(QStringLiteral("vm-snapshot-listar"), {});
        QCOMPARE(retratos(QStringLiteral("banco")), QStringList{});

        eq.definirFalha(kFerramentaRedes, QString(),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Fora.")));
        QCOMPARE(placas(QStringLiteral("banco")), QStringLiteral("erro: Fora."));
        QCOMPARE(retratos(QStringLiteral("banco")), QStringList{"erro: Fora."});
    }

    // A network some card uses: refused with "em uso", removed when forced,
    // and the card then names a network that is gone.
    void remocaoDeRedeEmDoisPassos()
    {
        auto r = alterar([](auto c, auto cb) { vz::removerRede(c, "interna", false, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("A rede \"interna\" está em uso por: banco."));
        QVERIFY(vz::estaEmUso(r.erro));
        QVERIFY(redes().contains(QStringLiteral("interna")));

        r = alterar([](auto c, auto cb) { vz::removerRede(c, "interna", true, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(redes(), (QStringList{"public", "laboratorio"}));
        QCOMPARE(placas(QStringLiteral("banco")),
                 QStringLiteral(
                     "0:interna:virtio-net:58:9c:fc:00:00:02! 1:public:e1000:58:9c:fc:00:00:04 | public laboratorio"));

        // The words in capitals are the same refusal; other texts are not.
        eq.definirFalha(
            kFerramentaRedes, QStringLiteral("switch-remover"),
            zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("REDE EM USO PELA MÁQUINA web01")));
        r = alterar([](auto c, auto cb) { vz::removerRede(c, "public", false, cb); });
        QVERIFY(vz::estaEmUso(r.erro));
        QVERIFY(!vz::estaEmUso(QStringLiteral("Rede não encontrada.")));
        QVERIFY(!vz::estaEmUso(QStringLiteral("emuso")));
    }

    // Cards: add, change, remove; each seen in the next read and in the
    // machine's configuration.
    void placasDaMaquina()
    {
        QVERIFY(alterar([](auto c, auto cb) { vz::criarRede(c, "lab", "em0", false, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { vz::adicionarPlaca(c, "banco", "lab", "", "", cb); }).ok);
        const QJsonArray depois = maquinaNoSimulador(QStringLiteral("banco")).value(QLatin1String("placas")).toArray();
        QCOMPARE(depois.size(), 3);
        const QString macNova = depois.at(2).toObject().value(QLatin1String("mac")).toString();
        QVERIFY(!macNova.isEmpty());
        QVERIFY(macNova != QLatin1String("58:9c:fc:00:00:02") && macNova != QLatin1String("58:9c:fc:00:00:04"));
        QCOMPARE(placas(QStringLiteral("banco")),
                 QStringLiteral("0:interna:virtio-net:58:9c:fc:00:00:02 1:public:e1000:58:9c:fc:00:00:04 "
                                "2:lab:virtio-net:%1 | public interna laboratorio lab")
                     .arg(macNova));

        QVERIFY(alterar([](auto c, auto cb) {
                    vz::editarPlaca(c, "banco", 0, "public", "58:9c:fc:0a:0b:0c", "e1000", cb);
                }).ok);
        auto r = alterar([](auto c, auto cb) { vz::removerPlaca(c, "banco", 1, "58:9c:fc:0a:0b:0c", cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro,
                 QStringLiteral("A placa na posição 1 agora tem o endereço 58:9c:fc:00:00:04, não "
                                "58:9c:fc:0a:0b:0c. Nada foi removido."));
        QVERIFY(alterar([](auto c, auto cb) { vz::removerPlaca(c, "banco", 1, "58:9C:FC:00:00:04", cb); }).ok);
        QCOMPARE(placas(QStringLiteral("banco")),
                 QStringLiteral("0:public:e1000:58:9c:fc:0a:0b:0c 1:lab:virtio-net:%1 | public interna laboratorio lab")
                     .arg(macNova));

        // A MAC another card uses is refused; so is any change on a running machine.
        r = alterar([&](auto c, auto cb) { vz::adicionarPlaca(c, "win10", "lab", macNova, "", cb); });
        QCOMPARE(r.erro, QStringLiteral("Outra placa já usa o endereço %1.").arg(macNova));
        r = alterar([](auto c, auto cb) { vz::adicionarPlaca(c, "web01", "lab", "", "", cb); });
        QCOMPARE(r.erro, QStringLiteral("A máquina \"web01\" está ligada; desligue-a antes."));
    }

    // Snapshots: take, list, restore (configuration and disks come back), remove.
    void retratosDaMaquina()
    {
        QCOMPARE(retratos(QStringLiteral("banco")),
                 QStringList{"antes-da-atualizacao(Antes de atualizar o banco de dados)"});
        auto r = alterar([](auto c, auto cb) { vz::criarRetrato(c, "banco", "s1", "com dois discos", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { vz::criarRetrato(c, "banco", "", "", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        const QStringList lista = retratos(QStringLiteral("banco"));
        QCOMPARE(lista.size(), 3);
        QCOMPARE(lista.at(1), QStringLiteral("s1(com dois discos)"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\(\\)$"))
                     .match(lista.at(2))
                     .hasMatch(),
                 qPrintable(lista.at(2)));

        const QJsonObject antes = maquinaNoSimulador(QStringLiteral("banco"));
        QVERIFY(alterar([](auto c, auto cb) { vz::removerDisco(c, "banco", 1, "disk1.img", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { vz::editarMaquina(c, "banco", 8, 16384, true, cb); }).ok);
        QVERIFY(maquinaNoSimulador(QStringLiteral("banco")) != antes);
        r = alterar([](auto c, auto cb) { vz::restaurarRetrato(c, "banco", "s1", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QJsonObject restaurada = maquinaNoSimulador(QStringLiteral("banco"));
        restaurada.remove(QStringLiteral("retratos"));
        QJsonObject esperada = antes;
        esperada.remove(QStringLiteral("retratos"));
        QCOMPARE(restaurada, esperada);

        QVERIFY(alterar([](auto c, auto cb) { vz::removerRetrato(c, "banco", "s1", cb); }).ok);
        QCOMPARE(retratos(QStringLiteral("banco")).size(), 2);
        r = alterar([](auto c, auto cb) { vz::restaurarRetrato(c, "banco", "s1", cb); });
        QCOMPARE(r.erro, QStringLiteral("A máquina \"banco\" não tem o retrato \"s1\"."));

        // A running machine: neither taken nor restored.
        r = alterar([](auto c, auto cb) { vz::criarRetrato(c, "web01", "x", "", cb); });
        QCOMPARE(r.erro, QStringLiteral("A máquina \"web01\" está ligada; desligue-a antes."));
        r = alterar([](auto c, auto cb) { vz::restaurarRetrato(c, "web01", "x", cb); });
        QCOMPARE(r.erro, QStringLiteral("A máquina \"web01\" está ligada; desligue-a antes."));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_virtualizacao_redes, TesteVirtualizacaoRedes)
#include "tst_virtualizacao_redes.moc"
