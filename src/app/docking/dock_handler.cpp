/*
 * Keeps the registered tool windows, panels and tab hosts of one main window in step with Qt's
 * docking. Window events enter through FormMoved, FormShown, FormHidden and FormResized; all but
 * the last start a short timer that ends in ArrangePanels, where SyncHosts matches the hosts to
 * Qt's tab bars. Loading runs the other way: windows are parked, old hosts deleted, and the text
 * is handed out to windows, hosts and panels by name. Two pieces of shared state steer this:
 * updateCount_ holds back arranging, and LayoutLoading keeps SyncHosts and the automatic sizing
 * away from a half-built layout.
 */
#include "app/docking/dock_handler.h"

#include "app/docking/dock_panel.h"
#include "app/docking/dockable_form.h"
#include "app/docking/page_control_host.h"
#include "core/docking/layout_text.h"
#include "core/settings/registry_data.h"
#include "core/text/name_value.h"

#include <QMainWindow>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <set>

namespace vantalo {

namespace {

template <typename T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The first match in registration order wins when names differ only in letter case; null when none
// matches.
template <typename T> T* FindNamed(const std::vector<T*>& list, std::string_view name) {
    for (T* item : list)
        if (SameTextAscii(item->objectName().toStdString(), name))
            return item;
    return nullptr;
}

// Any component of the owner by name, as a layout item may name one of
// another kind.
QObject* FindComponent(QObject* owner, std::string_view name) {
    // findChildren descends the whole object tree, so a widget nested deep inside the main window
    // can match too.
    for (QObject* child : owner->findChildren<QObject*>())
        if (SameTextAscii(child->objectName().toStdString(), name))
            return child;
    return nullptr;
}

} // namespace

TDockHandler::TDockHandler(QMainWindow* owner)
    : QObject(owner), owner_(owner), tmrArrange_(new QTimer(this)) {
    setObjectName("DockHandler");
    // Qt finishes a drop or an undock before the handler looks at the result.
    tmrArrange_->setSingleShot(true);
    tmrArrange_->setInterval(1);
    connect(tmrArrange_, &QTimer::timeout, this, &TDockHandler::ArrangePanels);
    // Switching tabs moves no window, so no form signal reports it; the host still has to learn
    // its new active tab.
    connect(owner, &QMainWindow::tabifiedDockWidgetActivated, this,
            [this](QDockWidget*) { ScheduleArrange(); });
}

TDockHandler::~TDockHandler() = default;

// A second registration must stop before the connects: Qt would connect again and run FormMoved
// twice per signal.
void TDockHandler::RegisterForm(TDockableForm* form) {
    if (std::find(forms_.begin(), forms_.end(), form) != forms_.end())
        return;
    forms_.push_back(form);
    connect(form, &QDockWidget::dockLocationChanged, this, [this, form] { FormMoved(form); });
    connect(form, &QDockWidget::topLevelChanged, this, [this, form] { FormMoved(form); });
}

// Both maps are keyed by the form's address, and the form's destructor calls this, so the entries
// must go before the address can be reused by another window.
void TDockHandler::UnregisterForm(TDockableForm* form) {
    Remove(forms_, form);
    placement_.erase(form);
    lastPanel_.erase(form);
    disconnect(form, nullptr, this, nullptr);
}

void TDockHandler::RegisterPanel(TDockPanel* panel) {
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end())
        panels_.push_back(panel);
}

// The forms stay in the maps with a null panel; LastPanelOf reads that null as "never docked" and
// falls back to the default panel.
void TDockHandler::UnregisterPanel(TDockPanel* panel) {
    Remove(panels_, panel);
    for (auto* places : {&placement_, &lastPanel_})
        for (auto& [form, where] : *places)
            if (where == panel)
                where = nullptr;
}

// A null panel is recorded as the present place only. The last real panel survives while the
// window floats, which is what lets DockBack find it.
void TDockHandler::Place(const TDockableForm* form, TDockPanel* panel) {
    placement_[form] = panel;
    if (panel)
        lastPanel_[form] = panel;
}

void TDockHandler::RegisterHost(TPageControlHost* host) {
    if (std::find(hosts_.begin(), hosts_.end(), host) == hosts_.end())
        hosts_.push_back(host);
}

void TDockHandler::UnregisterHost(TPageControlHost* host) {
    Remove(hosts_, host);
}

TDockableForm* TDockHandler::FindForm(std::string_view name) const {
    return FindNamed(forms_, name);
}

TDockPanel* TDockHandler::FindPanel(std::string_view name) const {
    return FindNamed(panels_, name);
}

TPageControlHost* TDockHandler::FindHost(std::string_view name) const {
    return FindNamed(hosts_, name);
}

TPageControlHost* TDockHandler::HostOf(const TDockableForm* form) const {
    for (TPageControlHost* host : hosts_) {
        const auto& members = host->Members();
        if (std::find(members.begin(), members.end(), form) != members.end())
            return host;
    }
    return nullptr;
}

TDockPanel* TDockHandler::PanelOf(const TDockableForm* form) const {
    // While the main window is torn down its dock layout is already gone.
    if (!owner_->layout())
        return nullptr;
    // A floating window is a window of its own; one in a floating tab group is not, but its parent
    // is the group's window instead of the main window. Both count as docked nowhere.
    if (form->isWindow() || form->parentWidget() != owner_)
        return nullptr;
    Qt::DockWidgetArea area = owner_->dockWidgetArea(const_cast<TDockableForm*>(form));
    for (TDockPanel* panel : panels_)
        if (panel->Area() == area)
            return panel;
    return nullptr;
}

// A tool window alone in its panel: not tabbed with another shown one.
static bool AloneInPanel(QMainWindow* owner, TDockPanel* panel, TDockableForm* form) {
    // A tab group counts as one unit, so two tabbed windows also give 1 here; the loop below tells
    // them from a single window.
    if (panel->VisibleUnitCount() != 1)
        return false;
    for (QDockWidget* other : owner->tabifiedDockWidgets(form))
        if (!other->isHidden() && !other->isWindow())
            return false;
    return true;
}

// One drag can raise both connected signals. The comparison with the recorded place makes the
// second call do nothing but schedule, so the thickness is not set twice.
void TDockHandler::FormMoved(TDockableForm* form) {
    TDockPanel* now = PanelOf(form);
    // A reference into the map: a window not seen before gets a null entry here, and Place below
    // overwrites the same entry, so `before` must be used first.
    TDockPanel*& before = placement_[form];
    if (now != before) {
        // Leaving: the panel remembers how thick it was, for the next window.
        if (before && before->LastThickness() > 0)
            before->RememberedSize = before->LastThickness();
        // A panel that already shows other windows keeps its thickness; it is set only for a
        // window that arrives alone. A remembered 30 with a minimum of 50 becomes 50.
        if (now && !LayoutLoading && !form->isHidden() && AloneInPanel(owner_, now, form)) {
            now->RememberedSize = std::max(now->RememberedSize, now->MinimumSize);
            now->SetThickness(now->RememberedSize);
        }
        Place(form, now);
    }
    ScheduleArrange();
}

// Recording the place here means a later FormMoved for the same panel sees no change and leaves
// the thickness alone.
void TDockHandler::FormShown(TDockableForm* form) {
    TDockPanel* panel = PanelOf(form);
    Place(form, panel);
    if (panel && !LayoutLoading && AloneInPanel(owner_, panel, form))
        panel->SetThickness(std::max(panel->RememberedSize, panel->MinimumSize));
    ScheduleArrange();
}

// Once the last window is hidden the area collapses, so the thickness last seen is stored now for
// FormShown to use.
void TDockHandler::FormHidden(TDockableForm* form) {
    if (TDockPanel* panel = PanelOf(form); panel && !LayoutLoading && panel->LastThickness() > 0)
        panel->RememberedSize = panel->LastThickness();
    ScheduleArrange();
}

// Sizes passed through while a layout loads are temporary and must not become the panel's noted
// thickness.
void TDockHandler::FormResized(TDockableForm* form) {
    if (LayoutLoading)
        return;
    if (TDockPanel* panel = PanelOf(form))
        panel->NoteThickness();
}

// A running timer is not restarted, so a burst of events gives one pass and cannot keep pushing it
// back.
void TDockHandler::ScheduleArrange() {
    if (!tmrArrange_->isActive())
        tmrArrange_->start();
}

// A timer pass that falls inside an update is dropped, not queued; the outermost EndUpdate makes
// up for it.
void TDockHandler::ArrangePanels() {
    if (updateCount_ > 0)
        return;
    SyncHosts();
    for (TDockPanel* panel : panels_)
        panel->NoteThickness();
    if (OnArranged)
        OnArranged();
}

// The count never drops below zero. With nested updates, 2 becomes 1 and nothing happens; 1
// becomes 0 and the panels are arranged.
void TDockHandler::EndUpdate() {
    if (updateCount_ > 0)
        --updateCount_;
    if (updateCount_ == 0)
        ArrangePanels();
}

// Rebuilds the hosts' membership from Qt's tab bars, in two steps: collect the groups, then match
// them to hosts. During a load the tab groups are incomplete, and hosts just restored would be
// dissolved.
void TDockHandler::SyncHosts() {
    if (LayoutLoading)
        return;
    // Qt's tab groups, each from its tab bar: tool windows in tab order.
    std::set<QTabBar*> seen;
    std::vector<std::pair<std::vector<TDockableForm*>, TDockableForm*>> groups;
    for (TDockableForm* form : forms_) {
        if (form->isWindow())
            continue;
        QTabBar* bar = FindGroupTabBar(form);
        // Every window of a group leads to the same tab bar; the failed insert skips all but the
        // first, so a group is collected once.
        if (!bar || bar->count() < 2 || !seen.insert(bar).second)
            continue;
        std::vector<TDockableForm*> members;
        TDockableForm* active = nullptr;
        for (int i = 0; i < bar->count(); ++i) {
            // Qt keeps the dock widget's address in the tab data. It is compared with the known
            // forms, never dereferenced, so a tab of some other dock widget is simply passed over.
            auto id = bar->tabData(i).value<quintptr>();
            for (TDockableForm* f : forms_)
                if (reinterpret_cast<quintptr>(f) == id) {
                    members.push_back(f);
                    if (i == bar->currentIndex())
                        active = f;
                }
        }
        // A group may hold foreign dock widgets; with fewer than two tool windows left it needs no
        // host.
        if (members.size() >= 2)
            groups.emplace_back(std::move(members), active);
    }
    // Each group keeps the host that already holds most of its windows.
    std::set<TPageControlHost*> assigned;
    // Example: for a group A, B, C, a host holding A and B shares 2 and beats one holding C with
    // 1. On a tie the earlier host stays, and a host sharing none is not taken. Groups choose in
    // turn, and a host once assigned is out of the running.
    for (auto& [members, active] : groups) {
        TPageControlHost* best = nullptr;
        size_t bestShared = 0;
        for (TPageControlHost* host : hosts_) {
            if (assigned.count(host))
                continue;
            size_t shared = 0;
            for (TDockableForm* f : members)
                shared += std::count(host->Members().begin(), host->Members().end(), f);
            if (shared > bestShared) {
                best = host;
                bestShared = shared;
            }
        }
        if (!best)
            best = new TPageControlHost(TPageControlHost::NewHostName(owner_), owner_);
        // Marked as assigned so that no later group takes it and the loop at the end does not
        // dissolve it.
        assigned.insert(best);
        best->SetGroup(std::move(members), active);
    }
    for (TPageControlHost* host : hosts_)
        if (!assigned.count(host))
            host->Dissolve();
}

// The update count is set to zero for a moment so that ArrangePanels runs even inside an update;
// otherwise the text could describe hosts that lag behind the tab groups.
std::string TDockHandler::SaveLayout() {
    int updates = updateCount_;
    updateCount_ = 0;
    ArrangePanels();
    updateCount_ = updates;
    DockLayout l;
    for (TDockableForm* form : forms_)
        if (form->isWindow())
            l.FloatingDockForms.push_back({form->objectName().toStdString(), form->SaveLayout()});
    for (TPageControlHost* host : hosts_)
        l.PageControlHosts.push_back({host->objectName().toStdString(), host->SaveLayout()});
    for (TDockPanel* panel : panels_)
        l.DockPanels.push_back({panel->objectName().toStdString(), panel->SaveLayout()});
    if (OnSaveOtherHosts)
        l.OtherHosts = OnSaveOtherHosts();
    return WriteDockLayout(l);
}

void TDockHandler::ParkAll() {
    for (TDockableForm* form : forms_)
        form->Park();
}

// Walks a copy, because UnregisterHost erases from hosts_ and would upset a loop over the list
// itself.
void TDockHandler::DestroyHosts() {
    std::vector<TPageControlHost*> hosts = hosts_;
    for (TPageControlHost* host : hosts)
        delete host;
}

// Starts from nothing: all windows parked and hidden, no hosts. If reading then throws, they stay
// that way, and LoadStored answers by applying the default layout.
void TDockHandler::LoadLayout(const std::string& text) {
    BeginUpdate();
    LayoutLoading = true;
    // Whatever happens, the panels are arranged and the flag cleared.
    struct Done {
        TDockHandler* handler;
        // Runs on the early return and on an exception alike. The flag must be cleared before
        // EndUpdate, since SyncHosts returns at once while it is set and the restored tab groups
        // would get no matching.
        ~Done() {
            handler->LayoutLoading = false;
            handler->EndUpdate();
        }
    } done{this};

    ParkAll();
    DestroyHosts();
    ReadDockLayoutResult read = ReadDockLayout(text);
    if (!read.current) {
        LoadLegacy(read.legacy);
        return;
    }
    // Names without a registered window are skipped, so a layout that mentions unknown windows
    // still loads.
    for (const NamedText& item : read.layout.FloatingDockForms)
        if (TDockableForm* form = FindForm(item.name))
            form->LoadLayout(item.text);
    for (const NamedText& item : read.layout.PageControlHosts) {
        QObject* existing = FindComponent(owner_, item.name);
        // The name belongs to a component of another kind; the item is dropped instead of creating
        // a host with a duplicate name.
        if (existing && !qobject_cast<TPageControlHost*>(existing))
            continue;
        auto* host = existing ? static_cast<TPageControlHost*>(existing)
                              : new TPageControlHost(QString::fromStdString(item.name), owner_);
        host->LoadLayout(item.text);
    }
    for (const NamedText& item : read.layout.DockPanels)
        if (TDockPanel* panel = FindPanel(item.name))
            panel->LoadLayout(item.text);
    if (OnLoadOtherHosts)
        OnLoadOtherHosts(read.layout.OtherHosts);
}

// Converts the older layout form, which holds at most one tab group per edge. For an edge text X
// the host is "pcX" and the panel "dpX".
void TDockHandler::LoadLegacy(const LegacyDockLayout& legacy) {
    for (const NamedText& item : legacy.Floating)
        if (TDockableForm* form = FindForm(item.name))
            form->LoadLayout(item.text);
    if (OnLoadOtherHosts)
        OnLoadOtherHosts("MainForm=" + legacy.MainForm);
    for (const LegacyEdge& edge : legacy.edges) {
        if (!edge.hasHost)
            continue;
        QString name = QString::fromStdString("pc" + edge.edge);
        TPageControlHost* host = FindHost(name.toStdString());
        if (!host)
            host = new TPageControlHost(name, owner_);
        TDockPanel* panel = FindPanel("dp" + edge.edge);
        if (!panel)
            continue; // the host stays empty and hidden
        std::vector<TDockableForm*> members;
        for (const NamedText& item : edge.Forms) {
            TDockableForm* form = FindForm(item.name);
            // A window listed twice is taken once, at its first position.
            if (!form || std::count(members.begin(), members.end(), form))
                continue;
            form->LoadLayout(item.text);
            // LoadLayout shows a window whose entry says floating and visible; hiding it keeps the
            // group out of sight until it is docked.
            form->hide();
            members.push_back(form);
        }
        if (members.empty())
            continue;
        TDockableForm* active = members.front();
        // An index outside the list falls back to the first tab: with two members, 2 or -1 selects
        // the front one.
        if (edge.TabIndex >= 0 && edge.TabIndex < static_cast<int>(members.size()))
            active = members[edge.TabIndex];
        host->SetGroup(members, active);
        // The first member is docked alone, as the anchor that TabifyOnto is given for the group.
        members.front()->DockInto(panel->Area());
        for (TDockableForm* form : members)
            form->SetPending(true, true);
        host->TabifyOnto(members.front());
        // Side panels take the stored width, top and bottom ones the height; a stored 30 is raised
        // to a minimum of 50.
        int thickness = panel->ThicknessOrientation() == Qt::Horizontal ? edge.Width : edge.Height;
        panel->SetThickness(std::max(thickness, panel->MinimumSize));
    }
}

// The right panel, else the first registered one, else null; callers must be ready for null.
TDockPanel* TDockHandler::DefaultPanel() const {
    for (TDockPanel* panel : panels_)
        if (panel->Area() == Qt::RightDockWidgetArea)
            return panel;
    return panels_.empty() ? nullptr : panels_.front();
}

// Without any panel this returns before parking, so the windows stay as they are.
void TDockHandler::ApplyDefaultLayout() {
    TDockPanel* panel = DefaultPanel();
    if (!panel)
        return;
    BeginUpdate();
    ParkAll();
    DestroyHosts();
    for (TDockableForm* form : forms_) {
        form->DockInto(panel->Area());
        form->show();
    }
    panel->RememberedSize = std::max(panel->RememberedSize, panel->MinimumSize);
    panel->SetThickness(panel->RememberedSize);
    // While the main window is hidden, show() delivers no show event and FormShown records
    // nothing, so the places are entered here.
    for (TDockableForm* form : forms_)
        Place(form, panel);
    EndUpdate();
}

void TDockHandler::ResetLayout() {
    for (TDockPanel* panel : panels_) {
        // Must precede ApplyDefaultLayout, which sizes the default panel from this value; the
        // other panels use it when a window next arrives.
        panel->RememberedSize = TDockPanel::InitialSize;
        owner_->setTabPosition(panel->Area(), panel->TabPosition);
    }
    ApplyDefaultLayout();
}

TDockPanel* TDockHandler::LastPanelOf(const TDockableForm* form) const {
    auto it = lastPanel_.find(form);
    if (it != lastPanel_.end() && it->second)
        return it->second;
    return DefaultPanel();
}

// Does nothing for a window already docked in a panel, even a hidden one.
void TDockHandler::DockBack(TDockableForm* form) {
    if (PanelOf(form))
        return;
    TDockPanel* panel = LastPanelOf(form);
    if (!panel)
        return;
    // Out of a floating tab group first; Qt would leave it listed there.
    if (!form->isWindow())
        owner_->removeDockWidget(form);
    form->DockInto(panel->Area());
    form->show();
    form->raise();
    ScheduleArrange();
}

// A loaded layout may leave windows hidden, for instance ones it does not name. The user has no
// way to show them, so they go into the default panel.
void TDockHandler::RescueHiddenForms() {
    TDockPanel* panel = DefaultPanel();
    if (!panel)
        return;
    // Read before the loop fills the panel: a panel that already showed windows keeps the
    // thickness the layout gave it.
    bool panelWasEmpty = !panel->HasVisibleToolWindow();
    for (TDockableForm* form : forms_) {
        if (!form->isHidden())
            continue;
        form->DockInto(panel->Area());
        form->show();
    }
    if (panelWasEmpty && panel->HasVisibleToolWindow())
        panel->SetThickness(panel->RememberedSize);
}

void TDockHandler::SaveLayoutToRegistry(SettingsStore& store, std::string_view key) {
    SetRegistryData(store, key, RegData(SaveLayout()), RegDataKind::Text, "dockData");
}

// Three outcomes: a text is loaded, a value of another type is reported and replaced by the
// default layout, and a missing value changes nothing and leaves LayoutLoaded false.
void TDockHandler::LoadLayoutFromRegistry(const SettingsStore& store, std::string_view key) {
    LayoutLoaded = false;
    RegData data = GetRegistryData(store, key, "dockData");
    if (const std::string* text = std::get_if<std::string>(&data))
        LoadStored(*text, {});
    else if (store.Find(key, "dockData"))
        LoadStored({}, "the stored layout is not a text");
}

void TDockHandler::LoadStoredLayout(const std::optional<std::string>& stored) {
    LayoutLoaded = false;
    if (stored)
        LoadStored(*stored, {});
}

// `problem` carries the first reason for failure, from the caller or from the steps below; while
// it is empty, the layout counts as usable.
void TDockHandler::LoadStored(const std::string& text, std::string problem) {
    if (problem.empty() && text.empty())
        problem = "the stored layout is empty";
    if (problem.empty()) {
        try {
            LoadLayout(text);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    // A layout can be read without error and still show nothing. That counts as a failure too,
    // unless no tool window is registered at all.
    bool anyShown =
        std::any_of(forms_.begin(), forms_.end(), [](TDockableForm* f) { return !f->isHidden(); });
    if (problem.empty() && !anyShown && !forms_.empty())
        problem = "the stored layout shows no tool window";
    if (!problem.empty()) {
        // Parks everything again, so whatever a failed load had restored is replaced.
        ApplyDefaultLayout();
        if (OnLayoutError)
            OnLayoutError("The saved window layout could not be restored (" + problem +
                          "); the default layout is used.");
    } else {
        RescueHiddenForms();
    }
    // Set after a fallback as well: it says that a stored layout was found, not that it could be
    // used.
    LayoutLoaded = true;
}

TDockHandler* FindDockHandler(QMainWindow* owner) {
    if (!owner)
        return nullptr;
    return owner->findChild<TDockHandler*>(QString(), Qt::FindDirectChildrenOnly);
}

// The new handler becomes a direct child of the main window, so the next call finds it and Qt
// deletes it with its owner.
TDockHandler* GetDockHandler(QMainWindow* owner) {
    if (TDockHandler* handler = FindDockHandler(owner))
        return handler;
    return new TDockHandler(owner);
}

} // namespace vantalo
