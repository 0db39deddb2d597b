// The explorer's four creation dialogs: a new table with its first column, a
// new view, a new procedure and a new trigger, in the base chosen on the
// page. The SQL areas start empty: the example is only a placeholder, so it
// can never be sent by accident.
#include "databases/BancosTabelas.h"
#include "databases/TelaBancos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

// The texts that tell a new view from a new procedure.
struct TextosDeObjetoComSql {
    QString titulo;
    QString introducao;
    QString dicaDoNome;
    QString rotuloDoSql;
    QString exemploDoSql;
    int alturaDoSql = 120;
    QString nota;
    QString botao;
};

} // namespace

QString TelaBancos::baseParaCriar(int i)
{
    // One creation at a time on an engine: its button is unavailable until
    // the answer.
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chaveDaPagina(i, QStringLiteral("criar"))))
        return QString();
    const QString base = baseEscolhida(i);
    if (base.isEmpty())
        mostrarStatus(QStringLiteral("Escolha uma base primeiro."), Rotulo::Perigo);
    return base;
}

void TelaBancos::abrirNovaTabela(int i, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString base = baseParaCriar(i);
    if (base.isEmpty())
        return;
    const bancos::Motor motor = paginas[i].motor;
    const bancos::CapacidadesDeMotor pode = bancos::capacidadesDeMotor(motor);
    Dialogo d(QStringLiteral("Nova tabela em %1").arg(base), this);
    d.acrescentarTexto(QStringLiteral("Aqui você cria a tabela com a <b>primeira coluna</b>. As outras se acrescentam "
                                      "depois, no botão de colunas da linha da tabela."),
                       Rotulo::Texto);
    CampoCyber* campoNome =
        d.acrescentarCampoRotulado(QStringLiteral("Nome da tabela"), QStringLiteral("ex.: clientes"), false);
    QComboBox* caixaMotor = nullptr;
    if (pode.escolheMotorDaTabela)
        caixaMotor = d.acrescentarSeletor(QStringLiteral("Motor da tabela"), bancos::motoresDeTabela(),
                                          QStringLiteral("InnoDB"));
    CampoCyber* campoColuna =
        d.acrescentarCampoRotulado(QStringLiteral("1ª coluna — nome"), QStringLiteral("ex.: id"), false);
    campoColuna->definirValor(QStringLiteral("id"));
    const bancos::OpcoesDeTexto tipos = bancos::tiposDeColuna(motor);
    QComboBox* caixaTipo = d.acrescentarSeletor(QStringLiteral("1ª coluna — tipo"), tipos,
                                                tipos.isEmpty() ? QString() : tipos.first().first);
    QCheckBox* opcaoChave = pode.marcaChave ? d.acrescentarCaixa(QStringLiteral("É a chave da tabela"), true) : nullptr;
    QCheckBox* opcaoAuto =
        pode.temAutoIncremento ? d.acrescentarCaixa(QStringLiteral("Numera sozinha (auto_increment)"), true) : nullptr;
    d.acrescentarTexto(
        QStringLiteral("O costume é a primeira coluna ser um <b>id</b> inteiro que numera sozinho e serve "
                       "de chave."),
        Rotulo::Fraco);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirConferencia([=]() {
        QString erro = bancos::validarNomeDeObjeto(campoNome->valor());
        if (!erro.isEmpty())
            return erro;
        erro = bancos::validarNomeDeObjeto(campoColuna->valor());
        if (!erro.isEmpty())
            return QStringLiteral("Coluna: %1").arg(erro);
        return bancos::validarTipoDeColuna(motor, caixaTipo->currentData().toString());
    });
    d.definirBotoes(QStringLiteral("Criar tabela"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const QString ordem = chaveDaPagina(i, QStringLiteral("criar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(ordem, paginas[i].botoesDeCriacao.value(0)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    const bool chave = opcaoChave && opcaoChave->isChecked();
    bancos::DefinicaoDeColuna coluna;
    coluna.nome = campoColuna->valor().trimmed();
    coluna.tipo = caixaTipo->currentData().toString();
    coluna.autoIncremento = opcaoAuto && opcaoAuto->isChecked();
    coluna.naoNulo = chave;
    coluna.chavePrimaria = chave;
    const QString nome = campoNome->valor().trimmed();
    const QString motorDaTabela = caixaMotor ? caixaMotor->currentData().toString() : QString();
    const auto reabrir = [this, i, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirNovaTabela(i, {digitada, r});
    };
    // A create whose answer never came is looked for in the base by its name.
    const ConferenciaDoEditor conferir = conferenciaDeCriacao(i, base, bancos::TipoDeObjeto::Tabela, nome);
    enviarDoEditor(
        recusada, conferir,
        [this, i, base, nome, motorDaTabela, coluna, ordem, reabrir, conferir] {
            bancos::criarTabela(this, paginas[i].motor, base, nome, motorDaTabela, {coluna},
                                concluirEditorNoExplorador(i, ordem, reabrir, conferir));
        },
        reabrir, ordem);
}

void TelaBancos::abrirObjetoComSql(int i, bool visao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString base = baseParaCriar(i);
    if (base.isEmpty())
        return;
    const TextosDeObjetoComSql t = visao
        ? TextosDeObjetoComSql{QStringLiteral("Nova visão em %1"),
                               QStringLiteral("Uma visão é uma <b>consulta guardada com nome</b>: você a usa como "
                                              "se fosse uma tabela, e ela mostra sempre o dado de agora."),
                               QStringLiteral("ex.: clientes_ativos"),
                               QStringLiteral("A consulta (só o SELECT)"),
                               QStringLiteral("SELECT id, nome FROM clientes WHERE ativo = 1"),
                               120,
                               QStringLiteral("Escreva <b>só o SELECT</b> — o equipamento põe o \"CREATE VIEW … "
                                              "AS\" na frente."),
                               QStringLiteral("Criar visão")}
        : TextosDeObjetoComSql{QStringLiteral("Novo procedimento em %1"),
                               QStringLiteral("Um procedimento é um <b>bloco de comandos guardado no banco</b>, que "
                                              "se chama pelo nome."),
                               QStringLiteral("ex.: fecha_mes"),
                               QStringLiteral("O corpo"),
                               QStringLiteral("BEGIN\n  UPDATE pedidos SET fechado = 1 WHERE mes = 1;\nEND"),
                               160,
                               QStringLiteral("A forma do corpo muda de um motor para outro — o equipamento manda "
                                              "ao banco exatamente o que estiver aqui."),
                               QStringLiteral("Criar procedimento")};
    Dialogo d(t.titulo.arg(base), this);
    d.acrescentarTexto(t.introducao, Rotulo::Texto);
    CampoCyber* campoNome = d.acrescentarCampoRotulado(QStringLiteral("Nome"), t.dicaDoNome, false);
    QPlainTextEdit* areaSql = d.acrescentarCampoDeVariasLinhas(t.rotuloDoSql, QString(), t.alturaDoSql);
    areaSql->setPlaceholderText(t.exemploDoSql);
    d.acrescentarTexto(t.nota, Rotulo::Fraco);
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirConferencia([=]() {
        const QString erro = bancos::validarNomeDeObjeto(campoNome->valor());
        return erro.isEmpty() ? bancos::validarSql(areaSql->toPlainText()) : erro;
    });
    d.definirBotoes(t.botao, BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const QString ordem = chaveDaPagina(i, QStringLiteral("criar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(ordem, paginas[i].botoesDeCriacao.value(visao ? 1 : 2)))
        return;
    const QString nome = campoNome->valor().trimmed();
    const QString sql = areaSql->toPlainText().trimmed();
    const Dialogo::Digitacao digitada = d.digitacao();
    const auto reabrir = [this, i, visao, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirObjetoComSql(i, visao, {digitada, r});
    };
    // A create whose answer never came is looked for in the base by its name.
    const ConferenciaDoEditor conferir =
        conferenciaDeCriacao(i, base, visao ? bancos::TipoDeObjeto::Visao : bancos::TipoDeObjeto::Rotina, nome);
    enviarDoEditor(
        recusada, conferir,
        [this, i, visao, base, nome, sql, ordem, reabrir, conferir] {
            dominio::AoAlterar fim = concluirEditorNoExplorador(i, ordem, reabrir, conferir);
            if (visao)
                bancos::criarVisao(this, paginas[i].motor, base, nome, sql, std::move(fim));
            else
                bancos::criarProcedimento(this, paginas[i].motor, base, nome, sql, std::move(fim));
        },
        reabrir, ordem);
}

void TelaBancos::abrirNovaVisao(int i)
{
    abrirObjetoComSql(i, true);
}

void TelaBancos::abrirNovoProcedimento(int i)
{
    abrirObjetoComSql(i, false);
}

void TelaBancos::abrirNovoGatilho(int i, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString base = baseParaCriar(i);
    if (base.isEmpty())
        return;
    // The tables of the structure last shown, when it is this base's (not
    // read yet, or let go while the screen was left: the dialog waits).
    bancos::OpcoesDeTexto tabelas;
    const bancos::Estrutura& estrutura = estruturaDaPagina(i);
    if (estrutura.base != base) {
        mostrarStatus(leituraDaTabela::semALista(paginas[i].tabelaDeEstrutura,
                                                 QStringLiteral("a lista de objetos de %1").arg(base),
                                                 QStringLiteral("Espere a lista de objetos de %1 ser lida.").arg(base)),
                      Rotulo::Atencao);
        return;
    }
    for (const bancos::ObjetoDoBanco& o : estrutura.objetos)
        if (o.tipo == bancos::TipoDeObjeto::Tabela)
            tabelas.append({o.nome, o.nome});
    if (tabelas.isEmpty()) {
        mostrarStatus(QStringLiteral("Esta base não tem tabela nenhuma — um gatilho precisa de uma."), Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Novo gatilho em %1").arg(base), this);
    d.acrescentarTexto(
        QStringLiteral("Um gatilho <b>dispara sozinho</b> quando a tabela muda. Ninguém o chama: ele acontece."),
        Rotulo::Texto);
    d.acrescentarTexto(
        QStringLiteral("⚠️ Gatilho com erro faz a gravação na tabela FALHAR. Um gatilho ruim pode travar "
                       "o sistema que grava ali."),
        Rotulo::Atencao);
    CampoCyber* campoNome =
        d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("ex.: log_pedido"), false);
    QComboBox* caixaTabela = d.acrescentarSeletor(QStringLiteral("Na tabela"), tabelas, tabelas.first().first);
    QComboBox* caixaMomento =
        d.acrescentarSeletor(QStringLiteral("Quando"), bancos::momentosDeGatilho(), QStringLiteral("AFTER"));
    QComboBox* caixaEvento =
        d.acrescentarSeletor(QStringLiteral("No quê"), bancos::eventosDeGatilho(), QStringLiteral("INSERT"));
    QPlainTextEdit* areaSql = d.acrescentarCampoDeVariasLinhas(QStringLiteral("O que fazer"), QString(), 140);
    areaSql->setPlaceholderText(QStringLiteral("INSERT INTO auditoria (quando) VALUES (NOW());"));
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirConferencia([=]() {
        const QString erro = bancos::validarNomeDeObjeto(campoNome->valor());
        return erro.isEmpty() ? bancos::validarSql(areaSql->toPlainText()) : erro;
    });
    d.definirBotoes(QStringLiteral("Criar gatilho"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    const QString ordem = chaveDaPagina(i, QStringLiteral("criar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(ordem, paginas[i].botoesDeCriacao.value(3)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString nome = campoNome->valor().trimmed();
    const QString tabela = caixaTabela->currentData().toString();
    const QString momento = caixaMomento->currentData().toString();
    const QString evento = caixaEvento->currentData().toString();
    const QString sql = areaSql->toPlainText().trimmed();
    const auto reabrir = [this, i, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirNovoGatilho(i, {digitada, r});
    };
    // A create whose answer never came is looked for in the base by its name.
    const ConferenciaDoEditor conferir = conferenciaDeCriacao(i, base, bancos::TipoDeObjeto::Gatilho, nome);
    enviarDoEditor(
        recusada, conferir,
        [this, i, base, nome, tabela, momento, evento, sql, ordem, reabrir, conferir] {
            bancos::criarGatilho(this, paginas[i].motor, base, nome, tabela, momento, evento, sql,
                                 concluirEditorNoExplorador(i, ordem, reabrir, conferir));
        },
        reabrir, ordem);
}

} // namespace zuna
