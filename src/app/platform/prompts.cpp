/*
 * Shows Qt's modal dialogs and turns their results into plain returns: a bool, a path, or a value
 * changed through its reference. Each call blocks until the dialog closes, and a cancelled one
 * leaves the caller's value untouched. Message, question and input texts are forced to plain text
 * before the dialog is shown.
 */
#include "app/platform/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace vantalo {

void QtPrompts::message(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
    QMessageBox::Icon qi = QMessageBox::Information;
    if (icon == Icon::Warning) qi = QMessageBox::Warning;
    if (icon == Icon::Error) qi = QMessageBox::Critical;
    if (icon == Icon::Question) qi = QMessageBox::Question;
    QMessageBox box(qi, caption, text, QMessageBox::Ok, parent);
    // Texts carry what servers, the lobby and players send: never mark-up.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPrompts::confirm(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // Anything but Yes, such as closing the box, counts as no.
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::input(QWidget* parent, const QString& caption, const QString& prompt,
                      QString& value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // QInputDialog has no text format setting of its own, so the labels inside it are found and
    // set.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
}

QString QtPrompts::openFile(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& start) {
    // Qt takes the start path before the filter; both are QString, so a swap would still compile.
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString QtPrompts::saveFile(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& start) {
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

bool QtPrompts::color(QWidget* parent, QColor& value) {
    QColor got = QColorDialog::getColor(value, parent);
    // A cancelled colour dialog returns an invalid colour.
    if (!got.isValid()) return false;
    value = got;
    return true;
}

} // namespace vantalo
