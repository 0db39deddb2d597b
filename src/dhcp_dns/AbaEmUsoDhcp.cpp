#include "dhcp_dns/AbaEmUsoDhcp.h"

#include "core/Formatos.h"
#include "dhcp_dns/PecasDhcp.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

using pecasDhcp::ouTraco;

AbaEmUsoDhcp::AbaEmUsoDhcp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = pecasDhcp::colunaDaPagina(this);
    auto* topo = new QHBoxLayout;
    resumoEmUso = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    resumoEmUso->definirQuebraDeLinha(true);
    botaoAtualizar = new BotaoCyber(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra, this);
    botaoAtualizar->definirCompacto(true);
    topo->addWidget(resumoEmUso, 1);
    topo->addWidget(botaoAtualizar, 0, Qt::AlignTop);
    coluna->addLayout(topo);
    connect(botaoAtualizar, &QAbstractButton::clicked, this, &AbaEmUsoDhcp::pediuAtualizar);

    tabelaEmUso = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColEndereco] = QStringLiteral("ENDEREÇO");
    cabecalhos[ColMac] = QStringLiteral("ENDEREÇO FÍSICO");
    cabecalhos[ColMaquina] = QStringLiteral("MÁQUINA");
    cabecalhos[ColDesde] = QStringLiteral("DESDE");
    cabecalhos[ColAte] = QStringLiteral("ATÉ");
    cabecalhos[ColSituacao] = QStringLiteral("SITUAÇÃO");
    tabelaEmLote::formatar(tabelaEmUso, cabecalhos, ColMaquina, 34);
    tabelaEmUso->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaEmUso->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    tabelaEmUso->definirTipoDaColuna(ColMaquina, TipoDeColuna::Nome);
    tabelaEmUso->definirMensagemVazia(QStringLiteral("Nenhuma máquina com endereço entregue por aqui."));
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaEmUso->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaEmUso, &TabelaCyber::listaSolta, this, [this] { ++geracao; });
    coluna->addWidget(tabelaEmUso, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaEmUso->definirResumo(resumoEmUso, [this](int) { return resumoMostrado; });

    auto* dica = new Rotulo(QStringLiteral("Esta lista mostra quem está com endereço AGORA. Uma reserva só aparece "
                                           "aqui depois que a máquina pedir."),
                            11, Rotulo::Fraco, this);
    dica->definirQuebraDeLinha(true);
    coluna->addWidget(dica);
}

QString AbaEmUsoDhcp::textoDoResumo(int alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo)
{
    QStringList frases{QStringLiteral("%1 endereço(s) entregue(s) agora.").arg(alugueis)};
    if (resumo.reservas_fixas > 0)
        frases << QStringLiteral("Mais %1 máquina(s) com endereço reservado, que não aparecem nesta lista.")
                      .arg(resumo.reservas_fixas);
    // One phrase per range, for the first few; the rest as "+N".
    constexpr int kFaixasNoResumo = 8;
    for (const auto& p : resumo.pools.mid(0, kFaixasNoResumo)) {
        if (p.livres != 0)
            frases << QStringLiteral("Faixa de %1: %2 de %3 em uso, %4 livre(s).")
                          .arg(p.interface, QString::number(p.usados), QString::number(p.capacidade),
                               QString::number(p.livres));
        else
            frases << QStringLiteral("Faixa de %1: %2 de %3 em uso — LOTADA, novas máquinas ficam sem endereço.")
                          .arg(p.interface, QString::number(p.usados), QString::number(p.capacidade));
    }
    if (resumo.pools.size() > kFaixasNoResumo)
        frases << QStringLiteral("+%1 faixa(s).").arg(resumo.pools.size() - kFaixasNoResumo);
    // What the reply held that no row and no phrase shows.
    QStringList ilegiveis;
    for (const QString& t : {dominio::textoDeIlegiveis(resumo.ilegiveis, QStringLiteral("endereço entregue"),
                                                       QStringLiteral("endereços entregues"), false),
                             dominio::textoDeIlegiveis(resumo.faixasIlegiveis, QStringLiteral("faixa do resumo"),
                                                       QStringLiteral("faixas do resumo"), true)})
        if (!t.isEmpty())
            ilegiveis << QStringLiteral("⚠ ") + t;
    return (frases + ilegiveis).join(QStringLiteral("  •  "));
}

void AbaEmUsoDhcp::preencher(const QList<dominio::dhcp::Aluguel>& alugueis,
                             const dominio::dhcp::ResumoDeAlugueis& resumo)
{
    const QString texto = textoDoResumo(int(alugueis.size()), resumo);
    const int esta = ++geracao;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this,
        [alugueis] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(alugueis.size());
            for (const auto& a : alugueis) {
                LinhaDaTabela l;
                l.textos = QStringList(NumColunas);
                l.textos[ColEndereco] = a.ip;
                l.textos[ColMac] = a.mac;
                l.textos[ColMaquina] = ouTraco(a.hostname);
                l.textos[ColDesde] = ouTraco(a.starts);
                l.textos[ColAte] = ouTraco(a.ends);
                l.textos[ColSituacao] = ouTraco(a.state);
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, esta, texto](QList<LinhaDaTabela>& linhas) {
            if (esta != geracao)
                return;
            resumoMostrado = texto;
            tabelaEmLote::preencher(tabelaEmUso, std::move(linhas), ColMaquina);
        });
}

} // namespace zuna
