// The IP address screen's changes against the simulated appliance: what each
// dialog refuses, the exact lines it sends, the typed confirmations around the
// card this session goes through and what they say about the rescue address,
// the outcome and the reload after it, a reload that redraws the table while a
// row's dialog is open, and a read-only session.
//
// The session reaches the appliance at 127.0.0.1, which the seeded model keeps
// on em0: em0 is the connection card.
#include "ApoioDaTelaIp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaIp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using zuna::TabelaCyber;
using zuna::TelaIp;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::definirEnderecos;
using zuna::teste::rede::endereco;
using zuna::teste::rede::kListar;
using zuna::teste::rede::kResgate;
using zuna::teste::rede::linhaEnderecos;
using zuna::teste::rede::mudarModelo;

namespace {

const QString kIpDeResgate = QStringLiteral("169.254.77.1");

QString linhaIp(const QStringList& palavras)
{
    QStringList citadas{QStringLiteral("'/opt/zuna/bin/ip'")};
    for (const QString& p : palavras)
        citadas << QStringLiteral("'%1'").arg(p);
    return citadas.join(QLatin1Char(' '));
}

// The placeholders of the dialogs' fields.
const QString kDicaNovo = QStringLiteral("endereço (ex: 192.168.1.10)");
const QString kDicaMascara = QStringLiteral("máscara (255.255.255.0 ou /24)");
const QString kDicaAlterado = QStringLiteral("endereço novo");
const QString kDicaMascaraAlterada = QStringLiteral("máscara");
const QString kDicaUnico = QStringLiteral("endereço");
const QString kCaixaDns = QStringLiteral("Aceitar os servidores de DNS que ele informar");
const QString kCaixaRota = QStringLiteral("Aceitar a rota padrão que ele informar");
const QString kCaixaManter = QStringLiteral("Manter os endereços fixos que a placa já tem");

const QString kPerigoDaConexao = QStringLiteral(
    "Você está falando com o equipamento por esta placa. Se o endereço sair errado, o equipamento continua "
    "funcionando e você é que perde o caminho até ele — sem mensagem de erro: a resposta simplesmente não volta.");
const QString kResgateVaiEmbora = QStringLiteral(
    "A sua rede de segurança vai embora nesta mesma operação: o endereço de emergência 169.254.77.1 está nesta "
    "placa e será removido junto com os outros. Se der errado, só com alguém perto do equipamento.");
QString resgateFica(const QString& placa)
{
    return QStringLiteral("Você TEM uma rede de segurança: o endereço de emergência 169.254.77.1 está ligado em %1, "
                          "e o equipamento continua alcançável por ele.")
        .arg(placa);
}
const QString kSemResgate = QStringLiteral("Você NÃO tem rede de segurança: o endereço de emergência está desligado. "
                                           "Se isto der errado, só com alguém perto do equipamento.");

// The colour a dialog paragraph is drawn in (its raw text as the dialog holds it).
QString corDoParagrafo(const DialogoAberto& d, int i)
{
    const QString cru = d.textosCrus().value(i);
    for (QLabel* l : d.dialogo()->findChildren<QLabel*>())
        if (l->text() == cru && l->wordWrap())
            return l->styleSheet();
    return QString();
}
QString estiloDe(const QColor& cor)
{
    return QStringLiteral("color: %1;").arg(zuna::Tema::qss(cor));
}

// What a test does through a dialog: the action and what it types.
struct Acao {
    QString acao; // "acrescentar", "editar", "remover", "definir", "dhcp"
    QString alvo; // the row's address (editar, remover)
    QString endereco;
    QString mascara;
    QString caixas; // DHCP boxes: dns, rota, manter as '1'/'0'
};

} // namespace

class TesteTelaIpAlteracoes : public zuna::teste::rede::BaseDaTelaIp {
    Q_OBJECT

    // The connection card em0 with one more address and the rescue address on it.
    void em0ComResgate()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            definirEnderecos(m, QStringLiteral("em0"),
                             {endereco("127.0.0.1", "255.0.0.0", true), endereco("10.1.1.1", "255.255.255.0", false),
                              endereco(kIpDeResgate, "255.255.0.0", false, true)});
        });
    }

    QStringList enderecosDaTabela() const
    {
        QStringList t;
        for (int r = 0; r < tabela()->rowCount(); ++r)
            t << tabela()->texto(r, 0);
        return t;
    }
    int linhaDe(const QString& ip) const
    {
        for (int r = 0; r < tabela()->rowCount(); ++r)
            if (tabela()->texto(r, 0).startsWith(ip + QLatin1Char('/')))
                return r;
        return -1;
    }
    std::optional<zuna::AcaoDaLinha> acaoDaLinha(const QString& ip, const QString& chave) const
    {
        const int r = linhaDe(ip);
        if (r < 0)
            return std::nullopt;
        return tabela()->acao(r, chave);
    }

    // Enters the screen, shows `placa` and waits until its record is the one on show; the log starts empty.
    void mostrar(const QString& placa)
    {
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(seletor()->count() > 0, 10000);
        const int i = seletor()->findData(placa);
        QVERIFY(i >= 0);
        seletor()->setCurrentIndex(i);
        // The switched-off warning is written for every record shown, with the card's name.
        QTRY_VERIFY_WITH_TIMEOUT(rotulo("avisoDesligada")->texto().startsWith(QStringLiteral("A placa %1 ").arg(placa)),
                                 10000);
        eq.limparComandos();
    }

    // Opens the action's dialog the way a user does (the buttons, the row's buttons).
    void abrir(const Acao& a)
    {
        if (a.acao == QLatin1String("acrescentar")) {
            botao("botaoAcrescentar")->click();
        } else if (a.acao == QLatin1String("definir")) {
            botao("botaoDefinir")->click();
        } else if (a.acao == QLatin1String("dhcp")) {
            botao("botaoDhcp")->click();
        } else {
            QVERIFY2(zuna::teste::acionarNaTabela(tabela(), linhaDe(a.alvo), a.acao), qPrintable(a.alvo));
        }
    }
    // Fills the action's dialog from `a` (the fields it has).
    static void preencher(DialogoAberto& d, const Acao& a)
    {
        if (a.acao == QLatin1String("acrescentar")) {
            d.preencher(kDicaNovo, a.endereco);
            d.preencher(kDicaMascara, a.mascara);
        } else if (a.acao == QLatin1String("editar")) {
            d.preencher(kDicaAlterado, a.endereco);
            d.preencher(kDicaMascaraAlterada, a.mascara);
        } else if (a.acao == QLatin1String("definir")) {
            d.preencher(kDicaUnico, a.endereco);
            d.preencher(kDicaMascara, a.mascara);
        } else if (a.acao == QLatin1String("dhcp")) {
            d.marcar(kCaixaDns, a.caixas.at(0) == QLatin1Char('1'));
            d.marcar(kCaixaRota, a.caixas.at(1) == QLatin1Char('1'));
            d.marcar(kCaixaManter, a.caixas.at(2) == QLatin1Char('1'));
        }
    }
    // The change line, then the reload's three requests; an editor's
    // change comes after the card's addresses read right before it (what a
    // change whose answer never came is checked against).
    void esperarLinhaERecarga(const QString& linha, const QString& placa)
    {
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linha) && eq.linhas().size() >= eq.linhas().indexOf(linha) + 4,
                                 10000);
        const qsizetype i = eq.linhas().indexOf(linha);
        QVERIFY(i == 0 || (i == 1 && eq.linhas().first() == linhaEnderecos(placa)));
        QCOMPARE(eq.linhas().mid(i, 4), (QStringList{linha, kResgate, kListar, linhaEnderecos(placa)}));
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init() { abrirTela(); }
    void cleanup() { fecharTela(); }

    // What each dialog refuses, in its order; the dialog stays open and nothing is sent.
    void recusasNoDialogo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("erro");
        const QString mascaraInvalida =
            QStringLiteral("\"%1\" não é uma máscara válida (use algo como 255.255.255.0).");
        QTest::newRow("sem mascara") << "acrescentar"
                                     << ""
                                     << "10.0.0.5"
                                     << "  " << QStringLiteral("Informe a máscara.");
        QTest::newRow("mascara antes do endereco") << "acrescentar"
                                                   << ""
                                                   << "nada"
                                                   << "abc" << mascaraInvalida.arg(QStringLiteral("abc"));
        QTest::newRow("prefixo fora da faixa") << "editar"
                                               << "192.168.10.2"
                                               << "192.168.10.9"
                                               << "/33" << mascaraInvalida.arg(QStringLiteral("/33"));
        QTest::newRow("mascara nao contigua")
            << "definir"
            << ""
            << "10.0.0.5"
            << "255.0.255.0" << QStringLiteral("\"255.0.255.0\" não é uma máscara contígua (algo como 255.255.255.0).");
        QTest::newRow("sem endereco") << "acrescentar"
                                      << ""
                                      << " "
                                      << "/24" << QStringLiteral("Informe o endereço.");
        QTest::newRow("rede com prefixo") << "acrescentar"
                                          << ""
                                          << "192.168.1.0"
                                          << "/24"
                                          << QStringLiteral("192.168.1.0 é o endereço da REDE (o primeiro da faixa) e "
                                                            "não pode ser usado numa placa. Use um endereço entre o "
                                                            "primeiro e o último.");
        QTest::newRow("broadcast com zeros") << "editar"
                                             << "192.168.10.2"
                                             << "192.168.001.255"
                                             << "255.255.255.0"
                                             << QStringLiteral("192.168.1.255 é o endereço de BROADCAST (o último da "
                                                               "faixa) e não pode ser usado numa placa.");
        QTest::newRow("broadcast de /30") << "definir"
                                          << ""
                                          << "10.0.0.3"
                                          << "30"
                                          << QStringLiteral("10.0.0.3 é o endereço de BROADCAST (o último da faixa) e "
                                                            "não pode ser usado numa placa.");
        QTest::newRow("zero") << "definir"
                              << ""
                              << "0.0.0.0"
                              << "/24"
                              << QStringLiteral(
                                     "0.0.0.0 não é um endereço de placa — no sistema ele significa REMOVER o "
                                     "endereço.");
        QTest::newRow("duplicado escrito com zeros")
            << "acrescentar"
            << ""
            << "192.168.010.002"
            << "/24" << QStringLiteral("A placa já tem o endereço 192.168.10.2.");
        QTest::newRow("alterar para outro que a placa tem")
            << "editar"
            << "192.168.10.1"
            << " 10.020.0.1 "
            << "/16" << QStringLiteral("A placa já tem o endereço 10.20.0.1.");
    }
    void recusasNoDialogo()
    {
        QFETCH(QString, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, endereco);
        QFETCH(QString, mascara);
        QFETCH(QString, erro);
        mostrar(QStringLiteral("em1"));
        const Acao a{acao, alvo, endereco, mascara, {}};
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            preencher(d, a);
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        abrir(a);
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(!usuario.vistos().at(0).aceito);
        QTest::qWait(200);
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(aviso()->texto(), QString());
    }

    // The line each change sends, the appliance's answer on the message line,
    // then the reload that shows the card as the appliance now has it.
    void linhasEnviadas_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("caixas");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("acrescentar com /24")
            << "em2"
            << "acrescentar"
            << ""
            << "192.168.1.10"
            << "/24"
            << "" << linhaIp({"adicionar", "em2", "192.168.1.10", "255.255.255.0"})
            << "Endereço 192.168.1.10 acrescentado em em2." << QStringList{"192.168.1.10/24"};
        QTest::newRow("acrescentar com zeros")
            << "em2"
            << "acrescentar"
            << ""
            << " 010.000.000.005 "
            << "24"
            << "" << linhaIp({"adicionar", "em2", "10.0.0.5", "255.255.255.0"})
            << "Endereço 10.0.0.5 acrescentado em em2." << QStringList{"10.0.0.5/24"};
        QTest::newRow("alterar para um escrito com zeros")
            << "em1"
            << "editar"
            << "192.168.10.2"
            << "010.000.000.005"
            << "255.255.0.0"
            << "" << linhaIp({"editar", "em1", "192.168.10.2", "10.0.0.5", "255.255.0.0"})
            << "Endereço 192.168.10.2 alterado para 10.0.0.5."
            << QStringList{"192.168.10.1/24", "10.0.0.5/16", "10.20.0.1/16"};
        QTest::newRow("alterar so a mascara")
            << "em1"
            << "editar"
            << "192.168.10.2"
            << "192.168.10.2"
            << "/25"
            << "" << linhaIp({"editar", "em1", "192.168.10.2", "192.168.10.2", "255.255.255.128"})
            << "Endereço 192.168.10.2 alterado para 192.168.10.2."
            << QStringList{"192.168.10.1/24", "192.168.10.2/25", "10.20.0.1/16"};
        QTest::newRow("remover") << "em1"
                                 << "remover"
                                 << "10.20.0.1"
                                 << ""
                                 << ""
                                 << "" << linhaIp({"remover", "em1", "10.20.0.1"})
                                 << "Endereço 10.20.0.1 removido de em1."
                                 << QStringList{"192.168.10.1/24", "192.168.10.2/24"};
        QTest::newRow("definir com zeros") << "em1"
                                           << "definir"
                                           << ""
                                           << "010.000.000.005"
                                           << "/8"
                                           << "" << linhaIp({"definir", "em1", "10.0.0.5", "255.0.0.0"})
                                           << "A placa em1 ficou só com 10.0.0.5." << QStringList{"10.0.0.5/8"};
        QTest::newRow("definir um que a placa ja tem")
            << "em1"
            << "definir"
            << ""
            << "192.168.10.2"
            << "255.255.255.0"
            << "" << linhaIp({"definir", "em1", "192.168.10.2", "255.255.255.0"})
            << "A placa em1 ficou só com 192.168.10.2." << QStringList{"192.168.10.2/24"};
        QTest::newRow("dhcp como abre") << "em1"
                                        << "dhcp"
                                        << ""
                                        << ""
                                        << ""
                                        << "110" << linhaIp({"dhcp", "em1", "1", "1", "0"})
                                        << "A placa em1 recebeu 10.99.0.10 do servidor DHCP."
                                        << QStringList{"10.99.0.10/24"};
        QTest::newRow("dhcp sem dns mantendo")
            << "em1"
            << "dhcp"
            << ""
            << ""
            << ""
            << "011" << linhaIp({"dhcp", "em1", "0", "1", "1"}) << "A placa em1 recebeu 10.99.0.10 do servidor DHCP."
            << QStringList{"192.168.10.1/24", "192.168.10.2/24", "10.20.0.1/16", "10.99.0.10/24"};
        QTest::newRow("dhcp sem rota mantendo")
            << "em1"
            << "dhcp"
            << ""
            << ""
            << ""
            << "101" << linhaIp({"dhcp", "em1", "1", "0", "1"}) << "A placa em1 recebeu 10.99.0.10 do servidor DHCP."
            << QStringList{"192.168.10.1/24", "192.168.10.2/24", "10.20.0.1/16", "10.99.0.10/24"};
    }
    void linhasEnviadas()
    {
        QFETCH(QString, placa);
        QFETCH(QString, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, endereco);
        QFETCH(QString, mascara);
        QFETCH(QString, caixas);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, depois);
        mostrar(placa);
        const Acao a{acao, alvo, endereco, mascara, caixas};
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            if (acao == QLatin1String("dhcp")) {
                // The boxes open the same whatever the card was told before.
                QVERIFY(d.caixa(kCaixaDns)->isChecked());
                QVERIFY(d.caixa(kCaixaRota)->isChecked());
                QVERIFY(!d.caixa(kCaixaManter)->isChecked());
            }
            preencher(d, a);
            QVERIFY(d.confirmar());
        });
        abrir(a);
        QCOMPARE(usuario.vistos().size(), 1); // em1 and em2 do not carry this session
        esperarLinhaERecarga(linha, placa);
        QCOMPARE(aviso()->texto(), mensagem);
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Ok);
        QTRY_COMPARE_WITH_TIMEOUT(enderecosDaTabela(), depois, 10000);
        // The message stays after the reload.
        QCOMPARE(aviso()->texto(), mensagem);
        QCOMPARE(tela->findChild<QWidget*>(QStringLiteral("seloDhcp"))->isVisible(), acao == QLatin1String("dhcp"));
    }

    // What the action's dialog holds, as the user sees it: its fields' texts
    // and its boxes' ticks.
    static QStringList digitadoNo(DialogoAberto& d, const Acao& a)
    {
        const auto caixa = [&d](const QString& texto) {
            return d.caixa(texto)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        };
        if (a.acao == QLatin1String("acrescentar"))
            return {d.campo(kDicaNovo)->text(), d.campo(kDicaMascara)->text()};
        if (a.acao == QLatin1String("editar"))
            return {d.campo(kDicaAlterado)->text(), d.campo(kDicaMascaraAlterada)->text()};
        if (a.acao == QLatin1String("definir"))
            return {d.campo(kDicaUnico)->text(), d.campo(kDicaMascara)->text()};
        return {caixa(kCaixaDns) + caixa(kCaixaRota) + caixa(kCaixaManter)};
    }

    // The appliance refuses: its error on the message line. A removal reads
    // the card again; an editor opens again instead, on what the user typed
    // and with the reason, and nothing is read in between.
    void recusaDoEquipamento_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("linha");
        QTest::newRow("acrescentar") << "acrescentar"
                                     << "adicionar"
                                     << ""
                                     << "10.0.0.5" << linhaIp({"adicionar", "em1", "10.0.0.5", "255.255.255.0"});
        QTest::newRow("alterar") << "editar"
                                 << "editar"
                                 << "10.20.0.1"
                                 << "10.0.0.5" << linhaIp({"editar", "em1", "10.20.0.1", "10.0.0.5", "255.255.255.0"});
        QTest::newRow("remover") << "remover"
                                 << "remover"
                                 << "10.20.0.1"
                                 << "" << linhaIp({"remover", "em1", "10.20.0.1"});
        QTest::newRow("definir") << "definir"
                                 << "definir"
                                 << ""
                                 << "10.0.0.5" << linhaIp({"definir", "em1", "10.0.0.5", "255.255.255.0"});
        QTest::newRow("dhcp") << "dhcp"
                              << "dhcp"
                              << ""
                              << "" << linhaIp({"dhcp", "em1", "1", "1", "0"});
    }
    void recusaDoEquipamento()
    {
        QFETCH(QString, acao);
        QFETCH(QString, verbo);
        QFETCH(QString, alvo);
        QFETCH(QString, endereco);
        QFETCH(QString, linha);
        mostrar(QStringLiteral("em1"));
        // Changed behind the screen's back, so the reload shows when it has come.
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonObject p = zuna::sim::rede::placa(m, QStringLiteral("em1"));
            QJsonArray e = p.value(QLatin1String("enderecos")).toArray();
            e.append(::endereco("10.40.0.1", "255.255.255.0", false));
            definirEnderecos(m, QStringLiteral("em1"), e);
        });
        const QString erro = QStringLiteral("O equipamento recusou <b>isto</b> %1.");
        eq.definirFalha(QStringLiteral("ip"), verbo, zuna::sim::Falha::okFalso(QStringLiteral("erro"), erro));
        const Acao a{acao, alvo, endereco, QStringLiteral("255.255.255.0"), QStringLiteral("110")};
        UsuarioDeDialogos usuario;
        QStringList digitado;
        const bool editor = acao != QLatin1String("remover");
        usuario.responder([&](DialogoAberto& d) {
            preencher(d, a);
            if (editor)
                digitado = digitadoNo(d, a);
            QVERIFY(d.confirmar());
        });
        QStringList deNovo, textosDeNovo, linhasAoReabrir;
        if (editor)
            usuario.responder([&](DialogoAberto& d) {
                linhasAoReabrir = eq.linhas();
                deNovo = digitadoNo(d, a);
                textosDeNovo = d.textos();
                d.cancelar();
            });
        abrir(a);
        if (!editor) {
            esperarLinhaERecarga(linha, QStringLiteral("em1"));
            QCOMPARE(aviso()->texto(), erro);
            QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
            QTRY_COMPARE_WITH_TIMEOUT(
                enderecosDaTabela(),
                (QStringList{"192.168.10.1/24", "192.168.10.2/24", "10.20.0.1/16", "10.40.0.1/24"}), 10000);
            QCOMPARE(aviso()->texto(), erro);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(linhasAoReabrir, (QStringList{linhaEnderecos(QStringLiteral("em1")), linha}));
        QCOMPARE(eq.linhas(), (QStringList{linhaEnderecos(QStringLiteral("em1")), linha}));
        QCOMPARE(deNovo, digitado);
        // The reason names no field: a paragraph of the dialog, as written.
        QVERIFY2(textosDeNovo.contains(erro), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        QCOMPARE(aviso()->texto(), erro);
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
        QCOMPARE(enderecosDaTabela(), (QStringList{"192.168.10.1/24", "192.168.10.2/24", "10.20.0.1/16"}));
    }

    // The dialog knows only the card on show; the appliance refuses an address
    // another card already holds, however that card wrote it: the dialog
    // opens again on the address, the reason beside it when the appliance
    // names the field.
    void enderecoDeOutraPlaca()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            definirEnderecos(m, QStringLiteral("em1"), {endereco("192.168.010.002", "255.255.255.0", true)});
        });
        mostrar(QStringLiteral("em2"));
        UsuarioDeDialogos usuario;
        const Acao a{QStringLiteral("acrescentar"), {}, QStringLiteral("192.168.10.2"), QStringLiteral("/24"), {}};
        usuario.responder([&](DialogoAberto& d) {
            preencher(d, a);
            QVERIFY(d.confirmar());
        });
        QStringList deNovo;
        usuario.responder([&](DialogoAberto& d) {
            deNovo = digitadoNo(d, a);
            d.cancelar();
        });
        abrir(a);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaEnderecos(QStringLiteral("em2")),
                                           linhaIp({"adicionar", "em2", "192.168.10.2", "255.255.255.0"})}));
        QCOMPARE(deNovo, (QStringList{QStringLiteral("192.168.10.2"), QStringLiteral("/24")}));
        QCOMPARE(aviso()->texto(), QStringLiteral("O endereço 192.168.10.2 já está na placa em1."));
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
        QCOMPARE(tabela()->rowCount(), 0);
    }

    // Confirming an edit that changes nothing sends nothing.
    void nadaMudou_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("mascara");
        QTest::newRow("como estava") << "192.168.10.1"
                                     << "255.255.255.0";
        QTest::newRow("com zeros e prefixo") << "192.168.010.001"
                                             << "/24";
        QTest::newRow("com brancos") << " 192.168.10.1 "
                                     << " 24 ";
    }
    void nadaMudou()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, mascara);
        mostrar(QStringLiteral("em1"));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Alterar 192.168.10.1"));
            QCOMPARE(d.campo(kDicaAlterado)->text(), QStringLiteral("192.168.10.1"));
            QCOMPARE(d.campo(kDicaMascaraAlterada)->text(), QStringLiteral("255.255.255.0"));
            preencher(d, {QStringLiteral("editar"), {}, endereco, mascara, {}});
            QVERIFY(d.confirmar());
        });
        abrir({QStringLiteral("editar"), QStringLiteral("192.168.10.1"), {}, {}, {}});
        QCOMPARE(aviso()->texto(), QStringLiteral("Nada mudou no endereço 192.168.10.1."));
        QCOMPARE(aviso()->cor(), zuna::Rotulo::Ok);
        QTest::qWait(300);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // On the connection card: which changes ask for a typed word, which word,
    // and what the rescue line says; a wrong word keeps the dialog open.
    void confirmacoesDigitadas_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("caixas");
        QTest::addColumn<QString>("palavra");    // empty: none is asked
        QTest::addColumn<QStringList>("textos"); // of the dialog that asks it (or of the only dialog)
        QTest::addColumn<QString>("linha");
        const QString digite = QStringLiteral("Digite %1 para confirmar:");
        QTest::newRow("remover o endereco da conexao")
            << "remover"
            << "127.0.0.1"
            << ""
            << ""
            << ""
            << "127.0.0.1"
            << QStringList{"O endereço 127.0.0.1 sai da placa em0.",
                           "É o endereço pelo qual você está conectado. Removendo-o, você perde o acesso na hora.",
                           digite.arg("127.0.0.1")}
            << linhaIp({"remover", "em0", "127.0.0.1"});
        QTest::newRow("remover outro endereco da placa")
            << "remover"
            << "10.1.1.1"
            << ""
            << ""
            << ""
            << "" << QStringList{"O endereço 10.1.1.1 sai da placa em0."} << linhaIp({"remover", "em0", "10.1.1.1"});
        QTest::newRow("alterar outro endereco da placa")
            << "editar"
            << "10.1.1.1"
            << "10.1.1.2"
            << "/24"
            << ""
            << "" << QStringList{} << linhaIp({"editar", "em0", "10.1.1.1", "10.1.1.2", "255.255.255.0"});
        QTest::newRow("alterar o endereco da conexao")
            << "editar"
            << "127.0.0.1"
            << "10.0.0.9"
            << "/8"
            << ""
            << "em0"
            << QStringList{"O endereço 127.0.0.1 vai passar a ser 10.0.0.9.", kPerigoDaConexao, resgateFica("em0"),
                           digite.arg("em0")}
            << linhaIp({"editar", "em0", "127.0.0.1", "10.0.0.9", "255.0.0.0"});
        QTest::newRow("acrescentar") << "acrescentar"
                                     << ""
                                     << "10.2.2.2"
                                     << "/24"
                                     << ""
                                     << ""
                                     << QStringList{"O endereço novo soma aos que a placa já tem — nada é removido."}
                                     << linhaIp({"adicionar", "em0", "10.2.2.2", "255.255.255.0"});
        QTest::newRow("endereco unico") << "definir"
                                        << ""
                                        << "010.3.3.3"
                                        << "/24"
                                        << ""
                                        << "em0"
                                        << QStringList{"A placa em0 vai ficar só com 10.3.3.3.", kPerigoDaConexao,
                                                       kResgateVaiEmbora, digite.arg("em0")}
                                        << linhaIp({"definir", "em0", "10.3.3.3", "255.255.255.0"});
        const QString resumoDhcp = QStringLiteral(
            "A placa em0 vai pedir o endereço ao servidor da rede — e ele pode ser diferente do de agora.");
        QTest::newRow("dhcp sem manter") << "dhcp"
                                         << ""
                                         << ""
                                         << ""
                                         << "110"
                                         << "em0"
                                         << QStringList{resumoDhcp, kPerigoDaConexao, kResgateVaiEmbora,
                                                        digite.arg("em0")}
                                         << linhaIp({"dhcp", "em0", "1", "1", "0"});
        QTest::newRow("dhcp mantendo") << "dhcp"
                                       << ""
                                       << ""
                                       << ""
                                       << "111"
                                       << "em0"
                                       << QStringList{resumoDhcp, kPerigoDaConexao, resgateFica("em0"),
                                                      digite.arg("em0")}
                                       << linhaIp({"dhcp", "em0", "1", "1", "1"});
    }
    // The rescue address the settings report is the rescue address whatever
    // its prefix: its role says so, its removal is not offered (the tool
    // refuses it; it is switched off in the settings) and the handler refuses
    // with a notice, sending nothing.
    void resgateDasConfiguracoesNaoSeRemove_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::newRow("link-local") << kIpDeResgate;
        QTest::newRow("fora do link-local") << QStringLiteral("192.168.254.254");
    }
    void resgateDasConfiguracoesNaoSeRemove()
    {
        QFETCH(QString, ip);
        mudarModelo(eq, [&ip](QJsonObject& m) {
            definirEnderecos(m, QStringLiteral("em0"),
                             {endereco("127.0.0.1", "255.0.0.0", true), endereco(ip, "255.255.255.0", false, true)});
        });
        mostrar(QStringLiteral("em0"));
        QTRY_COMPARE_WITH_TIMEOUT(tela->resgateDaPlacaMostrada(), ip, 10000);
        int linha = -1;
        for (int r = 0; r < tabela()->rowCount(); ++r)
            if (tabela()->texto(r, 0).startsWith(ip + QLatin1Char('/')))
                linha = r;
        QVERIFY(linha >= 0);
        QCOMPARE(tabela()->texto(linha, 2), QStringLiteral("endereço de emergência"));
        const std::optional<zuna::AcaoDaLinha> remover = acaoDaLinha(ip, QStringLiteral("remover"));
        QVERIFY(remover);
        QVERIFY(!remover->habilitada);
        QCOMPARE(remover->dica, zuna::DialogosDeIp::kResgateNaoSeRemove);

        UsuarioDeDialogos usuario;
        zuna::dominio::ip::Endereco alvo;
        alvo.ip = ip;
        tela->confirmarRemover(alvo);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(aviso()->texto(), zuna::DialogosDeIp::kResgateNaoSeRemove);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void confirmacoesDigitadas()
    {
        QFETCH(QString, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, endereco);
        QFETCH(QString, mascara);
        QFETCH(QString, caixas);
        QFETCH(QString, palavra);
        QFETCH(QStringList, textos);
        QFETCH(QString, linha);
        em0ComResgate();
        mostrar(QStringLiteral("em0"));
        QVERIFY(tela->findChild<QWidget*>(QStringLiteral("seloConexao"))->isVisible());
        const Acao a{acao, alvo, endereco, mascara, caixas};
        UsuarioDeDialogos usuario;
        const auto responder = [&](DialogoAberto& d) {
            if (!d.dialogo()->findChild<QLineEdit*>(QStringLiteral("campoDeDigitacao"))) {
                preencher(d, a);
                QVERIFY(d.confirmar());
                return;
            }
            QCOMPARE(d.textos(), textos);
            d.digitarConfirmacao(QStringLiteral("em1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite %1 para confirmar.").arg(palavra));
            d.digitarConfirmacao(palavra);
            QVERIFY(d.confirmar());
        };
        usuario.responder(responder);
        usuario.responder(responder);
        abrir(a);
        const bool pedeAPlaca = palavra == QLatin1String("em0");
        QCOMPARE(usuario.vistos().size(), pedeAPlaca ? 2 : 1);
        if (pedeAPlaca)
            QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta é a placa da sua conexão"));
        else if (palavra.isEmpty() && !textos.isEmpty())
            QCOMPARE(usuario.vistos().at(0).textos, textos);
        for (const auto& v : usuario.vistos())
            QVERIFY(v.aceito);
        esperarLinhaERecarga(linha, QStringLiteral("em0"));
    }

    // The rescue line of the connection-card confirmation, and its tone.
    void textoDoResgate_data()
    {
        QTest::addColumn<bool>("substituiTudo");
        QTest::addColumn<QString>("ondeEsta"); // the rescue's card, "desligado", or "ilegivel" (no valid read)
        QTest::addColumn<QString>("texto");    // empty: no rescue line
        QTest::addColumn<QString>("tom");
        const QString outra = QStringLiteral("em<b>1</b>");
        for (const bool tudo : {true, false}) {
            const char* sufixo = tudo ? " substitui tudo" : " um endereco";
            QTest::newRow(qPrintable(QStringLiteral("na mesma placa") + sufixo))
                << tudo << "em0" << (tudo ? kResgateVaiEmbora : resgateFica("em0")) << (tudo ? "perigo" : "ok");
            QTest::newRow(qPrintable(QStringLiteral("em outra placa") + sufixo))
                << tudo << outra << resgateFica(outra) << "ok";
            QTest::newRow(qPrintable(QStringLiteral("desligado") + sufixo))
                << tudo << "desligado" << kSemResgate << "perigo";
            QTest::newRow(qPrintable(QStringLiteral("nunca lido") + sufixo)) << tudo << "ilegivel"
                                                                             << ""
                                                                             << "";
        }
    }
    void textoDoResgate()
    {
        QFETCH(bool, substituiTudo);
        QFETCH(QString, ondeEsta);
        QFETCH(QString, texto);
        QFETCH(QString, tom);
        mudarModelo(eq, [&](QJsonObject& m) {
            if (ondeEsta == QLatin1String("em0")) {
                definirEnderecos(
                    m, QStringLiteral("em0"),
                    {endereco("127.0.0.1", "255.0.0.0", true), endereco(kIpDeResgate, "255.255.0.0", false, true)});
            } else if (ondeEsta.startsWith(QLatin1String("em<"))) {
                // A card whose name looks like markup holds it.
                QJsonObject p = zuna::sim::rede::placa(m, QStringLiteral("em2"));
                p.insert(QStringLiteral("nome"), ondeEsta);
                p.insert(QStringLiteral("enderecos"), QJsonArray{endereco(kIpDeResgate, "255.255.0.0", true, true)});
                zuna::sim::rede::gravarPlaca(m, p);
            }
        });
        if (ondeEsta == QLatin1String("ilegivel"))
            eq.definirFalha(QStringLiteral("ip"), QStringLiteral("resgate"),
                            zuna::sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Sem leitura.")));
        mostrar(QStringLiteral("em0"));
        const QString resumo = QStringLiteral("Resumo com <b>marcação</b>.");
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta é a placa da sua conexão"));
            QStringList esperados{QStringLiteral("Resumo com marcação."), kPerigoDaConexao};
            if (!texto.isEmpty())
                esperados << texto;
            esperados << QStringLiteral("Digite em0 para confirmar:");
            QCOMPARE(d.textos(), esperados);
            QVERIFY(corDoParagrafo(d, 1).contains(estiloDe(zuna::Tema::instancia()->perigo())));
            if (!texto.isEmpty()) {
                const QColor cor =
                    tom == QLatin1String("ok") ? zuna::Tema::instancia()->ok() : zuna::Tema::instancia()->perigo();
                QVERIFY2(corDoParagrafo(d, 2).contains(estiloDe(cor)), qPrintable(corDoParagrafo(d, 2)));
            }
            d.digitarConfirmacao(QStringLiteral("em0"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(!tela->confirmarPlacaDaConexao(resumo, substituiTudo)); // typed and confirmed: go on
        usuario.cancelar();
        QVERIFY(tela->confirmarPlacaDaConexao(resumo, substituiTudo)); // cancelled: do not send
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // Another card than the connection card: no confirmation, the change goes on.
    void foraDaPlacaDaConexaoNaoPergunta()
    {
        mostrar(QStringLiteral("em1"));
        UsuarioDeDialogos usuario;
        QVERIFY(!tela->confirmarPlacaDaConexao(QStringLiteral("x"), true));
        QVERIFY(usuario.vistos().isEmpty());
    }

    // Before any card is on show, no dialog opens and nothing is sent.
    void semPlacaNaoAbreNada()
    {
        UsuarioDeDialogos usuario;
        zuna::dominio::ip::Endereco e;
        e.ip = QStringLiteral("127.0.0.1");
        e.mascara = QStringLiteral("255.0.0.0");
        tela->abrirAcrescentar();
        tela->abrirEditar(e);
        tela->confirmarRemover(e);
        tela->abrirDefinir();
        tela->abrirDhcp();
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(200);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // A reload refills the table (the row moves) while the row's dialog is
    // open: the dialog still acts on the address it was opened for.
    void recargaComDialogoAberto_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("alterar") << "editar"
                                 << linhaIp({"editar", "em1", "192.168.10.2", "192.168.20.2", "255.255.255.0"});
        QTest::newRow("remover") << "remover" << linhaIp({"remover", "em1", "192.168.10.2"});
    }
    void recargaComDialogoAberto()
    {
        QFETCH(QString, acao);
        QFETCH(QString, linha);
        mostrar(QStringLiteral("em1"));
        QCOMPARE(linhaDe(QStringLiteral("192.168.10.2")), 1);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            // Meanwhile the card gains an address in front: every row moves down one.
            mudarModelo(eq, [](QJsonObject& m) {
                QJsonObject p = zuna::sim::rede::placa(m, QStringLiteral("em1"));
                QJsonArray e = p.value(QLatin1String("enderecos")).toArray();
                e.prepend(endereco("10.30.0.1", "255.255.255.0", false));
                definirEnderecos(m, QStringLiteral("em1"), e);
            });
            tela->recarregar();
            QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 4, 10000);
            QCOMPARE(linhaDe(QStringLiteral("10.30.0.1")), 0);
            QCOMPARE(linhaDe(QStringLiteral("192.168.10.2")), 2); // the row that opened it holds another address now
            if (acao == QLatin1String("editar"))
                preencher(d, {acao, {}, QStringLiteral("192.168.20.2"), QStringLiteral("/24"), {}});
            QVERIFY(d.confirmar());
        });
        QVERIFY(zuna::teste::acionarNaTabela(tabela(), 1, acao));
        QCOMPARE(usuario.vistos().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linha), 10000);
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("10.30.0.1")) && !l.contains(QLatin1String("192.168.10.1")),
                     qPrintable(l));
        QTRY_VERIFY_WITH_TIMEOUT(aviso()->cor() == zuna::Rotulo::Ok && !aviso()->texto().isEmpty(), 10000);
    }

    // Pictures for a person to look at (ZUNA_FOTOS=<folder>): every dialog and
    // the connection-card confirmation, in the three themes, on a connection
    // card with a long, markup-looking name.
    void fotografar()
    {
        const QString pasta = qEnvironmentVariable("ZUNA_FOTOS");
        if (pasta.isEmpty())
            QSKIP("ZUNA_FOTOS não definido");
        const QString nome = QStringLiteral("em0<b>lan</b>_placa_com_um_nome_bem_comprido");
        mudarModelo(eq, [&](QJsonObject& m) {
            QJsonObject p = zuna::sim::rede::placa(m, QStringLiteral("em0"));
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            placas.removeAt(zuna::sim::rede::indiceDaPlaca(m, QStringLiteral("em0")));
            m.insert(QStringLiteral("placas"), placas);
            p.insert(QStringLiteral("nome"), nome);
            p.insert(QStringLiteral("enderecos"),
                     QJsonArray{endereco("127.0.0.1", "255.0.0.0", true), endereco("10.1.1.1", "255.255.255.0", false),
                                endereco("192.168.100.200", "255.255.255.0", false),
                                endereco(kIpDeResgate, "255.255.0.0", false, true)});
            zuna::sim::rede::gravarPlaca(m, p);
        });
        mostrar(nome);
        const QStringList temas{QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")};
        const QList<Acao> acoes{
            {QStringLiteral("acrescentar"), {}, QStringLiteral("10.2.2.2"), QStringLiteral("/24"), {}},
            {QStringLiteral("editar"),
             QStringLiteral("127.0.0.1"),
             QStringLiteral("10.0.0.9"),
             QStringLiteral("/8"),
             {}},
            {QStringLiteral("remover"), QStringLiteral("127.0.0.1"), {}, {}, {}},
            {QStringLiteral("definir"), {}, QStringLiteral("10.3.3.3"), QStringLiteral("/24"), {}},
            {QStringLiteral("dhcp"), {}, {}, {}, QStringLiteral("110")}};
        for (const QString& t : temas) {
            zuna::Tema::instancia()->definirVariante(zuna::Tema::varianteDoNome(t));
            QTest::qWait(100);
            for (const Acao& a : acoes) {
                UsuarioDeDialogos usuario;
                int vez = 0;
                const auto fotografarDialogo = [&](DialogoAberto& d) {
                    if (vez == 0)
                        preencher(d, a);
                    if (a.acao == QLatin1String("remover")) {
                        d.digitarConfirmacao(QStringLiteral("errado"));
                        d.confirmar(); // shows the error line
                    }
                    QTest::qWait(50);
                    d.dialogo()->grab().save(
                        QStringLiteral("%1/ip-dialogo-%2-%3-%4.png").arg(pasta, a.acao, QString::number(vez++), t));
                    // Through the first dialog to the connection-card confirmation; nothing is sent.
                    const bool seguir =
                        vez == 1 && a.acao != QLatin1String("acrescentar") && a.acao != QLatin1String("remover");
                    if (seguir)
                        d.confirmar();
                    else
                        d.cancelar();
                };
                usuario.responder(fotografarDialogo);
                usuario.responder(fotografarDialogo);
                abrir(a);
                eq.limparComandos();
            }
        }
        zuna::Tema::instancia()->definirVariante(zuna::Tema::Neon);
    }

    // Last: the session becomes read-only. No dialog opens, the refusal is
    // shown, and nothing is sent.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        QVERIFY(zuna::Sessao::instancia()->somenteLeitura());
        mostrar(QStringLiteral("em0"));
        QTRY_COMPARE_WITH_TIMEOUT(tabela()->rowCount(), 1, 10000);
        UsuarioDeDialogos usuario;
        zuna::dominio::ip::Endereco e;
        e.ip = QStringLiteral("127.0.0.1");
        e.mascara = QStringLiteral("255.0.0.0");
        const QList<std::function<void()>> aberturas{[&] { tela->abrirAcrescentar(); }, [&] { tela->abrirEditar(e); },
                                                     [&] { tela->confirmarRemover(e); }, [&] { tela->abrirDefinir(); },
                                                     [&] { tela->abrirDhcp(); }};
        for (const auto& abrirDialogo : aberturas) {
            aviso()->limpar();
            abrirDialogo();
            QCOMPARE(aviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
            QCOMPARE(aviso()->cor(), zuna::Rotulo::Perigo);
        }
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(300);
        QCOMPARE(eq.linhas(), QStringList{});
    }
};

ZUNA_TESTE_MAIN(tst_tela_ip_alteracoes, TesteTelaIpAlteracoes)
#include "tst_tela_ip_alteracoes.moc"
