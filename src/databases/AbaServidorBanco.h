#pragma once

#include "core/Preservacao.h"
#include "databases/Bancos.h"
#include "databases/CampoDeVariavel.h"
#include "shell/PaginaDeAba.h"
#include "shell/Servico.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;

// The "Servidor" tab of an engine page: whether the panel can log in to the
// running server (and what to do when it cannot), four stat cards, the
// administrator password reset, how the appliance's tools log in to the
// server, the server's variables (with the buttons that open the engine's
// accounts and running-queries panels), and their one save. A save is
// refused until both the connection and the variables of this engine were
// read; it saves (and so tests) the connection only when a field of it was
// edited or the access button asks for the socket, and the variables only
// when one was edited; with nothing edited it only reads the access again. A
// value the user did not touch goes in the type the
// save writes when the form understood it ("151" as 151, "OFF" as false),
// else exactly as read. When a step fails, what the user typed stays.
class AbaServidorBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancos;
    friend class TesteTelaBancosAjustes;
    friend class TesteDatabasesSemToque;

public:
    // `resumo` is the engine page's summary line, written here; the two
    // panels belong to the engine page and are shown in dialogs from here.
    AbaServidorBanco(dominio::bancos::Motor motor, Rotulo* resumo, QWidget* painelDeContas, QWidget* painelDeConsultas,
                     QWidget* pai = nullptr);

    // Clears the password field.
    void aoSair() override;

    // The fills of the connection and variables reads.
    void preencherConexao(const dominio::bancos::Conexao& conexao);
    void preencherVariaveis(const dominio::bancos::Variaveis& variaveis);

    // The state read of the engine's tool: stat cards, summary, access box.
    void mostrarEstadoDoServidor(const dominio::servico::Estado& estado);
    // The outcome of the last read of the bases list: the summary's count of
    // bases holds only while that list reads (the count is left out after a
    // failed read and comes back with a good one).
    void basesLidas(bool lidas);
    // The typed-confirmation dialog that resets the administrator password;
    // `botao`, the button that asked, is unavailable until the answer.
    // After a refusal, on what the user typed (`recusada`).
    void abrirResetDeAdministrador(QWidget* botao = nullptr, const avisoNoCampo::EdicaoRecusada& recusada = {});
    // "SALVAR E TESTAR"; `pelaSocket` is the access button's socket mode.
    void salvarAjustes(bool pelaSocket = false);

    // The card texts, from the status object.
    // Uptime: "" below 1 s, "%1 s", "%1 min", "%1 h %2 min", "%1 d %2 h".
    static QString textoNoAr(qint64 segundos);
    // "threads" when present (default 0), else "connections" (default -1).
    static int contagemDeConexoes(const QJsonObject& dados);
    // "questions" as a whole number; "" when absent.
    static QString textoDeConsultas(const QJsonObject& dados);
    // "%1 banco(s)" (only `comBases`), "porta %1", "%1 conexão(ões)" as they apply.
    static QString resumoComAcesso(const QJsonObject& dados, int conexoes, bool comBases = true);

    // What a save asks before it changes who reaches the server, from the
    // access variable's value as read and as it would be saved.
    struct PerguntaDeExposicao {
        bool perguntar = false;
        QString titulo;
        QString texto; // rich text
        QString botao;
    };
    static PerguntaDeExposicao perguntaDeExposicao(dominio::bancos::Motor motor, const QString& antes,
                                                   const QString& depois);

    // A labelled line edit row (label 260 px wide) added to `layout`.
    static CampoCyber* adicionarLinhaDeCampo(QWidget* pai, QBoxLayout* layout, const QString& rotulo,
                                             const QString& dica);

private:
    void montar();
    QWidget* montarCaixaDeAcesso(QWidget* pai);
    QWidget* montarCartoes(QWidget* pai);
    QWidget* montarCabecalhoDeAjustes(QWidget* pai);
    void montarConexao(QWidget* pai, QBoxLayout* pilha);
    void montarVariaveis(QWidget* pai, QBoxLayout* pilha);
    // The tooltip of a setting's field: its label and its key in the server's configuration.
    static QString dicaDaChaveDoBanco(const dominio::bancos::VariavelDoServidor& v);
    void aplicarEstiloDosSeletores();
    QString conferirAntesDeSalvar() const;
    bool confirmarExposicao(const dominio::bancos::Variaveis& novas);
    void clicarAcesso();
    void definirTextoDoResumo(const QString& texto);
    void definirValor(Rotulo* valor, const QString& texto);

    const dominio::bancos::Motor motor;
    const QString nome;
    Rotulo* resumo = nullptr;
    QWidget* painelDeContas = nullptr;
    QWidget* painelDeConsultas = nullptr;

    QWidget* caixaDeAcesso = nullptr;
    Rotulo* rotuloDeAcesso = nullptr;
    BotaoCyber* botaoDeAcesso = nullptr;
    QString motivoDeAcesso;
    // The last state read, shown again when the bases list's read changes
    // outcome.
    std::optional<dominio::servico::Estado> estadoLido;
    bool basesNaoLidas = false; // the last read of the bases list failed
    Rotulo* valorVersao = nullptr;
    Rotulo* valorNoAr = nullptr;
    Rotulo* valorConexoes = nullptr;
    Rotulo* valorConsultas = nullptr;
    BotaoCyber* botaoUsuarios = nullptr;
    BotaoCyber* botaoProcessos = nullptr;
    BotaoCyber* botaoSalvar = nullptr;
    CampoCyber* campoEndereco = nullptr;
    CampoCyber* campoPorta = nullptr;
    CampoCyber* campoConta = nullptr;
    CampoCyber* campoSenha = nullptr;
    CampoCyber* campoPasta = nullptr; // Firebird only
    QList<CampoDeVariavel> camposDeVariavel;
    // What the last fills put in the port field ("conexao:porta") and in each
    // variable's widget (by its key).
    dominio::CamposPreenchidos preenchidos;
    // Set by a save that failed: the next fill of that form keeps what the
    // user typed (the read still becomes the base of the next save).
    bool manterConexaoDigitada = false;
    bool manterVariaveisDigitadas = false;
    dominio::bancos::Conexao conexao;     // the last successful read
    dominio::bancos::Variaveis variaveis; // the last successful read
};

} // namespace zuna
