// The boot environments tab of the ZFS panel against the simulated
// appliance: the badges and the buttons each state allows, the unsupported
// mode, renaming and creating, and the keys each change sends.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "AcoesDaCelula.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaBesZfs.h"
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

namespace {

QString linhaBesZfs(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

const QString kBeListar = linhaBesZfs(QStringLiteral("'be-listar'"));

} // namespace

namespace zuna {

class TesteBesZfs : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    AbaBesZfs* aba() const { return tela->painelZfs->abaBes; }
    TabelaCyber* tabela() const { return aba()->tabelaDeBes; }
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

    void mostrarBes()
    {
        tela->abas->mostrar(QStringLiteral("zfs"));
        tela->painelZfs->abas->mostrar(QStringLiteral("be"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    int linhaDe(const QString& nome) const
    {
        for (int l = 0; l < tabela()->rowCount(); ++l)
            if (tabela()->texto(l, AbaBesZfs::ColNome) == nome)
                return l;
        return -1;
    }

    QList<teste::AcaoDaCelula> botoesDe(int linha) const
    {
        return teste::acoesDaCelula(tabela(), linha, AbaBesZfs::ColAcoes);
    }

    // The button with this text (the rename icon is "nome").
    teste::AcaoDaCelula botao(const QString& be, const QString& texto) const
    {
        for (const teste::AcaoDaCelula& b : botoesDe(linhaDe(be)))
            if ((b.icone() ? QStringLiteral("nome") : b.text()) == texto)
                return b;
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

    // The badges and the buttons each (active, mountpoint) gets.
    void estados_data()
    {
        QTest::addColumn<QString>("ativo");
        QTest::addColumn<QString>("montagem");
        QTest::addColumn<bool>("leitura");
        QTest::addColumn<QStringList>("selos");
        QTest::addColumn<QStringList>("botoes");
        QTest::newRow("NR montado") << "NR"
                                    << "/" << false << QStringList{"EM USO", "PRÓXIMO BOOT"} << QStringList{"nome"};
        QTest::newRow("R desmontado") << "R"
                                      << "-" << false << QStringList{"PRÓXIMO BOOT"}
                                      << QStringList{"DESTRUIR", "MONTAR", "nome"};
        QTest::newRow("R montado") << "R"
                                   << "/mnt/r" << false << QStringList{"PRÓXIMO BOOT"}
                                   << QStringList{"DESTRUIR", "DESMONTAR", "nome"};
        QTest::newRow("N montado") << "N"
                                   << "/" << false << QStringList{"EM USO"} << QStringList{"ATIVAR", "nome"};
        QTest::newRow("nenhum, traço") << "-"
                                       << "-" << false << QStringList{"INATIVO"}
                                       << QStringList{"ATIVAR", "DESTRUIR", "MONTAR", "nome"};
        QTest::newRow("nenhum, vazio e montado")
            << ""
            << "/tmp/be" << false << QStringList{"INATIVO"} << QStringList{"ATIVAR", "DESTRUIR", "DESMONTAR", "nome"};
        QTest::newRow("minúsculas n e r")
            << "nr"
            << "" << false << QStringList{"INATIVO"} << QStringList{"ATIVAR", "DESTRUIR", "MONTAR", "nome"};
        QTest::newRow("só leitura") << "-"
                                    << "-" << true << QStringList{"INATIVO"}
                                    << QStringList{"ATIVAR", "DESTRUIR", "MONTAR", "nome"};
        QTest::newRow("NR só leitura") << "NR"
                                       << "/" << true << QStringList{"EM USO", "PRÓXIMO BOOT"} << QStringList{"nome"};
    }
    void estados()
    {
        QFETCH(QString, ativo);
        QFETCH(QString, montagem);
        QFETCH(bool, leitura);
        QFETCH(QStringList, selos);
        QFETCH(QStringList, botoes);
        if (leitura)
            entrarComo(QStringLiteral("leitor"));
        eq.limparComandos();
        dominio::zfs::ListaBes lista;
        lista.valido = true;
        dominio::zfs::Be be;
        be.nome = QStringLiteral("amb");
        be.ativo = ativo;
        be.pontoDeMontagem = montagem;
        lista.bes = {be};
        aba()->aplicarBes(lista);
        QCOMPARE(teste::selosDaCelula(tabela(), 0, AbaBesZfs::ColEstado), selos);
        QStringList nomes;
        for (const teste::AcaoDaCelula& b : botoesDe(0)) {
            const bool icone = b.icone();
            nomes << (icone ? QStringLiteral("nome") : b->text());
            QCOMPARE(b->isEnabled(), !leitura);
            // Disabled, each names its action and why.
            const QString recusa = QStringLiteral("%1: sua sessão é somente leitura.");
            if (icone)
                QCOMPARE(b->toolTip(),
                         leitura ? recusa.arg(QStringLiteral("Renomear")) : QStringLiteral("Renomear este ambiente"));
            else if (b->text() == QLatin1String("ATIVAR"))
                QCOMPARE(b->toolTip(),
                         leitura ? recusa.arg(b->text()) : QStringLiteral("Passa a valer no próximo boot"));
            else if (b->text() == QLatin1String("DESTRUIR"))
                QCOMPARE(b->toolTip(), leitura ? recusa.arg(b->text()) : QString());
        }
        QCOMPARE(nomes, botoes);
        QCOMPARE(aba()->botaoNovoBe->isEnabled(), !leitura);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // Unsupported, with and without a message, then supported again.
    void naoSuportado()
    {
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("bes_sem_suporte"), true); });
        mostrarBes();
        QVERIFY(!aba()->rotuloSemBes->isHidden());
        QCOMPARE(aba()->rotuloSemBes->texto(),
                 QStringLiteral("O sistema deste equipamento não está em ZFS: ambientes de boot não se aplicam."));
        QVERIFY(!tabela()->isEnabled());
        QVERIFY(!aba()->botaoNovoBe->isEnabled());
        QCOMPARE(aba()->botaoNovoBe->toolTip(),
                 QStringLiteral("Novo ambiente de boot: este equipamento não tem ambientes de boot."));

        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("respostas_zfs"),
                     QJsonObject{
                         {QStringLiteral("be-listar"),
                          QJsonObject{{QStringLiteral("bes"), QJsonArray()}, {QStringLiteral("unsupported"), true}}}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(aba()->rotuloSemBes->isHidden());
        QVERIFY(!tabela()->isEnabled());

        mudarModelo([](QJsonObject& m) {
            m.remove(QStringLiteral("respostas_zfs"));
            m.remove(QStringLiteral("bes_sem_suporte"));
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(aba()->rotuloSemBes->isHidden());
        QVERIFY(tabela()->isEnabled());
        QVERIFY(aba()->botaoNovoBe->isEnabled());
        QCOMPARE(tabela()->rowCount(), 3);
    }

    // An appliance without boot environments that still lists one: its row
    // actions are off for everyone, and say why (not "read-only" to an
    // administrator).
    void naoSuportadoDizPorqueAsAcoesEstaoDesligadas()
    {
        mostrarBes();
        dominio::zfs::ListaBes lista;
        lista.valido = true;
        lista.naoSuportado = true;
        dominio::zfs::Be be;
        be.nome = QStringLiteral("antigo");
        be.ativo = QStringLiteral("-");
        lista.bes = {be};
        aba()->aplicarBes(lista);
        const QString semSuporte = QStringLiteral("%1: este equipamento não tem ambientes de boot.");
        const teste::AcaoDaCelula destruir = botao(QStringLiteral("antigo"), QStringLiteral("DESTRUIR"));
        QVERIFY(destruir);
        QVERIFY(!destruir->isEnabled());
        QCOMPARE(destruir->toolTip(), semSuporte.arg(QStringLiteral("Destruir")));
        const teste::AcaoDaCelula nome = botao(QStringLiteral("antigo"), QStringLiteral("nome"));
        QVERIFY(nome);
        QVERIFY(!nome->isEnabled());
        QCOMPARE(nome->toolTip(), semSuporte.arg(QStringLiteral("Renomear")));
        QCOMPARE(botao(QStringLiteral("antigo"), QStringLiteral("ATIVAR"))->toolTip(),
                 semSuporte.arg(QStringLiteral("Ativar")));
        for (const teste::AcaoDaCelula& b : botoesDe(0))
            QVERIFY(!b->toolTip().contains(QLatin1String("somente leitura")));
    }

    void renomear_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("enviado");
        const QString regra = QStringLiteral("Use só letras, números, _ - . e : — sem espaço e sem barra.");
        QTest::newRow("espaço") << "novo nome" << regra << "";
        QTest::newRow("barra") << "a/b" << regra << "";
        QTest::newRow("acento") << "versão" << regra << "";
        QTest::newRow("em branco") << "   "
                                   << "Escreva o nome novo."
                                   << "";
        QTest::newRow("espaços em volta") << "  velho-1.0:a_b  "
                                          << ""
                                          << "velho-1.0:a_b";
        QTest::newRow("igual ao atual") << "antes-da-atualizacao"
                                        << ""
                                        << "antes-da-atualizacao";
    }
    void renomear()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QFETCH(QString, enviado);
        mostrarBes();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Renomear o ambiente antes-da-atualizacao"));
            QVERIFY(d.campo(QStringLiteral("Nome novo")));
            QCOMPARE(d.campo(QStringLiteral("Nome novo"))->placeholderText(), QStringLiteral("antes-da-atualizacao"));
            d.preencher(QStringLiteral("Nome novo"), texto);
            QCOMPARE(d.confirmar(), erro.isEmpty());
            QCOMPARE(d.erro(), erro);
            if (!d.aceito())
                d.cancelar();
        });
        botao(QStringLiteral("antes-da-atualizacao"), QStringLiteral("nome"))->click();
        QVERIFY(teste::esperarSemPedidos());
        if (enviado.isEmpty()) {
            QCOMPARE(eq.linhas(), QStringList{});
            return;
        }
        const QString renomeacao =
            linhaBesZfs(QStringLiteral(R"('be-renomear' '{"new":"%1","old":"antes-da-atualizacao"}')").arg(enviado));
        // Its own name changes nothing: nothing goes, and the line says so.
        if (enviado == QLatin1String("antes-da-atualizacao")) {
            QCOMPARE(eq.linhas(), QStringList{});
            QCOMPARE(aviso()->texto(), dominio::kNadaMudou);
            return;
        }
        // The environments read right before the rename, the rename, the reload.
        QCOMPARE(eq.linhas(), (QStringList{kBeListar, renomeacao, kBeListar}));
    }

    // Creation takes any name, trimmed (the appliance judges it); mount and
    // unmount send "nome".
    void chavesDeCadaPedido()
    {
        mostrarBes();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: antes-da-atualizacao)"), QStringLiteral("  "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Dê um nome ao ambiente."));
            d.preencher(QStringLiteral("nome (ex: antes-da-atualizacao)"), QStringLiteral("  minha cópia 1 "));
            QVERIFY(d.confirmar());
        });
        // The appliance refuses a name with a space: the editor opens again
        // on the typing, and the user gives up.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo ambiente de boot"));
            QCOMPARE(d.campo(QStringLiteral("nome (ex: antes-da-atualizacao)"))->text().trimmed(),
                     QStringLiteral("minha cópia 1"));
            d.cancelar();
        });
        aba()->abrirCriarBe();
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Montar a versão antes-da-atualizacao?"));
            QVERIFY(d.confirmar());
        });
        botao(QStringLiteral("antes-da-atualizacao"), QStringLiteral("MONTAR"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso()->texto(), QStringLiteral("Versão montada."));
        botao(QStringLiteral("13.2-RELEASE"), QStringLiteral("DESMONTAR"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 3);
        QCOMPARE(
            eq.linhas(),
            (QStringList{kBeListar, linhaBesZfs(QStringLiteral(R"('be-criar' '{"name":"minha cópia 1"}')")),
                         linhaBesZfs(QStringLiteral(R"('be-montar' '{"nome":"antes-da-atualizacao"}')")), kBeListar,
                         linhaBesZfs(QStringLiteral(R"('be-desmontar' '{"nome":"13.2-RELEASE"}')")), kBeListar}));
        QCOMPARE(aviso()->texto(), QStringLiteral("Versão desmontada."));
        QVERIFY(botao(QStringLiteral("antes-da-atualizacao"), QStringLiteral("DESMONTAR")));
        QVERIFY(botao(QStringLiteral("13.2-RELEASE"), QStringLiteral("MONTAR")));
    }

    void ativarEDestruir()
    {
        mostrarBes();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Destruir o ambiente antes-da-atualizacao?"));
            d.digitarConfirmacao(QStringLiteral("antes"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral(" ANTES-DA-ATUALIZACAO "));
            QVERIFY(d.confirmar());
        });
        botao(QStringLiteral("antes-da-atualizacao"), QStringLiteral("DESTRUIR"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaBesZfs(QStringLiteral(R"('be-destruir' '{"name":"antes-da-atualizacao"}')")),
                              kBeListar}));
        QCOMPARE(aviso()->texto(), QStringLiteral("Ambiente destruído."));
        QCOMPARE(linhaDe(QStringLiteral("antes-da-atualizacao")), -1);

        eq.limparComandos();
        usuario.confirmar();
        botao(QStringLiteral("13.2-RELEASE"), QStringLiteral("ATIVAR"))->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaBesZfs(QStringLiteral(R"('be-ativar' '{"name":"13.2-RELEASE"}')")));
        QCOMPARE(aviso()->texto(), QStringLiteral("Ambiente marcado para o próximo boot."));
        QVERIFY(!botao(QStringLiteral("13.2-RELEASE"), QStringLiteral("ATIVAR")));
        QVERIFY(botao(QStringLiteral("default"), QStringLiteral("ATIVAR")));
    }

    // Names go escaped into the dialogs' rich text; titles and the word raw.
    void nomesEscapados()
    {
        mostrarBes();
        dominio::zfs::ListaBes lista;
        lista.valido = true;
        dominio::zfs::Be be;
        be.nome = QStringLiteral("<b>x</b>&y");
        be.ativo = QStringLiteral("-");
        lista.bes = {be};
        aba()->aplicarBes(lista);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Bootar em <b>x</b>&y?"));
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("No próximo reinício o equipamento vai subir no ambiente "
                                    "<b>&lt;b&gt;x&lt;/b&gt;&amp;y</b>."));
            d.cancelar();
        });
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textosCrus().first().startsWith(
                QStringLiteral("O ambiente de boot <b>&lt;b&gt;x&lt;/b&gt;&amp;y</b> será apagado.")));
            d.cancelar();
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textosCrus().first(),
                     QStringLiteral("Os arquivos de <b>&lt;b&gt;x&lt;/b&gt;&amp;y</b> ficam acessíveis para leitura "
                                    "no equipamento."));
            d.cancelar();
        });
        botao(be.nome, QStringLiteral("ATIVAR"))->click();
        botao(be.nome, QStringLiteral("DESTRUIR"))->click();
        botao(be.nome, QStringLiteral("MONTAR"))->click();
        QCOMPARE(usuario.vistos().size(), 3);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void somenteLeituraRecusaCriar()
    {
        entrarComo(QStringLiteral("leitor"));
        UsuarioDeDialogos usuario;
        aba()->abrirCriarBe();
        QCOMPARE(aviso()->texto(), dominio::kSomenteLeitura);
        QCOMPARE(aviso()->cor(), Rotulo::Perigo);
        QCOMPARE(usuario.vistos().size(), 0);
        mostrarBes();
        QVERIFY(!aba()->botaoNovoBe->isEnabled());
    }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        tela->show();
        mostrarBes();
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-bes"))));
        mudarModelo([](QJsonObject& m) {
            m.insert(
                QStringLiteral("respostas_zfs"),
                QJsonObject{{QStringLiteral("be-listar"),
                             QJsonObject{{QStringLiteral("bes"), QJsonArray()},
                                         {QStringLiteral("unsupported"), true},
                                         {QStringLiteral("mensagem"),
                                          QStringLiteral("O sistema deste equipamento não está em ZFS: <b>ambientes "
                                                         "de boot</b> não se aplicam & um texto longo que precisa "
                                                         "quebrar a linha sem alargar a janela de jeito nenhum.")}}}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zfs-bes-sem-suporte"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_bes_zfs, zuna::TesteBesZfs)
#include "tst_bes_zfs.moc"
