#pragma once
// A drop-down whose entries show only their pictures (the rank insignia).
// Each entry still has its text: it is what assistive technology reads as
// the box's value and as the entries of its list.
#include <QComboBox>

namespace vantalo {

class PictureComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
};

} // namespace vantalo
