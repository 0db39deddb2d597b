// The columns of a table: the list with its marks, the column form (add or
// change, with the fields the engine supports) and the removal of a column.
// Every request goes to the base of the explorer row that opened them.
#include "core/LinhaUnica.h"
#include "databases/BancosTabelas.h"
#include "databases/TelaBancos.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "core/Formatos.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

// A list of this many lines or more scrolls inside the dialog instead of
// growing it past the window.
constexpr int kAlturaDaListaDeColunas = 220;

// "id — int(11)  (chave, obrigatória, padrão 0, auto_increment)": name and
// type escaped, and so are the default and the extra the appliance sent.
QString linhaDaColuna(const bancos::ColunaDaTabela& c)
{
    QStringList marcas;
    if (bancos::ehChave(c))
        marcas << QStringLiteral("chave");
    if (!bancos::aceitaNulo(c))
        marcas << QStringLiteral("obrigatória");
    if (!c.padrao.trimmed().isEmpty() && c.padrao != QLatin1String("NULL"))
        marcas << QStringLiteral("padrão %1").arg(escaparHtml(c.padrao));
    if (!c.extra.trimmed().isEmpty())
        marcas << escaparHtml(c.extra);
    const QString sufixo =
        marcas.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(marcas.join(QStringLiteral(", ")));
    return QStringLiteral("%1 — %2%3").arg(escaparHtml(c.nome), escaparHtml(c.tipo), sufixo);
}

// One line per column, in a box that scrolls when the table has many.
QWidget* listaDeColunas(const QList<bancos::ColunaDaTabela>& colunas)
{
    auto* conteudo = new QWidget();
    auto* linhas = new QVBoxLayout(conteudo);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(2);
    const QString estilo = QStringLiteral("QLabel { color: %1; background: transparent; }")
                               .arg(Tema::qss(Tema::instancia()->textoFraco()));
    for (const bancos::ColunaDaTabela& c : colunas) {
        auto* rotulo = new QLabel(linhaDaColuna(c));
        rotulo->setObjectName(QStringLiteral("linhaDeColuna"));
        rotulo->setTextFormat(Qt::RichText);
        rotulo->setWordWrap(true);
        rotulo->setFont(Tema::instancia()->fonteMono(12, false));
        rotulo->setStyleSheet(estilo);
        linhas->addWidget(rotulo);
    }
    linhas->addStretch(1);
    QScrollArea* rolagem = areaDeRolagem::criar();
    rolagem->setAccessibleName(QStringLiteral("Colunas da tabela"));
    rolagem->setWidget(conteudo);
    conteudo->adjustSize();
    rolagem->setMinimumHeight(std::min(conteudo->sizeHint().height(), kAlturaDaListaDeColunas));
    rolagem->setMaximumHeight(kAlturaDaListaDeColunas);
    return rolagem;
}

} // namespace

void TelaBancos::abrirColunas(int i, const QString& base, const QString& tabela)
{
    // From the click until its window opens, the read is this table's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("colunas:%1:%2.%3").arg(QString::number(i), base, tabela);
    if (!comecarOrdem(chave))
        return;
    bancos::pedirColunas(
        this, paginas[i].motor, base, tabela,
        [this, i, base, tabela, chave](bool ok, const dominio::leitura::ListaLida<bancos::ColunaDaTabela>& colunas,
                                       const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarStatus(erro, Rotulo::Perigo);
                return;
            }
            // Not once the user left the screen; after another reply's
            // dialog. It runs its own event loop: it works on copies.
            abrirDialogoDaOrdem(chave, [this, i, base, tabela, colunas] {
                montarColunas(i, base, tabela, colunas, colunas.ilegiveis);
            });
        });
}

void TelaBancos::montarColunas(int i, const QString& base, const QString& tabela,
                               const QList<bancos::ColunaDaTabela>& colunas, qsizetype ilegiveis)
{
    Dialogo d(QStringLiteral("Colunas de %1").arg(tabela), this);
    // Columns the reply held without a name are said, never dropped.
    if (ilegiveis > 0)
        d.acrescentarTexto(
            dominio::textoDeIlegiveis(ilegiveis, QStringLiteral("coluna"), QStringLiteral("colunas"), true),
            Rotulo::Atencao);
    QComboBox* caixaColuna = nullptr;
    if (!colunas.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("<b>%1 coluna(s):</b>").arg(colunas.size()), Rotulo::Texto);
        d.acrescentarWidget(listaDeColunas(colunas));
        bancos::OpcoesDeTexto opcoes;
        for (const bancos::ColunaDaTabela& c : colunas)
            opcoes.append({c.nome, QStringLiteral("%1 — %2").arg(c.nome, c.tipo)});
        caixaColuna = d.acrescentarSeletor(QStringLiteral("Coluna"), opcoes, colunas.first().nome);
    } else {
        d.acrescentarTexto(QStringLiteral("Esta tabela não tem coluna nenhuma."), Rotulo::Atencao);
    }
    bancos::OpcoesDeTexto acoes{{QStringLiteral("nova"), QStringLiteral("Acrescentar uma coluna")}};
    if (caixaColuna) {
        acoes.append({QStringLiteral("editar"), QStringLiteral("Alterar a coluna escolhida")});
        acoes.append({QStringLiteral("dropar"), QStringLiteral("REMOVER a coluna escolhida")});
    }
    QComboBox* caixaAcao = d.acrescentarSeletor(QStringLiteral("O que fazer"), acoes, QStringLiteral("nova"));
    if (!podeAlterar())
        d.acrescentarTexto(dominio::kSomenteLeitura, Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Continuar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    if (recusarSeSomenteLeitura())
        return;
    bancos::ColunaDaTabela escolhida;
    if (caixaColuna) {
        const QString nome = caixaColuna->currentData().toString();
        for (const bancos::ColunaDaTabela& c : colunas)
            if (c.nome == nome) {
                escolhida = c;
                break;
            }
    }
    const QString acao = caixaAcao->currentData().toString();
    if (acao == QLatin1String("editar"))
        abrirFormularioDeColuna(i, base, tabela, escolhida, false);
    else if (acao == QLatin1String("nova"))
        abrirFormularioDeColuna(i, base, tabela, bancos::ColunaDaTabela(), true);
    else
        confirmarRemoverColuna(i, base, tabela, escolhida);
}

void TelaBancos::confirmarRemoverColuna(int i, const QString& base, const QString& tabela,
                                        const bancos::ColunaDaTabela& coluna)
{
    const QString chave = chaveDaPagina(i, QStringLiteral("tabela"), base + QLatin1Char('/') + tabela);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Remover a coluna %1?").arg(coluna.nome), this);
    d.acrescentarTexto(QStringLiteral("A coluna <b>%1</b> sai da tabela <b>%2</b> e <b>tudo o que estiver gravado nela "
                                      "se perde</b>.")
                           .arg(escaparHtml(coluna.nome), escaparHtml(tabela)),
                       Rotulo::Perigo);
    if (bancos::ehChave(coluna))
        d.acrescentarTexto(QStringLiteral("⚠️ Esta é a CHAVE da tabela. Sem ela o banco deixa de impedir linha "
                                          "repetida, e o que aponta para esta tabela pode parar de funcionar."),
                           Rotulo::Perigo);
    d.exigirDigitar(coluna.nome);
    d.definirBotoes(QStringLiteral("Remover coluna"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    bancos::removerColuna(this, paginas[i].motor, base, tabela, coluna.nome, concluirNoExplorador(i, chave));
}

void TelaBancos::abrirFormularioDeColuna(int i, const QString& base, const QString& tabela,
                                         const bancos::ColunaDaTabela& coluna, bool nova,
                                         const avisoNoCampo::EdicaoRecusada& recusada)
{
    // One change of a table's columns (or name) at a time.
    const QString chave = chaveDaPagina(i, QStringLiteral("tabela"), base + QLatin1Char('/') + tabela);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    const bancos::Motor motor = paginas[i].motor;
    const bancos::CapacidadesDeMotor pode = bancos::capacidadesDeMotor(motor);
    Dialogo d(nova ? QStringLiteral("Nova coluna em %1").arg(tabela)
                   : QStringLiteral("Alterar a coluna %1").arg(coluna.nome),
              this);

    CampoCyber* campoNome =
        d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("ex.: data_cadastro"), false);
    campoNome->definirValor(coluna.nome);

    bancos::OpcoesDeTexto tipos = bancos::tiposDeColuna(motor);
    QString tipoAtual = tipos.isEmpty() ? QString() : tipos.first().first;
    bool naoEstaNoCatalogo = false;
    if (!coluna.tipo.trimmed().isEmpty()) {
        const QString lido = coluna.tipo.trimmed();
        bool achou = false;
        for (const auto& [valor, rotulo] : std::as_const(tipos))
            if (valor.compare(lido, Qt::CaseInsensitive) == 0) {
                tipoAtual = valor;
                achou = true;
                break;
            }
        // A type the catalogue does not hold stays what it is unless the user
        // picks another.
        naoEstaNoCatalogo = !achou;
        if (!achou) {
            tipos.prepend({coluna.tipo, QStringLiteral("%1  (o atual)").arg(coluna.tipo)});
            tipoAtual = coluna.tipo;
        }
    }
    QComboBox* caixaTipo = d.acrescentarSeletor(QStringLiteral("Tipo"), tipos, tipoAtual);

    QCheckBox* opcaoChave = nullptr;
    if (nova && pode.marcaChave) {
        opcaoChave = d.acrescentarCaixa(QStringLiteral("É a chave da tabela"), false);
        d.acrescentarTexto(QStringLiteral("A chave identifica cada linha e impede repetição."), Rotulo::Fraco);
    }
    QCheckBox* opcaoAuto = nullptr;
    if (pode.temAutoIncremento) {
        opcaoAuto = d.acrescentarCaixa(QStringLiteral("Numera sozinha (auto_increment)"),
                                       coluna.extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive));
        d.acrescentarTexto(
            QStringLiteral("Só faz sentido em coluna de número inteiro, e o banco exige que ela seja chave."),
            Rotulo::Fraco);
    }
    QCheckBox* opcaoObrigatoria = nullptr;
    if (pode.marcaObrigatoria) {
        opcaoObrigatoria =
            d.acrescentarCaixa(QStringLiteral("Obrigatória (não aceita vazio)"), !nova && !bancos::aceitaNulo(coluna));
        if (!nova)
            d.acrescentarTexto(
                QStringLiteral("⚠️ Se já houver linha com esta coluna vazia, o banco RECUSA a alteração "
                               "— preencha antes."),
                Rotulo::Atencao);
    }
    const QString padraoLido = coluna.padrao == QLatin1String("NULL") ? QString() : coluna.padrao;
    CampoCyber* campoPadrao = nullptr;
    if (pode.temValorPadrao) {
        campoPadrao =
            d.acrescentarCampoRotulado(QStringLiteral("Valor padrão"), QStringLiteral("vazio = sem padrão"), false);
        campoPadrao->definirValor(padraoLido);
    }
    if (!nova)
        d.acrescentarTexto(QStringLiteral("Mudar o tipo de uma coluna com dados pode CONVERTER ou PERDER valor (texto "
                                          "que não é número virando número, por exemplo)."),
                           Rotulo::Atencao);

    d.definirConferencia([=]() {
        QString erro = bancos::validarNomeDeObjeto(campoNome->valor());
        if (erro.isEmpty()) {
            // The column's own type, kept as it is, is not checked against
            // the catalogue: a column of another type can still be renamed.
            const QString tipo = caixaTipo->currentData().toString();
            if (!(naoEstaNoCatalogo && tipo == coluna.tipo))
                erro = bancos::validarTipoDeColuna(motor, tipo);
        }
        if (erro.isEmpty() && opcaoAuto && opcaoAuto->isChecked() && opcaoChave && !opcaoChave->isChecked())
            erro = QStringLiteral("Uma coluna que numera sozinha tem de ser a chave da tabela.");
        // The engine writes the default into the table's definition.
        if (erro.isEmpty() && campoPadrao)
            erro = dominio::validarLinhaUnica(QStringLiteral("Valor padrão"), campoPadrao->valor());
        return erro;
    });
    if (nova)
        d.definirBotoes(QStringLiteral("Acrescentar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    else
        d.definirBotoes(QStringLiteral("Alterar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    const auto definicaoDoFormulario = [=] {
        bancos::DefinicaoDeColuna definicao;
        definicao.nome = campoNome->valor().trimmed();
        definicao.tipo = caixaTipo->currentData().toString();
        // What the form does not show of a column that exists goes back as
        // read: a change that only renames keeps the key, NOT NULL and the
        // default.
        definicao.chavePrimaria = opcaoChave ? opcaoChave->isChecked() : !nova && bancos::ehChave(coluna);
        definicao.autoIncremento = opcaoAuto && opcaoAuto->isChecked();
        definicao.naoNulo = opcaoObrigatoria ? opcaoObrigatoria->isChecked() : !nova && !bancos::aceitaNulo(coluna);
        definicao.padrao = campoPadrao ? campoPadrao->valor() : (nova ? QString() : padraoLido);
        return definicao;
    };
    const bancos::DefinicaoDeColuna comoAberta = definicaoDoFormulario();
    // Opened again after a refusal: what the user typed, and why (what it
    // is compared with stays the column as read).
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    const bancos::DefinicaoDeColuna definicao = definicaoDoFormulario();
    // Rewriting a column as it is would still rebuild it on the server (and
    // drop what the form does not show): an untouched change sends nothing.
    if (!nova && definicao.nome == comoAberta.nome && definicao.tipo == comoAberta.tipo
        && definicao.padrao == comoAberta.padrao && definicao.autoIncremento == comoAberta.autoIncremento
        && definicao.naoNulo == comoAberta.naoNulo) {
        mostrarStatus(QStringLiteral("Nada foi alterado."), Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(chave))
        return;
    const bancos::Motor motorAgora = paginas[i].motor;
    const auto reabrir = [this, i, base, tabela, coluna, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirFormularioDeColuna(i, base, tabela, coluna, nova, {digitada, r});
    };
    // A change whose answer never came is looked for in the table's columns as typed.
    const ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<bancos::ColunaDaTabela>>(
        [motorAgora, base, tabela](const QObject* contexto, dominio::AoLer<QList<bancos::ColunaDaTabela>> aoLer) {
            bancos::pedirColunas(contexto, motorAgora, base, tabela, std::move(aoLer));
        },
        [definicao, antiga = nova ? QString() : coluna.nome](const QList<bancos::ColunaDaTabela>& colunas) {
            return bancos::colunaComoDefinida(colunas, definicao, antiga);
        });
    enviarDoEditor(
        recusada, conferir,
        [this, i, motorAgora, base, tabela, coluna, nova, definicao, chave, reabrir, conferir] {
            dominio::AoAlterar fim = concluirEditorNoExplorador(i, chave, reabrir, conferir);
            if (nova)
                bancos::adicionarColuna(this, motorAgora, base, tabela, definicao, std::move(fim));
            else
                bancos::editarColuna(this, motorAgora, base, tabela, coluna.nome, definicao, std::move(fim));
        },
        reabrir, chave);
}

} // namespace zuna
