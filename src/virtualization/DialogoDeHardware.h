#pragma once

#include "shell/Dialogo.h"
#include "virtualization/Virtualizacao.h"

#include <QList>
#include <QString>

#include <utility>

class QComboBox;

namespace zuna {

class CampoCyber;

// What the hardware editor's form holds when "Fazer" is pressed, as its check
// reads it. A choice the form does not have (no disk, no card, no image, no
// network to offer) is absent.
struct EscolhasDeHardware {
    QString acao;           // the value of "O que fazer"
    QString tamanho;        // "Tamanho (GB)" as typed
    bool temDisco = false;  // "Qual disco" is there
    int indiceDoDisco = -1; // its value; -1 when absent
    QString caminho;        // "Disco a importar (/tmp/...)" as typed
    bool temImagem = false; // "Imagem" is there
    bool temPlaca = false;  // "Qual placa" is there
    int indiceDaPlaca = -1; // its value; -1 when absent
    QString enderecoFisico; // "Endereço físico" as typed
};

// The hardware editor of one stopped machine: what it has (disks, optical
// drives, network cards) over a form that offers one change ("O que fazer")
// and every field the changes need, all shown at once and independent of one
// another. It only asks: the page that opens it confirms and sends the one
// request. It is built from a snapshot of the machine's lists, read when the
// editor opened, and keeps nothing after it closes.
class DialogoDeHardware : public Dialogo {
    Q_OBJECT
public:
    // Texts at most this many disks and cards each (the appliance carries 32
    // of each); the rest are counted in one line.
    static constexpr int kLimiteDeLinhas = 32;

    DialogoDeHardware(const dominio::virtualizacao::Maquina& maquina,
                      const QList<dominio::virtualizacao::DiscoDaMaquina>& discos, const QList<QString>& imagens,
                      const QList<dominio::virtualizacao::PlacaDaMaquina>& placas,
                      const QList<dominio::virtualizacao::RedeVirtual>& redes, QWidget* pai);

    // The line of a disk or optical drive (plain text); `curto` for the
    // "Qual disco" choice, the long form for the list.
    static QString textoDoDisco(const dominio::virtualizacao::DiscoDaMaquina& disco,
                                const QList<dominio::virtualizacao::DiscoDaMaquina>& discos, bool curto);
    // The line of a network card (plain text).
    static QString textoDaPlaca(const dominio::virtualizacao::PlacaDaMaquina& placa);
    // The changes "O que fazer" offers for these lists, (value, label), in order.
    static QList<std::pair<QString, QString>> mudancasOferecidas(
        const QList<dominio::virtualizacao::DiscoDaMaquina>& discos, const QList<QString>& imagens,
        const QList<dominio::virtualizacao::PlacaDaMaquina>& placas);
    // The form's check: "" when the change may go, else the message shown in
    // the dialog (which stays open).
    static QString conferir(const EscolhasDeHardware& escolhas,
                            const QList<dominio::virtualizacao::DiscoDaMaquina>& discos);
    // The path of a disk to import: trimmed, under /tmp/ and without a way out of it.
    static QString conferirCaminhoDeImportacao(const QString& caminho);

    // The form as it is now.
    EscolhasDeHardware escolhas() const;
    QString acao() const;
    int indiceDoDisco() const; // -1 when the machine has no disk
    int indiceDaPlaca() const; // -1 when the machine has no card
    // The shown text of the chosen "Qual disco" / "Qual placa" entry.
    QString textoDoDiscoEscolhido() const;
    QString textoDaPlacaEscolhida() const;
    QString tamanho() const; // trimmed
    QString tipoDeDisco() const;
    QString tipoDePlaca() const;
    QString caminho() const; // trimmed
    bool temImagem() const { return seletorDeImagem != nullptr; }
    QString imagem() const;
    bool temRede() const { return seletorDeRede != nullptr; }
    QString rede() const;
    QString enderecoFisico() const; // as typed

private:
    QList<dominio::virtualizacao::DiscoDaMaquina> discos;
    QComboBox* seletorDeAcao = nullptr;
    QComboBox* seletorDeDisco = nullptr;
    QComboBox* seletorDePlaca = nullptr;
    CampoCyber* campoDeTamanho = nullptr;
    QComboBox* seletorDeTipoDeDisco = nullptr;
    QComboBox* seletorDeTipoDePlaca = nullptr;
    CampoCyber* campoDeCaminho = nullptr;
    QComboBox* seletorDeImagem = nullptr;
    QComboBox* seletorDeRede = nullptr;
    CampoCyber* campoDeEndereco = nullptr;
};

} // namespace zuna
