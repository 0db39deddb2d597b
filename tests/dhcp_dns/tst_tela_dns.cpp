// The DNS screen against the simulated appliance: which tab reads what, the
// resolver and server saves with their questions, the records editor and
// the cache, a read-only run, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaCacheDns.h"
#include "dhcp_dns/TelaDns.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolTelaDns = QStringLiteral("dns");

QString linhaTelaDns(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/dns' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

QStringList colunaTelaDns(const zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

} // namespace

namespace zuna {

class TesteTelaDns : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDns* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
    }

    void irPara(const QString& aba)
    {
        tela->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolTelaDns)->alterarEstado(mudar); }

    QString mensagem() const { return tela->rotuloDeSituacao->isHidden() ? QString() : tela->rotuloDeSituacao->texto(); }

    // A record row's action ("editar" or "remover"), clicked where it is painted.
    void acionar(int linhaDaTabela, const QString& chave)
    {
        QVERIFY(teste::acionarNaTabela(tela->tabelaDeRegistros, linhaDaTabela, chave));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.ferramenta(kToolTelaDns)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaDns;
        tela->resize(1100, 700);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // Each reload reads only the current tab; quick switches fill each tab from its own reply.
    void soAAbaAtual()
    {
        entrar();
        QCOMPARE(eq.linhas(), QStringList{linhaTelaDns(QStringLiteral("resolver-listar"))});
        QCOMPARE(tela->campoServidores->text(), QStringLiteral("1.1.1.1, 8.8.8.8"));
        QVERIFY(!tela->rotuloDaBusca->isHidden());
        QCOMPARE(tela->rotuloDaBusca->texto(),
                 QStringLiteral("Este equipamento busca hoje em \"empresa.lan\". Salvar com o domínio em branco apaga "
                                "essa busca."));

        eq.limparComandos();
        eq.definirFalha(kToolTelaDns, QString(), sim::Falha::atraso(150));
        tela->abas->mostrar(QStringLiteral("servidor"));
        tela->abas->mostrar(QStringLiteral("estaticos"));
        tela->abas->mostrar(QStringLiteral("cache"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaDns(QStringLiteral("unbound-status")),
                                           linhaTelaDns(QStringLiteral("estaticos-listar")),
                                           linhaTelaDns(QStringLiteral("cache-listar"))}));
        QCOMPARE(tela->seloDoServidor->texto(), QStringLiteral("NO AR"));
        QCOMPARE(tela->campoTtlMaximo->text(), QStringLiteral("86400"));
        QCOMPARE(colunaTelaDns(tela->tabelaDeRegistros, 1), (QStringList{"A", "CNAME", "mx", "TXT"}));
        QCOMPARE(tela->tabelaDoCache->rowCount(), 4);
        QCOMPARE(tela->rotuloDoCache->texto(), QStringLiteral("4 nome(s) na memória do servidor."));
        QCOMPARE(colunaTelaDns(tela->tabelaDoCache, 1).last(), QStringLiteral("—"));

        // Entering again reads the current tab ("cache") only; the status line is cleared.
        eq.limparFalhas();
        eq.limparComandos();
        tela->rotuloDeSituacao->mostrar(QStringLiteral("antes"), Rotulo::Ok);
        entrar();
        QCOMPARE(eq.linhas(), QStringList{linhaTelaDns(QStringLiteral("cache-listar"))});
        QVERIFY(tela->rotuloDeSituacao->isHidden());
    }

    void textoDoTtl_data()
    {
        QTest::addColumn<qint64>("ttl");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "—";
        QTest::newRow("-5") << qint64(-5) << "—";
        QTest::newRow("1") << qint64(1) << "1 s";
        QTest::newRow("59") << qint64(59) << "59 s";
        QTest::newRow("60") << qint64(60) << "1 min";
        QTest::newRow("119") << qint64(119) << "1 min";
        QTest::newRow("3599") << qint64(3599) << "59 min";
        QTest::newRow("3600") << qint64(3600) << "1 h";
        QTest::newRow("86399") << qint64(86399) << "23 h";
    }

    void textoDoTtl()
    {
        QFETCH(qint64, ttl);
        QFETCH(QString, texto);
        QCOMPARE(AbaCacheDns::textoDoTtl(ttl), texto);
    }

    void salvarResolver_data()
    {
        QTest::addColumn<QString>("servidores");
        QTest::addColumn<QString>("dominio");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("enviado");
        const QString aviso = QStringLiteral("Se eles não responderem, o equipamento deixa de resolver nomes — "
                                             "atualização de pacotes, hora por NTP e certificados param de funcionar.");
        QTest::newRow("repetidos e separadores")
            << "1.1.1.1, 9.9.9.9;1.1.1.1   8.8.4.4,1.1.1.1" << "empresa.lan"
            << QStringList{"O equipamento passa a consultar: 1.1.1.1, 9.9.9.9, 8.8.4.4.",
                           "Repetido(s) e descartado(s): 1.1.1.1, 1.1.1.1.", aviso}
            << R"({"domain":"empresa.lan","nameservers":["1.1.1.1","9.9.9.9","8.8.4.4"]})";
        QTest::newRow("cinco servidores, domínio vazio")
            << "1.1.1.1 2.2.2.2 3.3.3.3 4.4.4.4 ::1" << ""
            << QStringList{"O equipamento passa a consultar: 1.1.1.1, 2.2.2.2, 3.3.3.3, 4.4.4.4, ::1.",
                           "O sistema consulta só os 3 primeiros. Estes ficam gravados mas nunca são usados: 4.4.4.4, ::1.",
                           "A busca automática por empresa.lan será removida — nomes curtos deixam de completar sozinhos.",
                           aviso}
            << R"({"domain":"","nameservers":["1.1.1.1","2.2.2.2","3.3.3.3","4.4.4.4","::1"]})";
        QTest::newRow("domínio novo com brancos")
            << "1.1.1.1" << "  outra.lan "
            << QStringList{"O equipamento passa a consultar: 1.1.1.1.", "A busca automática passa a ser outra.lan.", aviso}
            << R"({"domain":"outra.lan","nameservers":["1.1.1.1"]})";
    }

    void salvarResolver()
    {
        QFETCH(QString, servidores);
        QFETCH(QString, dominio);
        QFETCH(QStringList, textos);
        QFETCH(QString, enviado);
        entrar();
        eq.limparComandos();
        tela->campoServidores->setText(servidores);
        tela->campoDominio->setText(dominio);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Salvar os servidores de DNS?"));
            QCOMPARE(d.textos(), textos);
            QVERIFY(d.confirmar());
        });
        tela->botaoSalvarResolver->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaDns(QStringLiteral("resolver-salvar"), enviado),
                                           linhaTelaDns(QStringLiteral("resolver-listar"))}));
        QCOMPARE(mensagem(), QStringLiteral("resolv.conf atualizado."));
    }

    void resolverRecusado_data()
    {
        QTest::addColumn<QString>("servidores");
        QTest::addColumn<QString>("dominio");
        QTest::addColumn<QString>("erro");
        QTest::newRow("só separadores") << " ,, ; " << "" << "Informe ao menos um servidor de DNS.";
        QTest::newRow("um ruim") << "1.1.1.1, 8.8.8, 9.9.9.9" << ""
                                 << "\"8.8.8\" não é um endereço válido (use IPv4 ou IPv6).";
        QTest::newRow("domínio ruim") << "1.1.1.1" << "a_b"
                                      << "Use só letras sem acento, números, ponto e hífen no domínio.";
    }

    void resolverRecusado()
    {
        QFETCH(QString, servidores);
        QFETCH(QString, dominio);
        QFETCH(QString, erro);
        entrar();
        eq.limparComandos();
        tela->campoServidores->setText(servidores);
        tela->campoDominio->setText(dominio);
        UsuarioDeDialogos usuario;
        tela->salvarResolverDaTela();
        QCOMPARE(mensagem(), erro);
        QCOMPARE(tela->rotuloDeSituacao->cor(), Rotulo::Perigo);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // Before the resolver was read, its search domain is unknown: no save.
    void resolverAntesDaLeitura()
    {
        UsuarioDeDialogos usuario;
        tela->campoServidores->setText(QStringLiteral("1.1.1.1"));
        tela->salvarResolverDaTela();
        QCOMPARE(mensagem(), QStringLiteral("Ainda não li os servidores de DNS. Aguarde a tela carregar."));
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void salvarServidor_data()
    {
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<bool>("atender");
        QTest::addColumn<QStringList>("respostas");   // "s" confirm, "n" cancel, one per question
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<bool>("envia");
        QTest::newRow("sem perguntas") << true << false << QStringList{} << QStringList{} << true;
        QTest::newRow("atender a rede") << true << true << QStringList{"s"} << QStringList{"Atender a rede inteira?"}
                                        << true;
        QTest::newRow("desligar") << false << false << QStringList{"s"} << QStringList{"Desligar o servidor de DNS?"}
                                  << true;
        QTest::newRow("as duas") << false << true << QStringList{"s", "s"}
                                 << QStringList{"Atender a rede inteira?", "Desligar o servidor de DNS?"} << true;
        QTest::newRow("cancela a segunda") << false << true << QStringList{"s", "n"}
                                           << QStringList{"Atender a rede inteira?", "Desligar o servidor de DNS?"}
                                           << false;
    }

    void salvarServidor()
    {
        QFETCH(bool, ligado);
        QFETCH(bool, atender);
        QFETCH(QStringList, respostas);
        QFETCH(QStringList, titulos);
        QFETCH(bool, envia);
        entrar();
        irPara(QStringLiteral("servidor"));
        tela->caixaLigado->setChecked(ligado);
        tela->caixaAtenderRede->setChecked(atender);
        tela->campoTtlMaximo->setText(QStringLiteral(" 3600 "));
        UsuarioDeDialogos usuario;
        for (const QString& r : respostas)
            r == QLatin1String("s") ? usuario.confirmar() : usuario.cancelar();
        tela->botaoSalvarServidor->click();
        QVERIFY(teste::esperarSemPedidos());
        QStringList vistos;
        for (const auto& v : usuario.vistos())
            vistos << v.titulo;
        QCOMPARE(vistos, titulos);
        if (envia) {
            QCOMPARE(eq.linhas().first(),
                     linhaTelaDns(QStringLiteral("unbound-salvar"),
                           QStringLiteral(R"({"allow_remote":%1,"cache_size":64,"enable":%2,"max_ttl":3600,)"
                                          R"("num_threads":2})")
                               .arg(atender ? "true" : "false", ligado ? "true" : "false")));
            QCOMPARE(eq.linhas().last(), linhaTelaDns(QStringLiteral("unbound-status")));
        } else {
            QCOMPARE(eq.linhas(), QStringList{});
            QCOMPARE(mensagem(), QString());
        }
    }

    void servidorRecusado_data()
    {
        QTest::addColumn<QString>("ttl");
        QTest::addColumn<QString>("processos");
        QTest::addColumn<QString>("erro");
        QTest::newRow("ttl com letras, processos também ruins")
            << "abc" << "x" << "O tempo máximo de cache é um número de segundos.";
        QTest::newRow("processos") << "3600" << "2.5" << "O número de processos é um número inteiro.";
        QTest::newRow("ttl 59") << "59" << "2"
                                << "O tempo máximo de cache vai de 60 a 86400 segundos (1 minuto a 1 dia).";
        QTest::newRow("além de 32 bits") << "4294967296" << "2" << "O tempo máximo de cache é um número de segundos.";
    }

    void servidorRecusado()
    {
        QFETCH(QString, ttl);
        QFETCH(QString, processos);
        QFETCH(QString, erro);
        entrar();
        irPara(QStringLiteral("servidor"));
        tela->campoTtlMaximo->setText(ttl);
        tela->campoProcessos->setText(processos);
        tela->salvarServidorDaTela();
        QCOMPARE(mensagem(), erro);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    // Saving the server before its state was read: refused, then the tab is read.
    void servidorAntesDaLeitura()
    {
        tela->campoTtlMaximo->setText(QStringLiteral("3600"));
        tela->campoProcessos->setText(QStringLiteral("2"));
        tela->campoMemoria->setText(QStringLiteral("64"));
        tela->caixaLigado->setChecked(true);
        tela->salvarServidorDaTela();
        QCOMPARE(mensagem(), QStringLiteral("Ainda não li o servidor de DNS. Aguarde a tela carregar."));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaTelaDns(QStringLiteral("resolver-listar"))});
    }

    void editorDeRegistro()
    {
        entrar();
        irPara(QStringLiteral("estaticos"));
        UsuarioDeDialogos usuario;
        // New: "A" with its placeholder; switching the type changes only the placeholder.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo registro local"));
            QComboBox* tipo = d.seletor(QStringLiteral("Tipo"));
            QCOMPARE(tipo->currentData().toString(), QStringLiteral("A"));
            QLineEdit* dado = d.campo(QStringLiteral("ex: 192.168.1.50"));
            QVERIFY(dado);
            dado->setText(QStringLiteral("x"));
            d.escolher(QStringLiteral("Tipo"), QStringLiteral("MX"));
            QCOMPARE(dado->placeholderText(), QStringLiteral("ex: 10 mail.empresa.lan"));
            QCOMPARE(dado->text(), QStringLiteral("x"));
            // A duplicate of a listed "A" record, in other letter case.
            d.escolher(QStringLiteral("Tipo"), QStringLiteral("A"));
            d.preencher(QStringLiteral("nome (ex: servidor.empresa.lan)"), QStringLiteral(" NAS.empresa.lan "));
            dado->setText(QStringLiteral("10.0.0.9"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe um registro A para \"NAS.empresa.lan\"."));
            d.escolher(QStringLiteral("Tipo"), QStringLiteral("AAAA"));
            dado->setText(QStringLiteral(" 2001:db8::9 "));
            d.preencher(QStringLiteral("observação (opcional)"), QStringLiteral(" novo "));
            QVERIFY(d.confirmar());
        });
        tela->botaoNovoRegistro->click();
        QVERIFY(teste::esperarSemPedidos());
        // The records read right before the save (what a save whose answer
        // never came is checked against), then the save.
        QCOMPARE(eq.linhas().first(), linhaTelaDns(QStringLiteral("estaticos-listar")));
        QCOMPARE(eq.linhas().at(1),
                 linhaTelaDns(QStringLiteral("estaticos-salvar"),
                       QStringLiteral(R"({"address":"2001:db8::9","comment":"novo","id":0,"name":"NAS.empresa.lan",)"
                                      R"("type":"AAAA"})")));
        QCOMPARE(mensagem(), QStringLiteral("Registro salvo."));

        // An unknown "mx" stays the first option and cannot be saved until a real type is chosen.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QComboBox* tipo = d.seletor(QStringLiteral("Tipo"));
            QCOMPARE(tipo->itemData(0).toString(), QStringLiteral("mx"));
            QCOMPARE(tipo->currentData().toString(), QStringLiteral("mx"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Tipo de registro desconhecido: mx."));
            d.escolher(QStringLiteral("Tipo"), QStringLiteral("MX"));
            QVERIFY(d.confirmar());
        });
        acionar(2, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(teste::esperarSemPedidos());
        // The records read right before the save (what a save whose answer
        // never came is checked against), then the save.
        QCOMPARE(eq.linhas().first(), linhaTelaDns(QStringLiteral("estaticos-listar")));
        QCOMPARE(eq.linhas().at(1),
                 linhaTelaDns(QStringLiteral("estaticos-salvar"),
                       QStringLiteral(R"({"address":"10 mail.empresa.lan","comment":"gravado por outra ferramenta",)"
                                      R"("id":3,"name":"empresa.lan","type":"MX"})")));

        // A record saved with its name and type as they were passes the duplicate check.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("observação (opcional)"), QStringLiteral("outra"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        acionar(0, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 3, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(usuario.vistos().last().aceito);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'estaticos-salvar'")).size(), 1);
    }

    // A new record whose answer never came: the records are read again.
    // Made: told done, no editor opens; not made: the editor opens again on
    // the typing, and its confirm sends it once more. Either way the
    // appliance holds it once.
    void registroNovoSemResposta_data()
    {
        QTest::addColumn<bool>("feito");
        QTest::newRow("feito") << true;
        QTest::newRow("não feito") << false;
    }
    void registroNovoSemResposta()
    {
        QFETCH(bool, feito);
        entrar();
        irPara(QStringLiteral("estaticos"));
        const QString nome = QStringLiteral("o9.empresa.lan");
        const auto guardados = [this, nome] {
            int n = 0;
            for (const QJsonValue& v :
                 eq.ferramenta(kToolTelaDns)->estado().value(QLatin1String("registros")).toArray())
                n += v.toObject().value(QLatin1String("name")).toString() == nome ? 1 : 0;
            return n;
        };
        Sessao::limitarSilencioDasAlteracoes(300);
        sim::Falha silencio = feito ? sim::Falha::feitaSemResposta() : sim::Falha::retida();
        silencio.vezes = 1;
        eq.definirFalha(kToolTelaDns, QStringLiteral("estaticos-salvar"), silencio);
        UsuarioDeDialogos usuario;
        usuario.responder([nome](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: servidor.empresa.lan)"), nome);
            d.campo(QStringLiteral("ex: 192.168.1.50"))->setText(QStringLiteral("10.0.0.9"));
            QVERIFY(d.confirmar());
        });
        QString nomeReaberto;
        usuario.responder([&nomeReaberto](DialogoAberto& d) {
            Sessao::limitarSilencioDasAlteracoes(0);
            nomeReaberto = d.campo(QStringLiteral("nome (ex: servidor.empresa.lan)"))->text();
            QVERIFY(d.textos().contains(Tela::kEdicaoConferidaAusente));
            QVERIFY(d.confirmar());
        });
        tela->botaoNovoRegistro->click();
        QTRY_VERIFY_WITH_TIMEOUT(feito ? mensagem().contains(Tela::kEdicaoConferidaFeita) : usuario.vistos().size() == 2,
                                 20000);
        QVERIFY(teste::esperarSemPedidos());
        Sessao::limitarSilencioDasAlteracoes(0);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'estaticos-salvar'")).size(), feito ? 1 : 2);
        QCOMPARE(guardados(), 1);
        QCOMPARE(usuario.vistos().size(), feito ? 1 : 2);
        if (!feito) {
            QCOMPARE(nomeReaberto, nome);
            QCOMPARE(mensagem(), QStringLiteral("Registro salvo."));
        }
    }

    void remocaoELimpeza()
    {
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("registros")).toArray();
            QJsonObject r = l[0].toObject();
            r.insert(QStringLiteral("name"), QStringLiteral("<b>nas</b>"));
            l[0] = r;
            e.insert(QStringLiteral("registros"), l);
        });
        entrar();
        irPara(QStringLiteral("estaticos"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().first(), QStringLiteral("O nome <b>nas</b> deixa de existir nesta rede — quem usava esse "
                                                        "nome passa a não encontrar o equipamento."));
            QVERIFY(d.confirmar());
        });
        acionar(0, QStringLiteral("remover"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().first(), linhaTelaDns(QStringLiteral("estaticos-remover"), QStringLiteral(R"({"id":1})")));
        QCOMPARE(tela->tabelaDeRegistros->rowCount(), 3);

        irPara(QStringLiteral("cache"));
        usuario.cancelar();
        tela->botaoLimparCache->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        usuario.confirmar();
        tela->botaoLimparCache->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaDns(QStringLiteral("cache-flush")), linhaTelaDns(QStringLiteral("cache-listar"))}));
        QCOMPARE(tela->tabelaDoCache->rowCount(), 0);
        QCOMPARE(tela->rotuloDoCache->texto(), QStringLiteral("0 nome(s) na memória do servidor."));
        QCOMPARE(mensagem(), QStringLiteral("Cache esvaziado."));
    }

    void respostaDeMudanca_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto");   // the reply's message, or its error
        QTest::newRow("mensagem") << true << QStringLiteral("Registro salvo.");
        QTest::newRow("mensagem vazia") << true << QString();
        QTest::newRow("erro") << false << QStringLiteral("Recusado.");
    }

    // Every change's answer replaces the notice shown before with its message
    // or error (an empty message leaves the line empty) and reloads the
    // current tab only.
    void respostaDeMudanca()
    {
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        entrar();
        irPara(QStringLiteral("estaticos"));
        tela->rotuloDeSituacao->mostrar(QStringLiteral("Aviso de antes."), Rotulo::Ok);
        dominio::ResultadoDeAlteracao r;
        r.ok = ok;
        (ok ? r.mensagem : r.erro) = texto;
        tela->aoAlterar()(r);
        QCOMPARE(mensagem(), texto);
        QCOMPARE(tela->rotuloDeSituacao->cor(), ok ? Rotulo::Ok : Rotulo::Perigo);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaTelaDns(QStringLiteral("estaticos-listar"))});
    }

    // A failed read or change keeps the rows already shown.
    // Every local record and every cache entry has its row; the last
    // record's removal names its own record.
    void todasAsLinhasAlcancaveis_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::newRow("registros") << QStringLiteral("estaticos");
        QTest::newRow("cache") << QStringLiteral("cache");
    }

    void todasAsLinhasAlcancaveis()
    {
        QFETCH(QString, aba);
        constexpr int quantos = 501;
        semear([](QJsonObject& e) {
            QJsonArray registros;
            QJsonArray cache;
            for (int i = 0; i < quantos; ++i) {
                const QString ip = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
                registros.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                             {QStringLiteral("name"), QStringLiteral("servidor%1.empresa.lan").arg(i)},
                                             {QStringLiteral("type"), QStringLiteral("A")},
                                             {QStringLiteral("address"), ip},
                                             {QStringLiteral("enabled"), true}});
                cache.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("host%1.exemplo.com.br").arg(i)},
                                         {QStringLiteral("type"), QStringLiteral("A")},
                                         {QStringLiteral("data"), ip},
                                         {QStringLiteral("ttl_base"), 3600.0}});
            }
            e.insert(QStringLiteral("registros"), registros);
            e.insert(QStringLiteral("cache"), cache);
        });
        entrar();
        irPara(aba);
        if (aba == QLatin1String("cache")) {
            QCOMPARE(tela->tabelaDoCache->rowCount(), quantos);
            QCOMPARE(tela->tabelaDoCache->texto(quantos - 1, 0), QStringLiteral("host500.exemplo.com.br"));
            QCOMPARE(tela->rotuloDoCache->texto(), QStringLiteral("501 nome(s) na memória do servidor."));
            return;
        }
        QCOMPARE(tela->tabelaDeRegistros->rowCount(), quantos);
        QCOMPARE(tela->tabelaDeRegistros->texto(quantos - 1, 0), QStringLiteral("servidor500.empresa.lan"));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o registro servidor500.empresa.lan?"));
            d.cancelar();
        });
        acionar(quantos - 1, QStringLiteral("remover"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
    }

    void falhasMantemAsLinhas()
    {
        entrar();
        irPara(QStringLiteral("estaticos"));
        eq.definirFalha(kToolTelaDns, QString(), sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("unbound fora.")));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        acionar(0, QStringLiteral("remover"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mensagem(), QStringLiteral("unbound fora."));
        QCOMPARE(tela->tabelaDeRegistros->rowCount(), 4);
        eq.limparFalhas();
        irPara(QStringLiteral("cache"));
        eq.definirFalha(kToolTelaDns, QString(), sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("sem cache.")));
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->tabelaDoCache->rowCount(), 4);
        QCOMPARE(mensagem(), QStringLiteral("sem cache."));
    }

    // A new record before the records are read is refused, sending nothing,
    // saying why: still being read, or the read failed. Once they are read,
    // it opens.
    void novoRegistroAntesDaLeitura_data()
    {
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<QString>("dito");
        QTest::newRow("ainda lendo") << false
                                     << "Os registros locais ainda estão sendo lidos; nada foi enviado. Espere a lista "
                                        "aparecer e clique de novo.";
        QTest::newRow("leitura falhou") << true
                                        << "A última leitura dos registros locais falhou; nada foi enviado. Entre na "
                                           "aba de novo para lê-los outra vez.";
    }
    void novoRegistroAntesDaLeitura()
    {
        QFETCH(bool, falhou);
        QFETCH(QString, dito);
        entrar();
        eq.definirFalha(kToolTelaDns, QStringLiteral("estaticos-listar"),
                        falhou ? sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("unbound fora."))
                               : sim::Falha::retida());
        tela->abas->mostrar(QStringLiteral("estaticos"));
        if (falhou)
            QVERIFY(teste::esperarSemPedidos());
        else
            QTRY_COMPARE(eq.retidas(), 1);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        tela->abrirRegistro(dominio::dns::RegistroLocal{}, true);
        QCOMPARE(mensagem(), dito);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas(), QStringList{});

        // Read: it opens.
        eq.limparFalhas();
        eq.liberarRetidas();
        if (falhou)
            tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(tela->botaoNovoRegistro->isEnabled());
        usuario.responder([](DialogoAberto& d) { d.cancelar(); });
        tela->botaoNovoRegistro->click();
        QTRY_COMPARE(usuario.vistos().size(), 1);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        // Before any read: every action is refused.
        UsuarioDeDialogos usuario;
        tela->salvarServidorDaTela();
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        tela->rotuloDeSituacao->limpar();
        tela->abrirRegistro(dominio::dns::RegistroLocal{}, true);
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        tela->rotuloDeSituacao->limpar();
        tela->limparCacheDaTela();
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        tela->rotuloDeSituacao->limpar();
        tela->salvarResolverDaTela();
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas(), QStringList{});

        // Once read, the controls of each tab are disabled.
        entrar();
        QVERIFY(!tela->botaoSalvarResolver->isEnabled());
        QVERIFY(!tela->campoServidores->isEnabled());
        irPara(QStringLiteral("servidor"));
        QVERIFY(!tela->botaoSalvarServidor->isEnabled());
        QVERIFY(!tela->caixaLigado->isEnabled());
        irPara(QStringLiteral("estaticos"));
        QVERIFY(!tela->botaoNovoRegistro->isEnabled());
        const QList<AcaoDaLinha> acoes = tela->tabelaDeRegistros->acoes(0);
        QCOMPARE(acoes.size(), 2);
        for (const AcaoDaLinha& a : acoes) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a.texto));
        }
        // A click on the painted button does nothing.
        eq.limparComandos();
        acionar(0, QStringLiteral("remover"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        irPara(QStringLiteral("cache"));
        QVERIFY(!tela->botaoLimparCache->isEnabled());
        QCOMPARE(tela->botaoLimparCache->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("registros")).toArray();
            QJsonObject r = l[1].toObject();
            r.insert(QStringLiteral("comment"), QStringLiteral("<i>Intranet</i> & portal — um comentário bem longo "
                                                               "vindo do equipamento"));
            l[1] = r;
            e.insert(QStringLiteral("registros"), l);
            QJsonObject res = e.value(QLatin1String("resolver")).toObject();
            res.insert(QStringLiteral("search"), QStringLiteral("a&b <corp>.lan"));
            e.insert(QStringLiteral("resolver"), res);
        });
        for (const QString& aba :
             {QStringLiteral("resolver"), QStringLiteral("servidor"), QStringLiteral("estaticos"), QStringLiteral("cache")}) {
            tela->abas->mostrar(aba);
            entrar();
            QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("dns-") + aba)));
        }
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Tipo"), QStringLiteral("SRV"));
            QVERIFY(!d.confirmar());
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("dns-editor"))));
            d.cancelar();
        });
        acionar(2, QStringLiteral("editar"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_dns, zuna::TesteTelaDns)
#include "tst_tela_dns.moc"
