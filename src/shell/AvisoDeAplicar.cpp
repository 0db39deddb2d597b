#include "shell/AvisoDeAplicar.h"

#include "shell/LinhaDeAviso.h"

namespace zuna {

AvisoDeAplicar::AvisoDeAplicar(const QString& texto, LinhaDeAviso* linha, QWidget* pai)
    : Rotulo(texto, 12, Rotulo::Atencao, pai), linha(linha)
{
    definirNegrito(true);
    definirQuebraDeLinha(true);
    hide();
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
    setVisible(pendentes && !ditoNaLinha);
}

} // namespace zuna
