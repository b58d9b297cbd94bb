// SPDX-License-Identifier: GPL-3.0-or-later
// Form7, the about box.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class Form7 : public QWidget
{
    Q_OBJECT

public:
    explicit Form7(QWidget* proprietaire);

    // Shows the one box, brought forward when it is open already.
    static Form7* montrer(QWidget* proprietaire);

    QLabel* Label8;
    QLabel* Licence; // the notice the GPL asks an interactive program to show
    QPushButton* Command1;
};
