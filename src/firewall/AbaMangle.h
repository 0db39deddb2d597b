#pragma once

#include "firewall/AbaDeRegras.h"
#include "firewall/Mangle.h"

namespace zuna {

// The "mangle" tab: the appliance's mangle rules (marks, DSCP, TTL, routing
// table), the rules that send the administrator's connection to another
// routing table (badge "ACESSO"), and the changes of the mangle tool. Every
// row button acts on its own copy of the row's rule.
class AbaMangle : public AbaDeRegras {
    Q_OBJECT
public:
    explicit AbaMangle(QWidget* pai = nullptr);

    void recarregar() override;

    void aplicarMangle(const dominio::mangle::Quadro& quadro);
    int contarRegrasQueDesviamRota() const;
    void guardarContadoresMangle(const QList<dominio::mangle::Contador>& lista);

    void mostrarContadores() override;
    void zerarOsContadores() override;
    void aplicarNoEquipamento() override;
    void alternarRegraMangle(const dominio::mangle::Regra& regra);
    void moverRegraMangle(const dominio::mangle::Regra& regra, int passo);
    void confirmarRemocaoMangle(const dominio::mangle::Regra& regra);
    // The rule editor (`novo` for a rule not saved yet); after a refusal,
    // on what the user typed (`digitada`) with the appliance's reason.
    void abrirRegraMangle(const dominio::mangle::Regra& regra, bool novo, const DigitacaoDaRegra& digitada = {},
                          const dominio::ResultadoDeAlteracao& recusa = dominio::ResultadoDeAlteracao{
                              true, {}, {}, {}, false});

    const dominio::mangle::Quadro& quadro() const { return quadroMangle; }

protected:
    void abrirNovaRegra() override { abrirRegraMangle(dominio::mangle::Regra{}, true); }
    void regrasSoltas() override;

signals:
    // Each table drawn, for the tab that counts the rules citing its lists.
    void quadroMostrado(const dominio::mangle::Quadro& quadro);

private:
    // The APLICAR question over the rules just read.
    void confirmarAplicacaoMangle();
    QList<AcaoDaLinha> montarAcoes(const dominio::mangle::Regra& regra, int linha, int total, bool pode);

    dominio::mangle::Quadro quadroMangle;
};

} // namespace zuna
