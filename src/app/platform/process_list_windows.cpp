/*
 * Takes one snapshot of the running processes and lists their file names as UTF-8, empty if the
 * snapshot fails.
 */
#include "app/platform/process_list.h"

#include "app/platform/windows_text.h"

#include <windows.h>
#include <tlhelp32.h>

namespace vantalo {

std::vector<std::string> GetProcessList(const std::string&) {
    std::vector<std::string> list;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return list;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize holds the structure's size beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        list.push_back(Utf8FromWide(entry.szExeFile));
    CloseHandle(snapshot);
    return list;
}

} // namespace vantalo
