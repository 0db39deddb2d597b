// The users screen against the simulated appliance: the rows drawn from
// account fixtures, loading, the seven changes through their dialogs, the
// panel check box, and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/DelegadoDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"
#include "simulador/Ferramenta.h"
#include "system/TelaUsuarios.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <utility>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarUsuarios();
}

namespace {

const QString kListar = QStringLiteral("'/opt/zuna/bin/Usuarios' 'listar'");

// Accounts for the row checks: every combination the table draws differently.
constexpr const char* kContas = R"json({"grupo_painel": "zuna-painel", "samba_disponivel": false, "usuarios": [
  {"usuario": "comum", "nome": "Pessoa Comum", "painel": true, "samba": true,
   "acesso": {"web": "total", "mobile": "leitura", "box": "nenhum", "terminal": "Leitura"}},
  {"usuario": "semnome", "nome": "", "sem_senha": true, "painel": true},
  {"usuario": "presa", "nome": "Presa", "bloqueado": true, "sem_senha": true, "painel": true},
  {"usuario": "desligada", "nome": "Desligada", "painel": false, "acesso": {"web": "nenhum"}},
  {"usuario": "dona", "nome": "Dona", "sempre": true, "painel": true},
  {"usuario": "sistema", "nome": "Sistema", "protegida": true},
  {"usuario": "raiz", "nome": "Raiz", "protegida": true, "sempre": true},
  {"usuario": "admin", "nome": "Eu mesmo", "painel": true, "samba": false}
]})json";

// Whether every part a cut keeps of `inteiro` reads: whole words (bounded by
// the text's ends or by what is no letter nor digit), or the table's floor
// of letters.
bool parteQueSeLeUsuarios(const QString& mostrado, const QString& inteiro)
{
    if (mostrado == inteiro)
        return true;
    const auto borda = [&inteiro](qsizetype i) {
        return i <= 0 || i >= inteiro.size() || !inteiro.at(i - 1).isLetterOrNumber()
            || !inteiro.at(i).isLetterOrNumber();
    };
    const QStringList partes = mostrado.split(QChar(0x2026));
    for (qsizetype k = 0; k < partes.size(); ++k) {
        const QString& parte = partes.at(k);
        if (parte.isEmpty())
            continue;
        const qsizetype de = k == 0  ? (inteiro.startsWith(parte) ? 0 : -1)
            : k == partes.size() - 1 ? (inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1)
                                     : inteiro.indexOf(parte);
        if (de < 0)
            return false;
        if (parte.size() < 2
            || (parte.size() < zuna::TabelaCyber::kLetrasLegiveis && !(borda(de) && borda(de + parte.size()))))
            return false;
    }
    return true;
}

} // namespace

namespace zuna {

class TesteTelaUsuarios : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaUsuarios* tela = nullptr;

    QString aviso() const { return tela->situacao->isVisibleTo(tela) ? tela->situacao->texto() : QString(); }
    int linhaDe(const QString& usuario) const { return teste::linhaNaTabela(tela->tabela, usuario); }
    // What a row shows in one column, left to right: its text, its badges,
    // its buttons as "[texto]", its check box as "[x]" or "[ ]", a note in
    // place of a button as it reads.
    QStringList textosDe(const QString& usuario, int coluna) const
    {
        const int i = linhaDe(usuario);
        QStringList textos;
        if (i < 0)
            return textos;
        if (!tela->tabela->texto(i, coluna).isEmpty())
            textos << tela->tabela->texto(i, coluna);
        for (const SeloDaCelula& s : tela->tabela->selos(i, coluna))
            textos << s.texto;
        for (const AcaoDaLinha& a : tela->tabela->acoes(i, coluna)) {
            if (a.forma == AcaoDaLinha::Forma::Caixa)
                textos << (a.marcada ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
            else
                textos << (a.acionar ? QStringLiteral("[%1]").arg(a.texto) : a.texto);
        }
        return textos;
    }
    // Clicks a row's button (or its check box, "caixa") where it is painted.
    void clicar(const QString& usuario, const QString& chave)
    {
        QVERIFY2(teste::acionarNaTabela(tela->tabela, linhaDe(usuario), chave),
                 qPrintable(QStringLiteral("sem %1 em %2").arg(chave, usuario)));
    }
    std::optional<AcaoDaLinha> acao(const QString& usuario, const QString& chave) const
    {
        return tela->tabela->acao(linhaDe(usuario), chave);
    }
    bool marcada(const QString& usuario) const
    {
        const std::optional<AcaoDaLinha> a = acao(usuario, QStringLiteral("caixa"));
        return a && a->marcada;
    }
    void semear(const char* json)
    {
        eq.definirEstado(QStringLiteral("Usuarios"), QJsonDocument::fromJson(json).object());
    }
    QJsonObject conta(const QString& usuario) const
    {
        for (const QJsonValue& v : eq.estado(QStringLiteral("Usuarios")).value(QLatin1String("usuarios")).toArray())
            if (v.toObject().value(QLatin1String("usuario")).toString() == usuario)
                return v.toObject();
        return {};
    }
    int contar(const QString& prefixo) const
    {
        int n = 0;
        for (const QString& l : eq.linhas())
            n += l.startsWith(prefixo) ? 1 : 0;
        return n;
    }
    // Enters the screen and waits for the table.
    void entrar()
    {
        eq.limparComandos();
        // As the window enters it: the frame empties the notice line first.
        tela->entrar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
    }
    // Waits for a change and the reload after it.
    void esperarRecarga(const QString& linhaDaMudanca)
    {
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linhaDaMudanca), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty() && eq.linhas().last() == kListar && !tela->carregando, 10000);
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.equipamento().registrar(sim::criarUsuarios());
        eq.limparFalhas();
        tela = new TelaUsuarios(nullptr);
        tela->resize(1300, 700);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void linhas_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("situacao");
        QTest::addColumn<QStringList>("painel");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QStringList>("ondeEntra");
        QTest::addColumn<QStringList>("acoes");
        const QStringList quatro{"[Senha]", "[Nome]", "[Bloquear]", "[Remover]"};
        // Where an account enters is changed from beside its PAINEL switch
        // (a pencil named "Alterar onde <conta> entra", or the details icon
        // "Ver onde…" while its panel access is off); the badges stay in
        // ONDE ENTRA.
        const QStringList canais{"Web", "Celular", "BOX", "Terminal"};
        QTest::newRow("comum") << "comum"
                               << "Pessoa Comum" << QStringList{"ATIVA"}
                               << QStringList{"[x]", "[Alterar onde comum entra]"} << QStringList{"✓"} << canais
                               << quatro;
        QTest::newRow("sem nome e sem senha")
            << "semnome"
            << "semnome" << QStringList{"SEM SENHA"} << QStringList{"[x]", "[Alterar onde semnome entra]"}
            << QStringList{"—"} << canais << quatro;
        QTest::newRow("bloqueada vence sem senha")
            << "presa"
            << "Presa" << QStringList{"BLOQUEADA"} << QStringList{"[x]", "[Alterar onde presa entra]"}
            << QStringList{"—"} << canais << QStringList{"[Senha]", "[Nome]", "[Liberar]", "[Remover]"};
        QTest::newRow("painel desligado")
            << "desligada"
            << "Desligada" << QStringList{"ATIVA"} << QStringList{"[ ]", "[Ver onde desligada entra]"}
            << QStringList{"—"} << QStringList{"não entra (painel desligado)"} << quatro;
        QTest::newRow("dona") << "dona"
                              << "Dona" << QStringList{"ATIVA"} << QStringList{"sempre"} << QStringList{"—"}
                              << QStringList{"todos (é o dono)"} << quatro;
        QTest::newRow("do sistema") << "sistema"
                                    << "Sistema" << QStringList{"ATIVA", "DO SISTEMA"} << QStringList{}
                                    << QStringList{"—"} << QStringList{"—"} << QStringList{"conta do Zuna"};
        QTest::newRow("do sistema e dona")
            << "raiz"
            << "Raiz" << QStringList{"ATIVA", "DO SISTEMA"} << QStringList{"sempre"} << QStringList{"—"}
            << QStringList{"todos (é o dono)"} << QStringList{"[Senha]"};
        QTest::newRow("a própria") << "admin"
                                   << "Eu mesmo" << QStringList{"ATIVA", "VOCÊ"}
                                   << QStringList{"[x]", "[Alterar onde admin entra]"} << QStringList{"—"} << canais
                                   << quatro;
    }
    void linhas()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nome);
        QFETCH(QStringList, situacao);
        QFETCH(QStringList, painel);
        QFETCH(QStringList, arquivos);
        QFETCH(QStringList, ondeEntra);
        QFETCH(QStringList, acoes);
        semear(kContas);
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 8);
        const int i = linhaDe(usuario);
        QVERIFY(i >= 0);
        QCOMPARE(tela->tabela->texto(i, 1), nome);
        QCOMPARE(textosDe(usuario, 2), situacao);
        QCOMPARE(textosDe(usuario, 3), painel);
        QCOMPARE(textosDe(usuario, 4), arquivos);
        QCOMPARE(textosDe(usuario, 5), ondeEntra);
        QCOMPARE(textosDe(usuario, 6), acoes);
    }

    // In the main window at 1280×720 with the sidebar open the table has
    // 962 px: with every kind of row (badges, both switches, the widest
    // actions) the names still show their first 16 letters, every badge is
    // whole and every action is in view.
    void nomesLegiveisEm1280()
    {
        constexpr int kLarguraEm1280 = 962;
        const QString longo = QStringLiteral("Pessoa Comum da Filial de Campinas");
        semear(QByteArray(kContas).replace("Pessoa Comum", longo.toUtf8()).constData());
        entrar();
        TabelaCyber* t = tela->tabela;
        const int margens = tela->width() - t->viewport()->width();
        tela->resize(kLarguraEm1280 + margens, 700);
        QTRY_COMPARE(t->viewport()->width(), kLarguraEm1280);
        QTRY_VERIFY(t->horizontalHeader()->length() <= kLarguraEm1280);
        const int legivel =
            2 * DelegadoDaTabela::kRecuoDaNotaX + QFontMetrics(t->font()).horizontalAdvance(longo.left(16));
        QVERIFY2(t->columnWidth(1) >= legivel,
                 qPrintable(QStringLiteral("NOME com %1 px, pede %2").arg(t->columnWidth(1)).arg(legivel)));
        const QRect vista = t->viewport()->rect();
        for (int l = 0; l < t->rowCount(); ++l) {
            for (const AcaoDaLinha& a : t->acoes(l, 3) + t->acoes(l, 6))
                QVERIFY2(vista.contains(t->retanguloDaAcao(l, a.chave)), qPrintable(a.texto));
            for (const int c : {2, 5}) {
                const QRect celula = t->visualRect(t->model()->index(l, c)).intersected(vista);
                for (const QRect& selo : t->retangulosDosSelos(l, c))
                    QVERIFY2(celula.contains(selo), qPrintable(t->nomeDaLinha(l)));
            }
        }
    }

    // In the main window at 1280×720 with the sidebar open and more accounts
    // than the view shows (the vertical bar takes its width), beside a
    // 19-letter login and the widest badges and actions: every name keeps a
    // part that reads (whole words, or the floor's letters), and every action
    // is in view.
    void nomesSeLeemEm1280()
    {
        constexpr int kVistaEm1280 = 952;
        QJsonObject estado = QJsonDocument::fromJson(kContas).object();
        QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
        contas.append(QJsonObject{{"usuario", "bar.financeiro.ana1"},
                                  {"nome", "Ana Paula do Financeiro"},
                                  {"painel", true},
                                  {"samba", true}});
        contas.append(QJsonObject{{"usuario", "root2"}, {"nome", "Administrador"}, {"protegida", true}});
        const QStringList turnos{QStringLiteral("Atendente Plantão 01 - Turno da Noite (SAC)"),
                                 QStringLiteral("Atendente Plantão 01 - Turno da Tarde (SAC)")};
        for (int i = 0; i < turnos.size(); ++i)
            contas.append(QJsonObject{{"usuario", QStringLiteral("sac.plantao%1").arg(i + 1)},
                                      {"nome", turnos.at(i)},
                                      {"painel", i == 0},
                                      {"bloqueado", i == 1}});
        for (int i = 0; i < 12; ++i)
            contas.append(QJsonObject{{"usuario", QStringLiteral("caixa.loja%1").arg(i, 2, 10, QLatin1Char('0'))},
                                      {"nome", QStringLiteral("Caixa %1 da loja").arg(i)},
                                      {"painel", i % 2 == 0}});
        estado.insert(QStringLiteral("usuarios"), contas);
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
        entrar();
        TabelaCyber* t = tela->tabela;
        QTRY_VERIFY(t->verticalScrollBar()->isVisible());
        const int margens = tela->width() - t->viewport()->width();
        tela->resize(kVistaEm1280 + margens, 700);
        QTRY_COMPARE(t->viewport()->width(), kVistaEm1280);
        QTRY_VERIFY(t->horizontalHeader()->length() <= kVistaEm1280);
        const QRect vista = t->viewport()->rect();
        for (int l = 0; l < t->rowCount(); ++l) {
            QVERIFY2(parteQueSeLeUsuarios(t->textoNaCelula(l, 1), t->texto(l, 1)),
                     qPrintable(QStringLiteral("\"%1\" mostra \"%2\" em %3 px")
                                    .arg(t->texto(l, 1), t->textoNaCelula(l, 1))
                                    .arg(t->columnWidth(1))));
            const QRect linha = t->visualRect(t->model()->index(l, 0));
            if (linha.top() < vista.top() || linha.bottom() > vista.bottom())
                continue; // actions are in view in the rows in view whole
            for (const AcaoDaLinha& a : t->acoes(l, 3) + t->acoes(l, 6))
                QVERIFY2(vista.contains(t->retanguloDaAcao(l, a.chave)), qPrintable(a.texto));
        }
    }

    // The access action says what it changes, on which account, in its
    // tooltip and in the row's menu.
    void acessoDizOQueMuda()
    {
        semear(kContas);
        entrar();
        const std::optional<AcaoDaLinha> alterar = acao(QStringLiteral("comum"), QStringLiteral("editar"));
        QVERIFY(alterar);
        QCOMPARE(alterar->dica, QStringLiteral("Alterar onde comum entra"));
        QVERIFY(teste::entradasDoMenu(tela->tabela, linhaDe(QStringLiteral("comum")))
                    .contains(QStringLiteral("Alterar onde comum entra")));
        QVERIFY(teste::entradasDoMenu(tela->tabela, linhaDe(QStringLiteral("desligada")))
                    .contains(QStringLiteral("Ver onde desligada entra")));

        // From the keyboard: Shift+F10 and the Menu key open the same menu on the current row.
        for (const auto& [tecla, modificador] :
             {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
            tela->tabela->setFocus();
            tela->tabela->selecionarLinha(linhaDe(QStringLiteral("comum")));
            QTest::keyClick(tela->tabela, tecla, modificador);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QStringList entradas;
            for (const QAction* a : menu->actions())
                entradas << a->text();
            QVERIFY2(entradas.contains(QStringLiteral("Alterar onde comum entra")), qPrintable(entradas.join(" | ")));
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    // A login of any length: the words of its row's actions (asked for at
    // every repaint, and named in its tooltip, menu and accessible name)
    // carry it bounded; the row still acts on the whole login.
    void loginLongoNasPalavrasDaLinha()
    {
        const QString longo = QStringLiteral("conta").repeated(20000);
        QJsonObject estado = QJsonDocument::fromJson(kContas).object();
        QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
        contas.append(QJsonObject{{QStringLiteral("usuario"), longo}, {QStringLiteral("painel"), true}});
        estado.insert(QStringLiteral("usuarios"), contas);
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
        entrar();
        QVERIFY(linhaDe(longo) >= 0);
        const std::optional<AcaoDaLinha> alterar = acao(longo, QStringLiteral("editar"));
        QVERIFY(alterar);
        for (const QString& palavras : {alterar->texto, alterar->oQueFaz, alterar->dica}) {
            QVERIFY2(palavras.size() <= kLetrasMostradas + 20, qPrintable(QString::number(palavras.size())));
            QVERIFY(palavras.startsWith(QStringLiteral("Alterar onde ") + longo.left(100)));
        }
    }

    // Tones and tooltips of the channel badges; an unknown word is shown as itself.
    void selosDosCanais()
    {
        semear(kContas);
        entrar();
        const QList<SeloDaCelula> selos = tela->tabela->selos(linhaDe(QStringLiteral("comum")), 5);
        QCOMPARE(selos.size(), 4);
        QCOMPARE(selos[0].tom, Selo::Ok);
        QCOMPARE(selos[0].dica, QStringLiteral("Painel web: entra e mexe"));
        QCOMPARE(selos[1].tom, Selo::Atencao);
        QCOMPARE(selos[1].dica, QStringLiteral("Celular: entra, mas só vê"));
        QCOMPARE(selos[2].tom, Selo::Fraco);
        QCOMPARE(selos[2].dica, QStringLiteral("Zuna BOX: não entra por aqui"));
        QCOMPARE(selos[3].tom, Selo::Fraco);
        QVERIFY(selos[3].dica.contains(QLatin1String("Terminal: Leitura")));
        const QList<SeloDaCelula> desligado = tela->tabela->selos(linhaDe(QStringLiteral("desligada")), 5);
        QCOMPARE(desligado.size(), 1);
        QCOMPARE(desligado[0].tom, Selo::Perigo);
        QCOMPARE(desligado[0].dica, QStringLiteral("Ligue o acesso na coluna PAINEL para estas permissões valerem"));
    }

    void listaVaziaEFalhaDeLeitura()
    {
        semear(R"({"usuarios": []})");
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 0);
        QCOMPARE(tela->tabela->mensagemVazia(), QStringLiteral("Nenhuma conta neste equipamento."));

        semear(kContas);
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 8);
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Cadastro fora do ar.")));
        entrar();
        QCOMPARE(aviso(), QStringLiteral("Cadastro fora do ar."));
        QCOMPARE(tela->situacao->cor(), Rotulo::Perigo);
        QCOMPARE(tela->tabela->rowCount(), 8); // the table keeps what it had
    }

    // Accounts the list holds without a login are said under the table;
    // accounts none of which could be read are a failed read, never "Nenhuma
    // conta neste equipamento".
    void contasIlegiveisDitas()
    {
        semear(R"({"usuarios": [{"usuario": "ana"}, {"usuario": null}, 7]})");
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 1);
        QCOMPARE(tela->resumo->texto(), QStringLiteral("2 contas não puderam ser lidas."));

        semear(R"({"usuarios": [{"usuario": ""}, {"nome": "sem login"}]})");
        entrar();
        QCOMPARE(tela->situacao->cor(), Rotulo::Perigo);
        QVERIFY(!aviso().isEmpty());
        QCOMPARE(tela->tabela->rowCount(), 1); // the table keeps what it had, under the failure
    }

    void duasAtualizacoesRapidasUmPedido()
    {
        entrar();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"), sim::Falha::atraso(300));
        auto* atualizar = tela->findChild<BotaoCyber*>(QStringLiteral("atualizar"));
        QVERIFY(atualizar);
        atualizar->click();
        atualizar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
        QTest::qWait(300);
        QCOMPARE(eq.linhas(), QStringList{kListar});
    }

    void mensagemFicaDepoisDaRecargaESaiNaEntrada()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        clicar(QStringLiteral("joao"), QStringLiteral("Bloquear"));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')"));
        QCOMPARE(aviso(), QStringLiteral("Conta bloqueada."));
        QCOMPARE(tela->situacao->cor(), Rotulo::Ok);
        QCOMPARE(textosDe(QStringLiteral("joao"), 2), QStringList{"BLOQUEADA"});
        entrar();
        QCOMPARE(aviso(), QString());
    }

    void novaConta_data()
    {
        QTest::addColumn<bool>("samba");
        QTest::newRow("com compartilhamento") << true;
        QTest::newRow("sem compartilhamento") << false;
    }
    void novaConta()
    {
        QFETCH(bool, samba);
        QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
        estado.insert(QStringLiteral("samba_disponivel"), samba);
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conta do equipamento"));
            QCOMPARE(d.caixa(QStringLiteral("Também liberar no compartilhamento de arquivos")) != nullptr, samba);
            d.preencher(QStringLiteral("usuário (ex: joana)"), QStringLiteral("1errado"));
            d.preencher(QStringLiteral("senha (mínimo 6)"), QStringLiteral(" s3gredo "));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral(" s3gredo "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome de usuário precisa começar com letra ou sublinhado."));
            d.preencher(QStringLiteral("usuário (ex: joana)"),
                        samba ? QStringLiteral("  bia  ") : QStringLiteral("  caio  "));
            d.preencher(QStringLiteral("nome de exibição (opcional)"), QStringLiteral("a:b"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome não pode ter dois-pontos, vírgula, aspas nem barra invertida."));
            d.preencher(QStringLiteral("nome de exibição (opcional)"), QStringLiteral("  "));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral("s3gredo"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral(" s3gredo "));
            if (samba)
                d.marcar(QStringLiteral("Também liberar no compartilhamento de arquivos"), true);
            QVERIFY(d.confirmar());
        });
        tela->botaoNovaConta->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Usuarios' 'criar' -"));
        const QString nova = samba ? QStringLiteral("bia") : QStringLiteral("caio");
        const QJsonObject bia = conta(nova);
        QCOMPARE(bia.value(QLatin1String("nome")).toString(), QString());
        QCOMPARE(bia.value(QLatin1String("samba")).toBool(), samba);
        QVERIFY(bia.value(QLatin1String("painel")).toBool());
        QCOMPARE(eq.senhaDe(nova), QStringLiteral(" s3gredo "));
        QVERIFY(linhaDe(nova) >= 0);
    }

    void palavrasDigitadas_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("rotuloDoBotao");
        QTest::addColumn<QString>("palavra"); // empty: no typed word asked
        QTest::addColumn<QString>("linha");
        QTest::newRow("bloquear outra") << "joao"
                                        << "Bloquear"
                                        << ""
                                        << R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')";
        QTest::newRow("bloquear a própria") << "admin"
                                            << "Bloquear"
                                            << "BLOQUEAR"
                                            << R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"admin"}')";
        QTest::newRow("liberar") << "maria"
                                 << "Liberar"
                                 << ""
                                 << R"('/opt/zuna/bin/Usuarios' 'desbloquear' '{"usuario":"maria"}')";
        QTest::newRow("remover outra") << "ana"
                                       << "remover"
                                       << "REMOVER"
                                       << R"('/opt/zuna/bin/Usuarios' 'remover' '{"usuario":"ana"}')";
        QTest::newRow("remover a própria") << "admin"
                                           << "remover"
                                           << "REMOVER"
                                           << R"('/opt/zuna/bin/Usuarios' 'remover' '{"usuario":"admin"}')";
    }
    void palavrasDigitadas()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, rotuloDoBotao);
        QFETCH(QString, palavra);
        QFETCH(QString, linha);
        QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
        QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
        for (int i = 0; i < contas.size(); ++i)
            if (contas[i].toObject().value(QLatin1String("usuario")).toString() == QLatin1String("admin")) {
                QJsonObject a = contas[i].toObject();
                a.insert(QStringLiteral("sempre"), false);
                contas.replace(i, a);
            }
        estado.insert(QStringLiteral("usuarios"), contas);
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
        entrar();
        UsuarioDeDialogos usuarioDoTeste;
        usuarioDoTeste.responder([&](DialogoAberto& d) {
            if (palavra.isEmpty()) {
                QVERIFY(d.confirmar());
                return;
            }
            d.digitarConfirmacao(QStringLiteral("errado"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite %1 para confirmar.").arg(palavra));
            d.digitarConfirmacao(QStringLiteral("  ") + palavra.toLower() + QStringLiteral(" "));
            QVERIFY(d.confirmar());
        });
        clicar(usuario, rotuloDoBotao);
        esperarRecarga(linha);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Usuarios' '")), 3); // entry, the change, the reload
    }

    void senhaENome()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha de admin"));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("Esta é a sua conta: a senha nova passa a valer no próximo login."));
            d.preencher(QStringLiteral("senha nova (mínimo 6)"), QStringLiteral(" nova-admin "));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral(" nova-admin "));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        clicar(QStringLiteral("admin"), QStringLiteral("Senha"));
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Usuarios' 'senha' -"));
        QCOMPARE(eq.senhaDe(QStringLiteral("admin")), QStringLiteral(" nova-admin "));

        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nome de joao"));
            QCOMPARE(d.campo(QStringLiteral("como aparece nas telas"))->text(), QString()); // never the login name
            d.preencher(QStringLiteral("como aparece nas telas"), QStringLiteral("  João da Silva  "));
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("joao"), QStringLiteral("Nome"));
        esperarRecarga(
            QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'editar' '{"nome":"João da Silva","usuario":"joao"}')"));
    }

    void dialogoDeAcesso()
    {
        semear(kContas);
        entrar();
        UsuarioDeDialogos usuario;
        // No change sends nothing; the unknown word is offered as the current entry.
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Onde comum pode entrar"));
            QComboBox* terminal = d.seletor(QStringLiteral("Terminal"));
            QVERIFY(terminal);
            QCOMPARE(terminal->currentData().toString(), QStringLiteral("Leitura"));
            QCOMPARE(terminal->currentText(), QStringLiteral("Leitura (atual)"));
            QCOMPARE(d.seletor(QStringLiteral("Celular"))->currentData().toString(), QStringLiteral("leitura"));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        clicar(QStringLiteral("comum"), QStringLiteral("editar"));
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());

        // All four "não entra" keep the dialog open; one change sends all four, the odd word unchanged.
        usuario.responder([](DialogoAberto& d) {
            for (const char* c : {"Painel web", "Celular", "Zuna BOX", "Terminal"})
                d.escolher(c, QStringLiteral("nenhum"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Assim a conta não entra em lugar nenhum. Libere ao menos um."));
            d.escolher(QStringLiteral("Painel web"), QStringLiteral("leitura"));
            d.escolher(QStringLiteral("Celular"), QStringLiteral("leitura"));
            d.escolher(QStringLiteral("Zuna BOX"), QStringLiteral("nenhum"));
            d.escolher(QStringLiteral("Terminal"), QStringLiteral("Leitura"));
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("comum"), QStringLiteral("editar"));
        esperarRecarga(QStringLiteral(
            R"('/opt/zuna/bin/Usuarios' 'acesso' '{"acesso":{"box":"nenhum","mobile":"leitura","terminal":"Leitura","web":"leitura"},"usuario":"comum"}')"));

        // Panel off: the warning, and the levels can still be saved.
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().value(0).contains(QLatin1String("acesso ao painel desligado")));
            d.escolher(QStringLiteral("Painel web"), QStringLiteral("total"));
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("desligada"), QStringLiteral("detalhes"));
        esperarRecarga(QStringLiteral(
            R"('/opt/zuna/bin/Usuarios' 'acesso' '{"acesso":{"box":"total","mobile":"total","terminal":"total","web":"total"},"usuario":"desligada"}')"));
    }

    // A reload that drops the account: the old row's pencil opens nothing.
    void contaSumiuDaLista()
    {
        semear(kContas);
        entrar();
        semear(R"({"usuarios": [{"usuario": "outra", "painel": true}]})");
        UsuarioDeDialogos usuario;
        tela->carregar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
        tela->abrirAcesso(QStringLiteral("comum")); // what the old row's pencil runs
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(aviso(), QStringLiteral("Recarregue a lista e tente de novo."));
    }

    // A reload while the dialog is open rebuilds the table; the change still goes to the captured account.
    void recargaDuranteODialogo()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            tela->carregar();
            QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
            QVERIFY(d.confirmar());
        });
        clicar(QStringLiteral("joao"), QStringLiteral("Bloquear"));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')"));
    }

    // Every account has its row, past any size the table used to stop at,
    // and a row's button acts on its own account.
    void muitasContas()
    {
        QJsonArray contas;
        for (int i = 0; i < 501; ++i)
            contas.append(
                QJsonObject{{QStringLiteral("usuario"), QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0'))},
                            {QStringLiteral("nome"), QStringLiteral("Conta %1").arg(i)},
                            {QStringLiteral("painel"), i % 2 == 0}});
        eq.definirEstado(QStringLiteral("Usuarios"), QJsonObject{{QStringLiteral("usuarios"), contas}});
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 501);
        const QStringList acoes{"[Senha]", "[Nome]", "[Bloquear]", "[Remover]"};
        QCOMPARE(textosDe(QStringLiteral("u500"), 6), acoes);
        QCOMPARE(textosDe(QStringLiteral("u500"), 3), (QStringList{"[x]", "[Alterar onde u500 entra]"}));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        clicar(QStringLiteral("u500"), QStringLiteral("Bloquear"));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"u500"}')"));
        QVERIFY(!aviso().isEmpty());
        QCOMPARE(textosDe(QStringLiteral("u500"), 2), QStringList{"BLOQUEADA"});
    }

    void caixaDoPainel()
    {
        entrar();
        QVERIFY(acao(QStringLiteral("ana"), QStringLiteral("caixa")));
        QVERIFY(!marcada(QStringLiteral("ana")));
        clicar(QStringLiteral("ana"), QStringLiteral("caixa"));
        QVERIFY(!marcada(QStringLiteral("ana"))); // the stored state until the reload
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":true,"usuario":"ana"}')"));
        QVERIFY(marcada(QStringLiteral("ana")));
        // A refusal: the box stays as it was.
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("painel"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não deu.")));
        QVERIFY(marcada(QStringLiteral("maria")));
        clicar(QStringLiteral("maria"), QStringLiteral("caixa"));
        QVERIFY(marcada(QStringLiteral("maria")));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":false,"usuario":"maria"}')"));
        QCOMPARE(aviso(), QStringLiteral("Não deu."));
        QVERIFY(marcada(QStringLiteral("maria")));
    }

    void tirarOProprioPainel()
    {
        semear(kContas);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        clicar(QStringLiteral("admin"), QStringLiteral("caixa"));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Tirar o SEU próprio acesso?"));
        QTest::qWait(200);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Usuarios' 'painel'")), 0);
        QVERIFY(marcada(QStringLiteral("admin")));

        usuario.digitarEConfirmar(QStringLiteral("remover"));
        clicar(QStringLiteral("admin"), QStringLiteral("caixa"));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":false,"usuario":"admin"}')"));
    }

    // The link drops when a dialog of the screen sends its change: no
    // crash, the screen says so in Portuguese and the appliance keeps what it
    // had. The pencil's dialog is opened from the keyboard (Enter on the row
    // is the pencil).
    void quedaAoConfirmarODialogo_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::newRow("onde entra, pelo Enter") << QStringLiteral("acesso");
        QTest::newRow("senha") << QStringLiteral("senha");
        QTest::newRow("bloquear") << QStringLiteral("bloquear");
    }
    void quedaAoConfirmarODialogo()
    {
        QFETCH(QString, verbo);
        semear(kContas);
        entrar();
        const QJsonObject antes = eq.estado(QStringLiteral("Usuarios"));
        const QString senhaAntes = eq.senhaDe(QStringLiteral("comum"));
        eq.definirFalha(QStringLiteral("Usuarios"), verbo, sim::Falha::queda());
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            if (verbo == QLatin1String("acesso"))
                d.escolher(QStringLiteral("Zuna BOX"), QStringLiteral("total"));
            if (verbo == QLatin1String("senha")) {
                d.preencher(QStringLiteral("senha nova (mínimo 6)"), QStringLiteral("outra-senha"));
                d.preencher(QStringLiteral("repita a senha"), QStringLiteral("outra-senha"));
            }
            QVERIFY(d.confirmar());
        });
        if (verbo == QLatin1String("acesso")) {
            tela->tabela->setFocus();
            tela->tabela->selecionarLinha(linhaDe(QStringLiteral("comum")));
            QTest::keyClick(tela->tabela, Qt::Key_Return);
        } else {
            clicar(QStringLiteral("comum"),
                   verbo == QLatin1String("senha") ? QStringLiteral("Senha") : QStringLiteral("Bloquear"));
        }
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!aviso().isEmpty());
        // The appliance got the change and its answer never came: it may
        // have been made, a warning that asks to check (the reload that
        // failed after it does not take its place).
        QCOMPARE(tela->situacao->cor(), Rotulo::Atencao);
        QVERIFY2(aviso().startsWith(QStringLiteral("A alteração pode ter sido feita; confira.")), qPrintable(aviso()));
        QVERIFY2(aviso().contains(QStringLiteral("conexão"), Qt::CaseInsensitive), qPrintable(aviso()));
        eq.limparFalhas();
        QCOMPARE(eq.estado(QStringLiteral("Usuarios")), antes);
        QCOMPARE(eq.senhaDe(QStringLiteral("comum")), senhaAntes);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(tela->avisoSomenteLeitura->isVisibleTo(tela));
        QVERIFY(!tela->botaoNovaConta->isEnabled());
        QVERIFY(tela->tabela->rowCount() > 3);
        for (const QString& chave : {QStringLiteral("remover"), QStringLiteral("caixa"), QStringLiteral("editar")}) {
            const std::optional<AcaoDaLinha> a = acao(QStringLiteral("joao"), chave);
            QVERIFY2(a, qPrintable(chave));
            QVERIFY(!a->habilitada);
            QCOMPARE(a->dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a->texto));
        }
        // The row's menu names the pencil in its own words, unavailable.
        std::unique_ptr<QMenu> menu(tela->tabela->menuDaLinha(linhaDe(QStringLiteral("joao"))));
        QAction* onde = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Alterar onde joao entra"))
                onde = a;
        QVERIFY2(onde, qPrintable(teste::entradasDoMenu(tela->tabela, linhaDe(QStringLiteral("joao"))).join(" | ")));
        QVERIFY(!onde->isEnabled());
        QCOMPARE(onde->toolTip(), QStringLiteral("Alterar onde joao entra: sua sessão é somente leitura."));

        UsuarioDeDialogos usuario;
        eq.limparComandos();
        tela->abrirNovaConta();
        QCOMPARE(aviso(), QStringLiteral("Sem permissão para criar contas."));
        tela->confirmarRemocao(QStringLiteral("joao"));
        QCOMPARE(aviso(), QStringLiteral("Sem permissão."));
        tela->alternarPainel(QStringLiteral("joao"), false);
        tela->abrirAcesso(QStringLiteral("joao"));
        tela->abrirNome(QStringLiteral("joao"), QString());
        tela->abrirTrocaDeSenha(QStringLiteral("joao"));
        tela->confirmarBloqueio(QStringLiteral("joao"), true);
        QCOMPARE(aviso(), QStringLiteral("Sem permissão."));
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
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
        semear(kContas);
        entrar();
        tela->situacao->mostrar(QStringLiteral("<b>Conta</b> removida — um texto longo do equipamento que precisa "
                                               "quebrar a linha em vez de alargar a janela inteira."),
                                Rotulo::Ok);
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("usuarios"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.digitarConfirmacao(QStringLiteral("remov"));
            d.confirmar();
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("usuarios-remover"))));
            d.cancelar();
        });
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("usuarios-acesso"))));
            d.cancelar();
        });
        clicar(QStringLiteral("admin"), QStringLiteral("remover"));
        clicar(QStringLiteral("comum"), QStringLiteral("editar"));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_usuarios, zuna::TesteTelaUsuarios)
#include "tst_tela_usuarios.moc"
