#include "tools/Descoberta.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace zuna::dominio::descoberta {

namespace le = leitura;

namespace {

const QString kDescoberta = QStringLiteral("/opt/zuna/bin/descoberta");

// Card and user names: letters and digits of any alphabet, "-", "." and "_";
// never a leading "-", which the tool would take for one of its options.
bool segueARegraDeNome(const QString& nome)
{
    if (nome.startsWith(QLatin1Char('-')))
        return false;
    return std::all_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
    });
}

const QRegularExpression& expressaoDoMac()
{
    static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
    return mac;
}

// One to `maximo` ASCII digits and nothing else: no sign, no blank, no other
// alphabet's digits (a word the tool reads as it stands).
bool soDigitos(const QString& texto, int maximo)
{
    if (texto.isEmpty() || texto.size() > maximo)
        return false;
    return std::all_of(texto.cbegin(), texto.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool ehIpv4(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    return std::all_of(partes.cbegin(), partes.cend(),
                       [](const QString& p) { return soDigitos(p, 3) && p.toInt() <= 255; });
}

// One reply handling for the three requests.
template <typename T>
Sessao::Continuacao continuacaoDaDescoberta(T (*ler)(const QJsonObject&),
                                            std::function<void(bool, const T&, const QString&)> aoLer, QString semDados)
{
    return [ler, aoLer = std::move(aoLer), semDados = std::move(semDados)](const Envelope& e) {
        if (!aoLer)
            return;
        if (!e.ok) {
            aoLer(false, T(), e.erro);
            return;
        }
        const T registro = ler(e.dados);
        if (registro.valido)
            aoLer(true, registro, QString());
        else
            aoLer(false, registro, semDados);
    };
}

} // namespace

QString linhaDeProcurar(const QString& interface, int segundos)
{
    return comando::montarVarios(kDescoberta, QStringLiteral("procurar"),
                                 {interface.trimmed(), QString::number(segundos)});
}

QString linhaDeResgatar(const QString& interface, const QString& mac, const QString& ip, const QString& cidr,
                        const QString& usuario)
{
    return comando::montarVarios(
        kDescoberta, QStringLiteral("configurar"),
        {interface.trimmed(), mac.trimmed().toLower(), ip.trimmed(), cidr.trimmed(), usuario.trimmed()});
}

QString entradaDoResgate(const QString& senha)
{
    return senha + QLatin1Char('\n');
}

int limiteDeSilencioDaBuscaMs(int segundos)
{
    return std::max(kSilencioPadraoMs, (std::clamp(segundos, 0, 3600) + 30) * 1000);
}

void procurar(const QObject* contexto, const QString& interface, int segundos, AoProcurar aoProcurar)
{
    const int limite = limiteDeSilencioDaBuscaMs(segundos);
    Sessao::instancia()->executar(
        linhaDeProcurar(interface, segundos), contexto,
        continuacaoDaDescoberta<Busca>(&lerBusca, std::move(aoProcurar),
                                       QStringLiteral("O equipamento não devolveu o resultado da busca.")),
        limite, std::max(kLimiteTotalPadraoMs, limite));
}

void resgatar(const QObject* contexto, const QString& interface, const QString& mac, const QString& ip,
              const QString& cidr, const QString& usuario, const QString& senha, AoResgatar aoResgatar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Equipamento %1 resgatado: %2/%3 configurado em %4").arg(mac, ip, cidr, interface));
    Sessao::Continuacao continuar = continuacaoDaDescoberta<Resgate>(
        &lerResgate, aoResgatar, QStringLiteral("O equipamento não confirmou qual endereço foi configurado."));
    Sessao::instancia()->executarAlteracaoComEntrada(
        linhaDeResgatar(interface, mac, ip, cidr, usuario), entradaDoResgate(senha), contexto,
        [continuar = std::move(continuar), aoResgatar](Envelope e) {
            if (!e.ok && e.comandoIniciado && e.codigo == QLatin1String("transporte")) {
                Resgate semResposta;
                semResposta.semResposta = true;
                if (aoResgatar)
                    aoResgatar(false, semResposta, e.erro);
                return;
            }
            continuar(std::move(e));
        });
}

void verificar(const QObject* contexto, AoVerificar aoVerificar)
{
    Sessao::instancia()->executar(
        comando::montarVarios(kDescoberta, QStringLiteral("verificar"), {}), contexto,
        continuacaoDaDescoberta<Autoteste>(&lerAutoteste, std::move(aoVerificar),
                                           QStringLiteral("O equipamento não devolveu o autoteste da busca.")));
}

Busca lerBusca(const QJsonObject& dados)
{
    Busca b;
    if (!leitura::contem(dados, "equipamentos"))
        return b;
    b.valido = true;
    b.interface = le::texto(dados, "interface");
    le::ContagemDaLista contagem;
    for (const QJsonValue& v : le::lista(dados, "equipamentos")) {
        const QJsonObject o = v.toObject();
        EquipamentoAchado e{le::texto(o, "mac"), le::texto(o, "nome"), le::texto(o, "kernel"), le::texto(o, "ips")};
        // An appliance is rescued by its physical address.
        contagem.contar(!e.mac.isEmpty());
        if (!e.mac.isEmpty())
            b.equipamentos.append(e);
    }
    b.ilegiveis = contagem.ilegiveis;
    b.valido = !contagem.nenhumLegivel();
    return b;
}

Autoteste lerAutoteste(const QJsonObject& dados)
{
    Autoteste a;
    if (!leitura::contem(dados, "bpf") || le::algumBooleanoIlegivel(dados, {"bpf", "cripto"}))
        return a;
    a.valido = true;
    a.bpf = le::booleano(dados, "bpf");
    a.cripto = le::booleano(dados, "cripto");
    a.ethertype = le::texto(dados, "ethertype");
    a.mensagem = le::texto(dados, "mensagem");
    return a;
}

Resgate lerResgate(const QJsonObject& dados)
{
    Resgate r;
    r.mac = le::texto(dados, "mac");
    r.ip = le::texto(dados, "ip");
    r.cidr = le::texto(dados, "cidr");
    r.mensagem = le::texto(dados, "mensagem");
    r.valido = !r.mac.trimmed().isEmpty() && !r.ip.trimmed().isEmpty();
    return r;
}

QString validarPlaca(const QString& interface)
{
    const QString t = interface.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Escolha por qual placa de rede do equipamento procurar.");
    if (!segueARegraDeNome(t))
        return QStringLiteral("Nome de placa inválido.");
    return QString();
}

QString placaInicialDaBusca(const QList<interfaces::Placa>& placas)
{
    const auto loopback = [](const interfaces::Placa& p) {
        return p.tipo == QLatin1String("loopback")
            || p.flags.split(QLatin1Char(',')).contains(QLatin1String("LOOPBACK"));
    };
    const auto ligada = [](const interfaces::Placa& p) { return p.ativa && p.status == QLatin1String("active"); };
    for (const interfaces::Placa& p : placas)
        if (!loopback(p) && ligada(p))
            return p.nome;
    for (const interfaces::Placa& p : placas)
        if (!loopback(p))
            return p.nome;
    return placas.isEmpty() ? QString() : placas.first().nome;
}

QString validarEspera(int segundos)
{
    if (segundos >= 1 && segundos <= 15)
        return QString();
    return QStringLiteral("O tempo de espera vai de 1 a 15 segundos.");
}

QString validarResgate(const QString& interface, const QString& mac, const QString& ip, const QString& cidr,
                       const QString& usuario, const QString& senha)
{
    if (const QString erro = validarPlaca(interface); !erro.isEmpty())
        return erro;
    if (!expressaoDoMac().match(mac.trimmed()).hasMatch())
        return QStringLiteral("Endereço físico inválido (use aa:bb:cc:dd:ee:ff).");
    if (!ehIpv4(ip.trimmed()))
        return QStringLiteral("Endereço IP inválido (IPv4).");
    const QString prefixo = cidr.trimmed();
    if (!soDigitos(prefixo, 3) || prefixo.toInt() < 1 || prefixo.toInt() > 32)
        return QStringLiteral("Máscara inválida: use um número de 1 a 32.");
    const QString u = usuario.trimmed();
    if (u.isEmpty())
        return QStringLiteral("Informe o usuário do equipamento.");
    if (!segueARegraDeNome(u))
        return QStringLiteral("Nome de usuário inválido.");
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha do equipamento que vai receber o endereço.");
    // The password goes to the tool as one line of standard input.
    if (temCaractereDeControle(senha))
        return QStringLiteral("A senha não pode ter quebra de linha nem outro caractere de controle.");
    return QString();
}

QString explicarAutoteste(const Autoteste& a)
{
    if (!a.valido || (a.bpf && a.cripto))
        return QString();
    if (!a.bpf)
        return QStringLiteral("%1 A busca por rede física não vai achar nada neste equipamento.")
            .arg(a.mensagem.isEmpty() ? QStringLiteral("Este equipamento não deu acesso à captura de rede.")
                                      : a.mensagem);
    return QStringLiteral(
               "%1 A busca continua funcionando; o que fica indisponível é dar endereço a um equipamento pelo "
               "endereço físico dele.")
        .arg(a.mensagem.isEmpty() ? QStringLiteral("O autoteste de criptografia deste equipamento falhou.")
                                  : a.mensagem);
}

} // namespace zuna::dominio::descoberta
