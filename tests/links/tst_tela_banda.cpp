// The bandwidth screen against the simulated appliance: the rows and notes,
// moving by swap, the limit and order notes, re-applying, the traffic view,
// the queue editor through the dialog seam (with the exact word sent), a
// read-only run, and screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "links/TelaBanda.h"
#include "shell/BotaoCyber.h"
#include "AcaoDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolTelaBanda = QStringLiteral("controle_de_banda");

QString linhaTelaBanda(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/controle_de_banda' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QString kListarTelaBanda = linhaTelaBanda(QStringLiteral("listar"));

QStringList coluna(const zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

// The JSON word of a "salvar" line, as an object.
QJsonObject palavraDoSalvar(const QString& linhaRecebida)
{
    const QString prefixo = linhaTelaBanda(QStringLiteral("salvar")) + QStringLiteral(" '");
    if (!linhaRecebida.startsWith(prefixo))
        return {};
    QString json = linhaRecebida.mid(prefixo.size());
    json.chop(1);
    json.replace(QStringLiteral("'\\''"), QStringLiteral("'"));
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

namespace zuna {

class TesteTelaBanda : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBanda* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolTelaBanda)->alterarEstado(mudar); }

    QString mensagem() const { return tela->mensagem->isHidden() ? QString() : tela->mensagem->texto(); }

    teste::links::AcaoNaTabela botao(int l, int qual) const
    {
        return teste::links::acaoDaLinha(tela->tabela, l, 7, qual);
    }

    QStringList alteracoes() const
    {
        QStringList s = eq.linhas();
        s.removeAll(kListarTelaBanda);
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.ferramenta(kToolTelaBanda)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaBanda;
        tela->resize(1280, 700);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    void linhas()
    {
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kListarTelaBanda});
        QCOMPARE(coluna(tela->tabela, 0), (QStringList{"1  1200/1201", "2  1210/1211!", "3"}));
        QCOMPARE(coluna(tela->tabela, 1), (QStringList{"Recepção", "Convidados  *", "Marcados VoIP"}));
        QCOMPARE(coluna(tela->tabela, 2),
                 (QStringList{"192.168.10.50", "10.20.0.0/24", "qualquer endereço  [marca 7]"}));
        QCOMPARE(coluna(tela->tabela, 5), (QStringList{"4", "9", "1"}));
        QCOMPARE(coluna(tela->tabela, 6), (QStringList{"fifo", "fifo", "—"}));
        QCOMPARE(teste::links::dicaDaCelula(tela->tabela, 1, 6), QStringLiteral("subida: fifo   ·   descida: red"));
        QVERIFY(teste::links::dicaDaCelula(tela->tabela, 1, 2).startsWith(QStringLiteral("Esta fila tem banda garantida")));
        QCOMPARE(tela->tabela->corDaCelula(2, 0), Tema::instancia()->textoFraco());
        QVERIFY(tela->tabela->corDaCelula(0, 0) != Tema::instancia()->textoFraco());
        QCOMPARE(tela->contagem->texto(), QStringLiteral("3 fila(s), 2 ligada(s)."));
        QVERIFY(!tela->avisoDeGarantia->isHidden());
        QVERIFY(tela->avisoDeOrdem->isHidden());
        // First row cannot go up, last cannot go down.
        QVERIFY(!botao(0, 0)->isEnabled());
        QVERIFY(botao(0, 1)->isEnabled());
        QVERIFY(botao(1, 0)->isEnabled());
        QVERIFY(!botao(2, 1)->isEnabled());
    }

    // A queue whose id came as text is that queue; one without an id is
    // counted beside the count, never dropped without a word; queues none of
    // which could be read are a failed read, never "Nenhuma fila".
    void filasIlegiveisDitas()
    {
        semear([](QJsonObject& e) {
            QJsonArray filas = e.value(QLatin1String("filas")).toArray();
            QJsonObject emTexto = filas.first().toObject();
            emTexto.insert(QStringLiteral("id"), QStringLiteral("40"));
            emTexto.insert(QStringLiteral("name"), QStringLiteral("id-em-texto"));
            filas.append(emTexto);
            filas.append(
                QJsonObject{{QStringLiteral("id"), QJsonValue()}, {QStringLiteral("name"), QStringLiteral("x")}});
            e.insert(QStringLiteral("filas"), filas);
        });
        entrar();
        QCOMPARE(coluna(tela->tabela, 1).last(), QStringLiteral("id-em-texto"));
        QCOMPARE(tela->contagem->texto(), QStringLiteral("4 fila(s), 3 ligada(s).  ⚠ 1 fila não pôde ser lida."));

        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("filas"), QJsonArray{QJsonObject{{QStringLiteral("id"), QJsonValue()}}, 3});
        });
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 4);
        QVERIFY(mensagem().contains(QStringLiteral("Não consegui ler as filas.")));
    }

    void umaFila()
    {
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("filas")).toArray();
            e.insert(QStringLiteral("filas"), QJsonArray{l.first()});
        });
        entrar();
        QVERIFY(!botao(0, 0)->isEnabled());
        QVERIFY(!botao(0, 1)->isEnabled());
        QVERIFY(tela->avisoDeGarantia->isHidden());
    }

    void moverEOrdem()
    {
        entrar();
        QVERIFY(botao(2, 0)->click());   // the third goes up
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaBanda(QStringLiteral("reordenar"), QStringLiteral(R"({"ordem":[1,3,2]})"))});
        QCOMPARE(mensagem(), QStringLiteral("Ordem das filas alterada."));
        QVERIFY(!tela->avisoDeOrdem->isHidden());
        QCOMPARE(coluna(tela->tabela, 1).at(1), QStringLiteral("Marcados VoIP"));
        // Stays after a reload, until a re-apply.
        entrar();
        QVERIFY(!tela->avisoDeOrdem->isHidden());
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->botaoReaplicar->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaBanda(QStringLiteral("aplicar"))});
        QVERIFY(tela->avisoDeOrdem->isHidden());
        QCOMPARE(mensagem(), QStringLiteral("Filas recriadas; reinício reagendado."));
    }

    void avisoDeLimite()
    {
        semear([](QJsonObject& e) { e.insert(QStringLiteral("mensagem_de_salvar"), QStringLiteral("ipfw falhou no pipe 3")); });
        entrar();
        QVERIFY(botao(0, 3)->click());   // switch off the first queue
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaBanda(QStringLiteral("alternar"), QStringLiteral(R"({"enabled":false,"id":1})"))});
        QVERIFY(!tela->avisoDeLimite->isHidden());
        QCOMPARE(tela->avisoDeLimite->texto(), QStringLiteral("ipfw falhou no pipe 3 — a fila está gravada, mas o limite "
                                                              "NÃO está valendo agora. Tente REAPLICAR TUDO."));
        QCOMPARE(mensagem(), QString());
        // A re-apply that reports a problem keeps the warning and shows the problem in the danger tone.
        eq.definirFalha(kToolTelaBanda, QStringLiteral("aplicar"), sim::Falha{});
        semear([](QJsonObject& e) { e.remove(QStringLiteral("mensagem_de_salvar")); });
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->aplicarNoEquipamento();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->avisoDeLimite->isHidden());
        QCOMPARE(tela->mensagem->cor(), Rotulo::Ok);
    }

    // A re-apply whose message reports a problem is shown as one, and the limit warning stays.
    void reaplicarComProblema()
    {
        entrar();
        tela->avisoDeLimite->definirTexto(QStringLiteral("x"));
        tela->avisoDeLimite->show();
        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("mensagem_de_aplicar"), QStringLiteral("AVISO: pipe 1210 não recriado."));
        });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Reaplicar todas as filas?"));
            QVERIFY(d.confirmar());
        });
        tela->aplicarNoEquipamento();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(mensagem(), QStringLiteral("AVISO: pipe 1210 não recriado."));
        QCOMPARE(tela->mensagem->cor(), Rotulo::Perigo);
        QVERIFY(!tela->avisoDeLimite->isHidden());
        QCOMPARE(eq.linhas().last(), kListarTelaBanda);
    }

    void trafego()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Tráfego da fila Recepção"));
            QVERIFY(d.textoDaAjuda().contains(QStringLiteral("5.0 GB")));
            QVERIFY(d.textoDaAjuda().contains(QStringLiteral("20.0 GB")));
            QVERIFY(!d.textoDaAjuda().contains(QStringLiteral("Zero byte")));
            d.confirmar();
        });
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textoDaAjuda().contains(QStringLiteral("Zero byte.")));
            QVERIFY(d.textoDaAjuda().contains(QStringLiteral("E esta fila está desligada")));
            d.confirmar();
        });
        QVERIFY(botao(0, 2)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(botao(2, 2)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaTelaBanda(QStringLiteral("trafego"), QStringLiteral(R"({"id":1})")),
                                           linhaTelaBanda(QStringLiteral("trafego"), QStringLiteral(R"({"id":3})"))}));
    }

    void textoDeBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1024^5") << qint64(1125899906842624) << "1024.0 TB";
        QTest::newRow("-5") << qint64(-5) << "-5 B";
    }

    void textoDeBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(TelaBanda::textoDeBytes(bytes), texto);
    }

    void editorNovo()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova fila de banda"));
            QCOMPARE(d.campo(QStringLiteral("alvo (192.168.1.50, 192.168.1.0/24 ou any)"))->text(), QStringLiteral("any"));
            QCOMPARE(d.seletor(QStringLiteral("Prioridade"))->currentData().toString(), QStringLiteral("8"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe um nome para a fila."));
            d.preencher(QStringLiteral("nome (ex: limite da recepção)"), QStringLiteral("Sala"));
            d.preencher(QStringLiteral("máximo de descida (ex: 10M)"), QStringLiteral("1 M"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Máximo de descida inválido. Use 1M, 512K ou 100G."));
            d.preencher(QStringLiteral("máximo de descida (ex: 10M)"), QStringLiteral("10M"));
            d.preencher(QStringLiteral("máximo de subida (ex: 2M)"), QStringLiteral("0"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe o máximo de subida — sem ele a fila não limita nada."));
            d.preencher(QStringLiteral("máximo de subida (ex: 2M)"), QStringLiteral(" 0K "));
            d.escolher(QStringLiteral("Prioridade"), QStringLiteral("3"));
            QVERIFY(d.confirmar());
        });
        tela->botaoNovaFila->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        const QJsonObject o = palavraDoSalvar(alteracoes().value(0));
        QCOMPARE(o.size(), 21);
        QCOMPARE(o.value(QLatin1String("id")).toInt(-1), 0);
        QCOMPARE(o.value(QLatin1String("max_limit_up")).toString(), QStringLiteral("0K"));
        QCOMPARE(o.value(QLatin1String("priority")).toInt(), 3);
        QCOMPARE(o.value(QLatin1String("enabled")).toBool(), true);
        QCOMPARE(o.value(QLatin1String("queue_size")).toInt(), 50);
        QCOMPARE(o.value(QLatin1String("plr")).toString(), QString());
        QCOMPARE(mensagem(), QStringLiteral("Fila salva."));
    }

    // Hidden fields go back unchanged; a switched-off queue stays off; a
    // priority of 9 is kept; a queue matched by its mark saves without a target.
    void editorExistente()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Fila Convidados"));
            QCOMPARE(d.seletor(QStringLiteral("Prioridade"))->currentData().toString(), QStringLiteral("9"));
            QVERIFY(d.textos().last().startsWith(QStringLiteral("Esta fila tem valores de banda garantida")));
            // (Confirmed untouched, an editor sends nothing.)
            d.preencher(QStringLiteral("observação (opcional)"), QStringLiteral("visitantes"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(1, 4)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QJsonObject o = palavraDoSalvar(alteracoes().value(0));
        QCOMPARE(o.value(QLatin1String("id")).toInt(), 2);
        QCOMPARE(o.value(QLatin1String("priority")).toInt(), 9);
        QCOMPARE(o.value(QLatin1String("limit_at_up")).toString(), QStringLiteral("512K"));
        QCOMPARE(o.value(QLatin1String("burst_limit_down")).toString(), QStringLiteral("2M"));
        QCOMPARE(o.value(QLatin1String("queue_type_down")).toString(), QStringLiteral("red"));
        QCOMPARE(o.value(QLatin1String("src_address")).toString(), QStringLiteral("10.20.0.0/24"));
        QCOMPARE(o.value(QLatin1String("delay")).toInt(), 5);
        QCOMPARE(o.value(QLatin1String("plr")).toString(), QStringLiteral("0.001"));
        QCOMPARE(o.value(QLatin1String("queue_size")).toInt(), 100);
        QCOMPARE(o.value(QLatin1String("interface")).toString(), QStringLiteral("em2"));

        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("alvo (192.168.1.50, 192.168.1.0/24 ou any)"))->text(), QString());
            d.preencher(QStringLiteral("observação (opcional)"), QStringLiteral("por marca"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(2, 4)->click());
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        o = palavraDoSalvar(alteracoes().value(0));
        QCOMPARE(o.value(QLatin1String("enabled")).toBool(true), false);
        QCOMPARE(o.value(QLatin1String("packet_mark")).toString(), QStringLiteral("7"));
        // Stored as a JSON number and left untouched: it goes as the text the
        // save writes, with the same value.
        QCOMPARE(o.value(QLatin1String("plr")), QJsonValue(QStringLiteral("0.5")));
    }

    void recargaComDialogoAberto()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            semear([](QJsonObject& e) { e.insert(QStringLiteral("filas"), QJsonArray()); });
            tela->recarregar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QCOMPARE(tela->tabela->rowCount(), 0);
            QVERIFY(d.confirmar());
        });
        QVERIFY(botao(0, 5)->click());   // remove the first queue; the list empties meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoes(), QStringList{linhaTelaBanda(QStringLiteral("remover"), QStringLiteral(R"({"id":1})"))});
        QCOMPARE(mensagem(), QStringLiteral("Não existe fila 1."));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(!tela->botaoNovaFila->isEnabled());
        QCOMPARE(tela->botaoReaplicar->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        for (int b : {0, 1, 3, 4, 5})
            QVERIFY(!botao(1, b)->isEnabled());
        QVERIFY(botao(1, 2)->isEnabled());
        UsuarioDeDialogos usuario;
        const auto fila = tela->filas.at(1);
        tela->moverFila(fila, -1);
        tela->alternarFila(fila);
        tela->confirmarRemocao(fila);
        tela->abrirFila(fila, false);
        tela->aplicarNoEquipamento();
        QCOMPARE(mensagem(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        usuario.confirmar();
        QVERIFY(botao(1, 2)->click());   // the traffic view still opens
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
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
        semear([](QJsonObject& e) { e.insert(QStringLiteral("config_aplicada"), false); });
        entrar();
        tela->avisoDeLimite->definirTexto(QStringLiteral("ipfw falhou — a fila está gravada, mas o limite NÃO está "
                                                         "valendo agora. Tente REAPLICAR TUDO."));
        tela->avisoDeLimite->show();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("banda"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("banda-trafego"))));
            d.confirmar();
        });
        tela->mostrarTrafego(tela->filas.at(2));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("banda-editor"))));
            d.cancelar();
        });
        tela->abrirFila(tela->filas.at(1), false);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_banda, zuna::TesteTelaBanda)
#include "tst_tela_banda.moc"
