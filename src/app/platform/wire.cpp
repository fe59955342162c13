/*
 * Keeps one process-wide encoding and hands it to the core's decoder and encoder, with UTF-8 as
 * the step between them and QString. A change affects later conversions only; texts already
 * converted stay as they are.
 */
#include "app/platform/wire.h"

namespace vantalo {

namespace {

TextEncoding gEncoding = kDefaultTextEncoding;

} // namespace

TextEncoding WireEncoding() { return gEncoding; }

void SetWireEncoding(TextEncoding encoding) { gEncoding = encoding; }

QString fromWire(std::string_view bytes) {
    const std::string utf8 = DecodeText(bytes, gEncoding);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toWire(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return EncodeText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), gEncoding);
}

std::string toStored(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace vantalo
