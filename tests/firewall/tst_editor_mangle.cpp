// The mangle rule editor: the value box and the field it fills, opening
// values, the chain change, ports by protocol, the validation order, reading
// the form back, the preview, the routing warning and the save.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaMangle.h"
#include "firewall/EditorDeMangle.h"
#include "firewall/TelaFirewall.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using namespace zuna::teste::firewall;
namespace mangle = zuna::dominio::mangle;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

bool linhaVisivel(QWidget* campo)
{
    return !campo->isHidden() && !(campo->parentWidget() && campo->parentWidget()->isHidden());
}

void escolher(QComboBox* c, const QString& valor)
{
    c->setCurrentIndex(c->findData(valor));
}

mangle::Regra completa()
{
    mangle::Regra r = regraMangle(8, "Completa", "mark-packet");
    r.order = 2;
    r.rule_id = 5100;
    r.no_kernel = true;
    r.protocol = "udp";
    r.src_address = "10.0.0.0/8";
    r.dst_address = "list:voz";
    r.src_port = "5060";
    r.dst_port = "53";
    r.in_interface = "em3";
    r.out_interface = "any";
    r.comment = "c";
    r.log = true;
    r.enabled = false;
    r.log_prefix = "P";
    r.mark_value = "10";
    r.dscp_value = "46";
    r.ttl_value = "64";
    r.routing_table = "2";
    r.packet_size = "1500";
    r.packet_mark = "7";
    r.connection_mark = "8";
    r.connection_state = "related";
    r.time_start = "08:00";
    r.time_end = "18:00";
    r.days_mask = 31;
    return r;
}

} // namespace

class TesteEditorDeMangle : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    int previas() const { return int(linhasDoVerbo(eq, kLinhaMangle, QStringLiteral("preview")).size()); }
    QStringList salvos() const { return linhasDoVerbo(eq, kLinhaMangle, QStringLiteral("salvar")); }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq, false);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kMangle}, tela);
    }
    void cleanup() { tela.reset(); }

    void caixaDeValor_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<QString>("campo");
        QTest::newRow("mark-packet") << "mark-packet" << true << "mark_value";
        QTest::newRow("mark-connection") << "mark-connection" << true << "mark_value";
        QTest::newRow("mark-routing") << "mark-routing" << true << "routing_table";
        QTest::newRow("change-dscp") << "change-dscp" << true << "dscp_value";
        QTest::newRow("change-ttl") << "change-ttl" << true << "ttl_value";
        QTest::newRow("passthrough") << "passthrough" << false << "mark_value";
        QTest::newRow("log") << "log" << false << "mark_value";
        QTest::newRow("accept") << "accept" << false << "mark_value";
    }
    void caixaDeValor()
    {
        QFETCH(QString, acao);
        QFETCH(bool, visivel);
        QFETCH(QString, campo);
        const mangle::Regra r = completa();
        mangle::Regra naPrerouting = r;
        naPrerouting.chain = "prerouting";
        EditorDeMangle e(tela.get(), tela->placas(), naPrerouting, false);
        escolher(e.form().acao, acao);
        QCOMPARE(linhaVisivel(e.form().valor), visivel);
        QCOMPARE(e.form().valor->placeholderText(), mangle::rotuloDoValor(acao));
        e.form().valor->setText(QStringLiteral(" 33 "));
        const QJsonObject lido = mangle::objetoDaRegra(e.lerFormularioMangle());
        const QJsonObject antes = mangle::objetoDaRegra(naPrerouting);
        for (const char* k : {"mark_value", "dscp_value", "ttl_value", "routing_table"}) {
            const QString chave = QString::fromLatin1(k);
            QCOMPARE(lido.value(chave).toString(), chave == campo ? QStringLiteral("33") : antes.value(chave).toString());
        }
    }

    void regraNova()
    {
        EditorDeMangle e(tela.get(), tela->placas(), mangle::Regra{}, true);
        const auto& f = e.form();
        QCOMPARE(f.cadeia->currentData().toString(), QStringLiteral("prerouting"));
        QCOMPARE(f.acao->currentData().toString(), QStringLiteral("mark-packet"));
        QCOMPARE(f.acao->count(), 8);
        QCOMPARE(f.origem->text(), QStringLiteral("any"));
        QVERIFY(!linhaVisivel(f.portaOrigem));
        QVERIFY(!linhaVisivel(f.portaDestino));
        QVERIFY(linhaVisivel(f.valor));
        QCOMPARE(f.valor->placeholderText(), QStringLiteral("valor da marca (1 a 65534)"));
        QCOMPARE(f.textoDaAcao->texto(), QStringLiteral("carimba o pacote — é o que o Controle de Banda lê"));
        QVERIFY(f.habilitada->isChecked());
        QVERIFY(!f.registrar->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        QTest::qWait(600);
        QCOMPARE(previas(), 1);
        const QJsonObject recebido = eq.estado(kMangle).value("recebidos").toObject().value("preview").toObject();
        QCOMPARE(recebido.size(), 11);
    }

    void regrasEditadas()
    {
        mangle::Regra r = completa();
        r.chain.clear();
        r.src_address.clear();
        EditorDeMangle e(tela.get(), tela->placas(), r, false);
        QCOMPARE(e.form().cadeia->currentData().toString(), QStringLiteral("prerouting"));
        QCOMPARE(e.form().origem->text(), QString());
        QVERIFY(linhaVisivel(e.form().portaOrigem));   // udp, port 53
        QVERIFY(linhaVisivel(e.form().portaDestino));
        escolher(e.form().protocolo, "any");
        QCOMPARE(e.form().portaDestino->text(), QString());
        QCOMPARE(e.lerFormularioMangle().dst_port, QString());
    }

    // Nothing touched: the 26 keys back as they were ("related" included).
    void lerDevolveAs26Chaves()
    {
        mangle::Regra r = completa();
        r.chain = "forward";
        EditorDeMangle e(tela.get(), tela->placas(), r, false);
        QCOMPARE(e.form().estadoDaConexao->currentText(), QStringLiteral("related (atual)"));
        QCOMPARE(mangle::objetoDaRegra(e.lerFormularioMangle()), mangle::objetoDaRegra(r));
        QCOMPARE(e.lerFormularioMangle().rule_id, 5100);
    }

    void trocaDeCadeia_data()
    {
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<QString>("acao");
        QTest::newRow("postrouting") << "postrouting" << "mark-packet";
        QTest::newRow("forward") << "forward" << "mark-packet";
        QTest::newRow("input") << "input" << "mark-packet";
        QTest::newRow("output") << "output" << "mark-routing";
        QTest::newRow("prerouting") << "prerouting" << "mark-routing";
    }
    void trocaDeCadeia()
    {
        QFETCH(QString, cadeia);
        QFETCH(QString, acao);
        mangle::Regra r = regraMangle(1, "rota", "mark-routing");
        r.chain = "output";
        EditorDeMangle e(tela.get(), tela->placas(), r, false);
        escolher(e.form().cadeia, cadeia);
        QCOMPARE(e.form().acao->currentData().toString(), acao);
    }

    void ordemDaValidacao()
    {
        mangle::Regra r = regraMangle(3, "ok", "mark-packet");
        r.mark_value = "10";
        r.src_address = "any";
        r.dst_address = "any";
        EditorDeMangle e(tela.get(), tela->placas(), r, false);
        const auto& f = e.form();
        QCOMPARE(e.validar(), QString());
        f.tamanhoDoPacote->setText("1500");
        QCOMPARE(e.validar(), QString());
        f.valor->setText("");
        QCOMPARE(e.validar(), QStringLiteral("A ação \"mark-packet\" precisa de um valor."));
        f.horaInicio->setText("08:00");
        QVERIFY(e.validar().startsWith(QStringLiteral("Agendamento pela metade")));
        f.marcaDaConexao->setText("64");
        QCOMPARE(e.validar(), QStringLiteral("Casar marca da conexão fora da faixa: vai de 0 a 63."));
        f.marcaDoPacote->setText("0");
        QCOMPARE(e.validar(), QStringLiteral("Casar marca do pacote fora da faixa: vai de 1 a 65534."));
        f.tamanhoDoPacote->setText("1024-15OO");
        QCOMPARE(e.validar(),
                 QStringLiteral("Tamanho do pacote: use um número, uma faixa (1024-1500) ou uma lista (64,128)."));
        escolher(f.cadeia, "forward");
        escolher(f.acao, "log");
        f.nome->setText("");
        QCOMPARE(e.validar(), QStringLiteral("Informe um nome para a regra."));

        // Marks at their bounds, log with an empty value, mark-routing 0.
        mangle::Regra s = regraMangle(4, "b", "mark-routing");
        s.routing_table = "0";
        EditorDeMangle e2(tela.get(), tela->placas(), s, false);
        QCOMPARE(e2.validar(), QStringLiteral("A marca vai de 1 a 65534."));
        e2.form().valor->setText("1");
        e2.form().marcaDoPacote->setText("65534");
        e2.form().marcaDaConexao->setText("0");
        QCOMPARE(e2.validar(), QString());
        escolher(e2.form().acao, "log");
        e2.form().valor->setText("");
        QCOMPARE(e2.validar(), QString());
    }

    void avisoDeRota()
    {
        UsuarioDeDialogos usuario;
        mangle::Regra r = regraMangle(5, "rota", "mark-routing");
        r.src_address = "127.0.0.1";
        r.routing_table = "2";
        confirmarComMudanca(usuario);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta regra muda o caminho da sua conexão"));
            QVERIFY(d.textos().first().contains(QStringLiteral("127.0.0.1")));
            d.cancelar();
        });
        tela->abaDeMangle()->abrirRegraMangle(r, false);
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(100);
        QVERIFY(salvos().isEmpty());
        confirmarComMudanca(usuario);
        usuario.confirmar();
        tela->abaDeMangle()->abrirRegraMangle(r, false);
        QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!tela->mensagem()->texto().isEmpty(), 10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Ok);
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            for (const char* aba : {"general", "avancado", "action"}) {
                d.mostrarAba(QString::fromLatin1(aba));
                if (QLatin1String(aba) == QLatin1String("action"))
                    QTRY_VERIFY_WITH_TIMEOUT(previas() >= 1, 10000);
                QTest::qWait(300);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-editor-mangle-%1").arg(aba))));
            }
            d.cancelar();
        });
        mangle::Regra r = completa();
        r.chain = "prerouting";
        r.enabled = true;
        tela->abaDeMangle()->abrirRegraMangle(r, false);
    }
};

ZUNA_TESTE_MAIN(tst_editor_mangle, TesteEditorDeMangle)
#include "tst_editor_mangle.moc"
