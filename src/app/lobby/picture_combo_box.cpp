/*
 * Hides the entries' text in painting only: the closed box drops it from its own style option and
 * the list's delegate from each item's, while the model keeps the strings.
 */
#include "app/lobby/picture_combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace vantalo {

namespace {

// The list's entries as pictures alone.
class PictureOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        // With the display flag off, the style also reserves no room for text.
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

} // namespace

PictureComboBox::PictureComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new PictureOnlyDelegate(this));
}

void PictureComboBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    option->currentText.clear();
}

} // namespace vantalo
