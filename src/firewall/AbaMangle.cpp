#include "firewall/AbaMangle.h"

#include "firewall/EditorDeMangle.h"
#include "firewall/TelaFirewall.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QPointer>

namespace zuna {

namespace mangle = dominio::mangle;

namespace {

QString casaMarca(const mangle::Regra& r)
{
    QString t = r.packet_mark;
    if (!r.connection_mark.isEmpty()) {
        if (!t.isEmpty())
            t += QStringLiteral(" / ");
        t += QStringLiteral("dscp %1").arg(r.connection_mark);
    }
    return t.isEmpty() ? QStringLiteral("—") : t;
}

} // namespace

AbaMangle::AbaMangle(TelaFirewall* t) : AbaDeRegras(t)
{
    Configuracao c;
    c.tituloDaAjuda = &ajuda::tituloFwMangle;
    c.corpoDaAjuda = &ajuda::corpoFwMangle;
    c.colunas = {QStringLiteral("#"),  QStringLiteral("NOME"),  QStringLiteral("ONDE"),
                 QStringLiteral("O QUE CARIMBA"), QStringLiteral("DE"), QStringLiteral("VALOR"),
                 QStringLiteral("CASA MARCA"), QStringLiteral("TRÁFEGO"), QStringLiteral("AÇÕES")};
    c.mensagemVazia = QStringLiteral("Nenhuma regra de mangle.\n\nSão elas que marcam o tráfego para o Controle de "
                                     "Banda saber em que fila ele entra.");
    c.explicacoes = {QStringLiteral("O mangle não bloqueia nem traduz: ele carimba o pacote. O carimbo é lido depois "
                                    "pelo Controle de Banda ou pelo roteamento.")};
    montarPagina(c);
    contadores->setToolTip(QStringLiteral("Quanto tráfego cada carimbo pegou desde a última vez que foi zerado"));
    zerar->setToolTip(QStringLiteral("Zera a contagem para medir a partir de agora"));
    aplicar->setToolTip(QString());
}

void AbaMangle::recarregar()
{
    const int geracao = proximaGeracao();
    QPointer<AbaMangle> aba(this);
    mangle::pedirQuadro(tela, [this, aba, geracao](bool ok, const mangle::Quadro& q, const QString& erro) {
        if (!aba)
            return;
        if (!ok) {
            tela->mostrarErro(erro);
            return;
        }
        quadroChegou(geracao);
        aplicarMangle(q);
    });
}

int AbaMangle::contarRegrasQueDesviamRota() const
{
    const QString endereco = TelaFirewall::enderecoDaSessao();
    const int porta = TelaFirewall::portaDaSessao();
    int n = 0;
    for (const mangle::Regra& r : quadroMangle.regras)
        if (mangle::afetaAdministracao(r, endereco, porta))
            ++n;
    return n;
}

void AbaMangle::aplicarMangle(const mangle::Quadro& q)
{
    quadroMangle = q;
    ajustarColunaDeTrafego({4}, 130);
    ajustarBanner(quadroMangle.config_aplicada);
    ajustarBotoesDeAlteracao(false);
    const bool pode = TelaFirewall::podeAlterar();
    const QList<mangle::Regra>& regras = quadroMangle.regras;
    QString resumo =
        QStringLiteral("%1 regra(s), %2 ligada(s).").arg(regras.size()).arg(mangle::contarLigadas(regras));
    ajustarAvisoDeAcesso(contarRegrasQueDesviamRota(),
                         QStringLiteral("%1 regra(s) mandam a sua conexão para outra tabela de rotas. Isso tira o "
                                        "caminho de volta tão bem quanto um bloqueio, e nada aqui diz \"bloquear\"."));

    const QString endereco = TelaFirewall::enderecoDaSessao();
    const int porta = TelaFirewall::portaDaSessao();
    QList<LinhaDaTabela> linhas;
    linhas.reserve(regras.size());
    QList<bool> marcadas;
    for (const mangle::Regra& r : regras) {
        const bool marca = mangle::afetaAdministracao(r, endereco, porta);
        marcadas.append(marca);
        const QString valor = mangle::valorDaAcao(r, r.action);
        LinhaDaTabela l;
        l.textos = {formatarPosicao(r.order, r.rule_id, r.no_kernel, 0),
                    marca ? QString() : r.name,
                    r.chain,
                    r.action,
                    r.src_address.isEmpty() ? QStringLiteral("qualquer") : r.src_address,
                    valor.isEmpty() ? QStringLiteral("—") : valor,
                    casaMarca(r),
                    formatarTrafego(mapa, r.id),
                    QString()};
        if (!r.enabled)
            for (int c = 0; c < 8; ++c)
                l.definirTom(c, Rotulo::Fraco);
        l.dado = r.id;
        linhas.append(std::move(l));
    }
    TabelaCyber* t = tabelaDeRegras;
    int deixadas = 0;
    encherSemMedir([&] {
        deixadas = t->preencherEmLote(linhas, kLimiteDeLinhas);
        for (int i = 0; i < t->rowCount(); ++i) {
            const mangle::Regra& r = regras.at(i);
            const QString dica = mangle::textoDaAcao(r.action);
            if (!dica.isEmpty())
                t->item(i, 3)->setToolTip(dica);
            t->item(i, 7)->setToolTip(descreverTrafego(mapa, r.id));
        }
    });
    const int total = int(regras.size());
    montarWidgetsSobDemanda([this, marcadas, pode, total](int i) {
        const mangle::Regra& r = quadroMangle.regras.at(i);
        if (marcadas.at(i)) {
            auto* nome = new Rotulo(r.name, 12, Rotulo::Texto);
            if (r.name.size() > 48)
                nome->definirQuebraDeLinha(true);
            auto* selo = new Selo(QStringLiteral("ACESSO"), Selo::Atencao);
            selo->setToolTip(QStringLiteral("Esta regra manda a sua conexão para outra tabela de rotas."));
            tabelaDeRegras->setCellWidget(i, 1, montarCelulaDeWidgets({nome, selo}));
        }
        tabelaDeRegras->setCellWidget(i, 8, montarAcoes(r, i, total, pode));
    });
    if (deixadas > 0)
        resumo += QStringLiteral(" Mostrando as primeiras %1; %2 ficaram de fora da tabela.")
                      .arg(t->rowCount())
                      .arg(deixadas);
    linhaDeResumo->definirTexto(resumo);
}

QWidget* AbaMangle::montarAcoes(const mangle::Regra& regra, int linha, int total, bool pode)
{
    const QString alvo = QStringLiteral("esta regra");
    BotaoDeAcao* subir = acaoDeLinha(QStringLiteral("subir"), alvo, pode && linha > 0);
    connect(subir, &BotaoDeAcao::clicked, this, [this, regra] { moverRegraMangle(regra, -1); });
    BotaoDeAcao* descer = acaoDeLinha(QStringLiteral("descer"), alvo, pode && linha < total - 1);
    connect(descer, &BotaoDeAcao::clicked, this, [this, regra] { moverRegraMangle(regra, +1); });
    BotaoDeAcao* alternar = acaoDeLinha(regra.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, pode);
    connect(alternar, &BotaoDeAcao::clicked, this, [this, regra] { alternarRegraMangle(regra); });
    BotaoDeAcao* editar = acaoDeLinha(QStringLiteral("editar"), alvo, pode);
    connect(editar, &BotaoDeAcao::clicked, this, [this, regra] { abrirRegraMangle(regra, false); });
    BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), alvo, pode);
    connect(remover, &BotaoDeAcao::clicked, this, [this, regra] { confirmarRemocaoMangle(regra); });
    return montarCelulaDeWidgets({subir, descer, alternar, editar, remover});
}

void AbaMangle::depoisDaMudanca(bool ok, const QString& mensagem, const QString& erro)
{
    tela->mostrarResultado(ok, mensagem, erro);
    tela->recarregar();
}

void AbaMangle::alternarRegraMangle(const mangle::Regra& regra)
{
    if (tela->recusarSomenteLeitura())
        return;
    QPointer<AbaMangle> aba(this);
    mangle::alternar(tela, regra.id, !regra.enabled, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaMangle::moverRegraMangle(const mangle::Regra& regra, int passo)
{
    QList<int> ids;
    for (const mangle::Regra& r : quadroMangle.regras)
        ids.append(r.id);
    QPointer<AbaMangle> aba(this);
    moverNaOrdem(regra.id, passo, ids, [this, aba](const QList<int>& ordem, dominio::AoAlterar fim) {
        mangle::reordenar(tela, ordem, [aba, fim](bool ok, const QString& m, const QString& e) {
            if (aba)
                fim(ok, m, e);
        });
    });
}

void AbaMangle::mostrarContadores()
{
    tela->mensagem()->mostrar(QStringLiteral("Lendo os contadores…"), Rotulo::Ok);
    QPointer<AbaMangle> aba(this);
    mangle::pedirContadores(tela, [this, aba](bool ok, const QList<mangle::Contador>& lista, const QString& erro) {
        if (!aba)
            return;
        if (!ok) {
            tela->mostrarErro(erro);
            return;
        }
        tela->mensagem()->limpar();
        guardarContadoresMangle(lista);
    });
}

void AbaMangle::guardarContadoresMangle(const QList<mangle::Contador>& lista)
{
    if (lista.isEmpty()) {
        descartarMapa();   // no counters: the map stays absent
    } else {
        QList<std::pair<int, Trafego>> pares;
        for (const mangle::Contador& c : lista)
            pares.append({c.id, Trafego{c.packets, c.bytes}});
        guardarMapa(pares);
    }
    aplicarMangle(quadroMangle);
}

void AbaMangle::zerarOsContadores()
{
    if (!tela->confirmarZerarContadores())
        return;
    QPointer<AbaMangle> aba(this);
    mangle::zerarContadores(tela, [this, aba](bool ok, const QString& m, const QString& e) {
        if (!aba)
            return;
        tela->mostrarResultado(ok, m, e);
        if (ok) {
            descartarMapa();
            aplicarMangle(quadroMangle);
        }
    });
}

void AbaMangle::aplicarNoEquipamento()
{
    if (tela->recusarSomenteLeitura())
        return;
    const int n = contarRegrasQueDesviamRota();
    QPointer<AbaMangle> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Aplicar as regras de mangle?"), tela);
    d->acrescentarTexto(QStringLiteral("Os carimbos passam a valer <b>agora</b>."), Rotulo::Texto);
    if (n > 0) {
        d->acrescentarTexto(QStringLiteral("<b>%1 regra(s) mandam a sua conexão para outra tabela de rotas.</b> Se "
                                           "essa tabela não tiver o caminho de volta, você perde o acesso.")
                                .arg(n),
                            Rotulo::Perigo);
        d->exigirDigitar(TelaFirewall::enderecoDaSessao());
    }
    d->definirBotoes(QStringLiteral("Aplicar"), n > 0 ? BotaoCyber::Perigo : BotaoCyber::Atencao,
                     QStringLiteral("Cancelar"));
    if (!executarDialogo(d) || !aba)
        return;
    mangle::aplicar(tela, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaMangle::confirmarRemocaoMangle(const mangle::Regra& regra)
{
    if (tela->recusarSomenteLeitura())
        return;
    const int id = regra.id;
    QPointer<AbaMangle> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover a regra %1?").arg(regra.name), tela);
    d->acrescentarTexto(QStringLiteral("O carimbo deixa de ser aplicado."), Rotulo::Texto);
    if (regra.action.startsWith(QLatin1String("mark-")))
        d->acrescentarTexto(QStringLiteral("Se alguma fila do Controle de Banda usa a marca <b>%1</b>, ela deixa de "
                                           "pegar tráfego — sem erro em lugar nenhum.")
                                .arg(escaparHtml(regra.mark_value)),
                            Rotulo::Atencao);
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (!executarDialogo(d) || !aba)
        return;
    mangle::remover(tela, id, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaMangle::abrirRegraMangle(const mangle::Regra& regra, bool novo)
{
    if (tela->recusarSomenteLeitura())
        return;
    const mangle::Regra copia = regra;
    EditorDeMangle editor(tela, copia, novo);
    TelaFirewall* t = tela;
    editor.executar([t](bool ok, const QString& m, const QString& e) {
        t->mostrarResultado(ok, m, e);
        t->recarregar();
    });
}

} // namespace zuna
