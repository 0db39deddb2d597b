#include "links/EditorDeMonitor.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <climits>

namespace zuna {

namespace wd = dominio::watchdog;

namespace {

qint64 numeroOuZero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

// A warning of the module: HTML of its own (bold tags, the target already
// escaped), shown as rich text in the dialog's text size, in the danger tone.
QLabel* criarAviso()
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setOpenExternalLinks(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    const auto estilo = [l] {
        l->setFont(Tema::instancia()->fonteMono(11, false));
        l->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(Tema::qss(Tema::instancia()->perigo())));
    };
    estilo();
    QObject::connect(Tema::instancia(), &Tema::mudou, l, estilo);
    return l;
}

} // namespace

std::optional<wd::Monitor> editarMonitorDoWatchDog(QWidget* pai, const wd::Monitor& monitor, bool novo,
                                                   const avisoNoCampo::EdicaoRecusada& recusada,
                                                   Dialogo::Digitacao* digitada)
{
    QPointer<QWidget> vivo(pai);
    QPointer<Dialogo> d =
        new Dialogo(novo ? QStringLiteral("Novo monitor") : QStringLiteral("Monitor %1").arg(monitor.name), pai);
    CampoCyber* nome =
        d->acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("ex.: link do provedor"), false);
    nome->definirValor(monitor.name);
    CampoCyber* alvo = d->acrescentarCampoRotulado(QStringLiteral("Alvo"), QStringLiteral("um IP ou um nome"), false);
    alvo->definirValor(monitor.target);
    QComboBox* protocolo =
        d->acrescentarSeletor(QStringLiteral("Como testar"), wd::protocolos(),
                              monitor.protocol.isEmpty() ? QStringLiteral("icmp") : monitor.protocol);
    CampoCyber* porta = d->acrescentarCampoRotulado(QStringLiteral("Porta"),
                                                    QStringLiteral("obrigatória no tcp; vazia usa o padrão"), false);
    porta->definirValor(monitor.port > 0 ? QString::number(monitor.port) : QString());
    d->acrescentarTexto(QStringLiteral("No <b>ping</b> a porta é ignorada. No <b>tcp</b> ela é obrigatória. No "
                                       "http/https, vazia usa 80/443."),
                        Rotulo::Fraco);
    CampoCyber* intervalo =
        d->acrescentarCampoRotulado(QStringLiteral("Testar a cada (min)"), QStringLiteral("5"), false);
    intervalo->definirValor(QString::number(monitor.check_interval > 0 ? monitor.check_interval : 5));
    CampoCyber* testes =
        d->acrescentarCampoRotulado(QStringLiteral("Falhas seguidas para agir"), QStringLiteral("3"), false);
    testes->definirValor(QString::number(monitor.num_tests > 0 ? monitor.num_tests : 3));
    auto* dica = new Rotulo(QString(), 11, Rotulo::Fraco);
    dica->setObjectName(QStringLiteral("dicaDeDuracao"));
    d->acrescentarWidget(dica);
    QComboBox* acao = d->acrescentarSeletor(QStringLiteral("O que fazer quando cair"), wd::acoes(),
                                            monitor.action.isEmpty() ? QStringLiteral("log") : monitor.action);
    QLabel* avisoAcao = criarAviso();
    avisoAcao->setObjectName(QStringLiteral("avisoDaAcao"));
    d->acrescentarWidget(avisoAcao);
    QLabel* avisoAlvo = criarAviso();
    avisoAlvo->setObjectName(QStringLiteral("avisoDoAlvo"));
    d->acrescentarWidget(avisoAlvo);
    QCheckBox* ligado = d->acrescentarCaixa(QStringLiteral("Ligado (vigiando)"), novo ? true : monitor.enabled);

    const auto atualizarDica = [=] {
        const qint64 i = numeroOuZero(intervalo->valor());
        const qint64 t = numeroOuZero(testes->valor());
        dica->definirTexto(i > 0 && t > 0 ? QStringLiteral("→ o alvo pode ficar fora por até %1 antes de a ação "
                                                           "disparar.")
                                                .arg(wd::formatarMinutos(i * t))
                                          : QString());
    };
    const auto atualizarAvisos = [=] {
        const QString a = acao->currentData().toString();
        avisoAcao->setText(wd::avisoDaAcao(a));
        avisoAcao->setVisible(!avisoAcao->text().isEmpty());
        avisoAlvo->setText(wd::avisoDeAlvoPublico(alvo->valor(), a));
        avisoAlvo->setVisible(!avisoAlvo->text().isEmpty());
        // A warning that appears makes room for itself instead of squeezing the rows.
        for (QLabel* l : {avisoAcao, avisoAlvo})
            l->setMinimumHeight(l->text().isEmpty() ? 0 : l->heightForWidth(qMax(l->width(), 420)));
        if (QWidget* janela = avisoAcao->window(); janela && janela->isVisible())
            janela->adjustSize();
    };
    QObject::connect(intervalo, &QLineEdit::textChanged, dica, atualizarDica);
    QObject::connect(testes, &QLineEdit::textChanged, dica, atualizarDica);
    QObject::connect(acao, &QComboBox::currentIndexChanged, avisoAcao, atualizarAvisos);
    QObject::connect(alvo, &QLineEdit::textChanged, avisoAcao, atualizarAvisos);
    atualizarDica();
    atualizarAvisos();

    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(*d,
                                 {{QStringLiteral("name"), nome},
                                  {QStringLiteral("target"), alvo},
                                  {QStringLiteral("port"), porta},
                                  {QStringLiteral("check_interval"), intervalo},
                                  {QStringLiteral("num_tests"), testes}},
                                 recusada);
    d->definirConferencia([=]() -> QString {
        for (const QString& m : {wd::validarNome(nome->valor()), wd::validarAlvo(alvo->valor()),
                                 wd::validarPorta(protocolo->currentData().toString(), porta->valor()),
                                 wd::validarIntervalo(intervalo->valor()), wd::validarTestes(testes->valor())})
            if (!m.isEmpty())
                return m;
        return {};
    });
    d->definirBotoes(novo ? QStringLiteral("Criar monitor") : QStringLiteral("Gravar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    if (!vivo)
        return std::nullopt;
    if (!d || resultado != QDialog::Accepted) {
        delete d.data();
        return std::nullopt;
    }
    wd::Monitor salvar = monitor;
    salvar.name = nome->valor().trimmed();
    salvar.target = alvo->valor().trimmed();
    salvar.protocol = protocolo->currentData().toString();
    salvar.action = acao->currentData().toString();
    salvar.enabled = ligado->isChecked();
    salvar.check_interval = int(numeroOuZero(intervalo->valor()));
    salvar.num_tests = int(numeroOuZero(testes->valor()));
    salvar.port = porta->valor().trimmed().isEmpty()
        ? wd::portaPadrao(salvar.protocol)
        : int(numeroOuZero(porta->valor()) <= INT_MAX ? numeroOuZero(porta->valor()) : 0);
    if (novo)
        salvar.id.clear();
    if (digitada)
        *digitada = d->digitacao();
    delete d.data();
    return salvar;
}

} // namespace zuna
