#include "network/DialogosDeIp.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "network/Ip.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace zuna {

namespace ip = dominio::ip;
namespace configuracoes = dominio::configuracoes;

namespace {

const QString kPrefixoDeEmergencia = QStringLiteral("169.254.");

// The check of a change to the addresses of `placa` whose answer never came:
// the card read again, and `feita` on what it holds.
Tela::ConferenciaDoEditor conferenciaDaPlaca(const QString& placa, std::function<bool(const ip::Enderecos&)> feita)
{
    return conferenciaPorLeitura<ip::Enderecos>(
        [placa](const QObject* contexto, dominio::AoLer<ip::Enderecos> aoLer) {
            ip::pedirEnderecos(contexto, placa, std::move(aoLer));
        },
        std::move(feita));
}

// What a typed address and mask must pass before an add or a change: the mask
// first, then the address with the mask, then that the card does not already
// hold the address in any spelling. `antigo` (a change) is left out of that
// last test, in whatever spelling the card holds it.
QString conferirEndereco(const QString& endereco, const QString& mascara, const QList<ip::Endereco>& existentes,
                         const std::optional<QString>& antigo)
{
    const QString normalizada = ip::normalizarMascara(mascara);
    if (normalizada.isEmpty())
        return ip::validarMascara(mascara);
    const QString erro = ip::validarEnderecoDePlaca(endereco, normalizada);
    if (!erro.isEmpty())
        return erro;
    for (const ip::Endereco& e : existentes) {
        if (antigo && ip::mesmoEndereco(e.ip, *antigo))
            continue;
        if (ip::mesmoEndereco(e.ip, endereco))
            return QStringLiteral("A placa já tem o endereço %1.").arg(e.ip);
    }
    return QString();
}

// The line about the rescue address in the connection-card confirmation.
std::pair<QString, Rotulo::Cor> textoDoResgate(const configuracoes::Resgate& resgate, const QString& placa,
                                               bool substituiTudo)
{
    if (!resgate.ligado)
        return {QStringLiteral("<b>Você NÃO tem rede de segurança</b>: o endereço de emergência está desligado. "
                               "Se isto der errado, só com alguém perto do equipamento."),
                Rotulo::Perigo};
    if (substituiTudo && !resgate.interface.isEmpty() && resgate.interface == placa)
        return {QStringLiteral("<b>A sua rede de segurança vai embora nesta mesma operação</b>: o endereço de "
                               "emergência %1 está nesta placa e será removido junto com os outros. Se der errado, "
                               "só com alguém perto do equipamento.")
                    .arg(escaparHtml(resgate.ip)),
                Rotulo::Perigo};
    return {QStringLiteral("Você TEM uma rede de segurança: o endereço de emergência <b>%1</b> está ligado em "
                           "<b>%2</b>, e o equipamento continua alcançável por ele.")
                .arg(escaparHtml(resgate.ip), escaparHtml(resgate.interface)),
            Rotulo::Ok};
}

// The card's addresses for a paragraph, at most `limite` of them and then "+N".
QString listaDeEnderecos(const QList<ip::Endereco>& enderecos, int limite)
{
    QStringList nomes;
    for (const ip::Endereco& e : enderecos) {
        if (nomes.size() == limite)
            break;
        nomes << e.ip;
    }
    QString lista = nomes.join(QStringLiteral(", "));
    if (enderecos.size() > limite)
        lista += QStringLiteral(" +%1").arg(enderecos.size() - limite);
    return lista;
}

bool ehEnderecoDaConexao(const QString& endereco)
{
    return ip::mesmoEndereco(Sessao::instancia()->equipamento(), endereco);
}

} // namespace

std::optional<ip::Enderecos> DialogosDeIp::registroParaAlterar()
{
    if (tela.recusarSeSomenteLeitura() || atual.interface.isEmpty())
        return std::nullopt;
    return atual;
}

bool DialogosDeIp::confirmarPlacaDaConexao(const QString& resumo, bool substituiTudo)
{
    return confirmarPlacaDaConexao(atual, resumo, substituiTudo);
}

bool DialogosDeIp::confirmarPlacaDaConexao(const ip::Enderecos& registro, const QString& resumo, bool substituiTudo)
{
    const ip::Enderecos mostrado = atual.interface == registro.interface ? atual : registro;
    if (!ip::temEnderecoDaConexao(mostrado, Sessao::instancia()->equipamento()))
        return false;
    const QString placa = mostrado.interface;
    Dialogo d(QStringLiteral("Esta é a placa da sua conexão"), &tela);
    d.acrescentarTexto(resumo, Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Você está falando com o equipamento <b>por esta placa</b>. Se o endereço sair "
                                      "errado, o equipamento continua funcionando e <b>você é que perde o caminho até "
                                      "ele</b> — sem mensagem de erro: a resposta simplesmente não volta."),
                       Rotulo::Perigo);
    if (resgate.valido) {
        const auto [texto, cor] = textoDoResgate(resgate, placa, substituiTudo);
        d.acrescentarTexto(texto, cor);
    }
    d.exigirDigitar(placa);
    d.definirBotoes(QStringLiteral("Alterar a placa"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() != QDialog::Accepted;
}

void DialogosDeIp::abrirAcrescentar(QWidget* botao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const std::optional<ip::Enderecos> copia = registroParaAlterar();
    if (!copia)
        return;
    const ip::Enderecos& registro = *copia;
    const QString placa = registro.interface;
    Dialogo d(QStringLiteral("Acrescentar endereço em %1").arg(placa), &tela);
    d.acrescentarTexto(QStringLiteral("O endereço novo <b>soma</b> aos que a placa já tem — nada é removido."),
                       Rotulo::Texto);
    CampoCyber* campoEndereco = d.acrescentarCampo(QStringLiteral("endereço (ex: 192.168.1.10)"), false);
    CampoCyber* campoMascara = d.acrescentarCampo(QStringLiteral("máscara (255.255.255.0 ou /24)"), false);
    campoMascara->definirValor(QStringLiteral("255.255.255.0"));
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("ip"), campoEndereco}, {QStringLiteral("mascara"), campoMascara}},
                                 recusada);
    d.definirConferencia([campoEndereco, campoMascara, existentes = registro.enderecos] {
        return conferirEndereco(campoEndereco->valor(), campoMascara->valor(), existentes, std::nullopt);
    });
    d.definirBotoes(QStringLiteral("Acrescentar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    // The address as it was checked: "010.0.0.1" is 10.0.0.1 here, and must not
    // reach a parser that reads a leading zero as octal.
    const QString endereco = ip::ipv4Canonico(campoEndereco->valor());
    const QString mascara = campoMascara->valor().trimmed();
    const QString chave = QStringLiteral("acrescentar");
    if (!tela.comecarOrdem(chave, botao))
        return;
    const auto reabrir = [this, botao = QPointer<QWidget>(botao), digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirAcrescentar(botao, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaDaPlaca(
        placa, [endereco, mascara](const ip::Enderecos& lidos) { return ip::temEndereco(lidos, endereco, mascara); });
    tela.enviarDoEditor(
        recusada, conferir,
        [this, placa, endereco, mascara, reabrir, chave, conferir] {
            ip::adicionar(&tela, placa, endereco, mascara, tela.concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void DialogosDeIp::abrirEditar(const ip::Endereco& endereco, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const std::optional<ip::Enderecos> copia = registroParaAlterar();
    if (!copia)
        return;
    const ip::Endereco antigo = endereco; // the row that asked may be redrawn while the dialog is open
    const ip::Enderecos& registro = *copia;
    const QString placa = registro.interface;
    Dialogo d(QStringLiteral("Alterar %1").arg(antigo.ip), &tela);
    CampoCyber* campoEndereco = d.acrescentarCampo(QStringLiteral("endereço novo"), false);
    campoEndereco->definirValor(antigo.ip);
    CampoCyber* campoMascara = d.acrescentarCampo(QStringLiteral("máscara"), false);
    campoMascara->definirValor(antigo.mascara);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("ip"), campoEndereco}, {QStringLiteral("mascara"), campoMascara}},
                                 recusada);
    d.definirConferencia([campoEndereco, campoMascara, existentes = registro.enderecos, velho = antigo.ip] {
        return conferirEndereco(campoEndereco->valor(), campoMascara->valor(), existentes, velho);
    });
    d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString novo = campoEndereco->valor().trimmed();
    const QString mascara = campoMascara->valor().trimmed();
    if (ip::mesmoEndereco(antigo.ip, novo) && ip::normalizarMascara(mascara) == antigo.mascara) {
        tela.mostrarAviso(QStringLiteral("Nada mudou no endereço %1.").arg(antigo.ip), Rotulo::Ok);
        return;
    }
    const QString canonico = ip::ipv4Canonico(novo);
    if (ehEnderecoDaConexao(antigo.ip)
        && confirmarPlacaDaConexao(registro,
                                   QStringLiteral("O endereço <b>%1</b> vai passar a ser <b>%2</b>.")
                                       .arg(escaparHtml(antigo.ip), escaparHtml(canonico)),
                                   false))
        return;
    const auto reabrir = [this, antigo, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirEditar(antigo, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir =
        conferenciaDaPlaca(placa, [velho = antigo.ip, canonico, mascara](const ip::Enderecos& lidos) {
            return ip::editadoNaPlaca(lidos, velho, canonico, mascara);
        });
    tela.enviarDoEditor(
        recusada, conferir,
        [this, placa, velho = antigo.ip, canonico, mascara, reabrir, conferir] {
            ip::editar(&tela, placa, velho, canonico, mascara, tela.concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

void DialogosDeIp::confirmarRemover(const ip::Endereco& endereco)
{
    const std::optional<ip::Enderecos> copia = registroParaAlterar();
    if (!copia)
        return;
    const ip::Endereco alvo = endereco; // the row that asked may be redrawn while the dialog is open
    const QString placa = copia->interface;
    if (resgate.valido && resgate.ligado && !resgate.ip.isEmpty() && ip::mesmoEndereco(resgate.ip, alvo.ip)
        && (resgate.interface.isEmpty() || resgate.interface == placa)) {
        tela.mostrarAviso(kResgateNaoSeRemove, Rotulo::Atencao);
        return;
    }
    Dialogo d(QStringLiteral("Remover %1?").arg(alvo.ip), &tela);
    d.acrescentarTexto(
        QStringLiteral("O endereço <b>%1</b> sai da placa <b>%2</b>.").arg(escaparHtml(alvo.ip), escaparHtml(placa)),
        Rotulo::Texto);
    if (alvo.ip.startsWith(kPrefixoDeEmergencia))
        d.acrescentarTexto(QStringLiteral("Este é o <b>endereço de emergência</b>: ele existe para alcançar o "
                                          "equipamento quando a configuração de rede der errado."),
                           Rotulo::Atencao);
    if (ehEnderecoDaConexao(alvo.ip)) {
        d.acrescentarTexto(QStringLiteral("<b>É o endereço pelo qual você está conectado.</b> Removendo-o, você "
                                          "perde o acesso na hora."),
                           Rotulo::Perigo);
        d.exigirDigitar(alvo.ip);
    }
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ip::remover(&tela, placa, alvo.ip, tela.concluirAlteracao());
}

void DialogosDeIp::abrirDefinir(QWidget* botao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const std::optional<ip::Enderecos> copia = registroParaAlterar();
    if (!copia)
        return;
    const ip::Enderecos& registro = *copia;
    const QString placa = registro.interface;
    Dialogo d(QStringLiteral("Definir o endereço de %1").arg(placa), &tela);
    d.acrescentarTexto(QStringLiteral("A placa fica com <b>este endereço e só ele</b>. Todos os outros que ela tiver "
                                      "hoje são removidos."),
                       Rotulo::Atencao);
    if (registro.enderecos.size() > 1)
        d.acrescentarTexto(QStringLiteral("Hoje ela tem: <b>%1</b>.")
                               .arg(escaparHtml(listaDeEnderecos(registro.enderecos, kMaxEnderecosNoTexto))),
                           Rotulo::Fraco);
    CampoCyber* campoEndereco = d.acrescentarCampo(QStringLiteral("endereço"), false);
    CampoCyber* campoMascara = d.acrescentarCampo(QStringLiteral("máscara (255.255.255.0 ou /24)"), false);
    campoMascara->definirValor(QStringLiteral("255.255.255.0"));
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("ip"), campoEndereco}, {QStringLiteral("mascara"), campoMascara}},
                                 recusada);
    // Every address the card has now goes away, so none of them is in the way.
    d.definirConferencia([campoEndereco, campoMascara] {
        return conferirEndereco(campoEndereco->valor(), campoMascara->valor(), {}, std::nullopt);
    });
    d.definirBotoes(QStringLiteral("Definir"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString endereco = ip::ipv4Canonico(campoEndereco->valor());
    const QString mascara = campoMascara->valor().trimmed();
    if (confirmarPlacaDaConexao(registro,
                                QStringLiteral("A placa <b>%1</b> vai ficar só com <b>%2</b>.")
                                    .arg(escaparHtml(placa), escaparHtml(endereco)),
                                true))
        return;
    const QString chave = QStringLiteral("definir");
    if (!tela.comecarOrdem(chave, botao))
        return;
    const auto reabrir = [this, botao = QPointer<QWidget>(botao), digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirDefinir(botao, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaDaPlaca(
        placa, [endereco, mascara](const ip::Enderecos& lidos) { return ip::soComEndereco(lidos, endereco, mascara); });
    tela.enviarDoEditor(
        recusada, conferir,
        [this, placa, endereco, mascara, reabrir, chave, conferir] {
            ip::definir(&tela, placa, endereco, mascara, tela.concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void DialogosDeIp::abrirDhcp(QWidget* botao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    const std::optional<ip::Enderecos> copia = registroParaAlterar();
    if (!copia)
        return;
    const ip::Enderecos& registro = *copia;
    const QString placa = registro.interface;
    Dialogo d(QStringLiteral("Pedir endereço por DHCP em %1").arg(placa), &tela);
    d.acrescentarTexto(QStringLiteral("O endereço da placa passa a ser decidido pelo servidor da rede, e pode mudar."),
                       Rotulo::Texto);
    // Always the same choices, whatever the card was told before.
    QCheckBox* dns = d.acrescentarCaixa(QStringLiteral("Aceitar os servidores de DNS que ele informar"), true);
    QCheckBox* rota = d.acrescentarCaixa(QStringLiteral("Aceitar a rota padrão que ele informar"), true);
    QCheckBox* manter = d.acrescentarCaixa(QStringLiteral("Manter os endereços fixos que a placa já tem"), false);
    d.acrescentarTexto(QStringLiteral("Sem a última opção marcada, os endereços fixos desta placa são removidos."),
                       Rotulo::Atencao);
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirBotoes(QStringLiteral("Pedir por DHCP"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    ip::OpcoesDhcp opcoes;
    opcoes.dns = dns->isChecked();
    opcoes.rota = rota->isChecked();
    opcoes.manter = manter->isChecked();
    if (confirmarPlacaDaConexao(registro,
                                QStringLiteral("A placa <b>%1</b> vai pedir o endereço ao servidor da rede — e ele "
                                               "pode ser diferente do de agora.")
                                    .arg(escaparHtml(placa)),
                                !opcoes.manter))
        return;
    const QString chave = QStringLiteral("dhcp");
    if (!tela.comecarOrdem(chave, botao))
        return;
    const auto reabrir = [this, botao = QPointer<QWidget>(botao), digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirDhcp(botao, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir =
        conferenciaDaPlaca(placa, [opcoes](const ip::Enderecos& lidos) { return ip::dhcpComo(lidos, opcoes); });
    tela.enviarDoEditor(
        recusada, conferir,
        [this, placa, opcoes, reabrir, chave, conferir] {
            ip::usarDhcp(&tela, placa, opcoes, tela.concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

} // namespace zuna
