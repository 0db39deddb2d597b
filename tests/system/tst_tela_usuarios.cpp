// The users screen against the simulated appliance: the rows drawn from
// account fixtures, loading, the seven changes through their dialogs, the
// panel check box, and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "simulador/Ferramenta.h"
#include "system/TelaUsuarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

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

// Texts of the widgets in one cell, in layout order.
QStringList textosDe(QWidget* celula)
{
    QStringList textos;
    if (!celula || !celula->layout())
        return textos;
    QLayout* l = celula->layout();
    for (int i = 0; i < l->count(); ++i) {
        QWidget* w = l->itemAt(i)->widget();
        if (auto* s = qobject_cast<zuna::Selo*>(w))
            textos << s->texto();
        else if (auto* r = qobject_cast<zuna::Rotulo*>(w))
            textos << r->texto();
        else if (auto* b = qobject_cast<zuna::BotaoCyber*>(w))
            textos << QStringLiteral("[%1]").arg(b->text());
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            textos << (c->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    }
    return textos;
}

template <typename T>
QList<T*> widgetsDe(QWidget* celula)
{
    QList<T*> lista;
    if (!celula || !celula->layout())
        return lista;
    for (int i = 0; i < celula->layout()->count(); ++i)
        if (auto* w = qobject_cast<T*>(celula->layout()->itemAt(i)->widget()))
            lista << w;
    return lista;
}

} // namespace

namespace zuna {

class TesteTelaUsuarios : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaUsuarios* tela = nullptr;

    QString aviso() const { return tela->situacao->isVisibleTo(tela) ? tela->situacao->texto() : QString(); }
    int linhaDe(const QString& usuario) const
    {
        for (int i = 0; i < tela->tabela->rowCount(); ++i)
            if (tela->tabela->item(i, 0) && tela->tabela->item(i, 0)->text() == usuario)
                return i;
        return -1;
    }
    QWidget* celula(const QString& usuario, int coluna) const
    {
        const int i = linhaDe(usuario);
        return i < 0 ? nullptr : tela->tabela->cellWidget(i, coluna);
    }
    BotaoCyber* botao(const QString& usuario, int coluna, const QString& texto) const
    {
        for (BotaoCyber* b : widgetsDe<BotaoCyber>(celula(usuario, coluna)))
            if (b->text() == texto)
                return b;
        qFatal("sem o botão %s de %s", qPrintable(texto), qPrintable(usuario));
        return nullptr;
    }
    QCheckBox* caixa(const QString& usuario) const
    {
        const auto l = widgetsDe<QCheckBox>(celula(usuario, 3));
        return l.isEmpty() ? nullptr : l.first();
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
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
    }
    // Waits for a change and the reload after it.
    void esperarRecarga(const QString& linhaDaMudanca)
    {
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linhaDaMudanca), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty() && eq.linhas().last() == kListar && !tela->carregando, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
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
        QTest::newRow("comum") << "comum" << "Pessoa Comum" << QStringList{"ATIVA"} << QStringList{"[x]"}
                               << QStringList{"✓"} << QStringList{"Web", "Celular", "BOX", "Terminal", "[alterar]"}
                               << quatro;
        QTest::newRow("sem nome e sem senha") << "semnome" << "semnome" << QStringList{"SEM SENHA"} << QStringList{"[x]"}
                                              << QStringList{"—"}
                                              << QStringList{"Web", "Celular", "BOX", "Terminal", "[alterar]"} << quatro;
        QTest::newRow("bloqueada vence sem senha")
            << "presa" << "Presa" << QStringList{"BLOQUEADA"} << QStringList{"[x]"} << QStringList{"—"}
            << QStringList{"Web", "Celular", "BOX", "Terminal", "[alterar]"}
            << QStringList{"[Senha]", "[Nome]", "[Liberar]", "[Remover]"};
        QTest::newRow("painel desligado") << "desligada" << "Desligada" << QStringList{"ATIVA"} << QStringList{"[ ]"}
                                          << QStringList{"—"} << QStringList{"não entra (painel desligado)", "[ver]"}
                                          << quatro;
        QTest::newRow("dona") << "dona" << "Dona" << QStringList{"ATIVA"} << QStringList{"sempre"} << QStringList{"—"}
                              << QStringList{"todos (é o dono)"} << quatro;
        QTest::newRow("do sistema") << "sistema" << "Sistema" << QStringList{"ATIVA", "DO SISTEMA"} << QStringList{"—"}
                                    << QStringList{"—"} << QStringList{"—"} << QStringList{"conta do Zuna"};
        QTest::newRow("do sistema e dona") << "raiz" << "Raiz" << QStringList{"ATIVA", "DO SISTEMA"}
                                           << QStringList{"sempre"} << QStringList{"—"}
                                           << QStringList{"todos (é o dono)"} << QStringList{"[Senha]"};
        QTest::newRow("a própria") << "admin" << "Eu mesmo" << QStringList{"ATIVA", "VOCÊ"} << QStringList{"[x]"}
                                   << QStringList{"—"} << QStringList{"Web", "Celular", "BOX", "Terminal", "[alterar]"}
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
        QCOMPARE(tela->tabela->item(i, 1)->text(), nome);
        QCOMPARE(textosDe(celula(usuario, 2)), situacao);
        QCOMPARE(textosDe(celula(usuario, 3)), painel);
        QCOMPARE(textosDe(celula(usuario, 4)), arquivos);
        QCOMPARE(textosDe(celula(usuario, 5)), ondeEntra);
        QCOMPARE(textosDe(celula(usuario, 6)), acoes);
    }

    // Tones and tooltips of the channel badges; an unknown word is shown as itself.
    void selosDosCanais()
    {
        semear(kContas);
        entrar();
        const QList<Selo*> selos = widgetsDe<Selo>(celula(QStringLiteral("comum"), 5));
        QCOMPARE(selos.size(), 4);
        const QColor ok = Selo(QString(), Selo::Ok).cor();
        const QColor atencao = Selo(QString(), Selo::Atencao).cor();
        const QColor fraco = Selo(QString(), Selo::Fraco).cor();
        QCOMPARE(selos[0]->cor(), ok);
        QCOMPARE(selos[0]->toolTip(), QStringLiteral("Painel web: entra e mexe"));
        QCOMPARE(selos[1]->cor(), atencao);
        QCOMPARE(selos[1]->toolTip(), QStringLiteral("Celular: entra, mas só vê"));
        QCOMPARE(selos[2]->cor(), fraco);
        QCOMPARE(selos[2]->toolTip(), QStringLiteral("Zuna BOX: não entra por aqui"));
        QCOMPARE(selos[3]->cor(), fraco);
        QVERIFY(selos[3]->toolTip().contains(QLatin1String("Terminal: Leitura")));
        const QList<Selo*> desligado = widgetsDe<Selo>(celula(QStringLiteral("desligada"), 5));
        QCOMPARE(desligado[0]->cor(), Selo(QString(), Selo::Perigo).cor());
        QCOMPARE(desligado[0]->toolTip(), QStringLiteral("Ligue o acesso na coluna PAINEL para estas permissões valerem"));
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
        QCOMPARE(tela->tabela->rowCount(), 8);   // the table keeps what it had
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
        botao(QStringLiteral("joao"), 6, QStringLiteral("Bloquear"))->click();
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')"));
        QCOMPARE(aviso(), QStringLiteral("Conta bloqueada."));
        QCOMPARE(tela->situacao->cor(), Rotulo::Ok);
        QCOMPARE(textosDe(celula(QStringLiteral("joao"), 2)), QStringList{"BLOQUEADA"});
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
            d.preencher(QStringLiteral("usuário (ex: joana)"), samba ? QStringLiteral("  bia  ") : QStringLiteral("  caio  "));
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
        QTest::addColumn<QString>("palavra");   // empty: no typed word asked
        QTest::addColumn<QString>("linha");
        QTest::newRow("bloquear outra") << "joao" << "Bloquear" << ""
                                        << R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')";
        QTest::newRow("bloquear a própria") << "admin" << "Bloquear" << "BLOQUEAR"
                                            << R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"admin"}')";
        QTest::newRow("liberar") << "maria" << "Liberar" << ""
                                 << R"('/opt/zuna/bin/Usuarios' 'desbloquear' '{"usuario":"maria"}')";
        QTest::newRow("remover outra") << "ana" << "Remover" << "REMOVER"
                                       << R"('/opt/zuna/bin/Usuarios' 'remover' '{"usuario":"ana"}')";
        QTest::newRow("remover a própria") << "admin" << "Remover" << "REMOVER"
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
        botao(usuario, 6, rotuloDoBotao)->click();
        esperarRecarga(linha);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Usuarios' '")), 3);   // entry, the change, the reload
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
        botao(QStringLiteral("admin"), 6, QStringLiteral("Senha"))->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Usuarios' 'senha' -"));
        QCOMPARE(eq.senhaDe(QStringLiteral("admin")), QStringLiteral(" nova-admin "));

        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nome de joao"));
            QCOMPARE(d.campo(QStringLiteral("como aparece nas telas"))->text(), QString());   // never the login name
            d.preencher(QStringLiteral("como aparece nas telas"), QStringLiteral("  João da Silva  "));
            QVERIFY(d.confirmar());
        });
        botao(QStringLiteral("joao"), 6, QStringLiteral("Nome"))->click();
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'editar' '{"nome":"João da Silva","usuario":"joao"}')"));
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
        botao(QStringLiteral("comum"), 5, QStringLiteral("alterar"))->click();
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
        botao(QStringLiteral("comum"), 5, QStringLiteral("alterar"))->click();
        esperarRecarga(QStringLiteral(
            R"('/opt/zuna/bin/Usuarios' 'acesso' '{"acesso":{"box":"nenhum","mobile":"leitura","terminal":"Leitura","web":"leitura"},"usuario":"comum"}')"));

        // Panel off: the warning, and the levels can still be saved.
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().value(0).contains(QLatin1String("acesso ao painel desligado")));
            d.escolher(QStringLiteral("Painel web"), QStringLiteral("total"));
            QVERIFY(d.confirmar());
        });
        botao(QStringLiteral("desligada"), 5, QStringLiteral("ver"))->click();
        esperarRecarga(QStringLiteral(
            R"('/opt/zuna/bin/Usuarios' 'acesso' '{"acesso":{"box":"total","mobile":"total","terminal":"total","web":"total"},"usuario":"desligada"}')"));
    }

    // A reload that drops the account: "alterar" of the old row opens nothing.
    void contaSumiuDaLista()
    {
        semear(kContas);
        entrar();
        semear(R"({"usuarios": [{"usuario": "outra", "painel": true}]})");
        UsuarioDeDialogos usuario;
        tela->carregar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando, 10000);
        tela->abrirAcesso(QStringLiteral("comum"));   // what the old row's "alterar" runs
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
        botao(QStringLiteral("joao"), 6, QStringLiteral("Bloquear"))->click();
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')"));
    }

    // Hundreds of accounts: the table keeps its cap and says what it left out,
    // every kept row gets its widgets (built a slice at a time), and a row's
    // button acts on its own account.
    void muitasContas()
    {
        QJsonArray contas;
        for (int i = 0; i < 620; ++i)
            contas.append(QJsonObject{{QStringLiteral("usuario"), QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0'))},
                                      {QStringLiteral("nome"), QStringLiteral("Conta %1").arg(i)},
                                      {QStringLiteral("painel"), i % 2 == 0}});
        eq.definirEstado(QStringLiteral("Usuarios"), QJsonObject{{QStringLiteral("usuarios"), contas}});
        entrar();
        QCOMPARE(tela->tabela->rowCount(), 500);
        QCOMPARE(tela->avisoDeLimite->texto(), QStringLiteral("+120 contas além das 500 mostradas na tabela."));
        for (int i = 0; i < TabelaDeWidgets::kLinhasDeUmaVez; ++i)
            QVERIFY(tela->tabela->cellWidget(i, 6));
        QTRY_VERIFY_WITH_TIMEOUT(!tela->tabela->montandoWidgets(), 20000);
        for (int i = 0; i < 500; ++i)
            QVERIFY2(tela->tabela->cellWidget(i, 6), qPrintable(QString::number(i)));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        botao(QStringLiteral("u437"), 6, QStringLiteral("Bloquear"))->click();
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"u437"}')"));
        // The change's message and the cap notice live on separate lines.
        QVERIFY(!aviso().isEmpty());
        QCOMPARE(tela->avisoDeLimite->texto(), QStringLiteral("+120 contas além das 500 mostradas na tabela."));
    }

    void caixaDoPainel()
    {
        entrar();
        QCheckBox* ana = caixa(QStringLiteral("ana"));
        QVERIFY(ana && !ana->isChecked());
        QTest::mouseClick(ana, Qt::LeftButton, {}, QPoint(8, ana->height() / 2));
        QVERIFY(!ana->isChecked());   // the stored state until the reload
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":true,"usuario":"ana"}')"));
        QVERIFY(caixa(QStringLiteral("ana"))->isChecked());

        // A refusal: the box stays as it was.
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("painel"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não deu.")));
        QCheckBox* maria = caixa(QStringLiteral("maria"));
        QVERIFY(maria->isChecked());
        QTest::mouseClick(maria, Qt::LeftButton, {}, QPoint(8, maria->height() / 2));
        QVERIFY(maria->isChecked());
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":false,"usuario":"maria"}')"));
        QCOMPARE(aviso(), QStringLiteral("Não deu."));
        QVERIFY(caixa(QStringLiteral("maria"))->isChecked());
    }

    void tirarOProprioPainel()
    {
        semear(kContas);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        QCheckBox* minha = caixa(QStringLiteral("admin"));
        QTest::mouseClick(minha, Qt::LeftButton, {}, QPoint(8, minha->height() / 2));
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Tirar o SEU próprio acesso?"));
        QTest::qWait(200);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Usuarios' 'painel'")), 0);
        QVERIFY(caixa(QStringLiteral("admin"))->isChecked());

        usuario.digitarEConfirmar(QStringLiteral("remover"));
        QTest::mouseClick(caixa(QStringLiteral("admin")), Qt::LeftButton, {}, QPoint(8, minha->height() / 2));
        esperarRecarga(QStringLiteral(R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":false,"usuario":"admin"}')"));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(tela->avisoSomenteLeitura->isVisibleTo(tela));
        QVERIFY(!tela->botaoNovaConta->isEnabled());
        QVERIFY(tela->tabela->rowCount() > 3);
        BotaoCyber* remover = botao(QStringLiteral("joao"), 6, QStringLiteral("Remover"));
        QVERIFY(!remover->isEnabled());
        QCOMPARE(remover->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(!caixa(QStringLiteral("joao"))->isEnabled());
        QVERIFY(!botao(QStringLiteral("joao"), 5, QStringLiteral("alterar"))->isEnabled());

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
        botao(QStringLiteral("admin"), 6, QStringLiteral("Remover"))->click();
        botao(QStringLiteral("comum"), 5, QStringLiteral("alterar"))->click();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_usuarios, zuna::TesteTelaUsuarios)
#include "tst_tela_usuarios.moc"
