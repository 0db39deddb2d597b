#include "core/Trabalhador.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zuna {

namespace {

const QString kSondagem = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
const QString kLogin = QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null");

// Whether deSaidaCrua found a JSON object in the text (rather than reporting
// an empty or unreadable output).
bool temResposta(const Envelope& e)
{
    if (e.ok)
        return true;
    if (e.codigo == QLatin1String("vazio") && e.erro == QStringLiteral("O equipamento não respondeu nada."))
        return false;
    if (e.codigo == QLatin1String("parse") && e.erro.startsWith(QStringLiteral("Resposta inválida do equipamento: ")))
        return false;
    return true;
}

} // namespace

Trabalhador::Trabalhador(QObject* pai)
    : QObject(pai)
{
}

Envelope Trabalhador::envelopeDe(const Resultado& resultado)
{
    Envelope e = Envelope::deSaidaCrua(resultado.saidaPadrao);
    if (!temResposta(e))
        e = Envelope::deSaidaCrua(resultado.saida);
    if (resultado.executou || temResposta(e))
        return e;
    return Envelope::comErro(resultado.erro, QStringLiteral("transporte"));
}

Envelope Trabalhador::envelopeDe(const ResultadoBruto& resultado)
{
    Envelope e = Envelope::deSaidaEmBytes(resultado.saidaPadrao);
    // Without standard error the combined output is standard output itself.
    if (!temResposta(e) && !resultado.saidaErro.isEmpty())
        e = Envelope::deSaidaEmBytes(resultado.saida());
    if (resultado.executou || temResposta(e))
        return e;
    return Envelope::comErro(resultado.erro, QStringLiteral("transporte"));
}

void Trabalhador::avisarConexao(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                                const QString& nivel)
{
    std::lock_guard<std::mutex> trava(passagem);
    emit conexaoPronta(ok, mensagem, usuario, permissao, nivel);
}

void Trabalhador::conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha)
{
    atravessar();
    auto recusar = [this](const QString& mensagem) {
        // Nothing stays open for an account that cannot be used.
        transporte.desconectar();
        avisarConexao(false, mensagem, QString(), QString(), QString());
    };

    QString mensagem;
    if (!transporte.conectar(equipamento, porta, usuario, senha, &mensagem)) {
        const ChaveDoEquipamento chave = transporte.chaveApresentada();
        if (chave.valida() && chave.situacao != ChaveDoEquipamento::Situacao::Confiavel)
            {
            std::lock_guard<std::mutex> trava(passagem);
            emit chaveNaoConfirmada(chave);
        }
        avisarConexao(false, mensagem, QString(), QString(), QString());
        return;
    }

    const Resultado sondagem = transporte.executar(kSondagem);
    const bool tem = sondagem.saida.contains(QLatin1String("__TEM__"));
    const bool naoTem = sondagem.saida.contains(QLatin1String("__NAO_TEM__"));
    if (!sondagem.executou || (!tem && !naoTem)) {
        recusar(QStringLiteral("Esta conta entra no equipamento, mas não pode executar comandos nele — "
                               "o Zuna não consegue ser gerenciado por ela."));
        return;
    }
    if (!tem) {
        avisarConexao(true,
                      QStringLiteral("Conectado. (Equipamento anterior ao controle de permissão por "
                                     "programa — acesso total.)"),
                      usuario, QStringLiteral("ADMINISTRADOR"), QStringLiteral("total"));
        return;
    }

    QJsonObject pedido;
    pedido.insert(QStringLiteral("cliente"), QStringLiteral("box"));
    pedido.insert(QStringLiteral("senha"), senha);
    pedido.insert(QStringLiteral("usuario"), usuario);
    const QString documento = QString::fromUtf8(QJsonDocument(pedido).toJson(QJsonDocument::Compact));
    const Resultado login = transporte.executarComEntrada(kLogin, documento);
    if (!login.executou) {
        recusar(login.erro);
        return;
    }
    const Envelope e = envelopeDe(login);
    if (!e.ok) {
        recusar(e.erro);
        return;
    }
    avisarConexao(true, QStringLiteral("Conectado."), e.texto(QStringLiteral("usuario"), usuario),
                  e.texto(QStringLiteral("permissao"), QStringLiteral("ADMINISTRADOR")),
                  e.texto(QStringLiteral("nivel"), QStringLiteral("total")));
}

void Trabalhador::confiarEConectar(const ChaveDoEquipamento& chave, const QString& usuario, const QString& senha)
{
    atravessar();
    QString mensagem;
    if (!chaves::gravar(chave, &mensagem)) {
        transporte.desconectar();
        avisarConexao(false, mensagem, QString(), QString(), QString());
        return;
    }
    conectar(chave.equipamento, chave.porta, usuario, senha);
}

void Trabalhador::executar(const QString& comando, const QString& entrada, bool comEntrada, quint64 bilhete,
                           int limiteDeSilencioMs)
{
    atravessar();
    const Envelope e = envelopeDe(transporte.executarBruto(comando, comEntrada ? &entrada : nullptr,
                                                           limiteDeSilencioMs));
    std::lock_guard<std::mutex> trava(passagem);
    emit respostaPronta(bilhete, e);
}

void Trabalhador::acompanhar(const QString& comando, quint64 bilhete)
{
    atravessar();
    const Resultado r = transporte.executarEmFluxo(
        comando,
        [this, bilhete](const QString& linha) {
            std::lock_guard<std::mutex> trava(passagem);
            emit linhaDoFluxo(bilhete, linha);
        },
        [this] { return parar.load(std::memory_order_relaxed) != 0; });
    std::lock_guard<std::mutex> trava(passagem);
    emit fluxoTerminou(bilhete, r.executou, r.erro);
}

void Trabalhador::pedirParada()
{
    parar.store(1, std::memory_order_relaxed);
}

void Trabalhador::liberarParada()
{
    parar.store(0, std::memory_order_relaxed);
}

void Trabalhador::desconectar()
{
    atravessar();
    transporte.desconectar();
}

} // namespace zuna
