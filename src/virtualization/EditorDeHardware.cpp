// The hardware editor of the machines tab: the refusals and the two chained
// reads that open it, and the one change it carries out after the form (and
// the change's confirmation, when it has one). The drive or card a removal
// names goes with what the user saw at that index, so that the appliance
// refuses when the index points at another one by now.
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/DialogoDeHardware.h"

#include "shell/BotaoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

// The check of a change of a machine's drives (cards) whose answer never
// came: the machine's list read again, `feita` on it.
Tela::ConferenciaDoEditor conferenciaDosDiscos(const QString& nome,
                                               std::function<bool(const QList<vz::DiscoDaMaquina>&)> feita)
{
    return [nome, feita](const QObject* contexto, std::function<void(bool, bool)> responder) {
        vz::pedirDiscos(contexto, nome,
                        [feita, responder](bool ok, const QList<vz::DiscoDaMaquina>& discos, const QList<QString>&, int,
                                           const QString&) { responder(ok, ok && feita(discos)); });
    };
}

Tela::ConferenciaDoEditor conferenciaDasPlacas(const QString& nome,
                                               std::function<bool(const QList<vz::PlacaDaMaquina>&)> feita)
{
    return [nome, feita](const QObject* contexto, std::function<void(bool, bool)> responder) {
        vz::pedirPlacasDaMaquina(contexto, nome,
                                 [feita, responder](bool ok, const QList<vz::PlacaDaMaquina>& placas,
                                                    const QList<vz::RedeVirtual>&, int,
                                                    const QString&) { responder(ok, ok && feita(placas)); });
    };
}

struct ParagrafoDeHardware {
    QString texto; // rich text: outside values already escaped
    Rotulo::Cor cor;
};

// A change's confirmation; `palavra`, when given, must be typed. True when accepted.
bool confirmarMudancaDeHardware(QWidget* pai, const QString& titulo, std::initializer_list<ParagrafoDeHardware> textos,
                                const QString& botao, BotaoCyber::Variante variante, const QString& palavra = QString())
{
    Dialogo d(titulo, pai);
    for (const ParagrafoDeHardware& p : textos)
        d.acrescentarTexto(p.texto, p.cor);
    if (!palavra.isEmpty())
        d.exigirDigitar(palavra);
    d.definirBotoes(botao, variante, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

const QString& soDepoisDeReligar()
{
    static const QString texto = QStringLiteral("Só vale depois de desligar e ligar a máquina.");
    return texto;
}

} // namespace

void AbaMaquinasVirtuais::abrirHardware(const vz::Maquina& maquina)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de mexer no hardware.")))
        return;
    // From the click until the editor opens, its reads are the row's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("ler-hardware:") + maquina.nome;
    if (!comecarOrdem(chave))
        return;
    avisarLeitura(QStringLiteral("Lendo o hardware de %1…").arg(maquina.nome));
    vz::pedirDiscos(this, maquina.nome,
                    [this, maquina, chave](bool ok, const QList<vz::DiscoDaMaquina>& discos,
                                           const QList<QString>& imagens, int discosIgnorados, const QString& erro) {
                        if (!ok) {
                            terminarOrdem(chave);
                            mostrarErroDeLeitura(erro);
                            return;
                        }
                        vz::pedirPlacasDaMaquina(this, maquina.nome,
                                                 [this, maquina, chave, discos, imagens, discosIgnorados](
                                                     bool okPlacas, const QList<vz::PlacaDaMaquina>& placas,
                                                     const QList<vz::RedeVirtual>& redes, int placasIgnoradas,
                                                     const QString& erroPlacas) {
                                                     if (!okPlacas) {
                                                         terminarOrdem(chave);
                                                         mostrarErroDeLeitura(erroPlacas);
                                                         return;
                                                     }
                                                     limparAvisoDeLeitura();
                                                     abrirDialogoDaOrdem(chave, [=, this] {
                                                         montarHardware(maquina, discos, imagens, placas, redes,
                                                                        discosIgnorados + placasIgnoradas);
                                                     });
                                                 });
                    });
}

void AbaMaquinasVirtuais::montarHardware(const vz::Maquina& maquina, const QList<vz::DiscoDaMaquina>& discos,
                                         const QList<QString>& imagens, const QList<vz::PlacaDaMaquina>& placas,
                                         const QList<vz::RedeVirtual>& redes, int ignorados,
                                         const avisoNoCampo::EdicaoRecusada& recusada)
{
    // Copies: the lists may belong to a caller that a reload replaces while
    // the dialogs run.
    const QString nome = maquina.nome;
    const QList<vz::DiscoDaMaquina> osDiscos = discos;
    const QList<vz::PlacaDaMaquina> asPlacas = placas;

    DialogoDeHardware editor(maquina, osDiscos, imagens, asPlacas, redes, this);
    if (ignorados > 0)
        editor.acrescentarTexto(QStringLiteral("O equipamento listou %1 disco(s) ou placa(s) num formato que não "
                                               "entendi: ficaram fora desta lista e nenhuma mudança daqui mexe neles.")
                                    .arg(ignorados),
                                Rotulo::Atencao);
    // Opened again after a refusal: what the user chose and typed, and why
    // (over the lists as they were read for the first opening).
    avisoNoCampo::reabrirDialogo(editor, {}, recusada);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The change's end: a refusal opens the editor again, nothing read in
    // between; an answer that never came is looked for in the machine's
    // drives or cards as the action left them (`conferir`, set by it).
    const auto reabrir = [this, maquina, osDiscos, imagens, asPlacas, redes, ignorados,
                          digitada = editor.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        montarHardware(maquina, osDiscos, imagens, asPlacas, redes, ignorados, {digitada, r});
    };
    const auto conferir = std::make_shared<Tela::ConferenciaDoEditor>();
    const auto concluir = [this, reabrir, conferir, nome] {
        return concluirEditor(reabrir, {}, ordemDaMaquina(nome), *conferir);
    };
    const auto nosDiscos = [nome, conferir](std::function<bool(const QList<vz::DiscoDaMaquina>&)> feita) {
        *conferir = conferenciaDosDiscos(nome, std::move(feita));
    };
    const auto nasPlacas = [nome, conferir](std::function<bool(const QList<vz::PlacaDaMaquina>&)> feita) {
        *conferir = conferenciaDasPlacas(nome, std::move(feita));
    };
    // What the form held at acceptance.
    const QString acao = editor.acao();
    const int indiceDoDisco = editor.indiceDoDisco();
    const int indiceDaPlaca = editor.indiceDaPlaca();
    const QString discoMostrado = escaparHtml(editor.textoDoDiscoEscolhido());
    const QString placaMostrada = escaparHtml(editor.textoDaPlacaEscolhida());
    const QString tamanho = editor.tamanho();
    const int gb = tamanho.toInt(nullptr, 10);
    const QString tipoDeDisco = editor.tipoDeDisco();
    const QString tipoDePlaca = editor.tipoDePlaca();
    const QString caminho = editor.caminho();
    const bool temImagem = editor.temImagem();
    const QString imagem = editor.imagem();
    const bool temRede = editor.temRede();
    const QString rede = editor.rede();
    const QString endereco = editor.enderecoFisico();

    const vz::DiscoDaMaquina* disco = nullptr;
    for (const vz::DiscoDaMaquina& d : osDiscos)
        if (!disco && d.indice == indiceDoDisco)
            disco = &d;
    const vz::PlacaDaMaquina* placa = nullptr;
    for (const vz::PlacaDaMaquina& p : asPlacas)
        if (!placa && p.indice == indiceDaPlaca)
            placa = &p;

    // A disk's or a card's change to what it already is changes nothing.
    const bool jaEAssim = (acao == QLatin1String("disco-tipo") && disco && tipoDeDisco == disco->tipo)
        || (acao == QLatin1String("placa-tipo") && placa && tipoDePlaca == placa->tipo)
        || (acao == QLatin1String("placa-editar") && placa && temRede && rede == placa->rede);
    if (jaEAssim) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    std::function<void()> enviar;
    if (acao == QLatin1String("disco-novo")) {
        enviar = [=, this] { vz::adicionarDisco(this, nome, tipoDeDisco, gb, concluir()); };
        nosDiscos([osDiscos, tipoDeDisco, gb](const QList<vz::DiscoDaMaquina>& agora) {
            return vz::discoAcrescentado(osDiscos, agora, tipoDeDisco, gb);
        });
    } else if (acao == QLatin1String("disco-importar")) {
        enviar = [=, this] { vz::importarDisco(this, nome, caminho, tipoDeDisco, concluir()); };
        nosDiscos([osDiscos, tipoDeDisco](const QList<vz::DiscoDaMaquina>& agora) {
            return vz::discoAcrescentado(osDiscos, agora, tipoDeDisco, 0);
        });
    } else if (acao == QLatin1String("disco-crescer")) {
        if (!confirmarMudancaDeHardware(
                this, QStringLiteral("Aumentar este disco?"),
                {{discoMostrado, Rotulo::Fraco},
                 {QStringLiteral("O disco cresce para <b>%1 GB</b>. Isto não diminui nunca — não há como voltar atrás.")
                      .arg(escaparHtml(tamanho)),
                  Rotulo::Atencao},
                 {QStringLiteral("O sistema DENTRO da máquina ainda precisa esticar a partição para enxergar o "
                                 "espaço novo."),
                  Rotulo::Fraco}},
                QStringLiteral("Aumentar"), BotaoCyber::Atencao))
            return;
        enviar = [=, this] { vz::expandirDisco(this, nome, indiceDoDisco, gb, concluir()); };
        nosDiscos([indiceDoDisco, gb](const QList<vz::DiscoDaMaquina>& agora) {
            return vz::discoComTamanho(agora, indiceDoDisco, gb);
        });
    } else if (acao == QLatin1String("disco-tipo")) {
        if (!confirmarMudancaDeHardware(
                this, QStringLiteral("Trocar o tipo deste disco?"),
                {{discoMostrado, Rotulo::Fraco},
                 {QStringLiteral(
                      "Vai para <b>%1</b>. O conteúdo não é tocado, mas o sistema DENTRO da máquina pode não "
                      "arrancar mais se não tiver o driver do tipo novo.")
                      .arg(escaparHtml(tipoDeDisco)),
                  Rotulo::Atencao},
                 {soDepoisDeReligar(), Rotulo::Fraco}},
                QStringLiteral("Trocar o tipo"), BotaoCyber::Atencao))
            return;
        enviar = [=, this] { vz::editarDisco(this, nome, indiceDoDisco, tipoDeDisco, concluir()); };
        nosDiscos([indiceDoDisco, tipoDeDisco](const QList<vz::DiscoDaMaquina>& agora) {
            return vz::discoComTipo(agora, indiceDoDisco, tipoDeDisco);
        });
    } else if (acao == QLatin1String("disco-tirar")) {
        const bool arranque = disco && vz::ehDiscoDeArranque(*disco, osDiscos);
        Dialogo d(QStringLiteral("Remover este disco?"), this);
        d.acrescentarTexto(discoMostrado, Rotulo::Fraco);
        d.acrescentarTexto(QStringLiteral("O disco sai da máquina e <b>o conteúdo dele se perde</b>."), Rotulo::Perigo);
        if (arranque)
            d.acrescentarTexto(
                QStringLiteral("⚠️ É por ESTE disco que a máquina arranca. Sem ele, ela liga e para "
                               "numa tela preta."),
                Rotulo::Perigo);
        d.exigirDigitar(nome);
        d.definirBotoes(QStringLiteral("Remover disco"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        const QString esperado = disco ? disco->nome : QString();
        enviar = [=, this] { vz::removerDisco(this, nome, indiceDoDisco, esperado, concluir()); };
        nosDiscos([esperado](const QList<vz::DiscoDaMaquina>& agora) { return vz::discoRemovido(agora, esperado); });
    } else if (acao == QLatin1String("imagem-por")) {
        if (temImagem)
            enviar = [=, this] { vz::montarImagem(this, nome, imagem, concluir()); };
        nosDiscos([imagem](const QList<vz::DiscoDaMaquina>& agora) { return vz::imagemNoLeitor(agora, -1, imagem); });
    } else if (acao == QLatin1String("imagem-trocar")) {
        // Always the first optical drive, whatever "Qual disco" shows.
        for (const vz::DiscoDaMaquina& d : osDiscos) {
            if (!d.ehLeitor)
                continue;
            const int leitor = d.indice;
            if (leitor >= 0 && temImagem)
                enviar = [=, this] { vz::trocarImagem(this, nome, leitor, imagem, concluir()); };
            nosDiscos([leitor, imagem](const QList<vz::DiscoDaMaquina>& agora) {
                return vz::imagemNoLeitor(agora, leitor, imagem);
            });
            break;
        }
    } else if (acao == QLatin1String("imagem-tirar")) {
        for (const vz::DiscoDaMaquina& d : osDiscos) {
            if (!d.ehLeitor || d.imagem.isEmpty())
                continue;
            const int leitor = d.indice;
            if (leitor >= 0)
                enviar = [=, this] { vz::ejetarImagem(this, nome, leitor, concluir()); };
            nosDiscos([leitor](const QList<vz::DiscoDaMaquina>& agora) {
                return vz::imagemNoLeitor(agora, leitor, QString());
            });
            break;
        }
    } else if (acao == QLatin1String("placa-nova") || acao == QLatin1String("placa-editar")) {
        if (!temRede) {
            mostrarAviso(QStringLiteral("Não há rede virtual para escolher."), Rotulo::Perigo);
            return;
        }
        if (acao == QLatin1String("placa-nova")) {
            enviar = [=, this] { vz::adicionarPlaca(this, nome, rede, endereco, tipoDePlaca, concluir()); };
            nasPlacas([asPlacas, rede, endereco, tipoDePlaca](const QList<vz::PlacaDaMaquina>& agora) {
                return vz::placaAcrescentada(asPlacas, agora, rede, endereco, tipoDePlaca);
            });
        } else {
            if (!confirmarMudancaDeHardware(
                    this, QStringLiteral("Mudar a rede desta placa?"),
                    {{placaMostrada, Rotulo::Fraco},
                     {QStringLiteral("Vai para a rede <b>%1</b>. A máquina passa a alcançar (e a ser alcançada por) "
                                     "quem está nessa rede.")
                          .arg(escaparHtml(rede)),
                      Rotulo::Atencao},
                     {soDepoisDeReligar(), Rotulo::Fraco}},
                    QStringLiteral("Mudar a rede"), BotaoCyber::Atencao))
                return;
            enviar = [=, this] { vz::editarPlaca(this, nome, indiceDaPlaca, rede, QString(), QString(), concluir()); };
            nasPlacas([indiceDaPlaca, rede](const QList<vz::PlacaDaMaquina>& agora) {
                return vz::placaComo(agora, indiceDaPlaca, rede, QString());
            });
        }
    } else if (acao == QLatin1String("placa-tipo")) {
        const QString redeDaPlaca = placa && !placa->rede.isEmpty() ? placa->rede : QStringLiteral("public");
        if (!confirmarMudancaDeHardware(
                this, QStringLiteral("Mudar o tipo desta placa?"),
                {{placaMostrada, Rotulo::Fraco},
                 {QStringLiteral("Novo tipo: <b>%1</b>. Use e1000 se o sistema da máquina não estiver enxergando a "
                                 "placa.")
                      .arg(escaparHtml(tipoDePlaca)),
                  Rotulo::Atencao},
                 {soDepoisDeReligar(), Rotulo::Fraco}},
                QStringLiteral("Mudar o tipo"), BotaoCyber::Atencao))
            return;
        enviar = [=, this] {
            vz::editarPlaca(this, nome, indiceDaPlaca, redeDaPlaca, QString(), tipoDePlaca, concluir());
        };
        nasPlacas([indiceDaPlaca, tipoDePlaca](const QList<vz::PlacaDaMaquina>& agora) {
            return vz::placaComo(agora, indiceDaPlaca, QString(), tipoDePlaca);
        });
    } else if (acao == QLatin1String("placa-tirar")) {
        if (!confirmarMudancaDeHardware(
                this, QStringLiteral("Remover esta placa?"),
                {{placaMostrada, Rotulo::Fraco},
                 {QStringLiteral("A máquina perde essa placa — e, se for a única, ela liga sem alcançar nada."),
                  Rotulo::Atencao}},
                QStringLiteral("Remover placa"), BotaoCyber::Perigo))
            return;
        const QString esperado = placa ? placa->mac : QString();
        enviar = [=, this] { vz::removerPlaca(this, nome, indiceDaPlaca, esperado, concluir()); };
        nasPlacas([asPlacas, esperado](const QList<vz::PlacaDaMaquina>& agora) {
            return vz::placaRemovida(asPlacas, agora, esperado);
        });
    }
    if (!enviar)
        return;
    // The session may have ended, or changed, while the dialogs ran.
    if (recusarSeSomenteLeitura())
        return;
    // Importing converts a whole disk image: a long job.
    if (acao == QLatin1String("disco-importar") ? !comecarTrabalho(
            ordemDaMaquina(nome), QStringLiteral("importação de um disco para %1").arg(nome),
            QStringLiteral("Importando o disco %1 para %2…").arg(caminho.section(QLatin1Char('/'), -1), nome))
                                                : !comecarOrdem(ordemDaMaquina(nome)))
        return;
    enviarDoEditor(recusada, *conferir, enviar, reabrir, ordemDaMaquina(nome));
}

} // namespace zuna
