#pragma once

// The filter rules' word tables, validators, pattern matchers and the
// self-lockout predicate. Pure functions: no state, no request, any thread.
// Validators return "" when the value is valid, else the message to show; a
// message about an address or port names the field by `rotulo` ("origem",
// "destino").
//
// Address pattern: empty or "any" (every address), "me" (the appliance
// itself), "list:NOME" (an address list; covers every address), a dotted IPv4
// address, or such an address with "/0" to "/32".
// Port pattern: empty or "any", or a comma list of ports and ranges 1..65535.

#include "firewall/Filtros.h"

#include <QString>
#include <QStringList>

namespace zuna::dominio::filtros {

QStringList cadeias();
QStringList acoes();
QStringList protocolos();
QStringList estadosTcp();
QString descreverAcao(const QString& acao);

QString validarNome(const QString& nome);
QString validarCadeia(const QString& cadeia);
QString validarAcao(const QString& acao);
QString validarProtocolo(const QString& protocolo);
QString validarEndereco(const QString& endereco, const QString& rotulo);
QString validarPortas(const QString& portas, const QString& rotulo);
QString validarPortaComProtocolo(const QString& portaDeOrigem, const QString& portaDeDestino, const QString& protocolo);
QString validarAlvo(const QString& acao, const QString& alvo);

// Whether `padrao` covers `endereco` (an empty address is covered by nothing).
bool casaEndereco(const QString& padrao, const QString& endereco);
// Whether `padrao` covers `porta`.
bool casaPorta(const QString& padrao, int porta);

// Whether the rule, once in force, blocks the administrator's own SSH
// connection to `endereco` on `porta` (0 or less counts as 22).
bool bloqueiaSeuAcesso(const Regra& regra, const QString& endereco, int porta);
bool bloqueia(const Regra& regra);     // "deny" or "reject"
bool ageNaEntrada(const Regra& regra); // chain "input"
int contarLigadas(const QList<Regra>& regras);

// The address part and the prefix of an address pattern ("10.0.0.0/8").
struct Rede {
    QString endereco;
    bool temPrefixo = false;
    bool prefixoValido = true;
    int prefixo = -1;
};
Rede separarRede(const QString& padrao);
// "a.b.c.d" as a 32-bit number; 0 for anything else.
quint32 ipv4ComoNumero(const QString& endereco);

// The pattern word for the appliance itself.
inline const QString kProprioEquipamento = QStringLiteral("me");

} // namespace zuna::dominio::filtros
