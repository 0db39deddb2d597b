#include "firewall/AbaNat.h"

#include "firewall/EditorDeNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"

#include <QPointer>

namespace zuna {

namespace nat = dominio::nat;

namespace {

QString comPorta(const QString& endereco, const QString& vazio, const QString& porta, bool anyEhVazio)
{
    QString t = endereco.isEmpty() ? vazio : endereco;
    if (!porta.isEmpty() && !(anyEhVazio && porta == QLatin1String("any")))
        t += QLatin1Char(':') + porta;
    return t;
}

} // namespace

AbaNat::AbaNat(TelaFirewall* t) : AbaDeRegras(t)
{
    Configuracao c;
    c.tituloDaAjuda = &ajuda::tituloFwNat;
    c.corpoDaAjuda = &ajuda::corpoFwNat;
    c.colunas = {QStringLiteral("#"),  QStringLiteral("NOME"),      QStringLiteral("ONDE"),
                 QStringLiteral("O QUE FAZ"), QStringLiteral("DE"), QStringLiteral("PARA QUEM"),
                 QStringLiteral("TRADUZ PARA"), QStringLiteral("TRÁFEGO"), QStringLiteral("AÇÕES")};
    c.mensagemVazia = QStringLiteral("Nenhuma regra de NAT.\n\nSem NAT, os equipamentos da rede interna não alcançam a "
                                     "internet e nenhum serviço interno é visto de fora.");
    c.explicacoes = {QStringLiteral("Saída (srcnat): reescreve de ONDE o pacote veio — o \"compartilhar internet\"."),
                     QStringLiteral("Entrada (dstnat): reescreve para ONDE ele vai — o \"redirecionar porta\".")};
    montarPagina(c);
    contadores->setToolTip(QStringLiteral("Quanto tráfego cada tradução pegou desde a última vez que foi zerada"));
    zerar->setToolTip(QStringLiteral("Zera a contagem para medir a partir de agora"));
    aplicar->setToolTip(QString());
}

void AbaNat::recarregar()
{
    const int geracao = proximaGeracao();
    QPointer<AbaNat> aba(this);
    nat::pedirQuadro(tela, [this, aba, geracao](bool ok, const nat::Quadro& q, const QString& erro) {
        if (!aba)
            return;
        if (!ok) {
            tela->mostrarErro(erro);
            return;
        }
        quadroChegou(geracao);
        aplicarNat(q);
    });
}

int AbaNat::contarRegrasQueDesviam() const
{
    const QString endereco = TelaFirewall::enderecoDaSessao();
    const int porta = TelaFirewall::portaDaSessao();
    int n = 0;
    for (const nat::Regra& r : quadroNat.regras)
        if (nat::afetaAdministracao(r, endereco, porta))
            ++n;
    return n;
}

void AbaNat::aplicarNat(const nat::Quadro& q)
{
    quadroNat = q;
    ajustarColunaDeTrafego({4, 5, 6}, 125);
    ajustarBanner(quadroNat.config_aplicada);
    ajustarBotoesDeAlteracao(false);
    const bool pode = TelaFirewall::podeAlterar();
    const QList<nat::Regra>& regras = quadroNat.regras;
    QString resumo = QStringLiteral("%1 regra(s), %2 ligada(s).").arg(regras.size()).arg(nat::contarLigadas(regras));
    ajustarAvisoDeAcesso(contarRegrasQueDesviam(),
                         QStringLiteral("%1 regra(s) DESVIAM a porta pela qual você administra este equipamento. Ao "
                                        "aplicar, a sua conexão pode ir parar em outra máquina."));

    const QString endereco = TelaFirewall::enderecoDaSessao();
    const int porta = TelaFirewall::portaDaSessao();
    QList<LinhaDaTabela> linhas;
    linhas.reserve(regras.size());
    QList<bool> marcadas;
    for (const nat::Regra& r : regras) {
        const bool marca = nat::afetaAdministracao(r, endereco, porta);
        marcadas.append(marca);
        LinhaDaTabela l;
        l.textos = {formatarPosicao(r.order, r.rule_id, r.no_kernel, r.rule_id_fim),
                    marca ? QString() : r.name,
                    r.chain == QLatin1String("dstnat") ? QStringLiteral("entrada") : QStringLiteral("saída"),
                    r.action,
                    r.src_address.isEmpty() ? QStringLiteral("qualquer") : r.src_address,
                    comPorta(r.dst_address, QStringLiteral("qualquer"), r.dst_port, true),
                    comPorta(r.to_address, QStringLiteral("—"), r.to_port, false),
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
            const nat::Regra& r = regras.at(i);
            const QString dica = nat::textoDaAcao(r.action);
            if (!dica.isEmpty())
                t->item(i, 3)->setToolTip(dica);
            t->item(i, 7)->setToolTip(descreverTrafego(mapa, r.id));
        }
    });
    const int total = int(regras.size());
    montarWidgetsSobDemanda([this, marcadas, pode, total](int i) {
        const nat::Regra& r = quadroNat.regras.at(i);
        if (marcadas.at(i)) {
            auto* nome = new Rotulo(r.name, 12, Rotulo::Texto);
            if (r.name.size() > 48)
                nome->definirQuebraDeLinha(true);
            auto* selo = new Selo(QStringLiteral("ACESSO"), Selo::Atencao);
            selo->setToolTip(QStringLiteral("Esta regra desvia o endereço com que você está conectado agora."));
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

QWidget* AbaNat::montarAcoes(const nat::Regra& regra, int linha, int total, bool pode)
{
    const QString alvo = QStringLiteral("esta regra");
    BotaoDeAcao* subir = acaoDeLinha(QStringLiteral("subir"), alvo, pode && linha > 0);
    connect(subir, &BotaoDeAcao::clicked, this, [this, regra] { moverRegraNat(regra, -1); });
    BotaoDeAcao* descer = acaoDeLinha(QStringLiteral("descer"), alvo, pode && linha < total - 1);
    connect(descer, &BotaoDeAcao::clicked, this, [this, regra] { moverRegraNat(regra, +1); });
    BotaoDeAcao* alternar = acaoDeLinha(regra.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo, pode);
    connect(alternar, &BotaoDeAcao::clicked, this, [this, regra] { alternarRegraNat(regra); });
    BotaoDeAcao* editar = acaoDeLinha(QStringLiteral("editar"), alvo, pode);
    connect(editar, &BotaoDeAcao::clicked, this, [this, regra] { abrirRegraNat(regra, false); });
    BotaoDeAcao* remover = acaoDeLinha(QStringLiteral("remover"), alvo, pode);
    connect(remover, &BotaoDeAcao::clicked, this, [this, regra] { confirmarRemocaoNat(regra); });
    return montarCelulaDeWidgets({subir, descer, alternar, editar, remover});
}

void AbaNat::depoisDaMudanca(bool ok, const QString& mensagem, const QString& erro)
{
    tela->mostrarResultado(ok, mensagem, erro);
    tela->recarregar();
}

void AbaNat::alternarRegraNat(const nat::Regra& regra)
{
    if (tela->recusarSomenteLeitura())
        return;
    QPointer<AbaNat> aba(this);
    nat::alternar(tela, regra.id, !regra.enabled, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaNat::moverRegraNat(const nat::Regra& regra, int passo)
{
    QList<int> ids;
    for (const nat::Regra& r : quadroNat.regras)
        ids.append(r.id);
    QPointer<AbaNat> aba(this);
    moverNaOrdem(regra.id, passo, ids, [this, aba](const QList<int>& ordem, dominio::AoAlterar fim) {
        nat::reordenar(tela, ordem, [aba, fim](bool ok, const QString& m, const QString& e) {
            if (aba)
                fim(ok, m, e);
        });
    });
}

void AbaNat::mostrarContadores()
{
    tela->mensagem()->mostrar(QStringLiteral("Lendo os contadores…"), Rotulo::Ok);
    QPointer<AbaNat> aba(this);
    nat::pedirContadores(tela, [this, aba](bool ok, const QList<nat::Contador>& lista, const QString& erro) {
        if (!aba)
            return;
        if (!ok) {
            tela->mostrarErro(erro);
            return;
        }
        tela->mensagem()->limpar();
        guardarContadoresNat(lista);
    });
}

void AbaNat::guardarContadoresNat(const QList<nat::Contador>& lista)
{
    QList<std::pair<int, Trafego>> pares;
    for (const nat::Contador& c : lista)
        pares.append({c.id, Trafego{c.packets, c.bytes}});
    guardarMapa(pares);
    aplicarNat(quadroNat);
}

void AbaNat::zerarOsContadores()
{
    if (!tela->confirmarZerarContadores())
        return;
    QPointer<AbaNat> aba(this);
    nat::zerarContadores(tela, [this, aba](bool ok, const QString& m, const QString& e) {
        if (!aba)
            return;
        tela->mostrarResultado(ok, m, e);
        if (ok) {
            descartarMapa();
            aplicarNat(quadroNat);
        }
    });
}

void AbaNat::aplicarNoEquipamento()
{
    if (tela->recusarSomenteLeitura())
        return;
    const int n = contarRegrasQueDesviam();
    QPointer<AbaNat> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Aplicar as regras de NAT?"), tela);
    d->acrescentarTexto(QStringLiteral("As regras ligadas passam a valer <b>agora</b>."), Rotulo::Texto);
    if (n > 0) {
        d->acrescentarTexto(QStringLiteral("<b>%1 regra(s) desviam a porta da sua administração.</b> A sua conexão "
                                           "pode passar a cair em outra máquina — e a tela vai parecer que o "
                                           "equipamento respondeu.")
                                .arg(n),
                            Rotulo::Perigo);
        d->exigirDigitar(TelaFirewall::enderecoDaSessao());
    }
    d->definirBotoes(QStringLiteral("Aplicar"), n > 0 ? BotaoCyber::Perigo : BotaoCyber::Atencao,
                     QStringLiteral("Cancelar"));
    if (!executarDialogo(d) || !aba)
        return;
    nat::aplicar(tela, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaNat::confirmarRemocaoNat(const nat::Regra& regra)
{
    if (tela->recusarSomenteLeitura())
        return;
    const int id = regra.id;
    QPointer<AbaNat> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover a regra %1?").arg(regra.name), tela);
    d->acrescentarTexto(QStringLiteral("A tradução deixa de acontecer."), Rotulo::Texto);
    if (regra.action == QLatin1String("masquerade"))
        d->acrescentarTexto(QStringLiteral("Esta regra é o que dá internet à rede interna. Sem ela, os equipamentos "
                                           "da rede param de alcançar a internet — e o sintoma que chega é \"a "
                                           "internet caiu\"."),
                            Rotulo::Perigo);
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (!executarDialogo(d) || !aba)
        return;
    nat::remover(tela, id, [this, aba](bool ok, const QString& m, const QString& e) {
        if (aba)
            depoisDaMudanca(ok, m, e);
    });
}

void AbaNat::abrirRegraNat(const nat::Regra& regra, bool novo)
{
    if (tela->recusarSomenteLeitura())
        return;
    const nat::Regra copia = regra;
    EditorDeNat editor(tela, copia, novo);
    TelaFirewall* t = tela;
    editor.executar([t](bool ok, const QString& m, const QString& e) {
        t->mostrarResultado(ok, m, e);
        t->recarregar();
    });
}

} // namespace zuna
