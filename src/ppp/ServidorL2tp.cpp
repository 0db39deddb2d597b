#include "ppp/ServidorL2tp.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitura.h"
#include "ppp/PedidosPpp.h"

#include <QJsonArray>

namespace zuna::dominio::ppp {
namespace {

namespace le = zuna::dominio::leitura;

const QString kGrupoL2tp = QStringLiteral("l2tp-servidor");

// One reply of "ativos": the sessions and the diagnosis travel together.
struct SessoesL2tp {
    le::ListaLida<SessaoAtiva> sessoes;
    DiagnosticoL2tp diagnostico;
};

void despacharL2tp(const QObject* contexto, const QString& verbo, AoConcluir aoConcluir, const QString& sucesso)
{
    interno::despachar(contexto, kGrupoL2tp, verbo, {}, std::move(aoConcluir), sucesso);
}

} // namespace

// ---- readers

EstadoDoServidorL2tp lerEstadoDoServidorL2tp(const QJsonObject& dados)
{
    EstadoDoServidorL2tp e;
    // A flag that says neither word leaves the state unknown, never stopped.
    if (!leitura::contem(dados, "running") || le::algumBooleanoIlegivel(dados, {"running", "xl2tpd", "mpd5", "ipsec"}))
        return e;
    e.valido = true;
    e.rodando = le::booleano(dados, "running", false);
    e.xl2tpdRodando = le::booleano(dados, "xl2tpd", false);
    e.mpd5Rodando = le::booleano(dados, "mpd5", false);
    e.ipsecRodando = le::booleano(dados, "ipsec", false);
    e.estatisticas = le::texto(dados, "stats");
    return e;
}

ServidorL2tp lerServidorL2tp(const QJsonObject& c)
{
    ServidorL2tp s;
    interno::lerServidorComum(c, s);
    s.sobeNoBoot = le::booleano(c, "load_on_boot", s.sobeNoBoot);
    s.enderecoDeEscuta = le::texto(c, "listen_address");
    s.portaDeEscuta = interno::inteiroDoEquipamento(c, "listen_port", s.portaDeEscuta);
    s.authMschapV2 = le::booleano(c, "auth_mschapv2", s.authMschapV2);
    s.intervaloDeHello = interno::inteiroDoEquipamento(c, "l2tp_hello_interval", s.intervaloDeHello);
    s.bitDeTamanho = le::booleano(c, "l2tp_length_bit", s.bitDeTamanho);
    s.esconderAvps = le::booleano(c, "l2tp_hidden_avps", s.esconderAvps);
    s.ipsecLigado = le::booleano(c, "ipsec_enabled", s.ipsecLigado);
    s.segredoIpsec = le::texto(c, "ipsec_psk");
    s.lido = c;
    return s;
}

QStringList lerListaDeTextos(const QJsonValue& valor, qsizetype* ilegiveis)
{
    QStringList saida;
    le::ContagemDaLista contagem;
    for (const QJsonValue& v : valor.toArray()) {
        const QString t = v.isString() ? v.toString().trimmed() : QString();
        contagem.contar(!t.isEmpty());
        if (!t.isEmpty())
            saida.append(t);
    }
    if (ilegiveis)
        *ilegiveis = contagem.ilegiveis;
    return saida;
}

DiagnosticoL2tp lerDiagnosticoL2tp(const QJsonObject& dados)
{
    DiagnosticoL2tp d;
    const QJsonValue v = leitura::valor(dados, "diagnostico");
    if (!v.isObject())
        return d;
    const QJsonObject o = v.toObject();
    d.valido = true;
    d.orfaos = lerListaDeTextos(leitura::valor(o, "orfaos"), &d.orfaosIlegiveis);
    // A flag that reads as neither word cannot vouch for the check.
    d.falhaAoListarOrfaos = le::booleano(o, "orfaos_erro", false) || le::booleanoIlegivel(o, "orfaos_erro");
    d.ipsecSemResposta = lerListaDeTextos(leitura::valor(o, "ipsec_sem_resposta"), &d.ipsecIlegiveis);
    return d;
}

LiberacaoDeTuneis lerLiberacaoDeTuneis(const QJsonObject& dados)
{
    LiberacaoDeTuneis l;
    l.valido = leitura::valor(dados, "liberados").isDouble();
    if (l.valido) {
        l.liberados = le::inteiro(dados, "liberados", 0);
        l.restantes = le::inteiro(dados, "restantes", 0);
    }
    l.mensagem = le::texto(dados, "mensagem");
    return l;
}

// ---- the save's document

QJsonObject montarJsonDoServidorL2tp(const ServidorL2tp& s)
{
    QJsonObject o{{QStringLiteral("load_on_boot"), s.sobeNoBoot},
                  {QStringLiteral("listen_address"), s.enderecoDeEscuta.trimmed()},
                  {QStringLiteral("listen_port"), s.portaDeEscuta},
                  {QStringLiteral("auth_mschapv2"), s.authMschapV2},
                  {QStringLiteral("l2tp_hello_interval"), s.intervaloDeHello},
                  {QStringLiteral("l2tp_length_bit"), s.bitDeTamanho},
                  {QStringLiteral("l2tp_hidden_avps"), s.esconderAvps},
                  {QStringLiteral("ipsec_enabled"), s.ipsecLigado}};
    interno::escreverServidorComum(o, s);
    return o;
}

// ---- checks

QString validarSegredoDoIpsec(const QString& segredo)
{
    const qsizetype bytes = segredo.toUtf8().size();
    if (bytes < 8 || bytes > 64)
        return QStringLiteral("O segredo do IPsec tem de 8 a 64 caracteres.");
    for (const QChar c : segredo) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'"' || u == u'\\' || u == 0x7f)
            return QStringLiteral("O segredo do IPsec não pode ter aspas, contrabarra nem caractere de controle.");
    }
    return QString();
}

QString validarServidorL2tp(const ServidorL2tp& s)
{
    if (!s.ligado)
        return QString();
    const QString erro = validarSegredoDoIpsec(s.segredoIpsec);
    if (erro.isEmpty())
        return QString();
    return QStringLiteral("Para ligar o servidor, o Zuna exige o segredo do IPsec mesmo com a cifra desligada — "
                          "Windows, macOS, iOS e Android não entram em L2TP sem ele. %1")
        .arg(erro);
}

// ---- texts

QString descreverTuneisPresos(const DiagnosticoL2tp& d)
{
    // A tunnel whose client name could not be read is stuck all the same.
    const qsizetype presos = d.orfaos.size() + d.orfaosIlegiveis;
    if (!d.valido || presos == 0)
        return QString();
    QString texto =
        QStringLiteral("%1 túnel(is) preso(s) de uma execução anterior do serviço L2TP.").arg(QString::number(presos));
    if (!d.orfaos.isEmpty())
        texto += QStringLiteral(" Estes clientes não conseguem conectar: %1").arg(resumirNomes(d.orfaos));
    return contagemComIlegiveis(texto, d.orfaosIlegiveis, QStringLiteral("nome de cliente"),
                                QStringLiteral("nomes de cliente"), false);
}

QString descreverFalhaNaChecagem(const DiagnosticoL2tp& d)
{
    if (!d.valido || !d.falhaAoListarOrfaos)
        return QString();
    return QStringLiteral("Não consegui listar os túneis do servidor (netgraph): a checagem de túneis presos não é "
                          "confiável agora.");
}

QString descreverIpsecSemResposta(const DiagnosticoL2tp& d)
{
    if (!d.valido || (d.ipsecSemResposta.isEmpty() && d.ipsecIlegiveis == 0))
        return QString();
    const QString texto = d.ipsecSemResposta.isEmpty()
        ? QStringLiteral("IPsec sem resposta — o IPsec conecta, mas o L2TP não responde a %1 cliente(s).")
              .arg(QString::number(d.ipsecIlegiveis))
        : QStringLiteral("IPsec sem resposta: %1 — o IPsec conecta, mas o L2TP não responde a esse(s) cliente(s).")
              .arg(resumirNomes(d.ipsecSemResposta));
    return contagemComIlegiveis(texto, d.ipsecIlegiveis, QStringLiteral("nome de cliente"),
                                QStringLiteral("nomes de cliente"), false);
}

QString descreverLiberacao(const LiberacaoDeTuneis& l)
{
    if (l.valido && l.restantes >= 1)
        return QStringLiteral("%1 túnel(is) preso(s) liberado(s); %2 não saíram.")
            .arg(QString::number(l.liberados), QString::number(l.restantes));
    if (l.valido && l.liberados >= 1)
        return QStringLiteral("%1 túnel(is) preso(s) liberado(s). Os clientes afetados reconectam na próxima "
                              "tentativa.")
            .arg(QString::number(l.liberados));
    if (l.valido)
        return QStringLiteral("Nenhum túnel preso.");
    if (!l.mensagem.isEmpty())
        return l.mensagem;
    return QStringLiteral("Túneis presos liberados.");
}

// ---- requests

void pedirEstadoL2tp(const QObject* contexto, AoLerEstadoL2tp aoLer)
{
    interno::consultar<EstadoDoServidorL2tp>(
        contexto, kGrupoL2tp, QStringLiteral("status"),
        [](const QJsonObject& dados, EstadoDoServidorL2tp& e) {
            e = lerEstadoDoServidorL2tp(dados);
            return e.valido;
        },
        std::move(aoLer), kFalhaAoLerServidorL2tp);
}

void iniciarServidorL2tp(const QObject* contexto, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidor L2TP iniciado"));
    despacharL2tp(contexto, QStringLiteral("iniciar"), std::move(aoConcluir),
                  QStringLiteral("Servidor L2TP iniciado."));
}

void pararServidorL2tp(const QObject* contexto, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidor L2TP parado"));
    despacharL2tp(contexto, QStringLiteral("parar"), std::move(aoConcluir), QStringLiteral("Servidor L2TP parado."));
}

void pedirServidorL2tp(const QObject* contexto, AoLerServidorL2tp aoLer)
{
    interno::consultar<ServidorL2tp>(
        contexto, kGrupoL2tp, QStringLiteral("config-ler"),
        [](const QJsonObject& dados, ServidorL2tp& s) {
            const QJsonValue config = leitura::valor(dados, "config");
            if (!config.isObject())
                return false; // never defaults in place of the real configuration
            // Nor a default in place of a flag that says neither on nor off.
            if (interno::servidorComumIlegivel(config.toObject())
                || le::algumBooleanoIlegivel(config.toObject(), {"load_on_boot", "auth_mschapv2", "l2tp_length_bit",
                                                                 "l2tp_hidden_avps", "ipsec_enabled"}))
                return false;
            s = lerServidorL2tp(config.toObject());
            return true;
        },
        std::move(aoLer), kFalhaAoLerConfigL2tp);
}

bool semMudanca(const ServidorL2tp& s)
{
    if (s.lido.isEmpty())
        return false;
    const ServidorL2tp comoLido = lerServidorL2tp(s.lido);
    return montarJsonDoServidorL2tp(s) == montarJsonDoServidorL2tp(comoLido) && s.segredoIpsec == comoLido.segredoIpsec;
}

void salvarServidorL2tp(const QObject* contexto, const ServidorL2tp& s, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor L2TP gravada"));
    QJsonObject documento = interno::devolverComoLido(montarJsonDoServidorL2tp(s), s.lido,
                                                      montarJsonDoServidorL2tp(lerServidorL2tp(s.lido)));
    documento.insert(QStringLiteral("ipsec_psk"), s.segredoIpsec); // exactly as typed, also when empty
    interno::despacharComSenha(contexto, interno::linhaComEntrada(kGrupoL2tp, QStringLiteral("config-salvar")),
                               interno::textoCompacto(documento), std::move(aoConcluir),
                               QStringLiteral("Servidor L2TP salvo."));
}

void aplicarServidorL2tp(const QObject* contexto, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor L2TP aplicada"));
    despacharL2tp(contexto, QStringLiteral("aplicar"), std::move(aoConcluir),
                  QStringLiteral("Servidor L2TP aplicado."));
}

void pedirSessoesL2tp(const QObject* contexto, AoLerSessoesL2tp aoLer)
{
    interno::consultarLista<SessoesL2tp>(
        contexto, kGrupoL2tp, QStringLiteral("ativos"),
        [](const QJsonObject& dados, SessoesL2tp& r) {
            r.diagnostico = lerDiagnosticoL2tp(dados);
            return lerSessoes(dados, r.sessoes);
        },
        [aoLer = std::move(aoLer)](bool ok, const SessoesL2tp& r, const QString& erro) {
            if (aoLer)
                aoLer(ok, r.sessoes, r.diagnostico, erro);
        });
}

void liberarTuneisPresosL2tp(const QObject* contexto, AoLerLiberacao aoLer)
{
    const Sessao::Mudanca oQue(QStringLiteral("Túneis L2TP presos liberados"));
    pedirAlteracaoComDados<LiberacaoDeTuneis>(
        comando::montarVarios(kFerramenta, kGrupoL2tp, {QStringLiteral("limpar-orfaos")}), contexto,
        [](const QJsonObject& dados, LiberacaoDeTuneis& l) {
            l = lerLiberacaoDeTuneis(dados);
            return true;
        },
        std::move(aoLer));
}

} // namespace zuna::dominio::ppp
