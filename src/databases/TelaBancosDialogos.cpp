// The dialogs the explorer's row buttons open besides the columns: renaming
// a table, dropping an object, a table's first rows and an object's code.
// Each acts on the base its row was drawn for.
#include "databases/BancosTabelas.h"
#include "databases/OrdensDeBanco.h"
#include "databases/TelaBancos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Relatorio.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QHeaderView>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

// Rows the data dialog asks for; there is no paging.
constexpr int kLinhasDoDialogoDeDados = 50;

} // namespace

dominio::AoAlterar TelaBancos::concluirNoExplorador(int i, const QString& chave)
{
    // The frame ends the order, shows the outcome and reloads the engine
    // page shown, its structure included; the dialog's own page is read too
    // when another engine is shown by then.
    return concluirOrdem(chave, [this, i](const dominio::ResultadoDeAlteracao&) {
        if (mostrada() && paginaMostrada() != i)
            recarregarPagina(i);
    });
}

dominio::AoAlterar TelaBancos::concluirEditorNoExplorador(
    int i, const QString& chave, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
    ConferenciaDoEditor conferir)
{
    // As concluirNoExplorador; a refusal reads nothing and opens the editor
    // again on what the user typed.
    return concluirEditor(
        std::move(reabrir),
        [this, i](const dominio::ResultadoDeAlteracao& r) {
            if (r.ok && mostrada() && paginaMostrada() != i)
                recarregarPagina(i);
        },
        chave, std::move(conferir));
}

Tela::ConferenciaDoEditor TelaBancos::conferenciaNaEstrutura(int i, const QString& base,
                                                             std::function<bool(const bancos::Estrutura&)> feita) const
{
    return conferenciaPorLeitura<bancos::Estrutura>(
        [motor = paginas[i].motor, base](const QObject* contexto, dominio::AoLer<bancos::Estrutura> aoLer) {
            bancos::pedirEstrutura(contexto, motor, base, std::move(aoLer));
        },
        std::move(feita));
}

Tela::ConferenciaDoEditor TelaBancos::conferenciaDeCriacao(int i, const QString& base, bancos::TipoDeObjeto tipo,
                                                           const QString& nome) const
{
    const bancos::Estrutura& mostrada = estruturaDaPagina(i);
    const bool jaHavia = mostrada.base == base && bancos::objetoNaEstrutura(mostrada, tipo, nome);
    return conferenciaNaEstrutura(i, base, [jaHavia, tipo, nome](const bancos::Estrutura& e) {
        return !jaHavia && bancos::objetoNaEstrutura(e, tipo, nome);
    });
}

QString TelaBancos::chaveDaPagina(int i, const QString& operacao, const QString& registro) const
{
    return chaveDeOrdemDeBanco(paginas[i].motor, operacao, registro);
}

bool TelaBancos::recusarSeEmAndamento(const QString& chave)
{
    if (!ordemEmAndamento(chave))
        return false;
    mostrarStatus(textoDeOrdemEmAndamentoDeBanco(), Rotulo::Atencao);
    return true;
}

void TelaBancos::abrirRenomearTabela(int i, const QString& base, const QString& tabela,
                                     const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString chave = chaveDaPagina(i, QStringLiteral("tabela"), base + QLatin1Char('/') + tabela);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Renomear a tabela %1").arg(tabela), this);
    d.acrescentarTexto(
        QStringLiteral("Visões, procedimentos e gatilhos que citam <b>%1</b> pelo nome continuam citando "
                       "o nome ANTIGO — e passam a falhar. O banco não os corrige.")
            .arg(escaparHtml(tabela)),
        Rotulo::Atencao);
    CampoCyber* campoNovo = d.acrescentarCampoRotulado(QStringLiteral("Nome novo"), tabela, false);
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirConferencia([campoNovo, tabela]() {
        const QString erro = bancos::validarNomeDeObjeto(campoNovo->text());
        if (!erro.isEmpty())
            return erro;
        if (campoNovo->text().trimmed() == tabela)
            return QStringLiteral("O nome novo é igual ao atual.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString nova = campoNovo->text().trimmed();
    const bancos::Motor motor = paginas[i].motor;
    const auto reabrir = [this, i, base, tabela, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirRenomearTabela(i, base, tabela, {digitada, r});
    };
    // A rename whose answer never came is looked for in the base's structure.
    const ConferenciaDoEditor conferir = conferenciaNaEstrutura(
        i, base, [tabela, nova](const bancos::Estrutura& e) { return bancos::tabelaRenomeada(e, tabela, nova); });
    enviarDoEditor(
        recusada, conferir,
        [this, i, motor, base, tabela, nova, chave, reabrir, conferir] {
            bancos::renomearTabela(this, motor, base, tabela, nova, QString(),
                                   concluirEditorNoExplorador(i, chave, reabrir, conferir));
        },
        reabrir, chave);
}

void TelaBancos::confirmarDroparObjeto(int i, const QString& base, const bancos::ObjetoDoBanco& o)
{
    // A table's removal waits for any other change of that table.
    const QString chave = o.tipo == bancos::TipoDeObjeto::Tabela
        ? chaveDaPagina(i, QStringLiteral("tabela"), base + QLatin1Char('/') + o.nome)
        : chaveDaPagina(i, QStringLiteral("objeto"),
                        QStringLiteral("%1/%2/%3").arg(base, bancos::palavraDoTipo(o), o.nome));
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Remover a %1 %2?").arg(bancos::nomeDoTipo(o), o.nome), this);
    switch (o.tipo) {
    case bancos::TipoDeObjeto::Tabela:
        d.acrescentarTexto(QStringLiteral("A tabela <b>%1</b> e <b>TODOS os dados dentro dela</b> são apagados. Não há "
                                          "desfazer.")
                               .arg(escaparHtml(o.nome)),
                           Rotulo::Perigo);
        if (o.linhas >= 1)
            d.acrescentarTexto(QStringLiteral("Ela tem <b>%1 linha(s)</b> gravada(s) agora.").arg(o.linhas),
                               Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Se algum sistema grava nesta tabela, ele passa a dar erro imediatamente."),
                           Rotulo::Atencao);
        d.exigirDigitar(o.nome);
        break;
    case bancos::TipoDeObjeto::Visao:
        d.acrescentarTexto(QStringLiteral("Uma visão não guarda dado: só a consulta guardada se perde. As tabelas por "
                                          "baixo continuam intactas."),
                           Rotulo::Fraco);
        break;
    case bancos::TipoDeObjeto::Rotina:
        d.acrescentarTexto(QStringLiteral("O que chamar esta rotina pelo nome passa a dar erro."), Rotulo::Atencao);
        break;
    case bancos::TipoDeObjeto::Gatilho:
        d.acrescentarTexto(QStringLiteral("A tabela continua como está — o que se perde é a ação automática que este "
                                          "gatilho fazia."),
                           Rotulo::Fraco);
        break;
    }
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    const bancos::Motor motor = paginas[i].motor;
    if (o.tipo == bancos::TipoDeObjeto::Tabela)
        bancos::removerTabela(this, motor, base, o.nome, concluirNoExplorador(i, chave));
    else
        bancos::removerObjeto(this, motor, base, bancos::palavraDoTipo(o), o.nome, concluirNoExplorador(i, chave));
}

void TelaBancos::abrirDados(int i, const QString& base, const QString& tabela)
{
    // From the click until its window opens, the read is this table's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("dados:%1:%2.%3").arg(QString::number(i), base, tabela);
    if (!comecarOrdem(chave))
        return;
    bancos::pedirGrade(this, paginas[i].motor, base, tabela, kLinhasDoDialogoDeDados, 0,
                       [this, tabela, chave](bool ok, const bancos::Grade& grade, const QString& erro) {
                           if (!ok) {
                               terminarOrdem(chave);
                               mostrarStatus(erro, Rotulo::Perigo);
                               return;
                           }
                           // The rows are few (the limit asked for): built at once, the kit's way.
                           tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
                               this, grade.linhas.size(), [grade] { return linhasDaGrade(grade); },
                               [this, tabela, chave, grade](QList<LinhaDaTabela>& linhas) {
                                   // Not once the user left the screen; after another reply's dialog.
                                   abrirDialogoDaOrdem(
                                       chave, [this, tabela, grade, linhas] { mostrarDados(tabela, grade, linhas); });
                               });
                       });
}

qsizetype TelaBancos::colunasQueVieram(const bancos::Grade& grade)
{
    if (!grade.colunas.isEmpty())
        return grade.colunas.size();
    // Rows without column names: as many columns as the widest row.
    qsizetype largura = 0;
    for (const QStringList& linha : grade.linhas)
        largura = qMax(largura, linha.size());
    return largura;
}

int TelaBancos::colunasDaGrade(const bancos::Grade& grade)
{
    // Within a bound the window lays out, named or not.
    return int(qMin<qsizetype>(colunasQueVieram(grade), kColunasMostradas));
}

QList<LinhaDaTabela> TelaBancos::linhasDaGrade(const bancos::Grade& grade)
{
    const int colunas = colunasDaGrade(grade);
    QList<LinhaDaTabela> linhas;
    linhas.reserve(grade.linhas.size());
    for (const QStringList& celulas : grade.linhas) {
        LinhaDaTabela l;
        // Cells beyond the columns are not shown; a short row is padded.
        l.textos = celulas.mid(0, colunas);
        while (l.textos.size() < colunas)
            l.textos.append(QString());
        linhas.append(std::move(l));
    }
    return linhas;
}

void TelaBancos::mostrarDados(const QString& tabela, const bancos::Grade& grade, const QList<LinhaDaTabela>& linhas)
{
    Dialogo d(QStringLiteral("Dados de %1").arg(tabela), this);
    d.setObjectName(QStringLiteral("dialogoDeDados"));
    // The rows shown: what came, never more than the table has.
    const qint64 mostradas = qMin<qint64>(grade.total, grade.linhas.size());
    if (grade.total > 0)
        d.acrescentarTexto(QStringLiteral("A tabela tem <b>%1</b> linha(s). Mostrando as primeiras %2.")
                               .arg(QString::number(grade.total), QString::number(mostradas)),
                           Rotulo::Texto);
    if (grade.alemDoPedido > 0)
        d.acrescentarTexto(
            QStringLiteral("O equipamento mandou mais %1 linha(s) além das %2 pedidas: elas não "
                           "aparecem aqui.")
                .arg(dominio::formatarInteiro(grade.alemDoPedido), QString::number(kLinhasDoDialogoDeDados)),
            Rotulo::Atencao);
    const int colunas = colunasDaGrade(grade);
    const qsizetype vieram = colunasQueVieram(grade);
    if (vieram > colunas)
        d.acrescentarTexto(QStringLiteral("O resultado tem %1 colunas: só as primeiras %2 aparecem aqui; as outras %3 "
                                          "ficaram de fora.")
                               .arg(dominio::formatarInteiro(vieram), dominio::formatarInteiro(colunas),
                                    dominio::formatarInteiro(vieram - colunas)),
                           Rotulo::Atencao);
    if (colunas == 0 && linhas.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("Sem resultado."), Rotulo::Fraco);
    } else {
        // The kit's table: each cell cut where its row differs from the
        // others, whole in its tooltip and in a copy.
        auto* grid = new TabelaCyber;
        grid->setObjectName(QStringLiteral("tabelaDeDados"));
        grid->setColumnCount(qMax(colunas, 1));
        QStringList titulos = grade.colunas.mid(0, colunas);
        if (titulos.isEmpty())
            for (int c = 0; c < qMax(colunas, 1); ++c)
                titulos << QString::number(c + 1);
        grid->setHorizontalHeaderLabels(titulos);
        grid->definirMensagemVazia(QStringLiteral("A tabela não tem nenhuma linha."));
        grid->verticalHeader()->setDefaultSectionSize(30);
        grid->preencherEmLote(linhas);
        grid->setMinimumWidth(720);
        grid->setMinimumHeight(std::min<int>(64 + 30 * int(qMax<qsizetype>(linhas.size(), 1)), 420));
        d.setMinimumWidth(std::max(d.minimumWidth(), 764));
        d.acrescentarWidget(grid);
    }
    d.acrescentarTexto(
        QStringLiteral("Esta janela só MOSTRA. Para mudar dado, use o console de SQL — e ali não há desfazer."),
        Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Fechar"), BotaoCyber::Primaria, QString());
    d.exec();
}

void TelaBancos::abrirDefinicao(int i, const QString& base, const bancos::ObjetoDoBanco& o)
{
    const QString chave = QStringLiteral("definicao:%1:%2.%3").arg(QString::number(i), base, o.nome);
    if (!comecarOrdem(chave))
        return;
    bancos::pedirDefinicao(
        this, paginas[i].motor, base, o.nome, bancos::palavraDoTipo(o),
        [this, o, chave](bool ok, const QString& definicao, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarStatus(erro, Rotulo::Perigo);
                return;
            }
            abrirDialogoDaOrdem(chave, [this, o, definicao] {
                Relatorio relatorio(QStringLiteral("%1 %2").arg(bancos::nomeDoTipo(o), o.nome), this);
                if (o.tipo == bancos::TipoDeObjeto::Gatilho && !o.corpo.isEmpty())
                    relatorio.acrescentarTexto(
                        QStringLiteral("<b>Dispara</b> %1.").arg(escaparHtml(bancos::descreverObjeto(o))));
                if (!definicao.trimmed().isEmpty())
                    relatorio.acrescentarSaida(QStringLiteral("Código"), definicao, QStringLiteral("definicao.sql"));
                else
                    relatorio.acrescentarTexto(QStringLiteral("O equipamento não devolveu o código deste objeto."));
                relatorio.exec();
            });
        });
}

} // namespace zuna
