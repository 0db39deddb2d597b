#include "monitoring/AbaCopiasDeLogs.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ColunaDeDatas.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/PainelCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <limits>

namespace zuna {

namespace lg = dominio::logs;
using dominio::kSomenteLeitura;

namespace {

// The allowed range as the appliance gave it; a bound it left out is not shown.
QString textoDaFaixa(const lg::Configuracao& c)
{
    if (c.temMinimo && c.temMaximo)
        return QStringLiteral("entre %1 e %2 MB").arg(QString::number(c.minimo), QString::number(c.maximo));
    if (c.temMinimo)
        return QStringLiteral("a partir de %1 MB").arg(c.minimo);
    if (c.temMaximo)
        return QStringLiteral("até %1 MB").arg(c.maximo);
    return {};
}

} // namespace

AbaCopiasDeLogs::AbaCopiasDeLogs(QWidget* pai) : PaginaDeAba(pai)
{
    QWidget* pagina = this;
    auto* vertical = new QVBoxLayout(pagina);
    vertical->setContentsMargins(0, 8, 0, 0);
    vertical->setSpacing(8);

    vertical->addWidget(new Rotulo(
        QStringLiteral("Cópias guardadas no equipamento. Servem para consultar depois de limpar um registro."), 11,
        Rotulo::Fraco, pagina));

    tabelaDeCopias = new TabelaCyber(pagina);
    tabelaDeCopias->setObjectName(QStringLiteral("tabelaDeCopias"));
    tabelaDeCopias->setColumnCount(5);
    tabelaDeCopias->setHorizontalHeaderLabels({QStringLiteral("ARQUIVO"), QStringLiteral("QUANDO"),
                                               QStringLiteral("LINHAS"), QStringLiteral("TAMANHO"),
                                               QStringLiteral("AÇÕES")});
    tabelaDeCopias->definirTipoDaColuna(0, TipoDeColuna::Caminho);
    tabelaDeCopias->definirTipoDaColuna(2, TipoDeColuna::Numero);
    tabelaDeCopias->definirTipoDaColuna(3, TipoDeColuna::Numero);
    tabelaDeCopias->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeCopias->definirMensagemVazia(
        QStringLiteral("Nenhuma cópia guardada ainda.\n\nUse \"Guardar uma cópia\" na aba Registros — é o que "
                       "permite consultar o histórico depois de limpar."));
    tabelaDeCopias->definirColunaDoNome(0);
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaDeCopias->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeCopias, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas;
        ++solturas;
        tabelaDeCopias->soltarFuncoesDasLinhas();
    });
    vertical->addWidget(tabelaDeCopias, 1);

    auto* painel = new PainelCyber(pagina);
    auto* conteudo = new QWidget(painel);
    auto* colunas = new QVBoxLayout(conteudo);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(6);
    auto* titulo = new Rotulo(QStringLiteral("> ESPAÇO PARA AS CÓPIAS"), 13, Rotulo::Ciano, conteudo);
    titulo->definirNegrito(true);
    titulo->definirBrilho(true);
    colunas->addWidget(titulo);
    colunas->addWidget(
        new Rotulo(QStringLiteral("Quando as cópias passam deste tamanho, as mais antigas saem para abrir espaço."), 11,
                   Rotulo::Fraco, conteudo));
    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    campoMegabytes = new CampoCyber(QStringLiteral("megabytes"), conteudo);
    campoMegabytes->setObjectName(QStringLiteral("campoMegabytes"));
    campoMegabytes->setMaximumWidth(160);
    linha->addWidget(campoMegabytes);
    faixa = new Rotulo(QString(), 11, Rotulo::Fraco, conteudo);
    faixa->setObjectName(QStringLiteral("faixa"));
    linha->addWidget(faixa, 1);
    auto* salvar = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, conteudo);
    salvar->setObjectName(QStringLiteral("botaoSalvarMegabytes"));
    // A setting cannot be saved before the appliance's own has been read.
    foco::definirDisponivel(salvar, false);
    botaoSalvar = salvar;
    salvar->definirCompacto(true);
    linha->addWidget(salvar);
    colunas->addLayout(linha);
    painel->definirConteudo(conteudo);
    vertical->addWidget(painel);

    connect(salvar, &BotaoCyber::clicked, this, &AbaCopiasDeLogs::salvarMegabytes);
}

void AbaCopiasDeLogs::aoEntrar()
{
    recarregar();
}

void AbaCopiasDeLogs::recarregar()
{
    lg::pedirCopias(
        this,
        [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<lg::Copia>& copias, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            leituraDaTabela::dizerResposta(this, tabelaDeCopias, ok, copias, erro,
                                           {QStringLiteral("cópia"), QStringLiteral("cópias"), true},
                                           [this](const auto& lidas) { aplicarCopias(lidas); });
        });
    lg::pedirConfiguracao(this, [this](bool ok, const lg::Configuracao& c, const QString&) {
        if (ok)
            aplicarConfiguracao(c);
    });
}

void AbaCopiasDeLogs::aplicarCopias(const QList<lg::Copia>& copias)
{
    // Thousands of copies: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, copias.size(),
        [copias] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(copias.size());
            for (const lg::Copia& c : copias) {
                LinhaDaTabela l;
                l.textos = {c.arquivo, c.data, QString::number(c.linhas), dominio::formatarBytes(c.bytes), QString()};
                linhas.append(std::move(l));
            }
            tabelaEmLote::datasNumaForma(linhas, 1); // QUANDO
            return linhas;
        },
        [this, geracao, copias](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarCopias(copias, linhas);
        });
}

void AbaCopiasDeLogs::mostrarCopias(const QList<lg::Copia>& copias, QList<LinhaDaTabela>& linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    tabelaDeCopias->definirChaveDaLinha([copias](int linha) { return copias.value(linha).arquivo; });
    // Each action acts on its own row's copy, whatever the table shows later.
    tabelaDeCopias->definirAcoes(4, [this, copias, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= copias.size())
            return {};
        const QString arquivo = copias.at(linha).arquivo;
        AcaoDaLinha ver = AcaoDaLinha::botao(QStringLiteral("Ver"), BotaoCyber::Neutra, true,
                                             [this, arquivo] { emit pediuCopia(arquivo); });
        ver.principal = true;
        return {ver, AcaoDaLinha::botao(QStringLiteral("Apagar"), BotaoCyber::Perigo, podeAlterar, [this, arquivo] {
                    confirmarApagarCopia(arquivo);
                })};
    });
    tabelaDeCopias->preencherEmLote(std::move(linhas));
}

void AbaCopiasDeLogs::aplicarConfiguracao(const lg::Configuracao& c)
{
    configuracao = c;
    if (Tela::podeAlterar())
        botaoSalvar->setEnabled(true);
    else
        desabilitarComMotivo(botaoSalvar, QStringLiteral("Salvar"), QStringLiteral("sua sessão é somente leitura."));
    campoMegabytes->definirValor(c.maxMbComoLido);
    faixa->definirTexto(textoDaFaixa(c));
}

void AbaCopiasDeLogs::salvarMegabytes()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!configuracao.valida)
        return; // nothing read yet: the button is disabled, and nothing goes out even if reached
    bool numero = false;
    const qlonglong lido = campoMegabytes->valor().trimmed().toLongLong(&numero, 10);
    const bool cabe = numero && lido >= std::numeric_limits<int>::min() && lido <= std::numeric_limits<int>::max();
    const int valor = cabe ? int(lido) : 0;
    // Left as read, or the same number typed again: nothing to send.
    if (campoMegabytes->valor().trimmed() == configuracao.maxMbComoLido.trimmed()
        || (configuracao.maxMbEntendido && cabe && valor == configuracao.maxMb)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    // Only the bounds the appliance sent are checked.
    const bool foraDaFaixa = configuracao.valida
        && ((configuracao.temMinimo && valor < configuracao.minimo)
            || (configuracao.temMaximo && valor > configuracao.maximo));
    if (!cabe || foraDaFaixa) {
        const QString f = configuracao.valida ? textoDaFaixa(configuracao) : QString();
        mostrarAviso(f.isEmpty() ? QStringLiteral("Informe um número inteiro de megabytes.")
                                 : QStringLiteral("Informe um número %1.").arg(f),
                     Rotulo::Perigo);
        return;
    }
    if (!comecarOrdem(QStringLiteral("copias:salvar"), botaoSalvar))
        return;
    lg::salvarConfiguracao(
        this, valor, concluirGravacao(QStringLiteral("copias:salvar"), {{QStringLiteral("max_mb"), campoMegabytes}}));
}

void AbaCopiasDeLogs::confirmarApagarCopia(QString arquivo)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Apagar a cópia?"), this);
    d.acrescentarTexto(QStringLiteral("A cópia <b>%1</b> será apagada do equipamento.").arg(escaparHtml(arquivo)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Não tem desfazer."), Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Apagar cópia"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    lg::apagarCopia(this, arquivo, concluirAlteracao());
}

} // namespace zuna
