// SPDX-License-Identifier: GPL-3.0-or-later
// The help's text: read as the game reads its files, and told to a screen reader link by link.
#pragma once

#include <QList>
#include <QString>
#include <QTextBrowser>

class QTextDocument;

// A link of the help's page: the characters it covers, where it leads and what it reads.
struct LienAide
{
    int debut = 0;
    int fin = 0;
    QString cible;
    QString texte;
};

// The links of a document in their order, a link split by its formatting counted once.
QList<LienAide> liens_du_document(const QTextDocument& document);

// The page's character where a named anchor of it stands, or -1.
int position_de_l_ancre(const QTextDocument& document, const QString& nom);

// A read-only browser whose images and pages are read through commun/lecture.h: a FIFO would
// block the window, a device or a huge file would fill the memory. Tab and Shift+Tab select
// the next or previous link, and a screen reader is told the link as if it had the focus; Enter
// follows it and brings the caret to where it leads, which the reader then reads.
class VisionneuseAide : public QTextBrowser
{
public:
    VisionneuseAide(const QString& dossier, QWidget* proprietaire);

    QVariant loadResource(int type, const QUrl& nom) override;

    // The link the selection covers, as an index of liens_du_document, or -1.
    int lien_choisi() const;

protected:
    bool focusNextPrevChild(bool suivant) override;
    void doSetSource(const QUrl& nom, QTextDocument::ResourceType type) override;

private:
    void dire_le_lien_choisi();
    void revenir_au_texte();

    QString dossier_;
    // The link a screen reader was last told has the focus, -1 while the text has it.
    int lien_dit_ = -1;
};
