// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon, drawn at every size a desktop asks for.
#pragma once

#include <QIcon>
#include <array>

// The sizes drawn in data/images/icones/, as the desktop's icon theme names them.
inline constexpr std::array<int, 8> TAILLES_ICONE = { 16, 22, 24, 32, 48, 64, 128, 256 };

// Every size at once, so that Qt picks the drawn one, not a scaled one, at any screen scale.
QIcon icone_du_jeu();
