#pragma once
// The notification-area icon: hidden while the main window shows, a balloon
// for news, and a blink that cycles two pictures once a second until clicked.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>

namespace vantalo {

class TTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TTrayIcon(QObject* parent = nullptr);

    // Whether the desktop has a tray to minimise into. Replaceable so the
    // tray path can run on a desktop without one.
    std::function<bool()> TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

    void SetVisible(bool on);
    bool Visible() const { return visible_; }

    // Title "Vantalo", information icon, 10 seconds.
    void ShowBalloon(const QString& text);
    const QString& LastBalloon() const { return lastBalloon_; }

    void StartBlink();
    void StopBlink();
    bool Blinking() const { return cycle_.isActive(); }
    // Back to the first picture (the resting one).
    void ResetPicture();
    int PictureIndex() const { return picture_; }

    // A click (or double click) on the icon or its balloon, or "Restore"
    // in its menu. Both run from the event loop, after the click's signal
    // has returned.
    std::function<void()> OnClick;
    // "Quit" in the icon's menu.
    std::function<void()> OnQuit;
    // The icon's context menu: "Restore", "Quit".
    QMenu* Menu() const { return menu_.get(); }
    // The platform icon, whose signals a click raises.
    QSystemTrayIcon& Icon() { return icon_; }

private:
    void Step();
    void Later(std::function<void()> TTrayIcon::*handler);

    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon icon_;
    QTimer cycle_;
    int picture_ = 0;
    bool visible_ = false;
    QString lastBalloon_;
};

} // namespace vantalo
