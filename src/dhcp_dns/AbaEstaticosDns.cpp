#include "dhcp_dns/AbaEstaticosDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace dns = dominio::dns;

AbaEstaticosDns::AbaEstaticosDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = pecasDns::colunaDaPagina(this, 6);
    auto* topo = new QHBoxLayout;
    topo->addWidget(pecasDns::nota(QStringLiteral("Nomes que só existem nesta rede."), this));
    topo->addStretch(1);
    botaoNovoRegistro = new BotaoCyber(QStringLiteral("NOVO REGISTRO"), BotaoCyber::Primaria, this);
    botaoNovoRegistro->definirCompacto(true);
    topo->addWidget(botaoNovoRegistro);
    c->addLayout(topo);
    connect(botaoNovoRegistro, &QAbstractButton::clicked, this, &AbaEstaticosDns::pediuNovo);

    tabelaDeRegistros = new TabelaDeWidgets(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColNome] = QStringLiteral("NOME (DOMAIN)");
    cabecalhos[ColTipo] = QStringLiteral("TIPO");
    cabecalhos[ColEndereco] = QStringLiteral("ENDEREÇO (DATA)");
    cabecalhos[ColComentario] = QStringLiteral("COMENTÁRIO");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasDns::formatarTabela(tabelaDeRegistros, cabecalhos, ColComentario);
    tabelaDeRegistros->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeRegistros->definirMensagemVazia(QStringLiteral("Nenhum registro local.\n\nServem para dar nome a "
                                                           "equipamentos desta rede sem depender de um DNS externo."));
    c->addWidget(tabelaDeRegistros, 1);
    // The cap has its own line: the notice line keeps the message of the change that just ran.
    rotuloDoLimite = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    rotuloDoLimite->definirQuebraDeLinha(true);
    rotuloDoLimite->hide();
    c->addWidget(rotuloDoLimite);
}

void AbaEstaticosDns::mostrar(const QList<dns::RegistroLocal>& registros, bool pode)
{
    botaoNovoRegistro->setEnabled(pode);
    botaoNovoRegistro->setToolTip(pode ? QString() : dominio::kSomenteLeitura);

    // Only the rows the table shows are built.
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(qMin<qsizetype>(registros.size(), kLimite));
    for (const dns::RegistroLocal& r : registros) {
        if (linhas.size() == kLimite)
            break;
        LinhaDaTabelaDeWidgets l;
        l.textos = QStringList(NumColunas);
        l.textos[ColNome] = r.name;
        l.textos[ColTipo] = r.type;
        l.textos[ColEndereco] = r.address;
        l.textos[ColComentario] = r.comment;
        linhas.append(l);
    }
    tabelaDeRegistros->preencherEmLote(linhas, kLimite);
    const qsizetype deFora = registros.size() - linhas.size();
    for (int i = 0; i < tabelaDeRegistros->rowCount(); ++i) {
        const dns::RegistroLocal r = registros.at(i);
        auto* editar = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("este registro"), pode);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("este registro"), pode);
        // Queued: the dialog opens after the click, so a reload meanwhile never
        // deletes a button inside its own signal.
        connect(
            editar, &QAbstractButton::clicked, this, [this, r] { emit pediuEditar(r); }, Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, r] { emit pediuRemover(r); }, Qt::QueuedConnection);
        tabelaDeRegistros->setCellWidget(i, ColAcoes, celulaDeAcoes({editar, remover}));
    }
    rotuloDoLimite->definirTexto(deFora > 0 ? QStringLiteral("A tabela mostra os primeiros %1 registros (+%2).")
                                                  .arg(QString::number(kLimite), QString::number(deFora))
                                            : QString());
    rotuloDoLimite->setVisible(deFora > 0);
}

} // namespace zuna
