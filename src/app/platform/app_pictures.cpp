#include "app/platform/app_pictures.h"

#include "app/platform/tahoma.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vantalo {

namespace {

const QColor kDeep(18, 40, 74);
const QColor kSea(36, 104, 160);
const QColor kSand(240, 200, 96);
const QColor kLeaf(120, 196, 84);

// A rounded speech bubble filling most of a square of the given size.
// resources/vantalo.svg draws the same icon for the desktop menu: keep them alike.
QPainterPath Bubble(qreal size) {
    // The margin leaves room for the outline. At size 100 the body runs from 6 to 78 and the
    // tail's tip is at 94.
    const qreal m = size * 0.06;
    QRectF body(m, m, size - 2 * m, size * 0.72);
    QPainterPath p;
    p.addRoundedRect(body, size * 0.18, size * 0.18);
    QPainterPath tail;
    // The tail starts one pixel inside the body so that the two overlap and unite into a single
    // outline.
    tail.moveTo(size * 0.22, body.bottom() - 1);
    tail.lineTo(size * 0.18, size - m);
    tail.lineTo(size * 0.48, body.bottom() - 1);
    tail.closeSubpath();
    return p.united(tail);
}

QPixmap BubblePixmap(int size, const QColor& fill, const QColor& letter) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    // The line grows with the icon, 1 pixel at 16 and 8 at 128, and never gets thinner than 1.
    g.setPen(QPen(kDeep, qMax(1.0, size / 16.0)));
    g.setBrush(fill);
    g.drawPath(Bubble(size));
    // The initial, drawn as two strokes so it does not depend on a font.
    QPen pen(letter, qMax(1.5, size / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(pen);
    // The letter's middle, 0.42, is also the middle of the body, which spans 0.06 to 0.78.
    const qreal top = size * 0.22, bottom = size * 0.62;
    g.drawPolyline(QPolygonF{{size * 0.32, top}, {size * 0.5, bottom}, {size * 0.68, top}});
    return pm;
}

void DrawBanner(QPainter& g, const QRect& r, int titlePt, int subPt) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, kDeep);
    sky.setColorAt(1, kSea);
    g.fillRect(r, sky);
    // Rolling hills along the bottom edge.
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath hills;
    const qreal h = r.height(), w = r.width();
    hills.moveTo(0, h);
    hills.lineTo(0, h * 0.82);
    hills.cubicTo(w * 0.2, h * 0.62, w * 0.35, h * 0.95, w * 0.55, h * 0.8);
    hills.cubicTo(w * 0.72, h * 0.68, w * 0.85, h * 0.78, w, h * 0.7);
    hills.lineTo(w, h);
    hills.closeSubpath();
    g.fillPath(hills, kLeaf.darker(130));
    // The bubble at the banner's own density, so it is as sharp as the text.
    const int icon = int(h * 0.5);
    const qreal dpr = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    QPixmap bubble = BubblePixmap(qRound(icon * dpr), kSand, kDeep);
    bubble.setDevicePixelRatio(dpr);
    g.drawPixmap(int(h * 0.16), int(h * 0.12), bubble);
    QFont title = TahomaFont(titlePt);
    title.setBold(true);
    g.setFont(title);
    g.setPen(Qt::white);
    const int textLeft = int(h * 0.16) + icon + int(h * 0.12);
    g.drawText(QRect(textLeft, int(h * 0.1), r.width() - textLeft, int(h * 0.4)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vantalo"));
    g.setFont(TahomaFont(subPt));
    g.setPen(kSand);
    g.drawText(QRect(textLeft, int(h * 0.48), r.width() - textLeft, int(h * 0.2)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Chat for the WormNET lobby"));
}

// Every size is drawn at its own pixels, for 1x up to 3x screens: the
// desktop takes the one that fits its icon size times its pixel ratio.
constexpr int kIconSizes[] = {16, 20, 22, 24, 32, 40, 44, 48, 64, 96, 128, 256};

QIcon BubbleIcon(const QColor& fill, const QColor& letter) {
    QIcon icon;
    for (int s : kIconSizes) icon.addPixmap(BubblePixmap(s, fill, letter));
    return icon;
}

QPixmap Banner(QSize size, qreal dpr, int titlePt, int subPt) {
    if (!(dpr > 0)) dpr = 1;
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    QPainter g(&pm);
    DrawBanner(g, QRect(QPoint(0, 0), size), titlePt, subPt);
    return pm;
}

} // namespace

QIcon AppIcon() { return BubbleIcon(kSand, kDeep); }

QIcon TrayPicture(int index) {
    // The second picture swaps the colours so the blinking is easy to see.
    static const QIcon resting = BubbleIcon(kSand, kDeep);
    static const QIcon lit = BubbleIcon(QColor(230, 70, 50), Qt::white);
    return index % 2 == 0 ? resting : lit;
}

QPixmap LoginBanner(qreal dpr) { return Banner(QSize(302, 100), dpr, 20, 8); }

QPixmap AboutBanner(qreal dpr) { return Banner(QSize(400, 131), dpr, 26, 10); }

} // namespace vantalo
