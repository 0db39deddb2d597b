// The time module without an appliance: the clock state and zone list
// readers, the synchronisation verdict and the check of a typed date and time.

#include "system/Hora.h"
#include "system/TelaHora.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace hr = zuna::dominio::hora;

namespace {
QJsonObject jsonHora(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}
} // namespace

class TesteHora : public QObject {
    Q_OBJECT
private slots:
    void validarDataHora_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString formato = QStringLiteral("Use o formato AAAA-MM-DD HH:MM (por exemplo 2026-08-10 14:30).");
        const QString data = QStringLiteral("A data só pode ter números e hífens.");
        const QString hora = QStringLiteral("A hora só pode ter números e dois-pontos.");
        QTest::newRow("válida") << "2026-08-10 14:30" << "";
        QTest::newRow("espaços em volta e no meio") << "  2026-08-10    14:30  " << "";
        QTest::newRow("um dígito") << "2026-8-1 9:5" << "";
        QTest::newRow("ano zero") << "0000-01-01 00:00" << "";
        QTest::newRow("31 de fevereiro") << "2026-02-31 10:00" << "";
        QTest::newRow("zeros à esquerda") << "2026-0008-010 0014:00030" << "";
        QTest::newRow("vazia") << "   " << "Informe a data e a hora.";
        QTest::newRow("T") << "2026-08-10T14:30" << formato;
        QTest::newRow("tab") << "2026-08-10\t14:30" << formato;
        QTest::newRow("segundos") << "2026-08-10 14:30:00" << formato;
        QTest::newRow("só a data") << "2026-08-10" << formato;
        QTest::newRow("três pedaços") << "2026-08-10 14:30 h" << formato;
        QTest::newRow("data com dois pedaços") << "2026-08 14:30" << formato;
        QTest::newRow("fim da data vazio") << "2026-08- 14:30" << data;
        QTest::newRow("letra na data") << "2026-08-1a 14:30" << data;
        QTest::newRow("data antes da hora") << "2026-08-1a 14:" << data;
        QTest::newRow("nada depois dos dois-pontos") << "2026-08-10 14:" << hora;
        QTest::newRow("dígitos largos") << QStringLiteral("２０２６-08-10 14:30") << data;
        QTest::newRow("dígitos arábico-índicos") << QStringLiteral("2026-08-10 ١٤:30") << hora;
        QTest::newRow("ano de dois dígitos") << "26-08-10 14:30" << "O ano precisa ter quatro dígitos.";
        QTest::newRow("mês 00") << "2026-00-10 14:30" << "Mês fora de 1 a 12.";
        QTest::newRow("mês 13") << "2026-13-10 14:30" << "Mês fora de 1 a 12.";
        QTest::newRow("dia 32") << "2026-12-32 14:30" << "Dia fora de 1 a 31.";
        QTest::newRow("dia 0") << "2026-12-0 14:30" << "Dia fora de 1 a 31.";
        QTest::newRow("hora 24") << "2026-12-31 24:00" << "Hora fora de 0 a 23.";
        QTest::newRow("minuto 60") << "2026-12-31 23:60" << "Minuto fora de 0 a 59.";
        QTest::newRow("tudo fora: o mês vence") << "2026-13-32 24:60" << "Mês fora de 1 a 12.";
        QTest::newRow("número enorme") << "2026-99999999999-10 14:30" << "Mês fora de 1 a 12.";
    }
    void validarDataHora()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(hr::validarDataHora(texto), erro);
    }

    void lerEstado_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("dataHora");
        QTest::addColumn<QString>("textos");   // curta|br|fuso|nome|uptime
        QTest::addColumn<qint64>("epoca");
        QTest::addColumn<QString>("flags");    // rodando, boot, ntpdate
        QTest::newRow("vazio") << QByteArray("{}") << false << "" << "||||" << qint64(0) << "000";
        QTest::newRow("completo")
            << QByteArray(R"({"datetime":"2026-08-10 14:30:00","datetime_curto":"2026-08-10 14:30",
                "datetime_br":"10/08/2026 14:30:00","timezone":"-03","timezone_nome":"America/Sao_Paulo",
                "uptime":"4 dias","epoch":1786383000.9,"ntp_rodando":true,"ntp_no_boot":true,"tem_ntpdate":true})")
            << true << "2026-08-10 14:30:00" << "2026-08-10 14:30|10/08/2026 14:30:00|-03|America/Sao_Paulo|4 dias"
            << qint64(1786383000) << "111";
        QTest::newRow("sem datetime com o resto")
            << QByteArray(R"({"datetime_curto":"x","timezone":"-03","epoch":5,"ntp_rodando":true})") << false << ""
            << "||||" << qint64(0) << "000";
        QTest::newRow("datetime vazio") << QByteArray(R"({"datetime":"","uptime":"x"})") << false << "" << "||||"
                                        << qint64(0) << "000";
        QTest::newRow("datetime número") << QByteArray(R"({"datetime":20260810})") << false << "" << "||||" << qint64(0)
                                         << "000";
        QTest::newRow("tipos errados")
            << QByteArray(R"({"datetime":"x","uptime":12,"epoch":"12","ntp_rodando":1,"ntp_no_boot":"true",
                "tem_ntpdate":null})")
            << true << "x" << "||||" << qint64(0) << "110";
        QTest::newRow("época negativa") << QByteArray(R"({"datetime":"x","epoch":-3.7})") << true << "x" << "||||"
                                        << qint64(-3) << "000";
    }
    void lerEstado()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, dataHora);
        QFETCH(QString, textos);
        QFETCH(qint64, epoca);
        QFETCH(QString, flags);
        const hr::Estado e = hr::lerEstado(jsonHora(dados));
        QCOMPARE(e.valido, valido);
        QCOMPARE(e.dataHora, dataHora);
        QCOMPARE(QStringList({e.dataHoraCurta, e.dataHoraBr, e.fuso, e.nomeDoFuso, e.tempoNoAr}).join(QLatin1Char('|')),
                 textos);
        QCOMPARE(e.epoca, epoca);
        QCOMPARE(QStringLiteral("%1%2%3").arg(int(e.ntpRodando)).arg(int(e.ntpNoBoot)).arg(int(e.temNtpdate)), flags);
    }

    void lerFusos_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QStringList>("zonas");
        QTest::newRow("lista") << QByteArray(R"({"zonas":["UTC","America/Recife"],"atual":"UTC"})") << true << "UTC"
                               << QStringList{"UTC", "America/Recife"};
        QTest::newRow("vazia") << QByteArray(R"({"zonas":[]})") << true << "" << QStringList{};
        QTest::newRow("objeto") << QByteArray(R"({"zonas":{"a":"UTC"},"atual":"UTC"})") << false << "" << QStringList{};
        QTest::newRow("sem zonas") << QByteArray(R"({"atual":"UTC"})") << false << "" << QStringList{};
        QTest::newRow("números pulados") << QByteArray(R"({"zonas":[1,"UTC",null,"Europe/Lisbon"],"atual":3})") << true
                                         << "" << QStringList{"UTC", "Europe/Lisbon"};
    }
    void lerFusos()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, atual);
        QFETCH(QStringList, zonas);
        const hr::Fusos f = hr::lerFusos(jsonHora(dados));
        QCOMPARE(f.valido, valido);
        QCOMPARE(f.atual, atual);
        QCOMPARE(f.zonas, zonas);
    }

    void sincronizacao_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sucesso") << QByteArray(R"({"sucesso":true,"servidor":"a.ntp.br","saida":"x"})") << true
                                 << "Relógio sincronizado com a.ntp.br.";
        QTest::newRow("falha com saída") << QByteArray(R"({"sucesso":false,"servidor":"b","saida":"sem rota"})") << false
                                         << "sem rota";
        QTest::newRow("falha sem nada") << QByteArray(R"({"sucesso":false})") << false << "Não consegui sincronizar com .";
        QTest::newRow("sucesso como texto") << QByteArray(R"({"sucesso":"true","servidor":"c"})") << true
                                            << "Relógio sincronizado com c.";
        QTest::newRow("servidor com %1") << QByteArray(R"({"sucesso":true,"servidor":"%1.ntp"})") << true
                                         << "Relógio sincronizado com %1.ntp.";
    }
    void sincronizacao()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        const hr::Sincronizacao s = hr::lerSincronizacao(jsonHora(dados));
        QCOMPARE(s.ok, ok);
        QCOMPARE(ok ? s.mensagem : s.erro, texto);
    }

    void lerDataHora_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lido");
        QTest::newRow("comum") << "2026-08-10 23:59:58" << "2026-08-10T23:59:58Z";
        QTest::newRow("hora pulada no horário de verão europeu") << "2026-03-29 02:30:00" << "2026-03-29T02:30:00Z";
        QTest::newRow("formato brasileiro") << "10/08/2026 23:59:58" << "";
        QTest::newRow("sem segundos") << "2026-08-10 23:59" << "";
        QTest::newRow("com T") << "2026-08-10T23:59:58" << "";
        QTest::newRow("hora 24") << "2026-08-10 24:00:00" << "";
    }
    void lerDataHora()
    {
        QFETCH(QString, texto);
        QFETCH(QString, lido);
        const QDateTime dt = zuna::TelaHora::lerDataHora(texto);
        QCOMPARE(dt.isValid() ? dt.toString(Qt::ISODate) : QString(), lido);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_hora, TesteHora)
#include "tst_hora.moc"
