#include "shell/ModeloDaTabela.h"

#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QBrush>

namespace zuna {

namespace {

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
    return (*it)(linha);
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

QString ModeloDaTabela::textoFalado(int linha, int coluna) const
{
    // What Qt lays out, paints and reads aloud: a long text bounded first,
    // never copied whole at each repaint.
    QStringList partes{textoMostrado(texto(linha, coluna))};
    if (acoes.contains(coluna)) {
        for (const AcaoDaLinha& a : acoesDe(linha, coluna))
            partes << textoMostrado(a.texto);
    } else if (selos.contains(coluna)) {
        for (const SeloDaCelula& s : selosDe(linha, coluna))
            partes << textoMostrado(s.texto);
    }
    return juntarCheias(partes);
}

QString ModeloDaTabela::acoesFaladas(int linha, int coluna) const
{
    QStringList partes{textoMostrado(texto(linha, coluna))};
    const QString nome = nomeDaLinha ? nomeDaLinha(linha) : QString();
    for (const AcaoDaLinha& a : acoesDe(linha, coluna))
        partes << a.entradaNaLinha(nome);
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
            return textoLimpo(acoes.contains(coluna) ? acoesFaladas(linha, coluna) : textoFalado(linha, coluna));
        return textoFalado(linha, coluna);
    case Qt::ToolTipRole:
        if (coluna < l.dicas.size() && !l.dicas.at(coluna).isEmpty())
            return l.dicas.at(coluna);
        return texto(linha, coluna);
    case Qt::AccessibleDescriptionRole: {
        QStringList dicas;
        if (acoes.contains(coluna))
            for (const AcaoDaLinha& a : acoesDe(linha, coluna))
                dicas << a.dica;
        else if (coluna < l.dicas.size())
            dicas << l.dicas.at(coluna);
        return textoLimpo(juntarCheias(dicas), true);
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

void ModeloDaTabela::tirarDoComeco(int quantas)
{
    if (quantas <= 0)
        return;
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
    if (coluna < colunas && !linhas.isEmpty())
        emit dataChanged(index(0, coluna), index(int(linhas.size()) - 1, coluna));
}

} // namespace zuna
