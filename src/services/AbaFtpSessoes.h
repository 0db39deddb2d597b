#pragma once

#include "services/Ftp.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The FTP server's "Quem está conectado" tab: who is connected now, from
// where, doing what and with which file; dropping one connection; and the
// two logs (logins and files moved) in the help viewer. The screen reads the
// sessions only while this tab is the current one.
class AbaFtpSessoes : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColConta, ColOrigem, ColSituacao, ColParado, ColArquivo, ColAcoes, NumColunas };
    static constexpr int kLinhasDoRegistro = 200;

    explicit AbaFtpSessoes(QWidget* pai = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void aplicarSessoes(const QList<dominio::ftp::SessaoDeFtp>& sessoes, qsizetype ilegiveis = 0);
    void confirmarDerrubar(dominio::ftp::SessaoDeFtp sessao);
    // "access" (logins) or "transfer" (files): the last lines, in the help viewer.
    void mostrarRegistros(const QString& tipo, QWidget* botao = nullptr);

    Rotulo* rotuloSessoes = nullptr;
    TabelaCyber* tabelaSessoes = nullptr;

private:
    int geracaoDasLinhas = 0;
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
};

} // namespace zuna
