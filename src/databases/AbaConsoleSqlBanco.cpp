#include "databases/AbaConsoleSqlBanco.h"

#include "databases/ColunasDeBanco.h"
#include "databases/OrdensDeBanco.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

const QString kCabecalhoDoResultado = QStringLiteral("RESULTADO");

} // namespace

AbaConsoleSqlBanco::AbaConsoleSqlBanco(bancos::Motor motor, QWidget* pai) : PaginaDeAba(pai), motor(motor)
{
    montar();
}

void AbaConsoleSqlBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    auto* rotuloDaBase = new Rotulo(QStringLiteral("Base"), 12, Rotulo::Texto, this);
    linha->addWidget(rotuloDaBase);
    seletorDeBaseDoSql = new QComboBox(this);
    acessibilidade::rotular(rotuloDaBase, seletorDeBaseDoSql);
    seletorDeBaseDoSql->setFont(Tema::instancia()->fonteMono(12, false));
    seletorDeBaseDoSql->setMinimumWidth(200);
    // A long base name never widens the window.
    seletorDeBaseDoSql->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletorDeBaseDoSql->setMinimumContentsLength(16);
    linha->addWidget(seletorDeBaseDoSql);
    linha->addStretch(1);
    botaoExecutar = new BotaoCyber(QStringLiteral("EXECUTAR"), BotaoCyber::Perigo, this);
    botaoExecutar->definirCompacto(true);
    connect(botaoExecutar, &QAbstractButton::clicked, this, &AbaConsoleSqlBanco::rodarSqlDaAba);
    if (!Tela::podeAlterar())
        desabilitarComMotivo(botaoExecutar, botaoExecutar->text(), QStringLiteral("sua sessão é somente leitura."));
    linha->addWidget(botaoExecutar);
    coluna->addLayout(linha);

    auto* aviso = new Rotulo(QStringLiteral("O comando roda DIRETO no banco, como está escrito — não há desfazer. "
                                            "UPDATE ou DELETE sem WHERE pega a tabela inteira, que é o acidente mais "
                                            "comum aqui."),
                             11, Rotulo::Perigo, this);
    aviso->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(aviso);
    coluna->addWidget(aviso);

    editorDeSql = new QPlainTextEdit(this);
    editorDeSql->setFont(Tema::instancia()->fonteMono(12, false));
    editorDeSql->setPlaceholderText(QStringLiteral("SELECT * FROM clientes LIMIT 10"));
    editorDeSql->setAccessibleName(QStringLiteral("Comando SQL"));
    // Three lines at least: the split gives the editor more when there is room.
    editorDeSql->setMinimumHeight(64);
    editorDeSql->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control, as in every form: the keyboard is never
    // held in the editor.
    editorDeSql->setTabChangesFocus(true);
    // The editor and the result share the height in a movable split; the
    // result starts with the larger part, so rows show at 1280x720.
    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->setChildrenCollapsible(false);
    divisao->addWidget(editorDeSql);
    auto* parteDoResultado = new QWidget(divisao);
    auto* colunaDoResultado = new QVBoxLayout(parteDoResultado);
    colunaDoResultado->setContentsMargins(0, 4, 0, 0);
    colunaDoResultado->setSpacing(6);
    divisao->addWidget(parteDoResultado);
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 3);
    divisao->setSizes({1000, 3000});
    coluna->addWidget(divisao, 1);

    resumoDoSql = new Rotulo(QString(), 11, Rotulo::Fraco, parteDoResultado);
    // One line: a long error of the appliance is cut, whole in the tooltip.
    resumoDoSql->definirCorte(true);
    definirResumo(QStringLiteral("O resultado aparece aqui."), Rotulo::Fraco);
    colunaDoResultado->addWidget(resumoDoSql);

    tabelaDoSql = new TabelaCyber(parteDoResultado);
    tabelaDoSql->setColumnCount(1);
    tabelaDoSql->setHorizontalHeaderLabels({kCabecalhoDoResultado});
    // No read fills it until the first command runs: it says so instead of "Lendo…".
    leituraDaTabela::semLeitura(
        tabelaDoSql, QStringLiteral("Nenhuma consulta rodada ainda.\n\nEscreva o comando acima e clique em EXECUTAR."));
    colunaDoResultado->addWidget(tabelaDoSql, 1);

    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, &AbaConsoleSqlBanco::aplicarEstilo);
}

void AbaConsoleSqlBanco::aplicarEstilo()
{
    const Tema* t = Tema::instancia();
    seletorDeBaseDoSql->setStyleSheet(t->estiloSeletor());
    editorDeSql->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
                       "padding: 4px; }")
            .arg(Tema::qss(t->fundo()), Tema::qss(t->texto()), Tema::qss(t->bordaGlow())));
}

void AbaConsoleSqlBanco::definirResumo(const QString& texto, Rotulo::Cor cor)
{
    resumoDoSql->definirTexto(texto);
    resumoDoSql->definirCor(cor);
    definirDicaSimples(resumoDoSql, texto);
}

QString AbaConsoleSqlBanco::baseEscolhida() const
{
    return seletorDeBaseDoSql->currentData().toString();
}

void AbaConsoleSqlBanco::rodarSqlDaAba()
{
    // One command at a time: EXECUTAR is unavailable until it answers.
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("sql"));
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    const QString base = baseEscolhida();
    if (base.isEmpty()) {
        mostrarAviso(QStringLiteral("Escolha uma base primeiro."), Rotulo::Perigo);
        return;
    }
    const QString sql = editorDeSql->toPlainText().trimmed();
    if (const QString erro = bancos::validarSql(sql); !erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }
    if (bancos::sqlPedeConfirmacao(sql)) {
        Dialogo d(QStringLiteral("Rodar este comando em %1?").arg(base),
                  tela() ? static_cast<QWidget*>(tela()) : window());
        d.acrescentarTexto(QStringLiteral("O comando roda <b>direto no banco</b>, como está escrito. Não há desfazer."),
                           Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Um <b>UPDATE</b> ou <b>DELETE</b> sem <b>WHERE</b> pega a tabela inteira — "
                                          "é o acidente mais comum aqui."),
                           Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Rodar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    if (!comecarOrdem(chave, botaoExecutar))
        return;
    mostrarAviso(QStringLiteral("Executando…"), Rotulo::Ok);
    bancos::executarSql(this, motor, base, sql,
                        [this, chave](bool ok, const bancos::ResultadoDeSql& r, const QString& erro) {
                            terminarOrdem(chave);
                            if (!ok) {
                                // The error once, on the notice line; the result says the command failed.
                                mostrarAviso(erro, Rotulo::Perigo);
                                definirResumo(tabelaDoSql->rowCount() > 0
                                                  ? QStringLiteral("O comando falhou; a grade ainda mostra o "
                                                                   "resultado do anterior.")
                                                  : QStringLiteral("O comando falhou."),
                                              Rotulo::Perigo);
                                tabelaDoSql->definirMensagemVazia(
                                    QStringLiteral("O comando falhou: nenhum resultado."));
                                acessibilidade::anunciar(resumoDoSql);
                                return;
                            }
                            limparAviso();
                            mostrarResultado(r);
                            if (!r.ehConsulta)
                                emit executouAlteracao();
                        });
}

void AbaConsoleSqlBanco::mostrarResultado(const bancos::ResultadoDeSql& r)
{
    const quint64 este = ++preenchimentos;
    tabelaDoSql->definirMensagemVazia(r.ehConsulta ? QStringLiteral("A consulta não trouxe nenhuma linha.")
                                                   : QStringLiteral("O comando não devolve linhas."));
    if (!r.ehConsulta) {
        definirResumo(QStringLiteral("%1 linha(s) afetada(s).%2")
                          .arg(r.afetadas)
                          .arg(r.mensagem.isEmpty() ? QString() : QStringLiteral("  ") + r.mensagem),
                      Rotulo::Fraco);
        acessibilidade::anunciar(resumoDoSql);
        tabelaDoSql->preencherEmLote({});
        return;
    }
    const bancos::Grade g = r.grade;
    QString resumo = QStringLiteral("%1 linha(s).").arg(g.linhas.size());
    if (g.limitado)
        resumo += QStringLiteral(
            "  ⚠️ O equipamento CORTOU o resultado — há mais linhas do que ele devolve de uma vez.");
    definirResumo(resumo, g.limitado ? Rotulo::Atencao : Rotulo::Fraco);
    // Each command's outcome is said as it comes, the count of rows too.
    acessibilidade::anunciar(resumoDoSql);

    // Every row the appliance sent, built off the GUI thread.
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this,
        [g] {
            const qsizetype colunas = g.colunas.size();
            QList<LinhaDaTabela> linhas;
            linhas.reserve(g.linhas.size());
            for (const QStringList& celulas : g.linhas) {
                LinhaDaTabela l;
                // Cells beyond the column names are not shown.
                l.textos = celulas.mid(0, colunas);
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, este, colunas = g.colunas](QList<LinhaDaTabela>& linhas) {
            if (este == preenchimentos)
                preencherGrade(colunas, std::move(linhas));
        });
}

void AbaConsoleSqlBanco::preencherGrade(const QStringList& colunas, QList<LinhaDaTabela> linhas)
{
    tabelaDoSql->setColumnCount(int(qMax<qsizetype>(colunas.size(), 1)));
    tabelaDoSql->setHorizontalHeaderLabels(!colunas.isEmpty() ? colunas : QStringList{kCabecalhoDoResultado});
    tabelaDoSql->preencherEmLote(std::move(linhas));
}

} // namespace zuna
