// SPDX-License-Identifier: GPL-3.0-or-later
// The word files: the codec around its boundary, round trips, damaged files, look-up, the draw.
#include "commun/etat.h"
#include "commun/texte.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "words/accents.h"
#include "words/mots.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr qint64 B = LIMITE_BROUILLAGE;

// Upper-case letters French words use, accented ones included.
const QString LETTRES = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸ");

// n distinct words of L letters: i written in base 42 with the letters above.
QStringList mots_generes(qint64 n, int L)
{
    QStringList mots;
    for (qint64 i = 0; i < n; ++i) {
        QString mot;
        qint64 reste = i;
        for (int j = 0; j < L; ++j) {
            mot.prepend(LETTRES[reste % LETTRES.size()]);
            reste /= LETTRES.size();
        }
        mots.append(mot);
    }
    return mots;
}

// Records by hand: a word is encoded at its own record number, "" is a blank record and "!"
// an undecodable one.
QByteArray enregistrements(const QStringList& contenu, int L)
{
    QByteArray octets;
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        if (contenu[i].isEmpty())
            octets += QByteArray(L, ' ');
        else if (contenu[i] == QLatin1String("!"))
            octets += QByteArray(L, '\x01');
        else
            octets += coder_mot(contenu[i], i + 1).value();
    }
    return octets;
}

// A clock that moves on at every reading, so that a scan sees time pass between its blocks.
class HorlogeQuiFile : public FausseHorloge
{
public:
    double pas = 1.0;
    double maintenant() override
    {
        t += pas;
        return FausseHorloge::maintenant();
    }
};

} // namespace

class TestMots : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;

    QStringList charger(int L)
    {
        return charger_liste(L, faux_->evenements, faux_->horloge)
            .value_or(QStringList { QStringLiteral("<illisible>") });
    }
    bool existe(int L, const QString& mot)
    {
        Etat etat;
        etat.nb_lettres = static_cast<qint16>(L);
        return ::mot_existe(etat, mot, faux_->evenements, faux_->horloge);
    }

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
        faux_ = std::make_unique<FauxServices>();
    }

    // The stored bytes, worked out by hand from the rule of the record's side of B.
    void le_codage_de_part_et_d_autre_de_la_limite_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<qint64>("k");
        QTest::addColumn<QByteArray>("octets");

        QTest::newRow("5, premier enregistrement") << "ABATS" << qint64(1) << QByteArray("DHJ`b");
        QTest::newRow("5, dernier avant la limite") << "ABATS" << B << QByteArray("DHJ`b");
        QTest::newRow("5, premier après la limite") << "ABATS" << B + 1 << QByteArray("GKMce");
        QTest::newRow("6, avant la limite") << "ZEBRES" << qint64(7) << QByteArray("]KK^Te");
        QTest::newRow("6, après la limite") << "ZEBRES" << 3 * B << QByteArray("`NNaWh");
        QTest::newRow("7 accentué, avant")
            << "ÉLÈVENT" << B << QByteArray("\xcc\x52\xd1\x62\x54\x60\x69");
        QTest::newRow("7 accentué, après")
            << "ÉLÈVENT" << B + 1 << QByteArray("\xcf\x55\xd4\x65\x57\x63\x6c");
        QTest::newRow("Ü en septième place après la limite")
            << "AAAAAAÜ" << B + 1 << QByteArray("GJMPSV\xf4");
    }

    void le_codage_de_part_et_d_autre_de_la_limite()
    {
        QFETCH(QString, mot);
        QFETCH(qint64, k);
        QFETCH(QByteArray, octets);
        QCOMPARE(coder_mot(mot, k).value_or("<aucun>"), octets);
        QCOMPARE(
            decoder_enregistrement(octets.constData(), int(octets.size()), k).value_or("<aucun>"),
            mot);
        // Read with the rule of the other side of B, the same bytes give something else.
        const qint64 autre = k <= B ? B + 1 : B;
        QVERIFY(decoder_enregistrement(octets.constData(), int(octets.size()), autre) != mot);
    }

    void toutes_les_lettres_francaises_tiennent_partout()
    {
        for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
            for (QChar lettre : LETTRES) {
                const QString mot(L, lettre);
                QVERIFY2(!caractere_non_stockable(mot), qPrintable(mot));
                for (qint64 k : { qint64(1), B, B + 1, 1000 * B }) {
                    const auto octets = coder_mot(mot, k);
                    QVERIFY2(octets, qPrintable(mot));
                    QCOMPARE(
                        decoder_enregistrement(octets->constData(), L, k).value_or("<aucun>"), mot);
                }
            }
        }
    }

    void les_caracteres_refuses_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("refuse"); // empty: accepted
        QTest::addColumn<int>("caracteres");
        QTest::addColumn<QString>("nomme"); // how the reason names it: shown, or its code

        QTest::newRow("lettres") << "ABATS"
                                 << "" << 5 << "";
        QTest::newRow("euro, chiffre, blanc, apostrophe") << "€1 'A"
                                                          << "" << 5 << "";
        QTest::newRow("÷ tient en première place") << "÷BCDE"
                                                   << "" << 5 << "";
        QTest::newRow("÷ trop haut en deuxième place") << "A÷CDE"
                                                       << "÷" << 5 << "« ÷ »";
        QTest::newRow("ÿ trop haut en septième place") << "ABCDEFÿ"
                                                       << "ÿ" << 7 << "« ÿ »";
        QTest::newRow("hors Windows-1252") << "ABCDĀ"
                                           << "Ā" << 5 << "« Ā »";
        QTest::newRow("tabulation") << "AB\tDE"
                                    << "\t" << 5 << "de code 9";
        QTest::newRow("hors des 16 bits, compté pour un") << "ABCD😀"
                                                          << "😀" << 5 << "« 😀 »";
        QTest::newRow("marque d'ordre U+FEFF")
            << QStringLiteral("AB\uFEFFDE") << QStringLiteral("\uFEFF") << 5 << "de code 65279";
        QTest::newRow("espace insécable sans chasse U+200B")
            << QStringLiteral("AB\u200BDE") << QStringLiteral("\u200B") << 5 << "de code 8203";
    }

    void les_caracteres_refuses()
    {
        QFETCH(QString, mot);
        QFETCH(QString, refuse);
        QFETCH(int, caracteres);
        QFETCH(QString, nomme);
        QCOMPARE(caractere_non_stockable(mot).value_or(QString()), refuse);
        QCOMPARE(nombre_de_caracteres(mot), caracteres);
        if (!refuse.isEmpty()) {
            const QString raison = raison_non_stockable(refuse);
            QVERIFY2(raison.contains(QStringLiteral("le caractère %1 ne").arg(nomme)),
                qPrintable(raison));
        } else {
            // Accepted means storable at any record number.
            for (qint64 k : { qint64(1), B + 1 })
                QVERIFY(coder_mot(mot, k));
        }
    }

    void ecrire_puis_charger_rend_les_memes_mots_data()
    {
        QTest::addColumn<int>("L");
        QTest::addColumn<qint64>("n");
        for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
            for (qint64 n : { qint64(1), B, B + 1, 2 * B + 3 })
                QTest::addRow("%d lettres, %lld mots", L, n) << L << n;
        }
    }

    void ecrire_puis_charger_rend_les_memes_mots()
    {
        QFETCH(int, L);
        QFETCH(qint64, n);
        const QStringList mots = mots_generes(n, L);
        QVERIFY(ecrire_liste(L, mots));
        QCOMPARE(QFileInfo(nom_fichier_mots(L)).size(), n * L);
        QCOMPARE(nombre_de_mots(nom_fichier_mots(L), L), n);
        QCOMPARE(charger(L), mots);
    }

    void l_ecriture_met_en_majuscules_et_une_liste_vide_laisse_deux_octets()
    {
        QVERIFY(ecrire_liste(6, { QStringLiteral("élèves"), QStringLiteral("Zèbres") }));
        QCOMPARE(charger(6), QStringList({ "ÉLÈVES", "ZÈBRES" }));
        QVERIFY(ecrire_liste(6, {}));
        QCOMPARE(lire_fichier(QStringLiteral("mots6.dat")), QByteArray("\r\n"));
        QCOMPARE(charger(6), QStringList());
        QCOMPARE(nombre_de_mots(QStringLiteral("mots6.dat"), 6), 0);
    }

    void les_retraits_au_milieu_d_une_liste_plus_longue_que_la_limite_data()
    {
        QTest::addColumn<int>("L");
        QTest::newRow("5") << 5;
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
    }

    // Words after a removal take a smaller record number, some across B, and are encoded anew.
    void les_retraits_au_milieu_d_une_liste_plus_longue_que_la_limite()
    {
        QFETCH(int, L);
        QStringList mots = mots_generes(2 * B, L);
        QVERIFY(ecrire_liste(L, mots));
        QStringList lus = charger(L);
        QCOMPARE(lus, mots);
        for (int i = 0; i < 20; ++i)
            lus.removeAt(B - 10);
        lus.removeAt(3);
        QVERIFY(ecrire_liste(L, lus));
        mots.remove(B - 10, 20);
        mots.removeAt(3);
        QCOMPARE(charger(L), mots);
    }

    void les_enregistrements_sans_mot_gardent_leur_numero_data()
    {
        QTest::addColumn<int>("L");
        QTest::newRow("5") << 5;
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
    }

    // If blank or undecodable records did not count, every word after them would decode wrong.
    void les_enregistrements_sans_mot_gardent_leur_numero()
    {
        QFETCH(int, L);
        QStringList contenu = mots_generes(B + 3, L);
        const QString dernier = contenu.last();
        contenu[1] = QString();
        contenu[2] = QStringLiteral("!");
        contenu[B] = QString();
        ecrire_fichier(nom_fichier_mots(L), enregistrements(contenu, L));

        QStringList attendus = contenu;
        attendus.removeAll(QString());
        attendus.removeAll(QStringLiteral("!"));
        QCOMPARE(charger(L), attendus);
        QCOMPARE(nombre_de_mots(nom_fichier_mots(L), L), B + 3);
        QVERIFY(existe(L, dernier));
    }

    void les_fichiers_courts_et_abimes_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // null: no file
        QTest::addColumn<int>("mots");
        QTest::addColumn<qint64>("nombre");

        const QByteArray cinq = enregistrements(mots_generes(5, 5), 5);
        QTest::newRow("absent") << QByteArray() << 0 << qint64(0);
        QTest::newRow("vide") << QByteArray("") << 0 << qint64(0);
        QTest::newRow("liste vidée, deux octets") << QByteArray("\r\n") << 0 << qint64(0);
        QTest::newRow("un octet de moins qu'un mot") << QByteArray("ABCD") << 0 << qint64(0);
        QTest::newRow("cinq mots et deux octets de trop") << cinq + "XY" << 5 << qint64(5);
        QTest::newRow("octets au hasard")
            << QByteArray("\x01\x02\x03\x04\x05 \xff\x10\x00\x07", 10) << 0 << qint64(2);
    }

    void les_fichiers_courts_et_abimes()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(int, mots);
        QFETCH(qint64, nombre);
        const QString nom = QStringLiteral("mots5.dat");
        if (!contenu.isNull())
            ecrire_fichier(nom, contenu);
        QCOMPARE(charger(5), mots_generes(mots, 5));
        QCOMPARE(nombre_de_mots(nom, 5), nombre);
        QCOMPARE(existe(5, QStringLiteral("AAAAA")), mots > 0);
        // A missing file is created empty; an existing one is never changed by reading it.
        QCOMPARE(lire_fichier(nom), contenu.isNull() ? QByteArray("") : contenu);
    }

    void un_dossier_a_la_place_du_fichier_ne_se_lit_pas()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("mots7.dat")));
        QCOMPARE(charger(7), QStringList({ "<illisible>" }));
        QCOMPARE(nombre_de_mots(QStringLiteral("mots7.dat"), 7), -1);
        QVERIFY(!existe(7, QStringLiteral("ABCDEFG")));
    }

    void mot_existe_data()
    {
        QTest::addColumn<int>("nb_lettres");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("existe");

        QTest::newRow("premier mot") << 5 << "AAAAA" << true;
        QTest::newRow("mot après la limite") << 5 << mots_generes(B + 2, 5).last() << true;
        QTest::newRow("en minuscules") << 5 << "aaaaa" << false;
        QTest::newRow("absent") << 5 << "ZZZZZ" << false;
        QTest::newRow("trop court") << 5 << "AAAA" << false;
        QTest::newRow("d'une autre longueur") << 6 << "AAAAA" << false;
        QTest::newRow("longueur non choisie") << 0 << "AAAAA" << false;
        QTest::newRow("hors Windows-1252") << 5 << "AAAAŁ" << false;
        QTest::newRow("un accent hors Windows-1252") << 5 << "AAAAĀ" << true;
        // The list holds ÉCOLE first and FORÊT last, after the limit, among plain words.
        QTest::newRow("sans accent, la liste en a un") << 5 << "ECOLE" << true;
        QTest::newRow("un autre accent") << 5 << "ÈCOLE" << true;
        QTest::newRow("sans accent, après la limite") << 5 << "FORET" << true;
        QTest::newRow("le même accent, après la limite") << 5 << "FORÊT" << true;
        QTest::newRow("un accent, la liste n'en a pas") << 5 << "ÀAAAA" << true;
        QTest::newRow("un accent ne fait pas une autre lettre") << 5 << "ÉCOLA" << false;
        QTest::newRow("en minuscules accentuées") << 5 << "école" << false;
    }

    void mot_existe()
    {
        QFETCH(int, nb_lettres);
        QFETCH(QString, mot);
        QFETCH(bool, existe);
        QVERIFY(ecrire_liste(5,
            QStringList { QStringLiteral("ÉCOLE") } + mots_generes(B + 2, 5)
                + QStringList { QStringLiteral("FORÊT") }));
        QVERIFY(ecrire_liste(6, mots_generes(10, 6)));
        QCOMPARE(this->existe(nb_lettres, mot), existe);
    }

    void les_lettres_sans_accents_data()
    {
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<QString>("simple"); // sans_accent, same case
        QTest::addColumn<QString>("tapee"); // what an entry box keeps

        const char* francaises[][3] = {
            { "é", "e", "E" },
            { "è", "e", "E" },
            { "ê", "e", "E" },
            { "ë", "e", "E" },
            { "É", "E", "E" },
            { "Ê", "E", "E" },
            { "à", "a", "A" },
            { "â", "a", "A" },
            { "ä", "a", "A" },
            { "À", "A", "A" },
            { "ç", "c", "C" },
            { "Ç", "C", "C" },
            { "î", "i", "I" },
            { "ï", "i", "I" },
            { "ô", "o", "O" },
            { "ö", "o", "O" },
            { "ù", "u", "U" },
            { "û", "u", "U" },
            { "ü", "u", "U" },
            { "Ü", "U", "U" },
            { "ÿ", "y", "Y" },
            { "Ÿ", "Y", "Y" },
            // A ligature is no accent: it stays itself in a word, and is typed as two letters.
            { "œ", "œ", "OE" },
            { "Œ", "Œ", "OE" },
            { "æ", "æ", "AE" },
            { "Æ", "Æ", "AE" },
            { "e", "e", "E" },
            { "Z", "Z", "Z" },
            // Other Latin accents too, even outside Windows-1252; not the letters of other
            // scripts, nor a letter without an accent in it.
            { "ñ", "n", "N" },
            { "ā", "a", "A" },
            { "ǖ", "u", "U" },
            { "ł", "ł", "Ł" },
            { "й", "й", "Й" },
            { "-", "-", "-" },
            { "1", "1", "1" },
        };
        for (const auto& [lettre, simple, tapee] : francaises)
            QTest::newRow(lettre) << QString::fromUtf8(lettre) << QString::fromUtf8(simple)
                                  << QString::fromUtf8(tapee);
    }

    void les_lettres_sans_accents()
    {
        QFETCH(QString, lettre);
        QFETCH(QString, simple);
        QFETCH(QString, tapee);
        QCOMPARE(QString(sans_accent(lettre[0])), simple);
        QCOMPARE(sans_accents(QStringLiteral("x") + lettre + QStringLiteral("y")),
            QStringLiteral("x") + simple + QStringLiteral("y"));
        QCOMPARE(lettres_tapees(lettre), tapee);
        // The byte table of the stored words says the same for every Windows-1252 letter.
        if (const auto octet = octet_cp1252(lettre[0]); octet && simple.size() == 1) {
            const auto octet_simple = octet_cp1252(simple[0]);
            QVERIFY(octet_simple);
            QCOMPARE(octets_sans_accent()[*octet], *octet_simple);
        }
    }

    void chercher_un_mot_sans_ses_accents_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("rang");
        QTest::newRow("le mot tel quel") << "ECRAN" << 0;
        QTest::newRow("accent tapé, mot de la liste sans") << "ÉCRAN" << 0;
        QTest::newRow("sans accent, mot de la liste avec") << "ELEVE" << 1;
        QTest::newRow("d'autres accents") << "ÊLÉVÈ" << 1;
        QTest::newRow("après d'autres mots") << "NOEL!" << 2;
        QTest::newRow("une lettre de plus n'est pas un accent") << "ECRIN" << -1;
        QTest::newRow("la casse compte") << "ecran" << -1;
        QTest::newRow("d'une autre longueur") << "ÉLÈVES" << -1;
        QTest::newRow("hors Windows-1252") << "ECRAŁ" << -1;
    }

    void chercher_un_mot_sans_ses_accents()
    {
        QFETCH(QString, mot);
        QFETCH(int, rang);
        const QByteArray mots = vers_cp1252(QStringLiteral("ECRANÉLÈVENOËL!"));
        QCOMPARE(chercher_sans_accents(mots, 5, mot), qsizetype(rang));
    }

    void le_tirage_prend_un_mot_de_la_liste_selon_l_heure()
    {
        const QStringList mots = mots_generes(50, 6);
        QVERIFY(ecrire_liste(6, mots));
        Etat etat;
        QSet<QString> tires;
        for (int i = 0; i < 40; ++i) {
            faux_->horloge.t = 3600 + i * 0.137;
            QVERIFY(nouveau_mot(etat, 6, faux_->services));
            QVERIFY(mots.contains(etat.mot_cherche));
            tires.insert(etat.mot_cherche);
            QCOMPARE(etat.nb_lettres, qint16(6));
            QCOMPARE(etat.lettres_vues, QStringLiteral("******"));
            QCOMPARE(etat.t_debut, qint32(std::lround(faux_->horloge.t)));
            // The same instant draws the same record.
            const QString premier = etat.mot_cherche;
            QVERIFY(nouveau_mot(etat, 6, faux_->services));
            QCOMPARE(etat.mot_cherche, premier);
        }
        QVERIFY(tires.size() > 10);
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(faux_->curseur.sabliers, 80);
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    // One word in a sea of records without one: every draw must still find it.
    void un_tirage_sans_mot_tire_encore_parmi_les_mots()
    {
        QStringList contenu;
        for (qint64 k = 1; k <= B + 40; ++k)
            contenu << (k % 2 ? QString() : QStringLiteral("!"));
        contenu[B + 20] = QStringLiteral("ÉCRIRE");
        ecrire_fichier(QStringLiteral("mots6.dat"), enregistrements(contenu, 6));
        Etat etat;
        for (int i = 0; i < 30; ++i) {
            faux_->horloge.t = 100 + i * 0.25;
            etat.mot_cherche.clear();
            QVERIFY(nouveau_mot(etat, 6, faux_->services));
            QCOMPARE(etat.mot_cherche, QStringLiteral("ÉCRIRE"));
        }
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void une_liste_sans_mot_ne_commence_pas_de_partie_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // null: no file
        QTest::addColumn<QString>("message");

        QTest::newRow("absente") << QByteArray() << message_liste_vide(7);
        QTest::newRow("vidée") << QByteArray("\r\n") << message_liste_vide(7);
        QTest::newRow("blancs et illisibles")
            << enregistrements({ "", "!", "", "!" }, 7) << message_liste_vide(7);
        QTest::newRow("illisible") << QByteArray("dossier") << message_lecture_mots(7);
        // Zeros, sparse: read through, it would be a list of blank records, said empty.
        QTest::newRow("trop grande")
            << QByteArray("2 Go")
            << QStringLiteral("Impossible de lire le fichier 'mots7.dat' : plus de 64 Mo, il est "
                              "trop grand pour une liste de mots !");
    }

    void une_liste_sans_mot_ne_commence_pas_de_partie()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, message);
        if (contenu == "dossier")
            QVERIFY(QDir().mkdir(QStringLiteral("mots7.dat")));
        else if (contenu == "2 Go") {
            ecrire_fichier(QStringLiteral("mots7.dat"), QByteArray());
            QVERIFY(QFile::resize(QStringLiteral("mots7.dat"), qint64(2) * 1024 * 1024 * 1024));
        } else if (!contenu.isNull())
            ecrire_fichier(QStringLiteral("mots7.dat"), contenu);
        Etat etat;
        etat.mot_cherche = QStringLiteral("ANCIEN");
        QVERIFY(!nouveau_mot(etat, 7, faux_->services));
        QCOMPARE(etat.mot_cherche, QStringLiteral("ANCIEN"));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, message);
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Exclamation);
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    // Past the bound, every reader refuses the list at once, and the message says why; the
    // count of its records still tells its size.
    void une_liste_trop_grande_est_refusee_et_dite()
    {
        ecrire_fichier(QStringLiteral("mots6.dat"), QByteArray());
        QVERIFY(QFile::resize(QStringLiteral("mots6.dat"), OCTETS_LISTE_MAX + 6));
        const QString texte = message_liste_illisible(6);
        QVERIFY2(texte.contains(QStringLiteral("mots6.dat"))
                && texte.contains(QStringLiteral("64 Mo"))
                && texte.contains(QStringLiteral("trop grand")),
            qPrintable(texte));
        QCOMPARE(message_liste_illisible(5), message_lecture_mots(5));
        QVERIFY(!charger_liste(6, faux_->services.evenements, faux_->services.horloge));
        QVERIFY(!charger_liste_cp1252(6, faux_->services.evenements, faux_->services.horloge));
        int vus = 0;
        QVERIFY(!parcourir_liste(
            6, [&](const QString&) { return ++vus > 0; }, faux_->services.evenements,
            faux_->services.horloge));
        QCOMPARE(vus, 0);
        QCOMPARE(nombre_de_mots(QStringLiteral("mots6.dat"), 6), OCTETS_LISTE_MAX / 6 + 1);
        QVERIFY(QFile::remove(QStringLiteral("mots6.dat")));
    }

    void le_message_de_liste_vide_dit_comment_la_remplir()
    {
        const QString texte = message_liste_vide(6);
        for (const char* attendu :
            { "6 lettres", "vide", "Mots > Modifier / Ajouter", "tirvane-mots importer 6" })
            QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
    }

    void deux_editions_d_une_liste_gardent_les_mots_l_une_de_l_autre_data()
    {
        // Words of five letters, one after the other, as the editor keeps them.
        QTest::addColumn<QByteArray>("charge");
        QTest::addColumn<QByteArray>("edite");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("fichier inchangé : l'ordre de l'éditeur")
            << QByteArray("ABATSBALLECAFES") << QByteArray("CAFESABATSDEMIS")
            << QByteArray("ABATSBALLECAFES") << QByteArray("CAFESABATSDEMIS");
        QTest::newRow("un mot ajouté ailleurs reste")
            << QByteArray("ABATSBALLE") << QByteArray("ABATSBALLECAFES")
            << QByteArray("ABATSBALLEDEMIS") << QByteArray("ABATSBALLEDEMISCAFES");
        QTest::newRow("un mot retiré ailleurs reste retiré")
            << QByteArray("ABATSBALLE") << QByteArray("ABATSBALLECAFES") << QByteArray("BALLE")
            << QByteArray("BALLECAFES");
        QTest::newRow("un mot retiré ici l'est du fichier")
            << QByteArray("ABATSBALLE") << QByteArray("BALLE") << QByteArray("ABATSBALLEDEMIS")
            << QByteArray("BALLEDEMIS");
        QTest::newRow("ajouté des deux côtés : une fois")
            << QByteArray("ABATS") << QByteArray("ABATSCAFES") << QByteArray("ABATSCAFES")
            << QByteArray("ABATSCAFES");
        QTest::newRow("un doublon retiré une fois")
            << QByteArray("ABATSABATSBALLE") << QByteArray("ABATSBALLE")
            << QByteArray("ABATSABATSBALLEDEMIS") << QByteArray("ABATSBALLEDEMIS");
        QTest::newRow("fichier vidé ailleurs : restent les ajouts d'ici") << QByteArray(
            "ABATSBALLE") << QByteArray("ABATSBALLECAFES") << QByteArray() << QByteArray("CAFES");
    }

    // The editor's changes, made again to the list another copy saved meanwhile: neither
    // copy's words are lost, whichever saves last.
    void deux_editions_d_une_liste_gardent_les_mots_l_une_de_l_autre()
    {
        QFETCH(QByteArray, charge);
        QFETCH(QByteArray, edite);
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArray, attendu);
        QCOMPARE(fusionner_liste(5, charge, edite, fichier), attendu);
    }

    void un_mot_impossible_a_coder_n_abime_pas_le_fichier_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::newRow("hors Windows-1252") << "ABCDĀ";
        QTest::newRow("trop court") << "ABCD";
        QTest::newRow("trop haut pour sa place") << "AAAA÷";
    }

    void un_mot_impossible_a_coder_n_abime_pas_le_fichier()
    {
        QFETCH(QString, mot);
        QVERIFY(ecrire_liste(5, mots_generes(30, 5)));
        const QByteArray avant = lire_fichier(QStringLiteral("mots5.dat"));
        const EcritureListe ecriture = ecrire_liste(5, { QStringLiteral("ABATS"), mot });
        QVERIFY(!ecriture);
        QVERIFY2(ecriture.message.contains(mot.toUpper()), qPrintable(ecriture.message));
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), avant);
    }

    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier_data()
    {
        QTest::addColumn<QString>("panne");
        Panne::lignes_de_donnees();
    }

    // 2,000 words of 5 letters fit in Qt's write buffer: the failure used to come up only in
    // the last flush of QSaveFile, which replaced the file all the same.
    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier()
    {
        QFETCH(QString, panne);
        Panne p(panne);
        QString pourquoi;
        if (!p.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        QVERIFY(ecrire_liste(5, mots_generes(30, 5), p.dossier()));
        const QString chemin = chemin_mots(5, p.dossier());
        const QByteArray avant = lire_fichier(chemin);
        const QStringList noms = noms_du_dossier(p.dossier());

        const EcritureListe ecriture
            = p.pendant([&] { return ecrire_liste(5, mots_generes(2000, 5), p.dossier()); });
        QVERIFY(!ecriture);
        QCOMPARE(ecriture.message, QStringLiteral("Impossible d'écrire le fichier 'mots5.dat' !"));
        QCOMPARE(lire_fichier(chemin), avant);
        QStringList apres = noms_du_dossier(p.dossier());
        apres.removeAll(QStringLiteral("remplissage"));
        QCOMPARE(apres, noms);
    }

    void les_restes_d_une_sauvegarde_interrompue_s_en_vont_a_la_suivante()
    {
        for (const char* nom : { "mots6.dat.Xy12Za", "mots6.dat.Xy12Z", "mots5.dat.Xy12Za" })
            ecrire_fichier(QString::fromLatin1(nom), "reste");
        QVERIFY(ecrire_liste(6, { QStringLiteral("ABIMER") }));
        QCOMPARE(
            noms_du_dossier(), QStringList({ "mots5.dat.Xy12Za", "mots6.dat", "mots6.dat.Xy12Z" }));
    }

    // Control characters that a record after B holds, moved before B by a removal, would be
    // stored as spaces: a blank record, and the word gone at the next reading.
    void un_mot_qui_s_ecrirait_en_blancs_est_refuse()
    {
        QStringList contenu = mots_generes(B, 5);
        contenu[0] = QString();
        QByteArray octets = enregistrements(contenu, 5) + QByteArray(5, '#');
        ecrire_fichier(QStringLiteral("mots5.dat"), octets);
        const QStringList lus = charger(5);
        QCOMPARE(lus.size(), B);
        QCOMPARE(lus.last(), QString::fromLatin1("\x1d\x1a\x17\x14\x11"));
        QVERIFY(!ecrire_liste(5, lus));
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), octets);
        QVERIFY(!ecrire_liste_cp1252(
            5, charger_liste_cp1252(5, faux_->evenements, faux_->horloge).value()));
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), octets);
    }

    void un_dossier_a_la_place_du_fichier_fait_echouer_l_ecriture()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("mots5.dat")));
        const EcritureListe ecriture = ecrire_liste(5, { QStringLiteral("ABATS") });
        QVERIFY(!ecriture);
        QCOMPARE(ecriture.message, QStringLiteral("Impossible d'écrire le fichier 'mots5.dat' !"));
        QVERIFY(QFileInfo(QStringLiteral("mots5.dat")).isDir());
    }

    void un_dossier_donne_en_parametre_remplace_le_dossier_courant()
    {
        QTemporaryDir ailleurs;
        QVERIFY(ecrire_liste(7, { QStringLiteral("ABRITER") }, ailleurs.path()));
        QVERIFY(!QFile::exists(QStringLiteral("mots7.dat")));
        QCOMPARE(charger_liste(7, faux_->evenements, faux_->horloge, ailleurs.path())
                     .value_or(QStringList()),
            QStringList({ "ABRITER" }));
        Etat etat;
        QVERIFY(nouveau_mot(etat, 7, faux_->services, ailleurs.path()));
        QCOMPARE(etat.mot_cherche, QStringLiteral("ABRITER"));
    }

    void les_parcours_laissent_passer_les_evenements_par_blocs_data()
    {
        QTest::addColumn<QString>("parcours");
        QTest::addColumn<double>("pas"); // seconds the clock moves at each reading
        QTest::addColumn<int>("appels");

        // 3 full blocks and 5 records: 4 blocks, so one pass at the start and one between blocks.
        for (const char* parcours : { "charger_liste", "mot_existe", "nouveau_mot" }) {
            QTest::addRow("%s, horloge arrêtée", parcours) << QString(parcours) << 0.0 << 1;
            QTest::addRow("%s, horloge lente", parcours) << QString(parcours) << 0.001 << 1;
            QTest::addRow("%s, horloge qui file", parcours) << QString(parcours) << 1.0 << 4;
        }
    }

    void les_parcours_laissent_passer_les_evenements_par_blocs()
    {
        QFETCH(QString, parcours);
        QFETCH(double, pas);
        QFETCH(int, appels);
        QVERIFY(ecrire_liste(5, mots_generes(3 * ENREGISTREMENTS_PAR_BLOC + 5, 5)));
        HorlogeQuiFile horloge;
        horloge.pas = pas;
        FauxEvenements evenements;
        Services services { horloge, faux_->boites, faux_->curseur, faux_->aide, evenements,
            faux_->sortie, faux_->son };
        Etat etat;
        etat.nb_lettres = 5;
        if (parcours == QLatin1String("charger_liste"))
            QVERIFY(charger_liste(5, evenements, horloge));
        else if (parcours == QLatin1String("mot_existe"))
            QVERIFY(!::mot_existe(etat, QStringLiteral("ZZZZZ"), evenements, horloge));
        else
            QVERIFY(nouveau_mot(etat, 5, services));
        QCOMPARE(evenements.appels, static_cast<long long>(appels));
    }
};

QTEST_MAIN(TestMots)
#include "test_mots.moc"
