#include "ppp/AbaPppSessoes.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;
using dominio::ppp::Familia;

namespace {

const QString kSessoesVazio = QStringLiteral("—");
const QString kErroAoBuscarConexoes = QStringLiteral("Erro ao buscar conexões.");

QString sessoesOuTraco(const QString& valor)
{
    return valor.isEmpty() ? kSessoesVazio : valor;
}

Rotulo* sessoesRotulo(const QString& texto, int tamanho, Rotulo::Cor cor, bool negrito)
{
    auto* r = new Rotulo(texto, tamanho, cor);
    r->definirNegrito(negrito);
    r->definirQuebraDeLinha(true);
    r->hide();
    return r;
}

} // namespace

AbaPppSessoes::AbaPppSessoes(ListasDaFamiliaPpp* listas, QWidget* pai) : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* linha = new QHBoxLayout;
    contagemSessoes = new Rotulo(QString(), 11, Rotulo::Fraco);
    contagemSessoes->setObjectName(QStringLiteral("contagemSessoes"));
    linha->addWidget(contagemSessoes, 1);
    botaoAtualizar = new BotaoCyber(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra);
    botaoAtualizar->setObjectName(QStringLiteral("botaoAtualizarSessoes"));
    botaoAtualizar->definirCompacto(true);
    connect(botaoAtualizar, &BotaoCyber::clicked, this, [this] { recarregar(); });
    linha->addWidget(botaoAtualizar);
    coluna->addLayout(linha);

    if (!pppoe())
        montarTuneisPresos(coluna);

    tabelaSessoes = new TabelaCyber;
    tabelaSessoes->setObjectName(QStringLiteral("tabelaSessoes"));
    QStringList titulos;
    if (pppoe()) {
        titulos = QStringList(NumColunasPppoe);
        titulos[ColUsuario] = QStringLiteral("USUÁRIO");
        titulos[ColEndereco] = QStringLiteral("ENDEREÇO");
        titulos[ColMac] = QStringLiteral("MAC DO CLIENTE");
        titulos[ColConectadoHa] = QStringLiteral("CONECTADO HÁ");
        titulos[ColInterface] = QStringLiteral("INTERFACE");
        titulos[ColAcoes] = QStringLiteral("AÇÕES");
    } else {
        titulos = QStringList(NumColunasL2tp);
        titulos[ColUsuarioL2tp] = QStringLiteral("USUÁRIO");
        titulos[ColEnderecoL2tp] = QStringLiteral("ENDEREÇO");
        titulos[ColLigacao] = QStringLiteral("LIGAÇÃO");
        titulos[ColOrigem] = QStringLiteral("DE ONDE");
    }
    // The user (first in both) takes the remaining width.
    pecasPpp::formatarTabelaDeObjetos(tabelaSessoes, titulos, ColUsuario, QStringLiteral("Ninguém conectado agora."));
    tabelaSessoes->definirColunaDoNome(ColUsuario);
    tabelaSessoes->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    if (pppoe())
        tabelaSessoes->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    if (!pppoe())
        tabelaSessoes->definirTipoDaColuna(ColOrigem, TipoDeColuna::Endereco);
    tabelaEmLote::soltarAoSair(tabelaSessoes, this, geracaoDasLinhas, mostrados, {},
                               TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaSessoes, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaSessoes->definirResumo(contagemSessoes, [this](int linhas) {
        return dominio::contagemComIlegiveis(QStringLiteral("%1 conexão(ões) agora.").arg(linhas), ilegiveisMostradas,
                                             QStringLiteral("conexão"), QStringLiteral("conexões"), true);
    });

    auto* nota = new Rotulo(
        pppoe() ? QStringLiteral("Derrubar uma conexão não bloqueia o cliente: ele costuma discar de novo em segundos. "
                                 "Para tirar alguém de vez, desative o usuário na aba Usuários.")
                : QStringLiteral("Esta lista é só para ver. Para derrubar alguém, bloqueie o usuário e reinicie o "
                                 "servidor."),
        11, Rotulo::Fraco);
    nota->definirQuebraDeLinha(true);
    coluna->addWidget(nota);
}

bool AbaPppSessoes::pppoe() const
{
    return listas->familia() == Familia::Pppoe;
}

void AbaPppSessoes::montarTuneisPresos(QVBoxLayout* coluna)
{
    // The notices list tunnels and addresses and wrap: on a short window (or
    // a font with taller lines) they scroll in their own panel instead of
    // pushing the screen past the window's height.
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudoDosAvisosL2tp"));
    auto* avisos = new QVBoxLayout(conteudo);
    avisos->setContentsMargins(0, 0, 0, 0);
    avisos->setSpacing(coluna->spacing());
    painelDosAvisosL2tp = areaDeRolagem::criar();
    painelDosAvisosL2tp->setObjectName(QStringLiteral("painelDosAvisosL2tp"));
    painelDosAvisosL2tp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    painelDosAvisosL2tp->setWidget(conteudo);
    painelDosAvisosL2tp->hide();
    coluna->addWidget(painelDosAvisosL2tp);

    avisoChecagemL2tp = sessoesRotulo(QString(), 12, Rotulo::Perigo, true);
    avisoChecagemL2tp->setObjectName(QStringLiteral("avisoChecagemL2tp"));
    avisos->addWidget(avisoChecagemL2tp);

    linhaTuneisPresos = new QWidget;
    linhaTuneisPresos->setObjectName(QStringLiteral("linhaTuneisPresos"));
    auto* linhaDosTuneis = new QHBoxLayout(linhaTuneisPresos);
    linhaDosTuneis->setContentsMargins(0, 0, 0, 0);
    linhaDosTuneis->setSpacing(10);
    avisoTuneisPresos = new Rotulo(QString(), 12, Rotulo::Atencao);
    avisoTuneisPresos->setObjectName(QStringLiteral("avisoTuneisPresos"));
    avisoTuneisPresos->definirNegrito(true);
    avisoTuneisPresos->definirQuebraDeLinha(true);
    linhaDosTuneis->addWidget(avisoTuneisPresos, 1);
    botaoLiberar = new BotaoCyber(QStringLiteral("LIBERAR"), BotaoCyber::Atencao);
    botaoLiberar->setObjectName(QStringLiteral("botaoLiberar"));
    botaoLiberar->definirCompacto(true);
    connect(botaoLiberar, &BotaoCyber::clicked, this, [this] { liberarTuneisPresos(); });
    linhaDosTuneis->addWidget(botaoLiberar, 0, Qt::AlignTop);
    linhaTuneisPresos->hide();
    avisos->addWidget(linhaTuneisPresos);

    avisoIpsecSemResposta = sessoesRotulo(QString(), 12, Rotulo::Ciano, false);
    avisoIpsecSemResposta->setObjectName(QStringLiteral("avisoIpsecSemResposta"));
    avisos->addWidget(avisoIpsecSemResposta);
    avisos->addStretch(1);
}

void AbaPppSessoes::aoEntrar()
{
    recarregar();
}

void AbaPppSessoes::recarregar()
{
    // The sessions are read on a pool thread: an older list may come after a
    // newer one, and only the read asked for last is shown.
    const int leitura = ++ultimaLeitura;
    if (!pppoe()) {
        ppp::pedirSessoesL2tp(this,
                              [this, leitura](bool ok, const dominio::leitura::ListaLida<ppp::SessaoAtiva>& sessoes,
                                              const ppp::DiagnosticoL2tp& diagnostico, const QString& erro) {
                                  if (leitura != ultimaLeitura)
                                      return;
                                  if (ok) {
                                      aplicarSessoes(sessoes, QString(), sessoes.ilegiveis);
                                      mostrarDiagnostico(diagnostico);
                                  } else {
                                      mostrarErro(erro);
                                  }
                              });
        return;
    }
    ppp::pedirServidoresPppoe(
        this,
        [this, leitura](bool ok, const dominio::leitura::ListaLida<ppp::ServidorPppoe>& servidores,
                        const QString& erro) {
            if (!ok) {
                mostrarErro(erro);
                return;
            }
            listas->guardarServidores(servidores, servidores.ilegiveis);
            if (servidores.isEmpty()) {
                aplicarSessoes({});
                return;
            }
            // Only the first server's card; the card travels with its reply.
            const QString placa = servidores.first().placa;
            placaPedida = placa;
            ppp::pedirSessoesPppoe(this, placa,
                                   [this, placa, leitura](bool ok,
                                                          const dominio::leitura::ListaLida<ppp::SessaoAtiva>& sessoes,
                                                          const QString& erro) {
                                       if (leitura != ultimaLeitura)
                                           return;
                                       if (ok)
                                           aplicarSessoes(sessoes, placa, sessoes.ilegiveis);
                                       else
                                           mostrarErro(erro);
                                   });
        });
}

namespace {

QList<LinhaDaTabela> linhasDasSessoes(const QList<ppp::SessaoAtiva>& sessoes, bool pppoe)
{
    using A = AbaPppSessoes;
    QList<LinhaDaTabela> linhas;
    linhas.reserve(sessoes.size());
    for (const ppp::SessaoAtiva& x : sessoes) {
        LinhaDaTabela l;
        if (pppoe) {
            l.textos = QStringList(A::NumColunasPppoe);
            l.textos[A::ColUsuario] = sessoesOuTraco(x.usuario);
            l.textos[A::ColEndereco] = sessoesOuTraco(x.ip);
            l.textos[A::ColMac] = sessoesOuTraco(x.mac);
            l.textos[A::ColConectadoHa] = sessoesOuTraco(ppp::formatarTempoNoAr(x.tempoNoAr));
            l.textos[A::ColInterface] = sessoesOuTraco(x.interface);
        } else {
            l.textos = QStringList(A::NumColunasL2tp);
            l.textos[A::ColUsuarioL2tp] = sessoesOuTraco(x.usuario);
            l.textos[A::ColEnderecoL2tp] = sessoesOuTraco(x.ip);
            l.textos[A::ColLigacao] = sessoesOuTraco(x.bundle);
            l.textos[A::ColOrigem] = sessoesOuTraco(x.origem);
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppSessoes::aplicarSessoes(const QList<ppp::SessaoAtiva>& sessoes, const QString& placa, qsizetype ilegiveis)
{
    // The card this list was read for: each row's drop names it.
    const QString placaDaLista = placa.isEmpty() ? placaPedida : placa;
    const bool dePppoe = pppoe();
    pecasPpp::montarLinhas<ppp::SessaoAtiva>(
        this, geracaoDasLinhas, sessoes,
        [dePppoe](const QList<ppp::SessaoAtiva>& lista) { return linhasDasSessoes(lista, dePppoe); },
        [this, placaDaLista, ilegiveis](const QList<ppp::SessaoAtiva>& lista, QList<LinhaDaTabela>& linhas) {
            ilegiveisMostradas = ilegiveis;
            mostrar(lista, placaDaLista, linhas);
        });
}

void AbaPppSessoes::mostrar(const QList<ppp::SessaoAtiva>& sessoes, const QString& placaDaLista,
                            QList<LinhaDaTabela>& linhas)
{
    QList<ppp::SessaoAtiva> antigos = std::exchange(mostrados, sessoes);
    if (pppoe()) {
        const bool pode = Tela::podeAlterar();
        // Each row drops the session as read at this fill, on the card it was read for.
        tabelaSessoes->definirAcoes(ColAcoes, [this, sessoes, placaDaLista, pode](int linha) -> QList<AcaoDaLinha> {
            if (linha < 0 || linha >= sessoes.size())
                return {};
            const ppp::SessaoAtiva x = sessoes.at(linha);
            const bool temLink = !x.link.isEmpty();
            AcaoDaLinha derrubar =
                AcaoDaLinha::icone(QStringLiteral("desconectar"), QStringLiteral("esta conexão"), pode && temLink,
                                   [this, x, placaDaLista] { confirmarDesconexao(x, placaDaLista); });
            if (!temLink)
                derrubar.dica = QStringLiteral("Este equipamento ainda não informa o link da sessão — atualize os "
                                               "binários do Zuna para poder derrubar a conexão por aqui.");
            // Enabled, its words are the icon's ("Derrubar esta conexão"), and
            // the row's menu and assistive technology add the row's name.
            return {derrubar};
        });
    }
    contagemSessoes->definirCor(Rotulo::Fraco);
    tabelaEmLote::preencher(tabelaSessoes, std::move(linhas), ColUsuario);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppSessoes::mostrarErro(const QString& erro)
{
    ++geracaoDasLinhas; // a list still being built is no longer shown
    tabelaSessoes->preencherEmLote({});
    tabelaSessoes->marcarFalhaDeLeitura(kErroAoBuscarConexoes);
    // Written after the table emptied its count.
    contagemSessoes->definirTexto(kErroAoBuscarConexoes);
    contagemSessoes->definirCor(Rotulo::Perigo);
    if (!pppoe())
        mostrarDiagnostico(ppp::DiagnosticoL2tp{}); // hides the stuck-tunnel notices
    mostrarAviso(erro.isEmpty() ? kErroAoBuscarConexoes : erro, Rotulo::Perigo);
}

void AbaPppSessoes::confirmarDesconexao(const ppp::SessaoAtiva& sessaoDaLinha, const QString& placaDaLinha)
{
    // Our own copies: a reload during the dialog rebuilds the row that opened it.
    const ppp::SessaoAtiva sessao = sessaoDaLinha;
    const QString placa = placaDaLinha;
    if (recusarSeSomenteLeitura())
        return;
    if (sessao.link.isEmpty()) {
        mostrarAviso(QStringLiteral("Este equipamento não informa o link da sessão — atualize os binários do Zuna "
                                    "para derrubar conexões por aqui."),
                     Rotulo::Perigo);
        return;
    }
    if (placa.isEmpty()) {
        mostrarAviso(QStringLiteral("Não sei de qual servidor é esta conexão. Atualize a lista e tente de novo."),
                     Rotulo::Perigo);
        return;
    }
    {
        Dialogo d(
            QStringLiteral("Derrubar a conexão de %1?").arg(sessao.usuario.isEmpty() ? sessao.link : sessao.usuario),
            this);
        d.acrescentarTexto(QStringLiteral("A conexão cai <b>agora</b>: quem está do outro lado perde o acesso no meio "
                                          "do que estiver fazendo."),
                           Rotulo::Texto);
        if (!sessao.ip.isEmpty() || !sessao.interface.isEmpty())
            d.acrescentarTexto(
                QStringLiteral("Endereço %1 · interface %2")
                    .arg(escaparHtml(sessoesOuTraco(sessao.ip)), escaparHtml(sessoesOuTraco(sessao.interface))),
                Rotulo::Fraco);
        d.acrescentarTexto(QStringLiteral("Isto <b>não bloqueia</b> o cliente: o roteador dele costuma discar de novo "
                                          "em segundos. Para tirar de vez, desative o usuário na aba Usuários."),
                           Rotulo::Atencao);
        d.definirBotoes(QStringLiteral("Derrubar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    ppp::desconectarSessaoPppoe(this, placa, sessao.link, concluirAlteracao());
}

// ---- stuck tunnels (L2TP)

void AbaPppSessoes::mostrarDiagnostico(const ppp::DiagnosticoL2tp& diagnostico)
{
    if (!linhaTuneisPresos)
        return;
    const auto mostrar = [](Rotulo* r, const QString& texto) {
        r->definirTexto(texto);
        r->setVisible(!texto.isEmpty());
    };
    mostrar(avisoChecagemL2tp, ppp::descreverFalhaNaChecagem(diagnostico));
    const QString presos = ppp::descreverTuneisPresos(diagnostico);
    avisoTuneisPresos->definirTexto(presos);
    linhaTuneisPresos->setVisible(!presos.isEmpty());
    const bool pode = Tela::podeAlterar();
    foco::definirDisponivel(botaoLiberar, pode && !liberando);
    botaoLiberar->setToolTip(!pode ? dominio::kSomenteLeitura
                                   : QStringLiteral("Libera os túneis presos sem reiniciar nada — quem está "
                                                    "conectado continua conectado"));
    mostrar(avisoIpsecSemResposta, ppp::descreverIpsecSemResposta(diagnostico));
    painelDosAvisosL2tp->setVisible(!avisoChecagemL2tp->isHidden() || !linhaTuneisPresos->isHidden()
                                    || !avisoIpsecSemResposta->isHidden());
}

void AbaPppSessoes::liberarTuneisPresos()
{
    if (recusarSeSomenteLeitura())
        return;
    if (liberando)
        return; // one release at a time
    liberando = true;
    if (botaoLiberar)
        foco::definirDisponivel(botaoLiberar, false);
    // The answer is a read (how many were freed): its text is the change's message.
    auto concluir = concluirAlteracao([this](const dominio::ResultadoDeAlteracao&) { liberando = false; });
    ppp::liberarTuneisPresosL2tp(this,
                                 [concluir](bool ok, const ppp::LiberacaoDeTuneis& liberacao, const QString& erro) {
                                     dominio::ResultadoDeAlteracao r;
                                     r.ok = ok;
                                     r.mensagem = ok ? ppp::descreverLiberacao(liberacao) : QString();
                                     r.erro = erro;
                                     concluir(r); // the reload's diagnosis enables LIBERAR again
                                 });
}

} // namespace zuna
