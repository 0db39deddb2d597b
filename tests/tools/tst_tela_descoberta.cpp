// The discovery screen against the simulated appliance: the self-test and
// what it allows, the card list across entries, the search and its table,
// the rescue dialog with its checks, success and failure, and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"
#include "tools/TelaDescoberta.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

namespace {

const QString kVerificarDescoberta = QStringLiteral("'/opt/zuna/bin/descoberta' 'verificar'");
const QString kListarPlacasNaBusca = QStringLiteral("'/opt/zuna/bin/interface' 'listar'");
const QString kMacDoEstoque = QStringLiteral("00:1a:2b:00:00:07");

QString linhaDeProcurarNoTeste(const QString& placa, int segundos = 3)
{
    return QStringLiteral("'/opt/zuna/bin/descoberta' 'procurar' '%1' '%2'").arg(placa).arg(segundos);
}

} // namespace

class TesteTelaDescoberta : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaDescoberta> tela;

    void definir(const QString& chave, const QJsonValue& valor)
    {
        eq.ferramenta(QStringLiteral("descoberta"))->alterarEstado([&](QJsonObject& e) { e.insert(chave, valor); });
    }
    QString aviso() const
    {
        return tela->linhaDeAviso()->isVisibleTo(tela.get()) ? tela->linhaDeAviso()->texto() : QString();
    }
    static QString visivel(const Rotulo* r, const QWidget* em) { return r->isVisibleTo(em) ? r->texto() : QString(); }
    void abrir()
    {
        tela = std::make_unique<TelaDescoberta>(nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->listaPlacas->setCurrentText(QStringLiteral("em0"));
        eq.limparComandos();
    }
    void procurar()
    {
        tela->botaoProcurar->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }
    // The row's "dar endereço", as the table paints it and offers it in the row's menu.
    AcaoDaLinha acaoDaLinha(int linha) const
    {
        return tela->tabela->acao(linha, QStringLiteral("dar endereço")).value_or(AcaoDaLinha{});
    }
    bool clicarNaLinha(int linha) { return teste::acionarNaTabela(tela->tabela, linha, QStringLiteral("dar endereço")); }
    SeloDaCelula seloDaLinha(int linha) const { return tela->tabela->selos(linha, TelaDescoberta::ColSelo).value(0); }
    int linhaDoMac(const QString& mac) const
    {
        for (int i = 0; i < tela->tabela->rowCount(); ++i)
            if (tela->tabela->texto(i, TelaDescoberta::ColMac).compare(mac, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Clicks the row's button; `responder` answers the dialog.
    void resgatar(const QString& mac, UsuarioDeDialogos& usuario, const UsuarioDeDialogos::Resposta& responder)
    {
        usuario.responder(responder);
        const int linha = linhaDoMac(mac);
        QVERIFY2(linha >= 0, qPrintable(mac));
        QVERIFY(clicarNaLinha(linha));
        QTRY_COMPARE(usuario.pendentes(), 0);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }
    static UsuarioDeDialogos::Resposta preencherResgate(const QString& ip, const QString& senha)
    {
        return [ip, senha](DialogoAberto& d) {
            d.preencher(QStringLiteral("Endereço"), ip);
            d.preencher(QStringLiteral("Senha"), senha);
            QVERIFY(d.confirmar());
        };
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
        eq.ferramenta(QStringLiteral("descoberta"))->redefinirEstado();
        definir(QStringLiteral("msPorSegundo"), 0);
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup()
    {
        tela.reset();
        QVERIFY(teste::esperarSemPedidos());
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void autoteste_data()
    {
        QTest::addColumn<bool>("captura");
        QTest::addColumn<bool>("cripto");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("procura");
        QTest::addColumn<bool>("resgata");
        QTest::newRow("tudo bem") << true << true << "" << true << true;
        QTest::newRow("sem captura")
            << false << true
            << "Este equipamento não deu acesso à captura de rede. A busca por rede física não "
               "vai achar nada neste equipamento."
            << false << false;
        QTest::newRow("cripto falhou") << true << false
                                       << "O autoteste de criptografia deste equipamento falhou. A busca continua "
                                          "funcionando; o que fica indisponível é dar endereço a um equipamento pelo "
                                          "endereço físico dele."
                                       << true << false;
    }
    void autoteste()
    {
        QFETCH(bool, captura);
        QFETCH(bool, cripto);
        QFETCH(QString, linha);
        QFETCH(bool, procura);
        QFETCH(bool, resgata);
        definir(QStringLiteral("capturaDisponivel"), captura);
        definir(QStringLiteral("criptoOk"), cripto);
        tela = std::make_unique<TelaDescoberta>(nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{kVerificarDescoberta, kListarPlacasNaBusca}));
        QCOMPARE(visivel(tela->linhaAutoteste, tela.get()), linha);
        QCOMPARE(tela->botaoProcurar->isEnabled(), procura);
        QCOMPARE(tela->botaoProcurar->toolTip(),
                 procura ? QString()
                         : QStringLiteral("PROCURAR: este equipamento não dá acesso à captura de rede (veja o aviso do "
                                          "autoteste)."));
        tela->listaPlacas->setCurrentText(QStringLiteral("em0"));
        eq.limparComandos();
        tela->procurar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), procura ? QStringList{linhaDeProcurarNoTeste(QStringLiteral("em0"))} : QStringList{});
        if (!procura)
            return;
        QCOMPARE(tela->tabela->rowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(acaoDaLinha(i).habilitada, resgata);
            if (!resgata)
                QCOMPARE(acaoDaLinha(i).dica,
                         QStringLiteral("dar endereço: o autoteste do equipamento reprovou — sem ele o resgate "
                                        "recusaria até a senha certa."));
        }
        if (!resgata) {
            eq.limparComandos();
            UsuarioDeDialogos usuario;
            tela->abrirResgate(kMacDoEstoque, QStringLiteral("zuna-estoque"));
            QCOMPARE(aviso(),
                     QStringLiteral("O autoteste do equipamento reprovou — o resgate recusaria até a senha certa. "
                                    "Veja o aviso acima."));
            QCOMPARE(usuario.vistos().size(), 0);
            QCOMPARE(eq.linhas(), QStringList());
        }
    }

    void autotesteQueFalhouVoltaAPerguntar()
    {
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("verificar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("falhou")));
        tela = std::make_unique<TelaDescoberta>(nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QString());
        QVERIFY(tela->botaoProcurar->isEnabled());
        eq.limparFalhas();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(kVerificarDescoberta), 2);
        QCOMPARE(eq.linhas().count(kListarPlacasNaBusca), 3);
    }

    // Before the user picks a card the search starts on one where something
    // can answer: the appliance lists its loopback card first.
    void comecaNumaPlacaLigada()
    {
        tela = std::make_unique<TelaDescoberta>(nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->listaPlacas->itemText(0), QStringLiteral("lo0"));
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("em0"));
    }

    void placaMantidaEntreEntradas()
    {
        abrir();
        QVERIFY(tela->listaPlacas->count() > 2);
        tela->listaPlacas->setCurrentText(QStringLiteral("em1"));
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("em1"));
        QCOMPARE(tela->listaEspera->currentText(), QStringLiteral("3 s"));

        // A failed card list keeps the items and says why.
        const int antes = tela->listaPlacas->count();
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem placas agora.")));
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QStringLiteral("Sem placas agora."));
        QCOMPARE(tela->listaPlacas->count(), antes);
    }

    // Thousands of cards are let go while the screen is left and come back
    // on entry with the card chosen before.
    void muitasPlacasSoltasAoSair()
    {
        QJsonObject estado = eq.estado(QStringLiteral("interface"));
        const auto volta = qScopeGuard([this, antigo = estado] { eq.definirEstado(QStringLiteral("interface"), antigo); });
        QJsonArray placas = estado.value(QLatin1String("placas")).toArray();
        const QJsonObject modelo = placas.first().toObject();
        for (int i = 0; i < 2100; ++i) {
            QJsonObject p = modelo;
            p.insert(QStringLiteral("nome"), QStringLiteral("vlan%1").arg(i));
            placas.append(p);
        }
        estado.insert(QStringLiteral("placas"), placas);
        eq.definirEstado(QStringLiteral("interface"), estado);
        abrir();
        const int todas = tela->listaPlacas->count();
        QVERIFY(todas > 2100);
        tela->listaPlacas->setCurrentText(QStringLiteral("vlan2099"));
        tela->aoSair();
        QCOMPARE(tela->listaPlacas->count(), 0);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->listaPlacas->count(), todas);
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("vlan2099"));
    }

    void tabelaEResumo()
    {
        definir(QStringLiteral("msPorSegundo"), 100);
        abrir();
        tela->listaEspera->setCurrentIndex(0); // 2 s
        tela->botaoProcurar->click();
        QVERIFY(tela->ocupado);
        QVERIFY(!tela->botaoProcurar->isEnabled());
        QCOMPARE(tela->botaoProcurar->toolTip(), OrdensEmAndamento::dicaEmAndamento(tela->botaoProcurar));
        QCOMPARE(visivel(tela->linhaOcupado, tela.get()),
                 QStringLiteral("Perguntando pela em0 e esperando 2 segundos pelas respostas…"));
        tela->procurar(); // busy: nothing
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcurarNoTeste(QStringLiteral("em0"), 2)});
        QVERIFY(!tela->linhaOcupado->isVisibleTo(tela.get()));
        QVERIFY(tela->botaoProcurar->isEnabled());

        TabelaCyber* t = tela->tabela;
        QCOMPARE(t->rowCount(), 3); // the appliance without a MAC is left out, and said
        const QList<QStringList> esperado{
            {"NA REDE", "ok", "00:1A:2B:3C:4D:5E", "zuna-filial", "192.168.1.2/24", "Linux 6.1.0-18-zuna", "fraco"},
            {"SEM ENDEREÇO", "atencao", "00:1a:2b:00:00:07", "zuna-estoque", "—", "Linux 6.1.0-18-zuna", "atencao"},
            {"NA REDE", "ok", "02:42:ac:11:00:09", "—", "169.254.10.9/16", "—", "fraco"},
        };
        for (int i = 0; i < esperado.size(); ++i) {
            QCOMPARE(seloDaLinha(i).texto, esperado[i][0]);
            QCOMPARE(int(seloDaLinha(i).tom), int(esperado[i][1] == QLatin1String("ok") ? Selo::Ok : Selo::Atencao));
            for (int c = TelaDescoberta::ColMac; c <= TelaDescoberta::ColSistema; ++c) {
                QCOMPARE(t->texto(i, c), esperado[i][c + 1]);
                // A long value is cut in its cell, whole in its tooltip.
                QCOMPARE(t->model()->index(i, c).data(Qt::ToolTipRole).toString(), esperado[i][c + 1]);
            }
            const AcaoDaLinha b = acaoDaLinha(i);
            QCOMPARE(b.texto, QStringLiteral("dar endereço"));
            QCOMPARE(b.variante, int(esperado[i][6] == QLatin1String("fraco") ? BotaoCyber::Neutra : BotaoCyber::Atencao));
            QVERIFY(b.habilitada);
            QVERIFY(b.principal);
            QCOMPARE(b.dica, QStringLiteral("acrescenta um endereço de rede neste equipamento, por Ethernet puro"));
            // The row's only action stays inside the table's visible width.
            t->scrollTo(t->model()->index(i, 0));
            const QRect lugar = t->retanguloDaAcao(i, QStringLiteral("dar endereço"));
            QVERIFY2(!lugar.isEmpty() && t->viewport()->rect().contains(lugar),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 fora de %5")
                                    .arg(lugar.x())
                                    .arg(lugar.y())
                                    .arg(lugar.width())
                                    .arg(lugar.height())
                                    .arg(t->viewport()->width())));
        }
        QCOMPARE(
            visivel(tela->linhaResumo, tela.get()),
            QStringLiteral("3 equipamento(s) respondeu(ram) pela em0.  1 deles está sem endereço de rede — é o caso "
                           "em que só esta busca acha.  ⚠ 1 resposta não pôde ser lida."));
        QCOMPARE(tela->linhaResumo->corAtual(), teste::corDoPapel(QStringLiteral("atencao")));

        // Nobody answered; then a search that fails keeps the table.
        definir(QStringLiteral("equipamentos"), QJsonArray());
        procurar();
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(),
                 QStringLiteral("Nenhum outro Zuna respondeu pela em0.\n\nOu não há nenhum nesta rede "
                                "física, ou os que há estão com a resposta desligada."));
        QCOMPARE(visivel(tela->linhaResumo, tela.get()), QStringLiteral("0 equipamento(s) respondeu(ram) pela em0."));
        QCOMPARE(tela->linhaResumo->corAtual(), teste::corDoPapel(QStringLiteral("texto")));
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("procurar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("A placa não sobe.")));
        procurar();
        QCOMPARE(aviso(), QStringLiteral("A placa não sobe."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    // Cards the chooser cannot offer are said on the information line;
    // with every card read again, the line goes.
    void placasIlegiveisDitas()
    {
        const QJsonObject antigo = eq.estado(QStringLiteral("interface"));
        const auto volta = qScopeGuard([this, antigo] { eq.definirEstado(QStringLiteral("interface"), antigo); });
        QJsonObject estado = antigo;
        QJsonArray placas = estado.value(QLatin1String("placas")).toArray();
        placas.append(QJsonObject{{QStringLiteral("nome"), 12}});
        placas.append(QJsonValue());
        estado.insert(QStringLiteral("placas"), placas);
        eq.definirEstado(QStringLiteral("interface"), estado);
        abrir();
        const int oferecidas = tela->listaPlacas->count();
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("2 placas não puderam ser lidas."));
        QVERIFY(tela->linhaDeInformacao()->isVisibleTo(tela.get()));

        eq.definirEstado(QStringLiteral("interface"), antigo);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!tela->linhaDeInformacao()->isVisibleTo(tela.get()));
        QCOMPARE(tela->listaPlacas->count(), oferecidas); // the unreadable ones were never offered
    }

    void semPlacas()
    {
        abrir();
        tela->listaPlacas->clear();
        procurar();
        QCOMPARE(aviso(), QStringLiteral("Escolha por qual placa de rede do equipamento procurar."));
        QCOMPARE(eq.linhas(), QStringList());
        tela->abrirResgate(kMacDoEstoque, QString());
        QCOMPARE(aviso(), QStringLiteral("Não sei por qual placa a busca saiu. Procure de novo antes de resgatar."));
    }

    // The dialog refuses in the validator's order and stays open.
    void dialogoDeResgate()
    {
        abrir();
        procurar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        resgatar(kMacDoEstoque, usuario, [](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Dar endereço a zuna-estoque"));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("Equipamento 00:1a:2b:00:00:07, pela placa em0 deste equipamento."));
            QCOMPARE(d.campo(QStringLiteral("Endereço"))->placeholderText(), QStringLiteral("192.168.1.250"));
            QCOMPARE(d.campo(QStringLiteral("Máscara (bits)"))->text(), QStringLiteral("24"));
            QCOMPARE(d.campo(QStringLiteral("Usuário"))->text(), QStringLiteral("root"));
            QCOMPARE(d.campo(QStringLiteral("Senha"))->echoMode(), QLineEdit::Password);
            const QList<std::pair<QString, QString>> passos{
                {QStringLiteral("Endereço"), QStringLiteral("Endereço IP inválido (IPv4).")},
                {QStringLiteral("Máscara (bits)"), QStringLiteral("Máscara inválida: use um número de 1 a 32.")},
                {QStringLiteral("Usuário"), QStringLiteral("Informe o usuário do equipamento.")},
                {QStringLiteral("Senha"), QStringLiteral("Informe a senha do equipamento que vai receber o endereço.")},
            };
            d.preencher(QStringLiteral("Endereço"), QStringLiteral("10.0.0"));
            d.preencher(QStringLiteral("Máscara (bits)"), QStringLiteral("33"));
            d.preencher(QStringLiteral("Usuário"), QString());
            const QStringList bons{QStringLiteral("10.0.0.50"), QStringLiteral("24"), QStringLiteral("admin"),
                                   QString()};
            for (int i = 0; i < passos.size(); ++i) {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), passos[i].second);
                if (i < 3)
                    d.preencher(passos[i].first, bons[i]);
            }
            d.cancelar();
        });
        QCOMPARE(eq.linhas(), QStringList());
    }

    void resgateBemSucedido_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("desligar");
        QTest::addColumn<QString>("texto");
        QTest::newRow("com mensagem")
            << kMacDoEstoque << " estoque 7 "
            << ""
            << "zuna-estoque respondeu: 10.0.0.50/24 configurado — agora ele deve responder em "
               "http://10.0.0.50:8080/. O endereço foi acrescentado ao vivo: para sobreviver a um "
               "reinício, salve-o no painel do próprio equipamento.";
        QTest::newRow("sem mensagem")
            << kMacDoEstoque << " estoque 7 "
            << "semMensagem"
            << "10.0.0.50/24 configurado — agora ele deve responder em http://10.0.0.50:8080/. O "
               "endereço foi acrescentado ao vivo: para sobreviver a um reinício, salve-o no "
               "painel do próprio equipamento.";
    }
    void resgateBemSucedido()
    {
        QFETCH(QString, mac);
        QFETCH(QString, senha);
        QFETCH(QString, desligar);
        QFETCH(QString, texto);
        if (!desligar.isEmpty())
            definir(desligar, QJsonArray{mac});
        abrir();
        procurar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        resgatar(mac, usuario, preencherResgate(QStringLiteral(" 10.0.0.50 "), senha));
        QCOMPARE(aviso(), texto);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QVERIFY(!tela->linhaOcupado->isVisibleTo(tela.get()));
        // The rescue's words, the MAC in lower case; the password only on standard input; then the search again.
        QCOMPARE(
            eq.linhas(),
            (QStringList{QStringLiteral("'/opt/zuna/bin/descoberta' 'configurar' 'em0' '%1' '10.0.0.50' '24' 'root'")
                             .arg(mac.toLower()),
                         linhaDeProcurarNoTeste(QStringLiteral("em0"))}));
        for (const auto& c : eq.comandos())
            QVERIFY2(!c.bruto.contains(QStringLiteral("estoque 7")), qPrintable(c.bruto));
        const int linha = linhaDoMac(mac);
        QCOMPARE(tela->tabela->texto(linha, TelaDescoberta::ColEnderecos), QStringLiteral("10.0.0.50/24"));
        QCOMPARE(seloDaLinha(linha).texto, QStringLiteral("NA REDE"));
    }

    // One rescue at a time: while "configurar" runs every row's "dar endereço"
    // is off, saying why, and a second rescue opens nothing and sends nothing.
    void umResgateDeCadaVez()
    {
        abrir();
        procurar();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("configurar"), sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.responder(preencherResgate(QStringLiteral("10.0.0.50"), QStringLiteral(" estoque 7 ")));
        QVERIFY(clicarNaLinha(linhaDoMac(kMacDoEstoque)));
        QTRY_COMPARE(usuario.pendentes(), 0);
        QTRY_COMPARE(eq.retidas(), 1);
        QVERIFY(tela->ordemEmAndamento(QStringLiteral("resgatar")));
        for (int i = 0; i < tela->tabela->rowCount(); ++i) {
            QVERIFY(!acaoDaLinha(i).habilitada);
            QCOMPARE(acaoDaLinha(i).dica,
                     QStringLiteral("dar endereço: espere o resgate em andamento terminar."));
        }
        tela->abrirResgate(kMacDoEstoque, QStringLiteral("zuna-estoque"));
        QVERIFY(!teste::acionarPeloMenu(tela->tabela, 0, QStringLiteral("dar endereço")));
        QVERIFY(clicarNaLinha(0)); // painted off: the click does nothing
        QCOMPARE(usuario.vistos().size(), 1);
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ordemEmAndamento(QStringLiteral("resgatar")));
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'configurar'")).size(), 1);
        for (int i = 0; i < tela->tabela->rowCount(); ++i)
            QVERIFY(acaoDaLinha(i).habilitada);
        // The row's context menu opens the same rescue as its button.
        usuario.cancelar();
        QVERIFY(teste::acionarPeloMenu(tela->tabela, linhaDoMac(kMacDoEstoque), QStringLiteral("dar endereço")));
        QTRY_COMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().last().titulo, QStringLiteral("Dar endereço a zuna-estoque"));
    }

    // While a search runs no rescue starts: every row's "dar endereço" is
    // off, saying why, and a rescue asked anyway opens nothing.
    void semResgateDuranteABusca()
    {
        abrir();
        procurar();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("procurar"), sim::Falha::atraso(400));
        UsuarioDeDialogos usuario;
        tela->botaoProcurar->click();
        QVERIFY(tela->ocupado);
        QVERIFY(tela->tabela->rowCount() > 0);
        for (int i = 0; i < tela->tabela->rowCount(); ++i) {
            QVERIFY(!acaoDaLinha(i).habilitada);
            QCOMPARE(acaoDaLinha(i).dica, QStringLiteral("dar endereço: espere a busca em andamento terminar."));
        }
        tela->abrirResgate(kMacDoEstoque, QStringLiteral("zuna-estoque"));
        QVERIFY(clicarNaLinha(linhaDoMac(kMacDoEstoque))); // painted off: the click does nothing
        QCoreApplication::processEvents();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcurarNoTeste(QStringLiteral("em0"))});
        for (int i = 0; i < tela->tabela->rowCount(); ++i)
            QVERIFY(acaoDaLinha(i).habilitada);
    }

    // A search started while a rescue waits for its answer: each says what
    // it does on its own line, and the end of one never hides the other's.
    void buscaDuranteUmResgate()
    {
        abrir();
        procurar();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("configurar"), sim::Falha::atraso(400));
        eq.definirFalha(QStringLiteral("descoberta"), QStringLiteral("procurar"), sim::Falha::atraso(1500));
        const QString falando =
            QStringLiteral("Falando com %1 pela em0 — desafio, prova e comando…").arg(kMacDoEstoque);
        const QString perguntando = QStringLiteral("Perguntando pela em0 e esperando 3 segundos pelas respostas…");
        // What the lines say once the rescue's answer was handled (the
        // search's answer comes well after it).
        bool resgateTerminou = false;
        QString buscaAoFimDoResgate;
        QString resgateAoFimDoResgate;
        QObject olho; // goes with this test, and with it whatever it was still to hear
        connect(
            tela.get(), &Tela::ordensMudaram, &olho,
            [&] {
                if (resgateTerminou || !tela || tela->ordemEmAndamento(QStringLiteral("resgatar")))
                    return;
                resgateTerminou = true;
                buscaAoFimDoResgate = visivel(tela->linhaOcupado, tela.get());
                resgateAoFimDoResgate = visivel(tela->linhaResgate, tela.get());
            },
            Qt::QueuedConnection);
        UsuarioDeDialogos usuario;
        usuario.responder(preencherResgate(QStringLiteral("10.0.0.50"), QStringLiteral(" estoque 7 ")));
        QVERIFY(clicarNaLinha(linhaDoMac(kMacDoEstoque)));
        QTRY_COMPARE(usuario.pendentes(), 0);
        QCOMPARE(visivel(tela->linhaResgate, tela.get()), falando);
        QVERIFY(tela->botaoProcurar->isEnabled());
        tela->botaoProcurar->click();
        QVERIFY(tela->ocupado);
        QCOMPARE(visivel(tela->linhaOcupado, tela.get()), perguntando);
        QCOMPARE(visivel(tela->linhaResgate, tela.get()), falando);

        QTRY_VERIFY(resgateTerminou);
        QCOMPARE(buscaAoFimDoResgate, perguntando);
        QCOMPARE(resgateAoFimDoResgate, QString());
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(visivel(tela->linhaOcupado, tela.get()), QString());
        QCOMPARE(visivel(tela->linhaResgate, tela.get()), QString());
        QVERIFY(aviso().contains(QStringLiteral("agora ele deve responder em http://10.0.0.50:8080/")));
        // The search the user asked for; the one a rescue starts waits for no busy search.
        QCOMPARE(eq.linhas().filter(QStringLiteral("'procurar'")).size(), 1);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'configurar'")).size(), 1);
    }

    void resgateQueFalha_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("semIp");
        QTest::addColumn<QString>("erro");
        QTest::newRow("senha aparada não serve") << "estoque 7" << false << "O equipamento recusou a senha.";
        QTest::newRow("resposta sem ip") << " estoque 7 " << true
                                         << "O equipamento não confirmou qual endereço foi configurado.";
    }
    void resgateQueFalha()
    {
        QFETCH(QString, senha);
        QFETCH(bool, semIp);
        QFETCH(QString, erro);
        if (semIp)
            definir(QStringLiteral("semIp"), QJsonArray{kMacDoEstoque});
        abrir();
        procurar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        resgatar(kMacDoEstoque, usuario, preencherResgate(QStringLiteral("10.0.0.50"), senha));
        QCOMPARE(aviso(), erro);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.linhas().size(), 1); // no search after a failure
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        tela = std::make_unique<TelaDescoberta>(nullptr);
        tela->aoEntrar();
        tela->botaoProcurar->click(); // before the self-test's answer
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!tela->botaoProcurar->isEnabled());
        UsuarioDeDialogos usuario;
        tela->placaDaUltimaBusca = QStringLiteral("em0");
        tela->limparAviso();
        tela->abrirResgate(kMacDoEstoque, QStringLiteral("zuna-estoque"));
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        tela->procurar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), (QStringList{kVerificarDescoberta, kListarPlacasNaBusca}));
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
        definir(
            QStringLiteral("equipamentos"),
            QJsonArray{
                QJsonObject{{QStringLiteral("mac"), QStringLiteral("00:1A:2B:3C:4D:5E")},
                            {QStringLiteral("nome"), QStringLiteral("zuna-filial")},
                            {QStringLiteral("kernel"), QStringLiteral("Linux 6.1.0-18-zuna")},
                            {QStringLiteral("ips"), QStringLiteral("192.168.1.2/24")}},
                QJsonObject{
                    {QStringLiteral("mac"), QStringLiteral("00:1a:2b:00:00:07")},
                    {QStringLiteral("nome"), QStringLiteral("<b>zuna</b>-estoque-do-deposito-central-com-nome-longo")},
                    {QStringLiteral("kernel"),
                     QStringLiteral("Linux 6.1.0-18-zuna #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01) x86_64")},
                    {QStringLiteral("ips"), QString()}},
                QJsonObject{{QStringLiteral("mac"), QStringLiteral("02:42:ac:11:00:09")},
                            {QStringLiteral("ips"),
                             QStringLiteral("169.254.10.9/16 10.20.30.40/24 fe80::42:acff:fe11:9/64")}}});
        abrir();
        procurar();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("busca-achados"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Endereço"), QStringLiteral("10.0.0"));
            QVERIFY(!d.confirmar());
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("busca-resgate"))));
            d.cancelar();
        });
        QVERIFY(clicarNaLinha(1));
        QTRY_COMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_descoberta, zuna::TesteTelaDescoberta)
#include "tst_tela_descoberta.moc"
