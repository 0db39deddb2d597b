#pragma once

#include "services/Ftp.h"
#include "services/TelaDeServico.h"

#include <QList>

namespace zuna {

class AbaFtpConfiguracao;
class AbaFtpContas;
class AbaFtpSessoes;

// "ftp": the appliance's FTP server. The service frame with the two fixed
// warnings about passwords in the clear, the notice line, the accounts
// summary, APLICAR and the firewall hint, over the tabs. Every change of tab
// reloads the whole screen. While the server reports connections, each load
// counts them on the informational line (never on the notice line). No pending-
// changes warning: the settings tab says that APLICAR is needed.
class TelaServidorFtp : public TelaDeServico {
    Q_OBJECT
public:
    explicit TelaServidorFtp(QWidget* pai = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows.
    void aplicarContas(const QList<dominio::ftp::Conta>& lista, qsizetype ilegiveis = 0);
    void aplicarSessoes(const QList<dominio::ftp::SessaoDeFtp>& sessoes, qsizetype ilegiveis = 0);
    void aplicarConfiguracao(const dominio::ftp::Configuracao& configuracao);
    // REESCREVER: asks, then has the tool write the configuration anew.
    void pedirReparar();

    Rotulo* rotuloResumo = nullptr;
    int contasCriadasAqui = 0;     // what the summary counts beside the accounts shown
    qsizetype contasIlegiveis = 0; // the elements of the accounts' list that no row shows
    // The accounts' count line ("6 conta(s), 3 criada(s) aqui."), saying
    // when the rows are an earlier read's.
    QString resumoDasContas(int linhas) const;
    Rotulo* rotuloDicaDeFirewall = nullptr;
    // The last accounts read (empty until then).
    QList<dominio::ftp::Conta> contas;
    // The last settings read (the default record until then).
    dominio::ftp::Configuracao configuracaoLida;

    AbaFtpContas* abaContas = nullptr;
    AbaFtpSessoes* abaSessoes = nullptr;
    AbaFtpConfiguracao* abaConfiguracao = nullptr;

protected:
    void lerDados() override;
    void enviarAplicar(dominio::AoAlterar aoAlterar) override;
    void aplicarEstado(const dominio::servico::Estado& estado) override;
};

} // namespace zuna
