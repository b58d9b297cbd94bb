// SPDX-License-Identifier: GPL-3.0-or-later
// The phrases a screen reader says of a game.
#include "game/annonces_jeu.h"

#include "game/regles_jeu.h"
#include "scores/records.h"

#include <QStringList>

namespace {

QString sens(Marque marque, bool pluriel)
{
    const QString s = pluriel ? QStringLiteral("s") : QString();
    switch (marque) {
    case Marque::Rouge:
        return QStringLiteral("bien placée") + s;
    case Marque::Jaune:
        return QStringLiteral("présente") + s;
    case Marque::Aucune:
        break;
    }
    return QStringLiteral("absente") + s;
}

QString unite(bool sans_faute, double valeur)
{
    if (sans_faute)
        return valeur > 1 ? QStringLiteral("mots") : QStringLiteral("mot");
    return valeur > 1 ? QStringLiteral("points") : QStringLiteral("point");
}

QString nombre_de(qint64 n, const QString& singulier, const QString& pluriel)
{
    return QStringLiteral("%1 %2").arg(n).arg(n > 1 ? pluriel : singulier);
}

QString debut_du_jour(int numero, int longueur)
{
    return QStringLiteral("Mot du jour numéro %1, %2 lettres, ").arg(numero).arg(longueur);
}

} // namespace

QString annonce_ligne(int ligne, const LigneDevoilee& devoilee, bool trouve)
{
    const QString debut = QStringLiteral("Ligne %1, ").arg(ligne + 1);
    if (trouve)
        return debut + QStringLiteral("mot trouvé !");
    QStringList groupes;
    for (qsizetype i = 0; i < devoilee.marques.size();) {
        qsizetype fin = i;
        QStringList lettres;
        while (fin < devoilee.marques.size() && devoilee.marques[fin] == devoilee.marques[i]) {
            const QString t = devoilee.textes.value(fin).trimmed();
            lettres << (t.isEmpty() ? QStringLiteral("vide") : t);
            ++fin;
        }
        groupes << lettres.join(QLatin1Char(' ')) + QLatin1Char(' ')
                + sens(devoilee.marques[i], lettres.size() > 1);
        i = fin;
    }
    return debut + groupes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString annonce_lettres_donnees(const QString& mot, bool quatrieme_lettre)
{
    QString texte = QStringLiteral("%1 en 1re position").arg(mot.left(1));
    if (quatrieme_lettre)
        texte += QStringLiteral(", %1 en 4e position").arg(mot.mid(3, 1));
    return texte + QLatin1Char('.');
}

QString annonce_solution(const QString& mot)
{
    QStringList lettres;
    for (QChar c : mot)
        lettres << QString(c);
    return QStringLiteral("Mot perdu, la solution était ") + lettres.join(QLatin1Char(' '))
        + QLatin1Char('.');
}

QString annonce_record_a_battre(const TableRecords& table, bool sans_faute)
{
    const Record& premier = table[0];
    const double points = valeur_points(premier.points);
    if (premier.points.trimmed().isEmpty())
        return QStringLiteral("Pas encore de record.");
    QString texte = QStringLiteral("Record à battre, %1 %2")
                        .arg(premier.points.trimmed(), unite(sans_faute, points));
    if (!premier.nom.trimmed().isEmpty())
        texte += QStringLiteral(", par ") + premier.nom.trimmed();
    return texte + QLatin1Char('.');
}

QString annonce_compteurs(const Etat& etat, const TableRecords& table, bool sans_faute)
{
    const QString trouves = QStringLiteral("%1 %2")
                                .arg(etat.nb_trouves)
                                .arg(etat.nb_trouves > 1 ? QStringLiteral("mots trouvés")
                                                         : QStringLiteral("mot trouvé"));
    if (sans_faute)
        return trouves + QStringLiteral(". ") + annonce_record_a_battre(table, true);
    return trouves
        + QStringLiteral(" sur %1 %2, temps %3.")
              .arg(etat.nb_proposes)
              .arg(etat.nb_proposes > 1 ? QStringLiteral("proposés") : QStringLiteral("proposé"))
              .arg(texte_temps(etat.temps));
}

QString annonce_rang(std::size_t rang, const Record& record, bool sans_faute)
{
    const QString place = rang == 0 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(rang + 1);
    const QString points = record.points.trimmed();
    if (points.isEmpty())
        return place + QStringLiteral(", vide");
    QString texte = QStringLiteral("%1, %2 %3")
                        .arg(place, points, unite(sans_faute, valeur_points(record.points)));
    if (!record.nom.trimmed().isEmpty())
        texte += QStringLiteral(", ") + record.nom.trimmed();
    return texte;
}

QString annonce_ouverture_jour(int numero, const QString& mot, int ligne_reprise)
{
    QString texte = debut_du_jour(numero, int(mot.size())) + annonce_lettres_donnees(mot, false);
    if (ligne_reprise > 0)
        texte.insert(texte.size() - 1, QStringLiteral(", repris à la ligne %1").arg(ligne_reprise));
    return texte;
}

QString annonce_jour_deja_joue(int numero, int longueur)
{
    return debut_du_jour(numero, longueur) + QStringLiteral("déjà joué.");
}

QString annonce_fin_jour(bool trouve, int lignes, const QString& mot, qint64 serie)
{
    QString texte = trouve ? QStringLiteral("Mot trouvé en ")
            + nombre_de(lignes, QStringLiteral("essai"), QStringLiteral("essais"))
            + QLatin1Char('.')
                           : annonce_solution(mot);
    if (serie > 0)
        texte += QStringLiteral(" Série de ")
            + nombre_de(serie, QStringLiteral("jour"), QStringLiteral("jours")) + QLatin1Char('.');
    return texte;
}

QString annonce_attente(qint64 secondes)
{
    if (secondes < 0)
        return QStringLiteral("Le mot suivant est arrivé.");
    const qint64 minutes = secondes / 60;
    if (minutes == 0)
        return QStringLiteral("Mot suivant dans moins d'une minute.");
    QStringList parties;
    if (minutes >= 60)
        parties << nombre_de(minutes / 60, QStringLiteral("heure"), QStringLiteral("heures"));
    if (minutes % 60 > 0)
        parties << nombre_de(minutes % 60, QStringLiteral("minute"), QStringLiteral("minutes"));
    return QStringLiteral("Mot suivant dans ") + parties.join(QLatin1Char(' ')) + QLatin1Char('.');
}
