/*
 * Passes each event to Qt and turns an exception escaping its handler into one call of the
 * installed hook, or of the fallback while that hook is empty.
 */
#include "app/platform/application.h"

#include "app/platform/system_locale.h"
#include "app/platform/wire.h"

#include <QMetaObject>

#include <exception>
#include <typeinfo>

namespace vantalo {

VantaloApplication::VantaloApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The timestamps' locale specifiers follow the user's LC_TIME.
    SetSystemLocaleFormats(LocaleFormatsOfCLocale(""));
    installEventFilter(&popupEscape_);
}

VantaloApplication* VantaloApplication::Instance() {
    return qobject_cast<VantaloApplication*>(QCoreApplication::instance());
}

bool VantaloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        const ErrorHook& h = hook_ ? hook_ : fallback_;
        if (!h) throw;
        const QString type =
            receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
        // An exception thrown by the hook itself is not caught by the clause below and leaves
        // notify.
        h(fromWire(e.what()), type);
    } catch (...) {
        const ErrorHook& h = hook_ ? hook_ : fallback_;
        if (!h) throw;
        const QString type =
            receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
        h(QStringLiteral("Unknown error"), type);
    }
    // Reached only after a hook has run; the event then counts as not handled.
    return false;
}

} // namespace vantalo
