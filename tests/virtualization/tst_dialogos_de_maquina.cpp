// The virtual machine screen's lifecycle dialogs against the simulated
// appliance: create (its checks, second questions and defaults), edit (the
// memory as written, the whole configuration carried back), clone, rename,
// install and remove, the refusals before any dialog, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "simulador/Cenario.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolDialogosVm = QStringLiteral("Virtualizacao");

QString linhaDialogosVm(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

// The change lines of a run: the tool's lines that are not the screen's reads.
QStringList mudancasDialogosVm(const QStringList& linhas)
{
    QStringList saida;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("'/opt/zuna/bin/Virtualizacao'")) && !l.contains(QLatin1String("'vm-listar'"))
            && !l.contains(QLatin1String("'switch-listar'")) && !l.contains(QLatin1String("'iso-listar'")))
            saida << l;
    return saida;
}

QStringList itensDialogosVm(const QComboBox* c)
{
    QStringList saida;
    for (int i = 0; c && i < c->count(); ++i)
        saida << c->itemText(i);
    return saida;
}

} // namespace

namespace zuna {

namespace vz = dominio::virtualizacao;

class TesteDialogosDeMaquina : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaVirtualizacao* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(kToolDialogosVm)->alterarEstado(mudar);
    }

    QString mensagem() const { return tela->linhaDeAviso()->isHidden() ? QString() : tela->linhaDeAviso()->texto(); }

    vz::Maquina maquina(const QString& nome) const
    {
        for (const vz::Maquina& m : tela->maquinas())
            if (m.nome == nome)
                return m;
        return {};
    }

    AbaMaquinasVirtuais* aba() const { return tela->abaMaquinas; }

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
        eq.ferramenta(kToolDialogosVm)->redefinirEstado();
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

    // Create: the request each set of answers sends, the second questions,
    // and nothing at all when one of them is cancelled.
    void criacao_data()
    {
        QTest::addColumn<bool>("comRedes");
        QTest::addColumn<QString>("disco");
        QTest::addColumn<QString>("imagem");
        QTest::addColumn<QStringList>("respostas"); // to the questions after the form
        QTest::addColumn<QString>("enviado");       // "" when nothing goes
        QTest::newRow("disco 99 vai direto")
            << true << "99"
            << "" << QStringList{}
            << R"({"cpu":2,"disk_gb":99,"memory_mb":2048,"nome":"nova","switch":"public","template":"linux","vnc":true})";
        QTest::newRow("disco 100 pergunta")
            << true << "100"
            << "" << QStringList{"Confirmar o tamanho do disco?"}
            << R"({"cpu":2,"disk_gb":100,"memory_mb":2048,"nome":"nova","switch":"public","template":"linux","vnc":true})";
        QTest::newRow("disco 100 cancelado") << true << "100"
                                             << "" << QStringList{"-Confirmar o tamanho do disco?"} << QString();
        QTest::newRow("sem redes pergunta")
            << false << "20"
            << "" << QStringList{"Esta máquina não terá rede"}
            << R"({"cpu":2,"disk_gb":20,"memory_mb":2048,"nome":"nova","template":"linux","vnc":true})";
        QTest::newRow("sem redes cancelado") << false << "20"
                                             << "" << QStringList{"-Esta máquina não terá rede"} << QString();
        QTest::newRow("as duas perguntas")
            << false << "500"
            << "Win10_22H2.iso" << QStringList{"Confirmar o tamanho do disco?", "Esta máquina não terá rede"}
            << R"({"cpu":2,"disk_gb":500,"iso":"Win10_22H2.iso","memory_mb":2048,"nome":"nova","template":"linux","vnc":true})";
    }
    void criacao()
    {
        QFETCH(bool, comRedes);
        QFETCH(QString, disco);
        QFETCH(QString, imagem);
        QFETCH(QStringList, respostas);
        QFETCH(QString, enviado);
        if (!comRedes)
            semear([](QJsonObject& e) { e.insert(QStringLiteral("switches"), QJsonArray()); });
        entrar();
        UsuarioDeDialogos usuario;
        QStringList redes;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova máquina virtual"));
            redes = itensDialogosVm(d.seletor(QStringLiteral("Rede")));
            QCOMPARE(d.seletor(QStringLiteral("Sistema que vai rodar"))->currentData().toString(),
                     QStringLiteral("linux"));
            QCOMPARE(d.campo(QStringLiteral("Processadores"))->text(), QStringLiteral("2"));
            QCOMPARE(d.campo(QStringLiteral("Memória (MB)"))->text(), QStringLiteral("2048"));
            QVERIFY(d.caixa(QStringLiteral("Ligar a tela remota"))->isChecked());
            d.preencher(QStringLiteral("Nome"), QStringLiteral("  nova "));
            d.preencher(QStringLiteral("Disco (GB)"), disco);
            if (!imagem.isEmpty())
                d.escolher(QStringLiteral("Imagem de instalação"), imagem);
            QVERIFY(d.confirmar());
        });
        for (const QString& r : respostas) {
            usuario.responder([r](DialogoAberto& d) {
                const bool cancela = r.startsWith(QLatin1Char('-'));
                QCOMPARE(d.titulo(), cancela ? r.mid(1) : r);
                if (cancela)
                    d.cancelar();
                else
                    QVERIFY(d.confirmar());
            });
        }
        aba()->botaoCriar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), 1 + respostas.size());
        if (comRedes)
            QCOMPARE(redes,
                     (QStringList{"(nenhuma — a máquina fica sem placa)", "public  (na rede da empresa)",
                                  "interna  (sai pelo equipamento)", "laboratorio  (na rede da empresa)"}));
        else
            QCOMPARE(redes, QStringList{"(nenhuma — a máquina fica sem placa)"});
        if (enviado.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            QCOMPARE(mensagem(), QString());
            return;
        }
        QCOMPARE(mudancasDialogosVm(eq.linhas()), QStringList{linhaDialogosVm(QStringLiteral("vm-criar"), enviado)});
        QCOMPARE(mensagem(), QStringLiteral("Máquina criada."));
        QVERIFY(!maquina(QStringLiteral("nova")).nome.isEmpty());
    }

    // The create form's checks, in their order; the dialog stays open.
    void checagensDaCriacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("processadores");
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<QString>("disco");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome antes de tudo") << "a"
                                            << "0"
                                            << "1"
                                            << "0"
                                            << "O nome precisa de pelo menos 2 caracteres.";
        QTest::newRow("processadores antes da memória") << "nova"
                                                        << "65"
                                                        << "1"
                                                        << "0"
                                                        << "O número de processadores vai de 1 a 64.";
        QTest::newRow("memória antes do disco") << "nova"
                                                << "2"
                                                << "127"
                                                << "0"
                                                << "A memória vai de 128 MB a 131072 MB (128 GB), em megabytes.";
        QTest::newRow("disco com unidade") << "nova"
                                           << "2"
                                           << "2048"
                                           << "20G"
                                           << "O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes.";
        QTest::newRow("nome repetido em outra caixa") << " WEB01 "
                                                      << "2"
                                                      << "2048"
                                                      << "20"
                                                      << "Já existe uma máquina chamada \"WEB01\".";
        QTest::newRow("nome com acento") << "máquina"
                                         << "2"
                                         << "2048"
                                         << "20"
                                         << "Use só letras sem acento, números, hífen e sublinhado.";
    }
    void checagensDaCriacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, processadores);
        QFETCH(QString, memoria);
        QFETCH(QString, disco);
        QFETCH(QString, erro);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), nome);
            d.preencher(QStringLiteral("Processadores"), processadores);
            d.preencher(QStringLiteral("Memória (MB)"), memoria);
            d.preencher(QStringLiteral("Disco (GB)"), disco);
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->abrirCriacao();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void memoriaEmMb_data()
    {
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<int>("mb");
        QTest::newRow("2G") << "2G" << 2048;
        QTest::newRow("2g") << "2g" << 2048;
        QTest::newRow("512M") << "512M" << 512;
        QTest::newRow("sem unidade") << "2048" << 2048;
        QTest::newRow("vazia") << "" << 0;
        QTest::newRow("1.5G") << "1.5G" << 0;
        QTest::newRow("só a unidade") << "G" << 0;
        QTest::newRow("T não é unidade") << "2T" << 0;
        QTest::newRow("G enorme") << "4000000G" << 0;
    }
    void memoriaEmMb()
    {
        QFETCH(QString, memoria);
        QFETCH(int, mb);
        QCOMPARE(AbaMaquinasVirtuais::memoriaEmMb(memoria), mb);
    }

    // Edit: the fields as the machine is listed (a processor count the list
    // does not give is left blank, not made up), and a "vm-editar" that
    // carries the machine's disks, cards and loader back.
    void edicao()
    {
        semear([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonObject banco = maquinas.at(1).toObject();
            banco.insert(QStringLiteral("cpu"), 0);
            banco.insert(QStringLiteral("memory"), QStringLiteral("4G"));
            maquinas[1] = banco;
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Máquina banco"));
            QCOMPARE(d.campo(QStringLiteral("Processadores"))->text(), QString());
            QCOMPARE(d.campo(QStringLiteral("Processadores"))->placeholderText(), QStringLiteral("2"));
            QCOMPARE(d.campo(QStringLiteral("Memória (MB)"))->text(), QStringLiteral("4096"));
            QVERIFY(!d.caixa(QStringLiteral("Ligar a tela remota"))->isChecked());
            d.preencher(QStringLiteral("Memória (MB)"), QStringLiteral("8192x"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("A memória vai de 128 MB a 131072 MB (128 GB), em megabytes."));
            d.preencher(QStringLiteral("Memória (MB)"), QStringLiteral(" 8192 "));
            d.preencher(QStringLiteral("Processadores"), QStringLiteral("3"));
            QVERIFY(d.confirmar());
        });
        tela->abrirEdicao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasDialogosVm(eq.linhas()),
                 (QStringList{
                     linhaDialogosVm(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})")),
                     linhaDialogosVm(
                         QStringLiteral("vm-editar"),
                         QStringLiteral(
                             R"({"cpu":3,"disks":[{"bootindex":1,"is_cdrom":false,"is_new":false,"name":"disk0.img",)"
                             R"("size_gb":0,"type":"virtio-blk"},{"is_cdrom":false,"is_new":false,"name":"disk1.img",)"
                             R"("size_gb":0,"type":"ahci-hd"},{"is_cdrom":true,"is_new":false,)"
                             R"("name":"../.iso/debian-12.8.0-amd64-netinst.iso","size_gb":0,"type":"ahci-cd"}],)"
                             R"("loader":"bhyveload","memory_mb":8192,"nets":[{"mac":"58:9c:fc:00:00:02",)"
                             R"("switch":"interna","type":"virtio-net"},{"mac":"58:9c:fc:00:00:04","switch":"public",)"
                             R"("type":"e1000"}],"nome":"banco","vnc":false})")),
                 }));
        QCOMPARE(mensagem(), QStringLiteral("Máquina alterada."));
        QCOMPARE(maquina(QStringLiteral("banco")).memoria, QStringLiteral("8G"));
    }

    // The appliance keeps only a disk's boot position: an edit of a machine
    // whose disks hold other options names them (bounded) and asks first;
    // declined, nothing is written.
    void edicaoComOpcoesDeDisco()
    {
        semear([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonObject banco = maquinas.at(1).toObject();
            QJsonArray discos = banco.value(QStringLiteral("discos")).toArray();
            QJsonObject disco = discos.at(0).toObject();
            disco.insert(QStringLiteral("opts"), QStringLiteral("nocache,BootIndex = 1,sectorsize=512"));
            discos[0] = disco;
            banco.insert(QStringLiteral("discos"), discos);
            maquinas[1] = banco;
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        const auto mudarProcessadores = [](DialogoAberto& d) {
            d.preencher(QStringLiteral("Processadores"), QStringLiteral("3"));
            QVERIFY(d.confirmar());
        };
        usuario.responder(mudarProcessadores);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Opções dos discos de banco vão se perder"));
            QVERIFY2(d.textos()
                         .join(QLatin1Char(' '))
                         .contains(QStringLiteral("disk0.img: nocache; disk0.img: sectorsize=512")),
                     qPrintable(d.textos().join(QLatin1Char('|'))));
            d.cancelar();
        });
        tela->abrirEdicao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(
            mudancasDialogosVm(eq.linhas()),
            QStringList{linhaDialogosVm(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})"))});
        QCOMPARE(mensagem(), QStringLiteral("Nada foi alterado."));
        QCOMPARE(maquina(QStringLiteral("banco")).processadores, 4);

        eq.limparComandos();
        usuario.responder(mudarProcessadores);
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        tela->abrirEdicao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasDialogosVm(eq.linhas()).size(), 2);
        QCOMPARE(mensagem(), QStringLiteral("Máquina alterada."));
        QCOMPARE(maquina(QStringLiteral("banco")).processadores, 3);
    }

    // Confirmed untouched, the edit sends nothing at all (not even the read).
    void edicaoSemToqueNaoEnvia()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->abrirEdicao(maquina(QStringLiteral("win10")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasDialogosVm(eq.linhas()), QStringList());
        QCOMPARE(mensagem(), dominio::kNadaMudou);
    }

    // An edit whose configuration cannot be read sends no "vm-editar".
    void edicaoSemConfiguracao_data()
    {
        QTest::addColumn<bool>("falhar");
        QTest::addColumn<QString>("erro");
        QTest::newRow("leitura falhou")
            << true
            << "Não consegui ler a configuração desta máquina (Máquina trancada.). Nada foi "
               "alterado — editar sem ela apagaria os discos e as placas de rede.";
        QTest::newRow("resposta sem config") << false
                                             << "Não consegui ler a configuração desta máquina (a resposta veio sem a "
                                                "configuração). Nada foi alterado — "
                                                "editar sem ela apagaria os discos e as placas de rede.";
    }
    void edicaoSemConfiguracao()
    {
        QFETCH(bool, falhar);
        QFETCH(QString, erro);
        entrar();
        if (falhar)
            eq.definirFalha(kToolDialogosVm, QStringLiteral("vm-hardware-ler"),
                            sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Máquina trancada.")));
        else
            semear([](QJsonObject& e) {
                e.insert(QStringLiteral("respostas"),
                         QJsonObject{{QStringLiteral("vm-hardware-ler"), QJsonObject{{QStringLiteral("x"), 1}}}});
            });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Processadores"), QStringLiteral("6"));
            QVERIFY(d.confirmar());
        });
        tela->abrirEdicao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(
            mudancasDialogosVm(eq.linhas()),
            QStringList{linhaDialogosVm(QStringLiteral("vm-hardware-ler"), QStringLiteral(R"({"nome":"banco"})"))});
        QCOMPARE(mensagem(), erro);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    // Clone and rename: their own checks (another machine's name is the
    // appliance's business), and the trimmed name sent.
    void cloneERenomeacao_data()
    {
        QTest::addColumn<bool>("clonar");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("clone vazio") << true << ""
                                     << "Informe o nome da máquina." << QString();
        QTest::newRow("clone igual") << true << " banco "
                                     << "O nome do clone é igual ao da máquina." << QString();
        QTest::newRow("clone") << true << " banco-2 " << QString() << R"({"nome":"banco","novo_nome":"banco-2"})";
        QTest::newRow("clone em outra caixa")
            << true << "BANCO" << QString() << R"({"nome":"banco","novo_nome":"BANCO"})";
        QTest::newRow("renomear igual") << false << "banco"
                                        << "O novo nome é igual ao atual." << QString();
        QTest::newRow("renomear termina em _") << false << "dados_"
                                               << "O nome tem de TERMINAR com letra ou número." << QString();
        QTest::newRow("renomear em outra caixa")
            << false << " Banco " << QString() << R"({"nome":"banco","novo_nome":"Banco"})";
    }
    void cloneERenomeacao()
    {
        QFETCH(bool, clonar);
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QFETCH(QString, enviado);
        entrar();
        const QString campo = clonar ? QStringLiteral("Nome do clone") : QStringLiteral("Novo nome");
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), (clonar ? QStringLiteral("Clonar %1") : QStringLiteral("Renomear %1")).arg("banco"));
            QCOMPARE(d.campo(campo)->placeholderText(),
                     clonar ? QStringLiteral("banco_copia") : QStringLiteral("banco"));
            d.preencher(campo, nome);
            if (erro.isEmpty()) {
                QVERIFY(d.confirmar());
            } else {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), erro);
                d.cancelar();
            }
        });
        if (clonar)
            tela->abrirClonagem(maquina(QStringLiteral("banco")));
        else
            tela->abrirRenomeacao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        if (enviado.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            return;
        }
        QCOMPARE(mudancasDialogosVm(eq.linhas()),
                 QStringList{
                     linhaDialogosVm(clonar ? QStringLiteral("vm-clonar") : QStringLiteral("vm-renomear"), enviado)});
    }

    // Install: refused before any dialog without images; the typed name in
    // any case and with blanks.
    void instalacao()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("isos"), QJsonArray()); });
        entrar();
        UsuarioDeDialogos usuario;
        tela->abrirInstalacao(maquina(QStringLiteral("banco")));
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(
            mensagem(),
            QStringLiteral("Não há nenhuma imagem de instalação no equipamento. Envie uma pelo painel web antes."));

        eq.ferramenta(kToolDialogosVm)->redefinirEstado();
        entrar();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Instalar sistema em banco"));
            QCOMPARE(itensDialogosVm(d.seletor(QStringLiteral("Imagem"))),
                     (QStringList{"debian-12.8.0-amd64-netinst.iso", "FreeBSD-14.2-RELEASE-amd64-disc1.iso",
                                  "Win10_22H2.iso"}));
            d.escolher(QStringLiteral("Imagem"), QStringLiteral("FreeBSD-14.2-RELEASE-amd64-disc1.iso"));
            d.digitarConfirmacao(QStringLiteral(" BANCO  "));
            QVERIFY(d.confirmar());
        });
        tela->abrirInstalacao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasDialogosVm(eq.linhas()),
                 QStringList{linhaDialogosVm(
                     QStringLiteral("vm-instalar"),
                     QStringLiteral(R"({"iso":"FreeBSD-14.2-RELEASE-amd64-disc1.iso","nome":"banco"})"))});
        QCOMPARE(mensagem(), QStringLiteral("Instalação iniciada."));
        QVERIFY(vz::estaLigada(maquina(QStringLiteral("banco"))));
    }

    // Remove: the warning line follows the box; the flag and its message.
    void remocao_data()
    {
        QTest::addColumn<bool>("preservar");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem preservar") << false << "Máquina removida.";
        QTest::newRow("preservando") << true << "Máquina removida; discos preservados.";
    }
    void remocao()
    {
        QFETCH(bool, preservar);
        QFETCH(QString, mensagem);
        entrar();
        const QString apagar = QStringLiteral(
            "O disco vai junto. Tudo o que está dentro da máquina se perde para sempre — não há lixeira. Se quiser "
            "ficar com o conteúdo, marque a caixa acima ou faça uma cópia antes de remover.");
        const QString guardar = QStringLiteral(
            "Os discos NÃO serão apagados: vão para /vms/.discos_preservados/banco_<data>/ e continuam ocupando espaço "
            "no equipamento. A máquina e a configuração dela deixam de existir.");
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a máquina banco?"));
            auto* aviso = d.dialogo()->findChild<Rotulo*>(QStringLiteral("avisoDaRemocao"));
            QVERIFY(aviso);
            QCOMPARE(aviso->texto(), apagar);
            QCOMPARE(aviso->corAtual(), Rotulo(QString(), 12, Rotulo::Perigo).corAtual());
            d.marcar(QStringLiteral("Preservar os discos (mover, não apagar)"), true);
            QCOMPARE(aviso->texto(), guardar);
            QCOMPARE(aviso->corAtual(), Rotulo(QString(), 12, Rotulo::Atencao).corAtual());
            d.marcar(QStringLiteral("Preservar os discos (mover, não apagar)"), false);
            QCOMPARE(aviso->texto(), apagar);
            QCOMPARE(aviso->corAtual(), Rotulo(QString(), 12, Rotulo::Perigo).corAtual());
            d.marcar(QStringLiteral("Preservar os discos (mover, não apagar)"), preservar);
            d.digitarConfirmacao(QStringLiteral("banc"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("  Banco "));
            QVERIFY(d.confirmar());
        });
        tela->confirmarRemocao(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasDialogosVm(eq.linhas()),
                 QStringList{linhaDialogosVm(QStringLiteral("vm-remover"),
                                             QStringLiteral(R"({"nome":"banco","preservar_disco":%1})")
                                                 .arg(preservar ? QStringLiteral("true") : QStringLiteral("false")))});
        QCOMPARE(this->mensagem(), mensagem);
        QVERIFY(maquina(QStringLiteral("banco")).nome.isEmpty());
    }

    // Refusals before any dialog: read-only first, then a running machine.
    void recusas_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("ligada");
        QTest::newRow("editar") << "editar"
                                << "Pare a máquina antes de alterá-la.";
        QTest::newRow("clonar") << "clonar"
                                << "Pare a máquina antes de cloná-la.";
        QTest::newRow("renomear") << "renomear"
                                  << "Pare a máquina antes de renomeá-la.";
        QTest::newRow("instalar") << "instalar"
                                  << "Pare a máquina antes de instalar.";
        QTest::newRow("remover") << "remover"
                                 << "Pare a máquina antes de removê-la.";
        QTest::newRow("criar") << "criar" << QString();
    }
    void recusas()
    {
        QFETCH(QString, acao);
        QFETCH(QString, ligada);
        const auto abrir = [&](const vz::Maquina& m) {
            if (acao == QLatin1String("editar"))
                tela->abrirEdicao(m);
            else if (acao == QLatin1String("clonar"))
                tela->abrirClonagem(m);
            else if (acao == QLatin1String("renomear"))
                tela->abrirRenomeacao(m);
            else if (acao == QLatin1String("instalar"))
                tela->abrirInstalacao(m);
            else if (acao == QLatin1String("remover"))
                tela->confirmarRemocao(m);
            else
                tela->abrirCriacao();
        };
        entrar();
        UsuarioDeDialogos usuario;
        if (!ligada.isEmpty()) {
            abrir(maquina(QStringLiteral("web01")));
            QCOMPARE(mensagem(), ligada);
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        }
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        abrir(maquina(QStringLiteral("web01")));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        abrir(maquina(QStringLiteral("banco")));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mudancasDialogosVm(eq.linhas()), QStringList{});
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    // The create and remove dialogs, for a person to look at.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("servidor-de-arquivos-da-filial"));
            d.preencher(QStringLiteral("Processadores"), QStringLiteral("99"));
            QVERIFY(!d.confirmar());
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-criar"))));
            d.cancelar();
        });
        tela->abrirCriacao();
        usuario.responder([&](DialogoAberto& d) {
            d.marcar(QStringLiteral("Preservar os discos (mover, não apagar)"), true);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-remover"))));
            d.cancelar();
        });
        tela->confirmarRemocao(maquina(QStringLiteral("banco")));
        QCOMPARE(usuario.vistos().size(), 2);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_dialogos_de_maquina, zuna::TesteDialogosDeMaquina)
#include "tst_dialogos_de_maquina.moc"
