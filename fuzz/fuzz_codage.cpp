// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the record codec; an accepted word encodes and decodes back at every record.
#include "commun/texte.h"
#include "fuzz/propriete.h"
#include "words/format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Bytes 0 to 3: the record number; 4: the length; then UTF-16 text and, read again, raw bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 5)
        return 0;
    quint32 brut = 0;
    std::memcpy(&brut, donnees, 4);
    const qint64 k = 1 + brut % (4 * LIMITE_BROUILLAGE);
    const int L = LONGUEUR_MIN + donnees[4] % 3;
    const char* reste = reinterpret_cast<const char*>(donnees) + 5;
    const qsizetype n = qsizetype(taille) - 5;

    // A word the editor and the list tool would accept.
    const QString mot = QString::fromUtf16(reinterpret_cast<const char16_t*>(reste), n / 2);
    const auto refuse = caractere_non_stockable(mot);
    if (refuse) {
        // A broken UTF-16 sequence, which no typed text holds, is refused as U+FFFD.
        const bool remplace
            = !mot.isValidUtf16() && *refuse == QString(QChar::ReplacementCharacter);
        if (refuse->isEmpty() || (!mot.contains(*refuse) && !remplace))
            echec("le caractère refusé est un caractère du mot");
        if (!raison_non_stockable(*refuse).contains(QStringLiteral("ne peut pas être enregistré")))
            echec("la raison d'un refus se dit");
    } else if (mot.size() == L) {
        for (qint64 numero : { k, qint64(1), LIMITE_BROUILLAGE, LIMITE_BROUILLAGE + 1 }) {
            const auto octets = coder_mot(mot, numero);
            if (!octets || octets->size() != L)
                echec("un mot accepté se code à tout numéro");
            const auto relu = decoder_enregistrement(octets->constData(), L, numero);
            if (enregistrement_blanc(octets->constData(), L)) {
                if (relu)
                    echec("un enregistrement blanc ne donne pas de mot");
            } else if (!relu || *relu != mot) {
                echec("un mot accepté se décode tel quel");
            }
            // The editor's bytes are upper-cased as they are encoded.
            char par_octets[LONGUEUR_MAX];
            const QByteArray cp1252 = vers_cp1252(mot);
            if (mot == mot.toUpper()
                && (!coder_octets_dans(cp1252.constData(), L, numero, par_octets)
                    || std::memcmp(par_octets, octets->constData(), L) != 0))
                echec("le codage des octets et celui du texte s'accordent");
        }
    }

    // Any record: what decodes encodes back to the same bytes.
    if (n >= L) {
        const auto decode = decoder_enregistrement(reste, L, k);
        char octets[LONGUEUR_MAX];
        const bool par_octets = decoder_octets_dans(reste, L, k, octets);
        if (bool(decode) != par_octets || tient_un_mot(reste, L, k) != par_octets)
            echec("les décodages s'accordent");
        if (decode) {
            const auto recode = coder_mot(*decode, k);
            if (!recode || std::memcmp(recode->constData(), reste, L) != 0)
                echec("un enregistrement décodé se recode en ses octets");
            if (depuis_cp1252(QByteArray(octets, L)) != *decode)
                echec("les deux décodages donnent le même mot");
        }
    }
    return 0;
}
