/*
 * Checks the program's pictures by their pixels, in two groups. At normal size, pictures are
 * turned into byte strings, so that equality and sets show which numbers share a picture, while
 * counts of pixels near a colour show that the right thing was drawn. At a higher screen ratio,
 * each picture is held against enlarged copies of its own 1x version, which tells real detail from
 * mere scaling. The list numbering is checked by comparing list pictures with the flag, rank and
 * padlock pictures they should equal.
 */
#include "app/lobby/pictures.h"
#include "app/platform/app_pictures.h"
#include "app/platform/drawn_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vantalo {
namespace {

// Valid flags are 0 to 61 and valid ranks 0 to 12. The two unknown pictures have ordinary numbers
// inside these ranges, 49 and 12, and also stand in for numbers outside them.
constexpr int kFlags = 62, kUnknown = 49, kRanks = 13, kUnknownRank = 12;

QByteArray bytesOf(const QPixmap& pm) {
    // One fixed format makes pictures of different internal formats comparable. With four bytes to
    // a pixel the rows need no padding, so no stray bytes get in. The size is not part of the
    // result, so tests check it separately.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
}

// Counts pixels close to a colour (opaque ones only).
int pixelsNear(const QPixmap& pm, QColor c, int tolerance = 40) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor p = img.pixelColor(x, y);
            // Each channel must be closer than the tolerance: with the default 40, a red of 224
            // accepts 185 to 255. Nearly transparent edge pixels are left out, since their colour
            // is hardly visible.
            if (p.alpha() > 200 && std::abs(p.red() - c.red()) < tolerance &&
                std::abs(p.green() - c.green()) < tolerance &&
                std::abs(p.blue() - c.blue()) < tolerance)
                ++n;
        }
    return n;
}

TEST(Pictures, EveryFlagIsItsOwnPicture) {
    QSet<QByteArray> seen;
    for (int flag = 0; flag < kFlags; ++flag) {
        QPixmap pm = FlagPixmap(flag);
        ASSERT_FALSE(pm.isNull()) << flag;
        EXPECT_EQ(pm.size(), kFlagSize) << flag;
        // Equal pictures fall together in the set, so a repeated one makes the final size smaller
        // than 62.
        seen.insert(bytesOf(pm));
    }
    EXPECT_EQ(seen.size(), kFlags) << "two flag numbers show the same picture";
}

TEST(Pictures, UnknownAndRedFlagsAreDrawn) {
    const QColor red(0xe0, 0x10, 0x10);
    const int area = kFlagSize.width() * kFlagSize.height();
    // Flag 50 is plain red: every pixel of it has to match.
    EXPECT_EQ(pixelsNear(FlagPixmap(50), red), area);
    QPixmap unknown = FlagPixmap(kUnknown);
    EXPECT_GT(pixelsNear(unknown, red), area / 2);
    // The wider tolerance takes in the blended pixels at the edges of thin white strokes.
    EXPECT_GT(pixelsNear(unknown, Qt::white, 60), 5) << "no question mark";
    // 62 is the first number past the end and -1 the last before the start.
    for (int outside : {-1, 62, 70, 1000})
        EXPECT_EQ(bytesOf(FlagPixmap(outside)), bytesOf(unknown)) << outside;
}

TEST(Pictures, FlagsComeFromTheFlagSet) {
    // Japan (27): a red disc on white; the Netherlands (34): red over blue.
    QImage japan = FlagPixmap(27).toImage();
    // White has a high red value too, so it is the green value that tells the disc from the field.
    EXPECT_GT(japan.pixelColor(8, 5).red(), 180);
    EXPECT_LT(japan.pixelColor(8, 5).green(), 90);
    EXPECT_GT(japan.pixelColor(2, 2).green(), 180);
    QImage dutch = FlagPixmap(34).toImage();
    // Compares two channels of one pixel, which holds for any shade of red or blue that the flag
    // set uses.
    EXPECT_GT(dutch.pixelColor(8, 1).red(), dutch.pixelColor(8, 1).blue() + 60);
    EXPECT_GT(dutch.pixelColor(8, 9).blue(), dutch.pixelColor(8, 9).red() + 60);
}

TEST(Pictures, RanksWordsAndPadlocksAreDistinct) {
    QSet<QByteArray> seen;
    for (int rank = 0; rank < kRanks; ++rank) {
        QPixmap pm = RankPixmap(rank);
        EXPECT_EQ(pm.size(), kRankSize) << rank;
        seen.insert(bytesOf(pm));
    }
    EXPECT_EQ(seen.size(), kRanks);
    // Ranks past either end get the picture of rank 12.
    EXPECT_EQ(bytesOf(RankPixmap(13)), bytesOf(RankPixmap(kUnknownRank)));
    EXPECT_EQ(bytesOf(RankPixmap(-1)), bytesOf(RankPixmap(kUnknownRank)));

    EXPECT_GT(pixelsNear(BuddyPixmap(), QColor(0x10, 0x50, 0xff)), 20);
    EXPECT_GT(pixelsNear(IgnoredPixmap(), QColor(0xff, 0x45, 0x00)), 20);
    EXPECT_GT(pixelsNear(RankPixmap(11), QColor(0x20, 0x50, 0xc0)), 100) << "blue badge";
    EXPECT_GT(pixelsNear(RankPixmap(0), QColor(0xd0, 0x10, 0x10)), 10) << "red chevron";
    EXPECT_NE(bytesOf(PadlockPixmap(true)), bytesOf(PadlockPixmap(false)));
    EXPECT_EQ(PadlockPixmap(true).size(), kPadlockSize);
}

TEST(Pictures, ListNumbering) {
    // The nick list numbers its pictures in one row: flags up to 61, then rank r at 62 + r, so
    // that rank 11 is 73 and the unknown rank 74, then buddy and ignored. 77 is past the end and
    // gives a null picture.
    EXPECT_EQ(bytesOf(NickListPicture(61)), bytesOf(FlagPixmap(61)));
    EXPECT_EQ(bytesOf(NickListPicture(62)), bytesOf(RankPixmap(0)));
    EXPECT_EQ(bytesOf(NickListPicture(73)), bytesOf(RankPixmap(11)));
    EXPECT_EQ(bytesOf(NickListPicture(74)), bytesOf(RankPixmap(kUnknownRank)));
    EXPECT_EQ(bytesOf(NickListPicture(75)), bytesOf(BuddyPixmap()));
    EXPECT_EQ(bytesOf(NickListPicture(76)), bytesOf(IgnoredPixmap()));
    EXPECT_TRUE(NickListPicture(77).isNull());
    // The game list has padlocks where the nick list has ranks, so the same number means different
    // pictures in the two lists.
    EXPECT_EQ(bytesOf(GameListPicture(62)), bytesOf(PadlockPixmap(false)));
    EXPECT_EQ(bytesOf(GameListPicture(63)), bytesOf(PadlockPixmap(true)));
    EXPECT_EQ(FlagIcon(48).actualSize(QSize(20, 16)), QSize(20, 16));
    EXPECT_FALSE(RankIcon(5).isNull());
}

// The ratio the pictures are drawn for: the screen's under QT_SCALE_FACTOR
// (ctest runs these at 2), else 2 asked for directly.
qreal TestRatio() {
    const qreal screen = qApp->devicePixelRatio();
    return screen > 1 ? screen : 2.0;
}

// Edge energy: the mean squared difference of neighbouring pixels. Drawn at
// a ratio, an edge is as steep as at 1x; a 1x picture scaled up smoothly
// spreads it over twice the pixels, which halves this.
double EdgeEnergy(const QImage& picture) {
    // Premultiplied, so fully transparent pixels have no colour left that could count as an edge.
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    auto d = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b),
                  da = qAlpha(a) - qAlpha(b);
        // Squaring is what favours steep edges: a step of 100 in one channel adds 10000, but
        // spread over two pixels as 50 and 50 it adds only 2 × 2500 = 5000.
        return double(dr * dr + dg * dg + db * db + da * da);
    };
    // Stops one short in both directions, so that the right and lower neighbours always exist.
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            sum += d(p, img.pixel(x + 1, y)) + d(p, img.pixel(x, y + 1));
        }
    return sum / (img.width() * img.height());
}

TEST(PicturesAtScreenScale, TheScreenHasTheAskedRatio) {
    // Without the variable there is no asked ratio to compare with.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "no QT_SCALE_FACTOR";
    EXPECT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

TEST(PicturesAtScreenScale, DrawnPicturesHaveTheDetailOfTheRatio) {
    const qreal dpr = TestRatio();
    struct Case {
        const char* name;
        // Gives all pictures one signature, so the loop can draw each at ratio 1 for reference and
        // again at the ratio under test.
        std::function<QPixmap(qreal)> draw;
    } cases[] = {
        {"rank 0", [](qreal r) { return RankPixmap(0, r); }},
        {"rank 7", [](qreal r) { return RankPixmap(7, r); }},
        {"rank 11", [](qreal r) { return RankPixmap(11, r); }},
        {"unknown rank", [](qreal r) { return RankPixmap(kUnknownRank, r); }},
        {"buddy", [](qreal r) { return BuddyPixmap(r); }},
        {"ignored", [](qreal r) { return IgnoredPixmap(r); }},
        {"open padlock", [](qreal r) { return PadlockPixmap(false, r); }},
        {"closed padlock", [](qreal r) { return PadlockPixmap(true, r); }},
        {"unknown flag", [](qreal r) { return FlagPixmap(kUnknown, r); }},
        {"log-on banner", [](qreal r) { return LoginBanner(r); }},
        {"about banner", [](qreal r) { return AboutBanner(r); }},
        {"tray picture", [](qreal r) { return TrayPicture(0).pixmap(QSize(16, 16), r); }},
        {"blinking tray picture", [](qreal r) { return TrayPicture(1).pixmap(QSize(16, 16), r); }},
        {"log-on rank", [](qreal r) { return RankIcon(3).pixmap(kRankSize, r); }},
    };
    for (const Case& c : cases) {
        const QPixmap low = c.draw(1), high = c.draw(dpr);
        EXPECT_EQ(high.devicePixelRatio(), dpr) << c.name;
        EXPECT_EQ(high.deviceIndependentSize(), QSizeF(low.size())) << c.name;
        EXPECT_EQ(high.size(), low.size() * dpr) << c.name;
        // What a plain enlargement would look like, each pixel repeated as a block; a picture
        // equal to this has no added detail.
        const QImage blocks = low.toImage().scaled(high.size(), Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
        const QImage smooth = low.toImage().scaled(high.size(), Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
        // QImages of different formats compare as unequal, so without the conversion this check
        // could pass on the format alone.
        EXPECT_NE(high.toImage().convertToFormat(blocks.format()), blocks) << c.name;
        // A smoothly enlarged picture would score about 1 times the smooth copy, and one truly
        // drawn at ratio 2 about twice it; 1.3 lies between the two.
        EXPECT_GT(EdgeEnergy(high.toImage()), 1.3 * EdgeEnergy(smooth)) << c.name;
    }
}

TEST(PicturesAtScreenScale, FlagsAreScaledSmoothly) {
    const qreal dpr = TestRatio();
    for (int flag : {0, 27, 34, 46, 61}) {
        const QPixmap low = FlagPixmap(flag), high = FlagPixmap(flag, dpr);
        EXPECT_EQ(high.devicePixelRatio(), dpr) << flag;
        EXPECT_EQ(high.deviceIndependentSize(), QSizeF(kFlagSize)) << flag;
        // Flags are enlarged from ready pictures, so they are only required to differ from plain
        // blocks; the edge test for drawn pictures would not suit them.
        const QImage blocks = low.toImage().scaled(high.size(), Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
        EXPECT_NE(high.toImage().convertToFormat(blocks.format()), blocks) << flag;
        // The size asked for is in logical units: at ratio 2 the icon has to deliver 40 × 32
        // pixels.
        const QPixmap picked = FlagIcon(flag).pixmap(QSize(20, 16), dpr);
        EXPECT_EQ(picked.devicePixelRatio(), dpr) << flag;
        EXPECT_EQ(picked.size(), QSize(20, 16) * dpr) << flag;
    }
}

// A label showing a drawn picture has it at the label's own ratio.
TEST(PicturesAtScreenScale, LabelsShowThePictureAtTheirRatio) {
    QLabel label;
    // Passes the drawing function and not a finished picture, so that it can be drawn at whatever
    // ratio the label turns out to have.
    ShowDrawnPicture(label, LoginBanner);
    label.resize(302, 100);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    // Paints at once instead of on a later pass of the event loop, so the checks below see the
    // label after a painting.
    label.repaint();
    EXPECT_EQ(label.pixmap().devicePixelRatio(), label.devicePixelRatioF());
    EXPECT_EQ(label.pixmap().deviceIndependentSize(), QSizeF(302, 100));
}

} // namespace
} // namespace vantalo
