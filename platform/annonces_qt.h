// SPDX-License-Identifier: GPL-3.0-or-later
// Announcements a screen reader speaks: Qt's announcement, or a notification shown again.
#pragma once

#include "platform/annonces.h"

// Qt 6.4 has no announcement event (Qt 6.8 brought it), and a reader is sent an object where it
// expects the new name or description of a control, which Orca 43 refuses to speak. It speaks a
// notification that appears, with its name: each window gets a small one, hidden and shown again
// for each phrase.
class AnnoncesQt : public Annonces
{
public:
    void annoncer(QWidget* fenetre, const QString& texte) override;
};
