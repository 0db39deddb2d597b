#include "apoio/EquipamentoSimulado.h"

#include <QRandomGenerator>

#include <csignal>

namespace zuna::teste {

namespace {

QString senhaAleatoria()
{
    static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
    return s;
}

} // namespace

EquipamentoSimulado::EquipamentoSimulado(QObject* pai)
    : QObject(pai),
      pasta(std::make_unique<QTemporaryDir>()),
      eq(std::make_unique<sim::Equipamento>()),
      servidor(std::make_unique<sim::ServidorSsh>(*eq))
{
    // A client that vanishes mid-reply must not take the test process with it.
    std::signal(SIGPIPE, SIG_IGN);
    // The server's threads only queue what arrived; this object's thread
    // announces it. (A plain mutex, which every race checker understands.)
    eq->aoReceber([this](const sim::ComandoRecebido& c) {
        std::lock_guard trancado(travaDosAvisos);
        avisosPendentes.append({c.usuario, c.linha});
    });
    relogioDosAvisos.setInterval(10);
    connect(&relogioDosAvisos, &QTimer::timeout, this, [this] {
        QList<std::pair<QString, QString>> avisos;
        {
            std::lock_guard trancado(travaDosAvisos);
            avisos.swap(avisosPendentes);
        }
        for (const auto& [usuario, linha] : avisos)
            emit comandoRecebido(usuario, linha);
    });
    relogioDosAvisos.start();
}

EquipamentoSimulado::~EquipamentoSimulado()
{
    servidor->parar();
}

QString EquipamentoSimulado::acrescentarConta(const QString& usuario, const QString& nivel, const QString& senha,
                                              const QString& permissao)
{
    sim::Conta c;
    c.usuario = usuario;
    c.nivel = nivel;
    c.senha = senha.isEmpty() ? senhaAleatoria() : senha;
    c.permissao = permissao;
    eq->acrescentarConta(c);
    return c.senha;
}

QString EquipamentoSimulado::senhaDe(const QString& usuario) const
{
    const auto c = eq->conta(usuario);
    return c ? c->senha : QString();
}

bool EquipamentoSimulado::iniciar(quint16 porta)
{
    if (!pasta->isValid()) {
        ultimoErro = QStringLiteral("não consegui criar a pasta temporária da chave");
        return false;
    }
    if (eq->contas().isEmpty())
        acrescentarConta(QStringLiteral("admin"));
    ultimoErro.clear();
    return servidor->iniciar(pasta->path(), porta, &ultimoErro);
}

void EquipamentoSimulado::parar()
{
    servidor->parar();
}

bool EquipamentoSimulado::rodando() const
{
    return servidor->rodando();
}

quint16 EquipamentoSimulado::porta() const
{
    return servidor->porta();
}

QString EquipamentoSimulado::pastaDaChave() const
{
    return pasta->path();
}

QString EquipamentoSimulado::impressaoDigital() const
{
    return servidor->impressaoDigital();
}

QString EquipamentoSimulado::chavePublica() const
{
    return servidor->chavePublica();
}

void EquipamentoSimulado::definirPrazoDoAperto(int segundos)
{
    servidor->definirPrazoDoAperto(segundos);
}

int EquipamentoSimulado::conexoesAbertas() const
{
    return servidor->conexoesAbertas();
}

sim::Ferramenta* EquipamentoSimulado::ferramenta(const QString& nomeOuCaminho) const
{
    return eq->ferramenta(nomeOuCaminho);
}

QJsonObject EquipamentoSimulado::estado(const QString& nomeOuCaminho) const
{
    sim::Ferramenta* f = eq->ferramenta(nomeOuCaminho);
    Q_ASSERT_X(f, "EquipamentoSimulado::estado", "unknown tool");
    return f ? f->estado() : QJsonObject();
}

void EquipamentoSimulado::definirEstado(const QString& nomeOuCaminho, const QJsonObject& estado)
{
    sim::Ferramenta* f = eq->ferramenta(nomeOuCaminho);
    Q_ASSERT_X(f, "EquipamentoSimulado::definirEstado", "unknown tool");
    if (f)
        f->definirEstado(estado);
}

void EquipamentoSimulado::recusarSenhas(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.recusarSenhas = ligado; });
}

void EquipamentoSimulado::semFerramentaDeLogin(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.definirSemFerramentaDeLogin(ligado); });
}

void EquipamentoSimulado::semComandos(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.semComandos = ligado; });
}

void EquipamentoSimulado::loginSoOk(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.loginSoOk = ligado; });
}

void EquipamentoSimulado::congelarConexoes(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.congelarConexoes = ligado; });
}

void EquipamentoSimulado::inundarAntesDaFaixa(bool ligado)
{
    eq->alterarCenario([ligado](sim::Cenario& c) { c.inundarAntesDaFaixa = ligado; });
}

void EquipamentoSimulado::definirFaixa(const QByteArray& texto)
{
    eq->alterarCenario([texto](sim::Cenario& c) { c.faixa = texto; });
}

void EquipamentoSimulado::definirFalha(const QString& ferramenta, const QString& verbo, const sim::Falha& falha)
{
    eq->definirFalha(ferramenta, verbo, falha);
}

void EquipamentoSimulado::limparFalhas()
{
    eq->limparFalhas();
}

int EquipamentoSimulado::retidas() const
{
    return eq->retidas();
}

void EquipamentoSimulado::liberarRetidas()
{
    eq->liberarRetidas();
}

QList<sim::ComandoRecebido> EquipamentoSimulado::comandos() const
{
    return eq->comandos();
}

QStringList EquipamentoSimulado::linhas() const
{
    return eq->linhas();
}

void EquipamentoSimulado::limparComandos()
{
    eq->limparComandos();
}

} // namespace zuna::teste
