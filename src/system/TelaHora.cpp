#include "system/TelaHora.h"

#include "core/Sessao.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <memory>

namespace zuna {

namespace hr = dominio::hora;

namespace {

const QString kDicaManual = QStringLiteral("AAAA-MM-DD HH:MM");
const QString kNtpNaoLido = QStringLiteral("o estado do NTP não foi lido do equipamento.");
const QString kSemNtpdate = QStringLiteral("Este equipamento não tem a ferramenta de sincronização instalada — só "
                                           "dá para ligar o serviço ou acertar à mão.");

Rotulo* textoFraco(const QString& texto, QWidget* pai)
{
    auto* r = new Rotulo(texto, 11, Rotulo::Fraco, pai);
    r->definirQuebraDeLinha(true);
    return r;
}

// A panel with its content column (no margins, the given spacing).
std::pair<PainelCyber*, QVBoxLayout*> painelComColuna(const QString& titulo, int espacamento)
{
    auto* painel = new PainelCyber(titulo);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(espacamento);
    painel->definirConteudo(conteudo);
    return {painel, coluna};
}

} // namespace

TelaHora::TelaHora(QWidget* pai) : Tela(QStringLiteral("hora"), QStringLiteral("Hora"), pai)
{
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    relogioMonotonicoMs = [relogio] { return relogio->elapsed(); };
    montar();
}

QDateTime TelaHora::lerDataHora(const QString& texto)
{
    if (texto.size() != 19 || texto.at(10) != QLatin1Char(' '))
        return {};
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime hora = QTime::fromString(texto.mid(11), QStringLiteral("HH:mm:ss"));
    if (!data.isValid() || !hora.isValid())
        return {};
    return QDateTime(data, hora, Qt::UTC);
}

void TelaHora::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(12);

    raiz->addWidget(linhaDeAviso());

    auto* linha = new QHBoxLayout();
    linha->setSpacing(12);
    linha->addWidget(montarRelogio(), 1);
    linha->addWidget(montarFuso(), 1);
    raiz->addLayout(linha);
    raiz->addWidget(montarNtp());
    raiz->addWidget(montarAjusteManual());
    raiz->addStretch(1);
}

QWidget* TelaHora::montarRelogio()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("RELÓGIO DO EQUIPAMENTO"), 6);
    QWidget* conteudo = coluna->parentWidget();
    rotuloHora = new Rotulo(QStringLiteral("--:--:--"), 34, Rotulo::Ciano, conteudo);
    rotuloHora->definirNegrito(true);
    rotuloHora->definirBrilho(true);
    rotuloData = new Rotulo(QString(), 13, Rotulo::Texto, conteudo);
    rotuloFuso = new Rotulo(QString(), 11, Rotulo::Fraco, conteudo);
    rotuloFuso->definirCorte(true);
    rotuloTempoNoAr = new Rotulo(QString(), 11, Rotulo::Fraco, conteudo);
    rotuloTempoNoAr->definirCorte(true);
    coluna->addWidget(rotuloHora);
    coluna->addWidget(rotuloData);
    coluna->addWidget(rotuloFuso);
    coluna->addWidget(rotuloTempoNoAr);
    coluna->addStretch(1);
    return painel;
}

QWidget* TelaHora::montarFuso()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("FUSO HORÁRIO"), 8);
    QWidget* conteudo = coluna->parentWidget();
    coluna->addWidget(textoFraco(
        QStringLiteral("O fuso decide a hora que aparece nos registros e nas regras com horário."), conteudo));
    seletorDeFuso = new QComboBox(conteudo);
    // Named by what it chooses, not by the zone it shows.
    seletorDeFuso->setAccessibleName(QStringLiteral("Fuso horário"));
    seletorDeFuso->setFont(Tema::instancia()->fonteMono(12, false));
    seletorDeFuso->setStyleSheet(Tema::instancia()->estiloSeletor());
    seletorDeFuso->setMaxVisibleItems(18);
    connect(seletorDeFuso, &QComboBox::activated, this, [this] { fusoEscolhido = true; });
    connect(Tema::instancia(), &Tema::mudou, seletorDeFuso, [this] {
        seletorDeFuso->setFont(Tema::instancia()->fonteMono(12, false));
        seletorDeFuso->setStyleSheet(Tema::instancia()->estiloSeletor());
    });
    coluna->addWidget(seletorDeFuso);
    auto* linha = new QHBoxLayout();
    linha->addStretch(1);
    botaoAplicarFuso = new BotaoCyber(QStringLiteral("Aplicar fuso"), BotaoCyber::Primaria, conteudo);
    connect(botaoAplicarFuso, &BotaoCyber::clicked, this, &TelaHora::salvarFuso);
    linha->addWidget(botaoAplicarFuso);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    return painel;
}

QWidget* TelaHora::montarNtp()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("SINCRONIZAÇÃO AUTOMÁTICA (NTP)"), 8);
    QWidget* conteudo = coluna->parentWidget();
    coluna->addWidget(textoFraco(
        QStringLiteral("É o jeito recomendado: o equipamento acerta o relógio sozinho e não volta a atrasar."),
        conteudo));

    auto* selos = new QHBoxLayout();
    selos->setSpacing(8);
    seloServico = new Selo(QStringLiteral("—"), Selo::Fraco, conteudo);
    seloBoot = new Selo(QStringLiteral("—"), Selo::Fraco, conteudo);
    seloServico->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    seloBoot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    selos->addWidget(seloServico);
    selos->addWidget(seloBoot);
    selos->addStretch(1);
    botaoServico = new BotaoCyber(QStringLiteral("Ligar agora"), BotaoCyber::Primaria, conteudo);
    botaoBoot = new BotaoCyber(QStringLiteral("Ligar no boot"), BotaoCyber::Neutra, conteudo);
    connect(botaoServico, &BotaoCyber::clicked, this, &TelaHora::alternarServico);
    connect(botaoBoot, &BotaoCyber::clicked, this, &TelaHora::alternarBoot);
    selos->addWidget(botaoServico);
    selos->addWidget(botaoBoot);
    coluna->addLayout(selos);

    auto* sincronizar = new QHBoxLayout();
    sincronizar->setSpacing(8);
    sincronizar->addWidget(new Rotulo(QStringLiteral("Acertar uma vez agora, usando"), 11, Rotulo::Fraco, conteudo));
    campoServidor = new CampoCyber(QStringLiteral("servidor (vazio = o padrão do equipamento)"), conteudo);
    sincronizar->addWidget(campoServidor, 1);
    botaoSincronizar = new BotaoCyber(QStringLiteral("Sincronizar"), BotaoCyber::Neutra, conteudo);
    connect(botaoSincronizar, &BotaoCyber::clicked, this, &TelaHora::sincronizarAgora);
    sincronizar->addWidget(botaoSincronizar);
    coluna->addLayout(sincronizar);

    avisoSemNtpdate = new Rotulo(kSemNtpdate, 11, Rotulo::Atencao, conteudo);
    avisoSemNtpdate->definirQuebraDeLinha(true);
    avisoSemNtpdate->hide();
    coluna->addWidget(avisoSemNtpdate);
    return painel;
}

QWidget* TelaHora::montarAjusteManual()
{
    auto [painel, coluna] = painelComColuna(QStringLiteral("ACERTAR À MÃO"), 8);
    QWidget* conteudo = coluna->parentWidget();
    coluna->addWidget(textoFraco(QStringLiteral("Use só quando o equipamento não tem como alcançar um servidor de "
                                                "horário. O relógio acertado à mão volta a atrasar com o tempo."),
                                 conteudo));
    auto* linha = new QHBoxLayout();
    linha->setSpacing(8);
    campoManual = new CampoCyber(kDicaManual, conteudo);
    linha->addWidget(campoManual, 1);
    botaoAcertar = new BotaoCyber(QStringLiteral("Acertar relógio"), BotaoCyber::Atencao, conteudo);
    connect(botaoAcertar, &BotaoCyber::clicked, this, &TelaHora::confirmarAjusteManual);
    linha->addWidget(botaoAcertar);
    coluna->addLayout(linha);
    return painel;
}

void TelaHora::aoEntrar()
{
    foco::definirDisponivel(botaoAcertar, Tela::podeAlterar());
    atualizarBotaoDoFuso();
    atualizarBotoesDoNtp();
    recarregar();
    if (idDoRelogio == 0)
        idDoRelogio = startTimer(1000, Qt::CoarseTimer);
    if (!fusosPedidos) {
        fusosPedidos = true;
        hr::pedirFusos(this, [this](bool ok, const hr::Fusos& f, const QString& erro) {
            if (ok) {
                aplicarFusos(f);
                return;
            }
            fusosPedidos = false;
            mostrarErroDeLeitura(erro);
        });
    }
}

void TelaHora::aoSair()
{
    if (idDoRelogio != 0) {
        killTimer(idDoRelogio);
        idDoRelogio = 0;
    }
}

void TelaHora::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() != idDoRelogio || idDoRelogio == 0) {
        Tela::timerEvent(evento);
        return;
    }
    mostrarHora();
}

void TelaHora::mostrarHora()
{
    if (!horaBase.isValid())
        return;
    const qint64 segundos = (relogioMonotonicoMs() - marcoDaBaseMs) / 1000;
    const QDateTime agora = horaBase.addSecs(segundos);
    rotuloHora->definirTexto(agora.toString(QStringLiteral("HH:mm:ss")));
    rotuloData->definirTexto(agora.toString(QStringLiteral("dd/MM/yyyy")));
}

void TelaHora::recarregar()
{
    leituraDoEstadoFalhou = false;
    hr::pedirEstado(this, [this](bool ok, const hr::Estado& e, const QString& erro) {
        leituraDoEstadoFalhou = !ok;
        if (ok) {
            aplicarEstado(e);
            return;
        }
        // What an earlier read said of the service may no longer hold: the
        // switches wait for a read that comes.
        estado.valido = false;
        atualizarBotaoDoFuso();
        atualizarBotoesDoNtp();
        mostrarErroDeLeitura(erro);
    });
}

void TelaHora::aplicarEstado(const hr::Estado& e)
{
    estado = e;
    selecionarFusoLido();
    atualizarBotaoDoFuso();
    horaBase = lerDataHora(e.dataHora);
    marcoDaBaseMs = relogioMonotonicoMs();
    if (horaBase.isValid()) {
        mostrarHora();
    } else {
        rotuloHora->definirTexto(e.dataHoraBr.isEmpty() ? e.dataHora : e.dataHoraBr);
        rotuloData->definirTexto(QString());
    }
    rotuloFuso->definirTexto(QStringLiteral("Fuso: %1  (%2)").arg(e.nomeDoFuso, e.fuso));
    definirDicaSimples(rotuloFuso, rotuloFuso->texto());
    rotuloTempoNoAr->definirTexto(e.tempoNoAr);
    definirDicaSimples(rotuloTempoNoAr, e.tempoNoAr);

    seloServico->definirTexto(e.ntpRodando ? QStringLiteral("SINCRONIZANDO") : QStringLiteral("DESLIGADO"));
    seloServico->definirTom(e.ntpRodando ? Selo::Ok : Selo::Fraco);
    seloBoot->definirTexto(e.ntpNoBoot ? QStringLiteral("LIGA NO BOOT") : QStringLiteral("NÃO LIGA NO BOOT"));
    seloBoot->definirTom(e.ntpNoBoot ? Selo::Ok : Selo::Atencao);
    botaoServico->setText(e.ntpRodando ? QStringLiteral("Desligar agora") : QStringLiteral("Ligar agora"));
    botaoServico->definirVariante(e.ntpRodando ? BotaoCyber::Atencao : BotaoCyber::Primaria);
    botaoBoot->setText(e.ntpNoBoot ? QStringLiteral("Não ligar no boot") : QStringLiteral("Ligar no boot"));
    atualizarBotoesDoNtp();

    avisoSemNtpdate->setVisible(!e.temNtpdate);

    if (campoManual->valor().isEmpty())
        campoManual->setPlaceholderText(e.dataHoraCurta.isEmpty() ? kDicaManual : e.dataHoraCurta);
}

void TelaHora::aplicarFusos(const hr::Fusos& f)
{
    seletorDeFuso->clear();
    for (const QString& zona : f.zonas)
        acrescentarItem(seletorDeFuso, zona, zona);
    fusosLidos = true;
    fusoDaLista = f.atual;
    fusoEscolhido = false;
    selecionarFusoLido();
    atualizarBotaoDoFuso();
}

void TelaHora::selecionarFusoLido()
{
    if (!fusosLidos || fusoEscolhido)
        return;
    const QString alvo = estado.valido && !estado.nomeDoFuso.isEmpty() ? estado.nomeDoFuso : fusoDaLista;
    if (alvo.isEmpty())
        return;
    // The extra item of an earlier read goes: zone names hold no blanks.
    const int antigo = seletorDeFuso->findText(QStringLiteral(" (atual)"), Qt::MatchEndsWith);
    if (antigo >= 0 && seletorDeFuso->itemData(antigo).toString() != alvo)
        seletorDeFuso->removeItem(antigo);
    int i = seletorDeFuso->findData(alvo);
    if (i < 0) {
        // A zone the list lacks (an old alias, a zone added later) is shown as
        // it is, so the box never claims another zone the appliance is not in.
        acrescentarItem(seletorDeFuso, QStringLiteral("%1 (atual)").arg(alvo), alvo);
        i = seletorDeFuso->count() - 1;
    }
    seletorDeFuso->setCurrentIndex(i);
}

void TelaHora::atualizarBotaoDoFuso()
{
    foco::definirDisponivel(botaoAplicarFuso, podeAlterar() && fusosLidos && estado.valido);
}

// Each switch of the service sends the opposite of the state read: without
// that read it has nothing to turn.
void TelaHora::atualizarBotoesDoNtp()
{
    for (BotaoCyber* b : {botaoServico, botaoBoot}) {
        if (!podeAlterar()) {
            foco::definirDisponivel(b, false);
        } else if (!estado.valido) {
            desabilitarComMotivo(b, b == botaoServico ? QStringLiteral("Ligar ou desligar o NTP")
                                                      : QStringLiteral("Ligar ou não o NTP no boot"),
                                 kNtpNaoLido);
        } else {
            foco::definirDisponivel(b, true);
            b->setToolTip(QString());
        }
    }
    // Whether the tool that synchronises once is there comes with the same
    // read: until it came, a click would call a tool that may be missing.
    if (podeAlterar() && !estado.valido) {
        desabilitarComMotivo(botaoSincronizar, QStringLiteral("Sincronizar agora"), kNtpNaoLido);
    } else {
        foco::definirDisponivel(botaoSincronizar, estado.temNtpdate && podeAlterar());
        botaoSincronizar->setToolTip(QString());
    }
}

bool TelaHora::recusarSemEstadoDoNtp()
{
    if (estado.valido)
        return false;
    mostrarAviso(leituraDaTabela::semALeitura(
                     leituraDoEstadoFalhou, QStringLiteral("o estado do NTP"),
                     QStringLiteral("O estado do NTP ainda não foi lido do equipamento; aguarde a leitura.")),
                 Rotulo::Atencao);
    return true;
}

void TelaHora::salvarFuso()
{
    if (recusarSeSomenteLeitura())
        return;
    // Without the zone the appliance is in and the list it offers, the box
    // shows no real choice: nothing is sent.
    if (!fusosLidos || !estado.valido) {
        // A failed read of either (the zones' is asked again only on entering).
        const bool falhou = (!estado.valido && leituraDoEstadoFalhou) || (!fusosLidos && !fusosPedidos);
        mostrarAviso(leituraDaTabela::semALeitura(
                         falhou, QStringLiteral("o fuso do equipamento"),
                         QStringLiteral("O fuso do equipamento ainda não foi lido; aguarde a leitura.")),
                     Rotulo::Atencao);
        return;
    }
    const QString zona = seletorDeFuso->currentData().toString();
    if (zona.isEmpty())
        return;
    if (zona == estado.nomeDoFuso) {
        mostrarAviso(QStringLiteral("O equipamento já está em %1.").arg(zona), Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(QStringLiteral("fuso"), botaoAplicarFuso))
        return;
    hr::definirFuso(this, zona, concluirOrdem(QStringLiteral("fuso")));
}

void TelaHora::alternarServico()
{
    if (recusarSeSomenteLeitura() || recusarSemEstadoDoNtp()
        || !comecarOrdem(QStringLiteral("servico"), botaoServico))
        return;
    hr::ntpServico(this, estado.ntpRodando ? 1 : 0, concluirOrdem(QStringLiteral("servico")));
}

void TelaHora::alternarBoot()
{
    if (recusarSeSomenteLeitura() || recusarSemEstadoDoNtp() || !comecarOrdem(QStringLiteral("boot"), botaoBoot))
        return;
    hr::ntpBoot(this, !estado.ntpNoBoot, concluirOrdem(QStringLiteral("boot")));
}

void TelaHora::sincronizarAgora()
{
    if (recusarSeSomenteLeitura() || recusarSemEstadoDoNtp())
        return;
    if (!estado.temNtpdate) {
        mostrarAviso(kSemNtpdate, Rotulo::Perigo);
        return;
    }
    const QString servidor = campoServidor->valor();
    // The tool hands the word to its synchronisation program, which would take "-x" for an option.
    if (servidor.trimmed().startsWith(QLatin1Char('-'))) {
        mostrarAviso(QStringLiteral("Informe o nome ou o endereço do servidor."), Rotulo::Perigo);
        return;
    }
    if (!comecarOrdem(QStringLiteral("sincronizar"), botaoSincronizar))
        return;
    mostrarAviso(QStringLiteral("Sincronizando…"), Rotulo::Ok);
    hr::ntpSincronizar(this, servidor, concluirOrdem(QStringLiteral("sincronizar")));
}

void TelaHora::confirmarAjusteManual()
{
    if (recusarSeSomenteLeitura())
        return;
    const QString texto = campoManual->valor().trimmed();
    const QString erro = hr::validarDataHora(texto);
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Acertar o relógio do equipamento?"), this);
    d.acrescentarTexto(QStringLiteral("O relógio vai passar para <b>%1</b>.").arg(escaparHtml(texto)), Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Mexer no relógio afeta o carimbo dos registros, a validade de certificados e as "
                                      "regras que dependem de horário. Se o equipamento alcança a internet, "
                                      "<b>prefira a sincronização automática</b>."),
                       Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Um salto grande também pode <b>encerrar esta sessão</b> — o Zuna Box precisaria "
                                      "reconectar."),
                       Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Acertar relógio"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    if (!comecarOrdem(QStringLiteral("acertar"), botaoAcertar))
        return;
    hr::definirHora(this, texto, concluirOrdem(QStringLiteral("acertar"), [this](const dominio::ResultadoDeAlteracao& r) {
                        if (r.ok)
                            campoManual->clear();
                    }));
}

} // namespace zuna
