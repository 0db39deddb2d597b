#pragma once

// The appliance's virtual machine tool ("/opt/zuna/bin/Virtualizacao"): the
// machine list with the readiness of virtualization, the power actions, the
// creation and lifecycle of a machine, its description, the usage of the
// machines and of the appliance, the appliance's capacity, and the boot order.
//
// Every request is one command line of three single-quoted words (tool path,
// verb, compact JSON object with sorted keys), or two for a read without an
// argument; nothing goes on standard input. Each call answers once, through
// its callback, on the GUI thread, and only while `contexto` lives; there is
// no synchronous failure. The module keeps no state between calls and checks
// nothing before sending: callers run the validators first.
//
// Names sent to the appliance are trimmed, except in the power action, which
// sends the name and the op exactly as given. Counts and megabytes are read
// only from JSON numbers that are exact 32-bit integers; seconds and other
// 64-bit values from any JSON number truncated toward zero.

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace zuna::dominio::virtualizacao {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Virtualizacao");

// ---- Machines, readiness and power actions -------------------------------

// One machine as the list reports it. Texts only from JSON strings (anything
// else reads as ""); `processadores` from a whole number, also written as
// text (else 0); `pid` only from exact 32-bit JSON integers (else 0);
// `arranqueAutomatico` from JSON true or a yes word ("yes", "on", "1"...).
struct Maquina {
    QString nome;                    // "name": the identity of every per-machine request
    QString armazenamento;           // "datastore"
    QString carregador;              // "loader"
    QString memoria;                 // "memory", as written: "2048M", "2G"
    QString estado;                  // "state": "running" when on
    QString vnc;                     // "vnc": not empty while the remote screen is on
    bool vncIlegivel = false;        // "vnc" held neither a text nor null: on or off is not known
    int processadores = 0;           // "cpu"
    int pid = 0;                     // "pid"
    bool arranqueAutomatico = false; // "autostart"
};

// Readiness of virtualization on the appliance ("install" of the list).
enum Prontidao : int {
    Pronta = 0,       // "ok"
    NaoInstalada = 1, // "not_installed"
    Desativada = 2,   // "not_activated"
    NaoPreparada = 3, // "not_initialized"
    Desconhecida = 4, // anything else, or no such key
};

struct Quadro {
    bool valido = false;          // the reply held "install", and a machine of "vms" when it held any
    int prontidao = Desconhecida; // one of Prontidao
    QList<Maquina> maquinas;      // in reply order, nameless ones left out
    qsizetype ilegiveis = 0;      // the elements of "vms" left out: no name, or no object
};

// The request shape every change of the module uses: `verbo` with
// `argumento` as its compact JSON word (an empty object is sent as '{}'). On success
// the callback gets the reply's "mensagem" when it is a JSON string (even an
// empty one), else `textoDeSucesso`; on failure the reply's error and code.
// `silencioMs`: how long the tool may stay silent before the request fails;
// the request may also run in all at least that long (a job that answers
// only at its end is not cut at the session's ordinary limit).
// A long job is named in the user's words (descreverTrabalho) to whoever
// waits behind it.
void despacharJson(const QObject* contexto, const QString& verbo, const QJsonObject& argumento, AoAlterar aoTerminar,
                   const QString& textoDeSucesso, int silencioMs = kSilencioPadraoMs);

// The module's long jobs in the user's words, for the note of a request that
// waits behind one: "restauração do retrato de banco", "clonagem de web01",
// "importação de um disco para banco", "instalação da imagem debian.iso"...
// Empty for a verb that is no long job (its tool and verb are said then).
QString descreverTrabalho(const QString& verbo, const QJsonObject& argumento);

// The limits a change of this module runs under, from its silence limit in
// real milliseconds: how long the tool may stay silent, and how long the
// request may run in all (the session's ordinary limit, or the silence limit
// when that is longer). Both follow the scale below.
int limiteDeSilencioMs(int silencioMs);
int limiteTotalMs(int silencioMs);
// Test seam: how many milliseconds one second of those limits lasts (1000;
// a test shrinks time with 10).
void definirMilissegundosPorSegundo(int ms);

namespace detalhe {
// The module's command line: tool path, verb and, when `argumento` is not
// empty, that one word (already JSON text).
QString linha(const QString& verbo, const QString& argumento = QString());
// A whole number as a tool may write it: a JSON number without a fraction
// within 32 bits, or a text that is one (blanks around it allowed); nullopt
// for anything else.
std::optional<int> inteiroTolerante(const QJsonValue& v);
// A list element that names a drive or card: an object whose "index" is a
// whole number of 0 or more.
bool temIndice(const QJsonValue& elemento);
} // namespace detalhe

// {"nome": the name trimmed}: the start of every per-machine argument.
QJsonObject montarObjetoDaMaquina(const QString& nome);

Maquina lerMaquina(const QJsonObject& o);
Quadro lerQuadro(const QJsonObject& dados);

// Reads "vm-listar". A reply without "install" is a failure with
// "Não consegui ler as máquinas virtuais." (and an empty record).
void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer);

// The same read with `preparar` run over the record where it is read, off
// the GUI thread (a screen builds the rows of thousands of machines there);
// what it gives comes with the record (T{} on a failure).
template <typename T>
void pedirQuadroPreparado(
    const QObject* contexto, std::function<T(const Quadro&)> preparar,
    std::function<void(bool ok, const Quadro& quadro, const T& preparado, const QString& erro)> aoLer);

// On: the state is "running" in any letter case, or the pid is positive.
bool estaLigada(const Maquina& m);
int contarLigadas(const Quadro& q);
// The readiness sentence for the user; empty when virtualization is ready.
QString textoDaProntidao(const Quadro& q);

// "vm-acao" {"nome", "op"}, both exactly as given ("iniciar", "reiniciar",
// "parar", "desligar"); the appliance refuses what it does not accept.
void executarAcao(const QObject* contexto, const QString& nome, const QString& op, AoAlterar aoTerminar);
// The line shown beside an op; "" for a word that is not one.
QString descreverAcao(const QString& op);
// True for "desligar" only: the power cut, which asks a stronger confirmation.
bool ehCorteDeEnergia(const QString& op);

// ---- Creation and lifecycle ----------------------------------------------

struct NovaMaquina {
    QString nome;                             // "nome", trimmed
    QString modelo = QStringLiteral("linux"); // "template", unchanged
    int processadores = 2;                    // "cpu"
    int memoriaMb = 2048;                     // "memory_mb"
    int discoGb = 20;                         // "disk_gb"
    QString rede;                             // "switch", trimmed; left out when blank
    bool vnc = true;                          // "vnc"
    QString imagem;                           // "iso", trimmed; left out when blank
};

// The system templates, (value, label), in the order a form offers them.
QList<std::pair<QString, QString>> modelosDeSistema();

// The checks of a new machine's settings, on the text as typed: "" when
// valid, else the message for the user.
QString validarNomeDaMaquina(const QString& nome);
QString validarProcessadores(const QString& texto);
QString validarMemoria(const QString& texto);
QString validarDisco(const QString& texto);
// A listed machine already has the trimmed name, ignoring letter case.
QString validarNomeRepetido(const QList<Maquina>& maquinas, const QString& nome);

void criarMaquina(const QObject* contexto, const NovaMaquina& nova, AoAlterar aoTerminar);
void instalarMaquina(const QObject* contexto, const QString& nome, const QString& imagem, AoAlterar aoTerminar);
void removerMaquina(const QObject* contexto, const QString& nome, bool preservarDisco, AoAlterar aoTerminar);
// A clone copies the disks: the tool may stay silent for minutes.
constexpr int kSilencioDaClonagemMs = 15 * 60 * 1000;
void clonarMaquina(const QObject* contexto, const QString& nome, const QString& novoNome, AoAlterar aoTerminar);
void renomearMaquina(const QObject* contexto, const QString& nome, const QString& novoNome, AoAlterar aoTerminar);

// ---- Hardware, disks and optical drives -----------------------------------

// The disk and card types, (value, label), in the order a form offers them;
// the first is the default.
QList<std::pair<QString, QString>> tiposDeDisco();
QList<std::pair<QString, QString>> tiposDePlaca();

// A disk size in GB as typed: "" when valid (1 to 2000), else the message.
QString validarTamanhoDoDisco(const QString& texto);
// A physical (MAC) address as typed: "" when blank or AA:BB:CC:DD:EE:FF.
QString validarEnderecoFisico(const QString& texto);

// A memory as the appliance writes it ("2G", "512M", "2048": megabytes) in
// MB; 0 when it does not read as a number that fits.
int megabytesDaMemoria(const QString& memoria);

// What an edit changes. A value left out is kept as the machine's
// configuration holds it ("cpu", "memory", "graphics"); when the
// configuration does not say, the edit is refused and nothing is sent.
struct EdicaoDeMaquina {
    std::optional<int> processadores;
    std::optional<int> memoriaMb;
    std::optional<bool> vnc;
};

// Asked before "vm-editar" when the appliance would drop options of the
// machine's disks (it keeps only a disk's boot position): one "disco: opção"
// text per option lost, in disk order. False sends nothing.
using ConfirmarPerdas = std::function<bool(const QStringList& opcoesPerdidas)>;

// What the edit's callback gets when the confirmation above was declined: a
// failure with this code and "Nada foi alterado.".
inline const QString kEdicaoDesistida = QStringLiteral("desistiu");

// Changes a stopped machine's processors, memory and remote screen. The
// appliance rewrites the whole configuration from what it gets, so this reads
// the configuration first ("vm-hardware-ler") and sends back its loader,
// screen resolution, disks and cards as they were ("vm-editar"). Nothing is
// sent when that read fails, holds no configuration, numbers its disks or
// cards with a gap (a gap would drop the ones after it), or names no disk
// (no card) while the machine's disk list (card list) has some; nor when
// disk options would be lost and `confirmar` is empty or declines.
void editarMaquina(const QObject* contexto, const QString& nome, const EdicaoDeMaquina& edicao,
                   ConfirmarPerdas confirmar, AoAlterar aoTerminar);
// The same with every value given and no way to confirm a loss.
void editarMaquina(const QObject* contexto, const QString& nome, int processadores, int memoriaMb, bool vnc,
                   AoAlterar aoTerminar);

// One disk or optical drive of a machine ("disco-listar"). Texts only from
// JSON strings, numbers only from exact 32-bit integers, the flag only from
// JSON true.
struct DiscoDaMaquina {
    int indice = 0;        // "index" (also written as text): the "idx" of every request about it
    QString nome;          // "name"
    QString tipo;          // "type"
    QString tamanho;       // "size", as the appliance writes it
    int tamanhoGb = 0;     // "size_gb"
    bool ehLeitor = false; // "cdrom": an optical drive
    QString imagem;        // "iso": the image in the drive; "" for none
};
DiscoDaMaquina lerDiscoDaMaquina(const QJsonObject& o);

// `ignorados`: elements of the list that were not a drive this client can
// name (not an object, or without a whole "index" of 0 or more). They are
// left out, so that no request ever names them by a made-up index; drives
// none of which could be named fail the read.
using AoLerDiscos = std::function<void(bool ok, const QList<DiscoDaMaquina>& discos, const QList<QString>& imagens,
                                       int ignorados, const QString& erro)>;
// Reads "disco-listar": the machine's drives in order and the stored images
// ("isos", texts only).
void pedirDiscos(const QObject* contexto, const QString& nome, AoLerDiscos aoLer);
// The drives of a "disco-listar" reply, those left out counted in `ilegiveis`.
bool lerDiscosDaMaquina(const QJsonObject& dados, leitura::ListaLida<DiscoDaMaquina>& discos);
// True for the first drive of `discos` that is not an optical drive: the one
// the machine boots from.
bool ehDiscoDeArranque(const DiscoDaMaquina& disco, const QList<DiscoDaMaquina>& discos);

void adicionarDisco(const QObject* contexto, const QString& nome, const QString& tipo, int gb, AoAlterar aoTerminar);
void editarDisco(const QObject* contexto, const QString& nome, int indice, const QString& tipo, AoAlterar aoTerminar);
void expandirDisco(const QObject* contexto, const QString& nome, int indice, int gb, AoAlterar aoTerminar);
// `nomeEsperado`: the drive's name as the user saw it, so that the appliance
// refuses when the drive at `indice` is another one by now (sent when not blank).
void removerDisco(const QObject* contexto, const QString& nome, int indice, const QString& nomeEsperado,
                  AoAlterar aoTerminar);
void montarImagem(const QObject* contexto, const QString& nome, const QString& imagem, AoAlterar aoTerminar);
void trocarImagem(const QObject* contexto, const QString& nome, int indice, const QString& imagem,
                  AoAlterar aoTerminar);
void ejetarImagem(const QObject* contexto, const QString& nome, int indice, AoAlterar aoTerminar);

// ---- Virtual networks -----------------------------------------------------

// One virtual network (virtual switch). Texts only from JSON strings, the
// flag only from JSON true.
struct RedeVirtual {
    QString nome;      // "name"
    QString tipo;      // "type"
    QString interface; // "iface": the appliance card it is bridged to; "" for none
    QString portas;    // "ports", when a text
    QString subrede;   // "subnet"
    bool nat = false;  // "nat": the machines leave through the appliance
};
RedeVirtual lerRedeVirtual(const QJsonObject& o);

using AoLerRedes = std::function<void(bool ok, const leitura::ListaLida<RedeVirtual>& redes,
                                      const QList<QString>& placasDoEquipamento, const QString& erro)>;
// Reads "switch-listar": the networks (nameless ones, and elements that are
// no object, left out and counted in `ilegiveis`; networks none of which
// could be read fail the read) and the names of the appliance's own cards
// ("host_nics"), empty names kept.
bool lerRedes(const QJsonObject& dados, leitura::ListaLida<RedeVirtual>& redes);
void pedirRedes(const QObject* contexto, AoLerRedes aoLer);

// A new network's name as typed: "" when valid (ASCII letters, digits, ".",
// "_" and "-"), else the message quoting the first character that is not.
QString validarNomeDaRede(const QString& nome);
// "switch-criar": "iface" only when a card is named; "nat" always.
void criarRede(const QObject* contexto, const QString& nome, const QString& placa, bool nat, AoAlterar aoTerminar);
// "switch-remover". The appliance refuses a network machines still use with
// a text holding "em uso" (estaEmUso); with `forcar` it goes all the same.
void removerRede(const QObject* contexto, const QString& nome, bool forcar, AoAlterar aoTerminar);
// The refusal of a network in use, told by its text ("em uso", any letter case).
bool estaEmUso(const QString& erro);
// An appliance's explanation that ends in a list of names ("…em uso por: a,
// b, c.") with that list bounded (the first 8, then "+N"); any other text as it is.
QString limitarNomesDoTexto(const QString& texto);

// ---- Network cards of a machine ---------------------------------------------

// One card of a machine ("rede-listar").
struct PlacaDaMaquina {
    int indice = 0;         // "index" (also written as text): the "idx" of every request about it
    QString tipo;           // "type"
    QString rede;           // "switch"
    QString mac;            // "mac", or "auto" when the appliance draws it
    bool redeExiste = true; // "rede_existe": false when the network is gone
};
PlacaDaMaquina lerPlacaDaMaquina(const QJsonObject& o);

// `ignorados` as for the disks: cards that were not an object with a whole
// "index" of 0 or more, left out; cards none of which could be named fail
// the read.
using AoLerPlacas = std::function<void(bool ok, const QList<PlacaDaMaquina>& placas, const QList<RedeVirtual>& redes,
                                       int ignorados, const QString& erro)>;
// Reads "rede-listar": the machine's cards and the networks (nameless ones
// left out; their ports are not read here).
void pedirPlacasDaMaquina(const QObject* contexto, const QString& nome, AoLerPlacas aoTerminar);
// The cards of a "rede-listar" reply, those left out counted in `ilegiveis`.
bool lerPlacasDaMaquina(const QJsonObject& dados, leitura::ListaLida<PlacaDaMaquina>& placas);
// "switch" always (trimmed, also when empty); "mac" and "tipo" trimmed, when not blank.
void adicionarPlaca(const QObject* contexto, const QString& nome, const QString& rede, const QString& mac,
                    const QString& tipo, AoAlterar aoTerminar);
void editarPlaca(const QObject* contexto, const QString& nome, int indice, const QString& rede, const QString& mac,
                 const QString& tipo, AoAlterar aoTerminar);
// `macEsperado`: the card's address as the user saw it, so that the appliance
// refuses when the card at `indice` is another one by now (not sent when
// blank or "auto").
void removerPlaca(const QObject* contexto, const QString& nome, int indice, const QString& macEsperado,
                  AoAlterar aoTerminar);

// ---- Snapshots ----------------------------------------------------------------

// One snapshot of a machine ("vm-snapshot-listar").
struct Retrato {
    QString nome;         // "snap"
    QString descricao;    // "descricao"
    qint64 criadoEm = 0;  // "criado_em": seconds since 1970 (UTC); below 1, unknown
    qint64 tamanhoMb = 0; // "tamanho_mb"
};
Retrato lerRetrato(const QJsonObject& o);

using AoLerRetratos = std::function<void(bool ok, const leitura::ListaLida<Retrato>& retratos, const QString& erro)>;
// Reads "vm-snapshot-listar": the snapshots with a name, in order; one
// without a name (or no object) is counted in `ilegiveis`, and snapshots
// none of which could be read fail the read.
void pedirRetratos(const QObject* contexto, const QString& nome, AoLerRetratos aoTerminar);
bool lerRetratos(const QJsonObject& dados, leitura::ListaLida<Retrato>& retratos);
// "snap" and "descricao" trimmed, each only when not blank (without a name
// the appliance names the snapshot after the date and time).
void criarRetrato(const QObject* contexto, const QString& nome, const QString& retrato, const QString& descricao,
                  AoAlterar aoTerminar);
// Taking and restoring a snapshot copy disks: the tool may stay silent for many minutes.
constexpr int kSilencioDeRetratoMs = 30 * 60 * 1000;
// Brings the machine back to the snapshot, discarding its current state
// ("snap" always, "confirmar" true).
void restaurarRetrato(const QObject* contexto, const QString& nome, const QString& retrato, AoAlterar aoTerminar);
void removerRetrato(const QObject* contexto, const QString& nome, const QString& retrato, AoAlterar aoTerminar);

// ---- Installation images --------------------------------------------------

using AoLerIsos = std::function<void(bool ok, const leitura::ListaLida<QString>& isos, const QString& erro)>;
// Reads "iso-listar": the JSON strings of "isos", in order; an element that
// is no text, or an empty one, is counted in `ilegiveis`, and images none of
// which could be read fail the read.
bool lerIsos(const QJsonObject& dados, leitura::ListaLida<QString>& isos);
void pedirIsos(const QObject* contexto, AoLerIsos aoTerminar);

// An image's file name as typed: "" when valid, else the message.
QString validarArquivoDeImagem(const QString& arquivo);
// Stores the image file at `caminho` (a path on the appliance) ("iso-instalar").
// Copying an image of gigabytes may keep the tool silent for minutes.
constexpr int kSilencioDaCopiaDeImagemMs = 15 * 60 * 1000;
void instalarImagem(const QObject* contexto, const QString& caminho, AoAlterar aoTerminar);
// Removes a stored image ("iso-remover"). An image some machine's optical
// drive still holds is refused with the code "iso_em_uso" (in the result);
// with `forcar` it goes all the same and those drives point at nothing.
void removerImagem(const QObject* contexto, const QString& nome, bool forcar, AoAlterar aoTerminar);
// Adds the disk file at `caminho` (on the appliance) to a machine as a new
// disk ("disco-converter-anexar"); `tipo` goes unchanged, and only when not empty.
// Converting a disk of gigabytes may keep the tool silent for many minutes.
constexpr int kSilencioDaConversaoDeDiscoMs = 30 * 60 * 1000;
void importarDisco(const QObject* contexto, const QString& nome, const QString& caminho, const QString& tipo,
                   AoAlterar aoTerminar);

// ---- Information, usage and capacity -------------------------------------

// One running machine's figures from "vm-stats".
struct UsoDaMaquina {
    QString nome;                // "name"
    bool ligada = false;         // "state" is exactly "running"
    double usoDeProcessador = 0; // "cpu_pct"
    int memoriaMb = 0;           // "mem_mb"
    qint64 segundosNoAr = 0;     // "uptime_s"
};

// The appliance's own figures from "vm-stats" ("host").
struct UsoDoHospedeiro {
    bool valido = false;    // "host" was a JSON object
    double carga1m = 0;     // "load_1m"
    int memoriaLivreMb = 0; // "mem_livre_mb"
    int memoriaMb = 0;      // "mem_mb"
};

// A JSON object as "chave: valor" lines in key order: texts as they are,
// numbers truncated to whole numbers, booleans "sim"/"não", a nested object
// as a "chave:" line followed by its own lines; null and arrays skipped.
QString textoDoObjeto(const QJsonObject& o);

// The description of one machine ("vm-info") or of the appliance's capacity
// ("vm-hardware-ler" '{}'), as textoDoObjeto lines.
void pedirInformacoesDaMaquina(const QObject* contexto, const QString& nome, AoLer<QString> aoLer);
void pedirCapacidadeDoEquipamento(const QObject* contexto, AoLer<QString> aoLer);

UsoDaMaquina lerUsoDaMaquina(const QJsonObject& o);
UsoDoHospedeiro lerUsoDoHospedeiro(const QJsonObject& dados);

using AoLerUso = std::function<void(bool ok, const QList<UsoDaMaquina>& maquinas, const UsoDoHospedeiro& hospedeiro,
                                    const QString& erro)>;
// Reads "vm-stats". No key is required: an empty reply is an empty success.
void pedirUso(const QObject* contexto, AoLerUso aoLer);

// ---- Boot order and autostart --------------------------------------------

struct ItemDeArranque {
    QString nome;       // "nome"
    bool existe = true; // "existe": false when the machine is gone
};

// The delay between two starts when the appliance gives none.
constexpr int kAtrasoPadrao = 5;

struct OrdemDeArranque {
    // A machine without a name (or no object) is counted in `ilegiveis`.
    leitura::ListaLida<ItemDeArranque> itens;
    int atraso = kAtrasoPadrao;
};
OrdemDeArranque lerOrdemDeArranque(const QJsonObject& dados);

// The order's machines none of which could be read fail the read.
using AoLerOrdemDeArranque =
    std::function<void(bool ok, const leitura::ListaLida<ItemDeArranque>& ordem, int atraso, const QString& erro)>;
// Reads "boot-listar": the machines in boot order and the delay in seconds
// (5 when the appliance gives none, or on a failure).
void pedirOrdemDeArranque(const QObject* contexto, AoLerOrdemDeArranque aoLer);
// "boot-salvar" {"ordem", "atraso_s"}: the whole order (names trimmed, none
// dropped; an empty list means no machine starts with the appliance).
void gravarOrdemDeArranque(const QObject* contexto, const QList<QString>& nomes, int atraso, AoAlterar aoTerminar);
// "boot-salvar" {"nome", "autostart"}: one machine's automatic start.
void definirArranqueAutomatico(const QObject* contexto, const QString& nome, bool ligar, AoAlterar aoTerminar);

// ---- Outcomes read again -------------------------------------------------

// Whether what is read again after a change whose answer never came shows
// it made as the user typed it:
// a machine of that name with the processors and memory asked for;
bool maquinaNaLista(const QList<Maquina>& maquinas, const NovaMaquina& nova);
// the machine with every value the edit sets (the remote screen only where
// the list says it);
bool editadaNaLista(const QList<Maquina>& maquinas, const QString& nome, const EdicaoDeMaquina& edicao);
// a machine renamed: the new name there, the old one gone;
bool renomeadaNaLista(const QList<Maquina>& maquinas, const QString& antigo, const QString& novo);
// the machine's automatic start as chosen;
bool arranqueNaLista(const QList<Maquina>& maquinas, const QString& nome, bool ligar);
// the boot order and delay as typed;
bool ordemComo(const QList<ItemDeArranque>& ordem, int atraso, const QList<QString>& nomes, int atrasoPedido);
// a network of that name, bridged to `placa` (none with NAT) as chosen;
bool redeNaLista(const QList<RedeVirtual>& redes, const QString& nome, const QString& placa, bool nat);
// a snapshot of that name (and description, when one was typed);
bool retratoNaLista(const QList<Retrato>& retratos, const QString& nome, const QString& descricao);
// an image stored under the file name of `caminho`; `nome` gone from them.
bool imagemInstalada(const QList<QString>& isos, const QString& caminho);
bool imagemRemovida(const QList<QString>& isos, const QString& nome);
// A machine's drives and cards, against those read when the editor opened
// (`antes`): one more disk (not a drive) of `tipo` and, above 0, `gb`; the
// drive at `indice` of `gb` or of `tipo`; the drive `nome` gone; an optical
// drive (at `indice`, or any at -1) holding `imagem` (empty: none);
bool discoAcrescentado(const QList<DiscoDaMaquina>& antes, const QList<DiscoDaMaquina>& agora, const QString& tipo,
                       int gb);
bool discoComTamanho(const QList<DiscoDaMaquina>& discos, int indice, int gb);
bool discoComTipo(const QList<DiscoDaMaquina>& discos, int indice, const QString& tipo);
bool discoRemovido(const QList<DiscoDaMaquina>& discos, const QString& nome);
bool imagemNoLeitor(const QList<DiscoDaMaquina>& discos, int indice, const QString& imagem);
// one more card on `rede` (with `mac` and `tipo` when given); the card at
// `indice` on `rede` / of `tipo` (empty: not asked); the card of `mac`
// gone (without one, a card fewer).
bool placaAcrescentada(const QList<PlacaDaMaquina>& antes, const QList<PlacaDaMaquina>& agora, const QString& rede,
                       const QString& mac, const QString& tipo);
bool placaComo(const QList<PlacaDaMaquina>& placas, int indice, const QString& rede, const QString& tipo);
bool placaRemovida(const QList<PlacaDaMaquina>& antes, const QList<PlacaDaMaquina>& agora, const QString& mac);

template <typename T>
void pedirQuadroPreparado(
    const QObject* contexto, std::function<T(const Quadro&)> preparar,
    std::function<void(bool ok, const Quadro& quadro, const T& preparado, const QString& erro)> aoLer)
{
    struct Lido {
        Quadro quadro;
        T preparado{};
    };
    pedirLeituraEmSegundoPlano<Lido>(
        detalhe::linha(QStringLiteral("vm-listar")), contexto,
        [preparar = std::move(preparar)](const QJsonObject& dados, Lido& lido) {
            lido.quadro = lerQuadro(dados);
            if (lido.quadro.valido && preparar)
                lido.preparado = preparar(lido.quadro);
            return lido.quadro.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const Lido& lido, const QString& erro) {
            if (aoLer)
                aoLer(ok, lido.quadro, lido.preparado, erro);
        },
        QStringLiteral("Não consegui ler as máquinas virtuais."));
}

} // namespace zuna::dominio::virtualizacao
