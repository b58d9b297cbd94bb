// SPDX-License-Identifier: GPL-3.0-or-later
// The flow of a word without a window: rows revealed, words found, lost or invalid, the time,
// the next word and the end of a game, on the fake clock, through a view that writes down what
// it is told. Built without Qt Widgets.
#include "game/deroulement.h"
#include "scores/statistiques.h"
#include "settings/sons.h"
#include "tests/dossier_de_test.h"
#include "words/acceptes.h"
#include "words/mots.h"

#include <QFile>
#include <QTest>

namespace {

// One line a call, in order: "case 2 0 T 12", "montre", "son rouge.son", "pause"...
class VueEcrite : public VueDeroulement
{
public:
    QStringList journal;
    bool verifier = false;
    bool retaper = false;

    void dessiner(const QString& lettre, int colonne, int ligne, qint16 couleur) override
    {
        journal
            << QStringLiteral("case %1 %2 %3 %4").arg(colonne).arg(ligne).arg(lettre).arg(couleur);
    }
    void montrer_grille() override { journal << QStringLiteral("montre"); }
    void montrer_tout() override { journal << QStringLiteral("tout"); }
    void avant_pause() override { journal << QStringLiteral("pause"); }
    void debut_de_ligne(int ligne) override { journal << QStringLiteral("ligne %1").arg(ligne); }
    void ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve) override
    {
        journal << QStringLiteral("devoilee %1 %2%3")
                       .arg(ligne)
                       .arg(devoilee.textes.join(QString()))
                       .arg(trouve ? QStringLiteral(" trouve") : QString());
    }
    void ligne_finie() override { journal << QStringLiteral("finie"); }
    void compteurs_changes() override { journal << QStringLiteral("compteurs"); }
    void solution_montree() override { journal << QStringLiteral("solution"); }
    void initialiser_grille() override { journal << QStringLiteral("grille vide"); }
    void mot_commence() override { journal << QStringLiteral("mot"); }
    void plus_de_mot() override { journal << QStringLiteral("plus de mot"); }
    void partie_finie() override { journal << QStringLiteral("fin"); }
    bool verifier_les_mots() const override { return verifier; }
    bool retaper_mot_invalide() const override { return retaper; }
    void ligne_refusee(int ligne, Refus refus) override
    {
        journal << QStringLiteral("refusee %1 %2")
                       .arg(ligne)
                       .arg(refus == Refus::PremiereLettre ? QStringLiteral("lettre")
                                                           : QStringLiteral("mot"));
    }
    void ligne_acceptee(int ligne, const QStringList& textes, bool trouve) override
    {
        journal << QStringLiteral("acceptee %1 %2%3")
                       .arg(ligne)
                       .arg(textes.join(QString()))
                       .arg(trouve ? QStringLiteral(" trouve") : QString());
    }

    // The lines from the first that starts with `debut`, up to the one before `fin`.
    QStringList entre(const QString& debut, const QString& fin) const
    {
        qsizetype i = 0;
        while (i < journal.size() && !journal[i].startsWith(debut))
            ++i;
        QStringList lignes;
        for (; i < journal.size() && journal[i] != fin; ++i)
            lignes << journal[i];
        return lignes;
    }
};

QStringList lettres(const char* mot)
{
    return QString::fromUtf8(mot).split(QString(), Qt::SkipEmptyParts);
}

} // namespace

class TestDeroulement : public TestSurLesFaux
{
    Q_OBJECT

    std::unique_ptr<VueEcrite> vue_;
    std::unique_ptr<Deroulement> flux_;

    Deroulement& commencer(const ReglesDeroulement& regles)
    {
        flux_ = std::make_unique<Deroulement>(*etat_, faux_->services, regles, *vue_);
        if (!flux_->tirer_premier_mot())
            qFatal("aucun mot");
        flux_->commencer();
        vue_->journal.clear();
        faux_->son.joues.clear();
        return *flux_;
    }

    // One word of its own, MERLE, which the list does not hold.
    ReglesDeroulement regles_du_jour()
    {
        ReglesDeroulement regles;
        regles.mots_a_trouver = 1;
        regles.perdu_finit = true;
        regles.quatrieme_lettre = false;
        regles.temps_compte = false;
        regles.statistiques = false;
        regles.tirer = [this] {
            etat_->mot_cherche = QStringLiteral("MERLE");
            etat_->lettres_vues = QStringLiteral("*****");
            return true;
        };
        return regles;
    }

    Deroulement& commencer_mode(bool sans_faute)
    {
        etat_->mode = sans_faute ? QStringLiteral("sans_faute") : QString();
        etat_->nb_mots_a_trouver = sans_faute ? -1 : 10;
        return commencer(regles_du_mode(*etat_, 5));
    }

    PageStatistiques page(bool sans_faute)
    {
        relire_statistiques(*etat_, faux_->boites);
        return page_statistiques(statistiques(*etat_), sans_faute, 5);
    }

private slots:
    void init()
    {
        // One word: every draw gives it.
        monter({ { 5, { QStringLiteral("TABLE") } } });
        etat_->sons_off = -1;
        vue_ = std::make_unique<VueEcrite>();
    }

    void cleanup() { flux_.reset(); }

    // Each square is drawn unmarked, then in its mark, and is on screen before its sound.
    void une_ligne_se_devoile_case_par_case_avant_ses_sons()
    {
        etat_->sons_off = 0;
        faux_->son.pendant_son
            = [this](const QString& son) { vue_->journal << QStringLiteral("son ") + son; };
        Deroulement& flux = commencer_mode(false);
        flux.proposer(lettres("EAGLE"));
        // clang-format off
        const QStringList attendu = {
            "acceptee 0 EAGLE", "ligne 0",
            "case 0 0 E 15", "montre", "case 0 0 E 14", "montre", "son jaune.son",
            "case 1 0 A 15", "montre", "case 1 0 A 12", "montre", "son rouge.son",
            "case 2 0 G 15", "montre", "son rien.son",
            "case 3 0 L 15", "montre", "case 3 0 L 12", "montre", "son rouge.son",
            "case 4 0 E 15", "montre", "case 4 0 E 12", "montre", "son rouge.son",
            "montre", "devoilee 0 EAGLE",
            // The next row starts with the first letter.
            "case 0 1 T 15", "montre", "finie",
        };
        // clang-format on
        QCOMPARE(vue_->journal, attendu);
        QCOMPARE(etat_->essai, qint16(1));
        QCOMPARE(etat_->lettres_vues, QStringLiteral("*****"));
        QCOMPARE(flux.lignes().size(), 1);
        QVERIFY(!flux.occupe());
    }

    void un_mot_trouve_passe_au_suivant_data()
    {
        QTest::addColumn<bool>("sans_faute");
        QTest::newRow("le plus rapide") << false;
        QTest::newRow("le sans faute") << true;
    }

    // A pause of 2 s with its sound, the counters, the next word with its given letters.
    void un_mot_trouve_passe_au_suivant()
    {
        QFETCH(bool, sans_faute);
        etat_->sons_off = 0;
        Deroulement& flux = commencer_mode(sans_faute);
        flux.proposer(lettres("SABLE"));
        flux.proposer(lettres("TABLE"));
        QCOMPARE(etat_->nb_trouves, qint16(1));
        QCOMPARE(etat_->nb_proposes, qint16(1));
        QCOMPARE(etat_->essai, qint16(0));
        QVERIFY(!flux.fini());
        QVERIFY(flux.dernier_trouve());
        QCOMPARE(flux.lignes_du_dernier(), 2);
        QVERIFY(flux.lignes().isEmpty()); // a new word
        QCOMPARE(faux_->son.joues.last(), QStringLiteral("trouve.son"));
        QStringList debut = { "grille vide", "case 0 0 T 15" };
        if (!sans_faute)
            debut << "case 3 0 L 15";
        debut << "montre"
              << "mot"
              << "finie";
        QCOMPARE(vue_->entre("devoilee 1", QString()).mid(0, 4),
            QStringList({ "devoilee 1 TABLE trouve", "pause", "compteurs", "tout" }));
        QCOMPARE(vue_->journal.mid(vue_->journal.size() - debut.size()), debut);
        QCOMPARE(page(sans_faute).trouves, qint64(1));
        QCOMPARE(page(sans_faute).par_ligne[1], qint64(1));
    }

    void un_mot_perdu_montre_la_solution_puis_continue_ou_finit_data()
    {
        QTest::addColumn<bool>("sans_faute");
        QTest::newRow("le plus rapide: le mot suivant") << false;
        QTest::newRow("le sans faute: la fin") << true;
    }

    void un_mot_perdu_montre_la_solution_puis_continue_ou_finit()
    {
        QFETCH(bool, sans_faute);
        Deroulement& flux = commencer_mode(sans_faute);
        for (int r = 0; r < 5; ++r)
            flux.proposer(lettres("SABLE"));
        QCOMPARE(etat_->nb_trouves, qint16(0));
        QCOMPARE(etat_->temps, qint16(0));
        QCOMPARE(flux.fini(), sans_faute);
        QVERIFY(!flux.dernier_trouve());
        // A pause of 1 s, the solution in green on the last row, held 2 s.
        const QStringList solution = vue_->entre("devoilee 4", "montre");
        QCOMPARE(solution,
            QStringList({ "devoilee 4 SABLE", "pause", "case 0 4 T 10", "case 1 4 A 10",
                            "case 2 4 B 10", "case 3 4 L 10", "case 4 4 E 10", "solution", "pause",
                            sans_faute ? "fin" : "grille vide", sans_faute ? "finie" : "compteurs",
                            "case 0 0 T 15", "case 3 0 L 15" })
                .mid(0, sans_faute ? 11 : 13));
        QCOMPARE(etat_->nb_proposes, qint16(sans_faute ? 0 : 1));
        QCOMPARE(page(sans_faute).perdus, qint64(1));
        // After the end, a row does nothing.
        const qsizetype avant = vue_->journal.size();
        flux.proposer(lettres("TABLE"));
        QCOMPARE(vue_->journal.size() == avant, sans_faute);
    }

    // With the check on, a word that is not in the list is revealed, told, then lost at once.
    void un_mot_invalide_est_devoile_puis_perdu()
    {
        vue_->verifier = true;
        Deroulement& flux = commencer_mode(false);
        flux.proposer(lettres("TABLA"));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, QStringLiteral("Mot Invalide !"));
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
        QVERIFY(vue_->journal.contains(QStringLiteral("case 4 0 A 15")));
        QVERIFY(vue_->journal.contains(QStringLiteral("solution")));
        QCOMPARE(etat_->nb_proposes, qint16(1));
        QCOMPARE(etat_->essai, qint16(0));
        // A word of the list is no trouble.
        flux.proposer(lettres("TABLE"));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(etat_->nb_trouves, qint16(1));
    }

    // Forms of the dictionary that the list does not hold are fair tries, never "Mot Invalide !";
    // the hidden word still comes from the list alone.
    void les_mots_acceptes_valent_ceux_de_la_liste_data()
    {
        QTest::addColumn<QString>("proposition");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("forme conjuguée") << "PARLE" << true;
        QTest::newRow("nombre") << "TROIS" << true;
        QTest::newRow("pluriel") << "BOUCS" << true;
        QTest::newRow("mot de la liste") << "TABLE" << true;
        QTest::newRow("pas un mot") << "FAXOZ" << false;
    }

    void les_mots_acceptes_valent_ceux_de_la_liste()
    {
        QFETCH(QString, proposition);
        QFETCH(bool, accepte);
        const auto acceptes = MotsAcceptes::depuis_octets(MotsAcceptes::en_octets(
            { QStringList { "BOUCS", "PARLE", "TROIS" }, QStringList {}, QStringList {} }));
        QVERIFY(acceptes);
        int demandes = 0;
        ReglesDeroulement regles = regles_du_mode(*etat_, 5);
        regles.acceptes = [&] {
            ++demandes;
            return &*acceptes;
        };
        vue_->verifier = true;
        Deroulement& flux = commencer(regles);
        // Asked once, when the game opened.
        QCOMPARE(demandes, 1);
        QCOMPARE(etat_->mot_cherche, QStringLiteral("TABLE"));
        flux.proposer(proposition.split(QString(), Qt::SkipEmptyParts));
        QCOMPARE(faux_->boites.messages.isEmpty(), accepte);
        const bool trouve = proposition == QStringLiteral("TABLE");
        QCOMPARE(etat_->essai, qint16(accepte && !trouve ? 1 : 0));
        QCOMPARE(etat_->nb_proposes, qint16(accepte && !trouve ? 0 : 1));
        QCOMPARE(demandes, 1);
    }

    // With the option on, a proposal that is no word shows nothing: no mark, no sound, no row
    // used, no count; its boxes are emptied and the same row takes the next try.
    void un_mot_invalide_a_retaper_ne_coute_rien()
    {
        etat_->sons_off = 0;
        vue_->verifier = true;
        vue_->retaper = true;
        Deroulement& flux = commencer_mode(true);
        const PageStatistiques avant = page(true);
        flux.proposer(lettres("FAXOZ"));
        QCOMPARE(vue_->journal, QStringList({ "refusee 0 mot", "finie" }));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, QStringLiteral("Mot Invalide !"));
        QVERIFY(faux_->son.joues.isEmpty());
        QCOMPARE(etat_->essai, qint16(0));
        QCOMPARE(etat_->nb_proposes, qint16(0));
        QVERIFY(flux.lignes().isEmpty());
        QVERIFY(!flux.fini() && !flux.occupe());
        QCOMPARE(page(true), avant);
        // The word is still in play: the same row, then the next.
        flux.proposer(lettres("TABLA"));
        QCOMPARE(faux_->boites.messages.size(), 2);
        flux.proposer(lettres("TABLE"));
        QCOMPARE(etat_->nb_trouves, qint16(1));
        QCOMPARE(flux.lignes_du_dernier(), 1);
    }

    // Le mot du jour checks every proposal, the window's check off or on: one that is no word, or
    // that does not start with the given M, shows nothing, plays nothing, takes no row and opens
    // no box; the window is told why. A word is taken before anything of it is shown.
    void le_mot_du_jour_refuse_sans_cout_data()
    {
        QTest::addColumn<QString>("proposition");
        QTest::addColumn<QString>("refus"); // empty: taken
        QTest::newRow("pas un mot") << "MAXOZ"
                                    << "refusee 0 mot";
        QTest::newRow("un mot d'une autre première lettre") << "TABLE"
                                                            << "refusee 0 lettre";
        QTest::newRow("autre première lettre, pas un mot") << "ZZZZZ"
                                                           << "refusee 0 lettre";
        QTest::newRow("le mot") << "MERLE"
                                << "";
        QTest::newRow("le mot, accentué") << "MÉRLE"
                                          << "";
    }

    void le_mot_du_jour_refuse_sans_cout()
    {
        QFETCH(QString, proposition);
        QFETCH(QString, refus);
        etat_->sons_off = 0;
        ReglesDeroulement regles = regles_du_jour();
        regles.refus_sans_cout = true;
        Deroulement& flux = commencer(regles);
        for (bool verifier : { false, true }) {
            vue_->verifier = verifier;
            vue_->journal.clear();
            if (flux.fini())
                break;
            flux.proposer(proposition.split(QString(), Qt::SkipEmptyParts));
            QVERIFY(faux_->boites.messages.isEmpty());
            if (refus.isEmpty()) {
                QCOMPARE(vue_->journal.mid(0, 2),
                    QStringList({ "acceptee 0 " + proposition + " trouve", "ligne 0" }));
                QVERIFY(flux.fini());
                continue;
            }
            QCOMPARE(vue_->journal, QStringList({ refus, "finie" }));
            QVERIFY(faux_->son.joues.isEmpty());
            QCOMPARE(etat_->essai, qint16(0));
            QVERIFY(flux.lignes().isEmpty());
            QVERIFY(!flux.fini() && !flux.occupe());
        }
    }

    // A box that tells the accepted words cannot be read stays open before the first word's
    // time starts: the word found at once takes its pause alone.
    void les_mots_acceptes_sont_lus_avant_le_temps_du_premier_mot()
    {
        ReglesDeroulement regles = regles_du_mode(*etat_, 5);
        regles.acceptes = [this]() -> const MotsAcceptes* {
            faux_->horloge.t += 30;
            return nullptr;
        };
        Deroulement& flux = commencer(regles);
        flux.proposer(lettres("TABLE"));
        QCOMPARE(etat_->temps, qint16(2));
    }

    // The option, or the rules of a way to play, marks a row exactly: TABLE has one E, placed;
    // the E of the first square is unmarked, as when the row is taken up again.
    void les_marques_exactes_par_l_option_ou_les_regles_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("regle");
        QTest::addColumn<bool>("exactes");
        QTest::newRow("classiques") << false << false << false;
        QTest::newRow("par l'option") << true << false << true;
        QTest::newRow("par les règles") << false << true << true;
    }

    void les_marques_exactes_par_l_option_ou_les_regles()
    {
        QFETCH(bool, option);
        QFETCH(bool, regle);
        QFETCH(bool, exactes);
        etat_->marques_exactes = option;
        ReglesDeroulement regles = regles_du_mode(*etat_, 5);
        regles.marques_exactes = regle;
        Deroulement& flux = commencer(regles);
        QCOMPARE(flux.marquage(), exactes ? Marquage::Exacte : Marquage::Classique);
        flux.proposer(lettres("EAGLE"));
        QCOMPARE(vue_->journal.contains(QStringLiteral("case 0 0 E 14")), !exactes);
        QCOMPARE(flux.lignes().last().marques.first(), exactes ? Marque::Aucune : Marque::Jaune);
        QCOMPARE(flux.lignes().last().marques.last(), Marque::Rouge);
    }

    // The option only acts on words that are checked: unchecked, every text is a try.
    void sans_verification_l_option_ne_refuse_rien()
    {
        vue_->retaper = true;
        Deroulement& flux = commencer_mode(false);
        flux.proposer(lettres("FAXOZ"));
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(!vue_->journal.contains(QStringLiteral("refusee 0 mot")));
        QVERIFY(vue_->journal.contains(QStringLiteral("devoilee 0 FAXOZ")));
        QCOMPARE(etat_->essai, qint16(1));
    }

    // What a key leaves in its box and the next one; the given letter standing in box 0, typed
    // again first into box 1, is dropped there, accent or ligature folded as the boxes fold them.
    void ce_qu_une_touche_laisse_dans_les_cases_data()
    {
        QTest::addColumn<int>("j");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("donnee");
        QTest::addColumn<QString>("lettres");
        QTest::addColumn<QString>("suite");
        QTest::addColumn<bool>("pleine");
        QTest::addColumn<bool>("retapee");
        QTest::newRow("une lettre") << 0 << "a"
                                    << ""
                                    << "A"
                                    << "" << false << false;
        QTest::newRow("la dernière case") << 4 << "e"
                                          << ""
                                          << "E"
                                          << "" << true << false;
        QTest::newRow("ligature") << 1 << "œ"
                                  << ""
                                  << "O"
                                  << "E" << false << false;
        QTest::newRow("ligature qui finit la ligne") << 3 << "œ"
                                                     << ""
                                                     << "O"
                                                     << "E" << true << false;
        QTest::newRow("ligature dans la dernière case") << 4 << "œ"
                                                        << ""
                                                        << "OE"
                                                        << "" << true << false;
        QTest::newRow("la lettre donnée retapée") << 1 << "m"
                                                  << "M"
                                                  << ""
                                                  << "" << false << true;
        QTest::newRow("la lettre donnée, accentuée") << 1 << "é"
                                                     << "E"
                                                     << ""
                                                     << "" << false << true;
        QTest::newRow("la ligature qui la commence") << 1 << "œ"
                                                     << "O"
                                                     << "E"
                                                     << "" << false << true;
        QTest::newRow("une autre lettre") << 1 << "e"
                                          << "M"
                                          << "E"
                                          << "" << false << false;
        QTest::newRow("plus loin, elle compte") << 2 << "m"
                                                << "M"
                                                << "M"
                                                << "" << false << false;
    }

    void ce_qu_une_touche_laisse_dans_les_cases()
    {
        QFETCH(int, j);
        QFETCH(QString, tape);
        QFETCH(QString, donnee);
        QFETCH(QString, lettres);
        QFETCH(QString, suite);
        QFETCH(bool, pleine);
        QFETCH(bool, retapee);
        const SaisieCase saisie
            = saisir_case(j, tape, 5, donnee.isEmpty() ? QChar() : donnee.front());
        QCOMPARE(saisie.lettres, lettres);
        QCOMPARE(saisie.suite, suite);
        QCOMPARE(saisie.ligne_pleine, pleine);
        QCOMPARE(saisie.donnee_retapee, retapee);
    }

    void le_temps_d_un_mot_trouve_data()
    {
        QTest::addColumn<bool>("sons");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("temps");
        QTest::addColumn<double>("son_trouve");
        // Sounds off, a row takes nothing on the fake clock: the pause of 2 s alone.
        QTest::newRow("sans sons, ligne 1") << false << 0 << 2 << 0.25;
        QTest::newRow("sans sons, ligne 3") << false << 2 << 2 << 0.25;
        // Five sounds of 0.25 s a row; the word's own sound is inside the pause. Row 3: 5.75 s
        // gives 6, less 2 × 1.25 gives 3.5, rounded to the even 4.
        QTest::newRow("avec sons, ligne 1") << true << 0 << 3 << 0.25;
        QTest::newRow("avec sons, ligne 3") << true << 2 << 4 << 0.25;
        // A player's found sound of 3 s ends with the pause: 1.25 + 2, not 1.25 + 3.
        QTest::newRow("son du mot trouvé plus long que la pause") << true << 0 << 3 << 3.0;
    }

    void le_temps_d_un_mot_trouve()
    {
        QFETCH(bool, sons);
        QFETCH(int, ligne);
        QFETCH(int, temps);
        QFETCH(double, son_trouve);
        etat_->sons_off = sons ? 0 : -1;
        faux_->son.durees.insert(SON_TROUVE, son_trouve);
        Deroulement& flux = commencer_mode(false);
        for (int r = 0; r < ligne; ++r)
            flux.proposer(lettres("SABLE"));
        flux.proposer(lettres("TABLE"));
        QCOMPARE(etat_->temps, qint16(temps));
        // The next word's time starts after its grid is drawn; a lost word adds nothing.
        QCOMPARE(etat_->t_debut, qint32(std::lround(faux_->horloge.maintenant())));
        for (int r = 0; r < 5; ++r)
            flux.proposer(lettres("SABLE"));
        QCOMPARE(etat_->temps, qint16(temps));
    }

    // Le plus rapide ends at its tenth word found, a further word drawn and counted.
    void le_plus_rapide_finit_au_dixieme_mot()
    {
        Deroulement& flux = commencer_mode(false);
        for (int mot = 0; mot < 10; ++mot) {
            QVERIFY(!flux.fini());
            flux.proposer(lettres("TABLE"));
        }
        QVERIFY(flux.fini());
        QCOMPARE(etat_->nb_trouves, qint16(10));
        QCOMPARE(etat_->nb_proposes, qint16(10));
        QCOMPARE(vue_->journal.count(QStringLiteral("fin")), 1);
        QCOMPARE(vue_->journal.count(QStringLiteral("grille vide")), 9);
    }

    // Another way to play on the same flow: one word of its own, no time, no statistics, its own
    // end; the rows of the word stay for its result.
    void un_seul_mot_a_soi_sans_temps_ni_statistiques_data()
    {
        QTest::addColumn<QStringList>("propositions");
        QTest::addColumn<bool>("trouve");
        QTest::addColumn<int>("lignes");
        QTest::newRow("trouvé en 2") << QStringList { "TABLE", "MERLE" } << true << 2;
        QTest::newRow("perdu") << QStringList(5, QStringLiteral("TABLE")) << false << 5;
    }

    void un_seul_mot_a_soi_sans_temps_ni_statistiques()
    {
        QFETCH(QStringList, propositions);
        QFETCH(bool, trouve);
        QFETCH(int, lignes);
        int tirages = 0;
        ReglesDeroulement regles;
        regles.longueur = 5;
        regles.mots_a_trouver = 1;
        regles.perdu_finit = true;
        regles.quatrieme_lettre = false;
        regles.temps_compte = false;
        regles.statistiques = false;
        regles.tirer = [&] {
            if (tirages++ == 0)
                etat_->mot_cherche = QStringLiteral("MERLE");
            return true;
        };
        Deroulement& flux = commencer(regles);
        for (const QString& p : std::as_const(propositions))
            flux.proposer(p.split(QString(), Qt::SkipEmptyParts));
        QVERIFY(flux.fini());
        QCOMPARE(vue_->journal.count(QStringLiteral("fin")), 1);
        QCOMPARE(flux.dernier_trouve(), trouve);
        QCOMPARE(flux.lignes_du_dernier(), lignes);
        QCOMPARE(flux.lignes().size(), lignes);
        QCOMPARE(flux.lignes().last().textes.join(QString()), propositions.last());
        QCOMPARE(etat_->mot_cherche, QStringLiteral("MERLE"));
        QCOMPARE(etat_->temps, qint16(0));
        QCOMPARE(etat_->nb_trouves, qint16(trouve ? 1 : 0));
        QVERIFY(!vue_->journal.contains(QStringLiteral("grille vide")));
        QVERIFY(!QFile::exists(FICHIER_STATISTIQUES));
        flux.quitter();
        QVERIFY(!QFile::exists(FICHIER_STATISTIQUES));
    }

    // A word of a day, which the list may not hold: with the check on, it is still a word.
    void le_mot_cherche_est_un_mot_meme_hors_de_la_liste()
    {
        ReglesDeroulement regles = regles_du_jour();
        Deroulement& flux = commencer(regles);
        vue_->verifier = true;
        flux.proposer(lettres("MERLE"));
        QVERIFY(flux.fini());
        QVERIFY(flux.dernier_trouve());
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // A word taken up again: its rows drawn with their marks, silently, then the next row ready;
    // rows that end the word end the game there, without its end.
    void un_mot_repris_reprend_a_sa_ligne_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<bool>("finies");
        QTest::addColumn<bool>("fini");
        QTest::addColumn<bool>("trouve");
        QTest::addColumn<int>("essai");
        QTest::newRow("deux lignes")
            << QStringList { "TABLE", "MELON" } << false << false << false << 2;
        QTest::newRow("trouvé") << QStringList { "TABLE", "MERLE" } << false << true << true << 0;
        QTest::newRow("perdu") << QStringList(5, QStringLiteral("TABLE")) << false << true << false
                               << 0;
        // A word not in the list lost it at its first row: no second row is made ready.
        QTest::newRow("perdu hors de la liste")
            << QStringList { "TABLE" } << true << true << false << 0;
    }

    void un_mot_repris_reprend_a_sa_ligne()
    {
        QFETCH(QStringList, lignes);
        QFETCH(bool, finies);
        QFETCH(bool, fini);
        QFETCH(bool, trouve);
        QFETCH(int, essai);
        etat_->sons_off = 0;
        Deroulement& flux = commencer(regles_du_jour());
        QList<QStringList> textes;
        for (const QString& l : std::as_const(lignes))
            textes << l.split(QString(), Qt::SkipEmptyParts);
        flux.reprendre(textes, finies);
        QCOMPARE(flux.fini(), fini);
        QCOMPARE(flux.lignes().size(), lignes.size());
        QCOMPARE(etat_->essai, qint16(essai));
        QVERIFY(faux_->son.joues.isEmpty());
        QVERIFY(!vue_->journal.contains(QStringLiteral("pause")));
        QVERIFY(!vue_->journal.contains(QStringLiteral("fin")));
        // TABLE against MERLE: L and E placed.
        QVERIFY(vue_->journal.contains(QStringLiteral("case 4 0 E 12")));
        QVERIFY(vue_->journal.contains(QStringLiteral("case 3 0 L 12")));
        if (fini) {
            QVERIFY(!vue_->journal.contains(QStringLiteral("case 0 %1 M 15").arg(lignes.size())));
            QCOMPARE(flux.dernier_trouve(), trouve);
            QCOMPARE(flux.lignes_du_dernier(), lignes.size());
            return;
        }
        QCOMPARE(vue_->journal.last(), QStringLiteral("finie"));
        QVERIFY(vue_->journal.contains(QStringLiteral("case 0 2 M 15")));
        flux.proposer(lettres("MERLE"));
        QVERIFY(flux.fini());
        QCOMPARE(flux.lignes_du_dernier(), 3);
    }

    // A list that can no longer give a word stops the game without its end, its message shown.
    void sans_mot_suivant_la_partie_s_arrete()
    {
        Deroulement& flux = commencer_mode(false);
        QVERIFY(QFile::remove(chemin_mots(5)));
        flux.proposer(lettres("TABLE"));
        QCOMPARE(vue_->journal.count(QStringLiteral("plus de mot")), 1);
        QCOMPARE(vue_->journal.count(QStringLiteral("fin")), 0);
        QVERIFY(!vue_->journal.contains(QStringLiteral("grille vide")));
        QCOMPARE(faux_->boites.messages.size(), 1);
        // Left between two words, as the window then does: the found word counted, no more.
        flux.quitter();
        QVERIFY(flux.fini());
        QCOMPARE(page(false).parties, qint64(1));
        QCOMPARE(page(false).trouves, qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestDeroulement)
#include "test_deroulement.moc"
