// SPDX-License-Identifier: GPL-3.0-or-later
// The length and mode option buttons of the windows that show one page per game.
#include "scores/choix_de_page.h"

#include "platform/contraste.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* option(QGroupBox* cadre, const char* nom, const QString& texte)
{
    auto* o = new QRadioButton(texte, cadre);
    o->setObjectName(QLatin1String(nom));
    marque_lisible(o);
    // No wider than its text: the rest of the frame is the frame's, where a click closes the
    // best-scores window.
    static_cast<QVBoxLayout*>(cadre->layout())->addWidget(o, 0, Qt::AlignLeft);
    return o;
}

QGroupBox* cadre(QWidget* parent, const char* nom, const QString& titre)
{
    auto* c = new QGroupBox(titre, parent);
    c->setObjectName(QLatin1String(nom));
    auto* disposition = new QVBoxLayout(c);
    disposition->setContentsMargins(10, 4, 6, 6);
    disposition->setSpacing(2);
    return c;
}

} // namespace

int ChoixDePage::longueur() const
{
    return Option3->isChecked() ? 7 : Option2->isChecked() ? 6 : 5;
}

bool ChoixDePage::sans_faute() const
{
    return Option5->isChecked();
}

ChoixDePage creer_choix_de_page(QWidget* parent)
{
    ChoixDePage c {};
    c.Cadre1 = cadre(parent, "Cadre1", QStringLiteral("Nombre de lettres"));
    c.Option1 = option(c.Cadre1, "Option1", QStringLiteral("5"));
    c.Option2 = option(c.Cadre1, "Option2", QStringLiteral("6"));
    c.Option3 = option(c.Cadre1, "Option3", QStringLiteral("7"));
    c.Cadre2 = cadre(parent, "Cadre2", QStringLiteral("Type de Jeu"));
    c.Option4 = option(c.Cadre2, "Option4", QStringLiteral("Le plus rapide"));
    c.Option5 = option(c.Cadre2, "Option5", QStringLiteral("Le sans faute"));
    static_cast<QVBoxLayout*>(c.Cadre2->layout())->addStretch();
    c.disposition = new QHBoxLayout;
    c.disposition->setSpacing(8);
    c.disposition->addWidget(c.Cadre1, 1);
    c.disposition->addWidget(c.Cadre2, 1);
    return c;
}

void ChoixDePage::quand_changee(QObject* contexte, const std::function<void()>& afficher) const
{
    for (QRadioButton* o : { Option1, Option2, Option3, Option4, Option5 })
        QObject::connect(o, &QRadioButton::toggled, contexte, [afficher](bool coche) {
            if (coche)
                afficher();
        });
}
