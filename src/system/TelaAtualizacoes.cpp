#include "system/TelaAtualizacoes.h"

#include "core/Sessao.h"
#include "shell/AreaDeRolagem.h"
#include "shell/Relatorio.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHash>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTime>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <memory>

namespace zuna {

namespace at = dominio::atualizacoes;

namespace {

const QHash<QString, QString>& rotulosDasFases()
{
    static const QHash<QString, QString> fases{
        {QStringLiteral("zuna"), QStringLiteral("Atualizando o Zuna")},
        {QStringLiteral("pacotes"), QStringLiteral("Atualizando os programas do equipamento")},
        {QStringLiteral("vms"), QStringLiteral("Parando as máquinas virtuais")},
        {QStringLiteral("reinicio"), QStringLiteral("Reinício")},
    };
    return fases;
}

// The last kLinhasDoRegistro lines of `log`, after a line that says how many came before.
QString caudaDoRegistro(const QString& log)
{
    qsizetype inicio = log.size();
    if (log.endsWith(QLatin1Char('\n')))
        --inicio;
    int linhas = 0;
    while (inicio > 0 && linhas < TelaAtualizacoes::kLinhasDoRegistro) {
        inicio = log.lastIndexOf(QLatin1Char('\n'), inicio - 1);
        if (inicio < 0)
            return log;
        ++linhas;
    }
    if (inicio <= 0)
        return log;
    const qsizetype antes = log.left(inicio).count(QLatin1Char('\n')) + 1;
    return QStringLiteral("… (%1 linhas anteriores do registro não aparecem aqui)").arg(antes) + log.mid(inicio);
}

bool emAndamento(const QString& estado)
{
    return estado == QLatin1String("executando") || estado == QLatin1String("reiniciando");
}

Rotulo* rotulo(const QString& texto, int tamanho, Rotulo::Cor cor, bool negrito, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(true);
    return r;
}

} // namespace

TelaAtualizacoes::TelaAtualizacoes(QWidget* pai)
    : Tela(QStringLiteral("atualizacao"), QStringLiteral("Atualizações"), pai)
{
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    relogioMs = [relogio] { return relogio->elapsed(); };
    montar();
}

void TelaAtualizacoes::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(12);
    rotuloAviso = linhaDeAviso();
    raiz->addWidget(rotuloAviso);

    const auto [rolagem, conteudo, coluna] = areaDeRolagem::pagina(this, {}, 12);
    coluna->addWidget(montarQuadro());
    coluna->addWidget(montarNovidades());
    coluna->addWidget(montarAndamento());
    coluna->addStretch(1);
    raiz->addWidget(rolagem, 1);
}

CaixaDeSaida* TelaAtualizacoes::criarCaixaDeTexto(int altura)
{
    auto* caixa = new CaixaDeSaida();
    caixa->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caixa->setPlaceholderText(QString());
    caixa->setMinimumHeight(altura);
    caixa->setMaximumHeight(altura);
    const Tema* tema = Tema::instancia();
    caixa->setFont(tema->fonteMono(11, false));
    caixa->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                        "border-radius: 4px; }")
                             .arg(Tema::qss(tema->fundo()), Tema::qss(tema->texto()), Tema::qss(tema->bordaGlow())));
    return caixa;
}

QWidget* TelaAtualizacoes::montarQuadro()
{
    auto* painel = new PainelCyber(QStringLiteral("ATUALIZAÇÃO DO ZUNA"));
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    rotuloInstalada = rotulo(QStringLiteral("Instalada: --"), 12, Rotulo::Texto, false, conteudo);
    rotuloPublicada = rotulo(QStringLiteral("Publicada: --"), 12, Rotulo::Fraco, false, conteudo);
    rotuloSituacao = rotulo(QStringLiteral("Procurando atualizações…"), 13, Rotulo::Fraco, true, conteudo);
    rotuloProgramas = rotulo(QString(), 13, Rotulo::Fraco, true, conteudo);
    rotuloProgramas->hide();
    for (Rotulo* r : {rotuloInstalada, rotuloPublicada, rotuloSituacao, rotuloProgramas})
        coluna->addWidget(r);
    auto* botoes = new QHBoxLayout();
    botaoProcurar = new BotaoCyber(QStringLiteral("Procurar"), BotaoCyber::Neutra, conteudo);
    botaoAtualizar = new BotaoCyber(QStringLiteral("Atualizar"), BotaoCyber::Primaria, conteudo);
    foco::definirDisponivel(botaoAtualizar, false);
    connect(botaoProcurar, &BotaoCyber::clicked, this, &TelaAtualizacoes::procurar);
    connect(botaoAtualizar, &BotaoCyber::clicked, this, &TelaAtualizacoes::confirmarAtualizacao);
    botoes->addWidget(botaoProcurar);
    botoes->addWidget(botaoAtualizar);
    botoes->addStretch(1);
    coluna->addLayout(botoes);
    rotuloNota = rotulo(QString(), 11, Rotulo::Fraco, false, conteudo);
    rotuloUltimaConsulta = rotulo(QString(), 10, Rotulo::Fraco, false, conteudo);
    coluna->addWidget(rotuloNota);
    coluna->addWidget(rotuloUltimaConsulta);
    painel->definirConteudo(conteudo);
    return painel;
}

QWidget* TelaAtualizacoes::montarNovidades()
{
    painelNovidades = new PainelCyber(QStringLiteral("NOVIDADES"));
    auto* conteudo = new QWidget(painelNovidades);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    textoNovidades = criarCaixaDeTexto(180);
    textoNovidades->setAccessibleName(QStringLiteral("Novidades"));
    coluna->addWidget(textoNovidades);
    coluna->addWidget(new AvisoDaSaida(textoNovidades, QStringLiteral("novidades.txt"), conteudo));
    painelNovidades->definirConteudo(conteudo);
    painelNovidades->hide();
    return painelNovidades;
}

QWidget* TelaAtualizacoes::montarAndamento()
{
    painelAndamento = new PainelCyber(QStringLiteral("ANDAMENTO"));
    auto* conteudo = new QWidget(painelAndamento);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    auto* linha = new QHBoxLayout();
    seloAndamento = new Selo(QStringLiteral("—"), Selo::Fraco, conteudo);
    rotuloFase = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    botaoLimpar = new BotaoCyber(QStringLiteral("Limpar registro"), BotaoCyber::Neutra, conteudo);
    botaoLimpar->hide();
    connect(botaoLimpar, &BotaoCyber::clicked, this, &TelaAtualizacoes::confirmarLimpeza);
    linha->addWidget(seloAndamento);
    linha->addWidget(rotuloFase, 1);
    linha->addWidget(botaoLimpar);
    coluna->addLayout(linha);
    textoRegistro = criarCaixaDeTexto(220);
    // Appended lines push the oldest out past the bound.
    // (the line that tells what was left out and the empty last line take two blocks)
    textoRegistro->setMaximumBlockCount(kLinhasDoRegistro + 2);
    coluna->addWidget(textoRegistro);
    painelAndamento->definirConteudo(conteudo);
    painelAndamento->hide();
    return painelAndamento;
}

void TelaAtualizacoes::aoEntrar()
{
    naTela = true;
    rotuloAviso->limpar();
    atualizarControles();
    procurar();
    consultarAndamento();
}

void TelaAtualizacoes::aoSair()
{
    naTela = false;
    desligarTimer();
}

void TelaAtualizacoes::ligarTimer()
{
    // A reply that arrives after the screen was left does not start polling again.
    if (naTela && idDoTimer == 0)
        idDoTimer = startTimer(kIntervaloMs, Qt::CoarseTimer);
}

void TelaAtualizacoes::desligarTimer()
{
    if (idDoTimer != 0) {
        killTimer(idDoTimer);
        idDoTimer = 0;
    }
}

void TelaAtualizacoes::timerEvent(QTimerEvent* evento)
{
    if (idDoTimer != 0 && evento->timerId() == idDoTimer)
        consultarAndamento();
}

void TelaAtualizacoes::procurar()
{
    foco::definirDisponivel(botaoProcurar, false);
    rotuloSituacao->definirTexto(QStringLiteral("Procurando atualizações…"));
    rotuloSituacao->definirCor(Rotulo::Fraco);
    at::verificar(this, [this](bool ok, const at::Disponibilidade& d, const QString& erro) {
        botaoProcurar->setEnabled(true);
        rotuloUltimaConsulta->definirTexto(
            QStringLiteral("Última consulta: %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
        if (!ok) {
            mostrarFalhaDaConsulta(erro);
            return;
        }
        mostrarDisponibilidade(d);
        if (d.zunaPendente && d.novidades.trimmed().isEmpty())
            at::pedirNovidades(this, [this](bool okNovidades, const QString& texto, const QString&) {
                if (okNovidades)
                    mostrarNovidades(texto);
            });
    });
}

void TelaAtualizacoes::mostrarDisponibilidade(const at::Disponibilidade& d)
{
    disponibilidade = d;
    rotuloInstalada->definirTexto(
        QStringLiteral("Instalada: %1").arg(d.atual.versao.isEmpty() ? QStringLiteral("?") : d.atual.versao));
    rotuloPublicada->definirTexto(d.ultima.codigo > 0 ? QStringLiteral("Publicada: %1").arg(d.ultima.versao)
                                                      : QStringLiteral("Publicada: —"));
    mostrarNovidades(d.novidades);
    if (d.zunaPendente) {
        rotuloSituacao->definirTexto(
            d.ultima.descricao.isEmpty()
                ? QStringLiteral("Há uma versão nova do Zuna: %1").arg(d.ultima.versao)
                : QStringLiteral("Há uma versão nova do Zuna: %1 — %2").arg(d.ultima.versao, d.ultima.descricao));
        rotuloSituacao->definirCor(Rotulo::Atencao);
    } else {
        rotuloSituacao->definirTexto(QStringLiteral("O Zuna está na versão mais recente."));
        rotuloSituacao->definirCor(Rotulo::Ok);
    }
    if (d.pacotesPendentes > 0) {
        rotuloProgramas->definirTexto(
            QStringLiteral("%1 programa(s) do equipamento desatualizado(s).").arg(d.pacotesPendentes));
        rotuloProgramas->definirCor(Rotulo::Atencao);
    } else if (d.pacotesPendentes == 0) {
        rotuloProgramas->definirTexto(QStringLiteral("Os programas do equipamento estão em dia."));
        rotuloProgramas->definirCor(Rotulo::Ok);
    }
    rotuloProgramas->setVisible(d.pacotesPendentes >= 0);
    const QStringList pendencias = at::descreverPendencias(d);
    podeAtualizar = !pendencias.isEmpty();
    nota = podeAtualizar ? QStringLiteral("Vai atualizar: %1. O equipamento REINICIA ao terminar e volta atualizado.")
                               .arg(pendencias.join(QStringLiteral(" e ")))
                         : QStringLiteral("Não há o que atualizar agora.");
    atualizarControles();
}

void TelaAtualizacoes::mostrarFalhaDaConsulta(const QString& erro)
{
    disponibilidade = at::Disponibilidade{};
    rotuloSituacao->definirTexto(erro.isEmpty() ? QStringLiteral("Não foi possível consultar as atualizações.") : erro);
    rotuloSituacao->definirCor(Rotulo::Atencao);
    rotuloProgramas->hide();
    rotuloPublicada->definirTexto(QStringLiteral("Publicada: —"));
    podeAtualizar = false;
    nota = QStringLiteral("Enquanto o Zuna não falar com o servidor de atualizações, nada é aplicado.");
    mostrarNovidades(QString());
    atualizarControles();
}

void TelaAtualizacoes::mostrarNovidades(const QString& texto)
{
    // Shown a line as a box shows it; copied, as the appliance wrote it.
    textoNovidades->definirSaida(texto);
    painelNovidades->setVisible(!texto.trimmed().isEmpty());
}

void TelaAtualizacoes::atualizarControles()
{
    const bool somenteLeitura = !podeAlterar();
    if (emAndamento(estado)) {
        foco::definirDisponivel(botaoAtualizar, false);
        rotuloNota->definirTexto(QStringLiteral("Há uma atualização em andamento."));
    } else {
        foco::definirDisponivel(botaoAtualizar, podeAtualizar && !somenteLeitura);
        rotuloNota->definirTexto(somenteLeitura && podeAtualizar
                                     ? nota + QStringLiteral(" (sessão somente leitura: não pode atualizar)")
                                     : nota);
    }
    rotuloNota->setVisible(!rotuloNota->texto().isEmpty());
}

void TelaAtualizacoes::confirmarAtualizacao()
{
    if (recusarSeSomenteLeitura())
        return;
    const QStringList pendencias = at::descreverPendencias(disponibilidade);
    Dialogo d(QStringLiteral("Atualizar o Zuna?"), this);
    for (const QString& item : pendencias)
        d.acrescentarTexto(QStringLiteral("• Atualizar %1").arg(escaparHtml(item)), Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("<b>O equipamento vai reiniciar ao terminar</b> e ficará indisponível por alguns "
                                      "minutos. Não desligue durante a atualização."),
                       Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Atualizar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    rotuloAviso->mostrar(QStringLiteral("Iniciando a atualização…"), Rotulo::Ok);
    at::iniciarAtualizacao(contextoDaOrdem(), [this](bool ok, const QString& mensagem, const QString& erro) {
        if (!ok) {
            rotuloAviso->mostrar(erro, Rotulo::Perigo);
            procurar();
            return;
        }
        rotuloAviso->mostrar(mensagem, Rotulo::Ok);
        acompanhando = true;
        recemIniciada = true;
        inicioNaoVisto = true;
        iniciadaEmMs = relogioMs();
        estado = QStringLiteral("executando");
        atualizarControles();
        ligarTimer();
        if (naTela)
            consultarAndamento();
    });
}

void TelaAtualizacoes::consultarAndamento()
{
    if (consultando)
        return;
    consultando = true;
    at::pedirEstado(this, [this](bool ok, const at::Trabalho& t, const QString&) {
        consultando = false;
        if (ok) {
            falhasSeguidas = 0;
            mostrarAndamento(t);
            return;
        }
        if (falhasSeguidas++ == 0)
            semRespostaDesdeMs = relogioMs();
        const qint64 s = (relogioMs() - semRespostaDesdeMs) / 1000;
        if (emAndamento(estado))
            registroMostrado.clear(); // the next log is shown whole again
        if (estado == QLatin1String("executando"))
            textoRegistro->setPlainText(
                QStringLiteral(
                    "Sem resposta do equipamento (%1 s).\nA atualização segue rodando lá; é comum os serviços "
                    "saírem do ar por alguns segundos enquanto são substituídos.")
                    .arg(s));
        else if (estado == QLatin1String("reiniciando"))
            textoRegistro->setPlainText(
                QStringLiteral(
                    "O equipamento está reiniciando…\nSem resposta há %1 s — é o esperado enquanto ele "
                    "reinicia.\nEsta conexão não volta sozinha: quando o equipamento voltar (alguns minutos), "
                    "clique em SAIR, no topo, e entre de novo com a senha.")
                    .arg(s));
    });
}

void TelaAtualizacoes::mostrarAndamento(const at::Trabalho& t)
{
    if (recemIniciada && !emAndamento(t.estado) && relogioMs() - iniciadaEmMs <= kJanelaDoInicioMs)
        return;
    const bool eraRecemIniciada = recemIniciada;
    recemIniciada = false;
    if (emAndamento(t.estado))
        inicioNaoVisto = false;

    // A start that never began: the window ended and the job was never seen running.
    if (eraRecemIniciada && inicioNaoVisto && t.estado == QLatin1String("parado")) {
        inicioNaoVisto = false;
        acompanhando = false;
        estado = t.estado;
        desligarTimer();
        painelAndamento->hide();
        rotuloAviso->mostrar(
            QStringLiteral("A atualização não começou no equipamento. Procure de novo e tente outra vez."),
            Rotulo::Perigo);
        atualizarControles();
        procurar();
        return;
    }

    const QString anterior = estado;
    estado = t.estado;
    if (emAndamento(estado)) {
        acompanhando = true;
        ligarTimer();
    } else {
        desligarTimer();
    }
    painelAndamento->setVisible(estado != QLatin1String("parado"));

    seloAndamento->definirTexto(QStringLiteral("—"));
    seloAndamento->definirTom(Selo::Fraco);
    if (estado == QLatin1String("executando")) {
        seloAndamento->definirTexto(QStringLiteral("EM EXECUÇÃO"));
        seloAndamento->definirTom(Selo::Ciano);
    } else if (estado == QLatin1String("reiniciando")) {
        seloAndamento->definirTexto(QStringLiteral("REINICIANDO"));
        seloAndamento->definirTom(Selo::Atencao);
    } else if (estado == QLatin1String("concluido")) {
        seloAndamento->definirTexto(QStringLiteral("CONCLUÍDO"));
        seloAndamento->definirTom(Selo::Ok);
    } else if (estado == QLatin1String("erro")) {
        seloAndamento->definirTexto(QStringLiteral("ERRO"));
        seloAndamento->definirTom(Selo::Perigo);
    }
    rotuloFase->definirTexto(estado == QLatin1String("reiniciando") ? QStringLiteral("O equipamento está reiniciando")
                                                                    : rotulosDasFases().value(t.fase));

    if (!t.log.isEmpty())
        mostrarRegistro(t.log);

    const bool terminou = estado == QLatin1String("concluido") || estado == QLatin1String("erro");
    botaoLimpar->setVisible(terminou);
    foco::definirDisponivel(botaoLimpar, podeAlterar());

    if (acompanhando && estado != anterior && terminou) {
        if (estado == QLatin1String("erro"))
            rotuloAviso->mostrar(QStringLiteral("A atualização terminou com erro. Veja o registro abaixo."),
                                 Rotulo::Perigo);
        else
            rotuloAviso->mostrar(QStringLiteral("Atualização concluída. O equipamento voltou atualizado."), Rotulo::Ok);
        procurar();
    }
    atualizarControles();
}

void TelaAtualizacoes::mostrarRegistro(const QString& log)
{
    QScrollBar* barra = textoRegistro->verticalScrollBar();
    const bool noFim = barra->value() >= barra->maximum() - 4;
    const int posicao = barra->value();
    if (!registroMostrado.isEmpty() && log.startsWith(registroMostrado)) {
        if (log.size() == registroMostrado.size())
            return;
        // The log only grows while the job runs: add the new tail, keep the rest.
        const qsizetype antes = registroEmLinhas.texto().size();
        registroEmLinhas.acrescentar(log.mid(registroMostrado.size()));
        QTextCursor fim(textoRegistro->document());
        fim.movePosition(QTextCursor::End);
        fim.insertText(registroEmLinhas.texto().mid(antes));
    } else {
        registroEmLinhas.limpar();
        registroEmLinhas.acrescentar(caudaDoRegistro(log));
        textoRegistro->setPlainText(registroEmLinhas.texto());
    }
    registroMostrado = log;
    // The reader who is following the end keeps following it; one scrolled up keeps their place.
    barra->setValue(noFim ? barra->maximum() : posicao);
}

void TelaAtualizacoes::confirmarLimpeza()
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Limpar o registro?"), this);
    d.acrescentarTexto(QStringLiteral("O registro desta atualização vai ser apagado do equipamento. Isto não desfaz a "
                                      "atualização."),
                       Rotulo::Texto);
    d.definirBotoes(QStringLiteral("Limpar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    at::limpar(this, [this](bool ok, const QString&, const QString& erro) {
        if (ok) {
            acompanhando = false;
            consultarAndamento();
        } else {
            rotuloAviso->mostrar(erro, Rotulo::Perigo);
        }
    });
}

} // namespace zuna
