// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the platform services: what the fakes stand for must hold for real too.
#include "platform/adaptateurs_qt.h"
#include "platform/annonces_qt.h"
#include "platform/faux.h"
#include "platform/parties_accessibles.h"
#include "platform/visionneuse_aide.h"
#include "tests/fichiers.h"
#include "tests/platform/aide_aux_liens.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <functional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <sys/sysmacros.h>

namespace {

// Asks, as it is destroyed, whatever it was given to ask.
struct QuestionEnPartant
{
    std::function<void()> poser;
    ~QuestionEnPartant()
    {
        if (poser)
            poser();
    }
};

// A widget that paints two parts, as the grid and the charts do; the base in the middle asks its
// interface once the parts are destroyed, before QWidget's destructor says the widget is destroyed
// and Qt deletes the interface.
class DeuxPartiesPeintes : public QWidget, public QuestionEnPartant, public PartiesAccessibles
{
public:
    QList<Partie> parties() const override { return parties_; }
    QAccessible::Role role_accessible() const override { return QAccessible::List; }

private:
    QList<Partie> parties_ {
        { QStringLiteral("Ligne 1"), {}, QRect(0, 0, 50, 10), QAccessible::ListItem, false },
        { QStringLiteral("Ligne 2"), {}, QRect(0, 10, 50, 10), QAccessible::ListItem, false },
    };
};

} // namespace

class TestAdaptateurs : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;

    // The notification named `nom` below `racine`, once it shows.
    static QAccessibleInterface* notification(QAccessibleInterface* racine, const QString& nom)
    {
        for (int i = 0; i < racine->childCount(); ++i) {
            QAccessibleInterface* enfant = racine->child(i);
            if (!enfant || enfant->state().invisible)
                continue;
            if (enfant->role() == QAccessible::Notification
                && enfant->text(QAccessible::Name) == nom)
                return enfant;
            if (QAccessibleInterface* trouvee = notification(enfant, nom))
                return trouvee;
        }
        return nullptr;
    }

    static QList<QTextBrowser*> visionneuses()
    {
        QList<QTextBrowser*> trouvees;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = w->findChild<QTextBrowser*>(); v && w->isVisible())
                trouvees << v;
        }
        return trouvees;
    }

private slots:
    void init() { QDir::setCurrent(dossier_.path()); }

    // Timers and repaints run during a scan (keys are held back: see test_touches_x11).
    void les_evenements_en_attente_passent()
    {
        bool minuterie = false;
        QTimer::singleShot(0, this, [&] { minuterie = true; });
        EvenementsQt().traiter();
        QVERIFY(minuterie);
    }

    // A screen reader's copy of a key (Qt's bridge holds each key for the reader, then posts
    // the window a copy that is not spontaneous) waits for the end of a wait as the key would:
    // typed during a row's reveal, it would reach the boxes, or run Ctrl+Q, in the middle of it.
    void la_copie_d_un_lecteur_d_ecran_attend_la_fin_de_l_attente()
    {
        QLineEdit saisie;
        saisie.show();
        saisie.activateWindow();
        saisie.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&saisie));
        EvenementsQt evenements;
        for (const char* lettre : { "a", "b" }) {
            QCoreApplication::postEvent(saisie.windowHandle(),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (lettre[0] - 'a'), Qt::NoModifier,
                    QString::fromLatin1(lettre)));
            QCoreApplication::postEvent(saisie.windowHandle(),
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_A + (lettre[0] - 'a'), Qt::NoModifier,
                    QString::fromLatin1(lettre)));
        }
        evenements.traiter();
        QCOMPARE(saisie.text(), QString());
        QTRY_COMPARE(saisie.text(), QStringLiteral("ab"));
        // Out of any wait, a copy goes straight to the window.
        QCoreApplication::postEvent(saisie.windowHandle(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c")));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(saisie.text(), QStringLiteral("abc"));
    }

    void l_aide_montre_le_fichier_et_ignore_son_absence()
    {
        QWidget proprietaire;
        AideQt aide;
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        QVERIFY(visionneuses().isEmpty());

        ecrire_fichier(QStringLiteral("tirvzeph.hlp"),
            QByteArray("<html><head><meta charset=\"utf-8\"><title>Aide du jeu</title></head>"
                       "<body><h1>Règles</h1></body></html>"));
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire); // no second window
        const QList<QTextBrowser*> ouvertes = visionneuses();
        QCOMPARE(ouvertes.size(), 1);
        QCOMPARE(ouvertes[0]->window()->windowTitle(), QStringLiteral("Aide du jeu"));
        QVERIFY(ouvertes[0]->toPlainText().contains(QStringLiteral("Règles")));
    }

    // A FIFO of that name would block the opening until someone writes to it: no window, and
    // the game goes on at once.
    void une_aide_qui_n_est_pas_un_fichier_ne_bloque_pas()
    {
        QTemporaryDir ailleurs;
        const QString fifo = ailleurs.filePath(QStringLiteral("tirvzeph.hlp"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(fifo, &proprietaire);
        QVERIFY(visionneuses().isEmpty());
    }

    void une_aide_qui_n_est_pas_un_fichier_le_dit_data()
    {
        QTest::addColumn<QString>("sorte");
        for (const char* sorte : { "FIFO", "dossier", "périphérique", "trop grande" })
            QTest::newRow(sorte) << QString::fromUtf8(sorte);
    }

    // What stands under the help's name and is no help file is told in an "Erreur !" box, at
    // once: no window opens.
    void une_aide_qui_n_est_pas_un_fichier_le_dit()
    {
        QFETCH(QString, sorte);
        QTemporaryDir ailleurs;
        const QString aide_nom = ailleurs.filePath(QStringLiteral("tirvzeph.hlp"));
        const QByteArray c = QFile::encodeName(aide_nom);
        QString attendu = message_aide_pas_un_fichier(aide_nom);
        if (sorte == QLatin1String("FIFO")) {
            QCOMPARE(::mkfifo(c.constData(), 0600), 0);
        } else if (sorte == QLatin1String("dossier")) {
            QVERIFY(QDir().mkdir(aide_nom));
        } else if (sorte == QStringLiteral("périphérique")) {
            if (geteuid() != 0)
                QSKIP("Un périphérique ne se crée qu'en root.");
            QCOMPARE(::mknod(c.constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
        } else {
            ecrire_fichier(aide_nom, "<html><body>" + QByteArray(TAILLE_AIDE_MAX, 'x'));
            attendu = message_aide_trop_grande(aide_nom);
        }
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(aide_nom, &proprietaire);
        QVERIFY(visionneuses().isEmpty());
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].texte, attendu);
        QCOMPARE(boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(boites.messages[0].icone, Icone::Exclamation);
    }

    // The images the help names are read as the game's files are: a FIFO or a device under an
    // image's name, or a huge image, neither blocks the help nor fills the memory; the help
    // opens with its own images.
    void les_images_de_l_aide_se_lisent_avec_une_borne()
    {
        QTemporaryDir ailleurs;
        const QDir d(ailleurs.path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(d.filePath(QStringLiteral("petite.png"))));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("fifo.png"))).constData(), 0600),
            0);
        ecrire_fichier(d.filePath(QStringLiteral("grande.png")),
            QByteArray(int(TAILLE_IMAGE_AIDE_MAX) + 1, 'x'));
        QStringList images = { "petite.png", "fifo.png", "grande.png" };
        if (geteuid() == 0) {
            const QString zero = d.filePath(QStringLiteral("zéro"));
            QCOMPARE(
                ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
            QVERIFY(QFile::link(zero, d.filePath(QStringLiteral("zero.png"))));
            images << QStringLiteral("zero.png");
        }
        QByteArray html = "<html><head><title>Aide en images</title></head><body>";
        for (const QString& i : images)
            html += "<p><img src=\"" + i.toUtf8() + "\"> " + i.toUtf8() + "</p>";
        ecrire_fichier(d.filePath(QStringLiteral("tirvzeph.hlp")), html + "</body></html>");

        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(d.filePath(QStringLiteral("tirvzeph.hlp")), &proprietaire);
        const QList<QTextBrowser*> ouvertes = visionneuses();
        QCOMPARE(ouvertes.size(), 1);
        QVERIFY(boites.messages.isEmpty());
        QTextDocument* document = ouvertes[0]->document();
        const auto image_de = [&](const char* nom) {
            return document->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(nom)));
        };
        // Laid out, so that every image was asked for.
        QVERIFY(document->size().height() > 0);
        QVERIFY(!qvariant_cast<QImage>(image_de("petite.png")).isNull()
            || !image_de("petite.png").toByteArray().isEmpty());
        for (const char* nom : { "fifo.png", "grande.png", "zero.png" })
            QVERIFY2(!image_de(nom).isValid() || image_de(nom).toByteArray().isEmpty(), nom);
        ouvertes[0]->window()->close();
    }

    // Nothing the help names is opened by Qt on its own, by its name: an image that does not
    // read, a style sheet or a page that is a FIFO, a 2 GB file, a link loop, a device (as
    // root). Shown and painted, the help stays responsive and small. A FIFO opened by name
    // would wait for a writer: the guard writes to it after a generous while, and says so.
    void l_aide_n_ouvre_rien_par_son_nom()
    {
        // In the current folder, as the game's help is: Qt's own opening takes a bare name
        // from there.
        QTemporaryDir ailleurs;
        const QDir d(ailleurs.path());
        const QString depart = QDir::currentPath();
        QVERIFY(QDir::setCurrent(d.path()));
        const auto revenir = qScopeGuard([&] { QDir::setCurrent(depart); });
        const QStringList tubes = { "tube.png", "tube.css", "tube.html" };
        for (const QString& t : tubes)
            QCOMPARE(::mkfifo(QFile::encodeName(d.filePath(t)).constData(), 0600), 0);
        ecrire_fichier(d.filePath(QStringLiteral("pas-une-image.png")), "pas une image");
        {
            QFile enorme(d.filePath(QStringLiteral("enorme.png")));
            QVERIFY(enorme.open(QIODevice::WriteOnly));
            QVERIFY(enorme.resize(qint64(2) * 1024 * 1024 * 1024)); // sparse
        }
        QVERIFY(QFile::link(d.filePath(QStringLiteral("boucle.png")),
            d.filePath(QStringLiteral("boucle.png"))));
        QStringList images = { "tube.png", "pas-une-image.png", "enorme.png", "boucle.png" };
        if (geteuid() == 0) {
            const QString zero = d.filePath(QStringLiteral("zéro.png"));
            QCOMPARE(
                ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
            images << QStringLiteral("zéro.png");
        }
        QByteArray html = "<html><head><title>Aide piégée</title>"
                          "<link rel=\"stylesheet\" href=\"tube.css\"></head><body>";
        for (const QString& i : images)
            html += "<p><img src=\"" + i.toUtf8() + "\"> " + i.toUtf8() + "</p>";
        html += "<p><a href=\"tube.html\">page</a></p>";
        ecrire_fichier(d.filePath(QStringLiteral("tirvzeph.hlp")), html + "</body></html>");

        std::atomic<bool> fini = false;
        QStringList debloques;
        std::thread garde([&] {
            for (int attente = 0; !fini && attente < 3000; ++attente)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!fini) {
                for (const QString& t : tubes) {
                    // Succeeds only while a reader has the FIFO open.
                    const int f = ::open(QFile::encodeName(d.filePath(t)).constData(),
                        O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (f >= 0) {
                        ::close(f);
                        debloques << t;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        rusage avant {};
        ::getrusage(RUSAGE_SELF, &avant);
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(d.filePath(QStringLiteral("tirvzeph.hlp")), &proprietaire);
        const QList<QTextBrowser*> ouvertes = visionneuses();
        QCOMPARE(ouvertes.size(), 1);
        QTextBrowser* v = ouvertes[0];
        v->window()->grab(); // laid out and painted: every image asked for
        v->setSource(QUrl(QStringLiteral("tube.html")));
        v->window()->grab();
        QCoreApplication::processEvents();
        fini = true;
        garde.join();
        rusage apres {};
        ::getrusage(RUSAGE_SELF, &apres);
        QVERIFY2(debloques.isEmpty(), qPrintable(debloques.join(QLatin1Char(' '))));
        QVERIFY2(apres.ru_maxrss - avant.ru_maxrss < 100 * 1024,
            qPrintable(QStringLiteral("%1 Kio de plus").arg(apres.ru_maxrss - avant.ru_maxrss)));
        v->window()->close();
    }

    // The help is a text that takes the focus, read-only, which a screen reader reads: Tab
    // goes to its first link, then the next, Enter follows the link, and Escape closes it.
    void l_aide_se_lit_et_se_parcourt_au_clavier()
    {
        ecrire_fichier(QStringLiteral("tirvzeph.hlp"), aide_aux_liens("Aide au clavier"));
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        const QList<QTextBrowser*> ouvertes = visionneuses();
        QCOMPARE(ouvertes.size(), 1);
        QTextBrowser* v = ouvertes[0];
        QCOMPARE(v->window()->windowTitle(), QStringLiteral("Aide au clavier"));
        QVERIFY(QTest::qWaitForWindowActive(v->window()));
        QCOMPARE(QApplication::focusWidget(), v);
        QVERIFY(v->isReadOnly());
        QVERIFY(v->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
        // A text inside a window: a window that is itself the text reads as a label.
        QVERIFY(v->window() != v);
        QCOMPARE(QAccessible::queryAccessibleInterface(v->window())->role(), QAccessible::Window);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(v);
        QVERIFY(accessible);
        // A text, not a label: Orca reads neither a label's text nor its caret.
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        // Nameless: the window says the title, which the text would say again each time it
        // takes the focus back from a link.
        QCOMPARE(accessible->text(QAccessible::Name), QString());
        QVERIFY(accessible->state().readOnly);
        QVERIFY(accessible->state().focusable);
        QVERIFY(accessible->textInterface());
        QAccessibleTextInterface* texte = accessible->textInterface();
        QVERIFY(texte->text(0, 40).contains(QStringLiteral("Sommaire")));
        QCOMPARE(texte->characterCount(), int(v->toPlainText().size()));
        int debut = -1, fin = -1;
        const QString premiere = texte->textAtOffset(0, QAccessible::LineBoundary, &debut, &fin);
        QCOMPARE(debut, 0);
        QCOMPARE(premiere.trimmed(), v->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed());

        QTest::keyClick(v, Qt::Key_Tab);
        QCOMPARE(v->textCursor().selectedText(), QLatin1String(PREMIER_LIEN));
        QTest::keyClick(v, Qt::Key_Tab);
        QCOMPARE(v->textCursor().selectedText(), QLatin1String(SECOND_LIEN));
        QCOMPARE(v->verticalScrollBar()->value(), 0);
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY(v->verticalScrollBar()->value() > 0);
        QCOMPARE(v->window()->windowTitle(), QStringLiteral("Aide au clavier"));

        QTest::keyClick(v, Qt::Key_Escape);
        QTRY_VERIFY(visionneuses().isEmpty());
    }

    // One link per link of the page, as Tab selects it: split by its formatting or its line, it
    // is still one; an anchor that leads nowhere is no link.
    void les_liens_de_la_page_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("liens"); // text, then where it leads
        QTest::newRow("deux liens")
            << "<p><a href=\"#un\">Premier</a> - <a href=\"#deux\">Second</a></p>"
            << QStringList { "Premier #un", "Second #deux" };
        QTest::newRow("un mot en gras") << "<p><a href=\"#r\">Les <b>règles</b> du jeu</a></p>"
                                        << QStringList { "Les règles du jeu #r" };
        QTest::newRow("sur deux lignes")
            << "<p><a href=\"#r\">Les<br>règles</a></p>" << QStringList { "Les règles #r" };
        QTest::newRow("côte à côte") << "<p><a href=\"#a\">un</a><a href=\"#b\">deux</a></p>"
                                     << QStringList { "un #a", "deux #b" };
        QTest::newRow("même cible, deux paragraphes")
            << "<p><a href=\"#a\">un</a></p><p><a href=\"#a\">deux</a></p>"
            << QStringList { "un #a", "deux #a" };
        QTest::newRow("ancres sans lien")
            << "<p><a name=\"x\">ici</a> et <a name=\"y\"></a>là</p>" << QStringList {};
        QTest::newRow("une autre page") << "<p>Voir <a href=\"suite.hlp\">la suite</a>.</p>"
                                        << QStringList { "la suite suite.hlp" };
    }

    void les_liens_de_la_page()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, liens);
        QTextDocument document;
        document.setHtml(html);
        const QString texte = document.toRawText();
        QStringList lus;
        for (const LienAide& lien : liens_du_document(document)) {
            lus << lien.texte + QLatin1Char(' ') + lien.cible;
            QCOMPARE(texte.mid(lien.debut, lien.fin - lien.debut).simplified(), lien.texte);
        }
        QCOMPARE(lus, liens);
    }

    // Where Enter takes the caret: an empty anchor before a title stands on the title.
    void l_ancre_d_un_lien_est_trouvee_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("ancre");
        QTest::addColumn<QString>("lu"); // the page from the anchor to the end of its line
        const QString page = QStringLiteral("<p>Début <a name=\"mot\">ici</a> puis</p>"
                                            "<a name=\"deux\"></a><h2>Deux</h2><p>Fin</p>");
        QTest::newRow("ancre vide avant un titre") << page << "deux"
                                                   << "Deux";
        QTest::newRow("ancre sur un mot") << page << "mot"
                                          << "ici puis";
        QTest::newRow("ancre absente") << page << "trois" << QString();
    }

    void l_ancre_d_un_lien_est_trouvee()
    {
        QFETCH(QString, html);
        QFETCH(QString, ancre);
        QFETCH(QString, lu);
        QTextDocument document;
        document.setHtml(html);
        const int position = position_de_l_ancre(document, ancre);
        if (lu.isNull()) {
            QCOMPARE(position, -1);
            return;
        }
        QVERIFY(position >= 0);
        const QTextBlock bloc = document.findBlock(position);
        QCOMPARE(bloc.text().mid(position - bloc.position()), lu);
    }

    // A screen reader finds the links as the text's children, each a link named by its text;
    // the one Tab or Shift+Tab selects has the focus, none once the caret leaves it, and
    // pressing one follows it, the caret at the title it leads to.
    void les_liens_de_l_aide_sont_des_enfants_du_texte()
    {
        ecrire_fichier(QStringLiteral("tirvzeph.hlp"), aide_aux_liens("Aide aux liens"));
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        QTextBrowser* v = visionneuses().value(0);
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowActive(v->window()));
        QAccessibleInterface* texte = QAccessible::queryAccessibleInterface(v);
        QCOMPARE(texte->childCount(), 2);
        const QStringList noms { PREMIER_LIEN, SECOND_LIEN };
        for (int i = 0; i < texte->childCount(); ++i) {
            QAccessibleInterface* lien = texte->child(i);
            QCOMPARE(lien->role(), QAccessible::Link);
            QCOMPARE(lien->text(QAccessible::Name), noms[i]);
            QCOMPARE(lien->parent(), texte);
            QCOMPARE(texte->indexOfChild(lien), i);
            QVERIFY(lien->state().focusable);
        }
        auto focalises = [texte] {
            QList<int> liens;
            for (int i = 0; i < texte->childCount(); ++i)
                if (texte->child(i)->state().focused)
                    liens << i;
            return liens;
        };
        QCOMPARE(focalises(), QList<int> {});
        const QList<QPair<Qt::Key, QList<int>>> touches { { Qt::Key_Tab, { 0 } },
            { Qt::Key_Tab, { 1 } }, { Qt::Key_Backtab, { 0 } }, { Qt::Key_Tab, { 1 } },
            { Qt::Key_Down, {} } };
        for (const auto& [touche, attendus] : touches) {
            QTest::keyClick(v, touche);
            QCOMPARE(focalises(), attendus);
        }
        // Where a reader's pointer is, the link it names.
        QAccessibleInterface* premier = texte->child(0);
        QCOMPARE(
            texte->childAt(premier->rect().center().x(), premier->rect().center().y()), premier);

        QAccessibleActionInterface* action = texte->child(1)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        action->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!v->textCursor().hasSelection());
        QCOMPARE(v->textCursor().block().text(), QStringLiteral("Deux"));
        QCOMPARE(v->textCursor().positionInBlock(), 0);
        QTRY_VERIFY(v->verticalScrollBar()->value() > 0);
        QCOMPARE(focalises(), QList<int> {});
        v->window()->close();
    }

    // Enter on a link to another page of the help shows it with the caret at its start, where a
    // screen reader reads on; one to an anchor of that page, at the anchor.
    void un_lien_vers_une_autre_page_la_lit_d_ou_il_mene_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("paragraphe");
        QTest::newRow("son début") << "suite.hlp"
                                   << "Début de la suite";
        QTest::newRow("une ancre") << "suite.hlp#fin"
                                   << "Fin de la suite";
    }

    void un_lien_vers_une_autre_page_la_lit_d_ou_il_mene()
    {
        QFETCH(QString, cible);
        QFETCH(QString, paragraphe);
        QByteArray suite = "<html><body><p>Début de la suite</p>";
        for (int i = 0; i < 100; ++i)
            suite += "<p>Ligne " + QByteArray::number(i) + "</p>";
        ecrire_fichier(QStringLiteral("suite.hlp"),
            suite + "<a name=\"fin\"></a><h2>Fin de la suite</h2></body></html>");
        ecrire_fichier(QStringLiteral("tirvzeph.hlp"),
            "<html><body><p>Voir <a href=\"" + cible.toUtf8()
                + "\">la suite</a></p></body></html>");
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        QTextBrowser* v = visionneuses().value(0);
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowActive(v->window()));
        QTest::keyClick(v, Qt::Key_Tab);
        QCOMPARE(v->textCursor().selectedText(), QStringLiteral("la suite"));
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY(v->toPlainText().contains(QStringLiteral("Début de la suite")));
        QVERIFY(!v->textCursor().hasSelection());
        QCOMPARE(v->textCursor().block().text(), paragraphe);
        QCOMPARE(v->textCursor().positionInBlock(), 0);
        v->window()->close();
    }

    // Qt deletes the interface of a painted widget when QWidget's destructor says the widget is
    // destroyed, after the members its parts are read from; Qt 6.11's bridge to AT-SPI then asks
    // each part whether it is still valid (the game aborted as its window closed). Asked once
    // the parts are gone, the interface and its parts read nothing.
    void une_partie_peinte_ne_se_lit_plus_une_fois_detruite()
    {
        auto* widget = new DeuxPartiesPeintes;
        widget->show();
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        const QAccessible::Id id = QAccessible::uniqueId(interface);
        QList<QAccessibleInterface*> parties;
        for (int i = 0; i < interface->childCount(); ++i)
            parties << interface->child(i);
        QCOMPARE(parties.size(), 2);
        QCOMPARE(parties[1]->text(QAccessible::Name), QStringLiteral("Ligne 2"));
        QVERIFY(parties[1]->isValid());

        QStringList lus;
        widget->poser = [&] {
            if (QAccessible::accessibleInterface(id) != interface) {
                lus << QStringLiteral("interface déjà supprimée");
                return;
            }
            lus << QStringLiteral("%1 parties").arg(interface->childCount());
            for (QAccessibleInterface* p : std::as_const(parties))
                if (p->isValid() || !p->text(QAccessible::Name).isEmpty())
                    lus << p->text(QAccessible::Name);
        };
        delete widget;
        QCOMPARE(lus, QStringList { QStringLiteral("0 parties") });
    }

    // move() places the frame: the frame, not the window inside it, is in the middle of the
    // screen (this platform draws a frame of 2 pixels once the window exists).
    void centrer_centre_la_fenetre_et_son_cadre()
    {
        QWidget fenetre;
        fenetre.resize(301, 120);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(fenetre.frameGeometry() != fenetre.geometry());
        centrer(&fenetre);
        const QRect ecran = fenetre.screen()->geometry();
        const QRect cadre = fenetre.frameGeometry();
        QCOMPARE(cadre.left() - ecran.left(), ecran.right() - cadre.right() - 1);
        QCOMPARE(cadre.top() - ecran.top(), ecran.bottom() - cadre.bottom());
    }

    // The windows centre themselves when they load, before they are shown: the frame that the
    // window system draws then, and the size that a layout or a later resize gives, count.
    void centrer_avant_l_affichage_vaut_pour_la_fenetre_montree_data()
    {
        QTest::addColumn<QString>("taille");
        QTest::newRow("fixée avant") << QStringLiteral("avant");
        QTest::newRow("changée après") << QStringLiteral("après");
        QTest::newRow("donnée par sa disposition") << QStringLiteral("disposition");
    }

    void centrer_avant_l_affichage_vaut_pour_la_fenetre_montree()
    {
        QFETCH(QString, taille);
        QWidget fenetre;
        if (taille == QStringLiteral("disposition")) {
            auto* disposition = new QVBoxLayout(&fenetre);
            disposition->setSizeConstraint(QLayout::SetFixedSize);
            auto* contenu = new QWidget;
            contenu->setFixedSize(333, 211);
            disposition->addWidget(contenu);
        } else {
            fenetre.resize(301, 120);
        }
        centrer(&fenetre);
        if (taille == QStringLiteral("après"))
            fenetre.resize(420, 260);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(fenetre.frameGeometry() != fenetre.geometry());
        const QRect ecran = fenetre.screen()->geometry();
        const QRect cadre = fenetre.frameGeometry();
        // The margins on either side differ by the odd pixel at most.
        const int gauche = cadre.left() - ecran.left(), droite = ecran.right() - cadre.right();
        const int haut = cadre.top() - ecran.top(), bas = ecran.bottom() - cadre.bottom();
        QVERIFY2(std::abs(gauche - droite) <= 1 && std::abs(haut - bas) <= 1,
            qPrintable(QStringLiteral("%1 %2 %3 %4").arg(gauche).arg(droite).arg(haut).arg(bas)));
    }

    void une_annonce_ne_relit_pas_son_dialogue_data()
    {
        QTest::addColumn<bool>("boite_dessus");
        QTest::newRow("dite par le dialogue") << false;
        QTest::newRow("dite par la boîte ouverte dessus") << true;
    }

    // Before Qt 6.8, a phrase is a notification shown; a reader says it with the dialog it is in,
    // and the dialog's texts again: the nearest window above the notification is a window of its
    // own, not the dialog that says it.
    void une_annonce_ne_relit_pas_son_dialogue()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt 6.8 annonce sans notification (test_lecteur_x11)");
#endif
        QFETCH(bool, boite_dessus);
        QWidget dialogue;
        donner_role(&dialogue, QAccessible::Dialog);
        new QLabel(QStringLiteral("Nombre de mots Trouvés 1"), &dialogue);
        dialogue.show();
        dialogue.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogue));
        QDialog boite(&dialogue);
        if (boite_dessus) {
            boite.setWindowModality(Qt::ApplicationModal);
            boite.show();
            boite.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&boite));
        }
        QWidget* qui_dit = boite_dessus ? static_cast<QWidget*>(&boite) : &dialogue;
        const QString phrase = QStringLiteral("Ligne 5, mot trouvé !");
        AnnoncesQt annonces;
        annonces.annoncer(&dialogue, phrase);
        QAccessibleInterface* dite = nullptr;
        QTRY_VERIFY((dite = notification(QAccessible::queryAccessibleInterface(qui_dit), phrase)));
        const QList<QAccessible::Role> fenetres
            = { QAccessible::Window, QAccessible::Dialog, QAccessible::AlertMessage };
        QAccessibleInterface* haut = dite->parent();
        while (haut && !fenetres.contains(haut->role()))
            haut = haut->parent();
        QVERIFY(haut);
        QVERIFY(haut->object() != qui_dit);
        QCOMPARE(haut->role(), QAccessible::Window);
        // A one-pixel window, which draws nothing over the dialog.
        QVERIFY(haut->rect().width() <= 1 && haut->rect().height() <= 1);
    }

    void la_fin_du_programme_ferme_toutes_les_fenetres()
    {
        QWidget principale;
        QWidget autre;
        principale.show();
        autre.show();
        SortieQt().terminer();
        QVERIFY(!principale.isVisible());
        QVERIFY(!autre.isVisible());
    }

    void l_horloge_donne_l_heure_du_jour()
    {
        HorlogeQt horloge;
        const double avant = horloge.maintenant();
        QVERIFY(avant >= 0 && avant < 86400);
        horloge.patienter(0.02);
        const double apres = horloge.maintenant();
        // Across midnight the second reading is smaller; otherwise at least the nap later.
        QVERIFY(apres < avant || apres - avant >= 0.015);
    }
};

QTEST_MAIN(TestAdaptateurs)
#include "test_adaptateurs.moc"
