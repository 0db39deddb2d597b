// What the user reads when a login does not get in: each ending with its
// true reason, and the appliance's own words clean.
#include "core/MotivosDoLogin.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using zuna::login::Desfecho;
using zuna::login::Etapa;
Q_DECLARE_METATYPE(zuna::login::Desfecho)

namespace {

Desfecho depoisDaSenha(const QString& metodo = QStringLiteral("password"))
{
    Desfecho d;
    d.etapa = Etapa::Senha;
    d.metodoUsado = metodo;
    d.eraUmServidorSsh = true;
    d.msDesdeAConexao = 40;
    return d;
}

Desfecho recusada(const QStringList& metodosDepois, const QString& metodo = QStringLiteral("password"))
{
    Desfecho d = depoisDaSenha(metodo);
    d.recusada = true;
    d.metodosDepoisLidos = true;
    d.metodosDepois = metodosDepois;
    return d;
}

Desfecho fechadaEm(Etapa etapa, qint64 ms)
{
    Desfecho d;
    d.etapa = etapa;
    d.fechadaPeloEquipamento = true;
    d.eraUmServidorSsh = true;
    d.msDesdeAConexao = ms;
    return d;
}

const QString kPediuChave = QStringLiteral(
    "A senha confere, mas o equipamento também exige uma chave SSH desta conta para entrar (publickey), e este "
    "programa não usa chaves: entra só com usuário e senha. Para usá-lo, configure o equipamento para aceitar só a "
    "senha (AuthenticationMethods).");
const QString kSemMotivo = QStringLiteral(
    "O equipamento encerrou a conexão logo depois de receber a senha, sem dizer o motivo a este programa. Ele faz "
    "isso quando está em manutenção ou quando esta conta está bloqueada nele; um login pelo terminal (ssh) mostra o "
    "aviso dele.");
const QString kTentativas = QStringLiteral(
    "O equipamento recusou a senha e encerrou a conexão: esta conta esgotou as tentativas de entrar que ele aceita "
    "por conexão (MaxAuthTries). Confira o usuário e a senha e tente de novo. O equipamento disse: “Too many "
    "authentication failures”");

} // namespace

class TesteMotivosDoLogin : public QObject {
    Q_OBJECT
private slots:
    void mensagem_data()
    {
        QTest::addColumn<Desfecho>("desfecho");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("senha errada") << recusada({QStringLiteral("password")})
                                      << QStringLiteral("Usuário ou senha do equipamento não conferem.");
        QTest::newRow("senha errada, métodos não relidos") << [] {
            Desfecho d = depoisDaSenha();
            d.recusada = true;
            return d;
        }() << QStringLiteral("Usuário ou senha do equipamento não conferem.");
        QTest::newRow("senha certa, falta a chave") << recusada({QStringLiteral("publickey")}) << kPediuChave;
        QTest::newRow("teclado certo, falta a chave")
            << recusada({QStringLiteral("publickey")}, QStringLiteral("keyboard-interactive")) << kPediuChave;
        QTest::newRow("senha certa, falta outro passo")
            << recusada({QStringLiteral("keyboard-interactive")})
            << QStringLiteral("A senha confere, mas o equipamento ainda exige outro passo para entrar "
                              "(keyboard-interactive), que este programa não faz: ele entra só com usuário e senha. "
                              "Para usá-lo, configure o equipamento para aceitar só a senha (AuthenticationMethods).");
        QTest::newRow("tentativas esgotadas") << [] {
            Desfecho d = depoisDaSenha();
            d.fechadaPeloEquipamento = true;
            d.despedida = QStringLiteral("Too many authentication failures");
            return d;
        }() << kTentativas;
        QTest::newRow("tentativas esgotadas ao reler os métodos") << [] {
            Desfecho d = depoisDaSenha();
            d.recusada = true;
            d.despedida = QStringLiteral("Too many authentication failures");
            return d;
        }() << kTentativas;
        QTest::newRow("senha expirada, pelo teclado") << [] {
            Desfecho d = recusada({QStringLiteral("keyboard-interactive")}, QStringLiteral("keyboard-interactive"));
            d.falas = QStringLiteral("You are required to change your password immediately (administrator "
                                     "enforced)\nCurrent password:");
            return d;
        }() << QStringLiteral("O equipamento não deixou esta conta entrar. O equipamento disse: “You are required to "
                              "change your password immediately (administrator enforced) Current password:”");
        QTest::newRow("manutenção, pelo teclado, com cores") << [] {
            Desfecho d = recusada({QStringLiteral("keyboard-interactive")}, QStringLiteral("keyboard-interactive"));
            d.falas = QStringLiteral("\x1b[31mEquipamento em manutenção.\x1b[0m\n");
            return d;
        }() << QStringLiteral("O equipamento não deixou esta conta entrar. O equipamento disse: “Equipamento em "
                              "manutenção.”");
        QTest::newRow("senha expirada, pedido de troca") << [] {
            Desfecho d = depoisDaSenha();
            d.senhaExpirada = true;
            return d;
        }() << QStringLiteral("A senha desta conta expirou no equipamento e precisa ser trocada; troque-a por um "
                              "login pelo terminal (ssh) e tente de novo.");
        QTest::newRow("fechou depois da senha, sem palavra") << [] {
            Desfecho d = depoisDaSenha();
            d.fechadaPeloEquipamento = true;
            return d;
        }() << kSemMotivo;
        QTest::newRow("fechou depois da senha, tarde") << [] {
            Desfecho d = depoisDaSenha();
            d.fechadaPeloEquipamento = true;
            d.msDesdeAConexao = 5000;
            return d;
        }() << kSemMotivo;
        QTest::newRow("fechou depois da senha, dizendo algo") << [] {
            Desfecho d = depoisDaSenha();
            d.fechadaPeloEquipamento = true;
            d.despedida = QStringLiteral("Conta \x1b[1mbloqueada\x1b[0m");
            return d;
        }() << QStringLiteral("O equipamento encerrou a conexão logo depois de receber a senha. O equipamento "
                              "disse: “Conta bloqueada”");

        const QString tempo = QStringLiteral(
            "O equipamento encerrou a conexão 3 s depois de aberta, antes de terminar a entrada: acabou o tempo que "
            "ele dá para entrar (LoginGraceTime), curto demais para esta rede. Aumente esse tempo no equipamento ou "
            "conecte por uma rede mais rápida.");
        QTest::newRow("tempo de entrada, na troca de chaves") << fechadaEm(Etapa::Chaves, 3100) << tempo;
        QTest::newRow("tempo de entrada, antes da senha") << fechadaEm(Etapa::Metodos, 3900) << tempo;
        QTest::newRow("fechou logo, na troca de chaves") << fechadaEm(Etapa::Chaves, 999) << QString();
        QTest::newRow("fechou logo, antes da senha")
            << fechadaEm(Etapa::Metodos, 10) << QStringLiteral("O equipamento encerrou a conexão antes de pedir a senha.");
        QTest::newRow("não era SSH") << [] {
            Desfecho d = fechadaEm(Etapa::Chaves, 3100);
            d.eraUmServidorSsh = false;
            return d;
        }() << QString();
        QTest::newRow("o cliente desistiu") << [] {
            Desfecho d = fechadaEm(Etapa::Chaves, 3100);
            d.fechadaPeloEquipamento = false;
            return d;
        }() << QString();
        QTest::newRow("despedida na troca de chaves") << [] {
            Desfecho d = fechadaEm(Etapa::Chaves, 3100);
            d.despedida = QStringLiteral("Not allowed at this time");
            return d;
        }() << QStringLiteral("O equipamento encerrou a conexão antes de se identificar. O equipamento disse: “Not "
                              "allowed at this time”");
    }
    void mensagem()
    {
        QFETCH(Desfecho, desfecho);
        QFETCH(QString, mensagem);
        QCOMPARE(zuna::login::mensagem(desfecho), mensagem);
    }

    // The appliance's words: terminal codes and controls gone, lines joined,
    // bounded, right-to-left text set apart.
    void falaDoEquipamento_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fala");
        QTest::newRow("cores") << QStringLiteral("\x1b[31mAcesso negado\x1b[0m") << QStringLiteral("Acesso negado");
        QTest::newRow("linhas e tabulação") << QStringLiteral("Manutenção\n\tvolta às 18h\r\n")
                                            << QStringLiteral("Manutenção volta às 18h");
        QTest::newRow("título de janela") << QStringLiteral("\x1b]0;zuna\x07pronto") << QStringLiteral("pronto");
        QTest::newRow("longa") << QString(1000, QLatin1Char('x')) << QString(399, QLatin1Char('x')) + QChar(0x2026);
        QTest::newRow("da direita para a esquerda")
            << QStringLiteral("\u05E9\u05DC\u05D5\u05DD\u202E") << QStringLiteral("\u2068\u05E9\u05DC\u05D5\u05DD\u2069");
    }
    void falaDoEquipamento()
    {
        QFETCH(QString, texto);
        QFETCH(QString, fala);
        QCOMPARE(zuna::login::falaDoEquipamento(texto), fala);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_motivos_do_login, TesteMotivosDoLogin)
#include "tst_motivos_do_login.moc"
