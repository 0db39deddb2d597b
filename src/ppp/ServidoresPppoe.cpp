#include "ppp/ServidoresPppoe.h"

#include "core/AchadoNaLista.h"
#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitura.h"
#include "ppp/PedidosPpp.h"

#include <QJsonObject>

namespace zuna::dominio::ppp {
namespace {

namespace le = zuna::dominio::leitura;

const QString kPppoeServidor = QStringLiteral("pppoe-servidor");

// One entry; its card is empty when "interface" is not a non-empty JSON
// string, and such an entry is no server.
ServidorPppoe lerServidorPppoe(const QJsonObject& o)
{
    ServidorPppoe s;
    s.placa = le::texto(o, "interface");
    if (s.placa.isEmpty())
        return s;
    const ServidorPppoe padrao;
    interno::lerServidorComum(o, s);
    s.nomeDoServico = le::texto(o, "service_name");
    s.nomeDoConcentrador = le::texto(o, "ac_name");
    s.mrru = interno::inteiroDoEquipamento(o, "mrru", padrao.mrru);
    s.umaSessaoPorUsuario = le::booleano(o, "one_session_per_user", padrao.umaSessaoPorUsuario);
    s.portaDeConsole = interno::inteiroDoEquipamento(o, "console_port", padrao.portaDeConsole);
    s.lido = o;
    return s;
}

QJsonObject objetoDoServidorPppoe(const ServidorPppoe& s)
{
    QJsonObject o{{QStringLiteral("interface"), s.placa.trimmed()},
                  {QStringLiteral("service_name"), s.nomeDoServico.trimmed()},
                  {QStringLiteral("ac_name"), s.nomeDoConcentrador.trimmed()},
                  {QStringLiteral("mrru"), s.mrru},
                  {QStringLiteral("one_session_per_user"), s.umaSessaoPorUsuario},
                  {QStringLiteral("console_port"), s.portaDeConsole}};
    interno::escreverServidorComum(o, s);
    return o;
}

SessaoAtiva lerSessao(const QJsonObject& o)
{
    SessaoAtiva s;
    s.ip = le::texto(o, "ip");
    s.usuario = le::texto(o, "usuario");
    s.bundle = le::texto(o, "bundle");
    s.origem = le::texto(o, "from");
    s.mac = le::texto(o, "mac");
    s.interface = le::texto(o, "interface");
    s.link = le::texto(o, "link");
    s.tempoNoAr = interno::inteiroDoEquipamento(o, "uptime", -1);
    return s;
}

// A change on one card: the verb and the trimmed card as its one word.
void naPlaca(const QObject* contexto, const QString& verbo, const QString& placa, AoConcluir aoConcluir,
             const QString& textoDeSucesso)
{
    interno::despachar(contexto, kPppoeServidor, verbo, {placa.trimmed()}, std::move(aoConcluir), textoDeSucesso);
}

} // namespace

void pedirServidoresPppoe(const QObject* contexto, AoLerLista<ServidorPppoe> aoLer)
{
    interno::consultar<le::ListaLida<ServidorPppoe>>(contexto, kPppoeServidor, QStringLiteral("config-ler"),
                                                     &lerServidoresPppoe, std::move(aoLer));
}

void salvarServidorPppoe(const QObject* contexto, const ServidorPppoe& s, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidor PPPoE de %1 gravado").arg(s.placa.trimmed()));
    // A server saved on another card than the one read is a new record there.
    const bool mesmaPlaca =
        le::texto(s.lido, "interface").trimmed().compare(s.placa.trimmed(), Qt::CaseInsensitive) == 0;
    const QJsonObject lido = mesmaPlaca ? s.lido : QJsonObject();
    const QJsonObject o =
        interno::devolverComoLido(objetoDoServidorPppoe(s), lido, objetoDoServidorPppoe(lerServidorPppoe(lido)));
    interno::despachar(contexto, kPppoeServidor, QStringLiteral("config-salvar"), {interno::textoCompacto(o)},
                       std::move(aoConcluir), QStringLiteral("Servidor salvo."));
}

bool semMudanca(const ServidorPppoe& s)
{
    return dominio::semMudancaDoLido(s, objetoDoServidorPppoe, lerServidorPppoe);
}

bool salvoNaLista(const QList<ServidorPppoe>& servidores, const ServidorPppoe& salvo)
{
    return dominio::achadoComoEnviado(servidores, salvo, objetoDoServidorPppoe,
                                      [&salvo](const ServidorPppoe& s) {
                                          return s.placa.trimmed().compare(salvo.placa.trimmed(), Qt::CaseInsensitive)
                                              == 0;
                                      },
                                      {"interface"});
}

void removerServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidor PPPoE de %1 removido").arg(placa.trimmed()));
    naPlaca(contexto, QStringLiteral("config-remover"), placa, std::move(aoConcluir),
            QStringLiteral("Servidor removido."));
}

void ligarServidorPppoe(const QObject* contexto, const QString& placa, bool ligar, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Servidor PPPoE de %1 ligado") : QStringLiteral("Servidor PPPoE de %1 desligado"))
            .arg(placa.trimmed()));
    naPlaca(contexto, ligar ? QStringLiteral("config-ativar") : QStringLiteral("config-desativar"), placa,
            std::move(aoConcluir), ligar ? QStringLiteral("Servidor ligado.") : QStringLiteral("Servidor desligado."));
}

void aplicarServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidor PPPoE de %1 aplicado").arg(placa.trimmed()));
    naPlaca(contexto, QStringLiteral("aplicar"), placa, std::move(aoConcluir), QStringLiteral("Servidor aplicado."));
}

void limparServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Arquivos do servidor PPPoE de %1 removidos").arg(placa.trimmed()));
    naPlaca(contexto, QStringLiteral("limpar"), placa, std::move(aoConcluir),
            QStringLiteral("Arquivos do servidor removidos."));
}

void pedirSessoesPppoe(const QObject* contexto, const QString& placa, AoLerLista<SessaoAtiva> aoLer)
{
    // A busy server lists thousands of sessions: read on a pool thread.
    pedirLeituraEmSegundoPlano<le::ListaLida<SessaoAtiva>>(
        comando::montarVarios(kFerramenta, kPppoeServidor, {QStringLiteral("ativos"), placa.trimmed()}), contexto,
        &lerSessoes, std::move(aoLer));
}

void desconectarSessaoPppoe(const QObject* contexto, const QString& placa, const QString& link, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Sessão PPPoE %1 de %2 derrubada").arg(link.trimmed(), placa.trimmed()));
    interno::despachar(contexto, kPppoeServidor, QStringLiteral("desconectar"), {placa.trimmed(), link.trimmed()},
                       std::move(aoConcluir), QStringLiteral("Sessão derrubada."));
}

bool lerServidoresPppoe(const QJsonObject& dados, le::ListaLida<ServidorPppoe>& servidores)
{
    // A server is acted on by its card; one whose flag says neither on nor
    // off is not shown as either. A reply without the list has no server.
    return le::lerListaOpcional(
        dados, {"servers", "interface"}, lerServidorPppoe,
        [](const ServidorPppoe& s) {
            return !s.placa.isEmpty() && !interno::servidorComumIlegivel(s.lido)
                && !le::booleanoIlegivel(s.lido, "one_session_per_user");
        },
        servidores);
}

bool lerSessoes(const QJsonObject& dados, le::ListaLida<SessaoAtiva>& sessoes)
{
    // A reply without the list has no session.
    return le::lerListaOpcional(
        dados, "sessions", lerSessao, [](const SessaoAtiva&) { return true; }, sessoes);
}

QString formatarTempoNoAr(int segundos)
{
    return formatarDuracao(segundos, EstiloDeDuracao::Unidades, 0, QString());
}

} // namespace zuna::dominio::ppp
