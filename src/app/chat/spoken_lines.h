#pragma once
// What a screen reader says of the chat while the focus stays where the
// player put it: private messages, highlights, buddies arriving and the
// results of the player's own actions, or every chat line, as the player
// chose ("Read aloud" in the settings).
//
// Screen readers speak text that arrives in a text view only when it came
// from a key the user pressed, so the lines are handed over as
// notifications: a small notification object of the main window takes the
// text as its name and reports that it is shown, which screen readers speak
// (and keep in their list of notifications) without moving the focus.
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

namespace vantalo {

// What is read aloud; the numbers are what is stored.
enum class ReadAloud { Nothing = 0, Important = 1, EveryLine = 2 };

// Whether assistive technology (a screen reader) listens to the program.
bool ScreenReaderListening();
// The choice when the player made none: the important lines with a screen
// reader, nothing without.
ReadAloud DefaultReadAloud();

class SpokenLines : public QWidget {
    Q_OBJECT
public:
    explicit SpokenLines(QWidget* parent);

    void SetMode(ReadAloud mode) { mode_ = mode; }
    ReadAloud Mode() const { return mode_; }

    // A chat line as shown (its text, without the timestamp): spoken when
    // every line is read.
    void Line(const QString& text);
    // Something the player should hear. lineToo: the same news is also a
    // chat line, which reading every line speaks already.
    void Important(const QString& text, bool lineToo);

    // The texts handed to the screen reader so far (the last ones).
    const QStringList& Said() const { return said_; }

private:
    void Say(const QString& text);

    ReadAloud mode_ = ReadAloud::Nothing;
    QStringList said_;
};

// The text a line of chat mark-up (or received text) shows, without its tags.
QString PlainText(std::string_view markup);

// Makes QAccessible see SpokenLines as a notification; once.
void InstallSpokenLinesAccessibility();

} // namespace vantalo
