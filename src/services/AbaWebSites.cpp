#include "services/AbaWebSites.h"

#include "core/Formatos.h"
#include "core/Preservacao.h"
#include "services/PecasDeServico.h"
#include "shell/LeituraDaTabela.h"
#include "shell/AvisoNoCampo.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zuna {

namespace {

} // namespace

using dominio::servidorweb::Site;
namespace web = dominio::servidorweb;

namespace {

int inteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

AbaWebSites::AbaWebSites(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    rotuloContagem = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    botaoAdicionarSite = new BotaoCyber(QStringLiteral("ADICIONAR_SITE"), BotaoCyber::Primaria, this);
    botaoAdicionarSite->definirCompacto(true);
    topo->addWidget(rotuloContagem);
    topo->addStretch(1);
    topo->addWidget(botaoAdicionarSite);
    coluna->addLayout(topo);

    tabelaSites = new TabelaCyber(this);
    tabelaEmLote::formatar(tabelaSites,
                           {QString(), QStringLiteral("SITE"), QStringLiteral("APELIDOS"), QStringLiteral("PASTA"),
                            QStringLiteral("PORTA"), QStringLiteral("PHP"), QStringLiteral("COMENTÁRIO"),
                            QStringLiteral("AÇÕES")},
                           ColPasta);
    tabelaSites->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaSites->definirTipoDaColuna(ColApelidos, TipoDeColuna::Comentario);
    tabelaSites->definirTipoDaColuna(ColPasta, TipoDeColuna::Caminho);
    tabelaSites->definirTipoDaColuna(ColPorta, TipoDeColuna::Numero);
    tabelaSites->definirTipoDaColuna(ColComentario, TipoDeColuna::Comentario);
    tabelaSites->definirMensagemVazia(
        QStringLiteral("Nenhum site configurado por aqui.\n\nUm site diz qual pasta responde por qual endereço."));
    tabelaSites->definirColunaDoNome(ColSite);
    // The screen reads the sites again each time it is shown: a long list
    // goes whole while it is left, and the editor waits for the next read.
    tabelaEmLote::soltarAoSair(tabelaSites, this, geracaoDasLinhas, lidos, [this] { listaLida = false; });
    // The count speaks of the sites shown: none while none are.
    tabelaSites->definirResumo(rotuloContagem, [this](int) { return contagemMostrada; });
    coluna->addWidget(tabelaSites, 1);
    // A row's actions wait while an order on its site runs.
    connect(this, &PaginaDeAba::ordensMudaram, tabelaSites->viewport(), [this] { tabelaSites->viewport()->update(); });

    coluna->addWidget(servicos::rotuloFixo(QStringLiteral("O primeiro site de uma porta atende também os endereços que "
                                                          "não batem com nenhum outro."),
                                           11, Rotulo::Fraco, this));

    connect(botaoAdicionarSite, &QAbstractButton::clicked, this, [this] { abrirSite(Site(), true); });
}

namespace {

// The rows of a site list, built off the GUI thread.
struct SitesMontados {
    QList<LinhaDaTabela> linhas;
};

SitesMontados montarSites(const QList<Site>& sites)
{
    static const QRegularExpression separador(QStringLiteral("[ ,]+"));
    SitesMontados m;
    m.linhas.reserve(sites.size());
    for (const Site& s : sites) {
        const QStringList nomes = s.server_alias.split(separador, Qt::SkipEmptyParts);
        const QString textoDosApelidos = nomes.isEmpty() ? QStringLiteral("—") : nomes.first();
        LinhaDaTabela l;
        l.textos = {QString(),
                    s.server_name,
                    textoDosApelidos,
                    s.document_root,
                    QString::number(s.port),
                    s.php_enabled ? QStringLiteral("PHP") : QStringLiteral("—"),
                    s.comment.isEmpty() ? QStringLiteral("—") : s.comment,
                    QString()};
        // The aliases' tooltip lists them, bounded; the other cells show their whole text.
        if (nomes.size() >= 2)
            l.dicas = {QString(), QString(), dominio::listaLimitada(nomes, QStringLiteral(", "))};
        if (nomes.size() >= 2)
            l.acrescentarSufixo(AbaWebSites::ColApelidos, sufixoDeMais(nomes.size() - 1));
        if (!s.enabled)
            for (int c = AbaWebSites::ColSite; c <= AbaWebSites::ColComentario; ++c)
                l.definirTom(c, Rotulo::Fraco);
        m.linhas.append(std::move(l));
    }
    return m;
}

} // namespace

void AbaWebSites::aplicarSites(const QList<Site>& sites, qsizetype ilegiveis)
{
    lidos = sites;
    listaLida = true;
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarEmSegundoPlano<SitesMontados>(
        this, [sites] { return montarSites(sites); },
        [this, geracao, sites, ilegiveis](SitesMontados& m) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostrados = ilegiveis;
            mostrarSites(sites, m.linhas);
        });
}

void AbaWebSites::mostrarSites(const QList<Site>& sites, QList<LinhaDaTabela>& linhas)
{
    const bool pode = Tela::podeAlterar();
    tabelaSites->definirChaveDaLinha([sites](int linha) {
        const Site s = sites.value(linha);
        return QStringLiteral("%1:%2:%3").arg(QString::number(s.id), s.server_name, QString::number(s.port));
    });
    // A site is changed by its number (0: it has none to act on).
    tabelaSites->definirIdDaLinha([sites](int linha) {
        const int id = sites.value(linha).id;
        return id > 0 ? QString::number(id) : QString();
    });
    marcarEstados(sites);
    tabelaSites->definirAcoes(ColAcoes, [this, sites, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= sites.size())
            return {};
        const Site s = sites.at(linha);
        const QString alvo = QStringLiteral("este site");
        const bool andamento = ordemEmAndamento(chaveDe(s, false));
        AcaoDaLinha editar =
            AcaoDaLinha::icone(QStringLiteral("editar"), alvo, pode, [this, s] { abrirSite(s, false); });
        editar.principal = true;
        return {servicos::emAndamento(AcaoDaLinha::icone(s.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"),
                                                         alvo, pode, [this, s] { alternarSite(s); }),
                                      andamento),
                servicos::emAndamento(editar, andamento),
                servicos::emAndamento(
                    AcaoDaLinha::icone(QStringLiteral("remover"), alvo, pode, [this, s] { confirmarRemocao(s); }),
                    andamento)};
    });
    tabelaEmLote::preencher(tabelaSites, std::move(linhas), ColPasta);
}

void AbaWebSites::marcarEstados(const QList<Site>& sites)
{
    qsizetype noAr = 0;
    for (const Site& s : sites)
        noAr += s.enabled ? 1 : 0;
    // Saved changes wait for APLICAR and the appliance does not say which:
    // each row says what is saved, never that it is on the air.
    const bool pendente = pendenteNoEquipamento;
    QList<bool> mudado;
    if (pendente && !mudadosAqui.isEmpty()) {
        mudado.reserve(sites.size());
        for (const Site& s : sites)
            mudado.append(mudadosAqui.contains(chaveDaMudanca(s)));
    }
    tabelaSites->definirSelos(ColSelo, [sites, pendente, mudado](int linha) -> QList<SeloDaCelula> {
        const Site s = sites.value(linha);
        if (pendente) {
            QList<SeloDaCelula> selos{
                {s.enabled ? QStringLiteral("GRAVADO NO AR") : QStringLiteral("GRAVADO FORA"),
                 s.enabled ? Selo::Ciano : Selo::Fraco,
                 QStringLiteral("É o que está gravado. O equipamento tem mudanças gravadas que ainda não valem e não "
                                "diz quais: se este site está no ar só se sabe depois de APLICAR.")}};
            if (mudado.value(linha))
                selos.append(seloAAplicar());
            return selos;
        }
        const bool noAr = s.enabled;
        return {SeloDaCelula{noAr ? QStringLiteral("NO AR") : QStringLiteral("FORA"), noAr ? Selo::Ok : Selo::Fraco,
                             QString()}};
    });
    contagemMostrada = dominio::contagemComIlegiveis(
        pendente ? QStringLiteral("%1 site(s), %2 gravado(s) no ar; há mudanças que ainda NÃO valem no equipamento.")
                       .arg(QString::number(sites.size()), QString::number(noAr))
                 : QStringLiteral("%1 site(s), %2 no ar.").arg(QString::number(sites.size()), QString::number(noAr)),
        ilegiveisMostrados, QStringLiteral("site"), QStringLiteral("sites"), false);
}

QString AbaWebSites::chaveDaMudanca(const Site& site)
{
    return QStringLiteral("%1:%2").arg(site.server_name.trimmed().toLower(), QString::number(site.port));
}

QString AbaWebSites::chaveDe(const Site& site, bool novo)
{
    return novo ? QStringLiteral("site-novo") : QStringLiteral("site:%1").arg(site.id);
}

void AbaWebSites::alternarSite(Site site)
{
    // One order per site (and one for a new site) at a time.
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chaveDe(site, false)))
        return;
    if (const QString recusa = web::validarNumeroDoSite(site); !recusa.isEmpty()) {
        mostrarAviso(recusa, Rotulo::Perigo);
        return;
    }
    if (!comecarOrdem(chaveDe(site, false)))
        return;
    const QString chave = chaveDe(site, false);
    web::alternarSite(this, site.id, !site.enabled,
                      concluirOrdem(chave, [this, mudado = chaveDaMudanca(site)](const dominio::ResultadoDeAlteracao& r) {
                          if (!r.ok)
                              return;
                          mudadosAqui.insert(mudado);
                          emit mudancaGravada();
                      }));
}

void AbaWebSites::definirPendenteNoEquipamento(bool pendente)
{
    // With nothing waiting, nothing changed here waits either.
    if (!pendente)
        mudadosAqui.clear();
    if (pendente == pendenteNoEquipamento)
        return;
    pendenteNoEquipamento = pendente;
    // The rows shown keep their place (a read that failed meanwhile is not
    // undone by them coming back); their badges and count say it anew.
    if (tabelaSites->rowCount() > 0)
        marcarEstados(lidos);
    tabelaSites->definirResumo(rotuloContagem, [this](int) { return contagemMostrada; });
}

void AbaWebSites::abrirSite(Site original, bool novo)
{
    editarSite(original, novo, original, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaWebSites::editarSite(const Site& original, bool novo, const Site& mostrado,
                             const dominio::ResultadoDeAlteracao& recusa)
{
    const QString chave = chaveDe(original, novo);
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    if (!listaLida) {
        mostrarAviso(leituraDaTabela::semALista(
                         tabelaSites, QStringLiteral("a lista de sites"),
                         QStringLiteral("A lista de sites ainda não foi lida; espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    if (!novo) {
        if (const QString recusa = web::validarNumeroDoSite(original); !recusa.isEmpty()) {
            mostrarAviso(recusa, Rotulo::Perigo);
            return;
        }
    }
    // The list the name and port are checked against is the one shown now.
    const QList<Site> outros = lidos;
    Dialogo d(novo ? QStringLiteral("Novo site") : QStringLiteral("Site %1").arg(original.server_name), this);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason: beside the field it names, else on top.
    const bool recusado = !recusa.ok;
    d.acrescentarTexto(QStringLiteral("Um site diz qual <b>pasta</b> o servidor entrega quando alguém pede um "
                                      "<b>endereço</b> numa <b>porta</b>."),
                       Rotulo::Texto);
    CampoCyber* endereco =
        d.acrescentarCampoRotulado(QStringLiteral("Endereço do site"), QStringLiteral("exemplo.com.br"), false);
    endereco->definirValor(mostrado.server_name);
    CampoCyber* porta = d.acrescentarCampoRotulado(QStringLiteral("Porta"), QStringLiteral("80"), false);
    porta->definirValor(novo && !recusado ? QStringLiteral("80") : QString::number(mostrado.port));
    CampoCyber* outrosEnderecos = d.acrescentarCampoRotulado(
        QStringLiteral("Outros endereços"), QStringLiteral("www.exemplo.com.br loja.exemplo.com.br"), false);
    outrosEnderecos->definirValor(mostrado.server_alias);
    CampoCyber* pasta =
        d.acrescentarCampoRotulado(QStringLiteral("Pasta do site"), QStringLiteral("/usr/local/www/site"), false);
    pasta->definirValor(mostrado.document_root);
    d.acrescentarTexto(QStringLiteral("A pasta é criada na hora de aplicar, se ainda não existir."), Rotulo::Fraco);
    // A stored value the form does not offer stays, marked, and goes back as it was.
    web::Opcoes regras = web::opcoesAllowOverride();
    const QString atual = original.allow_override.isEmpty() ? QStringLiteral("All") : original.allow_override;
    const QString escolhida = mostrado.allow_override.isEmpty() ? QStringLiteral("All") : mostrado.allow_override;
    bool conhecida = false;
    for (const auto& [valor, texto] : regras)
        conhecida = conhecida || valor == atual;
    if (!conhecida)
        regras.append({atual, QStringLiteral("%1 (atual)").arg(atual)});
    QComboBox* seletor = d.acrescentarSeletor(QStringLiteral("Regras por pasta (.htaccess)"), regras, escolhida);
    QCheckBox* php = d.acrescentarCaixa(QStringLiteral("Rodar PHP neste site"), mostrado.php_enabled);
    QCheckBox* noAr = d.acrescentarCaixa(QStringLiteral("Site no ar"), (novo && !recusado) || mostrado.enabled);
    CampoCyber* comentario =
        d.acrescentarCampoRotulado(QStringLiteral("Comentário"), QStringLiteral("Ex.: site institucional"), false);
    comentario->definirValor(mostrado.comment);
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("server_name"), endereco},
                                 {QStringLiteral("port"), porta},
                                 {QStringLiteral("server_alias"), outrosEnderecos},
                                 {QStringLiteral("document_root"), pasta},
                                 {QStringLiteral("allow_override"), seletor},
                                 {QStringLiteral("php_enabled"), php},
                                 {QStringLiteral("enabled"), noAr},
                                 {QStringLiteral("comment"), comentario}},
                                recusa);

    // Of a site that exists, only what the user edited is judged (against
    // the site as read, also when the editor opens again after a refusal);
    // the rest goes back as the appliance holds it, even a value the rules
    // would refuse (aliases apart by commas, a long comment).
    dominio::CamposPreenchidos preenchidos;
    if (!novo) {
        preenchidos.lembrar(QStringLiteral("server_name"), original.server_name);
        preenchidos.lembrar(QStringLiteral("port"), QString::number(original.port));
        preenchidos.lembrar(QStringLiteral("server_alias"), original.server_alias);
        preenchidos.lembrar(QStringLiteral("document_root"), original.document_root);
        preenchidos.lembrar(QStringLiteral("comment"), original.comment);
    }
    const auto tocado = [&preenchidos](const char* chave, const CampoCyber* campo) {
        return preenchidos.editado(QLatin1String(chave), campo->valor());
    };

    d.definirConferencia([&] {
        QString erro;
        if (tocado("server_name", endereco))
            erro = web::validarNomeDoSite(endereco->valor());
        if (erro.isEmpty() && tocado("port", porta))
            erro = web::validarPortaDoSite(porta->valor());
        if (erro.isEmpty() && tocado("server_alias", outrosEnderecos))
            erro = web::validarApelidos(outrosEnderecos->valor());
        if (erro.isEmpty() && tocado("document_root", pasta))
            erro = web::validarPastaDoSite(pasta->valor());
        if (erro.isEmpty() && tocado("comment", comentario))
            erro = web::validarComentario(comentario->valor());
        if (erro.isEmpty() && (tocado("server_name", endereco) || tocado("port", porta))) {
            Site candidato;
            candidato.id = original.id;
            candidato.server_name = endereco->valor();
            candidato.port = inteiroOuZero(porta->valor());
            erro = web::validarSiteRepetido(outros, candidato);
        }
        return erro;
    });
    d.definirBotoes(novo ? QStringLiteral("Criar site") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    Site s = original;
    s.server_name = endereco->valor();
    s.port = inteiroOuZero(porta->valor());
    s.server_alias = outrosEnderecos->valor();
    s.document_root = pasta->valor();
    s.allow_override = seletor->currentData().toString();
    s.php_enabled = php->isChecked();
    s.enabled = noAr->isChecked();
    s.comment = comentario->valor();
    if (!novo && web::siteSemMudanca(original, s)) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(chave, novo ? botaoAdicionarSite : nullptr))
        return;
    // A refusal opens the editor again with what the user typed (once the
    // reply's own handling is over, and only while this page is shown).
    const auto reabrir = [this, original, novo, s](const dominio::ResultadoDeAlteracao& x) {
        editarSite(original, novo, s, x);
    };
    // A save whose answer never came is looked for in the sites as typed:
    // sent again, a new one would be a second site of the same name.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<web::Config>(
        web::pedirConfig, [s](const web::Config& c) { return web::salvoNaLista(c.vhosts, s); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, s, reabrir, chave, conferir] {
            web::salvarSite(this, s,
                            concluirEditor(
                                reabrir,
                                [this, mudado = chaveDaMudanca(s)](const dominio::ResultadoDeAlteracao& r) {
                                    if (!r.ok)
                                        return;
                                    mudadosAqui.insert(mudado);
                                    emit mudancaGravada();
                                },
                                chave, conferir));
        },
        reabrir, chave);
}

void AbaWebSites::confirmarRemocao(Site site)
{
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chaveDe(site, false)))
        return;
    if (const QString recusa = web::validarNumeroDoSite(site); !recusa.isEmpty()) {
        mostrarAviso(recusa, Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Remover o site %1?").arg(site.server_name), this);
    d.acrescentarTexto(QStringLiteral("O site <b>%1</b> deixa de ser publicado na porta <b>%2</b>.")
                           .arg(escaparHtml(site.server_name), QString::number(site.port)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("A pasta <b>%1</b> e os arquivos dentro dela <b>não são apagados</b> — só a "
                                      "publicação sai do ar.")
                           .arg(escaparHtml(site.document_root)),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Só passa a valer quando você clicar em APLICAR."), Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Remover site"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDe(site, false)))
        return;
    web::removerSite(this, site.id, resposta(chaveDe(site, false)));
}

dominio::AoAlterar AbaWebSites::resposta(const QString& chave)
{
    return concluirOrdem(chave, [this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            emit mudancaGravada();
    });
}

} // namespace zuna
