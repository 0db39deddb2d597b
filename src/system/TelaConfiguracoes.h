#pragma once

#include "shell/Tela.h"
#include "system/Configuracoes.h"

class QComboBox;

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class Selo;
class TabelaCyber;
struct LinhaDaTabela;

// "configuracoes": the rescue address, the web panel service and who enters
// the web panel. Every change is one command sent on confirmation, then all
// four readings are reloaded. The two on/off buttons act only after their
// panel's first valid reading (before it, nobody has seen the state they
// would change).
class TelaConfiguracoes : public Tela {
    Q_OBJECT
public:
    explicit TelaConfiguracoes(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

private:
    friend class TesteTelaConfiguracoes;

    void montar();
    QWidget* montarResgate();
    QWidget* montarPainelWeb();
    QWidget* montarAcesso();

    void recarregar() override;
    void aplicarPlacas(const QList<dominio::configuracoes::Placa>& lista);
    void aplicarResgate(const dominio::configuracoes::Resgate& r);
    void aplicarPainelWeb(const dominio::configuracoes::PainelWeb& p);
    void aplicarAcesso(const dominio::configuracoes::AcessoAoPainel& a);
    void mostrarAcesso(const QList<dominio::configuracoes::ContaDoPainel>& contas, QList<LinhaDaTabela>& linhas);
    void ajustarBotoes();
    void alternarResgate();
    void alternarPainelWeb();
    void alterarAcesso(const QString& usuario, bool permitido);

    LinhaDeAviso* situacao = nullptr; // the frame's notice line
    Selo* seloResgate = nullptr;
    Rotulo* textoResgate = nullptr;
    QComboBox* escolhaDePlaca = nullptr;
    QString placaLembrada; // chosen when a long card list was let go
    BotaoCyber* botaoResgate = nullptr;
    Selo* seloPainelWeb = nullptr;
    Rotulo* textoPainelWeb = nullptr;
    BotaoCyber* botaoPainelWeb = nullptr;
    Rotulo* textoGrupo = nullptr;
    TabelaCyber* tabelaAcesso = nullptr;
    QList<dominio::configuracoes::ContaDoPainel> contasDoAcesso; // what the rows show
    int geracaoDoAcesso = 0;                                     // of the newest fill asked for
    int solturas = 0; // long lists let go; a read asked before one shows nothing
    dominio::configuracoes::Resgate resgate;
    dominio::configuracoes::PainelWeb painelWeb;
};

} // namespace zuna
