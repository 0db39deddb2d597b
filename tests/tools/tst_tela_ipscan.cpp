// The IP scan screen against the simulated appliance: the availability
// check, the confirmations, the busy state, the host table, the DETALHES
// panel, failures that keep what was shown, and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"
#include "tools/TelaIpScan.h"

#include "principal/RegistroDeTestes.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

namespace {

const QString kLinhaVerificarIpScan = QStringLiteral("'/opt/zuna/bin/IPScan' 'verificar'");

QString linhaDeVarrerIpScan(const QString& rede)
{
    return QStringLiteral("'/opt/zuna/bin/IPScan' 'descobrir' '{\"rede\":\"%1\"}'").arg(rede);
}

QString linhaDeDetalhesIpScan(const QString& ip)
{
    return QStringLiteral("'/opt/zuna/bin/IPScan' 'detalhes' '{\"ip\":\"%1\"}'").arg(ip);
}

} // namespace

class TesteTelaIpScan : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaIpScan> tela;

    void mudarIpScan(const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(QStringLiteral("IPScan"))->alterarEstado(f);
    }
    void duracao(int msPorSegundo)
    {
        mudarIpScan([&](QJsonObject& e) { e.insert(QStringLiteral("msPorSegundo"), msPorSegundo); });
    }
    QString aviso() const
    {
        return tela->linhaDeAviso()->isVisibleTo(tela.get()) ? tela->linhaDeAviso()->texto() : QString();
    }
    static QString visivel(const Rotulo* r, const QWidget* em) { return r->isVisibleTo(em) ? r->texto() : QString(); }
    void abrir()
    {
        tela = std::make_unique<TelaIpScan>(nullptr);
        tela->show();
        tela->resize(1280, 720);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
    }
    // VARRER with every dialog confirmed; waits for the answer.
    void varrer(const QString& rede, UsuarioDeDialogos& usuario, int dialogos = 1)
    {
        tela->campoRede->setText(rede);
        for (int i = 0; i < dialogos; ++i)
            usuario.confirmar();
        tela->botaoVarrer->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }
    // The row's "detalhes", as the table paints it and offers it in the row's menu.
    AcaoDaLinha acaoDaLinha(int linha) const
    {
        return tela->tabelaEquipamentos->acao(linha, QStringLiteral("detalhes")).value_or(AcaoDaLinha{});
    }
    bool clicarNaLinha(int linha)
    {
        return teste::acionarNaTabela(tela->tabelaEquipamentos, linha, QStringLiteral("detalhes"));
    }
    int linhaDoIp(const QString& ip) const
    {
        return teste::linhaNaTabela(tela->tabelaEquipamentos, ip, TelaIpScan::ColEndereco);
    }
    // The details button of the row of `ip`, the dialogs confirmed; waits for the answer.
    void inspecionar(const QString& ip, UsuarioDeDialogos& usuario, int dialogos = 1)
    {
        const int linha = linhaDoIp(ip);
        QVERIFY2(linha >= 0, qPrintable(ip));
        for (int i = 0; i < dialogos; ++i)
            usuario.confirmar();
        QVERIFY(clicarNaLinha(linha));
        QTRY_VERIFY(usuario.pendentes() == 0);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }
    QList<Selo*> fatosSelos() const { return tela->fatos->findChildren<Selo*>(); }
    QStringList fatosTextos() const
    {
        QStringList t;
        for (Rotulo* r : tela->fatos->findChildren<Rotulo*>())
            t << r->texto();
        return t;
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
    void init()
    {
        eq.ferramenta(QStringLiteral("IPScan"))->redefinirEstado();
        duracao(0);
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup() { tela.reset(); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void disponibilidade_data()
    {
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("linha");
        QTest::newRow("instalada") << true << "nmap"
                                   << "";
        QTest::newRow("ausente") << false << "nmap"
                                 << "Esta ferramenta não funciona neste equipamento: o nmap não está instalado. O Zuna "
                                    "o procura em /usr/bin/nmap.";
        QTest::newRow("ausente sem nome") << false << ""
                                          << "Esta ferramenta não funciona neste equipamento: o programa que ela usa "
                                             "não está instalado. O Zuna o procura em /usr/bin/nmap.";
    }
    void disponibilidade()
    {
        QFETCH(bool, instalado);
        QFETCH(QString, ferramenta);
        QFETCH(QString, linha);
        mudarIpScan([&](QJsonObject& e) {
            e.insert(QStringLiteral("instalado"), instalado);
            e.insert(QStringLiteral("ferramenta"), ferramenta);
        });
        abrir();
        QCOMPARE(visivel(tela->linhaFaltaFerramenta, tela.get()), linha);
        QCOMPARE(tela->botaoVarrer->isEnabled(), instalado);
        QCOMPARE(tela->botaoVarrer->toolTip(),
                 instalado ? QString()
                           : QStringLiteral("VARRER: o programa do IP Scan não está instalado no equipamento (veja o "
                                            "aviso)."));
        QVERIFY(!tela->botaoParar->isEnabled());
        // Asked once: a later entry does not ask again.
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kLinhaVerificarIpScan});
        QCOMPARE(tela->botaoVarrer->isEnabled(), instalado);
    }

    void disponibilidadeQueFalhouVoltaAPerguntar()
    {
        eq.definirFalha(QStringLiteral("IPScan"), QStringLiteral("verificar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("falhou")));
        abrir();
        QCOMPARE(aviso(), QString()); // nothing shown
        QVERIFY(!tela->linhaFaltaFerramenta->isVisibleTo(tela.get()));
        QVERIFY(tela->botaoVarrer->isEnabled());
        eq.limparFalhas();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kLinhaVerificarIpScan, kLinhaVerificarIpScan}));
    }

    // Out of the network only for a public address or a dotted name; the duration before every sweep.
    void confirmacoes_data()
    {
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QStringList>("titulos");
        const QString fora = QStringLiteral("Esta rede está fora da sua");
        const QString demora = QStringLiteral("Isto vai demorar");
        QTest::newRow("rede privada com prefixo") << "192.168.1.0/24" << QStringList{demora};
        QTest::newRow("rede 10/8") << "10.0.0.0/8" << QStringList{demora};
        QTest::newRow("endereço privado") << "172.16.5.4" << QStringList{demora};
        QTest::newRow("rede pública") << "200.160.0.0/24" << QStringList{fora, demora};
        QTest::newRow("nome com ponto") << "exemplo.com.br" << QStringList{fora, demora};
        QTest::newRow("nome .lan") << "rede.lan" << QStringList{demora};
        QTest::newRow("nome sem ponto") << "escritorio" << QStringList{demora};
    }
    void confirmacoes()
    {
        QFETCH(QString, rede);
        QFETCH(QStringList, titulos);
        abrir();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        varrer(rede, usuario, int(titulos.size()));
        QStringList vistos;
        for (const auto& d : usuario.vistos())
            vistos << d.titulo;
        QCOMPARE(vistos, titulos);
        const auto& demora = usuario.vistos().last();
        QCOMPARE(demora.textos,
                 (QStringList{QStringLiteral("A varredura leva cerca de 40 segundos."),
                              QStringLiteral("Enquanto ela roda, o programa não responde a mais nada — não é "
                                             "travamento, é a vez dela na fila.")}));
        QCOMPARE(eq.linhas(), QStringList{linhaDeVarrerIpScan(rede)});
    }

    void cancelarNaoEnvia_data()
    {
        QTest::addColumn<QString>("rede");
        QTest::addColumn<int>("confirmados");
        QTest::newRow("fora da rede cancelado") << "8.8.8.0/24" << 0;
        QTest::newRow("duração cancelada depois de fora") << "8.8.8.0/24" << 1;
        QTest::newRow("duração cancelada") << "192.168.0.0/24" << 0;
    }
    void cancelarNaoEnvia()
    {
        QFETCH(QString, rede);
        QFETCH(int, confirmados);
        abrir();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        for (int i = 0; i < confirmados; ++i)
            usuario.confirmar();
        usuario.cancelar();
        tela->campoRede->setText(rede);
        tela->botaoVarrer->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), confirmados + 1);
        QCOMPARE(eq.linhas(), QStringList());
        QVERIFY(!tela->ocupado);
        QVERIFY(tela->botaoVarrer->isEnabled());
    }

    void redeRecusada_data()
    {
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazia") << "   "
                               << "Informe o endereço ou o nome do destino.";
        QTest::newRow("opção") << "-sS"
                               << "Use só um endereço (192.168.1.1) ou um nome (servidor.local).";
        QTest::newRow("comando") << "10.0.0.0/24;ls"
                                 << "Use só um endereço (192.168.1.1) ou um nome (servidor.local).";
    }
    void redeRecusada()
    {
        QFETCH(QString, rede);
        QFETCH(QString, erro);
        abrir();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        tela->campoRede->setText(rede);
        tela->botaoVarrer->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), erro);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList());
    }

    void tabelaDeEquipamentos()
    {
        mudarIpScan([](QJsonObject& e) {
            QJsonArray hosts = e.value(QLatin1String("hosts")).toArray();
            hosts.append(QJsonObject{{QStringLiteral("ip"), QStringLiteral("192.168.1.90")},
                                     {QStringLiteral("hostname"), QStringLiteral("<b>intruso</b>")},
                                     {QStringLiteral("vendor"), QStringLiteral("<i>Fab</i> & %1 Ltda")}});
            e.insert(QStringLiteral("hosts"), hosts);
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral(" 192.168.1.0/24 "), usuario);
        TabelaCyber* t = tela->tabelaEquipamentos;
        QCOMPARE(t->rowCount(), 6);
        const QList<QStringList> esperado{
            {"192.168.1.1", "gateway.lan", "00:1A:2B:3C:4D:01", "Zuna Redes"},
            {"192.168.1.10", "sensor-estoque", "B8:27:EB:12:34:56", "Raspberry Pi Foundation"},
            {"192.168.1.23", "—", "3C:52:82:AA:10:7F", "—"},
            {"192.168.1.40", "impressora.lan", "—", "—"},
            {"192.168.1.77", "—", "—", "—"},
            {"192.168.1.90", "<b>intruso</b>", "—", "<i>Fab</i> & %1 Ltda"},
        };
        for (int i = 0; i < esperado.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                QCOMPARE(t->texto(i, c), esperado[i][c]);
                // The whole text is the cell's tooltip (shown as plain text by the table).
                QCOMPARE(t->model()->index(i, c).data(Qt::ToolTipRole).toString(), esperado[i][c]);
            }
            QCOMPARE(t->corDaCelula(i, TelaIpScan::ColEndereco), teste::corDoPapel(QStringLiteral("ciano")));
            const AcaoDaLinha b = acaoDaLinha(i);
            QVERIFY(b.habilitada);
            QVERIFY(b.principal);
            QCOMPARE(b.chave, QStringLiteral("detalhes"));
            QCOMPARE(b.dica,
                     QStringLiteral("Ver os detalhes do que este equipamento é (leva até cerca de 2 minuto(s))"));
            QCOMPARE(t->nomeDaLinha(i), esperado[i][0]); // the row's actions are named by its address
        }
        QCOMPARE(visivel(tela->linhaResumo, tela.get()),
                 QStringLiteral("192.168.1.0/24: 6 equipamento(s) ligado(s). Use o botão de detalhes de uma linha para "
                                "saber o que aquele equipamento é."));
        QCOMPARE(tela->linhaResumo->corAtual(), teste::corDoPapel(QStringLiteral("texto")));

        // A sweep that finds nothing.
        mudarIpScan([](QJsonObject& e) { e.insert(QStringLiteral("hosts"), QJsonArray()); });
        varrer(QStringLiteral("10.9.9.0/24"), usuario);
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(),
                 QStringLiteral("A varredura terminou e não encontrou nenhum equipamento ligado em 10.9.9.0/24."));
        QCOMPARE(visivel(tela->linhaResumo, tela.get()), QStringLiteral("Nada ligado em 10.9.9.0/24."));
        QCOMPARE(tela->linhaResumo->corAtual(), teste::corDoPapel(QStringLiteral("atencao")));
    }

    // Hosts the sweep listed without an address are said in the summary
    // line; hosts none readable are a failed sweep, never "Nada ligado".
    void hostsIlegiveisDitos()
    {
        mudarIpScan([](QJsonObject& e) {
            e.insert(QStringLiteral("hosts"),
                     QJsonArray{QJsonObject{{QStringLiteral("ip"), QStringLiteral("10.2.0.1")}},
                                QJsonObject{{QStringLiteral("ip"), QJsonValue()}}, 7});
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("10.2.0.0/24"), usuario);
        QCOMPARE(tela->tabelaEquipamentos->rowCount(), 1);
        QCOMPARE(visivel(tela->linhaResumo, tela.get()),
                 QStringLiteral("10.2.0.0/24: 1 equipamento(s) ligado(s). Use o botão de detalhes de uma linha para "
                                "saber o que aquele equipamento é.  ⚠ 2 equipamentos não puderam ser lidos."));
        QCOMPARE(tela->linhaResumo->corAtual(), teste::corDoPapel(QStringLiteral("atencao")));

        mudarIpScan([](QJsonObject& e) {
            e.insert(QStringLiteral("hosts"), QJsonArray{QJsonObject{{QStringLiteral("ip"), 12}}, QJsonValue()});
        });
        usuario.esquecer();
        varrer(QStringLiteral("10.2.0.0/24"), usuario);
        QCOMPARE(aviso(), QStringLiteral("O equipamento não devolveu a lista da varredura."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(visivel(tela->linhaResumo, tela.get()) != QStringLiteral("Nada ligado em 10.2.0.0/24."));
    }

    // Every host that answered is a row (no cap, no "first N" note), the last
    // one reachable and acting on its own address; rows this many are built
    // off the GUI thread.
    void varreduraSemLimite()
    {
        QJsonArray hosts;
        for (int i = 1; i <= 1500; ++i)
            hosts.append(QJsonObject{{QStringLiteral("ip"), QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256)}});
        mudarIpScan([&](QJsonObject& e) { e.insert(QStringLiteral("hosts"), hosts); });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("10.1.0.0/16"), usuario);
        QTRY_COMPARE(tela->tabelaEquipamentos->rowCount(), 1500);
        QCOMPARE(visivel(tela->linhaResumo, tela.get()),
                 QStringLiteral("10.1.0.0/16: 1500 equipamento(s) ligado(s). Use o botão de detalhes de uma linha para "
                                "saber o que aquele equipamento é."));
        eq.limparComandos();
        usuario.esquecer();
        inspecionar(QStringLiteral("10.1.5.220"), usuario); // the last row
        QCOMPARE(eq.linhas(), QStringList{linhaDeDetalhesIpScan(QStringLiteral("10.1.5.220"))});
    }

    // While a sweep runs: nothing else starts from this screen, and PARAR, which
    // could only reach the appliance after the sweep, is not offered.
    void ocupado()
    {
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        duracao(25); // one second
        eq.limparComandos();
        usuario.esquecer();
        usuario.confirmar();
        tela->campoRede->setText(QStringLiteral("192.168.1.0/24"));
        tela->botaoVarrer->click();
        QVERIFY(tela->ocupado);
        QCOMPARE(visivel(tela->linhaOcupado, tela.get()),
                 QStringLiteral("Varrendo 192.168.1.0/24… deve levar cerca de 40 segundos."));
        QVERIFY(!tela->botaoVarrer->isEnabled());
        QCOMPARE(tela->botaoVarrer->toolTip(), OrdensEmAndamento::dicaEmAndamento(tela->botaoVarrer));
        QVERIFY(tela->ordemEmAndamento(QStringLiteral("varrer")));
        QCOMPARE(tela->campoRede->accessibleName(), QStringLiteral("Rede a varrer"));
        QVERIFY(!tela->botaoParar->isEnabled());
        QVERIFY(tela->botaoParar->toolTip().contains(QStringLiteral("não podem ser interrompidas")));
        for (int i = 0; i < tela->tabelaEquipamentos->rowCount(); ++i) {
            QVERIFY(!acaoDaLinha(i).habilitada);
            QCOMPARE(acaoDaLinha(i).dica.section(QLatin1Char(':'), 1).trimmed(),
                     QStringLiteral("espere a varredura ou a inspeção em andamento terminar."));
        }
        QVERIFY(!teste::acionarPeloMenu(tela->tabelaEquipamentos, 0, QStringLiteral("detalhes")));

        // A second click, or a direct call, sends nothing and opens nothing.
        tela->varrer();
        tela->pedirDetalhes(QStringLiteral("192.168.1.1"));
        QCOMPARE(usuario.vistos().size(), 1);

        tela->botaoParar->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(eq.linhas(), QStringList{linhaDeVarrerIpScan(QStringLiteral("192.168.1.0/24"))});
        QCOMPARE(aviso(), QString()); // nothing claims an interruption
        QVERIFY(!tela->linhaOcupado->isVisibleTo(tela.get()));
        QVERIFY(tela->botaoVarrer->isEnabled());
        QVERIFY(!tela->botaoParar->isEnabled());
        for (int i = 0; i < tela->tabelaEquipamentos->rowCount(); ++i)
            QVERIFY(acaoDaLinha(i).habilitada);
    }

    void detalhes_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<QString>("tomDoSelo");
        QTest::addColumn<QStringList>("fatos");
        QTest::addColumn<QString>("alerta");
        QTest::addColumn<QString>("sistemas");
        QTest::addColumn<QStringList>("portas"); // "PORTA;ESTADO;tom;SERVIÇO;QUEM ATENDE"
        QTest::addColumn<QString>("vazia");
        QTest::addColumn<QString>("scripts");
        QTest::newRow("respondendo")
            << "192.168.1.1"
            << "RESPONDENDO"
            << "ok"
            << QStringList{"nome: gateway.lan", "MAC: 00:1A:2B:3C:4D:01", "placa: Zuna Redes", "resposta em: 0.00041s"}
            << ""
            << "Sistema provável, adivinhado pelo jeito de responder: Linux 5.X (96% de certeza) · Linux 4.15 - 5.8 "
               "(91% "
               "de certeza)"
            << QStringList{"22/tcp;OPEN;ok;ssh;OpenSSH 9.2p1 protocol 2.0", "53/udp;OPEN|FILTERED;atencao;domain;—",
                           "80/tcp;OPEN;ok;http;nginx 1.22.1", "443/tcp;FILTERED;atencao;https;—",
                           "8080/tcp;CLOSED;fraco;http-proxy;—"}
            << "Nenhuma porta aberta entre as mil mais usadas."
            << "[22/ssh-hostkey] 256 SHA256:q1w2e3r4t5 (ED25519)\n[80/http-title] Painel do roteador";
        QTest::newRow("sem sistemas nem scripts")
            << "192.168.1.10"
            << "RESPONDENDO"
            << "ok" << QStringList{"nome: sensor-estoque", "resposta em: 0.012s"} << ""
            << "" << QStringList{"1883/tcp;OPEN;ok;mqtt;Mosquitto"} << "Nenhuma porta aberta entre as mil mais usadas."
            << "";
        QTest::newRow("não respondeu")
            << "192.168.1.77"
            << "DOWN"
            << "atencao" << QStringList{}
            << "A inspeção não conseguiu falar com 192.168.1.77 — o que aparece abaixo pode estar incompleto. Isso "
               "acontece quando o equipamento tem firewall na frente ou está lento."
            << "" << QStringList{}
            << "A inspeção não chegou ao equipamento — isto NÃO quer dizer que ele não tenha portas abertas."
            << "";
    }
    void detalhes()
    {
        QFETCH(QString, ip);
        QFETCH(QString, selo);
        QFETCH(QString, tomDoSelo);
        QFETCH(QStringList, fatos);
        QFETCH(QString, alerta);
        QFETCH(QString, sistemas);
        QFETCH(QStringList, portas);
        QFETCH(QString, vazia);
        QFETCH(QString, scripts);
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        QVERIFY(!tela->painelDetalhes->isVisibleTo(tela.get()));
        eq.limparComandos();
        usuario.esquecer();
        inspecionar(ip, usuario);
        QCOMPARE(eq.linhas(), QStringList{linhaDeDetalhesIpScan(ip)});
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Inspecionar %1?").arg(ip));
        QCOMPARE(
            usuario.vistos()[0].textos,
            (QStringList{QStringLiteral("Vai varrer as mil portas mais usadas e identificar quem atende em cada uma."),
                         QStringLiteral("Leva até cerca de 2 minuto(s) — mais que a varredura da rede inteira.")}));

        QVERIFY(tela->painelDetalhes->isVisibleTo(tela.get()));
        QCOMPARE(tela->linhaEndereco->texto(), ip);
        const QList<Selo*> selos = fatosSelos();
        QCOMPARE(selos.size(), 1);
        QCOMPARE(selos[0]->texto(), selo);
        QCOMPARE(selos[0]->cor(), teste::corDoPapel(tomDoSelo));
        QCOMPARE(fatosTextos(), fatos);
        QCOMPARE(visivel(tela->linhaAlerta, tela.get()), alerta);
        QCOMPARE(visivel(tela->linhaSistemas, tela.get()), sistemas);

        TabelaCyber* t = tela->tabelaPortas;
        QCOMPARE(t->rowCount(), portas.size());
        const QHash<QString, int> tons{{QStringLiteral("ok"), Selo::Ok},
                                       {QStringLiteral("atencao"), Selo::Atencao},
                                       {QStringLiteral("fraco"), Selo::Fraco}};
        for (int i = 0; i < portas.size(); ++i) {
            const QStringList partes = portas[i].split(QLatin1Char(';'));
            QCOMPARE(t->texto(i, TelaIpScan::ColPorta), partes[0]);
            const QList<SeloDaCelula> s = t->selos(i, TelaIpScan::ColEstado);
            QCOMPARE(s.size(), 1);
            QCOMPARE(s[0].texto, partes[1]);
            QCOMPARE(int(s[0].tom), tons.value(partes[2], -1));
            // The badge is the cell's text for assistive technology.
            QVERIFY(t->model()->index(i, TelaIpScan::ColEstado).data(Qt::AccessibleTextRole).toString().contains(partes[1]));
            QCOMPARE(t->texto(i, TelaIpScan::ColServico), partes[3]);
            QCOMPARE(t->texto(i, TelaIpScan::ColAtendente), partes[4]);
        }
        QCOMPARE(t->mensagemVazia(), vazia);
        QCOMPARE(tela->caixaScripts->isVisibleTo(tela.get()), !scripts.isEmpty());
        QCOMPARE(tela->caixaScripts->toPlainText(), scripts);
    }

    // In the room the main window gives a screen at 1280×720 with the
    // sidebar open, the host list and the ports table each show three whole
    // rows once a host's details open under the list.
    void tresLinhasComOsDetalhes_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::newRow("respondendo") << "192.168.1.1";    // the systems line and the scripts
        QTest::newRow("não respondeu") << "192.168.1.77"; // the alert, two lines
    }
    void tresLinhasComOsDetalhes()
    {
        QFETCH(QString, ip);
        // A screen in the main window is laid out in the room it is given:
        // alone it would open at its own minimum height.
        QWidget janela;
        janela.resize(994, 600);
        tela = std::make_unique<TelaIpScan>(&janela);
        // The screen goes before the window that holds it, also when a check fails.
        const auto soltar = qScopeGuard([this] { tela.reset(); });
        tela->setGeometry(0, 0, 994, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        inspecionar(ip, usuario);
        for (TabelaCyber* t : {tela->tabelaEquipamentos, tela->tabelaPortas}) {
            const int linhas = t->verticalHeader()->defaultSectionSize();
            QTRY_VERIFY2(t->viewport()->height() >= 3 * linhas,
                         qPrintable(QStringLiteral("%1: %2 px, linhas de %3 px")
                                        .arg(t->model()->headerData(0, Qt::Horizontal).toString())
                                        .arg(t->viewport()->height())
                                        .arg(linhas)));
        }
    }

    // However many guesses the tool makes, the systems line names the first 8 and counts the rest.
    void muitosSistemasProvaveis()
    {
        QJsonArray os;
        for (int i = 1; i <= 12; ++i)
            os.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Sistema %1").arg(i)},
                                  {QStringLiteral("accuracy"), 100 - i}});
        mudarIpScan([&](QJsonObject& e) {
            QJsonObject detalhes = e.value(QLatin1String("detalhes")).toObject();
            detalhes.insert(QStringLiteral("192.168.1.23"),
                            QJsonObject{{QStringLiteral("ip"), QStringLiteral("192.168.1.23")},
                                        {QStringLiteral("state"), QStringLiteral("up")},
                                        {QStringLiteral("os"), os}});
            e.insert(QStringLiteral("detalhes"), detalhes);
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        usuario.esquecer();
        inspecionar(QStringLiteral("192.168.1.23"), usuario);
        const QString linha = visivel(tela->linhaSistemas, tela.get());
        QVERIFY2(linha.contains(QStringLiteral("Sistema 8 (92% de certeza)")), qPrintable(linha));
        QVERIFY2(!linha.contains(QStringLiteral("Sistema 9 ")), qPrintable(linha));
        QVERIFY2(linha.endsWith(QStringLiteral("+4")), qPrintable(linha));
    }

    // The elements of the inspection's lists that cannot be read are said
    // under the systems line; ports none readable are no "no open port".
    void inspecaoComElementosIlegiveis_data()
    {
        QTest::addColumn<QJsonArray>("portas");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("ilegiveis");
        QTest::addColumn<QString>("vazia");
        QTest::newRow("uma porta lida")
            << QJsonArray{QJsonObject{{QStringLiteral("port"), QStringLiteral("22")},
                                      {QStringLiteral("protocol"), QStringLiteral("tcp")},
                                      {QStringLiteral("state"), QStringLiteral("open")}},
                          QStringLiteral("lixo")}
            << 1
            << QStringLiteral("⚠ 1 palpite de sistema não pôde ser lido. 1 porta não pôde ser lida. 1 saída de script "
                              "não pôde ser lida.")
            << QStringLiteral("Nenhuma porta aberta entre as mil mais usadas.");
        QTest::newRow("nenhuma porta legível")
            << QJsonArray{7, QJsonValue()} << 0
            << QStringLiteral("⚠ 1 palpite de sistema não pôde ser lido. 2 portas não puderam ser lidas. 1 saída de "
                              "script não pôde ser lida.")
            << QStringLiteral("Nenhuma das portas que a inspeção mandou pôde ser lida — isto NÃO quer dizer que ele "
                              "não tenha portas abertas.");
    }
    void inspecaoComElementosIlegiveis()
    {
        QFETCH(QJsonArray, portas);
        QFETCH(int, linhas);
        QFETCH(QString, ilegiveis);
        QFETCH(QString, vazia);
        mudarIpScan([&](QJsonObject& e) {
            QJsonObject detalhes = e.value(QLatin1String("detalhes")).toObject();
            detalhes.insert(QStringLiteral("192.168.1.23"),
                            QJsonObject{{QStringLiteral("ip"), QStringLiteral("192.168.1.23")},
                                        {QStringLiteral("state"), QStringLiteral("up")},
                                        {QStringLiteral("os"),
                                         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Linux")},
                                                                {QStringLiteral("accuracy"), QStringLiteral("90")}},
                                                    QJsonObject{{QStringLiteral("accuracy"), 80}}}},
                                        {QStringLiteral("ports"), portas},
                                        {QStringLiteral("scripts"), QJsonArray{QJsonArray{}}}});
            e.insert(QStringLiteral("detalhes"), detalhes);
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        usuario.esquecer();
        inspecionar(QStringLiteral("192.168.1.23"), usuario);
        QCOMPARE(visivel(tela->linhaSistemas, tela.get()),
                 QStringLiteral("Sistema provável, adivinhado pelo jeito de responder: Linux (90% de certeza)"));
        QCOMPARE(visivel(tela->linhaIlegiveisDaInspecao, tela.get()), ilegiveis);
        QTRY_COMPARE(tela->tabelaPortas->rowCount(), linhas);
        if (linhas > 0)
            QCOMPARE(tela->tabelaPortas->texto(0, TelaIpScan::ColPorta), QStringLiteral("22/tcp"));
        QCOMPARE(tela->tabelaPortas->mensagemVazia(), vazia);
        QVERIFY(!tela->caixaScripts->isVisibleTo(tela.get()));
    }

    // A public host: the out-of-network warning, then the inspection's own dialog.
    void inspecaoForaDaRede()
    {
        mudarIpScan([](QJsonObject& e) {
            e.insert(QStringLiteral("hosts"),
                     QJsonArray{QJsonObject{{QStringLiteral("ip"), QStringLiteral("200.1.2.3")}}});
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("200.1.2.0/24"), usuario, 2);
        usuario.esquecer();
        eq.limparComandos();
        inspecionar(QStringLiteral("200.1.2.3"), usuario, 2);
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("200.1.2.3 está fora da sua rede"));
        QCOMPARE(usuario.vistos()[1].titulo, QStringLiteral("Inspecionar 200.1.2.3?"));
        QCOMPARE(eq.linhas(), QStringList{linhaDeDetalhesIpScan(QStringLiteral("200.1.2.3"))});

        // Refused at the first dialog: nothing sent.
        eq.limparComandos();
        usuario.cancelar();
        QVERIFY(teste::acionarPeloMenu(tela->tabelaEquipamentos, 0, QStringLiteral("detalhes")));
        QTRY_COMPARE(usuario.vistos().size(), 3);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList());
    }

    // Failures leave the previous results where they were.
    void falhasMantemResultados()
    {
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        inspecionar(QStringLiteral("192.168.1.1"), usuario);
        const QString resumo = tela->linhaResumo->texto();
        QCOMPARE(tela->tabelaPortas->rowCount(), 5);

        eq.definirFalha(QStringLiteral("IPScan"), QStringLiteral("descobrir"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("A rede não responde.")));
        varrer(QStringLiteral("10.0.0.0/24"), usuario);
        QCOMPARE(aviso(), QStringLiteral("A rede não responde."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(tela->tabelaEquipamentos->rowCount(), 5);
        QCOMPARE(tela->linhaResumo->texto(), resumo);
        QVERIFY(!tela->painelDetalhes->isVisibleTo(tela.get())); // hidden when that sweep started

        // The inspection's own error text, then a refused request.
        mudarIpScan([](QJsonObject& e) {
            QJsonObject d = e.value(QLatin1String("detalhes")).toObject();
            d.insert(QStringLiteral("192.168.1.23"),
                     QJsonObject{{QStringLiteral("erro"), QStringLiteral("Alvo inválido.")}});
            e.insert(QStringLiteral("detalhes"), d);
        });
        inspecionar(QStringLiteral("192.168.1.23"), usuario);
        QCOMPARE(aviso(), QStringLiteral("192.168.1.23: Alvo inválido."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        eq.definirFalha(QStringLiteral("IPScan"), QStringLiteral("detalhes"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem resposta.")));
        inspecionar(QStringLiteral("192.168.1.10"), usuario);
        QCOMPARE(aviso(), QStringLiteral("192.168.1.10: Sem resposta."));
        QCOMPARE(tela->tabelaPortas->rowCount(), 5); // still the last inspection
        QCOMPARE(tela->linhaEndereco->texto(), QStringLiteral("192.168.1.1"));

        // Entering again clears the status line and keeps the results.
        tela->aoSair();
        tela->aoEntrar();
        QCOMPARE(aviso(), QString());
        QCOMPARE(tela->tabelaEquipamentos->rowCount(), 5);
    }

    void nomeComMarcacaoNosDetalhes()
    {
        mudarIpScan([](QJsonObject& e) {
            QJsonObject d = e.value(QLatin1String("detalhes")).toObject();
            d.insert(QStringLiteral("192.168.1.40"),
                     QJsonObject{{QStringLiteral("ip"), QStringLiteral("192.168.1.40")},
                                 {QStringLiteral("state"), QStringLiteral("up")},
                                 {QStringLiteral("hostname"), QStringLiteral("<img src=x>impressora")},
                                 {QStringLiteral("ports"),
                                  QJsonArray{QJsonObject{{QStringLiteral("port"), 9100},
                                                         {QStringLiteral("protocol"), QStringLiteral("tcp")},
                                                         {QStringLiteral("state"), QStringLiteral("open")},
                                                         {QStringLiteral("product"), QStringLiteral("<b>HP</b>")}}}}});
            e.insert(QStringLiteral("detalhes"), d);
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        inspecionar(QStringLiteral("192.168.1.40"), usuario);
        QCOMPARE(fatosTextos(), QStringList{"nome: <img src=x>impressora"});
        for (Rotulo* r : tela->fatos->findChildren<Rotulo*>())
            QCOMPARE(r->toolTip(), dicaEmTextoSimples(r->texto()));
        QCOMPARE(tela->tabelaPortas->texto(0, TelaIpScan::ColAtendente), QStringLiteral("<b>HP</b>"));
    }

    void somenteLeitura()
    {
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        usuario.esquecer();
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(!tela->botaoVarrer->isEnabled());
        tela->campoRede->setText(QStringLiteral("192.168.1.0/24"));
        tela->varrer();
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        tela->limparAviso();
        tela->pedirDetalhes(QStringLiteral("192.168.1.1"));
        QCOMPARE(aviso(), dominio::kSomenteLeitura);

        // A fresh screen in the read-only session: the check is a read, every run refused.
        abrir();
        QVERIFY(!tela->botaoVarrer->isEnabled());
        tela->campoRede->setText(QStringLiteral("192.168.1.0/24"));
        tela->varrer();
        tela->pedirDetalhes(QStringLiteral("192.168.1.1"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{kLinhaVerificarIpScan});
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // ---- pictures

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarIpScan([](QJsonObject& e) {
            QJsonArray hosts = e.value(QLatin1String("hosts")).toArray();
            hosts.append(QJsonObject{
                {QStringLiteral("ip"), QStringLiteral("192.168.1.91")},
                {QStringLiteral("hostname"),
                 QStringLiteral("<b>estacao</b>-de-trabalho-do-financeiro-com-um-nome-muito-comprido.filial.lan")},
                {QStringLiteral("mac"), QStringLiteral("DE:AD:BE:EF:00:01")},
                {QStringLiteral("vendor"),
                 QStringLiteral("Fabricante <i>Internacional</i> de Placas de Rede e Afins S.A.")}});
            e.insert(QStringLiteral("hosts"), hosts);
            QJsonObject d = e.value(QLatin1String("detalhes")).toObject();
            QJsonObject gw = d.value(QLatin1String("192.168.1.1")).toObject();
            gw.insert(QStringLiteral("hostname"),
                      QStringLiteral("gateway-principal-<b>da</b>-matriz-com-nome-bem-comprido-para-ver-o-corte.lan"));
            d.insert(QStringLiteral("192.168.1.1"), gw);
            e.insert(QStringLiteral("detalhes"), d);
        });
        abrir();
        UsuarioDeDialogos usuario;
        varrer(QStringLiteral("192.168.1.0/24"), usuario);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ipscan-varredura"))));
        inspecionar(QStringLiteral("192.168.1.1"), usuario);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ipscan-detalhes"))));
        inspecionar(QStringLiteral("192.168.1.77"), usuario);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ipscan-sem-resposta"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_ipscan, zuna::TesteTelaIpScan)
#include "tst_tela_ipscan.moc"
