// The VLAN tab against the simulated appliance: badges and muted rows, a new
// VLAN with its checks, removal with and without the address warning, and
// what each tab asks for.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/AbaVlans.h"
#include "network/TelaInterfaces.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QComboBox>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::TabelaCyber;
using zuna::TelaInterfaces;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::kListar;
using zuna::teste::rede::mudarModelo;

namespace {

const QString kVlanListar = QStringLiteral("'/opt/zuna/bin/interface' 'vlan-listar'");

QJsonObject vlan(const QString& nome, const QString& pai, int id, const QString& status,
                 const QJsonObject& extra = {})
{
    QJsonObject o{{"nome", nome}, {"tipo", "vlan"}, {"status", status}, {"parent", pai}, {"vlan_id", id},
                  {"ativa", true}, {"mtu", 1500}, {"enderecos", QJsonArray()}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

} // namespace

class TesteAbaVlans : public zuna::teste::rede::BaseDeTela<TelaInterfaces> {
    Q_OBJECT

    TabelaCyber* tabela() const { return tela->findChild<TabelaCyber*>(QStringLiteral("tabelaVlans")); }
    zuna::LinhaDeAviso* situacao() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("situacao")); }
    zuna::BotaoCyber* botaoNova() const { return tela->findChild<zuna::BotaoCyber*>(QStringLiteral("botaoNovaVlan")); }
    zuna::AbaVlans* aba() const { return tela->findChild<zuna::AbaVlans*>(); }

    int linhaDe(const QString& nome) const { return zuna::teste::rede::linhaComTexto(tabela(), 1, nome); }
    QStringList selos(const QString& nome) const
    {
        QStringList r;
        for (const zuna::SeloDaCelula& s : tabela()->selos(linhaDe(nome), 0))
            r << s.texto;
        return r;
    }
    std::optional<zuna::AcaoDaLinha> remover(const QString& nome) const
    {
        return tabela()->acao(linhaDe(nome), QStringLiteral("remover"));
    }
    // A click on the row's remove button.
    void clicarRemover(const QString& nome)
    {
        QVERIFY(zuna::teste::acionarNaTabela(tabela(), linhaDe(nome), QStringLiteral("remover")));
    }
    void acrescentarVlans(const QList<QJsonObject>& vlans)
    {
        mudarModelo(eq, [&](QJsonObject& m) {
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            for (const QJsonObject& v : vlans)
                placas.append(v);
            m.insert(QLatin1String("placas"), placas);
        });
    }
    // Reloads and waits for both lists to arrive.
    void carregar()
    {
        eq.limparComandos();
        tabela()->limparLendo();
        tela->aoEntrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kListar, kVlanListar}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(tabela()->rowCount() == aba()->vlansMostradas().size()
                                     && !aba()->vlansMostradas().isEmpty(),
                                 10000);
        eq.limparComandos();
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        tela = new TelaInterfaces;
        tela->resize(1200, 700);
        tela->show();
        eq.limparComandos();
        tela->findChild<zuna::Abas*>()->mostrar(QStringLiteral("vlans"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kListar, kVlanListar}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!aba()->vlansMostradas().isEmpty(), 10000);
        carregar();
    }
    void cleanup() { fecharTela(); }

    void selos_data()
    {
        QTest::addColumn<QJsonObject>("vlanDoModelo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<bool>("apagada");
        QTest::newRow("no ar") << vlan("v1", "em2", 101, "active") << QStringList{"NO AR"} << false;
        QTest::newRow("ACTIVE em maiusculas") << vlan("v1", "em2", 101, "ACTIVE") << QStringList{"FORA"} << true;
        QTest::newRow("status vazio") << vlan("v1", "em2", 101, "") << QStringList{"FORA"} << true;
        QTest::newRow("so no arranque") << vlan("v1", "em2", 101, "active", {{"existe", false}, {"persistida", true}})
                                        << QStringList{"NO AR", "SÓ NO ARRANQUE"} << false;
        QTest::newRow("nem existe nem salva")
            << vlan("v1", "em2", 101, "active", {{"existe", false}, {"persistida", false}})
            << QStringList{"NO AR", "SÓ NO ARRANQUE"} << false;
        QTest::newRow("some no reinicio")
            << vlan("v1", "em2", 101, "down", {{"existe", true}, {"persistida", false}})
            << QStringList{"FORA", "SOME NO REINÍCIO"} << true;
        QTest::newRow("na sua placa") << vlan("v1", "em0", 101, "active") << QStringList{"NO AR", "NA SUA PLACA"}
                                      << false;
        QTest::newRow("pai fora da lista") << vlan("v1", "em7", 101, "active") << QStringList{"NO AR"} << false;
    }
    void selos()
    {
        QFETCH(QJsonObject, vlanDoModelo);
        QFETCH(QStringList, esperados);
        QFETCH(bool, apagada);
        acrescentarVlans({vlanDoModelo});
        carregar();
        QCOMPARE(selos(QStringLiteral("v1")), esperados);
        const int r = linhaDe(QStringLiteral("v1"));
        const QColor fraco = zuna::Tema::instancia()->textoFraco();
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(tabela()->corDaCelula(r, c) == fraco, apagada);
        if (esperados.contains(QStringLiteral("NA SUA PLACA"))) {
            const auto todos = tabela()->selos(r, 0);
            QCOMPARE(todos.last().dica,
                     QStringLiteral("Esta VLAN está na placa por onde você fala com o equipamento."));
        }
    }

    void colunas()
    {
        const int r = linhaDe(QStringLiteral("vlan10"));
        QCOMPARE(tabela()->texto(r, 2), QStringLiteral("em1"));
        QCOMPARE(tabela()->texto(r, 3), QStringLiteral("10"));
        QCOMPARE(tabela()->texto(r, 4), QStringLiteral("10.10.10.1/24"));
        QCOMPARE(tabela()->texto(linhaDe(QStringLiteral("vlan20")), 4), QStringLiteral("(sem endereço)"));
        QCOMPARE(remover(QStringLiteral("vlan10"))->dica, QStringLiteral("Remover esta placa"));
    }

    void semPlacaFisica()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray restantes;
            for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray()) {
                const QString tipo = v.toObject().value(QLatin1String("tipo")).toString();
                if (tipo == QLatin1String("loopback") || tipo == QLatin1String("vlan"))
                    restantes.append(v);
            }
            m.insert(QLatin1String("placas"), restantes);
        });
        carregar();
        UsuarioDeDialogos usuario;
        botaoNova()->click();
        QCOMPARE(situacao()->texto(), QStringLiteral("Não há placa física disponível para criar uma VLAN."));
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
    }

    void novaVlan()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova VLAN"));
            const QComboBox* pai = d.seletor(QStringLiteral("Placa pai"));
            const QStringList opcoes = zuna::teste::rede::opcoesDe(pai);
            // No loopback, no VLAN cards, no tunnels' parents excluded: every non-VLAN card but lo0.
            QCOMPARE(opcoes.mid(0, 4), (QStringList{"em0  (127.0.0.1/8)", "em1  (192.168.10.1/24)", "em2",
                                                    "em3  (172.16.0.1/24)"}));
            d.preencher(QStringLiteral("número da VLAN (1 a 4094)"), QStringLiteral("4095"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O número da VLAN vai de 1 a 4094."));
            d.preencher(QStringLiteral("número da VLAN (1 a 4094)"), QStringLiteral(" 10 "));
            d.escolher(QStringLiteral("Placa pai"), QStringLiteral("em1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe a VLAN 10 em em1."));
            d.escolher(QStringLiteral("Placa pai"), QStringLiteral("em2"));
            QVERIFY(d.confirmar());
        });
        botaoNova()->click();
        // The VLANs read right before the creation, the creation, the reload.
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(),
                                  (QStringList{kVlanListar,
                                               QStringLiteral("'/opt/zuna/bin/interface' 'vlan-criar' '10' 'em2'"),
                                               kListar, kVlanListar}),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(QStringLiteral("em2.10")) >= 0, 10000);
        QCOMPARE(situacao()->texto(), QStringLiteral("VLAN em2.10 criada em em2."));
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Ok);
    }

    void recargaComODialogoAberto()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            // Another change lands while the dialog is open, and a reload brings it in.
            mudarModelo(eq, [](QJsonObject& m) {
                QJsonArray placas = m.value(QLatin1String("placas")).toArray();
                placas.append(vlan("outra", "em2", 10, "active"));
                m.insert(QLatin1String("placas"), placas);
            });
            tela->recarregar();
            QTRY_VERIFY_WITH_TIMEOUT(linhaDe(QStringLiteral("outra")) >= 0, 10000);
            d.preencher(QStringLiteral("número da VLAN (1 a 4094)"), QStringLiteral("10"));
            d.escolher(QStringLiteral("Placa pai"), QStringLiteral("em2"));
            QVERIFY(d.confirmar());   // checked against the list as it was when the dialog opened
        });
        botaoNova()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/interface' 'vlan-criar' '10' 'em2'")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("A VLAN 10 já existe em em2."), 10000);
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Perigo);
    }

    // Hundreds of VLANs: every one is a row, and the last row's remove button
    // names the last VLAN.
    void todasAsVlans()
    {
        constexpr int quantas = 600;
        QList<QJsonObject> muitas;
        for (int i = 0; i < quantas; ++i)
            muitas << vlan(QStringLiteral("vl%1").arg(i), QStringLiteral("em1"), 100 + i, QStringLiteral("active"));
        acrescentarVlans(muitas);
        const int antes = int(aba()->vlansMostradas().size());
        carregar();
        QCOMPARE(tabela()->rowCount(), antes + quantas);
        const QString ultima = QStringLiteral("vl%1").arg(quantas - 1);
        QCOMPARE(linhaDe(ultima), tabela()->rowCount() - 1);
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicarRemover(ultima);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Remover a VLAN %1?").arg(ultima));
    }

    void remocao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("com endereco") << "vlan10"
                                      << QStringList{"A placa virtual vlan10 deixa de existir.",
                                                     "O endereço 10.10.10.1/24 sai junto — quem alcançava o "
                                                     "equipamento por ele perde o acesso."};
        QTest::newRow("sem endereco") << "vlan40" << QStringList{"A placa virtual vlan40 deixa de existir."};
    }
    void remocao()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, textos);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a VLAN %1?").arg(nome));
            QCOMPARE(d.textos(), textos);
            QVERIFY(d.confirmar());
        });
        clicarRemover(nome);
        QTRY_COMPARE_WITH_TIMEOUT(
            eq.linhas(),
            (QStringList{QStringLiteral("'/opt/zuna/bin/interface' 'vlan-remover' '%1'").arg(nome), kListar,
                         kVlanListar}),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(nome), -1, 10000);
    }

    // A change the tab started whose answer lands after the screen was left:
    // the outcome on the screen's line, and no reload of cards or VLANs.
    void alteracaoDepoisDeSair()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("vlan-remover"), zuna::sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        clicarRemover(QStringLiteral("vlan40"));
        const QString removerVlan40 = QStringLiteral("'/opt/zuna/bin/interface' 'vlan-remover' 'vlan40'");
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        QCOMPARE(eq.linhas(), QStringList{removerVlan40});
        tela->sair();
        eq.liberarRetidas();   // its answer comes after the screen was left
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("vlan40 removida."), 10000);
        QCOMPARE(situacao()->cor(), zuna::Rotulo::Ok);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{removerVlan40});
        eq.limparFalhas();
        // Back on the screen: the cards, then the VLANs of the tab shown.
        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{removerVlan40, kListar, kVlanListar}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(QStringLiteral("vlan40")), -1, 10000);
    }

    void cancelarNaoEnvia()
    {
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        usuario.cancelar();
        clicarRemover(QStringLiteral("vlan10"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        botaoNova()->click();
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
    }

    void abas()
    {
        auto* abas = tela->findChild<zuna::Abas*>();
        abas->mostrar(QStringLiteral("placas"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), QStringList{kListar}, 10000);
        QTest::qWait(200);
        QCOMPARE(eq.linhas(), QStringList{kListar});
        eq.limparComandos();
        abas->mostrar(QStringLiteral("vlans"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kListar, kVlanListar}), 10000);
    }

    // A VLAN whose name is no text is said under the table, never dropped
    // without a word; VLANs none of which could be read are a failed read.
    void vlansIlegiveisDitas()
    {
        auto* resumo = tela->findChild<zuna::Rotulo*>(QStringLiteral("resumoVlans"));
        QVERIFY(resumo);
        QVERIFY(resumo->isHidden());
        const qsizetype antes = aba()->vlansMostradas().size();
        acrescentarVlans(
            {vlan(QStringLiteral("x"), QStringLiteral("em0"), 77, QStringLiteral("active"), QJsonObject{{"nome", 7}})});
        carregar();
        QCOMPARE(aba()->vlansMostradas().size(), antes);
        QCOMPARE(resumo->texto(), QStringLiteral("1 VLAN não pôde ser lida."));
        QVERIFY(!resumo->isHidden());

        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray placas;
            for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray())
                if (v.toObject().value(QLatin1String("tipo")).toString() != QLatin1String("vlan"))
                    placas.append(v);
            placas.append(QJsonObject{{"nome", QJsonValue()}, {"tipo", "vlan"}});
            m.insert(QLatin1String("placas"), placas);
        });
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Não consegui ler as VLANs."), 10000);
        QCOMPARE(tabela()->rowCount(), int(antes));
    }

    void falhaDaLista()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("vlan-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem VLANs agora.")));
        const int linhas = tabela()->rowCount();
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Sem VLANs agora."), 10000);
        QCOMPARE(tabela()->rowCount(), linhas);
        eq.limparFalhas();
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        carregar();
        QVERIFY(!botaoNova()->isEnabled());
        QCOMPARE(botaoNova()->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(!remover(QStringLiteral("vlan10"))->habilitada);
        UsuarioDeDialogos usuario;
        aba()->abrirNovaVlan();
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        situacao()->limpar();
        aba()->confirmarRemoverVlan(aba()->vlansMostradas().first());
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QTest::qWait(200);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_aba_vlans, TesteAbaVlans)
#include "tst_aba_vlans.moc"
