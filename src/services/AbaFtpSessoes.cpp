#include "services/AbaFtpSessoes.h"

#include "core/Formatos.h"
#include "services/PecasDeServico.h"
#include "shell/Relatorio.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zuna {

using dominio::ftp::SessaoDeFtp;
namespace ftp = dominio::ftp;

AbaFtpSessoes::AbaFtpSessoes(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    rotuloSessoes = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    topo->addWidget(rotuloSessoes, 1);
    const auto botao = [&](const char* texto, const char* dica) {
        auto* b = new BotaoCyber(QString::fromUtf8(texto), BotaoCyber::Neutra, this);
        b->definirCompacto(true);
        if (*dica)
            b->setToolTip(QString::fromUtf8(dica));
        topo->addWidget(b);
        return b;
    };
    BotaoCyber* atualizar = botao("ATUALIZAR", "");
    BotaoCyber* quemEntrou = botao("QUEM ENTROU", "Registro de quem conectou");
    BotaoCyber* movido = botao("O QUE FOI MOVIDO", "Registro de arquivos baixados e enviados");
    coluna->addLayout(topo);

    tabelaSessoes = new TabelaCyber(this);
    tabelaEmLote::formatar(tabelaSessoes,
                             {QStringLiteral("CONTA"), QStringLiteral("DE ONDE"), QStringLiteral("SITUAÇÃO"),
                              QStringLiteral("PARADO HÁ"), QStringLiteral("ARQUIVO"), QStringLiteral("AÇÕES")},
                             ColArquivo);
    tabelaSessoes->definirTipoDaColuna(ColOrigem, TipoDeColuna::Endereco);
    tabelaSessoes->definirTipoDaColuna(ColArquivo, TipoDeColuna::Caminho);
    tabelaSessoes->definirMensagemVazia(QStringLiteral("Ninguém conectado agora."));
    tabelaSessoes->definirColunaDoNome(ColConta);
    // The connections are read each time this tab is shown: a long list
    // goes while the tab (or the screen) is left, a build on its way with it.
    tabelaSessoes->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaSessoes, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas;
        tabelaSessoes->soltarFuncoesDasLinhas();
    });
    coluna->addWidget(tabelaSessoes, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaSessoes->definirResumo(rotuloSessoes, [this](int linhas) {
        return dominio::contagemComIlegiveis(QStringLiteral("%1 conexão(ões) agora.").arg(linhas), ilegiveisMostradas,
                                             QStringLiteral("conexão"), QStringLiteral("conexões"), true);
    });
    connect(this, &PaginaDeAba::ordensMudaram, tabelaSessoes->viewport(),
            [this] { tabelaSessoes->viewport()->update(); });

    connect(atualizar, &QAbstractButton::clicked, this, [this] {
        if (Tela* t = tela())
            t->recarregar();
    });
    connect(quemEntrou, &QAbstractButton::clicked, this,
            [this, quemEntrou] { mostrarRegistros(QStringLiteral("access"), quemEntrou); });
    connect(movido, &QAbstractButton::clicked, this,
            [this, movido] { mostrarRegistros(QStringLiteral("transfer"), movido); });
}

namespace {

QList<LinhaDaTabela> montarSessoes(const QList<SessaoDeFtp>& sessoes)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(sessoes.size());
    for (const SessaoDeFtp& s : sessoes) {
        LinhaDaTabela l;
        l.textos = {servicos::ouTraco(s.user), servicos::ouTraco(s.host), servicos::ouTraco(s.status),
                    servicos::ouTraco(s.idle), servicos::ouTraco(s.file), QString()};
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaFtpSessoes::aplicarSessoes(const QList<SessaoDeFtp>& sessoes, qsizetype ilegiveis)
{
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this, [sessoes] { return montarSessoes(sessoes); },
        [this, geracao, sessoes, ilegiveis](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            const bool pode = Tela::podeAlterar();
            tabelaSessoes->definirChaveDaLinha(
                [sessoes](int linha) { return QString::number(sessoes.value(linha).pid); });
            tabelaSessoes->definirAcoes(ColAcoes, [this, sessoes, pode](int linha) -> QList<AcaoDaLinha> {
                if (linha < 0 || linha >= sessoes.size())
                    return {};
                const SessaoDeFtp s = sessoes.at(linha);
                AcaoDaLinha derrubar = AcaoDaLinha::icone(QStringLiteral("desconectar"),
                                                          QStringLiteral("esta conexão"), pode,
                                                          [this, s] { confirmarDerrubar(s); });
                derrubar.dica = pode ? QStringLiteral("Derrubar esta conexão agora")
                                     : recusaSomenteLeitura(derrubar.texto);
                return {servicos::emAndamento(derrubar,
                                              ordemEmAndamento(QStringLiteral("derrubar:%1").arg(s.pid)))};
            });
            tabelaEmLote::preencher(tabelaSessoes, std::move(linhas), ColArquivo);
        });
}

void AbaFtpSessoes::confirmarDerrubar(SessaoDeFtp s)
{
    const QString chave = QStringLiteral("derrubar:%1").arg(s.pid);
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Derrubar a conexão de %1?").arg(s.user), this);
    d.acrescentarTexto(
        QStringLiteral("A conexão de <b>%1</b> (%2) cai agora.").arg(escaparHtml(s.user), escaparHtml(s.host)),
        Rotulo::Texto);
    if (!s.file.trimmed().isEmpty() && s.file != QStringLiteral("—"))
        d.acrescentarTexto(QStringLiteral("Há uma transferência em andamento (<b>%1</b>): o arquivo do outro lado fica "
                                          "<b>pela metade</b>.")
                               .arg(escaparHtml(s.file)),
                           Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Derrubar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    ftp::derrubarSessao(this, s.pid, concluirOrdem(chave));
}

void AbaFtpSessoes::mostrarRegistros(const QString& tipo, QWidget* botao)
{
    // One reading of a log at a time; its window opens only while this tab
    // is the one shown.
    const QString chave = QStringLiteral("registros:") + tipo;
    if (!comecarOrdem(chave, botao))
        return;
    mostrarAviso(QStringLiteral("Lendo os registros…"), Rotulo::Ok);
    ftp::pedirRegistros(
        this, tipo, kLinhasDoRegistro, [this, tipo, chave](bool ok, const QStringList& linhas, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            limparAviso();
            const QString titulo = tipo == QLatin1String("access") ? QStringLiteral("Quem entrou pelo FTP")
                                                                   : QStringLiteral("Arquivos baixados e enviados");
            abrirDialogoDaOrdem(chave, [this, titulo, linhas] {
                if (linhas.isEmpty())
                    DialogoAjuda::mostrar(this, titulo, QStringLiteral("<p>Nenhum registro ainda.</p>"));
                else
                    Relatorio::mostrar(this, titulo, QStringLiteral("Registros"), linhas.join(QLatin1Char('\n')));
            });
        });
}

} // namespace zuna
