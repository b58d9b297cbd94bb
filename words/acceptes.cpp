// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and looking up the accepted words.
#include "words/acceptes.h"

#include "commun/dossier_de_jeu.h"
#include "commun/etat.h"
#include "commun/lecture.h"
#include "platform/boites.h"
#include "words/accents.h"
#include "words/mots.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype TAILLE_MAGIQUE = 8;

bool lettres_a_z(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] < 'A' || p[i] > 'Z')
            return false;
    }
    return true;
}

} // namespace

std::optional<MotsAcceptes> MotsAcceptes::depuis_octets(QByteArray octets)
{
    if (octets.size() < TAILLE_ENTETE_ACCEPTES
        || std::memcmp(octets.constData(), ENTETE_ACCEPTES, TAILLE_MAGIQUE) != 0)
        return std::nullopt;
    MotsAcceptes mots;
    qsizetype position = TAILLE_ENTETE_ACCEPTES;
    for (int i = 0; i < 3; ++i) {
        const int L = LONGUEUR_MIN + i;
        const quint32 n = qFromLittleEndian<quint32>(octets.constData() + TAILLE_MAGIQUE + 4 * i);
        // Checked against what is left before multiplying, so that no count overflows.
        if (n > quint64(octets.size() - position) / quint64(L))
            return std::nullopt;
        mots.debut_[i] = position;
        mots.nombre_[i] = qsizetype(n);
        const char* p = octets.constData() + position;
        if (!lettres_a_z(p, qsizetype(n) * L))
            return std::nullopt;
        // Sorted without repeats, or halving would miss words.
        for (quint32 k = 1; k < n; ++k) {
            if (std::memcmp(p + (k - 1) * L, p + k * L, std::size_t(L)) >= 0)
                return std::nullopt;
        }
        position += qsizetype(n) * L;
    }
    if (position != octets.size())
        return std::nullopt;
    mots.octets_ = std::move(octets);
    // A read up to a bound leaves room for the whole bound.
    mots.octets_.squeeze();
    return mots;
}

QByteArray MotsAcceptes::en_octets(const std::array<QStringList, 3>& mots)
{
    QByteArray octets(ENTETE_ACCEPTES, TAILLE_MAGIQUE);
    std::array<QList<QByteArray>, 3> tries;
    for (int i = 0; i < 3; ++i) {
        const int L = LONGUEUR_MIN + i;
        for (const QString& mot : mots[i]) {
            const QByteArray m = mot.toLatin1();
            if (m.size() == L && mot.size() == L && lettres_a_z(m.constData(), L))
                tries[i] << m;
        }
        std::sort(tries[i].begin(), tries[i].end());
        tries[i].erase(std::unique(tries[i].begin(), tries[i].end()), tries[i].end());
        char n[4];
        qToLittleEndian<quint32>(quint32(tries[i].size()), n);
        octets.append(n, 4);
    }
    for (const auto& liste : tries) {
        for (const QByteArray& m : liste)
            octets += m;
    }
    return octets;
}

bool MotsAcceptes::contient(QStringView mot) const
{
    const QString lettres = lettres_tapees(mot);
    const int L = int(lettres.size());
    if (!longueur_valide(L))
        return false;
    char cle[LONGUEUR_MAX];
    for (int j = 0; j < L; ++j) {
        const char16_t c = lettres[j].unicode();
        if (c < u'A' || c > u'Z')
            return false;
        cle[j] = char(c);
    }
    const int i = L - LONGUEUR_MIN;
    const char* p = octets_.constData() + debut_[i];
    qsizetype bas = 0, haut = nombre_[i];
    while (bas < haut) {
        const qsizetype milieu = bas + (haut - bas) / 2;
        const int c = std::memcmp(p + milieu * L, cle, std::size_t(L));
        if (c == 0)
            return true;
        if (c < 0)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return false;
}

qsizetype MotsAcceptes::nombre(int L) const
{
    return longueur_valide(L) ? nombre_[L - LONGUEUR_MIN] : 0;
}

QStringList MotsAcceptes::mots(int L) const
{
    QStringList liste;
    if (!longueur_valide(L))
        return liste;
    const int i = L - LONGUEUR_MIN;
    liste.reserve(nombre_[i]);
    for (qsizetype k = 0; k < nombre_[i]; ++k)
        liste << QString::fromLatin1(octets_.constData() + debut_[i] + k * L, L);
    return liste;
}

QString message_mots_acceptes(const QString& chemin)
{
    return QStringLiteral("Impossible de lire le dictionnaire des mots acceptés « %1 ».\n"
                          "Seuls les mots de vos listes seront acceptés.")
        .arg(QDir::toNativeSeparators(chemin));
}

ChargementAcceptes charger_mots_acceptes(const QString& chemin)
{
    LectureFichier lecture = lire_fichier_regulier(chemin, OCTETS_ACCEPTES_MAX);
    ChargementAcceptes resultat;
    if (lecture.etat == Ouverture::Ouvert)
        resultat.mots = MotsAcceptes::depuis_octets(std::move(lecture.contenu));
    if (!resultat.mots)
        resultat.erreur = message_mots_acceptes(chemin);
    return resultat;
}

QStringList chemins_mots_acceptes_possibles(const QString& dossier_programme,
    const QString& relatif_installation, const QString& xdg_data_dirs)
{
    const QString relatif = DOSSIER_ACCEPTES + QLatin1Char('/') + FICHIER_ACCEPTES;
    QStringList possibles;
    QStringList livres
        = dossiers_livres_possibles(dossier_programme, relatif_installation, xdg_data_dirs);
    if (!dossier_programme.isEmpty()) {
        // The built game's shipped folder is the play folder's copy source: not there.
        possibles << QDir::cleanPath(QDir(dossier_programme).filePath(relatif));
        livres.removeAll(
            QDir::cleanPath(QDir(dossier_programme).filePath(DOSSIER_LIVRE_CONSTRUCTION)));
    }
    for (const QString& dossier : std::as_const(livres))
        possibles << QDir::cleanPath(QDir(dossier).filePath(relatif));
    return possibles;
}

QString chemin_mots_acceptes(const QStringList& possibles)
{
    for (const QString& chemin : possibles) {
        // Whatever stands there, a link that leads nowhere or in a loop included, is the file
        // that is read, and named if it does not read: never a copy further down, unsaid.
        const QFileInfo entree(chemin);
        if (entree.exists() || entree.isSymLink())
            return chemin;
    }
    return possibles.value(0);
}

namespace {

struct MotsDuJeu
{
    QStringList possibles;
    bool lus = false;
    std::optional<MotsAcceptes> mots;
};

MotsDuJeu& mots_du_jeu()
{
    static MotsDuJeu mots;
    return mots;
}

} // namespace

void chercher_mots_acceptes(const QStringList& possibles)
{
    mots_du_jeu() = { possibles, false, std::nullopt };
}

const MotsAcceptes* mots_acceptes_du_jeu(Boites& boites)
{
    MotsDuJeu& du_jeu = mots_du_jeu();
    if (!du_jeu.lus && !du_jeu.possibles.isEmpty()) {
        du_jeu.lus = true;
        ChargementAcceptes chargement
            = charger_mots_acceptes(chemin_mots_acceptes(du_jeu.possibles));
        du_jeu.mots = std::move(chargement.mots);
        if (!du_jeu.mots)
            boites.message(chargement.erreur, TITRE_ERREUR, Icone::Exclamation);
    }
    return du_jeu.mots ? &*du_jeu.mots : nullptr;
}

bool est_un_mot(const Etat& etat, const QString& proposition, const MotsAcceptes* acceptes,
    Evenements& evenements, Horloge& horloge, const QString& dossier)
{
    if (acceptes && proposition.size() == etat.nb_lettres && acceptes->contient(proposition))
        return true;
    return mot_existe(etat, proposition, evenements, horloge, dossier);
}
