#include "databases/PainelDeBasesBanco.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "databases/OrdensDeBanco.h"

#include "databases/ColunasDeBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

// The entries of a base chooser: `nomes` as it shows them, or the one entry
// `vazio` standing for no base. Pure: a long list is made on a pool thread.
QList<ItemDeEscolha> itensDeBase(const QStringList& nomes, const QString& vazio)
{
    if (nomes.isEmpty())
        return {ItemDeEscolha{vazio, QString(), true}};
    QList<ItemDeEscolha> itens;
    itens.reserve(nomes.size());
    for (const QString& n : nomes)
        itens.append({n, QString()});
    return escolhasMostradas(std::move(itens));
}

// Puts `itens` (itensDeBase) in `seletor` as one model reset, keeping the
// base chosen before when it is still there; with none chosen (or gone),
// `primeira`, else the first. No change signal while refilling.
void reencherSeletorDeBase(QComboBox* seletor, QList<ItemDeEscolha> itens, const QString& primeira = QString())
{
    const QString antes = seletor->currentData().toString();
    const auto tem = [&itens](const QString& nome) {
        return !nome.isEmpty()
            && std::any_of(itens.cbegin(), itens.cend(), [&nome](const ItemDeEscolha& i) { return i.valor() == nome; });
    };
    const QString escolhida = tem(antes) ? antes : primeira;
    preencherEscolhaPronta(seletor, std::move(itens), escolhida);
}

} // namespace

PainelDeBasesBanco::PainelDeBasesBanco(bancos::Motor motor, QWidget* pai)
    : PainelDoBanco(pai), motor(motor), nome(bancos::nomeDoServidor(motor))
{
    montar();
}

void PainelDeBasesBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(8);
    auto* titulo = new Rotulo(QStringLiteral("BANCOS"), 12, Rotulo::Ciano, this);
    titulo->definirNegrito(true);
    cabecalho->addWidget(titulo);
    resumoDeBases = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    // One line, cut when the window is narrow: counts never widen it.
    resumoDeBases->definirCorte(true);
    cabecalho->addWidget(resumoDeBases, 1);
    botaoCriarBase = new BotaoCyber(QStringLiteral("CRIAR BANCO"), BotaoCyber::Primaria, this);
    botaoCriarBase->definirCompacto(true);
    botaoCriarBase->setToolTip(QStringLiteral("Cria um banco de dados vazio neste motor"));
    connect(botaoCriarBase, &QAbstractButton::clicked, this, [this] { abrirBase(); });
    cabecalho->addWidget(botaoCriarBase);
    coluna->addLayout(cabecalho);

    tabelaDeBases = new TabelaCyber(this);
    tabelaDeBases->setColumnCount(NumColunas);
    tabelaDeBases->setHorizontalHeaderLabels({QString(), QStringLiteral("BASE"), QStringLiteral("TAMANHO"),
                                              QStringLiteral("TABELAS"), QStringLiteral("AÇÕES")});
    tabelaDeBases->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaDeBases->definirTipoDaColuna(ColTamanho, TipoDeColuna::Numero);
    tabelaDeBases->definirTipoDaColuna(ColTabelas, TipoDeColuna::Numero);
    tabelaDeBases->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeBases->definirColunaDoNome(ColBase);
    tabelaDeBases->definirMensagemVazia(QStringLiteral(
        "Nenhum banco de dados neste motor.\n\nClique em CRIAR BANCO, aqui em cima, para criar o primeiro."));
    // The bases panel shares the tab with the explorer: six rows at least,
    // the tab scrolling as a whole when the window is shorter than both.
    tabelaDeBases->mostrarAoMenos(6);
    coluna->addWidget(tabelaDeBases, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaDeBases->definirResumo(resumoDeBases, [this](int linhas) {
        return dominio::contagemComIlegiveis(
            QStringLiteral("%1 banco(s), %2 de uso.").arg(linhas).arg(basesDeUsoMostradas), ilegiveisMostradas,
            QStringLiteral("banco"), QStringLiteral("bancos"), false);
    });
    // The engine's page reads the bases again each time it is shown: a long
    // list goes whole while it is left, and a new base waits for the next
    // read (its name is checked against the list).
    tabelaDeBases->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeBases, &TabelaCyber::listaSolta, this, [this] {
        ++preenchimentos;
        lidas = false;
        tabelaDeBases->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(bases, {}));
    });
    // A change of the orders in flight repaints the rows' actions.
    connect(this, &PaginaDeAba::ordensMudaram, tabelaDeBases->viewport(), qOverload<>(&QWidget::update));

    auto* nota = new Rotulo(
        QStringLiteral("A cópia de segurança é gravada no próprio equipamento, e o caminho aparece ao terminar."), 11,
        Rotulo::Fraco, this);
    nota->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(nota);
    coluna->addWidget(nota);
}

void PainelDeBasesBanco::definirSeletores(QComboBox* explorador, Rotulo* resumo, QComboBox* sql, QComboBox* manutencao)
{
    seletorDeBase = explorador;
    resumoDaEstrutura = resumo;
    seletorDeBaseDoSql = sql;
    seletorDeBaseDaManutencao = manutencao;
}

PainelDeBasesBanco::EscolhasDeBase PainelDeBasesBanco::escolhasDeBase(bancos::Motor motor,
                                                                    const QList<bancos::Base>& lista)
{
    EscolhasDeBase escolhas;
    QStringList todas;
    QStringList deUso;
    todas.reserve(lista.size());
    for (const bancos::Base& b : lista) {
        todas << b.nome;
        if (!bancos::ehBaseDoSistema(motor, b.nome))
            deUso << b.nome;
    }
    escolhas.deUso = deUso.value(0);
    escolhas.semBaseDeUso = deUso.isEmpty();
    escolhas.todas = itensDeBase(todas, QStringLiteral("(nenhum banco — crie um no Explorador)"));
    escolhas.explorador = itensDeBase(deUso, QStringLiteral("(nenhum banco — use CRIAR BANCO)"));
    return escolhas;
}

void PainelDeBasesBanco::preencherSeletores(EscolhasDeBase escolhas)
{
    if (seletorDeBase) {
        reencherSeletorDeBase(seletorDeBase, std::move(escolhas.explorador));
        if (escolhas.semBaseDeUso && resumoDaEstrutura)
            resumoDaEstrutura->definirTexto(QStringLiteral(
                "Não há banco de uso neste motor. Clique em CRIAR BANCO, aqui do lado ou na lista acima."));
    }
    if (seletorDeBaseDoSql)
        reencherSeletorDeBase(seletorDeBaseDoSql, escolhas.todas, escolhas.deUso);
    if (seletorDeBaseDaManutencao)
        reencherSeletorDeBase(seletorDeBaseDaManutencao, std::move(escolhas.todas), escolhas.deUso);
}

void PainelDeBasesBanco::mostrarBases(const QList<bancos::Base>& lista, qsizetype ilegiveis)
{
    bases = lista;
    lidas = true;

    mostrarPermissao();
    const bool pode = Tela::podeAlterar();

    // The rows are built from a copy of the list off the GUI thread; a fill
    // that a newer one overtook is dropped.
    const quint64 este = ++preenchimentos;
    const QList<bancos::Base> copia = bases;
    const bancos::Motor m = motor;
    // The choosers' entries too, for a long list (a few go in at once).
    tabelaEmLote::montarLinhas<EscolhasDeBase>(
        this, copia.size(), [copia, m] { return escolhasDeBase(m, copia); },
        [this, este](EscolhasDeBase& escolhas) {
            if (este == preenchimentos)
                preencherSeletores(std::move(escolhas));
        });
    struct Linhas {
        QList<LinhaDaTabela> linhas;
        QList<ChavesDaBase> chaves;
        int deUso = 0;
    };
    tabelaEmLote::montarEmSegundoPlano<Linhas>(
        this,
        [copia, m] {
            Linhas feitas;
            feitas.linhas.reserve(copia.size());
            feitas.chaves.reserve(copia.size());
            for (const bancos::Base& b : copia) {
                const bool doSistema = bancos::ehBaseDoSistema(m, b.nome);
                feitas.chaves.append({doSistema, chaveDeOrdemDeBanco(m, QStringLiteral("copia"), b.nome),
                                      chaveDeOrdemDeBanco(m, QStringLiteral("restaurar"), b.nome),
                                      chaveDeOrdemDeBanco(m, QStringLiteral("base-remover"), b.nome)});
                if (!doSistema)
                    ++feitas.deUso;
                LinhaDaTabela l;
                l.textos = {QString(), b.nome, b.tamanho.isEmpty() ? QStringLiteral("—") : b.tamanho,
                            b.tabelas >= 1 ? QString::number(b.tabelas) : QStringLiteral("—"), QString()};
                if (doSistema)
                    for (int c : {ColBase, ColTamanho, ColTabelas})
                        l.definirTom(c, Rotulo::Fraco);
                feitas.linhas.append(std::move(l));
            }
            return feitas;
        },
        [this, este, copia, pode, ilegiveis](Linhas& feitas) {
            if (este != preenchimentos)
                return;
            basesDeUsoMostradas = feitas.deUso;
            ilegiveisMostradas = ilegiveis;
            preencherTabela(copia, pode, std::move(feitas.linhas), std::move(feitas.chaves));
        });
}

void PainelDeBasesBanco::preencherTabela(const QList<bancos::Base>& lista, bool pode, QList<LinhaDaTabela> linhas,
                                         QList<ChavesDaBase> chaves)
{
    const bancos::Motor m = motor;
    tabelaDeBases->definirChaveDaLinha([lista](int linha) { return lista.value(linha).nome; });
    tabelaDeBases->definirSelos(ColSelo, [chaves, nome = nome](int linha) {
        if (!chaves.value(linha).doSistema)
            return QList<SeloDaCelula>();
        return QList<SeloDaCelula>{
            {QStringLiteral("DO MOTOR"), Selo::Atencao,
             QStringLiteral("Esta base é do próprio %1. Apagá-la não remove dados de ninguém: quebra o servidor de "
                            "banco.")
                 .arg(nome)}};
    });
    // Each action acts on the row's own base, from this fill's copy.
    tabelaDeBases->definirAcoes(
        ColAcoes, [painel = QPointer<PainelDeBasesBanco>(this), lista, chaves, m, pode, nome = nome](int linha) {
            if (linha < 0 || linha >= lista.size() || linha >= chaves.size())
                return QList<AcaoDaLinha>();
            const bancos::Base base = lista.at(linha);
            const ChavesDaBase& daBase = chaves.at(linha);
            const bool doSistema = daBase.doSistema;
            const auto emAndamento = [&painel](const QString& chave) {
                return painel && painel->ordemEmAndamento(chave);
            };
            const QString semPoder = motivoSomenteLeituraDeBanco();
            const QString doMotor =
                QStringLiteral("esta base é do próprio %1 e não pode ser removida por aqui.").arg(nome);
            return QList<AcaoDaLinha>{
                acaoDeLinhaDeBanco(
                    QStringLiteral("manutencao"), QStringLiteral("Manutenção"),
                    QStringLiteral("Conferir, analisar, compactar ou reparar as tabelas"), pode && !doSistema,
                    pode ? QStringLiteral("esta base é do próprio %1 e não passa por manutenção por aqui.").arg(nome)
                         : semPoder,
                    emAndamento(chaveDeOrdemDeBanco(m, QStringLiteral("manutencao"))),
                    [painel, base] {
                        if (painel)
                            emit painel->pediuManutencao(base);
                    }),
                acaoDeLinhaDeBanco(QStringLiteral("copia"), QStringLiteral("Cópia de segurança"),
                                   QStringLiteral("Gerar uma cópia de segurança desta base no equipamento"), pode,
                                   semPoder, emAndamento(daBase.copia),
                                   [painel, base] {
                                       if (painel)
                                           painel->abrirCopia(base);
                                   }),
                acaoDeLinhaDeBanco(QStringLiteral("restaurar"), QStringLiteral("Restaurar"),
                                   QStringLiteral("Restaurar uma cópia de volta para esta base"), pode && !doSistema,
                                   pode ? doMotor : semPoder, emAndamento(daBase.restaurar),
                                   [painel, base] {
                                       if (painel)
                                           painel->abrirRestauracao(base);
                                   }),
                acaoDeLinhaDeBanco(QStringLiteral("remover"), QStringLiteral("Remover"),
                                   QStringLiteral("Remover esta base"), pode && !doSistema, pode ? doMotor : semPoder,
                                   emAndamento(daBase.remover),
                                   [painel, base] {
                                       if (painel)
                                           painel->confirmarRemocaoDaBase(base);
                                   }),
            };
        });
    tabelaEmLote::preencher(tabelaDeBases, std::move(linhas), ColBase);
}

void PainelDeBasesBanco::mostrarPermissao()
{
    liberarSeAltera(botaoCriarBase, Tela::podeAlterar(), QStringLiteral("Criar banco"),
                    QStringLiteral("Cria um banco de dados vazio neste motor"));
}

void PainelDeBasesBanco::abrirBase(const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("base-criar"));
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    if (!lidas && !recusada.reaberta()) {
        mostrarStatus(leituraDaTabela::semALista(tabelaDeBases, QStringLiteral("a lista de bases"),
                                                 QStringLiteral("Espere a lista de bases ser lida.")),
                      false);
        return;
    }
    // The duplicate check uses the list as it was when the dialog opened.
    const QList<bancos::Base> existentes = bases;
    Dialogo d(QStringLiteral("Nova base no %1").arg(nome), janela());
    d.acrescentarTexto(QStringLiteral("Uma base é onde um programa guarda os dados dele."), Rotulo::Texto);
    CampoCyber* campo =
        d.acrescentarCampoRotulado(QStringLiteral("Nome da base"), QStringLiteral("sistema_vendas"), false);
    d.acrescentarTexto(QStringLiteral("Só letras, números e _ — sem espaço, acento ou traço."), Rotulo::Fraco);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}}, recusada);
    d.definirConferencia([campo, existentes] {
        QString erro = bancos::validarNomeDaBase(campo->text());
        if (erro.isEmpty())
            erro = bancos::validarBaseNova(existentes, campo->text());
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar base"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave, botaoCriarBase))
        return;
    // The panel may sit on a hidden tab: the editor opens again for the screen.
    const QString base = campo->text();
    const auto reabrir = [this, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        abrirBase({digitada, r});
    };
    // A create whose answer never came is looked for in the bases by its name.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<bancos::Base>>(
        [motor = motor](const QObject* contexto, dominio::AoLer<QList<bancos::Base>> aoLer) {
            bancos::pedirBases(contexto, motor, std::move(aoLer));
        },
        [base](const QList<bancos::Base>& lista) { return bancos::baseNaLista(lista, base); });
    enviarDoEditor(
        recusada, conferir,
        [this, base, reabrir, chave, conferir] {
            bancos::criarBase(this, motor, base, concluirEditorDaTela(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void PainelDeBasesBanco::confirmarRemocaoDaBase(const bancos::Base& recebida)
{
    const bancos::Base base = recebida;
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("base-remover"), base.nome);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    if (bancos::ehBaseDoSistema(motor, base.nome)) {
        mostrarStatus(QStringLiteral("Esta base é do próprio %1 e não pode ser removida.").arg(nome), false);
        return;
    }
    Dialogo d(QStringLiteral("Remover a base %1?").arg(base.nome), janela());
    d.acrescentarTexto(QStringLiteral("Tudo que está dentro de <b>%1</b> é apagado.").arg(escaparHtml(base.nome)),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("<b>Não há como desfazer</b> e não há lixeira. Se algum programa usa esta base, "
                                      "ele para de funcionar agora."),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Se ainda não tem uma cópia de segurança, feche isto e gere uma antes."),
                       Rotulo::Atencao);
    d.exigirDigitar(base.nome);
    d.definirBotoes(QStringLiteral("Apagar a base"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    bancos::removerBase(this, motor, base.nome, concluirOrdem(chave));
}

void PainelDeBasesBanco::abrirCopia(const bancos::Base& recebida)
{
    const bancos::Base base = recebida;
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("copia"), base.nome);
    // From the click on, the copy is in flight: while the table list waits
    // (behind a long job, say) the action is busy and a second click asks
    // nothing again.
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave) || !comecarOrdem(chave))
        return;
    // The dialog opens when the table list comes, read or not, while the
    // screen is still shown.
    // The panel may sit on a hidden tab: only the screen counts.
    bancos::pedirTabelasParaExportar(
        this, motor, base.nome,
        [this, base, chave](bool ok, const dominio::leitura::ListaLida<QString>& tabelas, const QString&) {
            abrirDialogoDaOrdemDaTela(chave,
                                      [this, base, lidas = ok ? tabelas : dominio::leitura::ListaLida<QString>(), ok] {
                                          montarCopia(base, lidas, ok);
                                      });
        });
}

void PainelDeBasesBanco::montarCopia(const bancos::Base& base, const dominio::leitura::ListaLida<QString>& tabelas,
                                     bool lidas)
{
    Dialogo d(QStringLiteral("Cópia de segurança de %1").arg(base.nome), janela());
    if (lidas) {
        if (!tabelas.isEmpty())
            d.acrescentarTexto(dominio::contagemComIlegiveis(
                                   QStringLiteral("A cópia leva <b>%1 tabela(s)</b>.").arg(tabelas.size()),
                                   tabelas.ilegiveis, QStringLiteral("tabela"), QStringLiteral("tabelas"), true),
                               tabelas.ilegiveis > 0 ? Rotulo::Atencao : Rotulo::Fraco);
        else
            d.acrescentarTexto(
                QStringLiteral("⚠️ Esta base <b>não tem tabela nenhuma</b>. A cópia vai ser gerada e vai "
                               "estar VAZIA — e isso só se descobre no dia de restaurar."),
                Rotulo::Perigo);
    }
    QComboBox* formato =
        d.acrescentarSeletor(QStringLiteral("O que guardar"), bancos::formatosDeExportacao(), QStringLiteral("full"));
    d.acrescentarTexto(QStringLiteral("O arquivo é gravado <b>no equipamento</b>, não nesta máquina. O caminho aparece "
                                      "quando terminar."),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Numa base grande isto demora, e a tela fica esperando."), Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Gerar cópia"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    // One copy of a base at a time (it may run for long).
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("copia"), base.nome);
    if (d.exec() != QDialog::Accepted
        || !comecarTrabalho(chave, QStringLiteral("cópia de %1").arg(base.nome),
                            QStringLiteral("Gerando a cópia de %1…").arg(base.nome)))
        return;
    const QString escolhido = formato->currentData().toString();
    // A copy changes nothing the page shows: no reload.
    const dominio::AoAlterar fim = concluirOrdem(chave, {}, Tela::Recarga::Nao);
    bancos::exportar(this, motor, base.nome, escolhido,
                     [fim](bool ok, const QString& caminho, const QString& mensagem, const QString& erro) {
                         dominio::ResultadoDeAlteracao r;
                         r.ok = ok;
                         r.erro = erro;
                         r.mensagem = !ok || caminho.isEmpty()
                             ? mensagem
                             : QStringLiteral("%1 O arquivo ficou em: %2").arg(mensagem, caminho);
                         fim(r);
                     });
}

void PainelDeBasesBanco::abrirRestauracao(const bancos::Base& recebida, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const bancos::Base base = recebida;
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("restaurar"), base.nome);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Restaurar uma cópia em %1").arg(base.nome), janela());
    CampoCyber* caminho = d.acrescentarCampoRotulado(QStringLiteral("Arquivo no equipamento"),
                                                     QStringLiteral("/var/backups/base.sql"), false);
    QCheckBox* compactado = d.acrescentarCaixa(QStringLiteral("O arquivo está compactado (.gz)"), false);
    d.acrescentarTexto(QStringLiteral("O que estiver hoje em <b>%1</b> é <b>substituído</b> pelo conteúdo do arquivo.")
                           .arg(escaparHtml(base.nome)),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("O arquivo tem de estar no equipamento — envie-o antes pelo painel web, se ainda "
                                      "não estiver lá."),
                       Rotulo::Fraco);
    d.exigirDigitar(base.nome);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("caminho"), caminho}}, recusada);
    d.definirConferencia([caminho, compactado] {
        const QString t = caminho->text().trimmed();
        if (t.isEmpty())
            return QStringLiteral("Informe o caminho do arquivo.");
        if (!t.startsWith(QLatin1Char('/')))
            return QStringLiteral("Use o caminho completo, começando com /.");
        if (bancos::temSubidaDePasta(t))
            return QStringLiteral("Use o caminho completo, sem \"..\".");
        // The path is written into the tool's command: one line only.
        const QString linha = dominio::validarLinhaUnica(QStringLiteral("Arquivo no equipamento"), t);
        if (!linha.isEmpty())
            return linha;
        const bool gz = t.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
        if (gz && !compactado->isChecked())
            return QStringLiteral("O arquivo termina em .gz — marque \"está compactado\".");
        if (!gz && compactado->isChecked())
            return QStringLiteral("O arquivo não termina em .gz — desmarque \"está compactado\".");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Restaurar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted
        || !comecarTrabalho(chave, QStringLiteral("restauração de uma cópia em %1").arg(base.nome),
                            QStringLiteral("Restaurando %1…").arg(base.nome)))
        return;
    const QString texto = caminho->text();
    const bool gz = compactado->isChecked();
    bancos::importar(this, motor, base.nome, texto, gz,
                     concluirEditorDaTela(
                         [this, base, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
                             abrirRestauracao(base, {digitada, r});
                         },
                         {}, chave));
}

} // namespace zuna
