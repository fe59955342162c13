#pragma once
// Paints a cell's picture (a QPixmap in the decoration role) at its own size,
// left in the cell and centred in height, so narrow columns show a whole flag
// and wide ones a whole insignia; text cells are painted as usual. A cell
// that names its picture by number (kPictureRole) gets it drawn at the
// pixel ratio of the screen it is painted on.
#include <QPixmap>
#include <QStyledItemDelegate>

namespace vantalo {

// The number of the cell's picture in the view's picture set.
inline constexpr int kPictureRole = Qt::UserRole + 40;

class PictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // picture: the view's picture set, a number drawn for a pixel ratio.
    using Pictures = QPixmap (*)(int number, qreal dpr);
    PictureDelegate(Pictures pictures, QObject* parent)
        : QStyledItemDelegate(parent), pictures_(pictures) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Pictures pictures_;
};

} // namespace vantalo
