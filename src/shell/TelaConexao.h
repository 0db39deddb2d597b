#pragma once

#include "core/ChavesConhecidas.h"
#include "shell/Rotulo.h"

#include <QString>
#include <QWidget>

class QLabel;
class QAction;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class FundoCyber;
class PainelCyber;
class Rotulo;

// The first page: address, user, password and port of the appliance, and
// "ENTRAR". Tidies the address, checks the fields, asks the session to
// connect, asks the user to trust an unknown or changed host key, and on
// success stores the fields (never the password) and emits `conectou`.
class TelaConexao : public QWidget {
    Q_OBJECT
public:
    explicit TelaConexao(QWidget* pai = nullptr);

    void tentarConectar();
    // Gives up the login under way, at any point; the screen is ready for a
    // new attempt at once (the session drops the abandoned login's answer).
    void cancelar();
    void mostrarAviso(const QString& texto, bool erro);

    // For tests: the status line, and whether a login is under way.
    QString textoDoAviso() const;
    bool ocupada() const { return conectando; }

signals:
    void conectou();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void mostrarAvisoNoTom(const QString& texto, Rotulo::Cor tom);
    void montar();
    void posicionarPainel();
    void aplicarCores();
    void entrarEmEspera(const QString& nota);
    void sairDaEspera();
    void aoConcluir(bool ok, const QString& mensagem);
    void aoChaveNaoConfirmada(const ChaveDoEquipamento& chave);
    void perguntarSobreAChave(const ChaveDoEquipamento& chave);
    void esquecerTentativa();

    FundoCyber* fundo = nullptr;
    PainelCyber* painel = nullptr;
    QWidget* conteudo = nullptr;
    CampoCyber* campoEquipamento = nullptr;
    CampoCyber* campoUsuario = nullptr;
    CampoCyber* campoSenha = nullptr;
    CampoCyber* campoPorta = nullptr;
    BotaoCyber* botaoEntrar = nullptr;
    BotaoCyber* botaoCancelar = nullptr; // shown only while a login is under way
    Rotulo* aviso = nullptr;
    QAction* acaoVerSenha = nullptr;

    bool conectando = false;
    QString textoAviso; // as given
    // What the attempt under way used: stored on success, reused when the
    // user trusts the host key; forgotten when the attempt ends.
    QString enderecoDaTentativa;
    QString usuarioDaTentativa;
    QString senhaDaTentativa;
    QString portaDaTentativa;
    ChaveDoEquipamento chavePendente;
};

} // namespace zuna
