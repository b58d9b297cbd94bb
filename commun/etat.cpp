// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide state and the blocking wait.
#include "commun/etat.h"

#include "commun/sauvegarde.h"
#include "platform/horloge.h"

std::array<TableRecords*, 6> Etat::tables_en_ordre()
{
    return { &records_rapide5, &records_faute5, &records_rapide6, &records_faute6, &records_rapide7,
        &records_faute7 };
}

std::array<const TableRecords*, 6> Etat::tables_en_ordre() const
{
    return { &records_rapide5, &records_faute5, &records_rapide6, &records_faute6, &records_rapide7,
        &records_faute7 };
}

int Etat::attente_du_verrou_ms() const
{
    return configuration_en_attente || statistiques_attendent_le_verrou
            || preferences_attendent_le_verrou
        ? 0
        : ATTENTE_VERROU_MS;
}

void attendre(Horloge& horloge, qint16 secondes)
{
    attendre(horloge, secondes, horloge.maintenant());
}

void attendre(Horloge& horloge, qint16 secondes, double debut)
{
    constexpr double JOUR = 86400.0;
    for (;;) {
        double ecoule = horloge.maintenant() - debut;
        if (ecoule < 0)
            ecoule += JOUR;
        if (ecoule >= secondes)
            return;
        // Short naps keep the wait precise without burning a core.
        horloge.patienter(0.01);
    }
}
