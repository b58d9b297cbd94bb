// SPDX-License-Identifier: GPL-3.0-or-later
// The edited list's model: a word is made into text only when the view shows it.
#include "words/modele_mots.h"

#include "commun/texte.h"

void ModeleMots::remplir(int L, QByteArray mots)
{
    // The length and the bytes change inside one reset, since rowCount divides one by the other.
    beginResetModel();
    L_ = L;
    mots_ = std::move(mots);
    endResetModel();
}

void ModeleMots::vider()
{
    remplir(0, QByteArray());
}

bool ModeleMots::ajouter(const QString& mot)
{
    bool complet = true;
    const QByteArray octets = vers_cp1252(mot, &complet);
    // Without the zero test, an empty word would match the length of an emptied model.
    if (L_ == 0 || !complet || octets.size() != L_)
        return false;
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    mots_ += octets;
    endInsertRows();
    return true;
}

void ModeleMots::retirer(int ligne)
{
    // An out-of-range row is ignored, so the view is never told of a removal that does not happen.
    if (ligne < 0 || ligne >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), ligne, ligne);
    // With five letters, row 2 starts at byte 10; later words move down one row.
    mots_.remove(qsizetype(ligne) * L_, L_);
    endRemoveRows();
}

QString ModeleMots::mot(int ligne) const
{
    if (ligne < 0 || ligne >= rowCount())
        return QString();
    return depuis_cp1252(mots_.mid(qsizetype(ligne) * L_, L_));
}

int ModeleMots::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, and the zero test avoids a division by zero.
    return parent.isValid() || L_ == 0 ? 0 : int(mots_.size() / L_);
}

QVariant ModeleMots::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.parent().isValid())
        return QVariant();
    return mot(index.row());
}
