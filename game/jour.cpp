// SPDX-License-Identifier: GPL-3.0-or-later
// Le mot du jour: calendar, shipped sequence, result to share.
#include "game/jour.h"

#include "commun/etat.h"
#include "commun/lecture.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

int numero_du_jour(QDate date)
{
    return int(PREMIER_JOUR.daysTo(date)) + 1;
}

QDate jour_local(const QDateTime& instant)
{
    return instant.toLocalTime().date();
}

qint64 secondes_avant_minuit(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    // Where a change skips midnight, Qt moves the missing time forward: the day starts at 1:00.
    const QDateTime minuit = local.date().addDays(1).startOfDay();
    return std::max<qint64>(local.secsTo(minuit), 0);
}

QString texte_attente(qint64 secondes)
{
    const qint64 minutes = secondes / 60;
    if (minutes == 0)
        return QStringLiteral("moins d'une minute");
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString chemin_mots_du_jour(const QStringList& dossiers_livres)
{
    QStringList chemins;
    for (const QString& dossier : dossiers_livres)
        chemins << QDir(dossier).filePath(
            SOUS_DOSSIER_MOTS_DU_JOUR + QLatin1Char('/') + FICHIER_MOTS_DU_JOUR);
    for (const QString& chemin : chemins)
        if (QFileInfo(chemin).isFile())
            return chemin;
    return chemins.value(0);
}

namespace {

bool mot_de_longueur(const QByteArray& mot, int longueur)
{
    return mot.size() == longueur
        && std::all_of(mot.begin(), mot.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

std::optional<SuiteDuJour> analyser_suite_du_jour(const QByteArray& contenu)
{
    SuiteDuJour suite;
    QByteArray version, premier;
    qint64 annonces = -1;
    for (const QByteArray& brute : lignes_de_texte(contenu)) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        if (const qsizetype egal = ligne.indexOf('='); egal >= 0) {
            if (!suite.jours.isEmpty())
                return std::nullopt; // the header comes first
            const QByteArray cle = ligne.left(egal), valeur = ligne.mid(egal + 1);
            if (cle == "version")
                version = valeur;
            else if (cle == "premier_jour")
                premier = valeur;
            else if (cle == "jours")
                annonces = valeur.toLongLong();
            else
                return std::nullopt;
            continue;
        }
        const QList<QByteArray> mots = ligne.simplified().split(' ');
        if (mots.size() != 3)
            return std::nullopt;
        std::array<QString, 3> jour;
        for (int i = 0; i < 3; ++i) {
            if (!mot_de_longueur(mots[i], 5 + i))
                return std::nullopt;
            jour[std::size_t(i)] = QString::fromLatin1(mots[i]);
        }
        suite.jours.append(jour);
    }
    if (version != "2" || premier != PREMIER_JOUR.toString(Qt::ISODate).toLatin1()
        || annonces != suite.jours.size() || suite.jours.isEmpty())
        return std::nullopt;
    return suite;
}

std::optional<SuiteDuJour> lire_suite_du_jour(const QString& chemin)
{
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_MOTS_DU_JOUR_MAX);
    if (fichier.etat != Ouverture::Ouvert)
        return std::nullopt;
    return analyser_suite_du_jour(fichier.contenu);
}

QString mot_du_jour(const SuiteDuJour& suite, int numero, int longueur)
{
    if (numero < 1 || suite.jours.isEmpty() || longueur < 5 || longueur > 7)
        return {};
    const qsizetype indice = qsizetype(numero - 1) % suite.jours.size();
    return suite.jours[indice][std::size_t(longueur - 5)];
}

QString texte_resultat(int numero, int longueur, const QString& mot,
    const QStringList& propositions, bool contraste_eleve)
{
    // Squares every emoji font draws: red and yellow, or the high-contrast orange and blue.
    const QString place
        = contraste_eleve ? QStringLiteral("\U0001F7E7") : QStringLiteral("\U0001F7E5");
    const QString ailleurs
        = contraste_eleve ? QStringLiteral("\U0001F7E6") : QStringLiteral("\U0001F7E8");
    const QString absent = QStringLiteral("\u2B1C");
    const bool trouve = !propositions.isEmpty() && mot_devine(propositions.last(), mot);
    QString texte = QStringLiteral("%1, mot du jour n° %2, %3 lettres : %4/%3\n")
                        .arg(titre)
                        .arg(numero)
                        .arg(longueur)
                        .arg(trouve ? QString::number(propositions.size()) : QStringLiteral("X"));
    for (const QString& proposition : propositions) {
        for (const Marque marque :
            marquer_proposition(mot, cases_de_proposition(proposition), Marquage::Exacte))
            texte += marque == Marque::Rouge ? place : marque == Marque::Jaune ? ailleurs : absent;
        texte += QLatin1Char('\n');
    }
    return texte;
}

QStringList cases_de_proposition(const QString& proposition)
{
    QStringList cases;
    for (const QChar c : proposition)
        cases.append(c == CASE_VIDE ? QString() : QString(c));
    return cases;
}

QString proposition_des_cases(const QStringList& cases)
{
    QString proposition;
    for (const QString& texte : cases)
        proposition += texte.isEmpty() || texte.front() < QLatin1Char('A')
                || texte.front() > QLatin1Char('Z')
            ? CASE_VIDE
            : texte.front();
    return proposition;
}
