#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QObject;

// The appliance's SMB file server, through its tool
// "/opt/zuna/bin/ServidorArquivos": the shares, the accounts that exist only
// to open them over the network, and the checks the screen runs before it
// sends anything. Shares, accounts and settings are stored by the tool and
// reach the running server only on "aplicar". Start, stop, restart, the boot
// switch and the state go through dominio::servico. Stateless.
namespace zuna::dominio::arquivos {

inline const QString kProgramaArquivos = QStringLiteral("/opt/zuna/bin/ServidorArquivos");

// One share: the folder `path` offered on the network as `name`. The first
// nineteen fields are what salvarCompartilhamento sends; the rest is the
// tool's own check of the share, only read.
struct Compartilhamento {
    int id = 0; // 0: not stored yet
    QString name;
    QString path;
    QString comment;
    QString valid_users; // empty: everybody; "@grupo" for a group
    QString hosts_allow; // empty: every machine
    QString hosts_deny;
    bool browseable = false;
    bool read_only = true;
    bool guest_ok = false;
    QString create_mask = QStringLiteral("0664");
    QString directory_mask = QStringLiteral("0775");
    QString force_user;
    QString force_group;
    QString write_list;
    QString read_list;
    QString force_create_mode;    // kept and sent as read
    QString force_directory_mode; // kept and sent as read
    QString hide_unreadable;      // "yes", "no" or "" (the server's global setting)

    bool ok = true;
    QStringList problemas;
    bool pasta_existe = true;
    QString pasta_modo;
    QString pasta_dono;
    QString pasta_grupo;
    QString faltando;
    QString sem_senha;
    bool caminho_duplicado = false;
    QString espaco_livre;
    QString espaco_total;
    QString uso_pct;

    // The element as read (empty for a share not stored yet): what the user
    // did not touch goes back from it, with the keys this record does not
    // know.
    QJsonObject lido;

    static Compartilhamento doJson(const QJsonObject& o);
};

// One account that may open the shares.
struct Conta {
    QString username;
    QString full_name;
    bool enabled = true;      // false: blocked
    bool is_zuna_smb = false; // created through this tool; false: the appliance already had it

    static Conta doJson(const QJsonObject& o);
};

// The server-wide settings. Every key but `enabled` is a parameter of the
// SMB server's configuration. A save sends all 32 keys back.
struct ConfiguracaoGlobal {
    bool valido = false; // the reply's data held at least one key
    bool enabled = false;
    QString workgroup;
    QString server_string;
    QString netbios_name;
    QString os_level;     // 0 to 255 as text; empty: the appliance's default, 20
    QString security;     // a value of opcoesDeSeguranca (or one the form does not offer)
    QString map_to_guest; // a value of opcoesDeVisitante
    QString min_protocol; // a value of opcoesDeProtocolo
    QString max_protocol;
    bool bind_interfaces_only = false;
    QString interfaces;
    QString hosts_allow;
    QString hosts_deny;
    int log_level = 0;
    int max_log_size = 0;
    QString log_file;
    QString create_mask;
    QString directory_mask;
    QString force_create_mode;
    QString force_directory_mode;
    QString force_user;
    QString force_group;
    QString veto_files;
    bool delete_veto_files = false;
    bool hide_dot_files = false;
    bool hide_unreadable = false;
    bool follow_symlinks = true;
    bool wide_links = false;
    bool unix_extensions = false;
    bool store_dos_attributes = false;
    bool time_server = false;
    bool encrypt_passwords = true;
    QJsonObject lido; // the reply's data as read (values of types the reader could not use go back as they were)
};

using Opcoes = QList<std::pair<QString, QString>>; // (value, label)

Compartilhamento lerCompartilhamento(const QJsonObject& o);
// The accounts of the array "usuarios" (none when it is missing or no array);
// an account without a name, or an element that is no object, is left out
// and counted in `ilegiveis`.
leitura::ListaLida<Conta> lerContas(const QJsonObject& dados);

// ---- Reads ----

// The shares ("shares" required): one without a name, or an element that is
// no object, is left out and counted in the list's `ilegiveis`. Both reads
// fail when elements came and none could be read, never an empty list.
void pedirCompartilhamentos(const QObject* contexto, AoLer<leitura::ListaLida<Compartilhamento>> aoLer);
bool lerCompartilhamentos(const QJsonObject& dados, leitura::ListaLida<Compartilhamento>& lista);
void pedirContas(const QObject* contexto, AoLer<leitura::ListaLida<Conta>> aoLer);
// A reply with an empty data object is a success with `valido` false.
void pedirConfiguracaoGlobal(const QObject* contexto, AoLer<ConfiguracaoGlobal> aoLer);
ConfiguracaoGlobal lerConfiguracaoGlobal(const QJsonObject& dados);

// ---- Changes (stored; in force after aplicar) ----

void salvarCompartilhamento(const QObject* contexto, const Compartilhamento& c, AoAlterar aoAlterar);
void removerCompartilhamento(const QObject* contexto, int id, AoAlterar aoAlterar);
void aplicar(const QObject* contexto, AoAlterar aoAlterar);
// The password travels only in the standard-input document, exactly as typed.
void adicionarConta(const QObject* contexto, const QString& usuario, const QString& nomeCompleto, const QString& senha,
                    AoAlterar aoAlterar);
void removerConta(const QObject* contexto, const QString& usuario, AoAlterar aoAlterar);
void alternarConta(const QObject* contexto, const QString& usuario, bool liberar, AoAlterar aoAlterar);
void trocarSenha(const QObject* contexto, const QString& usuario, const QString& senha, AoAlterar aoAlterar);
void definirNomeCompleto(const QObject* contexto, const QString& usuario, const QString& nomeCompleto,
                         AoAlterar aoAlterar);

// Sends every key of the record (see objetoDaConfiguracao).
void salvarConfiguracaoGlobal(const QObject* contexto, const ConfiguracaoGlobal& c, AoAlterar aoAlterar);
// The 32 keys: free texts trimmed, the four option values exactly as held,
// os_level as a string.
QJsonObject objetoDaConfiguracao(const ConfiguracaoGlobal& c);

// The object salvarCompartilhamento sends: the nineteen settings, texts
// trimmed; for a share that was read, each setting the user did not touch
// goes back as read (servicos::conservarIntocados) and the keys the record
// does not know go back too (the tool's check results never do).
QJsonObject objetoDoCompartilhamento(const Compartilhamento& c);
// Whether saving `editado` would send exactly what saving `original`
// untouched would: nothing to send.
bool compartilhamentoSemMudanca(const Compartilhamento& original, const Compartilhamento& editado);
// Whether `lista`, read after a save whose answer never came, holds `salvo`
// as it was sent: every value the editor sets, on the share of its id (a
// new one: on any).
bool salvoNaLista(const QList<Compartilhamento>& lista, const Compartilhamento& salvo);
// The same for an account created or renamed: the account of that name,
// with that full name (the password is never listed).
bool salvoNaLista(const QList<Conta>& contas, const QString& usuario, const QString& nomeCompleto);
// Whether saving the settings would send exactly what the settings as read
// would: nothing to send.
bool configuracaoSemMudanca(const ConfiguracaoGlobal& lida, const ConfiguracaoGlobal& editada);

// ---- Rules ----

// The share offers the appliance's root folder, however the path is spelled
// ("/", "//", "/.", "/srv/..").
bool compartilhaRaiz(const Compartilhamento& c);
// Neither users nor machines are limited (valid_users and hosts_allow blank).
bool semRestricaoDeAcesso(const Compartilhamento& c);
// What the share exposes beyond the normal, as phrases completing "Ele %1.".
QStringList riscosDoCompartilhamento(const Compartilhamento& c);

// The choices of the settings form.
Opcoes opcoesDeProtocolo();
Opcoes opcoesDeVisitante();
Opcoes opcoesDeSeguranca();
// What the settings expose, as phrases completing "Esta configuração %1.".
QStringList riscosDaConfiguracao(const ConfiguracaoGlobal& c);
QString validarGrupoDeTrabalho(const QString& texto);
QString validarDetalheDoRegistro(const QString& texto);
QString validarPrioridadeDeMestre(const QString& texto);

// Validators: an empty text when valid, else the message.
QString validarNomeDoCompartilhamento(const QString& nome);
QString validarPasta(const QString& pasta);
QString validarPermissao(const QString& mascara);
QString validarNomeDaConta(const QString& nome);
QString validarSenha(const QString& senha);
QString validarNomeUnico(const QList<Compartilhamento>& compartilhamentos, const Compartilhamento& c);
QString validarContaPropria(const Conta& conta);
// A stored share is changed and removed by its number: one read without a
// number it can be named by (missing, 0, a word) cannot be.
QString validarNumeroDoCompartilhamento(const Compartilhamento& c);
// The full name the tool writes into the appliance's account files: one line.
QString validarNomeCompleto(const QString& nome);
// The share's texts that the tool writes into the server's configuration
// (folder, comment, user and host lists, force user and group), each on one
// line: the first message, in the form's order, naming the field.
QString validarTextosDoCompartilhamento(const Compartilhamento& c);
// A new account's trimmed name must not be one already listed (exact case).
QString validarContaNova(const QList<Conta>& contas, const QString& nome);

} // namespace zuna::dominio::arquivos
