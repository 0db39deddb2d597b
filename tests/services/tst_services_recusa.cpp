// The settings forms of the file, FTP and web servers after the appliance
// refused a save: the form keeps what the user typed (nothing is read over
// it), the appliance's reason shows on the notice line and beside the field
// it names, and only a save that succeeded reads the settings again.
#include "ApoioServicos.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaWebGeral.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QTest>

#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

class TesteServicosRecusa : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // The form of `qual` on `tela`: its SALVAR and its text fields by key.
    struct FormularioDaRecusa {
        BotaoCyber* salvar = nullptr;
        std::function<CampoCyber*(const QString&)> campo;
    };
    static FormularioDaRecusa formularioDaRecusa(const QString& qual, TelaDeServico* tela)
    {
        FormularioDaRecusa f;
        if (qual == QLatin1String("arquivos")) {
            auto* a = static_cast<TelaServidorArquivos*>(tela)->abaConfiguracao;
            f.salvar = a->botaoSalvar;
            f.campo = [a](const QString& chave) {
                return chave == QLatin1String("workgroup") ? a->campoGrupo
                    : chave == QLatin1String("log_level")  ? a->campoDetalhe
                                                           : nullptr;
            };
        } else if (qual == QLatin1String("ftp")) {
            auto* a = static_cast<TelaServidorFtp*>(tela)->abaConfiguracao;
            f.salvar = a->botaoSalvar;
            f.campo = [a](const QString& chave) {
                return chave == QLatin1String("server_name") ? a->campoNome
                    : chave == QLatin1String("max_clients")  ? a->campoConexoes
                                                             : nullptr;
            };
        } else {
            auto* a = static_cast<TelaServidorWeb*>(tela)->abaGeral;
            f.salvar = a->botaoSalvarOpcoes;
            f.campo = [a](const QString& chave) {
                return chave == QLatin1String("server_admin") ? a->campoEmail
                    : chave == QLatin1String("timeout")       ? a->campoTempo
                                                              : nullptr;
            };
        }
        return f;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void recusaMantemOQueFoiDigitado_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("editado");  // the field the user fixes
        QTest::addColumn<QString>("valor");    // what the user types there
        QTest::addColumn<QString>("codigo");   // the refusal's code
        QTest::addColumn<QString>("erro");     // the refusal's text
        QTest::addColumn<QString>("nomeado");  // the field the refusal names ("": none)
        QTest::addColumn<QString>("correcao"); // what the user types in it to be accepted

        QTest::newRow("servidor de arquivos: o erro cita a chave") << "arquivos"
                                                                   << "ServidorArquivos"
                                                                   << "config-salvar"
                                                                   << "workgroup"
                                                                   << "ESCRITORIO2"
                                                                   << "validacao"
                                                                   << R"(O valor de "log_level" vai de 0 a 10.)"
                                                                   << "log_level"
                                                                   << "3";
        QTest::newRow("FTP: o código é a chave") << "ftp"
                                                 << "ServidorFTP"
                                                 << "config-salvar"
                                                 << "server_name"
                                                 << "Arquivos do setor"
                                                 << "max_clients"
                                                 << "Mais conexões do que o servidor aceita."
                                                 << "max_clients"
                                                 << "50";
        QTest::newRow("servidor web: o erro cita a chave") << "web"
                                                           << "ServidorWeb"
                                                           << "global-salvar"
                                                           << "server_admin"
                                                           << "ti@exemplo.com.br"
                                                           << "validacao"
                                                           << R"(Campo "timeout" fora da faixa aceita.)"
                                                           << "timeout"
                                                           << "120";
        QTest::newRow("servidor web: o erro não cita campo") << "web"
                                                             << "ServidorWeb"
                                                             << "global-salvar"
                                                             << "server_admin"
                                                             << "ti@exemplo.com.br"
                                                             << "ocupado"
                                                             << "O servidor web está sendo reiniciado."
                                                             << ""
                                                             << "";
    }

    void recusaMantemOQueFoiDigitado()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        QFETCH(QString, editado);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        QFETCH(QString, nomeado);
        QFETCH(QString, correcao);

        eq.ferramenta(ferramenta)->redefinirEstado();
        std::unique_ptr<TelaDeServico> tela = teste::servicos::abrirTelaDoServidor(ferramenta);
        QVERIFY(teste::esperarSemPedidos());
        const FormularioDaRecusa f = formularioDaRecusa(qual, tela.get());
        QVERIFY(f.salvar->isEnabled());
        CampoCyber* campoEditado = f.campo(editado);
        CampoCyber* campoNomeado = nomeado.isEmpty() ? nullptr : f.campo(nomeado);
        QVERIFY(campoEditado);
        QVERIFY(nomeado.isEmpty() || campoNomeado);
        const QString nomeadoAntes = campoNomeado ? campoNomeado->text() : QString();

        eq.definirFalha(ferramenta, verbo, sim::Falha::okFalso(codigo, erro));
        eq.limparComandos();
        campoEditado->setText(valor);
        f.salvar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        // One line went out, the save; nothing was read over the form.
        QCOMPARE(eq.linhas().size(), 1);
        QVERIFY2(eq.linhas().first().contains(verbo), qPrintable(eq.linhas().first()));
        QCOMPARE(campoEditado->text(), valor);
        QCOMPARE(tela->rotuloMensagem->texto(), erro);
        if (campoNomeado) {
            QCOMPARE(campoNomeado->text(), nomeadoAntes);
            QCOMPARE(avisoNoCampo::texto(campoNomeado), erro);
            QCOMPARE(campoNomeado->accessibleDescription(), erro);
        }
        QCOMPARE(avisoNoCampo::texto(campoEditado), QString());
        QVERIFY(f.salvar->isEnabled());

        // The user fixes the value named and saves again: accepted, the
        // settings are read again and the note beside the field goes.
        eq.limparFalhas();
        eq.limparComandos();
        if (campoNomeado)
            campoNomeado->setText(correcao);
        f.salvar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY2(eq.linhas().size() > 1, qPrintable(eq.linhas().join(QLatin1Char('\n'))));
        QVERIFY(eq.linhas().first().contains(verbo));
        QCOMPARE(campoEditado->text(), valor);
        if (campoNomeado) {
            QCOMPARE(campoNomeado->text(), correcao);
            QCOMPARE(avisoNoCampo::texto(campoNomeado), QString());
        }
        QVERIFY(tela->rotuloMensagem->texto() != erro);
    }
};

} // namespace zuna

#include "tst_services_recusa.moc"
ZUNA_TESTE_MAIN(tst_services_recusa, zuna::TesteServicosRecusa)
