#include "services/TelaServidorFtp.h"

#include "core/Formatos.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaFtpContas.h"
#include "services/AbaFtpSessoes.h"
#include "services/Checagens.h"
#include "services/PecasDeServico.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace ftp = dominio::ftp;

namespace {

TelaDeServico::Identidade identidadeDoFtp()
{
    TelaDeServico::Identidade i;
    i.id = QStringLiteral("ftp");
    i.titulo = QStringLiteral("Servidor FTP");
    i.tituloDoPainel = QStringLiteral("SERVIDOR_FTP");
    i.programa = ftp::kProgramaFtp;
    i.nomeDoServico = QStringLiteral("Servidor FTP");
    i.serve = QStringLiteral("as transferências de arquivo");
    i.tituloDaAjuda = ajuda::tituloFtp();
    i.corpoDaAjuda = &ajuda::corpoFtp;
    i.dicaDeAplicar = QStringLiteral("Escreve a configuração e recarrega o servidor");
    i.comPendencias = false;
    return i;
}

} // namespace

TelaServidorFtp::TelaServidorFtp(QWidget* pai) : TelaDeServico(identidadeDoFtp(), pai)
{
    QWidget* pagina = painelDeServico->parentWidget();
    // The two warnings share a line, and the accounts summary sits beside
    // APLICAR, so the tabs keep most of a short window.
    coluna()->addWidget(servicos::rotuloFixo(QStringLiteral("O FTP manda usuário e senha SEM PROTEÇÃO pela rede. Quem "
                                                            "estiver no caminho consegue ler. Use só em rede de "
                                                            "confiança."),
                                             11, Rotulo::Atencao, pagina));
    coluna()->addWidget(rotuloMensagem);
    coluna()->addWidget(linhaDeInformacao());
    rotuloResumo = new Rotulo(QString(), 12, Rotulo::Texto, pagina);
    linhaDeBotoes()->insertWidget(0, rotuloResumo);
    coluna()->addLayout(linhaDeBotoes());
    rotuloDicaDeFirewall = new Rotulo(QString(), 11, Rotulo::Atencao, pagina);
    rotuloDicaDeFirewall->definirQuebraDeLinha(true);
    rotuloDicaDeFirewall->hide();
    coluna()->addWidget(rotuloDicaDeFirewall);
    coluna()->addWidget(abas, 1);

    abaContas = new AbaFtpContas(abas);
    abaSessoes = new AbaFtpSessoes(abas);
    abaConfiguracao = new AbaFtpConfiguracao(abas);
    abas->acrescentar(QStringLiteral("contas"), QStringLiteral("Contas"), abaContas);
    abas->acrescentar(QStringLiteral("sessoes"), QStringLiteral("Quem está conectado"), abaSessoes);
    abas->acrescentar(QStringLiteral("config"), QStringLiteral("Configuração"), abaConfiguracao);
    // The accounts' count speaks of the rows the accounts' table shows: none
    // while none are.
    abaContas->tabelaContas->definirResumo(rotuloResumo, [this](int linhas) { return resumoDasContas(linhas); });
    connect(abaConfiguracao, &AbaFtpConfiguracao::pediuReparar, this, &TelaServidorFtp::pedirReparar);
    // The accounts' table let go of a long list: so does the screen's copy.
    connect(abaContas->tabelaContas, &TabelaCyber::listaSolta, this,
            [this] { tabelaEmLote::soltarEmSegundoPlano(std::exchange(contas, {})); });
    // Every change of tab reloads the whole screen.
    connect(abas, &Abas::mudou, this, [this] { recarregar(); });
}

void TelaServidorFtp::lerDados()
{
    // A list with nothing shown yet says a failed read in its table. The
    // accounts shown stay after a failed reload, said to be the last read's
    // (by the table, under them and in their count, and on the notice
    // line), never taken for the current list.
    ftp::pedirContas(this,
                     leituraDaTabela::dizerFalha(
                         abaContas->tabelaContas,
                         [this](bool ok, const dominio::leitura::ListaLida<ftp::Conta>& lista, const QString& erro) {
                             if (ok) {
                                 aplicarContas(lista, lista.ilegiveis);
                                 return;
                             }
                             if (abaContas->tabelaContas->rowCount() == 0)
                                 return;
                             mostrarErroDeLeitura(
                                 QStringLiteral("%1 A lista mostra a última leitura.")
                                     .arg(leituraDaTabela::listaNaoLida(QStringLiteral("a lista de contas"), erro)));
                         }));
    abaConfiguracao->definirLeituraFalhou(false);
    ftp::pedirConfiguracao(this, [this](bool ok, const ftp::Configuracao& c, const QString&) {
        abaConfiguracao->definirLeituraFalhou(!ok);
        if (ok)
            aplicarConfiguracao(c);
    });
    if (abas->abaAtual() == QLatin1String("sessoes"))
        ftp::pedirSessoes(
            this,
            leituraDaTabela::dizerFalha(
                abaSessoes->tabelaSessoes,
                [this](bool ok, const dominio::leitura::ListaLida<ftp::SessaoDeFtp>& sessoes, const QString&) {
                    if (ok)
                        aplicarSessoes(sessoes, sessoes.ilegiveis);
                }));
}

QString TelaServidorFtp::resumoDasContas(int linhas) const
{
    return dominio::contagemComIlegiveis(
        QStringLiteral("%1 conta(s), %2 criada(s) aqui.").arg(linhas).arg(contasCriadasAqui), contasIlegiveis,
        QStringLiteral("conta"), QStringLiteral("contas"), true);
}

void TelaServidorFtp::aplicarContas(const QList<ftp::Conta>& lista, qsizetype ilegiveis)
{
    contas = lista;
    contasIlegiveis = ilegiveis;
    contasCriadasAqui = 0;
    for (const ftp::Conta& c : lista)
        contasCriadasAqui += c.is_zuna_ftp ? 1 : 0;
    abaContas->aplicarContas(lista);
}

void TelaServidorFtp::aplicarSessoes(const QList<ftp::SessaoDeFtp>& sessoes, qsizetype ilegiveis)
{
    abaSessoes->aplicarSessoes(sessoes, ilegiveis);
}

void TelaServidorFtp::enviarAplicar(dominio::AoAlterar aoAlterar)
{
    ftp::aplicar(this, std::move(aoAlterar));
}

void TelaServidorFtp::aplicarEstado(const dominio::servico::Estado& estado)
{
    TelaDeServico::aplicarEstado(estado);
    // The tool counts connections, whether or not they move a file. The
    // count has a line of its own: a change's outcome stays on the notice line.
    const int conexoes = estado.valido && estado.instalado && estado.rodando
        ? dominio::servicos::lerNumero(estado.dados, "connected_users", 0)
        : 0;
    if (conexoes > 0)
        mostrarInformacao(QStringLiteral("%1 conexão(ões) agora — parar o serviço derruba todas.").arg(conexoes),
                          Rotulo::Atencao);
    else
        limparInformacao();
}

void TelaServidorFtp::aplicarConfiguracao(const ftp::Configuracao& c)
{
    configuracaoLida = c;
    abaConfiguracao->aplicarConfiguracao(c);
    rotuloDicaDeFirewall->definirTexto(ftp::dicaDeFirewall(c));
    rotuloDicaDeFirewall->show();
    permitirAplicar();
}

void TelaServidorFtp::pedirReparar()
{
    const QString chave = QStringLiteral("reescrever");
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Reescrever a configuração do zero?"), this);
    d.acrescentarTexto(QStringLiteral("O equipamento vai refazer o arquivo de configuração do FTP <b>do zero</b>."),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Qualquer ajuste feito à mão no arquivo <b>se perde</b>. Use quando o serviço "
                                      "não sobe e a configuração está corrompida."),
                       Rotulo::Perigo);
    d.definirBotoes(QStringLiteral("Reescrever"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave, abaConfiguracao->botaoReescrever))
        return;
    ftp::reescreverConfiguracao(this, concluirOrdem(chave));
}

} // namespace zuna
