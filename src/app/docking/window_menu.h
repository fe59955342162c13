#pragma once
// The "Window" menu: shows or hides each tool window, docks a floating one
// back into its last panel, and resets the layout to the default. It is the
// way to dock where dragging cannot (Wayland) and the way back to a tool
// window moved out of reach.
#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace vantalo {

class TDockableForm;
class TDockHandler;

class TWindowMenu : public QObject {
    Q_OBJECT
  public:
    // Fills `menu` with the entries of the handler's tool windows as they
    // are now; the entries follow the windows each time the menu opens.
    TWindowMenu(QMenu* menu, TDockHandler& handler);

    QMenu* Menu() const { return menu_; }
    // The checkable entry that shows or hides `form`, and its "Dock ... back".
    QAction* ShowAction(const TDockableForm* form) const;
    QAction* DockBackAction(const TDockableForm* form) const;
    QAction* ResetAction() const { return reset_; }

    // Checks and enables the entries for where the windows are now.
    void Update();

  private:
    struct Entry {
        TDockableForm* form;
        QAction* show;
        QAction* dockBack;
    };
    const Entry* Find(const TDockableForm* form) const;

    QMenu* menu_;
    TDockHandler& handler_;
    std::vector<Entry> entries_;
    QAction* reset_ = nullptr;
};

// `text` with a mnemonic on the first letter not in `used`, word starts
// first; the letter is added to `used`. Text without a free letter is kept.
QString WithMnemonic(const QString& text, QString& used);

} // namespace vantalo
