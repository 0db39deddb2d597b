#include "network/TelaRotas.h"

#include "core/Sessao.h"
#include "shell/Acessibilidade.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

using dominio::rotas::Rota;
namespace rt = dominio::rotas;

namespace {

const QString kDefault = QStringLiteral("default");

} // namespace

TelaRotas::TelaRotas(QWidget* pai) : Tela(QStringLiteral("rotas"), QStringLiteral("Rotas"), pai)
{
    montar();
}

void TelaRotas::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("TABELA_DE_ROTAS"), this);
    raiz->addWidget(painel, 1);
    auto* conteudo = new QWidget;
    auto* vertical = new QVBoxLayout(conteudo);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(8);

    auto* topo = new QHBoxLayout;
    resumo = new Rotulo(QString(), 11, Rotulo::Fraco, conteudo);
    resumo->setObjectName(QStringLiteral("resumo"));
    // The count line wraps: it never widens the screen.
    resumo->definirQuebraDeLinha(true);
    topo->addWidget(resumo, 1);
    botaoReaplicar = new BotaoCyber(QStringLiteral("REAPLICAR"), BotaoCyber::Neutra, conteudo);
    botaoReaplicar->setObjectName(QStringLiteral("botaoReaplicar"));
    botaoReaplicar->definirCompacto(true);
    botaoReaplicar->setToolTip(
        QStringLiteral("Põe de volta no sistema as rotas guardadas que não estão valendo agora"));
    botaoLimpar = new BotaoCyber(QStringLiteral("LIMPAR_INATIVAS"), BotaoCyber::Atencao, conteudo);
    botaoLimpar->setObjectName(QStringLiteral("botaoLimpar"));
    botaoLimpar->definirCompacto(true);
    botaoLimpar->setToolTip(QStringLiteral("Remove de uma vez as rotas que não estão valendo no sistema"));
    botaoLimpar->hide();
    botaoAdicionar = new BotaoCyber(QStringLiteral("ADICIONAR_ROTA"), BotaoCyber::Primaria, conteudo);
    botaoAdicionar->setObjectName(QStringLiteral("botaoAdicionar"));
    botaoAdicionar->definirCompacto(true);
    topo->addWidget(botaoReaplicar);
    topo->addWidget(botaoLimpar);
    topo->addWidget(botaoAdicionar);
    vertical->addLayout(topo);

    situacao = linhaDeAviso();
    situacao->setObjectName(QStringLiteral("situacao"));
    vertical->addWidget(situacao);

    tabela = new TabelaCyber(conteudo);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("DESTINO"), QStringLiteral("GATEWAY"), QStringLiteral("TIPO"),
                                       QStringLiteral("FLAGS"), QStringLiteral("INTERFACE"), QStringLiteral("MTU"),
                                       QStringLiteral("FIB"), QStringLiteral("AÇÃO")});
    tabela->definirTipoDaColuna(ColDestino, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColGateway, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColInterface, TipoDeColuna::Nome);
    tabela->definirTipoDaColuna(ColMtu, TipoDeColuna::Numero);
    tabela->definirTipoDaColuna(ColFib, TipoDeColuna::Numero);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma rota."));
    tabela->definirColunaDoNome(ColDestino);
    // Read again on each entry: a long list is let go while the screen is left.
    tabelaEmLote::soltarAoSair(tabela, this, geracaoDasLinhas, mostradas, [this] { ++solturas; });
    vertical->addWidget(tabela, 1);
    // The count speaks of the rows shown: none while none are.
    tabela->definirResumo(resumo, [this](int) { return resumoMostrado; });
    painel->definirConteudo(conteudo);

    connect(botaoReaplicar, &BotaoCyber::clicked, this, &TelaRotas::pedirReaplicar);
    connect(botaoLimpar, &BotaoCyber::clicked, this, &TelaRotas::confirmarLimpeza);
    connect(botaoAdicionar, &BotaoCyber::clicked, this, [this] { abrirRota(Rota{}, true); });
}

void TelaRotas::aoEntrar()
{
    limparAviso();
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    foco::definirDisponivel(botaoAdicionar, podeAlterar);
    if (!podeAlterar)
        desabilitarComMotivo(botaoReaplicar, QStringLiteral("REAPLICAR"),
                             QStringLiteral("sua sessão é somente leitura."));
    recarregar();
}

void TelaRotas::recarregar()
{
    rt::pedirRotas(
        this, [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<Rota>& lista, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            if (ok) {
                ilegiveisNaLista = int(lista.ilegiveis);
                mostrarRotas(lista);
            } else {
                mostrarAviso(erro, Rotulo::Perigo);
                tabela->marcarFalhaDeLeitura(erro);
            }
        });
    rt::pedirPlacasEFibs(this, [this](bool ok, const rt::PlacasEFibs& r, const QString&) {
        if (!ok)
            return;
        placas = r.placas;
        fibs = r.fibs;
    });
}

namespace {

LinhaDaTabela linhaDaRota(const Rota& r)
{
    LinhaDaTabela l;
    l.textos = {r.destino,
                r.gateway.isEmpty() ? QStringLiteral("—") : r.gateway,
                r.tipo,
                r.flags,
                r.netif,
                r.mtu >= 1 ? QString::number(r.mtu) : QStringLiteral("—"),
                QString::number(r.fib),
                QString()};
    if (!r.ativa)
        l.definirTom(0, Rotulo::Atencao);
    return l;
}

} // namespace

void TelaRotas::mostrarRotas(const QList<Rota>& lista)
{
    // Thousands of routes: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, lista.size(),
        [lista] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(lista.size());
            for (const Rota& r : lista)
                linhas.append(linhaDaRota(r));
            return linhas;
        },
        [this, geracao, lista](QList<LinhaDaTabela>& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarLinhas(lista, linhas);
        });
}

void TelaRotas::mostrarLinhas(const QList<Rota>& lista, QList<LinhaDaTabela>& linhas)
{
    Sessao* s = Sessao::instancia();
    const bool podeAlterar = s->podeAlterar();
    const QString endereco = s->equipamento();
    int ativas = 0, inativas = 0, doSistema = 0;
    for (const Rota& r : lista) {
        if (r.sistema)
            ++doSistema;
        else if (r.ativa)
            ++ativas;
        else
            ++inativas;
    }
    QList<Rota> velhas = std::exchange(mostradas, lista);
    tabela->definirChaveDaLinha([lista](int linha) {
        return lista.value(linha).destino + QLatin1Char('@') + QString::number(lista.value(linha).fib);
    });
    // The route that carries the session's own address, and the system's routes that cannot be changed here.
    // Whether each route carries the session's address, checked once for this fill.
    const DerivadoPorLinha<bool> deAcesso(
        lista.size(), [lista, endereco](int linha) { return rt::cobreEndereco(lista.at(linha).destino, endereco); });
    tabela->definirSelos(ColDestino, [lista, deAcesso](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const Rota& r = lista.at(linha);
        if (r.sistema)
            return {SeloDaCelula{QStringLiteral("do sistema"), Selo::Fraco, QString()}};
        QList<SeloDaCelula> selos;
        if (deAcesso(linha))
            selos.append(SeloDaCelula{QStringLiteral("ACESSO"), Selo::Atencao, QString()});
        // Said in words, not only in the destination's colour.
        if (!r.ativa)
            selos.append(SeloDaCelula{QStringLiteral("INATIVA"), Selo::Atencao,
                                      QStringLiteral("Inativa: guardada, mas não vale no sistema agora.")});
        return selos;
    });
    tabela->definirAcoes(ColAcao, [this, lista, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size() || lista.at(linha).sistema)
            return {};
        const Rota r = lista.at(linha);
        AcaoDaLinha editar =
            AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta rota"), podeAlterar, [this, r] {
                QMetaObject::invokeMethod(
                    this, [this, r] { abrirRota(r, false); }, Qt::QueuedConnection);
            });
        editar.principal = true;
        AcaoDaLinha remover =
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta rota"), podeAlterar, [this, r] {
                QMetaObject::invokeMethod(
                    this, [this, r] { confirmarRemocao(r); }, Qt::QueuedConnection);
            });
        return {editar, remover};
    });
    resumoMostrado = QStringLiteral("%1 ativas / %2 inativas / %3 do sistema")
                         .arg(QString::number(ativas), QString::number(inativas), QString::number(doSistema));
    const QString ilegiveis =
        dominio::textoDeIlegiveis(ilegiveisNaLista, QStringLiteral("rota"), QStringLiteral("rotas"), true);
    if (!ilegiveis.isEmpty())
        resumoMostrado += QStringLiteral("  ⚠ ") + ilegiveis;
    tabela->preencherEmLote(std::move(linhas));
    tabelaEmLote::soltarEmSegundoPlano(std::move(velhas));
    botaoLimpar->setVisible(inativas > 0);
    foco::definirDisponivel(botaoLimpar, podeAlterar);
}

void TelaRotas::pedirReaplicar()
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Reaplicar as rotas guardadas?"), this);
    d.acrescentarTexto(QStringLiteral("O equipamento vai pôr de volta no sistema todas as rotas do arquivo que não "
                                      "estão valendo agora."),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Rota que já está valendo não é mexida — reaplicar não derruba nada nem duplica "
                                      "nada."),
                       Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Reaplicar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("reaplicar"), botaoReaplicar))
        return;
    mostrarAviso(QStringLiteral("Reaplicando…"), Rotulo::Ok);
    rt::reaplicar(this, concluirOrdem(QStringLiteral("reaplicar")));
}

void TelaRotas::confirmarLimpeza()
{
    // The button is disabled for read-only sessions; the handler checks too.
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Limpar as rotas inativas?"), this);
    d.acrescentarTexto(QStringLiteral("Rotas inativas são as que estão guardadas mas não valem no sistema agora — "
                                      "normalmente porque a placa ou o gateway delas sumiu."),
                       Rotulo::Texto);
    d.definirBotoes(QStringLiteral("Limpar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("limpar-inativas"), botaoLimpar))
        return;
    rt::limparInativas(this, concluirOrdem(QStringLiteral("limpar-inativas")));
}

void TelaRotas::abrirRota(const Rota& rota, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(nova ? QStringLiteral("Adicionar rota") : QStringLiteral("Rota para %1").arg(rota.destino), this);
    d.acrescentarTexto(QStringLiteral("Uma rota diz por onde o equipamento alcança um destino. Use <b>default</b> "
                                      "para \"todo o resto\"."),
                       Rotulo::Texto);
    CampoCyber* destino = d.acrescentarCampo(QStringLiteral("destino (default ou 10.0.0.0/8)"), false);
    CampoCyber* gateway = d.acrescentarCampo(QStringLiteral("gateway (vazio = direto pela placa)"), false);
    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(nenhuma — pelo gateway)")}};
    for (const QString& p : placas)
        opcoes.append({p, p});
    if (!rota.netif.isEmpty() && !placas.contains(rota.netif))
        opcoes.append({rota.netif, QStringLiteral("%1  (não existe mais)").arg(rota.netif)});
    QComboBox* placa = d.acrescentarSeletor(QStringLiteral("Placa"), opcoes, rota.netif);
    QComboBox* tabelaDeRotas = nullptr;
    CampoCyber* tabelaDigitada = nullptr;
    const int totalDeTabelas = fibs;
    if (fibs > kMaxTabelasNoSeletor) {
        // Thousands of tables make no list: the number is typed.
        tabelaDigitada = d.acrescentarCampo(
            QStringLiteral("tabela de rotas (0 a %1; 0 = a principal)").arg(QString::number(fibs - 1)), false);
        tabelaDigitada->definirValor(QString::number(rota.fib));
    } else if (fibs >= 2) {
        QList<std::pair<QString, QString>> tabelas{{QStringLiteral("0"), QStringLiteral("0  (a tabela principal)")}};
        for (int f = 1; f < fibs; ++f)
            tabelas.append({QString::number(f), QString::number(f)});
        if (rota.fib < 0 || rota.fib >= fibs)
            // A table this list does not offer stays chosen: an edit never moves a route by itself.
            tabelas.append({QString::number(rota.fib), QStringLiteral("%1  (atual)").arg(rota.fib)});
        tabelaDeRotas = d.acrescentarSeletor(QStringLiteral("Tabela de rotas"), tabelas, QString::number(rota.fib));
    }
    CampoCyber* mtu = d.acrescentarCampo(QStringLiteral("MTU (opcional)"), false);
    destino->definirValor(rota.destino);
    gateway->definirValor(rota.gateway);
    if (rota.mtu > 0)
        mtu->definirValor(QString::number(rota.mtu));
    foco::definirDisponivel(destino, nova);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(
        d,
        {{QStringLiteral("destino"), destino},
         {QStringLiteral("gateway"), gateway},
         {QStringLiteral("interface"), placa},
         {QStringLiteral("fib"),
          tabelaDeRotas ? static_cast<QWidget*>(tabelaDeRotas) : static_cast<QWidget*>(tabelaDigitada)},
         {QStringLiteral("mtu"), mtu}},
        recusada);
    const int fibLido = rota.fib;
    d.definirConferencia([destino, gateway, mtu, tabelaDigitada, totalDeTabelas, fibLido] {
        QString erro = rt::validarDestino(destino->valor());
        if (erro.isEmpty() && tabelaDigitada) {
            bool ok = false;
            const int n = tabelaDigitada->valor().trimmed().toInt(&ok, 10);
            // The table as read stays acceptable even when the appliance no longer lists it.
            if (!ok || ((n < 0 || n >= totalDeTabelas) && n != fibLido))
                erro = QStringLiteral("A tabela de rotas vai de 0 a %1.").arg(QString::number(totalDeTabelas - 1));
        }
        if (erro.isEmpty())
            erro = rt::validarGateway(gateway->valor());
        if (erro.isEmpty() && !mtu->valor().trimmed().isEmpty()) {
            bool ok = false;
            const int n = mtu->valor().trimmed().toInt(&ok, 10);
            if (!ok || n < 576 || n > 9000)
                erro = QStringLiteral("O MTU precisa ficar entre 576 e 9000.");
        }
        return erro;
    });
    d.definirBotoes(nova ? QStringLiteral("Adicionar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    Rota nova_ = rota;
    nova_.destino = destino->valor().trimmed();
    // "default" in any letter case is the default route: stored and sent as the one word the tool and the checks know.
    if (nova_.destino.compare(kDefault, Qt::CaseInsensitive) == 0)
        nova_.destino = kDefault;
    nova_.gateway = gateway->valor().trimmed();
    nova_.netif = placa->currentData().toString();
    nova_.mtu = mtu->valor().trimmed().toInt();
    if (tabelaDeRotas)
        nova_.fib = tabelaDeRotas->currentData().toString().toInt();
    else if (tabelaDigitada)
        nova_.fib = tabelaDigitada->valor().trimmed().toInt();
    if (!nova && rt::mesmaRota(rota, nova_)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    const QString endereco = Sessao::instancia()->equipamento();
    if (rt::cobreEndereco(nova_.destino, endereco) || rt::cobreEndereco(rota.destino, endereco)) {
        Dialogo aviso(QStringLiteral("Esta rota sustenta o seu acesso"), this);
        aviso.acrescentarTexto(
            nova_.destino == kDefault
                ? QStringLiteral("Você está mexendo na <b>rota padrão</b> — a que leva a tudo que não é da rede local.")
                : QStringLiteral("O endereço com que você está conectado (<b>%1</b>) cai dentro do destino desta rota.")
                      .arg(escaparHtml(endereco)),
            Rotulo::Texto);
        aviso.acrescentarTexto(QStringLiteral("Se ela ficar errada, <b>o equipamento continua funcionando e você é que "
                                              "perde o caminho até ele</b> — e não haverá mensagem de erro: a resposta "
                                              "simplesmente não volta."),
                               Rotulo::Perigo);
        aviso.definirBotoes(QStringLiteral("Salvar a rota"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }
    const auto reabrir = [this, rota, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirRota(rota, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the routes as sent.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<Rota>>(
        rt::pedirRotas, [nova_, nova](const QList<Rota>& lista) { return rt::rotaNaLista(lista, nova_, nova); });
    enviarDoEditor(
        recusada, conferir,
        [this, nova_, nova, reabrir, conferir] {
            const dominio::AoAlterar fim = concluirEditor(reabrir, {}, QString(), conferir);
            if (nova)
                rt::adicionar(this, nova_, fim);
            else
                rt::editar(this, nova_, fim);
        },
        reabrir);
}

void TelaRotas::confirmarRemocao(const Rota& rota)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a rota para %1?").arg(rota.destino), this);
    d.acrescentarTexto(rota.gateway.isEmpty()
                           ? QStringLiteral("A rota para <b>%1</b> pela placa <b>%2</b> será removida.")
                                 .arg(escaparHtml(rota.destino), escaparHtml(rota.netif))
                           : QStringLiteral("A rota para <b>%1</b> via <b>%2</b> será removida.")
                                 .arg(escaparHtml(rota.destino), escaparHtml(rota.gateway)),
                       Rotulo::Texto);
    const QString endereco = Sessao::instancia()->equipamento();
    if (rt::cobreEndereco(rota.destino, endereco)) {
        d.acrescentarTexto(
            rota.destino == kDefault
                ? QStringLiteral("Esta é a <b>rota padrão</b>. Sem ela, o equipamento continua alcançável "
                                 "de dentro da rede local — e <b>deixa de ser alcançado de fora</b>. Se "
                                 "você administra pela rede local, não vai notar nada agora.")
                : QStringLiteral("O endereço com que você está conectado (<b>%1</b>) depende desta rota. "
                                 "Removendo-a, você perde o caminho até o equipamento.")
                      .arg(escaparHtml(endereco)),
            Rotulo::Perigo);
        d.exigirDigitar(rota.destino);
    }
    d.definirBotoes(QStringLiteral("Remover rota"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    rt::remover(this, rota.destino, rota.fib, concluirAlteracao());
}

} // namespace zuna
