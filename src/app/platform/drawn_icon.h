#pragma once
// Pictures drawn in code, shown at the pixel density of wherever they are
// painted: an icon whose pixmaps are drawn for the scale asked for, and a
// label whose picture is drawn again when its window's density changes.
#include <QIcon>
#include <QPixmap>

#include <functional>

class QLabel;

namespace vantalo {

// Draws the picture for a device pixel ratio: a pixmap of logical size
// `size` with that ratio.
using DrawPicture = std::function<QPixmap(qreal dpr)>;

// An icon of one logical size whose pixmaps come from draw, for each scale
// (a view on a 2x screen asks for 2x). Disabled pixmaps are the style's
// greyed form of the drawn one.
QIcon DrawnIcon(QSize size, DrawPicture draw);

// Shows draw's picture in the label at the label's device pixel ratio, and
// draws it anew when that changes (another screen, another scale).
void ShowDrawnPicture(QLabel& label, DrawPicture draw);

} // namespace vantalo
