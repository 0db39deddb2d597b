#include "services/PecasDeServico.h"

#include "shell/Acessibilidade.h"

#include <QHeaderView>
#include <QStringList>

namespace zuna::servicos {

Rotulo* rotuloFixo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

AcaoDaLinha emAndamento(AcaoDaLinha acao, bool andamento)
{
    if (!andamento)
        return acao;
    acao.habilitada = false;
    acao.dica = QStringLiteral("%1: já em andamento; espere a resposta do equipamento.").arg(acao.texto);
    return acao;
}

AcaoDaLinha recusada(AcaoDaLinha acao, const QString& motivo)
{
    acao.habilitada = false;
    acao.dica = QStringLiteral("%1: %2").arg(acao.texto, motivo);
    return acao;
}

QString ouTraco(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("—") : texto;
}

void permitirAlteracao(QWidget* botao, bool pode, const QString& acao, const QString& dica)
{
    if (pode) {
        botao->setEnabled(true);
        botao->setToolTip(dica);
    } else {
        desabilitarComMotivo(botao, acao, QStringLiteral("sua sessão é somente leitura."));
    }
}

QString textoSemMudanca()
{
    return dominio::kNadaMudou;
}

} // namespace zuna::servicos
