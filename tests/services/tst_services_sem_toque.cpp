// The editors of the file, FTP and web servers opened on stored records that
// hold keys the client does not know, numbers and flags written as text,
// values no option offers and texts with blanks around them, and confirmed
// without touching anything: nothing is sent, the tool's stored state is
// exactly what it was, no pending-changes warning appears, and the notice
// line says that nothing changed.
#include "ApoioServicos.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaArquivosCompartilhamentos.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/AbaArquivosContas.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaWebGeral.h"
#include "services/AbaWebSites.h"
#include "services/Arquivos.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

namespace {

// Every request answered, the replies parsed on the pool handed back and handled.
void esperar()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(teste::esperarSemPedidos());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QVERIFY(teste::esperarSemPedidos());
}

QJsonObject json(const QString& texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

} // namespace

class TesteServicosSemToque : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // The tool's seed with `semente`'s keys put over it (the state then in
    // `antes`), and its screen shown and read, the commands of the reading
    // forgotten.
    std::unique_ptr<TelaDeServico> abrirComEstado(const QString& ferramenta, const QJsonObject& semente,
                                                  QJsonObject* antes = nullptr)
    {
        eq.ferramenta(ferramenta)->redefinirEstado();
        eq.ferramenta(ferramenta)->alterarEstado([&](QJsonObject& e) {
            for (auto it = semente.begin(); it != semente.end(); ++it)
                e.insert(it.key(), it.value());
        });
        if (antes)
            *antes = eq.estado(ferramenta);
        std::unique_ptr<TelaDeServico> tela = teste::servicos::abrirTelaDoServidor(ferramenta);
        esperar();
        eq.limparComandos();
        return tela;
    }

    // Opens `editor` on the screen's one record: a dialog on it, or a
    // settings form's save, after `texto` is typed in one of the form's text
    // fields when given. `estado` is the tool's state (the accounts' editor
    // takes its record from it).
    static void abrirEditor(const QString& editor, TelaDeServico* tela, const QJsonObject& estado,
                            const QString& texto)
    {
        const auto salvar = [&texto](BotaoCyber* botao, CampoCyber* campo) {
            QVERIFY(botao->isEnabled());
            if (!texto.isEmpty())
                campo->setText(texto);
            botao->click();
        };
        if (editor == QLatin1String("compartilhamento")) {
            auto* t = static_cast<TelaServidorArquivos*>(tela);
            QCOMPARE(t->compartilhamentos.size(), 1);
            t->abaCompartilhamentos->abrirCompartilhamento(t->compartilhamentos.at(0), false);
        } else if (editor == QLatin1String("nome-completo")) {
            auto* t = static_cast<TelaServidorArquivos*>(tela);
            const QList<dominio::arquivos::Conta> contas = dominio::arquivos::lerContas(estado);
            QCOMPARE(contas.size(), 1);
            t->abaContas->editarNomeCompleto(contas.at(0));
        } else if (editor == QLatin1String("config-smb")) {
            auto* t = static_cast<TelaServidorArquivos*>(tela);
            salvar(t->abaConfiguracao->botaoSalvar, t->abaConfiguracao->campoGrupo);
        } else if (editor == QLatin1String("config-ftp")) {
            auto* t = static_cast<TelaServidorFtp*>(tela);
            salvar(t->abaConfiguracao->botaoSalvar, t->abaConfiguracao->campoNome);
        } else if (editor == QLatin1String("site")) {
            auto* t = static_cast<TelaServidorWeb*>(tela);
            QCOMPARE(t->configLida.vhosts.size(), 1);
            t->abaSites->abrirSite(t->configLida.vhosts.at(0), false);
        } else {
            QCOMPARE(editor, QStringLiteral("opcoes-gerais"));
            auto* t = static_cast<TelaServidorWeb*>(tela);
            salvar(t->abaGeral->botaoSalvarOpcoes, t->abaGeral->campoEmail);
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<QString>("editor"); // which editor (ASCII key)
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("estado"); // keys that replace the tool's seed

        QTest::newRow("compartilhamento")
            << "compartilhamento"
            << "ServidorArquivos"
            << R"({"shares":[{"id":"7","name":"docs","path":"/HD_01/docs","comment":" pasta do setor ",
                  "valid_users":"maria","hosts_allow":"","hosts_deny":"","browseable":"yes","read_only":"no",
                  "guest_ok":"0","create_mask":664,"directory_mask":"0770","force_user":"","force_group":"",
                  "write_list":"maria ","read_list":"","force_create_mode":" 0660","force_directory_mode":"",
                  "hide_unreadable":"depende","vfs_objects":"recycle","ok":true}]})";
        QTest::newRow("compartilhamento de números certos")
            << "compartilhamento"
            << "ServidorArquivos"
            << R"({"shares":[{"id":2,"name":"financeiro","path":"/HD_01/financeiro","comment":"Setor",
                  "valid_users":"","hosts_allow":"192.168.1.0/24","hosts_deny":"","browseable":false,
                  "read_only":true,"guest_ok":false,"create_mask":"0660","directory_mask":"0770",
                  "force_user":"","force_group":"","write_list":"","read_list":"","force_create_mode":"",
                  "force_directory_mode":"","hide_unreadable":"yes"}]})";
        QTest::newRow("nome completo de uma conta")
            << "nome-completo"
            << "ServidorArquivos"
            << R"({"usuarios":[{"username":"maria","full_name":" Maria  Souza ","enabled":"yes",
                  "is_zuna_smb":"true","shell":"/bin/sh"}]})";
        QTest::newRow("configuração do servidor de arquivos")
            << "config-smb"
            << "ServidorArquivos"
            << R"({"config":{"enabled":"on","workgroup":" ESCRITORIO","server_string":"Arquivos",
                  "netbios_name":"ZUNA","os_level":20,"security":"ads","map_to_guest":"Never",
                  "min_protocol":"SMB2_10","max_protocol":"SMB3","bind_interfaces_only":"no","interfaces":"em1",
                  "hosts_allow":"192.168.1.0/24","hosts_deny":"","log_level":"3","max_log_size":"muito",
                  "log_file":" /var/log/samba4/x ","create_mask":"0664","directory_mask":"0775",
                  "force_create_mode":"","force_directory_mode":"","force_user":"","force_group":"",
                  "veto_files":"","delete_veto_files":1,"hide_dot_files":true,"hide_unreadable":"Sim",
                  "follow_symlinks":true,"wide_links":"no","unix_extensions":false,"store_dos_attributes":true,
                  "time_server":false,"encrypt_passwords":true,"server_min_protocol":"SMB2"}})";
        QTest::newRow("configuração do FTP")
            << "config-ftp"
            << "ServidorFTP"
            << R"({"config":{"server_name":" Arquivos ","port":"2121","max_clients":"20","max_instances":30.5,
                  "passive_ports_min":"49152","passive_ports_max":50000,"default_root":" /srv/ftp ",
                  "root_login":"no","umask":22,"timeout_idle":"600","timeout_no_transfer":900,
                  "timeout_stalled":"muito","masquerade_address":"","allow_overwrite":"yes","use_ipv6":0,
                  "tls":"required"}})";
        QTest::newRow("site") << "site"
                              << "ServidorWeb"
                              << R"({"config":{"enabled":true,"server_admin":"admin@exemplo.com.br","server_name":"",
                  "keepalive":true,"timeout":60,"server_tokens":"Prod","server_signature":false,
                  "vhosts":[{"id":"7","server_name":"loja.exemplo.com.br","server_alias":"www.loja.exemplo.com.br  ",
                  "document_root":"/usr/local/www/loja/","port":"8081","php_enabled":"0","enabled":0,
                  "allow_override":"Options=Indexes","comment":" loja ","ssl":"on"}]}})";
        QTest::newRow("opções gerais do servidor web")
            << "opcoes-gerais"
            << "ServidorWeb"
            << R"({"config":{"enabled":"yes","server_admin":" admin@exemplo.com.br ","server_name":"",
                  "keepalive":"0","timeout":"90","server_tokens":"ProductOnly","server_signature":1,
                  "max_keepalive_requests":100,"vhosts":[]}})";
        // Values the appliance holds that the client's own rules would refuse
        // in a field the user edits: untouched, they block nothing.
        QTest::newRow("compartilhamento com nome de espaço")
            << "compartilhamento"
            << "ServidorArquivos"
            << R"({"shares":[{"id":3,"name":"Meus Documentos","path":"/HD_01/docs","comment":"",
                  "valid_users":"","hosts_allow":"","hosts_deny":"","browseable":true,"read_only":false,
                  "guest_ok":false,"create_mask":"0664","directory_mask":"0775","force_user":"","force_group":"",
                  "write_list":"","read_list":"","force_create_mode":"","force_directory_mode":"",
                  "hide_unreadable":""}]})";
        QTest::newRow("configuração do servidor de arquivos fora das regras")
            << "config-smb"
            << "ServidorArquivos"
            << R"({"config":{"enabled":true,"workgroup":"MEU-ESCRITORIO","server_string":"Arquivos",
                  "netbios_name":"ZUNA","os_level":20,"security":"user","map_to_guest":"Never",
                  "min_protocol":"SMB2","bind_interfaces_only":false,"interfaces":"",
                  "hosts_allow":"","hosts_deny":"","log_level":15,"hide_unreadable":false,"wide_links":false}})";
        QTest::newRow("configuração do FTP fora das regras")
            << "config-ftp"
            << "ServidorFTP"
            << R"({"config":{"server_name":"Arquivos","port":21,"max_clients":20000,"max_instances":30,
                  "passive_ports_min":49152,"passive_ports_max":50000,"default_root":"~",
                  "root_login":false,"umask":"022","timeout_idle":600,"masquerade_address":"",
                  "allow_overwrite":true,"use_ipv6":false}})";
        QTest::newRow("site com apelidos por vírgula e comentário longo")
            << "site"
            << "ServidorWeb"
            << QStringLiteral(R"({"config":{"enabled":true,"server_admin":"admin@exemplo.com.br","server_name":"",
                  "keepalive":true,"timeout":60,"server_tokens":"Prod","server_signature":false,
                  "vhosts":[{"id":4,"server_name":"loja.exemplo.com.br","server_alias":"www.loja.com.br,loja.com.br",
                  "document_root":"/usr/local/www/loja","port":80,"php_enabled":false,"enabled":true,
                  "allow_override":"All","comment":"%1"}]}})")
                   .arg(QString(300, QLatin1Char('c')));
    }

    void editoresSemToque()
    {
        QFETCH(QString, editor);
        QFETCH(QString, ferramenta);
        QFETCH(QString, estado);

        const QJsonObject semente = json(estado);
        QVERIFY(!semente.isEmpty());
        QJsonObject antes;
        std::unique_ptr<TelaDeServico> tela = abrirComEstado(ferramenta, semente, &antes);

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        abrirEditor(editor, tela.get(), antes, QString());
        QCoreApplication::processEvents();
        esperar();

        // The dialog-less editors never took the answer meant for a dialog.
        const bool comDialogo = editor == QLatin1String("compartilhamento") || editor == QLatin1String("nome-completo")
            || editor == QLatin1String("site");
        QCOMPARE(usuario.pendentes(), comDialogo ? 0 : 1);
        QCOMPARE(eq.linhas(), QStringList());
        QCOMPARE(eq.estado(ferramenta), antes);
        QVERIFY(!tela->pendenciasVisiveis());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Nada mudou; nada foi enviado ao equipamento."));
    }

    // With one text edited, the numbers and flags the appliance stored as
    // text go in the contract's types, with the values they held.
    void umaMudancaEscreveOsTipos_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QStringList>("enviados");

        QTest::newRow("configuração do FTP")
            << "config-ftp"
            << "ServidorFTP"
            << R"({"config":{"server_name":"Arquivos","port":"2121","max_clients":" 20 ","max_instances":30,
                  "passive_ports_min":"49152","passive_ports_max":50000,"default_root":"~","root_login":"no",
                  "umask":"022","timeout_idle":"600","masquerade_address":"","allow_overwrite":"yes",
                  "use_ipv6":0}})"
            << "config-salvar"
            << QStringList{R"("port":2121)", R"("max_clients":20)", R"("passive_ports_min":49152)",
                           R"("timeout_idle":600)", R"("root_login":false)", R"("allow_overwrite":true)",
                           R"("use_ipv6":false)", R"("server_name":"Outro nome")"};
        QTest::newRow("site")
            << "site"
            << "ServidorWeb"
            << R"({"config":{"enabled":true,"server_admin":"admin@exemplo.com.br","server_name":"",
                  "keepalive":true,"timeout":60,"server_tokens":"Prod","server_signature":false,
                  "vhosts":[{"id":"7","server_name":"loja.exemplo.com.br","server_alias":"",
                  "document_root":"/usr/local/www/loja","port":"8081","php_enabled":"0","enabled":"yes",
                  "allow_override":"None","comment":"loja"}]}})"
            << "vhost-salvar"
            << QStringList{R"("port":8081)", R"("php_enabled":false)", R"("enabled":true)", R"("id":7)",
                           R"("comment":"Outro nome")"};
        QTest::newRow("opções gerais do servidor web")
            << "opcoes-gerais"
            << "ServidorWeb"
            << R"({"config":{"enabled":"yes","server_admin":"admin@exemplo.com.br","server_name":"",
                  "keepalive":"0","timeout":"90","server_tokens":"Prod","server_signature":"off","vhosts":[]}})"
            << "global-salvar"
            << QStringList{R"("timeout":90)", R"("keepalive":false)", R"("server_signature":false)",
                           R"("server_admin":"outro@exemplo.com.br")"};
    }
    void umaMudancaEscreveOsTipos()
    {
        QFETCH(QString, editor);
        QFETCH(QString, ferramenta);
        QFETCH(QString, estado);
        QFETCH(QString, verbo);
        QFETCH(QStringList, enviados);

        std::unique_ptr<TelaDeServico> tela = abrirComEstado(ferramenta, json(estado));

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("Outro nome"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        for (int i = 0; i < 3; ++i) // any question after it
            usuario.confirmar();
        abrirEditor(editor, tela.get(), QJsonObject(),
                    editor == QLatin1String("opcoes-gerais") ? QStringLiteral("outro@exemplo.com.br")
                                                             : QStringLiteral("Outro nome"));
        QCoreApplication::processEvents();
        esperar();

        const QStringList salvos = eq.linhas().filter(QStringLiteral("'%1'").arg(verbo));
        QVERIFY2(salvos.size() == 1, qPrintable(eq.linhas().join(QLatin1Char('\n'))));
        for (const QString& e : std::as_const(enviados))
            QVERIFY2(salvos.first().contains(e), qPrintable(e + QStringLiteral(" em ") + salvos.first()));
    }
};

} // namespace zuna

#include "tst_services_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_services_sem_toque, zuna::TesteServicosSemToque)
