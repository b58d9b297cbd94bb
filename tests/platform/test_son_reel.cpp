// SPDX-License-Identifier: GPL-3.0-or-later
// A row heard through a real sound server: a private PulseAudio with a null sink, recorded.
#include "platform/faux.h"
#include "platform/son_qt.h"
#include "settings/sons.h"
#include "tests/fichiers.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int FREQUENCE = 44100;
constexpr int FENETRE = FREQUENCE / 200; // 5 ms
constexpr double SEUIL = 0.002; // the null sink gives true silence; a sound's body is far above

QByteArray le(quint32 v, int octets)
{
    QByteArray b;
    for (int i = 0; i < octets; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    return b;
}

struct Segment
{
    double debut; // seconds
    double duree;
    double energie;
    double frequence; // the strongest
};

std::vector<double> mono(const QByteArray& s16)
{
    std::vector<double> x(s16.size() / 2);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = qint16(quint8(s16[2 * i]) | quint8(s16[2 * i + 1]) << 8) / 32768.0;
    return x;
}

// Over the first tenth of a second, where every sound of ours is at its strongest.
double frequence_dominante(const std::vector<double>& x, std::size_t debut, std::size_t fin)
{
    fin = std::min(fin, debut + FREQUENCE / 10);
    double meilleure = 0, puissance_max = -1;
    for (double f = 60; f <= 6000; f *= 1.005) {
        double re = 0, im = 0;
        const double w = 2 * std::numbers::pi * f / FREQUENCE;
        for (std::size_t i = debut; i < fin; ++i) {
            re += x[i] * std::cos(w * double(i - debut));
            im += x[i] * std::sin(w * double(i - debut));
        }
        if (re * re + im * im > puissance_max) {
            puissance_max = re * re + im * im;
            meilleure = f;
        }
    }
    return meilleure;
}

// The stretches of sound between silences, by the energy of 5 ms windows.
std::vector<Segment> segments(const std::vector<double>& x)
{
    std::vector<Segment> liste;
    std::size_t debut = 0;
    bool dedans = false;
    for (std::size_t f = 0; f * FENETRE <= x.size(); ++f) {
        double somme = 0;
        const std::size_t a = f * FENETRE, b = std::min(x.size(), a + FENETRE);
        for (std::size_t i = a; i < b; ++i)
            somme += x[i] * x[i];
        const bool fort = b > a && std::sqrt(somme / double(b - a)) > SEUIL;
        if (fort && !dedans) {
            debut = a;
            dedans = true;
        } else if (!fort && dedans) {
            double energie = 0;
            for (std::size_t i = debut; i < a; ++i)
                energie += x[i] * x[i];
            liste.push_back({ double(debut) / FREQUENCE, double(a - debut) / FREQUENCE, energie,
                frequence_dominante(x, debut, a) });
            dedans = false;
        }
    }
    return liste;
}

// A WAV file of a plain tone, 16-bit mono; a header length of 0xFFFFFFFF claims it never ends.
QByteArray ton(double secondes, double frequence, bool sans_fin = false)
{
    const int n = int(secondes * FREQUENCE);
    QByteArray echantillons(n * 2, '\0');
    for (int i = 0; i < n; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * std::numbers::pi * frequence * i / FREQUENCE));
        echantillons[2 * i] = char(v & 0xff);
        echantillons[2 * i + 1] = char((v >> 8) & 0xff);
    }
    const quint32 taille = sans_fin ? 0xFFFFFFFF : quint32(echantillons.size());
    return "RIFF" + le(sans_fin ? 0xFFFFFFFF : 36 + taille, 4) + "WAVEfmt " + le(16, 4) + le(1, 2)
        + le(1, 2) + le(FREQUENCE, 4) + le(FREQUENCE * 2, 4) + le(2, 2) + le(16, 2) + "data"
        + le(taille, 4) + echantillons;
}

class FiltrePeinture : public QObject
{
public:
    explicit FiltrePeinture(int& compte)
        : compte_(compte)
    { }
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            ++compte_;
        return false;
    }

private:
    int& compte_;
};

} // namespace

class TestSonReel : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    QProcess serveur_;
    QString adresse_;
    QProcessEnvironment environnement_;
    std::unique_ptr<QProcess> enregistreur_;

    void demarrer_enregistrement()
    {
        enregistreur_ = std::make_unique<QProcess>();
        enregistreur_->setProcessEnvironment(environnement_);
        enregistreur_->setStandardOutputFile(dossier_.filePath(QStringLiteral("enregistre.raw")));
        enregistreur_->start(QStringLiteral(PAREC),
            { "--server=" + adresse_, "--device=tirvane_nul.monitor", "--format=s16le",
                "--rate=44100", "--channels=1", "--latency-msec=10", "--raw" });
        QVERIFY(enregistreur_->waitForStarted());
        // Recording has begun once the sink's silence arrives.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(dossier_.filePath(QStringLiteral("enregistre.raw"))).size() > 4410, 5000);
    }

    std::vector<Segment> arreter_enregistrement()
    {
        if (!enregistreur_)
            return {};
        QTest::qWait(300); // the server's latency: the last sound is in the monitor by then
        enregistreur_->terminate();
        if (!enregistreur_->waitForFinished(3000))
            enregistreur_->kill();
        enregistreur_.reset();
        return segments(mono(lire_fichier(dossier_.filePath(QStringLiteral("enregistre.raw")))));
    }

    // The same measure on the file itself: what a whole hearing of it gives.
    static Segment attendu(const QString& fichier)
    {
        const std::optional<SonPcm> son = charger_son(fichier);
        if (!son)
            return {};
        const std::vector<Segment> s = segments(mono(son->echantillons));
        return s.size() == 1 ? s[0] : Segment {};
    }

    static QString decrire(const std::vector<Segment>& liste)
    {
        QStringList parties;
        for (const Segment& s : liste)
            parties.append(QStringLiteral("%1 s: %2 ms, %3 Hz, énergie %4")
                               .arg(s.debut, 0, 'f', 3)
                               .arg(s.duree * 1000, 0, 'f', 0)
                               .arg(s.frequence, 0, 'f', 0)
                               .arg(s.energie, 0, 'f', 1));
        return parties.join(QStringLiteral(" | "));
    }

    void demarrer_serveur()
    {
        serveur_.setProcessEnvironment(environnement_);
        serveur_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // No default script, no other module: one socket and one sink, at the files' rate. A
        // monitor misses what a rewind re-renders (a player would hear it): no rewinds here.
        // The idle exit stops a server that a crashed test would leave behind.
        serveur_.start(QStringLiteral(PULSEAUDIO),
            { "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=10",
                "--log-level=error", "--log-target=stderr", "--enable-memfd=no", "-L",
                "module-native-protocol-unix auth-anonymous=1 socket="
                    + dossier_.filePath("native"),
                "-L", "module-null-sink sink_name=tirvane_nul rate=44100 channels=1 norewinds=1" });
        QVERIFY(serveur_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dossier_.filePath("native")), 10000);
    }

    void arreter_serveur()
    {
        serveur_.terminate();
        if (!serveur_.waitForFinished(5000))
            serveur_.kill();
        serveur_.waitForFinished(1000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        QDir::setCurrent(QStringLiteral(SONS_LIVRES));
        // Whatever the caller's session holds, the test talks only to its own server.
        adresse_ = "unix:" + dossier_.filePath(QStringLiteral("native"));
        environnement_ = QProcessEnvironment::systemEnvironment();
        for (const char* variable : { "PULSE_SERVER", "PULSE_SINK", "PULSE_SOURCE", "PULSE_COOKIE",
                 "DBUS_SESSION_BUS_ADDRESS" }) {
            environnement_.remove(QString::fromLatin1(variable));
            qunsetenv(variable);
        }
        // Our own X screen stays ours (xdotool needs it); the server keeps away from it, and
        // the address below comes before anything libpulse would read from a screen.
        environnement_.remove(QStringLiteral("DISPLAY"));
        for (const char* variable : { "HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME" }) {
            environnement_.insert(QString::fromLatin1(variable), dossier_.path());
            qputenv(variable, dossier_.path().toLocal8Bit());
        }
        environnement_.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dossier_.filePath("run"));
        environnement_.insert(QStringLiteral("PULSE_STATE_PATH"), dossier_.filePath("etat"));
        qputenv("PULSE_CLIENTCONFIG", "/dev/null");
        qputenv("PULSE_SERVER", adresse_.toLocal8Bit());

        demarrer_serveur();
    }

    void cleanupTestCase() { arreter_serveur(); }

    void une_ligne_se_fait_entendre_case_par_case_en_entier()
    {
        const QStringList ligne { "rouge.son", "jaune.son", "rien.son", "rien.son", "rouge.son" };
        SonQt son;
        FauxServices faux;
        Services services { faux.horloge, faux.boites, faux.curseur, faux.aide, faux.evenements,
            faux.sortie, son };
        // The window still repaints while a sound plays: other events than input go on.
        bool minuterie = false;
        QTimer::singleShot(50, [&] { minuterie = true; });

        demarrer_enregistrement();
        QElapsedTimer chrono;
        QList<qint64> durees;
        bool minuterie_pendant_le_premier = false;
        for (const QString& nom : ligne) {
            chrono.start();
            jouer_son(services, nom);
            durees.append(chrono.elapsed());
            if (durees.size() == 1)
                minuterie_pendant_le_premier = minuterie;
        }
        const std::vector<Segment> entendus = arreter_enregistrement();
        qInfo().noquote() << "entendu :" << decrire(entendus);
        qInfo() << "durées des appels (ms) :" << durees;
        for (const QString& nom : ligne.first(3))
            qInfo().noquote() << nom << "seul :" << decrire({ attendu(nom) });

        QVERIFY(minuterie_pendant_le_premier);
        QCOMPARE(entendus.size(), std::size_t(ligne.size()));
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            const Segment modele = attendu(ligne[i]);
            const Segment& s = entendus[std::size_t(i)];
            QVERIFY2(modele.duree > 0.1, qPrintable(ligne[i]));
            // The right sound, whole and at its level, each after the previous one ended.
            QVERIFY2(std::abs(s.frequence / modele.frequence - 1) < 0.03, qPrintable(ligne[i]));
            QVERIFY2(std::abs(s.duree - modele.duree) < 0.011, qPrintable(ligne[i]));
            QVERIFY2(std::abs(s.energie / modele.energie - 1) < 0.02, qPrintable(ligne[i]));
            // Each call returns once its sound is over, and not long after.
            QVERIFY2(durees[i] >= modele.duree * 1000 * 0.9, qPrintable(ligne[i]));
            QVERIFY2(durees[i] < modele.duree * 1000 + 500, qPrintable(ligne[i]));
        }
        // The three kinds of square are told apart by ear, as by pitch.
        QVERIFY(entendus[0].frequence > 1.5 * entendus[1].frequence);
        QVERIFY(entendus[1].frequence > 1.5 * entendus[2].frequence);
    }

    void un_fichier_injouable_donne_le_son_par_defaut()
    {
        ecrire_fichier(dossier_.filePath(QStringLiteral("abime.son")),
            "RIFF" + le(20, 4) + "WAVEfmt " + le(16, 4) + "court");
        SonQt son;
        const double defaut = segments(mono(son_par_defaut().echantillons)).at(0).frequence;
        demarrer_enregistrement();
        son.jouer(dossier_.filePath(QStringLiteral("abime.son")));
        son.jouer(dossier_.filePath(QStringLiteral("absent.son")));
        const std::vector<Segment> entendus = arreter_enregistrement();
        qInfo().noquote() << "entendu :" << decrire(entendus);
        QCOMPARE(entendus.size(), std::size_t(2));
        for (const Segment& s : entendus)
            QVERIFY(std::abs(s.frequence / defaut - 1) < 0.03);
    }

    void un_serveur_relance_entre_deux_sons_est_retrouve()
    {
        SonQt son;
        son.jouer(QStringLiteral("rouge.son")); // connected, and the connection kept
        arreter_serveur();
        QFile::remove(dossier_.filePath(QStringLiteral("native")));
        demarrer_serveur();
        if (QTest::currentTestFailed())
            return;
        demarrer_enregistrement();
        son.jouer(QStringLiteral("jaune.son"));
        const std::vector<Segment> entendus = arreter_enregistrement();
        qInfo().noquote() << "entendu :" << decrire(entendus);
        QCOMPARE(entendus.size(), std::size_t(1));
        QVERIFY(std::abs(entendus[0].frequence / attendu(QStringLiteral("jaune.son")).frequence - 1)
            < 0.03);
    }

    void une_touche_tapee_pendant_un_son_attend_sa_fin()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("il faut un vrai écran X (xvfb-run)");
        ecrire_fichier(dossier_.filePath(QStringLiteral("long.son")), ton(1.0, 500));
        QLineEdit saisie;
        saisie.setWindowTitle(QStringLiteral("saisie-son"));
        int peintures = 0;
        FiltrePeinture filtre(peintures);
        saisie.installEventFilter(&filtre);
        saisie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saisie));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { "search", "--name", "^saisie-son$", "windowfocus", "--sync" }),
            0);
        QTRY_VERIFY(saisie.hasFocus());

        // The key reaches the program while the sound plays, and so does a repaint request.
        QProcess touche;
        bool touche_envoyee = false;
        connect(&touche, &QProcess::finished, [&] { touche_envoyee = true; });
        touche.start(QStringLiteral("xdotool"), { "sleep", "0.2", "key", "a" });
        QTimer::singleShot(100, &saisie, [&] { saisie.update(); });
        const int peintures_avant = peintures;
        SonQt son;
        son.jouer(dossier_.filePath(QStringLiteral("long.son")));
        QVERIFY(touche_envoyee);
        QCOMPARE(touche.exitCode(), 0);
        QVERIFY(peintures > peintures_avant); // the window was repainted meanwhile
        QCOMPARE(saisie.text(), QString()); // but the key was held back
        QTRY_COMPARE(saisie.text(), QStringLiteral("a")); // and comes once the sound is over
    }

    void un_fichier_sans_fin_s_arrete_a_la_limite()
    {
        // A minute of tone behind a header that claims 4 GiB.
        ecrire_fichier(dossier_.filePath(QStringLiteral("sans_fin.son")), ton(60, 500, true));
        SonQt son;
        demarrer_enregistrement();
        QElapsedTimer chrono;
        chrono.start();
        son.jouer(dossier_.filePath(QStringLiteral("sans_fin.son")));
        const qint64 duree = chrono.elapsed();
        const std::vector<Segment> entendus = arreter_enregistrement();
        qInfo().noquote() << "entendu :" << decrire(entendus) << "en" << duree << "ms";
        QVERIFY(duree >= DUREE_MAX_SON * 1000 * 0.9);
        QVERIFY(duree < DUREE_MAX_SON * 1000 + 1500);
        QCOMPARE(entendus.size(), std::size_t(1));
        QVERIFY(std::abs(entendus[0].duree - DUREE_MAX_SON) < 0.05);
    }
};

QTEST_MAIN(TestSonReel)
#include "test_son_reel.moc"
