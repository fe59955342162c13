#include "app/platform/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vantalo {

void QtPrompts::message(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
    QMessageBox::Icon qi = QMessageBox::Information;
    if (icon == Icon::Warning) qi = QMessageBox::Warning;
    if (icon == Icon::Error) qi = QMessageBox::Critical;
    if (icon == Icon::Question) qi = QMessageBox::Question;
    QMessageBox box(qi, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompts::confirm(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtPrompts::input(QWidget* parent, const QString& caption, const QString& prompt,
                      QString& value) {
    bool ok = false;
    QString got = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = got;
    return ok;
}

QString QtPrompts::openFile(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& start) {
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString QtPrompts::saveFile(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& start) {
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

bool QtPrompts::color(QWidget* parent, QColor& value) {
    QColor got = QColorDialog::getColor(value, parent);
    if (!got.isValid()) return false;
    value = got;
    return true;
}

} // namespace vantalo
