// The firewall screen's long tables while they are not in view: a rule or
// address-list table goes when its tab or the screen is left, nothing that
// needs it acts meanwhile, and on return it is back whole, on the row that
// was selected, each row's action on its own record.
#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kListas = QStringLiteral("FireWall_ListaEnderecos");

QString nomeDoItem(int i)
{
    return QStringLiteral("item %1").arg(i);
}

QJsonObject listasSemeadas(int quantas)
{
    QJsonArray listas;
    for (int i = 0; i < quantas; ++i)
        listas.append(QJsonObject{{"id", i + 1},
                                  {"name", QStringLiteral("item_%1").arg(i)},
                                  {"comment", ""},
                                  {"updated_at", "2026-12-01 10:15"},
                                  {"entries", QJsonArray{QJsonObject{{"address", "10.0.0.1"}, {"comment", ""}}}}});
    return QJsonObject{{"limits", QJsonObject{{"max_lists", 5000}, {"max_entries_per_list", 200}}},
                       {"proximo_id", quantas + 1},
                       {"listas", listas}};
}

} // namespace

class TesteFirewallMemoria : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    TabelaCyber* tabelaDaAba(const QString& id) const
    {
        if (id == QLatin1String("filtros"))
            return tela->abaDeFiltros()->tabela();
        if (id == QLatin1String("nat"))
            return tela->abaDeNat()->tabela();
        if (id == QLatin1String("mangle"))
            return tela->abaDeMangle()->tabela();
        return tela->abaDeListas()->tabela();
    }

    AbaDeRegras* abaDeRegras(const QString& id) const
    {
        if (id == QLatin1String("filtros"))
            return tela->abaDeFiltros();
        if (id == QLatin1String("nat"))
            return tela->abaDeNat();
        if (id == QLatin1String("mangle"))
            return tela->abaDeMangle();
        return nullptr;
    }

    void semear(const QString& id, int n)
    {
        if (id == QLatin1String("filtros")) {
            QList<dominio::filtros::Regra> regras;
            for (int i = 0; i < n; ++i)
                regras.append(regra(i + 1, nomeDoItem(i)));
            eq.definirEstado(kFiltros, estadoDeFiltros(regras));
        } else if (id == QLatin1String("nat")) {
            QList<dominio::nat::Regra> regras;
            for (int i = 0; i < n; ++i)
                regras.append(regraNat(i + 1, nomeDoItem(i)));
            eq.definirEstado(kNat, estadoDeNat(regras));
        } else if (id == QLatin1String("mangle")) {
            QList<dominio::mangle::Regra> regras;
            for (int i = 0; i < n; ++i)
                regras.append(regraMangle(i + 1, nomeDoItem(i)));
            eq.definirEstado(kMangle, estadoDeMangle(regras));
        } else {
            eq.definirEstado(kListas, listasSemeadas(n));
        }
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq, false);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init() { recomecar(eq, {kFiltros, kNat, kMangle, kListas}, tela, QSize(1200, 700)); }
    void cleanup()
    {
        tela.reset();
        QVERIFY(teste::esperarSemPedidos());
    }

    void tabelaLongaSoltaAoSairVoltaInteira_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<bool>("deixaATela"); // else another tab is shown
        QTest::newRow("filtros, outra aba") << "filtros" << false;
        QTest::newRow("filtros, outra tela") << "filtros" << true;
        QTest::newRow("nat, outra aba") << "nat" << false;
        QTest::newRow("mangle, outra tela") << "mangle" << true;
        QTest::newRow("listas, outra aba") << "listas" << false;
        QTest::newRow("listas, outra tela") << "listas" << true;
    }
    void tabelaLongaSoltaAoSairVoltaInteira()
    {
        QFETCH(QString, aba);
        QFETCH(bool, deixaATela);
        const int n = TabelaCyber::kListaLonga;
        const int escolhida = n - 7;
        const bool ehLista = aba == QLatin1String("listas");
        const QString nome = ehLista ? QStringLiteral("item_%1").arg(escolhida) : nomeDoItem(escolhida);
        semear(aba, n);

        tela->show();
        tela->entrar();
        tela->abasDaTela()->mostrar(aba);
        TabelaCyber* tabela = tabelaDaAba(aba);
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), n, 30000);
        tabela->selecionarLinha(escolhida);
        QVERIFY(teste::esperarSemPedidos());

        if (deixaATela)
            tela->sair();
        else
            tela->abasDaTela()->mostrar(aba == QLatin1String("filtros") ? QStringLiteral("nat")
                                                                        : QStringLiteral("filtros"));
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(tabela->acoes(0).isEmpty());
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();

        // Nothing that needs the list acts on it while it is gone: APLICAR
        // waits for the rules (it counts those that reach the session), a new
        // address list for the appliance's limit read with the lists.
        if (AbaDeRegras* regras = abaDeRegras(aba)) {
            QVERIFY(!regras->quadroFoiLido());
            QVERIFY(!regras->botaoAplicar()->isEnabled());
            UsuarioDeDialogos usuario;
            emit regras->botaoAplicar()->clicked(false);
            QVERIFY(teste::esperarSemPedidos());
            QVERIFY(usuario.vistos().isEmpty());
            // Counters that come meanwhile do not draw the emptied copy as
            // if the appliance had no rules: the table is still to be read.
            if (aba == QLatin1String("filtros"))
                tela->abaDeFiltros()->guardarContadores({});
            else if (aba == QLatin1String("nat"))
                tela->abaDeNat()->guardarContadoresNat({});
            else
                tela->abaDeMangle()->guardarContadoresMangle({});
            QVERIFY(tabela->lendo());
        } else {
            QVERIFY(!tela->abaDeListas()->botaoNova()->isEnabled());
        }
        QCOMPARE(eq.linhas(), QStringList());

        if (deixaATela)
            tela->entrar();
        else
            tela->abasDaTela()->mostrar(aba);
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), n, 30000);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);
        QCOMPARE(tabela->nomeDaLinha(escolhida), nome);
        if (AbaDeRegras* regras = abaDeRegras(aba))
            QTRY_VERIFY_WITH_TIMEOUT(regras->botaoAplicar()->isEnabled(), 10000);
        else
            QVERIFY(tela->abaDeListas()->botaoNova()->isEnabled());

        // The row functions were set again: the row's removal names its own record.
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        QVERIFY(teste::acionarNaTabela(tabela, escolhida, QStringLiteral("remover")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY2(usuario.vistos().at(0).titulo.endsWith(QStringLiteral(" %1?").arg(nome)),
                 qPrintable(usuario.vistos().at(0).titulo));
        QVERIFY(teste::esperarSemPedidos());
        tela->sair();
    }
};

ZUNA_TESTE_MAIN(tst_firewall_memoria, TesteFirewallMemoria)
#include "tst_firewall_memoria.moc"
