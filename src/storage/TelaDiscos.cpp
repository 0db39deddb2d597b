#include "storage/TelaDiscos.h"

#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "storage/AbaDiscos.h"
#include "storage/AbaSaude.h"
#include "storage/PainelZfs.h"

#include <QVBoxLayout>

namespace zuna {

TelaDiscos::TelaDiscos(QWidget* pai) : Tela(QStringLiteral("discos"), QStringLiteral("Discos"), pai)
{
    montar();
}

void TelaDiscos::montar()
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("ARMAZENAMENTO"), this);
    caixa->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(linhaDeAviso());
    abas = new Abas(conteudo);
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);

    abaDiscos = new AbaDiscos(this);
    painelZfs = new PainelZfs(this);
    abaSaude = new AbaSaude(this);
    abas->acrescentar(QStringLiteral("discos"), QStringLiteral("Discos"), abaDiscos);
    abas->acrescentar(QStringLiteral("zfs"), QStringLiteral("ZFS"), painelZfs);
    abas->acrescentar(QStringLiteral("smart"), QStringLiteral("S.M.A.R.T."), abaSaude);
    usarAbas(abas);
}

void TelaDiscos::aoEntrar()
{
    limparAviso();
    const bool podeAlterar = Tela::podeAlterar();
    abaDiscos->ajustarAcesso(podeAlterar);
    abaSaude->ajustarAcesso(podeAlterar);
    Tela::aoEntrar();
}

} // namespace zuna
