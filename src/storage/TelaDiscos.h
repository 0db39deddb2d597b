#pragma once

#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "storage/Discos.h"

#include <functional>

namespace zuna {

class Abas;
class AbaDiscos;
class AbaSaude;
class LinhaDeAviso;
class PainelZfs;

// The "discos" screen: one panel with the tabs "Discos" (disks, partitions and
// their changes), "ZFS" (the ZFS panel) and "S.M.A.R.T." (disk health), one
// status line for all three, and the completion every disk change ends in.
class TelaDiscos : public Tela {
    Q_OBJECT
    friend class TesteTelaDiscos;
    friend class TesteMudancasDeDisco;
    friend class TesteAbaSaude;

public:
    // A change the appliance may refuse until it is confirmed: the disk it acts
    // on and the same request again with "confirmar" 1.
    struct Reenvio {
        QString disco;
        std::function<void()> enviar;
        bool valido() const { return !disco.isEmpty() && enviar; }
    };

    explicit TelaDiscos(QWidget* pai = nullptr);

    void aoEntrar() override;

    // Reloads what the current tab shows; also after every change.
    void recarregar();
    // The status line: shown while it holds text.
    void mostrarStatus(const QString& texto, Rotulo::Cor cor);

    // The completion of every disk change. A confirmation code
    // ("precisa_confirmar", "dados_no_disco_cru") on a change that handed its
    // resend asks for the typed disk name and sends that same request again;
    // on any other change it is an ordinary error.
    void aoConcluir(bool ok, const QString& mensagem, const QString& erro, const QString& codigo,
                    const Reenvio& reenvio = {});
    // The change callback that ends in aoConcluir with `reenvio`.
    dominio::discos::AoAlterar concluir(Reenvio reenvio = {});
    // The typed confirmation before a resend: true when the user typed `disco`.
    bool confirmarReenvio(const QString& erro, const QString& disco);

    // "> texto", size 13, bold, with the neon halo.
    static Rotulo* tituloDeSecao(const QString& texto, Rotulo::Cor cor);
    // The typed confirmation of every destructive change; true when confirmed.
    // `texto` is rich text: values in it must already be escaped.
    static bool confirmarApagamento(QWidget* pai, const QString& titulo, const QString& texto,
                                    const QString& palavra);

private:
    void montar();

    LinhaDeAviso* status = nullptr;
    Abas* abas = nullptr;
    AbaDiscos* abaDiscos = nullptr;
    PainelZfs* painelZfs = nullptr;
    AbaSaude* abaSaude = nullptr;
};

} // namespace zuna
