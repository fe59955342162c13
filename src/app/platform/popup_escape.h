#pragma once
// Escape in an open drop-down list closes the list and nothing else. Some
// platforms (Qt's Wayland plug-in) deliver the same press again, as a key
// repeat or a second press of the same time, to the window under the list
// once the list has closed; a dialog takes that for its own Escape and
// closes. This application-wide filter lets the list have the press and
// swallows its echoes until the key is released.
#include <QObject>

namespace vantalo {

class PopupEscapeFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed_ = false;   // an Escape press went to an open list
    quint64 pressTime_ = 0; // that press's time stamp
};

} // namespace vantalo
