#include "storage/AbaPoolsZfs.h"

#include "core/Formatos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Relatorio.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

namespace {

// A pool created or imported whose answer never came is looked for in the pools.
Tela::ConferenciaDoEditor conferenciaDoPool(const QString& nome)
{
    return conferenciaPorLeitura<QList<zfs::Pool>>(
        [](const QObject* contexto, zfs::AoLerLista<zfs::Pool> aoLer) { zfs::pedirPools(contexto, std::move(aoLer)); },
        [nome](const QList<zfs::Pool>& pools) { return zfs::poolNaLista(pools, nome); });
}

const QString kOnline = QStringLiteral("ONLINE");
const QString kOrdemDeCriar = QStringLiteral("zfs:pool-criar");

// The layouts the creation dialog offers, in order: value sent, text shown.
const QList<std::pair<QString, QString>>& arranjosDePool()
{
    static const QList<std::pair<QString, QString>> arranjos{
        {QStringLiteral("stripe"), QStringLiteral("Sem redundância — perdeu 1 disco, perdeu tudo")},
        {QStringLiteral("mirror"), QStringLiteral("Espelhado — cópias iguais (2+ discos)")},
        {QStringLiteral("raidz1"), QStringLiteral("Aguenta 1 disco com defeito (3+ discos)")},
        {QStringLiteral("raidz2"), QStringLiteral("Aguenta 2 discos (4+ discos)")},
        {QStringLiteral("raidz3"), QStringLiteral("Aguenta 3 discos (5+ discos)")}};
    return arranjos;
}

zfs::Arranjo arranjoDoValor(const QString& valor)
{
    if (valor == QLatin1String("mirror"))
        return zfs::Mirror;
    if (valor == QLatin1String("raidz1"))
        return zfs::Raidz1;
    if (valor == QLatin1String("raidz2"))
        return zfs::Raidz2;
    if (valor == QLatin1String("raidz3"))
        return zfs::Raidz3;
    return zfs::Stripe;
}

// A check box shows '&' as a shortcut marker unless it is doubled.
QString textoDeCaixa(const QString& texto)
{
    QString saida = texto;
    return saida.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

const QString kDicaDaVerificacaoMensal = QStringLiteral("Agenda uma verificação mensal de todos os pools");

BotaoCyber* botaoDeCabecalho(const QString& texto, BotaoCyber::Variante variante, const QString& dica, QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

} // namespace

AbaPoolsZfs::AbaPoolsZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);

    botaoVerificacaoMensal = botaoDeCabecalho(QStringLiteral("VERIFICAÇÃO MENSAL: --"), BotaoCyber::Neutra,
                                              kDicaDaVerificacaoMensal, this);
    verificacaoMensalDesconhecida();
    botaoVerificarAgora =
        botaoDeCabecalho(QStringLiteral("VERIFICAR AGORA"), BotaoCyber::Neutra,
                         QStringLiteral("Lê cada bloco gravado e conserta o que estiver corrompido"), this);
    botaoImportar = botaoDeCabecalho(QStringLiteral("IMPORTAR POOL"), BotaoCyber::Neutra,
                                     QStringLiteral("Importar um pool existente nos discos"), this);
    botaoCriarPool = botaoDeCabecalho(QStringLiteral("CRIAR POOL"), BotaoCyber::Primaria, QString(), this);
    connect(botaoVerificacaoMensal, &QAbstractButton::clicked, this, &AbaPoolsZfs::alternarVerificacaoMensal);
    connect(botaoVerificarAgora, &QAbstractButton::clicked, this, &AbaPoolsZfs::verificarAgora);
    connect(botaoImportar, &QAbstractButton::clicked, this, [this] { importarPool(); });
    connect(botaoCriarPool, &QAbstractButton::clicked, this, &AbaPoolsZfs::abrirCriarPool);
    caixa->addWidget(montarCabecalho(
        QStringLiteral("ZPOOLS"), {botaoVerificarAgora, botaoVerificacaoMensal, botaoImportar, botaoCriarPool}, this));

    tabelaDePools = criarTabela(this,
                                {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Usado"),
                                 QStringLiteral("Livre"), QStringLiteral("Saúde / Scrub"), QStringLiteral("Uso"),
                                 QStringLiteral("Ações")});
    tabelaDePools->definirMensagemVazia(QStringLiteral("Nenhum pool neste equipamento.\n\nUm pool junta discos num "
                                                       "espaço só — use CRIAR POOL. A ajuda explica os arranjos."));
    tabelaDePools->definirColunaDoNome(ColNome);
    tabelaDePools->definirTipoDaColuna(ColTamanho, TipoDeColuna::Numero);
    tabelaDePools->definirTipoDaColuna(ColUsado, TipoDeColuna::Numero);
    tabelaDePools->definirTipoDaColuna(ColLivre, TipoDeColuna::Numero);
    tabelaDePools->definirTipoDaColuna(ColSaude, TipoDeColuna::Comentario);
    soltarAoDeixar(tabelaDePools, this, [this] {
        ++leituras;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePools, {}));
    });
    caixa->addWidget(tabelaDePools, 1);
}

void AbaPoolsZfs::recarregar()
{
    // Each header button changes the pools: a read-only session sees them
    // unavailable, saying why.
    if (!Tela::podeAlterar())
        for (BotaoCyber* b : {botaoVerificarAgora, botaoVerificacaoMensal, botaoImportar, botaoCriarPool})
            desabilitarComMotivo(b, b->text().section(QLatin1Char(':'), 0, 0),
                                 QStringLiteral("sua sessão é somente leitura."));
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirPools(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<zfs::Pool>& pools, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDePools->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarPools(pools, std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(
                dominio::textoDeIlegiveis(pools.ilegiveis, QStringLiteral("pool"), QStringLiteral("pools"), false),
                Rotulo::Atencao);
        },
        [linhas](const QList<zfs::Pool>& pools) {
            *linhas = tabelaEmLote::linhasDe<zfs::Pool>(pools, &AbaPoolsZfs::linhaDoPool);
        });
    leituraDoAgendamentoFalhou = false;
    zfs::pedirEstadoDoScrub(this, [this, vez](bool ok, const zfs::EstadoScrub& estado, const QString&) {
        if (vez != leituras)
            return;
        leituraDoAgendamentoFalhou = !ok;
        if (ok)
            mostrarVerificacaoMensal(estado);
        else
            verificacaoMensalDesconhecida();
    });
}

QString AbaPoolsZfs::textoDeSaude(const zfs::Pool& pool)
{
    if (pool.scrub.isEmpty())
        return pool.saude;
    return QStringLiteral("%1 · %2").arg(pool.saude, pool.scrub);
}

LinhaDaTabela AbaPoolsZfs::linhaDoPool(const zfs::Pool& p)
{
    LinhaDaTabela l;
    l.textos = {p.nome,
                formatarTamanho(p.tamanho),
                formatarTamanho(p.alocado),
                formatarTamanho(p.livre),
                textoDeSaude(p),
                QStringLiteral("%1%").arg(p.capacidade),
                QString()};
    if (p.saude != kOnline)
        l.definirTom(ColSaude, Rotulo::Perigo);
    if (p.capacidade >= 80)
        l.definirTom(ColUso, Rotulo::Atencao);
    return l;
}

void AbaPoolsZfs::aplicarPools(const QList<zfs::Pool>& pools)
{
    aplicarPools(pools, tabelaEmLote::linhasDe<zfs::Pool>(pools, &AbaPoolsZfs::linhaDoPool));
}

void AbaPoolsZfs::aplicarPools(const QList<zfs::Pool>& pools, QList<LinhaDaTabela> linhas)
{
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePools, pools));
    const bool podeAlterar = Tela::podeAlterar();
    // The row's actions act on the pool the row showed (a copy taken now).
    tabelaDePools->definirAcoes(ColAcoes, [this, pools, podeAlterar](int r) {
        const QString nome = pools.value(r).nome;
        AcaoDaLinha saude = AcaoDaLinha::icone(QStringLiteral("detalhes"), QStringLiteral("este conjunto"), true,
                                               [this, nome] { mostrarSaudeDoConjunto(nome); });
        saude.dica = QStringLiteral("Ver a saúde dos discos deste conjunto");
        saude.principal = true;
        return QList<AcaoDaLinha>{
            saude,
            acaoDeTexto(
                QStringLiteral("Verificar"), BotaoCyber::Neutra, podeAlterar, [this, nome] { verificarPool(nome); },
                QStringLiteral("Procura corrupção silenciosa nos dados (scrub)")),
            acaoDeTexto(
                QStringLiteral("Exportar"), BotaoCyber::Neutra, podeAlterar, [this, nome] { exportarPool(nome); },
                QStringLiteral("Solta o pool deste equipamento (os dados ficam nos discos)")),
            acaoDeTexto(QStringLiteral("Destruir"), BotaoCyber::Perigo, podeAlterar,
                        [this, nome] { destruirPool(nome); })};
    });
    tabelaDePools->preencherEmLote(std::move(linhas));
}

void AbaPoolsZfs::mostrarVerificacaoMensal(const zfs::EstadoScrub& estado)
{
    verificacaoMensalLigada = estado.agendado;
    botaoVerificacaoMensal->setText(QStringLiteral("VERIFICAÇÃO MENSAL: %1")
                                        .arg(estado.agendado ? QStringLiteral("LIGADA") : QStringLiteral("DESLIGADA")));
    botaoVerificacaoMensal->definirVariante(estado.agendado ? BotaoCyber::Ok : BotaoCyber::Neutra);
    verificacaoMensalLida = true;
    if (Tela::podeAlterar()) {
        foco::definirDisponivel(botaoVerificacaoMensal, true);
        botaoVerificacaoMensal->setToolTip(kDicaDaVerificacaoMensal);
    }
}

// The button turns the schedule the other way from the one read: without a
// reading it has nothing to turn.
void AbaPoolsZfs::verificacaoMensalDesconhecida()
{
    verificacaoMensalLida = false;
    botaoVerificacaoMensal->setText(QStringLiteral("VERIFICAÇÃO MENSAL: --"));
    botaoVerificacaoMensal->definirVariante(BotaoCyber::Neutra);
    desabilitarComMotivo(botaoVerificacaoMensal, QStringLiteral("VERIFICAÇÃO MENSAL"),
                         Tela::podeAlterar() ? QStringLiteral("o agendamento não foi lido do equipamento.")
                                             : QStringLiteral("sua sessão é somente leitura."));
}

void AbaPoolsZfs::alternarVerificacaoMensal()
{
    const QString chave = QStringLiteral("zfs:scrub-agendar");
    if (recusarSeSomenteLeitura())
        return;
    if (!verificacaoMensalLida) {
        mostrarAviso(leituraDaTabela::semALeitura(leituraDoAgendamentoFalhou,
                                                  QStringLiteral("o agendamento da verificação mensal"),
                                                  QStringLiteral("O agendamento da verificação mensal ainda não foi "
                                                                 "lido do equipamento; aguarde a leitura.")),
                     Rotulo::Atencao);
        return;
    }
    if (!comecarOrdem(chave, botaoVerificacaoMensal))
        return;
    zfs::agendarScrub(this, !verificacaoMensalLigada, concluirOrdem(chave));
}

void AbaPoolsZfs::verificarAgora()
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Verificar todos os conjuntos de discos agora?"), this);
        d.acrescentarTexto(QStringLiteral("O equipamento vai ler <b>cada bloco gravado</b> e consertar o que estiver "
                                          "corrompido usando a cópia boa. É assim que se descobre um disco morrendo "
                                          "antes de ele levar dado junto."),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Leva <b>horas</b> e deixa o disco ocupado enquanto roda — o equipamento "
                                          "fica mais lento nesse tempo."),
                           Rotulo::Atencao);
        d.acrescentarTexto(QStringLiteral("Roda em segundo plano: dá para fechar esta tela."), Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Verificar agora"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:scrub-executar");
    if (!comecarOrdem(chave, botaoVerificarAgora))
        return;
    zfs::executarScrub(this, concluirOrdem(chave));
}

void AbaPoolsZfs::importarPool(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString nome;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Importar pool"), this);
        d.acrescentarTexto(QStringLiteral("Procura nos discos um pool que já existe e o traz para este equipamento."),
                           Rotulo::Texto);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Pool"), QStringLiteral("nome do pool"), false);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}}, recusada);
        d.definirConferencia([campo]() -> QString {
            if (campo->valor().trimmed().isEmpty())
                return QStringLiteral("Informe o nome do pool.");
            return zfs::validarUmaLinha(campo->valor());
        });
        d.definirBotoes(QStringLiteral("Importar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();
        nome = campo->valor().trimmed();
    }
    const QString chave = QStringLiteral("zfs:pool-importar");
    if (!comecarOrdem(chave, botaoImportar))
        return;
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { importarPool({digitada, r}); };
    const Tela::ConferenciaDoEditor conferir = conferenciaDoPool(nome);
    enviarDoEditor(
        recusada, conferir,
        [this, nome, reabrir, chave, conferir] {
            zfs::importarPool(this, nome, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaPoolsZfs::mostrarSaudeDoConjunto(const QString& nome)
{
    // One report at a time per pool: a second click waits for the first.
    const QString chave = QStringLiteral("zfs:pool-status:") + nome;
    if (!comecarOrdem(chave))
        return;
    mostrarAviso(QStringLiteral("Lendo a saúde de %1…").arg(nome), Rotulo::Ok);
    zfs::pedirSaudeDoConjunto(this, nome, [this, nome, chave](bool ok, const QString& saida, const QString& erro) {
        if (!ok) {
            terminarOrdem(chave);
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        limparAviso();
        // Not over another screen; after another reply's dialog. The report
        // is in flight until it opens (or never does).
        abrirDialogoDaOrdem(chave, [this, nome, saida] {
            Relatorio::mostrar(this, QStringLiteral("Saúde de %1").arg(nome), QStringLiteral("Estado do conjunto"),
                               saida);
        });
    });
}

void AbaPoolsZfs::verificarPool(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Verificar o conjunto %1 agora?").arg(nome), this);
        d.acrescentarTexto(QStringLiteral("O equipamento vai <b>ler todos os dados</b> de %1 procurando corrupção "
                                          "silenciosa.")
                               .arg(escaparHtml(nome)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Pode levar <b>horas</b> e deixa o equipamento mais lento enquanto roda. "
                                          "Nada é apagado nem alterado."),
                           Rotulo::Atencao);
        d.definirBotoes(QStringLiteral("Verificar agora"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:pool-scrub:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::verificarPool(this, nome, concluirOrdem(chave));
}

void AbaPoolsZfs::exportarPool(const QString& nome)
{
    const QString chave = QStringLiteral("zfs:pool-exportar:") + nome;
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave))
        return;
    zfs::exportarPool(this, nome, concluirOrdem(chave));
}

void AbaPoolsZfs::destruirPool(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!confirmarDestruicao(this, QStringLiteral("Destruir o pool %1?").arg(nome),
                             QStringLiteral("O pool <b>%1</b> e <b>todos os datasets, snapshots e dados dentro "
                                            "dele</b> serão apagados.")
                                 .arg(escaparHtml(nome)),
                             nome, QStringLiteral("Destruir o pool")))
        return;
    const QString chave = QStringLiteral("zfs:pool-destruir:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::destruirPool(this, nome, concluirOrdem(chave));
}

// ---- Pool creation ----------------------------------------------------------

void AbaPoolsZfs::abrirCriarPool()
{
    // The order runs from the click: the disks read, the dialogs, the creation.
    if (recusarSeSomenteLeitura() || !comecarOrdem(kOrdemDeCriar, botaoCriarPool))
        return;
    zfs::pedirDiscosLivres(
        this, [this](bool ok, const dominio::leitura::ListaLida<zfs::DiscoLivre>& discos, const QString& erro) {
            if (!ok) {
                terminarOrdem(kOrdemDeCriar);
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            // A disk the list held without a name is offered by none: said.
            if (discos.ilegiveis > 0)
                mostrarInformacao(dominio::textoDeIlegiveis(discos.ilegiveis, QStringLiteral("disco"),
                                                            QStringLiteral("discos"), false),
                                  Rotulo::Atencao);
            // Not over another screen (the order ends); after another reply's dialog.
            abrirDialogoDaResposta([this, discos] { criarPoolCom(discos); }, [this] { terminarOrdem(kOrdemDeCriar); });
        });
}

void AbaPoolsZfs::criarPoolCom(const QList<zfs::DiscoLivre>& discos, const avisoNoCampo::EdicaoRecusada& recusada)
{
    QList<zfs::DiscoLivre> livres;
    for (const zfs::DiscoLivre& d : discos)
        if (!d.emUso)
            livres.append(d);
    if (livres.isEmpty()) {
        terminarOrdem(kOrdemDeCriar);
        mostrarAviso(QStringLiteral("Não há disco livre neste equipamento para montar um pool."), Rotulo::Perigo);
        return;
    }

    QString nome;
    QString valor;
    QStringList escolhidos;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Criar pool"), this);
        d.acrescentarTexto(QStringLiteral("Um pool junta discos num espaço só. Escolha o arranjo conforme quanta "
                                          "falha de disco ele deve aguentar."),
                           Rotulo::Texto);
        CampoCyber* campo =
            d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("nome do pool (ex: tank)"), false);
        QComboBox* arranjo =
            d.acrescentarSeletor(QStringLiteral("Arranjo"), arranjosDePool(), QStringLiteral("stripe"));
        QList<QCheckBox*> caixas;
        for (const zfs::DiscoLivre& disco : livres)
            caixas << d.acrescentarCaixa(
                textoDeCaixa(QStringLiteral("%1  (%2)").arg(disco.nome, formatarTamanho(disco.tamanho))), false);
        d.acrescentarTexto(QStringLiteral("Os discos escolhidos serão <b>apagados</b> para formar o pool."),
                           Rotulo::Perigo);
        // Opened again after a refusal: what the user typed and chose, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}, {QStringLiteral("type"), arranjo}}, recusada);
        d.definirConferencia([campo, arranjo, caixas]() -> QString {
            if (campo->valor().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao pool.");
            const QString problema = zfs::validarUmaLinha(campo->valor());
            if (!problema.isEmpty())
                return problema;
            int marcados = 0;
            for (QCheckBox* c : caixas)
                marcados += c->isChecked() ? 1 : 0;
            if (marcados == 0)
                return QStringLiteral("Escolha ao menos um disco.");
            const int minimo = zfs::minimoDeDiscos(arranjoDoValor(arranjo->currentData().toString()));
            if (marcados < minimo)
                return QStringLiteral("Este arranjo precisa de pelo menos %1 discos (você escolheu %2).")
                    .arg(QString::number(minimo), QString::number(marcados));
            return QString();
        });
        d.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted) {
            terminarOrdem(kOrdemDeCriar);
            return;
        }
        nome = campo->valor().trimmed();
        valor = arranjo->currentData().toString();
        digitada = d.digitacao();
        for (int i = 0; i < caixas.size(); ++i)
            if (caixas.at(i)->isChecked())
                escolhidos << livres.at(i).nome;
    }

    const QString texto =
        QStringLiteral("Os discos <b>%1</b> serão apagados e passarão a formar o pool <b>%2</b> (%3).")
            .arg(escaparHtml(dominio::listaLimitada(escolhidos, QStringLiteral(", "))), escaparHtml(nome),
                 escaparHtml(valor));
    if (!confirmarDestruicao(this, QStringLiteral("Criar o pool %1?").arg(nome), texto, nome,
                             QStringLiteral("Criar o pool"))) {
        terminarOrdem(kOrdemDeCriar);
        return;
    }
    // Refused, the editor opens again on the same disks, as a new order.
    const auto reabrir = [this, discos, digitada](const dominio::ResultadoDeAlteracao& r) {
        if (comecarOrdem(kOrdemDeCriar, botaoCriarPool))
            criarPoolCom(discos, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaDoPool(nome);
    enviarDoEditor(
        recusada, conferir,
        [this, nome, valor, escolhidos, reabrir, conferir] {
            zfs::criarPool(this, nome, arranjoDoValor(valor), escolhidos,
                           concluirEditor(reabrir, {}, kOrdemDeCriar, conferir));
        },
        reabrir, kOrdemDeCriar);
}

} // namespace zuna
