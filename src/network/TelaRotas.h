#pragma once

#include "network/Rotas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Tela.h"

#include <QStringList>

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// "rotas": the appliance's routes with the counts of active, inactive and
// system routes; add, edit and remove a route, put back the stored routes not
// in force, and delete them. A change that touches a route carrying the
// session's own address asks again in plain words first.
class TelaRotas : public Tela {
    Q_OBJECT
public:
    explicit TelaRotas(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;

    void pedirReaplicar();
    void confirmarLimpeza();
    // The route editor; after a refusal, on what the user typed.
    void abrirRota(const dominio::rotas::Rota& rota, bool nova, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocao(const dominio::rotas::Rota& rota);

    // Routing tables offered as a list at most; beyond that the table is typed.
    static constexpr int kMaxTabelasNoSeletor = 16;

private:
    enum Coluna { ColDestino, ColGateway, ColTipo, ColFlags, ColInterface, ColMtu, ColFib, ColAcao, NumColunas };

    void montar();
    void mostrarRotas(const QList<dominio::rotas::Rota>& lista);
    void mostrarLinhas(const QList<dominio::rotas::Rota>& lista, QList<LinhaDaTabela>& linhas);

    TabelaCyber* tabela = nullptr;
    Rotulo* resumo = nullptr;
    QString resumoMostrado;           // the summary of the rows shown
    int ilegiveisNaLista = 0;         // routes of the last list read that could not be read
    LinhaDeAviso* situacao = nullptr; // the frame's notice line
    BotaoCyber* botaoAdicionar = nullptr;
    BotaoCyber* botaoLimpar = nullptr;
    BotaoCyber* botaoReaplicar = nullptr;
    QStringList placas;
    int fibs = 1;
    QList<dominio::rotas::Rota> mostradas; // the routes the rows show
    int geracaoDasLinhas = 0;              // a build of rows that a later read overtook is dropped
    int solturas = 0;                      // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
