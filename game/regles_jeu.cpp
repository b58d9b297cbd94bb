// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a game, without any window.
#include "game/regles_jeu.h"

#include "commun/etat.h"
#include "words/accents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

bool lettre_deja_vue(const QString& mot_cherche, const QString& lettres_vues, QStringView c)
{
    if (c.isEmpty())
        return true;
    // A list may hold accented words, which the plain letters of the boxes find.
    const QString lettre = sans_accents(c);
    return !sans_accents(mot_cherche).contains(lettre)
        || sans_accents(lettres_vues).contains(lettre);
}

bool lettre_deja_vue(const Etat& etat, QStringView c)
{
    return lettre_deja_vue(etat.mot_cherche, etat.lettres_vues, c);
}

Marque marquer_colonne(
    const QString& mot_cherche, QString& lettres_vues, int i, const QString& texte)
{
    // Red compares the whole box: a box holding two characters is never red.
    const bool rouge = texte.size() == 1 && i < mot_cherche.size()
        && sans_accent(texte[0]) == sans_accent(mot_cherche[i]);
    const QStringView c = QStringView(texte).left(1);
    const Marque marque = rouge                          ? Marque::Rouge
        : !lettre_deja_vue(mot_cherche, lettres_vues, c) ? Marque::Jaune
                                                         : Marque::Aucune;
    if (marque != Marque::Aucune && i < lettres_vues.size())
        lettres_vues[i] = sans_accent(c[0]);
    return marque;
}

bool mot_devine(const QString& proposition, const QString& mot_cherche)
{
    return meme_mot_sans_accents(proposition, mot_cherche);
}

namespace {

QList<Marque> marquer_exactement(const QString& mot_cherche, const QStringList& textes)
{
    const QString mot = sans_accents(mot_cherche);
    QList<Marque> marques(textes.size(), Marque::Aucune);
    QList<bool> prise(mot.size(), false); // the copies of the word that gave a mark
    for (qsizetype i = 0; i < textes.size() && i < mot.size(); ++i) {
        if (textes[i].size() == 1 && sans_accent(textes[i][0]) == mot[i]) {
            marques[i] = Marque::Rouge;
            prise[i] = true;
        }
    }
    for (qsizetype i = 0; i < textes.size(); ++i) {
        if (marques[i] != Marque::Aucune || textes[i].isEmpty())
            continue;
        const QChar c = sans_accent(textes[i][0]);
        for (qsizetype k = 0; k < mot.size(); ++k) {
            if (!prise[k] && mot[k] == c) {
                prise[k] = true;
                marques[i] = Marque::Jaune;
                break;
            }
        }
    }
    return marques;
}

} // namespace

QList<Marque> marquer_proposition(
    const QString& mot_cherche, const QStringList& textes, Marquage marquage)
{
    if (marquage == Marquage::Exacte)
        return marquer_exactement(mot_cherche, textes);
    QString lettres_vues(textes.size(), QLatin1Char('*'));
    QList<Marque> marques;
    for (int i = 0; i < textes.size(); ++i)
        marques.append(marquer_colonne(mot_cherche, lettres_vues, i, textes[i]));
    return marques;
}

qint32 couleur_de_code(qint16 code, qint32 couleur_fond_texte, bool contraste_eleve)
{
    if (contraste_eleve && code == COULEUR_ROUGE)
        return RGB_ORANGE_CONTRASTE;
    if (contraste_eleve && code == COULEUR_JAUNE)
        return RGB_BLEU_CONTRASTE;
    constexpr auto rgb = [](int r, int g, int b) { return qint32(r + 256 * g + 65536 * b); };
    static constexpr std::array<qint32, 16> palette = {
        rgb(0, 0, 0),
        rgb(0, 0, 128),
        rgb(0, 128, 0),
        rgb(0, 128, 128),
        rgb(128, 0, 0),
        rgb(128, 0, 128),
        rgb(128, 128, 0),
        rgb(192, 192, 192),
        rgb(128, 128, 128),
        rgb(0, 0, 255),
        rgb(0, 255, 0),
        rgb(0, 255, 255),
        rgb(255, 0, 0),
        rgb(255, 0, 255),
        rgb(255, 255, 0),
        rgb(255, 255, 255),
    };
    if (code == COULEUR_NEUTRE)
        return couleur_fond_texte;
    return code >= 0 && code < 16 ? palette[code] : RGB_NOIR;
}

QList<QRect> formes_de_marque(Marque marque, int cote)
{
    // Both keep clear of the middle, where the letter's ink is: with the outline the border is
    // three pixels thick, and a row of the fill still parts it from the top of a capital.
    constexpr int EPAISSEUR = 2;
    constexpr int POINT = 4;
    switch (marque) {
    case Marque::Rouge: {
        const int interieur = cote - 2;
        const int bas = cote - 1 - EPAISSEUR;
        const int cote_vertical = interieur - 2 * EPAISSEUR;
        return { QRect(1, 1, interieur, EPAISSEUR), QRect(1, bas, interieur, EPAISSEUR),
            QRect(1, 1 + EPAISSEUR, EPAISSEUR, cote_vertical),
            QRect(bas, 1 + EPAISSEUR, EPAISSEUR, cote_vertical) };
    }
    case Marque::Jaune: {
        // A square with its corners cut reads as a dot at this size.
        const int gauche = cote - 2 - POINT;
        return { QRect(gauche + 1, 2, POINT - 2, POINT), QRect(gauche, 3, POINT, POINT - 2) };
    }
    case Marque::Aucune:
        break;
    }
    return {};
}

bool sons_actifs(qint16 sons_off)
{
    return sons_off != -1;
}

qint16 arrondir_temps(double secondes)
{
    constexpr double bas = std::numeric_limits<qint16>::min();
    constexpr double haut = std::numeric_limits<qint16>::max();
    if (std::isnan(secondes))
        return 0;
    double entier = std::floor(secondes);
    const double reste = secondes - entier;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0))
        entier += 1;
    return static_cast<qint16>(std::clamp(entier, bas, haut));
}

double duree_depuis(qint32 t_debut, double maintenant)
{
    constexpr double JOUR = 86400.0;
    double duree = maintenant - t_debut;
    // t_debut is the clock rounded to a second, so it may lie up to half a second ahead.
    if (duree < -1.0)
        duree += JOUR;
    return duree;
}

qint16 temps_apres_mot(qint16 temps, qint32 t_debut, double maintenant, qint16 essai, bool sons)
{
    qint16 t = arrondir_temps(temps + duree_depuis(t_debut, maintenant));
    if (sons)
        t = arrondir_temps(t - essai * DEDUCTION_PAR_LIGNE);
    return t;
}

QString texte_temps(qint16 temps)
{
    return QString::number(temps) + QStringLiteral(" s");
}

qint32 couleur_temps(qint16 temps, qint32 couleur_texte)
{
    if (couleur_texte != 0)
        return couleur_texte;
    return temps < 0 ? RGB_VERT_CLAIR : RGB_NOIR;
}
