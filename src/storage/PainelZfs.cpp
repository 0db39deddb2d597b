#include "storage/PainelZfs.h"

#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/AbaBesZfs.h"
#include "storage/AbaDatasetsZfs.h"
#include "storage/AbaPoolsZfs.h"
#include "storage/AbaReplicacaoZfs.h"
#include "storage/AbaSnapshotsZfs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

PainelZfs::PainelZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(8);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new Rotulo(QStringLiteral("SISTEMA_DE_ARQUIVOS_ZFS"), 11, Rotulo::Fraco, this));
    topo->addStretch(1);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA_ZFS"), BotaoCyber::Neutra, this);
    ajuda->definirCompacto(true);
    ajuda->setToolTip(QStringLiteral("Explicação completa do ZFS"));
    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloZfs(), ajuda::corpoZfs()); });
    topo->addWidget(ajuda);
    caixa->addLayout(topo);

    abas = new Abas(this);
    abaPools = new AbaPoolsZfs(this);
    abaDatasets = new AbaDatasetsZfs(this);
    abaSnapshots = new AbaSnapshotsZfs(this);
    abaAutoSnap = new AbaAutoSnapZfs(this);
    abaReplicacao = new AbaReplicacaoZfs(this);
    abaBes = new AbaBesZfs(this);
    abas->acrescentar(QStringLiteral("pools"), QStringLiteral("Pools"), abaPools);
    abas->acrescentar(QStringLiteral("datasets"), QStringLiteral("Datasets"), abaDatasets);
    abas->acrescentar(QStringLiteral("snapshots"), QStringLiteral("Snapshots"), abaSnapshots);
    abas->acrescentar(QStringLiteral("autosnap"), QStringLiteral("Auto-Snap"), abaAutoSnap);
    abas->acrescentar(QStringLiteral("repl"), QStringLiteral("Replicação"), abaReplicacao);
    abas->acrescentar(QStringLiteral("be"), QStringLiteral("Boot Env."), abaBes);
    connect(abas, &Abas::mudou, this, [this](const QString&) { trocouDeAba(); });
    caixa->addWidget(abas, 1);
}

PaginaDeAba* PainelZfs::paginaAtual() const
{
    return qobject_cast<PaginaDeAba*>(abas->paginaAtual());
}

void PainelZfs::aoEntrar()
{
    paginaMostrada = paginaAtual();
    if (paginaMostrada)
        paginaMostrada->aoEntrar();
}

void PainelZfs::aoSair()
{
    if (paginaMostrada)
        paginaMostrada->aoSair();
    paginaMostrada = nullptr;
}

void PainelZfs::recarregar()
{
    if (PaginaDeAba* pagina = paginaAtual())
        pagina->recarregar();
}

void PainelZfs::trocouDeAba()
{
    // The user picked another tab: the page left stops (and lets go of a
    // long list, read again when it is shown), the new one is read.
    if (paginaMostrada) {
        paginaMostrada->aoSair();
        Tela::soltarListasDe(paginaMostrada, true);
    }
    paginaMostrada = paginaAtual();
    if (paginaMostrada) {
        Tela::retomarListasDe(paginaMostrada);
        paginaMostrada->aoEntrar();
    }
}

} // namespace zuna
