// The simulated SMB file server tool: the service model plus the shares, the
// accounts that may open them and "aplicar", which makes the stored shares
// the live ones.
//
//   compartilhamentos-listar              -> {"shares":[ the stored share + the tool's check ]}
//   compartilhamento-salvar '{...}'       id 0 creates; otherwise replaces that id
//   compartilhamento-remover '{"id":n}'
//   config-ler                            -> the 32 global settings
//   config-salvar '{...}'                 all 32 keys in the tool's JSON types (or as stored), or refused
//   aplicar                               live = stored (shares and settings)
//   usuarios-listar                       -> {"usuarios":[{username, full_name, enabled, is_zuna_smb}]}
//   usuario-adicionar -                   {username, full_name, password} on standard input
//   usuario-senha -                       {username, password} on standard input
//   usuario-alternar '{"username","enabled"}'   usuario-nome '{"username","full_name"}'
//   usuario-remover '{"username"}'        only accounts this tool created
//
// State: "shares" (stored), "ativo" {"shares"} (live), "proximo_id",
// "usuarios" (each may hold "senha", kept for tests and never listed),
// "config" (the 32 global settings as stored; "config_vazia": true makes
// config-ler answer an empty data object), "grupos" (group names known to
// the appliance) and "pastas" (folders that
// exist: path -> {"modo","dono","grupo","livre","total","uso"}). A stored
// share that holds "ok" is listed with its own "ok" and "problemas" instead
// of the tool's check.
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

#include <QHash>
#include <QLocale>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <QStringList>

namespace zuna::sim {

namespace {

constexpr const char* kSementeArquivos = R"({
  "servico": {"rodando": true, "instalado": true, "sobe_no_boot": true,
              "versao": "Samba 4.19.5", "segundos_no_ar": 11520},
  "proximo_id": 5,
  "shares": [
    {"id": 1, "name": "publico", "path": "/HD_01/publico", "comment": "Arquivos de todos",
     "valid_users": "", "hosts_allow": "", "hosts_deny": "", "browseable": true, "read_only": true,
     "guest_ok": true, "create_mask": "0664", "directory_mask": "0775", "force_user": "", "force_group": "",
     "write_list": "", "read_list": "", "force_create_mode": "", "force_directory_mode": "", "hide_unreadable": ""},
    {"id": 2, "name": "financeiro", "path": "/HD_01/financeiro", "comment": "Setor financeiro",
     "valid_users": "@financeiro maria", "hosts_allow": "192.168.1.0/24", "hosts_deny": "", "browseable": false,
     "read_only": false, "guest_ok": false, "create_mask": "0660", "directory_mask": "0770",
     "force_user": "", "force_group": "financeiro", "write_list": "maria", "read_list": "",
     "force_create_mode": "0660", "force_directory_mode": "", "hide_unreadable": "yes"},
    {"id": 3, "name": "backup", "path": "/HD_02/backup", "comment": "Cópias noturnas",
     "valid_users": "joao", "hosts_allow": "", "hosts_deny": "", "browseable": true, "read_only": false,
     "guest_ok": false, "create_mask": "0664", "directory_mask": "0775", "force_user": "", "force_group": "",
     "write_list": "", "read_list": "", "force_create_mode": "", "force_directory_mode": "", "hide_unreadable": ""},
    {"id": 4, "name": "transferencia", "path": "/HD_01/transferencia", "comment": "Troca rápida de arquivos",
     "valid_users": "", "hosts_allow": "", "hosts_deny": "", "browseable": true, "read_only": false,
     "guest_ok": true, "create_mask": "0666", "directory_mask": "0777", "force_user": "", "force_group": "",
     "write_list": "", "read_list": "", "force_create_mode": "", "force_directory_mode": "", "hide_unreadable": "no"}
  ],
  "usuarios": [
    {"username": "maria", "full_name": "Maria Aparecida Souza", "enabled": true, "is_zuna_smb": true, "senha": "x"},
    {"username": "carlos", "full_name": "Carlos Pereira", "enabled": false, "is_zuna_smb": true, "senha": "x"},
    {"username": "recepcao", "full_name": "", "enabled": true, "is_zuna_smb": true},
    {"username": "operador", "full_name": "Operador do equipamento", "enabled": true, "is_zuna_smb": false}
  ],
  "config": {"enabled": true, "workgroup": "ESCRITORIO", "server_string": "Arquivos do escritório",
             "netbios_name": "ZUNA", "os_level": "20", "security": "user", "map_to_guest": "Never",
             "min_protocol": "SMB2", "max_protocol": "SMB3", "bind_interfaces_only": false, "interfaces": "em1",
             "hosts_allow": "192.168.1.0/24 127.0.0.1", "hosts_deny": "", "log_level": 1, "max_log_size": 5000,
             "log_file": "/var/log/samba4/log.%m", "create_mask": "0664", "directory_mask": "0775",
             "force_create_mode": "", "force_directory_mode": "", "force_user": "", "force_group": "",
             "veto_files": "/.DS_Store/Thumbs.db/", "delete_veto_files": true, "hide_dot_files": true,
             "hide_unreadable": false, "follow_symlinks": true, "wide_links": false, "unix_extensions": false,
             "store_dos_attributes": true, "time_server": false, "encrypt_passwords": true},
  "grupos": ["financeiro", "wheel"],
  "pastas": {
    "/": {"modo": "0755", "dono": "root", "grupo": "wheel", "livre": "38 GB", "total": "60 GB", "uso": "37%"},
    "/HD_01/publico": {"modo": "0775", "dono": "root", "grupo": "wheel", "livre": "412 GB", "total": "931 GB", "uso": "56%"},
    "/HD_01/financeiro": {"modo": "0770", "dono": "root", "grupo": "financeiro", "livre": "412 GB", "total": "931 GB", "uso": "56%"},
    "/HD_01/transferencia": {"modo": "0777", "dono": "root", "grupo": "wheel", "livre": "412 GB", "total": "931 GB", "uso": "56%"}
  }
})";

const char* const kChavesDoCompartilhamento[] = {
    "name",       "path",        "comment",           "valid_users",          "hosts_allow",
    "hosts_deny", "create_mask", "directory_mask",    "force_user",           "force_group",
    "write_list", "read_list",   "force_create_mode", "force_directory_mode", "hide_unreadable"};

// The tool's own check of a share, added when listing.
const char* const kChecagem[] = {"ok",        "problemas", "pasta_existe",      "pasta_modo",   "pasta_dono",
                                 "pasta_grupo", "faltando", "sem_senha",         "caminho_duplicado",
                                 "espaco_livre", "espaco_total", "uso_pct"};

const char* const kFlagsDaConfiguracao[] = {"enabled",        "bind_interfaces_only", "delete_veto_files",
                                            "hide_dot_files", "hide_unreadable",      "follow_symlinks",
                                            "wide_links",     "unix_extensions",      "store_dos_attributes",
                                            "time_server",    "encrypt_passwords"};
const char* const kNumerosDaConfiguracao[] = {"log_level", "max_log_size"};
const char* const kTextosDaConfiguracao[] = {
    "workgroup",   "server_string",  "netbios_name",      "os_level",
    "security",    "map_to_guest",   "min_protocol",      "max_protocol",
    "interfaces",  "hosts_allow",    "hosts_deny",        "log_file",
    "create_mask", "directory_mask", "force_create_mode", "force_directory_mode",
    "force_user",  "force_group",    "veto_files"};

QString texto(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

// The folder a path names (repeated "/", "." and ".." resolved).
QString pastaResolvida(const QString& caminho)
{
    QStringList partes;
    for (const QString& p : caminho.trimmed().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
            continue;
        }
        partes << p;
    }
    return QLatin1Char('/') + partes.join(QLatin1Char('/'));
}

// What the check of every share needs, gathered once per listing: the
// accounts by name, the known groups and how many shares name each folder.
struct Indices {
    QHash<QString, QJsonObject> contas;
    QSet<QString> grupos;
    QHash<QString, int> sharesPorPasta;
    QJsonObject pastas; // folder -> {"modo", "dono", "grupo", "livre", "total", "uso"}
};

Indices indices(const QJsonObject& estado)
{
    Indices i;
    for (const QJsonValue& v : estado.value(QLatin1String("usuarios")).toArray()) {
        const QJsonObject c = v.toObject();
        const QString nome = c.value(QLatin1String("username")).toString();
        if (!i.contas.contains(nome))
            i.contas.insert(nome, c);
    }
    for (const QJsonValue& v : estado.value(QLatin1String("grupos")).toArray())
        i.grupos.insert(v.toString());
    for (const QJsonValue& v : estado.value(QLatin1String("shares")).toArray())
        ++i.sharesPorPasta[pastaResolvida(texto(v.toObject(), "path"))];
    i.pastas = estado.value(QLatin1String("pastas")).toObject();
    return i;
}

// A stored share's number, also when a test seeded it as text ("7").
int idGuardado(const QJsonObject& share)
{
    const QJsonValue v = share.value(QLatin1String("id"));
    return v.isString() ? v.toString().trimmed().toInt() : v.toInt();
}

QJsonObject contaPorNome(const QJsonObject& estado, const QString& nome, int* indice = nullptr)
{
    const QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
    for (int i = 0; i < contas.size(); ++i)
        if (contas.at(i).toObject().value(QLatin1String("username")).toString() == nome) {
            if (indice)
                *indice = i;
            return contas.at(i).toObject();
        }
    if (indice)
        *indice = -1;
    return {};
}

// Compact JSON written straight into the reply. At 100 000 shares, adding
// the tool's check to every stored object (QJsonObject::insert on a copy)
// and writing the whole document took seconds; writing the text directly
// keeps the listing fast.
void escreverTexto(QByteArray& saida, QStringView texto)
{
    static const char hexa[] = "0123456789abcdef";
    saida.append('"');
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto.at(i).unicode();
        if (u >= 0x80) {
            // The rest of the text as UTF-8 (escaping below 0x80 as well).
            for (const char c : texto.mid(i).toUtf8()) {
                const auto b = static_cast<unsigned char>(c);
                if (c == '"' || c == '\\')
                    saida.append('\\').append(c);
                else if (b < 0x20)
                    saida.append("\\u00").append(hexa[b >> 4]).append(hexa[b & 15]);
                else
                    saida.append(c);
            }
            break;
        }
        if (u == u'"' || u == u'\\')
            saida.append('\\').append(char(u));
        else if (u < 0x20)
            saida.append("\\u00").append(hexa[u >> 4]).append(hexa[u & 15]);
        else
            saida.append(char(u));
    }
    saida.append('"');
}

void escreverValor(QByteArray& saida, const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        saida.append(v.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9e15)
            saida.append(QByteArray::number(qint64(d)));
        else if (std::isfinite(d))
            saida.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
        else
            saida.append("null");
        break;
    }
    case QJsonValue::String:
        escreverTexto(saida, v.toString());
        break;
    case QJsonValue::Array: {
        saida.append('[');
        bool primeiro = true;
        for (const QJsonValue& e : v.toArray()) {
            if (!primeiro)
                saida.append(',');
            primeiro = false;
            escreverValor(saida, e);
        }
        saida.append(']');
        break;
    }
    case QJsonValue::Object: {
        saida.append('{');
        bool primeiro = true;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!primeiro)
                saida.append(',');
            primeiro = false;
            escreverTexto(saida, it.key());
            saida.append(':');
            escreverValor(saida, it.value());
        }
        saida.append('}');
        break;
    }
    default:
        saida.append("null");
    }
}

// One key and value of an object being written (a comma before all but the first).
void escreverPar(QByteArray& saida, bool& primeiro, QStringView chave, const QJsonValue& valor)
{
    if (valor.isUndefined())
        return;
    if (!primeiro)
        saida.append(',');
    primeiro = false;
    escreverTexto(saida, chave);
    saida.append(':');
    escreverValor(saida, valor);
}

// One stored share with the tool's own check added (what the check finds
// replaces what is stored under the same keys).
void escreverComChecagem(QByteArray& saida, const QJsonObject& share, const Indices& indices)
{
    QStringList problemas;
    const QString pasta = pastaResolvida(texto(share, "path"));
    const bool existe = indices.pastas.contains(pasta);
    QList<std::pair<QString, QJsonValue>> pares;
    pares.append({QStringLiteral("pasta_existe"), existe});
    if (existe) {
        const QJsonObject info = indices.pastas.value(pasta).toObject();
        pares.append({QStringLiteral("pasta_modo"), info.value(QLatin1String("modo"))});
        pares.append({QStringLiteral("pasta_dono"), info.value(QLatin1String("dono"))});
        pares.append({QStringLiteral("pasta_grupo"), info.value(QLatin1String("grupo"))});
        pares.append({QStringLiteral("espaco_livre"), info.value(QLatin1String("livre"))});
        pares.append({QStringLiteral("espaco_total"), info.value(QLatin1String("total"))});
        pares.append({QStringLiteral("uso_pct"), info.value(QLatin1String("uso"))});
    } else {
        problemas << QStringLiteral("a pasta %1 não existe no equipamento").arg(texto(share, "path"));
    }

    QStringList faltando;
    QStringList semSenha;
    static const QRegularExpression separador(QStringLiteral("[\\s,]+"));
    for (const QString& nome : texto(share, "valid_users").split(separador, Qt::SkipEmptyParts)) {
        if (nome.startsWith(QLatin1Char('@'))) {
            if (!indices.grupos.contains(nome.mid(1)))
                faltando << nome;
            continue;
        }
        const auto conta = indices.contas.constFind(nome);
        if (conta == indices.contas.constEnd())
            faltando << nome;
        else if (conta->value(QLatin1String("is_zuna_smb")).toBool() && !conta->contains(QLatin1String("senha")))
            semSenha << nome;
    }
    if (!faltando.isEmpty())
        problemas << QStringLiteral("quem pode entrar não existe: %1").arg(faltando.join(QStringLiteral(", ")));
    pares.append({QStringLiteral("faltando"), faltando.join(QStringLiteral(", "))});
    pares.append({QStringLiteral("sem_senha"), semSenha.join(QStringLiteral(", "))});
    // Another share names the same folder.
    pares.append({QStringLiteral("caminho_duplicado"), indices.sharesPorPasta.value(pasta) > 1});
    // A stored verdict (seeded by a test or the demo) wins over the check.
    if (!share.contains(QLatin1String("ok"))) {
        pares.append({QStringLiteral("ok"), problemas.isEmpty()});
        pares.append({QStringLiteral("problemas"), QJsonArray::fromStringList(problemas)});
    }

    saida.append('{');
    bool primeiro = true;
    for (auto it = share.begin(); it != share.end(); ++it) {
        const QString chave = it.key();
        bool substituida = false;
        for (const auto& [outra, valor] : pares)
            if (outra == chave && !valor.isUndefined())
                substituida = true;
        if (!substituida)
            escreverPar(saida, primeiro, chave, it.value());
    }
    for (const auto& [chave, valor] : pares)
        escreverPar(saida, primeiro, chave, valor);
    saida.append('}');
}

Resposta semConta(const QString& nome)
{
    return falha(QStringLiteral("A conta %1 não existe.").arg(nome), QStringLiteral("nao_encontrado"));
}

Resposta contaAlheia(const QString& nome)
{
    return falha(QStringLiteral("A conta %1 não foi criada por esta ferramenta; ela não mexe nela.").arg(nome),
                 QStringLiteral("conta_do_sistema"));
}

bool nomeDeContaValido(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return re.match(nome).hasMatch();
}

class ServidorArquivos : public FerramentaDeServico {
public:
    ServidorArquivos()
        : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorArquivos"), kSementeArquivos, Opcoes{})
    {
        verboDeLeitura(QStringLiteral("compartilhamentos-listar"), [](const Pedido&, QJsonObject& estado) {
            // A stored "shares" that is no list goes out as it is (a broken reply).
            if (!estado.value(QLatin1String("shares")).isArray())
                return ok({{QStringLiteral("shares"), estado.value(QLatin1String("shares"))}});
            const Indices i = indices(estado);
            const QJsonArray shares = estado.value(QLatin1String("shares")).toArray();
            QByteArray saida;
            saida.reserve(qsizetype(shares.size()) * 640 + 64);
            saida.append(R"({"dados":{"shares":[)");
            bool primeiro = true;
            for (const QJsonValue& v : shares) {
                if (!primeiro)
                    saida.append(',');
                primeiro = false;
                escreverComChecagem(saida, v.toObject(), i);
            }
            saida.append("]},\"ok\":true}\n");
            return bruta(saida);
        });

        verboDeAlteracao(QStringLiteral("compartilhamento-salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString nome = texto(arg, "name").trimmed();
            if (nome.isEmpty())
                return falha(QStringLiteral("Informe o nome do compartilhamento."), QStringLiteral("validacao"));
            if (!texto(arg, "path").startsWith(QLatin1Char('/')))
                return falha(QStringLiteral("A pasta precisa ser um caminho completo."), QStringLiteral("validacao"));
            const int id = arg.value(QLatin1String("id")).toInt(0);
            QJsonArray lista = estado.value(QLatin1String("shares")).toArray();
            int posicao = -1;
            for (int i = 0; i < lista.size(); ++i) {
                const QJsonObject s = lista.at(i).toObject();
                if (id != 0 && idGuardado(s) == id)
                    posicao = i;
                else if (texto(s, "name").compare(nome, Qt::CaseInsensitive) == 0)
                    return falha(QStringLiteral("Já existe um compartilhamento chamado %1.").arg(nome),
                                 QStringLiteral("duplicado"));
            }
            if (id != 0 && posicao < 0)
                return falha(QStringLiteral("Compartilhamento não encontrado."), QStringLiteral("nao_encontrado"));
            // The settings as sent (keys the tool does not use are kept as
            // they came); the check results are the tool's own, never stored.
            QJsonObject s = arg;
            for (const char* chave : kChecagem)
                s.remove(QLatin1String(chave));
            for (const char* chave : kChavesDoCompartilhamento)
                if (!s.contains(QLatin1String(chave)))
                    s.insert(QLatin1String(chave), QString());
            for (const char* chave : {"browseable", "read_only", "guest_ok"})
                if (!s.contains(QLatin1String(chave)))
                    s.insert(QLatin1String(chave), false);
            if (id == 0) {
                const int novo = estado.value(QLatin1String("proximo_id")).toInt(1);
                s.insert(QStringLiteral("id"), novo);
                estado.insert(QStringLiteral("proximo_id"), novo + 1);
                lista.append(s);
            } else {
                s.insert(QStringLiteral("id"), id);
                lista.replace(posicao, s);
            }
            estado.insert(QStringLiteral("shares"), lista);
            return ok();
        });

        verboDeAlteracao(QStringLiteral("compartilhamento-remover"), [](const Pedido& p, QJsonObject& estado) {
            const int id = p.argumentoJson().value(QLatin1String("id")).toInt(0);
            QJsonArray lista = estado.value(QLatin1String("shares")).toArray();
            for (int i = 0; i < lista.size(); ++i)
                if (idGuardado(lista.at(i).toObject()) == id) {
                    lista.removeAt(i);
                    estado.insert(QStringLiteral("shares"), lista);
                    return ok();
                }
            return falha(QStringLiteral("Compartilhamento não encontrado."), QStringLiteral("nao_encontrado"));
        });

        verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& estado) {
            if (estado.value(QLatin1String("config_vazia")).toBool())
                return ok();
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
            for (const char* chave : kFlagsDaConfiguracao) {
                if (!aceita(chave, QJsonValue::Bool))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : kNumerosDaConfiguracao) {
                if (!aceita(chave, QJsonValue::Double))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            for (const char* chave : kTextosDaConfiguracao) {
                if (!aceita(chave, QJsonValue::String))
                    return recusar(chave);
                config.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            }
            estado.insert(QStringLiteral("config"), config);
            estado.remove(QStringLiteral("config_vazia"));
            return ok();
        });

        verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject& estado) {
            QJsonObject ativo = estado.value(QLatin1String("ativo")).toObject();
            ativo.insert(QStringLiteral("shares"), estado.value(QLatin1String("shares")));
            if (estado.contains(QLatin1String("config")))
                ativo.insert(QStringLiteral("config"), estado.value(QLatin1String("config")));
            estado.insert(QStringLiteral("ativo"), ativo);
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
            const QString nome = texto(arg, "username");
            if (!nomeDeContaValido(nome))
                return falha(QStringLiteral("Nome de conta inválido."), QStringLiteral("validacao"));
            if (!contaPorNome(estado, nome).isEmpty())
                return falha(QStringLiteral("A conta %1 já existe.").arg(nome), QStringLiteral("duplicado"));
            if (texto(arg, "password").isEmpty())
                return falha(QStringLiteral("Informe a senha."), QStringLiteral("validacao"));
            QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
            contas.append(QJsonObject{{QStringLiteral("username"), nome},
                                      {QStringLiteral("full_name"), texto(arg, "full_name")},
                                      {QStringLiteral("enabled"), true},
                                      {QStringLiteral("is_zuna_smb"), true},
                                      {QStringLiteral("senha"), texto(arg, "password")}});
            estado.insert(QStringLiteral("usuarios"), contas);
            return ok();
        });

        // The changes of an account this tool created.
        const auto mudarConta = [this](const QString& verbo,
                                       std::function<Resposta(QJsonObject&, const QJsonObject&)> f) {
            verboDeAlteracao(verbo, [f](const Pedido& p, QJsonObject& estado) {
                const QJsonObject arg = p.argumentoJson();
                const QString nome = texto(arg, "username");
                int i = -1;
                QJsonObject conta = contaPorNome(estado, nome, &i);
                if (i < 0)
                    return semConta(nome);
                if (!conta.value(QLatin1String("is_zuna_smb")).toBool())
                    return contaAlheia(nome);
                QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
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
            conta.insert(QStringLiteral("senha"), texto(arg, "password"));
            return ok();
        });
        mudarConta(QStringLiteral("usuario-alternar"), [](QJsonObject& conta, const QJsonObject& arg) {
            conta.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")).toBool(true));
            return ok();
        });
        mudarConta(QStringLiteral("usuario-nome"), [](QJsonObject& conta, const QJsonObject& arg) {
            conta.insert(QStringLiteral("full_name"), texto(arg, "full_name"));
            return ok();
        });
        mudarConta(QStringLiteral("usuario-remover"), [](QJsonObject& conta, const QJsonObject&) {
            conta = QJsonObject();
            return ok();
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorArquivos)

} // namespace zuna::sim
