// The address list tab against the simulated appliance: the three reads in
// order, usage counts, the ENDEREÇOS tooltip, the editor (limits, duplicates,
// ids, a list too long for one request), removal with and without the typed
// name, apply, a read-only session, and pictures.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
namespace lis = zuna::dominio::listas;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace fil = zuna::dominio::filtros;
namespace nat = zuna::dominio::nat;
namespace mangle = zuna::dominio::mangle;

namespace {

const QString kListas = QStringLiteral("FireWall_ListaEnderecos");
const QString kLinhaListas = QStringLiteral("'/opt/zuna/bin/FireWall_ListaEnderecos' ");

lis::Lista lista(int id, const QString& nome, int entradas)
{
    lis::Lista l;
    l.id = id;
    l.name = nome;
    for (int i = 0; i < entradas; ++i)
        l.entries.append({QStringLiteral("10.0.0.%1").arg(i + 1), QString()});
    return l;
}

} // namespace

class TesteAbaListas : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    AbaListas* aba() const { return tela->abaDeListas(); }
    QStringList linhasDasListas() const
    {
        QStringList s;
        for (const QString& l : eq.linhas())
            if (l.startsWith(kLinhaListas))
                s << l;
        return s;
    }

    void entrar()
    {
        eq.limparComandos();
        mostrarOuRecarregar(*tela, QStringLiteral("listas"));
        QTRY_VERIFY_WITH_TIMEOUT(aba()->quadro().valido && eq.linhas().size() >= 4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(aba()->contarUsosDaLista("x") >= 0, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos()); // every read answered before the log is cleared
        eq.limparComandos();
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init() { recomecar(eq, {kListas, kFiltros, kNat, kMangle}, tela, QSize(1100, 600)); }
    void cleanup() { tela.reset(); }

    void tresLeiturasEmOrdem()
    {
        tela->abasDaTela()->mostrar(QStringLiteral("listas"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 5, 10000);
        QCOMPARE(eq.linhas(),
                 (QStringList{kListarPlacas, kLinhaFiltros + "'listar'", kLinhaNat + "'listar'",
                              kLinhaMangle + "'listar'", kLinhaListas + "'listar'"}));
        QTRY_VERIFY_WITH_TIMEOUT(aba()->quadro().valido, 10000);
        // "telefones" is cited by a mangle rule only.
        QTRY_COMPARE_WITH_TIMEOUT(coluna(aba()->tabela(), 2),
                                  (QStringList{"1 regra(s)", "1 regra(s)", "1 regra(s)", "nenhuma regra"}), 10000);
        QCOMPARE(coluna(aba()->tabela(), 3).last(), QStringLiteral("—"));
        QCOMPARE(aba()->resumo()->texto(), QStringLiteral("4 lista(s), 7 endereço(s) no total."));
        QCOMPARE(aba()->tabela()->corDaCelula(3, 2), Tema::instancia()->textoFraco());
        QVERIFY(aba()->tabela()->corDaCelula(2, 2) != Tema::instancia()->textoFraco());
    }

    void leiturasDeRegrasQueFalhamSaoCaladas()
    {
        eq.definirFalha(kFiltros, "listar", sim::Falha::okFalso("x", "filtros fora"));
        eq.definirFalha(kNat, "listar", sim::Falha::okFalso("x", "nat fora"));
        tela->abasDaTela()->mostrar(QStringLiteral("listas"));
        QTRY_VERIFY_WITH_TIMEOUT(aba()->quadro().valido, 10000);
        QTest::qWait(200);
        QVERIFY(tela->mensagem()->texto().isEmpty());
        QCOMPARE(coluna(aba()->tabela(), 2).first(), QStringLiteral("verificando…"));
        eq.definirFalha(kListas, "listar", sim::Falha::okFalso("x", "listas fora"));
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("listas fora"), 10000);
        QCOMPARE(aba()->tabela()->rowCount(), 4);
    }

    void contagemDeUsos()
    {
        fil::Quadro f{true, 1, {}, {}};
        fil::Regra a = regra(1, "a");
        a.src_address = "list:x";
        fil::Regra b = regra(2, "b");
        b.dst_address = "list:x";
        fil::Regra ambos = regra(3, "c");
        ambos.src_address = "list:x";
        ambos.dst_address = "list:x";
        fil::Regra caixa = regra(4, "d");
        caixa.src_address = "list:X";
        fil::Regra branco = regra(5, "e");
        branco.src_address = "list:x ";
        f.regras = {a, b, ambos, caixa, branco};
        nat::Quadro n{true, 1, {}};
        nat::Regra r = regraNat(1, "n");
        r.src_address = "list:x";
        n.regras = {r};
        mangle::Quadro m{true, 1, {}};
        mangle::Regra marca = regraMangle(1, "m");
        marca.dst_address = "list:x";
        mangle::Regra soMangle = regraMangle(2, "s");
        soMangle.src_address = "list:z";
        m.regras = {marca, soMangle};
        aba()->definirQuadrosDeRegras(fil::Quadro{}, n, m);
        QCOMPARE(aba()->contarUsosDaLista("x"), -1);
        aba()->definirQuadrosDeRegras(f, n, mangle::Quadro{});
        QCOMPARE(aba()->contarUsosDaLista("x"), -1);
        aba()->definirQuadrosDeRegras(f, n, m);
        QCOMPARE(aba()->contarUsosDaLista("x"), 5);
        QCOMPARE(aba()->contarUsosDaLista("z"), 1);
        QCOMPARE(aba()->contarUsosDaLista("y"), 0);
    }

    // Before the list tab reads the rule tables itself, it counts with the ones
    // the filter and NAT tabs show, as each arrives.
    void contagemComAsTabelasDasOutrasAbas()
    {
        fil::Regra f = regra(1, "f");
        f.src_address = "list:x";
        eq.definirEstado(kFiltros, estadoDeFiltros({f, regra(2, "outra")}));
        nat::Regra n = regraNat(1, "n");
        n.dst_address = "list:x";
        eq.definirEstado(kNat, estadoDeNat({n}));

        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(tela->abaDeFiltros()->quadro().valido, 10000);
        QCOMPARE(aba()->contarUsosDaLista("x"), -1); // the NAT table is not known yet
        tela->abasDaTela()->mostrar(QStringLiteral("nat"));
        QTRY_VERIFY_WITH_TIMEOUT(tela->abaDeNat()->quadro().valido, 10000);
        QCOMPARE(aba()->contarUsosDaLista("x"), -1); // nor the mangle table
        tela->abasDaTela()->mostrar(QStringLiteral("mangle"));
        QTRY_VERIFY_WITH_TIMEOUT(tela->abaDeMangle()->quadro().valido, 10000);
        QCOMPARE(aba()->contarUsosDaLista("x"), 2);
        QCOMPARE(aba()->contarUsosDaLista("y"), 0);
        QVERIFY(linhasDasListas().isEmpty());
    }

    void dicaDosEnderecos()
    {
        aba()->preencherListas(
            lis::Quadro{true, {lista(1, "oito", 8), lista(2, "nove", 9), lista(3, "<b>v</b>", 0)}, 0, 0});
        QCOMPARE(aba()->tabela()->texto(0, 1), QStringLiteral("8"));
        QVERIFY(!dica(aba()->tabela(), 0, 1).contains(QStringLiteral("…")));
        QVERIFY(dica(aba()->tabela(), 0, 1).contains(QStringLiteral("10.0.0.8")));
        QVERIFY(dica(aba()->tabela(), 1, 1).contains(QStringLiteral("…")));
        QVERIFY(!dica(aba()->tabela(), 1, 1).contains(QStringLiteral("10.0.0.9")));
        QCOMPARE(dica(aba()->tabela(), 2, 1), QStringLiteral("0")); // no address to show: the count itself
        QCOMPARE(aba()->tabela()->texto(2, 0), QStringLiteral("<b>v</b>"));
    }

    void editor()
    {
        UsuarioDeDialogos usuario;
        entrar();
        QJsonObject e = eq.estado(kListas);
        e.insert("limits", QJsonObject{{"max_lists", 20}, {"max_entries_per_list", 3}});
        eq.definirEstado(kListas, e);
        entrar();
        // The table read before the change is still valid: wait for the new limits.
        QTRY_COMPARE_WITH_TIMEOUT(aba()->quadro().maxEntriesPerList, 3, 10000);
        // At the limit N (3): N pass, N + 1 refused; a duplicate and a /33 refused.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova lista de endereços"));
            d.preencher(QStringLiteral("Nome da lista"), QStringLiteral("nova"));
            QPlainTextEdit* area = d.areasDeTexto().first();
            area->setPlainText(QStringLiteral("1.1.1.1, 2.2.2.2\n3.3.3.3 # três\n4.4.4.4"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("A lista aceita no máximo 3 endereços."));
            area->setPlainText(QStringLiteral("1.1.1.1\n1.1.1.1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O endereço 1.1.1.1 aparece duas vezes."));
            area->setPlainText(QStringLiteral("1.1.1.0/33"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("\"1.1.1.0/33\": A máscara vai de 0 a 32."));
            area->setPlainText(QStringLiteral("1.1.1.1, 2.2.2.2\n3.3.3.3 # três"));
            QVERIFY(d.confirmar());
        });
        aba()->abrirLista(lis::Lista{}, true);
        QTRY_VERIFY_WITH_TIMEOUT(linhasDasListas().size() >= 3, 10000);
        // The lists read right before the save (what a save whose answer
        // never came is checked against), then the save.
        QCOMPARE(linhasDasListas().first(), kLinhaListas + "'listar'");
        QCOMPARE(linhasDasListas().at(1),
                 kLinhaListas
                     + "'salvar' '{\"comment\":\"\",\"entries\":[{\"address\":\"1.1.1.1\",\"comment\":\"\"},"
                       "{\"address\":\"2.2.2.2\",\"comment\":\"\"},{\"address\":\"3.3.3.3\",\"comment\":\"três\"}],"
                       "\"id\":0,\"name\":\"nova\"}'");
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Lista nova criada."), 10000);

        // Renaming an existing list keeps its id; its warning counts its rules.
        entrar();
        const lis::Lista bloqueados = aba()->quadro().listas.first();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Lista bloqueados"));
            QVERIFY(d.textos().last().startsWith(QStringLiteral("Esta lista é usada por 1 regra(s).")));
            QCOMPARE(d.areasDeTexto().first()->toPlainText(),
                     QStringLiteral("200.1.2.3  # tentou invadir\n45.33.0.0/16"));
            d.preencher(QStringLiteral("Nome da lista"), QStringLiteral("negra"));
            QVERIFY(d.confirmar());
        });
        aba()->abrirLista(bloqueados, false);
        QTRY_VERIFY_WITH_TIMEOUT(linhasDasListas().size() >= 2, 10000);
        QVERIFY(linhasDasListas().at(1).contains(QStringLiteral("\"id\":1,\"name\":\"negra\"")));
        QVERIFY(!linhasDasListas().at(1).contains(QStringLiteral("updated")));
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Lista salva."), 10000);
    }

    // An entry too long for the box is shown cut; while the box is untouched
    // the entries go back exactly as read (a rename sends them whole), and an
    // edit of the box saves what it shows.
    void entradaLongaVoltaComoFoiLida()
    {
        UsuarioDeDialogos usuario;
        entrar();
        const QString nota = QString(3 * kLetrasPorLinha, QLatin1Char('n'));
        lis::Lista longa = lista(7, QStringLiteral("longa"), 2);
        longa.entries[1].comment = nota;

        usuario.responder([](DialogoAberto& d) {
            QPlainTextEdit* area = d.areasDeTexto().first();
            const QStringList linhas = area->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(linhas.size(), 2);
            QCOMPARE(linhas.at(0), QStringLiteral("10.0.0.1"));
            QVERIFY(linhas.at(1).size() <= kLetrasPorLinha + 40);
            QVERIFY(linhas.at(1).endsWith(QStringView(kFimDeLinhaCortada)));
            d.preencher(QStringLiteral("Nome da lista"), QStringLiteral("renomeada"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        aba()->abrirLista(longa, false);
        QTRY_VERIFY_WITH_TIMEOUT(linhasDasListas().size() >= 2, 10000);
        QVERIFY(linhasDasListas().at(1).contains(QStringLiteral("{\"address\":\"10.0.0.2\",\"comment\":\"%1\"}")
                                                        .arg(nota)));
        QVERIFY(linhasDasListas().at(1).contains(QStringLiteral("\"name\":\"renomeada\"")));
        QVERIFY(zuna::teste::esperarSemPedidos());

        usuario.responder([](DialogoAberto& d) {
            d.areasDeTexto().first()->setPlainText(QStringLiteral("10.0.0.9 # nova"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        aba()->abrirLista(longa, false);
        QTRY_VERIFY_WITH_TIMEOUT(linhasDasListas().size() >= 2, 10000);
        QVERIFY2(linhasDasListas().at(1).contains(
                     QStringLiteral("\"entries\":[{\"address\":\"10.0.0.9\",\"comment\":\"nova\"}]")),
                 qPrintable(linhasDasListas().at(1).left(300)));
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    void listaLongaDemais()
    {
        UsuarioDeDialogos usuario;
        QJsonObject e = eq.estado(kListas);
        e.insert("limits", QJsonObject{{"max_lists", 20}, {"max_entries_per_list", 0}}); // no limit
        eq.definirEstado(kListas, e);
        entrar();
        QTRY_COMPARE_WITH_TIMEOUT(aba()->quadro().maxEntriesPerList, 0, 10000);
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da lista"), QStringLiteral("enorme"));
            QStringList linhas;
            for (int i = 0; i < 1500; ++i)
                linhas
                    << QStringLiteral("10.%1.%2.0/24  # rede de um cliente com nome longo").arg(i / 200).arg(i % 200);
            d.areasDeTexto().first()->setPlainText(linhas.join('\n'));
            QVERIFY(!d.confirmar());
            QVERIFY2(d.erro().startsWith(QStringLiteral("A lista ficou grande demais")), qPrintable(d.erro()));
            QCOMPARE(d.areasDeTexto().first()->toPlainText().count('\n'), 1499); // nothing lost
            d.cancelar();
        });
        aba()->abrirLista(lis::Lista{}, true);
        QTest::qWait(100);
        QVERIFY(linhasDasListas().isEmpty());
    }

    void remocao_data()
    {
        QTest::addColumn<int>("indice"); // in the seed: 0 cited once, 2 by a mangle rule, 3 not cited
        QTest::addColumn<bool>("semRegras");
        QTest::addColumn<bool>("digita");
        QTest::newRow("usada por 1") << 0 << false << true;
        QTest::newRow("usada só pelo mangle") << 2 << false << true;
        QTest::newRow("ninguém usa") << 3 << false << false;
        QTest::newRow("sem conferir") << 3 << true << true;
    }
    void remocao()
    {
        QFETCH(int, indice);
        QFETCH(bool, semRegras);
        QFETCH(bool, digita);
        UsuarioDeDialogos usuario;
        entrar();
        if (semRegras)
            aba()->definirQuadrosDeRegras(fil::Quadro{}, nat::Quadro{}, mangle::Quadro{});
        const lis::Lista l = aba()->quadro().listas.at(indice);
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a lista %1?").arg(l.name));
            QCOMPARE(d.textos().size(), digita ? 3 : 1);
            if (digita) {
                QVERIFY(!d.confirmar());
                d.digitarConfirmacao(l.name);
            }
            QVERIFY(d.confirmar());
        });
        aba()->confirmarRemocaoLista(l);
        QTRY_VERIFY_WITH_TIMEOUT(!linhasDasListas().isEmpty(), 10000);
        // "force" goes only after the typed name; otherwise the tool's own check stands.
        QCOMPARE(linhasDasListas().first(),
                 kLinhaListas
                     + (digita ? QStringLiteral("'remover' '{\"force\":true,\"id\":%1}'")
                               : QStringLiteral("'remover' '{\"id\":%1}'"))
                           .arg(l.id));
        QTRY_COMPARE_WITH_TIMEOUT(linhasDasListas().size(), 2, 10000); // and the reload
    }

    void linhasDeRemoverSemForca()
    {
        QObject ctx;
        bool fim = false;
        QString erro;
        lis::remover(&ctx, 1, false, [&](bool ok, const QString&, const QString& e) {
            QVERIFY(!ok);
            erro = e;
            fim = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(fim, 10000);
        QCOMPARE(eq.linhas().last(), kLinhaListas + "'remover' '{\"id\":1}'");
        QCOMPARE(erro, QStringLiteral("A lista bloqueados é usada por regras; use force para remover assim mesmo."));
    }

    void aplicar()
    {
        entrar();
        aba()->aplicarListas();
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Aplicando as listas…"));
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Listas aplicadas."), 10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Ok);
        QTRY_VERIFY_WITH_TIMEOUT(linhasDasListas().size() >= 2, 10000);
        QCOMPARE(linhasDasListas().first(), kLinhaListas + "'aplicar'");
        QCOMPARE(linhasDasListas().at(1), kLinhaListas + "'listar'");
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        entrar();
        QVERIFY(!aba()->botaoNova()->isEnabled());
        QVERIFY(!aba()->botaoAplicar()->isEnabled());
        aba()->abrirLista(aba()->quadro().listas.first(), false);
        aba()->confirmarRemocaoLista(aba()->quadro().listas.first());
        aba()->aplicarListas();
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QTest::qWait(100);
        QVERIFY(linhasDasListas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrar();
        tela->show();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-listas"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-lista-editor"))));
            d.cancelar();
        });
        aba()->abrirLista(aba()->quadro().listas.first(), false);
    }
};

ZUNA_TESTE_MAIN(tst_aba_listas, TesteAbaListas)
#include "tst_aba_listas.moc"
