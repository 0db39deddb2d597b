#include "shell/JanelaPrincipal.h"

#include "shell/BarraLateral.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/FundoCyber.h"
#include "shell/Tela.h"
#include "shell/TelaEmConstrucao.h"
#include "shell/Tema.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zuna {

JanelaPrincipal::JanelaPrincipal(QWidget* pai, FabricaDeTelas fabricaDada)
    : QWidget(pai)
    , fabrica(std::move(fabricaDada))
{
    setMinimumSize(920, 560);
    fundo = new FundoCyber(this);
    if (!fabrica) {
        fabrica = [](const EntradaDoMenu& e, QWidget* paiDaTela) -> Tela* {
            return new TelaEmConstrucao(e.id, e.titulo, e.secao, e.fase, paiDaTela);
        };
    }
    montar();
}

void JanelaPrincipal::montar()
{
    auto* externo = new QHBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);

    barra = new BarraLateral(this);
    connect(barra, &BarraLateral::escolheu, this, &JanelaPrincipal::mostrar);
    externo->addWidget(barra, 0);

    auto* coluna = new QVBoxLayout();
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    topo = new FaixaTopo(this);
    connect(topo, &FaixaTopo::pediuRecolher, this, [this] { barra->definirRecolhida(!barra->estaRecolhida()); });
    connect(topo, &FaixaTopo::pediuTrocarTema, this, &JanelaPrincipal::trocarTema);
    connect(topo, &FaixaTopo::pediuSair, this, &JanelaPrincipal::pediuSair);
    coluna->addWidget(topo, 0);

    auto* conteudo = new QWidget(this);
    auto* layoutConteudo = new QVBoxLayout(conteudo);
    layoutConteudo->setContentsMargins(18, 18, 18, 18);
    pilha = new QStackedWidget(conteudo);
    layoutConteudo->addWidget(pilha);
    coluna->addWidget(conteudo, 1);

    rodape = new FaixaRodape(this);
    coluna->addWidget(rodape, 0);

    externo->addLayout(coluna, 1);
}

void JanelaPrincipal::mostrar(const QString& id)
{
    const EntradaDoMenu e = navegacao::destino(id);
    if (!e.encontrado)
        return;
    Tela* tela = obterTela(id);
    if (!tela)
        return;
    if (id != atual) {
        if (Tela* anterior = telas.value(atual))
            anterior->sair();
        pilha->setCurrentWidget(tela);
        atual = id;
        tela->entrar();
    }
    barra->marcarAtivo(id);
    rodape->definirCaminho(e.secao, e.titulo);
}

Tela* JanelaPrincipal::obterTela(const QString& id)
{
    if (Tela* tela = telas.value(id))
        return tela;
    const EntradaDoMenu e = navegacao::destino(id);
    if (!e.encontrado)
        return nullptr;
    Tela* tela = fabrica(e, pilha);
    if (!tela)
        return nullptr;
    telas.insert(id, tela);
    ordemDasTelas.append(id);
    pilha->addWidget(tela);
    return tela;
}

void JanelaPrincipal::definirIdentificacao(const Identificacao& identificacao)
{
    topo->definirSessao(identificacao);
    rodape->definirSessao(identificacao);
}

void JanelaPrincipal::limparSessao()
{
    if (Tela* tela = telas.value(atual))
        tela->sair();
    for (const QString& id : std::as_const(ordemDasTelas)) {
        if (Tela* tela = telas.value(id)) {
            pilha->removeWidget(tela);
            tela->deleteLater();
        }
    }
    telas.clear();
    ordemDasTelas.clear();
    atual.clear();
    const Identificacao vazia;
    topo->definirSessao(vazia);
    rodape->definirSessao(vazia);
}

void JanelaPrincipal::trocarTema()
{
    Tema* tema = Tema::instancia();
    switch (tema->varianteAtual()) {
    case Tema::Neon:
        tema->definirVariante(Tema::Escuro);
        break;
    case Tema::Escuro:
        tema->definirVariante(Tema::Claro);
        break;
    case Tema::Claro:
        tema->definirVariante(Tema::Neon);
        break;
    }
    topo->atualizarBotaoTema();
}

void JanelaPrincipal::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    fundo->setGeometry(0, 0, width(), height());
    fundo->lower();
}

} // namespace zuna
