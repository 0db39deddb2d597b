// The assistant module's readers, texts and validators: what each reply and
// each stream line becomes, as tables of cases.

#include "assistant/ConversaZunaIa.h"
#include "assistant/ZunaIa.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

#include <ctime>

namespace ia = zuna::dominio::zunaia;
using Evento = ia::EventoDaConversa;

Q_DECLARE_METATYPE(ia::EventoDaConversa::Tipo)

class TesteZunaIaLeitura : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The manual's check time is shown in local time: pin it.
        qputenv("TZ", "UTC");
        tzset();
    }

    void configuracao_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("senha");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("liberados");
        QTest::newRow("completa") << QByteArray(R"({"provedor":"x","usuario":"u@z","senha_configurada":true,)"
                                                R"("modelo":"m1","liberados":["ana","","joao",3,null]})")
                                  << true << "u@z" << true << "m1" << QStringList{"ana", "joao"};
        QTest::newRow("só provedor") << QByteArray(R"({"provedor":null})") << true << "" << false << ""
                                     << QStringList{};
        QTest::newRow("sem provedor nada é lido")
            << QByteArray(R"({"usuario":"u","senha_configurada":true,"modelo":"m","liberados":["a"]})") << false << ""
            << false << "" << QStringList{};
        QTest::newRow("tipos trocados") << QByteArray(R"({"provedor":1,"usuario":7,"senha_configurada":[],)"
                                                      R"("modelo":false,"liberados":{"a":1}})")
                                        << true << "" << false << "" << QStringList{};
        // The allowed accounts stored as one text.
        QTest::newRow("liberados em texto") << QByteArray(R"({"provedor":"x","liberados":"operador"})") << true << ""
                                            << false << "" << QStringList{"operador"};
        QTest::newRow("liberados em texto com virgulas")
            << QByteArray(R"({"provedor":"x","liberados":" operador, fantasma,,"})") << true << "" << false << ""
            << QStringList{"operador", "fantasma"};
        QTest::newRow("liberados texto vazio")
            << QByteArray(R"({"provedor":"x","liberados":""})") << true << "" << false << "" << QStringList{};
        // The flag as words or a number, as some tools write it.
        QTest::newRow("senha gravada em texto") << QByteArray(R"({"provedor":"x","senha_configurada":"true"})") << true
                                                << "" << true << "" << QStringList{};
        QTest::newRow("senha gravada como sim")
            << QByteArray(R"({"provedor":"x","senha_configurada":"Sim"})") << true << "" << true << "" << QStringList{};
        QTest::newRow("senha gravada como 1")
            << QByteArray(R"({"provedor":"x","senha_configurada":1})") << true << "" << true << "" << QStringList{};
        QTest::newRow("senha não gravada como no")
            << QByteArray(R"({"provedor":"x","senha_configurada":"no"})") << true << "" << false << "" << QStringList{};
    }
    void configuracao()
    {
        QFETCH(QByteArray, json);
        const ia::Configuracao c = ia::lerConfiguracao(QJsonDocument::fromJson(json).object());
        QTEST(c.valido, "valido");
        QTEST(c.usuario, "usuario");
        QTEST(c.senhaConfigurada, "senha");
        QTEST(c.modelo, "modelo");
        QTEST(c.liberados, "liberados");
    }

    void modelo_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("temPreco");
        QTest::addColumn<QString>("texto");
        QTest::newRow("2.5") << QByteArray(R"({"id":"m","moeda":"USD","preco_milhao":2.5})") << true
                             << "m — USD 2,5 por milhão de tokens";
        QTest::newRow("0.15") << QByteArray(R"({"id":"m","moeda":"USD","preco_milhao":0.15})") << true
                              << "m — USD 0,15 por milhão de tokens";
        QTest::newRow("1234.5") << QByteArray(R"({"id":"m","moeda":"BRL","preco_milhao":1234.5})") << true
                                << "m — BRL 1.234,5 por milhão de tokens";
        QTest::newRow("inteiro") << QByteArray(R"({"id":"m","moeda":"USD","preco_milhao":3})") << true
                                 << "m — USD 3 por milhão de tokens";
        QTest::newRow("seis algarismos") << QByteArray(R"({"id":"m","moeda":"USD","preco_milhao":1.23456789})") << true
                                         << "m — USD 1,23457 por milhão de tokens";
        QTest::newRow("preço em texto") << QByteArray(R"({"id":"m","moeda":"USD","preco_milhao":"2.5"})") << false
                                        << "m";
        QTest::newRow("sem preço, descrição fora") << QByteArray(R"({"id":"m","descricao":"d"})") << false << "m";
    }
    void modelo()
    {
        QFETCH(QByteArray, json);
        const ia::Modelo m = ia::lerModelo(QJsonDocument::fromJson(json).object());
        QTEST(m.temPreco, "temPreco");
        QTEST(ia::textoDeModelo(m), "texto");
    }

    void saldo_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texto");
        QTest::newRow("número") << QByteArray(R"({"saldo":3,"moeda":"BRL"})") << "BRL 3.00";
        QTest::newRow("duas casas") << QByteArray(R"({"saldo":12.5,"moeda":"USD"})") << "USD 12.50";
        QTest::newRow("sem agrupar") << QByteArray(R"({"saldo":1234567.891,"moeda":"USD"})") << "USD 1234567.89";
        QTest::newRow("texto sem moeda") << QByteArray(R"({"saldo":"n/d"})") << "n/d";
        QTest::newRow("sem saldo") << QByteArray(R"({"moeda":"USD"})") << "USD ";
        QTest::newRow("moeda que não é texto") << QByteArray(R"({"saldo":1,"moeda":5})") << "1.00";
        QTest::newRow("saldo booleano") << QByteArray(R"({"saldo":true})") << "";
    }
    void saldo()
    {
        QFETCH(QByteArray, json);
        QTEST(ia::textoDoSaldo(QJsonDocument::fromJson(json).object()), "texto");
    }

    void manual_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texto");
        QTest::newRow("site, doze algarismos, nunca conferido")
            << QByteArray(R"({"origem":"site","versao":202511201030,"secoes":42,"checado":0,"erro":""})")
            << "Manual do site, versão 20/11/2025 10:30 · 42 seções · nunca conferido";
        QTest::newRow("mais de doze algarismos")
            << QByteArray(R"({"origem":"site","versao":20251120103059,"secoes":1})")
            << "Manual do site, versão 20/11/2025 10:30 · 1 seções · nunca conferido";
        QTest::newRow("versão curta") << QByteArray(R"({"origem":"site","versao":7,"secoes":42})")
                                      << "Manual do site, versão 7 · 42 seções · nunca conferido";
        QTest::newRow("versão em texto lê 0") << QByteArray(R"({"origem":"site","versao":"202511201030"})")
                                              << "Manual do site, versão 0 · 0 seções · nunca conferido";
        QTest::newRow("embutido, conferido")
            << QByteArray(R"({"origem":"embutido","versao":202511201030,"secoes":42,"checado":1765000000})")
            << "Manual embutido no programa · 42 seções · conferido em 06/12/2025 05:46";
        QTest::newRow("Site não é site") << QByteArray(R"({"origem":"Site","secoes":3})")
                                         << "Manual embutido no programa · 3 seções · nunca conferido";
        QTest::newRow("com erro") << QByteArray(R"({"origem":"site","versao":9,"secoes":2,"erro":"site fora do ar"})")
                                  << QString::fromUtf8("Manual do site, versão 9 · 2 seções · nunca conferido · \u26A0 "
                                                       "site fora do ar");
        QTest::newRow("seções não inteiras")
            << QByteArray(R"({"secoes":4.5})") << "Manual embutido no programa · 0 seções · nunca conferido";
    }
    void manual()
    {
        QFETCH(QByteArray, json);
        QTEST(ia::textoDoManual(ia::lerEstadoDoManual(QJsonDocument::fromJson(json).object())), "texto");
    }

    void contas_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("contas");
        QTest::newRow("root e vazio fora")
            << QByteArray(R"({"usuarios":[{"usuario":"root"},{"usuario":""},{"usuario":"ana","bloqueado":true},)"
                          R"({"usuario":"Root"},{"nome":"sem usuario"},7]})")
            << QStringList{"ana", "Root"};
        QTest::newRow("sem lista") << QByteArray(R"({"usuarios":{}})") << QStringList{};
    }
    void contas()
    {
        QFETCH(QByteArray, json);
        QTEST(ia::lerContas(QJsonDocument::fromJson(json).object()), "contas");
    }

    void validadores_data()
    {
        QTest::addColumn<bool>("senha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString u120 = QString(120, QLatin1Char('u'));
        QTest::newRow("usuário ok") << false << "  conta@zuna  "
                                    << "";
        QTest::newRow("usuário vazio") << false << "   "
                                       << "Informe o usuário da conta.";
        QTest::newRow("usuário 120 com espaços") << false << "  " + u120 + "  "
                                                 << "";
        QTest::newRow("usuário 121") << false << u120 + "u"
                                     << "O usuário da conta é longo demais.";
        // 60 characters outside the BMP count 120 UTF-16 units.
        QTest::newRow("usuário em unidades UTF-16")
            << false << QString::fromUtf8("😀").repeated(61) << "O usuário da conta é longo demais.";
        QTest::newRow("usuário com dois pontos") << false << "a:b"
                                                 << "O usuário da conta não pode ter ':'.";
        QTest::newRow("dois pontos antes de controle") << false << "a:\tb"
                                                       << "O usuário da conta não pode ter ':'.";
        QTest::newRow("usuário com tab") << false << "a\tb"
                                         << "O usuário da conta tem caracteres inválidos.";
        QTest::newRow("usuário com DEL") << false
                                         << "a\x7f"
                                            "b"
                                         << "O usuário da conta tem caracteres inválidos.";
        QTest::newRow("senha vazia vale") << true << ""
                                          << "";
        QTest::newRow("senha 250") << true << QString(250, QLatin1Char('s')) << "";
        QTest::newRow("senha 251") << true << QString(251, QLatin1Char('s')) << "A senha é longa demais.";
        QTest::newRow("senha de espaços não é aparada")
            << true << QString(251, QLatin1Char(' ')) << "A senha é longa demais.";
        QTest::newRow("senha com quebra") << true << "abc\n"
                                          << "A senha tem caracteres inválidos.";
        QTest::newRow("senha com dois pontos vale") << true << "a:b"
                                                    << "";
        QTest::newRow("senha com acento vale") << true << "sçnhã"
                                               << "";
    }
    void validadores()
    {
        QFETCH(bool, senha);
        QFETCH(QString, texto);
        QTEST(senha ? ia::validarSenhaDaConta(texto) : ia::validarUsuarioDaConta(texto), "mensagem");
    }

    void evento_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<Evento::Tipo>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("tokens");
        const QString id16 = QStringLiteral("0123456789abcdef");
        QTest::newRow("pensando") << R"({"thinking":true,"label":"Lendo"})" << Evento::pensando << "Lendo"
                                  << "" << qint64(0);
        QTest::newRow("pensando falso") << R"({"thinking":false})" << Evento::nenhum << ""
                                        << "" << qint64(0);
        QTest::newRow("pensando 1") << R"({"thinking":1,"label":"x"})" << Evento::pensando << "x"
                                    << "" << qint64(0);
        QTest::newRow("fim") << R"({"done":true})" << Evento::fim << ""
                             << "" << qint64(0);
        QTest::newRow("pensando falso e fim") << R"({"thinking":false,"done":true})" << Evento::fim << ""
                                              << "" << qint64(0);
        QTest::newRow("mensagem") << R"({"message":{"content":"Oi"}})" << Evento::mensagem << "Oi"
                                  << "" << qint64(0);
        QTest::newRow("mensagem sem objeto") << R"({"message":"Oi"})" << Evento::mensagem << ""
                                             << "" << qint64(0);
        QTest::newRow("uso") << R"({"uso":{"prompt_tokens":1200,"completion_tokens":35.9}})" << Evento::uso << ""
                             << "" << qint64(1235);
        QTest::newRow("uso em texto conta 0")
            << R"({"uso":{"prompt_tokens":"12","completion_tokens":3}})" << Evento::uso << ""
            << "" << qint64(3);
        QTest::newRow("uso no limite") << R"({"uso":{"prompt_tokens":1e300,"completion_tokens":1e300}})" << Evento::uso
                                       << ""
                                       << "" << std::numeric_limits<qint64>::max();
        QTest::newRow("erro") << R"({"error":"x"})" << Evento::erro << "x"
                              << "" << qint64(0);
        QTest::newRow("erro vence fim") << R"({"done":true,"error":"x"})" << Evento::erro << "x"
                                        << "" << qint64(0);
        QTest::newRow("erro não texto") << R"({"error":null})" << Evento::erro << ""
                                        << "" << qint64(0);
        QTest::newRow("erro vence ação") << QStringLiteral(R"({"acao_pendente":{"id":"%1"},"error":"e"})").arg(id16)
                                         << Evento::erro << "e"
                                         << "" << qint64(0);
        QTest::newRow("ação vence uso e mensagem")
            << QStringLiteral(R"({"message":{"content":"m"},"uso":{"prompt_tokens":1},)"
                              R"("acao_pendente":{"id":"%1","comando":"c","motivo":"r"}})")
                   .arg(id16)
            << Evento::acao << "" << id16 << qint64(0);
        QTest::newRow("ação de 15") << R"({"acao_pendente":{"id":"0123456789abcde"}})" << Evento::nenhum << ""
                                    << "" << qint64(0);
        QTest::newRow("ação de 17") << R"({"acao_pendente":{"id":"0123456789abcdef0"}})" << Evento::nenhum << ""
                                    << "" << qint64(0);
        QTest::newRow("uso vence pensando") << R"({"thinking":true,"uso":{"completion_tokens":2}})" << Evento::uso << ""
                                            << "" << qint64(2);
        QTest::newRow("espaços antes") << "   \t{\"done\":true}  " << Evento::fim << ""
                                       << "" << qint64(0);
        QTest::newRow("outro caractere") << R"(x{"done":true})" << Evento::nenhum << ""
                                         << "" << qint64(0);
        QTest::newRow("objeto vazio") << "{}" << Evento::nenhum << ""
                                      << "" << qint64(0);
        QTest::newRow("não analisa") << R"({"done":true)" << Evento::nenhum << ""
                                     << "" << qint64(0);
        QTest::newRow("chave desconhecida") << R"({"outra":1})" << Evento::nenhum << ""
                                            << "" << qint64(0);
        QTest::newRow("ruído") << "aviso: usando o manual guardado" << Evento::nenhum << ""
                               << "" << qint64(0);
    }
    void evento()
    {
        QFETCH(QString, linha);
        const Evento e = ia::lerEvento(linha);
        QTEST(e.tipo, "tipo");
        QTEST(e.texto, "texto");
        QTEST(e.tokens, "tokens");
        if (e.tipo == Evento::acao) {
            QTEST(e.id, "id");
            QCOMPARE(e.comando, QStringLiteral("c"));
            QCOMPARE(e.motivo, QStringLiteral("r"));
        }
    }

    void resultadoDaAcao_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("executado");
        QTest::addColumn<bool>("sucesso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("completo") << QByteArray(R"({"executado":true,"sucesso":true,"mensagem_para_ia":"m"})") << true
                                  << true << "m";
        QTest::newRow("sem chaves") << QByteArray("{}") << false << false << "";
        // The flags as the appliance may write them.
        QTest::newRow("flags em texto e numero")
            << QByteArray(R"({"executado":1,"sucesso":"true","mensagem_para_ia":3})") << true << true << "";
        QTest::newRow("yes e TRUE") << QByteArray(R"({"executado":"yes","sucesso":"TRUE"})") << true << true << "";
        QTest::newRow("texto 1 e sim") << QByteArray(R"({"executado":"1","sucesso":"Sim"})") << true << true << "";
        QTest::newRow("recusada em texto")
            << QByteArray(R"({"executado":"true","sucesso":"false"})") << true << false << "";
        QTest::newRow("0 e no") << QByteArray(R"({"executado":0,"sucesso":"no"})") << false << false << "";
        QTest::newRow("ilegiveis") << QByteArray(R"({"executado":"talvez","sucesso":null})") << false << false << "";
    }
    void resultadoDaAcao()
    {
        QFETCH(QByteArray, json);
        const ia::ResultadoDaAcao r = ia::lerResultadoDaAcao(QJsonDocument::fromJson(json).object());
        QTEST(r.executado, "executado");
        QTEST(r.sucesso, "sucesso");
        QTEST(r.mensagemParaIa, "mensagem");
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_zunaia_leitura, TesteZunaIaLeitura)
#include "tst_zunaia_leitura.moc"
