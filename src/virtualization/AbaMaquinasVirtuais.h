#pragma once

#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"
#include "virtualization/Virtualizacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace zuna {

class BotaoCyber;

// The "Máquinas" tab of the virtual machines screen: the toolbar (capacity,
// images, create, boot order), the machine table with a row of actions per
// machine (each button keeps its own copy of the row's machine), the power
// actions with their confirmations, a machine's information and the
// appliance's capacity.
class AbaMaquinasVirtuais : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaVirtualizacao;
    friend class TesteDialogosDeMaquina;
    friend class TesteDialogosDeImagensERedes;
    friend class TesteDialogosDeRetratosEArranque;
    friend class TesteEditorDeHardware;

public:
    enum Coluna { ColMaquina, ColSituacao, ColProcessadores, ColMemoria, ColLigaSozinha, ColAcoes, NumColunas };

    explicit AbaMaquinasVirtuais(QWidget* pai = nullptr);

    // A good list reply: the machines, "CRIAR_MÁQUINA" and the table (every
    // machine a row). `linhas`: the rows already built (off the GUI thread,
    // with linhasDasMaquinas) for those machines.
    void preencher(const dominio::virtualizacao::Quadro& quadro);
    void preencher(const dominio::virtualizacao::Quadro& quadro, QList<LinhaDaTabela> linhas);
    // The table's rows of these machines; plain values, safe on any thread.
    static QList<LinhaDaTabela> linhasDasMaquinas(const QList<dominio::virtualizacao::Maquina>& maquinas);
    const QList<dominio::virtualizacao::Maquina>& maquinas() const { return lista; }
    // The list's table, for the read that fills it.
    TabelaCyber* tabelaDasMaquinas() const { return tabela; }
    // What the create and install dialogs offer: the networks and images of
    // the last good reads.
    void definirRedes(const QList<dominio::virtualizacao::RedeVirtual>& redes);
    // The networks tab's table, which says whether their read failed.
    void definirTabelaDasRedes(const TabelaCyber* tabela) { tabelaDasRedes = tabela; }
    // `ilegiveis`: the images the list held that it could not read.
    void definirImagens(const QList<QString>& imagens, qsizetype ilegiveis = 0);
    // The images' read failed: the dialogs keep the last good list and say so.
    void imagensNaoLidas(const QString& erro);
    // The networks were let go (their tab's list, left with its screen):
    // creating a machine waits for them to be read again.
    void soltarRedes();

    // "iniciar" at once; "parar" and "reiniciar" after "Continuar";
    // "desligar" only with the machine's name typed. Every reply reloads.
    // After a power order that the appliance took, while the list still
    // shows the machine as it was, the list is read again, one read at a
    // time, until the machine shows the state asked for or the bound passes.
    // The wait is a job of the frame's ("Esperando web01 desligar…"): it
    // goes on while the tab or the screen is left, and its outcome, "web01
    // desligada." or "web01 não mudou em 120 s: continua ligada.", comes as
    // every other (in the top strip while the user is elsewhere).
    void confirmarAcao(const dominio::virtualizacao::Maquina& maquina, const QString& op);
    // How the machine list is read again (the screen's machine read); the
    // screen tells the page when each machine read answered.
    void definirLeituraDasMaquinas(std::function<void()> ler) { lerMaquinas = std::move(ler); }
    void leituraDasMaquinasTerminou(bool ok);
    // Test seam: how often the list is read again after a power order and
    // for how long at most (3 s and 120 s); 0 or less restores the default.
    static void definirEsperaDeEnergia(int intervaloMs, int limiteMs);

    void aoSair() override;
    // The appliance's description of the machine, with its usage while it runs.
    void abrirInformacoes(const dominio::virtualizacao::Maquina& maquina);
    // What the appliance has against what the listed machines ask for.
    void mostrarCapacidade();

    // The dialogs the toolbar and the rows open.
    // The editors; after a refusal, on what the user typed (`recusada`).
    void abrirCriacao(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirEdicao(const dominio::virtualizacao::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirClonagem(const dominio::virtualizacao::Maquina& maquina,
                       const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirRenomeacao(const dominio::virtualizacao::Maquina& maquina,
                         const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirInstalacao(const dominio::virtualizacao::Maquina& maquina,
                         const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocao(const dominio::virtualizacao::Maquina& maquina);
    void abrirRetratos(const dominio::virtualizacao::Maquina& maquina);
    void abrirArranque(const dominio::virtualizacao::Maquina& maquina,
                       const avisoNoCampo::EdicaoRecusada& recusada = {});
    // The hardware editor of a stopped machine: reads its disks, then its
    // cards, and opens the editor with both (montarHardware). Refused for a
    // read-only session and a running machine; a failed read shows its error.
    void abrirHardware(const dominio::virtualizacao::Maquina& maquina);
    // Shows the editor over these lists and carries out the one change chosen
    // (after its confirmation, when it has one); the outcome goes to the
    // notice line and the screen reloads. A refused change opens the editor
    // again over the same lists, on what the user chose (`recusada`).
    void montarHardware(const dominio::virtualizacao::Maquina& maquina,
                        const QList<dominio::virtualizacao::DiscoDaMaquina>& discos, const QList<QString>& imagens,
                        const QList<dominio::virtualizacao::PlacaDaMaquina>& placas,
                        const QList<dominio::virtualizacao::RedeVirtual>& redes, int ignorados = 0,
                        const avisoNoCampo::EdicaoRecusada& recusada = {});
    // The typed confirmation before a machine goes back to one of its snapshots.
    void confirmarRestauroDeRetrato(const dominio::virtualizacao::Maquina& maquina, const QString& retrato,
                                    const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirOrdemDeArranque();
    void abrirImagens(const avisoNoCampo::EdicaoRecusada& recusada = {});
    // Removes a stored image; when a machine's drive still holds it, asks
    // again and then forces it. `aoTerminar` gets the outcome once (a
    // declined second step as a failure without message or error).
    void removerImagemComSegundoPasso(const QString& nome, dominio::AoAlterar aoTerminar);
    // A snapshot's row text: "nome — dd/MM/yyyy HH:mm · 1.5 GB  (descrição)".
    static QString textoDoRetrato(const dominio::virtualizacao::Retrato& retrato);
    // The same as the snapshot table's columns: name, date, size, description.
    static QStringList partesDoRetrato(const dominio::virtualizacao::Retrato& retrato);
    enum ColunaDeRetrato {
        ColNomeDoRetrato,
        ColCriadoEm,
        ColTamanhoDoRetrato,
        ColDescricaoDoRetrato,
        ColAcoesDoRetrato,
        NumColunasDeRetrato
    };
    // A new snapshot's name as typed: "" when valid (empty included).
    static QString conferirNomeDeRetrato(const QString& nome);
    // The boot order dialog's check: the delay, then each name once and existing.
    static QString conferirOrdemDeArranque(const QList<dominio::virtualizacao::Maquina>& maquinas, const QString& ordem,
                                           const QString& atraso);
    // What a snapshot row's buttons end the snapshot dialog with.
    static constexpr int kRestaurarRetrato = 7;
    static constexpr int kApagarRetrato = 8;

    // The images dialog's check of the install path (trimmed) and the image to remove.
    static QString conferirCaminhoDeImagem(const QString& caminho, const QString& remover);

    // "1h 05m" and the like: how long a machine has been on.
    static QString formatarTempoLigada(qint64 segundos);
    // A memory as the appliance writes it ("2G", "512M", "2048") in MB; 0
    // when it does not read as a number.
    static int memoriaEmMb(const QString& memoria);

private:
    // Reads the snapshots and shows the dialog; `manterAviso` keeps the
    // notice line as it is (a change's result) instead of the reading text.
    void lerRetratos(const dominio::virtualizacao::Maquina& maquina, bool manterAviso);
    // After a refused snapshot, on what the user typed (`recusada`).
    void mostrarRetratos(const dominio::virtualizacao::Maquina& maquina,
                         const dominio::leitura::ListaLida<dominio::virtualizacao::Retrato>& retratos,
                         const avisoNoCampo::EdicaoRecusada& recusada = {});
    // The read-only refusal, then the refusal while a change of the machine
    // is in flight, then `motivo` for a running machine: true when refused.
    bool recusarMaquinaLigada(const dominio::virtualizacao::Maquina& maquina, const QString& motivo);
    // The key of the one change of a machine in flight at a time. Bounded: a
    // name longer than a shown text is keyed by its start, its length and a
    // hash of the whole, never copied whole (keys are made at each paint of a
    // row's actions, and a name may be megabytes long).
    static QString ordemDaMaquina(const QString& nome);
    // True, with the notice, while a change of the machine is in flight.
    bool recusarSeOcupada(const QString& nome);
    // Starts the machine's order and gives its callback; an empty callback
    // (and nothing to send) when one is already in flight. The change of an
    // editor gives `reabrir` (concluirEditor): a refusal opens it again, and
    // an answer that never came is checked with `conferir`.
    dominio::AoAlterar comecarNaMaquina(const QString& nome,
                                        std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                        std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir = {},
                                        Tela::ConferenciaDoEditor conferir = {});
    // The same for a long job of the machine (Tela::comecarTrabalho): its
    // name in the user's words and its progress line.
    dominio::AoAlterar comecarTrabalhoNaMaquina(const QString& nome, const QString& trabalho, const QString& progresso,
                                                std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                                std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir = {},
                                                Tela::ConferenciaDoEditor conferir = {});
    // The check of a change of the machines whose answer never came: their
    // list read again, `feita` on it.
    static Tela::ConferenciaDoEditor conferenciaDasMaquinas(
        std::function<bool(const QList<dominio::virtualizacao::Maquina>&)> feita);
    // A machine row's actions, each acting on this copy of the machine;
    // `chaveDaOrdem` is ordemDaMaquina(maquina.nome), made once per fill.
    QList<AcaoDaLinha> acoesDaMaquina(const dominio::virtualizacao::Maquina& maquina, const QString& chaveDaOrdem,
                                      bool podeAlterar);
    void mostrarInformacoes(const QString& nome, const QString& texto);
    // The order of a row's information reads, from the click until its window.
    static QString chaveDasInformacoes(const QString& nome);
    // The dialogs the replies of the capacity and boot order reads open (the
    // boot order's, after a refusal, on what the user typed: `recusada`).
    void montarCapacidade(const QString& texto);
    void montarOrdemDeArranque(const dominio::leitura::ListaLida<dominio::virtualizacao::ItemDeArranque>& itens,
                               int atraso, const avisoNoCampo::EdicaoRecusada& recusada = {});
    // True, with the notice, while the machines are not read (never, or let
    // go while the screen was left): what needs the list waits for it.
    bool recusarSemMaquinas();

    // A machine watched after a power order, and the state asked for.
    struct EsperaDeEnergia {
        bool ligada = false;
        bool avisada = false; // "Esperando…" was said
        QElapsedTimer desde;
    };
    void esperarEnergia(const QString& nome, bool ligada);
    void conferirEnergia();
    // The job of the wait for `nome` (started once the list was seen not
    // to show it yet, or as the user leaves).
    static QString chaveDaEspera(const QString& nome);
    void esperarComoTrabalho(const QString& nome, EsperaDeEnergia& espera);
    QHash<QString, EsperaDeEnergia> esperasDeEnergia;
    QTimer relogioDeEnergia;
    bool lendoEnergia = false;
    std::function<void()> lerMaquinas;

    BotaoCyber* botaoCapacidade = nullptr;
    BotaoCyber* botaoImagens = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    BotaoCyber* botaoOrdem = nullptr;
    TabelaCyber* tabela = nullptr;
    QList<dominio::virtualizacao::Maquina> lista;
    bool maquinasLidas = false;
    bool redesLidas = false;
    QPointer<const TabelaCyber> tabelaDasRedes;
    int geracaoDasLinhas = 0;
    QList<dominio::virtualizacao::RedeVirtual> redesConhecidas;
    QList<QString> imagensConhecidas;
    qsizetype imagensIlegiveis = 0; // of the images' list last read
    bool imagensLidas = false;
    QString falhaDasImagens; // of the last read, when it failed
    // What stands in for the images' list when it was never read whole, or
    // beside it when the last read failed (empty when the list is current).
    QString avisoDasImagens() const;
};

} // namespace zuna
