// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform services, on Qt.
#include "platform/adaptateurs_qt.h"

#include "commun/lecture.h"
#include "platform/cadre_attendu.h"
#include "platform/entrees_tenues.h"
#include "platform/lecteur_attendu.h"
#include "platform/parties_accessibles.h"
#include "platform/visionneuse_aide.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <type_traits>

double HorlogeQt::maintenant()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void HorlogeQt::patienter(double secondes)
{
    if (!QCoreApplication::instance()) {
        QThread::usleep(static_cast<unsigned long>(secondes * 1e6));
        return;
    }
    // Keys are read as they come even in a pause, so that each takes the keyboard map of its
    // moment; they reach the windows once the pause is over.
    const QDeadlineTimer fin(std::max<qint64>(1, std::llround(secondes * 1000)));
    while (!fin.hasExpired())
        traiter_en_tenant_les_entrees(int(std::max<qint64>(1, fin.remainingTime())));
}

namespace {

// A box opens, and closes, once a screen reader has read the key that opens or closes it: the
// window behind reads itself again when the box goes, and the key's echo would cut it too.
template <class Boite> class BoiteLue : public Boite
{
public:
    explicit BoiteLue(QWidget* parent)
        : Boite(parent)
    {
        // Qt 6.4 hides a message box at its button's click without done().
        if constexpr (std::is_base_of_v<QMessageBox, Boite>)
            QObject::connect(
                this, &QMessageBox::buttonClicked, this, [] { laisser_le_lecteur_lire(); });
    }

    int exec() override
    {
        laisser_le_lecteur_lire();
        return Boite::exec();
    }

    void done(int resultat) override
    {
        laisser_le_lecteur_lire();
        Boite::done(resultat);
    }
};

// Orca 51 leaves a focusable label out of the text it reads of a dialog or an alert, and the
// box's label takes the focus on a click (Qt 6.4 to 6.11) only to select its text by the mouse:
// without it, "Mot Invalide !" was not said. Orca 43 and 48 read it either way.
void texte_lu_par_le_lecteur(QMessageBox& boite)
{
    if (auto* texte = boite.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        texte->setFocusPolicy(Qt::NoFocus);
}

void montrer_message(const QString& texte, const QString& titre, Icone icone, bool en_lignes)
{
    BoiteLue<QMessageBox> boite(QApplication::activeWindow());
    boite.setWindowTitle(titre);
    if (en_lignes) {
        // A box wraps its text past half the screen's width, which is little at 200 %; a
        // paragraph that keeps its lines as they are is measured whole instead.
        QString lignes = texte;
        lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        boite.setTextFormat(Qt::RichText);
        boite.setText(QStringLiteral("<p style=\"white-space:pre\">%1</p>")
                          .arg(lignes.trimmed().toHtmlEscaped()));
    } else {
        boite.setText(texte);
    }
    switch (icone) {
    case Icone::Aucune:
        break;
    case Icone::Information:
        boite.setIcon(QMessageBox::Information);
        break;
    case Icone::Exclamation:
        boite.setIcon(QMessageBox::Warning);
        break;
    case Icone::Question:
        boite.setIcon(QMessageBox::Question);
        break;
    case Icone::Critique:
        boite.setIcon(QMessageBox::Critical);
        break;
    }
    boite.setStandardButtons(QMessageBox::Ok);
    texte_lu_par_le_lecteur(boite);
    boite.exec();
}

} // namespace

void BoitesQt::message(const QString& texte, const QString& titre, Icone icone)
{
    montrer_message(texte, titre, icone, false);
}

void BoitesQt::message_en_lignes(const QString& texte, const QString& titre, Icone icone)
{
    montrer_message(texte, titre, icone, true);
}

QString BoitesQt::saisie(const QString& invite, const QString& titre, const QString& defaut)
{
    BoiteLue<QInputDialog> boite(QApplication::activeWindow());
    boite.setWindowTitle(titre);
    boite.setLabelText(invite);
    boite.setTextValue(defaut);
    return boite.exec() == QDialog::Accepted ? boite.textValue() : QString();
}

QString BoitesQt::saisie_limitee(
    const QString& invite, const QString& titre, const QString& defaut, qsizetype longueur_max)
{
    BoiteLue<QInputDialog> boite(QApplication::activeWindow());
    boite.setWindowTitle(titre);
    boite.setLabelText(invite);
    boite.setTextValue(defaut);
    // The box stops the typing at the limit, rather than telling after the fact.
    if (auto* ligne = boite.findChild<QLineEdit*>())
        ligne->setMaxLength(int(longueur_max));
    return boite.exec() == QDialog::Accepted ? boite.textValue() : QString();
}

bool BoitesQt::question(const QString& texte, const QString& titre)
{
    BoiteLue<QMessageBox> boite(QApplication::activeWindow());
    boite.setWindowTitle(titre);
    boite.setText(texte);
    boite.setIcon(QMessageBox::Question);
    boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // A slip of the Enter key must not clear anything.
    boite.setDefaultButton(QMessageBox::No);
    boite.setEscapeButton(QMessageBox::No);
    texte_lu_par_le_lecteur(boite);
    return boite.exec() == QMessageBox::Yes;
}

void CurseurQt::sablier()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CurseurQt::normal()
{
    QApplication::restoreOverrideCursor();
}

QString message_aide_pas_un_fichier(const QString& fichier)
{
    return QStringLiteral("Le fichier d'aide « %1 » n'est pas un fichier ordinaire : l'aide ne "
                          "peut pas s'ouvrir.")
        .arg(QDir::toNativeSeparators(fichier));
}

QString message_aide_trop_grande(const QString& fichier)
{
    return QStringLiteral("Le fichier d'aide « %1 » est bien trop grand (plus de %2 Mio) pour "
                          "être l'aide du jeu : l'aide ne peut pas s'ouvrir.")
        .arg(QDir::toNativeSeparators(fichier))
        .arg(TAILLE_AIDE_MAX / (1024 * 1024));
}

QString message_aide_illisible(const QString& fichier)
{
    return QStringLiteral("Le fichier d'aide « %1 » ne se lit pas : l'aide ne peut pas s'ouvrir.")
        .arg(QDir::toNativeSeparators(fichier));
}

AideQt::AideQt()
    : boites_(boites_qt_)
{ }

AideQt::AideQt(Boites& boites)
    : boites_(boites)
{ }

void AideQt::ouvrir(const QString& fichier, QWidget* proprietaire)
{
    // Only a regular file, and only what a help file can hold.
    const LectureFichier lecture = lire_fichier_regulier(fichier, TAILLE_AIDE_MAX);
    switch (lecture.etat) {
    case Ouverture::Absent:
        return; // as the viewer's result: ignored
    case Ouverture::PasUnFichier:
        boites_.message(lecture.trop_grand ? message_aide_trop_grande(fichier)
                                           : message_aide_pas_un_fichier(fichier),
            TITRE_ERREUR, Icone::Exclamation);
        return;
    case Ouverture::Echec:
        boites_.message(message_aide_illisible(fichier), TITRE_ERREUR, Icone::Exclamation);
        return;
    case Ouverture::Ouvert:
        break;
    }
    const QString texte = QString::fromUtf8(lecture.contenu);
    if (!visionneuse_) {
        // A window of its own that stays above its owner, like the help of any desktop program.
        // The text sits inside it rather than being the window: a screen reader reads a text
        // in a window, but takes a window that is a text for a mere label.
        auto* fenetre = new QWidget(proprietaire, Qt::Window);
        fenetre->setObjectName(QStringLiteral("aide"));
        donner_role(fenetre, QAccessible::Window);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        visionneuse_ = new VisionneuseAide(QFileInfo(fichier).absolutePath(), fenetre);
        auto* disposition = new QVBoxLayout(fenetre);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(visionneuse_);
        fenetre->resize(600, 520);
        centrer(fenetre);
        sortir_par_echap(fenetre, [fenetre] { fenetre->close(); });
    }
    QWidget* fenetre = visionneuse_->window();
    visionneuse_->setHtml(texte);
    visionneuse_->document()->setDocumentMargin(14);
    fenetre->setWindowTitle(visionneuse_->documentTitle().isEmpty()
            ? QStringLiteral("Aide")
            : visionneuse_->documentTitle());
    // The text has no name of its own: Orca says the title with the window, and would say it
    // again with the text each time the text takes the focus back from a link.
    const auto montrer = [fenetre = QPointer<QWidget>(fenetre), texte = visionneuse_] {
        if (!fenetre || !texte)
            return;
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
        texte->setFocus(Qt::ActiveWindowFocusReason);
    };
    // Orca 48 takes the keys from the X server, beside the game (Orca 43 from Qt's bridge, which
    // waits for its answer): a window that opens before it has read F1 has its title cut by the
    // key's echo and its text's focus taken without a word. It opens once the reader has read it.
    if (QAccessible::isActive() && !fenetre->isVisible())
        QTimer::singleShot(ATTENTE_DU_LECTEUR_MS, fenetre, montrer);
    else
        montrer();
}

void EvenementsQt::traiter()
{
    traiter_en_tenant_les_entrees();
}

void SortieQt::terminer()
{
    // Hiding ends the loops of any open modal box too, so the main loop is reached at once.
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres)
        f->hide();
    QCoreApplication::exit(0);
}

namespace {

// The frame as Qt knows it once the window system has drawn it.
QMargins cadre_connu(const QWidget* fenetre)
{
    const QRect g = fenetre->geometry();
    const QRect c = fenetre->frameGeometry();
    return QMargins(
        g.left() - c.left(), g.top() - c.top(), c.right() - g.right(), c.bottom() - g.bottom());
}

// Places the window for itself and its frame `cadre` to be in the middle of its screen. The
// window's own place is set, not the frame's: move() would put the frame's corner there only where
// Qt already knows the frame.
void placer_au_centre(QWidget* fenetre, const QMargins& cadre)
{
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->geometry();
    const QSize taille = fenetre->size().grownBy(cadre);
    const QPoint coin(zone.x() + (zone.width() - taille.width()) / 2,
        zone.y() + (zone.height() - taille.height()) / 2);
    const QRect place(coin + QPoint(cadre.left(), cadre.top()), fenetre->size());
    if (place != fenetre->geometry())
        fenetre->setGeometry(place);
}

// On X11 the frame is drawn once the window is shown. The window is centred as it is shown, when
// its layout has given it its size, with the frame the window manager announces, so that it
// appears in place; at its first exposure it is centred again if the frame drawn is another.
class CentrageAuPremierAffichage : public QObject
{
public:
    explicit CentrageAuPremierAffichage(QWidget* fenetre)
        : QObject(fenetre)
        , fenetre_(fenetre)
    {
        setObjectName(QStringLiteral("centrage"));
        fenetre->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == fenetre_ && evenement->type() == QEvent::Show) {
            fenetre_->removeEventFilter(this);
            placer_au_centre(fenetre_, cadre_attendu(fenetre_));
            natif_ = fenetre_->windowHandle();
            if (natif_)
                natif_->installEventFilter(this);
            else
                deleteLater();
        } else if (objet == natif_ && evenement->type() == QEvent::Expose && natif_->isExposed()) {
            natif_->removeEventFilter(this);
            placer_au_centre(fenetre_, cadre_connu(fenetre_));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* fenetre_;
    QPointer<QWindow> natif_;
};

} // namespace

void centrer(QWidget* fenetre)
{
    if (fenetre->isVisible()) {
        placer_au_centre(fenetre, cadre_connu(fenetre));
        return;
    }
    if (!fenetre->findChild<QObject*>(QStringLiteral("centrage"), Qt::FindDirectChildrenOnly))
        new CentrageAuPremierAffichage(fenetre);
}

void sortir_par_echap(QWidget* fenetre, std::function<void()> sortie)
{
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    echap->setObjectName(QStringLiteral("echap"));
    QObject::connect(echap, &QShortcut::activated, fenetre, std::move(sortie));
}

QAction* nommer_menu(QMenu* menu, const char* nom)
{
    menu->setObjectName(QLatin1String(nom));
    menu->menuAction()->setObjectName(QLatin1String(nom));
    return menu->menuAction();
}

QAction* element_de_menu(QMenu* menu, const QString& texte, const char* nom)
{
    QAction* action = menu->addAction(texte);
    action->setObjectName(QLatin1String(nom));
    return action;
}
