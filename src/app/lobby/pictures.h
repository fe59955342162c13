#pragma once
// The lobby's picture sets: country flags by flag number, rank insignia by
// rank number, the buddy and ignored words and the game list's padlocks.
// Every picture is drawn for a pixel density (dpr: device pixels to a
// logical one, the screen's devicePixelRatio) at full detail, once for each
// density and kept; all need a running QGuiApplication. Sizes are logical.
#include <QIcon>
#include <QPixmap>

namespace vantalo {

inline constexpr QSize kFlagSize{16, 11};
inline constexpr QSize kRankSize{48, 18};
inline constexpr QSize kPadlockSize{20, 19};

// Flags are numbered 0 to 61, 49 being the unknown flag (a white question
// mark on red); ranks 0 to 12, 12 being the unknown rank (three question
// marks). The numbering is the lobby's, see core/lobby/user_descriptor.h.

// The flag of a flag number; a number outside 0 to 61 gives the unknown flag.
QPixmap FlagPixmap(int flag, qreal dpr = 1);
// The rank insignia of a rank number; outside 0 to 12 gives the unknown rank.
QPixmap RankPixmap(int rank, qreal dpr = 1);
QPixmap BuddyPixmap(qreal dpr = 1);   // the word buddy in blue, rank-sized
QPixmap IgnoredPixmap(qreal dpr = 1); // the word ignored in orange-red, rank-sized
QPixmap PadlockPixmap(bool closed, qreal dpr = 1);

// For pickers (the log-on dialog): the flag centred on a 20x16 field, and
// the 48x18 rank insignia; drawn at the density of wherever they are shown.
QIcon FlagIcon(int flag);
QIcon RankIcon(int rank);

// The user list numbers its pictures: 0-61 flags, 62-73 ranks 0 to 11, 74 the
// unknown rank, 75 buddy, 76 ignored. Out of range gives a null pixmap.
inline constexpr int kNickPictureCount = 77;
inline constexpr int kNickRankBase = 62;
inline constexpr int kNickUnknownRank = 74;
inline constexpr int kNickBuddy = 75;
inline constexpr int kNickIgnored = 76;
QPixmap NickListPicture(int number, qreal dpr = 1);

// The game list numbers its pictures: 0-61 flags, 62 open and 63 closed padlock.
inline constexpr int kGameOpenPadlock = 62;
inline constexpr int kGameClosedPadlock = 63;
QPixmap GameListPicture(int number, qreal dpr = 1);

} // namespace vantalo
