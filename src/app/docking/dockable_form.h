#pragma once
// Base of every tool window: a dock widget of the main window that the dock
// handler knows by its object name and whose layout it saves and restores.
#include <QDockWidget>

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
    // owner's layout load (or its default) places and shows it.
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

    // Floating and shown at the given screen rectangle.
    void FloatAt(const QRect& screenRect);
    // Bounds in screen coordinates, wherever the form sits.
    QRect ScreenBounds() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMainWindow* owner_;
};

} // namespace vantalo
