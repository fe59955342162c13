#pragma once
// Base of every tool window: a dock widget of the main window that the dock
// handler knows by its object name and whose layout it saves and restores.
#include <QDockWidget>
#include <QPointer>

#include <string>

class QMainWindow;

namespace vantalo {

class TDockHandler;

class TDockableForm : public QDockWidget {
    Q_OBJECT
  public:
    // caption: the window title ("Games"); objectName: the component name used
    // in the stored layout ("frmdkGmList"); owner: the main window whose dock
    // areas the form docks into. The form starts floating and hidden; the
    // owner's layout load (or its default) places and shows it. Subclasses
    // put their content in with setWidget().
    TDockableForm(const QString& caption, const QString& objectName, QMainWindow* owner);
    ~TDockableForm() override;

    QMainWindow* Owner() const { return owner_; }

    // The tool-window layout: bounds in screen coordinates, visibility and
    // whether the form is docked nowhere.
    virtual std::string SaveLayout() const;
    virtual void LoadLayout(const std::string& text);

    // Whether the user may close the window; tool windows of this program
    // refuse, so only the program hides them.
    virtual bool CanClose() const { return false; }

    // Bounds in screen coordinates, wherever the form sits.
    QRect ScreenBounds() const;
    // Floating at the given screen rectangle; visibility unchanged.
    void FloatAt(const QRect& screenRect);
    // Out of every panel and group: floating at its bounds, hidden.
    void Park();
    // Docked into an edge area of the owner (last in it), beside `after`, or
    // as a tab onto `anchor`; visibility unchanged.
    void DockInto(Qt::DockWidgetArea area, Qt::Orientation orientation = Qt::Vertical);
    void DockBeside(TDockableForm* after, Qt::Orientation orientation);
    void DockAsTab(TDockableForm* anchor);

    // A loaded layout that docks the form leaves it parked and hidden until
    // the panel's arrangement puts it back; then it takes this visibility.
    void SetPending(bool docked, bool visible) {
        pendingDocked_ = docked;
        pendingVisible_ = visible;
    }
    bool PendingDocked() const { return pendingDocked_; }
    bool PendingVisible() const { return pendingVisible_; }
    void ShowPending();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QMainWindow* owner_;
    QPointer<TDockHandler> handler_;
    bool pendingDocked_ = false;
    bool pendingVisible_ = true;
};

} // namespace vantalo
