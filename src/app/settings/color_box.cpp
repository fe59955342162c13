/*
 * Fills a combo box with swatches and keeps each colour value in the item's data, so a colour is
 * read back from the item and not from its name. Row 0 is the custom entry, the one row whose
 * colour changes; the named colours follow in table order. Both setSelected and a user's choice
 * leave lastIndex_ at the row in force, where a cancelled colour dialog returns to.
 */
#include "app/settings/color_box.h"

#include "app/platform/prompts.h"

#include <QPainter>
#include <QPixmap>

namespace vantalo {

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

constexpr NamedColor kColors[] = {
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
    {"MoneyGreen", clMoneyGreen},
    {"SkyBlue", clSkyBlue},
    {"Cream", clCream},
    {"MedGray", clMedGray},
};

// A TColor has red in its lowest byte: red 255, green 128, blue 0 becomes 0x0080FF, not 0xFF8000.
TColor FromQColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

QIcon Swatch(TColor c) {
    QPixmap pm(16, 12);
    pm.fill(ToQColor(c));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // The outline reaches one pixel past the given width and height, so both are reduced to keep
    // it inside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

constexpr int kColorRole = Qt::UserRole;

} // namespace

QColor ToQColor(TColor color, TColor fallback) {
    const std::uint32_t rgb = ColorToRgb(color, fallback);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

ColorBox::ColorBox(Prompts& prompts, QWidget* parent) : QComboBox(parent), prompts_(prompts) {
    addItem(Swatch(clBlack), QStringLiteral("Custom..."), QVariant::fromValue<uint>(clBlack));
    for (const NamedColor& nc : kColors)
        addItem(Swatch(nc.color), QString::fromLatin1(nc.name),
                QVariant::fromValue<uint>(nc.color));
    setCurrentIndex(lastIndex_);
    // activated comes from a user's choice only, so setCurrentIndex in code never opens the colour
    // dialog.
    connect(this, &QComboBox::activated, this, &ColorBox::onActivated);
}

TColor ColorBox::selected() const {
    return itemData(currentIndex(), kColorRole).toUInt();
}

void ColorBox::setCustom(TColor color) {
    setItemData(kCustomIndex, QVariant::fromValue<uint>(color), kColorRole);
    setItemIcon(kCustomIndex, Swatch(color));
}

void ColorBox::setSelected(TColor color) {
    int index = kCustomIndex;
    // Skips the custom row, so a colour that has a name is shown under it even when the custom
    // entry holds the same value.
    for (int i = 1; i < count(); ++i)
        if (itemData(i, kColorRole).toUInt() == color) {
            index = i;
            break;
        }
    if (index == kCustomIndex)
        setCustom(color);
    lastIndex_ = index;
    if (currentIndex() != index)
        setCurrentIndex(index);
    emit colorChanged(color);
}

void ColorBox::onActivated(int index) {
    if (index == kCustomIndex) {
        // The box already stands on the custom row here, so the dialog's first colour is taken
        // from the row in force before.
        QColor picked = ToQColor(itemData(lastIndex_, kColorRole).toUInt());
        if (!prompts_.color(this, picked)) {
            setCurrentIndex(lastIndex_);
            return;
        }
        setCustom(FromQColor(picked));
    }
    lastIndex_ = index;
    emit colorChanged(selected());
}

} // namespace vantalo
