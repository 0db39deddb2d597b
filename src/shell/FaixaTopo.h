#pragma once

#include "shell/Identificacao.h"
#include "shell/Rotulo.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace zuna {

class BotaoCyber;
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

    // An outcome (of a job) that came on the screen `id` while the user is
    // on another one: "<como> — <titulo>: <texto>" beside "VER", which
    // opens that screen (pediuIrPara); <como> says it in words by its tone:
    // "Falhou" (Perigo), "Concluído" (Ok), "Em andamento" (Ciano: a job
    // still running there), else "Atenção". The newest shows,
    // in all the room the strip has, with how many more wait ("mais 2
    // esperando"); each one goes once its screen is shown
    // (esquecerDesfecho), all of them when the session ends.
    void avisarDesfecho(const QString& id, const QString& titulo, const QString& texto, Rotulo::Cor cor);
    void esquecerDesfecho(const QString& id);
    // The job of `id` said running ends with no outcome: it goes, unless an
    // outcome of `id` took its place.
    void esquecerAndamento(const QString& id);
    void esquecerDesfechos();
    // The text shown, for tests; empty when none.
    QString desfechoMostrado() const;
    // How many more wait, as shown ("mais 2 esperando"); empty when none.
    QString maisDesfechosMostrado() const;

signals:
    void pediuRecolher();
    void pediuTrocarTema();
    void pediuSair();
    void pediuIrPara(const QString& id);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void mostrarDesfecho();

    struct DesfechoLonge {
        QString id;
        QString titulo;
        QString texto;
        Rotulo::Cor cor = Rotulo::Ok;
    };
    QList<DesfechoLonge> desfechos;
    Rotulo* rotuloDesfecho = nullptr;
    BotaoCyber* botaoDesfecho = nullptr;
    Rotulo* rotuloMaisDesfechos = nullptr;
    int indiceDoVao = -1;
    Rotulo* rotuloUsuario = nullptr;
    Selo* seloPermissao = nullptr;
    Selo* seloLeitura = nullptr;
    BotaoCyber* botaoTema = nullptr;
};

} // namespace zuna
