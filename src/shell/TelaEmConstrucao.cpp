#include "shell/TelaEmConstrucao.h"

#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"

#include <QVBoxLayout>

namespace zuna {

TelaEmConstrucao::TelaEmConstrucao(const QString& id, const QString& titulo, const QString& secao, int fase,
                                   QWidget* pai)
    : Tela(id, titulo, pai)
{
    painel = new PainelCyber(tituloDoPainel(titulo, secao), this);
    conteudo = new QWidget(painel);
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* aviso = new Rotulo(QStringLiteral("Esta tela ainda não foi construída neste programa."), 13,
                             Rotulo::Atencao, conteudo);
    aviso->setObjectName(QStringLiteral("aviso"));
    aviso->definirNegrito(true);
    layout->addWidget(aviso);

    const QString texto = fase > 0
        ? QStringLiteral("Ela entra na fase %1 do plano de construção. Até lá, use o painel web ou o Zuna Terminal "
                         "para este assunto — os dois chamam exatamente os mesmos programas do equipamento.")
              .arg(fase)
        : QStringLiteral("Use o painel web ou o Zuna Terminal para este assunto.");
    auto* explicacao = new Rotulo(texto, 12, Rotulo::Fraco, conteudo);
    explicacao->setObjectName(QStringLiteral("explicacao"));
    explicacao->definirQuebraDeLinha(true);
    layout->addWidget(explicacao);
    layout->addStretch(1);

    painel->setGeometry(rect());
    conteudo->setGeometry(painel->areaConteudo());
}

QString TelaEmConstrucao::tituloDoPainel(const QString& titulo, const QString& secao)
{
    QString t = titulo.toUpper();
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    return secao.isEmpty() ? t : secao + QLatin1Char('/') + t;
}

void TelaEmConstrucao::resizeEvent(QResizeEvent* evento)
{
    Tela::resizeEvent(evento);
    painel->setGeometry(rect());
    conteudo->setGeometry(painel->areaConteudo());
}

} // namespace zuna
