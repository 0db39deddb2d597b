#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// The appliance's FTP server, through its tool "/opt/zuna/bin/ServidorFTP":
// the settings (stored; live after "aplicar"), the accounts (system accounts
// of the appliance), the connected sessions and the two logs, with the checks
// the screen runs before it sends anything. Start, stop, restart, the boot
// switch and the state go through dominio::servico. Stateless.
namespace zuna::dominio::ftp {

inline const QString kProgramaFtp = QStringLiteral("/opt/zuna/bin/ServidorFTP");

struct Configuracao {
    bool valido = false; // the reply's data held at least one key
    QString server_name;
    int port = 21;
    int max_clients = 10;
    int max_instances = 30;
    int passive_ports_min = 0; // 0: no passive range declared
    int passive_ports_max = 0;
    QString default_root = QStringLiteral("~"); // "~": each account in its own home
    bool root_login = false;
    QString umask;
    int timeout_idle = 0; // seconds; 0 = never
    int timeout_no_transfer = 0;
    int timeout_stalled = 0;
    QString masquerade_address; // empty: the appliance's own address
    bool allow_overwrite = false;
    bool use_ipv6 = false;
    QJsonObject lido; // the reply's data as read (values of types the reader could not use go back as they were)
};

struct Conta {
    QString username;
    QString home;
    QString shell;
    bool acessoSsh = true; // the shell holds no "nologin": the account also enters over SSH
    bool is_zuna_ftp = false;
    bool protegido = false;
    QString motivo;
};

struct SessaoDeFtp {
    int pid = 0;
    QString user;
    QString host;
    QString status;
    QString idle;
    QString file; // the file in transfer; empty when none
};

Configuracao lerConfiguracao(const QJsonObject& dados);
// The accounts ("usuarios"; missing: none): one without a name, or an
// element that is no object, is left out and counted in `ilegiveis`.
leitura::ListaLida<Conta> lerContas(const QJsonObject& dados);
// The sessions ("sessoes"; missing: none): every object is one; an element
// that is no object is counted in `ilegiveis`.
leitura::ListaLida<SessaoDeFtp> lerSessoes(const QJsonObject& dados);
QStringList lerRegistros(const QJsonObject& dados);

// ---- Reads ----

void pedirConfiguracao(const QObject* contexto, AoLer<Configuracao> aoLer);
// Both fail when elements came and none could be read, never an empty list.
void pedirContas(const QObject* contexto, AoLer<leitura::ListaLida<Conta>> aoLer);
void pedirSessoes(const QObject* contexto, AoLer<leitura::ListaLida<SessaoDeFtp>> aoLer);
// `tipo` "access" (logins) or "transfer" (files), the last `linhas` lines.
void pedirRegistros(const QObject* contexto, const QString& tipo, int linhas, AoLer<QStringList> aoLer);

// ---- Changes ----

void salvarConfiguracao(const QObject* contexto, const Configuracao& c, AoAlterar aoAlterar);
void aplicar(const QObject* contexto, AoAlterar aoAlterar);
// "setup": the tool writes the server's configuration anew.
void reescreverConfiguracao(const QObject* contexto, AoAlterar aoAlterar);
// The password travels only in the standard-input document, exactly as typed.
void adicionarConta(const QObject* contexto, const QString& nome, const QString& senha, AoAlterar aoAlterar);
// Whether `contas`, read after the creation of the account `nome` whose
// answer never came, hold it (its password is never listed).
bool contaNaLista(const QList<Conta>& contas, const QString& nome);
void removerConta(const QObject* contexto, const QString& nome, AoAlterar aoAlterar);
void alternarAcessoSsh(const QObject* contexto, const QString& nome, bool liberar, AoAlterar aoAlterar);
void trocarSenha(const QObject* contexto, const QString& nome, const QString& senha, AoAlterar aoAlterar);
void derrubarSessao(const QObject* contexto, int pid, AoAlterar aoAlterar);

// The object salvarConfiguracao sends: 15 keys, texts trimmed, "~" for an
// empty root; a key read with a type the reader could not use goes back as
// read unless its field was edited.
QJsonObject objetoDaConfiguracao(const Configuracao& c);
// Whether saving the settings would send exactly what the settings as read
// would: nothing to send.
bool configuracaoSemMudanca(const Configuracao& lida, const Configuracao& editada);

// ---- Rules ----

QString validarNomeDaConta(const QString& nome);
QString validarSenha(const QString& senha);
QString validarPorta(const QString& texto);
QString validarUmask(const QString& texto);
QString validarPastaRaiz(const QString& texto);
// Whether a folder given from each account's home ("~/..", "~/a/../..")
// climbs above that home, to the other accounts' homes or the whole disk.
bool sobeAcimaDaCasa(const QString& raiz);
QString validarQuantidade(const QString& texto, const QString& rotulo);
QString validarTempo(const QString& texto);
QString validarFaixaPassiva(const QString& inicio, const QString& fim);
// The firewall openings the settings need, as a sentence.
QString dicaDeFirewall(const Configuracao& c);

} // namespace zuna::dominio::ftp
