// The simulated web server tool: the service model plus the general options
// and the sites, stored until "aplicar", and a syntax test.
//
//   status                      + "pendente": stored changes not live yet
//   config-ler                  -> the general options and "vhosts"
//   vhost-salvar '{"vhost":{...}}'   id 0 creates; otherwise replaces that id
//   vhost-remover '{"id":n}'    vhost-alternar '{"id":n,"enabled":b}'
//   global-salvar '{...}'       the seven general options
//   aplicar                     live = stored; nothing pending
//   testar                      -> {"syntax_ok", "saida", "config"}: the configuration it would write
//
// Up now but not at boot: the panel's warning case. State: "config" (the
// general options and "vhosts"), "proximo_id", "pendente", "ativo" (the live
// copy), "erro_de_sintaxe" (true: testar reports a syntax error) and
// "resposta_testar" (when present, testar answers exactly that data object).
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QJsonArray>

namespace zuna::sim {

namespace {

constexpr const char* kSementeWeb = R"({
  "servico": {"rodando": true, "instalado": true, "sobe_no_boot": false,
              "versao": "Apache 2.4.58", "segundos_no_ar": 2700},
  "proximo_id": 5,
  "pendente": false,
  "config": {
    "enabled": true, "server_admin": "admin@escritorio.com.br", "server_name": "servidor.escritorio.com.br",
    "keepalive": true, "timeout": 60, "server_tokens": "ProductOnly", "server_signature": false,
    "vhosts": [
      {"id": 1, "server_name": "escritorio.com.br", "server_alias": "www.escritorio.com.br", "document_root": "/usr/local/www/escritorio",
       "port": 80, "php_enabled": true, "allow_override": "All", "enabled": true, "comment": "Site institucional"},
      {"id": 2, "server_name": "loja.escritorio.com.br", "server_alias": "shop.escritorio.com.br, vendas.escritorio.com.br  pedidos.escritorio.com.br",
       "document_root": "/usr/local/www/loja", "port": 443, "php_enabled": true, "allow_override": "Options=Indexes",
       "enabled": true, "comment": "Loja <b>online</b> & catálogo"},
      {"id": 3, "server_name": "intranet", "server_alias": "", "document_root": "/usr/local/www/intranet",
       "port": 80, "php_enabled": false, "allow_override": "None", "enabled": false, "comment": ""},
      {"id": 4, "server_name": "arquivos.escritorio.com.br", "server_alias": "*.arquivos.escritorio.com.br",
       "document_root": "/usr/local/www/arquivos", "port": 443, "php_enabled": false, "allow_override": "FileInfo",
       "enabled": true, "comment": "Downloads públicos"}
    ]
  }
})";

const char* const kTextosDoSite[] = {"server_name", "server_alias", "document_root", "allow_override", "comment"};

Resposta recusarChave(const char* chave)
{
    return falha(QStringLiteral("Campo \"%1\" ausente ou de tipo errado.").arg(QLatin1String(chave)),
                 QStringLiteral("validacao"));
}

QJsonArray sites(const QJsonObject& estado)
{
    return estado.value(QLatin1String("config")).toObject().value(QLatin1String("vhosts")).toArray();
}

void guardarSites(QJsonObject& estado, const QJsonArray& lista)
{
    QJsonObject config = estado.value(QLatin1String("config")).toObject();
    config.insert(QStringLiteral("vhosts"), lista);
    estado.insert(QStringLiteral("config"), config);
    estado.insert(QStringLiteral("pendente"), true);
}

int indiceDoSite(const QJsonArray& lista, int id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (const QJsonValue v = lista.at(i).toObject().value(QLatin1String("id"));
            (v.isString() ? v.toString().trimmed().toInt() : v.toInt()) == id) // a number seeded as text too
            return i;
    return -1;
}

// The configuration file the tool would write.
QString textoDaConfiguracao(const QJsonObject& config)
{
    QString t =
        QStringLiteral("ServerTokens %1\nServerSignature %2\nKeepAlive %3\nTimeout %4\n")
            .arg(config.value(QLatin1String("server_tokens")).toString(),
                 config.value(QLatin1String("server_signature")).toBool() ? QStringLiteral("On")
                                                                          : QStringLiteral("Off"),
                 config.value(QLatin1String("keepalive")).toBool() ? QStringLiteral("On") : QStringLiteral("Off"),
                 QString::number(config.value(QLatin1String("timeout")).toInt()));
    if (!config.value(QLatin1String("enabled")).toBool())
        return t;
    for (const QJsonValue& v : config.value(QLatin1String("vhosts")).toArray()) {
        const QJsonObject s = v.toObject();
        if (!s.value(QLatin1String("enabled")).toBool())
            continue;
        t += QStringLiteral("<VirtualHost *:%1>\n    ServerName %2\n    DocumentRoot \"%3\"\n</VirtualHost>\n")
                 .arg(QString::number(s.value(QLatin1String("port")).toInt()),
                      s.value(QLatin1String("server_name")).toString(),
                      s.value(QLatin1String("document_root")).toString());
    }
    return t;
}

class ServidorWeb : public FerramentaDeServico {
public:
    ServidorWeb() : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorWeb"), kSementeWeb, Opcoes{})
    {
        verboDeLeitura(QStringLiteral("status"), [this](const Pedido&, QJsonObject& estado) {
            QJsonObject s = status(estado);
            s.insert(QStringLiteral("pendente"), estado.value(QLatin1String("pendente")).toBool(false));
            return ok(s);
        });

        verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& estado) {
            return ok(estado.value(QLatin1String("config")).toObject());
        });

        verboDeAlteracao(QStringLiteral("vhost-salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonValue v = p.argumentoJson().value(QLatin1String("vhost"));
            if (!v.isObject())
                return recusarChave("vhost");
            const QJsonObject arg = v.toObject();
            if (!arg.value(QLatin1String("id")).isDouble())
                return recusarChave("id");
            const int id = arg.value(QLatin1String("id")).toInt();
            QJsonArray lista = sites(estado);
            const int indice = id == 0 ? -1 : indiceDoSite(lista, id);
            const QJsonObject guardado = indice < 0 ? QJsonObject() : lista.at(indice).toObject();
            // A key in its own type, or in the type already stored for this
            // site (a value sent back as it was read).
            const auto aceita = [&](const char* chave, QJsonValue::Type tipo) {
                const QJsonValue valor = arg.value(QLatin1String(chave));
                return valor.type() == tipo
                    || (!guardado.value(QLatin1String(chave)).isUndefined()
                        && valor.type() == guardado.value(QLatin1String(chave)).type());
            };
            QJsonObject site;
            for (const char* chave : kTextosDoSite) {
                if (!aceita(chave, QJsonValue::String))
                    return recusarChave(chave);
                site.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : {"php_enabled", "enabled"}) {
                if (!aceita(chave, QJsonValue::Bool))
                    return recusarChave(chave);
                site.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            if (!aceita("port", QJsonValue::Double))
                return recusarChave("port");
            site.insert(QStringLiteral("port"), arg.value(QLatin1String("port")));
            if (id == 0) {
                const int novo = estado.value(QLatin1String("proximo_id")).toInt(1);
                site.insert(QStringLiteral("id"), novo);
                estado.insert(QStringLiteral("proximo_id"), novo + 1);
                lista.append(site);
            } else {
                const int i = indiceDoSite(lista, id);
                if (i < 0)
                    return falha(QStringLiteral("Site não encontrado."), QStringLiteral("nao_encontrado"));
                site.insert(QStringLiteral("id"), id);
                lista.replace(i, site);
            }
            guardarSites(estado, lista);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("vhost-remover"), [](const Pedido& p, QJsonObject& estado) {
            QJsonArray lista = sites(estado);
            const int i = indiceDoSite(lista, p.argumentoJson().value(QLatin1String("id")).toInt(-1));
            if (i < 0)
                return falha(QStringLiteral("Site não encontrado."), QStringLiteral("nao_encontrado"));
            lista.removeAt(i);
            guardarSites(estado, lista);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("vhost-alternar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            QJsonArray lista = sites(estado);
            const int i = indiceDoSite(lista, arg.value(QLatin1String("id")).toInt(-1));
            if (i < 0)
                return falha(QStringLiteral("Site não encontrado."), QStringLiteral("nao_encontrado"));
            if (!arg.value(QLatin1String("enabled")).isBool())
                return recusarChave("enabled");
            QJsonObject site = lista.at(i).toObject();
            site.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")));
            lista.replace(i, site);
            guardarSites(estado, lista);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("global-salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            QJsonObject config = estado.value(QLatin1String("config")).toObject();
            // An option in its own type, or in the type already stored (sent back as read).
            const auto aceita = [&](const char* chave, QJsonValue::Type tipo) {
                const QJsonValue v = arg.value(QLatin1String(chave));
                return v.type() == tipo
                    || (!config.value(QLatin1String(chave)).isUndefined()
                        && v.type() == config.value(QLatin1String(chave)).type());
            };
            for (const char* chave : {"enabled", "keepalive", "server_signature"}) {
                if (!aceita(chave, QJsonValue::Bool))
                    return recusarChave(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : {"server_admin", "server_name", "server_tokens"}) {
                if (!aceita(chave, QJsonValue::String))
                    return recusarChave(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            if (!aceita("timeout", QJsonValue::Double))
                return recusarChave("timeout");
            config.insert(QStringLiteral("timeout"), arg.value(QLatin1String("timeout")));
            estado.insert(QStringLiteral("config"), config);
            estado.insert(QStringLiteral("pendente"), true);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject& estado) {
            estado.insert(QStringLiteral("ativo"), estado.value(QLatin1String("config")));
            estado.insert(QStringLiteral("pendente"), false);
            return ok();
        });

        verboDeLeitura(QStringLiteral("testar"), [](const Pedido&, QJsonObject& estado) {
            if (estado.contains(QLatin1String("resposta_testar")))
                return ok(estado.value(QLatin1String("resposta_testar")).toObject());
            const bool erro = estado.value(QLatin1String("erro_de_sintaxe")).toBool(false);
            return ok(
                {{QStringLiteral("syntax_ok"), !erro},
                 {QStringLiteral("saida"),
                  erro ? QStringLiteral("AH00526: Syntax error on line 12 of httpd.conf:\nInvalid command "
                                        "'<Directory \"/x\" & y>'")
                       : QStringLiteral("Syntax OK\n")},
                 {QStringLiteral("config"), textoDaConfiguracao(estado.value(QLatin1String("config")).toObject())}});
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorWeb)

} // namespace zuna::sim
