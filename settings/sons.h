// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch of the "&Actifs" items and the one way a sound of the game is played.
#pragma once

#include <QString>

struct Etat;
struct Services;
class QAction;

// The handler of a checkable "&Actifs" item, after the toolkit has inverted its mark: the switch
// follows the mark. The other window's item is left as it is.
void basculer_sons(Etat& etat, const QAction& item);

// Plays the file to its end; a file that cannot be played gives the player's default sound.
void jouer_son(Services& services, const QString& nom);

// The sounds of a word found, of a word lost and of a new best score, shipped beside the squares'
// ones; played, when the sounds are on, during the pause that already follows each.
inline const QString SON_TROUVE = QStringLiteral("trouve.son");
inline const QString SON_PERDU = QStringLiteral("perdu.son");
inline const QString SON_RECORD = QStringLiteral("record.son");
// Plays it to its end when the switch says on.
void jouer_son_si_actifs(const Etat& etat, Services& services, const QString& nom);
