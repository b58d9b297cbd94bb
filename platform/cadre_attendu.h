// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the window system will draw around a window that is about to be shown.
#pragma once

#include <QMargins>

class QWidget;

// The frame's left, top, right and bottom widths around `fenetre`, created but not shown yet:
// on X11 as the window manager announces it (_NET_REQUEST_FRAME_EXTENTS), none without one or
// when it does not answer; elsewhere as Qt already knows it.
QMargins cadre_attendu(QWidget* fenetre);
