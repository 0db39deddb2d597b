#include "app/FabricaDeTelas.h"
#include "shell/Navegacao.h"
#include "shell/Tela.h"
#include "shell/TelaEmConstrucao.h"

#include "principal/RegistroDeTestes.h"
#include <QHash>
#include <QTest>

#include <memory>

using namespace zuna;

class TesteFabricaDeTelas : public QObject {
    Q_OBJECT
private slots:
    void cadaIdTemSuaTela();
    void foraDoCatalogoNaoConstroiNada();
};

void TesteFabricaDeTelas::cadaIdTemSuaTela()
{
    // The title each screen gives itself; the placeholder shows the catalogue's.
    const QHash<QString, QString> tituloProprio{
        {"painel", "Painel"},
        {"hora", "Hora"},
        {"senha", "Senha"},
        {"usuarios", "Usuários"},
        {"discos", "Discos"},
        {"logs", "Logs"},
        {"recursos", "Recursos"},
        {"atualizacao", "Atualizações"},
        {"reiniciar", "Reiniciar"},
        {"desligar", "Desligar"},
        {"interfaces", "Interfaces"},
        {"bridge", "Ponte (Bridge)"},
        {"ppp", "PPP"},
        {"ip-config", "IP"},
        {"rotas", "Rotas"},
        {"failover", "FailOver"},
        {"dns", "DNS"},
        {"banda", "Controle de Banda"},
        {"firewall", "FireWall"},
        {"samba", "Servidor de Arquivos"},
        {"sgdb", "Banco de Dados"},
        {"ftp", "Servidor FTP"},
        {"dhcp", "DHCP Server"},
        {"webserver", "Servidor Web"},
        {"virtualizacao", "Virtualização"},
        {"ping", "Ping"},
        {"traceroute", "Traceroute"},
        {"whois", "Whois"},
        {"scanner", "Scanner de Portas"},
        {"ipscan", "IP Scan"},
        {"busca", "Buscar Equipamentos"},
        {"zunatraf", "ZunaTraf"},
        {"watchdog", "WatchDog"},
        {"ia", "ZUNA IA"},
        {"configuracoes", "Configurações"},
    };

    QWidget pai;
    int construidas = 0;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            const EntradaDoMenu e = navegacao::destino(item.id);
            std::unique_ptr<Tela> tela(criarTela(e, &pai));
            QVERIFY2(tela, qPrintable(item.id));
            QCOMPARE(tela->parentWidget(), &pai);
            QCOMPARE(tela->idDaTela(), item.id);
            QVERIFY2(tituloProprio.contains(item.id), qPrintable(item.id));
            const bool provisoria = qobject_cast<TelaEmConstrucao*>(tela.get()) != nullptr;
            QCOMPARE(tela->tituloDaTela(), provisoria ? e.titulo : tituloProprio.value(item.id));
            ++construidas;
        }
    }
    QCOMPARE(construidas, 35);
}

void TesteFabricaDeTelas::foraDoCatalogoNaoConstroiNada()
{
    QWidget pai;
    QVERIFY(!criarTela(navegacao::destino(QStringLiteral("sistema")), &pai));
    QVERIFY(!criarTela(EntradaDoMenu{}, &pai));
    QVERIFY(pai.children().isEmpty());
}

ZUNA_TESTE_MAIN(tst_fabricadetelas, TesteFabricaDeTelas)
#include "tst_fabricadetelas.moc"
