// The SSH transport and the host-key check against a real OpenSSH server.
#include "Intermediario.h"
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <atomic>
#include <memory>
#include <thread>

using zuna::ChaveDoEquipamento;
using zuna::Resultado;
using zuna::TransporteSsh;
namespace cmd = zuna::comando;

class TesteTransporteSshd : public QObject {
    Q_OBJECT

    ServidorSshd servidor{QStringLiteral("zuna_transp")};
    QTemporaryDir pastaDeChaves;
    TransporteSsh t; // connected, key trusted, for the command tests

    QString arquivoDeChaves() const { return pastaDeChaves.path() + QStringLiteral("/known_hosts"); }
    QString nomeDoHost() const { return QStringLiteral("[127.0.0.1]:%1").arg(servidor.porta()); }

    bool conectar(TransporteSsh& x, QString* erro, const QString& senha = {})
    {
        return x.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(),
                          senha.isNull() ? servidor.senha() : senha, erro);
    }

    // Number of password attempts the server saw.
    int tentativasDeSenha() { return servidor.registro().count(QStringLiteral(" password for ")); }

    QList<QString> linhasDoFluxo(const QString& comando, Resultado* r, std::function<bool()> parar = {})
    {
        QList<QString> linhas;
        *r = t.executarEmFluxo(comando, [&](const QString& l) { linhas << l; }, parar);
        return linhas;
    }

    void confiar()
    {
        TransporteSsh x;
        QString erro;
        conectar(x, &erro);
        QVERIFY(zuna::chaves::gravar(x.chaveApresentada(), &erro));
    }

private slots:
    void initTestCase()
    {
        ZUNA_EXIGIR_SSHD(servidor);
        QVERIFY(pastaDeChaves.isValid());
        zuna::chaves::definirArquivo(arquivoDeChaves());
    }

    void init() { QFile::remove(arquivoDeChaves()); }


    // --- host key -------------------------------------------------------

    void chaveDesconhecidaParaAntesDaSenha()
    {
        const int antes = tentativasDeSenha();
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QVERIFY(!x.conectado());
        const ChaveDoEquipamento c = x.chaveApresentada();
        QCOMPARE(c.situacao, ChaveDoEquipamento::Situacao::Desconhecida);
        QCOMPARE(c.tipo, QStringLiteral("ssh-ed25519"));
        QCOMPARE(c.impressao, ServidorSshd::impressaoDoArquivo(servidor.chavePublica()));
        QCOMPARE(c.porta, servidor.porta());
        QVERIFY2(erro.contains(c.impressao), qPrintable(erro));
        QVERIFY(erro.contains(QStringLiteral("senha não foi enviada")));
        QCOMPARE(tentativasDeSenha(), antes);
        QVERIFY(!QFile::exists(arquivoDeChaves()));
    }

    void chaveConfiadaEntraEFicaNoFormatoDoOpenSsh()
    {
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QVERIFY2(zuna::chaves::gravar(x.chaveApresentada(), &erro), qPrintable(erro));
        QVERIFY2(conectar(x, &erro), qPrintable(erro));
        QCOMPARE(x.chaveApresentada().situacao, ChaveDoEquipamento::Situacao::Confiavel);

        // ssh-keygen finds the entry under [host]:port, with the server's key.
        QFile f(arquivoDeChaves());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        QFile pub(servidor.chavePublica());
        QVERIFY(pub.open(QIODevice::ReadOnly));
        const QList<QByteArray> partesPub = pub.readAll().split(' ');
        QCOMPARE(conteudo.trimmed(), nomeDoHost().toUtf8() + ' ' + partesPub.at(0) + ' ' + partesPub.at(1).trimmed());
        QProcess keygen;
        keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-F"), nomeDoHost(), QStringLiteral("-f"),
                                                     arquivoDeChaves()});
        QVERIFY(keygen.waitForFinished(10000));
        QCOMPARE(keygen.exitCode(), 0);
    }

    // A changed key of the kept type is refused until the user replaces it;
    // a key of a type not kept is a new key (the kept one named), which is
    // kept beside the other once confirmed. No password goes out before.
    void chaveMudadaRecusadaAteSerSubstituida_data()
    {
        QTest::addColumn<QString>("tipoGuardado");
        QTest::addColumn<int>("situacao");
        QTest::newRow("mesmo tipo") << QStringLiteral("ed25519") << int(ChaveDoEquipamento::Situacao::Mudou);
        QTest::newRow("outro tipo") << QStringLiteral("ecdsa") << int(ChaveDoEquipamento::Situacao::Desconhecida);
    }
    void chaveMudadaRecusadaAteSerSubstituida()
    {
        QFETCH(QString, tipoGuardado);
        QFETCH(int, situacao);
        // The file holds another key for this address, plus an unrelated host.
        const QString outraPub = ServidorSshd::gerarChave(pastaDeChaves.path(), QStringLiteral("antiga"), tipoGuardado);
        const QString vizinhaPub = ServidorSshd::gerarChave(pastaDeChaves.path(), QStringLiteral("vizinha"),
                                                            QStringLiteral("ed25519"));
        QVERIFY(!outraPub.isEmpty() && !vizinhaPub.isEmpty());
        auto chaveDe = [](const QString& arquivo) {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            const QList<QByteArray> p = f.readAll().split(' ');
            return p.at(0) + ' ' + p.at(1).trimmed();
        };
        const QByteArray linhaVizinha = "[10.0.0.9]:2222 " + chaveDe(vizinhaPub) + '\n';
        {
            QFile f(arquivoDeChaves());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(linhaVizinha);
            f.write(nomeDoHost().toUtf8() + ' ' + chaveDe(outraPub) + '\n');
        }

        const int antes = tentativasDeSenha();
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        ChaveDoEquipamento c = x.chaveApresentada();
        QCOMPARE(int(c.situacao), situacao);
        QCOMPARE(c.impressao, ServidorSshd::impressaoDoArquivo(servidor.chavePublica()));
        QCOMPARE(c.impressaoGuardada, ServidorSshd::impressaoDoArquivo(outraPub));
        const bool aoLado = c.situacao == ChaveDoEquipamento::Situacao::Desconhecida;
        QVERIFY2(erro.contains(aoLado ? c.tipoGuardado : c.impressaoGuardada) && erro.contains(c.impressao),
                 qPrintable(erro));
        QCOMPARE(tentativasDeSenha(), antes);

        // Only the user's confirmation lets the login go on; the other host
        // stays, and so does a kept key of another type.
        QVERIFY2(zuna::chaves::gravar(c, &erro), qPrintable(erro));
        QVERIFY2(conectar(x, &erro), qPrintable(erro));
        QFile f(arquivoDeChaves());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().trimmed().split('\n');
        QCOMPARE(linhas.size(), aoLado ? 3 : 2);
        QCOMPARE(linhas.at(0) + '\n', linhaVizinha);
        if (aoLado)
            QCOMPARE(linhas.at(1), nomeDoHost().toUtf8() + ' ' + chaveDe(outraPub));
        QVERIFY(linhas.last().startsWith(nomeDoHost().toUtf8() + " ssh-ed25519 "));
    }

    void servidorComChaveNovaERecusado()
    {
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QVERIFY(zuna::chaves::gravar(x.chaveApresentada(), &erro));
        QVERIFY(conectar(x, &erro));
        x.desconectar();
        QVERIFY(servidor.trocarChave(&erro));
        zuna::ChaveDoEquipamento antiga = x.chaveApresentada();
        // The port changed with the restart: move the trusted entry along.
        antiga.porta = servidor.porta();
        QVERIFY(zuna::chaves::gravar(antiga, &erro));
        const int antes = tentativasDeSenha();
        QVERIFY(!conectar(x, &erro));
        QCOMPARE(x.chaveApresentada().situacao, ChaveDoEquipamento::Situacao::Mudou);
        QCOMPARE(tentativasDeSenha(), antes);
        QVERIFY(zuna::chaves::gravar(x.chaveApresentada(), &erro));
        QVERIFY2(conectar(x, &erro), qPrintable(erro));
    }

    void arquivoIlegivelNaoDeixaEntrar()
    {
        // A folder where the file should be: it cannot be read.
        QVERIFY(QDir().mkpath(arquivoDeChaves()));
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QVERIFY2(erro.contains(QStringLiteral("lista de equipamentos conhecidos")), qPrintable(erro));
        QVERIFY(!zuna::chaves::gravar(x.chaveApresentada(), &erro));
        QVERIFY(QDir(arquivoDeChaves()).removeRecursively());
    }

    // --- login failures -------------------------------------------------

    void falhasDeConexao()
    {
        // Trust the key first so that the password is actually tried.
        TransporteSsh x;
        QString erro;
        conectar(x, &erro);
        QVERIFY(zuna::chaves::gravar(x.chaveApresentada(), &erro));

        QVERIFY(!conectar(x, &erro, QStringLiteral("senha errada")));
        QCOMPARE(erro, QStringLiteral("Usuário ou senha do equipamento não conferem."));
        QVERIFY(!x.conectado());

        QVERIFY(!x.conectar(QStringLiteral("nao-existe.invalid"), 22, QStringLiteral("a"), QStringLiteral("b"), &erro));
        QCOMPARE(erro, QStringLiteral("Não encontrei o equipamento \"nao-existe.invalid\" na rede."));

        // A port nobody listens on.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        const int fechada = livre.serverPort();
        livre.close();
        QVERIFY(!x.conectar(QStringLiteral("127.0.0.1"), fechada, QStringLiteral("a"), QStringLiteral("b"), &erro));
        QCOMPARE(erro, QStringLiteral("O equipamento 127.0.0.1 não aceitou a conexão na porta %1.").arg(fechada));
        QVERIFY(!x.conectado());

        Resultado r = x.executar(QStringLiteral("true"));
        QVERIFY(!r.executou);
        QCOMPARE(r.erro, QStringLiteral("Sem conexão com o equipamento."));
        r = x.executarEmFluxo(QStringLiteral("true"), {}, {});
        QCOMPARE(r.erro, QStringLiteral("Sem conexão com o equipamento."));
    }

    // --- commands -------------------------------------------------------

    void conectarParaComandos()
    {
        QString erro;
        conectar(t, &erro);
        QVERIFY(zuna::chaves::gravar(t.chaveApresentada(), &erro));
        QVERIFY2(conectar(t, &erro), qPrintable(erro));
    }

    void palavrasChegamIntactas_data()
    {
        QTest::addColumn<QStringList>("palavras");
        QTest::newRow("apostrofos") << QStringList{QStringLiteral("it's"), QStringLiteral("''")};
        QTest::newRow("espacos") << QStringList{QStringLiteral("a  b"), QStringLiteral(" c ")};
        QTest::newRow("cifrao e crase") << QStringList{QStringLiteral("$HOME"), QStringLiteral("`id`"),
                                                       QStringLiteral("$(id)")};
        QTest::newRow("barras e aspas") << QStringList{QStringLiteral("a\\b"), QStringLiteral("\"x\"; ls")};
        QTest::newRow("utf-8") << QStringList{QStringLiteral("ção — ✓")};
    }
    void palavrasChegamIntactas()
    {
        QFETCH(QStringList, palavras);
        const Resultado r = t.executar(cmd::montarVarios(QStringLiteral("printf"), QStringLiteral("%s\\n"), palavras));
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saida, palavras.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(r.codigo, 0);
    }

    void entradaPadrao_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("json") << QStringLiteral("{\"senha\":\"a'b\\\"c\",\"usuario\":\"zé\"}");
        QTest::newRow("vazia") << QString();
        QTest::newRow("grande") << QString(300000, QLatin1Char('z'));
    }
    void entradaPadrao()
    {
        QFETCH(QString, entrada);
        const Resultado r = t.executarComEntrada(QStringLiteral("cat; echo fim"), entrada);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saida, entrada + QStringLiteral("fim\n"));
    }

    void saidaEErroESituacao()
    {
        Resultado r = t.executar(QStringLiteral("echo out; echo err >&2; exit 3"));
        QVERIFY(r.executou);
        QCOMPARE(r.codigo, 3);
        QCOMPARE(r.saidaPadrao, QStringLiteral("out\n"));
        QCOMPARE(r.saidaErro, QStringLiteral("err\n"));
        QVERIFY(r.saida == QStringLiteral("out\nerr\n") || r.saida == QStringLiteral("err\nout\n"));

        r = t.executar(QStringLiteral("echo so-erro >&2"));
        QVERIFY(r.executou);
        QCOMPARE(r.saida, QStringLiteral("so-erro\n"));
        QCOMPARE(r.saidaPadrao, QString());
    }

    void respostaGrandeComAvisoNoMeio()
    {
        // A stderr line in the middle of a reply larger than any read chunk
        // must not spoil the answer.
        const QString linha = QStringLiteral(
            "printf '{\"ok\":true,\"dados\":{\"x\":\"'; head -c 3000000 /dev/zero | tr '\\000' a; "
            "echo 'aviso: algo' >&2; head -c 3000000 /dev/zero | tr '\\000' b; printf '\"}}\\n'");
        const Resultado r = t.executar(linha);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saidaPadrao.size(), 6000000 + 29);
        const zuna::Envelope e = zuna::Trabalhador::envelopeDe(r);
        QVERIFY2(e.ok, qPrintable(e.erro));
        QCOMPARE(e.texto(QStringLiteral("x")).size(), 6000000);

        // With the answer on stderr only, the combined text still counts.
        const zuna::Envelope soErro = zuna::Trabalhador::envelopeDe(
            t.executar(QStringLiteral("echo '{\"ok\":false,\"erro\":\"nao\",\"codigo\":\"x\"}' >&2")));
        QCOMPARE(soErro.erro, QStringLiteral("nao"));
    }

    // The worker's path keeps the output in bytes; it must say exactly what
    // the decoded result says.
    void saidaEmBytes_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QByteArray>("padrao");
        QTest::addColumn<QByteArray>("erro");
        QTest::addColumn<QByteArray>("junta");
        QTest::newRow("nada") << QStringLiteral("true") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("utf-8 invalido fica como veio")
            << QStringLiteral("printf 'a\\377b\\n'") << QByteArray("a\xFF" "b\n") << QByteArray()
            << QByteArray("a\xFF" "b\n");
        QTest::newRow("so erro") << QStringLiteral("echo '{\"ok\":false,\"erro\":\"nao\"}' >&2") << QByteArray()
                                 << QByteArray("{\"ok\":false,\"erro\":\"nao\"}\n")
                                 << QByteArray("{\"ok\":false,\"erro\":\"nao\"}\n");
        QTest::newRow("intercalados pela chegada")
            << QStringLiteral("printf um; sleep 1; printf dois >&2; sleep 1; printf tres; sleep 1; "
                              "printf quatro >&2")
            << QByteArray("umtres") << QByteArray("doisquatro") << QByteArray("umdoistresquatro");
        QTest::newRow("resposta com aviso no erro")
            << QStringLiteral("echo aviso >&2; sleep 1; echo '{\"ok\":true,\"dados\":{\"a\":1}}'")
            << QByteArray("{\"ok\":true,\"dados\":{\"a\":1}}\n") << QByteArray("aviso\n")
            << QByteArray("aviso\n{\"ok\":true,\"dados\":{\"a\":1}}\n");
    }
    void saidaEmBytes()
    {
        QFETCH(QString, comando);
        QFETCH(QByteArray, padrao);
        QFETCH(QByteArray, erro);
        QFETCH(QByteArray, junta);
        const zuna::ResultadoBruto b = t.executarBruto(comando);
        QVERIFY2(b.executou, qPrintable(b.erro));
        QCOMPARE(b.codigo, 0);
        QCOMPARE(b.saidaPadrao, padrao);
        QCOMPARE(b.saidaErro, erro);
        QCOMPARE(b.saida(), junta);

        const Resultado r = b.decodificado();
        QCOMPARE(r.saidaPadrao, QString::fromUtf8(padrao));
        QCOMPARE(r.saidaErro, QString::fromUtf8(erro));
        QCOMPARE(r.saida, QString::fromUtf8(junta));
        QCOMPARE(r.executou, b.executou);
        QCOMPARE(r.codigo, b.codigo);

        const zuna::Envelope deBytes = zuna::Trabalhador::envelopeDe(b);
        const zuna::Envelope deTexto = zuna::Trabalhador::envelopeDe(r);
        QCOMPARE(deBytes.ok, deTexto.ok);
        QCOMPARE(deBytes.erro, deTexto.erro);
        QCOMPARE(deBytes.codigo, deTexto.codigo);
        QCOMPARE(deBytes.dados, deTexto.dados);
    }

    void buffersDeLeituraReaproveitados()
    {
        // The transport reads each reply into the memory of the one before;
        // a result still held must keep its bytes, and a short reply after a
        // long one must carry nothing of it.
        const auto letras = [](char letra, int n) {
            return QStringLiteral("head -c %1 /dev/zero | tr '\\000' %2; head -c %1 /dev/zero | tr '\\000' %2 >&2")
                .arg(QString::number(n), QString(QLatin1Char(letra)));
        };
        const zuna::ResultadoBruto a = t.executarBruto(letras('a', 3000000));
        QVERIFY2(a.executou, qPrintable(a.erro));
        const zuna::ResultadoBruto b = t.executarBruto(letras('b', 2000000));
        QVERIFY2(b.executou, qPrintable(b.erro));
        QCOMPARE(a.saidaPadrao, QByteArray(3000000, 'a'));
        QCOMPARE(a.saidaErro, QByteArray(3000000, 'a'));
        QCOMPARE(b.saidaPadrao, QByteArray(2000000, 'b'));
        QCOMPARE(b.saidaErro, QByteArray(2000000, 'b'));

        for (const auto& [comando, esperado] : {std::pair{QStringLiteral("echo curto"), QByteArray("curto\n")},
                                                std::pair{QStringLiteral("true"), QByteArray()}}) {
            {
                const zuna::ResultadoBruto grande = t.executarBruto(letras('c', 3000000));
                QCOMPARE(grande.saidaPadrao.size(), 3000000);
            }
            const zuna::ResultadoBruto curto = t.executarBruto(comando);
            QCOMPARE(curto.saidaPadrao, esperado);
            QCOMPARE(curto.saidaErro, QByteArray());
            QCOMPARE(t.executar(comando).saida, QString::fromUtf8(esperado));
        }
        QCOMPARE(a.saidaPadrao, QByteArray(3000000, 'a'));
    }

    // The buffer a long reply grew is not kept while the replies after it
    // need far less: the short reply read into it leaves with its own size,
    // and the next one is read into a small buffer. Replies of one size keep
    // theirs.
    void bufferDeRespostaLongaNaoFica()
    {
        const QString longa = QStringLiteral("head -c 12000000 /dev/zero | tr '\\000' a");
        {
            const zuna::ResultadoBruto grande = t.executarBruto(longa);
            QCOMPARE(grande.saidaPadrao.size(), 12000000);
        }
        const zuna::ResultadoBruto primeira = t.executarBruto(QStringLiteral("echo curto"));
        QCOMPARE(primeira.saidaPadrao, QByteArray("curto\n"));
        QVERIFY2(primeira.saidaPadrao.capacity() < 1024 * 1024,
                 qPrintable(QString::number(primeira.saidaPadrao.capacity())));
        const zuna::ResultadoBruto segunda = t.executarBruto(QStringLiteral("echo curto"));
        QCOMPARE(segunda.saidaPadrao, QByteArray("curto\n"));
        QVERIFY2(segunda.saidaPadrao.capacity() < 1024 * 1024,
                 qPrintable(QString::number(segunda.saidaPadrao.capacity())));

        // Two long replies: the second lands in the first one's buffer.
        quintptr onde = 0;
        {
            const zuna::ResultadoBruto grande = t.executarBruto(longa);
            QCOMPARE(grande.saidaPadrao.size(), 12000000);
            onde = quintptr(grande.saidaPadrao.constData());
        }
        const zuna::ResultadoBruto outra = t.executarBruto(longa);
        QCOMPARE(outra.saidaPadrao, QByteArray(12000000, 'a'));
        QCOMPARE(quintptr(outra.saidaPadrao.constData()), onde);
    }

    // The free memory a large reply leaves stays for the next one while
    // such replies keep coming (given back, each was faulted in afresh), in
    // proportion to the reply and never past 128 MiB; it goes back as soon
    // as the program lets go of its lists.
    void memoriaGuardadaEnquantoChegamRespostasGrandes()
    {
        constexpr std::size_t kMiB = 1024 * 1024;
        const auto bytes = [](int n) { return QStringLiteral("head -c %1 /dev/zero | tr '\\000' a").arg(n); };
        zuna::devolverMemoriaQuandoOcioso();
        QCOMPARE(zuna::memoriaLivreGuardada(), 32 * kMiB);

        QVERIFY(t.executarBruto(bytes(3000000)).executou); // a list of a few MiB changes nothing
        QCOMPARE(zuna::memoriaLivreGuardada(), 32 * kMiB);
        QVERIFY(t.executarBruto(bytes(12000000)).executou);
        QCOMPARE(zuna::memoriaLivreGuardada(), std::size_t(6 * 12000000));
        QVERIFY(t.executarBruto(bytes(3000000)).executou); // a smaller one in between keeps it
        QCOMPARE(zuna::memoriaLivreGuardada(), std::size_t(6 * 12000000));
        QVERIFY(t.executarBruto(bytes(30000000)).executou);
        QCOMPARE(zuna::memoriaLivreGuardada(), 128 * kMiB);

        zuna::devolverMemoriaQuandoOcioso();
        QCOMPARE(zuna::memoriaLivreGuardada(), 32 * kMiB);
    }

    // The limits here are seconds apart from what the commands do, so that a
    // shell started late on a busy machine decides nothing.
    void silencioExpira()
    {
        QElapsedTimer relogio;
        relogio.start();
        Resultado r = t.executar(QStringLiteral("sleep 60"), 300);
        QVERIFY(!r.executou);
        QVERIFY(r.expirou);
        QCOMPARE(r.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
        // Given up before the command could end.
        QVERIFY2(relogio.elapsed() < 60000, qPrintable(QString::number(relogio.elapsed())));
        zuna::Envelope e = zuna::Trabalhador::envelopeDe(r);
        QCOMPARE(e.codigo, QStringLiteral("transporte"));
        QCOMPARE(e.erro, r.erro);

        // Output keeps the request alive; an answer given before the silence counts.
        r = t.executar(QStringLiteral("for i in 1 2 3 4 5 6 7 8; do echo $i; sleep 0.6; done"), 3000);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saida, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n"));
        r = t.executar(QStringLiteral("echo '{\"ok\":true,\"dados\":{\"a\":1}}'; sleep 60"), 3000);
        QVERIFY(r.expirou);
        e = zuna::Trabalhador::envelopeDe(r);
        QVERIFY(e.ok);
        QCOMPARE(e.inteiro(QStringLiteral("a")), 1);

        // The connection is still usable.
        r = t.executar(QStringLiteral("echo ainda"));
        QCOMPARE(r.saida, QStringLiteral("ainda\n"));
    }

    // The keep-alives OpenSSH must answer, idle (the probe) and during a
    // silent command, keep a live connection alive: it is never taken for a
    // lost one, and a silent command past its limit is slow, not lost.
    void lembretesRespondidosMantemAConexao()
    {
        confiar();
        zuna::AjustesDoTransporte antes = TransporteSsh::ajustes();
        zuna::AjustesDoTransporte curtos = antes;
        curtos.intervaloDeVidaMs = 500;
        curtos.limiteDeVidaMs = 2000;
        TransporteSsh::definirAjustes(curtos);
        TransporteSsh x;
        QString erro;
        const bool entrou = conectar(x, &erro);
        TransporteSsh::definirAjustes(antes);
        QVERIFY2(entrou, qPrintable(erro));
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 6000) {
            QVERIFY(x.vigiarOcioso());
            QTest::qWait(100);
        }
        Resultado r = x.executar(QStringLiteral("sleep 4; echo fim"));
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saida, QStringLiteral("fim\n"));
        r = x.executar(QStringLiteral("sleep 30"), 1000);
        QCOMPARE(r.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
        QVERIFY(!x.conexaoPerdida());
        QCOMPARE(x.executar(QStringLiteral("echo ainda")).saida, QStringLiteral("ainda\n"));
    }

    void linhaLongaDemais()
    {
        // "sh -c 'echo " + n letters + "'" is 6 + 1 + 5 + n + 1 bytes.
        const qsizetype n = cmd::kMaiorLinhaDeComando - 13;
        const QString cabe = QStringLiteral("echo ") + QString(n, QLatin1Char('x'));
        QCOMPARE(cmd::tamanhoNoEnvio(cabe), cmd::kMaiorLinhaDeComando);
        QVERIFY(cmd::cabeNumaLinha(cabe));
        Resultado r = t.executar(cabe);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.saida.size(), n + 1);

        const QString naoCabe = cabe + QLatin1Char('x');
        QVERIFY(!cmd::cabeNumaLinha(naoCabe));
        r = t.executar(naoCabe);
        QVERIFY(!r.executou);
        QVERIFY2(r.erro.contains(QStringLiteral("grande demais")), qPrintable(r.erro));
        // Refused here: the appliance never saw it.
        QVERIFY(!r.iniciou);
        QVERIFY(!r.expirou);
        r = t.executarEmFluxo(naoCabe, {}, {});
        QVERIFY(r.erro.contains(QStringLiteral("grande demais")));

        r = t.executar(QStringLiteral("echo a") + QChar(u'\0') + QStringLiteral("; rm -rf x"));
        QVERIFY(!r.executou);
        QVERIFY(r.erro.contains(QStringLiteral("caractere nulo")));
        QVERIFY(t.executar(QStringLiteral("true")).executou);
    }

    // --- streams --------------------------------------------------------

    void fluxoLinhas_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("seq") << QStringLiteral("seq 1 5") << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("cr lf") << QStringLiteral("printf 'a\\r\\n\\r\\nb\\n'") << QStringList{"a", "b"};
        QTest::newRow("sem lf no fim") << QStringLiteral("printf 'x\\ny\\r'") << QStringList{"x", "y\r"};
        QTest::newRow("erro em linha propria")
            << QStringLiteral("printf 'meia'; sleep 0.2; echo e >&2; sleep 0.2; echo ' linha'")
            << QStringList{"e", "meia linha"};
    }
    void fluxoLinhas()
    {
        QFETCH(QString, comando);
        QFETCH(QStringList, linhas);
        Resultado r;
        QCOMPARE(linhasDoFluxo(comando, &r), linhas);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(r.erro, QString());
    }

    void fluxoParaEmPoucoTempo()
    {
        int vistas = 0;
        int vistasNaParada = -1;
        const Resultado r = t.executarEmFluxo(
            QStringLiteral("i=0; while :; do i=$((i+1)); echo $i; sleep 0.05; done; echo nunca"),
            [&](const QString&) { ++vistas; },
            [&] {
                if (vistas >= 3 && vistasNaParada < 0)
                    vistasNaParada = vistas;
                return vistasNaParada >= 0;
            });
        // The stream itself never ends: returning at all means the stop ended
        // it, and no line came after it.
        QVERIFY(r.executou);
        QCOMPARE(r.erro, QString());
        QVERIFY(vistasNaParada >= 3);
        QCOMPARE(vistas, vistasNaParada);
        // The channel is gone: the next command runs, with no silence limit in between.
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(t.executar(QStringLiteral("echo ok")).saida, QStringLiteral("ok\n"));
        QVERIFY2(relogio.elapsed() < zuna::kSilencioPadraoMs, qPrintable(QString::number(relogio.elapsed())));
    }

    void fluxoParadoDescartaLinhaIncompleta()
    {
        Resultado r;
        bool parar = false;
        QList<QString> linhas;
        r = t.executarEmFluxo(
            QStringLiteral("echo um; printf 'meia'; sleep 5"),
            [&](const QString& l) {
                linhas << l;
                parar = true;
            },
            [&] { return parar; });
        QCOMPARE(linhas, QList<QString>{QStringLiteral("um")});
        QVERIFY(r.executou);
    }

    void fluxoLimiteDeUmMebibyte_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exatamente 1 MiB") << 1048576 << true;
        QTest::newRow("um byte a mais") << 1048577 << false;
    }
    void fluxoLimiteDeUmMebibyte()
    {
        QFETCH(int, tamanho);
        QFETCH(bool, ok);
        Resultado r;
        // One byte over the limit, the line feed comes only much later: the
        // unfinished line must be what ends the stream, however slowly it is read.
        const QList<QString> linhas = linhasDoFluxo(
            QStringLiteral("head -c %1 /dev/zero | tr '\\000' a; sleep %2; echo; echo depois")
                .arg(QString::number(tamanho), ok ? QStringLiteral("0.5") : QStringLiteral("30")),
            &r);
        QCOMPARE(r.executou, ok);
        if (ok) {
            QCOMPARE(linhas.size(), 2);
            QCOMPARE(linhas.at(0).size(), tamanho);
        } else {
            QCOMPARE(r.erro, QStringLiteral("O equipamento mandou uma linha maior do que o esperado; "
                                            "o acompanhamento foi encerrado."));
            // The oversized piece is no line and is not delivered.
            QVERIFY(linhas.isEmpty());
        }
        QVERIFY(t.executar(QStringLiteral("true")).executou);
    }

    void fluxoDeLinhasCompletasGrandes()
    {
        // Several complete lines that together pass 1 MiB in one read are fine.
        Resultado r;
        const QList<QString> linhas = linhasDoFluxo(
            QStringLiteral("for i in 1 2 3; do head -c 700000 /dev/zero | tr '\\000' a; echo; done"), &r);
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(linhas.size(), 3);
        for (const QString& l : linhas)
            QCOMPARE(l.size(), 700000);
    }

    // A channel whose close the appliance has not confirmed yet (its command
    // is still running) when the connection is given up or the process ends:
    // the connection is freed whole at once, channel included (under the leak
    // checker a session left behind fails this test), and a new login works.
    void fecharComCanalAindaAberto_data()
    {
        QTest::addColumn<bool>("abandonando");
        QTest::newRow("logout") << true;
        QTest::newRow("saida do processo") << false;
    }

    void fecharComCanalAindaAberto()
    {
        QFETCH(bool, abandonando);
        confiar();
        auto x = std::make_unique<TransporteSsh>();
        QString erro;
        QVERIFY2(conectar(*x, &erro), qPrintable(erro));
        // sshd confirms the close only when the command ends, a minute on;
        // the silence limit gives the command up long before that, and
        // nothing may wait for that close.
        QElapsedTimer relogio;
        relogio.start();
        const Resultado r = x->executar(QStringLiteral("sleep 60"), 300);
        QVERIFY(r.expirou);
        if (abandonando) {
            x->retomar(x->abandonar());
            QVERIFY(!x->conectado());
            QVERIFY2(conectar(*x, &erro), qPrintable(erro));
            QCOMPARE(x->executar(QStringLiteral("echo de novo")).saida, QStringLiteral("de novo\n"));
            relogio.restart();
            QVERIFY(x->executar(QStringLiteral("sleep 60"), 300).expirou);
        }
        x->interromper();
        x.reset();
        QVERIFY2(relogio.elapsed() < 60000, qPrintable(QString::number(relogio.elapsed())));
    }

    void interromperDesbloqueiaNaHora()
    {
        confiar();
        TransporteSsh x;
        QString erro;
        QVERIFY2(conectar(x, &erro), qPrintable(erro));
        std::thread outro([&x] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            x.interromper();
        });
        QElapsedTimer relogio;
        relogio.start();
        const Resultado r = x.executar(QStringLiteral("sleep 60"));
        outro.join();
        QVERIFY(!r.executou);
        QCOMPARE(r.erro, QStringLiteral("A conexão com o equipamento foi encerrada."));
        // Unblocked by the interruption: the command and the silence limit are still far off.
        QVERIFY2(relogio.elapsed() < zuna::kSilencioPadraoMs, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(!x.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha(), &erro));
        x.desconectar();
    }

    // Through a relay that closes the link right behind the command's answer
    // (the answer and the closed socket reach the client together), the
    // answer is the appliance's word: the worker hands it over first, marked,
    // and then the loss. Several rounds, each a new login.
    void respostaComAQuedaLogoAtras()
    {
        zuna::Envelope::registrarTipo();
        Intermediario elo(quint16(servidor.porta()));
        QVERIFY(elo.porta() != 0);
        {
            TransporteSsh x;
            QString erro;
            x.conectar(QStringLiteral("127.0.0.1"), elo.porta(), servidor.usuario(), servidor.senha(), &erro);
            QVERIFY2(zuna::chaves::gravar(x.chaveApresentada(), &erro), qPrintable(erro));
        }
        const QString texto(1500, QLatin1Char('x'));
        const QString resposta =
            QStringLiteral("{\"ok\":true,\"dados\":{\"mensagem\":\"Conta criada.\",\"texto\":\"%1\"}}").arg(texto);
        const QString comando = QStringLiteral("printf '%s\\n' %1; sleep 60").arg(cmd::citarArgumento(resposta));
        for (int volta = 0; volta < 4; ++volta) {
            zuna::Trabalhador w;
            QSignalSpy pronta(&w, &zuna::Trabalhador::conexaoPronta);
            w.conectar(QStringLiteral("127.0.0.1"), elo.porta(), servidor.usuario(), servidor.senha());
            QCOMPARE(pronta.size(), 1);
            QVERIFY2(pronta.at(0).at(0).toBool(), qPrintable(pronta.at(0).at(1).toString()));
            QStringList ordem;
            zuna::Envelope e;
            QObject ctx;
            connect(&w, &zuna::Trabalhador::respostaPronta, &ctx, [&](quint64, const zuna::Envelope& x) {
                e = x;
                ordem << QStringLiteral("resposta");
            });
            connect(&w, &zuna::Trabalhador::conexaoPerdida, &ctx, [&] { ordem << QStringLiteral("perda"); });
            elo.fecharAtrasDe(texto.size());
            QElapsedTimer relogio;
            relogio.start();
            w.executar(comando, QString(), false, 3);
            QVERIFY(elo.fechou());
            QCOMPARE(ordem, (QStringList{"resposta", "perda"}));
            QVERIFY2(e.ok, qPrintable(e.erro));
            QVERIFY(e.conexaoPerdidaLogoApos);
            QCOMPARE(e.texto(QStringLiteral("mensagem")), QStringLiteral("Conta criada."));
            QCOMPARE(e.texto(QStringLiteral("texto")), texto);
            // The loss came with the close, not with the silence limit or the command's end.
            QVERIFY2(relogio.elapsed() < zuna::kSilencioPadraoMs, qPrintable(QString::number(relogio.elapsed())));
        }
    }

    // A stream at full speed earns the largest window; the link then slows
    // down and the stream is stopped while what the fast link was granted
    // (about two megabytes) is still on its way, minutes' worth at the new
    // pace. The next command does not wait behind it: its answer comes while
    // the link is still slow, long before those bytes could have passed it.
    // When no new connection can be made, the command waits behind the rest
    // on the connection it has, which is not lost.
    void fluxoParadoNumEloQueFicouLento_data()
    {
        QTest::addColumn<bool>("novaRecusada");
        QTest::newRow("nova conexão") << false;
        QTest::newRow("nova conexão recusada") << true;
    }
    void fluxoParadoNumEloQueFicouLento()
    {
        QFETCH(bool, novaRecusada);
        Intermediario elo(quint16(servidor.porta()));
        QVERIFY(elo.porta() != 0);
        QString erro;
        auto entrar = [&](TransporteSsh& y) {
            return y.conectar(QStringLiteral("127.0.0.1"), elo.porta(), servidor.usuario(), servidor.senha(), &erro);
        };
        {
            TransporteSsh sonda;
            entrar(sonda);
            QVERIFY2(zuna::chaves::gravar(sonda.chaveApresentada(), &erro), qPrintable(erro));
        }
        TransporteSsh x;
        QVERIFY2(entrar(x), qPrintable(erro));
        constexpr int kPedaco = 2000;
        constexpr int kIntervaloMs = 50;
        constexpr qint64 kRitmo = kPedaco * 1000 / kIntervaloMs; // bytes a second once slow
        qint64 naQueda = -1;
        const Resultado r = x.executarEmFluxo(QStringLiteral("yes 'uma linha de um fluxo que nao para'"), {}, [&] {
            if (naQueda < 0 && elo.entregues() > 16 * 1024 * 1024) {
                elo.gotejar(kPedaco, kIntervaloMs);
                naQueda = elo.entregues();
            }
            // Stopped once the link has been slow for a couple of seconds.
            return naQueda >= 0 && elo.entregues() - naQueda > 2 * kRitmo;
        });
        QVERIFY2(r.executou, qPrintable(r.erro));
        const qint64 aCaminho = x.restoDesistido().bytes;
        QVERIFY2(aCaminho > 20 * kRitmo, qPrintable(QString::number(aCaminho)));

        const int conexoes = elo.conexoes();
        elo.recusarNovas(novaRecusada);
        // Slower still: what the old connection brings while the new one is
        // made is little beside what it still has to bring.
        constexpr qint64 kRitmoNaParada = kRitmo / 10;
        elo.gotejar(kPedaco / 10, kIntervaloMs);
        const qint64 naParada = elo.entregues();
        std::atomic<bool> respondeu{false};
        Resultado depois;
        std::thread comando([&] {
            depois = x.executar(QStringLiteral("echo depois"));
            respondeu = true;
        });
        // A minute's worth at that pace: far less than the rest (minutes'
        // worth), and room enough for a new connection on a busy machine.
        const qint64 umMinuto = 60 * kRitmoNaParada;
        if (novaRecusada) {
            // Once the new connection was refused, the link speeds up again.
            QVERIFY(QTest::qWaitFor([&] { return respondeu.load() || elo.conexoes() > conexoes; }, 900000));
            elo.gotejar(0, 0);
            comando.join();
        } else {
            QVERIFY(QTest::qWaitFor(
                [&] { return respondeu.load() || elo.entregues() - naParada > umMinuto; }, 900000));
            const qint64 passaram = elo.entregues() - naParada;
            const bool respondeuNoRitmoLento = respondeu.load();
            elo.gotejar(0, 0); // whatever happened, the command ends now
            comando.join();
            qInfo("%lld bytes a caminho na parada, %lld passaram até a resposta (conexões: %d -> %d)", aCaminho,
                  passaram, conexoes, elo.conexoes());
            QVERIFY2(respondeuNoRitmoLento && passaram <= umMinuto,
                     qPrintable(QStringLiteral("%1 bytes passaram").arg(passaram)));
        }
        QCOMPARE(depois.saida, QStringLiteral("depois\n"));
        QVERIFY(!x.conexaoPerdida());
        QCOMPARE(x.executar(QStringLiteral("echo ainda")).saida, QStringLiteral("ainda\n"));
    }
};

// Servers set as appliances and hardening guides set them: keys exchanged
// again after every megabyte, one session at a time. Each its own account,
// so that they run beside the other classes' servers.
class TesteTransporteSshdRestrito : public QObject {
    Q_OBJECT

    ServidorSshd comTrocas{QStringLiteral("zuna_trocas")};
    ServidorSshd umaSessao{QStringLiteral("zuna_umasessao")};
    QTemporaryDir pastaDeChaves;

    bool entrar(ServidorSshd& servidor, TransporteSsh& x, QString* erro)
    {
        TransporteSsh sonda;
        sonda.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha(), erro);
        if (!zuna::chaves::gravar(sonda.chaveApresentada(), erro))
            return false;
        return x.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha(), erro);
    }

    // How many times the server took new keys (its log at DEBUG1).
    static qsizetype trocasDeChave(ServidorSshd& servidor)
    {
        return servidor.registro().count(QStringLiteral("SSH2_MSG_NEWKEYS received"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pastaDeChaves.isValid());
        zuna::chaves::definirArquivo(pastaDeChaves.path() + QStringLiteral("/known_hosts"));
        // Keys exchanged by Diffie-Hellman: at each re-exchange by curve25519 or
        // ECDH, libssh2 1.10 puts its copy of the server's host key in place
        // of the old one without freeing it (51 bytes), which the leak
        // checker would report here.
        comTrocas.definirLinhasDeConfiguracao(
            QStringLiteral("RekeyLimit 1M\nKexAlgorithms diffie-hellman-group14-sha256\nLogLevel DEBUG1"));
        umaSessao.definirLinhasDeConfiguracao(QStringLiteral("MaxSessions 1"));
        ZUNA_EXIGIR_SSHD(comTrocas);
        ZUNA_EXIGIR_SSHD(umaSessao);
    }

    // A reply of many megabytes crosses several key exchanges (one per
    // megabyte), some of them while a grant of window waits to go out: the
    // reply arrives whole and the connection stays. Standard error between
    // pieces of standard output makes the reads of both streams differ in
    // size, as the worker's reads do.
    void respostaGrandeAtravesDeTrocasDeChave()
    {
        TransporteSsh x;
        QString erro;
        QVERIFY2(entrar(comTrocas, x, &erro), qPrintable(erro));
        const qsizetype antes = trocasDeChave(comTrocas);
        const QString linha = QStringLiteral(
            "for i in 1 2 3 4 5 6 7 8 9 10 11 12; do head -c 1000000 /dev/zero | tr '\\000' a; echo \"$i\" >&2; done");
        for (int volta = 0; volta < 2; ++volta) {
            const Resultado r = x.executar(linha);
            QVERIFY2(r.executou, qPrintable(r.erro + QLatin1Char('\n') + comTrocas.registro().right(600)));
            QCOMPARE(r.saidaPadrao.size(), 12000000);
            QCOMPARE(r.saidaErro.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 12);
            QVERIFY(!x.conexaoPerdida());
        }
        QVERIFY2(trocasDeChave(comTrocas) - antes >= 10, qPrintable(comTrocas.registro().right(600)));
        QVERIFY(!comTrocas.registro().contains(QStringLiteral("overflows remote window")));
        QCOMPARE(x.executar(QStringLiteral("echo ainda")).saida, QStringLiteral("ainda\n"));
    }

    // A live stream of several megabytes across key exchanges: every line
    // comes, in order, and what follows runs on the same connection.
    void fluxoAtravesDeTrocasDeChave()
    {
        TransporteSsh x;
        QString erro;
        QVERIFY2(entrar(comTrocas, x, &erro), qPrintable(erro));
        const qsizetype antes = trocasDeChave(comTrocas);
        qint64 linhas = 0;
        bool emOrdem = true;
        const Resultado r = x.executarEmFluxo(QStringLiteral("seq 1 1000000"),
                                              [&](const QString& l) {
                                                  ++linhas;
                                                  if (l.toLongLong() != linhas)
                                                      emOrdem = false;
                                              },
                                              {});
        QVERIFY2(r.executou, qPrintable(r.erro + QLatin1Char('\n') + comTrocas.registro().right(600)));
        QCOMPARE(linhas, qint64(1000000));
        QVERIFY(emOrdem);
        QVERIFY2(trocasDeChave(comTrocas) - antes >= 5, qPrintable(comTrocas.registro().right(600)));

        // A stream stopped in the middle of a key exchange's megabyte: the
        // next command runs all the same.
        qint64 vistas = 0;
        const Resultado parado = x.executarEmFluxo(
            QStringLiteral("yes linha-de-teste"), [&](const QString&) { ++vistas; }, [&] { return vistas > 300000; });
        QVERIFY(parado.executou);
        QCOMPARE(x.executar(QStringLiteral("echo depois")).saida, QStringLiteral("depois\n"));
        QVERIFY(!comTrocas.registro().contains(QStringLiteral("overflows remote window")));
    }

    // One session at a time: sshd lets a closed session go a moment after the
    // close, and an opening in that moment is refused. Commands in a row all
    // run; a stream (whose spare channel the server refuses) runs on its one
    // channel, and what follows its end or its stop runs too.
    void umaSessaoPorVez()
    {
        TransporteSsh x;
        QString erro;
        QVERIFY2(entrar(umaSessao, x, &erro), qPrintable(erro));
        for (int i = 0; i < 60; ++i) {
            const Resultado r = x.executar(QStringLiteral("echo %1").arg(i));
            QVERIFY2(r.executou, qPrintable(QStringLiteral("comando %1: %2").arg(i).arg(r.erro)));
            QCOMPARE(r.saida, QStringLiteral("%1\n").arg(i));
        }
        QStringList linhas;
        Resultado r = x.executarEmFluxo(QStringLiteral("seq 1 3"), [&](const QString& l) { linhas << l; }, {});
        QVERIFY2(r.executou, qPrintable(r.erro));
        QCOMPARE(linhas, (QStringList{"1", "2", "3"}));
        QCOMPARE(x.executar(QStringLiteral("echo a")).saida, QStringLiteral("a\n"));

        linhas.clear();
        r = x.executarEmFluxo(
            QStringLiteral("i=0; while :; do i=$((i+1)); echo $i; sleep 0.05; done"),
            [&](const QString& l) { linhas << l; }, [&] { return linhas.size() >= 3; });
        QVERIFY2(r.executou, qPrintable(r.erro));
        for (int i = 0; i < 10; ++i) {
            const Resultado depois = x.executar(QStringLiteral("echo b%1").arg(i));
            QVERIFY2(depois.executou, qPrintable(QStringLiteral("comando %1: %2").arg(i).arg(depois.erro)));
            QCOMPARE(depois.saida, QStringLiteral("b%1\n").arg(i));
        }

        // A read given up in the middle (its screen was left): the next ones
        // wait for its end and run. The output never ends by itself, so the
        // read is given up however fast the link brings it.
        int voltas = 0;
        const zuna::ResultadoBruto deixada =
            x.executarBruto(QStringLiteral("yes"), nullptr, zuna::kSilencioPadraoMs,
                            zuna::kLimiteTotalPadraoMs, [&] { return ++voltas > 50; });
        QCOMPARE(deixada.erro, TransporteSsh::mensagemDeDesistencia());
        for (int i = 0; i < 5; ++i) {
            const Resultado depois = x.executar(QStringLiteral("echo c%1").arg(i));
            QVERIFY2(depois.executou, qPrintable(QStringLiteral("comando %1: %2").arg(i).arg(depois.erro)));
            QCOMPARE(depois.saida, QStringLiteral("c%1\n").arg(i));
        }
        QVERIFY(!x.conexaoPerdida());
    }
};

// A server's rules for idle connections, as appliances set them (small
// values): the worker's session outlives them. One server, set anew for
// each rule.
class TesteTransporteSshdOcioso : public QObject {
    Q_OBJECT

    ServidorSshd servidor{QStringLiteral("zuna_ocioso")};
    QTemporaryDir pastaDeChaves;

    // Sets the server's rules, trusts its key and logs the worker in.
    void entrar(const QString& regras, zuna::Trabalhador& w)
    {
        QString erro;
        QVERIFY2(servidor.reconfigurar(regras, &erro), qPrintable(erro));
        {
            TransporteSsh sonda;
            sonda.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha(), &erro);
            QVERIFY2(zuna::chaves::gravar(sonda.chaveApresentada(), &erro), qPrintable(erro));
        }
        QSignalSpy pronta(&w, &zuna::Trabalhador::conexaoPronta);
        w.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha());
        QCOMPARE(pronta.size(), 1);
        QVERIFY2(pronta.at(0).at(0).toBool(), qPrintable(pronta.at(0).at(1).toString()));
    }

    // Runs `comando` on the worker and returns its reply.
    static zuna::Envelope responder(zuna::Trabalhador& w, const QString& comando, quint64 bilhete)
    {
        zuna::Envelope e;
        QObject ctx;
        connect(&w, &zuna::Trabalhador::respostaPronta, &ctx, [&](quint64 b, const zuna::Envelope& x) {
            if (b == bilhete)
                e = x;
        });
        w.executar(comando, QString(), false, bilhete);
        return e;
    }

    static QString respostaOk(int n) { return QStringLiteral("echo '{\"ok\":true,\"dados\":{\"n\":%1}}'").arg(n); }

private slots:
    void initTestCase()
    {
        zuna::Envelope::registrarTipo();
        ZUNA_EXIGIR_SSHD(servidor);
        QVERIFY(pastaDeChaves.isValid());
        zuna::chaves::definirArquivo(pastaDeChaves.path() + QStringLiteral("/known_hosts"));
    }

    // The server ends a connection that holds no channel for a while: the
    // user, back after it did, gets the next answer on a new connection,
    // with no loss and no new login asked.
    void conexaoSemCanalEncerradaPeloServidor()
    {
        zuna::Trabalhador w;
        entrar(QStringLiteral("UnusedConnectionTimeout 2"), w);
        QSignalSpy perdas(&w, &zuna::Trabalhador::conexaoPerdida);
        QSignalSpy refeitas(&w, &zuna::Trabalhador::conexaoRefeita);
        QTRY_VERIFY_WITH_TIMEOUT(servidor.registro().contains(QStringLiteral("terminating inactive connection")), 60000);
        for (int n = 1; n <= 2; ++n) {
            const zuna::Envelope e = responder(w, respostaOk(n), quint64(n));
            QVERIFY2(e.ok, qPrintable(e.erro));
            QCOMPARE(e.dados.value(QStringLiteral("n")).toInt(), n);
            // Said once, with the answer that needed it.
            QCOMPARE(refeitas.size(), 1);
        }
        QCOMPARE(perdas.size(), 0);
    }

    // The server asks for a sign of life every 2 s and ends the connection
    // after one unanswered: an idle user stays in.
    void lembretesDoServidorRespondidosOcioso()
    {
        zuna::Trabalhador w;
        entrar(QStringLiteral("ClientAliveInterval 2\nClientAliveCountMax 1\nLogLevel DEBUG1"), w);
        QSignalSpy perdas(&w, &zuna::Trabalhador::conexaoPerdida);
        const QString desistiu = QStringLiteral("not responding");
        const qsizetype antes = servidor.registro().count(QStringLiteral("for keepalive"));
        QTRY_VERIFY_WITH_TIMEOUT(servidor.registro().count(QStringLiteral("for keepalive")) >= antes + 3
                                     || servidor.registro().contains(desistiu),
                                 60000);
        QVERIFY2(!servidor.registro().contains(desistiu), qPrintable(servidor.registro().right(600)));
        QSignalSpy refeitas(&w, &zuna::Trabalhador::conexaoRefeita);
        const zuna::Envelope e = responder(w, respostaOk(1), 1);
        QVERIFY2(e.ok, qPrintable(e.erro));
        QCOMPARE(perdas.size(), 0);
        QCOMPARE(refeitas.size(), 0); // the same connection all along
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_transporte_sshd, TesteTransporteSshd)
ZUNA_TESTE_GUILESS_MAIN(tst_transporte_sshd_restrito, TesteTransporteSshdRestrito)
ZUNA_TESTE_GUILESS_MAIN(tst_transporte_sshd_ocioso, TesteTransporteSshdOcioso)
#include "tst_transporte_sshd.moc"
