#include "firewall/AbaListas.h"

#include "firewall/CelulasDoFirewall.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <utility>

namespace zuna {

namespace lis = dominio::listas;

QList<QPair<QString, QString>> lerEnderecosDoTexto(const QString& texto)
{
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QList<QPair<QString, QString>> pares;
    for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty())
            continue;
        QString enderecos = linha;
        QString nota;
        const qsizetype cerquilha = linha.indexOf(QLatin1Char('#'));
        if (cerquilha >= 0) {
            enderecos = linha.left(cerquilha).trimmed();
            nota = linha.mid(cerquilha + 1).trimmed();
        }
        if (enderecos.isEmpty())
            continue;
        for (const QString& e : enderecos.split(separador, Qt::SkipEmptyParts))
            pares.append({e, nota});
    }
    return pares;
}

QList<QPair<QString, QString>> lerEnderecos(const QPlainTextEdit* editor)
{
    return editor ? lerEnderecosDoTexto(Dialogo::textoDeVariasLinhas(editor)) : QList<QPair<QString, QString>>();
}

// The addresses an editor's box stands for: the list's entries as read while
// the box is untouched (no text of them is built or parsed again), else what
// the box holds.
QList<QPair<QString, QString>> enderecosDoEditor(const QPlainTextEdit* editor, const lis::Lista& lista)
{
    if (editor && !Dialogo::variasLinhasEditadas(editor)) {
        QList<QPair<QString, QString>> pares;
        pares.reserve(lista.entries.size());
        for (const lis::Entrada& e : lista.entries)
            pares.append({e.address, e.comment});
        return pares;
    }
    return lerEnderecos(editor);
}

QString validarListaDoEditor(const QString& nome, const QList<QPair<QString, QString>>& enderecos, int maximo,
                             const lis::Lista& lista, const QString& observacao)
{
    QString erro = lis::validarNome(nome);
    if (erro.isEmpty())
        erro = dominio::validarLinhaUnica(QStringLiteral("Observação da lista"), observacao);
    if (!erro.isEmpty())
        return erro;
    for (const auto& par : enderecos) {
        erro = dominio::validarLinhaUnica(QStringLiteral("Endereços (um por linha)"), par.second);
        if (!erro.isEmpty())
            return erro;
    }
    if (enderecos.isEmpty())
        return QStringLiteral("Informe ao menos um endereço — uma lista vazia não filtra nada.");
    if (maximo >= 1 && enderecos.size() > maximo)
        return QStringLiteral("A lista aceita no máximo %1 endereços.").arg(maximo);
    QSet<QString> vistos;
    for (const auto& par : enderecos) {
        const QString e = par.first.trimmed();
        erro = lis::validarEntrada(e);
        if (!erro.isEmpty())
            return QStringLiteral("\"%1\": %2").arg(e, erro);
        if (vistos.contains(e))
            return QStringLiteral("O endereço %1 aparece duas vezes.").arg(e);
        vistos.insert(e);
    }
    // One "salvar" carries the whole list in one word of one command line.
    lis::Lista completa = lista;
    completa.name = nome.trimmed();
    completa.entries.clear();
    for (const auto& par : enderecos)
        completa.entries.append({par.first, par.second});
    const QString linha = lis::linhaDeSalvar(completa);
    if (!comando::cabeNumaLinha(linha))
        return QStringLiteral("A lista ficou grande demais para enviar de uma vez (%1 bytes; cabem %2). Tire notas "
                              "ou divida os endereços em duas listas.")
            .arg(QString::number(comando::tamanhoNoEnvio(linha)), QString::number(comando::kMaiorLinhaDeComando));
    return {};
}

AbaListas::AbaListas(QWidget* pai) : AbaDoFirewall(pai)
{
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 10, 0, 0);
    pagina->setSpacing(6);
    auto* barra = new QHBoxLayout;
    resumoListas = new Rotulo(QString(), 12, Rotulo::Texto, this);
    resumoListas->definirQuebraDeLinha(true); // with the rows left out it is a long sentence
    barra->addWidget(resumoListas, 1);
    auto* atualizar = new BotaoCyber(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra, this);
    atualizar->definirCompacto(true);
    atualizar->setToolTip(QStringLiteral("Relê do equipamento"));
    connect(atualizar, &BotaoCyber::clicked, this, [this] { recarregarATela(); });
    botaoAplicarListas = new BotaoCyber(QStringLiteral("APLICAR"), BotaoCyber::Atencao, this);
    botaoAplicarListas->definirCompacto(true);
    botaoAplicarListas->setToolTip(QStringLiteral("Sem isto as listas ficam só gravadas, e as regras que apontam para "
                                                  "elas não bloqueiam nada"));
    connect(botaoAplicarListas, &BotaoCyber::clicked, this, &AbaListas::aplicarListas);
    botaoNovaLista = new BotaoCyber(QStringLiteral("NOVA LISTA"), BotaoCyber::Primaria, this);
    botaoNovaLista->definirCompacto(true);
    connect(botaoNovaLista, &BotaoCyber::clicked, this, [this] { abrirLista(lis::Lista{}, true); });
    barra->addWidget(atualizar);
    barra->addWidget(botaoAplicarListas);
    barra->addWidget(botaoNovaLista);
    pagina->addLayout(barra);
    for (const QString& texto :
         {QStringLiteral("Uma lista agrupa endereços. Nas regras ela é usada como \"list:NOME\"."),
          QStringLiteral("Mudar o conteúdo aqui muda todas as regras que a citam, de uma vez.")}) {
        auto* r = new Rotulo(texto, 11, Rotulo::Fraco, this);
        r->definirQuebraDeLinha(true);
        pagina->addWidget(r);
    }
    tabelaListas = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColNome] = QStringLiteral("NOME");
    cabecalhos[ColEnderecos] = QStringLiteral("ENDEREÇOS");
    cabecalhos[ColUsadaPor] = QStringLiteral("USADA POR");
    cabecalhos[ColAtualizada] = QStringLiteral("ATUALIZADA EM");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaListas->setColumnCount(NumColunas);
    tabelaListas->setHorizontalHeaderLabels(cabecalhos);
    tabelaListas->definirTipoDaColuna(ColEnderecos, TipoDeColuna::Comentario);
    tabelaListas->definirTipoDaColuna(ColUsadaPor, TipoDeColuna::Comentario);
    tabelaListas->verticalHeader()->setDefaultSectionSize(34);
    tabelaListas->definirMensagemVazia(QStringLiteral("Nenhuma lista de endereços.\n\nServem para agrupar endereços e "
                                                      "usar o grupo inteiro numa regra, em vez de repetir a regra "
                                                      "para cada um."));
    tabelaListas->definirColunaDoNome(ColNome);
    pagina->addWidget(tabelaListas, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaListas->definirResumo(resumoListas, [this](int) {
        QString resumo = dominio::contagemComIlegiveis(
            QStringLiteral("%1 lista(s), %2 endereço(s) no total.").arg(listasMostradas).arg(enderecosMostrados),
            listasIlegiveis, QStringLiteral("lista"), QStringLiteral("listas"), true);
        return dominio::contagemComIlegiveis(resumo, enderecosIlegiveis, QStringLiteral("endereço"),
                                             QStringLiteral("endereços"), false);
    });
    // The lists are read whenever the tab is shown: a long one goes while
    // the tab (or the screen) is left.
    tabelaListas->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaListas, &TabelaCyber::listaSolta, this, &AbaListas::soltarListas);
}

void AbaListas::aoSair()
{
    AbaDoFirewall::aoSair();
    ++leituraDasRegras;
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::filtros::Quadro>(std::exchange(quadroFiltros, {})));
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const dominio::nat::Quadro>(std::exchange(quadroNat, {})));
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::mangle::Quadro>(std::exchange(quadroMangle, {})));
    regrasMudaram();
}

void AbaListas::soltarListas()
{
    ++geracaoDasLinhas; // a build still running shows nothing
    ++leituraDasListas; // nor do lists asked before leaving
    tabelaListas->soltarFuncoesDasLinhas();
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const lis::Quadro>(std::exchange(quadroListas, {})));
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(usosPorLista, {}));
    usosEmDia = false;
    // A new list is checked against the appliance's limit, read with the lists.
    foco::definirDisponivel(botaoNovaLista, false);
}

void AbaListas::definirQuadrosDeRegras(const dominio::filtros::Quadro& f, const dominio::nat::Quadro& n,
                                       const dominio::mangle::Quadro& m)
{
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::filtros::Quadro>(std::exchange(quadroFiltros, f)));
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const dominio::nat::Quadro>(std::exchange(quadroNat, n)));
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const dominio::mangle::Quadro>(std::exchange(quadroMangle, m)));
    regrasMudaram();
}

void AbaListas::definirFiltrosMostrados(const dominio::filtros::Quadro& quadro)
{
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::filtros::Quadro>(std::exchange(filtrosMostrados, quadro)));
    if (!quadroFiltros.valido)
        regrasMudaram();
}

void AbaListas::definirNatMostrado(const dominio::nat::Quadro& quadro)
{
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::nat::Quadro>(std::exchange(natMostrado, quadro)));
    if (!quadroNat.valido)
        regrasMudaram();
}

void AbaListas::definirMangleMostrado(const dominio::mangle::Quadro& quadro)
{
    tabelaEmLote::soltarEmSegundoPlano(
        std::make_shared<const dominio::mangle::Quadro>(std::exchange(mangleMostrado, quadro)));
    if (!quadroMangle.valido)
        regrasMudaram();
}

void AbaListas::regrasMudaram()
{
    usosEmDia = false;
}

void AbaListas::recarregar()
{
    QPointer<AbaListas> aba(this);
    const int regras = leituraDasRegras;
    const int listas = leituraDasListas;
    // A rule table that arrives after the lists rewrites only the counts.
    dominio::filtros::pedirQuadro(
        this, [this, aba, regras](bool ok, const dominio::filtros::Quadro& q, const QString&) {
            if (!aba || !ok || regras != leituraDasRegras)
                return;
            tabelaEmLote::soltarEmSegundoPlano(
                std::make_shared<const dominio::filtros::Quadro>(std::exchange(quadroFiltros, q)));
            regrasMudaram();
            atualizarUsos();
        });
    dominio::nat::pedirQuadro(this, [this, aba, regras](bool ok, const dominio::nat::Quadro& q, const QString&) {
        if (!aba || !ok || regras != leituraDasRegras)
            return;
        tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const dominio::nat::Quadro>(std::exchange(quadroNat, q)));
        regrasMudaram();
        atualizarUsos();
    });
    dominio::mangle::pedirQuadro(this, [this, aba, regras](bool ok, const dominio::mangle::Quadro& q, const QString&) {
        if (!aba || !ok || regras != leituraDasRegras)
            return;
        tabelaEmLote::soltarEmSegundoPlano(
            std::make_shared<const dominio::mangle::Quadro>(std::exchange(quadroMangle, q)));
        regrasMudaram();
        atualizarUsos();
    });
    lis::pedirQuadro(this,
                     leituraDaTabela::dizerFalha(
                         tabelaListas, [this, aba, listas](bool ok, const lis::Quadro& q, const QString& erro) {
                             if (!aba || listas != leituraDasListas)
                                 return;
                             if (!ok) {
                                 mostrarAviso(erro, Rotulo::Perigo);
                                 return;
                             }
                             preencherListas(q);
                         }));
}

namespace {

// Adds one to each list the rule cites as source or destination (once per rule).
void contarCitacoes(const QString& origem, const QString& destino, QHash<QString, int>& usos)
{
    static const QString prefixo = QStringLiteral("list:");
    const bool naOrigem = origem.startsWith(prefixo);
    if (naOrigem)
        ++usos[origem.mid(prefixo.size())];
    if (destino.startsWith(prefixo) && !(naOrigem && destino == origem))
        ++usos[destino.mid(prefixo.size())];
}

} // namespace

namespace {

// Rules citing each list in the three tables; none when one of them was not read.
std::optional<QHash<QString, int>> contarUsosEm(const dominio::filtros::Quadro& filtros,
                                                const dominio::nat::Quadro& nat, const dominio::mangle::Quadro& mangle)
{
    if (!filtros.valido || !nat.valido || !mangle.valido)
        return std::nullopt;
    QHash<QString, int> usos;
    for (const auto& r : filtros.regras)
        contarCitacoes(r.src_address, r.dst_address, usos);
    for (const auto& r : nat.regras)
        contarCitacoes(r.src_address, r.dst_address, usos);
    for (const auto& r : mangle.regras)
        contarCitacoes(r.src_address, r.dst_address, usos);
    return usos;
}

} // namespace

void AbaListas::contarUsos()
{
    // The rule tables this tab read, else the ones the other tabs show.
    const std::optional<QHash<QString, int>> usos =
        contarUsosEm(quadroFiltros.valido ? quadroFiltros : filtrosMostrados,
                     quadroNat.valido ? quadroNat : natMostrado, quadroMangle.valido ? quadroMangle : mangleMostrado);
    usosEmDia = true;
    usosConhecidos = usos.has_value();
    usosPorLista = usos.value_or(QHash<QString, int>());
}

int AbaListas::contarUsosDaLista(const QString& nome)
{
    if (!usosEmDia)
        contarUsos();
    return usosConhecidos ? usosPorLista.value(nome, 0) : -1;
}

namespace {

QString textoDeUsos(int usos)
{
    return usos < 0 ? QStringLiteral("verificando…")
        : usos == 0 ? QStringLiteral("nenhuma regra")
                    : QStringLiteral("%1 regra(s)").arg(usos);
}

} // namespace

void AbaListas::atualizarUsos()
{
    if (!quadroListas.valido)
        return;
    mostrarLinhas();
}

void AbaListas::preencherListas(const lis::Quadro& q)
{
    quadroListas = q;
    const bool pode = Tela::podeAlterar();
    foco::definirDisponivel(botaoNovaLista, pode);
    foco::definirDisponivel(botaoAplicarListas, pode);
    mostrarLinhas();
}

namespace {

QList<LinhaDaTabela> linhasDasListas(const QList<lis::Lista>& listas, const std::optional<QHash<QString, int>>& usos)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(listas.size());
    for (const lis::Lista& l : listas) {
        const int quantos = usos ? usos->value(l.name, 0) : -1;
        LinhaDaTabela linha;
        linha.textos = QStringList(AbaListas::NumColunas);
        linha.textos[AbaListas::ColNome] = l.name;
        linha.textos[AbaListas::ColEnderecos] = QString::number(l.entries.size());
        linha.textos[AbaListas::ColUsadaPor] = textoDeUsos(quantos);
        linha.textos[AbaListas::ColAtualizada] = l.updatedAt.isEmpty() ? QStringLiteral("—") : l.updatedAt;
        if (quantos < 1)
            linha.definirTom(AbaListas::ColUsadaPor, Rotulo::Fraco);
        // The first addresses in the count's tooltip (the list's name is whole
        // in its own), each no longer than a tooltip shows: an entry of
        // megabytes is not copied whole to be cut there.
        QStringList primeiros;
        for (int i = 0; i < l.entries.size() && i < 8; ++i)
            primeiros << textoComPontas(l.entries.at(i).address, kLetrasNaDica);
        if (l.entries.size() > 8)
            primeiros << QStringLiteral("…");
        linha.dicas = QStringList(AbaListas::NumColunas);
        linha.dicas[AbaListas::ColEnderecos] = primeiros.join(QLatin1Char('\n'));
        linhas.append(std::move(linha));
    }
    return linhas;
}

} // namespace

void AbaListas::mostrarLinhas()
{
    const QList<lis::Lista> listas = quadroListas.listas;
    // The counts go through every rule of the three tables: with a long
    // table they and the rows are worked out on a pool thread.
    const dominio::filtros::Quadro filtros = quadroFiltros.valido ? quadroFiltros : filtrosMostrados;
    const dominio::nat::Quadro nat = quadroNat.valido ? quadroNat : natMostrado;
    const dominio::mangle::Quadro mangle = quadroMangle.valido ? quadroMangle : mangleMostrado;
    const qsizetype tamanho = listas.size() + filtros.regras.size() + nat.regras.size() + mangle.regras.size();
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, tamanho,
        [listas, filtros, nat, mangle] { return linhasDasListas(listas, contarUsosEm(filtros, nat, mangle)); },
        [this, listas, geracao](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                encherTabela(listas, linhas);
        });
}

void AbaListas::encherTabela(const QList<lis::Lista>& listas, QList<LinhaDaTabela>& linhas)
{
    const bool pode = Tela::podeAlterar();
    tabelaListas->definirChaveDaLinha([listas](int linha) { return listas.value(linha).name; });
    // A list is saved and removed by its number.
    tabelaListas->definirIdDaLinha([listas](int linha) {
        const int id = listas.value(linha).id;
        return id > 0 ? QString::number(id) : QString();
    });
    tabelaListas->definirAcoes(ColAcoes, [aba = QPointer<AbaListas>(this), listas, pode](int i) -> QList<AcaoDaLinha> {
        if (!aba || i < 0 || i >= listas.size())
            return {};
        const lis::Lista lista = listas.at(i);
        AcaoDaLinha editar =
            AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta lista"), pode, [aba, lista] {
                if (aba)
                    aba->abrirLista(lista, false);
            });
        editar.principal = true;
        return {editar, AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta lista"), pode, [aba, lista] {
                    if (aba)
                        aba->confirmarRemocaoLista(lista);
                })};
    });
    listasMostradas = listas.size();
    listasIlegiveis = quadroListas.ilegiveis;
    enderecosIlegiveis = quadroListas.entradasIlegiveis;
    enderecosMostrados = 0;
    for (const lis::Lista& l : listas)
        enderecosMostrados += l.entries.size();
    tabelaListas->preencherEmLote(std::move(linhas));
}

dominio::AoAlterar AbaListas::aoMudar(const QString& ordem)
{
    auto depois = [this](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.ok && r.mensagem.isEmpty())
            limparAviso();
    };
    return ordem.isEmpty() ? concluirAlteracao(depois) : concluirOrdem(ordem, depois);
}

void AbaListas::abrirLista(const lis::Lista& original, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    const lis::Lista lista = original;
    const int maximo = quadroListas.maxEntriesPerList;
    const int usos = nova ? 0 : contarUsosDaLista(lista.name);
    QPointer<AbaListas> aba(this);
    QPointer<Dialogo> d =
        new Dialogo(nova ? QStringLiteral("Nova lista de endereços") : QStringLiteral("Lista %1").arg(lista.name),
                    donoDosDialogos());
    d->acrescentarTexto(QStringLiteral("Um endereço por linha. Vale endereço solto (192.168.1.10) ou rede "
                                       "(192.168.1.0/24). Depois de <b>#</b> você pode anotar o motivo daquele "
                                       "endereço."),
                        Rotulo::Texto);
    CampoCyber* nome = d->acrescentarCampoRotulado(QStringLiteral("Nome da lista"),
                                                   QStringLiteral("sem espaços, ex: bloqueados"), false);
    nome->definirValor(lista.name);
    QStringList linhas;
    for (const lis::Entrada& e : lista.entries)
        linhas << (e.comment.isEmpty() ? e.address : QStringLiteral("%1  # %2").arg(e.address, e.comment));
    QPlainTextEdit* area = d->acrescentarCampoDeVariasLinhas(QStringLiteral("Endereços (um por linha)"), linhas, 140);
    area->setPlaceholderText(QStringLiteral("192.168.1.10\n10.20.30.0/24  # rede toda\n200.1.2.3  # tentou invadir"));
    CampoCyber* observacao =
        d->acrescentarCampoRotulado(QStringLiteral("Observação da lista"), QStringLiteral("opcional"), false);
    observacao->definirValor(lista.comment);
    if (!nova) {
        if (usos >= 1)
            d->acrescentarTexto(QStringLiteral("Esta lista é usada por <b>%1 regra(s)</b>. Mudar o conteúdo muda o "
                                               "comportamento de todas elas; mudar o NOME deixa essas regras apontando "
                                               "para uma lista que não existe mais.")
                                    .arg(usos),
                                Rotulo::Atencao);
        else if (usos < 0)
            d->acrescentarTexto(QStringLiteral("Ainda não consegui conferir quais regras usam esta lista. Mudar o nome "
                                               "pode deixar regras apontando para uma lista que não existe mais."),
                                Rotulo::Atencao);
    }
    avisoNoCampo::reabrirDialogo(
        *d,
        {{QStringLiteral("name"), nome}, {QStringLiteral("entries"), area}, {QStringLiteral("comment"), observacao}},
        recusada);
    d->definirConferencia([nome, area, observacao, maximo, lista] {
        return validarListaDoEditor(nome->valor(), enderecosDoEditor(area, lista), maximo, lista, observacao->valor());
    });
    d->definirBotoes(nova ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    lis::Lista salva = lista;
    const int resultado = d->exec();
    if (!aba || !d)
        return;
    const Dialogo::Digitacao digitada = d->digitacao();
    if (resultado == QDialog::Accepted) {
        if (nova)
            salva.id = 0;
        salva.name = nome->valor().trimmed();
        salva.comment = observacao->valor().trimmed();
        salva.entries.clear();
        for (const auto& par : enderecosDoEditor(area, lista))
            salva.entries.append({par.first, par.second});
    }
    delete d.data();
    if (resultado != QDialog::Accepted)
        return;
    // A stored list confirmed as it was read (or typed back to it) sends nothing.
    lis::Lista comoLida = lista;
    comoLida.name = lista.name.trimmed();
    comoLida.comment = lista.comment.trimmed();
    if (!nova && lis::objetoDaLista(salva) == lis::objetoDaLista(comoLida)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, lista, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirLista(lista, nova, {digitada, r});
    };
    const auto depois = [this](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.ok && r.mensagem.isEmpty())
            limparAviso();
    };
    // A save whose answer never came is looked for in the lists as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<lis::Quadro>(
        lis::pedirQuadro, [salva](const lis::Quadro& q) { return lis::salvaNaLista(q.listas, salva); });
    enviarDoEditor(
        recusada, conferir,
        [this, salva, reabrir, depois, conferir] {
            lis::salvar(this, salva, concluirEditor(reabrir, depois, QString(), conferir));
        },
        reabrir);
}

void AbaListas::confirmarRemocaoLista(const lis::Lista& original)
{
    if (recusarSeSomenteLeitura())
        return;
    const lis::Lista lista = original;
    const int usos = contarUsosDaLista(lista.name);
    QPointer<AbaListas> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover a lista %1?").arg(lista.name), donoDosDialogos());
    d->acrescentarTexto(QStringLiteral("Os %1 endereço(s) dela são apagados.").arg(lista.entries.size()),
                        Rotulo::Texto);
    if (usos >= 1) {
        d->acrescentarTexto(QStringLiteral("<b>%1 regra(s) usam esta lista.</b> Sem ela, essas regras deixam de casar "
                                           "com quem casavam — e o efeito aparece longe daqui.")
                                .arg(usos),
                            Rotulo::Perigo);
        d->exigirDigitar(lista.name);
    } else if (usos < 0) {
        d->acrescentarTexto(QStringLiteral("<b>Não consegui conferir quais regras usam esta lista.</b> Se alguma usar, "
                                           "ela deixa de casar com quem casava — e o efeito aparece longe daqui."),
                            Rotulo::Perigo);
        d->exigirDigitar(lista.name);
    }
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    if (!aba || !d)
        return;
    delete d.data();
    if (resultado != QDialog::Accepted)
        return;
    // "force" only goes after the user typed the name over a list in use (or
    // whose use could not be checked); otherwise the tool's own check stands.
    lis::remover(this, lista.id, usos != 0, aoMudar());
}

void AbaListas::aplicarListas()
{
    if (recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("listas:aplicar"), botaoAplicarListas))
        return;
    mostrarAviso(QStringLiteral("Aplicando as listas…"), Rotulo::Ok);
    lis::aplicar(this, aoMudar(QStringLiteral("listas:aplicar")));
}

} // namespace zuna
