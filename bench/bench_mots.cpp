// SPDX-License-Identifier: GPL-3.0-or-later
// Times the word-list operations on generated lists beside a plain read of the same files.
#include "bench/lecture_simple.h"
#include "commun/etat.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "shell/form3.h"
#include "words/acceptes.h"
#include "words/editeur_listes.h"
#include "words/mots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int L = 7;
const QString LETTRES = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÉÈÀÇ");
constexpr int MESURES = 5;

// Results are stored here so that the compiler cannot drop the work that made them.
volatile qint64 puits = 0;

// The real event pass, with the longest time a scan went without it: how long a repaint waits.
class EvenementsMesures : public Evenements
{
public:
    void traiter() override
    {
        noter();
        reel_.traiter();
        ++passages;
        depuis_.start();
    }
    void debut()
    {
        passages = 0;
        depuis_.start();
    }
    // Called by the measured operation as soon as the scan returns, before its result is freed.
    void fin() { noter(); }

    long long passages = 0;
    double plus_long_ecart_ms = 0;

private:
    void noter()
    {
        plus_long_ecart_ms = std::max(plus_long_ecart_ms, depuis_.nsecsElapsed() / 1e6);
    }

    EvenementsQt reel_;
    QElapsedTimer depuis_;
};

EvenementsMesures* mesures = nullptr;

double mediane_ms(const std::function<void()>& operation)
{
    std::vector<double> temps;
    for (int i = 0; i < MESURES; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        if (mesures)
            mesures->debut();
        operation();
        temps.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::sort(temps.begin(), temps.end());
    return temps[MESURES / 2];
}

// The same without building words: the bytes minus their offsets, summed.
qint64 lecture_en_octets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray octets = f.readAll();
    qint64 somme = 0;
    for (qint64 k = 1; k * L <= octets.size(); ++k) {
        const char* r = octets.constData() + (k - 1) * L;
        for (int j = 0; j < L; ++j)
            somme += static_cast<unsigned char>(r[j]) - decalage(k, j + 1);
    }
    return somme;
}

struct Mesure
{
    double temps = 0;
    long long passages = 0; // event passes in the last run
    double ecart = 0; // longest time without one, over all runs
};

void ligne(const char* operation, qint64 n, const Mesure& m, double en_mots, double en_octets)
{
    std::printf("%-24s %8lld %9.2f %9.2f %7.2f %9.2f %7.2f %8lld %8.2f\n", operation,
        static_cast<long long>(n), m.temps, en_mots, m.temps / en_mots, en_octets,
        m.temps / en_octets, m.passages, m.ecart);
}

Mesure mesurer(const std::function<void()>& operation)
{
    mesures->plus_long_ecart_ms = 0;
    Mesure m;
    m.temps = mediane_ms(operation);
    m.passages = mesures->passages;
    m.ecart = mesures->plus_long_ecart_ms;
    return m;
}

// Bytes the program holds on its heap, mmapped blocks included.
qint64 tas()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// Heap bytes a word while the editor is open on the list of the checked length.
double memoire_editeur_par_mot(Form3& form3, EditeurListes& editeur, qint64 n)
{
    malloc_trim(0);
    const qint64 avant = tas();
    form3.Mnu_ajout->trigger();
    QCoreApplication::processEvents();
    const qint64 ouvert = tas();
    editeur.Command6->click();
    QCoreApplication::processEvents();
    return double(ouvert - avant) / double(n);
}

// Time from the menu item to the first paint of the filled list.
double ouvrir_editeur(Form3& form3, EditeurListes& editeur)
{
    struct Peinture : QObject
    {
        bool vue = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            vue = vue || e->type() == QEvent::Paint;
            return false;
        }
    } peinture;
    editeur.List1->viewport()->installEventFilter(&peinture);
    QElapsedTimer chrono;
    chrono.start();
    form3.Mnu_ajout->trigger();
    while (!peinture.vue && chrono.elapsed() < 5000)
        QCoreApplication::processEvents();
    const double ms = chrono.nsecsElapsed() / 1e6;
    editeur.List1->viewport()->removeEventFilter(&peinture);
    editeur.Command6->click();
    QCoreApplication::processEvents();
    return peinture.vue ? ms : -1;
}

// Resident memory of the process, in bytes.
qint64 memoire_residente()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toLongLong() * 4096 : -1;
}

// The shipped accepted words beside the shipped lists: loading them, what they hold in memory,
// and a proposal checked against the player's list and them at 7 letters. True when within the
// goals (1 ms a check, 2 MiB).
bool mesurer_acceptes(Evenements& evenements, Horloge& horloge)
{
    const QString livres = QStringLiteral(LIVRES);
    const QString chemin = QStringLiteral(ACCEPTES);
    malloc_trim(0);
    const qint64 tas_avant = tas();
    const qint64 rss_avant = memoire_residente();
    std::optional<MotsAcceptes> gardes;
    QElapsedTimer chrono;
    chrono.start();
    gardes = charger_mots_acceptes(chemin).mots;
    const double premier_ms = chrono.nsecsElapsed() / 1e6;
    const qint64 tas_pris = tas() - tas_avant;
    const qint64 rss_pris = memoire_residente() - rss_avant;
    if (!gardes) {
        std::fprintf(stderr, "mots acceptés illisibles : %s\n", qPrintable(chemin));
        return false;
    }
    const double charger_ms
        = mediane_ms([&] { puits = charger_mots_acceptes(chemin).mots ? 1 : 0; });

    Etat etat;
    etat.nb_lettres = L;
    const auto liste = charger_liste(L, evenements, horloge, livres);
    std::printf("\nmots acceptés (%s) : %lld + %lld + %lld mots de 5, 6, 7 lettres, fichier de "
                "%lld octets\n",
        qPrintable(chemin), static_cast<long long>(gardes->nombre(5)),
        static_cast<long long>(gardes->nombre(6)), static_cast<long long>(gardes->nombre(7)),
        static_cast<long long>(QFileInfo(chemin).size()));
    std::printf(
        "  chargement : %.2f ms (premier), %.2f ms (médiane) ; mémoire prise : tas %.0f kio, "
        "résidente %.0f kio\n",
        premier_ms, charger_ms, tas_pris / 1024.0, rss_pris / 1024.0);
    std::printf("  vérification d'une proposition de %d lettres (liste livrée de %lld mots + mots "
                "acceptés), en ms :\n",
        L, static_cast<long long>(liste ? liste->size() : -1));
    constexpr int REPETITIONS = 1000;
    double pire = 0;
    for (const auto& [cas, mot, attendu] : { std::tuple { "mot accepté", "PARLONS", true },
             std::tuple { "mot des deux", "ABRICOT", true },
             std::tuple { "pas un mot", "XQZWKUV", false } }) {
        bool resultat = !attendu;
        // clang 14 does not let a lambda capture a structured binding.
        const QString proposition = QString::fromLatin1(mot);
        const double ms = mediane_ms([&] {
            for (int i = 0; i < REPETITIONS; ++i)
                resultat
                    = est_un_mot(etat, proposition, &*gardes, evenements, horloge, livres);
        }) / REPETITIONS;
        if (resultat != attendu)
            std::fprintf(stderr, "résultat faux pour %s\n", mot);
        std::printf("    %-14s %-8s %.4f\n", cas, mot, ms);
        pire = std::max(pire, ms);
    }
    return pire <= 1.0 && tas_pris <= 2 * 1024 * 1024 && charger_ms >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    HorlogeQt horloge;
    EvenementsMesures evenements;
    CurseurQt curseur;
    FaussesBoites boites;
    FausseAide aide;
    FausseSortie sortie;
    FausseHorloge horloge_du_son;
    FauxSon son { horloge_du_son };
    Services services { horloge, boites, curseur, aide, evenements, sortie, son };
    mesures = &evenements;
    Etat etat;
    Form3 form3(etat, services);
    EditeurListes editeur(etat, services,
        { form3.zone(), form3.Mnu_ajout, form3.Mnu_nombre,
            [&form3] { return form3.longueur_cochee(); },
            [&form3](bool edition) { form3.passer_en_edition(edition); } });
    form3.show();
    if (!QTest::qWaitForWindowExposed(&form3))
        std::fprintf(stderr, "fenêtre principale jamais exposée\n");

    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QString chemin = chemin_mots(L);

    std::printf("Listes de %d lettres, plateforme %s, médiane de %d mesures, temps en ms.\n", L,
        qPrintable(QGuiApplication::platformName()), MESURES);
    std::printf("Référence « en mots » : lecture d'un bloc et décodage de chaque enregistrement en "
                "mot, sans événement ; « en octets » : décodage des seuls octets.\n\n");
    std::printf(
        "« passages » : passages de la boucle d'événements pendant une mesure ; « écart » : "
        "le plus long temps sans passage, en ms.\n\n");
    std::printf("%-24s %8s %9s %9s %7s %9s %7s %8s %8s\n", "opération", "mots", "temps", "en mots",
        "rapport", "en octets", "rapport", "passages", "écart");

    bool objectifs = true;
    for (qint64 n : { qint64(100000), qint64(1000000) }) {
        const QStringList mots = mots_generes(n, L, LETTRES);
        const Mesure t_ecrire = mesurer([&] {
            const bool ecrit = bool(ecrire_liste(L, mots));
            evenements.fin();
            if (!ecrit)
                std::fprintf(stderr, "écriture impossible\n");
        });
        const double en_mots = mediane_ms([&] { puits = lecture_en_mots(chemin, L); });
        const double en_octets = mediane_ms([&] { puits = lecture_en_octets(chemin); });

        etat.nb_lettres = L;
        qint64 lus = 0;
        const Mesure t_charger = mesurer([&] {
            const auto liste = charger_liste(L, evenements, horloge);
            evenements.fin();
            lus = liste ? liste->size() : -1;
        });
        bool trouve = true;
        const Mesure t_existe = mesurer([&] {
            trouve = mot_existe(etat, QStringLiteral("ABSENTS"), evenements, horloge);
            evenements.fin();
        });
        bool tire = false;
        const Mesure t_tirer = mesurer([&] {
            tire = nouveau_mot(etat, L, services);
            evenements.fin();
        });
        qint64 compte = 0;
        const Mesure t_compter = mesurer([&] {
            compte = nombre_de_mots(chemin, L);
            evenements.fin();
        });
        if (lus != n || trouve || !tire || compte != n)
            std::fprintf(stderr, "résultats faux : %lld mots lus, %lld comptés\n",
                static_cast<long long>(lus), static_cast<long long>(compte));

        ligne("charger_liste", n, t_charger, en_mots, en_octets);
        ligne("mot_existe (mot absent)", n, t_existe, en_mots, en_octets);
        ligne("nouveau_mot", n, t_tirer, en_mots, en_octets);
        ligne("nombre_de_mots", n, t_compter, en_mots, en_octets);
        ligne("ecrire_liste", n, t_ecrire, en_mots, en_octets);
        // The list it returns needs a string a word, so charger_liste is held against the read
        // into words; the other scans build at most one word, so against the bytes alone.
        objectifs = objectifs && t_charger.temps <= 3 * en_mots;
        for (const Mesure& m : { t_existe, t_tirer, t_compter })
            objectifs = objectifs && m.temps <= 3 * en_octets;
    }

    QFile::remove(chemin);
    if (!ecrire_liste(L, mots_generes(100000, L, LETTRES)))
        std::fprintf(stderr, "écriture impossible\n");
    form3.mnu_7->trigger();
    std::vector<double> peintures;
    for (int i = 0; i < MESURES; ++i)
        peintures.push_back(ouvrir_editeur(form3, editeur));
    std::sort(peintures.begin(), peintures.end());
    const double t_peinture = peintures[MESURES / 2];
    std::printf(
        "\néditeur ouvert sur 100000 mots, du menu à la première peinture : %.1f ms\n", t_peinture);

    // What a list costs while it is edited, and what charger_liste costs, a word.
    std::printf("\nmémoire (tas), octets par mot de %d lettres :\n", L);
    double par_mot_max = 0;
    for (qint64 n : { qint64(100000), qint64(1000000) }) {
        if (!ecrire_liste(L, mots_generes(n, L, LETTRES)))
            std::fprintf(stderr, "écriture impossible\n");
        const double editeur_par_mot = memoire_editeur_par_mot(form3, editeur, n);
        malloc_trim(0);
        const qint64 avant = tas();
        qint64 pris = 0;
        {
            const auto liste = charger_liste(L, evenements, horloge);
            pris = tas() - avant;
            puits = liste ? liste->size() : -1;
        }
        std::printf("  %8lld mots : éditeur ouvert %6.1f, charger_liste %6.1f\n",
            static_cast<long long>(n), editeur_par_mot, double(pris) / double(n));
        par_mot_max = std::max(par_mot_max, editeur_par_mot);
    }
    objectifs = objectifs && par_mot_max < 4 * L;
    objectifs = objectifs && t_peinture >= 0 && t_peinture < 300;
    objectifs = mesurer_acceptes(evenements, horloge) && objectifs;
    std::printf(
        "\nobjectifs (charger_liste à moins de 3 fois la lecture en mots, les autres parcours "
        "à moins de 3 fois la lecture en octets, éditeur < 300 ms et < 4 octets par lettre, "
        "une proposition vérifiée en 1 ms au plus, mots acceptés en 2 Mio au plus) : "
        "%s\n",
        objectifs ? "atteints" : "MANQUÉS");
    return objectifs ? 0 : 1;
}
