// The watchdog screen against the simulated appliance: the service line,
// the state and danger badges, switching, removal, the editor through the
// dialog seam, the one-off test, a read-only run, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "links/TelaWatchDog.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kTool = QStringLiteral("WatchDog");

QString linha(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/WatchDog' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QString kListar = linha(QStringLiteral("listar"));

} // namespace

namespace zuna {

namespace wd = dominio::watchdog;

class TesteTelaWatchDog : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaWatchDog* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kTool)->alterarEstado(mudar); }

    QString mensagem() const { return tela->situacao->isHidden() ? QString() : tela->situacao->texto(); }

    // The text of the first badge of a cell, empty when it has none, and its tooltip.
    QString seloDaCelula(int l, int c) const { return tela->tabela->selos(l, c).value(0).texto; }
    QString dicaDoSelo(int l, int c) const { return tela->tabela->selos(l, c).value(0).dica; }

    // The row's action `qual` (0 test, 1 switch, 2 edit, 3 remove): whether it is on, and a click on it.
    bool habilitado(int l, int qual) const { return tela->tabela->acoes(l, 5).value(qual).habilitada; }
    bool clicar(int l, int qual) const
    {
        const QList<AcaoDaLinha> acoes = tela->tabela->acoes(l, 5);
        return qual < acoes.size() && teste::acionarNaTabela(tela->tabela, l, acoes.at(qual).chave);
    }
    QString dica(int l, int c) const { return tela->tabela->model()->index(l, c).data(Qt::ToolTipRole).toString(); }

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
        eq.ferramenta(kTool)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaWatchDog;
        tela->resize(1280, 700);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    void quadro()
    {
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kListar});
        QCOMPARE(tela->seloDoServico->texto(), QStringLiteral("VIGIANDO"));
        QCOMPARE(tela->frase->texto(), QStringLiteral("O WatchDog está de pé."));
        // m1 up, m2 down, m3 off (destructive), m4 up but failing.
        QCOMPARE(seloDaCelula(0, 0), QStringLiteral("OK"));
        QCOMPARE(seloDaCelula(1, 0), QStringLiteral("FALHANDO"));
        QCOMPARE(seloDaCelula(2, 0), QStringLiteral("DESLIGADO"));
        QCOMPARE(seloDaCelula(3, 0), QStringLiteral("FALHANDO"));
        QCOMPARE(tela->tabela->texto(0, 2), QStringLiteral("192.168.10.1  por icmp"));
        QCOMPARE(tela->tabela->texto(3, 2), QStringLiteral("192.168.10.30:22  por tcp"));
        QCOMPARE(tela->tabela->texto(1, 3), QStringLiteral("5 min sem resposta"));
        // Danger badge only for the switched-on destructive monitor.
        QCOMPARE(seloDaCelula(0, 4), QStringLiteral("REINICIA A REDE"));
        QVERIFY(dicaDoSelo(0, 4).startsWith(QStringLiteral("⚠️ Esta ação reinicia a rede do")));
        QCOMPARE(tela->tabela->texto(0, 4), QString());
        QCOMPARE(seloDaCelula(2, 4), QString());
        QCOMPARE(tela->tabela->texto(2, 4),
                 QStringLiteral("REINICIAR O EQUIPAMENTO — derruba tudo, inclusive as VMs"));
        QCOMPARE(tela->resumo->texto(),
                 QStringLiteral("4 monitor(es), 3 ligado(s).  ⚠️ 1 deles pode(m) reiniciar a rede ou o equipamento."));
        QCOMPARE(tela->resumo->corAtual(), Rotulo(QString(), 12, Rotulo::Atencao).corAtual());
        // "QUANDO AGE" tooltips, with and without the time of the last firing.
        QCOMPARE(dica(0, 3),
                 QStringLiteral("Testa a cada 5 min; age depois de 3 falha(s) seguida(s).\nJá disparou 2 vez(es) — a "
                                "última em 2026-12-10 03:14:00."));
        QCOMPARE(dica(1, 3),
                 QStringLiteral("Testa a cada 1 min; age depois de 5 falha(s) seguida(s).\nJá disparou 3 vez(es)."));
        QVERIFY(habilitado(0, 0));
    }

    // A monitor whose id is no text, or none, is counted in the count line;
    // monitors none of which could be read are a failed read, never
    // "0 monitor(es)".
    void monitoresIlegiveisDitos()
    {
        semear([](QJsonObject& e) {
            QJsonArray monitores = e.value(QLatin1String("monitores")).toArray();
            QJsonObject emNumero = monitores.at(1).toObject();
            emNumero.insert(QStringLiteral("id"), 40);
            emNumero.insert(QStringLiteral("name"), QStringLiteral("id-em-numero"));
            monitores.append(emNumero);
            monitores.append(QJsonObject{{QStringLiteral("id"), QJsonValue()}});
            e.insert(QStringLiteral("monitores"), monitores);
        });
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 4);
        QCOMPARE(tela->resumo->texto(),
                 QStringLiteral("4 monitor(es), 3 ligado(s).  ⚠️ 1 deles pode(m) reiniciar a rede ou o equipamento."
                                "  ⚠ 2 monitores não puderam ser lidos."));

        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("monitores"), QJsonArray{QJsonObject{{QStringLiteral("id"), QString()}}, 7});
        });
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 4);
        QCOMPARE(mensagem(), QStringLiteral("Não consegui ler os monitores."));
        QVERIFY(tela->resumo->texto().endsWith(QStringLiteral("Lista da última leitura: a nova falhou.")));
    }

    // An appliance that writes its flags as words or numbers: the board reads
    // what they say (the WatchDog up, 3 monitors on, m3 off), never a stopped
    // WatchDog with the rebooting monitor shown on.
    void booleanosEmPalavras_data()
    {
        QTest::addColumn<QByteArray>("verdadeiro");
        QTest::addColumn<QByteArray>("falso");
        QTest::newRow("sim e não") << QByteArray("sim") << QByteArray("não");
        QTest::newRow("true e false em texto") << QByteArray("true") << QByteArray("false");
        QTest::newRow("1 e 0") << QByteArray("1") << QByteArray("0");
        QTest::newRow("yes e no") << QByteArray("YES") << QByteArray("no");
    }
    void booleanosEmPalavras()
    {
        QFETCH(QByteArray, verdadeiro);
        QFETCH(QByteArray, falso);
        eq.definirFalha(kTool, QStringLiteral("listar"), sim::Falha::booleanosComo(verdadeiro, falso));
        entrar();
        QCOMPARE(tela->seloDoServico->texto(), QStringLiteral("VIGIANDO"));
        QCOMPARE(tela->frase->texto(), QStringLiteral("O WatchDog está de pé."));
        QCOMPARE(seloDaCelula(2, 0), QStringLiteral("DESLIGADO"));
        QCOMPARE(seloDaCelula(2, 4), QString());
        QCOMPARE(tela->resumo->texto(),
                 QStringLiteral("4 monitor(es), 3 ligado(s).  ⚠️ 1 deles pode(m) reiniciar a rede ou o equipamento."));
    }

    void servico_data()
    {
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<bool>("comLigados");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<int>("tom");
        QTest::addColumn<QString>("frase");
        QTest::newRow("de pé") << true << true << "VIGIANDO" << int(Selo::Ok) << "O WatchDog está de pé.";
        QTest::newRow("parado com ligados") << false << true << "PARADO" << int(Selo::Atencao)
                                            << "O WatchDog está PARADO — os 3 monitor(es) ligado(s) abaixo NÃO estão "
                                               "vigiando nada.";
        QTest::newRow("parado sem ligados") << false << false << "PARADO" << int(Selo::Fraco)
                                            << "O WatchDog está parado (nenhum monitor ligado).";
    }

    void servico()
    {
        QFETCH(bool, rodando);
        QFETCH(bool, comLigados);
        QFETCH(QString, selo);
        QFETCH(int, tom);
        QFETCH(QString, frase);
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("daemon_running"), rodando);
            if (!comLigados)
                e.insert(QStringLiteral("monitores"), QJsonArray());
        });
        entrar();
        QCOMPARE(tela->seloDoServico->texto(), selo);
        QCOMPARE(tela->seloDoServico->cor(), Selo(QString(), Selo::Tom(tom)).cor());
        QCOMPARE(tela->frase->texto(), frase);
        if (!comLigados) {
            QCOMPARE(tela->tabela->rowCount(), 0);
            QCOMPARE(tela->resumo->texto(), QStringLiteral("0 monitor(es), 0 ligado(s)."));
        }
    }

    void ligarDestrutivoPergunta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Ligar o monitor Servidor web interno?"));
            QCOMPARE(d.textos().at(1), QStringLiteral("Ele vai agir depois de 20 min sem resposta de intranet."));
            d.cancelar();
        });
        QVERIFY(clicar(2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});

        usuario.confirmar();
        QVERIFY(clicar(2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linha(QStringLiteral("ativar"), QStringLiteral(R"({"enabled":true,"id":"m3"})")),
                                           kListar}));
        QCOMPARE(mensagem(), QStringLiteral("Monitor ligado."));

        // Switching a destructive monitor off asks nothing.
        eq.limparComandos();
        QVERIFY(clicar(0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(eq.linhas().first(), linha(QStringLiteral("ativar"), QStringLiteral(R"({"enabled":false,"id":"m1"})")));
        QCOMPARE(mensagem(), QStringLiteral("Monitor desligado."));
    }

    void remocao()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(), QStringLiteral("O monitor sai da lista e 8.8.8.8 deixa de ser vigiado."));
            QVERIFY(d.confirmar());
        });
        QVERIFY(clicar(1, 3));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linha(QStringLiteral("remover"), QStringLiteral(R"({"id":"m2"})")));
        QCOMPARE(tela->tabela->rowCount(), 3);
    }

    // The answer of a change that lands after the screen was left still shows
    // its outcome, and reads nothing again for a screen no one sees.
    void alteracaoDepoisDeSair()
    {
        entrar();
        eq.definirFalha(kTool, QStringLiteral("remover"), sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(clicar(1, 3));
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        QCOMPARE(eq.linhas().size(), 1);
        tela->sair();
        eq.limparFalhas();   // its answer comes after the screen was left
        QTRY_COMPARE_WITH_TIMEOUT(mensagem(), QStringLiteral("Monitor removido."), 10000);
        QCOMPARE(tela->situacao->cor(), Rotulo::Ok);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linha(QStringLiteral("remover"), QStringLiteral(R"({"id":"m2"})"))});
        // Back on the screen, it reads the board again.
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().last(), kListar);
        QCOMPARE(tela->tabela->rowCount(), 3);
    }

    void editorNovo()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo monitor"));
            QCOMPARE(d.campo(QStringLiteral("Nome"))->text(), QString());
            QCOMPARE(d.campo(QStringLiteral("Porta"))->text(), QString());
            QCOMPARE(d.campo(QStringLiteral("Testar a cada (min)"))->text(), QStringLiteral("5"));
            QCOMPARE(d.campo(QStringLiteral("Falhas seguidas para agir"))->text(), QStringLiteral("3"));
            auto* dica = d.dialogo()->findChild<Rotulo*>(QStringLiteral("dicaDeDuracao"));
            QCOMPARE(dica->texto(), QStringLiteral("→ o alvo pode ficar fora por até 15 min antes de a ação disparar."));
            auto* avisoAcao = d.dialogo()->findChild<QLabel*>(QStringLiteral("avisoDaAcao"));
            auto* avisoAlvo = d.dialogo()->findChild<QLabel*>(QStringLiteral("avisoDoAlvo"));
            QVERIFY(avisoAcao->isHidden());
            QVERIFY(avisoAlvo->isHidden());
            d.preencher(QStringLiteral("Testar a cada (min)"), QStringLiteral("45"));
            d.preencher(QStringLiteral("Falhas seguidas para agir"), QStringLiteral("2"));
            QCOMPARE(dica->texto(), QStringLiteral("→ o alvo pode ficar fora por até 1 h 30 min antes de a ação disparar."));
            d.preencher(QStringLiteral("Testar a cada (min)"), QStringLiteral("abc"));
            QCOMPARE(dica->texto(), QString());
            d.preencher(QStringLiteral("Nome"), QString(61, 'n'));
            d.preencher(QStringLiteral("Alvo"), QStringLiteral("a b"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome tem no máximo 60 caracteres."));
            d.preencher(QStringLiteral("Nome"), QStringLiteral("Link <b>principal</b>"));
            d.preencher(QStringLiteral("Alvo"), QStringLiteral("203.0.113.5"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O intervalo vai de 1 a 1440 minutos (1 dia)."));
            d.preencher(QStringLiteral("Testar a cada (min)"), QStringLiteral("7"));
            QCOMPARE(dica->texto(), QStringLiteral("→ o alvo pode ficar fora por até 14 min antes de a ação disparar."));
            d.escolher(QStringLiteral("O que fazer quando cair"), QStringLiteral("reboot"));
            QVERIFY(!avisoAcao->isHidden());
            QVERIFY(!avisoAlvo->isHidden());
            QCOMPARE(avisoAcao->textFormat(), Qt::RichText);
            d.escolher(QStringLiteral("O que fazer quando cair"), QStringLiteral("log"));
            QVERIFY(avisoAcao->isHidden());
            QVERIFY(avisoAlvo->isHidden());
            d.escolher(QStringLiteral("Como testar"), QStringLiteral("https"));
            QVERIFY(d.confirmar());
        });
        tela->botaoNovo->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        // The monitors read right before the save (what a save whose answer
        // never came is checked against), then the save.
        QCOMPARE(eq.linhas().mid(0, 2),
                 (QStringList{kListar, linha(QStringLiteral("salvar"),
                                             QStringLiteral(R"({"action":"log","check_interval":7,"enabled":true,)"
                                                            R"("name":"Link <b>principal</b>","num_tests":2,"port":443,)"
                                                            R"("protocol":"https","target":"203.0.113.5"})"))}));
        QCOMPARE(mensagem(), QStringLiteral("Monitor criado."));
        QCOMPARE(tela->tabela->rowCount(), 5);
    }

    // A save whose answer never came (the appliance silent past the limit)
    // is no refusal: the screen reads the monitors again and looks for the
    // one saved as typed. Made: told done, no editor opens, one salvar. Not
    // made: the editor opens again on the typing under the warning tone,
    // and its confirm reads again before it sends (made meanwhile: nothing
    // is sent). The appliance never holds two.
    void salvarSemResposta_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("feita");
        QTest::addColumn<bool>("feitaComOEditorAberto");
        QTest::addColumn<int>("salvos");
        QTest::newRow("novo, feito") << true << true << false << 1;
        QTest::newRow("novo, não feito, confirmado de novo") << true << false << false << 2;
        QTest::newRow("novo, não feito, feito com o editor aberto") << true << false << true << 1;
        QTest::newRow("edição, feita") << false << true << false << 1;
        QTest::newRow("edição, não feita, confirmada de novo") << false << false << false << 2;
    }
    void salvarSemResposta()
    {
        QFETCH(bool, novo);
        QFETCH(bool, feita);
        QFETCH(bool, feitaComOEditorAberto);
        QFETCH(int, salvos);
        entrar();
        const QString nome = novo ? QStringLiteral("O9 duplicado") : QStringLiteral("Servidor web interno");
        const QString alvo = QStringLiteral("198.51.100.9");
        const auto comoDigitado = [this, nome, alvo] {
            int n = 0;
            for (const QJsonValue& v : eq.ferramenta(kTool)->estado().value(QLatin1String("monitores")).toArray())
                if (v.toObject().value(QLatin1String("name")).toString() == nome
                    && v.toObject().value(QLatin1String("target")).toString() == alvo)
                    ++n;
            return n;
        };
        const int monitoresAntes = eq.ferramenta(kTool)->estado().value(QLatin1String("monitores")).toArray().size();
        Sessao::limitarSilencioDasAlteracoes(300);
        sim::Falha silencio = feita ? sim::Falha::feitaSemResposta() : sim::Falha::retida();
        silencio.vezes = 1;
        eq.definirFalha(kTool, QStringLiteral("salvar"), silencio);

        UsuarioDeDialogos usuario;
        usuario.responder([nome, alvo, novo](DialogoAberto& d) {
            if (novo)
                d.preencher(QStringLiteral("Nome"), nome);
            d.preencher(QStringLiteral("Alvo"), alvo);
            QVERIFY(d.confirmar());
        });
        QString motivo;
        bool emVermelho = true;
        QString nomeReaberto;
        usuario.responder([&](DialogoAberto& d) {
            // The second save is answered as usual, however slow the machine.
            Sessao::limitarSilencioDasAlteracoes(0);
            nomeReaberto = d.campo(QStringLiteral("Nome"))->text();
            // The reason in the warning tone: not the refusal's (the error line's).
            const auto* linhaDeErro = d.dialogo()->findChild<QLabel*>(QStringLiteral("rotuloDeErro"));
            for (const QLabel* r : d.dialogo()->findChildren<QLabel*>())
                if (r->text() == Tela::kEdicaoConferidaAusente) {
                    motivo = r->text();
                    emVermelho = linhaDeErro && r->styleSheet() == linhaDeErro->styleSheet();
                }
            if (feitaComOEditorAberto)
                semear([nome, alvo](QJsonObject& e) {
                    QJsonArray l = e.value(QLatin1String("monitores")).toArray();
                    l.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("m9")},
                                         {QStringLiteral("name"), nome},
                                         {QStringLiteral("target"), alvo},
                                         {QStringLiteral("protocol"), QStringLiteral("icmp")},
                                         {QStringLiteral("action"), QStringLiteral("log")},
                                         {QStringLiteral("port"), 0},
                                         {QStringLiteral("check_interval"), 5},
                                         {QStringLiteral("num_tests"), 3},
                                         {QStringLiteral("enabled"), true}});
                    e.insert(QStringLiteral("monitores"), l);
                });
            QVERIFY(d.confirmar());
        });
        if (novo)
            tela->botaoNovo->click();
        else
            QVERIFY(clicar(2, 2));
        // Until what the save left is told: done, or the editor came back
        // and its second confirm was answered.
        QTRY_VERIFY_WITH_TIMEOUT(feita ? mensagem().contains(Tela::kEdicaoConferidaFeita) : usuario.vistos().size() == 2,
                                 20000);
        QVERIFY(teste::esperarSemPedidos());
        Sessao::limitarSilencioDasAlteracoes(0);

        QCOMPARE(eq.linhas().filter(QStringLiteral("'salvar'")).size(), salvos);
        QCOMPARE(comoDigitado(), 1);
        QCOMPARE(eq.ferramenta(kTool)->estado().value(QLatin1String("monitores")).toArray().size(),
                 monitoresAntes + (novo ? 1 : 0));
        if (feita) {
            QCOMPARE(usuario.vistos().size(), 1);
            QCOMPARE(tela->situacao->cor(), Rotulo::Ok);
            // Named: another change's outcome right after it is not taken for this one.
            QCOMPARE(mensagem(), QStringLiteral("Monitor %1 do watchdog %2. %3")
                                     .arg(nome, novo ? QStringLiteral("criado") : QStringLiteral("alterado"),
                                          Tela::kEdicaoConferidaFeita));
            return;
        }
        QCOMPARE(nomeReaberto, nome);
        QCOMPARE(motivo, Tela::kEdicaoConferidaAusente);
        QVERIFY(!emVermelho);
        if (feitaComOEditorAberto)
            QVERIFY2(mensagem().contains(Tela::kEdicaoConferidaFeita), qPrintable(mensagem()));
        else
            QCOMPARE(mensagem(), novo ? QStringLiteral("Monitor criado.") : QStringLiteral("Monitor alterado."));
    }

    // A new monitor equal to one that was there already, refused by the
    // appliance and its refusal never heard: the list shows it after the
    // save as it did before, so nothing says it was made. The editor opens
    // again saying it may have been; confirmed, it reads again, finds it
    // there still and sends nothing more.
    void novoIgualAUmQueJaExistia()
    {
        const QString nome = QStringLiteral("Câmera da portaria 2");
        const QString alvo = QStringLiteral("198.51.100.9");
        semear([nome, alvo](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("monitores")).toArray();
            l.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("m9")},
                                 {QStringLiteral("name"), nome},
                                 {QStringLiteral("target"), alvo},
                                 {QStringLiteral("protocol"), QStringLiteral("icmp")},
                                 {QStringLiteral("action"), QStringLiteral("log")},
                                 {QStringLiteral("port"), 0},
                                 {QStringLiteral("check_interval"), 5},
                                 {QStringLiteral("num_tests"), 3},
                                 {QStringLiteral("enabled"), true}});
            e.insert(QStringLiteral("monitores"), l);
        });
        entrar();
        const QJsonValue antes = eq.ferramenta(kTool)->estado().value(QLatin1String("monitores"));
        Sessao::limitarSilencioDasAlteracoes(300);
        sim::Falha recusa =
            sim::Falha::recusadaSemResposta(QStringLiteral("existe"), QStringLiteral("Já existe um monitor assim."));
        recusa.vezes = 1;
        eq.definirFalha(kTool, QStringLiteral("salvar"), recusa);

        UsuarioDeDialogos usuario;
        usuario.responder([nome, alvo](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), nome);
            d.preencher(QStringLiteral("Alvo"), alvo);
            QVERIFY(d.confirmar());
        });
        QString motivo;
        QString nomeReaberto;
        usuario.responder([&](DialogoAberto& d) {
            Sessao::limitarSilencioDasAlteracoes(0);
            nomeReaberto = d.campo(QStringLiteral("Nome"))->text();
            for (const QLabel* r : d.dialogo()->findChildren<QLabel*>())
                if (r->text().contains(QStringLiteral("pode ter sido feita")))
                    motivo = r->text();
            QVERIFY(d.confirmar());
        });
        tela->botaoNovo->click();
        QTRY_VERIFY_WITH_TIMEOUT(usuario.vistos().size() == 2, 20000);
        QVERIFY(teste::esperarSemPedidos());
        Sessao::limitarSilencioDasAlteracoes(0);

        QCOMPARE(nomeReaberto, nome);
        QVERIFY2(motivo.contains(QStringLiteral("Monitor %1 do watchdog criado").arg(nome)), qPrintable(motivo));
        QVERIFY2(!mensagem().contains(Tela::kEdicaoConferidaFeita), qPrintable(mensagem()));
        QVERIFY2(mensagem().contains(QStringLiteral("pode ter sido feita")), qPrintable(mensagem()));
        QCOMPARE(tela->situacao->cor(), Rotulo::Atencao);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'salvar'")).size(), 1);
        QCOMPARE(eq.ferramenta(kTool)->estado().value(QLatin1String("monitores")), antes);
    }

    // https stored with port 0 opens with an empty port and saves 443; a
    // reload while the editor is open changes nothing in it.
    void editorExistente()
    {
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("monitores")).toArray();
            QJsonObject m = l[2].toObject();
            m.insert(QStringLiteral("port"), 0);
            l[2] = m;
            e.insert(QStringLiteral("monitores"), l);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Monitor Servidor web interno"));
            QCOMPARE(d.campo(QStringLiteral("Porta"))->text(), QString());
            tela->recarregar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY(d.confirmar());
        });
        QVERIFY(clicar(2, 2));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().filter(QStringLiteral("'salvar'")).value(0),
                 linha(QStringLiteral("salvar"),
                       QStringLiteral(R"({"action":"reboot","check_interval":10,"enabled":false,"id":"m3",)"
                                      R"("name":"Servidor web interno","num_tests":2,"port":443,"protocol":"https",)"
                                      R"("target":"intranet"})")));
        QCOMPARE(mensagem(), QStringLiteral("Monitor alterado."));
    }

    void teste_data()
    {
        QTest::addColumn<int>("linhaDaTabela");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("sucesso");
        QTest::newRow("responde") << 0 << "192.168.10.1 por icmp respondeu agora." << true;
        QTest::newRow("não responde, ligado, destrutivo")
            << 4 << "10.99.0.1 por icmp NÃO respondeu. Se continuar assim por 15 min, este monitor vai reiniciar a rede."
            << false;
        QTest::newRow("não responde, log") << 3 << "192.168.10.30 por tcp, porta 22 NÃO respondeu." << false;
    }

    void teste()
    {
        QFETCH(int, linhaDaTabela);
        QFETCH(QString, esperado);
        QFETCH(bool, sucesso);
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("monitores")).toArray();
            l.append(QJsonObject{{"id", "m9"}, {"name", "Fora"}, {"target", "10.99.0.1"}, {"protocol", "icmp"},
                                 {"action", "restart_net"}, {"enabled", true}});
            e.insert(QStringLiteral("monitores"), l);
        });
        entrar();
        // The first action says it tests, in its icon, its name and its menu entry.
        const AcaoDaLinha testar = tela->tabela->acoes(linhaDaTabela, 5).value(0);
        QCOMPARE(testar.chave, QStringLiteral("testar"));
        QCOMPARE(testar.texto, QStringLiteral("Testar"));
        QCOMPARE(testar.oQueFaz, QStringLiteral("Testar o alvo agora, sem gravar nada"));
        QCOMPARE(testar.dica, testar.oQueFaz);
        QVERIFY(clicar(linhaDaTabela, 0));
        QTRY_VERIFY_WITH_TIMEOUT(mensagem().startsWith(QStringLiteral("Testando")), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(mensagem(), esperado);
        QCOMPARE(tela->situacao->cor(), sucesso ? Rotulo::Ok : Rotulo::Perigo);
        QCOMPARE(eq.linhas().size(), 1);   // no reload after a test
        QVERIFY(eq.linhas().first().startsWith(linha(QStringLiteral("testar"))));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(!tela->botaoNovo->isEnabled());
        QCOMPARE(tela->botaoNovo->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(habilitado(0, 0));
        for (int b = 1; b < 4; ++b)
            QVERIFY(!habilitado(0, b));
        UsuarioDeDialogos usuario;
        const auto monitor = wd::lerQuadro(eq.estado(kTool)).monitores.at(2);
        tela->alternar(monitor);
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        tela->situacao->limpar();
        tela->confirmarRemocao(monitor);
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        tela->situacao->limpar();
        tela->abrirMonitor(monitor, false);
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(clicar(0, 0));   // the test still runs
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(mensagem(), QStringLiteral("192.168.10.1 por icmp respondeu agora."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }


    // At the size the screen gets beside the open menu of a 1280×720 and of
    // a 1366×768 window, "QUANDO AGE" reads whole on every row: the action
    // column, whose danger badges stand alone in rows that have no text,
    // gives way first as a description does, and is the only one cut.
    void quandoAgeInteiroAoLadoDoMenu_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<bool>("nomesLongos");
        QTest::newRow("1280x720") << QSize(994, 600) << false;
        QTest::newRow("1366x768, nomes e alvos longos") << QSize(1080, 648) << true;
    }
    void quandoAgeInteiroAoLadoDoMenu()
    {
        QFETCH(QSize, tamanho);
        QFETCH(bool, nomesLongos);
        if (nomesLongos)
            semear([](QJsonObject& e) {
                QJsonArray lista = e.value(QLatin1String("monitores")).toArray();
                const QJsonObject primeiro = lista.first().toObject();
                const QList<std::pair<QString, QString>> novos{
                    {QStringLiteral("Link da filial Vale Verde 01"), QStringLiteral("2001:db8:cafe:120::1")},
                    {QStringLiteral("Link IPv6 da matriz por extenso"), QStringLiteral("2001:db8:0:0:0:0:0:1")},
                    {QStringLiteral("Gateway da rede 192.168.120.0/24"), QStringLiteral("192.168.120.1")}};
                for (const auto& [nome, alvo] : novos) {
                    QJsonObject m = primeiro;
                    m.insert(QStringLiteral("id"), QStringLiteral("m%1").arg(lista.size() + 1));
                    m.insert(QStringLiteral("name"), nome);
                    m.insert(QStringLiteral("target"), alvo);
                    lista.append(m);
                }
                e.insert(QStringLiteral("monitores"), lista);
            });
        tela->resize(tamanho);
        entrar();
        TabelaCyber* t = tela->tabela;
        QTRY_VERIFY(t->rowCount() > 0);
        const auto larguras = [t] {
            QStringList l;
            for (int c = 0; c < t->columnCount(); ++c)
                l << QString::number(t->columnWidth(c));
            return l.join(QLatin1Char(' '));
        };
        for (int l = 0; l < t->rowCount(); ++l)
            for (int c = 0; c < t->columnCount(); ++c)
                if (c != TelaWatchDog::ColAcao)
                    QVERIFY2(!t->textoCortado(l, c), qPrintable(QStringLiteral("\"%1\" mostra \"%2\" (larguras %3)")
                                                                    .arg(t->texto(l, c), t->textoNaCelula(l, c),
                                                                         larguras())));
        // The danger badges stay whole in the column that gave way.
        for (int l = 0; l < t->rowCount(); ++l)
            for (const QRect& selo : t->retangulosDosSelos(l, TelaWatchDog::ColAcao))
                QVERIFY2(t->visualRect(t->model()->index(l, TelaWatchDog::ColAcao)).contains(selo),
                         qPrintable(larguras()));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        tela->situacao->mostrar(QStringLiteral("8.8.8.8 por icmp NÃO respondeu. <b>texto</b> do equipamento longo o "
                                               "bastante para quebrar a linha sem alargar a janela da tela."),
                                Rotulo::Perigo);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("watchdog"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Alvo"), QStringLiteral("203.0.113.5"));
            d.escolher(QStringLiteral("O que fazer quando cair"), QStringLiteral("reboot"));
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("watchdog-editor"))));
            d.cancelar();
        });
        tela->abrirMonitor(wd::Monitor{}, true);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_watchdog, zuna::TesteTelaWatchDog)
#include "tst_tela_watchdog.moc"
