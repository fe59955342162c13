#pragma once
// Paints a cell's picture (a QPixmap in the decoration role) at its own size,
// left in the cell and centred in height, so narrow columns show a whole flag
// and wide ones a whole insignia; text cells are painted as usual.
#include <QStyledItemDelegate>

namespace vantalo {

class PictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vantalo
