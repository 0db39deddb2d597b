#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QMap>

namespace zuna::sim {

namespace {

const QLatin1String kServico("servico");

QJsonObject modelo(const QJsonObject& estado)
{
    return estado.value(kServico).toObject();
}

bool instalado(const QJsonObject& m)
{
    return m.value(QLatin1String("instalado")).toBool(true);
}

bool antiga(const QJsonObject& m)
{
    return m.value(QLatin1String("antiga")).toBool(false);
}

Resposta desconhecido(const Pedido& p)
{
    return falha(QStringLiteral("Verbo desconhecido: %1").arg(p.verbo), QStringLiteral("verbo_desconhecido"));
}

Resposta naoInstalado()
{
    return falha(QStringLiteral("O programa deste serviço não está instalado no equipamento."),
                 QStringLiteral("nao_instalado"));
}

// The machine's service each tool plays (Maquina::servicos).
QString servicoDaMaquina(const QString& caminho)
{
    static const QMap<QString, QString> servicos{
        {QStringLiteral("/opt/zuna/bin/DHCP_Server"), QStringLiteral("dhcpd")},
        {QStringLiteral("/opt/zuna/bin/ServidorArquivos"), QStringLiteral("samba")},
        {QStringLiteral("/opt/zuna/bin/ServidorFTP"), QStringLiteral("ftpd")},
        {QStringLiteral("/opt/zuna/bin/ServidorWeb"), QStringLiteral("nginx")},
        {QStringLiteral("/opt/zuna/bin/ServidorMariaDB"), QStringLiteral("mariadb")},
        {QStringLiteral("/opt/zuna/bin/ServidorPostgre"), QStringLiteral("postgresql")},
        {QStringLiteral("/opt/zuna/bin/ServidorFirebird"), QStringLiteral("firebird")},
    };
    return servicos.value(caminho);
}

enum class Acao { Iniciar, Parar, Reiniciar };

Resposta mudar(QJsonObject& estado, Acao acao)
{
    QJsonObject m = modelo(estado);
    if (!instalado(m))
        return naoInstalado();
    const bool rodava = m.value(QLatin1String("rodando")).toBool(false);
    QJsonObject dados;
    switch (acao) {
    case Acao::Iniciar:
        if (rodava)
            dados.insert(QStringLiteral("mensagem"), QStringLiteral("O serviço já estava no ar."));
        else
            m.insert(QStringLiteral("segundos_no_ar"), 0);
        m.insert(QStringLiteral("rodando"), true);
        break;
    case Acao::Parar:
        if (!rodava)
            dados.insert(QStringLiteral("mensagem"), QStringLiteral("O serviço já estava parado."));
        m.insert(QStringLiteral("rodando"), false);
        m.insert(QStringLiteral("segundos_no_ar"), 0);
        break;
    case Acao::Reiniciar:
        m.insert(QStringLiteral("rodando"), true);
        m.insert(QStringLiteral("segundos_no_ar"), 0);
        break;
    }
    estado.insert(kServico, m);
    return ok(dados);
}

} // namespace

FerramentaDeServico::FerramentaDeServico(QString caminho, const char* sementeJson, Opcoes o)
    : Ferramenta(std::move(caminho), sementeJson), opcoes(o)
{
    if (const QString servico = servicoDaMaquina(this->caminho()); !servico.isEmpty())
        ligarServico(servico, {kServico, QStringLiteral("rodando")});
    verboDeLeitura(QStringLiteral("status"), [this](const Pedido&, QJsonObject& estado) { return ok(status(estado)); });

    auto verboDeMudanca = [this](const QString& nome, Acao acao) {
        verboDeAlteracao(nome, [acao](const Pedido& p, QJsonObject& estado) {
            if (antiga(modelo(estado)))
                return desconhecido(p);
            return mudar(estado, acao);
        });
    };

    if (opcoes.verboServico) {
        verboDeAlteracao(QStringLiteral("servico"), [](const Pedido& p, QJsonObject& estado) {
            if (antiga(modelo(estado)))
                return desconhecido(p);
            const QString acao = p.argumentoJson().value(QLatin1String("acao")).toString();
            if (acao == QLatin1String("start"))
                return mudar(estado, Acao::Iniciar);
            if (acao == QLatin1String("stop"))
                return mudar(estado, Acao::Parar);
            if (acao == QLatin1String("restart"))
                return mudar(estado, Acao::Reiniciar);
            return falha(QStringLiteral("Ação de serviço desconhecida: \"%1\". Use start, stop ou restart.").arg(acao),
                         QStringLiteral("validacao"));
        });
    } else {
        verboDeMudanca(QStringLiteral("iniciar"), Acao::Iniciar);
        verboDeMudanca(QStringLiteral("parar"), Acao::Parar);
        verboDeMudanca(QStringLiteral("reiniciar"), Acao::Reiniciar);
    }

    if (opcoes.temBoot) {
        verboDeAlteracao(QStringLiteral("boot"), [](const Pedido& p, QJsonObject& estado) {
            QJsonObject m = modelo(estado);
            if (antiga(m))
                return desconhecido(p);
            if (!instalado(m))
                return naoInstalado();
            const QJsonValue valor = p.argumentoJson().value(QLatin1String("enabled"));
            if (!valor.isBool())
                return falha(QStringLiteral("Informe \"enabled\" como true ou false."), QStringLiteral("validacao"));
            m.insert(QStringLiteral("sobe_no_boot"), valor.toBool());
            estado.insert(kServico, m);
            return ok();
        });
    }
}

QJsonObject FerramentaDeServico::status(const QJsonObject& estado) const
{
    const QJsonObject m = modelo(estado);
    const bool estaInstalado = instalado(m);
    const bool rodando = estaInstalado && m.value(QLatin1String("rodando")).toBool(false);
    QJsonObject s{
        {QStringLiteral("running"), rodando},
        {QStringLiteral("pkg_installed"), estaInstalado},
        {opcoes.grafiaCurta ? QStringLiteral("boot") : QStringLiteral("boot_enabled"),
         m.value(QLatin1String("sobe_no_boot")).toBool(false)},
        {opcoes.grafiaCurta ? QStringLiteral("uptime") : QStringLiteral("uptime_seconds"),
         rodando ? m.value(QLatin1String("segundos_no_ar")).toDouble(0) : 0.0},
    };
    const QString versao = m.value(QLatin1String("versao")).toString();
    if (estaInstalado && !versao.isEmpty())
        s.insert(QStringLiteral("version"), versao);
    return s;
}

} // namespace zuna::sim
