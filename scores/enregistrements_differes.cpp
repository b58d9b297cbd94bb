// SPDX-License-Identifier: GPL-3.0-or-later
// Saves waiting for another copy's lock, tried again from a timer and at the end.
#include "scores/enregistrements_differes.h"

#include "commun/etat.h"
#include "platform/boites.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <utility>

namespace {

// Often enough for a save to follow the other copy's within a moment, rarely enough to cost
// nothing.
constexpr int INTERVALLE_MS = 100;

} // namespace

QString message_enregistrement_en_attente(const QString& dossier, qint64 processus)
{
    return QStringLiteral(
        "Votre résultat n'a pas encore pu être enregistré : une autre copie du jeu, arrêtée au "
        "milieu d'un enregistrement, tient le dossier de jeu « %1 ».\nIl attend dans ce "
        "programme (processus %2), qui l'enregistrera dans ce dossier dès que l'autre copie "
        "reprendra ou sera fermée, puis se terminera.")
        .arg(QDir::toNativeSeparators(dossier))
        .arg(processus);
}

EnregistrementsDifferes::EnregistrementsDifferes(Etat& etat, Boites& boites)
    : etat_(etat)
    , boites_(boites)
{
    minuterie_.setInterval(INTERVALLE_MS);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { essayer(); });
    etat_.enregistrement_differe = [this] {
        if (!minuterie_.isActive())
            minuterie_.start();
    };
}

EnregistrementsDifferes::~EnregistrementsDifferes()
{
    etat_.enregistrement_differe = nullptr;
}

bool EnregistrementsDifferes::en_attente() const
{
    return etat_.configuration_en_attente.has_value() || etat_.statistiques_attendent_le_verrou;
}

void EnregistrementsDifferes::essayer()
{
    // The callback would restart the timer from inside its own tick.
    const auto rappel = std::exchange(etat_.enregistrement_differe, nullptr);
    reprendre_configuration(etat_, boites_, 0);
    reprendre_statistiques(etat_, boites_, 0);
    etat_.enregistrement_differe = rappel;
    if (!en_attente())
        minuterie_.stop();
    else if (!minuterie_.isActive())
        minuterie_.start();
}

void EnregistrementsDifferes::terminer(int attente_ms)
{
    minuterie_.stop();
    const auto rappel = std::exchange(etat_.enregistrement_differe, nullptr);
    reprendre_configuration(etat_, boites_, attente_ms);
    reprendre_statistiques(etat_, boites_, attente_ms);
    if (en_attente()) {
        boites_.message(message_enregistrement_en_attente(
                            QDir::currentPath(), QCoreApplication::applicationPid()),
            TITRE_ERREUR, Icone::Exclamation);
        while (en_attente()) {
            QThread::msleep(INTERVALLE_MS);
            reprendre_configuration(etat_, boites_, 0);
            reprendre_statistiques(etat_, boites_, 0);
        }
    }
    etat_.enregistrement_differe = rappel;
}
