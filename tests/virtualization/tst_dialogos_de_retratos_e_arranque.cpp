// The snapshot dialog and the two boot dialogs of the virtual machines screen
// against the simulated appliance: the rows, the buttons by state and level,
// the take/delete/restore loop, the start-at-boot box, the order dialog and
// its check, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QAbstractButton>
#include <QTest>

#include <ctime>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolRetratos = QStringLiteral("Virtualizacao");

QString linhaRetratos(const QString& verbo, const QString& argumento)
{
    return QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1' '%2'").arg(verbo, argumento);
}

// The tool's change lines (the screen's reads and the snapshot list left out).
QStringList mudancasRetratos(const QStringList& linhas)
{
    QStringList saida;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("'/opt/zuna/bin/Virtualizacao'")) && !l.contains(QLatin1String("-listar'")))
            saida << l;
    return saida;
}

int leiturasDeRetratos(const QStringList& linhas)
{
    int n = 0;
    for (const QString& l : linhas)
        n += l.contains(QLatin1String("'vm-snapshot-listar'")) ? 1 : 0;
    return n;
}

// "texto|restaurar+|apagar-" of each snapshot row of an open dialog.
zuna::TabelaCyber* tabelaDeRetratos(QDialog* d)
{
    return d->findChild<zuna::TabelaCyber*>(QStringLiteral("tabelaDeRetratos"));
}

// Each snapshot row as "nome — data · tamanho  (descrição)|Restaurar+|Apagar-".
QStringList linhasDoDialogoDeRetratos(QDialog* d)
{
    QStringList saida;
    zuna::TabelaCyber* t = tabelaDeRetratos(d);
    for (int l = 0; t && l < t->rowCount(); ++l) {
        QString texto = QStringLiteral("%1 — %2 · %3").arg(t->texto(l, 0), t->texto(l, 1), t->texto(l, 2));
        if (!t->texto(l, 3).isEmpty())
            texto += QStringLiteral("  (%1)").arg(t->texto(l, 3));
        for (const zuna::AcaoDaLinha& a : t->acoes(l))
            texto += QStringLiteral("|%1%2").arg(a.texto, a.habilitada ? QStringLiteral("+") : QStringLiteral("-"));
        saida << texto;
    }
    return saida;
}

// A click on the row button `texto` of the snapshot `retrato`.
bool clicarNoRetrato(QDialog* d, const QString& retrato, const QString& texto)
{
    zuna::TabelaCyber* t = tabelaDeRetratos(d);
    const int linha = t ? zuna::teste::linhaNaTabela(t, retrato) : -1;
    return linha >= 0 && zuna::teste::acionarNaTabela(t, linha, texto);
}

} // namespace

namespace zuna {

namespace vz = dominio::virtualizacao;

class TesteDialogosDeRetratosEArranque : public QObject {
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

    vz::Maquina maquina(const QString& nome) const
    {
        for (const vz::Maquina& m : tela->maquinas())
            if (m.nome == nome)
                return m;
        return {};
    }

private slots:
    void initTestCase()
    {
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().maquina().definirMovimento(false);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        if (Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.ferramenta(kToolRetratos)->redefinirEstado();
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

    void textoDoRetrato_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("criadoEm");
        QTest::addColumn<qint64>("tamanhoMb");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sem data, 1023 MB") << "a" << qint64(0) << qint64(1023) << ""
                                           << "a — - · 1023 MB";
        QTest::newRow("1024 MB") << "a" << qint64(-5) << qint64(1024) << ""
                                 << "a — - · 1.0 GB";
        QTest::newRow("1536 MB, hora local") << "b" << qint64(1700000000) << qint64(1536) << ""
                                             << "b — 14/11/2023 19:13 · 1.5 GB";
        QTest::newRow("com descrição") << "c" << qint64(1) << qint64(10) << "antes da atualização"
                                       << "c — 31/12/1969 21:00 · 10 MB  (antes da atualização)";
    }
    void textoDoRetrato()
    {
        QFETCH(QString, nome);
        QFETCH(qint64, criadoEm);
        QFETCH(qint64, tamanhoMb);
        QFETCH(QString, descricao);
        QFETCH(QString, texto);
        vz::Retrato r;
        r.nome = nome;
        r.criadoEm = criadoEm;
        r.tamanhoMb = tamanhoMb;
        r.descricao = descricao;
        QCOMPARE(AbaMaquinasVirtuais::textoDoRetrato(r), texto);
    }

    void nomeDeRetrato_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        const QString sinais = QStringLiteral("Use só letras sem acento, números, hífen e sublinhado.");
        QTest::newRow("vazio") << "   "
                               << "";
        QTest::newRow("32") << QString(32, QLatin1Char('a')) << "";
        QTest::newRow("33") << QString(33, QLatin1Char('a')) << "O nome é longo demais (máximo 32).";
        QTest::newRow("hífen e sublinhado nas pontas") << "-antes_"
                                                       << "";
        QTest::newRow("espaço") << "antes de" << sinais;
        QTest::newRow("ponto") << "v1.2" << sinais;
        QTest::newRow("acento") << "versão" << sinais;
    }
    void nomeDeRetrato()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QCOMPARE(AbaMaquinasVirtuais::conferirNomeDeRetrato(nome), erro);
    }

    // The rows' buttons by the machine's state and the session's level, and
    // what "Tirar retrato" says for each.
    void botoesDosRetratos_data()
    {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("botoes");
        QTest::addColumn<QString>("erro");
        QTest::newRow("parada") << "banco"
                                << "admin"
                                << "Restaurar+|Apagar+"
                                << "O nome é longo demais (máximo 32).";
        QTest::newRow("ligada") << "web01"
                                << "admin"
                                << "Restaurar-|Apagar+"
                                << "A máquina está LIGADA — pare-a antes de tirar o retrato (copiar o disco em uso "
                                   "gera cópia inconsistente).";
        QTest::newRow("leitura") << "banco"
                                 << "leitor"
                                 << "Restaurar-|Apagar-"
                                 << "Tirar retrato: sua sessão é somente leitura.";
    }
    void botoesDosRetratos()
    {
        QFETCH(QString, maquina);
        QFETCH(QString, usuario);
        QFETCH(QString, botoes);
        QFETCH(QString, erro);
        eq.ferramenta(kToolRetratos)->alterarEstado([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonObject web = maquinas.at(0).toObject();
            web.insert(QStringLiteral("retratos"),
                       QJsonArray{QJsonObject{{QStringLiteral("snap"), "w1"}, {QStringLiteral("tamanho_mb"), 1024}}});
            maquinas[0] = web;
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
        QVERIFY(teste::entrarNaSessao(eq, usuario));
        entrar();
        UsuarioDeDialogos usuarioDeDialogos;
        QStringList linhas;
        usuarioDeDialogos.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Retratos de %1").arg(maquina));
            linhas = linhasDoDialogoDeRetratos(d.dialogo());
            // A disabled row button says which action and why.
            if (TabelaCyber* t = tabelaDeRetratos(d.dialogo()); t && usuario == QLatin1String("leitor"))
                for (const AcaoDaLinha& a : t->acoes(0))
                    QCOMPARE(a.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a.texto));
            d.preencher(QStringLiteral("Nome do retrato novo"), QString(33, QLatin1Char('x')));
            // Read-only, the confirm is unavailable and says why; Enter in
            // the field refuses with the same words.
            auto* confirmar = d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"));
            QCOMPARE(confirmar->isEnabled(), usuario != QLatin1String("leitor"));
            if (usuario == QLatin1String("leitor"))
                QCOMPARE(confirmar->toolTip(), erro);
            QVERIFY(!d.confirmarComEnter(QStringLiteral("Nome do retrato novo")));
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->abrirRetratos(this->maquina(maquina));
        QCOMPARE(mensagem(), QStringLiteral("Lendo os retratos de %1…").arg(maquina));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuarioDeDialogos.vistos().size(), 1);
        QCOMPARE(linhas.size(), 1);
        QVERIFY2(linhas.first().endsWith(botoes), qPrintable(linhas.first()));
        QCOMPARE(mensagem(), QString());
        QCOMPARE(mudancasRetratos(eq.linhas()), QStringList{});
    }

    // Take, then delete (a cancelled delete reads the list again), then
    // restore with the name typed in any case.
    void cicloDosRetratos()
    {
        entrar();
        UsuarioDeDialogos usuario;
        QStringList listaNoSegundo;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(linhasDoDialogoDeRetratos(d.dialogo()).size(), 1);
            d.preencher(QStringLiteral("Nome do retrato novo"), QStringLiteral(" antes-do-teste "));
            // The description goes into the appliance's files: one line only.
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("com\ndois discos"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Descrição: sem quebra de linha nem caractere de controle."));
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("  com dois discos "));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            listaNoSegundo = linhasDoDialogoDeRetratos(d.dialogo());
            d.cancelar();
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasRetratos(eq.linhas()),
                 QStringList{linhaRetratos(
                     QStringLiteral("vm-snapshot-criar"),
                     QStringLiteral(R"({"descricao":"com dois discos","nome":"banco","snap":"antes-do-teste"})"))});
        QCOMPARE(listaNoSegundo.size(), 2);
        QVERIFY(listaNoSegundo.at(1).startsWith(QStringLiteral("antes-do-teste — ")));
        QVERIFY(listaNoSegundo.at(1).contains(QStringLiteral("  (com dois discos)")));
        QCOMPARE(mensagem(), QStringLiteral("Retrato criado."));

        // Delete: the confirmation cancelled reads the list again; then confirmed.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) { QVERIFY(clicarNoRetrato(d.dialogo(), "antes-do-teste", "Apagar")); });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Apagar o retrato antes-do-teste?"));
            d.cancelar();
        });
        usuario.responder([](DialogoAberto& d) { QVERIFY(clicarNoRetrato(d.dialogo(), "antes-do-teste", "Apagar")); });
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        usuario.responder([&](DialogoAberto& d) {
            listaNoSegundo = linhasDoDialogoDeRetratos(d.dialogo());
            d.cancelar();
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(leiturasDeRetratos(eq.linhas()), 3);
        QCOMPARE(mudancasRetratos(eq.linhas()),
                 QStringList{linhaRetratos(QStringLiteral("vm-snapshot-remover"),
                                           QStringLiteral(R"({"nome":"banco","snap":"antes-do-teste"})"))});
        QCOMPARE(listaNoSegundo.size(), 1);
        QCOMPARE(mensagem(), QStringLiteral("Retrato removido."));

        // Restore: the typed name in any case; the reply only reloads.
        eq.limparComandos();
        eq.definirFalha(kToolRetratos, QStringLiteral("vm-snapshot-restaurar"), sim::Falha::retida());
        usuario.responder(
            [](DialogoAberto& d) { QVERIFY(clicarNoRetrato(d.dialogo(), "antes-da-atualizacao", "Restaurar")); });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Restaurar banco ao retrato antes-da-atualizacao?"));
            d.digitarConfirmacao(QStringLiteral(" BANCO "));
            QVERIFY(d.confirmar());
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QCOMPARE(mensagem(), QStringLiteral("Lendo os retratos de banco…"));
        QTRY_VERIFY(usuario.pendentes() == 0);
        QTRY_COMPARE(eq.retidas(), 1);
        QCOMPARE(mensagem(), QStringLiteral("Restaurando banco… (discos grandes demoram)"));
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasRetratos(eq.linhas()),
                 QStringList{linhaRetratos(
                     QStringLiteral("vm-snapshot-restaurar"),
                     QStringLiteral(R"({"confirmar":true,"nome":"banco","snap":"antes-da-atualizacao"})"))});
        QCOMPARE(leiturasDeRetratos(eq.linhas()), 1);
        QCOMPARE(mensagem(), QStringLiteral("Máquina restaurada ao retrato."));
        QCOMPARE(maquina(QStringLiteral("banco")).memoria, QStringLiteral("2G"));
        QCOMPARE(usuario.vistos().size(), 9);
    }

    // A failed take shows its error and brings the dialog back on what the
    // user typed, with the reason, over the list as it was (nothing is read
    // again); cancelled, nothing more is sent.
    void falhaAoTirar()
    {
        entrar();
        eq.definirFalha(kToolRetratos, QStringLiteral("vm-snapshot-criar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem espaço.")));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome do retrato novo"), QStringLiteral("antes-da-troca"));
            d.preencher(QStringLiteral("Descrição"), QStringLiteral("troca do disco"));
            QVERIFY(d.confirmar());
        });
        QString nomeDeNovo, descricaoDeNovo;
        QStringList linhasDeNovo;
        usuario.responder([&](DialogoAberto& d) {
            nomeDeNovo = d.campo(QStringLiteral("Nome do retrato novo"))->text();
            descricaoDeNovo = d.campo(QStringLiteral("Descrição"))->text();
            linhasDeNovo = linhasDoDialogoDeRetratos(d.dialogo());
            d.cancelar();
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Retratos de banco"));
        QVERIFY2(usuario.vistos().at(1).textos.contains(QStringLiteral("Sem espaço.")),
                 qPrintable(usuario.vistos().at(1).textos.join(QLatin1Char('\n'))));
        QCOMPARE(nomeDeNovo, QStringLiteral("antes-da-troca"));
        QCOMPARE(descricaoDeNovo, QStringLiteral("troca do disco"));
        QCOMPARE(linhasDeNovo.size(), 1);
        QCOMPARE(mensagem(), QStringLiteral("Sem espaço."));
        QCOMPARE(mudancasRetratos(eq.linhas()),
                 QStringList{linhaRetratos(QStringLiteral("vm-snapshot-criar"),
                                           QStringLiteral(R"({"descricao":"troca do disco","nome":"banco","snap":"antes-da-troca"})"))});
        // The snapshots read right before the creation; nothing after the refusal.
        QCOMPARE(leiturasDeRetratos(eq.linhas()), 2);
    }

    // Start at boot: an unchanged box sends nothing and says so; clearing it
    // sends false.
    void arranque()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Arranque de web01"));
            QVERIFY(d.caixa(QStringLiteral("Ligar esta máquina no boot"))->isChecked());
            QVERIFY(d.confirmar());
        });
        tela->abrirArranque(maquina(QStringLiteral("web01")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(mensagem(), dominio::kNadaMudou);

        usuario.responder([](DialogoAberto& d) {
            d.marcar(QStringLiteral("Ligar esta máquina no boot"), false);
            QVERIFY(d.confirmar());
        });
        tela->abrirArranque(maquina(QStringLiteral("web01")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasRetratos(eq.linhas()),
                 QStringList{linhaRetratos(QStringLiteral("boot-salvar"),
                                           QStringLiteral(R"({"autostart":false,"nome":"web01"})"))});
        QCOMPARE(mensagem(), QStringLiteral("A máquina não liga mais no boot."));
        QCOMPARE(tela->abaMaquinas->tabela->texto(0, AbaMaquinasVirtuais::ColLigaSozinha), QStringLiteral("não"));
    }

    void conferenciaDaOrdem_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("atraso");
        QTest::addColumn<QString>("erro");
        const QString atraso = QStringLiteral("O atraso vai de 0 a 300 segundos.");
        QTest::newRow("atraso com espaços") << "web01 banco"
                                            << " 30 "
                                            << "";
        QTest::newRow("300") << ""
                             << "300"
                             << "";
        QTest::newRow("301") << ""
                             << "301" << atraso;
        QTest::newRow("-1") << ""
                            << "-1" << atraso;
        QTest::newRow("palavra") << ""
                                 << "dez" << atraso;
        QTest::newRow("vazio") << ""
                               << "" << atraso;
        QTest::newRow("atraso antes dos nomes") << "nada nada"
                                                << "301" << atraso;
        QTest::newRow("repetida") << "web01  banco web01"
                                  << "5"
                                  << "A máquina \"web01\" aparece duas vezes.";
        QTest::newRow("outra caixa") << "web01 Banco"
                                     << "5"
                                     << "Não existe máquina chamada \"Banco\" neste equipamento.";
    }
    void conferenciaDaOrdem()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, atraso);
        QFETCH(QString, erro);
        vz::Maquina web;
        web.nome = QStringLiteral("web01");
        vz::Maquina banco;
        banco.nome = QStringLiteral("banco");
        QCOMPARE(AbaMaquinasVirtuais::conferirOrdemDeArranque({web, banco}, ordem, atraso), erro);
    }

    // The order dialog: the vanished machine's warning, the field with the
    // existing names, and what is written.
    void ordemDeArranque_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("como veio") << "="
                                   << R"({"atraso_s":10,"ordem":["web01"]})";
        QTest::newRow("vazia") << "  "
                               << R"({"atraso_s":10,"ordem":[]})";
        QTest::newRow("duas") << "banco  web01 "
                              << R"({"atraso_s":10,"ordem":["banco","web01"]})";
    }
    void ordemDeArranque()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, enviado);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Ordem de arranque"));
            QVERIFY(d.textos().contains(
                QStringLiteral("A máquina \"antiga\" está na lista mas NÃO existe mais — ao gravar ela sai sozinha.")));
            QCOMPARE(d.campo(QStringLiteral("Máquinas, na ordem (separadas por espaço)"))->text(),
                     QStringLiteral("web01"));
            QCOMPARE(d.campo(QStringLiteral("Atraso entre arranques (segundos)"))->text(), QStringLiteral("10"));
            if (ordem != QLatin1String("="))
                d.preencher(QStringLiteral("Máquinas, na ordem (separadas por espaço)"), ordem);
            QVERIFY(d.confirmar());
        });
        tela->abaMaquinas->botaoOrdem->click();
        QCOMPARE(mensagem(), QStringLiteral("Lendo a ordem de arranque…"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasRetratos(eq.linhas()), QStringList{linhaRetratos(QStringLiteral("boot-salvar"), enviado)});
        QCOMPARE(mensagem(), QStringLiteral("Ordem de arranque gravada."));
    }

    // Without a delay in the reply the field shows 5; confirmed untouched,
    // nothing is written; an order emptied by the user saves "ordem" [] with
    // that delay. A failed read opens nothing.
    void ordemSemAtraso()
    {
        eq.ferramenta(kToolRetratos)->alterarEstado([](QJsonObject& e) {
            e.remove(QStringLiteral("atraso_s"));
            e.insert(QStringLiteral("ordem"), QJsonArray{QStringLiteral("web01")});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Atraso entre arranques (segundos)"))->text(), QStringLiteral("5"));
            QVERIFY(d.confirmar());
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mudancasRetratos(eq.linhas()), QStringList());
        QCOMPARE(mensagem(), dominio::kNadaMudou);

        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Máquinas, na ordem (separadas por espaço)"), QString());
            QVERIFY(d.confirmar());
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(
            mudancasRetratos(eq.linhas()),
            QStringList{linhaRetratos(QStringLiteral("boot-salvar"), QStringLiteral(R"({"atraso_s":5,"ordem":[]})"))});

        eq.definirFalha(kToolRetratos, QStringLiteral("boot-listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem ordem.")));
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(mensagem(), QStringLiteral("Sem ordem."));
    }

    // A snapshot or a machine of the boot order the client cannot read is
    // said in its dialog, never dropped without a word; an order none of
    // whose machines could be read is a failed read and opens nothing (a
    // save over it would drop them all).
    void ilegiveisDitosNosDialogos()
    {
        eq.ferramenta(kToolRetratos)->alterarEstado([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonObject banco = maquinas.at(1).toObject();
            QJsonArray retratos = banco.value(QStringLiteral("retratos")).toArray();
            retratos.append(QJsonObject{{QStringLiteral("snap"), QJsonValue()}, {QStringLiteral("tamanho_mb"), 1}});
            banco.insert(QStringLiteral("retratos"), retratos);
            maquinas[1] = banco;
            e.insert(QStringLiteral("maquinas"), maquinas);
            e.insert(QStringLiteral("ordem"), QJsonArray{QStringLiteral("web01"), 7});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(linhasDoDialogoDeRetratos(d.dialogo()).size(), 1);
            QVERIFY(d.textos().contains(QStringLiteral("1 retrato não pôde ser lido.")));
            d.cancelar();
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().contains(QStringLiteral("1 máquina da ordem não pôde ser lida. Ao gravar, a ordem fica "
                                                       "só com as máquinas escritas abaixo.")));
            QCOMPARE(d.campo(QStringLiteral("Máquinas, na ordem (separadas por espaço)"))->text(),
                     QStringLiteral("web01"));
            QVERIFY(d.confirmar());
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        // Confirmed untouched: nothing is written, the unreadable one stays.
        QCOMPARE(mudancasRetratos(eq.linhas()), QStringList());

        eq.ferramenta(kToolRetratos)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("ordem"), QJsonArray{7, QJsonValue()});
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(mensagem(), QStringLiteral("O equipamento respondeu sem os dados esperados."));
    }

    // Read-only: the order is shown and nothing is written; the other changes refuse.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        UsuarioDeDialogos usuario;
        // The order shows; "Gravar ordem" is unavailable like every change
        // button, and Enter in a field refuses.
        usuario.responder([](DialogoAberto& d) {
            auto* gravar = d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"));
            QCOMPARE(gravar->text(), QStringLiteral("Gravar ordem"));
            QVERIFY(!gravar->isEnabled());
            QCOMPARE(gravar->toolTip(), QStringLiteral("Gravar ordem: sua sessão é somente leitura."));
            QVERIFY(!d.confirmar());
            QVERIFY(!d.confirmarComEnter(QStringLiteral("Máquinas, na ordem (separadas por espaço)")));
            QCOMPARE(d.erro(), QStringLiteral("Gravar ordem: sua sessão é somente leitura."));
            d.cancelar();
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        tela->mostrarSituacao(QString(), false);
        tela->abrirArranque(maquina(QStringLiteral("web01")));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        tela->mostrarSituacao(QString(), false);
        tela->confirmarRestauroDeRetrato(maquina(QStringLiteral("banco")), QStringLiteral("antes-da-atualizacao"));
        QCOMPARE(mensagem(), dominio::kSomenteLeitura);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mudancasRetratos(eq.linhas()), QStringList{});
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        eq.ferramenta(kToolRetratos)->alterarEstado([](QJsonObject& e) {
            QJsonArray maquinas = e.value(QStringLiteral("maquinas")).toArray();
            QJsonObject banco = maquinas.at(1).toObject();
            QJsonArray retratos = banco.value(QStringLiteral("retratos")).toArray();
            retratos.append(QJsonObject{{QStringLiteral("snap"), "sem-data"}, {QStringLiteral("tamanho_mb"), 1023}});
            retratos.append(QJsonObject{
                {QStringLiteral("snap"), "<b>x</b>"},
                {QStringLiteral("criado_em"), 1765400000},
                {QStringLiteral("tamanho_mb"), 20480},
                {QStringLiteral("descricao"), "uma descrição bem comprida para ver a quebra de linha do rótulo"}});
            banco.insert(QStringLiteral("retratos"), retratos);
            maquinas[1] = banco;
            e.insert(QStringLiteral("maquinas"), maquinas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(20);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-retratos"))));
            d.cancelar();
        });
        tela->abrirRetratos(maquina(QStringLiteral("banco")));
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("virtualizacao-ordem"))));
            d.cancelar();
        });
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_dialogos_de_retratos_e_arranque, zuna::TesteDialogosDeRetratosEArranque)
#include "tst_dialogos_de_retratos_e_arranque.moc"
