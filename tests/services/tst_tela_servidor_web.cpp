// The web server screen against the simulated appliance: the pending-changes
// warning (changes, the tool's flag, APLICAR), TESTAR and its dialog, the
// sites table, the site editor's checks, switch and removal, the general
// options with their confirmation and an unknown choice kept, and a
// read-only session in which TESTAR still works.
#include "ApoioServicos.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaWebGeral.h"
#include "services/AbaWebSites.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

using zuna::AbaWebSites;
using zuna::AcaoDaLinha;
using zuna::BotaoDeAcao;
using zuna::Rotulo;
using zuna::TabelaCyber;
using zuna::TelaServidorWeb;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace telaWeb {

const QString kFerramenta = QStringLiteral("ServidorWeb");

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorWeb' ") + QString::fromUtf8(resto);
}

void clicar(QAbstractButton* b)
{
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    zuna::teste::servicos::esperar();
}

QList<AcaoDaLinha> acoes(TabelaCyber* t, int r)
{
    return t->acoes(r, AbaWebSites::ColAcoes);
}

// Clicks the row's action at `indice`, where it is painted, and waits for what follows.
void acionar(TabelaCyber* t, int r, int indice)
{
    const QList<AcaoDaLinha> a = acoes(t, r);
    QVERIFY(indice < a.size());
    QVERIFY(zuna::teste::acionarNaTabela(t, r, a.at(indice).chave));
    QCoreApplication::processEvents();
    zuna::teste::servicos::esperar();
}

QString dica(TabelaCyber* t, int r, int coluna)
{
    return t->model()->index(r, coluna).data(Qt::ToolTipRole).toString();
}

} // namespace telaWeb

class TesteTelaServidorWeb : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaServidorWeb* tela = nullptr;

    TabelaCyber* sites() const { return tela->abaSites->tabelaSites; }
    void entrar()
    {
        tela->aoEntrar();
        zuna::teste::servicos::esperar();
    }
    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(telaWeb::kFerramenta)->alterarEstado(mudar);
    }
    QJsonObject config() const { return eq.estado(telaWeb::kFerramenta).value(QLatin1String("config")).toObject(); }
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!x.endsWith(QLatin1String("'status'")) && !x.endsWith(QLatin1String("'config-ler'"))
                && !x.endsWith(QLatin1String("'testar'")))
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
        eq.ferramenta(telaWeb::kFerramenta)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaServidorWeb;
        tela->resize(1280, 720);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        zuna::teste::servicos::esperar();
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void entrada()
    {
        tela->mostrarMensagem(QStringLiteral("antiga"), Rotulo::Perigo);
        entrar();
        QCOMPARE(eq.linhas(), (QStringList{telaWeb::linha("'status'"), telaWeb::linha("'config-ler'")}));
        QVERIFY(tela->rotuloMensagem->isHidden());
        QVERIFY(tela->rotuloPendencias->isHidden());
        QCOMPARE(tela->configLida.vhosts.size(), 4);
    }

    // The warning: shown by a change, then as the tool says; hidden by a good APLICAR.
    void pendencias()
    {
        entrar();
        telaWeb::acionar(sites(), 2, 0); // switch "intranet" on
        QCOMPARE(mudancas(), QStringList{telaWeb::linha(R"('vhost-alternar' '{"enabled":true,"id":3}')")});
        QVERIFY(tela->rotuloPendencias->isVisible());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Site ligado."));
        // The appliance says changes wait for APLICAR, not which: no row
        // says it is on the air, each says what is saved, and so does the
        // count.
        QTRY_COMPARE(sites()->selos(2, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("GRAVADO NO AR"));
        QVERIFY(sites()->selos(2, AbaWebSites::ColSelo).value(0).dica.contains(QStringLiteral("APLICAR")));
        QCOMPARE(sites()->selos(0, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("GRAVADO NO AR"));
        // The site switched on here stands apart: it says it waits, in the
        // warning tone none of the others has.
        QCOMPARE(sites()->selos(2, AbaWebSites::ColSelo).value(1).texto, QStringLiteral("PENDENTE"));
        QCOMPARE(sites()->selos(2, AbaWebSites::ColSelo).value(1).tom, zuna::Selo::Atencao);
        for (int linha : {0, 1, 3}) {
            QCOMPARE(sites()->selos(linha, AbaWebSites::ColSelo).size(), 1);
            QVERIFY(sites()->selos(linha, AbaWebSites::ColSelo).value(0).tom != zuna::Selo::Atencao);
        }
        QCOMPARE(tela->abaSites->rotuloContagem->texto(),
                 QStringLiteral("4 site(s), 4 gravado(s) no ar; há mudanças que ainda NÃO valem no equipamento."));
        // A reload follows the tool: false hides, true shows.
        semear([](QJsonObject& e) { e.insert(QStringLiteral("pendente"), false); });
        tela->recarregar();
        zuna::teste::servicos::esperar();
        QVERIFY(tela->rotuloPendencias->isHidden());
        QTRY_COMPARE(sites()->selos(2, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("NO AR"));
        semear([](QJsonObject& e) { e.insert(QStringLiteral("pendente"), true); });
        tela->recarregar();
        zuna::teste::servicos::esperar();
        QVERIFY(tela->rotuloPendencias->isVisible());
        // Changes made elsewhere since: no site says it was changed here.
        QTRY_COMPARE(sites()->selos(2, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("GRAVADO NO AR"));
        QCOMPARE(sites()->selos(2, AbaWebSites::ColSelo).size(), 1);
        // A failed APLICAR keeps it; a good one hides it.
        eq.definirFalha(telaWeb::kFerramenta, QStringLiteral("aplicar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("httpd não recarregou")));
        telaWeb::clicar(tela->botaoAplicar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("httpd não recarregou"));
        QVERIFY(tela->rotuloPendencias->isVisible());
        QVERIFY(tela->botaoAplicar->isEnabled());
        eq.limparFalhas();
        telaWeb::clicar(tela->botaoAplicar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração aplicada."));
        QVERIFY(tela->rotuloPendencias->isHidden());
    }

    // TESTAR: its line and dialog, markup shown literally, no reload.
    void testar_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("perigo");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QString>("ausente");
        QTest::newRow("válida") << QByteArray(
            "{\"syntax_ok\":true,\"saida\":\" Syntax OK \\n\",\"config\":\"<VirtualHost *:80> & \\\"x\\\"\"}")
                                << "A configuração está válida." << false
                                << QStringList{"Configuração válida.", "Resposta do servidor\n", "Syntax OK",
                                               "Configuração que seria escrita\n", "<VirtualHost *:80> & \"x\""}
                                << "(vazia)";
        QTest::newRow("inválida, saída em branco, sem config")
            << QByteArray("{\"syntax_ok\":false,\"saida\":\"  \\n \",\"config\":\"\"}")
            << "A configuração tem erro — o servidor recusaria." << true
            << QStringList{"Configuração inválida — nada foi alterado no servidor.", "(vazia)"}
            << "Resposta do servidor";
    }
    void testar()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(bool, perigo);
        QFETCH(QStringList, presentes);
        QFETCH(QString, ausente);
        entrar();
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("resposta_testar"), zuna::teste::servicos::json(resposta.constData()));
            e.insert(QStringLiteral("pendente"), true);
        });
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        telaWeb::clicar(tela->botaoTestar);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Teste da configuração"));
        const QString texto = usuario.vistos().at(0).textoDaAjuda;
        for (const QString& p : presentes)
            QVERIFY2(texto.contains(p), qPrintable(p));
        QVERIFY(!texto.contains(ausente));
        QCOMPARE(eq.linhas(), QStringList{telaWeb::linha("'testar'")}); // no reload
        QTEST(tela->rotuloMensagem->texto(), "linha");
        QCOMPARE(tela->rotuloMensagem->corAtual(),
                 perigo ? zuna::Tema::instancia()->perigo() : zuna::Tema::instancia()->ok());
        QVERIFY(tela->rotuloPendencias->isHidden());
        QVERIFY(tela->botaoTestar->isEnabled());
    }

    // An ordinary configuration of thousands of lines, and the server's
    // answer, show whole in the report and copy whole.
    void testarMostraASaidaInteira()
    {
        entrar();
        const QString saida = zuna::teste::saidaComum();
        eq.definirFalha(telaWeb::kFerramenta, QStringLiteral("testar"), zuna::sim::Falha::hostil(saida.toUtf8()));
        UsuarioDeDialogos usuario;
        usuario.responder([&saida](DialogoAberto& d) {
            d.conferirSaidaInteira(saida);
            QVERIFY(d.confirmar());
        });
        telaWeb::clicar(tela->botaoTestar);
        eq.limparFalhas();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    // The table: badge, muted text, aliases with their tooltip, the count.
    void tabelaDeSites()
    {
        entrar();
        TabelaCyber* t = sites();
        const zuna::Tema* tema = zuna::Tema::instancia();
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(tela->abaSites->rotuloContagem->texto(), QStringLiteral("4 site(s), 3 no ar."));
        QCOMPARE(t->texto(0, AbaWebSites::ColApelidos), QStringLiteral("www.escritorio.com.br"));
        QCOMPARE(telaWeb::dica(t, 0, AbaWebSites::ColApelidos), QStringLiteral("www.escritorio.com.br"));
        QCOMPARE(t->texto(1, AbaWebSites::ColApelidos), QStringLiteral("shop.escritorio.com.br (+2)"));
        QCOMPARE(telaWeb::dica(t, 1, AbaWebSites::ColApelidos),
                 QStringLiteral("shop.escritorio.com.br, vendas.escritorio.com.br, pedidos.escritorio.com.br"));
        QCOMPARE(t->texto(1, AbaWebSites::ColComentario), QStringLiteral("Loja <b>online</b> & catálogo"));
        QCOMPARE(telaWeb::dica(t, 1, AbaWebSites::ColComentario), QStringLiteral("Loja <b>online</b> & catálogo"));
        QCOMPARE(t->texto(2, AbaWebSites::ColApelidos), QStringLiteral("—"));
        QCOMPARE(t->texto(2, AbaWebSites::ColPhp), QStringLiteral("—"));
        QCOMPARE(t->texto(2, AbaWebSites::ColComentario), QStringLiteral("—"));
        QCOMPARE(t->selos(2, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("FORA"));
        QCOMPARE(t->selos(0, AbaWebSites::ColSelo).value(0).texto, QStringLiteral("NO AR"));
        for (int c = AbaWebSites::ColSite; c <= AbaWebSites::ColComentario; ++c) {
            QCOMPARE(t->corDaCelula(2, c), tema->textoFraco());
            QVERIFY(t->corDaCelula(0, c) != tema->textoFraco());
        }
        QCOMPARE(telaWeb::acoes(t, 2).value(0).chave, QStringLiteral("ligar"));
        QCOMPARE(telaWeb::acoes(t, 0).value(0).chave, QStringLiteral("parar"));
        // Many aliases: the tooltip lists the first eight, then how many more.
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            QJsonArray v = c.value(QLatin1String("vhosts")).toArray();
            QJsonObject s = v.at(0).toObject();
            QStringList nomes;
            for (int i = 0; i < 12; ++i)
                nomes << QStringLiteral("a%1.com").arg(i);
            s.insert(QStringLiteral("server_alias"), nomes.join(QLatin1Char(' ')));
            v.replace(0, s);
            c.insert(QStringLiteral("vhosts"), v);
            e.insert(QStringLiteral("config"), c);
        });
        tela->recarregar();
        zuna::teste::servicos::esperar();
        QCOMPARE(telaWeb::dica(t, 0, AbaWebSites::ColApelidos),
                 QStringLiteral("a0.com, a1.com, a2.com, a3.com, a4.com, a5.com, a6.com, a7.com +4"));
    }

    // A long first alias is cut, and how many more there are stays whole
    // after it: the count is never cut with the name.
    void apelidoCortadoGuardaAContagem()
    {
        entrar();
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            QJsonArray v = c.value(QLatin1String("vhosts")).toArray();
            QJsonObject s = v.at(1).toObject();
            s.insert(QStringLiteral("server_alias"),
                     QStringLiteral("loja.") + QStringLiteral("departamento-comercial.").repeated(12)
                         + QStringLiteral("escritorio.com.br b.com c.com"));
            v.replace(1, s);
            c.insert(QStringLiteral("vhosts"), v);
            e.insert(QStringLiteral("config"), c);
        });
        tela->recarregar();
        zuna::teste::servicos::esperar();
        TabelaCyber* t = sites();
        QTRY_VERIFY(t->textoCortado(1, AbaWebSites::ColApelidos));
        const QString mostrado = t->textoNaCelula(1, AbaWebSites::ColApelidos);
        QVERIFY2(mostrado.endsWith(QStringLiteral(" (+2)")) && mostrado.contains(QChar(0x2026)), qPrintable(mostrado));
    }

    // The editor's checks in order; the duplicate check skips the site itself.
    void editor()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo site"));
            QCOMPARE(d.campo(QStringLiteral("Porta"))->text(), QStringLiteral("80"));
            QCOMPARE(d.seletor(QStringLiteral("Regras por pasta (.htaccess)"))->currentData().toString(),
                     QStringLiteral("All"));
            QVERIFY(d.caixa(QStringLiteral("Rodar PHP neste site"))->isChecked());
            QVERIFY(d.caixa(QStringLiteral("Site no ar"))->isChecked());
            const QList<std::pair<QString, QString>> passos{
                {QStringLiteral("Porta=8080"), QStringLiteral("Informe o nome do site.")},
                {QStringLiteral("Endereço do site=ESCRITORIO.com.br"),
                 QStringLiteral("A porta 8080 é só do painel de administração do Zuna. Um site aqui disputaria o "
                                "atendimento com ele.")},
                {QStringLiteral("Porta= 80 "), QString()},
                {QStringLiteral("Outros endereços=a.com, b.com"),
                 QStringLiteral("Apelido inválido: \"a.com,\". Separe os apelidos por espaço.")},
                {QStringLiteral("Outros endereços=a.com b.com"), QStringLiteral("Informe a pasta do site.")},
                {QStringLiteral("Pasta do site=/usr/local/www/x/../zuna/"),
                 QStringLiteral("Esta pasta é do painel de administração do Zuna e não pode virar um site: os arquivos "
                                "de configuração do equipamento ficariam abertos para download. Use outra pasta, por "
                                "exemplo /usr/local/www/nome-do-site.")},
                {QStringLiteral("Pasta do site=/usr/local/www/novo"), QString()},
                {QStringLiteral("Comentário=linha\nServerAlias *"),
                 QStringLiteral("Comentário: sem quebra de linha nem caractere de controle.")},
                {QStringLiteral("Comentário=ok"),
                 QStringLiteral("Já existe um site chamado ESCRITORIO.com.br na porta 80.")},
            };
            for (const auto& [passo, esperado] : passos) {
                const qsizetype igual = passo.indexOf(QLatin1Char('='));
                d.preencher(passo.left(igual), passo.mid(igual + 1));
                if (esperado.isEmpty())
                    continue;
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), esperado);
            }
            d.preencher(QStringLiteral("Endereço do site"), QStringLiteral("novo.com.br"));
            QVERIFY(d.confirmar());
        });
        telaWeb::clicar(tela->abaSites->botaoAdicionarSite);
        QCOMPARE(
            mudancas(),
            QStringList{telaWeb::linha(
                R"('vhost-salvar' '{"vhost":{"allow_override":"All","comment":"ok","document_root":"/usr/local/www/novo","enabled":true,"id":0,"php_enabled":true,"port":80,"server_alias":"a.com b.com","server_name":"novo.com.br"}}')")});
        QVERIFY(tela->rotuloPendencias->isVisible());
        QCOMPARE(sites()->rowCount(), 5);

        // Editing a stored site under its own name and port passes; an
        // allow_override the form does not offer goes back as it was, and so
        // do the aliases as stored, apart by commas, which the editor judges
        // only when they are edited.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Site loja.escritorio.com.br"));
            QCOMPARE(d.seletor(QStringLiteral("Regras por pasta (.htaccess)"))->currentText(),
                     QStringLiteral("Options=Indexes (atual)"));
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("Loja"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        telaWeb::acionar(sites(), 1, 1);
        QCOMPARE(mudancas().size(), 1);
        QVERIFY(mudancas().at(0).contains(QLatin1String(R"("allow_override":"Options=Indexes")")));
        QVERIFY(mudancas().at(0).contains(QLatin1String(R"("id":2)")));
        QVERIFY2(
            mudancas().at(0).contains(QLatin1String(
                R"("server_alias":"shop.escritorio.com.br, vendas.escritorio.com.br  pedidos.escritorio.com.br")")),
            qPrintable(mudancas().at(0)));
        QVERIFY(mudancas().at(0).contains(QLatin1String(R"("comment":"Loja")")));

        // Edited, the aliases are judged.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Outros endereços"), QStringLiteral("shop.escritorio.com.br, vendas.com.br"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(),
                     QStringLiteral("Apelido inválido: \"shop.escritorio.com.br,\". Separe os apelidos por espaço."));
            d.cancelar();
        });
        telaWeb::acionar(sites(), 1, 1);
        QVERIFY(mudancas().isEmpty());
    }

    void remocao()
    {
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            QJsonArray v = c.value(QLatin1String("vhosts")).toArray();
            QJsonObject s = v.at(0).toObject();
            s.insert(QStringLiteral("server_name"), QStringLiteral("<a&b>"));
            v.replace(0, s);
            c.insert(QStringLiteral("vhosts"), v);
            e.insert(QStringLiteral("config"), c);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o site <a&b>?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("O site <a&b> deixa de ser publicado na porta 80."));
            QVERIFY(d.confirmar());
        });
        telaWeb::acionar(sites(), 0, 2);
        QCOMPARE(mudancas(), QStringList{telaWeb::linha(R"('vhost-remover' '{"id":1}')")});
        QCOMPARE(sites()->rowCount(), 3);
    }

    // A site listed without a number it can be named by is never saved as a
    // new one, switched or removed; a number written as text names it.
    void siteSemNumero()
    {
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            QJsonArray v = c.value(QLatin1String("vhosts")).toArray();
            QJsonObject s = v.at(0).toObject();
            s.insert(QStringLiteral("id"), QStringLiteral("um"));
            v.replace(0, s);
            s = v.at(2).toObject();
            s.insert(QStringLiteral("id"), QStringLiteral("3"));
            v.replace(2, s);
            c.insert(QStringLiteral("vhosts"), v);
            e.insert(QStringLiteral("config"), c);
        });
        entrar();
        const QString recusa = QStringLiteral("O equipamento listou o site escritorio.com.br sem um número que o "
                                              "identifique; não dá para alterá-lo, ligá-lo, pará-lo nem removê-lo "
                                              "por aqui.");
        UsuarioDeDialogos usuario;
        const zuna::dominio::servidorweb::Site semNumero = tela->configLida.vhosts.at(0);
        tela->abaSites->abrirSite(semNumero, false);
        QCOMPARE(tela->rotuloMensagem->texto(), recusa);
        tela->mostrarMensagem(QString(), Rotulo::Ok);
        tela->abaSites->alternarSite(semNumero);
        QCOMPARE(tela->rotuloMensagem->texto(), recusa);
        tela->mostrarMensagem(QString(), Rotulo::Ok);
        tela->abaSites->confirmarRemocao(semNumero);
        QCOMPARE(tela->rotuloMensagem->texto(), recusa);
        zuna::teste::servicos::esperar();
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(mudancas().isEmpty());
        // "3" names site 3.
        tela->abaSites->alternarSite(tela->configLida.vhosts.at(2));
        zuna::teste::servicos::esperar();
        QCOMPARE(mudancas(), QStringList{telaWeb::linha(R"('vhost-alternar' '{"enabled":true,"id":3}')")});
    }

    // Unticking the sites asks, counting every site; not with none, not when already off.
    void opcoesGerais()
    {
        entrar();
        zuna::AbaWebGeral* g = tela->abaGeral;
        QCOMPARE(g->seletorVersao->currentText(), QStringLiteral("ProductOnly (atual)"));
        QCOMPARE(g->campoTempo->text(), QStringLiteral("60"));
        UsuarioDeDialogos usuario;
        g->caixaServir->setChecked(false);
        usuario.cancelar();
        telaWeb::clicar(g->botaoSalvarOpcoes);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Tirar todos os sites do ar?"));
        QCOMPARE(usuario.vistos().at(0).textos.value(0),
                 QStringLiteral("Os 4 site(s) desta lista param de ser atendidos quando você aplicar."));
        QVERIFY(mudancas().isEmpty());
        usuario.confirmar();
        telaWeb::clicar(g->botaoSalvarOpcoes);
        QCOMPARE(
            mudancas(),
            QStringList{telaWeb::linha(
                R"('global-salvar' '{"enabled":false,"keepalive":true,"server_admin":"admin@escritorio.com.br","server_name":"servidor.escritorio.com.br","server_signature":false,"server_tokens":"ProductOnly","timeout":60}')")});
        QCOMPARE(config().value(QLatin1String("server_tokens")).toString(), QStringLiteral("ProductOnly"));
        // Already off: saved without asking.
        usuario.esquecer();
        eq.limparComandos();
        g->campoTempo->setText(QStringLiteral(" 90 "));
        telaWeb::clicar(g->botaoSalvarOpcoes);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(config().value(QLatin1String("timeout")).toInt(), 90);
        // The first failing check wins.
        g->campoEmail->setText(QStringLiteral("a b"));
        g->campoTempo->setText(QString());
        eq.limparComandos();
        telaWeb::clicar(g->botaoSalvarOpcoes);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("O e-mail tem um caractere que não serve: \" \"."));
        QVERIFY(mudancas().isEmpty());
    }

    // Sites the list holds that are no object are said beside the count; a
    // list of sites none readable is a failed read, never "0 site(s)".
    void sitesIlegiveisDitos()
    {
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            QJsonArray v = c.value(QLatin1String("vhosts")).toArray();
            v.append(7);
            v.append(QJsonArray{QJsonObject{{QStringLiteral("server_name"), QStringLiteral("aninhado.lan")}}});
            c.insert(QStringLiteral("vhosts"), v);
            e.insert(QStringLiteral("config"), c);
        });
        entrar();
        QCOMPARE(sites()->rowCount(), 4);
        QCOMPARE(tela->abaSites->rotuloContagem->texto(),
                 QStringLiteral("4 site(s), 3 no ar.  ⚠ 2 sites não puderam ser lidos."));

        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            c.insert(QStringLiteral("vhosts"), QJsonArray{7, QJsonValue()});
            e.insert(QStringLiteral("config"), c);
        });
        entrar();
        QCOMPARE(sites()->rowCount(), 4); // the last read's rows, said to be so
        QVERIFY(!tela->abaSites->rotuloContagem->texto().startsWith(QStringLiteral("0 site(s)")));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(!tela->rotuloMensagem->texto().isEmpty());
    }

    void semSitesNaoPergunta()
    {
        semear([](QJsonObject& e) {
            QJsonObject c = e.value(QLatin1String("config")).toObject();
            c.insert(QStringLiteral("vhosts"), QJsonArray());
            e.insert(QStringLiteral("config"), c);
        });
        entrar();
        QCOMPARE(tela->abaSites->rotuloContagem->texto(), QStringLiteral("0 site(s), 0 no ar."));
        UsuarioDeDialogos usuario;
        tela->abaGeral->caixaServir->setChecked(false);
        telaWeb::clicar(tela->abaGeral->botaoSalvarOpcoes);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(!config().value(QLatin1String("enabled")).toBool());
    }

    // Read-only: nothing is sent, TESTAR still works.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        entrar();
        QVERIFY(!tela->abaSites->botaoAdicionarSite->isEnabled());
        QVERIFY(!tela->botaoAplicar->isEnabled());
        QVERIFY(!tela->abaGeral->botaoSalvarOpcoes->isEnabled());
        QVERIFY(!tela->abaGeral->caixaServir->isEnabled());
        QVERIFY(tela->botaoTestar->isEnabled());
        UsuarioDeDialogos usuario;
        for (const AcaoDaLinha& a : telaWeb::acoes(sites(), 0)) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a.texto));
            QVERIFY(zuna::teste::acionarNaTabela(sites(), 0, a.chave));
        }
        telaWeb::clicar(tela->abaSites->botaoAdicionarSite);
        telaWeb::clicar(tela->botaoAplicar);
        telaWeb::clicar(tela->abaGeral->botaoSalvarOpcoes);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        usuario.confirmar();
        telaWeb::clicar(tela->botaoTestar);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("A configuração está válida."));
        QVERIFY(mudancas().isEmpty());
    }

    void capturas_data() { zuna::teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        semear([](QJsonObject& e) { e.insert(QStringLiteral("pendente"), true); });
        entrar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("web-sites"))));
        tela->abas->mostrar(QStringLiteral("geral"));
        zuna::teste::servicos::esperar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("web-geral"))));
        semear([](QJsonObject& e) { e.insert(QStringLiteral("erro_de_sintaxe"), true); });
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("web-teste"))));
            QVERIFY(d.confirmar());
        });
        telaWeb::clicar(tela->botaoTestar);
    }
};

ZUNA_TESTE_MAIN(tst_tela_servidor_web, TesteTelaServidorWeb)
#include "tst_tela_servidor_web.moc"
