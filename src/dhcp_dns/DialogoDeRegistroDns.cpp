#include "dhcp_dns/DialogoDeRegistroDns.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"

#include <QComboBox>

namespace zuna {

namespace dns = dominio::dns;

DialogoDeRegistroDns::DialogoDeRegistroDns(const dns::RegistroLocal& registro, bool novo,
                                           const QList<dns::RegistroLocal>& lidos, QWidget* pai)
    : Dialogo(novo ? QStringLiteral("Novo registro local") : QStringLiteral("Registro %1").arg(registro.name), pai),
      original(registro),
      id(novo ? 0 : registro.id),
      lidos(lidos),
      novo(novo)
{
    acrescentarTexto(QStringLiteral("Dá um nome a um equipamento desta rede, sem depender de um DNS externo."),
                     Rotulo::Texto);
    nome = acrescentarCampo(QStringLiteral("nome (ex: %1)").arg(dns::kNomeDeExemplo), false);
    QStringList tipos = dns::tiposDeRegistro();
    if (!registro.type.isEmpty() && !tipos.contains(registro.type))
        tipos.prepend(registro.type);
    QList<std::pair<QString, QString>> opcoes;
    for (const QString& t : tipos)
        opcoes.append({t, t});
    const QString tipoInicial = registro.type.isEmpty() ? QStringLiteral("A") : registro.type;
    tipo = acrescentarSeletor(QStringLiteral("Tipo"), opcoes, tipoInicial);
    dado = acrescentarCampo(dns::dicaDoDado(tipoInicial), false);
    comentario = acrescentarCampo(QStringLiteral("observação (opcional)"), false);
    nome->definirValor(registro.name);
    dado->definirValor(registro.address);
    comentario->definirValor(registro.comment);
    // The hint shown over the field names it, for the type chosen now.
    connect(tipo, &QComboBox::currentIndexChanged, dado, [this] {
        dado->setPlaceholderText(dns::dicaDoDado(tipo->currentData().toString()));
        dado->setAccessibleName(dado->placeholderText());
    });
    definirConferencia([this] { return conferir(); });
    definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
}

QString DialogoDeRegistroDns::conferir() const
{
    const QString escolhido = tipo->currentData().toString();
    QString m = dns::validarNome(nome->valor());
    if (m.isEmpty())
        m = dns::validarDado(escolhido, dado->valor());
    if (m.isEmpty())
        m = dns::validarComentario(comentario->valor());
    if (!m.isEmpty())
        return m;
    const std::optional<QList<dns::RegistroLocal>> lista =
        lidosDeAgora ? lidosDeAgora() : std::optional<QList<dns::RegistroLocal>>(lidos);
    if (!lista)
        return {};
    const QString n = nome->valor().trimmed();
    for (const dns::RegistroLocal& r : *lista) {
        if (r.id == id)
            continue;
        if (r.type == escolhido && r.name.compare(n, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Já existe um registro %1 para \"%2\".").arg(escolhido, n);
    }
    return {};
}

bool DialogoDeRegistroDns::semMudanca() const
{
    return !novo && dns::mesmoRegistro(original, registro());
}

void DialogoDeRegistroDns::definirLidosDeAgora(
    std::function<std::optional<QList<dns::RegistroLocal>>()> deAgora)
{
    lidosDeAgora = std::move(deAgora);
}

dns::RegistroLocal DialogoDeRegistroDns::registro() const
{
    dns::RegistroLocal enviar;
    enviar.id = id;
    enviar.name = nome->valor().trimmed();
    enviar.type = tipo->currentData().toString();
    enviar.address = dado->valor().trimmed();
    enviar.comment = comentario->valor().trimmed();
    enviar.enabled = original.enabled;
    return enviar;
}

} // namespace zuna
