#include "links/TelaBanda.h"

#include "core/Formatos.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

namespace zuna {

namespace bd = dominio::banda;

namespace {

Rotulo* nota(const QString& texto, int tamanho, bool negrito, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, Rotulo::Atencao, pai);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(true);
    r->hide();
    return r;
}

} // namespace

TelaBanda::TelaBanda(QWidget* pai) : Tela(QStringLiteral("banda"), QStringLiteral("Controle de Banda"), pai)
{
    montar();
}

QString TelaBanda::textoDeBytes(qint64 bytes)
{
    if (bytes <= 1023)
        return QStringLiteral("%1 B").arg(bytes);
    const char* unidades[] = {"KB", "MB", "GB", "TB"};
    double valor = double(bytes) / 1024.0;
    int u = 0;
    while (valor >= 1024.0 && u < 3) {
        valor /= 1024.0;
        ++u;
    }
    return QStringLiteral("%1 %2").arg(QString::number(valor, 'f', 1), QLatin1String(unidades[u]));
}

void TelaBanda::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("CONTROLE_DE_BANDA"), this);
    raiz->addWidget(moldura, 1);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* descricao =
        new Rotulo(QStringLiteral("Cada fila limita a velocidade de um endereço ou de uma rede — subida e "
                                  "descida separadas."),
                   11, Rotulo::Fraco, conteudo);
    descricao->definirQuebraDeLinha(true);
    coluna->addWidget(descricao);

    auto* linha = new QHBoxLayout;
    contagem = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    contagem->definirQuebraDeLinha(true); // the cap notice wraps instead of widening the screen
    // What the columns, the marks after the numbers and names, and the
    // buttons mean. Made first: Tab goes left to right.
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA"), BotaoCyber::Neutra, conteudo);
    ajuda->definirCompacto(true);
    botaoReaplicar = new BotaoCyber(QStringLiteral("REAPLICAR TUDO"), BotaoCyber::Atencao, conteudo);
    botaoReaplicar->definirCompacto(true);
    botaoReaplicar->setToolTip(QStringLiteral("Regenera todas as filas no equipamento e o agendamento de reinício"));
    botaoNovaFila = new BotaoCyber(QStringLiteral("NOVA FILA"), BotaoCyber::Primaria, conteudo);
    botaoNovaFila->definirCompacto(true);
    linha->addWidget(contagem);
    linha->addStretch(1);
    linha->addWidget(ajuda);
    linha->addWidget(botaoReaplicar);
    linha->addWidget(botaoNovaFila);
    coluna->addLayout(linha);

    avisoDeGarantia = nota(QString(), 11, false, conteudo);
    avisoDeLimite = nota(QString(), 12, true, conteudo);
    mensagem = linhaDeAviso();
    avisoDeOrdem = nota(QStringLiteral("O Controle de Banda mudou e ainda não foi aplicado: os números da coluna # são "
                                       "onde as filas VÃO ficar, não o que está valendo no equipamento."),
                        11, true, conteudo);
    coluna->addWidget(avisoDeGarantia);
    coluna->addWidget(avisoDeLimite);
    coluna->addWidget(mensagem);
    coluna->addWidget(avisoDeOrdem);

    tabela = new TabelaCyber(conteudo);
    tabela->definirColunaDoNome(ColNome);
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("NOME"), QStringLiteral("ALVO"),
                                       QStringLiteral("SUBIDA"), QStringLiteral("DESCIDA"), QStringLiteral("PRIOR."),
                                       QStringLiteral("TIPO"), QStringLiteral("AÇÕES")});
    tabela->definirTipoDaColuna(ColPosicao, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColAlvo, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColSubida, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColDescida, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColPrioridade, TipoDeColuna::Numero);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma fila de banda.\n\nUma fila impede que um endereço ou uma rede "
                                                "consuma toda a velocidade disponível."));
    coluna->addWidget(tabela, 1);
    // The count speaks of the rows shown: none while none are.
    tabela->definirResumo(contagem, [this](int linhas) {
        // Beside the count: the queues the list held that no row shows.
        const QString ilegiveis =
            dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("fila"), QStringLiteral("filas"), true);
        return QStringLiteral("%1 fila(s), %2 ligada(s).%3")
            .arg(QString::number(linhas), QString::number(ligadasMostradas),
                 ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis);
    });
    moldura->definirConteudo(conteudo);
    // The queues are read whenever the screen is shown: a long list goes
    // while it is left, with every copy of it (a move builds on `filas`, so
    // none is sent until the queues are read again).
    tabelaEmLote::soltarAoSair(tabela, this, geracaoDasLinhas, filas, [this] {
        ++ultimaLeitura; // a list asked before leaving shows nothing
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDasLinhas, {}));
    });

    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloBanda(), ajuda::corpoBanda()); });
    connect(botaoReaplicar, &QAbstractButton::clicked, this, &TelaBanda::aplicarNoEquipamento);
    connect(botaoNovaFila, &QAbstractButton::clicked, this, [this] { abrirFila(bd::Fila{}, true); });
}

void TelaBanda::aoEntrar()
{
    limparAviso();
    recarregar();
}

void TelaBanda::recarregar()
{
    const int leitura = ++ultimaLeitura;
    bd::pedirFilas(
        this,
        leituraDaTabela::dizerFalha(
            tabela, [this, leitura](bool ok, const dominio::leitura::ListaLida<bd::Fila>& lista, const QString& erro) {
                if (leitura != ultimaLeitura)
                    return; // read on a pool thread: an older list that came after a newer one
                if (ok)
                    aplicarFilas(lista);
                else
                    mostrarAviso(erro, Rotulo::Perigo);
            }));
}

bool TelaBanda::perguntar(const QString& titulo, const QList<std::pair<QString, int>>& textos, const QString& confirmar,
                          int variante)
{
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(titulo, this);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, Rotulo::Cor(cor));
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const int r = d->exec();
    if (!vivo)
        return false;
    const bool aceito = d && r == QDialog::Accepted;
    delete d.data();
    return aceito;
}

void TelaBanda::aplicarFilas(const dominio::leitura::ListaLida<bd::Fila>& lista)
{
    const qsizetype ilegiveis = lista.ilegiveis;
    filas = lista;
    avisoDeOrdem->setVisible(bd::configAplicada() == 0);
    const bool pode = podeAlterar();
    for (BotaoCyber* b : {botaoNovaFila, botaoReaplicar}) {
        foco::definirDisponivel(b, pode);
        if (!pode)
            b->setToolTip(dominio::kSomenteLeitura);
    }
    if (pode)
        botaoReaplicar->setToolTip(
            QStringLiteral("Regenera todas as filas no equipamento e o agendamento de reinício"));
    if (pode)
        botaoNovaFila->setToolTip(QString());

    int ligadas = 0;
    int comGarantia = 0;
    for (const bd::Fila& f : std::as_const(filas)) { // const: the list stays shared with the reply's
        ligadas += f.enabled ? 1 : 0;
        comGarantia += bd::temGarantiaOuRajada(f) ? 1 : 0;
    }
    if (comGarantia > 0) {
        avisoDeGarantia->definirTexto(
            QStringLiteral("* %1 fila(s) com banda garantida ou rajada gravadas: o equipamento "
                           "guarda esses campos mas NÃO os aplica.")
                .arg(comGarantia));
        avisoDeGarantia->show();
    } else {
        avisoDeGarantia->hide();
    }

    // Each row acts on the queue as read now.
    const QList<bd::Fila> copia = filas;
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, copia.size(), [copia] { return montarLinhas(copia); },
        [this, copia, geracao, pode, ligadas, ilegiveis](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            ligadasMostradas = ligadas;
            ilegiveisMostradas = ilegiveis;
            tabela->definirIdDaLinha([copia](int linha) { return QString::number(copia.value(linha).id); });
            tabela->definirAcoes(ColAcoes, [tela = QPointer<TelaBanda>(this), copia, pode](int linha) {
                if (!tela || linha < 0 || linha >= copia.size())
                    return QList<AcaoDaLinha>();
                return tela->acoesDaLinha(copia.at(linha), linha, copia.size(), pode);
            });
            std::shared_ptr<const void> velha =
                std::exchange(listaDasLinhas, std::make_shared<const std::decay_t<decltype(copia)>>(copia));
            tabela->preencherEmLote(std::move(linhas));
            tabelaEmLote::soltarEmSegundoPlano(std::move(velha));
        });
}

QList<LinhaDaTabela> TelaBanda::montarLinhas(const QList<bd::Fila>& filas)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        const bd::Fila& f = filas.at(i);
        const bool garantia = bd::temGarantiaOuRajada(f);
        const QString posicao = QString::number(i + 1);
        QString alvo =
            f.target.isEmpty() || f.target == QLatin1String("any") ? QStringLiteral("qualquer endereço") : f.target;
        if (!f.packet_mark.isEmpty())
            alvo += QStringLiteral("  [marca %1]").arg(f.packet_mark);
        LinhaDaTabela l;
        // The "!" after the numbers and the "*" after the name are the kit's
        // marks (marcar below).
        l.textos = {f.rule_id_up < 1
                        ? posicao
                        : QStringLiteral("%1  %2/%3")
                              .arg(posicao, QString::number(f.rule_id_up), QString::number(f.rule_id_down)),
                    f.name,
                    alvo,
                    f.max_limit_up.isEmpty() ? QStringLiteral("—") : f.max_limit_up,
                    f.max_limit_down.isEmpty() ? QStringLiteral("—") : f.max_limit_down,
                    QString::number(f.priority),
                    f.queue_type_up.isEmpty() ? QStringLiteral("—") : f.queue_type_up,
                    QString()};
        l.dicas = QStringList(NumColunas);
        if (garantia)
            l.dicas[ColAlvo] = QStringLiteral("Esta fila tem banda garantida ou rajada gravadas.\nO equipamento guarda "
                                              "esses campos mas NÃO os aplica: quem manda é o máximo de subida e "
                                              "descida.");
        if (f.no_kernel && f.rule_id_up >= 1)
            l.marcar(ColPosicao,
                     marcaForaDeVigor(QStringLiteral("esta fila"), QStringLiteral("REAPLICAR TUDO a põe para valer.")));
        if (garantia)
            l.marcar(ColNome,
                     marcaGuardadaSemEfeito(QStringLiteral("banda garantida ou rajada"),
                                            QStringLiteral("esta fila tem banda garantida ou rajada "
                                                           "gravadas, que o equipamento guarda mas NÃO "
                                                           "aplica.")));
        if (!f.queue_type_down.isEmpty() && f.queue_type_down != f.queue_type_up)
            l.dicas[ColTipo] = QStringLiteral("subida: %1   ·   descida: %2").arg(f.queue_type_up, f.queue_type_down);
        if (!f.enabled)
            for (int c = 0; c < ColAcoes; ++c)
                l.definirTom(c, Rotulo::Fraco);
        l.dado = f.id;
        linhas.append(std::move(l));
    }
    return linhas;
}

QList<AcaoDaLinha> TelaBanda::acoesDaLinha(const bd::Fila& f, int linha, qsizetype quantas, bool pode)
{
    const auto depois = [this](std::function<void(TelaBanda*)> fazer) {
        return depoisDoClique(this, std::move(fazer));
    };
    const QString alvo = QStringLiteral("esta fila");
    AcaoDaLinha subir =
        AcaoDaLinha::icone(QStringLiteral("subir"), alvo, pode, depois([f](TelaBanda* t) { t->moverFila(f, -1); }));
    subir.habilitada = subir.habilitada && linha > 0;
    AcaoDaLinha descer =
        AcaoDaLinha::icone(QStringLiteral("descer"), alvo, pode, depois([f](TelaBanda* t) { t->moverFila(f, +1); }));
    descer.habilitada = descer.habilitada && linha < quantas - 1;
    // Seeing the traffic changes nothing: a read-only session has it too.
    AcaoDaLinha detalhes = AcaoDaLinha::icone(QStringLiteral("detalhes"), QStringLiteral("o tráfego desta fila"), true,
                                              depois([f](TelaBanda* t) { t->mostrarTrafego(f); }));
    AcaoDaLinha editar =
        AcaoDaLinha::icone(QStringLiteral("editar"), alvo, pode, depois([f](TelaBanda* t) { t->abrirFila(f, false); }));
    editar.principal = true;
    return {subir,
            descer,
            detalhes,
            AcaoDaLinha::icone(f.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, pode,
                               depois([f](TelaBanda* t) { t->alternarFila(f); })),
            editar,
            AcaoDaLinha::icone(QStringLiteral("remover"), alvo, pode,
                               depois([f](TelaBanda* t) { t->confirmarRemocao(f); }))};
}

void TelaBanda::aoConcluir(bool ok, const QString& texto, const QString& erro)
{
    concluir(resultadoDaFila({ok, texto, erro}));
}

dominio::ResultadoDeAlteracao TelaBanda::resultadoDaFila(dominio::ResultadoDeAlteracao resultado)
{
    if (resultado.ok && bd::indicaProblema(resultado.mensagem)) {
        avisoDeLimite->definirTexto(
            QStringLiteral("%1 — a fila está gravada, mas o limite NÃO está valendo agora. Tente "
                           "REAPLICAR TUDO.")
                .arg(resultado.mensagem));
        avisoDeLimite->show();
        limparAviso();
        resultado.mensagem.clear(); // the warning says it; the line stays empty
    } else if (resultado.ok) {
        avisoDeLimite->hide();
    }
    return resultado;
}

void TelaBanda::aplicarNoEquipamento()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(QStringLiteral("Reaplicar todas as filas?"),
                   {{QStringLiteral("Todas as filas ligadas são recriadas no equipamento <b>agora</b>, e o reinício "
                                    "automático é reagendado."),
                     Rotulo::Texto},
                    {QStringLiteral("Salvar uma fila já a aplica. Isto aqui serve para refazer tudo — depois de uma "
                                    "falha, ou se algo foi mexido por fora."),
                     Rotulo::Fraco},
                    {QStringLiteral("Quem estiver acima do limite sente na hora: as conexões não caem, mas ficam mais "
                                    "lentas."),
                     Rotulo::Fraco}},
                   QStringLiteral("Aplicar"), BotaoCyber::Atencao)
        || !comecarOrdem(QStringLiteral("reaplicar"), botaoReaplicar))
        return;
    bd::aplicar(this, [this](bool ok, const QString& texto, const QString& erro) {
        terminarOrdem(QStringLiteral("reaplicar"));
        if (ok && bd::indicaProblema(texto)) {
            // A problem the tool reports is not a success; the earlier warning stays.
            concluir({false, QString(), texto});
            return;
        }
        if (ok)
            avisoDeLimite->hide();
        concluir({ok, texto, erro});
    });
}

void TelaBanda::moverFila(const bd::Fila& fila, int passo)
{
    if (recusarSeSomenteLeitura())
        return;
    QList<int> ids;
    for (const bd::Fila& f : std::as_const(filas))
        ids << f.id;
    const qsizetype de = ids.indexOf(fila.id);
    const qsizetype para = de + passo;
    if (de < 0 || para < 0 || para >= ids.size())
        return;
    ids.swapItemsAt(de, para);
    bd::reordenar(this, ids, [this](bool ok, const QString& m, const QString& e) { aoConcluir(ok, m, e); });
}

void TelaBanda::alternarFila(const bd::Fila& fila)
{
    if (recusarSeSomenteLeitura())
        return;
    bd::alternar(this, fila.id, !fila.enabled,
                 [this](bool ok, const QString& m, const QString& e) { aoConcluir(ok, m, e); });
}

void TelaBanda::confirmarRemocao(const bd::Fila& fila)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(QStringLiteral("Remover a fila %1?").arg(fila.name),
                   {{QStringLiteral("O alvo <b>%1</b> deixa de ter limite de velocidade.")
                         .arg(escaparHtml(fila.target.isEmpty() ? QStringLiteral("any") : fila.target)),
                     Rotulo::Texto},
                    {QStringLiteral("Sem limite, ele pode consumir toda a banda disponível e deixar o resto da rede "
                                    "lento."),
                     Rotulo::Atencao}},
                   QStringLiteral("Remover"), BotaoCyber::Perigo))
        return;
    bd::remover(this, fila.id, [this](bool ok, const QString& m, const QString& e) { aoConcluir(ok, m, e); });
}

void TelaBanda::mostrarTrafego(const bd::Fila& fila)
{
    // From the click until its window opens, the read is the row's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("trafego:%1").arg(fila.id);
    if (!comecarOrdem(chave))
        return;
    bd::pedirTrafego(this, fila.id, [this, fila, chave](bool ok, const bd::Trafego& t, const QString& erro) {
        if (!ok) {
            terminarOrdem(chave);
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        QString html = QStringLiteral("<table width=100%><tr><td>Subida</td><td align=right><b>%1</b></td></tr><tr><td>"
                                      "Descida</td><td align=right><b>%2</b></td></tr></table>")
                           .arg(textoDeBytes(t.upload_bytes), textoDeBytes(t.download_bytes));
        html +=
            QStringLiteral("<p>É o total acumulado desde que a fila foi aplicada — não é a velocidade de agora.</p>");
        if (t.upload_bytes == 0 && t.download_bytes == 0) {
            html +=
                QStringLiteral("<p>⚠️ <b>Zero byte.</b> Se a fila está ligada, isto quer dizer que nada casou com "
                               "ela: ou o alvo (endereço, porta) não corresponde a ninguém, ou uma fila <b>acima</b> "
                               "desta pega o tráfego primeiro — o pacote para na primeira que casa.</p>");
            if (!fila.enabled)
                html += QStringLiteral("<p>E esta fila está <b>desligada</b>: desligada, ela não pega nada mesmo.</p>");
        }
        // Not over another screen; after another reply's dialog.
        abrirDialogoDaOrdem(chave, [this, fila, html] {
            DialogoAjuda::mostrar(this, QStringLiteral("Tráfego da fila %1").arg(fila.name), html);
        });
    });
}

void TelaBanda::abrirFila(const bd::Fila& fila, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString marca = fila.packet_mark;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d =
        new Dialogo(nova ? QStringLiteral("Nova fila de banda") : QStringLiteral("Fila %1").arg(fila.name), this);
    d->acrescentarTexto(QStringLiteral("O alvo é quem será limitado: um endereço, uma rede, ou \"any\" para todos."),
                        Rotulo::Texto);
    const auto campo = [&d](const char* dica, const QString& valor) {
        CampoCyber* c = d->acrescentarCampo(QString::fromUtf8(dica), false);
        c->definirValor(valor);
        return c;
    };
    CampoCyber* nome = campo("nome (ex: limite da recepção)", fila.name);
    CampoCyber* alvo = campo("alvo (192.168.1.50, 192.168.1.0/24 ou any)", nova ? QStringLiteral("any") : fila.target);
    CampoCyber* subida = campo("máximo de subida (ex: 2M)", fila.max_limit_up);
    CampoCyber* descida = campo("máximo de descida (ex: 10M)", fila.max_limit_down);
    QList<std::pair<QString, QString>> prioridades{{QStringLiteral("1"), QStringLiteral("1 (mais alta)")}};
    for (int p = 2; p <= 7; ++p)
        prioridades.append({QString::number(p), QString::number(p)});
    prioridades.append({QStringLiteral("8"), QStringLiteral("8 (mais baixa)")});
    const QString atual = nova ? QStringLiteral("8") : QString::number(fila.priority);
    // A priority none of the eight options holds stays selectable and is sent back unchanged.
    if (!nova && (fila.priority < 1 || fila.priority > 8))
        prioridades.prepend({atual, QStringLiteral("%1 (atual)").arg(atual)});
    QComboBox* prioridade = d->acrescentarSeletor(QStringLiteral("Prioridade"), prioridades, atual);
    CampoCyber* comentario = campo("observação (opcional)", fila.comment);
    if (bd::temGarantiaOuRajada(fila))
        d->acrescentarTexto(
            QStringLiteral("Esta fila tem valores de <b>banda garantida</b> ou <b>rajada</b> gravados. O "
                           "equipamento guarda esses campos mas <b>não os aplica</b> — quem manda é o "
                           "máximo de subida e descida."),
            Rotulo::Atencao);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(*d,
                                 {{QStringLiteral("name"), nome},
                                  {QStringLiteral("target"), alvo},
                                  {QStringLiteral("max_limit_up"), subida},
                                  {QStringLiteral("max_limit_down"), descida},
                                  {QStringLiteral("priority"), prioridade},
                                  {QStringLiteral("comment"), comentario}},
                                 recusada);
    d->definirConferencia([=]() -> QString {
        for (const QString& m : {bd::validarNome(nome->valor()), bd::validarComentario(comentario->valor()),
                                 bd::validarAlvo(alvo->valor(), marca),
                                 bd::validarTaxa(subida->valor(), QStringLiteral("Máximo de subida")),
                                 bd::validarTaxa(descida->valor(), QStringLiteral("Máximo de descida"))})
            if (!m.isEmpty())
                return m;
        const QString s = subida->valor().trimmed();
        if (s.isEmpty() || s == QLatin1String("0"))
            return QStringLiteral("Informe o máximo de subida — sem ele a fila não limita nada.");
        const QString dd = descida->valor().trimmed();
        if (dd.isEmpty() || dd == QLatin1String("0"))
            return QStringLiteral("Informe o máximo de descida — sem ele a fila não limita nada.");
        return {};
    });
    d->definirBotoes(nova ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    const int r = d->exec();
    if (!vivo)
        return;
    if (!d || r != QDialog::Accepted) {
        delete d.data();
        return;
    }
    bd::Fila enviar = fila;
    if (nova) {
        enviar.enabled = true;
        enviar.id = 0;
        enviar.queue_size = 50;
    }
    enviar.name = nome->valor().trimmed();
    enviar.target = alvo->valor().trimmed();
    enviar.max_limit_up = subida->valor().trimmed();
    enviar.max_limit_down = descida->valor().trimmed();
    enviar.comment = comentario->valor().trimmed();
    bool ok = false;
    const int p = prioridade->currentData().toString().toInt(&ok, 10);
    enviar.priority = ok ? p : 0;
    const Dialogo::Digitacao digitada = d->digitacao();
    delete d.data();
    if (!nova && bd::semMudanca(enviar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, fila, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirFila(fila, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the queues as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<bd::Fila>>(
        bd::pedirFilas, [enviar](const QList<bd::Fila>& lista) { return bd::salvaNaLista(lista, enviar); });
    enviarDoEditor(
        recusada, conferir,
        [this, enviar, reabrir, conferir] {
            const dominio::AoAlterar fim = concluirEditor(reabrir, {}, QString(), conferir);
            bd::salvar(this, enviar, [this, fim](const dominio::ResultadoDeAlteracao& r) { fim(resultadoDaFila(r)); });
        },
        reabrir);
}

} // namespace zuna
