// The failover screen against the simulated appliance: the monitor line and
// warnings, the backup-path colours, the daemon, switching and removal
// questions, the rule editor through the dialog seam with the exact lines
// sent, a read-only run, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "links/TelaFailOver.h"
#include "shell/BotaoCyber.h"
#include "AcaoDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolTelaFailover = QStringLiteral("failover");

QString linhaTelaFailover(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/failover' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QString kListarTelaFailover = linhaTelaFailover(QStringLiteral("listar"));

void preencherRegra(DialogoAberto& d, const QMap<QString, QString>& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d.preencher(it.key(), it.value());
}

QMap<QString, QString> regraValida()
{
    return {{"nome (ex: link da operadora)", "Link B"},
            {"destino (default ou 10.0.0.0/8)", "10.60.0.0/16"},
            {"gateway principal", "10.1.1.1"},
            {"gateway de reserva", "10.1.1.2"},
            {"alvo do ping (vazio = o principal)", ""},
            {"intervalo em segundos (5 a 300)", "10"},
            {"falhas seguidas (1 a 10)", "3"}};
}

} // namespace

namespace zuna {

class TesteTelaFailOver : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaFailOver* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolTelaFailover)->alterarEstado(mudar); }

    QString resultado() const { return tela->resultado->isHidden() ? QString() : tela->resultado->texto(); }
    QString aviso() const { return tela->aviso->isHidden() ? QString() : tela->aviso->texto(); }

    teste::links::AcaoNaTabela botao(int l, int qual) const
    {
        return teste::links::acaoDaLinha(tela->tabela, l, 7, qual);
    }

    QStringList alteracoes() const
    {
        QStringList s = eq.linhas();
        s.removeAll(kListarTelaFailover);
        return s;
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
        eq.ferramenta(kToolTelaFailover)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaFailOver;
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
        QCOMPARE(eq.linhas(), QStringList{kListarTelaFailover});
        QCOMPARE(tela->seloDoMonitor->texto(), QStringLiteral("VIGIANDO"));
        QCOMPARE(tela->frase->texto(), QStringLiteral("O equipamento está checando os caminhos. 2 regra(s) ligada(s)."));
        QCOMPARE(tela->botaoMonitor->text(), QStringLiteral("PARAR MONITOR"));
        QCOMPARE(aviso(), QString());
        // f2 is on its backup path: warning colour and tooltip; f3 is off: muted, "(desligada)".
        QCOMPARE(tela->tabela->texto(1, 4), QStringLiteral("192.168.10.252"));
        QCOMPARE(tela->tabela->corDaCelula(1, 4), Tema::instancia()->atencao());
        QCOMPARE(teste::links::dicaDaCelula(tela->tabela, 1, 4), QStringLiteral("Está usando o caminho de RESERVA — o principal caiu."));
        QCOMPARE(tela->tabela->texto(1, 6), QStringLiteral("3"));
        QCOMPARE(teste::links::dicaDaCelula(tela->tabela, 1, 6), QStringLiteral("Já trocou de caminho 3 vez(es)."));
        QCOMPARE(teste::links::dicaDaCelula(tela->tabela, 0, 6), QStringLiteral("Nunca precisou trocar de caminho."));
        QCOMPARE(tela->tabela->texto(2, 4), QStringLiteral("(desligada)"));
        QCOMPARE(tela->tabela->texto(2, 5), QStringLiteral("—"));
        QCOMPARE(tela->tabela->corDaCelula(2, 0), Tema::instancia()->textoFraco());
        QCOMPARE(botao(0, 0)->icone(), QStringLiteral("parar"));
        QCOMPARE(botao(2, 0)->icone(), QStringLiteral("ligar"));
        QCOMPARE(botao(2, 0)->toolTip(), QStringLiteral("Ligar esta regra"));
    }

    // A rule whose id is no text, or none, is said on the information line;
    // rules none of which could be read are a failed read, never "Nenhuma
    // regra de FailOver".
    void regrasIlegiveisDitas()
    {
        semear([](QJsonObject& e) {
            QJsonArray regras = e.value(QLatin1String("regras")).toArray();
            QJsonObject emNumero = regras.at(2).toObject();
            emNumero.insert(QStringLiteral("id"), 40);
            emNumero.insert(QStringLiteral("name"), QStringLiteral("id-em-numero"));
            regras.append(emNumero);
            regras.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("sem-id")}});
            e.insert(QStringLiteral("regras"), regras);
        });
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 3);
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("2 regras não puderam ser lidas."));

        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("regras"), QJsonArray{QJsonObject{{QStringLiteral("id"), QString()}}, 7});
        });
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 3);
        QVERIFY(resultado().contains(QStringLiteral("Não consegui ler as regras de FailOver.")));
    }

    // An appliance that writes its flags as words or numbers: the board reads
    // what they say (the monitor checking, two rules in force, f3 off), never
    // a stopped monitor and rules off.
    void booleanosEmPalavras_data()
    {
        QTest::addColumn<QByteArray>("verdadeiro");
        QTest::addColumn<QByteArray>("falso");
        QTest::newRow("sim e não") << QByteArray("sim") << QByteArray("não");
        QTest::newRow("true e false em texto") << QByteArray("true") << QByteArray("false");
        QTest::newRow("1 e 0") << QByteArray("1") << QByteArray("0");
        QTest::newRow("On e OFF") << QByteArray("On") << QByteArray("OFF");
    }
    void booleanosEmPalavras()
    {
        QFETCH(QByteArray, verdadeiro);
        QFETCH(QByteArray, falso);
        eq.definirFalha(kToolTelaFailover, QStringLiteral("listar"), sim::Falha::booleanosComo(verdadeiro, falso));
        entrar();
        QCOMPARE(tela->seloDoMonitor->texto(), QStringLiteral("VIGIANDO"));
        QCOMPARE(tela->frase->texto(), QStringLiteral("O equipamento está checando os caminhos. 2 regra(s) ligada(s)."));
        QCOMPARE(aviso(), QString());
        QCOMPARE(tela->tabela->rowCount(), 3);
        QCOMPARE(tela->linhaDeInformacao()->texto(), QString());
    }

    void linhaDeAviso_data()
    {
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<bool>("comLigadas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("parado com 2 ligadas")
            << false << true
            << "2 regra(s) ligada(s), mas o monitor está PARADO: nenhuma troca vai acontecer se o link cair. Inicie o "
               "monitor.";
        QTest::newRow("de pé sem ligadas") << true << false
                                           << "O monitor está de pé, mas nenhuma regra está ligada — não há o que vigiar.";
        QTest::newRow("parado sem ligadas") << false << false << "";
    }

    void linhaDeAviso()
    {
        QFETCH(bool, rodando);
        QFETCH(bool, comLigadas);
        QFETCH(QString, esperado);
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("daemon_running"), rodando);
            if (!comLigadas)
                e.insert(QStringLiteral("regras"), QJsonArray());
        });
        entrar();
        QCOMPARE(aviso(), esperado);
        if (!rodando) {
            QCOMPARE(tela->frase->texto(), QStringLiteral("Ninguém está checando os caminhos."));
            QCOMPARE(tela->botaoMonitor->text(), QStringLiteral("INICIAR MONITOR"));
        }
    }

    void monitor()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Parar o monitor de FailOver?"));
            QCOMPARE(d.textos().last(), QStringLiteral("Agora mesmo há 1 regra(s) usando o caminho de reserva. Sem o "
                                                       "monitor, elas não voltam sozinhas para o principal."));
            d.cancelar();
        });
        tela->botaoMonitor->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        usuario.confirmar();
        tela->botaoMonitor->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaFailover(QStringLiteral("daemon-parar")), kListarTelaFailover}));
        QCOMPARE(resultado(), QStringLiteral("Monitor parado."));
        // Starting asks nothing.
        eq.limparComandos();
        tela->botaoMonitor->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaFailover(QStringLiteral("daemon-iniciar")), kListarTelaFailover}));
        // A failed start shows the tool's error and reads again.
        eq.definirFalha(kToolTelaFailover, QStringLiteral("daemon-parar"), sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("mpd travado.")));
        usuario.confirmar();
        eq.limparComandos();
        tela->botaoMonitor->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(resultado(), QStringLiteral("mpd travado."));
        QCOMPARE(eq.linhas().last(), kListarTelaFailover);
    }

    // The monitor's button starts or stops it as the last reading found it:
    // with that reading failed (the first, or one after a good one) it is
    // unavailable, saying why, and its handler sends nothing.
    void monitorSemLeitura_data()
    {
        QTest::addColumn<bool>("lidoAntes");
        QTest::newRow("primeira leitura falhou") << false;
        QTest::newRow("releitura falhou") << true;
    }
    void monitorSemLeitura()
    {
        QFETCH(bool, lidoAntes);
        if (lidoAntes) {
            entrar();
            QVERIFY(tela->botaoMonitor->isEnabled());
        }
        eq.definirFalha(kToolTelaFailover, QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Leitura recusada.")));
        entrar();
        QCOMPARE(resultado(), QStringLiteral("Leitura recusada."));
        QVERIFY(!tela->botaoMonitor->isEnabled());
        QVERIFY2(tela->botaoMonitor->toolTip().endsWith(QStringLiteral("o estado do monitor não foi lido do equipamento.")),
                 qPrintable(tela->botaoMonitor->toolTip()));
        UsuarioDeDialogos usuario; // a question, were one asked, is confirmed
        usuario.confirmar();
        tela->alternarMonitor();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{});
        QCOMPARE(resultado(),
                 QStringLiteral("Não foi possível ler o estado do monitor; nada foi enviado. Saia desta "
                                "tela e volte a ela para ler de novo."));

        eq.limparFalhas();
        entrar();
        QVERIFY(tela->botaoMonitor->isEnabled());
        QCOMPARE(tela->botaoMonitor->text(), QStringLiteral("PARAR MONITOR"));
    }

    void desligarRegra()
    {
        entrar();
        UsuarioDeDialogos usuario;
        tela->resultado->mostrar(QStringLiteral("antes"), Rotulo::Ok);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Desligar a regra Filial (MPLS)?"));
            QCOMPARE(d.textos().size(), 2);   // on the backup path: the red paragraph too
            d.cancelar();
        });
        QVERIFY(botao(1, 0)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(resultado(), QStringLiteral("antes"));
        usuario.confirmar();
        QVERIFY(botao(1, 0)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaFailover(QStringLiteral("ativar"), QStringLiteral(R"({"enabled":false,"id":"f2"})"))});
        QCOMPARE(resultado(), QStringLiteral("Regra desligada."));
        // Switching on asks nothing.
        eq.limparComandos();
        QVERIFY(botao(2, 0)->click());
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(alteracoes(), QStringList{linhaTelaFailover(QStringLiteral("ativar"), QStringLiteral(R"({"enabled":true,"id":"f3"})"))});
    }

    void remocaoDaRotaPadrao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("nome comum") << "Link da operadora A" << "Link da operadora A";
        QTest::newRow("nome com brancos") << "  Link A  " << "Link A";
        QTest::newRow("nome vazio") << "" << "default";
    }

    void remocaoDaRotaPadrao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, palavra);
        semear([&](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("regras")).toArray();
            QJsonObject r = l[0].toObject();
            r.insert(QStringLiteral("name"), nome);
            l[0] = r;
            e.insert(QStringLiteral("regras"), l);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(!d.confirmar());   // the word must be typed
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(0, 2)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaFailover(QStringLiteral("remover"), QStringLiteral(R"({"id":"f1"})"))});

        // Any other destination needs no typing.
        eq.limparComandos();
        usuario.confirmar();
        QVERIFY(botao(0, 2)->click());   // now f2
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaFailover(QStringLiteral("remover"), QStringLiteral(R"({"id":"f2"})"))});
    }

    void checagensDoEditor_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome") << "nome (ex: link da operadora)" << "" << "Informe um nome para a regra.";
        QTest::newRow("nome 64") << "nome (ex: link da operadora)" << QString(64, 'n')
                                 << "O nome é longo demais (máximo 63 caracteres).";
        QTest::newRow("destino") << "destino (default ou 10.0.0.0/8)" << "10.0/8" << "O endereço antes da barra é inválido.";
        QTest::newRow("principal") << "gateway principal" << "" << "Informe o gateway principal.";
        QTest::newRow("reserva") << "gateway de reserva" << "10.1.1" << "O gateway de reserva não é um endereço válido.";
        QTest::newRow("iguais") << "gateway de reserva" << " 10.1.1.1 "
                                << "O gateway de reserva é igual ao principal — a troca não levaria a lugar nenhum.";
        QTest::newRow("alvo") << "alvo do ping (vazio = o principal)" << "gw" << "O alvo de checagem precisa ser um "
                                                                              "endereço (deixe em branco para usar o "
                                                                              "principal).";
        QTest::newRow("alvo = reserva") << "alvo do ping (vazio = o principal)" << "10.1.1.2"
                                        << "O alvo do ping não pode ser o gateway de reserva: ele responderia mesmo "
                                           "com o principal fora, e a troca nunca aconteceria.";
        QTest::newRow("já vigiado") << "destino (default ou 10.0.0.0/8)" << " default "
                                    << "Já existe uma regra ligada para o destino \"default\". Duas regras não podem "
                                       "disputar o mesmo caminho.";
        QTest::newRow("intervalo letras") << "intervalo em segundos (5 a 300)" << "abc"
                                          << "O intervalo é um número de segundos.";
        QTest::newRow("intervalo 4") << "intervalo em segundos (5 a 300)" << "4"
                                     << "O intervalo entre checagens vai de 5 a 300 segundos.";
        QTest::newRow("falhas 0") << "falhas seguidas (1 a 10)" << "0" << "O número de falhas seguidas vai de 1 a 10.";
    }

    void checagensDoEditor()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, erro);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            preencherRegra(d, regraValida());
            d.preencher(campo, valor);
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->botaoNova->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void numerosLidosAntesDasFaixas()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            preencherRegra(d, regraValida());
            d.preencher(QStringLiteral("intervalo em segundos (5 a 300)"), QStringLiteral("400"));
            d.preencher(QStringLiteral("falhas seguidas (1 a 10)"), QStringLiteral("x"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O número de falhas é um número inteiro."));
            d.cancelar();
        });
        tela->botaoNova->click();
    }

    void demoraDaTroca_data()
    {
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<QString>("falhas");
        QTest::addColumn<QString>("minutos");
        QTest::newRow("120 s, sem pergunta") << "60" << "2" << "";
        QTest::newRow("122 s") << "61" << "2" << "2 minutos";
        QTest::newRow("3000 s") << "300" << "10" << "50 minutos";
    }

    void demoraDaTroca()
    {
        QFETCH(QString, intervalo);
        QFETCH(QString, falhas);
        QFETCH(QString, minutos);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            preencherRegra(d, regraValida());
            d.preencher(QStringLiteral("intervalo em segundos (5 a 300)"), intervalo);
            d.preencher(QStringLiteral("falhas seguidas (1 a 10)"), falhas);
            QVERIFY(d.confirmar());
        });
        if (!minutos.isEmpty())
            usuario.responder([&](DialogoAberto& d) {
                QCOMPARE(d.titulo(), QStringLiteral("A troca vai demorar"));
                QCOMPARE(d.textos().first(),
                         QStringLiteral("Com %1 segundos entre checagens e %2 falhas seguidas, o equipamento leva até "
                                        "%3 para trocar de caminho.")
                             .arg(intervalo, falhas, minutos));
                QVERIFY(d.confirmar());
            });
        tela->botaoNova->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), minutos.isEmpty() ? 1 : 2);
        QCOMPARE(alteracoes(),
                 QStringList{linhaTelaFailover(QStringLiteral("salvar"),
                                   QStringLiteral(R"({"backup_gw":"10.1.1.2","check_interval":%1,"check_target":"",)"
                                                  R"("destination":"10.60.0.0/16","enabled":true,"fail_threshold":%2,)"
                                                  R"("id":"","name":"Link B","primary_gw":"10.1.1.1"})")
                                       .arg(intervalo, falhas))});
        QCOMPARE(resultado(), QStringLiteral("Regra salva."));
    }

    // The default route asks on every save; cancelling at any of the three dialogs sends nothing.
    void rotaPadraoECancelamentos()
    {
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("regras")).toArray();
            l.removeAt(0);
            e.insert(QStringLiteral("regras"), l);
        });
        entrar();
        UsuarioDeDialogos usuario;
        const auto editor = [](DialogoAberto& d) {
            preencherRegra(d, regraValida());
            d.preencher(QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral("default"));
            d.preencher(QStringLiteral("intervalo em segundos (5 a 300)"), QStringLiteral("100"));
            QVERIFY(d.confirmar());
        };
        for (int cancelarNo = 0; cancelarNo < 3; ++cancelarNo) {
            usuario.responder(cancelarNo == 0 ? UsuarioDeDialogos::Resposta([](DialogoAberto& d) { d.cancelar(); })
                                              : UsuarioDeDialogos::Resposta(editor));
            if (cancelarNo >= 1)
                usuario.responder([cancelarNo](DialogoAberto& d) {
                    QCOMPARE(d.titulo(), QStringLiteral("A troca vai demorar"));
                    cancelarNo == 1 ? d.cancelar() : void(d.confirmar());
                });
            if (cancelarNo == 2)
                usuario.responder([](DialogoAberto& d) {
                    QCOMPARE(d.titulo(), QStringLiteral("Esta regra controla a rota padrão"));
                    d.cancelar();
                });
            tela->botaoNova->click();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(eq.linhas(), QStringList{});
        }
        // Editing keeps id and enabled: the switched-off f3 stays off.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Regra Backup antigo"));
            // (Confirmed untouched, an editor sends nothing.)
            d.preencher(QStringLiteral("nome (ex: link da operadora)"), QStringLiteral("Backup de 2019"));
            QVERIFY(d.confirmar());
        });
        usuario.confirmar();   // 30 s × 5 = 150 s
        QVERIFY(botao(1, 1)->click());
        QTRY_COMPARE_WITH_TIMEOUT(alteracoes().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(alteracoes().first().contains(QStringLiteral(R"("enabled":false)")));
        QVERIFY(alteracoes().first().contains(QStringLiteral(R"("id":"f3")")));
    }

    // A reload arriving while the editor is open: the check keeps the rules copied at opening.
    void recargaComEditorAberto()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            preencherRegra(d, regraValida());
            d.preencher(QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral("default"));
            semear([](QJsonObject& e) { e.insert(QStringLiteral("regras"), QJsonArray()); });
            tela->recarregar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(tela->tabela->rowCount(), 0);
            QVERIFY(!d.confirmar());
            QVERIFY(d.erro().startsWith(QStringLiteral("Já existe uma regra ligada")));
            d.cancelar();
        });
        tela->botaoNova->click();
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        // Before the first board: the buttons refuse (both wait for the
        // board, so their handlers are reached as another way in would).
        QVERIFY(!tela->botaoMonitor->isEnabled());
        emit tela->botaoMonitor->clicked(false);
        QCOMPARE(resultado(), QStringLiteral("Sua sessão é somente leitura."));
        tela->resultado->limpar();
        QVERIFY(!tela->botaoNova->isEnabled());
        emit tela->botaoNova->clicked(false);
        QCOMPARE(resultado(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(eq.linhas(), QStringList{});
        entrar();
        QVERIFY(!tela->botaoMonitor->isEnabled());
        QVERIFY(!tela->botaoNova->isEnabled());
        QCOMPARE(tela->botaoNova->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        for (int b = 0; b < 3; ++b)
            QVERIFY(!botao(0, b)->isEnabled());
        tela->alternarRegra(tela->quadro.regras.first());
        tela->confirmarRemocao(tela->quadro.regras.first());
        tela->abrirRegra(tela->quadro.regras.first(), false);
        QCOMPARE(resultado(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        semear([](QJsonObject& e) { e.insert(QStringLiteral("daemon_running"), false); });
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("failover"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("gateway de reserva"), QStringLiteral("200.1.1.1"));
            QVERIFY(!d.confirmar());
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("failover-editor"))));
            d.cancelar();
        });
        tela->abrirRegra(tela->quadro.regras.first(), false);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_failover, zuna::TesteTelaFailOver)
#include "tst_tela_failover.moc"
