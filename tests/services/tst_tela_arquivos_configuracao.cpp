// The file-server screen's "Configuração" tab against the simulated
// appliance: the form filled from a read, the checks in their order, only new
// risks asked, every key the form does not show sent back as read, a stored
// choice the form does not offer kept, no save before a read that held the
// settings, and a read-only session.
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/TelaServidorArquivos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

using zuna::AbaArquivosConfiguracao;
using zuna::Rotulo;
using zuna::TelaServidorArquivos;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace cfgTela {

const QString kFerramenta = QStringLiteral("ServidorArquivos");

void esperar()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(zuna::teste::esperarSemPedidos());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QVERIFY(zuna::teste::esperarSemPedidos());
}

void clicar(QAbstractButton* b)
{
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    esperar();
}

const QString kAtalhos = QStringLiteral("permite que um atalho dentro de uma pasta compartilhada aponte para FORA "
                                        "dela — um atalho para a raiz entrega o disco inteiro");

} // namespace cfgTela

class TesteTelaArquivosConfiguracao : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaServidorArquivos* tela = nullptr;

    AbaArquivosConfiguracao* aba() const { return tela->abaConfiguracao; }
    void entrar()
    {
        tela->aoEntrar();
        cfgTela::esperar();
    }
    QJsonObject guardada() const { return eq.estado(cfgTela::kFerramenta).value(QLatin1String("config")).toObject(); }
    void mudarGuardada(const QJsonObject& mais)
    {
        eq.ferramenta(cfgTela::kFerramenta)->alterarEstado([&](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            e.insert(QStringLiteral("config"), c);
        });
    }
    QStringList salvamentos() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (x.contains(QLatin1String("'config-salvar'")))
                l << x;
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(cfgTela::kFerramenta)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaServidorArquivos;
        tela->resize(1280, 720);
        tela->show();
        tela->abas->mostrar(QStringLiteral("config"));
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        cfgTela::esperar();
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // A stored value outside the form's rules blocks nothing while its field
    // is left alone, and goes back as read; edited, it is judged.
    void foraDasRegrasSoQuandoEditado()
    {
        mudarGuardada({{"workgroup", "MEU-ESCRITORIO"}, {"log_level", 15}});
        entrar();
        eq.limparComandos();
        aba()->campoDescricao->setText(QStringLiteral("Descrição nova"));
        cfgTela::clicar(aba()->botaoSalvar);
        QVERIFY2(salvamentos().size() == 1, qPrintable(tela->rotuloMensagem->texto()));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->ok());
        QCOMPARE(guardada().value(QLatin1String("workgroup")), QJsonValue(QStringLiteral("MEU-ESCRITORIO")));
        QCOMPARE(guardada().value(QLatin1String("log_level")).toInt(), 15);
        QCOMPARE(guardada().value(QLatin1String("server_string")), QJsonValue(QStringLiteral("Descrição nova")));

        eq.limparComandos();
        aba()->campoGrupo->setText(QStringLiteral("OUTRO-GRUPO"));
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(),
                 QStringLiteral("O grupo de trabalho só aceita letras, números e espaço."));
        QVERIFY(salvamentos().isEmpty());
    }

    // The settings are the fourth read; the form shows the record.
    void formularioPreenchido()
    {
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        entrar();
        QCOMPARE(eq.linhas().value(3), QStringLiteral("'/opt/zuna/bin/ServidorArquivos' 'config-ler'"));
        QCOMPARE(aba()->campoGrupo->text(), QStringLiteral("ESCRITORIO"));
        QCOMPARE(aba()->campoNome->text(), QStringLiteral("ZUNA"));
        QCOMPARE(aba()->campoPrioridade->text(), QStringLiteral("20"));
        QCOMPARE(aba()->campoPermitidas->text(), QStringLiteral("192.168.1.0/24 127.0.0.1"));
        QCOMPARE(aba()->campoPlacas->text(), QStringLiteral("em1"));
        QCOMPARE(aba()->campoDetalhe->text(), QStringLiteral("1"));
        QCOMPARE(aba()->seletorSeguranca->currentData().toString(), QStringLiteral("user"));
        QCOMPARE(aba()->seletorProtocolo->currentText(), QStringLiteral("SMB2 — aceita máquinas um pouco mais velhas"));
        QCOMPARE(aba()->seletorProtocolo->count(), 3);
        QVERIFY(!aba()->caixaAtalhos->isChecked());
        QVERIFY(aba()->rotuloAlertaDaConfiguracao->isHidden());
        QVERIFY(aba()->botaoSalvar->isEnabled());
        QCOMPARE(tela->configuracaoLida.workgroup, QStringLiteral("ESCRITORIO"));

        // Stored SMB1: the risk line, and the choice on it.
        mudarGuardada({{"min_protocol", "NT1"}});
        tela->recarregar();
        cfgTela::esperar();
        QCOMPARE(aba()->seletorProtocolo->currentText(),
                 QStringLiteral("SMB1 — SÓ para aparelho antigo; tem falhas conhecidas"));
        QVERIFY(aba()->rotuloAlertaDaConfiguracao->isVisible());
        QVERIFY(aba()->rotuloAlertaDaConfiguracao->texto().startsWith(
            QStringLiteral("Esta configuração aceita o protocolo antigo SMB1")));
    }

    // The checks in order, on the screen's message line; nothing is sent.
    void ordemDasConferencias_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("prioridade");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("grupo vazio primeiro") << ""
                                              << "11"
                                              << "300"
                                              << "a\nb"
                                              << "Informe o grupo de trabalho.";
        QTest::newRow("detalhe 11") << "CASA"
                                    << "11"
                                    << "300"
                                    << ""
                                    << "O detalhe do registro vai de 0 (só o essencial) a 10 (tudo).";
        QTest::newRow("detalhe vazio") << "CASA"
                                       << ""
                                       << ""
                                       << ""
                                       << "O detalhe do registro vai de 0 (só o essencial) a 10 (tudo).";
        QTest::newRow("prioridade 256") << "CASA"
                                        << "3"
                                        << "256"
                                        << ""
                                        << "A prioridade de mestre vai de 0 a 255 (deixe vazio para o padrão, 20).";
        QTest::newRow("descrição em duas linhas") << "CASA"
                                                  << "3"
                                                  << ""
                                                  << "linha\ninclude = /tmp/x"
                                                  << "Descrição: sem quebra de linha nem caractere de controle.";
    }
    void ordemDasConferencias()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, detalhe);
        QFETCH(QString, prioridade);
        QFETCH(QString, descricao);
        entrar();
        eq.limparComandos();
        aba()->campoGrupo->setText(grupo);
        aba()->campoDetalhe->setText(detalhe);
        aba()->campoPrioridade->setText(prioridade);
        aba()->campoDescricao->setText(descricao);
        UsuarioDeDialogos usuario;
        cfgTela::clicar(aba()->botaoSalvar);
        QTEST(tela->rotuloMensagem->texto(), "mensagem");
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
    }

    // One field changed: every other key goes back exactly as stored; an
    // empty priority goes as "".
    void chavesIntocadasVoltamComoLidas()
    {
        mudarGuardada({{"security", "ads"},
                       {"min_protocol", "SMB2_10"},
                       {"map_to_guest", "bad user"},
                       {"log_file", " /var/log/samba4/x "}});
        entrar();
        QCOMPARE(aba()->seletorSeguranca->currentText(), QStringLiteral("ads (atual)"));
        QCOMPARE(aba()->seletorProtocolo->currentText(), QStringLiteral("SMB2_10 (atual)"));
        QCOMPARE(aba()->seletorVisitante->currentText(), QStringLiteral("bad user (atual)"));
        QCOMPARE(aba()->seletorSeguranca->count(), 3);
        const QJsonObject antes = guardada();
        aba()->campoPrioridade->setText(QStringLiteral("  "));
        UsuarioDeDialogos usuario;
        cfgTela::clicar(aba()->botaoSalvar);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(salvamentos().size(), 1);
        // Only the edited field changes: the untouched log file keeps its blanks.
        QJsonObject esperado = antes;
        esperado.insert(QStringLiteral("os_level"), QString());
        QCOMPARE(guardada(), esperado);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração salva."));
        QVERIFY(tela->rotuloPendencias->isVisible());

        // Picking an offered item replaces the unknown value.
        aba()->seletorSeguranca->setCurrentIndex(0);
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(guardada().value(QLatin1String("security")).toString(), QStringLiteral("user"));
        QCOMPARE(aba()->seletorSeguranca->count(), 2);
    }

    // Values stored in another spelling show as what they say and go back in
    // the contract's types; a value the form cannot read survives a save of
    // another field as it was; an untouched save sends nothing.
    void tiposIlegiveisSobrevivem()
    {
        mudarGuardada({{"os_level", 20}, {"log_level", "3"}, {"max_log_size", "muito"}, {"wide_links", "no"}});
        entrar();
        QCOMPARE(aba()->campoPrioridade->text(), QStringLiteral("20"));
        QCOMPARE(aba()->campoDetalhe->text(), QStringLiteral("3"));
        QVERIFY(!aba()->caixaAtalhos->isChecked());
        const QJsonObject antes = guardada();
        cfgTela::clicar(aba()->botaoSalvar);
        QVERIFY(salvamentos().isEmpty());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Nada mudou; nada foi enviado ao equipamento."));
        QVERIFY(!tela->rotuloPendencias->isVisible());
        aba()->campoGrupo->setText(QStringLiteral("OUTRO"));
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(salvamentos().size(), 1);
        QJsonObject esperado = antes;
        esperado.insert(QStringLiteral("workgroup"), QStringLiteral("OUTRO"));
        esperado.insert(QStringLiteral("os_level"), QStringLiteral("20"));
        esperado.insert(QStringLiteral("log_level"), 3);
        esperado.insert(QStringLiteral("wide_links"), false);
        QCOMPARE(guardada(), esperado);
    }

    // Only risks the stored settings did not have are asked, once.
    void soRiscosNovos()
    {
        mudarGuardada({{"min_protocol", "NT1"}});
        entrar();
        UsuarioDeDialogos usuario;
        aba()->caixaAtalhos->setChecked(true);
        usuario.cancelar();
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Confira o que esta mudança abre"));
        QCOMPARE(usuario.vistos().at(0).textos,
                 QStringList{QStringLiteral("• A configuração passa a %1.").arg(cfgTela::kAtalhos)});
        QVERIFY(salvamentos().isEmpty());
        QVERIFY(aba()->caixaAtalhos->isChecked());

        usuario.confirmar();
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(salvamentos().size(), 1);
        QVERIFY(guardada().value(QLatin1String("wide_links")).toBool());
        QVERIFY(aba()->caixaAtalhos->isChecked());
        // Saved again with it still on: nothing asked.
        usuario.esquecer();
        aba()->campoGrupo->setText(QStringLiteral("OUTRO"));
        cfgTela::clicar(aba()->botaoSalvar);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(salvamentos().size(), 2);
    }

    // No save before a read that held the settings.
    void semLeituraValidaNaoSalva()
    {
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(),
                 QStringLiteral("A configuração ainda não foi lida; espere a leitura e tente de novo."));
        eq.ferramenta(cfgTela::kFerramenta)->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("config_vazia"), true);
        });
        entrar();
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        QCOMPARE(aba()->campoDetalhe->text(), QStringLiteral("0"));
        QVERIFY(aba()->rotuloAlertaDaConfiguracao->isVisible());
        aba()->campoGrupo->setText(QStringLiteral("CASA"));
        cfgTela::clicar(aba()->botaoSalvar);
        QVERIFY(salvamentos().isEmpty());
        // A failed read leaves the form and the record as they were.
        eq.ferramenta(cfgTela::kFerramenta)->alterarEstado([](QJsonObject& e) {
            e.remove(QStringLiteral("config_vazia"));
        });
        entrar();
        QVERIFY(aba()->botaoSalvar->isEnabled());
        eq.definirFalha(cfgTela::kFerramenta, QStringLiteral("config-ler"), zuna::sim::Falha::lixo());
        mudarGuardada({{"workgroup", "OUTRO"}});
        entrar();
        QCOMPARE(aba()->campoGrupo->text(), QStringLiteral("ESCRITORIO"));
        QVERIFY(aba()->botaoSalvar->isEnabled());
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        entrar();
        QCOMPARE(aba()->campoGrupo->text(), QStringLiteral("ESCRITORIO"));
        QVERIFY(!aba()->botaoSalvar->isEnabled());
        cfgTela::clicar(aba()->botaoSalvar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(salvamentos().isEmpty());
        QCOMPARE(eq.linhas().size(), 4);
    }

    void capturas_data() { zuna::teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("arquivos-config"))));
        mudarGuardada({{"min_protocol", "NT1"},
                       {"map_to_guest", "Bad User"},
                       {"hosts_allow", ""},
                       {"security", "ads <b>antigo</b>"},
                       {"server_string", "Descrição <i>longa</i> & cheia de marcação vinda do equipamento"}});
        tela->recarregar();
        cfgTela::esperar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("arquivos-config-riscos"))));
    }
};

ZUNA_TESTE_MAIN(tst_tela_arquivos_configuracao, TesteTelaArquivosConfiguracao)
#include "tst_tela_arquivos_configuracao.moc"
