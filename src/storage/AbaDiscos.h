#pragma once

#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/PaginaDeAba.h"
#include "storage/Discos.h"

#include <QList>
#include <QString>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace zuna {

class Rotulo;
class TabelaCyber;
struct AcaoDaLinha;
struct LinhaDaTabela;

// The "Discos" tab of the disks screen: the disk list with a state badge each
// beside the chosen disk's notes, hardware and three disk-level buttons, and
// under both the chosen disk's partitions with their actions. Every button acts on the disk and partition its
// row or title showed; the changes end in aoConcluir.
class AbaDiscos : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaDiscos;
    friend class TesteMudancasDeDisco;

public:
    // A change the appliance may refuse until it is confirmed: the disk it acts
    // on and the same request again with "confirmar" 1.
    struct Reenvio {
        QString disco;
        std::function<void()> enviar;
        bool valido() const { return !disco.isEmpty() && enviar; }
    };

    // Columns of the disk and partition tables.
    enum ColunaDeDisco { ColDisco, ColModelo, ColTamanho, ColLivre, ColEstado, NumColunasDeDisco };
    enum ColunaDeParticao {
        ColIndice,
        ColDispositivo,
        ColTipo,
        ColTamanhoDaParticao,
        ColArquivos,
        ColMontadaEm,
        ColAcoes,
        NumColunasDeParticao
    };

    explicit AbaDiscos(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    // Mounts, then disks, then (through the reselection) the chosen disk.
    void recarregar();
    // Enables the disk-level buttons for a session that may change things.
    void ajustarAcesso(bool podeAlterar);

    // Refills the disks table (rows built here; the reload builds them on a pool thread).
    void mostrarDiscos(const QList<dominio::discos::Disco>& lista);
    void mostrarDiscos(const QList<dominio::discos::Disco>& lista, QList<LinhaDaTabela> linhas);
    static LinhaDaTabela linhaDoDisco(const dominio::discos::Disco& disco);
    void escolherDisco(const QString& nome);
    void mostrarInfo(const dominio::discos::Info& detalhe);
    void mostrarResumoDoDisco(const dominio::discos::Info& detalhe);
    bool estaMontada(const QString& dispositivo) const;

    // The changes. A partition action acts on the partition (and its disk)
    // that the row was built for.
    void alternarMontagem(dominio::discos::Particao particao, bool montada);
    // The three editors (the file system, the partition table, the new
    // partition) open again on what the user chose and typed when the
    // appliance refuses the change, with its reason (`recusada`).
    void confirmarFormatar(dominio::discos::Particao particao, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemoverParticao(QString disco, dominio::discos::Particao particao);
    void prepararDiscoNovo();
    void prepararDisco(const QString& disco, const avisoNoCampo::EdicaoRecusada& recusada);
    void confirmarLimparDisco();
    void abrirCriarParticao();
    void criarParticaoEm(const QString& disco, const avisoNoCampo::EdicaoRecusada& recusada);

    // An editor opened again after a refusal (its change's answer).
    using Reabrir = std::function<void(const dominio::ResultadoDeAlteracao&)>;

    // The completion of every disk change. A confirmation code
    // ("precisa_confirmar", "dados_no_disco_cru") on a change that handed its
    // resend asks for the typed disk name and sends that same request again;
    // anything else completes on the frame (message or error, then reload;
    // a change made in an editor ends in `doEditor`, its Tela::concluirEditor).
    // `chave`: the change's order (Tela::comecarOrdem), which a resend keeps
    // in flight and every other outcome ends.
    void aoConcluir(const dominio::ResultadoDeAlteracao& resultado, const Reenvio& reenvio = {},
                    const QString& chave = QString(), const dominio::AoAlterar& doEditor = {});
    // The outcome on the frame: message or error, then reload (the question
    // of a confirmation code that was not asked stays on the notice line);
    // with `doEditor`, as an editor's save (Tela::concluirEditor: a refusal
    // opens it again, an answer that never came is checked).
    void concluirSemPergunta(const dominio::ResultadoDeAlteracao& resultado, const QString& chave,
                             const dominio::AoAlterar& doEditor = {});
    // The change callback of the order `chave` that ends in aoConcluir with
    // `reenvio`; with `reabrir`, an editor's (its check `conferir` reads the
    // disk right before the change).
    dominio::AoAlterar concluir(const QString& chave, Reenvio reenvio = {}, Reabrir reabrir = {},
                                Tela::ConferenciaDoEditor conferir = {});
    // The check of a change of `disco` whose answer never came: its detail
    // read again, `feita` on it.
    static Tela::ConferenciaDoEditor conferenciaDoDisco(const QString& disco,
                                                        std::function<bool(const dominio::discos::Info&)> feita);
    // The typed confirmation before a resend: true when the user typed `disco`.
    bool confirmarReenvio(const QString& erro, const QString& disco);
    // The typed confirmation of every destructive change; true when confirmed.
    // `texto` is rich text: values in it must already be escaped; `ato` is
    // the confirm's word, naming the act.
    static bool confirmarApagamento(QWidget* pai, const QString& titulo, const QString& texto, const QString& palavra,
                                    const QString& ato);

    // A row's text button: disabled while the session is read-only, it
    // names the action and why.
    static AcaoDaLinha acaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool habilitado,
                                   std::function<void()> acionar);

private:
    QWidget* montarColunaDaEsquerda();
    QWidget* montarColunaDaDireita();
    QWidget* montarParticoes();
    void limparDetalhe();
    void ajustarBotoesDoDisco(bool ro);
    void mostrarParticoes(const QList<dominio::discos::Particao>& particoes);
    void enviarLimpeza(const QString& disco, int confirmar);
    void enviarInicializacao(const QString& disco, dominio::discos::TipoDeTabela esquema, int confirmar,
                             const Reabrir& reabrir, const Tela::ConferenciaDoEditor& conferir);
    static void esvaziar(QVBoxLayout* caixa);
    void ajustarAlturaDoHardware();

    TabelaCyber* tabelaDiscos = nullptr;
    Rotulo* tituloDoDisco = nullptr;
    QVBoxLayout* caixaNotas = nullptr;
    QVBoxLayout* caixaHardware = nullptr;
    QScrollArea* rolagemHardware = nullptr;
    TabelaCyber* tabelaParticoes = nullptr;
    BotaoCyber* botaoPreparar = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    BotaoCyber* botaoLimpar = nullptr;

    QList<dominio::discos::Disco> discos;
    QList<dominio::discos::MontagemDisco> montagens;
    dominio::discos::Info info;
    // Whether `info` is the chosen disk's detail as read.
    enum class Detalhe { Lendo, Lido, Falhou };
    Detalhe estadoDoDetalhe = Detalhe::Lendo;
    QString discoEscolhido;
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
