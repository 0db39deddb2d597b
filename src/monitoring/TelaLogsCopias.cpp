// TelaLogs: the "Cópias guardadas" tab, saving a copy and clearing a log.
#include "monitoring/TelaLogs.h"

#include "core/Leitores.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <limits>

namespace zuna {

namespace lg = dominio::logs;

namespace {

const QString kSomenteLeitura = QStringLiteral("Sua sessão é somente leitura.");

// The allowed range as the appliance gave it; a bound it left out is not shown.
QString textoDaFaixa(const lg::Configuracao& c)
{
    if (c.temMinimo && c.temMaximo)
        return QStringLiteral("entre %1 e %2 MB").arg(QString::number(c.minimo), QString::number(c.maximo));
    if (c.temMinimo)
        return QStringLiteral("a partir de %1 MB").arg(c.minimo);
    if (c.temMaximo)
        return QStringLiteral("até %1 MB").arg(c.maximo);
    return {};
}

} // namespace

QWidget* TelaLogs::montarAbaCopias()
{
    auto* pagina = new QWidget(this);
    auto* vertical = new QVBoxLayout(pagina);
    vertical->setContentsMargins(0, 8, 0, 0);
    vertical->setSpacing(8);

    vertical->addWidget(new Rotulo(
        QStringLiteral("Cópias guardadas no equipamento. Servem para consultar depois de limpar um registro."), 11,
        Rotulo::Fraco, pagina));

    tabelaDeCopias = new TabelaCyber(pagina);
    tabelaDeCopias->setObjectName(QStringLiteral("tabelaDeCopias"));
    tabelaDeCopias->setColumnCount(5);
    tabelaDeCopias->setHorizontalHeaderLabels({QStringLiteral("ARQUIVO"), QStringLiteral("QUANDO"),
                                               QStringLiteral("LINHAS"), QStringLiteral("TAMANHO"),
                                               QStringLiteral("AÇÕES")});
    tabelaDeCopias->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= 4; ++c)
        tabelaDeCopias->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tabelaDeCopias->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeCopias->definirMensagemVazia(
        QStringLiteral("Nenhuma cópia guardada ainda.\n\nUse \"Guardar uma cópia\" na aba Registros — é o que "
                       "permite consultar o histórico depois de limpar."));
    vertical->addWidget(tabelaDeCopias, 1);

    auto* painel = new PainelCyber(pagina);
    auto* conteudo = new QWidget(painel);
    auto* colunas = new QVBoxLayout(conteudo);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(6);
    auto* titulo = new Rotulo(QStringLiteral("> ESPAÇO PARA AS CÓPIAS"), 13, Rotulo::Ciano, conteudo);
    titulo->definirNegrito(true);
    titulo->definirBrilho(true);
    colunas->addWidget(titulo);
    colunas->addWidget(new Rotulo(
        QStringLiteral("Quando as cópias passam deste tamanho, as mais antigas saem para abrir espaço."), 11,
        Rotulo::Fraco, conteudo));
    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    campoMegabytes = new CampoCyber(QStringLiteral("megabytes"), conteudo);
    campoMegabytes->setObjectName(QStringLiteral("campoMegabytes"));
    campoMegabytes->setMaximumWidth(160);
    linha->addWidget(campoMegabytes);
    faixa = new Rotulo(QString(), 11, Rotulo::Fraco, conteudo);
    faixa->setObjectName(QStringLiteral("faixa"));
    linha->addWidget(faixa, 1);
    auto* salvar = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, conteudo);
    salvar->setObjectName(QStringLiteral("botaoSalvarMegabytes"));
    salvar->definirCompacto(true);
    linha->addWidget(salvar);
    colunas->addLayout(linha);
    painel->definirConteudo(conteudo);
    vertical->addWidget(painel);

    connect(salvar, &BotaoCyber::clicked, this, &TelaLogs::salvarMegabytes);
    return pagina;
}

void TelaLogs::aplicarCopias(const QList<lg::Copia>& copias)
{
    tabelaDeCopias->clearContents();
    tabelaDeCopias->setRowCount(0);
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    for (const lg::Copia& c : copias) {
        const int linha = tabelaDeCopias->acrescentarLinha(
            {c.arquivo, c.data, QString::number(c.linhas), dominio::formatarBytes(c.bytes), QString()});

        auto* acoes = new QWidget;
        auto* h = new QHBoxLayout(acoes);
        h->setContentsMargins(3, 2, 3, 2);
        h->setSpacing(3);
        auto* ver = new BotaoCyber(QStringLiteral("Ver"), BotaoCyber::Neutra, acoes);
        ver->setObjectName(QStringLiteral("ver"));
        ver->definirCompacto(true);
        ver->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* apagar = new BotaoCyber(QStringLiteral("Apagar"), BotaoCyber::Perigo, acoes);
        apagar->setObjectName(QStringLiteral("apagar"));
        apagar->definirCompacto(true);
        apagar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        apagar->setEnabled(podeAlterar);
        if (!podeAlterar)
            apagar->setToolTip(kSomenteLeitura);
        h->addWidget(ver);
        h->addWidget(apagar);
        h->addStretch(1);
        tabelaDeCopias->setCellWidget(linha, 4, acoes);

        // Each button acts on its own row's copy, whatever the table shows later.
        const QString arquivo = c.arquivo;
        connect(ver, &BotaoCyber::clicked, this, [this, arquivo] { verCopia(arquivo); });
        connect(apagar, &BotaoCyber::clicked, this, [this, arquivo] { confirmarApagarCopia(arquivo); });
    }
}

void TelaLogs::aplicarConfiguracao(const lg::Configuracao& c)
{
    configuracao = c;
    campoMegabytes->setText(QString::number(c.maxMb));
    faixa->definirTexto(textoDaFaixa(c));
}

void TelaLogs::verCopia(const QString& arquivo)
{
    pararAoVivo();
    acompanhamento.invalidar();
    const int geracao = acompanhamento.geracao;
    lg::pedirConteudoDaCopia(this, arquivo,
                             [this, geracao, arquivo](bool ok, const QList<lg::Entrada>& entradas, const QString& erro) {
        if (geracao != acompanhamento.geracao)
            return;
        if (!ok) {
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        mostrandoCopia = true;
        abas->mostrar(QStringLiteral("registros"));
        aplicarEntradas(entradas, false);
        situacao->definirTexto(QStringLiteral("Conteúdo da cópia %1 (%2 linha(s)).")
                                   .arg(arquivo, QString::number(entradas.size())));
    });
}

bool TelaLogs::recusarSeSomenteLeitura()
{
    if (Sessao::instancia()->podeAlterar())
        return false;
    mostrarAviso(kSomenteLeitura, Rotulo::Perigo);
    return true;
}

void TelaLogs::salvarMegabytes()
{
    if (recusarSeSomenteLeitura())
        return;
    bool numero = false;
    const qlonglong lido = campoMegabytes->text().trimmed().toLongLong(&numero, 10);
    const bool cabe = numero && lido >= std::numeric_limits<int>::min() && lido <= std::numeric_limits<int>::max();
    const int valor = cabe ? int(lido) : 0;
    // Only the bounds the appliance sent are checked.
    const bool foraDaFaixa = configuracao.valida && ((configuracao.temMinimo && valor < configuracao.minimo)
                                                     || (configuracao.temMaximo && valor > configuracao.maximo));
    if (!cabe || foraDaFaixa) {
        const QString f = configuracao.valida ? textoDaFaixa(configuracao) : QString();
        mostrarAviso(f.isEmpty() ? QStringLiteral("Informe um número inteiro de megabytes.")
                                 : QStringLiteral("Informe um número %1.").arg(f),
                     Rotulo::Perigo);
        return;
    }
    lg::salvarConfiguracao(this, valor, [this](bool ok, const QString& mensagem, const QString& erro) {
        mostrarAviso(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
        recarregar();
    });
}

void TelaLogs::abrirSalvarCopia()
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Guardar uma cópia dos registros"), this);
    d.acrescentarTexto(QStringLiteral("A cópia fica no equipamento e pode ser consultada depois, mesmo que o registro "
                                      "seja limpo."),
                       Rotulo::Texto);
    CampoCyber* campo = d.acrescentarCampo(QStringLiteral("nome da cópia (ex: antes-da-mudanca)"), false);
    campo->setObjectName(QStringLiteral("nomeDaCopia"));
    d.definirConferencia([campo] { return lg::erroDeNomeDeCopia(campo->text()); });
    d.definirBotoes(QStringLiteral("Guardar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const QString nome = campo->text().trimmed();
    lg::salvarCopia(this, nome, [this](bool ok, const QString& mensagem, const QString& erro) {
        mostrarAviso(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
        recarregar();
    });
}

void TelaLogs::confirmarApagarCopia(QString arquivo)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Apagar a cópia?"), this);
    d.acrescentarTexto(QStringLiteral("A cópia <b>%1</b> será apagada do equipamento.").arg(escaparHtml(arquivo)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Não tem desfazer."), Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Apagar cópia"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    lg::apagarCopia(this, arquivo, [this](bool ok, const QString& mensagem, const QString& erro) {
        mostrarAviso(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
        recarregar();
    });
}

void TelaLogs::confirmarLimpar()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString fonte = fonteEscolhida();
    if (fonte.isEmpty())
        return;
    const bool sistema = lg::ehFonteSistema(fonte);
    const QStringList apagados = lg::logsQueOLimparApaga(fonte);
    qint64 linhas = 0;
    for (const lg::Arquivo& a : arquivos) {
        if (apagados.contains(a.nome))
            linhas += a.linhas;
    }

    Dialogo d(sistema ? QStringLiteral("Limpar os registros do sistema?")
                      : QStringLiteral("Limpar o registro %1?").arg(fonte),
              this);
    if (sistema) {
        d.acrescentarTexto(QStringLiteral("Os registros <b>%1</b> têm <b>%2</b> linha(s). Todas serão apagadas.")
                               .arg(escaparHtml(apagados.join(QStringLiteral(" e "))), QString::number(linhas)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Os registros da VPN (L2TP e PPPoE) <b>não</b> são apagados: as linhas deles "
                                          "continuam aparecendo aqui depois da limpeza."),
                           Rotulo::Texto);
    } else {
        d.acrescentarTexto(QStringLiteral("O registro <b>%1</b> tem <b>%2</b> linha(s). Todas serão apagadas.")
                               .arg(escaparHtml(fonte), QString::number(linhas)),
                           Rotulo::Texto);
    }
    d.acrescentarTexto(QStringLiteral("Registro apagado <b>não volta</b>. Se você está investigando alguma coisa, é o "
                                      "histórico dela que vai embora."),
                       Rotulo::Perigo);
    QCheckBox* guardar = d.acrescentarCaixa(QStringLiteral("Guardar uma cópia antes de limpar"), true);
    guardar->setObjectName(QStringLiteral("guardarAntes"));
    d.exigirDigitar(fonte);
    d.definirBotoes(QStringLiteral("Limpar registro"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    if (!guardar->isChecked()) {
        lg::limpar(this, fonte, [this, fonte, sistema](bool ok, const QString& mensagem, const QString& erro) {
            concluirLimpeza(fonte, sistema, ok, mensagem, erro);
        });
        return;
    }
    // The copy first: when it fails, nothing is cleared.
    const QString nome = QStringLiteral("antes-de-limpar-%1-%2")
                             .arg(fonte, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    lg::salvarCopia(this, nome, [this, fonte, sistema](bool ok, const QString& mensagem, const QString& erro) {
        if (!ok) {
            mostrarAviso(QStringLiteral("A cópia falhou (%1). O registro NÃO foi limpo.")
                             .arg(erro.isEmpty() ? mensagem : erro),
                         Rotulo::Perigo);
            return;
        }
        const QString mensagemDaCopia = mensagem;
        lg::limpar(this, fonte,
                   [this, fonte, sistema, mensagemDaCopia](bool limpou, const QString& msg, const QString& falha) {
            if (limpou) {
                concluirLimpeza(fonte, sistema, true, msg, QString());
                return;
            }
            const QString onde = mensagemDaCopia.isEmpty() ? QString()
                                                           : QStringLiteral(" (%1)").arg(mensagemDaCopia);
            mostrarAviso(QStringLiteral("A cópia foi criada, mas o registro NÃO foi limpo: %1. A cópia ficou guardada "
                                        "no equipamento%2.")
                             .arg(falha.isEmpty() ? msg : falha, onde),
                         Rotulo::Perigo);
            recarregar();
        });
    });
}

void TelaLogs::concluirLimpeza(const QString& fonte, bool sistema, bool ok, const QString& mensagem,
                               const QString& erro)
{
    if (ok) {
        if (fonteEscolhida() == fonte) {
            acompanhamento.recomecar(fonte);
            tabela->clearContents();
            tabela->setRowCount(0);
            linhasDescartadas = false;
            mostrandoCopia = false;
        } else {
            acompanhamento.invalidar();
        }
        QString texto = mensagem;
        if (sistema)
            texto += QStringLiteral(" Os registros da VPN continuam — as linhas deles voltam a aparecer.");
        mostrarAviso(texto, Rotulo::Ok);
    } else {
        mostrarAviso(erro, Rotulo::Perigo);
    }
    recarregar();
}

} // namespace zuna
