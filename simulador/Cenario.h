#pragma once

// Scenario switches of the simulated appliance: how it misbehaves on purpose.
// Tests set them through the fixture (tests/apoio/EquipamentoSimulado.h), the
// executable through its options. Nothing here is specific to one tool.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

namespace zuna::sim {

// A fault for one tool and verb (or every verb of a tool).
struct Falha {
    enum class Tipo {
        Nenhuma,   // answers normally (useful with atrasoMs alone)
        OkFalso,   // {"ok":false,"erro":erro,"codigo":codigo} instead of the answer
        Lixo,      // a line that is not JSON instead of the answer
        Vazia,     // prints nothing
        Queda,     // drops the whole SSH connection without answering
        Enorme,    // the normal answer, padded to about `bytes` bytes (still one JSON object)
        Ruido,     // `texto` printed before the normal answer
        Congelar,  // the whole connection stops answering anything (a black hole): no
                   // output, no reply to keep-alives, the socket left open; for
                   // `duracaoMs` ms (-1 = until the server stops), then the normal answer
        Hostil,    // the normal answer with every text value under "dados" (at any depth, keys kept)
                   // replaced by `texto` (UTF-8; a default when empty): what a hostile appliance sends
        Mensagem,  // the normal answer with its message ("dados"."mensagem") replaced by `texto`
                   // (UTF-8): an appliance that words its outcomes otherwise
        Palavras,  // the normal answer with every JSON true and false under "dados" (at any depth)
                   // written as `texto`'s two words, "verdadeiro\nfalso" (UTF-8; "sim\nnão" when
                   // empty); two numbers ("1\n0") are written as numbers: an appliance whose tools
                   // write their flags in other ordinary ways
    };
    Tipo tipo = Tipo::Nenhuma;
    int atrasoMs = 0;         // waits this long first (with any tipo)
    // The answer waits, before atrasoMs and the fault itself, until the test
    // lets it go (Equipamento::liberarRetidas or limparFalhas) or the client
    // hangs up: a request that stays out exactly as long as the test needs,
    // however slow the machine.
    bool reter = false;
    QString erro;             // OkFalso
    QString codigo;           // OkFalso
    qint64 bytes = 0;         // Enorme
    QByteArray texto;         // Ruido, Lixo (a default is used when empty)
    int vezes = -1;           // how many runs it applies to; -1 = until cleared
    int duracaoMs = -1;       // Congelar
    // After the whole answer (the normal one, or OkFalso's), the SSH
    // connection is dropped before the exit status and the channel's end.
    bool quedaAposResposta = false;
    // The verb runs (what it changes is changed), and its answer waits, with
    // the channel open and silent, until the test lets it go (as reter) or
    // the client hangs up: a change made whose answer never came. With
    // OkFalso, the refusal waits so (nothing was changed).
    bool calarAposFazer = false;

    static Falha okFalso(const QString& codigo, const QString& erro = {});
    static Falha mensagem(const QString& texto);
    static Falha lixo();
    static Falha vazia();
    static Falha atraso(int ms);
    static Falha retida(); // the normal answer, once released (see reter)
    static Falha queda();
    static Falha enorme(qint64 bytes);
    static Falha ruido(const QByteArray& texto = {});
    static Falha congelar(int duracaoMs = -1);
    static Falha hostil(const QByteArray& texto = {});
    // Flags written as `verdadeiro` and `falso` (see Tipo::Palavras).
    static Falha booleanosComo(const QByteArray& verdadeiro, const QByteArray& falso);
    // The normal answer, then the connection dropped (see quedaAposResposta).
    static Falha respostaEQueda();
    // The verb done, its answer held (see calarAposFazer).
    static Falha feitaSemResposta();
    // The verb refused (an ok:false reply with `codigo` and `erro`, nothing
    // changed), its answer held as feitaSemResposta's: a refusal the client
    // never hears.
    static Falha recusadaSemResposta(const QString& codigo, const QString& erro = {});
};

struct Cenario {
    bool recusarSenhas = false;        // every SSH password is refused
    bool semComandos = false;          // the account logs in but every command prints nothing
    bool loginSoOk = false;            // "Autenticacao login" answers only {"ok":true}
    bool recusarCanais = false;        // after the login, every channel open is refused
    bool recusarComandos = false;      // channels open, but every exec request is refused
    QByteArray faixa;                  // printed by the shell before every command's output
    bool congelarConexoes = false;     // while set, every SSH connection stops reading and answering
                                       // anything, keep-alives too (a frozen appliance; sockets stay open)
    bool segurarLeituras = false;      // while set, every run of a verb that changes nothing waits
                                       // until Equipamento::liberarRetidas (or its channel closes):
                                       // a slow appliance's reads
    bool inundarAntesDaFaixa = false;  // new connections get endless lines of garbage, never an SSH
                                       // banner, until the client hangs up
    QSet<QString> ausentes;            // tool paths that are not installed (test -x fails, "not found")
    QSet<QString> semPermissao;        // tool paths installed but not runnable by any account
                                       // (test -e passes, test -x fails, running gives "Permission denied")

    // Faults by tool path, then verb ("" = every verb of that tool).
    QMap<QString, QMap<QString, Falha>> falhas;

    // Convenience: the appliance predates the login tool (the probe answers __NAO_TEM__).
    void definirSemFerramentaDeLogin(bool sem);
};

// "/opt/zuna/bin/X" for "X"; a full path is kept as it is.
QString caminhoDaFerramenta(const QString& nomeOuCaminho);

} // namespace zuna::sim
