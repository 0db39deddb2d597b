#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"
#include "shell/Servico.h"

#include <QJsonObject>
#include <QString>

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;

// The "Servidor" tab of an engine page: whether the panel can log in to the
// running server (and what to do when it cannot), four stat cards, the
// administrator password reset, and the header of the server settings with
// the buttons that open the engine's accounts and running-queries panels.
class AbaServidorBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancos;

public:
    // `resumo` is the engine page's summary line, written here; the two
    // panels belong to the engine page and are shown in dialogs from here.
    AbaServidorBanco(dominio::bancos::Motor motor, Rotulo* resumo, QWidget* painelDeContas, QWidget* painelDeConsultas,
                     QWidget* pai = nullptr);

    // The state read of the engine's tool: stat cards, summary, access box.
    void mostrarEstadoDoServidor(const dominio::servico::Estado& estado);
    // The typed-confirmation dialog that resets the administrator password.
    void abrirResetDeAdministrador();
    // "SALVAR E TESTAR"; `pelaSocket` is the access button's socket mode.
    void salvarAjustes(bool pelaSocket = false);

    // The card texts, from the status object.
    // Uptime: "" below 1 s, "%1 s", "%1 min", "%1 h %2 min", "%1 d %2 h".
    static QString textoNoAr(qint64 segundos);
    // "threads" when present (default 0), else "connections" (default -1).
    static int contagemDeConexoes(const QJsonObject& dados);
    // "questions" as a whole number; "" when absent.
    static QString textoDeConsultas(const QJsonObject& dados);
    // "%1 banco(s)", "porta %1", "%1 conexão(ões)" as they apply.
    static QString resumoComAcesso(const QJsonObject& dados, int conexoes);

private:
    void montar();
    QWidget* montarCaixaDeAcesso(QWidget* pai);
    QWidget* montarCartoes(QWidget* pai);
    QWidget* montarCabecalhoDeAjustes(QWidget* pai);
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
    Rotulo* valorVersao = nullptr;
    Rotulo* valorNoAr = nullptr;
    Rotulo* valorConexoes = nullptr;
    Rotulo* valorConsultas = nullptr;
    BotaoCyber* botaoUsuarios = nullptr;
    BotaoCyber* botaoProcessos = nullptr;
    BotaoCyber* botaoSalvar = nullptr;
    CampoCyber* campoSenha = nullptr;
};

} // namespace zuna
