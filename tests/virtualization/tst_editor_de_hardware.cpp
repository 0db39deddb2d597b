// The virtual machine hardware editor: its line texts, the changes it offers
// and its check as tables; against the simulated appliance, the refusals and
// the two reads that open it, every change with the exact request it sends,
// the guards a stale index runs into, declined confirmations, appliance text
// shown as text, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/DialogoDeHardware.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

namespace vzh = zuna::dominio::virtualizacao;

const QString kToolEditorHw = QStringLiteral("Virtualizacao");

QString linhaEditorHw(const QString& verbo, const QString& argumento)
{
    return QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1' '%2'").arg(verbo, argumento);
}

// The tool's lines that are not reads.
QStringList mudancasEditorHw(const QStringList& linhas)
{
    QStringList saida;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("'/opt/zuna/bin/Virtualizacao'")) && !l.contains(QLatin1String("-listar'")))
            saida << l;
    return saida;
}

QStringList itensEditorHw(const QComboBox* c)
{
    QStringList saida;
    for (int i = 0; c && i < c->count(); ++i)
        saida << c->itemText(i);
    return saida;
}

QStringList valoresEditorHw(const QComboBox* c)
{
    QStringList saida;
    for (int i = 0; c && i < c->count(); ++i)
        saida << c->itemData(i).toString();
    return saida;
}

// Drives written short: entries split by "|", fields by ",":
// "indice,L,imagem" an optical drive; "indice,tipo,tamanho,gb" a disk.
QList<vzh::DiscoDaMaquina> discosEditorHw(const QString& texto)
{
    QList<vzh::DiscoDaMaquina> saida;
    for (const QString& e : texto.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList c = e.split(QLatin1Char(','));
        vzh::DiscoDaMaquina d;
        d.indice = c.value(0).toInt();
        if (c.value(1) == QLatin1String("L")) {
            d.ehLeitor = true;
            d.imagem = c.value(2);
            d.tipo = QStringLiteral("ahci-cd");
            d.nome = d.imagem.isEmpty() ? QString() : QStringLiteral("../.iso/") + d.imagem;
        } else {
            d.tipo = c.value(1);
            d.tamanho = c.value(2);
            d.tamanhoGb = c.value(3).toInt();
            d.nome = QStringLiteral("disk%1.img").arg(d.indice);
        }
        saida.append(d);
    }
    return saida;
}

// Cards: entries split by "|", fields "indice,tipo,rede,mac[,sumiu]".
QList<vzh::PlacaDaMaquina> placasEditorHw(const QString& texto)
{
    QList<vzh::PlacaDaMaquina> saida;
    for (const QString& e : texto.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList c = e.split(QLatin1Char(','));
        vzh::PlacaDaMaquina p;
        p.indice = c.value(0).toInt();
        p.tipo = c.value(1);
        p.rede = c.value(2);
        p.mac = c.value(3);
        p.redeExiste = c.value(4) != QLatin1String("sumiu");
        saida.append(p);
    }
    return saida;
}

// The stopped machine the editor is tried on: an optical drive first (with
// an image), the boot disk, a disk of 0 GB and an empty drive last; a card
// with a real MAC, one with "Auto" on a network that is gone, one without
// a network.
QJsonObject maquinaDoEditorHw()
{
    const auto disco = [](const char* nome, const char* tipo, int gb) {
        return QJsonObject{{QStringLiteral("name"), QLatin1String(nome)},
                           {QStringLiteral("type"), QLatin1String(tipo)},
                           {QStringLiteral("size_gb"), gb},
                           {QStringLiteral("opts"), QString()}};
    };
    const auto placa = [](const char* tipo, const char* rede, const char* mac) {
        return QJsonObject{{QStringLiteral("type"), QLatin1String(tipo)},
                           {QStringLiteral("switch"), QLatin1String(rede)},
                           {QStringLiteral("mac"), QLatin1String(mac)}};
    };
    return QJsonObject{
        {QStringLiteral("name"), QStringLiteral("lab01")},
        {QStringLiteral("datastore"), QStringLiteral("default")},
        {QStringLiteral("loader"), QStringLiteral("uefi")},
        {QStringLiteral("memory"), QStringLiteral("2G")},
        {QStringLiteral("state"), QStringLiteral("stopped")},
        {QStringLiteral("vnc"), QString()},
        {QStringLiteral("cpu"), 2},
        {QStringLiteral("pid"), 0},
        {QStringLiteral("discos"),
         QJsonArray{disco("../.iso/debian-12.8.0-amd64-netinst.iso", "ahci-cd", 0),
                    disco("disk0.img", "virtio-blk", 20), disco("disk1.img", "nvme", 0), disco("", "ahci-cd", 0)}},
        {QStringLiteral("placas"),
         QJsonArray{placa("virtio-net", "public", "58:9c:fc:00:00:21"), placa("e1000", "antiga", "Auto"),
                    placa("e1000e", "", "58:9c:fc:00:00:22")}},
        {QStringLiteral("uso"), QJsonObject()}};
}

} // namespace

namespace zuna {

namespace vz = dominio::virtualizacao;

class TesteEditorDeHardware : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaVirtualizacao* tela = nullptr;

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolEditorHw)->alterarEstado(mudar); }

    // Replaces one machine of the simulator (by name) with `m`.
    void trocarMaquina(const QString& nome, const std::function<void(QJsonObject&)>& mudar)
    {
        semear([&](QJsonObject& e) {
            QJsonArray maquinas = e.value(QLatin1String("maquinas")).toArray();
            for (int i = 0; i < maquinas.size(); ++i) {
                QJsonObject m = maquinas.at(i).toObject();
                if (m.value(QLatin1String("name")).toString() != nome)
                    continue;
                mudar(m);
                maquinas[i] = m;
            }
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
    }

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    QString mensagem() const { return tela->linhaDeAviso()->isHidden() ? QString() : tela->linhaDeAviso()->texto(); }

    vz::Maquina maquina(const QString& nome) const
    {
        for (const vz::Maquina& m : tela->maquinas())
            if (m.nome == nome)
                return m;
        return {};
    }

    void abrir(const QString& nome)
    {
        tela->abrirHardware(maquina(nome));
        QVERIFY(teste::esperarSemPedidos());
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
        if (Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.ferramenta(kToolEditorHw)->redefinirEstado();
        semear([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QLatin1String("maquinas")).toArray();
            maquinas.append(maquinaDoEditorHw());
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaVirtualizacao;
        tela->resize(1280, 720);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // ---- Texts, offered changes and the check, without the appliance -------

    void textoDoDisco_data()
    {
        QTest::addColumn<QString>("discos");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<bool>("curto");
        QTest::addColumn<QString>("esperado");
        const QString banco = QStringLiteral("0,virtio-blk,40G,40|1,ahci-hd,,100|2,L,debian.iso");
        QTest::newRow("arranque longo") << banco << 0 << false
                                        << "0. virtio-blk — 40G  (é por ele que a máquina arranca)";
        QTest::newRow("arranque curto") << banco << 0 << true << "0. virtio-blk — 40G  (arranque)";
        QTest::newRow("sem texto de tamanho") << banco << 1 << false << "1. ahci-hd — 100 GB";
        QTest::newRow("leitor longo") << banco << 2 << false << "2. leitor de imagem — debian.iso";
        QTest::newRow("leitor curto") << banco << 2 << true << "2. leitor — debian.iso";
        const QString leitorPrimeiro = QStringLiteral("0,L,|1,nvme,,0|2,virtio-blk,8G,8");
        QTest::newRow("leitor vazio") << leitorPrimeiro << 0 << false << "0. leitor de imagem — vazio";
        QTest::newRow("leitor primeiro: arranque no seguinte")
            << leitorPrimeiro << 1 << true << "1. nvme — 0 GB  (arranque)";
        QTest::newRow("leitor primeiro: o terceiro não arranca") << leitorPrimeiro << 2 << true << "2. virtio-blk — 8G";
        QTest::newRow("índices do equipamento")
            << QStringLiteral("7,L,x.iso|4,ahci-hd,1T,1024") << 1 << true << "4. ahci-hd — 1T  (arranque)";
    }
    void textoDoDisco()
    {
        QFETCH(QString, discos);
        QFETCH(int, posicao);
        QFETCH(bool, curto);
        QFETCH(QString, esperado);
        const QList<vz::DiscoDaMaquina> lista = discosEditorHw(discos);
        QCOMPARE(DialogoDeHardware::textoDoDisco(lista.at(posicao), lista, curto), esperado);
    }

    void textoDaPlaca_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completa") << "0,e1000,lan,58:9c:fc:00:00:01"
                                  << "0. e1000 na rede lan  — 58:9c:fc:00:00:01";
        QTest::newRow("auto") << "1,virtio-net,public,auto"
                              << "1. virtio-net na rede public  — auto";
        QTest::newRow("sem tipo, rede nem mac") << "2,,,"
                                                << "2. virtio-net na rede (nenhuma)";
        QTest::newRow("rede que sumiu")
            << "3,e1000e,antiga,auto,sumiu"
            << "3. e1000e na rede antiga  — auto   [ESTA REDE NÃO EXISTE — a placa não passa tráfego]";
        QTest::newRow("%1 no nome da rede") << "0,e1000,%1%2,%3"
                                            << "0. e1000 na rede %1%2  — %3";
    }
    void textoDaPlaca()
    {
        QFETCH(QString, placa);
        QFETCH(QString, esperado);
        QCOMPARE(DialogoDeHardware::textoDaPlaca(placasEditorHw(placa).at(0)), esperado);
    }

    void mudancasOferecidas_data()
    {
        QTest::addColumn<QString>("discos");
        QTest::addColumn<int>("imagens");
        QTest::addColumn<QString>("placas");
        QTest::addColumn<QStringList>("esperado");
        const QStringList discoSempre{"disco-novo", "disco-importar"};
        const QStringList doDisco{"disco-crescer", "disco-tipo", "disco-tirar"};
        const QStringList daPlaca{"placa-editar", "placa-tipo", "placa-tirar"};
        QTest::newRow("nada") << "" << 0 << "" << (discoSempre + QStringList{"placa-nova"});
        QTest::newRow("só imagens") << "" << 2 << "" << (discoSempre + QStringList{"imagem-por", "placa-nova"});
        QTest::newRow("disco sem leitor, com placa")
            << "0,virtio-blk,20G,20" << 1 << "0,e1000,lan,auto"
            << (discoSempre + doDisco + QStringList{"imagem-por", "placa-nova"} + daPlaca);
        QTest::newRow("leitor vazio, sem imagens")
            << "0,L," << 0 << "" << (discoSempre + doDisco + QStringList{"placa-nova"});
        QTest::newRow("leitor vazio, com imagens")
            << "0,L," << 1 << "" << (discoSempre + doDisco + QStringList{"imagem-trocar", "imagem-por", "placa-nova"});
        QTest::newRow("leitor com imagem, sem imagens guardadas")
            << "0,L,x.iso" << 0 << "" << (discoSempre + doDisco + QStringList{"imagem-tirar", "placa-nova"});
        QTest::newRow("tudo") << "0,virtio-blk,20G,20|1,L,x.iso" << 3 << "0,e1000,lan,auto|1,e1000,lan,auto"
                              << (discoSempre + doDisco
                                  + QStringList{"imagem-trocar", "imagem-por", "imagem-tirar", "placa-nova"} + daPlaca);
    }
    void mudancasOferecidas()
    {
        QFETCH(QString, discos);
        QFETCH(int, imagens);
        QFETCH(QString, placas);
        QFETCH(QStringList, esperado);
        QList<QString> nomes;
        for (int i = 0; i < imagens; ++i)
            nomes.append(QStringLiteral("i%1.iso").arg(i));
        QStringList valores;
        for (const auto& [valor, rotulo] :
             DialogoDeHardware::mudancasOferecidas(discosEditorHw(discos), nomes, placasEditorHw(placas)))
            valores << valor;
        QCOMPARE(valores, esperado);
    }

    void conferir_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<int>("disco"); // the "Qual disco" index; -1: no such choice
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("temImagem");
        QTest::addColumn<bool>("temPlaca");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("esperado");
        const QString faixa = QStringLiteral("O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes.");
        const QString formato = QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF.");
        const QString digitos = QStringLiteral("O endereço físico só tem dígitos de 0 a 9 e letras de A a F.");
        const QString foraDoTmp = QStringLiteral("O disco deve estar em /tmp/ no equipamento (por seguranca).");
        const QString maior = QStringLiteral(
            "Este disco já tem 20 GB. Informe um tamanho MAIOR — encolher apagaria o que está gravado nele.");
        const QString semPlaca = QStringLiteral("Esta máquina não tem placa nenhuma.");
        // Disks: 1 has 20 GB, 2 has 0 GB (size unknown).
        QTest::newRow("novo vazio") << "disco-novo"
                                    << "" << 1 << "" << true << true << "" << faixa;
        QTest::newRow("novo 0") << "disco-novo"
                                << "0" << 1 << "" << true << true << "" << faixa;
        QTest::newRow("novo 1") << "disco-novo"
                                << " 1 " << 1 << "" << true << true << ""
                                << "";
        QTest::newRow("novo 2000") << "disco-novo"
                                   << "2000" << 1 << "" << true << true << ""
                                   << "";
        QTest::newRow("novo 2001") << "disco-novo"
                                   << "2001" << 1 << "" << true << true << "" << faixa;
        QTest::newRow("novo sem disco nenhum") << "disco-novo"
                                               << "5" << -1 << "" << false << false << ""
                                               << "";
        QTest::newRow("crescer 20 para 20") << "disco-crescer"
                                            << "20" << 1 << "" << true << true << "" << maior;
        QTest::newRow("crescer 20 para 10") << "disco-crescer"
                                            << "10" << 1 << "" << true << true << "" << maior;
        QTest::newRow("crescer 20 para 21") << "disco-crescer"
                                            << "21" << 1 << "" << true << true << ""
                                            << "";
        QTest::newRow("crescer disco de 0 GB") << "disco-crescer"
                                               << "1" << 2 << "" << true << true << ""
                                               << "";
        QTest::newRow("crescer: o tamanho antes") << "disco-crescer"
                                                  << "2001" << 1 << "" << true << true << "" << faixa;
        QTest::newRow("crescer índice sem disco") << "disco-crescer"
                                                  << "3" << 9 << "" << true << true << ""
                                                  << "";
        QTest::newRow("crescer sem discos") << "disco-crescer"
                                            << "30" << -1 << "" << true << true << ""
                                            << "Esta máquina não tem disco nenhum.";
        QTest::newRow("importar com brancos") << "disco-importar"
                                              << "" << 1 << "  /tmp/x.vmdk \t" << true << true << ""
                                              << "";
        QTest::newRow("importar vazio") << "disco-importar"
                                        << "" << 1 << "   " << true << true << ""
                                        << "Informe o caminho do disco a importar (em /tmp/).";
        QTest::newRow("importar /TMP") << "disco-importar"
                                       << "" << 1 << "/TMP/x.vmdk" << true << true << "" << foraDoTmp;
        QTest::newRow("importar /var/tmp") << "disco-importar"
                                           << "" << 1 << "/var/tmp/x.vmdk" << true << true << "" << foraDoTmp;
        QTest::newRow("importar /tmp/../etc") << "disco-importar"
                                              << "" << 1 << "/tmp/../etc/x" << true << true << "" << foraDoTmp;
        QTest::newRow("importar /tmp/a/../../etc")
            << "disco-importar"
            << "" << 1 << "/tmp/a/../../etc/x" << true << true << "" << foraDoTmp;
        QTest::newRow("importar a própria /tmp/") << "disco-importar"
                                                  << "" << 1 << "/tmp/" << true << true << "" << foraDoTmp;
        QTest::newRow("importar /tmp/a/../x.vmdk") << "disco-importar"
                                                   << "" << 1 << "/tmp/a/../x.vmdk" << true << true << "" << foraDoTmp;
        QTest::newRow("importar nome com pontos") << "disco-importar"
                                                  << "" << 1 << "/tmp/..x.vmdk" << true << true << ""
                                                  << "";
        QTest::newRow("importar com quebra de linha na pasta")
            << "disco-importar"
            << "" << 1 << "/tmp/a\nb/x.vmdk" << true << true << ""
            << "Disco a importar: sem quebra de linha nem caractere de controle.";
        QTest::newRow("importar com caractere de controle no nome")
            << "disco-importar"
            << "" << 1 << "/tmp/x\x01.vmdk" << true << true << ""
            << "Disco a importar: sem quebra de linha nem caractere de controle.";
        QTest::newRow("tipo sem discos") << "disco-tipo"
                                         << "" << -1 << "" << true << true << ""
                                         << "Esta máquina não tem disco nenhum.";
        QTest::newRow("tirar sem discos") << "disco-tirar"
                                          << "" << -1 << "" << true << true << ""
                                          << "Esta máquina não tem disco nenhum.";
        QTest::newRow("trocar imagem sem imagens") << "imagem-trocar"
                                                   << "" << 0 << "" << false << true << ""
                                                   << "Não há imagem guardada no equipamento.";
        QTest::newRow("pôr imagem sem imagens") << "imagem-por"
                                                << "" << 0 << "" << false << true << ""
                                                << "";
        QTest::newRow("editar placa sem placas") << "placa-editar"
                                                 << "" << 1 << "" << true << false << "" << semPlaca;
        QTest::newRow("tipo de placa sem placas") << "placa-tipo"
                                                  << "" << 1 << "" << true << false << "" << semPlaca;
        QTest::newRow("tirar placa sem placas") << "placa-tirar"
                                                << "" << 1 << "" << true << false << "" << semPlaca;
        QTest::newRow("sem placas, antes do mac") << "placa-tirar"
                                                  << "" << 1 << "" << true << false << "zz" << semPlaca;
        QTest::newRow("placa nova sem placas") << "placa-nova"
                                               << "" << 1 << "" << true << false << ""
                                               << "";
        QTest::newRow("mac vazio") << "placa-nova"
                                   << "" << 1 << "" << true << true << "   "
                                   << "";
        QTest::newRow("mac bom, letras das duas caixas") << "placa-nova"
                                                         << "" << 1 << "" << true << true << " 58:9C:fc:0a:Bb:0c "
                                                         << "";
        QTest::newRow("mac de cinco pares") << "placa-nova"
                                            << "" << 1 << "" << true << true << "aa:bb:cc:dd:ee" << formato;
        QTest::newRow("mac de sete pares") << "placa-nova"
                                           << "" << 1 << "" << true << true << "aa:bb:cc:dd:ee:ff:00" << formato;
        QTest::newRow("mac com hífen") << "placa-nova"
                                       << "" << 1 << "" << true << true << "aa-bb-cc-dd-ee-ff" << formato;
        QTest::newRow("mac com g") << "placa-nova"
                                   << "" << 1 << "" << true << true << "aa:bb:cc:dd:ee:fg" << digitos;
        QTest::newRow("grupo curto antes do g") << "placa-nova"
                                                << "" << 1 << "" << true << true << "ag:b:cc:dd:ee:ff" << digitos;
        QTest::newRow("g antes de grupo curto") << "placa-nova"
                                                << "" << 1 << "" << true << true << "aa:b:cc:dd:ee:fg" << formato;
        QTest::newRow("mac ruim também na mudança de rede")
            << "placa-editar"
            << "" << 1 << "" << true << true << "aa:bb:cc:dd:ee" << formato;
        QTest::newRow("mac ruim também na mudança de tipo")
            << "placa-tipo"
            << "" << 1 << "" << true << true << "aa:bb:cc:dd:ee:fg" << digitos;
        QTest::newRow("mac ruim também na remoção") << "placa-tirar"
                                                    << "" << 1 << "" << true << true << "x" << formato;
        QTest::newRow("mac ruim não pesa no disco") << "disco-novo"
                                                    << "4" << 1 << "" << true << true << "x"
                                                    << "";
    }
    void conferir()
    {
        QFETCH(QString, acao);
        QFETCH(QString, tamanho);
        QFETCH(int, disco);
        QFETCH(QString, caminho);
        QFETCH(bool, temImagem);
        QFETCH(bool, temPlaca);
        QFETCH(QString, mac);
        QFETCH(QString, esperado);
        EscolhasDeHardware e;
        e.acao = acao;
        e.tamanho = tamanho;
        e.temDisco = disco >= 0;
        e.indiceDoDisco = disco;
        e.caminho = caminho;
        e.temImagem = temImagem;
        e.temPlaca = temPlaca;
        e.indiceDaPlaca = temPlaca ? 0 : -1;
        e.enderecoFisico = mac;
        const QList<vz::DiscoDaMaquina> discos = disco >= 0
            ? discosEditorHw(QStringLiteral("0,L,x.iso|1,virtio-blk,20G,20|2,nvme,,0"))
            : QList<vz::DiscoDaMaquina>{};
        QCOMPARE(DialogoDeHardware::conferir(e, discos), esperado);
    }

    // ---- Opening ---------------------------------------------------------

    // The two reads, one after the other, and what the dialog lists and offers.
    void abertura()
    {
        entrar();
        UsuarioDeDialogos usuario;
        QStringList qualDisco, qualPlaca, oQueFazer, valoresDoQueFazer, imagens, redes, tiposDePlaca;
        QString tipoDaPlaca, tipoDoDisco, tamanho;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Hardware de lab01"));
            QCOMPARE(mensagem(), QString());
            qualDisco = itensEditorHw(d.seletor(QStringLiteral("Qual disco")));
            QCOMPARE(valoresEditorHw(d.seletor(QStringLiteral("Qual disco"))), (QStringList{"0", "1", "2", "3"}));
            qualPlaca = itensEditorHw(d.seletor(QStringLiteral("Qual placa")));
            oQueFazer = itensEditorHw(d.seletor(QStringLiteral("O que fazer")));
            valoresDoQueFazer = valoresEditorHw(d.seletor(QStringLiteral("O que fazer")));
            QCOMPARE(d.seletor(QStringLiteral("O que fazer"))->currentData().toString(), QStringLiteral("disco-novo"));
            imagens = valoresEditorHw(d.seletor(QStringLiteral("Imagem")));
            redes = valoresEditorHw(d.seletor(QStringLiteral("Rede")));
            tiposDePlaca = valoresEditorHw(d.seletor(QStringLiteral("Tipo da placa")));
            tipoDaPlaca = d.seletor(QStringLiteral("Tipo da placa"))->currentData().toString();
            tipoDoDisco = d.seletor(QStringLiteral("Tipo do disco"))->currentData().toString();
            tamanho = d.campo(QStringLiteral("Tamanho (GB)"))->text();
            QCOMPARE(d.campo(QStringLiteral("Tamanho (GB)"))->placeholderText(), QStringLiteral("20"));
            QCOMPARE(d.campo(QStringLiteral("Endereço físico"))->placeholderText(),
                     QStringLiteral("vazio = sorteia um"));
            QVERIFY(d.campo(QStringLiteral("Disco a importar (/tmp/...)")));
            // Choosing another card does not move the card type.
            d.escolher(QStringLiteral("Qual placa"), QStringLiteral("2"));
            QCOMPARE(d.seletor(QStringLiteral("Tipo da placa"))->currentData().toString(),
                     QStringLiteral("virtio-net"));
            d.cancelar();
        });
        tela->abrirHardware(maquina(QStringLiteral("lab01")));
        QCOMPARE(mensagem(), QStringLiteral("Lendo o hardware de lab01…"));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaEditorHw(QStringLiteral("disco-listar"), R"({"nome":"lab01"})"),
                              linhaEditorHw(QStringLiteral("rede-listar"), R"({"nome":"lab01"})")}));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(
            usuario.vistos().at(0).textos.mid(0, 10),
            (QStringList{
                "Discos", "0. leitor de imagem — debian-12.8.0-amd64-netinst.iso",
                "1. virtio-blk — 20G (é por ele que a máquina arranca)", "2. nvme — 0G", "3. leitor de imagem — vazio",
                "Placas de rede", "0. virtio-net na rede public — 58:9c:fc:00:00:21",
                "1. e1000 na rede antiga — Auto [ESTA REDE NÃO EXISTE — a placa não passa tráfego]",
                "2. e1000e na rede (nenhuma) — 58:9c:fc:00:00:22 [ESTA REDE NÃO EXISTE — a placa não passa tráfego]",
                "Deixe o endereço físico vazio: o equipamento sorteia um que não repete. Endereço "
                "repetido em duas máquinas na mesma rede derruba as duas."}));
        QCOMPARE(qualDisco,
                 (QStringList{"0. leitor — debian-12.8.0-amd64-netinst.iso", "1. virtio-blk — 20G  (arranque)",
                              "2. nvme — 0G", "3. leitor — vazio"}));
        QCOMPARE(qualPlaca.size(), 3);
        QCOMPARE(qualPlaca.at(2),
                 QStringLiteral(
                     "2. e1000e na rede (nenhuma)  — 58:9c:fc:00:00:22   [ESTA REDE NÃO EXISTE — a placa não passa "
                     "tráfego]"));
        QCOMPARE(
            valoresDoQueFazer,
            (QStringList{"disco-novo", "disco-importar", "disco-crescer", "disco-tipo", "disco-tirar", "imagem-trocar",
                         "imagem-por", "imagem-tirar", "placa-nova", "placa-editar", "placa-tipo", "placa-tirar"}));
        QCOMPARE(oQueFazer.at(1), QStringLiteral("Importar disco de outro hipervisor (converter)"));
        QCOMPARE(oQueFazer.at(7), QStringLiteral("Tirar a imagem do leitor"));
        QCOMPARE(
            imagens,
            (QStringList{"debian-12.8.0-amd64-netinst.iso", "FreeBSD-14.2-RELEASE-amd64-disc1.iso", "Win10_22H2.iso"}));
        QCOMPARE(redes, (QStringList{"public", "interna", "laboratorio"}));
        QCOMPARE(tiposDePlaca, (QStringList{"virtio-net", "e1000", "e1000e"}));
        QCOMPARE(tipoDaPlaca, QStringLiteral("virtio-net"));
        QCOMPARE(tipoDoDisco, QStringLiteral("virtio-blk"));
        QCOMPARE(tamanho, QString());
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
        QCOMPARE(mensagem(), QString());
    }

    // A machine with nothing: the two "none" lines, no disk or card choice,
    // only the changes that need nothing; a first card of a type the list
    // does not know keeps it offered as it is.
    void maquinaVaziaETipoDesconhecido()
    {
        trocarMaquina(QStringLiteral("lab01"), [](QJsonObject& m) {
            m.insert(QStringLiteral("discos"), QJsonArray());
            m.insert(QStringLiteral("placas"), QJsonArray());
        });
        trocarMaquina(QStringLiteral("win10"), [](QJsonObject& m) {
            m.insert(QStringLiteral("placas"),
                     QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("rtl8139")},
                                            {QStringLiteral("switch"), QStringLiteral("public")},
                                            {QStringLiteral("mac"), QStringLiteral("58:9c:fc:00:00:03")}}});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(!d.seletor(QStringLiteral("Qual disco")));
            QVERIFY(!d.seletor(QStringLiteral("Qual placa")));
            QCOMPARE(valoresEditorHw(d.seletor(QStringLiteral("O que fazer"))),
                     (QStringList{"disco-novo", "disco-importar", "imagem-por", "placa-nova"}));
            QCOMPARE(d.seletor(QStringLiteral("Tipo da placa"))->currentData().toString(),
                     QStringLiteral("virtio-net"));
            d.cancelar();
        });
        usuario.responder([&](DialogoAberto& d) {
            QComboBox* tipo = d.seletor(QStringLiteral("Tipo da placa"));
            QCOMPARE(valoresEditorHw(tipo), (QStringList{"virtio-net", "e1000", "e1000e", "rtl8139"}));
            QCOMPARE(tipo->currentText(), QStringLiteral("rtl8139 (atual)"));
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().at(0).textos.mid(0, 4),
                 (QStringList{"Discos", "Nenhum — a máquina não tem por onde arrancar.", "Placas de rede",
                              "Nenhuma — a máquina não alcança nada."}));
        abrir(QStringLiteral("win10"));
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
    }

    // Refused before any read: a running machine, a read-only session; a
    // failed read shows its error and opens nothing.
    void recusasAntesDoDialogo()
    {
        entrar();
        UsuarioDeDialogos usuario;
        abrir(QStringLiteral("web01"));
        QCOMPARE(mensagem(), QStringLiteral("Pare a máquina antes de mexer no hardware."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.linhas(), QStringList{});

        eq.definirFalha(kToolEditorHw, QStringLiteral("disco-listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem discos <b>hoje</b>.")));
        abrir(QStringLiteral("lab01"));
        QCOMPARE(mensagem(), QStringLiteral("Sem discos <b>hoje</b>."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.linhas(), QStringList{linhaEditorHw(QStringLiteral("disco-listar"), R"({"nome":"lab01"})")});

        eq.limparFalhas();
        eq.limparComandos();
        eq.definirFalha(kToolEditorHw, QStringLiteral("rede-listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem placas.")));
        abrir(QStringLiteral("lab01"));
        QCOMPARE(mensagem(), QStringLiteral("Sem placas."));
        QCOMPARE(eq.linhas().size(), 2);
        QCOMPARE(usuario.vistos().size(), 0);

        eq.limparFalhas();
        eq.limparComandos();
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        abrir(QStringLiteral("lab01"));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas().filter(QStringLiteral("Virtualizacao")), QStringList{});
    }

    // ---- Carrying out a change --------------------------------------------

    // Each change: the form as filled, the confirmation (title; "-" declines
    // it; a typed word after "|"), the request sent and the notice after it.
    void mudancas_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("campos"); // "Rótulo=texto" fills, "@Rótulo=valor" chooses
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("verbo"); // "" when nothing goes
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("disco novo") << "disco-novo" << QStringList{"Tamanho (GB)= 30 ", "@Tipo do disco=nvme"} << ""
                                    << "disco-adicionar"
                                    << R"({"gb":30,"nome":"lab01","tipo":"nvme"})"
                                    << "Disco acrescentado.";
        QTest::newRow("importar") << "disco-importar"
                                  << QStringList{"Disco a importar (/tmp/...)=  /tmp/servidor-antigo.qcow2 ",
                                                 "@Tipo do disco=ahci-hd"}
                                  << ""
                                  << "disco-converter-anexar"
                                  << R"({"nome":"lab01","path":"/tmp/servidor-antigo.qcow2","tipo":"ahci-hd"})"
                                  << "Disco importado e anexado.";
        QTest::newRow("aumentar") << "disco-crescer" << QStringList{"@Qual disco=1", "Tamanho (GB)=25"}
                                  << "Aumentar este disco?"
                                  << "disco-expandir"
                                  << R"({"gb":25,"idx":1,"nome":"lab01"})"
                                  << "Disco aumentado.";
        QTest::newRow("aumentar recusado")
            << "disco-crescer" << QStringList{"@Qual disco=1", "Tamanho (GB)=25"} << "-Aumentar este disco?"
            << ""
            << ""
            << "";
        QTest::newRow("tipo do disco") << "disco-tipo" << QStringList{"@Qual disco=2", "@Tipo do disco=ahci-hd"}
                                       << "Trocar o tipo deste disco?"
                                       << "disco-editar"
                                       << R"({"idx":2,"nome":"lab01","tipo":"ahci-hd"})"
                                       << "Disco alterado.";
        QTest::newRow("tipo do disco recusado")
            << "disco-tipo" << QStringList{"@Qual disco=2"} << "-Trocar o tipo deste disco?"
            << ""
            << ""
            << "";
        QTest::newRow("remover disco") << "disco-tirar" << QStringList{"@Qual disco=2"} << "Remover este disco?|LAB01 "
                                       << "disco-remover"
                                       << R"({"idx":2,"nome":"lab01","nome_esperado":"disk1.img"})"
                                       << "Disco removido.";
        QTest::newRow("remover leitor vazio, sem nome")
            << "disco-tirar" << QStringList{"@Qual disco=3"} << "Remover este disco?|lab01"
            << "disco-remover"
            << R"({"idx":3,"nome":"lab01"})"
            << "Disco removido.";
        QTest::newRow("remover disco recusado")
            << "disco-tirar" << QStringList{"@Qual disco=2"} << "-Remover este disco?"
            << ""
            << ""
            << "";
        QTest::newRow("pôr imagem") << "imagem-por" << QStringList{"@Imagem=Win10_22H2.iso"} << ""
                                    << "disco-cdrom-montar"
                                    << R"({"iso":"Win10_22H2.iso","nome":"lab01"})"
                                    << "Imagem montada.";
        QTest::newRow("trocar imagem vai ao primeiro leitor")
            << "imagem-trocar" << QStringList{"@Qual disco=3", "@Imagem=FreeBSD-14.2-RELEASE-amd64-disc1.iso"} << ""
            << "disco-cdrom-trocar"
            << R"({"idx":0,"iso":"FreeBSD-14.2-RELEASE-amd64-disc1.iso","nome":"lab01"})"
            << "Imagem trocada.";
        QTest::newRow("tirar imagem") << "imagem-tirar" << QStringList{"@Qual disco=3"} << ""
                                      << "disco-cdrom-ejetar"
                                      << R"({"idx":0,"nome":"lab01"})"
                                      << "Imagem ejetada.";
        QTest::newRow("placa nova")
            << "placa-nova" << QStringList{"@Rede=laboratorio", "Endereço físico= 58:9c:fc:0a:0b:0c "} << ""
            << "rede-adicionar"
            << R"({"mac":"58:9c:fc:0a:0b:0c","nome":"lab01","switch":"laboratorio","tipo":"virtio-net"})"
            << "Placa acrescentada.";
        QTest::newRow("placa nova com mac sorteado") << "placa-nova" << QStringList{"@Tipo da placa=e1000"} << ""
                                                     << "rede-adicionar"
                                                     << R"({"nome":"lab01","switch":"public","tipo":"e1000"})"
                                                     << "Placa acrescentada.";
        QTest::newRow("rede da placa") << "placa-editar"
                                       << QStringList{"@Qual placa=1", "@Rede=interna", "@Tipo da placa=e1000e",
                                                      "Endereço físico="}
                                       << "Mudar a rede desta placa?"
                                       << "rede-editar"
                                       << R"({"idx":1,"nome":"lab01","switch":"interna"})"
                                       << "Placa alterada.";
        QTest::newRow("rede da placa recusada")
            << "placa-editar" << QStringList{"@Qual placa=1"} << "-Mudar a rede desta placa?"
            << ""
            << ""
            << "";
        QTest::newRow("tipo da placa sem rede vai para public")
            << "placa-tipo" << QStringList{"@Qual placa=2", "@Tipo da placa=e1000"} << "Mudar o tipo desta placa?"
            << "rede-editar"
            << R"({"idx":2,"nome":"lab01","switch":"public","tipo":"e1000"})"
            << "Placa alterada.";
        QTest::newRow("tipo da placa como veio: o da primeira, na rede dela")
            << "placa-tipo" << QStringList{"@Qual placa=1"} << "Mudar o tipo desta placa?"
            << "rede-editar"
            << R"({"idx":1,"nome":"lab01","switch":"antiga","tipo":"virtio-net"})"
            << "Não existe rede virtual \"antiga\".";
        QTest::newRow("tipo da placa recusado")
            << "placa-tipo" << QStringList{"@Qual placa=2"} << "-Mudar o tipo desta placa?"
            << ""
            << ""
            << "";
        QTest::newRow("remover placa com mac") << "placa-tirar" << QStringList{"@Qual placa=0"} << "Remover esta placa?"
                                               << "rede-remover"
                                               << R"({"idx":0,"mac_esperado":"58:9c:fc:00:00:21","nome":"lab01"})"
                                               << "Placa removida.";
        QTest::newRow("remover placa Auto, sem mac")
            << "placa-tirar" << QStringList{"@Qual placa=1"} << "Remover esta placa?"
            << "rede-remover"
            << R"({"idx":1,"nome":"lab01"})"
            << "Placa removida.";
        QTest::newRow("remover placa recusado")
            << "placa-tirar" << QStringList{"@Qual placa=0"} << "-Remover esta placa?"
            << ""
            << ""
            << "";
        // A change to what the disk or card already is: no question, nothing sent.
        const QString nada = dominio::kNadaMudou;
        QTest::newRow("tipo que o disco já tem")
            << "disco-tipo" << QStringList{"@Qual disco=1", "@Tipo do disco=virtio-blk"} << "" << "" << "" << nada;
        QTest::newRow("rede que a placa já tem")
            << "placa-editar" << QStringList{"@Qual placa=0", "@Rede=public"} << "" << "" << "" << nada;
        QTest::newRow("tipo que a placa já tem")
            << "placa-tipo" << QStringList{"@Qual placa=1", "@Tipo da placa=e1000"} << "" << "" << "" << nada;
    }
    void mudancas()
    {
        QFETCH(QString, acao);
        QFETCH(QStringList, campos);
        QFETCH(QString, confirmacao);
        QFETCH(QString, verbo);
        QFETCH(QString, argumento);
        QFETCH(QString, aviso);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("O que fazer"), acao);
            for (const QString& c : campos) {
                const QString rotulo = c.section(QLatin1Char('='), 0, 0);
                const QString valor = c.section(QLatin1Char('='), 1);
                if (rotulo.startsWith(QLatin1Char('@')))
                    d.escolher(rotulo.mid(1), valor);
                else
                    d.preencher(rotulo, valor);
            }
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        if (!confirmacao.isEmpty()) {
            usuario.responder([confirmacao](DialogoAberto& d) {
                const bool recusa = confirmacao.startsWith(QLatin1Char('-'));
                const QString titulo = confirmacao.mid(recusa ? 1 : 0).section(QLatin1Char('|'), 0, 0);
                QCOMPARE(d.titulo(), titulo);
                if (recusa) {
                    d.cancelar();
                    return;
                }
                const QString palavra = confirmacao.section(QLatin1Char('|'), 1);
                if (!palavra.isEmpty())
                    d.digitarConfirmacao(palavra);
                QVERIFY2(d.confirmar(), qPrintable(d.erro()));
            });
        }
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.pendentes(), 0);
        // The appliance's refusal opens the editor again (left unanswered here).
        const bool recusada = aviso.startsWith(QStringLiteral("Não existe"));
        if (recusada)
            QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 3, 10000);
        QCOMPARE(usuario.vistos().size(), (confirmacao.isEmpty() ? 1 : 2) + (recusada ? 1 : 0));
        if (verbo.isEmpty()) {
            QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
            QCOMPARE(mensagem(), aviso);
            return;
        }
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{linhaEditorHw(verbo, argumento)});
        QCOMPARE(mensagem(), aviso);
        // Only the appliance's refusal is an error here.
        QCOMPARE(tela->linhaDeAviso()->cor(), recusada ? Rotulo::Perigo : Rotulo::Ok);
        // The screen reloads after a change that went through; a refused one
        // reads nothing and opens the editor again with the reason.
        const QStringList linhas = eq.linhas();
        const qsizetype mudanca = linhas.indexOf(linhaEditorHw(verbo, argumento));
        QCOMPARE(linhas.mid(mudanca).contains(QStringLiteral("'/opt/zuna/bin/Virtualizacao' 'vm-listar'")), !recusada);
        if (recusada) {
            QCOMPARE(usuario.vistos().last().titulo, QStringLiteral("Hardware de lab01"));
            QVERIFY2(usuario.vistos().last().textos.contains(aviso),
                     qPrintable(usuario.vistos().last().textos.join(QLatin1Char('\n'))));
        }
    }

    // What each confirmation says: the chosen entry as shown, the danger
    // lines of the boot disk, the typed name in any letter case.
    void textosDasConfirmacoes()
    {
        entrar();
        UsuarioDeDialogos usuario;
        const auto escolherE = [&](const QString& acao, const QString& qual, const QString& valor,
                                   const QStringList& extras = {}) {
            usuario.responder([=](DialogoAberto& d) {
                d.escolher(QStringLiteral("O que fazer"), acao);
                d.escolher(qual, valor);
                for (const QString& c : extras)
                    d.preencher(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
                QVERIFY2(d.confirmar(), qPrintable(d.erro()));
            });
        };
        escolherE(QStringLiteral("disco-tirar"), QStringLiteral("Qual disco"), QStringLiteral("1"));
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.confirmar()); // the name is not typed yet
            d.digitarConfirmacao(QStringLiteral("lab"));
            QVERIFY(!d.confirmar());
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        escolherE(QStringLiteral("disco-crescer"), QStringLiteral("Qual disco"), QStringLiteral("2"),
                  {QStringLiteral("Tamanho (GB)= 64 ")});
        usuario.cancelar();
        abrir(QStringLiteral("lab01"));
        escolherE(QStringLiteral("disco-tirar"), QStringLiteral("Qual disco"), QStringLiteral("2"));
        usuario.cancelar();
        abrir(QStringLiteral("lab01"));
        escolherE(QStringLiteral("placa-tipo"), QStringLiteral("Qual placa"), QStringLiteral("1"));
        usuario.cancelar();
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().size(), 8);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Remover este disco?"));
        QCOMPARE(
            usuario.vistos().at(1).textos,
            (QStringList{"1. virtio-blk — 20G (arranque)", "O disco sai da máquina e o conteúdo dele se perde.",
                         "⚠️ É por ESTE disco que a máquina arranca. Sem ele, ela liga e para numa tela preta.",
                         "Digite lab01 para confirmar:"}));
        QCOMPARE(usuario.vistos().at(1).erro, QStringLiteral("Digite lab01 para confirmar."));
        QCOMPARE(usuario.vistos().at(3).textos,
                 (QStringList{"2. nvme — 0G",
                              "O disco cresce para 64 GB. Isto não diminui nunca — não há como voltar atrás.",
                              "O sistema DENTRO da máquina ainda precisa esticar a partição para enxergar o espaço "
                              "novo."}));
        QCOMPARE(usuario.vistos().at(5).textos,
                 (QStringList{"2. nvme — 0G", "O disco sai da máquina e o conteúdo dele se perde.",
                              "Digite lab01 para confirmar:"}));
        QCOMPARE(
            usuario.vistos().at(7).textos,
            (QStringList{"1. e1000 na rede antiga — Auto [ESTA REDE NÃO EXISTE — a placa não passa tráfego]",
                         "Novo tipo: virtio-net. Use e1000 se o sistema da máquina não estiver enxergando a placa.",
                         "Só vale depois de desligar e ligar a máquina."}));
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
    }

    // The form's check runs in the dialog: a message keeps it open, and a
    // bad address stops even a card change that does not use it.
    void conferenciaNoDialogo()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes."));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("disco-crescer"));
            d.escolher(QStringLiteral("Qual disco"), QStringLiteral("1"));
            d.preencher(QStringLiteral("Tamanho (GB)"), QStringLiteral("20"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(),
                     QStringLiteral("Este disco já tem 20 GB. Informe um tamanho MAIOR — encolher apagaria o "
                                    "que está gravado nele."));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("disco-importar"));
            d.preencher(QStringLiteral("Disco a importar (/tmp/...)"), QStringLiteral("/tmp/../etc/shadow"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O disco deve estar em /tmp/ no equipamento (por seguranca)."));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("placa-tirar"));
            d.preencher(QStringLiteral("Endereço físico"), QStringLiteral("aa:bb:cc:dd:ee"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF."));
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
    }

    // Without virtual networks, a new card or a network change is not sent.
    void semRedeVirtual_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("placa nova") << "placa-nova";
        QTest::newRow("mudar a rede") << "placa-editar";
    }
    void semRedeVirtual()
    {
        QFETCH(QString, acao);
        semear([](QJsonObject& e) { e.insert(QStringLiteral("switches"), QJsonArray()); });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(!d.seletor(QStringLiteral("Rede")));
            d.escolher(QStringLiteral("O que fazer"), acao);
            QVERIFY(d.confirmar());
        });
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mensagem(), QStringLiteral("Não há rede virtual para escolher."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
    }

    // The disk or card at the index changed after the editor read it: the
    // appliance refuses, the error shows and the editor opens again with it.
    void guardaDesatualizada_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("erro");
        QTest::newRow("disco") << "disco-tirar"
                               << "Qual disco"
                               << "2"
                               << "lab01"
                               << linhaEditorHw("disco-remover",
                                                R"({"idx":2,"nome":"lab01","nome_esperado":"disk1.img"})")
                               << "O disco na posição 2 agora é \"\", não \"disk1.img\". Nada foi removido.";
        QTest::newRow("placa") << "placa-tirar"
                               << "Qual placa"
                               << "0"
                               << ""
                               << linhaEditorHw("rede-remover",
                                                R"({"idx":0,"mac_esperado":"58:9c:fc:00:00:21","nome":"lab01"})")
                               << "A placa na posição 0 agora tem o endereço Auto, não 58:9c:fc:00:00:21. Nada foi "
                                  "removido.";
    }
    void guardaDesatualizada()
    {
        QFETCH(QString, acao);
        QFETCH(QString, qual);
        QFETCH(QString, valor);
        QFETCH(QString, palavra);
        QFETCH(QString, linha);
        QFETCH(QString, erro);
        entrar();
        QJsonObject antes;
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("O que fazer"), acao);
            d.escolher(qual, valor);
            // Meanwhile someone else removes the second entry of each list.
            trocarMaquina(QStringLiteral("lab01"), [](QJsonObject& m) {
                for (const char* chave : {"discos", "placas"}) {
                    QJsonArray lista = m.value(QLatin1String(chave)).toArray();
                    lista.removeAt(chave[0] == 'd' ? 1 : 0);
                    m.insert(QLatin1String(chave), lista);
                }
            });
            antes = eq.estado(kToolEditorHw);
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            if (!palavra.isEmpty())
                d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
        // Refused, the editor opens again on what was chosen, with the
        // reason, over the lists as they were; nothing is read in between.
        QString acaoDeNovo, qualDeNovo;
        QStringList textosDeNovo;
        usuario.responder([&](DialogoAberto& d) {
            acaoDeNovo = d.seletor(QStringLiteral("O que fazer"))->currentData().toString();
            qualDeNovo = d.seletor(qual)->currentData().toString();
            textosDeNovo = d.textos();
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{linha});
        QCOMPARE(mensagem(), erro);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.estado(kToolEditorHw), antes);
        QVERIFY(!eq.linhas()
                     .mid(eq.linhas().indexOf(linha))
                     .contains(QStringLiteral("'/opt/zuna/bin/Virtualizacao' 'vm-listar'")));
        QCOMPARE(acaoDeNovo, acao);
        QCOMPARE(qualDeNovo, valor);
        QVERIFY2(textosDeNovo.contains(erro), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
    }

    // Appliance text with markup shows as text, in the lists and in the confirmations.
    void textoDoEquipamentoComoTexto()
    {
        const QString imagem = QStringLiteral("<b>negrito</b>&amp;.iso");
        const QString rede = QStringLiteral("<i>lan</i>");
        // The card is on another network than the one it goes to.
        const QString redeDaPlaca = QStringLiteral("<u>wan</u>");
        semear([&](QJsonObject& e) {
            QJsonArray isos = e.value(QLatin1String("isos")).toArray();
            isos.append(imagem);
            e.insert(QStringLiteral("isos"), isos);
            QJsonArray redes = e.value(QLatin1String("switches")).toArray();
            redes.prepend(QJsonObject{{QStringLiteral("name"), redeDaPlaca}});
            redes.prepend(QJsonObject{{QStringLiteral("name"), rede}});
            e.insert(QStringLiteral("switches"), redes);
        });
        trocarMaquina(QStringLiteral("lab01"), [&](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            QJsonObject leitor = discos.at(0).toObject();
            leitor.insert(QStringLiteral("name"), QStringLiteral("../.iso/") + imagem);
            discos[0] = leitor;
            m.insert(QStringLiteral("discos"), discos);
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            QJsonObject placa = placas.at(0).toObject();
            placa.insert(QStringLiteral("switch"), redeDaPlaca);
            placas[0] = placa;
            m.insert(QStringLiteral("placas"), placas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("placa-editar"));
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(0).textos.at(1), QStringLiteral("0. leitor de imagem — %1").arg(imagem));
        QCOMPARE(usuario.vistos().at(0).textos.at(6),
                 QStringLiteral("0. virtio-net na rede %1 — 58:9c:fc:00:00:21").arg(redeDaPlaca));
        QCOMPARE(usuario.vistos().at(1).textos.at(0),
                 QStringLiteral("0. virtio-net na rede %1 — 58:9c:fc:00:00:21").arg(redeDaPlaca));
        QCOMPARE(usuario.vistos().at(1).textos.at(1),
                 QStringLiteral("Vai para a rede %1. A máquina passa a alcançar (e a ser alcançada por) quem está "
                                "nessa rede.")
                     .arg(rede));
        QCOMPARE(mudancasEditorHw(eq.linhas()), QStringList{});
    }

    // The row's "configurar" button opens the editor of that row's machine.
    void botaoDaLinha()
    {
        entrar();
        UsuarioDeDialogos usuario;
        QString titulo;
        usuario.responder([&](DialogoAberto& d) {
            titulo = d.titulo();
            d.cancelar();
        });
        const QList<vz::Maquina>& lista = tela->maquinas();
        int linha = -1;
        for (int i = 0; i < lista.size(); ++i)
            if (lista.at(i).nome == QLatin1String("banco"))
                linha = i;
        QVERIFY(linha >= 0);
        QVERIFY(teste::acionarNaTabela(tela->abaMaquinas->tabela, linha, QStringLiteral("configurar")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(titulo, QStringLiteral("Hardware de banco"));
    }

    // However many disks and cards the appliance lists, the dialog fits a
    // 1280x720 screen: the lists scroll, and past 32 entries the rest are counted.
    void listasLongas()
    {
        trocarMaquina(QStringLiteral("lab01"), [](QJsonObject& m) {
            QJsonArray discos;
            QJsonArray placas;
            for (int i = 0; i < 40; ++i) {
                discos.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("disk%1.img").arg(i)},
                                          {QStringLiteral("type"), QStringLiteral("virtio-blk")},
                                          {QStringLiteral("size_gb"), 10}});
                placas.append(QJsonObject{
                    {QStringLiteral("type"), QStringLiteral("e1000")},
                    {QStringLiteral("switch"), QStringLiteral("public")},
                    {QStringLiteral("mac"), QStringLiteral("58:9c:fc:00:01:%1").arg(i, 2, 10, QLatin1Char('0'))}});
            }
            m.insert(QStringLiteral("discos"), discos);
            m.insert(QStringLiteral("placas"), placas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        int altura = 0;
        int rolagem = 0;
        bool barraVisivel = false;
        int itensDeDisco = 0;
        usuario.responder([&](DialogoAberto& d) {
            altura = d.dialogo()->height();
            // The lists' own box, not the dialog's scroll area around the whole form.
            QScrollArea* area = nullptr;
            for (QScrollArea* a : d.dialogo()->findChildren<QScrollArea*>())
                if (a->widget() && a->widget()->objectName() == QLatin1String("listasDoHardware"))
                    area = a;
            QVERIFY(area);
            rolagem = area->verticalScrollBar()->maximum();
            barraVisivel = area->verticalScrollBar()->isVisible();
            itensDeDisco = d.seletor(QStringLiteral("Qual disco"))->count();
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        QVERIFY2(altura <= 720, qPrintable(QString::number(altura)));
        QVERIFY(rolagem > 0);
        QVERIFY(barraVisivel);
        QCOMPARE(itensDeDisco, 40);
        const QStringList textos = usuario.vistos().at(0).textos;
        QCOMPARE(textos.count(QStringLiteral("… e mais 8.")), 2);
        QVERIFY(textos.contains(QStringLiteral("31. virtio-blk — 10G")));
        QVERIFY(!textos.contains(QStringLiteral("32. virtio-blk — 10G")));
    }

    // The choices of fixed texts are shown whole, not cut ("virtio-blk — o
    // mais rápido (Linux"), and the editor still fits a 1280x720 screen.
    void escolhasInteiras()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QTest::qWait(20); // laid out once shown
            for (const QString& rotulo :
                 {QStringLiteral("O que fazer"), QStringLiteral("Tipo do disco"), QStringLiteral("Tipo da placa")}) {
                QComboBox* c = d.seletor(rotulo);
                QVERIFY(c);
                QVERIFY2(c->width() + c->mapTo(d.dialogo(), QPoint()).x() <= d.dialogo()->width(), qPrintable(rotulo));
                for (int i = 0; i < c->count(); ++i)
                    QVERIFY2(c->fontMetrics().horizontalAdvance(c->itemText(i)) + 24 <= c->width(),
                             qPrintable(c->itemText(i)));
            }
            QVERIFY(d.dialogo()->minimumWidth() <= 1280);
            QVERIFY(d.dialogo()->minimumHeight() <= 720);
            d.cancelar();
        });
        abrir(QStringLiteral("banco"));
        QCOMPARE(usuario.pendentes(), 0);
    }

    void capturas_data() { teste::Captura::temas(); }
    // The editor of a machine with two disks, a drive and two cards, and one
    // with long and hostile texts, for a person to look at.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        const QString longo = QStringLiteral("imagem-de-instalacao-com-um-nome-que-nao-acaba-mais-<b>negrito</b>-"
                                             "servidor-de-arquivos-da-filial-2026.iso");
        const QString redeLonga = QStringLiteral("rede-da-filial-de-sao-bernardo-do-campo-<i>segundo-andar</i>-ala-b");
        semear([&](QJsonObject& e) {
            QJsonArray isos = e.value(QLatin1String("isos")).toArray();
            isos.append(longo);
            e.insert(QStringLiteral("isos"), isos);
        });
        trocarMaquina(QStringLiteral("lab01"), [&](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            QJsonObject leitor = discos.at(0).toObject();
            leitor.insert(QStringLiteral("name"), QStringLiteral("../.iso/") + longo);
            discos[0] = leitor;
            m.insert(QStringLiteral("discos"), discos);
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            QJsonObject placa = placas.at(1).toObject();
            placa.insert(QStringLiteral("switch"), redeLonga);
            placas[1] = placa;
            m.insert(QStringLiteral("placas"), placas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(20); // the scroll bar shows once the dialog has laid out
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-hardware"))));
            d.cancelar();
        });
        abrir(QStringLiteral("banco"));
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("placa-tirar"));
            d.preencher(QStringLiteral("Endereço físico"), QStringLiteral("aa:bb"));
            QVERIFY(!d.confirmar());
            QTest::qWait(20); // the scroll bar shows once the dialog has laid out
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-hardware-longo"))));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("disco-tirar"));
            d.escolher(QStringLiteral("Qual disco"), QStringLiteral("1"));
            d.preencher(QStringLiteral("Endereço físico"), QString());
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(20); // the scroll bar shows once the dialog has laid out
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-hardware-remover"))));
            d.cancelar();
        });
        abrir(QStringLiteral("lab01"));
        QCOMPARE(usuario.vistos().size(), 3);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_editor_de_hardware, zuna::TesteEditorDeHardware)
#include "tst_editor_de_hardware.moc"
