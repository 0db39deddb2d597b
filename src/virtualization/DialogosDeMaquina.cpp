// The dialogs that create a machine, change it, clone, rename, install and
// remove it: each refuses what may not be done on the notice line, runs one
// zuna::Dialogo, and on confirmation sends one request whose outcome goes to
// the notice line before the screen reloads.
#include "virtualization/AbaMaquinasVirtuais.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include "core/Formatos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

CampoCyber* campoComTexto(Dialogo& d, const QString& rotulo, const QString& dica, const QString& texto)
{
    CampoCyber* c = d.acrescentarCampoRotulado(rotulo, dica, false);
    c->definirValor(texto);
    return c;
}

int inteiroDoCampo(const CampoCyber* c)
{
    bool ok = false;
    const int v = c->valor().trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

QString valorEscolhido(const QComboBox* c)
{
    return c->currentData().toString();
}

// A second question before the create request; true when accepted.
bool confirmarCriacao(QWidget* pai, const QString& titulo, const QString& texto, const QString& botao)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, Rotulo::Atencao);
    d.definirBotoes(botao, BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

} // namespace

int AbaMaquinasVirtuais::memoriaEmMb(const QString& memoria)
{
    return vz::megabytesDaMemoria(memoria);
}

bool AbaMaquinasVirtuais::recusarSeOcupada(const QString& nome)
{
    if (!ordemEmAndamento(ordemDaMaquina(nome)))
        return false;
    mostrarAviso(QStringLiteral("Espere terminar o que está em andamento em %1.").arg(nome), Rotulo::Atencao);
    return true;
}

dominio::AoAlterar AbaMaquinasVirtuais::comecarNaMaquina(
    const QString& nome, std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
    std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir, Tela::ConferenciaDoEditor conferir)
{
    if (recusarSeOcupada(nome) || !comecarOrdem(ordemDaMaquina(nome)))
        return {};
    if (reabrir)
        return concluirEditor(std::move(reabrir), std::move(depois), ordemDaMaquina(nome), std::move(conferir));
    return concluirOrdem(ordemDaMaquina(nome), std::move(depois));
}

dominio::AoAlterar AbaMaquinasVirtuais::comecarTrabalhoNaMaquina(
    const QString& nome, const QString& trabalho, const QString& progresso,
    std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
    std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir, Tela::ConferenciaDoEditor conferir)
{
    if (recusarSeOcupada(nome) || !comecarTrabalho(ordemDaMaquina(nome), trabalho, progresso))
        return {};
    if (reabrir)
        return concluirEditor(std::move(reabrir), std::move(depois), ordemDaMaquina(nome), std::move(conferir));
    return concluirOrdem(ordemDaMaquina(nome), std::move(depois));
}

Tela::ConferenciaDoEditor AbaMaquinasVirtuais::conferenciaDasMaquinas(
    std::function<bool(const QList<vz::Maquina>&)> feita)
{
    return conferenciaPorLeitura<vz::Quadro>(
        vz::pedirQuadro, [feita = std::move(feita)](const vz::Quadro& q) { return q.valido && feita(q.maquinas); });
}

bool AbaMaquinasVirtuais::recusarMaquinaLigada(const vz::Maquina& maquina, const QString& motivo)
{
    if (recusarSeSomenteLeitura() || recusarSeOcupada(maquina.nome))
        return true;
    if (vz::estaLigada(maquina)) {
        mostrarAviso(motivo, Rotulo::Perigo);
        return true;
    }
    return false;
}

void AbaMaquinasVirtuais::abrirCriacao(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura() || recusarSemMaquinas())
        return;
    if (!redesLidas && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(tabelaDasRedes, QStringLiteral("a lista de redes virtuais"),
                                                QStringLiteral("Espere a lista de redes virtuais ser lida.")),
                     Rotulo::Atencao);
        return;
    }
    const QList<vz::Maquina> existentes = lista;
    Dialogo d(QStringLiteral("Nova máquina virtual"), this);
    d.acrescentarTexto(QStringLiteral("Uma máquina virtual é um computador inteiro rodando dentro deste equipamento — "
                                      "com processador, memória e disco próprios."),
                       Rotulo::Texto);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("servidor-teste"), false);
    QComboBox* sistema =
        d.acrescentarSeletor(QStringLiteral("Sistema que vai rodar"), vz::modelosDeSistema(), QStringLiteral("linux"));
    CampoCyber* processadores =
        campoComTexto(d, QStringLiteral("Processadores"), QStringLiteral("2"), QStringLiteral("2"));
    CampoCyber* memoria =
        campoComTexto(d, QStringLiteral("Memória (MB)"), QStringLiteral("2048"), QStringLiteral("2048"));
    CampoCyber* disco = campoComTexto(d, QStringLiteral("Disco (GB)"), QStringLiteral("20"), QStringLiteral("20"));
    QList<std::pair<QString, QString>> opcoesDeRede{
        {QString(), QStringLiteral("(nenhuma — a máquina fica sem placa)")}};
    for (const vz::RedeVirtual& r : std::as_const(redesConhecidas))
        opcoesDeRede.append({r.nome,
                             r.nat ? QStringLiteral("%1  (sai pelo equipamento)").arg(r.nome)
                                   : QStringLiteral("%1  (na rede da empresa)").arg(r.nome)});
    QComboBox* rede = d.acrescentarSeletor(QStringLiteral("Rede"), opcoesDeRede,
                                           redesConhecidas.isEmpty() ? QString() : redesConhecidas.first().nome);
    QList<std::pair<QString, QString>> opcoesDeImagem{{QString(), QStringLiteral("(nenhuma — instalar depois)")}};
    for (const QString& i : std::as_const(imagensConhecidas))
        opcoesDeImagem.append({i, i});
    QComboBox* imagem = d.acrescentarSeletor(QStringLiteral("Imagem de instalação"), opcoesDeImagem, QString());
    QCheckBox* vnc = d.acrescentarCaixa(QStringLiteral("Ligar a tela remota"), true);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), nome}}, recusada);
    d.definirConferencia([=] {
        for (const QString& erro :
             {vz::validarNomeDaMaquina(nome->valor()), vz::validarProcessadores(processadores->valor()),
              vz::validarMemoria(memoria->valor()), vz::validarDisco(disco->valor()),
              vz::validarNomeRepetido(existentes, nome->valor())})
            if (!erro.isEmpty())
                return erro;
        return QString();
    });
    d.definirBotoes(QStringLiteral("Criar máquina"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    vz::NovaMaquina nova;
    nova.nome = nome->valor().trimmed();
    nova.modelo = valorEscolhido(sistema);
    nova.processadores = inteiroDoCampo(processadores);
    nova.memoriaMb = inteiroDoCampo(memoria);
    nova.discoGb = inteiroDoCampo(disco);
    nova.vnc = vnc->isChecked();
    nova.rede = valorEscolhido(rede);
    nova.imagem = valorEscolhido(imagem);
    if (nova.discoGb >= 100
        && !confirmarCriacao(this, QStringLiteral("Confirmar o tamanho do disco?"),
                             QStringLiteral("A máquina vai reservar <b>%1 GB</b> no equipamento.").arg(nova.discoGb),
                             QStringLiteral("Criar assim")))
        return;
    if (nova.rede.trimmed().isEmpty()
        && !confirmarCriacao(this, QStringLiteral("Esta máquina não terá rede"),
                             QStringLiteral("Sem uma rede, a máquina liga <b>sem placa nenhuma</b>: ela não alcança a "
                                            "internet, o equipamento, nem nada."),
                             QStringLiteral("Criar assim mesmo")))
        return;
    const QString chave = QStringLiteral("criar");
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave, botaoCriar))
        return;
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirCriacao({digitada, r}); };
    // A creation whose answer never came is looked for in the machines as
    // typed: sent again, it would make a second machine's disk and files.
    const Tela::ConferenciaDoEditor conferir = conferenciaDasMaquinas(
        [nova](const QList<vz::Maquina>& maquinas) { return vz::maquinaNaLista(maquinas, nova); });
    enviarDoEditor(
        recusada, conferir,
        [this, nova, reabrir, chave, conferir] {
            vz::criarMaquina(this, nova, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaMaquinasVirtuais::abrirEdicao(const vz::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de alterá-la.")))
        return;
    const QString nome = maquina.nome;
    // What the list said, where it could be read; a value it could not is
    // left blank (or half-ticked) and, untouched, stays as the machine has it.
    const bool processadoresLidos = maquina.processadores >= 1;
    const int memoriaLida = memoriaEmMb(maquina.memoria);
    const QString processadoresAntes = processadoresLidos ? QString::number(maquina.processadores) : QString();
    const QString memoriaAntes = memoriaLida >= 1 ? QString::number(memoriaLida) : QString();
    Dialogo d(QStringLiteral("Máquina %1").arg(nome), this);
    CampoCyber* processadores =
        campoComTexto(d, QStringLiteral("Processadores"), QStringLiteral("2"), processadoresAntes);
    CampoCyber* memoria = campoComTexto(d, QStringLiteral("Memória (MB)"), QStringLiteral("2048"), memoriaAntes);
    QCheckBox* vnc = d.acrescentarCaixa(QStringLiteral("Ligar a tela remota"), !maquina.vnc.isEmpty());
    if (maquina.vncIlegivel) {
        vnc->setTristate(true);
        vnc->setCheckState(Qt::PartiallyChecked);
        connect(vnc, &QCheckBox::clicked, vnc, [vnc] { vnc->setTristate(false); });
    }
    const Qt::CheckState telaAntes = vnc->checkState();
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    if (!processadoresLidos || memoriaLida < 1 || maquina.vncIlegivel)
        d.acrescentarTexto(QStringLiteral("Um valor em branco (ou a caixa meio marcada) é um valor que o equipamento "
                                          "informou num formato que não entendi: sem mexer, fica como está."),
                           Rotulo::Atencao);
    d.acrescentarTexto(
        QStringLiteral("Discos e placas: use Configurar, na linha da máquina. O vídeo continua no painel web."),
        Rotulo::Fraco);
    const auto mexeu = [](const CampoCyber* c, const QString& antes) { return c->valor().trimmed() != antes; };
    d.definirConferencia([=] {
        const QString erro =
            mexeu(processadores, processadoresAntes) ? vz::validarProcessadores(processadores->valor()) : QString();
        if (!erro.isEmpty())
            return erro;
        return mexeu(memoria, memoriaAntes) ? vz::validarMemoria(memoria->valor()) : QString();
    });
    d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    // An untouched form sends nothing; a field left alone is sent as the list
    // showed it, or kept as the configuration holds it when it was not readable.
    vz::EdicaoDeMaquina edicao;
    if (mexeu(processadores, processadoresAntes))
        edicao.processadores = inteiroDoCampo(processadores);
    else if (processadoresLidos)
        edicao.processadores = maquina.processadores;
    if (mexeu(memoria, memoriaAntes))
        edicao.memoriaMb = inteiroDoCampo(memoria);
    else if (memoriaLida >= 1)
        edicao.memoriaMb = memoriaLida;
    if (vnc->checkState() != Qt::PartiallyChecked)
        edicao.vnc = vnc->checkState() == Qt::Checked;
    if (!mexeu(processadores, processadoresAntes) && !mexeu(memoria, memoriaAntes) && vnc->checkState() == telaAntes) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    // The appliance keeps only the boot position of a disk's options: the
    // user sees what goes before it is sent. The edit's own steps wait for
    // the answer: asked now, as a reply's dialog, or the edit is given up
    // (the user left, or another reply's dialog is on view).
    const auto confirmarPerdas = [pagina = QPointer<AbaMaquinasVirtuais>(this), nome](const QStringList& perdidas) {
        bool aceito = false;
        if (!pagina)
            return aceito;
        pagina->abrirDialogoDaRespostaJa([&] {
            Dialogo aviso(QStringLiteral("Opções dos discos de %1 vão se perder").arg(nome), pagina);
            aviso.acrescentarTexto(
                QStringLiteral("Ao alterar a máquina, o equipamento regrava a configuração inteira e guarda de cada "
                               "disco só a posição de arranque. Estas opções deixam de valer: <b>%1</b>.")
                    .arg(escaparHtml(dominio::listaLimitada(perdidas, QStringLiteral("; ")))),
                Rotulo::Atencao);
            aviso.definirBotoes(QStringLiteral("Alterar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
            aceito = aviso.exec() == QDialog::Accepted;
        });
        return aceito;
    };
    if (!comecarOrdem(ordemDaMaquina(nome)))
        return;
    const auto reabrir = [this, maquina, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirEdicao(maquina, {digitada, r});
    };
    // An edit whose answer never came is looked for in the machines as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaDasMaquinas(
        [nome, edicao](const QList<vz::Maquina>& maquinas) { return vz::editadaNaLista(maquinas, nome, edicao); });
    const dominio::AoAlterar concluir = concluirEditor(reabrir, {}, ordemDaMaquina(nome), conferir);
    enviarDoEditor(
        recusada, conferir,
        [this, nome, edicao, confirmarPerdas, concluir] {
            vz::editarMaquina(
                this, nome, edicao, confirmarPerdas,
                [pagina = QPointer<AbaMaquinasVirtuais>(this), nome, concluir](const dominio::ResultadoDeAlteracao& r) {
                    if (pagina && r.codigo == vz::kEdicaoDesistida) {
                        pagina->terminarOrdem(ordemDaMaquina(nome));
                        pagina->mostrarAviso(r.erro, Rotulo::Ok);
                        return;
                    }
                    concluir(r);
                });
        },
        reabrir, ordemDaMaquina(nome));
}

void AbaMaquinasVirtuais::abrirClonagem(const vz::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de cloná-la.")))
        return;
    const QString nome = maquina.nome;
    Dialogo d(QStringLiteral("Clonar %1").arg(nome), this);
    CampoCyber* campo =
        d.acrescentarCampoRotulado(QStringLiteral("Nome do clone"), nome + QStringLiteral("_copia"), false);
    d.acrescentarTexto(
        QStringLiteral("Copia configuração e discos. Pode demorar em discos grandes. O clone ganha MAC e "
                       "id novos e porta VNC própria."),
        Rotulo::Fraco);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("novo_nome"), campo}}, recusada);
    d.definirConferencia([=] {
        const QString erro = vz::validarNomeDaMaquina(campo->valor());
        if (!erro.isEmpty())
            return erro;
        return campo->valor().trimmed() == nome ? QStringLiteral("O nome do clone é igual ao da máquina.") : QString();
    });
    d.definirBotoes(QStringLiteral("Clonar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const QString clone = campo->valor().trimmed();
    const auto reabrir = [this, maquina, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        abrirClonagem(maquina, {digitada, r});
    };
    // A clone whose answer never came is looked for in the machines: cloned
    // again, it would be refused as a name already taken.
    const Tela::ConferenciaDoEditor conferir = conferenciaDasMaquinas([clone](const QList<vz::Maquina>& maquinas) {
        return std::any_of(maquinas.cbegin(), maquinas.cend(),
                           [&clone](const vz::Maquina& m) { return m.nome == clone; });
    });
    const dominio::AoAlterar fim = comecarTrabalhoNaMaquina(
        nome, QStringLiteral("clonagem de %1").arg(nome),
        QStringLiteral("Clonando %1 em %2… (discos grandes demoram)").arg(nome, clone), {}, reabrir, conferir);
    if (!fim)
        return;
    enviarDoEditor(
        recusada, conferir, [this, nome, clone, fim] { vz::clonarMaquina(this, nome, clone, fim); }, reabrir,
        ordemDaMaquina(nome));
}

void AbaMaquinasVirtuais::abrirRenomeacao(const vz::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de renomeá-la.")))
        return;
    const QString nome = maquina.nome;
    Dialogo d(QStringLiteral("Renomear %1").arg(nome), this);
    CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Novo nome"), nome, false);
    d.acrescentarTexto(
        QStringLiteral("Regras de firewall/rotas que citem o nome antigo precisam ser atualizadas depois."),
        Rotulo::Fraco);
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("novo_nome"), campo}}, recusada);
    d.definirConferencia([=] {
        const QString erro = vz::validarNomeDaMaquina(campo->valor());
        if (!erro.isEmpty())
            return erro;
        return campo->valor().trimmed() == nome ? QStringLiteral("O novo nome é igual ao atual.") : QString();
    });
    d.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    if (recusarSeOcupada(nome) || !comecarOrdem(ordemDaMaquina(nome)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString novo = campo->valor().trimmed();
    const auto reabrir = [this, maquina, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirRenomeacao(maquina, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaDasMaquinas(
        [nome, novo](const QList<vz::Maquina>& maquinas) { return vz::renomeadaNaLista(maquinas, nome, novo); });
    enviarDoEditor(
        recusada, conferir,
        [this, nome, novo, reabrir, conferir] {
            vz::renomearMaquina(this, nome, novo, concluirEditor(reabrir, {}, ordemDaMaquina(nome), conferir));
        },
        reabrir, ordemDaMaquina(nome));
}

void AbaMaquinasVirtuais::abrirInstalacao(const vz::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de instalar.")))
        return;
    if (imagensConhecidas.isEmpty()) {
        const QString aviso = avisoDasImagens();
        mostrarAviso(aviso.isEmpty() ? QStringLiteral("Não há nenhuma imagem de instalação no equipamento. Envie uma "
                                                      "pelo painel web antes.")
                                     : aviso,
                     Rotulo::Perigo);
        return;
    }
    const QString nome = maquina.nome;
    Dialogo d(QStringLiteral("Instalar sistema em %1").arg(nome), this);
    d.acrescentarTexto(QStringLiteral("A máquina vai <b>ligar arrancando pela imagem</b> escolhida, como um computador "
                                      "que arranca por um pendrive."),
                       Rotulo::Texto);
    QList<std::pair<QString, QString>> opcoes;
    for (const QString& i : std::as_const(imagensConhecidas))
        opcoes.append({i, i});
    QComboBox* imagem = d.acrescentarSeletor(QStringLiteral("Imagem"), opcoes, opcoes.first().first);
    d.acrescentarTexto(
        QStringLiteral("Se esta máquina já tiver um sistema instalado, o instalador pode <b>apagar o disco "
                       "dela</b>."),
        Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Depois de instalar, acompanhe pela tela remota no painel web."), Rotulo::Fraco);
    d.exigirDigitar(nome);
    // Opened again after a refusal: what the user chose and typed, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("iso"), imagem}}, recusada);
    d.definirBotoes(QStringLiteral("Instalar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const dominio::AoAlterar fim =
        comecarNaMaquina(nome, {}, [this, maquina, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
            abrirInstalacao(maquina, {digitada, r});
        });
    if (!fim)
        return;
    vz::instalarMaquina(this, nome, valorEscolhido(imagem), fim);
}

void AbaMaquinasVirtuais::confirmarRemocao(const vz::Maquina& maquina)
{
    if (recusarMaquinaLigada(maquina, QStringLiteral("Pare a máquina antes de removê-la.")))
        return;
    const QString nome = maquina.nome;
    Dialogo d(QStringLiteral("Remover a máquina %1?").arg(nome), this);
    d.acrescentarTexto(QStringLiteral("A máquina <b>%1</b> deixa de existir.").arg(escaparHtml(nome)), Rotulo::Texto);
    QCheckBox* preservar = d.acrescentarCaixa(QStringLiteral("Preservar os discos (mover, não apagar)"), false);
    auto* aviso = new Rotulo(QString(), 12, Rotulo::Perigo);
    aviso->setObjectName(QStringLiteral("avisoDaRemocao"));
    aviso->definirQuebraDeLinha(true);
    const auto atualizarAviso = [aviso, nome](bool preservando) {
        if (preservando) {
            aviso->definirTexto(
                QStringLiteral("Os discos NÃO serão apagados: vão para /vms/.discos_preservados/%1_<data>/ "
                               "e continuam ocupando espaço no equipamento. A máquina e a configuração "
                               "dela deixam de existir.")
                    .arg(nome));
            aviso->definirCor(Rotulo::Atencao);
        } else {
            aviso->definirTexto(
                QStringLiteral("O disco vai junto. Tudo o que está dentro da máquina se perde para sempre "
                               "— não há lixeira. Se quiser ficar com o conteúdo, marque a caixa acima ou "
                               "faça uma cópia antes de remover."));
            aviso->definirCor(Rotulo::Perigo);
        }
    };
    atualizarAviso(false);
    connect(preservar, &QCheckBox::toggled, aviso, atualizarAviso);
    d.acrescentarWidget(aviso);
    d.exigirDigitar(nome);
    d.definirBotoes(QStringLiteral("Remover máquina"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const dominio::AoAlterar fim = comecarNaMaquina(nome);
    if (!fim)
        return;
    vz::removerMaquina(this, nome, preservar->isChecked(), fim);
}

} // namespace zuna
