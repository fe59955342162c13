/*
 * Draws cells whose decoration is a QPixmap and hands the others to QStyledItemDelegate. paint()
 * lets the style draw the cell without its decoration, then puts the picture on top, while
 * sizeHint() reserves room with the same margin. The two must agree on kMargin and on logical
 * picture sizes.
 */
#include "app/lobby/picture_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace vantalo {

namespace {
constexpr int kMargin = 2;
}

void PictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QVariant picture = index.data(Qt::DecorationRole);
    if (picture.typeId() != QMetaType::QPixmap) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With the icon and its feature flag gone, the style neither paints the picture a second time
    // nor leaves a gap for it.
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background and selection as the view draws them, then the picture.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QPixmap pm = qvariant_cast<QPixmap>(picture);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QVariant number = index.data(kPictureRole);
    // A null redraw keeps the model's own pixmap, so an unknown number still shows something.
    if (pictures_ && number.isValid() && dpr != pm.devicePixelRatio()) {
        const QPixmap sharp = pictures_(number.toInt(), dpr);
        if (!sharp.isNull()) pm = sharp;
    }
    // On whole pixels: a picture between two would be drawn blurred.
    const int height = qRound(pm.deviceIndependentSize().height());
    const QRect r = opt.rect;
    painter->save();
    // Without the clip, a picture wider than its column would spill into the next cell.
    painter->setClipRect(r);
    painter->drawPixmap(QPoint(r.left() + kMargin, r.top() + (r.height() - height) / 2), pm);
    painter->restore();
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QVariant picture = index.data(Qt::DecorationRole);
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    if (picture.typeId() == QMetaType::QPixmap) {
        const QPixmap pm = qvariant_cast<QPixmap>(picture);
        // A 16x11 flag asks for at least 20x12.
        hint = hint.expandedTo(pm.deviceIndependentSize().toSize() + QSize(2 * kMargin, 1));
    }
    return hint;
}

} // namespace vantalo
