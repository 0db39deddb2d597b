#include "network/AbaPlacas.h"

#include "core/Leitores.h"
#include "shell/TabelaEmLote.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

using dominio::interfaces::Placa;

namespace {

const QString kTracinho = QStringLiteral("—");

} // namespace

// A click opens its dialog once the click itself is over: the dialog runs a
// nested event loop in which a reload may refill the table.
void AbaPlacas::pedirDepois(std::function<void()> pedido)
{
    QMetaObject::invokeMethod(this, std::move(pedido), Qt::QueuedConnection);
}

AbaPlacas::AbaPlacas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 10, 0, 0);
    vertical->setSpacing(6);

    tabelaPlacas = new TabelaCyber(this);
    tabelaPlacas->setObjectName(QStringLiteral("tabelaPlacas"));
    tabelaPlacas->setColumnCount(NumColunas);
    tabelaPlacas->setHorizontalHeaderLabels({QString(), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                                             QStringLiteral("MTU"), QStringLiteral("MAC ADDRESS"),
                                             QStringLiteral("IP/PREFIXO"), QStringLiteral("TX ↑"),
                                             QStringLiteral("RX ↓"), QStringLiteral("AÇÕES")});
    tabelaPlacas->definirTipoDaColuna(ColMtu, TipoDeColuna::Numero);
    tabelaPlacas->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    tabelaPlacas->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaPlacas->definirTipoDaColuna(ColTx, TipoDeColuna::Numero);
    tabelaPlacas->definirTipoDaColuna(ColRx, TipoDeColuna::Numero);
    tabelaPlacas->verticalHeader()->setDefaultSectionSize(34);
    tabelaPlacas->definirMensagemVazia(QStringLiteral("Nenhuma placa de rede."));
    tabelaPlacas->definirColunaDoNome(ColNome);
    // Read again on each entry of the screen: a long list is let go while it
    // is left (the screen lets go of its own copy).
    tabelaPlacas->soltarAoSair(TabelaCyber::kListaLonga);
    connect(tabelaPlacas, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas;
        tabelaPlacas->soltarFuncoesDasLinhas();
    });
    vertical->addWidget(tabelaPlacas, 1);
}

namespace {

LinhaDaTabela linhaDaPlaca(const Placa& p, const QString& equipamento)
{
    LinhaDaTabela l;
    const bool daConexao = dominio::interfaces::ehPlacaDaConexao(p, equipamento);
    const QString endereco = p.ipCidr.isEmpty() ? QStringLiteral("sem endereço") : p.ipCidr;
    l.textos = {QString(),
                daConexao ? QStringLiteral("%1  ← sua conexão").arg(p.nome) : p.nome,
                p.tipo,
                p.mtu > 0 ? QString::number(p.mtu) : kTracinho,
                p.mac.isEmpty() ? kTracinho : p.mac,
                endereco,
                dominio::formatarBytes(p.txBytes),
                dominio::formatarBytes(p.rxBytes),
                QString()};
    if (daConexao) {
        l.definirTom(AbaPlacas::ColNome, Rotulo::Ciano);
        l.dicas = {QString(), QStringLiteral("É por esta placa que você está falando com o equipamento agora.")};
    }
    if (p.qtdIps > 1)
        l.acrescentarSufixo(AbaPlacas::ColEndereco, sufixoDeMais(p.qtdIps - 1));
    if (!p.ativa)
        l.definirTom(AbaPlacas::ColTipo, Rotulo::Fraco);
    return l;
}

} // namespace

void AbaPlacas::preencher(const QList<Placa>& placas, bool podeAlterar, const QString& equipamento)
{
    // Thousands of cards (VLANs, tunnels): their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, placas.size(),
        [placas, equipamento] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(placas.size());
            for (const Placa& p : placas)
                linhas.append(linhaDaPlaca(p, equipamento));
            return linhas;
        },
        [this, geracao, placas, podeAlterar](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarLinhas(placas, podeAlterar, linhas);
        });
}

void AbaPlacas::mostrarLinhas(const QList<Placa>& placas, bool podeAlterar, QList<LinhaDaTabela>& linhas)
{
    tabelaPlacas->definirChaveDaLinha([placas](int linha) { return placas.value(linha).nome; });
    // The on/off switch; the loopback has none.
    tabelaPlacas->definirAcoes(ColChave, [this, placas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= placas.size() || placas.at(linha).tipo == QLatin1String("loopback"))
            return {};
        const Placa p = placas.at(linha);
        AcaoDaLinha chave = AcaoDaLinha::caixa(
            p.ativa, p.ativa ? QStringLiteral("Desligar esta placa") : QStringLiteral("Ligar esta placa"), podeAlterar,
            [this, p](bool) { pedirDepois([this, p] { emit pediuAlternar(p); }); });
        // Heard by what it switches, with its tick ("Placa ligada (em1): marcado");
        // the hint says what a click does.
        chave.texto = QStringLiteral("Placa ligada");
        return {chave};
    });
    tabelaPlacas->definirAcoes(ColAcoes, [this, placas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= placas.size())
            return {};
        const Placa p = placas.at(linha);
        AcaoDaLinha detalhes = AcaoDaLinha::icone(QStringLiteral("detalhes"), QStringLiteral("esta placa"), true,
                                                  [this, p] { pedirDepois([this, p] { emit pediuDetalhes(p); }); });
        detalhes.principal = true;
        QList<AcaoDaLinha> acoes{detalhes};
        if (p.tipo != QLatin1String("loopback")) {
            AcaoDaLinha configurar =
                AcaoDaLinha::icone(QStringLiteral("configurar"), QStringLiteral("esta placa"), podeAlterar,
                                   [this, p] { pedirDepois([this, p] { emit pediuConfiguracao(p); }); });
            if (podeAlterar)
                configurar.dica =
                    QStringLiteral("Configurar: nome, descrição, MTU, endereço físico, velocidade e modo promíscuo");
            acoes << configurar;
        }
        return acoes;
    });
    tabelaPlacas->preencherEmLote(std::move(linhas));
}

} // namespace zuna
