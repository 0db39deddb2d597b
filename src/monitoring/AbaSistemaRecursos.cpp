#include "monitoring/AbaSistemaRecursos.h"

#include "core/Formatos.h"
#include "monitoring/PecasDeRecursos.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;
using dominio::formatarBytes;

AbaSistemaRecursos::AbaSistemaRecursos(QWidget* pai) : PaginaDeAba(pai)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    QScrollArea* rolagem = pecasRecursos::rolagem(this);
    rolagem->widget()->setObjectName(QStringLiteral("conteudoSistema"));
    caixaSistema = new QVBoxLayout(rolagem->widget());
    caixaSistema->setContentsMargins(0, 0, 6, 0);
    caixaSistema->setSpacing(4);
    caixaSistema->addWidget(new Rotulo(QStringLiteral("Carregando…"), 12, Rotulo::Fraco));
    v->addWidget(rolagem, 1);
}

void AbaSistemaRecursos::aplicarDetalhes(const rec::Detalhes& d)
{
    pecasRecursos::esvaziar(caixaSistema);
    acrescentarLinhaDeSistema(QStringLiteral("Nome da máquina"), d.hostname);
    acrescentarLinhaDeSistema(QStringLiteral("Sistema"), d.sistemaOperacional);
    acrescentarLinhaDeSistema(QStringLiteral("Kernel"), d.kernel);
    acrescentarLinhaDeSistema(QStringLiteral("Arquitetura"), d.arquitetura);
    acrescentarLinhaDeSistema(QStringLiteral("Processador"), d.cpuModelo);
    acrescentarLinhaDeSistema(QStringLiteral("Núcleos"), QString::number(d.nucleos));
    acrescentarLinhaDeSistema(QStringLiteral("Temperatura"),
                              d.temperaturaC.tem ? QStringLiteral("%1 °C").arg(d.temperaturaC.valor, 0, 'f', 1)
                                                 : QStringLiteral("esta máquina não informa"));
    acrescentarLinhaDeSistema(QStringLiteral("Memória instalada"), formatarBytes(d.memTotal));
    acrescentarLinhaDeSistema(QStringLiteral("Swap"), formatarBytes(d.swapTotal));
    if (!d.discos.isEmpty() || d.discosIlegiveis > 0) {
        caixaSistema->addSpacing(6);
        caixaSistema->addWidget(pecasRecursos::titulo(QStringLiteral("DISCOS FÍSICOS"), Rotulo::Ciano));
        for (const rec::DiscoFisico& disco : d.discos) {
            acrescentarLinhaDeSistema(disco.rotulo.isEmpty() ? disco.dev : disco.rotulo,
                                      disco.tamanhoBytes > 0 ? formatarBytes(disco.tamanhoBytes)
                                                             : QStringLiteral("sem mídia"));
        }
        // The disks the list holds that it cannot show.
        if (d.discosIlegiveis > 0) {
            auto* ilegiveis = new Rotulo(dominio::textoDeIlegiveis(d.discosIlegiveis, QStringLiteral("disco"),
                                                                   QStringLiteral("discos"), false),
                                         11, Rotulo::Atencao);
            ilegiveis->definirQuebraDeLinha(true);
            caixaSistema->addWidget(ilegiveis);
        }
    }
    if (!d.usb.isEmpty()) {
        caixaSistema->addSpacing(6);
        caixaSistema->addWidget(pecasRecursos::titulo(QStringLiteral("USB"), Rotulo::Roxo));
        for (const QString& usb : d.usb) {
            auto* r = new Rotulo(usb, 11, Rotulo::Texto);
            r->definirCorte(true);
            caixaSistema->addWidget(r);
        }
    }
    caixaSistema->addStretch();
}

void AbaSistemaRecursos::acrescentarLinhaDeSistema(const QString& chave, const QString& valor)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* rotulo = new Rotulo(chave, 11, Rotulo::Fraco);
    rotulo->setMinimumWidth(150);
    h->addWidget(rotulo);
    auto* texto = new Rotulo(valor, 11, Rotulo::Texto);
    texto->definirCorte(true);
    h->addWidget(texto, 1);
    caixaSistema->addWidget(linha);
}

} // namespace zuna
