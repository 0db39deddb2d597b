#pragma once

#include "shell/BotaoCyber.h"
#include "shell/PaginaDeAba.h"
#include "storage/Discos.h"

#include <QList>
#include <QString>

class QScrollArea;
class QVBoxLayout;

namespace zuna {

class Rotulo;
class TabelaCyber;
class TelaDiscos;

// The "Discos" tab of the disks screen: the disk list with a state badge each,
// the chosen disk's notes, hardware and partitions with their actions, and the
// three disk-level buttons. Every button acts on the disk and partition its
// row or title showed; the changes end in the screen's aoConcluir.
class AbaDiscos : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaDiscos;
    friend class TesteMudancasDeDisco;

public:
    explicit AbaDiscos(TelaDiscos* tela);

    void aoEntrar() override { recarregar(); }
    // Mounts, then disks, then (through the reselection) the chosen disk.
    void recarregar();
    // Enables the disk-level buttons for a session that may change things.
    void ajustarAcesso(bool podeAlterar);

    void mostrarDiscos(const QList<dominio::discos::Disco>& lista);
    void escolherDisco(const QString& nome);
    void mostrarInfo(const dominio::discos::Info& detalhe);
    void mostrarResumoDoDisco(const dominio::discos::Info& detalhe);
    bool estaMontada(const QString& dispositivo) const;

    // The changes. A partition action acts on the partition (and its disk)
    // that the row was built for.
    void alternarMontagem(dominio::discos::Particao particao, bool montada);
    void confirmarFormatar(dominio::discos::Particao particao);
    void confirmarRemoverParticao(QString disco, dominio::discos::Particao particao);
    void prepararDiscoNovo();
    void confirmarLimparDisco();
    void abrirCriarParticao();

    static QWidget* celulaDeWidgets(const QList<QWidget*>& widgets);
    static BotaoCyber* botaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool habilitado);

    // Row caps: a disk list or a partition table longer than this is cut,
    // with a notice.
    static constexpr int kMaximoDeLinhas = 256;

private:
    QWidget* montarColunaDaEsquerda();
    QWidget* montarColunaDaDireita();
    void limparDetalhe();
    void mostrarParticoes(const QList<dominio::discos::Particao>& particoes);
    bool recusarSeSomenteLeitura();
    void enviarLimpeza(const QString& disco, int confirmar);
    void enviarInicializacao(const QString& disco, dominio::discos::TipoDeTabela esquema, int confirmar);
    static void esvaziar(QVBoxLayout* caixa);
    void ajustarAlturaDoHardware();

    TelaDiscos* tela;

    TabelaCyber* tabelaDiscos = nullptr;
    Rotulo* tituloDoDisco = nullptr;
    QVBoxLayout* caixaNotas = nullptr;
    QVBoxLayout* caixaHardware = nullptr;
    QScrollArea* rolagemHardware = nullptr;
    TabelaCyber* tabelaParticoes = nullptr;
    BotaoCyber* botaoPreparar = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    BotaoCyber* botaoLimpar = nullptr;

    QList<dominio::discos::Disco> discos;
    QList<dominio::discos::MontagemDisco> montagens;
    dominio::discos::Info info;
    QString discoEscolhido;
};

} // namespace zuna
