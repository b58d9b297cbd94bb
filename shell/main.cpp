// SPDX-License-Identifier: GPL-3.0-or-later
// The program: builds the real services and the state once, then opens the main window.
#include "commun/dossier_de_jeu.h"
#include "commun/etat.h"
#include "game/jour.h"
#include "platform/adaptateurs_qt.h"
#include "platform/annonces_qt.h"
#include "platform/son_differe.h"
#include "scores/enregistrements_differes.h"
#include "shell/demarrage.h"
#include "shell/form3.h"
#include "words/acceptes.h"
#include "words/editeur_listes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tirvane"));
    QApplication::setApplicationVersion(version.trimmed());
    // The desktop entry's name, so that a desktop shows the window under its menu icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TIRVANE_ID));

    // The game speaks French whatever the desktop's language: Qt's own buttons too.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator traduction_qt;
    if (traduction_qt.load(
            QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Jeu de mots en français. Sans option, le jeu "
                                                     "travaille dans le dossier de jeu du joueur."));
    const QCommandLineOption dossier_de_jeu(QStringLiteral("dossier-de-jeu"),
        QStringLiteral("Travaille dans le dossier de jeu du joueur ($XDG_DATA_HOME/tirvane, "
                       "~/.local/share/tirvane par défaut), créé et complété au besoin des "
                       "fichiers livrés (ce que fait le jeu sans option)."));
    options.addOption(dossier_de_jeu);
    // For scripts and tests: a folder of their own, used as it stands.
    const QCommandLineOption dossier(QStringLiteral("dossier"),
        QStringLiteral("Travaille dans DOSSIER tel qu'il est, sans y copier les fichiers livrés "
                       "(« . » : le dossier courant)."),
        QStringLiteral("DOSSIER"));
    options.addOption(dossier);
    // Qt's own help option speaks English even with its French translation.
    const QCommandLineOption aide_options(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Affiche cette aide."));
    options.addOption(aide_options);
    options.addVersionOption();
    options.process(application);
    if (options.isSet(aide_options))
        options.showHelp(0);

    HorlogeQt horloge;
    BoitesQt boites;
    // Typed in a shell or started from the menu, the game plays in the player's play folder,
    // wherever the shell stands: scores and lists are always found in one place.
    // While another copy holds the folder lock, the window opens at once all the same, with the
    // copies the folder has; the refreshes of shipped files come once the lock is free.
    std::unique_ptr<RemplissageDiffere> remplissage_differe;
    const bool entre = options.isSet(dossier) && !options.isSet(dossier_de_jeu)
        ? entrer_dans_le_dossier(boites, options.value(dossier))
        : entrer_dans_le_dossier_de_jeu(boites, QCoreApplication::applicationDirPath(),
              QStringLiteral(TIRVANE_LIVRES), &remplissage_differe);
    if (!entre)
        return 1;
    CurseurQt curseur;
    AideQt aide(boites);
    EvenementsQt evenements;
    SortieQt sortie;
    // Beside the built game, else where the installed one has it.
    const QDir programme(QCoreApplication::applicationDirPath());
    SonDiffere son({ programme.filePath(QStringLiteral("tirvane-son.so")),
        programme.filePath(QStringLiteral(TIRVANE_MODULES "/tirvane-son.so")) });
    AnnoncesQt annonces;
    Services services { horloge, boites, curseur, aide, evenements, sortie, son, annonces };
    // Read by the first game, where the other shipped files are.
    chercher_mots_acceptes(chemins_mots_acceptes_possibles(QCoreApplication::applicationDirPath(),
        QStringLiteral(TIRVANE_LIVRES), qEnvironmentVariable("XDG_DATA_DIRS")));
    Etat etat;
    EnregistrementsDifferes differes(etat, boites);

    Form3 form3(etat, services);
    // Beside the built game, else in the installed shipped folder.
    form3.chemin_mots_du_jour = chemin_mots_du_jour(QStringList { programme.path() }
        + dossiers_livres_possibles(programme.path(), QStringLiteral(TIRVANE_LIVRES),
            qEnvironmentVariable("XDG_DATA_DIRS")));
    std::unique_ptr<EditeurListes> editeur; // goes before the window that holds its controls
    brancher_parties(form3, etat, services);
    form3.charger();
    completer_apres_affichage(form3, etat, services, editeur);
    form3.show();
    // What a copy left in journals (killed while it waited for a stalled copy's lock) goes to
    // its files, now or from the timer once the lock is free: the window does not wait for it.
    differes.reprendre_journaux();
    const int fin = application.exec();
    // What waits for another copy's lock is saved before the end, or the player told where.
    differes.terminer();
    return fin;
}
