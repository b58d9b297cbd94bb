// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player's files and bounds: the formats read, what a damaged, short, huge or missing
// file gives, and no server.
#include "platform/son_differe.h"
#include "platform/son_qt.h"
#include "tests/dossier_de_test.h"
#include "tests/fichiers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray le(quint32 v, int octets)
{
    QByteArray b;
    for (int i = 0; i < octets; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    return b;
}

QByteArray morceau(const QByteArray& nom, const QByteArray& contenu, qint64 taille = -1)
{
    QByteArray b = nom + le(quint32(taille < 0 ? contenu.size() : taille), 4) + contenu;
    if (contenu.size() % 2)
        b.append('\0');
    return b;
}

QByteArray fmt(
    quint32 code, quint32 canaux, quint32 frequence, quint32 bits, qint64 alignement = -1)
{
    const quint32 bloc = alignement < 0 ? canaux * bits / 8 : quint32(alignement);
    return le(code, 2) + le(canaux, 2) + le(frequence, 4) + le(frequence * bloc, 4) + le(bloc, 2)
        + le(bits, 2);
}

QByteArray riff(const QByteArray& morceaux)
{
    return "RIFF" + le(quint32(4 + morceaux.size()), 4) + "WAVE" + morceaux;
}

// A plain 16-bit mono file of `octets` bytes of samples.
QByteArray simple(qint64 octets, qint64 taille_annoncee = -1)
{
    return riff(morceau("fmt ", fmt(1, 1, 8000, 16))
        + morceau("data", QByteArray(octets, '\x11'), taille_annoncee));
}

// The extensible header: the 16 bytes above, then its extension with the sub-format's GUID.
QByteArray extensible(quint32 sous_format, quint32 bits)
{
    return fmt(0xFFFE, 2, 48000, bits) + le(22, 2) + le(bits, 2) + le(3, 4) + le(sous_format, 2)
        + QByteArray::fromHex("000000001000800000aa00389b71");
}

// A device that counts what is read from it.
class Compteur : public QBuffer
{
public:
    explicit Compteur(const QByteArray& octets)
    {
        setData(octets);
        open(QIODevice::ReadOnly);
    }
    qint64 lus = 0;

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        const qint64 n = QBuffer::readData(donnees, taille);
        lus += std::max<qint64>(n, 0);
        return n;
    }
};

std::optional<SonPcm> lire(const QByteArray& octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    return lire_son(tampon);
}

} // namespace

class TestSon : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    void initTestCase() { QVERIFY(entrer_dans(dossier_)); }

    void les_sons_lisibles_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("canaux");
        QTest::addColumn<int>("frequence");
        QTest::addColumn<int>("trames");

        const QByteArray donnees(4800, '\x22');
        const int S16 = int(SonPcm::Format::S16), S32 = int(SonPcm::Format::S32),
                  F32 = int(SonPcm::Format::F32);
        QTest::newRow("16 bits mono") << simple(800) << S16 << 1 << 8000 << 400;
        QTest::newRow("8 bits") << riff(
            morceau("fmt ", fmt(1, 1, 11025, 8)) + morceau("data", donnees))
                                << S16 << 1 << 11025 << 4800;
        QTest::newRow("24 bits stéréo")
            << riff(morceau("fmt ", fmt(1, 2, 48000, 24)) + morceau("data", donnees)) << S32 << 2
            << 48000 << 800;
        QTest::newRow("32 bits") << riff(
            morceau("fmt ", fmt(1, 1, 22050, 32)) + morceau("data", donnees))
                                 << S32 << 1 << 22050 << 1200;
        QTest::newRow("flottants")
            << riff(morceau("fmt ", fmt(3, 1, 44100, 32)) + morceau("data", donnees)) << F32 << 1
            << 44100 << 1200;
        QTest::newRow("flottants 64 bits")
            << riff(morceau("fmt ", fmt(3, 1, 8000, 64)) + morceau("data", donnees)) << F32 << 1
            << 8000 << 600;
        QTest::newRow("en-tête étendu, entiers")
            << riff(morceau("fmt ", extensible(1, 16)) + morceau("data", donnees)) << S16 << 2
            << 48000 << 1200;
        QTest::newRow("en-tête étendu, flottants")
            << riff(morceau("fmt ", extensible(3, 32)) + morceau("data", donnees)) << F32 << 2
            << 48000 << 600;
        QTest::newRow("morceaux inconnus sautés, même impairs") << riff(morceau("LIST", "abc")
            + morceau("fmt ", fmt(1, 1, 8000, 16)) + morceau("fact", "12345")
            + morceau("data", donnees)) << S16 << 1 << 8000 << 2400;
        // What the file holds counts, not what its header says.
        QTest::newRow("données coupées, trames entières") << riff(
            morceau("fmt ", fmt(1, 2, 8000, 16)) + morceau("data", QByteArray(102, 'x'), 1000))
                                                          << S16 << 2 << 8000 << 25;
        QTest::newRow("longueur de flux sans fin")
            << simple(8000, 0xFFFFFFFF) << S16 << 1 << 8000 << 4000;
        QTest::newRow("plus long que permis")
            << simple(8000 * 2 * 10) << S16 << 1 << 8000 << int(DUREE_MAX_SON * 8000);
        QTest::newRow("morceau après les données ignoré")
            << simple(800) + morceau("LIST", QByteArray(100, 'x')) << S16 << 1 << 8000 << 400;
        // What the format allows or libsndfile mends: 12 bits sit in 16, the frame's size is
        // taken from the channels and bits, any number of chunks may come first.
        const QByteArray huit_cents = morceau("data", QByteArray(800, '\x11'));
        QTest::newRow("12 bits") << riff(morceau("fmt ", fmt(1, 1, 8000, 12)) + huit_cents) << S16
                                 << 1 << 8000 << 400;
        QTest::newRow("alignement faux")
            << riff(morceau("fmt ", fmt(1, 2, 8000, 16, 3)) + huit_cents) << S16 << 2 << 8000
            << 200;
        QByteArray bavard = morceau("fmt ", fmt(1, 1, 8000, 16));
        for (int i = 0; i < 100; ++i)
            bavard += morceau("junk", "");
        QTest::newRow("cent morceaux avant les données")
            << riff(bavard + huit_cents) << S16 << 1 << 8000 << 400;
    }

    void les_sons_lisibles()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(int, format);
        QFETCH(int, canaux);
        QFETCH(int, frequence);
        QFETCH(int, trames);
        const std::optional<SonPcm> son = lire(fichier);
        QVERIFY(son);
        QCOMPARE(int(son->format), format);
        QCOMPARE(son->canaux, canaux);
        QCOMPARE(son->frequence, frequence);
        QCOMPARE(son->echantillons.size(), qsizetype(trames) * son->octets_par_trame());
        QCOMPARE(son->duree(), double(trames) / frequence);
        QVERIFY(son->duree() <= DUREE_MAX_SON);
    }

    void les_fichiers_qui_ne_se_jouent_pas_data()
    {
        QTest::addColumn<QByteArray>("fichier");

        const QByteArray donnees = morceau("data", QByteArray(800, '\x11'));
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("texte") << QByteArray("Ceci n'est pas un son.\r\n");
        QTest::newRow("en-tête coupé") << simple(800).left(20);
        QTest::newRow("pas WAVE") << QByteArray("RIFF\x10\0\0\0AVI LIST\0\0\0\0", 20);
        QTest::newRow("données avant le format")
            << riff(donnees + morceau("fmt ", fmt(1, 1, 8000, 16)));
        QTest::newRow("pas de données") << riff(morceau("fmt ", fmt(1, 1, 8000, 16)));
        QTest::newRow("données vides") << simple(0);
        QTest::newRow("moins d'une trame")
            << riff(morceau("fmt ", fmt(1, 2, 8000, 16)) + morceau("data", "abc"));
        QTest::newRow("format trop court")
            << riff(morceau("fmt ", fmt(1, 1, 8000, 16).left(12)) + donnees);
        QTest::newRow("compressé") << riff(morceau("fmt ", fmt(0x55, 1, 8000, 16)) + donnees);
        QTest::newRow("aucun canal") << riff(morceau("fmt ", fmt(1, 0, 8000, 16)) + donnees);
        QTest::newRow("trop de canaux") << riff(morceau("fmt ", fmt(1, 40, 8000, 16)) + donnees);
        QTest::newRow("fréquence nulle") << riff(morceau("fmt ", fmt(1, 1, 0, 16)) + donnees);
        QTest::newRow("fréquence absurde")
            << riff(morceau("fmt ", fmt(1, 1, 4000000, 16)) + donnees);
        QTest::newRow("morceau plus long que le fichier") << riff(
            morceau("fmt ", fmt(1, 1, 8000, 16)) + morceau("LIST", "x", 0x7FFFFFFF) + donnees);
    }

    void les_fichiers_qui_ne_se_jouent_pas()
    {
        QFETCH(QByteArray, fichier);
        QVERIFY(!lire(fichier));
    }

    void une_longueur_enorme_ne_fait_lire_que_le_permis()
    {
        // Ten minutes behind a header that claims 4 GiB: only the permitted seconds are read.
        Compteur tampon(simple(8000 * 2 * 600, 0xFFFFFFFF));
        const std::optional<SonPcm> son = lire_son(tampon);
        QVERIFY(son);
        QCOMPARE(son->duree(), DUREE_MAX_SON);
        const qint64 permis = 44 + qint64(DUREE_MAX_SON * 8000 * 2);
        qInfo() << "lus :" << tampon.lus << "octets pour" << permis;
        QVERIFY(tampon.lus >= permis && tampon.lus <= permis + 65536);
    }

    void les_sons_compresses_se_lisent_data()
    {
        QTest::addColumn<int>("format_fichier"); // libsndfile's
        QTest::addColumn<int>("frequence");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("exact");
        QTest::newRow("FLAC 16 bits")
            << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << int(SonPcm::Format::S16) << true;
        QTest::newRow("FLAC 24 bits")
            << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 48000 << int(SonPcm::Format::S32) << true;
        QTest::newRow("Ogg Vorbis")
            << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << int(SonPcm::Format::F32) << false;
        QTest::newRow("Ogg Opus") << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << 48000
                                  << int(SonPcm::Format::F32) << false;
    }

    void les_sons_compresses_se_lisent()
    {
        QFETCH(int, format_fichier);
        QFETCH(int, frequence);
        QFETCH(int, format);
        QFETCH(bool, exact);
        // A quarter second of 440 Hz at half scale, written by libsndfile's own encoders.
        const int n = frequence / 4;
        std::vector<short> ton(std::size_t(n), 0);
        for (int i = 0; i < n; ++i)
            ton[std::size_t(i)]
                = short(16000 * std::sin(2 * std::numbers::pi * 440 * i / frequence));
        SF_INFO info {};
        info.samplerate = frequence;
        info.channels = 1;
        info.format = format_fichier;
        SNDFILE* ecrit = sf_open("compresse.son", SFM_WRITE, &info);
        QVERIFY2(ecrit, sf_strerror(nullptr));
        QCOMPARE(sf_writef_short(ecrit, ton.data(), n), sf_count_t(n));
        QCOMPARE(sf_close(ecrit), 0);

        const std::optional<SonPcm> son = charger_son(QStringLiteral("compresse.son"));
        QVERIFY(son);
        QCOMPARE(int(son->format), format);
        QCOMPARE(son->canaux, 1);
        QCOMPARE(son->frequence, frequence);
        const qsizetype trames = son->echantillons.size() / son->octets_par_trame();
        qInfo() << trames << "trames relues pour" << n;
        if (exact) {
            // Lossless: every sample back as written, 16 bits left-aligned in 32.
            QCOMPARE(trames, qsizetype(n));
            for (int i = 0; i < n; ++i) {
                const qint64 v = son->format == SonPcm::Format::S16
                    ? reinterpret_cast<const qint16*>(son->echantillons.constData())[i]
                    : reinterpret_cast<const qint32*>(son->echantillons.constData())[i] >> 16;
                QCOMPARE(v, qint64(ton[std::size_t(i)]));
            }
        } else {
            // Lossy: the same length and loudness.
            QVERIFY(std::abs(trames - n) <= n / 50);
            const float* x = reinterpret_cast<const float*>(son->echantillons.constData());
            double energie = 0, attendue = 0;
            for (qsizetype i = 0; i < std::min<qsizetype>(trames, n); ++i) {
                energie += double(x[i]) * x[i];
                attendue += std::pow(ton[std::size_t(i)] / 32768.0, 2);
            }
            QVERIFY2(std::abs(energie / attendue - 1) < 0.1,
                qPrintable(QString::number(energie / attendue)));
        }
    }

    void seul_un_vrai_fichier_est_ouvert()
    {
        ecrire_fichier(QStringLiteral("bon.son"), simple(800));
        QVERIFY(charger_son(QStringLiteral("bon.son")));
        QVERIFY(!charger_son(QStringLiteral("absent.son")));
        QVERIFY(!charger_son(QString()));
        QVERIFY(QDir().mkdir(QStringLiteral("dossier.son")));
        QVERIFY(!charger_son(QStringLiteral("dossier.son")));
        // A pipe with no writer would block an open for ever; a device would never end.
        QCOMPARE(mkfifo("tube.son", 0600), 0);
        // An open that waits for a writer would never return, and the test with it.
        QVERIFY(!charger_son(QStringLiteral("tube.son")));
        QVERIFY(!charger_son(QStringLiteral("/dev/zero")));
    }

    // A sound file exchanged for a FIFO, over and over, while it is loaded: whenever the load
    // took the name for a file and then opened a FIFO, its opening would wait for a writer.
    // The guard sees the wait in the kernel and ends it by writing to the FIFO.
    void un_son_echange_contre_un_tube_n_attend_jamais()
    {
        ecrire_fichier(QStringLiteral("son.son"), simple(800));
        QCOMPARE(mkfifo("autre.son", 0600), 0);
        QCOMPARE(::link("autre.son", "garde.son"), 0); // the FIFO, whatever its name by then
        const QByteArray attente
            = QByteArrayLiteral("/proc/self/task/") + QByteArray::number(::gettid()) + "/wchan";
        std::atomic<bool> fini = false;
        std::atomic<int> attentes = 0;
        std::thread echange([&] {
            while (!fini)
                ::renameat2(AT_FDCWD, "son.son", AT_FDCWD, "autre.son", RENAME_EXCHANGE);
        });
        std::thread garde([&] {
            while (!fini) {
                QFile wchan(QString::fromLatin1(attente));
                if (wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner") {
                    ++attentes;
                    const int f = ::open("garde.son", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (f >= 0)
                        ::close(f);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        int charges = 0;
        for (int i = 0; i < 3000; ++i)
            charges += charger_son(QStringLiteral("son.son")) ? 1 : 0;
        fini = true;
        echange.join();
        garde.join();
        QCOMPARE(attentes.load(), 0);
        QVERIFY(charges > 0); // the file was there some of the time
    }

    void le_son_par_defaut_est_court_audible_et_sans_saturation()
    {
        const SonPcm son = son_par_defaut();
        QCOMPARE(son.format, SonPcm::Format::S16);
        QVERIFY(son.duree() >= 0.05 && son.duree() <= 0.2);
        int crete = 0;
        for (qsizetype i = 0; i + 1 < son.echantillons.size(); i += 2) {
            const qint16 v
                = qint16(quint8(son.echantillons[i]) | quint8(son.echantillons[i + 1]) << 8);
            crete = std::max(crete, std::abs(int(v)));
        }
        QVERIFY2(crete > 8000 && crete < 32767, qPrintable(QString::number(crete)));
        // It ends in silence: no click at its end.
        const qint16 dernier = qint16(quint8(son.echantillons[son.echantillons.size() - 2])
            | quint8(son.echantillons.back()) << 8);
        QVERIFY(std::abs(int(dernier)) < 50);
    }

    void sans_serveur_de_son_rien_n_attend_data()
    {
        QTest::addColumn<QString>("adresse"); // empty: no server named at all
        QTest::addColumn<int>("connexions"); // to the socket that never answers
        QTest::newRow("serveur nommé absent") << "unix:absent" << 0;
        QTest::newRow("aucun serveur, pas de lancement automatique") << QString() << 0;
        // A socket that takes the connection and never answers: the connection's own bound is
        // paid once for the whole row, not once per square.
        QTest::newRow("serveur qui ne répond pas") << "muet" << 1;
    }

    void sans_serveur_de_son_rien_n_attend()
    {
        QFETCH(QString, adresse);
        QFETCH(int, connexions);
        // A folder of our own for every place libpulse looks for a server, or would start one.
        QTemporaryDir vide;
        QVERIFY(vide.isValid());
        qputenv("XDG_RUNTIME_DIR", vide.path().toLocal8Bit());
        qputenv("HOME", vide.path().toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", (vide.path() + "/pulse").toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", "/dev/null");
        qunsetenv("DISPLAY");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const int muet = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(muet >= 0);
        if (adresse == QStringLiteral("muet")) {
            sockaddr_un lieu {};
            lieu.sun_family = AF_UNIX;
            const QByteArray chemin = (vide.path() + "/muet").toLocal8Bit();
            QVERIFY(chemin.size() < qsizetype(sizeof lieu.sun_path));
            std::memcpy(lieu.sun_path, chemin.constData(), chemin.size());
            QCOMPARE(bind(muet, reinterpret_cast<sockaddr*>(&lieu), sizeof lieu), 0);
            QCOMPARE(listen(muet, 4), 0);
            qputenv("PULSE_SERVER", "unix:" + chemin);
        } else if (adresse == QStringLiteral("unix:absent"))
            qputenv("PULSE_SERVER", ("unix:" + vide.path() + "/absent").toLocal8Bit());
        else if (!adresse.isEmpty())
            qputenv("PULSE_SERVER", adresse.toLocal8Bit());
        else
            qunsetenv("PULSE_SERVER");
        ecrire_fichier(QStringLiteral("bon.son"), simple(8000 * 2)); // a second long

        SonQt son;
        for (int i = 0; i < 5; ++i)
            son.jouer(QStringLiteral("bon.son"));
        son.jouer(QStringLiteral("absent.son"));
        QVERIFY(!son.jouer_pcm(son_par_defaut()));
        // Each try that reached the socket waits in its queue, answered or not.
        int essais = 0;
        fcntl(muet, F_SETFL, O_NONBLOCK);
        for (int client; (client = accept(muet, nullptr, nullptr)) >= 0; ++essais)
            close(client);
        close(muet);
        // Seven sounds, the connection tried only as counted: none waits for the server again.
        QCOMPARE(essais, connexions);
        QVERIFY(!QFileInfo::exists(vide.path() + "/pulse/native"));
    }

    // The game's player comes from the module, loaded at its first use; a module that is not
    // there leaves the game silent, and at once, as a machine without a sound server does.
    void le_lecteur_du_jeu_vient_du_module_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("charge");
        QTest::newRow("le module construit") << QStringList { MODULE_SON } << true;
        QTest::newRow("le second chemin") << QStringList { "/nulle/part.so", MODULE_SON } << true;
        QTest::newRow("aucun module") << QStringList { "/nulle/part.so" } << false;
        QTest::newRow("un fichier qui n'en est pas un")
            << QStringList { QStringLiteral("faux.so") } << false;
    }

    void le_lecteur_du_jeu_vient_du_module()
    {
        QFETCH(QStringList, modules);
        QFETCH(bool, charge);
        ecrire_fichier(QStringLiteral("faux.so"), "pas un module");
        for (QString& chemin : modules)
            chemin = QDir::current().absoluteFilePath(chemin);
        QTemporaryDir vide;
        QVERIFY(vide.isValid());
        qputenv("PULSE_SERVER", ("unix:" + vide.path() + "/absent").toLocal8Bit());
        ecrire_fichier(QStringLiteral("bon.son"), simple(8000 * 2));
        if (!charge)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Sons coupés"));
        SonDiffere son(modules);
        son.preparer();
        son.jouer(QStringLiteral("bon.son"));
        QCOMPARE(son.charger(), charge);
    }
};

QTEST_MAIN(TestSon)
#include "test_son.moc"
