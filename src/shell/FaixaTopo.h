#pragma once

#include "shell/Identificacao.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace zuna {

class BotaoCyber;
class Rotulo;
class Selo;

// The small square icon button of the top strip.
class BotaoIcone : public QAbstractButton {
    Q_OBJECT
public:
    BotaoIcone(const QString& icone, const QString& dica, QWidget* pai);

protected:
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QString icone;
    bool emCima = false;
};

// The strip above the content: menu button, mark, version, permission and
// read-only badges, then the user, the theme button and "SAIR". It only
// reports clicks; the main window decides what they do.
class FaixaTopo : public QWidget {
    Q_OBJECT
public:
    explicit FaixaTopo(QWidget* pai);

    void definirSessao(const Identificacao& identificacao);
    void atualizarBotaoTema();

signals:
    void pediuRecolher();
    void pediuTrocarTema();
    void pediuSair();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Rotulo* rotuloUsuario = nullptr;
    Selo* seloPermissao = nullptr;
    Selo* seloLeitura = nullptr;
    BotaoCyber* botaoTema = nullptr;
};

} // namespace zuna
