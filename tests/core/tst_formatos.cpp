#include "core/Datas.h"
#include "core/Formatos.h"
#include "core/Leitores.h"

#include "principal/RegistroDeTestes.h"
#include <QLocale>
#include <QTest>

#include <limits>

using zuna::dominio::EstiloDeDuracao;
using zuna::dominio::kItensNoTexto;
namespace dominio = zuna::dominio;
Q_DECLARE_METATYPE(zuna::dominio::EstiloDeDuracao)

class TesteFormatos : public QObject {
    Q_OBJECT
private slots:
    void bytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("negativo") << qint64(-5) << "0 B";
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1.5 MB") << qint64(1572864) << "1.5 MB";
        QTest::newRow("máximo") << std::numeric_limits<qint64>::max() << "8192.0 PB";
        // At a unit's edge, what rounds to 1024.0 is the next unit's 1.0.
        QTest::newRow("1 GiB menos um") << qint64(1073741823) << "1.0 GB";
        QTest::newRow("1023.9 MB") << qint64(1073636966) << "1023.9 MB";
    }

    // Sizes the appliance sends as text read in the client's one style; a
    // text that is no size comes back as it was.
    void tamanhoComoOCliente_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("T") << "3.6T"
                           << "3.6 TB";
        QTest::newRow("G") << "232.9G"
                           << "232.9 GB";
        QTest::newRow("M inteiro") << "8192M"
                                   << "8.0 GB";
        QTest::newRow("K") << "512K"
                           << "512.0 KB";
        QTest::newRow("GiB com espaço") << "1.5 GiB"
                                        << "1.5 GB";
        QTest::newRow("já no estilo") << "465.8 GB"
                                      << "465.8 GB";
        QTest::newRow("bytes") << "900"
                               << "900 B";
        QTest::newRow("zero") << "0"
                              << "0 B";
        QTest::newRow("vírgula") << "1,5G"
                                 << "1.5 GB";
        QTest::newRow("não é tamanho") << "ilimitado"
                                       << "ilimitado";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("grande demais") << "99999999E"
                                       << "99999999E";
    }
    void tamanhoComoOCliente()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(dominio::tamanhoComoOCliente(texto), esperado);
    }
    void bytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::formatarBytes(bytes), texto);
    }

    void taxa_data()
    {
        QTest::addColumn<double>("kbs");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << "0.0 KB/s";
        QTest::newRow("negativa") << -3.0 << "0.0 KB/s";
        QTest::newRow("NaN") << qQNaN() << "0.0 KB/s";
        QTest::newRow("infinita") << qInf() << "0.0 KB/s";
        QTest::newRow("menos infinita") << -qInf() << "0.0 KB/s";
        QTest::newRow("quase 1024") << 1023.96 << "1024.0 KB/s";
        QTest::newRow("1.5 MB") << 1.5 * 1024 << "1.5 MB/s";
        QTest::newRow("abaixo de 1 GB") << 1048575.0 << "1024.0 MB/s";
        QTest::newRow("2 GB") << 2.0 * 1024 * 1024 << "2.00 GB/s";
        QTest::newRow("a maior que um double guarda") << 1.7976931348623157e308 << "1.714e+302 GB/s";
    }
    void taxa()
    {
        QFETCH(double, kbs);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::formatarTaxa(kbs), texto);
    }

    void duracao_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<EstiloDeDuracao>("estilo");
        QTest::addColumn<qint64>("minimo");
        QTest::addColumn<QString>("texto");
        const auto r = EstiloDeDuracao::Relogio;
        const auto d = EstiloDeDuracao::DiasEHoras;
        const auto u = EstiloDeDuracao::Unidades;
        const auto c = EstiloDeDuracao::Compacto;
        const qint64 umDiaUmaHoraUmSegundo = 86400 + 3600 + 1;

        QTest::newRow("relógio: abaixo do mínimo") << qint64(0) << r << qint64(1) << "--";
        QTest::newRow("relógio: 1 s") << qint64(1) << r << qint64(1) << "00:00:01";
        QTest::newRow("relógio: 86399 s") << qint64(86399) << r << qint64(1) << "23:59:59";
        QTest::newRow("relógio: um dia") << qint64(86400) << r << qint64(1) << "1d 00:00:00";
        QTest::newRow("relógio: máximo") << std::numeric_limits<qint64>::max() << r << qint64(1)
                                         << "106751991167300d 15:30:07";

        QTest::newRow("dias: zero") << qint64(0) << d << qint64(1) << "--";
        QTest::newRow("dias: negativo") << qint64(-5) << d << qint64(1) << "--";
        QTest::newRow("dias: 59 s") << qint64(59) << d << qint64(1) << "0 min";
        QTest::newRow("dias: 3599 s") << qint64(3599) << d << qint64(1) << "59 min";
        QTest::newRow("dias: 3600 s") << qint64(3600) << d << qint64(1) << "1 h e 0 min";
        QTest::newRow("dias: 86399 s") << qint64(86399) << d << qint64(1) << "23 h e 59 min";
        QTest::newRow("dias: 86400 s") << qint64(86400) << d << qint64(1) << "1 dia(s) e 0 h";
        QTest::newRow("dias: 2 dias 3 h")
            << qint64(2 * 86400 + 3 * 3600 + 25 * 60 + 7) << d << qint64(1) << "2 dia(s) e 3 h";

        QTest::newRow("unidades: negativo") << qint64(-1) << u << qint64(0) << "--";
        QTest::newRow("unidades: zero") << qint64(0) << u << qint64(0) << "0 s";
        QTest::newRow("unidades: 59") << qint64(59) << u << qint64(0) << "59 s";
        QTest::newRow("unidades: 60") << qint64(60) << u << qint64(0) << "1 min";
        QTest::newRow("unidades: 3599") << qint64(3599) << u << qint64(0) << "59 min";
        QTest::newRow("unidades: 3600") << qint64(3600) << u << qint64(0) << "1 h 0 min";
        QTest::newRow("unidades: 86399") << qint64(86399) << u << qint64(0) << "23 h 59 min";
        QTest::newRow("unidades: 86400") << qint64(86400) << u << qint64(0) << "1 d 0 h";
        QTest::newRow("unidades: 1 d 1 h 1 s") << umDiaUmaHoraUmSegundo << u << qint64(0) << "1 d 1 h";

        QTest::newRow("compacto: 59") << qint64(59) << c << qint64(0) << "0 min";
        QTest::newRow("compacto: 3599") << qint64(3599) << c << qint64(0) << "59 min";
        QTest::newRow("compacto: 3600") << qint64(3600) << c << qint64(0) << "1h 00m";
        QTest::newRow("compacto: 86399") << qint64(86399) << c << qint64(0) << "23h 59m";
        QTest::newRow("compacto: 86400") << qint64(86400) << c << qint64(0) << "1d 0h";
    }
    void duracao()
    {
        QFETCH(qint64, segundos);
        QFETCH(EstiloDeDuracao, estilo);
        QFETCH(qint64, minimo);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::formatarDuracao(segundos, estilo, minimo, QStringLiteral("--")), texto);
    }

    // A program that expects a terminal wraps its words in colour and title
    // codes: only the words are left.
    void semCodigosDeTerminal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem códigos") << QStringLiteral("Conta bloqueada [31m") << QStringLiteral("Conta bloqueada [31m");
        QTest::newRow("cor em volta") << QStringLiteral("\x1b[31mManutenção\x1b[0m até 18h")
                                      << QStringLiteral("Manutenção até 18h");
        QTest::newRow("cor com vários números") << QStringLiteral("\x1b[1;37;41mAVISO\x1b[m fim")
                                                << QStringLiteral("AVISO fim");
        QTest::newRow("título com BEL") << QStringLiteral("\x1b]0;root@zuna: ~\x07pronto")
                                        << QStringLiteral("pronto");
        QTest::newRow("título com ESC \\") << QStringLiteral("a\x1b]2;caixa\x1b\\b") << QStringLiteral("ab");
        QTest::newRow("título sem fim") << QStringLiteral("antes\x1b]0;nunca termina") << QStringLiteral("antes");
        QTest::newRow("sequência curta") << QStringLiteral("\x1b(Btexto\x1b=") << QStringLiteral("texto");
        QTest::newRow("ESC no fim") << QStringLiteral("texto\x1b") << QStringLiteral("texto");
        QTest::newRow("sequência cortada no fim") << QStringLiteral("texto\x1b[3") << QStringLiteral("texto");
        QTest::newRow("CSI de um caractere") << QStringLiteral("a\u009b32mb") << QStringLiteral("ab");
        QTest::newRow("limpar o cursor") << QStringLiteral("\x1b[2J\x1b[Hsó isto") << QStringLiteral("só isto");
    }
    void semCodigosDeTerminal()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(dominio::textoSemCodigosDeTerminal(texto), esperado);
    }

    // A list in a text never grows with the appliance: the first items, then "+N".
    void listaLimitada_data()
    {
        QTest::addColumn<int>("quantos");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazia") << 0 << 3 << "";
        QTest::newRow("cabe") << 3 << 3 << "i0, i1, i2";
        QTest::newRow("um a mais") << 4 << 3 << "i0, i1, i2 +1";
        QTest::newRow("milhares") << 3000 << 3 << "i0, i1, i2 +2997";
        QTest::newRow("padrao") << 20 << kItensNoTexto << "i0, i1, i2, i3, i4, i5, i6, i7 +12";
        QTest::newRow("maximo sem sentido vale um") << 5 << 0 << "i0 +4";
    }
    void listaLimitada()
    {
        QFETCH(int, quantos);
        QFETCH(int, maximo);
        QFETCH(QString, esperado);
        QStringList itens;
        for (int i = 0; i < quantos; ++i)
            itens << QStringLiteral("i%1").arg(i);
        QCOMPARE(dominio::listaLimitada(itens, QStringLiteral(", "), maximo), esperado);
        const QStringList curta = dominio::itensLimitados(itens, maximo);
        QVERIFY(curta.size() <= qMax(1, maximo) + 1);
        if (quantos > qMax(1, maximo))
            QCOMPARE(curta.last(), QStringLiteral("+%1").arg(quantos - qMax(1, maximo)));
        else
            QCOMPARE(curta, itens);
    }

    void percentual_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inteiro") << 37.0 << 0 << "37%";
        QTest::newRow("arredonda") << 38.6 << 0 << "39%";
        QTest::newRow("uma casa") << 12.34 << 1 << "12.3%";
        QTest::newRow("acima de 100 fica") << 150.0 << 0 << "150%";
        QTest::newRow("negativo") << -4.0 << 0 << "0%";
        QTest::newRow("NaN") << qQNaN() << 1 << "0.0%";
        QTest::newRow("infinito") << qInf() << 0 << "0%";
        QTest::newRow("casas negativas") << 5.5 << -2 << "6%";
        QTest::newRow("enorme") << 1e308 << 1 << "1e+308%";
    }

    // A figure stays short, however large the appliance wrote it.
    void decimal_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("comum") << 12.345 << 2 << "12.35";
        QTest::newRow("negativo") << -3.75 << 1 << "-3.8";
        QTest::newRow("abaixo de 10^15") << 999999999999999.0 << 0 << "999999999999999";
        QTest::newRow("10^15") << 1e15 << 1 << "1e+15";
        QTest::newRow("maior double") << 1.7976931348623157e308 << 2 << "1.798e+308";
        QTest::newRow("negativo enorme") << -1e300 << 0 << "-1e+300";
        QTest::newRow("NaN") << qQNaN() << 1 << "--";
        QTest::newRow("infinito") << qInf() << 1 << "--";
    }
    void decimal()
    {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::formatarDecimal(valor, casas), texto);
    }
    void percentual()
    {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::formatarPercentual(valor, casas), texto);
    }

    // Portuguese groups thousands with a dot, whatever the system's language.
    void inteiro_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sem milhar") << qint64(999) << "999";
        QTest::newRow("milhar") << qint64(1235) << "1.235";
        QTest::newRow("milhões") << qint64(12000000) << "12.000.000";
        QTest::newRow("negativo") << qint64(-4500) << "-4.500";
        QTest::newRow("zero") << qint64(0) << "0";
    }
    void inteiro()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, texto);
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString feito = dominio::formatarInteiro(valor);
        QLocale::setDefault(antes);
        QCOMPARE(feito, texto);
    }

    // "de" before fixed words contracts with their article or demonstrative;
    // anything else keeps it apart.
    void comDe_data()
    {
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("o") << "o alvo agora"
                           << "do alvo agora";
        QTest::newRow("a") << "a fila"
                           << "da fila";
        QTest::newRow("os") << "os discos"
                            << "dos discos";
        QTest::newRow("as") << "as placas"
                            << "das placas";
        QTest::newRow("este") << "este conjunto"
                              << "deste conjunto";
        QTest::newRow("esta") << "esta máquina"
                              << "desta máquina";
        QTest::newRow("essa") << "essa regra"
                              << "dessa regra";
        QTest::newRow("aquele") << "aquele disco"
                                << "daquele disco";
        QTest::newRow("isso") << "isso"
                              << "disso";
        QTest::newRow("o que") << "o que este equipamento é"
                               << "do que este equipamento é";
        QTest::newRow("um fica") << "um disco"
                                 << "de um disco";
        QTest::newRow("uma fica") << "uma placa"
                                  << "de uma placa";
        QTest::newRow("palavra que começa como artigo") << "ordem"
                                                        << "de ordem";
        QTest::newRow("estado não é esta") << "estado da fila"
                                           << "de estado da fila";
        QTest::newRow("maiúscula fica") << "O alvo"
                                        << "de O alvo";
        QTest::newRow("endereço") << "10.0.0.1"
                                  << "de 10.0.0.1";
    }
    void comDe()
    {
        QFETCH(QString, resto);
        QFETCH(QString, texto);
        QCOMPARE(dominio::comDe(resto), texto);
    }

    // The dates of one column, as each tool wrote them, read in the client's
    // one form, in the workstation's time (São Paulo here: UTC-3 all year).
    // Rows of a case are the column's cells, separated by "|".
    void datasComoOCliente_data()
    {
        qputenv("TZ", "America/Sao_Paulo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("três formas lado a lado")
            << "12/17/2026 22:07|2026-12-17T22:07:44Z|1797198089"
            << "17/12/2026 22:07|17/12/2026 19:07|13/12/2026 18:41";
        QTest::newRow("ISO sem zona e com desvio")
            << "2026-12-17 22:07:44|2026-12-17T22:07:44-03:00|2026-12-18T01:07:44.250+0000"
            << "17/12/2026 22:07|17/12/2026 22:07|17/12/2026 22:07";
        QTest::newRow("milissegundos") << "1797198089000"
                                       << "13/12/2026 18:41";
        QTest::newRow("mês antes do dia, pela coluna")
            << "05/06/2026 10:00|12/17/2026 22:07"
            << "06/05/2026 10:00|17/12/2026 22:07";
        QTest::newRow("dia antes do mês, pela coluna")
            << "05/06/2026 10:00|17/12/2026 22:07"
            << "05/06/2026 10:00|17/12/2026 22:07";
        QTest::newRow("ordem que ninguém diz fica como veio")
            << "05/06/2026 10:00|2026-12-17T22:07:44Z"
            << "05/06/2026 10:00|17/12/2026 19:07";
        QTest::newRow("coluna que diz as duas ordens")
            << "05/06/2026 10:00|13/01/2026 08:00|01/13/2026 08:00"
            << "05/06/2026 10:00|13/01/2026 08:00|13/01/2026 08:00";
        QTest::newRow("ctime e zfs") << "Thu Dec 17 22:07 2026|Thu Dec 17 22:07:44 2026"
                                     << "17/12/2026 22:07|17/12/2026 22:07";
        QTest::newRow("RFC 2822") << "Thu, 17 Dec 2026 22:07:44 +0000"
                                  << "17/12/2026 19:07";
        QTest::newRow("só a data") << "2026-12-17|12/17/2026"
                                   << "17/12/2026|17/12/2026";
        QTest::newRow("o que não é data fica")
            << "—|nunca|2026-13-45 10:00|99/99/2026|123|Foo Dec 40 10:00 2026|"
            << "—|nunca|2026-13-45 10:00|99/99/2026|123|Foo Dec 40 10:00 2026|";
    }
    void datasComoOCliente()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        const QStringList lidas = dominio::datasComoOCliente(coluna.split(QLatin1Char('|')));
        QCOMPARE(lidas.join(QLatin1Char('|')), esperado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_formatos, TesteFormatos)
#include "tst_formatos.moc"
