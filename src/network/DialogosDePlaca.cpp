#include "network/DialogosDePlaca.h"

#include "core/Sessao.h"
#include "network/Vlans.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>

namespace zuna {

using dominio::interfaces::ConfiguracaoDaPlaca;
using dominio::interfaces::PassoDeAplicacao;
using dominio::interfaces::Placa;
namespace ifs = dominio::interfaces;

void DialogosDePlaca::abrirDetalhes(const Placa& placa)
{
    // From the click until its window opens, the read is the card's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("detalhes:") + placa.nome;
    if (!tela.comecarOrdem(chave))
        return;
    tela.mostrarAviso(QStringLiteral("Lendo a placa %1…").arg(placa.nome), Rotulo::Ok);
    Tela* t = &tela;
    ifs::pedirDetalhes(t, placa.nome, [t, placa, chave](bool ok, const QJsonObject& dados, const QString& erro) {
        if (!ok) {
            t->terminarOrdem(chave);
            t->mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        t->limparAviso();
        const QList<QPair<QString, QString>> linhas = ifs::linhasDeDetalhes(dados);
        if (linhas.isEmpty()) {
            t->terminarOrdem(chave);
            t->mostrarAviso(QStringLiteral("O equipamento respondeu, mas sem detalhes da placa."), Rotulo::Perigo);
            return;
        }
        QString html = QStringLiteral("<table cellpadding='4'>");
        for (const auto& l : linhas)
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(escaparHtml(l.first), escaparHtml(l.second));
        html += QStringLiteral("</table>");
        // Not over another screen; after another reply's dialog.
        t->abrirDialogoDaOrdem(
            chave, [t, placa, html] { DialogoAjuda::mostrar(t, QStringLiteral("Placa %1").arg(placa.nome), html); });
    });
}

void DialogosDePlaca::abrirConfiguracao(const Placa& placa)
{
    const QString chave = QStringLiteral("configuracao:") + placa.nome;
    if (tela.recusarSeSomenteLeitura() || !tela.comecarOrdem(chave))
        return;
    tela.mostrarAviso(QStringLiteral("Lendo a configuração de %1…").arg(placa.nome), Rotulo::Ok);
    Tela* t = &tela;
    ifs::pedirConfiguracao(t, placa.nome,
                           [this, t, placa, chave](bool ok, const ConfiguracaoDaPlaca& c, const QString& erro) {
                               if (!ok) {
                                   t->terminarOrdem(chave);
                                   t->mostrarAviso(erro, Rotulo::Perigo);
                                   return;
                               }
                               t->limparAviso();
                               t->abrirDialogoDaOrdem(chave, [this, placa, c] { montarConfiguracao(placa, c); });
                           });
}

void DialogosDePlaca::montarConfiguracao(const Placa& placa, const ConfiguracaoDaPlaca& c,
                                         const avisoNoCampo::EdicaoRecusada& recusada)
{
    Tela* t = &tela;
    const QString nome = placa.nome;
    Dialogo d(QStringLiteral("Configurar %1").arg(nome), t);
    const QString aviso =
        ifs::avisoDeConexaoPropria(placa, Sessao::instancia()->equipamento(), QStringLiteral("nos ajustes dela"));
    if (!aviso.isEmpty())
        d.acrescentarTexto(escaparHtml(aviso), Rotulo::Perigo);

    CampoCyber* descricao = d.acrescentarCampoRotulado(QStringLiteral("Descrição"),
                                                       QStringLiteral("ex.: LINK-FIBRA, LAN-ESCRITÓRIO"), false);
    descricao->definirValor(c.descricao);
    CampoCyber* mtu = d.acrescentarCampoRotulado(QStringLiteral("MTU"), QStringLiteral("1500"), false);
    mtu->definirValor(QString::number(c.mtu));
    CampoCyber* mac =
        d.acrescentarCampoRotulado(QStringLiteral("Endereço físico"), QStringLiteral("AA:BB:CC:DD:EE:FF"), false);
    mac->definirValor(c.mac);

    QComboBox* velocidade = nullptr;
    if (!c.midiasDisponiveis.isEmpty()) {
        QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(não mexer)")}};
        for (const QString& m : c.midiasDisponiveis)
            opcoes.append(
                {m, m == QLatin1String("autoselect") ? QStringLiteral("autoselect  (deixar a placa negociar)") : m});
        velocidade = d.acrescentarSeletor(QStringLiteral("Velocidade"), opcoes, QString());
    }
    QCheckBox* promiscuo =
        d.acrescentarCaixa(QStringLiteral("Modo promíscuo (recebe o que não é para ela)"), c.promiscuo);

    CampoCyber* vlanId = nullptr;
    QComboBox* pai = nullptr;
    if (c.isVlan) {
        vlanId = d.acrescentarCampoRotulado(QStringLiteral("VLAN ID"), QStringLiteral("10"), false);
        vlanId->definirValor(QString::number(c.vlanId));
        QList<std::pair<QString, QString>> pais;
        for (const QString& p : c.parentsDisponiveis)
            pais.append({p, p});
        if (pais.isEmpty())
            pais.append({c.parent, c.parent});
        else if (!c.parentsDisponiveis.contains(c.parent))
            // A parent the list does not offer stays chosen: an untouched VLAN is never moved.
            pais.append({c.parent, QStringLiteral("%1  (atual)").arg(c.parent)});
        pai = d.acrescentarSeletor(QStringLiteral("Interface pai"), pais, c.parent);
    }
    CampoCyber* novoNome = d.acrescentarCampoRotulado(QStringLiteral("Renomear a placa"),
                                                      QStringLiteral("deixe vazio para não renomear"), false);
    d.acrescentarTexto(QStringLiteral("Renomear muda o nome em TODO lugar que aponta para esta placa — regras de "
                                      "firewall, rotas e o DHCP passam a apontar para um nome que não existe mais."),
                       Rotulo::Atencao);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d,
                                 {{QStringLiteral("description"), descricao},
                                  {QStringLiteral("mtu"), mtu},
                                  {QStringLiteral("mac"), mac},
                                  {QStringLiteral("media"), velocidade},
                                  {QStringLiteral("promisc"), promiscuo},
                                  {QStringLiteral("vlan"), vlanId},
                                  {QStringLiteral("parent"), pai},
                                  {QStringLiteral("name"), novoNome}},
                                 recusada);

    d.definirConferencia([=] {
        QString erro = ifs::validarDescricao(descricao->valor());
        if (erro.isEmpty())
            erro = ifs::validarMtu(mtu->valor());
        if (erro.isEmpty() && mac->valor().trimmed() != c.mac)
            erro = ifs::validarMac(mac->valor());
        if (erro.isEmpty() && vlanId)
            erro = ifs::validarVlanId(vlanId->valor());
        if (erro.isEmpty() && !novoNome->valor().trimmed().isEmpty())
            erro = ifs::validarNovoNome(novoNome->valor(), nome);
        return erro;
    });
    d.definirBotoes(QStringLiteral("Aplicar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    QList<PassoDeAplicacao> passos;
    ifs::ConfiguracaoPedida pedida;
    const QString novaDescricao = descricao->valor().trimmed();
    if (novaDescricao != c.descricao.trimmed()) {
        pedida.descricao = novaDescricao;
        passos.append({QStringLiteral("descrição"), [t, nome, novaDescricao](dominio::AoAlterar cb) {
                           ifs::definirDescricao(t, nome, novaDescricao, std::move(cb));
                       }});
    }
    const int novoMtu = mtu->valor().trimmed().toInt();
    if (novoMtu != c.mtu) {
        pedida.mtu = novoMtu;
        passos.append({QStringLiteral("MTU"), [t, nome, novoMtu](dominio::AoAlterar cb) {
                           ifs::definirMtu(t, nome, novoMtu, std::move(cb));
                       }});
    }
    const QString novoMac = mac->valor().trimmed();
    // The same address typed in other letter case is the same address.
    if (novoMac.compare(c.mac.trimmed(), Qt::CaseInsensitive) != 0) {
        pedida.mac = novoMac;
        passos.append({QStringLiteral("endereço físico"), [t, nome, novoMac](dominio::AoAlterar cb) {
                           ifs::definirMac(t, nome, novoMac, std::move(cb));
                       }});
    }
    if (velocidade && !velocidade->currentData().toString().isEmpty()) {
        const QString midia = velocidade->currentData().toString();
        pedida.media = midia;
        passos.append({QStringLiteral("velocidade"), [t, nome, midia](dominio::AoAlterar cb) {
                           ifs::definirMidia(t, nome, midia, QString(), std::move(cb));
                       }});
    }
    const bool ligado = promiscuo->isChecked();
    if (ligado != c.promiscuo) {
        pedida.promiscuo = ligado;
        passos.append({QStringLiteral("modo promíscuo"), [t, nome, ligado](dominio::AoAlterar cb) {
                           ifs::definirPromiscuo(t, nome, ligado, std::move(cb));
                       }});
    }
    if (c.isVlan) {
        const int id = vlanId->valor().trimmed().toInt();
        const QString novoPai = pai->currentData().toString();
        if (id != c.vlanId || novoPai != c.parent) {
            pedida.vlanId = id;
            pedida.parent = novoPai;
            passos.append({QStringLiteral("VLAN"), [t, nome, id, novoPai](dominio::AoAlterar cb) {
                               ifs::reconfigurarVlan(t, nome, id, novoPai, std::move(cb));
                           }});
        }
    }
    const QString nomeNovo = novoNome->valor().trimmed();
    if (!nomeNovo.isEmpty()) {
        Dialogo confirmar(QStringLiteral("Renomear %1 para %2?").arg(nome, nomeNovo), t);
        confirmar.acrescentarTexto(QStringLiteral("Tudo que aponta para <b>%1</b> pelo nome — regras de firewall, "
                                                  "rotas, faixas de DHCP — passa a apontar para um nome que não "
                                                  "existe mais.")
                                       .arg(escaparHtml(nome)),
                                   Rotulo::Perigo);
        if (!aviso.isEmpty())
            confirmar.acrescentarTexto(QStringLiteral("E esta é a placa da sua conexão."), Rotulo::Perigo);
        confirmar.exigirDigitar(nome);
        confirmar.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (confirmar.exec() != QDialog::Accepted)
            return;
        passos.append({QStringLiteral("nome da placa"), [t, nome, nomeNovo](dominio::AoAlterar cb) {
                           ifs::renomear(t, nome, nomeNovo, std::move(cb));
                       }});
    }
    if (passos.isEmpty()) {
        t->mostrarAviso(QStringLiteral("Nada foi alterado."), Rotulo::Ok);
        return;
    }
    // The run's text says what was applied, or where it stopped and why; a
    // refused step opens the dialog again on what the user typed.
    const auto reabrir = [this, placa, c, digitada](const dominio::ResultadoDeAlteracao& r) {
        montarConfiguracao(placa, c, {digitada, r});
    };
    // A run whose answer never came is looked for in the card as typed,
    // under its new name when it was renamed (the rename is its last step:
    // a card still under its old name had not all of it made).
    const Tela::ConferenciaDoEditor conferir = [nome, nomeNovo, pedida](const QObject* contexto,
                                                                        std::function<void(bool, bool)> responder) {
        ifs::pedirConfiguracao(
            contexto, nomeNovo.isEmpty() ? nome : nomeNovo,
            [contexto, nome, nomeNovo, pedida, responder](bool ok, const ConfiguracaoDaPlaca& lida, const QString&) {
                if (ok || nomeNovo.isEmpty()) {
                    responder(ok, ok && ifs::configuracaoFeita(lida, pedida));
                    return;
                }
                ifs::pedirConfiguracao(contexto, nome,
                                       [responder](bool lidaAntiga, const ConfiguracaoDaPlaca&, const QString&) {
                                           responder(lidaAntiga, false);
                                       });
            });
    };
    t->enviarDoEditor(
        recusada, conferir,
        [t, passos, reabrir, conferir] {
            ifs::aplicarEmSequencia(passos, t->concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

} // namespace zuna
