// SPDX-License-Identifier: GPL-3.0-or-later
// tirvane-mots: exports, imports and counts the word lists of the current folder, as the game does.
#include "commun/texte.h"
#include "platform/evenements.h"
#include "platform/horloge.h"
#include "words/mots.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int REUSSITE = 0;
constexpr int ECHEC = 1;
constexpr int USAGE = 2;

const char* const AIDE
    = "Usage : tirvane-mots COMMANDE\n"
      "Gère les listes de mots du jeu (mots5.dat, mots6.dat, mots7.dat) du dossier courant.\n"
      "\n"
      "  exporter L           écrit les mots de « motsL.dat », un par ligne, en UTF-8\n"
      "  importer L FICHIER   remplace « motsL.dat » par les mots de FICHIER\n"
      "                       (UTF-8, un mot par ligne, mis en majuscules,\n"
      "                       sans les blancs en début et en fin de ligne) ;\n"
      "                       au moindre mot refusé, rien n'est écrit\n"
      "  compter              affiche le nombre de mots de chaque liste\n"
      "  --help               affiche cette aide\n"
      "\n"
      "L vaut 5, 6 ou 7. Codes de sortie : 0 réussite, 1 échec, 2 mauvaise utilisation.\n";

// A tool has no window to keep alive.
class SansEvenements : public Evenements
{
public:
    void traiter() override { }
};

class SansHorloge : public Horloge
{
public:
    double maintenant() override { return 0; }
    void patienter(double) override { }
};

bool ecrire(std::FILE* flux, const QString& texte)
{
    const QByteArray octets = texte.toUtf8();
    return std::fwrite(octets.constData(), 1, octets.size(), flux) == std::size_t(octets.size());
}

void erreur(const QString& texte)
{
    ecrire(stderr, QStringLiteral("tirvane-mots : ") + texte + QLatin1Char('\n'));
}

int mauvais_usage(const QString& texte)
{
    erreur(texte);
    std::fputs("Essayez « tirvane-mots --help ».\n", stderr);
    return USAGE;
}

std::optional<int> longueur(const char* argument)
{
    for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
        if (QByteArray(argument) == QByteArray::number(L))
            return L;
    }
    return std::nullopt;
}

// Written as it is read, a block at a time: a list of any size exports in a few kilobytes.
int exporter(int L)
{
    constexpr qsizetype BLOC_SORTIE = 64 * 1024;
    SansEvenements evenements;
    SansHorloge horloge;
    QByteArray sortie;
    sortie.reserve(BLOC_SORTIE + 64);
    bool ecrit = true;
    auto vider = [&] {
        ecrit = ecrit
            && std::fwrite(sortie.constData(), 1, sortie.size(), stdout)
                == std::size_t(sortie.size());
        sortie.clear();
        return ecrit;
    };
    const bool lu = parcourir_liste(
        L,
        [&](const QString& mot) {
            sortie += mot.toUtf8();
            sortie += '\n';
            return sortie.size() < BLOC_SORTIE || vider();
        },
        evenements, horloge);
    if (!lu) {
        erreur(message_liste_illisible(L));
        return ECHEC;
    }
    if (!vider() || std::fflush(stdout) != 0) {
        erreur(QStringLiteral("impossible d'écrire les mots sur la sortie."));
        return ECHEC;
    }
    return REUSSITE;
}

// The words of the file as plain Windows-1252 bytes, L a word (a few bytes a word, whatever
// the list's size), or the reason of every refused line.
QByteArray lire_mots(QByteArrayView texte, int L, QStringList& refus)
{
    if (texte.startsWith("\xEF\xBB\xBF"))
        texte = texte.sliced(3);
    QByteArray mots;
    mots.reserve(texte.size() / (L + 1) * L);
    qsizetype debut = 0;
    for (qint64 i = 1; debut < texte.size(); ++i) {
        qsizetype fin = texte.indexOf('\n', debut);
        if (fin < 0)
            fin = texte.size();
        QByteArrayView ligne = texte.sliced(debut, fin - debut);
        debut = fin + 1;
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        if (ligne.isEmpty())
            continue;
        const QString numero = QStringLiteral("ligne %1 : ").arg(i);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString lu = utf8(ligne);
        if (utf8.hasError()) {
            refus.append(numero + QStringLiteral("le texte n'est pas en UTF-8"));
            continue;
        }
        // Blanks a text editor leaves at the ends are not part of the word.
        const QString mot = lu.trimmed().toUpper();
        if (mot.isEmpty())
            continue;
        const int n = nombre_de_caracteres(mot);
        if (std::any_of(mot.begin(), mot.end(), [](QChar c) { return c.isSpace(); })) {
            refus.append(numero + QStringLiteral("« %1 » contient un blanc").arg(mot));
        } else if (n != L) {
            refus.append(numero
                + QStringLiteral("« %1 » a %2 caractères au lieu de %3")
                      .arg(mot, QString::number(n), QString::number(L)));
        } else if (const auto caractere = caractere_non_stockable(mot)) {
            refus.append(
                numero + QStringLiteral("« %1 » : ").arg(mot) + raison_non_stockable(*caractere));
        } else {
            mots += vers_cp1252(mot); // every character has its byte: checked just above
        }
    }
    return mots;
}

int importer(int L, const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("impossible de lire le fichier « %1 ».").arg(chemin));
        return ECHEC;
    }
    QByteArray contenu = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        erreur(QStringLiteral("impossible de lire le fichier « %1 ».").arg(chemin));
        return ECHEC;
    }
    QStringList refus;
    const QByteArray mots = lire_mots(contenu, L, refus);
    contenu = QByteArray(); // no longer needed while the list is written
    if (!refus.isEmpty()) {
        for (const QString& r : refus)
            ecrire(stderr, chemin + QStringLiteral(", ") + r + QLatin1Char('\n'));
        erreur(QStringLiteral("%1 ligne(s) refusée(s) : « %2 » n'a pas été modifié.")
                   .arg(refus.size())
                   .arg(nom_fichier_mots(L)));
        return ECHEC;
    }
    if (const EcritureListe ecriture = ecrire_liste_cp1252(L, mots); !ecriture) {
        erreur(ecriture.message);
        return ECHEC;
    }
    // French puts one word, like none, in the singular.
    const qsizetype n = mots.size() / L;
    ecrire(stdout,
        (n < 2 ? QStringLiteral("%1 mot écrit dans « %2 ».\n")
               : QStringLiteral("%1 mots écrits dans « %2 ».\n"))
            .arg(n)
            .arg(nom_fichier_mots(L)));
    return REUSSITE;
}

int compter()
{
    QString texte;
    bool tout = true;
    for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
        const qint64 n = nombre_de_mots(nom_fichier_mots(L), L);
        tout = tout && n >= 0;
        texte += QStringLiteral("Nombre de mots de %1 lettres disponibles : ").arg(L)
            + forme_imprimee(n) + QLatin1Char('\n');
    }
    ecrire(stdout, texte);
    return tout ? REUSSITE : ECHEC;
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray commande = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (commande == "--help" || commande == "-h") {
        std::fputs(AIDE, stdout);
        return REUSSITE;
    }
    if (commande == "compter" && argc == 2)
        return compter();
    if ((commande == "exporter" && argc == 3) || (commande == "importer" && argc == 4)) {
        const auto L = longueur(argv[2]);
        if (!L)
            return mauvais_usage(QStringLiteral("la longueur doit valoir 5, 6 ou 7, pas « %1 ».")
                                     .arg(QString::fromLocal8Bit(argv[2])));
        return commande == "exporter" ? exporter(*L) : importer(*L, QFile::decodeName(argv[3]));
    }
    if (commande.isEmpty())
        return mauvais_usage(QStringLiteral("il manque la commande."));
    if (commande == "compter" || commande == "exporter" || commande == "importer")
        return mauvais_usage(QStringLiteral("mauvais nombre d'arguments pour « %1 ».")
                                 .arg(QString::fromLocal8Bit(commande)));
    return mauvais_usage(
        QStringLiteral("commande inconnue « %1 ».").arg(QString::fromLocal8Bit(commande)));
}
