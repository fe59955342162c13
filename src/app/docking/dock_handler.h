#pragma once
// The coordinator of the docking system: knows every dock panel, tabbed host
// and tool window of one main window, arranges the panels, and turns the
// whole arrangement into the stored layout text and back.
#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QMainWindow;
class QTimer;

namespace vantalo {

class SettingsStore;
class TDockableForm;
class TDockPanel;
class TPageControlHost;
struct LegacyDockLayout;

class TDockHandler : public QObject {
    Q_OBJECT
  public:
    static constexpr int MinimumSize = 50;

    explicit TDockHandler(QMainWindow* owner);
    ~TDockHandler() override;

    QMainWindow* Owner() const { return owner_; }

    void RegisterForm(TDockableForm* form);
    void UnregisterForm(TDockableForm* form);
    void RegisterPanel(TDockPanel* panel);
    void UnregisterPanel(TDockPanel* panel);
    void RegisterHost(TPageControlHost* host);
    void UnregisterHost(TPageControlHost* host);
    const std::vector<TDockableForm*>& Forms() const { return forms_; }
    const std::vector<TDockPanel*>& Panels() const { return panels_; }
    const std::vector<TPageControlHost*>& Hosts() const { return hosts_; }

    // Look-ups by component name, letter case ignored.
    TDockableForm* FindForm(std::string_view name) const;
    TDockPanel* FindPanel(std::string_view name) const;
    TPageControlHost* FindHost(std::string_view name) const;
    // The host of the tab group a tool window is in, if any.
    TPageControlHost* HostOf(const TDockableForm* form) const;
    // The panel a tool window is docked in, if any.
    TDockPanel* PanelOf(const TDockableForm* form) const;

    // Called by the forms.
    void FormShown(TDockableForm* form);
    void FormHidden(TDockableForm* form);
    void FormResized(TDockableForm* form);
    void FormMoved(TDockableForm* form);

    // Brings the hosts in step with Qt's tab groups, notes the panels'
    // thickness and raises OnArranged. Does nothing during an update.
    void ArrangePanels();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    // The whole layout as text, and back. LoadLayout throws (a runtime_error
    // whose text says what could not be read) after restoring what it could.
    std::string SaveLayout();
    void LoadLayout(const std::string& text);

    // The stored layout (nullopt when none is stored). An empty or unusable
    // layout would leave the tool windows hidden with no way to show them
    // again: the default layout is applied instead and OnLayoutError told why.
    void LoadStoredLayout(const std::optional<std::string>& stored);
    // The value "dockData" of `key` in the settings store. Saving throws the
    // store's RegistryError when it cannot be written. Loading sets
    // LayoutLoaded when a stored layout was found (see LoadStoredLayout).
    void SaveLayoutToRegistry(SettingsStore& store, std::string_view key);
    void LoadLayoutFromRegistry(const SettingsStore& store, std::string_view key);
    // Every tool window docked into the right panel in creation order, shown;
    // the panel at its remembered thickness.
    void ApplyDefaultLayout();
    // The default layout as at the first start: every panel back at its
    // initial thickness, tabs on top.
    void ResetLayout();

    // The panel a tool window was last docked in; the default panel when it
    // never was (one restored floating).
    TDockPanel* LastPanelOf(const TDockableForm* form) const;
    // A tool window docked nowhere (floating, alone or in a floating tab
    // group) docked back into its last panel and shown. Drag-docking is not
    // possible everywhere (Wayland): this always is.
    void DockBack(TDockableForm* form);

    bool LayoutLoaded = false;
    bool LayoutLoading = false;

    std::function<void()> OnArranged;
    std::function<std::string()> OnSaveOtherHosts;
    std::function<void(const std::string&)> OnLoadOtherHosts;
    // The line for the chat log when a stored layout could not be used.
    std::function<void(const std::string&)> OnLayoutError;

  private:
    void LoadStored(const std::string& text, std::string problem);
    void ParkAll();
    void DestroyHosts();
    void LoadLegacy(const LegacyDockLayout& legacy);
    void SyncHosts();
    void ScheduleArrange();
    void RescueHiddenForms();
    TDockPanel* DefaultPanel() const;
    void Place(const TDockableForm* form, TDockPanel* panel);

    QMainWindow* owner_;
    int updateCount_ = 0;
    std::vector<TDockableForm*> forms_;
    std::vector<TDockPanel*> panels_;
    std::vector<TPageControlHost*> hosts_;
    std::map<const TDockableForm*, TDockPanel*> placement_;
    std::map<const TDockableForm*, TDockPanel*> lastPanel_;
    QTimer* tmrArrange_;
};

// The handler of the main window `owner`, created on the first call.
TDockHandler* GetDockHandler(QMainWindow* owner);
// The handler if one exists (null during the owner's destruction).
TDockHandler* FindDockHandler(QMainWindow* owner);

} // namespace vantalo
