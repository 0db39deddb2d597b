// The installation images dialog: install an image from a file already on
// the appliance, remove a stored one (with a second step when a machine's
// optical drive still holds it), or both, the removal only after a
// successful install.
#include "virtualization/AbaMaquinasVirtuais.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QPointer>

namespace zuna {

namespace vz = dominio::virtualizacao;

namespace {

// The install path and the image to remove, as the dialog checks them.
QString conferirImagens(const QString& caminho, const QString& remover)
{
    if (caminho.isEmpty())
        return remover.isEmpty()
            ? QStringLiteral("Informe um caminho para instalar, ou escolha uma imagem para remover.")
            : QString();
    if (!caminho.startsWith(QLatin1Char('/')))
        return QStringLiteral("Use o caminho completo, começando com /.");
    const QString linha = dominio::validarLinhaUnica(QStringLiteral("Instalar do caminho"), caminho);
    if (!linha.isEmpty())
        return linha;
    // The folders too: no step out of one ("..") and no step in place (".").
    const QStringList partes = caminho.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < partes.size(); ++i)
        if (partes.at(i) == QLatin1String("..") || partes.at(i) == QLatin1String("."))
            return QStringLiteral("O caminho não pode ter \"%1\" entre as pastas.").arg(partes.at(i));
    return vz::validarArquivoDeImagem(partes.last());
}

} // namespace

QString AbaMaquinasVirtuais::conferirCaminhoDeImagem(const QString& caminho, const QString& remover)
{
    return conferirImagens(caminho.trimmed(), remover);
}

void AbaMaquinasVirtuais::abrirImagens(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    const QList<QString> guardadas = imagensConhecidas;
    Dialogo d(QStringLiteral("Imagens de instalação"), this);
    const QString aviso = avisoDasImagens();
    if (guardadas.isEmpty()) {
        if (aviso.isEmpty())
            d.acrescentarTexto(QStringLiteral("Nenhuma imagem guardada no equipamento."), Rotulo::Texto);
    } else {
        d.acrescentarTexto(QStringLiteral("Guardadas no equipamento:"), Rotulo::Texto);
        for (const QString& i : dominio::itensLimitados(guardadas))
            d.acrescentarTexto(escaparHtml(i), Rotulo::Fraco);
    }
    // Beside the list: the images the appliance listed that it cannot show.
    if (const QString ilegiveis =
            dominio::textoDeIlegiveis(imagensIlegiveis, QStringLiteral("imagem"), QStringLiteral("imagens"), true);
        !ilegiveis.isEmpty())
        d.acrescentarTexto(ilegiveis, Rotulo::Atencao);
    if (!aviso.isEmpty())
        d.acrescentarTexto(escaparHtml(aviso), Rotulo::Atencao);
    CampoCyber* caminho =
        d.acrescentarCampoRotulado(QStringLiteral("Instalar do caminho"), QStringLiteral("/tmp/debian.iso"), false);
    d.acrescentarTexto(
        QStringLiteral("O arquivo já tem de estar NO EQUIPAMENTO. Para enviar uma imagem da sua máquina, "
                       "use o painel web."),
        Rotulo::Fraco);
    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(não remover nenhuma)")}};
    for (const QString& i : guardadas)
        opcoes.append({i, i});
    QComboBox* remocao = d.acrescentarSeletor(QStringLiteral("Remover imagem"), opcoes, QString());
    // Opened again after a refusal: what the user typed and chose, and why.
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("path"), caminho}, {QStringLiteral("nome"), remocao}}, recusada);
    d.definirConferencia([=] { return conferirCaminhoDeImagem(caminho->text(), remocao->currentData().toString()); });
    d.definirBotoes(QStringLiteral("Aplicar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const QString instalar = caminho->text().trimmed();
    const QString remover = remocao->currentData().toString();
    // What a refusal opens the dialog again on: all the user typed while
    // nothing was done, the removal alone once the image went in.
    const Dialogo::Digitacao digitada = d.digitacao();
    caminho->clear();
    const Dialogo::Digitacao soARemocao = d.digitacao();

    if (!remover.isEmpty()) {
        Dialogo confirmacao(QStringLiteral("Remover a imagem %1?").arg(remover), this);
        confirmacao.acrescentarTexto(QStringLiteral("O arquivo é apagado do equipamento. Se alguma máquina estiver com "
                                                    "ele no leitor, ela fica apontando para o vazio."),
                                     Rotulo::Atencao);
        confirmacao.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (confirmacao.exec() != QDialog::Accepted)
            return;
    }
    const QString ordem = QStringLiteral("imagens");
    if (recusarSeSomenteLeitura())
        return;
    if (instalar.isEmpty()
            ? !comecarOrdem(ordem, botaoImagens)
            : !comecarTrabalho(
                ordem, QStringLiteral("instalação da imagem %1").arg(instalar.section(QLatin1Char('/'), -1)),
                QStringLiteral("Instalando a imagem %1…").arg(instalar.section(QLatin1Char('/'), -1)), botaoImagens))
        return;

    const auto reabrirCom = [this](const Dialogo::Digitacao& oQue) {
        return [this, oQue](const dominio::ResultadoDeAlteracao& r) { abrirImagens({oQue, r}); };
    };
    // A change whose answer never came is looked for in the images read
    // again: the one installed, or the one removed. (An install followed by
    // a removal is not: found, the removal would never have gone.)
    const auto conferenciaDasImagens = [](std::function<bool(const QList<QString>&)> feita) {
        return [feita](const QObject* contexto, std::function<void(bool, bool)> responder) {
            vz::pedirIsos(contexto, [feita, responder](bool ok, const QList<QString>& isos, const QString&) {
                responder(ok, ok && feita(isos));
            });
        };
    };
    Tela::ConferenciaDoEditor conferir;
    if (instalar.isEmpty())
        conferir =
            conferenciaDasImagens([remover](const QList<QString>& isos) { return vz::imagemRemovida(isos, remover); });
    else if (remover.isEmpty())
        conferir = conferenciaDasImagens(
            [instalar](const QList<QString>& isos) { return vz::imagemInstalada(isos, instalar); });
    const dominio::AoAlterar fim = concluirEditor(reabrirCom(digitada), {}, ordem, conferir);
    // A removal the user declined at its second step ends there: the dialog
    // does not come back for it.
    const dominio::AoAlterar fimDeclinado = concluirOrdem(ordem);
    const auto declinada = [](const dominio::ResultadoDeAlteracao& r) {
        return !r.ok && r.erro.isEmpty() && r.mensagem.isEmpty();
    };
    if (instalar.isEmpty()) {
        enviarDoEditor(
            recusada, conferir,
            [this, remover, fim, fimDeclinado, declinada] {
                removerImagemComSegundoPasso(remover,
                                             [fim, fimDeclinado, declinada](const dominio::ResultadoDeAlteracao& r) {
                                                 (declinada(r) ? fimDeclinado : fim)(r);
                                             });
            },
            reabrirCom(digitada), ordem);
        return;
    }
    if (remover.isEmpty()) {
        enviarDoEditor(
            recusada, conferir, [this, instalar, fim] { vz::instalarImagem(this, instalar, fim); },
            reabrirCom(digitada), ordem);
        return;
    }
    const dominio::AoAlterar fimDaRemocao = concluirEditor(
        reabrirCom(soARemocao), {}, ordem,
        conferenciaDasImagens([remover](const QList<QString>& isos) { return vz::imagemRemovida(isos, remover); }));
    vz::instalarImagem(
        this, instalar,
        [pagina = QPointer<AbaMaquinasVirtuais>(this), remover, fim, fimDaRemocao, fimDeclinado,
         declinada](const dominio::ResultadoDeAlteracao& r) {
            if (!pagina)
                return;
            if (!r.ok) {
                fim(r);
                return;
            }
            pagina->removerImagemComSegundoPasso(
                remover,
                [remover, fimDaRemocao, fimDeclinado, declinada](const dominio::ResultadoDeAlteracao& remocao) {
                    dominio::ResultadoDeAlteracao final = remocao;
                    if (!remocao.ok)
                        final.erro = QStringLiteral("A imagem nova foi instalada, mas a %1 NÃO foi removida: %2.")
                                         .arg(remover, remocao.erro.isEmpty() ? remocao.mensagem : remocao.erro);
                    (declinada(remocao) ? fimDeclinado : fimDaRemocao)(final);
                });
        });
}

void AbaMaquinasVirtuais::removerImagemComSegundoPasso(const QString& nome, dominio::AoAlterar aoTerminar)
{
    vz::removerImagem(
        this, nome, false,
        [pagina = QPointer<AbaMaquinasVirtuais>(this), nome, aoTerminar](const dominio::ResultadoDeAlteracao& r) {
            if (!pagina)
                return;
            if (r.ok || r.codigo != QLatin1String("iso_em_uso")) {
                dominio::ResultadoDeAlteracao semCodigo = r;
                if (!dominio::desfechoIncerto(semCodigo))
                    semCodigo.codigo.clear();
                aoTerminar(semCodigo);
                return;
            }
            // After another reply's dialog; left the screen meanwhile (or a
            // later reply's dialog took its turn): the refusal is the
            // outcome, nothing more is asked.
            pagina->abrirDialogoDaResposta(
                [pagina, nome, aoTerminar, r] {
                    Dialogo d(QStringLiteral("Esta imagem está em uso"), pagina);
                    d.acrescentarTexto(escaparHtml(vz::limitarNomesDoTexto(r.erro.isEmpty() ? r.mensagem : r.erro)),
                                       Rotulo::Atencao);
                    d.acrescentarTexto(QStringLiteral("Apagando assim, essas máquinas ficam com um CD apontando "
                                                      "para o vazio e o arranque delas falha."),
                                       Rotulo::Fraco);
                    d.definirBotoes(QStringLiteral("Apagar mesmo assim"), BotaoCyber::Perigo,
                                    QStringLiteral("Cancelar"));
                    if (d.exec() != QDialog::Accepted || !pagina) {
                        aoTerminar(false, QString(), QString());
                        return;
                    }
                    if (!Tela::podeAlterar()) {
                        aoTerminar(false, QString(), dominio::kSomenteLeitura);
                        return;
                    }
                    vz::removerImagem(pagina, nome, true, [aoTerminar](const dominio::ResultadoDeAlteracao& forcada) {
                        dominio::ResultadoDeAlteracao semCodigo = forcada;
                        if (!dominio::desfechoIncerto(semCodigo))
                            semCodigo.codigo.clear();
                        aoTerminar(semCodigo);
                    });
                },
                [aoTerminar, r] {
                    dominio::ResultadoDeAlteracao semCodigo = r;
                    if (!dominio::desfechoIncerto(semCodigo))
                        semCodigo.codigo.clear();
                    aoTerminar(semCodigo);
                });
        });
}

} // namespace zuna
