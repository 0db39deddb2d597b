#pragma once

#include "firewall/AbaDoFirewall.h"
#include "firewall/Filtros.h"
#include "firewall/Listas.h"
#include "firewall/Mangle.h"
#include "firewall/Nat.h"
#include "shell/TabelaCyber.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QPlainTextEdit;

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The editor's address text as (address, note) pairs: one or more addresses
// per line (split at commas, semicolons and blanks), a note after "#".
QList<QPair<QString, QString>> lerEnderecos(const QPlainTextEdit* editor);
QList<QPair<QString, QString>> lerEnderecosDoTexto(const QString& texto);
// The editor's checks on a list being saved (name, entries and their notes,
// the list's note, the appliance's limit, one request's size); "" when it may go.
QString validarListaDoEditor(const QString& nome, const QList<QPair<QString, QString>>& enderecos, int maximo,
                             const dominio::listas::Lista& lista, const QString& observacao = QString());

// The "listas" tab: the appliance's address lists, how many filter, NAT and
// mangle rules cite each one, and creating, editing, removing and applying
// lists. The counts are worked out once per rule table that arrives (one
// pass over the rules), and a table arriving after the lists only rewrites
// the "USADA POR" column.
class AbaListas : public AbaDoFirewall {
    Q_OBJECT
public:
    enum Coluna { ColNome, ColEnderecos, ColUsadaPor, ColAtualizada, ColAcoes, NumColunas };

    explicit AbaListas(QWidget* pai = nullptr);

    void recarregar() override;
    // Leaving the tab lets go of the rule tables it read to count the uses
    // (it reads them again when shown).
    void aoSair() override;

    void preencherListas(const dominio::listas::Quadro& quadro);

    // Rules citing "list:<nome>"; -1 until the three rule tables were read once.
    int contarUsosDaLista(const QString& nome);
    // The list editor; after a refusal, on what the user typed (`recusada`).
    void abrirLista(const dominio::listas::Lista& lista, bool nova, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoLista(const dominio::listas::Lista& lista);
    void aplicarListas();

    const dominio::listas::Quadro& quadro() const { return quadroListas; }
    TabelaCyber* tabela() const { return tabelaListas; }
    Rotulo* resumo() const { return resumoListas; }
    BotaoCyber* botaoAplicar() const { return botaoAplicarListas; }
    BotaoCyber* botaoNova() const { return botaoNovaLista; }
    // For tests: the rule tables in use.
    void definirQuadrosDeRegras(const dominio::filtros::Quadro& f, const dominio::nat::Quadro& n,
                                const dominio::mangle::Quadro& m);
    // The tables the filter and NAT tabs show, handed by the screen: the
    // counts use them while this tab has not read its own.
    void definirFiltrosMostrados(const dominio::filtros::Quadro& quadro);
    void definirNatMostrado(const dominio::nat::Quadro& quadro);
    void definirMangleMostrado(const dominio::mangle::Quadro& quadro);

private:
    // A change's callback: its message or error on the notice line, then the
    // screen read again (while the tab lives).
    // With `ordem`, the callback of the order of this key started with comecarOrdem.
    dominio::AoAlterar aoMudar(const QString& ordem = {});
    // The rule tables changed: the counts are worked out again when next asked.
    void regrasMudaram();
    // The "USADA POR" cells of the rows drawn, from the counts.
    void atualizarUsos();
    // The rows of the lists read, with the counts as they are now.
    void mostrarLinhas();
    void encherTabela(const QList<dominio::listas::Lista>& listas, QList<LinhaDaTabela>& linhas);
    void contarUsos();
    // A long list of lists let go because the tab or the screen was left.
    void soltarListas();

    dominio::listas::Quadro quadroListas;
    dominio::filtros::Quadro quadroFiltros;
    dominio::nat::Quadro quadroNat;
    dominio::filtros::Quadro filtrosMostrados;
    dominio::nat::Quadro natMostrado;
    dominio::mangle::Quadro quadroMangle;
    dominio::mangle::Quadro mangleMostrado;
    QHash<QString, int> usosPorLista;       // list name -> rules citing it
    int geracaoDasLinhas = 0; // of the last fill asked: an older build is dropped
    int leituraDasRegras = 0; // rule tables asked before the tab was left are dropped
    int leituraDasListas = 0; // as are the lists asked before a long list was let go
    bool usosEmDia = false;
    bool usosConhecidos = false;
    Rotulo* resumoListas = nullptr;
    // What the summary counts: the lists of the rows shown, and their addresses.
    qsizetype listasMostradas = 0;
    qsizetype enderecosMostrados = 0;
    qsizetype listasIlegiveis = 0;    // of the read the rows show
    qsizetype enderecosIlegiveis = 0;
    BotaoCyber* botaoAplicarListas = nullptr;
    BotaoCyber* botaoNovaLista = nullptr;
    TabelaCyber* tabelaListas = nullptr;
};

} // namespace zuna
