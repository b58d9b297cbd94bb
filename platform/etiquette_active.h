// SPDX-License-Identifier: GPL-3.0-or-later
// A label that acts like a button from the keyboard: reached by Tab, used with Space or Enter.
#pragma once

#include <QLabel>

class EtiquetteActive : public QLabel
{
    Q_OBJECT

public:
    explicit EtiquetteActive(const QString& texte = QString(), QWidget* parent = nullptr);

signals:
    // Space, Enter or Return while it has the focus; the mouse stays the window's business.
    void activee();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
};
