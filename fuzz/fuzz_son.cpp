// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the sound reader; whatever a file holds, what it gives is playable and bounded.
#include "fuzz/propriete.h"
#include "platform/son_qt.h"

#include <QBuffer>
#include <cstdint>

namespace {

// Counts what the reader takes from the file.
class Compteur : public QBuffer
{
public:
    qint64 lus = 0;

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        const qint64 n = QBuffer::readData(donnees, taille);
        lus += n > 0 ? n : 0;
        return n;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    Compteur fichier;
    fichier.setData(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    fichier.open(QIODevice::ReadOnly);
    const std::optional<SonPcm> son = lire_son(fichier);
    if (fichier.lus > LECTURE_MAX_SON)
        echec("la lecture d'un son reste bornée");
    if (!son)
        return 0;
    if (son->canaux < 1 || son->canaux > 8 || son->frequence < 1000 || son->frequence > 192000)
        echec("un son lu a des canaux et une fréquence que le serveur accepte");
    if (son->echantillons.isEmpty() || son->echantillons.size() % son->octets_par_trame() != 0)
        echec("un son lu tient en trames entières, au moins une");
    if (son->duree() > DUREE_MAX_SON)
        echec("un son lu dure au plus la limite");
    return 0;
}
