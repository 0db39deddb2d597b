#pragma once

// The appliance's ZFS tool ("/opt/zuna/bin/zfs"): pools and the disks free to
// form one, pool status, the monthly scrub, datasets, snapshots, automatic
// snapshot policies, replication targets and boot environments. Every call
// sends one command line through zuna::Sessao with the caller as context
// object and answers once, on the GUI thread, while the context lives. The
// module checks nothing before sending: its caller validates names, counts
// and layouts (minimoDeDiscos).
//
// Reading rules of every record here: texts from a JSON string, or from a
// JSON number written with at most six significant digits (%g); byte counts
// from any JSON number truncated toward zero, or from a text of digits only;
// whole numbers from a whole JSON number within 32 bits or a text holding
// one (" 24 "); flags from JSON true/false, 1/0 and the usual words (true/
// false, on/off, yes/no, sim/não, 1/0, any letter case).
//
// A record that goes back to the appliance (a policy, a target) keeps what
// was read: a stored value the reader could not understand at all (a count
// "sete", a flag "talvez") is listed in `ilegiveis` and sent back exactly as
// read, unless the editor removed its key from that list because the user
// changed the field. What the reader understood is sent in the type the
// tool takes (24, true), never as the text it came in.

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace zuna::dominio::zfs {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/zfs");

// Pool layouts; any other value counts as Stripe.
enum Arranjo : int { Stripe = 0, Mirror = 1, Raidz1 = 2, Raidz2 = 3, Raidz3 = 4 };

struct Pool {
    QString nome;
    QString saude;
    QString scrub;
    QString dedup;
    qint64 tamanho = 0;
    qint64 alocado = 0;
    qint64 livre = 0;
    int fragmentacao = 0;
    int capacidade = 0;
};

struct DiscoLivre {
    QString nome;
    qint64 tamanho = 0;
    bool emUso = false;
};

struct EstadoScrub {
    bool valido = false;
    bool agendado = false;
};

struct Dataset {
    QString nome;
    QString pontoDeMontagem;
    QString compressao;
    QString cota;
    QString taxaDeCompressao;
    qint64 usado = 0;
    qint64 disponivel = 0;
    qint64 referenciado = 0;
};

struct Snapshot {
    QString nome;
    QString dataset;
    QString nomeDoSnapshot;
    QString criadoEm;
    qint64 usado = 0;
    qint64 referenciado = 0;
};

struct Politica {
    QString dataset;
    QString comentario;
    bool ativa = false;
    bool recursiva = false;
    int manterFrequentes = 0;
    int manterPorHora = 0;
    int manterPorDia = 0;
    int manterPorSemana = 0;
    int manterPorMes = 0;
    // The policy as read, and its keys whose value was not understood.
    QJsonObject lido;
    QStringList ilegiveis;
};

struct Destino {
    int id = 0;
    QString nome;
    QString datasetDeOrigem;
    QString datasetDeDestino;
    QString usuarioRemoto;
    QString servidorRemoto;
    int portaRemota = 22;
    bool recursivo = false;
    bool ativo = false;
    QString ultimaExecucao;
    QString ultimaSituacao;
    QString ultimaMensagem;
    QString senhaRemota; // secret: travels only in the standard-input document
    // The target as read, and its keys whose value was not understood.
    QJsonObject lido;
    QStringList ilegiveis;
};

struct Be {
    QString nome;
    QString ativo; // letters: N running now, R chosen for the next boot
    QString pontoDeMontagem;
    QString criadoEm;
    QString espaco;
};

struct ListaBes {
    bool valido = false;
    bool naoSuportado = false;
    QString mensagem;
    QList<Be> bes;
    // Environments of the list left out: no name, or no object.
    qsizetype ilegiveis = 0;
};

// A list as read: an element without the name (or dataset) it is known by,
// or that is no object, is left out and counted in `lista.ilegiveis`; a list
// whose elements none could be read is a failed read, never an empty list.
template <typename T>
using AoLerLista = std::function<void(bool ok, const leitura::ListaLida<T>& lista, const QString& erro)>;
// Runs on the pool thread that read a list, after a good read and before the
// answer goes to the GUI thread: a screen builds its table rows there. It may
// touch only what it is given and its own captures.
template <typename T> using NoFundo = std::function<void(const T& lido)>;
using AoLerPoliticas = std::function<void(bool ok, const leitura::ListaLida<Politica>& politicas,
                                          const QList<QString>& datasets, const QString& erro)>;
using AoLerSaida = std::function<void(bool ok, const QString& saida, const QString& erro)>;

int minimoDeDiscos(Arranjo arranjo);

// The check of every free text the panel sends to be kept by the appliance
// (names, properties): "" when it fits on one line without control
// characters, else the message.
QString validarUmaLinha(const QString& texto);

// Pools, free disks, pool health and scrub
void pedirPools(const QObject* contexto, AoLerLista<Pool> aoLer, NoFundo<QList<Pool>> noFundo = {});
void pedirDiscosLivres(const QObject* contexto, AoLerLista<DiscoLivre> aoLer);
void pedirSaudeDoConjunto(const QObject* contexto, const QString& pool, AoLerSaida aoLer);
void pedirEstadoDoScrub(const QObject* contexto, AoLer<EstadoScrub> aoLer);
void criarPool(const QObject* contexto, const QString& nome, Arranjo arranjo, const QStringList& discos,
               AoAlterar aoConcluir);
void destruirPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void verificarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void exportarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void importarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void agendarScrub(const QObject* contexto, bool ligado, AoAlterar aoConcluir);
void executarScrub(const QObject* contexto, AoAlterar aoConcluir);

// Datasets and snapshots
void pedirDatasets(const QObject* contexto, AoLerLista<Dataset> aoLer, NoFundo<QList<Dataset>> noFundo = {});
void pedirSnapshots(const QObject* contexto, AoLerLista<Snapshot> aoLer, NoFundo<QList<Snapshot>> noFundo = {});
void criarDataset(const QObject* contexto, const QString& nome, const QString& compressao, const QString& cota,
                  AoAlterar aoConcluir);
void destruirDataset(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void alterarPropriedade(const QObject* contexto, const QString& nome, const QString& propriedade, const QString& valor,
                        AoAlterar aoConcluir);
void criarSnapshot(const QObject* contexto, const QString& dataset, const QString& nome, bool recursivo,
                   AoAlterar aoConcluir);
void destruirSnapshot(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void voltarAoSnapshot(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);

// Automatic snapshots
void pedirPoliticas(const QObject* contexto, AoLerPoliticas aoLer, NoFundo<QList<Politica>> noFundo = {});
void salvarPolitica(const QObject* contexto, const Politica& politica, AoAlterar aoConcluir);
void removerPolitica(const QObject* contexto, const QString& dataset, AoAlterar aoConcluir);
void aplicarAgendamento(const QObject* contexto, AoAlterar aoConcluir);
void executarAgendamento(const QObject* contexto, AoAlterar aoConcluir);

// Replication
void pedirDestinos(const QObject* contexto, AoLerLista<Destino> aoLer, NoFundo<QList<Destino>> noFundo = {});
void salvarDestino(const QObject* contexto, const Destino& destino, AoAlterar aoConcluir);
void removerDestino(const QObject* contexto, int id, AoAlterar aoConcluir);
void testarDestino(const QObject* contexto, int id, AoAlterar aoConcluir);
void executarReplicacao(const QObject* contexto, int id, AoAlterar aoConcluir);

// Boot environments
void pedirBes(const QObject* contexto, AoLer<ListaBes> aoLer, NoFundo<ListaBes> noFundo = {});
void criarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void ativarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void destruirBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void montarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void desmontarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
void renomearBe(const QObject* contexto, const QString& antigo, const QString& novo, AoAlterar aoConcluir);

// The element readers behind the reads, for tests.
Pool lerPool(const QJsonObject& o);
DiscoLivre lerDiscoLivre(const QJsonObject& o);
Dataset lerDataset(const QJsonObject& o);
Snapshot lerSnapshot(const QJsonObject& o);
Politica lerPolitica(const QJsonObject& o);
Destino lerDestino(const QJsonObject& o);
ListaBes lerListaBes(const QJsonObject& dados);
// The lists behind the reads, for tests: false when the key holds no array,
// or when it holds elements and none could be read.
bool lerPools(const QJsonObject& dados, leitura::ListaLida<Pool>& lista);
bool lerDiscosLivres(const QJsonObject& dados, leitura::ListaLida<DiscoLivre>& lista);
bool lerDatasets(const QJsonObject& dados, leitura::ListaLida<Dataset>& lista);
bool lerSnapshots(const QJsonObject& dados, leitura::ListaLida<Snapshot>& lista);
bool lerDestinos(const QJsonObject& dados, leitura::ListaLida<Destino>& lista);
bool lerPoliticas(const QJsonObject& dados, leitura::ListaLida<Politica>& lista);
// The standard-input document of salvarDestino (the password is in it).
QJsonObject documentoDoDestino(const Destino& destino);
// The argument object of salvarPolitica.
QJsonObject documentoDaPolitica(const Politica& politica);

// The tolerant readers behind the records, for editors and tests. `entendido`
// is false when the key holds a value the reader cannot use (absent keys are
// understood as the default).
int lerNumeroInteiro(const QJsonObject& o, const char* chave, int padrao, bool* entendido = nullptr);
bool lerOpcao(const QJsonObject& o, const char* chave, bool padrao, bool* entendido = nullptr);
// A count or port typed in a field: a whole number, blanks around it allowed.
bool lerNumeroDigitado(const QString& texto, int* valor);

// Whether the lists, read again after a change whose answer never came,
// show it made as the user typed it:
// a pool of that name (created or imported);
bool poolNaLista(const QList<Pool>& pools, const QString& nome);
// a dataset of that name, with the compression and quota typed (empty: not
// asked for; a quota the tool writes as "none", "-" or "0" is none);
bool datasetNaLista(const QList<Dataset>& datasets, const QString& nome, const QString& compressao,
                    const QString& cota);
// the snapshot `nome` of `dataset`;
bool snapshotNaLista(const QList<Snapshot>& snapshots, const QString& dataset, const QString& nome);
// the policy of its dataset holding every value sent;
bool salvoNaLista(const QList<Politica>& politicas, const Politica& salva);
// the target of its id (a new one: any) holding every value sent (the
// password is never compared: the list need not give it back);
bool salvoNaLista(const QList<Destino>& destinos, const Destino& salvo);
// a boot environment of that name; renamed: the new name there, the old gone.
bool beNaLista(const ListaBes& lista, const QString& nome);
bool beRenomeado(const ListaBes& lista, const QString& antigo, const QString& novo);

} // namespace zuna::dominio::zfs
