#include "shell/Navegacao.h"

#include <QSet>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

class TesteNavegacao : public QObject {
    Q_OBJECT
private slots:
    void secoesNaOrdem();
    void itensNaOrdem();
    void destino_data();
    void destino();
    void todosOsIdsAbrem();
    void telaInicial();
};

void TesteNavegacao::secoesNaOrdem()
{
    const QList<SecaoDoMenu>& mapa = navegacao::mapa();
    QCOMPARE(&mapa, &navegacao::mapa()); // one list, built once

    const QStringList ids{"painel", "sistema", "rede", "servidor", "ferramentas", "ia", "configuracoes"};
    const QStringList titulos{"PAINEL", "SISTEMA", "REDE", "SERVIDOR", "FERRAMENTAS", "ZUNA IA", "CONFIGURAÇÕES"};
    const QList<int> fases{6, 0, 0, 0, 0, 11, 7};
    const QList<int> quantos{0, 9, 9, 6, 8, 0, 0};
    QCOMPARE(mapa.size(), 7);
    for (int i = 0; i < mapa.size(); ++i) {
        QCOMPARE(mapa[i].id, ids[i]);
        QCOMPARE(mapa[i].titulo, titulos[i]);
        QCOMPARE(mapa[i].icone, ids[i]);
        QCOMPARE(mapa[i].fase, fases[i]);
        QCOMPARE(mapa[i].itens.size(), quantos[i]);
    }
}

void TesteNavegacao::itensNaOrdem()
{
    // section, id, title, phase, action — the whole catalogue in menu order
    struct Linha {
        const char* secao;
        const char* id;
        QString titulo;
        int fase;
        int acao;
    };
    const QList<Linha> esperado{
        {"sistema", "hora", "Hora", 7, 0},
        {"sistema", "senha", "Senha", 7, 0},
        {"sistema", "usuarios", "Usuários", 7, 0},
        {"sistema", "discos", "Discos", 7, 0},
        {"sistema", "logs", "Logs", 7, 0},
        {"sistema", "recursos", "Recursos", 7, 0},
        {"sistema", "atualizacao", "Atualizações", 7, 0},
        {"sistema", "reiniciar", "Reiniciar", 7, 1},
        {"sistema", "desligar", "Desligar", 7, 2},
        {"rede", "interfaces", "Interfaces", 8, 0},
        {"rede", "bridge", "Ponte (Bridge)", 8, 0},
        {"rede", "ppp", "PPP", 8, 0},
        {"rede", "ip-config", "IP", 8, 0},
        {"rede", "rotas", "Rotas", 8, 0},
        {"rede", "failover", "FailOver", 8, 0},
        {"rede", "dns", "DNS", 8, 0},
        {"rede", "banda", "Controle de Banda", 8, 0},
        {"rede", "firewall", "FireWall", 9, 0},
        {"servidor", "samba", "Servidor de Arquivos", 10, 0},
        {"servidor", "sgdb", "Banco de Dados", 10, 0},
        {"servidor", "ftp", "Servidor FTP", 10, 0},
        {"servidor", "dhcp", "DHCP Server", 10, 0},
        {"servidor", "webserver", "Servidor Web", 10, 0},
        {"servidor", "virtualizacao", "Virtualização", 10, 0},
        {"ferramentas", "ping", "Ping", 11, 0},
        {"ferramentas", "traceroute", "Traceroute", 11, 0},
        {"ferramentas", "whois", "Whois", 11, 0},
        {"ferramentas", "scanner", "Scanner de Portas", 11, 0},
        {"ferramentas", "ipscan", "IP Scan", 11, 0},
        {"ferramentas", "busca", "Buscar Equipamentos", 11, 0},
        {"ferramentas", "zunatraf", "ZunaTraf", 11, 0},
        {"ferramentas", "watchdog", "WatchDog", 11, 0},
    };
    int n = 0;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        for (const ItemDoMenu& item : secao.itens) {
            QVERIFY2(n < esperado.size(), "itens a mais no catálogo");
            const Linha& e = esperado[n++];
            QCOMPARE(secao.id, QString::fromLatin1(e.secao));
            QCOMPARE(item.id, QString::fromLatin1(e.id));
            QCOMPARE(item.titulo, e.titulo);
            QCOMPARE(item.fase, e.fase);
            QCOMPARE(item.acao, e.acao);
        }
    }
    QCOMPARE(n, 32);
}

void TesteNavegacao::destino_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("encontrado");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("secao");
    QTest::addColumn<int>("fase");

    QTest::newRow("item") << "logs" << true << "Logs" << "SISTEMA" << 7;
    QTest::newRow("item de outra fase") << "firewall" << true << "FireWall" << "REDE" << 9;
    QTest::newRow("reiniciar") << "reiniciar" << true << "Reiniciar" << "SISTEMA" << 7;
    QTest::newRow("último item") << "watchdog" << true << "WatchDog" << "FERRAMENTAS" << 11;
    QTest::newRow("seção sem itens") << "painel" << true << "PAINEL" << "" << 6;
    QTest::newRow("ia") << "ia" << true << "ZUNA IA" << "" << 11;
    QTest::newRow("configuracoes") << "configuracoes" << true << "CONFIGURAÇÕES" << "" << 7;
    QTest::newRow("grupo sistema") << "sistema" << false << "" << "" << 0;
    QTest::newRow("grupo rede") << "rede" << false << "" << "" << 0;
    QTest::newRow("grupo servidor") << "servidor" << false << "" << "" << 0;
    QTest::newRow("grupo ferramentas") << "ferramentas" << false << "" << "" << 0;
    QTest::newRow("outra caixa") << "Logs" << false << "" << "" << 0;
    QTest::newRow("espaço antes") << " logs" << false << "" << "" << 0;
    QTest::newRow("vazio") << "" << false << "" << "" << 0;
    QTest::newRow("desconhecido") << "nada" << false << "" << "" << 0;
}

void TesteNavegacao::destino()
{
    QFETCH(QString, id);
    QFETCH(bool, encontrado);
    QFETCH(QString, titulo);
    QFETCH(QString, secao);
    QFETCH(int, fase);

    const EntradaDoMenu e = navegacao::destino(id);
    QCOMPARE(e.encontrado, encontrado);
    QCOMPARE(e.id, encontrado ? id : QString());
    QCOMPARE(e.titulo, titulo);
    QCOMPARE(e.secao, secao);
    QCOMPARE(e.fase, fase);
}

void TesteNavegacao::todosOsIdsAbrem()
{
    // 32 items plus the three sections without items; all ids distinct
    QSet<QString> vistos;
    int abriveis = 0;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QVERIFY(!vistos.contains(secao.id));
        vistos.insert(secao.id);
        if (secao.itens.isEmpty()) {
            QVERIFY(navegacao::destino(secao.id).encontrado);
            ++abriveis;
        }
        for (const ItemDoMenu& item : secao.itens) {
            QVERIFY(!vistos.contains(item.id));
            vistos.insert(item.id);
            QVERIFY(navegacao::destino(item.id).encontrado);
            ++abriveis;
        }
    }
    QCOMPARE(abriveis, 35);
}

void TesteNavegacao::telaInicial()
{
    QCOMPARE(navegacao::telaInicial(), QStringLiteral("painel"));
    QVERIFY(navegacao::destino(navegacao::telaInicial()).encontrado);
}

ZUNA_TESTE_GUILESS_MAIN(tst_navegacao, TesteNavegacao)
#include "tst_navegacao.moc"
