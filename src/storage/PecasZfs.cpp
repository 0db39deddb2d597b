#include "storage/PecasZfs.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "storage/Zfs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonValue>

namespace zuna::pecaszfs {

QWidget* montarCabecalho(const QString& titulo, const QList<QWidget*>& botoes, QWidget* pai)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(6);
    auto* rotulo = new Rotulo(titulo, 11, Rotulo::Fraco, linha);
    if (titulo.size() > 48)
        rotulo->definirQuebraDeLinha(true);
    caixa->addWidget(rotulo);
    caixa->addStretch(1);
    for (QWidget* b : botoes)
        caixa->addWidget(b);
    // Tab goes along the row as it reads, whatever order the buttons were made in.
    for (qsizetype i = 1; i < botoes.size(); ++i)
        QWidget::setTabOrder(botoes.at(i - 1), botoes.at(i));
    return linha;
}

void indisponiveisSeSomenteLeitura(const QList<BotaoCyber*>& botoes)
{
    if (Tela::podeAlterar())
        return;
    for (BotaoCyber* b : botoes)
        desabilitarComMotivo(b, b->text(), QStringLiteral("sua sessão é somente leitura."));
}

TabelaCyber* criarTabela(QWidget* pai, const QStringList& cabecalhos)
{
    auto* t = new TabelaCyber(pai);
    t->setColumnCount(int(cabecalhos.size()));
    t->setHorizontalHeaderLabels(cabecalhos);
    t->verticalHeader()->setDefaultSectionSize(34);
    return t;
}

void soltarAoDeixar(TabelaCyber* tabela, QObject* dono, std::function<void()> soltar)
{
    tabela->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    QObject::connect(tabela, &TabelaCyber::listaSolta, dono, [tabela, soltar = std::move(soltar)] {
        tabela->soltarFuncoesDasLinhas();
        soltar();
    });
}

AcaoDaLinha acaoDeTexto(const QString& texto, BotaoCyber::Variante variante, bool podeAlterar,
                        std::function<void()> acionar, const QString& dica)
{
    AcaoDaLinha a = AcaoDaLinha::botao(texto, variante, podeAlterar, std::move(acionar));
    if (podeAlterar || Tela::podeAlterar())
        a.dica = dica;
    else
        a.dica = recusaSomenteLeitura(texto);
    return a;
}

void desabilitarAcao(AcaoDaLinha& acao, const QString& nome, const QString& motivo)
{
    acao.habilitada = false;
    acao.dica = QStringLiteral("%1: %2").arg(nome, motivo);
}

bool confirmarDestruicao(QWidget* pai, const QString& titulo, const QString& texto, const QString& palavra,
                         const QString& ato)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("<b>Isto não tem desfazer.</b>"), Rotulo::Perigo);
    d.exigirDigitar(palavra);
    d.definirBotoes(ato, BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

QString formatarTamanho(qint64 bytes)
{
    return bytes < 0 ? QStringLiteral("—") : dominio::formatarBytes(bytes);
}

QString textoComoLido(const QJsonValue& valor)
{
    if (valor.isString())
        return valor.toString();
    if (valor.isDouble())
        return QString::number(valor.toDouble(), 'g', 17);
    if (valor.isBool())
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

Tela::ConferenciaDoEditor conferenciaDoSnapshot(const QString& dataset, const QString& nome)
{
    return conferenciaPorLeitura<QList<dominio::zfs::Snapshot>>(
        [](const QObject* contexto, dominio::zfs::AoLerLista<dominio::zfs::Snapshot> aoLer) {
            dominio::zfs::pedirSnapshots(contexto, std::move(aoLer));
        },
        [dataset, nome](const QList<dominio::zfs::Snapshot>& snapshots) {
            return dominio::zfs::snapshotNaLista(snapshots, dataset, nome);
        });
}

} // namespace zuna::pecaszfs
