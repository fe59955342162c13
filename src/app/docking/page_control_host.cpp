#include "app/docking/page_control_host.h"

#include "app/docking/dock_handler.h"
#include "app/docking/dockable_form.h"
#include "app/platform/screen_fit.h"
#include "app/platform/wire.h"
#include "core/docking/layout_text.h"

#include <QDataStream>
#include <QIODevice>
#include <QMainWindow>
#include <QTabBar>

#include <algorithm>

namespace vantalo {

namespace {

int TabPosNumber(QTabWidget::TabPosition pos) {
    switch (pos) {
    case QTabWidget::South:
        return 1;
    case QTabWidget::West:
        return 2;
    case QTabWidget::East:
        return 3;
    default:
        return 0;
    }
}

// Reverses TabPosNumber(); a number outside 1 to 3 gives North, like a stored 0.
QTabWidget::TabPosition TabPositionOf(int number) {
    switch (number) {
    case 1:
        return QTabWidget::South;
    case 2:
        return QTabWidget::West;
    case 3:
        return QTabWidget::East;
    default:
        return QTabWidget::North;
    }
}

// A floating tab group can only come from the main window's own state: the
// current state is saved, the group's section appended in the same format,
// and the whole restored. The tool windows are taken out of the layout first
// so that only the new section places them.
bool RestoreFloatingGroup(QMainWindow* owner, const std::vector<TDockableForm*>& members,
                          int activeIndex, const QRect& bounds) {
    for (TDockableForm* form : members)
        owner->removeDockWidget(form);
    QByteArray state = owner->saveState();
    QDataStream out(&state, QIODevice::Append);
    // The stream version decides how QRect and QString are encoded, so it has to agree with the
    // state being extended.
    out.setVersion(QDataStream::Qt_5_0);
    const uchar floatingTabMarker = 0xf9, tabMarker = 0xfa, widgetMarker = 0xfb;
    const uchar visibleFlag = 1;
    out << floatingTabMarker << bounds;
    // Field widths matter: the index and the count are written as 32-bit integers, the orientation
    // as one byte. A changed type would shift everything read after it.
    out << tabMarker << activeIndex << uchar(Qt::Horizontal) << int(members.size());
    for (TDockableForm* form : members)
        out << widgetMarker << form->objectName() << visibleFlag << 0 << -1 << 0 << 0;
    // False means Qt did not accept the state; LoadLayout() then floats the forms one by one.
    return owner->restoreState(state);
}

} // namespace

TPageControlHost::TPageControlHost(const QString& name, QMainWindow* owner)
    : QObject(owner), owner_(owner) {
    setObjectName(name);
    handler_ = GetDockHandler(owner);
    handler_->RegisterHost(this);
}

TPageControlHost::~TPageControlHost() {
    if (handler_)
        handler_->UnregisterHost(this);
}

// Tries the plain name, then _1, _2 and so on, taking the first free one: with PageControlHost and
// PageControlHost_2 present, the result is PageControlHost_1. The search covers all objects below
// the owner, not just hosts.
QString TPageControlHost::NewHostName(QMainWindow* owner) {
    const QString base = "PageControlHost";
    auto inUse = [owner](const QString& name) {
        return owner->findChild<QObject*>(name) != nullptr;
    };
    if (!inUse(base))
        return base;
    for (int i = 1;; ++i) {
        QString name = QString("%1_%2").arg(base).arg(i);
        if (!inUse(name))
            return name;
    }
}

// Falls back to the first member when no tab is marked active; null for an empty group.
TDockableForm* TPageControlHost::ActiveForm() const {
    if (active_)
        return active_;
    return members_.empty() ? nullptr : members_.front();
}

QString TPageControlHost::Caption() const {
    TDockableForm* form = ActiveForm();
    return form ? form->windowTitle() : caption_;
}

// The first member speaks for the group. An empty group counts as floating, as it sits in no
// panel.
bool TPageControlHost::IsFloating() const {
    if (members_.empty())
        return true;
    TDockableForm* form = members_.front();
    return form->isWindow() || form->parentWidget() != owner_;
}

bool TPageControlHost::IsVisible() const {
    // Tests isHidden() rather than isVisible(), so the group still counts as visible while the
    // main window itself is not shown.
    return std::any_of(members_.begin(), members_.end(),
                       [](TDockableForm* f) { return !f->isHidden(); });
}

QRect TPageControlHost::ScreenBounds() const {
    TDockableForm* form = ActiveForm();
    if (!form)
        return {};
    QWidget* site = form->parentWidget();
    // Several tabs floating together share a window of Qt's own, whose frame is the group's
    // bounds. Otherwise the form and its tab bar are joined in screen coordinates.
    if (site && site != owner_ && site->isWindow())
        return site->frameGeometry();
    QRect r = form->ScreenBounds();
    if (QTabBar* bar = FindGroupTabBar(form))
        r = r.united(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    return r;
}

void TPageControlHost::SetGroup(std::vector<TDockableForm*> members, TDockableForm* active) {
    members_ = std::move(members);
    active_ = active;
    // Remembered so that Caption() still has a title once the group is empty.
    if (active_)
        caption_ = active_->windowTitle();
    if (QWidget* site = members_.empty() ? nullptr : members_.front()->parentWidget())
        if (site != owner_ && site->isWindow())
            site->setWindowTitle(Caption());
}

void TPageControlHost::Dissolve() {
    members_.clear();
    active_ = nullptr;
}

std::string TPageControlHost::SaveLayout() const {
    HostLayout l;
    for (TDockableForm* form : members_)
        l.DockedControls.push_back({form->objectName().toStdString(), form->SaveLayout()});
    // LoadLayout() compares this with titles converted by the same toWire(), so both sides must
    // keep using it.
    l.ActivePage = members_.empty() ? std::string() : toWire(Caption());
    QRect r = ScreenBounds();
    l.Left = r.left();
    l.Top = r.top();
    l.Width = members_.empty() ? 0 : r.width();
    l.Height = members_.empty() ? 0 : r.height();
    // A floating group keeps the side it was loaded with; a docked one has
    // the side of its area.
    l.TabPos = tabPos_;
    if (!members_.empty() && !IsFloating())
        l.TabPos = TabPosNumber(owner_->tabPosition(owner_->dockWidgetArea(members_.front())));
    l.Visible = IsVisible();
    l.Floating = members_.empty() || IsFloating();
    return WriteHostLayout(l);
}

void TPageControlHost::LoadLayout(const std::string& text) {
    HostLayout l = ReadHostLayout(text);
    TDockHandler* handler = GetDockHandler(owner_);
    tabPos_ = l.TabPos >= 0 && l.TabPos <= 3 ? l.TabPos : 0;
    members_.clear();
    active_ = nullptr;
    for (const NamedText& item : l.DockedControls) {
        TDockableForm* form = handler->FindForm(item.name);
        if (!form || std::find(members_.begin(), members_.end(), form) != members_.end())
            continue;
        form->LoadLayout(item.text);
        members_.push_back(form);
    }
    // The last tab whose caption matches exactly wins.
    for (TDockableForm* form : members_)
        if (toWire(form->windowTitle()) == l.ActivePage)
            active_ = form;
    if (members_.empty())
        return;
    if (!l.Visible) {
        for (TDockableForm* form : members_)
            form->hide();
        return;
    }
    if (!l.Floating)
        return; // the panel's arrangement docks the group
    // Saved on a screen that may be smaller now, or gone.
    const QRect bounds = FitRectToScreens(QRect(l.Left, l.Top, l.Width, l.Height));
    // No saved tab matched: the first, which tabbing keeps current.
    auto it = std::find(members_.begin(), members_.end(), ActiveForm());
    int activeIndex = static_cast<int>(it - members_.begin());
    if (members_.size() > 1 && RestoreFloatingGroup(owner_, members_, activeIndex, bounds)) {
        for (TDockableForm* form : members_)
            form->show();
        SetGroup(members_, members_[activeIndex]);
        return;
    }
    // A single tool window (or a group Qt would not take) floats on its own.
    for (TDockableForm* form : members_) {
        form->FloatAt(bounds);
        form->show();
    }
}

void TPageControlHost::TabifyOnto(TDockableForm* anchor) {
    // The tabs go on the side they were on when the layout was saved.
    const Qt::DockWidgetArea area = owner_->dockWidgetArea(anchor);
    // Qt keeps the tab side per area, not per group, so this also affects other groups docked in
    // the same area.
    if (area != Qt::NoDockWidgetArea) owner_->setTabPosition(area, TabPositionOf(tabPos_));
    for (TDockableForm* form : members_) {
        if (form == anchor)
            continue;
        form->DockAsTab(anchor);
    }
    // Shown after the tabbing, so that the forms appear in their final place.
    for (TDockableForm* form : members_)
        form->ShowPending();
    // Without a saved tab that matched, the tab the docking made current stays.
    if (active_)
        active_->raise();
}

// Relies on Qt storing each dock widget's address in its tab's data. The parent is the main window
// for a docked group and the group's own window for a floating one, so both are found the same
// way. Null means the form is in no tab bar.
QTabBar* FindGroupTabBar(TDockableForm* form) {
    QWidget* site = form->parentWidget();
    if (!site)
        return nullptr;
    const quintptr id = reinterpret_cast<quintptr>(form);
    // Searching direct children alone leaves out tab bars that belong to a tool window's content.
    for (QTabBar* bar : site->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabData(i).value<quintptr>() == id)
                return bar;
    }
    return nullptr;
}

} // namespace vantalo
