// SPDX-License-Identifier: GPL-3.0-or-later
// Times rows of five squares' sounds through a private PulseAudio with null sinks: how long each
// call lasts beyond its sound, and a row beside its sounds' length.
#include "platform/son_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int LIGNES = 10;
// A row costs its sounds' length, as the time deducted in "Le plus rapide" assumes.
constexpr double OBJECTIF_LIGNE = 0.1; // seconds beyond the sounds' length

double rang(std::vector<double> v, double fraction)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(fraction * double(v.size())))];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir::setCurrent(QStringLiteral(SONS_LIVRES)))
        return 1;
    // A server of its own, as test_son_reel starts it: one sink that rewinds, one that does not.
    const QString socket = dossier.filePath(QStringLiteral("native"));
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : { "HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME" }) {
        environnement.insert(QString::fromLatin1(variable), dossier.path());
        qputenv(variable, dossier.path().toLocal8Bit());
    }
    environnement.remove(QStringLiteral("DISPLAY"));
    qputenv("PULSE_CLIENTCONFIG", "/dev/null");
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    QProcess serveur;
    serveur.setProcessEnvironment(environnement);
    serveur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    serveur.start(QStringLiteral(PULSEAUDIO),
        { "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=10", "--log-level=error",
            "--log-target=stderr", "--enable-memfd=no", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + socket, "-L",
            "module-null-sink sink_name=nul rate=44100 channels=1", "-L",
            "module-null-sink sink_name=sans_retour rate=44100 channels=1 norewinds=1" });
    QElapsedTimer attente;
    attente.start();
    while (!QFileInfo::exists(socket) && attente.elapsed() < 30000)
        QThread::msleep(10);
    if (!QFileInfo::exists(socket)) {
        std::fprintf(stderr, "le serveur de son ne démarre pas\n");
        return 1;
    }

    const QStringList ligne { "rouge.son", "jaune.son", "rien.son", "rien.son", "rouge.son" };
    double longueurs = 0;
    for (const QString& nom : ligne)
        longueurs += charger_son(nom)->duree();
    bool atteint = true;
    for (const char* puits : { "nul", "sans_retour" }) {
        qputenv("PULSE_SINK", puits);
        SonQt son;
        son.preparer();
        QThread::msleep(2500); // the silence the sink rendered ahead runs out
        std::vector<double> au_dela, lignes; // ms
        for (int n = 0; n < LIGNES; ++n) {
            double total = 0;
            for (const QString& nom : ligne) {
                const double longueur = charger_son(nom)->duree();
                QElapsedTimer chrono;
                chrono.start();
                son.jouer(nom);
                const double duree = double(chrono.nsecsElapsed()) / 1e9;
                total += duree;
                au_dela.push_back((duree - longueur) * 1000);
            }
            lignes.push_back((total - longueurs) * 1000);
        }
        std::printf("%-12s un son, au-delà de sa longueur : médiane %6.1f ms, pire %6.1f ms\n",
            puits, rang(au_dela, 0.5), rang(au_dela, 1.0));
        std::printf("%-12s une ligne (%.2f s de sons), au-delà : médiane %6.1f ms, pire %6.1f ms "
                    "(objectif : %.0f ms au plus)\n",
            puits, longueurs, rang(lignes, 0.5), rang(lignes, 1.0), OBJECTIF_LIGNE * 1000);
        atteint = atteint && rang(lignes, 1.0) <= OBJECTIF_LIGNE * 1000;
    }
    std::printf("objectif %s\n", atteint ? "atteint" : "manqué");
    serveur.terminate();
    if (!serveur.waitForFinished(5000))
        serveur.kill();
    return 0;
}
