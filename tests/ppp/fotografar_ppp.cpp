// Screenshots of the PPP screen inside the main window at 1280x720, against the
// in-process simulated appliance: every tab, in the three themes, with long and
// markup-looking appliance texts. Not a test: a tool to look at the screen.
//
//   QT_QPA_PLATFORM=offscreen fotografar_ppp <pasta>
//
// Writes <pasta>/ppp-<aba>-<tema>.png, one per tab key ("pppoe-client",
// "psrv-pools", "lsrv-config"...), and tela-ppp-<aba>-<tema>.png, the screen
// alone.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/JanelaPrincipal.h"
#include "shell/PainelCyber.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "simulador/Maquina.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

const QString kPpp = QStringLiteral("ppp");

void esperar(int ms)
{
    QTest::qWait(ms);
    if (!zuna::teste::esperarSemPedidos())
        qWarning("o equipamento não respondeu a tempo");
    QTest::qWait(ms);
}

// Appends `item` to the list `chave` of the tool group `grupo`.
void acrescentar(zuna::teste::EquipamentoSimulado& eq, const char* grupo, const char* chave, const QJsonObject& item)
{
    eq.ferramenta(kPpp)->alterarEstado([&](QJsonObject& e) {
        QJsonObject g = e.value(QLatin1String(grupo)).toObject();
        QJsonArray lista = g.value(QLatin1String(chave)).toArray();
        lista.append(item);
        g.insert(QLatin1String(chave), lista);
        e.insert(QLatin1String(grupo), g);
    });
}

// Long texts, and texts that look like markup, where the appliance gives text.
void textosHostis(zuna::teste::EquipamentoSimulado& eq)
{
    const QString longo = QStringLiteral("<b>nome-muito-comprido-vindo-do-equipamento-que-não-cabe-na-coluna</b> %1");
    acrescentar(eq, "pppoe-cliente", "clientes",
                {{QStringLiteral("id"), 77},
                 {QStringLiteral("name"), longo},
                 {QStringLiteral("interface"), QStringLiteral("<i>em9</i>")},
                 {QStringLiteral("username"), QStringLiteral("usuario.com.nome.bem.comprido@provedor.exemplo")},
                 {QStringLiteral("status"), QStringLiteral("stopped")}});
    acrescentar(eq, "l2tp-cliente", "clientes",
                {{QStringLiteral("id"), 78},
                 {QStringLiteral("name"), longo},
                 {QStringLiteral("server"), QStringLiteral("<i>vpn</i>&amp;.fornecedor.exemplo.com.br")},
                 {QStringLiteral("username"), QStringLiteral("<script>x</script>")},
                 {QStringLiteral("status"), QStringLiteral("stopped")}});
    // The internet link with a long name (cut with an ellipsis beside its badge).
    acrescentar(eq, "pppoe-cliente", "clientes",
                {{QStringLiteral("id"), 79},
                 {QStringLiteral("name"), longo + longo},
                 {QStringLiteral("interface"), QStringLiteral("em4")},
                 {QStringLiteral("username"), QStringLiteral("link@provedor")},
                 {QStringLiteral("add_default_route"), true},
                 {QStringLiteral("status"), QStringLiteral("running")},
                 {QStringLiteral("active_iface"), QStringLiteral("pppoe79")}});
    // 150 stuck tunnels: the notice names the first few, then "+N".
    eq.ferramenta(kPpp)->alterarEstado([](QJsonObject& e) {
        QJsonArray orfaos;
        for (int i = 0; i < 150; ++i)
            orfaos.append(QStringLiteral("203.0.113.%1").arg(i));
        QJsonObject g = e.value(QLatin1String("l2tp-servidor")).toObject();
        g.insert(QStringLiteral("diagnostico"),
                 QJsonObject{{QStringLiteral("orfaos"), orfaos},
                             {QStringLiteral("orfaos_erro"), false},
                             {QStringLiteral("ipsec_sem_resposta"), QJsonArray()}});
        e.insert(QStringLiteral("l2tp-servidor"), g);
    });
    for (const char* grupo : {"pppoe-servidor", "l2tp-servidor"}) {
        acrescentar(eq, grupo, "pools",
                    {{QStringLiteral("id"), 90},
                     {QStringLiteral("name"), longo},
                     {QStringLiteral("range_start"), QStringLiteral("10.99.0.1")},
                     {QStringLiteral("range_end"), QStringLiteral("10.99.0.250")},
                     {QStringLiteral("comment"), QStringLiteral("<b>comentário</b> longo %1 ") + longo}});
        acrescentar(eq, grupo, "profiles",
                    {{QStringLiteral("id"), 91},
                     {QStringLiteral("name"), longo},
                     {QStringLiteral("remote_address_pool"), QStringLiteral("<i>faixa-que-sumiu</i>")},
                     {QStringLiteral("dns_primary"), QStringLiteral("8.8.8.8")},
                     {QStringLiteral("dns_secondary"), QStringLiteral("2001:db8::ffff:1234:5678")},
                     {QStringLiteral("comment"), longo}});
        acrescentar(eq, grupo, "secrets",
                    {{QStringLiteral("id"), 92},
                     {QStringLiteral("username"), longo},
                     {QStringLiteral("profile"), QStringLiteral("<b>perfil-inexistente</b>")},
                     {QStringLiteral("caller_id"), QStringLiteral("00:11:22:33:44:55")},
                     {QStringLiteral("comment"), longo},
                     {QStringLiteral("disabled"), true}});
    }
}

// The strip ids from the top strip down to the key.
QStringList caminho(const QString& chave)
{
    if (chave == QLatin1String("pppoe-client"))
        return {QStringLiteral("pppoe"), chave};
    if (chave == QLatin1String("l2tp-client"))
        return {QStringLiteral("l2tp"), chave};
    if (chave.startsWith(QLatin1String("psrv-")))
        return {QStringLiteral("pppoe"), QStringLiteral("pppoe-server"), chave};
    return {QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), chave};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas");
    QDir().mkpath(pasta);

    zuna::teste::ChavesDeTeste chavesDoTeste;
    zuna::teste::EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"));
    if (!eq.iniciar() || !zuna::teste::entrarNaSessao(eq, QStringLiteral("admin"))) {
        qCritical("não consegui subir o equipamento simulado: %s", qPrintable(eq.erro()));
        return 1;
    }
    eq.equipamento().maquina().definirMovimento(false);
    textosHostis(eq);

    const QStringList chaves{
        QStringLiteral("pppoe-client"), QStringLiteral("psrv-servers"), QStringLiteral("psrv-profiles"),
        QStringLiteral("psrv-secrets"), QStringLiteral("psrv-pools"),   QStringLiteral("psrv-active"),
        QStringLiteral("l2tp-client"),  QStringLiteral("lsrv-config"),  QStringLiteral("lsrv-profiles"),
        QStringLiteral("lsrv-secrets"), QStringLiteral("lsrv-pools"),   QStringLiteral("lsrv-active")};
    for (const char* nomeDoTema : {"neon", "escuro", "claro"}) {
        zuna::Tema* tema = zuna::Tema::instancia();
        tema->definirVariante(zuna::Tema::varianteDoNome(QLatin1String(nomeDoTema)));
        app.setStyleSheet(tema->folhaDeEstilo());

        zuna::JanelaPrincipal janela(nullptr, &zuna::criarTela);
        janela.definirIdentificacao(
            {QStringLiteral("127.0.0.1"), QStringLiteral("admin"), QStringLiteral("total"), false});
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(kPpp);
        // The panel's sweep, stopped before it moves, would make two shots of one picture differ.
        for (auto* p : janela.findChildren<zuna::PainelCyber*>())
            p->definirAnimado(false);
        esperar(300);
        zuna::Tela* tela = janela.telaEmCache(kPpp);
        for (const QString& chave : chaves) {
            for (const QString& id : caminho(chave))
                for (zuna::Abas* a : tela->findChildren<zuna::Abas*>())
                    a->mostrar(id); // a strip without the id changes nothing
            esperar(400);
            const QString arquivo = QStringLiteral("%1/ppp-%2-%3.png").arg(pasta, chave, QLatin1String(nomeDoTema));
            janela.grab().save(arquivo);
            // The screen alone: no clock nor moving backdrop, for comparing two builds.
            tela->grab().save(QStringLiteral("%1/tela-ppp-%2-%3.png").arg(pasta, chave, QLatin1String(nomeDoTema)));
            qInfo("%s", qPrintable(arquivo));
        }
        janela.limparSessao();
        esperar(100);
    }
    zuna::Sessao::instancia()->encerrar();
    return 0;
}
