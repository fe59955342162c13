#include "app/platform/drawn_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>

namespace vantalo {

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QSize size, DrawPicture draw) : size_(size), draw_(std::move(draw)) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size.width() >= size_.width() && size.height() >= size_.height()) return size_;
        return size_.scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }

    // A size in device pixels: QIcon asks for the logical size times the
    // screen's ratio. Big enough, the picture is drawn at that ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const qreal fit = std::min(qreal(size.width()) / size_.width(),
                                   qreal(size.height()) / size_.height());
        if (fit >= 1) return at(fit, mode);
        return at(1, mode).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    // size in device pixels, scale the ratio it is for.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (!(scale > 0)) scale = 1;
        const QSizeF logical = QSizeF(size) / scale;
        if (logical.width() >= size_.width() && logical.height() >= size_.height())
            return at(scale, mode);
        QPixmap pm = pixmap(size, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pm = scaledPixmap(rect.size() * dpr, mode, state, dpr);
        // On whole pixels: between two the picture would blur.
        const QSize s = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(rect.x() + (rect.width() - s.width()) / 2,
                            rect.y() + (rect.height() - s.height()) / 2, pm);
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("vantalo-drawn"); }

private:
    QPixmap at(qreal scale, QIcon::Mode mode) {
        QPixmap& pm = drawn_[scale];
        if (pm.isNull()) pm = draw_(scale);
        if (mode != QIcon::Disabled) return pm;
        QStyleOption opt;
        opt.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
    }

    QSize size_;
    DrawPicture draw_;
    std::map<qreal, QPixmap> drawn_;
};

// Keeps a label's picture at the label's density: checked before each
// painting, so whatever changed the density (a move to another screen, a
// new scale) the next painting is sharp.
class DrawnPictureKeeper : public QObject {
public:
    DrawnPictureKeeper(QLabel& label, DrawPicture draw)
        : QObject(&label), label_(label), draw_(std::move(draw)) {
        label.installEventFilter(this);
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &label_ && event->type() == QEvent::Paint) refresh();
        return false;
    }

private:
    void refresh() {
        const qreal dpr = label_.devicePixelRatioF();
        if (dpr == dpr_) return;
        dpr_ = dpr;
        label_.setPixmap(draw_(dpr));
    }

    QLabel& label_;
    DrawPicture draw_;
    qreal dpr_ = 0;
};

} // namespace

QIcon DrawnIcon(QSize size, DrawPicture draw) {
    return QIcon(new DrawnIconEngine(size, std::move(draw)));
}

void ShowDrawnPicture(QLabel& label, DrawPicture draw) {
    new DrawnPictureKeeper(label, std::move(draw));
}

} // namespace vantalo
