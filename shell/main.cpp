// SPDX-License-Identifier: GPL-3.0-or-later
// The program: builds the real services and the state once, then opens the main window.
#include "commun/etat.h"
#include "platform/adaptateurs_qt.h"
#include "platform/son_qt.h"
#include "shell/form3.h"
#include "words/editeur_listes.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tirvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));

    // The game speaks French whatever the desktop's language: Qt's own buttons too.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator traduction_qt;
    if (traduction_qt.load(
            QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);

    HorlogeQt horloge;
    BoitesQt boites;
    CurseurQt curseur;
    AideQt aide;
    EvenementsQt evenements;
    SortieQt sortie;
    SonQt son;
    Services services { horloge, boites, curseur, aide, evenements, sortie, son };
    Etat etat;

    Form3 form3(etat, services);
    EditeurListes editeur(etat, services,
        { form3.zone(), form3.Mnu_ajout, form3.Mnu_nombre,
            [&form3] { return form3.longueur_cochee(); },
            [&form3](bool edition) { form3.passer_en_edition(edition); } });
    brancher_parties(form3, etat, services);
    form3.charger();
    form3.show();
    return application.exec();
}
