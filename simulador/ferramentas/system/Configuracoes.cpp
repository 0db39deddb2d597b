// The settings screen's simulated tools (see Configuracoes.h).
//
// ServicoPainel state: instalado, ativo (starts at boot), rodando, porta,
// uptime_seconds, config_ok, aviso_desativar; the switch "nao_instalado"
// answers instalado false and refuses the changes.
//
// Panel access state (Autenticacao): grupo, grupo_existe ("sem_grupo" true
// answers it false). The accounts are the accounts tool's table
// (/opt/zuna/bin/Usuarios, its "painel" flag): "listar" answers every account
// but the system's own as {usuario, nome, uid, permitido, sempre}, and
// "permitir"/"revogar" switch that flag, so both screens tell the same.
// An owner ("sempre") cannot be changed ("dono"); an unknown account gives
// "nao_encontrado".
//
// Rescue address: kept in the network model as an address with "resgate"
// true on its card ("ip" 169.254.77.1/255.255.0.0).

#include "simulador/ferramentas/system/Configuracoes.h"

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/FerramentaIp.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>

namespace zuna::sim {

std::unique_ptr<Ferramenta> criarAutenticacao();

namespace {

const QString kIpDeResgate = QStringLiteral("169.254.77.1");
const QString kMascaraDeResgate = QStringLiteral("255.255.0.0");

constexpr const char* kSementePainel = R"json({
  "instalado": true, "ativo": true, "rodando": true, "porta": 8443, "uptime_seconds": 86400,
  "config_ok": true, "aviso_desativar": ""
})json";

class ServicoPainel : public Ferramenta {
public:
    ServicoPainel() : Ferramenta(QStringLiteral("/opt/zuna/bin/ServicoPainel"), kSementePainel)
    {
        verboDeLeitura(QStringLiteral("status"), [](const Pedido&, QJsonObject& estado) {
            QJsonObject dados = estado;
            if (estado.value(QLatin1String("nao_instalado")).toBool())
                dados = QJsonObject{{QStringLiteral("instalado"), false}};
            dados.remove(QStringLiteral("nao_instalado"));
            return ok(dados);
        });
        for (const bool ligar : {true, false})
            verboDeAlteracao(ligar ? QStringLiteral("ativar") : QStringLiteral("desativar"),
                             [ligar](const Pedido&, QJsonObject& estado) {
                                 if (estado.value(QLatin1String("nao_instalado")).toBool())
                                     return falha(QStringLiteral("O painel web não está instalado."),
                                                  QStringLiteral("nao_instalado"));
                                 estado.insert(QStringLiteral("rodando"), ligar);
                                 estado.insert(QStringLiteral("ativo"), ligar);
                                 return ok(
                                     {{QStringLiteral("mensagem"),
                                       ligar ? QStringLiteral("Painel no ar.") : QStringLiteral("Painel parado.")}});
                             });
    }
};

constexpr const char* kSementeAcesso = R"json({"grupo": "zuna-painel", "grupo_existe": true})json";

const QString kContas = QStringLiteral("/opt/zuna/bin/Usuarios");

// Runs `mudar` on the accounts tool's table (its lock held briefly; that tool
// never calls this one).
Resposta comContas(const Pedido& p, const std::function<Resposta(QJsonArray& contas)>& mudar)
{
    Ferramenta* f = p.equipamento ? p.equipamento->ferramenta(kContas) : nullptr;
    if (!f)
        return falha(QStringLiteral("A ferramenta de contas não está instalada."), QStringLiteral("sem_contas"));
    Resposta r;
    f->alterarEstado([&](QJsonObject& estado) {
        QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
        r = mudar(contas);
        estado.insert(QStringLiteral("usuarios"), contas);
    });
    return r;
}

// The login tool's own verbs, plus who may enter the web panel.
class AutenticacaoDoPainel : public Ferramenta {
public:
    AutenticacaoDoPainel() : Ferramenta(QStringLiteral("/opt/zuna/bin/Autenticacao"), kSementeAcesso)
    {
        login = criarAutenticacao();
        for (const QString& nome : login->verbos()) {
            const Verbo* v = login->verbo(nome);
            if (v->altera)
                verboDeAlteracao(nome, v->manipulador);
            else
                verboDeLeitura(nome, v->manipulador);
        }
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido& p, QJsonObject& estado) {
            QJsonObject dados = estado;
            if (estado.value(QLatin1String("sem_grupo")).toBool())
                dados.insert(QStringLiteral("grupo_existe"), false);
            dados.remove(QStringLiteral("sem_grupo"));
            QJsonArray lista;
            comContas(p, [&lista](QJsonArray& contas) {
                for (const QJsonValue& v : contas) {
                    const QJsonObject c = v.toObject();
                    if (c.value(QLatin1String("protegida")).toBool())
                        continue;
                    lista.append(QJsonObject{{QStringLiteral("usuario"), c.value(QLatin1String("usuario"))},
                                             {QStringLiteral("nome"), c.value(QLatin1String("nome"))},
                                             {QStringLiteral("uid"), c.value(QLatin1String("uid"))},
                                             {QStringLiteral("permitido"), c.value(QLatin1String("painel")).toBool()},
                                             {QStringLiteral("sempre"), c.value(QLatin1String("sempre")).toBool()}});
                }
                return ok();
            });
            dados.insert(QStringLiteral("usuarios"), lista);
            return ok(dados);
        });
        for (const bool permitir : {true, false})
            verboDeAlteracao(
                permitir ? QStringLiteral("permitir") : QStringLiteral("revogar"),
                [permitir](const Pedido& p, QJsonObject&) {
                    const QString usuario = p.argumentoJson().value(QLatin1String("usuario")).toString();
                    return comContas(p, [&](QJsonArray& contas) {
                        for (int i = 0; i < contas.size(); ++i) {
                            QJsonObject c = contas.at(i).toObject();
                            if (c.value(QLatin1String("usuario")).toString() != usuario
                                || c.value(QLatin1String("protegida")).toBool())
                                continue;
                            if (c.value(QLatin1String("sempre")).toBool())
                                return falha(QStringLiteral("O dono sempre entra no painel."), QStringLiteral("dono"));
                            c.insert(QStringLiteral("painel"), permitir);
                            contas.replace(i, c);
                            return ok({{QStringLiteral("mensagem"),
                                        permitir ? QStringLiteral("%1 entra no painel.").arg(usuario)
                                                 : QStringLiteral("%1 não entra mais no painel.").arg(usuario)}});
                        }
                        return falha(QStringLiteral("A conta %1 não existe.").arg(usuario),
                                     QStringLiteral("nao_encontrado"));
                    });
                });
    }

private:
    std::unique_ptr<Ferramenta> login; // keeps the login handlers' owner alive
};

// Where the rescue address is: the card and the address, or none.
bool acharResgate(const QJsonObject& modelo, QString* placa, QJsonObject* endereco)
{
    for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
        const QJsonObject p = v.toObject();
        for (const QJsonValue& e : p.value(QLatin1String("enderecos")).toArray())
            if (e.toObject().value(QLatin1String("resgate")).toBool()) {
                *placa = p.value(QLatin1String("nome")).toString();
                *endereco = e.toObject();
                return true;
            }
    }
    return false;
}

void tirarResgate(QJsonObject& modelo)
{
    QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
    for (int i = 0; i < placas.size(); ++i) {
        QJsonObject p = placas.at(i).toObject();
        QJsonArray enderecos;
        for (const QJsonValue& e : p.value(QLatin1String("enderecos")).toArray())
            if (!e.toObject().value(QLatin1String("resgate")).toBool())
                enderecos.append(e);
        p.insert(QStringLiteral("enderecos"), enderecos);
        placas.replace(i, p);
    }
    modelo.insert(QStringLiteral("placas"), placas);
}

} // namespace

void acrescentarResgate(Equipamento& e)
{
    auto* ip = dynamic_cast<FerramentaIp*>(e.ferramenta(QStringLiteral("ip")));
    if (!ip)
        return;
    // A read without a word; with a word it changes things, so it checks the level itself.
    ip->acrescentarVerbo(QStringLiteral("resgate"), false, [](const Pedido& p, QJsonObject&) {
        const QString palavra = p.argumento(0);
        if (!palavra.isEmpty() && p.nivel != QLatin1String("total"))
            return falha(QStringLiteral("Esta conta só tem acesso de leitura; a alteração foi recusada."),
                         QStringLiteral("somente_leitura"));
        return rede::comModelo(p, [&](QJsonObject& modelo) {
            if (palavra == QLatin1String("desligar")) {
                tirarResgate(modelo);
                return ok({{QStringLiteral("mensagem"), QStringLiteral("Endereço de emergência desligado.")}});
            }
            if (!palavra.isEmpty()) {
                QJsonObject placa = rede::placa(modelo, palavra);
                if (placa.isEmpty())
                    return rede::placaDesconhecida(palavra);
                tirarResgate(modelo);
                placa = rede::placa(modelo, palavra);
                QJsonArray enderecos = placa.value(QLatin1String("enderecos")).toArray();
                enderecos.append(QJsonObject{{QStringLiteral("ip"), kIpDeResgate},
                                             {QStringLiteral("mascara"), kMascaraDeResgate},
                                             {QStringLiteral("primario"), enderecos.isEmpty()},
                                             {QStringLiteral("resgate"), true}});
                placa.insert(QStringLiteral("enderecos"), enderecos);
                rede::gravarPlaca(modelo, placa);
                return ok({{QStringLiteral("mensagem"),
                            QStringLiteral("Endereço de emergência ligado em %1.").arg(palavra)}});
            }
            QString nome;
            QJsonObject endereco;
            const bool ligado = acharResgate(modelo, &nome, &endereco);
            return ok(
                {{QStringLiteral("ligado"), ligado},
                 {QStringLiteral("interface"), nome},
                 {QStringLiteral("ip"), ligado ? endereco.value(QLatin1String("ip")).toString() : QString()},
                 {QStringLiteral("mascara"), ligado ? endereco.value(QLatin1String("mascara")).toString() : QString()},
                 {QStringLiteral("padrao"), kIpDeResgate},
                 {QStringLiteral("mensagem"), QString()}});
        });
    });
    ip->acrescentarVerbo(QStringLiteral("interfaces"), false, [](const Pedido& p, QJsonObject&) {
        return rede::comModelo(p, [](QJsonObject& modelo) {
            QJsonArray lista;
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                const QJsonObject p = rede::placaListada(v.toObject());
                if (!v.toObject().value(QLatin1String("existe")).toBool(true))
                    continue;
                lista.append(
                    QJsonObject{{QStringLiteral("nome"), p.value(QLatin1String("nome"))},
                                {QStringLiteral("tipo"), p.value(QLatin1String("tipo"))},
                                {QStringLiteral("ip_primario"), p.value(QLatin1String("ip_primario")).toString()},
                                {QStringLiteral("ativa"), p.value(QLatin1String("ativa")).toBool()}});
            }
            return ok({{QStringLiteral("interfaces"), lista}});
        });
    });
}

ZUNA_FABRICA_DE_FERRAMENTA(ServicoPainel)
ZUNA_FABRICA_DE_FERRAMENTA(AutenticacaoDoPainel)

} // namespace zuna::sim
