#include "tools/TelaZunaTraf.h"

#include "core/Formatos.h"
#include "shell/Foco.h"
#include "tools/Motivo.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/EscolhaLonga.h"
#include "shell/Grafico.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace zuna {

namespace zt = dominio::zunatraf;

namespace {

const QString kTracoDoTrafego = QStringLiteral("—");

constexpr int kErrosAteParar = 5;
constexpr int kAquecimentosAteParar = 13;

Rotulo* rotuloDoTrafego(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirQuebraDeLinha(texto.size() > 48);
    return r;
}

void estilizarLista(QComboBox* lista)
{
    lista->setFont(Tema::instancia()->fonteMono(12, false));
    lista->setStyleSheet(Tema::instancia()->estiloSeletor());
}

QString pontaDaConexao(const QString& endereco, const QString& porta)
{
    if (porta.isEmpty() || porta == QLatin1String("*"))
        return endereco;
    return QStringLiteral("%1:%2").arg(endereco, porta);
}

} // namespace

TelaZunaTraf::TelaZunaTraf(QWidget* pai) : Tela(QStringLiteral("zunatraf"), QStringLiteral("ZunaTraf"), pai)
{
    montar();
}

void TelaZunaTraf::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("ZUNATRAF"), this);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(
        rotuloDoTrafego(QStringLiteral("Mostra, ao vivo, quem está trocando dados pelo equipamento e a que "
                                       "velocidade. Escolha o que olhar e clique em ACOMPANHAR."),
                        11, Rotulo::Fraco, conteudo));

    auto* linha1 = new QHBoxLayout;
    linha1->setSpacing(8);
    listaPlacas = new QComboBox(conteudo);
    listaPlacas->setMinimumWidth(120);
    listaProtocolos = new QComboBox(conteudo);
    for (const auto& [valor, rotulo] : zt::protocolos())
        listaProtocolos->addItem(rotulo, valor);
    listaIntervalos = new QComboBox(conteudo);
    for (int s : {1, 2, 3})
        listaIntervalos->addItem(QStringLiteral("%1 s").arg(s), s);
    listaIntervalos->setCurrentIndex(1);
    // The labels beside them are painted: the choosers carry their words as names.
    listaPlacas->setAccessibleName(QStringLiteral("Placa"));
    listaProtocolos->setAccessibleName(QStringLiteral("Protocolo"));
    listaIntervalos->setAccessibleName(QStringLiteral("Atualizar a cada"));
    for (QComboBox* l : {listaPlacas, listaProtocolos, listaIntervalos}) {
        estilizarLista(l);
        connect(Tema::instancia(), &Tema::mudou, l, [l] { estilizarLista(l); });
    }
    linha1->addWidget(rotuloDoTrafego(QStringLiteral("Placa"), 11, Rotulo::Fraco, conteudo));
    linha1->addWidget(listaPlacas);
    linha1->addWidget(rotuloDoTrafego(QStringLiteral("Protocolo"), 11, Rotulo::Fraco, conteudo));
    linha1->addWidget(listaProtocolos);
    linha1->addWidget(rotuloDoTrafego(QStringLiteral("Atualizar a cada"), 11, Rotulo::Fraco, conteudo));
    linha1->addWidget(listaIntervalos);
    linha1->addStretch(1);
    coluna->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    linha2->setSpacing(8);
    campoPortas = new CampoCyber(QStringLiteral("todas ou 80,443"), conteudo);
    campoPortas->setMaximumWidth(170);
    campoEquipamento = new CampoCyber(QStringLiteral("qualquer — ou 192.168.1.50"), conteudo);
    campoEquipamento->setMaximumWidth(200);
    selo = new Selo(QStringLiteral("PARADO"), Selo::Fraco, conteudo);
    selo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    botaoUmaLeitura = new BotaoCyber(QStringLiteral("UMA LEITURA"), BotaoCyber::Neutra, conteudo);
    botaoAcompanhar = new BotaoCyber(QStringLiteral("ACOMPANHAR"), BotaoCyber::Primaria, conteudo);
    botaoParar = new BotaoCyber(QStringLiteral("PARAR"), BotaoCyber::Atencao, conteudo);
    foco::definirDisponivel(botaoParar, false);
    linha2->addWidget(rotuloDoTrafego(QStringLiteral("Portas"), 11, Rotulo::Fraco, conteudo));
    linha2->addWidget(campoPortas);
    linha2->addWidget(rotuloDoTrafego(QStringLiteral("Equipamento"), 11, Rotulo::Fraco, conteudo));
    linha2->addWidget(campoEquipamento);
    linha2->addStretch(1);
    linha2->addWidget(selo);
    for (BotaoCyber* b : {botaoUmaLeitura, botaoAcompanhar, botaoParar}) {
        b->definirCompacto(true);
        linha2->addWidget(b);
    }
    coluna->addLayout(linha2);

    linhaDescricao = rotuloDoTrafego(QString(), 11, Rotulo::Ciano, conteudo);
    linhaDescricao->definirQuebraDeLinha(true);
    coluna->addWidget(linhaDescricao);
    coluna->addWidget(linhaDeAviso());
    coluna->addWidget(linhaDeInformacao());
    linhaFaltaPrograma = rotuloDoTrafego(QString(), 12, Rotulo::Atencao, conteudo);
    linhaFaltaPrograma->definirNegrito(true);
    linhaFaltaPrograma->definirQuebraDeLinha(true);
    linhaFaltaPrograma->setVisible(false);
    coluna->addWidget(linhaFaltaPrograma);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(18);
    grade->setVerticalSpacing(2);
    const QStringList titulos{QStringLiteral("SAINDO"), QStringLiteral("ENTRANDO"), QStringLiteral("JUNTOS"),
                              QStringLiteral("PICO (nesta sessão)"), QStringLiteral("ACUMULADO")};
    QList<Rotulo*> valores;
    for (int i = 0; i < titulos.size(); ++i) {
        grade->addWidget(rotuloDoTrafego(titulos[i], 10, Rotulo::Fraco, conteudo), 0, i);
        auto* valor = new Rotulo(kTracoDoTrafego, 15, Rotulo::Texto, conteudo);
        valor->definirNegrito(true);
        // Room for the widest value from the start: larger numbers never widen the screen.
        const QString maiorValor = i < 3 ? QStringLiteral("999.99 Gb/s")
            : i == 3                     ? QStringLiteral("999.99 Gb/s / 999.99 Gb/s")
                                         : QStringLiteral("999.99 GB / 999.99 GB");
        const QFont fonte = Tema::instancia()->fonteMono(15, true);
        valor->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(maiorValor) + 4);
        grade->addWidget(valor, 1, i);
        valores.append(valor);
    }
    grade->setColumnStretch(int(titulos.size()), 1);
    valorSaindo = valores[0];
    valorEntrando = valores[1];
    valorJuntos = valores[2];
    valorPico = valores[3];
    valorAcumulado = valores[4];
    coluna->addLayout(grade);

    grafico = new Grafico(conteudo);
    grafico->setMinimumHeight(110);
    coluna->addWidget(grafico);
    linhaResumo = rotuloDoTrafego(QString(), 11, Rotulo::Fraco, conteudo);
    linhaResumo->definirQuebraDeLinha(true);
    coluna->addWidget(linhaResumo);

    tabela = new TabelaCyber(conteudo);
    tabela->setColumnCount(NumColunasDeConexao);
    tabela->setHorizontalHeaderLabels({QStringLiteral("DE"), QStringLiteral("PARA"), QStringLiteral("PROTO"),
                                       QStringLiteral("SAINDO"), QStringLiteral("ENTRANDO")});
    tabela->definirTipoDaColuna(ColDe, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColPara, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColSaindo, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColEntrando, TipoDeColuna::Numero);
    tabela->verticalHeader()->setDefaultSectionSize(30);
    tabela->definirMensagemVazia(QStringLiteral("Nada capturado ainda.\n\nEscolha a placa e clique em ACOMPANHAR."));
    tabela->preencherEmLote({}); // nothing is being read: the message shows
    coluna->addWidget(tabela, 1);

    painel->definirConteudo(conteudo);
    raiz->addWidget(painel, 1);

    connect(botaoUmaLeitura, &BotaoCyber::clicked, this, &TelaZunaTraf::umaLeitura);
    connect(botaoAcompanhar, &BotaoCyber::clicked, this, &TelaZunaTraf::acompanhar);
    connect(botaoParar, &BotaoCyber::clicked, this, [this] { parar(true); });
    for (QComboBox* l : {listaPlacas, listaProtocolos, listaIntervalos})
        connect(l, &QComboBox::currentIndexChanged, this, &TelaZunaTraf::atualizarDescricao);
    connect(campoPortas, &CampoCyber::textChanged, this, &TelaZunaTraf::atualizarDescricao);
    connect(campoEquipamento, &CampoCyber::textChanged, this, &TelaZunaTraf::atualizarDescricao);
}

zt::Alvo TelaZunaTraf::alvoDoFormulario() const
{
    zt::Alvo a;
    a.iface = listaPlacas->currentData().toString();
    a.proto = listaProtocolos->currentData().toString();
    a.ports = campoPortas->text().trimmed();
    a.host = campoEquipamento->text().trimmed();
    a.segundos = listaIntervalos->currentData().toInt();
    a.max_linhas = 40;
    return a;
}

void TelaZunaTraf::atualizarDescricao()
{
    // The cards the chooser does not offer are said on the same line.
    const QString olhando = listaPlacas->currentData().toString().isEmpty()
        ? QString()
        : QStringLiteral("Olhando: %1.").arg(zt::descreverFiltro(alvoDoFormulario()));
    linhaDescricao->definirTexto(dominio::contagemComIlegiveis(olhando, placasIlegiveis, QStringLiteral("placa"),
                                                               QStringLiteral("placas"), true));
}

void TelaZunaTraf::mostrarAvisoDoTrafego(const QString& texto)
{
    mostrarAviso(texto, Rotulo::Perigo);
}

void TelaZunaTraf::aplicarRegraDosBotoes()
{
    QString motivo;
    if (!podeAlterar())
        motivo = ferramentas::kMotivoSomenteLeitura;
    else if (ferramentaAusente)
        motivo = QStringLiteral("o programa de captura não está instalado no equipamento (veja o aviso).");
    else if (acompanhando)
        motivo = QStringLiteral("a captura ao vivo está rodando; use PARAR antes.");
    ferramentas::habilitarComMotivo(botaoAcompanhar, QStringLiteral("ACOMPANHAR"), motivo);
    if (motivo.isEmpty() && leituraEmVoo)
        motivo = QStringLiteral("espere a leitura em andamento chegar.");
    ferramentas::habilitarComMotivo(botaoUmaLeitura, QStringLiteral("UMA LEITURA"), motivo);
}

void TelaZunaTraf::aoEntrar()
{
    limparAviso();
    aplicarRegraDosBotoes();
    conferirSeExiste();
    zt::pedirPlacas(this, [this](bool ok, const dominio::leitura::ListaLida<zt::Placa>& placas, const QString& erro) {
        if (ok)
            mostrarPlacas(placas);
        else
            mostrarAvisoDoTrafego(erro);
    });
}

void TelaZunaTraf::aoSair()
{
    parar(false);
    const QString escolhida = soltarEscolhaLonga(listaPlacas);
    if (!escolhida.isEmpty())
        placaLembrada = escolhida;
}

void TelaZunaTraf::conferirSeExiste()
{
    if (verificado)
        return;
    verificado = true;
    zt::verificar(this, [this](bool ok, const dominio::ferramentas::Disponibilidade& d, const QString&) {
        if (!ok) {
            verificado = false;
            return;
        }
        ferramentaAusente = !d.disponivel;
        linhaFaltaPrograma->definirTexto(ferramentaAusente ? dominio::ferramentas::explicarIndisponibilidade(d)
                                                           : QString());
        linhaFaltaPrograma->setVisible(ferramentaAusente);
        if (ferramentaAusente)
            aplicarRegraDosBotoes();
    });
}

void TelaZunaTraf::mostrarPlacas(const dominio::leitura::ListaLida<zt::Placa>& placas)
{
    placasIlegiveis = placas.ilegiveis;
    const QString antes = listaPlacas->count() > 0 ? listaPlacas->currentData().toString() : placaLembrada;
    // The card chosen before, else the one the appliance marks as primary.
    QString escolhida;
    QList<ItemDeEscolha> itens;
    itens.reserve(placas.size());
    for (const zt::Placa& p : placas) {
        if (p.nome == antes || (escolhida.isEmpty() && p.primary))
            escolhida = p.nome;
        itens.append({p.nome, {}});
    }
    preencherEscolha(listaPlacas, std::move(itens), escolhida);
    atualizarDescricao();
}

QString TelaZunaTraf::conferirAlvo(const zt::Alvo& alvo) const
{
    QString erro = zt::validarPlaca(alvo.iface);
    if (erro.isEmpty())
        erro = zt::validarPortas(alvo.ports);
    if (erro.isEmpty())
        erro = zt::validarEquipamento(alvo.host);
    return erro;
}

void TelaZunaTraf::umaLeitura()
{
    if (recusarSeSomenteLeitura())
        return;
    if (ferramentaAusente)
        return;
    const zt::Alvo alvo = alvoDoFormulario();
    const QString erro = conferirAlvo(alvo);
    if (!erro.isEmpty()) {
        mostrarAvisoDoTrafego(erro);
        return;
    }
    if (leituraEmVoo || !comecarOrdem(QStringLiteral("leitura"), botaoUmaLeitura))
        return;
    limparAviso();
    linhaResumo->definirTexto(QStringLiteral("Capturando uma leitura… leva cerca de 5 segundos."));
    leituraEmVoo = true;
    aplicarRegraDosBotoes();
    const quint64 geracao = geracaoDoAcompanhamento;
    zt::pedirAmostra(this, alvo, [this, geracao](bool ok, const zt::Amostra& a, const QString& erro) {
        leituraEmVoo = false;
        terminarOrdem(QStringLiteral("leitura"));
        // A follow running now owns the buttons; one started since the reading
        // was asked owns the values and the chart: the reading is dropped.
        if (!acompanhando)
            aplicarRegraDosBotoes();
        if (geracao != geracaoDoAcompanhamento)
            return;
        if (ok) {
            mostrarAmostra(a);
            return;
        }
        mostrarAvisoDoTrafego(erro);
        linhaResumo->definirTexto(QString());
    });
}

void TelaZunaTraf::acompanhar()
{
    if (recusarSeSomenteLeitura())
        return;
    if (acompanhando || ferramentaAusente)
        return;
    const zt::Alvo alvo = alvoDoFormulario();
    const QString erro = conferirAlvo(alvo);
    if (!erro.isEmpty()) {
        mostrarAvisoDoTrafego(erro);
        return;
    }
    if (!comecarOrdem(QStringLiteral("acompanhar"), botaoAcompanhar))
        return;
    limparAviso();
    acompanhando = true;
    ++geracaoDoAcompanhamento;
    aquecimentos = 0;
    errosSeguidos = 0;
    picoSaida = 0;
    picoEntrada = 0;
    grafico->limpar();
    ++geracaoDaTabela;
    tabela->preencherEmLote({});
    selo->definirTexto(QStringLiteral("AO VIVO"));
    selo->definirTom(Selo::Ok);
    aplicarRegraDosBotoes();
    botaoParar->setEnabled(true);
    linhaResumo->definirTexto(QStringLiteral("Iniciando a captura…"));
    ler();
    if (idDoTimer == 0)
        idDoTimer = startTimer(alvo.segundos * 1000, Qt::CoarseTimer);
}

void TelaZunaTraf::timerEvent(QTimerEvent* evento)
{
    if (idDoTimer != 0 && evento->timerId() == idDoTimer) {
        ler();
        return;
    }
    Tela::timerEvent(evento);
}

void TelaZunaTraf::ler()
{
    if (!acompanhando)
        return;
    // Behind a slow appliance, ticks must not pile requests up in the session's queue.
    if (monitorEmVoo)
        return;
    zt::Alvo alvo = alvoDoFormulario();
    // What is typed during a follow passes the same checks as at its start;
    // until it does, the capture goes on with the last target that passed.
    erroDoFormulario = conferirAlvo(alvo);
    if (!erroDoFormulario.isEmpty()) {
        erroDoFormulario += QStringLiteral(" A captura continua com o filtro anterior.");
        mostrarAvisoDoTrafego(erroDoFormulario);
        alvo = alvoEmUso;
    }
    if (monitorAtivo && !zt::mesmoAlvo(alvoEmUso, alvo)) {
        zt::pararMonitor(this, alvoEmUso, {});
        grafico->limpar();
        aquecimentos = 0;
        picoSaida = 0;
        picoEntrada = 0;
    }
    alvoEmUso = alvo;
    monitorAtivo = true;
    monitorEmVoo = true;
    const quint64 geracao = geracaoDoAcompanhamento;
    zt::pedirMonitor(this, alvo, [this, geracao](bool ok, const zt::Amostra& a, const QString& erro) {
        // A reply of a follow already stopped (maybe followed by another, on
        // another card) belongs to nothing shown now.
        if (!acompanhando || geracao != geracaoDoAcompanhamento)
            return;
        monitorEmVoo = false;
        if (ok) {
            errosSeguidos = 0;
            if (erroDoFormulario.isEmpty())
                limparAviso();
            else
                mostrarAvisoDoTrafego(erroDoFormulario);
            mostrarAmostra(a);
            return;
        }
        ++errosSeguidos;
        mostrarAvisoDoTrafego(erro);
        if (errosSeguidos >= kErrosAteParar) {
            parar(false);
            linhaResumo->definirTexto(QStringLiteral("A captura parou depois de %1 erros seguidos. Confira o filtro e "
                                                     "tente de novo.")
                                          .arg(kErrosAteParar));
        }
    });
}

void TelaZunaTraf::parar(bool avisar)
{
    if (idDoTimer != 0) {
        killTimer(idDoTimer);
        idDoTimer = 0;
    }
    const bool estava = acompanhando;
    acompanhando = false;
    terminarOrdem(QStringLiteral("acompanhar"));
    monitorEmVoo = false;
    erroDoFormulario.clear();
    const quint64 geracao = ++geracaoDoAcompanhamento;
    selo->definirTexto(QStringLiteral("PARADO"));
    selo->definirTom(Selo::Fraco);
    aplicarRegraDosBotoes();
    foco::definirDisponivel(botaoParar, false);
    if (monitorAtivo) {
        monitorAtivo = false;
        zt::AoPararMonitor aoParar;
        if (avisar)
            aoParar = [this, geracao](bool ok, const QString& mensagem, const QString& erro) {
                if (geracao != geracaoDoAcompanhamento)
                    return; // a new follow has its own lines by now
                if (ok)
                    linhaResumo->definirTexto(mensagem);
                else
                    mostrarAvisoDoTrafego(erro);
            };
        zt::pararMonitor(this, alvoEmUso, std::move(aoParar));
    }
    if (avisar && estava)
        linhaResumo->definirTexto(QStringLiteral("Captura encerrada."));
}

void TelaZunaTraf::mostrarAmostra(const zt::Amostra& a)
{
    if (a.aquecendo) {
        ++aquecimentos;
        linhaResumo->definirTexto(
            QStringLiteral("Iniciando a captura na %1… (a ferramenta leva uns 4 segundos para o primeiro resultado)")
                .arg(a.iface));
        if (aquecimentos >= kAquecimentosAteParar) {
            parar(false);
            linhaResumo->definirTexto(
                QStringLiteral("A captura não começou. Isso acontece quando a placa escolhida não "
                               "vê tráfego nenhum ou não pode ser capturada — tente outra placa."));
        }
        return;
    }
    aquecimentos = 0;
    valorSaindo->definirTexto(zt::formatarTaxa(a.total_tx_bps));
    valorEntrando->definirTexto(zt::formatarTaxa(a.total_rx_bps));
    // The appliance's numbers may sit at the limit of the type: the sum saturates.
    qint64 juntos = 0;
    if (qAddOverflow(a.total_tx_bps, a.total_rx_bps, &juntos))
        juntos = a.total_tx_bps > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    valorJuntos->definirTexto(zt::formatarTaxa(juntos));
    picoSaida = std::max({picoSaida, a.total_tx_bps, a.pico_tx_bps});
    picoEntrada = std::max({picoEntrada, a.total_rx_bps, a.pico_rx_bps});
    valorPico->definirTexto(QStringLiteral("%1 / %2").arg(zt::formatarTaxa(picoSaida), zt::formatarTaxa(picoEntrada)));
    valorAcumulado->definirTexto(
        QStringLiteral("%1 / %2").arg(zt::formatarTamanho(a.acum_tx_bytes), zt::formatarTamanho(a.acum_rx_bytes)));
    grafico->acrescentarPonto(double(a.total_rx_bps), double(a.total_tx_bps));

    // Every connection the tool sent is a row; thousands are built on a pool thread.
    const quint64 geracao = ++geracaoDaTabela;
    const QList<zt::Conexao> conexoes = a.conexoes;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, conexoes.size(),
        [conexoes] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(conexoes.size());
            for (const zt::Conexao& c : conexoes) {
                LinhaDaTabela l;
                const QString de = pontaDaConexao(c.origem, c.porta_o);
                const QString para = pontaDaConexao(c.destino, c.porta_d);
                l.textos = {de, para,
                            c.proto.isEmpty() || c.proto == QLatin1String("---") ? kTracoDoTrafego : c.proto.toUpper(),
                            zt::formatarTaxa(c.tx_bps), zt::formatarTaxa(c.rx_bps)};
                const QString trocado = QStringLiteral("já trocou %1 saindo e %2 entrando")
                                            .arg(zt::formatarTamanho(c.acum_tx), zt::formatarTamanho(c.acum_rx));
                l.dicas = {QStringLiteral("%1 · %2").arg(de, trocado), QStringLiteral("%1 · %2").arg(para, trocado)};
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDaTabela)
                tabela->preencherEmLote(std::move(linhas));
        });
    const bool temFiltro = !campoPortas->text().trimmed().isEmpty() || !campoEquipamento->text().trimmed().isEmpty()
        || listaProtocolos->currentData().toString() != QLatin1String("all");
    tabela->definirMensagemVazia(temFiltro
                                     ? QStringLiteral("Nenhuma conexão casou com o filtro escolhido.\n\nA rede pode "
                                                      "estar quieta — ou o filtro pode estar apertado demais.")
                                     : QStringLiteral("Nenhuma conexão passando pela %1 agora.").arg(a.iface));
    linhaResumo->definirTexto(
        dominio::contagemComIlegiveis(QStringLiteral("%1 conexão(ões) nesta leitura.").arg(a.conexoes.size()),
                                      a.ilegiveis, QStringLiteral("conexão"), QStringLiteral("conexões"), true));
}

} // namespace zuna
