// The hardware editor's form: the lists of what the machine has, the choice
// of one change with the fields the changes need, and the check run on "Fazer".
#include "virtualization/DialogoDeHardware.h"

#include "core/LinhaUnica.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

// A choice's value as an index: its text read as a decimal whole number (0
// when it is not one that fits an int); -1 when the choice is absent.
int indiceDoSeletorDeHardware(const QComboBox* seletor)
{
    if (!seletor)
        return -1;
    bool ok = false;
    const int v = seletor->currentData().toString().toInt(&ok, 10);
    return ok ? v : 0;
}

QString valorDoSeletorDeHardware(const QComboBox* seletor)
{
    return seletor ? seletor->currentData().toString() : QString();
}

// The lists' box: the dialog's text width, and at most this tall.
constexpr int kLarguraDasListas = 476;
constexpr int kAlturaDasListas = 150;

// One paragraph of the lists, as the dialog writes its own.
QLabel* paragrafoDeHardware(const QString& html, Rotulo::Cor cor)
{
    const Tema* tema = Tema::instancia();
    const QColor corDoTexto = cor == Rotulo::Fraco ? tema->textoFraco()
        : cor == Rotulo::Atencao                   ? tema->atencao()
                                                   : tema->texto();
    auto* rotulo = new QLabel(html);
    rotulo->setTextFormat(Qt::RichText);
    rotulo->setWordWrap(true);
    rotulo->setFont(tema->fonteMono(12, false));
    rotulo->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Tema::qss(corDoTexto)));
    return rotulo;
}

const vz::DiscoDaMaquina* discoDeIndice(const QList<vz::DiscoDaMaquina>& discos, int indice)
{
    for (const vz::DiscoDaMaquina& d : discos)
        if (d.indice == indice)
            return &d;
    return nullptr;
}

} // namespace

QString DialogoDeHardware::textoDoDisco(const vz::DiscoDaMaquina& disco, const QList<vz::DiscoDaMaquina>& discos,
                                        bool curto)
{
    const QString indice = QString::number(disco.indice);
    if (disco.ehLeitor)
        return QStringLiteral("%1. %2 — %3")
            .arg(indice, curto ? QStringLiteral("leitor") : QStringLiteral("leitor de imagem"),
                 disco.imagem.isEmpty() ? QStringLiteral("vazio") : disco.imagem);
    const QString tamanho =
        disco.tamanho.isEmpty() ? QStringLiteral("%1 GB").arg(QString::number(disco.tamanhoGb)) : disco.tamanho;
    QString arranque;
    if (vz::ehDiscoDeArranque(disco, discos))
        arranque = curto ? QStringLiteral("  (arranque)") : QStringLiteral("  (é por ele que a máquina arranca)");
    return QStringLiteral("%1. %2 — %3%4").arg(indice, disco.tipo, tamanho, arranque);
}

QString DialogoDeHardware::textoDaPlaca(const vz::PlacaDaMaquina& placa)
{
    return QStringLiteral("%1. %2 na rede %3%4%5")
        .arg(QString::number(placa.indice), placa.tipo.isEmpty() ? QStringLiteral("virtio-net") : placa.tipo,
             placa.rede.isEmpty() ? QStringLiteral("(nenhuma)") : placa.rede,
             placa.mac.isEmpty() ? QString() : QStringLiteral("  — ") + placa.mac,
             placa.redeExiste ? QString() : QStringLiteral("   [ESTA REDE NÃO EXISTE — a placa não passa tráfego]"));
}

QList<std::pair<QString, QString>> DialogoDeHardware::mudancasOferecidas(const QList<vz::DiscoDaMaquina>& discos,
                                                                         const QList<QString>& imagens,
                                                                         const QList<vz::PlacaDaMaquina>& placas)
{
    bool temLeitor = false;
    bool leitorComImagem = false;
    for (const vz::DiscoDaMaquina& d : discos) {
        temLeitor = temLeitor || d.ehLeitor;
        leitorComImagem = leitorComImagem || (d.ehLeitor && !d.imagem.isEmpty());
    }
    QList<std::pair<QString, QString>> saida{
        {QStringLiteral("disco-novo"), QStringLiteral("Acrescentar um disco")},
        {QStringLiteral("disco-importar"), QStringLiteral("Importar disco de outro hipervisor (converter)")}};
    if (!discos.isEmpty()) {
        saida.append({QStringLiteral("disco-crescer"), QStringLiteral("Aumentar um disco")});
        saida.append({QStringLiteral("disco-tipo"), QStringLiteral("Trocar o tipo de um disco")});
        saida.append({QStringLiteral("disco-tirar"), QStringLiteral("Remover um disco")});
    }
    if (temLeitor && !imagens.isEmpty())
        saida.append({QStringLiteral("imagem-trocar"), QStringLiteral("Trocar a imagem do leitor")});
    if (!imagens.isEmpty())
        saida.append({QStringLiteral("imagem-por"), QStringLiteral("Pôr uma imagem no leitor")});
    if (leitorComImagem)
        saida.append({QStringLiteral("imagem-tirar"), QStringLiteral("Tirar a imagem do leitor")});
    saida.append({QStringLiteral("placa-nova"), QStringLiteral("Acrescentar uma placa")});
    if (!placas.isEmpty()) {
        saida.append({QStringLiteral("placa-editar"), QStringLiteral("Mudar a rede de uma placa")});
        saida.append({QStringLiteral("placa-tipo"), QStringLiteral("Mudar o tipo de uma placa")});
        saida.append({QStringLiteral("placa-tirar"), QStringLiteral("Remover uma placa")});
    }
    return saida;
}

QString DialogoDeHardware::conferirCaminhoDeImportacao(const QString& caminho)
{
    const QString c = caminho.trimmed();
    if (c.isEmpty())
        return QStringLiteral("Informe o caminho do disco a importar (em /tmp/).");
    const QString linha = dominio::validarLinhaUnica(QStringLiteral("Disco a importar"), c);
    if (!linha.isEmpty())
        return linha;
    // "/tmp/../etc/..." starts with /tmp/ and is not in it: no ".." segment,
    // and the cleaned path must still be inside /tmp/.
    if (!c.startsWith(QLatin1String("/tmp/")) || c.split(QLatin1Char('/')).contains(QLatin1String(".."))
        || !QDir::cleanPath(c).startsWith(QLatin1String("/tmp/")))
        return QStringLiteral("O disco deve estar em /tmp/ no equipamento (por seguranca).");
    return {};
}

QString DialogoDeHardware::conferir(const EscolhasDeHardware& e, const QList<vz::DiscoDaMaquina>& discos)
{
    const QString& acao = e.acao;
    const bool crescer = acao == QLatin1String("disco-crescer");
    if (acao == QLatin1String("disco-novo") || crescer) {
        const QString erro = vz::validarTamanhoDoDisco(e.tamanho);
        if (!erro.isEmpty())
            return erro;
    }
    if (crescer) {
        const int novo = e.tamanho.trimmed().toInt(nullptr, 10);
        const vz::DiscoDaMaquina* disco = e.temDisco ? discoDeIndice(discos, e.indiceDoDisco) : nullptr;
        if (disco && disco->tamanhoGb >= 1 && novo <= disco->tamanhoGb)
            return QStringLiteral("Este disco já tem %1 GB. Informe um tamanho MAIOR — encolher apagaria o que está "
                                  "gravado nele.")
                .arg(disco->tamanhoGb);
    }
    if (acao == QLatin1String("disco-importar")) {
        const QString erro = conferirCaminhoDeImportacao(e.caminho);
        if (!erro.isEmpty())
            return erro;
    }
    if ((acao == QLatin1String("disco-tipo") || acao == QLatin1String("disco-tirar") || crescer) && !e.temDisco)
        return QStringLiteral("Esta máquina não tem disco nenhum.");
    if (acao == QLatin1String("imagem-trocar") && !e.temImagem)
        return QStringLiteral("Não há imagem guardada no equipamento.");
    if ((acao == QLatin1String("placa-tipo") || acao == QLatin1String("placa-tirar")
         || acao == QLatin1String("placa-editar"))
        && !e.temPlaca)
        return QStringLiteral("Esta máquina não tem placa nenhuma.");
    // Every card change, even one that does not use the address: a wrong
    // text left in the field is not quietly ignored.
    if (acao.startsWith(QLatin1String("placa")))
        return vz::validarEnderecoFisico(e.enderecoFisico);
    return {};
}

DialogoDeHardware::DialogoDeHardware(const vz::Maquina& maquina, const QList<vz::DiscoDaMaquina>& discosLidos,
                                     const QList<QString>& imagens, const QList<vz::PlacaDaMaquina>& placas,
                                     const QList<vz::RedeVirtual>& redes, QWidget* pai)
    : Dialogo(QStringLiteral("Hardware de %1").arg(maquina.nome), pai), discos(discosLidos)
{
    // What the machine has, in a box that scrolls past a few lines so that
    // the form below stays on the screen. Appliance text goes into rich-text
    // paragraphs, so escaped.
    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    auto* caixa = new QVBoxLayout(conteudo);
    caixa->setContentsMargins(0, 0, 8, 0);
    caixa->setSpacing(4);
    const auto paragrafo = [caixa](const QString& html, Rotulo::Cor cor) {
        caixa->addWidget(paragrafoDeHardware(html, cor));
    };
    const auto listar = [&paragrafo](int total, const auto& textoDe) {
        const int mostrados = std::min<int>(total, kLimiteDeLinhas);
        for (int i = 0; i < mostrados; ++i)
            paragrafo(escaparHtml(textoDe(i)), Rotulo::Fraco);
        if (total > mostrados)
            paragrafo(QStringLiteral("… e mais %1.").arg(total - mostrados), Rotulo::Fraco);
    };
    paragrafo(QStringLiteral("<b>Discos</b>"), Rotulo::Texto);
    if (discos.isEmpty())
        paragrafo(QStringLiteral("Nenhum — a máquina não tem por onde arrancar."), Rotulo::Atencao);
    listar(int(discos.size()), [this](int i) { return textoDoDisco(discos.at(i), discos, false); });
    paragrafo(QStringLiteral("<b>Placas de rede</b>"), Rotulo::Texto);
    if (placas.isEmpty())
        paragrafo(QStringLiteral("Nenhuma — a máquina não alcança nada."), Rotulo::Atencao);
    listar(int(placas.size()), [&placas](int i) { return textoDaPlaca(placas.at(i)); });

    auto* rolagem = new QScrollArea;
    rolagem->setAccessibleName(QStringLiteral("Discos e placas de rede"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    // Transparent behind the texts, and nothing more: the scroll bar keeps the theme's look.
    conteudo->setObjectName(QStringLiteral("listasDoHardware"));
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#listasDoHardware "
                                          "{ background: transparent; }"));
    rolagem->setWidget(conteudo);
    // The texts keep their wrapped height (with room for the scroll bar),
    // so that the box scrolls instead of squeezing them.
    caixa->activate();
    const int altura =
        caixa->hasHeightForWidth() ? caixa->heightForWidth(kLarguraDasListas - 12) : conteudo->sizeHint().height();
    conteudo->setMinimumHeight(altura);
    rolagem->setFixedHeight(std::min(altura, kAlturaDasListas));
    acrescentarWidget(rolagem);

    // The choices of fixed texts show whole ("virtio-blk — o mais rápido (Linux e FreeBSD)"), whatever
    // the font: the dialog widens to them (set before the next rows, which lay the dialog out again).
    const auto mostrarInteiras = [](QComboBox* seletor) {
        int maior = 0;
        for (int i = 0; i < seletor->count(); ++i)
            maior = std::max<int>(maior, seletor->itemText(i).size());
        seletor->setMinimumContentsLength(std::max(seletor->minimumContentsLength(), maior));
    };
    seletorDeAcao = acrescentarSeletor(QStringLiteral("O que fazer"), mudancasOferecidas(discos, imagens, placas),
                                       QStringLiteral("disco-novo"));
    mostrarInteiras(seletorDeAcao);
    if (!discos.isEmpty()) {
        QList<std::pair<QString, QString>> opcoes;
        for (const vz::DiscoDaMaquina& d : std::as_const(discos))
            opcoes.append({QString::number(d.indice), textoDoDisco(d, discos, true)});
        seletorDeDisco = acrescentarSeletor(QStringLiteral("Qual disco"), opcoes, opcoes.first().first);
    }
    if (!placas.isEmpty()) {
        QList<std::pair<QString, QString>> opcoes;
        for (const vz::PlacaDaMaquina& p : placas)
            opcoes.append({QString::number(p.indice), textoDaPlaca(p)});
        seletorDePlaca = acrescentarSeletor(QStringLiteral("Qual placa"), opcoes, opcoes.first().first);
    }
    campoDeTamanho = acrescentarCampoRotulado(QStringLiteral("Tamanho (GB)"), QStringLiteral("20"), false);
    seletorDeTipoDeDisco =
        acrescentarSeletor(QStringLiteral("Tipo do disco"), vz::tiposDeDisco(), QStringLiteral("virtio-blk"));
    mostrarInteiras(seletorDeTipoDeDisco);

    // The card type starts at the type of the card chosen now (the first),
    // and does not follow the card choice afterwards. A type the list does
    // not know stays offered as it is.
    QString tipoAtual = QStringLiteral("virtio-net");
    QList<std::pair<QString, QString>> tipos = vz::tiposDePlaca();
    const int placaInicial = indiceDoSeletorDeHardware(seletorDePlaca);
    for (const vz::PlacaDaMaquina& p : placas) {
        if (!seletorDePlaca || p.indice != placaInicial)
            continue;
        if (!p.tipo.isEmpty()) {
            tipoAtual = p.tipo;
            bool conhecido = false;
            for (const auto& [valor, rotulo] : std::as_const(tipos))
                conhecido = conhecido || valor == p.tipo;
            if (!conhecido)
                tipos.append({p.tipo, QStringLiteral("%1 (atual)").arg(p.tipo)});
        }
        break;
    }
    seletorDeTipoDePlaca = acrescentarSeletor(QStringLiteral("Tipo da placa"), tipos, tipoAtual);
    mostrarInteiras(seletorDeTipoDePlaca);

    campoDeCaminho = acrescentarCampoRotulado(QStringLiteral("Disco a importar (/tmp/...)"), QString(), false);
    if (!imagens.isEmpty()) {
        QList<std::pair<QString, QString>> opcoes;
        for (const QString& i : imagens)
            opcoes.append({i, i});
        seletorDeImagem = acrescentarSeletor(QStringLiteral("Imagem"), opcoes, opcoes.first().first);
    }
    if (!redes.isEmpty()) {
        QList<std::pair<QString, QString>> opcoes;
        for (const vz::RedeVirtual& r : redes)
            opcoes.append({r.nome, r.nome});
        seletorDeRede = acrescentarSeletor(QStringLiteral("Rede"), opcoes, opcoes.first().first);
    }
    campoDeEndereco =
        acrescentarCampoRotulado(QStringLiteral("Endereço físico"), QStringLiteral("vazio = sorteia um"), false);
    acrescentarTexto(QStringLiteral("Deixe o endereço físico vazio: o equipamento sorteia um que não repete. "
                                    "Endereço repetido em duas máquinas na mesma rede derruba as duas."),
                     Rotulo::Fraco);
    definirConferencia([this] { return conferir(escolhas(), discos); });
    definirBotoes(QStringLiteral("Fazer"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    // The window keeps the width its rows need (the frame's own minimum is narrower).
    layout()->activate();
    setMinimumWidth(std::max(minimumWidth(), layout()->minimumSize().width()));
}

EscolhasDeHardware DialogoDeHardware::escolhas() const
{
    EscolhasDeHardware e;
    e.acao = acao();
    e.tamanho = campoDeTamanho->text();
    e.temDisco = seletorDeDisco != nullptr;
    e.indiceDoDisco = indiceDoDisco();
    e.caminho = campoDeCaminho->text();
    e.temImagem = temImagem();
    e.temPlaca = seletorDePlaca != nullptr;
    e.indiceDaPlaca = indiceDaPlaca();
    e.enderecoFisico = enderecoFisico();
    return e;
}

QString DialogoDeHardware::acao() const
{
    return valorDoSeletorDeHardware(seletorDeAcao);
}

int DialogoDeHardware::indiceDoDisco() const
{
    return indiceDoSeletorDeHardware(seletorDeDisco);
}

int DialogoDeHardware::indiceDaPlaca() const
{
    return indiceDoSeletorDeHardware(seletorDePlaca);
}

QString DialogoDeHardware::textoDoDiscoEscolhido() const
{
    return seletorDeDisco ? seletorDeDisco->currentText() : QString();
}

QString DialogoDeHardware::textoDaPlacaEscolhida() const
{
    return seletorDePlaca ? seletorDePlaca->currentText() : QString();
}

QString DialogoDeHardware::tamanho() const
{
    return campoDeTamanho->text().trimmed();
}

QString DialogoDeHardware::tipoDeDisco() const
{
    return valorDoSeletorDeHardware(seletorDeTipoDeDisco);
}

QString DialogoDeHardware::tipoDePlaca() const
{
    return valorDoSeletorDeHardware(seletorDeTipoDePlaca);
}

QString DialogoDeHardware::caminho() const
{
    return campoDeCaminho->text().trimmed();
}

QString DialogoDeHardware::imagem() const
{
    return valorDoSeletorDeHardware(seletorDeImagem);
}

QString DialogoDeHardware::rede() const
{
    return valorDoSeletorDeHardware(seletorDeRede);
}

QString DialogoDeHardware::enderecoFisico() const
{
    return campoDeEndereco->text();
}

} // namespace zuna
