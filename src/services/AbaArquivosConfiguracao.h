#pragma once

#include "core/Preservacao.h"
#include "services/Arquivos.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;
class QComboBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;

// The file server's "Configuração" tab: fourteen of the server-wide
// settings, the risk line and SALVAR. A save sends back every key, starting
// from the settings last read, so what the form does not show (and a choice
// the form does not offer) goes back as it was. SALVAR waits for a read that
// held the settings.
class AbaArquivosConfiguracao : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaArquivosConfiguracao(QWidget* pai = nullptr);

    void aplicarConfiguracaoGlobal(const dominio::arquivos::ConfiguracaoGlobal& configuracao);
    // Whether the last read of the settings failed (not one under way):
    // what a save refused for want of them says.
    void definirLeituraFalhou(bool falhou) { leituraFalhou = falhou; }
    void salvarConfiguracaoGlobal();
    // The record the form holds now, over the settings last read.
    dominio::arquivos::ConfiguracaoGlobal configuracaoDoFormulario() const;

    Rotulo* rotuloAlertaDaConfiguracao = nullptr;
    BotaoCyber* botaoSalvar = nullptr;
    CampoCyber* campoGrupo = nullptr;
    CampoCyber* campoNome = nullptr;
    CampoCyber* campoPrioridade = nullptr;
    CampoCyber* campoDescricao = nullptr;
    QComboBox* seletorSeguranca = nullptr;
    QComboBox* seletorVisitante = nullptr;
    QComboBox* seletorProtocolo = nullptr;
    CampoCyber* campoPermitidas = nullptr;
    CampoCyber* campoBarradas = nullptr;
    QCheckBox* caixaSoPlacas = nullptr;
    CampoCyber* campoPlacas = nullptr;
    CampoCyber* campoDetalhe = nullptr;
    QCheckBox* caixaEsconder = nullptr;
    QCheckBox* caixaAtalhos = nullptr;

signals:
    void mudancaGravada();

private:
    // The options, plus "<value> (atual)" when the stored value is none of them.
    static void preencherSeletor(QComboBox* seletor, const dominio::arquivos::Opcoes& opcoes, const QString& valor);

    // The text fields by the key each one edits.
    QList<std::pair<const char*, CampoCyber*>> camposDeTexto() const;
    // Every field by the key it edits, for what a refused save names.
    CamposDoFormulario camposDoFormulario() const;

    dominio::arquivos::ConfiguracaoGlobal configuracaoLida;
    bool leituraFalhou = false;
    // What the last fill put in each text field: only an edited field is
    // judged by the form's rules.
    dominio::CamposPreenchidos preenchidos;
};

} // namespace zuna
