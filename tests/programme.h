// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() puts it together, on the services of a test, and its end.
#pragma once

#include "commun/etat.h"
#include "game/jeu.h"
#include "game/jeu_du_jour.h"
#include "platform/faux.h"
#include "platform/services.h"
#include "scores/bestscores.h"
#include "scores/fenetre_statistiques.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/records.h"
#include "settings/choixsons.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "shell/demarrage.h"
#include "shell/form3.h"
#include "shell/form7.h"
#include "tests/dossier_de_test.h"
#include "words/editeur_listes.h"
#include "words/mots.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

struct Programme
{
    explicit Programme(Services& services)
        : form3(etat, services)
    {
        brancher_parties(form3, etat, services);
        form3.charger();
        completer_apres_affichage(form3, etat, services, editeur);
        form3.show();
    }

    Etat etat;
    Form3 form3;
    std::unique_ptr<EditeurListes> editeur; // made at the first paint
};

// The windows without an owner (Jeu, Form4) use the services: they go before them.
inline void fermer_fenetres_sans_proprietaire()
{
    QList<QPointer<Jeu>> jeux;
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres)
        if (auto* jeu = qobject_cast<Jeu*>(f))
            jeux.append(jeu);
    for (const QPointer<Jeu>& jeu : jeux)
        delete jeu.data();
    delete Form4::existante();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The current folder as a new player's: the default tables and colours, two words of 5 letters.
inline void preparer_dossier_de_jeu(Boites& boites)
{
    Etat defaut;
    remettre_a_zero(defaut);
    QVERIFY(ecrire_configuration(defaut, couleurs_en_usage(defaut), boites));
    QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE"), QStringLiteral("SABLE") }));
}

// The program of one test on the fakes, in a play folder of its own, for the test classes of
// whole windows to derive from. No slot here, so that Qt Test runs only the derived class's.
class TestDuProgramme : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Programme> programme_;

    // The program on new fakes, the clock at `horloge`, in the current folder as it is.
    Programme& demarrer(double horloge = 0)
    {
        faux_ = std::make_unique<FauxServices>();
        faux_->horloge.t = horloge;
        programme_ = std::make_unique<Programme>(faux_->services);
        return *programme_;
    }

    // The end of the program: the windows that have no owner go first, they use its services.
    void arreter()
    {
        fermer_fenetres_sans_proprietaire();
        programme_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        faux_.reset();
    }

    // A new play folder as a new player's (preparer_dossier_de_jeu), the program started in it.
    void monter()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        FaussesBoites boites;
        preparer_dossier_de_jeu(boites);
        QVERIFY(boites.messages.isEmpty());
        demarrer();
    }
};

// The game window that a request made opens, once it is there, active.
inline Jeu* partie_ouverte()
{
    if (!QTest::qWaitFor([] { return jeu_ouvert() != nullptr; }))
        return nullptr;
    Jeu* jeu = jeu_ouvert();
    jeu->activateWindow();
    if (!QTest::qWaitForWindowActive(jeu))
        qWarning("fenêtre de jeu jamais active");
    return jeu;
}

// The game window a mode button opens, once it is there.
inline Jeu* partie_ouverte_par(QPushButton* bouton)
{
    bouton->click();
    if (!QTest::qWaitFor([] { return jeu_ouvert() != nullptr; }))
        return nullptr;
    return jeu_ouvert();
}

// Le mot du jour at 5 letters, on a sequence of one day written in the current folder, which the
// rule past its end gives every day: TABLE. "fini": found in its second row, after TIGRE, which
// the list of 5 letters is given beside TABLE and SABLE (a row of the day is a word that begins
// with the day's letter), so that the day's bar of the chart is not its first.
inline JeuDuJour* ouvrir_mot_du_jour(Etat& etat, Services& services, QWidget* menu, bool fini)
{
    const QString suite = QStringLiteral("mots-du-jour-essai.txt");
    QFile f(suite);
    if (!f.open(QIODevice::WriteOnly)
        || f.write("version=2\npremier_jour=2026-12-01\njours=1\nTABLE BALLON ABRICOT\n") < 0)
        return nullptr;
    f.close();
    if (fini
        && !ecrire_liste(
            5, { QStringLiteral("TABLE"), QStringLiteral("SABLE"), QStringLiteral("TIGRE") }))
        return nullptr;
    auto* jeu = new JeuDuJour(etat, services, 5, suite, menu);
    if (!jeu->pret()) {
        delete jeu;
        return nullptr;
    }
    jeu->show();
    // The given T stands in the first box.
    if (fini)
        for (const QString& mot : { QStringLiteral("TIGRE"), QStringLiteral("TABLE") })
            for (int i = 1; i < 5; ++i)
                jeu->Text1[i]->setText(mot.mid(i, 1));
    return jeu;
}

// A window of the program by its name, opened as its menu opens it; the score windows as at the
// end of a game of 5 letters, `jeu` the game window they leave behind. Null for another name.
inline QWidget* ouvrir_fenetre(
    Programme& p, Services& services, const QString& nom, QWidget* jeu = nullptr)
{
    Etat& etat = p.etat;
    if (nom == QStringLiteral("meilleurs scores"))
        return bestscores::montrer(etat, services, &p.form3);
    if (nom == QStringLiteral("statistiques"))
        return Statistiques::montrer(etat, services, &p.form3);
    if (nom == QStringLiteral("couleurs")) {
        Form4::montrer(etat, services);
        return Form4::existante();
    }
    if (nom == QStringLiteral("sons"))
        return choixsons::montrer(etat, services, &p.form3);
    if (nom == QStringLiteral("à propos"))
        return Form7::montrer(&p.form3);
    if (nom.startsWith(QStringLiteral("mot du jour")))
        return ouvrir_mot_du_jour(
            etat, services, &p.form3, nom == QStringLiteral("mot du jour fini"));
    etat.nb_lettres = 5;
    etat.nb_trouves = 10;
    etat.nb_mots_a_trouver = 10;
    etat.temps = 95;
    if (nom == QStringLiteral("score du plus rapide"))
        return new Form2(etat, services, jeu, &p.form3);
    if (nom == QStringLiteral("score du sans faute"))
        return new Form5(etat, services, jeu, &p.form3);
    return nullptr;
}
