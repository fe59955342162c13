// A stand-in for the game, WA.exe: writes its command line, one argument a
// line (UTF-8), to the file named by VANTALO_STANDIN_LOG, then waits for the
// number of milliseconds in VANTALO_STANDIN_MS (default 3000) and ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t log[MAX_PATH] = {};
    if (argv && GetEnvironmentVariableW(L"VANTALO_STANDIN_LOG", log, MAX_PATH) > 0) {
        std::string text;
        for (int i = 1; i < argc; ++i) {
            char buf[4096];
            const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, buf, sizeof buf, nullptr, nullptr);
            text.append(buf, n > 0 ? n - 1 : 0);
            text += '\n';
        }
        HANDLE f = CreateFileW(log, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            CloseHandle(f);
        }
    }
    wchar_t ms[32] = {};
    Sleep(GetEnvironmentVariableW(L"VANTALO_STANDIN_MS", ms, 32) > 0 ? _wtoi(ms) : 3000);
    return 0;
}
