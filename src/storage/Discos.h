#pragma once

// The appliance's disks tool ("/opt/zuna/bin/discos"): the disk list, one
// disk in detail, the mounts, SMART health and every disk change. Every call
// sends one command line through zuna::Sessao with the caller as context
// object and answers once, on the GUI thread, while the context lives.
//
// Reading rules of every record here: texts from a JSON string, or from a
// JSON number written with at most six significant digits (%g); whole numbers
// only from a whole JSON number within 32 bits; yes/no only from JSON true or
// false. Anything else gives the field's default.

#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace zuna::dominio::discos {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/discos");

struct Disco {
    QString nome;
    QString modelo;
    QString tamanho;
    QString tipo;    // "optico" for an optical reader
    QString esquema; // empty: no partition table
    QString livre;
    QString pool;
    QString resumo;
    int particoes = 0;
    int montagens = 0;
    bool sistema = false;
    bool emUso = false;
    bool protegido = false;
    bool podeParticionar = true;
};

using LinhaDeHardware = QPair<QString, QString>; // label, value

struct Particao {
    int indice = 0;
    QString tipo;
    QString tamanho;
    QString rotulo; // the device name: the "partition" word of the changes
    QString sistemaDeArquivos;
    QString montadoEm;
    QString via;
    QString pool;
    bool sistema = false;
    bool podeFormatar = true;
    bool podeRemover = true;
};

struct Info {
    bool valido = false;
    QString tipo;
    QString esquema;
    QString pool;
    QString fsCru;
    QString livreMaior;
    QString livreTotal;
    QString resumo;
    QStringList avisos;
    int livres = 0; // how many separate free blocks
    int montadas = 0;
    bool sistema = false;
    bool protegido = false;
    bool podeParticionar = true;
    QList<LinhaDeHardware> hardware;
    QList<Particao> particoes;
};

struct MontagemDisco {
    QString dispositivo;
    QString pontoDeMontagem;
    QString sistemaDeArquivos;
    QString total;
    QString usado;
    QString livre;
    QString usoPct;
    bool desmontavel = true;
};

struct SaudeDisco {
    QString dispositivo;
    QString tipo;
    QString modelo;
    QString serie;
    QString saude;
    QString severidade; // "critico", "atencao" or anything else
    TalvezNumero temperatura;
    TalvezNumero horasLigado;
    TalvezNumero realocados;
    TalvezNumero pendentes;
    TalvezNumero desgaste;
};

struct AtributoSmart {
    int id = 0;
    QString nome;
    QString rotulo;
    QString tipo;
    QString bruto;
    QString severidade;
    QString dica;
    QString limite;
    int valor = 0;
    int pior = 0;
    bool critico = false;
};

struct DetalheSmart {
    bool valido = false;
    QString dispositivo;
    QList<AtributoSmart> atributos;
    qsizetype ilegiveis = 0; // attributes left out: a flag that reads as no word
};

enum TipoDeTeste : int { Curto = 0, Longo = 1 };
enum TipoDeTabela : int { Gpt = 0, Mbr = 1 };

// A mount without a device (or no object) is counted in its list's
// `ilegiveis`; mounts none of which could be read fail the read (the lists
// handed over are empty then, with that count).
using AoLerMontagens = std::function<void(bool ok, const leitura::ListaLida<MontagemDisco>& montadas,
                                          const leitura::ListaLida<MontagemDisco>& outras, const QString& erro)>;
// Changes answer through dominio::AoAlterar: its result carries the reply's
// `codigo`, so the caller can tell the tool's confirmation requests
// ("precisa_confirmar", "dados_no_disco_cru") apart from other failures.

// The fixed success text of every change whose reply carries no "mensagem".
inline const QString kPronto = QStringLiteral("Pronto.");

// Reads
// Runs on the pool thread that read a list, after a good read and before the
// answer goes to the GUI thread: a screen builds its table rows there.
template <typename T> using NoFundo = std::function<void(const T& lido)>;

// The disks of a "listar" reply; a disk without a name is counted in the
// list's `ilegiveis`, and disks none of which could be read fail the read.
void pedirDiscos(const QObject* contexto, AoLer<leitura::ListaLida<Disco>> aoLer,
                 NoFundo<leitura::ListaLida<Disco>> noFundo = {});
void pedirInfo(const QObject* contexto, const QString& disco, AoLer<Info> aoLer);
void pedirMontagens(const QObject* contexto, AoLerMontagens aoLer);
// A disk without a device is counted in the list's `ilegiveis`; disks none
// of which could be read fail the read.
void pedirSaude(const QObject* contexto, AoLer<leitura::ListaLida<SaudeDisco>> aoLer,
                NoFundo<QList<SaudeDisco>> noFundo = {});
void pedirDetalheSmart(const QObject* contexto, const QString& dispositivo, AoLer<DetalheSmart> aoLer);

// Changes. Wiping, partitioning and formatting may run for a long while on
// the appliance, so they wait longer for it than ordinary requests.
void montar(const QObject* contexto, const QString& particao, AoAlterar aoConcluir);
void desmontar(const QObject* contexto, const QString& particao, AoAlterar aoConcluir);
void testarSmart(const QObject* contexto, const QString& dispositivo, TipoDeTeste tipo, AoAlterar aoConcluir);
void formatar(const QObject* contexto, const QString& particao, const QString& sistemaDeArquivos, AoAlterar aoConcluir);
void criarParticao(const QObject* contexto, const QString& disco, const QString& tipo, const QString& tamanho,
                   AoAlterar aoConcluir);
void removerParticao(const QObject* contexto, const QString& disco, int indice, AoAlterar aoConcluir);
void limparDisco(const QObject* contexto, const QString& disco, AoAlterar aoConcluir, int confirmar);
void inicializarDisco(const QObject* contexto, const QString& disco, TipoDeTabela esquema, AoAlterar aoConcluir,
                      int confirmar);

// Whether a disk's detail read again after a change whose answer never came
// shows it made: the partition formatted in `sistema` (as the tool names it,
// any letter case, maybe with a suffix: "msdos" read as "msdosfs"); the
// table of `esquema`; one more partition of `tipo` than `antes` held.
bool particaoFormatada(const Info& info, const QString& particao, const QString& sistema);
bool discoPreparado(const Info& info, TipoDeTabela esquema);
bool particaoCriada(const QList<Particao>& antes, const Info& agora, const QString& tipo);

// The parsers behind the reads, for tests.
leitura::ListaLida<Disco> lerDiscos(const QJsonArray& lista);
Info lerInfo(const QJsonObject& dados);
leitura::ListaLida<MontagemDisco> lerMontagens(const QJsonValue& lista, bool desmontavelPadrao);
bool lerListaDeSaude(const QJsonObject& dados, leitura::ListaLida<SaudeDisco>& lista);
SaudeDisco lerSaude(const QJsonObject& o);
DetalheSmart lerDetalheSmart(const QJsonObject& dados);

} // namespace zuna::dominio::discos
