#pragma once

#include "ppp/ServidorL2tp.h"
#include "ppp/ServidoresPppoe.h"
#include "shell/PaginaDeAba.h"

#include <QList>
#include <QString>

class QScrollArea;
class QVBoxLayout;

namespace zuna {

class BotaoCyber;
class ListasDaFamiliaPpp;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The sub-tab "Conexões" of one PPP server family ("psrv-active",
// "lsrv-active"): who is connected now, with ATUALIZAR. For PPPoE, the
// sessions of the first server's card (the server list read first is the
// family's, so the servers sub-tab follows it too), each row with a drop;
// for L2TP, the list alone and the stuck-tunnel notices with LIBERAR.
class AbaPppSessoes : public PaginaDeAba {
    Q_OBJECT
public:
    AbaPppSessoes(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    enum ColunaPppoe { ColUsuario, ColEndereco, ColMac, ColConectadoHa, ColInterface, ColAcoes, NumColunasPppoe };
    enum ColunaL2tp { ColUsuarioL2tp, ColEnderecoL2tp, ColLigacao, ColOrigem, NumColunasL2tp };

    void aoEntrar() override;
    // PPPoE: the servers, then the first server's sessions (no server, no
    // session read). L2TP: the sessions and the stuck-tunnel diagnosis.
    void recarregar() override;

    // Refills the table and the count line. `placa` is the card the PPPoE
    // list was read for; each row's drop names it (empty: placaDasSessoes).
    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void aplicarSessoes(const QList<dominio::ppp::SessaoAtiva>& sessoes, const QString& placa = QString(),
                        qsizetype ilegiveis = 0);
    // A failed read: the table empties, the count line and the screen's notice line say so.
    void mostrarErro(const QString& erro);
    // Asks and drops one PPPoE session of the card its row was read for.
    void confirmarDesconexao(const dominio::ppp::SessaoAtiva& sessao, const QString& placa);

    // L2TP: the stuck-tunnel notices; their release.
    void mostrarDiagnostico(const dominio::ppp::DiagnosticoL2tp& diagnostico);
    void liberarTuneisPresos();
    bool liberandoTuneis() const { return liberando; }

    // The card whose PPPoE sessions were last requested; never cleared.
    const QString& placaDasSessoes() const { return placaPedida; }

    TabelaCyber* tabelaSessoes = nullptr;
    Rotulo* contagemSessoes = nullptr;
    BotaoCyber* botaoAtualizar = nullptr;
    // L2TP only (null for PPPoE).
    Rotulo* avisoChecagemL2tp = nullptr;
    QWidget* linhaTuneisPresos = nullptr;
    Rotulo* avisoTuneisPresos = nullptr;
    BotaoCyber* botaoLiberar = nullptr;
    Rotulo* avisoIpsecSemResposta = nullptr;
    QScrollArea* painelDosAvisosL2tp = nullptr; // the three notices above, shown while one has something to say

private:
    bool pppoe() const;
    void montarTuneisPresos(QVBoxLayout* coluna);
    void mostrar(const QList<dominio::ppp::SessaoAtiva>& sessoes, const QString& placaDaLista,
                 QList<LinhaDaTabela>& linhas);

    ListasDaFamiliaPpp* const listas;
    QString placaPedida;
    bool liberando = false; // one release of stuck tunnels at a time
    int geracaoDasLinhas = 0;
    int ultimaLeitura = 0;                      // the session read asked for last
    QList<dominio::ppp::SessaoAtiva> mostrados; // what the table shows (its functions captured them)
    qsizetype ilegiveisMostradas = 0;           // elements of the list shown that no row shows
};

} // namespace zuna
