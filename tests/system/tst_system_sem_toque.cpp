// Every system editor opened on a stored record the form does not fully know
// (words no option offers, numbers stored as text, keys the form does not
// show, names with blanks at the ends) and confirmed without touching
// anything, or with the stored value typed again: the simulated appliance's
// record is the same afterwards, no change was sent, and the notice line
// says so.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "simulador/Ferramenta.h"
#include "system/TelaHora.h"
#include "system/TelaUsuarios.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarUsuarios();
std::unique_ptr<Ferramenta> criarHora();
} // namespace zuna::sim

namespace {

constexpr const char* kContasSemToque = R"json({"grupo_painel": "zuna-painel", "samba_disponivel": true,
  "versao_do_formato": 3, "usuarios": [
  {"usuario": "ana", "nome": "  Ana  Souza ", "painel": true, "samba": "sim", "uid": "1001",
   "shell": "/bin/sh", "acesso": {"web": "Leitura", "mobile": "admin-plus", "box": "total", "terminal": 2,
                                  "api": "total"}},
  {"usuario": "bia", "nome": "Bia", "painel": false, "acesso": {"web": "nenhum", "box": "leitura"}}
]})json";

enum class EditorDoSistema { Acesso, AcessoSemPainel, Nome, NomeDigitadoDeNovo, Fuso };

} // namespace

Q_DECLARE_METATYPE(EditorDoSistema)

namespace zuna {

class TesteSistemaSemToque : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& linha : eq.linhas())
            if (!linha.endsWith(QLatin1String("'listar'")) && !linha.endsWith(QLatin1String("'estado'"))
                && !linha.endsWith(QLatin1String("'timezone-listar'")))
                l << linha;
        return l;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void confirmarSemMexer_data()
    {
        QTest::addColumn<EditorDoSistema>("editor");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("aviso");
        const QString nada = dominio::kNadaMudou;
        QTest::newRow("acesso com palavras desconhecidas") << EditorDoSistema::Acesso << "Usuarios" << nada;
        QTest::newRow("acesso de conta sem painel") << EditorDoSistema::AcessoSemPainel << "Usuarios" << nada;
        QTest::newRow("nome com brancos nas pontas") << EditorDoSistema::Nome << "Usuarios" << nada;
        QTest::newRow("nome digitado de novo") << EditorDoSistema::NomeDigitadoDeNovo << "Usuarios" << nada;
        QTest::newRow("fuso fora da lista") << EditorDoSistema::Fuso << "Hora"
                                            << "O equipamento já está em America/Sao_Paulo."; // the zone the appliance names
    }
    void confirmarSemMexer()
    {
        QFETCH(EditorDoSistema, editor);
        QFETCH(QString, ferramenta);
        QFETCH(QString, aviso);
        eq.equipamento().registrar(sim::criarUsuarios());
        eq.equipamento().registrar(sim::criarHora());
        eq.limparFalhas();
        eq.definirEstado(QStringLiteral("Usuarios"), QJsonDocument::fromJson(kContasSemToque).object());
        QJsonObject hora = eq.estado(QStringLiteral("Hora"));
        hora.insert(QStringLiteral("fuso"), QStringLiteral("Brazil/East"));
        eq.definirEstado(QStringLiteral("Hora"), hora);
        const QJsonObject antes = eq.estado(ferramenta);

        UsuarioDeDialogos usuario;
        usuario.responder([editor](DialogoAberto& d) {
            if (editor == EditorDoSistema::NomeDigitadoDeNovo)
                d.preencher(QStringLiteral("como aparece nas telas"), QStringLiteral(" Bia "));
            QVERIFY(d.confirmar());
        });
        if (editor == EditorDoSistema::Fuso) {
            TelaHora tela(nullptr);
            tela.show();
            eq.limparComandos();
            tela.aoEntrar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY(tela.botaoAplicarFuso->isEnabled());
            tela.botaoAplicarFuso->click();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(tela.linhaDeAviso()->texto(), aviso);
            tela.aoSair();
        } else {
            TelaUsuarios tela(nullptr);
            tela.resize(1300, 700);
            tela.show();
            eq.limparComandos();
            tela.aoEntrar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY(!tela.carregando);
            if (editor == EditorDoSistema::Acesso)
                tela.abrirAcesso(QStringLiteral("ana"));
            else if (editor == EditorDoSistema::AcessoSemPainel)
                tela.abrirAcesso(QStringLiteral("bia"));
            else if (editor == EditorDoSistema::Nome)
                tela.abrirNome(QStringLiteral("ana"), tela.lista.contas.value(0).nome);
            else
                tela.abrirNome(QStringLiteral("bia"), tela.lista.contas.value(1).nome);
            QCOMPARE(usuario.vistos().size(), 1);
            QVERIFY(usuario.vistos().at(0).aceito);
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(tela.linhaDeAviso()->texto(), aviso);
        }
        QCOMPARE(mudancas(), QStringList());
        QCOMPARE(eq.estado(ferramenta), antes);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_system_sem_toque, zuna::TesteSistemaSemToque)
#include "tst_system_sem_toque.moc"
