// The settings forms of DHCP, DNS, the L2TP server, FTP, the log copies and the
// editor dialogs (web sites, file shares, PPP, routes, DNS records, DHCP
// reservations, firewall rules and address lists, databases, virtual
// machines) after the appliance refused
// a save: what the user typed stays (nothing is read over it; an editor opens
// again on it), the appliance's reason shows on the notice line and beside
// the field it names, and only a save that succeeded reads the settings
// again.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "assistant/AbaAjustesZunaIa.h"
#include "assistant/TelaZunaIa.h"
#include "core/Sessao.h"
#include "databases/LojaDeTeste.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/TelaBancos.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaResolverDns.h"
#include "dhcp_dns/AbaServidorDns.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "firewall/TelaFirewall.h"
#include "links/TelaFailOver.h"
#include "links/TelaWatchDog.h"
#include "monitoring/TelaLogs.h"
#include "network/AbaVlans.h"
#include "network/TelaInterfaces.h"
#include "network/TelaRotas.h"
#include "ppp/AbaPppClientesL2tp.h"
#include "ppp/AbaPppClientesPppoe.h"
#include "ppp/AbaPppPerfis.h"
#include "ppp/AbaPppPools.h"
#include "ppp/AbaPppServidorL2tp.h"
#include "ppp/AbaPppServidoresPppoe.h"
#include "ppp/AbaPppUsuarios.h"
#include "ppp/TelaPpp.h"
#include "services/AbaArquivosCompartilhamentos.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/AbaArquivosContas.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaFtpContas.h"
#include "services/AbaWebGeral.h"
#include "services/AbaWebSites.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"
#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"
#include "system/TelaUsuarios.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QTextDocumentFragment>

#include <functional>
#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

namespace bancos = dominio::bancos;

class TesteGravacaoRecusada : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    int contasCriadas = 0;

    // One form on its screen: the fields the user edits (with what he
    // types), the field the refusal names, and how the user saves.
    struct FormularioDaGravacao {
        std::unique_ptr<Tela> tela;
        QList<std::pair<QPointer<CampoCyber>, QString>> edicoes;
        QPointer<CampoCyber> nomeado;
        std::function<void()> salvar;
    };

    // The screen shown on the tab path `abas` (signals held: no read) and
    // entered once, its reads answered.
    static bool abrirNaGravacao(Tela* tela, const QStringList& abas)
    {
        for (Abas* faixa : tela->findChildren<Abas*>()) {
            const QSignalBlocker bloqueio(faixa);
            for (const QString& id : abas)
                faixa->mostrar(id);
        }
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        return teste::esperarSemPedidos();
    }

    static CampoCyber* campoDaGravacao(Tela* tela, const char* nome)
    {
        return tela->findChild<CampoCyber*>(QLatin1String(nome));
    }

    FormularioDaGravacao formularioDaGravacao(const QString& qual, teste::UsuarioDeDialogos& usuario)
    {
        FormularioDaGravacao f;
        if (qual == QLatin1String("dhcp")) {
            f.tela = std::make_unique<TelaDhcp>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("geral")}))
                return {};
            auto* aba = f.tela->findChild<AbaGeralDhcp*>();
            f.edicoes = {{aba->campoDoAluguelPadrao(), QStringLiteral("3600")},
                         {aba->campoDoRegistro(), QStringLiteral("local6")}};
            f.nomeado = aba->campoDoAluguelMaximo();
            f.salvar = [aba] { aba->botaoDeSalvar()->click(); };
        } else if (qual == QLatin1String("dns-resolver")) {
            f.tela = std::make_unique<TelaDns>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("resolver")}))
                return {};
            auto* aba = f.tela->findChild<AbaResolverDns*>();
            f.edicoes = {{aba->campoDosServidores(), QStringLiteral("1.1.1.1 9.9.9.9")}};
            f.nomeado = aba->campoDoDominio();
            f.edicoes.append({aba->campoDoDominio(), QStringLiteral("escritorio.lan")});
            // The save asks first.
            f.salvar = [aba, &usuario] {
                usuario.confirmar();
                aba->botaoDeSalvar()->click();
            };
        } else if (qual == QLatin1String("dns-servidor")) {
            f.tela = std::make_unique<TelaDns>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("servidor")}))
                return {};
            auto* aba = f.tela->findChild<AbaServidorDns*>();
            f.edicoes = {{aba->campoDoTtlMaximo(), QStringLiteral("7200")},
                         {aba->campoDaMemoria(), QStringLiteral("32")}};
            f.nomeado = aba->campoDosProcessos();
            f.salvar = [aba] { aba->botaoDeSalvar()->click(); };
        } else if (qual == QLatin1String("l2tp")) {
            f.tela = std::make_unique<TelaPpp>();
            if (!abrirNaGravacao(
                    f.tela.get(),
                    {QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), QStringLiteral("lsrv-config")}))
                return {};
            auto* aba = f.tela->findChild<AbaPppServidorL2tp*>();
            f.edicoes = {{aba->campoDnsPrimarioL2tp, QStringLiteral("10.0.0.53")},
                         {aba->campoMaximoL2tp, QStringLiteral("30")}};
            f.nomeado = aba->campoPortaL2tp;
            // Whatever the seed's methods and cipher, its questions are accepted.
            f.salvar = [aba, &usuario] {
                for (int i = 0; i < 2; ++i)
                    usuario.confirmar();
                aba->botaoSalvarL2tp->click();
            };
        } else if (qual == QLatin1String("ftp")) {
            eq.ferramenta(QStringLiteral("ServidorFTP"))->redefinirEstado();
            f.tela = std::make_unique<TelaServidorFtp>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("config")}))
                return {};
            auto* aba = f.tela->findChild<AbaFtpConfiguracao*>();
            f.edicoes = {{aba->campoNome, QStringLiteral("FTP da loja")},
                         {aba->campoConexoes, QString::number(aba->campoConexoes->text().toInt() + 5)}};
            f.nomeado = aba->campoProcessos;
            // Whatever the risks the save asks about, they are accepted.
            f.salvar = [aba, &usuario] {
                for (int i = 0; i < 3; ++i)
                    usuario.confirmar();
                aba->botaoSalvar->click();
            };
        } else {
            f.tela = std::make_unique<TelaLogs>();
            if (!abrirNaGravacao(f.tela.get(), {QStringLiteral("copias")}))
                return {};
            CampoCyber* megabytes = campoDaGravacao(f.tela.get(), "campoMegabytes");
            auto* botao = f.tela->findChild<BotaoCyber*>(QStringLiteral("botaoSalvarMegabytes"));
            // One field only: the user fixes it, the refusal names it.
            f.edicoes = {{megabytes, QString::number(megabytes->text().toInt() + 1)}};
            f.nomeado = megabytes;
            f.salvar = [botao] { botao->click(); };
        }
        return f;
    }

    // One editor dialog of a screen: how the user opens it on an item, what
    // he changes in it (each field, chooser and box to a value it did not
    // show), the field the refusal names and what he types there the second
    // time, and where the stored item shows what was typed.
    // An editor whose refusal names none of its fields shows the reason as
    // a paragraph (`nomeado` empty); it is confirmed again as it came back.
    struct EditorDaRecusa {
        std::unique_ptr<Tela> tela;
        QString titulo; // how the editor's title starts (the questions after it are answered yes)
        std::function<bool()> abrir;
        QString ferramenta, verbo, verboDaGravacao;
        QList<std::pair<QString, QString>> campos; // row label or placeholder -> typed
        QStringList seletores;                     // choosers the user moves to another option
        QStringList caixas;                        // boxes the user flips
        QString area;                              // typed in its first multi-line editor
        QList<std::pair<QString, QString>> senhas; // typed each time (a password is never given back)
        QString nomeado, chave, conserto;
        std::function<bool()> gravou; // the item, read again, holds what was typed
        // The save that went through opens the editor once more, on what the
        // appliance holds now (a list with the new item): it is closed.
        bool voltaAoGravar = false;
    };

    // The page of type T shown on `tela`.
    template <typename T> static T* abaMostradaDaRecusa(Tela* tela)
    {
        for (T* aba : tela->findChildren<T*>())
            if (aba->isVisible())
                return aba;
        return nullptr;
    }

    // The table's rows are built off the GUI thread after its read.
    static bool tabelaPreenchidaDaRecusa(TabelaCyber* tabela)
    {
        return tabela && QTest::qWaitFor([tabela] { return tabela->model()->rowCount() > 0; }, 60000);
    }

    static QString linhaDaGravacao(const QStringList& linhas, const QString& verbo)
    {
        QString achada;
        for (const QString& l : linhas)
            if (l.contains(verbo))
                achada = l;
        return achada;
    }

    EditorDaRecusa editorDaRecusa(const QString& qual)
    {
        EditorDaRecusa e;
        if (qual == QLatin1String("compartilhamento")) {
            eq.ferramenta(QStringLiteral("ServidorArquivos"))->redefinirEstado();
            e.tela = std::make_unique<TelaServidorArquivos>();
            if (!abrirNaGravacao(e.tela.get(), {QStringLiteral("pastas")}))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaArquivosCompartilhamentos>(e.tela.get());
            if (!aba || !tabelaPreenchidaDaRecusa(aba->tabelaPastas))
                return {};
            e.titulo = QStringLiteral("Compartilhamento financeiro");
            e.abrir = [aba] {
                const int linha = teste::linhaNaTabela(aba->tabelaPastas, QStringLiteral("financeiro"),
                                                       AbaArquivosCompartilhamentos::ColNome);
                return linha >= 0 && teste::acionarPeloMenu(aba->tabelaPastas, linha, QStringLiteral("editar"));
            };
            e.ferramenta = QStringLiteral("ServidorArquivos");
            e.verbo = e.verboDaGravacao = QStringLiteral("compartilhamento-salvar");
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("pasta do caixa")},
                        {QStringLiteral("Máquinas permitidas"), QStringLiteral("192.168.7.0/24")}};
            e.seletores = {QStringLiteral("Esconder o que a pessoa não pode abrir")};
            e.caixas = {QStringLiteral("Aparecer na lista da rede")};
            e.nomeado = QStringLiteral("Máquinas permitidas");
            e.chave = QStringLiteral("hosts_allow");
            e.conserto = QStringLiteral("192.168.8.0/24");
            e.gravou = [this] {
                const QString l = linhaDaGravacao(eq.linhas(), QStringLiteral("compartilhamento-salvar"));
                return l.contains(QLatin1String("pasta do caixa")) && l.contains(QLatin1String("192.168.8.0/24"));
            };
        } else if (qual.startsWith(QLatin1String("ppp-"))) {
            return editorPppDaRecusa(qual);
        } else if (qual.startsWith(QLatin1String("banco-"))) {
            return editorDeBancoDaRecusa(qual);
        } else if (qual.startsWith(QLatin1String("vm-"))) {
            return editorDeMaquinaDaRecusa(qual);
        } else {
            return editorDeTabelaDaRecusa(qual);
        }
        return e;
    }

    // The line of the last save sent with `verbo` holds every one of `textos`.
    std::function<bool()> gravouNaLinha(const QString& verbo, const QStringList& textos)
    {
        return [this, verbo, textos] {
            const QString l = linhaDaGravacao(eq.linhas(), verbo);
            for (const QString& t : textos)
                if (!l.contains(t))
                    return false;
            return !l.isEmpty();
        };
    }

    // What the appliance holds after a save of `ferramenta` (what the last
    // line sent with `verbo`, or the tool's state) has every one of `textos`.
    std::function<bool()> gravouNoEquipamento(const QString& ferramenta, const QString& verbo,
                                              const QStringList& textos)
    {
        return [this, ferramenta, verbo, textos] {
            const QString l = linhaDaGravacao(eq.linhas(), verbo);
            const QString estado = QString::fromUtf8(QJsonDocument(eq.estado(ferramenta)).toJson());
            for (const QString& t : textos)
                if (!l.contains(t) && !estado.contains(t))
                    return false;
            return true;
        };
    }

    // A new item's editor, opened by the button that reads `texto`.
    static bool editorNovoPeloBotao(EditorDaRecusa& e, Tela* tela, const QString& texto)
    {
        e.tela.reset(tela);
        if (!abrirNaGravacao(tela, {}))
            return false;
        BotaoCyber* novo = nullptr;
        for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
            if (b->text() == texto)
                novo = b;
        if (!novo)
            return false;
        e.abrir = [novo] {
            if (!novo->isEnabled())
                return false;
            novo->click();
            return true;
        };
        return true;
    }

    // An editor opened from the row of the table shown whose column
    // `coluna` reads `nome` (the first row when `nome` is empty).
    static bool editorNaTabela(EditorDaRecusa& e, Tela* tela, const QStringList& abas, const QString& nome, int coluna)
    {
        e.tela.reset(tela);
        if (!abrirNaGravacao(tela, abas))
            return false;
        TabelaCyber* t = abaMostradaDaRecusa<TabelaCyber>(tela);
        if (!tabelaPreenchidaDaRecusa(t))
            return false;
        e.abrir = [t, nome, coluna] {
            const int linha = nome.isEmpty() ? 0 : teste::linhaNaTabela(t, nome, coluna);
            return linha >= 0 && teste::acionarPeloMenu(t, linha, QStringLiteral("editar"));
        };
        return true;
    }

    EditorDaRecusa editorDeTabelaDaRecusa(const QString& qual)
    {
        EditorDaRecusa e;
        if (qual == QLatin1String("rota")) {
            eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
            if (!editorNaTabela(e, new TelaRotas, {}, QStringLiteral("172.20.0.0/16"), 0))
                return {};
            e.titulo = QStringLiteral("Rota para 172.20.0.0/16");
            e.ferramenta = QStringLiteral("rotas");
            e.verbo = QStringLiteral("editar");
            e.verboDaGravacao = QStringLiteral("/rotas' 'editar'");
            e.campos = {{QStringLiteral("gateway (vazio = direto pela placa)"), QStringLiteral("172.16.0.250")},
                        {QStringLiteral("MTU (opcional)"), QStringLiteral("1300")}};
            e.nomeado = QStringLiteral("gateway (vazio = direto pela placa)");
            e.chave = QStringLiteral("gateway");
            e.conserto = QStringLiteral("172.16.0.251");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("172.16.0.251"), QStringLiteral("1300")});
        } else if (qual == QLatin1String("dns-registro")) {
            eq.ferramenta(QStringLiteral("dns"))->redefinirEstado();
            if (!editorNaTabela(e, new TelaDns, {QStringLiteral("estaticos")}, QString(), 0))
                return {};
            e.titulo = QStringLiteral("Registro ");
            e.ferramenta = QStringLiteral("dns");
            e.verbo = e.verboDaGravacao = QStringLiteral("estaticos-salvar");
            e.campos = {{QStringLiteral("observação (opcional)"), QStringLiteral("servidor de arquivos")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("servidor de arquivos")});
        } else if (qual == QLatin1String("dhcp-reserva")) {
            eq.ferramenta(QStringLiteral("DHCP_Server"))->redefinirEstado();
            if (!editorNaTabela(e, new TelaDhcp, {QStringLiteral("reservas")}, QString(), 0))
                return {};
            e.titulo = QStringLiteral("Reserva de ");
            e.ferramenta = QStringLiteral("DHCP_Server");
            e.verbo = e.verboDaGravacao = QStringLiteral("reserva-salvar");
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("impressora do caixa")}};
            e.caixas = {QStringLiteral("Reserva valendo")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("impressora do caixa")});
        } else if (qual == QLatin1String("lista")) {
            eq.ferramenta(QStringLiteral("FireWall_ListaEnderecos"))->redefinirEstado();
            if (!editorNaTabela(e, new TelaFirewall, {QStringLiteral("listas")}, QStringLiteral("clientes"), 0))
                return {};
            e.titulo = QStringLiteral("Lista clientes");
            e.ferramenta = QStringLiteral("FireWall_ListaEnderecos");
            e.verbo = QStringLiteral("salvar");
            e.verboDaGravacao = QStringLiteral("/FireWall_ListaEnderecos' 'salvar'");
            e.campos = {{QStringLiteral("Observação da lista"), QStringLiteral("lista do caixa")}};
            // A long typing: a hundred lines.
            QStringList enderecos;
            for (int i = 0; i < 100; ++i)
                enderecos << QStringLiteral("10.77.%1.1  # filial %1").arg(i);
            e.area = enderecos.join(QLatin1Char('\n'));
            e.nomeado = QStringLiteral("Observação da lista");
            e.chave = QStringLiteral("comment");
            e.conserto = QStringLiteral("lista da matriz");
            e.gravou = gravouNaLinha(
                e.verboDaGravacao,
                {QStringLiteral("lista da matriz"), QStringLiteral("10.77.99.1"), QStringLiteral("filial 99")});
        } else if (qual == QLatin1String("usuario")) {
            eq.ferramenta(QStringLiteral("Usuarios"))->redefinirEstado();
            e.tela = std::make_unique<TelaUsuarios>(nullptr);
            if (!abrirNaGravacao(e.tela.get(), {}))
                return {};
            BotaoCyber* nova = nullptr;
            for (BotaoCyber* b : e.tela->findChildren<BotaoCyber*>())
                if (b->text() == QLatin1String("NOVA CONTA"))
                    nova = b;
            if (!nova)
                return {};
            e.abrir = [nova] {
                nova->click();
                return true;
            };
            e.titulo = QStringLiteral("Nova conta do equipamento");
            e.ferramenta = QStringLiteral("Usuarios");
            e.verbo = QStringLiteral("criar");
            e.verboDaGravacao = QStringLiteral("/Usuarios' 'criar'");
            // A name of its own each time: the account created stays on the appliance.
            const QString conta = QStringLiteral("marta%1").arg(++contasCriadas);
            e.campos = {{QStringLiteral("usuário (ex: joana)"), conta},
                        {QStringLiteral("nome de exibição (opcional)"), QStringLiteral("Marta do caixa")}};
            e.senhas = {{QStringLiteral("senha (mínimo 6)"), QStringLiteral("segredo123")},
                        {QStringLiteral("repita a senha"), QStringLiteral("segredo123")}};
            e.caixas = {QStringLiteral("Pode entrar no painel do Zuna")};
            e.nomeado = QStringLiteral("nome de exibição (opcional)");
            e.chave = QStringLiteral("nome");
            e.conserto = QStringLiteral("Marta da loja");
            // The account goes on standard input: the appliance holds it.
            e.gravou = [this, conta] {
                const QByteArray estado = QJsonDocument(eq.estado(QStringLiteral("Usuarios"))).toJson();
                return estado.contains(conta.toUtf8()) && estado.contains("Marta da loja");
            };
        } else if (qual == QLatin1String("conta-ftp") || qual == QLatin1String("conta-arquivos")) {
            const bool ftp = qual == QLatin1String("conta-ftp");
            e.ferramenta = ftp ? QStringLiteral("ServidorFTP") : QStringLiteral("ServidorArquivos");
            eq.ferramenta(e.ferramenta)->redefinirEstado();
            if (ftp)
                e.tela = std::make_unique<TelaServidorFtp>();
            else
                e.tela = std::make_unique<TelaServidorArquivos>();
            if (!abrirNaGravacao(e.tela.get(), {QStringLiteral("contas")}))
                return {};
            if (ftp) {
                auto* aba = e.tela->findChild<AbaFtpContas*>();
                e.abrir = [aba] {
                    aba->abrirConta();
                    return true;
                };
                e.titulo = QStringLiteral("Nova conta de FTP");
                e.campos = {{QStringLiteral("Conta"), QStringLiteral("marcos")}};
                e.nomeado = QStringLiteral("Conta");
                e.chave = QStringLiteral("username");
                e.conserto = QStringLiteral("marcos2");
            } else {
                auto* aba = e.tela->findChild<AbaArquivosContas*>();
                e.abrir = [aba] {
                    aba->abrirConta();
                    return true;
                };
                e.titulo = QStringLiteral("Nova conta de compartilhamento");
                e.campos = {{QStringLiteral("Conta"), QStringLiteral("marcos")},
                            {QStringLiteral("Nome da pessoa"), QStringLiteral("Marcos do caixa")}};
                e.nomeado = QStringLiteral("Nome da pessoa");
                e.chave = QStringLiteral("full_name");
                e.conserto = QStringLiteral("Marcos da loja");
            }
            e.senhas = {{QStringLiteral("Senha"), QStringLiteral("segredo123")},
                        {QStringLiteral("Repita a senha"), QStringLiteral("segredo123")}};
            e.verbo = e.verboDaGravacao = QStringLiteral("usuario-adicionar");
            // The account goes on standard input: the appliance holds it.
            e.gravou = [this, ferramenta = e.ferramenta, conserto = e.conserto] {
                return QJsonDocument(eq.estado(ferramenta)).toJson().contains(conserto.toUtf8());
            };
        } else if (qual == QLatin1String("vlan")) {
            eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
            e.tela = std::make_unique<TelaInterfaces>();
            if (!abrirNaGravacao(e.tela.get(), {QStringLiteral("vlans")}))
                return {};
            auto* aba = e.tela->findChild<AbaVlans*>();
            e.abrir = [aba] {
                aba->abrirNovaVlan();
                return true;
            };
            e.titulo = QStringLiteral("Nova VLAN");
            e.ferramenta = QStringLiteral("interface");
            e.verbo = e.verboDaGravacao = QStringLiteral("vlan-criar");
            e.campos = {{QStringLiteral("número da VLAN (1 a 4094)"), QStringLiteral("77")}};
            e.seletores = {QStringLiteral("Placa pai")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("'77'")});
        } else if (qual == QLatin1String("watchdog")) {
            eq.ferramenta(QStringLiteral("WatchDog"))->redefinirEstado();
            if (!editorNovoPeloBotao(e, new TelaWatchDog, QStringLiteral("NOVO MONITOR")))
                return {};
            e.titulo = QStringLiteral("Novo monitor");
            e.ferramenta = QStringLiteral("WatchDog");
            e.verbo = QStringLiteral("salvar");
            e.verboDaGravacao = QStringLiteral("/WatchDog' 'salvar'");
            e.campos = {{QStringLiteral("Nome"), QStringLiteral("link da filial")},
                        {QStringLiteral("Alvo"), QStringLiteral("10.1.1.9")}};
            e.nomeado = QStringLiteral("Alvo");
            e.chave = QStringLiteral("target");
            e.conserto = QStringLiteral("10.1.1.10");
            e.gravou = gravouNoEquipamento(e.ferramenta, e.verboDaGravacao,
                                           {QStringLiteral("link da filial"), QStringLiteral("10.1.1.10")});
        } else if (qual == QLatin1String("failover")) {
            eq.ferramenta(QStringLiteral("failover"))->redefinirEstado();
            if (!editorNovoPeloBotao(e, new TelaFailOver, QStringLiteral("NOVA REGRA")))
                return {};
            e.titulo = QStringLiteral("Nova regra de FailOver");
            e.ferramenta = QStringLiteral("failover");
            e.verbo = QStringLiteral("salvar");
            e.verboDaGravacao = QStringLiteral("/failover' 'salvar'");
            e.campos = {{QStringLiteral("nome (ex: link da operadora)"), QStringLiteral("Link da filial")},
                        {QStringLiteral("destino (default ou 10.0.0.0/8)"), QStringLiteral("10.88.0.0/16")},
                        {QStringLiteral("gateway principal"), QStringLiteral("10.1.1.1")},
                        {QStringLiteral("gateway de reserva"), QStringLiteral("10.1.1.2")}};
            e.nomeado = QStringLiteral("gateway de reserva");
            e.chave = QStringLiteral("backup_gw");
            e.conserto = QStringLiteral("10.1.1.3");
            e.gravou = gravouNoEquipamento(e.ferramenta, e.verboDaGravacao,
                                           {QStringLiteral("Link da filial"), QStringLiteral("10.1.1.3")});
        } else if (qual == QLatin1String("filtro")) {
            eq.ferramenta(QStringLiteral("firewall_filtros"))->redefinirEstado();
            if (!editorNaTabela(e, new TelaFirewall, {QStringLiteral("filtros")}, QStringLiteral("Web público"), 1))
                return {};
            e.titulo = QStringLiteral("Regra Web público");
            e.ferramenta = QStringLiteral("firewall_filtros");
            e.verbo = QStringLiteral("salvar");
            e.verboDaGravacao = QStringLiteral("/firewall_filtros' 'salvar'");
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("site da loja")}};
            e.nomeado = QStringLiteral("Comentário");
            e.chave = QStringLiteral("comment");
            e.conserto = QStringLiteral("site da matriz");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("site da matriz")});
        } else if (qual == QLatin1String("nat") || qual == QLatin1String("mangle")) {
            const QString ferramenta = QStringLiteral("firewall_") + qual;
            const QString regra =
                qual == QLatin1String("nat") ? QStringLiteral("Câmeras") : QStringLiteral("VoIP prioritário");
            eq.ferramenta(ferramenta)->redefinirEstado();
            if (!editorNaTabela(e, new TelaFirewall, {qual}, regra, 1))
                return {};
            e.titulo = QStringLiteral("Regra ") + regra;
            e.ferramenta = ferramenta;
            e.verbo = QStringLiteral("salvar");
            e.verboDaGravacao = QStringLiteral("/%1' 'salvar'").arg(ferramenta);
            // A reason that names no field of the editor: said in view
            // whichever of its tabs shows.
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("regra da loja")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("regra da loja")});
        }
        return e;
    }

    // The database screen on MariaDB, its base "loja" (tables clientes and
    // pedidos) chosen in the explorer; `abrir` runs `oQue` on it.
    bool editorDeBanco(EditorDaRecusa& e, std::function<void(TelaBancos*)> oQue)
    {
        QJsonArray tabelas;
        for (const char* t : {"clientes", "pedidos"})
            tabelas.append(QJsonObject{
                {QStringLiteral("nome"), QLatin1String(t)},
                {QStringLiteral("linhas"), 3},
                {QStringLiteral("colunas"), QJsonArray{QJsonObject{{"nome", "id"}, {"tipo", "int"}, {"chave", "PRI"}}}},
                {QStringLiteral("registros"), QJsonArray()}});
        for (const char* f : teste::kFerramentasDaLoja)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        teste::ligarMotoresComLoja(eq, QJsonObject{{QStringLiteral("tabelas"), tabelas}});
        auto* tela = new TelaBancos;
        e.tela.reset(tela);
        tela->resize(1280, 720);
        tela->show();
        if (!teste::entrarNaLoja(*tela, 0))
            return false;
        e.ferramenta = QStringLiteral("ServidorMariaDB");
        e.abrir = [tela, oQue = std::move(oQue)] {
            oQue(tela);
            return true;
        };
        return true;
    }

    EditorDaRecusa editorDeBancoDaRecusa(const QString& qual)
    {
        EditorDaRecusa e;
        const bancos::Conta appLoja{QStringLiteral("app_loja"), QStringLiteral("%"), false, false};
        const auto contas = [](TelaBancos* t) {
            return qobject_cast<PainelDeContasBanco*>(t->paginasDoBanco().first().painelDeContas);
        };
        const auto bases = [](TelaBancos* t) {
            return t->paginasDoBanco().first().pagina->findChild<PainelDeBasesBanco*>();
        };
        bool aberto = false;
        if (qual == QLatin1String("banco-tabela")) {
            aberto = editorDeBanco(e, [](TelaBancos* t) { t->abrirNovaTabela(0); });
            e.titulo = QStringLiteral("Nova tabela em loja");
            e.verbo = e.verboDaGravacao = QStringLiteral("tabela-criar");
            e.campos = {{QStringLiteral("Nome da tabela"), QStringLiteral("produtos")},
                        {QStringLiteral("1ª coluna — nome"), QStringLiteral("codigo")}};
            e.seletores = {QStringLiteral("Motor da tabela")};
            e.caixas = {QStringLiteral("Numera sozinha (auto_increment)")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("produtos"), QStringLiteral("codigo")});
        } else if (qual == QLatin1String("banco-visao") || qual == QLatin1String("banco-procedimento")) {
            const bool visao = qual == QLatin1String("banco-visao");
            aberto = editorDeBanco(e, [visao](TelaBancos* t) {
                if (visao)
                    t->abrirNovaVisao(0);
                else
                    t->abrirNovoProcedimento(0);
            });
            e.titulo = visao ? QStringLiteral("Nova visão em loja") : QStringLiteral("Novo procedimento em loja");
            e.verbo = e.verboDaGravacao = visao ? QStringLiteral("view-criar") : QStringLiteral("procedure-criar");
            e.campos = {{QStringLiteral("Nome"), QStringLiteral("clientes_ativos")}};
            e.area = visao ? QStringLiteral("SELECT id FROM clientes\nWHERE id > 10")
                           : QStringLiteral("BEGIN\n  UPDATE pedidos SET id = id;\nEND");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("clientes_ativos")});
        } else if (qual == QLatin1String("banco-gatilho")) {
            aberto = editorDeBanco(e, [](TelaBancos* t) { t->abrirNovoGatilho(0); });
            e.titulo = QStringLiteral("Novo gatilho em loja");
            e.verbo = e.verboDaGravacao = QStringLiteral("trigger-criar");
            e.campos = {{QStringLiteral("Nome"), QStringLiteral("log_pedido")}};
            e.seletores = {QStringLiteral("Na tabela"), QStringLiteral("Quando")};
            e.area = QStringLiteral("INSERT INTO auditoria (quando) VALUES (NOW());");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("log_pedido")});
        } else if (qual == QLatin1String("banco-renomear")) {
            aberto = editorDeBanco(
                e, [](TelaBancos* t) { t->abrirRenomearTabela(0, QStringLiteral("loja"), QStringLiteral("clientes")); });
            e.titulo = QStringLiteral("Renomear a tabela clientes");
            e.verbo = e.verboDaGravacao = QStringLiteral("tabela-renomear");
            e.campos = {{QStringLiteral("Nome novo"), QStringLiteral("fregueses")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("fregueses")});
        } else if (qual == QLatin1String("banco-coluna")) {
            // The columns list first (its question is answered as it comes:
            // a new column), then the form.
            aberto = editorDeBanco(
                e, [](TelaBancos* t) { t->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes")); });
            e.titulo = QStringLiteral("Nova coluna em clientes");
            e.verbo = e.verboDaGravacao = QStringLiteral("coluna-adicionar");
            e.campos = {{QStringLiteral("Nome"), QStringLiteral("quantidade")}};
            e.seletores = {QStringLiteral("Tipo")};
            e.caixas = {QStringLiteral("É a chave da tabela")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("quantidade")});
        } else if (qual == QLatin1String("banco-conta")) {
            aberto = editorDeBanco(e, [contas](TelaBancos* t) { contas(t)->abrirConta(); });
            e.titulo = QStringLiteral("Nova conta no MariaDB");
            e.verbo = e.verboDaGravacao = QStringLiteral("usuario-criar");
            // A name of its own each time: the account created stays on the appliance.
            const QString conta = QStringLiteral("vendas%1").arg(++contasCriadas);
            e.campos = {{QStringLiteral("Conta"), conta}};
            e.seletores = {QStringLiteral("Entra de onde")};
            e.senhas = {{QStringLiteral("Senha"), QStringLiteral("s3nha-boa")},
                        {QStringLiteral("Repita a senha"), QStringLiteral("s3nha-boa")}};
            e.nomeado = QStringLiteral("Conta");
            e.chave = QStringLiteral("user");
            e.conserto = conta + QStringLiteral("_b");
            e.gravou = gravouNoEquipamento(e.ferramenta, e.verboDaGravacao, {e.conserto});
        } else if (qual == QLatin1String("banco-senha-conta")) {
            aberto = editorDeBanco(e, [contas, appLoja](TelaBancos* t) { contas(t)->trocarSenhaDaConta(appLoja); });
            e.titulo = QStringLiteral("Trocar a senha de app_loja");
            e.verbo = e.verboDaGravacao = QStringLiteral("usuario-senha");
            e.senhas = {{QStringLiteral("Nova senha"), QStringLiteral("Nova1x")},
                        {QStringLiteral("Repita a senha"), QStringLiteral("Nova1x")}};
            // The password goes on standard input: the appliance holds it.
            e.gravou = gravouNoEquipamento(e.ferramenta, e.verboDaGravacao, {QStringLiteral("Nova1x")});
        } else if (qual == QLatin1String("banco-permissoes")) {
            aberto = editorDeBanco(e, [contas, appLoja](TelaBancos* t) { contas(t)->abrirPermissoes(appLoja); });
            e.titulo = QStringLiteral("Permissões de app_loja");
            e.verbo = e.verboDaGravacao = QStringLiteral("grant-conceder");
            e.seletores = {QStringLiteral("O que pode fazer")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("app_loja")});
        } else if (qual == QLatin1String("banco-base")) {
            aberto = editorDeBanco(e, [bases](TelaBancos* t) { bases(t)->abrirBase(); });
            e.titulo = QStringLiteral("Nova base no MariaDB");
            e.verbo = e.verboDaGravacao = QStringLiteral("banco-criar");
            e.campos = {{QStringLiteral("Nome da base"), QStringLiteral("estoque")}};
            e.nomeado = QStringLiteral("Nome da base");
            e.chave = QStringLiteral("name");
            e.conserto = QStringLiteral("estoque2");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("estoque2")});
        } else if (qual == QLatin1String("banco-restaurar")) {
            aberto = editorDeBanco(e, [bases](TelaBancos* t) {
                bancos::Base loja;
                loja.nome = QStringLiteral("loja");
                bases(t)->abrirRestauracao(loja);
            });
            // The copy the fixed path names is on the appliance.
            QJsonObject estado = eq.estado(e.ferramenta);
            estado.insert(QStringLiteral("arquivos"),
                          QJsonObject{{QStringLiteral("/var/backups/loja-ontem.sql"),
                                       QJsonObject{{QStringLiteral("base"), QStringLiteral("loja")},
                                                   {QStringLiteral("tabelas"), QJsonArray()}}}});
            eq.definirEstado(e.ferramenta, estado);
            e.titulo = QStringLiteral("Restaurar uma cópia em loja");
            e.verbo = e.verboDaGravacao = QStringLiteral("importar");
            // The base's name is the word the dialog asks to type.
            e.campos = {{QStringLiteral("Arquivo no equipamento"), QStringLiteral("/var/backups/loja.sql")},
                        {QStringLiteral("loja"), QStringLiteral("loja")}};
            e.nomeado = QStringLiteral("Arquivo no equipamento");
            e.chave = QStringLiteral("caminho");
            e.conserto = QStringLiteral("/var/backups/loja-ontem.sql");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("loja-ontem.sql")});
        } else if (qual == QLatin1String("banco-administrador")) {
            aberto = editorDeBanco(e, [](TelaBancos* t) { t->abrirResetDeAdministrador(0); });
            e.titulo = QStringLiteral("Trocar a senha do administrador do MariaDB");
            e.verbo = e.verboDaGravacao = QStringLiteral("reset-root");
            e.campos = {{QStringLiteral("MariaDB"), QStringLiteral("MariaDB")}};
            e.senhas = {{QStringLiteral("Nova senha"), QStringLiteral("Raiz123x")},
                        {QStringLiteral("Repita a senha"), QStringLiteral("Raiz123x")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {});
        }
        if (!aberto)
            return {};
        return e;
    }

    // The virtual machines screen on its machines tab, the list read; `abrir`
    // runs `oQue` on the tab with the machine named `nome` as listed.
    bool editorDeMaquina(EditorDaRecusa& e, const QString& nome,
                         std::function<void(AbaMaquinasVirtuais*, const dominio::virtualizacao::Maquina&)> oQue)
    {
        eq.ferramenta(QStringLiteral("Virtualizacao"))->redefinirEstado();
        e.tela = std::make_unique<TelaVirtualizacao>();
        if (!abrirNaGravacao(e.tela.get(), {QStringLiteral("maquinas")}))
            return false;
        auto* aba = abaMostradaDaRecusa<AbaMaquinasVirtuais>(e.tela.get());
        if (!aba || !tabelaPreenchidaDaRecusa(aba->tabelaDasMaquinas()))
            return false;
        e.ferramenta = QStringLiteral("Virtualizacao");
        e.abrir = [aba, nome, oQue = std::move(oQue)] {
            for (const dominio::virtualizacao::Maquina& m : aba->maquinas())
                if (m.nome == nome) {
                    oQue(aba, m);
                    return true;
                }
            return nome.isEmpty() && (oQue(aba, {}), true);
        };
        return true;
    }

    EditorDaRecusa editorDeMaquinaDaRecusa(const QString& qual)
    {
        using Maquina = dominio::virtualizacao::Maquina;
        EditorDaRecusa e;
        bool aberto = false;
        if (qual == QLatin1String("vm-clonar")) {
            aberto = editorDeMaquina(e, QStringLiteral("banco"),
                                     [](AbaMaquinasVirtuais* a, const Maquina& m) { a->abrirClonagem(m); });
            e.titulo = QStringLiteral("Clonar banco");
            e.verbo = e.verboDaGravacao = QStringLiteral("vm-clonar");
            e.campos = {{QStringLiteral("Nome do clone"), QStringLiteral("banco_teste")}};
            e.nomeado = QStringLiteral("Nome do clone");
            e.chave = QStringLiteral("novo_nome");
            e.conserto = QStringLiteral("banco_homologa");
            e.gravou = gravouNoEquipamento(QStringLiteral("Virtualizacao"), e.verboDaGravacao,
                                           {QStringLiteral("banco_homologa")});
        } else if (qual == QLatin1String("vm-instalar")) {
            aberto = editorDeMaquina(e, QStringLiteral("win10"),
                                     [](AbaMaquinasVirtuais* a, const Maquina& m) { a->abrirInstalacao(m); });
            e.titulo = QStringLiteral("Instalar sistema em win10");
            e.verbo = e.verboDaGravacao = QStringLiteral("vm-instalar");
            // The machine's name is the word the dialog asks to type.
            e.campos = {{QStringLiteral("win10"), QStringLiteral("win10")}};
            e.seletores = {QStringLiteral("Imagem")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("FreeBSD-14.2")});
        } else if (qual == QLatin1String("vm-imagens")) {
            aberto = editorDeMaquina(e, QString(), [](AbaMaquinasVirtuais* a, const Maquina&) { a->abrirImagens(); });
            e.titulo = QStringLiteral("Imagens de instalação");
            e.verbo = e.verboDaGravacao = QStringLiteral("iso-instalar");
            e.campos = {{QStringLiteral("Instalar do caminho"), QStringLiteral("/tmp/debian-13.1.0-amd64-netinst.iso")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("debian-13.1.0")});
        } else if (qual == QLatin1String("vm-retrato")) {
            aberto = editorDeMaquina(e, QStringLiteral("banco"),
                                     [](AbaMaquinasVirtuais* a, const Maquina& m) { a->abrirRetratos(m); });
            e.titulo = QStringLiteral("Retratos de banco");
            e.verbo = e.verboDaGravacao = QStringLiteral("vm-snapshot-criar");
            e.campos = {{QStringLiteral("Nome do retrato novo"), QStringLiteral("antes-da-troca")},
                        {QStringLiteral("Descrição"), QStringLiteral("troca do disco de dados")}};
            e.nomeado = QStringLiteral("Nome do retrato novo");
            e.chave = QStringLiteral("snap");
            e.conserto = QStringLiteral("antes-do-disco");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("antes-do-disco")});
            e.voltaAoGravar = true;
        } else if (qual == QLatin1String("vm-restaurar-retrato")) {
            aberto = editorDeMaquina(e, QStringLiteral("banco"), [](AbaMaquinasVirtuais* a, const Maquina& m) {
                a->confirmarRestauroDeRetrato(m, QStringLiteral("antes-da-atualizacao"));
            });
            e.titulo = QStringLiteral("Restaurar banco ao retrato");
            e.verbo = e.verboDaGravacao = QStringLiteral("vm-snapshot-restaurar");
            e.campos = {{QStringLiteral("banco"), QStringLiteral("banco")}};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("antes-da-atualizacao")});
        } else if (qual == QLatin1String("vm-arranque")) {
            aberto = editorDeMaquina(e, QStringLiteral("web01"),
                                     [](AbaMaquinasVirtuais* a, const Maquina& m) { a->abrirArranque(m); });
            e.titulo = QStringLiteral("Arranque de web01");
            e.verbo = e.verboDaGravacao = QStringLiteral("boot-salvar");
            e.caixas = {QStringLiteral("Ligar esta máquina no boot")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("web01"), QStringLiteral("false")});
        } else if (qual == QLatin1String("vm-ordem")) {
            aberto = editorDeMaquina(e, QString(),
                                     [](AbaMaquinasVirtuais* a, const Maquina&) { a->abrirOrdemDeArranque(); });
            e.titulo = QStringLiteral("Ordem de arranque");
            e.verbo = e.verboDaGravacao = QStringLiteral("boot-salvar");
            e.campos = {{QStringLiteral("Máquinas, na ordem (separadas por espaço)"), QStringLiteral("banco web01")},
                        {QStringLiteral("Atraso entre arranques (segundos)"), QStringLiteral("20")}};
            e.nomeado = QStringLiteral("Atraso entre arranques (segundos)");
            e.chave = QStringLiteral("atraso_s");
            e.conserto = QStringLiteral("25");
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("25"), QStringLiteral("banco")});
        } else if (qual == QLatin1String("vm-hardware")) {
            aberto = editorDeMaquina(e, QStringLiteral("banco"),
                                     [](AbaMaquinasVirtuais* a, const Maquina& m) { a->abrirHardware(m); });
            e.titulo = QStringLiteral("Hardware de banco");
            e.verbo = e.verboDaGravacao = QStringLiteral("disco-converter-anexar");
            // The second change offered: importing a disk.
            e.campos = {{QStringLiteral("Disco a importar (/tmp/...)"), QStringLiteral("/tmp/servidor-antigo.qcow2")}};
            e.seletores = {QStringLiteral("O que fazer"), QStringLiteral("Tipo do disco")};
            e.gravou = gravouNaLinha(e.verboDaGravacao, {QStringLiteral("servidor-antigo")});
        }
        if (!aberto)
            return {};
        return e;
    }

    // The text of column `coluna` in any row of `tabela` holds `texto`.
    static bool colunaContemDaRecusa(TabelaCyber* tabela, int coluna, const QString& texto)
    {
        for (const QString& t : teste::textosDaColuna(tabela, coluna))
            if (t.contains(texto))
                return true;
        return false;
    }

    // A PPP editor on the first row of its tab's table.
    template <typename Aba>
    bool editorPppNaAba(EditorDaRecusa& e, const QStringList& abas, TabelaCyber* Aba::*tabela, int colunaDoNome,
                        const QString& moldeDoTitulo)
    {
        eq.ferramenta(QStringLiteral("ppp"))->redefinirEstado();
        e.tela = std::make_unique<TelaPpp>();
        if (!abrirNaGravacao(e.tela.get(), abas))
            return false;
        Aba* aba = abaMostradaDaRecusa<Aba>(e.tela.get());
        if (!aba || !tabelaPreenchidaDaRecusa(aba->*tabela))
            return false;
        TabelaCyber* t = aba->*tabela;
        e.titulo = moldeDoTitulo.arg(teste::textosDaColuna(t, colunaDoNome).value(0));
        e.abrir = [t] { return teste::acionarPeloMenu(t, 0, QStringLiteral("editar")); };
        e.ferramenta = QStringLiteral("ppp");
        return true;
    }

    EditorDaRecusa editorPppDaRecusa(const QString& qual)
    {
        EditorDaRecusa e;
        const QStringList servidorL2tp{QStringLiteral("l2tp"), QStringLiteral("l2tp-server")};
        if (qual == QLatin1String("ppp-cliente-pppoe")) {
            if (!editorPppNaAba(e, {QStringLiteral("pppoe"), QStringLiteral("pppoe-client")},
                                &AbaPppClientesPppoe::tabelaPppoe, AbaPppClientesPppoe::ColNome,
                                QStringLiteral("Conexão %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppClientesPppoe>(e.tela.get());
            e.verbo = QStringLiteral("pppoe-cliente salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("'pppoe-cliente' 'salvar'");
            e.campos = {{QStringLiteral("usuário do provedor"), QStringLiteral("fibra02")},
                        {QStringLiteral("MTU (vazio = 1492)"), QStringLiteral("1480")}};
            e.caixas = {QStringLiteral("Reconectar sozinho se cair")};
            e.nomeado = QStringLiteral("MTU (vazio = 1492)");
            e.chave = QStringLiteral("mtu");
            e.conserto = QStringLiteral("1460");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaPppoe, AbaPppClientesPppoe::ColUsuario,
                                            QStringLiteral("fibra02"));
            };
        } else if (qual == QLatin1String("ppp-cliente-l2tp")) {
            if (!editorPppNaAba(e, {QStringLiteral("l2tp"), QStringLiteral("l2tp-client")},
                                &AbaPppClientesL2tp::tabelaL2tp, AbaPppClientesL2tp::ColNome,
                                QStringLiteral("Conexão %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppClientesL2tp>(e.tela.get());
            e.verbo = QStringLiteral("l2tp-cliente salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("'l2tp-cliente' 'salvar'");
            e.campos = {{QStringLiteral("usuário"), QStringLiteral("filial2")},
                        {QStringLiteral("endereço ou nome do servidor"), QStringLiteral("vpn2.exemplo.com.br")}};
            e.caixas = {QStringLiteral("Mandar todo o tráfego pelo túnel (rota padrão pela VPN)")};
            e.nomeado = QStringLiteral("endereço ou nome do servidor");
            e.chave = QStringLiteral("server");
            e.conserto = QStringLiteral("vpn3.exemplo.com.br");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaL2tp, AbaPppClientesL2tp::ColServidor,
                                            QStringLiteral("vpn3.exemplo.com.br"));
            };
        } else if (qual == QLatin1String("ppp-faixa")) {
            if (!editorPppNaAba(e, servidorL2tp + QStringList{QStringLiteral("lsrv-pools")}, &AbaPppPools::tabelaPools,
                                AbaPppPools::ColNome, QStringLiteral("Faixa %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppPools>(e.tela.get());
            e.verbo = QStringLiteral("l2tp-servidor pool-salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("pool-salvar");
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("faixa da filial")}};
            e.nomeado = QStringLiteral("Comentário");
            e.chave = QStringLiteral("comment");
            e.conserto = QStringLiteral("faixa da matriz");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaPools, AbaPppPools::ColComentario,
                                            QStringLiteral("faixa da matriz"));
            };
        } else if (qual == QLatin1String("ppp-perfil")) {
            if (!editorPppNaAba(e, servidorL2tp + QStringList{QStringLiteral("lsrv-profiles")},
                                &AbaPppPerfis::tabelaPerfis, AbaPppPerfis::ColNome, QStringLiteral("Perfil %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppPerfis>(e.tela.get());
            e.verbo = QStringLiteral("l2tp-servidor profile-salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("profile-salvar");
            e.campos = {{QStringLiteral("Limite de subida"), QStringLiteral("3M")},
                        {QStringLiteral("DNS principal"), QStringLiteral("9.9.9.9")}};
            e.seletores = {QStringLiteral("Faixa de endereços")};
            e.nomeado = QStringLiteral("DNS principal");
            e.chave = QStringLiteral("dns_primary");
            e.conserto = QStringLiteral("8.8.4.4");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaPerfis, AbaPppPerfis::ColDns, QStringLiteral("8.8.4.4"));
            };
        } else if (qual == QLatin1String("ppp-servidor-pppoe")) {
            if (!editorPppNaAba(
                    e, {QStringLiteral("pppoe"), QStringLiteral("pppoe-server"), QStringLiteral("psrv-servers")},
                    &AbaPppServidoresPppoe::tabelaServidores, AbaPppServidoresPppoe::ColPlaca,
                    QStringLiteral("Servidor da placa %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppServidoresPppoe>(e.tela.get());
            e.verbo = QStringLiteral("pppoe-servidor config-salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("config-salvar");
            e.campos = {{QStringLiteral("Nome do serviço"), QStringLiteral("internet2")},
                        {QStringLiteral("Máximo de conexões"), QStringLiteral("150")}};
            e.seletores = {QStringLiteral("Perfil padrão")};
            e.caixas = {QStringLiteral("Uma conexão por usuário")};
            e.nomeado = QStringLiteral("Máximo de conexões");
            e.chave = QStringLiteral("max_sessions");
            e.conserto = QStringLiteral("120");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaServidores, AbaPppServidoresPppoe::ColMaximo,
                                            QStringLiteral("120"));
            };
        } else if (qual == QLatin1String("ppp-usuario")) {
            if (!editorPppNaAba(e, servidorL2tp + QStringList{QStringLiteral("lsrv-secrets")},
                                &AbaPppUsuarios::tabelaUsuarios, AbaPppUsuarios::ColUsuario,
                                QStringLiteral("Usuário %1")))
                return {};
            auto* aba = abaMostradaDaRecusa<AbaPppUsuarios>(e.tela.get());
            e.verbo = QStringLiteral("l2tp-servidor secret-salvar"); // the save alone, not the list read before it
            e.verboDaGravacao = QStringLiteral("secret-salvar");
            e.campos = {{QStringLiteral("Comentário"), QStringLiteral("filial do centro")},
                        {QStringLiteral("Endereço fixo"), QStringLiteral("10.9.9.9")}};
            e.caixas = {QStringLiteral("Bloquear este usuário")};
            e.nomeado = QStringLiteral("Endereço fixo");
            e.chave = QStringLiteral("remote_address");
            e.conserto = QStringLiteral("10.9.9.10");
            e.gravou = [aba] {
                return colunaContemDaRecusa(aba->tabelaUsuarios, AbaPppUsuarios::ColComentario,
                                            QStringLiteral("filial do centro"))
                    && colunaContemDaRecusa(aba->tabelaUsuarios, AbaPppUsuarios::ColEnderecoFixo,
                                            QStringLiteral("10.9.9.10"));
            };
        }
        return e;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void cleanup() { eq.limparFalhas(); }

    void recusaGuardaOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("longe");

        QTest::newRow("DHCP, opções gerais: o erro cita a chave")
            << "dhcp"
            << "DHCP_Server"
            << "config-salvar-global"
            << "validacao"
            << R"(O valor de "max_lease_time" tem de ser ao menos o padrão.)" << false;
        QTest::newRow("DNS, resolver: o código é a chave") << "dns-resolver"
                                                           << "dns"
                                                           << "resolver-salvar"
                                                           << "domain"
                                                           << "Domínio de busca recusado." << false;
        QTest::newRow("DNS, servidor: o erro cita a chave")
            << "dns-servidor"
            << "dns"
            << "unbound-salvar"
            << "validacao"
            << R"(O valor de "num_threads" passa dos processadores do equipamento.)" << false;
        QTest::newRow("servidor L2TP: o código é a chave") << "l2tp"
                                                           << "ppp"
                                                           << "l2tp-servidor"
                                                           << "listen_port"
                                                           << "Porta em uso por outro serviço." << false;
        QTest::newRow("cópias de registros: o erro cita a chave") << "copias"
                                                                  << "Logs"
                                                                  << "config-salvar"
                                                                  << "validacao"
                                                                  << R"("max_mb" passa do espaço livre.)" << false;
        QTest::newRow("FTP, configuração: o erro cita a chave")
            << "ftp"
            << "ServidorFTP"
            << "config-salvar"
            << "validacao"
            << R"(O valor de "max_instances" passa do que o equipamento aguenta.)" << false;
        QTest::newRow("DHCP, opções gerais: recusa com o usuário em outra tela")
            << "dhcp"
            << "DHCP_Server"
            << "config-salvar-global"
            << "validacao"
            << R"(O valor de "max_lease_time" tem de ser ao menos o padrão.)" << true;
        QTest::newRow("DNS, resolver: recusa com o usuário em outra tela") << "dns-resolver"
                                                                           << "dns"
                                                                           << "resolver-salvar"
                                                                           << "domain"
                                                                           << "Domínio de busca recusado." << true;
        QTest::newRow("DNS, servidor: recusa com o usuário em outra tela")
            << "dns-servidor"
            << "dns"
            << "unbound-salvar"
            << "validacao"
            << R"(O valor de "num_threads" passa dos processadores do equipamento.)" << true;
        QTest::newRow("FTP, configuração: recusa com o usuário em outra tela")
            << "ftp"
            << "ServidorFTP"
            << "config-salvar"
            << "validacao"
            << R"(O valor de "max_instances" passa do que o equipamento aguenta.)" << true;
        QTest::newRow("cópias de registros: recusa com o usuário em outra tela")
            << "copias"
            << "Logs"
            << "config-salvar"
            << "validacao"
            << R"("max_mb" passa do espaço livre.)" << true;
    }

    void recusaGuardaOQueFoiDigitado()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        QFETCH(bool, longe);

        // The tool as seeded: an earlier row's accepted save would make this
        // row's typing what the appliance already holds, and an untouched
        // save sends nothing.
        eq.ferramenta(ferramenta)->redefinirEstado();
        teste::UsuarioDeDialogos usuario;
        FormularioDaGravacao f = formularioDaGravacao(qual, usuario);
        QVERIFY(f.tela);
        QVERIFY(f.nomeado);
        const QString nomeadoAntes = f.nomeado->text();

        // The user edits, the appliance refuses.
        eq.definirFalha(ferramenta, verbo, sim::Falha::okFalso(codigo, erro));
        eq.limparComandos();
        for (const auto& [campo, valor] : std::as_const(f.edicoes)) {
            QVERIFY(campo);
            campo->setText(valor);
        }
        f.salvar();
        // With `longe`, the answer comes while the user is on another screen,
        // and he comes back: the reads of entering fill nothing over the typing.
        if (longe)
            f.tela->sair();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        if (longe) {
            f.tela->entrar();
            QVERIFY(teste::esperarSemPedidos());
            for (const auto& [campo, valor] : std::as_const(f.edicoes))
                QTRY_COMPARE_WITH_TIMEOUT(campo->text(), valor, 10000);
        }

        // One line went out, the save; nothing was read over the form.
        if (!longe)
            QCOMPARE(eq.linhas().size(), 1);
        QVERIFY2(eq.linhas().first().contains(verbo), qPrintable(eq.linhas().first()));
        bool nomeadoEditado = false;
        for (const auto& [campo, valor] : std::as_const(f.edicoes)) {
            QCOMPARE(campo->text(), valor);
            nomeadoEditado = nomeadoEditado || campo == f.nomeado;
        }
        if (!nomeadoEditado)
            QCOMPARE(f.nomeado->text(), nomeadoAntes);
        QCOMPARE(f.tela->linhaDeAviso()->texto(), erro);
        QCOMPARE(avisoNoCampo::texto(f.nomeado), erro);
        QCOMPARE(f.nomeado->accessibleDescription(), erro);

        // Accepted now: the settings are read again and the note goes.
        eq.limparFalhas();
        eq.limparComandos();
        f.salvar();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY2(eq.linhas().size() > 1, qPrintable(eq.linhas().join(QLatin1Char('\n'))));
        QVERIFY(eq.linhas().first().contains(verbo));
        QCOMPARE(avisoNoCampo::texto(f.nomeado), QString());
        QVERIFY(f.tela->linhaDeAviso()->texto() != erro);
    }

    // The user types into a settings form while its first read still waits
    // on a slow appliance: the read's answer fills the form, but never the
    // field he touched.
    void digitacaoDuranteAPrimeiraLeitura_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("FTP, configuração") << "ftp"
                                           << "ServidorFTP"
                                           << "FTP da loja";
        QTest::newRow("DHCP, opções gerais") << "dhcp"
                                             << "DHCP_Server"
                                             << "local6";
        QTest::newRow("DNS, servidor") << "dns-servidor"
                                       << "dns"
                                       << "7200";
        QTest::newRow("DNS, resolver") << "dns-resolver"
                                       << "dns"
                                       << "1.1.1.1, 9.9.9.9";
        QTest::newRow("cópias de registros") << "copias"
                                             << "Logs"
                                             << "77";
    }
    void digitacaoDuranteAPrimeiraLeitura()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, digitado);
        std::unique_ptr<Tela> tela;
        QStringList abas;
        std::function<QLineEdit*()> campo;
        if (qual == QLatin1String("ftp")) {
            tela = std::make_unique<TelaServidorFtp>();
            abas = {QStringLiteral("config")};
            campo = [&tela] { return tela->findChild<AbaFtpConfiguracao*>()->campoNome; };
        } else if (qual == QLatin1String("dhcp")) {
            tela = std::make_unique<TelaDhcp>();
            abas = {QStringLiteral("geral")};
            campo = [&tela] { return tela->findChild<AbaGeralDhcp*>()->campoDoRegistro(); };
        } else if (qual == QLatin1String("dns-servidor")) {
            tela = std::make_unique<TelaDns>();
            abas = {QStringLiteral("servidor")};
            campo = [&tela] { return tela->findChild<AbaServidorDns*>()->campoDoTtlMaximo(); };
        } else if (qual == QLatin1String("dns-resolver")) {
            tela = std::make_unique<TelaDns>();
            abas = {QStringLiteral("resolver")};
            campo = [&tela] { return tela->findChild<AbaResolverDns*>()->campoDosServidores(); };
        } else {
            tela = std::make_unique<TelaLogs>();
            abas = {QStringLiteral("copias")};
            campo = [&tela] { return tela->findChild<CampoCyber*>(QStringLiteral("campoMegabytes")); };
        }
        eq.ferramenta(ferramenta)->redefinirEstado();
        eq.definirFalha(ferramenta, QString(), sim::Falha::retida());
        for (Abas* faixa : tela->findChildren<Abas*>()) {
            const QSignalBlocker bloqueio(faixa);
            for (const QString& id : std::as_const(abas))
                faixa->mostrar(id);
        }
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        QTRY_VERIFY_WITH_TIMEOUT(eq.equipamento().retidas() > 0, 30000);
        QLineEdit* c = campo();
        QVERIFY(c);
        QVERIFY2(c->isEnabled(), "the field takes no typing while the form is read");
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, digitado);
        QCOMPARE(c->text(), digitado);

        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QCOMPARE(c->text(), digitado);
    }

    // Every settings form of the screens, its tab shown for the first time
    // while the appliance still holds the screen's reads (those of entering
    // it on another tab, and the tab's own): the user types into it, the
    // reads come back and fill the form around his typing, never over it,
    // and SALVAR sends what he typed.
    void digitacaoNaPrimeiraLeituraDaAba_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("FTP › Configuração") << "ftp";
        QTest::newRow("DNS › Resolver") << "dns-resolver";
        QTest::newRow("DNS › Server") << "dns-servidor";
        QTest::newRow("DHCP › Opções gerais") << "dhcp";
        QTest::newRow("servidor de arquivos › Configuração") << "arquivos";
        QTest::newRow("servidor web › Opções gerais") << "web";
        QTest::newRow("PPP › L2TP › servidor › Configuração") << "l2tp";
        QTest::newRow("registros › Cópias guardadas") << "copias";
        QTest::newRow("ZUNA IA › AJUSTES") << "ia";
    }
    void digitacaoNaPrimeiraLeituraDaAba()
    {
        QFETCH(QString, qual);
        // The screen, the tab path it is entered on and the form's, the
        // field typed in and what, how the form saves (its questions
        // answered yes) and the tool that holds what it saves.
        std::unique_ptr<Tela> tela;
        QStringList entrada, formulario;
        std::function<QLineEdit*()> campo;
        QString digitado, ferramenta, procurado;
        std::function<QAbstractButton*()> salvar;
        // What the appliance needs before, and the form after the reads
        // (the rest of what a save of it asks for).
        std::function<void()> preparar, completar;
        int perguntas = 0;
        if (qual == QLatin1String("ftp")) {
            tela = std::make_unique<TelaServidorFtp>();
            entrada = {QStringLiteral("contas")};
            formulario = {QStringLiteral("config")};
            campo = [&tela] { return tela->findChild<AbaFtpConfiguracao*>()->campoNome; };
            salvar = [&tela] { return tela->findChild<AbaFtpConfiguracao*>()->botaoSalvar; };
            digitado = QStringLiteral("FTP da loja");
            ferramenta = QStringLiteral("ServidorFTP");
            perguntas = 3;
        } else if (qual == QLatin1String("dns-resolver") || qual == QLatin1String("dns-servidor")) {
            const bool resolver = qual == QLatin1String("dns-resolver");
            tela = std::make_unique<TelaDns>();
            entrada = {resolver ? QStringLiteral("servidor") : QStringLiteral("resolver")};
            formulario = {resolver ? QStringLiteral("resolver") : QStringLiteral("servidor")};
            if (resolver) {
                campo = [&tela] { return tela->findChild<AbaResolverDns*>()->campoDosServidores(); };
                salvar = [&tela] { return tela->findChild<AbaResolverDns*>()->botaoDeSalvar(); };
                digitado = QStringLiteral("1.1.1.1, 9.9.9.9");
                procurado = QStringLiteral("9.9.9.9");
            } else {
                campo = [&tela] { return tela->findChild<AbaServidorDns*>()->campoDoTtlMaximo(); };
                salvar = [&tela] { return tela->findChild<AbaServidorDns*>()->botaoDeSalvar(); };
                digitado = QStringLiteral("7200");
            }
            ferramenta = QStringLiteral("dns");
            perguntas = 1;
        } else if (qual == QLatin1String("dhcp")) {
            tela = std::make_unique<TelaDhcp>();
            entrada = {QStringLiteral("faixas")};
            formulario = {QStringLiteral("geral")};
            campo = [&tela] { return tela->findChild<AbaGeralDhcp*>()->campoDoRegistro(); };
            salvar = [&tela] { return tela->findChild<AbaGeralDhcp*>()->botaoDeSalvar(); };
            digitado = QStringLiteral("local6");
            ferramenta = QStringLiteral("DHCP_Server");
        } else if (qual == QLatin1String("arquivos")) {
            tela = std::make_unique<TelaServidorArquivos>();
            entrada = {QStringLiteral("pastas")};
            formulario = {QStringLiteral("config")};
            campo = [&tela] { return tela->findChild<AbaArquivosConfiguracao*>()->campoDescricao; };
            salvar = [&tela] { return tela->findChild<AbaArquivosConfiguracao*>()->botaoSalvar; };
            digitado = QStringLiteral("Arquivos da loja");
            ferramenta = QStringLiteral("ServidorArquivos");
            perguntas = 1;
        } else if (qual == QLatin1String("web")) {
            tela = std::make_unique<TelaServidorWeb>();
            entrada = {QStringLiteral("sites")};
            formulario = {QStringLiteral("geral")};
            campo = [&tela] { return tela->findChild<AbaWebGeral*>()->campoEmail; };
            salvar = [&tela] { return tela->findChild<AbaWebGeral*>()->botaoSalvarOpcoes; };
            digitado = QStringLiteral("ti@loja.example");
            ferramenta = QStringLiteral("ServidorWeb");
            perguntas = 1;
        } else if (qual == QLatin1String("l2tp")) {
            tela = std::make_unique<TelaPpp>();
            entrada = {QStringLiteral("pppoe")};
            formulario = {QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), QStringLiteral("lsrv-config")};
            campo = [&tela] { return tela->findChild<AbaPppServidorL2tp*>()->campoDnsPrimarioL2tp; };
            salvar = [&tela] { return tela->findChild<AbaPppServidorL2tp*>()->botaoSalvarL2tp; };
            digitado = QStringLiteral("10.0.0.53");
            ferramenta = QStringLiteral("ppp");
            perguntas = 2;
        } else if (qual == QLatin1String("copias")) {
            tela = std::make_unique<TelaLogs>();
            entrada = {QStringLiteral("registros")};
            formulario = {QStringLiteral("copias")};
            campo = [&tela] { return tela->findChild<CampoCyber*>(QStringLiteral("campoMegabytes")); };
            salvar = [&tela] { return tela->findChild<BotaoCyber*>(QStringLiteral("botaoSalvarMegabytes")); };
            digitado = QStringLiteral("77");
            ferramenta = QStringLiteral("Logs");
        } else {
            tela = std::make_unique<TelaZunaIa>();
            entrada = {QStringLiteral("conversa")};
            formulario = {QStringLiteral("ajustes")};
            campo = [&tela] { return tela->findChild<AbaAjustesZunaIa*>()->campoUsuario; };
            salvar = [&tela] { return tela->findChild<AbaAjustesZunaIa*>()->botaoGravar; };
            digitado = QStringLiteral("loja@zuna");
            procurado = QStringLiteral(R"("usuario":"loja@zuna")");
            ferramenta = QStringLiteral("ZUNA_IA");
            // Another account of the provider: it takes its own password.
            preparar = [this] {
                eq.ferramenta(QStringLiteral("ZUNA_IA"))->alterarEstado([](QJsonObject& e) {
                    QJsonObject contas = e.value(QLatin1String("contas_do_provedor")).toObject();
                    contas.insert(QStringLiteral("loja@zuna"), QStringLiteral("senha-da-loja"));
                    e.insert(QStringLiteral("contas_do_provedor"), contas);
                });
            };
            completar = [&tela] {
                QTest::keyClicks(tela->findChild<AbaAjustesZunaIa*>()->campoSenha, QStringLiteral("senha-da-loja"));
            };
        }
        if (procurado.isEmpty())
            procurado = digitado;
        eq.ferramenta(ferramenta)->redefinirEstado();
        if (preparar)
            preparar();
        const QString estadoAntes =
            QString::fromUtf8(QJsonDocument(eq.estado(ferramenta)).toJson(QJsonDocument::Compact));
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = true; });

        // Entered on another tab, every read held; then the form's tab, as
        // the user clicks it (the strips below it in turn).
        for (Abas* faixa : tela->findChildren<Abas*>()) {
            const QSignalBlocker bloqueio(faixa);
            for (const QString& id : std::as_const(entrada))
                faixa->mostrar(id);
        }
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        QTRY_VERIFY_WITH_TIMEOUT(eq.equipamento().retidas() > 0, 30000);
        for (const QString& id : std::as_const(formulario))
            for (Abas* faixa : tela->findChildren<Abas*>())
                faixa->mostrar(id);
        QCoreApplication::processEvents();
        QLineEdit* c = campo();
        QVERIFY(c);
        QVERIFY2(c->isVisible(), "the form's tab is not shown");
        QVERIFY2(c->isEnabled(), "the field takes no typing while the form is read");
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, digitado);
        QCOMPARE(c->text(), digitado);

        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = false; });
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(c->text(), digitado);

        // Saved: what the user typed is what goes.
        if (completar)
            completar();
        teste::UsuarioDeDialogos usuario;
        for (int i = 0; i < perguntas; ++i)
            usuario.confirmar();
        eq.limparComandos();
        QAbstractButton* botao = salvar();
        QVERIFY(botao);
        QVERIFY2(botao->isEnabled(), qPrintable(botao->toolTip()));
        botao->click();
        QVERIFY(teste::esperarSemPedidos());
        const QString estado = QString::fromUtf8(QJsonDocument(eq.estado(ferramenta)).toJson(QJsonDocument::Compact));
        QStringList enviados;
        for (const auto& comando : eq.comandos())
            enviados << comando.bruto;
        const QString tudo = enviados.join(QLatin1Char('\n'));
        QVERIFY2(tudo.contains(procurado) || (estado.contains(procurado) && !estadoAntes.contains(procurado)),
                 qPrintable(QStringLiteral("%1\n%2\n%3").arg(tela->linhaDeAviso()->texto(), tudo, estado)));
    }

    // Every editor dialog that creates or edits an item: refused, it opens
    // again (and nothing is read in between) with what the user typed, the
    // reason beside the field it names; fixed and confirmed, it is saved
    // and closes.
    void editorReabreComOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<bool>("longe");
        QTest::addColumn<bool>("lendo");
        for (const bool longe : {false, true}) {
            const char* onde = longe ? ", recusa com o usuário em outra tela" : "";
            QTest::addRow("compartilhamento de arquivos%s", onde) << "compartilhamento" << longe << false;
            QTest::addRow("PPP, usuário que disca%s", onde) << "ppp-usuario" << longe << false;
            QTest::addRow("PPP, conexão PPPoE%s", onde) << "ppp-cliente-pppoe" << longe << false;
            QTest::addRow("PPP, conexão L2TP%s", onde) << "ppp-cliente-l2tp" << longe << false;
            QTest::addRow("PPP, faixa de endereços%s", onde) << "ppp-faixa" << longe << false;
            QTest::addRow("PPP, perfil%s", onde) << "ppp-perfil" << longe << false;
            QTest::addRow("PPP, servidor PPPoE%s", onde) << "ppp-servidor-pppoe" << longe << false;
            QTest::addRow("rota%s", onde) << "rota" << longe << false;
            QTest::addRow("DNS, registro local%s", onde) << "dns-registro" << longe << false;
            QTest::addRow("DHCP, reserva%s", onde) << "dhcp-reserva" << longe << false;
            QTest::addRow("firewall, lista de endereços%s", onde) << "lista" << longe << false;
            QTest::addRow("firewall, regra de filtro%s", onde) << "filtro" << longe << false;
            QTest::addRow("firewall, regra de NAT%s", onde) << "nat" << longe << false;
            QTest::addRow("firewall, regra de mangle%s", onde) << "mangle" << longe << false;
            QTest::addRow("nova conta do equipamento%s", onde) << "usuario" << longe << false;
            QTest::addRow("nova conta de FTP%s", onde) << "conta-ftp" << longe << false;
            QTest::addRow("nova conta de compartilhamento%s", onde) << "conta-arquivos" << longe << false;
            QTest::addRow("nova VLAN%s", onde) << "vlan" << longe << false;
            QTest::addRow("novo monitor do WatchDog%s", onde) << "watchdog" << longe << false;
            QTest::addRow("nova regra de FailOver%s", onde) << "failover" << longe << false;
            QTest::addRow("banco, nova tabela%s", onde) << "banco-tabela" << longe << false;
            QTest::addRow("banco, nova visão%s", onde) << "banco-visao" << longe << false;
            QTest::addRow("banco, novo procedimento%s", onde) << "banco-procedimento" << longe << false;
            QTest::addRow("banco, novo gatilho%s", onde) << "banco-gatilho" << longe << false;
            QTest::addRow("banco, renomear tabela%s", onde) << "banco-renomear" << longe << false;
            QTest::addRow("banco, nova coluna%s", onde) << "banco-coluna" << longe << false;
            QTest::addRow("banco, nova conta%s", onde) << "banco-conta" << longe << false;
            QTest::addRow("banco, senha de uma conta%s", onde) << "banco-senha-conta" << longe << false;
            QTest::addRow("banco, permissões de uma conta%s", onde) << "banco-permissoes" << longe << false;
            QTest::addRow("banco, nova base%s", onde) << "banco-base" << longe << false;
            QTest::addRow("banco, restaurar uma cópia%s", onde) << "banco-restaurar" << longe << false;
            QTest::addRow("banco, senha do administrador%s", onde) << "banco-administrador" << longe << false;
            QTest::addRow("máquina virtual, clonar%s", onde) << "vm-clonar" << longe << false;
            QTest::addRow("máquina virtual, instalar sistema%s", onde) << "vm-instalar" << longe << false;
            QTest::addRow("máquina virtual, imagens de instalação%s", onde) << "vm-imagens" << longe << false;
            QTest::addRow("máquina virtual, novo retrato%s", onde) << "vm-retrato" << longe << false;
            QTest::addRow("máquina virtual, restaurar retrato%s", onde) << "vm-restaurar-retrato" << longe << false;
            QTest::addRow("máquina virtual, ligar no boot%s", onde) << "vm-arranque" << longe << false;
            QTest::addRow("máquina virtual, ordem de arranque%s", onde) << "vm-ordem" << longe << false;
            QTest::addRow("máquina virtual, hardware%s", onde) << "vm-hardware" << longe << false;
        }
        // The screen's own read still waits when the user leaves (it is
        // given up) and again when he comes back: the editor's guard about
        // data not read holds back new edits, never the refused one.
        QTest::addRow("DHCP, reserva, recusa longe com a leitura da tela esperando") << "dhcp-reserva" << true << true;
        QTest::addRow("nova regra de FailOver, recusa longe com a leitura da tela esperando")
            << "failover" << true << true;
    }

    // With `longe`, the user leaves the screen as soon as he confirms: the
    // refusal waits on the notice line, and the editor opens again on what
    // he typed only once he is back. With `lendo`, the appliance holds the
    // screen's reads from before he confirms until the editor is back.
    void editorReabreComOQueFoiDigitado()
    {
        QFETCH(QString, qual);
        QFETCH(bool, longe);
        QFETCH(bool, lendo);
        EditorDaRecusa e = editorDaRecusa(qual);
        QVERIFY(e.tela);
        const QString erro = QStringLiteral("Valor recusado pelo equipamento.");

        // Each dialog is answered by what it is: the editor (first the
        // user's edits, then the check of what came back and the fix), and
        // yes to any question after it.
        teste::UsuarioDeDialogos usuario;
        int vezesDoEditor = 0;
        QStringList linhasAoReabrir;
        QList<std::pair<QString, QString>> escolhidos;
        QList<std::pair<QString, bool>> marcadas;
        QList<std::pair<QString, QString>> camposDeNovo, escolhidosDeNovo;
        QList<std::pair<QString, bool>> marcadasDeNovo;
        QString aoLadoDoNomeado, areaDeNovo;
        QStringList textosDeNovo;
        const auto responder = [&](teste::DialogoAberto& d) {
            if (!d.titulo().startsWith(e.titulo)) {
                QVERIFY(d.confirmar());
                return;
            }
            for (const auto& [rotulo, texto] : std::as_const(e.senhas))
                d.preencher(rotulo, texto);
            if (++vezesDoEditor > 2) {
                // Opened by the save that went through (voltaAoGravar).
                d.cancelar();
                return;
            }
            if (vezesDoEditor == 1) {
                for (const auto& [rotulo, texto] : std::as_const(e.campos))
                    d.preencher(rotulo, texto);
                if (!e.area.isEmpty()) {
                    QVERIFY(!d.areasDeTexto().isEmpty());
                    d.areasDeTexto().first()->setPlainText(e.area);
                }
                for (const QString& rotulo : std::as_const(e.seletores)) {
                    QComboBox* seletor = d.seletor(rotulo);
                    QVERIFY(seletor);
                    const int outra = seletor->currentIndex() == 0 ? 1 : 0;
                    QVERIFY(outra < seletor->count());
                    const QString valor = seletor->itemData(outra).toString();
                    d.escolher(rotulo, valor);
                    escolhidos.append({rotulo, valor});
                }
                for (const QString& texto : std::as_const(e.caixas)) {
                    QCheckBox* caixa = d.caixa(texto);
                    QVERIFY(caixa);
                    d.marcar(texto, !caixa->isChecked());
                    marcadas.append({texto, caixa->isChecked()});
                }
                if (lendo) {
                    eq.definirFalha(e.ferramenta, QString(), sim::Falha::retida());
                    e.tela->recarregar();
                    QTRY_VERIFY_WITH_TIMEOUT(eq.equipamento().retidas() > 0, 30000);
                }
                QVERIFY(d.confirmar());
                if (longe)
                    e.tela->sair();
                return;
            }
            if (lendo) {
                // Back on the screen, its read still held: let it go.
                eq.limparFalhas();
                eq.equipamento().liberarRetidas();
            }
            linhasAoReabrir = eq.linhas();
            for (const auto& [rotulo, texto] : std::as_const(e.campos))
                camposDeNovo.append({rotulo, d.campo(rotulo)->text()});
            for (const auto& [rotulo, valor] : std::as_const(escolhidos))
                escolhidosDeNovo.append({rotulo, d.seletor(rotulo)->currentData().toString()});
            for (const auto& [texto, marcada] : std::as_const(marcadas))
                marcadasDeNovo.append({texto, d.caixa(texto)->isChecked()});
            if (!e.area.isEmpty())
                areaDeNovo = d.areasDeTexto().value(0) ? d.areasDeTexto().first()->toPlainText() : QString();
            // What the user sees as it opens again: the texts in view.
            for (const QLabel* l : d.dialogo()->findChildren<QLabel*>())
                if (l->isVisible())
                    textosDeNovo << (l->textFormat() == Qt::PlainText
                                         ? l->text()
                                         : QTextDocumentFragment::fromHtml(l->text()).toPlainText());
            if (!e.nomeado.isEmpty()) {
                aoLadoDoNomeado = d.campo(e.nomeado)->isVisible() ? avisoNoCampo::texto(d.campo(e.nomeado))
                                                                  : QStringLiteral("(fora de vista)");
                d.preencher(e.nomeado, e.conserto);
            }
            QVERIFY(d.confirmar());
        };
        for (int i = 0; i < 6; ++i)
            usuario.responder(responder);

        sim::Falha recusa = sim::Falha::okFalso(e.chave.isEmpty() ? QStringLiteral("recusado") : e.chave, erro);
        recusa.vezes = 1;
        eq.definirFalha(e.ferramenta, e.verbo, recusa);
        eq.limparComandos();
        QVERIFY(e.abrir());
        QVERIFY(teste::esperarSemPedidos());
        if (longe) {
            // Refused while the user is elsewhere: nothing opens over the
            // other screen, the reason waits on the line; back, the editor.
            QCoreApplication::processEvents();
            QCOMPARE(vezesDoEditor, 1);
            QCOMPARE(e.tela->linhaDeAviso()->texto(), erro);
            e.tela->entrar();
        }
        QTRY_VERIFY_WITH_TIMEOUT(vezesDoEditor >= 2, 30000);
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        // Opened again on the save's refusal alone, nothing read in between
        // (back from another screen, the reads of entering it).
        QVERIFY2(vezesDoEditor == 2 || (e.voltaAoGravar && vezesDoEditor == 3), qPrintable(QString::number(vezesDoEditor)));
        // (An editor may read while it is open: a preview of what it does.)
        const QStringList gravacoesAoReabrir = linhasAoReabrir.filter(e.verboDaGravacao);
        QCOMPARE(gravacoesAoReabrir.size(), 1);
        QVERIFY2(longe || linhasAoReabrir.last() == gravacoesAoReabrir.first(),
                 qPrintable(linhasAoReabrir.join(QLatin1Char('\n'))));
        QCOMPARE(camposDeNovo, e.campos);
        QCOMPARE(escolhidosDeNovo, escolhidos);
        QCOMPARE(marcadasDeNovo, marcadas);
        QCOMPARE(areaDeNovo, e.area);
        if (e.nomeado.isEmpty())
            QVERIFY2(textosDeNovo.contains(erro), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        else
            QCOMPARE(aoLadoDoNomeado, erro);

        // The fixed save went out once more and was kept; the editor closed.
        QStringList gravacoes;
        for (const QString& l : eq.linhas())
            if (l.contains(e.verboDaGravacao))
                gravacoes << l;
        QCOMPARE(gravacoes.size(), 2);
        QTRY_VERIFY2(e.gravou(), qPrintable(eq.linhas().join(QLatin1Char('\n'))));
        if (e.voltaAoGravar)
            QTRY_COMPARE_WITH_TIMEOUT(vezesDoEditor, 3, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QCOMPARE(vezesDoEditor, e.voltaAoGravar ? 3 : 2);
    }

    // The site editor is a dialog closed by the time the reply comes: after
    // a refusal it opens again on what the user typed, the reason beside the
    // field it names (or on top when it names none); cancelled, nothing more
    // is sent.
    void editorDeSiteReabreComOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("nomeia");
        QTest::newRow("o código é a chave") << "document_root"
                                            << "A pasta não pode ser usada." << true;
        QTest::newRow("o erro não cita campo") << "ocupado"
                                               << "O servidor web está sendo reiniciado." << false;
    }

    void editorDeSiteReabreComOQueFoiDigitado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        QFETCH(bool, nomeia);

        eq.ferramenta(QStringLiteral("ServidorWeb"))->redefinirEstado();
        auto tela = std::make_unique<TelaServidorWeb>();
        QVERIFY(abrirNaGravacao(tela.get(), {QStringLiteral("sites")}));
        QVERIFY(!tela->configLida.vhosts.isEmpty());
        const dominio::servidorweb::Site site = tela->configLida.vhosts.first();
        const QString pasta = QStringLiteral("/usr/local/www/nova");
        const QString comentario = QStringLiteral("site novo do setor");

        teste::UsuarioDeDialogos usuario;
        usuario.responder([&](teste::DialogoAberto& d) {
            d.preencher(QStringLiteral("Pasta do site"), pasta);
            d.preencher(QStringLiteral("Comentário"), comentario);
            QVERIFY(d.confirmar());
        });
        // The editor again: what the user typed, and why it was refused.
        QString pastaDeNovo, comentarioDeNovo, aoLadoDaPasta;
        QStringList textosDeNovo;
        usuario.responder([&](teste::DialogoAberto& d) {
            pastaDeNovo = d.campo(QStringLiteral("Pasta do site"))->text();
            comentarioDeNovo = d.campo(QStringLiteral("Comentário"))->text();
            aoLadoDaPasta = avisoNoCampo::texto(d.campo(QStringLiteral("Pasta do site")));
            textosDeNovo = d.textos();
            d.cancelar();
        });
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("vhost-salvar"),
                        sim::Falha::okFalso(codigo, erro));
        eq.limparComandos();
        tela->abaSites->abrirSite(site, false);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE(usuario.pendentes(), 0);
        QVERIFY(teste::esperarSemPedidos());

        QStringList salvos;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("vhost-salvar")))
                salvos << l;
        QCOMPARE(salvos.size(), 1);
        QCOMPARE(pastaDeNovo, pasta);
        QCOMPARE(comentarioDeNovo, comentario);
        QCOMPARE(aoLadoDaPasta, nomeia ? erro : QString());
        QCOMPARE(textosDeNovo.contains(erro), !nomeia);
        QCOMPARE(tela->rotuloMensagem->texto(), erro);
    }
};

} // namespace zuna

#include "tst_gravacao_recusada.moc"
ZUNA_TESTE_MAIN(tst_gravacao_recusada, zuna::TesteGravacaoRecusada)
