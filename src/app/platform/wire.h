#pragma once
// The one crossing between bytes and QString. Received bytes are read as
// core/text/text_encoding.h says (UTF-8 when they are valid UTF-8, else the
// code page of the TextEncoding setting); typed text goes out in that code
// page, or as UTF-8 when the code page cannot carry it.
#include "core/text/text_encoding.h"

#include <QString>
#include <string>
#include <string_view>

namespace vantalo {

// The setting in force; the settings dialog changes it with its box.
TextEncoding WireEncoding();
void SetWireEncoding(TextEncoding encoding);

QString fromWire(std::string_view bytes);
std::string toWire(const QString& text);

// Texts the program stores (its settings file) are written as UTF-8, so
// they read back alike whatever the setting; fromWire reads them.
std::string toStored(const QString& text);

} // namespace vantalo
