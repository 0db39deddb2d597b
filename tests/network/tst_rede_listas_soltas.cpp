// The network screens that read their long lists again on each entry let go
// of them while they are left: the table empties and says it is reading, and
// on return every row is back, the selected row too, and a row's action acts
// on the record it shows. A change that needs what was let go sends nothing
// until it is read again.
#include "ApoioDeTelas.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "network/TelaInterfaces.h"
#include "network/TelaIp.h"
#include "network/TelaPontes.h"
#include "network/TelaRotas.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QTest>

#include <memory>

using zuna::TabelaCyber;
using zuna::Tela;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::rede::mudarModelo;

namespace {

constexpr int kLonga = TabelaCyber::kListaLonga;

QJsonObject rota(int i)
{
    return QJsonObject{{QStringLiteral("destino"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                       {QStringLiteral("gateway"), QStringLiteral("192.168.10.253")},
                       {QStringLiteral("netif"), QStringLiteral("em1")},
                       {QStringLiteral("flags"), QStringLiteral("UGS")},
                       {QStringLiteral("tipo"), QStringLiteral("estatica")},
                       {QStringLiteral("fib"), 0},
                       {QStringLiteral("ativa"), true}};
}

QString enderecoDe(int i)
{
    return QStringLiteral("172.16.%1.%2").arg(i / 250).arg(i % 250 + 1);
}

} // namespace

class TesteRedeListasSoltas : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chaves;
    zuna::teste::EquipamentoSimulado eq;
    std::unique_ptr<Tela> tela;

    template <typename T> T* abrir()
    {
        auto* t = new T;
        tela.reset(t);
        t->resize(1200, 700);
        t->show();
        return t;
    }
    TabelaCyber* tabela(const char* nome) const { return tela->findChild<TabelaCyber*>(QLatin1String(nome)); }

    // The screen left and shown again: while left the table holds no rows and
    // reads; on return every row and the selected one come back.
    void deixarEVoltar(TabelaCyber* t, int linhas, int selecionada)
    {
        t->selecionarLinha(selecionada);
        tela->sair();
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->lendo());
        QVERIFY(t->acoes(0).isEmpty());
        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), linhas, 30000);
        QCOMPARE(t->linhaSelecionada(), selecionada);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chaves.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup() { tela.reset(); }

    // Routes: the rows come back and the editor of a row is about its route.
    void rotas()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray rotas = m.value(QStringLiteral("rotas")).toArray();
            for (int i = 0; i < kLonga; ++i)
                rotas.append(rota(i));
            m.insert(QStringLiteral("rotas"), rotas);
        });
        abrir<zuna::TelaRotas>();
        tela->entrar();
        TabelaCyber* t = tabela("tabela");
        QTRY_VERIFY_WITH_TIMEOUT(t->rowCount() >= kLonga, 30000);
        const int linhas = t->rowCount();
        const int linha = zuna::teste::linhaNaTabela(t, QStringLiteral("10.7.100.0/24"));
        QVERIFY(linha >= 0);
        deixarEVoltar(t, linhas, linha);
        if (QTest::currentTestFailed())
            return;

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Rota para 10.7.100.0/24"));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(t, linha, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }

    // Addresses of one card: while they are let go no address change opens
    // (nothing is known of the card); on return the same card is shown.
    void enderecos()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray lista;
            for (int i = 0; i < kLonga; ++i)
                lista.append(zuna::teste::rede::endereco(enderecoDe(i), QStringLiteral("255.255.255.255"), false));
            zuna::teste::rede::definirEnderecos(m, QStringLiteral("em1"), lista);
        });
        auto* ip = abrir<zuna::TelaIp>();
        ip->entrar();
        auto* seletor = tela->findChild<QComboBox*>(QStringLiteral("seletorDePlaca"));
        QTRY_VERIFY_WITH_TIMEOUT(seletor->findData(QStringLiteral("em1")) >= 0, 30000);
        seletor->setCurrentIndex(seletor->findData(QStringLiteral("em1")));
        TabelaCyber* t = tabela("tabelaEnderecos");
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), kLonga, 30000);

        tela->sair();
        QCOMPARE(t->rowCount(), 0);
        {
            UsuarioDeDialogos usuario;
            eq.limparComandos();
            ip->abrirAcrescentar();
            ip->abrirDefinir();
            QVERIFY(usuario.vistos().isEmpty());
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY(eq.linhas().isEmpty());
        }
        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), kLonga, 30000);
        QCOMPARE(seletor->currentData().toString(), QStringLiteral("em1"));
        const int linha = zuna::teste::linhaNaTabela(t, enderecoDe(1500) + QStringLiteral("/32"));
        QVERIFY(linha >= 0);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.titulo().contains(QStringLiteral("172.16.6.1")));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(t, linha, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }

    // VLANs, read each time their tab is shown: another tab shown lets them
    // go, and showing theirs again brings every row back.
    void vlans()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
            for (int i = 0; i < kLonga; ++i)
                placas.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("vlan%1").arg(i + 100)},
                                          {QStringLiteral("tipo"), QStringLiteral("vlan")},
                                          {QStringLiteral("status"), QStringLiteral("active")},
                                          {QStringLiteral("mtu"), 1500},
                                          {QStringLiteral("ativa"), true},
                                          {QStringLiteral("parent"), QStringLiteral("em1")},
                                          {QStringLiteral("vlan_id"), 1 + i},
                                          {QStringLiteral("existe"), true},
                                          {QStringLiteral("persistida"), true},
                                          {QStringLiteral("enderecos"), QJsonArray{}}});
            m.insert(QStringLiteral("placas"), placas);
        });
        abrir<zuna::TelaInterfaces>();
        auto* abas = tela->findChild<zuna::Abas*>();
        abas->mostrar(QStringLiteral("vlans"));
        tela->entrar();
        TabelaCyber* t = tabela("tabelaVlans");
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rowCount() >= kLonga, 30000);
        const int linhas = t->rowCount();
        const int linha = zuna::teste::linhaNaTabela(t, QStringLiteral("vlan1900"), 1);
        QVERIFY(linha >= 0);
        t->selecionarLinha(linha);

        abas->mostrar(QStringLiteral("placas"));
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->lendo());
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(t->rowCount(), 0);

        abas->mostrar(QStringLiteral("vlans"));
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), linhas, 30000);
        QCOMPARE(t->linhaSelecionada(), linha);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a VLAN vlan1900?"));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(t, linha, QStringLiteral("remover")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }

    // Bridges: both tables come from one read, so both go; a row's action
    // acts on its bridge after the return.
    void pontes()
    {
        mudarModelo(eq, [](QJsonObject& m) {
            QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
            for (int i = 0; i < kLonga; ++i)
                placas.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("bridge%1").arg(i + 100)},
                                          {QStringLiteral("tipo"), QStringLiteral("bridge")},
                                          {QStringLiteral("status"), QStringLiteral("active")},
                                          {QStringLiteral("mtu"), 1500},
                                          {QStringLiteral("ativa"), true},
                                          {QStringLiteral("membros"), QJsonArray{}},
                                          {QStringLiteral("enderecos"), QJsonArray{}}});
            m.insert(QStringLiteral("placas"), placas);
        });
        abrir<zuna::TelaPontes>();
        tela->entrar();
        QList<TabelaCyber*> tabelas = tela->findChildren<TabelaCyber*>();
        QCOMPARE(tabelas.size(), 2);
        TabelaCyber* t = tabelas.first()->columnCount() == 5 ? tabelas.first() : tabelas.last();
        QTRY_VERIFY_WITH_TIMEOUT(t->rowCount() >= kLonga, 30000);
        const int linhas = t->rowCount();
        const int linha = zuna::teste::linhaNaTabela(t, QStringLiteral("bridge1999"));
        QVERIFY(linha >= 0);
        t->selecionarLinha(linha);
        tela->sair();
        QCOMPARE(t->rowCount(), 0);
        {
            // The new bridge's name is checked against the list: not while it is gone.
            UsuarioDeDialogos usuario;
            static_cast<zuna::TelaPontes*>(tela.get())->abrirCriar();
            QVERIFY(usuario.vistos().isEmpty());
        }
        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(t->rowCount(), linhas, 30000);
        QCOMPARE(t->linhaSelecionada(), linha);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.titulo().contains(QStringLiteral("bridge1999")));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(t, linha, QStringLiteral("remover")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }
};

ZUNA_TESTE_MAIN(tst_rede_listas_soltas, TesteRedeListasSoltas)
#include "tst_rede_listas_soltas.moc"
