#pragma once

#include "databases/Bancos.h"
#include "databases/PainelDoBanco.h"
#include "shell/TabelaCyber.h"

#include <QList>
#include <QPointer>
#include <QString>

class QComboBox;
class QHBoxLayout;

namespace zuna {

class BotaoCyber;
class Rotulo;

// The explorer of the Explorador tab, the bases panel at the left of its
// controls and above its list (acomodarAoLado): one base of the
// engine chosen, everything inside it (tables, views, routines, triggers) in
// one list with row buttons, and the four creation buttons. Every row acts
// on the base the list was drawn for, never on what the chooser shows later;
// a structure that arrives for a base no longer chosen is dropped.
class PainelDoExploradorBanco : public PainelDoBanco {
    Q_OBJECT
    friend class TesteTelaBancosExplorador;

public:
    enum Coluna { ColTipo, ColNome, ColDetalhe, ColAcoes, NumColunas };

    explicit PainelDoExploradorBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    // Puts `vizinho` at the left of the controls, above the list (which then
    // takes the whole width under both).
    void acomodarAoLado(QWidget* vizinho);

    // The base the chooser shows; empty when none (no item, or the placeholder).
    QString baseEscolhida() const;
    // Asks for the structure of the chosen base; with none, shows the hint.
    // A failed read shows its error, unless `calarFalha` (the page's reload,
    // whose reads fail silently: the server may just have been stopped).
    void carregarEstrutura(bool calarFalha = false);
    // Fills the list from a structure of `estrutura.base` (its rows are
    // built off the GUI thread; the structure counts as shown at once).
    void mostrarEstrutura(const dominio::bancos::Estrutura& estrutura);
    // After the bases fill: when it changed the chosen base, the list of the
    // previous base goes and the structure of the chosen one is read.
    void basesRecarregadas();
    // The bases could not be read: with no base chosen, the list says so.
    void basesNaoLidas(const QString& erro);
    // CRIAR BANCO and the four creation buttons as the session allows:
    // unavailable to a read-only login, saying why, before any base is
    // chosen or read as after.
    void mostrarPermissao();

    // The structure the list shows (its objects and the base they are in).
    const dominio::bancos::Estrutura& estruturaMostrada() const { return estrutura; }

    QComboBox* seletorDeBase = nullptr;
    TabelaCyber* tabelaDeEstrutura = nullptr;
    Rotulo* resumoDaEstrutura = nullptr;
    QString resumoMostrado; // the summary of the rows shown
    QList<BotaoCyber*> botoesDeCriacao;

signals:
    void pediuCriarBase();
    void pediuNovoObjeto(dominio::bancos::TipoDeObjeto tipo);
    void pediuColunas(const QString& base, const QString& tabela);
    void pediuDados(const QString& base, const QString& tabela);
    void pediuRenomearTabela(const QString& base, const QString& tabela);
    void pediuDefinicao(const QString& base, const dominio::bancos::ObjetoDoBanco& objeto);
    void pediuDroparObjeto(const QString& base, const dominio::bancos::ObjetoDoBanco& objeto);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The list when no base is chosen (none listed): what to do, not "Lendo…".
    void semBaseEscolhida();
    void montar();
    void esvaziar();
    void aplicarEstiloDoSeletor();
    void preencherTabela(const dominio::bancos::Estrutura& estrutura, QList<LinhaDaTabela> linhas);

    QHBoxLayout* linhaDoTopo = nullptr;
    BotaoCyber* criarBase = nullptr;
    QPointer<QWidget> vizinho; // at the left of the controls (acomodarAoLado)
    const dominio::bancos::Motor motor;
    const dominio::bancos::CapacidadesDeMotor capacidades;
    dominio::bancos::Estrutura estrutura;
    QString baseLida;           // the base of the last structure request
    quint64 preenchimentos = 0; // the fill whose rows the list waits for
};

} // namespace zuna
