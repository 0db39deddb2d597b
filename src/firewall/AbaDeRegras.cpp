#include "firewall/AbaDeRegras.h"

#include "firewall/EditorDeRegras.h"

#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zuna {

bool executarDialogo(QPointer<Dialogo> dialogo)
{
    const int resultado = dialogo->exec();
    if (!dialogo)
        return false;
    delete dialogo.data();
    return resultado == QDialog::Accepted;
}

bool perguntarZerarContadores(QWidget* pai)
{
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Zerar a contagem de pacotes?"), pai);
    d->acrescentarTexto(QStringLiteral("A contagem volta a zero e começa a medir a partir de agora."), Rotulo::Texto);
    d->acrescentarTexto(QStringLiteral("As regras não são tocadas — só a contagem."), Rotulo::Fraco);
    d->definirBotoes(QStringLiteral("Zerar"), BotaoCyber::Neutra, QStringLiteral("Cancelar"));
    return executarDialogo(d);
}

AbaDeRegras::AbaDeRegras(QWidget* pai) : AbaDoFirewall(pai)
{
}

QVBoxLayout* AbaDeRegras::montarPagina(const Configuracao& c)
{
    auto* pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 10, 0, 0);
    pagina->setSpacing(6);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    // The summary wraps: with the rows left out it is a long sentence.
    linhaDeResumo = new Rotulo(QString(), 12, Rotulo::Texto, this);
    linhaDeResumo->definirQuebraDeLinha(true);
    barra->addWidget(linhaDeResumo, 1);
    const auto botao = [this, barra](const QString& texto, BotaoCyber::Variante v, const QString& dica) {
        auto* b = new BotaoCyber(texto, v, this);
        b->definirCompacto(true);
        if (!dica.isEmpty())
            b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    BotaoCyber* ajuda = botao(QStringLiteral("AJUDA"), BotaoCyber::Neutra, QString());
    const auto titulo = c.tituloDaAjuda;
    const auto corpo = c.corpoDaAjuda;
    connect(ajuda, &BotaoCyber::clicked, this, [this, titulo, corpo] {
        if (titulo && corpo)
            DialogoAjuda::mostrar(donoDosDialogos(), titulo(), corpo());
    });
    BotaoCyber* atualizar =
        botao(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra, QStringLiteral("Relê do equipamento"));
    connect(atualizar, &BotaoCyber::clicked, this, [this] { recarregarATela(); });
    contadores = botao(QStringLiteral("CONTADORES"), BotaoCyber::Neutra,
                       QStringLiteral("Quantos pacotes cada regra pegou desde a última vez que foram zerados"));
    connect(contadores, &BotaoCyber::clicked, this, [this] { mostrarContadores(); });
    zerar = botao(QStringLiteral("ZERAR"), BotaoCyber::Neutra,
                  QStringLiteral("Zera a contagem de pacotes para medir a partir de agora"));
    connect(zerar, &BotaoCyber::clicked, this, [this] { zerarOsContadores(); });
    aplicar =
        botao(QStringLiteral("APLICAR"), BotaoCyber::Atencao, QStringLiteral("Sem isto as regras ficam só gravadas"));
    connect(aplicar, &BotaoCyber::clicked, this, [this] { aplicarNoEquipamento(); });
    foco::definirDisponivel(aplicar, false); // until the rules are read
    novaRegra = botao(QStringLiteral("NOVA REGRA"), BotaoCyber::Primaria, QString());
    connect(novaRegra, &BotaoCyber::clicked, this, [this] { abrirNovaRegra(); });
    pagina->addLayout(barra);

    for (const QString& texto : c.explicacoes) {
        auto* r = new Rotulo(texto, 11, Rotulo::Fraco, this);
        r->definirQuebraDeLinha(true);
        pagina->addWidget(r);
    }

    linhaDeAcesso = new Rotulo(QString(), 12, Rotulo::Perigo, this);
    linhaDeAcesso->definirNegrito(true);
    linhaDeAcesso->definirQuebraDeLinha(true);
    linhaDeAcesso->hide();
    pagina->addWidget(linhaDeAcesso);

    linhaPendente =
        new Rotulo(QStringLiteral("A configuração mudou e ainda não foi aplicada: os números da coluna # são "
                                  "onde as regras VÃO ficar, não o que está valendo no equipamento."),
                   11, Rotulo::Atencao, this);
    linhaPendente->definirNegrito(true);
    linhaPendente->definirQuebraDeLinha(true);
    linhaPendente->hide();
    pagina->addWidget(linhaPendente);

    auto* extras = new QVBoxLayout;
    extras->setContentsMargins(0, 0, 0, 0);
    extras->setSpacing(6);
    pagina->addLayout(extras);

    tabelaDeRegras = new TabelaCyber(this);
    tabelaDeRegras->setColumnCount(NumColunas);
    tabelaDeRegras->setHorizontalHeaderLabels(c.colunas);
    tabelaDeRegras->definirColunaDoNome(ColNome);
    tabelaDeRegras->definirTipoDaColuna(ColPosicao, TipoDeColuna::Numero);
    tabelaDeRegras->definirTipoDaColuna(ColDe, TipoDeColuna::Endereco);
    tabelaDeRegras->definirTipoDaColuna(ColPara, TipoDeColuna::Endereco);
    tabelaDeRegras->definirTipoDaColuna(ColDetalhe, TipoDeColuna::Comentario);
    tabelaDeRegras->definirTipoDaColuna(ColTrafego, TipoDeColuna::Numero);
    tabelaDeRegras->setWordWrap(false);
    tabelaDeRegras->setColumnHidden(ColTrafego, true);
    tabelaDeRegras->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeRegras->definirMensagemVazia(c.mensagemVazia);
    pagina->addWidget(tabelaDeRegras, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaDeRegras->definirResumo(linhaDeResumo, [this](int) {
        const QString ilegiveis = dominio::regras::textoDeRegrasIlegiveis(ilegiveisMostradas);
        return QStringLiteral("%1 regra(s), %2 ligada(s).%3")
            .arg(QString::number(regrasMostradas), QString::number(ligadasMostradas),
                 ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis);
    });
    // Each tab reads its table whenever it is shown: a long one goes while
    // the tab (or the screen) is left.
    tabelaDeRegras->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeRegras, &TabelaCyber::listaSolta, this, [this] { soltarRegras(); });
    return extras;
}

void AbaDeRegras::ajustarColunaDeTrafego()
{
    tabelaDeRegras->setColumnHidden(ColTrafego, !temContadores(mapa));
}

void AbaDeRegras::ajustarBotoesDeAlteracao(bool comDica)
{
    const bool pode = Tela::podeAlterar();
    foco::definirDisponivel(novaRegra, pode);
    if (comDica)
        novaRegra->setToolTip(pode ? QString() : dominio::kSomenteLeitura);
    ajustarBotaoDeAlteracao(zerar, pode, dicaDoZerar);
    ajustarAplicar(comDica);
}

void AbaDeRegras::ajustarBotaoDeAlteracao(BotaoCyber* botao, bool pode, QString& dicaPropria)
{
    if (!pode) {
        if (botao->toolTip() != dominio::kSomenteLeitura)
            dicaPropria = botao->toolTip();
        botao->setToolTip(dominio::kSomenteLeitura);
    } else if (botao->toolTip() == dominio::kSomenteLeitura) {
        botao->setToolTip(dicaPropria);
    }
    foco::definirDisponivel(botao, pode);
}

void AbaDeRegras::ajustarAplicar(bool comDica)
{
    const bool pode = Tela::podeAlterar();
    foco::definirDisponivel(aplicar, pode && quadroLido && !aplicacaoEmCurso);
    if (!pode) {
        if (comDica)
            aplicar->setToolTip(dominio::kSomenteLeitura);
    } else if (!quadroLido) {
        if (aplicar->toolTip() != kRegrasNaoLidas)
            dicaDoAplicar = aplicar->toolTip(); // the tab's own, back once the rules are read
        aplicar->setToolTip(kRegrasNaoLidas);
    } else if (comDica) {
        aplicar->setToolTip(QStringLiteral("Sem isto as regras ficam só gravadas"));
    } else if (aplicar->toolTip() == kRegrasNaoLidas) {
        aplicar->setToolTip(dicaDoAplicar);
    }
}

bool AbaDeRegras::podeComecarAplicacao()
{
    if (aplicacaoEmCurso)
        return false; // the one in flight answers first
    if (!quadroLido) {
        mostrarAviso(kRegrasNaoLidas, Rotulo::Perigo);
        return false;
    }
    return true;
}

void AbaDeRegras::aplicacaoTerminou()
{
    aplicacaoEmCurso = false;
    const QString chave = ordem(QStringLiteral("aplicar"));
    if (ordemEmAndamento(chave))
        terminarOrdem(chave);
    ajustarAplicar(false);
}

void AbaDeRegras::soltarRegras()
{
    ++geracaoDasLinhas;                    // a build still running shows nothing
    geracaoMostrada = geracaoDoPedido + 1; // nor does a table asked before leaving
    tabelaDeRegras->soltarFuncoesDasLinhas();
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(regrasDasLinhas, {}));
    regrasForamSoltas = true;
    regrasSoltas();
    // Nothing acts on the rules until they are read again.
    semQuadroLido();
}

void AbaDeRegras::semQuadroLido()
{
    quadroLido = false;
    ajustarAplicar(false);
}

void AbaDeRegras::ajustarBanner(int configAplicada)
{
    linhaPendente->setVisible(configAplicada == 0);
}

void AbaDeRegras::ajustarAvisoDeAcesso(int n, const QString& texto)
{
    if (n >= 1) {
        linhaDeAcesso->definirTexto(texto.arg(n));
        linhaDeAcesso->show();
    } else {
        linhaDeAcesso->definirTexto(QString());
        linhaDeAcesso->hide();
    }
}

void AbaDeRegras::guardarMapa(const QList<std::pair<int, Trafego>>& lista)
{
    QHash<int, Trafego> novo;
    novo.reserve(lista.size());
    for (const auto& [id, t] : lista)
        novo.insert(id, t); // a later duplicate id overwrites an earlier one
    mapa = std::move(novo);
}

void AbaDeRegras::moverNaOrdem(int id, int passo, const QList<int>& idsDoQuadro,
                               const std::function<void(const QList<int>&, dominio::AoAlterar)>& enviar)
{
    if (recusarSeSomenteLeitura())
        return;
    QList<int> ids = ordemEnviada.isEmpty() ? idsDoQuadro : ordemEnviada;
    const qsizetype pos = ids.indexOf(id);
    if (pos < 0 || pos + passo < 0 || pos + passo >= ids.size())
        return;
    ids.swapItemsAt(pos, pos + passo);
    ordemEnviada = ids;
    ++movimentosEmVoo;
    enviar(ids, concluirAlteracao([this](const dominio::ResultadoDeAlteracao& r) {
               --movimentosEmVoo;
               if (r.ok)
                   mostrarAviso(QStringLiteral("%1 Clique em APLICAR para a nova ordem valer.").arg(r.mensagem),
                                Rotulo::Ok);
               // The table read after the last move is the one that settles the order.
               geracaoQueAssenta = geracaoDoPedido + 1;
           }));
}

void AbaDeRegras::quadroChegou(int geracao)
{
    if (movimentosEmVoo == 0 && geracao >= geracaoQueAssenta)
        ordemEnviada.clear();
}

const QObject* AbaDeRegras::contexto() const
{
    return this;
}

bool AbaDeRegras::leituraOk(bool ok, const QString& erro)
{
    if (!ok) {
        mostrarAviso(erro, Rotulo::Perigo);
        semQuadroLido();
    }
    return ok;
}

void AbaDeRegras::lerContadoresCom(PedirContadores pedir,
                                   std::function<void(const QList<dominio::regras::Contador>&)> guardar,
                                   bool abreJanela)
{
    const QString chave = chaveDosContadores();
    if (!comecarOrdem(chave, contadores))
        return;
    mostrarAviso(QStringLiteral("Lendo os contadores…"), Rotulo::Ok);
    QPointer<AbaDeRegras> aba(this);
    pedir(contexto(),
          [this, aba, guardar, chave, abreJanela](bool ok, const QList<dominio::regras::Contador>& lista,
                                                  const QString& erro) {
              if (!aba)
                  return;
              if (!leituraOk(ok, erro)) {
                  terminarOrdem(chave);
                  return;
              }
              limparAviso();
              guardar(lista);
              if (!abreJanela)
                  terminarOrdem(chave);
          });
}

void AbaDeRegras::guardarContadoresNoMapa(const QList<dominio::regras::Contador>& lista, bool vazioSemMapa)
{
    if (vazioSemMapa && lista.isEmpty()) {
        descartarMapa();
        return;
    }
    QList<std::pair<int, Trafego>> pares;
    pares.reserve(lista.size());
    for (const dominio::regras::Contador& c : lista)
        pares.append({c.id, Trafego{c.packets, c.bytes}});
    guardarMapa(pares);
}

void AbaDeRegras::zerarCom(Alterar zerarContadores, std::function<void()> redesenhar)
{
    if (recusarSeSomenteLeitura())
        return;
    QPointer<AbaDeRegras> aba(this);
    if (!perguntarZerarContadores(donoDosDialogos()) || !aba || !comecarOrdem(ordem(QStringLiteral("zerar")), zerar))
        return;
    zerarContadores(contexto(), [this, aba, redesenhar](bool ok, const QString& m, const QString& e) {
        if (!aba)
            return;
        terminarOrdem(ordem(QStringLiteral("zerar")));
        mostrarAviso(ok ? m : e, ok ? Rotulo::Ok : Rotulo::Perigo);
        if (ok) {
            descartarMapa();
            redesenhar();
        }
    });
}

void AbaDeRegras::confirmarAplicacao(const QString& titulo, const QString& texto, int n, const QString& perigo,
                                     const QString& atencao, Alterar aplicarRegras)
{
    if (recusarSeSomenteLeitura()) {
        aplicacaoTerminou();
        return;
    }
    QPointer<AbaDeRegras> aba(this);
    QPointer<Dialogo> d = new Dialogo(titulo, donoDosDialogos());
    d->acrescentarTexto(texto, Rotulo::Texto);
    if (n >= 1) {
        d->acrescentarTexto(perigo.arg(n), Rotulo::Perigo);
        if (!atencao.isEmpty())
            d->acrescentarTexto(atencao, Rotulo::Atencao);
        d->exigirDigitar(enderecoDaSessao());
    }
    d->definirBotoes(QStringLiteral("Aplicar"), n >= 1 ? BotaoCyber::Perigo : BotaoCyber::Atencao,
                     QStringLiteral("Cancelar"));
    if (!executarDialogo(d)) {
        if (aba)
            aplicacaoTerminou();
        return;
    }
    if (!aba)
        return;
    // The order started at the click (lerEAplicar) ends with this answer.
    aplicarRegras(contexto(),
                  concluirOrdem(ordem(QStringLiteral("aplicar")), [this](const dominio::ResultadoDeAlteracao& r) {
                      aplicacaoTerminou();
                      if (r.ok && r.mensagem.isEmpty())
                          limparAviso();
                  }));
}

void AbaDeRegras::confirmarRemocaoCom(const QString& nome, int id, const QString& texto, const QString& aviso,
                                      Rotulo::Cor tom, AlterarRegra removerRegra)
{
    if (recusarSeSomenteLeitura())
        return;
    QPointer<AbaDeRegras> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover a regra %1?").arg(nome), donoDosDialogos());
    d->acrescentarTexto(texto, Rotulo::Texto);
    if (!aviso.isEmpty())
        d->acrescentarTexto(aviso, tom);
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (!executarDialogo(d) || !aba)
        return;
    removerRegra(contexto(), id, aoMudar());
}

void AbaDeRegras::moverCom(int id, int passo, const QList<int>& ids, Reordenar reordenar)
{
    moverNaOrdem(id, passo, ids, [this, reordenar](const QList<int>& ordem, dominio::AoAlterar fim) {
        reordenar(contexto(), ordem, std::move(fim));
    });
}

QString AbaDeRegras::ordem(const QString& acao) const
{
    return QString::fromLatin1(metaObject()->className()) + QLatin1Char(':') + acao;
}

void AbaDeRegras::salvarPeloEditor(
    bool novo, EditorDeRegras& editor, const dominio::ResultadoDeAlteracao& recusa,
    const std::function<std::optional<EditorDeRegras::Salvamento>()>& executar,
    std::function<void(const DigitacaoDaRegra&, const dominio::ResultadoDeAlteracao&)> reabrir)
{
    // What was typed is known once the dialog was confirmed, long before
    // the answer.
    auto digitada = std::make_shared<DigitacaoDaRegra>();
    const auto reabrirComODigitado = [digitada, reabrir = std::move(reabrir)](const dominio::ResultadoDeAlteracao& r) {
        reabrir(*digitada, r);
    };
    const auto depois = [aba = QPointer<AbaDeRegras>(this)](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (aba && r.ok && r.mensagem.isEmpty())
            aba->limparAviso();
    };
    // A new rule's order starts before the editor opens (its dialog is
    // modal: nothing else is clicked meanwhile) and ends at once when it
    // sends nothing.
    const QString chave = novo ? ordem(QStringLiteral("nova")) : QString();
    if (novo && !comecarOrdem(chave, novaRegra))
        return;
    QPointer<AbaDeRegras> aba(this);
    const std::optional<EditorDeRegras::Salvamento> salvar = executar();
    if (!aba)
        return;
    if (!salvar) {
        if (novo)
            terminarOrdem(chave);
        else if (editor.confirmadoSemMudanca())
            mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    *digitada = editor.digitacaoConfirmada();
    enviarDoEditor(
        avisoNoCampo::EdicaoRecusada{*digitada, recusa}, salvar->conferir,
        [this, s = *salvar, reabrirComODigitado, depois, chave] {
            s.enviar(concluirEditor(reabrirComODigitado, depois, chave, s.conferir));
        },
        reabrirComODigitado, chave);
}

dominio::AoAlterar AbaDeRegras::aoMudar()
{
    return concluirAlteracao([this](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.ok && r.mensagem.isEmpty())
            limparAviso();
    });
}

QList<AcaoDaLinha> AbaDeRegras::montarAcoesDaLinha(QList<AcaoDaLinha> antes, int linha, int total, bool pode,
                                                   bool ligada, const AcoesDaRegra& acoes)
{
    const QString alvo = QStringLiteral("esta regra");
    AcaoDaLinha subir = AcaoDaLinha::icone(QStringLiteral("subir"), alvo, pode, [mover = acoes.mover] { mover(-1); });
    subir.habilitada = subir.habilitada && linha > 0;
    AcaoDaLinha descer = AcaoDaLinha::icone(QStringLiteral("descer"), alvo, pode, [mover = acoes.mover] { mover(+1); });
    descer.habilitada = descer.habilitada && linha < total - 1;
    AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), alvo, pode, acoes.editar);
    editar.principal = true;
    antes << subir << descer
          << AcaoDaLinha::icone(ligada ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, pode, acoes.alternar)
          << editar << AcaoDaLinha::icone(QStringLiteral("remover"), alvo, pode, acoes.remover);
    return antes;
}

} // namespace zuna
