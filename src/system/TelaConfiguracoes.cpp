#include "system/TelaConfiguracoes.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace cf = dominio::configuracoes;

namespace {

// Columns of the panel-access table.
enum ColunaDeAcesso { ColConta, ColNome, ColEntra, ColAcoes, NumColunasDeAcesso };

std::pair<PainelCyber*, QVBoxLayout*> painelComColuna(const QString& titulo)
{
    auto* painel = new PainelCyber(titulo);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    painel->definirConteudo(conteudo);
    return {painel, coluna};
}

} // namespace

TelaConfiguracoes::TelaConfiguracoes(QWidget* pai)
    : Tela(QStringLiteral("configuracoes"), QStringLiteral("Configurações"), pai)
{
    montar();
}

void TelaConfiguracoes::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(12);
    situacao = linhaDeAviso();
    raiz->addWidget(situacao);
    auto* linha = new QHBoxLayout();
    linha->setSpacing(12);
    linha->addWidget(montarResgate(), 1);
    linha->addWidget(montarPainelWeb(), 1);
    raiz->addLayout(linha, 0);
    raiz->addWidget(montarAcesso(), 1);
}

QWidget* TelaConfiguracoes::montarResgate()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("ENDEREÇO DE EMERGÊNCIA"));
    QWidget* c = coluna->parentWidget();
    coluna->addWidget(
        new Rotulo(QStringLiteral("Um endereço fixo que o equipamento nunca perde."), 11, Rotulo::Fraco, c));
    coluna->addWidget(
        new Rotulo(QStringLiteral("Serve para alcançá-lo quando a rede sai errada."), 11, Rotulo::Fraco, c));
    seloResgate = new Selo(QStringLiteral("—"), Selo::Fraco, c);
    seloResgate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    coluna->addWidget(seloResgate);
    textoResgate = new Rotulo(QString(), 12, Rotulo::Texto, c);
    textoResgate->definirQuebraDeLinha(true);
    coluna->addWidget(textoResgate);
    escolhaDePlaca = new QComboBox(c);
    escolhaDePlaca->setFont(Tema::instancia()->fonteMono(12, false));
    escolhaDePlaca->setStyleSheet(Tema::instancia()->estiloSeletor());
    connect(Tema::instancia(), &Tema::mudou, escolhaDePlaca, [this] {
        escolhaDePlaca->setFont(Tema::instancia()->fonteMono(12, false));
        escolhaDePlaca->setStyleSheet(Tema::instancia()->estiloSeletor());
    });
    coluna->addWidget(escolhaDePlaca);
    auto* linha = new QHBoxLayout();
    botaoResgate = new BotaoCyber(QStringLiteral("Ligar"), BotaoCyber::Primaria, c);
    botaoResgate->setObjectName(QStringLiteral("botaoResgate"));
    connect(botaoResgate, &BotaoCyber::clicked, this, &TelaConfiguracoes::alternarResgate);
    linha->addWidget(botaoResgate);
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    return painel;
}

QWidget* TelaConfiguracoes::montarPainelWeb()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("PAINEL WEB"));
    QWidget* c = coluna->parentWidget();
    coluna->addWidget(new Rotulo(QStringLiteral("O acesso a este equipamento pelo navegador."), 11, Rotulo::Fraco, c));
    seloPainelWeb = new Selo(QStringLiteral("—"), Selo::Fraco, c);
    seloPainelWeb->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    coluna->addWidget(seloPainelWeb);
    textoPainelWeb = new Rotulo(QString(), 12, Rotulo::Texto, c);
    textoPainelWeb->definirCorte(true);
    coluna->addWidget(textoPainelWeb);
    auto* linha = new QHBoxLayout();
    botaoPainelWeb = new BotaoCyber(QStringLiteral("Desligar"), BotaoCyber::Atencao, c);
    botaoPainelWeb->setObjectName(QStringLiteral("botaoPainelWeb"));
    connect(botaoPainelWeb, &BotaoCyber::clicked, this, &TelaConfiguracoes::alternarPainelWeb);
    linha->addWidget(botaoPainelWeb);
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    return painel;
}

QWidget* TelaConfiguracoes::montarAcesso()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("QUEM ENTRA NO PAINEL"));
    QWidget* c = coluna->parentWidget();
    textoGrupo = new Rotulo(QString(), 11, Rotulo::Fraco, c);
    textoGrupo->definirCorte(true);
    coluna->addWidget(textoGrupo);
    tabelaAcesso = new TabelaCyber(c);
    tabelaEmLote::formatar(
        tabelaAcesso,
        {QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("ENTRA NO PAINEL"), QStringLiteral("AÇÕES")},
        ColNome, 34);
    tabelaAcesso->definirColunaDoNome(ColConta);
    tabelaAcesso->definirTipoDaColuna(ColNome, TipoDeColuna::Comentario);
    tabelaAcesso->definirMensagemVazia(QStringLiteral("Nenhuma conta neste equipamento."));
    // Read again on each entry: a long list is let go while the screen is left.
    tabelaEmLote::soltarAoSair(tabelaAcesso, this, geracaoDoAcesso, contasDoAcesso, [this] { ++solturas; });
    coluna->addWidget(tabelaAcesso, 1);
    return painel;
}

void TelaConfiguracoes::aoEntrar()
{
    // (The frame empties the notice line on entering, of all but an outcome
    // the user has not seen yet: a refusal that came while he was away.)
    ajustarBotoes();
    recarregar();
}

void TelaConfiguracoes::ajustarBotoes()
{
    const bool podeAlterar = Tela::podeAlterar();
    foco::definirDisponivel(botaoResgate, podeAlterar && resgate.valido);
    foco::definirDisponivel(botaoPainelWeb, podeAlterar && painelWeb.valido && painelWeb.instalado);
}

void TelaConfiguracoes::recarregar()
{
    cf::pedirPlacas(this, [this](bool ok, const QList<cf::Placa>& lista, const QString&) {
        if (ok)
            aplicarPlacas(lista);
    });
    cf::pedirResgate(this, [this](bool ok, const cf::Resgate& r, const QString& erro) {
        if (ok)
            aplicarResgate(r);
        else
            mostrarErroDeLeitura(erro);
    });
    cf::pedirPainelWeb(this, [this](bool ok, const cf::PainelWeb& p, const QString& erro) {
        if (ok)
            aplicarPainelWeb(p);
        else
            mostrarErroDeLeitura(erro);
    });
    cf::pedirAcessoAoPainel(
        this,
        leituraDaTabela::dizerFalha(
            tabelaAcesso, [this, solta = solturas](bool ok, const cf::AcessoAoPainel& a, const QString& erro) {
                if (solta != solturas)
                    return; // asked before the list was let go: the next entry reads again
                if (ok)
                    aplicarAcesso(a);
                else
                    mostrarErroDeLeitura(erro);
            }));
}

void TelaConfiguracoes::aoSair()
{
    Tela::aoSair();
    const QString escolhida = soltarEscolhaLonga(escolhaDePlaca);
    if (!escolhida.isEmpty())
        placaLembrada = escolhida;
}

void TelaConfiguracoes::aplicarPlacas(const QList<cf::Placa>& lista)
{
    const QString lembrada = escolhaDePlaca->count() > 0 ? escolhaDePlaca->currentData().toString() : placaLembrada;
    QList<ItemDeEscolha> itens;
    itens.reserve(lista.size());
    for (const cf::Placa& p : lista)
        itens.append({p.ipPrimario.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipPrimario), p.nome});
    preencherEscolha(escolhaDePlaca, std::move(itens), lembrada);
}

void TelaConfiguracoes::aplicarResgate(const cf::Resgate& r)
{
    resgate = r;
    seloResgate->definirTexto(r.ligado ? QStringLiteral("LIGADO") : QStringLiteral("DESLIGADO"));
    seloResgate->definirTom(r.ligado ? Selo::Ok : Selo::Fraco);
    textoResgate->definirTexto(r.ligado ? QStringLiteral("%1 em %2 (máscara %3)").arg(r.ip, r.interface, r.mascara)
                                        : QStringLiteral("Quando ligado, o endereço padrão é %1.").arg(r.padrao));
    botaoResgate->setText(r.ligado ? QStringLiteral("Desligar") : QStringLiteral("Ligar"));
    botaoResgate->definirVariante(r.ligado ? BotaoCyber::Atencao : BotaoCyber::Primaria);
    escolhaDePlaca->setVisible(!r.ligado);
    ajustarBotoes();
}

void TelaConfiguracoes::aplicarPainelWeb(const cf::PainelWeb& p)
{
    painelWeb = p;
    if (!p.instalado) {
        seloPainelWeb->definirTexto(QStringLiteral("NÃO INSTALADO"));
        seloPainelWeb->definirTom(Selo::Fraco);
        textoPainelWeb->definirTexto(QStringLiteral("Este equipamento não tem o painel web."));
    } else if (p.rodando) {
        seloPainelWeb->definirTexto(QStringLiteral("NO AR"));
        seloPainelWeb->definirTom(Selo::Ok);
        textoPainelWeb->definirTexto(QStringLiteral("Atendendo na porta %1.").arg(p.porta));
        botaoPainelWeb->setText(QStringLiteral("Desligar"));
        botaoPainelWeb->definirVariante(BotaoCyber::Atencao);
    } else {
        seloPainelWeb->definirTexto(QStringLiteral("DESLIGADO"));
        seloPainelWeb->definirTom(Selo::Fraco);
        textoPainelWeb->definirTexto(
            QStringLiteral("Ligado no boot: %1.").arg(p.ativo ? QStringLiteral("sim") : QStringLiteral("não")));
        botaoPainelWeb->setText(QStringLiteral("Ligar"));
        botaoPainelWeb->definirVariante(BotaoCyber::Primaria);
    }
    ajustarBotoes();
}

void TelaConfiguracoes::aplicarAcesso(const cf::AcessoAoPainel& a)
{
    const QString grupo = a.grupoExiste
        ? QStringLiteral("Grupo do painel: %1").arg(a.grupo)
        : QStringLiteral("O grupo %1 ainda não existe no equipamento.").arg(a.grupo);
    // An account the list could not read may still log in: it is said.
    textoGrupo->definirTexto(
        dominio::contagemComIlegiveis(grupo, a.ilegiveis, QStringLiteral("conta"), QStringLiteral("contas"), true));
    definirDicaSimples(textoGrupo, textoGrupo->texto());
    const QList<cf::ContaDoPainel> contas = a.usuarios;
    const int esta = ++geracaoDoAcesso;
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this,
        [contas] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(contas.size());
            for (const cf::ContaDoPainel& c : contas) {
                LinhaDaTabela l;
                l.textos = QStringList{c.usuario, c.nome, QString(), QString()};
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, esta, contas](QList<LinhaDaTabela>& linhas) {
            if (esta == geracaoDoAcesso)
                mostrarAcesso(contas, linhas);
        });
}

void TelaConfiguracoes::mostrarAcesso(const QList<cf::ContaDoPainel>& contas, QList<LinhaDaTabela>& linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    const QString minha = Sessao::instancia()->usuario();
    // The rows act on the copies taken now; the list they replace is freed
    // on a pool thread once the old actions are gone.
    QList<cf::ContaDoPainel> velhas = std::exchange(contasDoAcesso, contas);
    tabelaAcesso->definirSelos(ColEntra, [contas, minha](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const cf::ContaDoPainel& c = contas.at(linha);
        QList<SeloDaCelula> selos;
        if (c.sempre)
            selos << SeloDaCelula{QStringLiteral("SEMPRE"), Selo::Ciano, QString()};
        else
            selos << (c.permitido ? SeloDaCelula{QStringLiteral("SIM"), Selo::Ok, QString()}
                                  : SeloDaCelula{QStringLiteral("NÃO"), Selo::Fraco, QString()});
        if (!minha.isEmpty() && minha == c.usuario)
            selos << SeloDaCelula{QStringLiteral("VOCÊ"), Selo::Ciano, QString()};
        return selos;
    });
    tabelaAcesso->definirAcoes(ColAcoes, [this, contas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= contas.size())
            return {};
        if (contas.at(linha).sempre) {
            // The owner's row says why it has no button (a cell of this
            // column shows actions only).
            AcaoDaLinha dono;
            dono.forma = AcaoDaLinha::Forma::Texto;
            dono.chave = QStringLiteral("dono");
            dono.texto = QStringLiteral("é o dono");
            dono.variante = BotaoCyber::Neutra;
            dono.habilitada = false;
            dono.dica = QStringLiteral("É o dono: entra sempre no painel.");
            return {dono};
        }
        const QString usuario = contas.at(linha).usuario;
        const bool permitido = contas.at(linha).permitido;
        AcaoDaLinha acao = AcaoDaLinha::botao(permitido ? QStringLiteral("Tirar") : QStringLiteral("Liberar"),
                                              permitido ? BotaoCyber::Atencao : BotaoCyber::Primaria, podeAlterar,
                                              [this, usuario, permitido] { alterarAcesso(usuario, permitido); });
        // Not the row's main action: for another account it acts at once, and
        // Enter or a double click on a row must not take anyone's access.
        return {acao};
    });
    tabelaEmLote::preencher(tabelaAcesso, std::move(linhas), ColNome);
    tabelaEmLote::soltarEmSegundoPlano(std::move(velhas));
}

void TelaConfiguracoes::alternarResgate()
{
    if (recusarSeSomenteLeitura() || !resgate.valido)
        return;
    if (resgate.ligado) {
        Dialogo d(QStringLiteral("Desligar o endereço de emergência?"), this);
        d.acrescentarTexto(QStringLiteral("O equipamento perde o endereço <b>%1</b>.").arg(escaparHtml(resgate.ip)),
                           Rotulo::Texto);
        d.acrescentarTexto(
            QStringLiteral("Ele existe justamente para o dia em que a rede sair errada. Sem ele, um engano "
                           "de configuração pode deixar o equipamento inalcançável pela rede."),
            Rotulo::Atencao);
        d.definirBotoes(QStringLiteral("Desligar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        if (!comecarOrdem(QStringLiteral("resgate"), botaoResgate))
            return;
        cf::desligarResgate(this, concluirOrdem(QStringLiteral("resgate")));
        return;
    }
    if (!comecarOrdem(QStringLiteral("resgate"), botaoResgate))
        return;
    cf::ligarResgate(this, escolhaDePlaca->currentData().toString(), concluirOrdem(QStringLiteral("resgate")));
}

void TelaConfiguracoes::alternarPainelWeb()
{
    if (recusarSeSomenteLeitura() || !painelWeb.valido || !painelWeb.instalado)
        return;
    if (painelWeb.rodando) {
        Dialogo d(QStringLiteral("Desligar o painel web?"), this);
        d.acrescentarTexto(painelWeb.avisoDesativar.isEmpty() ? QStringLiteral("O acesso pelo navegador vai parar.")
                                                              : escaparHtml(painelWeb.avisoDesativar),
                           Rotulo::Atencao);
        d.definirBotoes(QStringLiteral("Desligar painel"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        if (!comecarOrdem(QStringLiteral("painel-web"), botaoPainelWeb))
            return;
        cf::definirPainelWeb(this, false, concluirOrdem(QStringLiteral("painel-web")));
        return;
    }
    if (!comecarOrdem(QStringLiteral("painel-web"), botaoPainelWeb))
        return;
    cf::definirPainelWeb(this, true, concluirOrdem(QStringLiteral("painel-web")));
}

void TelaConfiguracoes::alterarAcesso(const QString& usuario, bool permitido)
{
    if (recusarSeSomenteLeitura())
        return;
    auto fim = concluirAlteracao();
    const QString minha = Sessao::instancia()->usuario();
    if (permitido && !minha.isEmpty() && minha == usuario) {
        Dialogo d(QStringLiteral("Tirar o SEU acesso ao painel?"), this);
        d.acrescentarTexto(QStringLiteral("Você continua com o Zuna BOX e o Zuna Terminal, mas <b>não entra mais pelo "
                                          "navegador</b> com esta conta."),
                           Rotulo::Perigo);
        d.exigirDigitar(QStringLiteral("REMOVER"));
        d.definirBotoes(QStringLiteral("Tirar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    cf::definirAcessoAoPainel(this, usuario, !permitido, fim);
}

} // namespace zuna
