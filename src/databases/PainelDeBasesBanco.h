#pragma once

#include "databases/Bancos.h"
#include "databases/PainelDoBanco.h"
#include "shell/EscolhaLonga.h"
#include "shell/TabelaCyber.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

namespace zuna {

class BotaoCyber;
class Rotulo;

// The bases panel at the top of an engine page's Explorador tab: the
// engine's bases with size and table count, "CRIAR BANCO", and per row the
// maintenance, backup copy, restore and remove actions. Its fill also
// refreshes the page's base choosers (explorer, SQL console, maintenance).
// Every change reports on the screen's notice line and reloads the engine.
class PainelDeBasesBanco : public PainelDoBanco {
    Q_OBJECT
    friend class TesteTelaBancos;
    friend class TesteTelaBancosBases;
    friend class TesteTelaBancosManutencao;
    friend class TesteBancosListasLongas;

public:
    enum Coluna { ColSelo, ColBase, ColTamanho, ColTabelas, ColAcoes, NumColunas };

    explicit PainelDeBasesBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);
    // The list's table, for the read that fills it.
    TabelaCyber* tabela() const { return tabelaDeBases; }

    // The base choosers of the page's other tabs, filled here on every read.
    void definirSeletores(QComboBox* explorador, Rotulo* resumoDaEstrutura, QComboBox* sql, QComboBox* manutencao);

    // The fill of the bases read: the choosers' entries and the list's rows
    // once they are built off the GUI thread (at once for a short list).
    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void mostrarBases(const QList<dominio::bancos::Base>& lista, qsizetype ilegiveis = 0);
    // CRIAR BANCO as the session allows: unavailable to a read-only login,
    // saying why, whether or not the bases could be read.
    void mostrarPermissao();
    const QList<dominio::bancos::Base>& basesLidas() const { return bases; }
    // False until the first read, and again while a long list is let go.
    bool basesForamLidas() const { return lidas; }

    // The new base and restore editors; after a refusal, on what the user
    // typed (`recusada`).
    void abrirBase(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaBase(const dominio::bancos::Base& base);
    void abrirCopia(const dominio::bancos::Base& base);
    void montarCopia(const dominio::bancos::Base& base, const dominio::leitura::ListaLida<QString>& tabelas,
                     bool lidas);
    void abrirRestauracao(const dominio::bancos::Base& base, const avisoNoCampo::EdicaoRecusada& recusada = {});

    // What the base choosers offer for `bases`; it touches no widget (a
    // list of hundreds of thousands is made on a pool thread).
    //   todas: every base, system ones too; "(nenhum banco — crie um no
    //   Explorador)" when there is none.
    //   explorador: bases of use only (no system base); "(nenhum banco — use
    //   CRIAR BANCO)" when there is none.
    struct EscolhasDeBase {
        QList<ItemDeEscolha> todas;
        QList<ItemDeEscolha> explorador;
        QString deUso; // the first base of use (not the engine's own)
        bool semBaseDeUso = false;
    };
    static EscolhasDeBase escolhasDeBase(dominio::bancos::Motor motor, const QList<dominio::bancos::Base>& bases);
    // Fills the choosers, each as one step: the choice survives when its
    // base still exists, else the first base of use, else the first item;
    // the refill emits no change of choice.
    void preencherSeletores(EscolhasDeBase escolhas);

signals:
    // The maintenance action of a row: the table maintenance dialog.
    void pediuManutencao(const dominio::bancos::Base& base);

private:
    void montar();
    // The list's rows of a fill, with its badges and actions from `lista`.
    // What a row's badge and actions ask of its base, made once per fill
    // (a name may be megabytes long; a row repaints many times).
    struct ChavesDaBase {
        bool doSistema = false;
        QString copia;
        QString restaurar;
        QString remover;
    };
    void preencherTabela(const QList<dominio::bancos::Base>& lista, bool pode, QList<LinhaDaTabela> linhas,
                         QList<ChavesDaBase> chaves);

    const dominio::bancos::Motor motor;
    const QString nome;
    QList<dominio::bancos::Base> bases;
    bool lidas = false;
    TabelaCyber* tabelaDeBases = nullptr;
    Rotulo* resumoDeBases = nullptr;
    int basesDeUsoMostradas = 0;      // what the summary counts beside the bases shown
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
    quint64 preenchimentos = 0;       // the fill whose rows the list waits for
    BotaoCyber* botaoCriarBase = nullptr;
    QPointer<QComboBox> seletorDeBase;
    QPointer<Rotulo> resumoDaEstrutura;
    QPointer<QComboBox> seletorDeBaseDoSql;
    QPointer<QComboBox> seletorDeBaseDaManutencao;
};

} // namespace zuna
