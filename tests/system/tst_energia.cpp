// The power module without an appliance: the status reader and what an
// order's reply means — never "done" for an order that did not leave, never
// "failed" for one whose reply the appliance's going down cut off.

#include "system/Energia.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace en = zuna::dominio::energia;

namespace {
QJsonObject jsonEnergia(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}
} // namespace

class TesteEnergia : public QObject {
    Q_OBJECT
private slots:
    void nomes()
    {
        QCOMPARE(en::ferramentaDa(en::Acao::Reiniciar), QStringLiteral("/opt/zuna/bin/Reiniciar"));
        QCOMPARE(en::ferramentaDa(en::Acao::Desligar), QStringLiteral("/opt/zuna/bin/Desligar"));
        QCOMPARE(en::ferramentaDa(static_cast<en::Acao>(7)), QStringLiteral("/opt/zuna/bin/Reiniciar"));
        QCOMPARE(en::verboDa(en::Acao::Desligar), QStringLiteral("desligar"));
        QCOMPARE(en::verboDa(en::Acao::Reiniciar), QStringLiteral("reiniciar"));
    }

    void lerEstado_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("pendente");
        QTest::newRow("pendente") << QByteArray(R"({"acao":"reiniciar","pendente":true})") << true << "reiniciar"
                                  << true;
        QTest::newRow("sem acao") << QByteArray(R"({"pendente":true})") << false << "" << false;
        QTest::newRow("acao número") << QByteArray(R"({"acao":1,"pendente":"true"})") << true << "" << true;
        QTest::newRow("acao nula") << QByteArray(R"({"acao":null,"pendente":1})") << true << "" << true;
    }
    void lerEstado()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, acao);
        QFETCH(bool, pendente);
        const en::Estado e = en::lerEstado(jsonEnergia(dados));
        QCOMPARE(e.valido, valido);
        QCOMPARE(e.acao, acao);
        QCOMPARE(e.pendente, pendente);
    }

    void resposta_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<bool>("okDaResposta");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("iniciado");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto");
        const QString caiuR =
            QStringLiteral("A conexão caiu logo depois do comando — é o esperado: o equipamento está reiniciando.");
        const QString caiuD =
            QStringLiteral("A conexão caiu logo depois do comando — é o esperado: o equipamento está desligando.");
        const QString naoEnviado =
            QStringLiteral("Não há conexão com o equipamento — o comando NÃO foi enviado. Entre de "
                           "novo e tente outra vez.");
        const int r = int(en::Acao::Reiniciar);
        const int d = int(en::Acao::Desligar);
        QTest::newRow("ok com mensagem") << r << true << QByteArray(R"({"mensagem":"Vai."})") << "" << true << true
                                         << "Vai.";
        QTest::newRow("ok sem mensagem, desligar")
            << d << true << QByteArray("{}") << "" << true << true << "O equipamento vai desligar agora.";
        QTest::newRow("ok com mensagem numérica") << r << true << QByteArray(R"({"mensagem":3})") << "" << true << true
                                                  << "O equipamento vai reiniciar agora.";
        QTest::newRow("sessão encerrada") << r << false << QByteArray() << "sem_sessao" << false << false << naoEnviado;
        QTest::newRow("saída ilegível depois do início")
            << r << false << QByteArray() << "parse" << true << true << caiuR;
        QTest::newRow("nada depois do início") << d << false << QByteArray() << "vazio" << true << true << caiuD;
        QTest::newRow("conexão caiu depois do início")
            << d << false << QByteArray() << "transporte" << true << true << caiuD;
        QTest::newRow("sem conexão: não começou")
            << r << false << QByteArray() << "transporte" << false << false << "falha do transporte";
        QTest::newRow("canal recusado: não começou")
            << d << false << QByteArray() << "transporte" << false << false << "falha do transporte";
        QTest::newRow("recusa da ferramenta")
            << r << false << QByteArray() << "ocupado" << true << false << "falha do transporte";
        QTest::newRow("código em outra caixa")
            << r << false << QByteArray() << "Transporte" << true << false << "falha do transporte";
    }
    void resposta()
    {
        QFETCH(int, acao);
        QFETCH(bool, okDaResposta);
        QFETCH(QByteArray, dados);
        QFETCH(QString, codigo);
        QFETCH(bool, iniciado);
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        zuna::Envelope e;
        if (okDaResposta) {
            e.ok = true;
            e.dados = jsonEnergia(dados);
        } else {
            e = zuna::Envelope::comErro(QStringLiteral("falha do transporte"), codigo);
        }
        e.comandoIniciado = iniciado;
        const zuna::dominio::ResultadoDeAlteracao res =
            en::lerResposta(static_cast<en::Acao>(acao), zuna::dominio::lerAlteracao(e));
        QCOMPARE(res.ok, ok);
        QCOMPARE(ok ? res.mensagem : res.erro, texto);
        QCOMPARE(ok ? res.erro : res.mensagem, QString());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_energia, TesteEnergia)
#include "tst_energia.moc"
