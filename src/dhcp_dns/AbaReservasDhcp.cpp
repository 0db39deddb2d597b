#include "dhcp_dns/AbaReservasDhcp.h"

#include "core/Formatos.h"
#include "dhcp_dns/PecasDhcp.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QVBoxLayout>

namespace zuna {

using dominio::dhcp::Reserva;
using pecasDhcp::ouTraco;

AbaReservasDhcp::AbaReservasDhcp(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = pecasDhcp::colunaDaPagina(this);
    auto* topo = new QHBoxLayout;
    resumoReservas = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    botaoAdicionarReserva = new BotaoCyber(QStringLiteral("ADICIONAR_RESERVA"), BotaoCyber::Primaria, this);
    botaoAdicionarReserva->definirCompacto(true);
    // The count line wraps: it never widens the screen.
    resumoReservas->definirQuebraDeLinha(true);
    topo->addWidget(resumoReservas, 1);
    topo->addWidget(botaoAdicionarReserva);
    coluna->addLayout(topo);
    connect(botaoAdicionarReserva, &QAbstractButton::clicked, this, &AbaReservasDhcp::pediuNova);

    tabelaReservas = new TabelaCyber(this);
    QStringList cabecalhos(NumColunas);
    cabecalhos[ColMaquina] = QStringLiteral("MÁQUINA");
    cabecalhos[ColMac] = QStringLiteral("ENDEREÇO FÍSICO");
    cabecalhos[ColEndereco] = QStringLiteral("ENDEREÇO RESERVADO");
    cabecalhos[ColPlaca] = QStringLiteral("PLACA");
    cabecalhos[ColComentario] = QStringLiteral("COMENTÁRIO");
    cabecalhos[ColAcoes] = QStringLiteral("AÇÕES");
    tabelaEmLote::formatar(tabelaReservas, cabecalhos, ColComentario, 34);
    tabelaReservas->definirTipoDaColuna(ColEstado, TipoDeColuna::Selos);
    tabelaReservas->definirTipoDaColuna(ColMaquina, TipoDeColuna::Nome);
    tabelaReservas->definirTipoDaColuna(ColMac, TipoDeColuna::Endereco);
    tabelaReservas->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaReservas->definirColunaDoNome(ColMaquina);
    tabelaReservas->definirMensagemVazia(
        QStringLiteral("Nenhuma reserva.\n\nUma reserva faz uma máquina receber sempre o mesmo endereço, sem precisar "
                       "configurar nada nela."));
    // Read again on each entry of the screen: a long list is let go while it is left.
    tabelaEmLote::soltarAoSair(tabelaReservas, this, geracao, mostradas);
    // The count speaks of the rows shown: none while none are.
    tabelaReservas->definirResumo(resumoReservas, [this](int) {
        qsizetype valendo = 0;
        for (const Reserva& r : std::as_const(mostradas))
            valendo += r.enabled ? 1 : 0;
        const QString ilegiveis =
            dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("reserva"), QStringLiteral("reservas"), true);
        const QString dito = ilegiveis.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + ilegiveis;
        if (pendenteMostrado)
            return QStringLiteral("%1 reserva(s), %2 gravada(s) ligada(s); há mudanças que ainda NÃO valem no "
                                  "equipamento.%3")
                .arg(QString::number(mostradas.size()), QString::number(valendo), dito);
        return QStringLiteral("%1 reserva(s), %2 valendo.%3")
            .arg(QString::number(mostradas.size()), QString::number(valendo), dito);
    });
    coluna->addWidget(tabelaReservas, 1);
}

void AbaReservasDhcp::permitirAlteracoes(bool podeAlterar)
{
    foco::definirDisponivel(botaoAdicionarReserva, podeAlterar);
}

QList<LinhaDaTabela> AbaReservasDhcp::montarLinhas(const QList<Reserva>& reservas,
                                                   const QList<dominio::dhcp::Faixa>& faixas)
{
    // The ranges' networks once: a reservation's check is then a pass over numbers.
    const dominio::dhcp::RedesDasFaixas redes = dominio::dhcp::redesDasFaixas(faixas);
    QList<LinhaDaTabela> linhas;
    linhas.reserve(reservas.size());
    for (const Reserva& r : reservas) {
        LinhaDaTabela l;
        l.textos = QStringList(NumColunas);
        l.textos[ColMaquina] = r.hostname;
        l.textos[ColMac] = r.mac;
        l.textos[ColEndereco] = r.ip;
        l.textos[ColPlaca] = ouTraco(r.interface);
        l.textos[ColComentario] = ouTraco(r.comment);
        if (!r.enabled)
            for (int c = ColMaquina; c <= ColComentario; ++c)
                l.definirTom(c, Rotulo::Fraco);
        const QString aviso = dominio::dhcp::avisoDeReservaForaDasFaixas(redes, r);
        if (!aviso.isEmpty()) {
            l.definirTom(ColEndereco, Rotulo::Atencao);
            l.dicas = QStringList(NumColunas);
            l.dicas[ColEndereco] = aviso;
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

void AbaReservasDhcp::preencher(const QList<Reserva>& reservas, const QList<dominio::dhcp::Faixa>& faixas,
                                bool podeAlterar, bool pendente, const QSet<QString>& mudadas)
{
    const int esta = ++geracao;
    QList<bool> mudada;
    if (pendente && !mudadas.isEmpty()) {
        mudada.reserve(reservas.size());
        for (const Reserva& r : reservas)
            mudada.append(mudadas.contains(chaveDaReserva(r.mac)));
    }
    tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
        this, [reservas, faixas] { return montarLinhas(reservas, faixas); },
        [this, esta, reservas, podeAlterar, pendente, mudada](QList<LinhaDaTabela>& linhas) {
            if (esta != geracao)
                return;
            // The rows act on the copies taken now; the list they replace is
            // freed on a pool thread once the old actions are gone.
            QList<Reserva> velhas = std::exchange(mostradas, reservas);
            pendenteMostrado = pendente;
            const QList<Reserva> copias = reservas;
            tabelaReservas->definirChaveDaLinha(
                [copias](int linha) { return QString::number(copias.value(linha).id); });
            tabelaReservas->definirSelos(ColEstado, [copias, pendente, mudada](int linha) -> QList<SeloDaCelula> {
                const bool vale = copias.value(linha).enabled;
                // Saved changes wait for APLICAR and the appliance does not
                // say which: the row says what is saved; one changed here
                // says it waits.
                if (pendente) {
                    QList<SeloDaCelula> selos{
                        {vale ? QStringLiteral("GRAVADA LIGADA") : QStringLiteral("GRAVADA PARADA"),
                         vale ? Selo::Ciano : Selo::Fraco,
                         QStringLiteral("É o que está gravado. O equipamento tem mudanças gravadas que ainda não "
                                        "valem e não diz quais: o que vale para esta reserva só se sabe depois de "
                                        "APLICAR.")}};
                    if (mudada.value(linha))
                        selos.append(seloAAplicar());
                    return selos;
                }
                return {SeloDaCelula{vale ? QStringLiteral("VALE") : QStringLiteral("PARADA"),
                                     vale ? Selo::Ok : Selo::Fraco, QString()}};
            });
            tabelaReservas->definirAcoes(ColAcoes, [this, copias, podeAlterar](int linha) -> QList<AcaoDaLinha> {
                if (linha < 0 || linha >= copias.size())
                    return {};
                const Reserva r = copias.at(linha);
                const QString alvo = QStringLiteral("esta reserva");
                // Queued: a dialog opened from a click runs after the click is over.
                const auto pedir = [this](void (AbaReservasDhcp::*sinal)(const Reserva&), const Reserva& reserva) {
                    return [this, sinal, reserva] {
                        QMetaObject::invokeMethod(
                            this, [this, sinal, reserva] { emit(this->*sinal)(reserva); }, Qt::QueuedConnection);
                    };
                };
                AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), alvo, podeAlterar,
                                                        pedir(&AbaReservasDhcp::pediuEditar, r));
                editar.principal = true;
                return {AcaoDaLinha::icone(r.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo,
                                           podeAlterar, pedir(&AbaReservasDhcp::pediuAlternar, r)),
                        editar,
                        AcaoDaLinha::icone(QStringLiteral("remover"), alvo, podeAlterar,
                                           pedir(&AbaReservasDhcp::pediuRemover, r))};
            });
            tabelaEmLote::preencher(tabelaReservas, std::move(linhas), ColComentario);
            tabelaEmLote::soltarEmSegundoPlano(std::move(velhas));
        });
}

} // namespace zuna
