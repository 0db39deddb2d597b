#include "dhcp_dns/AbaCacheDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace {

const QString kDicaDoLimparCache = QStringLiteral("Faz o servidor esquecer o que aprendeu e perguntar de novo");

} // namespace

AbaCacheDns::AbaCacheDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = pecasDns::colunaDaPagina(this, 6);
    auto* topo = new QHBoxLayout;
    rotuloDoCache = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    rotuloDoCache->definirQuebraDeLinha(true);
    topo->addWidget(rotuloDoCache);
    topo->addStretch(1);
    botaoLimparCache = new BotaoCyber(QStringLiteral("LIMPAR CACHE"), BotaoCyber::Atencao, this);
    botaoLimparCache->definirCompacto(true);
    botaoLimparCache->setToolTip(kDicaDoLimparCache);
    topo->addWidget(botaoLimparCache);
    c->addLayout(topo);
    connect(botaoLimparCache, &QAbstractButton::clicked, this, &AbaCacheDns::pediuLimpar);

    tabelaDoCache = new TabelaDeWidgets(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColDominio] = QStringLiteral("DOMÍNIO");
    cabecalhos[ColTtl] = QStringLiteral("TTL (SEC)");
    cabecalhos[ColTipo] = QStringLiteral("TIPO");
    cabecalhos[ColResultado] = QStringLiteral("RESULTADO / IP");
    pecasDns::formatarTabela(tabelaDoCache, cabecalhos, ColDominio);
    tabelaDoCache->definirMensagemVazia(QStringLiteral("O cache está vazio."));
    c->addWidget(tabelaDoCache, 1);
}

QString AbaCacheDns::textoDoTtl(qint64 t)
{
    if (t < 1)
        return QStringLiteral("—");
    if (t < 60)
        return QStringLiteral("%1 s").arg(t);
    if (t < 3600)
        return QStringLiteral("%1 min").arg(t / 60);
    return QStringLiteral("%1 h").arg(t / 3600);
}

void AbaCacheDns::mostrar(const QList<dominio::dns::EntradaDeCache>& entradas, bool pode)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(qMin<qsizetype>(entradas.size(), kLimite));
    for (const dominio::dns::EntradaDeCache& e : entradas) {
        if (linhas.size() == kLimite)
            break;
        LinhaDaTabelaDeWidgets l;
        l.textos = QStringList(NumColunas);
        l.textos[ColDominio] = e.name;
        l.textos[ColTtl] = textoDoTtl(e.ttl);
        l.textos[ColTipo] = e.type;
        l.textos[ColResultado] = e.data;
        linhas.append(l);
    }
    tabelaDoCache->preencherEmLote(linhas, kLimite);
    QString texto = QStringLiteral("%1 nome(s) na memória do servidor.").arg(entradas.size());
    if (entradas.size() > kLimite)
        texto += QStringLiteral(" A tabela mostra os primeiros %1 (+%2).")
                     .arg(QString::number(kLimite), QString::number(entradas.size() - kLimite));
    rotuloDoCache->definirTexto(texto);
    botaoLimparCache->setEnabled(pode);
    botaoLimparCache->setToolTip(pode ? kDicaDoLimparCache : dominio::kSomenteLeitura);
}

} // namespace zuna
