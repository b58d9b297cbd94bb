// SPDX-License-Identifier: GPL-3.0-or-later
// Le mot du jour in its real window and with its real saves, on the fakes, as the test of a day
// cut short starts it: killed at a chosen step of a row's reveal or of the day's end.
#include "commun/etat.h"
#include "game/jeu_du_jour.h"
#include "platform/faux.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <csignal>
#include <cstdio>

namespace {

// A key as a keyboard gives it, where the focus is.
void taper(QWidget* fenetre, QChar lettre)
{
    QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
    const int touche = Qt::Key_A + (lettre.toUpper().unicode() - u'A');
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(lettre.toLower()));
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, QString(lettre.toLower()));
    QApplication::sendEvent(cible, &appui);
    QApplication::sendEvent(cible, &relache);
}

} // namespace

// "partie_du_jour --dossier DOSSIER ETAPE MOT...": the day of the fake clock at 5 letters, from
// "suite-du-jour.txt" in DOSSIER, where it plays, sounds on; each MOT typed whole, key by key.
// Each square's sound, each sound of the end, each half second of a pause and each box is a
// step, told by a line "etape N ligne R" (R, from 0, the row being revealed or ended); at step
// ETAPE (0: none) the program kills itself, as a crash or a logout would end it. Then "fin".
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() < 4 || a[1] != QLatin1String("--dossier") || !QDir::setCurrent(a[2])) {
        std::fprintf(stderr, "usage: partie_du_jour --dossier DOSSIER ETAPE MOT...\n");
        return 2;
    }
    const int arret = a[3].toInt();
    FauxServices faux;
    Etat etat;
    int etape = 0;
    const auto pas = [&] {
        ++etape;
        std::printf("etape %d ligne %d\n", etape, int(etat.essai));
        std::fflush(stdout);
        if (etape == arret)
            std::raise(SIGKILL);
    };
    int sommes = 0;
    faux.son.pendant_son = [&](const QString&) { pas(); };
    // A pause naps 10 ms at a time.
    faux.horloge.pendant_pause = [&] {
        if (sommes++ % 50 == 0)
            pas();
    };
    faux.boites.pendant_message = pas;
    QWidget menu;
    auto* jeu = new JeuDuJour(etat, faux.services, 5, QStringLiteral("suite-du-jour.txt"), &menu);
    if (!jeu->pret())
        return 3;
    jeu->show();
    for (const QString& mot : a.mid(4))
        for (const QChar c : mot)
            taper(jeu, c);
    delete jeu;
    std::printf("fin\n");
    return 0;
}
