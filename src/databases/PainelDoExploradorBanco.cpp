#include "databases/PainelDoExploradorBanco.h"

#include "databases/CelulaDeAcoesBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

const QString kDicaDeEscolha = QStringLiteral("Escolha uma base para ver o que há dentro dela.");

Rotulo* rotuloDoExplorador(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

} // namespace

PainelDoExploradorBanco::PainelDoExploradorBanco(bancos::Motor motor, QWidget* pai)
    : PainelDoBanco(pai), motor(motor), capacidades(bancos::capacidadesDeMotor(motor))
{
    montar();
}

void PainelDoExploradorBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);

    auto* linhaDaBase = new QHBoxLayout;
    linhaDaBase->setSpacing(8);
    linhaDaBase->addWidget(rotuloDoExplorador(QStringLiteral("Base"), 12, Rotulo::Texto, this));
    seletorDeBase = new QComboBox(this);
    seletorDeBase->setFont(Tema::instancia()->fonteMono(12, false));
    seletorDeBase->setMinimumWidth(200);
    // A long base name never widens the window.
    seletorDeBase->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletorDeBase->setMinimumContentsLength(16);
    aplicarEstiloDoSeletor();
    connect(seletorDeBase, &QComboBox::currentIndexChanged, this, [this] { carregarEstrutura(); });
    linhaDaBase->addWidget(seletorDeBase);
    auto* criarBase = new BotaoCyber(QStringLiteral("CRIAR BANCO"), BotaoCyber::Primaria, this);
    criarBase->definirCompacto(true);
    criarBase->setToolTip(QStringLiteral("Cria um banco de dados vazio neste motor"));
    connect(criarBase, &QAbstractButton::clicked, this, &PainelDoExploradorBanco::pediuCriarBase);
    linhaDaBase->addWidget(criarBase);
    linhaDaBase->addStretch(1);
    coluna->addLayout(linhaDaBase);

    coluna->addWidget(
        rotuloDoExplorador(QStringLiteral("Tudo o que existe dentro da base: tabelas, visões, rotinas e gatilhos."), 11,
                           Rotulo::Fraco, this));

    auto* linhaDeCriacao = new QHBoxLayout;
    linhaDeCriacao->setSpacing(6);
    const struct {
        const char* texto;
        const char* dica;
        bancos::TipoDeObjeto tipo;
    } criacoes[] = {
        {"NOVA TABELA", "Cria uma tabela com a primeira coluna", bancos::TipoDeObjeto::Tabela},
        {"NOVA VISÃO", "Uma consulta guardada com nome", bancos::TipoDeObjeto::Visao},
        {"NOVO PROCEDIMENTO", "Um bloco de comandos guardado no banco", bancos::TipoDeObjeto::Rotina},
        {"NOVO GATILHO", "Dispara sozinho quando a tabela muda", bancos::TipoDeObjeto::Gatilho},
    };
    for (const auto& c : criacoes) {
        auto* b = new BotaoCyber(QString::fromUtf8(c.texto), BotaoCyber::Primaria, this);
        b->definirCompacto(true);
        b->setToolTip(QString::fromUtf8(c.dica));
        const bancos::TipoDeObjeto tipo = c.tipo;
        connect(b, &QAbstractButton::clicked, this, [this, tipo] { emit pediuNovoObjeto(tipo); });
        botoesDeCriacao.append(b);
        linhaDeCriacao->addWidget(b);
    }
    linhaDeCriacao->addStretch(1);
    coluna->addLayout(linhaDeCriacao);

    if (!capacidades.renomeiaTabela)
        coluna->addWidget(rotuloDoExplorador(QStringLiteral("Neste motor não é possível RENOMEAR tabela — o caminho é "
                                                            "criar outra e migrar os dados. O botão não aparece por "
                                                            "isso."),
                                             11, Rotulo::Fraco, this));

    resumoDaEstrutura = new Rotulo(QString(), 12, Rotulo::Texto, this);
    resumoDaEstrutura->definirCorte(true);
    coluna->addWidget(resumoDaEstrutura);
    avisoDeCorte = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    avisoDeCorte->definirQuebraDeLinha(true);
    avisoDeCorte->hide();
    coluna->addWidget(avisoDeCorte);

    tabelaDeEstrutura = new TabelaDeWidgets(this);
    tabelaDeEstrutura->setColumnCount(NumColunas);
    tabelaDeEstrutura->setHorizontalHeaderLabels(
        {QStringLiteral("TIPO"), QStringLiteral("NOME"), QStringLiteral("DETALHE"), QStringLiteral("AÇÕES")});
    QHeaderView* cabecalho = tabelaDeEstrutura->horizontalHeader();
    cabecalho->setSectionResizeMode(ColTipo, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(ColNome, QHeaderView::Interactive);
    cabecalho->setSectionResizeMode(ColDetalhe, QHeaderView::Stretch);
    cabecalho->setSectionResizeMode(ColAcoes, QHeaderView::ResizeToContents);
    tabelaDeEstrutura->setColumnWidth(ColNome, 190);
    tabelaDeEstrutura->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeEstrutura->definirMensagemVazia(QStringLiteral("Nada nesta base ainda.\n\nUse NOVA TABELA para começar."));
    coluna->addWidget(tabelaDeEstrutura, 1);

    connect(Tema::instancia(), &Tema::mudou, this, &PainelDoExploradorBanco::aplicarEstiloDoSeletor);
}

void PainelDoExploradorBanco::aplicarEstiloDoSeletor()
{
    seletorDeBase->setStyleSheet(Tema::instancia()->estiloSeletor());
}

QString PainelDoExploradorBanco::baseEscolhida() const
{
    return seletorDeBase->currentData().toString();
}

void PainelDoExploradorBanco::carregarEstrutura(bool calarFalha)
{
    const QString base = baseEscolhida();
    if (base.isEmpty()) {
        resumoDaEstrutura->definirTexto(kDicaDeEscolha);
        return;
    }
    // The list keeps what it shows while the request runs.
    bancos::pedirEstrutura(this, motor, base,
                           [this, calarFalha](bool ok, const bancos::Estrutura& e, const QString& erro) {
                               // The user chose another base meanwhile: this answer is not for the list.
                               if (e.base != baseEscolhida())
                                   return;
                               if (ok)
                                   mostrarEstrutura(e);
                               else if (!calarFalha)
                                   mostrarStatus(erro, false);
                           });
}

void PainelDoExploradorBanco::esvaziar()
{
    estrutura = bancos::Estrutura();
    tabelaDeEstrutura->preencherEmLote({}, kMaximoDeObjetos);
    avisoDeCorte->hide();
}

void PainelDoExploradorBanco::basesRecarregadas()
{
    if (estrutura.base.isEmpty() || estrutura.base == baseEscolhida())
        return;
    esvaziar();
    // With no base left the bases fill has written its own note.
    if (!baseEscolhida().isEmpty())
        resumoDaEstrutura->definirTexto(kDicaDeEscolha);
}

QWidget* PainelDoExploradorBanco::acoesDaLinha(const bancos::ObjetoDoBanco& o, bool pode)
{
    const QString base = estrutura.base;
    QList<QWidget*> botoes;
    if (o.tipo == bancos::TipoDeObjeto::Tabela) {
        BotaoDeAcao* colunas =
            acaoDeLinha(QStringLiteral("configurar"), QStringLiteral("as colunas desta tabela"), true);
        connect(colunas, &QAbstractButton::clicked, this, [this, base, o] { emit pediuColunas(base, o.nome); });
        BotaoDeAcao* dados =
            acaoDeLinha(QStringLiteral("detalhes"), QStringLiteral("as primeiras linhas desta tabela"), true);
        connect(dados, &QAbstractButton::clicked, this, [this, base, o] { emit pediuDados(base, o.nome); });
        botoes << colunas << dados;
        if (capacidades.renomeiaTabela) {
            BotaoDeAcao* renomear = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("o nome desta tabela"), pode);
            connect(renomear, &QAbstractButton::clicked, this,
                    [this, base, o] { emit pediuRenomearTabela(base, o.nome); });
            botoes << renomear;
        }
    } else {
        BotaoDeAcao* codigo = acaoDeLinha(QStringLiteral("detalhes"), QStringLiteral("o código deste objeto"), true);
        connect(codigo, &QAbstractButton::clicked, this, [this, base, o] { emit pediuDefinicao(base, o); });
        botoes << codigo;
    }
    BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("este objeto do banco"), pode);
    connect(remover, &QAbstractButton::clicked, this, [this, base, o] { emit pediuDroparObjeto(base, o); });
    botoes << remover;
    return montarCelulaDeAcoes(botoes);
}

void PainelDoExploradorBanco::mostrarEstrutura(const bancos::Estrutura& e)
{
    estrutura = e;
    const bool pode = Tela::podeAlterar();
    for (BotaoCyber* b : botoesDeCriacao)
        b->setEnabled(pode);

    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(e.objetos.size());
    int tabelas = 0;
    for (const bancos::ObjetoDoBanco& o : e.objetos) {
        if (o.tipo == bancos::TipoDeObjeto::Tabela)
            ++tabelas;
        LinhaDaTabelaDeWidgets l;
        l.textos = {bancos::nomeDoTipo(o), o.nome, bancos::descreverObjeto(o), QString()};
        linhas.append(l);
    }
    const int deixados = tabelaDeEstrutura->preencherEmLote(linhas, kMaximoDeObjetos);
    avisoDeCorte->setVisible(deixados > 0);
    if (deixados > 0)
        avisoDeCorte->definirTexto(QStringLiteral("Mostrando os primeiros %1 objetos; %2 ficaram de fora.")
                                       .arg(kMaximoDeObjetos)
                                       .arg(deixados));
    for (int i = 0; i < tabelaDeEstrutura->rowCount(); ++i) {
        const bancos::ObjetoDoBanco& o = e.objetos.at(i);
        if (QTableWidgetItem* nome = tabelaDeEstrutura->item(i, ColNome))
            nome->setToolTip(dicaEmTextoSimples(o.nome));
        if (QTableWidgetItem* detalhe = tabelaDeEstrutura->item(i, ColDetalhe); detalhe && !detalhe->text().isEmpty())
            detalhe->setToolTip(dicaEmTextoSimples(detalhe->text()));
        tabelaDeEstrutura->setCellWidget(i, ColAcoes, acoesDaLinha(o, pode));
    }
    const int total = int(e.objetos.size());
    resumoDaEstrutura->definirTexto(QStringLiteral("%1 objeto(s): %2 tabela(s) e %3 entre visões, rotinas e gatilhos.")
                                        .arg(total)
                                        .arg(tabelas)
                                        .arg(total - tabelas));
}

} // namespace zuna
