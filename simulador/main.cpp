// zuna-equipamento: the simulated appliance as a program, for the demo and
// for trying the client by hand. Prints where it listens as KEY=value lines
// (ENDERECO, PORTA, USUARIO, SENHA when generated, NIVEL, DIGITAL) and runs
// until SIGINT or SIGTERM.
#include "simulador/Equipamento.h"
#include "simulador/ServidorSsh.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <mutex>

namespace {

using namespace zuna::sim;

QString senhaAleatoria()
{
    static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 20; ++i)
        s += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras) - 1)]);
    return s;
}

void dizer(const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void desistir(const QString& texto)
{
    std::fprintf(stderr, "zuna-equipamento: %s\n", texto.toUtf8().constData());
    std::exit(2);
}

// "Ferramenta:verbo=tipo[:valor]" (verbo may be empty: every verb).
void aplicarFalha(Equipamento& e, const QString& descricao)
{
    const qsizetype igual = descricao.indexOf(QLatin1Char('='));
    const qsizetype doisPontos = descricao.indexOf(QLatin1Char(':'));
    if (igual < 0 || doisPontos < 0 || doisPontos > igual)
        desistir(QStringLiteral("--falha espera FERRAMENTA:VERBO=TIPO[:VALOR], recebeu \"%1\"").arg(descricao));
    const QString ferramenta = descricao.left(doisPontos);
    const QString verbo = descricao.mid(doisPontos + 1, igual - doisPontos - 1);
    const QString tipo = descricao.mid(igual + 1).section(QLatin1Char(':'), 0, 0);
    const QString valor = descricao.mid(igual + 1).section(QLatin1Char(':'), 1);
    Falha f;
    if (tipo == QLatin1String("okfalso"))
        f = Falha::okFalso(valor.isEmpty() ? QStringLiteral("falha") : valor);
    else if (tipo == QLatin1String("lixo"))
        f = Falha::lixo();
    else if (tipo == QLatin1String("vazia"))
        f = Falha::vazia();
    else if (tipo == QLatin1String("atraso"))
        f = Falha::atraso(valor.toInt());
    else if (tipo == QLatin1String("queda"))
        f = Falha::queda();
    else if (tipo == QLatin1String("resposta-e-queda"))
        f = Falha::respostaEQueda();
    else if (tipo == QLatin1String("congelar"))
        f = Falha::congelar(valor.isEmpty() ? -1 : valor.toInt());
    else if (tipo == QLatin1String("enorme"))
        f = Falha::enorme(valor.isEmpty() ? 8 * 1024 * 1024 : valor.toLongLong());
    else if (tipo == QLatin1String("ruido"))
        f = Falha::ruido(valor.toUtf8().isEmpty() ? QByteArray() : valor.toUtf8() + '\n');
    else
        desistir(QStringLiteral("tipo de falha desconhecido: %1").arg(tipo));
    if (!e.ferramenta(ferramenta))
        desistir(QStringLiteral("ferramenta desconhecida: %1").arg(ferramenta));
    e.definirFalha(ferramenta, verbo, f);
}

void semear(Equipamento& e, const QString& ferramenta, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        desistir(QStringLiteral("não consegui ler %1").arg(arquivo));
    QString erro;
    if (!e.semear(ferramenta, f.readAll(), &erro))
        desistir(QStringLiteral("%1: %2").arg(arquivo, erro));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zuna-equipamento"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Equipamento Zuna simulado: servidor SSH em 127.0.0.1 com as "
                                               "ferramentas de /opt/zuna/bin."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption oPorta(QStringLiteral("porta"), QStringLiteral("Porta em 127.0.0.1 (0 = uma livre)."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption oChaves(
        QStringLiteral("chaves"), QStringLiteral("Pasta da chave ed25519 do servidor (criada na primeira vez)."),
        QStringLiteral("pasta"),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zuna-equipamento"));
    const QCommandLineOption oConta(QStringLiteral("conta"),
                                    QStringLiteral("Conta usuario[:nivel] (total ou leitura; repetível). A senha "
                                                   "vem da variável ZUNA_SENHA_<USUARIO> ou é gerada e mostrada. "
                                                   "Padrão: admin:total."),
                                    QStringLiteral("conta"));
    const QCommandLineOption oSemente(QStringLiteral("semente"),
                                      QStringLiteral("Estado inicial de uma ferramenta: FERRAMENTA=arquivo.json "
                                                     "(repetível)."),
                                      QStringLiteral("ferramenta=arquivo"));
    const QCommandLineOption oDados(QStringLiteral("dados"),
                                    QStringLiteral("Pasta com <Ferramenta>.json para as ferramentas que tiverem."),
                                    QStringLiteral("pasta"));
    const QCommandLineOption oFalha(QStringLiteral("falha"),
                                    QStringLiteral("FERRAMENTA:VERBO=TIPO[:VALOR], TIPO okfalso, lixo, vazia, "
                                                   "atraso, queda, resposta-e-queda, congelar[:ms], enorme "
                                                   "ou ruido (repetível)."),
                                    QStringLiteral("falha"));
    const QCommandLineOption oSemLogin(QStringLiteral("sem-login"),
                                       QStringLiteral("Equipamento sem a ferramenta de login."));
    const QCommandLineOption oLoginSoOk(QStringLiteral("login-so-ok"),
                                        QStringLiteral("A ferramenta de login responde só {\"ok\":true}."));
    const QCommandLineOption oSemComandos(QStringLiteral("sem-comandos"),
                                          QStringLiteral("As contas entram mas não executam nada."));
    const QCommandLineOption oFaixa(QStringLiteral("faixa"),
                                    QStringLiteral("Texto que o shell imprime antes de cada comando."),
                                    QStringLiteral("texto"));
    const QCommandLineOption oInundar(QStringLiteral("inundar-antes-da-faixa"),
                                      QStringLiteral("Cada conexão recebe lixo sem fim no lugar da faixa SSH."));
    const QCommandLineOption oMostrar(QStringLiteral("mostrar-comandos"),
                                      QStringLiteral("Mostra cada linha de comando recebida."));
    const QCommandLineOption oReinicio(QStringLiteral("reinicio-s"),
                                       QStringLiteral("Segundos que um reinício leva (padrão 20)."),
                                       QStringLiteral("segundos"));
    p.addOptions({oPorta, oChaves, oConta, oSemente, oDados, oFalha, oSemLogin, oLoginSoOk, oSemComandos, oFaixa,
                  oInundar, oMostrar, oReinicio});
    p.process(app);

    Equipamento equipamento;
    QStringList contas = p.values(oConta);
    if (contas.isEmpty())
        contas << QStringLiteral("admin:total");
    QList<std::pair<Conta, bool>> criadas;
    for (const QString& c : contas) {
        Conta conta;
        conta.usuario = c.section(QLatin1Char(':'), 0, 0);
        const QString nivel = c.section(QLatin1Char(':'), 1);
        conta.nivel = nivel.isEmpty() ? QStringLiteral("total") : nivel;
        if (conta.usuario.isEmpty() || (conta.nivel != QLatin1String("total") && conta.nivel != QLatin1String("leitura")))
            desistir(QStringLiteral("--conta espera usuario[:total|leitura], recebeu \"%1\"").arg(c));
        const QByteArray variavel = "ZUNA_SENHA_" + conta.usuario.toUpper().toUtf8();
        conta.senha = qEnvironmentVariable(variavel.constData());
        const bool gerada = conta.senha.isEmpty();
        if (gerada)
            conta.senha = senhaAleatoria();
        equipamento.acrescentarConta(conta);
        criadas.append({conta, gerada});
    }
    if (p.isSet(oDados)) {
        const QDir pasta(p.value(oDados));
        for (const QString& caminho : equipamento.caminhos()) {
            const QString arquivo = pasta.filePath(caminho.section(QLatin1Char('/'), -1) + QStringLiteral(".json"));
            if (QFile::exists(arquivo))
                semear(equipamento, caminho, arquivo);
        }
    }
    for (const QString& s : p.values(oSemente)) {
        const qsizetype igual = s.indexOf(QLatin1Char('='));
        if (igual <= 0)
            desistir(QStringLiteral("--semente espera FERRAMENTA=arquivo.json, recebeu \"%1\"").arg(s));
        semear(equipamento, s.left(igual), s.mid(igual + 1));
    }
    for (const QString& f : p.values(oFalha))
        aplicarFalha(equipamento, f);
    if (p.isSet(oReinicio)) {
        bool valido = false;
        const int segundos = p.value(oReinicio).toInt(&valido);
        if (!valido || segundos < 0 || segundos > 3600)
            desistir(QStringLiteral("--reinicio-s espera de 0 a 3600 segundos, recebeu \"%1\"").arg(p.value(oReinicio)));
        equipamento.definirTempoDeReinicio(segundos * 1000);
    }
    equipamento.alterarCenario([&](Cenario& c) {
        c.definirSemFerramentaDeLogin(p.isSet(oSemLogin));
        c.loginSoOk = p.isSet(oLoginSoOk);
        c.semComandos = p.isSet(oSemComandos);
        c.faixa = p.isSet(oFaixa) ? p.value(oFaixa).toUtf8() + '\n' : QByteArray();
        c.inundarAntesDaFaixa = p.isSet(oInundar);
    });
    if (p.isSet(oMostrar)) {
        static std::mutex saida;
        equipamento.aoReceber([](const ComandoRecebido& c) {
            std::lock_guard trancado(saida);
            dizer(QStringLiteral("COMANDO %1: %2").arg(c.usuario, c.linha));
        });
    }

    bool portaOk = false;
    const uint porta = p.value(oPorta).toUInt(&portaOk);
    if (!portaOk || porta > 65535)
        desistir(QStringLiteral("porta inválida: %1").arg(p.value(oPorta)));

    // SIGINT/SIGTERM are taken by sigwait below; every thread inherits the mask.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    ServidorSsh servidor(equipamento);
    QString erro;
    if (!servidor.iniciar(p.value(oChaves), quint16(porta), &erro))
        desistir(erro);
    dizer(QStringLiteral("ENDERECO=%1").arg(servidor.endereco()));
    dizer(QStringLiteral("PORTA=%1").arg(servidor.porta()));
    dizer(QStringLiteral("DIGITAL=%1").arg(servidor.impressaoDigital()));
    for (const auto& [conta, gerada] : criadas) {
        dizer(QStringLiteral("USUARIO=%1").arg(conta.usuario));
        dizer(QStringLiteral("NIVEL=%1").arg(conta.nivel));
        if (gerada)
            dizer(QStringLiteral("SENHA=%1").arg(conta.senha));
    }
    dizer(QStringLiteral("PRONTO"));

    int sinal = 0;
    sigwait(&sinais, &sinal);
    servidor.parar();
    return 0;
}
