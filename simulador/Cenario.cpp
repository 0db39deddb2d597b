#include "simulador/Cenario.h"

namespace zuna::sim {

Falha Falha::okFalso(const QString& codigo, const QString& erro)
{
    Falha f;
    f.tipo = Tipo::OkFalso;
    f.codigo = codigo;
    f.erro = erro.isEmpty() ? QStringLiteral("Falha simulada no equipamento.") : erro;
    return f;
}

Falha Falha::lixo()
{
    Falha f;
    f.tipo = Tipo::Lixo;
    return f;
}

Falha Falha::vazia()
{
    Falha f;
    f.tipo = Tipo::Vazia;
    return f;
}

Falha Falha::atraso(int ms)
{
    Falha f;
    f.atrasoMs = ms;
    return f;
}

Falha Falha::feitaSemResposta()
{
    Falha f;
    f.calarAposFazer = true;
    return f;
}

Falha Falha::recusadaSemResposta(const QString& codigo, const QString& erro)
{
    Falha f = okFalso(codigo, erro);
    f.calarAposFazer = true;
    return f;
}

Falha Falha::retida()
{
    Falha f;
    f.reter = true;
    return f;
}

Falha Falha::queda()
{
    Falha f;
    f.tipo = Tipo::Queda;
    return f;
}

Falha Falha::enorme(qint64 bytes)
{
    Falha f;
    f.tipo = Tipo::Enorme;
    f.bytes = bytes;
    return f;
}

Falha Falha::ruido(const QByteArray& texto)
{
    Falha f;
    f.tipo = Tipo::Ruido;
    f.texto = texto;
    return f;
}

Falha Falha::mensagem(const QString& texto)
{
    Falha f;
    f.tipo = Tipo::Mensagem;
    f.texto = texto.toUtf8();
    return f;
}

Falha Falha::hostil(const QByteArray& texto)
{
    Falha f;
    f.tipo = Tipo::Hostil;
    f.texto = texto;
    return f;
}

Falha Falha::booleanosComo(const QByteArray& verdadeiro, const QByteArray& falso)
{
    Falha f;
    f.tipo = Tipo::Palavras;
    f.texto = verdadeiro + '\n' + falso;
    return f;
}

Falha Falha::congelar(int duracaoMs)
{
    Falha f;
    f.tipo = Tipo::Congelar;
    f.duracaoMs = duracaoMs;
    return f;
}

Falha Falha::respostaEQueda()
{
    Falha f;
    f.quedaAposResposta = true;
    return f;
}

void Cenario::definirSemFerramentaDeLogin(bool sem)
{
    const QString caminho = QStringLiteral("/opt/zuna/bin/Autenticacao");
    if (sem)
        ausentes.insert(caminho);
    else
        ausentes.remove(caminho);
}

QString caminhoDaFerramenta(const QString& nomeOuCaminho)
{
    if (nomeOuCaminho.contains(QLatin1Char('/')))
        return nomeOuCaminho;
    return QStringLiteral("/opt/zuna/bin/") + nomeOuCaminho;
}

} // namespace zuna::sim
