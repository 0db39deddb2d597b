#include "shell/AvisoDeAplicar.h"

#include "shell/Acessibilidade.h"
#include "shell/LinhaDeAviso.h"

namespace zuna {

AvisoDeAplicar::AvisoDeAplicar(const QString& texto, LinhaDeAviso* linha, QWidget* pai)
    : Rotulo(texto, 12, Rotulo::Atencao, pai), linha(linha)
{
    definirNegrito(true);
    definirQuebraDeLinha(true);
    hide();
    acessibilidade::definirComoAlerta(this);
    if (linha)
        connect(linha, &LinhaDeAviso::mudou, this, &AvisoDeAplicar::atualizar);
}

SeloDaCelula seloAAplicar()
{
    return {QStringLiteral("PENDENTE"), Selo::Atencao,
            QStringLiteral("Mudado por aqui e gravado: só passa a valer depois de APLICAR.")};
}

void AvisoDeAplicar::definirPendente(bool pendente)
{
    pendentes = pendente;
    atualizar();
}

bool AvisoDeAplicar::dizQueFaltaAplicar(const QString& texto, Rotulo::Cor cor)
{
    return cor != Rotulo::Perigo && texto.contains(QLatin1String("APLICAR"));
}

void AvisoDeAplicar::atualizar()
{
    const bool ditoNaLinha = linha && !linha->isHidden() && dizQueFaltaAplicar(linha->texto(), linha->cor());
    const bool aparece = pendentes && !ditoNaLinha && isHidden();
    setVisible(pendentes && !ditoNaLinha);
    // Saved but not in force: said as it appears, after the save's outcome,
    // so the user hears that it needs APLICAR.
    if (aparece && isVisible())
        acessibilidade::anunciar(this);
}

} // namespace zuna
