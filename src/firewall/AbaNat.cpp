#include "firewall/AbaNat.h"

#include "firewall/EditorDeNat.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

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

AbaNat::AbaNat(QWidget* pai) : AbaDeRegras(pai)
{
    Configuracao c;
    c.tituloDaAjuda = &ajuda::tituloFwNat;
    c.corpoDaAjuda = &ajuda::corpoFwNat;
    c.colunas = {QStringLiteral("#"),           QStringLiteral("NOME"),    QStringLiteral("ONDE"),
                 QStringLiteral("O QUE FAZ"),   QStringLiteral("DE"),      QStringLiteral("PARA QUEM"),
                 QStringLiteral("TRADUZ PARA"), QStringLiteral("TRÁFEGO"), QStringLiteral("AÇÕES")};
    c.mensagemVazia = QStringLiteral("Nenhuma regra de NAT.\n\nSem NAT, os equipamentos da rede interna não alcançam a "
                                     "internet e nenhum serviço interno é visto de fora.");
    c.explicacoes = {QStringLiteral("Saída (srcnat): reescreve de ONDE o pacote veio — o \"compartilhar internet\"."),
                     QStringLiteral("Entrada (dstnat): reescreve para ONDE ele vai — o \"redirecionar porta\".")};
    montarPagina(c);
    contadores->setToolTip(QStringLiteral("Quanto tráfego cada tradução pegou desde a última vez que foi zerada"));
    zerar->setToolTip(QStringLiteral("Zera a contagem para medir a partir de agora"));
    aplicar->setToolTip(QString());
    ajustarBotaoDeAlteracao(zerar, Tela::podeAlterar(), dicaDoZerar);
}

void AbaNat::regrasSoltas()
{
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const nat::Quadro>(std::exchange(quadroNat, {})));
    // The list tab's copy of the table shown goes too.
    emit quadroMostrado(quadroNat);
}

void AbaNat::recarregar()
{
    pedirQuadroCom<nat::Quadro>(&nat::pedirQuadro, [this](const nat::Quadro& q) { aplicarNat(q); });
}

int AbaNat::contarRegrasQueDesviam() const
{
    return contarNaSessao(quadroNat.regras, &nat::afetaAdministracao);
}

void AbaNat::aplicarNat(const nat::Quadro& q)
{
    quadroNat = q;
    ajustarColunaDeTrafego();
    ajustarBanner(quadroNat.config_aplicada);
    ajustarBotoesDeAlteracao(false);
    const bool pode = Tela::podeAlterar();
    const QList<nat::Regra>& regras = quadroNat.regras;
    // Shown with the rows, counted where they are built.
    const QString textoDeAcesso =
        QStringLiteral("%1 regra(s) DESVIAM a porta pela qual você administra este equipamento. Ao "
                       "aplicar, a sua conexão pode ir parar em outra máquina.");

    Desenho<nat::Regra> desenho;
    desenho.textoDeAcesso = textoDeAcesso;
    desenho.alcanca = &nat::afetaAdministracao;
    desenho.colunas = [](const nat::Regra& r) {
        return QStringList{r.chain == QLatin1String("dstnat") ? QStringLiteral("entrada") : QStringLiteral("saída"),
                           r.action, r.src_address.isEmpty() ? QStringLiteral("qualquer") : r.src_address,
                           comPorta(r.dst_address, QStringLiteral("qualquer"), r.dst_port, true),
                           comPorta(r.to_address, QStringLiteral("—"), r.to_port, false)};
    };
    desenho.dicaDaAcao = &nat::textoDaAcao;
    desenho.dicaDeAcesso = QStringLiteral("Esta regra desvia o endereço com que você está conectado agora.");
    desenho.acoes = [this](const nat::Regra& r, int linha, int total, bool podeAlterar) {
        return montarAcoes(r, linha, total, podeAlterar);
    };
    desenho.ilegiveis = quadroNat.ilegiveis;
    desenharRegras(regras, desenho, pode);
    emit quadroMostrado(quadroNat);
}

QList<AcaoDaLinha> AbaNat::montarAcoes(const nat::Regra& regra, int linha, int total, bool pode)
{
    return montarAcoesDaLinha(
        {}, linha, total, pode, regra.enabled,
        {[this, regra](int passo) { moverRegraNat(regra, passo); }, [this, regra] { alternarRegraNat(regra); },
         [this, regra] { abrirRegraNat(regra, false); }, [this, regra] { confirmarRemocaoNat(regra); }});
}

void AbaNat::alternarRegraNat(const nat::Regra& regra)
{
    if (recusarSeSomenteLeitura())
        return;
    nat::alternar(this, regra.id, !regra.enabled, aoMudar());
}

void AbaNat::moverRegraNat(const nat::Regra& regra, int passo)
{
    moverCom(regra.id, passo, idsDe(quadroNat.regras), &nat::reordenar);
}

void AbaNat::mostrarContadores()
{
    lerContadoresCom(&nat::pedirContadores, [this](const QList<nat::Contador>& lista) { guardarContadoresNat(lista); });
}

void AbaNat::guardarContadoresNat(const QList<nat::Contador>& lista)
{
    guardarContadoresNoMapa(lista, false);
    if (temRegras())
        aplicarNat(quadroNat);
}

void AbaNat::zerarOsContadores()
{
    zerarCom(&nat::zerarContadores, [this] {
        if (temRegras())
            aplicarNat(quadroNat);
    });
}

void AbaNat::aplicarNoEquipamento()
{
    lerEAplicar<nat::Quadro>(
        &nat::pedirQuadro, [this](const nat::Quadro& q) { aplicarNat(q); }, [this] { confirmarAplicacaoNat(); });
}

void AbaNat::confirmarAplicacaoNat()
{
    confirmarAplicacao(QStringLiteral("Aplicar as regras de NAT?"),
                       QStringLiteral("As regras ligadas passam a valer <b>agora</b>."), contarRegrasQueDesviam(),
                       QStringLiteral("<b>%1 regra(s) desviam a porta da sua administração.</b> A sua conexão pode "
                                      "passar a cair em outra máquina — e a tela vai parecer que o equipamento "
                                      "respondeu."),
                       QString(), &nat::aplicar);
}

void AbaNat::confirmarRemocaoNat(const nat::Regra& regra)
{
    const QString aviso = regra.action == QLatin1String("masquerade")
        ? QStringLiteral("Esta regra é o que dá internet à rede interna. Sem ela, os "
                         "equipamentos da rede param de alcançar a internet — e o sintoma que "
                         "chega é \"a internet caiu\".")
        : QString();
    confirmarRemocaoCom(regra.name, regra.id, QStringLiteral("A tradução deixa de acontecer."), aviso, Rotulo::Perigo,
                        &nat::remover);
}

void AbaNat::abrirRegraNat(const nat::Regra& regra, bool novo, const DigitacaoDaRegra& digitada,
                           const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const nat::Regra copia = regra;
    EditorDeNat editor(donoDosDialogos(), placas(), copia, novo);
    editor.reabrirCom(digitada, recusa);
    salvarPeloEditor(
        novo, editor, recusa, [&editor] { return editor.executar(); },
        [this, copia, novo](const DigitacaoDaRegra& d, const dominio::ResultadoDeAlteracao& r) {
            abrirRegraNat(copia, novo, d, r);
        });
}

} // namespace zuna
