// The firewall screen's frame and its filter tab: the cell functions, what
// the screen asks on entry and on tab changes, what a table shows (banner,
// external rules, the ACESSO badge, muted rules), the row buttons, the
// detail dialog, a read-only session, and pictures in the three themes.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/CelulasDoFirewall.h"
#include "firewall/ChecagensDeFiltros.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonDocument>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
namespace fil = zuna::dominio::filtros;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

class TesteTelaFirewall : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    AbaFiltros* aba() const { return tela->abaDeFiltros(); }
    TabelaCyber* tabela() const { return aba()->tabela(); }

    QString endereco() const { return eq.endereco(); }
    int porta() const { return eq.porta(); }

    // Enters the screen and waits for the filter table.
    void entrar()
    {
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(aba()->quadro().valido, 10000);
    }

    QStringList linhasDeFiltros() const
    {
        QStringList s;
        for (const QString& l : eq.linhas())
            if (l.startsWith(kLinhaFiltros))
                s << l;
        return s;
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }

    void init()
    {
        recomecar(eq, {kFiltros}, tela, QSize(1200, 700));
    }
    void cleanup() { tela.reset(); }

    // ---- cell functions ----

    void formatarBytesCompacto_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("negativo") << qint64(-5) << "0";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 K";
        QTest::newRow("1536") << qint64(1536) << "1.5 K";
        QTest::newRow("10240") << qint64(10240) << "10 K";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.0 M";
        QTest::newRow("20 MiB") << qint64(20971520) << "20 M";
        QTest::newRow("2^50") << (qint64(1) << 50) << "1024 T";
        QTest::newRow("máximo") << std::numeric_limits<qint64>::max() << "8388608 T";
    }
    void formatarBytesCompacto()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(zuna::formatarBytesCompacto(bytes), texto);
    }

    void descreverTrafego_data()
    {
        QTest::addColumn<qint64>("pacotes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0 k";
        QTest::newRow("999999") << qint64(999999) << "1000.0 k";
        QTest::newRow("1000000") << qint64(1000000) << "1.0 M";
    }
    void descreverTrafego()
    {
        QFETCH(qint64, pacotes);
        QFETCH(QString, texto);
        MapaDeContadores m = QHash<int, Trafego>{{7, Trafego{pacotes, 2048}}};
        QCOMPARE(zuna::descreverTrafego(m, 7),
                 QStringLiteral("2.0 K em %1 pacote(s) desde a última vez que os contadores foram zerados.").arg(texto));
        QCOMPARE(zuna::formatarTrafego(m, 7), QStringLiteral("2.0 K"));
        QCOMPARE(zuna::formatarTrafego(m, 8), QStringLiteral("—"));
        QCOMPARE(zuna::descreverTrafego(m, 8), QStringLiteral("Clique em CONTADORES para ler do equipamento."));
        QCOMPARE(zuna::formatarTrafego(std::nullopt, 7), QStringLiteral("—"));
    }

    void formatarPosicao()
    {
        QCOMPARE(zuna::formatarPosicao(3, 0, false, 0), QStringLiteral("3"));
        QCOMPARE(zuna::formatarPosicao(3, -1, true, 0), QStringLiteral("3"));
        QCOMPARE(zuna::formatarPosicao(3, 20010, false, 0), QStringLiteral("3  20010"));
        QCOMPARE(zuna::formatarPosicao(3, 20010, true, 0), QStringLiteral("3  20010!"));
        QCOMPARE(zuna::formatarPosicao(2, 5, false, 8), QStringLiteral("2  5/8"));
        QCOMPARE(zuna::formatarPosicao(2, 5, true, 5), QStringLiteral("2  5!"));
    }

    // ---- against the simulated appliance ----

    void entradaPedeUmaVezAsPlacasEOsFiltros()
    {
        entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kListarPlacas, kLinhaFiltros + "'listar'"}));
        QCOMPARE(tela->abasDaTela()->abaAtual(), QStringLiteral("filtros"));
        QCOMPARE(tabela()->rowCount(), 8);
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("8 regra(s), 7 ligada(s)."));
        // The card names for the rule editors, in the reply's order.
        QTRY_VERIFY_WITH_TIMEOUT(!tela->placas().isEmpty(), 10000);
        // A second entry asks the cards once more and the table once.
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QCOMPARE(eq.linhas(), (QStringList{kListarPlacas, kLinhaFiltros + "'listar'"}));
    }

    void placasNosEditores_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("filtros") << QStringLiteral("filtros");
        QTest::newRow("nat") << QStringLiteral("nat");
        QTest::newRow("mangle") << QStringLiteral("mangle");
    }

    // The card names the screen reads reach the interface choices of each
    // rule tab's editor ("any" first, then the cards in the reply's order).
    void placasNosEditores()
    {
        QFETCH(QString, id);
        entrar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->placas().isEmpty(), 10000);
        mostrarOuRecarregar(*tela, id);
        QVERIFY(teste::esperarSemPedidos());
        auto* pagina = qobject_cast<AbaDeRegras*>(tela->abasDaTela()->paginaAtual());
        QVERIFY(pagina);

        QList<QStringList> escolhas;
        UsuarioDeDialogos usuario;
        usuario.responder([&escolhas](DialogoAberto& d) {
            for (const QComboBox* c : d.dialogo()->findChildren<QComboBox*>()) {
                QStringList valores;
                for (int i = 0; i < c->count(); ++i)
                    valores << c->itemData(i).toString();
                escolhas << valores;
            }
            d.cancelar();
        });
        pagina->botaoNovaRegra()->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY2(escolhas.contains(QStringList{QStringLiteral("any")} + tela->placas()),
                 qPrintable(tela->placas().join(QLatin1Char(','))));
    }

    void leituraQueFalhaMantemAsLinhas()
    {
        entrar();
        const QStringList nomes = coluna(tabela(), 1);
        eq.definirFalha(kFiltros, "listar", sim::Falha::okFalso("ocupado", "O firewall está ocupado."));
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("O firewall está ocupado."), 10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Perigo);
        QVERIFY(!tela->mensagem()->isHidden());
        QCOMPARE(coluna(tabela(), 1), nomes);
        QCOMPARE(tabela()->rowCount(), 8);
    }

    // A list the client cannot read whole is never shown short or empty
    // without a word: an id written as text is read, one that cannot be is
    // said beside the table, and a list of none readable is a failed read.
    void regrasIlegiveisDitas()
    {
        const auto responderListar = [this](const QJsonArray& regras) {
            sim::Falha propria = sim::Falha::lixo();
            propria.texto = QJsonDocument(QJsonObject{{QStringLiteral("ok"), true},
                                                      {QStringLiteral("dados"),
                                                       QJsonObject{{QStringLiteral("config_aplicada"), true},
                                                                   {QStringLiteral("regras"), regras},
                                                                   {QStringLiteral("externas"), QJsonArray()}}}})
                                .toJson(QJsonDocument::Compact)
                + '\n';
            eq.definirFalha(kFiltros, "listar", propria);
        };
        QJsonArray nenhuma;
        for (int i = 0; i < 33; ++i) {
            QJsonObject o = objetoArmazenado(regra(i + 1, QStringLiteral("r%1").arg(i)));
            o.insert(QStringLiteral("id"), i % 2 ? QJsonValue() : QJsonValue(QStringLiteral("x%1").arg(i)));
            nenhuma.append(o);
        }
        responderListar(nenhuma);
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), fil::kSemRegras, 10000);
        QCOMPARE(tabela()->rowCount(), 0);
        QVERIFY(!aba()->quadro().valido);
        QCOMPARE(tabela()->accessibleDescription(), fil::kSemRegras);

        QJsonArray algumas{objetoArmazenado(regra(1, QStringLiteral("web")))};
        QJsonObject emTexto = objetoArmazenado(regra(3, QStringLiteral("em texto")));
        emTexto.insert(QStringLiteral("id"), QStringLiteral("3"));
        algumas.append(emTexto);
        QJsonObject nula = objetoArmazenado(regra(4, QStringLiteral("nula")));
        nula.insert(QStringLiteral("id"), QJsonValue());
        algumas.append(nula);
        responderListar(algumas);
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 2, 10000);
        QCOMPARE(coluna(tabela(), 1), (QStringList{QStringLiteral("web"), QStringLiteral("em texto")}));
        QCOMPARE(aba()->quadro().regras.at(1).id, 3);
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("2 regra(s), 2 ligada(s).  ⚠ 1 regra não pôde ser lida."));
    }

    void respostaDepoisDeTrocarDeAbaVaiParaSuaAba()
    {
        eq.definirFalha(kFiltros, "listar", sim::Falha::atraso(400));
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(linhasDeFiltros().size() == 1, 10000);
        tela->abasDaTela()->mostrar(QStringLiteral("nat"));
        QCOMPARE(tela->abasDaTela()->abaAtual(), QStringLiteral("nat"));
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 8, 10000);
        QVERIFY(aba()->quadro().valido);
    }

    // ---- rendering fixture tables ----

    void banner_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << false;
    }
    void banner()
    {
        QFETCH(int, config);
        QFETCH(bool, visivel);
        fil::Quadro q;
        q.valido = true;
        q.config_aplicada = config;
        aba()->preencherFiltros(q);
        QCOMPARE(!aba()->avisoPendente()->isHidden(), visivel);
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("0 regra(s), 0 ligada(s)."));
        QCOMPARE(tabela()->rowCount(), 0);
    }

    void regrasExternas()
    {
        fil::Quadro q;
        q.valido = true;
        q.externas = {{100, 0, QStringLiteral("00100 allow ip from any to any via lo0")},
                      {200, 0, QStringLiteral("00200 deny <b>x</b>")},
                      {65535, 31, QStringLiteral("65535 deny ip from any to any")}};
        aba()->preencherFiltros(q);
        QVERIFY(!aba()->textoDasExternas()->isHidden());
        QVERIFY(!aba()->botaoDeRemoverExterna()->isHidden());
        QVERIFY(aba()->botaoDeRemoverExterna()->isEnabled() && aba()->botaoZerar()->isEnabled());
        QCOMPARE(aba()->textoDasExternas()->texto(),
                 QStringLiteral("Há 3 regra(s) no equipamento que não foram criadas por aqui. Elas continuam valendo e "
                                "podem ser a explicação de algo bloqueado:\n  #100  00100 allow ip from any to any via "
                                "lo0\n  #200  00200 deny <b>x</b>\n  #65535  65535 deny ip from any to any\nPara "
                                "remover uma delas use o botão abaixo (quem decide se pode remover é o próprio "
                                "equipamento)."));
        aba()->preencherFiltros(fil::Quadro{true, 1, {}, {}});
        QVERIFY(aba()->textoDasExternas()->isHidden());
        QVERIFY(aba()->botaoDeRemoverExterna()->isHidden());
    }

    void marcaDeAcessoETonsDasLinhas()
    {
        fil::Quadro q;
        q.valido = true;
        fil::Regra a = regraQueTranca(1, QStringLiteral("Tranca um"), endereco(), porta());
        fil::Regra b = regraQueTranca(2, QStringLiteral("Tranca dois"), QStringLiteral("any"), porta());
        b.src_address = QStringLiteral("127.0.0.0/8");
        fil::Regra desligada = regraQueTranca(3, QStringLiteral("Desligada"), endereco(), porta());
        desligada.enabled = false;
        fil::Regra outraPorta = regraQueTranca(4, QStringLiteral("Outra porta"), endereco(), porta() + 1);
        fil::Regra vazia = regra(5, QStringLiteral("Vazia"));
        vazia.src_port = QStringLiteral("any");
        vazia.dst_port = QStringLiteral("80,443");
        vazia.protocol.clear();
        vazia.chain = QStringLiteral("forward");
        q.regras = {a, b, desligada, outraPorta, vazia};
        aba()->preencherFiltros(q);

        QCOMPARE(aba()->contarRegrasQueBloqueiamAcesso(), 2);
        QVERIFY(!aba()->avisoDeAcesso()->isHidden());
        QCOMPARE(aba()->avisoDeAcesso()->texto(),
                 QStringLiteral("2 regra(s) ligada(s) podem bloquear a SUA conexão quando você clicar em APLICAR. "
                                "Estão marcadas com ACESSO abaixo."));
        for (int linha : {0, 1}) {
            QCOMPARE(tabela()->texto(linha, 1), q.regras.at(linha).name);
            QCOMPARE(selos(tabela(), linha, 1), QStringList{QStringLiteral("ACESSO")});
        }
        // The rule that is off says so in its row, not only through its "Ligar" action.
        for (int linha : {2, 3, 4}) {
            QCOMPARE(selos(tabela(), linha, 1), linha == 2 ? QStringList{QStringLiteral("DESLIGADA")} : QStringList());
            QCOMPARE(tabela()->texto(linha, 1), q.regras.at(linha).name);
        }
        // Colours: deny in danger; a disabled rule muted, also over the danger.
        const Tema* t = Tema::instancia();
        QCOMPARE(tabela()->corDaCelula(0, 3), t->perigo());
        QCOMPARE(tabela()->corDaCelula(2, 3), t->textoFraco());
        QCOMPARE(tabela()->corDaCelula(2, 0), t->textoFraco());
        QVERIFY(tabela()->corDaCelula(4, 3) != t->perigo());
        // Texts: "qualquer", ports, protocol, chain.
        QCOMPARE(tabela()->texto(0, 4), QStringLiteral("any"));
        QCOMPARE(tabela()->texto(0, 5), QStringLiteral("%1:%2").arg(endereco()).arg(porta()));
        QCOMPARE(tabela()->texto(4, 4), QStringLiteral("qualquer"));
        QCOMPARE(tabela()->texto(4, 5), QStringLiteral("qualquer:80,443"));
        QCOMPARE(tabela()->texto(4, 6), QStringLiteral("any"));
        QCOMPARE(tabela()->texto(4, 2), QStringLiteral("repasse"));
        QCOMPARE(tabela()->texto(0, 2), QStringLiteral("entrada"));
        QCOMPARE(dica(tabela(), 0, 3), fil::descreverAcao(QStringLiteral("deny")));
        QCOMPARE(tabela()->texto(0, 0), QStringLiteral("1"));
        QCOMPARE(dica(tabela(), 0, 7), QStringLiteral("Clique em CONTADORES para ler do equipamento."));
        QVERIFY(tabela()->isColumnHidden(7));

        // A later table without locking rules hides the warning.
        aba()->preencherFiltros(fil::Quadro{true, 1, {vazia}, {}});
        QVERIFY(aba()->avisoDeAcesso()->isHidden());
    }

    void numeroDaRegraNaColunaPosicao()
    {
        fil::Regra r = regra(1, QStringLiteral("um"));
        r.order = 4;
        r.rule_id = 20300;
        r.no_kernel = true;
        aba()->preencherFiltros(fil::Quadro{true, 1, {r}, {}});
        QCOMPARE(tabela()->texto(0, 0), QStringLiteral("4  20300!"));
    }

    void botoesDeCadaLinha()
    {
        fil::Quadro q{true, 1, {regra(1, "a"), regra(2, "b", "deny", false), regra(3, "c")}, {}};
        aba()->preencherFiltros(q);
        QStringList icones;
        for (const auto& b : botoesDaLinha(tabela(), 1))
            icones << b.icone();
        QCOMPARE(icones, (QStringList{"detalhes", "subir", "descer", "ligar", "editar", "remover"}));
        QCOMPARE(botao(tabela(), 0, "parar")->icone(), QStringLiteral("parar"));
        QVERIFY(!botao(tabela(), 0, "subir")->isEnabled());
        QVERIFY(botao(tabela(), 0, "descer")->isEnabled());
        QVERIFY(botao(tabela(), 2, "subir")->isEnabled());
        QVERIFY(!botao(tabela(), 2, "descer")->isEnabled());
        QCOMPARE(botao(tabela(), 0, "detalhes")->toolTip(),
                 QStringLiteral("Ver o comando que esta regra vira no equipamento"));
        aba()->preencherFiltros(fil::Quadro{true, 1, {regra(9, "só")}, {}});
        QVERIFY(!botao(tabela(), 0, "subir")->isEnabled());
        QVERIFY(!botao(tabela(), 0, "descer")->isEnabled());
    }

    // Each button acts on the rule of its row as drawn, also after a later render.
    void botaoAgeNaRegraDaSuaLinha()
    {
        entrar();
        eq.limparComandos();
        // The tool's table changes; the screen re-renders from the new read.
        eq.definirEstado(kFiltros, estadoDeFiltros({regra(41, "x"), regra(42, "y", "allow", false)}));
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 2, 10000);
        eq.limparComandos();
        QVERIFY(botao(tabela(), 1, "ligar").click());
        QTRY_VERIFY_WITH_TIMEOUT(!linhasDeFiltros().isEmpty(), 10000);
        QCOMPARE(linhasDeFiltros().first(), kLinhaFiltros + R"('alternar' '{"enabled":true,"id":42}')");
    }

    void detalhesDaRegra()
    {
        UsuarioDeDialogos usuario;
        entrar();
        fil::Regra r = regra(1, QStringLiteral("<b>negrito</b> & cia"));
        usuario.confirmar();
        aba()->preverRegra(r);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        {
            const auto& v = usuario.vistos().at(0);
            QCOMPARE(v.titulo, QStringLiteral("O que esta regra faz"));
            QVERIFY2(v.textoDaAjuda.contains(QStringLiteral("<b>negrito</b> & cia")), qPrintable(v.textoDaAjuda));
            QVERIFY(v.textoDaAjuda.contains(QStringLiteral("No equipamento ela vira\n")));
            QVERIFY(v.textoDaAjuda.contains(QStringLiteral("ipfw -q add")));
        }
        r.enabled = false;
        usuario.confirmar();
        aba()->preverRegra(r);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(usuario.vistos().at(1).textoDaAjuda.contains(QStringLiteral("Esta regra não vira comando nenhum")));
        // A refused preview shows the error and opens nothing.
        r.name.clear();
        aba()->preverRegra(r);
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Informe um nome para a regra."), 10000);
        QCOMPARE(usuario.vistos().size(), 2);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        entrar();
        QVERIFY(!aba()->botaoNovaRegra()->isEnabled());
        QVERIFY(!aba()->botaoAplicar()->isEnabled());
        QCOMPARE(aba()->botaoNovaRegra()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(aba()->botaoAplicar()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        // Zeroing the counters and removing a rule made elsewhere change the
        // appliance too: unavailable the same way.
        QVERIFY(!aba()->botaoZerar()->isEnabled());
        QCOMPARE(aba()->botaoZerar()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        fil::Quadro comExternas = aba()->quadro();
        comExternas.externas = {{100, 0, QStringLiteral("00100 allow ip from any to any via lo0")}};
        aba()->preencherFiltros(comExternas);
        QVERIFY(!aba()->botaoDeRemoverExterna()->isHidden());
        QVERIFY(!aba()->botaoDeRemoverExterna()->isEnabled());
        QCOMPARE(aba()->botaoDeRemoverExterna()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        for (int l = 0; l < tabela()->rowCount(); ++l)
            for (const auto& b : botoesDaLinha(tabela(), l))
                QCOMPARE(b.isEnabled(), b.icone() == QLatin1String("detalhes"));
        // Detail, reload and help work.
        usuario.confirmar();
        QVERIFY(botao(tabela(), 0, "detalhes").click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        usuario.confirmar();
        for (BotaoCyber* b : aba()->findChildren<BotaoCyber*>())
            if (b->text() == QLatin1String("AJUDA"))
                b->click();
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("AJUDA — FIREWALL: FILTROS"));
        // Changes called directly are refused before sending.
        aba()->alternarRegra(aba()->quadro().regras.first());
        aba()->aplicarNoEquipamento();
        aba()->moverRegra(aba()->quadro().regras.first(), 1);
        aba()->confirmarRemocao(aba()->quadro().regras.first());
        aba()->abrirRegra(aba()->quadro().regras.first(), false);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Perigo);
        QCOMPARE(usuario.vistos().size(), 2);
        const int antes = int(linhasDeFiltros().size());
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(linhasDeFiltros().size(), antes + 1, 10000);
        // Only reads went out: the table twice and the one preview.
        for (const QString& l : linhasDeFiltros())
            QVERIFY2(l == kLinhaFiltros + "'listar'" || l.startsWith(kLinhaFiltros + "'preview' "), qPrintable(l));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // How long one render of 500 rules with their buttons takes (reported, not asserted).
    void desempenhoDe500Regras()
    {
        fil::Quadro q;
        q.valido = true;
        for (int i = 1; i <= 500; ++i) {
            fil::Regra r = regra(i, QStringLiteral("Regra número %1 com um nome comprido").arg(i),
                                 i % 3 ? QStringLiteral("allow") : QStringLiteral("deny"), i % 5 != 0);
            r.src_address = QStringLiteral("10.%1.0.0/16").arg(i % 250);
            r.dst_port = QStringLiteral("22");
            r.dst_address = i % 7 ? QStringLiteral("192.168.9.9") : endereco();
            q.regras.append(r);
        }
        tela->show();
        QCoreApplication::processEvents();
        for (int vez = 1; vez <= 2; ++vez) {
            QElapsedTimer relogio;
            relogio.start();
            aba()->preencherFiltros(q);
            const qint64 preencher = relogio.elapsed();
            QCoreApplication::processEvents();
            const qint64 comDesenho = relogio.elapsed();
            qInfo("preencherFiltros de 500 regras (vez %d): %lld ms; com o desenho: %lld ms", vez, preencher,
                  comDesenho);
        }
        QCOMPARE(tabela()->rowCount(), 500);
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        fil::Quadro q;
        q.valido = true;
        q.config_aplicada = 0;
        fil::Regra a = regraQueTranca(1, QStringLiteral("Bloquear SSH <b>de fora</b>"), endereco(), porta());
        fil::Regra b = regra(2, QStringLiteral("Web público com um nome bem comprido para ver como a célula se porta"));
        b.dst_port = QStringLiteral("80,443");
        b.src_address = QStringLiteral("list:clientes");
        fil::Regra c = regra(3, QStringLiteral("Desligada"), QStringLiteral("reject"), false);
        fil::Regra d = regra(4, QStringLiteral("Pular"), QStringLiteral("skipto"));
        d.rule_id = 20300;
        d.no_kernel = true;
        d.chain = QStringLiteral("forward");
        q.regras = {a, b, c, d};
        q.externas = {{100, 0, QStringLiteral("00100 allow ip from any to any via lo0")},
                      {65535, 31, QStringLiteral("65535 deny ip from any to any <script>")}};
        aba()->preencherFiltros(q);
        UsuarioDeDialogos usuario;   // the counters report is closed at once
        aba()->guardarContadores({{1, 1200, 1536000}, {2, 0, 0}, {3, 5, 999}});
        tela->mensagem()->mostrar(QStringLiteral("Regra salva."), Rotulo::Ok);
        tela->show();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-filtros"))));
    }
};

ZUNA_TESTE_MAIN(tst_tela_firewall, TesteTelaFirewall)
#include "tst_tela_firewall.moc"
