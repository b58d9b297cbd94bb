// SPDX-License-Identifier: GPL-3.0-or-later
// Saves waiting for another copy's lock, tried again from a timer and at the end.
#include "scores/enregistrements_differes.h"

#include "commun/etat.h"
#include "platform/boites.h"
#include "scores/resultats_jour.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "settings/preferences.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
    // What happened, that nothing is lost yet, and what the player can do, or must not. The
    // no-break spaces keep a colon or a quote mark from starting a line of the box.
    return QStringLiteral(
        "Vos derniers résultats et réglages n'ont pas encore pu être enregistrés\u00a0: une "
        "autre copie du jeu, bloquée au milieu d'un enregistrement, empêche d'écrire dans le "
        "dossier de jeu «\u00a0%1\u00a0».\nIls ne sont pas perdus\u00a0: ce programme "
        "(processus %2) reste ouvert sans fenêtre, les enregistrera dans ce dossier dès que "
        "l'autre copie reprendra ou sera fermée, puis se terminera seul.\nFermez l'autre copie "
        "du jeu, ou laissez-la reprendre, mais n'arrêtez pas ce programme\u00a0: ce qu'il garde "
        "serait perdu.")
        // In one call: a "%2" in the folder's name stays as it is.
        .arg(QDir::toNativeSeparators(dossier), QString::number(processus));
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
    return etat_.configuration_en_attente.has_value() || etat_.statistiques_attendent_le_verrou
        || etat_.preferences_attendent_le_verrou || resultats_jour_attendent_le_verrou(etat_);
}

void EnregistrementsDifferes::essayer()
{
    // The callback would restart the timer from inside its own tick.
    const auto rappel = std::exchange(etat_.enregistrement_differe, nullptr);
    reprendre_tout(0);
    etat_.enregistrement_differe = rappel;
    if (!en_attente())
        minuterie_.stop();
    else if (!minuterie_.isActive())
        minuterie_.start();
}

void EnregistrementsDifferes::reprendre_tout(int attente_ms)
{
    // One wait for all four: each save gets what the ones before it left.
    const QDeadlineTimer fin(attente_ms);
    const auto reste = [&] { return int(fin.remainingTime()); };
    reprendre_configuration(etat_, boites_, reste());
    reprendre_statistiques(etat_, boites_, reste());
    reprendre_preferences(etat_, boites_, reste());
    reprendre_resultats_jour(etat_, boites_, reste());
}

void EnregistrementsDifferes::terminer(int attente_ms)
{
    minuterie_.stop();
    const auto rappel = std::exchange(etat_.enregistrement_differe, nullptr);
    reprendre_tout(attente_ms);
    if (en_attente()) {
        boites_.message(message_enregistrement_en_attente(
                            QDir::currentPath(), QCoreApplication::applicationPid()),
            TITRE_ERREUR, Icone::Exclamation);
        while (en_attente()) {
            QThread::msleep(INTERVALLE_MS);
            reprendre_tout(0);
        }
    }
    etat_.enregistrement_differe = rappel;
}
