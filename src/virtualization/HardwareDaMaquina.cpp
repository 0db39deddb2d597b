// A machine's processors, memory and remote screen, edited without losing
// its disks and cards; the disk and card types and the size and MAC checks.
#include "virtualization/Virtualizacao.h"

#include "core/Formatos.h"
#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>

#include <limits>
#include <optional>

namespace zuna::dominio::virtualizacao {

namespace {

namespace lth = zuna::dominio::leitura;

// Disks and cards a configuration carries at most.
constexpr int kMaximoDeItensDoHardware = 32;

const QString kSemConfiguracao = QStringLiteral(
    "Não consegui ler a configuração desta máquina (%1). Nada foi alterado — editar sem ela apagaria os discos e as "
    "placas de rede.");

bool temChaveIndexada(const QJsonObject& config, const char* modelo, int i)
{
    return config.contains(QString::fromLatin1(modelo).arg(i));
}

// How many entries run from index 0 without a gap; nullopt when a key
// exists past the first missing index.
std::optional<int> contarSemFalha(const QJsonObject& config, const char* modelo)
{
    int n = 0;
    while (n < kMaximoDeItensDoHardware && temChaveIndexada(config, modelo, n))
        ++n;
    for (int i = n + 1; i < kMaximoDeItensDoHardware; ++i)
        if (temChaveIndexada(config, modelo, i))
            return std::nullopt;
    return n;
}

QString textoDaConfig(const QJsonObject& config, const QString& chave, const QString& padrao = QString())
{
    const QJsonValue v = config.value(chave);
    return v.isString() ? v.toString() : padrao;
}

// The options of a disk's option text that the appliance does not keep: it
// writes back only the boot position ("bootindex=K").
QStringList opcoesPerdidas(const QJsonValue& opcoes)
{
    static const QRegularExpression soArranque(QStringLiteral("^bootindex\\s*=\\s*\\d+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (opcoes.isUndefined() || opcoes.isNull())
        return {};
    if (!opcoes.isString())
        return {QStringLiteral("(opções num formato que não entendi)")};
    QStringList perdidas;
    for (const QString& parte : opcoes.toString().split(QLatin1Char(','))) {
        const QString p = parte.trimmed();
        if (!p.isEmpty() && !soArranque.match(p).hasMatch())
            perdidas << p;
    }
    return perdidas;
}

// The values the user left alone, as the configuration holds them.
std::optional<int> processadoresDaConfig(const QJsonObject& config)
{
    const std::optional<int> n = detalhe::inteiroTolerante(leitura::valor(config, "cpu"));
    return n && *n >= 1 ? n : std::nullopt;
}

std::optional<int> memoriaDaConfig(const QJsonObject& config)
{
    const QJsonValue v = leitura::valor(config, "memory");
    const int mb = v.isString() ? megabytesDaMemoria(v.toString().trimmed()) : detalhe::inteiroTolerante(v).value_or(0);
    return mb >= 1 ? std::optional<int>(mb) : std::nullopt;
}

std::optional<bool> telaDaConfig(const QJsonObject& config)
{
    return booleanoTolerante(leitura::valor(config, "graphics"));
}

// The "vm-editar" object from the configuration read; `erro` set when the
// configuration cannot be carried back whole. `perdas`: the disk options
// the appliance will drop ("disco: opção").
std::optional<QJsonObject> objetoDeEdicao(const QJsonObject& config, const QString& nome, const EdicaoDeMaquina& edicao,
                                          QString& erro, QStringList& perdas, int& discos, int& placas)
{
    const std::optional<int> nDiscos = contarSemFalha(config, "disk%1_name");
    const std::optional<int> nPlacas = contarSemFalha(config, "network%1_type");
    if (!nDiscos || !nPlacas) {
        erro = QStringLiteral("A configuração desta máquina tem discos ou placas de rede fora de sequência. Nada foi "
                              "alterado — editar assim apagaria os que vêm depois da falha.");
        return std::nullopt;
    }
    discos = *nDiscos;
    placas = *nPlacas;
    const std::optional<int> processadores =
        edicao.processadores ? edicao.processadores : processadoresDaConfig(config);
    const std::optional<int> memoria = edicao.memoriaMb ? edicao.memoriaMb : memoriaDaConfig(config);
    const std::optional<bool> vnc = edicao.vnc ? edicao.vnc : telaDaConfig(config);
    if (!processadores || !memoria || !vnc) {
        const QString qual = !processadores ? QStringLiteral("quantos processadores esta máquina tem")
            : !memoria                      ? QStringLiteral("quanta memória esta máquina tem")
                                            : QStringLiteral("se a tela remota desta máquina está ligada");
        erro = QStringLiteral("Não consegui saber %1. Nada foi alterado — informe o valor no formulário.").arg(qual);
        return std::nullopt;
    }
    QJsonObject o{{QStringLiteral("nome"), nome},
                  {QStringLiteral("cpu"), *processadores},
                  {QStringLiteral("memory_mb"), *memoria},
                  {QStringLiteral("vnc"), *vnc}};
    for (const char* chave : {"loader", "graphics_res"}) {
        const QString v = lth::texto(config, chave);
        if (!v.isEmpty())
            o.insert(QLatin1String(chave), v);
    }
    static const QRegularExpression posicaoDeArranque(QStringLiteral("bootindex\\s*=\\s*(\\d+)"),
                                                      QRegularExpression::CaseInsensitiveOption);
    QJsonArray listaDeDiscos;
    for (int i = 0; i < discos; ++i) {
        const QString nomeDoDisco = textoDaConfig(config, QStringLiteral("disk%1_name").arg(i));
        const QString tipo = textoDaConfig(config, QStringLiteral("disk%1_type").arg(i), QStringLiteral("virtio-blk"));
        QJsonObject d{{QStringLiteral("name"), nomeDoDisco},
                      {QStringLiteral("type"), tipo},
                      {QStringLiteral("is_cdrom"),
                       tipo == QLatin1String("ahci-cd") || nomeDoDisco.contains(QLatin1String("../.iso/"))},
                      {QStringLiteral("is_new"), false},
                      {QStringLiteral("size_gb"), 0}};
        const QString chaveDasOpcoes = QStringLiteral("disk%1_opts").arg(i);
        const QRegularExpressionMatch m = posicaoDeArranque.match(textoDaConfig(config, chaveDasOpcoes));
        if (m.hasMatch()) {
            bool cabe = false;
            const int posicao = m.captured(1).toInt(&cabe, 10);
            d.insert(QStringLiteral("bootindex"), cabe ? posicao : 0);
        }
        const QString rotulo = nomeDoDisco.isEmpty() ? QStringLiteral("disco %1").arg(i) : nomeDoDisco;
        for (const QString& opcao : opcoesPerdidas(config.value(chaveDasOpcoes)))
            perdas << QStringLiteral("%1: %2").arg(rotulo, opcao);
        listaDeDiscos.append(d);
    }
    QJsonArray listaDePlacas;
    for (int i = 0; i < placas; ++i)
        listaDePlacas.append(QJsonObject{
            {QStringLiteral("type"), textoDaConfig(config, QStringLiteral("network%1_type").arg(i))},
            {QStringLiteral("switch"),
             textoDaConfig(config, QStringLiteral("network%1_switch").arg(i), QStringLiteral("public"))},
            {QStringLiteral("mac"),
             textoDaConfig(config, QStringLiteral("network%1_mac").arg(i), QStringLiteral("auto"))},
        });
    o.insert(QStringLiteral("disks"), listaDeDiscos);
    o.insert(QStringLiteral("nets"), listaDePlacas);
    return o;
}

// How many elements a per-machine list read holds under `chave` (whatever
// they are); nullopt and `erro` when the read failed.
void contarNaLista(const QObject* contexto, const QString& verbo, const QString& nome, const char* chave,
                   std::function<void(std::optional<int> quantos, const QString& erro)> aoContar)
{
    Sessao::instancia()->executar(detalhe::linha(verbo, lth::jsonCompacto(montarObjetoDaMaquina(nome))), contexto,
                                  [chave, aoContar = std::move(aoContar)](Envelope e) {
                                      if (!e.ok)
                                          aoContar(std::nullopt, e.erro);
                                      else
                                          aoContar(int(lth::lista(e.dados, chave).size()), QString());
                                  });
}

struct EdicaoEmCurso {
    QPointer<const QObject> contexto;
    QString nome;
    QJsonObject objeto;
    QStringList perdas;
    ConfirmarPerdas confirmar;
    AoAlterar aoTerminar;
};

void recusarEdicao(const EdicaoEmCurso& ed, const QString& erro, const QString& codigo = QString())
{
    ResultadoDeAlteracao r;
    r.erro = erro;
    r.codigo = codigo;
    ed.aoTerminar(r);
}

// The last step: the confirmation of what the appliance will drop, then "vm-editar".
void enviarEdicao(const EdicaoEmCurso& ed)
{
    if (!ed.contexto)
        return;
    if (!ed.perdas.isEmpty()) {
        if (!ed.confirmar) {
            recusarEdicao(ed,
                          QStringLiteral("Ao alterar a máquina, o equipamento descartaria opções dos discos dela (%1). "
                                         "Nada foi alterado.")
                              .arg(listaLimitada(ed.perdas, QStringLiteral("; "))));
            return;
        }
        if (!ed.confirmar(ed.perdas)) {
            recusarEdicao(ed, QStringLiteral("Nada foi alterado."), kEdicaoDesistida);
            return;
        }
        if (!ed.contexto)
            return;
    }
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 alterada").arg(ed.nome));
    despacharJson(ed.contexto, QStringLiteral("vm-editar"), ed.objeto, ed.aoTerminar,
                  QStringLiteral("Máquina alterada."));
}

// A configuration that names no card: sent only when the machine's card list is empty too.
void conferirPlacas(const EdicaoEmCurso& ed, int placas)
{
    if (placas > 0 || !ed.contexto) {
        enviarEdicao(ed);
        return;
    }
    contarNaLista(ed.contexto, QStringLiteral("rede-listar"), ed.nome, "nics",
                  [ed](std::optional<int> quantas, const QString& erro) {
                      if (!quantas)
                          recusarEdicao(ed,
                                        QStringLiteral("Não consegui conferir as placas de rede desta máquina "
                                                       "(%1). Nada foi alterado.")
                                            .arg(erro));
                      else if (*quantas > 0)
                          recusarEdicao(ed,
                                        QStringLiteral("A configuração lida não cita placa de rede nenhuma, mas "
                                                       "a máquina tem %1. Nada foi alterado — editar assim "
                                                       "apagaria as placas.")
                                            .arg(*quantas));
                      else
                          enviarEdicao(ed);
                  });
}

// The same for the disks, then the cards.
void conferirDiscosEPlacas(const EdicaoEmCurso& ed, int discos, int placas)
{
    if (discos > 0 || !ed.contexto) {
        conferirPlacas(ed, placas);
        return;
    }
    contarNaLista(ed.contexto, QStringLiteral("disco-listar"), ed.nome, "disks",
                  [ed, placas](std::optional<int> quantos, const QString& erro) {
                      if (!quantos)
                          recusarEdicao(ed,
                                        QStringLiteral("Não consegui conferir os discos desta máquina (%1). "
                                                       "Nada foi alterado.")
                                            .arg(erro));
                      else if (*quantos > 0)
                          recusarEdicao(ed,
                                        QStringLiteral("A configuração lida não cita disco nenhum, mas a "
                                                       "máquina tem %1. Nada foi alterado — editar assim "
                                                       "apagaria os discos.")
                                            .arg(*quantos));
                      else
                          conferirPlacas(ed, placas);
                  });
}

} // namespace

QList<std::pair<QString, QString>> tiposDeDisco()
{
    return {
        {QStringLiteral("virtio-blk"), QStringLiteral("virtio-blk — o mais rápido (Linux e FreeBSD)")},
        {QStringLiteral("ahci-hd"), QStringLiteral("ahci-hd — compatível com tudo, inclusive Windows")},
        {QStringLiteral("nvme"), QStringLiteral("nvme — rápido, exige sistema recente")},
    };
}

QList<std::pair<QString, QString>> tiposDePlaca()
{
    return {
        {QStringLiteral("virtio-net"), QStringLiteral("virtio-net — o mais rápido")},
        {QStringLiteral("e1000"), QStringLiteral("e1000 — compatível com sistemas antigos")},
        {QStringLiteral("e1000e"), QStringLiteral("e1000e — Intel mais novo")},
    };
}

QString validarTamanhoDoDisco(const QString& texto)
{
    return validarDisco(texto);
}

QString validarEnderecoFisico(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QString formato = QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF.");
    const QStringList partes = t.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (partes.size() != 6)
        return formato;
    for (const QString& parte : partes) {
        if (parte.size() != 2)
            return formato;
        for (QChar c : parte) {
            const char16_t u = c.unicode();
            const bool hexa = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
            if (!hexa)
                return QStringLiteral("O endereço físico só tem dígitos de 0 a 9 e letras de A a F.");
        }
    }
    return {};
}

int megabytesDaMemoria(const QString& memoria)
{
    QString numero = memoria;
    int fator = 1;
    if (!numero.isEmpty()) {
        const QChar unidade = numero.back();
        if (unidade == u'G' || unidade == u'g' || unidade == u'M' || unidade == u'm') {
            numero.chop(1);
            if (unidade == u'G' || unidade == u'g')
                fator = 1024;
        }
    }
    bool ok = false;
    const int valor = numero.toInt(&ok, 10);
    if (!ok)
        return 0;
    const qint64 mb = qint64(valor) * fator;
    return mb > std::numeric_limits<int>::max() || mb < std::numeric_limits<int>::min() ? 0 : int(mb);
}

void editarMaquina(const QObject* contexto, const QString& nome, const EdicaoDeMaquina& edicao,
                   ConfirmarPerdas confirmar, AoAlterar aoTerminar)
{
    const QString aparado = nome.trimmed();
    const QJsonObject argumento = montarObjetoDaMaquina(aparado);
    Sessao::instancia()->executar(
        detalhe::linha(QStringLiteral("vm-hardware-ler"), lth::jsonCompacto(argumento)), contexto,
        [guarda = QPointer<const QObject>(contexto), aparado, edicao, confirmar = std::move(confirmar),
         aoTerminar = std::move(aoTerminar)](Envelope e) {
            const auto recusar = [&](const QString& erro) {
                ResultadoDeAlteracao r;
                r.erro = erro;
                r.codigo = e.codigo;
                r.comandoIniciado = e.comandoIniciado;
                aoTerminar(r);
            };
            if (!e.ok) {
                recusar(kSemConfiguracao.arg(e.erro));
                return;
            }
            const QJsonObject config = lth::objeto(e.dados, "config");
            if (config.isEmpty()) {
                recusar(kSemConfiguracao.arg(QStringLiteral("a resposta veio sem a configuração")));
                return;
            }
            EdicaoEmCurso ed{guarda, aparado, {}, {}, confirmar, aoTerminar};
            QString erro;
            int discos = 0;
            int placas = 0;
            const std::optional<QJsonObject> objeto =
                objetoDeEdicao(config, aparado, edicao, erro, ed.perdas, discos, placas);
            if (!objeto) {
                recusar(erro);
                return;
            }
            ed.objeto = *objeto;
            conferirDiscosEPlacas(ed, discos, placas);
        });
}

void editarMaquina(const QObject* contexto, const QString& nome, int processadores, int memoriaMb, bool vnc,
                   AoAlterar aoTerminar)
{
    editarMaquina(contexto, nome, EdicaoDeMaquina{processadores, memoriaMb, vnc}, nullptr, std::move(aoTerminar));
}

} // namespace zuna::dominio::virtualizacao
