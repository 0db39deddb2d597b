// The DHCP screen against the simulated appliance: what one reload asks and
// shows (state row, ranges, reservations, leases, general options), the tab
// rules, the row switches, a read-only run, and replies that come too late.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEmUsoDhcp.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/TelaDhcp.h"
#include "shell/Abas.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelDeServico.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::EquipamentoSimulado;

namespace {

const QString kToolTelaDhcp = QStringLiteral("DHCP_Server");

QString linhaTelaDhcp(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/DHCP_Server' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QStringList kLeituras{linhaTelaDhcp(QStringLiteral("status")), linhaTelaDhcp(QStringLiteral("config-ler")),
                            linhaTelaDhcp(QStringLiteral("reserva-listar"))};

QJsonObject jsonTelaDhcp(const QString& texto)
{
    return QJsonDocument::fromJson(texto.toUtf8()).object();
}

QStringList coluna(const zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

// The icon keys of a row's actions, in order.
QStringList chavesDaLinha(const zuna::TabelaCyber* t, int linha)
{
    QStringList chaves;
    for (const zuna::AcaoDaLinha& a : t->acoes(linha))
        chaves << a.chave;
    return chaves;
}

// The text of the state badge of a row.
QString seloDaLinha(const zuna::TabelaCyber* t, int linha)
{
    const QList<zuna::SeloDaCelula> selos = t->selos(linha, 0);
    return selos.isEmpty() ? QString() : selos.first().texto;
}

QString dicaDaCelula(const zuna::TabelaCyber* t, int linha, int c)
{
    return t->model()->index(linha, c).data(Qt::ToolTipRole).toString();
}

} // namespace

namespace zuna {

class TesteTelaDhcp : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDhcp* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolTelaDhcp)->alterarEstado(mudar); }

    TabelaCyber* faixas() const { return tela->tabelaFaixas; }
    TabelaCyber* reservas() const { return tela->tabelaReservas; }
    TabelaCyber* emUso() const { return tela->tabelaEmUso; }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.ferramenta(kToolTelaDhcp)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaDhcp;
        tela->resize(1280, 760);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void primeiraCargaPreencheTudo()
    {
        entrar();
        QCOMPARE(eq.linhas(), kLeituras);

        QCOMPARE(tela->situacao->texto(), QStringLiteral("3 máquina(s) estão com endereço entregue por aqui."));
        QVERIFY(tela->mensagem->isHidden());
        QVERIFY(tela->avisoPendente->isHidden());
        QVERIFY(tela->avisoSemFaixa->isHidden());

        QCOMPARE(coluna(faixas(), 1), (QStringList{"em1", "bridge0"}));
        QCOMPARE(coluna(faixas(), 2), (QStringList{"192.168.10.0/24", "10.30.0.0/24"}));
        QCOMPARE(coluna(faixas(), 3), (QStringList{"192.168.10.100 a 192.168.10.200", "10.30.0.50 a 10.30.0.60"}));
        QCOMPARE(coluna(faixas(), 5), (QStringList{"192.168.10.1 (+1)", "10.30.0.1"}));
        QCOMPARE(coluna(faixas(), 6), (QStringList{"padrão", "3600"}));
        QCOMPARE(seloDaLinha(faixas(), 0), QStringLiteral("LIGADA"));
        QCOMPARE(seloDaLinha(faixas(), 1), QStringLiteral("PARADA"));
        QCOMPARE(faixas()->verticalHeader()->defaultSectionSize(), 34);
        QCOMPARE(faixas()->tipoDaColuna(3), zuna::TipoDeColuna::Endereco);
        QCOMPARE(faixas()->tipoDaColuna(1), zuna::TipoDeColuna::Nome);
        QCOMPARE(tela->resumoFaixas->texto(), QStringLiteral("2 faixa(s), 1 ligada(s)."));
        // Tooltips: the comment on PLACA and ALUGUEL, the network and mask on REDE, both DNS servers.
        QCOMPARE(dicaDaCelula(faixas(), 0, 1), QStringLiteral("Rede do escritório"));
        QCOMPARE(dicaDaCelula(faixas(), 0, 6), QStringLiteral("Rede do escritório"));
        QCOMPARE(dicaDaCelula(faixas(), 0, 2), QStringLiteral("192.168.10.0 máscara 255.255.255.0"));
        QCOMPARE(dicaDaCelula(faixas(), 0, 5), QStringLiteral("192.168.10.1 e 8.8.8.8"));
        // A range that is off is muted.
        QCOMPARE(faixas()->corDaCelula(1, 1), Tema::instancia()->textoFraco());
        QVERIFY(faixas()->corDaCelula(0, 1) != Tema::instancia()->textoFraco());

        QCOMPARE(coluna(reservas(), 1), (QStringList{"impressora", "nas", "antigo"}));
        QCOMPARE(coluna(reservas(), 4), (QStringList{"em1", "—", "—"}));
        QCOMPARE(seloDaLinha(reservas(), 2), QStringLiteral("PARADA"));
        QCOMPARE(tela->resumoReservas->texto(), QStringLiteral("3 reserva(s), 2 valendo."));

        QVERIFY(tela->caixaEntregar->isChecked());
        QCOMPARE(tela->campoAluguelPadrao->text(), QStringLiteral("86400"));
        QCOMPARE(tela->campoAluguelMaximo->text(), QStringLiteral("172800"));
        QCOMPARE(tela->campoRegistro->text(), QStringLiteral("local7"));
        QVERIFY(tela->botaoSalvarOpcoes->isEnabled());

        // No boot control and no boot warning on this panel.
        QVERIFY(tela->painel->findChild<QWidget*>(QStringLiteral("botaoBoot"))->isHidden());
        QVERIFY(tela->painel->findChild<Rotulo*>(QStringLiteral("linhaDeAviso"))->texto().isEmpty() ||
                tela->painel->findChild<Rotulo*>(QStringLiteral("linhaDeAviso"))->isHidden());
        // The leases are not read while another tab is shown.
        QCOMPARE(emUso()->rowCount(), 0);
    }

    // No boot switch here, but a server that will not come back after a
    // reboot is still worth a warning.
    void painelAvisaQueNaoSobeNoBoot()
    {
        semear([](QJsonObject& e) {
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            s.insert(QStringLiteral("sobe_no_boot"), false);
            e.insert(QStringLiteral("servico"), s);
        });
        entrar();
        QVERIFY(tela->painel->findChild<QWidget*>(QStringLiteral("botaoBoot"))->isHidden());
        auto* aviso = tela->painel->findChild<Rotulo*>(QStringLiteral("linhaDeAviso"));
        QTRY_VERIFY_WITH_TIMEOUT(!aviso->isHidden(), 10000);
        QVERIFY(aviso->texto().startsWith(QStringLiteral("Está no ar AGORA, mas não sobe no boot")));
    }

    // Choosing "emuso" reads four things; the other tabs read nothing.
    void abasEOQueLeem()
    {
        entrar();
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("reservas"));
        tela->abas->mostrar(QStringLiteral("geral"));
        tela->abas->mostrar(QStringLiteral("faixas"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});

        tela->abas->mostrar(QStringLiteral("emuso"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), kLeituras + QStringList{linhaTelaDhcp(QStringLiteral("leases-ativos"))});
        QCOMPARE(coluna(emUso(), 0), (QStringList{"192.168.10.101", "192.168.10.102", "192.168.10.150"}));
        QCOMPARE(coluna(emUso(), 2), (QStringList{"notebook-ana", "—", "celular"}));
        QCOMPARE(tela->resumoEmUso->texto(),
                 QStringLiteral("3 endereço(s) entregue(s) agora.  •  Mais 3 máquina(s) com endereço reservado, que "
                                "não aparecem nesta lista.  •  Faixa de em1: 3 de 101 em uso, 98 livre(s)."));

        // Entering again with "emuso" shown reads the leases too; ATUALIZAR as well.
        eq.limparComandos();
        entrar();
        QCOMPARE(eq.linhas().size(), 4);
        eq.limparComandos();
        QTest::mouseClick(tela->botaoAtualizar, Qt::LeftButton);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().size(), 4);
    }

    void resumoDosAlugueis_data()
    {
        QTest::addColumn<int>("alugueis");
        QTest::addColumn<int>("fixas");
        QTest::addColumn<int>("livres");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem reservas fixas, faixa lotada")
            << 4 << 0 << 0 << "4 endereço(s) entregue(s) agora.  •  Faixa de em1: 4 de 4 em uso — LOTADA, novas "
                              "máquinas ficam sem endereço.";
        QTest::newRow("com reservas e folga")
            << 0 << 2 << 3 << "0 endereço(s) entregue(s) agora.  •  Mais 2 máquina(s) com endereço reservado, que não "
                              "aparecem nesta lista.  •  Faixa de em1: 4 de 4 em uso, 3 livre(s).";
    }

    void resumoDosAlugueis()
    {
        QFETCH(int, alugueis);
        QFETCH(int, fixas);
        QFETCH(int, livres);
        QFETCH(QString, esperado);
        dominio::dhcp::ResumoDeAlugueis r;
        r.reservas_fixas = fixas;
        r.pools.append({QStringLiteral("em1"), QStringLiteral("10.0.0.0"), 4, 4, livres});
        QCOMPARE(AbaEmUsoDhcp::textoDoResumo(alugueis, r), esperado);
    }

    void linhaDeEstado_data()
    {
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<int>("alugueis");
        QTest::addColumn<bool>("pendente");
        QTest::addColumn<QString>("esperado");
        const QString frase = QStringLiteral("Há mudanças guardadas que ainda NÃO valem no equipamento — use Aplicar.");
        QTest::newRow("no ar, ninguém") << true << 0 << false << "Nenhuma máquina pegou endereço ainda.";
        QTest::newRow("no ar, pendente") << true << 0 << true
                                         << "Nenhuma máquina pegou endereço ainda.  •  " + frase;
        QTest::newRow("parado, pendente: sem o marcador") << false << 3 << true << frase;
        QTest::newRow("parado") << false << 3 << false << "";
    }

    void linhaDeEstado()
    {
        QFETCH(bool, rodando);
        QFETCH(int, alugueis);
        QFETCH(bool, pendente);
        QFETCH(QString, esperado);
        semear([&](QJsonObject& e) {
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            s.insert(QStringLiteral("rodando"), rodando);
            e.insert(QStringLiteral("servico"), s);
            e.insert(QStringLiteral("pendente"), pendente);
            QJsonArray leases = e.value(QLatin1String("leases")).toArray();
            while (leases.size() > alugueis)
                leases.removeLast();
            e.insert(QStringLiteral("leases"), leases);
        });
        entrar();
        QCOMPARE(tela->situacao->texto(), esperado);
    }

    void statusSemChavesDoDhcp()
    {
        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("respostas_fixas"),
                     jsonTelaDhcp(R"({"status":{"running":true,"pkg_installed":true,"active_leases":"5","pendente":1}})"));
        });
        entrar();
        // "pendente": 1 says there are changes not in force.
        QCOMPARE(tela->situacao->texto(),
                 QStringLiteral("Nenhuma máquina pegou endereço ainda.  •  Há mudanças guardadas que ainda NÃO valem no "
                                "equipamento — use Aplicar."));
    }

    void avisoSemFaixaLigada()
    {
        semear([](QJsonObject& e) {
            QJsonArray faixas = e.value(QLatin1String("subnets")).toArray();
            QJsonObject f = faixas[0].toObject();
            f.insert(QStringLiteral("enabled"), false);
            faixas[0] = f;
            e.insert(QStringLiteral("subnets"), faixas);
        });
        entrar();
        QVERIFY(!tela->avisoSemFaixa->isHidden());
        QCOMPARE(tela->avisoSemFaixa->texto(),
                 QStringLiteral("O DHCP está marcado como ativo, mas não há nenhuma faixa ligada — ele não tem "
                                "endereço nenhum para entregar."));

        // Switching the first range on again (its row button) hides it after the reload.
        QCOMPARE(chavesDaLinha(faixas(), 0), (QStringList{"ligar", "editar", "remover"}));
        eq.limparComandos();
        QVERIFY(teste::acionarNaTabela(faixas(), 0, QStringLiteral("ligar")));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() == 4, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(),
                 linhaTelaDhcp(QStringLiteral("subnet-alternar"), QStringLiteral(R"({"enabled":true,"interface":"em1"})")));
        QCOMPARE(eq.linhas().mid(1), kLeituras);
        QVERIFY(tela->avisoSemFaixa->isHidden());
        QVERIFY(!tela->avisoPendente->isHidden());
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Faixa da placa em1 ligada."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Ok);

        // With the server off the warning never shows.
        semear([](QJsonObject& e) {
            QJsonObject g = e.value(QLatin1String("global")).toObject();
            g.insert(QStringLiteral("enabled"), false);
            e.insert(QStringLiteral("global"), g);
            e.insert(QStringLiteral("subnets"), QJsonArray());
        });
        entrar();
        QVERIFY(tela->avisoSemFaixa->isHidden());
    }

    void colunaDaRede_data()
    {
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("dica");
        QTest::newRow("prefixo") << "10.1.2.0" << "255.255.255.0" << "10.1.2.0/24" << "10.1.2.0 máscara 255.255.255.0";
        QTest::newRow("sem máscara") << "10.1.2.0" << "" << "10.1.2.0" << "10.1.2.0 máscara —";
        QTest::newRow("máscara ruim como veio") << "10.1.2.0" << "255.0.255.0" << "10.1.2.0/255.0.255.0"
                                                << "10.1.2.0 máscara 255.0.255.0";
        QTest::newRow("sem rede") << "" << "255.255.0.0" << "—" << "— máscara 255.255.0.0";
        QTest::newRow("marcação na máscara") << "10.1.2.0" << "<b>x</b>" << "10.1.2.0/<b>x</b>"
                                             << "10.1.2.0 máscara <b>x</b>";
    }

    void colunaDaRede()
    {
        QFETCH(QString, rede);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        QFETCH(QString, dica);
        dominio::dhcp::Faixa f;
        f.interface = QStringLiteral("em5");
        f.network = rede;
        f.netmask = mascara;
        tela->aplicarConfig(dominio::dhcp::Config{{}, {{f}}});
        QCOMPARE(faixas()->texto(0, 2), esperado);
        // The tooltip holds these very characters (the table shows tooltips as plain text).
        QCOMPARE(dicaDaCelula(faixas(), 0, 2), dica);
    }

    void reservaForaDasFaixas()
    {
        entrar();
        const QString aviso = QStringLiteral("O endereço 172.16.5.9 não pertence a nenhuma das faixas configuradas. A "
                                             "reserva é guardada, mas nenhuma máquina vai recebê-la.");
        // "antigo" is off and outside: the warning colour wins over the muted one.
        QCOMPARE(reservas()->corDaCelula(2, 3), Tema::instancia()->atencao());
        QCOMPARE(reservas()->corDaCelula(2, 1), Tema::instancia()->textoFraco());
        QCOMPARE(dicaDaCelula(reservas(), 2, 3), aviso);
        // No warning of its own: the tooltip is the cell's text.
        QCOMPARE(dicaDaCelula(reservas(), 0, 3), reservas()->texto(0, 3));
        QVERIFY(reservas()->corDaCelula(0, 3) != Tema::instancia()->atencao());

        // With no range at all, nothing is marked.
        semear([](QJsonObject& e) { e.insert(QStringLiteral("subnets"), QJsonArray()); });
        entrar();
        QCOMPARE(dicaDaCelula(reservas(), 2, 3), reservas()->texto(2, 3));
        QCOMPARE(reservas()->corDaCelula(2, 3), Tema::instancia()->textoFraco());
    }

    // While changes wait for APLICAR the appliance does not say which: every
    // row says what is saved, and the row changed here says PENDENTE as
    // well, in the warning tone none of the others has; APLICAR ends it.
    void mudadaAquiSeDestaca_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::newRow("faixa") << false;
        QTest::newRow("reserva") << true;
    }
    void mudadaAquiSeDestaca()
    {
        QFETCH(bool, reserva);
        entrar();
        if (reserva)
            tela->abas->mostrar(QStringLiteral("reservas"));
        TabelaCyber* t = reserva ? reservas() : faixas();
        QVERIFY(t->rowCount() >= 2);
        const auto selos = [t](int linha) {
            QStringList textos;
            for (const SeloDaCelula& s : t->selos(linha, 0))
                textos << QStringLiteral(":%1:%2").arg(s.texto).arg(int(s.tom));
            return textos.join(QLatin1Char(' '));
        };
        QVERIFY(teste::acionarNaTabela(t, 0, QStringLiteral("parar")));
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(selos(0).contains(QStringLiteral(":PENDENTE:%1").arg(int(Selo::Atencao))));
        for (int linha = 1; linha < t->rowCount(); ++linha) {
            QVERIFY2(selos(linha).contains(QStringLiteral("GRAVADA")), qPrintable(selos(linha)));
            QVERIFY2(!selos(linha).contains(QStringLiteral("PENDENTE")), qPrintable(selos(linha)));
            QVERIFY2(!selos(linha).contains(QStringLiteral(":%1").arg(int(Selo::Atencao))), qPrintable(selos(linha)));
        }
        tela->pedirAplicar();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!selos(0).contains(QStringLiteral("PENDENTE")));
        QVERIFY(!selos(0).contains(QStringLiteral("GRAVADA")));
    }

    void interruptorDaReserva()
    {
        entrar();
        tela->abas->mostrar(QStringLiteral("reservas"));
        eq.limparComandos();
        QVERIFY(teste::acionarNaTabela(reservas(), 0, QStringLiteral("parar")));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() == 4, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(),
                 linhaTelaDhcp(QStringLiteral("reserva-alternar"), QStringLiteral(R"({"enabled":false,"id":1})")));
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Reserva desligada."));
        QVERIFY(!tela->avisoPendente->isHidden());
        // The appliance says changes wait for APLICAR, not which: the row
        // says what is saved, not that it is in force.
        QCOMPARE(seloDaLinha(reservas(), 0), QStringLiteral("GRAVADA PARADA"));
        // Said once: the pending notice, not the state line as well.
        QVERIFY(!tela->situacao->texto().contains(QStringLiteral("NÃO valem")));
        QVERIFY(!tela->situacao->texto().contains(QStringLiteral("NÃO estão valendo")));
        QVERIFY(!tela->mensagem->texto().contains(QStringLiteral("NÃO")));

        // A refused switch: its error in the danger tone, then a reload all the same.
        eq.definirFalha(kToolTelaDhcp, QStringLiteral("reserva-alternar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Arquivo travado.")));
        eq.limparComandos();
        QVERIFY(teste::acionarPeloMenu(reservas(), 1, chavesDaLinha(reservas(), 1).value(0)));
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() == 4, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Arquivo travado."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
    }

    // Every lease and every reservation has its row, past any size a table
    // used to stop at; the last reservation's switch acts on its own record.
    void todasAsLinhasAlcancaveis_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::newRow("concessões") << QStringLiteral("emuso");
        QTest::newRow("reservas") << QStringLiteral("reservas");
    }

    void todasAsLinhasAlcancaveis()
    {
        QFETCH(QString, aba);
        constexpr int quantas = 501;
        semear([](QJsonObject& e) {
            QJsonArray alugueis;
            QJsonArray reservas;
            for (int i = 0; i < quantas; ++i) {
                const QString ip = QStringLiteral("192.168.10.%1").arg(i % 250 + 1);
                const QString mac = QStringLiteral("02:00:00:00:%1:%2")
                                        .arg(i / 256, 2, 16, QLatin1Char('0'))
                                        .arg(i % 256, 2, 16, QLatin1Char('0'));
                alugueis.append(QJsonObject{{QStringLiteral("ip"), ip},
                                            {QStringLiteral("mac"), mac},
                                            {QStringLiteral("hostname"), QStringLiteral("maquina-%1").arg(i)},
                                            {QStringLiteral("state"), QStringLiteral("active")}});
                reservas.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                            {QStringLiteral("hostname"), QStringLiteral("fixa-%1").arg(i)},
                                            {QStringLiteral("mac"), mac},
                                            {QStringLiteral("ip"), ip},
                                            {QStringLiteral("interface"), QStringLiteral("em1")},
                                            {QStringLiteral("enabled"), true}});
            }
            e.insert(QStringLiteral("leases"), alugueis);
            e.insert(QStringLiteral("reservas"), reservas);
        });
        tela->abas->mostrar(aba);
        entrar();
        if (aba == QLatin1String("emuso")) {
            QCOMPARE(emUso()->rowCount(), quantas);
            QCOMPARE(emUso()->texto(quantas - 1, AbaEmUsoDhcp::ColMaquina), QStringLiteral("maquina-500"));
            QVERIFY(tela->resumoEmUso->texto().startsWith(QStringLiteral("501 endereço(s) entregue(s) agora.")));
            QVERIFY(!tela->resumoEmUso->texto().contains(QStringLiteral("primeir")));
            return;
        }
        QCOMPARE(reservas()->rowCount(), quantas);
        QCOMPARE(reservas()->texto(quantas - 1, AbaReservasDhcp::ColMaquina), QStringLiteral("fixa-500"));
        QCOMPARE(tela->resumoReservas->texto(), QStringLiteral("501 reserva(s), 501 valendo."));
        eq.limparComandos();
        QVERIFY(teste::acionarNaTabela(reservas(), quantas - 1, QStringLiteral("parar")));
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(),
                 linhaTelaDhcp(QStringLiteral("reserva-alternar"), QStringLiteral(R"({"enabled":false,"id":501})")));
        // Saved, not applied: the row says what is saved.
        QCOMPARE(seloDaLinha(reservas(), quantas - 1), QStringLiteral("GRAVADA PARADA"));
    }

    // The status line counts the addresses in use: while their list fails to
    // read, the count is not said above it; it comes back with the list.
    void contagemSoComAListaLida()
    {
        tela->abas->mostrar(QStringLiteral("emuso"));
        entrar();
        QCOMPARE(tela->situacao->texto(), QStringLiteral("3 máquina(s) estão com endereço entregue por aqui."));
        eq.definirFalha(kToolTelaDhcp, QStringLiteral("leases-ativos"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Lista indisponível.")));
        entrar();
        QVERIFY2(!tela->situacao->texto().contains(QStringLiteral("máquina(s)")), qPrintable(tela->situacao->texto()));
        eq.limparFalhas();
        entrar();
        QCOMPARE(tela->situacao->texto(), QStringLiteral("3 máquina(s) estão com endereço entregue por aqui."));
    }

    // A failed read shows its error, naming the list it could not read
    // (the line is above every tab); the rows already shown stay.
    // Reservations and ranges the client cannot read are said in their
    // table's count line; reservations none of which could be read are a
    // failed read, never "Nenhuma reserva".
    void elementosIlegiveisDitos()
    {
        semear([](QJsonObject& e) {
            QJsonArray r = e.value(QLatin1String("reservas")).toArray();
            r.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("40")},
                                 {QStringLiteral("hostname"), QStringLiteral("id-em-texto")},
                                 {QStringLiteral("enabled"), false}});
            r.append(
                QJsonObject{{QStringLiteral("id"), QJsonValue()}, {QStringLiteral("hostname"), QStringLiteral("x")}});
            e.insert(QStringLiteral("reservas"), r);
            QJsonArray s = e.value(QLatin1String("subnets")).toArray();
            s.append(7);
            e.insert(QStringLiteral("subnets"), s);
        });
        entrar();
        QTRY_COMPARE_WITH_TIMEOUT(tela->resumoReservas->texto(),
                                  QStringLiteral("4 reserva(s), 2 valendo.  ⚠ 1 reserva não pôde ser lida."), 10000);
        QCOMPARE(coluna(reservas(), 1).last(), QStringLiteral("id-em-texto"));
        QCOMPARE(tela->resumoFaixas->texto(), QStringLiteral("2 faixa(s), 1 ligada(s).  ⚠ 1 faixa não pôde ser lida."));

        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("reservas"), QJsonArray{QJsonObject{{QStringLiteral("id"), QJsonValue()}}, 3});
        });
        entrar();
        QVERIFY(tela->mensagem->texto().startsWith(QStringLiteral("Não foi possível ler a lista de reservas")));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
    }

    // An address handed out without its address, and a range of the summary
    // without its card, are said in the count line; leases none of which
    // could be read are a failed read, never "Nenhuma máquina com endereço".
    void alugueisIlegiveisDitos()
    {
        semear([](QJsonObject& e) {
            QJsonArray leases = e.value(QLatin1String("leases")).toArray();
            leases.append(
                QJsonObject{{QStringLiteral("ip"), QJsonValue()}, {QStringLiteral("mac"), QStringLiteral("AA")}});
            e.insert(QStringLiteral("leases"), leases);
        });
        tela->abas->mostrar(QStringLiteral("emuso"));
        entrar();
        QCOMPARE(emUso()->rowCount(), 3);
        QCOMPARE(tela->resumoEmUso->texto(),
                 QStringLiteral("3 endereço(s) entregue(s) agora.  •  Mais 3 máquina(s) com endereço reservado, que "
                                "não aparecem nesta lista.  •  Faixa de em1: 3 de 101 em uso, 98 livre(s).  •  ⚠ 1 "
                                "endereço entregue não pôde ser lido."));

        semear([](QJsonObject& e) {
            e.insert(
                QStringLiteral("respostas_fixas"),
                QJsonObject{{QStringLiteral("leases-ativos"),
                             QJsonObject{{QStringLiteral("leases"),
                                          QJsonArray{QJsonObject{{QStringLiteral("ip"), QStringLiteral("10.0.0.9")}}}},
                                         {QStringLiteral("reservas_fixas"), QStringLiteral("2")},
                                         {QStringLiteral("pools"),
                                          QJsonArray{QJsonObject{{QStringLiteral("interface"), QStringLiteral("em1")},
                                                                 {QStringLiteral("capacidade"), QStringLiteral("10")},
                                                                 {QStringLiteral("usados"), 1},
                                                                 {QStringLiteral("livres"), 9}},
                                                     7}}}}});
        });
        entrar();
        QCOMPARE(tela->resumoEmUso->texto(),
                 QStringLiteral("1 endereço(s) entregue(s) agora.  •  Mais 2 máquina(s) com endereço reservado, que "
                                "não aparecem nesta lista.  •  Faixa de em1: 1 de 10 em uso, 9 livre(s).  •  ⚠ 1 faixa "
                                "do resumo não pôde ser lida."));

        semear([](QJsonObject& e) {
            e.remove(QStringLiteral("respostas_fixas"));
            e.insert(QStringLiteral("leases"), QJsonArray{QJsonObject{{QStringLiteral("ip"), 7}}, 3});
        });
        entrar();
        QCOMPARE(emUso()->rowCount(), 1);
        QVERIFY(tela->mensagem->texto().startsWith(QStringLiteral("Não foi possível ler os endereços em uso")));
    }

    void leiturasQueFalham()
    {
        entrar();
        eq.definirFalha(kToolTelaDhcp, QStringLiteral("reserva-listar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Lista indisponível.")));
        entrar();
        QCOMPARE(tela->mensagem->texto(),
                 QStringLiteral("Não foi possível ler a lista de reservas: Lista indisponível."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        QCOMPARE(reservas()->rowCount(), 3);

        // The ranges and options, named too, above the ranges that stay.
        eq.limparFalhas();
        eq.definirFalha(kToolTelaDhcp, QStringLiteral("config-ler"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Arquivo travado.")));
        entrar();
        QCOMPARE(tela->mensagem->texto(),
                 QStringLiteral("Não foi possível ler as faixas e as opções: Arquivo travado."));
        QVERIFY(faixas()->rowCount() > 0);

        // A failed status read is not cleared by the configuration read after it.
        eq.limparFalhas();
        eq.definirFalha(kToolTelaDhcp, QStringLiteral("status"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Status indisponível.")));
        entrar();
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Status indisponível."));

        // Leaving and coming back clears the line.
        eq.limparFalhas();
        entrar();
        QVERIFY(tela->mensagem->isHidden());
    }

    void comandosDoServico()
    {
        entrar();
        eq.limparComandos();
        emit tela->painel->pediuParar();   // sent after the panel's own confirmation
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() == 4, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaTelaDhcp(QStringLiteral("servico"), QStringLiteral(R"({"acao":"stop"})")));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Ok);
        QCOMPARE(tela->situacao->texto(), QString());
    }

    // A reply that arrives after the screen is gone runs nothing.
    void respostaDepoisDeSair()
    {
        eq.definirFalha(kToolTelaDhcp, QString(), sim::Falha::atraso(300));
        tela->aoEntrar();
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), kLeituras);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        entrar();
        QCOMPARE(eq.linhas(), kLeituras);
        QVERIFY(!tela->botaoAdicionarFaixa->isEnabled());
        QVERIFY(!tela->botaoAdicionarReserva->isEnabled());
        QVERIFY(!tela->botaoAplicar->isEnabled());
        QVERIFY(!tela->botaoSalvarOpcoes->isEnabled());
        QVERIFY(tela->botaoTestar->isEnabled());
        QVERIFY(tela->botaoAtualizar->isEnabled());
        for (QWidget* w : QList<QWidget*>{tela->caixaEntregar, tela->caixaAutoritativo, tela->campoAluguelPadrao,
                                          tela->campoAluguelMaximo, tela->campoRegistro})
            QVERIFY(!w->isEnabled());
        const QList<AcaoDaLinha> acoes = faixas()->acoes(0) + reservas()->acoes(0);
        QCOMPARE(acoes.size(), 6);
        for (const AcaoDaLinha& a : acoes) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a.texto));
        }
        QVERIFY(!tela->painel->findChild<QWidget*>(QStringLiteral("botaoIniciarParar"))->isEnabled());

        // The handlers refuse too, even if reached.
        eq.limparComandos();
        tela->alternarFaixa(tela->config.subnets.first());
        tela->alternarReserva(tela->reservasLidas.first());
        emit tela->painel->pediuIniciar();
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});

        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        semear([](QJsonObject& e) {
            QJsonArray faixas = e.value(QLatin1String("subnets")).toArray();
            QJsonObject f = faixas[1].toObject();
            f.insert(QStringLiteral("comment"), QStringLiteral("<b>Convidados</b> & visitantes do andar de cima"));
            f.insert(QStringLiteral("interface"), QStringLiteral("vlan_convidados_muito_longa_0"));
            faixas[1] = f;
            e.insert(QStringLiteral("subnets"), faixas);
            e.insert(QStringLiteral("pendente"), true);
        });
        entrar();
        // The first range and reservation as changed here: they say PENDENTE.
        tela->abas->mostrar(QStringLiteral("reservas"));
        QVERIFY(teste::esperarSemPedidos());
        tela->mudadasAqui.insert(AbaFaixasDhcp::chaveDaFaixa(faixas()->texto(0, AbaFaixasDhcp::ColPlaca)));
        tela->mudadasAqui.insert(AbaReservasDhcp::chaveDaReserva(reservas()->texto(0, AbaReservasDhcp::ColMac)));
        tela->aplicarConfig(tela->config);
        tela->avisoPendente->definirPendente(true);
        tela->mensagem->mostrar(QStringLiteral("Faixa da placa <i>em1</i> ligada — texto longo do equipamento que "
                                               "precisa quebrar a linha sem alargar a janela."),
                                Rotulo::Ok);
        for (const QString& aba : {QStringLiteral("faixas"), QStringLiteral("reservas"), QStringLiteral("emuso"),
                                   QStringLiteral("geral")}) {
            tela->abas->mostrar(aba);
            QVERIFY(teste::esperarSemPedidos());
            QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("dhcp-") + aba)));
        }
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_dhcp, zuna::TesteTelaDhcp)
#include "tst_tela_dhcp.moc"
