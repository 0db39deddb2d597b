#pragma once

#include "shell/Identificacao.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace zuna {

// The strip below the content: the breadcrumb on the left, user@appliance on the right.
class FaixaRodape : public QWidget {
    Q_OBJECT
public:
    explicit FaixaRodape(QWidget* pai);

    void definirSessao(const Identificacao& identificacao);
    void definirCaminho(const QString& secao, const QString& titulo);

    const QString& caminhoMostrado() const { return caminho; }
    const QString& sessaoMostrada() const { return sessao; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void redesenhar();

    QString caminho;
    QString sessao;
    // The strip as last drawn, on a transparent picture of its size: it lies
    // over the animated backdrop, which repaints it far more often than its
    // texts change. Dropped on every change and while hidden.
    QPixmap imagem;
};

} // namespace zuna
