/*
 * Answers the program's dialogs without showing any window. Each override first appends an Asked
 * entry, then takes the front of the matching answer queue, so a test fills the queues before the
 * action that asks and reads the entries afterwards.
 */
#pragma once
// Prompts for tests: records every question and answers from queues.
#include "app/platform/prompts.h"

#include <QList>
#include <deque>

namespace vantalo {

class TestPrompts : public Prompts {
public:
    struct Asked {
        QString kind; // "message", "confirm", "input", "open", "save", "color"
        QString caption;
        QString text;
    };
    // In the order asked; entries are added even when the answer is a cancel, and nothing here
    // clears them.
    QList<Asked> asked;

    std::deque<bool> confirmAnswers;       // default: true (Yes)
    // A cancel leaves the caller's value as it was.
    std::deque<QString> inputAnswers;      // empty queue: cancelled
    // Shared by openFile and saveFile, so queue the paths in the order the two will be called.
    std::deque<QString> fileAnswers;       // empty queue: cancelled
    std::deque<QColor> colorAnswers;       // empty queue: cancelled

    void message(QWidget*, const QString& caption, const QString& text, Icon) override {
        asked.append({"message", caption, text});
    }
    bool confirm(QWidget*, const QString& caption, const QString& text) override {
        asked.append({"confirm", caption, text});
        if (confirmAnswers.empty()) return true;
        bool a = confirmAnswers.front();
        confirmAnswers.pop_front();
        return a;
    }
    bool input(QWidget*, const QString& caption, const QString& prompt, QString& value) override {
        asked.append({"input", caption, prompt});
        if (inputAnswers.empty()) return false;
        value = inputAnswers.front();
        inputAnswers.pop_front();
        return true;
    }
    QString openFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        asked.append({"open", caption, {}});
        return next(fileAnswers);
    }
    QString saveFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        asked.append({"save", caption, {}});
        return next(fileAnswers);
    }
    bool color(QWidget*, QColor& value) override {
        asked.append({"color", {}, {}});
        if (colorAnswers.empty()) return false;
        value = colorAnswers.front();
        colorAnswers.pop_front();
        return true;
    }

private:
    // An empty string means cancelled, so queueing one cancels a single dialog while later answers
    // stay in line.
    static QString next(std::deque<QString>& q) {
        if (q.empty()) return {};
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

} // namespace vantalo
