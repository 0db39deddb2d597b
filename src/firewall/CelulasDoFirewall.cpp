#include "firewall/CelulasDoFirewall.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <QHeaderView>
#include <QTableWidget>

namespace zuna {
namespace {

QString contarPacotes(qint64 pacotes)
{
    if (pacotes > 999999)
        return QStringLiteral("%1 M").arg(double(pacotes) / 1000000.0, 0, 'f', 1);
    if (pacotes > 999)
        return QStringLiteral("%1 k").arg(double(pacotes) / 1000.0, 0, 'f', 1);
    return QString::number(pacotes);
}

} // namespace

QString formatarPosicao(int ordem, int numero, bool foraDoKernel, int segundo)
{
    if (numero <= 0)
        return QString::number(ordem);
    const QString parte = segundo > numero ? QStringLiteral("%1/%2").arg(numero).arg(segundo) : QString::number(numero);
    return QStringLiteral("%1  %2%3")
        .arg(QString::number(ordem), parte, foraDoKernel ? QStringLiteral("!") : QString());
}

QString formatarTrafego(const MapaDeContadores& mapa, int id)
{
    if (!mapa.has_value() || !mapa->contains(id))
        return QStringLiteral("—");
    return formatarBytesCompacto(mapa->value(id).bytes);
}

QString descreverTrafego(const MapaDeContadores& mapa, int id)
{
    if (!mapa.has_value() || !mapa->contains(id))
        return QStringLiteral("Clique em CONTADORES para ler do equipamento.");
    const Trafego t = mapa->value(id);
    return QStringLiteral("%1 em %2 pacote(s) desde a última vez que os contadores foram zerados.")
        .arg(formatarBytesCompacto(t.bytes), contarPacotes(t.pacotes));
}

QString formatarBytesCompacto(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0");
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    static const char* const unidades[] = {"K", "M", "G", "T"};
    double valor = double(bytes) / 1024.0;
    int u = 0;
    while (valor >= 1024.0 && u < 3) {
        valor /= 1024.0;
        ++u;
    }
    return QStringLiteral("%1 %2").arg(QString::number(valor, 'f', valor < 10.0 ? 1 : 0), QLatin1String(unidades[u]));
}

void mudarSemMedir(QTableWidget* tabela, const std::function<void()>& mudar)
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    QList<QHeaderView::ResizeMode> modos;
    for (int c = 0; c < tabela->columnCount(); ++c) {
        modos.append(cabecalho->sectionResizeMode(c));
        cabecalho->setSectionResizeMode(c, QHeaderView::Fixed);
    }
    tabela->setUpdatesEnabled(false);
    mudar();
    for (int c = 0; c < modos.size(); ++c)
        cabecalho->setSectionResizeMode(c, modos.at(c));
    tabela->setUpdatesEnabled(true);
}

std::pair<int, int> linhasEmVista(const QTableWidget* tabela)
{
    constexpr int kMargem = 10;
    constexpr int kSemVista = 40;
    const int total = tabela->rowCount();
    int primeira = std::max(0, tabela->rowAt(0));
    int ultima = tabela->rowAt(tabela->viewport()->height() - 1);
    if (ultima < 0)
        ultima = primeira + kSemVista;
    return {std::max(0, primeira - kMargem), std::min(total - 1, ultima + kMargem)};
}

WidgetsEmVista::WidgetsEmVista(QTableWidget* t) : QObject(t), tabela(t), vista(t->viewport())
{
    connect(tabela->verticalScrollBar(), &QScrollBar::valueChanged, this, &WidgetsEmVista::garantir);
    vista->installEventFilter(this);
}

void WidgetsEmVista::montar(std::function<void(int)> montarLinhaNova)
{
    montarLinha = std::move(montarLinhaNova);
    montadas = QList<bool>(tabela->rowCount(), false);
    garantir();
}

void WidgetsEmVista::garantir()
{
    const int total = tabela->rowCount();
    if (!montarLinha || total == 0 || montadas.size() != total)
        return;
    const auto [primeira, ultima] = linhasEmVista(tabela);
    for (int l = primeira; l <= ultima; ++l) {
        if (montadas.at(l))
            continue;
        montadas[l] = true;
        montarLinha(l);
    }
}

bool WidgetsEmVista::eventFilter(QObject* objeto, QEvent* evento)
{
    // Compared with the viewport kept at the start: the table may be half
    // gone when its viewport's last events come.
    if (objeto == vista && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        garantir();
    return QObject::eventFilter(objeto, evento);
}

} // namespace zuna
