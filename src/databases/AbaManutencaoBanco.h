#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QComboBox;

namespace zuna {

class BotaoCyber;
class Rotulo;

// The "Manutenção" tab of an engine page: check, analyse, compact or repair
// every table of a base or one of them; and the same job as a dialog, opened
// by a base's maintenance button in the bases panel. Neither asks before
// running: their texts warn that compacting and repairing lock each table.
class AbaManutencaoBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancosManutencao;

public:
    explicit AbaManutencaoBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    // A labelled chooser row (label 160 px wide) appended to `layout`.
    static QComboBox* adicionarLinhaDeOpcoes(QWidget* pai, QBoxLayout* layout, const QString& rotulo);

    // A table as the choosers offer it: "nome  —  tamanho  (livre a
    // recuperar)"; `recuperavel` says whether it has space to recover.
    static QString rotuloDaTabela(const dominio::bancos::Tabela& tabela, bool* recuperavel = nullptr);
    // The first table with space to recover, in list order ("" when none).
    static QString primeiraRecuperavel(const QList<dominio::bancos::Tabela>& tabelas);

    // The tables of the base chosen in the tab.
    void carregarTabelasDeManutencao();
    void executarManutencaoDaAba();
    // The bases chooser was refilled: when it now holds another base than
    // the one whose tables are offered, those tables are read again.
    void basesRecarregadas();

    // The dialog of a base's maintenance button.
    void abrirManutencao(const dominio::bancos::Base& base);
    void montarManutencao(const dominio::bancos::Base& base,
                          const dominio::leitura::ListaLida<dominio::bancos::Tabela>& tabelas);

    QComboBox* seletorDeBaseDaManutencao = nullptr;

private:
    void aplicarEstiloDosSeletores();
    QString chaveDaOrdem() const;
    void executar(const QString& base, const QString& operacao, const QString& tabela);

    const dominio::bancos::Motor motor;
    BotaoCyber* botaoExecutar = nullptr;
    QComboBox* seletorDeOperacao = nullptr;
    QComboBox* seletorDeTabela = nullptr;
    Rotulo* statusDaManutencao = nullptr;
    QString baseDasTabelas; // the base whose tables the table chooser offers
};

} // namespace zuna
