#include "ppp/AbaPppSessoes.h"

#include "core/Pedidos.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Dialogo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace ppp = dominio::ppp;
using dominio::ppp::Familia;

namespace {

const QString kSessoesVazio = QStringLiteral("—");
const QString kErroAoBuscarConexoes = QStringLiteral("Erro ao buscar conexões.");
// Rows a sessions table shows at most (each PPPoE row carries a button); the
// count line says when the list was longer.
constexpr int kLimiteDeSessoes = 500;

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

    tabelaSessoes = new TabelaDeWidgets;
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
    tabelaSessoes->setColumnCount(int(titulos.size()));
    tabelaSessoes->setHorizontalHeaderLabels(titulos);
    QHeaderView* cabecalho = tabelaSessoes->horizontalHeader();
    // The user (first in both) takes the remaining width.
    for (int c = 1; c < titulos.size(); ++c)
        cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(ColUsuario, QHeaderView::Stretch);
    tabelaSessoes->verticalHeader()->setDefaultSectionSize(34);
    tabelaSessoes->definirMensagemVazia(QStringLiteral("Ninguém conectado agora."));
    coluna->addWidget(tabelaSessoes, 1);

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
    painelDosAvisosL2tp = new QScrollArea;
    painelDosAvisosL2tp->setObjectName(QStringLiteral("painelDosAvisosL2tp"));
    painelDosAvisosL2tp->setFrameShape(QFrame::NoFrame);
    painelDosAvisosL2tp->setWidgetResizable(true);
    painelDosAvisosL2tp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    painelDosAvisosL2tp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    painelDosAvisosL2tp->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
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
    if (!pppoe()) {
        ppp::pedirSessoesL2tp(this,
                              [this](bool ok, const QList<ppp::SessaoAtiva>& sessoes,
                                     const ppp::DiagnosticoL2tp& diagnostico, const QString& erro) {
                                  if (ok) {
                                      aplicarSessoes(sessoes);
                                      mostrarDiagnostico(diagnostico);
                                  } else {
                                      mostrarErro(erro);
                                  }
                              });
        return;
    }
    ppp::pedirServidoresPppoe(this, [this](bool ok, const QList<ppp::ServidorPppoe>& servidores, const QString& erro) {
        if (!ok) {
            mostrarErro(erro);
            return;
        }
        listas->guardarServidores(servidores);
        if (servidores.isEmpty()) {
            aplicarSessoes({});
            return;
        }
        // Only the first server's card; the card travels with its reply.
        const QString placa = servidores.first().placa;
        placaPedida = placa;
        ppp::pedirSessoesPppoe(this, placa,
                               [this, placa](bool ok, const QList<ppp::SessaoAtiva>& sessoes, const QString& erro) {
                                   if (ok)
                                       aplicarSessoes(sessoes, placa);
                                   else
                                       mostrarErro(erro);
                               });
    });
}

void AbaPppSessoes::aplicarSessoes(const QList<ppp::SessaoAtiva>& sessoes, const QString& placa)
{
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(std::min<qsizetype>(sessoes.size(), kLimiteDeSessoes));
    for (qsizetype i = 0; i < sessoes.size() && i < kLimiteDeSessoes; ++i) {
        const ppp::SessaoAtiva& x = sessoes.at(i);
        LinhaDaTabelaDeWidgets l;
        if (pppoe()) {
            l.textos = QStringList(NumColunasPppoe);
            l.textos[ColUsuario] = sessoesOuTraco(x.usuario);
            l.textos[ColEndereco] = sessoesOuTraco(x.ip);
            l.textos[ColMac] = sessoesOuTraco(x.mac);
            l.textos[ColConectadoHa] = sessoesOuTraco(ppp::formatarTempoNoAr(x.tempoNoAr));
            l.textos[ColInterface] = sessoesOuTraco(x.interface);
        } else {
            l.textos = QStringList(NumColunasL2tp);
            l.textos[ColUsuarioL2tp] = sessoesOuTraco(x.usuario);
            l.textos[ColEnderecoL2tp] = sessoesOuTraco(x.ip);
            l.textos[ColLigacao] = sessoesOuTraco(x.bundle);
            l.textos[ColOrigem] = sessoesOuTraco(x.origem);
        }
        linhas.append(l);
    }
    tabelaSessoes->clearContents();
    tabelaSessoes->setRowCount(0);
    const int deixadas = tabelaSessoes->preencherEmLote(linhas, kLimiteDeSessoes) + int(sessoes.size() - linhas.size());

    if (pppoe()) {
        const bool pode = Tela::podeAlterar();
        // The card this list was read for: each row's drop names it.
        const QString placaDaLista = placa.isEmpty() ? placaPedida : placa;
        for (int i = 0; i < tabelaSessoes->rowCount(); ++i) {
            const ppp::SessaoAtiva x = sessoes.at(i);
            const bool temLink = !x.link.isEmpty();
            BotaoDeAcao* derrubar =
                acaoDeLinha(QStringLiteral("desconectar"), QStringLiteral("esta conexão"), pode && temLink);
            definirDicaSimples(derrubar,
                               temLink ? QStringLiteral("Derrubar a conexão de %1").arg(x.usuario)
                                       : QStringLiteral("Este equipamento ainda não informa o link da sessão "
                                                        "— atualize os binários do Zuna para poder derrubar "
                                                        "a conexão por aqui."));
            connect(derrubar, &BotaoDeAcao::clicked, this,
                    [this, x, placaDaLista] { confirmarDesconexao(x, placaDaLista); });
            tabelaSessoes->setCellWidget(i, ColAcoes, celulaDeAcoes({derrubar}));
        }
    }

    QString contagem = QStringLiteral("%1 conexão(ões) agora.").arg(sessoes.size());
    if (deixadas > 0)
        contagem += QStringLiteral(" Mostrando as primeiras %1.").arg(tabelaSessoes->rowCount());
    contagemSessoes->definirTexto(contagem);
    contagemSessoes->definirCor(Rotulo::Fraco);
}

void AbaPppSessoes::mostrarErro(const QString& erro)
{
    tabelaSessoes->clearContents();
    tabelaSessoes->setRowCount(0);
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
    botaoLiberar->setEnabled(pode && !liberando);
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
        botaoLiberar->setEnabled(false);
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
