// SPDX-License-Identifier: GPL-3.0-or-later
// A help page for the tests of its links: two links in its contents, the second half in bold,
// leading far down the page to an empty anchor before a title, as in the game's help.
#pragma once

#include <QByteArray>

inline const char* const PREMIER_LIEN = "Premier lien";
inline const char* const SECOND_LIEN = "Le second lien";

inline QByteArray aide_aux_liens(const QByteArray& titre)
{
    QByteArray html = "<html><head><title>" + titre
        + "</title></head><body>"
          "<p>Sommaire : <a href=\"#un\">Premier lien</a> - "
          "<a href=\"#deux\">Le <b>second</b> lien</a></p>";
    for (int i = 0; i < 200; ++i)
        html += "<p>Ligne " + QByteArray::number(i) + "</p>";
    html += "<a name=\"deux\"></a><h2>Deux</h2><p>Fin</p>";
    for (int i = 0; i < 50; ++i)
        html += "<p>Après " + QByteArray::number(i) + "</p>";
    return html + "</body></html>";
}
