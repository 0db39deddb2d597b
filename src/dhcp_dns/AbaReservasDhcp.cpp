#include "dhcp_dns/AbaReservasDhcp.h"

#include "dhcp_dns/PecasDhcp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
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
    topo->addWidget(resumoReservas);
    topo->addStretch(1);
    topo->addWidget(botaoAdicionarReserva);
    coluna->addLayout(topo);

    tabelaReservas = new TabelaCyber(this);
    pecasDhcp::formatarTabela(tabelaReservas,
                              {QString(), QStringLiteral("MÁQUINA"), QStringLiteral("ENDEREÇO FÍSICO"),
                               QStringLiteral("ENDEREÇO RESERVADO"), QStringLiteral("PLACA"),
                               QStringLiteral("COMENTÁRIO"), QStringLiteral("AÇÕES")},
                              5, true);
    tabelaReservas->definirMensagemVazia(
        QStringLiteral("Nenhuma reserva.\n\nUma reserva faz uma máquina receber sempre o mesmo endereço, sem precisar "
                       "configurar nada nela."));
    coluna->addWidget(tabelaReservas, 1);
}

void AbaReservasDhcp::preencher(const QList<Reserva>& reservas, const QList<dominio::dhcp::Faixa>& faixas,
                                bool podeAlterar)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(reservas.size());
    QStringList avisos;
    int valendo = 0;
    for (const Reserva& r : reservas) {
        if (r.enabled)
            ++valendo;
        LinhaDaTabela l;
        l.textos = {QString(), r.hostname, r.mac, r.ip, ouTraco(r.interface), ouTraco(r.comment), QString()};
        if (!r.enabled)
            for (int c = 1; c <= 5; ++c)
                l.definirTom(c, Rotulo::Fraco);
        const QString aviso = dominio::dhcp::avisoDeReservaForaDasFaixas(faixas, r);
        if (!aviso.isEmpty())
            l.definirTom(3, Rotulo::Atencao);
        avisos.append(aviso);
        linhas.append(l);
    }
    const int deFora = tabelaReservas->preencherEmLote(linhas, kLimite);

    for (int i = 0; i < tabelaReservas->rowCount(); ++i) {
        const Reserva& r = reservas.at(i);
        if (!avisos.at(i).isEmpty() && tabelaReservas->item(i, 3))
            tabelaReservas->item(i, 3)->setToolTip(dicaEmTextoSimples(avisos.at(i)));
        tabelaReservas->setCellWidget(
            i, 0,
            pecasDhcp::celulaComWidgets({new Selo(r.enabled ? QStringLiteral("VALE") : QStringLiteral("PARADA"),
                                                  r.enabled ? Selo::Ok : Selo::Fraco)}));
        const QString alvo = QStringLiteral("esta reserva");
        auto* alternar = acaoDeLinha(r.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, podeAlterar);
        auto* editar = acaoDeLinha(QStringLiteral("editar"), alvo, podeAlterar);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), alvo, podeAlterar);
        // Queued, as in the ranges tab: the click is over before any dialog opens.
        connect(alternar, &QAbstractButton::clicked, this, [this, r] {
            if (aoAlternar)
                aoAlternar(r);
        }, Qt::QueuedConnection);
        connect(editar, &QAbstractButton::clicked, this, [this, r] {
            if (aoEditar)
                aoEditar(r);
        }, Qt::QueuedConnection);
        connect(remover, &QAbstractButton::clicked, this, [this, r] {
            if (aoRemover)
                aoRemover(r);
        }, Qt::QueuedConnection);
        tabelaReservas->setCellWidget(i, 6, pecasDhcp::celulaComWidgets({alternar, editar, remover}));
    }

    QString resumo = QStringLiteral("%1 reserva(s), %2 valendo.").arg(QString::number(reservas.size()),
                                                                       QString::number(valendo));
    if (deFora > 0)
        resumo += QStringLiteral(" A tabela mostra as primeiras %1 (+%2).").arg(QString::number(kLimite),
                                                                              QString::number(deFora));
    resumoReservas->definirTexto(resumo);
}

} // namespace zuna
