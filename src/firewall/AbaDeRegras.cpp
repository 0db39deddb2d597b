#include "firewall/AbaDeRegras.h"

#include "firewall/TelaFirewall.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

bool executarDialogo(QPointer<Dialogo> dialogo)
{
    const int resultado = dialogo->exec();
    if (!dialogo)
        return false;
    delete dialogo.data();
    return resultado == QDialog::Accepted;
}

AbaDoFirewall::AbaDoFirewall(TelaFirewall* t) : PaginaDeAba(nullptr), tela(t) {}

AbaDeRegras::AbaDeRegras(TelaFirewall* t) : AbaDoFirewall(t) {}

QVBoxLayout* AbaDeRegras::montarPagina(const Configuracao& c)
{
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 10, 0, 0);
    pagina->setSpacing(6);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    linhaDeResumo = new Rotulo(QString(), 12, Rotulo::Texto, this);
    barra->addWidget(linhaDeResumo);
    barra->addStretch(1);
    const auto botao = [this, barra](const QString& texto, BotaoCyber::Variante v, const QString& dica) {
        auto* b = new BotaoCyber(texto, v, this);
        b->definirCompacto(true);
        if (!dica.isEmpty())
            b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    BotaoCyber* ajuda = botao(QStringLiteral("AJUDA"), BotaoCyber::Neutra, QString());
    const auto titulo = c.tituloDaAjuda;
    const auto corpo = c.corpoDaAjuda;
    connect(ajuda, &BotaoCyber::clicked, this, [this, titulo, corpo] {
        if (titulo && corpo)
            DialogoAjuda::mostrar(tela, titulo(), corpo());
    });
    BotaoCyber* atualizar = botao(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra, QStringLiteral("Relê do equipamento"));
    connect(atualizar, &BotaoCyber::clicked, tela, &TelaFirewall::recarregar);
    contadores = botao(QStringLiteral("CONTADORES"), BotaoCyber::Neutra,
                       QStringLiteral("Quantos pacotes cada regra pegou desde a última vez que foram zerados"));
    connect(contadores, &BotaoCyber::clicked, this, [this] { mostrarContadores(); });
    zerar = botao(QStringLiteral("ZERAR"), BotaoCyber::Neutra,
                  QStringLiteral("Zera a contagem de pacotes para medir a partir de agora"));
    connect(zerar, &BotaoCyber::clicked, this, [this] { zerarOsContadores(); });
    aplicar = botao(QStringLiteral("APLICAR"), BotaoCyber::Atencao, QStringLiteral("Sem isto as regras ficam só gravadas"));
    connect(aplicar, &BotaoCyber::clicked, this, [this] { aplicarNoEquipamento(); });
    novaRegra = botao(QStringLiteral("NOVA REGRA"), BotaoCyber::Primaria, QString());
    connect(novaRegra, &BotaoCyber::clicked, this, [this] { abrirNovaRegra(); });
    pagina->addLayout(barra);

    for (const QString& texto : c.explicacoes) {
        auto* r = new Rotulo(texto, 11, Rotulo::Fraco, this);
        r->definirQuebraDeLinha(true);
        pagina->addWidget(r);
    }

    linhaDeAcesso = new Rotulo(QString(), 12, Rotulo::Perigo, this);
    linhaDeAcesso->definirNegrito(true);
    linhaDeAcesso->definirQuebraDeLinha(true);
    linhaDeAcesso->hide();
    pagina->addWidget(linhaDeAcesso);

    linhaPendente = new Rotulo(QStringLiteral("A configuração mudou e ainda não foi aplicada: os números da coluna # são "
                                              "onde as regras VÃO ficar, não o que está valendo no equipamento."),
                               11, Rotulo::Atencao, this);
    linhaPendente->definirNegrito(true);
    linhaPendente->definirQuebraDeLinha(true);
    linhaPendente->hide();
    pagina->addWidget(linhaPendente);

    auto* extras = new QVBoxLayout;
    extras->setContentsMargins(0, 0, 0, 0);
    extras->setSpacing(6);
    pagina->addLayout(extras);

    tabelaDeRegras = new TabelaCyber(this);
    tabelaDeRegras->setColumnCount(9);
    tabelaDeRegras->setHorizontalHeaderLabels(c.colunas);
    QHeaderView* cabecalho = tabelaDeRegras->horizontalHeader();
    // Column widths from the rows in view and a few hundred others, not from every row.
    cabecalho->setResizeContentsPrecision(200);
    for (int i = 0; i < 9; ++i)
        cabecalho->setSectionResizeMode(i, i == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    tabelaDeRegras->setColumnHidden(7, true);
    tabelaDeRegras->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeRegras->definirMensagemVazia(c.mensagemVazia);
    pagina->addWidget(tabelaDeRegras, 1);
    connect(tabelaDeRegras->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &AbaDeRegras::garantirWidgetsVisiveis);
    tabelaDeRegras->viewport()->installEventFilter(this);
    return extras;
}

void AbaDeRegras::ajustarColunaDeTrafego(const QList<int>& colunas, int largura)
{
    const bool mostrar = temContadores(mapa);
    tabelaDeRegras->setColumnHidden(7, !mostrar);
    QHeaderView* cabecalho = tabelaDeRegras->horizontalHeader();
    for (int c : colunas) {
        if (mostrar) {
            cabecalho->setSectionResizeMode(c, QHeaderView::Interactive);
            tabelaDeRegras->setColumnWidth(c, largura);
        } else {
            cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }
}

void AbaDeRegras::ajustarBotoesDeAlteracao(bool comDica)
{
    const bool pode = TelaFirewall::podeAlterar();
    for (BotaoCyber* b : {novaRegra, aplicar}) {
        b->setEnabled(pode);
        if (comDica && !pode)
            b->setToolTip(dominio::kSomenteLeitura);
    }
    if (comDica && pode) {
        aplicar->setToolTip(QStringLiteral("Sem isto as regras ficam só gravadas"));
        novaRegra->setToolTip(QString());
    }
}

void AbaDeRegras::ajustarBanner(int configAplicada)
{
    linhaPendente->setVisible(configAplicada == 0);
}

void AbaDeRegras::ajustarAvisoDeAcesso(int n, const QString& texto)
{
    if (n >= 1) {
        linhaDeAcesso->definirTexto(texto.arg(n));
        linhaDeAcesso->show();
    } else {
        linhaDeAcesso->definirTexto(QString());
        linhaDeAcesso->hide();
    }
}

void AbaDeRegras::encherSemMedir(const std::function<void()>& encher)
{
    QHeaderView* cabecalho = tabelaDeRegras->horizontalHeader();
    QList<QHeaderView::ResizeMode> modos;
    for (int c = 0; c < tabelaDeRegras->columnCount(); ++c) {
        modos.append(cabecalho->sectionResizeMode(c));
        cabecalho->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    tabelaDeRegras->setUpdatesEnabled(false);
    encher();
    for (int c = 0; c < modos.size(); ++c)
        cabecalho->setSectionResizeMode(c, modos.at(c));
    tabelaDeRegras->setUpdatesEnabled(true);
}

void AbaDeRegras::montarWidgetsSobDemanda(std::function<void(int)> montar)
{
    montarLinha = std::move(montar);
    linhasMontadas = QList<bool>(tabelaDeRegras->rowCount(), false);
    garantirWidgetsVisiveis();
}

void AbaDeRegras::garantirWidgetsVisiveis()
{
    const int total = tabelaDeRegras->rowCount();
    if (!montarLinha || total == 0 || linhasMontadas.size() != total)
        return;
    constexpr int kMargem = 10;
    constexpr int kSemVista = 40;   // rows built while the table has no size yet
    int primeira = tabelaDeRegras->rowAt(0);
    int ultima = tabelaDeRegras->rowAt(tabelaDeRegras->viewport()->height() - 1);
    if (primeira < 0)
        primeira = 0;
    if (ultima < 0)
        ultima = primeira + kSemVista;
    primeira = std::max(0, primeira - kMargem);
    ultima = std::min(total - 1, ultima + kMargem);
    for (int l = primeira; l <= ultima; ++l) {
        if (linhasMontadas.at(l))
            continue;
        linhasMontadas[l] = true;
        montarLinha(l);
    }
}

bool AbaDeRegras::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == tabelaDeRegras->viewport() && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        garantirWidgetsVisiveis();
    return AbaDoFirewall::eventFilter(objeto, evento);
}

void AbaDeRegras::guardarMapa(const QList<std::pair<int, Trafego>>& lista)
{
    QHash<int, Trafego> novo;
    novo.reserve(lista.size());
    for (const auto& [id, t] : lista)
        novo.insert(id, t);   // a later duplicate id overwrites an earlier one
    mapa = std::move(novo);
}

void AbaDeRegras::moverNaOrdem(int id, int passo, const QList<int>& idsDoQuadro,
                               const std::function<void(const QList<int>&, dominio::AoAlterar)>& enviar)
{
    if (tela->recusarSomenteLeitura())
        return;
    QList<int> ids = ordemEnviada.isEmpty() ? idsDoQuadro : ordemEnviada;
    const qsizetype pos = ids.indexOf(id);
    if (pos < 0 || pos + passo < 0 || pos + passo >= ids.size())
        return;
    ids.swapItemsAt(pos, pos + passo);
    ordemEnviada = ids;
    ++movimentosEmVoo;
    enviar(ids, [this](bool ok, const QString& mensagem, const QString& erro) {
        --movimentosEmVoo;
        if (ok)
            tela->mensagem()->mostrar(QStringLiteral("%1 Clique em APLICAR para a nova ordem valer.").arg(mensagem),
                                      Rotulo::Ok);
        else
            tela->mostrarErro(erro);
        // The table read after the last move is the one that settles the order.
        geracaoQueAssenta = geracaoDoPedido + 1;
        tela->recarregar();
    });
}

void AbaDeRegras::quadroChegou(int geracao)
{
    if (movimentosEmVoo == 0 && geracao >= geracaoQueAssenta)
        ordemEnviada.clear();
}

} // namespace zuna
