#include "dhcp_dns/AbaCacheDns.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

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

    tabelaDoCache = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColDominio] = QStringLiteral("DOMÍNIO");
    cabecalhos[ColTtl] = QStringLiteral("TTL (SEC)");
    cabecalhos[ColTipo] = QStringLiteral("TIPO");
    cabecalhos[ColResultado] = QStringLiteral("RESULTADO / IP");
    tabelaEmLote::formatar(tabelaDoCache, cabecalhos, ColDominio, 34);
    tabelaDoCache->definirTipoDaColuna(ColDominio, TipoDeColuna::Nome);
    tabelaDoCache->definirTipoDaColuna(ColTtl, TipoDeColuna::Numero);
    tabelaDoCache->definirTipoDaColuna(ColResultado, TipoDeColuna::Endereco);
    tabelaDoCache->definirMensagemVazia(QStringLiteral("O cache está vazio."));
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaDoCache->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDoCache, &TabelaCyber::listaSolta, this, [this] { ++geracao; });
    c->addWidget(tabelaDoCache, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaDoCache->definirResumo(rotuloDoCache, [this](int linhas) {
        const QString ilegiveis =
            dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("entrada"), QStringLiteral("entradas"), true);
        return QStringLiteral("%1 nome(s) na memória do servidor.%2")
            .arg(QString::number(linhas), ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis);
    });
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
    const int esta = ++geracao;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this,
        [entradas] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(entradas.size());
            for (const dominio::dns::EntradaDeCache& e : entradas) {
                LinhaDaTabela l;
                l.textos = QStringList(NumColunas);
                l.textos[ColDominio] = e.name;
                l.textos[ColTtl] = textoDoTtl(e.ttl);
                l.textos[ColTipo] = e.type;
                l.textos[ColResultado] = e.data;
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, esta](QList<LinhaDaTabela>& linhas) {
            if (esta == geracao)
                tabelaEmLote::preencher(tabelaDoCache, std::move(linhas), ColDominio);
        });
    foco::definirDisponivel(botaoLimparCache, pode);
    botaoLimparCache->setToolTip(pode ? kDicaDoLimparCache : dominio::kSomenteLeitura);
}

} // namespace zuna
