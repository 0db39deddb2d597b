#pragma once

#include "network/DialogosDeIp.h"
#include "network/Enderecos.h"
#include "network/Interfaces.h"
#include "shell/EscolhaLonga.h"
#include "shell/Tela.h"
#include "system/Configuracoes.h"

#include <QList>
#include <QString>

class QComboBox;

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class Selo;
class TabelaCyber;
struct LinhaDaTabela;

// "ip-config": the IPv4 addresses of one network card. It marks the card and
// the address this session reaches the appliance through, warns when the card
// is switched off, and says whether the rescue address still keeps the
// appliance reachable. The rescue address and the card list are asked at once
// and their replies taken in any order; an address reply about a card that is
// no longer the chosen one is dropped.
class TelaIp : public Tela {
    Q_OBJECT
public:
    explicit TelaIp(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;
    void ativarModoVitrine() override;

    void recarregar() override;
    void preencherPlacas(const QList<dominio::interfaces::Placa>& lista);
    void escolherPlaca(const QString& placa);
    void mostrarEnderecos(const dominio::ip::Enderecos& registro);

    // The address changes (DialogosDeIp): each names the card on show when it
    // opens, sends nothing in a read-only session, and ends with the outcome
    // on the message line and a reload.
    void abrirAcrescentar();
    void abrirEditar(const dominio::ip::Endereco& endereco) { dialogos.abrirEditar(endereco); }
    void confirmarRemover(const dominio::ip::Endereco& endereco) { dialogos.confirmarRemover(endereco); }
    void abrirDefinir();
    void abrirDhcp();

    // The connection-card confirmation before a change (DialogosDeIp); true
    // when the change must not be sent.
    bool confirmarPlacaDaConexao(const QString& resumo, bool substituiTudo)
    {
        return dialogos.confirmarPlacaDaConexao(resumo, substituiTudo);
    }

    // The role of an address in the "PAPEL" column. The rescue address is any
    // "169.254." address and the one the settings report (`enderecoDeResgate`).
    static QString papelDoEndereco(const dominio::ip::Endereco& endereco, const QString& enderecoDeResgate = QString());
    // The rescue address the settings report for the card shown, "" when none.
    QString resgateDaPlacaMostrada() const;

private:
    enum Coluna { ColEndereco, ColMascara, ColPapel, ColAcoes, NumColunas };

    void montar();
    bool ehPlacaDaConexao(const dominio::ip::Enderecos& registro) const;
    void mostrarPlacas(QList<ItemDeEscolha> itens);
    void mostrarLinhas(const QList<dominio::ip::Endereco>& enderecos, const QString& doResgate, bool daConexao,
                       QList<LinhaDaTabela>& linhas);

    QComboBox* seletorDePlaca = nullptr;
    Selo* seloConexao = nullptr;
    Selo* seloDhcp = nullptr;
    BotaoCyber* botaoAcrescentar = nullptr;
    LinhaDeAviso* mensagem = nullptr; // the frame's notice line
    Rotulo* avisoDesligada = nullptr;
    Rotulo* avisoResgate = nullptr;
    TabelaCyber* tabela = nullptr;
    BotaoCyber* botaoDefinir = nullptr;
    BotaoCyber* botaoDhcp = nullptr;

    QList<dominio::interfaces::Placa> placas;
    dominio::ip::Enderecos atual;
    dominio::configuracoes::Resgate resgate;
    QString placaAntesDeSoltar; // the card chosen when a long card list was let go
    bool modoVitrine = false;
    int geracaoDasLinhas = 0; // a build of rows that a later reply overtook is dropped
    int geracaoDasPlacas = 0; // the same for the card chooser's entries
    int solturas = 0;         // long lists let go; a read asked before shows nothing
    DialogosDeIp dialogos{*this, atual, resgate};
};

} // namespace zuna
