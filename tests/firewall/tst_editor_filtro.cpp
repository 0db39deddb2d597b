// The rule editor pieces and the filter rule editor: the checks, the
// interface options, the day selector, the 400 ms preview debounce against the
// simulated appliance, the form (opening, visibility, reading back), the
// validation order, the lockout warning and the save.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/ChecagensDeFiltros.h"
#include "firewall/EditorDeFiltro.h"
#include "firewall/PecasDoEditor.h"
#include "firewall/TelaFirewall.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"

#include "core/Comando.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTimer>

using namespace zuna;
using namespace zuna::teste::firewall;
namespace fil = zuna::dominio::filtros;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Whether a field's row is shown (the row is the field's parent built by the dialog).
bool linhaVisivel(QWidget* campo)
{
    return !campo->isHidden() && !(campo->parentWidget() && campo->parentWidget()->isHidden());
}

fil::Regra regraCompleta()
{
    fil::Regra r;
    r.id = 12;
    r.order = 3;
    r.rule_id = 20200;
    r.no_kernel = true;
    r.name = QStringLiteral("Completa");
    r.chain = QStringLiteral("output");
    r.action = QStringLiteral("fwd");
    r.protocol = QStringLiteral("udp");
    r.src_address = QStringLiteral("10.0.0.0/8");
    r.dst_address = QStringLiteral("list:destinos");
    r.src_port = QStringLiteral("1024-2048");
    r.dst_port = QStringLiteral("53");
    r.in_interface = QStringLiteral("em9");
    r.out_interface = QStringLiteral("any");
    r.comment = QStringLiteral("um comentário");
    r.tcp_state = QStringLiteral("setup");
    r.action_target = QStringLiteral("10.0.0.5:8080");
    r.log = true;
    r.enabled = false;
    r.keep_state = true;
    r.log_prefix = QStringLiteral("PFX");
    r.icmp_types = QStringLiteral("0,8");
    r.time_start = QStringLiteral("08:00");
    r.time_end = QStringLiteral("18:00");
    r.limit_src = 40;
    r.days_mask = 31;
    r.only_fragments = true;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(fil::Regra)

class TesteEditorDeFiltro : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    int previas() const { return int(linhasDoVerbo(eq, kLinhaFiltros, QStringLiteral("preview")).size()); }
    QStringList salvos() const { return linhasDoVerbo(eq, kLinhaFiltros, QStringLiteral("salvar")); }
    int leituras() const { return int(eq.linhas().count(kLinhaFiltros + "'listar'")); }

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kFiltros}, tela);
    }
    void cleanup() { tela.reset(); }

    // ---- pieces ----

    void validarNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        const QString numero = QStringLiteral("Limite: digite um número.");
        const QString faixa = QStringLiteral("Limite fora da faixa: vai de 0 a 65535.");
        QTest::newRow("vazio") << "" << QString();
        QTest::newRow("brancos") << "   " << QString();
        QTest::newRow("12 com brancos") << " 12 " << QString();
        QTest::newRow("abc") << "abc" << numero;
        QTest::newRow("12x") << "12x" << numero;
        QTest::newRow("além de 32 bits") << "99999999999" << numero;
        QTest::newRow("-1") << "-1" << faixa;
        QTest::newRow("70000") << "70000" << faixa;
        QTest::newRow("65535") << "65535" << QString();
    }
    void validarNumero()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::validarNumero(texto, QStringLiteral("Limite"), 0, 65535), esperado);
    }

    void validarHora_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        const QString formato = QStringLiteral("Hora de início fora do formato: use HH:MM (ex.: 08:00).");
        const QString existe = QStringLiteral("Hora de início não existe: a hora vai até 23 e o minuto até 59.");
        QTest::newRow("8:05") << "8:05" << QString();
        QTest::newRow("08:05 com brancos") << "  08:05 " << QString();
        QTest::newRow("vazio") << "" << QString();
        QTest::newRow("8:5") << "8:5" << formato;
        QTest::newRow("8h05") << "8h05" << formato;
        QTest::newRow("008:00") << "008:00" << formato;
        QTest::newRow("24:00") << "24:00" << existe;
        QTest::newRow("12:60") << "12:60" << existe;
    }
    void validarHora()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::validarHora(texto, QStringLiteral("início")), esperado);
    }

    void validarAgendamento_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("comeco");
        QTest::newRow("nada") << "" << "" << 0 << QString();
        QTest::newRow("só início") << "08:00" << "" << 31 << "Agendamento pela metade";
        QTest::newRow("horas sem dia") << "08:00" << "18:00" << 0 << "Agendamento sem dia marcado";
        QTest::newRow("dias sem horas") << "" << "" << 1 << "Agendamento pela metade";
        QTest::newRow("madrugada") << "22:00" << "06:00" << 64 << QString();
        QTest::newRow("hora ruim primeiro") << "25:00" << "" << 0 << "Hora de início não existe";
        QTest::newRow("fim ruim") << "08:00" << "8h" << 1 << "Hora de fim fora do formato";
    }
    void validarAgendamento()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, dias);
        QFETCH(QString, comeco);
        const QString m = zuna::validarAgendamento(inicio, fim, dias);
        if (comeco.isEmpty())
            QCOMPARE(m, QString());
        else
            QVERIFY2(m.startsWith(comeco), qPrintable(m));
    }

    void opcoesDeInterface()
    {
        using Par = QPair<QString, QString>;
        const QStringList placas{"em0", "em1"};
        QCOMPARE(montarOpcoesDeInterface(placas, "em1"),
                 (QList<Par>{{"any", "any — qualquer uma"}, {"em0", "em0"}, {"em1", "em1"}}));
        QCOMPARE(montarOpcoesDeInterface(placas, "em9").last(), (Par{"em9", "em9 (indisponível)"}));
        QCOMPARE(montarOpcoesDeInterface(placas, "EM0").last(), (Par{"EM0", "EM0 (indisponível)"}));
        QCOMPARE(montarOpcoesDeInterface(placas, "any").size(), 3);
        QCOMPARE(montarOpcoesDeInterface(placas, "").size(), 3);
        QCOMPARE(montarOpcoesDeInterface({}, "em0"), (QList<Par>{{"any", "any — qualquer uma"}, {"em0", "em0 (indisponível)"}}));
    }

    void seletorDeDias()
    {
        SeletorDeDias s(0xFF | 0x300);
        QCOMPARE(s.mascara(), 127);
        int chamadas = 0;
        s.definirAoMudar([&] { ++chamadas; });
        const QList<QWidget*> botoes = s.botoesDePredefinicao();
        QCOMPARE(botoes.size(), 3);
        auto apertar = [&](const QString& texto) {
            for (QWidget* w : botoes)
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == texto)
                    b->click();
        };
        apertar("Todos");
        QCOMPARE(chamadas, 0);
        apertar("Seg-Sex");
        QCOMPARE(s.mascara(), 31);
        QCOMPARE(chamadas, 2);
        apertar("Nenhum");
        QCOMPARE(s.mascara(), 0);
        QCOMPARE(chamadas, 7);
        s.caixasDosDias().at(6)->setChecked(true);
        QCOMPARE(s.mascara(), 64);
        QCOMPARE(chamadas, 8);
        QCOMPARE(s.caixasDosDias().at(5)->text(), QStringLiteral("Sáb"));
    }

    // ---- the form ----

    void regraNova()
    {
        EditorDeFiltro e(tela.get(), tela->placas(), fil::Regra{}, true);
        const auto& f = e.form();
        QCOMPARE(f.cadeia->currentData().toString(), QStringLiteral("forward"));
        QCOMPARE(f.protocolo->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.interfaceEntrada->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.interfaceSaida->currentText(), QStringLiteral("any — qualquer uma"));
        QCOMPARE(f.estadoTcp->currentData().toString(), QStringLiteral("any"));
        QCOMPARE(f.acao->currentData().toString(), QStringLiteral("reject"));
        QCOMPARE(f.acao->currentText(), QStringLiteral("reject — recusa avisando — a falha é imediata do outro lado"));
        QCOMPARE(f.origem->text(), QStringLiteral("any"));
        QCOMPARE(f.destino->text(), QStringLiteral("any"));
        QVERIFY(!f.registrar->isChecked());
        QVERIFY(f.habilitada->isChecked());
        QCOMPARE(f.dias->mascara(), 0);
        QCOMPARE(f.horaInicio->text(), QString());
        QCOMPARE(f.textoDaAcao->texto(), fil::descreverAcao("reject"));
        QVERIFY(!linhaVisivel(f.portaOrigem));
        QVERIFY(!linhaVisivel(f.alvo));
        const fil::Regra r = e.lerFormulario();
        QCOMPARE(r.id, 0);
        QCOMPARE(r.limit_src, 0);
        QVERIFY(r.enabled);
    }

    // Nothing touched: every key back as it was, unknown words and stored ports included.
    void lerFormularioDevolveTudo_data()
    {
        QTest::addColumn<fil::Regra>("regra");
        QTest::newRow("completa") << regraCompleta();
        fil::Regra estranha = regraCompleta();
        estranha.chain = QStringLiteral("Input");
        estranha.action = QStringLiteral("drop");
        estranha.protocol = QStringLiteral("any");      // ports with another protocol
        estranha.tcp_state = QStringLiteral("related");
        estranha.limit_src = 0;
        QTest::newRow("palavras desconhecidas") << estranha;
    }
    void lerFormularioDevolveTudo()
    {
        QFETCH(fil::Regra, regra);
        EditorDeFiltro e(tela.get(), tela->placas(), regra, false);
        QCOMPARE(fil::objetoDaRegra(e.lerFormulario()), fil::objetoDaRegra(regra));
        const fil::Regra lida = e.lerFormulario();
        QCOMPARE(lida.order, regra.order);
        QCOMPARE(lida.rule_id, regra.rule_id);
        QCOMPARE(lida.no_kernel, regra.no_kernel);
        QVERIFY(linhaVisivel(e.form().portaDestino));   // stored ports stay in view
    }

    void palavraDesconhecidaERecusada()
    {
        fil::Regra r = regraCompleta();
        r.action = QStringLiteral("drop");
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        QCOMPARE(e.form().acao->currentText(), QStringLiteral("drop (atual)"));
        QCOMPARE(e.validar(), QStringLiteral("Ação inválida."));
        r = regraCompleta();
        r.protocol = QStringLiteral("any");
        EditorDeFiltro e2(tela.get(), tela->placas(), r, false);
        QCOMPARE(e2.validar(),
                 QStringLiteral("Porta só existe em TCP e UDP. Escolha um dos dois, ou deixe a porta em branco."));
    }

    void visibilidade_data()
    {
        QTest::addColumn<QString>("protocolo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("portas");
        QTest::addColumn<bool>("icmp");
        QTest::addColumn<bool>("alvo");
        QTest::addColumn<bool>("mandarPara");
        QTest::newRow("tcp allow") << "tcp" << "allow" << true << false << false << false;
        QTest::newRow("udp skipto") << "udp" << "skipto" << true << false << true << true;
        QTest::newRow("icmp fwd") << "icmp" << "fwd" << false << true << true << false;
        QTest::newRow("any deny") << "any" << "deny" << false << false << false << false;
    }
    void visibilidade()
    {
        QFETCH(QString, protocolo);
        QFETCH(QString, acao);
        QFETCH(bool, portas);
        QFETCH(bool, icmp);
        QFETCH(bool, alvo);
        QFETCH(bool, mandarPara);
        fil::Regra r = regra(3, "v");
        r.protocol = QStringLiteral("icmp");
        r.icmp_types = QStringLiteral("8");
        r.action = QStringLiteral("skipto");
        r.action_target = QStringLiteral("30000");
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        const auto& f = e.form();
        f.protocolo->setCurrentIndex(f.protocolo->findData(protocolo));
        f.acao->setCurrentIndex(f.acao->findData(acao));
        f.portaDestino->setText(portas ? QStringLiteral("80") : QString());
        QCOMPARE(linhaVisivel(f.portaOrigem), portas);
        QCOMPARE(linhaVisivel(f.portaDestino), portas);
        QCOMPARE(linhaVisivel(f.tiposIcmp), icmp);
        QCOMPARE(linhaVisivel(f.alvo), alvo);
        QCOMPARE(!f.linhaMandarPara->isHidden(), mandarPara);
        // Hidden texts are kept and sent.
        const fil::Regra lida = e.lerFormulario();
        QCOMPARE(lida.icmp_types, QStringLiteral("8"));
        QCOMPARE(lida.action_target, QStringLiteral("30000"));
        if (acao == QLatin1String("fwd"))
            QCOMPARE(f.dicaDoAlvo->texto(),
                     QStringLiteral("Encaminha os pacotes que casarem para este endereço, com porta opcional."));
        if (acao == QLatin1String("deny"))
            QVERIFY(f.dicaDoAlvo->isHidden());
    }

    void portasSoSomemQuandoOUsuarioTrocaOProtocolo()
    {
        fil::Regra r = regraCompleta();   // udp with ports
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        const auto& f = e.form();
        f.acao->setCurrentIndex(f.acao->findData("deny"));   // the action alone changes nothing
        QCOMPARE(f.portaDestino->text(), QStringLiteral("53"));
        f.protocolo->setCurrentIndex(f.protocolo->findData("icmp"));
        QCOMPARE(f.portaDestino->text(), QString());
        QCOMPARE(f.portaOrigem->text(), QString());
        QVERIFY(!linhaVisivel(f.portaDestino));
    }

    void mandarPara()
    {
        fil::Regra r = regra(3, "pula", "skipto");
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        for (QAbstractButton* b : e.form().linhaMandarPara->findChildren<QAbstractButton*>())
            if (b->text() == QLatin1String("NAT (30000)"))
                b->click();
        QCOMPARE(e.form().alvo->text(), QStringLiteral("30000"));
        QCOMPARE(e.form().alvo->placeholderText(), QStringLiteral("ex: 30000 (começo do NAT)"));
    }

    void ordemDaValidacao()
    {
        fil::Regra r = regra(3, "ok", "skipto");
        r.action_target = QStringLiteral("30000");
        r.src_address = QStringLiteral("any");
        r.dst_address = QStringLiteral("any");
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        const auto& f = e.form();
        QCOMPARE(e.validar(), QString());
        struct Passo {
            std::function<void()> estragar;
            QString mensagem;
        };
        // Each step spoils one more field, earlier in the order than the last: the newest message wins.
        const QList<Passo> passos{
            {[&] { f.alvo->setText("19999x"); }, QStringLiteral("O destino do \"pular para\" é um número.")},
            {[&] { f.horaInicio->setText("08:00"); },
             QStringLiteral("Agendamento pela metade: preencha as DUAS horas (início e fim) ou deixe as duas em "
                            "branco. Do jeito que está, a regra valeria 24 horas por dia.")},
            {[&] { f.limiteOrigem->setText("70000"); },
             QStringLiteral("Limite por origem fora da faixa: vai de 0 a 65535.")},
            {[&] { f.portaDestino->setText("22"); f.protocolo->setCurrentIndex(f.protocolo->findData("tcp")); },
             QStringLiteral("Limite por origem fora da faixa: vai de 0 a 65535.")},
            {[&] { f.portaDestino->setText("25-20"); },
             QStringLiteral("Na faixa de porta de destino, o primeiro número é o menor.")},
            {[&] { f.portaOrigem->setText("0"); }, QStringLiteral("Porta de origem vai de 1 a 65535.")},
            {[&] { f.destino->setText("300.0.0.1"); },
             QStringLiteral("Endereço de destino inválido. Use \"any\", um endereço, uma rede (10.0.0.0/8) ou "
                            "\"list:NOME\".")},
            {[&] { f.origem->setText("10.0.0.0/40"); }, QStringLiteral("A máscara do endereço de origem vai de 0 a 32.")},
            {[&] { f.nome->setText("   "); }, QStringLiteral("Informe um nome para a regra.")},
        };
        for (const Passo& p : passos) {
            p.estragar();
            QCOMPARE(e.validar(), p.mensagem);
        }
    }

    // ---- preview debounce ----

    void umaPreviaAoAbrirEUmaAoDigitar()
    {
        EditorDeFiltro e(tela.get(), tela->placas(), regra(3, "previa"), false);
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(e.form().previa.descricao->text().contains("previa"), 10000);
        QTest::qWait(600);
        QCOMPARE(previas(), 1);
        for (const char* parcial : {"p", "pa", "pal", "pala", "palav"})
            e.form().nome->setText(parcial);
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 2, 10000);
        QTest::qWait(600);
        QCOMPARE(previas(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(e.form().previa.descricao->text().contains("palav"), 10000);
        // A preset that changes five boxes: one request.
        for (QWidget* w : e.form().dias->botoesDePredefinicao())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == QLatin1String("Seg-Sex"))
                b->click();
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 3, 10000);
        QTest::qWait(600);
        QCOMPARE(previas(), 3);
    }

    void previaSemComandoEErro()
    {
        fil::Regra r = regra(3, "desligada", "deny", false);
        EditorDeFiltro e(tela.get(), tela->placas(), r, false);
        QTRY_COMPARE_WITH_TIMEOUT(e.form().previa.comandos->text(),
                                  QStringLiteral("(esta regra não vira comando nenhum — normalmente por estar desligada)"),
                                  10000);
        e.form().nome->setText(QString());   // the tool refuses a nameless rule
        QTRY_COMPARE_WITH_TIMEOUT(e.form().previa.descricao->text(), QStringLiteral("Informe um nome para a regra."),
                                  10000);
        QCOMPARE(e.form().previa.comandos->text(), QString());
        QCOMPARE(e.form().previa.descricao->textFormat(), Qt::PlainText);
    }

    void ultimaRespostaVence()
    {
        eq.definirFalha(kFiltros, "preview", sim::Falha::atraso(300));
        EditorDeFiltro e(tela.get(), tela->placas(), regra(3, "primeira"), false);
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        e.form().nome->setText(QStringLiteral("<b>segunda</b>"));
        QTRY_COMPARE_WITH_TIMEOUT(previas(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(e.form().previa.descricao->text().contains("<b>segunda</b>"), 10000);
        QTest::qWait(400);
        QVERIFY(e.form().previa.descricao->text().contains("<b>segunda</b>"));
    }

    void fecharComPreviaNoCaminho()
    {
        eq.definirFalha(kFiltros, "preview", sim::Falha::atraso(400));
        {
            EditorDeFiltro e(tela.get(), tela->placas(), regra(3, "vai"), false);
            QTRY_COMPARE_WITH_TIMEOUT(previas(), 1, 10000);
        }   // the dialog goes with its pending preview
        eq.limparFalhas();
        bool lido = false;
        fil::pedirQuadro(tela.get(), [&](bool, const fil::Quadro&, const QString&) { lido = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lido, 10000);   // the late reply came and went
    }

    // ---- the whole flow through the dialog ----

    void salvarPeloDialogo()
    {
        UsuarioDeDialogos usuario;
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(tela->abaDeFiltros()->quadro().valido, 10000);
        eq.limparComandos();
        const fil::Regra r = tela->abaDeFiltros()->quadro().regras.at(1);   // "Web público"
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Regra Web público"));
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("  novo comentário  "));
            QVERIFY(d.confirmar());
        });
        tela->abaDeFiltros()->abrirRegra(r, false);
        QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), 1, 10000);
        // The rules read right before the save, and the reload.
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000);
        fil::Regra esperada = r;
        esperada.comment = QStringLiteral("novo comentário");
        QCOMPARE(salvos().first(), kLinhaFiltros + "'salvar' " +
                                       comando::citarArgumento(QString::fromUtf8(
                                           QJsonDocument(fil::objetoDaRegra(esperada)).toJson(QJsonDocument::Compact))));
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Regra salva."), 10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Ok);

        // A new rule: "Criar", id 0, and the tool's own message.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova regra de filtro"));
            d.preencher(QStringLiteral("Nome da regra"), QStringLiteral("Nova"));
            QVERIFY(d.confirmar());
        });
        tela->abaDeFiltros()->abrirRegra(fil::Regra{}, true);
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("Regra criada; aplique para valer."), 10000);
        QVERIFY(salvos().first().contains(R"("id":0)"));
        // The rules read right before the save, and the reload.
        QTRY_COMPARE_WITH_TIMEOUT(leituras(), 2, 10000);
    }

    void salvarQueFalha()
    {
        UsuarioDeDialogos usuario;
        eq.definirFalha(kFiltros, "salvar", sim::Falha::okFalso("x", "O equipamento recusou a regra."));
        confirmarComMudanca(usuario);
        // Refused, the editor opens again on the rule (cancelled here) and
        // nothing is read after it (the rules were read once, right before
        // the save).
        QString reaberto;
        usuario.responder([&reaberto](DialogoAberto& d) { reaberto = d.titulo(); });
        tela->abaDeFiltros()->abrirRegra(regra(1, "x"), false);
        QTRY_COMPARE_WITH_TIMEOUT(tela->mensagem()->texto(), QStringLiteral("O equipamento recusou a regra."), 10000);
        QCOMPARE(tela->mensagem()->cor(), Rotulo::Perigo);
        QTRY_COMPARE_WITH_TIMEOUT(reaberto, QStringLiteral("Regra x"), 10000);
        QCOMPARE(leituras(), 1);
    }

    void validacaoMantemODialogo()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome da regra"), QStringLiteral("   "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe um nome para a regra."));
            d.cancelar();
        });
        tela->abaDeFiltros()->abrirRegra(regra(1, "x"), false);
        QCOMPARE(usuario.vistos().size(), 1);
        QTest::qWait(100);
        QVERIFY(salvos().isEmpty());
    }

    void avisoDeAcesso()
    {
        UsuarioDeDialogos usuario;
        const fil::Regra tranca = regraQueTranca(4, "tranca", eq.endereco(), eq.porta());
        // Asked; "Cancelar" there sends nothing.
        confirmarComMudanca(usuario);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta regra alcança a sua conexão"));
            QVERIFY(d.textos().first().contains(QStringLiteral("127.0.0.1")));
            d.cancelar();
        });
        tela->abaDeFiltros()->abrirRegra(tranca, false);
        QCOMPARE(usuario.vistos().size(), 2);
        QTest::qWait(100);
        QVERIFY(salvos().isEmpty());
        // The same rule disabled: saved without the question.
        usuario.responder([](DialogoAberto& d) {
            d.marcar(QStringLiteral("Regra habilitada"), false);
            QVERIFY(d.confirmar());
        });
        tela->abaDeFiltros()->abrirRegra(tranca, false);
        QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), 1, 10000);
        QCOMPARE(usuario.vistos().size(), 3);
        // Confirmed: saved.
        confirmarComMudanca(usuario);
        usuario.confirmar();
        tela->abaDeFiltros()->abrirRegra(tranca, false);
        QTRY_COMPARE_WITH_TIMEOUT(salvos().size(), 2, 10000);
    }

    void somenteLeituraNaoAbre()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        UsuarioDeDialogos usuario;
        tela->abaDeFiltros()->abrirRegra(regra(1, "x"), false);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(tela->mensagem()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        fil::Regra r = regraCompleta();
        r.action = QStringLiteral("skipto");
        r.action_target = QStringLiteral("30000");
        r.protocol = QStringLiteral("tcp");
        r.name = QStringLiteral("Regra <b>com</b> nome de marcação e bem comprida");
        usuario.responder([&](DialogoAberto& d) {
            for (const char* aba : {"principal", "avancado", "acao"}) {
                d.mostrarAba(QString::fromLatin1(aba));
                if (QLatin1String(aba) == QLatin1String("acao"))
                    QTRY_VERIFY_WITH_TIMEOUT(previas() >= 1, 10000);
                QTest::qWait(300);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-editor-%1").arg(aba))));
            }
            d.cancelar();
        });
        tela->abaDeFiltros()->abrirRegra(r, false);
    }
};

ZUNA_TESTE_MAIN(tst_editor_filtro, TesteEditorDeFiltro)
#include "tst_editor_filtro.moc"
