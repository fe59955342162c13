#pragma once
// The application object. Its notify() is the program-wide error hook: an
// exception that escapes an event handler becomes one report instead of
// ending the program.
#include "app/platform/popup_escape.h"

#include <QApplication>

#include <functional>

namespace vantalo {

class VantaloApplication : public QApplication {
    Q_OBJECT
public:
    // message: what() of the failure; typeName: the class of the object whose
    // event was being handled.
    using ErrorHook = std::function<void(const QString& message, const QString& typeName)>;

    VantaloApplication(int& argc, char** argv);

    // The hook the main window installs while it exists. Without one the
    // fallback handles the error; without a fallback the error propagates.
    void SetErrorHook(ErrorHook hook) { hook_ = std::move(hook); }
    bool HasErrorHook() const { return static_cast<bool>(hook_); }
    void SetFallbackHook(ErrorHook hook) { fallback_ = std::move(hook); }

    // The running application when it is ours, else nullptr.
    static VantaloApplication* Instance();

    bool notify(QObject* receiver, QEvent* event) override;

    // Installed on the application from the start: Escape in an open
    // drop-down list closes only the list.
    PopupEscapeFilter& PopupEscape() { return popupEscape_; }

private:
    PopupEscapeFilter popupEscape_;
    ErrorHook hook_;
    ErrorHook fallback_;
};

} // namespace vantalo
