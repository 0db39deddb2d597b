#include "storage/AbaDiscos.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/SecaoDeArmazenamento.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace dd = dominio::discos;

namespace {

const QString kTraco = QStringLiteral("—");
const QString kEscolhaUmDisco = QStringLiteral("Escolha um disco na lista ao lado.");
const QString kEscolhaPrimeiro = QStringLiteral("Escolha um disco na lista primeiro.");
const QString kParticaoSemNome = QStringLiteral(
    "O equipamento não deu o nome de dispositivo desta partição; sem ele não dá para montar nem formatar "
    "por aqui.");
const QString kPrecisaConfirmar = QStringLiteral("precisa_confirmar");
const QString kDadosNoDiscoCru = QStringLiteral("dados_no_disco_cru");

struct Selagem {
    QString texto;
    Selo::Tom tom;
};

Selagem seloDoDisco(const dd::Disco& d)
{
    if (d.tipo == QLatin1String("optico"))
        return {QStringLiteral("ÓPTICO"), Selo::Fraco};
    if (d.sistema)
        return {QStringLiteral("SISTEMA"), Selo::Perigo};
    if (d.esquema.isEmpty())
        return {QStringLiteral("NOVO"), Selo::Ciano};
    if (d.emUso)
        return {QStringLiteral("EM USO"), Selo::Atencao};
    return {QStringLiteral("LIVRE"), Selo::Ok};
}

Rotulo* rotuloQuebrado(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirQuebraDeLinha(true);
    return r;
}

} // namespace

AbaDiscos::AbaDiscos(QWidget* pai) : PaginaDeAba(pai)
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 8, 0, 0);
    raiz->setSpacing(10);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(10);
    // Half the width each: beside the open sidebar of a 1280x720 window, two
    // fifths left the disk list's MODELO 95 px, too narrow to tell one model
    // from another.
    colunas->addWidget(montarColunaDaEsquerda(), 1);
    // On a short window the right column scrolls as a whole: squeezed below
    // its minimum, the headings were drawn over the hardware rows.
    QScrollArea* rolagemDaDireita = areaDeRolagem::criar(this);
    rolagemDaDireita->setWidget(montarColunaDaDireita());
    colunas->addWidget(rolagemDaDireita, 1);
    raiz->addLayout(colunas, 2);
    // The partitions take the tab's whole width under both columns: in half
    // of it, beside the open sidebar of a 1280x720 window, their buttons,
    // badges, sizes and types left the device and the mount point a few
    // letters, or pushed them past the pane's edge. A disk has a few of
    // them: a third of the height, and never less than a few rows.
    raiz->addWidget(montarParticoes(), 1);
}

QWidget* AbaDiscos::montarColunaDaEsquerda()
{
    auto* coluna = new QWidget(this);
    auto* caixa = new QVBoxLayout(coluna);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(6);
    caixa->addWidget(armazenamento::tituloDeSecao(QStringLiteral("DISCOS DETECTADOS"), Rotulo::Ciano));

    tabelaDiscos = new TabelaCyber(coluna);
    tabelaDiscos->setColumnCount(NumColunasDeDisco);
    tabelaDiscos->setHorizontalHeaderLabels({QStringLiteral("DISCO"), QStringLiteral("MODELO"),
                                             QStringLiteral("TAMANHO"), QStringLiteral("LIVRE"),
                                             QStringLiteral("ESTADO")});
    tabelaDiscos->definirTipoDaColuna(ColModelo, TipoDeColuna::Comentario);
    tabelaDiscos->definirTipoDaColuna(ColTamanho, TipoDeColuna::Numero);
    tabelaDiscos->definirTipoDaColuna(ColLivre, TipoDeColuna::Numero);
    tabelaDiscos->definirMensagemVazia(QStringLiteral("Nenhum disco detectado."));
    // The disk chosen by the user (a refill keeps the selection; mostrarDiscos
    // reads the chosen disk again itself).
    connect(tabelaDiscos->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int linha = tabelaDiscos->linhaSelecionada();
        if (linha < 0)
            return;
        const QString nome = tabelaDiscos->texto(linha, ColDisco);
        if (!nome.isEmpty() && nome != discoEscolhido)
            escolherDisco(nome);
    });
    tabelaDiscos->definirColunaDoNome(ColDisco);
    // The tab reads the disks (and what is mounted) again each time it is
    // shown: a long list goes whole while it is left, a reading on its way
    // with it.
    tabelaDiscos->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDiscos, &TabelaCyber::listaSolta, this, [this] {
        ++leituras;
        tabelaDiscos->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(discos, {}));
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(montagens, {}));
    });
    caixa->addWidget(tabelaDiscos, 1);
    return coluna;
}

QWidget* AbaDiscos::montarColunaDaDireita()
{
    auto* coluna = new QWidget(this);
    auto* caixa = new QVBoxLayout(coluna);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(6);

    tituloDoDisco = armazenamento::tituloDeSecao(QStringLiteral("ESCOLHA UM DISCO"), Rotulo::Magenta);
    tituloDoDisco->definirCorte(true);
    caixa->addWidget(tituloDoDisco);

    caixaNotas = new QVBoxLayout;
    caixaNotas->setContentsMargins(0, 0, 0, 4);
    caixaNotas->setSpacing(2);
    caixa->addLayout(caixaNotas);

    rolagemHardware = areaDeRolagem::criar(coluna);
    auto* rolagem = rolagemHardware;
    rolagem->setMaximumHeight(190);
    auto* areaHardware = new QWidget(rolagem);
    caixaHardware = new QVBoxLayout(areaHardware);
    caixaHardware->setContentsMargins(0, 0, 6, 0);
    caixaHardware->setSpacing(3);
    caixaHardware->addWidget(new Rotulo(kEscolhaUmDisco, 11, Rotulo::Fraco, areaHardware));
    caixaHardware->addStretch(1);
    rolagem->setWidget(areaHardware);
    caixa->addWidget(rolagem);
    // The disk-level buttons close the column, under the disk they act on.
    caixa->addStretch(1);

    auto* painel = new PainelCyber(coluna);
    auto* conteudo = new QWidget(painel);
    auto* caixaPainel = new QVBoxLayout(conteudo);
    caixaPainel->setContentsMargins(0, 0, 0, 0);
    caixaPainel->setSpacing(6);
    caixaPainel->addWidget(armazenamento::tituloDeSecao(QStringLiteral("MUDAR O ESQUEMA DO DISCO"), Rotulo::Perigo));
    caixaPainel->addWidget(rotuloQuebrado(
        QStringLiteral("As ações abaixo apagam dados e não têm desfazer. Confirme sempre olhando o nome do disco."), 11,
        Rotulo::Atencao, conteudo));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botaoPreparar = new BotaoCyber(QStringLiteral("Preparar disco novo"), BotaoCyber::Neutra, conteudo);
    botaoPreparar->setToolTip(QStringLiteral("Cria a tabela de partições. Num disco vazio não apaga nada."));
    botaoPreparar->hide();
    foco::definirDisponivel(botaoPreparar, false);
    botaoCriar = new BotaoCyber(QStringLiteral("Criar partição"), BotaoCyber::Atencao, conteudo);
    botaoLimpar = new BotaoCyber(QStringLiteral("Limpar disco inteiro"), BotaoCyber::Perigo, conteudo);
    botoes->addWidget(botaoPreparar);
    botoes->addWidget(botaoCriar);
    botoes->addWidget(botaoLimpar);
    caixaPainel->addLayout(botoes);
    painel->definirConteudo(conteudo);
    caixa->addWidget(painel);

    connect(botaoPreparar, &QAbstractButton::clicked, this, &AbaDiscos::prepararDiscoNovo);
    connect(botaoCriar, &QAbstractButton::clicked, this, &AbaDiscos::abrirCriarParticao);
    connect(botaoLimpar, &QAbstractButton::clicked, this, &AbaDiscos::confirmarLimparDisco);
    return coluna;
}

QWidget* AbaDiscos::montarParticoes()
{
    auto* secao = new QWidget(this);
    auto* caixa = new QVBoxLayout(secao);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(6);
    caixa->addWidget(armazenamento::tituloDeSecao(QStringLiteral("PARTIÇÕES"), Rotulo::Ciano));
    tabelaParticoes = new TabelaCyber(secao);
    tabelaParticoes->setColumnCount(NumColunasDeParticao);
    tabelaParticoes->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("DISPOSITIVO"), QStringLiteral("TIPO"), QStringLiteral("TAMANHO"),
         QStringLiteral("ARQUIVOS"), QStringLiteral("MONTADA EM"), QStringLiteral("AÇÕES")});
    auto* cabecalho = tabelaParticoes->horizontalHeader();
    tabelaParticoes->definirTipoDaColuna(ColIndice, TipoDeColuna::Numero);
    tabelaParticoes->definirTipoDaColuna(ColDispositivo, TipoDeColuna::Caminho);
    tabelaParticoes->definirTipoDaColuna(ColTamanhoDaParticao, TipoDeColuna::Numero);
    tabelaParticoes->definirTipoDaColuna(ColMontadaEm, TipoDeColuna::Caminho);
    // The buttons come right after the number, and the mount point and its
    // SISTEMA/MONTADA badge, the reason a disabled Formatar or Remover gives,
    // right after the buttons they explain.
    cabecalho->moveSection(ColAcoes, ColDispositivo);
    cabecalho->moveSection(cabecalho->visualIndex(ColMontadaEm), cabecalho->visualIndex(ColAcoes) + 1);
    tabelaParticoes->verticalHeader()->setDefaultSectionSize(34);
    // The heading and a few rows stay visible however short the window.
    tabelaParticoes->mostrarAoMenos(3);
    tabelaParticoes->definirMensagemVazia(QStringLiteral("Escolha um disco para ver as partições dele."));
    tabelaParticoes->preencherEmLote({});
    // A partition is named by its device (the first column holds its number).
    tabelaParticoes->definirColunaDoNome(ColDispositivo);
    caixa->addWidget(tabelaParticoes, 1);
    return secao;
}

void AbaDiscos::ajustarAcesso(bool podeAlterar)
{
    if (discoEscolhido.isEmpty()) {
        // With no disk chosen yet, a click asks for one.
        foco::definirDisponivel(botaoCriar, podeAlterar);
        foco::definirDisponivel(botaoLimpar, podeAlterar);
        return;
    }
    ajustarBotoesDoDisco(!podeAlterar);
}

// "Criar partição" and "Limpar disco inteiro" act on the chosen disk as its
// detail describes it: until that detail has been read (or after its read
// failed) nothing says whether the disk carries the system or is protected,
// so both wait for it.
void AbaDiscos::ajustarBotoesDoDisco(bool ro)
{
    if (discoEscolhido.isEmpty() || estadoDoDetalhe != Detalhe::Lido) {
        for (BotaoCyber* b : {botaoCriar, botaoLimpar}) {
            foco::definirDisponivel(b, false);
            if (discoEscolhido.isEmpty())
                b->setToolTip(kEscolhaUmDisco);
            else if (!ro)
                desabilitarComMotivo(b, b->text(),
                                     estadoDoDetalhe == Detalhe::Falhou
                                         ? QStringLiteral("a leitura deste disco falhou.")
                                         : QStringLiteral("o disco ainda está sendo lido."));
        }
        return;
    }

    // A button off says which action and why.
    QString bloqueio;
    if (ro)
        bloqueio = QStringLiteral("sua sessão é somente leitura.");
    else if (info.tipo == QLatin1String("optico"))
        bloqueio = QStringLiteral("as operações de disco não se aplicam a um leitor óptico.");
    else if (info.sistema)
        bloqueio = QStringLiteral("este disco carrega o sistema.");
    else
        bloqueio = QStringLiteral("este disco não aceita esta operação.");
    const auto disponivel = [&bloqueio](BotaoCyber* botao, const QString& acao, bool pode) {
        if (pode) {
            botao->setEnabled(true);
            botao->setToolTip(QString());
            botao->setAccessibleDescription(QString());
        } else {
            desabilitarComMotivo(botao, acao, bloqueio);
        }
    };
    disponivel(botaoCriar, QStringLiteral("Criar partição"), !ro && info.podeParticionar);
    disponivel(botaoLimpar, QStringLiteral("Limpar o disco"), !ro && !info.protegido);
}

void AbaDiscos::recarregar()
{
    dd::pedirMontagens(
        this,
        [this](bool ok, const dominio::leitura::ListaLida<dd::MontagemDisco>& montadas,
               const dominio::leitura::ListaLida<dd::MontagemDisco>&, const QString&) {
            // A failed mounts read is silent and keeps the mounts known; the
            // mounts its list held and could not read are said with the disks'.
            const QString ditoDasMontagens = dominio::textoDeIlegiveis(montadas.ilegiveis, QStringLiteral("montagem"),
                                                                       QStringLiteral("montagens"), true);
            if (ok)
                montagens = montadas;
            // Read, and its rows built, on a pool thread: an older reading
            // that ends after a newer one is dropped.
            const quint64 vez = ++leituras;
            auto linhas = std::make_shared<QList<LinhaDaTabela>>();
            dd::pedirDiscos(
                this,
                [this, vez, linhas, ditoDasMontagens](bool ok, const dominio::leitura::ListaLida<dd::Disco>& lista,
                                                      const QString& erro) {
                    if (vez != leituras)
                        return;
                    if (!ok) {
                        mostrarAviso(erro, Rotulo::Perigo);
                        tabelaDiscos->marcarFalhaDeLeitura(erro);
                        // No disk to choose: the partitions say why.
                        if (tabelaDiscos->rowCount() == 0 && tabelaParticoes->rowCount() == 0)
                            tabelaParticoes->marcarFalhaDeLeitura(
                                leituraDaTabela::listaNaoLida(QStringLiteral("a lista de discos"), erro));
                        return;
                    }
                    mostrarDiscos(lista, std::move(*linhas));
                    // Beside the table: the disks the list holds that it cannot show.
                    QStringList ditos{dominio::textoDeIlegiveis(lista.ilegiveis, QStringLiteral("disco"),
                                                                QStringLiteral("discos"), false),
                                      ditoDasMontagens};
                    ditos.removeAll(QString());
                    mostrarInformacao(ditos.join(QLatin1Char(' ')), Rotulo::Atencao);
                },
                [linhas](const QList<dd::Disco>& lista) {
                    *linhas = tabelaEmLote::linhasDe<dd::Disco>(lista, &AbaDiscos::linhaDoDisco);
                });
        });
}

LinhaDaTabela AbaDiscos::linhaDoDisco(const dd::Disco& d)
{
    LinhaDaTabela l;
    // "ESTADO" holds the badge the table paints (definirSelos).
    l.textos = {d.nome, d.modelo, d.tamanho, d.livre.isEmpty() ? kTraco : d.livre, QString()};
    // Each text's tooltip is the whole text (a cut model reads there) with
    // the appliance's summary of the disk under it.
    if (!d.resumo.isEmpty()) {
        l.dicas = QStringList(l.textos.size());
        for (int c = 0; c < ColEstado; ++c)
            l.dicas[c] = QStringLiteral("%1\n%2").arg(l.textos.at(c), d.resumo);
    }
    return l;
}

void AbaDiscos::mostrarDiscos(const QList<dd::Disco>& lista)
{
    mostrarDiscos(lista, tabelaEmLote::linhasDe<dd::Disco>(lista, &AbaDiscos::linhaDoDisco));
}

void AbaDiscos::mostrarDiscos(const QList<dd::Disco>& lista, QList<LinhaDaTabela> linhas)
{
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(discos, lista));
    tabelaDiscos->definirSelos(ColEstado, [lista](int r) {
        const Selagem s = seloDoDisco(lista.value(r));
        return QList<SeloDaCelula>{{s.texto, s.tom, {}}};
    });
    tabelaDiscos->preencherEmLote(std::move(linhas));
    // The chosen disk, when it is still listed, is shown again (its detail read anew).
    if (discoEscolhido.isEmpty()) {
        if (tabelaParticoes->rowCount() == 0)
            tabelaParticoes->preencherEmLote({}); // invites to choose one again
        return;
    }
    for (int l = 0; l < lista.size(); ++l) {
        if (lista.at(l).nome != discoEscolhido)
            continue;
        // Selecting it asks nothing (it is the chosen disk already).
        if (tabelaDiscos->linhaSelecionada() != l)
            tabelaDiscos->selecionarLinha(l);
        escolherDisco(discoEscolhido);
        return;
    }
}

void AbaDiscos::escolherDisco(const QString& nome)
{
    const bool outro = nome != discoEscolhido;
    discoEscolhido = nome;
    if (outro)
        limparDetalhe();

    ajustarBotoesDoDisco(!Tela::podeAlterar());
    tituloDoDisco->definirTexto(QStringLiteral("> DISCO %1").arg(nome.toUpper()));
    definirDicaSimples(tituloDoDisco, nome);

    dd::pedirInfo(this, nome, [this, nome](bool ok, const dd::Info& detalhe, const QString& erro) {
        if (nome != discoEscolhido)
            return;
        if (ok) {
            mostrarInfo(detalhe);
            return;
        }
        estadoDoDetalhe = Detalhe::Falhou;
        ajustarBotoesDoDisco(!Tela::podeAlterar());
        mostrarAviso(erro, Rotulo::Perigo);
        // The partitions come with the detail: their table says it failed.
        leituraDaTabela::marcarFalha(tabelaParticoes, erro);
    });
}

void AbaDiscos::limparDetalhe()
{
    info = dd::Info{};
    estadoDoDetalhe = Detalhe::Lendo;
    esvaziar(caixaNotas);
    esvaziar(caixaHardware);
    tabelaParticoes->limparLendo();
    botaoPreparar->hide();
    foco::definirDisponivel(botaoPreparar, false);
}

void AbaDiscos::esvaziar(QVBoxLayout* caixa)
{
    while (QLayoutItem* item = caixa->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

void AbaDiscos::mostrarInfo(const dd::Info& detalhe)
{
    info = detalhe;
    estadoDoDetalhe = Detalhe::Lido;
    mostrarResumoDoDisco(detalhe);
    ajustarBotoesDoDisco(!Tela::podeAlterar());
    esvaziar(caixaHardware);
    QWidget* area = caixaHardware->parentWidget();
    for (const dd::LinhaDeHardware& linha : detalhe.hardware) {
        auto* w = new QWidget(area);
        auto* caixa = new QHBoxLayout(w);
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->setSpacing(8);
        auto* rotulo = new Rotulo(linha.first, 11, Rotulo::Fraco, w);
        rotulo->setMinimumWidth(150);
        rotulo->setMaximumWidth(220); // a long key is cut here; the tooltip has it whole
        definirDicaSimples(rotulo, linha.first);
        auto* valor = new Rotulo(linha.second, 11, Rotulo::Texto, w);
        valor->definirCorte(true);
        definirDicaSimples(valor, linha.second);
        caixa->addWidget(rotulo);
        caixa->addWidget(valor, 1);
        caixaHardware->addWidget(w);
    }
    if (detalhe.hardware.isEmpty() && detalhe.particoes.isEmpty()) {
        caixaHardware->addWidget(
            rotuloQuebrado(QStringLiteral("Este dispositivo não tem mídia dentro, ou não informa dados de hardware."),
                           12, Rotulo::Texto, area));
        caixaHardware->addWidget(rotuloQuebrado(
            QStringLiteral("Num leitor de CD/DVD isso é o normal com a bandeja vazia."), 11, Rotulo::Fraco, area));
        caixaHardware->addStretch(1);
        ajustarAlturaDoHardware();
        tabelaParticoes->preencherEmLote({});
        return;
    }
    caixaHardware->addStretch(1);
    ajustarAlturaDoHardware();
    mostrarParticoes(detalhe.particoes);
}

void AbaDiscos::ajustarAlturaDoHardware()
{
    // As tall as the rows need, up to the area's limit. The rows were just
    // added and are not shown yet, so their heights are summed here.
    const QMargins margens = caixaHardware->contentsMargins();
    int altura = margens.top() + margens.bottom();
    for (int i = 0; i < caixaHardware->count(); ++i)
        if (QWidget* w = caixaHardware->itemAt(i)->widget())
            altura += w->sizeHint().height() + caixaHardware->spacing();
    rolagemHardware->setMinimumHeight(qMin(rolagemHardware->maximumHeight(), altura));
}

void AbaDiscos::mostrarParticoes(const QList<dd::Particao>& particoes)
{
    const bool ro = !Tela::podeAlterar();
    QList<LinhaDaTabela> linhas;
    linhas.reserve(particoes.size());
    for (const dd::Particao& p : particoes) {
        LinhaDaTabela l;
        // The mount point is the cell's value; the slice it is mounted
        // through is said in its tooltip.
        l.textos = {QString::number(p.indice),
                    p.rotulo,
                    p.tipo,
                    p.tamanho,
                    p.sistemaDeArquivos.isEmpty() ? QStringLiteral("não formatada") : p.sistemaDeArquivos.toUpper(),
                    p.montadoEm.isEmpty() ? kTraco : p.montadoEm,
                    QString()};
        if (!p.montadoEm.isEmpty() && !p.via.isEmpty()) {
            l.dicas = QStringList(NumColunasDeParticao);
            l.dicas[ColMontadaEm] = QStringLiteral("%1\nMontada pela fatia %2.").arg(p.montadoEm, p.via);
        }
        linhas.append(l);
    }
    // Each row's badge and actions work on the partition the row showed.
    const QString disco = discoEscolhido;
    const QList<dd::MontagemDisco> montadas = montagens;
    const auto montada = [montadas](const dd::Particao& p) {
        if (!p.montadoEm.isEmpty())
            return true;
        for (const dd::MontagemDisco& m : montadas)
            if (m.dispositivo == p.rotulo || m.dispositivo == QLatin1String("/dev/") + p.rotulo)
                return true;
        return false;
    };
    const auto avisoDe = [](const dd::Particao& p) {
        if (p.sistema)
            return QStringLiteral("Partição do sistema: formatar ou apagar deixaria a máquina sem boot.");
        if (!p.montadoEm.isEmpty())
            return QStringLiteral("Montada em %1 — desmonte antes.").arg(p.montadoEm);
        return QString();
    };
    // Whether each partition is mounted and what its actions warn of,
    // made once for this fill.
    struct DaParticao {
        bool montada = false;
        QString aviso;
    };
    const DerivadoPorLinha<DaParticao> derivados(particoes.size(), [particoes, montada, avisoDe](int r) {
        const dd::Particao& p = particoes.at(r);
        return DaParticao{montada(p), avisoDe(p)};
    });
    tabelaParticoes->definirSelos(ColMontadaEm, [particoes, derivados](int r) {
        const dd::Particao p = particoes.value(r);
        if (p.sistema)
            return QList<SeloDaCelula>{{QStringLiteral("SISTEMA"), Selo::Perigo, derivados(r).aviso}};
        if (derivados(r).montada)
            return QList<SeloDaCelula>{{QStringLiteral("MONTADA"), Selo::Ok, {}}};
        return QList<SeloDaCelula>{};
    });
    tabelaParticoes->definirAcoes(ColAcoes, [this, particoes, disco, ro, derivados](int r) {
        const dd::Particao p = particoes.value(r);
        const bool montadaAgora = derivados(r).montada;
        const QString& aviso = derivados(r).aviso;
        AcaoDaLinha formatar = acaoDeLinha(QStringLiteral("Formatar"), BotaoCyber::Atencao, !ro && p.podeFormatar,
                                           [this, p] { confirmarFormatar(p); });
        AcaoDaLinha remover = acaoDeLinha(QStringLiteral("Remover"), BotaoCyber::Perigo, !ro && p.podeRemover,
                                          [this, disco, p] { confirmarRemoverParticao(disco, p); });
        if (!aviso.isEmpty()) {
            formatar.dica = aviso;
            remover.dica = aviso;
        }
        return QList<AcaoDaLinha>{acaoDeLinha(montadaAgora ? QStringLiteral("Desmontar") : QStringLiteral("Montar"),
                                              BotaoCyber::Neutra, !ro,
                                              [this, p, montadaAgora] { alternarMontagem(p, montadaAgora); }),
                                  formatar, remover};
    });
    tabelaParticoes->preencherEmLote(std::move(linhas));
}

void AbaDiscos::mostrarResumoDoDisco(const dd::Info& detalhe)
{
    esvaziar(caixaNotas);
    QWidget* pai = caixaNotas->parentWidget();
    if (!detalhe.resumo.isEmpty())
        caixaNotas->addWidget(
            rotuloQuebrado(detalhe.resumo, 12, detalhe.protegido ? Rotulo::Atencao : Rotulo::Ciano, pai));
    // The first few notes, then how many more.
    constexpr int kNotasNoResumo = 6;
    for (const QString& aviso : detalhe.avisos.mid(0, kNotasNoResumo))
        caixaNotas->addWidget(rotuloQuebrado(QStringLiteral("• ") + aviso, 11, Rotulo::Fraco, pai));
    if (detalhe.avisos.size() > kNotasNoResumo)
        caixaNotas->addWidget(rotuloQuebrado(
            QStringLiteral("+%1 aviso(s).").arg(detalhe.avisos.size() - kNotasNoResumo), 11, Rotulo::Fraco, pai));
    if (!detalhe.esquema.isEmpty() && !detalhe.livreMaior.isEmpty()) {
        QString texto = QStringLiteral("Espaço livre: maior bloco %1").arg(detalhe.livreMaior);
        if (detalhe.livres >= 2)
            texto += QStringLiteral(" (%1 pedaços separados, %2 no total — uma partição usa um)")
                         .arg(QString::number(detalhe.livres), detalhe.livreTotal);
        caixaNotas->addWidget(rotuloQuebrado(texto, 11, Rotulo::Magenta, pai));
    }

    const bool ro = !Tela::podeAlterar();
    const bool preparar = detalhe.podeParticionar && detalhe.esquema.isEmpty();
    botaoPreparar->setVisible(preparar);
    foco::definirDisponivel(botaoPreparar, preparar && !ro);
}

bool AbaDiscos::estaMontada(const QString& dispositivo) const
{
    for (const dd::MontagemDisco& m : montagens)
        if (m.dispositivo == dispositivo || m.dispositivo == QLatin1String("/dev/") + dispositivo)
            return true;
    return false;
}

AcaoDaLinha AbaDiscos::acaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool habilitado,
                                   std::function<void()> acionar)
{
    // AcaoDaLinha::botao names the action and why while the session is read-only.
    return AcaoDaLinha::botao(texto, variante, habilitado, std::move(acionar));
}

// ---- Changes ---------------------------------------------------------------

dominio::AoAlterar AbaDiscos::concluir(const QString& chave, Reenvio reenvio, Reabrir reabrir,
                                       Tela::ConferenciaDoEditor conferir)
{
    // An editor's completion is made now, as its change is sent: its check
    // reads the disk right before the change.
    dominio::AoAlterar doEditor = reabrir ? concluirEditor(std::move(reabrir), {}, chave, std::move(conferir))
                                          : dominio::AoAlterar{};
    return [aba = QPointer<AbaDiscos>(this), chave, reenvio = std::move(reenvio),
            doEditor = std::move(doEditor)](const dominio::ResultadoDeAlteracao& r) {
        if (aba)
            aba->aoConcluir(r, reenvio, chave, doEditor);
    };
}

Tela::ConferenciaDoEditor AbaDiscos::conferenciaDoDisco(const QString& disco,
                                                        std::function<bool(const dd::Info&)> feita)
{
    return conferenciaPorLeitura<dd::Info>(
        [disco](const QObject* contexto, dominio::AoLer<dd::Info> aoLer) {
            dd::pedirInfo(contexto, disco, std::move(aoLer));
        },
        std::move(feita));
}

void AbaDiscos::aoConcluir(const dominio::ResultadoDeAlteracao& resultado, const Reenvio& reenvio, const QString& chave,
                           const dominio::AoAlterar& doEditor)
{
    const bool pedeConfirmacao =
        !resultado.ok && (resultado.codigo == kPrecisaConfirmar || resultado.codigo == kDadosNoDiscoCru);
    // The appliance asks for a typed confirmation: asked only while the
    // screen is shown, after another reply's dialog (else its question
    // stays on the notice line).
    if (pedeConfirmacao && reenvio.valido()) {
        // Copied: the dialog may open later, and runs a nested loop while
        // replies keep arriving.
        abrirDialogoDaResposta(
            [this, resultado, copia = reenvio, chave] {
                if (confirmarReenvio(resultado.erro, copia.disco)) {
                    copia.enviar(); // the order goes on with the resend
                    return;
                }
                if (!chave.isEmpty())
                    terminarOrdem(chave);
            },
            [this, resultado, chave] { concluirSemPergunta(resultado, chave); });
        return;
    }
    concluirSemPergunta(resultado, chave, doEditor);
}

void AbaDiscos::concluirSemPergunta(const dominio::ResultadoDeAlteracao& resultado, const QString& chave,
                                    const dominio::AoAlterar& doEditor)
{
    if (doEditor)
        doEditor(resultado);
    else if (chave.isEmpty())
        concluirAlteracao()(resultado);
    else
        concluirOrdem(chave)(resultado);
}

bool AbaDiscos::confirmarReenvio(const QString& erro, const QString& disco)
{
    Dialogo d(QStringLiteral("Confirmar em %1").arg(disco), this);
    d.acrescentarTexto(escaparHtml(erro), Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("<b>Isto apaga dados e não tem desfazer.</b>"), Rotulo::Perigo);
    d.exigirDigitar(disco);
    d.definirBotoes(QStringLiteral("Confirmar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

bool AbaDiscos::confirmarApagamento(QWidget* pai, const QString& titulo, const QString& texto, const QString& palavra,
                                    const QString& ato)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("<b>Isto apaga dados e não tem desfazer.</b> Se houver algo importante aí, "
                                      "faça cópia antes."),
                       Rotulo::Perigo);
    d.exigirDigitar(palavra);
    d.definirBotoes(ato, BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

void AbaDiscos::alternarMontagem(dd::Particao particao, bool montada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (particao.rotulo.trimmed().isEmpty()) {
        mostrarAviso(kParticaoSemNome, Rotulo::Perigo);
        return;
    }
    const QString chave = QStringLiteral("discos:montagem:") + particao.rotulo;
    if (!comecarOrdem(chave))
        return;
    if (montada)
        dd::desmontar(this, particao.rotulo, concluir(chave));
    else
        dd::montar(this, particao.rotulo, concluir(chave));
}

void AbaDiscos::confirmarFormatar(dd::Particao particao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString rotulo = particao.rotulo;
    // Formatting names the partition by its device: without one there is nothing safe to send.
    if (rotulo.trimmed().isEmpty()) {
        mostrarAviso(kParticaoSemNome, Rotulo::Perigo);
        return;
    }
    QString sistema;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Formatar %1").arg(rotulo), this);
        d.acrescentarTexto(QStringLiteral("A partição <b>%1</b> (%2, %3) vai receber um sistema de arquivos novo.")
                               .arg(escaparHtml(rotulo), escaparHtml(particao.tipo), escaparHtml(particao.tamanho)),
                           Rotulo::Texto);
        QComboBox* escolha =
            d.acrescentarSeletor(QStringLiteral("Sistema de arquivos"),
                                 {{QStringLiteral("ufs"), QStringLiteral("UFS (o do FreeBSD)")},
                                  {QStringLiteral("msdos"), QStringLiteral("FAT (pen drive, compatível com tudo)")},
                                  {QStringLiteral("exfat"), QStringLiteral("exFAT (arquivos grandes)")}},
                                 QStringLiteral("ufs"));
        d.acrescentarTexto(QStringLiteral("Tudo que estiver na partição será perdido."), Rotulo::Perigo);
        // Opened again after a refusal: what the user chose, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("fs"), escolha}}, recusada);
        d.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        sistema = escolha->currentData().toString();
        digitada = d.digitacao();
    }
    if (!confirmarApagamento(this, QStringLiteral("Formatar %1?").arg(rotulo),
                             QStringLiteral("A partição <b>%1</b> vai ser formatada em <b>%2</b>.")
                                 .arg(escaparHtml(rotulo), escaparHtml(sistema.toUpper())),
                             rotulo, QStringLiteral("Formatar")))
        return;
    const QString chave = QStringLiteral("discos:formatar:") + rotulo;
    if (!comecarOrdem(chave))
        return;
    const Reabrir reabrir = [this, particao, digitada](const dominio::ResultadoDeAlteracao& r) {
        confirmarFormatar(particao, {digitada, r});
    };
    // Formatted again, the partition would be wiped once more: an answer
    // that never came is looked for in its disk's detail.
    const Tela::ConferenciaDoEditor conferir = discoEscolhido.isEmpty()
        ? Tela::ConferenciaDoEditor()
        : conferenciaDoDisco(discoEscolhido, [rotulo, sistema](const dd::Info& lida) {
              return dd::particaoFormatada(lida, rotulo, sistema);
          });
    enviarDoEditor(
        recusada, conferir,
        [this, rotulo, sistema, chave, reabrir, conferir] {
            dd::formatar(this, rotulo, sistema, concluir(chave, {}, reabrir, conferir));
        },
        reabrir, chave);
}

void AbaDiscos::confirmarRemoverParticao(QString disco, dd::Particao particao)
{
    if (recusarSeSomenteLeitura())
        return;
    if (disco.isEmpty())
        return;
    // A partition the appliance lists without a device name is named by its disk and number.
    const QString nome = particao.rotulo.trimmed().isEmpty()
        ? QStringLiteral("%1 %2").arg(disco, QString::number(particao.indice))
        : particao.rotulo;
    const QString texto =
        QStringLiteral("A partição <b>%1</b> (número %2, %3, %4) vai ser removida do disco <b>%5</b>.")
            .arg(escaparHtml(nome), QString::number(particao.indice), escaparHtml(particao.tipo),
                 escaparHtml(particao.tamanho), escaparHtml(disco));
    if (!confirmarApagamento(this, QStringLiteral("Remover a partição %1?").arg(nome), texto, nome,
                             QStringLiteral("Remover a partição")))
        return;
    const QString chave = QStringLiteral("discos:particao-remover:%1:%2").arg(disco, QString::number(particao.indice));
    if (!comecarOrdem(chave))
        return;
    dd::removerParticao(this, disco, particao.indice, concluir(chave));
}

void AbaDiscos::prepararDiscoNovo()
{
    if (recusarSeSomenteLeitura())
        return;
    if (discoEscolhido.isEmpty()) {
        mostrarAviso(kEscolhaPrimeiro, Rotulo::Perigo);
        return;
    }
    prepararDisco(discoEscolhido, {});
}

void AbaDiscos::prepararDisco(const QString& disco, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString valor;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Preparar %1").arg(disco), this);
        d.acrescentarTexto(QStringLiteral("Cria a tabela de partições em <b>%1</b>. É o primeiro passo para usar um "
                                          "disco novo — depois dela é possível criar partições.")
                               .arg(escaparHtml(disco)),
                           Rotulo::Texto);
        QComboBox* escolha = d.acrescentarSeletor(
            QStringLiteral("Tipo de tabela"),
            {{QStringLiteral("GPT"), QStringLiteral("GPT — recomendado (discos grandes, muitas partições)")},
             {QStringLiteral("MBR"), QStringLiteral("MBR — só para compatibilidade com equipamento antigo")}},
            QStringLiteral("GPT"));
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("esquema"), escolha}}, recusada);
        d.definirBotoes(QStringLiteral("Preparar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        valor = escolha->currentData().toString();
        digitada = d.digitacao();
    }
    const QString chave = QStringLiteral("discos:inicializar:") + disco;
    if (!comecarOrdem(chave, botaoPreparar))
        return;
    const dd::TipoDeTabela esquema = valor == QLatin1String("MBR") ? dd::Mbr : dd::Gpt;
    const Reabrir reabrir = [this, disco, digitada](const dominio::ResultadoDeAlteracao& r) {
        prepararDisco(disco, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir =
        conferenciaDoDisco(disco, [esquema](const dd::Info& lida) { return dd::discoPreparado(lida, esquema); });
    enviarDoEditor(
        recusada, conferir,
        [this, disco, esquema, reabrir, conferir] { enviarInicializacao(disco, esquema, 0, reabrir, conferir); },
        reabrir, chave);
}

void AbaDiscos::enviarInicializacao(const QString& disco, dd::TipoDeTabela esquema, int confirmar,
                                    const Reabrir& reabrir, const Tela::ConferenciaDoEditor& conferir)
{
    Reenvio reenvio{disco, [this, disco, esquema, reabrir, conferir] {
                        enviarInicializacao(disco, esquema, 1, reabrir, conferir);
                    }};
    dd::inicializarDisco(this, disco, esquema,
                         concluir(QStringLiteral("discos:inicializar:") + disco, std::move(reenvio), reabrir, conferir),
                         confirmar);
}

void AbaDiscos::confirmarLimparDisco()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString disco = discoEscolhido;
    if (disco.isEmpty()) {
        mostrarAviso(kEscolhaPrimeiro, Rotulo::Perigo);
        return;
    }
    QString texto;
    for (const dd::Disco& d : discos) {
        if (d.nome != disco)
            continue;
        texto = QStringLiteral("<b>%1</b> — %2, %3.")
                    .arg(escaparHtml(d.nome), escaparHtml(d.modelo), escaparHtml(d.tamanho));
        break;
    }
    if (!info.particoes.isEmpty()) {
        QStringList nomes;
        for (const dd::Particao& p : info.particoes)
            nomes << p.rotulo;
        texto += QStringLiteral("<br>Hoje ele tem %1 partição(ões): %2.")
                     .arg(QString::number(info.particoes.size()),
                          escaparHtml(dominio::listaLimitada(nomes, QStringLiteral(", "))));
    }
    texto +=
        QStringLiteral("<br><br>O esquema de partições vai ser <b>apagado por inteiro</b> — o disco fica em branco.");
    if (!confirmarApagamento(this, QStringLiteral("Limpar o disco %1?").arg(disco), texto, disco,
                             QStringLiteral("Limpar o disco")))
        return;
    if (!comecarOrdem(QStringLiteral("discos:limpar:") + disco, botaoLimpar))
        return;
    enviarLimpeza(disco, 0);
}

void AbaDiscos::enviarLimpeza(const QString& disco, int confirmar)
{
    Reenvio reenvio{disco, [this, disco] { enviarLimpeza(disco, 1); }};
    dd::limparDisco(this, disco, concluir(QStringLiteral("discos:limpar:") + disco, std::move(reenvio)), confirmar);
}

void AbaDiscos::abrirCriarParticao()
{
    if (recusarSeSomenteLeitura())
        return;
    if (discoEscolhido.isEmpty()) {
        mostrarAviso(kEscolhaPrimeiro, Rotulo::Perigo);
        return;
    }
    criarParticaoEm(discoEscolhido, {});
}

void AbaDiscos::criarParticaoEm(const QString& disco, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString tipo;
    QString tamanho;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Criar partição em %1").arg(disco), this);
        d.acrescentarTexto(
            QStringLiteral("A partição nova é criada no espaço livre do disco <b>%1</b>.").arg(escaparHtml(disco)),
            Rotulo::Texto);
        QComboBox* escolha =
            d.acrescentarSeletor(QStringLiteral("Tipo"),
                                 {{QStringLiteral("freebsd-ufs"), QStringLiteral("FreeBSD UFS")},
                                  {QStringLiteral("freebsd-zfs"), QStringLiteral("FreeBSD ZFS")},
                                  {QStringLiteral("freebsd-swap"), QStringLiteral("Swap")},
                                  {QStringLiteral("ms-basic-data"), QStringLiteral("Dados (Windows/genérico)")}},
                                 QStringLiteral("freebsd-ufs"));
        CampoCyber* campo = d.acrescentarCampoRotulado(
            QStringLiteral("Tamanho"), QStringLiteral("tamanho (ex: 10G — vazio = o espaço livre todo)"), false);
        d.acrescentarTexto(
            QStringLiteral("Mexer no esquema de partições de um disco em uso pode deixá-lo sem inicializar."),
            Rotulo::Atencao);
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("type"), escolha}, {QStringLiteral("size"), campo}}, recusada);
        d.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        tipo = escolha->currentData().toString();
        tamanho = campo->text().trimmed();
        digitada = d.digitacao();
    }
    const QString texto =
        QStringLiteral("Vai ser criada uma partição <b>%1</b> de <b>%2</b> no disco <b>%3</b>.")
            .arg(escaparHtml(tipo), escaparHtml(tamanho.isEmpty() ? QStringLiteral("todo o espaço livre") : tamanho),
                 escaparHtml(disco));
    if (!confirmarApagamento(this, QStringLiteral("Criar partição em %1?").arg(disco), texto, disco,
                             QStringLiteral("Criar a partição")))
        return;
    const QString chave = QStringLiteral("discos:particao-criar:") + disco;
    if (!comecarOrdem(chave, botaoCriar))
        return;
    const Reabrir reabrir = [this, disco, digitada](const dominio::ResultadoDeAlteracao& r) {
        criarParticaoEm(disco, {digitada, r});
    };
    // Created again, the disk would get a second partition: an answer that
    // never came is looked for in its detail, against the partitions it
    // showed when the editor was confirmed (only known for the disk shown).
    Tela::ConferenciaDoEditor conferir;
    if (disco == discoEscolhido && info.valido)
        conferir = conferenciaDoDisco(disco, [antes = info.particoes, tipo](const dd::Info& lida) {
            return dd::particaoCriada(antes, lida, tipo);
        });
    enviarDoEditor(
        recusada, conferir,
        [this, disco, tipo, tamanho, chave, reabrir, conferir] {
            dd::criarParticao(this, disco, tipo, tamanho, concluir(chave, {}, reabrir, conferir));
        },
        reabrir, chave);
}

} // namespace zuna
