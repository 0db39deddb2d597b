#include "ppp/AbaPppPools.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "ppp/Checagens.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;
using dominio::ppp::PoolDeEnderecos;

namespace {

// A save whose answer never came is looked for in the server's pools as typed.
Tela::ConferenciaDoEditor conferenciaDaFaixa(ppp::Familia familia, const PoolDeEnderecos& salvo)
{
    return conferenciaPorLeitura<QList<PoolDeEnderecos>>(
        [familia](const QObject* contexto, ppp::AoLerLista<PoolDeEnderecos> aoLer) {
            ppp::pedirPools(contexto, familia, std::move(aoLer));
        },
        [salvo](const QList<PoolDeEnderecos>& lista) { return ppp::salvoNaLista(lista, salvo); });
}

} // namespace

AbaPppPools::AbaPppPools(ListasDaFamiliaPpp* listas, QWidget* pai) : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = pecasPpp::colunaDeObjetos(this);
    pecasPpp::topoDaAba(coluna, this, contagemPools, QStringLiteral("contagemPools"), botaoNovaPool,
                        QStringLiteral("ADICIONAR_FAIXA"), QStringLiteral("botaoNovaPool"));
    connect(
        botaoNovaPool, &BotaoCyber::clicked, this, [this] { abrir(PoolDeEnderecos{}, true); }, Qt::QueuedConnection);

    coluna->addWidget(pecasPpp::rotulo(QStringLiteral("Uma faixa é o conjunto de endereços entregues a quem conecta. "
                                                      "O perfil aponta para ela pelo nome."),
                                       11, Rotulo::Fraco));

    tabelaPools = new TabelaCyber(this);
    tabelaPools->setObjectName(QStringLiteral("tabelaPools"));
    QStringList titulos(NumColunas);
    titulos[ColNome] = QStringLiteral("NOME");
    titulos[ColInicio] = QStringLiteral("DO ENDEREÇO");
    titulos[ColFim] = QStringLiteral("ATÉ");
    titulos[ColComentario] = QStringLiteral("COMENTÁRIO");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasPpp::formatarTabelaDeObjetos(
        tabelaPools, titulos, ColComentario,
        QStringLiteral("Nenhuma faixa.\n\nSem faixa, quem discar conecta e fica sem endereço nenhum."));
    tabelaPools->definirColunaDoNome(ColNome);
    tabelaPools->definirTipoDaColuna(ColInicio, TipoDeColuna::Endereco);
    tabelaPools->definirTipoDaColuna(ColFim, TipoDeColuna::Endereco);
    tabelaEmLote::soltarAoSair(
        tabelaPools, this, geracaoDasLinhas, mostrados, [this] { this->listas->soltarPools(); },
        TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaPools, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaPools->definirResumo(contagemPools, [this](int linhas) {
        return dominio::contagemComIlegiveis(QStringLiteral("%1 faixa(s) de endereço.").arg(linhas),
                                             this->listas->poolsIlegiveis(), QStringLiteral("faixa"),
                                             QStringLiteral("faixas"), true);
    });

    connect(listas, &ListasDaFamiliaPpp::poolsMudaram, this, &AbaPppPools::preencher);
}

void AbaPppPools::aoEntrar()
{
    recarregar();
}

void AbaPppPools::recarregar()
{
    listas->lerPools(this, [this](const QString& erro) {
        mostrarAviso(erro, Rotulo::Perigo);
        leituraDaTabela::marcarFalha(tabelaPools, erro);
    });
}

namespace {

QList<LinhaDaTabela> linhasDosPools(const QList<PoolDeEnderecos>& lista)
{
    using A = AbaPppPools;
    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    for (const PoolDeEnderecos& p : lista) {
        LinhaDaTabela l;
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.textos[A::ColNome] = p.nome;
        l.textos[A::ColInicio] = p.inicio;
        l.textos[A::ColFim] = p.fim;
        l.textos[A::ColComentario] = pecasPpp::ouTraco(p.comentario);
        if (pecasPpp::conta(p.comentario)) {
            l.dicas = pecasPpp::textosVazios(A::NumColunas);
            l.dicas[A::ColComentario] = p.comentario;
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppPools::preencher()
{
    foco::definirDisponivel(botaoNovaPool, Tela::podeAlterar());
    pecasPpp::montarLinhas<PoolDeEnderecos>(
        this, geracaoDasLinhas, listas->pools(), &linhasDosPools,
        [this](const QList<PoolDeEnderecos>& lista, QList<LinhaDaTabela>& linhas) { mostrar(lista, linhas); });
}

void AbaPppPools::mostrar(const QList<PoolDeEnderecos>& lista, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::PoolDeEnderecos> antigos = std::exchange(mostrados, lista);
    const bool alterar = Tela::podeAlterar();
    tabelaPools->definirIdDaLinha([lista](int linha) { return QString::number(lista.value(linha).id); });
    // Each row acts on the pool as read at this fill.
    tabelaPools->definirAcoes(ColAcoes, [this, lista, alterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const PoolDeEnderecos p = lista.at(linha);
        QList<AcaoDaLinha> acoes = pecasPpp::acoesDeEditarERemover(
            this, QStringLiteral("esta faixa"), alterar, [this, p] { abrir(p, false); },
            [this, p] { confirmarRemocao(p); });
        acoes[0].principal = true;
        return acoes;
    });
    tabelaEmLote::preencher(tabelaPools, std::move(linhas), ColComentario);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppPools::abrir(const PoolDeEnderecos& pool, bool novo)
{
    editar(pool, novo, pool, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppPools::editar(const PoolDeEnderecos& pool, bool novo, const PoolDeEnderecos& mostrado,
                         const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const QList<PoolDeEnderecos> copia = listas->pools();

    Dialogo d(novo ? QStringLiteral("Nova faixa de endereços") : QStringLiteral("Faixa %1").arg(pool.nome), this);
    d.acrescentarTexto(QStringLiteral("A faixa é de onde saem os endereços entregues a quem conecta. O perfil aponta "
                                      "para ela <b>pelo nome</b>."),
                       Rotulo::Texto);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason.
    CampoCyber* nome =
        pecasPpp::campoDoEditor(d, QStringLiteral("Nome da faixa"), QStringLiteral("clientes"), mostrado.nome);
    CampoCyber* inicio =
        pecasPpp::campoDoEditor(d, QStringLiteral("Primeiro endereço"), QStringLiteral("10.10.0.10"), mostrado.inicio);
    CampoCyber* fim =
        pecasPpp::campoDoEditor(d, QStringLiteral("Último endereço"), QStringLiteral("10.10.0.250"), mostrado.fim);
    CampoCyber* comentario =
        pecasPpp::campoDoEditor(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), mostrado.comentario);
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("name"), nome},
                                 {QStringLiteral("range_start"), inicio},
                                 {QStringLiteral("range_end"), fim},
                                 {QStringLiteral("comment"), comentario}},
                                recusa);

    d.definirConferencia([&] {
        QString erro = ppp::validarNome(nome->text());
        if (!erro.isEmpty())
            return erro;
        PoolDeEnderecos candidato;
        candidato.id = pool.id;
        candidato.nome = nome->text();
        candidato.inicio = inicio->text();
        candidato.fim = fim->text();
        erro = ppp::validarFaixa(candidato);
        if (!erro.isEmpty())
            return erro;
        erro = dominio::validarLinhaUnica(QStringLiteral("Comentário"), comentario->text());
        if (!erro.isEmpty())
            return erro;
        return ppp::validarFaixaRepetida(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar faixa") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    PoolDeEnderecos salvar;
    salvar.id = pool.id;
    salvar.lido = pool.lido;
    salvar.nome = nome->text().trimmed();
    salvar.inicio = inicio->text().trimmed();
    salvar.fim = fim->text().trimmed();
    salvar.comentario = comentario->text().trimmed();
    if (!novo && ppp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    enviarDoEditor(
        {{}, recusa}, conferenciaDaFaixa(listas->familia(), salvar),
        [this, pool, novo, salvar] {
            if (!novo && QString::compare(salvar.nome, pool.nome, Qt::CaseInsensitive) != 0) {
                renomear(pool, salvar);
                return;
            }
            gravar(pool, novo, salvar);
        },
        [this, pool, novo, salvar](const dominio::ResultadoDeAlteracao& x) { editar(pool, novo, salvar, x); });
}

void AbaPppPools::gravar(const PoolDeEnderecos& original, bool novo, const PoolDeEnderecos& pool)
{
    ppp::salvarPool(this, listas->familia(), pool,
                    concluirEditor([this, original, novo,
                                    pool](const dominio::ResultadoDeAlteracao& x) { editar(original, novo, pool, x); },
                                   {}, {}, conferenciaDaFaixa(listas->familia(), pool)));
}

void AbaPppPools::renomear(const PoolDeEnderecos& original, const PoolDeEnderecos& pool)
{
    listas->conferirPerfis(contextoDaOrdem(), [this, original, pool](bool lidos, const QString& erro) {
        const QString emUso = lidos ? ppp::avisarFaixaEmUso(listas->perfis(), original.nome) : QString();
        if (lidos && emUso.isEmpty()) {
            gravar(original, false, pool);
            return;
        }
        // Not over another screen; after another reply's dialog. Given up
        // (the user went elsewhere), the editor opens again on the typing
        // when the tab is shown again, and the frame says why.
        abrirDialogoDaResposta(
            [this, lidos, emUso, erro, original, pool] { confirmarRenomeacao(original, pool, lidos, emUso, erro); },
            [this, original, pool] {
                const QString texto =
                    avisarEdicaoNaoEnviada(QStringLiteral("a troca de nome da faixa %1 para %2")
                                               .arg(textoIsolado(original.nome), textoIsolado(pool.nome)));
                // Opened again with that as its reason.
                reabrirEditor([this, original, pool, texto] {
                    editar(original, false, pool, dominio::ResultadoDeAlteracao{false, {}, texto, {}, false});
                });
            });
    });
}

void AbaPppPools::confirmarRenomeacao(const PoolDeEnderecos& original, const PoolDeEnderecos& pool, bool lidos,
                                      const QString& emUso, const QString& erro)
{
    Dialogo d(QStringLiteral("Trocar o nome desta faixa?"), this);
    if (lidos)
        d.acrescentarTexto(escaparHtml(emUso), Rotulo::Atencao);
    else
        d.acrescentarTexto(
            QStringLiteral("Não foi possível conferir quais perfis usam esta faixa: %1").arg(escaparHtml(erro)),
            Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Os perfis apontam para a faixa <b>pelo nome</b>. Trocando aqui, eles passam a "
                                      "apontar para um nome que não existe mais, e quem usar esses perfis conecta "
                                      "<b>sem endereço</b>."),
                       Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Trocar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    gravar(original, false, pool);
}

void AbaPppPools::confirmarRemocao(const PoolDeEnderecos& pool)
{
    if (recusarSeSomenteLeitura() || !listas->comecarConferencia())
        return;
    // From the click until the question opens, the check is the row's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("conferir-faixa:%1").arg(pool.id);
    if (!comecarOrdem(chave)) {
        listas->terminarConferencia();
        return;
    }
    listas->conferirPerfis(contextoDaOrdem(), [this, pool, chave](bool lidos, const QString& erro) {
        listas->terminarConferencia();
        // Not over another screen; after another reply's dialog.
        abrirDialogoDaOrdem(chave, [this, pool, lidos, erro] { removerConferido(pool, lidos, erro); });
    });
}

void AbaPppPools::removerConferido(const PoolDeEnderecos& pool, bool lidos, const QString& erro)
{
    Dialogo d(QStringLiteral("Remover a faixa %1?").arg(pool.nome), this);
    d.acrescentarTexto(QStringLiteral("Os endereços de <b>%1</b> a <b>%2</b> deixam de ser entregues.")
                           .arg(escaparHtml(pool.inicio), escaparHtml(pool.fim)),
                       Rotulo::Texto);
    if (!lidos) {
        d.acrescentarTexto(
            QStringLiteral("Não foi possível conferir quais perfis usam esta faixa: %1").arg(escaparHtml(erro)),
            Rotulo::Perigo);
        d.acrescentarTexto(
            QStringLiteral("Se algum perfil usar esta faixa, ele continua existindo e para de funcionar: "
                           "quem usar esse perfil conecta e <b>fica sem endereço</b>."),
            Rotulo::Perigo);
        d.exigirDigitar(pool.nome.trimmed().isEmpty() ? QStringLiteral("faixa-%1").arg(pool.id) : pool.nome);
    } else {
        const QString emUso = ppp::avisarFaixaEmUso(listas->perfis(), pool.nome);
        if (!emUso.isEmpty()) {
            d.acrescentarTexto(escaparHtml(emUso), Rotulo::Perigo);
            d.acrescentarTexto(
                QStringLiteral("Esses perfis continuam existindo e param de funcionar: quem usar um deles "
                               "conecta e <b>fica sem endereço</b>."),
                Rotulo::Perigo);
            d.exigirDigitar(pool.nome.trimmed().isEmpty() ? QStringLiteral("faixa-%1").arg(pool.id) : pool.nome);
        }
    }
    d.definirBotoes(QStringLiteral("Remover faixa"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerPool(this, listas->familia(), pool.id, concluirAlteracao());
}

} // namespace zuna
