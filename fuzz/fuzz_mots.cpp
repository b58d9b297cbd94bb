// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a word file; the readers, the look-up, the draw and the writer agree.
#include "commun/etat.h"
#include "commun/texte.h"
#include "fuzz/propriete.h"
#include "platform/faux.h"
#include "words/accents.h"
#include "words/mots.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir* dossier = nullptr;

bool existe(FauxServices& faux, int L, const QString& mot)
{
    Etat etat;
    etat.nb_lettres = static_cast<qint16>(L);
    return mot_existe(etat, mot, faux.evenements, faux.horloge, dossier->path());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    dossier = new QTemporaryDir();
    return dossier->isValid() ? 0 : 1;
}

// The first byte chooses the length and the clock of the draw; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille == 0)
        return 0;
    const int L = LONGUEUR_MIN + donnees[0] % 3;
    const QByteArray contenu(reinterpret_cast<const char*>(donnees) + 1, qsizetype(taille) - 1);
    const QString chemin = chemin_mots(L, dossier->path());
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
            echec("écriture du fichier d'essai");
    }
    FauxServices faux;
    faux.horloge.t = donnees[0] * 337.25;

    if (nombre_de_mots(chemin, L) != contenu.size() / L)
        echec("le nombre de mots est la taille divisée par la longueur");
    const auto mots = charger_liste(L, faux.evenements, faux.horloge, dossier->path());
    const auto octets = charger_liste_cp1252(L, faux.evenements, faux.horloge, dossier->path());
    if (!mots || !octets)
        echec("un fichier lisible se charge");
    if (mots->size() > contenu.size() / L || octets->size() != mots->size() * L)
        echec("un mot au plus par enregistrement, dans les deux formes");
    for (qsizetype i = 0; i < mots->size(); ++i) {
        if (mots->at(i).size() != L || mots->at(i) != depuis_cp1252(octets->mid(i * L, L)))
            echec("les deux chargements donnent les mêmes mots");
    }

    // From a source whose size is no guide (a device says 0, a file may grow while it is read),
    // the editor's reader gives the same words, whatever room it first made.
    {
        QBuffer source;
        source.setData(contenu);
        source.open(QIODevice::ReadOnly);
        const qint64 prevues[] = { 0, contenu.size() / 3, contenu.size(), contenu.size() + 4096 };
        const auto lus = lire_liste_cp1252(
            source, L, prevues[(donnees[0] / 3) % 4], faux.evenements, faux.horloge);
        if (!lus || *lus != *octets)
            echec("la taille annoncée ne change pas les mots lus");
    }

    // The look-up agrees with the list: every word of it is found, a changed word only when
    // the list holds it too.
    const qsizetype n = mots->size();
    for (qsizetype i : { qsizetype(0), n / 2, n - 1 }) {
        if (i < 0 || i >= n)
            continue;
        const QString mot = mots->at(i);
        if (!existe(faux, L, mot))
            echec("mot_existe trouve chaque mot de charger_liste");
        if (!existe(faux, L, sans_accents(mot)))
            echec("mot_existe trouve chaque mot de charger_liste sans ses accents");
        QString autre = mot;
        autre[L / 2] = QChar(autre[L / 2].unicode() ^ 1);
        const bool dans_la_liste = std::any_of(mots->cbegin(), mots->cend(),
            [&](const QString& m) { return meme_mot_sans_accents(m, autre); });
        if (existe(faux, L, autre) != dans_la_liste)
            echec("mot_existe d'un mot changé suit charger_liste, accents mis à part");
    }

    Etat etat;
    const bool tire = nouveau_mot(etat, L, faux.services, dossier->path());
    if (tire != !mots->isEmpty())
        echec("un mot est tiré exactement quand la liste en a un");
    if (tire && !mots->contains(etat.mot_cherche))
        echec("le mot tiré est un mot de la liste");
    if (!tire && faux.boites.messages.size() != 1)
        echec("une liste sans mot le dit");

    // Written again, the list reads back the same, in upper case, or the file is left as it was.
    QStringList majuscules;
    for (const QString& mot : *mots)
        majuscules.append(mot.toUpper());
    const EcritureListe ecriture = ecrire_liste(L, *mots, dossier->path());
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        echec("relecture du fichier d'essai");
    const QByteArray apres = f.readAll();
    if (ecriture) {
        const auto relus = charger_liste(L, faux.evenements, faux.horloge, dossier->path());
        if (!relus || *relus != majuscules)
            echec("une liste écrite se relit telle quelle");
        if (apres.size() != (mots->isEmpty() ? 2 : mots->size() * L))
            echec("une liste écrite a L octets par mot");
    } else if (apres != contenu) {
        echec("une écriture refusée laisse le fichier");
    }
    return 0;
}
