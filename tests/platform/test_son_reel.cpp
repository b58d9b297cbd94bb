// SPDX-License-Identifier: GPL-3.0-or-later
// A row heard through a real sound server: a private PulseAudio with a null sink, recorded.
#include "platform/entrees_tenues.h"
#include "platform/faux.h"
#include "platform/son_qt.h"
#include "settings/sons.h"
#include "tests/fichiers.h"

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <sndfile.h>
#include <vector>
#include <xcb/xcb.h>

#define PUITS "tirvane_nul"
#define PUITS_SANS_RETOUR "tirvane_sans_retour"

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

// How a sound heard in `x` from sample `depuis` on lines up with its file `m`: the file's first
// sample heard (a sink that rewinds to start a stream leaves its monitor without what it renders
// again, up to one of its blocks), and how much differs from there to the file's end.
struct Accord
{
    std::size_t debut = 0; // the first sample heard, in x
    std::size_t fin = 0; // one past the file's last sample, in x
    double tete_perdue = 1e9; // seconds of the file's start not heard
    double ecart = 1e9; // energy of the difference, as a share of the file's from there
};

Accord accord(const std::vector<double>& x, std::size_t depuis, const std::vector<double>& m)
{
    constexpr double PLANCHER = 0.003;
    std::size_t a = depuis;
    while (a < x.size() && std::abs(x[a]) < PLANCHER)
        ++a;
    std::size_t debut_fichier = 0;
    while (debut_fichier < m.size() && std::abs(m[debut_fichier]) < PLANCHER)
        ++debut_fichier;
    double correlation_max = -2;
    std::size_t k_max = debut_fichier;
    for (std::size_t k = debut_fichier;
         k < debut_fichier + std::size_t(0.03 * FREQUENCE) && k + FENETRE < m.size(); ++k) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = 0; i < std::size_t(FENETRE) && a + i < x.size(); ++i) {
            xy += x[a + i] * m[k + i];
            xx += x[a + i] * x[a + i];
            yy += m[k + i] * m[k + i];
        }
        const double c = xy / std::sqrt(xx * yy + 1e-30);
        if (c > correlation_max) {
            correlation_max = c;
            k_max = k;
        }
    }
    double difference = 0, energie = 0;
    for (std::size_t i = k_max; i < m.size(); ++i) {
        const double entendu = a + i - k_max < x.size() ? x[a + i - k_max] : 0;
        difference += (entendu - m[i]) * (entendu - m[i]);
        energie += m[i] * m[i];
    }
    return { a, a + m.size() - k_max, double(k_max - debut_fichier) / FREQUENCE,
        difference / std::max(energie, 1e-30) };
}

// The keys pressed that the program read from the X server.
class TouchesLues : public QAbstractNativeEventFilter
{
public:
    TouchesLues() { qApp->installNativeEventFilter(this); }
    ~TouchesLues() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t"
            && (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f)
                == XCB_KEY_PRESS)
            ++appuis;
        return false;
    }
    int appuis = 0;
};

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
    QByteArray puits_; // the sink played to and recorded
    std::vector<double> enregistre_; // the last recording
    int latence_enregistrement_ = 10; // ms

    // A recorder asks the sink for its own latency; a long one leaves the sink to ours.
    void demarrer_enregistrement(int latence_ms = 10)
    {
        latence_enregistrement_ = latence_ms;
        enregistreur_ = std::make_unique<QProcess>();
        enregistreur_->setProcessEnvironment(environnement_);
        enregistreur_->setStandardOutputFile(dossier_.filePath(QStringLiteral("enregistre.raw")));
        enregistreur_->start(QStringLiteral(PAREC),
            { "--server=" + adresse_, "--device=" + QString::fromLatin1(puits_) + ".monitor",
                "--format=s16le", "--rate=44100", "--channels=1",
                "--latency-msec=" + QString::number(latence_ms), "--raw" });
        QVERIFY(enregistreur_->waitForStarted());
        // Recording has begun once the sink's silence arrives.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(dossier_.filePath(QStringLiteral("enregistre.raw"))).size() > 4410, 5000);
        // A short latency asked of a null sink leaves it with the silence it rendered ahead before
        // (up to 2 s), which it cannot take back: a sound played now would wait behind it.
        if (latence_ms < 50)
            QTRY_VERIFY_WITH_TIMEOUT(latence_du_puits() < 0.05, 5000);
    }

    // What the sink holds ahead of what is heard, in seconds, as the server tells it.
    double latence_du_puits()
    {
        QProcess pactl;
        QProcessEnvironment env = environnement_;
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        pactl.setProcessEnvironment(env);
        pactl.start(QStringLiteral(PACTL), { "--server=" + adresse_, "list", "sinks" });
        if (!pactl.waitForFinished(3000))
            return 1e9;
        const QString sortie = QString::fromUtf8(pactl.readAllStandardOutput());
        const QRegularExpression motif(
            "Name: " + QRegularExpression::escape(QString::fromLatin1(puits_))
            + R"(\n(?:.*\n)*?\s*Latency: (\d+) usec)");
        const QRegularExpressionMatch trouve = motif.match(sortie);
        return trouve.hasMatch() ? trouve.captured(1).toDouble() / 1e6 : 1e9;
    }

    std::vector<Segment> arreter_enregistrement()
    {
        if (!enregistreur_)
            return {};
        // The server's and the recorder's latency: the last sound is in the monitor by then.
        QTest::qWait(300 + latence_enregistrement_);
        enregistreur_->terminate();
        if (!enregistreur_->waitForFinished(3000))
            enregistreur_->kill();
        enregistreur_.reset();
        enregistre_ = mono(lire_fichier(dossier_.filePath(QStringLiteral("enregistre.raw"))));
        return segments(enregistre_);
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
        // No default script, no other module: one socket and two sinks at the files' rate. The
        // first rewinds, as hardware sinks do; the second never does, as some servers' sinks.
        // The idle exit stops a server that a crashed test would leave behind.
        serveur_.start(QStringLiteral(PULSEAUDIO),
            { "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=10",
                "--log-level=error", "--log-target=stderr", "--enable-memfd=no", "-L",
                "module-native-protocol-unix auth-anonymous=1 socket="
                    + dossier_.filePath("native"),
                "-L", "module-null-sink sink_name=" PUITS " rate=44100 channels=1", "-L",
                "module-null-sink sink_name=" PUITS_SANS_RETOUR " rate=44100 channels=1 "
                "norewinds=1" });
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

    // libpulse reads the sink to play to when a player connects.
    void init() { choisir_puits(PUITS); }

    void choisir_puits(const QByteArray& puits)
    {
        puits_ = puits;
        qputenv("PULSE_SINK", puits);
    }

    void une_ligne_se_fait_entendre_case_par_case_en_entier_data()
    {
        QTest::addColumn<QByteArray>("puits");
        QTest::addColumn<double>("tete_perdue_max"); // seconds missing from the monitor
        // Starting a stream, this sink renders again at most one block of 10 ms (the latency
        // that the recorder asks for), which its monitor misses: paplay's sounds lose as much.
        QTest::newRow("sortie qui revient en arrière") << QByteArray(PUITS) << 0.0115;
        QTest::newRow("sortie sans retour en arrière") << QByteArray(PUITS_SANS_RETOUR) << 0.0;
    }

    void une_ligne_se_fait_entendre_case_par_case_en_entier()
    {
        QFETCH(QByteArray, puits);
        QFETCH(double, tete_perdue_max);
        choisir_puits(puits);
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
        QList<double> durees; // seconds
        bool minuterie_pendant_le_premier = false;
        for (const QString& nom : ligne) {
            chrono.start();
            jouer_son(services, nom);
            durees.append(double(chrono.nsecsElapsed()) / 1e9);
            if (durees.size() == 1)
                minuterie_pendant_le_premier = minuterie;
        }
        const std::vector<Segment> entendus = arreter_enregistrement();
        double longueurs = 0, total = 0;
        QStringList retards, accords;
        std::vector<Accord> accordes;
        std::size_t depuis = 0;
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            const SonPcm fichier = *charger_son(ligne[i]);
            longueurs += fichier.duree();
            total += durees[i];
            retards.append(QString::number((durees[i] - fichier.duree()) * 1000, 'f', 1));
            accordes.push_back(accord(enregistre_, depuis, mono(fichier.echantillons)));
            depuis = accordes.back().fin;
            accords.append(QStringLiteral("%1 ms perdues, écart %2")
                               .arg(accordes.back().tete_perdue * 1000, 0, 'f', 1)
                               .arg(accordes.back().ecart, 0, 'g', 2));
        }
        qInfo().noquote() << "entendu :" << decrire(entendus);
        qInfo().noquote() << "face aux fichiers :" << accords.join(QStringLiteral(" | "));
        qInfo().noquote() << "appels, au-delà de la longueur de leur son (ms) :"
                          << retards.join(' ') << "; ligne :" << total << "s pour" << longueurs
                          << "s de sons";

        QVERIFY(minuterie_pendant_le_premier);
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            const Accord& a = accordes[std::size_t(i)];
            const double longueur = charger_son(ligne[i])->duree();
            // The right sound, whole from its first samples to its end, in the row's order.
            QVERIFY2(a.tete_perdue <= tete_perdue_max, qPrintable(ligne[i]));
            QVERIFY2(a.ecart < 1e-3, qPrintable(ligne[i]));
            // Each call returns once its sound is over, and never at its time limit: the end
            // is read from the server. How soon after is bench-son's figure.
            QVERIFY2(durees[i] >= longueur - 0.01, qPrintable(ligne[i]));
            QVERIFY2(durees[i] < longueur + MARGE_SON, qPrintable(ligne[i]));
        }
        // Nothing else was heard; the three kinds of square are told apart by ear, as by pitch.
        QCOMPARE(entendus.size(), std::size_t(ligne.size()));
        QVERIFY(entendus[0].frequence > 1.5 * entendus[1].frequence);
        QVERIFY(entendus[1].frequence > 1.5 * entendus[2].frequence);
    }

    void apres_un_silence_le_son_part_a_l_heure()
    {
        // Between two rows the player types for seconds, and a sink with no stream goes back to
        // its longest latency. The recorder asks for a long one, so as not to hide that.
        demarrer_enregistrement(2000);
        SonQt son;
        // As a game opens; its first row is typed in more time than the sink needs to be ready:
        // the silence it rendered ahead runs out.
        son.preparer();
        QTRY_VERIFY_WITH_TIMEOUT(latence_du_puits() < 0.05, 10000);
        QElapsedTimer chrono;
        chrono.start();
        son.jouer(QStringLiteral("rouge.son"));
        const double premier = double(chrono.nsecsElapsed()) / 1e9;
        QTest::qWait(2500);
        // The sink still renders little ahead: the next sound cannot wait behind its silence.
        const double latence_apres_silence = latence_du_puits();
        chrono.start();
        son.jouer(QStringLiteral("jaune.son"));
        const double duree = double(chrono.nsecsElapsed()) / 1e9;
        arreter_enregistrement();
        const SonPcm rouge = *charger_son(QStringLiteral("rouge.son"));
        const SonPcm jaune = *charger_son(QStringLiteral("jaune.son"));
        const Accord a = accord(enregistre_, 0, mono(rouge.echantillons));
        const Accord b = accord(enregistre_, a.fin, mono(jaune.echantillons));
        qInfo() << "premier son :" << premier << "s ; après 2,5 s de silence :" << duree << "s pour"
                << jaune.duree() << "s de son ; têtes perdues (ms) :" << a.tete_perdue * 1000
                << b.tete_perdue * 1000 << "; écarts :" << a.ecart << b.ecart
                << "; latence de la sortie avant le second :" << latence_apres_silence << "s";
        QVERIFY(latence_apres_silence < 0.05);
        QVERIFY(a.tete_perdue < 0.0115 && a.ecart < 1e-3);
        QVERIFY(b.tete_perdue < 0.0115 && b.ecart < 1e-3);
        QVERIFY(premier >= rouge.duree() - 0.01);
        QVERIFY(premier < rouge.duree() + MARGE_SON);
        QVERIFY(duree >= jaune.duree() - 0.01);
        QVERIFY(duree < jaune.duree() + MARGE_SON);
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

        // The key is typed, then read by the program while a sound plays (no event is handled
        // in between), and so is a repaint request. The player is the game's, which reads keys
        // as they come and holds them.
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), { "key", "a" }), 0);
        TouchesLues lues;
        const int peintures_avant = peintures;
        SonQt son([] { traiter_en_tenant_les_entrees(); });
        for (int essai = 0; essai < 10 && lues.appuis == 0; ++essai) {
            QTimer::singleShot(0, &saisie, [&] { saisie.update(); });
            son.jouer(dossier_.filePath(QStringLiteral("long.son")));
        }
        QVERIFY(lues.appuis > 0);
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
        QVERIFY(duree < (DUREE_MAX_SON + MARGE_SON) * 1000);
        QCOMPARE(entendus.size(), std::size_t(1));
        QVERIFY(std::abs(entendus[0].duree - DUREE_MAX_SON) < 0.05);
    }

    void un_son_flac_ou_ogg_se_fait_entendre_data()
    {
        QTest::addColumn<int>("format"); // libsndfile's
        QTest::addColumn<bool>("exact");
        QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << true;
        QTest::newRow("Ogg Vorbis") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << false;
    }

    void un_son_flac_ou_ogg_se_fait_entendre()
    {
        QFETCH(int, format);
        QFETCH(bool, exact);
        // The red square's sound, as a player would convert it.
        const SonPcm rouge = *charger_son(QStringLiteral("rouge.son"));
        const QString nom = dossier_.filePath(QStringLiteral("converti.son"));
        SF_INFO info {};
        info.samplerate = rouge.frequence;
        info.channels = 1;
        info.format = format;
        SNDFILE* ecrit = sf_open(QFile::encodeName(nom).constData(), SFM_WRITE, &info);
        QVERIFY(ecrit);
        const sf_count_t trames = rouge.echantillons.size() / 2;
        QCOMPARE(sf_writef_short(
                     ecrit, reinterpret_cast<const short*>(rouge.echantillons.constData()), trames),
            trames);
        QCOMPARE(sf_close(ecrit), 0);

        SonQt son;
        demarrer_enregistrement();
        QElapsedTimer chrono;
        chrono.start();
        son.jouer(nom);
        const double duree = double(chrono.nsecsElapsed()) / 1e9;
        const std::vector<Segment> entendus = arreter_enregistrement();
        const Accord a = accord(enregistre_, 0, mono(rouge.echantillons));
        qInfo().noquote() << "entendu :" << decrire(entendus) << "en" << duree
                          << "s ; face au WAV :" << a.tete_perdue * 1000 << "ms perdues, écart"
                          << a.ecart;
        QCOMPARE(entendus.size(), std::size_t(1));
        QVERIFY(std::abs(entendus[0].frequence / attendu(QStringLiteral("rouge.son")).frequence - 1)
            < 0.03);
        QVERIFY(a.tete_perdue < 0.0115);
        // Lossless, the samples are the WAV's; lossy, the same sound within its coding noise.
        QVERIFY(a.ecart < (exact ? 1e-3 : 0.02));
        QVERIFY(duree >= rouge.duree() - 0.01 && duree < rouge.duree() + MARGE_SON);
    }

    void un_son_plus_grand_que_le_tampon_du_serveur_se_joue_en_entier()
    {
        // 3 s in 8 channels at 192 kHz, 32 bits: 18 MiB, far beyond the 4 MiB a stream holds.
        constexpr int canaux = 8, frequence = 192000;
        const int trames = int(DUREE_MAX_SON * frequence);
        QByteArray echantillons(qsizetype(trames) * canaux * 4, '\0');
        for (int i = 0; i < trames; ++i) {
            const qint32 v = qint32(3e8 * std::sin(2 * std::numbers::pi * 500.0 * i / frequence));
            for (int c = 0; c < canaux; ++c)
                std::memcpy(echantillons.data() + (qsizetype(i) * canaux + c) * 4, &v, 4);
        }
        ecrire_fichier(dossier_.filePath(QStringLiteral("grand.son")),
            "RIFF" + le(36 + quint32(echantillons.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2)
                + le(canaux, 2) + le(frequence, 4) + le(frequence * canaux * 4, 4)
                + le(canaux * 4, 2) + le(32, 2) + "data" + le(quint32(echantillons.size()), 4)
                + echantillons);
        // Reading 18 MiB takes a while on a busy machine; the call may take that much longer.
        QElapsedTimer lecture;
        lecture.start();
        QVERIFY(charger_son(dossier_.filePath(QStringLiteral("grand.son"))));
        const double chargement = double(lecture.nsecsElapsed()) / 1e9;
        SonQt son;
        demarrer_enregistrement();
        QElapsedTimer chrono;
        chrono.start();
        son.jouer(dossier_.filePath(QStringLiteral("grand.son")));
        const double duree = double(chrono.nsecsElapsed()) / 1e9;
        const std::vector<Segment> entendus = arreter_enregistrement();
        qInfo().noquote() << "entendu :" << decrire(entendus) << "en" << duree << "s, dont"
                          << chargement << "s de lecture du fichier";
        QCOMPARE(entendus.size(), std::size_t(1));
        QVERIFY(std::abs(entendus[0].duree - DUREE_MAX_SON) < 0.02);
        // Past its first 4 MiB, it goes to the server as the server asks, 40 ms at a time.
        QVERIFY(duree >= DUREE_MAX_SON - 0.01);
        QVERIFY2(
            duree < DUREE_MAX_SON + MARGE_SON + 2 * chargement, qPrintable(QString::number(duree)));
    }
};

QTEST_MAIN(TestSonReel)
#include "test_son_reel.moc"
