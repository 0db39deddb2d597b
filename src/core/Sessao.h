#pragma once

#include "core/Envelope.h"

#include <QObject>
#include <QString>

#include <functional>

// The process-wide session: the one object through which the GUI thread talks
// to the appliance. Every public operation is for the GUI thread only.
//
// Contract used by every domain module and screen:
//   zuna::Sessao::instancia()->executar(linha, this, [this](zuna::Envelope e) { ... });
//   zuna::Sessao::instancia()->executarComEntrada(linha, jsonCompacto, this, continuacao);
//   zuna::Sessao::instancia()->executarEmFluxo(linha, this, aoLinha, aoTerminar);
//   zuna::Sessao::instancia()->somenteLeitura()
// The continuation runs on the GUI thread, once, and only while `contexto`
// is alive; a null context is never answered.
namespace zuna {

class Sessao : public QObject {
    Q_OBJECT
public:
    using Continuacao = std::function<void(Envelope)>;
    using AoLinha = std::function<void(const QString&)>;
    using AoTerminar = std::function<void(bool ok, const QString& erro)>;

    static Sessao* instancia();

    void conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha);
    void desconectar();

    void executar(const QString& comando, const QObject* contexto, Continuacao aoResponder);
    void executarComEntrada(const QString& comando, const QString& entrada, const QObject* contexto,
                            Continuacao aoResponder);
    void executarEmFluxo(const QString& comando, const QObject* contexto, AoLinha aoLinha, AoTerminar aoTerminar);
    void pararFluxo();
    void encerrar();

    bool conectado() const;
    QString equipamento() const;
    int porta() const;
    QString usuario() const;
    QString permissao() const;
    QString nivel() const;

    // Full access only for the level "total" (or no level at all);
    // "leitura" and any other word are read-only.
    bool podeAlterar() const;
    bool somenteLeitura() const { return !podeAlterar(); }

signals:
    void conexaoConcluida(bool ok, const QString& mensagem);
    void desconectou();
};

} // namespace zuna
