// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the player's play folder with the shipped files, never over a file already there.
#include "commun/dossier_de_jeu.h"

#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "platform/boites.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString raison(int erreur)
{
    switch (erreur) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("l'écriture y est refusée");
    default:
        return QStringLiteral("erreur système %1").arg(erreur);
    }
}

enum class Entree { Absente, Presente, Illisible };

// lstat, not QFileInfo::exists: a dangling link is the player's too, and must stay.
Entree entree(const QByteArray& chemin)
{
    struct stat s;
    if (::lstat(chemin.constData(), &s) == 0)
        return Entree::Presente;
    return errno == ENOENT ? Entree::Absente : Entree::Illisible;
}

bool tout_ecrire(int descripteur, const QByteArray& contenu)
{
    const char* p = contenu.constData();
    qsizetype reste = contenu.size();
    while (reste > 0) {
        const ssize_t ecrit = ::write(descripteur, p, std::size_t(reste));
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0) {
            if (ecrit == 0)
                errno = ENOSPC;
            return false;
        }
        p += ecrit;
        reste -= ecrit;
    }
    return true;
}

// Puts `temporaire` in at `final` only if nothing is there; EEXIST when something is.
bool poser_sans_remplacer(const QByteArray& temporaire, const QByteArray& final)
{
    if (::renameat2(AT_FDCWD, temporaire.constData(), AT_FDCWD, final.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a hard link refuses to replace as well.
    if (::link(temporaire.constData(), final.constData()) == 0) {
        ::unlink(temporaire.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor hard links (FAT): checked just before, which is the best such a disk allows.
    if (entree(final) != Entree::Absente) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temporaire.constData(), final.constData()) == 0;
}

enum class Copie { Faite, DejaLa, Echec };

Copie copier(const QByteArray& contenu, const QDir& cible, const QString& nom, int* erreur)
{
    // Leftovers of a copy cut short carry the name of their file, like those of a save; a copy
    // that another game started at the same time is writing is not one.
    enlever_restes_de_sauvegarde(cible.path(), nom);

    const QByteArray final = QFile::encodeName(cible.filePath(nom));
    QByteArray modele = final + ".XXXXXX";
    const int d = creer_temporaire(modele);
    if (d < 0) {
        *erreur = errno;
        return Copie::Echec;
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    bool ok = ::fchmod(d, 0666 & ~masque) == 0 && tout_ecrire(d, contenu);
    ok = ok && (::fsync(d) == 0 || errno == EINVAL);
    *erreur = errno;
    // Closed only once it has its name: until then its lock keeps clean-ups away from it.
    if (ok && poser_sans_remplacer(modele, final)) {
        ::close(d);
        return Copie::Faite;
    }
    const int raison_echec = errno;
    ::unlink(modele.constData());
    ::close(d);
    if (ok && raison_echec == EEXIST)
        return Copie::DejaLa;
    if (ok)
        *erreur = raison_echec;
    return Copie::Echec;
}

// Like QDir::mkpath, but the folders it makes are the player's alone (0700), as the XDG base
// directory rules ask for data folders.
bool creer_dossiers(const QString& chemin)
{
    const QByteArray c = QFile::encodeName(QDir::cleanPath(chemin));
    for (qsizetype i = 1; i <= c.size(); ++i) {
        if (i < c.size() && c[i] != '/')
            continue;
        if (::mkdir(c.left(i).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(chemin).isDir();
}

using Empreintes = QMap<QString, QByteArray>; // file name -> hex SHA-256

QByteArray empreinte(const QByteArray& contenu)
{
    return QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex();
}

// A line a shipped file, of a hash and a name: far more than any version ships.
constexpr qint64 TAILLE_EMPREINTES_MAX = 1024 * 1024;
// Far more than any shipped list, sound or help: past it, a file is not one of them.
constexpr qint64 TAILLE_LIVRE_MAX = 256 * 1024 * 1024;

struct LectureEmpreintes
{
    Empreintes empreintes;
    // What is there is no record the game can read (a FIFO, a device, a link to one or in a
    // loop, a file far too large or without read rights): it is moved aside and the record made
    // again, or no shipped file would ever be refreshed.
    bool a_mettre_de_cote = false;
};

// Lines `sha256sum` would check; anything else (a damaged or hand-edited record) is skipped,
// which only means that copy is recorded again when it equals its shipped file, as the copies
// of a version that kept no record are.
LectureEmpreintes lire_empreintes(const QString& chemin)
{
    LectureEmpreintes lu;
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_EMPREINTES_MAX);
    if (fichier.etat == Ouverture::PasUnFichier || fichier.etat == Ouverture::Echec)
        lu.a_mettre_de_cote = true;
    if (fichier.etat != Ouverture::Ouvert)
        return lu;
    for (const QByteArray& ligne : fichier.contenu.split('\n')) {
        if (ligne.size() < 67 || ligne[64] != ' ' || (ligne[65] != ' ' && ligne[65] != '*'))
            continue;
        const QByteArray hex = ligne.left(64);
        if (QByteArray::fromHex(hex).size() != 32 || hex.toLower() != hex)
            continue;
        lu.empreintes.insert(QFile::decodeName(ligne.mid(66)), hex);
    }
    return lu;
}

QByteArray ecrire_empreintes(const Empreintes& empreintes)
{
    QByteArray texte;
    for (auto i = empreintes.cbegin(); i != empreintes.cend(); ++i) {
        const QByteArray nom = QFile::encodeName(i.key());
        // sha256sum escapes such names; they are simply not recorded, so never refreshed.
        if (nom.contains('\n') || nom.contains('\\'))
            continue;
        texte += i.value() + "  " + nom + '\n';
    }
    return texte;
}

bool fichier_ordinaire(const QString& chemin)
{
    struct stat s;
    return ::lstat(QFile::encodeName(chemin).constData(), &s) == 0 && S_ISREG(s.st_mode);
}

// Whatever the player keeps in it, even the defaults untouched, is theirs.
const QString CONFIGURATION = QStringLiteral("tirvane.ini");

} // namespace

QStringList dossiers_livres_possibles(const QString& dossier_programme,
    const QString& relatif_installation, const QString& xdg_data_dirs)
{
    QStringList possibles;
    if (!dossier_programme.isEmpty()) {
        const QDir programme(dossier_programme);
        possibles << QDir::cleanPath(programme.filePath(DOSSIER_LIVRE_CONSTRUCTION));
        if (!relatif_installation.isEmpty())
            possibles << QDir::cleanPath(programme.filePath(relatif_installation));
    }
    const QString dossiers
        = xdg_data_dirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : xdg_data_dirs;
    for (const QString& dossier : dossiers.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // The XDG base directory rules have relative entries ignored.
        if (QDir::isAbsolutePath(dossier))
            possibles << QDir::cleanPath(dossier + QStringLiteral("/tirvane"));
    }
    possibles.removeDuplicates();
    return possibles;
}

QString trouver_dossier_livre(const QStringList& possibles)
{
    for (const QString& possible : possibles) {
        const QDir dossier(possible);
        if (dossier.exists() && !dossier.entryList(QDir::Files).isEmpty())
            return possible;
    }
    return {};
}

QString dossier_de_jeu_du_joueur()
{
    // As the XDG base directory rules say: a relative $XDG_DATA_HOME does not count.
    QString donnees = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(donnees))
        donnees = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(donnees + QStringLiteral("/tirvane"));
}

Remplissage remplir_dossier_de_jeu(const QString& source, const QString& cible, int attente_ms)
{
    Remplissage resultat;
    const QDir dossier_cible(cible);
    if (!creer_dossiers(cible)) {
        resultat.erreur = QStringLiteral("Le dossier de jeu « %1 » n'a pas pu être créé.")
                              .arg(QDir::toNativeSeparators(cible));
        return resultat;
    }
    const QString chemin_empreintes = dossier_cible.filePath(FICHIER_DES_COPIES);
    // Two copies started together fill the folder one after the other: the second finds the
    // first's copies whole, and the record it writes keeps them. A copy that stalled while
    // holding the lock is not waited for long: while it holds it, the missing files are still
    // put in (never over anything), but no file is replaced and the record is left as it is.
    const VerrouDossier verrou(chemin_empreintes, attente_ms);
    const bool sans_autre_copie = !verrou.occupe();
    resultat.differe = verrou.occupe();
    LectureEmpreintes lu = lire_empreintes(chemin_empreintes);
    Empreintes& empreintes = lu.empreintes;
    const Empreintes empreintes_lues = empreintes;
    QStringList non_mis_a_jour;
    const QStringList livres = QDir(source).entryList(QDir::Files, QDir::Name);
    for (const QString& nom : livres) {
        if (nom == FICHIER_DES_COPIES)
            continue;
        const QString chemin = dossier_cible.filePath(nom);
        const Entree avant = entree(QFile::encodeName(chemin));
        if (avant == Entree::Illisible) {
            resultat.erreur = QStringLiteral("Le dossier de jeu « %1 » ne se lit pas.")
                                  .arg(QDir::toNativeSeparators(cible));
            return resultat;
        }
        if (avant == Entree::Presente && (nom == CONFIGURATION || !fichier_ordinaire(chemin)))
            continue;
        const QString chemin_livre = QDir(source).filePath(nom);
        const LectureFichier livre = lire_fichier_regulier(chemin_livre, TAILLE_LIVRE_MAX);
        if (livre.etat != Ouverture::Ouvert) {
            resultat.erreur = QStringLiteral("Le fichier livré « %1 » ne se lit pas.")
                                  .arg(QDir::toNativeSeparators(chemin_livre));
            return resultat;
        }
        const QByteArray& contenu = livre.contenu;
        const QByteArray empreinte_livre = empreinte(contenu);

        if (avant == Entree::Presente) {
            // A copy that does not read (or is far too large to be one) is left for the game
            // to report when it needs it.
            const LectureFichier copie = lire_fichier_regulier(chemin, TAILLE_LIVRE_MAX);
            if (copie.etat != Ouverture::Ouvert)
                continue;
            const QByteArray empreinte_copie = empreinte(copie.contenu);
            if (empreinte_copie == empreinte_livre) {
                empreintes[nom] = empreinte_livre;
                continue;
            }
            // Anything else than what was copied is the player's work.
            if (!sans_autre_copie || empreintes.value(nom) != empreinte_copie)
                continue;
            if (!sauvegarder_fichier(chemin, contenu)) {
                non_mis_a_jour << nom;
                continue;
            }
            empreintes[nom] = empreinte_livre;
            resultat.remplaces << nom;
            continue;
        }

        int erreur = 0;
        switch (copier(contenu, dossier_cible, nom, &erreur)) {
        case Copie::Faite:
            empreintes[nom] = empreinte_livre;
            resultat.copies << nom;
            break;
        case Copie::DejaLa:
            break;
        case Copie::Echec:
            synchroniser_dossier(cible);
            resultat.erreur
                = QStringLiteral("Le fichier « %1 » n'a pas pu être copié dans le dossier de jeu "
                                 "« %2 » : %3.")
                      .arg(nom, QDir::toNativeSeparators(cible), raison(erreur));
            return resultat;
        }
    }
    if (!non_mis_a_jour.isEmpty()) {
        for (QString& nom : non_mis_a_jour)
            nom = QStringLiteral("« %1 »").arg(nom);
        resultat.avertissement
            = QStringLiteral("Le dossier de jeu « %1 » n'a pas pu être mis à jour pour %2 : %3 ; "
                             "le jeu garde leur version précédente.")
                  .arg(QDir::toNativeSeparators(cible),
                      non_mis_a_jour.size() == 1 ? QStringLiteral("ce fichier")
                                                 : QStringLiteral("ces fichiers"),
                      non_mis_a_jour.join(QStringLiteral(", ")));
    }
    // A record that fails to be written costs nothing lasting: a copy still equal to its
    // shipped file is recorded again at the next start, and one the player changed meanwhile
    // is simply never refreshed. What stood in its place is kept aside, never lost.
    const bool a_ecrire
        = sans_autre_copie && (empreintes != empreintes_lues || lu.a_mettre_de_cote);
    const bool enregistre = a_ecrire && (!lu.a_mettre_de_cote || mettre_de_cote(chemin_empreintes))
        && sauvegarder_fichier(chemin_empreintes, ecrire_empreintes(empreintes));
    if (!enregistre && !resultat.copies.isEmpty())
        synchroniser_dossier(cible);
    resultat.reussi = true;
    return resultat;
}

// Seldom: a refresh can wait, and each try reads every shipped file.
constexpr int INTERVALLE_REMPLISSAGE_MS = 1000;

RemplissageDiffere::RemplissageDiffere(Boites& boites, QString source, QString cible)
    : boites_(boites)
    , source_(std::move(source))
    , cible_(std::move(cible))
{
    minuterie_.setInterval(INTERVALLE_REMPLISSAGE_MS);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { essayer(); });
    minuterie_.start();
}

void RemplissageDiffere::essayer()
{
    {
        // Not even the files read while the stalled copy holds it.
        const VerrouDossier essai(QDir(cible_).filePath(FICHIER_DES_COPIES), 0);
        if (essai.occupe())
            return;
    }
    const Remplissage r = remplir_dossier_de_jeu(source_, cible_, 0);
    if (r.differe)
        return;
    minuterie_.stop();
    // The game plays on with the copies it has: a failure now is only told.
    if (!r.reussi)
        boites_.message(r.erreur, TITRE_ERREUR, Icone::Exclamation);
    else if (!r.avertissement.isEmpty())
        boites_.message(r.avertissement, TITRE_ERREUR, Icone::Exclamation);
}

bool entrer_dans_le_dossier_de_jeu(Boites& boites, const QString& dossier_programme,
    const QString& relatif_installation, std::unique_ptr<RemplissageDiffere>* reprise)
{
    const QString fin = QStringLiteral("\nLe jeu ne peut pas démarrer.");
    const QString cible = dossier_de_jeu_du_joueur();
    const QStringList possibles = dossiers_livres_possibles(
        dossier_programme, relatif_installation, qEnvironmentVariable("XDG_DATA_DIRS"));
    const QString source = trouver_dossier_livre(possibles);
    if (source.isEmpty()) {
        boites.message(QStringLiteral("Les fichiers livrés avec le jeu (listes de mots, sons, "
                                      "aide) sont introuvables ; ils sont cherchés dans :\n")
                + possibles.join(QLatin1Char('\n')) + fin,
            TITRE_ERREUR, Icone::Exclamation);
        return false;
    }
    const Remplissage remplissage = remplir_dossier_de_jeu(source, cible);
    if (!remplissage.reussi) {
        boites.message(remplissage.erreur + fin, TITRE_ERREUR, Icone::Exclamation);
        return false;
    }
    if (!remplissage.avertissement.isEmpty())
        boites.message(remplissage.avertissement, TITRE_ERREUR, Icone::Exclamation);
    if (remplissage.differe && reprise)
        *reprise = std::make_unique<RemplissageDiffere>(boites, source, cible);
    return entrer_dans_le_dossier(boites, cible);
}

bool entrer_dans_le_dossier(Boites& boites, const QString& dossier)
{
    if (!QDir::setCurrent(dossier)) {
        boites.message(QStringLiteral("Le jeu ne peut pas travailler dans le dossier « %1 ».\n"
                                      "Le jeu ne peut pas démarrer.")
                           .arg(QDir::toNativeSeparators(dossier)),
            TITRE_ERREUR, Icone::Exclamation);
        return false;
    }
    return true;
}
