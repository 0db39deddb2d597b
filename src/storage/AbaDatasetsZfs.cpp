#include "storage/AbaDatasetsZfs.h"

#include "core/Formatos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

namespace {

using Opcoes = QList<std::pair<QString, QString>>;

const Opcoes& compressoesDeCriacao()
{
    static const Opcoes opcoes{{QStringLiteral("lz4"), QStringLiteral("LZ4 — recomendado, rápido")},
                               {QStringLiteral("zstd"), QStringLiteral("ZSTD — comprime mais, usa mais processador")},
                               {QStringLiteral("gzip"), QStringLiteral("GZIP — comprime ao máximo, é lento")},
                               {QStringLiteral("off"), QStringLiteral("Sem compressão")}};
    return opcoes;
}

// The value of the "(atual)" entry: it changes nothing.
const QString kSemMudanca;

Opcoes compressoesDeAjuste(const QString& atual)
{
    return {{kSemMudanca, QStringLiteral("%1  (atual)").arg(atual.isEmpty() ? QStringLiteral("off") : atual)},
            {QStringLiteral("off"), QStringLiteral("desligada")},
            {QStringLiteral("lz4"), QStringLiteral("lz4  (rápida, o padrão)")},
            {QStringLiteral("zstd"), QStringLiteral("zstd  (comprime mais, custa CPU)")},
            {QStringLiteral("gzip"), QStringLiteral("gzip  (comprime muito, lenta)")},
            {QStringLiteral("gzip-9"), QStringLiteral("gzip-9  (o máximo, muito lenta)")},
            {QStringLiteral("lzjb"), QStringLiteral("lzjb  (antiga)")}};
}

const Opcoes& tresEstados()
{
    static const Opcoes opcoes{{QString(), QStringLiteral("(não mexer)")},
                               {QStringLiteral("on"), QStringLiteral("ligado")},
                               {QStringLiteral("off"), QStringLiteral("desligado")}};
    return opcoes;
}

QString chaveDoAjuste(const QString& dataset)
{
    return QStringLiteral("zfs:dataset-set:") + dataset;
}

// The first text of `textos` that does not fit on one line: its message.
QString conferirLinhas(const QList<CampoCyber*>& campos)
{
    for (CampoCyber* c : campos) {
        const QString problema = zfs::validarUmaLinha(c->valor());
        if (!problema.isEmpty())
            return problema;
    }
    return QString();
}

} // namespace

AbaDatasetsZfs::AbaDatasetsZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    botaoCriarDataset = new BotaoCyber(QStringLiteral("CRIAR DATASET"), BotaoCyber::Primaria, this);
    botaoCriarDataset->definirCompacto(true);
    connect(botaoCriarDataset, &QAbstractButton::clicked, this, [this] { abrirCriarDataset(); });
    caixa->addWidget(montarCabecalho(QStringLiteral("DATASETS_ZFS"), {botaoCriarDataset}, this));

    tabelaDeDatasets = criarTabela(this,
                                   {QStringLiteral("Nome"), QStringLiteral("Usado"), QStringLiteral("Disponível"),
                                    QStringLiteral("Compressão"), QStringLiteral("Ratio"), QStringLiteral("Montado em"),
                                    QStringLiteral("Ações")});
    tabelaDeDatasets->definirMensagemVazia(QStringLiteral("Nenhum dataset. Datasets moram dentro de um pool."));
    tabelaDeDatasets->definirColunaDoNome(ColNome);
    // A dataset's name is a path ("tank/dados/financeiro"): its last
    // components tell it apart.
    tabelaDeDatasets->definirTipoDaColuna(ColNome, TipoDeColuna::Caminho);
    tabelaDeDatasets->definirTipoDaColuna(ColUsado, TipoDeColuna::Numero);
    tabelaDeDatasets->definirTipoDaColuna(ColDisponivel, TipoDeColuna::Numero);
    tabelaDeDatasets->definirTipoDaColuna(ColRatio, TipoDeColuna::Numero);
    tabelaDeDatasets->definirTipoDaColuna(ColMontadoEm, TipoDeColuna::Caminho);
    soltarAoDeixar(tabelaDeDatasets, this, [this] {
        ++leituras;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeDatasets, {}));
    });
    caixa->addWidget(tabelaDeDatasets, 1);
}

void AbaDatasetsZfs::recarregar()
{
    indisponiveisSeSomenteLeitura({botaoCriarDataset});
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirDatasets(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<zfs::Dataset>& datasets, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDeDatasets->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarDatasets(datasets, std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(datasets.ilegiveis, QStringLiteral("dataset"),
                                                        QStringLiteral("datasets"), false),
                              Rotulo::Atencao);
        },
        [linhas](const QList<zfs::Dataset>& datasets) {
            *linhas = tabelaEmLote::linhasDe<zfs::Dataset>(datasets, &AbaDatasetsZfs::linhaDoDataset);
        });
    zfs::pedirPools(this, [this, vez](bool ok, const QList<zfs::Pool>& pools, const QString&) {
        if (vez != leituras)
            return;
        if (ok)
            listaDePools = pools;
    });
}

LinhaDaTabela AbaDatasetsZfs::linhaDoDataset(const zfs::Dataset& d)
{
    LinhaDaTabela l;
    l.textos = {d.nome,       formatarTamanho(d.usado), formatarTamanho(d.disponivel),
                d.compressao, d.taxaDeCompressao,       d.pontoDeMontagem,
                QString()};
    return l;
}

void AbaDatasetsZfs::aplicarDatasets(const QList<zfs::Dataset>& datasets)
{
    aplicarDatasets(datasets, tabelaEmLote::linhasDe<zfs::Dataset>(datasets, &AbaDatasetsZfs::linhaDoDataset));
}

void AbaDatasetsZfs::aplicarDatasets(const QList<zfs::Dataset>& datasets, QList<LinhaDaTabela> linhas)
{
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeDatasets, datasets));
    const bool podeAlterar = Tela::podeAlterar();
    // The row's actions act on the dataset the row showed (a copy taken now).
    tabelaDeDatasets->definirAcoes(ColAcoes, [this, datasets, podeAlterar](int r) {
        const zfs::Dataset dataset = datasets.value(r);
        const QString nome = dataset.nome;
        AcaoDaLinha ajustar = acaoDeTexto(
            QStringLiteral("Ajustar"), BotaoCyber::Neutra, podeAlterar, [this, dataset] { this->ajustar(dataset); },
            QStringLiteral("Compressão, cota e as outras propriedades"));
        ajustar.principal = true;
        return QList<AcaoDaLinha>{acaoDeTexto(QStringLiteral("Snapshot"), BotaoCyber::Neutra, podeAlterar,
                                              [this, nome] { criarSnapshotDe(nome); }),
                                  ajustar,
                                  acaoDeTexto(QStringLiteral("Destruir"), BotaoCyber::Perigo, podeAlterar,
                                              [this, nome] { destruirDataset(nome); })};
    });
    tabelaDeDatasets->preencherEmLote(std::move(linhas));
}

void AbaDatasetsZfs::abrirCriarDataset(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (listaDePools.isEmpty()) {
        mostrarAviso(QStringLiteral("Crie um pool antes: datasets moram dentro de um pool."), Rotulo::Perigo);
        return;
    }
    QString nome;
    QString compressao;
    QString cota;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Criar dataset"), this);
        d.acrescentarTexto(QStringLiteral("Um dataset é uma pasta dentro do pool, com as próprias regras de "
                                          "compressão e limite de espaço."),
                           Rotulo::Texto);
        CampoCyber* campoNome = d.acrescentarCampoRotulado(
            QStringLiteral("Nome"), QStringLiteral("nome completo (ex: %1/dados)").arg(listaDePools.first().nome),
            false);
        QComboBox* escolha =
            d.acrescentarSeletor(QStringLiteral("Compressão"), compressoesDeCriacao(), QStringLiteral("lz4"));
        CampoCyber* campoCota = d.acrescentarCampoRotulado(
            QStringLiteral("Cota"), QStringLiteral("limite de espaço (ex: 10G — vazio = sem limite)"), false);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d,
                                     {{QStringLiteral("name"), campoNome},
                                      {QStringLiteral("compression"), escolha},
                                      {QStringLiteral("quota"), campoCota}},
                                     recusada);
        d.definirConferencia([campoNome, campoCota]() -> QString {
            const QString n = campoNome->valor().trimmed();
            if (n.isEmpty())
                return QStringLiteral("Informe o nome do dataset.");
            if (!n.contains(QLatin1Char('/')))
                return QStringLiteral("O nome precisa começar pelo pool, no formato pool/nome.");
            return conferirLinhas({campoNome, campoCota});
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        nome = campoNome->valor().trimmed();
        compressao = escolha->currentData().toString();
        cota = campoCota->valor().trimmed();
        digitada = d.digitacao();
    }
    const QString chave = QStringLiteral("zfs:dataset-criar");
    if (!comecarOrdem(chave, botaoCriarDataset))
        return;
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirCriarDataset({digitada, r}); };
    // A creation whose answer never came is looked for in the datasets as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<zfs::Dataset>>(
        [](const QObject* contexto, zfs::AoLerLista<zfs::Dataset> aoLer) {
            zfs::pedirDatasets(contexto, std::move(aoLer));
        },
        [nome, compressao, cota](const QList<zfs::Dataset>& lista) {
            return zfs::datasetNaLista(lista, nome, compressao, cota);
        });
    enviarDoEditor(
        recusada, conferir,
        [this, nome, compressao, cota, reabrir, chave, conferir] {
            zfs::criarDataset(this, nome, compressao, cota, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaDatasetsZfs::criarSnapshotDe(const QString& dataset, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString nome;
    bool recursivo = true;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Criar snapshot de %1").arg(dataset), this);
        d.acrescentarTexto(QStringLiteral("Uma \"foto\" do dataset agora. É instantânea e ocupa só o que mudar daqui "
                                          "para a frente."),
                           Rotulo::Texto);
        CampoCyber* campo =
            d.acrescentarCampoRotulado(QStringLiteral("Snapshot"), QStringLiteral("nome do snapshot"), false);
        QCheckBox* tudo = d.acrescentarCaixa(QStringLiteral("Incluir tudo que está dentro dele"), true);
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}}, recusada);
        d.definirConferencia([campo]() -> QString {
            if (campo->valor().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao snapshot.");
            return conferirLinhas({campo});
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        nome = campo->valor().trimmed();
        recursivo = tudo->isChecked();
        digitada = d.digitacao();
    }
    const QString chave = QStringLiteral("zfs:snapshot-criar:") + dataset;
    if (!comecarOrdem(chave))
        return;
    const auto reabrir = [this, dataset, digitada](const dominio::ResultadoDeAlteracao& r) {
        criarSnapshotDe(dataset, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = pecaszfs::conferenciaDoSnapshot(dataset, nome);
    enviarDoEditor(
        recusada, conferir,
        [this, dataset, nome, recursivo, reabrir, chave, conferir] {
            zfs::criarSnapshot(this, dataset, nome, recursivo, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaDatasetsZfs::ajustar(const zfs::Dataset& dataset, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QList<Mudanca> mudancas;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Ajustar %1").arg(dataset.nome), this);
        d.acrescentarTexto(QStringLiteral("Em uso agora: <b>%1</b>. Só o que for mudado aqui é enviado ao equipamento.")
                               .arg(escaparHtml(formatarTamanho(dataset.usado))),
                           Rotulo::Fraco);
        QComboBox* compressao =
            d.acrescentarSeletor(QStringLiteral("Compressão"), compressoesDeAjuste(dataset.compressao), kSemMudanca);
        d.acrescentarTexto(QStringLiteral("Vale para o que for gravado <b>daqui para a frente</b> — o que já está no "
                                          "disco fica como está."),
                           Rotulo::Fraco);
        CampoCyber* cota =
            d.acrescentarCampoRotulado(QStringLiteral("Cota"), QStringLiteral("ex.: 50G, 500M, none"), false);
        cota->definirValor(dataset.cota);
        d.acrescentarTexto(QStringLiteral("Uma cota MENOR que o uso atual é aceita pelo ZFS, e a partir dela nada "
                                          "mais pode ser gravado aqui. <b>none</b> remove o limite."),
                           Rotulo::Atencao);
        CampoCyber* bloco =
            d.acrescentarCampoRotulado(QStringLiteral("Tamanho de bloco"), QStringLiteral("vazio = não mexer"), false);
        d.acrescentarTexto(QStringLiteral("128K serve para quase tudo; 16K para banco de dados; 1M para vídeo. Só "
                                          "afeta o que for gravado depois."),
                           Rotulo::Fraco);
        QComboBox* atime = d.acrescentarSeletor(QStringLiteral("Gravar último acesso"), tresEstados(), QString());
        d.acrescentarTexto(QStringLiteral("Desligado, o disco trabalha menos — o ZFS deixa de gravar a cada LEITURA."),
                           Rotulo::Fraco);
        QComboBox* somenteLeitura = d.acrescentarSeletor(QStringLiteral("Somente leitura"), tresEstados(), QString());
        d.acrescentarTexto(
            QStringLiteral("⚠️ Ligado, quem estiver gravando neste dataset passa a receber erro imediatamente."),
            Rotulo::Atencao);
        QComboBox* dedup = d.acrescentarSeletor(QStringLiteral("Deduplicação"), tresEstados(), QString());
        d.acrescentarTexto(
            QStringLiteral("⚠️ <b>CUIDADO:</b> deduplicação come memória — cerca de <b>5 GB de RAM "
                           "por TB</b> de dados. Num equipamento sem RAM sobrando, ligar isto derruba "
                           "o desempenho de tudo."),
            Rotulo::Perigo);
        CampoCyber* montagem = d.acrescentarCampoRotulado(QStringLiteral("Montado em"),
                                                          QStringLiteral("ex.: /mnt/dados, none, legacy"), false);
        montagem->definirValor(dataset.pontoDeMontagem);
        d.acrescentarTexto(QStringLiteral("Mudar o caminho DESMONTA o dataset do lugar antigo: quem estiver usando "
                                          "aquele caminho para de achar os arquivos."),
                           Rotulo::Atencao);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d,
                                     {{QStringLiteral("compression"), compressao},
                                      {QStringLiteral("quota"), cota},
                                      {QStringLiteral("recordsize"), bloco},
                                      {QStringLiteral("atime"), atime},
                                      {QStringLiteral("readonly"), somenteLeitura},
                                      {QStringLiteral("dedup"), dedup},
                                      {QStringLiteral("mountpoint"), montagem}},
                                     recusada);
        d.definirConferencia([cota, bloco, montagem] { return conferirLinhas({cota, bloco, montagem}); });
        d.definirBotoes(QStringLiteral("Ajustar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();

        // A value goes only when it is there and differs from the one read;
        // the "(atual)" entry and an emptied field change nothing.
        const auto mudou = [&mudancas](const QString& propriedade, const QString& valor, const QString* lido) {
            const QString novo = valor.trimmed();
            if (novo.isEmpty() || (lido && novo == lido->trimmed()))
                return;
            mudancas.append({propriedade, novo});
        };
        mudou(QStringLiteral("compression"), compressao->currentData().toString(), &dataset.compressao);
        mudou(QStringLiteral("quota"), cota->valor(), &dataset.cota);
        mudou(QStringLiteral("recordsize"), bloco->valor(), nullptr);
        mudou(QStringLiteral("atime"), atime->currentData().toString(), nullptr);
        mudou(QStringLiteral("readonly"), somenteLeitura->currentData().toString(), nullptr);
        mudou(QStringLiteral("dedup"), dedup->currentData().toString(), nullptr);
        mudou(QStringLiteral("mountpoint"), montagem->valor(), &dataset.pontoDeMontagem);
    }
    if (mudancas.isEmpty()) {
        mostrarAviso(QStringLiteral("Nada foi alterado."), Rotulo::Ok);
        return;
    }
    // One order from the first property to the last reply.
    if (!comecarOrdem(chaveDoAjuste(dataset.nome)))
        return;
    auto ajuste = std::make_shared<Ajuste>();
    ajuste->dataset = dataset.nome;
    ajuste->mudancas = mudancas;
    ajuste->lido = dataset;
    ajuste->digitada = digitada;
    enviarAjuste(ajuste);
}

void AbaDatasetsZfs::enviarAjuste(const std::shared_ptr<Ajuste>& ajuste)
{
    const Mudanca mudanca = ajuste->mudancas.at(ajuste->aplicadas.size());
    zfs::alterarPropriedade(
        this, ajuste->dataset, mudanca.first, mudanca.second,
        [this, ajuste, propriedade = mudanca.first](const dominio::ResultadoDeAlteracao& r) {
            const QString aplicadas = ajuste->aplicadas.join(QStringLiteral(", "));
            if (!r.ok) {
                dominio::ResultadoDeAlteracao falha = r;
                // One whose answer never came may have been made: no failure.
                const bool incerta = dominio::desfechoIncerto(r);
                falha.erro = (incerta ? QStringLiteral("Sem resposta em %1: %2") : QStringLiteral("Falhou em %1: %2"))
                                 .arg(propriedade, r.erro);
                if (!ajuste->aplicadas.isEmpty())
                    falha.erro += QStringLiteral(" — o que já foi aplicado (%1) continua valendo.").arg(aplicadas);
                // The editor opens again on what the user typed, the
                // reason of a refusal beside the property refused.
                if (!incerta)
                    falha.codigo = propriedade;
                concluirEditor(
                    [this, lido = ajuste->lido, digitada = ajuste->digitada](const dominio::ResultadoDeAlteracao& x) {
                        ajustar(lido, {digitada, x});
                    },
                    {}, chaveDoAjuste(ajuste->dataset))(falha);
                return;
            }
            ajuste->aplicadas << propriedade;
            if (ajuste->aplicadas.size() < ajuste->mudancas.size()) {
                enviarAjuste(ajuste);
                return;
            }
            dominio::ResultadoDeAlteracao feito = r;
            feito.mensagem = QStringLiteral("Ajustado: %1.").arg(ajuste->aplicadas.join(QStringLiteral(", ")));
            concluirOrdem(chaveDoAjuste(ajuste->dataset))(feito);
        });
}

void AbaDatasetsZfs::destruirDataset(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!confirmarDestruicao(
            this, QStringLiteral("Destruir o dataset %1?").arg(nome),
            QStringLiteral("O dataset <b>%1</b> e tudo que estiver nele serão apagados.").arg(escaparHtml(nome)), nome,
            QStringLiteral("Destruir o dataset")))
        return;
    const QString chave = QStringLiteral("zfs:dataset-destruir:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::destruirDataset(this, nome, concluirOrdem(chave));
}

} // namespace zuna
