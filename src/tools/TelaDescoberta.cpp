#include "tools/TelaDescoberta.h"

#include "core/Formatos.h"
#include "tools/Motivo.h"

#include "core/Sessao.h"
#include "network/Interfaces.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace ds = dominio::descoberta;

namespace {

const QString kTracoDaBusca = QStringLiteral("—");
// The rescue's order: one "configurar" in flight, whatever the row.
const QString kOrdemResgatar = QStringLiteral("resgatar");
// The example the rescue's address field shows.
const QString kEnderecoDeExemplo = QStringLiteral("192.168.1.250");

Rotulo* rotuloDaBusca(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    r->definirQuebraDeLinha(texto.size() > 48);
    return r;
}

Rotulo* linhaOcultaDaBusca(Rotulo::Cor cor, bool negrito, QWidget* pai)
{
    auto* r = rotuloDaBusca(QString(), 12, cor, pai);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(true);
    r->setVisible(false);
    return r;
}

void mostrarLinhaDaBusca(Rotulo* linha, const QString& texto)
{
    linha->definirTexto(texto);
    linha->setVisible(!texto.isEmpty());
}

void estilizarListaDaBusca(QComboBox* lista)
{
    lista->setFont(Tema::instancia()->fonteMono(12, false));
    lista->setStyleSheet(Tema::instancia()->estiloSeletor());
}

} // namespace

TelaDescoberta::TelaDescoberta(QWidget* pai) : Tela(QStringLiteral("busca"), QStringLiteral("Buscar Equipamentos"), pai)
{
    montar();
}

TelaDescoberta::~TelaDescoberta()
{
    // The rows' actions ask this screen whether they may run: not once it is going.
    tabela->definirAcoes(ColAcao, {});
}

void TelaDescoberta::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("BUSCAR_EQUIPAMENTOS"), this);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(
        rotuloDaBusca(QStringLiteral("Acha outros equipamentos Zuna ligados na MESMA REDE FÍSICA — "
                                     "inclusive os que estão sem endereço ou com endereço de outra faixa, "
                                     "que nenhuma varredura por IP encontra."),
                      11, Rotulo::Fraco, conteudo));
    coluna->addWidget(rotuloDaBusca(QStringLiteral("A busca sai da placa de rede do equipamento que você está "
                                                   "gerenciando, não deste computador."),
                                    11, Rotulo::Fraco, conteudo));

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    listaPlacas = new QComboBox(conteudo);
    listaPlacas->setMinimumWidth(140);
    listaEspera = new QComboBox(conteudo);
    for (int s : {2, 3, 5, 10, 15})
        listaEspera->addItem(QStringLiteral("%1 s").arg(s), s);
    listaEspera->setCurrentIndex(1);
    // The labels beside them are painted: the choosers carry their words as names.
    listaPlacas->setAccessibleName(QStringLiteral("Procurar pela placa"));
    listaEspera->setAccessibleName(QStringLiteral("Esperar"));
    for (QComboBox* l : {listaPlacas, listaEspera}) {
        estilizarListaDaBusca(l);
        connect(Tema::instancia(), &Tema::mudou, l, [l] { estilizarListaDaBusca(l); });
    }
    botaoProcurar = new BotaoCyber(QStringLiteral("PROCURAR"), BotaoCyber::Primaria, conteudo);
    botaoProcurar->definirCompacto(true);
    linha->addWidget(rotuloDaBusca(QStringLiteral("Procurar pela placa"), 11, Rotulo::Fraco, conteudo));
    linha->addWidget(listaPlacas);
    linha->addWidget(rotuloDaBusca(QStringLiteral("Esperar"), 11, Rotulo::Fraco, conteudo));
    linha->addWidget(listaEspera);
    linha->addWidget(
        rotuloDaBusca(QStringLiteral("(esperar mais acha equipamento lento)"), 10, Rotulo::Fraco, conteudo));
    linha->addStretch(1);
    linha->addWidget(botaoProcurar);
    coluna->addLayout(linha);
    connect(botaoProcurar, &BotaoCyber::clicked, this, &TelaDescoberta::procurar);

    linhaOcupado = linhaOcultaDaBusca(Rotulo::Atencao, true, conteudo);
    coluna->addWidget(linhaOcupado);
    linhaResgate = linhaOcultaDaBusca(Rotulo::Atencao, true, conteudo);
    coluna->addWidget(linhaResgate);
    coluna->addWidget(linhaDeAviso());
    coluna->addWidget(linhaDeInformacao());
    linhaAutoteste = linhaOcultaDaBusca(Rotulo::Atencao, true, conteudo);
    coluna->addWidget(linhaAutoteste);
    linhaResumo = linhaOcultaDaBusca(Rotulo::Texto, false, conteudo);
    coluna->addWidget(linhaResumo);

    tabela = new TabelaCyber(conteudo);
    tabela->setColumnCount(NumColunasDeAchado);
    tabela->setHorizontalHeaderLabels({QString(), QStringLiteral("ENDEREÇO FÍSICO"), QStringLiteral("NOME"),
                                       QStringLiteral("ENDEREÇOS DE REDE"), QStringLiteral("SISTEMA"), QString()});
    tabela->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabela->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColEnderecos, TipoDeColuna::Comentario);
    tabela->definirTipoDaColuna(ColSistema, TipoDeColuna::Comentario);
    tabela->verticalHeader()->setDefaultSectionSize(32);
    tabela->definirColunaDoNome(ColNome);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma busca ainda.\n\nEscolha a placa e use PROCURAR."));
    tabela->preencherEmLote({}); // nothing is being read: the message shows
    // The rows' "dar endereço" are painted from the rescue's order.
    connect(this, &Tela::ordensMudaram, tabela->viewport(), qOverload<>(&QWidget::update));
    coluna->addWidget(tabela, 1);

    painel->definirConteudo(conteudo);
    raiz->addWidget(painel, 1);
}

void TelaDescoberta::aoEntrar()
{
    limparAviso();
    conferirSePode();
    dominio::interfaces::pedirPlacas(
        this,
        [this](bool ok, const dominio::leitura::ListaLida<dominio::interfaces::Placa>& placas, const QString& erro) {
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            // The cards the chooser cannot offer are said on the count line.
            if (placas.ilegiveis > 0)
                mostrarInformacao(dominio::textoDeIlegiveis(placas.ilegiveis, QStringLiteral("placa"),
                                                            QStringLiteral("placas"), true),
                                  Rotulo::Atencao);
            else
                limparInformacao();
            QStringList nomes;
            for (const dominio::interfaces::Placa& p : placas)
                nomes.append(p.nome);
            preencherPlacas(nomes, ds::placaInicialDaBusca(placas));
        });
}

void TelaDescoberta::conferirSePode()
{
    if (autotestePerguntado)
        return;
    autotestePerguntado = true;
    ds::verificar(this, [this](bool ok, const ds::Autoteste& a, const QString&) {
        if (!ok) {
            autotestePerguntado = false;
            return;
        }
        mostrarAutoteste(a);
    });
}

void TelaDescoberta::aoSair()
{
    Tela::aoSair();
    const QString escolhida = soltarEscolhaLonga(listaPlacas);
    if (!escolhida.isEmpty())
        placaLembrada = escolhida;
}

void TelaDescoberta::preencherPlacas(const QStringList& nomes, const QString& inicial)
{
    QString escolhida = listaPlacas->count() > 0 ? listaPlacas->currentData().toString() : placaLembrada;
    if (escolhida.isEmpty() || !nomes.contains(escolhida))
        escolhida = inicial;
    QList<ItemDeEscolha> itens;
    itens.reserve(nomes.size());
    for (const QString& nome : nomes)
        itens.append({nome, {}});
    preencherEscolha(listaPlacas, std::move(itens), escolhida);
}

void TelaDescoberta::aplicarEstadoDoProcurar()
{
    QString motivo;
    if (!podeAlterar())
        motivo = ferramentas::kMotivoSomenteLeitura;
    else if (buscaImpossivel)
        motivo = QStringLiteral("este equipamento não dá acesso à captura de rede (veja o aviso do autoteste).");
    else if (ocupado)
        motivo = QStringLiteral("espere a busca em andamento terminar.");
    ferramentas::habilitarComMotivo(botaoProcurar, QStringLiteral("PROCURAR"), motivo);
}

void TelaDescoberta::mostrarAutoteste(const ds::Autoteste& a)
{
    mostrarLinhaDaBusca(linhaAutoteste, ds::explicarAutoteste(a));
    buscaImpossivel = a.valido && !a.bpf;
    resgateImpossivel = a.valido && (!a.bpf || !a.cripto);
    aplicarEstadoDoProcurar();
    tabela->viewport()->update();
}

void TelaDescoberta::procurar()
{
    procurarAgora(true);
}

void TelaDescoberta::procurarAgora(bool limparSituacao)
{
    if (recusarSeSomenteLeitura())
        return;
    if (ocupado || buscaImpossivel)
        return;
    const QString placa = listaPlacas->currentData().toString();
    const int segundos = listaEspera->currentData().toInt();
    QString erro = ds::validarPlaca(placa);
    if (erro.isEmpty())
        erro = ds::validarEspera(segundos);
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }
    if (!comecarOrdem(QStringLiteral("procurar"), botaoProcurar))
        return;
    if (limparSituacao)
        limparAviso();
    ocupado = true;
    aplicarEstadoDoProcurar();
    mostrarLinhaDaBusca(linhaOcupado,
                        QStringLiteral("Perguntando pela %1 e esperando %2 segundos pelas respostas…")
                            .arg(placa, QString::number(segundos)));
    const Sessao::Descricao trabalho(QStringLiteral("busca de equipamentos pela %1").arg(placa));
    ds::procurar(this, placa, segundos, [this](bool ok, const ds::Busca& b, const QString& erroDaBusca) {
        ocupado = false;
        terminarOrdem(QStringLiteral("procurar"));
        linhaOcupado->setVisible(false);
        aplicarEstadoDoProcurar();
        if (ok)
            mostrarBusca(b);
        else
            mostrarAviso(erroDaBusca, Rotulo::Perigo);
    });
}

void TelaDescoberta::mostrarBusca(const ds::Busca& b)
{
    placaDaUltimaBusca = b.interface;
    tabela->definirMensagemVazia(QStringLiteral("Nenhum outro Zuna respondeu pela %1.\n\nOu não há nenhum nesta rede "
                                                "física, ou os que há estão com a resposta desligada.")
                                     .arg(b.interface));
    int semEndereco = 0;
    for (const ds::EquipamentoAchado& e : b.equipamentos)
        if (e.ips.trimmed().isEmpty())
            ++semEndereco;
    const quint64 geracao = ++geracaoDaBusca;
    const QList<ds::EquipamentoAchado> achados = b.equipamentos;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, achados.size(),
        [achados] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(achados.size());
            const auto ouTraco = [](const QString& t) { return t.isEmpty() ? kTracoDaBusca : t; };
            for (const ds::EquipamentoAchado& e : achados) {
                LinhaDaTabela l; // the first column's badge is painted (and spoken) by the table
                l.textos = {QString(), ouTraco(e.mac), ouTraco(e.nome), ouTraco(e.ips), ouTraco(e.kernel), QString()};
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, achados](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDaBusca)
                return;
            // Whether each appliance answered with an address and a physical
            // address, checked once for this fill.
            struct DoAchado {
                bool temEndereco = false;
                bool temMac = false;
            };
            const DerivadoPorLinha<DoAchado> derivados(achados.size(), [achados](int linha) {
                const ds::EquipamentoAchado& e = achados.at(linha);
                return DoAchado{!e.ips.trimmed().isEmpty(), !e.mac.trimmed().isEmpty()};
            });
            tabela->definirSelos(ColSelo, [derivados](int linha) {
                const bool temEndereco = derivados(linha).temEndereco;
                return QList<SeloDaCelula>{{temEndereco ? QStringLiteral("NA REDE") : QStringLiteral("SEM ENDEREÇO"),
                                            temEndereco ? Selo::Ok : Selo::Atencao,
                                            {}}};
            });
            // Each row's button rescues the appliance that row showed.
            tabela->definirAcoes(ColAcao, [this, achados, derivados](int linha) {
                const ds::EquipamentoAchado e = achados.value(linha);
                const bool temEndereco = derivados(linha).temEndereco;
                AcaoDaLinha a = AcaoDaLinha::botao(
                    QStringLiteral("dar endereço"), temEndereco ? BotaoCyber::Neutra : BotaoCyber::Atencao, true,
                    [this, mac = e.mac, nome = e.nome] {
                        // Queued: the click is over before the dialog opens.
                        QMetaObject::invokeMethod(
                            this, [this, mac, nome] { abrirResgate(mac, nome); }, Qt::QueuedConnection);
                    });
                a.principal = true;
                const QString motivo = motivoParaNaoResgatar(derivados(linha).temMac);
                a.habilitada = motivo.isEmpty();
                a.dica = motivo.isEmpty()
                    ? QStringLiteral("acrescenta um endereço de rede neste equipamento, por Ethernet puro")
                    : QStringLiteral("dar endereço: %1").arg(motivo);
                return QList<AcaoDaLinha>{a};
            });
            tabela->preencherEmLote(std::move(linhas));
        });

    QString resumo = QStringLiteral("%1 equipamento(s) respondeu(ram) pela %2.")
                         .arg(QString::number(b.equipamentos.size()), b.interface);
    if (semEndereco > 0)
        resumo += QStringLiteral("  %1 deles está sem endereço de rede — é o caso em que só esta busca acha.")
                      .arg(semEndereco);
    // Answers no row shows are said, never dropped.
    resumo = dominio::contagemComIlegiveis(resumo, b.ilegiveis, QStringLiteral("resposta"), QStringLiteral("respostas"),
                                           true);
    linhaResumo->definirCor(semEndereco > 0 || b.ilegiveis > 0 ? Rotulo::Atencao : Rotulo::Texto);
    mostrarLinhaDaBusca(linhaResumo, resumo);
    // The search's answer is said as it comes.
    acessibilidade::anunciar(linhaResumo);
}

QString TelaDescoberta::motivoParaNaoResgatar(bool temMac) const
{
    if (!podeAlterar())
        return ferramentas::kMotivoSomenteLeitura;
    if (resgateImpossivel)
        return QStringLiteral("o autoteste do equipamento reprovou — sem ele o resgate recusaria até a senha certa.");
    if (!temMac)
        return QStringLiteral("este equipamento respondeu sem endereço físico, e sem ele não há como falar com ele.");
    if (ordemEmAndamento(kOrdemResgatar))
        return QStringLiteral("espere o resgate em andamento terminar.");
    // The rescue goes out of the last search's card: not while a new search
    // may still change it.
    if (ocupado)
        return QStringLiteral("espere a busca em andamento terminar.");
    return {};
}

void TelaDescoberta::abrirResgate(const QString& mac, const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    // One rescue at a time: the appliance answers one "configurar" after the
    // other; none while a search runs.
    if (ordemEmAndamento(kOrdemResgatar) || ocupado)
        return;
    if (resgateImpossivel) {
        mostrarAviso(
            QStringLiteral("O autoteste do equipamento reprovou — o resgate recusaria até a senha certa. Veja o "
                           "aviso acima."),
            Rotulo::Perigo);
        return;
    }
    const QString placa = placaDaUltimaBusca.trimmed();
    if (placa.isEmpty()) {
        mostrarAviso(QStringLiteral("Não sei por qual placa a busca saiu. Procure de novo antes de resgatar."),
                     Rotulo::Perigo);
        return;
    }
    const QString placaDoResgate = placaDaUltimaBusca;

    Dialogo d(QStringLiteral("Dar endereço a %1").arg(nome.isEmpty() ? mac : nome), this);
    d.acrescentarTexto(QStringLiteral("Equipamento <b>%1</b>, pela placa <b>%2</b> deste equipamento.")
                           .arg(escaparHtml(mac), escaparHtml(placaDoResgate)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("O endereço é <b>acrescentado</b> — nada do que ele já tem é removido."),
                       Rotulo::Ok);
    d.acrescentarTexto(
        QStringLiteral("A senha é a <b>do equipamento que vai receber o endereço</b>, não a desta sessão: "
                       "quem autoriza a mudança é ele. Ela não trafega na rede."),
        Rotulo::Atencao);
    CampoCyber* campoEndereco = d.acrescentarCampoRotulado(QStringLiteral("Endereço"), kEnderecoDeExemplo, false);
    CampoCyber* campoMascara =
        d.acrescentarCampoRotulado(QStringLiteral("Máscara (bits)"), QStringLiteral("24"), false);
    campoMascara->definirValor(QStringLiteral("24"));
    CampoCyber* campoUsuario = d.acrescentarCampoRotulado(QStringLiteral("Usuário"), QStringLiteral("root"), false);
    campoUsuario->definirValor(QStringLiteral("root"));
    CampoCyber* campoSenha =
        d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("a senha do equipamento"), true);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d,
                                 {{QStringLiteral("ip"), campoEndereco},
                                  {QStringLiteral("cidr"), campoMascara},
                                  {QStringLiteral("usuario"), campoUsuario},
                                  {QStringLiteral("senha"), campoSenha}},
                                 recusada);
    d.definirConferencia([=] {
        return ds::validarResgate(placaDoResgate, mac, campoEndereco->valor(), campoMascara->valor(),
                                  campoUsuario->valor(), campoSenha->valor());
    });
    d.definirBotoes(QStringLiteral("Dar endereço"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const QString endereco = campoEndereco->valor().trimmed();
    const QString mascara = campoMascara->valor().trimmed();
    const QString usuario = campoUsuario->valor();
    const QString senha = campoSenha->valor();
    campoSenha->clear();
    const Dialogo::Digitacao digitada = d.digitacao();
    // The dialog ran an event loop: the session may have changed meanwhile.
    if (recusarSeSomenteLeitura() || ocupado || !comecarOrdem(kOrdemResgatar))
        return;

    limparAviso();
    mostrarLinhaDaBusca(linhaResgate,
                        QStringLiteral("Falando com %1 pela %2 — desafio, prova e comando…").arg(mac, placaDoResgate));
    // Whoever waits behind it is told what runs.
    const Sessao::Descricao trabalho(QStringLiteral("resgate do equipamento %1").arg(mac));
    ds::resgatar(this, placaDoResgate, mac, endereco, mascara, usuario, senha,
                 [this, endereco, mascara, mac, nome, digitada](bool ok, const ds::Resgate& r, const QString& erro) {
                     terminarOrdem(kOrdemResgatar);
                     linhaResgate->setVisible(false);
                     if (!ok) {
                         // The editor opens again on what was typed, with the reason.
                         // One whose answer never came may have been made: said so, not as a refusal.
                         concluirEditor([this, mac, nome, digitada](const dominio::ResultadoDeAlteracao& recusa) {
                             abrirResgate(mac, nome, {digitada, recusa});
                         })({false, QString(), erro, r.semResposta ? QStringLiteral("transporte") : QString(),
                             r.semResposta});
                         return;
                     }
                     const QString feito =
                         r.mensagem.isEmpty() ? QStringLiteral("%1/%2 configurado").arg(endereco, mascara) : r.mensagem;
                     mostrarAviso(
                         QStringLiteral("%1 — agora ele deve responder em http://%2:8080/. O endereço foi "
                                        "acrescentado ao vivo: para sobreviver a um reinício, salve-o no painel do "
                                        "próprio equipamento.")
                             .arg(feito, r.ip.isEmpty() ? endereco : r.ip),
                         Rotulo::Ok);
                     procurarAgora(false);
                 });
}

} // namespace zuna
