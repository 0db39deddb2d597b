#include "firewall/EditorDeRegras.h"

#include "core/LinhaUnica.h"
#include "core/Sessao.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

namespace zuna {

EditorDeRegras::EditorDeRegras(QWidget* p, const QStringList& nomesDasPlacas, bool n, std::shared_ptr<Campos> campos,
                               const QString& tituloNovo, const QString& nomeDaRegra, const QString& introducao)
    : pai(p), placas(nomesDasPlacas), novo(n), comuns(std::move(campos))
{
    janela = new Dialogo(novo ? tituloNovo : QStringLiteral("Regra %1").arg(nomeDaRegra), p);
    janela->acrescentarTexto(introducao, Rotulo::Texto);
}

EditorDeRegras::~EditorDeRegras()
{
    if (janela)
        delete janela.data();
}

EditorDeRegras::Opcoes EditorDeRegras::palavras(const QStringList& lista)
{
    Opcoes o;
    for (const QString& p : lista)
        o.append({p, p});
    return o;
}

EditorDeRegras::Opcoes EditorDeRegras::opcoesDeAcoes(const QStringList& acoes, QString (*descrever)(const QString&))
{
    Opcoes o;
    for (const QString& a : acoes) {
        const QString texto = descrever(a);
        o.append({a, texto.isEmpty() ? a : QStringLiteral("%1 — %2").arg(a, texto)});
    }
    return o;
}

void EditorDeRegras::acrescentarNome(const QString& exemplo)
{
    comuns->nome = janela->acrescentarCampoRotulado(QStringLiteral("Nome da regra"), exemplo, false);
}

void EditorDeRegras::acrescentarCadeia(const Opcoes& opcoes, const QString& cadeia)
{
    comuns->cadeia =
        janela->acrescentarSeletor(QStringLiteral("Onde age (chain)"), comValorGuardado(opcoes, cadeia), cadeia);
}

void EditorDeRegras::acrescentarOrigemEDestino(const QString& exemploDeDestino)
{
    comuns->origem = janela->acrescentarCampoRotulado(QStringLiteral("Origem (de onde vem)"),
                                                      QStringLiteral("any, me, 192.168.1.0/24 ou list:NOME"), false);
    comuns->destino =
        janela->acrescentarCampoRotulado(QStringLiteral("Destino (para onde vai)"), exemploDeDestino, false);
}

void EditorDeRegras::acrescentarProtocolo(const QStringList& protocolos, const QString& guardado)
{
    const QString protocolo = guardado.isEmpty() ? QStringLiteral("any") : guardado;
    comuns->protocolo = janela->acrescentarSeletor(QStringLiteral("Protocolo"),
                                                   comValorGuardado(palavras(protocolos), protocolo), protocolo);
}

void EditorDeRegras::acrescentarPortas(bool comOrigem, const QString& exemploDeDestino)
{
    if (comOrigem)
        comuns->portaOrigem = janela->acrescentarCampoRotulado(QStringLiteral("Porta de origem"),
                                                               QStringLiteral("vazio = qualquer"), false);
    comuns->portaDestino =
        janela->acrescentarCampoRotulado(QStringLiteral("Porta de destino"), exemploDeDestino, false);
}

QComboBox* EditorDeRegras::acrescentarInterface(const QString& rotulo, const QString& guardada, const QString& dica)
{
    QComboBox* seletor = janela->acrescentarSeletor(rotulo, montarOpcoesDeInterface(placas, guardada),
                                                    guardada.isEmpty() ? QStringLiteral("any") : guardada);
    if (!dica.isEmpty())
        seletor->setToolTip(dica);
    return seletor;
}

void EditorDeRegras::acrescentarComentario()
{
    comuns->comentario = janela->acrescentarCampoRotulado(QStringLiteral("Comentário"),
                                                          QStringLiteral("descrição da regra (opcional)"), false);
}

void EditorDeRegras::acrescentarPrefixoLog(const QString& exemplo)
{
    comuns->prefixoLog = janela->acrescentarCampoRotulado(QStringLiteral("Prefixo no log"), exemplo, false);
}

void EditorDeRegras::acrescentarAgendamento(int mascara)
{
    Campos& f = *comuns;
    janela->acrescentarSecao(QStringLiteral("AGENDAMENTO (em branco = vale 24 horas por dia)"));
    f.horaInicio = janela->acrescentarCampoRotulado(QStringLiteral("Hora de início"), QStringLiteral("08:00"), false);
    f.horaFim = janela->acrescentarCampoRotulado(QStringLiteral("Hora de fim"), QStringLiteral("18:00"), false);
    f.dias = new SeletorDeDias(mascara);
    janela->acrescentarWidget(f.dias);
}

void EditorDeRegras::acrescentarAcao(const QString& rotulo, const Opcoes& opcoes, const QString& acao)
{
    Campos& f = *comuns;
    f.acao = janela->acrescentarSeletor(rotulo, comValorGuardado(opcoes, acao), acao);
    f.textoDaAcao = new Rotulo(QString(), 12, Rotulo::Fraco);
    f.textoDaAcao->definirQuebraDeLinha(true);
    janela->acrescentarWidget(f.textoDaAcao);
}

void EditorDeRegras::acrescentarPrevia()
{
    comuns->previa = criarCaixaDePrevia();
    janela->acrescentarWidget(comuns->previa.caixa);
}

void EditorDeRegras::acrescentarRegistroEHabilitada(bool registrar, bool habilitada)
{
    comuns->registrar =
        janela->acrescentarCaixa(QStringLiteral("Registrar no log quando esta regra agir"), !novo && registrar);
    comuns->habilitada = janela->acrescentarCaixa(QStringLiteral("Regra habilitada"), novo || habilitada);
}

void EditorDeRegras::ligarFormulario(const QList<QLineEdit*>& campos, const QList<QComboBox*>& seletores,
                                     const QList<QCheckBox*>& caixas, std::function<void()> pedirPrevia,
                                     std::function<void(bool)> atualizar, std::function<QString()> validar)
{
    Campos& f = *comuns;
    Dialogo* d = janela;
    f.temporizador = criarTemporizadorDePrevia(d, std::move(pedirPrevia));
    reiniciarAoMudar(f.temporizador, campos, seletores, caixas);
    QTimer* timer = f.temporizador;
    f.dias->definirAoMudar([timer] { timer->start(); });
    QObject::connect(f.acao, &QComboBox::currentIndexChanged, d, [atualizar] { atualizar(false); });
    QObject::connect(f.protocolo, &QComboBox::currentIndexChanged, d, [atualizar] { atualizar(true); });

    d->definirConferencia(std::move(validar));
    d->definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
}

bool EditorDeRegras::ajustarPortas(bool protocoloMudou)
{
    Campos& f = *comuns;
    const QString protocolo = valorDoSeletor(f.protocolo);
    protocoloMudou = protocoloMudou && protocolo != f.ultimoProtocolo;
    f.ultimoProtocolo = protocolo;
    const bool tcpOuUdp = protocolo == QLatin1String("tcp") || protocolo == QLatin1String("udp");
    bool portas = tcpOuUdp;
    if (!tcpOuUdp) {
        if (protocoloMudou) {
            if (f.portaOrigem)
                f.portaOrigem->clear();
            f.portaDestino->clear();
        } else {
            portas = (f.portaOrigem && !f.portaOrigem->text().isEmpty()) || !f.portaDestino->text().isEmpty();
        }
    }
    if (f.portaOrigem)
        Dialogo::mostrarLinhaDe(f.portaOrigem, portas);
    Dialogo::mostrarLinhaDe(f.portaDestino, portas);
    return tcpOuUdp;
}

void EditorDeRegras::trocarCadeia(const std::function<Opcoes(const QString&)>& opcoesDaCadeia,
                                  const std::function<void(bool)>& atualizar)
{
    Campos& f = *comuns;
    const QString anterior = valorDoSeletor(f.acao);
    {
        const QSignalBlocker bloqueio(f.acao);
        f.acao->clear();
        for (const auto& [v, texto] : opcoesDaCadeia(valorDoSeletor(f.cadeia)))
            acrescentarItem(f.acao, texto, v);
        const int i = f.acao->findData(anterior);
        f.acao->setCurrentIndex(i >= 0 ? i : 0);
    }
    atualizar(false);
}

dominio::AoLer<dominio::regras::Previsao> EditorDeRegras::aoPrever() const
{
    std::shared_ptr<Campos> f = comuns;
    return [f](bool ok, const dominio::regras::Previsao& p, const QString& erro) {
        if (ok)
            mostrarPrevia(f->previa, p.descricao, p.comandos, p.gera_regra);
        else
            mostrarErroDePrevia(f->previa, erro);
    };
}

bool EditorDeRegras::executarDialogo()
{
    comuns->temporizador->start(); // the first preview, about 400 ms after opening
    const int resultado = janela->exec();
    if (!pai || !janela || resultado != QDialog::Accepted)
        return false;
    confirmada = janela->digitacao();
    return true;
}

void EditorDeRegras::reabrirCom(const QList<std::pair<QString, QVariant>>& digitada,
                                const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusa.ok || !janela)
        return;
    janela->devolverDigitacao(digitada);
    const Campos& f = *comuns;
    avisoNoCampo::mostrarRecusa(*janela,
                                {{QStringLiteral("name"), f.nome},
                                 {QStringLiteral("chain"), f.cadeia},
                                 {QStringLiteral("action"), f.acao},
                                 {QStringLiteral("protocol"), f.protocolo},
                                 {QStringLiteral("src_address"), f.origem},
                                 {QStringLiteral("dst_address"), f.destino},
                                 {QStringLiteral("src_port"), f.portaOrigem},
                                 {QStringLiteral("dst_port"), f.portaDestino},
                                 {QStringLiteral("comment"), f.comentario},
                                 {QStringLiteral("log_prefix"), f.prefixoLog},
                                 {QStringLiteral("time_start"), f.horaInicio},
                                 {QStringLiteral("time_end"), f.horaFim}},
                                recusa);
}

bool EditorDeRegras::alcancaASessao(const std::function<bool(const QString&, int)>& alcanca)
{
    return alcanca(Sessao::instancia()->equipamento(), Sessao::instancia()->porta());
}

bool EditorDeRegras::aceitarAviso(const AvisoDeAcesso& a)
{
    QPointer<Dialogo> aviso = new Dialogo(a.titulo, pai);
    aviso->acrescentarTexto(a.texto.arg(escaparHtml(Sessao::instancia()->equipamento())), Rotulo::Texto);
    aviso->acrescentarTexto(a.perigo, Rotulo::Perigo);
    aviso->definirBotoes(QStringLiteral("Salvar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    const int r = aviso->exec();
    if (!pai || !aviso)
        return false;
    delete aviso.data();
    return r == QDialog::Accepted;
}

void EditorDeRegras::definirTexto(CampoCyber* campo, const QString& texto)
{
    if (campo)
        campo->definirValor(texto);
}

QString EditorDeRegras::validarLinhas() const
{
    const Campos& f = *comuns;
    const std::pair<const CampoCyber*, QString> textos[] = {{f.nome, QStringLiteral("Nome da regra")},
                                                            {f.comentario, QStringLiteral("Comentário")},
                                                            {f.prefixoLog, QStringLiteral("Prefixo no log")}};
    for (const auto& [campo, rotulo] : textos) {
        if (!campo)
            continue;
        const QString erro = dominio::validarLinhaUnica(rotulo, campo->valor());
        if (!erro.isEmpty())
            return erro;
    }
    return {};
}

QString EditorDeRegras::textoDe(const CampoCyber* campo)
{
    return campo->valor().trimmed();
}

bool EditorDeRegras::caixaMarcada(const QCheckBox* caixa)
{
    return caixa->isChecked();
}

} // namespace zuna
