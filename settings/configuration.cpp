// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the configuration file.
#include "settings/configuration.h"

#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "commun/texte.h"
#include "platform/boites.h"
#include "scores/records.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <tuple>

namespace {

bool fin_de_ligne(char c)
{
    return c == '\r' || c == '\n';
}

// Items end at a comma or a line end, not only at a line end: a hand-edited file may hold
// several items on one line, and reads as the game has always read it.
class LecteurItems
{
public:
    explicit LecteurItems(const QByteArray& contenu)
        : d_(contenu)
    {
        // The byte-order mark some text editors put at the start of a file they save.
        if (d_.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
    }

    // The next item, or nullopt at the end of the file.
    std::optional<QByteArray> suivant()
    {
        const qsizetype n = d_.size();
        while (pos_ < n && (d_[pos_] == ' ' || d_[pos_] == '\t'))
            ++pos_;
        if (pos_ >= n)
            return std::nullopt;
        QByteArray item;
        if (d_[pos_] == '"') {
            ++pos_;
            const qsizetype debut = pos_;
            while (pos_ < n && d_[pos_] != '"' && !fin_de_ligne(d_[pos_]))
                ++pos_;
            item = d_.mid(debut, pos_ - debut);
            while (pos_ < n && d_[pos_] != ',' && !fin_de_ligne(d_[pos_]))
                ++pos_;
        } else {
            const qsizetype debut = pos_;
            while (pos_ < n && d_[pos_] != ',' && !fin_de_ligne(d_[pos_]))
                ++pos_;
            item = d_.mid(debut, pos_ - debut);
        }
        if (pos_ < n) {
            if (d_[pos_] == '\r' && pos_ + 1 < n && d_[pos_ + 1] == '\n')
                ++pos_;
            ++pos_;
        }
        return item;
    }

    template <typename T> std::optional<T> nombre()
    {
        const auto item = suivant();
        if (!item)
            return std::nullopt;
        const QByteArray chiffres = item->trimmed();
        qsizetype i = 0;
        bool negatif = false;
        if (i < chiffres.size() && (chiffres[i] == '-' || chiffres[i] == '+'))
            negatif = chiffres[i++] == '-';
        if (i == chiffres.size())
            return std::nullopt;
        qint64 valeur = 0;
        for (; i < chiffres.size(); ++i) {
            const char c = chiffres[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            valeur = valeur * 10 + (c - '0');
            if (valeur > qint64(std::numeric_limits<T>::max()) + 1)
                return std::nullopt;
        }
        if (negatif)
            valeur = -valeur;
        if (valeur < std::numeric_limits<T>::min() || valeur > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(valeur);
    }

    std::optional<QString> texte()
    {
        const auto item = suivant();
        if (!item)
            return std::nullopt;
        return depuis_cp1252(*item);
    }

private:
    const QByteArray& d_;
    qsizetype pos_ = 0;
};

// A text that the reading rules would cut or trim is written between double quotes. The reading
// rules give a quoted item no way to hold a double quote, so one inside becomes an apostrophe:
// better a changed character than every later line shifted by one.
QString ligne_texte(QString texte, bool garder_blancs_en_tete)
{
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool blancs_en_tete
        = texte.startsWith(QLatin1Char(' ')) || texte.startsWith(QLatin1Char('\t'));
    if (texte.contains(QLatin1Char(',')) || texte.startsWith(QLatin1Char('"'))
        || (garder_blancs_en_tete && blancs_en_tete)) {
        texte.replace(QLatin1Char('"'), QLatin1Char('\''));
        texte = QLatin1Char('"') + texte + QLatin1Char('"');
    }
    return texte;
}

QString ligne_nombre(qint64 n)
{
    return forme_imprimee(n) + QLatin1Char(' ');
}

std::optional<QByteArray> lire_fichier(const QString& chemin)
{
    LectureFichier lecture = lire_fichier_regulier(chemin, TAILLE_CONFIGURATION_MAX);
    if (lecture.etat != Ouverture::Ouvert)
        return std::nullopt;
    return std::move(lecture.contenu);
}

} // namespace

Couleurs couleurs_en_usage(const Etat& etat)
{
    return { etat.couleur_ecran, etat.couleur_fond_texte, etat.couleur_texte };
}

ReglagesEnregistres reglages_de(const Etat& etat, const Couleurs& couleurs)
{
    return { couleurs, etat.sons_off, etat.son_rouge, etat.son_jaune, etat.son_vide };
}

bool nom_de_fichier_nu(const QString& nom)
{
    return !nom.isEmpty() && !nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\'))
        && !nom.contains(QChar(0)) && nom != QLatin1String(".") && nom != QLatin1String("..");
}

int analyser_configuration(const QByteArray& contenu, Etat& etat)
{
    LecteurItems lecteur(contenu);
    int lus = 0;
    for (qint32* couleur : { &etat.couleur_ecran, &etat.couleur_fond_texte, &etat.couleur_texte }) {
        const auto valeur = lecteur.nombre<qint32>();
        if (!valeur)
            return lus;
        *couleur = *valeur;
        ++lus;
    }
    const auto sons = lecteur.nombre<qint16>();
    if (!sons)
        return lus;
    etat.sons_off = *sons;
    ++lus;
    const auto tables = etat.tables_en_ordre();
    for (std::size_t rang = 0; rang < 3; ++rang) {
        for (TableRecords* table : tables) {
            for (QString* champ : { &(*table)[rang].points, &(*table)[rang].nom }) {
                const auto valeur = lecteur.texte();
                if (!valeur)
                    return lus;
                *champ = *valeur;
                ++lus;
            }
        }
    }
    for (QString* son : { &etat.son_rouge, &etat.son_jaune, &etat.son_vide }) {
        const auto valeur = lecteur.texte();
        if (!valeur)
            return lus;
        *son = *valeur;
        ++lus;
    }
    return lus;
}

LectureConfiguration lire_configuration(Etat& etat, Boites& boites, const QString& chemin)
{
    const Couleurs defaut;
    etat.couleur_ecran = defaut.ecran;
    etat.couleur_fond_texte = defaut.fond_texte;
    etat.couleur_texte = defaut.texte;

    const auto contenu = lire_fichier(chemin);
    if (!contenu || analyser_configuration(*contenu, etat) < LIGNES_CONFIGURATION) {
        boites.message(MESSAGE_LECTURE_CONFIGURATION, TITRE_ERREUR, Icone::Exclamation);
        etat.configuration_illisible_dite = contenu.value_or(QByteArray());
        etat.son_rouge = SON_ROUGE_DEFAUT;
        etat.son_jaune = SON_JAUNE_DEFAUT;
        etat.son_vide = SON_VIDE_DEFAUT;
        return { false, std::nullopt };
    }

    LectureConfiguration lecture { true, std::nullopt };
    if (etat.sons_off == 0)
        lecture.sons_actifs = true;
    else if (etat.sons_off == -1)
        lecture.sons_actifs = false;

    // An empty name, or one that would reach outside the play folder, falls back to the default.
    const std::pair<QString*, const QString*> sons[] = { { &etat.son_rouge, &SON_ROUGE_DEFAUT },
        { &etat.son_jaune, &SON_JAUNE_DEFAUT }, { &etat.son_vide, &SON_VIDE_DEFAUT } };
    for (const auto& [son, nom_defaut] : sons) {
        if (!nom_de_fichier_nu(*son))
            *son = *nom_defaut;
    }
    etat.reglages_du_fichier = reglages_de(etat, couleurs_en_usage(etat));
    etat.configuration_illisible_dite.reset();
    return lecture;
}

namespace {

LectureCouleurs lire_couleurs_de(const std::optional<QByteArray>& contenu)
{
    LectureCouleurs lecture;
    if (contenu) {
        LecteurItems lecteur(*contenu);
        lecture.ecran = lecteur.nombre<qint32>();
        if (lecture.ecran)
            lecture.fond_texte = lecteur.nombre<qint32>();
        if (lecture.fond_texte)
            lecture.texte = lecteur.nombre<qint32>();
    }
    return lecture;
}

} // namespace

LectureCouleurs lire_couleurs(Boites& boites, const QString& chemin)
{
    const LectureCouleurs lecture = lire_couleurs_de(lire_fichier(chemin));
    if (!lecture.reussie())
        boites.message(MESSAGE_LECTURE_CONFIGURATION, TITRE_ERREUR, Icone::Exclamation);
    return lecture;
}

LectureCouleurs lire_couleurs(Etat& etat, Boites& boites, const QString& chemin)
{
    const auto contenu = lire_fichier(chemin);
    const LectureCouleurs lecture = lire_couleurs_de(contenu);
    const QByteArray lu = contenu.value_or(QByteArray());
    if (!lecture.reussie() && etat.configuration_illisible_dite != lu) {
        boites.message(MESSAGE_LECTURE_CONFIGURATION, TITRE_ERREUR, Icone::Exclamation);
        etat.configuration_illisible_dite = lu;
    }
    return lecture;
}

QByteArray contenu_configuration(const Etat& etat, const Couleurs& couleurs)
{
    QStringList lignes;
    lignes.reserve(LIGNES_CONFIGURATION);
    lignes << ligne_nombre(couleurs.ecran) << ligne_nombre(couleurs.fond_texte)
           << ligne_nombre(couleurs.texte) << ligne_nombre(etat.sons_off);
    const auto tables = etat.tables_en_ordre();
    for (std::size_t rang = 0; rang < 3; ++rang) {
        for (const TableRecords* table : tables) {
            lignes << ligne_texte((*table)[rang].points, false);
            lignes << ligne_texte((*table)[rang].nom, true);
        }
    }
    for (const QString* son : { &etat.son_rouge, &etat.son_jaune, &etat.son_vide })
        lignes << ligne_texte(*son, true);

    QByteArray contenu;
    for (const QString& ligne : lignes)
        contenu += vers_cp1252(ligne) + "\r\n";
    return contenu;
}

namespace {

bool garder_copie_si_abime(const QString& chemin, const LectureFichier& lecture)
{
    if (lecture.etat == Ouverture::Absent)
        return true;
    if (lecture.etat != Ouverture::Ouvert)
        return false; // what cannot be read cannot be kept aside: better not replace it
    Etat essai;
    // A file that reads whole needs no copy; an empty one has nothing to recover.
    if (lecture.contenu.isEmpty()
        || analyser_configuration(lecture.contenu, essai) >= LIGNES_CONFIGURATION)
        return true;
    return garder_copie_abimee(chemin, lecture.contenu);
}

// Keeps a damaged file aside before it is replaced by `contenu`, then saves it; false when
// either fails.
bool sauvegarder_en_gardant_l_abime(const QString& chemin, const QByteArray& contenu)
{
    const LectureFichier lecture = lire_fichier_regulier(chemin, TAILLE_CONFIGURATION_MAX);
    if (lecture.trop_grand)
        return sauvegarder_a_la_place(chemin, contenu);
    return garder_copie_si_abime(chemin, lecture) && sauvegarder_fichier(chemin, contenu);
}

} // namespace

bool ecrire_configuration(
    const Etat& etat, const Couleurs& couleurs, Boites& boites, const QString& chemin)
{
    // A damaged file lost its records at start-up; the copy lets them be recovered by hand.
    if (sauvegarder_en_gardant_l_abime(chemin, contenu_configuration(etat, couleurs)))
        return true;
    boites.message(MESSAGE_ECRITURE_CONFIGURATION, TITRE_ERREUR, Icone::Exclamation);
    return false;
}

namespace {

// The tables of `sur_disque` (the file, read whole), with this copy's changes not yet saved
// made again to them.
void reprendre_records(Etat& etat, Etat& sur_disque)
{
    const auto tables = etat.tables_en_ordre();
    const auto lues = sur_disque.tables_en_ordre();
    // The same tables as this copy's, but for the blank before points that reading skips: no
    // other copy changed them, and they stay as this copy shows them.
    const auto meme = [](const TableRecords& a, const TableRecords& b) {
        return std::equal(a.begin(), a.end(), b.begin(), [](const Record& x, const Record& y) {
            return x.points.trimmed() == y.points.trimmed() && x.nom == y.nom;
        });
    };
    bool changees = false;
    for (std::size_t t = 0; t < tables.size(); ++t)
        changees = changees || !meme(*tables[t], *lues[t]);
    if (!changees)
        return;
    for (std::size_t t = 0; t < tables.size(); ++t)
        *tables[t] = *lues[t];
    for (const ChangementRecords& attente : etat.records_en_attente.lignes())
        appliquer_changement_records(etat, attente);
}

QByteArray en_clair(const QString& texte)
{
    return texte.toUtf8().toPercentEncoding();
}

// This copy's settings that a save would write over the file's: those it changed since it last
// read or wrote the file (all of them when it never read it), as lines of the journal.
QList<QByteArray> lignes_des_reglages(const Etat& etat, const Couleurs& couleurs)
{
    const ReglagesEnregistres m = reglages_de(etat, couleurs);
    const std::optional<ReglagesEnregistres>& d = etat.reglages_du_fichier;
    QList<QByteArray> lignes;
    if (!d || m.couleurs != d->couleurs)
        lignes << "couleurs " + QByteArray::number(m.couleurs.ecran) + ' '
                + QByteArray::number(m.couleurs.fond_texte) + ' '
                + QByteArray::number(m.couleurs.texte);
    if (!d || m.sons_off != d->sons_off)
        lignes << "sons_off " + QByteArray::number(m.sons_off);
    const std::tuple<const char*, const QString*, const QString*> sons[] = {
        { "son_rouge", &m.son_rouge, d ? &d->son_rouge : nullptr },
        { "son_jaune", &m.son_jaune, d ? &d->son_jaune : nullptr },
        { "son_vide", &m.son_vide, d ? &d->son_vide : nullptr },
    };
    for (const auto& [cle, mien, depuis] : sons)
        if (!depuis || *mien != *depuis)
            lignes << QByteArray(cle) + ' ' + en_clair(*mien);
    return lignes;
}

// Another copy's line: a change to the tables, or (`reglages`) a setting it wrote.
void appliquer_ligne_d_une_autre_copie(Etat& e, const QByteArray& ligne, bool reglages)
{
    const QList<QByteArray> mots = ligne.split(' ');
    if (mots.isEmpty())
        return;
    if (mots[0] == "record" || mots[0] == "zero") {
        appliquer_changement_records(e, ligne);
        return;
    }
    if (!reglages || mots.size() < 2)
        return;
    bool ok = true;
    if (mots[0] == "couleurs" && mots.size() == 4) {
        qint32 c[3];
        for (int i = 0; i < 3 && ok; ++i)
            c[i] = mots[i + 1].toInt(&ok);
        if (ok)
            std::tie(e.couleur_ecran, e.couleur_fond_texte, e.couleur_texte)
                = std::tie(c[0], c[1], c[2]);
    } else if (mots[0] == "sons_off" && mots.size() == 2) {
        const qint16 n = mots[1].toShort(&ok);
        if (ok)
            e.sons_off = n;
    } else if (mots.size() == 2) {
        const QString nom = QString::fromUtf8(QByteArray::fromPercentEncoding(mots[1]));
        if (mots[0] == "son_rouge")
            e.son_rouge = nom;
        else if (mots[0] == "son_jaune")
            e.son_jaune = nom;
        else if (mots[0] == "son_vide")
            e.son_vide = nom;
    }
}

// The file as it is, when it reads whole.
std::optional<Etat> configuration_sur_disque(const QString& chemin)
{
    const auto contenu = lire_fichier(chemin);
    Etat sur_disque;
    if (!contenu || analyser_configuration(*contenu, sur_disque) < LIGNES_CONFIGURATION)
        return std::nullopt;
    return sur_disque;
}

} // namespace

ReglagesEnregistres reglages_a_ecrire(const ReglagesEnregistres& les_miens,
    const std::optional<ReglagesEnregistres>& depuis, const ReglagesEnregistres& fichier)
{
    if (!depuis)
        return les_miens;
    return { reglage_a_ecrire(les_miens.couleurs, depuis->couleurs, fichier.couleurs),
        reglage_a_ecrire(les_miens.sons_off, depuis->sons_off, fichier.sons_off),
        reglage_a_ecrire(les_miens.son_rouge, depuis->son_rouge, fichier.son_rouge),
        reglage_a_ecrire(les_miens.son_jaune, depuis->son_jaune, fichier.son_jaune),
        reglage_a_ecrire(les_miens.son_vide, depuis->son_vide, fichier.son_vide) };
}

void relire_records(Etat& etat, const QString& chemin)
{
    // What another copy of the game saved since: its tables, with this copy's changes on top.
    if (std::optional<Etat> sur_disque = configuration_sur_disque(chemin))
        reprendre_records(etat, *sur_disque);
}

bool enregistrer_configuration(Etat& etat, const Couleurs& couleurs, Boites& boites,
    const ChangementRecords& changement, const QString& chemin)
{
    if (!changement.isEmpty())
        etat.records_en_attente.ajouter(changement);
    const int attente = etat.attente_du_verrou_ms();
    etat.configuration_en_attente = couleurs;
    return reprendre_configuration(etat, boites, attente, chemin);
}

bool reprendre_configuration(Etat& etat, Boites& boites, int attente_ms, const QString& chemin)
{
    if (!etat.configuration_en_attente)
        return true;
    MessagesApres apres(boites);
    const VerrouDossier verrou(chemin, attente_ms);
    const Couleurs couleurs = *etat.configuration_en_attente;
    if (verrou.occupe()) {
        // Nothing is written to the file while another copy holds the lock: the changes go to a
        // journal entry at once, and the save is tried again soon.
        journaliser(etat.records_en_attente, chemin, lignes_des_reglages(etat, couleurs));
        if (etat.enregistrement_differe)
            etat.enregistrement_differe();
        return true;
    }
    const ReglagesEnregistres les_miens = reglages_de(etat, couleurs);
    Etat a_ecrire;
    Fusion fusion(etat.records_en_attente, chemin);
    std::optional<Etat> sur_disque = configuration_sur_disque(chemin);
    // The other copies' entries are the file's: this copy's changes go over them as over it.
    for (const QByteArray& ligne : fusion.lignes_des_autres()) {
        if (sur_disque)
            appliquer_ligne_d_une_autre_copie(*sur_disque, ligne, true);
        else
            appliquer_ligne_d_une_autre_copie(etat, ligne, false);
    }
    if (sur_disque)
        reprendre_records(etat, *sur_disque);
    // A copy writes the settings it changed; the others stay as another copy saved them.
    const ReglagesEnregistres r = reglages_a_ecrire(les_miens, etat.reglages_du_fichier,
        sur_disque ? reglages_de(*sur_disque, couleurs_en_usage(*sur_disque)) : les_miens);
    a_ecrire.sons_off = r.sons_off;
    a_ecrire.son_rouge = r.son_rouge;
    a_ecrire.son_jaune = r.son_jaune;
    a_ecrire.son_vide = r.son_vide;
    const auto tables = etat.tables_en_ordre();
    const auto copies = a_ecrire.tables_en_ordre();
    for (std::size_t t = 0; t < tables.size(); ++t)
        *copies[t] = *tables[t];
    const bool notee = fusion.noter(contenu_configuration(a_ecrire, r.couleurs));
    if (!notee)
        apres.message(MESSAGE_ECRITURE_CONFIGURATION, TITRE_ERREUR, Icone::Exclamation);
    if (!notee || !ecrire_configuration(a_ecrire, r.couleurs, apres, chemin)) {
        // Told once: the changes wait for the next save, not for a timer to fail again.
        etat.configuration_en_attente.reset();
        return false;
    }
    fusion.terminer();
    etat.configuration_en_attente.reset();
    etat.reglages_du_fichier = les_miens;
    return true;
}
