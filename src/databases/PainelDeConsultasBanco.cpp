#include "databases/PainelDeConsultasBanco.h"

#include "databases/CelulaDeAcoesBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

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
    coluna->addWidget(nota);

    tabelaDeConsultas = new TabelaDeWidgets(this);
    tabelaDeConsultas->setColumnCount(NumColunas);
    tabelaDeConsultas->setHorizontalHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("CONTA"), QStringLiteral("DE ONDE"), QStringLiteral("BASE"),
         QStringLiteral("HÁ"), QStringLiteral("O QUE ESTÁ FAZENDO"), QStringLiteral("AÇÕES")});
    for (int c = 0; c < NumColunas; ++c)
        tabelaDeConsultas->horizontalHeader()->setSectionResizeMode(
            c, c == ColFazendo ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    tabelaDeConsultas->setTextElideMode(Qt::ElideMiddle);
    // A long name from the appliance is cut, never squeezing the rest.
    tabelaDeConsultas->horizontalHeader()->setMaximumSectionSize(240);
    tabelaDeConsultas->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeConsultas->definirMensagemVazia(QStringLiteral("Nada em execução agora."));
    tabelaDeConsultas->setMinimumHeight(240);
    coluna->addWidget(tabelaDeConsultas, 1);

    avisoDeCorte = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    avisoDeCorte->definirQuebraDeLinha(true);
    avisoDeCorte->hide();
    coluna->addWidget(avisoDeCorte);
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

void PainelDeConsultasBanco::preencherConsultas(const QList<bancos::Processo>& lista)
{
    processos = lista;
    const bool pode = Tela::podeAlterar();
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(processos.size());
    int longas = 0;
    for (const bancos::Processo& p : processos) {
        const bool longa = ehConsultaLonga(p);
        if (longa)
            ++longas;
        LinhaDaTabelaDeWidgets l;
        l.textos = {QString::number(p.id),
                    ouTraco(p.usuario),
                    ouTraco(p.host),
                    ouTraco(p.base),
                    p.tempo < 1 ? QStringLiteral("—") : QStringLiteral("%1 s").arg(p.tempo),
                    textoDoQueFaz(p),
                    QString()};
        if (longa)
            l.definirTom(ColHa, Rotulo::Atencao);
        linhas.append(l);
    }
    const int deixadas = tabelaDeConsultas->preencherEmLote(linhas, kMaximoDeConsultas);
    avisoDeCorte->setVisible(deixadas > 0);
    if (deixadas > 0)
        avisoDeCorte->definirTexto(QStringLiteral("Mostrando as primeiras %1 consultas; %2 ficaram de fora.")
                                       .arg(kMaximoDeConsultas)
                                       .arg(deixadas));
    for (int i = 0; i < tabelaDeConsultas->rowCount(); ++i) {
        const bancos::Processo processo = processos.at(i);
        if (QTableWidgetItem* item = tabelaDeConsultas->item(i, ColFazendo))
            item->setToolTip(dicaEmTextoSimples(item->text()));
        BotaoDeAcao* parar = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta consulta"), pode);
        parar->setToolTip(QStringLiteral("Interromper esta consulta"));
        // The row's own process, copied now: a reload may rebuild the rows
        // while the confirmation is open.
        connect(parar, &QAbstractButton::clicked, this, [this, processo] { confirmarMatarProcesso(processo); });
        tabelaDeConsultas->setCellWidget(i, ColAcoes, montarCelulaDeAcoes({parar}));
    }
    if (longas > 0)
        resumoDeConsultas->definirTexto(
            QStringLiteral("%1 em execução — %2 há mais de 30 segundos.").arg(processos.size()).arg(longas));
    else
        resumoDeConsultas->definirTexto(QStringLiteral("%1 em execução.").arg(processos.size()));
}

void PainelDeConsultasBanco::confirmarMatarProcesso(const bancos::Processo& recebido)
{
    const bancos::Processo processo = recebido;
    if (recusarSeSomenteLeitura())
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
    if (d.exec() != QDialog::Accepted)
        return;
    bancos::encerrarProcesso(this, motor, processo.id, concluir());
}

} // namespace zuna
