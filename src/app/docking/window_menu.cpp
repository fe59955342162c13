/*
 * Builds one menu from the handler's tool windows and keeps its check marks and enabled states in
 * step with them. The constructor goes over the windows twice, first for the show entries and then
 * for the dock-back entries, so each kind forms its own block. One string of used letters runs
 * through both passes. The set of entries is fixed at construction; Update only rereads the
 * windows' state, after each action here and whenever the menu is about to open.
 */
#include "app/docking/window_menu.h"

#include "app/docking/dock_handler.h"
#include "app/docking/dockable_form.h"

#include <QAction>
#include <QMenu>

namespace vantalo {

// With 'a' already used, "A & B" gives at = 4; the text doubles to "A && B", shift is 1, and the
// result is "A && &B".
QString WithMnemonic(const QString& text, QString& used) {
    // Letters are stored and compared in lower case, so a string passed in as `used` must hold
    // lower-case letters.
    auto freeAt = [&](qsizetype i) {
        return text.at(i).isLetter() && !used.contains(text.at(i).toLower());
    };
    qsizetype at = -1;
    for (qsizetype i = 0; i < text.size() && at < 0; ++i)
        if ((i == 0 || text.at(i - 1).isSpace()) && freeAt(i)) at = i;
    for (qsizetype i = 0; i < text.size() && at < 0; ++i)
        if (freeAt(i)) at = i;
    QString plain = text;
    plain.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (at < 0) return plain;
    used += text.at(at).toLower();
    // Doubled ampersands before the letter move it along.
    const qsizetype shift = text.left(at).count(QLatin1Char('&'));
    return plain.insert(at + shift, QLatin1Char('&'));
}

TWindowMenu::TWindowMenu(QMenu* menu, TDockHandler& handler)
    : QObject(menu), menu_(menu), handler_(handler) {
    // The fixed entry keeps its letter whatever the windows are called.
    QString used = QStringLiteral("r");
    for (TDockableForm* form : handler_.Forms()) {
        QAction* show = menu_->addAction(WithMnemonic(form->windowTitle(), used));
        show->setObjectName(QStringLiteral("Show_") + form->objectName());
        show->setCheckable(true);
        // Qt emits triggered for a user's choice but not for setChecked, so Update can set the
        // marks without showing or hiding anything.
        connect(show, &QAction::triggered, this, [this, form](bool checked) {
            if (checked) {
                form->show();
                form->raise(); // the current tab of its group
            } else {
                form->hide();
            }
            Update();
        });
        // The dock-back action stays null until the second pass, so Update must not run before
        // that pass is done.
        entries_.push_back({form, show, nullptr});
    }
    menu_->addSeparator();
    // By reference, so that the new action lands in the stored entry.
    for (Entry& entry : entries_) {
        TDockableForm* form = entry.form;
        entry.dockBack = menu_->addAction(
            WithMnemonic(QStringLiteral("Dock %1 back").arg(form->windowTitle()), used));
        entry.dockBack->setObjectName(QStringLiteral("DockBack_") + form->objectName());
        connect(entry.dockBack, &QAction::triggered, this, [this, form] {
            handler_.DockBack(form);
            Update();
        });
    }
    menu_->addSeparator();
    reset_ = menu_->addAction(QStringLiteral("&Reset layout"));
    reset_->setObjectName(QStringLiteral("Resetlayout1"));
    connect(reset_, &QAction::triggered, this, [this] {
        handler_.ResetLayout();
        Update();
    });
    connect(menu_, &QMenu::aboutToShow, this, &TWindowMenu::Update);
    Update();
}

const TWindowMenu::Entry* TWindowMenu::Find(const TDockableForm* form) const {
    for (const Entry& entry : entries_)
        if (entry.form == form) return &entry;
    return nullptr;
}

QAction* TWindowMenu::ShowAction(const TDockableForm* form) const {
    const Entry* entry = Find(form);
    return entry ? entry->show : nullptr;
}

QAction* TWindowMenu::DockBackAction(const TDockableForm* form) const {
    const Entry* entry = Find(form);
    return entry ? entry->dockBack : nullptr;
}

void TWindowMenu::Update() {
    for (const Entry& entry : entries_) {
        // isHidden is true only for a window hidden itself, not for one whose parent is not on
        // screen yet.
        entry.show->setChecked(!entry.form->isHidden());
        entry.dockBack->setEnabled(handler_.PanelOf(entry.form) == nullptr);
    }
}

} // namespace vantalo
