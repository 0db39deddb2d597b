#pragma once

#include "firewall/AbaDeRegras.h"
#include "firewall/Filtros.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;

// The "filtros" tab: the appliance's filter rules, the rules that would cut
// the administrator's own SSH connection (badge "ACESSO"), the rules the tool
// did not create ("externas"), and the changes of the filter tool. Every row
// button acts on its own copy of the row's rule, taken when the row was drawn.
class AbaFiltros : public AbaDeRegras {
    Q_OBJECT
public:
    explicit AbaFiltros(QWidget* pai = nullptr);

    void recarregar() override;

    void preencherFiltros(const dominio::filtros::Quadro& quadro);
    int contarRegrasQueBloqueiamAcesso() const;
    void preverRegra(const dominio::filtros::Regra& regra);

    // Changes and readings.
    void aplicarNoEquipamento() override;
    void alternarRegra(const dominio::filtros::Regra& regra);
    void moverRegra(const dominio::filtros::Regra& regra, int passo);
    void confirmarRemocao(const dominio::filtros::Regra& regra);
    void pedirRemocaoDeExterna();
    void mostrarContadores() override;
    void guardarContadores(const QList<dominio::filtros::Contador>& lista);
    void zerarOsContadores() override;
    // The rule editor; `novo` for a rule not saved yet.
    // The rule editor (`novo` for a rule not saved yet); after a refusal,
    // on what the user typed (`digitada`) with the appliance's reason.
    void abrirRegra(const dominio::filtros::Regra& regra, bool novo, const DigitacaoDaRegra& digitada = {},
                    const dominio::ResultadoDeAlteracao& recusa = dominio::ResultadoDeAlteracao{
                        true, {}, {}, {}, false});

    // External rules listed in the text under the table at most (then "+N");
    // the removal dialog still offers every one.
    static constexpr int kExternasNoTexto = 3;
    // Characters of one external rule's text in that list (then "…").
    static constexpr int kLarguraDaExterna = 90;
    // Rows of the counters report at most (then "+N"); the TRÁFEGO column has them all.
    static constexpr int kContadoresNoRelatorio = 200;
    // Letters of a rule's name in the counters window, cut where it differs.
    static constexpr int kLetrasDoNomeNosContadores = 64;

    const dominio::filtros::Quadro& quadro() const { return quadroFiltros; }
    Rotulo* textoDasExternas() const { return textoExternas; }
    BotaoCyber* botaoDeRemoverExterna() const { return botaoRemoverExterna; }

signals:
    // Each table drawn, for the tabs that count the rules citing their items.
    void quadroMostrado(const dominio::filtros::Quadro& quadro);

protected:
    void abrirNovaRegra() override { abrirRegra(dominio::filtros::Regra{}, true); }
    void regrasSoltas() override;

private:
    // The APLICAR question over the rules just read.
    void confirmarAplicacaoFiltros();
    QList<AcaoDaLinha> montarAcoes(const dominio::filtros::Regra& regra, int linha, int total, bool pode);

    dominio::filtros::Quadro quadroFiltros;
    QList<dominio::filtros::Externa> externas;
    Rotulo* textoExternas = nullptr;
    BotaoCyber* botaoRemoverExterna = nullptr;
    QString dicaDoRemoverExterna;
};

} // namespace zuna
