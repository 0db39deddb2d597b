#include "monitoring/AbaRedeRecursos.h"

#include "core/Formatos.h"
#include "monitoring/PecasDeRecursos.h"
#include "shell/LeituraDaTabela.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;

namespace {

QString ouTraco(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

} // namespace

AbaRedeRecursos::AbaRedeRecursos(QWidget* pai) : PaginaDeAba(pai)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    const QStringList colunas = {QStringLiteral("INTERFACE"), QStringLiteral("IP"),      QStringLiteral("MAC"),
                                 QStringLiteral("MTU"),       QStringLiteral("RX"),      QStringLiteral("TX"),
                                 QStringLiteral("ERROS"),     QStringLiteral("SITUAÇÃO")};
    tabelaRede = pecasRecursos::novaTabela("tabelaRede", colunas, QStringLiteral("Nenhuma interface de rede."));
    tabelaRede->definirTipoDaColuna(1, TipoDeColuna::Endereco);
    tabelaRede->definirTipoDaColuna(2, TipoDeColuna::Endereco);
    tabelaRede->definirTipoDaColuna(3, TipoDeColuna::Numero);
    tabelaRede->definirTipoDaColuna(4, TipoDeColuna::Numero);
    tabelaRede->definirTipoDaColuna(5, TipoDeColuna::Numero);
    tabelaRede->definirTipoDaColuna(6, TipoDeColuna::Numero);
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaRede->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaRede, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas;
        ++solturas;
    });
    v->addWidget(tabelaRede, 1);
}

void AbaRedeRecursos::aoEntrar()
{
    rec::pedirRede(this, [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<rec::InterfaceRede>& l,
                                                  const QString& erro) {
        if (solta != solturas)
            return; // asked before the list was let go: the next entry reads again
        leituraDaTabela::dizerResposta(this, tabelaRede, ok, l, erro,
                                       {QStringLiteral("interface"), QStringLiteral("interfaces"), true},
                                       [this](const auto& lidas) { aplicarRede(lidas); });
    });
}

void AbaRedeRecursos::aplicarRede(const QList<rec::InterfaceRede>& interfaces)
{
    // Thousands of interfaces: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, interfaces.size(),
        [interfaces] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(interfaces.size());
            for (const rec::InterfaceRede& i : interfaces) {
                LinhaDaTabela l;
                l.textos = {i.iface,
                            ouTraco(i.ip),
                            ouTraco(i.mac),
                            QString::number(i.mtu),
                            dominio::formatarTaxa(i.rxKbs),
                            dominio::formatarTaxa(i.txKbs),
                            QStringLiteral("%1 / %2").arg(QString::number(i.rxErros), QString::number(i.txErros)),
                            ouTraco(i.estado)};
                if (i.rxErros > 0 || i.txErros > 0)
                    l.definirTom(6, Rotulo::Atencao);
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                tabelaRede->preencherEmLote(std::move(linhas));
        });
}

} // namespace zuna
