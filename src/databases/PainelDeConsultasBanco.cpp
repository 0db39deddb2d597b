#include "databases/PainelDeConsultasBanco.h"

#include "core/Formatos.h"
#include "databases/OrdensDeBanco.h"

#include "databases/ColunasDeBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

QString ouTraco(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

} // namespace

PainelDeConsultasBanco::PainelDeConsultasBanco(bancos::Motor motor, QWidget* pai) : PainelDoBanco(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* linha = new QHBoxLayout;
    resumoDeConsultas = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    // One line, cut when the window is narrow: counts never widen it.
    resumoDeConsultas->definirCorte(true);
    linha->addWidget(resumoDeConsultas, 1);
    auto* atualizar = new BotaoCyber(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra, this);
    atualizar->definirCompacto(true);
    connect(atualizar, &QAbstractButton::clicked, this, &PainelDeConsultasBanco::recarregarTela);
    linha->addWidget(atualizar);
    coluna->addLayout(linha);

    auto* nota =
        new Rotulo(QStringLiteral("O que o banco está executando neste instante. Consulta presa há muito tempo "
                                  "costuma ser a causa de \"o sistema travou\"."),
                   11, Rotulo::Fraco, this);
    nota->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(nota);
    coluna->addWidget(nota);

    tabelaDeConsultas = new TabelaCyber(this);
    tabelaDeConsultas->setColumnCount(NumColunas);
    tabelaDeConsultas->setHorizontalHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("CONTA"), QStringLiteral("DE ONDE"), QStringLiteral("BASE"),
         QStringLiteral("HÁ"), QStringLiteral("O QUE ESTÁ FAZENDO"), QStringLiteral("AÇÕES")});
    tabelaDeConsultas->definirTipoDaColuna(ColId, TipoDeColuna::Numero);
    tabelaDeConsultas->definirTipoDaColuna(ColConta, TipoDeColuna::Nome);
    tabelaDeConsultas->definirTipoDaColuna(ColOrigem, TipoDeColuna::Endereco);
    tabelaDeConsultas->definirTipoDaColuna(ColBase, TipoDeColuna::Nome);
    tabelaDeConsultas->definirTipoDaColuna(ColFazendo, TipoDeColuna::Comentario);
    tabelaDeConsultas->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeConsultas->definirMensagemVazia(QStringLiteral("Nada em execução agora."));
    tabelaDeConsultas->setMinimumHeight(240);
    coluna->addWidget(tabelaDeConsultas, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaDeConsultas->definirResumo(resumoDeConsultas, [this](int linhas) {
        const QString contagem = consultasLongasMostradas > 0
            ? QStringLiteral("%1 em execução — %2 há mais de 30 segundos.").arg(linhas).arg(consultasLongasMostradas)
            : QStringLiteral("%1 em execução.").arg(linhas);
        return dominio::contagemComIlegiveis(contagem, ilegiveisMostradas, QStringLiteral("consulta"),
                                             QStringLiteral("consultas"), true);
    });
    // The engine's page reads what runs again each time it is shown: a long
    // list goes whole while it is left.
    tabelaDeConsultas->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeConsultas, &TabelaCyber::listaSolta, this, [this] {
        ++preenchimentos;
        tabelaDeConsultas->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(processos, {}));
    });
    connect(this, &PaginaDeAba::ordensMudaram, tabelaDeConsultas->viewport(), qOverload<>(&QWidget::update));
}

bool PainelDeConsultasBanco::ehConsultaLonga(const bancos::Processo& p)
{
    return p.tempo >= kSegundosDeConsultaLonga && !p.info.trimmed().isEmpty();
}

QString PainelDeConsultasBanco::textoDoQueFaz(const bancos::Processo& p)
{
    if (!p.info.trimmed().isEmpty())
        return p.info;
    if (!p.comando.isEmpty())
        return p.comando;
    return QStringLiteral("(parada)");
}

void PainelDeConsultasBanco::preencherConsultas(const QList<bancos::Processo>& lista, qsizetype ilegiveis)
{
    processos = lista;
    const bool pode = Tela::podeAlterar();
    // Rows from a copy of the list, built off the GUI thread; a fill that a
    // newer one overtook is dropped.
    const quint64 este = ++preenchimentos;
    const QList<bancos::Processo> copia = processos;
    struct Linhas {
        QList<LinhaDaTabela> linhas;
        int longas = 0;
    };
    tabelaEmLote::montarEmSegundoPlano<Linhas>(
        this,
        [copia] {
            Linhas feitas;
            feitas.linhas.reserve(copia.size());
            for (const bancos::Processo& p : copia) {
                const bool longa = ehConsultaLonga(p);
                if (longa)
                    ++feitas.longas;
                LinhaDaTabela l;
                l.textos = {QString::number(p.id),
                            ouTraco(p.usuario),
                            ouTraco(p.host),
                            ouTraco(p.base),
                            p.tempo < 1 ? QStringLiteral("—") : QStringLiteral("%1 s").arg(p.tempo),
                            textoDoQueFaz(p),
                            QString()};
                if (longa)
                    l.definirTom(ColHa, Rotulo::Atencao);
                feitas.linhas.append(std::move(l));
            }
            return feitas;
        },
        [this, este, copia, pode, ilegiveis](Linhas& feitas) {
            if (este != preenchimentos)
                return;
            consultasLongasMostradas = feitas.longas;
            ilegiveisMostradas = ilegiveis;
            preencherTabela(copia, pode, std::move(feitas.linhas));
        });
}

void PainelDeConsultasBanco::preencherTabela(const QList<bancos::Processo>& lista, bool pode,
                                             QList<LinhaDaTabela> linhas)
{
    const bancos::Motor m = motor;
    tabelaDeConsultas->definirChaveDaLinha([lista](int linha) { return QString::number(lista.value(linha).id); });
    // The row's own process, from this fill's copy: a reload may rebuild the
    // rows while the confirmation is open.
    tabelaDeConsultas->definirAcoes(
        ColAcoes, [painel = QPointer<PainelDeConsultasBanco>(this), lista, m, pode](int linha) {
            // Rows of another fill than this list's are not asked about; guard anyway.
            if (linha < 0 || linha >= lista.size())
                return QList<AcaoDaLinha>();
            const bancos::Processo processo = lista.at(linha);
            AcaoDaLinha parar = acaoDeLinhaDeBanco(
                QStringLiteral("interromper"), QStringLiteral("Interromper"),
                QStringLiteral("Interromper esta consulta"), pode, motivoSomenteLeituraDeBanco(),
                painel && painel->ordemEmAndamento(
                              chaveDeOrdemDeBanco(m, QStringLiteral("processo"), QString::number(processo.id))),
                [painel, processo] {
                    if (painel)
                        painel->confirmarMatarProcesso(processo);
                });
            return QList<AcaoDaLinha>{parar};
        });
    tabelaEmLote::preencher(tabelaDeConsultas, std::move(linhas), ColFazendo);
}

void PainelDeConsultasBanco::confirmarMatarProcesso(const bancos::Processo& recebido)
{
    const bancos::Processo processo = recebido;
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("processo"), QString::number(processo.id));
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Interromper a consulta nº %1?").arg(processo.id), janela());
    d.acrescentarTexto(QStringLiteral("A consulta de <b>%1</b> na base <b>%2</b> é interrompida agora.")
                           .arg(escaparHtml(processo.usuario), escaparHtml(processo.base)),
                       Rotulo::Texto);
    d.acrescentarTexto(
        QStringLiteral("Se ela estava gravando, o banco desfaz o que ela fez até agora. O programa que a "
                       "disparou vai receber um erro."),
        Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Interromper"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    bancos::encerrarProcesso(this, motor, processo.id, concluirOrdem(chave));
}

} // namespace zuna
