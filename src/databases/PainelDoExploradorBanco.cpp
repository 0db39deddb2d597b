#include "databases/PainelDoExploradorBanco.h"

#include "core/Formatos.h"
#include "databases/ColunasDeBanco.h"
#include "databases/OrdensDeBanco.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

const QString kDicaDeEscolha = QStringLiteral("Escolha uma base para ver o que há dentro dela.");
const QString kBaseVazia = QStringLiteral("Nada nesta base ainda.\n\nUse NOVA TABELA para começar.");

Rotulo* rotuloDoExplorador(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48) {
        r->definirQuebraDeLinha(true);
        notaDeUmaLinhaNoMinimo(r);
    }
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
    // The controls at the top right, beside what the tab puts at their left
    // (acomodarAoLado), and the list under both across the whole width.
    auto* painel = new QVBoxLayout(this);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(10);
    linhaDoTopo = new QHBoxLayout;
    linhaDoTopo->setSpacing(10);
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);
    linhaDoTopo->addLayout(coluna, 1);
    // The bases' list beside the controls shares the tab's height with the
    // list under both: held to its least, it showed three rows at 720 px
    // while the list under it stood half empty.
    painel->addLayout(linhaDoTopo, 1);

    auto* linhaDaBase = new QHBoxLayout;
    linhaDaBase->setSpacing(8);
    Rotulo* rotuloDaBase = rotuloDoExplorador(QStringLiteral("Base"), 12, Rotulo::Texto, this);
    linhaDaBase->addWidget(rotuloDaBase);
    seletorDeBase = new QComboBox(this);
    acessibilidade::rotular(rotuloDaBase, seletorDeBase);
    seletorDeBase->setFont(Tema::instancia()->fonteMono(12, false));
    seletorDeBase->setMinimumWidth(200);
    // A long base name never widens the window.
    seletorDeBase->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletorDeBase->setMinimumContentsLength(16);
    aplicarEstiloDoSeletor();
    connect(seletorDeBase, &QComboBox::currentIndexChanged, this, [this] {
        mostrarPermissao();
        carregarEstrutura();
    });
    linhaDaBase->addWidget(seletorDeBase);
    criarBase = new BotaoCyber(QStringLiteral("CRIAR BANCO"), BotaoCyber::Primaria, this);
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
        b->setProperty("dicaPropria", b->toolTip());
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
    coluna->addStretch(1);
    tabelaDeEstrutura = new TabelaCyber(this);
    tabelaEmLote::formatar(
        tabelaDeEstrutura,
        {QStringLiteral("TIPO"), QStringLiteral("NOME"), QStringLiteral("DETALHE"), QStringLiteral("AÇÕES")},
        ColDetalhe, 34);
    tabelaDeEstrutura->definirMensagemVazia(kBaseVazia);
    tabelaDeEstrutura->definirColunaDoNome(ColNome);
    tabelaDeEstrutura->definirTipoDaColuna(ColDetalhe, TipoDeColuna::Comentario);
    // Six rows at least, as the bases' list beside: the tab scrolls.
    tabelaDeEstrutura->mostrarAoMenos(6);
    painel->addWidget(tabelaDeEstrutura, 1);
    // The count speaks of the rows shown: none while none are (with no base
    // chosen, the line keeps what it says to do).
    tabelaDeEstrutura->definirResumo(resumoDaEstrutura, [this](int) {
        return baseEscolhida().isEmpty() ? resumoDaEstrutura->texto() : resumoMostrado;
    });
    // The engine's page reads the chosen base's structure again each time
    // it is shown: a long one goes whole while it is left (a dialog that
    // chooses among its tables waits for the next read).
    tabelaDeEstrutura->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeEstrutura, &TabelaCyber::listaSolta, this, [this] {
        ++preenchimentos;
        tabelaDeEstrutura->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(estrutura, {}));
    });
    connect(this, &PaginaDeAba::ordensMudaram, tabelaDeEstrutura->viewport(), qOverload<>(&QWidget::update));

    connect(Tema::instancia(), &Tema::mudou, this, &PainelDoExploradorBanco::aplicarEstiloDoSeletor);
}

void PainelDoExploradorBanco::acomodarAoLado(QWidget* painel)
{
    vizinho = painel;
    // Twice the controls' share: the controls need little more than their
    // row of buttons, a list of names needs the width.
    linhaDoTopo->insertWidget(0, painel, 2);
}

void PainelDoExploradorBanco::showEvent(QShowEvent* evento)
{
    PainelDoBanco::showEvent(evento);
    // Tab goes through the neighbour first, as the eye does (it stands at
    // the left), then the controls from the top, then the list under both.
    // Set once shown: moving the tab into its window rebuilds the order.
    if (!vizinho)
        return;
    QWidget* anterior = nullptr;
    for (QWidget* w = vizinho->nextInFocusChain(); w != vizinho; w = w->nextInFocusChain())
        if (vizinho->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            anterior = w;
    if (!anterior)
        return;
    QList<QWidget*> ordem{seletorDeBase, criarBase};
    for (BotaoCyber* b : std::as_const(botoesDeCriacao))
        ordem << b;
    ordem << tabelaDeEstrutura;
    for (QWidget* w : std::as_const(ordem)) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

void PainelDoExploradorBanco::mostrarPermissao()
{
    const bool pode = Tela::podeAlterar();
    liberarSeAltera(criarBase, pode, QStringLiteral("Criar banco"),
                    QStringLiteral("Cria um banco de dados vazio neste motor"));
    // An object is made inside the chosen base: with none chosen (the bases
    // could not be read, or there is none) there is nothing to make it in.
    const bool semBase = baseEscolhida().isEmpty();
    for (BotaoCyber* b : std::as_const(botoesDeCriacao)) {
        if (pode && semBase)
            desabilitarComMotivo(b, b->text(), QStringLiteral("escolha uma base primeiro."));
        else
            liberarSeAltera(b, pode, b->text(), b->property("dicaPropria").toString());
    }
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
        semBaseEscolhida();
        return;
    }
    baseLida = base;
    // The list keeps what it shows while the request runs; an empty one
    // (the hint to choose a base) says "Lendo…", so a failed read says its
    // failure there.
    if (tabelaDeEstrutura->rowCount() == 0)
        tabelaDeEstrutura->limparLendo();
    bancos::pedirEstrutura(
        this, motor, base,
        leituraDaTabela::dizerFalha(tabelaDeEstrutura,
                                    [this, calarFalha](bool ok, const bancos::Estrutura& e, const QString& erro) {
                                        // The user chose another base meanwhile: this answer is not for the list.
                                        if (e.base != baseEscolhida())
                                            return;
                                        if (ok)
                                            mostrarEstrutura(e);
                                        else if (!calarFalha)
                                            mostrarErroDeLeitura(erro);
                                    }));
}

void PainelDoExploradorBanco::semBaseEscolhida()
{
    // No read fills the list until a base is chosen: it says what to do.
    if (tabelaDeEstrutura->rowCount() == 0)
        leituraDaTabela::semLeitura(tabelaDeEstrutura, kDicaDeEscolha);
}

void PainelDoExploradorBanco::basesNaoLidas(const QString& erro)
{
    // No base to choose: the list says why, not what to choose, and nothing
    // can be made in a base.
    if (baseEscolhida().isEmpty() && tabelaDeEstrutura->rowCount() == 0) {
        tabelaDeEstrutura->marcarFalhaDeLeitura(
            leituraDaTabela::listaNaoLida(QStringLiteral("a lista de bases"), erro));
        resumoDaEstrutura->definirTexto(QString());
    }
    mostrarPermissao();
}

void PainelDoExploradorBanco::esvaziar()
{
    estrutura = bancos::Estrutura();
    ++preenchimentos; // rows still being built for the old list are not shown
    tabelaDeEstrutura->preencherEmLote({});
}

void PainelDoExploradorBanco::basesRecarregadas()
{
    // The fill sets the chooser with its signals blocked: when that chose
    // another base than the one last read (the first fill, or the chosen
    // base was removed), the list of the previous base goes and the new one
    // is read.
    const QString escolhida = baseEscolhida();
    mostrarPermissao();
    if (!estrutura.base.isEmpty() && estrutura.base != escolhida)
        esvaziar();
    // With no base left the bases fill has written its own note.
    if (escolhida.isEmpty()) {
        baseLida.clear();
        semBaseEscolhida();
        return;
    }
    if (escolhida != baseLida)
        carregarEstrutura(true);
}

void PainelDoExploradorBanco::mostrarEstrutura(const bancos::Estrutura& e)
{
    estrutura = e;
    mostrarPermissao();

    // Rows from a copy of the structure, built off the GUI thread; a fill
    // that a newer one overtook is dropped.
    const quint64 este = ++preenchimentos;
    struct Linhas {
        QList<LinhaDaTabela> linhas;
        int tabelas = 0;
    };
    tabelaEmLote::montarEmSegundoPlano<Linhas>(
        this,
        [e] {
            Linhas feitas;
            feitas.linhas.reserve(e.objetos.size());
            for (const bancos::ObjetoDoBanco& o : e.objetos) {
                if (o.tipo == bancos::TipoDeObjeto::Tabela)
                    ++feitas.tabelas;
                LinhaDaTabela l;
                l.textos = {bancos::nomeDoTipo(o), o.nome, bancos::descreverObjeto(o), QString()};
                feitas.linhas.append(std::move(l));
            }
            return feitas;
        },
        [this, este, e](Linhas& feitas) {
            if (este != preenchimentos)
                return;
            tabelaDeEstrutura->definirMensagemVazia(kBaseVazia);
            const int total = int(e.objetos.size());
            resumoMostrado = dominio::contagemComIlegiveis(
                QStringLiteral("%1 objeto(s): %2 tabela(s) e %3 entre visões, rotinas e gatilhos.")
                    .arg(total)
                    .arg(feitas.tabelas)
                    .arg(total - feitas.tabelas),
                e.ilegiveis, QStringLiteral("objeto"), QStringLiteral("objetos"), false);
            preencherTabela(e, std::move(feitas.linhas));
        });
}

void PainelDoExploradorBanco::preencherTabela(const bancos::Estrutura& e, QList<LinhaDaTabela> linhas)
{
    const bool pode = Tela::podeAlterar();
    const bool renomeia = capacidades.renomeiaTabela;
    const QList<bancos::ObjetoDoBanco> objetos = e.objetos;
    const QString base = e.base;
    const bancos::Motor m = motor;
    tabelaDeEstrutura->definirChaveDaLinha([objetos](int linha) {
        const bancos::ObjetoDoBanco o = objetos.value(linha);
        return bancos::palavraDoTipo(o) + QLatin1Char('/') + o.nome;
    });
    // Each object's order key, made once for this fill.
    const DerivadoPorLinha<QString> chaves(objetos.size(), [objetos, base, m](int linha) {
        const bancos::ObjetoDoBanco& o = objetos.at(linha);
        return o.tipo == bancos::TipoDeObjeto::Tabela
            ? chaveDeOrdemDeBanco(m, QStringLiteral("tabela"), base + QLatin1Char('/') + o.nome)
            : chaveDeOrdemDeBanco(m, QStringLiteral("objeto"),
                                  QStringLiteral("%1/%2/%3").arg(base, bancos::palavraDoTipo(o), o.nome));
    });
    // Every action acts on the row's own object, in the base the list was
    // drawn for.
    tabelaDeEstrutura->definirAcoes(
        ColAcoes, [painel = QPointer<PainelDoExploradorBanco>(this), objetos, chaves, base, pode, renomeia](int linha) {
            if (linha < 0 || linha >= objetos.size())
                return QList<AcaoDaLinha>();
            const bancos::ObjetoDoBanco o = objetos.at(linha);
            QList<AcaoDaLinha> acoes;
            const bool tabela = o.tipo == bancos::TipoDeObjeto::Tabela;
            const bool emAndamento = painel && painel->ordemEmAndamento(chaves(linha));
            const QString semPoder = motivoSomenteLeituraDeBanco();
            if (tabela) {
                AcaoDaLinha colunas = acaoDeLinhaDeBanco(QStringLiteral("configurar"), QStringLiteral("Colunas"),
                                                         QStringLiteral("Ver e mudar as colunas desta tabela"), true,
                                                         QString(), false, [painel, base, o] {
                                                             if (painel)
                                                                 emit painel->pediuColunas(base, o.nome);
                                                         });
                colunas.principal = true;
                acoes << colunas
                      << acaoDeLinhaDeBanco(QStringLiteral("detalhes"), QStringLiteral("Dados"),
                                            QStringLiteral("Ver as primeiras linhas desta tabela"), true, QString(),
                                            false, [painel, base, o] {
                                                if (painel)
                                                    emit painel->pediuDados(base, o.nome);
                                            });
                if (renomeia)
                    acoes << acaoDeLinhaDeBanco(QStringLiteral("renomear"), QStringLiteral("Renomear"),
                                                QStringLiteral("Mudar o nome desta tabela"), pode, semPoder,
                                                emAndamento, [painel, base, o] {
                                                    if (painel)
                                                        emit painel->pediuRenomearTabela(base, o.nome);
                                                });
            } else {
                AcaoDaLinha codigo = acaoDeLinhaDeBanco(QStringLiteral("detalhes"), QStringLiteral("Código"),
                                                        QStringLiteral("Ver o código deste objeto"), true, QString(),
                                                        false, [painel, base, o] {
                                                            if (painel)
                                                                emit painel->pediuDefinicao(base, o);
                                                        });
                codigo.principal = true;
                acoes << codigo;
            }
            acoes << acaoDeLinhaDeBanco(QStringLiteral("remover"), QStringLiteral("Remover"),
                                        QStringLiteral("Remover este objeto do banco"), pode, semPoder, emAndamento,
                                        [painel, base, o] {
                                            if (painel)
                                                emit painel->pediuDroparObjeto(base, o);
                                        });
            return acoes;
        });
    tabelaEmLote::preencher(tabelaDeEstrutura, std::move(linhas), ColDetalhe);
}

} // namespace zuna
