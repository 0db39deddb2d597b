#include "monitoring/AbaSensores.h"

#include "monitoring/PecasDeRecursos.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;

AbaSensores::AbaSensores(QWidget* pai) : PaginaDeAba(pai)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    QScrollArea* rolagem = pecasRecursos::rolagem(this);
    rolagem->widget()->setObjectName(QStringLiteral("conteudoSensores"));
    caixaSensores = new QVBoxLayout(rolagem->widget());
    caixaSensores->setContentsMargins(0, 0, 6, 0);
    caixaSensores->setSpacing(4);
    caixaSensores->addWidget(new Rotulo(QStringLiteral("Carregando…"), 12, Rotulo::Fraco));
    v->addWidget(rolagem, 1);
}

void AbaSensores::aoEntrar()
{
    rec::pedirSensores(this, [this](bool ok, const rec::Sensores& s, const QString& erro) {
        if (ok)
            aplicarSensores(s);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void AbaSensores::aplicarSensores(const rec::Sensores& sensores)
{
    pecasRecursos::esvaziar(caixaSensores);
    if (!sensores.cpu.isEmpty() || !sensores.acpi.isEmpty()) {
        acrescentarGrupoDeSensores(QStringLiteral("PROCESSADOR"), sensores.cpu);
        acrescentarGrupoDeSensores(QStringLiteral("PLACA (ACPI)"), sensores.acpi);
    } else {
        caixaSensores->addWidget(
            new Rotulo(QStringLiteral("Esta máquina não expõe sensores de temperatura."), 12, Rotulo::Texto));
        const QString texto = QStringLiteral("Não é falha: muitos equipamentos (inclusive máquinas virtuais) "
                                             "simplesmente não têm esse dado para dar.");
        auto* explicacao = new Rotulo(texto, 11, Rotulo::Fraco);
        explicacao->definirQuebraDeLinha(true);
        caixaSensores->addWidget(explicacao);
    }
    caixaSensores->addStretch();
}

void AbaSensores::acrescentarGrupoDeSensores(const QString& titulo, const QList<rec::Temperatura>& lista)
{
    if (lista.isEmpty())
        return;
    caixaSensores->addWidget(pecasRecursos::titulo(titulo, Rotulo::Ciano));
    for (const rec::Temperatura& t : lista) {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new Rotulo(t.nome, 11, Rotulo::Fraco));
        h->addStretch();
        auto* valor = new Rotulo(QStringLiteral("%1 °C").arg(t.celsius, 0, 'f', 1), 12, Rotulo::Texto);
        valor->definirNegrito(true);
        h->addWidget(valor);
        caixaSensores->addWidget(linha);
    }
}

} // namespace zuna
