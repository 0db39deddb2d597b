// The kit's width plan, without a widget: what each column is, what its
// rows need and the view's width go in, the columns' widths come out.
#include "shell/PlanoDeLarguras.h"

#include "shell/CorteOndeDifere.h"

#include "principal/RegistroDeTestes.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zuna;

namespace {

using Tipo = TipoDeColuna;
using Coluna = PlanoDeLarguras::Coluna;

// A text column: floor, readable width, need (capped and whole the same).
Coluna colunaDoPlano(Tipo tipo, int piso, int minimo, int precisa, bool estica = false)
{
    Coluna c;
    c.tipo = tipo;
    c.piso = piso;
    c.minimo = minimo;
    c.precisa = precisa;
    c.estica = estica;
    return c;
}

int somaDoPlano(const QList<int>& larguras)
{
    int soma = 0;
    for (const int l : larguras)
        soma += l;
    return soma;
}

} // namespace

class TstPlanoDeLarguras : public QObject {
    Q_OBJECT
private slots:
    // Room for some columns only: the texts that tell rows apart are served
    // first, whatever a comment or a list needs, whatever their order.
    void identificadoresAntesDosComentarios_data()
    {
        QTest::addColumn<int>("tipoQueIdentifica");
        QTest::addColumn<bool>("comentarioPrimeiro");
        for (const Tipo t : {Tipo::Nome, Tipo::Endereco, Tipo::Caminho})
            for (const bool primeiro : {false, true})
                QTest::addRow("%d %s", int(t), primeiro ? "depois" : "antes") << int(t) << primeiro;
    }
    void identificadoresAntesDosComentarios()
    {
        QFETCH(int, tipoQueIdentifica);
        QFETCH(bool, comentarioPrimeiro);
        // The comment needs least, the identifier most: the old rule (least
        // need first) gave the comment its whole width and cut the path.
        const Coluna id = colunaDoPlano(Tipo(tipoQueIdentifica), 70, 160, 450);
        const Coluna comentario = colunaDoPlano(Tipo::Comentario, 70, 90, 263, true);
        const Coluna acoes = [] {
            Coluna c;
            c.tipo = Tipo::Acoes;
            c.precisa = 100;
            return c;
        }();
        const QList<Coluna> colunas =
            comentarioPrimeiro ? QList<Coluna>{comentario, id, acoes} : QList<Coluna>{id, comentario, acoes};
        const int iId = comentarioPrimeiro ? 1 : 0;
        const int iComentario = comentarioPrimeiro ? 0 : 1;
        const QList<int> plano = PlanoDeLarguras::planejar(colunas, 700);
        QCOMPARE(plano.at(iId), 450);
        QCOMPARE(plano.at(2), 100);
        QCOMPARE(plano.at(iComentario), 150);
        QCOMPARE(somaDoPlano(plano), 700);
    }

    // A column is never wider than it needs while another is cut; the rest
    // of the view goes to the one that stretches only once all are whole,
    // never to one long text beyond its cap (a hostile name of megabytes).
    void cadaUmAteOQuePrecisa()
    {
        const Coluna longo = colunaDoPlano(Tipo::Nome, 70, 160, 360); // capped at 360
        const Coluna caminho = colunaDoPlano(Tipo::Caminho, 70, 160, 420);
        const Coluna estado = colunaDoPlano(Tipo::Texto, 70, 90, 80);
        const Coluna comentario = colunaDoPlano(Tipo::Comentario, 70, 90, 300, true);
        {
            const QList<int> plano = PlanoDeLarguras::planejar({longo, caminho, estado, comentario}, 1000);
            QCOMPARE(plano, (QList<int>{360, 420, 90, 130}));
        }
        {
            // Everything whole up to its cap, then the comment takes the rest.
            const QList<int> plano = PlanoDeLarguras::planejar({longo, caminho, estado, comentario}, 1400);
            QCOMPARE(plano, (QList<int>{360, 420, 90, 530}));
        }
        {
            const QList<int> plano = PlanoDeLarguras::planejar({longo, caminho, estado, comentario}, 4000);
            QCOMPARE(plano, (QList<int>{360, 420, 90, 3130}));
        }
    }

    // A column cut at its cap takes the room the one that stretches would
    // leave blank, up to what its widest text needs whole: no name is cut
    // beside blank room.
    void cortadaAntesDoEspacoEmBranco()
    {
        Coluna nome = colunaDoPlano(Tipo::Nome, 70, 160, 360);
        nome.inteira = 520;
        const Coluna destino = colunaDoPlano(Tipo::Endereco, 70, 160, 200, true);
        QCOMPARE(PlanoDeLarguras::planejar({nome, destino}, 1000), (QList<int>{520, 480}));
        // Short of that, the name takes what is left, the address keeps its need.
        QCOMPARE(PlanoDeLarguras::planejar({nome, destino}, 640), (QList<int>{440, 200}));
    }

    // A column wider than its cells need (its title wrapped, a readable
    // width past a short word, the header's least width) gives that room to
    // the column whose text is cut, whether the view is short or not: no
    // word is cut beside blank room. A column that needs all it has gives
    // nothing.
    void sobraVaiParaACortada_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QList<int>>("esperado");
        // The name needs 500; the count ("8" under PROCESSADORES) 40, the
        // word ("não" under LIGA SOZINHA) 45, the comment all it has.
        QTest::newRow("a vista sobra") << 700 << QList<int>{493, 40, 45, 122};
        QTest::newRow("a vista curta") << 560 << QList<int>{385, 40, 45, 90};
        QTest::newRow("a vista cabe tudo") << 900 << QList<int>{500, 112, 106, 182};
    }
    void sobraVaiParaACortada()
    {
        QFETCH(int, vista);
        QFETCH(QList<int>, esperado);
        Coluna nome = colunaDoPlano(Tipo::Nome, 70, 160, 360);
        nome.inteira = 500;
        nome.justa = 500;
        Coluna numero = colunaDoPlano(Tipo::Numero, 112, 112, 112);
        numero.justa = 40;
        Coluna palavra = colunaDoPlano(Tipo::Texto, 106, 106, 106);
        palavra.justa = 45;
        Coluna comentario = colunaDoPlano(Tipo::Comentario, 70, 90, 175, true);
        comentario.justa = 175;
        const QList<int> plano = PlanoDeLarguras::planejar({nome, numero, palavra, comentario}, vista);
        QCOMPARE(plano, esperado);
    }

    // Two names, addresses or paths that do not both fit share the room:
    // one is never cut while the other beside it is whole and wider (a
    // snapshot's name beside its dataset).
    void identificadoresDividemOEspaco_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("cabem os dois") << 1000 << QList<int>{600, 337};
        QTest::newRow("um cortado, o outro inteiro e mais estreito") << 800 << QList<int>{463, 337};
        QTest::newRow("os dois cortados, a meias") << 560 << QList<int>{280, 280};
    }
    void identificadoresDividemOEspaco()
    {
        QFETCH(int, vista);
        QFETCH(QList<int>, esperado);
        const Coluna foto = colunaDoPlano(Tipo::Nome, 70, 160, 600);
        const Coluna dataset = colunaDoPlano(Tipo::Caminho, 70, 160, 337);
        QCOMPARE(PlanoDeLarguras::planejar({foto, dataset}, vista), esperado);
    }

    // Too little room: comments give way first, the name before an address,
    // each down to its floor; actions and kept widths never.
    void cedemNaOrdem_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QList<int>>("esperado");
        // readable: name 200, address 180, comment 120, actions 100 = 600
        QTest::newRow("cabe") << 600 << QList<int>{200, 180, 120, 100};
        QTest::newRow("comentário cede") << 550 << QList<int>{200, 180, 70, 100};
        QTest::newRow("depois o nome") << 500 << QList<int>{150, 180, 70, 100};
        QTest::newRow("o endereço por último") << 450 << QList<int>{130, 150, 70, 100};
        QTest::newRow("nos pisos") << 300 << QList<int>{130, 140, 70, 100};
    }
    void cedemNaOrdem()
    {
        QFETCH(int, vista);
        QFETCH(QList<int>, esperado);
        Coluna acoes;
        acoes.tipo = Tipo::Acoes;
        acoes.precisa = 100;
        const QList<Coluna> colunas{colunaDoPlano(Tipo::Nome, 130, 200, 260),
                                    colunaDoPlano(Tipo::Endereco, 140, 180, 180),
                                    colunaDoPlano(Tipo::Comentario, 70, 120, 400, true), acoes};
        QCOMPARE(PlanoDeLarguras::planejar(colunas, vista), esperado);
    }

    // A narrow pane: once even the floors do not fit, the text columns give
    // way down to their titles, so nothing lies past the view's edge while
    // it could; numbers, badges and actions stay whole.
    void painelEstreitoAteOsTitulos_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QList<int>>("esperado");
        // floors: 130 + 140 + 90 + 100 = 460; titles: 60 + 80 + 90 + 100 = 330
        QTest::newRow("nos pisos") << 460 << QList<int>{130, 140, 90, 100};
        // The path down to its title before the name gives up its first
        // letters; then the name too.
        QTest::newRow("abaixo dos pisos") << 400 << QList<int>{130, 80, 90, 100};
        QTest::newRow("o nome por último") << 360 << QList<int>{90, 80, 90, 100};
        QTest::newRow("nos títulos") << 330 << QList<int>{60, 80, 90, 100};
        // It scrolls sideways whatever they give up: name and path keep
        // what tells the rows apart.
        QTest::newRow("nem os títulos cabem") << 300 << QList<int>{130, 140, 90, 100};
    }
    void painelEstreitoAteOsTitulos()
    {
        QFETCH(int, vista);
        QFETCH(QList<int>, esperado);
        Coluna nome = colunaDoPlano(Tipo::Nome, 130, 200, 260);
        nome.titulo = 60;
        Coluna caminho = colunaDoPlano(Tipo::Caminho, 140, 180, 300);
        caminho.titulo = 80;
        Coluna numero = colunaDoPlano(Tipo::Numero, 90, 90, 90);
        numero.titulo = 70;
        Coluna acoes;
        acoes.tipo = Tipo::Acoes;
        acoes.precisa = 100;
        QCOMPARE(PlanoDeLarguras::planejar({nome, caminho, numero, acoes}, vista), esperado);
    }

    // Hidden columns take nothing; a width kept by hand stays and the others
    // share what it leaves.
    void ocultasEFixas()
    {
        Coluna oculta = colunaDoPlano(Tipo::Nome, 70, 160, 300);
        oculta.oculta = true;
        Coluna fixa = colunaDoPlano(Tipo::Caminho, 70, 160, 300);
        fixa.fixa = 250;
        const QList<int> plano =
            PlanoDeLarguras::planejar({oculta, fixa, colunaDoPlano(Tipo::Comentario, 70, 90, 100, true)}, 600);
        QCOMPARE(plano, (QList<int>{0, 250, 350}));
    }

    void quemEstica_data()
    {
        QTest::addColumn<QList<int>>("tipos");
        QTest::addColumn<int>("esperada");
        QTest::newRow("comentário") << QList<int>{int(Tipo::Nome), int(Tipo::Comentario), int(Tipo::Caminho)} << 1;
        QTest::newRow("o último identificador")
            << QList<int>{int(Tipo::Nome), int(Tipo::Caminho), int(Tipo::Texto), int(Tipo::Acoes)} << 1;
        QTest::newRow("só números e ações") << QList<int>{int(Tipo::Numero), int(Tipo::Acoes)} << -1;
    }
    void quemEstica()
    {
        QFETCH(QList<int>, tipos);
        QFETCH(int, esperada);
        QList<Tipo> comoTipos;
        for (const int t : tipos)
            comoTipos.append(Tipo(t));
        QCOMPARE(PlanoDeLarguras::colunaQueEstica(comoTipos, {}), esperada);
    }

    // No screen keeps a width of its own: outside the kit, no code sizes a
    // column, caps or floors one, or picks how its text is cut. A screen
    // says what the column is (definirTipoDaColuna).
    void nenhumaTelaDefineLarguras()
    {
        static const QRegularExpression proibido(QStringLiteral(
            R"(\b(setColumnWidth|resizeSection|setSectionResizeMode|setMinimumSectionSize|)"
            R"(setStretchLastSection|resizeColumnsToContents|resizeColumnToContents|definirLarguraMaxima|)"
            R"(definirLarguraMinima|setMaximumSectionSize|setTextElideMode)\s*\()"));
        const QString raiz = QStringLiteral(ZUNA_PASTA_SRC);
        QStringList achados;
        int lidos = 0;
        QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString relativo = caminho.mid(raiz.size() + 1);
            if (relativo.startsWith(QLatin1String("shell/")))
                continue;
            QFile arquivo(caminho);
            QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(caminho));
            ++lidos;
            const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < linhas.size(); ++i)
                if (proibido.match(linhas.at(i)).hasMatch())
                    achados << QStringLiteral("%1:%2: %3").arg(relativo).arg(i + 1).arg(linhas.at(i).trimmed());
        }
        QVERIFY2(lidos > 100, qPrintable(raiz)); // the sources were found
        for (const QString& a : std::as_const(achados))
            qWarning().noquote() << a;
        QVERIFY2(achados.isEmpty(), "telas que definem larguras de colunas");
    }

    // A column too narrow for its texts cuts each where its row differs
    // from the others, for every kind of text: rows that differ only at
    // their end, only in their middle or only at their start read apart,
    // each keeping the part that tells it apart, and what shows fits the
    // cell. Widths in letters (one unit each).
    void cortadosOndeDiferem_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("letras");
        QTest::addColumn<QStringList>("partes"); // what each row's cut keeps, row by row
        const auto linha = [](const char* nome, Tipo tipo, const QStringList& textos, int letras,
                              const QStringList& partes) {
            QTest::newRow(nome) << int(tipo) << textos << letras << partes;
        };
        linha("nome, no fim", Tipo::Nome, {"atendimento.clientes.noite", "atendimento.clientes.tarde"}, 16,
              {"noite", "tarde"});
        linha("nome, no meio", Tipo::Nome,
              {"Libera_acesso_cameras_bloco_A_norte", "Libera_acesso_cameras_bloco_B_norte"}, 20, {"A", "B"});
        linha("nome, no começo", Tipo::Nome, {"norte_servidor_de_arquivos", "sul_servidor_de_arquivos"}, 12,
              {"norte", "sul"});
        linha("nome, três que dividem começo e fim", Tipo::Nome,
              {"Limite_backup_noturno_filial_norte", "Limite_backup_noturno_filial_oeste",
               "Limite_backup_diurno_filial_norte"},
              20, {"noturno…norte", "oeste", "diurno"});
        linha("rede, no meio", Tipo::Endereco, {"192.168.30.0/24", "192.168.120.0/24"}, 12, {"30.0/24", "120.0/24"});
        linha("rede IPv6, no meio", Tipo::Endereco, {"2001:db8:4a00:1200::/56", "2001:db8:4a00:1300::/56"}, 16,
              {"1200::/56", "1300::/56"});
        linha("endereço /32, no fim", Tipo::Endereco, {"200.155.17.34/32", "200.155.17.35/32"}, 12, {"34/32", "35/32"});
        linha("endereço, no começo", Tipo::Endereco, {"10.155.17.34:443", "172.155.17.34:443"}, 12, {"10", "172"});
        linha("MAC, no fim", Tipo::Endereco, {"00:11:22:33:44:55", "00:11:22:33:44:56"}, 12, {"55", "56"});
        linha("MAC, no meio", Tipo::Endereco, {"02:aa:bb:cc:dd:01", "02:aa:b0:cc:dd:01"}, 12, {"bb", "b0"});
        linha("faixa", Tipo::Endereco, {"10.40.0.10 a 10.40.3.250", "10.40.4.10 a 10.40.7.250"}, 18, {" a ", " a "});
        linha("faixas que diferem no segundo endereço", Tipo::Endereco,
              {"192.168.10.100 a 200.155.17.34", "192.168.10.100 a 172.155.17.34"}, 24, {" a 200", " a 172"});
        linha("caminho, no meio", Tipo::Caminho,
              {"tank/dados/financeiro/contas-a-pagar-2024@auto-2026-12-01_03.00",
               "tank/dados/financeiro/contas-a-receber-2024@auto-2026-12-01_03.00",
               "tank/dados/financeiro/contas-a-pagar-2025@auto-2026-12-01_03.00"},
              30, {"pagar-2024", "receber", "2025"});
        linha("caminhos que diferem no meio e no fim", Tipo::Caminho,
              {"dados/financeiro/contas-a-pagar-2024@auto-2026-12-01_03.00",
               "dados/financeiro/contas-a-receber-2024@auto-2026-12-01_03.00",
               "dados/financeiro/contas-a-pagar-2024@auto-2026-12-08_03.00",
               "dados/financeiro/contas-a-pagar-2025@auto-2026-12-01_03.00"},
              22, {"2024", "receber", "08", "2025"});
        linha("caminho, no fim", Tipo::Caminho,
              {"/mnt/departamentos/financeiro/2024", "/mnt/departamentos/financeiro/2025"}, 12, {"2024", "2025"});
        linha("caminho, no começo", Tipo::Caminho,
              {"/mnt/departamentos/financeiro/2024", "/srv/departamentos/financeiro/2024"}, 14, {"mnt", "srv"});
    }
    void cortadosOndeDiferem()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, textos);
        QFETCH(int, letras);
        QFETCH(QStringList, partes);
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(textos);
        QSet<QString> vistos;
        for (int l = 0; l < textos.size(); ++l) {
            const QString mostrado = corte::cortar(textos.at(l), letras, Tipo(tipo), diferencas.at(l), porLetra);
            const QString diz = QStringLiteral("\"%1\" mostrou \"%2\"").arg(textos.at(l), mostrado);
            QVERIFY2(mostrado.size() <= letras, qPrintable(diz));
            QVERIFY2(mostrado.contains(QChar(0x2026)), qPrintable(diz));
            QVERIFY2(mostrado.contains(partes.at(l)), qPrintable(diz));
            vistos.insert(mostrado);
        }
        QCOMPARE(vistos.size(), textos.size());
    }

    // A text alone, or the same in every row, is cut by its kind, between
    // its parts when that costs few letters: never "qualquer end…o".
    void cortadoPeloTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("letras");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nome") << int(Tipo::Nome) << "Fibra Provedor Regional Sul de Minas" << 30
                              << "Fibra Provedor Regional Sul…";
        QTest::newRow("nome, palavras inteiras")
            << int(Tipo::Nome) << "Fibra Provedor Regional Sul de Minas" << 20 << "Fibra Provedor…";
        QTest::newRow("endereço por extenso") << int(Tipo::Endereco) << "qualquer endereço" << 12 << "qualquer…";
        QTest::newRow("rede") << int(Tipo::Endereco) << "2001:db8:cafe:120::/64" << 16 << "2001:db8…::/64";
        QTest::newRow("faixa") << int(Tipo::Endereco) << "192.168.10.100 a 192.168.10.200" << 24
                               << "192.168.10.100 a …10.200";
        QTest::newRow("caminho") << int(Tipo::Caminho) << "/mnt/departamentos/financeiro" << 16 << "…/financeiro";
        QTest::newRow("cabe inteiro") << int(Tipo::Nome) << "curto" << 5 << "curto";
    }
    void cortadoPeloTipo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(int, letras);
        QFETCH(QString, esperado);
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        for (const int vezes : {1, 3}) {
            const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(QStringList(vezes, texto));
            QCOMPARE(corte::cortar(texto, letras, Tipo(tipo), diferencas.first(), porLetra), esperado);
        }
    }

    // Every part a cut keeps reads: whole words, or at least the floor's
    // letters; never one letter between two "…"; a start that tells the
    // rows apart wins over a scrap of their end. Each row's cut, whole.
    void cortesQueSeLeem_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("letras");
        QTest::addColumn<QStringList>("esperados");
        const auto linha = [](const char* nome, Tipo tipo, const QStringList& textos, int letras,
                              const QStringList& esperados) {
            QTest::newRow(nome) << int(tipo) << textos << letras << esperados;
        };
        linha("nomes que diferem numa palavra do meio", Tipo::Nome,
              {"Atendente Plantão 01 - Turno da Noite (SAC)", "Atendente Plantão 01 - Turno da Tarde (SAC)"}, 15,
              {"…da Noite (SAC)", "…da Tarde (SAC)"});
        linha("o começo diz tudo", Tipo::Nome,
              {"Contabilidade matriz - escritório sul", "Contabilidade filial - escritório sul"}, 24,
              {"Contabilidade matriz…", "Contabilidade filial…"});
        linha("o fim diz o que o começo não diz", Tipo::Nome,
              {"Contabilidade da matriz sul", "Contabilidade da filial sul"}, 20, {"…da matriz sul", "…da filial sul"});
        linha("começo que se lê antes de um fim de uma letra", Tipo::Nome,
              {"Conta de aceitação (administração)", "Conta de aceitação (administrador)"}, 15,
              {"…administração)", "…administrador)"});
        linha("o começo diz tudo, o fim é o mesmo", Tipo::Nome,
              {"Operadora Sul Fibra 2 - link principal do datacenter",
               "Operadora Sul Fibra 1 - link principal do datacenter"},
              30, {"Operadora Sul Fibra 2 - link…", "Operadora Sul Fibra 1 - link…"});
        linha("apelidos que diferem numa letra do meio", Tipo::Nome,
              {"www.intranet.departamento.lojar.net.br", "www.intranet.departamento.lojas.net.br"}, 16,
              {"www…lojar.net.br", "www…lojas.net.br"});
        linha("comentários que diferem no meio", Tipo::Comentario,
              {"Rede do setor de contas-a-pagar, ligada ao cofre do banco",
               "Rede do setor de contas-a-receber, ligada ao cofre do banco"},
              24, {"Rede do setor de…pagar…", "Rede do setor…receber…"});
        linha("um caminho que é o começo e o fim de outro", Tipo::Caminho,
              {"/mnt/departamentos/financeiro/contas-a-pagar-2024", "/mnt/departamentos/financeiro/contas-a-pagar-2025",
               "/mnt/departamentos/financeiro/contas-a-pagar-2024/departamentos/financeiro/contas-a-pagar-2024",
               "/mnt/departamentos/financeiro/contas-a-pagar-2024/departamentos/financeiro/contas-a-pagar-2025",
               "/mnt/departamentos/financeiro/contas-a-pagar-2024/departamentos/juridico/contas-a-pagar-2024"},
              22,
              {"…mnt…a-pagar-2024", "…mnt…a-pagar-2025", "…2024…a-pagar-2024", "…2024…a-pagar-2025",
               "…juridico…a-pagar-2024"});
        linha("data e hora a um segundo", Tipo::Texto, {"17/12/2026 10:15:41", "17/12/2026 10:15:42"}, 16,
              {"17/12 10:15:41", "17/12 10:15:42"});
        linha("data e hora a um dia", Tipo::Texto, {"16/12/2026 02:00:00", "17/12/2026 02:00:00"}, 16,
              {"16/12/2026 02:00", "17/12/2026 02:00"});
        linha("data ISO estreita", Tipo::Texto, {"2026-12-16 02:00:00", "2026-12-17 02:00:00"}, 12,
              {"12-16 02:00", "12-17 02:00"});
    }
    void cortesQueSeLeem()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, textos);
        QFETCH(int, letras);
        QFETCH(QStringList, esperados);
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(textos);
        for (int l = 0; l < textos.size(); ++l)
            QCOMPARE(corte::cortar(textos.at(l), letras, Tipo(tipo), diferencas.at(l), porLetra), esperados.at(l));
    }

    // A name, a short text or a comment cut so narrow that only scraps of
    // it would tell its row apart ("…17…500 Mbps", "…2024…A", "Conta
    // de…o)") keeps its start and the whole part where the row differs,
    // at every width where the two fit.
    void comecoEAParteQueDifere_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("partes"); // the part that tells each row apart
        const auto linha = [](const char* nome, Tipo tipo, const QStringList& textos, const QStringList& partes) {
            QTest::newRow(nome) << int(tipo) << textos << partes;
        };
        linha("número no meio", Tipo::Nome,
              {"Plano Residencial Bloco 17 - 500 Mbps", "Plano Residencial Bloco 18 - 500 Mbps"}, {"17", "18"});
        linha("número no meio de um comentário", Tipo::Comentario,
              {"Plano Residencial Bloco 17 - 500 Mbps", "Plano Residencial Bloco 18 - 500 Mbps"}, {"17", "18"});
        linha("ano e letra no fim", Tipo::Nome, {"VPN-CAMPINAS-FILIAL-2024A", "VPN-CAMPINAS-FILIAL-2025A"},
              {"2024A", "2025A"});
        linha("palavra entre parênteses no fim", Tipo::Nome,
              {"Conta de aceitação (administração)", "Conta de aceitação (administrador)"},
              {"administração", "administrador"});
        linha("nome de site que difere no meio", Tipo::Nome,
              {"www.filial.norte.exemplo.net.br", "www.filial.sul.exemplo.net.br"}, {"norte", "sul"});
    }
    void comecoEAParteQueDifere()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, partes);
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(textos);
        const auto letraOuDigito = [](const QString& t, qsizetype i) {
            return i >= 0 && i < t.size() && t.at(i).isLetterOrNumber();
        };
        for (int l = 0; l < textos.size(); ++l) {
            const QString& texto = textos.at(l);
            const QString& parte = partes.at(l);
            const QString comeco = texto.left(texto.indexOf(QRegularExpression(QStringLiteral("[ .:/@_(-]"))));
            // The narrowest cell that holds the start, the part and their
            // ellipses, up to one letter short of the whole text.
            const int menor = int(comeco.size() + parte.size()) + 2;
            for (int letras = menor; letras < texto.size(); ++letras) {
                const QString mostrado = corte::cortar(texto, letras, Tipo(tipo), diferencas.at(l), porLetra);
                const QString outro = corte::cortar(textos.at(1 - l), letras, Tipo(tipo), diferencas.at(1 - l), porLetra);
                const QString diz = QStringLiteral("\"%1\" em %2 letras mostrou \"%3\"").arg(texto).arg(letras).arg(mostrado);
                QVERIFY2(mostrado.size() <= letras, qPrintable(diz));
                QVERIFY2(mostrado.startsWith(comeco), qPrintable(diz));
                const qsizetype onde = mostrado.indexOf(parte);
                QVERIFY2(onde >= 0 && !letraOuDigito(mostrado, onde - 1) && !letraOuDigito(mostrado, onde + parte.size()),
                         qPrintable(diz));
                QVERIFY2(mostrado != outro, qPrintable(diz));
            }
        }
    }

    // A number with its thousands dots, its decimal comma and its unit, and
    // an address's prefix or port, are each one part: a cut keeps them whole
    // or leaves them out whole, never a scrap that reads as another value
    // ("…567 lançamentos)", "1…", "…2:443"). What each row shows, and every
    // value it must not cut.
    void numerosEEnderecosInteiros_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("letras");
        QTest::addColumn<QStringList>("inteiros");
        const auto linha = [](const char* nome, Tipo tipo, const QStringList& textos, int letras,
                              const QStringList& inteiros) {
            QTest::newRow(nome) << int(tipo) << textos << letras << inteiros;
        };
        linha("milhares num comentário", Tipo::Comentario,
              {"Reserva do caixa a pagar (1.234.567 lançamentos)", "Reserva do caixa a receber (1.234.568 lançamentos)"},
              18, {"1.234.567", "1.234.568"});
        linha("milhares estreitos", Tipo::Comentario,
              {"Reserva do caixa a pagar (1.234.567 lançamentos)", "Reserva do caixa a receber (1.234.568 lançamentos)"},
              15, {"1.234.567", "1.234.568"});
        linha("milhares com unidade", Tipo::Nome, {"Pool do bloco A — 1.234 unidades", "Pool do bloco B — 1.234 unidades"},
              18, {"1.234"});
        linha("decimal com unidade", Tipo::Texto, {"Enlace principal 1.500,75 Mbps", "Enlace reserva 1.500,75 Mbps"}, 14,
              {"1.500,75 Mbps"});
        linha("endereço com prefixo e porta", Tipo::Endereco, {"200.155.17.100/32:443", "200.155.17.101/32:443"}, 10,
              {"/32", ":443"});
        linha("endereço com porta", Tipo::Endereco, {"10.0.0.100:8443", "10.0.0.101:8443"}, 8, {":8443"});
        linha("rede IPv6 com prefixo", Tipo::Endereco, {"2001:db8:4a00:1200::/120", "2001:db8:4a00:1300::/120"}, 12,
              {"/120"});
    }
    void numerosEEnderecosInteiros()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, textos);
        QFETCH(int, letras);
        QFETCH(QStringList, inteiros);
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(textos);
        QSet<QString> vistos;
        for (int l = 0; l < textos.size(); ++l) {
            const QString& texto = textos.at(l);
            const QString mostrado = corte::cortar(texto, letras, Tipo(tipo), diferencas.at(l), porLetra);
            const QString diz = QStringLiteral("\"%1\" mostrou \"%2\"").arg(texto, mostrado);
            QVERIFY2(mostrado.size() <= letras && mostrado.contains(QChar(0x2026)), qPrintable(diz));
            vistos.insert(mostrado);
            // Each part kept lies in the text where no value is cut: it
            // starts and ends outside every value, or at its edges.
            qsizetype depois = 0;
            const QStringList partes = mostrado.split(QChar(0x2026));
            for (qsizetype k = 0; k < partes.size(); ++k) {
                const QString& parte = partes.at(k);
                if (parte.isEmpty())
                    continue;
                const qsizetype de = k == 0 ? 0
                    : k == partes.size() - 1 ? texto.size() - parte.size()
                                             : texto.indexOf(parte, depois);
                QVERIFY2(de >= 0 && texto.mid(de, parte.size()) == parte, qPrintable(diz));
                depois = de + parte.size();
                for (const QString& valor : inteiros)
                    for (qsizetype v = texto.indexOf(valor); v >= 0; v = texto.indexOf(valor, v + 1)) {
                        const qsizetype fimDoValor = v + valor.size();
                        QVERIFY2(!(de > v && de < fimDoValor) && !(depois > v && depois < fimDoValor),
                                 qPrintable(diz + QStringLiteral(" e corta \"%1\"").arg(valor)));
                    }
            }
        }
        QCOMPARE(vistos.size(), textos.size());
    }

    // Thousands of rows, most of them the same text: each row's neighbours
    // are a few, whatever the column's length, and the odd one out still
    // reads apart.
    void diferencasDeUmaColunaLonga()
    {
        QStringList textos(5000, QStringLiteral("servidor-arquivos-filial-norte-01"));
        textos[2500] = QStringLiteral("servidor-arquivos-filial-norte-02");
        const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(textos);
        QCOMPARE(diferencas.size(), textos.size());
        QCOMPARE(diferencas.at(2500).vizinhos, (QList<corte::Vizinho>{{32, 0}}));
        QCOMPARE(diferencas.at(0).vizinhos, (QList<corte::Vizinho>{{32, 0}}));
        const corte::Medida porLetra = [](const QString& t) { return int(t.size()); };
        QCOMPARE(corte::cortar(textos.at(2500), 16, Tipo::Nome, diferencas.at(2500), porLetra),
                 QStringLiteral("servidor…02"));
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_plano_de_larguras, TstPlanoDeLarguras)
#include "tst_plano_de_larguras.moc"
