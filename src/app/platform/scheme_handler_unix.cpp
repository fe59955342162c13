/*
 * Finds a scheme's desktop entry by reading the mimeapps.list files and the entries themselves as
 * INI text, and opens links through Qt. SchemeHandler tries the lists first and scans the
 * applications folders only when no list names a usable entry. Both passes go through UsableEntry,
 * so an id whose file is absent or hidden is not returned.
 */
#include "app/platform/scheme_handler.h"

#include "app/platform/wire.h"
#include "core/settings/win_ini.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace vantalo {

namespace {

std::string Value(const QString& file, const char* group, const QString& key) {
    return ReadProfileString(file.toStdString(), group, key.toStdString(), "");
}

QStringList ListValue(const QString& file, const char* group, const QString& key) {
    return QString::fromStdString(Value(file, group, key)).split(';', Qt::SkipEmptyParts);
}

// The entry's file in the first applications folder that has it, unless
// that one is hidden (deleted by the user).
QString UsableEntry(const QStringList& appDirs, const QString& id) {
    // The first folder that has the file decides: a hidden entry there masks a visible one of the
    // same name in a later folder.
    for (const QString& dir : appDirs) {
        const QString path = QDir(dir).filePath(id);
        if (!QFileInfo(path).isFile())
            continue;
        const std::string hidden = Value(path, "Desktop Entry", QStringLiteral("Hidden"));
        return hidden == "true" ? QString() : path;
    }
    return {};
}

} // namespace

QString SchemeHandler(const QString& scheme) {
    const QString mime = QStringLiteral("x-scheme-handler/") + scheme;
    const QStringList appDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList lists;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) + appDirs)
        lists << QDir(dir).filePath(QStringLiteral("mimeapps.list"));

    // The group is the outer loop, so a default in the last list still wins over an added
    // association in the first.
    for (const char* group : {"Default Applications", "Added Associations"})
        for (const QString& list : lists)
            for (const QString& id : ListValue(list, group, mime))
                if (!UsableEntry(appDirs, id).isEmpty())
                    return id;

    for (const QString& dir : appDirs) {
        const QStringList entries =
            QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& id : entries) {
            // The path may lie in an earlier folder than dir; that file's MimeType list is then
            // the one that counts.
            const QString path = UsableEntry(appDirs, id);
            if (!path.isEmpty() &&
                ListValue(path, "Desktop Entry", QStringLiteral("MimeType")).contains(mime))
                return id;
        }
    }
    return {};
}

bool IsOwnLinkHandler(const QString& handler) {
    return handler == QLatin1String(kOwnLinkHandler);
}

bool OpenWithShell(const std::string& link) {
    return QDesktopServices::openUrl(QUrl(fromWire(link), QUrl::TolerantMode));
}

} // namespace vantalo
