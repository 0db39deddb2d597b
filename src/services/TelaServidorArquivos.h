#pragma once

#include "services/Arquivos.h"
#include "services/TelaDeServico.h"

#include <QList>

namespace zuna {

class AbaArquivosCompartilhamentos;
class AbaArquivosConfiguracao;
class AbaArquivosContas;

// "samba": the appliance's SMB file server. The service frame (panel,
// APLICAR, notice line, pending-changes warning) over the tabs of the shares
// ("pastas"), of the accounts that may open them ("contas") and of the
// server-wide settings ("config"). Every tab is loaded on each reload; no
// timer, no live stream.
class TelaServidorArquivos : public TelaDeServico {
    Q_OBJECT
public:
    explicit TelaServidorArquivos(QWidget* pai = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows.
    void aplicarCompartilhamentos(const QList<dominio::arquivos::Compartilhamento>& lista, qsizetype ilegiveis = 0);
    void aplicarContas(const QList<dominio::arquivos::Conta>& contas, qsizetype ilegiveis = 0);
    void aplicarConfiguracaoGlobal(const dominio::arquivos::ConfiguracaoGlobal& configuracao);

    // The last share list read (empty until then).
    QList<dominio::arquivos::Compartilhamento> compartilhamentos;
    // The last settings read (the default record until then).
    dominio::arquivos::ConfiguracaoGlobal configuracaoLida;

    AbaArquivosCompartilhamentos* abaCompartilhamentos = nullptr;
    AbaArquivosContas* abaContas = nullptr;
    AbaArquivosConfiguracao* abaConfiguracao = nullptr;

protected:
    void lerDados() override;
    void enviarAplicar(dominio::AoAlterar aoAlterar) override;
};

} // namespace zuna
