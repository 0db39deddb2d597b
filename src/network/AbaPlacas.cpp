#include "network/AbaPlacas.h"

#include "core/Leitores.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

using dominio::interfaces::Placa;

namespace {

const QString kTracinho = QStringLiteral("—");

} // namespace

// A click opens its dialog once the click itself is over: the dialog runs a
// nested event loop in which a reload may replace the row's widgets.
void AbaPlacas::pedirDepois(std::function<void()> pedido)
{
    QMetaObject::invokeMethod(this, std::move(pedido), Qt::QueuedConnection);
}

AbaPlacas::AbaPlacas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 10, 0, 0);
    vertical->setSpacing(6);

    tabelaPlacas = new TabelaDeWidgets(this);
    tabelaPlacas->setObjectName(QStringLiteral("tabelaPlacas"));
    tabelaPlacas->setColumnCount(NumColunas);
    tabelaPlacas->setHorizontalHeaderLabels({QString(), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                                             QStringLiteral("MTU"), QStringLiteral("MAC ADDRESS"),
                                             QStringLiteral("IP/PREFIXO"), QStringLiteral("TX ↑"),
                                             QStringLiteral("RX ↓"), QStringLiteral("AÇÕES")});
    QHeaderView* cabecalho = tabelaPlacas->horizontalHeader();
    for (int c = 0; c < NumColunas; ++c)
        cabecalho->setSectionResizeMode(c, c == ColEndereco ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    tabelaPlacas->verticalHeader()->setDefaultSectionSize(34);
    tabelaPlacas->definirMensagemVazia(QStringLiteral("Nenhuma placa de rede."));
    vertical->addWidget(tabelaPlacas, 1);
}

int AbaPlacas::preencher(const QList<Placa>& placas, bool podeAlterar, const QString& equipamento)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(placas.size());
    for (const Placa& p : placas) {
        LinhaDaTabelaDeWidgets l;
        const bool daConexao = dominio::interfaces::ehPlacaDaConexao(p, equipamento);
        QString endereco = p.ipCidr.isEmpty() ? QStringLiteral("sem endereço") : p.ipCidr;
        if (p.qtdIps > 1)
            endereco = QStringLiteral("%1  (+%2)").arg(endereco, QString::number(p.qtdIps - 1));
        l.textos = {QString(),
                    daConexao ? QStringLiteral("%1  ← sua conexão").arg(p.nome) : p.nome,
                    p.tipo,
                    p.mtu > 0 ? QString::number(p.mtu) : kTracinho,
                    p.mac.isEmpty() ? kTracinho : p.mac,
                    endereco,
                    dominio::formatarBytes(p.txBytes),
                    dominio::formatarBytes(p.rxBytes),
                    QString()};
        if (daConexao)
            l.definirTom(ColNome, Rotulo::Ciano);
        if (!p.ativa)
            l.definirTom(ColTipo, Rotulo::Fraco);
        linhas.append(l);
    }
    const int deFora = tabelaPlacas->preencherEmLote(linhas, kMaxPlacas);

    const QString dicaDaConexao = QStringLiteral("É por esta placa que você está falando com o equipamento agora.");
    for (int r = 0; r < tabelaPlacas->rowCount(); ++r) {
        const Placa p = placas.at(r);
        const bool loopback = p.tipo == QLatin1String("loopback");
        if (dominio::interfaces::ehPlacaDaConexao(p, equipamento)) {
            if (QTableWidgetItem* item = tabelaPlacas->item(r, ColNome))
                item->setToolTip(dicaDaConexao);
        }

        QWidget* chave = nullptr;
        if (loopback) {
            auto* tracinho = new Rotulo(kTracinho, 11, Rotulo::Fraco);
            tracinho->definirAlinhamento(Qt::AlignCenter);
            chave = tracinho;
        } else {
            auto* caixa = new QCheckBox;
            caixa->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
            caixa->setChecked(p.ativa);
            caixa->setEnabled(podeAlterar);
            caixa->setToolTip(p.ativa ? QStringLiteral("Desligar esta placa") : QStringLiteral("Ligar esta placa"));
            connect(caixa, &QCheckBox::clicked, this, [this, caixa, p] {
                caixa->setChecked(p.ativa); // the box shows only what the appliance reported
                pedirDepois([this, p] { emit pediuAlternar(p); });
            });
            chave = caixa;
        }
        tabelaPlacas->setCellWidget(r, ColChave, celulaDeAcoes({chave}, AlinhamentoDaCelula::Centro));

        QList<QWidget*> botoes;
        BotaoDeAcao* detalhes = acaoDeLinha(QStringLiteral("detalhes"), QStringLiteral("esta placa"), true);
        connect(detalhes, &BotaoDeAcao::clicked, this,
                [this, p] { pedirDepois([this, p] { emit pediuDetalhes(p); }); });
        botoes << detalhes;
        if (!loopback) {
            BotaoDeAcao* configurar =
                acaoDeLinha(QStringLiteral("configurar"), QStringLiteral("esta placa"), podeAlterar);
            configurar->setToolTip(
                QStringLiteral("Configurar: nome, descrição, MTU, endereço físico, velocidade e modo promíscuo"));
            connect(configurar, &BotaoDeAcao::clicked, this,
                    [this, p] { pedirDepois([this, p] { emit pediuConfiguracao(p); }); });
            botoes << configurar;
        }
        tabelaPlacas->setCellWidget(r, ColAcoes, celulaDeAcoes(botoes));
    }
    // The switches and buttons are cell widgets, set after the fill: size their columns to them.
    tabelaPlacas->resizeColumnToContents(ColChave);
    tabelaPlacas->resizeColumnToContents(ColAcoes);
    return deFora;
}

} // namespace zuna
