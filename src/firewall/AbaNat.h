#pragma once

#include "firewall/AbaDeRegras.h"
#include "firewall/Nat.h"

namespace zuna {

// The "nat" tab: the appliance's NAT rules, the rules that divert the port
// the administrator is connected through (badge "ACESSO"), and the changes
// of the NAT tool. Every row button acts on its own copy of the row's rule.
class AbaNat : public AbaDeRegras {
    Q_OBJECT
public:
    explicit AbaNat(QWidget* pai = nullptr);

    void recarregar() override;

    void aplicarNat(const dominio::nat::Quadro& quadro);
    int contarRegrasQueDesviam() const;
    void guardarContadoresNat(const QList<dominio::nat::Contador>& lista);

    void mostrarContadores() override;
    void zerarOsContadores() override;
    void aplicarNoEquipamento() override;
    void alternarRegraNat(const dominio::nat::Regra& regra);
    void moverRegraNat(const dominio::nat::Regra& regra, int passo);
    void confirmarRemocaoNat(const dominio::nat::Regra& regra);
    // The rule editor (`novo` for a rule not saved yet); after a refusal,
    // on what the user typed (`digitada`) with the appliance's reason.
    void abrirRegraNat(const dominio::nat::Regra& regra, bool novo, const DigitacaoDaRegra& digitada = {},
                       const dominio::ResultadoDeAlteracao& recusa = dominio::ResultadoDeAlteracao{
                           true, {}, {}, {}, false});

    const dominio::nat::Quadro& quadro() const { return quadroNat; }

signals:
    // Each table drawn, for the tabs that count the rules citing their items.
    void quadroMostrado(const dominio::nat::Quadro& quadro);

protected:
    void abrirNovaRegra() override { abrirRegraNat(dominio::nat::Regra{}, true); }
    void regrasSoltas() override;

private:
    // The APLICAR question over the rules just read.
    void confirmarAplicacaoNat();
    QList<AcaoDaLinha> montarAcoes(const dominio::nat::Regra& regra, int linha, int total, bool pode);

    dominio::nat::Quadro quadroNat;
};

} // namespace zuna
