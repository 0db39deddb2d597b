#include "virtualization/AbaMaquinasVirtuais.h"

#include "core/Formatos.h"

#include "shell/LeituraDaTabela.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

Rotulo* dicaDasMaquinas(const QString& texto, QWidget* pai)
{
    auto* r = new Rotulo(texto, 11, Rotulo::Fraco, pai);
    r->definirQuebraDeLinha(true);
    return r;
}

BotaoCyber* botaoDaBarraDeMaquinas(const QString& texto, BotaoCyber::Variante variante, const QString& dica,
                                   QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// After a power order: how often the list is read again, and for how long.
constexpr int kIntervaloDeEnergiaPadraoMs = 3000;
constexpr int kLimiteDeEnergiaPadraoMs = 120000;
int intervaloDeEnergiaMs = kIntervaloDeEnergiaPadraoMs;
int limiteDeEnergiaMs = kLimiteDeEnergiaPadraoMs;

} // namespace

void AbaMaquinasVirtuais::definirEsperaDeEnergia(int intervaloMs, int limiteMs)
{
    intervaloDeEnergiaMs = intervaloMs > 0 ? intervaloMs : kIntervaloDeEnergiaPadraoMs;
    limiteDeEnergiaMs = limiteMs > 0 ? limiteMs : kLimiteDeEnergiaPadraoMs;
}

AbaMaquinasVirtuais::AbaMaquinasVirtuais(QWidget* pai) : PaginaDeAba(pai)
{
    relogioDeEnergia.setSingleShot(true);
    connect(&relogioDeEnergia, &QTimer::timeout, this, [this] {
        if (lendoEnergia || esperasDeEnergia.isEmpty() || !lerMaquinas)
            return;
        lendoEnergia = true;
        lerMaquinas();
    });

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    botaoCapacidade = botaoDaBarraDeMaquinas(
        QStringLiteral("CAPACIDADE"), BotaoCyber::Neutra,
        QStringLiteral("O que o equipamento tem e o que já está comprometido com as máquinas"), this);
    botaoImagens = botaoDaBarraDeMaquinas(QStringLiteral("IMAGENS"), BotaoCyber::Neutra,
                                          QStringLiteral("As imagens de instalação guardadas no equipamento"), this);
    botaoCriar = botaoDaBarraDeMaquinas(QStringLiteral("CRIAR_MÁQUINA"), BotaoCyber::Primaria, QString(), this);
    botaoOrdem = botaoDaBarraDeMaquinas(
        QStringLiteral("ORDEM_DE_ARRANQUE"), BotaoCyber::Neutra,
        QStringLiteral("Quais máquinas ligam sozinhas quando o equipamento arranca, em que ordem e com que atraso "
                       "entre uma e outra."),
        this);
    for (BotaoCyber* b : {botaoCapacidade, botaoImagens, botaoCriar, botaoOrdem})
        barra->addWidget(b);
    coluna->addLayout(barra);
    connect(botaoCapacidade, &BotaoCyber::clicked, this, [this] { mostrarCapacidade(); });
    connect(botaoImagens, &BotaoCyber::clicked, this, [this] { abrirImagens(); });
    connect(botaoCriar, &BotaoCyber::clicked, this, [this] { abrirCriacao(); });
    connect(botaoOrdem, &BotaoCyber::clicked, this, [this] { abrirOrdemDeArranque(); });

    coluna->addWidget(dicaDasMaquinas(
        QStringLiteral("Criar a máquina não instala sistema nenhum: o disco nasce vazio. "
                       "Depois de criar, use Instalar, na linha da máquina, para arrancar de uma imagem."),
        this));

    tabela = new TabelaCyber(this);
    // The screen reads the machines again each time it is shown: while it
    // is left a long list goes whole, and until it is read again nothing
    // that needs it opens.
    tabelaEmLote::soltarAoSair(tabela, this, geracaoDasLinhas, lista, [this] { maquinasLidas = false; });
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("MÁQUINA"), QStringLiteral("SITUAÇÃO"),
                                       QStringLiteral("PROCESSADORES"), QStringLiteral("MEMÓRIA"),
                                       QStringLiteral("LIGA SOZINHA"), QStringLiteral("AÇÕES")});
    tabela->definirTipoDaColuna(ColProcessadores, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColMemoria, TipoDeColuna::Numero);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma máquina virtual.\n\nCada uma é um computador completo, com "
                                                "sistema próprio, rodando dentro deste equipamento."));
    // The name column names the rows ("Remover (banco)"), whatever badge it carries.
    tabela->definirColunaDoNome(ColMaquina);
    // An order started or ended: the row actions it holds are painted again.
    connect(this, &PaginaDeAba::ordensMudaram, tabela->viewport(), qOverload<>(&QWidget::update));
    coluna->addWidget(tabela, 1);

    coluna->addWidget(dicaDasMaquinas(QStringLiteral("Alterar, instalar ou remover uma máquina só vale com ela parada "
                                                     "— os botões aparecem quando ela está."),
                                      this));
    coluna->addWidget(dicaDasMaquinas(QStringLiteral("Ver a tela da máquina continua no painel web — daqui não dá, "
                                                     "porque este programa fala por SSH."),
                                      this));
}

void AbaMaquinasVirtuais::definirRedes(const QList<vz::RedeVirtual>& redes)
{
    redesConhecidas = redes;
    redesLidas = true;
}

void AbaMaquinasVirtuais::soltarRedes()
{
    redesConhecidas = {};
    redesLidas = false;
}

void AbaMaquinasVirtuais::definirImagens(const QList<QString>& imagens, qsizetype ilegiveis)
{
    imagensConhecidas = imagens;
    imagensIlegiveis = ilegiveis;
    imagensLidas = true;
    falhaDasImagens.clear();
}

void AbaMaquinasVirtuais::imagensNaoLidas(const QString& erro)
{
    falhaDasImagens =
        erro.trimmed().isEmpty() ? QStringLiteral("o equipamento não respondeu como esperado.") : erro.trimmed();
}

QString AbaMaquinasVirtuais::avisoDasImagens() const
{
    if (!falhaDasImagens.isEmpty())
        return imagensLidas
            ? QStringLiteral("A lista mostra a última leitura: a nova falhou — %1").arg(falhaDasImagens)
            : QStringLiteral("Não foi possível ler as imagens guardadas no equipamento: %1").arg(falhaDasImagens);
    if (!imagensLidas)
        return QStringLiteral("As imagens guardadas no equipamento ainda não foram lidas; tente de novo em instantes.");
    return {};
}

QList<LinhaDaTabela> AbaMaquinasVirtuais::linhasDasMaquinas(const QList<vz::Maquina>& maquinas)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(maquinas.size());
    for (const vz::Maquina& m : maquinas) {
        const bool ligada = vz::estaLigada(m);
        LinhaDaTabela l;
        l.textos = {m.nome,
                    ligada ? QStringLiteral("ligada") : QStringLiteral("desligada"),
                    QString::number(m.processadores),
                    dominio::tamanhoComoOCliente(m.memoria),
                    m.arranqueAutomatico ? QStringLiteral("sim") : QStringLiteral("não"),
                    QString()};
        l.definirTom(ColSituacao, ligada ? Rotulo::Ok : Rotulo::Fraco);
        linhas.append(std::move(l));
    }
    return linhas;
}

void AbaMaquinasVirtuais::preencher(const vz::Quadro& quadro)
{
    preencher(quadro, linhasDasMaquinas(quadro.maquinas));
}

void AbaMaquinasVirtuais::preencher(const vz::Quadro& quadro, QList<LinhaDaTabela> linhas)
{
    QList<vz::Maquina> anteriores = std::exchange(lista, quadro.maquinas);
    maquinasLidas = true;
    const bool podeAlterar = Tela::podeAlterar();
    const QString prontidao = vz::textoDaProntidao(quadro);
    // The images are kept, fetched and removed behind IMAGENS: not for a read-only session.
    if (!podeAlterar)
        desabilitarComMotivo(botaoImagens, QStringLiteral("IMAGENS"), QStringLiteral("sua sessão é somente leitura."));
    if (!podeAlterar)
        desabilitarComMotivo(botaoCriar, QStringLiteral("Criar máquina"),
                             QStringLiteral("sua sessão é somente leitura."));
    else if (!prontidao.isEmpty())
        desabilitarComMotivo(botaoCriar, QStringLiteral("Criar máquina"), prontidao);
    else {
        botaoCriar->setEnabled(true);
        botaoCriar->setToolTip(QString());
    }

    // Badges and actions are painted from this copy of the machines: a row
    // acts on the machine it showed, whatever a later reload brings.
    const QList<vz::Maquina> copia = lista;
    tabela->definirSelos(ColMaquina, [copia](int linha) {
        QList<SeloDaCelula> selos;
        if (linha >= 0 && linha < copia.size() && !copia.at(linha).vnc.isEmpty())
            selos.append({QStringLiteral("TELA"), Selo::Ciano,
                          QStringLiteral("Esta máquina tem tela remota ligada — dá para vê-la pelo painel web.")});
        return selos;
    });
    // The key of each machine's order, made once per row and fill: a row's
    // actions are asked for at every paint, and a name may be megabytes
    // long; made when first asked, so a fill of 100 000 machines makes none
    // of the rows out of sight.
    const DerivadoPorLinha<QString> chaves(copia.size(),
                                           [copia](int linha) { return ordemDaMaquina(copia.at(linha).nome); });
    tabela->definirAcoes(ColAcoes,
                         [pagina = QPointer<AbaMaquinasVirtuais>(this), copia, chaves, podeAlterar](int linha) {
                             if (!pagina || linha < 0 || linha >= copia.size())
                                 return QList<AcaoDaLinha>();
                             return pagina->acoesDaMaquina(copia.at(linha), chaves(linha), podeAlterar);
                         });
    tabela->preencherEmLote(std::move(linhas));
    limparInformacao();
    // The previous list is let go on a worker thread (the table's former
    // providers, its other holders, are gone): freeing 100 000 machines is
    // longer than the fill.
    tabelaEmLote::soltarEmSegundoPlano(std::move(anteriores));
}

QString AbaMaquinasVirtuais::ordemDaMaquina(const QString& nome)
{
    if (nome.size() <= kLetrasMostradas)
        return QStringLiteral("maquina:") + nome;
    return QStringLiteral("maquina:%1…%2:%3")
        .arg(nome.left(64), QString::number(nome.size()), QString::number(qHash(nome), 16));
}

QList<AcaoDaLinha> AbaMaquinasVirtuais::acoesDaMaquina(const vz::Maquina& maquina, const QString& chaveDaOrdem,
                                                       bool podeAlterar)
{
    const bool ligada = vz::estaLigada(maquina);
    // While a change of this machine runs, its changes wait (reads stay).
    const bool livre = !ordemEmAndamento(chaveDaOrdem);
    const bool pode = podeAlterar && livre;
    const QString emAndamento = QStringLiteral("espere terminar o que está em andamento nesta máquina.");
    QList<AcaoDaLinha> acoes;
    const auto icone = [&](const char* chave, const QString& alvo, bool habilitada, auto acao) {
        AcaoDaLinha a = AcaoDaLinha::icone(QString::fromLatin1(chave), alvo, habilitada,
                                           [pagina = QPointer<AbaMaquinasVirtuais>(this), m = maquina, acao] {
                                               if (pagina)
                                                   acao(pagina.data(), m);
                                           });
        if (podeAlterar && !habilitada && !livre)
            a.dica = QStringLiteral("%1: %2").arg(a.texto, emAndamento);
        acoes.append(std::move(a));
    };
    const auto texto = [&](const QString& rotulo, int variante, auto acao) {
        AcaoDaLinha a = AcaoDaLinha::botao(rotulo, variante, pode,
                                           [pagina = QPointer<AbaMaquinasVirtuais>(this), m = maquina, acao] {
                                               if (pagina)
                                                   acao(pagina.data(), m);
                                           });
        if (podeAlterar && !livre)
            a.dica = QStringLiteral("%1: %2").arg(rotulo, emAndamento);
        acoes.append(std::move(a));
        return acoes.size() - 1;
    };
    const QString estaMaquina = QStringLiteral("esta máquina");
    if (ligada) {
        icone("parar", estaMaquina, pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("parar")); });
        icone("reiniciar", estaMaquina, pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("reiniciar")); });
        const qsizetype cortar = texto(
            QStringLiteral("Cortar energia"), BotaoCyber::Perigo,
            [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("desligar")); });
        // What the power cut does, in every session.
        acoes[cortar].dica = vz::descreverAcao(QStringLiteral("desligar"));
    } else {
        texto(QStringLiteral("Iniciar"), BotaoCyber::Primaria,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("iniciar")); });
    }
    icone("detalhes", estaMaquina, true, [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirInformacoes(m); });
    acoes.last().principal = true;
    icone("retratos", QStringLiteral("desta máquina (snapshots)"), true,
          [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirRetratos(m); });
    icone("arranque", QStringLiteral("automático desta máquina no boot"), pode,
          [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirArranque(m); });
    if (!ligada) {
        icone("configurar", QStringLiteral("os discos e placas desta máquina"), pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirHardware(m); });
        icone("editar", estaMaquina, pode, [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirEdicao(m); });
        icone("instalar", QStringLiteral("um sistema nesta máquina"), pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirInstalacao(m); });
        icone("clonar", estaMaquina, pode, [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirClonagem(m); });
        icone("renomear", estaMaquina, pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirRenomeacao(m); });
        icone("remover", estaMaquina, pode,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarRemocao(m); });
    }
    return acoes;
}

void AbaMaquinasVirtuais::confirmarAcao(const vz::Maquina& maquina, const QString& op)
{
    // A second click while the first answer is on its way sends nothing.
    if (recusarSeSomenteLeitura() || ordemEmAndamento(ordemDaMaquina(maquina.nome)))
        return;
    // Kept here: the row that asked may be rebuilt while the dialog runs.
    const QString nome = maquina.nome;
    if (op != QLatin1String("iniciar")) {
        const bool corte = vz::ehCorteDeEnergia(op);
        // The confirm says the act, as the title asks it.
        const QString ato = op == QLatin1String("parar") ? QStringLiteral("Desligar") : QStringLiteral("Reiniciar");
        const QString titulo = corte ? QStringLiteral("Cortar a energia de %1?").arg(nome)
                                     : QStringLiteral("%1 a máquina %2?").arg(ato, nome);
        Dialogo d(titulo, this);
        // The action's words (a row's hint) as the question's first sentence.
        QString oQueFaz = vz::descreverAcao(op);
        if (!oQueFaz.isEmpty())
            oQueFaz = oQueFaz.at(0).toUpper() + oQueFaz.mid(1) + QLatin1Char('.');
        d.acrescentarTexto(escaparHtml(oQueFaz), Rotulo::Texto);
        if (corte) {
            d.acrescentarTexto(QStringLiteral("<b>Isto não desliga a máquina: corta a energia dela.</b> Tudo que não "
                                              "tiver sido gravado se perde, e o sistema dela pode ficar danificado."),
                               Rotulo::Perigo);
            d.acrescentarTexto(
                QStringLiteral("Se a máquina ainda responde, use <b>Desligar</b> — ela fecha os programas e "
                               "grava antes de sair."),
                Rotulo::Atencao);
            d.exigirDigitar(nome);
            d.definirBotoes(QStringLiteral("Cortar energia"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        } else {
            d.acrescentarTexto(QStringLiteral("Quem estiver usando esta máquina virtual perde a sessão."),
                               Rotulo::Atencao);
            d.definirBotoes(ato, BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        }
        if (d.exec() != QDialog::Accepted)
            return;
        // The session may have ended, or changed, while the dialog ran.
        if (recusarSeSomenteLeitura())
            return;
    }
    // Stopping, a power cut and starting change the machine's state, which
    // the appliance may take a while to show.
    const bool muda = op != QLatin1String("reiniciar");
    const bool ligada = op == QLatin1String("iniciar");
    const dominio::AoAlterar fim = comecarNaMaquina(
        nome,
        [pagina = QPointer<AbaMaquinasVirtuais>(this), nome, muda, ligada](const dominio::ResultadoDeAlteracao& r) {
            if (pagina && r.ok && muda)
                pagina->esperarEnergia(nome, ligada);
        });
    if (!fim)
        return;
    vz::executarAcao(this, nome, op, fim);
}

void AbaMaquinasVirtuais::esperarEnergia(const QString& nome, bool ligada)
{
    if (!tela())
        return;
    EsperaDeEnergia espera;
    espera.ligada = ligada;
    espera.desde.start();
    // On view, the reload that follows the answer is the first look. An
    // answer that came while the user was elsewhere is followed by the
    // wait's own reads.
    if (!tela()->mostrada()) {
        esperarComoTrabalho(nome, espera);
        if (!lendoEnergia)
            relogioDeEnergia.start(intervaloDeEnergiaMs);
    }
    esperasDeEnergia.insert(nome, espera);
}

QString AbaMaquinasVirtuais::chaveDaEspera(const QString& nome)
{
    return QStringLiteral("energia:") + ordemDaMaquina(nome);
}

void AbaMaquinasVirtuais::esperarComoTrabalho(const QString& nome, EsperaDeEnergia& espera)
{
    if (espera.avisada)
        return;
    espera.avisada = true;
    comecarTrabalho(chaveDaEspera(nome), QString(),
                    QStringLiteral("Esperando %1 %2…")
                        .arg(nome, espera.ligada ? QStringLiteral("ligar") : QStringLiteral("desligar")));
}

void AbaMaquinasVirtuais::leituraDasMaquinasTerminou(bool ok)
{
    lendoEnergia = false;
    if (esperasDeEnergia.isEmpty())
        return;
    if (ok)
        conferirEnergia();
    if (!esperasDeEnergia.isEmpty())
        relogioDeEnergia.start(intervaloDeEnergiaMs);
}

void AbaMaquinasVirtuais::conferirEnergia()
{
    for (auto it = esperasDeEnergia.begin(); it != esperasDeEnergia.end();) {
        const QString nome = it.key();
        const QString chave = chaveDaEspera(nome);
        const bool trabalho = ordemEmAndamento(chave);
        const auto m = std::find_if(lista.cbegin(), lista.cend(), [&](const vz::Maquina& x) { return x.nome == nome; });
        // Gone from the list (removed, renamed): nothing more to wait for.
        const bool chegou = m == lista.cend() || vz::estaLigada(*m) == it->ligada;
        const QString estado = it->ligada ? QStringLiteral("ligada") : QStringLiteral("desligada");
        if (chegou) {
            // Said when the user was told to wait, or when the outcome on the
            // line still says it was under way ("Ligando fw-lab…"): else the
            // outcome and the row agree already.
            const bool linhaEmCurso = tela() && tela()->desfechoEmCurso();
            const QString texto = QStringLiteral("%1 %2.").arg(nome, estado);
            if (trabalho && m != lista.cend())
                concluirTrabalho(chave, texto, Rotulo::Ok);
            else if (trabalho)
                terminarOrdem(chave);
            else if (linhaEmCurso && m != lista.cend())
                mostrarAviso(texto, Rotulo::Ok);
            it = esperasDeEnergia.erase(it);
            continue;
        }
        if (it->desde.elapsed() >= limiteDeEnergiaMs) {
            const QString texto = QStringLiteral("%1 não mudou em %2 s: continua %3.")
                                      .arg(nome)
                                      .arg(limiteDeEnergiaMs / 1000)
                                      .arg(it->ligada ? QStringLiteral("desligada") : QStringLiteral("ligada"));
            if (trabalho)
                concluirTrabalho(chave, texto, Rotulo::Atencao);
            else
                mostrarAviso(texto, Rotulo::Atencao);
            it = esperasDeEnergia.erase(it);
            continue;
        }
        esperarComoTrabalho(nome, *it);
        ++it;
    }
}

void AbaMaquinasVirtuais::aoSair()
{
    // The waits go on while the user is elsewhere, each a job of the
    // frame's: the top strip says it, and its outcome comes there.
    for (auto it = esperasDeEnergia.begin(); it != esperasDeEnergia.end(); ++it)
        esperarComoTrabalho(it.key(), *it);
    if (!esperasDeEnergia.isEmpty() && !lendoEnergia && !relogioDeEnergia.isActive())
        relogioDeEnergia.start(intervaloDeEnergiaMs);
}

QString AbaMaquinasVirtuais::formatarTempoLigada(qint64 segundos)
{
    if (segundos < 3600)
        return QStringLiteral("%1 min").arg(segundos / 60);
    if (segundos < 86400)
        return QStringLiteral("%1h %2m").arg(segundos / 3600).arg((segundos % 3600) / 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1d %2h").arg(segundos / 86400).arg((segundos % 86400) / 3600);
}

void AbaMaquinasVirtuais::abrirInformacoes(const vz::Maquina& maquina)
{
    const QString nome = maquina.nome;
    const bool ligada = vz::estaLigada(maquina);
    // From the click until its window opens, the reads are the row's order:
    // a second click asks nothing again.
    const QString chave = chaveDasInformacoes(nome);
    if (!comecarOrdem(chave))
        return;
    avisarLeitura(QStringLiteral("Lendo %1…").arg(nome));
    vz::pedirInformacoesDaMaquina(
        this, nome, [this, nome, ligada, chave](bool ok, const QString& texto, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarErroDeLeitura(erro);
                return;
            }
            // The user left the screen meanwhile: no dialog, nor its usage read.
            if (!tela() || !tela()->mostrada()) {
                terminarOrdem(chave);
                limparAvisoDeLeitura();
                return;
            }
            if (!ligada) {
                mostrarInformacoes(nome, texto);
                return;
            }
            vz::pedirUso(this,
                         [this, nome, texto](bool okUso, const QList<vz::UsoDaMaquina>& usos,
                                             const vz::UsoDoHospedeiro& hospedeiro, const QString&) {
                             QString extra;
                             if (okUso) {
                                 for (const vz::UsoDaMaquina& u : usos) {
                                     if (u.nome != nome || !u.ligada)
                                         continue;
                                     extra =
                                         QStringLiteral("\nUSO AGORA\n  processador : %1%\n  memória em uso: %2 MB\n"
                                                        "  ligada há   : %3\n")
                                             .arg(QString::number(u.usoDeProcessador, 'f', 0),
                                                  QString::number(u.memoriaMb), formatarTempoLigada(u.segundosNoAr));
                                     break;
                                 }
                                 if (hospedeiro.valido)
                                     extra += QStringLiteral("  equipamento : carga %1 · %2 MB livres\n")
                                                  .arg(QString::number(hospedeiro.carga1m, 'f', 2),
                                                       QString::number(hospedeiro.memoriaLivreMb));
                             }
                             mostrarInformacoes(nome, texto + extra);
                         });
        });
}

QString AbaMaquinasVirtuais::chaveDasInformacoes(const QString& nome)
{
    return QStringLiteral("informacoes:") + nome;
}

void AbaMaquinasVirtuais::mostrarInformacoes(const QString& nome, const QString& texto)
{
    limparAvisoDeLeitura();
    // Not after the user left the screen; after another reply's dialog.
    abrirDialogoDaOrdem(chaveDasInformacoes(nome), [this, nome, texto] {
        Relatorio::mostrar(this, QStringLiteral("Máquina %1").arg(nome), QStringLiteral("Informações"), texto);
    });
}

bool AbaMaquinasVirtuais::recusarSemMaquinas()
{
    if (maquinasLidas)
        return false;
    mostrarAviso(leituraDaTabela::semALista(tabela, QStringLiteral("a lista de máquinas"),
                                            QStringLiteral("Espere a lista de máquinas ser lida.")),
                 Rotulo::Atencao);
    return true;
}

void AbaMaquinasVirtuais::mostrarCapacidade()
{
    const QString chave = QStringLiteral("capacidade");
    if (recusarSemMaquinas() || !comecarOrdem(chave, botaoCapacidade))
        return;
    vz::pedirCapacidadeDoEquipamento(this, [this, chave](bool ok, const QString& texto, const QString& erro) {
        if (!ok) {
            terminarOrdem(chave);
            mostrarErroDeLeitura(erro);
            return;
        }
        abrirDialogoDaOrdem(chave, [this, texto] { montarCapacidade(texto); });
    });
}

void AbaMaquinasVirtuais::montarCapacidade(const QString& texto)
{
    if (recusarSemMaquinas())
        return;
    qint64 processadores = 0;
    for (const vz::Maquina& m : std::as_const(lista))
        processadores += m.processadores;
    QString html = QStringLiteral("<p><b>Pedido pelas %1 máquina(s) desta lista:</b> %2 processador(es) no "
                                  "total.</p>")
                       .arg(QString::number(lista.size()), QString::number(processadores));
    if (!lista.isEmpty()) {
        html += QStringLiteral("<table width=100%>");
        const qsizetype mostradas = std::min<qsizetype>(lista.size(), dominio::kItensNoTexto);
        for (const vz::Maquina& m : lista.mid(0, mostradas))
            html += QStringLiteral("<tr><td>%1</td><td align=right>%2 proc.</td><td align=right><b>%3</b></td>"
                                   "<td align=right><font color=gray>%4</font></td></tr>")
                        .arg(escaparHtml(m.nome), QString::number(m.processadores),
                             m.memoria.isEmpty() ? QStringLiteral("—") : escaparHtml(m.memoria),
                             vz::estaLigada(m) ? QStringLiteral("ligada") : QStringLiteral("parada"));
        if (lista.size() > mostradas)
            html += QStringLiteral("<tr><td colspan=4>+%1</td></tr>").arg(lista.size() - mostradas);
        html += QStringLiteral("</table><p>Máquina parada não usa memória <i>agora</i>; ela vai usar quando alguém "
                               "ligá-la. A soma que importa é a de todas.</p>");
    }
    html += QStringLiteral("<p>Processador pode ser dividido entre máquinas; <b>memória não</b>. Somar mais memória "
                           "às máquinas do que o equipamento tem faz a próxima não subir — e, se subir, pode "
                           "derrubar o equipamento inteiro.</p>");
    Relatorio::mostrar(this, QStringLiteral("Capacidade do equipamento"), QStringLiteral("Capacidade"), texto, html);
}

} // namespace zuna
