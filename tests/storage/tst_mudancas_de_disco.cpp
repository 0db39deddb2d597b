// The six disk and partition changes of the disks tab, end to end through the
// dialog seam: what each dialog says, the typed word, the exact command, the
// change in the simulated appliance, and the completion.

#include "AcoesDaCelula.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaDiscos.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace dd = zuna::dominio::discos;

namespace {

QString linhaMudancasDeDisco(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/discos' ") + resto;
}

const QString kMontagensMudancasDeDisco = linhaMudancasDeDisco(QStringLiteral("'montagens'"));
const QString kListarMudancasDeDisco = linhaMudancasDeDisco(QStringLiteral("'listar'"));
const QString kApaga =
    QStringLiteral("Isto apaga dados e não tem desfazer. Se houver algo importante aí, faça cópia antes.");

QString linhaDeInfoMudancasDeDisco(const QString& disco)
{
    return linhaMudancasDeDisco(QStringLiteral(R"('info' '{"disk":"%1"}')").arg(disco));
}

QStringList colunaMudancasDeDisco(const zuna::TabelaCyber* t, int c)
{
    QStringList saida;
    for (int l = 0; l < t->rowCount(); ++l)
        saida << t->texto(l, c);
    return saida;
}

zuna::teste::AcaoDaCelula botao(zuna::TabelaCyber* t, int l, const QString& texto)
{
    for (const auto& b : zuna::teste::acoesDaCelula(t, l, zuna::AbaDiscos::ColAcoes))
        if (b.text() == texto)
            return b;
    return {};
}

} // namespace

namespace zuna {

class TesteMudancasDeDisco : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    AbaDiscos* aba() const { return tela->abaDiscos; }

    void escolher(const QString& disco)
    {
        const int l = int(colunaMudancasDeDisco(aba()->tabelaDiscos, 0).indexOf(disco));
        QVERIFY2(l >= 0, qPrintable(disco));
        aba()->tabelaDiscos->selecionarLinha(l);
        QVERIFY(teste::esperarSemPedidos());
    }

    // Enters, chooses `disco` and forgets the commands so far.
    void prepararCom(const QString& disco)
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        if (!disco.isEmpty())
            escolher(disco);
        eq.limparComandos();
    }

    QJsonObject discoDoModelo(const QString& nome) const
    {
        for (const QJsonValue& v : eq.estado(QStringLiteral("discos")).value(QLatin1String("discos")).toArray())
            if (v.toObject().value(QLatin1String("name")).toString() == nome)
                return v.toObject();
        return {};
    }

    QJsonObject particaoDoModelo(const QString& disco, const QString& rotulo) const
    {
        for (const QJsonValue& v : discoDoModelo(disco).value(QLatin1String("particoes")).toArray())
            if (v.toObject().value(QLatin1String("label")).toString() == rotulo)
                return v.toObject();
        return {};
    }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    teste::AcaoDaCelula botaoDaParticao(const QString& rotulo, const QString& texto)
    {
        const int l = int(colunaMudancasDeDisco(aba()->tabelaParticoes, 1).indexOf(rotulo));
        return l < 0 ? teste::AcaoDaCelula{} : botao(aba()->tabelaParticoes, l, texto);
    }

    void entrarComo(const QString& usuario)
    {
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
    }

    void conferirRecarga(const QStringList& linhas, int aPartirDe, const QString& disco)
    {
        QCOMPARE(linhas.mid(aPartirDe),
                 (QStringList{kMontagensMudancasDeDisco, kListarMudancasDeDisco, linhaDeInfoMudancasDeDisco(disco)}));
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

    void montarEDesmontarSemDialogo()
    {
        UsuarioDeDialogos usuario;
        prepararCom(QStringLiteral("ada4"));
        botaoDaParticao(QStringLiteral("ada4p1"), QStringLiteral("Montar"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas().first(), linhaMudancasDeDisco(QStringLiteral(R"('montar' '{"partition":"ada4p1"}')")));
        conferirRecarga(eq.linhas(), 1, QStringLiteral("ada4"));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Partição ada4p1 montada em /mnt/ada4p1."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QCOMPARE(particaoDoModelo(QStringLiteral("ada4"), QStringLiteral("ada4p1")).value(QLatin1String("montado_em")),
                 QJsonValue(QStringLiteral("/mnt/ada4p1")));

        eq.limparComandos();
        botaoDaParticao(QStringLiteral("ada4p1"), QStringLiteral("Desmontar"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaMudancasDeDisco(QStringLiteral(R"('desmontar' '{"partition":"ada4p1"}')")));
        QVERIFY(botaoDaParticao(QStringLiteral("ada4p1"), QStringLiteral("Montar")));
    }

    void formatar()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Formatar ada4p2"));
            QCOMPARE(d.textos(),
                     (QStringList{"A partição ada4p2 (freebsd-ufs, 60.0 GB) vai receber um sistema de "
                                  "arquivos novo.",
                                  "Tudo que estiver na partição será perdido."}));
            QCOMPARE(d.seletor(QStringLiteral("Sistema de arquivos"))->currentData().toString(), QStringLiteral("ufs"));
            d.escolher(QStringLiteral("Sistema de arquivos"), QStringLiteral("msdos"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Formatar ada4p2?"));
            QCOMPARE(d.textos().mid(0, 3),
                     (QStringList{"A partição ada4p2 vai ser formatada em MSDOS.", kApaga,
                                  "Digite ada4p2 para confirmar:"}));
            d.digitarConfirmacao(QStringLiteral("ADA4P"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite ada4p2 para confirmar."));
            d.digitarConfirmacao(QStringLiteral("  ADA4P2 "));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada4"));
        botaoDaParticao(QStringLiteral("ada4p2"), QStringLiteral("Formatar"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        // The editor's check reads the disk right before the change.
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{linhaDeInfoMudancasDeDisco(QStringLiteral("ada4")),
                              linhaMudancasDeDisco(QStringLiteral(R"('formatar' '{"fs":"msdos","partition":"ada4p2"}')"))}));
        conferirRecarga(eq.linhas(), 2, QStringLiteral("ada4"));
        QCOMPARE(particaoDoModelo(QStringLiteral("ada4"), QStringLiteral("ada4p2")).value(QLatin1String("fs")),
                 QJsonValue(QStringLiteral("msdos")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Partição ada4p2 formatada em msdos."));
        QCOMPARE(colunaMudancasDeDisco(aba()->tabelaParticoes, 4).at(1), QStringLiteral("MSDOS"));
    }

    void removerParticao()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a partição ada4p2?"));
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A partição ada4p2 (número 2, freebsd-ufs, 60.0 GB) vai ser removida do disco ada4."));
            d.digitarConfirmacao(QStringLiteral("ada4p2"));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada4"));
        botaoDaParticao(QStringLiteral("ada4p2"), QStringLiteral("Remover"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(),
                 linhaMudancasDeDisco(QStringLiteral(R"('particao-remover' '{"disk":"ada4","index":2}')")));
        QCOMPARE(colunaMudancasDeDisco(aba()->tabelaParticoes, 1), QStringList{"ada4p1"});
        QCOMPARE(discoDoModelo(QStringLiteral("ada4")).value(QLatin1String("particoes")).toArray().size(), 1);
    }

    // A partition listed without a device name is named by its disk and
    // number: the typed word is never empty, and nothing goes out without it.
    void removerParticaoSemRotulo()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            for (int i = 0; i < discos.size(); ++i) {
                QJsonObject d = discos.at(i).toObject();
                if (d.value(QLatin1String("name")).toString() != QLatin1String("ada4"))
                    continue;
                QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
                QJsonObject p = ps.at(1).toObject();
                p.insert(QStringLiteral("label"), QString());
                ps.replace(1, p);
                d.insert(QStringLiteral("particoes"), ps);
                discos.replace(i, d);
            }
            m.insert(QStringLiteral("discos"), discos);
        });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a partição ada4 2?"));
            QCOMPARE(d.textos().at(2), QStringLiteral("Digite ada4 2 para confirmar:"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("ada4 2"));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada4"));
        const dd::Particao p = aba()->info.particoes.at(1);
        QVERIFY(p.rotulo.isEmpty());
        aba()->confirmarRemoverParticao(QStringLiteral("ada4"), p);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().first(),
                 linhaMudancasDeDisco(QStringLiteral(R"('particao-remover' '{"disk":"ada4","index":2}')")));
    }

    // A row's button removes from the disk its row was built for.
    void removerAgeNoDiscoDaLinha()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A partição ada4p2 (número 2, freebsd-ufs, 60.0 GB) vai ser removida do disco ada4."));
            d.digitarConfirmacao(QStringLiteral("ada4p2"));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada4"));
        const teste::AcaoDaCelula remover = botaoDaParticao(QStringLiteral("ada4p2"), QStringLiteral("Remover"));
        QVERIFY(remover);
        // Another disk chosen while the row's action runs: it acts on the
        // record its row showed (captured at the fill), not on the table now.
        aba()->escolherDisco(QStringLiteral("ada2"));
        remover.acao.acionar(false);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(eq.linhas().contains(
            linhaMudancasDeDisco(QStringLiteral(R"('particao-remover' '{"disk":"ada4","index":2}')"))));
        QCOMPARE(discoDoModelo(QStringLiteral("ada4")).value(QLatin1String("particoes")).toArray().size(), 1);
        QCOMPARE(discoDoModelo(QStringLiteral("ada2")).value(QLatin1String("particoes")).toArray().size(), 0);
    }

    void limparComConfirmacaoDoEquipamento()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Limpar o disco ada4?"));
            QCOMPARE(
                d.textosCrus().first(),
                QStringLiteral("<b>ada4</b> — Kingston A400 240GB, 223.6 GB.<br>Hoje ele tem 2 partição(ões): "
                               "ada4p1, ada4p2.<br><br>O esquema de partições vai ser <b>apagado por inteiro</b> — "
                               "o disco fica em branco."));
            d.digitarConfirmacao(QStringLiteral("Ada4"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Confirmar em ada4"));
            QCOMPARE(d.textos().mid(0, 2),
                     (QStringList{"O disco ada4 tem 2 partição(ões). Limpar apaga todas elas; confirme.",
                                  "Isto apaga dados e não tem desfazer."}));
            d.digitarConfirmacao(QStringLiteral("ADA4"));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada4"));
        aba()->botaoLimpar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{linhaMudancasDeDisco(QStringLiteral(R"('limpar' '{"confirmar":0,"disk":"ada4"}')")),
                              linhaMudancasDeDisco(QStringLiteral(R"('limpar' '{"confirmar":1,"disk":"ada4"}')"))}));
        conferirRecarga(eq.linhas(), 2, QStringLiteral("ada4"));
        QCOMPARE(discoDoModelo(QStringLiteral("ada4")).value(QLatin1String("esquema")).toString(), QString());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Disco ada4 limpo."));
        QCOMPARE(aba()->tabelaParticoes->rowCount(), 0);
        QVERIFY(!aba()->botaoPreparar->isHidden());
    }

    // A disk not in the kept list starts the text at the partitions piece.
    void textoDeLimparSemODisco()
    {
        UsuarioDeDialogos usuario;
        QString texto;
        usuario.responder([&texto](DialogoAberto& d) {
            texto = d.textosCrus().first();
            d.cancelar();
        });
        prepararCom(QStringLiteral("ada4"));
        aba()->discos.clear();
        aba()->confirmarLimparDisco();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY2(texto.startsWith(QStringLiteral("<br>Hoje ele tem 2 partição(ões): ada4p1, ada4p2.<br><br>")),
                 qPrintable(texto));
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void prepararComMbrReenviaMbr()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Preparar ada3"));
            QCOMPARE(d.textos().size(), 1); // no typed word here
            d.escolher(QStringLiteral("Tipo de tabela"), QStringLiteral("MBR"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Confirmar em ada3"));
            d.digitarConfirmacao(QStringLiteral("ada3"));
            QVERIFY(d.confirmar());
        });
        prepararCom(QStringLiteral("ada3"));
        QVERIFY(!aba()->botaoPreparar->isHidden());
        aba()->botaoPreparar->click();
        QVERIFY(teste::esperarSemPedidos());
        // Each send of the editor's change is read for right before.
        QCOMPARE(eq.linhas().mid(0, 4),
                 (QStringList{linhaDeInfoMudancasDeDisco(QStringLiteral("ada3")),
                              linhaMudancasDeDisco(
                                  QStringLiteral(R"('inicializar' '{"confirmar":0,"disk":"ada3","esquema":"MBR"}')")),
                              linhaDeInfoMudancasDeDisco(QStringLiteral("ada3")),
                              linhaMudancasDeDisco(QStringLiteral(
                                  R"('inicializar' '{"confirmar":1,"disk":"ada3","esquema":"MBR"}')"))}));
        QCOMPARE(discoDoModelo(QStringLiteral("ada3")).value(QLatin1String("esquema")).toString(),
                 QStringLiteral("MBR"));
        QVERIFY(aba()->botaoPreparar->isHidden());
    }

    // A confirmation code answered to a format is only an error: no resend.
    void codigoNoFormatarEhErro()
    {
        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("codigo_ao_formatar"), QStringLiteral("precisa_confirmar"));
        });
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.digitarEConfirmar(QStringLiteral("ada4p2"));
        // The refusal opens the file system's editor again, with the reason.
        QStringList textosDeNovo;
        usuario.responder([&](DialogoAberto& d) {
            textosDeNovo = d.textos();
            d.cancelar();
        });
        prepararCom(QStringLiteral("ada4"));
        aba()->confirmarFormatar(aba()->info.particoes.at(1));
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 3, 10000);
        QCOMPARE(usuario.vistos().at(2).titulo, QStringLiteral("Formatar ada4p2"));
        QVERIFY(textosDeNovo.contains(QStringLiteral("Confirme a formatação de ada4p2.")));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaDeInfoMudancasDeDisco(QStringLiteral("ada4")),
                              linhaMudancasDeDisco(QStringLiteral(R"('formatar' '{"fs":"ufs","partition":"ada4p2"}')"))}));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Confirme a formatação de ada4p2."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    void criarParticao_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("com tamanho e brancos") << "freebsd-zfs"
                                               << "  10G  "
                                               << "Vai ser criada uma partição freebsd-zfs de 10G no disco ada4."
                                               << R"({"disk":"ada4","size":"10G","type":"freebsd-zfs"})";
        QTest::newRow("vazio") << "freebsd-ufs"
                               << ""
                               << "Vai ser criada uma partição freebsd-ufs de todo o espaço livre no disco ada4."
                               << R"({"disk":"ada4","size":"","type":"freebsd-ufs"})";
        QTest::newRow("texto qualquer") << "ms-basic-data"
                                        << "metade"
                                        << "Vai ser criada uma partição ms-basic-data de metade no disco ada4."
                                        << R"({"disk":"ada4","size":"metade","type":"ms-basic-data"})";
    }
    void criarParticao()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(QString, enviado);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Criar partição em ada4"));
            QCOMPARE(d.textos(),
                     (QStringList{"A partição nova é criada no espaço livre do disco ada4.",
                                  "Mexer no esquema de partições de um disco em uso pode deixá-lo sem "
                                  "inicializar."}));
            d.escolher(QStringLiteral("Tipo"), tipo);
            d.preencher(QStringLiteral("tamanho (ex: 10G — vazio = o espaço livre todo)"), digitado);
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Criar partição em ada4?"));
            QCOMPARE(d.textos().first(), texto);
            d.digitarConfirmacao(QStringLiteral("ada4"));
            QVERIFY(d.confirmar());
        });
        // Refused, the editor opens again on the type and size chosen, with the reason.
        QString tamanhoDeNovo;
        QString tipoDeNovo;
        QStringList textosDeNovo;
        if (digitado == QLatin1String("metade"))
            usuario.responder([&](DialogoAberto& d) {
                tamanhoDeNovo = d.campo(QStringLiteral("tamanho (ex: 10G — vazio = o espaço livre todo)"))->text();
                tipoDeNovo = d.seletor(QStringLiteral("Tipo"))->currentData().toString();
                textosDeNovo = d.textos();
                d.cancelar();
            });
        prepararCom(QStringLiteral("ada4"));
        aba()->botaoCriar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{linhaDeInfoMudancasDeDisco(QStringLiteral("ada4")),
                              linhaMudancasDeDisco(QStringLiteral("'particao-criar' '%1'").arg(enviado))}));
        if (digitado == QLatin1String("metade")) {
            QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
            QCOMPARE(eq.linhas().size(), 2); // nothing read over the typing
            QCOMPARE(tamanhoDeNovo, digitado);
            QCOMPARE(tipoDeNovo, tipo);
            QVERIFY2(textosDeNovo.contains(tela->linhaDeAviso()->texto()), qPrintable(textosDeNovo.join('\n')));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
            QCOMPARE(aba()->tabelaParticoes->rowCount(), 2);
        } else {
            conferirRecarga(eq.linhas(), 2, QStringLiteral("ada4"));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
            QCOMPARE(colunaMudancasDeDisco(aba()->tabelaParticoes, 1).last(), QStringLiteral("ada4p3"));
            QCOMPARE(colunaMudancasDeDisco(aba()->tabelaParticoes, 2).last(), tipo);
        }
    }

    // Cancelling any dialog sends nothing and shows nothing.
    void cancelar_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("confirmadosAntes");
        QTest::newRow("formatar, escolha") << "formatar" << 0;
        QTest::newRow("formatar, digitação") << "formatar" << 1;
        QTest::newRow("remover") << "remover" << 0;
        QTest::newRow("preparar") << "preparar" << 0;
        QTest::newRow("limpar") << "limpar" << 0;
        QTest::newRow("criar, formulário") << "criar" << 0;
        QTest::newRow("criar, digitação") << "criar" << 1;
    }
    void cancelar()
    {
        QFETCH(QString, acao);
        QFETCH(int, confirmadosAntes);
        UsuarioDeDialogos usuario;
        for (int i = 0; i < confirmadosAntes; ++i)
            usuario.confirmar();
        usuario.cancelar();
        prepararCom(acao == QLatin1String("preparar") ? QStringLiteral("ada2") : QStringLiteral("ada4"));
        tela->mostrarAviso(QString(), Rotulo::Ok);
        if (acao == QLatin1String("formatar"))
            aba()->confirmarFormatar(aba()->info.particoes.at(1));
        else if (acao == QLatin1String("remover"))
            aba()->confirmarRemoverParticao(QStringLiteral("ada4"), aba()->info.particoes.at(1));
        else if (acao == QLatin1String("preparar"))
            aba()->prepararDiscoNovo();
        else if (acao == QLatin1String("limpar"))
            aba()->confirmarLimparDisco();
        else
            aba()->abrirCriarParticao();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), confirmadosAntes + 1);
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(tela->linhaDeAviso()->isHidden());
    }

    void semDiscoEscolhido()
    {
        UsuarioDeDialogos usuario;
        prepararCom(QString());
        for (auto acao :
             {&AbaDiscos::prepararDiscoNovo, &AbaDiscos::confirmarLimparDisco, &AbaDiscos::abrirCriarParticao}) {
            tela->mostrarAviso(QString(), Rotulo::Ok);
            (aba()->*acao)();
            QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Escolha um disco na lista primeiro."));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        }
        tela->mostrarAviso(QString(), Rotulo::Ok);
        aba()->confirmarRemoverParticao(QString(), dd::Particao{});
        QVERIFY(tela->linhaDeAviso()->isHidden());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void marcacaoNoRotuloApareceLiteral()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            QJsonObject d = discos.at(6).toObject();
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            QJsonObject p = ps.at(1).toObject();
            p.insert(QStringLiteral("label"), QStringLiteral("<b>x</b>"));
            p.insert(QStringLiteral("type"), QStringLiteral("<i>t</i>"));
            ps.replace(1, p);
            d.insert(QStringLiteral("particoes"), ps);
            discos.replace(6, d);
            m.insert(QStringLiteral("discos"), discos);
        });
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.responder([](DialogoAberto& d) {
            d.digitarConfirmacao(QStringLiteral("<B>X</b>"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a partição <b>x</b>?"));
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A partição <b>x</b> (número 2, <i>t</i>, 60.0 GB) vai ser removida do disco ada4."));
            QCOMPARE(d.textos().at(2), QStringLiteral("Digite <b>x</b> para confirmar:"));
            d.cancelar();
        });
        prepararCom(QStringLiteral("ada4"));
        const dd::Particao p = aba()->info.particoes.at(1);
        aba()->confirmarFormatar(p);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos()[0].textos.first(),
                 QStringLiteral("A partição <b>x</b> (<i>t</i>, 60.0 GB) vai receber um sistema de arquivos novo."));
        QCOMPARE(usuario.vistos()[1].textos.first(), QStringLiteral("A partição <b>x</b> vai ser formatada em UFS."));
        QCOMPARE(eq.linhas().value(1),
                 linhaMudancasDeDisco(QStringLiteral(R"('formatar' '{"fs":"ufs","partition":"<b>x</b>"}')")));
        aba()->confirmarRemoverParticao(QStringLiteral("ada4"), p);
        QCOMPARE(usuario.pendentes(), 0);
    }

    void somenteLeituraRecusaAntesDeQualquerDialogo()
    {
        entrarComo(QStringLiteral("leitor"));
        UsuarioDeDialogos usuario;
        prepararCom(QStringLiteral("ada4"));
        const dd::Particao p = aba()->info.particoes.at(1);
        const QList<std::function<void()>> acoes{[&] { aba()->alternarMontagem(p, false); },
                                                 [&] { aba()->alternarMontagem(p, true); },
                                                 [&] { aba()->confirmarFormatar(p); },
                                                 [&] { aba()->confirmarRemoverParticao(QStringLiteral("ada4"), p); },
                                                 [&] { aba()->prepararDiscoNovo(); },
                                                 [&] { aba()->confirmarLimparDisco(); },
                                                 [&] { aba()->abrirCriarParticao(); }};
        for (const auto& acao : acoes) {
            tela->mostrarAviso(QString(), Rotulo::Ok);
            acao();
            QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        }
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        const auto fotografar = [&](const QString& nome, bool confirmar) {
            usuario.responder([&captura, nome, confirmar](DialogoAberto& d) {
                QTest::qWait(30);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(nome)));
                if (confirmar)
                    QVERIFY(d.confirmar());
                else
                    d.cancelar();
            });
        };
        fotografar(QStringLiteral("discos-formatar"), true);
        fotografar(QStringLiteral("discos-formatar-digitar"), false);
        fotografar(QStringLiteral("discos-limpar"), false);
        prepararCom(QStringLiteral("ada4"));
        aba()->confirmarFormatar(aba()->info.particoes.at(1));
        aba()->confirmarLimparDisco();
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_mudancas_de_disco, zuna::TesteMudancasDeDisco)
#include "tst_mudancas_de_disco.moc"
