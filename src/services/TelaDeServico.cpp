#include "services/TelaDeServico.h"

#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zuna {

using dominio::servico::Dialeto;

TelaDeServico::TelaDeServico(const Identidade& id, QWidget* pai) : Tela(id.id, id.titulo, pai), identidade(id)
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(id.tituloDoPainel, this);
    raiz->addWidget(painel, 1);

    auto* pagina = new QWidget(painel);
    colunaDaPagina = new QVBoxLayout(pagina);
    colunaDaPagina->setContentsMargins(0, 0, 0, 0);
    colunaDaPagina->setSpacing(8);

    painelDeServico = new PainelDeServico(id.nomeDoServico, id.serve, pagina);
    painelDeServico->definirAjuda(id.tituloDaAjuda, id.corpoDaAjuda);
    colunaDaPagina->addWidget(painelDeServico);

    // The rest is laid out by each screen, in its own order.
    linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);
    botaoAplicar = new BotaoCyber(QStringLiteral("APLICAR"), BotaoCyber::Primaria, pagina);
    botaoAplicar->definirCompacto(true);
    botaoAplicar->setToolTip(id.dicaDeAplicar);
    linhaBotoes->addWidget(botaoAplicar);

    rotuloMensagem = linhaDeAviso();
    rotuloMensagem->setParent(pagina);

    rotuloPendencias = new AvisoDeAplicar(QStringLiteral("Há mudanças gravadas que ainda NÃO estão valendo. Clique "
                                                         "em APLICAR para o servidor passar a usá-las."),
                                          linhaDeAviso(), pagina);

    abas = new Abas(pagina);
    usarAbas(abas);

    painel->definirConteudo(pagina);

    connect(botaoAplicar, &QAbstractButton::clicked, this, &TelaDeServico::pedirAplicar);
    // A service command reports and reloads; it never touches the pending
    // warning. One at a time: the panel is unavailable until its answer.
    const QString servico = QStringLiteral("servico");
    connect(painelDeServico, &PainelDeServico::pediuIniciar, this, [this, servico] {
        if (comecarOrdem(servico, painelDeServico))
            dominio::servico::iniciar(this, identidade.programa, concluirOrdem(servico), Dialeto::Verbos);
    });
    connect(painelDeServico, &PainelDeServico::pediuParar, this, [this, servico] {
        if (comecarOrdem(servico, painelDeServico))
            dominio::servico::parar(this, identidade.programa, concluirOrdem(servico), Dialeto::Verbos);
    });
    connect(painelDeServico, &PainelDeServico::pediuReiniciar, this, [this, servico] {
        if (comecarOrdem(servico, painelDeServico))
            dominio::servico::reiniciar(this, identidade.programa, concluirOrdem(servico), Dialeto::Verbos);
    });
    connect(painelDeServico, &PainelDeServico::pediuBoot, this, [this, servico](bool sobe) {
        if (comecarOrdem(servico, painelDeServico))
            dominio::servico::definirBoot(this, identidade.programa, sobe, concluirOrdem(servico));
    });
}

void TelaDeServico::aoEntrar()
{
    mostrarMensagem(QString(), Rotulo::Ok);
    Tela::aoEntrar();
    recarregar();
}

void TelaDeServico::recarregar()
{
    painelDeServico->definirPodeAlterar(podeAlterar());
    lerEstado();
    lerDados();
}

void TelaDeServico::lerEstado()
{
    dominio::servico::pedirEstado(this, identidade.programa,
                                  [this](bool ok, const dominio::servico::Estado& estado, const QString& erro) {
                                      if (ok)
                                          aplicarEstado(estado);
                                      else
                                          mostrarMensagem(erro, Rotulo::Perigo);
                                  });
}

void TelaDeServico::aplicarEstado(const dominio::servico::Estado& estado)
{
    painelDeServico->aplicar(estado);
}

void TelaDeServico::mostrarPendencias(bool visivel)
{
    if (identidade.comPendencias)
        rotuloPendencias->definirPendente(visivel);
}

bool TelaDeServico::pendenciasVisiveis() const
{
    return rotuloPendencias->pendente();
}

void TelaDeServico::permitirAplicar()
{
    if (podeAlterar()) {
        botaoAplicar->setEnabled(true);
        botaoAplicar->setToolTip(identidade.dicaDeAplicar);
    } else {
        desabilitarComMotivo(botaoAplicar, QStringLiteral("APLICAR"), QStringLiteral("sua sessão é somente leitura."));
    }
}

void TelaDeServico::pedirAplicar()
{
    if (recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("aplicar"), botaoAplicar))
        return;
    mostrarMensagem(QStringLiteral("Aplicando…"), Rotulo::Ok);
    enviarAplicar(concluirOrdem(QStringLiteral("aplicar"), [this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            mostrarPendencias(false);
    }));
}

} // namespace zuna
