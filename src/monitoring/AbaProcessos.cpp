#include "monitoring/AbaProcessos.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "monitoring/PecasDeRecursos.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/PainelCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>

namespace zuna {

namespace rec = dominio::recursos;

namespace {

using dominio::kSomenteLeitura;
const QString kDicaEncerrar = QStringLiteral("Envia TERM: o processo ainda salva o que está fazendo");
const QString kDicaForcar = QStringLiteral("Envia KILL: abrupto, o processo NÃO salva estado");

} // namespace

AbaProcessos::AbaProcessos(QWidget* pai) : PaginaDeAba(pai)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    v->setSpacing(8);

    auto* barra = new QHBoxLayout;
    barra->setSpacing(6);
    barra->addWidget(new Rotulo(QStringLiteral("Ordenar por"), 11, Rotulo::Fraco));
    const struct {
        const char* texto;
        const char* nome;
        rec::Ordem ordem;
    } chaves[] = {{"% CPU", "ordenarCpu", rec::Ordem::PorCpu},
                  {"% MEM", "ordenarMem", rec::Ordem::PorMemoria},
                  {"PID", "ordenarPid", rec::Ordem::PorPid}};
    for (const auto& chave : chaves) {
        auto* b = new BotaoCyber(QString::fromUtf8(chave.texto), BotaoCyber::Neutra);
        b->setObjectName(QLatin1String(chave.nome));
        b->definirCompacto(true);
        const rec::Ordem o = chave.ordem;
        connect(b, &BotaoCyber::clicked, this, [this, o] { escolherOrdem(o); });
        barra->addWidget(b);
    }
    barra->addStretch();
    auto* atualizar = new BotaoCyber(QStringLiteral("Atualizar lista"), BotaoCyber::Neutra);
    atualizar->setObjectName(QStringLiteral("atualizarLista"));
    atualizar->definirCompacto(true);
    connect(atualizar, &BotaoCyber::clicked, this, [this] { pedirLista(); });
    barra->addWidget(atualizar);
    v->addLayout(barra);

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(10);
    tabelaProcessos = new TabelaCyber;
    tabelaProcessos->setObjectName(QStringLiteral("tabelaProcessos"));
    tabelaProcessos->setColumnCount(6);
    tabelaProcessos->setHorizontalHeaderLabels({QStringLiteral("PID"), QStringLiteral("USUÁRIO"),
                                                QStringLiteral("%CPU"), QStringLiteral("%MEM"), QStringLiteral("RSS"),
                                                QStringLiteral("COMANDO")});
    tabelaProcessos->definirTipoDaColuna(0, TipoDeColuna::Numero);
    tabelaProcessos->definirTipoDaColuna(1, TipoDeColuna::Nome);
    tabelaProcessos->definirTipoDaColuna(2, TipoDeColuna::Numero);
    tabelaProcessos->definirTipoDaColuna(3, TipoDeColuna::Numero);
    tabelaProcessos->definirTipoDaColuna(4, TipoDeColuna::Numero);
    tabelaProcessos->definirTipoDaColuna(5, TipoDeColuna::Caminho);
    tabelaProcessos->definirMensagemVazia(QStringLiteral("Carregando os processos…"));
    tabelaProcessos->definirColunaDoNome(5);
    connect(tabelaProcessos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { aoMudarSelecao(); });
    corpo->addWidget(tabelaProcessos, 3);

    auto* painel = new PainelCyber;
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(pecasRecursos::titulo(QStringLiteral("PROCESSO"), Rotulo::Ciano));
    QScrollArea* rolagem = pecasRecursos::rolagem(conteudo);
    caixaDetalhe = new QVBoxLayout(rolagem->widget());
    caixaDetalhe->setContentsMargins(0, 0, 6, 0);
    caixaDetalhe->setSpacing(3);
    rolagem->widget()->setObjectName(QStringLiteral("detalheDoProcesso"));
    caixaDetalhe->addWidget(new Rotulo(QStringLiteral("Escolha um processo na lista."), 11, Rotulo::Fraco));
    caixaDetalhe->addStretch();
    coluna->addWidget(rolagem, 1);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    botoes->addStretch();
    botaoEncerrar = new BotaoCyber(QStringLiteral("Encerrar"), BotaoCyber::Atencao);
    botaoEncerrar->setObjectName(QStringLiteral("botaoEncerrar"));
    botaoEncerrar->definirCompacto(true);
    botaoEncerrar->setToolTip(kDicaEncerrar);
    botaoForcar = new BotaoCyber(QStringLiteral("Forçar"), BotaoCyber::Perigo);
    botaoForcar->setObjectName(QStringLiteral("botaoForcar"));
    botaoForcar->definirCompacto(true);
    botaoForcar->setToolTip(kDicaForcar);
    foco::definirDisponivel(botaoEncerrar, false);
    foco::definirDisponivel(botaoForcar, false);
    connect(botaoEncerrar, &BotaoCyber::clicked, this, [this] { confirmarMorte(rec::Sinal::Term); });
    connect(botaoForcar, &BotaoCyber::clicked, this, [this] { confirmarMorte(rec::Sinal::Kill); });
    botoes->addWidget(botaoEncerrar);
    botoes->addWidget(botaoForcar);
    coluna->addLayout(botoes);
    painel->definirConteudo(conteudo);
    corpo->addWidget(painel, 2);

    v->addLayout(corpo, 1);
}

void AbaProcessos::aoEntrar()
{
    pedirLista();
}

void AbaProcessos::pedirLista()
{
    const int geracao = ++geracaoDaLista;
    rec::pedirProcessos(
        this, ordem, kLimiteDaLista, [this, geracao](bool ok, const rec::ListaProcessos& l, const QString& erro) {
            if (geracao != geracaoDaLista)
                return;
            const QString naoLida = QStringLiteral("Não consegui ler a lista de processos.");
            if (!ok && tabelaProcessos->rowCount() == 0)
                tabelaProcessos->definirMensagemVazia(naoLida);
            leituraDaTabela::dizerResposta(
                this, tabelaProcessos, ok, l, erro, {QStringLiteral("processo"), QStringLiteral("processos"), false},
                [this](const auto& lidos) { aplicarProcessos(lidos); }, naoLida);
        });
}

void AbaProcessos::escolherOrdem(rec::Ordem nova)
{
    if (nova == ordem)
        return;
    ordem = nova;
    pedirLista();
}

void AbaProcessos::aplicarProcessos(const rec::ListaProcessos& lista)
{
    tabelaProcessos->definirMensagemVazia(QStringLiteral("Nenhum processo na lista."));
    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.processos.size());
    for (const rec::Processo& p : lista.processos) {
        LinhaDaTabela l;
        l.textos = {QString::number(p.pid),
                    p.usuario,
                    dominio::formatarDecimal(p.cpuPct, 1),
                    dominio::formatarDecimal(p.memPct, 1),
                    dominio::formatarBytes(p.rssBytes),
                    p.args.isEmpty() ? p.comando : p.args};
        linhas.append(std::move(l));
    }
    // Refilling moves the selection over rows that are going away; none of
    // those moves is the user choosing a process. The table keeps the
    // selected row by its PID (the first column); it stays selected only
    // while it is the chosen process (after a signal none is).
    {
        const QSignalBlocker bloqueio(tabelaProcessos->selectionModel());
        tabelaProcessos->preencherEmLote(std::move(linhas));
    }
    const int selecionada = tabelaProcessos->linhaSelecionada();
    if (selecionada >= 0 && tabelaProcessos->texto(selecionada, 0) != QString::number(pidEscolhido))
        tabelaProcessos->selecionarLinha(-1);
}

void AbaProcessos::aoMudarSelecao()
{
    const int linha = tabelaProcessos->linhaSelecionada();
    if (linha < 0)
        return;
    bool ok = false;
    const qint64 numero = tabelaProcessos->texto(linha, 0).toLongLong(&ok, 10);
    if (!ok || numero < 1 || numero > std::numeric_limits<int>::max() || numero == pidEscolhido)
        return;
    pidEscolhido = static_cast<int>(numero);
    // Until this process's own details arrive, nothing may act on it under
    // the previous process's name.
    nomeEscolhido.clear();
    pidDoDetalhe = 0;
    habilitarBotoesDoProcesso(false);
    mostrarDetalheDoProcesso(pidEscolhido);
}

void AbaProcessos::mostrarDetalheDoProcesso(int pid)
{
    rec::pedirProcesso(this, pid, [this, pid](bool ok, const rec::ProcessoDetalhe& d, const QString& erro) {
        // A reply for a process that is no longer the chosen one is stale.
        if (pid != pidEscolhido)
            return;
        pecasRecursos::esvaziar(caixaDetalhe);
        if (!ok) {
            auto* falha = new Rotulo(erro, 11, Rotulo::Atencao);
            falha->definirQuebraDeLinha(true);
            caixaDetalhe->addWidget(falha);
            habilitarBotoesDoProcesso(false);
            nomeEscolhido.clear();
            pidDoDetalhe = 0;
            return;
        }
        const rec::Processo& p = d.processo;
        nomeEscolhido = p.comando;
        pidDoDetalhe = pid;
        acrescentarLinhaDeDetalhe(QStringLiteral("PID"), QString::number(p.pid));
        acrescentarLinhaDeDetalhe(QStringLiteral("Pai (PPID)"), QString::number(p.ppid));
        acrescentarLinhaDeDetalhe(QStringLiteral("Dono"), p.usuario);
        acrescentarLinhaDeDetalhe(QStringLiteral("Comando"), p.comando);
        if (!p.args.isEmpty())
            acrescentarLinhaDeDetalhe(QStringLiteral("Argumentos"), p.args);
        acrescentarLinhaDeDetalhe(QStringLiteral("Estado"), p.estado);
        acrescentarLinhaDeDetalhe(QStringLiteral("%CPU"), dominio::formatarDecimal(p.cpuPct, 1));
        acrescentarLinhaDeDetalhe(QStringLiteral("%MEM"), dominio::formatarDecimal(p.memPct, 1));
        acrescentarLinhaDeDetalhe(QStringLiteral("Residente"), dominio::formatarBytes(p.rssBytes));
        acrescentarLinhaDeDetalhe(QStringLiteral("Virtual"), dominio::formatarBytes(p.vszBytes));
        acrescentarLinhaDeDetalhe(QStringLiteral("Prioridade"), QString::number(d.prioridade));
        acrescentarLinhaDeDetalhe(QStringLiteral("Nice"), QString::number(p.nice));
        if (d.threads > 0)
            acrescentarLinhaDeDetalhe(QStringLiteral("Threads"), QString::number(d.threads));
        if (d.fds > 0)
            acrescentarLinhaDeDetalhe(QStringLiteral("Arquivos abertos"), QString::number(d.fds));
        if (!d.wchan.isEmpty())
            acrescentarLinhaDeDetalhe(QStringLiteral("Esperando por"), d.wchan);
        caixaDetalhe->addStretch();
        habilitarBotoesDoProcesso(!sinalPendente);
    });
}

void AbaProcessos::acrescentarLinhaDeDetalhe(const QString& chave, const QString& valor)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* rotulo = new Rotulo(chave, 10, Rotulo::Fraco);
    rotulo->setMinimumWidth(90);
    h->addWidget(rotulo);
    auto* texto = new Rotulo(valor, 11, Rotulo::Texto);
    texto->definirCorte(true);
    h->addWidget(texto, 1);
    caixaDetalhe->addWidget(linha);
}

void AbaProcessos::habilitarBotoesDoProcesso(bool habilitar)
{
    const bool pode = Tela::podeAlterar();
    foco::definirDisponivel(botaoEncerrar, habilitar && pode);
    foco::definirDisponivel(botaoForcar, habilitar && pode);
    botaoEncerrar->setToolTip(pode ? kDicaEncerrar : kSomenteLeitura);
    botaoForcar->setToolTip(pode ? kDicaForcar : kSomenteLeitura);
}

void AbaProcessos::mostrarPainelVazio()
{
    pecasRecursos::esvaziar(caixaDetalhe);
    caixaDetalhe->addWidget(new Rotulo(QStringLiteral("Escolha um processo na lista."), 11, Rotulo::Fraco));
    caixaDetalhe->addStretch();
}

void AbaProcessos::confirmarMorte(rec::Sinal sinal)
{
    if (pidEscolhido < 1)
        return;
    if (recusarSeSomenteLeitura())
        return;
    if (pidDoDetalhe != pidEscolhido || sinalPendente)
        return;
    // What the dialog names is what gets the signal, whatever happens to the
    // list or the selection while it is open.
    const int pid = pidEscolhido;
    const QString nome = nomeEscolhido;
    const bool matar = sinal == rec::Sinal::Kill;

    QPointer<AbaProcessos> viva(this);
    QPointer<Dialogo> dialogo = new Dialogo(
        matar ? QStringLiteral("Forçar o fim de %1?").arg(nome) : QStringLiteral("Encerrar %1?").arg(nome), this);
    dialogo->acrescentarTexto(QStringLiteral("Enviar <b>%1</b> para <b>%2</b> (PID %3).")
                                  .arg(rec::textoDoSinal(sinal), escaparHtml(nome), QString::number(pid)),
                              Rotulo::Texto);
    if (matar) {
        dialogo->acrescentarTexto(QStringLiteral("KILL é abrupto: o processo <b>não salva o que está fazendo</b> "
                                                 "e não tem como se despedir. Prefira Encerrar quando der."),
                                  Rotulo::Perigo);
    } else {
        dialogo->acrescentarTexto(QStringLiteral("TERM pede que o processo termine — ele ainda consegue salvar "
                                                 "estado e fechar o que abriu."),
                                  Rotulo::Fraco);
    }
    dialogo->acrescentarTexto(
        QStringLiteral("Se este processo for um serviço do equipamento, ele pode parar de atender até ser religado."),
        Rotulo::Atencao);
    dialogo->definirBotoes(matar ? QStringLiteral("Forçar o fim") : QStringLiteral("Encerrar"),
                           matar ? BotaoCyber::Perigo : BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    const int resultado = dialogo->exec();
    if (!viva)
        return;
    delete dialogo.data();
    if (resultado != QDialog::Accepted)
        return;

    sinalPendente = true;
    habilitarBotoesDoProcesso(false);
    rec::matarProcesso(this, pid, sinal, [this](bool ok, const QString& mensagem, const QString& erro) {
        sinalPendente = false;
        mostrarAviso(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
        pidEscolhido = 0;
        pidDoDetalhe = 0;
        nomeEscolhido.clear();
        mostrarPainelVazio();
        habilitarBotoesDoProcesso(false);
        pedirLista();
    });
}

} // namespace zuna
