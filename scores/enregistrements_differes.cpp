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

QString message_enregistrement_en_attente(
    const QString& dossier, qint64 processus, bool journalises)
{
    // What happened, that nothing is lost yet, and what the player can do, or must not. The
    // no-break spaces keep a colon or a quote mark from starting a line of the box.
    const QString debut = QStringLiteral(
        "Vos derniers résultats et réglages n'ont pas encore pu être enregistrés dans leurs "
        "fichiers\u00a0: une autre copie du jeu, bloquée au milieu d'un enregistrement, empêche "
        "d'écrire dans le dossier de jeu «\u00a0%1\u00a0».\n");
    const QString suite = journalises
        ? QStringLiteral(
            "Ils ne sont pas perdus\u00a0: ils sont déjà écrits à part, dans ce même dossier. Ce "
            "programme (processus %2) reste ouvert sans fenêtre pour les reporter dans leurs "
            "fichiers dès que l'autre copie reprendra ou sera fermée, puis se terminera seul.\n"
            "S'il est arrêté avant (fermeture de la session, arrêt de l'ordinateur), rien n'est "
            "perdu\u00a0: la prochaine copie du jeu qui enregistrera dans ce dossier les "
            "reportera.")
        : QStringLiteral(
            "Ils ne sont pas perdus\u00a0: ce programme (processus %2) reste ouvert sans fenêtre, "
            "les enregistrera dans ce dossier dès que l'autre copie reprendra ou sera fermée, "
            "puis se terminera seul.\nFermez l'autre copie du jeu, ou laissez-la reprendre, mais "
            "n'arrêtez pas ce programme\u00a0: une partie de ce qu'il garde n'a pas pu être "
            "écrite à part, et serait perdue.");
    // In one call: a "%2" in the folder's name stays as it is.
    return (debut + suite).arg(QDir::toNativeSeparators(dossier), QString::number(processus));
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

bool EnregistrementsDifferes::tout_journalise() const
{
    // The settings' and options' entries are written at each save that waits, with them.
    return etat_.records_en_attente.tout_journalise()
        && etat_.statistiques_en_attente.tout_journalise()
        && etat_.preferences_en_attente.tout_journalise()
        && (!etat_.suivi_jour || etat_.suivi_jour->en_attente.tout_journalise());
}

void EnregistrementsDifferes::reprendre_journaux()
{
    // Merged as a save of nothing new: the file's own settings stay, those of the entries go in.
    if (journal_en_attente(FICHIER_CONFIGURATION) && !etat_.configuration_en_attente)
        etat_.configuration_en_attente = couleurs_en_usage(etat_);
    if (journal_en_attente(FICHIER_STATISTIQUES))
        etat_.statistiques_attendent_le_verrou = true;
    if (journal_en_attente(FICHIER_PREFERENCES))
        etat_.preferences_attendent_le_verrou = true;
    if (journal_en_attente(FICHIER_RESULTATS_JOUR)) {
        resultats_jour(etat_);
        etat_.suivi_jour->attend_le_verrou = true;
    }
    if (en_attente())
        essayer();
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
        boites_.message(message_enregistrement_en_attente(QDir::currentPath(),
                            QCoreApplication::applicationPid(), tout_journalise()),
            TITRE_ERREUR, Icone::Exclamation);
        while (en_attente()) {
            QThread::msleep(INTERVALLE_MS);
            reprendre_tout(0);
        }
    }
    etat_.enregistrement_differe = rappel;
}
