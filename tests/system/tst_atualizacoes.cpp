// The updates module without an appliance: the version, availability and job
// readers, what an update would apply, and the fallback line.

#include "system/Atualizacoes.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace at = zuna::dominio::atualizacoes;

namespace {
QJsonObject jsonAtualizacoes(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}
} // namespace

class TesteAtualizacoes : public QObject {
    Q_OBJECT
private slots:
    void versao_data()
    {
        QTest::addColumn<QByteArray>("objeto");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("completa") << QByteArray(R"({"codigo":42,"vercao":"4.2","descricao":"d"})") << 42 << "4.2" << "d";
        QTest::newRow("versao com s") << QByteArray(R"({"codigo":42,"versao":"4.2"})") << 42 << "" << "";
        QTest::newRow("código texto") << QByteArray(R"({"codigo":"42","vercao":4.2})") << 0 << "" << "";
        QTest::newRow("código fracionário") << QByteArray(R"({"codigo":4.5})") << 0 << "" << "";
        QTest::newRow("código enorme") << QByteArray(R"({"codigo":3000000000})") << 0 << "" << "";
    }
    void versao()
    {
        QFETCH(QByteArray, objeto);
        QFETCH(int, codigo);
        QFETCH(QString, versao);
        QFETCH(QString, descricao);
        const at::Versao v = at::lerVersao(jsonAtualizacoes(objeto));
        QCOMPARE(v.codigo, codigo);
        QCOMPARE(v.versao, versao);
        QCOMPARE(v.descricao, descricao);
    }

    void disponibilidade_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("liberado");
        QTest::addColumn<int>("pacotes");
        QTest::addColumn<QString>("atual");
        QTest::newRow("sem atual") << QByteArray(R"({"liberado":false,"pacotes_pendentes":3})") << false << true << -1
                                   << "";
        QTest::newRow("liberado ausente") << QByteArray(R"({"atual":{"vercao":"4.1"}})") << true << true << -1 << "4.1";
        QTest::newRow("liberado sim") << QByteArray(R"({"atual":{},"liberado":"sim"})") << true << true << -1 << "";
        QTest::newRow("liberado falso") << QByteArray(R"({"atual":{},"liberado":false})") << true << false << -1 << "";
        QTest::newRow("pacotes 7") << QByteArray(R"({"atual":{},"pacotes_pendentes":7})") << true << true << 7 << "";
        QTest::newRow("pacotes 2.5") << QByteArray(R"({"atual":{},"pacotes_pendentes":2.5})") << true << true << -1 << "";
        QTest::newRow("pacotes texto") << QByteArray(R"({"atual":{},"pacotes_pendentes":"3"})") << true << true << 3 << "";
        QTest::newRow("pacotes nulo") << QByteArray(R"({"atual":{},"pacotes_pendentes":null})") << true << true << -1 << "";
        QTest::newRow("atual texto") << QByteArray(R"({"atual":"4.1"})") << true << true << -1 << "";
    }
    void disponibilidade()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(bool, liberado);
        QFETCH(int, pacotes);
        QFETCH(QString, atual);
        const at::Disponibilidade d = at::lerDisponibilidade(jsonAtualizacoes(dados));
        QCOMPARE(d.valido, valido);
        QCOMPARE(d.liberado, liberado);
        QCOMPARE(d.pacotesPendentes, pacotes);
        QCOMPARE(d.atual.versao, atual);
        QCOMPARE(d.atual.codigo, 0);
    }

    void flagsENovidades()
    {
        const at::Disponibilidade d = at::lerDisponibilidade(jsonAtualizacoes(R"({"atual":{},"ultima":{"codigo":2,"vercao":"2.1"},
            "tem_atualizacao":true,"nivel":"beta","observacao":"obs","liberado_zuna":true,"liberado_pacotes":"true",
            "zuna_pendente":1,"novidades":["a"]})"));
        QVERIFY(d.temAtualizacao);
        QCOMPARE(d.nivel, QStringLiteral("beta"));
        QCOMPARE(d.observacao, QStringLiteral("obs"));
        QVERIFY(d.liberadoZuna);
        QVERIFY(d.liberadoPacotes); // "true" and 1 say yes
        QVERIFY(d.zunaPendente);
        QCOMPARE(d.novidades, QString());
        QCOMPARE(d.ultima.versao, QStringLiteral("2.1"));
    }

    void trabalho_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("fase");
        QTest::newRow("executando") << QByteArray(R"({"estado":"executando","fase":"zuna","log":"x"})") << true
                                    << "executando" << "zuna";
        QTest::newRow("estado vazio") << QByteArray(R"({"estado":""})") << true << "parado" << "";
        QTest::newRow("estado número") << QByteArray(R"({"estado":3,"fase":4})") << true << "parado" << "";
        QTest::newRow("estado ausente") << QByteArray(R"({"fase":"zuna"})") << false << "" << "";
    }
    void trabalho()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, estado);
        QFETCH(QString, fase);
        const at::Trabalho t = at::lerTrabalho(jsonAtualizacoes(dados));
        QCOMPARE(t.valido, valido);
        QCOMPARE(t.estado, estado);
        QCOMPARE(t.fase, fase);
    }

    void pendencias_data()
    {
        QTest::addColumn<bool>("liberadoZuna");
        QTest::addColumn<bool>("zunaPendente");
        QTest::addColumn<bool>("liberadoPacotes");
        QTest::addColumn<int>("pacotes");
        QTest::addColumn<QStringList>("itens");
        const QString zuna = QStringLiteral("o Zuna (versão 2.1)");
        QTest::newRow("os dois") << true << true << true << 3 << QStringList{zuna, "3 programa(s) do equipamento"};
        QTest::newRow("pacotes desconhecidos") << true << true << true << -1
                                               << QStringList{zuna, "os programas do equipamento"};
        QTest::newRow("pacotes zero") << true << true << true << 0 << QStringList{zuna};
        QTest::newRow("pacotes não liberados") << true << true << false << 9 << QStringList{zuna};
        QTest::newRow("zuna não liberado") << false << true << true << 2 << QStringList{"2 programa(s) do equipamento"};
        QTest::newRow("zuna não pendente") << true << false << false << 2 << QStringList{};
    }
    void pendencias()
    {
        QFETCH(bool, liberadoZuna);
        QFETCH(bool, zunaPendente);
        QFETCH(bool, liberadoPacotes);
        QFETCH(int, pacotes);
        QFETCH(QStringList, itens);
        at::Disponibilidade d;
        d.valido = true;
        d.ultima.versao = QStringLiteral("2.1");
        d.liberadoZuna = liberadoZuna;
        d.zunaPendente = zunaPendente;
        d.liberadoPacotes = liberadoPacotes;
        d.pacotesPendentes = pacotes;
        QCOMPARE(at::descreverPendencias(d), itens);
    }

    void linhaDeReserva()
    {
        QCOMPARE(at::linhaDeReserva(),
                 QStringLiteral("nohup '/opt/zuna/bin/Atualizador' 'atualizar-liberado' < /dev/null > /dev/null 2>&1 & "
                                "echo '{\"ok\":true,\"dados\":{\"iniciado\":true}}'"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_atualizacoes, TesteAtualizacoes)
#include "tst_atualizacoes.moc"
