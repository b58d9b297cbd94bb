// SPDX-License-Identifier: GPL-3.0-or-later
// The notification each window shows again to have a phrase spoken.
#include "platform/annonces_qt.h"

#include "platform/parties_accessibles.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

const char* const NOM_ANNONCEUR = "tirvane_annonces";

// A reader that gets more than 50 events at once drops the notifications among them: after a row
// it has the row's keys, boxes and focus moves to go through, events that piled up while the
// window did not answer. The phrase waits until it has, and for its window to be the active one
// (a reader cuts its speech when the active window changes).
constexpr int ATTENTE_MS = 700;

// One pixel that paints nothing and takes no click or key.
void rendre_invisible(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->setGeometry(0, 0, 1, 1);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
const char* const NOM_CADRE = "tirvane_cadre_des_annonces";

// A reader says a notification with the dialog it sits in, the dialog's texts included, when
// nothing had the focus before it: a dialog would be heard once when it opens and again with each
// phrase. It says only the notification when its nearest window is not a dialog, as in a main
// window: the notification sits in a one-pixel child that is a window of its own.
QWidget* cadre_des_annonces(QWidget* fenetre)
{
    if (auto* deja
        = fenetre->findChild<QWidget*>(QLatin1String(NOM_CADRE), Qt::FindDirectChildrenOnly))
        return deja;
    auto* cadre = new QWidget(fenetre);
    cadre->setObjectName(QLatin1String(NOM_CADRE));
    donner_role(cadre, QAccessible::Window);
    rendre_invisible(cadre);
    cadre->show();
    return cadre;
}
#endif

// Where the announcer of a window sits: a hidden child of the window itself once Qt announces.
QWidget* parent_des_annonces(QWidget* fenetre)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    return cadre_des_annonces(fenetre);
#else
    return fenetre;
#endif
}

// Q_OBJECT: findChild must tell an Annonceur from any other widget of the same name.
class Annonceur : public QWidget
{
    Q_OBJECT

public:
    explicit Annonceur(QWidget* fenetre)
        : QWidget(parent_des_annonces(fenetre))
        , fenetre_(fenetre)
    {
        setObjectName(QLatin1String(NOM_ANNONCEUR));
        donner_role(this, QAccessible::Notification);
        rendre_invisible(this);
        hide();
        minuterie_.setSingleShot(true);
        minuterie_.setInterval(ATTENTE_MS);
        QObject::connect(&minuterie_, &QTimer::timeout, this, [this] { dire(); });
        fenetre->installEventFilter(this);
    }

    void ajouter(const QString& texte)
    {
        en_attente_ += (en_attente_.isEmpty() ? QString() : QStringLiteral(" ")) + texte;
        minuterie_.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::WindowActivate && !en_attente_.isEmpty())
            minuterie_.start();
        return false;
    }

private:
    void dire()
    {
        if (en_attente_.isEmpty() || !fenetre_->isVisible())
            return;
        QWidget* active = QApplication::activeWindow();
        if (active == fenetre_)
            montrer(std::exchange(en_attente_, QString()));
        // A box that opened over it (the name asked over a score) says it instead.
        else if (active && active->isModal())
            annonceur_de(active)->montrer(std::exchange(en_attente_, QString()));
        // Otherwise, said when this window is active again.
    }

    void montrer(const QString& texte)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Said as it is: a notification shown is said with its role first ("notification Ligne
        // 2, ...").
        QAccessibleAnnouncementEvent annonce(this, texte);
        QAccessible::updateAccessibility(&annonce);
#else
        hide();
        setAccessibleName(texte);
        show();
#endif
    }

public:
    static Annonceur* annonceur_de(QWidget* fenetre)
    {
        if (auto* deja = parent_des_annonces(fenetre)->findChild<Annonceur*>(
                QLatin1String(NOM_ANNONCEUR), Qt::FindDirectChildrenOnly))
            return deja;
        return new Annonceur(fenetre);
    }

private:
    QWidget* fenetre_;
    QString en_attente_;
    QTimer minuterie_;
};

} // namespace

void AnnoncesQt::annoncer(QWidget* fenetre, const QString& texte)
{
    if (!fenetre || texte.isEmpty())
        return;
    Annonceur::annonceur_de(fenetre->window())->ajouter(texte);
}

#include "annonces_qt.moc"
