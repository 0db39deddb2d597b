// The DNS screen's local records (table, editor, removal) and cache (table,
// flush).
#include "dhcp_dns/TelaDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/AbasDns.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>

namespace zuna {

namespace dns = dominio::dns;

QString TelaDns::textoDoTtl(qint64 t)
{
    if (t < 1)
        return QStringLiteral("—");
    if (t < 60)
        return QStringLiteral("%1 s").arg(t);
    if (t < 3600)
        return QStringLiteral("%1 min").arg(t / 60);
    return QStringLiteral("%1 h").arg(t / 3600);
}

void TelaDns::mostrarRegistros(const QList<dns::RegistroLocal>& registros)
{
    registrosLidos = registros;
    const bool pode = podeAlterar();
    abaEstaticos->botaoNovoRegistro->setEnabled(pode);
    abaEstaticos->botaoNovoRegistro->setToolTip(pode ? QString() : dominio::kSomenteLeitura);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(registros.size());
    for (const dns::RegistroLocal& r : registros) {
        LinhaDaTabela l;
        l.textos = {r.name, r.type, r.address, r.comment, QString()};
        linhas.append(l);
    }
    TabelaCyber* tabela = abaEstaticos->tabelaDeRegistros;
    const int deFora = tabela->preencherEmLote(linhas, kLimiteDeRegistros);
    for (int i = 0; i < tabela->rowCount(); ++i) {
        const dns::RegistroLocal r = registros.at(i);
        auto* celula = new QWidget;
        auto* caixa = new QHBoxLayout(celula);
        caixa->setContentsMargins(3, 2, 3, 2);
        caixa->setSpacing(3);
        auto* editar = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("este registro"), pode);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("este registro"), pode);
        for (QWidget* b : {static_cast<QWidget*>(editar), static_cast<QWidget*>(remover)}) {
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            caixa->addWidget(b);
        }
        caixa->addStretch(1);
        // Queued: the dialog opens after the click, so a reload meanwhile never
        // deletes a button inside its own signal.
        connect(editar, &QAbstractButton::clicked, this, [this, r] { abrirRegistro(r, false); }, Qt::QueuedConnection);
        connect(remover, &QAbstractButton::clicked, this, [this, r] { confirmarRemoverRegistro(r); },
                Qt::QueuedConnection);
        tabela->setCellWidget(i, 4, celula);
    }
    if (deFora > 0)
        rotuloDeSituacao->mostrar(QStringLiteral("A tabela mostra os primeiros %1 registros (+%2).")
                                      .arg(QString::number(kLimiteDeRegistros), QString::number(deFora)),
                                  Rotulo::Atencao);
}

void TelaDns::abrirRegistro(const dns::RegistroLocal& registro, bool novo)
{
    if (recusarSeSomenteLeitura())
        return;
    const QList<dns::RegistroLocal> lidos = registrosLidos;   // the duplicate check's copy
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(novo ? QStringLiteral("Novo registro local")
                                           : QStringLiteral("Registro %1").arg(registro.name),
                                      this);
    d->acrescentarTexto(QStringLiteral("Dá um nome a um equipamento desta rede, sem depender de um DNS externo."),
                        Rotulo::Texto);
    CampoCyber* nome = d->acrescentarCampo(QStringLiteral("nome (ex: %1)").arg(dns::kNomeDeExemplo), false);
    QStringList tipos = dns::tiposDeRegistro();
    if (!registro.type.isEmpty() && !tipos.contains(registro.type))
        tipos.prepend(registro.type);
    QList<std::pair<QString, QString>> opcoes;
    for (const QString& t : tipos)
        opcoes.append({t, t});
    const QString tipoInicial = registro.type.isEmpty() ? QStringLiteral("A") : registro.type;
    QComboBox* tipo = d->acrescentarSeletor(QStringLiteral("Tipo"), opcoes, tipoInicial);
    CampoCyber* dado = d->acrescentarCampo(dns::dicaDoDado(tipoInicial), false);
    CampoCyber* comentario = d->acrescentarCampo(QStringLiteral("observação (opcional)"), false);
    nome->setText(registro.name);
    dado->setText(registro.address);
    comentario->setText(registro.comment);
    connect(tipo, &QComboBox::currentIndexChanged, dado,
            [tipo, dado] { dado->setPlaceholderText(dns::dicaDoDado(tipo->currentData().toString())); });
    const int id = novo ? 0 : registro.id;
    d->definirConferencia([=]() -> QString {
        const QString escolhido = tipo->currentData().toString();
        QString m = dns::validarNome(nome->text());
        if (m.isEmpty())
            m = dns::validarDado(escolhido, dado->text());
        if (!m.isEmpty())
            return m;
        const QString n = nome->text().trimmed();
        for (const dns::RegistroLocal& r : lidos) {
            if (r.id == id)
                continue;
            if (r.type == escolhido && r.name.compare(n, Qt::CaseInsensitive) == 0)
                return QStringLiteral("Já existe um registro %1 para \"%2\".").arg(escolhido, n);
        }
        return {};
    });
    d->definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    if (!vivo)
        return;
    if (!d || resultado != QDialog::Accepted) {
        delete d.data();
        return;
    }
    dns::RegistroLocal enviar;
    enviar.id = id;
    enviar.name = nome->text().trimmed();
    enviar.type = tipo->currentData().toString();
    enviar.address = dado->text().trimmed();
    enviar.comment = comentario->text().trimmed();
    enviar.enabled = registro.enabled;
    delete d.data();
    dns::salvarRegistro(this, enviar, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDns::confirmarRemoverRegistro(const dns::RegistroLocal& registro)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(this, QStringLiteral("Remover o registro %1?").arg(registro.name),
                   {{QStringLiteral("O nome <b>%1</b> deixa de existir nesta rede — quem usava esse nome passa a não "
                                    "encontrar o equipamento.")
                         .arg(escaparHtml(registro.name)),
                     Rotulo::Texto}},
                   QStringLiteral("Remover"), BotaoCyber::Perigo))
        return;
    dns::removerRegistro(this, registro.id, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDns::mostrarCache(const QList<dns::EntradaDeCache>& entradas)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(qMin<qsizetype>(entradas.size(), kLimiteDoCache));
    for (const dns::EntradaDeCache& e : entradas) {
        if (linhas.size() == kLimiteDoCache)
            break;
        LinhaDaTabela l;
        l.textos = {e.name, textoDoTtl(e.ttl), e.type, e.data};
        linhas.append(l);
    }
    abaCache->tabelaDoCache->preencherEmLote(linhas, kLimiteDoCache);
    QString texto = QStringLiteral("%1 nome(s) na memória do servidor.").arg(entradas.size());
    if (entradas.size() > kLimiteDoCache)
        texto += QStringLiteral(" A tabela mostra os primeiros %1 (+%2).")
                     .arg(QString::number(kLimiteDoCache), QString::number(entradas.size() - kLimiteDoCache));
    abaCache->rotuloDoCache->definirTexto(texto);
    const bool pode = podeAlterar();
    abaCache->botaoLimparCache->setEnabled(pode);
    abaCache->botaoLimparCache->setToolTip(pode ? QStringLiteral("Faz o servidor esquecer o que aprendeu e perguntar "
                                                                 "de novo")
                                                : dominio::kSomenteLeitura);
}

void TelaDns::limparCacheDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(this, QStringLiteral("Limpar o cache de DNS?"),
                   {{QStringLiteral("O servidor esquece o que já aprendeu e volta a perguntar. As primeiras consultas "
                                    "ficam mais lentas por alguns instantes."),
                     Rotulo::Texto},
                    {QStringLiteral("Útil quando um nome mudou de endereço e o equipamento ainda responde o antigo."),
                     Rotulo::Fraco}},
                   QStringLiteral("Limpar"), BotaoCyber::Atencao))
        return;
    dns::limparCache(this, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

} // namespace zuna
