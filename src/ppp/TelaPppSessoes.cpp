// The "Conexões" (active sessions) sub-tabs of both server families: the
// list, its failure display and, for PPPoE, dropping one session.
#include "ppp/TelaPpp.h"

#include "core/Pedidos.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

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

TelaPpp::SessoesDaFamilia& TelaPpp::sessoesDe(Familia familia)
{
    return int(familia) == 0 ? sessoesPppoe : sessoesL2tp;
}

QWidget* TelaPpp::montarAbaSessoes(Familia familia)
{
    const bool pppoe = int(familia) == 0;
    SessoesDaFamilia& s = sessoesDe(familia);

    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* linha = new QHBoxLayout;
    s.contagem = new Rotulo(QString(), 11, Rotulo::Fraco);
    s.contagem->setObjectName(QStringLiteral("contagemSessoes"));
    linha->addWidget(s.contagem, 1);
    s.botaoAtualizar = new BotaoCyber(QStringLiteral("ATUALIZAR"), BotaoCyber::Neutra);
    s.botaoAtualizar->setObjectName(QStringLiteral("botaoAtualizarSessoes"));
    s.botaoAtualizar->definirCompacto(true);
    connect(s.botaoAtualizar, &BotaoCyber::clicked, this, [this] { recarregar(); });
    linha->addWidget(s.botaoAtualizar);
    coluna->addLayout(linha);

    if (!pppoe) {
        avisoChecagemL2tp = sessoesRotulo(QString(), 12, Rotulo::Perigo, true);
        avisoChecagemL2tp->setObjectName(QStringLiteral("avisoChecagemL2tp"));
        coluna->addWidget(avisoChecagemL2tp);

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
        coluna->addWidget(linhaTuneisPresos);

        avisoIpsecSemResposta = sessoesRotulo(QString(), 12, Rotulo::Ciano, false);
        avisoIpsecSemResposta->setObjectName(QStringLiteral("avisoIpsecSemResposta"));
        coluna->addWidget(avisoIpsecSemResposta);
    }

    s.tabela = new TabelaCyber;
    s.tabela->setObjectName(QStringLiteral("tabelaSessoes"));
    const QStringList titulos = pppoe
        ? QStringList{QStringLiteral("USUÁRIO"),      QStringLiteral("ENDEREÇO"),  QStringLiteral("MAC DO CLIENTE"),
                      QStringLiteral("CONECTADO HÁ"), QStringLiteral("INTERFACE"), QStringLiteral("AÇÕES")}
        : QStringList{QStringLiteral("USUÁRIO"), QStringLiteral("ENDEREÇO"), QStringLiteral("LIGAÇÃO"),
                      QStringLiteral("DE ONDE")};
    s.tabela->setColumnCount(int(titulos.size()));
    s.tabela->setHorizontalHeaderLabels(titulos);
    QHeaderView* cabecalho = s.tabela->horizontalHeader();
    for (int c = 1; c < titulos.size(); ++c)
        cabecalho->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
    s.tabela->verticalHeader()->setDefaultSectionSize(34);
    s.tabela->definirMensagemVazia(QStringLiteral("Ninguém conectado agora."));
    coluna->addWidget(s.tabela, 1);

    auto* nota = new Rotulo(
        pppoe ? QStringLiteral("Derrubar uma conexão não bloqueia o cliente: ele costuma discar de novo em segundos. "
                               "Para tirar alguém de vez, desative o usuário na aba Usuários.")
              : QStringLiteral("Esta lista é só para ver. Para derrubar alguém, bloqueie o usuário e reinicie o "
                               "servidor."),
        11, Rotulo::Fraco);
    nota->definirQuebraDeLinha(true);
    coluna->addWidget(nota);
    return pagina;
}

void TelaPpp::recarregarConexoesPppoe()
{
    ppp::pedirServidoresPppoe(this, [this](bool ok, const QList<ppp::ServidorPppoe>& servidores, const QString& erro) {
        if (!ok) {
            mostrarErroDeSessoes(Familia::Pppoe, erro);
            return;
        }
        aplicarServidoresPppoe(servidores);
        if (servidores.isEmpty()) {
            aplicarSessoes(Familia::Pppoe, {});
            return;
        }
        // Only the first server's card; the card travels with its reply.
        const QString placa = servidores.first().placa;
        placaDasSessoes = placa;
        ppp::pedirSessoesPppoe(this, placa,
                               [this, placa](bool ok, const QList<ppp::SessaoAtiva>& sessoes, const QString& erro) {
                                   if (ok)
                                       aplicarSessoes(Familia::Pppoe, sessoes, placa);
                                   else
                                       mostrarErroDeSessoes(Familia::Pppoe, erro);
                               });
    });
}

void TelaPpp::aplicarSessoes(Familia familia, const QList<ppp::SessaoAtiva>& sessoes, const QString& placa)
{
    SessoesDaFamilia& s = sessoesDe(familia);
    if (!s.tabela)
        return;
    const bool pppoe = int(familia) == 0;

    QList<LinhaDaTabela> linhas;
    linhas.reserve(std::min<qsizetype>(sessoes.size(), kLimiteDeSessoes));
    for (qsizetype i = 0; i < sessoes.size() && i < kLimiteDeSessoes; ++i) {
        const ppp::SessaoAtiva& x = sessoes.at(i);
        LinhaDaTabela l;
        if (pppoe)
            l.textos = {sessoesOuTraco(x.usuario),   sessoesOuTraco(x.ip),
                        sessoesOuTraco(x.mac),       sessoesOuTraco(ppp::formatarTempoNoAr(x.tempoNoAr)),
                        sessoesOuTraco(x.interface), QString()};
        else
            l.textos = {sessoesOuTraco(x.usuario), sessoesOuTraco(x.ip), sessoesOuTraco(x.bundle),
                        sessoesOuTraco(x.origem)};
        linhas.append(l);
    }
    s.tabela->clearContents();
    s.tabela->setRowCount(0);
    const int deixadas = s.tabela->preencherEmLote(linhas, kLimiteDeSessoes) + int(sessoes.size() - linhas.size());

    if (pppoe) {
        const bool pode = podeAlterar();
        // The card this list was read for: each row's drop names it.
        const QString placaDaLista = placa.isEmpty() ? placaDasSessoes : placa;
        for (int i = 0; i < s.tabela->rowCount(); ++i) {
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
            s.tabela->setCellWidget(i, 5, celulaDeWidgets({derrubar}));
        }
    }

    QString contagem = QStringLiteral("%1 conexão(ões) agora.").arg(sessoes.size());
    if (deixadas > 0)
        contagem += QStringLiteral(" Mostrando as primeiras %1.").arg(s.tabela->rowCount());
    s.contagem->definirTexto(contagem);
    s.contagem->definirCor(Rotulo::Fraco);
}

void TelaPpp::mostrarErroDeSessoes(Familia familia, const QString& erro)
{
    SessoesDaFamilia& s = sessoesDe(familia);
    if (s.tabela) {
        s.tabela->clearContents();
        s.tabela->setRowCount(0);
    }
    if (s.contagem) {
        s.contagem->definirTexto(kErroAoBuscarConexoes);
        s.contagem->definirCor(Rotulo::Perigo);
    }
    if (int(familia) != 0)
        mostrarDiagnosticoL2tp(ppp::DiagnosticoL2tp{}); // hides the stuck-tunnel notices
    mostrarStatus(erro.isEmpty() ? kErroAoBuscarConexoes : erro, Rotulo::Perigo);
}

void TelaPpp::confirmarDesconexao(const ppp::SessaoAtiva& sessaoDaLinha, const QString& placaDaLinha)
{
    // Our own copies: a reload during the dialog rebuilds the row that opened it.
    const ppp::SessaoAtiva sessao = sessaoDaLinha;
    const QString placa = placaDaLinha;
    if (recusarSomenteLeitura())
        return;
    if (sessao.link.isEmpty()) {
        mostrarStatus(QStringLiteral("Este equipamento não informa o link da sessão — atualize os binários do Zuna "
                                     "para derrubar conexões por aqui."),
                      Rotulo::Perigo);
        return;
    }
    if (placa.isEmpty()) {
        mostrarStatus(QStringLiteral("Não sei de qual servidor é esta conexão. Atualize a lista e tente de novo."),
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
    ppp::desconectarSessaoPppoe(this, placa, sessao.link, [this](bool ok, const QString& m, const QString& e) {
        mostrarStatus(ok ? m : e, ok ? Rotulo::Ok : Rotulo::Perigo);
        recarregar();
    });
}

} // namespace zuna
