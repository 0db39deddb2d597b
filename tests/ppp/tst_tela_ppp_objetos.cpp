// The PPP screen's pools, profiles and dial-in users against the simulated
// appliance: both families kept apart, the cells of the three tables, the
// marks of names that point at nothing, the editors (checks, duplicates, the
// choices of a name that differs only in letter case or no longer exists),
// the warnings and typed confirmations about who uses a pool or a profile,
// the passwords of dial-in users and a read-only session.
#include "ApoioPpp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "ppp/TelaPpp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <memory>

using zuna::TabelaCyber;
using zuna::TelaPpp;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kPppTelaPppObjetos = QStringLiteral("'/opt/zuna/bin/ppp'");

QString linhaTelaPppObjetos(const QString& grupo, const QString& verbo, const QString& argumento = {})
{
    QString l = QStringLiteral("%1 '%2' '%3'").arg(kPppTelaPppObjetos, grupo, verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

QString grupoDa(const QString& chave)
{
    return chave.startsWith(QLatin1String("psrv-")) ? QStringLiteral("pppoe-servidor")
                                                    : QStringLiteral("l2tp-servidor");
}

QJsonObject pool(int id, const QString& nome, const QString& inicio, const QString& fim, const QString& comentario = {})
{
    return {{"id", id}, {"name", nome}, {"range_start", inicio}, {"range_end", fim}, {"comment", comentario}};
}

QJsonObject perfil(int id, const QString& nome, const QString& faixa, const QJsonObject& mais = {})
{
    QJsonObject p{{"id", id},
                  {"name", nome},
                  {"local_address", ""},
                  {"remote_address_pool", faixa},
                  {"dns_primary", ""},
                  {"dns_secondary", ""},
                  {"rate_limit_up", ""},
                  {"rate_limit_down", ""},
                  {"session_timeout", 0},
                  {"idle_timeout", 0},
                  {"comment", ""}};
    for (auto it = mais.begin(); it != mais.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

QJsonObject usuario(int id, const QString& nome, const QString& perfilDoUsuario, const QJsonObject& mais = {})
{
    QJsonObject u{{"id", id},
                  {"username", nome},
                  {"password", "senha-" + nome},
                  {"profile", perfilDoUsuario},
                  {"remote_address", ""},
                  {"caller_id", ""},
                  {"comment", ""},
                  {"disabled", false}};
    for (auto it = mais.begin(); it != mais.end(); ++it)
        u.insert(it.key(), it.value());
    return u;
}

// Confirms an editor: accepted when `erro` is empty, else refused with a
// message that starts with `erro`, and then cancelled.
void confirmarOuRecusar(DialogoAberto& d, const QString& erro)
{
    const bool aceito = d.confirmar();
    QCOMPARE(aceito, erro.isEmpty());
    if (!aceito) {
        QVERIFY2(d.erro().startsWith(erro), qPrintable(d.erro()));
        d.cancelar();
    }
}

} // namespace

class TesteTelaPppObjetos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaPpp> tela;

    // ---- the appliance ----

    QJsonObject grupo(const QString& nome) const { return eq.estado(QStringLiteral("ppp")).value(nome).toObject(); }
    void mudarGrupo(const QString& nome, const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject e = eq.estado(QStringLiteral("ppp"));
        QJsonObject g = e.value(nome).toObject();
        mudar(g);
        e.insert(nome, g);
        eq.definirEstado(QStringLiteral("ppp"), e);
    }
    void definirLista(const QString& nomeDoGrupo, const char* chave, const QJsonArray& lista)
    {
        mudarGrupo(nomeDoGrupo, [&](QJsonObject& g) { g.insert(QLatin1String(chave), lista); });
    }
    QJsonObject guardado(const QString& nomeDoGrupo, const char* chave, const QString& campo, const QString& nome) const
    {
        for (const QJsonValue& v : grupo(nomeDoGrupo).value(QLatin1String(chave)).toArray())
            if (v.toObject().value(campo).toString() == nome)
                return v.toObject();
        return {};
    }

    // ---- the screen ----

    void novaTela() { tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("pppoe-client"), false); }
    // Shows the sub-tab `chave` ("psrv-pools", "lsrv-secrets", ...), enters
    // the screen and waits until every read has been answered.
    void abrir(const QString& chave)
    {
        zuna::teste::ppp::irParaAba(tela.get(), chave);
        QCOMPARE(tela->chaveVisivel(), chave);
        eq.limparComandos();
        tela->aoEntrar();
        esperar();
    }
    // Until no request is waiting and none follows: a reply may open a dialog
    // (on the next turn of the event loop) whose answer sends another request.
    static void esperar()
    {
        QVERIFY(zuna::teste::esperarSemPedidos());
    }
    QWidget* pagina(const QString& chave) const { return tela->findChild<QWidget*>(chave); }
    TabelaCyber* tabela(const QString& chave) const
    {
        const char* nome = chave.endsWith(QLatin1String("pools")) ? "tabelaPools"
            : chave.endsWith(QLatin1String("profiles"))           ? "tabelaPerfis"
                                                                  : "tabelaUsuarios";
        return pagina(chave)->findChild<TabelaCyber*>(QLatin1String(nome));
    }
    // A cell's own tooltip, plain (the table shows it as written); empty when none.
    static QString dica(const TabelaCyber* t, int r, int c)
    {
        return t->model()->index(r, c).data(Qt::AccessibleDescriptionRole).toString();
    }
    QString contagem(const QString& chave) const
    {
        const char* nome = chave.endsWith(QLatin1String("pools")) ? "contagemPools"
            : chave.endsWith(QLatin1String("profiles"))           ? "contagemPerfis"
                                                                  : "contagemUsuarios";
        return pagina(chave)->findChild<zuna::Rotulo*>(QLatin1String(nome))->texto();
    }
    zuna::BotaoCyber* botaoNovo(const QString& chave) const
    {
        const char* nome = chave.endsWith(QLatin1String("pools")) ? "botaoNovaPool"
            : chave.endsWith(QLatin1String("profiles"))           ? "botaoNovoPerfil"
                                                                  : "botaoNovoUsuario";
        return pagina(chave)->findChild<zuna::BotaoCyber*>(QLatin1String(nome));
    }
    zuna::Rotulo* status() const { return zuna::teste::ppp::linhaDeStatus(tela.get()); }
    int linhaDe(const QString& chave, const QString& nome) const
    {
        return zuna::teste::linhaNaTabela(tabela(chave), nome, chave.endsWith(QLatin1String("secrets")) ? 1 : 0);
    }
    QStringList textosDaLinha(const QString& chave, int r) const
    {
        return zuna::teste::textosDaLinha(tabela(chave), r);
    }
    // Clicks a row's button and waits for what it sends (and the reload after it).
    void clicar(const QString& chave, const QString& nome, const QString& icone)
    {
        const int r = linhaDe(chave, nome);
        QVERIFY2(r >= 0 && zuna::teste::acionarNaTabela(tabela(chave), r, icone),
                 qPrintable(QStringLiteral("%1 de %2").arg(icone, nome)));
        QCoreApplication::processEvents();
        esperar();
    }
    void clicarNovo(const QString& chave)
    {
        botaoNovo(chave)->click();
        QCoreApplication::processEvents();
        esperar();
    }
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!x.contains(QLatin1String("-ler'")))
                l << x;
        return l;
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
        novaTela();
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

    // Each family reads and writes through its own group; a change in one
    // neither touches nor reloads the other family's table.
    void familiasSeparadas_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("outra");
        QTest::addColumn<QStringList>("leituras"); // the reads of the sub-tab, in order
        QTest::addColumn<QString>("salvar");       // the save line, after the group
        QTest::addColumn<QString>("mensagem");
        const QString pool = QStringLiteral(
            R"('pool-salvar' '{"comment":"","id":0,"name":"nova","range_end":"10.99.0.9","range_start":"10.99.0.1"}')");
        const QString perfil = QStringLiteral(
            R"('profile-salvar' '{"comment":"","dns_primary":"","dns_secondary":"","id":0,"idle_timeout":0,)"
            R"("local_address":"","name":"nova","rate_limit_down":"","rate_limit_up":"","remote_address_pool":"",)"
            R"("session_timeout":0}')");
        const QString usuario = QStringLiteral("'secret-salvar' -");
        for (const bool pppoe : {true, false}) {
            const QString p = pppoe ? QStringLiteral("psrv-") : QStringLiteral("lsrv-");
            const QString o = pppoe ? QStringLiteral("lsrv-") : QStringLiteral("psrv-");
            const char* f = pppoe ? "pppoe " : "l2tp ";
            QTest::newRow(qPrintable(f + QStringLiteral("faixas")))
                << p + "pools" << o + "pools" << QStringList{"pools-ler"} << pool << "Faixa salva.";
            QTest::newRow(qPrintable(f + QStringLiteral("perfis")))
                << p + "profiles" << o + "profiles" << QStringList{"pools-ler", "profiles-ler"} << perfil
                << "Perfil salvo.";
            QTest::newRow(qPrintable(f + QStringLiteral("usuários")))
                << p + "secrets" << o + "secrets" << QStringList{"profiles-ler", "secrets-ler"} << usuario
                << "Usuário salvo.";
        }
    }
    void familiasSeparadas()
    {
        QFETCH(QString, chave);
        QFETCH(QString, outra);
        QFETCH(QStringList, leituras);
        QFETCH(QString, salvar);
        QFETCH(QString, mensagem);
        abrir(outra);
        const int linhasDaOutra = tabela(outra)->rowCount();
        QVERIFY(linhasDaOutra > 0);
        const QJsonObject estadoDaOutra = grupo(grupoDa(outra));
        abrir(chave);
        QStringList lidas;
        for (const QString& v : leituras)
            lidas << linhaTelaPppObjetos(grupoDa(chave), v);
        QCOMPARE(eq.linhas(), lidas);

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            for (const char* nome : {"Nome da faixa", "Nome do perfil", "Usuário"})
                if (d.campo(QString::fromUtf8(nome)))
                    d.preencher(QString::fromUtf8(nome), QStringLiteral(" nova "));
            if (d.campo(QStringLiteral("Primeiro endereço"))) {
                d.preencher(QStringLiteral("Primeiro endereço"), QStringLiteral("10.99.0.1"));
                d.preencher(QStringLiteral("Último endereço"), QStringLiteral("10.99.0.9 "));
            }
            if (d.campo(QStringLiteral("Senha")))
                d.preencher(QStringLiteral("Senha"), QStringLiteral("segredo"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarNovo(chave);
        // The list read right before the save (one of the tab's reads), the
        // save, the reload.
        QVERIFY2(lidas.contains(eq.linhas().value(0)), qPrintable(eq.linhas().value(0)));
        QCOMPARE(eq.linhas().mid(1),
                 QStringList{QStringLiteral("%1 '%2' %3").arg(kPppTelaPppObjetos, grupoDa(chave), salvar)} + lidas);
        QCOMPARE(status()->texto(), mensagem);
        QVERIFY(linhaDe(chave, QStringLiteral("nova")) >= 0);
        QCOMPARE(tabela(outra)->rowCount(), linhasDaOutra);
        QCOMPARE(grupo(grupoDa(outra)), estadoDaOutra);
    }

    void celulasDasFaixas_data()
    {
        QTest::addColumn<QJsonObject>("registro");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("com comentário") << pool(1, "a", "10.0.0.1", "10.0.0.9", " bairro ")
                                        << QStringList{"a", "10.0.0.1", "10.0.0.9", " bairro ", ""};
        QTest::newRow("comentário vazio")
            << pool(1, "a", "10.0.0.1", "10.0.0.9") << QStringList{"a", "10.0.0.1", "10.0.0.9", "—", ""};
        QTest::newRow("comentário de espaços")
            << pool(1, "a", "10.0.0.1", "10.0.0.9", "   ") << QStringList{"a", "10.0.0.1", "10.0.0.9", "—", ""};
    }
    void celulasDasFaixas()
    {
        QFETCH(QJsonObject, registro);
        QFETCH(QStringList, esperado);
        definirLista("pppoe-servidor", "pools", {registro});
        abrir(QStringLiteral("psrv-pools"));
        QCOMPARE(tabela("psrv-pools")->rowCount(), 1);
        QCOMPARE(textosDaLinha("psrv-pools", 0), esperado);
        QCOMPARE(contagem("psrv-pools"), QStringLiteral("1 faixa(s) de endereço."));
    }

    void faixasVazias()
    {
        definirLista("pppoe-servidor", "pools", {});
        abrir(QStringLiteral("psrv-pools"));
        QCOMPARE(tabela("psrv-pools")->rowCount(), 0);
        QCOMPARE(contagem("psrv-pools"), QStringLiteral("0 faixa(s) de endereço."));
        QCOMPARE(tabela("psrv-pools")->mensagemVazia(),
                 QStringLiteral("Nenhuma faixa.\n\nSem faixa, quem discar conecta e fica sem endereço nenhum."));
    }

    // A long list (its rows built on a pool thread): every row is in the
    // table and the last one acts on its own pool.
    void listaLonga()
    {
        const int quantas = int(zuna::tabelaEmLote::kLinhasNaHora) + 20;
        QJsonArray pools;
        for (int i = 1; i <= quantas; ++i)
            pools.append(pool(i, QStringLiteral("f%1").arg(i), "10.0.0.1", "10.0.0.9"));
        definirLista("pppoe-servidor", "pools", pools);
        abrir(QStringLiteral("psrv-pools"));
        QTRY_COMPARE_WITH_TIMEOUT(tabela("psrv-pools")->rowCount(), quantas, 30000);
        QCOMPARE(contagem("psrv-pools"), QStringLiteral("%1 faixa(s) de endereço.").arg(quantas));
        const QString ultima = QStringLiteral("f%1").arg(quantas);
        QCOMPARE(linhaDe("psrv-pools", ultima), quantas - 1);
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicar(QStringLiteral("psrv-pools"), ultima, QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Faixa %1").arg(ultima));
    }

    // A sub-tab left lets go of its long list (the page reads it again when
    // shown): its table and the family's cache are empty meanwhile, and on
    // return every row is back, on the row selected, acting on its own user.
    void listaLongaSoltaAoSairDaAba()
    {
        const int quantas = TabelaCyber::kListaLonga;
        QJsonArray usuarios;
        for (int i = 1; i <= quantas; ++i)
            usuarios.append(usuario(i, QStringLiteral("u%1").arg(i), "residencial"));
        definirLista("pppoe-servidor", "secrets", usuarios);
        abrir(QStringLiteral("psrv-secrets"));
        TabelaCyber* t = tabela("psrv-secrets");
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), quantas, 30000);
        t->selecionarLinha(1500);
        const QString selecionado = t->texto(1500, 1);

        zuna::ListasDaFamiliaPpp* listas = nullptr;
        for (zuna::ListasDaFamiliaPpp* l : tela->findChildren<zuna::ListasDaFamiliaPpp*>())
            if (l->familia() == zuna::dominio::ppp::Pppoe)
                listas = l;
        QVERIFY(listas);
        QVERIFY(listas->usuariosLidos());
        // As a click on the strip does (signals on).
        const auto clicarNaAba = [this](const QString& id) {
            for (zuna::Abas* a : tela->findChildren<zuna::Abas*>())
                a->mostrar(id);
            esperar();
        };
        clicarNaAba(QStringLiteral("psrv-pools"));
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->lendo());
        QVERIFY(!listas->usuariosLidos());
        QVERIFY(listas->usuarios().isEmpty());

        clicarNaAba(QStringLiteral("psrv-secrets"));
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), quantas, 30000);
        QCOMPARE(t->linhaSelecionada(), 1500);
        QCOMPARE(t->texto(1500, 1), selecionado);
        UsuarioDeDialogos dialogos;
        dialogos.cancelar();
        const QString ultimo = QStringLiteral("u%1").arg(quantas);
        clicar(QStringLiteral("psrv-secrets"), ultimo, QStringLiteral("editar"));
        QCOMPARE(dialogos.vistos().size(), 1);
        QCOMPARE(dialogos.vistos().at(0).titulo, QStringLiteral("Usuário %1").arg(ultimo));
    }

    // Columns FAIXA to TEMPOS of one profile.
    void celulasDosPerfis_data()
    {
        QTest::addColumn<QJsonObject>("mais");
        QTest::addColumn<QStringList>("esperado");
        const QStringList semNada{"p", "—", "—", "—", "sem limite", "sem limite"};
        QTest::newRow("nada") << QJsonObject{{"remote_address_pool", ""}} << semNada;
        QTest::newRow("faixa e endereço daqui")
            << QJsonObject{{"local_address", "10.10.0.1"}}
            << QStringList{"p", "clientes", "10.10.0.1", "—", "sem limite", "sem limite"};
        QTest::newRow("dois dns") << QJsonObject{{"dns_primary", "1.1.1.1"}, {"dns_secondary", "8.8.8.8"}}
                                  << QStringList{"p", "clientes", "—", "1.1.1.1, 8.8.8.8", "sem limite", "sem limite"};
        QTest::newRow("só o dns reserva") << QJsonObject{{"dns_secondary", "8.8.8.8"}}
                                          << QStringList{"p", "clientes", "—", ", 8.8.8.8", "sem limite", "sem limite"};
        QTest::newRow("só o dns principal") << QJsonObject{{"dns_primary", "1.1.1.1"}, {"dns_secondary", "  "}}
                                            << QStringList{"p", "clientes", "—", "1.1.1.1", "sem limite", "sem limite"};
        QTest::newRow("só subida") << QJsonObject{{"rate_limit_up", "2M"}}
                                   << QStringList{"p", "clientes", "—", "—", "↑2M ↓—", "sem limite"};
        QTest::newRow("subida e descida") << QJsonObject{{"rate_limit_up", "2M"}, {"rate_limit_down", "10M"}}
                                          << QStringList{"p", "clientes", "—", "—", "↑2M ↓10M", "sem limite"};
        QTest::newRow("limites de espaços") << QJsonObject{{"rate_limit_up", " "}, {"rate_limit_down", " "}}
                                            << QStringList{"p", "clientes", "—", "—", "sem limite", "sem limite"};
        QTest::newRow("sessão 3600") << QJsonObject{{"session_timeout", 3600}}
                                     << QStringList{"p", "clientes",   "—",
                                                    "—", "sem limite", "sessão 3600 / parado livre"};
        QTest::newRow("parado 600") << QJsonObject{
            {"idle_timeout", 600}} << QStringList{"p", "clientes", "—", "—", "sem limite", "sessão livre / parado 600"};
        QTest::newRow("negativo") << QJsonObject{{"session_timeout", -5}}
                                  << QStringList{"p", "clientes",   "—",
                                                 "—", "sem limite", "sessão livre / parado livre"};
    }
    void celulasDosPerfis()
    {
        QFETCH(QJsonObject, mais);
        QFETCH(QStringList, esperado);
        QJsonObject p = perfil(4, "p", "clientes", mais);
        definirLista("pppoe-servidor", "profiles", {p});
        abrir(QStringLiteral("psrv-profiles"));
        QCOMPARE(tabela("psrv-profiles")->rowCount(), 1);
        QCOMPARE(textosDaLinha("psrv-profiles", 0).mid(0, 6), esperado);
        QCOMPARE(contagem("psrv-profiles"), QStringLiteral("1 perfil(is)."));
    }

    // The tooltip of each of a profile's six text cells is the cell's whole
    // text (a cut one reads there) and, under it, the profile's comment, as
    // plain text.
    void comentarioDoPerfil()
    {
        definirLista("pppoe-servidor", "profiles",
                     {perfil(4, "p", "clientes", {{"comment", " <b>plano</b> antigo "}}), perfil(5, "q", "")});
        abrir(QStringLiteral("psrv-profiles"));
        TabelaCyber* t = tabela("psrv-profiles");
        for (int c = 0; c < 6; ++c) // plain: the table shows it as written
            QCOMPARE(dica(t, 0, c), QStringLiteral("%1\n<b>plano</b> antigo").arg(t->texto(0, c)));
        QVERIFY(dica(t, 1, 0).isEmpty());
    }

    void celulasDosUsuarios_data()
    {
        QTest::addColumn<QJsonObject>("mais");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<bool>("cinza");
        QTest::newRow("liberado, tudo vazio")
            << QJsonObject{{"profile", ""}} << "LIBERADO" << QStringList{"u1", "padrão", "da faixa", "—", "—"} << false;
        QTest::newRow("preenchido") << QJsonObject{{"remote_address", "10.10.0.20"},
                                                   {"caller_id", "00:11"},
                                                   {"comment", "loja"}}
                                    << "LIBERADO" << QStringList{"u1", "residencial", "10.10.0.20", "00:11", "loja"}
                                    << false;
        QTest::newRow("espaços contam como vazio")
            << QJsonObject{{"profile", "  "}, {"remote_address", " "}, {"caller_id", " "}, {"comment", " "}}
            << "LIBERADO" << QStringList{"u1", "padrão", "da faixa", "—", "—"} << false;
        QTest::newRow("bloqueado") << QJsonObject{{"disabled", true}} << "BLOQUEADO"
                                   << QStringList{"u1", "residencial", "da faixa", "—", "—"} << true;
    }
    void celulasDosUsuarios()
    {
        QFETCH(QJsonObject, mais);
        QFETCH(QString, selo);
        QFETCH(QStringList, esperado);
        QFETCH(bool, cinza);
        definirLista("pppoe-servidor", "secrets", {usuario(9, "u1", "residencial", mais)});
        abrir(QStringLiteral("psrv-secrets"));
        TabelaCyber* t = tabela("psrv-secrets");
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(textosDaLinha("psrv-secrets", 0).mid(1, 5), esperado);
        const QList<zuna::SeloDaCelula> selos = t->selos(0, 0);
        QCOMPARE(selos.size(), 1);
        QCOMPARE(selos.at(0).texto, selo);
        const zuna::Tema* tema = zuna::Tema::instancia();
        QCOMPARE(selos.at(0).tom, cinza ? zuna::Selo::Atencao : zuna::Selo::Ok);
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(t->corDaCelula(0, c) == tema->textoFraco(), cinza);
    }

    void contagemDeUsuarios()
    {
        abrir(QStringLiteral("psrv-secrets"));
        const QJsonArray seed = grupo("pppoe-servidor").value(QLatin1String("secrets")).toArray();
        int liberados = 0;
        for (const QJsonValue& v : seed)
            liberados += v.toObject().value(QLatin1String("disabled")).toBool() ? 0 : 1;
        QVERIFY(liberados < seed.size());
        QCOMPARE(contagem("psrv-secrets"),
                 QStringLiteral("%1 usuário(s), %2 liberado(s).")
                     .arg(QString::number(seed.size()), QString::number(liberados)));
        QCOMPARE(tabela("psrv-secrets")->rowCount(), seed.size());
    }

    // A pool or profile that is not there: warning colour and the check's
    // sentence (plain) as tooltip. A name that differs only in letter case is there.
    void referenciasPerdidas()
    {
        abrir(QStringLiteral("psrv-profiles"));
        const zuna::Tema* tema = zuna::Tema::instancia();
        TabelaCyber* perfis = tabela("psrv-profiles");
        const int legado = linhaDe("psrv-profiles", QStringLiteral("legado"));
        QVERIFY(legado >= 0);
        QCOMPARE(perfis->corDaCelula(legado, 1), tema->atencao());
        QCOMPARE(dica(perfis, legado, 1),
                 (QStringLiteral(
                     "Não existe nenhuma faixa chamada \"antiga\". Quem usar este perfil consegue conectar e fica SEM "
                     "ENDEREÇO — parece que entrou, mas não navega.")));
        const int corp = linhaDe("psrv-profiles", QStringLiteral("corp"));
        QVERIFY(corp >= 0);
        QVERIFY(perfis->corDaCelula(corp, 1) != tema->atencao());
        QVERIFY(dica(perfis, corp, 1).isEmpty());

        abrir(QStringLiteral("psrv-secrets"));
        TabelaCyber* usuarios = tabela("psrv-secrets");
        const QString semPerfil = QStringLiteral(
            "Não existe nenhum perfil chamado \"promocao\". Este usuário vai cair no perfil padrão do servidor.");
        const int eva = linhaDe("psrv-secrets", QStringLiteral("eva.rocha"));
        QVERIFY(eva >= 0);
        QCOMPARE(usuarios->corDaCelula(eva, 2), tema->atencao());
        QCOMPARE(dica(usuarios, eva, 2), semPerfil);
        const int ana = linhaDe("psrv-secrets", QStringLiteral("ana.silva"));
        QVERIFY(usuarios->corDaCelula(ana, 2) != tema->atencao());

        // A blocked user whose profile is gone: greyed, but the profile cell warns.
        mudarGrupo("pppoe-servidor", [](QJsonObject& g) {
            QJsonArray s = g.value(QLatin1String("secrets")).toArray();
            s.append(usuario(40, "<b>fred</b>", "<i>x</i>", {{"disabled", true}}));
            g.insert(QStringLiteral("secrets"), s);
        });
        abrir(QStringLiteral("psrv-secrets"));
        const int fred = linhaDe("psrv-secrets", QStringLiteral("<b>fred</b>"));
        QVERIFY(fred >= 0);
        QCOMPARE(usuarios->corDaCelula(fred, 1), tema->textoFraco());
        QCOMPARE(usuarios->corDaCelula(fred, 2), tema->atencao());
        // Plain: the table shows the markup as written.
        QCOMPARE(dica(usuarios, fred, 2), QStringLiteral("Não existe nenhum perfil chamado \"<i>x</i>\". Este usuário "
                                                         "vai cair no perfil padrão do servidor."));
    }

    // The pools, profiles and users are read side by side and their answers
    // can come in any order: a list that has not come yet warns about
    // nothing, and its arrival settles the warnings of the lists naming it.
    void referenciasEmQualquerOrdem()
    {
        zuna::ListasDaFamiliaPpp* listas = nullptr;
        for (zuna::ListasDaFamiliaPpp* l : tela->findChildren<zuna::ListasDaFamiliaPpp*>())
            if (l->familia() == zuna::dominio::ppp::Pppoe)
                listas = l;
        QVERIFY(listas);
        QVERIFY(!listas->poolsLidos() && !listas->perfisLidos());
        const zuna::Tema* tema = zuna::Tema::instancia();
        const auto esperarLinhas = [this](const QString& chave, int n) {
            QVERIFY(QTest::qWaitFor([&] { return tabela(chave)->rowCount() == n; }));
        };

        zuna::dominio::ppp::PerfilDeAcesso corp;
        corp.id = 1;
        corp.nome = QStringLiteral("corp");
        corp.faixa = QStringLiteral("clientes");
        zuna::dominio::ppp::PerfilDeAcesso legado = corp;
        legado.id = 2;
        legado.nome = QStringLiteral("legado");
        legado.faixa = QStringLiteral("antiga");
        listas->guardarPerfis({corp, legado});
        esperarLinhas(QStringLiteral("psrv-profiles"), 2);
        TabelaCyber* perfis = tabela("psrv-profiles");
        for (int linha = 0; linha < 2; ++linha) {
            QVERIFY(perfis->corDaCelula(linha, 1) != tema->atencao());
            QVERIFY(dica(perfis, linha, 1).isEmpty());
        }

        zuna::dominio::ppp::PoolDeEnderecos clientes;
        clientes.id = 1;
        clientes.nome = QStringLiteral("clientes");
        clientes.inicio = QStringLiteral("10.0.0.2");
        clientes.fim = QStringLiteral("10.0.0.9");
        listas->guardarPools({clientes});
        QVERIFY(QTest::qWaitFor([&] { return perfis->corDaCelula(1, 1) == tema->atencao(); }));
        QVERIFY(dica(perfis, 1, 1).contains(QStringLiteral("\"antiga\"")));
        QVERIFY(perfis->corDaCelula(0, 1) != tema->atencao());

        zuna::dominio::ppp::UsuarioQueDisca ana;
        ana.id = 1;
        ana.usuario = QStringLiteral("ana");
        ana.perfil = QStringLiteral("promocao");
        listas->guardarUsuarios({ana});
        esperarLinhas(QStringLiteral("psrv-secrets"), 1);
        TabelaCyber* usuarios = tabela("psrv-secrets");
        QVERIFY(QTest::qWaitFor([&] { return usuarios->corDaCelula(0, 2) == tema->atencao(); }));
        // The profiles read again, now with the one the user names.
        zuna::dominio::ppp::PerfilDeAcesso promocao = corp;
        promocao.id = 3;
        promocao.nome = QStringLiteral("promocao");
        listas->guardarPerfis({corp, legado, promocao});
        QVERIFY(QTest::qWaitFor([&] { return usuarios->corDaCelula(0, 2) != tema->atencao(); }));
        QVERIFY(dica(usuarios, 0, 2).isEmpty());
    }

    // ---- editors ----

    void validacaoDaFaixa_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem nome") << " "
                                  << "x"
                                  << "y"
                                  << "Informe o nome.";
        QTest::newRow("nome com espaço") << "faixa 1"
                                         << "x"
                                         << "y"
                                         << "O nome só aceita letras, números, _ e -. Encontrei \" \".";
        QTest::newRow("primeiro inválido") << "f"
                                           << "10.0.0"
                                           << "y"
                                           << "Primeiro endereço: ";
        QTest::newRow("último inválido") << "f"
                                         << "10.0.0.1"
                                         << ""
                                         << "Último endereço: Informe o endereço.";
        QTest::newRow("iguais") << "f"
                                << "10.0.0.10"
                                << "10.0.0.10"
                                << "O último endereço (10.0.0.10) precisa ser maior que o primeiro (10.0.0.10).";
        QTest::newRow("repetida em outra caixa") << "CLIENTES"
                                                 << "10.0.0.1"
                                                 << "10.0.0.9"
                                                 << "Já existe uma faixa chamada \"CLIENTES\".";
        QTest::newRow("aceita") << "nova_1-a"
                                << "10.0.0.250"
                                << "10.0.1.1"
                                << "";
    }
    void validacaoDaFaixa()
    {
        QFETCH(QString, nome);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, erro);
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da faixa"), nome);
            d.preencher(QStringLiteral("Primeiro endereço"), inicio);
            d.preencher(QStringLiteral("Último endereço"), fim);
            confirmarOuRecusar(d, erro);
        });
        eq.limparComandos();
        clicarNovo(QStringLiteral("psrv-pools"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas().size(), erro.isEmpty() ? 1 : 0);
    }

    // The pool's own row is skipped by the duplicate check; a change of letter
    // case only is no rename (no warning).
    void faixaComOutraCaixa()
    {
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Faixa clientes"));
            QCOMPARE(d.campo(QStringLiteral("Nome da faixa"))->text(), QStringLiteral("clientes"));
            d.preencher(QStringLiteral("Nome da faixa"), QStringLiteral("Clientes"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("clientes"), QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mudancas().size(), 1);
        QCOMPARE(guardado("pppoe-servidor", "pools", "name", "Clientes").value("id").toInt(), 1);
    }

    void validacaoDoPerfil_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome vazio") << "Nome do perfil"
                                    << ""
                                    << "Informe o nome.";
        QTest::newRow("nome acentuado") << "Nome do perfil"
                                        << "ação"
                                        << "O nome só aceita letras, números, _ e -. Encontrei \"ç\".";
        QTest::newRow("endereço daqui") << "Endereço deste lado"
                                        << "10.0.0.300"
                                        << "Endereço deste lado: ";
        QTest::newRow("dns principal") << "DNS principal"
                                       << "dns"
                                       << "DNS principal: ";
        QTest::newRow("dns reserva") << "DNS reserva"
                                     << "1.1.1"
                                     << "DNS reserva: ";
        QTest::newRow("repetido ignorando a caixa") << "Nome do perfil"
                                                    << "Residencial"
                                                    << "Já existe um perfil chamado \"Residencial\".";
        QTest::newRow("espaços no endereço são vazio") << "Endereço deste lado"
                                                       << "   "
                                                       << "";
        QTest::newRow("limites e tempos não se conferem") << "Tempo de sessão (s)"
                                                          << "uma hora"
                                                          << "";
    }
    void validacaoDoPerfil()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        abrir(QStringLiteral("psrv-profiles"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo perfil"));
            QCOMPARE(d.campo(QStringLiteral("Tempo de sessão (s)"))->text(), QStringLiteral("0"));
            d.preencher(QStringLiteral("Nome do perfil"), QStringLiteral("novo"));
            d.preencher(campo, texto);
            confirmarOuRecusar(d, erro);
        });
        eq.limparComandos();
        clicarNovo(QStringLiteral("psrv-profiles"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas().size(), erro.isEmpty() ? 1 : 0);
    }

    // Time fields: a word saves 0, minus five stays -5; texts go trimmed.
    void perfilSalvo()
    {
        abrir(QStringLiteral("psrv-profiles"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome do perfil"), QStringLiteral(" novo "));
            d.escolher(QStringLiteral("Faixa de endereços"), QStringLiteral("empresas"));
            d.preencher(QStringLiteral("Limite de subida"), QStringLiteral(" 2M "));
            d.preencher(QStringLiteral("Tempo de sessão (s)"), QStringLiteral("uma hora"));
            d.preencher(QStringLiteral("Tempo parado (s)"), QStringLiteral(" -5 "));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarNovo(QStringLiteral("psrv-profiles"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(mudancas(),
                 QStringList{linhaTelaPppObjetos("pppoe-servidor", "profile-salvar",
                                   R"({"comment":"","dns_primary":"","dns_secondary":"","id":0,"idle_timeout":-5,)"
                                   R"("local_address":"","name":"novo","rate_limit_down":"","rate_limit_up":"2M",)"
                                   R"("remote_address_pool":"empresas","session_timeout":0})")});
        const int r = linhaDe("psrv-profiles", QStringLiteral("novo"));
        QCOMPARE(tabela("psrv-profiles")->texto(r, 5), QStringLiteral("sessão livre / parado livre"));
    }

    // A profile on a pool that is gone: the editor keeps the name as an extra
    // choice, selected; saving it asks first; no pool at all asks nothing.
    void faixaQueNaoExisteMais()
    {
        abrir(QStringLiteral("psrv-profiles"));
        const QJsonObject antes = guardado("pppoe-servidor", "profiles", "name", "legado");
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QComboBox* s = d.seletor(QStringLiteral("Faixa de endereços"));
            QCOMPARE(s->currentText(), QStringLiteral("antiga  (não existe mais)"));
            QCOMPARE(s->currentData().toString(), QStringLiteral("antiga"));
            QCOMPARE(s->itemText(0), QStringLiteral("(nenhuma — usa o padrão do servidor)"));
            QCOMPARE(s->itemText(1), QStringLiteral("clientes  (10.10.0.10 a 10.10.0.250)"));
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudado"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Este perfil não tem faixa válida"));
            QCOMPARE(d.textos(),
                     QStringList{
                         QStringLiteral("Não existe nenhuma faixa chamada \"antiga\". Quem usar este perfil consegue "
                                        "conectar e fica SEM ENDEREÇO — parece que entrou, mas não navega.")});
            d.cancelar();
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("legado"), QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 2);
        QVERIFY(mudancas().isEmpty());

        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudado"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); }); // "Salvar assim mesmo"
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("legado"), QStringLiteral("editar"));
        QCOMPARE(mudancas().size(), 1);
        QJsonObject comComentario = antes;
        comComentario.insert(QStringLiteral("comment"), QStringLiteral("mudado"));
        QCOMPARE(guardado("pppoe-servidor", "profiles", "name", "legado"), comComentario);

        usuario.esquecer();
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Faixa de endereços"), QString());
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("legado"), QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(guardado("pppoe-servidor", "profiles", "name", "legado").value("remote_address_pool").toString(),
                 QString());
    }

    // A stored name that differs from an option only in letter case selects
    // that option, and a save that edits another field sends the stored name
    // back unchanged.
    void nomeComOutraCaixa_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("seletor");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("perfil na faixa") << "psrv-profiles"
                                         << "corp"
                                         << "Faixa de endereços"
                                         << "Corporativo";
        QTest::newRow("usuário no perfil") << "psrv-secrets"
                                           << "gil.souza"
                                           << "Perfil"
                                           << "premium";
    }
    void nomeComOutraCaixa()
    {
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        QFETCH(QString, seletor);
        QFETCH(QString, escolhido);
        const bool ehUsuario = chave.endsWith(QLatin1String("secrets"));
        mudarGrupo("pppoe-servidor", [](QJsonObject& g) {
            QJsonArray s = g.value(QLatin1String("secrets")).toArray();
            s.append(usuario(42, "gil.souza", "PREMIUM"));
            g.insert(QStringLiteral("secrets"), s);
        });
        abrir(chave);
        const char* lista = ehUsuario ? "secrets" : "profiles";
        const char* campo = ehUsuario ? "username" : "name";
        const QJsonObject antes = guardado("pppoe-servidor", lista, campo, nome);
        QVERIFY(!antes.isEmpty());
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QComboBox* s = d.seletor(seletor);
            QCOMPARE(s->currentData().toString(), escolhido);
            for (int i = 0; i < s->count(); ++i)
                QVERIFY2(!s->itemText(i).contains(QLatin1String("não existe mais")), qPrintable(s->itemText(i)));
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudado"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(chave, nome, QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 1); // no missing-pool question either
        QCOMPARE(mudancas().size(), 1);
        QJsonObject comComentario = antes;
        comComentario.insert(QStringLiteral("comment"), QStringLiteral("mudado"));
        QCOMPARE(guardado("pppoe-servidor", lista, campo, nome), comComentario);
    }

    void naoExisteMaisDoUsuario()
    {
        abrir(QStringLiteral("psrv-secrets"));
        const QJsonObject antes = guardado("pppoe-servidor", "secrets", "username", "eva.rocha");
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QComboBox* s = d.seletor(QStringLiteral("Perfil"));
            QCOMPARE(s->itemText(0), QStringLiteral("(padrão do servidor)"));
            QCOMPARE(s->currentText(), QStringLiteral("promocao  (não existe mais)"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-secrets"), QStringLiteral("eva.rocha"), QStringLiteral("editar"));
        QCOMPARE(usuario.vistos().size(), 1); // saved without asking
        QCOMPARE(guardado("pppoe-servidor", "secrets", "username", "eva.rocha"), antes);
    }

    void validacaoDoUsuario_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome vazio") << true << ""
                                    << ""
                                    << ""
                                    << "Informe o usuário.";
        QTest::newRow("nome com #") << true << "cliente#1"
                                    << "x"
                                    << ""
                                    << "O usuário só aceita letras, números, _, -, @ e ponto. Encontrei \"#\".";
        QTest::newRow("novo sem senha") << true << "novo"
                                        << ""
                                        << ""
                                        << "Usuário novo precisa de senha.";
        QTest::newRow("senha com tab") << true << "novo"
                                       << "a\tb"
                                       << ""
                                       << "A senha tem um caractere de controle que o serviço não aceita.";
        QTest::newRow("endereço fixo") << true << "novo"
                                       << "x"
                                       << "10.1"
                                       << "Endereço fixo: ";
        QTest::newRow("repetido exato") << true << "ana.silva"
                                        << "x"
                                        << ""
                                        << "Já existe um usuário chamado \"ana.silva\".";
        QTest::newRow("outra caixa pode") << true << "Ana.Silva"
                                          << "x"
                                          << ""
                                          << "";
        QTest::newRow("editar sem senha pode") << false << "ana.silva.2"
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("editar com tab") << false << "ana.silva"
                                        << "\t"
                                        << ""
                                        << "A senha tem um caractere de controle que o serviço não aceita.";
    }
    void validacaoDoUsuario()
    {
        QFETCH(bool, novo);
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(QString, endereco);
        QFETCH(QString, erro);
        abrir(QStringLiteral("psrv-secrets"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), novo ? QStringLiteral("Novo usuário") : QStringLiteral("Usuário ana.silva"));
            QVERIFY(d.campo(novo ? QStringLiteral("obrigatória") : QStringLiteral("vazio = não mexer")));
            QCOMPARE(d.campo(QStringLiteral("Senha"))->echoMode(), QLineEdit::Password);
            QVERIFY(d.campo(QStringLiteral("Senha"))->text().isEmpty());
            d.preencher(QStringLiteral("Usuário"), nome);
            d.preencher(QStringLiteral("Senha"), senha);
            d.preencher(QStringLiteral("Endereço fixo"), endereco);
            confirmarOuRecusar(d, erro);
        });
        eq.limparComandos();
        if (novo)
            clicarNovo(QStringLiteral("psrv-secrets"));
        else
            clicar(QStringLiteral("psrv-secrets"), QStringLiteral("ana.silva"), QStringLiteral("editar"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas().size(), erro.isEmpty() ? 1 : 0);
    }

    // Passwords travel on standard input only: a new one of blanks is kept as
    // typed, an edit that leaves the field empty keeps the stored one, and no
    // command line ever holds one.
    void senhas()
    {
        abrir(QStringLiteral("psrv-secrets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Usuário"), QStringLiteral(" novo.cliente "));
            d.preencher(QStringLiteral("Senha"), QStringLiteral("   "));
            d.escolher(QStringLiteral("Perfil"), QStringLiteral("premium"));
            d.marcar(QStringLiteral("Bloquear este usuário"), true);
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicarNovo(QStringLiteral("psrv-secrets"));
        QCOMPARE(mudancas(), QStringList{kPppTelaPppObjetos + QStringLiteral(" 'pppoe-servidor' 'secret-salvar' -")});
        QJsonObject novo = guardado("pppoe-servidor", "secrets", "username", "novo.cliente");
        QCOMPARE(novo.value("password").toString(), QStringLiteral("   "));
        QCOMPARE(novo.value("profile").toString(), QStringLiteral("premium"));
        QCOMPARE(novo.value("disabled").toBool(), true);
        QCOMPARE(status()->texto(), QStringLiteral("Usuário salvo."));

        // Editing: the box opens unticked for... a blocked user ticked; empty password kept.
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.caixa(QStringLiteral("Bloquear este usuário"))->isChecked());
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("troca"));
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("psrv-secrets"), QStringLiteral("novo.cliente"), QStringLiteral("editar"));
        novo = guardado("pppoe-servidor", "secrets", "username", "novo.cliente");
        QCOMPARE(novo.value("password").toString(), QStringLiteral("   "));
        QCOMPARE(novo.value("comment").toString(), QStringLiteral("troca"));

        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Senha"), QStringLiteral(" nova senha "));
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("psrv-secrets"), QStringLiteral("ana.silva"), QStringLiteral("editar"));
        QCOMPARE(guardado("pppoe-servidor", "secrets", "username", "ana.silva").value("password").toString(),
                 QStringLiteral(" nova senha "));

        for (const QString& l : eq.linhas())
            for (const QString& s : {QStringLiteral("nova senha"), QStringLiteral("senha-ana")})
                QVERIFY2(!l.contains(s), qPrintable(l));
        QVERIFY(eq.linhas().size() > 3);
    }

    // ---- warnings and confirmations ----

    // Renaming a pool that two profiles use asks first, naming them.
    void renomearFaixaEmUso()
    {
        abrir(QStringLiteral("psrv-profiles"));
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        const auto renomear = [&](bool trocar) {
            usuario.responder([](DialogoAberto& d) {
                d.preencher(QStringLiteral("Nome da faixa"), QStringLiteral("bairro"));
                QVERIFY(d.confirmar());
            });
            usuario.responder([trocar](DialogoAberto& d) {
                QCOMPARE(d.titulo(), QStringLiteral("Trocar o nome desta faixa?"));
                QCOMPARE(d.textos().value(0), QStringLiteral("2 perfil(is) usam esta faixa: residencial, premium."));
                if (trocar)
                    QVERIFY(d.confirmar());
                else
                    d.cancelar();
            });
            clicar(QStringLiteral("psrv-pools"), QStringLiteral("clientes"), QStringLiteral("editar"));
        };
        eq.limparComandos();
        renomear(false);
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(mudancas().isEmpty());
        renomear(true);
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas().size(), 1);
        QCOMPARE(guardado("pppoe-servidor", "pools", "name", "bairro").value("id").toInt(), 1);
    }

    // The question a rename asks waits on the profiles' read, and the user
    // leaves before it comes: nothing is saved, the notice names the rename
    // and says the editor keeps the typing; back on the screen, the editor
    // opens on it with that as its reason.
    void renomearFaixaComATelaDeixada()
    {
        abrir(QStringLiteral("psrv-profiles"));
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da faixa"), QStringLiteral("bairro"));
            QVERIFY(d.confirmar());
        });
        eq.definirFalha(QStringLiteral("ppp"), QString(), zuna::sim::Falha::retida());
        eq.limparComandos();
        const int r = linhaDe(QStringLiteral("psrv-pools"), QStringLiteral("clientes"));
        QVERIFY(zuna::teste::acionarNaTabela(tabela(QStringLiteral("psrv-pools")), r, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        tela->sair();
        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        esperar();
        QVERIFY2(mudancas().isEmpty(), qPrintable(mudancas().join(QLatin1Char('\n'))));
        const QString dito = status()->texto();
        for (const QString& parte :
             {QStringLiteral("a troca de nome da faixa"), QStringLiteral("clientes"), QStringLiteral("bairro"),
              QStringLiteral("Nada foi gravado"), QStringLiteral("o editor abre de novo com o que você digitou")})
            QVERIFY2(dito.contains(parte), qPrintable(dito));

        QString nomeNoEditor;
        QStringList textosNoEditor;
        usuario.responder([&](DialogoAberto& d) {
            nomeNoEditor = d.campo(QStringLiteral("Nome da faixa"))->text();
            textosNoEditor = d.textos();
            d.cancelar();
        });
        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 30000);
        esperar();
        QCOMPARE(nomeNoEditor, QStringLiteral("bairro"));
        QVERIFY2(textosNoEditor.join(QLatin1Char(' ')).contains(QStringLiteral("Nada foi gravado")),
                 qPrintable(textosNoEditor.join(QLatin1Char('\n'))));
        QVERIFY(mudancas().isEmpty());
    }

    // Removing a pool in use names its profiles and needs the typed name; a
    // pool no profile uses needs no typing.
    void removerFaixa()
    {
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a faixa clientes?"));
            QCOMPARE(d.textos().mid(0, 3),
                     (QStringList{QStringLiteral("Os endereços de 10.10.0.10 a 10.10.0.250 deixam de ser entregues."),
                                  QStringLiteral("2 perfil(is) usam esta faixa: residencial, premium."),
                                  QStringLiteral("Esses perfis continuam existindo e param de funcionar: quem usar um "
                                                 "deles conecta e fica sem endereço.")}));
            d.digitarConfirmacao(QStringLiteral("client"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite clientes para confirmar."));
            d.digitarConfirmacao(QStringLiteral(" CLIENTES "));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("clientes"), QStringLiteral("remover"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(), QStringList{linhaTelaPppObjetos("pppoe-servidor", "pool-remover", "1")});
        QCOMPARE(status()->texto(), QStringLiteral("Faixa removida."));

        // "Corporativo" is in use too: "corp" names it in another letter case.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().value(1), QStringLiteral("1 perfil(is) usam esta faixa: corp."));
            d.cancelar();
        });
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("Corporativo"), QStringLiteral("remover"));

        mudarGrupo("pppoe-servidor", [](QJsonObject& g) {
            QJsonArray pools = g.value(QLatin1String("pools")).toArray();
            pools.append(pool(30, "livre", "10.40.0.1", "10.40.0.9"));
            g.insert(QStringLiteral("pools"), pools);
        });
        abrir(QStringLiteral("psrv-pools"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos(),
                     QStringList{QStringLiteral("Os endereços de 10.40.0.1 a 10.40.0.9 deixam de ser entregues.")});
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("livre"), QStringLiteral("remover"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(), QStringList{linhaTelaPppObjetos("pppoe-servidor", "pool-remover", "30")});
    }

    void removerPerfil()
    {
        abrir(QStringLiteral("psrv-profiles"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o perfil residencial?"));
            QCOMPARE(d.textos().mid(0, 2),
                     (QStringList{QStringLiteral("3 usuário(s) usam este perfil: ana.silva, bruno.costa, carla.dias."),
                                  QStringLiteral("Eles passam a cair no perfil padrão do servidor — que pode ter outra "
                                                 "velocidade e outra faixa.")}));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("residencial"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("residencial"), QStringLiteral("remover"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas(), QStringList{linhaTelaPppObjetos("pppoe-servidor", "profile-remover", "4")});

        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos(), QStringList{QStringLiteral("Nenhum usuário usa este perfil.")});
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("premium"), QStringLiteral("remover"));
        QCOMPARE(mudancas(), QStringList{linhaTelaPppObjetos("pppoe-servidor", "profile-remover", "5")});
    }

    // The warnings rest on a fresh read: a screen that never read the
    // profiles (or users) still names them; when that read fails the dialog
    // says so and asks for the typed name.
    void avisosSemLeituraAnterior_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("remocao");
        QTest::newRow("faixa") << "psrv-pools"
                               << "clientes"
                               << "2 perfil(is) usam esta faixa: residencial, premium."
                               << linhaTelaPppObjetos("pppoe-servidor", "pool-remover", "1");
        QTest::newRow("perfil") << "psrv-profiles"
                                << "residencial"
                                << "3 usuário(s) usam este perfil: ana.silva, bruno.costa, carla.dias."
                                << linhaTelaPppObjetos("pppoe-servidor", "profile-remover", "4");
    }
    void avisosSemLeituraAnterior()
    {
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        QFETCH(QString, aviso);
        QFETCH(QString, remocao);
        abrir(chave); // a new screen: the other list was never read
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.textos().contains(aviso));
            d.cancelar();
        });
        clicar(chave, nome, QStringLiteral("remover"));
        QCOMPARE(usuario.pendentes(), 0);

        usuario.responder([&](DialogoAberto& d) {
            const QStringList falhou = d.textos().filter(QStringLiteral("Não foi possível conferir"));
            QCOMPARE(falhou.size(), 1);
            QVERIFY2(falhou.first().contains(QStringLiteral("fora do ar")), qPrintable(falhou.first()));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(nome);
            QVERIFY(d.confirmar());
        });
        zuna::sim::Falha falha = zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("fora do ar"));
        falha.vezes = 1;
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"), falha);
        eq.limparComandos();
        clicar(chave, nome, QStringLiteral("remover"));
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(mudancas().contains(remocao));
    }

    void renomearSemLeituraDosPerfis()
    {
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da faixa"), QStringLiteral("outra"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar o nome desta faixa?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("1 perfil(is) usam esta faixa: empresarial."));
            d.cancelar();
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("empresas"), QStringLiteral("editar"));
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(mudancas().isEmpty());
    }

    void removerUsuario()
    {
        abrir(QStringLiteral("psrv-secrets"));
        mudarGrupo("pppoe-servidor", [](QJsonObject& g) {
            QJsonArray s = g.value(QLatin1String("secrets")).toArray();
            s.append(usuario(43, "<b>x</b>", ""));
            g.insert(QStringLiteral("secrets"), s);
        });
        abrir(QStringLiteral("psrv-secrets"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o usuário <b>x</b>?"));
            QCOMPARE(d.textosCrus().value(0),
                     QStringLiteral("<b>&lt;b&gt;x&lt;/b&gt;</b> deixa de conseguir conectar."));
            QCOMPARE(d.textos().size(), 3); // no typed confirmation
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-secrets"), QStringLiteral("<b>x</b>"), QStringLiteral("remover"));
        QCOMPARE(mudancas(), QStringList{linhaTelaPppObjetos("pppoe-servidor", "secret-remover", "43")});
        QCOMPARE(status()->texto(), QStringLiteral("Usuário removido."));
    }

    // Names from the appliance go escaped into the dialogs' rich text.
    void nomesEscapados()
    {
        definirLista("pppoe-servidor", "pools", {pool(1, "<i>p</i>", "10.0.0.1", "10.0.0.9")});
        definirLista("pppoe-servidor", "profiles", {perfil(2, "<b>a</b>", "<I>P</I>"), perfil(3, "q", "<u>z</u>")});
        abrir(QStringLiteral("psrv-pools"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().value(1), QStringLiteral("1 perfil(is) usam esta faixa: <b>a</b>."));
            d.cancelar();
        });
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("<i>p</i>"), QStringLiteral("remover"));
        abrir(QStringLiteral("psrv-profiles"));
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudado"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().value(0).left(40),
                     QStringLiteral("Não existe nenhuma faixa chamada \"<u>z</u>\".").left(40));
            d.cancelar();
        });
        clicar(QStringLiteral("psrv-profiles"), QStringLiteral("q"), QStringLiteral("editar"));
        QCOMPARE(usuario.pendentes(), 0);
    }

    void falhaDeLeitura()
    {
        abrir(QStringLiteral("psrv-pools"));
        const int linhas = tabela("psrv-pools")->rowCount();
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Serviço parado.")));
        eq.limparComandos();
        tela->recarregar();
        esperar();
        QCOMPARE(status()->texto(), QStringLiteral("Serviço parado."));
        QCOMPARE(status()->corAtual(), zuna::Tema::instancia()->perigo());
        QCOMPARE(tabela("psrv-pools")->rowCount(), linhas);

        // A refused save reads nothing again and leaves its error; the editor
        // opens again on what was typed (here left unanswered: cancelled).
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("x"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("psrv-pools"), QStringLiteral("empresas"), QStringLiteral("editar"));
        QTRY_COMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Faixa empresas"));
        // The list read right before the save, the save; nothing after it.
        QCOMPARE(eq.linhas().size(), 2);
        QVERIFY(eq.linhas().last().startsWith(linhaTelaPppObjetos("pppoe-servidor", "pool-salvar")));
        QCOMPARE(status()->texto(), QStringLiteral("Serviço parado."));
    }

    // Read-only: the tables fill, every button is off, and a change started
    // from a row drawn before the level changed is refused before any dialog.
    void somenteLeitura()
    {
        abrir(QStringLiteral("psrv-pools"));
        abrir(QStringLiteral("psrv-profiles"));
        abrir(QStringLiteral("psrv-secrets"));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        for (const QString& chave :
             {QStringLiteral("psrv-pools"), QStringLiteral("psrv-profiles"), QStringLiteral("psrv-secrets")}) {
            // Rows drawn under the full login: the buttons are still on.
            const QString nome = chave == QLatin1String("psrv-secrets") ? QStringLiteral("ana.silva")
                : chave == QLatin1String("psrv-pools")                  ? QStringLiteral("clientes")
                                                                        : QStringLiteral("residencial");
            for (const QString& icone : {QStringLiteral("editar"), QStringLiteral("remover")}) {
                tela->mostrarStatus(QString(), zuna::Rotulo::Ok);
                clicar(chave, nome, icone);
                QCOMPARE(status()->texto(), QStringLiteral("Sua sessão é somente leitura."));
            }
            tela->mostrarStatus(QString(), zuna::Rotulo::Ok);
            clicarNovo(chave);
            QCOMPARE(status()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        }
        QCOMPARE(usuario.vistos().size(), 0);
        QVERIFY(eq.linhas().isEmpty());

        for (const QString& chave : {QStringLiteral("psrv-pools"), QStringLiteral("psrv-profiles"),
                                     QStringLiteral("psrv-secrets"), QStringLiteral("lsrv-secrets")}) {
            abrir(chave);
            QVERIFY(tabela(chave)->rowCount() > 0);
            QVERIFY(!botaoNovo(chave)->isEnabled());
            TabelaCyber* t = tabela(chave);
            const QList<zuna::AcaoDaLinha> acoes = t->acoes(0);
            QCOMPARE(acoes.size(), 2);
            for (const zuna::AcaoDaLinha& b : acoes) {
                QVERIFY(!b.habilitada);
                QCOMPARE(b.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(b.texto));
            }
        }
        QVERIFY(mudancas().isEmpty());
    }

    // Pictures for a person to look at (ZUNA_FOTOS=<folder>): the three
    // sub-tabs in the three themes, with long and markup-looking names.
    void fotografar()
    {
        const QString pasta = qEnvironmentVariable("ZUNA_FOTOS");
        if (pasta.isEmpty())
            QSKIP("ZUNA_FOTOS não definido");
        mudarGrupo("pppoe-servidor", [](QJsonObject& g) {
            QJsonArray pools = g.value(QLatin1String("pools")).toArray();
            pools.append(pool(50, "<b>faixa</b>-com-um-nome-bem-comprido-para-ver-o-corte", "10.50.0.1", "10.50.3.254",
                              "comentário longo que o equipamento guardou com <i>marcação</i> no meio do texto"));
            g.insert(QStringLiteral("pools"), pools);
            QJsonArray perfis = g.value(QLatin1String("profiles")).toArray();
            perfis.append(perfil(51, "<b>perfil</b>", "<i>sumiu</i>",
                                 {{"dns_primary", "200.200.200.200"},
                                  {"dns_secondary", "200.200.200.201"},
                                  {"rate_limit_up", "100M"},
                                  {"rate_limit_down", "1G"},
                                  {"session_timeout", 86400},
                                  {"idle_timeout", 900}}));
            g.insert(QStringLiteral("profiles"), perfis);
            QJsonArray s = g.value(QLatin1String("secrets")).toArray();
            s.append(usuario(52, "<b>usuario</b>@dominio.exemplo.com.br", "<i>sumiu</i>",
                             {{"comment", "um comentário bem comprido, com <b>marcação</b>, que não cabe"}}));
            g.insert(QStringLiteral("secrets"), s);
        });
        for (const QString& chave :
             {QStringLiteral("psrv-pools"), QStringLiteral("psrv-profiles"), QStringLiteral("psrv-secrets")}) {
            abrir(chave);
            for (const QString& t : {QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")}) {
                zuna::Tema::instancia()->definirVariante(zuna::Tema::varianteDoNome(t));
                tela->recarregar();
                esperar();
                QTest::qWait(100);
                tela->grab().save(QStringLiteral("%1/ppp-%2-%3.png").arg(pasta, chave, t));
                // One dialog of the sub-tab: the pool removal, the profile and user editors.
                const bool pools = chave.endsWith(QLatin1String("pools"));
                const bool perfis = chave.endsWith(QLatin1String("profiles"));
                UsuarioDeDialogos usuario;
                usuario.responder([&](DialogoAberto& d) {
                    QTest::qWait(200);
                    d.dialogo()->grab().save(QStringLiteral("%1/ppp-%2-dialogo-%3.png").arg(pasta, chave, t));
                    d.cancelar();
                });
                clicar(chave,
                       pools        ? QStringLiteral("clientes")
                           : perfis ? QStringLiteral("<b>perfil</b>")
                                    : QStringLiteral("eva.rocha"),
                       pools ? QStringLiteral("remover") : QStringLiteral("editar"));
            }
        }
        zuna::Tema::instancia()->definirVariante(zuna::Tema::Neon);
    }
};

ZUNA_TESTE_MAIN(tst_tela_ppp_objetos, TesteTelaPppObjetos)
#include "tst_tela_ppp_objetos.moc"
