#include "app/chat/spoken_lines.h"

#include "app/chat/chat_log_accessible.h"
#include "app/platform/wire.h"
#include "core/chat/markup.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantalo {

namespace {

// Texts kept for Said(): enough to look back a little.
constexpr int kKeptSaid = 50;

QAccessibleInterface* SpokenLinesFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vantalo::SpokenLines") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

QString PlainText(std::string_view markup) { return fromWire(ParseMarkup(markup).text); }

bool ScreenReaderListening() { return AssistiveTechnologyListening(); }

ReadAloud DefaultReadAloud() {
    return ScreenReaderListening() ? ReadAloud::Important : ReadAloud::Nothing;
}

void InstallSpokenLinesAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(SpokenLinesFactory);
        return true;
    }();
    (void)installed;
}

SpokenLines::SpokenLines(QWidget* parent) : QWidget(parent) {
    InstallSpokenLinesAccessibility();
    setObjectName(QStringLiteral("SpokenLines"));
    // Shown, so screen readers take it as present, but it draws nothing,
    // takes no clicks and no focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    setAccessibleDescription(QStringLiteral("What was last read aloud"));
}

void SpokenLines::Line(const QString& text) {
    if (mode_ == ReadAloud::EveryLine) Say(text);
}

void SpokenLines::Important(const QString& text, bool lineToo) {
    if (mode_ == ReadAloud::Important || (mode_ == ReadAloud::EveryLine && !lineToo)) Say(text);
}

void SpokenLines::Say(const QString& text) {
    const QString spoken = text.simplified();
    if (spoken.isEmpty()) return;
    said_.append(spoken);
    if (said_.size() > kKeptSaid) said_.removeFirst();
    setAccessibleName(spoken);
    // "Shown" is what a screen reader speaks a notification on.
    if (!AssistiveTechnologyListening()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace vantalo
