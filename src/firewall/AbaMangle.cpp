#include "firewall/AbaMangle.h"

#include "firewall/EditorDeMangle.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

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

AbaMangle::AbaMangle(QWidget* pai) : AbaDeRegras(pai)
{
    Configuracao c;
    c.tituloDaAjuda = &ajuda::tituloFwMangle;
    c.corpoDaAjuda = &ajuda::corpoFwMangle;
    c.colunas = {
        QStringLiteral("#"),    QStringLiteral("NOME"),  QStringLiteral("ONDE"),       QStringLiteral("O QUE CARIMBA"),
        QStringLiteral("DE"),   QStringLiteral("VALOR"), QStringLiteral("CASA MARCA"), QStringLiteral("TRÁFEGO"),
        QStringLiteral("AÇÕES")};
    c.mensagemVazia = QStringLiteral("Nenhuma regra de mangle.\n\nSão elas que marcam o tráfego para o Controle de "
                                     "Banda saber em que fila ele entra.");
    c.explicacoes = {QStringLiteral("O mangle não bloqueia nem traduz: ele carimba o pacote. O carimbo é lido depois "
                                    "pelo Controle de Banda ou pelo roteamento.")};
    montarPagina(c);
    contadores->setToolTip(QStringLiteral("Quanto tráfego cada carimbo pegou desde a última vez que foi zerado"));
    zerar->setToolTip(QStringLiteral("Zera a contagem para medir a partir de agora"));
    aplicar->setToolTip(QString());
    ajustarBotaoDeAlteracao(zerar, Tela::podeAlterar(), dicaDoZerar);
}

void AbaMangle::regrasSoltas()
{
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const mangle::Quadro>(std::exchange(quadroMangle, {})));
    // The list tab's copy of the table shown goes too.
    emit quadroMostrado(quadroMangle);
}

void AbaMangle::recarregar()
{
    pedirQuadroCom<mangle::Quadro>(&mangle::pedirQuadro, [this](const mangle::Quadro& q) { aplicarMangle(q); });
}

int AbaMangle::contarRegrasQueDesviamRota() const
{
    return contarNaSessao(quadroMangle.regras, &mangle::afetaAdministracao);
}

void AbaMangle::aplicarMangle(const mangle::Quadro& q)
{
    quadroMangle = q;
    ajustarColunaDeTrafego();
    ajustarBanner(quadroMangle.config_aplicada);
    ajustarBotoesDeAlteracao(false);
    const bool pode = Tela::podeAlterar();
    const QList<mangle::Regra>& regras = quadroMangle.regras;
    // Shown with the rows, counted where they are built.
    const QString textoDeAcesso =
        QStringLiteral("%1 regra(s) mandam a sua conexão para outra tabela de rotas. Isso tira o "
                       "caminho de volta tão bem quanto um bloqueio, e nada aqui diz \"bloquear\".");

    Desenho<mangle::Regra> desenho;
    desenho.textoDeAcesso = textoDeAcesso;
    desenho.alcanca = &mangle::afetaAdministracao;
    desenho.colunas = [](const mangle::Regra& r) {
        const QString valor = mangle::valorDaAcao(r, r.action);
        return QStringList{r.chain, r.action, r.src_address.isEmpty() ? QStringLiteral("qualquer") : r.src_address,
                           valor.isEmpty() ? QStringLiteral("—") : valor, casaMarca(r)};
    };
    desenho.dicaDaAcao = &mangle::textoDaAcao;
    desenho.dicaDeAcesso = QStringLiteral("Esta regra manda a sua conexão para outra tabela de rotas.");
    desenho.acoes = [this](const mangle::Regra& r, int linha, int total, bool podeAlterar) {
        return montarAcoes(r, linha, total, podeAlterar);
    };
    desenho.ilegiveis = quadroMangle.ilegiveis;
    desenharRegras(regras, desenho, pode);
    emit quadroMostrado(quadroMangle);
}

QList<AcaoDaLinha> AbaMangle::montarAcoes(const mangle::Regra& regra, int linha, int total, bool pode)
{
    return montarAcoesDaLinha(
        {}, linha, total, pode, regra.enabled,
        {[this, regra](int passo) { moverRegraMangle(regra, passo); }, [this, regra] { alternarRegraMangle(regra); },
         [this, regra] { abrirRegraMangle(regra, false); }, [this, regra] { confirmarRemocaoMangle(regra); }});
}

void AbaMangle::alternarRegraMangle(const mangle::Regra& regra)
{
    if (recusarSeSomenteLeitura())
        return;
    mangle::alternar(this, regra.id, !regra.enabled, aoMudar());
}

void AbaMangle::moverRegraMangle(const mangle::Regra& regra, int passo)
{
    moverCom(regra.id, passo, idsDe(quadroMangle.regras), &mangle::reordenar);
}

void AbaMangle::mostrarContadores()
{
    lerContadoresCom(&mangle::pedirContadores,
                     [this](const QList<mangle::Contador>& lista) { guardarContadoresMangle(lista); });
}

void AbaMangle::guardarContadoresMangle(const QList<mangle::Contador>& lista)
{
    guardarContadoresNoMapa(lista, true); // no counters: the map stays absent
    if (temRegras())
        aplicarMangle(quadroMangle);
}

void AbaMangle::zerarOsContadores()
{
    zerarCom(&mangle::zerarContadores, [this] {
        if (temRegras())
            aplicarMangle(quadroMangle);
    });
}

void AbaMangle::aplicarNoEquipamento()
{
    lerEAplicar<mangle::Quadro>(
        &mangle::pedirQuadro, [this](const mangle::Quadro& q) { aplicarMangle(q); },
        [this] { confirmarAplicacaoMangle(); });
}

void AbaMangle::confirmarAplicacaoMangle()
{
    confirmarAplicacao(QStringLiteral("Aplicar as regras de mangle?"),
                       QStringLiteral("Os carimbos passam a valer <b>agora</b>."), contarRegrasQueDesviamRota(),
                       QStringLiteral("<b>%1 regra(s) mandam a sua conexão para outra tabela de rotas.</b> Se essa "
                                      "tabela não tiver o caminho de volta, você perde o acesso."),
                       QString(), &mangle::aplicar);
}

void AbaMangle::confirmarRemocaoMangle(const mangle::Regra& regra)
{
    const QString aviso = regra.action.startsWith(QLatin1String("mark-"))
        ? QStringLiteral("Se alguma fila do Controle de Banda usa a marca <b>%1</b>, ela deixa "
                         "de pegar tráfego — sem erro em lugar nenhum.")
              .arg(escaparHtml(regra.mark_value))
        : QString();
    confirmarRemocaoCom(regra.name, regra.id, QStringLiteral("O carimbo deixa de ser aplicado."), aviso,
                        Rotulo::Atencao, &mangle::remover);
}

void AbaMangle::abrirRegraMangle(const mangle::Regra& regra, bool novo, const DigitacaoDaRegra& digitada,
                                 const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const mangle::Regra copia = regra;
    EditorDeMangle editor(donoDosDialogos(), placas(), copia, novo);
    editor.reabrirCom(digitada, recusa);
    salvarPeloEditor(
        novo, editor, recusa, [&editor] { return editor.executar(); },
        [this, copia, novo](const DigitacaoDaRegra& d, const dominio::ResultadoDeAlteracao& r) {
            abrirRegraMangle(copia, novo, d, r);
        });
}

} // namespace zuna
