#include "virtualization/AbaRedesVirtuais.h"

#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

QString ouTravessao(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

} // namespace

AbaRedesVirtuais::AbaRedesVirtuais(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* barra = new QHBoxLayout;
    resumo = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    barra->addWidget(resumo, 1);
    botaoCriar = new BotaoCyber(QStringLiteral("CRIAR_REDE"), BotaoCyber::Primaria, this);
    botaoCriar->definirCompacto(true);
    barra->addWidget(botaoCriar);
    coluna->addLayout(barra);
    connect(botaoCriar, &BotaoCyber::clicked, this, [this] { abrirRede(); });

    auto* dica =
        new Rotulo(QStringLiteral("Uma rede ligada a uma placa põe a máquina virtual na mesma rede da empresa. "
                                  "Uma rede com NAT deixa a máquina sozinha, saindo para a internet pelo "
                                  "equipamento."),
                   11, Rotulo::Fraco, this);
    dica->definirQuebraDeLinha(true);
    coluna->addWidget(dica);

    tabela = new TabelaCyber(this);
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("REDE"), QStringLiteral("TIPO"), QStringLiteral("PLACA"),
                                       QStringLiteral("FAIXA"), QStringLiteral("SAI PELO EQUIPAMENTO"),
                                       QStringLiteral("AÇÕES")});
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(ColFaixa, QHeaderView::Stretch);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(
        QStringLiteral("Nenhuma rede virtual.\n\nSem rede, a máquina virtual liga sem nenhuma placa — ela não alcança "
                       "nada."));
    coluna->addWidget(tabela, 1);
}

void AbaRedesVirtuais::preencher(const QList<vz::RedeVirtual>& redes, const QList<QString>& placasDoEquipamento)
{
    lista = redes;
    placas = placasDoEquipamento;
    const bool podeAlterar = Tela::podeAlterar();
    botaoCriar->setEnabled(podeAlterar);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    for (const vz::RedeVirtual& r : std::as_const(lista)) {
        LinhaDaTabela l;
        l.textos = {r.nome,
                    ouTravessao(r.tipo),
                    ouTravessao(r.interface),
                    ouTravessao(r.subrede),
                    r.nat ? QStringLiteral("SIM") : QStringLiteral("não"),
                    QString()};
        linhas.append(l);
    }
    const int deFora = tabela->preencherEmLote(linhas, kLimiteDeLinhas);
    for (int i = 0; i < tabela->rowCount(); ++i) {
        BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta rede"), podeAlterar);
        connect(remover, &BotaoDeAcao::clicked, this, [this, r = lista.at(i)] { confirmarRemocaoDaRede(r); });
        tabela->setCellWidget(i, ColAcoes, celulaDeAcoes({remover}));
    }
    resumo->definirTexto(QStringLiteral("%1 rede(s) virtual(is).").arg(lista.size()));
    if (deFora > 0)
        mostrarAviso(QStringLiteral("Mostrando %1 redes; %2 ficaram de fora.").arg(tabela->rowCount()).arg(deFora),
                     Rotulo::Atencao);
}

void AbaRedesVirtuais::abrirRede()
{
}

void AbaRedesVirtuais::confirmarRemocaoDaRede(const vz::RedeVirtual&)
{
}

} // namespace zuna
