// The L2TP server page of the PPP screen against the simulated appliance: the
// reload of "Configuração", the form's fill and read-back (the secret never in
// the field), the order of the save rules with both warnings, the status row
// with start and stop, the apply, the stuck-tunnel notices and their release,
// a read-only run and the pictures of both sub-tabs.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "ppp/ApoioPpp.h"
#include "ppp/TelaPpp.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace apoio = zuna::teste::ppp;

using zuna::teste::ppp::objetoDe;

namespace {

QString linhaTelaPppL2tp(const char* verbo)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' 'l2tp-servidor' '%1'").arg(QLatin1String(verbo));
}

const QString kSegredoDaSemente = QStringLiteral("segredo-do-servidor-l2tp");

const QString kSemSegredoParaLigar = QStringLiteral(
    "Para ligar o servidor, o Zuna exige o segredo do IPsec mesmo com a cifra desligada — Windows, macOS, iOS e "
    "Android não entram em L2TP sem ele. O segredo do IPsec tem de 8 a 64 caracteres.");

} // namespace

class TesteTelaPppL2tp : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // ---- the simulated tool

    void mudarGrupo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado([&](QJsonObject& e) {
            QJsonObject g = e.value(QLatin1String("l2tp-servidor")).toObject();
            mudar(g);
            e.insert(QStringLiteral("l2tp-servidor"), g);
        });
    }
    void mudarConfig(const QJsonObject& mudancas)
    {
        mudarGrupo([&](QJsonObject& g) {
            QJsonObject c = g.value(QLatin1String("config")).toObject();
            for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
                c.insert(it.key(), it.value());
            g.insert(QStringLiteral("config"), c);
        });
    }
    void fixarResposta(const char* verbo, const QJsonObject& dados)
    {
        zuna::teste::ppp::fixarResposta(eq, QStringLiteral("l2tp-servidor %1").arg(QLatin1String(verbo)), dados);
    }
    QJsonObject configGuardada()
    {
        return eq.estado(QStringLiteral("ppp"))
            .value(QLatin1String("l2tp-servidor"))
            .toObject()
            .value(QLatin1String("config"))
            .toObject();
    }
    QStringList linhasL2tp() const
    {
        QStringList saida;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("'l2tp-servidor'")))
                saida.append(l);
        return saida;
    }

    // ---- the screen

    std::unique_ptr<zuna::TelaPpp> abrir(const QString& chave, int leituras)
    {
        eq.limparComandos();
        auto tela = apoio::abrirTelaPpp(chave);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), leituras, 10000); }();
        QTest::qWait(0);
        return tela;
    }
    // "Configuração" entered and its three reads answered.
    std::unique_ptr<zuna::TelaPpp> abrirConfig()
    {
        auto tela = abrir(QStringLiteral("lsrv-config"), 3);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(botao(tela.get(), "botaoSalvarL2tp")->isEnabled(), 10000); }();
        // The profiles are read on a pool thread and may come after the configuration.
        if (!zuna::teste::esperarSemPedidos(30000))
            qWarning("a request of the L2TP screen had no answer");
        return tela;
    }
    template <typename T> static T* achar(QWidget* tela, const char* nome)
    {
        T* w = tela->findChild<T*>(QLatin1String(nome));
        if (!w)
            qFatal("widget %s not found", nome);
        return w;
    }
    static zuna::BotaoCyber* botao(QWidget* t, const char* nome) { return achar<zuna::BotaoCyber>(t, nome); }
    static zuna::CampoCyber* campo(QWidget* t, const char* nome) { return achar<zuna::CampoCyber>(t, nome); }
    static QCheckBox* caixa(QWidget* t, const char* nome) { return achar<QCheckBox>(t, nome); }
    static QString status(QWidget* t)
    {
        zuna::Rotulo* s = apoio::linhaDeStatus(t);
        return s->isVisible() ? s->texto() : QString();
    }
    static QColor corDoStatus(QWidget* t) { return apoio::linhaDeStatus(t)->corAtual(); }
    static zuna::TabelaCyber* tabelaDeConexoes(QWidget* t)
    {
        auto* tabela = apoio::widgetDaAba<zuna::TabelaCyber>(t, QStringLiteral("lsrv-active"));
        if (!tabela)
            qFatal("no sessions table");
        return tabela;
    }
    // Waits until the screen's reads after a change are answered (the last line is `ultima`).
    void esperarLinha(const QString& ultima)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty() && eq.linhas().last() == ultima, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init() { zuna::teste::ppp::recomecar(eq); }
    // No secret was ever on a command line.
    void cleanup()
    {
        for (const QString& l : eq.linhas()) {
            QVERIFY2(!l.contains(kSegredoDaSemente), qPrintable(l));
            QVERIFY2(!l.contains(QLatin1String("n0vo-segr3do")), qPrintable(l));
        }
    }

    // ---- reload and fill

    // State, then profiles, then configuration; the form filled, the secret
    // field empty with the keep-it placeholder.
    void recarregaEPreenche()
    {
        auto tela = abrirConfig();
        QCOMPARE(linhasL2tp(), (QStringList{linhaTelaPppL2tp("status"), linhaTelaPppL2tp("profiles-ler"), linhaTelaPppL2tp("config-ler")}));
        QWidget* t = tela.get();
        QVERIFY(caixa(t, "caixaLigadoL2tp")->isChecked());
        QVERIFY(caixa(t, "caixaIpsecL2tp")->isChecked());
        QVERIFY(!caixa(t, "caixaPapL2tp")->isChecked());
        QCOMPARE(campo(t, "campoPortaL2tp")->text(), QStringLiteral("1701"));
        QCOMPARE(campo(t, "campoMtuL2tp")->text(), QStringLiteral("1460"));
        QCOMPARE(campo(t, "campoDnsPrimarioL2tp")->text(), QStringLiteral("172.16.50.1"));
        auto* segredo = campo(t, "campoSegredoL2tp");
        QCOMPARE(segredo->text(), QString());
        QCOMPARE(segredo->placeholderText(), QStringLiteral("vazio = manter o atual"));
        QCOMPARE(segredo->echoMode(), QLineEdit::Password);
        QVERIFY(segredo->toolTip().isEmpty());
        auto* perfil = achar<QComboBox>(t, "seletorPerfilL2tp");
        QCOMPARE(perfil->count(), 2);
        QCOMPARE(perfil->itemText(0), QStringLiteral("(nenhum)"));
        QCOMPARE(perfil->currentText(), QStringLiteral("remoto"));
        QVERIFY(botao(t, "botaoAplicarL2tp")->isEnabled());
        // The secret read from the appliance is shown nowhere.
        for (QWidget* w : t->findChildren<QWidget*>()) {
            QVERIFY(!w->toolTip().contains(kSegredoDaSemente));
            if (auto* r = qobject_cast<zuna::Rotulo*>(w))
                QVERIFY(!r->texto().contains(kSegredoDaSemente));
            if (auto* l = qobject_cast<QLineEdit*>(w))
                QVERIFY(!l->text().contains(kSegredoDaSemente));
        }
    }

    // Without a stored secret the placeholder asks for one.
    void semSegredoGuardado()
    {
        mudarConfig(objetoDe(R"({"ipsec_psk":"","enabled":false})"));
        auto tela = abrirConfig();
        QCOMPARE(campo(tela.get(), "campoSegredoL2tp")->placeholderText(), QStringLiteral("8 a 64 caracteres"));
    }

    // The profiles read after the configuration (another tab read them, or
    // their answer came last): the choices follow them and what is chosen
    // stays chosen.
    void perfisLidosDepoisDaConfiguracao()
    {
        auto tela = abrirConfig();
        auto* perfil = achar<QComboBox>(tela.get(), "seletorPerfilL2tp");
        QCOMPARE(perfil->currentText(), QStringLiteral("remoto"));
        mudarGrupo([](QJsonObject& g) {
            QJsonArray perfis = g.value(QLatin1String("profiles")).toArray();
            perfis.append(QJsonObject{{"id", 90}, {"name", "novo"}, {"remote_address_pool", "vpn"}});
            g.insert(QStringLiteral("profiles"), perfis);
        });
        achar<zuna::Abas>(tela.get(), "abasServidorL2tp")->mostrar(QStringLiteral("lsrv-profiles"));
        QTRY_COMPARE_WITH_TIMEOUT(perfil->count(), 3, 10000);
        QCOMPARE(perfil->itemText(2), QStringLiteral("novo"));
        QCOMPARE(perfil->currentText(), QStringLiteral("remoto"));
        QCOMPARE(tela->abaServidorL2tp->lerConfig().perfilPadrao, QStringLiteral("remoto"));
    }

    // A default profile that is gone stays, marked, and is sent back as it was;
    // "(nenhum)" sends the empty text.
    void perfilQueSumiu()
    {
        UsuarioDeDialogos usuario; // an unexpected dialog is cancelled, never waits
        mudarConfig(objetoDe(R"({"default_profile":"antigo"})"));
        auto tela = abrirConfig();
        auto* perfil = achar<QComboBox>(tela.get(), "seletorPerfilL2tp");
        QCOMPARE(perfil->count(), 3);
        QCOMPARE(perfil->currentText(), QStringLiteral("antigo  (não existe mais)"));
        // Saved with another field edited, the vanished name goes back unchanged.
        mudarConfig(objetoDe(R"({"default_profile":"outro"})"));
        campo(tela.get(), "campoDnsSecundarioL2tp")->setText(QStringLiteral("9.9.9.9"));
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QTRY_COMPARE_WITH_TIMEOUT(perfil->currentText(), QStringLiteral("antigo  (não existe mais)"), 10000);
        QCOMPARE(configGuardada().value(QLatin1String("default_profile")).toString(), QStringLiteral("antigo"));
        perfil->setCurrentIndex(0);
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QTRY_COMPARE_WITH_TIMEOUT(perfil->currentText(), QStringLiteral("(nenhum)"), 10000);
        QCOMPARE(configGuardada().value(QLatin1String("default_profile")).toString(), QString());
        QCOMPARE(perfil->count(), 2);
    }

    // A configuration reply without its object: an error, and SALVAR stays off.
    void leituraSemConfig()
    {
        fixarResposta("config-ler", objetoDe(R"({"mensagem":"sem arquivo"})"));
        auto tela = abrir(QStringLiteral("lsrv-config"), 3);
        QTRY_COMPARE_WITH_TIMEOUT(status(tela.get()),
                                  QStringLiteral("Não consegui ler a configuração do servidor L2TP."), 10000);
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->perigo());
        QVERIFY(!botao(tela.get(), "botaoSalvarL2tp")->isEnabled());
        QVERIFY(!caixa(tela.get(), "caixaLigadoL2tp")->isChecked()); // first states, not a fill
        QCOMPARE(campo(tela.get(), "campoPortaL2tp")->text(), QString());
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        QTest::qWait(100);
        QVERIFY(linhasL2tp().isEmpty());
    }

    // ---- save

    // The line ends in " -", the whole record on standard input, the stored
    // secret resent when not retyped, the hello interval carried over.
    void salvarSemRedigitarOSegredo()
    {
        UsuarioDeDialogos usuario; // an unexpected dialog is cancelled, never waits
        mudarConfig(objetoDe(R"({"l2tp_hello_interval":45})"));
        auto tela = abrirConfig();
        campo(tela.get(), "campoEnderecoL2tp")->setText(QStringLiteral("  203.0.113.1 "));
        campo(tela.get(), "campoDnsSecundarioL2tp")->setText(QStringLiteral(" 9.9.9.9"));
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QCOMPARE(linhasL2tp(),
                 (QStringList{linhaTelaPppL2tp("config-salvar") + QStringLiteral(" -"), linhaTelaPppL2tp("status"), linhaTelaPppL2tp("profiles-ler"),
                              linhaTelaPppL2tp("config-ler")}));
        const QJsonObject c = configGuardada();
        QCOMPARE(c.size(), 22);
        QCOMPARE(c.value(QLatin1String("ipsec_psk")).toString(), kSegredoDaSemente);
        QCOMPARE(c.value(QLatin1String("l2tp_hello_interval")).toInt(), 45);
        QCOMPARE(c.value(QLatin1String("listen_address")).toString(), QStringLiteral("203.0.113.1"));
        QCOMPARE(c.value(QLatin1String("dns_secondary")).toString(), QStringLiteral("9.9.9.9"));
        QCOMPARE(status(tela.get()),
                 QStringLiteral("Configuração do servidor L2TP salva. Use APLICAR AGORA para valer no serviço."));
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->ok());
    }

    // A new secret goes exactly as typed, blanks included; the field empties after the reload.
    void salvarSegredoNovo()
    {
        UsuarioDeDialogos usuario; // an unexpected dialog is cancelled, never waits
        auto tela = abrirConfig();
        campo(tela.get(), "campoSegredoL2tp")->setText(QStringLiteral(" n0vo-segr3do "));
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QCOMPARE(configGuardada().value(QLatin1String("ipsec_psk")).toString(), QStringLiteral(" n0vo-segr3do "));
        QTRY_COMPARE_WITH_TIMEOUT(campo(tela.get(), "campoSegredoL2tp")->text(), QString(), 10000);
        QCOMPARE(campo(tela.get(), "campoSegredoL2tp")->placeholderText(), QStringLiteral("vazio = manter o atual"));
    }

    // A secret typed and never saved does not outlive the page: leaving the
    // screen, or the page for another tab, empties the field.
    void sairEsqueceOSegredoDigitado_data()
    {
        QTest::addColumn<QString>("faixa"); // empty: the screen is left
        QTest::addColumn<QString>("aba");
        QTest::newRow("sair da tela") << "" << "";
        QTest::newRow("outra aba do servidor") << "abasServidorL2tp" << "lsrv-profiles";
        QTest::newRow("cliente l2tp") << "abasL2tp" << "l2tp-client";
        QTest::newRow("pppoe") << "abas" << "pppoe";
    }
    void sairEsqueceOSegredoDigitado()
    {
        QFETCH(QString, faixa);
        QFETCH(QString, aba);
        auto tela = abrirConfig();
        campo(tela.get(), "campoSegredoL2tp")->setText(QStringLiteral("digitado-e-abandonado"));
        if (faixa.isEmpty())
            tela->aoSair();
        else
            achar<zuna::Abas>(tela.get(), faixa.toLatin1().constData())->mostrar(aba);
        QCOMPARE(campo(tela.get(), "campoSegredoL2tp")->text(), QString());
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // An accepted save with an empty "mensagem" and a refused save (the form keeps what was typed).
    void respostaDoSalvar()
    {
        UsuarioDeDialogos usuario; // an unexpected dialog is cancelled, never waits
        auto tela = abrirConfig();
        fixarResposta("config-salvar", objetoDe(R"({"mensagem":""})"));
        campo(tela.get(), "campoDnsSecundarioL2tp")->setText(QStringLiteral("9.9.9.9"));
        botao(tela.get(), "botaoSalvarL2tp")->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            status(tela.get()), QStringLiteral("Configuração salva. Use APLICAR AGORA para valer no serviço."), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // the reload refills the form: type after it

        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço <ocupado>.")));
        campo(tela.get(), "campoPortaL2tp")->setText(QStringLiteral("1702"));
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        QTRY_COMPARE_WITH_TIMEOUT(status(tela.get()), QStringLiteral("Serviço <ocupado>."), 10000);
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->perigo());
        QTest::qWait(100);
        QCOMPARE(eq.linhas().size(), 1); // no reload
        QCOMPARE(campo(tela.get(), "campoPortaL2tp")->text(), QStringLiteral("1702"));
    }

    // The order of the save rules. `campos` are typed over the seed's fill
    // (object name -> text; "caixa..." names take "1"/"0"); `respostas` answer
    // the dialogs in order ("s" confirm, "n" cancel).
    void regrasDoSalvar_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QVariantMap>("campos");
        QTest::addColumn<QString>("respostas");
        QTest::addColumn<QStringList>("dialogos");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<QJsonObject>("guardado");
        const QString semCifra = QStringLiteral("Túnel sem cifra?");
        const QString semMetodo = QStringLiteral("Nenhum método de senha marcado");
        const QString salvo =
            QStringLiteral("Configuração do servidor L2TP salva. Use APLICAR AGORA para valer no serviço.");
        const QVariantMap semMetodos{{QStringLiteral("caixaPapL2tp"), QStringLiteral("0")},
                                     {QStringLiteral("caixaChapL2tp"), QStringLiteral("0")},
                                     {QStringLiteral("caixaMschapL2tp"), QStringLiteral("0")},
                                     {QStringLiteral("caixaMschapV2L2tp"), QStringLiteral("0")}};
        auto com = [](QVariantMap m, const char* chave, const char* valor) {
            m.insert(QLatin1String(chave), QString::fromUtf8(valor));
            return m;
        };

        QTest::newRow("segredo de sete: antes de qualquer diálogo")
            << objetoDe(R"({"ipsec_enabled":false})") << QVariantMap{{"campoSegredoL2tp", "abcdefg"}} << ""
            << QStringList() << "O segredo do IPsec tem de 8 a 64 caracteres." << false << QJsonObject();
        QTest::newRow("segredo com aspas")
            << QJsonObject() << QVariantMap{{"campoSegredoL2tp", "abc\"defgh"}} << "" << QStringList()
            << "O segredo do IPsec não pode ter aspas, contrabarra nem caractere de "
               "controle."
            << false << QJsonObject();
        QTest::newRow("ligado, sem IPsec nem segredo: a regra do servidor, sem diálogo")
            << objetoDe(R"({"ipsec_enabled":false,"ipsec_psk":""})") << QVariantMap() << "" << QStringList()
            << kSemSegredoParaLigar << false << QJsonObject();
        const QVariantMap outroDns{{QStringLiteral("campoDnsSecundarioL2tp"), QStringLiteral("9.9.9.9")}};
        QTest::newRow("ligado, sem IPsec, segredo guardado: sem cifra, salvo")
            << objetoDe(R"({"ipsec_enabled":false})") << outroDns << "s" << QStringList{semCifra} << salvo << true
            << objetoDe(R"({"ipsec_enabled":false,"enabled":true,"ipsec_psk":"segredo-do-servidor-l2tp"})");
        QTest::newRow("ligado, sem IPsec: cancelado") << objetoDe(R"({"ipsec_enabled":false})") << outroDns << "n"
                                                      << QStringList{semCifra} << "" << false << QJsonObject();
        QTest::newRow("desligado, IPsec sem segredo: sem diálogo")
            << objetoDe(R"({"enabled":false,"ipsec_psk":""})") << outroDns << "" << QStringList()
            << "Com IPsec ligado é preciso um segredo — sem ele nenhum aparelho consegue fechar o túnel." << false
            << QJsonObject();
        QTest::newRow("ligado, IPsec, oito brancos digitados")
            << QJsonObject() << QVariantMap{{"campoSegredoL2tp", "        "}} << "" << QStringList()
            << "Com IPsec ligado é preciso um segredo — sem ele nenhum aparelho consegue fechar o túnel." << false
            << QJsonObject();
        QTest::newRow("sem métodos e sem cifra: dois diálogos, salvo")
            << objetoDe(R"({"ipsec_enabled":false})") << semMetodos << "ss" << QStringList{semMetodo, semCifra} << salvo
            << true << objetoDe(R"({"auth_pap":false,"auth_chap":false,"auth_mschap":false,"auth_mschapv2":false})");
        QTest::newRow("sem métodos: cancelado no primeiro")
            << objetoDe(R"({"ipsec_enabled":false})") << semMetodos << "n" << QStringList{semMetodo} << "" << false
            << QJsonObject();
        QTest::newRow("sem métodos, desligado, IPsec sem segredo: diálogo e depois a regra 9")
            << objetoDe(R"({"enabled":false,"ipsec_psk":""})") << semMetodos << "s" << QStringList{semMetodo}
            << "Com IPsec ligado é preciso um segredo — sem ele nenhum aparelho consegue fechar o túnel." << false
            << QJsonObject();
        QTest::newRow("porta vazia") << QJsonObject() << QVariantMap{{"campoPortaL2tp", ""}} << "" << QStringList()
                                     << "A porta de escuta vai de 1 a 65535." << false << QJsonObject();
        QTest::newRow("máximo zero") << QJsonObject() << QVariantMap{{"campoMaximoL2tp", "0"}} << "" << QStringList()
                                     << "O máximo de conexões ao mesmo tempo vai de 1 a 10000." << false
                                     << QJsonObject();
        QTest::newRow("keepalive 301") << QJsonObject() << QVariantMap{{"campoKeepaliveL2tp", "301"}} << ""
                                       << QStringList() << "O intervalo de verificação vai de 0 a 300 segundos."
                                       << false << QJsonObject();
        QTest::newRow("MTU em palavra: recusado")
            << QJsonObject() << QVariantMap{{"campoMtuL2tp", "mil"}} << "" << QStringList()
            << "O MTU tem de ser um número inteiro (vazio = 1460)." << false << QJsonObject();
        QTest::newRow("MRU decimal: recusado")
            << QJsonObject() << QVariantMap{{"campoMruL2tp", "1400.5"}} << "" << QStringList()
            << "O MRU tem de ser um número inteiro (vazio = 1460)." << false << QJsonObject();
        QTest::newRow("MTU e MRU vazios: 1460; fora da faixa vai como está")
            << objetoDe(R"({"mtu":1300,"mru":1300})")
            << com(QVariantMap{{"campoMtuL2tp", " "}}, "campoMruL2tp", "99999") << "" << QStringList() << salvo << true
            << objetoDe(R"({"mtu":1460,"mru":99999})");
        QTest::newRow("tudo em ordem: porta e máximo novos")
            << QJsonObject() << com(QVariantMap{{"campoPortaL2tp", " 1702 "}}, "campoMaximoL2tp", "10000") << ""
            << QStringList() << salvo << true << objetoDe(R"({"listen_port":1702,"max_sessions":10000})");
    }
    void regrasDoSalvar()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QVariantMap, campos);
        QFETCH(QString, respostas);
        QFETCH(QStringList, dialogos);
        QFETCH(QString, status);
        QFETCH(bool, enviado);
        QFETCH(QJsonObject, guardado);
        mudarConfig(config);
        auto tela = abrirConfig();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
            const QByteArray nome = it.key().toLatin1();
            if (it.key().startsWith(QStringLiteral("caixa")))
                caixa(tela.get(), nome.constData())->setChecked(it.value().toString() == QLatin1String("1"));
            else
                campo(tela.get(), nome.constData())->setText(it.value().toString());
        }
        UsuarioDeDialogos usuario;
        for (const QChar r : respostas) {
            if (r == u's')
                usuario.confirmar();
            else
                usuario.cancelar();
        }
        const QJsonObject antes = configGuardada();
        eq.limparComandos();
        botao(tela.get(), "botaoSalvarL2tp")->click();
        QStringList vistos;
        for (const auto& v : usuario.vistos())
            vistos.append(v.titulo);
        QCOMPARE(vistos, dialogos);
        QCOMPARE(usuario.pendentes(), 0);
        if (enviado) {
            esperarLinha(linhaTelaPppL2tp("config-ler"));
            QCOMPARE(eq.linhas().first(), linhaTelaPppL2tp("config-salvar") + QStringLiteral(" -"));
            const QJsonObject depois = configGuardada();
            for (auto it = guardado.begin(); it != guardado.end(); ++it)
                QCOMPARE(depois.value(it.key()), it.value());
        } else {
            QTest::qWait(100);
            QVERIFY2(eq.linhas().isEmpty(), qPrintable(eq.linhas().join('\n')));
            QCOMPARE(configGuardada(), antes);
        }
        QTRY_COMPARE_WITH_TIMEOUT(this->status(tela.get()), status, 10000);
        if (!status.isEmpty())
            QCOMPARE(corDoStatus(tela.get()),
                     enviado ? zuna::Tema::instancia()->ok() : zuna::Tema::instancia()->perigo());
    }

    // The "Túnel sem cifra?" warning's texts.
    void avisoSemCifra()
    {
        mudarConfig(objetoDe(R"({"ipsec_enabled":false})"));
        auto tela = abrirConfig();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        campo(tela.get(), "campoDnsSecundarioL2tp")->setText(QStringLiteral("9.9.9.9"));
        botao(tela.get(), "botaoSalvarL2tp")->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].textos,
                 (QStringList{QStringLiteral("Sem IPsec o L2TP atravessa a internet sem cifra nenhuma: quem estiver "
                                             "no caminho lê as senhas e os dados."),
                              QStringLiteral("E o Windows e o celular só entram em L2TP com IPsec ligado.")}));
    }

    // The page's help button shows the L2TP server help.
    void ajuda()
    {
        auto tela = abrirConfig();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        zuna::BotaoCyber* botaoDeAjuda = nullptr;
        for (zuna::BotaoCyber* b : tela->findChildren<zuna::BotaoCyber*>())
            if (b->text() == QLatin1String("AJUDA_SERVIDOR") && b->isVisible())
                botaoDeAjuda = b;
        QVERIFY(botaoDeAjuda);
        botaoDeAjuda->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, zuna::ajuda::tituloL2tpServidor());
        QVERIFY(!usuario.vistos()[0].textoDaAjuda.isEmpty());
    }

    // ---- apply

    void aplicar()
    {
        auto tela = abrirConfig();
        campo(tela.get(), "campoPortaL2tp")->setText(QStringLiteral("1999")); // not saved: replaced by the reload
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        usuario.confirmar();
        eq.limparComandos();
        botao(tela.get(), "botaoAplicarL2tp")->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Aplicar a configuração do servidor L2TP?"));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
        botao(tela.get(), "botaoAplicarL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QCOMPARE(eq.linhas().first(), linhaTelaPppL2tp("aplicar"));
        QCOMPARE(status(tela.get()), QStringLiteral("Configuração aplicada e serviço L2TP recarregado."));
        QTRY_COMPARE_WITH_TIMEOUT(campo(tela.get(), "campoPortaL2tp")->text(), QStringLiteral("1701"), 10000);

        // A refusal shows in the danger tone, and the reload still runs.
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não deu.")));
        usuario.confirmar();
        eq.limparComandos();
        botao(tela.get(), "botaoAplicarL2tp")->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 4, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(status(tela.get()), QStringLiteral("Não deu."), 10000);
    }

    // ---- status row and start/stop

    void linhaDoEstado_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<int>("tomDoSelo");
        QTest::addColumn<QString>("resumo");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("varianteDoBotao");
        QTest::addColumn<QString>("servicos");
        QTest::newRow("tudo de pé") << objetoDe(R"({"running":true,"xl2tpd":true,"mpd5":true,"ipsec":true})") << "NO AR"
                                    << int(zuna::Selo::Ok) << "O equipamento está atendendo conexões de VPN."
                                    << "PARAR SERVIDOR" << int(zuna::BotaoCyber::Atencao)
                                    << "proteção IPsec: de pé   ·   xl2tpd: de pé   ·   mpd5: de pé";
        QTest::newRow("no ar, daemons parados") << objetoDe(R"({"running":true})") << "NO AR" << int(zuna::Selo::Ok)
                                                << "O equipamento está atendendo conexões de VPN."
                                                << "PARAR SERVIDOR" << int(zuna::BotaoCyber::Atencao)
                                                << "proteção IPsec: parada   ·   xl2tpd: parado   ·   mpd5: parado";
        QTest::newRow("parado, xl2tpd de pé") << objetoDe(R"({"running":false,"xl2tpd":true})") << "PARADO"
                                              << int(zuna::Selo::Fraco) << "O equipamento não está atendendo VPN."
                                              << "INICIAR SERVIDOR" << int(zuna::BotaoCyber::Primaria)
                                              << "proteção IPsec: parada   ·   xl2tpd: de pé   ·   mpd5: parado";
    }
    void linhaDoEstado()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(int, tomDoSelo);
        QFETCH(int, varianteDoBotao);
        fixarResposta("status", dados);
        auto tela = abrirConfig();
        auto* selo = achar<zuna::Selo>(tela.get(), "seloL2tp");
        QTEST(selo->texto(), "selo");
        zuna::Selo referencia(QString(), static_cast<zuna::Selo::Tom>(tomDoSelo));
        QCOMPARE(selo->cor(), referencia.cor());
        QTEST(achar<zuna::Rotulo>(tela.get(), "resumoL2tp")->texto(), "resumo");
        auto* b = botao(tela.get(), "botaoServidorL2tp");
        QTEST(b->text(), "botao");
        zuna::BotaoCyber outro(QString(), static_cast<zuna::BotaoCyber::Variante>(varianteDoBotao));
        QCOMPARE(b->corDaVariante(), outro.corDaVariante());
        QVERIFY(b->isEnabled());
        auto* servicos = achar<zuna::Rotulo>(tela.get(), "linhaDosServicosL2tp");
        QVERIFY(servicos->isVisible());
        QTEST(servicos->texto(), "servicos");
    }

    // A first status read that fails: the row keeps its dashes, the daemon line
    // stays hidden, and the button starts without a dialog.
    void primeiraLeituraFalha()
    {
        fixarResposta("status", objetoDe(R"({"xl2tpd":true})"));
        auto tela = abrirConfig();
        QCOMPARE(status(tela.get()), QStringLiteral("Não consegui ler o servidor L2TP."));
        QCOMPARE(achar<zuna::Selo>(tela.get(), "seloL2tp")->texto(), QStringLiteral("—"));
        QCOMPARE(botao(tela.get(), "botaoServidorL2tp")->text(), QStringLiteral("—"));
        QVERIFY(!achar<zuna::Rotulo>(tela.get(), "linhaDosServicosL2tp")->isVisible());
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        botao(tela.get(), "botaoServidorL2tp")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000);
        QCOMPARE(eq.linhas().first(), linhaTelaPppL2tp("iniciar"));
        QVERIFY(usuario.vistos().isEmpty());
    }

    // Stop asks only while running; start on a configuration that is off shows the appliance's refusal.
    void pararEIniciar()
    {
        auto tela = abrirConfig();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        botao(tela.get(), "botaoServidorL2tp")->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Parar o servidor de VPN?"));
        QCOMPARE(usuario.vistos()[0].textos,
                 (QStringList{QStringLiteral("Quem estiver conectado por VPN cai na hora, e ninguém novo consegue "
                                             "entrar."),
                              QStringLiteral("Se você mesmo estiver administrando o equipamento por dentro da VPN, "
                                             "perde o acesso agora.")}));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());

        usuario.confirmar();
        botao(tela.get(), "botaoServidorL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QCOMPARE(eq.linhas().first(), linhaTelaPppL2tp("parar"));
        QCOMPARE(status(tela.get()), QStringLiteral("Servidor L2TP parado."));
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->ok());
        QTRY_COMPARE_WITH_TIMEOUT(achar<zuna::Selo>(tela.get(), "seloL2tp")->texto(), QStringLiteral("PARADO"), 10000);
        QCOMPARE(botao(tela.get(), "botaoServidorL2tp")->text(), QStringLiteral("INICIAR SERVIDOR"));

        // Stopped: a click starts at once, without a dialog; the appliance refuses a
        // configuration that is off.
        mudarConfig(objetoDe(R"({"enabled":false})"));
        usuario.esquecer();
        eq.limparComandos();
        botao(tela.get(), "botaoServidorL2tp")->click();
        esperarLinha(linhaTelaPppL2tp("config-ler"));
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas().first(), linhaTelaPppL2tp("iniciar"));
        QVERIFY2(status(tela.get()).startsWith(QStringLiteral("O servidor L2TP está desligado na configuração")),
                 qPrintable(status(tela.get())));
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->perigo());
    }

    // ---- stuck tunnels ("Conexões")

    void avisosDeTuneis_data()
    {
        QTest::addColumn<QJsonObject>("diagnostico");
        QTest::addColumn<bool>("checagem");
        QTest::addColumn<bool>("presos");
        QTest::addColumn<bool>("ipsec");
        QTest::newRow("um preso") << objetoDe(R"({"orfaos":["203.0.113.50"]})") << false << true << false;
        QTest::newRow("checagem falhou, nada preso")
            << objetoDe(R"({"orfaos":[],"orfaos_erro":true})") << true << false << false;
        QTest::newRow("ipsec sem resposta")
            << objetoDe(R"({"ipsec_sem_resposta":["198.51.100.7"]})") << false << false << true;
        QTest::newRow("tudo") << objetoDe(R"({"orfaos":["a"],"orfaos_erro":true,"ipsec_sem_resposta":["b"]})") << true
                              << true << true;
        QTest::newRow("nada") << QJsonObject() << false << false << false;
        // Stuck tunnels and silent clients whose names came as no text are
        // there all the same: the notices show and say them.
        QTest::newRow("presos sem nome legível") << objetoDe(R"({"orfaos":[null,7]})") << false << true << false;
        QTest::newRow("ipsec sem nome legível")
            << objetoDe(R"({"ipsec_sem_resposta":[{"ip":"198.51.100.7"}]})") << false << false << true;
    }
    void avisosDeTuneis()
    {
        QFETCH(QJsonObject, diagnostico);
        mudarGrupo([&](QJsonObject& g) { g.insert(QStringLiteral("diagnostico"), diagnostico); });
        auto tela = abrir(QStringLiteral("lsrv-active"), 1);
        QWidget* t = tela.get();
        QTRY_COMPARE_WITH_TIMEOUT(tabelaDeConexoes(t)->rowCount(), 2, 10000);
        QTEST(achar<zuna::Rotulo>(t, "avisoChecagemL2tp")->isVisible(), "checagem");
        QTEST(achar<QWidget>(t, "linhaTuneisPresos")->isVisible(), "presos");
        QTEST(achar<zuna::Rotulo>(t, "avisoIpsecSemResposta")->isVisible(), "ipsec");
        QFETCH(bool, presos);
        if (presos) {
            auto* liberar = botao(t, "botaoLiberar");
            QVERIFY(liberar->isEnabled());
            QCOMPARE(liberar->toolTip(),
                     QStringLiteral("Libera os túneis presos sem reiniciar nada — quem está "
                                    "conectado continua conectado"));
            const QString dito = achar<zuna::Rotulo>(t, "avisoTuneisPresos")->texto();
            const QJsonArray orfaos = diagnostico.value(QLatin1String("orfaos")).toArray();
            QVERIFY2(dito.startsWith(QStringLiteral("%1 túnel(is)").arg(orfaos.size())), qPrintable(dito));
            if (!orfaos.first().isString())
                QVERIFY2(dito.endsWith(QStringLiteral("⚠ 2 nomes de cliente não puderam ser lidos.")),
                         qPrintable(dito));
        }
        QFETCH(bool, ipsec);
        if (ipsec && !diagnostico.value(QLatin1String("ipsec_sem_resposta")).toArray().first().isString())
            QCOMPARE(
                achar<zuna::Rotulo>(t, "avisoIpsecSemResposta")->texto(),
                QStringLiteral("IPsec sem resposta — o IPsec conecta, mas o L2TP não responde a 1 cliente(s).  ⚠ 1 "
                               "nome de cliente não pôde ser lido."));
    }

    // Two quick clicks send one release; LIBERAR stays off until the next diagnosis.
    void liberarUmaVez()
    {
        mudarGrupo([](QJsonObject& g) {
            g.insert(QStringLiteral("diagnostico"), objetoDe(R"({"orfaos":["203.0.113.50","203.0.113.51"]})"));
            g.insert(QStringLiteral("orfaos_teimosos"), QJsonArray{QStringLiteral("203.0.113.51")});
        });
        auto tela = abrir(QStringLiteral("lsrv-active"), 1);
        auto* liberar = botao(tela.get(), "botaoLiberar");
        QTRY_VERIFY_WITH_TIMEOUT(liberar->isVisible() && liberar->isEnabled(), 10000);
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"), zuna::sim::Falha::atraso(400));
        eq.limparComandos();
        liberar->click();
        QVERIFY(!liberar->isEnabled());
        emit liberar->clicked(); // reached anyway: one release at a time
        QTRY_COMPARE_WITH_TIMEOUT(status(tela.get()), QStringLiteral("1 túnel(is) preso(s) liberado(s); 1 não saíram."),
                                  10000);
        QCOMPARE(corDoStatus(tela.get()), zuna::Tema::instancia()->ok());
        QVERIFY(!liberar->isEnabled()); // the reload's diagnosis is still on its way
        QTRY_VERIFY_WITH_TIMEOUT(liberar->isEnabled(), 10000);
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaPppL2tp("limpar-orfaos"), linhaTelaPppL2tp("ativos")}));
        QVERIFY(achar<zuna::Rotulo>(tela.get(), "avisoTuneisPresos")
                    ->texto()
                    .startsWith(QStringLiteral("1 túnel(is) preso(s) de uma execução anterior")));
    }

    // A failed sessions read after stuck tunnels were shown hides every notice.
    void leituraDeSessoesFalha()
    {
        mudarGrupo([](QJsonObject& g) {
            g.insert(QStringLiteral("diagnostico"),
                     objetoDe(R"({"orfaos":["a"],"orfaos_erro":true,"ipsec_sem_resposta":["b"]})"));
        });
        auto tela = abrir(QStringLiteral("lsrv-active"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(tela->findChild<QWidget*>(QStringLiteral("linhaTuneisPresos"))->isVisible(), 10000);
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ngctl"), QStringLiteral("Falhou o ngctl.")));
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(status(tela.get()), QStringLiteral("Falhou o ngctl."), 10000);
        QVERIFY(!achar<QWidget>(tela.get(), "linhaTuneisPresos")->isVisible());
        QVERIFY(!achar<zuna::Rotulo>(tela.get(), "avisoChecagemL2tp")->isVisible());
        QVERIFY(!achar<zuna::Rotulo>(tela.get(), "avisoIpsecSemResposta")->isVisible());
        QCOMPARE(tabelaDeConexoes(tela.get())->rowCount(), 0);
    }

    // ---- read-only

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const auto voltar = qScopeGuard([this] { zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")); });
        const QString recusa = QStringLiteral("Sua sessão é somente leitura.");

        auto tela = abrir(QStringLiteral("lsrv-config"), 3);
        QWidget* t = tela.get();
        QTRY_COMPARE_WITH_TIMEOUT(campo(t, "campoPortaL2tp")->text(), QStringLiteral("1701"), 10000);
        for (const char* nome : {"botaoSalvarL2tp", "botaoAplicarL2tp", "botaoServidorL2tp"})
            QVERIFY2(!botao(t, nome)->isEnabled(), nome);
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        for (const char* nome : {"botaoSalvarL2tp", "botaoAplicarL2tp", "botaoServidorL2tp"}) {
            zuna::BotaoCyber* b = botao(t, nome);
            b->setEnabled(true); // reached anyway
            tela->mostrarStatus(QString(), zuna::Rotulo::Ok);
            b->click();
            QCOMPARE(status(t), recusa);
        }
        QVERIFY(usuario.vistos().isEmpty());

        tela = abrir(QStringLiteral("lsrv-active"), 1);
        auto* liberar = botao(tela.get(), "botaoLiberar");
        QTRY_VERIFY_WITH_TIMEOUT(liberar->isVisible(), 10000);
        QVERIFY(!liberar->isEnabled());
        QCOMPARE(liberar->toolTip(), recusa);
        liberar->setEnabled(true);
        eq.limparComandos();
        liberar->click();
        QCOMPARE(status(tela.get()), recusa);
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    // ---- pictures

    void capturas_data() { zuna::teste::Captura::temas(); }
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        // Long and markup-looking texts from the appliance.
        mudarConfig(objetoDe(R"({"default_profile":"<b>perfil-que-foi-apagado-há-muito-tempo</b> %1",
            "listen_address":"<i>0.0.0.0</i>"})"));
        mudarGrupo([](QJsonObject& g) {
            g.insert(QStringLiteral("diagnostico"),
                     objetoDe(R"({"orfaos":["203.0.113.50","<b>cliente-com-nome-muito-comprido-da-filial-norte</b>",
                         "198.51.100.77","2001:db8::1234:5678:9abc"],"orfaos_erro":true,
                         "ipsec_sem_resposta":["<script>x</script>","203.0.113.200"]})"));
            QJsonArray sessoes = g.value(QLatin1String("sessions")).toArray();
            sessoes.append(objetoDe(R"({"ip":"172.16.50.30","usuario":"<b>usuario.com.nome.bem.comprido@empresa</b>",
                "bundle":"B3","from":"2001:db8:ffff::1","interface":"ng2","link":"L3","uptime":10})"));
            g.insert(QStringLiteral("sessions"), sessoes);
        });
        auto tela = abrirConfig();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ppp-l2tp-config"))));
        auto* rolagem = apoio::widgetDaAba<QScrollArea>(tela.get(), QStringLiteral("lsrv-config"));
        QVERIFY(rolagem);
        rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ppp-l2tp-config-fim"))));
        tela = abrir(QStringLiteral("lsrv-active"), 1);
        QTest::qWait(200);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ppp-l2tp-conexoes"))));
    }
};

ZUNA_TESTE_MAIN(tst_tela_ppp_l2tp, TesteTelaPppL2tp)
#include "tst_tela_ppp_l2tp.moc"
