// The "Rede", "Discos I/O", "Sensores" and "Sistema" tabs of TelaRecursos.

#include "monitoring/TelaRecursos.h"

#include "core/Leitores.h"
#include "shell/BarraProgresso.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuna {

namespace rec = dominio::recursos;
using dominio::formatarBytes;

namespace {

const QString kTraco = QStringLiteral("—");

QString ouTraco(const QString& texto)
{
    return texto.isEmpty() ? kTraco : texto;
}

QWidget* paginaVazia(QVBoxLayout** layout)
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 8, 0, 0);
    *layout = v;
    return pagina;
}

TabelaCyber* novaTabela(const char* nome, const QStringList& colunas, const QString& vazia)
{
    auto* t = new TabelaCyber;
    t->setObjectName(QLatin1String(nome));
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    t->definirMensagemVazia(vazia);
    return t;
}

void limpar(TabelaCyber* t)
{
    t->clearContents();
    t->setRowCount(0);
}

} // namespace

QWidget* TelaRecursos::montarAbaRede()
{
    QVBoxLayout* v = nullptr;
    QWidget* pagina = paginaVazia(&v);
    const QStringList colunas = {QStringLiteral("INTERFACE"), QStringLiteral("IP"),    QStringLiteral("MAC"),
                                 QStringLiteral("MTU"),       QStringLiteral("RX"),    QStringLiteral("TX"),
                                 QStringLiteral("ERROS"),     QStringLiteral("SITUAÇÃO")};
    tabelaRede = novaTabela("tabelaRede", colunas, QStringLiteral("Nenhuma interface de rede."));
    for (int c = 0; c < 7; ++c)
        tabelaRede->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tabelaRede->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    v->addWidget(tabelaRede, 1);
    return pagina;
}

QWidget* TelaRecursos::montarAbaDiscos()
{
    QVBoxLayout* v = nullptr;
    QWidget* pagina = paginaVazia(&v);
    v->setSpacing(8);
    v->addWidget(criarTitulo(QStringLiteral("DISPOSITIVOS"), Rotulo::Ciano));
    const QStringList dispositivos = {QStringLiteral("DISPOSITIVO"), QStringLiteral("OPERAÇÕES/s"),
                                      QStringLiteral("LEITURA"), QStringLiteral("ESCRITA"), QStringLiteral("OCUPADO")};
    tabelaDispositivos = novaTabela("tabelaDispositivos", dispositivos, QStringLiteral("Nenhum disco medido."));
    v->addWidget(tabelaDispositivos, 1);
    v->addWidget(criarTitulo(QStringLiteral("ESPAÇO"), Rotulo::Magenta));
    const QStringList montagens = {QStringLiteral("MONTAGEM"), QStringLiteral("SISTEMA DE ARQUIVOS"),
                                   QStringLiteral("TOTAL"), QStringLiteral("USADO"), QStringLiteral("OCUPAÇÃO")};
    tabelaMontagens = novaTabela("tabelaMontagens", montagens, QStringLiteral("Nenhum sistema de arquivos montado."));
    v->addWidget(tabelaMontagens, 1);
    return pagina;
}

QWidget* TelaRecursos::montarAbaSensores()
{
    QVBoxLayout* v = nullptr;
    QWidget* pagina = paginaVazia(&v);
    QScrollArea* rolagem = criarRolagem(pagina);
    rolagem->widget()->setObjectName(QStringLiteral("conteudoSensores"));
    caixaSensores = new QVBoxLayout(rolagem->widget());
    caixaSensores->setContentsMargins(0, 0, 6, 0);
    caixaSensores->setSpacing(4);
    caixaSensores->addWidget(new Rotulo(QStringLiteral("Carregando…"), 12, Rotulo::Fraco));
    v->addWidget(rolagem, 1);
    return pagina;
}

QWidget* TelaRecursos::montarAbaSistema()
{
    QVBoxLayout* v = nullptr;
    QWidget* pagina = paginaVazia(&v);
    QScrollArea* rolagem = criarRolagem(pagina);
    rolagem->widget()->setObjectName(QStringLiteral("conteudoSistema"));
    caixaSistema = new QVBoxLayout(rolagem->widget());
    caixaSistema->setContentsMargins(0, 0, 6, 0);
    caixaSistema->setSpacing(4);
    caixaSistema->addWidget(new Rotulo(QStringLiteral("Carregando…"), 12, Rotulo::Fraco));
    v->addWidget(rolagem, 1);
    return pagina;
}

void TelaRecursos::aplicarRede(const QList<rec::InterfaceRede>& interfaces)
{
    limpar(tabelaRede);
    for (const rec::InterfaceRede& i : interfaces) {
        const QString erros = QStringLiteral("%1 / %2").arg(QString::number(i.rxErros), QString::number(i.txErros));
        const int linha = tabelaRede->acrescentarLinha({i.iface, ouTraco(i.ip), ouTraco(i.mac), QString::number(i.mtu),
                                                        formatarTaxa(i.rxKbs), formatarTaxa(i.txKbs), erros,
                                                        ouTraco(i.estado)});
        if (i.rxErros > 0 || i.txErros > 0)
            tabelaRede->definirCorDaCelula(linha, 6, Tema::instancia()->atencao());
    }
}

void TelaRecursos::aplicarDiscos(const rec::DiscosIo& discos)
{
    limpar(tabelaDispositivos);
    for (const rec::DispositivoIo& d : discos.dispositivos) {
        tabelaDispositivos->acrescentarLinha({d.dev, QString::number(d.tps, 'f', 1), formatarTaxa(d.leituraKbs),
                                              formatarTaxa(d.escritaKbs),
                                              QStringLiteral("%1%").arg(d.ocupadoPct, 0, 'f', 1)});
    }
    limpar(tabelaMontagens);
    for (const rec::Montagem& m : discos.montagens) {
        const int linha = tabelaMontagens->acrescentarLinha(
            {m.ponto, m.fs, formatarBytes(m.totalBytes), formatarBytes(m.usadoBytes), QStringLiteral("%1%").arg(m.pct)});
        tabelaMontagens->definirCorDaCelula(linha, 4, BarraProgresso::corDoLimiar(m.pct));
    }
}

void TelaRecursos::aplicarSensores(const rec::Sensores& sensores)
{
    esvaziar(caixaSensores);
    if (!sensores.cpu.isEmpty() || !sensores.acpi.isEmpty()) {
        acrescentarGrupoDeSensores(QStringLiteral("PROCESSADOR"), sensores.cpu);
        acrescentarGrupoDeSensores(QStringLiteral("PLACA (ACPI)"), sensores.acpi);
    } else {
        caixaSensores->addWidget(
            new Rotulo(QStringLiteral("Esta máquina não expõe sensores de temperatura."), 12, Rotulo::Texto));
        const QString texto = QStringLiteral("Não é falha: muitos equipamentos (inclusive máquinas virtuais) "
                                             "simplesmente não têm esse dado para dar.");
        auto* explicacao = new Rotulo(texto, 11, Rotulo::Fraco);
        explicacao->definirQuebraDeLinha(true);
        caixaSensores->addWidget(explicacao);
    }
    caixaSensores->addStretch();
}

void TelaRecursos::acrescentarGrupoDeSensores(const QString& titulo, const QList<rec::Temperatura>& lista)
{
    if (lista.isEmpty())
        return;
    caixaSensores->addWidget(criarTitulo(titulo, Rotulo::Ciano));
    for (const rec::Temperatura& t : lista) {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new Rotulo(t.nome, 11, Rotulo::Fraco));
        h->addStretch();
        auto* valor = new Rotulo(QStringLiteral("%1 °C").arg(t.celsius, 0, 'f', 1), 12, Rotulo::Texto);
        valor->definirNegrito(true);
        h->addWidget(valor);
        caixaSensores->addWidget(linha);
    }
}

void TelaRecursos::aplicarDetalhes(const rec::Detalhes& d)
{
    subtitulo->definirTexto(QStringLiteral("%1  ·  %2  ·  %3").arg(d.hostname, d.sistemaOperacional, d.arquitetura));
    esvaziar(caixaSistema);
    acrescentarLinhaDeSistema(QStringLiteral("Nome da máquina"), d.hostname);
    acrescentarLinhaDeSistema(QStringLiteral("Sistema"), d.sistemaOperacional);
    acrescentarLinhaDeSistema(QStringLiteral("Kernel"), d.kernel);
    acrescentarLinhaDeSistema(QStringLiteral("Arquitetura"), d.arquitetura);
    acrescentarLinhaDeSistema(QStringLiteral("Processador"), d.cpuModelo);
    acrescentarLinhaDeSistema(QStringLiteral("Núcleos"), QString::number(d.nucleos));
    acrescentarLinhaDeSistema(QStringLiteral("Temperatura"),
                              d.temperaturaC.tem ? QStringLiteral("%1 °C").arg(d.temperaturaC.valor, 0, 'f', 1)
                                                 : QStringLiteral("esta máquina não informa"));
    acrescentarLinhaDeSistema(QStringLiteral("Memória instalada"), formatarBytes(d.memTotal));
    acrescentarLinhaDeSistema(QStringLiteral("Swap"), formatarBytes(d.swapTotal));
    if (!d.discos.isEmpty()) {
        caixaSistema->addSpacing(6);
        caixaSistema->addWidget(criarTitulo(QStringLiteral("DISCOS FÍSICOS"), Rotulo::Ciano));
        for (const rec::DiscoFisico& disco : d.discos) {
            acrescentarLinhaDeSistema(disco.rotulo.isEmpty() ? disco.dev : disco.rotulo,
                                      disco.tamanhoBytes > 0 ? formatarBytes(disco.tamanhoBytes)
                                                             : QStringLiteral("sem mídia"));
        }
    }
    if (!d.usb.isEmpty()) {
        caixaSistema->addSpacing(6);
        caixaSistema->addWidget(criarTitulo(QStringLiteral("USB"), Rotulo::Roxo));
        for (const QString& usb : d.usb) {
            auto* r = new Rotulo(usb, 11, Rotulo::Texto);
            r->definirCorte(true);
            caixaSistema->addWidget(r);
        }
    }
    caixaSistema->addStretch();
}

void TelaRecursos::acrescentarLinhaDeSistema(const QString& chave, const QString& valor)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* rotulo = new Rotulo(chave, 11, Rotulo::Fraco);
    rotulo->setMinimumWidth(150);
    h->addWidget(rotulo);
    auto* texto = new Rotulo(valor, 11, Rotulo::Texto);
    texto->definirCorte(true);
    h->addWidget(texto, 1);
    caixaSistema->addWidget(linha);
}

} // namespace zuna
