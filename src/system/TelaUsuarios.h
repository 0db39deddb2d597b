#pragma once

#include "shell/Tela.h"
#include "system/Usuarios.h"

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// "usuarios": the appliance's own accounts, their state, panel and file-share
// access and their access per program, with the seven account changes. Every
// change ends in the frame's completion (notice line, then a reload). Row buttons carry
// the account name they were drawn for, never the current selection.
class TelaUsuarios : public Tela {
    Q_OBJECT
public:
    explicit TelaUsuarios(QWidget* pai);

    void aoEntrar() override;
    void recarregar() override { carregar(); }

private:
    friend class TesteTelaUsuarios;
    friend class TesteSistemaSemToque;

    void montar();
    void carregar();
    void preencherTabela(const QList<dominio::usuarios::Conta>& contas, QList<LinhaDaTabela>& linhas);
    bool ehMinhaConta(const QString& usuario) const;

    // The editors; after a refusal, on what the user typed (`recusada`;
    // passwords are typed again).
    void abrirNovaConta(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirTrocaDeSenha(const QString& usuario, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirNome(const QString& usuario, const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirAcesso(const QString& usuario, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarBloqueio(const QString& usuario, bool bloquear);
    void confirmarRemocao(const QString& usuario);
    void alternarPainel(const QString& usuario, bool liberar);

    dominio::usuarios::Lista lista;
    QList<dominio::usuarios::Conta> contasMostradas; // what the rows show (their actions act on these copies)
    TabelaCyber* tabela = nullptr;
    LinhaDeAviso* situacao = nullptr;
    Rotulo* avisoSomenteLeitura = nullptr;
    Rotulo* resumo = nullptr; // under the table: the accounts the list holds that no row shows
    BotaoCyber* botaoNovaConta = nullptr;
    bool carregando = false;
    int geracao = 0; // moves on when a long list is let go: a read or build for it shows nothing
};

} // namespace zuna
