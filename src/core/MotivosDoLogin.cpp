#include "core/MotivosDoLogin.h"

#include "core/Formatos.h"

namespace zuna::login {

namespace {

// The words OpenSSH's server says when an account used up its tries in one
// connection (MaxAuthTries).
bool tentativasEsgotadas(const QString& despedida)
{
    return despedida.contains(QLatin1String("Too many authentication failures"), Qt::CaseInsensitive);
}

QString metodosMostrados(const QStringList& metodos)
{
    QStringList nomes;
    for (const QString& m : dominio::itensLimitados(metodos))
        nomes << dominio::textoSemControles(dominio::textoLimitado(m, 64));
    return nomes.join(QStringLiteral(", "));
}

QString disse(const QString& inicio, const QString& fala)
{
    return QStringLiteral("%1 O equipamento disse: “%2”").arg(inicio, fala);
}

QString tempoEsgotado(qint64 ms)
{
    return QStringLiteral("O equipamento encerrou a conexão %1 s depois de aberta, antes de terminar a entrada: "
                          "acabou o tempo que ele dá para entrar (LoginGraceTime), curto demais para esta rede. "
                          "Aumente esse tempo no equipamento ou conecte por uma rede mais rápida.")
        .arg(QString::number(ms / 1000));
}

} // namespace

QString naoConferem() { return QStringLiteral("Usuário ou senha do equipamento não conferem."); }

bool tempoDeEntradaEsgotado(const Desfecho& d)
{
    // After the password, a server that closes at once is refusing the
    // account (see mensagem): only before it is the time the likely reason.
    return d.etapa != Etapa::Senha && d.fechadaPeloEquipamento && d.eraUmServidorSsh && d.despedida.isEmpty()
        && d.msDesdeAConexao >= kMenorTempoDeEntradaMs;
}

QString mensagem(const Desfecho& d)
{
    const QString despedida = falaDoEquipamento(d.despedida);
    const QString falas = falaDoEquipamento(d.falas);
    if (!despedida.isEmpty() && tentativasEsgotadas(d.despedida)) {
        return disse(QStringLiteral("O equipamento recusou a senha e encerrou a conexão: esta conta esgotou as "
                                    "tentativas de entrar que ele aceita por conexão (MaxAuthTries). Confira o "
                                    "usuário e a senha e tente de novo."),
                     despedida);
    }
    if (tempoDeEntradaEsgotado(d))
        return tempoEsgotado(d.msDesdeAConexao);

    switch (d.etapa) {
    case Etapa::Chaves:
        return despedida.isEmpty()
            ? QString()
            : disse(QStringLiteral("O equipamento encerrou a conexão antes de se identificar."), despedida);
    case Etapa::Metodos:
        return despedida.isEmpty()
            ? QStringLiteral("O equipamento encerrou a conexão antes de pedir a senha.")
            : disse(QStringLiteral("O equipamento encerrou a conexão antes de pedir a senha."), despedida);
    case Etapa::Senha:
        break;
    }

    if (d.recusada) {
        // A password taken while the appliance still asks for another way
        // in: the list it gives then no longer holds the way just used.
        if (d.metodosDepoisLidos && !d.metodosDepois.isEmpty() && !d.metodoUsado.isEmpty()
            && !d.metodosDepois.contains(d.metodoUsado)) {
            if (d.metodosDepois.contains(QLatin1String("publickey"))) {
                return QStringLiteral("A senha confere, mas o equipamento também exige uma chave SSH desta conta "
                                      "para entrar (publickey), e este programa não usa chaves: entra só com "
                                      "usuário e senha. Para usá-lo, configure o equipamento para aceitar só a "
                                      "senha (AuthenticationMethods).");
            }
            return QStringLiteral("A senha confere, mas o equipamento ainda exige outro passo para entrar (%1), que "
                                  "este programa não faz: ele entra só com usuário e senha. Para usá-lo, configure "
                                  "o equipamento para aceitar só a senha (AuthenticationMethods).")
                .arg(metodosMostrados(d.metodosDepois));
        }
        // What the appliance said besides asking for the password is its
        // reason (an expired password, a maintenance notice), not a typo.
        if (!falas.isEmpty())
            return disse(QStringLiteral("O equipamento não deixou esta conta entrar."), falas);
        return naoConferem();
    }
    if (d.senhaExpirada) {
        return QStringLiteral("A senha desta conta expirou no equipamento e precisa ser trocada; troque-a por um "
                              "login pelo terminal (ssh) e tente de novo.");
    }
    if (!despedida.isEmpty())
        return disse(QStringLiteral("O equipamento encerrou a conexão logo depois de receber a senha."), despedida);
    if (!falas.isEmpty())
        return disse(QStringLiteral("O equipamento não deixou esta conta entrar."), falas);
    return QStringLiteral("O equipamento encerrou a conexão logo depois de receber a senha, sem dizer o motivo a "
                          "este programa. Ele faz isso quando está em manutenção ou quando esta conta está "
                          "bloqueada nele; um login pelo terminal (ssh) mostra o aviso dele.");
}

QString falaDoEquipamento(const QString& texto)
{
    constexpr int kLetrasDaFala = 400;
    // Lines joined (a maintenance notice spans several), bounded before the
    // whole text is walked.
    const QString semCodigos = dominio::textoSemCodigosDeTerminal(texto.left(8 * kLetrasDaFala));
    const QString linha = dominio::textoLimitado(dominio::textoSemControles(semCodigos).simplified(), kLetrasDaFala);
    return dominio::textoEntreIsolantes(linha);
}

} // namespace zuna::login
