/*
 * Draws the lobby's pictures with QPainter, or loads flags from the resources, and keeps them for
 * the life of the process. FlagPixmap and RankPixmap bring the number into range, look in a
 * function-local cache and call a drawing helper on a miss; the list functions only translate
 * their own numbering into such calls. The caches have no lock, so calls belong on the GUI thread.
 * The rank drawings use fixed coordinates on a 48 by 18 canvas, so kRankSize cannot change alone.
 */
#include "app/lobby/pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace vantalo {

namespace {

constexpr int kFlagCount = 62;
constexpr int kUnknownFlag = 49;
constexpr int kRankCount = 13;
constexpr int kUnknownRank = 12;

const QColor kRed(0xd0, 0x10, 0x10);
const QColor kPurple(0x80, 0x30, 0xc0);
const QColor kGold(0xe8, 0xb8, 0x20);
const QColor kStarFill(0xff, 0xd7, 0x00);
const QColor kOutline(0x30, 0x20, 0x00);

QPixmap blank(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

// Shrinks a bold sans font until the text fits the width.
QFont fittingFont(const QString& text, int width, int startPx) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    // The smallest size tried is 7 pixels, and it stays even if the text is still too wide.
    // startPx must be above 6, or no pixel size is set at all.
    for (int px = startPx; px > 6; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text) <= width) break;
    }
    return f;
}

// Text with a thin dark rim so it reads on light and dark list colours.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QColor& fill,
                  const QColor& rim, int startPx) {
    QFont f = fittingFont(text, int(box.width()) - 2, startPx);
    QFontMetricsF fm(f);
    QPainterPath path;
    qreal x = box.left() + (box.width() - fm.horizontalAdvance(text)) / 2;
    // This is the baseline, placed so that ascent and descent together are centred. With ascent 12
    // and descent 3 in an 18 high box it is 13.5, and the text spans 1.5 to 16.5.
    qreal y = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), f, text);
    p.setPen(QPen(rim, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The rim goes first: its pen straddles the outline, and the fill painted afterwards covers
    // the inner half, leaving about 0.8 pixels showing outside.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// An upward chevron (a "^" band) inside the given box.
void chevron(QPainter& p, const QRectF& box, qreal thickness, const QColor& color) {
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal mid = (l + r) / 2;
    QPolygonF band;
    // Outer edge from left foot over the tip to the right foot, then back along the inner edge,
    // which is inset by the thickness.
    band << QPointF(l, b) << QPointF(mid, t) << QPointF(r, b) << QPointF(r - thickness, b)
         << QPointF(mid, t + thickness) << QPointF(l + thickness, b);
    p.setPen(QPen(color.darker(220), 1));
    p.setBrush(color);
    p.drawPolygon(band);
}

void chevrons(QPainter& p, qreal cx, int count, const QColor& color) {
    const qreal w = 20, h = 8, step = count > 2 ? 4.5 : 5;
    // Centres the stack in the 18 pixel height. Three chevrons take 8 + 2 * 4.5 = 17 and start at
    // 0.5; two take 13 and start at 2.5. The tighter step for three keeps half a pixel free above
    // and below for the outline.
    qreal top = (18 - (h + step * (count - 1))) / 2;
    for (int i = 0; i < count; ++i)
        chevron(p, QRectF(cx - w / 2, top + i * step, w, h), 3.5, color);
}

void star(QPainter& p, QPointF c, qreal outer, const QColor& fill) {
    QPolygonF pts;
    const qreal inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternately on the outer and inner radius. The first is at
        // -90 degrees, which points up because y grows downwards.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rad = (i % 2) ? inner : outer;
        pts << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawPolygon(pts);
}

// The rank must not be negative, as the first branch indexes the colours with it; RankPixmap sees
// to that. Ranks 0 to 2 are one to three chevrons, 3 a star, 4 to 6 a star and a chevron, 7 two
// stars, 8 to 10 two stars and a chevron, 11 three stars on a plate. The three colours start over
// in each chevron group, so rank 5 takes colour 5 - 4 = 1, purple.
QPixmap drawRank(int rank) {
    QPixmap pm = blank(kRankSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor chevronColor[3] = {kRed, kPurple, kGold};
    const qreal cy = 9;
    if (rank <= 2) {
        chevrons(p, 24, rank + 1, chevronColor[rank]);
    } else if (rank == 3) {
        star(p, {24, cy}, 8, kStarFill);
    } else if (rank <= 6) {
        star(p, {16, cy}, 8, kStarFill);
        chevrons(p, 35, 1, chevronColor[rank - 4]);
    } else if (rank == 7) {
        star(p, {15, cy}, 8, kStarFill);
        star(p, {33, cy}, 8, kStarFill);
    } else if (rank <= 10) {
        star(p, {8.5, cy}, 7.5, kStarFill);
        star(p, {23, cy}, 7.5, kStarFill);
        chevrons(p, 37, 1, chevronColor[rank - 8]);
    } else if (rank == 11) {
        p.setPen(QPen(QColor(0x10, 0x20, 0x60), 1));
        p.setBrush(QColor(0x20, 0x50, 0xc0));
        p.drawRoundedRect(QRectF(1.5, 0.5, 45, 17), 4, 4);
        // Centres at 10, 24 and 38 with radius 7 span 3 to 45, inside the plate's 1.5 to 46.5.
        for (int i = 0; i < 3; ++i)
            star(p, {10.0 + i * 14, cy}, 7, kStarFill);
    } else {
        outlinedText(p, QRectF(0, 0, 48, 18), QStringLiteral("???"), QColor(0xf0, 0xf0, 0xf0),
                     QColor(0x20, 0x20, 0x20), 14);
    }
    return pm;
}

QPixmap drawWord(const QString& word, const QColor& color) {
    QPixmap pm = blank(kRankSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    outlinedText(p, QRectF(0, 0, 48, 18), word, color, color.darker(250), 13);
    return pm;
}

// Serves two flag numbers: 49 with the question mark and 50 plain. Unlike the other drawings it
// starts from an opaque fill.
QPixmap drawRedFlag(bool questionMark) {
    QPixmap pm(kFlagSize);
    pm.fill(QColor(0xe0, 0x10, 0x10));
    if (questionMark) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = fittingFont(QStringLiteral("?"), 14, 11);
        QFontMetricsF fm(f);
        QPainterPath path;
        const qreal x = (kFlagSize.width() - fm.horizontalAdvance(QStringLiteral("?"))) / 2;
        const qreal y = (kFlagSize.height() + fm.ascent() - fm.descent()) / 2;
        path.addText(QPointF(x, y), f, QStringLiteral("?"));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    }
    return pm;
}

QPixmap drawPadlock(bool closed) {
    QPixmap pm = blank(kPadlockSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor steel(0x70, 0x70, 0x78);
    // The shackle: closed it sits in the body, open it is lifted and its right
    // leg stands free.
    QPainterPath shackle;
    const qreal lift = closed ? 0 : 3;
    shackle.moveTo(6.5, 10 - lift);
    shackle.lineTo(6.5, 6 - lift);
    // A half turn over the top, from the left leg to the right. It starts at the middle of the
    // rectangle's left side, exactly where the leg ends, so no extra line joins them.
    shackle.arcTo(QRectF(6.5, 2 - lift, 7, 8), 180, -180);
    shackle.lineTo(13.5, closed ? 10 : 7 - lift);
    p.setPen(QPen(steel, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    // The body, gold for a locked game so it stands out.
    const QColor body = closed ? kGold : QColor(0xb8, 0xb8, 0xb0);
    p.setPen(QPen(body.darker(200), 1));
    p.setBrush(body);
    // Painted after the shackle to cover its ends: closed, both legs reach y = 10, half a pixel
    // below the body's top edge.
    p.drawRoundedRect(QRectF(4.5, 9.5, 11, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(250));
    p.drawEllipse(QPointF(10, 12.8), 1.3, 1.3);
    p.drawRect(QRectF(9.5, 13, 1, 2.5));
    return pm;
}

QPixmap loadFlag(int flag) {
    if (flag == kUnknownFlag) return drawRedFlag(true);
    if (flag == 50) return drawRedFlag(false);
    // The number is padded to two digits, so flag 7 is read from :/flags/07.png.
    QPixmap pm(QStringLiteral(":/flags/%1.png").arg(flag, 2, 10, QLatin1Char('0')));
    // A picture missing from the build shows as the unknown flag, not as a hole.
    if (pm.isNull()) return drawRedFlag(true);
    if (pm.size() == kFlagSize) return pm;
    // The set has a few narrower flags (Switzerland): centre them on the field.
    QPixmap out = blank(kFlagSize);
    QPainter p(&out);
    // Integer division rounds the offset: an 11 pixel wide flag starts at x = 2. A picture larger
    // than the field gets a negative offset and is cropped around its centre.
    p.drawPixmap((kFlagSize.width() - pm.width()) / 2, (kFlagSize.height() - pm.height()) / 2, pm);
    return out;
}

QIcon centred(const QPixmap& pm, QSize field) {
    QPixmap out = blank(field);
    QPainter p(&out);
    p.drawPixmap((field.width() - pm.width()) / 2, (field.height() - pm.height()) / 2, pm);
    // Ending the painter first lets the icon share the finished pixmap; one still being painted on
    // would be deep-copied.
    p.end();
    return QIcon(out);
}

} // namespace

QPixmap FlagPixmap(int flag) {
    // Being local, the array is created at the first call, when the application object already
    // exists. A null entry means not loaded yet. loadFlag gives a picture even for a missing file,
    // so each flag is loaded once.
    static std::array<QPixmap, kFlagCount> cache;
    if (flag < 0 || flag >= kFlagCount) flag = kUnknownFlag;
    QPixmap& pm = cache[flag];
    if (pm.isNull()) pm = loadFlag(flag);
    return pm;
}

QPixmap RankPixmap(int rank) {
    static std::array<QPixmap, kRankCount> cache;
    // Done before indexing: both -1 and 13 become 12.
    if (rank < 0 || rank >= kRankCount) rank = kUnknownRank;
    QPixmap& pm = cache[rank];
    if (pm.isNull()) pm = drawRank(rank);
    return pm;
}

QPixmap BuddyPixmap() {
    static QPixmap pm = drawWord(QStringLiteral("buddy"), QColor(0x10, 0x50, 0xff));
    return pm;
}

QPixmap IgnoredPixmap() {
    static QPixmap pm = drawWord(QStringLiteral("ignored"), QColor(0xff, 0x45, 0x00));
    return pm;
}

QPixmap PadlockPixmap(bool closed) {
    // Both padlocks are drawn at the first call, whichever is asked for.
    static QPixmap open = drawPadlock(false);
    static QPixmap shut = drawPadlock(true);
    return closed ? shut : open;
}

// The 16x11 flag lands at (2, 2) on the 20x16 field.
QIcon FlagIcon(int flag) { return centred(FlagPixmap(flag), QSize(20, 16)); }

QIcon RankIcon(int rank) { return QIcon(RankPixmap(rank)); }

QPixmap NickListPicture(int number) {
    if (number >= 0 && number < kFlagCount) return FlagPixmap(number);
    // The unknown rank is inside this range: 74 - 62 = 12, its number in RankPixmap. Likewise 65
    // gives rank 3.
    if (number >= kNickRankBase && number <= kNickUnknownRank)
        return RankPixmap(number - kNickRankBase);
    if (number == kNickBuddy) return BuddyPixmap();
    if (number == kNickIgnored) return IgnoredPixmap();
    return {};
}

// Above the flags these numbers differ from the user list's: 62 is the open padlock here and rank
// 0 there, so the two are not interchangeable.
QPixmap GameListPicture(int number) {
    if (number >= 0 && number < kFlagCount) return FlagPixmap(number);
    if (number == kGameOpenPadlock) return PadlockPixmap(false);
    if (number == kGameClosedPadlock) return PadlockPixmap(true);
    return {};
}

} // namespace vantalo
