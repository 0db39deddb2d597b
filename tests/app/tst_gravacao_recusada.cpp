// The settings forms of DHCP, DNS, the L2TP server, the log copies and the
// web site editor after the appliance refused a save: what the user typed
// stays (nothing is read over it), the appliance's reason shows on the notice
// line and beside the field it names, and only a save that succeeded reads
// the settings again.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaResolverDns.h"
#include "dhcp_dns/AbaServidorDns.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "monitoring/TelaLogs.h"
#include "ppp/AbaPppServidorL2tp.h"
#include "ppp/TelaPpp.h"
#include "services/AbaWebSites.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

#include <functional>
#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

class TesteGravacaoRecusada : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // One form on its screen: the fields the user edits (with what he
    // types), the field the refusal names, and how the user saves.
    struct FormularioDaGravacao {
        std::unique_ptr<Tela> tela;
        QList<std::pair<QPointer<CampoCyber>, QString>> edicoes;
        QPointer<CampoCyber> nomeado;
        std::function<void()> salvar;
    };

    // The screen shown on the tab path `abas` (signals held: no read) and
    // entered once, its reads answered.
    static bool abrirNaGravacao(Tela* tela, const QStringList& abas)
    {
        for (Abas* faixa : tela->findChildren<Abas*>()) {
            const QSignalBlocker bloqueio(faixa);
            for (const QString& id : abas)
                faixa->mostrar(id);
        }
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        return teste::esperarSemPedidos();
    }

    static CampoCyber* campoDaGravacao(Tela* tela, const char* nome)
    {
        return tela->findChild<CampoCyber*>(QLatin1String(nome));
    }

    FormularioDaGravacao formularioDaGravacao(const QString& qual, teste::UsuarioDeDialogos& usuario)
    {
        FormularioDaGravacao f;
        if (qual == QLatin1String("dhcp")) {
            f.tela = std::make_unique<TelaDhcp>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("geral")}))
                return {};
            auto* aba = f.tela->findChild<AbaGeralDhcp*>();
            f.edicoes = {{aba->campoDoAluguelPadrao(), QStringLiteral("3600")},
                         {aba->campoDoRegistro(), QStringLiteral("local6")}};
            f.nomeado = aba->campoDoAluguelMaximo();
            f.salvar = [aba] { aba->botaoDeSalvar()->click(); };
        } else if (qual == QLatin1String("dns-resolver")) {
            f.tela = std::make_unique<TelaDns>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("resolver")}))
                return {};
            auto* aba = f.tela->findChild<AbaResolverDns*>();
            f.edicoes = {{aba->campoDosServidores(), QStringLiteral("1.1.1.1 9.9.9.9")}};
            f.nomeado = aba->campoDoDominio();
            f.edicoes.append({aba->campoDoDominio(), QStringLiteral("escritorio.lan")});
            // The save asks first.
            f.salvar = [aba, &usuario] {
                usuario.confirmar();
                aba->botaoDeSalvar()->click();
            };
        } else if (qual == QLatin1String("dns-servidor")) {
            f.tela = std::make_unique<TelaDns>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("servidor")}))
                return {};
            auto* aba = f.tela->findChild<AbaServidorDns*>();
            f.edicoes = {{aba->campoDoTtlMaximo(), QStringLiteral("7200")},
                         {aba->campoDaMemoria(), QStringLiteral("32")}};
            f.nomeado = aba->campoDosProcessos();
            f.salvar = [aba] { aba->botaoDeSalvar()->click(); };
        } else if (qual == QLatin1String("l2tp")) {
            f.tela = std::make_unique<TelaPpp>();
            if (!abrirNaGravacao(
                    f.tela.get(),
                    {QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), QStringLiteral("lsrv-config")}))
                return {};
            auto* aba = f.tela->findChild<AbaPppServidorL2tp*>();
            f.edicoes = {{aba->campoDnsPrimarioL2tp, QStringLiteral("10.0.0.53")},
                         {aba->campoMaximoL2tp, QStringLiteral("30")}};
            f.nomeado = aba->campoPortaL2tp;
            // Whatever the seed's methods and cipher, its questions are accepted.
            f.salvar = [aba, &usuario] {
                for (int i = 0; i < 2; ++i)
                    usuario.confirmar();
                aba->botaoSalvarL2tp->click();
            };
        } else {
            f.tela = std::make_unique<TelaLogs>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("copias")}))
                return {};
            CampoCyber* megabytes = campoDaGravacao(f.tela.get(), "campoMegabytes");
            auto* botao = f.tela->findChild<BotaoCyber*>(QStringLiteral("botaoSalvarMegabytes"));
            // One field only: the user fixes it, the refusal names it.
            f.edicoes = {{megabytes, QString::number(megabytes->text().toInt() + 1)}};
            f.nomeado = megabytes;
            f.salvar = [botao] { botao->click(); };
        }
        return f;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void cleanup() { eq.limparFalhas(); }

    void recusaGuardaOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");

        QTest::newRow("DHCP, opções gerais: o erro cita a chave")
            << "dhcp"
            << "DHCP_Server"
            << "config-salvar-global"
            << "validacao"
            << R"(O valor de "max_lease_time" tem de ser ao menos o padrão.)";
        QTest::newRow("DNS, resolver: o código é a chave") << "dns-resolver"
                                                           << "dns"
                                                           << "resolver-salvar"
                                                           << "domain"
                                                           << "Domínio de busca recusado.";
        QTest::newRow("DNS, servidor: o erro cita a chave")
            << "dns-servidor"
            << "dns"
            << "unbound-salvar"
            << "validacao"
            << R"(O valor de "num_threads" passa dos processadores do equipamento.)";
        QTest::newRow("servidor L2TP: o código é a chave") << "l2tp"
                                                           << "ppp"
                                                           << "l2tp-servidor"
                                                           << "listen_port"
                                                           << "Porta em uso por outro serviço.";
        QTest::newRow("cópias de registros: o erro cita a chave") << "copias"
                                                                  << "Logs"
                                                                  << "config-salvar"
                                                                  << "validacao"
                                                                  << R"("max_mb" passa do espaço livre.)";
    }

    void recusaGuardaOQueFoiDigitado()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        QFETCH(QString, codigo);
        QFETCH(QString, erro);

        teste::UsuarioDeDialogos usuario;
        FormularioDaGravacao f = formularioDaGravacao(qual, usuario);
        QVERIFY(f.tela);
        QVERIFY(f.nomeado);
        const QString nomeadoAntes = f.nomeado->text();

        // The user edits, the appliance refuses.
        eq.definirFalha(ferramenta, verbo, sim::Falha::okFalso(codigo, erro));
        eq.limparComandos();
        for (const auto& [campo, valor] : std::as_const(f.edicoes)) {
            QVERIFY(campo);
            campo->setText(valor);
        }
        f.salvar();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        // One line went out, the save; nothing was read over the form.
        QCOMPARE(eq.linhas().size(), 1);
        QVERIFY2(eq.linhas().first().contains(verbo), qPrintable(eq.linhas().first()));
        bool nomeadoEditado = false;
        for (const auto& [campo, valor] : std::as_const(f.edicoes)) {
            QCOMPARE(campo->text(), valor);
            nomeadoEditado = nomeadoEditado || campo == f.nomeado;
        }
        if (!nomeadoEditado)
            QCOMPARE(f.nomeado->text(), nomeadoAntes);
        QCOMPARE(f.tela->linhaDeAviso()->texto(), erro);
        QCOMPARE(avisoNoCampo::texto(f.nomeado), erro);
        QCOMPARE(f.nomeado->accessibleDescription(), erro);

        // Accepted now: the settings are read again and the note goes.
        eq.limparFalhas();
        eq.limparComandos();
        f.salvar();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY2(eq.linhas().size() > 1, qPrintable(eq.linhas().join(QLatin1Char('\n'))));
        QVERIFY(eq.linhas().first().contains(verbo));
        QCOMPARE(avisoNoCampo::texto(f.nomeado), QString());
        QVERIFY(f.tela->linhaDeAviso()->texto() != erro);
    }

    // The site editor is a dialog closed by the time the reply comes: after
    // a refusal it opens again on what the user typed, the reason beside the
    // field it names (or on top when it names none); cancelled, nothing more
    // is sent.
    void editorDeSiteReabreComOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("nomeia");
        QTest::newRow("o código é a chave") << "document_root"
                                            << "A pasta não pode ser usada." << true;
        QTest::newRow("o erro não cita campo") << "ocupado"
                                               << "O servidor web está sendo reiniciado." << false;
    }

    void editorDeSiteReabreComOQueFoiDigitado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        QFETCH(bool, nomeia);

        eq.ferramenta(QStringLiteral("ServidorWeb"))->redefinirEstado();
        auto tela = std::make_unique<TelaServidorWeb>();
        QVERIFY(abrirNaGravacao(tela.get(), {QStringLiteral("sites")}));
        QVERIFY(!tela->configLida.vhosts.isEmpty());
        const dominio::servidorweb::Site site = tela->configLida.vhosts.first();
        const QString pasta = QStringLiteral("/usr/local/www/nova");
        const QString comentario = QStringLiteral("site novo do setor");

        teste::UsuarioDeDialogos usuario;
        usuario.responder([&](teste::DialogoAberto& d) {
            d.preencher(QStringLiteral("Pasta do site"), pasta);
            d.preencher(QStringLiteral("Comentário"), comentario);
            QVERIFY(d.confirmar());
        });
        // The editor again: what the user typed, and why it was refused.
        QString pastaDeNovo, comentarioDeNovo, aoLadoDaPasta;
        QStringList textosDeNovo;
        usuario.responder([&](teste::DialogoAberto& d) {
            pastaDeNovo = d.campo(QStringLiteral("Pasta do site"))->text();
            comentarioDeNovo = d.campo(QStringLiteral("Comentário"))->text();
            aoLadoDaPasta = avisoNoCampo::texto(d.campo(QStringLiteral("Pasta do site")));
            textosDeNovo = d.textos();
            d.cancelar();
        });
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("vhost-salvar"),
                        sim::Falha::okFalso(codigo, erro));
        eq.limparComandos();
        tela->abaSites->abrirSite(site, false);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE(usuario.pendentes(), 0);
        QVERIFY(teste::esperarSemPedidos());

        QStringList salvos;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("vhost-salvar")))
                salvos << l;
        QCOMPARE(salvos.size(), 1);
        QCOMPARE(pastaDeNovo, pasta);
        QCOMPARE(comentarioDeNovo, comentario);
        QCOMPARE(aoLadoDaPasta, nomeia ? erro : QString());
        QCOMPARE(textosDeNovo.contains(erro), !nomeia);
        QCOMPARE(tela->rotuloMensagem->texto(), erro);
    }
};

} // namespace zuna

#include "tst_gravacao_recusada.moc"
ZUNA_TESTE_MAIN(tst_gravacao_recusada, zuna::TesteGravacaoRecusada)
