// SPDX-License-Identifier: GPL-3.0-or-later
// The edited list behind List1: the words as plain Windows-1252 bytes, a few bytes a word.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>

class ModeleMots : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The words of length L, L bytes each, one after the other (see charger_liste_cp1252).
    void remplir(int L, QByteArray mots);
    void vider();
    // False when the word is not L characters of Windows-1252.
    bool ajouter(const QString& mot);
    void retirer(int ligne);

    int longueur() const { return L_; }
    const QByteArray& octets() const { return mots_; }
    QString mot(int ligne) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int L_ = 0;
    QByteArray mots_;
};
