#pragma once
// Every modal question the program asks goes through Prompts, so tests can
// answer them without a dialog ever blocking.
#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantalo {

class Prompts {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;

    // A message box with an OK button.
    virtual void message(QWidget* parent, const QString& caption, const QString& text,
                         Icon icon = Icon::Information) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // An input box; false when cancelled.
    virtual bool input(QWidget* parent, const QString& caption, const QString& prompt,
                       QString& value) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& start = {}) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& start = {}) = 0;
    // The colour dialog; false when cancelled.
    virtual bool color(QWidget* parent, QColor& value) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts {
public:
    void message(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    bool confirm(QWidget* parent, const QString& caption, const QString& text) override;
    bool input(QWidget* parent, const QString& caption, const QString& prompt,
               QString& value) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& start) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& start) override;
    bool color(QWidget* parent, QColor& value) override;
};

} // namespace vantalo
