#include "app/platform/tray.h"

#include "app/platform/app_pictures.h"
#include "app/platform/plain_text.h"

namespace vantalo {

TTrayIcon::TTrayIcon(QObject* parent) : QObject(parent) {
    icon_.setIcon(TrayPicture(0));
    icon_.setToolTip(QStringLiteral("Vantalo"));
    menu_ = std::make_unique<QMenu>();
    menu_->setObjectName(QStringLiteral("pmTray"));
    // Every click is handled after the signal that reports it has returned:
    // the handlers hide the icon and the balloon, and the icon's own widget
    // (or the balloon being clicked) must not go while it is still on the
    // stack.
    connect(menu_->addAction(QStringLiteral("Restore")), &QAction::triggered, this,
            [this] { Later(&TTrayIcon::OnClick); });
    connect(menu_->addAction(QStringLiteral("Quit")), &QAction::triggered, this,
            [this] { Later(&TTrayIcon::OnQuit); });
    icon_.setContextMenu(menu_.get());
    cycle_.setInterval(1000);
    connect(&cycle_, &QTimer::timeout, this, &TTrayIcon::Step);
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Context) return;
                Later(&TTrayIcon::OnClick);
            });
    connect(&icon_, &QSystemTrayIcon::messageClicked, this,
            [this] { Later(&TTrayIcon::OnClick); });
}

void TTrayIcon::Later(std::function<void()> TTrayIcon::*handler) {
    QMetaObject::invokeMethod(
        this,
        [this, handler] {
            if (const auto& h = this->*handler) h();
        },
        Qt::QueuedConnection);
}

void TTrayIcon::SetVisible(bool on) {
    visible_ = on;
    icon_.setVisible(on && TrayAvailable());
}

void TTrayIcon::ShowBalloon(const QString& text) {
    lastBalloon_ = text;
    icon_.showMessage(QStringLiteral("Vantalo"), BalloonText(text), QSystemTrayIcon::Information,
                      10000);
}

void TTrayIcon::StartBlink() {
    if (!cycle_.isActive()) cycle_.start();
}

void TTrayIcon::StopBlink() { cycle_.stop(); }

void TTrayIcon::ResetPicture() {
    picture_ = 0;
    icon_.setIcon(TrayPicture(0));
}

void TTrayIcon::Step() {
    picture_ = (picture_ + 1) % 2;
    icon_.setIcon(TrayPicture(picture_));
}

} // namespace vantalo
