// SPDX-License-Identifier: GPL-3.0-or-later
// A label used from the keyboard.
#include "platform/etiquette_active.h"

#include <QKeyEvent>
#include <QPainter>

EtiquetteActive::EtiquetteActive(const QString& texte, QWidget* parent)
    : QLabel(texte, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void EtiquetteActive::keyPressEvent(QKeyEvent* evenement)
{
    const int touche = evenement->key();
    if (evenement->modifiers() & ~Qt::KeypadModifier
        || (touche != Qt::Key_Space && touche != Qt::Key_Return && touche != Qt::Key_Enter)) {
        QLabel::keyPressEvent(evenement);
        return;
    }
    evenement->accept();
    emit activee();
}

void EtiquetteActive::paintEvent(QPaintEvent* evenement)
{
    QLabel::paintEvent(evenement);
    if (!hasFocus())
        return;
    // Black and white together show on any colour, a swatch's or the window's.
    QPainter p(this);
    const QRect bord = rect().adjusted(2, 2, -3, -3);
    p.setPen(Qt::black);
    p.drawRect(bord);
    p.setPen(Qt::white);
    p.drawRect(bord.adjusted(1, 1, -1, -1));
}
