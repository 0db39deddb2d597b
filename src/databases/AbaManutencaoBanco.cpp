#include "databases/AbaManutencaoBanco.h"
#include "core/Formatos.h"
#include "databases/ColunasDeBanco.h"

#include "databases/OrdensDeBanco.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

const QString kTodasAsTabelas = QStringLiteral("todas as tabelas da base");

QString textoDeExecucao(const QString& base, const QString& tabela)
{
    return tabela.isEmpty() ? QStringLiteral("Executando a manutenção em todas as tabelas de %1…").arg(base)
                            : QStringLiteral("Executando a manutenção em %1.%2…").arg(base, tabela);
}

// "3 tabela(s) nesta base.", with the tables the list could not offer.
QString textoDaContagemDeTabelas(const dominio::leitura::ListaLida<bancos::Tabela>& tabelas)
{
    return dominio::contagemComIlegiveis(QStringLiteral("%1 tabela(s) nesta base.").arg(tabelas.size()),
                                         tabelas.ilegiveis, QStringLiteral("tabela"), QStringLiteral("tabelas"), true);
}

} // namespace

AbaManutencaoBanco::AbaManutencaoBanco(bancos::Motor motor, QWidget* pai) : PaginaDeAba(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);

    seletorDeBaseDaManutencao = adicionarLinhaDeOpcoes(this, coluna, QStringLiteral("Base"));
    connect(seletorDeBaseDaManutencao, &QComboBox::currentIndexChanged, this,
            &AbaManutencaoBanco::carregarTabelasDeManutencao);
    seletorDeOperacao = adicionarLinhaDeOpcoes(this, coluna, QStringLiteral("O que fazer"));
    for (const auto& [valor, rotulo] : bancos::operacoesDeManutencao())
        seletorDeOperacao->addItem(rotulo, valor);
    seletorDeTabela = adicionarLinhaDeOpcoes(this, coluna, QStringLiteral("Em qual tabela"));

    statusDaManutencao = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    statusDaManutencao->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(statusDaManutencao);
    coluna->addWidget(statusDaManutencao);
    auto* aviso = new Rotulo(QStringLiteral("Compactar e Reparar TRAVAM cada tabela enquanto trabalham — num banco em "
                                            "uso, quem depende dela para de responder até terminar. Numa base grande "
                                            "isto demora, e a tela fica esperando."),
                             11, Rotulo::Atencao, this);
    aviso->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(aviso);
    coluna->addWidget(aviso);

    auto* linha = new QHBoxLayout;
    botaoExecutar = new BotaoCyber(QStringLiteral("EXECUTAR"), BotaoCyber::Atencao, this);
    botaoExecutar->definirCompacto(true);
    connect(botaoExecutar, &QAbstractButton::clicked, this, &AbaManutencaoBanco::executarManutencaoDaAba);
    if (!Tela::podeAlterar())
        desabilitarComMotivo(botaoExecutar, botaoExecutar->text(), QStringLiteral("sua sessão é somente leitura."));
    linha->addWidget(botaoExecutar);
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);

    connect(Tema::instancia(), &Tema::mudou, this, &AbaManutencaoBanco::aplicarEstiloDosSeletores);
}

QComboBox* AbaManutencaoBanco::adicionarLinhaDeOpcoes(QWidget* pai, QBoxLayout* layout, const QString& rotulo)
{
    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    auto* r = new Rotulo(rotulo, 12, Rotulo::Texto, pai);
    if (rotulo.size() > 48)
        r->definirQuebraDeLinha(true);
    r->setFixedWidth(160);
    linha->addWidget(r);
    auto* caixa = new QComboBox(pai);
    acessibilidade::rotular(r, caixa);
    caixa->setFont(Tema::instancia()->fonteMono(12, false));
    caixa->setStyleSheet(Tema::instancia()->estiloSeletor());
    // A long table or base name never widens the window.
    caixa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    caixa->setMinimumContentsLength(12);
    linha->addWidget(caixa, 1);
    layout->addLayout(linha);
    return caixa;
}

void AbaManutencaoBanco::aplicarEstiloDosSeletores()
{
    for (QComboBox* c : {seletorDeBaseDaManutencao, seletorDeOperacao, seletorDeTabela})
        c->setStyleSheet(Tema::instancia()->estiloSeletor());
}

QString AbaManutencaoBanco::rotuloDaTabela(const bancos::Tabela& t, bool* recuperavel)
{
    QString rotulo = t.nome;
    if (!t.tamanho.isEmpty())
        rotulo += QStringLiteral("  —  %1").arg(t.tamanho);
    const QString livre = t.espacoLivre.trimmed();
    const bool temLivre = !livre.isEmpty() && livre != QLatin1String("0") && !livre.startsWith(QLatin1String("0 "));
    if (temLivre)
        rotulo += QStringLiteral("  (%1 a recuperar)").arg(livre);
    if (recuperavel)
        *recuperavel = temLivre;
    return rotulo;
}

QString AbaManutencaoBanco::primeiraRecuperavel(const QList<bancos::Tabela>& tabelas)
{
    for (const bancos::Tabela& t : tabelas) {
        bool recuperavel = false;
        rotuloDaTabela(t, &recuperavel);
        if (recuperavel)
            return t.nome;
    }
    return QString();
}

void AbaManutencaoBanco::carregarTabelasDeManutencao()
{
    const QString base = seletorDeBaseDaManutencao->currentData().toString();
    baseDasTabelas = base;
    seletorDeTabela->clear();
    seletorDeTabela->addItem(kTodasAsTabelas, QString());
    statusDaManutencao->definirTexto(QString());
    if (base.isEmpty())
        return;
    bancos::pedirTabelasParaManutencao(
        this, motor, base,
        [this, base](bool ok, const dominio::leitura::ListaLida<bancos::Tabela>& tabelas, const QString& erro) {
            // A reply for a base that is no longer chosen is left alone.
            if (base != baseDasTabelas || seletorDeBaseDaManutencao->currentData().toString() != base)
                return;
            if (!ok) {
                statusDaManutencao->definirTexto(erro);
                return;
            }
            for (const bancos::Tabela& t : tabelas)
                acrescentarItem(seletorDeTabela, rotuloDaTabela(t), t.nome);
            QString texto = textoDaContagemDeTabelas(tabelas);
            const QString recuperavel = primeiraRecuperavel(tabelas);
            if (!recuperavel.isEmpty())
                texto += QStringLiteral("  Há espaço a recuperar em pelo menos uma (%1) — é nela que compactar faz "
                                        "diferença.")
                             .arg(recuperavel);
            statusDaManutencao->definirTexto(texto);
        });
}

void AbaManutencaoBanco::basesRecarregadas()
{
    // The refill keeps its signals to itself; a base that went away under
    // the offered tables must not leave them behind.
    if (!baseDasTabelas.isEmpty() && seletorDeBaseDaManutencao->currentData().toString() != baseDasTabelas)
        carregarTabelasDeManutencao();
}

QString AbaManutencaoBanco::chaveDaOrdem() const
{
    return chaveDeOrdemDeBanco(motor, QStringLiteral("manutencao"));
}

void AbaManutencaoBanco::executar(const QString& base, const QString& operacao, const QString& tabela)
{
    // One job at a time on this engine, whichever way it was asked: the
    // tab's EXECUTAR is unavailable until it answers.
    if (!comecarTrabalho(chaveDaOrdem(), QStringLiteral("manutenção de %1").arg(base), textoDeExecucao(base, tabela),
                         botaoExecutar))
        return;
    const QStringList tabelas = tabela.isEmpty() ? QStringList() : QStringList{tabela};
    bancos::executarManutencao(this, motor, base, operacao, tabelas, concluirOrdem(chaveDaOrdem()));
}

void AbaManutencaoBanco::executarManutencaoDaAba()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString base = seletorDeBaseDaManutencao->currentData().toString();
    if (base.isEmpty()) {
        mostrarAviso(QStringLiteral("Escolha uma base primeiro."), Rotulo::Perigo);
        return;
    }
    executar(base, seletorDeOperacao->currentData().toString(), seletorDeTabela->currentData().toString());
}

void AbaManutencaoBanco::abrirManutencao(const bancos::Base& recebida)
{
    const bancos::Base base = recebida;
    if (recusarSeSomenteLeitura())
        return;
    if (ordemEmAndamento(chaveDaOrdem())) {
        mostrarAviso(textoDeOrdemEmAndamentoDeBanco(), Rotulo::Atencao);
        return;
    }
    // From the click until the dialog opens, the read is the base's order: a
    // second click asks nothing again.
    const QString chave = QStringLiteral("ler-tabelas:") + base.nome;
    if (!comecarOrdem(chave))
        return;
    bancos::pedirTabelasParaManutencao(
        this, motor, base.nome,
        [this, base, chave](bool ok, const dominio::leitura::ListaLida<bancos::Tabela>& tabelas, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            // The dialog opens only while the user is still on this screen
            // (whichever of its tabs is shown: the rows of another ask it).
            abrirDialogoDaOrdemDaTela(chave, [this, base, tabelas] { montarManutencao(base, tabelas); });
        });
}

void AbaManutencaoBanco::montarManutencao(const bancos::Base& recebida,
                                          const dominio::leitura::ListaLida<bancos::Tabela>& tabelas)
{
    const bancos::Base base = recebida;
    Dialogo d(QStringLiteral("Manutenção da base %1").arg(base.nome), tela() ? tela() : window());
    d.acrescentarTexto(QStringLiteral("Escolha o que fazer e em qual tabela."), Rotulo::Texto);
    QComboBox* operacao =
        d.acrescentarSeletor(QStringLiteral("O que fazer"), bancos::operacoesDeManutencao(), QStringLiteral("check"));
    bancos::OpcoesDeTexto opcoes{{QString(), kTodasAsTabelas}};
    for (const bancos::Tabela& t : tabelas)
        opcoes.append({t.nome, rotuloDaTabela(t)});
    QComboBox* tabela = d.acrescentarSeletor(QStringLiteral("Em qual tabela"), opcoes, QString());
    d.acrescentarTexto(textoDaContagemDeTabelas(tabelas), tabelas.ilegiveis > 0 ? Rotulo::Atencao : Rotulo::Fraco);
    const QString recuperavel = primeiraRecuperavel(tabelas);
    if (!recuperavel.isEmpty())
        d.acrescentarTexto(QStringLiteral("Há espaço a recuperar em pelo menos uma tabela (<b>%1</b>) — é nela que "
                                          "compactar faz diferença.")
                               .arg(escaparHtml(recuperavel)),
                           Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("<b>Compactar</b> e <b>Reparar</b> travam cada tabela enquanto trabalham — num "
                                      "banco em uso, quem depende dela para de responder até terminar."),
                       Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Numa base grande isto demora, e a tela fica esperando."), Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Executar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    executar(base.nome, operacao->currentData().toString(), tabela->currentData().toString());
}

} // namespace zuna
