// The DHCP screen's editors, questions and whole-configuration actions,
// driven through the dialog seam against the simulated appliance: what each
// dialog shows, which check refuses first, and exactly what is sent.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/TelaDhcp.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolEditoresDhcp = QStringLiteral("DHCP_Server");

QString linhaEditoresDhcp(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/DHCP_Server' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QString kSemConfigEditoresDhcp =
    QStringLiteral("A configuração do DHCP não foi lida (ou a última leitura falhou); nada foi enviado. Aguarde a "
                   "tela carregar ou entre nela de novo.");
const QString kSemReservasEditoresDhcp =
    QStringLiteral("A configuração e as reservas do DHCP não foram lidas (ou a última leitura falhou); nada foi "
                   "enviado. Aguarde a tela carregar ou entre nela de novo.");

const QStringList kLeiturasEditoresDhcp{linhaEditoresDhcp(QStringLiteral("status")),
                                        linhaEditoresDhcp(QStringLiteral("config-ler")),
                                        linhaEditoresDhcp(QStringLiteral("reserva-listar"))};

QString textoDoBotao(DialogoAberto& d)
{
    auto* b = d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"));
    return b ? b->text() : QString();
}

// Fields of the range editor, by label.
void preencherFaixa(DialogoAberto& d, const QMap<QString, QString>& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d.preencher(it.key(), it.value());
}

QMap<QString, QString> faixaValida()
{
    return {{"Placa de rede", "em7"},           {"Rede", "172.20.0.0"},
            {"Máscara", "255.255.255.0"},       {"Primeiro endereço", "172.20.0.10"},
            {"Último endereço", "172.20.0.90"}, {"Caminho padrão", "172.20.0.1"}};
}

} // namespace

namespace zuna {

class TesteEditoresDhcp : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDhcp* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    // The change lines the appliance received (the reloads left out).
    QStringList alteracoes() const
    {
        QStringList saida;
        for (const QString& l : eq.linhas())
            if (!kLeiturasEditoresDhcp.contains(l) && l != linhaEditoresDhcp(QStringLiteral("leases-ativos")))
                saida << l;
        return saida;
    }

    // Runs a row's action through its context menu, as the user would.
    static void acionar(TabelaCyber* t, int linhaDaTabela, const QString& chave)
    {
        QVERIFY(teste::acionarPeloMenu(t, linhaDaTabela, chave));
    }

    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(kToolEditoresDhcp)->alterarEstado(mudar);
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.ferramenta(kToolEditoresDhcp)->redefinirEstado();
        eq.limparFalhas();
        tela = new TelaDhcp;
        tela->resize(1280, 760);
        tela->show();
        entrar();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void novaFaixaEExistente()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova faixa de endereços"));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Criar faixa"));
            QCOMPARE(d.campo(QStringLiteral("Tempo de aluguel (s)"))->text(), QStringLiteral("0"));
            QCOMPARE(d.campo(QStringLiteral("Placa de rede"))->text(), QString());
            QCOMPARE(d.campo(QStringLiteral("Placa de rede"))->placeholderText(), QStringLiteral("em0"));
            QVERIFY(d.caixa(QStringLiteral("Entregar endereços nesta faixa"))->isChecked());
            d.cancelar();
        });
        tela->botaoAdicionarFaixa->click();

        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Faixa da placa bridge0"));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Salvar"));
            QCOMPARE(d.campo(QStringLiteral("Tempo de aluguel (s)"))->text(), QStringLiteral("3600"));
            QCOMPARE(d.campo(QStringLiteral("Rede"))->text(), QStringLiteral("10.30.0.0"));
            QVERIFY(!d.caixa(QStringLiteral("Entregar endereços nesta faixa"))->isChecked());
            d.cancelar();
        });
        acionar(tela->tabelaFaixas, 1, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{});
    }

    // One case per check, in the order they run; Return runs the same checks.
    void checagensDoEditorDeFaixa_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("erro");
        QTest::newRow("placa") << "Placa de rede"
                               << "7em"
                               << "O nome da placa começa com \"7\" — ele precisa começar "
                                  "com uma letra (ex.: vtnet0, vm-nat).";
        QTest::newRow("domínio") << "Domínio"
                                 << "a b"
                                 << "O domínio tem um caractere que não serve: \" \".";
        QTest::newRow("aluguel") << "Tempo de aluguel (s)"
                                 << "1h"
                                 << "O tempo de aluguel vai de 0 (usar o geral) a 31536000 segundos (um ano).";
        QTest::newRow("comentário") << "Comentário" << QString(201, QLatin1Char('x'))
                                    << "O comentário passa de 200 letras.";
        QTest::newRow("faixa") << "Caminho padrão"
                               << "172.20.0.50"
                               << "O caminho padrão 172.20.0.50 está DENTRO da faixa 172.20.0.10 – 172.20.0.90. O "
                                  "endereço do roteador seria entregue a alguma máquina da rede, e os dois passariam a "
                                  "responder pelo mesmo IP. Ajuste a faixa para que ela não inclua o caminho padrão.";
    }

    void checagensDoEditorDeFaixa()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, erro);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            preencherFaixa(d, faixaValida());
            // Every earlier check is also broken in a later field: the first one wins.
            d.preencher(campo, valor);
            if (campo != QLatin1String("Caminho padrão"))
                d.preencher(QStringLiteral("Caminho padrão"), QStringLiteral("172.20.0.50"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            QVERIFY(!d.confirmarComEnter(QStringLiteral("Rede")));
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{});
    }

    void salvarFaixaNova()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            auto valores = faixaValida();
            for (auto& v : valores)
                v = QStringLiteral("  %1 ").arg(v);
            preencherFaixa(d, valores);
            d.preencher(QStringLiteral("Tempo de aluguel (s)"), QString());
            // 200 letters once trimmed: handed over as typed, sent trimmed.
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("  rede d'água %1 ").arg(QString(188, 'y')));
            QVERIFY(d.confirmar());
        });
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(),
                 QStringList{
                     linhaEditoresDhcp(QStringLiteral("subnet-salvar"),
                                       QStringLiteral(R"({"subnet":{"comment":"%1","dns_primary":"",)"
                                                      R"("dns_secondary":"","domain_name":"","enabled":true,"gateway":)"
                                                      R"("172.20.0.1","id":0,"interface":"em7","lease_time":0,)"
                                                      R"("netmask":"255.255.255.0","network":"172.20.0.0",)"
                                                      R"("ntp_server":"","range_end":"172.20.0.90",)"
                                                      R"("range_start":"172.20.0.10"}})")
                                           .arg(QStringLiteral("rede d'água %1")
                                                    .arg(QString(188, 'y'))
                                                    .replace(QStringLiteral("'"), QStringLiteral("'\\''"))))});
        QVERIFY(!tela->avisoPendente->isHidden());
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Faixa da placa em7 salva."));
        QCOMPARE(tela->tabelaFaixas->rowCount(), 3);
    }

    void trocaDePlaca()
    {
        UsuarioDeDialogos usuario;
        // Keeping the card, in another letter case: no question.
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("EM2"));
            QVERIFY(d.confirmar());
        });
        tela->abrirFaixa(tela->config.subnets.at(1), false);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(alteracoes().size(), 1);

        // Moving it to a card with a range asks; cancelling sends nothing and keeps the message line.
        eq.limparComandos();
        tela->mensagem->mostrar(QStringLiteral("anterior"), Rotulo::Ok);
        usuario.esquecer();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("em1"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta placa já tem uma faixa"));
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A placa em1 já tem uma faixa (192.168.10.100 – 192.168.10.200). Salvar aqui "
                                    "SUBSTITUI aquela faixa — ela não é guardada em outro lugar."));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Substituir"));
            d.cancelar();
        });
        tela->abrirFaixa(tela->config.subnets.at(1), false);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(alteracoes(), QStringList{});
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("anterior"));

        // A new range on that card asks too; "Substituir" sends it.
        usuario.responder([](DialogoAberto& d) {
            preencherFaixa(d, faixaValida());
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("Em1"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes().size(), 1);
        QCOMPARE(tela->tabelaFaixas->rowCount(), 2);
    }

    void reservaNovaEDuplicada()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova reserva"));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Criar reserva"));
            QVERIFY(d.caixa(QStringLiteral("Reserva valendo"))->isChecked());
            d.preencher(QStringLiteral("Nome da máquina"), QStringLiteral("pc-novo"));
            d.preencher(QStringLiteral("Endereço físico"), QStringLiteral("aa-bb-cc-00-11-22"));
            d.preencher(QStringLiteral("Endereço reservado"), QStringLiteral("192.168.10.90"));
            d.preencher(QStringLiteral("Placa (opcional)"), QStringLiteral("   "));
            // A reload while the editor is open removes the other reservation: the copy still refuses.
            semear([](QJsonObject& e) { e.insert(QStringLiteral("reservas"), QJsonArray()); });
            tela->recarregar();
            QVERIFY(teste::esperarSemPedidos());
            QVERIFY(tela->reservasLidas.isEmpty());
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(),
                     QStringLiteral("O endereço físico AA:BB:CC:00:11:22 já está reservado para \"impressora\"."));
            d.preencher(QStringLiteral("Endereço físico"), QStringLiteral("aabb.cc00.1199"));
            QVERIFY(d.confirmar());
        });
        tela->botaoAdicionarReserva->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(),
                 QStringList{linhaEditoresDhcp(
                     QStringLiteral("reserva-salvar"),
                     QStringLiteral(R"({"lease":{"comment":"","enabled":true,"hostname":"pc-novo","id":0,)"
                                    R"("interface":"","ip":"192.168.10.90","mac":"AA:BB:CC:00:11:99"}})"))});
    }

    void reservaSalvaElaMesma()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Reserva de impressora"));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Salvar"));
            // Its own address and physical address are no duplicate of itself.
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("outra sala"));
            QVERIFY(d.confirmar());
        });
        acionar(tela->tabelaReservas, 0, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes().size(), 1);
        QVERIFY(alteracoes().first().contains(QStringLiteral(R"("id":1,)")));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Ok);
    }

    void reservaForaDasFaixas()
    {
        UsuarioDeDialogos usuario;
        const auto preencher = [](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da máquina"), QStringLiteral("longe"));
            d.preencher(QStringLiteral("Endereço físico"), QStringLiteral("00:00:00:00:00:01"));
            d.preencher(QStringLiteral("Endereço reservado"), QStringLiteral("10.99.0.1"));
            QVERIFY(d.confirmar());
        };
        usuario.responder(preencher);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Este endereço fica fora das faixas"));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Guardar assim mesmo"));
            d.cancelar();
        });
        tela->abrirReserva(dominio::dhcp::Reserva{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{});

        usuario.responder(preencher);
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        tela->abrirReserva(dominio::dhcp::Reserva{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes().size(), 1);
    }

    // Refused, the editor opens again on what the user typed, with the
    // appliance's reason; nothing is read in between, and no change waits.
    void recusaDoEquipamento()
    {
        eq.definirFalha(kToolEditoresDhcp, QStringLiteral("reserva-salvar"),
                        sim::Falha::okFalso(QStringLiteral("duplicado"), QStringLiteral("Já existe.")));
        UsuarioDeDialogos usuario;
        const QString comentario = QStringLiteral("impressora do térreo");
        bool valendo = false, valendoDeNovo = false;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), comentario);
            valendo = !d.caixa(QStringLiteral("Reserva valendo"))->isChecked();
            d.marcar(QStringLiteral("Reserva valendo"), valendo);
            QVERIFY(d.confirmar());
        });
        QString comentarioDeNovo;
        QStringList textosDeNovo, linhasAoReabrir;
        usuario.responder([&](DialogoAberto& d) {
            linhasAoReabrir = eq.linhas();
            comentarioDeNovo = d.campo(QStringLiteral("Comentário"))->text();
            valendoDeNovo = d.caixa(QStringLiteral("Reserva valendo"))->isChecked();
            textosDeNovo = d.textos();
            d.cancelar();
        });
        eq.limparComandos();
        acionar(tela->tabelaReservas, 1, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().at(1).titulo, usuario.vistos().at(0).titulo);
        QCOMPARE(comentarioDeNovo, comentario);
        QCOMPARE(valendoDeNovo, valendo);
        QVERIFY2(textosDeNovo.contains(QStringLiteral("Já existe.")), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        // The list read right before the save, then the save; nothing read
        // after the refusal before the editor opened again.
        QCOMPARE(linhasAoReabrir.size(), 2);
        QVERIFY2(linhasAoReabrir.at(1).contains(QLatin1String("reserva-salvar")),
                 qPrintable(linhasAoReabrir.at(1)));
        QCOMPARE(eq.linhas(), linhasAoReabrir);
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Já existe."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        QVERIFY(tela->avisoPendente->isHidden());
    }

    void respostaDeMudanca_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto"); // the reply's message, or its error
        QTest::addColumn<bool>("pendente");
        QTest::newRow("mensagem") << true << QStringLiteral("Faixa salva.") << true;
        QTest::newRow("mensagem vazia") << true << QString() << true;
        QTest::newRow("erro") << false << QStringLiteral("Recusado.") << false;
    }

    // Every change's answer replaces the notice shown before with its message
    // or error (an empty message leaves the line empty), a success shows the
    // pending-changes notice, and the screen reloads.
    void respostaDeMudanca()
    {
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        QFETCH(bool, pendente);
        tela->mensagem->mostrar(QStringLiteral("Aviso de antes."), Rotulo::Ok);
        dominio::ResultadoDeAlteracao r;
        r.ok = ok;
        (ok ? r.mensagem : r.erro) = texto;
        tela->aoAlterar()(r);
        QCOMPARE(tela->mensagem->isHidden(), texto.isEmpty());
        QCOMPARE(tela->mensagem->isHidden() ? QString() : tela->mensagem->texto(), texto);
        QCOMPARE(tela->mensagem->cor(), ok ? Rotulo::Ok : Rotulo::Perigo);
        QCOMPARE(tela->avisoPendente->isHidden(), !pendente);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), kLeiturasEditoresDhcp);
    }

    void remocoes()
    {
        semear([](QJsonObject& e) {
            QJsonArray faixas = e.value(QLatin1String("subnets")).toArray();
            QJsonObject f = faixas[1].toObject();
            f.insert(QStringLiteral("interface"), QStringLiteral("<b>em2</b>"));
            faixas[1] = f;
            e.insert(QStringLiteral("subnets"), faixas);
            QJsonArray reservas = e.value(QLatin1String("reservas")).toArray();
            QJsonObject r = reservas[1].toObject();
            r.insert(QStringLiteral("hostname"), QStringLiteral("<b>nas</b>"));
            reservas[1] = r;
            e.insert(QStringLiteral("reservas"), reservas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a faixa da placa <b>em2</b>?"));
            QCOMPARE(d.textos().first(), QStringLiteral("A placa <b>em2</b> deixa de entregar endereços (10.30.0.50 a "
                                                        "10.30.0.60)."));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Remover faixa"));
            QVERIFY(d.confirmar());
        });
        acionar(tela->tabelaFaixas, 1, QStringLiteral("remover"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(),
                 QStringList{linhaEditoresDhcp(QStringLiteral("subnet-remover"),
                                               QStringLiteral(R"({"interface":"<b>em2</b>"})"))});

        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A máquina <b>nas</b> deixa de receber sempre o endereço "
                                    "192.168.10.30 e passa a pegar um endereço qualquer da faixa."));
            QCOMPARE(textoDoBotao(d), QStringLiteral("Remover reserva"));
            QVERIFY(d.confirmar());
        });
        acionar(tela->tabelaReservas, 1, QStringLiteral("remover"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(alteracoes(),
                 QStringList{linhaEditoresDhcp(QStringLiteral("reserva-remover"), QStringLiteral(R"({"id":2})"))});

        // Cancelling removes nothing.
        eq.limparComandos();
        usuario.cancelar();
        tela->confirmarRemocaoDaReserva(tela->reservasLidas.first());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void opcoesGerais_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("envia");
        QTest::newRow("iguais") << "7200"
                                << "7200"
                                << "local3"
                                << "" << true;
        QTest::newRow("padrão acima do máximo")
            << "172800"
            << "86400"
            << "local7"
            << "O tempo padrão (172800 s) é maior que o máximo (86400 s) — nesse caso o padrão nunca vale." << false;
        QTest::newRow("padrão vazio") << ""
                                      << "86400"
                                      << "local7"
                                      << "Informe o tempo de aluguel." << false;
        QTest::newRow("máximo curto") << "60"
                                      << "29"
                                      << "local7"
                                      << "O tempo de aluguel geral vai de 30 a 31536000 segundos (um ano)." << false;
        QTest::newRow("destino com hífen")
            << "60"
            << "60"
            << "local-7"
            << "O destino do registro só aceita letras e números. Encontrei \"-\"." << false;
    }

    void opcoesGerais()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, maximo);
        QFETCH(QString, destino);
        QFETCH(QString, mensagem);
        QFETCH(bool, envia);
        tela->campoAluguelPadrao->setText(padrao);
        tela->campoAluguelMaximo->setText(maximo);
        tela->campoRegistro->setText(destino);
        tela->caixaAutoritativo->setChecked(false);
        tela->botaoSalvarOpcoes->click();
        QVERIFY(teste::esperarSemPedidos());
        if (envia) {
            QCOMPARE(alteracoes(),
                     QStringList{linhaEditoresDhcp(QStringLiteral("config-salvar-global"),
                                                   QStringLiteral(R"({"authoritative":false,"default_lease_time":)"
                                                                  R"(7200,"enabled":true,"log_facility":"local3",)"
                                                                  R"("max_lease_time":7200})"))});
            QCOMPARE(tela->mensagem->texto(), QStringLiteral("Opções gerais salvas."));
            QVERIFY(!tela->avisoPendente->isHidden());
        } else {
            QCOMPARE(alteracoes(), QStringList{});
            QCOMPARE(tela->mensagem->texto(), mensagem);
            QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        }
    }

    // Before any successful configuration read the options cannot be saved.
    void opcoesAntesDaLeitura()
    {
        delete tela;
        eq.definirFalha(kToolEditoresDhcp, QStringLiteral("config-ler"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Sem leitura.")));
        tela = new TelaDhcp;
        entrar();
        QVERIFY(!tela->botaoSalvarOpcoes->isEnabled());
        tela->campoAluguelPadrao->setText(QStringLiteral("600"));
        tela->campoAluguelMaximo->setText(QStringLiteral("600"));
        tela->salvarGeral();
        QCOMPARE(tela->mensagem->texto(), kSemConfigEditoresDhcp);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // Every change that depends on the configuration waits for a good read of
    // it: never read, a failed read (also after a good one) and a reply
    // without the ranges or the options all leave the buttons off and the
    // handlers refusing; a good read turns them back on, and the "this card
    // already has a range" question is asked again.
    void alteracoesEsperamUmaBoaLeitura_data()
    {
        QTest::addColumn<bool>("lidaAntes");
        QTest::addColumn<QString>("resposta"); // "" = the verb fails
        QTest::newRow("leitura falhou") << false << QString();
        QTest::newRow("falhou depois de uma boa") << true << QString();
        QTest::newRow("ok sem dados") << false << QStringLiteral("{}");
        QTest::newRow("ok sem as faixas")
            << false << QStringLiteral(R"({"global":{"enabled":true,"default_lease_time":600}})");
        QTest::newRow("ok sem as opções") << true << QStringLiteral(R"({"subnets":[]})");
    }

    void alteracoesEsperamUmaBoaLeitura()
    {
        QFETCH(bool, lidaAntes);
        QFETCH(QString, resposta);
        delete tela;
        tela = nullptr;
        const auto estragar = [&] {
            if (resposta.isEmpty())
                eq.definirFalha(kToolEditoresDhcp, QStringLiteral("config-ler"),
                                sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Sem leitura.")));
            else
                semear([&](QJsonObject& e) {
                    e.insert(QStringLiteral("respostas_fixas"),
                             QJsonObject{
                                 {QStringLiteral("config-ler"), QJsonDocument::fromJson(resposta.toUtf8()).object()}});
                });
        };
        if (!lidaAntes)
            estragar();
        tela = new TelaDhcp;
        tela->resize(1280, 760);
        tela->show();
        entrar();
        if (lidaAntes) {
            QVERIFY(tela->botaoAdicionarFaixa->isEnabled());
            estragar();
            tela->recarregar();
            QVERIFY(teste::esperarSemPedidos());
            eq.limparComandos();
        }
        QVERIFY(!tela->botaoAdicionarFaixa->isEnabled());
        QVERIFY(!tela->botaoAdicionarReserva->isEnabled());
        QVERIFY(!tela->botaoSalvarOpcoes->isEnabled());

        UsuarioDeDialogos usuario;
        const auto recusa = [&](const std::function<void()>& acao, const QString& texto) {
            tela->limparAviso();
            acao();
            QCOMPARE(tela->mensagem->texto(), texto);
        };
        dominio::dhcp::Faixa em1;
        em1.interface = QStringLiteral("em1");
        recusa([&] { tela->abrirFaixa(dominio::dhcp::Faixa{}, true); }, kSemConfigEditoresDhcp);
        recusa([&] { tela->abrirFaixa(em1, false); }, kSemConfigEditoresDhcp);
        recusa([&] { tela->confirmarRemocaoDaFaixa(em1); }, kSemConfigEditoresDhcp);
        recusa([&] { tela->abrirReserva(dominio::dhcp::Reserva{}, true); }, kSemReservasEditoresDhcp);
        recusa([&] { tela->salvarGeral(); }, kSemConfigEditoresDhcp);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(alteracoes(), QStringList{});

        // A good read: the buttons come back, and a new range on em1 asks before replacing.
        eq.limparFalhas();
        semear([](QJsonObject& e) { e.remove(QStringLiteral("respostas_fixas")); });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(tela->botaoAdicionarFaixa->isEnabled());
        QVERIFY(tela->botaoAdicionarReserva->isEnabled());
        QVERIFY(tela->botaoSalvarOpcoes->isEnabled());
        usuario.responder([](DialogoAberto& d) {
            auto valores = faixaValida();
            valores[QStringLiteral("Placa de rede")] = QStringLiteral("em1");
            preencherFaixa(d, valores);
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        eq.limparComandos();
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta placa já tem uma faixa"));
        // The ranges were read again right before the question; nothing was saved.
        QCOMPARE(eq.linhas(), QStringList{linhaEditoresDhcp(QStringLiteral("config-ler"))});
    }

    // The question about replacing a card's range follows the ranges as they
    // are when the editor closes, read again right then: a range another
    // administrator added to em7 meanwhile is asked about.
    // A range's save reads the ranges before it sends: that read is the
    // save's, not the screen's. Saved while the screen's reads wait on a
    // slow appliance, the user leaving before they are answered: the save
    // goes out once; when its question can no longer open (the user is
    // elsewhere), nothing is sent, the line says so, and back on the screen
    // the editor opens again on what was typed.
    void salvarFaixaQueLeAntesDeSair_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("a mesma placa") << QStringLiteral("em1") << false;
        QTest::newRow("para uma placa com faixa") << QStringLiteral("bridge0") << true;
    }
    void salvarFaixaQueLeAntesDeSair()
    {
        QFETCH(QString, placa);
        QFETCH(bool, pergunta);
        dominio::dhcp::Faixa faixa;
        for (const dominio::dhcp::Faixa& f : tela->config.subnets)
            if (f.interface == placa)
                faixa = f;
        QCOMPARE(faixa.interface, placa);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([pergunta](DialogoAberto& d) {
            d.preencher(QStringLiteral("Domínio"), QStringLiteral("digitado.lan"));
            if (pergunta)
                d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("em1"));
            QVERIFY(d.confirmar());
        });
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = true; });
        tela->recarregar();
        tela->abrirFaixa(faixa, false);
        // The screen's reads and the save's own wait on the appliance; the user leaves.
        QTRY_VERIFY_WITH_TIMEOUT(eq.retidas() >= 1, 10000);
        tela->sair();
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = false; });
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());

        const QStringList salvas = alteracoes();
        if (!pergunta) {
            QCOMPARE(salvas.size(), 1);
            QVERIFY2(salvas.first().contains(QStringLiteral("digitado.lan")), qPrintable(salvas.first()));
        } else {
            QCOMPARE(salvas, QStringList{});
            QVERIFY2(tela->mensagem->texto().contains(QStringLiteral("Nada foi gravado")),
                     qPrintable(tela->mensagem->texto()));
        }
        QCOMPARE(usuario.vistos().size(), 1);

        // Back on the screen: the editor again, on the typing, only when nothing was sent.
        QString dominioDeVolta;
        usuario.responder([&dominioDeVolta](DialogoAberto& d) {
            dominioDeVolta = d.campo(QStringLiteral("Domínio"))->text();
            d.cancelar();
        });
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        if (pergunta)
            QTRY_COMPARE_WITH_TIMEOUT(dominioDeVolta, QStringLiteral("digitado.lan"), 10000);
        QCOMPARE(usuario.vistos().size(), pergunta ? 2 : 1);
        QCOMPARE(alteracoes().size(), salvas.size());
    }

    void substituicaoConfereAsFaixasDeAgora()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            preencherFaixa(d, faixaValida());
            // While the editor is open, em7 gets a range on the appliance.
            semear([](QJsonObject& e) {
                QJsonArray faixas = e.value(QStringLiteral("subnets")).toArray();
                faixas.append(QJsonObject{{QStringLiteral("id"), 9},
                                          {QStringLiteral("interface"), QStringLiteral("em7")},
                                          {QStringLiteral("network"), QStringLiteral("172.20.0.0")},
                                          {QStringLiteral("netmask"), QStringLiteral("255.255.255.0")},
                                          {QStringLiteral("range_start"), QStringLiteral("172.20.0.100")},
                                          {QStringLiteral("range_end"), QStringLiteral("172.20.0.150")},
                                          {QStringLiteral("enabled"), true}});
                e.insert(QStringLiteral("subnets"), faixas);
            });
            QVERIFY(d.confirmar());
        });
        usuario.cancelar();
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Esta placa já tem uma faixa"));
        QCOMPARE(alteracoes(), QStringList{});
    }

    void aplicar_data()
    {
        QTest::addColumn<bool>("derruba");
        QTest::addColumn<bool>("servidorLigado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("sucesso");
        QTest::newRow("no ar") << false << true << "Configuração aplicada; dhcpd reiniciado." << true;
        QTest::newRow("não subiu com o servidor ligado")
            << true << true
            << "A configuração foi gravada, mas o serviço NÃO subiu. Nenhum endereço está sendo entregue." << false;
        QTest::newRow("servidor desligado") << false << false << "Configuração gravada." << true;
    }

    void aplicar()
    {
        QFETCH(bool, derruba);
        QFETCH(bool, servidorLigado);
        QFETCH(QString, mensagem);
        QFETCH(bool, sucesso);
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("aplicar_derruba"), derruba);
            QJsonObject g = e.value(QLatin1String("global")).toObject();
            g.insert(QStringLiteral("enabled"), servidorLigado);
            e.insert(QStringLiteral("global"), g);
        });
        entrar();
        tela->avisoPendente->definirPendente(true);
        tela->botaoAplicar->click();
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("Aplicando…"));
        QVERIFY(!tela->botaoAplicar->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaEditoresDhcp(QStringLiteral("aplicar"))} + kLeiturasEditoresDhcp);
        QCOMPARE(tela->mensagem->texto(), mensagem);
        QCOMPARE(tela->mensagem->cor(), sucesso ? Rotulo::Ok : Rotulo::Perigo);
        QVERIFY(tela->avisoPendente->isHidden());
        QVERIFY(tela->botaoAplicar->isEnabled());
    }

    void aplicarQueFalha()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("config_invalida"), true); });
        tela->avisoPendente->definirPendente(true);
        tela->pedirAplicar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaEditoresDhcp(QStringLiteral("aplicar"))}); // no reload
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        QVERIFY(!tela->avisoPendente->isHidden());
    }

    // Leaving and coming back during a slow apply starts no second one.
    void aplicarLento()
    {
        eq.definirFalha(kToolEditoresDhcp, QStringLiteral("aplicar"), sim::Falha::atraso(1500));
        tela->pedirAplicar();
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(!tela->botaoAplicar->isEnabled());
        tela->botaoAplicar->click();
        tela->pedirAplicar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linhaEditoresDhcp(QStringLiteral("aplicar"))), 1);
        QVERIFY(tela->botaoAplicar->isEnabled());
    }

    void testar()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("config_invalida"), true); });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Teste da configuração"));
            const QString texto = d.textoDaAjuda();
            QVERIFY(texto.startsWith(QStringLiteral("Configuração inválida — nada foi alterado no serviço.")));
            QVERIFY(texto.contains(QStringLiteral("For info, please visit https://www.isc.org/software/dhcp/ <dhcp> & "
                                                  "<kea>")));
            QVERIFY(texto.contains(QStringLiteral("  range <10.30.0.60> & 10.30.0.50;")));
            QVERIFY(texto.contains(QStringLiteral("# em1 <Rede do escritório>")));
            QVERIFY(d.confirmar());
        });
        tela->botaoTestar->click();
        QVERIFY(!tela->botaoTestar->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), QStringList{linhaEditoresDhcp(QStringLiteral("testar"))}); // no reload
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("A configuração tem erro — o serviço recusaria."));
        QVERIFY(tela->botaoTestar->isEnabled());
    }

    // An ordinary configuration of hundreds of reservations, and the
    // service's answer, show whole in the report and copy whole.
    void testarMostraASaidaInteira()
    {
        const QString saida = teste::saidaComum();
        eq.definirFalha(kToolEditoresDhcp, QStringLiteral("testar"), sim::Falha::hostil(saida.toUtf8()));
        UsuarioDeDialogos usuario;
        usuario.responder([&saida](DialogoAberto& d) {
            d.conferirSaidaInteira(saida);
            QVERIFY(d.confirmar());
        });
        tela->pedirTestar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparFalhas();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    void testarSemConf()
    {
        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("respostas_fixas"),
                     QJsonObject{{QStringLiteral("testar"),
                                  QJsonObject{{QStringLiteral("valido"), true},
                                              {QStringLiteral("output"), QStringLiteral(" ")}}}});
        });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.htmlDaAjuda().contains(QStringLiteral("Resposta do serviço")), false);
            QVERIFY(d.textoDaAjuda().contains(QStringLiteral("(vazia)")));
            d.confirmar();
        });
        tela->pedirTestar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->mensagem->texto(), QStringLiteral("A configuração está válida."));
        QCOMPARE(usuario.vistos().size(), 1);
    }

    // Read-only: every change is refused before any dialog opens; the test runs.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar(); // the test report
        const auto refusado = [this] {
            QCOMPARE(tela->mensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
            tela->mensagem->limpar();
        };
        tela->abrirFaixa(tela->config.subnets.first(), false);
        refusado();
        tela->abrirFaixa(dominio::dhcp::Faixa{}, true);
        refusado();
        tela->confirmarRemocaoDaFaixa(tela->config.subnets.first());
        refusado();
        tela->abrirReserva(tela->reservasLidas.first(), false);
        refusado();
        tela->confirmarRemocaoDaReserva(tela->reservasLidas.first());
        refusado();
        tela->salvarGeral();
        refusado();
        tela->pedirAplicar();
        refusado();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(usuario.pendentes(), 1);

        tela->pedirTestar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(), QStringList{linhaEditoresDhcp(QStringLiteral("testar"))});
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
        UsuarioDeDialogos usuario;
        const auto foto = [&captura](const QString& nome) {
            return [&captura, nome](DialogoAberto& d) {
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(nome)));
                if (d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoEntendi")))
                    d.confirmar();
                else
                    d.cancelar();
            };
        };
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Caminho padrão"), QStringLiteral("10.20.0.55"));
            QVERIFY(!d.confirmar());
            foto(QStringLiteral("dhcp-editor-faixa"))(d);
        });
        tela->abrirFaixa(tela->config.subnets.at(1), false);
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Placa de rede"), QStringLiteral("em2"));
            QVERIFY(d.confirmar());
        });
        usuario.responder(foto(QStringLiteral("dhcp-pergunta-placa")));
        tela->abrirFaixa(tela->config.subnets.at(0), false);
        usuario.responder(foto(QStringLiteral("dhcp-editor-reserva")));
        tela->abrirReserva(tela->reservasLidas.at(0), false);
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Endereço reservado"), QStringLiteral("10.99.0.1"));
            QVERIFY(d.confirmar());
        });
        usuario.responder(foto(QStringLiteral("dhcp-pergunta-fora")));
        tela->abrirReserva(tela->reservasLidas.at(0), false);
        usuario.responder(foto(QStringLiteral("dhcp-remover-faixa")));
        tela->confirmarRemocaoDaFaixa(tela->config.subnets.at(0));
        usuario.responder(foto(QStringLiteral("dhcp-teste")));
        semear([](QJsonObject& e) { e.insert(QStringLiteral("config_invalida"), true); });
        tela->pedirTestar();
        QVERIFY(teste::esperarSemPedidos());
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_editores_dhcp, zuna::TesteEditoresDhcp)
#include "tst_editores_dhcp.moc"
