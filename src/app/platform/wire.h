#pragma once
// The one crossing between wire bytes (Windows-1252) and QString.
#include <QString>
#include <string>
#include <string_view>

namespace vantalo {

QString fromWire(std::string_view bytes);
std::string toWire(const QString& text);

} // namespace vantalo
