// SPDX-License-Identifier: GPL-3.0-or-later
// Form4, the colour window.
#include "settings/form4.h"

#include "commun/texte.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/etiquette_active.h"
#include "platform/lecteur_attendu.h"
#include "platform/services.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

namespace {

QPointer<Form4> fenetre_unique;

const QString MESSAGE_HORS_LIMITES = QStringLiteral("La valeur doit être comprise entre 0 et 255");

// What a screen reader says of each swatch, in the order of the palette.
const std::array<const char16_t*, 16> NOMS_DU_NUANCIER
    = { u"Blanc", u"Gris clair", u"Gris", u"Noir", u"Rouge", u"Orange", u"Jaune", u"Vert", u"Cyan",
          u"Bleu", u"Magenta", u"Violet", u"Brun", u"Vert foncé", u"Bleu-vert", u"Bleu marine" };

// The background a label gets from the platform, which the first swatch stands for.
QColor fond_des_etiquettes()
{
    return QApplication::palette("QLabel").color(QPalette::Window);
}

void colorer(QWidget* w, QPalette::ColorRole role, qint32 couleur)
{
    QPalette p = w->palette();
    p.setColor(role, couleur_qt(couleur));
    w->setPalette(p);
}

} // namespace

QColor couleur_qt(qint32 couleur)
{
    if (couleur < 0 || couleur > 0xFFFFFF)
        return fond_des_etiquettes();
    return QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

AvisCouleurs& AvisCouleurs::instance()
{
    // Owned by the application, so that it goes with it.
    static QPointer<AvisCouleurs> avis;
    if (!avis)
        avis = new AvisCouleurs(QCoreApplication::instance());
    return *avis;
}

qint32 Form4::couleur_nuancier(int index)
{
    static const std::array<qint32, 16> nuancier = { 0, rgb(192, 192, 192), rgb(128, 128, 128),
        rgb(0, 0, 0), rgb(255, 0, 0), rgb(255, 128, 0), rgb(255, 255, 0), rgb(0, 255, 0),
        rgb(0, 255, 255), rgb(0, 0, 255), rgb(255, 0, 255), rgb(128, 0, 128), rgb(128, 64, 64),
        rgb(0, 192, 0), rgb(0, 192, 192), rgb(0, 0, 128) };
    if (index == 0) {
        const QColor c = fond_des_etiquettes();
        return rgb(c.red(), c.green(), c.blue());
    }
    return nuancier[std::size_t(index)];
}

Form4& Form4::instance(Etat& etat, Services& services)
{
    if (!fenetre_unique)
        fenetre_unique = new Form4(etat, services);
    return *fenetre_unique;
}

Form4* Form4::existante()
{
    return fenetre_unique;
}

void Form4::montrer(Etat& etat, Services& services)
{
    Form4& f = instance(etat, services);
    montrer_devant(&f);
}

Couleurs couleurs_de_l_apercu(Etat& etat, Services& services)
{
    return Form4::instance(etat, services).apercu();
}

Form4::Form4(Etat& etat, Services& services)
    : QWidget(nullptr, Qt::Dialog)
    , etat_(etat)
    , services_(services)
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choix des Couleurs"));
    setFixedSize(372, 282);

    Frame1 = new QGroupBox(QStringLiteral("Ecran de Jeu"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(12, 10, 164, 112);
    Frame1->setAutoFillBackground(true);
    Label2 = new QLabel(QStringLiteral("Texte"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(32, 42, 100, 44);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    QFont grasse = Label2->font();
    grasse.setBold(true);
    grasse.setPointSizeF(grasse.pointSizeF() * 1.4);
    Label2->setFont(grasse);

    const std::array<std::pair<QRadioButton**, const char16_t*>, 3> cibles = { {
        { &Option1, u"Ecran de jeu" },
        { &Option2, u"Fond du texte" },
        { &Option3, u"Texte" },
    } };
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(cibles[i].second), this);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Only the button and its text take the click, as a Qt radio button does anyway.
        o->setGeometry(18, 134 + 24 * i, o->sizeHint().width(), 22);
        marque_lisible(o);
        *cibles[i].first = o;
    }

    for (int k = 0; k < 16; ++k) {
        auto* case_ = new EtiquetteActive(QString(), this);
        case_->setObjectName(QStringLiteral("Label1_%1").arg(k));
        case_->setGeometry(196 + 28 * (k % 4), 14 + 28 * (k / 4), 24, 24);
        case_->setFrameStyle(QFrame::Box | QFrame::Plain);
        case_->setAutoFillBackground(true);
        colorer(case_, QPalette::Window, couleur_nuancier(k));
        case_->setCursor(Qt::PointingHandCursor);
        case_->setAccessibleName(QString::fromUtf16(NOMS_DU_NUANCIER[std::size_t(k)]));
        case_->installEventFilter(this);
        connect(case_, &EtiquetteActive::activee, this, [this, k] { Label1_Click(k); });
        // One Tab stop for the sixteen: the arrows go from one to the next (and it keeps
        // the one last reached).
        case_->setFocusPolicy(k == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        Label1[std::size_t(k)] = case_;
    }
    Avis = new QLabel(AVIS_MAL_LU, this);
    Avis->setObjectName(QStringLiteral("Avis"));
    Avis->setGeometry(12, 206, 176, 32);
    Avis->setWordWrap(true);
    Avis->hide();
    // A swatch chosen on opening changes something: the first target is selected.
    Option1->setChecked(true);

    auto* definir = new EtiquetteActive(QStringLiteral("Définir.."), this);
    connect(definir, &EtiquetteActive::activee, this, &Form4::Label3_Click);
    Label3 = definir;
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(196, 130, 108, 22);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);

    const std::array<std::pair<const char*, QColor>, 3> composantes = {
        { { "R", QColor(255, 0, 0) }, { "G", QColor(0, 160, 0) }, { "B", QColor(0, 0, 255) } }
    };
    QFont lettre = font();
    lettre.setBold(true);
    for (int n = 0; n < 3; ++n) {
        const int y = 160 + 26 * n;
        const auto i = std::size_t(n);
        Label456[i] = new QLabel(QLatin1String(composantes[i].first), this);
        Label456[i]->setObjectName(QStringLiteral("Label%1").arg(n + 4));
        Label456[i]->setGeometry(196, y, 14, 22);
        Label456[i]->setFont(lettre);
        QPalette p = Label456[i]->palette();
        // The window's ground is the desktop's, light or dark: the letter keeps its hue.
        p.setColor(
            QPalette::WindowText, nuance_lisible(composantes[i].second, p.color(QPalette::Window)));
        Label456[i]->setPalette(p);

        HScroll[i] = new QScrollBar(Qt::Horizontal, this);
        HScroll[i]->setObjectName(QStringLiteral("HScroll%1").arg(n + 1));
        HScroll[i]->setGeometry(212, y + 2, 100, 18);
        HScroll[i]->setRange(0, 255);
        HScroll[i]->setPageStep(16);
        HScroll[i]->setValue(255);
        Text[i] = new QLineEdit(QStringLiteral("255"), this);
        Text[i]->setObjectName(QStringLiteral("Text%1").arg(n + 1));
        Text[i]->setGeometry(318, y, 42, 22);
        connect(HScroll[i], &QScrollBar::valueChanged, this, [this, n] { HScroll_Change(n); });
        connect(Text[i], &QLineEdit::textChanged, this, [this, n] { Text_Change(n); });
    }
    activer_definition(false);

    const std::array<std::pair<QPushButton**, const char*>, 4> boutons = { {
        { &Command1, "&OK" },
        { &Command2, "&Annuler" },
        { &Command3, "&Default" },
        { &Command4, "&Sauver" },
    } };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(boutons[i].second), this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setGeometry(12 + 90 * i, 242, 78, 28);
        *boutons[i].first = b;
    }
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form4::Command4_Click);
    sortir_par_echap(this, [this] { Command2->click(); });

    centrer(this);
    // A file that stops early leaves the designed colours where nothing was read.
    apercu_ = lire_couleurs(etat_, services_.boites).ou(Couleurs {});
    montrer_apercu();
}

void Form4::montrer_apercu()
{
    colorer(Frame1, QPalette::Window, apercu_.ecran);
    // The frame's caption stays readable on whatever screen colour.
    QPalette p = Frame1->palette();
    p.setColor(QPalette::WindowText, encre_lisible(couleur_qt(apercu_.ecran)));
    Frame1->setPalette(p);
    colorer(Label2, QPalette::Window, apercu_.fond_texte);
    colorer(Label2, QPalette::WindowText, apercu_.texte);
    // The colours chosen are shown as chosen, in the game too: the player is told when the text
    // reads poorly on the squares (the letters, black included) or on the screen (the time). At
    // 0, black, the time takes the game's own colours instead, in a shade that reads on the
    // screen (Jeu::afficher_temps): only the squares count then.
    const QColor texte = couleur_qt(apercu_.texte);
    double rapport = rapport_de_contraste(texte, couleur_qt(apercu_.fond_texte));
    if (apercu_.texte != 0)
        rapport = std::min(rapport, rapport_de_contraste(texte, couleur_qt(apercu_.ecran)));
    const bool mal_lu = rapport < CONTRASTE_MINIMAL;
    if (Avis)
        Avis->setVisible(mal_lu);
}

void Form4::appliquer(qint32 couleur)
{
    if (Option1->isChecked())
        apercu_.ecran = couleur;
    else if (Option2->isChecked())
        apercu_.fond_texte = couleur;
    else if (Option3->isChecked())
        apercu_.texte = couleur;
    else
        return;
    montrer_apercu();
}

void Form4::activer_definition(bool actif)
{
    for (std::size_t i = 0; i < 3; ++i) {
        HScroll[i]->setEnabled(actif);
        Text[i]->setEnabled(actif);
    }
}

void Form4::Label1_Click(int index)
{
    activer_definition(false);
    appliquer(couleur_nuancier(index));
}

void Form4::Label3_Click()
{
    activer_definition(true);
    appliquer(rgb(HScroll[0]->value(), HScroll[1]->value(), HScroll[2]->value()));
}

void Form4::HScroll_Change(int n)
{
    // Setting the same text again sets off nothing, so the box and the bar do not loop.
    Text[std::size_t(n)]->setText(QString::number(HScroll[std::size_t(n)]->value()));
    appliquer(rgb(HScroll[0]->value(), HScroll[1]->value(), HScroll[2]->value()));
}

void Form4::Text_Change(int n)
{
    const double v = valeur_numerique(Text[std::size_t(n)]->text());
    if (v > 255 || v < 0) {
        services_.boites.message(MESSAGE_HORS_LIMITES, TITRE_ERREUR, Icone::Aucune);
        Text[std::size_t(n)]->setText(QStringLiteral("255"));
        return;
    }
    HScroll[std::size_t(n)]->setValue(qRound(v));
}

void Form4::Command1_Click()
{
    etat_.couleur_ecran = apercu_.ecran;
    etat_.couleur_fond_texte = apercu_.fond_texte;
    etat_.couleur_texte = apercu_.texte;
    close();
    emit AvisCouleurs::instance().couleurs_changees();
}

void Form4::Command2_Click()
{
    close();
}

void Form4::Command3_Click()
{
    apercu_ = Couleurs {};
    montrer_apercu();
}

void Form4::Command4_Click()
{
    // A failed rewrite has told the player; the preview stays as it is.
    enregistrer_configuration(etat_, apercu_, services_.boites);
}

bool Form4::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress)
        return deplacer_dans_le_nuancier(objet, *static_cast<QKeyEvent*>(evenement));
    if (evenement->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(objet, evenement);
    auto* etiquette = static_cast<QLabel*>(objet);
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    if (souris->button() != Qt::LeftButton
        || !etiquette->rect().contains(souris->position().toPoint()))
        return false;
    if (etiquette == Label3) {
        Label3_Click();
        return true;
    }
    for (int k = 0; k < 16; ++k) {
        if (etiquette == Label1[std::size_t(k)]) {
            Label1_Click(k);
            return true;
        }
    }
    return false;
}

// The arrows move across the 4 x 4 swatches, stopping at their edges, as in a grid of buttons.
bool Form4::deplacer_dans_le_nuancier(QObject* objet, const QKeyEvent& touche)
{
    const auto trouvee = std::find(Label1.begin(), Label1.end(), objet);
    if (trouvee == Label1.end() || touche.modifiers() & ~Qt::KeypadModifier)
        return false;
    const int k = int(trouvee - Label1.begin());
    int ligne = k / 4;
    int colonne = k % 4;
    switch (touche.key()) {
    case Qt::Key_Left:
        colonne = std::max(0, colonne - 1);
        break;
    case Qt::Key_Right:
        colonne = std::min(3, colonne + 1);
        break;
    case Qt::Key_Up:
        ligne = std::max(0, ligne - 1);
        break;
    case Qt::Key_Down:
        ligne = std::min(3, ligne + 1);
        break;
    default:
        return false;
    }
    Label1[std::size_t(k)]->setFocusPolicy(Qt::ClickFocus);
    Label1[std::size_t(4 * ligne + colonne)]->setFocusPolicy(Qt::StrongFocus);
    Label1[std::size_t(4 * ligne + colonne)]->setFocus(Qt::OtherFocusReason);
    return true;
}
