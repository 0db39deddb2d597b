#include "virtualization/AbaMaquinasVirtuais.h"

#include "core/Formatos.h"

#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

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

} // namespace

// A text button of a machine row: compact, disabled with the read-only hint
// when the session may not change things.
BotaoCyber* AbaMaquinasVirtuais::criarBotaoDeLinha(const QString& texto, int variante, bool podeAlterar)
{
    auto* b = new BotaoCyber(texto, static_cast<BotaoCyber::Variante>(variante));
    b->definirCompacto(true);
    b->setEnabled(podeAlterar);
    if (!podeAlterar)
        b->setToolTip(dominio::kSomenteLeitura);
    return b;
}

AbaMaquinasVirtuais::AbaMaquinasVirtuais(QWidget* pai) : PaginaDeAba(pai)
{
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

    coluna->addWidget(dicaDasMaquinas(QStringLiteral("Criar a máquina não instala sistema nenhum: o disco nasce vazio. "
                                                     "Depois de criar, use INSTALAR para arrancar de uma imagem."),
                                      this));

    tabela = new TabelaDeWidgets(this);
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("MÁQUINA"), QStringLiteral("SITUAÇÃO"),
                                       QStringLiteral("PROCESSADORES"), QStringLiteral("MEMÓRIA"),
                                       QStringLiteral("LIGA SOZINHA"), QStringLiteral("AÇÕES")});
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(ColMaquina, QHeaderView::Stretch);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma máquina virtual.\n\nCada uma é um computador completo, com "
                                                "sistema próprio, rodando dentro deste equipamento."));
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
}

void AbaMaquinasVirtuais::definirImagens(const QList<QString>& imagens)
{
    imagensConhecidas = imagens;
}

void AbaMaquinasVirtuais::preencher(const vz::Quadro& quadro)
{
    lista = quadro.maquinas;
    const bool podeAlterar = Tela::podeAlterar();
    const QString prontidao = vz::textoDaProntidao(quadro);
    if (!podeAlterar)
        desabilitarComMotivo(botaoCriar, QStringLiteral("Criar máquina"),
                             QStringLiteral("sua sessão é somente leitura."));
    else if (!prontidao.isEmpty())
        desabilitarComMotivo(botaoCriar, QStringLiteral("Criar máquina"), prontidao);
    else {
        botaoCriar->setEnabled(true);
        botaoCriar->setToolTip(QString());
    }

    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(lista.size());
    for (const vz::Maquina& m : std::as_const(lista)) {
        const bool ligada = vz::estaLigada(m);
        LinhaDaTabelaDeWidgets l;
        l.textos = {m.vnc.isEmpty() ? m.nome : QString(),
                    ligada ? QStringLiteral("ligada") : QStringLiteral("desligada"),
                    QString::number(m.processadores),
                    m.memoria,
                    m.arranqueAutomatico ? QStringLiteral("sim") : QStringLiteral("não"),
                    QString()};
        l.definirTom(ColSituacao, ligada ? Rotulo::Ok : Rotulo::Fraco);
        linhas.append(l);
    }
    const int deFora = tabela->preencherEmLote(linhas, kLimiteDeLinhas);
    for (int i = 0; i < tabela->rowCount(); ++i) {
        const vz::Maquina& m = lista.at(i);
        if (!m.vnc.isEmpty())
            tabela->setCellWidget(i, ColMaquina, celulaDoNome(m));
        tabela->setCellWidget(i, ColAcoes, celulaDeAcoesDaMaquina(m, podeAlterar));
    }
    if (deFora > 0)
        mostrarInformacao(
            QStringLiteral("Mostrando %1 máquinas; %2 ficaram de fora.").arg(tabela->rowCount()).arg(deFora),
            Rotulo::Atencao);
    else
        limparInformacao();
}

QWidget* AbaMaquinasVirtuais::celulaDoNome(const vz::Maquina& maquina)
{
    auto* nome = new Rotulo(maquina.nome, 12, Rotulo::Texto);
    nome->definirCorte(true);
    definirDicaSimples(nome, maquina.nome);
    nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* selo = new Selo(QStringLiteral("TELA"), Selo::Ciano);
    selo->setToolTip(QStringLiteral("Esta máquina tem tela remota ligada — dá para vê-la pelo painel web."));
    auto* celula = new QWidget;
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(6);
    linha->addWidget(nome, 1);
    linha->addWidget(selo, 0);
    return celula;
}

QWidget* AbaMaquinasVirtuais::celulaDeAcoesDaMaquina(const vz::Maquina& maquina, bool podeAlterar)
{
    const bool ligada = vz::estaLigada(maquina);
    QList<QWidget*> botoes;
    // Every button keeps its own copy of the machine: a reload may rebuild the
    // table while a dialog it opened is still running.
    const auto icone = [&](const char* chave, const QString& alvo, bool pode, auto acao) {
        BotaoDeAcao* b = acaoDeLinha(QString::fromLatin1(chave), alvo, pode);
        connect(b, &BotaoDeAcao::clicked, this, [this, m = maquina, acao] { acao(this, m); });
        botoes.append(b);
    };
    const QString estaMaquina = QStringLiteral("esta máquina");
    if (ligada) {
        icone("parar", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("parar")); });
        icone("reiniciar", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarAcao(m, QStringLiteral("reiniciar")); });
        BotaoCyber* cortar = criarBotaoDeLinha(QStringLiteral("Cortar energia"), BotaoCyber::Perigo, podeAlterar);
        cortar->setToolTip(vz::descreverAcao(QStringLiteral("desligar")));
        connect(cortar, &BotaoCyber::clicked, this,
                [this, m = maquina] { confirmarAcao(m, QStringLiteral("desligar")); });
        botoes.append(cortar);
    } else {
        BotaoCyber* iniciar = criarBotaoDeLinha(QStringLiteral("Iniciar"), BotaoCyber::Primaria, podeAlterar);
        connect(iniciar, &BotaoCyber::clicked, this,
                [this, m = maquina] { confirmarAcao(m, QStringLiteral("iniciar")); });
        botoes.append(iniciar);
    }
    icone("detalhes", estaMaquina, true, [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirInformacoes(m); });
    icone("retratos", QStringLiteral("desta máquina (snapshots)"), true,
          [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirRetratos(m); });
    icone("arranque", QStringLiteral("automático desta máquina no boot"), podeAlterar,
          [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirArranque(m); });
    if (!ligada) {
        icone("configurar", QStringLiteral("os discos e placas desta máquina"), podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirHardware(m); });
        icone("editar", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirEdicao(m); });
        icone("ligar", QStringLiteral("um sistema nesta máquina"), podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirInstalacao(m); });
        icone("clonar", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirClonagem(m); });
        icone("renomear", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->abrirRenomeacao(m); });
        icone("remover", estaMaquina, podeAlterar,
              [](AbaMaquinasVirtuais* a, const vz::Maquina& m) { a->confirmarRemocao(m); });
    }
    return celulaDeAcoes(botoes);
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
        const QString titulo = corte
            ? QStringLiteral("Cortar a energia de %1?").arg(nome)
            : QStringLiteral("%1 a máquina %2?")
                  .arg(op == QLatin1String("parar") ? QStringLiteral("Parar") : QStringLiteral("Reiniciar"), nome);
        Dialogo d(titulo, this);
        d.acrescentarTexto(escaparHtml(vz::descreverAcao(op)), Rotulo::Texto);
        if (corte) {
            d.acrescentarTexto(QStringLiteral("<b>Isto não desliga a máquina: corta a energia dela.</b> Tudo que não "
                                              "tiver sido gravado se perde, e o sistema dela pode ficar danificado."),
                               Rotulo::Perigo);
            d.acrescentarTexto(
                QStringLiteral("Se a máquina ainda responde, use <b>Parar</b> — ela fecha os programas e "
                               "grava antes de sair."),
                Rotulo::Atencao);
            d.exigirDigitar(nome);
            d.definirBotoes(QStringLiteral("Cortar energia"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        } else {
            d.acrescentarTexto(QStringLiteral("Quem estiver usando esta máquina virtual perde a sessão."),
                               Rotulo::Atencao);
            d.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        }
        if (d.exec() != QDialog::Accepted)
            return;
        // The session may have ended, or changed, while the dialog ran.
        if (recusarSeSomenteLeitura())
            return;
    }
    const dominio::AoAlterar fim = comecarNaMaquina(nome);
    if (!fim)
        return;
    vz::executarAcao(this, nome, op, fim);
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
    mostrarAviso(QStringLiteral("Lendo %1…").arg(nome), Rotulo::Ok);
    vz::pedirInformacoesDaMaquina(this, nome, [this, nome, ligada](bool ok, const QString& texto, const QString& erro) {
        if (!ok) {
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        if (!podeAbrirDialogo()) {
            limparAviso();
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
                                 extra = QStringLiteral("\nUSO AGORA\n  processador : %1%\n  memória em uso: %2 MB\n"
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

void AbaMaquinasVirtuais::mostrarInformacoes(const QString& nome, const QString& texto)
{
    limparAviso();
    // The usage read came after the user left the screen: no dialog then.
    if (!podeAbrirDialogo())
        return;
    DialogoAjuda::mostrar(this, QStringLiteral("Máquina %1").arg(nome),
                          QStringLiteral("<pre>%1</pre>").arg(escaparHtml(texto)));
}

void AbaMaquinasVirtuais::mostrarCapacidade()
{
    vz::pedirCapacidadeDoEquipamento(this, [this](bool ok, const QString& texto, const QString& erro) {
        if (!ok) {
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        if (!podeAbrirDialogo())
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
        html +=
            QStringLiteral("<p>Processador pode ser dividido entre máquinas; <b>memória não</b>. Somar mais memória "
                           "às máquinas do que o equipamento tem faz a próxima não subir — e, se subir, pode "
                           "derrubar o equipamento inteiro.</p>");
        html += QStringLiteral("<pre>%1</pre>").arg(escaparHtml(texto));
        DialogoAjuda::mostrar(this, QStringLiteral("Capacidade do equipamento"), html);
    });
}

} // namespace zuna
