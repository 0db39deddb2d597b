#include "network/TelaPontes.h"

#include "core/Formatos.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace interfaces = dominio::interfaces;
namespace pontes_ = dominio::pontes;

namespace {

void configurarTabela(TabelaCyber* t, const QStringList& cabecalhos, const QString& vazia)
{
    t->setColumnCount(cabecalhos.size());
    t->setHorizontalHeaderLabels(cabecalhos);
    t->verticalHeader()->setDefaultSectionSize(34);
    t->definirMensagemVazia(vazia);
    t->definirColunaDoNome(0);
}

QString nomes(const pontes_::Ponte& p)
{
    QStringList n;
    for (const pontes_::Membro& m : p.membros)
        n << m.nome;
    return n.join(QStringLiteral(", "));
}

} // namespace

TelaPontes::TelaPontes(QWidget* pai) : Tela(QStringLiteral("bridge"), QStringLiteral("Ponte (Bridge)"), pai)
{
    montar();
}

void TelaPontes::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("PONTES_DE_REDE"), this);
    raiz->addWidget(painel, 1);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    auto* explicacao = new Rotulo(QStringLiteral("Uma ponte faz várias placas se comportarem como se estivessem no "
                                                 "mesmo cabo. É o que as máquinas virtuais usam para compartilhar uma "
                                                 "placa física."),
                                  11, Rotulo::Fraco, conteudo);
    explicacao->definirQuebraDeLinha(true);
    coluna->addWidget(explicacao);
    mensagem = linhaDeAviso();
    mensagem->setObjectName(QStringLiteral("aviso"));
    coluna->addWidget(mensagem);
    abas = new Abas(conteudo);
    abas->acrescentar(QStringLiteral("pontes"), QStringLiteral("BRIDGE"), montarAbaPontes());
    abas->acrescentar(QStringLiteral("portas"), QStringLiteral("PORTAS"), montarAbaPortas());
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);
    connect(abas, &Abas::mudou, this, [this] { recarregar(); });

    // Both tables come from one read, again on each entry: when a long one is
    // let go while the screen is left, the other goes with it (its rows hold
    // the same bridges), and so do the records and the cards kept beside them.
    for (TabelaCyber* tabela : {tabelaPontes, tabelaPortas}) {
        tabela->soltarAoSair(TabelaCyber::kListaLonga);
        connect(tabela, &TabelaCyber::listaSolta, this, [this, tabela] {
            ++geracaoDasLinhas;
            ++solturas;
            TabelaCyber* outra = tabela == tabelaPontes ? tabelaPortas : tabelaPontes;
            if (outra->rowCount() > 0)
                outra->limparLendo();
            tabelaPontes->soltarFuncoesDasLinhas();
            tabelaPortas->soltarFuncoesDasLinhas();
            pontesLidas = false;
            tabelaEmLote::soltarEmSegundoPlano(std::exchange(pontes, {}));
            tabelaEmLote::soltarEmSegundoPlano(std::exchange(placas, {}));
        });
    }
}

QWidget* TelaPontes::montarAbaPontes()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    botaoCriar = new BotaoCyber(QStringLiteral("CRIAR PONTE"), BotaoCyber::Primaria, pagina);
    botaoCriar->setObjectName(QStringLiteral("botaoCriar"));
    botaoCriar->definirCompacto(true);
    connect(botaoCriar, &QAbstractButton::clicked, this, [this] { abrirCriar(); });
    linha->addWidget(botaoCriar);
    coluna->addLayout(linha);
    tabelaPontes = new TabelaCyber(pagina);
    tabelaPontes->setObjectName(QStringLiteral("tabelaPontes"));
    configurarTabela(tabelaPontes,
                     {QStringLiteral("Nome"), QStringLiteral("MTU"), QStringLiteral("MAC Address"),
                      QStringLiteral("Status"), QStringLiteral("Ações")},
                     QStringLiteral("Nenhuma ponte neste equipamento.\n\nUma ponte junta placas num switch interno "
                                    "— é o que as máquinas virtuais usam."));
    tabelaPontes->definirTipoDaColuna(2, TipoDeColuna::Endereco); // the MAC
    coluna->addWidget(tabelaPontes, 1);
    return pagina;
}

QWidget* TelaPontes::montarAbaPortas()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(6);
    coluna->addWidget(new Rotulo(QStringLiteral("Que placa está em qual ponte."), 11, Rotulo::Fraco, pagina));
    tabelaPortas = new TabelaCyber(pagina);
    tabelaPortas->setObjectName(QStringLiteral("tabelaPortas"));
    configurarTabela(
        tabelaPortas,
        {QStringLiteral("Interface"), QStringLiteral("Bridge"), QStringLiteral("Status"), QStringLiteral("Ações")},
        QStringLiteral("Nenhuma placa dentro de ponte."));
    tabelaPortas->definirTipoDaColuna(ColPortaPonte, TipoDeColuna::Nome);
    coluna->addWidget(tabelaPortas, 1);
    return pagina;
}

void TelaPontes::aoEntrar()
{
    limparAviso();
    foco::definirDisponivel(botaoCriar, podeAlterar());
    if (!modoVitrine)
        recarregar();
}

void TelaPontes::ativarModoVitrine()
{
    modoVitrine = true;
    for (PainelCyber* p : findChildren<PainelCyber*>())
        p->definirAnimado(false);
}

void TelaPontes::recarregar()
{
    if (modoVitrine)
        return;
    interfaces::pedirPlacas(
        this, [this, solta = solturas](bool ok, const QList<interfaces::Placa>& lista, const QString&) {
            if (solta != solturas)
                return; // asked before the lists were let go: the next entry reads again
            if (ok)
                placas = lista; // on failure the previous cards stay in use
            pontes_::pedirPontes(this,
                                 [this, solta](bool okPontes, const dominio::leitura::ListaLida<pontes_::Ponte>& lista,
                                               const QString& erro) {
                                     if (solta != solturas)
                                         return;
                                     if (okPontes) {
                                         preencher(lista);
                                         // Beside the tables: the bridges and ports the list
                                         // holds that they cannot show.
                                         qsizetype membros = 0;
                                         for (const pontes_::Ponte& p : lista)
                                             membros += p.membrosIlegiveis;
                                         const QStringList ditos{
                                             dominio::textoDeIlegiveis(lista.ilegiveis, QStringLiteral("ponte"),
                                                                       QStringLiteral("pontes"), true),
                                             dominio::textoDeIlegiveis(membros, QStringLiteral("placa de ponte"),
                                                                       QStringLiteral("placas de pontes"), true)};
                                         mostrarInformacao(ditos.join(QLatin1Char(' ')).trimmed(), Rotulo::Atencao);
                                         return;
                                     }
                                     if (!erro.isEmpty())
                                         mostrarAviso(erro, Rotulo::Perigo);
                                     tabelaPontes->marcarFalhaDeLeitura(erro);
                                     tabelaPortas->marcarFalhaDeLeitura(erro);
                                 });
        });
}

QString TelaPontes::placaDaConexao() const
{
    const QString equipamento = Sessao::instancia()->equipamento();
    for (const interfaces::Placa& p : placas)
        if (interfaces::ehPlacaDaConexao(p, equipamento))
            return p.nome;
    return QString();
}

void TelaPontes::preencher(const QList<pontes_::Ponte>& lista)
{
    pontes = lista;
    pontesLidas = true;
    // Thousands of bridges and ports: their rows are built off the GUI thread.
    qsizetype quantos = lista.size();
    for (const pontes_::Ponte& p : lista)
        quantos += p.membros.size();
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<Linhas>(
        this, quantos,
        [lista] {
            Linhas r;
            r.dePontes.reserve(lista.size());
            for (const pontes_::Ponte& p : lista) {
                LinhaDaTabela l;
                l.textos = {p.nome, p.mtu >= 1 ? QString::number(p.mtu) : QStringLiteral("—"),
                            p.mac.isEmpty() ? QStringLiteral("—") : p.mac,
                            p.status.isEmpty() ? QStringLiteral("—") : p.status, QString()};
                l.dicas = {p.membros.isEmpty() ? QStringLiteral("Nenhuma placa nesta ponte.")
                                               : QStringLiteral("Placas dentro: %1").arg(nomes(p))};
                r.dePontes.append(std::move(l));
                for (const pontes_::Membro& m : p.membros) {
                    r.portas.append({p.nome, m});
                    LinhaDaTabela lp;
                    lp.textos = {m.nome, p.nome, m.flags, QString()};
                    r.dePortas.append(std::move(lp));
                }
            }
            return r;
        },
        [this, geracao, lista](Linhas& linhas) {
            if (geracao == geracaoDasLinhas)
                mostrarLinhas(lista, linhas);
        });
}

void TelaPontes::mostrarLinhas(const QList<pontes_::Ponte>& lista, Linhas& linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    const QString conexao = placaDaConexao();

    tabelaPontes->definirChaveDaLinha([lista](int linha) { return lista.value(linha).nome; });
    // Whether each bridge holds the session's card, checked once for this fill.
    const DerivadoPorLinha<bool> comConexao(
        lista.size(), [lista, conexao](int linha) { return pontes_::contemPlaca(lista.at(linha), conexao); });
    tabelaPontes->definirSelos(ColPonteNome, [comConexao](int linha) -> QList<SeloDaCelula> {
        if (!comConexao(linha))
            return {};
        return {SeloDaCelula{QStringLiteral("ACESSO"), Selo::Atencao,
                             QStringLiteral("A placa por onde você fala com o equipamento está nesta ponte.")}};
    });
    tabelaPontes->definirAcoes(ColPonteAcoes, [this, lista, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const pontes_::Ponte ponte = lista.at(linha);
        AcaoDaLinha por = AcaoDaLinha::botao(QStringLiteral("Pôr placa"), BotaoCyber::Neutra, podeAlterar,
                                             [this, ponte] { abrirAcrescentarMembro(ponte); });
        por.principal = true;
        return {por,
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta ponte"), podeAlterar,
                                   [this, ponte] { confirmarRemover(ponte); })};
    });
    tabelaPontes->preencherEmLote(std::move(linhas.dePontes));

    const QList<Porta> portas = linhas.portas;
    tabelaPortas->definirChaveDaLinha(
        [portas](int linha) { return portas.value(linha).ponte + QLatin1Char('/') + portas.value(linha).membro.nome; });
    tabelaPortas->definirSelos(ColPortaPlaca, [portas, conexao](int linha) -> QList<SeloDaCelula> {
        if (conexao.isEmpty() || portas.value(linha).membro.nome != conexao)
            return {};
        return {SeloDaCelula{QStringLiteral("SUA CONEXÃO"), Selo::Ciano, QString()}};
    });
    tabelaPortas->definirAcoes(ColPortaAcoes, [this, portas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= portas.size())
            return {};
        const Porta porta = portas.at(linha);
        return {AcaoDaLinha::botao(QStringLiteral("Tirar"), BotaoCyber::Perigo, podeAlterar,
                                   [this, porta] { confirmarRemoverMembro(porta.ponte, porta.membro.nome); })};
    });
    tabelaPortas->preencherEmLote(std::move(linhas.dePortas));
}

void TelaPontes::abrirCriar(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    // The new name is checked against the bridges read: none is checked
    // against a list not read (yet, or again after it was let go).
    if (!pontesLidas && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(tabelaPontes, QStringLiteral("as pontes"),
                                                QStringLiteral("Ainda não li as pontes. Aguarde a tela carregar.")),
                     Rotulo::Perigo);
        return;
    }
    const QList<pontes_::Ponte> existentes = pontes;
    Dialogo d(QStringLiteral("Criar ponte"), this);
    d.acrescentarTexto(QStringLiteral("A ponte nasce vazia. Depois de criada, use <b>Pôr placa</b> para colocar "
                                      "placas dentro dela."),
                       Rotulo::Texto);
    CampoCyber* campo = d.acrescentarCampo(QStringLiteral("nome (ex: ponte0)"), false);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("nome"), campo}}, recusada);
    d.definirConferencia([campo, existentes]() -> QString {
        const QString erro = pontes_::validarNome(campo->text());
        if (!erro.isEmpty())
            return erro;
        const QString nome = campo->text().trimmed();
        for (const pontes_::Ponte& p : existentes)
            if (p.nome == nome)
                return QStringLiteral("Já existe uma ponte chamada %1.").arg(p.nome);
        return QString();
    });
    d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const QString chave = QStringLiteral("criar");
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave, botaoCriar))
        return;
    const QString nome = campo->text().trimmed();
    const Dialogo::Digitacao digitada = d.digitacao();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirCriar({digitada, r}); };
    // A create whose answer never came is looked for in the bridges by its name.
    const Tela::ConferenciaDoEditor conferir =
        conferenciaPorLeitura<dominio::leitura::ListaLida<pontes_::Ponte>>(pontes_::pedirPontes, [nome](const QList<pontes_::Ponte>& lista) {
            return pontes_::ponteNaLista(lista, nome);
        });
    enviarDoEditor(
        recusada, conferir,
        [this, nome, reabrir, chave, conferir] {
            pontes_::criar(this, nome, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void TelaPontes::confirmarRemover(const pontes_::Ponte& registro)
{
    if (recusarSeSomenteLeitura())
        return;
    // A copy: a reload while the dialog is open rebuilds the row that opened it.
    const pontes_::Ponte ponte = registro;
    const QString conexao = placaDaConexao();
    Dialogo d(QStringLiteral("Remover a ponte %1?").arg(ponte.nome), this);
    d.acrescentarTexto(QStringLiteral("A ponte <b>%1</b> deixa de existir.").arg(escaparHtml(ponte.nome)),
                       Rotulo::Texto);
    if (!ponte.membros.isEmpty())
        d.acrescentarTexto(
            QStringLiteral("As <b>%1 placa(s)</b> que estão nela (%2) ficam soltas, e tudo que "
                           "dependia da ponte — máquinas virtuais, principalmente — <b>perde a rede</b>.")
                .arg(QString::number(ponte.membros.size()), escaparHtml(nomes(ponte))),
            Rotulo::Perigo);
    if (pontes_::contemPlaca(ponte, conexao)) {
        d.acrescentarTexto(QStringLiteral("<b>A placa por onde você fala com o equipamento está nesta ponte.</b> "
                                          "Você pode perder o acesso agora."),
                           Rotulo::Perigo);
        d.exigirDigitar(ponte.nome);
    }
    d.definirBotoes(QStringLiteral("Remover ponte"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    pontes_::remover(this, ponte.nome, concluirAlteracao());
}

void TelaPontes::abrirAcrescentarMembro(const pontes_::Ponte& registro)
{
    if (recusarSeSomenteLeitura())
        return;
    const pontes_::Ponte ponte = registro; // the row may be rebuilt while a dialog is open
    QList<std::pair<QString, QString>> escolhas;
    for (const interfaces::Placa& p : std::as_const(placas)) {
        if (p.tipo == QLatin1String("loopback") || pontes_::temMembro(ponte, p.nome) || p.nome == ponte.nome)
            continue;
        escolhas.append({p.nome, p.ipCidr.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr)});
    }
    if (escolhas.isEmpty()) {
        mostrarAviso(QStringLiteral("Não há placa livre para pôr nesta ponte."), Rotulo::Perigo);
        return;
    }
    const QString nomeDaPonte = ponte.nome;
    QString placa;
    {
        Dialogo d(QStringLiteral("Pôr placa na ponte %1").arg(nomeDaPonte), this);
        d.acrescentarTexto(QStringLiteral("A placa passa a fazer parte da ponte — o tráfego dela passa a atravessar "
                                          "o switch interno."),
                           Rotulo::Texto);
        QComboBox* seletor = d.acrescentarSeletor(QStringLiteral("Placa"), escolhas, escolhas.first().first);
        d.definirBotoes(QStringLiteral("Pôr na ponte"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        placa = seletor->currentData().toString();
    }
    const QString conexao = placaDaConexao();
    if (!conexao.isEmpty() && conexao == placa) {
        Dialogo d(QStringLiteral("Esta é a placa da sua conexão"), this);
        d.acrescentarTexto(
            QStringLiteral("A placa <b>%1</b> é a que está te ligando ao equipamento agora.").arg(escaparHtml(placa)),
            Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Ao entrar numa ponte, o caminho do tráfego dela muda — e <b>a sua sessão "
                                          "pode cair na hora</b>. Se a ponte ainda não estiver configurada, o acesso "
                                          "não volta sozinho."),
                           Rotulo::Perigo);
        d.exigirDigitar(placa);
        d.definirBotoes(QStringLiteral("Pôr mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    pontes_::adicionarMembro(this, nomeDaPonte, placa, concluirAlteracao());
}

void TelaPontes::confirmarRemoverMembro(const QString& nomeDaPonte, const QString& nomeDaPlaca)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString ponte = nomeDaPonte; // copies: the row may be rebuilt while the dialog is open
    const QString placa = nomeDaPlaca;
    const QString conexao = placaDaConexao();
    Dialogo d(QStringLiteral("Tirar %1 da ponte %2?").arg(placa, ponte), this);
    d.acrescentarTexto(
        QStringLiteral("A placa <b>%1</b> sai da ponte e volta a funcionar sozinha.").arg(escaparHtml(placa)),
        Rotulo::Texto);
    d.acrescentarTexto(
        QStringLiteral("O que dependia dela pela ponte — máquinas virtuais, por exemplo — perde a rede."),
        Rotulo::Atencao);
    bool exigir = false;
    if (!conexao.isEmpty() && conexao == placa) {
        d.acrescentarTexto(QStringLiteral("<b>É a placa da sua conexão.</b> Tirando-a da ponte, o caminho do seu "
                                          "acesso muda e a sessão pode cair."),
                           Rotulo::Perigo);
        exigir = true;
    } else if (!conexao.isEmpty() && conexao == ponte) {
        d.acrescentarTexto(QStringLiteral("<b>O seu acesso chega pela ponte %1</b>, e é esta placa que leva o tráfego "
                                          "dela até a rede. Tirando-a, a ponte fica sem saída e você perde o acesso.")
                               .arg(escaparHtml(ponte)),
                           Rotulo::Perigo);
        exigir = true;
    }
    if (exigir)
        d.exigirDigitar(placa);
    d.definirBotoes(QStringLiteral("Tirar da ponte"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    pontes_::removerMembro(this, ponte, placa, concluirAlteracao());
}

} // namespace zuna
