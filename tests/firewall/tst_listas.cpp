// The address list module and the list tab's pure pieces: the readers, the
// name and entry checks, reading the editor's text, the editor's checks
// (limit, duplicates, one request's size) and the command lines' size.

#include "core/Comando.h"
#include "firewall/AbaListas.h"
#include "firewall/Listas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using namespace zuna::dominio::listas;
using Pares = QList<QPair<QString, QString>>;

class TesteListas : public QObject {
    Q_OBJECT
private slots:
    void leitor()
    {
        const Quadro q = lerQuadro(QJsonDocument::fromJson(R"({"listas": [
            {"id": "3", "name": "a", "entries": [{"address": "1.1.1.1"}, {"address": ""}, {"comment": "x"}, 5]},
            {"id": 2, "name": ""}, {"id": 4, "name": 7}, {"id": 5, "name": "b", "updated_at": "ontem"}],
            "limits": {"max_lists": 10, "max_entries_per_list": 99.5}})").object());
        QVERIFY(q.valido);
        QCOMPARE(q.listas.size(), 2);
        // An id written as text is that id (the list is removed by it).
        QCOMPARE(q.listas.at(0).id, 3);
        QCOMPARE(q.listas.at(0).entries.size(), 1);
        QCOMPARE(q.listas.at(0).entries.at(0).comment, QString());
        QCOMPARE(q.listas.at(1).updatedAt, QStringLiteral("ontem"));
        // The lists without a name and the entries without an address are
        // counted, never left out unsaid; a save sends those entries back.
        QCOMPARE(q.ilegiveis, qsizetype(2));
        QCOMPARE(q.entradasIlegiveis, qsizetype(3));
        QCOMPARE(objetoDaLista(q.listas.at(0)).value(QStringLiteral("entries")).toArray().size(), 4);
        QCOMPARE(q.maxLists, 10);
        QCOMPARE(q.maxEntriesPerList, 0);
        QVERIFY(!lerQuadro(QJsonDocument::fromJson(R"({"listas": "x"})").object()).valido);
        // Lists keyed by their ids are those lists.
        const Quadro porId = lerQuadro(QJsonDocument::fromJson(R"({"listas": {"8": {"name": "c"}}})").object());
        QVERIFY(porId.valido);
        QCOMPARE(porId.listas.size(), 1);
        QCOMPARE(porId.listas.at(0).id, 8);
        const Quadro vazio = lerQuadro(QJsonDocument::fromJson(R"({"listas": []})").object());
        QVERIFY(vazio.valido);
        QCOMPARE(vazio.maxEntriesPerList, 0);
    }

    void objetoDeSalvar()
    {
        Lista l;
        l.id = 3;
        l.name = "x";
        l.updatedAt = "hoje";
        l.entries = {{"1.1.1.1", "nota"}, {"2.2.2.0/24", ""}};
        QCOMPARE(linhaDeSalvar(l),
                 QStringLiteral("'/opt/zuna/bin/FireWall_ListaEnderecos' 'salvar' "
                                "'{\"comment\":\"\",\"entries\":[{\"address\":\"1.1.1.1\",\"comment\":\"nota\"},"
                                "{\"address\":\"2.2.2.0/24\",\"comment\":\"\"}],\"id\":3,\"name\":\"x\"}'"));
    }

    void validarNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        const QString caractere = QStringLiteral("Use só letras sem acento, números, hífen e sublinhado no nome da lista.");
        QTest::newRow("com brancos") << "  bloqueados " << QString();
        QTest::newRow("vazio") << "  " << "Informe o nome da lista.";
        QTest::newRow("39") << QString(39, 'a') << QString();
        QTest::newRow("40") << QString(40, 'a') << "O nome da lista é longo demais (máximo 39).";
        QTest::newRow("branco dentro") << "a b" << caractere;
        QTest::newRow("acento") << "ação" << caractere;
        QTest::newRow("ponto") << "a.b" << caractere;
        QTest::newRow("hífen e sublinhado") << "a-b_C9" << QString();
    }
    void validarNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::dominio::listas::validarNome(nome), esperado);
    }

    void validarEntrada_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        const QString faixa = QStringLiteral("A máscara vai de 0 a 32.");
        QTest::newRow("endereço") << " 10.0.0.5 " << QString();
        QTest::newRow("host bits") << "10.0.0.5/24" << QString();
        QTest::newRow("/0") << "0.0.0.0/0" << QString();
        QTest::newRow("barra vazia") << "10.0.0.0/" << faixa;
        QTest::newRow("024") << "10.0.0.0/024" << faixa;
        QTest::newRow("/2x") << "10.0.0.0/2x" << "A máscara é um número (ex: /24).";
        QTest::newRow("/33") << "10.0.0.0/33" << faixa;
        QTest::newRow("sem endereço") << "/24" << "Informe o endereço.";
        QTest::newRow("vazio") << " " << "Informe o endereço.";
        QTest::newRow("256") << "10.0.0.256/24" << "\"10.0.0.256\" não é um endereço IPv4 válido (use algo como 192.168.1.10).";
    }
    void validarEntrada()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::dominio::listas::validarEntrada(entrada), esperado);
    }

    void lerEnderecos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Pares>("pares");
        QTest::newRow("três numa linha") << "1.1.1.1, 2.2.2.2;3.3.3.3 # vizinhos"
                                         << Pares{{"1.1.1.1", "vizinhos"}, {"2.2.2.2", "vizinhos"}, {"3.3.3.3", "vizinhos"}};
        QTest::newRow("só nota") << "# nada aqui" << Pares{};
        QTest::newRow("linhas em branco") << "\n  \n4.4.4.4\n\n" << Pares{{"4.4.4.4", ""}};
        QTest::newRow("formato salvo") << "10.0.0.0/8  # rede" << Pares{{"10.0.0.0/8", "rede"}};
        QTest::newRow("cerquilha na nota") << "5.5.5.5 # a # b" << Pares{{"5.5.5.5", "a # b"}};
    }
    void lerEnderecos()
    {
        QFETCH(QString, texto);
        QFETCH(Pares, pares);
        QCOMPARE(lerEnderecosDoTexto(texto), pares);
    }

    void validacaoDoEditor()
    {
        const Lista l;
        Pares tres{{"1.1.1.1", ""}, {"2.2.2.2", ""}, {"3.3.3.3", ""}};
        QCOMPARE(validarListaDoEditor("x", tres, 3, l), QString());
        QCOMPARE(validarListaDoEditor("x", tres, 2, l), QStringLiteral("A lista aceita no máximo 2 endereços."));
        QCOMPARE(validarListaDoEditor("x", tres, 0, l), QString());
        QCOMPARE(validarListaDoEditor("x", {}, 0, l),
                 QStringLiteral("Informe ao menos um endereço — uma lista vazia não filtra nada."));
        QCOMPARE(validarListaDoEditor("x", Pares{{"1.1.1.1", ""}, {"1.1.1.1", "de novo"}}, 0, l),
                 QStringLiteral("O endereço 1.1.1.1 aparece duas vezes."));
        QCOMPARE(validarListaDoEditor("x", Pares{{"1.1.1.0/33", ""}}, 0, l),
                 QStringLiteral("\"1.1.1.0/33\": A máscara vai de 0 a 32."));
        QCOMPARE(validarListaDoEditor(" ", tres, 0, l), QStringLiteral("Informe o nome da lista."));
    }

    // The largest list one request carries, with full-length networks and notes.
    void listaGrandeDemais()
    {
        const QString nota = QStringLiteral("bloqueado por tentativa de acesso");   // 33 characters
        const auto montar = [&](int n) {
            Pares p;
            for (int i = 0; i < n; ++i)
                p.append({QStringLiteral("192.%1.%2.128/25").arg(100 + i / 150).arg(100 + i % 150), nota});
            return p;
        };
        int cabe = 0;
        for (int n = 1; n < 5000; ++n) {
            if (!validarListaDoEditor("grande", montar(n), 0, Lista{}).isEmpty())
                break;
            cabe = n;
        }
        qInfo("Maior lista que cabe numa linha: %d endereços de 18 caracteres com nota de %lld", cabe, nota.size());
        QVERIFY(cabe > 100);
        const QString erro = validarListaDoEditor("grande", montar(cabe + 1), 0, Lista{});
        QVERIFY2(erro.startsWith(QStringLiteral("A lista ficou grande demais para enviar de uma vez")), qPrintable(erro));
    }
};

ZUNA_TESTE_MAIN(tst_listas, TesteListas)
#include "tst_listas.moc"
