/*
 * Checks the pictures for flags, ranks, buddies, ignored users and padlocks by their pixels.
 * Pictures are turned into byte arrays to find out whether two are equal or different, and counts
 * of pixels near a colour show that the expected thing is drawn. The last test ties the picture
 * numbers of the nick and game lists to the single pictures.
 */
#include "app/lobby/pictures.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace vantalo {
namespace {

constexpr int kFlags = 62, kUnknown = 49, kRanks = 13, kUnknownRank = 12;

// Both sides of a comparison are brought to one format first. With four bytes per pixel the rows
// have no padding, so equal bytes mean equal pixels.
QByteArray bytesOf(const QPixmap& pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
}

// Counts pixels close to a colour (opaque ones only).
int pixelsNear(const QPixmap& pm, QColor c, int tolerance = 40) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The difference must be below the tolerance: with 40, a wanted red of 0xe0 (224)
            // accepts values from 185 up.
            QColor p = img.pixelColor(x, y);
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
        seen.insert(bytesOf(pm));
    }
    // The set keeps equal pictures once, so its size reaches 62 only if no two flags look the
    // same.
    EXPECT_EQ(seen.size(), kFlags) << "two flag numbers show the same picture";
}

TEST(Pictures, UnknownAndRedFlagsAreDrawn) {
    const QColor red(0xe0, 0x10, 0x10);
    const int area = kFlagSize.width() * kFlagSize.height();
    // Flag 50 is plain red, so every pixel has to count.
    EXPECT_EQ(pixelsNear(FlagPixmap(50), red), area);
    QPixmap unknown = FlagPixmap(kUnknown);
    EXPECT_GT(pixelsNear(unknown, red), area / 2);
    EXPECT_GT(pixelsNear(unknown, Qt::white, 60), 5) << "no question mark";
    // Covers both edges, -1 and 62, as well as numbers further out; all fall back to the unknown
    // flag.
    for (int outside : {-1, 62, 70, 1000})
        EXPECT_EQ(bytesOf(FlagPixmap(outside)), bytesOf(unknown)) << outside;
}

TEST(Pictures, FlagsComeFromTheFlagSet) {
    // Japan (27): a red disc on white; the Netherlands (34): red over blue.
    QImage japan = FlagPixmap(27).toImage();
    EXPECT_GT(japan.pixelColor(8, 5).red(), 180);
    EXPECT_LT(japan.pixelColor(8, 5).green(), 90);
    EXPECT_GT(japan.pixelColor(2, 2).green(), 180);
    QImage dutch = FlagPixmap(34).toImage();
    // The margin of 60 asks for a clearly red or blue stripe, not an exact shade.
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
    // Rank 13 is one past the last; like -1 it gives the picture of rank 12.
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
    // Flags take 0 to 61 and ranks follow, so rank 11 is 62 + 11 = 73. Buddy and ignored come
    // next, and 77 is past the end and gives a null picture.
    EXPECT_EQ(bytesOf(NickListPicture(61)), bytesOf(FlagPixmap(61)));
    EXPECT_EQ(bytesOf(NickListPicture(62)), bytesOf(RankPixmap(0)));
    EXPECT_EQ(bytesOf(NickListPicture(73)), bytesOf(RankPixmap(11)));
    EXPECT_EQ(bytesOf(NickListPicture(74)), bytesOf(RankPixmap(kUnknownRank)));
    EXPECT_EQ(bytesOf(NickListPicture(75)), bytesOf(BuddyPixmap()));
    EXPECT_EQ(bytesOf(NickListPicture(76)), bytesOf(IgnoredPixmap()));
    EXPECT_TRUE(NickListPicture(77).isNull());
    // The game list uses the numbers after the flags for padlocks, so 62 is not a rank here.
    EXPECT_EQ(bytesOf(GameListPicture(62)), bytesOf(PadlockPixmap(false)));
    EXPECT_EQ(bytesOf(GameListPicture(63)), bytesOf(PadlockPixmap(true)));
    EXPECT_EQ(FlagIcon(48).actualSize(QSize(20, 16)), QSize(20, 16));
    EXPECT_FALSE(RankIcon(5).isNull());
}

} // namespace
} // namespace vantalo
