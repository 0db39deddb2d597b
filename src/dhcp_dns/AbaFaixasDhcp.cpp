#include "dhcp_dns/AbaFaixasDhcp.h"

#include "dhcp_dns/PecasDhcp.h"
#include "network/Ip.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

using dominio::dhcp::Faixa;
using pecasDhcp::ouTraco;

AbaFaixasDhcp::AbaFaixasDhcp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = pecasDhcp::colunaDaPagina(this);
    auto* topo = new QHBoxLayout;
    resumoFaixas = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    botaoAdicionarFaixa = new BotaoCyber(QStringLiteral("ADICIONAR_FAIXA"), BotaoCyber::Primaria, this);
    botaoAdicionarFaixa->definirCompacto(true);
    // The count line wraps: with its cap notice it never widens the screen.
    resumoFaixas->definirQuebraDeLinha(true);
    topo->addWidget(resumoFaixas, 1);
    topo->addWidget(botaoAdicionarFaixa);
    coluna->addLayout(topo);
    connect(botaoAdicionarFaixa, &QAbstractButton::clicked, this, &AbaFaixasDhcp::pediuNova);

    tabelaFaixas = new TabelaDeWidgets(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColPlaca] = QStringLiteral("PLACA");
    cabecalhos[ColRede] = QStringLiteral("REDE");
    cabecalhos[ColFaixa] = QStringLiteral("FAIXA ENTREGUE");
    cabecalhos[ColCaminho] = QStringLiteral("CAMINHO PADRÃO");
    cabecalhos[ColDns] = QStringLiteral("DNS");
    cabecalhos[ColAluguel] = QStringLiteral("ALUGUEL");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasDhcp::formatarTabela(tabelaFaixas, cabecalhos, ColFaixa, true);
    tabelaFaixas->definirMensagemVazia(
        QStringLiteral("Nenhuma faixa configurada.\n\nSem faixa, o serviço até liga, mas não tem endereço nenhum "
                       "para entregar."));
    coluna->addWidget(tabelaFaixas, 1);

    auto* dica = new Rotulo(QStringLiteral("Uma faixa por placa. O comentário de cada faixa aparece ao parar o "
                                           "ponteiro sobre a linha."),
                            11, Rotulo::Fraco, this);
    dica->definirQuebraDeLinha(true);
    coluna->addWidget(dica);
}

void AbaFaixasDhcp::permitirAlteracoes(bool podeAlterar)
{
    botaoAdicionarFaixa->setEnabled(podeAlterar);
}

QString AbaFaixasDhcp::textoDaRede(const Faixa& f)
{
    if (f.network.isEmpty())
        return QStringLiteral("—");
    if (f.netmask.isEmpty())
        return f.network;
    if (!dominio::ip::validarMascara(f.netmask).isEmpty())
        return QStringLiteral("%1/%2").arg(f.network, f.netmask);
    return QStringLiteral("%1/%2").arg(f.network, QString::number(dominio::dhcp::prefixoDaMascara(f.netmask)));
}

void AbaFaixasDhcp::preencher(const QList<Faixa>& faixas, bool podeAlterar)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(faixas.size());
    int ligadas = 0;
    for (const Faixa& f : faixas) {
        if (f.enabled)
            ++ligadas;
        LinhaDaTabelaDeWidgets l;
        l.textos = QStringList(NumColunas);
        l.textos[ColPlaca] = f.interface;
        l.textos[ColRede] = textoDaRede(f);
        l.textos[ColFaixa] =
            f.range_start.isEmpty() ? QStringLiteral("—") : QStringLiteral("%1 a %2").arg(f.range_start, f.range_end);
        l.textos[ColCaminho] = ouTraco(f.gateway);
        l.textos[ColDns] =
            f.dns_secondary.isEmpty() ? ouTraco(f.dns_primary) : QStringLiteral("%1 (+1)").arg(f.dns_primary);
        l.textos[ColAluguel] = f.lease_time < 1 ? QStringLiteral("padrão") : QString::number(f.lease_time);
        if (!f.enabled)
            for (int c = ColPlaca; c <= ColAluguel; ++c)
                l.definirTom(c, Rotulo::Fraco);
        linhas.append(l);
    }
    const int deFora = tabelaFaixas->preencherEmLote(linhas, kLimite);

    for (int i = 0; i < tabelaFaixas->rowCount(); ++i) {
        const Faixa& f = faixas.at(i);
        const auto dica = [this, i](int coluna, const QString& texto) {
            if (!texto.isEmpty() && tabelaFaixas->item(i, coluna))
                tabelaFaixas->item(i, coluna)->setToolTip(dicaEmTextoSimples(texto));
        };
        const auto textoDa = [this, i](int coluna) { return tabelaFaixas->item(i, coluna)->text(); };
        dica(ColPlaca, f.comment);
        dica(ColRede, QStringLiteral("%1 máscara %2").arg(ouTraco(f.network), ouTraco(f.netmask)));
        dica(ColFaixa, textoDa(ColFaixa));
        dica(ColCaminho, textoDa(ColCaminho));
        dica(ColDns,
             f.dns_secondary.isEmpty() ? textoDa(ColDns)
                                       : QStringLiteral("%1 e %2").arg(f.dns_primary, f.dns_secondary));
        dica(ColAluguel, f.comment);

        tabelaFaixas->setCellWidget(
            i, ColEstado,
            celulaDeAcoes({new Selo(f.enabled ? QStringLiteral("LIGADA") : QStringLiteral("PARADA"),
                                    f.enabled ? Selo::Ok : Selo::Fraco)}));
        const QString alvo = QStringLiteral("esta faixa");
        auto* alternar = acaoDeLinha(f.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, podeAlterar);
        auto* editar = acaoDeLinha(QStringLiteral("editar"), alvo, podeAlterar);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), alvo, podeAlterar);
        // Queued: a dialog opened from a click runs after the click is over, so
        // a reload that rebuilds the rows meanwhile never deletes a button
        // that is still inside its own signal.
        connect(
            alternar, &QAbstractButton::clicked, this, [this, f] { emit pediuAlternar(f); }, Qt::QueuedConnection);
        connect(
            editar, &QAbstractButton::clicked, this, [this, f] { emit pediuEditar(f); }, Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, f] { emit pediuRemover(f); }, Qt::QueuedConnection);
        tabelaFaixas->setCellWidget(i, ColAcoes, celulaDeAcoes({alternar, editar, remover}));
    }

    QString resumo =
        QStringLiteral("%1 faixa(s), %2 ligada(s).").arg(QString::number(faixas.size()), QString::number(ligadas));
    if (deFora > 0)
        resumo += QStringLiteral(" A tabela mostra as primeiras %1 (+%2).")
                      .arg(QString::number(kLimite), QString::number(deFora));
    resumoFaixas->definirTexto(resumo);
}

} // namespace zuna
