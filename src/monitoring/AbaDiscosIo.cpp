#include "monitoring/AbaDiscosIo.h"

#include "core/Formatos.h"
#include "monitoring/PecasDeRecursos.h"
#include "shell/BarraProgresso.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;
using dominio::formatarBytes;
using dominio::formatarPercentual;
using dominio::formatarTaxa;

namespace {
// Rows each table keeps in view however short the window.
constexpr int kLinhasAMostrar = 3;
} // namespace

AbaDiscosIo::AbaDiscosIo(QWidget* pai) : PaginaDeAba(pai)
{
    // One table above the other, each the tab's whole width: side by side,
    // beside the open sidebar of a 1280x720 window, neither half held its
    // columns, and the rates, the sizes and the mount points were cut. Each
    // keeps a few rows; on a short window the two scroll as a whole.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 8, 0, 0);
    QScrollArea* rolagem = pecasRecursos::rolagem(this);
    raiz->addWidget(rolagem, 1);
    auto* v = new QVBoxLayout(rolagem->widget());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(pecasRecursos::titulo(QStringLiteral("DISPOSITIVOS"), Rotulo::Ciano));
    const QStringList dispositivos = {QStringLiteral("DISPOSITIVO"), QStringLiteral("OPERAÇÕES/s"),
                                      QStringLiteral("LEITURA"), QStringLiteral("ESCRITA"), QStringLiteral("OCUPADO")};
    tabelaDispositivos =
        pecasRecursos::novaTabela("tabelaDispositivos", dispositivos, QStringLiteral("Nenhum disco medido."));
    // The rates and the load are numbers with their unit: read whole.
    for (int coluna = 1; coluna < dispositivos.size(); ++coluna)
        tabelaDispositivos->definirTipoDaColuna(coluna, TipoDeColuna::Numero);
    tabelaDispositivos->mostrarAoMenos(kLinhasAMostrar);
    v->addWidget(tabelaDispositivos, 1);
    v->addWidget(pecasRecursos::titulo(QStringLiteral("ESPAÇO"), Rotulo::Magenta));
    const QStringList montagens = {QStringLiteral("MONTAGEM"), QStringLiteral("SISTEMA DE ARQUIVOS"),
                                   QStringLiteral("TOTAL"), QStringLiteral("USADO"), QStringLiteral("OCUPAÇÃO")};
    tabelaMontagens =
        pecasRecursos::novaTabela("tabelaMontagens", montagens, QStringLiteral("Nenhum sistema de arquivos montado."));
    // A mount point is a path: its last components tell it apart. The sizes
    // and the share used are numbers.
    enum { ColMontagem, ColSistema, ColTotal, ColUsado, ColOcupacao };
    tabelaMontagens->definirTipoDaColuna(ColMontagem, TipoDeColuna::Caminho);
    for (const int coluna : {ColTotal, ColUsado, ColOcupacao})
        tabelaMontagens->definirTipoDaColuna(coluna, TipoDeColuna::Numero);
    tabelaMontagens->mostrarAoMenos(kLinhasAMostrar);
    v->addWidget(tabelaMontagens, 1);
    // Both tables come from one read, again each time this tab is shown: when
    // a long one is let go while the tab is left, the other goes with it.
    for (TabelaCyber* tabela : {tabelaDispositivos, tabelaMontagens}) {
        tabela->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
        connect(tabela, &TabelaCyber::listaSolta, this, [this, tabela] {
            ++geracaoDasLinhas;
            ++solturas;
            TabelaCyber* outra = tabela == tabelaDispositivos ? tabelaMontagens : tabelaDispositivos;
            if (outra->rowCount() > 0)
                outra->limparLendo();
        });
    }
}

void AbaDiscosIo::aoEntrar()
{
    rec::pedirDiscosIo(this, [this, solta = solturas](bool ok, const rec::DiscosIo& d, const QString& erro) {
        if (solta != solturas)
            return; // asked before the list was let go: the next entry reads again
        if (ok) {
            aplicarDiscos(d);
            // Beside the tables: the devices and mounts they cannot show.
            const QStringList ditos{dominio::textoDeIlegiveis(d.dispositivosIlegiveis, QStringLiteral("dispositivo"),
                                                              QStringLiteral("dispositivos"), false),
                                    dominio::textoDeIlegiveis(d.montagensIlegiveis, QStringLiteral("montagem"),
                                                              QStringLiteral("montagens"), true)};
            mostrarInformacao(ditos.join(QLatin1Char(' ')).trimmed(), Rotulo::Atencao);
        } else {
            mostrarAviso(erro, Rotulo::Perigo);
            tabelaDispositivos->marcarFalhaDeLeitura(erro);
            tabelaMontagens->marcarFalhaDeLeitura(erro);
        }
    });
}

void AbaDiscosIo::aplicarDiscos(const rec::DiscosIo& discos)
{
    // Thousands of disks and mounts: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<Linhas>(
        this, discos.dispositivos.size() + discos.montagens.size(),
        [discos] {
            Linhas r;
            r.dispositivos.reserve(discos.dispositivos.size());
            for (const rec::DispositivoIo& d : discos.dispositivos) {
                LinhaDaTabela l;
                l.textos = {d.dev, dominio::formatarDecimal(d.tps, 1), formatarTaxa(d.leituraKbs),
                            formatarTaxa(d.escritaKbs), formatarPercentual(d.ocupadoPct, 1)};
                r.dispositivos.append(std::move(l));
            }
            r.montagens.reserve(discos.montagens.size());
            for (const rec::Montagem& m : discos.montagens) {
                LinhaDaTabela l;
                l.textos = {m.ponto, m.fs, formatarBytes(m.totalBytes), formatarBytes(m.usadoBytes),
                            QStringLiteral("%1%").arg(m.pct)};
                // The level colour of the threshold, as a fixed colour of this theme.
                l.cores = {QColor(), QColor(), QColor(), QColor(), BarraProgresso::corDoLimiar(m.pct)};
                r.montagens.append(std::move(l));
            }
            return r;
        },
        [this, geracao](Linhas& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            tabelaDispositivos->preencherEmLote(std::move(linhas.dispositivos));
            tabelaMontagens->preencherEmLote(std::move(linhas.montagens));
        });
}

} // namespace zuna
