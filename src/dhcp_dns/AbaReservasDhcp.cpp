#include "dhcp_dns/AbaReservasDhcp.h"

#include "dhcp_dns/PecasDhcp.h"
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

using dominio::dhcp::Reserva;
using pecasDhcp::ouTraco;

AbaReservasDhcp::AbaReservasDhcp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = pecasDhcp::colunaDaPagina(this);
    auto* topo = new QHBoxLayout;
    resumoReservas = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    botaoAdicionarReserva = new BotaoCyber(QStringLiteral("ADICIONAR_RESERVA"), BotaoCyber::Primaria, this);
    botaoAdicionarReserva->definirCompacto(true);
    // The count line wraps: with its cap notice it never widens the screen.
    resumoReservas->definirQuebraDeLinha(true);
    topo->addWidget(resumoReservas, 1);
    topo->addWidget(botaoAdicionarReserva);
    coluna->addLayout(topo);
    connect(botaoAdicionarReserva, &QAbstractButton::clicked, this, &AbaReservasDhcp::pediuNova);

    tabelaReservas = new TabelaDeWidgets(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColMaquina] = QStringLiteral("MÁQUINA");
    cabecalhos[ColMac] = QStringLiteral("ENDEREÇO FÍSICO");
    cabecalhos[ColEndereco] = QStringLiteral("ENDEREÇO RESERVADO");
    cabecalhos[ColPlaca] = QStringLiteral("PLACA");
    cabecalhos[ColComentario] = QStringLiteral("COMENTÁRIO");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasDhcp::formatarTabela(tabelaReservas, cabecalhos, ColComentario, true);
    tabelaReservas->definirMensagemVazia(
        QStringLiteral("Nenhuma reserva.\n\nUma reserva faz uma máquina receber sempre o mesmo endereço, sem precisar "
                       "configurar nada nela."));
    coluna->addWidget(tabelaReservas, 1);
}

void AbaReservasDhcp::permitirAlteracoes(bool podeAlterar)
{
    botaoAdicionarReserva->setEnabled(podeAlterar);
}

void AbaReservasDhcp::preencher(const QList<Reserva>& reservas, const QList<dominio::dhcp::Faixa>& faixas,
                                bool podeAlterar)
{
    // Only the rows the table shows are built; the count covers them all.
    int valendo = 0;
    for (const Reserva& r : reservas)
        valendo += r.enabled ? 1 : 0;
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(qMin<qsizetype>(reservas.size(), kLimite));
    QStringList avisos;
    for (const Reserva& r : reservas) {
        if (linhas.size() == kLimite)
            break;
        LinhaDaTabelaDeWidgets l;
        l.textos = QStringList(NumColunas);
        l.textos[ColMaquina] = r.hostname;
        l.textos[ColMac] = r.mac;
        l.textos[ColEndereco] = r.ip;
        l.textos[ColPlaca] = ouTraco(r.interface);
        l.textos[ColComentario] = ouTraco(r.comment);
        if (!r.enabled)
            for (int c = ColMaquina; c <= ColComentario; ++c)
                l.definirTom(c, Rotulo::Fraco);
        const QString aviso = dominio::dhcp::avisoDeReservaForaDasFaixas(faixas, r);
        if (!aviso.isEmpty())
            l.definirTom(ColEndereco, Rotulo::Atencao);
        avisos.append(aviso);
        linhas.append(l);
    }
    tabelaReservas->preencherEmLote(linhas, kLimite);
    const qsizetype deFora = reservas.size() - linhas.size();

    for (int i = 0; i < tabelaReservas->rowCount(); ++i) {
        const Reserva& r = reservas.at(i);
        if (!avisos.at(i).isEmpty() && tabelaReservas->item(i, ColEndereco))
            tabelaReservas->item(i, ColEndereco)->setToolTip(dicaEmTextoSimples(avisos.at(i)));
        tabelaReservas->setCellWidget(
            i, ColEstado,
            celulaDeAcoes({new Selo(r.enabled ? QStringLiteral("VALE") : QStringLiteral("PARADA"),
                                    r.enabled ? Selo::Ok : Selo::Fraco)}));
        const QString alvo = QStringLiteral("esta reserva");
        auto* alternar = acaoDeLinha(r.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, podeAlterar);
        auto* editar = acaoDeLinha(QStringLiteral("editar"), alvo, podeAlterar);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), alvo, podeAlterar);
        // Queued, as in the ranges tab: the click is over before any dialog opens.
        connect(
            alternar, &QAbstractButton::clicked, this, [this, r] { emit pediuAlternar(r); }, Qt::QueuedConnection);
        connect(
            editar, &QAbstractButton::clicked, this, [this, r] { emit pediuEditar(r); }, Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, r] { emit pediuRemover(r); }, Qt::QueuedConnection);
        tabelaReservas->setCellWidget(i, ColAcoes, celulaDeAcoes({alternar, editar, remover}));
    }

    QString resumo =
        QStringLiteral("%1 reserva(s), %2 valendo.").arg(QString::number(reservas.size()), QString::number(valendo));
    if (deFora > 0)
        resumo += QStringLiteral(" A tabela mostra as primeiras %1 (+%2).")
                      .arg(QString::number(kLimite), QString::number(deFora));
    resumoReservas->definirTexto(resumo);
}

} // namespace zuna
