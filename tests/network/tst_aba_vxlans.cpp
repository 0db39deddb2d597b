// The VXLAN tab against the simulated appliance: column texts, the new-tunnel
// check in its order, the words sent, rename and removal.
#include "ApoioDeTelas.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/AbaVxlans.h"
#include "network/TelaInterfaces.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "shell/Rotulo.h"
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>

#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::TabelaCyber;
using zuna::TelaInterfaces;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::kListar;

namespace {

const QString kVxlanListar = QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-listar'");
using Campos = QMap<QString, QString>;

} // namespace

class TesteAbaVxlans : public zuna::teste::rede::BaseDeTela<TelaInterfaces> {
    Q_OBJECT

    TabelaCyber* tabela() const { return tela->findChild<TabelaCyber*>(QStringLiteral("tabelaVxlans")); }
    zuna::LinhaDeAviso* situacao() const { return tela->findChild<zuna::LinhaDeAviso*>(QStringLiteral("situacao")); }
    zuna::AbaVxlans* aba() const { return tela->findChild<zuna::AbaVxlans*>(); }
    int linhaDe(const QString& nome) const { return zuna::teste::rede::linhaComTexto(tabela(), 1, nome); }
    QList<zuna::AcaoDaLinha> botoes(const QString& nome) const { return tabela()->acoes(linhaDe(nome), 7); }
    zuna::dominio::interfaces::Vxlan tunel(const QString& nome) const
    {
        for (const auto& v : aba()->vxlansMostradas()) {
            if (v.nome == nome)
                return v;
        }
        return {};
    }
    void abrir()
    {
        eq.limparComandos();
        tela = new TelaInterfaces;
        tela->resize(1200, 700);
        tela->show();
        tela->findChild<zuna::Abas*>()->mostrar(QStringLiteral("vxlans"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kListar, kVxlanListar}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!aba()->vxlansMostradas().isEmpty(), 10000);
        eq.limparComandos();
    }

private slots:
    void initTestCase() { iniciarEquipamento(); }
    void cleanupTestCase() { encerrarSessao(); }
    void init()
    {
        QJsonObject m = zuna::sim::rede::estadoInicial();
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        placas.append(QJsonObject{{"nome", "vxlan9"}, {"tipo", "vxlan"}, {"status", "active"}, {"mtu", 1450},
                                  {"vxlan", QJsonObject{{"mode", ""}, {"local", ""}, {"remote", "198.51.100.7"},
                                                        {"vni", 900}, {"local_port", 0}, {"remote_port", 0}}},
                                  {"enderecos", QJsonArray()}});
        m.insert(QLatin1String("placas"), placas);
        eq.definirEstado(QStringLiteral("interface"), m);
        eq.limparFalhas();
        abrir();
    }
    void cleanup() { fecharTela(); }

    void colunas_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pontas") << "vxlan0" << 3 << QStringLiteral("127.0.0.1 → 203.0.113.9");
        QTest::newRow("local vazio") << "vxlan9" << 3 << QStringLiteral("? → 198.51.100.7");
        QTest::newRow("ambos vazios") << "vxlan2" << 3 << QStringLiteral("—");
        QTest::newRow("portas") << "vxlan0" << 4 << QStringLiteral("4789 → 8472");
        QTest::newRow("portas padrao") << "vxlan1" << 4 << QStringLiteral("4789 → 4789");
        QTest::newRow("endereco") << "vxlan0" << 5 << "172.31.0.1/30";
        QTest::newRow("sem endereco") << "vxlan1" << 5 << QStringLiteral("(sem endereço)");
        QTest::newRow("vni") << "vxlan1" << 2 << "200";
        QTest::newRow("mtu") << "vxlan1" << 6 << "1450";
    }
    void colunas()
    {
        QFETCH(QString, nome);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QCOMPARE(tabela()->texto(linhaDe(nome), coluna), texto);
    }

    void dicasCoresEBotoes()
    {
        const auto dica = [this](int linha, int coluna) {
            return tabela()->model()->index(linha, coluna).data(Qt::ToolTipRole).toString();
        };
        QCOMPARE(dica(linhaDe(QStringLiteral("vxlan0")), 4), QStringLiteral("Modo do túnel: unicast"));
        // No mode: the tooltip is only the cell's own text.
        const int semModo = linhaDe(QStringLiteral("vxlan2"));
        QCOMPARE(dica(semModo, 4), tabela()->texto(semModo, 4));
        const QColor fraco = zuna::Tema::instancia()->textoFraco();
        for (int c = 1; c <= 6; ++c) {
            QCOMPARE(tabela()->corDaCelula(linhaDe(QStringLiteral("vxlan2")), c), fraco);
            QVERIFY(tabela()->corDaCelula(linhaDe(QStringLiteral("vxlan0")), c) != fraco);
        }
        const auto b = botoes(QStringLiteral("vxlan0"));
        QCOMPARE(b.size(), 2);
        QCOMPARE(b.at(0).dica, QStringLiteral("Editar este túnel"));
        QCOMPARE(b.at(1).dica, QStringLiteral("Remover esta placa"));
    }

    void conferencia_data()
    {
        QTest::addColumn<Campos>("campos");
        QTest::addColumn<QString>("erro");
        const Campos base{{"VNI", "500"}, {"Endereço daqui", "10.0.0.1"}, {"Endereço do outro lado", "203.0.113.50"}};
        const auto com = [&](const Campos& mudar) {
            Campos c = base;
            for (auto it = mudar.begin(); it != mudar.end(); ++it)
                c.insert(it.key(), it.value());
            return c;
        };
        const QString deGrupo = QStringLiteral("Esse é um endereço de grupo. Para falar com UM equipamento, use o "
                                               "endereço dele; para uma rede com vários, mude o tipo de ligação para "
                                               "\"rede em grupo\".");
        const QString faixaDeGrupo = QStringLiteral("Para uma rede em grupo, o endereço tem de estar na faixa de grupo: "
                                                    "224.0.0.0 a 239.255.255.255 (ou ff00::/8 em IPv6).");
        const QString alcance = QStringLiteral("Alcance: use um número de 1 a 255 (ou deixe vazio).");
        QTest::newRow("vni") << com({{"VNI", "16777215"}}) << "O VNI vai de 1 a 16777214.";
        QTest::newRow("daqui tres partes") << com({{"Endereço daqui", "10.0.1"}})
                                           << "O endereço deste equipamento precisa ser um IP válido.";
        QTest::newRow("outro lado com escopo") << com({{"Endereço do outro lado", "fe80::1%em0"}})
                                               << "O endereço do outro lado precisa ser um IP válido.";
        QTest::newRow("ipv6 aceito") << com({{"Endereço do outro lado", "2001:db8::2"}}) << "";
        QTest::newRow("239 ponto a ponto") << com({{"Endereço do outro lado", "239.1.2.3"}}) << deGrupo;
        QTest::newRow("FF ponto a ponto") << com({{"Endereço do outro lado", "FF02::1"}}) << deGrupo;
        QTest::newRow("224 em grupo") << com({{"Endereço do outro lado", "224.0.0.9"}, {"tipo", "group"}}) << "";
        QTest::newRow("240 em grupo") << com({{"Endereço do outro lado", "240.0.0.1"}, {"tipo", "group"}})
                                      << faixaDeGrupo;
        QTest::newRow("mesmo endereco") << com({{"Endereço do outro lado", "10.0.0.1"}})
                                        << "Os dois lados do túnel não podem ser o mesmo endereço.";
        QTest::newRow("mesmo em grupo nao compara")
            << com({{"Endereço daqui", "ff02::5"}, {"Endereço do outro lado", "ff02::5"}, {"tipo", "group"}}) << "";
        QTest::newRow("alcance 0") << com({{"Alcance (saltos)", "0"}}) << alcance;
        QTest::newRow("alcance 256") << com({{"Alcance (saltos)", "256"}}) << alcance;
        QTest::newRow("alcance 255") << com({{"Alcance (saltos)", "255"}}) << "";
        QTest::newRow("vni em uso") << com({{"VNI", "200"}, {"Endereço do outro lado", "198.51.100.1"}})
                                    << QStringLiteral("Já existe um túnel com o VNI 200 (vxlan1).");
        QTest::newRow("porta daqui") << com({{"Porta UDP daqui", "0"}})
                                     << "Porta daqui: A porta vai de 1 a 65535 (ou vazia para usar a padrão, 4789).";
        QTest::newRow("porta do outro lado")
            << com({{"Porta UDP do outro lado", "70000"}})
            << "Porta do outro lado: A porta vai de 1 a 65535 (ou vazia para usar a padrão, 4789).";
        QTest::newRow("mtu") << com({{"MTU", "9001"}})
                             << "No túnel o MTU vai de 576 a 9000 (o comum é 1450, porque o cabeçalho do túnel come "
                                "parte do quadro).";
    }
    void conferencia()
    {
        QFETCH(Campos, campos);
        QFETCH(QString, erro);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            for (auto it = campos.begin(); it != campos.end(); ++it) {
                if (it.key() == QLatin1String("tipo"))
                    d.escolher(QStringLiteral("Tipo de ligação"), it.value());
                else
                    d.preencher(it.key(), it.value());
            }
            if (erro.isEmpty()) {
                QVERIFY2(d.confirmar(), qPrintable(d.erro()));
            } else {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), erro);
                d.cancelar();
            }
        });
        aba()->abrirNovaVxlan();
        QCOMPARE(usuario.vistos().size(), 1);
        if (erro.isEmpty())   // created: let its reload finish before the next case
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().count(kVxlanListar) == 2, 10000);
    }

    void palavras_data()
    {
        QTest::addColumn<Campos>("campos");
        QTest::addColumn<QString>("linha");
        const QString p = QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-criar' ");
        QTest::newRow("so o obrigatorio")
            << Campos{{"VNI", " 500 "}, {"Endereço do outro lado", " 203.0.113.50 "}}
            << p + "'vni=500' 'local=127.0.0.1' 'remote=203.0.113.50'";
        QTest::newRow("tudo") << Campos{{"VNI", "501"}, {"Endereço daqui", "10.0.0.1"},
                                        {"Endereço do outro lado", "239.9.9.9"}, {"tipo", "group"},
                                        {"placa", "em1"}, {"Alcance (saltos)", "8"}, {"Porta UDP daqui", "4790"},
                                        {"Porta UDP do outro lado", "4791"}, {"MTU", "1400"}}
                              << p + "'vni=501' 'local=10.0.0.1' 'group=239.9.9.9' 'parent=em1' 'lport=4790' "
                                     "'rport=4791' 'mtu=1400' 'ttl=8'";
    }
    void palavras()
    {
        QFETCH(Campos, campos);
        QFETCH(QString, linha);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Endereço daqui"))->text(), QStringLiteral("127.0.0.1"));
            QCOMPARE(d.seletor(QStringLiteral("Sair pela placa"))->itemText(0),
                     QStringLiteral("(nenhuma — sai pelo caminho padrão)"));
            QVERIFY(d.seletor(QStringLiteral("Sair pela placa"))->findData(QStringLiteral("lo0")) < 0);
            QVERIFY(d.seletor(QStringLiteral("Sair pela placa"))->findData(QStringLiteral("vlan10")) >= 0);
            for (auto it = campos.begin(); it != campos.end(); ++it) {
                if (it.key() == QLatin1String("tipo"))
                    d.escolher(QStringLiteral("Tipo de ligação"), it.value());
                else if (it.key() == QLatin1String("placa"))
                    d.escolher(QStringLiteral("Sair pela placa"), it.value());
                else
                    d.preencher(it.key(), it.value());
            }
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        aba()->abrirNovaVxlan();
        // The tunnels read right before the creation, the creation, the reload.
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), (QStringList{kVxlanListar, linha, kListar, kVxlanListar}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Túnel vxlan3 criado."), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(QStringLiteral("vxlan3")) >= 0, 10000);
    }

    void renomear_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        QTest::newRow("o mesmo") << " vxlan0 " << "Esse já é o nome atual.";
        QTest::newRow("vazio") << "  " << "Escreva o novo nome.";
        QTest::newRow("16") << "tunel_0123456789" << "O nome pode ter no máximo 15 caracteres.";
        QTest::newRow("acento") << QStringLiteral("túnel") << "Use apenas letras, números, _ e - (sem espaços e sem acentos).";
        QTest::newRow("hifen no inicio") << "-tunel" << "O nome não pode começar com hífen.";
        QTest::newRow("15 valido") << "tunel_sp-0123ab" << "";
    }
    void renomear()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nome do túnel vxlan0"));
            QCOMPARE(d.campo(QStringLiteral("Novo nome"))->text(), QStringLiteral("vxlan0"));
            d.preencher(QStringLiteral("Novo nome"), nome);
            if (erro.isEmpty()) {
                QVERIFY(d.confirmar());
            } else {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), erro);
                d.cancelar();
            }
        });
        QVERIFY(zuna::teste::acionarNaTabela(tabela(), linhaDe(QStringLiteral("vxlan0")), QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        if (!erro.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(eq.linhas().isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().mid(0, 2),
                                  (QStringList{kVxlanListar, QStringLiteral("'/opt/zuna/bin/interface' 'renomear' "
                                                                            "'vxlan0' 'tunel_sp-0123ab'")}),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(QStringLiteral("tunel_sp-0123ab")) >= 0, 10000);
        QCOMPARE(situacao()->texto(), QStringLiteral("vxlan0 agora se chama tunel_sp-0123ab."));
    }

    void remocaoSemRemoto()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o túnel vxlan2?"));
            QCOMPARE(d.textosCrus().value(0), QStringLiteral("A ligação com <b></b> deixa de existir."));
            QVERIFY(d.confirmar());
        });
        aba()->confirmarRemoverVxlan(tunel(QStringLiteral("vxlan2")));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().value(0),
                                  QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-remover' 'vxlan2'"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(QStringLiteral("vxlan2")), -1, 10000);
    }

    void enderecoDaquiComNome()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::entrarNaSessao(QStringLiteral("localhost"), eq.porta(), QStringLiteral("admin"),
                                            eq.senhaDe(QStringLiteral("admin"))));
        abrir();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Endereço daqui"))->text(), QStringLiteral("localhost"));
            d.preencher(QStringLiteral("VNI"), QStringLiteral("500"));
            d.preencher(QStringLiteral("Endereço do outro lado"), QStringLiteral("203.0.113.50"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O endereço deste equipamento precisa ser um IP válido."));
            d.cancelar();
        });
        aba()->abrirNovaVxlan();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // A tunnel whose name is no text is said under the table, never dropped
    // without a word; tunnels none of which could be read are a failed read.
    void tuneisIlegiveisDitos()
    {
        auto* resumo = tela->findChild<zuna::Rotulo*>(QStringLiteral("resumoVxlans"));
        QVERIFY(resumo);
        QVERIFY(resumo->isHidden());
        const qsizetype antes = aba()->vxlansMostradas().size();
        const auto trocarTuneis = [this](bool manterOsLegiveis) {
            zuna::teste::rede::mudarModelo(eq, [manterOsLegiveis](QJsonObject& m) {
                QJsonArray placas;
                for (const QJsonValue& v : m.value(QLatin1String("placas")).toArray())
                    if (manterOsLegiveis
                        || v.toObject().value(QLatin1String("tipo")).toString() != QLatin1String("vxlan"))
                        placas.append(v);
                placas.append(QJsonObject{{"nome", 7}, {"tipo", "vxlan"}, {"vxlan", QJsonObject{{"vni", 5}}}});
                m.insert(QLatin1String("placas"), placas);
            });
            tela->recarregar();
        };
        trocarTuneis(true);
        QTRY_COMPARE_WITH_TIMEOUT(resumo->texto(), QStringLiteral("1 túnel VXLAN não pôde ser lido."), 10000);
        QVERIFY(!resumo->isHidden());
        QCOMPARE(aba()->vxlansMostradas().size(), antes);

        trocarTuneis(false);
        QTRY_COMPARE_WITH_TIMEOUT(situacao()->texto(), QStringLiteral("Não consegui ler as VXLANs."), 10000);
        QCOMPARE(tabela()->rowCount(), int(antes));
    }

    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        delete tela;
        abrir();
        auto* novo = tela->findChild<zuna::BotaoCyber*>(QStringLiteral("botaoNovoTunel"));
        QVERIFY(!novo->isEnabled());
        QCOMPARE(novo->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(botoes(QStringLiteral("vxlan0")).size(), 2);
        for (const zuna::AcaoDaLinha& b : botoes(QStringLiteral("vxlan0"))) {
            QVERIFY(!b.habilitada);
            QCOMPARE(b.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(b.texto));
        }
        UsuarioDeDialogos usuario;
        aba()->abrirNovaVxlan();
        aba()->renomearVxlan(tunel(QStringLiteral("vxlan0")));
        aba()->confirmarRemoverVxlan(tunel(QStringLiteral("vxlan0")));
        QCOMPARE(situacao()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QTest::qWait(200);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_aba_vxlans, TesteAbaVxlans)
#include "tst_aba_vxlans.moc"
