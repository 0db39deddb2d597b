#pragma once

#include "core/Preservacao.h"
#include "services/Ftp.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;

// The FTP server's "Configuração" tab: the stored settings in a form, the
// checks, the confirmations that guard the whole disk and the root account,
// SALVAR and REESCREVER. A save starts from the settings last read, so the
// keys without a field go back as they were; SALVAR waits for a read that
// held the settings.
class AbaFtpConfiguracao : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaFtpConfiguracao(QWidget* pai = nullptr);

    void aplicarConfiguracao(const dominio::ftp::Configuracao& configuracao);
    // Whether the last read of the settings failed (not one under way):
    // what a save refused for want of them says.
    void definirLeituraFalhou(bool falhou) { leituraFalhou = falhou; }
    void salvarConfiguracao();

    CampoCyber* campoNome = nullptr;
    CampoCyber* campoPorta = nullptr;
    CampoCyber* campoConexoes = nullptr;
    CampoCyber* campoProcessos = nullptr;
    CampoCyber* campoPassivaInicio = nullptr;
    CampoCyber* campoPassivaFim = nullptr;
    CampoCyber* campoEndereco = nullptr;
    CampoCyber* campoUmask = nullptr;
    CampoCyber* campoParado = nullptr;
    CampoCyber* campoRaiz = nullptr;
    QCheckBox* caixaRoot = nullptr;
    QCheckBox* caixaSobrescrever = nullptr;
    QCheckBox* caixaIpv6 = nullptr;
    BotaoCyber* botaoSalvar = nullptr;
    BotaoCyber* botaoReescrever = nullptr;

signals:
    // REESCREVER: the screen asks and rewrites the configuration.
    void pediuReparar();

private:
    // The two confirmations; false when one was declined.
    bool confirmarRiscos(const dominio::ftp::Configuracao& nova);

    // The text fields by the key each one edits.
    QList<std::pair<const char*, CampoCyber*>> camposDeTexto() const;
    // Every field by the key it edits, for what a refused save names.
    CamposDoFormulario camposDoFormulario() const;

    dominio::ftp::Configuracao configuracaoLida;
    bool leituraFalhou = false;
    // What the last fill put in each text field: only an edited field is
    // judged by the form's rules.
    dominio::CamposPreenchidos preenchidos;
};

} // namespace zuna
