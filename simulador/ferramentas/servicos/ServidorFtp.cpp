// The simulated FTP server tool: the service model plus the settings, the
// accounts (system accounts of the appliance), the connected sessions and the
// two logs.
//
//   status                          + "connected_users": the number of sessions (left out
//                                   while the state holds "sem_connected_users": true)
//   config-ler                      -> the 15 settings
//   config-salvar '{...}'           all 15 keys in their JSON types (or as stored), or refused
//   aplicar                         live = stored
//   setup                           the live configuration written anew from the stored one
//   usuarios-listar                 -> {"usuarios":[{username, home, shell, is_zuna_ftp, protegido, motivo}]}
//   usuario-adicionar -             {username, password} on standard input
//   usuario-senha -                 {username, password} on standard input
//   usuario-alternar '{"username","enabled"}'   the shell: a login shell (true) or nologin (false)
//   usuario-remover '{"username"}'
//   sessoes-listar                  -> {"sessoes":[{pid, user, host, status, idle, file}]}
//   sessao-derrubar '{"pid":n}'     a listed pid only
//   logs '{"tipo","linhas"}'        "access" or "transfer": the last `linhas` lines
//
// Accounts the tool did not create, and protected ones, are never changed.
// State: "config", "ativo" (the live copy), "reescritas" (how many setups),
// "usuarios" (each may hold "senha", kept for tests and never listed),
// "sessoes", "logs" {"access":[...], "transfer":[...]}.
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zuna::sim {

namespace {

constexpr const char* kSementeFtp = R"({
  "servico": {"rodando": false, "instalado": true, "sobe_no_boot": false,
              "versao": "ProFTPD 1.3.8", "segundos_no_ar": 0},
  "config": {"server_name": "Arquivos do escritório", "port": 21, "max_clients": 10, "max_instances": 30,
             "passive_ports_min": 49152, "passive_ports_max": 50000, "default_root": "~", "root_login": false,
             "umask": "022", "timeout_idle": 600, "timeout_no_transfer": 900, "timeout_stalled": 3600,
             "masquerade_address": "", "allow_overwrite": true, "use_ipv6": false},
  "usuarios": [
    {"username": "root", "home": "/root", "shell": "/bin/csh", "is_zuna_ftp": false, "protegido": true,
     "motivo": "A conta root administra o equipamento e não é mexida pelo FTP."},
    {"username": "www", "home": "/nonexistent", "shell": "/usr/sbin/nologin", "is_zuna_ftp": false,
     "protegido": true},
    {"username": "suporte", "home": "/home/suporte", "shell": "/bin/sh", "is_zuna_ftp": false, "protegido": false},
    {"username": "ana", "home": "/home/ana", "shell": "/usr/sbin/nologin", "is_zuna_ftp": true,
     "protegido": false, "senha": "x"},
    {"username": "backup", "home": "/home/backup", "shell": "/bin/sh", "is_zuna_ftp": true,
     "protegido": false, "senha": "x"},
    {"username": "visitante", "home": "", "shell": "/usr/sbin/nologin", "is_zuna_ftp": true,
     "protegido": false, "senha": "x"}
  ],
  "sessoes": [
    {"pid": 4711, "user": "ana", "host": "192.168.1.34", "status": "RETR", "idle": "0s",
     "file": "/home/ana/relatorio anual <final> & revisado.pdf"},
    {"pid": 4802, "user": "backup", "host": "192.168.1.10", "status": "IDLE", "idle": "3m12s", "file": ""}
  ],
  "logs": {
    "access": [
      "192.168.1.34 - ana [14/Dec/2026:08:02:11 -0300] \"USER ana\" 331 -",
      "192.168.1.34 - ana [14/Dec/2026:08:02:12 -0300] \"PASS (hidden)\" 230 -",
      "10.0.0.99 - <script> [14/Dec/2026:08:05:40 -0300] \"USER <script>\" 530 - & falhou"
    ],
    "transfer": [
      "Mon Dec 14 08:03:01 2026 2 192.168.1.34 1048576 /home/ana/a&b <teste>.txt b _ i r ana ftp 0 * c",
      "Mon Dec 14 08:10:44 2026 14 192.168.1.10 73400320 /home/backup/noite.tar.gz b _ o r backup ftp 0 * c"
    ]
  }
})";

const char* const kNumerosFtp[] = {
    "port",         "max_clients",         "max_instances",  "passive_ports_min", "passive_ports_max",
    "timeout_idle", "timeout_no_transfer", "timeout_stalled"};
const char* const kTextosFtp[] = {"server_name", "default_root", "umask", "masquerade_address"};
const char* const kFlagsFtp[] = {"root_login", "allow_overwrite", "use_ipv6"};

QString textoFtp(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

int indiceDaConta(const QJsonObject& estado, const QString& nome)
{
    const QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
    for (int i = 0; i < contas.size(); ++i)
        if (contas.at(i).toObject().value(QLatin1String("username")).toString() == nome)
            return i;
    return -1;
}

class ServidorFTP : public FerramentaDeServico {
public:
    ServidorFTP() : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorFTP"), kSementeFtp, Opcoes{})
    {
        verboDeLeitura(QStringLiteral("status"), [this](const Pedido&, QJsonObject& estado) {
            QJsonObject s = status(estado);
            if (!estado.value(QLatin1String("sem_connected_users")).toBool())
                s.insert(QStringLiteral("connected_users"), estado.value(QLatin1String("sessoes")).toArray().size());
            return ok(s);
        });

        verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& estado) {
            return ok(estado.value(QLatin1String("config")).toObject());
        });

        verboDeAlteracao(QStringLiteral("config-salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QJsonObject guardada = estado.value(QLatin1String("config")).toObject();
            // A key in its own type, or in the type already stored (sent back as read).
            const auto aceita = [&](const char* chave, QJsonValue::Type tipo) {
                const QJsonValue v = arg.value(QLatin1String(chave));
                return v.type() == tipo
                    || (!guardada.value(QLatin1String(chave)).isUndefined()
                        && v.type() == guardada.value(QLatin1String(chave)).type());
            };
            QJsonObject config;
            const auto recusar = [](const char* chave) {
                return falha(QStringLiteral("Configuração incompleta: \"%1\" ausente ou de tipo errado.")
                                 .arg(QLatin1String(chave)),
                             QStringLiteral("validacao"));
            };
            for (const char* chave : kNumerosFtp) {
                if (!aceita(chave, QJsonValue::Double))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : kTextosFtp) {
                if (!aceita(chave, QJsonValue::String))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : kFlagsFtp) {
                if (!aceita(chave, QJsonValue::Bool))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            estado.insert(QStringLiteral("config"), config);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject& estado) {
            estado.insert(QStringLiteral("ativo"), estado.value(QLatin1String("config")));
            return ok();
        });

        verboDeAlteracao(QStringLiteral("setup"), [](const Pedido&, QJsonObject& estado) {
            estado.insert(QStringLiteral("ativo"), estado.value(QLatin1String("config")));
            estado.insert(QStringLiteral("reescritas"), estado.value(QLatin1String("reescritas")).toInt() + 1);
            return ok();
        });

        verboDeLeitura(QStringLiteral("usuarios-listar"), [](const Pedido&, QJsonObject& estado) {
            QJsonArray lista;
            for (const QJsonValue& v : estado.value(QLatin1String("usuarios")).toArray()) {
                QJsonObject c = v.toObject();
                c.remove(QStringLiteral("senha"));
                lista.append(c);
            }
            return ok({{QStringLiteral("usuarios"), lista}});
        });

        verboDeAlteracao(QStringLiteral("usuario-adicionar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString nome = textoFtp(arg, "username");
            static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_-]+$"));
            if (!valido.match(nome).hasMatch())
                return falha(QStringLiteral("Nome de conta inválido."), QStringLiteral("validacao"));
            if (indiceDaConta(estado, nome) >= 0)
                return falha(QStringLiteral("A conta %1 já existe.").arg(nome), QStringLiteral("duplicado"));
            if (textoFtp(arg, "password").isEmpty())
                return falha(QStringLiteral("Informe a senha."), QStringLiteral("validacao"));
            QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
            contas.append(QJsonObject{{QStringLiteral("username"), nome},
                                      {QStringLiteral("home"), QStringLiteral("/home/") + nome},
                                      {QStringLiteral("shell"), QStringLiteral("/usr/sbin/nologin")},
                                      {QStringLiteral("is_zuna_ftp"), true},
                                      {QStringLiteral("protegido"), false},
                                      {QStringLiteral("senha"), textoFtp(arg, "password")}});
            estado.insert(QStringLiteral("usuarios"), contas);
            return ok();
        });

        const auto mudarConta = [this](const QString& verbo,
                                       std::function<Resposta(QJsonObject & conta, const QJsonObject& arg)> f) {
            verboDeAlteracao(verbo, [f](const Pedido& p, QJsonObject& estado) {
                const QJsonObject arg = p.argumentoJson();
                const QString nome = textoFtp(arg, "username");
                const int i = indiceDaConta(estado, nome);
                if (i < 0)
                    return falha(QStringLiteral("A conta %1 não existe.").arg(nome), QStringLiteral("nao_encontrado"));
                QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
                QJsonObject conta = contas.at(i).toObject();
                if (conta.value(QLatin1String("protegido")).toBool()
                    || !conta.value(QLatin1String("is_zuna_ftp")).toBool())
                    return falha(
                        QStringLiteral("A conta %1 não foi criada por esta ferramenta; ela não mexe nela.").arg(nome),
                        QStringLiteral("conta_do_sistema"));
                const Resposta r = f(conta, arg);
                if (conta.isEmpty())
                    contas.removeAt(i);
                else
                    contas.replace(i, conta);
                estado.insert(QStringLiteral("usuarios"), contas);
                return r;
            });
        };
        mudarConta(QStringLiteral("usuario-senha"), [](QJsonObject& conta, const QJsonObject& arg) {
            if (textoFtp(arg, "password").isEmpty())
                return falha(QStringLiteral("Informe a senha."), QStringLiteral("validacao"));
            conta.insert(QStringLiteral("senha"), textoFtp(arg, "password"));
            return ok();
        });
        mudarConta(QStringLiteral("usuario-alternar"), [](QJsonObject& conta, const QJsonObject& arg) {
            const QJsonValue liberar = arg.value(QLatin1String("enabled"));
            if (!liberar.isBool())
                return falha(QStringLiteral("Informe \"enabled\" como true ou false."), QStringLiteral("validacao"));
            conta.insert(QStringLiteral("shell"),
                         liberar.toBool() ? QStringLiteral("/bin/sh") : QStringLiteral("/usr/sbin/nologin"));
            return ok();
        });
        mudarConta(QStringLiteral("usuario-remover"), [](QJsonObject& conta, const QJsonObject&) {
            conta = QJsonObject();
            return ok();
        });

        verboDeLeitura(QStringLiteral("sessoes-listar"), [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("sessoes"), estado.value(QLatin1String("sessoes")).toArray()}});
        });

        verboDeAlteracao(QStringLiteral("sessao-derrubar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonValue pid = p.argumentoJson().value(QLatin1String("pid"));
            QJsonArray sessoes = estado.value(QLatin1String("sessoes")).toArray();
            for (int i = 0; pid.isDouble() && i < sessoes.size(); ++i)
                if (sessoes.at(i).toObject().value(QLatin1String("pid")).toInt() == pid.toInt()) {
                    sessoes.removeAt(i);
                    estado.insert(QStringLiteral("sessoes"), sessoes);
                    return ok();
                }
            return falha(QStringLiteral("Nenhuma sessão com esse número."), QStringLiteral("nao_encontrado"));
        });

        verboDeLeitura(QStringLiteral("logs"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString tipo = textoFtp(arg, "tipo");
            if (tipo != QLatin1String("access") && tipo != QLatin1String("transfer"))
                return falha(QStringLiteral("Registro desconhecido: %1").arg(tipo), QStringLiteral("validacao"));
            const int quantas = arg.value(QLatin1String("linhas")).toInt(0);
            const QJsonArray todas = estado.value(QLatin1String("logs")).toObject().value(tipo).toArray();
            QJsonArray ultimas;
            for (qsizetype i = std::max<qsizetype>(0, todas.size() - std::max(0, quantas)); i < todas.size(); ++i)
                ultimas.append(todas.at(i));
            return ok({{QStringLiteral("linhas"), ultimas}});
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorFTP)

} // namespace zuna::sim
