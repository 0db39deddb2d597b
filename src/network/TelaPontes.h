#pragma once

#include "network/Interfaces.h"
#include "network/Pontes.h"
#include "shell/BotaoCyber.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class LinhaDeAviso;
class TabelaDeWidgets;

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

    void abrirCriar();
    void confirmarRemover(const dominio::pontes::Ponte& ponte);
    void abrirAcrescentarMembro(const dominio::pontes::Ponte& ponte);
    void confirmarRemoverMembro(const QString& ponte, const QString& placa);

    static constexpr int kMaxLinhas = 500;

private:
    enum ColunaDePonte { ColPonteNome, ColPonteMtu, ColPonteMac, ColPonteStatus, ColPonteAcoes, NumColunasDePonte };
    enum ColunaDePorta { ColPortaPlaca, ColPortaPonte, ColPortaStatus, ColPortaAcoes, NumColunasDePorta };

    void montar();
    QWidget* montarAbaPontes();
    QWidget* montarAbaPortas();
    // The kit's row cell and compact row button.
    static QWidget* montarCelulaDeWidgets(const QList<QWidget*>& widgets) { return celulaDeAcoes(widgets); }
    static BotaoCyber* criarBotaoPequeno(const QString& texto, BotaoCyber::Variante tom, bool podeAlterar)
    {
        return botaoDeLinha(texto, tom, podeAlterar);
    }

    Abas* abas = nullptr;
    LinhaDeAviso* mensagem = nullptr; // the frame's notice line
    TabelaDeWidgets* tabelaPontes = nullptr;
    TabelaDeWidgets* tabelaPortas = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    QList<dominio::pontes::Ponte> pontes;
    QList<dominio::interfaces::Placa> placas;
    bool modoVitrine = false;
};

} // namespace zuna
