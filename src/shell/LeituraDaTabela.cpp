#include "shell/LeituraDaTabela.h"

namespace zuna::leituraDaTabela {

void marcarFalha(const QList<QPointer<TabelaCyber>>& tabelas, const QString& erro)
{
    for (const QPointer<TabelaCyber>& tabela : tabelas) {
        if (!tabela)
            continue;
        // Reading still (no fill since it was emptied), or saying an earlier
        // failure: neither its rows nor its empty text after a good read.
        const bool falhouAntes =
            tabela->rowCount() == 0 && !tabela->lendo() && tabela->mensagemMostrada() != tabela->mensagemVazia();
        if (tabela->lendo() || falhouAntes)
            tabela->marcarFalhaDeLeitura(erro);
        else if (tabela->rowCount() > 0)
            tabela->marcarLeituraAntiga(erro);
    }
}

namespace {
constexpr char kMudadaDesdeALeitura[] = "zunaMudadaDesdeALeitura";
} // namespace

void marcarMudanca(QWidget* raiz)
{
    for (TabelaCyber* tabela : raiz->findChildren<TabelaCyber*>()) {
        tabela->setProperty(kMudadaDesdeALeitura, true);
        tabela->lembrarLinhasAntesDaMudanca();
    }
}

void semLeitura(TabelaCyber* tabela, const QString& mensagem)
{
    tabela->definirMensagemVazia(mensagem);
    // Neither reading nor an older read's failure: nothing reads it now.
    if (tabela->rowCount() == 0)
        tabela->preencherEmLote({});
}

QString listaNaoLida(const QString& lista, const QString& erro)
{
    if (erro.trimmed().isEmpty())
        return QStringLiteral("Não foi possível ler %1.").arg(lista);
    return QStringLiteral("Não foi possível ler %1: %2").arg(lista, erro);
}

TabelasDaLeitura::TabelasDaLeitura(std::initializer_list<TabelaCyber*> lista)
{
    for (TabelaCyber* tabela : lista) {
        tabelas.append(tabela);
        depoisDeMudanca.append(tabela->property(kMudadaDesdeALeitura).toBool());
        tabela->setProperty(kMudadaDesdeALeitura, QVariant());
        // Let go meanwhile: this read is no longer the one it waits for.
        soltura.append(QObject::connect(tabela, &TabelaCyber::listaSolta,
                                        [this, i = tabelas.size() - 1] { tabelas[i] = nullptr; }));
    }
}

TabelasDaLeitura::~TabelasDaLeitura()
{
    for (const QMetaObject::Connection& c : std::as_const(soltura))
        QObject::disconnect(c);
}

void TabelasDaLeitura::falhou(const QString& erro)
{
    // Rows a change made stale are not kept as if they were still true.
    for (qsizetype i = 0; i < tabelas.size(); ++i)
        if (tabelas.at(i) && depoisDeMudanca.at(i) && tabelas.at(i)->rowCount() > 0)
            tabelas.at(i)->limparLendo();
    marcarFalha(tabelas, erro);
}

QString semALista(const TabelaCyber* tabela, const QString& lista, const QString& enquantoLe)
{
    return semALeitura(tabela && tabela->leituraFalhou(), lista, enquantoLe);
}

QString semALeitura(bool falhou, const QString& oQue, const QString& enquantoLe)
{
    if (!falhou)
        return enquantoLe;
    return QStringLiteral("Não foi possível ler %1; nada foi enviado. Saia desta tela e volte a ela para ler de novo.")
        .arg(oQue);
}

} // namespace zuna::leituraDaTabela
