#include "app/platform/scheme_handler.h"

#include "app/platform/windows_text.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace vantalo {

namespace {

// The "open" command of the scheme's class: the user's own
// (HKCU\Software\Classes, where a per-user install registers it), else the
// machine's. Read directly, since not every Windows (Wine) merges the user's
// classes into HKEY_CLASSES_ROOT.
QString HandlerCommand(const QString& scheme) {
    const std::wstring sub = (scheme + QStringLiteral("\\shell\\open\\command")).toStdWString();
    const std::wstring user = L"Software\\Classes\\" + sub;
    const std::pair<HKEY, const std::wstring*> places[] = {{HKEY_CURRENT_USER, &user},
                                                           {HKEY_CLASSES_ROOT, &sub}};
    for (const auto& [root, key] : places) {
        wchar_t command[2048] = {};
        DWORD size = sizeof command - sizeof(wchar_t);
        if (RegGetValueW(root, key->c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                         command, &size) == ERROR_SUCCESS &&
            command[0] != L'\0')
            return QString::fromWCharArray(command);
    }
    return {};
}

// The command split as Windows splits a command line, with "%1" (and
// "%L") replaced by the link.
QStringList CommandWords(const QString& command, const QString& link) {
    // An empty command line would give the path of this program.
    if (command.trimmed().isEmpty())
        return {};
    int count = 0;
    wchar_t** words = CommandLineToArgvW(command.toStdWString().c_str(), &count);
    QStringList out;
    for (int i = 0; words && i < count; ++i) {
        QString word = QString::fromWCharArray(words[i]);
        word.replace(QLatin1String("%1"), link).replace(QLatin1String("%L"), link, Qt::CaseInsensitive);
        out << word;
    }
    if (words)
        LocalFree(words);
    return out;
}

} // namespace

QString SchemeHandler(const QString& scheme) {
    const QStringList words = CommandWords(HandlerCommand(scheme), QString());
    if (!words.isEmpty())
        return words.first();
    wchar_t exe[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    const std::wstring name = scheme.toStdWString();
    if (FAILED(AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE, name.c_str(), L"open",
                                 exe, &size)))
        return {};
    return QString::fromWCharArray(exe);
}

bool IsOwnLinkHandler(const QString& handler) {
    return QFileInfo(handler).fileName().compare(QLatin1String("vantalo.exe"), Qt::CaseInsensitive) == 0;
}

bool OpenWithShell(const std::string& link) {
    const std::wstring target = WideFromBytes(link);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return true;
    // A handler the shell does not see (the user's own classes under Wine):
    // run its command as the shell would.
    const QString url = QString::fromStdWString(target);
    const QString scheme = url.section(QLatin1Char(':'), 0, 0);
    QStringList words = CommandWords(HandlerCommand(scheme), url);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

} // namespace vantalo
