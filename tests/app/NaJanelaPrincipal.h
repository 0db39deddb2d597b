#pragma once
// What the tests of the real main window share: logging in as a user would
// (the connect screen's fields filled in and its button's work done), and
// looking at its tables.
#include "apoio/EquipamentoSimulado.h"
#include "app/ModoNormal.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>

namespace zuna::teste {

inline void preencherConexao(const PaginasDoModoNormal& paginas, const EquipamentoSimulado& eq,
                             const QString& usuario = QStringLiteral("admin"))
{
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq.endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(usuario);
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(eq.senhaDe(usuario));
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq.porta()));
}

// True once the connect screen said it connected, within `ms`. The caller
// answers the dialog that asks to trust the appliance's key.
inline bool entrarPelaConexao(const PaginasDoModoNormal& paginas, const EquipamentoSimulado& eq,
                              const QString& usuario = QStringLiteral("admin"), int ms = 30000)
{
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    preencherConexao(paginas, eq, usuario);
    paginas.conexao->tentarConectar();
    return conectou.wait(ms);
}

// Settles what the last step posted: layouts, column widths, repaints.
inline void assentarJanela()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A table's name in a failure: its columns' titles.
inline QString nomeDaTabela(const TabelaCyber* t)
{
    QStringList titulos;
    for (int c = 0; c < t->columnCount() && titulos.size() < 4; ++c)
        titulos << t->model()->headerData(c, Qt::Horizontal).toString();
    return QStringLiteral("[%1]").arg(titulos.join(QLatin1Char('|')));
}

// The rows wholly in view, top to bottom (the last one may show only its
// top half). A note row (a remark that spans every column) has no cells to
// measure.
inline QList<int> linhasEmVista(const TabelaCyber* t)
{
    QList<int> linhas;
    const int primeira = t->rowAt(0);
    if (primeira < 0)
        return linhas;
    int ultima = t->rowAt(t->viewport()->height() - 1);
    if (ultima < 0)
        ultima = t->rowCount() - 1;
    for (int l = primeira; l <= ultima; ++l)
        if (!t->isRowHidden(l) && t->columnSpan(l, 0) <= 1
            && t->rowViewportPosition(l) + t->rowHeight(l) <= t->viewport()->height())
            linhas << l;
    return linhas;
}

// A button's name as a user meets it: its accessible name, else its text,
// else its tooltip, else its class.
inline QString nomeDoBotao(const QAbstractButton* b)
{
    QString nome = b->accessibleName();
    if (nome.isEmpty())
        nome = b->text();
    if (nome.isEmpty())
        nome = b->toolTip();
    if (nome.isEmpty())
        nome = QString::fromLatin1(b->metaObject()->className());
    return nome.simplified();
}

// Whether `w` is painted inside a table (its row actions are reached through
// the table, not as buttons of the screen).
inline bool dentroDeTabela(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The kit's buttons of the screen a user can press now.
inline QList<QPointer<QAbstractButton>> botoesAoAlcance(Tela* tela)
{
    QList<QPointer<QAbstractButton>> botoes;
    const auto todos = tela->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : todos) {
        if (!qobject_cast<BotaoCyber*>(b) && !qobject_cast<BotaoDeAcao*>(b))
            continue;
        if (b->isVisible() && b->isEnabled() && !dentroDeTabela(b))
            botoes << b;
    }
    return botoes;
}

} // namespace zuna::teste
