// The file server's pure rules: reading shares and accounts, what a share
// exposes, every validator, and the shared path resolver and single-line
// check.
#include "services/Arquivos.h"
#include "services/Checagens.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace arquivos = zuna::dominio::arquivos;
namespace servicos = zuna::dominio::servicos;
using arquivos::Compartilhamento;
using arquivos::Conta;

namespace chkArquivos {

QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

Compartilhamento share(const QString& pasta, bool somenteLeitura, bool visitante, const QString& usuarios = {},
                       const QString& maquinas = {}, const QString& barradas = {})
{
    Compartilhamento c;
    c.name = QStringLiteral("x");
    c.path = pasta;
    c.read_only = somenteLeitura;
    c.guest_ok = visitante;
    c.valid_users = usuarios;
    c.hosts_allow = maquinas;
    c.hosts_deny = barradas;
    return c;
}

const QString kDiscoLeitura =
    QStringLiteral("entrega o DISCO INTEIRO para leitura — inclusive configuração e arquivos do sistema");
const QString kDiscoEscrita =
    QStringLiteral("entrega o DISCO INTEIRO com permissão de ESCRITA — quem entrar pode apagar o sistema");
const QString kVisitanteEscrita =
    QStringLiteral("aceita visitante SEM SENHA e permite escrita — qualquer um na rede pode apagar e gravar aqui");
const QString kVisitanteLeitura = QStringLiteral("aceita visitante sem senha (só leitura)");
const QString kSemLimite = QStringLiteral("não limita usuários nem máquinas, e permite escrita");

} // namespace chkArquivos

Q_DECLARE_METATYPE(zuna::dominio::arquivos::Compartilhamento)

class TesteArquivosChecagens : public QObject {
    Q_OBJECT
private slots:
    void leituraDoCompartilhamento_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("createMask");
        QTest::addColumn<QString>("directoryMask");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("problemas");
        QTest::addColumn<QString>("espacoLivre");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<int>("id");

        QTest::newRow("vazio: os padrões") << QByteArray("{}") << "0664"
                                           << "0775" << true << QStringList() << "" << true << 0;
        QTest::newRow("máscara vazia e numérica") << QByteArray(R"({"create_mask":"","directory_mask":775})") << "0664"
                                                  << "0775" << true << QStringList() << "" << true << 0;
        QTest::newRow("máscara guardada") << QByteArray(R"({"create_mask":"0600","directory_mask":"0700"})") << "0600"
                                          << "0700" << true << QStringList() << "" << true << 0;
        QTest::newRow("problemas sem ok não contam") << QByteArray(R"({"problemas":["a pasta sumiu"]})") << "0664"
                                                     << "0775" << true << QStringList() << "" << true << 0;
        QTest::newRow("ok falso: só os textos não vazios")
            << QByteArray(R"({"ok":false,"problemas":["um","",3,"dois",null]})") << "0664"
            << "0775" << false << QStringList{"um", "dois"} << "" << true << 0;
        QTest::newRow("ok em palavra") << QByteArray(R"({"ok":"false","problemas":["x"]})") << "0664"
                                       << "0775" << false << QStringList{"x"} << "" << true << 0;
        QTest::newRow("ok que não se entende") << QByteArray(R"({"ok":"talvez","problemas":["x"]})") << "0664"
                                               << "0775" << true << QStringList{"x"} << "" << true << 0;
        QTest::newRow("problemas que não é lista") << QByteArray(R"({"ok":false,"problemas":"x"})") << "0664"
                                                   << "0775" << false << QStringList() << "" << true << 0;
        QTest::newRow("número e flag em texto") << QByteArray(R"({"espaco_livre":412,"read_only":"no","id":"7"})")
                                                << "0664"
                                                << "0775" << true << QStringList() << "" << false << 7;
        QTest::newRow("flag em número") << QByteArray(R"({"read_only":0,"id":" 12 "})") << "0664"
                                        << "0775" << true << QStringList() << "" << false << 12;
        QTest::newRow("id e flag que não se entendem") << QByteArray(R"({"read_only":"talvez","id":"sete"})")
                                                       << "0664"
                                                       << "0775" << true << QStringList() << "" << true << 0;
        QTest::newRow("tipos certos") << QByteArray(R"({"espaco_livre":"412 GB","read_only":false,"id":7})") << "0664"
                                      << "0775" << true << QStringList() << "412 GB" << false << 7;
        QTest::newRow("id fracionário") << QByteArray(R"({"id":7.5})") << "0664"
                                        << "0775" << true << QStringList() << "" << true << 0;
    }
    void leituraDoCompartilhamento()
    {
        QFETCH(QByteArray, elemento);
        const Compartilhamento c = arquivos::lerCompartilhamento(chkArquivos::json(elemento.constData()));
        QTEST(c.create_mask, "createMask");
        QTEST(c.directory_mask, "directoryMask");
        QTEST(c.ok, "ok");
        QTEST(c.problemas, "problemas");
        QTEST(c.espaco_livre, "espacoLivre");
        QTEST(c.read_only, "somenteLeitura");
        QTEST(c.id, "id");
    }

    // A default share is the table's defaults; texts are not trimmed on reading.
    void padroesEBrancos()
    {
        const Compartilhamento padrao;
        QCOMPARE(padrao.id, 0);
        QVERIFY(!padrao.browseable && padrao.read_only && !padrao.guest_ok && padrao.ok && padrao.pasta_existe);
        QVERIFY(!padrao.caminho_duplicado);
        const Compartilhamento c = arquivos::lerCompartilhamento(
            chkArquivos::json(R"({"name":" a ","comment":" b ","pasta_existe":false,"caminho_duplicado":true})"));
        QCOMPARE(c.name, QStringLiteral(" a "));
        QCOMPARE(c.comment, QStringLiteral(" b "));
        QVERIFY(!c.pasta_existe);
        QVERIFY(c.caminho_duplicado);
    }

    void leituraDasContas()
    {
        const QList<Conta> contas = arquivos::lerContas(chkArquivos::json(R"({"usuarios":[
            {"username":"maria","full_name":"Maria","enabled":false,"is_zuna_smb":true},
            {"username":"root"},
            {"full_name":"sem nome"},
            {"username":""},
            "texto",
            {"username":"ana","enabled":"false","is_zuna_smb":1},
            {"username":"bia","enabled":"talvez","is_zuna_smb":"SIM"}]})"));
        QCOMPARE(contas.size(), 3);
        QCOMPARE(contas.at(0).username, QStringLiteral("maria"));
        QVERIFY(!contas.at(0).enabled);
        QVERIFY(contas.at(0).is_zuna_smb);
        // Missing keys: released, and not created here.
        QVERIFY(contas.at(1).enabled);
        QVERIFY(!contas.at(1).is_zuna_smb);
        // Flags written as words or numbers read as what they say.
        QCOMPARE(contas.at(2).username, QStringLiteral("ana"));
        QVERIFY(!contas.at(2).enabled);
        QVERIFY(contas.at(2).is_zuna_smb);
        // A word that says neither leaves the account out, counted, never
        // read as released or blocked (with those without a name).
        QCOMPARE(arquivos::lerContas(chkArquivos::json(R"({"usuarios":[
            {"username":"root"},{"username":"bia","enabled":"talvez"}]})")).ilegiveis, qsizetype(1));
        // No array: no account.
        QVERIFY(arquivos::lerContas(chkArquivos::json(R"({"usuarios":{"username":"x"}})")).isEmpty());
        QVERIFY(arquivos::lerContas(QJsonObject()).isEmpty());
    }

    void caminhoResolvido_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("resolvido");
        QTest::newRow("raiz") << "/"
                              << "/";
        QTest::newRow("barras repetidas") << "//"
                                          << "/";
        QTest::newRow("ponto") << "/."
                               << "/";
        QTest::newRow("ponto e barra") << "/./"
                                       << "/";
        QTest::newRow("acima da raiz") << "/.."
                                       << "/";
        QTest::newRow("sobe e volta") << "/srv/.."
                                      << "/";
        QTest::newRow("mistura") << "//srv/./a/../b/"
                                 << "/srv/b";
        QTest::newRow("sai da pasta do site") << "/usr/local/www/x/../../../../etc"
                                              << "/etc";
        QTest::newRow("barra dupla no meio") << "/usr/local/www//zuna"
                                             << "/usr/local/www/zuna";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("relativo") << "a/./b/.."
                                  << "a";
        QTest::newRow("relativo que sobe") << "a/../../b"
                                           << "../b";
        QTest::newRow("só ponto") << "."
                                  << ".";
        QTest::newRow("nome com pontos") << "/a/..b/...c"
                                         << "/a/..b/...c";
    }
    void caminhoResolvido()
    {
        QFETCH(QString, caminho);
        QTEST(servicos::resolverCaminho(caminho), "resolvido");
    }

    // The tolerant readers shared by the three servers: a value understood
    // in another spelling, and what is not understood.
    void leitoresTolerantes_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<int>("flag"); // -1: not understood (the default, true, comes back)
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("numeroEntendido");
        QTest::newRow("true") << QJsonValue(true) << 1 << 7 << false;
        QTest::newRow("false") << QJsonValue(false) << 0 << 7 << false;
        QTest::newRow("1") << QJsonValue(1) << 1 << 1 << true;
        QTest::newRow("0") << QJsonValue(0) << 0 << 0 << true;
        QTest::newRow("2") << QJsonValue(2) << -1 << 2 << true;
        QTest::newRow("texto 0") << QJsonValue(QStringLiteral("0")) << 0 << 0 << true;
        QTest::newRow("texto 8081") << QJsonValue(QStringLiteral(" 8081 ")) << -1 << 8081 << true;
        QTest::newRow("texto negativo") << QJsonValue(QStringLiteral("-2")) << -1 << -2 << true;
        QTest::newRow("NO") << QJsonValue(QStringLiteral("NO")) << 0 << 7 << false;
        QTest::newRow("Yes") << QJsonValue(QStringLiteral("Yes")) << 1 << 7 << false;
        QTest::newRow("off") << QJsonValue(QStringLiteral("off")) << 0 << 7 << false;
        QTest::newRow("On") << QJsonValue(QStringLiteral("On")) << 1 << 7 << false;
        QTest::newRow("FALSE") << QJsonValue(QStringLiteral("FALSE")) << 0 << 7 << false;
        QTest::newRow("não") << QJsonValue(QStringLiteral("não")) << 0 << 7 << false;
        QTest::newRow("talvez") << QJsonValue(QStringLiteral("talvez")) << -1 << 7 << false;
        QTest::newRow("número com texto") << QJsonValue(QStringLiteral("80abc")) << -1 << 7 << false;
        QTest::newRow("além de 32 bits") << QJsonValue(QStringLiteral("3000000000")) << -1 << 7 << false;
        QTest::newRow("fração") << QJsonValue(2.5) << -1 << 2 << false;
        QTest::newRow("nulo") << QJsonValue() << -1 << 7 << false;
    }
    void leitoresTolerantes()
    {
        QFETCH(QJsonValue, valor);
        QFETCH(int, flag);
        const QJsonObject o{{QStringLiteral("k"), valor}};
        bool entendido = false;
        const bool lido = servicos::lerFlag(o, "k", true, &entendido);
        QCOMPARE(entendido, flag >= 0);
        QCOMPARE(lido, flag != 0);
        QTEST(servicos::lerNumero(o, "k", 7, &entendido), "numero");
        QTEST(entendido, "numeroEntendido");
        QVERIFY(!servicos::lerFlag(QJsonObject(), "k", false, &entendido));
        QVERIFY(!entendido);
    }

    // What an untouched key sends: the contract's type when what was read
    // says the same, else the value as read; an edited key as edited.
    void conservarIntocados_data()
    {
        QTest::addColumn<QJsonValue>("lido");
        QTest::addColumn<QJsonValue>("semEdicao"); // what the record as read would send
        QTest::addColumn<QJsonValue>("enviado");   // what the form would send
        QTest::addColumn<QJsonValue>("vai");
        const QJsonValue ausente = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("mesmo tipo") << QJsonValue(80) << QJsonValue(80) << QJsonValue(80) << QJsonValue(80);
        QTest::newRow("número em texto") << QJsonValue(QStringLiteral("8081")) << QJsonValue(8081)
                                         << QJsonValue(8081) << QJsonValue(8081);
        QTest::newRow("flag em palavra") << QJsonValue(QStringLiteral("no")) << QJsonValue(false)
                                         << QJsonValue(false) << QJsonValue(false);
        QTest::newRow("texto em número") << QJsonValue(20) << QJsonValue(QStringLiteral("20"))
                                         << QJsonValue(QStringLiteral("20")) << QJsonValue(QStringLiteral("20"));
        QTest::newRow("máscara em número") << QJsonValue(664) << QJsonValue(QStringLiteral("0664"))
                                           << QJsonValue(QStringLiteral("0664")) << QJsonValue(664);
        QTest::newRow("palavra que não se entende") << QJsonValue(QStringLiteral("talvez")) << QJsonValue(true)
                                                    << QJsonValue(true) << QJsonValue(QStringLiteral("talvez"));
        QTest::newRow("brancos em volta") << QJsonValue(QStringLiteral(" a ")) << QJsonValue(QStringLiteral("a"))
                                          << QJsonValue(QStringLiteral("a")) << QJsonValue(QStringLiteral(" a "));
        QTest::newRow("fração") << QJsonValue(2.5) << QJsonValue(2) << QJsonValue(2) << QJsonValue(2.5);
        QTest::newRow("editado") << QJsonValue(QStringLiteral("talvez")) << QJsonValue(true) << QJsonValue(false)
                                 << QJsonValue(false);
        QTest::newRow("editado, com brancos") << QJsonValue(QStringLiteral(" a ")) << QJsonValue(QStringLiteral("a"))
                                              << QJsonValue(QStringLiteral("b")) << QJsonValue(QStringLiteral("b"));
        QTest::newRow("não lido") << ausente << QJsonValue(60) << QJsonValue(60) << QJsonValue(60);
    }
    void conservarIntocados()
    {
        QFETCH(QJsonValue, lido);
        QFETCH(QJsonValue, semEdicao);
        QFETCH(QJsonValue, enviado);
        QJsonObject comoLido;
        if (!lido.isUndefined())
            comoLido.insert(QStringLiteral("k"), lido);
        const QJsonObject vai =
            servicos::conservarIntocados(QJsonObject{{QStringLiteral("k"), enviado}}, comoLido,
                                         QJsonObject{{QStringLiteral("k"), semEdicao}});
        QTEST(vai.value(QLatin1String("k")), "vai");
        QCOMPARE(vai.size(), 1);
    }

    void linhaUnica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("simples") << "pasta do setor" << true;
        QTest::newRow("acentos e símbolos") << "ação; [x] <b>&" << true;
        QTest::newRow("vazio") << "" << true;
        QTest::newRow("quebra de linha") << "a\nb" << false;
        QTest::newRow("retorno") << "a\rb" << false;
        QTest::newRow("tabulação") << "a\tb" << false;
        QTest::newRow("nulo") << QString(QChar(0)) << false;
        QTest::newRow("DEL") << QString(QChar(0x7f)) << false;
        QTest::newRow("C1") << QString(QChar(0x85)) << false;
        QTest::newRow("separador de linha Unicode (não é Cc)") << QString(QChar(0x2028)) << true;
    }
    void linhaUnica()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        const QString erro = servicos::validarLinhaUnica(QStringLiteral("Comentário"), texto);
        QCOMPARE(erro.isEmpty(), aceito);
        if (!aceito)
            QCOMPARE(erro, QStringLiteral("Comentário: sem quebra de linha nem caractere de controle."));
    }

    void raiz_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("raiz");
        QTest::newRow("barra com brancos") << "  /  " << true;
        QTest::newRow("barras") << "///" << true;
        QTest::newRow("ponto") << "/." << true;
        QTest::newRow("ponto e barra") << "/./" << true;
        QTest::newRow("acima da raiz") << "/.." << true;
        QTest::newRow("sobe de /srv") << "/srv/.." << true;
        QTest::newRow("sobe duas vezes") << "/srv/a/../../" << true;
        QTest::newRow("pasta comum") << "/HD_01/publico" << false;
        QTest::newRow("sobe só um nível") << "/srv/a/.." << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("relativo") << "." << false;
    }
    void raiz()
    {
        QFETCH(QString, pasta);
        QTEST(arquivos::compartilhaRaiz(chkArquivos::share(pasta, true, false)), "raiz");
    }

    void riscos_data()
    {
        using chkArquivos::share;
        QTest::addColumn<Compartilhamento>("compartilhamento");
        QTest::addColumn<QStringList>("riscos");
        QTest::newRow("raiz gravável com visitante")
            << share("/", false, true) << QStringList{chkArquivos::kDiscoEscrita, chkArquivos::kVisitanteEscrita};
        QTest::newRow("raiz só leitura, com usuários")
            << share("/..", true, false, "maria") << QStringList{chkArquivos::kDiscoLeitura};
        QTest::newRow("raiz gravável sem limite")
            << share("/srv/..", false, false) << QStringList{chkArquivos::kDiscoEscrita, chkArquivos::kSemLimite};
        QTest::newRow("visitante só leitura") << share("/d", true, true) << QStringList{chkArquivos::kVisitanteLeitura};
        QTest::newRow("pasta comum só leitura sem limite") << share("/d", true, false) << QStringList();
        QTest::newRow("pasta comum gravável sem limite")
            << share("/d", false, false) << QStringList{chkArquivos::kSemLimite};
        QTest::newRow("barradas não limitam")
            << share("/d", false, false, "", "", "10.0.0.9") << QStringList{chkArquivos::kSemLimite};
        QTest::newRow("brancos não limitam")
            << share("/d", false, false, "  ", " ") << QStringList{chkArquivos::kSemLimite};
        QTest::newRow("máquinas limitam") << share("/d", false, false, "", "192.168.1.0/24") << QStringList();
        QTest::newRow("usuários limitam") << share("/d", false, false, "@financeiro") << QStringList();
    }
    void riscos()
    {
        QFETCH(Compartilhamento, compartilhamento);
        QTEST(arquivos::riscosDoCompartilhamento(compartilhamento), "riscos");
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("validador");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("mensagem");
        const QString longo = QStringLiteral("Informe o nome do compartilhamento.");
        const QString colchetes = QStringLiteral("O nome não pode ter colchetes nem quebras de linha.");
        QTest::newRow("nome vazio") << "nome"
                                    << "   " << longo;
        QTest::newRow("nome de 79") << "nome" << QString(79, QLatin1Char('a')) << "";
        QTest::newRow("nome de 80") << "nome" << QString(80, QLatin1Char('a')) << "O nome é longo demais.";
        QTest::newRow("nome com colchete") << "nome"
                                           << "a[b" << colchetes;
        QTest::newRow("nome com tabulação dentro") << "nome"
                                                   << "a\tb" << colchetes;
        QTest::newRow("nome com tabulação no fim") << "nome"
                                                   << "ab\t"
                                                   << "";
        QTest::newRow("nome com espaço") << "nome"
                                         << "a b"
                                         << "";

        QTest::newRow("pasta vazia") << "pasta"
                                     << ""
                                     << "Informe a pasta a compartilhar.";
        QTest::newRow("pasta relativa") << "pasta"
                                        << "HD_01/x"
                                        << "A pasta precisa começar com \"/\" (caminho completo).";
        QTest::newRow("pasta com brancos") << "pasta"
                                           << "  /HD_01/x "
                                           << "";

        const QString forma = QStringLiteral("A permissão tem quatro dígitos e começa com 0 (ex.: 0664).");
        const QString digitos = QStringLiteral("Cada dígito da permissão vai de 0 a 7 (ex.: 0664).");
        QTest::newRow("permissão certa") << "permissao"
                                         << "0664"
                                         << "";
        QTest::newRow("permissão com brancos") << "permissao"
                                               << " 0775 "
                                               << "";
        QTest::newRow("permissão vazia") << "permissao"
                                         << " "
                                         << "Informe a permissão (por exemplo 0664).";
        QTest::newRow("três dígitos") << "permissao"
                                      << "664" << forma;
        QTest::newRow("sem zero na frente") << "permissao"
                                            << "1664" << forma;
        QTest::newRow("um oito") << "permissao"
                                 << "0684" << digitos;
        QTest::newRow("uma letra") << "permissao"
                                   << "06a4" << digitos;

        QTest::newRow("conta certa") << "conta"
                                     << "ana_b-2"
                                     << "";
        QTest::newRow("conta vazia") << "conta"
                                     << " "
                                     << "Informe o nome da conta.";
        QTest::newRow("conta com acento") << "conta"
                                          << "joão"
                                          << "O nome da conta só aceita letras, números, _ e -. Encontrei \"ã\".";
        QTest::newRow("conta com ponto") << "conta"
                                         << "joao.silva"
                                         << "O nome da conta só aceita letras, números, _ e -. Encontrei \".\".";
        QTest::newRow("conta com espaço") << "conta"
                                          << "a b"
                                          << "O nome da conta só aceita letras, números, _ e -. Encontrei \" \".";

        QTest::newRow("senha um branco") << "senha"
                                         << " "
                                         << "";
        QTest::newRow("senha com tabulação") << "senha"
                                             << "a\tb"
                                             << "";
        QTest::newRow("senha vazia") << "senha"
                                     << ""
                                     << "Informe a senha.";
        QTest::newRow("senha com quebra") << "senha"
                                          << "a\nb"
                                          << "A senha não pode ter quebra de linha.";
        QTest::newRow("senha com retorno") << "senha"
                                           << "ab\r"
                                           << "A senha não pode ter quebra de linha.";
    }
    void validadores()
    {
        QFETCH(QString, validador);
        QFETCH(QString, entrada);
        QString obtida;
        if (validador == QLatin1String("nome"))
            obtida = arquivos::validarNomeDoCompartilhamento(entrada);
        else if (validador == QLatin1String("pasta"))
            obtida = arquivos::validarPasta(entrada);
        else if (validador == QLatin1String("permissao"))
            obtida = arquivos::validarPermissao(entrada);
        else if (validador == QLatin1String("conta"))
            obtida = arquivos::validarNomeDaConta(entrada);
        else
            obtida = arquivos::validarSenha(entrada);
        QTEST(obtida, "mensagem");
    }

    void nomeUnico_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("o próprio, pelo nome de sempre") << 2 << "Financeiro"
                                                        << "";
        QTest::newRow("novo, em outra caixa") << 0 << " PUBLICO "
                                              << "Já existe um compartilhamento chamado \"PUBLICO\".";
        QTest::newRow("renomeado para o de outro") << 2 << "publico"
                                                   << "Já existe um compartilhamento chamado \"publico\".";
        QTest::newRow("nome livre") << 0 << "novo"
                                    << "";
    }
    void nomeUnico()
    {
        QFETCH(int, id);
        QFETCH(QString, nome);
        Compartilhamento a;
        a.id = 1;
        a.name = QStringLiteral("publico");
        Compartilhamento b;
        b.id = 2;
        b.name = QStringLiteral("financeiro");
        Compartilhamento candidato;
        candidato.id = id;
        candidato.name = nome;
        QTEST(arquivos::validarNomeUnico({a, b}, candidato), "mensagem");
        QVERIFY(arquivos::validarNomeUnico({}, candidato).isEmpty());
    }

    void contas()
    {
        Conta propria;
        propria.username = QStringLiteral("maria");
        propria.is_zuna_smb = true;
        Conta alheia;
        alheia.username = QStringLiteral("root");
        QVERIFY(arquivos::validarContaPropria(propria).isEmpty());
        QCOMPARE(arquivos::validarContaPropria(alheia),
                 QStringLiteral("Esta conta já existia no equipamento e não foi criada aqui. Mexer nela mudaria o "
                                "acesso da pessoa a outras coisas além dos compartilhamentos."));
        // A new account may not take the name of one listed, the appliance's own included.
        QCOMPARE(arquivos::validarContaNova({propria, alheia}, QStringLiteral(" root ")),
                 QStringLiteral("Já existe uma conta chamada \"root\"."));
        QCOMPARE(arquivos::validarContaNova({propria, alheia}, QStringLiteral("maria")),
                 QStringLiteral("Já existe uma conta chamada \"maria\"."));
        QVERIFY(arquivos::validarContaNova({propria, alheia}, QStringLiteral("Maria")).isEmpty());
        QVERIFY(arquivos::validarContaNova({}, QStringLiteral("maria")).isEmpty());
    }

    // The texts the tool writes into the server's configuration, in the form's order.
    void textosDoCompartilhamento()
    {
        Compartilhamento c;
        c.path = QStringLiteral("/HD_01/x\n"); // trimmed away before it is sent: accepted
        QVERIFY(arquivos::validarTextosDoCompartilhamento(c).isEmpty());
        c.force_group = QStringLiteral("a\nb");
        c.comment = QStringLiteral("x\ninclude = /etc/outro.conf");
        QCOMPARE(arquivos::validarTextosDoCompartilhamento(c),
                 QStringLiteral("Comentário: sem quebra de linha nem caractere de controle."));
        c.comment.clear();
        QCOMPARE(arquivos::validarTextosDoCompartilhamento(c),
                 QStringLiteral("Gravar como (grupo): sem quebra de linha nem caractere de controle."));
        c.force_group.clear();
        c.hosts_deny = QStringLiteral("10.0.0.1\t10.0.0.2");
        QCOMPARE(arquivos::validarTextosDoCompartilhamento(c),
                 QStringLiteral("Máquinas barradas: sem quebra de linha nem caractere de controle."));
    }

    // The saved object: nineteen keys, texts trimmed, checks never sent.
    // A new share: the nineteen settings, texts trimmed.
    void objetoDeUmNovo()
    {
        Compartilhamento c;
        c.name = QStringLiteral(" docs ");
        c.path = QStringLiteral(" /HD_01/docs ");
        c.force_create_mode = QStringLiteral(" 0660 ");
        c.read_only = false;
        const QJsonObject o = arquivos::objetoDoCompartilhamento(c);
        QCOMPARE(o.size(), 19);
        QCOMPARE(o.value(QLatin1String("id")), QJsonValue(0));
        QCOMPARE(o.value(QLatin1String("name")).toString(), QStringLiteral("docs"));
        QCOMPARE(o.value(QLatin1String("path")).toString(), QStringLiteral("/HD_01/docs"));
        QCOMPARE(o.value(QLatin1String("force_create_mode")).toString(), QStringLiteral("0660"));
        QCOMPARE(o.value(QLatin1String("comment")), QJsonValue(QString()));
        QCOMPARE(o.value(QLatin1String("read_only")), QJsonValue(false));
        QCOMPARE(o.value(QLatin1String("create_mask")).toString(), QStringLiteral("0664"));
    }

    // A stored share: what the user did not touch goes back as read (blanks,
    // a mask written as a number, unknown keys), what was understood in
    // another spelling goes in the contract's type, what was edited is
    // trimmed, and the tool's check results never go.
    void objetoDeUmLido()
    {
        const QJsonObject lido = chkArquivos::json(
            R"({"id":"3","name":" docs ","path":"/HD_01/docs","comment":" c ","ok":false,"problemas":["x"],
                "espaco_livre":"1 GB","force_create_mode":" 0660 ","hide_unreadable":"yes","read_only":"no",
                "browseable":"yes","guest_ok":"talvez","create_mask":664,"vfs_objects":"recycle"})");
        Compartilhamento c = arquivos::lerCompartilhamento(lido);
        QVERIFY(!c.read_only);
        QVERIFY(c.browseable);
        const Compartilhamento original = c;

        // Untouched: nothing to send; what would go is what was stored.
        QVERIFY(arquivos::compartilhamentoSemMudanca(original, c));
        QJsonObject o = arquivos::objetoDoCompartilhamento(c);
        QCOMPARE(o.value(QLatin1String("id")), QJsonValue(3));
        QCOMPARE(o.value(QLatin1String("name")), QJsonValue(QStringLiteral(" docs ")));
        QCOMPARE(o.value(QLatin1String("force_create_mode")), QJsonValue(QStringLiteral(" 0660 ")));
        QCOMPARE(o.value(QLatin1String("create_mask")), QJsonValue(664));
        QCOMPARE(o.value(QLatin1String("read_only")), QJsonValue(false));
        QCOMPARE(o.value(QLatin1String("browseable")), QJsonValue(true));
        QCOMPARE(o.value(QLatin1String("guest_ok")), QJsonValue(QStringLiteral("talvez")));
        QCOMPARE(o.value(QLatin1String("vfs_objects")), QJsonValue(QStringLiteral("recycle")));
        for (const char* chave : {"ok", "problemas", "espaco_livre", "pasta_existe", "uso_pct"})
            QVERIFY2(!o.contains(QLatin1String(chave)), chave);

        // Edited fields go as edited (trimmed); the rest stays as read.
        c.comment = QStringLiteral("  novo ");
        c.guest_ok = true;
        c.create_mask = QStringLiteral("0660");
        QVERIFY(!arquivos::compartilhamentoSemMudanca(original, c));
        o = arquivos::objetoDoCompartilhamento(c);
        QCOMPARE(o.value(QLatin1String("comment")), QJsonValue(QStringLiteral("novo")));
        QCOMPARE(o.value(QLatin1String("guest_ok")), QJsonValue(true));
        QCOMPARE(o.value(QLatin1String("create_mask")), QJsonValue(QStringLiteral("0660")));
        QCOMPARE(o.value(QLatin1String("name")), QJsonValue(QStringLiteral(" docs ")));
        QCOMPARE(o.value(QLatin1String("vfs_objects")), QJsonValue(QStringLiteral("recycle")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_arquivos_checagens, TesteArquivosChecagens)
#include "tst_arquivos_checagens.moc"
