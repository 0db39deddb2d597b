#include "virtualization/AbaRedesVirtuais.h"

#include "core/Formatos.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

QString ouTravessao(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

LinhaDaTabela linhaDaRede(const vz::RedeVirtual& r)
{
    LinhaDaTabela l;
    l.textos = {r.nome,
                ouTravessao(r.tipo),
                ouTravessao(r.interface),
                ouTravessao(r.subrede),
                r.nat ? QStringLiteral("SIM") : QStringLiteral("não"),
                QString()};
    return l;
}

} // namespace

AbaRedesVirtuais::AbaRedesVirtuais(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* barra = new QHBoxLayout;
    resumo = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    barra->addWidget(resumo, 1);
    botaoCriar = new BotaoCyber(QStringLiteral("CRIAR_REDE"), BotaoCyber::Primaria, this);
    botaoCriar->definirCompacto(true);
    barra->addWidget(botaoCriar);
    coluna->addLayout(barra);
    connect(botaoCriar, &BotaoCyber::clicked, this, [this] { abrirRede(); });

    auto* dica =
        new Rotulo(QStringLiteral("Uma rede ligada a uma placa põe a máquina virtual na mesma rede da empresa. "
                                  "Uma rede com NAT deixa a máquina sozinha, saindo para a internet pelo "
                                  "equipamento."),
                   11, Rotulo::Fraco, this);
    dica->definirQuebraDeLinha(true);
    coluna->addWidget(dica);

    tabela = new TabelaCyber(this);
    // The screen reads the networks again each time it is shown: while it
    // is left a long list goes whole (the host's cards with it), and until
    // it is read again no network is created against it.
    tabelaEmLote::soltarAoSair(tabela, this, geracaoDasLinhas, lista, [this] {
        placas = {};
        redesLidas = false;
        emit redesSoltas();
    });
    tabela->setColumnCount(NumColunas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("REDE"), QStringLiteral("TIPO"), QStringLiteral("PLACA"),
                                       QStringLiteral("FAIXA"), QStringLiteral("SAI PELO EQUIPAMENTO"),
                                       QStringLiteral("AÇÕES")});
    tabela->definirTipoDaColuna(ColFaixa, TipoDeColuna::Endereco);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(
        QStringLiteral("Nenhuma rede virtual.\n\nSem rede, a máquina virtual liga sem nenhuma placa — ela não alcança "
                       "nada."));
    tabela->definirColunaDoNome(ColRede);
    connect(this, &PaginaDeAba::ordensMudaram, tabela->viewport(), qOverload<>(&QWidget::update));
    coluna->addWidget(tabela, 1);
    // The count speaks of the rows shown: none while none are.
    tabela->definirResumo(resumo, [this](int linhas) {
        // Beside the count: the networks the list held that no row shows.
        const QString ilegiveis = dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("rede virtual"),
                                                            QStringLiteral("redes virtuais"), true);
        return QStringLiteral("%1 rede(s) virtual(is).%2")
            .arg(QString::number(linhas), ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis);
    });
}

void AbaRedesVirtuais::preencher(const QList<vz::RedeVirtual>& redes, const QList<QString>& placasDoEquipamento,
                                 qsizetype ilegiveis)
{
    QList<vz::RedeVirtual> anterior = std::exchange(lista, redes);
    placas = placasDoEquipamento;
    redesLidas = true;
    const bool podeAlterar = Tela::podeAlterar();
    if (podeAlterar) {
        botaoCriar->setEnabled(true);
        botaoCriar->setToolTip(QString());
    } else {
        desabilitarComMotivo(botaoCriar, QStringLiteral("Criar rede"), QStringLiteral("sua sessão é somente leitura."));
    }

    // The rows of thousands of networks are built on a pool thread; a fill
    // that comes (or a list let go) before they are ready drops them.
    const int esta = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, lista.size(), [copia = lista] { return tabelaEmLote::linhasDe(copia, &linhaDaRede); },
        [this, esta, podeAlterar, ilegiveis, anterior = std::move(anterior)](QList<LinhaDaTabela>& linhas) mutable {
            // The list shown before goes off the GUI thread, once the rows'
            // functions that refer to it were replaced.
            const auto soltar = qScopeGuard([&] { tabelaEmLote::soltarEmSegundoPlano(std::move(anterior)); });
            if (esta != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            // Each row removes the network it showed (a copy taken now); the
            // key of its order is made here, once, not at each paint.
            QStringList chaves;
            chaves.reserve(lista.size());
            for (const vz::RedeVirtual& r : std::as_const(lista))
                chaves.append(QStringLiteral("rede:") + r.nome);
            tabela->definirAcoes(
                ColAcoes, [pagina = QPointer<AbaRedesVirtuais>(this), copia = lista, chaves, podeAlterar](int linha) {
                    QList<AcaoDaLinha> acoes;
                    if (!pagina || linha < 0 || linha >= copia.size() || linha >= chaves.size())
                        return acoes;
                    const vz::RedeVirtual rede = copia.at(linha);
                    const bool livre = !pagina->ordemEmAndamento(chaves.at(linha));
                    acoes.append(AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta rede"),
                                                    podeAlterar && livre, [pagina, rede] {
                                                        if (pagina)
                                                            pagina->confirmarRemocaoDaRede(rede);
                                                    }));
                    if (podeAlterar && !livre)
                        acoes.last().dica =
                            QStringLiteral("%1: espere terminar a remoção em andamento.").arg(acoes.last().texto);
                    return acoes;
                });
            tabela->preencherEmLote(std::move(linhas));
        });
}

void AbaRedesVirtuais::abrirRede(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!redesLidas && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(tabela, QStringLiteral("a lista de redes virtuais"),
                                                QStringLiteral("Espere a lista de redes virtuais ser lida.")),
                     Rotulo::Atencao);
        return;
    }
    const QList<vz::RedeVirtual> existentes = lista;
    Dialogo d(QStringLiteral("Nova rede virtual"), this);
    d.acrescentarTexto(QStringLiteral("A rede virtual é onde a placa de cada máquina se liga."), Rotulo::Texto);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome da rede"), QStringLiteral("interna"), false);
    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(nenhuma — rede isolada)")}};
    for (const QString& p : std::as_const(placas))
        opcoes.append({p, p});
    QComboBox* placa = d.acrescentarSeletor(QStringLiteral("Ligar à placa"), opcoes, QString());
    QCheckBox* nat = d.acrescentarCaixa(QStringLiteral("Sair para a internet pelo equipamento (NAT)"), false);
    connect(nat, &QCheckBox::toggled, placa, &QComboBox::setDisabled);
    d.acrescentarTexto(QStringLiteral("Com uma placa escolhida, as máquinas ficam <b>na mesma rede da empresa</b> e "
                                      "pegam endereço do mesmo DHCP que todo mundo."),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Com NAT, elas ficam numa rede só delas e saem para fora pelo equipamento — "
                                      "ninguém de fora as alcança."),
                       Rotulo::Fraco);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("nome"), nome}}, recusada);
    d.definirConferencia([=] {
        const QString erro = vz::validarNomeDaRede(nome->text());
        if (!erro.isEmpty())
            return erro;
        const QString n = nome->text().trimmed();
        for (const vz::RedeVirtual& r : existentes)
            if (r.nome.compare(n, Qt::CaseInsensitive) == 0)
                return QStringLiteral("Já existe uma rede chamada \"%1\".").arg(n);
        return QString();
    });
    d.definirBotoes(QStringLiteral("Criar rede"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const bool comNat = nat->isChecked();
    const QString chave = QStringLiteral("rede:criar");
    if (!comecarOrdem(chave, botaoCriar))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString nomeDaRede = nome->text();
    const QString placaDaRede = comNat ? QString() : placa->currentData().toString();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirRede({digitada, r}); };
    // A creation whose answer never came is looked for in the networks as typed.
    const Tela::ConferenciaDoEditor conferir =
        [nomeDaRede, placaDaRede, comNat](const QObject* contexto, std::function<void(bool, bool)> responder) {
            vz::pedirRedes(contexto,
                           [nomeDaRede, placaDaRede, comNat, responder](bool ok, const QList<vz::RedeVirtual>& redes,
                                                                        const QList<QString>&, const QString&) {
                               responder(ok, ok && vz::redeNaLista(redes, nomeDaRede, placaDaRede, comNat));
                           });
        };
    enviarDoEditor(
        recusada, conferir,
        [this, nomeDaRede, placaDaRede, comNat, reabrir, chave, conferir] {
            vz::criarRede(this, nomeDaRede, placaDaRede, comNat, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaRedesVirtuais::confirmarRemocaoDaRede(const vz::RedeVirtual& rede)
{
    const QString nome = rede.nome;
    const QString ordem = QStringLiteral("rede:") + nome;
    if (recusarSeSomenteLeitura() || ordemEmAndamento(ordem))
        return;
    Dialogo d(QStringLiteral("Remover a rede %1?").arg(nome), this);
    d.acrescentarTexto(
        QStringLiteral("Qualquer máquina virtual ligada a <b>%1</b> fica sem placa de rede — ela continua "
                       "ligando, e não alcança mais nada.")
            .arg(escaparHtml(nome)),
        Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Remover rede"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura() || !comecarOrdem(ordem))
        return;
    const dominio::AoAlterar fim = concluirOrdem(ordem);
    vz::removerRede(this, nome, false,
                    [pagina = QPointer<AbaRedesVirtuais>(this), nome, fim](const dominio::ResultadoDeAlteracao& r) {
                        if (!pagina)
                            return;
                        if (r.ok || !vz::estaEmUso(r.erro)) {
                            fim(r);
                            return;
                        }
                        // After another reply's dialog; left the screen meanwhile (or
                        // a later reply's dialog took its turn): the refusal is the
                        // outcome, nothing more is asked.
                        pagina->abrirDialogoDaResposta(
                            [pagina, nome, fim, r] {
                                Dialogo segundo(QStringLiteral("Esta rede está em uso"), pagina);
                                segundo.acrescentarTexto(escaparHtml(vz::limitarNomesDoTexto(r.erro)), Rotulo::Texto);
                                segundo.acrescentarTexto(
                                    QStringLiteral("Removendo mesmo assim, as máquinas citadas ficam apontando para "
                                                   "uma rede que não existe mais e sobem <b>sem rede</b> no próximo "
                                                   "arranque."),
                                    Rotulo::Perigo);
                                segundo.definirBotoes(QStringLiteral("Remover mesmo assim"), BotaoCyber::Perigo,
                                                      QStringLiteral("Cancelar"));
                                if (segundo.exec() != QDialog::Accepted || !pagina) {
                                    if (pagina)
                                        pagina->terminarOrdem(QStringLiteral("rede:") + nome);
                                    return;
                                }
                                if (pagina->recusarSeSomenteLeitura()) {
                                    pagina->terminarOrdem(QStringLiteral("rede:") + nome);
                                    return;
                                }
                                vz::removerRede(pagina, nome, true, fim);
                            },
                            [fim, r] { fim(r); });
                    });
}

} // namespace zuna
