// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the logo, its animation frames, the icon and the score pictures of Tirvane Zeph.
// Usage: dessiner DOSSIER (run with QT_QPA_PLATFORM=offscreen).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

enum class Marque { Bien, Present, Absent };

struct Teinte
{
    QColor haut, bas, bord, lettre, ombre_lettre;
};

Teinte teinte(Marque marque)
{
    switch (marque) {
    case Marque::Bien:
        return { QColor(0xe6, 0x45, 0x3c), QColor(0xc4, 0x1f, 0x1f), QColor(0x9c, 0x17, 0x17),
            Qt::white, QColor(0x6e, 0x0c, 0x0c, 110) };
    case Marque::Present:
        return { QColor(0xfb, 0xd6, 0x4f), QColor(0xef, 0xb4, 0x12), QColor(0xc2, 0x8a, 0x06),
            QColor(0x4a, 0x33, 0x00), QColor(0xff, 0xf2, 0xc0, 150) };
    case Marque::Absent:
        break;
    }
    return { QColor(0xfd, 0xfd, 0xfe), QColor(0xe3, 0xe6, 0xea), QColor(0xb4, 0xbb, 0xc4),
        QColor(0x4a, 0x52, 0x5e), QColor(255, 255, 255, 170) };
}

// The fonts the program asks for must exist, or Qt would quietly draw with another one.
QFont police_grasse(double pixels)
{
    const QString famille = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(famille))
        std::fprintf(stderr, "dessiner: police « DejaVu Sans » absente\n");
    QFont police(famille);
    police.setBold(true);
    police.setPixelSize(qRound(pixels));
    police.setHintingPreference(QFont::PreferNoHinting);
    police.setStyleStrategy(QFont::PreferAntialias);
    return police;
}

// Three box passes come close to a gaussian, enough for a soft shadow.
void flouter(QImage& image, int rayon)
{
    if (rayon <= 0)
        return;
    const int l = image.width(), h = image.height();
    std::vector<int> alpha(std::size_t(l) * h), tampon(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            alpha[std::size_t(y) * l + x] = qAlpha(image.pixel(x, y));
    const int n = 2 * rayon + 1;
    auto passe = [&](std::vector<int>& source, std::vector<int>& cible, bool horizontal) {
        const int longueur = horizontal ? l : h, lignes = horizontal ? h : l;
        for (int ligne = 0; ligne < lignes; ++ligne) {
            auto at = [&](int i) -> int& {
                i = std::clamp(i, 0, longueur - 1);
                return horizontal ? source[std::size_t(ligne) * l + i]
                                  : source[std::size_t(i) * l + ligne];
            };
            int somme = 0;
            for (int i = -rayon; i <= rayon; ++i)
                somme += at(i);
            for (int i = 0; i < longueur; ++i) {
                (horizontal ? cible[std::size_t(ligne) * l + i] : cible[std::size_t(i) * l + ligne])
                    = somme / n;
                somme += at(i + rayon + 1) - at(i - rayon);
            }
        }
    };
    for (int fois = 0; fois < 3; ++fois) {
        passe(alpha, tampon, true);
        passe(tampon, alpha, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, alpha[std::size_t(y) * l + x]));
}

// A soft shadow under a set of shapes, painted before them.
void ombre(
    QPainter& p, QSize taille, const QPainterPath& forme, QPointF decalage, int rayon, int opacite)
{
    QImage calque(taille, QImage::Format_ARGB32);
    calque.fill(Qt::transparent);
    {
        QPainter q(&calque);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(decalage);
        q.fillPath(forme, QColor(0, 0, 0, opacite));
    }
    flouter(calque, rayon);
    p.drawImage(0, 0, calque);
}

// The same shadow for a picture drawn at `echelle` device pixels per pixel: the layer is blurred
// at the picture's own resolution, so the 2x shadow is as soft as the 1x one, not blown up.
void ombre_a_l_echelle(QPainter& p, QSize taille, double echelle, const QPainterPath& forme,
    QPointF decalage, int rayon, int opacite)
{
    QImage calque(taille * echelle, QImage::Format_ARGB32);
    calque.fill(Qt::transparent);
    {
        QPainter q(&calque);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(echelle, echelle);
        q.translate(decalage);
        q.fillPath(forme, QColor(0, 0, 0, opacite));
    }
    flouter(calque, qRound(rayon * echelle));
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, calque);
    p.restore();
}

struct Carre
{
    QChar lettre;
    Marque marque;
};

// A turn about the horizontal axis; the receding top edge is drawn shorter so that
// the turn reads as depth rather than as a squash.
QTransform tourner(const QRectF& r, double degres)
{
    const double a = degres * std::numbers::pi / 180.0;
    const double h = r.height() * std::cos(a);
    const double retrait = r.width() * 0.14 * std::sin(a);
    const double haut = r.center().y() - h / 2, bas = r.center().y() + h / 2;
    QPolygonF depart, arrivee;
    depart << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft();
    arrivee << QPointF(r.left() + retrait, haut) << QPointF(r.right() - retrait, haut)
            << QPointF(r.right(), bas) << QPointF(r.left(), bas);
    QTransform t;
    QTransform::quadToQuad(depart, arrivee, t);
    return t;
}

QPainterPath contour(const QRectF& r, double arrondi)
{
    QPainterPath chemin;
    chemin.addRoundedRect(r, arrondi, arrondi);
    return chemin;
}

void dessiner_carre(QPainter& p, const QRectF& r, const Carre& carre, double degres)
{
    const Teinte t = teinte(carre.marque);
    const double arrondi = r.width() * 0.18;
    p.save();
    p.setTransform(tourner(r, degres), true);
    const QPainterPath forme = contour(r, arrondi);

    QLinearGradient fond(r.topLeft(), r.bottomLeft());
    fond.setColorAt(0, t.haut);
    fond.setColorAt(1, t.bas);
    p.fillPath(forme, fond);

    const double s = r.width() / 21.0;
    // Bevel: light along the top, dark along the bottom, inside the border.
    const QRectF dedans = r.adjusted(1.2 * s, 1.2 * s, -1.2 * s, -1.2 * s);
    p.save();
    p.setClipPath(forme);
    QLinearGradient biseau(dedans.topLeft(), dedans.bottomLeft());
    biseau.setColorAt(0, QColor(255, 255, 255, 150));
    biseau.setColorAt(0.25, QColor(255, 255, 255, 0));
    biseau.setColorAt(0.8, QColor(0, 0, 0, 0));
    biseau.setColorAt(1, QColor(0, 0, 0, 40));
    p.setPen(QPen(QBrush(biseau), 1.1 * s));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(dedans, arrondi * 0.8, arrondi * 0.8);
    p.restore();

    p.setPen(QPen(t.bord, 1.0 * s));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5 * s, 0.5 * s, -0.5 * s, -0.5 * s), arrondi, arrondi);

    // Optical centring: the ink of the capital, not its advance box, sits in the middle.
    const QFont police = police_grasse(r.height() * 0.64);
    const QFontMetricsF mesure(police);
    const QRectF encre = mesure.tightBoundingRect(QString(carre.lettre));
    const QPointF origine(r.center().x() - encre.center().x(), r.center().y() - encre.center().y());
    QPainterPath lettre;
    lettre.addText(origine, police, QString(carre.lettre));
    p.setPen(Qt::NoPen);
    p.fillPath(lettre.translated(0, 0.9 * s), t.ombre_lettre);
    p.fillPath(lettre, t.lettre);

    if (degres > 0) {
        // Tipped back, the face catches the light from above.
        const double a = degres * std::numbers::pi / 180.0;
        QLinearGradient lumiere(r.topLeft(), r.bottomLeft());
        lumiere.setColorAt(0, QColor(255, 255, 255, int(100 * std::sin(a))));
        lumiere.setColorAt(1, QColor(255, 255, 255, int(40 * std::sin(a))));
        p.fillPath(forme, lumiere);
    }
    p.restore();
}

constexpr QSize LOGO(260, 50);

const std::array<Carre, 11> TITRE = { {
    { u'T', Marque::Bien },
    { u'I', Marque::Absent },
    { u'R', Marque::Present },
    { u'V', Marque::Bien },
    { u'A', Marque::Absent },
    { u'N', Marque::Present },
    { u'E', Marque::Bien },
    { u'Z', Marque::Bien },
    { u'E', Marque::Present },
    { u'P', Marque::Absent },
    { u'H', Marque::Bien },
} };

std::vector<QRectF> cases_du_titre()
{
    constexpr double cote = 21, ecart = 2, espace = 8;
    const double largeur = TITRE.size() * cote + (TITRE.size() - 2) * ecart + espace;
    double x = (LOGO.width() - largeur) / 2;
    const double y = (LOGO.height() - cote) / 2 - 1;
    std::vector<QRectF> cases;
    for (std::size_t i = 0; i < TITRE.size(); ++i) {
        cases.emplace_back(x, y, cote, cote);
        x += cote + (i == 6 ? espace : ecart);
    }
    return cases;
}

// Frame `etape`: 0 is the logo at rest, 4 the squares turned furthest. The game plays
// the frames out and back, so the squares turn away and return as a square does when
// it is revealed; the lag along the row turns that into a wave. `echelle` 2 draws the same
// picture on twice as many pixels each way, for screens at 200 %.
QImage logo(int etape, double echelle = 1)
{
    QImage image(LOGO * echelle, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(echelle, echelle);
    const std::vector<QRectF> cases = cases_du_titre();
    const double avance = etape / 4.0;
    std::vector<double> angles;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const double u = double(i) / (cases.size() - 1);
        const double retard = 0.2 * u;
        const double phase = std::clamp((avance - retard) / (1 - retard), 0.0, 1.0);
        angles.push_back((84 - 22 * u) * std::sin(phase * std::numbers::pi / 2));
    }
    QPainterPath formes;
    for (std::size_t i = 0; i < cases.size(); ++i)
        formes.addPath(
            tourner(cases[i], angles[i]).map(contour(cases[i], cases[i].width() * 0.18)));
    ombre_a_l_echelle(p, LOGO, echelle, formes, QPointF(0, 1.6), 2, 90);
    for (std::size_t i = 0; i < cases.size(); ++i)
        dessiner_carre(p, cases[i], TITRE[i], angles[i]);
    return image;
}

// A square of the icon, lit and bordered like the letter squares of the game.
void carre_d_icone(QPainter& p, const QRectF& r, Marque marque)
{
    const Teinte t = teinte(marque);
    const double arrondi = r.width() * 0.18;
    const QPainterPath forme = contour(r, arrondi);
    QLinearGradient fond(r.topLeft(), r.bottomLeft());
    fond.setColorAt(0, t.haut);
    fond.setColorAt(1, t.bas);
    p.fillPath(forme, fond);
    p.save();
    p.setClipPath(forme);
    QLinearGradient brillance(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.55));
    brillance.setColorAt(0, QColor(255, 255, 255, 38));
    brillance.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, brillance);
    p.restore();
    const double trait = qMax(1.0, r.width() / 40.0);
    p.setPen(QPen(t.bord, trait));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2), arrondi, arrondi);
}

// The icon's shapes on its 256 grid, shared by the drawn sizes and the scalable one.
struct FormesIcone
{
    QRectF rouge { 10, 8, 196, 196 };
    QRectF jaune { 150, 150, 94, 94 };
    double anneau = 7;
    QPainterPath t, z;
};

FormesIcone formes_icone()
{
    FormesIcone f;
    const QFont police = police_grasse(f.rouge.height() * 0.8);
    const QRectF encre = QFontMetricsF(police).tightBoundingRect(QStringLiteral("T"));
    f.t.addText(f.rouge.center() - encre.center(), police, QStringLiteral("T"));
    const QFont police_z = police_grasse(f.jaune.height() * 0.66);
    const QRectF encre_z = QFontMetricsF(police_z).tightBoundingRect(QStringLiteral("Z"));
    f.z.addText(f.jaune.center() - encre_z.center(), police_z, QStringLiteral("Z"));
    return f;
}

// Below 32 pixels the shadow and the Z only blur: squares and a T on whole pixels read better.
QImage petite_icone(int cote)
{
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing);
    const int r = qRound(cote * 13 / 16.0), j = qRound(cote * 7 / 16.0);
    const QRectF rouge(0, 0, r, r), jaune(cote - j, cote - j, j, j);
    carre_d_icone(p, rouge, Marque::Bien);
    const int marge = qRound(r * 3 / 13.0), barre = qMax(2, qRound(r * 2 / 13.0));
    int pied = qRound(r * 3 / 13.0);
    if ((r - pied) % 2 != 0)
        --pied; // centred on whole pixels
    const int hauteur = qRound(r * 6 / 13.0);
    QPainterPath t;
    t.addRect(marge, marge, r - 2 * marge, barre);
    t.addRect((r - pied) / 2, marge + barre, pied, hauteur);
    p.setPen(Qt::NoPen);
    p.fillPath(t, Qt::white);
    // A white ring parts the yellow square from the red one.
    p.fillPath(contour(jaune.adjusted(-1, -1, 1, 1), jaune.width() * 0.26), Qt::white);
    carre_d_icone(p, jaune, Marque::Present);
    return image;
}

QImage icone(int cote)
{
    if (cote < 32)
        return petite_icone(cote);
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double s = cote / 256.0;
    const FormesIcone f = formes_icone();
    const QTransform echelle = QTransform::fromScale(s, s);
    const QRectF rouge = echelle.mapRect(f.rouge), jaune = echelle.mapRect(f.jaune);
    QPainterPath formes = contour(rouge, rouge.width() * 0.18);
    formes.addPath(contour(jaune, jaune.width() * 0.18));
    ombre(p, image.size(), formes, QPointF(0, 4 * s), qMax(1, qRound(5 * s)), 110);

    carre_d_icone(p, rouge, Marque::Bien);
    const QPainterPath t = echelle.map(f.t);
    p.setPen(Qt::NoPen);
    p.fillPath(t.translated(0, 5 * s), QColor(0x6e, 0x0c, 0x0c, 120));
    p.fillPath(t, Qt::white);
    const double anneau = f.anneau * s;
    p.fillPath(
        contour(jaune.adjusted(-anneau, -anneau, anneau, anneau), jaune.width() * 0.26), Qt::white);
    carre_d_icone(p, jaune, Marque::Present);
    p.fillPath(echelle.map(f.z), teinte(Marque::Present).lettre);
    return image;
}

QString svg_nombre(double x)
{
    return QString::number(x, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The path data of a shape, for the scalable icon.
QString svg_chemin(const QPainterPath& chemin)
{
    QString d;
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const QPainterPath::Element e = chemin.elementAt(i);
        auto point = [](const QPainterPath::Element& e) {
            return svg_nombre(e.x) + QLatin1Char(' ') + svg_nombre(e.y);
        };
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += (i > 0 ? QStringLiteral("Z M") : QStringLiteral("M")) + point(e);
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral(" L") + point(e);
            break;
        case QPainterPath::CurveToElement:
            d += QStringLiteral(" C") + point(e) + QLatin1Char(' ') + point(chemin.elementAt(i + 1))
                + QLatin1Char(' ') + point(chemin.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d + QStringLiteral("Z");
}

QString svg_couleur(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

// The scalable icon, the same shapes as the drawn large sizes; the letters are outlines, so
// that no font is needed to show it.
QByteArray icone_svg()
{
    const FormesIcone f = formes_icone();
    QString svg;
    auto degrade = [&](const QString& id, const QRectF& r, Marque marque) {
        const Teinte t = teinte(marque);
        svg += QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                              "y1=\"%2\" x2=\"0\" y2=\"%3\"><stop offset=\"0\" stop-color=\"%4\"/>"
                              "<stop offset=\"1\" stop-color=\"%5\"/></linearGradient>\n")
                   .arg(id, svg_nombre(r.top()), svg_nombre(r.bottom()), svg_couleur(t.haut),
                       svg_couleur(t.bas));
        svg += QStringLiteral(
            "<linearGradient id=\"%1-brillance\" gradientUnits=\"userSpaceOnUse\" "
            "x1=\"0\" y1=\"%2\" x2=\"0\" y2=\"%3\"><stop offset=\"0\" "
            "stop-color=\"#fff\" stop-opacity=\"0.15\"/><stop offset=\"1\" "
            "stop-color=\"#fff\" stop-opacity=\"0\"/></linearGradient>\n")
                   .arg(id, svg_nombre(r.top()), svg_nombre(r.top() + r.height() * 0.55));
    };
    auto rectangle = [](const QRectF& r, double arrondi, const QString& reste) {
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
            .arg(svg_nombre(r.x()), svg_nombre(r.y()), svg_nombre(r.width()),
                svg_nombre(r.height()), svg_nombre(arrondi), reste);
    };
    auto carre = [&](const QString& id, const QRectF& r, Marque marque) {
        const double arrondi = r.width() * 0.18, trait = r.width() / 40.0;
        QString s = rectangle(r, arrondi, QStringLiteral("fill=\"url(#%1)\"").arg(id));
        s += rectangle(r, arrondi, QStringLiteral("fill=\"url(#%1-brillance)\"").arg(id));
        s += rectangle(r.adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2), arrondi,
            QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"")
                .arg(svg_couleur(teinte(marque).bord), svg_nombre(trait)));
        return s;
    };

    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 256 256\">\n<defs>\n");
    degrade(QStringLiteral("rouge"), f.rouge, Marque::Bien);
    degrade(QStringLiteral("jaune"), f.jaune, Marque::Present);
    svg += QStringLiteral("<filter id=\"ombre\" x=\"-10%\" y=\"-10%\" width=\"120%\" "
                          "height=\"120%\"><feGaussianBlur stdDeviation=\"5.5\"/></filter>\n"
                          "</defs>\n");
    svg += QStringLiteral("<g filter=\"url(#ombre)\" fill=\"#000\" fill-opacity=\"0.43\" "
                          "transform=\"translate(0 4)\">\n")
        + rectangle(f.rouge, f.rouge.width() * 0.18, {})
        + rectangle(f.jaune, f.jaune.width() * 0.18, {}) + QStringLiteral("</g>\n");
    svg += carre(QStringLiteral("rouge"), f.rouge, Marque::Bien);
    svg += QStringLiteral("<path fill=\"#6e0c0c\" fill-opacity=\"0.47\" transform=\"translate(0 "
                          "5)\" d=\"%1\"/>\n")
               .arg(svg_chemin(f.t));
    svg += QStringLiteral("<path fill=\"#fff\" d=\"%1\"/>\n").arg(svg_chemin(f.t));
    svg += rectangle(f.jaune.adjusted(-f.anneau, -f.anneau, f.anneau, f.anneau),
        f.jaune.width() * 0.26, QStringLiteral("fill=\"#fff\""));
    svg += carre(QStringLiteral("jaune"), f.jaune, Marque::Present);
    svg += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>\n")
               .arg(svg_couleur(teinte(Marque::Present).lettre), svg_chemin(f.z));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// A flat letter square with its soft shadow, turned by `degres` about its centre.
void case_posee(
    QPainter& p, QSize taille, double echelle, const QRectF& r, const Carre& carre, double degres)
{
    QTransform t;
    t.translate(r.center().x(), r.center().y());
    t.rotate(degres);
    t.translate(-r.center().x(), -r.center().y());
    ombre_a_l_echelle(
        p, taille, echelle, t.map(contour(r, r.width() * 0.18)), QPointF(0.5, 1.8), 2, 80);
    p.save();
    p.setTransform(t, true);
    dessiner_carre(p, r, carre, 0);
    p.restore();
}

// The ground of the two score windows, 305 x 308: two calm panels for the texts (the scores
// above, the records below) and the word SCORES in squares on either side of the "Menu" button.
QImage fond_scores(double echelle = 1)
{
    const QSize taille(305, 308);
    QImage image(taille * echelle, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(echelle, echelle);
    QLinearGradient fond(0, 0, 0, taille.height());
    fond.setColorAt(0, QColor(0xe9, 0xed, 0xf2));
    fond.setColorAt(1, QColor(0xc9, 0xd0, 0xda));
    p.fillRect(QRect(QPoint(0, 0), taille), fond);

    // A faint diagonal weave, seen only as a texture.
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int x = -taille.height(); x < taille.width(); x += 9)
        p.drawLine(QPointF(x, taille.height()), QPointF(x + taille.height(), 0));
    p.restore();

    const std::array<QRectF, 2> panneaux = { QRectF(6, 6, 293, 134), QRectF(6, 144, 293, 106) };
    QPainterPath formes;
    for (const QRectF& r : panneaux)
        formes.addRoundedRect(r, 9, 9);
    ombre_a_l_echelle(p, taille, echelle, formes, QPointF(0, 1.5), 3, 70);
    for (const QRectF& r : panneaux) {
        QLinearGradient verre(r.topLeft(), r.bottomLeft());
        verre.setColorAt(0, QColor(255, 255, 255, 250));
        verre.setColorAt(1, QColor(0xf4, 0xf6, 0xf9, 240));
        p.setPen(QPen(QColor(0xa9, 0xb3, 0xc0), 1));
        p.setBrush(verre);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

    const std::array<Carre, 6> mot = { {
        { u'S', Marque::Bien },
        { u'C', Marque::Present },
        { u'O', Marque::Absent },
        { u'R', Marque::Bien },
        { u'E', Marque::Present },
        { u'S', Marque::Bien },
    } };
    constexpr std::array<double, 6> penche = { -7, 4, -3, 3, -4, 7 };
    constexpr std::array<double, 6> gauche = { 12, 42, 72, 207, 237, 267 };
    for (std::size_t i = 0; i < mot.size(); ++i)
        case_posee(p, taille, echelle, QRectF(gauche[i], 264, 26, 26), mot[i], penche[i]);

    p.setPen(QPen(QColor(0x8d, 0x98, 0xa8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, taille.width() - 1, taille.height() - 1));
    return image;
}

// A five-pointed star.
QPainterPath etoile(QPointF centre, double rayon)
{
    QPainterPath chemin;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double d = i % 2 == 0 ? rayon : rayon * 0.45;
        const QPointF point(centre.x() + d * std::cos(a), centre.y() + d * std::sin(a));
        if (i == 0)
            chemin.moveTo(point);
        else
            chemin.lineTo(point);
    }
    chemin.closeSubpath();
    return chemin;
}

// The banner of the best-scores window, 280 x 44, on the window's white.
QImage bandeau_scores(double echelle = 1)
{
    const QSize taille(280, 44);
    QImage image(taille * echelle, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(echelle, echelle);
    const QRectF r(1, 1, 278, 40);
    const QPainterPath forme = contour(r, 9);
    ombre_a_l_echelle(p, taille, echelle, forme, QPointF(0, 1.5), 1, 90);
    QLinearGradient fond(r.topLeft(), r.topRight());
    fond.setColorAt(0, QColor(0x5a, 0x16, 0x6e));
    fond.setColorAt(0.5, QColor(0xa1, 0x1c, 0x8f));
    fond.setColorAt(1, QColor(0x5a, 0x16, 0x6e));
    p.fillPath(forme, fond);
    p.save();
    p.setClipPath(forme);
    QLinearGradient reflet(r.topLeft(), QPointF(r.left(), r.center().y()));
    reflet.setColorAt(0, QColor(255, 255, 255, 90));
    reflet.setColorAt(1, QColor(255, 255, 255, 10));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2), reflet);
    p.restore();
    p.setPen(QPen(QColor(0x3d, 0x0c, 0x4b), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forme);

    for (double x : { 24.0, 256.0 }) {
        const QPainterPath e = etoile(QPointF(x, r.center().y()), 11);
        p.fillPath(e.translated(0, 1.2), QColor(0x2a, 0x05, 0x33, 140));
        QLinearGradient or_(x, r.center().y() - 11, x, r.center().y() + 11);
        or_.setColorAt(0, QColor(0xff, 0xe6, 0x7a));
        or_.setColorAt(1, QColor(0xe8, 0xa3, 0x0c));
        p.fillPath(e, or_);
    }

    const QFont police = police_grasse(21);
    const QString texte = QStringLiteral("Meilleurs Scores");
    const QRectF encre = QFontMetricsF(police).tightBoundingRect(texte);
    QPainterPath lettres;
    lettres.addText(r.center() - encre.center(), police, texte);
    p.fillPath(lettres.translated(0, 1.5), QColor(0x2a, 0x05, 0x33, 170));
    p.fillPath(lettres, Qt::white);
    return image;
}

bool enregistrer(const QImage& image, const QDir& dossier, const QString& nom)
{
    const QString chemin = dossier.filePath(nom);
    if (!image.save(chemin, "PNG")) {
        std::fprintf(stderr, "dessiner: impossible d'écrire %s\n", qPrintable(chemin));
        return false;
    }
    std::printf("%s\n", qPrintable(chemin));
    return true;
}

// The icon at each size of the desktop's icon theme, and the scalable one, in DOSSIER/icones;
// icone.png and icone-16.png stay for what shows them as they are.
bool enregistrer_icones(const QDir& dossier)
{
    bool ok = enregistrer(icone(256), dossier, QStringLiteral("icone.png"));
    ok = enregistrer(icone(16), dossier, QStringLiteral("icone-16.png")) && ok;
    QDir icones(dossier.filePath(QStringLiteral("icones")));
    if (!icones.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "dessiner: dossier %s inutilisable\n", qPrintable(icones.path()));
        return false;
    }
    for (int cote : { 16, 22, 24, 32, 48, 64, 128, 256 })
        ok = enregistrer(icone(cote), icones, QStringLiteral("%1.png").arg(cote)) && ok;
    QFile svg(icones.filePath(QStringLiteral("icone.svg")));
    const QByteArray texte = icone_svg();
    // The buffered bytes reach the disk at close: a full disk shows only there.
    const bool ecrit = svg.open(QIODevice::WriteOnly) && svg.write(texte) == texte.size();
    svg.close();
    if (!ecrit || svg.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "dessiner: impossible d'écrire %s\n", qPrintable(svg.fileName()));
        return false;
    }
    std::printf("%s\n", qPrintable(svg.fileName()));
    return ok;
}

// The pictures of the windows again at twice the size, NAME@2x.png beside NAME.png: the game
// shows them on screens at 200 %, where the 1x files would be blown up and blurred.
bool enregistrer_en_2x(const QDir& dossier)
{
    bool ok = enregistrer(
        logo(0, 2).convertToFormat(QImage::Format_RGB32), dossier, QStringLiteral("logo@2x.png"));
    for (int i = 1; i <= 4; ++i)
        ok = enregistrer(logo(5 - i, 2).convertToFormat(QImage::Format_RGB32), dossier,
                 QStringLiteral("anim%1@2x.png").arg(i))
            && ok;
    ok = enregistrer(fond_scores(2).convertToFormat(QImage::Format_RGB32), dossier,
             QStringLiteral("fond_scores@2x.png"))
        && ok;
    ok = enregistrer(bandeau_scores(2).convertToFormat(QImage::Format_RGB32), dossier,
             QStringLiteral("bandeau_scores@2x.png"))
        && ok;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dessiner DOSSIER\n");
        return 2;
    }
    QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!dossier.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "dessiner: dossier %s inutilisable\n", argv[1]);
        return 1;
    }
    bool ok = enregistrer(
        logo(0).convertToFormat(QImage::Format_RGB32), dossier, QStringLiteral("logo.png"));
    // anim1 is the frame furthest from the logo, anim4 the closest.
    for (int i = 1; i <= 4; ++i)
        ok = enregistrer(logo(5 - i).convertToFormat(QImage::Format_RGB32), dossier,
                 QStringLiteral("anim%1.png").arg(i))
            && ok;
    ok = enregistrer_icones(dossier) && ok;
    ok = enregistrer(fond_scores().convertToFormat(QImage::Format_RGB32), dossier,
             QStringLiteral("fond_scores.png"))
        && ok;
    ok = enregistrer(bandeau_scores().convertToFormat(QImage::Format_RGB32), dossier,
             QStringLiteral("bandeau_scores.png"))
        && ok;
    ok = enregistrer_en_2x(dossier) && ok;
    return ok ? 0 : 1;
}
