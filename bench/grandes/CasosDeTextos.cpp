// Texts of any length from the appliance: one account named with 10 MB, one
// whose login has 10 MB, a 10 MB error in answer to the accounts list, and a
// 10 MB host name that reads differently on every read of the dashboard;
// a 10 MB single line in the plain-text boxes (a whois answer, an address
// list's editor typed in, the assistant's answer streamed in ten pieces), a
// chooser holding a 10 MB base name opened, the machines' table with a
// 10 MB name repainted while shown, a report of 10 MB of lines filling, and
// a typed confirmation asking for a 10 MB name. The screens show them cut; the window
// never waits on their length.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"
#include "simulador/Equipamento.h"
#include "simulador/Maquina.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTimer>

namespace zuna::bancada {

namespace {

constexpr int kTamanhoDoTextoLongo = 10 * 1024 * 1024;

QString textoLongo(const QString& trecho)
{
    QString texto = trecho.repeated(kTamanhoDoTextoLongo / int(trecho.size()) + 1);
    texto.truncate(kTamanhoDoTextoLongo);
    return texto;
}

// After the screen is shown: back to the dashboard, as a user who clicks
// PAINEL (the long texts' table is repainted on the way out).
void voltarAoPainel(Tela* tela)
{
    if (auto* janela = tela ? qobject_cast<JanelaPrincipal*>(tela->window()) : nullptr) {
        janela->mostrar(QStringLiteral("painel"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(500);
    }
}

// One more account on the simulated appliance, with the panel on.
void acrescentarConta(teste::EquipamentoSimulado& eq, const QString& usuario, const QString& nome)
{
    QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
    QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
    contas.append(QJsonObject{{QStringLiteral("usuario"), usuario},
                              {QStringLiteral("nome"), nome},
                              {QStringLiteral("painel"), true}});
    estado.insert(QStringLiteral("usuarios"), contas);
    eq.definirEstado(QStringLiteral("Usuarios"), estado);
}

void mudarEstadoDaFerramenta(teste::EquipamentoSimulado& eq, const QString& ferramenta, const QJsonObject& chaves)
{
    QJsonObject estado = eq.estado(ferramenta);
    for (auto it = chaves.begin(); it != chaves.end(); ++it)
        estado.insert(it.key(), it.value());
    eq.definirEstado(ferramenta, estado);
}

void digitarNaTela(Tela* tela, const QString& dica, const QString& texto)
{
    const auto campos = tela->findChildren<CampoCyber*>();
    for (CampoCyber* c : campos)
        if (c->placeholderText() == dica)
            c->setText(texto);
}

// Clicks the button with `texto`, every confirmation it opens accepted.
void clicarNaTela(Tela* tela, const QString& texto)
{
    Dialogo::definirGanchoDeTeste([](QDialog* d) { d->accept(); });
    const auto botoes = tela->findChildren<BotaoCyber*>();
    for (BotaoCyber* b : botoes)
        if (b->text() == texto && b->isVisible() && b->isEnabled()) {
            b->click();
            break;
        }
    Dialogo::definirGanchoDeTeste({});
}

// Shows the tab `id` of the first strip of tabs that has it.
void mostrarAbaDaTela(Tela* tela, const QString& id)
{
    const auto faixas = tela->findChildren<Abas*>();
    for (Abas* abas : faixas)
        for (int k = 0; k < abas->quantidade(); ++k)
            if (abas->idDa(k) == id) {
                abas->mostrar(id);
                return;
            }
}

// While a modal dialog is open: a key typed into its focused box after
// 1 s, the dialog closed after 3 s.
void digitarEFecharODialogo()
{
    QTimer::singleShot(1000, qApp, [] {
        if (QWidget* foco = QApplication::focusWidget()) {
            QCoreApplication::postEvent(
                foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            QCoreApplication::postEvent(
                foco, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        }
    });
    QTimer::singleShot(3000, qApp, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
}

} // namespace

QList<CasoGrande> casosDeTextos()
{
    CasoGrande nome;
    nome.nome = QStringLiteral("Textos: conta com nome de 10 MB");
    nome.tela = QStringLiteral("usuarios");
    nome.semear = [](teste::EquipamentoSimulado& eq) {
        acrescentarConta(eq, QStringLiteral("longa"), textoLongo(QStringLiteral("Nome muito longo ")));
    };
    nome.agir = voltarAoPainel;

    // The login itself long: it names the row's actions, its menu and its
    // accessible name too.
    CasoGrande usuario;
    usuario.nome = QStringLiteral("Textos: conta com usuário de 10 MB");
    usuario.tela = QStringLiteral("usuarios");
    usuario.semear = [](teste::EquipamentoSimulado& eq) {
        acrescentarConta(eq, textoLongo(QStringLiteral("usuario")), QStringLiteral("Conta de nome longo"));
    };
    usuario.agir = voltarAoPainel;

    CasoGrande erro;
    erro.nome = QStringLiteral("Textos: erro de 10 MB na lista de usuários");
    erro.tela = QStringLiteral("usuarios");
    erro.semear = [](teste::EquipamentoSimulado& eq) {
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), textoLongo(QStringLiteral("falhou "))));
    };
    erro.agir = voltarAoPainel;

    CasoGrande host;
    host.nome = QStringLiteral("Textos: nome do equipamento de 10 MB, novo a cada leitura do painel");
    host.tela = QStringLiteral("painel");
    host.semear = [](teste::EquipamentoSimulado& eq) {
        eq.equipamento().maquina().alterar(
            [](QJsonObject& e) { e.insert(QStringLiteral("hostname"), textoLongo(QStringLiteral("borda"))); });
        QJsonObject estado = eq.estado(QStringLiteral("Painel"));
        estado.insert(QStringLiteral("hostname_muda"), true);
        eq.definirEstado(QStringLiteral("Painel"), estado);
    };
    // Three reads of the dashboard while it is shown.
    host.agir = [](Tela*) { deixarCorrer(7000); };
    // A plain-text box: the whois answer one 10 MB line, the screen then shown for 3 s.
    CasoGrande whois;
    whois.nome = QStringLiteral("Textos: whois com resposta de uma linha de 10 MB");
    whois.tela = QStringLiteral("whois");
    whois.semear = [](teste::EquipamentoSimulado& eq) {
        eq.definirFalha(QStringLiteral("Whois"), QStringLiteral("executar"),
                        sim::Falha::hostil(textoLongo(QStringLiteral("registro ")).toUtf8()));
    };
    whois.agir = [](Tela* tela) {
        digitarNaTela(tela, QStringLiteral("domínio (ex: exemplo.com.br)"), QStringLiteral("exemplo.com.br"));
        clicarNaTela(tela, QStringLiteral("EXECUTAR"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(3000);
    };

    // An address list's editor over one 10 MB entry: opened, typed in, closed.
    CasoGrande lista;
    lista.nome = QStringLiteral("Textos: lista de endereços com uma entrada de 10 MB, editor aberto");
    lista.tela = QStringLiteral("firewall");
    lista.semear = [](teste::EquipamentoSimulado& eq) {
        const QJsonArray entradas{QJsonObject{{QStringLiteral("address"), textoLongo(QStringLiteral("10.0.0.1"))},
                                              {QStringLiteral("comment"), QString()}}};
        mudarEstadoDaFerramenta(eq, QStringLiteral("FireWall_ListaEnderecos"),
                                {{QStringLiteral("listas"),
                                  QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                         {QStringLiteral("name"), QStringLiteral("longa")},
                                                         {QStringLiteral("comment"), QString()},
                                                         {QStringLiteral("updated_at"), QString()},
                                                         {QStringLiteral("entries"), entradas}}}}});
    };
    lista.agir = [](Tela* tela) {
        mostrarAbaDaTela(tela, QStringLiteral("listas"));
        teste::esperarSemPedidos(120000);
        const auto tabelas = tela->findChildren<TabelaCyber*>();
        for (TabelaCyber* t : tabelas)
            if (t->isVisible() && t->rowCount() > 0 && t->acao(0, QStringLiteral("editar"))) {
                digitarEFecharODialogo();
                t->acionar(0, QStringLiteral("editar"));
                break;
            }
        deixarCorrer(500);
    };

    // The assistant's answer: 9 MB on one line, streamed in ten pieces.
    CasoGrande conversa;
    conversa.nome = QStringLiteral("Textos: Zuna IA, resposta de 9 MB numa linha, em dez pedaços");
    conversa.tela = QStringLiteral("ia");
    conversa.semear = [](teste::EquipamentoSimulado& eq) {
        QString pedaco = QStringLiteral("resposta ").repeated(100000);
        const QJsonArray passos{QJsonObject{{QStringLiteral("pedacos"), 10}, {QStringLiteral("texto"), pedaco}},
                                QJsonObject{{QStringLiteral("fim"), true}}};
        mudarEstadoDaFerramenta(
            eq, QStringLiteral("ZUNA_IA"),
            {{QStringLiteral("roteiros"), QJsonArray{QJsonObject{{QStringLiteral("passos"), passos}}}}});
    };
    conversa.agir = [](Tela* tela) {
        digitarNaTela(tela, QStringLiteral("escreva sua pergunta"), QStringLiteral("como está o equipamento?"));
        clicarNaTela(tela, QStringLiteral("PERGUNTAR"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(2000);
    };

    // A chooser with a 10 MB base name: each chooser of the maintenance tab opened.
    CasoGrande escolha;
    escolha.nome = QStringLiteral("Textos: base de 10 MB no seletor da manutenção, aberto");
    escolha.tela = QStringLiteral("sgdb");
    escolha.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        bases.prepend(QJsonObject{{QStringLiteral("nome"), textoLongo(QStringLiteral("base_"))},
                                  {QStringLiteral("tamanho"), 1024.0},
                                  {QStringLiteral("tabelas"), QJsonArray()}});
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
    };
    escolha.agir = [](Tela* tela) {
        mostrarAbaDaTela(tela, QStringLiteral("manutencao"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(300);
        const auto escolhas = tela->findChildren<QComboBox*>();
        for (QComboBox* c : escolhas) {
            if (!c->isVisible() || !c->isEnabled() || c->count() == 0)
                continue;
            c->showPopup();
            deixarCorrer(500);
            c->hidePopup();
        }
        deixarCorrer(300);
    };

    // A table with a 10 MB name, repainted every 50 ms for 3 s while shown.
    CasoGrande maquina;
    maquina.nome = QStringLiteral("Textos: máquina virtual de nome de 10 MB, tabela repintada");
    maquina.tela = QStringLiteral("virtualizacao");
    maquina.semear = [](teste::EquipamentoSimulado& eq) {
        const QString caminho = QStringLiteral("/opt/zuna/bin/Virtualizacao");
        QJsonObject estado = eq.estado(caminho);
        QJsonArray maquinas = estado.value(QLatin1String("maquinas")).toArray();
        if (!maquinas.isEmpty()) {
            QJsonObject m = maquinas.at(0).toObject();
            m.insert(QStringLiteral("name"), textoLongo(QStringLiteral("vm-longa-")));
            maquinas.replace(0, m);
        }
        estado.insert(QStringLiteral("maquinas"), maquinas);
        estado.insert(QStringLiteral("ordem"), QJsonArray());
        eq.definirEstado(caminho, estado);
    };
    maquina.agir = [](Tela* tela) {
        QTimer repintar;
        QObject::connect(&repintar, &QTimer::timeout, tela, [tela] {
            const auto tabelas = tela->findChildren<TabelaCyber*>();
            for (TabelaCyber* t : tabelas)
                if (t->isVisible())
                    t->viewport()->update();
        });
        repintar.start(50);
        deixarCorrer(3000);
    };

    // A report of 10 MB of ordinary lines (a DHCP test of a huge
    // configuration): opened and left to fill for 3 s.
    CasoGrande relatorio;
    relatorio.nome = QStringLiteral("Textos: teste do DHCP com 10 MB de configuração, relatório aberto");
    relatorio.tela = QStringLiteral("dhcp");
    relatorio.semear = [](teste::EquipamentoSimulado& eq) {
        eq.definirFalha(QStringLiteral("DHCP_Server"), QStringLiteral("testar"),
                        sim::Falha::hostil(
                            textoLongo(QStringLiteral("host estacao { mac 00:11:22:33:44:55; fixed-address 10.0.0.9; }\n"))
                                .toUtf8()));
    };
    relatorio.agir = [](Tela* tela) {
        Dialogo::definirGanchoDeTeste([](QDialog* d) {
            deixarCorrer(3000);
            d->accept();
        });
        const auto botoes = tela->findChildren<BotaoCyber*>();
        for (BotaoCyber* b : botoes)
            if (b->text() == QLatin1String("TESTAR") && b->isVisible() && b->isEnabled()) {
                b->click();
                break;
            }
        teste::esperarSemPedidos(120000);
        Dialogo::definirGanchoDeTeste({});
    };

    // A typed confirmation whose word is a 10 MB name: opened, typed in, closed.
    CasoGrande confirmacao;
    confirmacao.nome = QStringLiteral("Textos: confirmação que pede um nome de 10 MB, aberta e digitada");
    confirmacao.tela = QStringLiteral("virtualizacao");
    confirmacao.semear = [](teste::EquipamentoSimulado&) {};
    confirmacao.agir = [](Tela* tela) {
        Dialogo d(QStringLiteral("Cortar energia"), tela);
        d.exigirDigitar(textoLongo(QStringLiteral("vm-longa-\u202E\u200B")));
        d.definirBotoes(QStringLiteral("Cortar energia"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        digitarEFecharODialogo();
        d.exec();
    };

    return {nome, usuario, erro, host, whois, lista, conversa, escolha, maquina, relatorio, confirmacao};
}

} // namespace zuna::bancada
