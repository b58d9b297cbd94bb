// SPDX-License-Identifier: GPL-3.0-or-later
// The best-score tables and the score of a game of "Le plus rapide".
#include "scores/records.h"

#include "commun/texte.h"
#include "platform/boites.h"
#include "settings/configuration.h"

#include <algorithm>
#include <array>
#include <utility>

double valeur_points(const QString& points)
{
    return valeur_numerique(points);
}

QString refus_du_nom(const QString& nom)
{
    // The file is Windows-1252: any other character would come back as '?'.
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("Un nom tient sur une seule ligne.\nEntrez votre nom.");
        if (!octet_cp1252(c)) {
            // Show the whole character, not half of a surrogate pair.
            const qsizetype longueur = c.isHighSurrogate() && i + 1 < nom.size() ? 2 : 1;
            return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans le "
                                  "fichier de configuration.\nEntrez votre nom sans ce "
                                  "caractère.")
                .arg(nom.mid(i, longueur));
        }
    }
    // What else the writer cannot keep (a double quote in a name it must quote), the round trip
    // itself tells.
    Etat etat;
    etat.records_rapide5[0].nom = nom;
    Etat relu;
    analyser_configuration(contenu_configuration(etat, couleurs_en_usage(etat)), relu);
    if (relu.records_rapide5[0].nom != nom)
        return QStringLiteral("Ce nom ne peut pas être enregistré tel quel : un nom qui contient "
                              "une virgule, ou qui commence par un blanc ou par des guillemets, "
                              "ne peut pas contenir de guillemets (\").\nEntrez un autre nom.");
    return {};
}

QString nom_enregistrable(const QString& nom)
{
    QString reste;
    bool apres_retrait = false;
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || !octet_cp1252(c)) {
            apres_retrait = true; // half of a surrogate pair has no byte either: a pair goes whole
            continue;
        }
        // "Zoé 😀 Lefèvre" gives "Zoé Lefèvre", not two blanks.
        if (apres_retrait && c == QLatin1Char(' ') && reste.endsWith(QLatin1Char(' ')))
            continue;
        apres_retrait = false;
        reste += c;
    }
    // Quotes are what the round trip cannot always keep.
    if (!refus_du_nom(reste).isEmpty())
        reste.remove(QLatin1Char('"'));
    return reste;
}

QString demander_nom(Boites& boites)
{
    QString defaut;
    for (;;) {
        // Cut before the check, so that the name checked is the name stored; never inside a
        // surrogate pair.
        const QString saisi
            = boites.saisie_limitee(INVITE_NOM, TITRE_NOM, defaut, LONGUEUR_NOM_MAX);
        QString nom = saisi;
        if (nom.size() > LONGUEUR_NOM_MAX)
            nom.truncate(
                nom[LONGUEUR_NOM_MAX].isLowSurrogate() ? LONGUEUR_NOM_MAX - 1 : LONGUEUR_NOM_MAX);
        const QString refus = refus_du_nom(nom);
        if (!refus.isEmpty()) {
            boites.message(refus, TITRE_ERREUR, Icone::Exclamation);
            defaut = nom_enregistrable(nom);
            continue;
        }
        if (nom.size() == saisi.size())
            return nom;
        // Asked again with the cut name, which the player may shorten better than a cut does.
        boites.message(MESSAGE_NOM_COUPE, TITRE_ERREUR, Icone::Exclamation);
        defaut = nom;
    }
}

std::optional<std::size_t> rang_battu(const TableRecords& table, qint64 score)
{
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (score > valeur_points(table[r].points))
            return r;
    }
    return std::nullopt;
}

bool inscrire_record(TableRecords& table, qint64 score, Boites& boites)
{
    const auto rang = rang_battu(table, score);
    if (!rang)
        return false;
    const Record nouveau { forme_imprimee(score), demander_nom(boites) };
    // The ranks below move down one: the record beaten still beats those after it.
    for (std::size_t r = table.size() - 1; r > *rang; --r)
        table[r] = table[r - 1];
    table[*rang] = nouveau;
    return true;
}

namespace {

// Gives back a name already typed, for the rule applied again to the tables of the file.
class NomDejaDonne : public Boites
{
public:
    explicit NomDejaDonne(QString nom)
        : nom_(std::move(nom))
    { }
    void message(const QString&, const QString&, Icone) override { }
    QString saisie(const QString&, const QString&, const QString&) override { return nom_; }
    bool question(const QString&, const QString&) override { return false; }

private:
    QString nom_;
};

} // namespace

bool enregistrer_record(
    Etat& etat, TableRecords& table, qint64 score, Boites& boites, const QString& chemin)
{
    // Judged against the tables as they are now, those another copy saved included.
    relire_records(etat, chemin);
    const TableRecords avant = table;
    if (!inscrire_record(table, score, boites))
        return false;
    // The rank of the new result is the first one that changed.
    std::size_t rang = 0;
    while (rang + 1 < table.size() && table[rang] == avant[rang])
        ++rang;
    const auto tables = etat.tables_en_ordre();
    const std::size_t t
        = std::size_t(std::find(tables.begin(), tables.end(), &table) - tables.begin());
    if (t < 6)
        enregistrer_configuration(etat, couleurs_en_usage(etat), boites,
            "record " + QByteArray::number(qulonglong(t)) + ' ' + QByteArray::number(score) + ' '
                + table[rang].nom.toUtf8().toPercentEncoding(),
            chemin);
    return true;
}

void appliquer_changement_records(Etat& etat, const QByteArray& changement)
{
    const QList<QByteArray> mots = changement.split(' ');
    if (mots.size() == 1 && mots[0] == CHANGEMENT_RECORDS_A_ZERO) {
        remettre_a_zero(etat);
        return;
    }
    bool table_lue = false, score_lu = false;
    const int t = mots.size() == 4 ? mots[1].toInt(&table_lue) : -1;
    const qint64 score = mots.size() == 4 ? mots[2].toLongLong(&score_lu) : 0;
    if (mots.size() != 4 || mots[0] != "record" || !table_lue || !score_lu || t < 0 || t >= 6)
        return;
    // The result is entered again by the same rule and under the name typed then.
    NomDejaDonne meme_nom(QString::fromUtf8(QByteArray::fromPercentEncoding(mots[3])));
    inscrire_record(*etat.tables_en_ordre()[std::size_t(t)], score, meme_nom);
}

void remettre_a_zero(Etat& etat)
{
    // In the order of the file: for each rank, the six tables.
    static const std::array<std::array<const char16_t*, 6>, 3> noms = { {
        { u"Léontine", u"Ninon", u"Anatole", u"Séraphine", u"Eulalie", u"Hortense" },
        { u"Margot", u"Bastien", u"Capucine", u"Gaspard", u"Barnabé", u"Félicien" },
        { u"Lulu", u"Cocotte", u"Titou", u"Poupette", u"Doudou", u"Mimi" },
    } };
    static const std::array<const char*, 3> rapide = { " 250", " 150", " 75" };
    static const std::array<const char*, 3> faute = { " 15", " 10", " 5" };
    const auto tables = etat.tables_en_ordre();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const bool sans_faute = t % 2 == 1;
        for (std::size_t r = 0; r < 3; ++r)
            (*tables[t])[r] = { QLatin1String(sans_faute ? faute[r] : rapide[r]),
                QString::fromUtf16(noms[r][t]) };
    }
}

TableRecords& table_records(Etat& etat, bool sans_faute, int nb_lettres)
{
    // A length outside 5 to 7 cannot come from the menus; the nearest table is safer than none.
    if (nb_lettres <= 5)
        return sans_faute ? etat.records_faute5 : etat.records_rapide5;
    if (nb_lettres == 6)
        return sans_faute ? etat.records_faute6 : etat.records_rapide6;
    return sans_faute ? etat.records_faute7 : etat.records_rapide7;
}

ScoreRapide score_rapide(int nb_lettres, int nb_trouves, int temps, int nb_mots_a_trouver)
{
    ScoreRapide s;
    s.facteur = qint64(nb_lettres) * 25;
    s.points_mots = qint64(nb_trouves) * s.facteur;
    // Rounded down, not towards zero: a bonus of 3 seconds is worth 2 points.
    s.points_temps = temps >= 0 ? temps / 2 : -((-qint64(temps) + 1) / 2);
    s.points_erreurs = qint64(nb_mots_a_trouver - nb_trouves) * s.facteur;
    s.total = s.points_mots - s.points_temps - s.points_erreurs;
    return s;
}
