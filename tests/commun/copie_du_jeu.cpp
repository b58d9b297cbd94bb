// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game as the two-copies test starts it: the real saves, without the windows.
#include "commun/dossier_de_jeu.h"
#include "platform/faux.h"
#include "scores/enregistrements_differes.h"
#include "scores/records.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "settings/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// The other copy of "jouer" or "sauver" saves without a pause, which a player never does: on a
// busy machine it may hold the lock for seconds on end. What is left at the end waits for it
// (the game would tell its player after 2 s, and wait all the same).
constexpr int ATTENTE_FIN_MS = 60000;

// 0 when no box was shown; otherwise 1, each box's text on the error output.
int sans_message(const FaussesBoites& boites)
{
    for (const FaussesBoites::Message& m : boites.messages)
        std::fprintf(stderr, "message : %s\n", qPrintable(m.texte));
    return boites.messages.isEmpty() ? 0 : 1;
}

// "jouer NOM PARTIES GRAINE": games of "Le sans faute" in 5 letters in the current folder, each
// a few words found then one lost, its result entered in the best scores under NOM. Prints one
// line a game: the words found, the row of each, and whether a save failed.
int jouer(const QString& nom, int parties, int graine)
{
    FauxServices faux;
    Etat etat;
    lire_configuration(etat, faux.boites);
    // As the game: a save that waited for the other copy's lock is saved at the end.
    EnregistrementsDifferes differes(etat, faux.boites);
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
    differes.terminer(ATTENTE_FIN_MS);
    return sans_message(faux.boites);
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
    EnregistrementsDifferes differes(etat, faux.boites);
    for (int i = 0; i < fois; ++i) {
        etat.couleur_ecran = i;
        if (!enregistrer_configuration(etat, couleurs_en_usage(etat), faux.boites)) {
            std::fprintf(stderr, "échec de la sauvegarde %d\n", i);
            return 1;
        }
    }
    differes.terminer(ATTENTE_FIN_MS);
    return sans_message(faux.boites);
}

// The boxes of a copy that the test reads: each message is a line "message TEXT" at once.
class BoitesLues : public FaussesBoites
{
public:
    void message(const QString& texte, const QString& titre, Icone icone) override
    {
        FaussesBoites::message(texte, titre, icone);
        QString ligne = texte;
        ligne.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::printf("message %s\n", qPrintable(ligne));
        std::fflush(stdout);
    }
};

// "copie NOM GRAINE REGLAGES PARTIES": a copy as the game runs it, on an event loop with its
// deferred saves. Each game changes settings of its own first and saves each, as the window
// that changes it does: "couleur" (the colour window: the screen colour), "sons" (the sound
// window: the empty square's sound and the switch), "contraste", "clavier" or "retaper" (an
// option's check item, off at the first game, then on and off in turn); REGLAGES names them,
// separated by commas. Then it plays as "jouer" does. It prints a line a game: its score, the
// rows of its words, its messages so far, the longest save in milliseconds, and the settings,
// separated by semicolons. After PARTIES games (0: none is the limit) it prints "fini"; a line
// "fermer" on its input ends it as the game ends: what waits is saved first.
int copie(const QString& nom, int graine, const QString& reglages, int parties)
{
    BoitesLues boites;
    Etat etat;
    lire_configuration(etat, boites);
    appliquer_preferences(lire_preferences(), etat);
    EnregistrementsDifferes differes(etat, boites);
    qint64 plus_long = 0;
    const auto mesurer = [&](const std::function<void()>& sauver) {
        QElapsedTimer t;
        t.start();
        sauver();
        plus_long = std::max(plus_long, t.elapsed());
    };
    const std::pair<QString, bool Etat::*> options[] = {
        { QStringLiteral("contraste"), &Etat::contraste_eleve },
        { QStringLiteral("clavier"), &Etat::clavier_lettres },
        { QStringLiteral("retaper"), &Etat::retaper_mot_invalide },
    };
    int n = 0;
    QTimer partie;
    partie.setInterval(0);
    QObject::connect(&partie, &QTimer::timeout, [&] {
        QStringList valeurs;
        for (const QString& reglage : reglages.split(QLatin1Char(','))) {
            if (reglage == QLatin1String("couleur")) {
                etat.couleur_ecran = 1000 * graine + n;
                valeurs << QString::number(etat.couleur_ecran);
                mesurer([&] { enregistrer_configuration(etat, couleurs_en_usage(etat), boites); });
            } else if (reglage == QLatin1String("sons")) {
                etat.son_vide = QStringLiteral("%1-%2.son").arg(nom).arg(n);
                etat.sons_off = n % 2 ? -1 : 0;
                valeurs << etat.son_vide + QLatin1Char(',') + QString::number(etat.sons_off);
                mesurer([&] { enregistrer_configuration(etat, couleurs_en_usage(etat), boites); });
            } else {
                for (const auto& [cle, option] : options) {
                    if (cle == reglage) {
                        etat.*option = n % 2 == 1;
                        valeurs << QString::number(int(etat.*option));
                        mesurer([&] { enregistrer_preferences(etat, boites); });
                    }
                }
            }
        }
        const QString valeur = valeurs.join(QLatin1Char(';'));
        PartieSuivie suivie { true, 5 };
        const int trouves = (n * 7 + graine) % 6;
        QStringList lignes;
        for (int mot = 0; mot < trouves; ++mot) {
            const int ligne = 1 + (n + mot + graine) % 5;
            compter_ligne_proposee(suivie);
            mesurer([&] { noter_mot_trouve(etat, suivie, ligne, boites); });
            lignes << QString::number(ligne);
        }
        compter_ligne_proposee(suivie);
        mesurer([&] { noter_mot_perdu(etat, suivie, boites); });
        const qint64 score = qint64(trouves) * 100 + graine;
        boites.reponses = { nom };
        mesurer([&] { enregistrer_record(etat, etat.records_faute5, score, boites); });
        std::printf("%lld %s %lld %lld %s\n", static_cast<long long>(score),
            qPrintable(lignes.join(QLatin1Char(','))),
            static_cast<long long>(boites.messages.size()), static_cast<long long>(plus_long),
            qPrintable(valeur));
        if (++n == parties) {
            partie.stop();
            std::printf("fini\n");
        }
        std::fflush(stdout);
    });
    partie.start();
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
            return;
        partie.stop();
        entree.setEnabled(false);
        differes.terminer(500);
        std::printf("enregistre\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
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
    if (a.size() == 6 && a[1] == QLatin1String("copie"))
        return copie(a[2], a[3].toInt(), a[4], a[5].toInt());
    std::fprintf(stderr,
        "usage: copie_du_jeu jouer NOM PARTIES GRAINE | remplir SOURCE CIBLE "
        "| sauver FOIS | copie NOM GRAINE REGLAGE[,REGLAGE…] PARTIES\n");
    return 2;
}
