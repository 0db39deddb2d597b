// Every editor of the firewall screen, opened on a stored record and
// confirmed without touching anything (numbers stored as text, values no
// option offers, keys the client does not know, ranges the checks must
// accept): nothing is sent, the notice line says so, and the record the
// simulated appliance keeps is the same. Edited in one field, a rule goes
// with the numbers it was read with as text written as numbers. Then the
// free texts of every editor with control characters, refused with the
// field's label and never sent.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kFerramentaDeListas = QStringLiteral("FireWall_ListaEnderecos");

QJsonObject objetoDoTexto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The record with `id` the simulated tool keeps ("regras" or "listas").
QJsonObject registroGuardado(const EquipamentoSimulado& eq, const QString& ferramenta, int id)
{
    const QJsonObject estado = eq.estado(ferramenta);
    const QString chave = ferramenta == kFerramentaDeListas ? QStringLiteral("listas") : QStringLiteral("regras");
    for (const QJsonValue& v : estado.value(chave).toArray())
        if (v.toObject().value(QLatin1String("id")).toInt() == id)
            return v.toObject();
    return {};
}

QString ferramentaDaAba(const QString& aba)
{
    if (aba == QLatin1String("filtros"))
        return kFiltros;
    if (aba == QLatin1String("nat"))
        return kNat;
    if (aba == QLatin1String("mangle"))
        return kMangle;
    return kFerramentaDeListas;
}

} // namespace

class TesteFirewallSemToque : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    // Seeds `registro` as the only record of the tab's tool and shows the tab read.
    void semear(const QString& aba, const QJsonObject& registro)
    {
        const QString ferramenta = ferramentaDaAba(aba);
        if (ferramenta == kFerramentaDeListas) {
            QJsonObject estado = eq.estado(ferramenta);
            estado.insert(QStringLiteral("listas"), QJsonArray{registro});
            eq.definirEstado(ferramenta, estado);
        } else {
            eq.definirEstado(ferramenta,
                             QJsonObject{{QStringLiteral("config_aplicada"), true},
                                         {QStringLiteral("regras"), QJsonArray{registro}}});
        }
        mostrarOuRecarregar(*tela, aba);
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    // Opens the editor of the tab's first record.
    void abrirOPrimeiro(const QString& aba)
    {
        if (aba == QLatin1String("filtros")) {
            QCOMPARE(tela->abaDeFiltros()->quadro().regras.size(), 1);
            tela->abaDeFiltros()->abrirRegra(tela->abaDeFiltros()->quadro().regras.first(), false);
        } else if (aba == QLatin1String("nat")) {
            QCOMPARE(tela->abaDeNat()->quadro().regras.size(), 1);
            tela->abaDeNat()->abrirRegraNat(tela->abaDeNat()->quadro().regras.first(), false);
        } else if (aba == QLatin1String("mangle")) {
            QCOMPARE(tela->abaDeMangle()->quadro().regras.size(), 1);
            tela->abaDeMangle()->abrirRegraMangle(tela->abaDeMangle()->quadro().regras.first(), false);
        } else {
            QCOMPARE(tela->abaDeListas()->quadro().listas.size(), 1);
            tela->abaDeListas()->abrirLista(tela->abaDeListas()->quadro().listas.first(), false);
        }
    }

    QStringList salvamentos(const QString& aba) const
    {
        const QString inicio = QStringLiteral("'/opt/zuna/bin/%1' 'salvar'").arg(ferramentaDaAba(aba));
        QStringList s;
        for (const QString& l : eq.linhas())
            if (l.startsWith(inicio))
                s << l;
        return s;
    }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init() { recomecar(eq, {kFiltros, kNat, kMangle, kFerramentaDeListas}, tela, QSize(1280, 720)); }
    void cleanup() { tela.reset(); }

    void confirmarSemTocarGuardaORegistro_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QJsonObject>("registro");

        QTest::newRow("filtro comum") << "filtros" << objetoDoTexto(R"({
            "id": 7, "name": "Libera web", "chain": "forward", "action": "allow", "protocol": "tcp",
            "src_address": "any", "dst_address": "10.0.0.0/8", "src_port": "", "dst_port": "80,443",
            "in_interface": "any", "out_interface": "any", "comment": "site", "tcp_state": "any",
            "action_target": "", "log": false, "enabled": true, "keep_state": true, "log_prefix": "",
            "icmp_types": "", "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0,
            "only_fragments": false})");
        QTest::newRow("filtro com números em texto e valores estranhos") << "filtros" << objetoDoTexto(R"({
            "id": 8, "name": "Limita SSH", "chain": "input", "action": "deny", "protocol": "tcp",
            "src_address": "list:bloqueados", "dst_address": "any", "src_port": "", "dst_port": 2222,
            "in_interface": "em7", "out_interface": "any", "comment": "", "tcp_state": "related",
            "action_target": "", "log": true, "enabled": false, "keep_state": false, "log_prefix": "SSH",
            "icmp_types": "", "time_start": "08:00", "time_end": "18:00", "limit_src": "50", "days_mask": "62",
            "only_fragments": false, "chave_nova": {"a": 1}})");
        QTest::newRow("nat com porta numérica") << "nat" << objetoDoTexto(R"({
            "id": 4, "name": "Câmera", "chain": "dstnat", "action": "dst-nat", "protocol": "tcp",
            "src_address": "any", "dst_address": "200.1.1.1", "dst_port": "8080", "to_address": "10.0.0.50",
            "to_port": 80, "out_interface": "em9", "comment": "", "log": false, "enabled": true,
            "log_prefix": "", "tcp_state": "related", "time_start": "", "time_end": "", "days_mask": "0",
            "only_fragments": false, "chave_nova": "x"})");
        QTest::newRow("mangle com marca numérica e faixa de tamanho") << "mangle" << objetoDoTexto(R"({
            "id": 3, "name": "Grandes", "chain": "forward", "action": "mark-connection", "protocol": "tcp",
            "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "", "in_interface": "any",
            "out_interface": "em7", "comment": "", "enabled": true, "log": false, "log_prefix": "",
            "mark_value": 30, "dscp_value": "", "ttl_value": "", "routing_table": "", "packet_size": "1024-1500",
            "packet_mark": 10, "connection_mark": "", "connection_state": "related", "time_start": "",
            "time_end": "", "days_mask": 0, "chave_nova": true})");
        QTest::newRow("mangle com lista de tamanhos") << "mangle" << objetoDoTexto(R"({
            "id": 5, "name": "Pequenos", "chain": "prerouting", "action": "mark-packet", "protocol": "udp",
            "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": 5060, "in_interface": "any",
            "out_interface": "any", "comment": "voz", "enabled": true, "log": false, "log_prefix": "",
            "mark_value": "12", "dscp_value": "", "ttl_value": "", "routing_table": "", "packet_size": "64,128-256",
            "packet_mark": "", "connection_mark": "", "connection_state": "", "time_start": "", "time_end": "",
            "days_mask": 0})");
        QTest::newRow("lista de endereços") << "listas" << objetoDoTexto(R"({
            "id": 2, "name": "rede_interna", "comment": "escritórios", "updated_at": "2026-11-20 08:00",
            "entries": [{"address": "10.10.0.0/24", "comment": "escritório"},
                        {"address": "10.20.0.0/24", "comment": ""}]})");
    }
    void confirmarSemTocarGuardaORegistro()
    {
        QFETCH(QString, aba);
        QFETCH(QJsonObject, registro);
        const QString ferramenta = ferramentaDaAba(aba);
        const int id = registro.value("id").toInt();
        semear(aba, registro);
        const QJsonObject antes = registroGuardado(eq, ferramenta, id);
        QVERIFY(!antes.isEmpty());

        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&erro](DialogoAberto& d) {
            const bool aceito = d.confirmar();
            erro = d.erro();
            if (!aceito)
                d.cancelar();
        });
        abrirOPrimeiro(aba);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(usuario.vistos().size(), 1); // no question after the editor either
        QVERIFY2(salvamentos(aba).isEmpty(), qPrintable(salvamentos(aba).join(QLatin1Char('\n'))));
        QCOMPARE(tela->linhaDeAviso()->texto(), dominio::kNadaMudou);
        QCOMPARE(registroGuardado(eq, ferramenta, id), antes);
    }

    // A stored rule edited in its name: one save, the numbers the appliance
    // stored as text written as numbers.
    void umaMudancaEscreveNumeros_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QJsonObject>("registro");
        QTest::addColumn<QStringList>("enviados");
        QTest::newRow("filtro") << "filtros" << objetoDoTexto(R"({
            "id": 8, "name": "Limita SSH", "chain": "input", "action": "deny", "protocol": "tcp",
            "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "22",
            "in_interface": "any", "out_interface": "any", "comment": "", "tcp_state": "any",
            "action_target": "", "log": false, "enabled": true, "keep_state": false, "log_prefix": "",
            "icmp_types": "", "time_start": "08:00", "time_end": "18:00", "limit_src": "50", "days_mask": "62",
            "only_fragments": false})")
                                << QStringList{R"("limit_src":50)", R"("days_mask":62)"};
        QTest::newRow("nat") << "nat" << objetoDoTexto(R"({
            "id": 4, "name": "Câmera", "chain": "dstnat", "action": "dst-nat", "protocol": "tcp",
            "src_address": "any", "dst_address": "200.1.1.1", "dst_port": "8080", "to_address": "10.0.0.50",
            "to_port": 80, "out_interface": "any", "comment": "", "log": false, "enabled": true,
            "log_prefix": "", "tcp_state": "any", "time_start": "08:00", "time_end": "18:00", "days_mask": "3",
            "only_fragments": false})")
                             << QStringList{R"("days_mask":3)"};
        QTest::newRow("mangle") << "mangle" << objetoDoTexto(R"({
            "id": 5, "name": "Pequenos", "chain": "prerouting", "action": "mark-packet", "protocol": "udp",
            "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "5060", "in_interface": "any",
            "out_interface": "any", "comment": "voz", "enabled": true, "log": false, "log_prefix": "",
            "mark_value": "12", "dscp_value": "", "ttl_value": "", "routing_table": "", "packet_size": "",
            "packet_mark": "", "connection_mark": "", "connection_state": "", "time_start": "08:00",
            "time_end": "18:00", "days_mask": "127"})")
                                << QStringList{R"("days_mask":127)"};
    }
    void umaMudancaEscreveNumeros()
    {
        QFETCH(QString, aba);
        QFETCH(QJsonObject, registro);
        QFETCH(QStringList, enviados);
        semear(aba, registro);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da regra"), QStringLiteral("outro nome"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        abrirOPrimeiro(aba);
        QVERIFY(teste::esperarSemPedidos());
        const QStringList salvos = salvamentos(aba);
        QCOMPARE(salvos.size(), 1);
        QVERIFY(salvos.first().contains(QStringLiteral("outro nome")));
        for (const QString& e : std::as_const(enviados))
            QVERIFY2(salvos.first().contains(e), qPrintable(e + QStringLiteral(" em ") + salvos.first()));
    }

    // A line feed, a tab or another control character in a text the appliance
    // writes into its files is refused with the field's label; nothing goes.
    void caracteresDeControleRecusados_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        for (const char* aba : {"filtros", "nat", "mangle"}) {
            QTest::addRow("%s nome", aba) << aba << "Nome da regra"
                                          << "web\nhost intruso";
            QTest::addRow("%s comentário", aba) << aba << "Comentário"
                                                << "a\tb";
            QTest::addRow("%s prefixo", aba) << aba << "Prefixo no log" << QStringLiteral("X") + QChar(0x1b);
        }
        QTest::newRow("listas observação") << "listas"
                                           << "Observação da lista"
                                           << "fila\r\nextra";
        QTest::newRow("listas nota do endereço") << "listas"
                                                 << "Endereços (um por linha)"
                                                 << "10.0.0.1 # a\tb";
    }
    void caracteresDeControleRecusados()
    {
        QFETCH(QString, aba);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        const QJsonObject registro = aba == QLatin1String("listas")
            ? objetoDoTexto(
                R"({"id": 1, "name": "x", "comment": "", "entries": [{"address": "10.0.0.1", "comment": ""}]})")
            : aba == QLatin1String("filtros") ? objetoDeFiltro()
            : aba == QLatin1String("nat")     ? dominio::nat::objetoDaRegra(regraNat(1, "n"))
                                              : dominio::mangle::objetoDaRegra(comMarca(regraMangle(1, "m")));
        semear(aba, registro);

        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&](DialogoAberto& d) {
            if (campo == QStringLiteral("Endereços (um por linha)"))
                d.areasDeTexto().first()->setPlainText(texto);
            else
                d.preencher(campo, texto);
            QVERIFY(!d.confirmar());
            erro = d.erro();
            d.cancelar();
        });
        abrirOPrimeiro(aba);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(erro, QStringLiteral("%1: sem quebra de linha nem caractere de controle.").arg(campo));
        QVERIFY(salvamentos(aba).isEmpty());
    }

private:
    static QJsonObject objetoDeFiltro()
    {
        dominio::filtros::Regra r = regra(1, "f");
        r.src_address = QStringLiteral("any");
        r.dst_address = QStringLiteral("any");
        return dominio::filtros::objetoDaRegra(r);
    }
    static dominio::mangle::Regra comMarca(dominio::mangle::Regra r)
    {
        r.src_address = QStringLiteral("any");
        r.dst_address = QStringLiteral("any");
        r.mark_value = QStringLiteral("10");
        return r;
    }
};

ZUNA_TESTE_MAIN(tst_firewall_sem_toque, TesteFirewallSemToque)
#include "tst_firewall_sem_toque.moc"
