#pragma once

#include "shell/AvisoNoCampo.h"
#include "shell/Tela.h"
#include "tools/Descoberta.h"

class QComboBox;

namespace zuna {

class BotaoCyber;
class TabelaCyber;

// "busca": finds other Zuna appliances on the same wire through one card of
// the managed appliance, also those without an address, and can give one of
// them an additional address with that appliance's own password (the
// rescue). On entry the appliance's self-test decides whether searching and
// rescuing are possible at all. A search and a rescue are changes: a
// read-only session starts none.
class TelaDescoberta : public Tela {
    Q_OBJECT
public:
    explicit TelaDescoberta(QWidget* pai);

    ~TelaDescoberta() override;

    void aoEntrar() override;
    void aoSair() override;

private:
    friend class TesteTelaDescoberta;

    enum ColunaDeAchado { ColSelo, ColMac, ColNome, ColEnderecos, ColSistema, ColAcao, NumColunasDeAchado };

    void montar();
    void conferirSePode();
    // The cards; the one chosen stays, else `inicial` is chosen.
    void preencherPlacas(const QStringList& nomes, const QString& inicial);
    void mostrarAutoteste(const dominio::descoberta::Autoteste& a);
    void procurar();
    // The search itself; `limparSituacao` false keeps the status line (after a rescue).
    void procurarAgora(bool limparSituacao);
    void mostrarBusca(const dominio::descoberta::Busca& b);
    // The rescue editor; refused, it opens again on what was typed (never
    // the password) with the appliance's reason.
    void abrirResgate(const QString& mac, const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void aplicarEstadoDoProcurar();
    // Why a row's "dar endereço" is off (empty: on); the rows' actions are
    // painted from it. `temMac`: the row's appliance answered with its
    // physical address.
    QString motivoParaNaoResgatar(bool temMac) const;

    bool ocupado = false;
    bool autotestePerguntado = false;
    bool buscaImpossivel = false;
    bool resgateImpossivel = false;
    QString placaDaUltimaBusca;
    QString placaLembrada; // chosen when a long card list was let go
    // Changes with every search shown: rows built on a pool thread for an older one are dropped.
    quint64 geracaoDaBusca = 0;

    QComboBox* listaPlacas = nullptr;
    QComboBox* listaEspera = nullptr;
    BotaoCyber* botaoProcurar = nullptr;
    // The search's busy line and the rescue's, each shown while its own
    // request runs (a search may start while a rescue waits for its answer).
    Rotulo* linhaOcupado = nullptr;
    Rotulo* linhaResgate = nullptr;
    Rotulo* linhaAutoteste = nullptr;
    Rotulo* linhaResumo = nullptr;
    TabelaCyber* tabela = nullptr;
};

} // namespace zuna
