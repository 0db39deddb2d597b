#include "ppp/AbaPppServidoresPppoe.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "network/Ip.h"
#include "ppp/Checagens.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

const QString kAlvoDoServidor = QStringLiteral("este servidor");
const QString kServidoresNaoLidos =
    QStringLiteral("Ainda não consegui ler os servidores do equipamento: sem essa lista não dá para saber se a placa "
                   "já tem um servidor. Atualize e tente de novo.");
// What an empty MTU or MRU field means, and its placeholder.
constexpr int kMtuPadraoDoServidor = 1480;

// A field's trimmed text as a decimal integer; 0 when empty, not a number or
// outside 32 bits.
int servidorNumeroDoCampo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

// The accepted methods, in order, or empty for none.
QStringList servidorMetodos(const ppp::ServidorPppoe& s)
{
    QStringList metodos;
    if (s.authPap)
        metodos << QStringLiteral("PAP");
    if (s.authChap)
        metodos << QStringLiteral("CHAP");
    if (s.authMschap)
        metodos << QStringLiteral("MS-CHAP");
    return metodos;
}

// A warning after the editor: true when the user went on.
bool servidorAvisar(QWidget* pai, const QString& titulo, const QString& texto, Rotulo::Cor cor, const QString& seguir,
                    BotaoCyber::Variante variante)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, cor);
    d.definirBotoes(seguir, variante, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

// A save whose answer never came is looked for in the servers as typed.
Tela::ConferenciaDoEditor conferenciaDoServidor(const ppp::ServidorPppoe& salvo)
{
    return conferenciaPorLeitura<QList<ppp::ServidorPppoe>>(
        ppp::pedirServidoresPppoe,
        [salvo](const QList<ppp::ServidorPppoe>& lista) { return ppp::salvoNaLista(lista, salvo); });
}

} // namespace

AbaPppServidoresPppoe::AbaPppServidoresPppoe(ListasDaFamiliaPpp* listas, QWidget* pai)
    : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* linha = new QHBoxLayout;
    contagemServidores = new Rotulo(QString(), 11, Rotulo::Fraco);
    contagemServidores->setObjectName(QStringLiteral("contagemServidores"));
    linha->addWidget(contagemServidores, 1);
    botaoNovoServidor = new BotaoCyber(QStringLiteral("ADICIONAR_SERVIDOR"), BotaoCyber::Primaria);
    botaoNovoServidor->setObjectName(QStringLiteral("botaoNovoServidor"));
    botaoNovoServidor->definirCompacto(true);
    connect(botaoNovoServidor, &BotaoCyber::clicked, this, [this] { abrir(ppp::ServidorPppoe{}, true); });
    foco::definirDisponivel(botaoNovoServidor, false); // until the servers are read
    botaoNovoServidor->setToolTip(kServidoresNaoLidos);
    linha->addWidget(botaoNovoServidor);
    coluna->addLayout(linha);

    auto* nota =
        new Rotulo(QStringLiteral("Um servidor por placa de rede. É nela que o equipamento fica ouvindo quem disca."),
                   11, Rotulo::Fraco);
    nota->definirQuebraDeLinha(true);
    coluna->addWidget(nota);

    tabelaServidores = new TabelaCyber;
    tabelaServidores->setObjectName(QStringLiteral("tabelaServidores"));
    QStringList titulos(NumColunas);
    titulos[ColPlaca] = QStringLiteral("PLACA");
    titulos[ColServico] = QStringLiteral("SERVIÇO");
    titulos[ColPerfil] = QStringLiteral("PERFIL PADRÃO");
    titulos[ColMaximo] = QStringLiteral("MÁX.");
    titulos[ColSenha] = QStringLiteral("SENHA");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasPpp::formatarTabelaDeObjetos(
        tabelaServidores, titulos, ColServico,
        QStringLiteral("Nenhum servidor configurado.\n\nO equipamento não atende quem disca por nenhuma placa."));
    tabelaServidores->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaServidores->definirTipoDaColuna(ColServico, TipoDeColuna::Nome);
    tabelaServidores->definirTipoDaColuna(ColPerfil, TipoDeColuna::Nome);
    tabelaServidores->definirTipoDaColuna(ColMaximo, TipoDeColuna::Numero);
    tabelaServidores->definirColunaDoNome(ColPlaca);
    tabelaEmLote::soltarAoSair(
        tabelaServidores, this, geracaoDasLinhas, mostrados, [this] { this->listas->soltarServidores(); },
        TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaServidores, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaServidores->definirResumo(contagemServidores, [this](int linhas) {
        return dominio::contagemComIlegiveis(
            QStringLiteral("%1 servidor(es), %2 ligado(s).").arg(linhas).arg(ligadosMostrados),
            this->listas->servidoresIlegiveis(), QStringLiteral("servidor"), QStringLiteral("servidores"), false);
    });

    connect(listas, &ListasDaFamiliaPpp::servidoresMudaram, this, &AbaPppServidoresPppoe::preencher);
}

void AbaPppServidoresPppoe::aoEntrar()
{
    recarregar();
}

void AbaPppServidoresPppoe::recarregar()
{
    const auto aoFalhar = [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); };
    listas->lerPerfis(this, aoFalhar);
    ppp::pedirServidoresPppoe(
        this,
        leituraDaTabela::dizerFalha(tabelaServidores,
                                    [this, aoFalhar](bool ok,
                                                     const dominio::leitura::ListaLida<ppp::ServidorPppoe>& lista,
                                                     const QString& erro) {
                                        if (ok) {
                                            listas->guardarServidores(lista, lista.ilegiveis);
                                        } else {
                                            listas->servidoresNaoLidos();
                                            aoFalhar(erro);
                                        }
                                    }));
}

// ---- the list

namespace {

QList<LinhaDaTabela> linhasDosServidores(const QList<ppp::ServidorPppoe>& servidores)
{
    using A = AbaPppServidoresPppoe;
    QList<LinhaDaTabela> linhas;
    linhas.reserve(servidores.size());
    for (const ppp::ServidorPppoe& s : servidores) {
        const QStringList metodos = servidorMetodos(s);
        LinhaDaTabela l;
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.textos[A::ColPlaca] = s.placa;
        l.textos[A::ColServico] = s.nomeDoServico.trimmed().isEmpty() ? QStringLiteral("(qualquer)") : s.nomeDoServico;
        l.textos[A::ColPerfil] = s.perfilPadrao.trimmed().isEmpty() ? QStringLiteral("padrão") : s.perfilPadrao;
        l.textos[A::ColMaximo] = QString::number(s.maximoDeSessoes);
        l.textos[A::ColSenha] = metodos.isEmpty() ? QStringLiteral("NENHUMA") : metodos.join(QStringLiteral(", "));
        if (!s.ligado)
            for (int c = A::ColPlaca; c <= A::ColSenha; ++c)
                l.definirTom(c, Rotulo::Fraco);
        if (metodos.isEmpty()) {
            l.definirTom(A::ColSenha, Rotulo::Perigo);
            l.dicas = pecasPpp::textosVazios(A::NumColunas);
            l.dicas[A::ColSenha] = QStringLiteral("Sem PAP, CHAP nem MS-CHAP o servidor não confere senha nenhuma: "
                                                  "qualquer um que alcançar esta placa conecta.");
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppServidoresPppoe::preencher()
{
    const bool pode = Tela::podeAlterar();
    pecasPpp::ajustarBotaoNovo(botaoNovoServidor, pode);
    if (pode && !listas->servidoresLidos()) {
        foco::definirDisponivel(botaoNovoServidor, false);
        botaoNovoServidor->setToolTip(kServidoresNaoLidos);
    }
    // A failed first read leaves no list to show: the table says the failure,
    // never that no server is configured.
    if (!listas->servidoresLidos() && listas->servidores().isEmpty())
        return;
    pecasPpp::montarLinhas<ppp::ServidorPppoe>(
        this, geracaoDasLinhas, listas->servidores(), &linhasDosServidores,
        [this](const QList<ppp::ServidorPppoe>& lista, QList<LinhaDaTabela>& linhas) { mostrar(lista, linhas); });
}

void AbaPppServidoresPppoe::mostrar(const QList<ppp::ServidorPppoe>& servidores, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::ServidorPppoe> antigos = std::exchange(mostrados, servidores);
    const bool pode = Tela::podeAlterar();
    const qsizetype ligados =
        std::count_if(servidores.cbegin(), servidores.cend(), [](const ppp::ServidorPppoe& s) { return s.ligado; });
    tabelaServidores->definirChaveDaLinha([servidores](int linha) { return servidores.value(linha).placa; });
    tabelaServidores->definirSelos(ColSelo, [servidores](int linha) -> QList<SeloDaCelula> {
        const bool ligado = servidores.value(linha).ligado;
        return {SeloDaCelula{ligado ? QStringLiteral("LIGADO") : QStringLiteral("PARADO"),
                             ligado ? Selo::Ok : Selo::Fraco, QString()}};
    });
    // Each row acts on the server as read at this fill.
    tabelaServidores->definirAcoes(ColAcoes, [this, servidores, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= servidores.size())
            return {};
        const ppp::ServidorPppoe s = servidores.at(linha);
        AcaoDaLinha limpar = AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("os arquivos deste servidor"),
                                                pode, [this, s] { confirmarLimpar(s); });
        // Its own name in the row's menu, and its hint even when unavailable.
        limpar.texto = QStringLiteral("Apagar os arquivos");
        limpar.dica = QStringLiteral("Apagar os arquivos do servidor no equipamento — use quando ele não sobe e a "
                                     "configuração está corrompida");
        QList<AcaoDaLinha> acoes{
            AcaoDaLinha::icone(s.ligado ? QStringLiteral("parar") : QStringLiteral("ligar"), kAlvoDoServidor, pode,
                               [this, s] { alternar(s); }),
            AcaoDaLinha::icone(QStringLiteral("reiniciar"), QStringLiteral("este servidor (aplicar e reiniciar)"), pode,
                               [this, s] { reaplicar(s); }),
            AcaoDaLinha::icone(QStringLiteral("editar"), kAlvoDoServidor, pode, [this, s] { abrir(s, false); }),
            AcaoDaLinha::icone(QStringLiteral("remover"), kAlvoDoServidor, pode, [this, s] { confirmarRemocao(s); }),
            limpar,
        };
        acoes[2].principal = true;
        return acoes;
    });
    ligadosMostrados = ligados;
    tabelaEmLote::preencher(tabelaServidores, std::move(linhas), ColServico);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

// ---- actions

void AbaPppServidoresPppoe::alternar(const ppp::ServidorPppoe& servidor)
{
    if (recusarSeSomenteLeitura())
        return;
    ppp::ligarServidorPppoe(this, servidor.placa, !servidor.ligado, concluirAlteracao());
}

void AbaPppServidoresPppoe::reaplicar(const ppp::ServidorPppoe& servidor)
{
    if (recusarSeSomenteLeitura())
        return;
    ppp::aplicarServidorPppoe(this, servidor.placa, concluirAlteracao());
}

void AbaPppServidoresPppoe::abrir(const ppp::ServidorPppoe& servidor, bool novo)
{
    editar(servidor, novo, servidor, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppServidoresPppoe::editar(const ppp::ServidorPppoe& servidorDaLinha, bool novo,
                                   const ppp::ServidorPppoe& mostrado, const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    if (novo && !listas->servidoresLidos()) {
        mostrarAviso(kServidoresNaoLidos, Rotulo::Perigo);
        return;
    }
    // Our own copy: a reload during the dialogs rebuilds the row that opened them.
    // The add button hands over a default record, which holds the new server's values.
    const ppp::ServidorPppoe servidor = servidorDaLinha;

    // "(nenhum)", then the family's profiles; a stored profile the list does
    // not hold (or a list not read yet) stays selected, so an untouched save
    // sends it back unchanged.
    QList<std::pair<QString, QString>> perfis{{QString(), QStringLiteral("(nenhum)")}};
    for (const ppp::PerfilDeAcesso& p : listas->perfis())
        perfis.append({p.nome, p.nome});
    const QString perfilAtual = servidor.perfilPadrao;
    const bool conhecido =
        std::any_of(perfis.cbegin(), perfis.cend(), [&](const auto& o) { return o.first == perfilAtual; });
    if (!conhecido)
        perfis.append({perfilAtual, QStringLiteral("%1  (não existe mais)").arg(perfilAtual)});

    ppp::ServidorPppoe salvar = servidor;
    {
        Dialogo d(novo ? QStringLiteral("Novo servidor PPPoE")
                       : QStringLiteral("Servidor da placa %1").arg(servidor.placa),
                  this);
        d.acrescentarTexto(QStringLiteral("O servidor fica ouvindo numa <b>placa</b> e atende quem disca por ela."),
                           Rotulo::Texto);
        auto campo = [&d](const QString& rotulo, const QString& dica, const QString& valor) {
            CampoCyber* c = d.acrescentarCampoRotulado(rotulo, dica, false);
            c->definirValor(valor);
            return c;
        };
        auto numero = [&campo](const QString& rotulo, const QString& dica, int valor) {
            return campo(rotulo, dica, QString::number(valor));
        };
        // After a refusal the editor opens again on what the user had
        // typed, with the appliance's reason.
        const ppp::ServidorPppoe& m = mostrado;
        CampoCyber* campoPlaca = campo(QStringLiteral("Placa de rede"), QStringLiteral("em1"), m.placa);
        CampoCyber* campoServico =
            campo(QStringLiteral("Nome do serviço"), QStringLiteral("vazio = atende qualquer um"), m.nomeDoServico);
        CampoCyber* campoConcentrador =
            campo(QStringLiteral("Nome do concentrador"), QStringLiteral("opcional"), m.nomeDoConcentrador);
        QComboBox* seletorPerfil = d.acrescentarSeletor(QStringLiteral("Perfil padrão"), perfis, perfilAtual);
        pecasPpp::mostrarEscolha(seletorPerfil, m.perfilPadrao);
        CampoCyber* campoMaximo =
            numero(QStringLiteral("Máximo de conexões"), QStringLiteral("100"), m.maximoDeSessoes);
        CampoCyber* campoMtu = numero(QStringLiteral("MTU"), QStringLiteral("1480"), m.mtu);
        CampoCyber* campoMru = numero(QStringLiteral("MRU"), QStringLiteral("1480"), m.mru);
        CampoCyber* campoIntervalo =
            numero(QStringLiteral("Verificar a cada (s)"), QStringLiteral("30"), m.intervaloDeVerificacao);
        CampoCyber* campoDns1 = campo(QStringLiteral("DNS principal"), QStringLiteral("opcional"), m.dnsPrimario);
        CampoCyber* campoDns2 = campo(QStringLiteral("DNS reserva"), QStringLiteral("opcional"), m.dnsSecundario);
        CampoCyber* campoConsole = campo(QStringLiteral("Porta de console"), QStringLiteral("vazio = desligada"),
                                         m.portaDeConsole > 0 ? QString::number(m.portaDeConsole) : QString());
        QCheckBox* caixaPap = d.acrescentarCaixa(QStringLiteral("Aceitar PAP (senha em texto claro)"), m.authPap);
        QCheckBox* caixaChap = d.acrescentarCaixa(QStringLiteral("Aceitar CHAP"), m.authChap);
        QCheckBox* caixaMschap = d.acrescentarCaixa(QStringLiteral("Aceitar MS-CHAP"), m.authMschap);
        QCheckBox* caixaUma = d.acrescentarCaixa(QStringLiteral("Uma conexão por usuário"), m.umaSessaoPorUsuario);
        QCheckBox* caixaProxy =
            d.acrescentarCaixa(QStringLiteral("Responder por quem conecta (proxy ARP)"), m.proxyArp);
        QCheckBox* caixaMss = d.acrescentarCaixa(QStringLiteral("Ajustar o tamanho dos pacotes (MSS)"), m.ajusteDeMss);
        QCheckBox* caixaLigado = d.acrescentarCaixa(QStringLiteral("Servidor ligado"), (novo && recusa.ok) || m.ligado);
        avisoNoCampo::mostrarRecusa(d,
                                    {{QStringLiteral("interface"), campoPlaca},
                                     {QStringLiteral("service_name"), campoServico},
                                     {QStringLiteral("ac_name"), campoConcentrador},
                                     {QStringLiteral("default_profile"), seletorPerfil},
                                     {QStringLiteral("max_sessions"), campoMaximo},
                                     {QStringLiteral("mtu"), campoMtu},
                                     {QStringLiteral("mru"), campoMru},
                                     {QStringLiteral("keepalive"), campoIntervalo},
                                     {QStringLiteral("dns_primary"), campoDns1},
                                     {QStringLiteral("dns_secondary"), campoDns2},
                                     {QStringLiteral("console_port"), campoConsole},
                                     {QStringLiteral("auth_pap"), caixaPap},
                                     {QStringLiteral("auth_chap"), caixaChap},
                                     {QStringLiteral("auth_mschap"), caixaMschap},
                                     {QStringLiteral("one_session_per_user"), caixaUma},
                                     {QStringLiteral("proxy_arp"), caixaProxy},
                                     {QStringLiteral("tcp_mss_fix"), caixaMss},
                                     {QStringLiteral("enabled"), caixaLigado}},
                                    recusa);

        d.definirConferencia([=]() -> QString {
            if (campoPlaca->valor().trimmed().isEmpty())
                return QStringLiteral("Informe a placa de rede.");
            QString e = pecasPpp::primeiroErro(
                {dominio::validarLinhaUnica(QStringLiteral("Placa de rede"), campoPlaca->valor()),
                 dominio::validarLinhaUnica(QStringLiteral("Nome do serviço"), campoServico->valor()),
                 dominio::validarLinhaUnica(QStringLiteral("Nome do concentrador"), campoConcentrador->valor())});
            if (!e.isEmpty())
                return e;
            e = ppp::validarMaximoDeSessoes(campoMaximo->valor());
            if (!e.isEmpty())
                return e;
            e = ppp::validarMtu(campoMtu->valor());
            if (!e.isEmpty())
                return QStringLiteral("MTU: %1").arg(e);
            e = ppp::validarMtu(campoMru->valor());
            if (!e.isEmpty())
                return QStringLiteral("MRU: %1").arg(e);
            e = ppp::validarIntervaloDeVerificacao(campoIntervalo->valor());
            if (!e.isEmpty())
                return e;
            e = ppp::validarPortaDeConsole(campoConsole->valor());
            if (!e.isEmpty())
                return e;
            if (!campoDns1->valor().trimmed().isEmpty()) {
                e = dominio::ip::validarIpv4(campoDns1->valor());
                if (!e.isEmpty())
                    return QStringLiteral("DNS principal: %1").arg(e);
            }
            if (!campoDns2->valor().trimmed().isEmpty()) {
                e = dominio::ip::validarIpv4(campoDns2->valor());
                if (!e.isEmpty())
                    return QStringLiteral("DNS reserva: %1").arg(e);
            }
            return QString();
        });
        d.definirBotoes(novo ? QStringLiteral("Criar servidor") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                        QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;

        salvar.placa = campoPlaca->valor().trimmed();
        salvar.nomeDoServico = campoServico->valor().trimmed();
        salvar.nomeDoConcentrador = campoConcentrador->valor().trimmed();
        salvar.perfilPadrao = seletorPerfil->currentData().toString();
        salvar.maximoDeSessoes = servidorNumeroDoCampo(campoMaximo->valor());
        // An empty MTU or MRU is the server's usual value, not 0.
        salvar.mtu =
            campoMtu->valor().trimmed().isEmpty() ? kMtuPadraoDoServidor : servidorNumeroDoCampo(campoMtu->valor());
        salvar.mru =
            campoMru->valor().trimmed().isEmpty() ? kMtuPadraoDoServidor : servidorNumeroDoCampo(campoMru->valor());
        salvar.intervaloDeVerificacao = servidorNumeroDoCampo(campoIntervalo->valor());
        salvar.portaDeConsole = servidorNumeroDoCampo(campoConsole->valor());
        salvar.dnsPrimario = campoDns1->valor().trimmed();
        salvar.dnsSecundario = campoDns2->valor().trimmed();
        salvar.authPap = caixaPap->isChecked();
        salvar.authChap = caixaChap->isChecked();
        salvar.authMschap = caixaMschap->isChecked();
        salvar.umaSessaoPorUsuario = caixaUma->isChecked();
        salvar.proxyArp = caixaProxy->isChecked();
        salvar.ajusteDeMss = caixaMss->isChecked();
        salvar.ligado = caixaLigado->isChecked();
    }
    if (!novo && ppp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    if (!salvar.authPap && !salvar.authChap && !salvar.authMschap
        && !servidorAvisar(this, QStringLiteral("Este servidor não vai conferir senha"),
                           QStringLiteral("Sem PAP, CHAP nem MS-CHAP, <b>qualquer um que alcançar a placa %1 consegue "
                                          "conectar</b> — a lista de usuários deixa de valer para alguma coisa.")
                               .arg(escaparHtml(salvar.placa)),
                           Rotulo::Perigo, QStringLiteral("Salvar assim mesmo"), BotaoCyber::Perigo))
        return;
    if (salvar.authPap && !salvar.authChap && !salvar.authMschap
        && !servidorAvisar(this, QStringLiteral("A senha vai viajar legível"),
                           QStringLiteral("Com só o PAP ligado, a senha de cada cliente atravessa a rede <b>em texto "
                                          "claro</b>. Quem estiver no caminho lê."),
                           Rotulo::Atencao, QStringLiteral("Continuar"), BotaoCyber::Atencao))
        return;
    enviarDoEditor(
        {{}, recusa}, conferenciaDoServidor(salvar), [this, servidor, novo, salvar] { enviar(servidor, novo, salvar); },
        [this, servidor, novo, salvar](const dominio::ResultadoDeAlteracao& x) { editar(servidor, novo, salvar, x); });
}

void AbaPppServidoresPppoe::enviar(const ppp::ServidorPppoe& servidor, bool novo, const ppp::ServidorPppoe& salvar)
{
    if (!novo && salvar.placa.compare(servidor.placa.trimmed(), Qt::CaseInsensitive) == 0) {
        gravar(servidor, novo, salvar);
        return;
    }
    // A new card: whether it already has a server is asked of the list read
    // right now, never of an old or missing one. That read is the save's own
    // (a read of the order): leaving the screen does not give it up.
    if (!listas->comecarConferencia())
        return;
    const QString chave = QStringLiteral("servidor:salvar");
    if (!comecarOrdem(chave)) {
        listas->terminarConferencia();
        return;
    }
    listas->conferirServidores(contextoDaOrdem(),
                               [this, servidor, novo, salvar, chave](bool lidos, const QString& erro) {
                                   listas->terminarConferencia();
                                   salvarConferido(servidor, novo, salvar, lidos, erro, chave);
                               });
}

void AbaPppServidoresPppoe::gravar(const ppp::ServidorPppoe& original, bool novo, const ppp::ServidorPppoe& salvar,
                                   const QString& chave)
{
    ppp::salvarServidorPppoe(
        this, salvar,
        concluirEditor([this, original, novo,
                        salvar](const dominio::ResultadoDeAlteracao& x) { editar(original, novo, salvar, x); },
                       {}, chave, conferenciaDoServidor(salvar)));
}

void AbaPppServidoresPppoe::salvarConferido(const ppp::ServidorPppoe& original, bool novo,
                                            const ppp::ServidorPppoe& salvar, bool lidos, const QString& erro,
                                            const QString& chave)
{
    if (!lidos) {
        // Said as the save's outcome; the editor opens again on the typing.
        concluirEditor([this, original, novo,
                        salvar](const dominio::ResultadoDeAlteracao& x) { editar(original, novo, salvar, x); },
                       {}, chave)(dominio::ResultadoDeAlteracao{
            false, {}, QStringLiteral("%1 (%2)").arg(kServidoresNaoLidos, erro), {}, false});
        return;
    }
    const QList<ppp::ServidorPppoe>& servidores = listas->servidores();
    const bool servida = std::any_of(servidores.cbegin(), servidores.cend(), [&](const auto& s) {
        return s.placa.trimmed().compare(salvar.placa, Qt::CaseInsensitive) == 0;
    });
    if (!servida) {
        gravar(original, novo, salvar, chave);
        return;
    }
    perguntarAntesDeEnviar(
        [this, salvar] {
            return servidorAvisar(this, QStringLiteral("Esta placa já tem um servidor"),
                                  QStringLiteral("A placa <b>%1</b> já atende quem disca. Salvar aqui <b>substitui</b> "
                                                 "aquela configuração.")
                                      .arg(escaparHtml(salvar.placa)),
                                  Rotulo::Perigo, QStringLiteral("Substituir"), BotaoCyber::Atencao);
        },
        [this, original, novo, salvar, chave] { gravar(original, novo, salvar, chave); },
        QStringLiteral("o servidor da placa %1").arg(textoIsolado(salvar.placa)),
        [this, original, novo, salvar](const dominio::ResultadoDeAlteracao& x) { editar(original, novo, salvar, x); },
        chave);
}

void AbaPppServidoresPppoe::confirmarLimpar(const ppp::ServidorPppoe& servidorDaLinha)
{
    if (recusarSeSomenteLeitura())
        return;
    // The card as it is sent: trimmed (the typed word is compared trimmed too).
    const QString placa = servidorDaLinha.placa.trimmed();
    {
        Dialogo d(QStringLiteral("Apagar os arquivos do servidor da placa %1?").arg(placa), this);
        d.acrescentarTexto(QStringLiteral("Isto <b>não é</b> o mesmo que remover o servidor: os arquivos que ele usa "
                                          "no equipamento são apagados do disco."),
                           Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Serve para quando o servidor não sobe e a configuração dele está corrompida "
                                          "— depois disso, aplique de novo para o equipamento reescrevê-los."),
                           Rotulo::Fraco);
        d.acrescentarTexto(QStringLiteral("Quem estiver conectado por esta placa <b>cai</b>."), Rotulo::Perigo);
        d.exigirDigitar(placa);
        d.definirBotoes(QStringLiteral("Apagar os arquivos"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    ppp::limparServidorPppoe(this, placa, concluirAlteracao());
}

void AbaPppServidoresPppoe::confirmarRemocao(const ppp::ServidorPppoe& servidorDaLinha)
{
    if (recusarSeSomenteLeitura())
        return;
    // The card as it is sent: trimmed (the typed word is compared trimmed too).
    const QString placa = servidorDaLinha.placa.trimmed();
    {
        Dialogo d(QStringLiteral("Remover o servidor da placa %1?").arg(placa), this);
        d.acrescentarTexto(
            QStringLiteral("O equipamento deixa de atender quem disca pela placa <b>%1</b>.").arg(escaparHtml(placa)),
            Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Quem estiver conectado por ela <b>cai na hora</b>."), Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Os usuários, perfis e faixas continuam cadastrados."), Rotulo::Fraco);
        d.exigirDigitar(placa);
        d.definirBotoes(QStringLiteral("Remover servidor"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    ppp::removerServidorPppoe(this, placa, concluirAlteracao());
}

} // namespace zuna
