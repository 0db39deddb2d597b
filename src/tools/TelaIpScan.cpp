#include "tools/TelaIpScan.h"

#include "shell/Acessibilidade.h"
#include "shell/Foco.h"
#include "shell/Relatorio.h"
#include "tools/Motivo.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace fe = dominio::ferramentas;

namespace {

const QString kTraco = QStringLiteral("—");
// The script box's padding (its style sheet), in pixels.
constexpr int kRecuoDosScripts = 6;

// The screen's labels: size, tone, optionally bold, word-wrapped from the
// start when the first text is long.
Rotulo* rotuloDoIpScan(const QString& texto, int tamanho, Rotulo::Cor cor, bool negrito, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(texto.size() > 48);
    return r;
}

// A status line: word-wrapped, hidden until it has a text.
Rotulo* linhaDeEstadoDoIpScan(int tamanho, Rotulo::Cor cor, bool negrito, QWidget* pai)
{
    auto* r = rotuloDoIpScan(QString(), tamanho, cor, negrito, pai);
    r->definirQuebraDeLinha(true);
    r->setVisible(false);
    return r;
}

// `dizer`: the line is a sweep's outcome, said as it shows.
void mostrarLinhaDoIpScan(Rotulo* linha, const QString& texto, bool dizer = false)
{
    linha->definirTexto(texto);
    linha->setVisible(!texto.isEmpty());
    if (dizer && !texto.isEmpty() && linha->isVisible())
        acessibilidade::anunciar(linha);
}

void formatarTabelaDoIpScan(TabelaCyber* t, const QStringList& colunas, int altura)
{
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    t->verticalHeader()->setDefaultSectionSize(altura);
}

QString ouTracoDoIpScan(const QString& t)
{
    return t.isEmpty() ? kTraco : t;
}

bool respondeu(const fe::DetalhesDoEquipamento& d)
{
    return d.estado.compare(QLatin1String("up"), Qt::CaseInsensitive) == 0;
}

// The most characters of a port's state its badge shows ("open|filtered").
constexpr int kLetrasDoEstadoDaPorta = 24;

Selo::Tom tomDoEstadoDaPorta(const QString& estado)
{
    if (estado.startsWith(QLatin1String("open"), Qt::CaseInsensitive))
        return estado.contains(QLatin1String("filtered")) ? Selo::Atencao : Selo::Ok;
    if (estado.startsWith(QLatin1String("filtered"), Qt::CaseInsensitive))
        return Selo::Atencao;
    return Selo::Fraco;
}

// The confirmation of a long or sensitive run: true only when confirmed.
bool confirmarNoIpScan(QWidget* pai, const QString& titulo, const QString& texto, const QString& alerta,
                       const QString& botao)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, Rotulo::Texto);
    d.acrescentarTexto(alerta, Rotulo::Atencao);
    d.definirBotoes(botao, BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

} // namespace

TelaIpScan::TelaIpScan(QWidget* pai) : Tela(QStringLiteral("ipscan"), fe::nomeDaFerramenta(fe::IPScan), pai)
{
    montar();
}

TelaIpScan::~TelaIpScan()
{
    // The rows' actions ask this screen whether they may run: not once it is going.
    tabelaEquipamentos->definirAcoes(ColAcoes, {});
}

void TelaIpScan::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(8);
    // The two panels share the height in a movable split: a long host list
    // or a long port list can take the room the other one does not need.
    divisao = new QSplitter(Qt::Vertical, this);
    divisao->setChildrenCollapsible(false);
    divisao->setHandleWidth(8);
    raiz->addWidget(divisao, 1);

    // ---- The sweep
    auto* painelVarredura = new PainelCyber(QStringLiteral("IP_SCAN"), this);
    auto* conteudo = new QWidget(painelVarredura);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(rotuloDoIpScan(QStringLiteral("Procura quais equipamentos estão ligados numa rede e mostra o "
                                                    "endereço, o nome e o fabricante da placa de cada um."),
                                     11, Rotulo::Fraco, false, conteudo));

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    campoRede = new CampoCyber(QStringLiteral("rede a varrer (ex: 192.168.1.0/24)"), conteudo);
    campoRede->setAccessibleName(QStringLiteral("Rede a varrer"));
    botaoVarrer = new BotaoCyber(QStringLiteral("VARRER"), BotaoCyber::Primaria, conteudo);
    // The sweep and the inspection are one-shot runs holding the session's one
    // queue: a stop request would reach the appliance only after they ended.
    botaoParar = new BotaoCyber(QStringLiteral("PARAR"), BotaoCyber::Atencao, conteudo);
    foco::definirDisponivel(botaoParar, false);
    botaoParar->setToolTip(QStringLiteral("A varredura e a inspeção não podem ser interrompidas: o pedido de parar só "
                                          "chegaria ao equipamento depois que elas terminassem."));
    linha->addWidget(campoRede, 1);
    linha->addWidget(botaoVarrer);
    linha->addWidget(botaoParar);
    coluna->addLayout(linha);
    connect(botaoVarrer, &BotaoCyber::clicked, this, &TelaIpScan::varrer);
    connect(campoRede, &CampoCyber::returnPressed, this, [this] {
        if (botaoVarrer->isEnabled())
            varrer();
    });

    linhaOcupado = linhaDeEstadoDoIpScan(12, Rotulo::Atencao, true, conteudo);
    coluna->addWidget(linhaOcupado);
    coluna->addWidget(linhaDeAviso());
    coluna->addWidget(linhaDeInformacao());
    linhaFaltaFerramenta = linhaDeEstadoDoIpScan(12, Rotulo::Atencao, true, conteudo);
    coluna->addWidget(linhaFaltaFerramenta);
    linhaResumo = linhaDeEstadoDoIpScan(12, Rotulo::Texto, false, conteudo);
    coluna->addWidget(linhaResumo);

    tabelaEquipamentos = new TabelaCyber(conteudo);
    formatarTabelaDoIpScan(tabelaEquipamentos,
                           {QStringLiteral("ENDEREÇO"), QStringLiteral("NOME"), QStringLiteral("MAC"),
                            QStringLiteral("FABRICANTE DA PLACA"), QStringLiteral("AÇÕES")},
                           32);
    tabelaEquipamentos->definirColunaDoNome(ColEndereco);
    tabelaEquipamentos->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaEquipamentos->definirTipoDaColuna(ColNome, TipoDeColuna::Nome);
    tabelaEquipamentos->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    tabelaEquipamentos->definirTipoDaColuna(ColFabricante, TipoDeColuna::Comentario);
    tabelaEquipamentos->definirMensagemVazia(
        QStringLiteral("Nenhuma varredura ainda.\n\nInforme a rede (ex.: 192.168.1.0/24) e use VARRER."));
    tabelaEquipamentos->preencherEmLote({}); // nothing is being read: the message shows
    // Three rows at least, whatever the split gives the details (it moves the rest).
    tabelaEquipamentos->mostrarAoMenos(3);
    coluna->addWidget(tabelaEquipamentos, 1);
    painelVarredura->definirConteudo(conteudo);
    divisao->addWidget(painelVarredura);

    // ---- The inspection of one host
    painelDetalhes = new PainelCyber(QStringLiteral("DETALHES"), this);
    auto* detalhes = new QWidget(painelDetalhes);
    auto* colunaDetalhes = new QVBoxLayout(detalhes);
    colunaDetalhes->setContentsMargins(0, 0, 0, 0);
    colunaDetalhes->setSpacing(6);
    // The address, then on the same line the facts (badge, name, MAC, maker, answer time).
    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(10);
    linhaEndereco = rotuloDoIpScan(QString(), 15, Rotulo::Ciano, true, detalhes);
    linhaEndereco->definirCorte(true);
    linhaEndereco->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cabecalho->addWidget(linhaEndereco);
    fatos = new QWidget(detalhes);
    linhaDeFatos = new QHBoxLayout(fatos);
    linhaDeFatos->setContentsMargins(0, 0, 0, 0);
    linhaDeFatos->setSpacing(4);
    cabecalho->addWidget(fatos, 1);
    colunaDetalhes->addLayout(cabecalho);
    linhaAlerta = linhaDeEstadoDoIpScan(12, Rotulo::Atencao, true, detalhes);
    colunaDetalhes->addWidget(linhaAlerta);
    // One line, cut with an ellipsis; the whole (bounded) list in its tooltip.
    linhaSistemas = linhaDeEstadoDoIpScan(11, Rotulo::Fraco, false, detalhes);
    linhaSistemas->definirQuebraDeLinha(false);
    linhaSistemas->definirCorte(true);
    colunaDetalhes->addWidget(linhaSistemas);
    linhaIlegiveisDaInspecao = linhaDeEstadoDoIpScan(11, Rotulo::Atencao, true, detalhes);
    colunaDetalhes->addWidget(linhaIlegiveisDaInspecao);

    tabelaPortas = new TabelaCyber(detalhes);
    formatarTabelaDoIpScan(
        tabelaPortas,
        {QStringLiteral("PORTA"), QStringLiteral("ESTADO"), QStringLiteral("SERVIÇO"), QStringLiteral("QUEM ATENDE")},
        30);
    tabelaPortas->definirTipoDaColuna(ColPorta, TipoDeColuna::Numero);
    tabelaPortas->definirTipoDaColuna(ColEstado, TipoDeColuna::Selos);
    tabelaPortas->definirTipoDaColuna(ColAtendente, TipoDeColuna::Comentario);
    tabelaPortas->definirMensagemVazia(QStringLiteral("Nenhuma porta aberta encontrada entre as mil mais usadas."));
    tabelaPortas->mostrarAoMenos(3);
    colunaDetalhes->addWidget(tabelaPortas, 1);

    caixaScripts = new CaixaDeSaida(detalhes);
    caixaScripts->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caixaScripts->setAccessibleName(QStringLiteral("Saída dos scripts"));
    caixaScripts->setVisible(false);
    estilizarScripts();
    connect(Tema::instancia(), &Tema::mudou, caixaScripts, [this] { estilizarScripts(); });
    colunaDetalhes->addWidget(caixaScripts);
    colunaDetalhes->addWidget(new AvisoDaSaida(caixaScripts, QStringLiteral("scripts.txt"), detalhes));

    painelDetalhes->definirConteudo(detalhes);
    painelDetalhes->setVisible(false);
    divisao->addWidget(painelDetalhes);
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);
}

void TelaIpScan::estilizarScripts()
{
    const Tema* t = Tema::instancia();
    caixaScripts->setFont(t->fonteMono(11, false));
    caixaScripts->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                       "padding: 6px; }")
            .arg(t->fundo().lighter(140).name(), t->texto().name(), t->ciano().darker(300).name()));
}

bool TelaIpScan::podeIniciar() const
{
    return motivoParaNaoIniciar().isEmpty();
}

QString TelaIpScan::motivoParaNaoIniciar() const
{
    if (!podeAlterar())
        return ferramentas::kMotivoSomenteLeitura;
    if (faltaFerramenta)
        return QStringLiteral("o programa do IP Scan não está instalado no equipamento (veja o aviso).");
    if (ocupado)
        return QStringLiteral("espere a varredura ou a inspeção em andamento terminar.");
    return {};
}

void TelaIpScan::aoEntrar()
{
    limparAviso();
    ferramentas::habilitarComMotivo(botaoVarrer, QStringLiteral("VARRER"), motivoParaNaoIniciar());
    if (!disponibilidadePerguntada)
        conferirSeExiste();
}

void TelaIpScan::conferirSeExiste()
{
    disponibilidadePerguntada = true;
    fe::verificar(this, fe::IPScan, [this](bool ok, const fe::Disponibilidade& d, const QString&) {
        if (!ok) {
            disponibilidadePerguntada = false;
            return;
        }
        faltaFerramenta = !d.disponivel;
        mostrarLinhaDoIpScan(linhaFaltaFerramenta, faltaFerramenta ? fe::explicarIndisponibilidade(d) : QString());
        definirOcupado(ocupado, linhaOcupado->texto());
    });
}

void TelaIpScan::definirOcupado(bool ligado, const QString& texto)
{
    ocupado = ligado;
    linhaOcupado->definirTexto(texto);
    linhaOcupado->setVisible(ligado && !texto.isEmpty());
    ferramentas::habilitarComMotivo(botaoVarrer, QStringLiteral("VARRER"), motivoParaNaoIniciar());
    // The rows' "detalhes" are painted from motivoParaNaoIniciar.
    tabelaEquipamentos->viewport()->update();
}

void TelaIpScan::varrer()
{
    if (recusarSeSomenteLeitura())
        return;
    if (ocupado)
        return;
    const QString rede = campoRede->text().trimmed();
    const QString erro = fe::validarDestino(rede);
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }
    // A network with a prefix length is judged by its address.
    if (fe::estaForaDaRede(rede.section(QLatin1Char('/'), 0, 0))
        && !confirmarNoIpScan(this, QStringLiteral("Esta rede está fora da sua"),
                              QStringLiteral("Varrer uma rede que não é sua é tratado como ataque por muita rede — e "
                                             "costuma disparar alarme do outro lado."),
                              QStringLiteral("Só siga se a rede for sua ou se você tiver autorização."),
                              QStringLiteral("Continuar")))
        return;
    const int segundos = fe::estimarSegundos(fe::IPScan, {});
    const QString duracao = fe::descreverDuracao(segundos);
    if (segundos > 30
        && !confirmarNoIpScan(this, QStringLiteral("Isto vai demorar"),
                              QStringLiteral("A varredura leva <b>%1</b>.").arg(escaparHtml(duracao)),
                              QStringLiteral("Enquanto ela roda, o programa não responde a mais nada — não é "
                                             "travamento, é a vez dela na fila."),
                              QStringLiteral("Varrer")))
        return;
    // The dialogs ran an event loop: the session or the screen may have changed meanwhile.
    if (ocupado || recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("varrer"), botaoVarrer))
        return;
    limparAviso();
    painelDetalhes->setVisible(false);
    definirOcupado(true, QStringLiteral("Varrendo %1… deve levar %2.").arg(rede, duracao));
    fe::descobrir(this, rede, [this](bool ok, const fe::Varredura& v, const QString& erro) {
        terminarOrdem(QStringLiteral("varrer"));
        definirOcupado(false, QString());
        if (ok)
            mostrarVarredura(v);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void TelaIpScan::pedirDetalhes(const QString& ip)
{
    if (recusarSeSomenteLeitura())
        return;
    if (ocupado)
        return;
    const QString duracao = fe::descreverDuracao(fe::segundosDaInspecao());
    if (fe::estaForaDaRede(ip)
        && !confirmarNoIpScan(this, QStringLiteral("%1 está fora da sua rede").arg(ip),
                              QStringLiteral("Esta consulta vai além de perguntar se ele responde: ela identifica "
                                             "quais programas atendem em cada porta e tenta adivinhar o sistema."),
                              QStringLiteral("Contra um equipamento que não é seu, isso é tratado como preparação "
                                             "de ataque."),
                              QStringLiteral("Continuar")))
        return;
    if (!confirmarNoIpScan(
            this, QStringLiteral("Inspecionar %1?").arg(ip),
            QStringLiteral("Vai varrer as mil portas mais usadas e identificar quem atende em cada uma."),
            QStringLiteral("Leva <b>até %1</b> — mais que a varredura da rede inteira.").arg(escaparHtml(duracao)),
            QStringLiteral("Inspecionar")))
        return;
    if (ocupado || recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("inspecionar")))
        return;
    limparAviso();
    definirOcupado(true, QStringLiteral("Inspecionando %1… leva até %2.").arg(ip, duracao));
    fe::detalhesDoEquipamento(this, ip, [this, ip](bool ok, const fe::DetalhesDoEquipamento& d, const QString& erro) {
        terminarOrdem(QStringLiteral("inspecionar"));
        definirOcupado(false, QString());
        if (ok)
            mostrarDetalhes(d);
        else
            mostrarAviso(QStringLiteral("%1: %2").arg(ip, erro), Rotulo::Perigo);
    });
}

void TelaIpScan::mostrarVarredura(const fe::Varredura& v)
{
    tabelaEquipamentos->definirMensagemVazia(
        QStringLiteral("A varredura terminou e não encontrou nenhum equipamento ligado em %1.").arg(v.rede));
    const quint64 geracao = ++geracaoDaVarredura;
    const QList<fe::EquipamentoLigado> equipamentos = v.equipamentos;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, equipamentos.size(),
        [equipamentos] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(equipamentos.size());
            for (const fe::EquipamentoLigado& e : equipamentos) {
                LinhaDaTabela l;
                l.textos = {ouTracoDoIpScan(e.ip), ouTracoDoIpScan(e.nome), ouTracoDoIpScan(e.mac),
                            ouTracoDoIpScan(e.fabricante), QString()};
                l.definirTom(ColEndereco, Rotulo::Ciano);
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, equipamentos](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDaVarredura)
                return;
            // Each row's button acts on the address that row showed.
            const QString alvo = QStringLiteral("o que este equipamento é (leva até %1)")
                                     .arg(fe::descreverDuracao(fe::segundosDaInspecao()));
            tabelaEquipamentos->definirAcoes(ColAcoes, [this, equipamentos, alvo](int linha) {
                const QString ip = equipamentos.value(linha).ip;
                const QString motivo = motivoParaNaoIniciar();
                AcaoDaLinha a = AcaoDaLinha::icone(QStringLiteral("detalhes"), alvo, motivo.isEmpty(), [this, ip] {
                    // Queued: the click is over before the confirmation opens.
                    QMetaObject::invokeMethod(this, [this, ip] { pedirDetalhes(ip); }, Qt::QueuedConnection);
                });
                a.principal = true;
                if (!motivo.isEmpty())
                    a.dica = QStringLiteral("%1: %2").arg(a.texto, motivo);
                return QList<AcaoDaLinha>{a};
            });
            tabelaEquipamentos->preencherEmLote(std::move(linhas));
        });

    if (v.equipamentos.isEmpty()) {
        linhaResumo->definirCor(Rotulo::Atencao);
        mostrarLinhaDoIpScan(linhaResumo, QStringLiteral("Nada ligado em %1.").arg(v.rede), true);
        return;
    }
    linhaResumo->definirCor(v.ilegiveis > 0 ? Rotulo::Atencao : Rotulo::Texto);
    // Hosts the list held that no row shows are said, never dropped.
    mostrarLinhaDoIpScan(
        linhaResumo,
        dominio::contagemComIlegiveis(
            QStringLiteral("%1: %2 equipamento(s) ligado(s). Use o botão de detalhes de uma linha para saber o que "
                           "aquele equipamento é.")
                .arg(v.rede, QString::number(v.equipamentos.size())),
            v.ilegiveis, QStringLiteral("equipamento"), QStringLiteral("equipamentos"), false),
        true);
}

void TelaIpScan::mostrarDetalhes(const fe::DetalhesDoEquipamento& d)
{
    const bool atendeu = respondeu(d);
    painelDetalhes->setVisible(true);
    linhaEndereco->definirTexto(d.ip);
    definirDicaSimples(linhaEndereco, d.ip);

    while (QLayoutItem* item = linhaDeFatos->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    linhaDeFatos->addWidget(atendeu ? new Selo(QStringLiteral("RESPONDENDO"), Selo::Ok, fatos)
                                    : new Selo(d.estado.toUpper(), Selo::Atencao, fatos));
    const QList<std::pair<QString, QString>> pares{{QStringLiteral("nome"), d.nome},
                                                   {QStringLiteral("MAC"), d.mac},
                                                   {QStringLiteral("placa"), d.fabricante},
                                                   {QStringLiteral("resposta em"), d.latencia}};
    for (const auto& [rotulo, valor] : pares) {
        const QString v = valor.trimmed();
        if (v.isEmpty())
            continue;
        // Text from another machine: cut with an ellipsis, whole in the tooltip.
        const QString texto = QStringLiteral("%1: %2").arg(rotulo, v);
        auto* fato = new Rotulo(texto, 11, Rotulo::Fraco, fatos);
        fato->definirCorte(true);
        fato->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        definirDicaSimples(fato, texto);
        linhaDeFatos->addWidget(fato);
    }
    linhaDeFatos->addStretch(1);

    mostrarLinhaDoIpScan(linhaAlerta,
                         atendeu
                             ? QString()
                             : QStringLiteral("A inspeção não conseguiu falar com %1 — o que aparece abaixo pode "
                                              "estar incompleto. Isso acontece quando o equipamento tem firewall na "
                                              "frente ou está lento.")
                                   .arg(d.ip));

    QStringList sistemas;
    for (const fe::SistemaProvavel& s : d.sistemas)
        sistemas.append(QStringLiteral("%1 (%2% de certeza)").arg(s.nome, QString::number(s.certeza)));
    const QString textoDosSistemas =
        sistemas.isEmpty() ? QString()
                           : QStringLiteral("Sistema provável, adivinhado pelo jeito de responder: %1")
                                 .arg(dominio::listaLimitada(sistemas, QStringLiteral(" · ")));
    mostrarLinhaDoIpScan(linhaSistemas, textoDosSistemas);
    definirDicaSimples(linhaSistemas, textoDosSistemas);
    const QString ilegiveis = d.textoDosIlegiveis();
    mostrarLinhaDoIpScan(linhaIlegiveisDaInspecao, ilegiveis.isEmpty() ? QString() : QStringLiteral("⚠ ") + ilegiveis);

    const quint64 geracao = ++geracaoDaInspecao;
    const QList<fe::PortaInspecionada> portas = d.portas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, portas.size(),
        [portas] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(portas.size());
            for (const fe::PortaInspecionada& p : portas) {
                LinhaDaTabela l;
                l.textos = {QStringLiteral("%1/%2").arg(QString::number(p.numero), p.protocolo), QString(),
                            ouTracoDoIpScan(p.servico), ouTracoDoIpScan(fe::descreverAtendente(p))};
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, portas](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDaInspecao)
                return;
            // Each port's badge, made once for this fill from its state: a
            // badge is painted whole, so a state longer than a state word
            // shows its ends and says itself whole in the tooltip.
            const DerivadoPorLinha<QList<SeloDaCelula>> selos(portas.size(), [portas](int linha) {
                const QString& estado = portas.at(linha).estado;
                const bool longo = estado.size() > kLetrasDoEstadoDaPorta;
                return QList<SeloDaCelula>{{textoCurto(estado, kLetrasDoEstadoDaPorta).toUpper(),
                                            tomDoEstadoDaPorta(estado), longo ? estado : QString()}};
            });
            tabelaPortas->definirSelos(ColEstado, [selos](int linha) { return selos(linha); });
            tabelaPortas->preencherEmLote(std::move(linhas));
        });
    // Ports that came and none could be read are no "no open port".
    QString semPortas = atendeu
        ? QStringLiteral("Nenhuma porta aberta entre as mil mais usadas.")
        : QStringLiteral("A inspeção não chegou ao equipamento — isto NÃO quer dizer que ele não tenha portas "
                         "abertas.");
    if (d.portas.isEmpty() && d.portasIlegiveis > 0)
        semPortas = QStringLiteral("Nenhuma das portas que a inspeção mandou pôde ser lida — isto NÃO quer dizer que "
                                   "ele não tenha portas abertas.");
    tabelaPortas->definirMensagemVazia(semPortas);

    QStringList saidas;
    for (const fe::SaidaDeScript& s : d.scripts)
        saidas.append(QStringLiteral("[%1/%2] %3").arg(QString::number(s.porta), s.nome, s.saida.trimmed()));
    // Shown a line as a box shows it; copied, as the scripts wrote it.
    caixaScripts->definirSaida(saidas.join(QLatin1Char('\n')));
    // As tall as its lines (up to 120 px) when there is room, down to one line
    // when the window is short, so the port table keeps its room.
    const int linhasDeScript = std::max(1, int(saidas.size()));
    const auto altura = [this](int linhas) {
        const int margens = 2 * int(caixaScripts->document()->documentMargin()) + 2 * caixaScripts->frameWidth()
            + 2 * kRecuoDosScripts + 2;
        return QFontMetrics(caixaScripts->font()).lineSpacing() * linhas + margens;
    };
    caixaScripts->setMinimumHeight(altura(1));
    caixaScripts->setMaximumHeight(std::min(120, altura(linhasDeScript)));
    caixaScripts->setVisible(!saidas.isEmpty());
}

} // namespace zuna
