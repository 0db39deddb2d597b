// A machine's processors, memory and remote screen, edited without losing
// its disks and cards; the disk and card types and the size and MAC checks.
#include "virtualization/Virtualizacao.h"

#include "core/Leitura.h"

#include <QJsonArray>
#include <QRegularExpression>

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

// The "vm-editar" object from the configuration read; `erro` set when the
// configuration cannot be carried back whole.
std::optional<QJsonObject> objetoDeEdicao(const QJsonObject& config, const QString& nome, int processadores,
                                          int memoriaMb, bool vnc, QString& erro)
{
    const std::optional<int> discos = contarSemFalha(config, "disk%1_name");
    const std::optional<int> placas = contarSemFalha(config, "network%1_type");
    if (!discos || !placas) {
        erro = QStringLiteral("A configuração desta máquina tem discos ou placas de rede fora de sequência. Nada foi "
                              "alterado — editar assim apagaria os que vêm depois da falha.");
        return std::nullopt;
    }
    QJsonObject o{{QStringLiteral("nome"), nome},
                  {QStringLiteral("cpu"), processadores},
                  {QStringLiteral("memory_mb"), memoriaMb},
                  {QStringLiteral("vnc"), vnc}};
    for (const char* chave : {"loader", "graphics_res"}) {
        const QString v = lth::texto(config, chave);
        if (!v.isEmpty())
            o.insert(QLatin1String(chave), v);
    }
    static const QRegularExpression posicaoDeArranque(QStringLiteral("bootindex\\s*=\\s*(\\d+)"),
                                                      QRegularExpression::CaseInsensitiveOption);
    QJsonArray listaDeDiscos;
    for (int i = 0; i < *discos; ++i) {
        const QString nomeDoDisco = textoDaConfig(config, QStringLiteral("disk%1_name").arg(i));
        const QString tipo = textoDaConfig(config, QStringLiteral("disk%1_type").arg(i), QStringLiteral("virtio-blk"));
        QJsonObject d{{QStringLiteral("name"), nomeDoDisco},
                      {QStringLiteral("type"), tipo},
                      {QStringLiteral("is_cdrom"),
                       tipo == QLatin1String("ahci-cd") || nomeDoDisco.contains(QLatin1String("../.iso/"))},
                      {QStringLiteral("is_new"), false},
                      {QStringLiteral("size_gb"), 0}};
        const QRegularExpressionMatch m =
            posicaoDeArranque.match(textoDaConfig(config, QStringLiteral("disk%1_opts").arg(i)));
        if (m.hasMatch()) {
            bool cabe = false;
            const int posicao = m.captured(1).toInt(&cabe, 10);
            d.insert(QStringLiteral("bootindex"), cabe ? posicao : 0);
        }
        listaDeDiscos.append(d);
    }
    QJsonArray listaDePlacas;
    for (int i = 0; i < *placas; ++i)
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

void editarMaquina(const QObject* contexto, const QString& nome, int processadores, int memoriaMb, bool vnc,
                   AoAlterar aoTerminar)
{
    const QString aparado = nome.trimmed();
    const QJsonObject argumento = montarObjetoDaMaquina(aparado);
    Sessao::instancia()->executar(
        detalhe::linha(QStringLiteral("vm-hardware-ler"), lth::jsonCompacto(argumento)), contexto,
        [guarda = QPointer<const QObject>(contexto), aparado, processadores, memoriaMb, vnc,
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
            QString erro;
            const std::optional<QJsonObject> edicao =
                objetoDeEdicao(config, aparado, processadores, memoriaMb, vnc, erro);
            if (!edicao) {
                recusar(erro);
                return;
            }
            if (!guarda)
                return;
            despacharJson(guarda, QStringLiteral("vm-editar"), *edicao, aoTerminar,
                          QStringLiteral("Máquina alterada."));
        });
}

} // namespace zuna::dominio::virtualizacao
