#pragma once
// Edit boxes of the direct-address dialog: TumEdit shows its text aligned
// by Alignment while it has no focus (left-aligned while typing) and paints
// its background in ColorDisabled when disabled; TumValidEdit lets only
// ValidChars be typed.
#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

namespace vantalo {

class TumEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    QColor ColorDisabled() const { return colorDisabled_; }
    void SetColorDisabled(const QColor& color);
    bool HasFocus() const { return hasFocus_; }

    // A click into the box (after it has placed the caret).
    std::function<void()> OnClick;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ApplyLook();

    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor colorDisabled_;
    bool hasFocus_ = false;
};

class TumValidEdit : public TumEdit {
    Q_OBJECT
  public:
    explicit TumValidEdit(QWidget* parent = nullptr);

    QString ValidChars;
    bool ValidateChars = true;

  protected:
    // Only typing is filtered; text set by the program or pasted through the
    // context menu is not.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vantalo
