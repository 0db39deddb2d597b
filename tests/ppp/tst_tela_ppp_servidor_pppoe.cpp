// The PPP screen's PPPoE server page and the "Conexões" sub-tabs against the
// simulated appliance: the servers table, the editor (values, checks,
// warnings, an unknown default profile and empty MTU/MRU sent back sound),
// the row actions with their exact commands, the reload order, the sessions
// table with its drop, its refusals and its failure display, and a
// read-only session.
#include "ApoioPpp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "ppp/PecasPpp.h"
#include "ppp/TelaPpp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <memory>

using zuna::Rotulo;
using zuna::TabelaCyber;
using zuna::TelaPpp;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace ppp = zuna::dominio::ppp;

namespace {

QString linhaTelaPppServidorPppoe(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' 'pppoe-servidor' ") + QString::fromUtf8(resto);
}

QJsonObject objetoDe(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// A server as the appliance stores it: the defaults of a new server, then `mais`.
QJsonObject servidor(const QString& placa, const QJsonObject& mais = {})
{
    QJsonObject s = objetoDe(R"({"enabled":true,"service_name":"","ac_name":"","default_profile":"",
        "max_sessions":100,"mtu":1480,"mru":1480,"mrru":0,"auth_pap":false,"auth_chap":true,"auth_mschap":true,
        "keepalive":30,"dns_primary":"","dns_secondary":"","one_session_per_user":false,"proxy_arp":false,
        "tcp_mss_fix":false,"console_port":0})");
    s.insert(QStringLiteral("interface"), placa);
    for (auto it = mais.begin(); it != mais.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QJsonObject sessao(const QString& usuario, const QString& link, const QJsonObject& mais = {})
{
    QJsonObject s{{"ip", "10.10.0.20"},         {"usuario", usuario}, {"bundle", "B-9"}, {"from", "aa:bb"},
                  {"mac", "aa:bb:cc:dd:ee:ff"}, {"interface", "ng5"}, {"link", link},    {"uptime", 3661}};
    for (auto it = mais.begin(); it != mais.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QJsonObject perfil(int id, const QString& nome)
{
    return {{"id", id},
            {"name", nome},
            {"local_address", ""},
            {"remote_address_pool", ""},
            {"dns_primary", ""},
            {"dns_secondary", ""},
            {"rate_limit_up", ""},
            {"rate_limit_down", ""},
            {"session_timeout", 0},
            {"idle_timeout", 0},
            {"comment", ""}};
}

// One answer of the scripted user: fill fields (label -> text), tick boxes, confirm.
struct Preenchimento {
    QList<std::pair<QString, QString>> campos;
    QList<std::pair<QString, bool>> caixas;
};

} // namespace

Q_DECLARE_METATYPE(Preenchimento)

class TesteTelaPppServidorPppoe : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaPpp> tela;

    // ---- the appliance ----

    QJsonObject grupo() const
    {
        return eq.estado(QStringLiteral("ppp")).value(QLatin1String("pppoe-servidor")).toObject();
    }
    void mudarGrupo(const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject e = eq.estado(QStringLiteral("ppp"));
        QJsonObject g = e.value(QLatin1String("pppoe-servidor")).toObject();
        mudar(g);
        e.insert(QStringLiteral("pppoe-servidor"), g);
        eq.definirEstado(QStringLiteral("ppp"), e);
    }
    void mudarEstado(const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject e = eq.estado(QStringLiteral("ppp"));
        mudar(e);
        eq.definirEstado(QStringLiteral("ppp"), e);
    }
    void definirServidores(const QJsonArray& lista)
    {
        mudarGrupo([&](QJsonObject& g) { g.insert(QStringLiteral("servers"), lista); });
    }
    void definirSessoes(const QString& placa, const QJsonArray& lista)
    {
        mudarGrupo([&](QJsonObject& g) {
            QJsonObject s = g.value(QLatin1String("sessions")).toObject();
            s.insert(placa, lista);
            g.insert(QStringLiteral("sessions"), s);
        });
    }
    QJsonObject guardado(const QString& placa) const
    {
        for (const QJsonValue& v : grupo().value(QLatin1String("servers")).toArray())
            if (v.toObject().value(QLatin1String("interface")).toString() == placa)
                return v.toObject();
        return {};
    }
    // What the appliance received besides the reads.
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!x.contains(QLatin1String("-ler'")) && !x.contains(QLatin1String("'ativos'")))
                l << x;
        return l;
    }

    // ---- the screen ----

    void abrir(const QString& chave)
    {
        if (!tela)
            tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"), false);
        zuna::teste::ppp::irParaAba(tela.get(), chave);
        QCOMPARE(tela->chaveVisivel(), chave);
        eq.limparComandos();
        tela->aoEntrar();
        esperar();
    }
    static void esperar() { QVERIFY(zuna::teste::esperarSemPedidos()); }
    TabelaCyber* tabelaServidores() const
    {
        return zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), QStringLiteral("psrv-servers"),
                                                          QStringLiteral("tabelaServidores"));
    }
    TabelaCyber* tabelaSessoes(const QString& chave = QStringLiteral("psrv-active")) const
    {
        return zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), chave, QStringLiteral("tabelaSessoes"));
    }
    Rotulo* contagem(const QString& chave, const char* nome) const
    {
        return zuna::teste::ppp::widgetDaAba<Rotulo>(tela.get(), chave, QLatin1String(nome));
    }
    zuna::BotaoCyber* botaoNovo() const
    {
        return zuna::teste::ppp::widgetDaAba<zuna::BotaoCyber>(tela.get(), QStringLiteral("psrv-servers"),
                                                               QStringLiteral("botaoNovoServidor"));
    }
    Rotulo* status() const { return zuna::teste::ppp::linhaDeStatus(tela.get()); }
    QStringList textosDaLinha(TabelaCyber* t, int r) const { return zuna::teste::textosDaLinha(t, r); }
    // One of a row's actions, as the fill gave it.
    struct Botao {
        TabelaCyber* tabela = nullptr;
        int linha = -1;
        int indice = -1;
        zuna::AcaoDaLinha acao;
        explicit operator bool() const { return tabela != nullptr; }
        QString icone() const { return acao.chave; }
        bool isEnabled() const { return acao.habilitada; }
        QString toolTip() const { return acao.dica; }
    };
    QList<Botao> botoes(TabelaCyber* t, int r) const
    {
        QList<Botao> saida;
        const QList<zuna::AcaoDaLinha> acoes = t->acoes(r);
        for (int i = 0; i < acoes.size(); ++i)
            saida.append(Botao{t, r, i, acoes.at(i)});
        return saida;
    }
    // Clicks a row's action where it is painted (or, for a disabled one, one
    // painted with the icon of an earlier one, or one of a tab not shown, so
    // never laid out, runs it as the click would) and waits for what it
    // sends and the reload after it.
    void clicar(const Botao& b)
    {
        QVERIFY(b);
        const QList<zuna::AcaoDaLinha> acoes = b.tabela->acoes(b.linha);
        int primeira = 0;
        while (primeira < acoes.size() && acoes.at(primeira).chave != b.acao.chave)
            ++primeira;
        if (b.acao.habilitada && primeira == b.indice && b.tabela->isVisible())
            QVERIFY(zuna::teste::acionarNaTabela(b.tabela, b.linha, b.acao.chave));
        else
            b.acao.acionar(false);
        QCoreApplication::processEvents();
        esperar();
    }
    void clicarNovo()
    {
        if (botaoNovo()->isEnabled())
            botaoNovo()->click();
        else
            emit botaoNovo()->clicked(false);
        QCoreApplication::processEvents();
        esperar();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void init()
    {
        eq.ferramenta(QStringLiteral("ppp"))->redefinirEstado();
        eq.limparFalhas();
        mudarGrupo([](QJsonObject& g) {
            g.insert(QStringLiteral("profiles"),
                     QJsonArray{perfil(3, QStringLiteral("residencial")), perfil(4, QStringLiteral("empresarial"))});
        });
    }
    void cleanup()
    {
        tela.reset();
        QVERIFY(zuna::teste::ppp::voltarAoAdmin(eq));
    }
    void cleanupTestCase()
    {
        tela.reset();
        zuna::Sessao::instancia()->encerrar();
    }

    // ---- reload order

    void ordemDasLeituras_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("semServidor");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("servidores") << "psrv-servers" << false
                                    << QStringList{linhaTelaPppServidorPppoe("'profiles-ler'"),
                                                   linhaTelaPppServidorPppoe("'config-ler'")};
        QTest::newRow("conexões") << "psrv-active" << false
                                  << QStringList{linhaTelaPppServidorPppoe("'config-ler'"),
                                                 linhaTelaPppServidorPppoe("'ativos' 'em1'")};
        QTest::newRow("conexões sem servidor")
            << "psrv-active" << true << QStringList{linhaTelaPppServidorPppoe("'config-ler'")};
    }
    void ordemDasLeituras()
    {
        QFETCH(QString, chave);
        QFETCH(bool, semServidor);
        if (semServidor)
            definirServidores({});
        abrir(chave);
        QTEST(eq.linhas(), "linhas");
        if (chave == QLatin1String("psrv-active")) {
            // The servers table follows the read too.
            QCOMPARE(tabelaServidores()->rowCount(), semServidor ? 0 : 2);
            QCOMPARE(tabelaSessoes()->rowCount(), semServidor ? 0 : 2);
            QCOMPARE(contagem(chave, "contagemSessoes")->texto(),
                     semServidor ? QStringLiteral("0 conexão(ões) agora.") : QStringLiteral("2 conexão(ões) agora."));
        }
    }

    // Several servers: only the first card in the appliance's list is asked.
    void soAPrimeiraPlaca()
    {
        definirServidores({servidor(QStringLiteral("em3")), servidor(QStringLiteral("em1"))});
        definirSessoes(QStringLiteral("em3"), {sessao(QStringLiteral("carla"), QStringLiteral("L-7"))});
        abrir(QStringLiteral("psrv-active"));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaTelaPppServidorPppoe("'config-ler'"), linhaTelaPppServidorPppoe("'ativos' 'em3'")}));
        QCOMPARE(tabelaSessoes()->texto(0, 0), QStringLiteral("carla"));
    }

    // ---- the servers table

    void tabelaDeServidores()
    {
        definirServidores(
            {servidor(QStringLiteral("em1"), objetoDe(R"({"service_name":"zuna","default_profile":"residencial",
                 "max_sessions":250,"auth_pap":true})")),
             servidor(QStringLiteral("em3"), objetoDe(R"({"enabled":false,"service_name":"   ","default_profile":"  ",
                 "auth_chap":false,"auth_mschap":false})"))});
        abrir(QStringLiteral("psrv-servers"));
        TabelaCyber* t = tabelaServidores();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(textosDaLinha(t, 0),
                 (QStringList{QString(), "em1", "zuna", "residencial", "250", "PAP, CHAP, MS-CHAP", QString()}));
        QCOMPARE(textosDaLinha(t, 1),
                 (QStringList{QString(), "em3", "(qualquer)", "padrão", "100", "NENHUMA", QString()}));
        QCOMPARE(contagem(QStringLiteral("psrv-servers"), "contagemServidores")->texto(),
                 QStringLiteral("2 servidor(es), 1 ligado(s)."));

        const zuna::Tema* tema = zuna::Tema::instancia();
        // The badge, and the texts of a server that is off muted.
        QCOMPARE(t->selos(0, 0).value(0).texto, QStringLiteral("LIGADO"));
        QCOMPARE(t->selos(1, 0).value(0).texto, QStringLiteral("PARADO"));
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(t->corDaCelula(1, c), tema->textoFraco());
            QVERIFY(t->corDaCelula(0, c) != tema->textoFraco());
        }
        // No method: "NENHUMA" in the danger colour, with its tooltip.
        QCOMPARE(t->corDaCelula(1, 5), tema->perigo());
        QCOMPARE(t->model()->index(1, 5).data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Sem PAP, CHAP nem MS-CHAP o servidor não confere senha nenhuma: qualquer um que "
                                "alcançar esta placa conecta."));
        QVERIFY(t->model()->index(0, 5).data(Qt::AccessibleDescriptionRole).toString().isEmpty());

        const QList<Botao> ligado = botoes(t, 0);
        const QList<Botao> parado = botoes(t, 1);
        QCOMPARE(ligado.size(), 5);
        QCOMPARE(ligado.at(0).icone(), QStringLiteral("parar"));
        QCOMPARE(parado.at(0).icone(), QStringLiteral("ligar"));
        QCOMPARE(parado.at(4).toolTip(),
                 QStringLiteral("Apagar os arquivos do servidor no equipamento — use quando "
                                "ele não sobe e a configuração está corrompida"));
        QVERIFY(botaoNovo()->isEnabled());
    }

    // From the keyboard: the row's menu names each action with its card
    // (the two with the remove icon apart), the files' removal is reached
    // from it, and Enter edits the server.
    void acoesDoServidorPeloTeclado()
    {
        abrir(QStringLiteral("psrv-servers"));
        TabelaCyber* t = tabelaServidores();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(
            zuna::teste::entradasDoMenu(t, 0),
            (QStringList{"Desligar este servidor (em1)", "Reiniciar este servidor (aplicar e reiniciar) (em1)",
                         "Editar este servidor (em1)", "Remover este servidor (em1)", "Apagar os arquivos do servidor no equipamento (em1)"}));

        UsuarioDeDialogos usuario;
        usuario.cancelar();
        std::unique_ptr<QMenu> menu(t->menuDaLinha(0));
        QAction* limpar = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Apagar os arquivos do servidor no equipamento (em1)"))
                limpar = a;
        QVERIFY(limpar && limpar->isEnabled());
        eq.limparComandos();
        limpar->trigger();
        QCoreApplication::processEvents();
        esperar();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Apagar os arquivos do servidor da placa em1?"));
        QVERIFY(mudancas().isEmpty());

        usuario.cancelar();
        t->setFocus();
        t->selecionarLinha(1);
        QTest::keyClick(t, Qt::Key_Return);
        QCoreApplication::processEvents();
        esperar();
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Servidor da placa em3"));
        QVERIFY(mudancas().isEmpty());
    }

    void tabelaVazia()
    {
        definirServidores({});
        abrir(QStringLiteral("psrv-servers"));
        QCOMPARE(tabelaServidores()->rowCount(), 0);
        QCOMPARE(
            tabelaServidores()->mensagemVazia(),
            QStringLiteral("Nenhum servidor configurado.\n\nO equipamento não atende quem disca por nenhuma placa."));
        QCOMPARE(contagem(QStringLiteral("psrv-servers"), "contagemServidores")->texto(),
                 QStringLiteral("0 servidor(es), 0 ligado(s)."));
    }

    // A failed read is said in the table, never as an empty list; a failed
    // reload keeps the rows shown.
    void leituraQueFalhou()
    {
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço ocupado.")));
        abrir(QStringLiteral("psrv-servers"));
        QCOMPARE(tabelaServidores()->rowCount(), 0);
        QCOMPARE(tabelaServidores()->mensagemMostrada(), QStringLiteral("Serviço ocupado."));

        eq.limparFalhas();
        tela->recarregar();
        esperar();
        QCOMPARE(tabelaServidores()->rowCount(), 2);
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço ocupado.")));
        tela->recarregar();
        esperar();
        QCOMPARE(tabelaServidores()->rowCount(), 2);
    }

    void ajuda()
    {
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        auto* botao = tela->findChild<zuna::BotaoCyber*>(QStringLiteral("ajudaServidorPppoe"));
        QVERIFY(botao);
        botao->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("AJUDA — PPP: SERVIDOR"));
        QVERIFY(!usuario.vistos().at(0).textoDaAjuda.isEmpty());
    }

    // ---- row actions

    // Switch, apply, clean and remove send exactly their command with the
    // trimmed card; clean and remove first ask for the card's name.
    void acoesDaLinha_data()
    {
        QTest::addColumn<int>("botao");
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<QString>("digitar");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ligar") << 0 << false << QString() << linhaTelaPppServidorPppoe("'config-ativar' 'em5'")
                               << "Servidor ligado.";
        QTest::newRow("desligar") << 0 << true << QString() << linhaTelaPppServidorPppoe("'config-desativar' 'em5'")
                                  << "Servidor desligado.";
        QTest::newRow("aplicar") << 1 << true << QString() << linhaTelaPppServidorPppoe("'aplicar' 'em5'")
                                 << "Servidor aplicado.";
        QTest::newRow("remover") << 3 << true << " EM5 " << linhaTelaPppServidorPppoe("'config-remover' 'em5'")
                                 << "Servidor removido.";
        QTest::newRow("limpar") << 4 << false << "em5" << linhaTelaPppServidorPppoe("'limpar' 'em5'")
                                << "Arquivos do servidor removidos.";
    }
    void acoesDaLinha()
    {
        QFETCH(int, botao);
        QFETCH(bool, ligado);
        QFETCH(QString, digitar);
        QFETCH(QString, esperada);
        QFETCH(QString, mensagem);
        definirServidores({servidor(QStringLiteral(" em5 "), QJsonObject{{"enabled", ligado}})});
        abrir(QStringLiteral("psrv-servers"));

        UsuarioDeDialogos usuario;
        if (!digitar.isEmpty()) {
            // A wrong word keeps the dialog open; the card's name in any case is taken.
            usuario.responder([digitar](DialogoAberto& d) {
                d.digitarConfirmacao(QStringLiteral("em6"));
                QVERIFY(!d.confirmar());
                d.digitarConfirmacao(digitar);
                QVERIFY(d.confirmar());
            });
        }
        eq.limparComandos();
        clicar(botoes(tabelaServidores(), 0).at(botao));
        QCOMPARE(mudancas(), QStringList{esperada});
        QCOMPARE(usuario.vistos().size(), digitar.isEmpty() ? 0 : 1);
        if (!digitar.isEmpty())
            QVERIFY(usuario.vistos().at(0).titulo.endsWith(QStringLiteral("da placa em5?")));
        QCOMPARE(status()->texto(), mensagem);
        QCOMPARE(status()->corAtual(), zuna::Tema::instancia()->ok());
        // The reload after the change.
        QCOMPARE(eq.linhas().last(), linhaTelaPppServidorPppoe("'config-ler'"));
    }

    void confirmacoesCanceladas_data()
    {
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("remover") << 3 << "Remover o servidor da placa em1?"
                                 << QStringList{"O equipamento deixa de atender quem disca pela placa em1.",
                                                "Quem estiver conectado por ela cai na hora.",
                                                "Os usuários, perfis e faixas continuam cadastrados."};
        QTest::newRow("limpar")
            << 4 << "Apagar os arquivos do servidor da placa em1?"
            << QStringList{"Isto não é o mesmo que remover o servidor: os arquivos que ele usa no equipamento são "
                           "apagados do disco.",
                           "Serve para quando o servidor não sobe e a configuração dele está corrompida — depois "
                           "disso, aplique de novo para o equipamento reescrevê-los.",
                           "Quem estiver conectado por esta placa cai."};
    }
    void confirmacoesCanceladas()
    {
        QFETCH(int, botao);
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        clicar(botoes(tabelaServidores(), 0).at(botao));
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(usuario.vistos().size(), 1);
        QTEST(usuario.vistos().at(0).titulo, "titulo");
        QFETCH(QStringList, textos);
        for (const QString& t : textos)
            QVERIFY2(usuario.vistos().at(0).textos.contains(t), qPrintable(t));
    }

    void alteracaoRecusada()
    {
        abrir(QStringLiteral("psrv-servers"));
        eq.definirFalha(
            QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
            zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço <b>ocupado</b>.")));
        clicar(botoes(tabelaServidores(), 0).at(1));
        QCOMPARE(status()->texto(), QStringLiteral("Serviço <b>ocupado</b>."));
        QCOMPARE(status()->corAtual(), zuna::Tema::instancia()->perigo());
        QCOMPARE(tabelaServidores()->rowCount(), 2); // the failed reload keeps the rows
    }

    // ---- the editor

    void editorNovo()
    {
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo servidor PPPoE"));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("O servidor fica ouvindo numa placa e atende quem disca por ela."));
            const QList<std::pair<const char*, const char*>> campos{
                {"Placa de rede", ""},          {"Nome do serviço", ""}, {"Nome do concentrador", ""},
                {"Máximo de conexões", "100"},  {"MTU", "1480"},         {"MRU", "1480"},
                {"Verificar a cada (s)", "30"}, {"DNS principal", ""},   {"DNS reserva", ""},
                {"Porta de console", ""}};
            for (const auto& [rotulo, valor] : campos) {
                QLineEdit* c = d.campo(QString::fromUtf8(rotulo));
                QVERIFY2(c, rotulo);
                QCOMPARE(c->text(), QString::fromUtf8(valor));
            }
            QCOMPARE(d.campo(QStringLiteral("MRU"))->placeholderText(), QStringLiteral("1480"));
            QCOMPARE(d.campo(QStringLiteral("Porta de console"))->placeholderText(),
                     QStringLiteral("vazio = desligada"));
            QComboBox* perfil = d.seletor(QStringLiteral("Perfil padrão"));
            QCOMPARE(perfil->currentText(), QStringLiteral("(nenhum)"));
            QCOMPARE(perfil->count(), 3);
            QCOMPARE(perfil->itemText(1), QStringLiteral("residencial"));
            const QList<std::pair<const char*, bool>> caixas{{"Aceitar PAP (senha em texto claro)", false},
                                                             {"Aceitar CHAP", true},
                                                             {"Aceitar MS-CHAP", true},
                                                             {"Uma conexão por usuário", false},
                                                             {"Responder por quem conecta (proxy ARP)", false},
                                                             {"Ajustar o tamanho dos pacotes (MSS)", false},
                                                             {"Servidor ligado", true}};
            for (const auto& [texto, marcada] : caixas)
                QCOMPARE(d.caixa(QString::fromUtf8(texto))->isChecked(), marcada);
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral(" em2 "));
            d.escolher(QStringLiteral("Perfil padrão"), QStringLiteral("empresarial"));
            QVERIFY(d.confirmar());
        });
        clicarNovo();
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(),
                 QStringList{linhaTelaPppServidorPppoe(
                     R"('config-salvar' '{"ac_name":"","auth_chap":true,"auth_mschap":true,)"
                     R"("auth_pap":false,"console_port":0,"default_profile":"empresarial",)"
                     R"("dns_primary":"","dns_secondary":"","enabled":true,"interface":"em2",)"
                     R"("keepalive":30,"max_sessions":100,"mrru":0,"mru":1480,"mtu":1480,)"
                     R"("one_session_per_user":false,"proxy_arp":false,"service_name":"",)"
                     R"("tcp_mss_fix":false}')")});
        QCOMPARE(status()->texto(), QStringLiteral("Servidor salvo."));
        QCOMPARE(tabelaServidores()->rowCount(), 3);
    }

    // An existing server: every value shown, an untouched save sends it back
    // unchanged (mrru included), a console port of 0 shows empty.
    void editorExistente()
    {
        definirServidores(
            {servidor(QStringLiteral("em1"), objetoDe(R"({"enabled":false,"service_name":"zuna","ac_name":"ac-1",
            "default_profile":"residencial","max_sessions":0,"mtu":1400,"mru":1450,"mrru":1600,"auth_pap":true,
            "auth_chap":false,"keepalive":0,"dns_primary":"1.1.1.1","dns_secondary":"8.8.8.8",
            "one_session_per_user":true,"proxy_arp":true,"tcp_mss_fix":true,"console_port":0})"))});
        abrir(QStringLiteral("psrv-servers"));
        const QJsonObject antes = guardado(QStringLiteral("em1"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Servidor da placa em1"));
            const QList<std::pair<const char*, const char*>> campos{{"Placa de rede", "em1"},
                                                                    {"Nome do serviço", "zuna"},
                                                                    {"Nome do concentrador", "ac-1"},
                                                                    {"Máximo de conexões", "0"},
                                                                    {"MTU", "1400"},
                                                                    {"MRU", "1450"},
                                                                    {"Verificar a cada (s)", "0"},
                                                                    {"DNS principal", "1.1.1.1"},
                                                                    {"DNS reserva", "8.8.8.8"},
                                                                    {"Porta de console", ""}};
            for (const auto& [rotulo, valor] : campos)
                QCOMPARE(d.campo(QString::fromUtf8(rotulo))->text(), QString::fromUtf8(valor));
            QCOMPARE(d.seletor(QStringLiteral("Perfil padrão"))->currentText(), QStringLiteral("residencial"));
            const QList<std::pair<const char*, bool>> caixas{{"Aceitar PAP (senha em texto claro)", true},
                                                             {"Aceitar CHAP", false},
                                                             {"Aceitar MS-CHAP", true},
                                                             {"Uma conexão por usuário", true},
                                                             {"Responder por quem conecta (proxy ARP)", true},
                                                             {"Ajustar o tamanho dos pacotes (MSS)", true},
                                                             {"Servidor ligado", false}};
            for (const auto& [texto, marcada] : caixas)
                QCOMPARE(d.caixa(QString::fromUtf8(texto))->isChecked(), marcada);
            // The maximum of 0 fails its check until it is changed.
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O máximo de conexões ao mesmo tempo vai de 1 a 10000."));
            d.preencher(QStringLiteral("Máximo de conexões"), QStringLiteral("0100"));
            QVERIFY(d.confirmar());
        });
        clicar(botoes(tabelaServidores(), 0).at(2));
        QCOMPARE(usuario.vistos().size(), 1); // PAP with MS-CHAP: no warning
        QJsonObject esperado = antes;
        esperado.insert(QStringLiteral("max_sessions"), 100);
        QCOMPARE(guardado(QStringLiteral("em1")), esperado);
    }

    // The checks in their order, each stopping at the first message.
    void validacao_data()
    {
        QTest::addColumn<Preenchimento>("preenchimento");
        QTest::addColumn<QString>("erro");
        const Preenchimento tudoErrado{{{"Placa de rede", "  "},
                                        {"Máximo de conexões", ""},
                                        {"MTU", "9000"},
                                        {"MRU", "14 92"},
                                        {"Verificar a cada (s)", "301"},
                                        {"Porta de console", "80"},
                                        {"DNS principal", "1.2.3"},
                                        {"DNS reserva", "x"}},
                                       {}};
        auto corrigir = [](Preenchimento p, int ate, const QList<std::pair<QString, QString>>& bons) {
            for (int i = 0; i < ate; ++i)
                p.campos[i].second = bons.at(i).second;
            return p;
        };
        const QList<std::pair<QString, QString>> bons{
            {"Placa de rede", "em2"}, {"Máximo de conexões", "10"},  {"MTU", ""},
            {"MRU", "1500"},          {"Verificar a cada (s)", "0"}, {"Porta de console", "0"},
            {"DNS principal", " "},   {"DNS reserva", "9.9.9.9"}};
        QTest::newRow("placa") << tudoErrado << "Informe a placa de rede.";
        QTest::newRow("máximo") << corrigir(tudoErrado, 1, bons)
                                << "O máximo de conexões ao mesmo tempo vai de 1 a 10000.";
        QTest::newRow("mtu") << corrigir(tudoErrado, 2, bons)
                             << "MTU: Numa conexão PPPoE o MTU vai de 576 a 1500 (o comum é 1492).";
        QTest::newRow("mru") << corrigir(tudoErrado, 3, bons) << "MRU: O MTU é um número inteiro.";
        QTest::newRow("intervalo") << corrigir(tudoErrado, 4, bons)
                                   << "O intervalo de verificação vai de 0 a 300 segundos.";
        QTest::newRow("console") << corrigir(tudoErrado, 5, bons)
                                 << "A porta de console vai de 1024 a 65535 (ou vazia para desligar).";
        QTest::newRow("dns principal") << corrigir(tudoErrado, 6, bons) << "DNS principal: ";
        QTest::newRow("dns reserva") << corrigir(tudoErrado, 7, bons) << "DNS reserva: ";
        QTest::newRow("tudo certo") << corrigir(tudoErrado, 8, bons) << QString();
    }
    void validacao()
    {
        QFETCH(Preenchimento, preenchimento);
        QFETCH(QString, erro);
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        QString visto;
        bool aceito = false;
        usuario.responder([&](DialogoAberto& d) {
            for (const auto& [rotulo, texto] : preenchimento.campos)
                d.preencher(rotulo, texto);
            aceito = d.confirmar();
            visto = d.erro();
            if (!aceito)
                d.cancelar();
        });
        clicarNovo();
        if (erro.isEmpty()) {
            QVERIFY(aceito);
            QCOMPARE(guardado(QStringLiteral("em2")).value(QLatin1String("mtu")).toInt(), 1480);
            QCOMPARE(guardado(QStringLiteral("em2")).value(QLatin1String("dns_primary")).toString(), QString());
            return;
        }
        QVERIFY(!aceito);
        // The IPv4 messages come from the shared check: only their prefix is ours.
        if (erro.endsWith(QLatin1String(": ")))
            QVERIFY2(visto.startsWith(erro) && visto.size() > erro.size(), qPrintable(visto));
        else
            QCOMPARE(visto, erro);
        QVERIFY(mudancas().isEmpty());
    }

    // The three warnings: when each shows, in which order, and that a
    // refusal ends everything silently.
    void avisos_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<Preenchimento>("preenchimento");
        QTest::addColumn<QStringList>("titulos");
        const QString semSenha = QStringLiteral("Este servidor não vai conferir senha");
        const QString legivel = QStringLiteral("A senha vai viajar legível");
        const QString placaServida = QStringLiteral("Esta placa já tem um servidor");
        auto caixas = [](bool pap, bool chap, bool mschap) {
            return QList<std::pair<QString, bool>>{
                {"Aceitar PAP (senha em texto claro)", pap}, {"Aceitar CHAP", chap}, {"Aceitar MS-CHAP", mschap}};
        };
        QTest::newRow("novo, nenhum aviso")
            << true << "em2" << Preenchimento{{}, caixas(false, true, false)} << QStringList{};
        QTest::newRow("novo, sem método e placa servida em outra caixa")
            << true << "EM1" << Preenchimento{{}, caixas(false, false, false)} << QStringList{semSenha, placaServida};
        QTest::newRow("novo, só PAP") << true << "em2" << Preenchimento{{}, caixas(true, false, false)}
                                      << QStringList{legivel};
        QTest::newRow("novo, PAP com MS-CHAP")
            << true << "em2" << Preenchimento{{}, caixas(true, false, true)} << QStringList{};
        QTest::newRow("novo, só PAP e placa servida")
            << true << "em3" << Preenchimento{{}, caixas(true, false, false)} << QStringList{legivel, placaServida};
        QTest::newRow("edição sem mudar a placa")
            << false << "em1" << Preenchimento{{{"Nome do serviço", "outro"}}, caixas(false, true, true)}
            << QStringList{};
        QTest::newRow("edição mudando só a caixa da placa")
            << false << "Em1" << Preenchimento{{}, caixas(false, true, true)} << QStringList{};
        QTest::newRow("edição para a placa de outro")
            << false << "em3" << Preenchimento{{}, caixas(false, true, true)} << QStringList{placaServida};
    }
    void avisos()
    {
        QFETCH(bool, novo);
        QFETCH(QString, placa);
        QFETCH(Preenchimento, preenchimento);
        QFETCH(QStringList, titulos);
        abrir(QStringLiteral("psrv-servers"));
        const QJsonObject antes = grupo();

        // First every warning refused at the last one: nothing is sent.
        for (const bool aceitarTodos : {false, true}) {
            UsuarioDeDialogos usuario;
            usuario.responder([&](DialogoAberto& d) {
                d.preencher(QStringLiteral("Placa de rede"), placa);
                for (const auto& [rotulo, texto] : preenchimento.campos)
                    d.preencher(rotulo, texto);
                for (const auto& [texto, marcada] : preenchimento.caixas)
                    d.marcar(texto, marcada);
                QVERIFY(d.confirmar());
            });
            for (int i = 0; i < titulos.size(); ++i) {
                if (aceitarTodos || i + 1 < titulos.size())
                    usuario.confirmar();
                else
                    usuario.cancelar();
            }
            eq.limparComandos();
            if (novo)
                clicarNovo();
            else
                clicar(botoes(tabelaServidores(), 0).at(2));
            QStringList vistos;
            for (const auto& v : usuario.vistos().mid(1))
                vistos << v.titulo;
            // The warnings close after the editor: the history lists the editor first.
            QCOMPARE(usuario.vistos().value(0).titulo,
                     novo ? QStringLiteral("Novo servidor PPPoE") : QStringLiteral("Servidor da placa em1"));
            QCOMPARE(vistos, titulos);
            if (!aceitarTodos && !titulos.isEmpty()) {
                QVERIFY(mudancas().isEmpty());
                QCOMPARE(grupo(), antes);
                QVERIFY(status()->isHidden());
            }
            if (aceitarTodos || titulos.isEmpty()) {
                QCOMPARE(mudancas().size(), 1);
                QVERIFY(mudancas().at(0).contains(QStringLiteral("\"interface\":\"%1\"").arg(placa)));
                break;
            }
        }
    }

    // A new server reads the servers before it sends (whether its card is
    // served): that read is the save's own. Saved while the screen's reads
    // wait on a slow appliance and the user leaves: it goes out once; when
    // its question can no longer open, nothing is sent, the line says so and
    // back on the screen the editor opens again on the typing.
    void novoQueLeAntesDeSair_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("placa livre") << QStringLiteral("em2") << false;
        QTest::newRow("placa servida") << QStringLiteral("em3") << true;
    }
    void novoQueLeAntesDeSair()
    {
        QFETCH(QString, placa);
        QFETCH(bool, pergunta);
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.responder([placa](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), placa);
            d.preencher(QStringLiteral("Nome do serviço"), QStringLiteral("digitado"));
            d.marcar(QStringLiteral("Aceitar PAP (senha em texto claro)"), false);
            d.marcar(QStringLiteral("Aceitar CHAP"), true);
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        eq.equipamento().alterarCenario([](zuna::sim::Cenario& c) { c.segurarLeituras = true; });
        tela->recarregar();
        botaoNovo()->click();
        QTRY_VERIFY_WITH_TIMEOUT(eq.retidas() >= 1, 10000);
        tela->sair();
        eq.equipamento().alterarCenario([](zuna::sim::Cenario& c) { c.segurarLeituras = false; });
        eq.equipamento().liberarRetidas();
        esperar();
        const QStringList enviadas = mudancas();
        if (!pergunta) {
            QCOMPARE(enviadas.size(), 1);
            QVERIFY2(enviadas.first().contains(QStringLiteral("digitado")), qPrintable(enviadas.first()));
        } else {
            QCOMPARE(enviadas, QStringList{});
            QVERIFY2(status()->texto().contains(QStringLiteral("Nada foi gravado")), qPrintable(status()->texto()));
        }
        QCOMPARE(usuario.vistos().size(), 1);

        QString servicoDeVolta;
        usuario.responder([&servicoDeVolta](DialogoAberto& d) {
            servicoDeVolta = d.campo(QStringLiteral("Nome do serviço"))->text();
            d.cancelar();
        });
        tela->entrar();
        esperar();
        if (pergunta)
            QTRY_COMPARE_WITH_TIMEOUT(servicoDeVolta, QStringLiteral("digitado"), 10000);
        QCOMPARE(usuario.vistos().size(), pergunta ? 2 : 1);
        QCOMPARE(mudancas().size(), enviadas.size());
    }

    void textosDosAvisos()
    {
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("<b>em1</b>"));
            for (const char* c : {"Aceitar CHAP", "Aceitar MS-CHAP"})
                d.marcar(QString::fromUtf8(c), false);
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        clicarNovo();
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).textos,
                 QStringList{QStringLiteral("Sem PAP, CHAP nem MS-CHAP, qualquer um que alcançar a placa <b>em1</b> "
                                            "consegue conectar — a lista de usuários deixa de valer para alguma "
                                            "coisa.")});
    }

    // A default profile the stored list does not hold (or a list not read
    // yet) stays selected under its own name and is sent back unchanged.
    void perfilQueNaoExisteMais_data()
    {
        QTest::addColumn<bool>("listaLida");
        QTest::newRow("lista lida") << true;
        QTest::newRow("lista não lida") << false;
    }
    void perfilQueNaoExisteMais()
    {
        QFETCH(bool, listaLida);
        definirServidores({servidor(QStringLiteral("em1"), QJsonObject{{"default_profile", "antigo"}})});
        // "Conexões" reads the servers but no profile.
        abrir(listaLida ? QStringLiteral("psrv-servers") : QStringLiteral("psrv-active"));
        QCOMPARE(tela->perfisForamLidos(ppp::Familia::Pppoe), listaLida);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QComboBox* perfil = d.seletor(QStringLiteral("Perfil padrão"));
            QCOMPARE(perfil->currentText(), QStringLiteral("antigo  (não existe mais)"));
            QCOMPARE(perfil->currentData().toString(), QStringLiteral("antigo"));
            QVERIFY(d.confirmar());
        });
        clicar(botoes(tabelaServidores(), 0).at(2));
        QCOMPARE(guardado(QStringLiteral("em1")).value(QLatin1String("default_profile")).toString(),
                 QStringLiteral("antigo"));
    }

    // An empty MTU or MRU is the server's usual 1480, never 0: the next edit
    // passes its checks.
    void mtuVazio()
    {
        abrir(QStringLiteral("psrv-servers"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("MTU"), QStringLiteral(" "));
            d.preencher(QStringLiteral("MRU"), QString());
            d.preencher(QStringLiteral("Porta de console"), QString());
            QVERIFY(d.confirmar());
        });
        clicar(botoes(tabelaServidores(), 0).at(2));
        const QJsonObject s = guardado(QStringLiteral("em1"));
        QCOMPARE(s.value(QLatin1String("mtu")).toInt(), 1480);
        QCOMPARE(s.value(QLatin1String("mru")).toInt(), 1480);
        QCOMPARE(s.value(QLatin1String("console_port")).toInt(), 0);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("MRU"))->text(), QStringLiteral("1480"));
            QVERIFY(d.confirmar());
        });
        clicar(botoes(tabelaServidores(), 0).at(2));
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(usuario.vistos().last().aceito);
    }

    // ---- sessions

    void tabelaDeSessoes()
    {
        definirSessoes(QStringLiteral("em1"),
                       {sessao(QStringLiteral("ana"), QStringLiteral("L-1")), QJsonObject{{"link", "L-2"}},
                        sessao(QStringLiteral("<b>bia</b>"), QStringLiteral("L-3"), QJsonObject{{"uptime", 59}})});
        abrir(QStringLiteral("psrv-active"));
        TabelaCyber* t = tabelaSessoes();
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(textosDaLinha(t, 0),
                 (QStringList{"ana", "10.10.0.20", "aa:bb:cc:dd:ee:ff", "1 h 1 min", "ng5", QString()}));
        QCOMPARE(textosDaLinha(t, 1), (QStringList{"—", "—", "—", "—", "—", QString()}));
        QCOMPARE(textosDaLinha(t, 2).at(3), QStringLiteral("59 s"));
        QCOMPARE(contagem(QStringLiteral("psrv-active"), "contagemSessoes")->texto(),
                 QStringLiteral("3 conexão(ões) agora."));
        // The action says what it does in its own words; the row's menu adds
        // the row's name, as plain text whatever the user name holds.
        const Botao b = botoes(t, 2).value(0);
        QVERIFY(b && b.isEnabled());
        QCOMPARE(b.toolTip(), QStringLiteral("Derrubar esta conexão"));
        QVERIFY(zuna::teste::entradasDoMenu(t, 2).contains(QStringLiteral("Derrubar esta conexão (<b>bia</b>)")));
    }

    // The L2TP copy: four columns, no drop, the stuck-tunnel row hidden.
    void sessoesL2tp()
    {
        abrir(QStringLiteral("lsrv-active"));
        TabelaCyber* t = tabelaSessoes(QStringLiteral("lsrv-active"));
        QVERIFY(t);
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("LIGAÇÃO"));
        QWidget* pagina = zuna::teste::ppp::paginaDaAba(tela.get(), QStringLiteral("lsrv-active"));
        QVERIFY(t->rowCount() > 0);
        QVERIFY(t->acoes(0).isEmpty());
        QVERIFY(pagina->findChild<QWidget*>(QStringLiteral("linhaTuneisPresos")));
    }

    void derrubar()
    {
        abrir(QStringLiteral("psrv-active"));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        clicar(botoes(tabelaSessoes(), 0).value(0));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Derrubar a conexão de ana.silva?"));
        QCOMPARE(usuario.vistos().at(0).textos,
                 (QStringList{"A conexão cai agora: quem está do outro lado perde o acesso no meio do que estiver "
                              "fazendo.",
                              "Endereço 10.10.0.11 · interface ng0",
                              "Isto não bloqueia o cliente: o roteador dele costuma discar de novo em segundos. Para "
                              "tirar de vez, desative o usuário na aba Usuários."}));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaTelaPppServidorPppoe("'desconectar' 'em1' 'L-1'"),
                              linhaTelaPppServidorPppoe("'config-ler'"), linhaTelaPppServidorPppoe("'ativos' 'em1'")}));
        QCOMPARE(status()->texto(), QStringLiteral("Sessão derrubada."));
        QCOMPARE(tabelaSessoes()->rowCount(), 1);
    }

    // The address line: "—" for one missing value, left out when both are.
    void linhaDoEndereco_data()
    {
        QTest::addColumn<QJsonObject>("mais");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("endereco");
        QTest::newRow("sem ip") << QJsonObject{{"ip", ""}} << "Derrubar a conexão de ana?"
                                << "Endereço — · interface ng5";
        QTest::newRow("sem os dois") << QJsonObject{{"ip", ""}, {"interface", ""}} << "Derrubar a conexão de ana?"
                                     << QString();
        QTest::newRow("sem usuário, com marcação")
            << QJsonObject{{"usuario", ""}, {"interface", "<i>ng5</i>"}} << "Derrubar a conexão de L-5?"
            << "Endereço 10.10.0.20 · interface <i>ng5</i>";
    }
    void linhaDoEndereco()
    {
        QFETCH(QJsonObject, mais);
        QFETCH(QString, endereco);
        definirSessoes(QStringLiteral("em1"), {sessao(QStringLiteral("ana"), QStringLiteral("L-5"), mais)});
        abrir(QStringLiteral("psrv-active"));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        clicar(botoes(tabelaSessoes(), 0).value(0));
        QVERIFY(eq.linhas().isEmpty());
        QTEST(usuario.vistos().at(0).titulo, "titulo");
        const QStringList textos = usuario.vistos().at(0).textos;
        QCOMPARE(textos.size(), endereco.isEmpty() ? 2 : 3);
        if (!endereco.isEmpty())
            QCOMPARE(textos.at(1), endereco);
    }

    // The refusals, in order: read-only first, then no link, then no card.
    void recusasDaDerrubada_data()
    {
        QTest::addColumn<bool>("leitura");
        QTest::addColumn<bool>("semLink");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("leitura e sem link") << true << true << "Sua sessão é somente leitura.";
        QTest::newRow("leitura") << true << false << "Sua sessão é somente leitura.";
        QTest::newRow("sem link") << false << true
                                  << "Este equipamento não informa o link da sessão — atualize os binários do Zuna "
                                     "para derrubar conexões por aqui.";
    }
    void recusasDaDerrubada()
    {
        QFETCH(bool, leitura);
        QFETCH(bool, semLink);
        QFETCH(QString, mensagem);
        if (semLink)
            mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("sessoes_sem_link"), true); });
        if (leitura)
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        abrir(QStringLiteral("psrv-active"));
        const Botao b = botoes(tabelaSessoes(), 0).value(0);
        QVERIFY(b);
        QVERIFY(!b.isEnabled());
        // The disabled drop says why: no link first, else the read-only login.
        QCOMPARE(b.toolTip(),
                 semLink ? QStringLiteral("Este equipamento ainda não informa o link da sessão — atualize os binários "
                                          "do Zuna para poder derrubar a conexão por aqui.")
                         : QStringLiteral("Derrubar: sua sessão é somente leitura."));
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        clicar(b);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(status()->texto(), mensagem);
        QVERIFY(status()->isVisible());
        QCOMPARE(status()->corAtual(), zuna::Tema::instancia()->perigo());
    }

    // A list shown without a card to name (no read has given one).
    void derrubadaSemPlaca()
    {
        tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-active"), false);
        ppp::SessaoAtiva s;
        s.usuario = QStringLiteral("ana");
        s.link = QStringLiteral("L-1");
        tela->aplicarSessoes(ppp::Familia::Pppoe, {s});
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        clicar(botoes(tabelaSessoes(), 0).value(0));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(status()->texto(),
                 QStringLiteral("Não sei de qual servidor é esta conexão. Atualize a lista e tente de novo."));
    }

    // A long list (its rows built on a pool thread): every row is in the
    // table and the last one drops its own session.
    void listaLonga()
    {
        tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-active"), false);
        QList<ppp::SessaoAtiva> sessoes(int(zuna::tabelaEmLote::kLinhasNaHora) + 200);
        for (int i = 0; i < sessoes.size(); ++i) {
            sessoes[i].usuario = QStringLiteral("u%1").arg(i);
            sessoes[i].link = QStringLiteral("L-%1").arg(i);
        }
        tela->aplicarSessoes(ppp::Familia::Pppoe, sessoes, QStringLiteral("em1"));
        QTRY_COMPARE_WITH_TIMEOUT(tabelaSessoes()->rowCount(), int(sessoes.size()), 30000);
        const int ultima = int(sessoes.size()) - 1;
        QCOMPARE(tabelaSessoes()->texto(ultima, 0), QStringLiteral("u%1").arg(ultima));
        QCOMPARE(contagem(QStringLiteral("psrv-active"), "contagemSessoes")->texto(),
                 QStringLiteral("%1 conexão(ões) agora.").arg(sessoes.size()));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicar(botoes(tabelaSessoes(), ultima).value(0));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Derrubar a conexão de u%1?").arg(ultima));
        tela->aplicarSessoes(ppp::Familia::L2tp, sessoes.mid(0, 3));
        QCOMPARE(tabelaSessoes(QStringLiteral("lsrv-active"))->rowCount(), 3);
        QCOMPARE(contagem(QStringLiteral("lsrv-active"), "contagemSessoes")->texto(),
                 QStringLiteral("3 conexão(ões) agora."));
    }

    // A drop names the card its row was read for, even when a later read has
    // already moved on to another card.
    void derrubadaNaPlacaDaLinha()
    {
        definirSessoes(QStringLiteral("em3"), {sessao(QStringLiteral("carla"), QStringLiteral("L-7"))});
        abrir(QStringLiteral("psrv-active"));
        QCOMPARE(tabelaSessoes()->texto(0, 0), QStringLiteral("ana.silva"));
        const Botao b = botoes(tabelaSessoes(), 0).value(0);

        // The next reload finds em3 first; its session read is slow.
        mudarGrupo([](QJsonObject& g) {
            QJsonArray s = g.value(QLatin1String("servers")).toArray();
            g.insert(QStringLiteral("servers"), QJsonArray{s.at(1), s.at(0)});
        });
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"), zuna::sim::Falha::retida());
        tela->recarregar();
        // The reload's reads of this tool before em3's sessions go on.
        const QString ativosEm3 = linhaTelaPppServidorPppoe("'ativos' 'em3'");
        for (;;) {
            QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
            if (eq.linhas().last() == ativosEm3)
                break;
            const qsizetype vistas = eq.linhas().size();
            eq.liberarRetidas();
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() > vistas, 10000);
        }
        QCoreApplication::processEvents();
        QCOMPARE(tabelaSessoes()->texto(0, 0), QStringLiteral("ana.silva")); // not refilled yet

        // The drop is asked on the row as it is; the slow read answers once
        // it was (the drop waits behind it) and moves the table to em3.
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            QVERIFY(d.confirmar());
            QTimer::singleShot(0, &eq, [this] { eq.limparFalhas(); });
        });
        clicar(b);
        QVERIFY(eq.linhas().contains(linhaTelaPppServidorPppoe("'desconectar' 'em1' 'L-1'")));
        QCOMPARE(status()->texto(), QStringLiteral("Sessão derrubada."));
    }

    // A failed read empties the table and says so; the next good read brings
    // the count back in its usual tone.
    void leituraQueFalha_data()
    {
        QTest::addColumn<QString>("quebra");
        QTest::newRow("servidores") << "config-ler";
        QTest::newRow("sessões") << "ativos";
    }
    void leituraQueFalha()
    {
        QFETCH(QString, quebra);
        abrir(QStringLiteral("psrv-active"));
        QCOMPARE(tabelaSessoes()->rowCount(), 2);
        if (quebra == QLatin1String("config-ler"))
            eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                            zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Sem servidores.")));
        else
            mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("sessoes_indisponiveis"), true); });
        tela->recarregar();
        esperar();
        Rotulo* conta = contagem(QStringLiteral("psrv-active"), "contagemSessoes");
        QCOMPARE(tabelaSessoes()->rowCount(), 0);
        QCOMPARE(conta->texto(), QStringLiteral("Erro ao buscar conexões."));
        QCOMPARE(conta->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(status()->isVisible());
        QCOMPARE(status()->corAtual(), zuna::Tema::instancia()->perigo());
        QCOMPARE(status()->texto(),
                 quebra == QLatin1String("config-ler") ? QStringLiteral("Sem servidores.")
                                                       : QStringLiteral("Não consegui falar com o serviço PPPoE."));

        eq.limparFalhas();
        eq.ferramenta(QStringLiteral("ppp"))->redefinirEstado();
        tela->recarregar();
        esperar();
        QCOMPARE(tabelaSessoes()->rowCount(), 2);
        QCOMPARE(conta->texto(), QStringLiteral("2 conexão(ões) agora."));
        QCOMPARE(conta->corAtual(), zuna::Tema::instancia()->textoFraco());
    }

    // Pictures for a person to look at (ZUNA_FOTOS=<folder>): both sub-tabs
    // (and the L2TP copy) and the editor, in the three themes, with long and
    // markup-looking appliance texts.
    void fotografar()
    {
        const QString pasta = qEnvironmentVariable("ZUNA_FOTOS");
        if (pasta.isEmpty())
            QSKIP("ZUNA_FOTOS não definido");
        definirServidores(
            {servidor(QStringLiteral("em1"),
                      objetoDe(R"({"service_name":"<b>provedor-de-fibra-do-bairro-com-nome-bem-comprido</b>",
                 "default_profile":"residencial","max_sessions":2500,"auth_pap":true})")),
             servidor(QStringLiteral("vlan100"), objetoDe(R"({"enabled":false,"default_profile":"<i>antigo</i>",
                 "auth_chap":false,"auth_mschap":false})")),
             servidor(QStringLiteral("em3"), objetoDe(R"({"service_name":"   "})"))});
        definirSessoes(QStringLiteral("em1"),
                       {sessao(QStringLiteral("ana.silva"), QStringLiteral("L-1")),
                        sessao(QStringLiteral("<b>cliente</b>-com-um-nome-de-usuário-muito-longo@provedor.example"),
                               QStringLiteral("L-2"), QJsonObject{{"uptime", 200000}}),
                        QJsonObject{{"usuario", "sem-link"}, {"ip", "10.10.0.30"}}});
        zuna::Tema* tema = zuna::Tema::instancia();
        const QStringList temas{QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")};
        for (const QString& chave :
             {QStringLiteral("psrv-servers"), QStringLiteral("psrv-active"), QStringLiteral("lsrv-active")}) {
            abrir(chave);
            for (const QString& t : temas) {
                tema->definirVariante(zuna::Tema::varianteDoNome(t));
                QTest::qWait(150);
                tela->grab().save(QStringLiteral("%1/ppp-%2-%3.png").arg(pasta, chave, t));
            }
        }
        abrir(QStringLiteral("psrv-servers"));
        for (const QString& t : temas) {
            tema->definirVariante(zuna::Tema::varianteDoNome(t));
            UsuarioDeDialogos usuario;
            usuario.responder([&](DialogoAberto& d) {
                d.preencher(QStringLiteral("MRU"), QStringLiteral("15000"));
                QVERIFY(!d.confirmar());
                QTest::qWait(150);
                d.dialogo()->grab().save(QStringLiteral("%1/ppp-editor-%2.png").arg(pasta, t));
                d.cancelar();
            });
            clicar(botoes(tabelaServidores(), 1).at(2));
        }
        tema->definirVariante(zuna::Tema::Neon);
    }

    // ---- read-only

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        abrir(QStringLiteral("psrv-servers"));
        QCOMPARE(tabelaServidores()->rowCount(), 2);
        QVERIFY(!botaoNovo()->isEnabled());
        const QList<Botao> b = botoes(tabelaServidores(), 0);
        QCOMPARE(b.size(), 5);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!b.at(i).isEnabled());
            QCOMPARE(b.at(i).toolTip(), QStringLiteral("%1: sua sessão é somente leitura.").arg(b.at(i).acao.texto));
        }
        QVERIFY(!b.at(4).isEnabled());
        QCOMPARE(b.at(4).toolTip(),
                 QStringLiteral("Apagar os arquivos do servidor no equipamento — use quando ele "
                                "não sobe e a configuração está corrompida"));

        // Every change reached anyway is refused before anything is shown or sent.
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        clicarNovo();
        for (const Botao& x : b)
            clicar(x);
        abrir(QStringLiteral("psrv-active"));
        clicar(botoes(tabelaSessoes(), 0).value(0));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(mudancas().isEmpty());
        QCOMPARE(status()->texto(), QStringLiteral("Sua sessão é somente leitura."));
    }
};

ZUNA_TESTE_MAIN(tst_tela_ppp_servidor_pppoe, TesteTelaPppServidorPppoe)
#include "tst_tela_ppp_servidor_pppoe.moc"
