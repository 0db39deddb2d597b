#include "services/AbaFtpSessoes.h"

#include "services/PecasDeServico.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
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

    tabelaSessoes = new TabelaDeWidgets(this);
    servicos::formatarTabela(tabelaSessoes,
                             {QStringLiteral("CONTA"), QStringLiteral("DE ONDE"), QStringLiteral("SITUAÇÃO"),
                              QStringLiteral("PARADO HÁ"), QStringLiteral("ARQUIVO"), QStringLiteral("AÇÕES")},
                             ColArquivo);
    tabelaSessoes->setTextElideMode(Qt::ElideMiddle);
    tabelaSessoes->definirMensagemVazia(QStringLiteral("Ninguém conectado agora."));
    coluna->addWidget(tabelaSessoes, 1);

    connect(atualizar, &QAbstractButton::clicked, this, [this] {
        if (Tela* t = tela())
            t->recarregar();
    });
    connect(quemEntrou, &QAbstractButton::clicked, this, [this] { mostrarRegistros(QStringLiteral("access")); });
    connect(movido, &QAbstractButton::clicked, this, [this] { mostrarRegistros(QStringLiteral("transfer")); });
}

void AbaFtpSessoes::aplicarSessoes(const QList<SessaoDeFtp>& sessoes)
{
    const bool pode = Tela::podeAlterar();
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(sessoes.size());
    for (const SessaoDeFtp& s : sessoes) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {servicos::ouTraco(s.user), servicos::ouTraco(s.host), servicos::ouTraco(s.status),
                    servicos::ouTraco(s.idle), servicos::ouTraco(s.file), QString()};
        linhas.append(l);
    }
    const int deFora = tabelaSessoes->preencherEmLote(linhas, kLimiteDeLinhas);
    for (int r = 0; r < tabelaSessoes->rowCount(); ++r) {
        const SessaoDeFtp& s = sessoes.at(r);
        for (int c = ColConta; c <= ColArquivo; ++c)
            if (QTableWidgetItem* item = tabelaSessoes->item(r, c))
                item->setToolTip(dicaEmTextoSimples(item->text()));
        auto* derrubar = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta conexão"), pode);
        derrubar->setToolTip(QStringLiteral("Derrubar esta conexão agora"));
        connect(
            derrubar, &QAbstractButton::clicked, this, [this, s] { confirmarDerrubar(s); }, Qt::QueuedConnection);
        tabelaSessoes->setCellWidget(r, ColAcoes, servicos::celula({derrubar}));
    }
    QString contagem = QStringLiteral("%1 conexão(ões) agora.").arg(sessoes.size());
    if (deFora > 0)
        contagem += QStringLiteral(" A tabela mostra as primeiras %1 (+%2).")
                        .arg(QString::number(kLimiteDeLinhas), QString::number(deFora));
    rotuloSessoes->definirTexto(contagem);
}

void AbaFtpSessoes::confirmarDerrubar(SessaoDeFtp s)
{
    if (recusarSeSomenteLeitura())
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
    if (d.exec() != QDialog::Accepted)
        return;
    ftp::derrubarSessao(this, s.pid, concluirAlteracao());
}

void AbaFtpSessoes::mostrarRegistros(const QString& tipo)
{
    mostrarAviso(QStringLiteral("Lendo os registros…"), Rotulo::Ok);
    ftp::pedirRegistros(
        this, tipo, kLinhasDoRegistro, [this, tipo](bool ok, const QStringList& linhas, const QString& erro) {
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                return;
            }
            limparAviso();
            const QString titulo = tipo == QLatin1String("access") ? QStringLiteral("Quem entrou pelo FTP")
                                                                   : QStringLiteral("Arquivos baixados e enviados");
            const QString corpo = linhas.isEmpty()
                ? QStringLiteral("<p>Nenhum registro ainda.</p>")
                : QStringLiteral("<pre>%1</pre>").arg(escaparHtml(linhas.join(QLatin1Char('\n'))));
            DialogoAjuda::mostrar(this, titulo, corpo);
        });
}

} // namespace zuna
