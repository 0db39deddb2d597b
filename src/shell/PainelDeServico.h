#pragma once

#include "shell/Servico.h"

#include <QString>
#include <QWidget>

namespace zuna {

class BotaoCyber;
class Rotulo;
class Selo;

// The strip at the top of every screen that manages an appliance daemon: state
// badge, status line, AJUDA, start-at-boot, restart and start/stop, and a
// warning line. It only shows a state (aplicar) and turns clicks into signals,
// asking first before a stop or a restart; the host screen runs the commands
// and shows the state it reads next.
class PainelDeServico : public QWidget {
    Q_OBJECT
public:
    // nome: "O %1 está parado."; serve: "O equipamento deixa de atender %1."
    PainelDeServico(const QString& nome, const QString& serve, QWidget* pai = nullptr);

    void definirAjuda(const QString& titulo, const QString& html);
    // A page of the help catalogue (ajuda::corpoDhcp, say), made at each
    // click: its colours are the theme's of that moment.
    void definirAjuda(const QString& titulo, QString (*corpo)());
    void definirTemBoot(bool temBoot);
    void definirPodeAlterar(bool pode);
    void aplicar(const dominio::servico::Estado& estado);

    // The buttons behind pediuIniciar/pediuParar, pediuReiniciar and
    // pediuBoot, for the host's one order in flight (Tela::comecarOrdem):
    // the one clicked is unavailable until the answer.
    QWidget* botaoDeIniciarOuParar() const;
    QWidget* botaoDeReiniciar() const;
    QWidget* botaoDeBoot() const;

signals:
    void pediuIniciar();
    void pediuParar();
    void pediuReiniciar();
    void pediuBoot(bool sobeNoBoot);

private:
    void aoClicarAjuda();
    void aoClicarBoot();
    void aoClicarReiniciar();
    void aoClicarIniciarParar();
    bool acoesLiberadas() const;

    QString nome;
    QString serve;
    Selo* selo = nullptr;
    Rotulo* linhaDeEstado = nullptr;
    Rotulo* linhaDeAviso = nullptr;
    BotaoCyber* botaoIniciarParar = nullptr;
    BotaoCyber* botaoReiniciar = nullptr;
    BotaoCyber* botaoBoot = nullptr;
    BotaoCyber* botaoAjuda = nullptr;
    QString tituloDaAjuda;
    QString textoDaAjuda;
    QString (*corpoDaAjuda)() = nullptr;
    dominio::servico::Estado ultimo;
    bool podeAlterar = true;
    bool temBoot = true;
};

} // namespace zuna
