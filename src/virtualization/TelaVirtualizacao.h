#pragma once

#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "virtualization/Virtualizacao.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class AbaMaquinasVirtuais;
class AbaRedesVirtuais;
class BotaoCyber;
class Rotulo;

// The "virtualizacao" screen: whether the appliance is ready to run virtual
// machines, the machines with their state and row actions (tab "Máquinas")
// and the virtual networks (tab "Redes virtuais"), over one message line.
// The frame reads the three lists (machines, networks, installation images)
// and hands each good reply to the page that shows it; every change of the
// screen, and of its dialogs, ends in a reload of the three.
class TelaVirtualizacao : public Tela {
    Q_OBJECT
    friend class TesteTelaVirtualizacao;
    friend class TesteDialogosDeMaquina;
    friend class TesteDialogosDeImagensERedes;
    friend class TesteDialogosDeRetratosEArranque;
    friend class TesteEditorDeHardware;

public:
    explicit TelaVirtualizacao(QWidget* pai = nullptr);

    void aoEntrar() override;
    // The three reads, one after the other, without waiting: each good reply
    // replaces its list (and table) whole; a failed machine read shows its
    // error and keeps what was shown.
    void recarregar() override;
    // The machine read alone (the page's wait after a power order).
    void lerMaquinas();

    // The message line: plain text in perigo (an error) or ok; hidden while empty.
    void mostrarSituacao(const QString& texto, bool erro);

    // The lists of the last good replies.
    const QList<dominio::virtualizacao::Maquina>& maquinas() const;
    const QList<dominio::virtualizacao::RedeVirtual>& redes() const;
    const QList<QString>& placasDoHospedeiro() const;
    const QList<QString>& imagens() const { return listaDeImagens; }

    // The actions, kept on the pages that show them.
    void preencherMaquinas(const dominio::virtualizacao::Quadro& quadro);
    // The same with the table's rows already built (AbaMaquinasVirtuais::linhasDasMaquinas)
    // and the running machines counted (contarLigadas).
    void preencherMaquinas(const dominio::virtualizacao::Quadro& quadro, const QList<LinhaDaTabela>& linhas,
                           int ligadas);
    void preencherRedes(const QList<dominio::virtualizacao::RedeVirtual>& redes, const QList<QString>& placas,
                        qsizetype ilegiveis = 0);
    void confirmarAcao(const dominio::virtualizacao::Maquina& maquina, const QString& op);
    void abrirInformacoes(const dominio::virtualizacao::Maquina& maquina);
    void mostrarCapacidade();
    void abrirCriacao();
    void abrirEdicao(const dominio::virtualizacao::Maquina& maquina);
    void abrirClonagem(const dominio::virtualizacao::Maquina& maquina);
    void abrirRenomeacao(const dominio::virtualizacao::Maquina& maquina);
    void abrirInstalacao(const dominio::virtualizacao::Maquina& maquina);
    void confirmarRemocao(const dominio::virtualizacao::Maquina& maquina);
    void abrirImagens();
    void abrirRetratos(const dominio::virtualizacao::Maquina& maquina);
    void confirmarRestauroDeRetrato(const dominio::virtualizacao::Maquina& maquina, const QString& retrato);
    void abrirArranque(const dominio::virtualizacao::Maquina& maquina);
    void abrirOrdemDeArranque();
    void abrirHardware(const dominio::virtualizacao::Maquina& maquina);
    void montarHardware(const dominio::virtualizacao::Maquina& maquina,
                        const QList<dominio::virtualizacao::DiscoDaMaquina>& discos, const QList<QString>& imagens,
                        const QList<dominio::virtualizacao::PlacaDaMaquina>& placas,
                        const QList<dominio::virtualizacao::RedeVirtual>& redes, int ignorados = 0);
    void removerImagemComSegundoPasso(const QString& nome, dominio::AoAlterar aoTerminar);
    void abrirRede();
    void confirmarRemocaoDaRede(const dominio::virtualizacao::RedeVirtual& rede);

private:
    void montar();

    Rotulo* resumo = nullptr;
    QString resumoDasMaquinas; // of the fill the table shows
    Rotulo* aviso = nullptr;
    Abas* abas = nullptr;
    AbaMaquinasVirtuais* abaMaquinas = nullptr;
    AbaRedesVirtuais* abaRedes = nullptr;
    QList<QString> listaDeImagens;
    // The reload each list shown came from (a later answer of an earlier reload is dropped).
    quint64 leiturasPedidas = 0;
    quint64 maquinasMostradas = 0;
    quint64 redesMostradas = 0;
    quint64 imagensMostradas = 0;
};

} // namespace zuna
