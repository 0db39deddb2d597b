// The accounts module without an appliance: level words, the access record
// (unknown words kept), the list reader and the three checks.

#include "system/Usuarios.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::dominio::usuarios;
namespace usuarios = zuna::dominio::usuarios;

namespace {

QJsonObject json(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

QString repetir(int n, QChar c = QLatin1Char('a'))
{
    return QString(n, c);
}

} // namespace

class TesteUsuarios : public QObject {
    Q_OBJECT
private slots:
    void niveis_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<int>("nivel");
        QTest::newRow("total") << "total" << int(Nivel::Total);
        QTest::newRow("leitura") << "leitura" << int(Nivel::Leitura);
        QTest::newRow("nenhum") << "nenhum" << int(Nivel::Nenhum);
        QTest::newRow("Leitura maiúscula") << "Leitura" << int(Nivel::Total);
        QTest::newRow("NENHUM") << "NENHUM" << int(Nivel::Total);
        QTest::newRow("vazio") << "" << int(Nivel::Total);
        QTest::newRow("outra") << "admin" << int(Nivel::Total);
    }
    void niveis()
    {
        QFETCH(QString, palavra);
        QFETCH(int, nivel);
        QCOMPARE(int(nivelDeNome(palavra)), nivel);
    }

    void nomesDosNiveis()
    {
        QCOMPARE(nomeDoNivel(Nivel::Total), QStringLiteral("total"));
        QCOMPARE(nomeDoNivel(Nivel::Leitura), QStringLiteral("leitura"));
        QCOMPARE(nomeDoNivel(Nivel::Nenhum), QStringLiteral("nenhum"));
        QCOMPARE(nomeDoNivel(static_cast<Nivel>(9)), QStringLiteral("total"));
    }

    void canaisEmOrdem()
    {
        const QList<Canal>& c = canais();
        QCOMPARE(c.size(), 4);
        QCOMPARE(c[0].chave, QStringLiteral("web"));
        QCOMPARE(c[0].rotulo, QStringLiteral("Painel web"));
        QCOMPARE(c[1].chave, QStringLiteral("mobile"));
        QCOMPARE(c[1].rotulo, QStringLiteral("Celular"));
        QCOMPARE(c[2].chave, QStringLiteral("box"));
        QCOMPARE(c[2].rotulo, QStringLiteral("Zuna BOX"));
        QCOMPARE(c[3].chave, QStringLiteral("terminal"));
        QCOMPARE(c[3].rotulo, QStringLiteral("Terminal"));
        QCOMPARE(&canais(), &c);
    }

    void acessoParaJsonLevaSempreQuatroChaves()
    {
        Acesso a;
        definirNivelDoCanal(a, QStringLiteral("web"), Nivel::Leitura);
        definirNivelDoCanal(a, QStringLiteral("nada"), Nivel::Nenhum);   // unknown key: nothing
        QCOMPARE(acessoParaJson(a), json(R"({"web":"leitura","mobile":"total","box":"total","terminal":"total"})"));
        QCOMPARE(int(nivelDoCanal(a, QStringLiteral("web"))), int(Nivel::Leitura));
        QCOMPARE(int(nivelDoCanal(a, QStringLiteral("nada"))), int(Nivel::Total));
    }

    // A word the client does not know reads as Total, goes back as it came,
    // and is forgotten only when that channel is set again.
    void palavraDesconhecidaVoltaComoVeio()
    {
        const Lista l = usuarios::lerLista(json(R"({"usuarios":[{"usuario":"ana",
            "acesso":{"web":"Leitura","mobile":"","box":"nenhum","terminal":"visitante"}}]})"));
        QVERIFY(l.valido);
        Acesso a = l.contas.at(0).acesso;
        QCOMPARE(int(a.web), int(Nivel::Total));
        QCOMPARE(int(a.mobile), int(Nivel::Total));
        QCOMPARE(int(a.box), int(Nivel::Nenhum));
        bool tem = false;
        QCOMPARE(palavraDesconhecida(a, QStringLiteral("mobile"), &tem), QString());
        QVERIFY(tem);
        QCOMPARE(palavraDesconhecida(a, QStringLiteral("box"), &tem), QString());
        QVERIFY(!tem);

        definirNivelDoCanal(a, QStringLiteral("box"), Nivel::Leitura);
        QCOMPARE(acessoParaJson(a),
                 json(R"({"web":"Leitura","mobile":"","box":"leitura","terminal":"visitante"})"));

        Acesso b = a;
        QVERIFY(mesmoAcesso(a, b));
        definirNivelDoCanal(b, QStringLiteral("web"), Nivel::Total);   // chosen now: no longer the odd word
        QVERIFY(!mesmoAcesso(a, b));
        QCOMPARE(acessoParaJson(b).value(QLatin1String("web")).toString(), QStringLiteral("total"));

        Acesso c;
        definirPalavraDoCanal(c, QStringLiteral("terminal"), QStringLiteral("visitante"));
        definirPalavraDoCanal(c, QStringLiteral("web"), QStringLiteral("nenhum"));
        QCOMPARE(acessoParaJson(c), json(R"({"web":"nenhum","mobile":"total","box":"total","terminal":"visitante"})"));
    }

    void lerLista_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QStringList>("usuarios");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<bool>("samba");

        QTest::newRow("vazio") << QByteArray("{}") << false << QStringList{} << "" << false;
        QTest::newRow("sem usuarios") << QByteArray(R"({"grupo_painel":"g"})") << false << QStringList{} << "" << false;
        QTest::newRow("usuarios objeto") << QByteArray(R"({"usuarios":{"usuario":"a"}})") << false << QStringList{}
                                         << "" << false;
        QTest::newRow("lista vazia") << QByteArray(R"({"usuarios":[]})") << true << QStringList{} << "" << false;
        QTest::newRow("grupo e samba") << QByteArray(R"({"usuarios":[],"grupo_painel":"zuna","samba_disponivel":true})")
                                       << true << QStringList{} << "zuna" << true;
        QTest::newRow("samba texto") << QByteArray(R"({"usuarios":[],"grupo_painel":5,"samba_disponivel":"sim"})")
                                     << true << QStringList{} << "" << true;
        QTest::newRow("sem nome pulados na ordem")
            << QByteArray(R"({"usuarios":[{"usuario":"a"},{"usuario":""},7,{"nome":"x"},{"usuario":3},{"usuario":"b"}]})")
            << true << QStringList{"a", "b"} << "" << false;
        // Accounts came and none has a login: a failed read, never "Nenhuma conta".
        QTest::newRow("nenhuma legível") << QByteArray(R"({"usuarios":[{"usuario":""},7,{"usuario":null}]})") << false
                                         << QStringList{} << "" << false;
    }
    void lerLista()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QStringList, usuarios);
        QFETCH(QString, grupo);
        QFETCH(bool, samba);
        const Lista l = usuarios::lerLista(json(dados));
        QCOMPARE(l.valido, valido);
        QStringList nomes;
        for (const Conta& c : l.contas)
            nomes << c.usuario;
        QCOMPARE(nomes, usuarios);
        QCOMPARE(l.grupoPainel, grupo);
        QCOMPARE(l.sambaDisponivel, samba);
        // Every element no row shows is counted, for the screen to say.
        const QJsonValue elementos = json(dados).value(QLatin1String("usuarios"));
        if (elementos.isArray())
            QCOMPARE(l.ilegiveis, elementos.toArray().size() - usuarios.size());
    }

    void camposDaConta_data()
    {
        QTest::addColumn<QByteArray>("conta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("uid");
        QTest::addColumn<QString>("flags");     // bloqueado sem_senha painel samba protegida sempre as 0/1
        QTest::addColumn<QStringList>("acesso"); // web mobile box terminal as sent back

        const QStringList total{"total", "total", "total", "total"};
        QTest::newRow("completa")
            << QByteArray(R"({"usuario":"u","nome":"Ana","uid":1002,"bloqueado":true,"sem_senha":true,"painel":true,
                 "samba":true,"protegida":true,"sempre":true,
                 "acesso":{"web":"leitura","mobile":"nenhum","box":"total","terminal":"leitura"}})")
            << "Ana" << 1002 << "111111" << QStringList{"leitura", "nenhum", "total", "leitura"};
        QTest::newRow("sem acesso") << QByteArray(R"({"usuario":"u"})") << "" << 0 << "000000" << total;
        QTest::newRow("acesso não objeto") << QByteArray(R"({"usuario":"u","acesso":"total"})") << "" << 0 << "000000"
                                           << total;
        QTest::newRow("web Leitura maiúsculo fica como veio")
            << QByteArray(R"({"usuario":"u","acesso":{"web":"Leitura"}})") << "" << 0 << "000000"
            << QStringList{"Leitura", "total", "total", "total"};
        QTest::newRow("mobile número fica total")
            << QByteArray(R"({"usuario":"u","acesso":{"mobile":2}})") << "" << 0 << "000000" << total;
        QTest::newRow("uid fracionário") << QByteArray(R"({"usuario":"u","uid":1000.5})") << "" << 0 << "000000" << total;
        QTest::newRow("uid texto") << QByteArray(R"({"usuario":"u","uid":"1000"})") << "" << 1000 << "000000" << total;
        QTest::newRow("uid fora de 32 bits") << QByteArray(R"({"usuario":"u","uid":4294967296})") << "" << 0 << "000000"
                                              << total;
        QTest::newRow("uid negativo") << QByteArray(R"({"usuario":"u","uid":-2})") << "" << -2 << "000000" << total;
        QTest::newRow("flags em palavras e números")
            << QByteArray(R"({"usuario":"u","nome":7,"bloqueado":1,"sem_senha":"true","painel":"sim","samba":null,
                 "protegida":1,"sempre":"1"})")
            << "" << 0 << "111011" << total;
    }
    void camposDaConta()
    {
        QFETCH(QByteArray, conta);
        QFETCH(QString, nome);
        QFETCH(int, uid);
        QFETCH(QString, flags);
        QFETCH(QStringList, acesso);
        const Lista l = usuarios::lerLista(json("{\"usuarios\":[" + conta + "]}"));
        QCOMPARE(l.contas.size(), 1);
        const Conta& c = l.contas.at(0);
        QCOMPARE(c.nome, nome);
        QCOMPARE(c.uid, uid);
        const QString lidas = QStringLiteral("%1%2%3%4%5%6")
                                  .arg(int(c.bloqueado))
                                  .arg(int(c.semSenha))
                                  .arg(int(c.painel))
                                  .arg(int(c.samba))
                                  .arg(int(c.protegida))
                                  .arg(int(c.sempre));
        QCOMPARE(lidas, flags);
        QStringList palavras;
        for (const Canal& k : canais())
            palavras << palavraDoCanal(c.acesso, k.chave);
        QCOMPARE(palavras, acesso);
    }

    void validarUsuario_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("erro");
        const QString comprimento = QStringLiteral("O nome de usuário passa de 32 caracteres.");
        const QString inicio = QStringLiteral("O nome de usuário precisa começar com letra ou sublinhado.");
        const QString caracteres = QStringLiteral("Use só letras, números, ponto, hífen ou sublinhado no nome de usuário.");
        QTest::newRow("vazio") << "" << "Informe o nome de usuário.";
        QTest::newRow("32 permitidos") << QStringLiteral("a") + repetir(31, QLatin1Char('9')) << "";
        QTest::newRow("33 começando por dígito") << QStringLiteral("1") + repetir(32) << comprimento;
        QTest::newRow("começa por dígito") << "1maria" << inicio;
        QTest::newRow("começa por ponto") << ".maria" << inicio;
        QTest::newRow("sublinhado e mistura") << "_Maria.souza-2" << "";
        QTest::newRow("espaço") << "maria souza" << caracteres;
        QTest::newRow("cedilha") << "conceição" << caracteres;
        QTest::newRow("começa por ç") << "çaio" << inicio;
        QTest::newRow("barra") << "a/b" << caracteres;
        QTest::newRow("um caractere") << "Z" << "";
    }
    void validarUsuario()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, erro);
        QCOMPARE(usuarios::validarUsuario(usuario), erro);
    }

    void validarNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        const QString pontuacao = QStringLiteral("O nome não pode ter dois-pontos, vírgula, aspas nem barra invertida.");
        const QString quebra = QStringLiteral("Nome de exibição: sem quebra de linha nem caractere de controle.");
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("64") << repetir(64) << "";
        QTest::newRow("65") << repetir(65) << "O nome de exibição passa de 64 caracteres.";
        QTest::newRow("65 com vírgula") << repetir(64) + QLatin1Char(',') << "O nome de exibição passa de 64 caracteres.";
        QTest::newRow("acentos e espaço") << "José da Conceição" << "";
        QTest::newRow("apóstrofo") << "D'Ávila" << pontuacao;
        QTest::newRow("aspas") << "o \"chefe\"" << pontuacao;
        QTest::newRow("dois-pontos") << "a:b" << pontuacao;
        QTest::newRow("barra invertida") << "a\\b" << pontuacao;
        QTest::newRow("tab") << "a\tb" << quebra;
        QTest::newRow("quebra antes da vírgula") << "a\nb,c" << quebra;
        QTest::newRow("vírgula antes da quebra") << "a,b\nc" << pontuacao;
        QTest::newRow("DEL") << QStringLiteral("a\u007fb") << quebra;
        QTest::newRow("C1") << QStringLiteral("a\u0085b") << quebra;
        QTest::newRow("logo depois de C1") << QStringLiteral("a\u00a0b") << "";
    }
    void validarNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QCOMPARE(usuarios::validarNome(nome), erro);
    }

    void validarSenha_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("erro");
        const QString curta = QStringLiteral("A senha precisa de pelo menos 6 caracteres.");
        const QString longa = QStringLiteral("A senha é longa demais (máximo 128 caracteres).");
        QTest::newRow("5") << repetir(5) << repetir(5) << curta;
        QTest::newRow("vazia") << "" << "" << curta;
        QTest::newRow("6") << repetir(6) << repetir(6) << "";
        QTest::newRow("128") << repetir(128) << repetir(128) << "";
        QTest::newRow("129") << repetir(129) << repetir(129) << longa;
        QTest::newRow("200 com quebra") << repetir(100) + QLatin1Char('\n') + repetir(99) << "x" << longa;
        QTest::newRow("quebra") << "abc\ndef" << "abc\ndef" << "A senha não pode conter quebra de linha.";
        QTest::newRow("retorno") << "abc\rdef" << "abc\rdef" << "A senha não pode conter quebra de linha.";
        QTest::newRow("tab aceito") << "abc\tdef" << "abc\tdef" << "";
        QTest::newRow("espaços aceitos") << "  segredo  " << "  segredo  " << "";
        QTest::newRow("só maiúsculas diferem") << "Segredo1" << "segredo1" << "As duas senhas não são iguais.";
        QTest::newRow("confirmação curta") << "segredo1" << "seg" << "As duas senhas não são iguais.";
    }
    void validarSenha()
    {
        QFETCH(QString, senha);
        QFETCH(QString, confirmacao);
        QFETCH(QString, erro);
        QCOMPARE(usuarios::validarSenha(senha, confirmacao), erro);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_usuarios, TesteUsuarios)
#include "tst_usuarios.moc"
