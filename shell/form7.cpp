// SPDX-License-Identifier: GPL-3.0-or-later
// Form7, the about box.
#include "shell/form7.h"

#include "commun/etat.h"
#include "platform/adaptateurs_qt.h"
#include "platform/lecteur_attendu.h"
#include "platform/parties_accessibles.h"
#include "shell/icone.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

Form7::Form7(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Dialog)
{
    setObjectName(QStringLiteral("Form7"));
    // A dialog: a screen reader says its text when it opens, not only its button. Given first:
    // Qt 6.8 makes the window's accessible interface, with the role it has then, on its title.
    donner_role(this, QAccessible::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("A Propos..."));

    auto* icone = new QLabel(this);
    // The drawn size for the screen's scale (128 pixels for 64 at 200 %), never a blurred one.
    icone->setPixmap(icone_du_jeu().pixmap(QSize(64, 64), devicePixelRatioF()));
    icone->setAlignment(Qt::AlignCenter);
    Label8 = new QLabel(titre + version, this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    QFont gras = Label8->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    Label8->setFont(gras);
    Licence = new QLabel(
        QStringLiteral("Copyright © 2026 Les auteurs de Tirvane Zeph<br><br>"
                       "Ce jeu est un logiciel libre : vous pouvez le redistribuer et le modifier "
                       "selon les termes de la Licence publique générale GNU, version 3 ou (à "
                       "votre choix) toute version ultérieure. Il est fourni SANS AUCUNE "
                       "GARANTIE, voir :<br><a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">"
                       "https://www.gnu.org/licenses/gpl-3.0.html</a><br><br>"
                       "Les mots viennent du dictionnaire Dicollecte/Grammalecte « classique » "
                       "7.0 (MPL 2.0), choisis par les listes de fréquence de "
                       "@zxcvbn-ts/language-fr (MIT), dont l'une contient des informations "
                       "d'OpenSubtitles 2024 (par OPUS), disponibles sous la licence ODC "
                       "Attribution (ODC-By 1.0) ; french-badwords-list (MIT) en retire les mots "
                       "grossiers."),
        this);
    Licence->setObjectName(QStringLiteral("Licence"));
    Licence->setTextFormat(Qt::RichText);
    // The address has a line of its own: wrapped, Qt would break it after "https://".
    Licence->setWordWrap(true);
    Licence->setOpenExternalLinks(true);
    Licence->setAlignment(Qt::AlignCenter);
    // A wrapped label under a fixed-size layout needs a width, else it grows one word wide.
    Licence->setFixedWidth(Licence->fontMetrics().averageCharWidth() * 52);
    Command1 = new QPushButton(QStringLiteral("&Fermer"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    sortir_par_echap(this, [this] { close(); });
    // Ctrl+Q quits from here as from the main window: its own item does it.
    if (proprietaire) {
        if (auto* quitter = proprietaire->findChild<QAction*>(QStringLiteral("Mnu_quitter"))) {
            auto* raccourci = new QShortcut(quitter->shortcut(), this);
            connect(raccourci, &QShortcut::activated, quitter, &QAction::trigger);
        }
    }

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(24, 18, 24, 18);
    disposition->setSpacing(12);
    disposition->addWidget(icone);
    disposition->addWidget(Label8);
    disposition->addWidget(Licence);
    disposition->addWidget(Command1, 0, Qt::AlignHCenter);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centrer(this);
    Command1->setFocus();
}

Form7* Form7::montrer(QWidget* proprietaire)
{
    static QPointer<Form7> ouverte;
    if (!ouverte)
        ouverte = new Form7(proprietaire);
    montrer_devant(ouverte);
    return ouverte;
}
