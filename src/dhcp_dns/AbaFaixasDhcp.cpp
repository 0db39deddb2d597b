#include "dhcp_dns/AbaFaixasDhcp.h"

#include "core/Formatos.h"
#include "dhcp_dns/PecasDhcp.h"
#include "network/Ip.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QMetaObject>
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
    // The count line wraps: it never widens the screen.
    resumoFaixas->definirQuebraDeLinha(true);
    topo->addWidget(resumoFaixas, 1);
    topo->addWidget(botaoAdicionarFaixa);
    coluna->addLayout(topo);
    connect(botaoAdicionarFaixa, &QAbstractButton::clicked, this, &AbaFaixasDhcp::pediuNova);

    tabelaFaixas = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColPlaca] = QStringLiteral("PLACA");
    cabecalhos[ColRede] = QStringLiteral("REDE");
    cabecalhos[ColFaixa] = QStringLiteral("FAIXA ENTREGUE");
    cabecalhos[ColCaminho] = QStringLiteral("CAMINHO PADRÃO");
    cabecalhos[ColDns] = QStringLiteral("DNS");
    cabecalhos[ColAluguel] = QStringLiteral("ALUGUEL");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaEmLote::formatar(tabelaFaixas, cabecalhos, ColFaixa, 34);
    tabelaFaixas->definirTipoDaColuna(ColEstado, TipoDeColuna::Selos);
    tabelaFaixas->definirTipoDaColuna(ColPlaca, TipoDeColuna::Nome);
    tabelaFaixas->definirTipoDaColuna(ColRede, TipoDeColuna::Endereco);
    tabelaFaixas->definirTipoDaColuna(ColFaixa, TipoDeColuna::Endereco);
    tabelaFaixas->definirTipoDaColuna(ColCaminho, TipoDeColuna::Endereco);
    tabelaFaixas->definirTipoDaColuna(ColDns, TipoDeColuna::Endereco);
    tabelaFaixas->definirColunaDoNome(ColPlaca);
    tabelaFaixas->definirMensagemVazia(
        QStringLiteral("Nenhuma faixa configurada.\n\nSem faixa, o serviço até liga, mas não tem endereço nenhum "
                       "para entregar."));
    // Read again on each entry of the screen: a long list is let go while it is left.
    tabelaFaixas->soltarAoSair(TabelaCyber::kListaLonga);
    connect(tabelaFaixas, &TabelaCyber::listaSolta, tabelaFaixas, &TabelaCyber::soltarFuncoesDasLinhas);
    // The count speaks of the rows shown: none while none are.
    tabelaFaixas->definirResumo(resumoFaixas, [this](int linhas) {
        const QString ilegiveis =
            dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("faixa"), QStringLiteral("faixas"), true);
        const QString dito = ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis;
        if (pendenteMostrado)
            return QStringLiteral("%1 faixa(s), %2 gravada(s) ligada(s); há mudanças que ainda NÃO valem no "
                                  "equipamento.%3")
                .arg(QString::number(linhas), QString::number(ligadasMostradas), dito);
        return QStringLiteral("%1 faixa(s), %2 ligada(s).%3")
            .arg(QString::number(linhas), QString::number(ligadasMostradas), dito);
    });
    coluna->addWidget(tabelaFaixas, 1);

    auto* dica = new Rotulo(QStringLiteral("Uma faixa por placa. O comentário de cada faixa aparece ao parar o "
                                           "ponteiro sobre a linha."),
                            11, Rotulo::Fraco, this);
    dica->definirQuebraDeLinha(true);
    coluna->addWidget(dica);
}

void AbaFaixasDhcp::permitirAlteracoes(bool podeAlterar)
{
    foco::definirDisponivel(botaoAdicionarFaixa, podeAlterar);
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

void AbaFaixasDhcp::preencher(const QList<Faixa>& faixas, bool podeAlterar, bool pendente,
                              const QSet<QString>& mudadas)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(faixas.size());
    int ligadas = 0;
    for (const Faixa& f : faixas) {
        if (f.enabled)
            ++ligadas;
        LinhaDaTabela l;
        l.textos = QStringList(NumColunas);
        l.textos[ColPlaca] = f.interface;
        l.textos[ColRede] = textoDaRede(f);
        l.textos[ColFaixa] =
            f.range_start.isEmpty() ? QStringLiteral("—") : QStringLiteral("%1 a %2").arg(f.range_start, f.range_end);
        l.textos[ColCaminho] = ouTraco(f.gateway);
        l.textos[ColDns] = ouTraco(f.dns_primary);
        l.textos[ColAluguel] = f.lease_time < 1 ? QStringLiteral("padrão") : QString::number(f.lease_time);
        l.dicas = QStringList(NumColunas);
        l.dicas[ColPlaca] = f.comment;
        l.dicas[ColRede] = QStringLiteral("%1 máscara %2").arg(ouTraco(f.network), ouTraco(f.netmask));
        l.dicas[ColFaixa] = l.textos[ColFaixa];
        l.dicas[ColCaminho] = l.textos[ColCaminho];
        l.dicas[ColDns] = f.dns_secondary.isEmpty() ? l.textos[ColDns]
                                                    : QStringLiteral("%1 e %2").arg(f.dns_primary, f.dns_secondary);
        if (!f.dns_secondary.isEmpty())
            l.acrescentarSufixo(ColDns, sufixoDeMais(1));
        l.dicas[ColAluguel] = f.comment;
        if (!f.enabled)
            for (int c = ColPlaca; c <= ColAluguel; ++c)
                l.definirTom(c, Rotulo::Fraco);
        linhas.append(std::move(l));
    }

    // The rows act on the copies taken now.
    const QList<Faixa> copias = faixas;
    tabelaFaixas->definirChaveDaLinha([copias](int linha) { return copias.value(linha).interface; });
    QList<bool> mudada;
    mudada.reserve(faixas.size());
    for (const Faixa& f : faixas)
        mudada.append(pendente && mudadas.contains(chaveDaFaixa(f.interface)));
    tabelaFaixas->definirSelos(ColEstado, [copias, pendente, mudada](int linha) -> QList<SeloDaCelula> {
        const bool ligada = copias.value(linha).enabled;
        // Saved changes wait for APLICAR and the appliance does not say
        // which: the row says what is saved, never that it is in force; a
        // range changed here says it waits.
        if (pendente) {
            QList<SeloDaCelula> selos{
                {ligada ? QStringLiteral("GRAVADA LIGADA") : QStringLiteral("GRAVADA PARADA"),
                 ligada ? Selo::Ciano : Selo::Fraco,
                 QStringLiteral("É o que está gravado. O equipamento tem mudanças gravadas que ainda não valem e não "
                                "diz quais: o que vale para esta faixa só se sabe depois de APLICAR.")}};
            if (mudada.value(linha))
                selos.append(seloAAplicar());
            return selos;
        }
        return {SeloDaCelula{ligada ? QStringLiteral("LIGADA") : QStringLiteral("PARADA"),
                             ligada ? Selo::Ok : Selo::Fraco, QString()}};
    });
    tabelaFaixas->definirAcoes(ColAcoes, [this, copias, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= copias.size())
            return {};
        const Faixa f = copias.at(linha);
        const QString alvo = QStringLiteral("esta faixa");
        // Queued: a dialog opened from a click runs after the click is over.
        const auto pedir = [this](void (AbaFaixasDhcp::*sinal)(const Faixa&), const Faixa& faixa) {
            return [this, sinal, faixa] {
                QMetaObject::invokeMethod(
                    this, [this, sinal, faixa] { emit(this->*sinal)(faixa); }, Qt::QueuedConnection);
            };
        };
        AcaoDaLinha editar =
            AcaoDaLinha::icone(QStringLiteral("editar"), alvo, podeAlterar, pedir(&AbaFaixasDhcp::pediuEditar, f));
        editar.principal = true;
        return {
            AcaoDaLinha::icone(f.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, podeAlterar,
                               pedir(&AbaFaixasDhcp::pediuAlternar, f)),
            editar,
            AcaoDaLinha::icone(QStringLiteral("remover"), alvo, podeAlterar, pedir(&AbaFaixasDhcp::pediuRemover, f))};
    });
    ligadasMostradas = ligadas;
    pendenteMostrado = pendente;
    tabelaEmLote::preencher(tabelaFaixas, std::move(linhas), ColFaixa);
}

} // namespace zuna
