#pragma once
// A tabbed host: a group of tool windows tabbed together, docked in an edge
// panel or floating as one window. Qt keeps the group itself; the host gives
// it the stable name the stored layout refers to ("PageControlHost",
// "PageControlHost_1", ...), its tab order and active tab.
#include <QObject>
#include <QPointer>
#include <QRect>

#include <string>
#include <vector>

class QMainWindow;
class QTabBar;
class QWidget;

namespace vantalo {

class TDockableForm;
class TDockHandler;

class TPageControlHost : public QObject {
    Q_OBJECT
  public:
    // The name is taken as given; NewHostName finds a free one.
    TPageControlHost(const QString& name, QMainWindow* owner);
    ~TPageControlHost() override;

    static QString NewHostName(QMainWindow* owner);

    // Tool windows in tab order, and the active one.
    const std::vector<TDockableForm*>& Members() const { return members_; }
    TDockableForm* ActiveForm() const;
    // The caption of the active tab; empty for a dissolved host.
    QString Caption() const;
    bool IsFloating() const;
    bool IsVisible() const;
    // Screen rectangle of the group: its floating window, or the space it
    // takes in its panel.
    QRect ScreenBounds() const;

    // The handler keeps the host in step with Qt's tab group.
    void SetGroup(std::vector<TDockableForm*> members, TDockableForm* active);
    // A group left with one tool window or none: the host stays known,
    // empty and hidden, until the next layout load.
    void Dissolve();

    std::string SaveLayout() const;
    // Loads the tool windows' layouts and keeps the tab order and active tab
    // for the panel arrangement that docks the host; a floating host becomes
    // its floating group at once.
    void LoadLayout(const std::string& text);

    // Docks the tool windows as one tab group in place of `anchor` (already
    // docked) and activates the saved tab.
    void TabifyOnto(TDockableForm* anchor);

  private:
    QMainWindow* owner_;
    QPointer<TDockHandler> handler_;
    std::vector<TDockableForm*> members_;
    TDockableForm* active_ = nullptr;
    QString caption_;
    int tabPos_ = 0; // the tab side of the loaded layout (0 top, 1 bottom, 2 left, 3 right)
};

// The tool windows of a tab group in tab order: from the group's tab bar.
QTabBar* FindGroupTabBar(TDockableForm* form);

} // namespace vantalo
