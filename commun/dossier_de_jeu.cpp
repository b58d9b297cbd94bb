// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the player's play folder with the shipped files, never over a file already there.
#include "commun/dossier_de_jeu.h"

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

void synchroniser_dossier(const QString& dossier)
{
    const int d
        = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

using Empreintes = QMap<QString, QByteArray>; // file name -> hex SHA-256

QByteArray empreinte(const QByteArray& contenu)
{
    return QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex();
}

// Lines `sha256sum` would check; anything else (a damaged or hand-edited record) is skipped,
// which only means that copy is left alone.
Empreintes lire_empreintes(const QString& chemin)
{
    Empreintes empreintes;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return empreintes;
    for (const QByteArray& ligne : fichier.readAll().split('\n')) {
        if (ligne.size() < 67 || ligne[64] != ' ' || (ligne[65] != ' ' && ligne[65] != '*'))
            continue;
        const QByteArray hex = ligne.left(64);
        if (QByteArray::fromHex(hex).size() != 32 || hex.toLower() != hex)
            continue;
        empreintes.insert(QFile::decodeName(ligne.mid(66)), hex);
    }
    return empreintes;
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

Remplissage remplir_dossier_de_jeu(const QString& source, const QString& cible)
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
    // first's copies whole, and the record it writes keeps them.
    const VerrouDossier verrou(chemin_empreintes);
    Empreintes empreintes = lire_empreintes(chemin_empreintes);
    const Empreintes empreintes_lues = empreintes;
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
        QFile livre(QDir(source).filePath(nom));
        if (!livre.open(QIODevice::ReadOnly)) {
            resultat.erreur = QStringLiteral("Le fichier livré « %1 » ne se lit pas.")
                                  .arg(QDir::toNativeSeparators(livre.fileName()));
            return resultat;
        }
        const QByteArray contenu = livre.readAll();
        if (livre.error() != QFileDevice::NoError) {
            resultat.erreur = QStringLiteral("Le fichier livré « %1 » ne se lit pas.")
                                  .arg(QDir::toNativeSeparators(livre.fileName()));
            return resultat;
        }
        const QByteArray empreinte_livre = empreinte(contenu);

        if (avant == Entree::Presente) {
            QFile copie(chemin);
            // A copy that does not read is left for the game to report when it needs it.
            if (!copie.open(QIODevice::ReadOnly))
                continue;
            const QByteArray empreinte_copie = empreinte(copie.readAll());
            if (copie.error() != QFileDevice::NoError)
                continue;
            if (empreinte_copie == empreinte_livre) {
                empreintes[nom] = empreinte_livre;
                continue;
            }
            // Anything else than what was copied is the player's work.
            if (empreintes.value(nom) != empreinte_copie)
                continue;
            if (!sauvegarder_fichier(chemin, contenu)) {
                if (resultat.avertissement.isEmpty())
                    resultat.avertissement
                        = QStringLiteral("Le fichier « %1 » du dossier de jeu « %2 » n'a pas pu "
                                         "être mis à jour ; le jeu garde sa version précédente.")
                              .arg(nom, QDir::toNativeSeparators(cible));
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
    // A record that fails to be written costs nothing lasting: a copy still equal to its
    // shipped file is recorded again at the next start, and one the player changed meanwhile
    // is simply never refreshed.
    const bool enregistre = empreintes != empreintes_lues
        && sauvegarder_fichier(chemin_empreintes, ecrire_empreintes(empreintes));
    if (!enregistre && !resultat.copies.isEmpty())
        synchroniser_dossier(cible);
    resultat.reussi = true;
    return resultat;
}

bool entrer_dans_le_dossier_de_jeu(
    Boites& boites, const QString& dossier_programme, const QString& relatif_installation)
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
    if (!QDir::setCurrent(cible)) {
        boites.message(QStringLiteral("Le jeu ne peut pas travailler dans son dossier « %1 ».")
                           .arg(QDir::toNativeSeparators(cible))
                + fin,
            TITRE_ERREUR, Icone::Exclamation);
        return false;
    }
    return true;
}
