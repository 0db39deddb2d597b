#include "monitoring/AbaDiscosIo.h"

#include "core/Formatos.h"
#include "monitoring/PecasDeRecursos.h"
#include "shell/BarraProgresso.h"
#include "shell/TabelaDeWidgets.h"

#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;
using dominio::formatarBytes;
using dominio::formatarPercentual;
using dominio::formatarTaxa;

AbaDiscosIo::AbaDiscosIo(QWidget* pai) : PaginaDeAba(pai)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(8);
    v->addWidget(pecasRecursos::titulo(QStringLiteral("DISPOSITIVOS"), Rotulo::Ciano));
    const QStringList dispositivos = {QStringLiteral("DISPOSITIVO"), QStringLiteral("OPERAÇÕES/s"),
                                      QStringLiteral("LEITURA"), QStringLiteral("ESCRITA"), QStringLiteral("OCUPADO")};
    tabelaDispositivos =
        pecasRecursos::novaTabela("tabelaDispositivos", dispositivos, QStringLiteral("Nenhum disco medido."));
    v->addWidget(tabelaDispositivos, 1);
    v->addWidget(pecasRecursos::titulo(QStringLiteral("ESPAÇO"), Rotulo::Magenta));
    const QStringList montagens = {QStringLiteral("MONTAGEM"), QStringLiteral("SISTEMA DE ARQUIVOS"),
                                   QStringLiteral("TOTAL"), QStringLiteral("USADO"), QStringLiteral("OCUPAÇÃO")};
    tabelaMontagens =
        pecasRecursos::novaTabela("tabelaMontagens", montagens, QStringLiteral("Nenhum sistema de arquivos montado."));
    v->addWidget(tabelaMontagens, 1);
}

void AbaDiscosIo::aoEntrar()
{
    rec::pedirDiscosIo(this, [this](bool ok, const rec::DiscosIo& d, const QString& erro) {
        if (ok)
            aplicarDiscos(d);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void AbaDiscosIo::aplicarDiscos(const rec::DiscosIo& discos)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    for (const rec::DispositivoIo& d : discos.dispositivos) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {d.dev, QString::number(d.tps, 'f', 1), formatarTaxa(d.leituraKbs), formatarTaxa(d.escritaKbs),
                    formatarPercentual(d.ocupadoPct, 1)};
        linhas.append(l);
    }
    int deixadas = tabelaDispositivos->preencherEmLote(linhas, pecasRecursos::kMaximoDeLinhas);

    linhas.clear();
    for (const rec::Montagem& m : discos.montagens) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {m.ponto, m.fs, formatarBytes(m.totalBytes), formatarBytes(m.usadoBytes),
                    QStringLiteral("%1%").arg(m.pct)};
        // The level colour of the threshold, as a fixed colour of this theme.
        l.cores = {QColor(), QColor(), QColor(), QColor(), BarraProgresso::corDoLimiar(m.pct)};
        linhas.append(l);
    }
    deixadas += tabelaMontagens->preencherEmLote(linhas, pecasRecursos::kMaximoDeLinhas);
    if (deixadas > 0)
        mostrarAviso(pecasRecursos::textoDeLinhasDeixadas(deixadas, pecasRecursos::kMaximoDeLinhas), Rotulo::Atencao);
}

} // namespace zuna
