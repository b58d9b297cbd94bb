// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists' operations, reading each file in order from its first record.
#include "words/mots.h"

#include "commun/etat.h"
#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "commun/texte.h"
#include "platform/services.h"
#include "words/accents.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// One pass of the event loop with nothing pending costs some 300 times the decoding of a record,
// so the scans do not run it before every record: they read the clock after each block of
// ENREGISTREMENTS_PAR_BLOC records (well under a millisecond of work) and let events run once
// INTERVALLE_EVENEMENTS has passed, which keeps a repaint waiting about 20 ms at most.
class Rythme
{
public:
    Rythme(Evenements& evenements, Horloge& horloge)
        : evenements_(evenements)
        , horloge_(horloge)
    {
        laisser_passer();
    }

    void entre_deux_blocs()
    {
        double ecoule = horloge_.maintenant() - depuis_;
        if (ecoule < 0)
            ecoule += 86400.0; // the clock went past midnight
        if (ecoule >= INTERVALLE_EVENEMENTS)
            laisser_passer();
    }

private:
    void laisser_passer()
    {
        evenements_.traiter();
        depuis_ = horloge_.maintenant();
    }

    Evenements& evenements_;
    Horloge& horloge_;
    double depuis_ = 0;
};

// Opens the list of that path into f; only a regular file is read, so that a FIFO cannot block
// the game nor a device feed it forever. A file past OCTETS_LISTE_MAX is refused at once
// (`borne`): its scan would hold the game for seconds, to no list.
Ouverture ouvrir_liste(const QString& chemin, QFile& f, bool borne = true)
{
    const Ouverture ouverture = ouvrir_fichier_regulier(chemin, f);
    if (ouverture == Ouverture::Ouvert && borne && f.size() > OCTETS_LISTE_MAX) {
        f.close();
        return Ouverture::Echec;
    }
    if (ouverture == Ouverture::Absent) {
        // A missing list is created empty; where even that fails it still reads as empty.
        QFile nouveau(chemin);
        if (nouveau.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            nouveau.close();
    }
    return ouverture == Ouverture::PasUnFichier ? Ouverture::Echec : ouverture;
}

// Hands every whole record to chaque(octets, k) in file order, until it returns false.
// False on a read error.
template <typename F> bool parcourir(QIODevice& f, int L, Rythme& rythme, F&& chaque)
{
    QByteArray bloc(L * ENREGISTREMENTS_PAR_BLOC, Qt::Uninitialized);
    qsizetype reste = 0; // the start of a record cut by the previous read
    qint64 k = 0;
    bool premier = true;
    for (;;) {
        const qint64 lus = f.read(bloc.data() + reste, bloc.size() - reste);
        if (lus < 0)
            return false;
        if (lus == 0)
            return true; // bytes after the last whole record are ignored
        const qsizetype n = reste + lus;
        const qsizetype entiers = n / L;
        if (entiers > 0 && !premier)
            rythme.entre_deux_blocs();
        premier = premier && entiers == 0;
        const char* octets = bloc.constData();
        for (qsizetype i = 0; i < entiers; ++i) {
            if (!chaque(octets + i * L, ++k))
                return true;
        }
        reste = n - entiers * L;
        std::memmove(bloc.data(), octets + entiers * L, reste);
    }
}

struct Tirage
{
    std::optional<QString> mot;
    bool lu = true;
};

Tirage tirer(int L, Services& services, const QString& dossier)
{
    const QString chemin = chemin_mots(L, dossier);
    const qint64 n = nombre_de_mots(chemin, L);
    if (n < 0)
        return { std::nullopt, false };
    if (n == 0)
        return {};
    QFile f;
    if (ouvrir_liste(chemin, f) != Ouverture::Ouvert)
        return { std::nullopt, false };

    // Seeded from the time of day in milliseconds: two draws within one tick give the same record.
    std::mt19937_64 generateur(
        static_cast<quint64>(std::llround(services.horloge.maintenant() * 1000.0)));
    const qint64 r = std::uniform_int_distribution<qint64>(1, n)(generateur);

    Rythme rythme(services.evenements, services.horloge);
    Tirage tirage;
    qint64 avec_mot = 0;
    tirage.lu = parcourir(f, L, rythme, [&](const char* octets, qint64 k) {
        if (!tient_un_mot(octets, L, k))
            return true;
        ++avec_mot;
        if (k == r)
            tirage.mot = decoder_enregistrement(octets, L, k);
        return true;
    });
    if (!tirage.lu || tirage.mot || avec_mot == 0)
        return tirage;

    // The draw fell on a record without a word: draw again among the records that hold one.
    const qint64 rang = std::uniform_int_distribution<qint64>(1, avec_mot)(generateur);
    qint64 vus = 0;
    tirage.lu = f.seek(0) && parcourir(f, L, rythme, [&](const char* octets, qint64 k) {
        if (!tient_un_mot(octets, L, k) || ++vus < rang)
            return true;
        tirage.mot = decoder_enregistrement(octets, L, k);
        return false;
    });
    return tirage;
}

} // namespace

QString message_lecture_mots(int L)
{
    return QStringLiteral("Impossible de lire le fichier '%1' !").arg(nom_fichier_mots(L));
}

QString message_liste_illisible(int L, const QString& dossier)
{
    QFile f;
    if (ouvrir_fichier_regulier(chemin_mots(L, dossier), f) == Ouverture::Ouvert
        && f.size() > OCTETS_LISTE_MAX)
        return QStringLiteral("Impossible de lire le fichier '%1' : plus de %2 Mo, il est trop "
                              "grand pour une liste de mots !")
            .arg(nom_fichier_mots(L))
            .arg(OCTETS_LISTE_MAX / (1024 * 1024));
    return message_lecture_mots(L);
}

QString message_ecriture_mots(int L)
{
    return QStringLiteral("Impossible d'écrire le fichier '%1' !").arg(nom_fichier_mots(L));
}

QString message_liste_occupee(int L)
{
    return QStringLiteral("La liste des mots de %1 lettres n'a pas été enregistrée : une autre "
                          "copie du jeu enregistre en ce moment dans ce dossier de jeu.\nVotre "
                          "liste reste dans l'éditeur ; enregistrez-la de nouveau dans un moment.")
        .arg(L);
}

QString message_liste_vide(int L)
{
    return QStringLiteral(
        "La liste des mots de %1 lettres est vide : aucune partie ne peut "
        "commencer.\nAjoutez-y des mots par le menu « Mots > Modifier / Ajouter » "
        "(avec « %1 » coché dans « Nombre de Lettres »), ou avec l'outil "
        "tirvane-mots : « tirvane-mots importer %1 FICHIER ».")
        .arg(L);
}

bool parcourir_liste(int L, const std::function<bool(const QString&)>& chaque,
    Evenements& evenements, Horloge& horloge, const QString& dossier)
{
    if (!longueur_valide(L))
        return false;
    QFile f;
    const Ouverture ouverture = ouvrir_liste(chemin_mots(L, dossier), f);
    if (ouverture != Ouverture::Ouvert)
        return ouverture == Ouverture::Absent;
    Rythme rythme(evenements, horloge);
    return parcourir(f, L, rythme, [&](const char* octets, qint64 k) {
        const auto mot = decoder_enregistrement(octets, L, k);
        return !mot || chaque(*mot);
    });
}

std::optional<QStringList> charger_liste(
    int L, Evenements& evenements, Horloge& horloge, const QString& dossier)
{
    QStringList mots;
    if (longueur_valide(L))
        mots.reserve(std::min(QFileInfo(chemin_mots(L, dossier)).size(), OCTETS_LISTE_MAX) / L);
    bool trop = false;
    const bool lu = parcourir_liste(
        L,
        [&](const QString& mot) {
            trop = mots.size() >= OCTETS_LISTE_MAX / L;
            if (!trop)
                mots.append(mot);
            return !trop;
        },
        evenements, horloge, dossier);
    if (!lu || trop)
        return std::nullopt;
    return mots;
}

std::optional<QByteArray> lire_liste_cp1252(
    QIODevice& source, int L, qint64 taille_prevue, Evenements& evenements, Horloge& horloge)
{
    if (!longueur_valide(L))
        return std::nullopt;
    // The size is only a first guess: a device tells 0, a file may grow while it is read.
    QByteArray mots(std::clamp<qint64>(taille_prevue - taille_prevue % L, 0, OCTETS_LISTE_MAX),
        Qt::Uninitialized);
    qsizetype ecrits = 0;
    bool trop = false;
    Rythme rythme(evenements, horloge);
    const bool lu = parcourir(source, L, rythme, [&](const char* octets, qint64 k) {
        // Counted in records read, not words kept: a device of zeros gives none, and never ends.
        trop = k * L > OCTETS_LISTE_MAX;
        if (trop)
            return false;
        if (ecrits + L > mots.size())
            mots.resize(
                std::min<qint64>(std::max<qint64>(2 * mots.size(), 64 * L), OCTETS_LISTE_MAX));
        if (decoder_octets_dans(octets, L, k, mots.data() + ecrits))
            ecrits += L;
        return true;
    });
    if (!lu || trop)
        return std::nullopt;
    mots.truncate(ecrits);
    mots.squeeze();
    return mots;
}

std::optional<QByteArray> charger_liste_cp1252(
    int L, Evenements& evenements, Horloge& horloge, const QString& dossier)
{
    if (!longueur_valide(L))
        return std::nullopt;
    QFile f;
    const Ouverture ouverture = ouvrir_liste(chemin_mots(L, dossier), f);
    if (ouverture == Ouverture::Echec)
        return std::nullopt;
    if (ouverture == Ouverture::Absent)
        return QByteArray();
    return lire_liste_cp1252(f, L, f.size(), evenements, horloge);
}

QStringList retirer_mots_non_stockables(int L, QByteArray& mots)
{
    QStringList retires;
    if (!longueur_valide(L))
        return retires;
    char code[LONGUEUR_MAX];
    qsizetype gardes = 0;
    for (qsizetype debut = 0; debut + L <= mots.size(); debut += L) {
        const char* mot = mots.constData() + debut;
        // After the boundary the offsets are the largest: a word stored there is stored anywhere.
        if (coder_octets_dans(mot, L, LIMITE_BROUILLAGE + 1, code)
            && !enregistrement_blanc(code, L)) {
            std::memmove(mots.data() + gardes, mot, std::size_t(L));
            gardes += L;
            continue;
        }
        QString lisible = depuis_cp1252(QByteArray(mot, L));
        for (QChar& c : lisible) {
            if (!c.isPrint())
                c = QLatin1Char('?');
        }
        retires << lisible;
    }
    mots.truncate(gardes);
    return retires;
}

QString message_mots_retires(int L, const QStringList& retires)
{
    // A few are enough to recognise the damage; a whole page of them would not fit the box.
    constexpr qsizetype MONTRES = 10;
    QStringList montres;
    for (qsizetype i = 0; i < std::min(retires.size(), MONTRES); ++i)
        montres << QStringLiteral("« %1 »").arg(retires[i]);
    const QString lesquels = retires.size() == 1
        ? QStringLiteral("ce mot ne peut pas y être enregistré et n'est pas gardé")
        : QStringLiteral("ces mots ne peuvent pas y être enregistrés et ne sont pas gardés");
    QString texte = QStringLiteral("Le fichier '%1' est abîmé : %2 dans la liste :\n%3")
                        .arg(nom_fichier_mots(L), lesquels, montres.join(QStringLiteral(", ")));
    if (retires.size() > MONTRES)
        texte += QStringLiteral(", et %1 autres").arg(retires.size() - MONTRES);
    return texte + QStringLiteral(".\nLes autres mots peuvent être modifiés et enregistrés.");
}

namespace {

EcritureListe mot_refuse(const QString& mot, int L)
{
    return { false,
        QStringLiteral("Le mot « %1 » ne peut pas être enregistré dans le fichier "
                       "'%2' : le fichier n'a pas été modifié.")
            .arg(mot, nom_fichier_mots(L)) };
}

// Under the folder lock, as every file two copies of the game share: a list is never written
// while another copy writes in the folder. One that holds the lock past a moment leaves the
// file as it is, and the player is told to save again.
EcritureListe sauvegarder_liste(int L, const QString& dossier, const QByteArray& contenu)
{
    const QString chemin = chemin_mots(L, dossier);
    const VerrouDossier verrou(chemin);
    if (verrou.occupe())
        return { false, message_liste_occupee(L) };
    if (sauvegarder_fichier(chemin, contenu))
        return { true, QString() };
    return { false, message_ecriture_mots(L) };
}

} // namespace

namespace {

// The file's bytes for the words, or nullopt with why in `refus`.
std::optional<QByteArray> contenu_cp1252(int L, const QByteArray& mots, EcritureListe& refus)
{
    if (!longueur_valide(L) || mots.size() % L != 0) {
        refus = { false, message_ecriture_mots(L) };
        return std::nullopt;
    }
    QByteArray contenu = QByteArrayLiteral("\r\n");
    if (!mots.isEmpty()) {
        contenu = QByteArray(mots.size(), Qt::Uninitialized);
        for (qint64 n = 1; n * L <= mots.size(); ++n) {
            const qsizetype debut = (n - 1) * L;
            if (!coder_octets_dans(mots.constData() + debut, L, n, contenu.data() + debut)
                || enregistrement_blanc(contenu.constData() + debut, L)) {
                refus = mot_refuse(depuis_cp1252(mots.mid(debut, L)).toUpper(), L);
                return std::nullopt;
            }
        }
    }
    return contenu;
}

QHash<QByteArray, qsizetype> compter_mots(int L, const QByteArray& mots)
{
    QHash<QByteArray, qsizetype> compte;
    for (qsizetype debut = 0; debut + L <= mots.size(); debut += L)
        ++compte[mots.mid(debut, L)];
    return compte;
}

} // namespace

EcritureListe ecrire_liste_cp1252(int L, const QByteArray& mots, const QString& dossier)
{
    EcritureListe refus;
    const auto contenu = contenu_cp1252(L, mots, refus);
    if (!contenu)
        return refus;
    return sauvegarder_liste(L, dossier, *contenu);
}

QByteArray fusionner_liste(
    int L, const QByteArray& charge, const QByteArray& edite, const QByteArray& fichier)
{
    if (!longueur_valide(L) || fichier == charge)
        return edite;
    const QHash<QByteArray, qsizetype> avant = compter_mots(L, charge);
    const QHash<QByteArray, qsizetype> apres = compter_mots(L, edite);
    const QHash<QByteArray, qsizetype> ailleurs = compter_mots(L, fichier);
    QHash<QByteArray, qsizetype> a_retirer, vus;
    for (auto i = avant.cbegin(); i != avant.cend(); ++i)
        a_retirer[i.key()] = i.value() - apres.value(i.key());
    QByteArray resultat;
    for (qsizetype debut = 0; debut + L <= fichier.size(); debut += L) {
        const QByteArray mot = fichier.mid(debut, L);
        if (a_retirer.value(mot) > 0) {
            --a_retirer[mot];
            continue;
        }
        resultat += mot;
    }
    // The editor's new words, at the end in its order; one the other copy added too, once.
    for (qsizetype debut = 0; debut + L <= edite.size(); debut += L) {
        const QByteArray mot = edite.mid(debut, L);
        const qsizetype deja = std::max(avant.value(mot), ailleurs.value(mot));
        if (++vus[mot] > deja)
            resultat += mot;
    }
    return resultat;
}

EcritureListe ecrire_liste_editee(int L, const QByteArray& charge, const QByteArray& edite,
    Evenements& evenements, Horloge& horloge, const QString& dossier)
{
    const QString chemin = chemin_mots(L, dossier);
    const VerrouDossier verrou(chemin);
    if (verrou.occupe())
        return { false, message_liste_occupee(L) };
    // Read again under the lock: what another copy saved since the editor opened stays. A file
    // gone, or that does not read, is none to keep.
    QByteArray mots = edite;
    std::optional<QByteArray> fichier;
    if (QFileInfo::exists(chemin))
        fichier = charger_liste_cp1252(L, evenements, horloge, dossier);
    if (fichier) {
        retirer_mots_non_stockables(L, *fichier);
        mots = fusionner_liste(L, charge, edite, *fichier);
    }
    EcritureListe refus;
    const auto contenu = contenu_cp1252(L, mots, refus);
    if (!contenu)
        return refus;
    if (sauvegarder_fichier(chemin, *contenu))
        return { true, QString() };
    return { false, message_ecriture_mots(L) };
}

EcritureListe ecrire_liste(int L, const QStringList& mots, const QString& dossier)
{
    if (!longueur_valide(L))
        return { false, message_ecriture_mots(L) };
    // The file the game has always left for an emptied list: one empty text line.
    QByteArray contenu = QByteArrayLiteral("\r\n");
    if (!mots.isEmpty()) {
        contenu = QByteArray(mots.size() * L, Qt::Uninitialized);
        char* sortie = contenu.data();
        qint64 n = 0;
        for (const QString& m : mots) {
            ++n;
            const QString mot = m.toUpper(); // shares the text when it already is
            // A word stored as L spaces would read as a blank record, and be lost.
            if (mot.size() != L || !coder_mot_dans(mot, n, sortie)
                || enregistrement_blanc(sortie, L))
                return mot_refuse(mot, L);
            sortie += L;
        }
    }
    return sauvegarder_liste(L, dossier, contenu);
}

bool mot_existe(const Etat& etat, const QString& mot, Evenements& evenements, Horloge& horloge,
    const QString& dossier)
{
    const int L = etat.nb_lettres;
    if (!longueur_valide(L) || mot.size() != L)
        return false;
    const auto& simple = octets_sans_accent();
    std::array<int, LONGUEUR_MAX> cherche {};
    for (int j = 0; j < L; ++j) {
        // Folded first: a letter outside Windows-1252 may have its plain letter in it (Ā is A).
        const auto o = octet_cp1252(sans_accent(mot[j]));
        if (!o)
            return false;
        cherche[j] = simple[*o];
    }
    QFile f;
    if (ouvrir_liste(chemin_mots(L, dossier), f) != Ouverture::Ouvert)
        return false;
    Rythme rythme(evenements, horloge);
    bool trouve = false;
    // Each record is decoded byte by byte only as far as it matches, most of them at its first.
    parcourir(f, L, rythme, [&](const char* octets, qint64 k) {
        const auto* o = reinterpret_cast<const unsigned char*>(octets);
        int j = 0;
        for (; j < L; ++j) {
            const int c = int(o[j]) - decalage(k, j + 1);
            if (c < 0 || simple[c] != cherche[j])
                break;
        }
        trouve = j == L && !enregistrement_blanc(octets, L);
        return !trouve;
    });
    return trouve;
}

qint64 nombre_de_mots(const QString& fichier, int L)
{
    if (L <= 0)
        return -1;
    QFile f;
    // Counted from its size alone, whatever its size.
    switch (ouvrir_liste(fichier, f, false)) {
    case Ouverture::Absent:
        return 0;
    case Ouverture::Ouvert:
        break;
    default:
        return -1;
    }
    const qint64 taille = f.size();
    return taille < 0 ? -1 : taille / L;
}

bool nouveau_mot(Etat& etat, int L, Services& services, const QString& dossier)
{
    Tirage tirage;
    {
        const Sablier sablier(services.curseur);
        etat.nb_lettres = static_cast<qint16>(L);
        etat.lettres_vues = QString(L, QLatin1Char('*'));
        tirage = longueur_valide(L) ? tirer(L, services, dossier) : Tirage { std::nullopt, false };
        if (tirage.mot) {
            etat.mot_cherche = *tirage.mot;
            etat.t_debut = static_cast<qint32>(std::lround(services.horloge.maintenant()));
            return true;
        }
    }
    // The pointer is back to normal before the box opens.
    services.boites.message(tirage.lu ? message_liste_vide(L) : message_liste_illisible(L, dossier),
        TITRE_ERREUR, Icone::Exclamation);
    return false;
}
