#pragma once
// Logging in as a user would: the connect screen's fields filled in and its
// button's work done, in the real main window.
#include "apoio/EquipamentoSimulado.h"
#include "app/ModoNormal.h"
#include "shell/CampoCyber.h"
#include "shell/TelaConexao.h"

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

} // namespace zuna::teste
