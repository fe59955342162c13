/*
 * Registers the first Tahoma file that loads with Qt and builds fonts from its family name, or
 * from the system's general font when none loads. The search runs on the first call and its result
 * is kept even when empty; the size is set on each call.
 */
#include "app/platform/tahoma.h"

#include <QFile>
#include <QFontDatabase>

namespace vantalo {

namespace {

QString LoadTahomaFamily() {
    const char* candidates[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                "/usr/share/fonts/truetype/wine/tahoma.ttf"};
    for (const char* path : candidates) {
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        // A file that exists but is not a loadable font gives -1, and the next candidate is tried.
        if (id < 0) continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.first();
    }
    return {};
}

} // namespace

QFont TahomaFont(int pointSize) {
    static const QString family = LoadTahomaFamily(); // loaded once per process
    QFont f = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                               : QFont(family);
    f.setPointSize(pointSize);
    return f;
}

} // namespace vantalo
