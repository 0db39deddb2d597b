// The PPP field checks, their two helpers and the state of a client
// connection: every message exactly, both ends of each range, lengths counted
// after trimming, the first bad character, the duplicate and reference rules.

#include "network/Ip.h"
#include "ppp/Checagens.h"
#include "ppp/Ppp.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace ppp = zuna::dominio::ppp;

using Checagem = QString (*)(const QString&);
Q_DECLARE_METATYPE(Checagem)

namespace {

const QString kNomeLongo = QStringLiteral("O nome é longo demais (máximo 63 caracteres).");
const QString kMtuInteiro = QStringLiteral("O MTU é um número inteiro.");
const QString kMtuFaixa = QStringLiteral("Numa conexão PPPoE o MTU vai de 576 a 1500 (o comum é 1492).");
const QString kServidor = QStringLiteral("Use só o endereço ou o nome do servidor.");
const QString kSessoes = QStringLiteral("O máximo de conexões ao mesmo tempo vai de 1 a 10000.");
const QString kIntervalo = QStringLiteral("O intervalo de verificação vai de 0 a 300 segundos.");
const QString kConsole = QStringLiteral("A porta de console vai de 1024 a 65535 (ou vazia para desligar).");
const QString kEscuta = QStringLiteral("A porta de escuta vai de 1 a 65535.");
const QString kControle = QStringLiteral("A senha tem um caractere de controle que o serviço não aceita.");

QString nomeInvalido(const QString& c)
{
    return QStringLiteral("O nome só aceita letras, números, _ e -. Encontrei \"%1\".").arg(c);
}

QString usuarioInvalido(const QString& c)
{
    return QStringLiteral("O usuário só aceita letras, números, _, -, @ e ponto. Encontrei \"%1\".").arg(c);
}

ppp::PoolDeEnderecos poolPppChecagens(int id, const QString& nome, const QString& inicio = {}, const QString& fim = {})
{
    ppp::PoolDeEnderecos p;
    p.id = id;
    p.nome = nome;
    p.inicio = inicio;
    p.fim = fim;
    return p;
}

ppp::PerfilDeAcesso perfilPppChecagens(int id, const QString& nome, const QString& faixa = {})
{
    ppp::PerfilDeAcesso p;
    p.id = id;
    p.nome = nome;
    p.faixa = faixa;
    return p;
}

ppp::UsuarioQueDisca usuarioPppChecagens(int id, const QString& nome, const QString& perfilDoUsuario = {})
{
    ppp::UsuarioQueDisca u;
    u.id = id;
    u.usuario = nome;
    u.perfil = perfilDoUsuario;
    return u;
}

} // namespace

class TestePppChecagens : public QObject {
    Q_OBJECT

private slots:
    // Every text check: the field text and the exact answer ("" = accepted).
    void textos_data()
    {
        QTest::addColumn<Checagem>("checagem");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        const QString a63 = QString(63, QLatin1Char('a'));
        auto linha = [](const char* nome, Checagem c, const QString& texto, const QString& esperado) {
            QTest::newRow(nome) << c << texto << esperado;
        };
        // Connection name: 63 UTF-16 units after trimming.
        linha("conexão vazia", ppp::validarNomeDaConexao, QStringLiteral("   "),
              QStringLiteral("Informe o nome da conexão."));
        linha("conexão 63", ppp::validarNomeDaConexao, a63, QString());
        linha("conexão 63 com brancos", ppp::validarNomeDaConexao, QStringLiteral("  ") + a63 + QStringLiteral("\t"),
              QString());
        linha("conexão 64", ppp::validarNomeDaConexao, a63 + QLatin1Char('b'), kNomeLongo);
        // 32 characters outside the BMP are 64 UTF-16 units.
        QString emojis;
        for (int i = 0; i < 32; ++i)
            emojis += QString::fromUcs4(U"\U0001F600", 1);
        linha("conexão 64 unidades", ppp::validarNomeDaConexao, emojis, kNomeLongo);
        // Provider user: 127 units.
        linha("usuário provedor vazio", ppp::validarUsuarioDoProvedor, QString(),
              QStringLiteral("Informe o usuário que o provedor forneceu."));
        linha("usuário provedor 127", ppp::validarUsuarioDoProvedor, QString(127, QLatin1Char('u')), QString());
        linha("usuário provedor 128", ppp::validarUsuarioDoProvedor, QString(128, QLatin1Char('u')),
              QStringLiteral("O usuário é longo demais."));
        // Provider password: as typed.
        linha("senha provedor vazia", ppp::validarSenhaDoProvedor, QString(),
              QStringLiteral("Informe a senha do provedor."));
        linha("senha provedor um branco", ppp::validarSenhaDoProvedor, QStringLiteral(" "), QString());
        // Server address.
        linha("servidor vazio", ppp::validarEnderecoDoServidor, QStringLiteral(" "),
              QStringLiteral("Informe o endereço do servidor."));
        linha("servidor com porta", ppp::validarEnderecoDoServidor, QStringLiteral(" vpn-1.example.com:1701 "),
              QString());
        linha("servidor acentuado", ppp::validarEnderecoDoServidor, QStringLiteral("vpn.ação.br"), QString());
        linha("servidor com letra fora do BMP", ppp::validarEnderecoDoServidor,
              QStringLiteral("vpn.") + QString::fromUcs4(U"\U00010400", 1), QString());
        linha("servidor com emoji", ppp::validarEnderecoDoServidor,
              QStringLiteral("vpn.") + QString::fromUcs4(U"\U0001F600", 1), kServidor);
        linha("servidor com branco", ppp::validarEnderecoDoServidor, QStringLiteral("vpn example.com"), kServidor);
        linha("servidor com barra", ppp::validarEnderecoDoServidor, QStringLiteral("vpn.example.com/l2tp"), kServidor);
        linha("servidor com arroba", ppp::validarEnderecoDoServidor, QStringLiteral("eu@vpn"), kServidor);
        linha("servidor com sublinhado", ppp::validarEnderecoDoServidor, QStringLiteral("vpn_1"), kServidor);
        // MTU.
        linha("mtu vazio", ppp::validarMtu, QStringLiteral("  "), QString());
        linha("mtu 1492 com brancos", ppp::validarMtu, QStringLiteral(" 1492 "), QString());
        linha("mtu 576", ppp::validarMtu, QStringLiteral("576"), QString());
        linha("mtu 1500", ppp::validarMtu, QStringLiteral("1500"), QString());
        linha("mtu 575", ppp::validarMtu, QStringLiteral("575"), kMtuFaixa);
        linha("mtu 1501", ppp::validarMtu, QStringLiteral("1501"), kMtuFaixa);
        linha("mtu 0", ppp::validarMtu, QStringLiteral("0"), kMtuFaixa);
        linha("mtu enorme", ppp::validarMtu, QStringLiteral("99999999999"), kMtuFaixa);
        linha("mtu 14 92", ppp::validarMtu, QStringLiteral("14 92"), kMtuInteiro);
        linha("mtu 1.492", ppp::validarMtu, QStringLiteral("1.492"), kMtuInteiro);
        linha("mtu com sinal", ppp::validarMtu, QStringLiteral("+1492"), kMtuInteiro);
        // Pool and profile names: ASCII only, first bad character reported.
        linha("nome vazio", ppp::validarNome, QStringLiteral(" "), QStringLiteral("Informe o nome."));
        linha("nome aceito", ppp::validarNome, QStringLiteral(" faixa_1-a "), QString());
        linha("nome com branco", ppp::validarNome, QStringLiteral("faixa 1"), nomeInvalido(QStringLiteral(" ")));
        linha("nome acentuado", ppp::validarNome, QStringLiteral("ação"), nomeInvalido(QStringLiteral("ç")));
        linha("nome com emoji", ppp::validarNome, QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1),
              nomeInvalido(QString::fromUcs4(U"\U0001F600", 1)));
        linha("nome com porcento", ppp::validarNome, QStringLiteral("a%1b.c"), nomeInvalido(QStringLiteral("%")));
        // Dial-in user names.
        linha("usuário vazio", ppp::validarUsuario, QString(), QStringLiteral("Informe o usuário."));
        linha("usuário com ponto", ppp::validarUsuario, QStringLiteral("cliente.01"), QString());
        linha("usuário loja", ppp::validarUsuario, QStringLiteral("loja_2-b@x"), QString());
        linha("usuário com cerquilha", ppp::validarUsuario, QStringLiteral("cliente#1"),
              usuarioInvalido(QStringLiteral("#")));
        linha("usuário com aspas", ppp::validarUsuario, QStringLiteral("a\"b'c"),
              usuarioInvalido(QStringLiteral("\"")));
        // Dial-in passwords.
        linha("senha vazia", ppp::validarSenha, QString(), QString());
        linha("senha acentuada com branco", ppp::validarSenha, QStringLiteral(" é  x "), QString());
        linha("senha com tab", ppp::validarSenha, QStringLiteral("a\tb"), kControle);
        linha("senha com DEL", ppp::validarSenha, QStringLiteral("a") + QChar(127), kControle);
        linha("senha com nova linha", ppp::validarSenha, QStringLiteral("a\n"), kControle);
        // Numbers of the server forms.
        linha("sessões 1", ppp::validarMaximoDeSessoes, QStringLiteral("1"), QString());
        linha("sessões 10000", ppp::validarMaximoDeSessoes, QStringLiteral(" 10000 "), QString());
        linha("sessões 0", ppp::validarMaximoDeSessoes, QStringLiteral("0"), kSessoes);
        linha("sessões 10001", ppp::validarMaximoDeSessoes, QStringLiteral("10001"), kSessoes);
        linha("sessões vazio", ppp::validarMaximoDeSessoes, QString(), kSessoes);
        linha("sessões dez", ppp::validarMaximoDeSessoes, QStringLiteral("dez"), kSessoes);
        linha("intervalo 0", ppp::validarIntervaloDeVerificacao, QStringLiteral("0"), QString());
        linha("intervalo 300", ppp::validarIntervaloDeVerificacao, QStringLiteral("300"), QString());
        linha("intervalo 301", ppp::validarIntervaloDeVerificacao, QStringLiteral("301"), kIntervalo);
        linha("intervalo -1", ppp::validarIntervaloDeVerificacao, QStringLiteral("-1"), kIntervalo);
        linha("console vazio", ppp::validarPortaDeConsole, QStringLiteral(" "), QString());
        linha("console 0", ppp::validarPortaDeConsole, QStringLiteral("0"), QString());
        linha("console 1024", ppp::validarPortaDeConsole, QStringLiteral("1024"), QString());
        linha("console 65535", ppp::validarPortaDeConsole, QStringLiteral("65535"), QString());
        linha("console 00", ppp::validarPortaDeConsole, QStringLiteral("00"), kConsole);
        linha("console 1023", ppp::validarPortaDeConsole, QStringLiteral("1023"), kConsole);
        linha("console 65536", ppp::validarPortaDeConsole, QStringLiteral("65536"), kConsole);
        linha("escuta 1", ppp::validarPortaDeEscuta, QStringLiteral("1"), QString());
        linha("escuta 65535", ppp::validarPortaDeEscuta, QStringLiteral("65535"), QString());
        linha("escuta 0", ppp::validarPortaDeEscuta, QStringLiteral("0"), kEscuta);
        linha("escuta vazio", ppp::validarPortaDeEscuta, QString(), kEscuta);
    }
    void textos()
    {
        QFETCH(Checagem, checagem);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(checagem(texto), esperado);
    }

    void textoParaInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("valor");
        QTest::newRow("com brancos") << " 42 " << true << 42;
        QTest::newRow("negativo") << "-7" << true << -7;
        QTest::newRow("com mais") << "+7" << true << 7;
        QTest::newRow("maior int") << "2147483647" << true << 2147483647;
        QTest::newRow("passa de 32 bits") << "2147483648" << false << 0;
        QTest::newRow("menor int") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("vazio") << "" << false << 0;
        QTest::newRow("texto") << "dez" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
    }
    void textoParaInteiro()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(int, valor);
        bool convertido = !ok;
        QCOMPARE(ppp::textoParaInteiro(texto, &convertido), valor);
        QCOMPARE(convertido, ok);
    }

    void enderecoComoNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<quint32>("valor");
        QTest::newRow("comum") << " 10.0.1.2 " << quint32(10u * 16777216u + 256u + 2u);
        QTest::newRow("maior") << "255.255.255.255" << quint32(0xFFFFFFFFu);
        QTest::newRow("zero") << "0.0.0.0" << quint32(0);
        QTest::newRow("octeto alto") << "192.168.0.1" << quint32(0xC0A80001u);
        QTest::newRow("inválido") << "10.0.0.256" << quint32(0);
        QTest::newRow("vazio") << "" << quint32(0);
    }
    void enderecoComoNumero()
    {
        QFETCH(QString, texto);
        QFETCH(quint32, valor);
        QCOMPARE(ppp::enderecoComoNumero(texto), valor);
    }

    void faixa_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("aceita") << "10.0.0.250"
                                << "10.0.1.1" << QString();
        QTest::newRow("com brancos") << " 10.0.0.1 "
                                     << " 10.0.0.2 " << QString();
        QTest::newRow("iguais") << "10.0.0.10"
                                << " 10.0.0.10 "
                                << "O último endereço (10.0.0.10) precisa ser maior que o primeiro (10.0.0.10).";
        QTest::newRow("invertida") << "10.0.1.1"
                                   << "10.0.0.250"
                                   << "O último endereço (10.0.0.250) precisa ser maior que o primeiro (10.0.1.1).";
        // Unsigned comparison: 128.x is above 127.x.
        QTest::newRow("sem sinal") << "127.255.255.255"
                                   << "128.0.0.0" << QString();
        QTest::newRow("primeiro vazio") << ""
                                        << "10.0.0.1"
                                        << "Primeiro endereço: Informe o endereço.";
        QTest::newRow("último vazio") << "10.0.0.1"
                                      << " "
                                      << "Último endereço: Informe o endereço.";
    }
    void faixa()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, esperado);
        QCOMPARE(ppp::validarFaixa(poolPppChecagens(0, QStringLiteral("p"), inicio, fim)), esperado);
    }

    // The invalid-address sentence comes from the network module, after the prefix.
    void faixaComEnderecoInvalido()
    {
        const QString erro = zuna::dominio::ip::validarIpv4(QStringLiteral("10.0.0"));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(ppp::validarFaixa(poolPppChecagens(0, QStringLiteral("p"), QStringLiteral("10.0.0"), QStringLiteral("x"))),
                 QStringLiteral("Primeiro endereço: ") + erro);
        QCOMPARE(ppp::validarFaixa(poolPppChecagens(0, QStringLiteral("p"), QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0"))),
                 QStringLiteral("Último endereço: ") + erro);
    }

    void repetidos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("faixa editada com o próprio nome") << "faixa" << 1 << "Clientes" << QString();
        QTest::newRow("faixa nova, outra caixa") << "faixa" << 0 << " Clientes "
                                                 << "Já existe uma faixa chamada \"Clientes\".";
        QTest::newRow("faixa editada com nome de outra") << "faixa" << 1 << "EMPRESAS"
                                                         << "Já existe uma faixa chamada \"EMPRESAS\".";
        QTest::newRow("faixa nova, nome livre") << "faixa" << 0 << "vpn" << QString();
        QTest::newRow("perfil novo, outra caixa") << "perfil" << 0 << "Residencial"
                                                  << "Já existe um perfil chamado \"Residencial\".";
        QTest::newRow("perfil editado") << "perfil" << 3 << "residencial" << QString();
        QTest::newRow("usuário novo, outra caixa") << "usuário" << 0 << "Cliente01" << QString();
        QTest::newRow("usuário novo, igual") << "usuário" << 0 << " cliente01 "
                                             << "Já existe um usuário chamado \"cliente01\".";
        QTest::newRow("usuário editado") << "usuário" << 5 << "cliente01" << QString();
        QTest::newRow("usuário editado com nome de outro") << "usuário" << 5 << "ana"
                                                           << "Já existe um usuário chamado \"ana\".";
    }
    void repetidos()
    {
        QFETCH(QString, tipo);
        QFETCH(int, id);
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        const QList<ppp::PoolDeEnderecos> pools{poolPppChecagens(1, QStringLiteral("clientes")),
                                                poolPppChecagens(2, QStringLiteral("empresas"))};
        const QList<ppp::PerfilDeAcesso> perfis{perfilPppChecagens(3, QStringLiteral("residencial"))};
        const QList<ppp::UsuarioQueDisca> usuarios{usuarioPppChecagens(5, QStringLiteral("cliente01")),
                                                   usuarioPppChecagens(6, QStringLiteral("ana"))};
        QString obtido;
        if (tipo == QLatin1String("faixa"))
            obtido = ppp::validarFaixaRepetida(pools, poolPppChecagens(id, nome));
        else if (tipo == QLatin1String("perfil"))
            obtido = ppp::validarPerfilRepetido(perfis, perfilPppChecagens(id, nome));
        else
            obtido = ppp::validarUsuarioRepetido(usuarios, usuarioPppChecagens(id, nome));
        QCOMPARE(obtido, esperado);
    }

    void referencias()
    {
        const QList<ppp::PoolDeEnderecos> pools{poolPppChecagens(1, QStringLiteral("Clientes"))};
        QCOMPARE(ppp::validarFaixaDoPerfil(pools, perfilPppChecagens(0, QStringLiteral("a"), QStringLiteral("  "))), QString());
        QCOMPARE(ppp::validarFaixaDoPerfil(pools, perfilPppChecagens(0, QStringLiteral("a"), QStringLiteral(" clientes"))),
                 QString());
        QCOMPARE(ppp::validarFaixaDoPerfil(pools, perfilPppChecagens(0, QStringLiteral("a"), QStringLiteral(" sumiu "))),
                 QStringLiteral("Não existe nenhuma faixa chamada \"sumiu\". Quem usar este perfil consegue conectar e "
                                "fica SEM ENDEREÇO — parece que entrou, mas não navega."));
        // A name holding %1 is shown as it is.
        QCOMPARE(ppp::validarFaixaDoPerfil({}, perfilPppChecagens(0, QStringLiteral("a"), QStringLiteral("%1"))),
                 QStringLiteral("Não existe nenhuma faixa chamada \"%1\". Quem usar este perfil consegue conectar e "
                                "fica SEM ENDEREÇO — parece que entrou, mas não navega."));

        const QList<ppp::PerfilDeAcesso> perfis{perfilPppChecagens(1, QStringLiteral("a"), QStringLiteral("P")),
                                                perfilPppChecagens(2, QStringLiteral("x"), QStringLiteral("outra")),
                                                perfilPppChecagens(3, QStringLiteral("b"), QStringLiteral("p"))};
        QCOMPARE(ppp::avisarFaixaEmUso(perfis, QStringLiteral(" p ")),
                 QStringLiteral("2 perfil(is) usam esta faixa: a, b."));
        QCOMPARE(ppp::avisarFaixaEmUso(perfis, QStringLiteral("outra")),
                 QStringLiteral("1 perfil(is) usam esta faixa: x."));
        QCOMPARE(ppp::avisarFaixaEmUso(perfis, QStringLiteral("nenhuma")), QString());

        QCOMPARE(ppp::validarPerfilDoUsuario(perfis, usuarioPppChecagens(0, QStringLiteral("u"), QString())), QString());
        QCOMPARE(ppp::validarPerfilDoUsuario(perfis, usuarioPppChecagens(0, QStringLiteral("u"), QStringLiteral(" A "))),
                 QString());
        QCOMPARE(ppp::validarPerfilDoUsuario(perfis, usuarioPppChecagens(0, QStringLiteral("u"), QStringLiteral(" velho "))),
                 QStringLiteral("Não existe nenhum perfil chamado \"velho\". Este usuário vai cair no perfil padrão do "
                                "servidor."));
    }

    // The state of a client connection from the appliance's fields.
    void situacao_data()
    {
        QTest::addColumn<bool>("temConectado");
        QTest::addColumn<bool>("conectado");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("interfaceAtiva");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<bool>("rodando");
        QTest::newRow("conectado e rodando") << true << true << "running"
                                             << "" << 2 << true;
        QTest::newRow("discando") << true << false << "running"
                                  << "pppoe0" << 1 << true;
        QTest::newRow("conectado mas parado") << true << true << "stopped"
                                              << "pppoe0" << 0 << false;
        QTest::newRow("sem conectado, iniciando com placa") << false << false << "starting"
                                                            << "pppoe0" << 2 << false;
        QTest::newRow("sem conectado, parado com placa") << false << false << "stopped"
                                                         << "pppoe0" << 0 << false;
        QTest::newRow("sem conectado, rodando sem placa") << false << false << "running"
                                                          << "" << 1 << true;
        QTest::newRow("sem conectado, nada") << false << false << ""
                                             << "" << 0 << false;
        QTest::newRow("Running com maiúscula") << true << true << "Running"
                                               << "pppoe0" << 0 << false;
    }
    void situacao()
    {
        QFETCH(bool, temConectado);
        QFETCH(bool, conectado);
        QFETCH(QString, status);
        QFETCH(QString, interfaceAtiva);
        ppp::ClientePppoe c;
        c.temConectado = temConectado;
        c.conectado = conectado;
        c.status = status;
        c.interfaceAtiva = interfaceAtiva;
        QTEST(ppp::situacao(c), "situacao");
        QTEST(ppp::rodando(c), "rodando");
    }

    void conectadoL2tp_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("interfaceAtiva");
        QTest::addColumn<bool>("conectado");
        QTest::newRow("rodando com placa") << "running"
                                           << "ppp0" << true;
        QTest::newRow("sem status com placa") << ""
                                              << "ppp0" << true;
        QTest::newRow("parado com placa") << "stopped"
                                          << "ppp0" << false;
        QTest::newRow("rodando sem placa") << "running"
                                           << "" << false;
    }
    void conectadoL2tp()
    {
        QFETCH(QString, status);
        QFETCH(QString, interfaceAtiva);
        ppp::ClienteL2tp c;
        c.status = status;
        c.interfaceAtiva = interfaceAtiva;
        QTEST(ppp::conectado(c), "conectado");
    }

    // A record built for a new connection starts with its flags set.
    void registrosNovos()
    {
        const ppp::ClientePppoe c;
        QCOMPARE(c.mtu, 1492);
        QCOMPARE(c.mru, 1492);
        QVERIFY(c.usarDnsDoProvedor && c.rotaPadrao && c.reconectar);
        QVERIFY(!c.temConectado);
        QVERIFY(ppp::ClienteL2tp{}.rotaPadrao);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ppp_checagens, TestePppChecagens)
#include "tst_ppp_checagens.moc"
