#pragma once

#include "shell/Identificacao.h"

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

private:
    QString caminho;
    QString sessao;
};

} // namespace zuna
