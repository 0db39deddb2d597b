#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The appliance's own accounts ("/opt/zuna/bin/Usuarios"): the people who
// enter its web panel, mobile app, this client ("box") and the terminal
// program, with their access level per program. Reads, the seven changes,
// and the checks every screen runs before sending a name or a password.
// The module trims and checks nothing itself: callers validate first.
// Passwords travel only in the standard-input document.
namespace zuna::dominio::usuarios {

enum class Nivel { Total = 0, Leitura = 1, Nenhum = 2 };

// "leitura", "nenhum", and "total" for every other value.
QString nomeDoNivel(Nivel nivel);
// Exactly "nenhum" and "leitura" (letter case counts); any other text is Total.
Nivel nivelDeNome(const QString& nome);

struct Canal {
    QString chave;  // "web", "mobile", "box", "terminal"
    QString rotulo; // "Painel web", "Celular", "Zuna BOX", "Terminal"
};

// The four channels, always in this order; built once.
const QList<Canal>& canais();

// The level per channel. A word the appliance sent that is none of the three
// known ones reads as Total but is kept as it came, and goes back unchanged
// until that channel's level is set again: an access nobody chose is never
// widened by saving another channel.
struct Acesso {
    Nivel web = Nivel::Total;
    Nivel mobile = Nivel::Total;
    Nivel box = Nivel::Total;
    Nivel terminal = Nivel::Total;
    QMap<QString, QString> palavrasDesconhecidas; // channel key -> the word as received
};

// The field named by `chave`; another key gives Total.
Nivel nivelDoCanal(const Acesso& acesso, const QString& chave);
// Sets the field named by `chave` (forgetting a kept unknown word); another key changes nothing.
void definirNivelDoCanal(Acesso& acesso, const QString& chave, Nivel nivel);
// The channel's word as it goes on the wire: the kept unknown word, else nomeDoNivel.
QString palavraDoCanal(const Acesso& acesso, const QString& chave);
// Sets the channel from a word: one of the three known words sets the level;
// any other word reads as Total and is kept to be sent back as it is.
void definirPalavraDoCanal(Acesso& acesso, const QString& chave, const QString& palavra);
// The channel's unknown word, or an empty text (with *tem false) when the level is a known one.
QString palavraDesconhecida(const Acesso& acesso, const QString& chave, bool* tem = nullptr);
// True when every channel carries the same word.
bool mesmoAcesso(const Acesso& a, const Acesso& b);
// One member per channel, always all four.
QJsonObject acessoParaJson(const Acesso& acesso);

struct Conta {
    QString usuario;
    QString nome;
    int uid = 0;
    bool bloqueado = false;
    bool semSenha = false;
    bool painel = false;
    bool samba = false;
    bool protegida = false;
    bool sempre = false;
    Acesso acesso;
};

struct Lista {
    bool valido = false; // the reply carried the account array
    QString grupoPainel;
    bool sambaDisponivel = false;
    QList<Conta> contas;
    qsizetype ilegiveis = 0; // accounts the list held without a login (no row shows them)
};

struct NovaConta {
    QString usuario;
    QString nome;
    QString senha;
    bool painel = true;
    bool samba = false;
};

inline const QString kSemLista = QStringLiteral("O equipamento respondeu, mas sem a lista de contas.");

Lista lerLista(const QJsonObject& dados);

void pedirLista(const QObject* contexto, AoLer<Lista> aoLer);

// What the accounts, read after a change whose answer never came, show of
// it. A new account: its login, with the name and panel access typed.
bool criadaNaLista(const QList<Conta>& contas, const NovaConta& nova);
// A name edited: the account `usuario` shows `nome`.
bool nomeNaLista(const QList<Conta>& contas, const QString& usuario, const QString& nome);
// The channels edited: the account `usuario` has `acesso` (mesmoAcesso).
bool acessoNaLista(const QList<Conta>& contas, const QString& usuario, const Acesso& acesso);

void criar(const QObject* contexto, const NovaConta& conta, AoAlterar aoAlterar);
void trocarSenha(const QObject* contexto, const QString& usuario, const QString& senha, AoAlterar aoAlterar);
void editar(const QObject* contexto, const QString& usuario, const QString& nome, AoAlterar aoAlterar);
void definirBloqueio(const QObject* contexto, const QString& usuario, bool bloquear, AoAlterar aoAlterar);
void definirPainel(const QObject* contexto, const QString& usuario, bool liberar, AoAlterar aoAlterar);
void definirAcesso(const QObject* contexto, const QString& usuario, const Acesso& acesso, AoAlterar aoAlterar);
void remover(const QObject* contexto, const QString& usuario, AoAlterar aoAlterar);

// Empty when valid, else the first message that applies. None of them trims.
QString validarUsuario(const QString& usuario);
QString validarNome(const QString& nome);
QString validarSenha(const QString& senha, const QString& confirmacao);

} // namespace zuna::dominio::usuarios
