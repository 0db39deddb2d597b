// The images and virtual network dialogs of the virtual machines screen
// against the simulated appliance: the checks, the install-then-remove order,
// the second steps on an image or network in use, read-only refusals, and
// screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "simulador/Cenario.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/AbaRedesVirtuais.h"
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

const QString kToolImagensRedes = QStringLiteral("Virtualizacao");
const QString kDebianImagensRedes = QStringLiteral("debian-12.8.0-amd64-netinst.iso");

QString linhaImagensRedes(const QString& verbo, const QString& argumento)
{
    return QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1' '%2'").arg(verbo, argumento);
}

// The tool's change lines of a run (the screen's reads left out).
QStringList mudancasImagensRedes(const QStringList& linhas)
{
    QStringList saida;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("'/opt/zuna/bin/Virtualizacao'")) && !l.contains(QLatin1String("'vm-listar'"))
            && !l.contains(QLatin1String("'switch-listar'")) && !l.contains(QLatin1String("'iso-listar'")))
            saida << l;
    return saida;
}

bool recarregouImagensRedes(const QStringList& linhas)
{
    return linhas.contains(QStringLiteral("'/opt/zuna/bin/Virtualizacao' 'vm-listar'"));
}

} // namespace

namespace zuna {

namespace vz = dominio::virtualizacao;

class TesteDialogosDeImagensERedes : public QObject {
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

    QString mensagem() const { return tela->linhaDeAviso()->isHidden() ? QString() : tela->linhaDeAviso()->texto(); }

    vz::RedeVirtual rede(const QString& nome) const
    {
        for (const vz::RedeVirtual& r : tela->redes())
            if (r.nome == nome)
                return r;
        return {};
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
        eq.ferramenta(kToolImagensRedes)->redefinirEstado();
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

    // Lists put into the dialogs stay short whatever the appliance holds:
    // the stored images, the machines of the capacity view, the gone
    // machines of the boot order and the machines an image is used by.
    void listasEmTextosLimitadas()
    {
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            QJsonArray isos;
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonArray ordem;
            QJsonArray respostas;
            for (int i = 0; i < 12; ++i) {
                isos.append(QStringLiteral("imagem%1.iso").arg(i));
                ordem.append(QStringLiteral("sumida%1").arg(i));
                maquinas.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("extra%1").arg(i)},
                                            {QStringLiteral("cpu"), 1},
                                            {QStringLiteral("memory"), QStringLiteral("512M")},
                                            {QStringLiteral("state"), QStringLiteral("stopped")}});
            }
            e.insert(QStringLiteral("isos"), isos);
            e.insert(QStringLiteral("maquinas"), maquinas);
            e.insert(QStringLiteral("ordem"), ordem);
        });
        entrar();
        UsuarioDeDialogos usuario;
        QStringList textos;
        usuario.responder([&](DialogoAberto& d) {
            textos = d.textos();
            d.cancelar();
        });
        tela->abrirImagens();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY2(textos.contains(QStringLiteral("imagem7.iso")) && !textos.contains(QStringLiteral("imagem8.iso"))
                     && textos.contains(QStringLiteral("+4")),
                 qPrintable(textos.join(QLatin1Char('|'))));

        QString html;
        usuario.responder([&](DialogoAberto& d) {
            html = d.textoDaAjuda();
            d.confirmar();
        });
        tela->mostrarCapacidade();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(html.count(QStringLiteral(" proc.")), 8);
        QVERIFY2(html.contains(QStringLiteral("+7")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("Pedido pelas 15 máquina(s) desta lista: 22 processador(es)")),
                 qPrintable(html));

        usuario.responder([&](DialogoAberto& d) {
            textos = d.textos();
            d.cancelar();
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(textos.filter(QStringLiteral("NÃO existe mais")).size(), 8);
        QVERIFY2(textos.contains(QStringLiteral("+4 máquina(s) que também NÃO existem mais — ao gravar elas saem "
                                                "sozinhas.")),
                 qPrintable(textos.join(QLatin1Char('|'))));
    }

    void caminhoDeImagem_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("remover");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nada") << "  "
                              << ""
                              << "Informe um caminho para instalar, ou escolha uma imagem para remover.";
        QTest::newRow("só remover") << ""
                                    << "a.iso"
                                    << "";
        QTest::newRow("sem barra") << "tmp/x.iso"
                                   << ""
                                   << "Use o caminho completo, começando com /.";
        QTest::newRow("ISO maiúsculo") << "/tmp/x.ISO"
                                       << ""
                                       << "";
        QTest::newRow("só a pasta") << "/tmp/"
                                    << ""
                                    << "Escolha o arquivo de instalação.";
        QTest::newRow("compactado") << "/tmp/x.iso.gz"
                                    << ""
                                    << "O arquivo precisa terminar em .iso ou .img.";
        QTest::newRow("acento") << "/tmp/instalação.iso"
                                << "a.iso"
                                << "O nome do arquivo tem um caractere que não serve: \"ç\".";
        QTest::newRow("pastas com qualquer sinal") << " /tmp/pasta ç#$/x y+1.img "
                                                   << ""
                                                   << "";
        QTest::newRow("fora de /tmp") << "/root/imagens/x.iso"
                                      << ""
                                      << "";
        QTest::newRow("subindo de pasta") << "/tmp/../../x.iso"
                                          << ""
                                          << "O caminho não pode ter \"..\" entre as pastas.";
        QTest::newRow("pasta no lugar") << "/tmp/./x.iso"
                                        << ""
                                        << "O caminho não pode ter \".\" entre as pastas.";
        QTest::newRow("quebra de linha na pasta")
            << "/tmp/a\nb/x.iso"
            << ""
            << "Instalar do caminho: sem quebra de linha nem caractere de controle.";
        QTest::newRow("tabulação no nome") << "/tmp/x\t.iso"
                                           << ""
                                           << "Instalar do caminho: sem quebra de linha nem caractere de controle.";
        QTest::newRow("pasta com pontos no nome") << "/tmp/..a/x.iso"
                                                  << ""
                                                  << "";
    }
    void caminhoDeImagem()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, remover);
        QFETCH(QString, erro);
        QCOMPARE(AbaMaquinasVirtuais::conferirCaminhoDeImagem(caminho, remover), erro);
    }

    // The images dialog's sequences: what reaches the appliance, in order.
    void imagens_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("remover");
        QTest::addColumn<QStringList>("respostas"); // "+titulo" confirm, "-titulo" cancel, after the dialog
        QTest::addColumn<QString>("falha");         // a code the removal is refused with; "" for none
        QTest::addColumn<QStringList>("enviadas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("recarrega");
        // A refusal reads nothing again: the dialog opens again on the path
        // given here (all that was typed while nothing was done, none once
        // the image went in) and on the removal chosen; "-": it does not.
        QTest::addColumn<QString>("deNovo");
        const QString instalar = QStringLiteral(R"({"path":"/tmp/debian-13.1.0-amd64-netinst.iso"})");
        const QString remover = QStringLiteral(R"({"nome":"%1"})").arg(kDebianImagensRedes);
        const QString forcar = QStringLiteral(R"({"forcar":true,"nome":"%1"})").arg(kDebianImagensRedes);
        const QString confirma = QStringLiteral("+Remover a imagem %1?").arg(kDebianImagensRedes);
        const QString recusa = QStringLiteral("-Remover a imagem %1?").arg(kDebianImagensRedes);
        QTest::newRow("instalar só") << "/tmp/debian-13.1.0-amd64-netinst.iso"
                                     << "" << QStringList{} << ""
                                     << QStringList{linhaImagensRedes("iso-instalar", instalar)} << "Imagem instalada."
                                     << true << "-";
        QTest::newRow("remoção recusada na confirmação: nada")
            << "/tmp/debian-13.1.0-amd64-netinst.iso" << kDebianImagensRedes << QStringList{recusa} << ""
            << QStringList{} << "" << false << "-";
        QTest::newRow("instalação que falha não remove")
            << "/tmp/nada.iso" << kDebianImagensRedes << QStringList{confirma} << ""
            << QStringList{linhaImagensRedes("iso-instalar", R"({"path":"/tmp/nada.iso"})")}
            << "Arquivo não encontrado no equipamento: /tmp/nada.iso" << false << "/tmp/nada.iso";
        QTest::newRow("instala, e a removida em uso vai à força")
            << "/tmp/debian-13.1.0-amd64-netinst.iso" << kDebianImagensRedes
            << QStringList{confirma, "+Esta imagem está em uso"} << ""
            << QStringList{linhaImagensRedes("iso-instalar", instalar), linhaImagensRedes("iso-remover", remover),
                           linhaImagensRedes("iso-remover", forcar)}
            << "Imagem removida." << true << "-";
        QTest::newRow("instala, e a em uso fica")
            << "/tmp/debian-13.1.0-amd64-netinst.iso" << kDebianImagensRedes
            << QStringList{confirma, "-Esta imagem está em uso"} << ""
            << QStringList{linhaImagensRedes("iso-instalar", instalar), linhaImagensRedes("iso-remover", remover)}
            << QStringLiteral("A imagem nova foi instalada, mas a %1 NÃO foi removida: .").arg(kDebianImagensRedes)
            << true << "-";
        QTest::newRow("só remover, segundo passo recusado")
            << "" << kDebianImagensRedes << QStringList{confirma, "-Esta imagem está em uso"} << ""
            << QStringList{linhaImagensRedes("iso-remover", remover)} << "" << true << "-";
        QTest::newRow("outro código: sem segundo passo")
            << "" << kDebianImagensRedes << QStringList{confirma} << "outro"
            << QStringList{linhaImagensRedes("iso-remover", remover)} << "Não deu." << false << "";
        QTest::newRow("instala, e a remoção recusada volta sem o caminho")
            << "/tmp/debian-13.1.0-amd64-netinst.iso" << kDebianImagensRedes << QStringList{confirma} << "outro"
            << QStringList{linhaImagensRedes("iso-instalar", instalar), linhaImagensRedes("iso-remover", remover)}
            << QStringLiteral("A imagem nova foi instalada, mas a %1 NÃO foi removida: Não deu..")
                   .arg(kDebianImagensRedes)
            << false << "";
    }
    void imagens()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, remover);
        QFETCH(QStringList, respostas);
        QFETCH(QString, falha);
        QFETCH(QStringList, enviadas);
        QFETCH(QString, mensagem);
        QFETCH(bool, recarrega);
        QFETCH(QString, deNovo);
        entrar();
        if (!falha.isEmpty())
            eq.definirFalha(kToolImagensRedes, QStringLiteral("iso-remover"),
                            sim::Falha::okFalso(falha, QStringLiteral("Não deu.")));
        tela->mostrarSituacao(QString(), false);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Imagens de instalação"));
            d.preencher(QStringLiteral("Instalar do caminho"), caminho);
            if (!remover.isEmpty())
                d.escolher(QStringLiteral("Remover imagem"), remover);
            QVERIFY(d.confirmar());
        });
        for (const QString& r : respostas)
            usuario.responder([r](DialogoAberto& d) {
                QCOMPARE(d.titulo(), r.mid(1));
                if (r.startsWith(QLatin1Char('+')))
                    QVERIFY(d.confirmar());
                else
                    d.cancelar();
            });
        const bool reabre = deNovo != QLatin1String("-");
        QString caminhoDeNovo, removerDeNovo;
        QStringList textosDeNovo;
        if (reabre)
            usuario.responder([&](DialogoAberto& d) {
                QCOMPARE(d.titulo(), QStringLiteral("Imagens de instalação"));
                caminhoDeNovo = d.campo(QStringLiteral("Instalar do caminho"))->text();
                removerDeNovo = d.seletor(QStringLiteral("Remover imagem"))->currentData().toString();
                textosDeNovo = d.textos();
                d.cancelar();
            });
        tela->abaMaquinas->botaoImagens->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasImagensRedes(eq.linhas()), enviadas);
        QCOMPARE(this->mensagem(), mensagem);
        QCOMPARE(recarregouImagensRedes(eq.linhas()), recarrega);
        if (reabre) {
            QCOMPARE(caminhoDeNovo, deNovo);
            QCOMPARE(removerDeNovo, remover);
            QVERIFY2(textosDeNovo.contains(mensagem), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        }
    }

    // The stored images as the dialog lists them: markup shown as written.
    void imagensListadas()
    {
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("isos"), QJsonArray{"<b>x</b>.iso", "y.img"});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().mid(0, 3), (QStringList{"Guardadas no equipamento:", "<b>x</b>.iso", "y.img"}));
            d.cancelar();
        });
        tela->abrirImagens();
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("isos"), QJsonArray());
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(), QStringLiteral("Nenhuma imagem guardada no equipamento."));
            d.cancelar();
        });
        tela->abrirImagens();
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // An image the list held without a file name is said under the list,
    // never dropped without a word; images none of which could be read are
    // a failed read that keeps the images known.
    void imagensIlegiveisDitas()
    {
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("isos"), QJsonArray{"a.iso", 7, QString()});
        });
        entrar();
        UsuarioDeDialogos usuario;
        const auto conferir = [&usuario] {
            usuario.responder([](DialogoAberto& d) {
                QCOMPARE(d.textos().mid(0, 3),
                         (QStringList{"Guardadas no equipamento:", "a.iso", "2 imagens não puderam ser lidas."}));
                d.cancelar();
            });
        };
        conferir();
        tela->abrirImagens();
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("isos"), QJsonArray{QJsonValue(), QJsonArray{"b.iso"}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        // None readable is a failed read: the last list stays, and says so.
        usuario.responder([](DialogoAberto& d) {
            const QStringList textos = d.textos();
            QCOMPARE(textos.mid(0, 3),
                     (QStringList{"Guardadas no equipamento:", "a.iso", "2 imagens não puderam ser lidas."}));
            QVERIFY2(textos.value(3).startsWith("A lista mostra a última leitura: a nova falhou — "),
                     qPrintable(textos.value(3)));
            d.cancelar();
        });
        tela->abrirImagens();
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // Images never read, or whose first read failed, are never shown as none.
    void imagensNaoLidasNaoSaoNenhuma()
    {
        eq.ferramenta(kToolImagensRedes)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("isos"), QJsonArray{QJsonValue(), 7});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            const QStringList textos = d.textos();
            QVERIFY2(!textos.contains("Nenhuma imagem guardada no equipamento."), qPrintable(textos.join('|')));
            QVERIFY2(textos.value(0).startsWith("Não foi possível ler as imagens guardadas no equipamento: "),
                     qPrintable(textos.value(0)));
            d.cancelar();
        });
        tela->abrirImagens();
        QCOMPARE(usuario.vistos().size(), 1);
    }

    // A new network: its checks, and the three shapes it goes in.
    void novaRede_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QList<bool>>("nat"); // the box's toggles, in order
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("com placa") << " lab "
                                   << "em1" << QList<bool>{} << ""
                                   << R"({"iface":"em1","nat":false,"nome":"lab"})";
        QTest::newRow("isolada") << "lab"
                                 << "" << QList<bool>{} << ""
                                 << R"({"nat":false,"nome":"lab"})";
        QTest::newRow("NAT depois da placa") << "lab"
                                             << "em1" << QList<bool>{true} << ""
                                             << R"({"nat":true,"nome":"lab"})";
        QTest::newRow("NAT desmarcado volta a placa") << "lab"
                                                      << "em1" << QList<bool>{true, false} << ""
                                                      << R"({"iface":"em1","nat":false,"nome":"lab"})";
        QTest::newRow("espaço no nome") << "minha rede"
                                        << "" << QList<bool>{}
                                        << "O nome da rede só aceita letras, números, ponto, _ e -. Encontrei \" \"."
                                        << "";
        QTest::newRow("acento") << "redeé"
                                << "" << QList<bool>{}
                                << "O nome da rede só aceita letras, números, ponto, _ e -. Encontrei \"é\"."
                                << "";
        QTest::newRow("repetida em outra caixa") << " PUBLIC "
                                                 << "" << QList<bool>{} << "Já existe uma rede chamada \"PUBLIC\"."
                                                 << "";
        QTest::newRow("sinais aceitos e nome longo")
            << QString(120, QLatin1Char('a')) + QStringLiteral(".b_c-d") << "" << QList<bool>{} << ""
            << QStringLiteral(R"({"nat":false,"nome":"%1.b_c-d"})").arg(QString(120, QLatin1Char('a')));
    }
    void novaRede()
    {
        QFETCH(QString, nome);
        QFETCH(QString, placa);
        QFETCH(QList<bool>, nat);
        QFETCH(QString, erro);
        QFETCH(QString, enviado);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova rede virtual"));
            QComboBox* placas = d.seletor(QStringLiteral("Ligar à placa"));
            QCOMPARE(placas->itemText(0), QStringLiteral("(nenhuma — rede isolada)"));
            QVERIFY(placas->count() > 2);
            d.preencher(QStringLiteral("Nome da rede"), nome);
            d.escolher(QStringLiteral("Ligar à placa"), placa);
            for (bool marcada : nat) {
                d.marcar(QStringLiteral("Sair para a internet pelo equipamento (NAT)"), marcada);
                QCOMPARE(placas->isEnabled(), !marcada);
            }
            if (erro.isEmpty()) {
                QVERIFY(d.confirmar());
            } else {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), erro);
                d.cancelar();
            }
        });
        tela->abaRedes->botaoCriar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        if (enviado.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            return;
        }
        QCOMPARE(mudancasImagensRedes(eq.linhas()), QStringList{linhaImagensRedes("switch-criar", enviado)});
        QCOMPARE(mensagem(), QStringLiteral("Rede criada."));
        QVERIFY(!rede(nome.trimmed()).nome.isEmpty());
    }

    // Removing a network: the in-use refusal (its words in any letter case)
    // leads to the second step; declining it changes nothing.
    void removerRede_data()
    {
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QString>("erroDoEquipamento"); // a fixed refusal of the first removal; "" for the tool's
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<QStringList>("enviadas");
        QTest::addColumn<QString>("mensagem");
        const QString interna = QStringLiteral(R"({"nome":"interna"})");
        QTest::newRow("livre") << "laboratorio"
                               << "" << QStringList{"+Remover a rede laboratorio?"}
                               << QStringList{linhaImagensRedes("switch-remover", R"({"nome":"laboratorio"})")}
                               << "Rede removida.";
        QTest::newRow("em uso, à força") << "interna"
                                         << "" << QStringList{"+Remover a rede interna?", "+Esta rede está em uso"}
                                         << QStringList{linhaImagensRedes("switch-remover", interna),
                                                        linhaImagensRedes("switch-remover",
                                                                          R"({"forcar":true,"nome":"interna"})")}
                                         << "Rede removida.";
        QTest::newRow("EM USO em maiúsculas") << "interna"
                                              << "REDE EM USO PELA MÁQUINA <b>banco</b>"
                                              << QStringList{"+Remover a rede interna?", "-Esta rede está em uso"}
                                              << QStringList{linhaImagensRedes("switch-remover", interna)} << "antes";
        QTest::newRow("outra recusa") << "interna"
                                      << "Rede travada." << QStringList{"+Remover a rede interna?"}
                                      << QStringList{linhaImagensRedes("switch-remover", interna)} << "Rede travada.";
        QTest::newRow("primeira confirmação recusada")
            << "interna"
            << "" << QStringList{"-Remover a rede interna?"} << QStringList{} << "antes";
    }
    void removerRede()
    {
        QFETCH(QString, rede);
        QFETCH(QString, erroDoEquipamento);
        QFETCH(QStringList, respostas);
        QFETCH(QStringList, enviadas);
        QFETCH(QString, mensagem);
        entrar();
        if (!erroDoEquipamento.isEmpty())
            eq.definirFalha(kToolImagensRedes, QStringLiteral("switch-remover"),
                            sim::Falha::okFalso(QStringLiteral("x"), erroDoEquipamento));
        // The removal is asked from the networks tab: its second question opens only while that tab is shown.
        tela->abas->mostrar(QStringLiteral("redes"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        tela->mostrarSituacao(QStringLiteral("antes"), false);
        const int linhasAntes = tela->abaRedes->tabela->rowCount();
        UsuarioDeDialogos usuario;
        QStringList textosDoSegundo;
        for (const QString& r : respostas)
            usuario.responder([r, &textosDoSegundo](DialogoAberto& d) {
                QCOMPARE(d.titulo(), r.mid(1));
                if (r.contains(QLatin1String("em uso")))
                    textosDoSegundo = d.textos();
                if (r.startsWith(QLatin1Char('+')))
                    QVERIFY(d.confirmar());
                else
                    d.cancelar();
            });
        tela->confirmarRemocaoDaRede(this->rede(rede));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancasImagensRedes(eq.linhas()), enviadas);
        QCOMPARE(this->mensagem(), mensagem);
        if (mensagem == QLatin1String("antes")) {
            QVERIFY(!recarregouImagensRedes(eq.linhas()));
            QCOMPARE(tela->abaRedes->tabela->rowCount(), linhasAntes);
        }
        if (!erroDoEquipamento.isEmpty() && !textosDoSegundo.isEmpty())
            QCOMPARE(textosDoSegundo.first(), erroDoEquipamento);
    }

    // Read-only: IMAGENS is unavailable, saying why, and every dialog of this area refuses.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(!tela->abaMaquinas->botaoImagens->isEnabled());
        QCOMPARE(tela->abaMaquinas->botaoImagens->toolTip(), QStringLiteral("IMAGENS: sua sessão é somente leitura."));
        UsuarioDeDialogos usuario;
        emit tela->abaMaquinas->botaoImagens->clicked(false); // even when reached
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        tela->mostrarSituacao(QString(), false);
        tela->abrirRede();
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        tela->mostrarSituacao(QString(), false);
        tela->confirmarRemocaoDaRede(rede(QStringLiteral("laboratorio")));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mudancasImagensRedes(eq.linhas()), QStringList{});
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-imagens-vazio"))));
            d.preencher(QStringLiteral("Instalar do caminho"), QStringLiteral("/tmp/instalação.iso"));
            QVERIFY(!d.confirmar());
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-imagens"))));
            d.cancelar();
        });
        tela->abrirImagens();
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da rede"), QStringLiteral("dmz"));
            d.marcar(QStringLiteral("Sair para a internet pelo equipamento (NAT)"), true);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-nova-rede"))));
            d.cancelar();
        });
        tela->abrirRede();
        QCOMPARE(usuario.vistos().size(), 2);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_dialogos_de_imagens_e_redes, zuna::TesteDialogosDeImagensERedes)
#include "tst_dialogos_de_imagens_e_redes.moc"
