#pragma once
// A colour box: the standard and extended colours under their plain names,
// and a custom entry whose colour is picked in the colour dialog.
#include "core/chat/colors.h"

#include <QComboBox>

namespace vantalo {

class Prompts;

// A colour as Qt paints it; system colours and clDefault become the fallback.
QColor ToQColor(TColor color, TColor fallback = clBlack);

class ColorBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ColorBox(Prompts& prompts, QWidget* parent = nullptr);

    // The selected colour, exactly as set or picked (system colours included).
    TColor selected() const;
    // Selects the named entry of the colour, else shows it as the custom entry.
    void setSelected(TColor color);

    static constexpr int kCustomIndex = 0;

  signals:
    void colorChanged(vantalo::TColor color);

  private:
    void onActivated(int index);
    void setCustom(TColor color);

    Prompts& prompts_;
    int lastIndex_ = 1;
};

} // namespace vantalo
