#include "storage/AbaSaude.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"
#include "storage/SecaoDeArmazenamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <cmath>

namespace zuna {

namespace dd = dominio::discos;

namespace {

TabelaCyber* novaTabela(QWidget* pai, const QStringList& colunas, int queEstica, const QString& vazia)
{
    auto* t = new TabelaCyber(pai);
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    // The column that takes what the others leave is a description.
    t->definirTipoDaColuna(queEstica, TipoDeColuna::Comentario);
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
    // The disk chosen by the user (a refill keeps the selection and asks nothing again).
    connect(tabelaSaude->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int linha = tabelaSaude->linhaSelecionada();
        if (linha < 0)
            return;
        const QString dispositivo = tabelaSaude->texto(linha, ColDispositivo);
        if (dispositivo.isEmpty() || dispositivo == dispositivoDaSaude)
            return;
        dispositivoDaSaude = dispositivo;
        pedirDetalheDoSelecionado();
    });
    tabelaSaude->definirColunaDoNome(ColDispositivo);
    // The tab reads the disks' health again each time it is shown: a long
    // list goes while it is left, a reading on its way with it (the disk
    // chosen stays chosen, and is selected again by the next fill).
    tabelaSaude->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaSaude, &TabelaCyber::listaSolta, this, [this] { ++leituras; });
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
    tabelaAtributos->preencherEmLote({});
    caixa->addWidget(tabelaAtributos, 1);
}

void AbaSaude::ajustarAcesso(bool podeAlterar)
{
    foco::definirDisponivel(botaoTesteRapido, podeAlterar);
    foco::definirDisponivel(botaoTesteCompleto, podeAlterar);
}

void AbaSaude::recarregar()
{
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    dd::pedirSaude(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<dd::SaudeDisco>& lista, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaSaude->marcarFalhaDeLeitura(erro);
                // No disk to choose: the attributes say why.
                if (tabelaSaude->rowCount() == 0 && tabelaAtributos->rowCount() == 0)
                    tabelaAtributos->marcarFalhaDeLeitura(
                        leituraDaTabela::listaNaoLida(QStringLiteral("a lista de discos"), erro));
                return;
            }
            mostrarSaude(std::move(*linhas));
            // Beside the table: the disks the list held that it cannot show.
            ilegiveisDaLista =
                dominio::textoDeIlegiveis(lista.ilegiveis, QStringLiteral("disco"), QStringLiteral("discos"), false);
            mostrarIlegiveis();
        },
        [linhas](const QList<dd::SaudeDisco>& lista) {
            *linhas = tabelaEmLote::linhasDe<dd::SaudeDisco>(lista, &AbaSaude::linhaDeSaude);
        });
}

QString AbaSaude::formatarMedida(bool tem, double valor, const QString& sufixo)
{
    if (!tem || !std::isfinite(valor))
        return QStringLiteral("—");
    return QStringLiteral("%1%2").arg(QString::number(valor, 'f', 0), sufixo);
}

LinhaDaTabela AbaSaude::linhaDeSaude(const dd::SaudeDisco& s)
{
    LinhaDaTabela l;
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
    return l;
}

void AbaSaude::mostrarSaude(const QList<dd::SaudeDisco>& lista)
{
    mostrarSaude(tabelaEmLote::linhasDe<dd::SaudeDisco>(lista, &AbaSaude::linhaDeSaude));
}

void AbaSaude::mostrarSaude(QList<LinhaDaTabela> linhas)
{
    tabelaSaude->preencherEmLote(std::move(linhas));
    if (tabelaAtributos->rowCount() == 0)
        tabelaAtributos->preencherEmLote({}); // invites to choose a disk again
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
        // Beside the table: the attributes the reply held that it cannot show.
        ilegiveisDosAtributos =
            dominio::textoDeIlegiveis(d.ilegiveis, QStringLiteral("atributo"), QStringLiteral("atributos"), false);
        mostrarIlegiveis();
    });
}

void AbaSaude::mostrarIlegiveis()
{
    QStringList partes;
    for (const QString& t : {ilegiveisDaLista, ilegiveisDosAtributos})
        if (!t.isEmpty())
            partes.append(t);
    mostrarInformacao(partes.join(QLatin1Char(' ')), Rotulo::Atencao);
}

void AbaSaude::mostrarAtributos(const dd::DetalheSmart& detalhe)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(detalhe.atributos.size());
    for (const dd::AtributoSmart& a : detalhe.atributos) {
        LinhaDaTabela l;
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
        // The attribute's explanation, as the appliance gives it.
        if (!a.dica.isEmpty()) {
            l.dicas = QStringList(NumColunasDeAtributo, QString());
            l.dicas[ColAtributo] = a.dica;
        }
        linhas.append(l);
    }
    tabelaAtributos->preencherEmLote(std::move(linhas));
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
