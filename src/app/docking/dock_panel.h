#pragma once
// An edge panel of the main window: one of its four dock areas. Qt lays out
// the windows inside, collapses an empty area and gives it a splitter; the
// panel adds the remembered thickness and its part of the stored layout.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTabWidget>

#include <string>
#include <vector>

class QMainWindow;

namespace vantalo {

class TDockableForm;
class TDockHandler;
struct DockTreeNode;

class TDockPanel : public QObject {
    Q_OBJECT
  public:
    TDockPanel(const QString& name, Qt::DockWidgetArea area, QMainWindow* owner);
    ~TDockPanel() override;

    Qt::DockWidgetArea Area() const { return area_; }
    // Left and right panels grow in width, top and bottom ones in height.
    Qt::Orientation ThicknessOrientation() const;

    QTabWidget::TabPosition TabPosition = QTabWidget::North;
    static constexpr int InitialSize = 200;
    int RememberedSize = InitialSize;
    int MinimumSize = 50;

    // Tool windows docked here (in the main window, not in a floating group).
    std::vector<TDockableForm*> DockedForms() const;
    // Visible windows, a tab group counting as one.
    int VisibleUnitCount() const;
    bool HasVisibleToolWindow() const { return VisibleUnitCount() > 0; }

    // The rectangle the panel takes in the main window; empty when collapsed.
    QRect Bounds() const;
    int Thickness() const;
    void SetThickness(int thickness);
    // Thickness as last seen while the panel showed windows.
    int LastThickness() const { return lastThickness_; }
    void NoteThickness();

    std::string SaveLayout() const;
    void LoadLayout(const std::string& text);

  private:
    DockTreeNode SaveTree() const;
    void RestoreTree(const DockTreeNode& root);

    QMainWindow* owner_;
    QPointer<TDockHandler> handler_;
    Qt::DockWidgetArea area_;
    int lastThickness_ = 0;
};

} // namespace vantalo
