#pragma once
// The coordinator of the docking system: knows every dock panel, tabbed host
// and tool window of one main window, arranges the panels, and turns the
// whole arrangement into the stored layout text and back.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QMainWindow;

namespace vantalo {

class TDockableForm;
class TDockPanel;
class TPageControlHost;

class TDockHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumSize = 50;

    explicit TDockHandler(QMainWindow* owner);
    ~TDockHandler() override;

    QMainWindow* Owner() const { return owner_; }

    void RegisterForm(TDockableForm* form);
    void UnregisterForm(TDockableForm* form);
    const std::vector<TDockableForm*>& Forms() const { return forms_; }

    // Called by the forms; keep the panels' remembered sizes up to date.
    void FormShown(TDockableForm* form);
    void FormHidden(TDockableForm* form);

    // Does nothing while an update is in progress.
    void ArrangePanels();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    bool LayoutLoaded = false;
    bool LayoutLoading = false;
    bool DrawTabGrips = false;

    std::function<void()> OnArranged;

private:
    QMainWindow* owner_;
    int updateCount_ = 0;
    std::vector<TDockableForm*> forms_;
};

// The handler of the main window `owner`, created on the first call.
TDockHandler* GetDockHandler(QMainWindow* owner);
// The handler if one exists (null during the owner's destruction).
TDockHandler* FindDockHandler(QMainWindow* owner);

} // namespace vantalo
