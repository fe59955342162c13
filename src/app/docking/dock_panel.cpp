/*
 * Turns the contents of one dock area into layout text and puts them back. Saving measures the
 * rectangles of the visible windows, a tab group counting as one, and cuts them apart into a tree
 * of horizontal and vertical splits. Loading lets the forms read their own text first, which
 * leaves docked ones parked with a pending visibility, then replays the tree in three passes:
 * place, show, size. The panel keeps no list of its windows but asks the handler and Qt each time.
 * Hosts must already hold their members when a panel is loaded, since a host leaf is located
 * through its first member.
 */
#include "app/docking/dock_panel.h"

#include "app/docking/dock_handler.h"
#include "app/docking/dockable_form.h"
#include "app/docking/page_control_host.h"
#include "core/docking/dock_tree.h"
#include "core/docking/layout_text.h"

#include <QMainWindow>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

namespace vantalo {

namespace {

// One window of a panel as Qt shows it: a tool window or a whole tab group.
struct Unit {
    std::string name;
    QRect rect;
};

QRect BoundingBox(const std::vector<Unit>& units) {
    // United() ignores a null rectangle, so this start value does not pull the origin into the
    // result.
    QRect r;
    for (const Unit& u : units)
        r = r.united(u.rect);
    return r;
}

// Qt's dock layouts are nested splits, so the rectangles can always be cut
// apart by straight lines; the cuts give the tree back.
std::vector<std::vector<Unit>> SplitAlong(std::vector<Unit> units, bool horizontal) {
    std::sort(units.begin(), units.end(), [horizontal](const Unit& a, const Unit& b) {
        return horizontal ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
    });
    std::vector<std::vector<Unit>> groups;
    int reach = 0;
    for (Unit& u : units) {
        int start = horizontal ? u.rect.left() : u.rect.top();
        int end = horizontal ? u.rect.right() : u.rect.bottom();
        // QRect's right() and bottom() are inclusive, so touching windows still separate: one at
        // left 0 with width 100 reaches 99, and the next at left 100 opens a new group. One
        // starting at 60 overlaps and joins the first.
        if (groups.empty() || start > reach)
            groups.emplace_back();
        // The farthest edge in the group counts, not the latest: after windows spanning 0-299 and
        // 0-99, one starting at 150 still belongs to the group.
        reach = groups.back().empty() ? end : std::max(reach, end);
        groups.back().push_back(std::move(u));
    }
    return groups;
}

// Needs at least one unit. A single unit becomes a leaf; otherwise the first direction that yields
// two or more groups becomes the split and each group is cut again. The groups are smaller than
// the input, so the recursion ends. Example: A on the left at full height with B above C on its
// right gives H[A, V[B, C]].
DockTreeNode Cut(std::vector<Unit> units) {
    DockTreeNode node;
    if (units.size() == 1) {
        node.name = units.front().name;
        return node;
    }
    for (bool horizontal : {true, false}) {
        auto groups = SplitAlong(units, horizontal);
        if (groups.size() < 2)
            continue;
        node.split = horizontal ? 'H' : 'V';
        for (auto& group : groups) {
            // Measured before Cut() takes the group's contents. A child's size is its extent along
            // the split: the width under H, the height under V.
            QRect box = BoundingBox(group);
            DockTreeNode child = Cut(std::move(group));
            child.size = horizontal ? box.width() : box.height();
            node.children.push_back(std::move(child));
        }
        return node;
    }
    // Overlapping rectangles should not happen; keep them stacked in order.
    node.split = 'V';
    for (auto& group : SplitAlong(units, false))
        for (Unit& u : group) {
            DockTreeNode child;
            child.name = u.name;
            child.size = u.rect.height();
            node.children.push_back(std::move(child));
        }
    return node;
}

// Drops leaves that name no tool window or host; splits left with one child
// give way to it.
bool Prune(DockTreeNode& node, const std::function<bool(const std::string&)>& known) {
    if (node.split == 0)
        return known(node.name);
    std::vector<DockTreeNode> kept;
    for (DockTreeNode& child : node.children)
        if (Prune(child, known))
            kept.push_back(std::move(child));
    if (kept.empty())
        return false;
    if (kept.size() == 1) {
        // The survivor's own size was measured along the split that goes away. It takes over this
        // node's slot in the parent and so needs this node's size: in H[V[A 100, B 200] 300, C
        // 400] without B, A gets 300, not 100.
        int size = node.size;
        node = std::move(kept.front());
        node.size = size;
        return true;
    }
    node.children = std::move(kept);
    return true;
}

// One form stands for a whole subtree when docking and sizing. A split node must have a child
// here; after Prune() it has at least two.
const DockTreeNode& FirstLeaf(const DockTreeNode& node) {
    return node.split == 0 ? node : FirstLeaf(node.children.front());
}

Qt::Orientation SplitOrientation(char split) {
    return split == 'H' ? Qt::Horizontal : Qt::Vertical;
}

} // namespace

TDockPanel::TDockPanel(const QString& name, Qt::DockWidgetArea area, QMainWindow* owner)
    : QObject(owner), owner_(owner), area_(area) {
    setObjectName(name);
    handler_ = GetDockHandler(owner);
    handler_->RegisterPanel(this);
}

TDockPanel::~TDockPanel() {
    // The QPointer is null when the handler was destroyed first, so either order of destruction
    // works.
    if (handler_)
        handler_->UnregisterPanel(this);
}

Qt::Orientation TDockPanel::ThicknessOrientation() const {
    return (area_ == Qt::LeftDockWidgetArea || area_ == Qt::RightDockWidgetArea) ? Qt::Horizontal
                                                                                 : Qt::Vertical;
}

// A form in a floating group is not a window itself but has the group's window as parent, hence
// the parent test. Hidden docked forms are included; callers that want visible ones filter them
// out.
std::vector<TDockableForm*> TDockPanel::DockedForms() const {
    std::vector<TDockableForm*> out;
    for (TDockableForm* form : GetDockHandler(owner_)->Forms())
        if (!form->isWindow() && form->parentWidget() == owner_ &&
            owner_->dockWidgetArea(form) == area_)
            out.push_back(form);
    return out;
}

int TDockPanel::VisibleUnitCount() const {
    std::set<QTabBar*> groups;
    int count = 0;
    for (TDockableForm* form : DockedForms()) {
        if (form->isHidden())
            continue;
        QTabBar* bar = FindGroupTabBar(form);
        // A bar with one tab makes no group, so its form counts by itself. For real groups
        // insert().second is true for the first form met, so three tabs in one bar add 1, not 3.
        if (bar && bar->count() > 1) {
            if (groups.insert(bar).second)
                ++count;
        } else {
            ++count;
        }
    }
    return count;
}

QRect TDockPanel::Bounds() const {
    QRect r;
    for (TDockableForm* form : DockedForms()) {
        if (form->isHidden())
            continue;
        // Tabs that are not current sit outside the window.
        if (form->geometry().intersects(owner_->rect()))
            r = r.united(form->geometry());
        // Docked forms and their tab bar are both children of the main window, so their geometries
        // share one coordinate system.
        if (QTabBar* bar = FindGroupTabBar(form); bar && bar->count() > 1)
            r = r.united(bar->geometry());
    }
    return r;
}

int TDockPanel::Thickness() const {
    QRect r = Bounds();
    return ThicknessOrientation() == Qt::Horizontal ? r.width() : r.height();
}

// Resizes through the first visible form. lastThickness_ takes the requested value, which Qt may
// not grant in full; with nothing visible, both stay as they are.
void TDockPanel::SetThickness(int thickness) {
    for (TDockableForm* form : DockedForms()) {
        if (form->isHidden())
            continue;
        owner_->resizeDocks({form}, {thickness}, ThicknessOrientation());
        lastThickness_ = thickness;
        return;
    }
}

// A collapsed panel has no thickness to measure, so the earlier value is kept.
void TDockPanel::NoteThickness() {
    if (!HasVisibleToolWindow())
        return;
    int thickness = Thickness();
    if (thickness > 0)
        lastThickness_ = thickness;
}

DockTreeNode TDockPanel::SaveTree() const {
    TDockHandler* handler = GetDockHandler(owner_);
    std::vector<Unit> units;
    std::set<TPageControlHost*> seen;
    for (TDockableForm* form : DockedForms()) {
        if (form->isHidden())
            continue;
        if (TPageControlHost* host = handler->HostOf(form)) {
            if (!seen.insert(host).second)
                continue;
            // The current tab gives the group's place, as the other tabs sit outside the window.
            // Adding the tab bar makes the rectangle cover all the room the group takes.
            TDockableForm* active = host->ActiveForm();
            QRect r = active->geometry();
            if (QTabBar* bar = FindGroupTabBar(active))
                r = r.united(bar->geometry());
            units.push_back({host->objectName().toStdString(), r});
        } else {
            units.push_back({form->objectName().toStdString(), form->geometry()});
        }
    }
    DockTreeNode root = Cut(std::move(units));
    // The root has no parent split to be measured along, so it carries the panel's thickness.
    root.size = Thickness();
    return root;
}

// DockClients lists hidden windows too, while the tree holds visible ones, so a hidden window
// still belongs to its panel after a load. A tab group is written once, through its host.
std::string TDockPanel::SaveLayout() const {
    TDockHandler* handler = GetDockHandler(owner_);
    PanelLayout l;
    std::set<TPageControlHost*> seen;
    for (TDockableForm* form : DockedForms()) {
        if (TPageControlHost* host = handler->HostOf(form)) {
            if (seen.insert(host).second)
                l.DockClients.push_back({host->objectName().toStdString(), host->SaveLayout()});
        } else {
            l.DockClients.push_back({form->objectName().toStdString(), form->SaveLayout()});
        }
    }
    QRect r = Bounds();
    l.Width = l.DockClients.empty() ? 0 : r.width();
    l.Height = l.DockClients.empty() ? 0 : r.height();
    l.iWidth = RememberedSize;
    if (HasVisibleToolWindow())
        l.DockingData = WriteDockTree(SaveTree());
    return WritePanelLayout(l);
}

void TDockPanel::LoadLayout(const std::string& text) {
    TDockHandler* handler = GetDockHandler(owner_);
    handler->LayoutLoading = true;
    PanelLayout l = ReadPanelLayout(text);
    std::vector<TDockableForm*> clients;
    for (const NamedText& item : l.DockClients) {
        // An entry whose name matches no form, such as a host's, is skipped.
        if (TDockableForm* form = handler->FindForm(item.name)) {
            form->LoadLayout(item.text);
            clients.push_back(form);
        }
    }
    int thickness = ThicknessOrientation() == Qt::Horizontal ? l.Width : l.Height;
    RememberedSize = l.iWidth;
    if (!l.DockingData.empty()) {
        DockTreeNode root;
        try {
            root = ReadDockTree(l.DockingData);
        } catch (const DockTreeError& e) {
            // Reset here as well, because the throw bypasses the reset at the end.
            handler->LayoutLoading = false;
            throw std::runtime_error("The arrangement of " + objectName().toStdString() +
                                     " cannot be read (" + e.what() + ")");
        }
        // RestoreTree() applies this size directly when the root is a leaf or splits across the
        // thickness. For a left panel whose root is an H split, the children's widths make up the
        // thickness instead.
        root.size = thickness;
        RestoreTree(root);
    }
    // Hidden docked windows keep their place in the panel, out of view.
    for (TDockableForm* form : clients)
        if (form->isWindow() && form->PendingDocked() && !form->PendingVisible())
            form->DockInto(area_);
    handler->LayoutLoading = false;
}

void TDockPanel::RestoreTree(const DockTreeNode& saved) {
    TDockHandler* handler = GetDockHandler(owner_);
    DockTreeNode root = saved;
    // A host leaf stands for its tool windows; the first one carries the
    // group's place until the others are tabbed onto it.
    auto anchor = [handler](const std::string& name) -> TDockableForm* {
        if (TPageControlHost* host = handler->FindHost(name))
            return host->Members().empty() ? nullptr : host->Members().front();
        return handler->FindForm(name);
    };
    // A form can hold one place. A second leaf that leads to the same form is pruned, because
    // docking it again would move it out of the first place.
    std::set<TDockableForm*> used;
    auto known = [&](const std::string& name) {
        TDockableForm* form = anchor(name);
        return form && used.insert(form).second;
    };
    if (!Prune(root, known))
        return;

    anchor(FirstLeaf(root).name)->DockInto(area_);
    // Splits the outer level before the inner ones, while each subtree is still just its first
    // leaf. For H[V[A, B], C], C goes beside A first and B then below A, so C keeps the full
    // height. With B placed first, C would share A's part alone.
    std::function<void(const DockTreeNode&)> build = [&](const DockTreeNode& node) {
        if (node.split == 0)
            return;
        for (size_t i = 1; i < node.children.size(); ++i)
            anchor(FirstLeaf(node.children[i]).name)
                ->DockBeside(anchor(FirstLeaf(node.children[i - 1]).name),
                             SplitOrientation(node.split));
        for (const DockTreeNode& child : node.children)
            build(child);
    };
    build(root);

    // Runs once the places exist: a host leaf gathers its other members onto the first one, a
    // plain leaf takes the visibility it was loaded with.
    std::function<void(const DockTreeNode&)> show = [&](const DockTreeNode& node) {
        if (node.split != 0) {
            for (const DockTreeNode& child : node.children)
                show(child);
            return;
        }
        if (TPageControlHost* host = handler->FindHost(node.name))
            host->TabifyOnto(host->Members().front());
        else
            anchor(node.name)->ShowPending();
    };
    show(root);

    // Sizes: the thickness first, then each split's shares, outermost first.
    if (root.size > 0 &&
        (root.split == 0 || SplitOrientation(root.split) != ThicknessOrientation()))
        owner_->resizeDocks({anchor(FirstLeaf(root).name)}, {std::max(root.size, MinimumSize)},
                            ThicknessOrientation());
    std::function<void(const DockTreeNode&)> size = [&](const DockTreeNode& node) {
        if (node.split == 0)
            return;
        QList<QDockWidget*> docks;
        QList<int> sizes;
        for (const DockTreeNode& child : node.children) {
            docks.push_back(anchor(FirstLeaf(child).name));
            // Sizes below MinimumSize are raised: with the default, a stored 20 is requested as
            // 50, while 300 stays 300.
            sizes.push_back(std::max(child.size, MinimumSize));
        }
        owner_->resizeDocks(docks, sizes, SplitOrientation(node.split));
        for (const DockTreeNode& child : node.children)
            size(child);
    };
    size(root);
    // A layout without a thickness leaves the remembered one alone.
    if (root.size > 0)
        lastThickness_ = root.size;
}

} // namespace vantalo
