// SPDX-License-Identifier: GPL-3.0-or-later
// Times a row of 7 letters, sounds off, from its last keystroke until it is drawn on screen, with
// the word-list check of a 100,000-word list, beside a plain read of the same list.
#include "bench/lecture_simple.h"
#include "commun/etat.h"
#include "game/jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "words/mots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int L = 7;
const QString LETTRES = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr qint64 MOTS = 100000;
constexpr int PARTIES = 8;

volatile qint64 puits = 0;

double rang(std::vector<double> v, double fraction)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(fraction * v.size()))];
}

double mediane(const std::vector<double>& v)
{
    return rang(v, 0.5);
}

// printf counts bytes, and the labels have accents.
QByteArray etiquette(const char* texte)
{
    return QString::fromUtf8(texte).leftJustified(48).toUtf8();
}

double mesurer_ms(const std::function<void()>& operation)
{
    std::vector<double> temps;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        operation();
        temps.push_back(chrono.nsecsElapsed() / 1e6);
    }
    return mediane(temps);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    HorlogeQt horloge;
    EvenementsQt evenements;
    CurseurQt curseur;
    FaussesBoites boites;
    FausseAide aide;
    FausseSortie sortie;
    FausseHorloge horloge_du_son;
    FauxSon son { horloge_du_son };
    Services services { horloge, boites, curseur, aide, evenements, sortie, son };
    Etat etat;
    etat.sons_off = -1;
    // BENCH_OPTIONS=1: high contrast and the letter keyboard, which draw more at each row.
    const bool options = qEnvironmentVariableIntValue("BENCH_OPTIONS") == 1;
    etat.contraste_eleve = options;
    etat.clavier_lettres = options;
    QWidget menu;

    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QStringList mots = mots_generes(MOTS, L, LETTRES);
    if (!ecrire_liste(L, mots)) {
        std::fprintf(stderr, "écriture impossible\n");
        return 1;
    }
    const QString chemin = chemin_mots(L);
    const double en_mots = mesurer_ms([&] { puits = lecture_en_mots(chemin, L); });
    etat.nb_lettres = L;
    // The last word of the list: the check reads the whole file, and the word is valid.
    const QString propose = mots.last();
    const double existe
        = mesurer_ms([&] { puits = mot_existe(etat, propose, evenements, horloge); });

    std::vector<double> lignes; // to the X server (or the offscreen screen)
    std::vector<double> evaluations; // to the end of the evaluation, the picture drawn
    for (int partie = 0; partie < PARTIES; ++partie) {
        auto* jeu = new Jeu(etat, services, L, &menu);
        jeu->show();
        if (!QTest::qWaitForWindowExposed(jeu))
            std::fprintf(stderr, "fenêtre de jeu jamais exposée\n");
        jeu->activateWindow();
        if (!QTest::qWaitForWindowActive(jeu))
            std::fprintf(stderr, "fenêtre de jeu jamais active\n");
        // Six rows: the seventh would lose the word and pause.
        for (int r = 0; r < L - 1 && etat.mot_cherche != propose; ++r) {
            for (int i = 0; i < L - 1; ++i)
                QTest::keyClicks(jeu->Text1[i], propose.mid(i, 1));
            QCoreApplication::processEvents();
            const quint64 avant = jeu->surface()->affiches();
            QElapsedTimer chrono;
            chrono.start();
            QTest::keyClicks(jeu->Text1[L - 1], propose.right(1));
            evaluations.push_back(chrono.nsecsElapsed() / 1e6);
            // What the row left to the event loop (the emptied boxes) reaches the screen too.
            QCoreApplication::processEvents();
            QGuiApplication::sync();
            lignes.push_back(chrono.nsecsElapsed() / 1e6);
            if (jeu->surface()->affiches() == avant || etat.essai != r + 1)
                std::fprintf(stderr, "ligne %d non évaluée\n", r);
        }
        jeu->close();
        QCoreApplication::processEvents();
    }

    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        for (double t : lignes)
            std::printf("%.2f ", t);
    std::printf(
        "Ligne de %d lettres, sons coupés, options %s, liste de %lld mots, plateforme %s, temps "
        "en ms.\n",
        L, options ? "contraste élevé et clavier des lettres" : "éteintes",
        static_cast<long long>(MOTS), qPrintable(QGuiApplication::platformName()));
    std::printf("%s %8.2f\n",
        etiquette("lecture simple de la liste (en mots, médiane)").constData(), en_mots);
    std::printf("%s %8.2f\n", etiquette("mot_existe du dernier mot (médiane)").constData(), existe);
    std::printf("%s %8s %8s %8s\n", etiquette("").constData(), "médiane", "95 %", "pire");
    const double pire = rang(lignes, 1.0);
    std::printf("%s %8.2f %8.2f %8.2f\n",
        etiquette("dernière touche → ligne évaluée, image dessinée").constData(),
        mediane(evaluations), rang(evaluations, 0.95), rang(evaluations, 1.0));
    std::printf("%s %8.2f %8.2f %8.2f\n", etiquette("dernière touche → tout à l'écran").constData(),
        mediane(lignes), rang(lignes, 0.95), pire);
    std::printf("%zu lignes mesurées ; objectif (tout à l'écran en moins de 5 ms) : %s\n",
        lignes.size(), pire < 5 ? "atteint" : "MANQUÉ");
    return pire < 5 ? 0 : 1;
}
