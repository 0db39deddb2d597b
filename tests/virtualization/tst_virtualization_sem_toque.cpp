// The virtual machine editors that rewrite a stored record (the machine's
// processors, memory and remote screen; its start at boot; the boot order),
// opened on records seeded with values of other types, keys the client does
// not know and values no option offers, and confirmed without touching
// anything: nothing is sent, the notice line says so and the simulated
// appliance's state is exactly what it was.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/LinhaDeAviso.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

const QString kToolSemToqueVm = QStringLiteral("Virtualizacao");

// Opens one editor on the machine "banco" of the screen.
using AbrirEditor = std::function<void(TelaVirtualizacao&, const vz::Maquina&)>;

} // namespace

class TesteSemToqueVirtualizacao : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<QByteArray>("banco");    // keys put over the seeded machine "banco"
        QTest::addColumn<QByteArray>("arranque"); // keys put over the boot order's state
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("mostrado"); // processors, memory, remote screen ("meia" = half-ticked)

        const QByteArray sempre =
            R"("futuro":{"x":1},"discos":[{"name":"disk0.img","type":"virtio-blk","size_gb":40,)"
            R"("opts":"nocache,BootIndex = 2"},{"name":"disk1.img","type":"ahci-hd","size_gb":100,)"
            R"("opts":"sectorsize=512"}])";
        QTest::newRow("edição: números em texto, tela em número")
            << QByteArray(R"({"cpu":"4","memory":"8192M","vnc":5900,)") + sempre + "}" << QByteArray("{}") << "edicao"
            << QStringList{"4", "8192", "meia"};
        QTest::newRow("edição: memória em número, processadores fracionários")
            << QByteArray(R"({"cpu":2.5,"memory":8192,"vnc":"0.0.0.0:5902",)") + sempre + "}" << QByteArray("{}")
            << "edicao" << QStringList{"", "", "sim"};
        QTest::newRow("edição: valores comuns, unidade em minúscula")
            << QByteArray(R"({"cpu":4,"memory":"4g","vnc":"","loader":"grub-zfs",)") + sempre + "}" << QByteArray("{}")
            << "edicao" << QStringList{"4", "4096", "não"};
        QTest::newRow("arranque de uma máquina fora da ordem")
            << QByteArray(R"({"cpu":"4","vnc":true})") << QByteArray(R"({"ordem":["web01","antiga"]})") << "arranque"
            << QStringList();
        QTest::newRow("arranque de uma máquina na ordem")
            << QByteArray(R"({"cpu":"4"})") << QByteArray(R"({"ordem":["banco","web01"],"atraso_s":"10"})")
            << "arranque" << QStringList();
        QTest::newRow("ordem com atraso em texto")
            << QByteArray("{}") << QByteArray(R"({"ordem":["web01","banco"],"atraso_s":"10"})") << "ordem"
            << QStringList();
        QTest::newRow("ordem com atraso fracionário")
            << QByteArray("{}") << QByteArray(R"({"ordem":["banco"],"atraso_s":7.5})") << "ordem" << QStringList();
    }

    void editoresSemToque()
    {
        QFETCH(QByteArray, banco);
        QFETCH(QByteArray, arranque);
        QFETCH(QString, editor);
        QFETCH(QStringList, mostrado);
        const QJsonObject sobreBanco = QJsonDocument::fromJson(banco).object();
        const QJsonObject sobreArranque = QJsonDocument::fromJson(arranque).object();
        eq.ferramenta(kToolSemToqueVm)->redefinirEstado();
        eq.ferramenta(kToolSemToqueVm)->alterarEstado([&](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            for (int i = 0; i < maquinas.size(); ++i) {
                QJsonObject m = maquinas.at(i).toObject();
                if (m.value(QStringLiteral("name")).toString() != QLatin1String("banco"))
                    continue;
                for (auto it = sobreBanco.begin(); it != sobreBanco.end(); ++it)
                    m.insert(it.key(), it.value());
                maquinas[i] = m;
            }
            e.insert(QStringLiteral("maquinas"), maquinas);
            for (auto it = sobreArranque.begin(); it != sobreArranque.end(); ++it)
                e.insert(it.key(), it.value());
        });
        const QJsonObject antes = eq.estado(kToolSemToqueVm);

        auto tela = std::make_unique<TelaVirtualizacao>();
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        vz::Maquina maquina;
        for (const vz::Maquina& m : tela->maquinas())
            if (m.nome == QLatin1String("banco"))
                maquina = m;
        QCOMPARE(maquina.nome, QStringLiteral("banco"));
        eq.limparComandos();

        UsuarioDeDialogos usuario;
        QStringList visto;
        usuario.responder([&](DialogoAberto& d) {
            if (editor == QLatin1String("edicao")) {
                const QCheckBox* tela = d.caixa(QStringLiteral("Ligar a tela remota"));
                visto = {d.campo(QStringLiteral("Processadores"))->text(),
                         d.campo(QStringLiteral("Memória (MB)"))->text(),
                         tela->checkState() == Qt::PartiallyChecked ? QStringLiteral("meia")
                             : tela->isChecked()                    ? QStringLiteral("sim")
                                                                    : QStringLiteral("não")};
            }
            QVERIFY(d.confirmar());
        });
        // A dialog that would come after the editor (the warning that the
        // disks' options go) is accepted: only the editor's own guard keeps
        // an untouched edit from being sent.
        usuario.confirmar();
        if (editor == QLatin1String("edicao"))
            tela->abrirEdicao(maquina);
        else if (editor == QLatin1String("arranque"))
            tela->abrirArranque(maquina);
        else
            tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());

        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.pendentes(), 1);
        // Each says that nothing changed, in the screen's one wording.
        QCOMPARE(tela->linhaDeAviso()->texto(), dominio::kNadaMudou);
        QCOMPARE(visto, mostrado);
        QStringList mudancas;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("'vm-editar'")) || l.contains(QLatin1String("'boot-salvar'")))
                mudancas << l;
        QCOMPARE(mudancas, QStringList());
        QCOMPARE(eq.estado(kToolSemToqueVm), antes);
    }
};

} // namespace zuna

#include "tst_virtualization_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_virtualization_sem_toque, zuna::TesteSemToqueVirtualizacao)
