#include "dhcp_dns/TelaDhcp.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "dhcp_dns/AbaEmUsoDhcp.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/DialogoDeFaixaDhcp.h"
#include "dhcp_dns/DialogoDeReservaDhcp.h"
#include "dhcp_dns/PecasDhcp.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/PainelDeServico.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

// Dialogs are made on the heap with the screen as parent and run modally;
// replies keep arriving meanwhile (a reload may rebuild the tables), so each
// editor works on copies taken when it opened, and nothing is touched after
// exec() when the screen itself went away (the dialog went with it).

namespace zuna {

namespace dhcp = dominio::dhcp;

namespace {

// The status object of the DHCP tool: the service state plus the leases
// handed out and whether saved changes wait for an apply.
struct EstadoDoDhcp {
    dominio::servico::Estado estado;
    int ativos = 0;
    bool pendente = false;
};

Rotulo* rotuloDaTelaDhcp(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

// Runs `d` modally. False when it was not accepted or when the screen (and
// with it the dialog) is gone by the time it returns.
bool aceitouNaTelaDhcp(const QPointer<Dialogo>& d, const QPointer<QObject>& tela)
{
    const int resultado = d->exec();
    return tela && d && resultado == QDialog::Accepted;
}

// A yes/no question with the screen as parent; true only when accepted
// and the screen is still there.
bool perguntarNaTelaDhcp(QWidget* tela, const QString& titulo, const QList<std::pair<QString, Rotulo::Cor>>& textos,
                         const QString& confirmar, BotaoCyber::Variante variante)
{
    QPointer<QObject> vivo(tela);
    QPointer<Dialogo> d = new Dialogo(titulo, tela);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, cor);
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const bool aceito = aceitouNaTelaDhcp(d, vivo);
    delete d.data();
    return aceito;
}

const QString kSemLeituraDaConfig = QStringLiteral(
    "A configuração do DHCP não foi lida (ou a última leitura falhou); nada foi enviado. Aguarde a tela carregar ou "
    "entre nela de novo.");
const QString kSemLeituraDasReservas = QStringLiteral(
    "A configuração e as reservas do DHCP não foram lidas (ou a última leitura falhou); nada foi enviado. Aguarde a "
    "tela carregar ou entre nela de novo.");

} // namespace

TelaDhcp::TelaDhcp(QWidget* pai) : Tela(QStringLiteral("dhcp"), QStringLiteral("DHCP Server"), pai)
{
    montar();
}

void TelaDhcp::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("DHCP_SERVER"), this);
    raiz->addWidget(moldura, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    painel = new PainelDeServico(QStringLiteral("DHCP"), QStringLiteral("a entrega de endereços"), conteudo);
    painel->definirAjuda(ajuda::tituloDhcp(), &ajuda::corpoDhcp);
    painel->definirTemBoot(false);
    coluna->addWidget(painel);

    coluna->addWidget(
        rotuloDaTelaDhcp(QStringLiteral("Parar o DHCP não derruba ninguém agora: quem já tem endereço continua."), 11,
                         Rotulo::Atencao, conteudo));
    coluna->addWidget(rotuloDaTelaDhcp(QStringLiteral("O problema aparece horas depois, quando cada máquina tenta "
                                                      "renovar e não encontra ninguém."),
                                       11, Rotulo::Atencao, conteudo));

    auto* linhaDeEstado = new QHBoxLayout;
    linhaDeEstado->setSpacing(6);
    situacao = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    situacao->definirQuebraDeLinha(true);
    botaoTestar = new BotaoCyber(QStringLiteral("TESTAR"), BotaoCyber::Neutra, conteudo);
    botaoTestar->definirCompacto(true);
    botaoTestar->setToolTip(QStringLiteral("Confere a configuração sem mexer no serviço"));
    botaoAplicar = new BotaoCyber(QStringLiteral("APLICAR"), BotaoCyber::Primaria, conteudo);
    botaoAplicar->definirCompacto(true);
    botaoAplicar->setToolTip(QStringLiteral("Grava a configuração e reinicia a entrega de endereços"));
    linhaDeEstado->addWidget(situacao, 1);
    linhaDeEstado->addWidget(botaoTestar);
    linhaDeEstado->addWidget(botaoAplicar);
    coluna->addLayout(linhaDeEstado);

    mensagem = linhaDeAviso();
    coluna->addWidget(mensagem);

    avisoPendente = new AvisoDeAplicar(QStringLiteral("Há mudanças gravadas que ainda NÃO estão valendo. Clique em "
                                                      "APLICAR para o serviço passar a usá-las."),
                                       mensagem, conteudo);
    coluna->addWidget(avisoPendente);

    avisoSemFaixa = new Rotulo(QString(), 12, Rotulo::Perigo, conteudo);
    avisoSemFaixa->definirNegrito(true);
    avisoSemFaixa->definirQuebraDeLinha(true);
    avisoSemFaixa->hide();
    coluna->addWidget(avisoSemFaixa);

    abas = new Abas(conteudo);
    abaFaixas = new AbaFaixasDhcp;
    abaReservas = new AbaReservasDhcp;
    abaEmUso = new AbaEmUsoDhcp;
    abaGeral = new AbaGeralDhcp;
    abas->acrescentar(QStringLiteral("faixas"), QStringLiteral("Faixas"), abaFaixas);
    abas->acrescentar(QStringLiteral("reservas"), QStringLiteral("Reservas fixas"), abaReservas);
    abas->acrescentar(QStringLiteral("emuso"), QStringLiteral("Em uso"), abaEmUso);
    abas->acrescentar(QStringLiteral("geral"), QStringLiteral("Opções gerais"), abaGeral);
    coluna->addWidget(abas, 1);
    usarAbas(abas);

    moldura->definirConteudo(conteudo);

    resumoFaixas = abaFaixas->resumo();
    tabelaFaixas = abaFaixas->tabela();
    botaoAdicionarFaixa = abaFaixas->botaoAdicionar();
    resumoReservas = abaReservas->resumo();
    tabelaReservas = abaReservas->tabela();
    botaoAdicionarReserva = abaReservas->botaoAdicionar();
    resumoEmUso = abaEmUso->resumo();
    tabelaEmUso = abaEmUso->tabela();
    botaoAtualizar = abaEmUso->botaoDeAtualizar();
    caixaEntregar = abaGeral->caixaDeEntregar();
    caixaAutoritativo = abaGeral->caixaDeAutoritativo();
    campoAluguelPadrao = abaGeral->campoDoAluguelPadrao();
    campoAluguelMaximo = abaGeral->campoDoAluguelMaximo();
    campoRegistro = abaGeral->campoDoRegistro();
    botaoSalvarOpcoes = abaGeral->botaoDeSalvar();

    // The panel's orders are one in flight between them: a stop, a start or a
    // restart is not sent while another one runs.
    const auto servico = [this](void (*comando)(const QObject*, const QString&, dominio::AoAlterar,
                                                dominio::servico::Dialeto),
                                QWidget* botao) {
        return [this, comando, botao] {
            if (recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("servico"), botao))
                return;
            comando(this, dhcp::kFerramenta, aoAlterar(false, QStringLiteral("servico")), dominio::servico::Servico);
        };
    };
    connect(painel, &PainelDeServico::pediuIniciar, this,
            servico(&dominio::servico::iniciar, painel->botaoDeIniciarOuParar()));
    connect(painel, &PainelDeServico::pediuParar, this,
            servico(&dominio::servico::parar, painel->botaoDeIniciarOuParar()));
    connect(painel, &PainelDeServico::pediuReiniciar, this,
            servico(&dominio::servico::reiniciar, painel->botaoDeReiniciar()));
    // Only the leases are read on demand; the other tabs show the last reload.
    connect(abas, &Abas::mudou, this, [this](const QString& id) {
        if (id == QLatin1String("emuso"))
            recarregar();
    });

    // A long list let go while the screen is left goes whole: the screen's copy
    // too, and until the next read nothing acts on it.
    connect(tabelaFaixas, &TabelaCyber::listaSolta, this, [this] {
        ++solturasDaConfig;
        configLida = false;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(config.subnets, {}));
        habilitarAlteracoes();
    });
    connect(tabelaReservas, &TabelaCyber::listaSolta, this, [this] {
        ++solturasDasReservas;
        reservasLidasOk = false;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(reservasLidas, {}));
        habilitarAlteracoes();
    });
    connect(tabelaEmUso, &TabelaCyber::listaSolta, this, [this] { ++solturasDosAlugueis; });

    connect(botaoTestar, &QAbstractButton::clicked, this, &TelaDhcp::pedirTestar);
    connect(botaoAplicar, &QAbstractButton::clicked, this, &TelaDhcp::pedirAplicar);

    connect(abaFaixas, &AbaFaixasDhcp::pediuNova, this, [this] { abrirFaixa(dhcp::Faixa{}, true); });
    connect(abaFaixas, &AbaFaixasDhcp::pediuAlternar, this, &TelaDhcp::alternarFaixa);
    connect(abaFaixas, &AbaFaixasDhcp::pediuEditar, this, [this](const dhcp::Faixa& f) { abrirFaixa(f, false); });
    connect(abaFaixas, &AbaFaixasDhcp::pediuRemover, this, &TelaDhcp::confirmarRemocaoDaFaixa);
    connect(abaReservas, &AbaReservasDhcp::pediuNova, this, [this] { abrirReserva(dhcp::Reserva{}, true); });
    connect(abaReservas, &AbaReservasDhcp::pediuAlternar, this, &TelaDhcp::alternarReserva);
    connect(abaReservas, &AbaReservasDhcp::pediuEditar, this,
            [this](const dhcp::Reserva& r) { abrirReserva(r, false); });
    connect(abaReservas, &AbaReservasDhcp::pediuRemover, this, &TelaDhcp::confirmarRemocaoDaReserva);
    connect(abaEmUso, &AbaEmUsoDhcp::pediuAtualizar, this, &TelaDhcp::recarregar);
    connect(abaGeral, &AbaGeralDhcp::pediuSalvar, this, &TelaDhcp::salvarGeral);
}

void TelaDhcp::aoEntrar()
{
    limparAviso();
    const bool pode = podeAlterar();
    // An apply or a test still waiting for its reply keeps its button off
    // (its order holds it).
    foco::definirDisponivel(botaoAplicar, pode);
    habilitarAlteracoes();
    Tela::aoEntrar();
    recarregar();
}

void TelaDhcp::recarregar()
{
    painel->definirPodeAlterar(podeAlterar());

    dominio::pedirLeitura<EstadoDoDhcp>(
        comando::montar(dhcp::kFerramenta, QStringLiteral("status")), this,
        [](const QJsonObject& dados, EstadoDoDhcp& e) {
            // Whether changes wait to be applied: a word that says neither
            // is no answer, never "nothing pending".
            if (dominio::leitura::booleanoIlegivel(dados, "pendente"))
                return false;
            e.estado = dominio::servico::Estado::doJson(dados);
            e.ativos = dominio::leitura::inteiro(dados, "active_leases", 0);
            e.pendente = dominio::leitura::booleano(dados, "pendente", false);
            return true;
        },
        [this](bool ok, const EstadoDoDhcp& e, const QString& erro) {
            if (ok)
                aplicarEstado(e.estado, e.ativos, e.pendente);
            else
                mostrarAviso(erro, Rotulo::Perigo);
        });

    dhcp::pedirConfig(
        this,
        leituraDaTabela::dizerFalha(
            abaFaixas->tabela(), [this, solta = solturasDaConfig](bool ok, const dhcp::Config& c, const QString& erro) {
                if (solta != solturasDaConfig)
                    return; // asked before the list was let go: the next entry reads again
                if (ok) {
                    aplicarConfig(c);
                    return;
                }
                // What the ranges and the options show is no longer what the appliance holds.
                configLida = false;
                habilitarAlteracoes();
                // Said above every tab: which list it is.
                mostrarAviso(leituraDaTabela::listaNaoLida(QStringLiteral("as faixas e as opções"), erro),
                             Rotulo::Perigo);
            }));
    dhcp::pedirReservas(this,
                        leituraDaTabela::dizerFalha(
                            abaReservas->tabela(),
                            [this, solta = solturasDasReservas](
                                bool ok, const dominio::leitura::ListaLida<dhcp::Reserva>& lista, const QString& erro) {
                                if (solta != solturasDasReservas)
                                    return;
                                if (ok) {
                                    aplicarReservas(lista);
                                    return;
                                }
                                reservasLidasOk = false;
                                abaReservas->descartarPreenchimento();
                                habilitarAlteracoes();
                                mostrarAviso(leituraDaTabela::listaNaoLida(QStringLiteral("a lista de reservas"), erro),
                                             Rotulo::Perigo);
                            }));
    if (abas->abaAtual() == QLatin1String("emuso")) {
        dhcp::pedirAlugueis(
            this,
            leituraDaTabela::dizerFalha(
                abaEmUso->tabela(),
                [this, solta = solturasDosAlugueis](bool ok, const QList<dhcp::Aluguel>& lista,
                                                    const dhcp::ResumoDeAlugueis& resumo, const QString& erro) {
                    if (solta != solturasDosAlugueis)
                        return;
                    // The status line counts these addresses: its count
                    // holds only while their list reads.
                    alugueisNaoLidos = !ok;
                    if (estadoLido)
                        std::apply([this](const auto&... e) { aplicarEstado(e...); }, *estadoLido);
                    if (ok)
                        aplicarAlugueis(lista, resumo);
                    else
                        mostrarAviso(leituraDaTabela::listaNaoLida(QStringLiteral("os endereços em uso"), erro),
                                     Rotulo::Perigo);
                }));
    }
}

void TelaDhcp::habilitarAlteracoes()
{
    const bool pode = podeAlterar();
    abaFaixas->permitirAlteracoes(pode && configLida);
    abaReservas->permitirAlteracoes(pode && configLida && reservasLidasOk);
    abaGeral->permitirSalvar(pode && configLida);
}

bool TelaDhcp::recusarSemLeitura(bool precisaDasReservas)
{
    if (configLida && (reservasLidasOk || !precisaDasReservas))
        return false;
    mostrarAviso(precisaDasReservas ? kSemLeituraDasReservas : kSemLeituraDaConfig, Rotulo::Perigo);
    return true;
}

dominio::AoAlterar TelaDhcp::aoEditar(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                      const QString& chave, ConferenciaDoEditor conferir, const QString& mudada)
{
    return concluirEditor(
        std::move(reabrir),
        [this, mudada](const dominio::ResultadoDeAlteracao& r) {
            if (!r.ok)
                return;
            if (!mudada.isEmpty())
                mudadasAqui.insert(mudada);
            avisoPendente->definirPendente(true);
            if (r.mensagem.isEmpty())
                limparAviso();
        },
        chave, std::move(conferir));
}

dominio::AoAlterar TelaDhcp::aoAlterar(bool pendente, const QString& ordem, const CamposDoFormulario& formulario,
                                       const QString& mudada)
{
    auto depois = [this, pendente, mudada](const dominio::ResultadoDeAlteracao& r) {
        if (!r.ok)
            return;
        if (!mudada.isEmpty())
            mudadasAqui.insert(mudada);
        if (pendente)
            avisoPendente->definirPendente(true);
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.mensagem.isEmpty())
            limparAviso();
    };
    if (ordem.isEmpty())
        return concluirAlteracao(depois);
    return formulario.isEmpty() ? concluirOrdem(ordem, depois) : concluirGravacao(ordem, formulario, depois);
}

void TelaDhcp::alternarFaixa(const dhcp::Faixa& faixa)
{
    if (recusarSeSomenteLeitura() || recusarSemLeitura(false))
        return;
    dhcp::alternarFaixa(this, faixa.interface, !faixa.enabled,
                        aoAlterar(true, {}, {}, AbaFaixasDhcp::chaveDaFaixa(faixa.interface)));
}

void TelaDhcp::alternarReserva(const dhcp::Reserva& reserva)
{
    if (recusarSeSomenteLeitura() || recusarSemLeitura(true))
        return;
    dhcp::alternarReserva(this, reserva.id, !reserva.enabled,
                          aoAlterar(true, {}, {}, AbaReservasDhcp::chaveDaReserva(reserva.mac)));
}

void TelaDhcp::aplicarEstado(const dominio::servico::Estado& estado, int ativos, bool pendente)
{
    estadoLido = std::make_tuple(estado, ativos, pendente);
    // The rows say what is in force only as the appliance says it; with
    // nothing waiting, nothing changed here waits either.
    if (!pendente)
        mudadasAqui.clear();
    if (pendente != pendenteNoEquipamento) {
        pendenteNoEquipamento = pendente;
        if (configLida)
            abaFaixas->preencher(config.subnets, podeAlterar(), pendenteNoEquipamento, mudadasAqui);
        if (reservasLidasOk)
            abaReservas->preencher(reservasLidas, config.subnets, podeAlterar(), pendenteNoEquipamento, mudadasAqui);
    }
    painel->aplicar(estado);
    QString texto;
    if (estado.valido && estado.instalado && estado.rodando && !alugueisNaoLidos)
        texto = ativos < 1 ? QStringLiteral("Nenhuma máquina pegou endereço ainda.")
                           : QStringLiteral("%1 máquina(s) estão com endereço entregue por aqui.").arg(ativos);
    // Pending changes are said once: by the pending notice when this screen
    // made them, else here (changed from elsewhere).
    if (pendente && !avisoPendente->pendente()) {
        const QString frase = QStringLiteral("Há mudanças guardadas que ainda NÃO valem no equipamento — use Aplicar.");
        texto = texto.isEmpty() ? frase : texto + QStringLiteral("  •  ") + frase;
    }
    situacao->definirTexto(texto);
}

void TelaDhcp::aplicarConfig(const dhcp::Config& c)
{
    config = c;
    configLida = true;
    const bool pode = podeAlterar();
    habilitarAlteracoes();
    abaFaixas->definirIlegiveis(config.subnets.ilegiveis);
    abaFaixas->preencher(config.subnets, pode, pendenteNoEquipamento, mudadasAqui);
    bool algumaLigada = false;
    for (const dhcp::Faixa& f : config.subnets)
        algumaLigada = algumaLigada || f.enabled;
    if (config.global.enabled && !algumaLigada) {
        avisoSemFaixa->definirTexto(QStringLiteral("O DHCP está marcado como ativo, mas não há nenhuma faixa ligada — "
                                                   "ele não tem endereço nenhum para entregar."));
        avisoSemFaixa->show();
    } else {
        avisoSemFaixa->hide();
    }
    abaGeral->mostrar(config.global, pode);
    abaGeral->permitirSalvar(pode);
    // The reservations' marks (outside every range) follow the ranges just read.
    if (reservasLidasOk)
        abaReservas->preencher(reservasLidas, config.subnets, pode, pendenteNoEquipamento, mudadasAqui);
}

void TelaDhcp::aplicarReservas(const dominio::leitura::ListaLida<dhcp::Reserva>& reservas)
{
    abaReservas->definirIlegiveis(reservas.ilegiveis);
    // The previous list (it can hold thousands of records) is let go on a pool thread.
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(reservasLidas, reservas));
    reservasLidasOk = true;
    habilitarAlteracoes();
    abaReservas->preencher(reservasLidas, config.subnets, podeAlterar(), pendenteNoEquipamento, mudadasAqui);
}

void TelaDhcp::aplicarAlugueis(const QList<dhcp::Aluguel>& alugueis, const dhcp::ResumoDeAlugueis& resumo)
{
    abaEmUso->preencher(alugueis, resumo);
}

void TelaDhcp::abrirFaixa(const dhcp::Faixa& faixa, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    // Whether the card already has a range is known only from a good read.
    if (recusarSeSomenteLeitura() || (!recusada.reaberta() && recusarSemLeitura(false)))
        return;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new DialogoDeFaixaDhcp(faixa, nova, this);
    avisoNoCampo::reabrirDialogo(*d, {}, recusada);
    if (!aceitouNaTelaDhcp(d, vivo)) {
        if (vivo)
            delete d.data();
        return;
    }
    const Dialogo::Digitacao digitada = d->digitacao();
    const dhcp::Faixa salvar = static_cast<DialogoDeFaixaDhcp*>(d.data())->faixa();
    delete d.data();
    if (!nova && dhcp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    // Saving on a card that has a range replaces it: the ranges are read again
    // right before the question, so it asks about what the appliance holds now.
    // That read is the save's own (a read of the order): leaving the screen
    // while it waits does not give it up.
    const QString chave = QStringLiteral("faixa:salvar");
    if (!comecarOrdem(chave))
        return;
    const QString anterior = nova ? QString() : faixa.interface;
    const auto reabrir = [this, faixa, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirFaixa(faixa, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the ranges as typed.
    const ConferenciaDoEditor conferir = conferenciaPorLeitura<dhcp::Config>(
        dhcp::pedirConfig, [salvar](const dhcp::Config& c) { return dhcp::salvoNaLista(c.subnets, salvar); });
    dhcp::pedirConfig(
        contextoDaOrdem(),
        [this, salvar, anterior, reabrir, chave, recusada, conferir](bool ok, const dhcp::Config& atual,
                                                                     const QString& erro) {
            if (!ok) {
                configLida = false;
                habilitarAlteracoes();
                // Said as the save's outcome, and the editor opens again on the typing.
                aoEditar(reabrir, chave)(dominio::ResultadoDeAlteracao{
                    false,
                    {},
                    QStringLiteral("Não consegui conferir as faixas da placa; nada foi salvo. %1").arg(erro),
                    {},
                    false});
                return;
            }
            aplicarConfig(atual);
            const auto enviar = [this, salvar, reabrir, chave, conferir] {
                dhcp::salvarFaixa(this, salvar,
                                  aoEditar(reabrir, chave, conferir, AbaFaixasDhcp::chaveDaFaixa(salvar.interface)));
            };
            // The editor opened again after a save whose answer never came:
            // the ranges just read tell whether it was made (then nothing is
            // sent, nor asked).
            const bool feita = dhcp::salvoNaLista(atual.subnets, salvar);
            const ConferenciaDoEditor jaLida = [feita](const QObject*, std::function<void(bool, bool)> responder) {
                responder(true, feita);
            };
            enviarDoEditor(
                recusada, jaLida,
                [this, salvar, anterior, reabrir, chave, enviar, subnets = atual.subnets] {
                    const QString aviso = dhcp::avisoDePlacaComFaixa(subnets, salvar, anterior);
                    if (aviso.isEmpty()) {
                        enviar();
                        return;
                    }
                    perguntarAntesDeEnviar(
                        [this, aviso] {
                            return perguntarNaTelaDhcp(
                                this, QStringLiteral("Esta placa já tem uma faixa"),
                                {{escaparHtml(aviso), Rotulo::Perigo},
                                 {QStringLiteral("A faixa antiga não vai para lugar nenhum — ela deixa de existir."),
                                  Rotulo::Fraco}},
                                QStringLiteral("Substituir"), BotaoCyber::Atencao);
                        },
                        enviar, QStringLiteral("a faixa da placa %1").arg(textoIsolado(salvar.interface)), reabrir,
                        chave);
                },
                reabrir, chave);
        });
}

void TelaDhcp::confirmarRemocaoDaFaixa(const dhcp::Faixa& faixa)
{
    if (recusarSeSomenteLeitura() || recusarSemLeitura(false))
        return;
    const bool aceito = perguntarNaTelaDhcp(
        this, QStringLiteral("Remover a faixa da placa %1?").arg(faixa.interface),
        {{QStringLiteral("A placa <b>%1</b> deixa de entregar endereços (<b>%2 a %3</b>).")
              .arg(escaparHtml(faixa.interface), escaparHtml(faixa.range_start), escaparHtml(faixa.range_end)),
          Rotulo::Texto},
         {QStringLiteral("Quem já está com endereço <b>continua funcionando</b>. As máquinas vão parando conforme cada "
                         "uma tenta renovar — pode levar horas, e não haverá aviso nenhum."),
          Rotulo::Perigo},
         {QStringLiteral("Só passa a valer quando você clicar em APLICAR."), Rotulo::Fraco}},
        QStringLiteral("Remover faixa"), BotaoCyber::Perigo);
    if (!aceito)
        return;
    dhcp::removerFaixa(this, faixa.interface, aoAlterar());
}

void TelaDhcp::abrirReserva(const dhcp::Reserva& reserva, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    // The duplicate check needs the reservations, the outside-the-ranges warning the ranges.
    if (recusarSeSomenteLeitura() || (!recusada.reaberta() && recusarSemLeitura(true)))
        return;
    QPointer<QObject> vivo(this);
    // The duplicate check runs against the list as it was when the editor opened.
    auto* editor = new DialogoDeReservaDhcp(reserva, nova, reservasLidas, this);
    if (!reservasLidasOk)
        // Opened again before the reservations were read back: checked
        // against them once they are, at the confirmation.
        editor->definirLidasDeAgora([tela = QPointer<TelaDhcp>(this)]() -> std::optional<QList<dhcp::Reserva>> {
            if (tela && tela->reservasLidasOk)
                return tela->reservasLidas;
            return std::nullopt;
        });
    QPointer<Dialogo> d = editor;
    avisoNoCampo::reabrirDialogo(*d, {}, recusada);
    if (!aceitouNaTelaDhcp(d, vivo)) {
        if (vivo)
            delete d.data();
        return;
    }
    const Dialogo::Digitacao digitada = d->digitacao();
    const dhcp::Reserva salvar = static_cast<DialogoDeReservaDhcp*>(d.data())->reserva();
    delete d.data();
    if (!nova && dhcp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    // The ranges as known now: an editor opened again before they were read
    // asks about them once they are, and nothing while they are not.
    const QString aviso = configLida ? dhcp::avisoDeReservaForaDasFaixas(config.subnets, salvar) : QString();
    if (!aviso.isEmpty()
        && !perguntarNaTelaDhcp(this, QStringLiteral("Este endereço fica fora das faixas"),
                                {{escaparHtml(aviso), Rotulo::Atencao},
                                 {QStringLiteral("Isto é permitido: a reserva fica guardada e passa a valer no dia em "
                                                 "que existir uma faixa que a contenha."),
                                  Rotulo::Fraco}},
                                QStringLiteral("Guardar assim mesmo"), BotaoCyber::Atencao))
        return;
    const auto reabrir = [this, reserva, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirReserva(reserva, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the reservations as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<dhcp::Reserva>>(
        dhcp::pedirReservas, [salvar](const QList<dhcp::Reserva>& lista) { return dhcp::salvoNaLista(lista, salvar); });
    enviarDoEditor(
        recusada, conferir,
        [this, salvar, reabrir, conferir] {
            dhcp::salvarReserva(this, salvar,
                                aoEditar(reabrir, QString(), conferir, AbaReservasDhcp::chaveDaReserva(salvar.mac)));
        },
        reabrir);
}

void TelaDhcp::confirmarRemocaoDaReserva(const dhcp::Reserva& reserva)
{
    if (recusarSeSomenteLeitura() || recusarSemLeitura(true))
        return;
    const bool aceito = perguntarNaTelaDhcp(
        this, QStringLiteral("Remover a reserva de %1?").arg(reserva.hostname),
        {{QStringLiteral("A máquina <b>%1</b> deixa de receber sempre o endereço <b>%2</b> e passa a pegar um endereço "
                         "qualquer da faixa.")
              .arg(escaparHtml(reserva.hostname), escaparHtml(reserva.ip)),
          Rotulo::Texto},
         {QStringLiteral(
              "Se alguma configuração aponta para esse endereço (uma impressora, uma regra de firewall), ela "
              "para de achar a máquina."),
          Rotulo::Atencao}},
        QStringLiteral("Remover reserva"), BotaoCyber::Perigo);
    if (!aceito)
        return;
    dhcp::removerReserva(this, reserva.id, aoAlterar());
}

void TelaDhcp::salvarGeral()
{
    if (recusarSeSomenteLeitura())
        return;
    // Saving over options never read would switch the server off with an unchecked box.
    if (recusarSemLeitura(false))
        return;
    const AbaGeralDhcp::Formulario f = abaGeral->formulario();
    for (const QString& m : {dhcp::validarTempoGeral(f.aluguelPadrao), dhcp::validarTempoGeral(f.aluguelMaximo),
                             dhcp::validarDestinoDoRegistro(f.registro)}) {
        if (!m.isEmpty()) {
            mostrarAviso(m, Rotulo::Perigo);
            return;
        }
    }
    // Over the options as read: what the form does not show goes back as it was.
    dhcp::OpcoesGerais opcoes = config.global;
    opcoes.enabled = f.entregar;
    opcoes.authoritative = f.autoritativo;
    opcoes.default_lease_time = pecasDhcp::numeroOuZero(f.aluguelPadrao);
    opcoes.max_lease_time = pecasDhcp::numeroOuZero(f.aluguelMaximo);
    opcoes.log_facility = f.registro;
    if (opcoes.default_lease_time > opcoes.max_lease_time) {
        mostrarAviso(QStringLiteral("O tempo padrão (%1 s) é maior que o máximo (%2 s) — nesse caso o padrão nunca "
                                    "vale.")
                         .arg(QString::number(opcoes.default_lease_time), QString::number(opcoes.max_lease_time)),
                     Rotulo::Perigo);
        return;
    }
    if (dhcp::semMudanca(opcoes)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(QStringLiteral("geral:salvar"), botaoSalvarOpcoes))
        return;
    dhcp::salvarOpcoesGerais(this, opcoes, aoAlterar(true, QStringLiteral("geral:salvar"), abaGeral->campos()));
}

void TelaDhcp::pedirAplicar()
{
    if (recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("aplicar"), botaoAplicar))
        return;
    mostrarAviso(QStringLiteral("Aplicando…"), Rotulo::Ok);
    dhcp::aplicar(this, [this](bool ok, bool rodando, const QString& texto, const QString& erro) {
        terminarOrdem(QStringLiteral("aplicar"));
        // A failed apply leaves everything as it was: no reload.
        if (!ok) {
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        avisoPendente->definirPendente(false);
        mudadasAqui.clear();
        // The outcome as the frame's, so the reload that follows never
        // replaces it.
        dominio::ResultadoDeAlteracao resultado;
        resultado.ok = rodando || !config.global.enabled;
        if (resultado.ok)
            resultado.mensagem = texto;
        else
            resultado.erro = QStringLiteral("A configuração foi gravada, mas o serviço NÃO subiu. Nenhum endereço está "
                                            "sendo entregue.");
        concluir(resultado);
    });
}

void TelaDhcp::pedirTestar()
{
    if (!comecarOrdem(QStringLiteral("testar"), botaoTestar))
        return;
    mostrarAviso(QStringLiteral("Testando…"), Rotulo::Ok);
    dhcp::testar(this, [this](bool ok, bool valido, const QString& saida, const QString& conf, const QString& erro) {
        if (!ok) {
            terminarOrdem(QStringLiteral("testar"));
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        mostrarAviso(valido ? QStringLiteral("A configuração está válida.")
                            : QStringLiteral("A configuração tem erro — o serviço recusaria."),
                     valido ? Rotulo::Ok : Rotulo::Perigo);
        // Not over another screen; after another reply's dialog. The line
        // above says the outcome either way; until the report opens the test
        // is in flight, and a second press asks nothing again.
        abrirDialogoDaOrdem(QStringLiteral("testar"), [this, valido, saida, conf] {
            Relatorio relatorio(QStringLiteral("Teste da configuração"), this);
            relatorio.acrescentarTexto(
                QStringLiteral("<b>%1</b>")
                    .arg(valido ? QStringLiteral("Configuração válida.")
                                : QStringLiteral("Configuração inválida — nada foi alterado no serviço.")));
            if (!saida.trimmed().isEmpty())
                relatorio.acrescentarSaida(QStringLiteral("Resposta do serviço"), saida.trimmed(),
                                           QStringLiteral("teste-dhcp.txt"));
            relatorio.acrescentarSaida(QStringLiteral("Configuração que seria escrita"), conf,
                                       QStringLiteral("dhcpd.conf"));
            relatorio.exec();
        });
    });
}

} // namespace zuna
