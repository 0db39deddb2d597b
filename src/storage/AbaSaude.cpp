#include "storage/AbaSaude.h"

#include "core/Pedidos.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/TextoSeguro.h"
#include "storage/SecaoDeArmazenamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cmath>

namespace zuna {

namespace dd = dominio::discos;

namespace {

TabelaDeWidgets* novaTabela(QWidget* pai, const QStringList& colunas, int queEstica, const QString& vazia)
{
    auto* t = new TabelaDeWidgets(pai);
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    for (int c = 0; c < colunas.size(); ++c)
        t->horizontalHeader()->setSectionResizeMode(
            c, c == queEstica ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    t->definirMensagemVazia(vazia);
    return t;
}

} // namespace

AbaSaude::AbaSaude(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(8);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new Rotulo(QStringLiteral("SAÚDE DOS DISCOS"), 11, Rotulo::Fraco, this));
    topo->addStretch(1);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA_S.M.A.R.T."), BotaoCyber::Neutra, this);
    ajuda->definirCompacto(true);
    ajuda->setToolTip(QStringLiteral("O que cada indicador quer dizer"));
    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloSmart(), ajuda::corpoSmart()); });
    topo->addWidget(ajuda);
    caixa->addLayout(topo);

    tabelaSaude = novaTabela(this,
                             {QStringLiteral("DISPOSITIVO"), QStringLiteral("MODELO"), QStringLiteral("SÉRIE"),
                              QStringLiteral("SAÚDE"), QStringLiteral("TEMPERATURA"), QStringLiteral("HORAS LIGADO"),
                              QStringLiteral("REALOCADOS")},
                             ColModelo, QStringLiteral("Nenhum disco informa dados de saúde neste equipamento."));
    tabelaSaude->verticalHeader()->setDefaultSectionSize(30);
    connect(tabelaSaude, &QTableWidget::itemSelectionChanged, this, [this] {
        const int linha = tabelaSaude->currentRow();
        if (linha < 0 || !tabelaSaude->item(linha, ColDispositivo))
            return;
        dispositivoDaSaude = tabelaSaude->item(linha, ColDispositivo)->text();
        pedirDetalheDoSelecionado();
    });
    caixa->addWidget(tabelaSaude, 1);

    auto* linhaDeTeste = new QHBoxLayout;
    linhaDeTeste->addWidget(new Rotulo(QStringLiteral("Testar o disco escolhido:"), 11, Rotulo::Fraco, this));
    botaoTesteRapido = new BotaoCyber(QStringLiteral("Teste rápido"), BotaoCyber::Neutra, this);
    botaoTesteRapido->definirCompacto(true);
    botaoTesteRapido->setToolTip(QStringLiteral("Alguns minutos; o disco continua em uso"));
    botaoTesteCompleto = new BotaoCyber(QStringLiteral("Teste completo"), BotaoCyber::Neutra, this);
    botaoTesteCompleto->definirCompacto(true);
    botaoTesteCompleto->setToolTip(QStringLiteral("Pode levar horas; o disco continua em uso, mas fica mais lento"));
    connect(botaoTesteRapido, &QAbstractButton::clicked, this, [this] { testar(dd::Curto); });
    connect(botaoTesteCompleto, &QAbstractButton::clicked, this, [this] { testar(dd::Longo); });
    linhaDeTeste->addWidget(botaoTesteRapido);
    linhaDeTeste->addWidget(botaoTesteCompleto);
    linhaDeTeste->addStretch(1);
    caixa->addLayout(linhaDeTeste);

    caixa->addWidget(armazenamento::tituloDeSecao(QStringLiteral("ATRIBUTOS DO DISCO ESCOLHIDO"), Rotulo::Magenta));
    tabelaAtributos = novaTabela(this,
                                 {QStringLiteral("ID"), QStringLiteral("ATRIBUTO"), QStringLiteral("VALOR"),
                                  QStringLiteral("PIOR"), QStringLiteral("LIMITE"), QStringLiteral("BRUTO")},
                                 ColAtributo, QStringLiteral("Escolha um disco na lista acima."));
    caixa->addWidget(tabelaAtributos, 1);
}

void AbaSaude::ajustarAcesso(bool podeAlterar)
{
    botaoTesteRapido->setEnabled(podeAlterar);
    botaoTesteCompleto->setEnabled(podeAlterar);
}

void AbaSaude::recarregar()
{
    dd::pedirSaude(this, [this](bool ok, const QList<dd::SaudeDisco>& lista, const QString& erro) {
        if (ok)
            mostrarSaude(lista);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

QString AbaSaude::formatarMedida(bool tem, double valor, const QString& sufixo)
{
    if (!tem || !std::isfinite(valor))
        return QStringLiteral("—");
    return QStringLiteral("%1%2").arg(QString::number(valor, 'f', 0), sufixo);
}

void AbaSaude::mostrarSaude(const QList<dd::SaudeDisco>& lista)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(lista.size());
    for (const dd::SaudeDisco& s : lista) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {s.dispositivo,
                    s.modelo,
                    s.serie,
                    s.saude,
                    formatarMedida(s.temperatura.tem, s.temperatura.valor, QStringLiteral(" °C")),
                    formatarMedida(s.horasLigado.tem, s.horasLigado.valor, QStringLiteral(" h")),
                    formatarMedida(s.realocados.tem, s.realocados.valor, QString())};
        if (s.severidade == QLatin1String("critico"))
            l.definirTom(ColSaude, Rotulo::Perigo);
        else if (s.severidade == QLatin1String("atencao"))
            l.definirTom(ColSaude, Rotulo::Atencao);
        else
            l.definirTom(ColSaude, Rotulo::Ok);
        linhas.append(l);
    }
    const int cortados = tabelaSaude->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaSaude->rowCount(); ++r)
        for (int c : {ColModelo, ColSerie, ColSaude})
            if (auto* item = tabelaSaude->item(r, c))
                item->setToolTip(dicaEmTextoSimples(item->text()));
    if (cortados > 0)
        mostrarInformacao(QStringLiteral("Mostrando os primeiros %1 discos; %2 ficaram de fora.")
                              .arg(QString::number(kMaximoDeLinhas), QString::number(cortados)),
                          Rotulo::Atencao);
    else
        limparInformacao();
}

void AbaSaude::pedirDetalheDoSelecionado()
{
    if (dispositivoDaSaude.isEmpty())
        return;
    const QString pedido = dispositivoDaSaude;
    dd::pedirDetalheSmart(this, pedido, [this, pedido](bool ok, const dd::DetalheSmart& d, const QString& erro) {
        if (dispositivoDaSaude != pedido)
            return;
        if (!ok) {
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        if (!d.dispositivo.isEmpty() && d.dispositivo != pedido) {
            mostrarAviso(
                QStringLiteral("O equipamento respondeu sobre %1, e o disco escolhido é %2 — nada foi mostrado.")
                    .arg(d.dispositivo, pedido),
                Rotulo::Perigo);
            return;
        }
        mostrarAtributos(d);
    });
}

void AbaSaude::mostrarAtributos(const dd::DetalheSmart& detalhe)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(detalhe.atributos.size());
    for (const dd::AtributoSmart& a : detalhe.atributos) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {QString::number(a.id),
                    a.rotulo.isEmpty() ? a.nome : a.rotulo,
                    QString::number(a.valor),
                    QString::number(a.pior),
                    a.limite,
                    a.bruto};
        if (a.severidade == QLatin1String("critico"))
            l.definirTom(ColAtributo, Rotulo::Perigo);
        else if (a.severidade == QLatin1String("atencao"))
            l.definirTom(ColAtributo, Rotulo::Atencao);
        linhas.append(l);
    }
    const int cortados = tabelaAtributos->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaAtributos->rowCount(); ++r) {
        const QString& dica = detalhe.atributos.at(r).dica;
        if (!dica.isEmpty())
            if (auto* item = tabelaAtributos->item(r, ColAtributo))
                item->setToolTip(dicaEmTextoSimples(dica));
    }
    if (cortados > 0)
        mostrarInformacao(QStringLiteral("Mostrando os primeiros %1 atributos; %2 ficaram de fora.")
                              .arg(QString::number(kMaximoDeLinhas), QString::number(cortados)),
                          Rotulo::Atencao);
}

void AbaSaude::testar(dd::TipoDeTeste tipo)
{
    if (recusarSeSomenteLeitura())
        return;
    if (dispositivoDaSaude.isEmpty()) {
        mostrarAviso(QStringLiteral("Escolha um disco."), Rotulo::Perigo);
        return;
    }
    // One self-test at a time per disk: the appliance's disk runs one.
    const QString chave = QStringLiteral("smart:teste:") + dispositivoDaSaude;
    if (!comecarOrdem(chave, tipo == dd::Curto ? botaoTesteRapido : botaoTesteCompleto))
        return;
    dd::testarSmart(this, dispositivoDaSaude, tipo, concluirOrdem(chave));
}

} // namespace zuna
