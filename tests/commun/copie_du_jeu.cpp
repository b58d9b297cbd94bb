// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game as the two-copies test starts it: the real saves, without the windows.
#include "commun/dossier_de_jeu.h"
#include "platform/faux.h"
#include "scores/records.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

// "jouer NOM PARTIES GRAINE": games of "Le sans faute" in 5 letters in the current folder, each
// a few words found then one lost, its result entered in the best scores under NOM. Prints one
// line a game: the words found, the row of each, and whether a save failed.
int jouer(const QString& nom, int parties, int graine)
{
    FauxServices faux;
    Etat etat;
    lire_configuration(etat, faux.boites);
    QTextStream sortie(stdout);
    for (int n = 0; n < parties; ++n) {
        PartieSuivie partie { true, 5 };
        const int trouves = (n * 7 + graine) % 6;
        QStringList lignes;
        for (int mot = 0; mot < trouves; ++mot) {
            const int ligne = 1 + (n + mot + graine) % 5;
            compter_ligne_proposee(partie);
            noter_mot_trouve(etat, partie, ligne, faux.boites);
            lignes << QString::number(ligne);
        }
        compter_ligne_proposee(partie);
        noter_mot_perdu(etat, partie, faux.boites);
        // Scores of their own to each copy, so that a record tells whose it is.
        const qint64 score = qint64(trouves) * 100 + graine;
        faux.boites.reponses = { nom };
        enregistrer_record(etat, etat.records_faute5, score, faux.boites);
        sortie << score << ' ' << lignes.join(QLatin1Char(',')) << ' '
               << faux.boites.messages.size() << '\n';
        sortie.flush();
    }
    return faux.boites.messages.isEmpty() ? 0 : 1;
}

// "remplir SOURCE CIBLE": the first launch, as from the menu.
int remplir(const QString& source, const QString& cible)
{
    const Remplissage r = remplir_dossier_de_jeu(source, cible);
    if (!r.reussi)
        std::fprintf(stderr, "%s\n", qPrintable(r.erreur));
    return r.reussi ? 0 : 1;
}

// "sauver FOIS": the settings saved again and again, as by the colour window.
int sauver(int fois)
{
    FauxServices faux;
    Etat etat;
    remettre_a_zero(etat);
    for (int i = 0; i < fois; ++i) {
        etat.couleur_ecran = i;
        if (!enregistrer_configuration(etat, couleurs_en_usage(etat), faux.boites)) {
            std::fprintf(stderr, "échec de la sauvegarde %d\n", i);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() == 5 && a[1] == QLatin1String("jouer"))
        return jouer(a[2], a[3].toInt(), a[4].toInt());
    if (a.size() == 4 && a[1] == QLatin1String("remplir"))
        return remplir(a[2], a[3]);
    if (a.size() == 3 && a[1] == QLatin1String("sauver"))
        return sauver(a[2].toInt());
    std::fprintf(stderr,
        "usage: copie_du_jeu jouer NOM PARTIES GRAINE | remplir SOURCE CIBLE "
        "| sauver FOIS\n");
    return 2;
}
