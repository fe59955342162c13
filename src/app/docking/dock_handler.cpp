#include "app/docking/dock_handler.h"

#include "app/docking/dockable_form.h"

#include <QMainWindow>

#include <algorithm>

namespace vantalo {

TDockHandler::TDockHandler(QMainWindow* owner) : QObject(owner), owner_(owner) {
    setObjectName("DockHandler");
}

TDockHandler::~TDockHandler() = default;

void TDockHandler::RegisterForm(TDockableForm* form) {
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TDockHandler::UnregisterForm(TDockableForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

void TDockHandler::FormShown(TDockableForm*) { ArrangePanels(); }

void TDockHandler::FormHidden(TDockableForm*) { ArrangePanels(); }

void TDockHandler::ArrangePanels() {
    if (updateCount_ > 0) return;
    if (OnArranged) OnArranged();
}

void TDockHandler::EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
    if (updateCount_ == 0) ArrangePanels();
}

TDockHandler* FindDockHandler(QMainWindow* owner) {
    if (!owner) return nullptr;
    return owner->findChild<TDockHandler*>(QString(), Qt::FindDirectChildrenOnly);
}

TDockHandler* GetDockHandler(QMainWindow* owner) {
    if (TDockHandler* handler = FindDockHandler(owner)) return handler;
    return new TDockHandler(owner);
}

} // namespace vantalo
