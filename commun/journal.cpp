// SPDX-License-Identifier: GPL-3.0-or-later
// Journal entries beside a file: written whole, merged under the folder lock, removed once.
#include "commun/journal.h"

#include "commun/lecture.h"
#include "commun/sauvegarde.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

const QString SUFFIXE_ENTREE = QStringLiteral(".journal-");
const QString SUFFIXE_FUSION = QStringLiteral(".fusion-en-cours");
const QByteArray FIN = QByteArrayLiteral("fin");
// Far more than the changes of any run: past it, a file is none of our entries.
constexpr qint64 TAILLE_ENTREE_MAX = 4 * 1024 * 1024;
// Larger than any file of the game that has a journal.
constexpr qint64 TAILLE_FICHIER_MAX = 1024 * 1024;

void etape(const QString& fichier, const char* nom)
{
    if (etape_de_fusion)
        etape_de_fusion(fichier, nom);
}

QByteArray empreinte(const QByteArray& contenu)
{
    return QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex();
}

// The lines of an entry that reads whole; nullopt for anything else (cut, or not ours).
std::optional<QList<QByteArray>> lire_entree(const QString& chemin)
{
    const LectureFichier f = lire_fichier_regulier(chemin, TAILLE_ENTREE_MAX);
    if (f.etat != Ouverture::Ouvert)
        return std::nullopt;
    QList<QByteArray> lignes = f.contenu.split('\n');
    // "# …", the lines, "fin", and the last newline's empty end.
    if (lignes.size() < 3 || !lignes.first().startsWith('#') || !lignes.last().isEmpty()
        || lignes[lignes.size() - 2] != FIN)
        return std::nullopt;
    return lignes.mid(1, lignes.size() - 3);
}

// The entries of `fichier`, oldest first; with `nettoyer`, the leftovers of an entry's save
// that a killed copy cut short are removed (never one that a living save still writes).
QStringList noms_des_entrees(const QString& fichier, bool nettoyer = false)
{
    const QFileInfo info(fichier);
    QStringList noms;
    const QStringList presents
        = QDir(info.absolutePath())
              .entryList({ info.fileName() + SUFFIXE_ENTREE + QLatin1Char('*') },
                  QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nom : presents) {
        if (entree_de_journal(info.fileName(), nom)) {
            noms << nom;
            continue;
        }
        const QString entree = nom.left(nom.lastIndexOf(QLatin1Char('.')));
        if (nettoyer && entree_de_journal(info.fileName(), entree)
            && reste_de_sauvegarde(entree, nom))
            enlever_restes_de_sauvegarde(info.absolutePath(), entree);
    }
    return noms;
}

// Oldest first: the names begin with the time they were written.
QString nouveau_nom(const QString& nom_fichier)
{
    static int suivant = 0;
    return nom_fichier + SUFFIXE_ENTREE
        + QStringLiteral("%1-%2-%3-%4")
              .arg(QDateTime::currentMSecsSinceEpoch(), 16, 10, QLatin1Char('0'))
              .arg(QCoreApplication::applicationPid())
              .arg(++suivant, 6, 10, QLatin1Char('0'))
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// An interrupted merge: done when the file is the one it noted, its entries then removed.
void achever_fusion(const QString& fichier)
{
    const QString record = fichier + SUFFIXE_FUSION;
    const LectureFichier noted = lire_fichier_regulier(record, TAILLE_ENTREE_MAX);
    if (noted.etat == Ouverture::Absent)
        return;
    const QList<QByteArray> lignes = lignes_de_texte(noted.contenu);
    const LectureFichier actuel = lire_fichier_regulier(fichier, TAILLE_FICHIER_MAX);
    const bool faite = noted.etat == Ouverture::Ouvert && !lignes.isEmpty()
        && actuel.etat == Ouverture::Ouvert && lignes.first() == empreinte(actuel.contenu);
    const QString dossier = QFileInfo(fichier).absolutePath();
    const QString nom = QFileInfo(fichier).fileName();
    if (faite) {
        for (const QByteArray& entree : lignes.mid(1)) {
            const QString e = QFile::decodeName(entree);
            if (entree_de_journal(nom, e))
                QFile::remove(QDir(dossier).filePath(e));
        }
        synchroniser_dossier(dossier);
    }
    QFile::remove(record);
}

} // namespace

void ChangementsEnAttente::ajouter(const QByteArray& ligne)
{
    if (lots.isEmpty() || !lots.last().entree.isEmpty())
        lots.append(Lot {});
    lots.last().lignes.append(ligne);
}

QList<QByteArray> ChangementsEnAttente::lignes() const
{
    QList<QByteArray> toutes;
    for (const Lot& lot : lots)
        toutes += lot.lignes;
    return toutes;
}

bool ChangementsEnAttente::tout_journalise() const
{
    return !journal_en_echec
        && (lots.isEmpty() || !lots.last().entree.isEmpty() || lots.last().lignes.isEmpty());
}

bool entree_de_journal(const QString& nom_fichier, const QString& candidat)
{
    const QString debut = nom_fichier + SUFFIXE_ENTREE;
    // Its own save's temporary file ("….XXXXXX") is not one.
    return candidat.startsWith(debut) && candidat.size() > debut.size()
        && !candidat.mid(debut.size()).contains(QLatin1Char('.'));
}

bool journaliser(
    ChangementsEnAttente& attente, const QString& fichier, const QList<QByteArray>& autres)
{
    const bool nouvelles = !attente.lots.isEmpty() && attente.lots.last().entree.isEmpty();
    if (!nouvelles && (autres.isEmpty() || autres == attente.autres_ecrits)) {
        attente.journal_en_echec = false;
        return true;
    }
    const QList<QByteArray> lignes
        = (nouvelles ? attente.lots.last().lignes : QList<QByteArray> {}) + autres;
    QByteArray contenu = "# Tirvane Zeph : changements à reporter dans "
        + QFile::encodeName(QFileInfo(fichier).fileName()) + "\n";
    for (const QByteArray& ligne : lignes)
        contenu += ligne + '\n';
    contenu += FIN + '\n';
    const QString nom = nouveau_nom(QFileInfo(fichier).fileName());
    if (!sauvegarder_fichier(QDir(QFileInfo(fichier).absolutePath()).filePath(nom), contenu)) {
        attente.journal_en_echec = true;
        return false;
    }
    // The settings' lines are this copy's settings again, never made from memory: a lot of them
    // alone still names its entry, so that the entry is removed with the others.
    if (nouvelles)
        attente.lots.last().entree = nom;
    else
        attente.lots.append({ nom, {} });
    attente.autres_ecrits = autres;
    attente.journal_en_echec = false;
    return true;
}

bool journal_en_attente(const QString& fichier)
{
    return !noms_des_entrees(fichier).isEmpty();
}

Fusion::Fusion(ChangementsEnAttente& attente, const QString& fichier)
    : attente_(attente)
    , fichier_(fichier)
{
    achever_fusion(fichier);
    const QStringList presentes = noms_des_entrees(fichier, true);
    // Another copy's merge took this copy's entries: their changes are in the file already.
    QList<ChangementsEnAttente::Lot> gardes;
    for (const ChangementsEnAttente::Lot& lot : std::as_const(attente_.lots)) {
        if (lot.entree.isEmpty() || presentes.contains(lot.entree))
            gardes.append(lot);
    }
    attente_.lots = gardes;
    QStringList miennes;
    for (const ChangementsEnAttente::Lot& lot : std::as_const(attente_.lots))
        if (!lot.entree.isEmpty())
            miennes << lot.entree;
    const QString dossier = QFileInfo(fichier).absolutePath();
    for (const QString& nom : presentes) {
        if (miennes.contains(nom)) {
            entrees_ << nom;
            continue;
        }
        // An entry that does not read whole is left where it is, for a person to look at.
        if (const auto lignes = lire_entree(QDir(dossier).filePath(nom))) {
            entrees_ << nom;
            lignes_ += *lignes;
        }
    }
}

bool Fusion::noter(const QByteArray& contenu)
{
    if (entrees_.isEmpty())
        return true;
    QByteArray record = empreinte(contenu) + '\n';
    for (const QString& nom : std::as_const(entrees_))
        record += QFile::encodeName(nom) + '\n';
    notee_ = sauvegarder_fichier(fichier_ + SUFFIXE_FUSION, record);
    if (notee_)
        etape(fichier_, "notee");
    return notee_;
}

Fusion::~Fusion()
{
    // A save that failed left the file as it was: the record would only be forgotten later.
    if (notee_ && !terminee_)
        QFile::remove(fichier_ + SUFFIXE_FUSION);
}

void Fusion::terminer()
{
    terminee_ = true;
    attente_.clear();
    if (entrees_.isEmpty())
        return;
    etape(fichier_, "ecrite");
    const QString dossier = QFileInfo(fichier_).absolutePath();
    for (const QString& nom : std::as_const(entrees_)) {
        QFile::remove(QDir(dossier).filePath(nom));
        etape(fichier_, "entree");
    }
    synchroniser_dossier(dossier);
    QFile::remove(fichier_ + SUFFIXE_FUSION);
}
