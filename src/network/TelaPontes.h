#pragma once

#include "network/Interfaces.h"
#include "network/Pontes.h"
#include "shell/BotaoCyber.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class LinhaDeAviso;
class TabelaCyber;
struct LinhaDaTabela;

// "bridge": the appliance's bridges and which card sits in which bridge;
// creating and removing bridges, putting cards in and taking them out. The
// card that carries this session (the connection card) and its bridge are
// marked, and changes that touch them ask for the name to be typed.
class TelaPontes : public Tela {
    Q_OBJECT
public:
    explicit TelaPontes(QWidget* pai = nullptr);

    void aoEntrar() override;
    void ativarModoVitrine() override;

    void recarregar() override;
    // The end of every change: the frame's completion (the outcome on the
    // notice line, then the reload).
    using Tela::concluir;
    void concluir(bool ok, const QString& mensagem, const QString& erro) { concluirAlteracao()(ok, mensagem, erro); }
    QString placaDaConexao() const;
    void preencher(const QList<dominio::pontes::Ponte>& lista);

    // The new bridge editor; after a refusal, on what the user typed.
    void abrirCriar(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemover(const dominio::pontes::Ponte& ponte);
    void abrirAcrescentarMembro(const dominio::pontes::Ponte& ponte);
    void confirmarRemoverMembro(const QString& ponte, const QString& placa);

private:
    enum ColunaDePonte { ColPonteNome, ColPonteMtu, ColPonteMac, ColPonteStatus, ColPonteAcoes, NumColunasDePonte };
    enum ColunaDePorta { ColPortaPlaca, ColPortaPonte, ColPortaStatus, ColPortaAcoes, NumColunasDePorta };

    void montar();
    QWidget* montarAbaPontes();
    QWidget* montarAbaPortas();
    // A card inside a bridge: the PORTAS tab's row.
    struct Porta {
        QString ponte;
        dominio::pontes::Membro membro;
    };
    struct Linhas {
        QList<Porta> portas;
        QList<LinhaDaTabela> dePontes;
        QList<LinhaDaTabela> dePortas;
    };
    void mostrarLinhas(const QList<dominio::pontes::Ponte>& lista, Linhas& linhas);

    Abas* abas = nullptr;
    LinhaDeAviso* mensagem = nullptr; // the frame's notice line
    TabelaCyber* tabelaPontes = nullptr;
    TabelaCyber* tabelaPortas = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    QList<dominio::pontes::Ponte> pontes;
    bool pontesLidas = false; // `pontes` is the appliance's list (not let go, not unread)
    QList<dominio::interfaces::Placa> placas;
    bool modoVitrine = false;
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
