// SPDX-License-Identifier: GPL-3.0-or-later
// The help's text, its links, and what a screen reader reads of them.
#include "platform/visionneuse_aide.h"

#include "commun/lecture.h"
#include "platform/adaptateurs_qt.h"
#include "platform/parties_accessibles.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

QList<LienAide> liens_du_document(const QTextDocument& document)
{
    QList<LienAide> liens;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment morceau = it.fragment();
            const QTextCharFormat format = morceau.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const int debut = morceau.position();
            const int fin = debut + morceau.length();
            // A bold word inside a link is a fragment of its own, of the same link.
            if (!liens.isEmpty() && liens.last().fin == debut
                && liens.last().cible == format.anchorHref()) {
                liens.last().fin = fin;
                liens.last().texte += morceau.text();
            } else {
                liens.append({ debut, fin, format.anchorHref(), morceau.text() });
            }
        }
    }
    for (LienAide& lien : liens)
        lien.texte = lien.texte.simplified();
    return liens;
}

int position_de_l_ancre(const QTextDocument& document, const QString& nom)
{
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        // An empty anchor before a title is kept in the format of the title's block.
        if (bloc.charFormat().isAnchor() && bloc.charFormat().anchorNames().contains(nom))
            return bloc.position();
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && format.anchorNames().contains(nom))
                return it.fragment().position();
        }
    }
    return -1;
}

namespace {

// Long enough for a screen reader to have handled the event of the caret before the focus.
constexpr int ATTENTE_APRES_LE_CURSEUR_MS = 300;

class TexteAideAccessible;

// A link of the help, as a screen reader reads a link of a web page: its text, said with its
// role when Tab reaches it. It has no object of its own; it reads the page at each query.
class LienAideAccessible : public PartieSansObjet
{
public:
    LienAideAccessible(TexteAideAccessible* parent, int indice)
        : parent_(parent)
        , indice_(indice)
    { }

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& action) override;

private:
    LienAide lien() const;

    TexteAideAccessible* parent_;
    int indice_;
};

// What a screen reader reads of the help: Qt 6.4 gives a read-only text the role of a static
// text, which AT-SPI shows as a label, and Orca reads no label's text nor follows its caret. A
// text role with the text and caret of the page lets it read the help line by line; the links
// are its children.
class TexteAideAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TexteAideAccessible(VisionneuseAide* texte)
        : QAccessibleWidget(texte, QAccessible::EditableText)
        , visionneuse_(texte)
    { }

    VisionneuseAide* visionneuse() const { return visionneuse_; }
    QList<LienAide> liens() const
    {
        return visionneuse_ ? liens_du_document(*visionneuse_->document()) : QList<LienAide>();
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.readOnly = true;
        etat.multiLine = true;
        etat.selectableText = true;
        return etat;
    }

    int childCount() const override { return int(liens().size()); }
    QAccessibleInterface* child(int indice) const override
    {
        auto* moi = const_cast<TexteAideAccessible*>(this);
        return enfants_.enfant(
            indice, childCount(), [moi](int i) { return new LienAideAccessible(moi, i); });
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        return enfants_.indice_de(enfant, childCount());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int position = offsetAtPoint(QPoint(x, y));
        const QList<LienAide> tous = liens();
        for (int i = 0; i < tous.size(); ++i)
            if (position >= tous[i].debut && position < tous[i].fin)
                return child(i);
        return nullptr;
    }

    void selection(int, int* debut, int* fin) const override
    {
        const QTextCursor c = navigateur()->textCursor();
        *debut = c.selectionStart();
        *fin = c.selectionEnd();
    }
    int selectionCount() const override
    {
        return navigateur()->textCursor().hasSelection() ? 1 : 0;
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int) override
    {
        QTextCursor c = navigateur()->textCursor();
        c.clearSelection();
        navigateur()->setTextCursor(c);
    }
    void setSelection(int, int debut, int fin) override
    {
        QTextCursor c = navigateur()->textCursor();
        c.setPosition(borne(debut));
        c.setPosition(borne(fin), QTextCursor::KeepAnchor);
        navigateur()->setTextCursor(c);
    }
    int cursorPosition() const override { return navigateur()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = navigateur()->textCursor();
        c.setPosition(borne(position));
        navigateur()->setTextCursor(c);
    }
    QString text(int debut, int fin) const override { return texte_brut().mid(debut, fin - debut); }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    int characterCount() const override { return int(texte_brut().size()); }
    QRect characterRect(int position) const override
    {
        QTextCursor c(navigateur()->document());
        c.setPosition(borne(position));
        const QRect r = navigateur()->cursorRect(c);
        return QRect(navigateur()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = navigateur()->viewport()->mapFromGlobal(point);
        return navigateur()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int debut, int) override
    {
        setCursorPosition(debut);
        navigateur()->ensureCursorVisible();
    }
    QString attributes(int position, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        Q_UNUSED(position);
        return {};
    }

private:
    QTextBrowser* navigateur() const { return static_cast<QTextBrowser*>(widget()); }
    // One character per position of the document, paragraphs ended by a line break.
    QString texte_brut() const
    {
        QString texte = navigateur()->document()->toRawText();
        texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        texte.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return texte;
    }
    int borne(int position) const { return std::clamp(position, 0, characterCount()); }

    QPointer<VisionneuseAide> visionneuse_;
    mutable EnfantsFaits enfants_;
};

bool LienAideAccessible::isValid() const
{
    return parent_->visionneuse() && indice_ < parent_->childCount();
}

QWindow* LienAideAccessible::window() const
{
    return parent_->window();
}

QAccessibleInterface* LienAideAccessible::parent() const
{
    return parent_;
}

LienAide LienAideAccessible::lien() const
{
    const QList<LienAide> liens = parent_->liens();
    return indice_ < liens.size() ? liens[indice_] : LienAide {};
}

QString LienAideAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? lien().texte : QString();
}

QRect LienAideAccessible::rect() const
{
    VisionneuseAide* v = parent_->visionneuse();
    if (!v)
        return {};
    const LienAide l = lien();
    QTextCursor debut(v->document()), fin(v->document());
    debut.setPosition(l.debut);
    fin.setPosition(l.fin);
    const QRect zone = v->cursorRect(debut).united(v->cursorRect(fin));
    return { v->viewport()->mapToGlobal(zone.topLeft()), zone.size() };
}

QAccessible::State LienAideAccessible::state() const
{
    QAccessible::State etat;
    VisionneuseAide* v = parent_->visionneuse();
    etat.invisible = !v || !v->isVisible();
    etat.focusable = true;
    etat.linked = true;
    etat.readOnly = true;
    etat.focused = v && v->hasFocus() && v->lien_choisi() == indice_;
    return etat;
}

void LienAideAccessible::doAction(const QString& action)
{
    VisionneuseAide* v = parent_->visionneuse();
    if (v && action == pressAction() && indice_ < parent_->childCount())
        v->setSource(QUrl(lien().cible));
}

QAccessibleInterface* usine_texte_aide(const QString&, QObject* objet)
{
    if (auto* texte = dynamic_cast<VisionneuseAide*>(objet))
        return new TexteAideAccessible(texte);
    return nullptr;
}

// Tells a screen reader that `interface` has the focus now.
void dire_le_focus(QAccessibleInterface* interface)
{
    if (!interface || !QAccessible::isActive())
        return;
    QAccessibleEvent evenement(interface, QAccessible::Focus);
    QAccessible::updateAccessibility(&evenement);
}

} // namespace

VisionneuseAide::VisionneuseAide(const QString& dossier, QWidget* proprietaire)
    : QTextBrowser(proprietaire)
    , dossier_(dossier)
{
    static const bool usine = [] {
        QAccessible::installFactory(usine_texte_aide);
        return true;
    }();
    Q_UNUSED(usine);
    setOpenExternalLinks(false);
    setOpenLinks(true);
    setReadOnly(true);
    // The caret moves through the text with the keys, so that a screen reader reads it
    // line by line; Tab goes from link to link and Enter follows the one it is on.
    setTextInteractionFlags(
        Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard);
    setTabChangesFocus(false);
    setFocusPolicy(Qt::StrongFocus);
    // The help colours its titles and tables for a white page: the page stays white, with
    // black text, on a dark desktop too.
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);
    // Links take the desktop's colour when the page is read, not the widget's: a light blue
    // on a dark desktop.
    document()->setDefaultStyleSheet(QStringLiteral("a { color: #0000ee; }"));
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (lien_dit_ < 0 || lien_choisi() == lien_dit_)
            return;
        // The text has the focus again once the caret leaves the link, told once Orca has had
        // the caret's own event: it then reads the line the caret reached, once. Orca 51 takes
        // a focus before the events that came with it, and reads the line again for a caret
        // moved by an arrow (Orca 43 and 48 not).
        lien_dit_ = -1;
        QTimer::singleShot(ATTENTE_APRES_LE_CURSEUR_MS, this, [this] {
            if (lien_dit_ < 0)
                dire_le_focus(QAccessible::queryAccessibleInterface(this));
        });
    });
}

QVariant VisionneuseAide::loadResource(int type, const QUrl& nom)
{
    if (nom.isRelative() && nom.path().isEmpty())
        return QTextBrowser::loadResource(type, nom); // an anchor of the page itself
    LectureFichier lecture; // nothing is fetched from the network
    if (nom.isLocalFile())
        lecture = lire_fichier_regulier(nom.toLocalFile(), TAILLE_IMAGE_AIDE_MAX);
    else if (nom.isRelative())
        lecture = lire_fichier_regulier(QDir(dossier_).filePath(nom.path()), TAILLE_IMAGE_AIDE_MAX);
    if (type == QTextDocument::ImageResource) {
        // Decoded here: for bytes it cannot decode, or for no image at all, Qt's image handler
        // would open the file by its name itself, with no bound and waiting on a FIFO. An image
        // that does not read is shown as an empty one.
        QImage image;
        if (lecture.etat == Ouverture::Ouvert)
            image = QImage::fromData(lecture.contenu);
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return image;
    }
    // Never a null value: QTextDocument would then open the file by its name itself.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QVariant(QString::fromUtf8(lecture.contenu));
    return QVariant(lecture.contenu);
}

int VisionneuseAide::lien_choisi() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return -1;
    const QList<LienAide> liens = liens_du_document(*document());
    for (int i = 0; i < liens.size(); ++i)
        if (liens[i].debut == c.selectionStart() && liens[i].fin == c.selectionEnd())
            return int(i);
    return -1;
}

// Qt 6.4 moves to a link without a signal, nor an event that a screen reader would hear; past
// the last link (or before the first) it selects none, and the text has the focus again.
bool VisionneuseAide::focusNextPrevChild(bool suivant)
{
    const bool pris = QTextBrowser::focusNextPrevChild(suivant);
    if (hasFocus()) {
        if (lien_choisi() >= 0)
            dire_le_lien_choisi();
        else
            revenir_au_texte();
    }
    return pris;
}

void VisionneuseAide::doSetSource(const QUrl& nom, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(nom, type);
    // The view scrolls to the anchor but the caret stays on the link: it goes where the link
    // leads, so that the next line read is the one after it.
    int position = nom.hasFragment() ? position_de_l_ancre(*document(), nom.fragment()) : -1;
    if (position < 0 && !nom.hasFragment())
        position = 0; // another page, read from its start
    if (position < 0)
        return;
    // Orca says nothing of a caret moved by Enter, but reads the line where the caret is when
    // the focus comes back to the text: told before the caret moves, it reads the line reached.
    revenir_au_texte();
    QTextCursor c(document());
    c.setPosition(document()->findBlock(position).position());
    setTextCursor(c);
}

void VisionneuseAide::dire_le_lien_choisi()
{
    const int lien = lien_choisi();
    if (lien < 0 || lien == lien_dit_)
        return;
    lien_dit_ = lien;
    if (QAccessibleInterface* texte = QAccessible::queryAccessibleInterface(this))
        dire_le_focus(texte->child(lien));
}

void VisionneuseAide::revenir_au_texte()
{
    if (lien_dit_ < 0)
        return;
    lien_dit_ = -1;
    dire_le_focus(QAccessible::queryAccessibleInterface(this));
}
