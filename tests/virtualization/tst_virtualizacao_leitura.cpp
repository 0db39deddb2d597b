// The virtual machine module's pure parts: the list and readiness reader,
// the running test, the object-as-lines text, the usage and boot-order
// readers, the power-action words and a new machine's checks.
#include "virtualization/Virtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace vz = zuna::dominio::virtualizacao;

namespace {

QJsonObject objetoVzLeitura(const QByteArray& json)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("JSON de teste inválido: %s", qPrintable(erro.errorString()));
    return d.object();
}

// One machine as "nome/estado/cpu/pid/memoria/vnc/auto/ligada".
QString resumoDaMaquinaVz(const vz::Maquina& m)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
        .arg(m.nome, m.estado, QString::number(m.processadores), QString::number(m.pid), m.memoria, m.vnc,
             m.arranqueAutomatico ? QStringLiteral("auto") : QStringLiteral("-"),
             vz::estaLigada(m) ? QStringLiteral("ligada") : QStringLiteral("parada"),
             m.armazenamento + QLatin1Char(':') + m.carregador);
}

} // namespace

class TesteVirtualizacaoLeitura : public QObject {
    Q_OBJECT

private slots:
    // The list reply: readiness, which machines are kept and how each key
    // is read.
    void lerQuadro_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("prontidao");
        QTest::addColumn<QStringList>("maquinas");
        QTest::addColumn<int>("ligadas");

        QTest::newRow("pronta, Running em maiúsculas")
            << QByteArray(R"({"install":"ok","vms":[{"name":"web","state":"Running","datastore":"default",
                             "loader":"grub","memory":"2048M","vnc":"0.0.0.0:5900","cpu":2,"pid":0,
                             "autostart":true}]})")
            << true << int(vz::Pronta) << QStringList{"web/Running/2/0/2048M/0.0.0.0:5900/auto/ligada/default:grub"}
            << 1;
        QTest::newRow("sem nome e nome vazio ficam de fora, a ordem fica")
            << QByteArray(R"({"install":"ok","vms":[{"name":"b"},{"state":"running"},{"name":""},5,
                             {"name":"a"}]})")
            << true << int(vz::Pronta) << QStringList{"b//0/0///-/parada/:", "a//0/0///-/parada/:"} << 0;
        QTest::newRow("desativada, sem vms")
            << QByteArray(R"({"install":"not_activated"})") << true << int(vz::Desativada) << QStringList{} << 0;
        QTest::newRow("não instalada") << QByteArray(R"({"install":"not_installed","vms":[]})") << true
                                       << int(vz::NaoInstalada) << QStringList{} << 0;
        QTest::newRow("não preparada") << QByteArray(R"({"install":"not_initialized"})") << true
                                       << int(vz::NaoPreparada) << QStringList{} << 0;
        QTest::newRow("OK em maiúsculas") << QByteArray(R"({"install":"OK","vms":[{"name":"a"}]})") << true
                                          << int(vz::Desconhecida) << QStringList{"a//0/0///-/parada/:"} << 0;
        QTest::newRow("install número") << QByteArray(R"({"install":1})") << true << int(vz::Desconhecida)
                                        << QStringList{} << 0;
        QTest::newRow("install null") << QByteArray(R"({"install":null})") << true << int(vz::Desconhecida)
                                      << QStringList{} << 0;
        QTest::newRow("vms sem install: nada lido") << QByteArray(R"({"vms":[{"name":"a","state":"running"}]})")
                                                    << false << int(vz::Desconhecida) << QStringList{} << 0;
        QTest::newRow("vms não é lista") << QByteArray(R"({"install":"ok","vms":{"name":"a"}})") << true
                                         << int(vz::Pronta) << QStringList{} << 0;
        QTest::newRow("tipos errados dão o padrão")
            << QByteArray(R"({"install":"ok","vms":[{"name":"a","cpu":2.5,"pid":"1234","memory":2048,
                             "vnc":5900,"autostart":"true","state":7,"datastore":1,"loader":null}]})")
            << true << int(vz::Pronta) << QStringList{"a//0/0///auto/parada/:"} << 0;
        QTest::newRow("cpu e arranque escritos em texto")
            << QByteArray(R"({"install":"ok","vms":[{"name":"a","cpu":" 4 ","autostart":"no"},
                             {"name":"b","cpu":"4x","autostart":"Yes"}]})")
            << true << int(vz::Pronta) << QStringList{"a//4/0///-/parada/:", "b//0/0///auto/parada/:"} << 0;
        QTest::newRow("pid número, cpu inteiro, memória em G")
            << QByteArray(R"({"install":"ok","vms":[{"name":"a","cpu":4,"pid":1234,"memory":"2G",
                             "state":"stopped"}]})")
            << true << int(vz::Pronta) << QStringList{"a/stopped/4/1234/2G//-/ligada/:"} << 1;
        QTest::newRow("cpu fora de 32 bits") << QByteArray(R"({"install":"ok","vms":[{"name":"a","cpu":3000000000}]})")
                                             << true << int(vz::Pronta) << QStringList{"a//0/0///-/parada/:"} << 0;
    }
    void lerQuadro()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(int, prontidao);
        QFETCH(QStringList, maquinas);
        QFETCH(int, ligadas);
        const vz::Quadro q = vz::lerQuadro(objetoVzLeitura(dados));
        QCOMPARE(q.valido, valido);
        QCOMPARE(q.prontidao, prontidao);
        QStringList lidas;
        for (const vz::Maquina& m : q.maquinas)
            lidas << resumoDaMaquinaVz(m);
        QCOMPARE(lidas, maquinas);
        QCOMPARE(vz::contarLigadas(q), ligadas);
    }

    void estaLigada_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("ligada");
        QTest::newRow("running") << "running" << 0 << true;
        QTest::newRow("RUNNING") << "RUNNING" << 0 << true;
        QTest::newRow("parada com pid 12") << "stopped" << 12 << true;
        QTest::newRow("parada sem pid") << "stopped" << 0 << false;
        QTest::newRow("vazio, pid negativo") << "" << -3 << false;
        QTest::newRow("running com espaço") << "running " << 0 << false;
    }
    void estaLigada()
    {
        QFETCH(QString, estado);
        QFETCH(int, pid);
        QFETCH(bool, ligada);
        vz::Maquina m;
        m.estado = estado;
        m.pid = pid;
        QCOMPARE(vz::estaLigada(m), ligada);
    }

    void textoDaProntidao_data()
    {
        QTest::addColumn<int>("prontidao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pronta") << int(vz::Pronta) << "";
        QTest::newRow("não instalada") << int(vz::NaoInstalada)
                                       << "O programa de virtualização não está instalado neste equipamento.";
        QTest::newRow("desativada")
            << int(vz::Desativada)
            << "A virtualização está DESLIGADA neste equipamento (é o padrão de fábrica). Nada de máquinas virtuais "
               "funciona até ligá-la — use o botão de ligar a virtualização.";
        QTest::newRow("não preparada") << int(vz::NaoPreparada)
                                       << "O programa de virtualização está instalado mas ainda não foi preparado — "
                                          "falta escolher onde as máquinas ficam guardadas.";
        QTest::newRow("desconhecida") << int(vz::Desconhecida) << "Não consegui saber se a virtualização está pronta.";
        QTest::newRow("fora da faixa") << 9 << "Não consegui saber se a virtualização está pronta.";
    }
    void textoDaProntidao()
    {
        QFETCH(int, prontidao);
        QFETCH(QString, texto);
        vz::Quadro q;
        q.prontidao = prontidao;
        QCOMPARE(vz::textoDaProntidao(q), texto);
    }

    void acoes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("corte");
        QTest::newRow("iniciar") << "iniciar"
                                 << "liga a máquina" << false;
        QTest::newRow("reiniciar") << "reiniciar"
                                   << "desliga e liga de novo" << false;
        QTest::newRow("parar") << "parar"
                               << "pede à máquina que se desligue — ela fecha os programas e grava o que estava aberto"
                               << false;
        QTest::newRow("desligar")
            << "desligar"
            << "CORTA A ENERGIA na hora — como puxar o cabo da tomada: o que não tinha sido gravado se perde" << true;
        QTest::newRow("Desligar") << "Desligar"
                                  << "" << false;
        QTest::newRow("outra") << "pausar"
                               << "" << false;
    }
    void acoes()
    {
        QFETCH(QString, op);
        QFETCH(QString, descricao);
        QFETCH(bool, corte);
        QCOMPARE(vz::descreverAcao(op), descricao);
        QCOMPARE(vz::ehCorteDeEnergia(op), corte);
    }

    void redeVirtual_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completa") << QByteArray(
            R"({"name":"lan","type":"standard","iface":"em0","ports":"em0, tap0","subnet":"10.0.0.0/24",
                             "nat":true})")
                                  << "lan|standard|em0|em0, tap0|10.0.0.0/24|nat";
        QTest::newRow("portas em lista, nat em texto")
            << QByteArray(R"({"name":"lan","ports":["tap0"],"nat":"true","iface":5})") << "lan|||||nat";
        QTest::newRow("sem nome") << QByteArray(R"({"type":"standard"})") << "|standard||||-";
    }
    void redeVirtual()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        const vz::RedeVirtual r = vz::lerRedeVirtual(objetoVzLeitura(elemento));
        QCOMPARE(QStringList({r.nome, r.tipo, r.interface, r.portas, r.subrede,
                              r.nat ? QStringLiteral("nat") : QStringLiteral("-")})
                     .join(QLatin1Char('|')),
                 esperado);
    }

    void discoDaMaquina_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("disco") << QByteArray(
            R"({"index":1,"name":"disk1.img","type":"nvme","size":"20G","size_gb":20,"cdrom":false})")
                               << "1|disk1.img|nvme|20G|20|disco|";
        QTest::newRow("leitor com imagem")
            << QByteArray(R"({"index":2,"name":"../.iso/a.iso","type":"ahci-cd","cdrom":true,"iso":"a.iso"})")
            << "2|../.iso/a.iso|ahci-cd||0|leitor|a.iso";
        QTest::newRow("tipos errados; índice em texto")
            << QByteArray(R"({"index":"1","name":5,"size":20,"size_gb":20.5,"cdrom":"true","iso":null})")
            << "1||||0|leitor|";
    }
    void discoDaMaquina()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        const vz::DiscoDaMaquina d = vz::lerDiscoDaMaquina(objetoVzLeitura(elemento));
        QCOMPARE(QStringList({QString::number(d.indice), d.nome, d.tipo, d.tamanho, QString::number(d.tamanhoGb),
                              d.ehLeitor ? QStringLiteral("leitor") : QStringLiteral("disco"), d.imagem})
                     .join(QLatin1Char('|')),
                 esperado);
    }

    // Which drive the machine boots from: the first that is not an optical drive.
    void discoDeArranque_data()
    {
        QTest::addColumn<QString>("discos");   // "L" optical drive, "D" disk, with their indices
        QTest::addColumn<QString>("arranque"); // one flag per drive
        QTest::newRow("leitor e depois disco") << "L0 D1"
                                               << "01";
        QTest::newRow("dois discos") << "D0 D1"
                                     << "10";
        QTest::newRow("só leitores") << "L0 L1"
                                     << "00";
        QTest::newRow("índices fora de ordem") << "D5 D1 L2"
                                               << "100";
        QTest::newRow("índice repetido") << "L1 D1"
                                         << "11";
    }
    void discoDeArranque()
    {
        QFETCH(QString, discos);
        QFETCH(QString, arranque);
        QList<vz::DiscoDaMaquina> lista;
        for (const QString& d : discos.split(QLatin1Char(' '))) {
            vz::DiscoDaMaquina disco;
            disco.ehLeitor = d.front() == u'L';
            disco.indice = d.mid(1).toInt();
            lista.append(disco);
        }
        QString obtido;
        for (const vz::DiscoDaMaquina& d : lista)
            obtido += vz::ehDiscoDeArranque(d, lista) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(obtido, arranque);
    }

    void placaDaMaquina_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completa") << QByteArray(R"({"index":1,"type":"e1000","switch":"lan","mac":"auto"})")
                                  << "1|e1000|lan|auto|existe";
        QTest::newRow("rede que sumiu") << QByteArray(R"({"index":0,"rede_existe":false})") << "0||||sumiu";
        QTest::newRow("rede_existe 0") << QByteArray(R"({"rede_existe":0})") << "0||||sumiu";
        QTest::newRow("index em texto") << QByteArray(R"({"index":" 2"})") << "2||||existe";
        QTest::newRow("index fracionário") << QByteArray(R"({"index":2.5,"mac":5})") << "0||||existe";
    }
    void placaDaMaquina()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        const vz::PlacaDaMaquina p = vz::lerPlacaDaMaquina(objetoVzLeitura(elemento));
        QCOMPARE(QStringList({QString::number(p.indice), p.tipo, p.rede, p.mac,
                              p.redeExiste ? QStringLiteral("existe") : QStringLiteral("sumiu")})
                     .join(QLatin1Char('|')),
                 esperado);
    }

    void retrato_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("exemplo") << QByteArray(R"({"snap":"s1","criado_em":1700000000.9,"tamanho_mb":2048})")
                                 << "s1||1700000000|2048";
        QTest::newRow("snap número") << QByteArray(R"({"snap":42,"descricao":"d"})") << "|d|0|0";
        QTest::newRow("data em texto") << QByteArray(R"({"snap":"s","criado_em":"1700000000","tamanho_mb":-3.7})")
                                       << "s||0|-3";
        QTest::newRow("tamanho enorme") << QByteArray(R"({"snap":"s","tamanho_mb":1e30})")
                                        << "s||0|9223372036854775807";
    }
    void retrato()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        const vz::Retrato r = vz::lerRetrato(objetoVzLeitura(elemento));
        QCOMPARE(QStringList({r.nome, r.descricao, QString::number(r.criadoEm), QString::number(r.tamanhoMb)})
                     .join(QLatin1Char('|')),
                 esperado);
    }

    void textoDoObjeto_data()
    {
        QTest::addColumn<QByteArray>("objeto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazio") << QByteArray("{}") << "";
        QTest::newRow("ordem das chaves") << QByteArray(R"({"b":true,"a":"x"})") << "a: x\nb: sim\n";
        QTest::newRow("exemplo com lista e aninhado")
            << QByteArray(R"({"cpu":4,"discos":["a","b"],"nome":"web01","rede":{"nat":true}})")
            << "cpu: 4\nnome: web01\nrede:\nnat: sim\n";
        QTest::newRow("dois níveis sem recuo")
            << QByteArray(R"({"a":{"b":{"c":false},"d":"e"},"z":null})") << "a:\nb:\nc: não\nd: e\n";
        QTest::newRow("números truncados") << QByteArray(R"({"a":2.9,"b":-1.5,"c":1e20,"d":-0.5,"e":-1e30})")
                                           << "a: 2\nb: -1\nc: 9223372036854775807\nd: 0\ne: -9223372036854775808\n";
        QTest::newRow("objeto vazio aninhado") << QByteArray(R"({"x":{}})") << "x:\n";
        QTest::newRow("%1 no valor fica") << QByteArray(R"({"a":"%1 %2"})") << "a: %1 %2\n";
    }
    void textoDoObjeto()
    {
        QFETCH(QByteArray, objeto);
        QFETCH(QString, texto);
        QCOMPARE(vz::textoDoObjeto(objetoVzLeitura(objeto)), texto);
    }

    void usoDaMaquina_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completo") << QByteArray(
            R"({"name":"a","state":"running","cpu_pct":12.5,"mem_mb":1024,"uptime_s":3600.7})")
                                  << "a ligada 12.5 1024 3600";
        QTest::newRow("Running não vale") << QByteArray(R"({"name":"a","state":"Running"})") << "a parada 0 0 0";
        QTest::newRow("mem_mb fracionário") << QByteArray(R"({"name":"a","mem_mb":1024.5})") << "a parada 0 0 0";
        QTest::newRow("textos não são números")
            << QByteArray(R"({"name":"a","cpu_pct":"5","mem_mb":"5","uptime_s":"5"})") << "a parada 0 0 0";
        QTest::newRow("uptime enorme") << QByteArray(R"({"name":"a","uptime_s":1e30})")
                                       << "a parada 0 0 9223372036854775807";
    }
    void usoDaMaquina()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        const vz::UsoDaMaquina u = vz::lerUsoDaMaquina(objetoVzLeitura(elemento));
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(u.nome, u.ligada ? QStringLiteral("ligada") : QStringLiteral("parada"))
                     .arg(u.usoDeProcessador)
                     .arg(u.memoriaMb)
                     .arg(u.segundosNoAr),
                 esperado);
    }

    void usoDoHospedeiro_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completo") << QByteArray(R"({"host":{"load_1m":0.84,"mem_livre_mb":2048,"mem_mb":8192}})")
                                  << "válido 0.84 2048 8192";
        QTest::newRow("host lista") << QByteArray(R"({"host":[1,2]})") << "inválido 0 0 0";
        QTest::newRow("sem host") << QByteArray(R"({"vms":[]})") << "inválido 0 0 0";
        QTest::newRow("host vazio") << QByteArray(R"({"host":{}})") << "válido 0 0 0";
        QTest::newRow("memória fracionária")
            << QByteArray(R"({"host":{"mem_livre_mb":1.5,"mem_mb":"8192"}})") << "válido 0 0 0";
    }
    void usoDoHospedeiro()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        const vz::UsoDoHospedeiro h = vz::lerUsoDoHospedeiro(objetoVzLeitura(dados));
        QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                     .arg(h.valido ? QStringLiteral("válido") : QStringLiteral("inválido"))
                     .arg(h.carga1m)
                     .arg(h.memoriaLivreMb)
                     .arg(h.memoriaMb),
                 esperado);
    }

    // An appliance's "in use" explanation: the list of names at its end is bounded.
    void nomesDoTextoLimitados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("curta") << "A rede \"lan\" está em uso por: a, b."
                               << "A rede \"lan\" está em uso por: a, b.";
        QTest::newRow("oito") << "em uso por: a, b, c, d, e, f, g, h."
                              << "em uso por: a, b, c, d, e, f, g, h.";
        QTest::newRow("doze") << "A imagem \"x.iso\" está no leitor de: a, b, c, d, e, f, g, h, i, j, k, l."
                              << "A imagem \"x.iso\" está no leitor de: a, b, c, d, e, f, g, h +4.";
        QTest::newRow("sem ponto final") << "em uso: 1, 2, 3, 4, 5, 6, 7, 8, 9"
                                         << "em uso: 1, 2, 3, 4, 5, 6, 7, 8 +1";
        QTest::newRow("sem lista") << "Recusado pelo equipamento."
                                   << "Recusado pelo equipamento.";
    }
    void nomesDoTextoLimitados()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(vz::limitarNomesDoTexto(texto), esperado);
    }

    void ordemDeArranque_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("exemplo") << QByteArray(
            R"({"ordem":[{"nome":"db"},{"nome":"web","existe":false},{"existe":true}],"atraso_s":10})")
                                 << "db+ web- | 10";
        QTest::newRow("vazia") << QByteArray(R"({"ordem":[]})") << " | 5";
        QTest::newRow("sem ordem") << QByteArray("{}") << " | 5";
        QTest::newRow("atraso 7.5") << QByteArray(R"({"ordem":[{"nome":"a"}],"atraso_s":7.5})") << "a+ | 5";
        QTest::newRow("atraso em texto") << QByteArray(R"({"atraso_s":"10"})") << " | 10";
        QTest::newRow("atraso em texto que não é número") << QByteArray(R"({"atraso_s":"dez"})") << " | 5";
        QTest::newRow("atraso 0") << QByteArray(R"({"atraso_s":0})") << " | 0";
        QTest::newRow("existe em texto, nome número")
            << QByteArray(R"({"ordem":[{"nome":"a","existe":"false"},{"nome":3},"b","c"]})") << "a- | 5";
        // Neither yes nor no: the machine is left out (counted), never shown as there or gone.
        QTest::newRow("existe em palavra desconhecida")
            << QByteArray(R"({"ordem":[{"nome":"a","existe":"talvez"},{"nome":"b"}]})") << "b+ | 5";
    }
    void ordemDeArranque()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        const vz::OrdemDeArranque o = vz::lerOrdemDeArranque(objetoVzLeitura(dados));
        QStringList itens;
        for (const vz::ItemDeArranque& i : o.itens)
            itens << i.nome + (i.existe ? QLatin1Char('+') : QLatin1Char('-'));
        QCOMPARE(QStringLiteral("%1 | %2").arg(itens.join(QLatin1Char(' '))).arg(o.atraso), esperado);
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QString sinais = QStringLiteral("Use só letras sem acento, números, hífen e sublinhado.");
        const QString comeco = QStringLiteral("O nome tem de COMEÇAR com letra ou número.");
        const QString fim = QStringLiteral("O nome tem de TERMINAR com letra ou número.");
        const QString curto = QStringLiteral("O nome precisa de pelo menos 2 caracteres.");
        QTest::newRow("nome com espaços em volta") << "nome"
                                                   << "  web-01_a  "
                                                   << "";
        QTest::newRow("nome vazio") << "nome"
                                    << "   "
                                    << "Informe o nome da máquina.";
        QTest::newRow("nome de 1") << "nome"
                                   << "a" << curto;
        QTest::newRow("só um hífen") << "nome"
                                     << "-" << curto;
        QTest::newRow("nome de 231") << "nome" << QString(231, QLatin1Char('a')) << "";
        QTest::newRow("nome de 232") << "nome" << QString(232, QLatin1Char('a'))
                                     << "O nome pode ter no máximo 231 caracteres.";
        QTest::newRow("dois hífens") << "nome"
                                     << "--" << comeco;
        QTest::newRow("começa com sublinhado") << "nome"
                                               << "_web" << comeco;
        QTest::newRow("começa com ponto") << "nome"
                                          << ".web" << sinais;
        QTest::newRow("termina com hífen") << "nome"
                                           << "web-" << fim;
        QTest::newRow("termina com sublinhado") << "nome"
                                                << "web_" << fim;
        QTest::newRow("espaço no meio") << "nome"
                                        << "web 01" << sinais;
        QTest::newRow("acento") << "nome"
                                << "máquina" << sinais;
        QTest::newRow("hífen e sinal no fim") << "nome"
                                              << "web-!" << sinais;
        QTest::newRow("ponto") << "nome"
                               << "web.01" << sinais;
        QTest::newRow("dígito primeiro") << "nome"
                                         << "1a"
                                         << "";
        const QString proc = QStringLiteral("O número de processadores vai de 1 a 64.");
        QTest::newRow("cpu com espaços") << "cpu"
                                         << " 4 "
                                         << "";
        QTest::newRow("cpu 1") << "cpu"
                               << "1"
                               << "";
        QTest::newRow("cpu 64") << "cpu"
                                << "64"
                                << "";
        QTest::newRow("cpu 0") << "cpu"
                               << "0" << proc;
        QTest::newRow("cpu 65") << "cpu"
                                << "65" << proc;
        QTest::newRow("cpu com letras") << "cpu"
                                        << "4x" << proc;
        QTest::newRow("cpu vazio") << "cpu"
                                   << "" << proc;
        QTest::newRow("cpu decimal") << "cpu"
                                     << "2.0" << proc;
        QTest::newRow("cpu enorme") << "cpu"
                                    << "99999999999" << proc;
        const QString mem = QStringLiteral("A memória vai de 128 MB a 131072 MB (128 GB), em megabytes.");
        QTest::newRow("memória 127") << "memoria"
                                     << "127" << mem;
        QTest::newRow("memória 128") << "memoria"
                                     << "128"
                                     << "";
        QTest::newRow("memória 131072") << "memoria"
                                        << "131072"
                                        << "";
        QTest::newRow("memória 131073") << "memoria"
                                        << "131073" << mem;
        QTest::newRow("memória 2G") << "memoria"
                                    << "2G" << mem;
        const QString disco = QStringLiteral("O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes.");
        QTest::newRow("disco 1") << "disco"
                                 << "1"
                                 << "";
        QTest::newRow("disco 2000") << "disco"
                                    << "2000"
                                    << "";
        QTest::newRow("disco 2001") << "disco"
                                    << "2001" << disco;
        QTest::newRow("disco 0") << "disco"
                                 << "0" << disco;
        QTest::newRow("repetido em outra caixa") << "repetido"
                                                 << "  WEB01 "
                                                 << "Já existe uma máquina chamada \"WEB01\".";
        QTest::newRow("repetido igual") << "repetido"
                                        << "banco"
                                        << "Já existe uma máquina chamada \"banco\".";
        QTest::newRow("livre") << "repetido"
                               << "web02"
                               << "";
        QTest::newRow("prefixo não é repetido") << "repetido"
                                                << "web"
                                                << "";
        const QString tamanho = QStringLiteral("O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes.");
        QTest::newRow("tamanho 1") << "tamanho"
                                   << " 1 "
                                   << "";
        QTest::newRow("tamanho 2000") << "tamanho"
                                      << "2000"
                                      << "";
        QTest::newRow("tamanho 0") << "tamanho"
                                   << "0" << tamanho;
        QTest::newRow("tamanho 2001") << "tamanho"
                                      << "2001" << tamanho;
        const QString formato = QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF.");
        const QString hexa = QStringLiteral("O endereço físico só tem dígitos de 0 a 9 e letras de A a F.");
        QTest::newRow("mac vazio") << "mac"
                                   << ""
                                   << "";
        QTest::newRow("mac em branco") << "mac"
                                       << "   "
                                       << "";
        QTest::newRow("mac minúsculo") << "mac"
                                       << " 58:9c:fc:0a:bb:01 "
                                       << "";
        QTest::newRow("mac maiúsculo") << "mac"
                                       << "58:9C:FC:0A:BB:01"
                                       << "";
        QTest::newRow("mac 5 grupos") << "mac"
                                      << "58:9c:fc:0a:bb" << formato;
        QTest::newRow("mac 7 grupos") << "mac"
                                      << "58:9c:fc:0a:bb:01:02" << formato;
        QTest::newRow("mac grupo de 1") << "mac"
                                        << "58:9c:fc:0a:b:01" << formato;
        QTest::newRow("mac grupo de 3") << "mac"
                                        << "58:9c:fc:0a:bbb:01" << formato;
        QTest::newRow("mac com hífens") << "mac"
                                        << "58-9c-fc-0a-bb-01" << formato;
        QTest::newRow("mac com G") << "mac"
                                   << "58:9c:fg:0a:bb:01" << hexa;
        QTest::newRow("mac grupo curto antes do G") << "mac"
                                                    << "5:9c:fg:0a:bb:01" << formato;
        QTest::newRow("mac G antes do grupo curto") << "mac"
                                                    << "5g:9c:f:0a:bb:01" << hexa;
        QTest::newRow("mac dois pontos a mais") << "mac"
                                                << "58:9c:fc:0a:bb::" << formato;
        QTest::newRow("imagem em branco") << "imagem"
                                          << "   "
                                          << "Escolha o arquivo de instalação.";
        QTest::newRow("imagem com espaços e ISO") << "imagem"
                                                  << "  debian 12.ISO "
                                                  << "";
        QTest::newRow("imagem só .img") << "imagem"
                                        << ".img"
                                        << "";
        QTest::newRow("imagem com +") << "imagem"
                                      << "ubuntu+extra_1-2.iso"
                                      << "";
        QTest::newRow("imagem com #") << "imagem"
                                      << "imagem#1.iso"
                                      << "O nome do arquivo tem um caractere que não serve: \"#\".";
        QTest::newRow("imagem com cedilha") << "imagem"
                                            << "instalação.iso"
                                            << "O nome do arquivo tem um caractere que não serve: \"ç\".";
        QTest::newRow("imagem com barra") << "imagem"
                                          << "/tmp/a.iso"
                                          << "O nome do arquivo tem um caractere que não serve: \"/\".";
        QTest::newRow("imagem .iso.txt") << "imagem"
                                         << "debian.iso.txt"
                                         << "O arquivo precisa terminar em .iso ou .img.";
        QTest::newRow("rede em branco") << "rede"
                                        << "  "
                                        << "Informe o nome da rede.";
        QTest::newRow("rede com espaços em volta") << "rede"
                                                   << " lan-1.a_b "
                                                   << "";
        QTest::newRow("rede só de sinais") << "rede"
                                           << "._-"
                                           << "";
        QTest::newRow("rede com espaço") << "rede"
                                         << "rede lan"
                                         << "O nome da rede só aceita letras, números, ponto, _ e -. Encontrei \" \".";
        QTest::newRow("rede com acento") << "rede"
                                         << "redeé"
                                         << "O nome da rede só aceita letras, números, ponto, _ e -. Encontrei \"é\".";
        QTest::newRow("rede longa") << "rede" << QString(300, QLatin1Char('a')) << "";
    }
    void validadores()
    {
        QFETCH(QString, qual);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        vz::Maquina web;
        web.nome = QStringLiteral("web01");
        vz::Maquina banco;
        banco.nome = QStringLiteral("banco");
        QString r;
        if (qual == QLatin1String("nome"))
            r = vz::validarNomeDaMaquina(texto);
        else if (qual == QLatin1String("cpu"))
            r = vz::validarProcessadores(texto);
        else if (qual == QLatin1String("memoria"))
            r = vz::validarMemoria(texto);
        else if (qual == QLatin1String("disco"))
            r = vz::validarDisco(texto);
        else if (qual == QLatin1String("tamanho"))
            r = vz::validarTamanhoDoDisco(texto);
        else if (qual == QLatin1String("mac"))
            r = vz::validarEnderecoFisico(texto);
        else if (qual == QLatin1String("imagem"))
            r = vz::validarArquivoDeImagem(texto);
        else if (qual == QLatin1String("rede"))
            r = vz::validarNomeDaRede(texto);
        else
            r = vz::validarNomeRepetido({web, banco}, texto);
        QCOMPARE(r, mensagem);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_virtualizacao_leitura, TesteVirtualizacaoLeitura)
#include "tst_virtualizacao_leitura.moc"
