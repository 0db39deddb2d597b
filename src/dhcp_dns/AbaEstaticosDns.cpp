#include "dhcp_dns/AbaEstaticosDns.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "dhcp_dns/PecasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QMetaObject>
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

    tabelaDeRegistros = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColNome] = QStringLiteral("NOME (DOMAIN)");
    cabecalhos[ColTipo] = QStringLiteral("TIPO");
    cabecalhos[ColEndereco] = QStringLiteral("ENDEREÇO (DATA)");
    cabecalhos[ColComentario] = QStringLiteral("COMENTÁRIO");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaEmLote::formatar(tabelaDeRegistros, cabecalhos, ColComentario, 34);
    tabelaDeRegistros->definirColunaDoNome(ColNome);
    tabelaDeRegistros->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaDeRegistros->definirTipoDaColuna(ColComentario, TipoDeColuna::Comentario);
    tabelaDeRegistros->definirMensagemVazia(QStringLiteral("Nenhum registro local.\n\nServem para dar nome a "
                                                           "equipamentos desta rede sem depender de um DNS externo."));
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaEmLote::soltarAoSair(tabelaDeRegistros, this, geracao, mostrados, {}, TabelaCyber::Soltar::AoDeixarAAba);
    c->addWidget(tabelaDeRegistros, 1);
    // Under the table: the records the list holds that it cannot show.
    auto* resumo = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    resumo->definirQuebraDeLinha(true);
    c->addWidget(resumo);
    tabelaDeRegistros->definirResumo(resumo, [this](int) {
        return dominio::textoDeIlegiveis(ilegiveisMostrados, QStringLiteral("registro"), QStringLiteral("registros"),
                                         false);
    });
}

void AbaEstaticosDns::mostrar(const QList<dns::RegistroLocal>& registros, bool pode)
{
    foco::definirDisponivel(botaoNovoRegistro, pode);
    botaoNovoRegistro->setToolTip(pode ? QString() : dominio::kSomenteLeitura);

    const int esta = ++geracao;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this,
        [registros] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(registros.size());
            for (const dns::RegistroLocal& r : registros) {
                LinhaDaTabela l;
                l.textos = QStringList(NumColunas);
                l.textos[ColNome] = r.name;
                l.textos[ColTipo] = r.type;
                l.textos[ColEndereco] = r.address;
                l.textos[ColComentario] = r.comment;
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, esta, registros, pode](QList<LinhaDaTabela>& linhas) {
            if (esta != geracao)
                return;
            // The rows act on the copies taken now; the list they replace is
            // freed on a pool thread once the old actions are gone.
            QList<dns::RegistroLocal> velhos = std::exchange(mostrados, registros);
            const QList<dns::RegistroLocal> copias = registros;
            tabelaDeRegistros->definirChaveDaLinha(
                [copias](int linha) { return QString::number(copias.value(linha).id); });
            tabelaDeRegistros->definirAcoes(ColAcoes, [this, copias, pode](int linha) -> QList<AcaoDaLinha> {
                if (linha < 0 || linha >= copias.size())
                    return {};
                const dns::RegistroLocal r = copias.at(linha);
                // Queued: the dialog opens after the click is over.
                AcaoDaLinha editar =
                    AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("este registro"), pode, [this, r] {
                        QMetaObject::invokeMethod(this, [this, r] { emit pediuEditar(r); }, Qt::QueuedConnection);
                    });
                editar.principal = true;
                return {editar,
                        AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("este registro"), pode, [this, r] {
                            QMetaObject::invokeMethod(this, [this, r] { emit pediuRemover(r); },
                                                      Qt::QueuedConnection);
                        })};
            });
            tabelaEmLote::preencher(tabelaDeRegistros, std::move(linhas), ColComentario);
            tabelaEmLote::soltarEmSegundoPlano(std::move(velhos));
        });
}

} // namespace zuna
