#pragma once

#include "databases/Bancos.h"
#include "databases/BancosTabelas.h"
#include "shell/Rotulo.h"
#include "shell/Servico.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

class QComboBox;
class QPlainTextEdit;

namespace zuna {

class Abas;
class AbaConsoleSqlBanco;
class AbaServidorBanco;
class BotaoCyber;
class PaginaDoMotorDeBanco;
class PainelDoExploradorBanco;
class TabelaCyber;
class PainelDeServico;

// "sgdb": the appliance's three database servers, one engine page each
// (MariaDB, PostgreSQL, Firebird) chosen on the engine tab strip. Each page
// holds the engine's service panel, its summary line and the tabs
// "Servidor", "Explorador", "Console SQL" and "Manutenção"; every page and
// tab reports on the screen's one notice line. Entering the screen or
// choosing an engine reloads that engine's page; the other pages keep what
// they last showed. No timer, no live stream.
class TelaBancos : public Tela {
    Q_OBJECT
    friend class TesteTelaBancos;
    friend class TesteTelaBancosAjustes;
    friend class TesteTelaBancosBases;
    friend class TesteTelaBancosPaineis;
    friend class TesteTelaBancosManutencao;
    friend class TesteTelaBancosExplorador;
    friend class TesteTelaBancosConsole;
    friend class TesteBancosListasLongas;
    friend class TesteDatabasesSemToque;

public:
    // One engine page: who it is and where its widgets are. The widgets are
    // owned by their Qt parents.
    struct PaginaDoBanco {
        QString chave;      // "mariadb", "postgre", "firebird": also the engine tab's id
        QString nome;       // the engine's display name
        QString ferramenta; // the engine tool's path
        dominio::bancos::Motor motor = dominio::bancos::MariaDB;
        PaginaDoMotorDeBanco* pagina = nullptr;
        PainelDeServico* painel = nullptr;
        Rotulo* resumo = nullptr;
        AbaServidorBanco* abaServidor = nullptr;
        QWidget* painelDeContas = nullptr;
        QWidget* painelDeConsultas = nullptr;
        // Explorador: the chooser, the structure list and its summary line,
        // the four creation buttons.
        PainelDoExploradorBanco* explorador = nullptr;
        QComboBox* seletorDeBase = nullptr;
        TabelaCyber* tabelaDeEstrutura = nullptr;
        Rotulo* resumoDaEstrutura = nullptr;
        QList<BotaoCyber*> botoesDeCriacao;
        // Console SQL.
        AbaConsoleSqlBanco* abaSql = nullptr;
        QComboBox* seletorDeBaseDoSql = nullptr;
        QPlainTextEdit* editorDeSql = nullptr;
        Rotulo* resumoDoSql = nullptr;
        TabelaCyber* tabelaDoSql = nullptr;
    };

    explicit TelaBancos(QWidget* pai = nullptr);

    // Reloads the current engine (the frame empties the notice line of its
    // ordinary notices on entering).
    void aoEntrar() override;

    const QList<PaginaDoBanco>& paginasDoBanco() const { return paginas; }
    // The page index of the engine tab shown.
    int paginaMostrada() const;

    // The notice line every page reports on; an empty text hides it.
    void mostrarStatus(const QString& texto, Rotulo::Cor cor);
    // The state of the engine whose page key is `chave`.
    void mostrarEstadoDoServidor(const QString& chave, const dominio::servico::Estado& estado);
    void abrirResetDeAdministrador(int indice);
    void salvarAjustes(int indice);
    // Shows an engine page's hidden panel in a dialog with only "Fechar"; the
    // panel goes back to its page, hidden, when the dialog closes.
    static void abrirPainelEmDialogo(QWidget* painel, const QString& titulo, QWidget* pai);

    // --- Explorador of page i ---------------------------------------------------
    // Reads the structure of the base chosen on page i again (nothing is
    // sent while no base is chosen).
    void carregarEstrutura(int i);
    // Reads page i again (bases, accounts, settings, queries, state) and the
    // structure of its chosen base: after a change made from a dialog.
    void recarregarPagina(int i);
    // The base the explorer of page i shows chosen; empty when none.
    QString baseEscolhida(int i) const;
    // The structure the list of page i shows: its objects and the base they
    // are in (empty before any structure, and after the chosen base changed).
    const dominio::bancos::Estrutura& estruturaDaPagina(int i) const;
    // Its objects, in list order.
    QList<dominio::bancos::ObjetoDoBanco> objetosDaBase(int i) const;
    // The console's EXECUTAR on page i.
    void rodarSqlDaAba(int i);

    // The explorer's creation buttons (on the base chosen when they run) and
    // its row buttons (on `base`, the base the row was drawn for).
    // The creation editors; after a refusal, on what the user typed (`recusada`).
    void abrirNovaTabela(int i, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirNovaVisao(int i);
    void abrirNovoProcedimento(int i);
    void abrirNovoGatilho(int i, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirRenomearTabela(int i, const QString& base, const QString& tabela,
                             const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarDroparObjeto(int i, const QString& base, const dominio::bancos::ObjetoDoBanco& o);
    void abrirColunas(int i, const QString& base, const QString& tabela);
    void abrirDados(int i, const QString& base, const QString& tabela);
    void abrirDefinicao(int i, const QString& base, const dominio::bancos::ObjetoDoBanco& o);
    // The data dialog's rows: each row's cells up to the columns shown (the
    // column names, or the widest row when there are none, within
    // kColunasMostradas; the dialog says how many were left out).
    static QList<LinhaDaTabela> linhasDaGrade(const dominio::bancos::Grade& grade);
    static int colunasDaGrade(const dominio::bancos::Grade& grade);
    // The columns that came: the names, or the widest row when there are none.
    static qsizetype colunasQueVieram(const dominio::bancos::Grade& grade);
    static constexpr int kColunasMostradas = 256;

private:
    void montar();
    QWidget* montarBanco(int indice);
    // The data dialog over the rows of `grade` (`linhas`, from linhasDaGrade).
    void mostrarDados(const QString& tabela, const dominio::bancos::Grade& grade, const QList<LinhaDaTabela>& linhas);
    void ligarExplorador(int indice);

    // The columns dialog, the column form and a column's removal, all on the
    // base of the row that opened them.
    void montarColunas(int i, const QString& base, const QString& tabela,
                       const QList<dominio::bancos::ColunaDaTabela>& colunas, qsizetype ilegiveis = 0);
    // After a refusal, on what the user typed (`recusada`).
    void abrirFormularioDeColuna(int i, const QString& base, const QString& tabela,
                                 const dominio::bancos::ColunaDaTabela& coluna, bool nova,
                                 const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemoverColuna(int i, const QString& base, const QString& tabela,
                                const dominio::bancos::ColunaDaTabela& coluna);
    // The chosen base of page i for a new object; empty (with the refusal
    // shown) in a read-only session or when no base is chosen.
    QString baseParaCriar(int i);
    // The new view (visao) or new procedure dialog.
    void abrirObjetoComSql(int i, bool visao, const avisoNoCampo::EdicaoRecusada& recusada = {});
    // A change's end from the explorer's dialogs: its message or error on
    // the notice line, then the engine page and its structure read again.
    // The completion of a change made from the explorer of page i, as the
    // order `chave` (started with comecarOrdem).
    dominio::AoAlterar concluirNoExplorador(int i, const QString& chave);
    // The same for a creation editor's save: a refusal opens it again
    // (`reabrir`, Tela::concluirEditor; `conferir` looks for the change
    // after an answer that never came).
    dominio::AoAlterar concluirEditorNoExplorador(int i, const QString& chave,
                                                  std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                                  ConferenciaDoEditor conferir = {});
    // The check of an editor's change in `base` of page i whose answer never
    // came: the base's structure read again, and `feita` on it.
    ConferenciaDoEditor conferenciaNaEstrutura(int i, const QString& base,
                                               std::function<bool(const dominio::bancos::Estrutura&)> feita) const;
    // The same for the create of an object of `tipo` named `nome`: made
    // when the structure holds it. One the page's structure already held
    // as it was sent shows nothing of the create (names are unique in a
    // base: a second create is refused), and is never taken for it.
    ConferenciaDoEditor conferenciaDeCriacao(int i, const QString& base, dominio::bancos::TipoDeObjeto tipo,
                                             const QString& nome) const;
    // The key of an order of page i (chaveDeOrdemDeBanco).
    QString chaveDaPagina(int i, const QString& operacao, const QString& registro = QString()) const;
    // True, with a note on the notice line, while the order `chave` runs.
    bool recusarSeEmAndamento(const QString& chave);

    Abas* abasDeMotor = nullptr;
    QList<PaginaDoBanco> paginas;
};

} // namespace zuna
