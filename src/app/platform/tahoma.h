#pragma once
// The dialogs' font: Tahoma from the Wine fonts when present, else the
// desktop's own UI font at the same size.
#include <QFont>

namespace vantalo {

QFont TahomaFont(int pointSize = 8);

} // namespace vantalo
