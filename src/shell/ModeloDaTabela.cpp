#include "shell/ModeloDaTabela.h"

#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QBrush>

#include <algorithm>

namespace zuna {

namespace {

// A badge read aloud: its text and, as its colour says, its level: the
// badge's hint when it says more than the text ("Web: entra, mas só vê"
// for "Web"), the hint alone when it starts with the text.
QString seloFalado(const SeloDaCelula& s)
{
    const QString texto = textoMostrado(s.texto);
    const QString dica = textoMostrado(s.dica).simplified();
    if (dica.isEmpty() || dica.compare(texto, Qt::CaseInsensitive) == 0)
        return texto;
    if (dica.startsWith(texto, Qt::CaseInsensitive))
        return dica;
    return QStringLiteral("%1: %2").arg(texto, dica);
}

QString juntarCheias(const QStringList& partes)
{
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.isEmpty())
            cheias << p;
    return cheias.join(QStringLiteral(", "));
}

} // namespace

int ModeloDaTabela::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas.size());
}

int ModeloDaTabela::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : colunas;
}

Qt::ItemFlags ModeloDaTabela::flags(const QModelIndex& indice) const
{
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ModeloDaTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return secao < titulos.size() ? titulos.at(secao) : QString();
    if (orientacao == Qt::Horizontal && papel == Qt::ToolTipRole && secao < titulosInteiros.size()
        && !titulosInteiros.at(secao).isEmpty())
        return titulosInteiros.at(secao);
    // A column narrower than its title (its room given to a column cut)
    // shows it shortened: whole in its tooltip.
    if (orientacao == Qt::Horizontal && papel == Qt::ToolTipRole && secao < titulos.size()
        && !titulos.at(secao).isEmpty())
        return titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloDaTabela::nota(int linha) const
{
    return linha >= 0 && linha < linhas.size() && linhas.at(linha).nota;
}

QString ModeloDaTabela::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0)
        return {};
    const QStringList& textos = linhas.at(linha).textos;
    return coluna < textos.size() ? textos.at(coluna) : QString();
}

QList<SeloDaCelula> ModeloDaTabela::selosDe(int linha, int coluna) const
{
    const auto it = selos.constFind(coluna);
    if (it == selos.constEnd() || !*it || nota(linha) || linha < 0 || linha >= linhas.size())
        return {};
    return (*it)(linha);
}

QList<AcaoDaLinha> ModeloDaTabela::acoesDe(int linha, int coluna) const
{
    const auto it = acoes.constFind(coluna);
    if (it == acoes.constEnd() || !*it || nota(linha) || linha < 0 || linha >= linhas.size())
        return {};
    QList<AcaoDaLinha> daLinha = (*it)(linha);
    if (idsRepetidos.isEmpty() || !idDaLinha)
        return daLinha;
    const QString id = idDaLinha(linha);
    if (!idsRepetidos.contains(id))
        return daLinha;
    // Another row holds the same id: whatever this row's action sends by
    // it could land on the other record.
    for (AcaoDaLinha& a : daLinha) {
        // Its words stay what it does ("Desligar esta regra"), the hint's
        // first clause as an enabled action's are; the hint says why not.
        if (a.oQueFaz.isEmpty())
            a.oQueFaz = a.habilitada && !a.dica.isEmpty() ? a.dica.section(QStringLiteral(" — "), 0, 0) : a.texto;
        a.habilitada = false;
        a.dica = QStringLiteral("%1: outra linha desta lista tem o mesmo id (%2), e a ação poderia cair no "
                                "registro dela. Recarregue a lista.")
                     .arg(a.texto.isEmpty() ? a.oQueFaz : a.texto, textoComPontas(id, 40));
    }
    return daLinha;
}

MarcaDaCelula ModeloDaTabela::marcaDe(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0)
        return {};
    const QList<MarcaDaCelula>& marcas = linhas.at(linha).marcas;
    return coluna < marcas.size() ? marcas.at(coluna) : MarcaDaCelula();
}

QString ModeloDaTabela::sufixoDe(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0)
        return {};
    return linhas.at(linha).sufixos.value(coluna);
}

QString ModeloDaTabela::sinalDe(int linha, int coluna) const
{
    const QString sinal = marcaDe(linha, coluna).sinal;
    const QString sufixo = sufixoDe(linha, coluna);
    if (sufixo.isEmpty())
        return sinal;
    const QString& t = texto(linha, coluna);
    return t.endsWith(sufixo + sinal) ? sufixo + sinal : sinal;
}

std::optional<int> ModeloDaTabela::tom(int linha, int coluna) const
{
    const LinhaDaTabela& l = linhas.at(linha);
    if (coluna < l.tons.size() && l.tons.at(coluna))
        return int(*l.tons.at(coluna));
    return std::nullopt;
}

QColor ModeloDaTabela::cor(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || coluna < 0)
        return {};
    if (const auto t = tom(linha, coluna))
        return corDoTom(*t);
    const LinhaDaTabela& l = linhas.at(linha);
    return coluna < l.cores.size() ? l.cores.at(coluna) : QColor();
}

QColor ModeloDaTabela::corDoTom(int tom)
{
    const Tema* t = Tema::instancia();
    switch (tom) {
    case Rotulo::Ciano: return t->ciano();
    case Rotulo::Magenta: return t->magenta();
    case Rotulo::Roxo: return t->roxo();
    case Rotulo::Texto: return t->texto();
    case Rotulo::Fraco: return t->textoFraco();
    case Rotulo::Ok: return t->ok();
    case Rotulo::Atencao: return t->atencao();
    case Rotulo::Perigo: return t->perigo();
    }
    return QColor();
}

void ModeloDaTabela::lerMarca(int linha, int coluna, QStringList& partes) const
{
    // Read aloud, a mark is its words, never its sign.
    const MarcaDaCelula m = marcaDe(linha, coluna);
    if (m.vazia())
        return;
    QString& texto = partes.first();
    if (texto.endsWith(m.sinal))
        texto.chop(m.sinal.size());
    partes << m.palavras;
}

QString ModeloDaTabela::textoFalado(int linha, int coluna, bool emVoz) const
{
    // What Qt lays out, paints and reads aloud: a long text bounded first,
    // never copied whole at each repaint.
    QStringList partes{textoMostrado(texto(linha, coluna))};
    if (emVoz)
        lerMarca(linha, coluna, partes);
    if (acoes.contains(coluna)) {
        for (const AcaoDaLinha& a : acoesDe(linha, coluna))
            partes << textoMostrado(a.texto);
    } else if (selos.contains(coluna)) {
        for (const SeloDaCelula& s : selosDe(linha, coluna))
            partes << (emVoz ? seloFalado(s) : textoMostrado(s.texto));
    }
    return juntarCheias(partes);
}

QString ModeloDaTabela::acoesFaladas(int linha, int coluna) const
{
    QStringList partes{textoMostrado(texto(linha, coluna))};
    lerMarca(linha, coluna, partes);
    const QString nome = nomeDaLinha ? nomeDaLinha(linha) : QString();
    for (const AcaoDaLinha& a : acoesDe(linha, coluna)) {
        // A switch is heard with its state, as its painted tick shows it.
        if (a.forma == AcaoDaLinha::Forma::Caixa)
            partes << QStringLiteral("%1: %2").arg(
                a.entradaNaLinha(nome), a.marcada ? QStringLiteral("marcado") : QStringLiteral("não marcado"));
        else
            partes << a.entradaNaLinha(nome);
    }
    return juntarCheias(partes);
}

QVariant ModeloDaTabela::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= linhas.size())
        return {};
    const int linha = indice.row();
    const int coluna = indice.column();
    const LinhaDaTabela& l = linhas.at(linha);
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (l.nota && coluna > 0)
            return QString();
        // Read aloud, a cell is one clean line (TextoSeguro.h).
        if (papel == Qt::AccessibleTextRole)
            return textoLimpo(acoes.contains(coluna) ? acoesFaladas(linha, coluna) : textoFalado(linha, coluna, true));
        return textoFalado(linha, coluna);
    case Qt::ToolTipRole:
        if (coluna < l.dicas.size() && !l.dicas.at(coluna).isEmpty())
            return l.dicas.at(coluna);
        return texto(linha, coluna);
    case Qt::AccessibleDescriptionRole: {
        // The hints joined only as far as they are read: a hint may quote a
        // long appliance text, and this is asked at every paint.
        QString dicas;
        const auto juntar = [&dicas](const QString& dica) {
            if (dica.isEmpty() || dicas.size() >= kLetrasMostradas)
                return;
            if (!dicas.isEmpty())
                dicas += QLatin1String(", ");
            dicas += QStringView(dica).left(kLetrasMostradas - dicas.size());
        };
        if (acoes.contains(coluna))
            for (const AcaoDaLinha& a : acoesDe(linha, coluna))
                juntar(a.dica);
        else if (coluna < l.dicas.size())
            juntar(l.dicas.at(coluna));
        return textoLimpo(dicas, true);
    }
    case Qt::ForegroundRole: {
        const QColor c = cor(linha, coluna);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case TabelaCyber::kPapelDoTom:
        if (const auto t = tom(linha, coluna))
            return *t;
        return {};
    case Qt::UserRole: return coluna == 0 ? l.dado : QVariant();
    default: return {};
    }
}

void ModeloDaTabela::reiniciar(QList<LinhaDaTabela>& novas)
{
    beginResetModel();
    std::swap(linhas, novas);
    esquecerMedidas();
    endResetModel();
}

ModeloDaTabela::TextosDaColuna ModeloDaTabela::textosDaColuna(int coluna) const
{
    // Shared copies of the texts and the signs of their marks: the cleaning
    // and the sorts run wherever the caller says.
    TextosDaColuna t;
    t.textos.reserve(linhas.size());
    for (int l = 0; l < linhas.size(); ++l) {
        if (linhas.at(l).nota) {
            t.textos << QString();
            t.sinais << QString();
            continue;
        }
        t.textos << texto(l, coluna);
        t.sinais << sinalDe(l, coluna);
    }
    return t;
}

QList<corte::Diferenca> ModeloDaTabela::diferencasDosTextos(const TextosDaColuna& t)
{
    // The texts as the cells show them: one clean line, bounded. A mark's
    // sign after a text is no part of it: it stays whole after the cut.
    QStringList mostrados;
    mostrados.reserve(t.textos.size());
    for (qsizetype l = 0; l < t.textos.size(); ++l) {
        QString mostrado = textoLimpo(t.textos.at(l), true).section(QLatin1Char('\n'), 0, 0);
        const QString& sinal = t.sinais.at(l);
        if (!sinal.isEmpty() && mostrado.size() > sinal.size() && mostrado.endsWith(sinal))
            mostrado.chop(sinal.size());
        mostrados << mostrado;
    }
    return corte::diferencasDaColuna(mostrados);
}

corte::Diferenca ModeloDaTabela::diferencaDe(int linha, int coluna) const
{
    if (linha < 0 || linha >= linhas.size() || linhas.size() > kLinhasComDiferenca)
        return {};
    auto achada = diferencas.constFind(coluna);
    if (achada == diferencas.constEnd()) {
        if (linhas.size() > kLinhasComDiferencaNaHora) {
            // Thousands of rows: cleaned and sorted twice, their texts would
            // hold the event loop for as long as they are long; a pool
            // thread does it, the cells cut by their kind meanwhile.
            if (!diferencasPendentes.contains(coluna))
                const_cast<ModeloDaTabela*>(this)->calcularEmSegundoPlano(coluna);
            return {};
        }
        achada = diferencas.insert(coluna, diferencasDosTextos(textosDaColuna(coluna)));
    }
    return achada->value(linha);
}

void ModeloDaTabela::calcularEmSegundoPlano(int coluna)
{
    const int pedido = ++ultimoPedidoDeDiferencas;
    diferencasPendentes.insert(coluna, pedido);
    tabelaEmLote::montarEmSegundoPlano<QList<corte::Diferenca>>(
        this, [textos = textosDaColuna(coluna)] { return diferencasDosTextos(textos); },
        [this, coluna, pedido](QList<corte::Diferenca>& prontas) {
            // The rows changed since it was asked (or the column was asked
            // again): what it worked out belongs to no row shown.
            if (diferencasPendentes.value(coluna) != pedido) {
                tabelaEmLote::soltarEmSegundoPlano(std::move(prontas));
                return;
            }
            diferencasPendentes.remove(coluna);
            diferencas.insert(coluna, std::move(prontas));
            if (diferencasProntas)
                diferencasProntas();
        });
}

void ModeloDaTabela::esquecerDiferencas()
{
    // What a pool thread still works out for the old rows is let go when it comes.
    diferencas.clear();
    diferencasPendentes.clear();
}

void ModeloDaTabela::tirarDoComeco(int quantas)
{
    if (quantas <= 0)
        return;
    esquecerDiferencas();
    beginRemoveRows(QModelIndex(), 0, quantas - 1);
    linhas.remove(0, quantas);
    medidasAte = qMax<qsizetype>(0, medidasAte - quantas);
    endRemoveRows();
}

void ModeloDaTabela::acrescentar(QList<LinhaDaTabela>& novas, qsizetype primeira)
{
    const qsizetype quantas = novas.size() - primeira;
    if (quantas <= 0)
        return;
    esquecerDiferencas();
    beginInsertRows(QModelIndex(), int(linhas.size()), int(linhas.size() + quantas - 1));
    linhas.reserve(linhas.size() + quantas);
    if (novas.isDetached()) {
        for (qsizetype i = primeira; i < novas.size(); ++i)
            linhas.append(std::move(novas[i]));
    } else { // the caller keeps its list
        for (qsizetype i = primeira; i < novas.size(); ++i)
            linhas.append(novas.at(i));
    }
    endInsertRows();
}

void ModeloDaTabela::mudarColunas(int quantas)
{
    if (quantas == colunas)
        return;
    esquecerMedidas();
    if (quantas > colunas) {
        beginInsertColumns(QModelIndex(), colunas, quantas - 1);
        colunas = quantas;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), quantas, colunas - 1);
        colunas = quantas;
        endRemoveColumns();
    }
}

void ModeloDaTabela::mudouTitulos()
{
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, colunas - 1));
}

void ModeloDaTabela::mudouColuna(int coluna)
{
    diferencas.remove(coluna);
    diferencasPendentes.remove(coluna);
    if (coluna < colunas && !linhas.isEmpty())
        emit dataChanged(index(0, coluna), index(int(linhas.size()) - 1, coluna));
}

} // namespace zuna
