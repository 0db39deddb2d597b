#include "monitoring/TelaLogs.h"

#include "core/Formatos.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "monitoring/AbaCopiasDeLogs.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace zuna {

namespace lg = dominio::logs;

namespace {

enum Coluna { Quando = 0, Origem, Assunto, Gravidade, Mensagem };

// One log line as a table row; the severity's tone follows the theme.
LinhaDaTabela linhaDeEntrada(const lg::Entrada& e)
{
    LinhaDaTabela l;
    const QString origem = e.linha >= 1 ? QStringLiteral("%1:%2").arg(e.fonte, QString::number(e.linha)) : e.fonte;
    l.textos = {e.quando, origem, e.assunto, e.gravidade, e.mensagem};
    const int nivel = lg::nivelDaGravidade(e.gravidade);
    if (nivel == 1) {
        l.definirTom(Gravidade, Rotulo::Atencao);
    } else if (nivel == 2) {
        l.definirTom(Gravidade, Rotulo::Perigo);
        l.definirTom(Mensagem, Rotulo::Perigo);
    }
    return l;
}

// The newest lines are the last ones: a longer list keeps those, and rows
// for the others are never built.
qsizetype primeiraMostrada(const QList<lg::Entrada>& entradas)
{
    return std::max<qsizetype>(0, entradas.size() - TelaLogs::kMaxLinhasAoVivo);
}

QList<LinhaDaTabela> linhasDeEntradas(const QList<lg::Entrada>& entradas, qsizetype inicio = 0)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(entradas.size() - inicio);
    for (qsizetype i = inicio; i < entradas.size(); ++i)
        linhas.append(linhaDeEntrada(entradas.at(i)));
    return linhas;
}

QString textoDeFalhaDoSistema(const lg::NovidadesDaFonte& n)
{
    return n.algumRespondeu ? QStringLiteral("Não consegui ler parte dos registros do sistema (%1).").arg(n.erro)
                            : QStringLiteral("Não consegui ler os registros do sistema (%1).").arg(n.erro);
}

} // namespace

TelaLogs::TelaLogs(QWidget* pai) : Tela(QStringLiteral("logs"), QStringLiteral("Logs"), pai)
{
    montar();
}

// ---- building -----------------------------------------------------------------

void TelaLogs::montar()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* painel = new PainelCyber(QStringLiteral("REGISTROS DO EQUIPAMENTO"), this);
    layout->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* vertical = new QVBoxLayout(conteudo);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(8);

    linhaDeAviso()->setObjectName(QStringLiteral("aviso"));
    vertical->addWidget(linhaDeAviso());

    abas = new Abas(conteudo);
    abas->setObjectName(QStringLiteral("abas"));
    abas->acrescentar(QStringLiteral("registros"), QStringLiteral("Registros"), montarAbaRegistros());
    abaCopias = new AbaCopiasDeLogs(this);
    connect(abaCopias, &AbaCopiasDeLogs::pediuCopia, this, &TelaLogs::verCopia);
    abas->acrescentar(QStringLiteral("copias"), QStringLiteral("Cópias guardadas"), abaCopias);
    vertical->addWidget(abas, 1);

    painel->definirConteudo(conteudo);
    connect(abas, &Abas::mudou, this, [this](const QString& id) {
        // The copies, read again each time their tab is shown, are let go when it is left.
        if (id != QLatin1String("copias"))
            soltarListasDe(abaCopias, true);
        else
            retomarListasDe(abaCopias);
        recarregar();
    });
}

QWidget* TelaLogs::montarAbaRegistros()
{
    auto* pagina = new QWidget(this);
    auto* vertical = new QVBoxLayout(pagina);
    vertical->setContentsMargins(0, 8, 0, 0);
    vertical->setSpacing(8);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    linha->addWidget(new Rotulo(QStringLiteral("Registro"), 11, Rotulo::Fraco, pagina));

    fontes = new QComboBox(pagina);
    fontes->setObjectName(QStringLiteral("fontes"));
    fontes->setMinimumWidth(240);
    // Wide enough for the longest source name, so "Sistema (segurança + mensagens + VPN)" reads whole.
    fontes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A plain Qt widget: it takes the theme's look again whenever the theme changes.
    const auto estilizarFontes = [this] {
        fontes->setFont(Tema::instancia()->fonteMono(12, false));
        fontes->setStyleSheet(Tema::instancia()->estiloSeletor());
    };
    estilizarFontes();
    connect(Tema::instancia(), &Tema::mudou, fontes, estilizarFontes);
    linha->addWidget(fontes);

    busca = new CampoCyber(QStringLiteral("procurar uma palavra (Enter)"), pagina);
    busca->setObjectName(QStringLiteral("busca"));
    linha->addWidget(busca, 1);

    auto* procurar = new BotaoCyber(QStringLiteral("Procurar"), BotaoCyber::Neutra, pagina);
    procurar->setObjectName(QStringLiteral("botaoProcurar"));
    procurar->definirCompacto(true);
    linha->addWidget(procurar);

    botaoAoVivo = new BotaoCyber(QStringLiteral("AO VIVO"), BotaoCyber::Neutra, pagina);
    botaoAoVivo->setObjectName(QStringLiteral("botaoAoVivo"));
    botaoAoVivo->definirCompacto(true);
    botaoAoVivo->setToolTip(QStringLiteral("Mostra as linhas novas conforme elas chegam"));
    linha->addWidget(botaoAoVivo);

    auto* atualizar = new BotaoCyber(QStringLiteral("Atualizar"), BotaoCyber::Neutra, pagina);
    atualizar->setObjectName(QStringLiteral("botaoAtualizar"));
    atualizar->definirCompacto(true);
    linha->addWidget(atualizar);
    vertical->addLayout(linha);

    situacao = new Rotulo(QString(), 11, Rotulo::Fraco, pagina);
    situacao->setObjectName(QStringLiteral("situacao"));
    situacao->definirQuebraDeLinha(true); // a long search word or copy name never widens the window
    vertical->addWidget(situacao);

    tabela = new TabelaCyber(pagina);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setColumnCount(5);
    tabela->setHorizontalHeaderLabels({QStringLiteral("QUANDO"), QStringLiteral("ORIGEM"), QStringLiteral("ASSUNTO"),
                                       QStringLiteral("GRAVIDADE"), QStringLiteral("MENSAGEM")});
    tabela->definirTipoDaColuna(Mensagem, TipoDeColuna::Comentario);
    tabela->definirMensagemVazia(QStringLiteral("Escolha um registro."));
    vertical->addWidget(tabela, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    botaoGuardar = new BotaoCyber(QStringLiteral("Guardar uma cópia"), BotaoCyber::Primaria, pagina);
    botaoGuardar->setObjectName(QStringLiteral("botaoGuardar"));
    rodape->addWidget(botaoGuardar);
    botaoLimpar = new BotaoCyber(QStringLiteral("Limpar este registro"), BotaoCyber::Perigo, pagina);
    botaoLimpar->setObjectName(QStringLiteral("botaoLimpar"));
    rodape->addWidget(botaoLimpar);
    vertical->addLayout(rodape);

    connect(fontes, &QComboBox::currentIndexChanged, this, [this] {
        atualizarBotaoLimpar();
        if (acompanhando)
            recomecarAoVivo();
        else
            carregarEntradas();
    });
    connect(busca, &QLineEdit::returnPressed, this, &TelaLogs::fazerBusca);
    connect(procurar, &BotaoCyber::clicked, this, &TelaLogs::fazerBusca);
    connect(botaoAoVivo, &BotaoCyber::clicked, this, &TelaLogs::alternarAoVivo);
    connect(atualizar, &BotaoCyber::clicked, this, [this] {
        pararAoVivo();
        busca->clear();
        carregarEntradas();
    });
    connect(botaoGuardar, &BotaoCyber::clicked, this, [this] { abrirSalvarCopia(); });
    connect(botaoLimpar, &BotaoCyber::clicked, this, &TelaLogs::confirmarLimpar);
    return pagina;
}

// ---- screen life ----------------------------------------------------------------

void TelaLogs::aoEntrar()
{
    avisoDeLeitura.clear();
    limparAviso();
    foco::definirDisponivel(botaoGuardar, podeAlterar());
    foco::definirDisponivel(botaoLimpar, podeAlterar());
    acompanhamento.invalidar();
    recarregar();
}

void TelaLogs::aoSair()
{
    pararAoVivo();
    acompanhamento.invalidar();
}

void TelaLogs::recarregar()
{
    if (abas->abaAtual() == QLatin1String("copias")) {
        abaCopias->recarregar();
        return;
    }
    lg::pedirArquivos(
        this, [this](bool ok, const dominio::leitura::ListaLida<lg::Arquivo>& lista, const QString& erro) {
            leituraDaTabela::dizerResposta(this, tabela, ok, lista, erro,
                                           {QStringLiteral("registro"), QStringLiteral("registros"), false},
                                           [this](const auto& lidos) { aplicarArquivos(lidos); });
        });
}

// ---- the source list ----------------------------------------------------------------

QString TelaLogs::fonteEscolhida() const
{
    return fontes->currentData().toString();
}

void TelaLogs::aplicarArquivos(const QList<lg::Arquivo>& lista)
{
    arquivos = lista;
    const QString lembrada = fonteEscolhida();
    {
        const QSignalBlocker bloqueio(fontes);
        fontes->clear();
        fontes->addItem(QStringLiteral("Sistema (segurança + mensagens + VPN)"), QStringLiteral("sistema"));
        for (const lg::Arquivo& a : lista) {
            const QString texto = (a.existe && a.legivel)
                ? QStringLiteral("%1  (%2 linhas)").arg(a.nome, QString::number(a.linhas))
                : QStringLiteral("%1  (sem acesso)").arg(a.nome);
            acrescentarItem(fontes, texto, a.nome);
        }
        int indice = 0;
        for (int i = 0; i < fontes->count(); ++i) {
            if (fontes->itemData(i).toString() == lembrada) {
                indice = i;
                break;
            }
        }
        fontes->setCurrentIndex(indice);
        atualizarBotaoLimpar();
    }
    if (mostrandoCopia)
        return;
    if (acompanhando)
        recomecarAoVivo();
    else
        carregarEntradas();
}

void TelaLogs::atualizarBotaoLimpar()
{
    if (lg::ehFonteSistema(fonteEscolhida())) {
        botaoLimpar->setText(QStringLiteral("Limpar segurança e mensagens"));
        botaoLimpar->setToolTip(QStringLiteral("Os registros da VPN (L2TP e PPPoE) não são apagados."));
    } else {
        botaoLimpar->setText(QStringLiteral("Limpar este registro"));
        botaoLimpar->setToolTip(QString());
    }
    botaoLimpar->updateGeometry();
}

// ---- reading --------------------------------------------------------------------------

void TelaLogs::carregarEntradas()
{
    const QString fonte = fonteEscolhida();
    if (fonte.isEmpty())
        return;
    mostrandoCopia = false;
    pararAoVivo();
    acompanhamento.recomecar(fonte);

    if (lg::ehFonteSistema(fonte)) {
        const int geracao = acompanhamento.sair();
        lg::pedirNovidadesDaFonte(this, fonte, acompanhamento.cursores, [this, geracao](const lg::NovidadesDaFonte& n) {
            if (!acompanhamento.chegou(geracao, n))
                return;
            const QString falhou = textoDeFalhaDoSistema(n);
            if (n.erro.isEmpty() || !n.entradas.isEmpty()) {
                aplicarEntradas(n.entradas, false);
                if (!n.erro.isEmpty()) {
                    avisarFalhaDeLeitura(falhou);
                } else {
                    limparAvisoDeLeitura();
                }
                if (!n.entradas.isEmpty()) {
                    const QString total = QString::number(n.entradas.size());
                    situacao->definirTexto(
                        n.erro.isEmpty()
                            ? QStringLiteral("Segurança, mensagens e VPN — as últimas linhas de cada registro "
                                             "(%1 no total).")
                                  .arg(total)
                            : QStringLiteral("As últimas linhas dos registros que responderam (%1 no total).")
                                  .arg(total));
                }
                return;
            }
            avisarFalhaDeLeitura(falhou);
            situacao->definirTexto(
                QStringLiteral("A leitura dos registros do sistema falhou — a tabela não foi atualizada."));
        });
        return;
    }

    const int geracao = acompanhamento.geracao;
    lg::pedirEntradas(this, fonte, kLinhasDaLeitura,
                      [this, geracao](bool ok, const QList<lg::Entrada>& entradas, const QString& erro) {
                          if (geracao != acompanhamento.geracao)
                              return;
                          if (!ok) {
                              avisarFalhaDeLeitura(erro);
                              return;
                          }
                          limparAvisoDeLeitura();
                          aplicarEntradas(entradas, false);
                      });
}

int TelaLogs::preencherComEntradas(QList<LinhaDaTabela> linhas, qsizetype recebidas, qsizetype total)
{
    linhasDescartadas = false;
    const int naoFeitas = int(std::max(total, recebidas) - linhas.size());
    return naoFeitas + tabela->preencherEmLote(std::move(linhas), kMaxLinhasAoVivo, TabelaCyber::Manter::Ultimas);
}

int TelaLogs::aplicarEntradas(const QList<lg::Entrada>& entradas, bool ehBusca, qsizetype total)
{
    const qsizetype n = std::max(total, entradas.size());
    const int deixadas =
        preencherComEntradas(linhasDeEntradas(entradas, primeiraMostrada(entradas)), entradas.size(), total);

    const QString fonte = fonteEscolhida();
    const bool sistema = lg::ehFonteSistema(fonte);
    const QString palavra = busca->valor().trimmed();
    if (!ehBusca) {
        if (deixadas > 0)
            situacao->definirTexto(QStringLiteral("Mostrando as últimas %1 de %2 linhas.")
                                       .arg(QString::number(tabela->rowCount()), QString::number(n)));
        else if (n > 0)
            situacao->definirTexto(QStringLiteral("Mostrando as últimas %1 linha(s).").arg(n));
        else
            situacao->definirTexto(sistema ? QStringLiteral("Os registros do sistema estão vazios.")
                                           : QStringLiteral("Este registro está vazio."));
        return deixadas;
    }
    // A search's outcome is said as it comes (the live reads only show theirs).
    const auto dizer = qScopeGuard([this] { acessibilidade::anunciar(situacao); });
    if (n == 0) {
        situacao->definirTexto(
            QStringLiteral("Nada encontrado para \"%1\" %2.")
                .arg(palavra, sistema ? QStringLiteral("nos registros do sistema") : QStringLiteral("neste registro")));
        return deixadas;
    }
    // The system source is searched log by log, each bounded on its own: it
    // was cut short when one of its logs reached the bound.
    bool cortada = n >= kMaxResultadosDaBusca;
    if (sistema) {
        QHash<QString, int> porRegistro;
        cortada = false;
        for (const lg::Entrada& e : entradas)
            cortada = cortada || ++porRegistro[e.fonte] >= kMaxResultadosDaBusca;
    }
    const QString limite = QString::number(kMaxResultadosDaBusca);
    if (!cortada)
        situacao->definirTexto(QStringLiteral("%1 linha(s) encontrada(s).").arg(n));
    else if (sistema)
        situacao->definirTexto(QStringLiteral("Até %1 linhas com \"%2\" em cada registro do sistema (as mais "
                                              "recentes de cada um) — refine a palavra para ver as outras.")
                                   .arg(limite, palavra));
    else
        situacao->definirTexto(QStringLiteral("As %1 linhas mais recentes com \"%2\" — o equipamento devolve no "
                                              "máximo %1 por busca; refine a palavra para ver as outras.")
                                   .arg(limite, palavra));
    return deixadas;
}

// ---- notices --------------------------------------------------------------------------

void TelaLogs::avisarFalhaDeLeitura(const QString& texto)
{
    mostrarAviso(texto, Rotulo::Perigo);
    avisoDeLeitura = texto;
    // A table that never got its lines says so (rows already shown stay).
    tabela->marcarFalhaDeLeitura(texto);
}

// A notice left by a failed read goes once a read succeeds; a notice shown
// after it stays.
void TelaLogs::limparAvisoDeLeitura()
{
    if (!avisoDeLeitura.isEmpty() && linhaDeAviso()->texto() == avisoDeLeitura)
        limparAviso();
    avisoDeLeitura.clear();
}

// ---- live follow ------------------------------------------------------------------------

void TelaLogs::alternarAoVivo()
{
    if (acompanhando) {
        pararAoVivo();
        situacao->definirTexto(QStringLiteral("Acompanhamento parado."));
        return;
    }
    if (!temporizador) {
        temporizador = new QTimer(this);
        temporizador->setInterval(kIntervaloAoVivoMs);
        connect(temporizador, &QTimer::timeout, this, &TelaLogs::buscarNovidades);
    }
    acompanhando = true;
    busca->clear();
    botaoAoVivo->setText(QStringLiteral("PARAR"));
    botaoAoVivo->definirVariante(BotaoCyber::Atencao);
    recomecarAoVivo();
    temporizador->start();
}

void TelaLogs::recomecarAoVivo()
{
    acompanhamento.recomecar(fonteEscolhida());
    tabela->preencherEmLote({}, kMaxLinhasAoVivo);
    linhasDescartadas = false;
    mostrandoCopia = false;
    buscarNovidades();
}

void TelaLogs::pararAoVivo()
{
    if (!acompanhando)
        return;
    acompanhando = false;
    acompanhamento.invalidar();
    if (temporizador)
        temporizador->stop();
    botaoAoVivo->setText(QStringLiteral("AO VIVO"));
    botaoAoVivo->definirVariante(BotaoCyber::Neutra);
}

void TelaLogs::buscarNovidades()
{
    if (!acompanhando || acompanhamento.fonte.isEmpty())
        return;
    const int geracao = acompanhamento.sair();
    if (geracao < 0)
        return; // the previous poll is still unanswered
    const QString fonte = acompanhamento.fonte;
    lg::pedirNovidadesDaFonte(
        this, fonte, acompanhamento.cursores, [this, geracao, fonte](const lg::NovidadesDaFonte& n) {
            if (!acompanhamento.chegou(geracao, n))
                return;
            const bool sistema = lg::ehFonteSistema(fonte);
            const bool comErro = !n.erro.isEmpty();
            if (comErro && !sistema) {
                pararAoVivo();
                mostrarAviso(QStringLiteral("Este registro não pode ser acompanhado ao vivo (%1). Mostrando as últimas "
                                            "linhas.")
                                 .arg(n.erro),
                             Rotulo::Perigo);
                carregarEntradas();
                return;
            }
            if (comErro) {
                avisarFalhaDeLeitura(textoDeFalhaDoSistema(n) + QStringLiteral(" Tentando de novo."));
            } else {
                limparAvisoDeLeitura();
            }
            if (!n.arquivados.isEmpty()) {
                if (!sistema) {
                    tabela->preencherEmLote({}, kMaxLinhasAoVivo);
                    linhasDescartadas = false;
                    mostrandoCopia = false;
                    mostrarAviso(QStringLiteral("O sistema arquivou este registro e começou outro — recomeçando a "
                                                "leitura."),
                                 Rotulo::Ok);
                } else if (!comErro) {
                    mostrarAviso(QStringLiteral("O sistema arquivou o registro %1 e começou outro — as linhas novas "
                                                "dele seguem aqui.")
                                     .arg(n.arquivados.join(QStringLiteral(", "))),
                                 Rotulo::Ok);
                }
            }
            if (!n.entradas.isEmpty()) {
                // Rows that would leave the table at once are not built at all.
                const qsizetype inicio = std::max<qsizetype>(0, n.entradas.size() - kMaxLinhasAoVivo);
                if (tabela->acrescentarEmLote(linhasDeEntradas(n.entradas, inicio), kMaxLinhasAoVivo) > 0 || inicio > 0)
                    linhasDescartadas = true;
                tabela->scrollToBottom();
                QString texto = QStringLiteral("Acompanhando ao vivo — %1 linha(s).").arg(tabela->rowCount());
                if (linhasDescartadas)
                    texto = QStringLiteral("Acompanhando ao vivo — as %1 linhas mais recentes; as mais antigas saíram "
                                           "da tabela.")
                                .arg(tabela->rowCount());
                situacao->definirTexto(texto);
            } else if (tabela->rowCount() == 0) {
                situacao->definirTexto(comErro ? QStringLiteral("Acompanhando… a leitura falhou, tentando de novo.")
                                               : QStringLiteral("Acompanhando… nada novo ainda."));
            }
        });
}

// ---- search ---------------------------------------------------------------------------------

void TelaLogs::fazerBusca()
{
    pararAoVivo();
    const QString palavra = busca->valor().trimmed();
    if (palavra.isEmpty()) {
        carregarEntradas();
        return;
    }
    acompanhamento.invalidar();
    const int geracao = acompanhamento.geracao;
    // An empty source searches every log; "sistema" searches the system's own logs.
    const bool sistema = lg::ehFonteSistema(fonteEscolhida());
    lg::buscarNaFonte(this, palavra, fonteEscolhida(), arquivos, [this, geracao, sistema](const lg::BuscaNaFonte& b) {
        if (geracao != acompanhamento.geracao)
            return;
        if (!b.algumRespondeu) {
            // Nothing answered: the table keeps what it showed.
            mostrarAviso(b.erro, Rotulo::Perigo);
            return;
        }
        mostrandoCopia = false;
        aplicarEntradas(b.entradas, true);
        if (sistema && !b.erro.isEmpty())
            mostrarAviso(QStringLiteral("A busca não chegou a todos os registros do sistema (%1). Mostrando o que os "
                                        "outros encontraram.")
                             .arg(b.erro),
                         Rotulo::Atencao);
    });
}

// ---- copies and clearing, started from the "Registros" tab ----------------------------

void TelaLogs::verCopia(const QString& arquivo)
{
    pararAoVivo();
    acompanhamento.invalidar();
    const int geracao = acompanhamento.geracao;
    // Only the lines the table keeps become records; the status counts them all.
    lg::pedirLinhasDaCopia(
        this, arquivo, kMaxLinhasAoVivo,
        [this, geracao, arquivo](bool ok, const lg::Linhas& linhas, const QString& erro) {
            if (geracao != acompanhamento.geracao)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            // A copy holds thousands of lines as long as the appliance wrote
            // them: its rows are built on a pool thread too, as its records were.
            const lg::Linhas copia = linhas;
            tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
                this, copia.entradas.size() - primeiraMostrada(copia.entradas),
                [copia] { return linhasDeEntradas(copia.entradas, primeiraMostrada(copia.entradas)); },
                [this, geracao, arquivo, recebidas = copia.entradas.size(),
                 total = copia.total](QList<LinhaDaTabela>& prontas) {
                    if (geracao != acompanhamento.geracao)
                        return;
                    mostrandoCopia = true;
                    abas->mostrar(QStringLiteral("registros"));
                    const int deixadas = preencherComEntradas(std::move(prontas), recebidas, total);
                    QString texto =
                        QStringLiteral("Conteúdo da cópia %1 (%2 linha(s)).").arg(arquivo, QString::number(total));
                    if (deixadas > 0)
                        texto += QStringLiteral(" Mostrando as últimas %1.").arg(tabela->rowCount());
                    situacao->definirTexto(texto);
                });
        });
}

void TelaLogs::abrirSalvarCopia(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Guardar uma cópia dos registros"), this);
    d.acrescentarTexto(QStringLiteral("A cópia fica no equipamento e pode ser consultada depois, mesmo que o registro "
                                      "seja limpo."),
                       Rotulo::Texto);
    CampoCyber* campo = d.acrescentarCampo(QStringLiteral("nome da cópia (ex: antes-da-mudanca)"), false);
    campo->setObjectName(QStringLiteral("nomeDaCopia"));
    // Opened again after a refusal: the name typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("nome"), campo}}, recusada);
    d.definirConferencia([campo] { return lg::erroDeNomeDeCopia(campo->valor()); });
    d.definirBotoes(QStringLiteral("Guardar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("guardar-copia"), botaoGuardar))
        return;
    const QString nome = campo->valor().trimmed();
    lg::salvarCopia(this, nome,
                    concluirEditor(
                        [this, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
                            abrirSalvarCopia({digitada, r});
                        },
                        {}, QStringLiteral("guardar-copia")));
}

void TelaLogs::confirmarLimpar()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString fonte = fonteEscolhida();
    if (fonte.isEmpty())
        return;
    const bool sistema = lg::ehFonteSistema(fonte);
    const QStringList apagados = lg::logsQueOLimparApaga(fonte);
    qint64 linhas = 0;
    for (const lg::Arquivo& a : arquivos) {
        if (apagados.contains(a.nome))
            linhas += a.linhas;
    }

    Dialogo d(sistema ? QStringLiteral("Limpar os registros do sistema?")
                      : QStringLiteral("Limpar o registro %1?").arg(fonte),
              this);
    if (sistema) {
        d.acrescentarTexto(QStringLiteral("Os registros <b>%1</b> têm <b>%2</b> linha(s). Todas serão apagadas.")
                               .arg(escaparHtml(apagados.join(QStringLiteral(" e "))), QString::number(linhas)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Os registros da VPN (L2TP e PPPoE) <b>não</b> são apagados: as linhas deles "
                                          "continuam aparecendo aqui depois da limpeza."),
                           Rotulo::Texto);
    } else {
        d.acrescentarTexto(QStringLiteral("O registro <b>%1</b> tem <b>%2</b> linha(s). Todas serão apagadas.")
                               .arg(escaparHtml(fonte), QString::number(linhas)),
                           Rotulo::Texto);
    }
    d.acrescentarTexto(QStringLiteral("Registro apagado <b>não volta</b>. Se você está investigando alguma coisa, é o "
                                      "histórico dela que vai embora."),
                       Rotulo::Perigo);
    QCheckBox* guardar = d.acrescentarCaixa(QStringLiteral("Guardar uma cópia antes de limpar"), true);
    guardar->setObjectName(QStringLiteral("guardarAntes"));
    d.exigirDigitar(fonte);
    d.definirBotoes(QStringLiteral("Limpar registro"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("limpar"), botaoLimpar))
        return;

    if (!guardar->isChecked()) {
        lg::limpar(this, fonte, [this, fonte, sistema](bool ok, const QString& mensagem, const QString& erro) {
            terminarOrdem(QStringLiteral("limpar"));
            concluirLimpeza(fonte, sistema, ok, mensagem, erro);
        });
        return;
    }
    // The copy first: when it fails, nothing is cleared.
    lg::limparGuardandoCopia(this, fonte, lg::nomeDaCopiaAntesDeLimpar(fonte, QDateTime::currentDateTime()),
                             [this, fonte, sistema](const lg::LimpezaComCopia& limpeza) {
                                 terminarOrdem(QStringLiteral("limpar"));
                                 switch (limpeza.resultado) {
                                 case lg::LimpezaComCopia::Limpo:
                                     concluirLimpeza(fonte, sistema, true, limpeza.mensagem, QString());
                                     break;
                                 case lg::LimpezaComCopia::CopiaFalhou:
                                     mostrarAviso(limpeza.erro, Rotulo::Perigo);
                                     break;
                                 case lg::LimpezaComCopia::LimpezaFalhou:
                                     concluirLimpeza(fonte, sistema, false, QString(), limpeza.erro);
                                     break;
                                 }
                             });
}

void TelaLogs::concluirLimpeza(const QString& fonte, bool sistema, bool ok, const QString& mensagem,
                               const QString& erro)
{
    dominio::ResultadoDeAlteracao resultado;
    resultado.ok = ok;
    if (ok) {
        if (fonteEscolhida() == fonte) {
            acompanhamento.recomecar(fonte);
            tabela->preencherEmLote({}, kMaxLinhasAoVivo);
            linhasDescartadas = false;
            mostrandoCopia = false;
        } else {
            acompanhamento.invalidar();
        }
        QString texto = mensagem;
        if (sistema)
            texto += QStringLiteral(" Os registros da VPN continuam — as linhas deles voltam a aparecer.");
        resultado.mensagem = texto;
    } else {
        resultado.erro = erro;
    }
    // The outcome as the frame's: the reload that follows never replaces it.
    concluir(resultado);
}

} // namespace zuna
