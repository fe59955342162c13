/*
 * Turns picture numbers into pixmaps, drawn in code or, for most flags, loaded from resources. The
 * public functions first bring the number into range or reject it, then go through cached(), which
 * calls a drawing function only when that picture is not yet held for the density. The icon
 * functions wrap the same pixmaps, and the two list functions translate each list's own numbering
 * into flags, ranks, words and padlocks. The shared cache has no lock, and QPixmap belongs to the
 * GUI thread anyway, so calls must stay there.
 */
#include "app/lobby/pictures.h"

#include "app/platform/drawn_icon.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <map>
#include <tuple>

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

// An empty picture of the given size in logical pixels, with dpr device
// pixels to each: a painter on it draws in logical pixels, at full detail.
QPixmap blank(QSize size, qreal dpr) {
    // The product is rounded to whole device pixels: 16x11 at 1.5 becomes 24x17. The fill is
    // needed because a new pixmap starts with undefined contents.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// Shrinks a bold sans font until the text fits the width.
QFont fittingFont(const QString& text, int width, int startPx) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    // Stops at the first size that fits. If none does, the font is left at 7 pixels and the text
    // may overrun the width. startPx must be above 6, or no pixel size is set at all.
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
    // The baseline that centres ascent plus descent in the box. With height 18, ascent 12 and
    // descent 4 it lies at 13, so the text spans 1 to 17.
    qreal y = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), f, text);
    // The rim goes first and the fill covers its inner half, so about 0.8 of the 1.6 stays visible
    // around the letters. In the other order the rim would eat into thin strokes.
    p.setPen(QPen(rim, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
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
    // Runs up the outer edge and back along the inner one; thickness is measured down at the peak
    // and sideways at the feet, not across the band.
    band << QPointF(l, b) << QPointF(mid, t) << QPointF(r, b) << QPointF(r - thickness, b)
         << QPointF(mid, t + thickness) << QPointF(l + thickness, b);
    p.setPen(QPen(color.darker(220), 1));
    p.setBrush(color);
    p.drawPolygon(band);
}

void chevrons(QPainter& p, qreal cx, int count, const QColor& color) {
    const qreal w = 20, h = 8, step = count > 2 ? 4.5 : 5;
    // Centres the whole stack in the 18 high picture. Three chevrons take 8 + 2 * 4.5 = 17 and
    // start at 0.5, leaving room for the outline; a step of 5 would fill all 18 and cut it off.
    qreal top = (18 - (h + step * (count - 1))) / 2;
    for (int i = 0; i < count; ++i)
        chevron(p, QRectF(cx - w / 2, top + i * step, w, h), 3.5, color);
}

void star(QPainter& p, QPointF c, qreal outer, const QColor& fill) {
    QPolygonF pts;
    const qreal inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between outer and inner radius. The start at
        // -90 degrees is straight up, since y grows downwards, so the first tip points to the top.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rad = (i % 2) ? inner : outer;
        pts << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawPolygon(pts);
}

QPixmap drawRank(int rank, qreal dpr) {
    QPixmap pm = blank(kRankSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor chevronColor[3] = {kRed, kPurple, kGold};
    const qreal cy = 9;
    // The branches rely on a rank that is not negative, which RankPixmap ensures, because the rank
    // indexes the colours here. The later groups subtract their first rank: 9 gives 9 - 8 = 1, two
    // stars with a purple chevron. Rank 12 falls through to the question marks.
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
        for (int i = 0; i < 3; ++i)
            star(p, {10.0 + i * 14, cy}, 7, kStarFill);
    } else {
        outlinedText(p, QRectF(0, 0, 48, 18), QStringLiteral("???"), QColor(0xf0, 0xf0, 0xf0),
                     QColor(0x20, 0x20, 0x20), 14);
    }
    return pm;
}

QPixmap drawWord(const QString& word, const QColor& color, qreal dpr) {
    QPixmap pm = blank(kRankSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    outlinedText(p, QRectF(0, 0, 48, 18), word, color, color.darker(250), 13);
    return pm;
}

QPixmap drawRedFlag(bool questionMark, qreal dpr) {
    QPixmap pm = blank(kFlagSize, dpr);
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

QPixmap drawPadlock(bool closed, qreal dpr) {
    QPixmap pm = blank(kPadlockSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor steel(0x70, 0x70, 0x78);
    // The shackle: closed it sits in the body, open it is lifted and its right
    // leg stands free.
    QPainterPath shackle;
    const qreal lift = closed ? 0 : 3;
    shackle.moveTo(6.5, 10 - lift);
    shackle.lineTo(6.5, 6 - lift);
    // Starts at the left middle of the rectangle, where the line above ended. The negative sweep
    // runs clockwise over the top to the right leg; a positive one would hang below.
    shackle.arcTo(QRectF(6.5, 2 - lift, 7, 8), 180, -180);
    shackle.lineTo(13.5, closed ? 10 : 7 - lift);
    p.setPen(QPen(steel, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    // The body, gold for a locked game so it stands out.
    const QColor body = closed ? kGold : QColor(0xb8, 0xb8, 0xb0);
    // Painted after the shackle, so the body covers the ends of the closed legs, which reach to
    // 10, just below its top edge at 9.5.
    p.setPen(QPen(body.darker(200), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(4.5, 9.5, 11, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(250));
    p.drawEllipse(QPointF(10, 12.8), 1.3, 1.3);
    p.drawRect(QRectF(9.5, 13, 1, 2.5));
    return pm;
}

QPixmap loadFlag(int flag, qreal dpr) {
    // Flags 49 and 50 are drawn here and never looked up as resources. For the others the number
    // is padded to two digits, so 7 loads 07.png.
    if (flag == kUnknownFlag) return drawRedFlag(true, dpr);
    if (flag == 50) return drawRedFlag(false, dpr);
    const QImage src(QStringLiteral(":/flags/%1.png").arg(flag, 2, 10, QLatin1Char('0')));
    // A picture missing from the build shows as the unknown flag, not as a hole.
    if (src.isNull()) return drawRedFlag(true, dpr);
    if (src.size() == kFlagSize && dpr == 1) return QPixmap::fromImage(src);
    // The set is drawn at 16 x 11: on a denser screen it is scaled smoothly,
    // not in blocks. A few flags are narrower (Switzerland): centred on the field.
    QPixmap out = blank(kFlagSize, dpr);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is in logical pixels while the image is scaled to device pixels, so the two match
    // in size on the screen. The halves are whole numbers: a flag 11 wide starts at (16 - 11) / 2
    // = 2.
    const QRectF target((kFlagSize.width() - src.width()) / 2,
                        (kFlagSize.height() - src.height()) / 2, src.width(), src.height());
    p.drawImage(target, src.scaled(src.size() * dpr, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation));
    return out;
}

QPixmap centred(const QPixmap& pm, QSize field, qreal dpr) {
    QPixmap out = blank(field, dpr);
    QPainter p(&out);
    // On whole pixels, as at 1x: between two the picture would blur.
    const QSize size = pm.deviceIndependentSize().toSize();
    // A 16x11 flag on the 20x16 field lands at (2, 2), with 2 pixels free above and 3 below. pm
    // should be drawn for the same dpr as the field, or it is rescaled here.
    p.drawPixmap((field.width() - size.width()) / 2, (field.height() - size.height()) / 2, pm);
    p.end();
    return out;
}

// Each picture is drawn once for each pixel density asked for and kept.
enum class Kind { Flag, Rank, Word, Padlock };

template <typename Draw>
QPixmap cached(Kind kind, int number, qreal dpr, Draw draw) {
    static std::map<std::tuple<Kind, int, qreal>, QPixmap> cache;
    // Written as a negation so that NaN is caught along with zero and negatives; a NaN key would
    // break the ordering the map depends on.
    if (!(dpr > 0)) dpr = 1;
    // A missing key inserts a null pixmap, which marks the picture as not drawn yet. Entries are
    // never dropped, so each further density adds its own set.
    QPixmap& pm = cache[{kind, number, dpr}];
    if (pm.isNull()) pm = draw(dpr);
    return pm;
}

} // namespace

QPixmap FlagPixmap(int flag, qreal dpr) {
    // Done before the cache lookup, so that all numbers out of range share the entry of flag 49
    // instead of each adding a copy.
    if (flag < 0 || flag >= kFlagCount) flag = kUnknownFlag;
    return cached(Kind::Flag, flag, dpr, [flag](qreal d) { return loadFlag(flag, d); });
}

QPixmap RankPixmap(int rank, qreal dpr) {
    if (rank < 0 || rank >= kRankCount) rank = kUnknownRank;
    return cached(Kind::Rank, rank, dpr, [rank](qreal d) { return drawRank(rank, d); });
}

QPixmap BuddyPixmap(qreal dpr) {
    // The two words share Kind::Word, so their numbers, 0 here and 1 for ignored, must stay
    // different or one word would show for both.
    return cached(Kind::Word, 0, dpr, [](qreal d) {
        return drawWord(QStringLiteral("buddy"), QColor(0x10, 0x50, 0xff), d);
    });
}

QPixmap IgnoredPixmap(qreal dpr) {
    return cached(Kind::Word, 1, dpr, [](qreal d) {
        return drawWord(QStringLiteral("ignored"), QColor(0xff, 0x45, 0x00), d);
    });
}

QPixmap PadlockPixmap(bool closed, qreal dpr) {
    return cached(Kind::Padlock, closed, dpr, [closed](qreal d) { return drawPadlock(closed, d); });
}

QIcon FlagIcon(int flag) {
    return DrawnIcon(QSize(20, 16), [flag](qreal dpr) {
        // The flag comes from the cache, but the centred copy is made anew at each call.
        return centred(FlagPixmap(flag, dpr), QSize(20, 16), dpr);
    });
}

QIcon RankIcon(int rank) {
    return DrawnIcon(kRankSize, [rank](qreal dpr) { return RankPixmap(rank, dpr); });
}

QPixmap NickListPicture(int number, qreal dpr) {
    // The range is checked here so that a number outside the list gives a null pixmap rather than
    // FlagPixmap's unknown flag. Number 70 becomes rank 70 - 62 = 8.
    if (number >= 0 && number < kFlagCount) return FlagPixmap(number, dpr);
    if (number >= kNickRankBase && number <= kNickUnknownRank)
        return RankPixmap(number - kNickRankBase, dpr);
    if (number == kNickBuddy) return BuddyPixmap(dpr);
    if (number == kNickIgnored) return IgnoredPixmap(dpr);
    return {};
}

QPixmap GameListPicture(int number, qreal dpr) {
    if (number >= 0 && number < kFlagCount) return FlagPixmap(number, dpr);
    // Above the flags the numbering differs from the user list: 62 is the open padlock here but
    // rank 0 there, so a view must use the function that matches its numbers.
    if (number == kGameOpenPadlock) return PadlockPixmap(false, dpr);
    if (number == kGameClosedPadlock) return PadlockPixmap(true, dpr);
    return {};
}

} // namespace vantalo
