// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that keeps what is drawn on it, shown at once on an explicit repaint.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

class SurfaceDessin : public QWidget
{
    Q_OBJECT

public:
    // Transparent where nothing is drawn: the widget's background (autoFillBackground) shows.
    explicit SurfaceDessin(QWidget* parent = nullptr);

    // Sets the size; what was drawn inside the new size is kept.
    void dimensionner(const QSize& taille);

    // rectangle: pixels from its top left corner, width × height, as QRect counts them.
    void remplir(const QRect& rectangle, const QColor& couleur);
    // The outline of the rectangle, one pixel wide, on its outermost pixels.
    void encadrer(const QRect& rectangle, const QColor& couleur);
    // The text over what is there, its ink in the middle of `place` at the pixel ratio it is
    // drawn at: the metrics of one ratio put it a pixel or two aside at another.
    void ecrire_au_milieu(
        const QRect& place, const QString& texte, const QFont& police, const QColor& couleur);

    // Puts everything drawn since the last repaint on screen before it returns.
    void repeindre();

    // At the device pixel ratio of the widget's screen: on a screen at 200 %, twice the widget's
    // size each way, drawn at that resolution rather than blown up.
    const QImage& image() const { return image_; }
    // Counts of drawing operations, and of those a paint has put on screen: equal once repainted
    // while shown.
    quint64 traces() const { return traces_; }
    quint64 affiches() const { return affiches_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    // What was drawn, kept so that the picture can be drawn again, sharp, at the pixel ratio of
    // another screen.
    struct Ordre
    {
        enum class Sorte { Remplir, Encadrer, Ecrire };
        Sorte sorte;
        QRect zone; // what is repainted
        QRect encre; // where it draws: a fill over it hides it all
        QRect bornes; // every size the surface has had since: what lies outside is lost
        QColor couleur;
        QString texte;
        QFont police;
    };

    void executer(const Ordre& ordre);
    void garder(Ordre ordre);
    void redessiner_au_rapport(qreal rapport);
    void marquer(const QRect& zone);

    QImage image_;
    QSize taille_;
    std::vector<Ordre> ordres_;
    QRect a_peindre_;
    QRect en_attente_;
    quint64 attendus_ = 0;
    quint64 traces_ = 0;
    quint64 affiches_ = 0;
};
