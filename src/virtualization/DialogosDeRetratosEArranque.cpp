// The snapshot dialog of a machine (take, restore, delete) and the two boot
// dialogs (one machine's start at boot, the whole order with its delay).
#include "virtualization/AbaMaquinasVirtuais.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QSet>

namespace zuna {

namespace vz = dominio::virtualizacao;

QStringList AbaMaquinasVirtuais::partesDoRetrato(const vz::Retrato& retrato)
{
    const QString data = retrato.criadoEm < 1
        ? QStringLiteral("-")
        : QDateTime::fromSecsSinceEpoch(retrato.criadoEm).toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const QString tamanho = retrato.tamanhoMb >= 1024
        ? QStringLiteral("%1 GB").arg(QString::number(retrato.tamanhoMb / 1024.0, 'f', 1))
        : QStringLiteral("%1 MB").arg(retrato.tamanhoMb);
    return {retrato.nome, data, tamanho, retrato.descricao};
}

QString AbaMaquinasVirtuais::textoDoRetrato(const vz::Retrato& retrato)
{
    const QStringList partes = partesDoRetrato(retrato);
    QString texto = QStringLiteral("%1 — %2 · %3").arg(partes.at(0), partes.at(1), partes.at(2));
    if (!retrato.descricao.isEmpty())
        texto += QStringLiteral("  (%1)").arg(retrato.descricao);
    return texto;
}

QString AbaMaquinasVirtuais::conferirNomeDeRetrato(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.size() > 32)
        return QStringLiteral("O nome é longo demais (máximo 32).");
    for (QChar c : n) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
              || u == u'_'))
            return QStringLiteral("Use só letras sem acento, números, hífen e sublinhado.");
    }
    return {};
}

void AbaMaquinasVirtuais::abrirRetratos(const vz::Maquina& maquina)
{
    // From the click until the list opens, its read is the row's order: a
    // second click asks nothing again.
    if (!comecarOrdem(QStringLiteral("ler-retratos:") + maquina.nome))
        return;
    lerRetratos(maquina, false);
}

void AbaMaquinasVirtuais::lerRetratos(const vz::Maquina& maquina, bool manterAviso)
{
    const vz::Maquina copia = maquina;
    if (!manterAviso)
        avisarLeitura(QStringLiteral("Lendo os retratos de %1…").arg(copia.nome));
    const QString chave = QStringLiteral("ler-retratos:") + copia.nome;
    vz::pedirRetratos(
        this, copia.nome,
        [this, copia, chave](bool ok, const dominio::leitura::ListaLida<vz::Retrato>& retratos, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarErroDeLeitura(erro);
                return;
            }
            limparAvisoDeLeitura();
            abrirDialogoDaOrdem(chave, [this, copia, retratos] { mostrarRetratos(copia, retratos); });
        });
}

void AbaMaquinasVirtuais::mostrarRetratos(const vz::Maquina& maquina,
                                          const dominio::leitura::ListaLida<vz::Retrato>& retratos,
                                          const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString nome = maquina.nome;
    const bool pode = Tela::podeAlterar();
    const bool ligada = vz::estaLigada(maquina);
    Dialogo d(QStringLiteral("Retratos de %1").arg(nome), this);
    d.acrescentarTexto(QStringLiteral("Um retrato guarda a máquina inteira (discos + configuração) naquele momento. "
                                      "Restaurar volta a máquina ao retrato e <b>descarta o estado atual</b>. Criar e "
                                      "restaurar exigem a máquina parada."),
                       Rotulo::Texto);
    if (retratos.isEmpty())
        d.acrescentarTexto(QStringLiteral("Nenhum retrato ainda."), Rotulo::Texto);
    QString escolhido;
    if (!retratos.isEmpty()) {
        // Every snapshot is a row of one table, however many there are; its
        // buttons end the dialog with the snapshot the row showed.
        auto* tabela = new TabelaCyber;
        tabela->setObjectName(QStringLiteral("tabelaDeRetratos"));
        tabela->setColumnCount(NumColunasDeRetrato);
        tabela->setHorizontalHeaderLabels({QStringLiteral("RETRATO"), QStringLiteral("CRIADO EM"),
                                           QStringLiteral("TAMANHO"), QStringLiteral("DESCRIÇÃO"),
                                           QStringLiteral("AÇÕES")});
        tabela->definirTipoDaColuna(ColTamanhoDoRetrato, TipoDeColuna::Numero);
        tabela->definirTipoDaColuna(ColDescricaoDoRetrato, TipoDeColuna::Comentario);
        tabela->verticalHeader()->setDefaultSectionSize(34);
        QList<LinhaDaTabela> linhas;
        linhas.reserve(retratos.size());
        for (const vz::Retrato& r : retratos) {
            const QStringList partes = partesDoRetrato(r);
            LinhaDaTabela l;
            l.textos = {partes.at(0), partes.at(1), partes.at(2), partes.at(3), QString()};
            linhas.append(std::move(l));
        }
        tabela->definirAcoes(ColAcoesDoRetrato, [&d, &escolhido, retratos, pode, ligada](int linha) {
            QList<AcaoDaLinha> acoes;
            if (linha < 0 || linha >= retratos.size())
                return acoes;
            const QString nomeDoRetrato = retratos.at(linha).nome;
            AcaoDaLinha restaurar = AcaoDaLinha::botao(QStringLiteral("Restaurar"), BotaoCyber::Atencao,
                                                       pode && !ligada, [&d, &escolhido, nomeDoRetrato] {
                                                           escolhido = nomeDoRetrato;
                                                           d.done(kRestaurarRetrato);
                                                       });
            if (pode && ligada)
                restaurar.dica = QStringLiteral("Restaurar: pare a máquina antes.");
            acoes.append(std::move(restaurar));
            acoes.append(
                AcaoDaLinha::botao(QStringLiteral("Apagar"), BotaoCyber::Perigo, pode, [&d, &escolhido, nomeDoRetrato] {
                    escolhido = nomeDoRetrato;
                    d.done(kApagarRetrato);
                }));
            return acoes;
        });
        tabela->preencherEmLote(std::move(linhas));
        tabela->setMinimumWidth(720);
        tabela->setFixedHeight(std::min<int>(60 + 34 * int(retratos.size()), 300));
        d.setMinimumWidth(std::max(d.minimumWidth(), 764));
        d.acrescentarWidget(tabela);
    }
    // Under the list: the snapshots the appliance listed that it cannot show.
    if (const QString ilegiveis =
            dominio::textoDeIlegiveis(retratos.ilegiveis, QStringLiteral("retrato"), QStringLiteral("retratos"), false);
        !ilegiveis.isEmpty())
        d.acrescentarTexto(ilegiveis, Rotulo::Atencao);
    CampoCyber* novo =
        d.acrescentarCampoRotulado(QStringLiteral("Nome do retrato novo"), QStringLiteral("vazio = data/hora"), false);
    CampoCyber* descricao = d.acrescentarCampoRotulado(QStringLiteral("Descrição"),
                                                       QStringLiteral("opcional — por que este momento"), false);
    // Opened again after a refused snapshot: what the user typed, and why
    // (over the list as it was read for the first opening).
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("snap"), novo}}, recusada);
    d.definirConferencia([=] {
        if (!pode)
            return dominio::kSomenteLeitura;
        if (ligada)
            return QStringLiteral("A máquina está LIGADA — pare-a antes de tirar o retrato (copiar o disco em uso gera "
                                  "cópia inconsistente).");
        const QString erro = conferirNomeDeRetrato(novo->valor());
        return erro.isEmpty() ? dominio::validarLinhaUnica(QStringLiteral("Descrição"), descricao->valor()) : erro;
    });
    d.definirBotoes(QStringLiteral("Tirar retrato"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    d.confirmarAltera();
    // A snapshot copies whole disks: only the button takes it.
    d.confirmarSoPeloBotao();
    const int codigo = d.exec();
    const QString nomeNovo = novo->valor();
    const QString descricaoNova = descricao->valor();

    // Create and delete bring the dialog back with the new list, keeping
    // their result on the notice line.
    const auto reabrirSeDeuCerto = [pagina = QPointer<AbaMaquinasVirtuais>(this),
                                    maquina](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok && pagina)
            pagina->lerRetratos(maquina, true);
    };
    if (codigo == QDialog::Accepted) {
        if (recusarSeSomenteLeitura())
            return;
        const auto reabrir = [this, maquina, retratos,
                              digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
            mostrarRetratos(maquina, retratos, {digitada, r});
        };
        // A snapshot whose answer never came is looked for by its name (one
        // left blank is named by the appliance: nothing to look for).
        Tela::ConferenciaDoEditor conferir;
        if (!nomeNovo.trimmed().isEmpty())
            conferir = [nome, nomeNovo, descricaoNova](const QObject* contexto,
                                                       std::function<void(bool, bool)> responder) {
                vz::pedirRetratos(
                    contexto, nome,
                    [nomeNovo, descricaoNova, responder](bool ok, const QList<vz::Retrato>& lidos, const QString&) {
                        responder(ok, ok && vz::retratoNaLista(lidos, nomeNovo, descricaoNova));
                    });
            };
        const dominio::AoAlterar fim =
            comecarTrabalhoNaMaquina(nome, QStringLiteral("criação de um retrato de %1").arg(nome),
                                     QStringLiteral("Tirando um retrato de %1… (discos grandes demoram)").arg(nome),
                                     reabrirSeDeuCerto, reabrir, conferir);
        if (!fim)
            return;
        enviarDoEditor(
            recusada, conferir,
            [this, nome, nomeNovo, descricaoNova, fim] { vz::criarRetrato(this, nome, nomeNovo, descricaoNova, fim); },
            reabrir, ordemDaMaquina(nome));
    } else if (codigo == kApagarRetrato && !escolhido.isEmpty()) {
        Dialogo confirmacao(QStringLiteral("Apagar o retrato %1?").arg(escolhido), this);
        confirmacao.acrescentarTexto(
            QStringLiteral("O retrato <b>%1</b> de <b>%2</b> será apagado permanentemente. A máquina em si não muda.")
                .arg(escaparHtml(escolhido), escaparHtml(nome)),
            Rotulo::Texto);
        confirmacao.definirBotoes(QStringLiteral("Apagar retrato"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (confirmacao.exec() != QDialog::Accepted) {
            abrirRetratos(maquina);
            return;
        }
        if (recusarSeSomenteLeitura())
            return;
        const dominio::AoAlterar fim = comecarNaMaquina(nome, reabrirSeDeuCerto);
        if (!fim)
            return;
        vz::removerRetrato(this, nome, escolhido, fim);
    } else if (codigo == kRestaurarRetrato && !escolhido.isEmpty()) {
        confirmarRestauroDeRetrato(maquina, escolhido);
    }
}

void AbaMaquinasVirtuais::confirmarRestauroDeRetrato(const vz::Maquina& maquina, const QString& retrato,
                                                     const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura() || recusarSeOcupada(maquina.nome))
        return;
    const QString nome = maquina.nome;
    Dialogo d(QStringLiteral("Restaurar %1 ao retrato %2?").arg(nome, retrato), this);
    d.acrescentarTexto(QStringLiteral("A máquina <b>%1</b> volta exatamente para o retrato <b>%2</b>.")
                           .arg(escaparHtml(nome), escaparHtml(retrato)),
                       Rotulo::Texto);
    d.acrescentarTexto(
        QStringLiteral("O estado ATUAL (disco e configuração) será DESCARTADO — tudo o que mudou desde o "
                       "retrato se perde, sem lixeira."),
        Rotulo::Perigo);
    d.exigirDigitar(nome);
    // Opened again after a refusal: the word typed, and why.
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirBotoes(QStringLiteral("Restaurar retrato"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const dominio::AoAlterar fim = comecarTrabalhoNaMaquina(
        nome, QStringLiteral("restauração do retrato de %1").arg(nome),
        QStringLiteral("Restaurando %1… (discos grandes demoram)").arg(nome), {},
        [this, maquina, retrato, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
            confirmarRestauroDeRetrato(maquina, retrato, {digitada, r});
        });
    if (!fim)
        return;
    vz::restaurarRetrato(this, nome, retrato, fim);
}

void AbaMaquinasVirtuais::abrirArranque(const vz::Maquina& maquina, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura() || recusarSeOcupada(maquina.nome))
        return;
    const QString nome = maquina.nome;
    const bool antes = maquina.arranqueAutomatico;
    Dialogo d(QStringLiteral("Arranque de %1").arg(nome), this);
    d.acrescentarTexto(QStringLiteral("Com a caixa marcada, a máquina <b>%1</b> liga sozinha quando o equipamento "
                                      "arranca. A posição na fila fica no botão ORDEM_DE_ARRANQUE.")
                           .arg(escaparHtml(nome)),
                       Rotulo::Texto);
    QCheckBox* ligar = d.acrescentarCaixa(QStringLiteral("Ligar esta máquina no boot"), antes);
    // Opened again after a refusal: what the user chose, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("autostart"), ligar}}, recusada);
    d.definirBotoes(QStringLiteral("Gravar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    if (ligar->isChecked() == antes) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    if (recusarSeSomenteLeitura())
        return;
    const bool ligado = ligar->isChecked();
    const auto reabrir = [this, maquina, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        abrirArranque(maquina, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaDasMaquinas(
        [nome, ligado](const QList<vz::Maquina>& maquinas) { return vz::arranqueNaLista(maquinas, nome, ligado); });
    const dominio::AoAlterar fim = comecarNaMaquina(nome, {}, reabrir, conferir);
    if (!fim)
        return;
    enviarDoEditor(
        recusada, conferir, [this, nome, ligado, fim] { vz::definirArranqueAutomatico(this, nome, ligado, fim); },
        reabrir, ordemDaMaquina(nome));
}

QString AbaMaquinasVirtuais::conferirOrdemDeArranque(const QList<vz::Maquina>& maquinas, const QString& ordem,
                                                     const QString& atraso)
{
    bool ok = false;
    const int segundos = atraso.trimmed().toInt(&ok, 10);
    if (!ok || segundos < 0 || segundos > 300)
        return QStringLiteral("O atraso vai de 0 a 300 segundos.");
    QSet<QString> existentes;
    for (const vz::Maquina& m : maquinas)
        existentes.insert(m.nome);
    QSet<QString> vistos;
    for (const QString& nome : ordem.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (vistos.contains(nome))
            return QStringLiteral("A máquina \"%1\" aparece duas vezes.").arg(nome);
        vistos.insert(nome);
        if (!existentes.contains(nome))
            return QStringLiteral("Não existe máquina chamada \"%1\" neste equipamento.").arg(nome);
    }
    return {};
}

void AbaMaquinasVirtuais::abrirOrdemDeArranque()
{
    const QString chave = QStringLiteral("ler-ordem-de-arranque");
    if (recusarSemMaquinas() || !comecarOrdem(chave, botaoOrdem))
        return;
    avisarLeitura(QStringLiteral("Lendo a ordem de arranque…"));
    vz::pedirOrdemDeArranque(this,
                             [this, chave](bool ok, const dominio::leitura::ListaLida<vz::ItemDeArranque>& itens,
                                           int atraso, const QString& erro) {
                                 if (!ok) {
                                     terminarOrdem(chave);
                                     mostrarErroDeLeitura(erro);
                                     return;
                                 }
                                 limparAvisoDeLeitura();
                                 abrirDialogoDaOrdem(chave,
                                                     [this, itens, atraso] { montarOrdemDeArranque(itens, atraso); });
                             });
}

void AbaMaquinasVirtuais::montarOrdemDeArranque(const dominio::leitura::ListaLida<vz::ItemDeArranque>& itens,
                                                int atraso, const avisoNoCampo::EdicaoRecusada& recusada)
{
    // The list may have gone while the order was read.
    if (recusarSemMaquinas())
        return;
    const QList<vz::Maquina> existentes = lista;
    Dialogo d(QStringLiteral("Ordem de arranque"), this);
    d.acrescentarTexto(QStringLiteral("As máquinas da lista ligam sozinhas no boot do equipamento, <b>na ordem "
                                      "escrita</b>, esperando o atraso entre uma e outra."),
                       Rotulo::Texto);
    QStringList nomes;
    QStringList sumidas;
    for (const vz::ItemDeArranque& item : itens)
        (item.existe ? nomes : sumidas) << item.nome;
    for (const QString& nome : sumidas.mid(0, dominio::kItensNoTexto))
        d.acrescentarTexto(QStringLiteral("A máquina \"%1\" está na lista mas NÃO existe mais — ao gravar ela "
                                          "sai sozinha.")
                               .arg(escaparHtml(nome)),
                           Rotulo::Atencao);
    if (sumidas.size() > dominio::kItensNoTexto)
        d.acrescentarTexto(QStringLiteral("+%1 máquina(s) que também NÃO existem mais — ao gravar elas saem "
                                          "sozinhas.")
                               .arg(sumidas.size() - dominio::kItensNoTexto),
                           Rotulo::Atencao);
    // The machines of the order it could not read: saving the order as
    // shown leaves them out.
    if (const QString ilegiveis = dominio::textoDeIlegiveis(itens.ilegiveis, QStringLiteral("máquina da ordem"),
                                                            QStringLiteral("máquinas da ordem"), true);
        !ilegiveis.isEmpty())
        d.acrescentarTexto(ilegiveis + QStringLiteral(" Ao gravar, a ordem fica só com as máquinas escritas abaixo."),
                           Rotulo::Atencao);
    CampoCyber* ordem = d.acrescentarCampoRotulado(QStringLiteral("Máquinas, na ordem (separadas por espaço)"),
                                                   QStringLiteral("vazio = nenhuma liga no boot"), false);
    ordem->definirValor(nomes.join(QLatin1Char(' ')));
    CampoCyber* campoDoAtraso =
        d.acrescentarCampoRotulado(QStringLiteral("Atraso entre arranques (segundos)"), QStringLiteral("5"), false);
    campoDoAtraso->definirValor(QString::number(atraso));
    // Opened again after a refusal: what the user typed, and why (over the
    // order as it was read for the first opening).
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("ordem"), ordem}, {QStringLiteral("atraso_s"), campoDoAtraso}},
                                 recusada);
    d.definirConferencia([=] { return conferirOrdemDeArranque(existentes, ordem->valor(), campoDoAtraso->valor()); });
    d.definirBotoes(QStringLiteral("Gravar ordem"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    d.confirmarAltera();
    // Saving drops the machines that are gone or could not be read.
    d.confirmarSoPeloBotao();
    if (d.exec() != QDialog::Accepted || recusarSeSomenteLeitura())
        return;
    const QStringList novaOrdem = ordem->valor().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Untouched, with no gone machine to drop: nothing to write.
    if (novaOrdem == nomes && nomes.size() == itens.size()
        && campoDoAtraso->valor().trimmed() == QString::number(atraso)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const QString chave = QStringLiteral("ordem-de-arranque");
    if (!comecarOrdem(chave, botaoOrdem))
        return;
    const int atrasoNovo = campoDoAtraso->valor().trimmed().toInt();
    const auto reabrir = [this, itens, atraso, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        montarOrdemDeArranque(itens, atraso, {digitada, r});
    };
    // A save whose answer never came is looked for in the order read again.
    const Tela::ConferenciaDoEditor conferir = [novaOrdem, atrasoNovo](const QObject* contexto,
                                                                       std::function<void(bool, bool)> responder) {
        vz::pedirOrdemDeArranque(contexto,
                                 [novaOrdem, atrasoNovo, responder](bool ok, const QList<vz::ItemDeArranque>& lida,
                                                                    int atrasoLido, const QString&) {
                                     responder(ok, ok && vz::ordemComo(lida, atrasoLido, novaOrdem, atrasoNovo));
                                 });
    };
    enviarDoEditor(
        recusada, conferir,
        [this, novaOrdem, atrasoNovo, reabrir, chave, conferir] {
            vz::gravarOrdemDeArranque(this, novaOrdem, atrasoNovo, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

} // namespace zuna
